/*
 * Checks the order in which a report's rows end up after sorting, filtering and grouping, and the
 * values of aggregates over them. For sorts, the expected order comes from a heap sort written out
 * in the test, which is run on integer keys and gives the row ids to compare with the report's id
 * column. The filter and group tests use small fixed reports whose results can be followed by
 * hand. Reports are built per test or per case, so no case depends on the one before it.
 */
#include <cstring>
#include <numeric>

#include "tables.h"

using namespace rows_test;

TEST(Sort, OrdersEachTypeWithItsOwnPlaceForNulls) {
    const struct {
        const char *type, *data, *ascending, *descending;
    } cases[] = {
        {"number", "'b', 2, 'n', null, 'a', -1", "n a b", "n b a"},
        {"long", "'b', 2, 'n', null, 'a', -1", "n a b", "b a n"},
        {"ulong", "'b', 4294967295, 'n', null, 'a', 1", "n a b", "b a n"},
        {"decimal(2)", "'b', 10.5, 'n', null, 'a', 9.75", "n a b", "n b a"},
        {"char(9)", "'c', 'B', 'n', null, 'b', 'b', 'a', 'a'", "n a b c", "n c b a"},
        {"datetime", "'b', 1996-06-04 10:00:00, 'n', null, 'a', 1899-12-31 23:00:00", "n a b", "n b a"},
        {"time", "'b', 10:00:00, 'n', null, 'a', 00:00:00", "n a b", "n b a"},
    };
    // The tags name the rows: n has the null, a the smallest and b the next value. Going down,
    // long and ulong put the null last, while the other types keep it first. 4294967295 has to
    // come after 1, which it would not as a signed number.
    for (const auto& [type, data, ascending, descending] : cases) {
        const Report report{table(column("tag", "char(1)") + column("v", type), data), hidden};
        EXPECT_EQ(report.sort("v A"), 1);
        EXPECT_EQ(report.column("tag"), ascending) << type;
        report.sort("2D");
        EXPECT_EQ(report.column("tag"), descending) << type;
    }
}

TEST(Sort, TakesExpressionsAndLeavesEqualRowsInTheHeapSortsOrder) {
    const Report report{letters(), hidden};
    // The first key puts the even numbers in front, and the second orders each half downwards.
    report.sort("mod(x, 2) A, x * 2 D");
    EXPECT_EQ(report.column("x"), "6 4 2 5 3 1");
    EXPECT_EQ(report.sort("x +"), -1);
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);  // a quiet report shows no dialog
    EXPECT_EQ(report.sort(" , "), 0);

    const Report equal{table(column("tag", "char(1)") + column("v", "number"), "'A', 1, 'B', 1, 'C', 1"), hidden};
    // With three equal keys no row sinks, so just the swaps count: A B C becomes C B A by swapping
    // the ends, then B C A by swapping the first two.
    equal.sort("v A");
    EXPECT_EQ(equal.column("tag"), "B C A");
}

// The library's heap sort step by step, on the rows' keys: the order that hosts see for equal rows.
std::vector<int> heapSortOrder(const std::vector<std::pair<int, int>>& keys) {
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    const auto less = [&](int a, int b) { return keys[a] < keys[b]; };
    // Positions count from 1, which puts the children of a position at 2 * hole and 2 * hole + 1.
    const auto at = [&](size_t position) -> int& { return rows[position - 1]; };
    const auto siftDown = [&](size_t hole, size_t last) {
        const int sinking = at(hole);
        for (size_t child = 2 * hole; child <= last; child = 2 * hole) {
            // Both comparisons are strict, and that decides where equal rows end up: between equal
            // children the left one is taken, and a row does not sink below an equal one. Using
            // less-or-equal would still sort, but in another order of equal rows.
            if (child < last && less(at(child), at(child + 1))) ++child;
            if (!less(sinking, at(child))) break;
            at(hole) = at(child);
            hole = child;
        }
        at(hole) = sinking;
    };
    for (size_t root = rows.size() / 2; root > 0; --root) siftDown(root, rows.size());
    // The largest row goes from the root to the end, outside the heap, and the row that took its
    // place sinks within the rest.
    for (size_t last = rows.size(); last > 1; --last) {
        std::swap(at(1), at(last));
        siftDown(1, last - 1);
    }
    return rows;
}

// Rows in order, in reverse, all different or with many equal keys, by one key or two: each comes out as the heap
// sort leaves it. Sorts by one key find their equal rows apart from those by several, and take enough rows to be
// ordered by the digits of their keys rather than by comparing them.
TEST(Sort, LeavesManyRowsInTheHeapSortsOrder) {
    constexpr int rowCount = 10'000;
    const auto none = [](int) { return 0; };
    // The multiplier 7919 shares no factor with 10,000, so row * 7919 % rowCount gives distinct
    // values. The widest keys, (-5000 to 4999) * 100003, stay within about half a billion of zero
    // and so fit an int.
    const struct {
        const char* name;
        int (*first)(int row);
        // Must give 0 throughout when keys names column a alone: the expected order compares both
        // numbers of a pair, and the report would not sort by b.
        int (*second)(int row);
        const char* keys;
    } cases[] = {
        {"in order", [](int row) { return row; }, none, "a A, b A"},
        {"in reverse", [](int row) { return -row; }, none, "a A, b A"},
        {"all different", [](int row) { return row * 7919 % rowCount; }, none, "a A, b A"},
        {"in order with equal keys", [](int row) { return row / 10; }, none, "a A, b A"},
        {"few values", [](int row) { return row * 31 % 7; }, none, "a A, b A"},
        {"two keys, equal pairs", [](int row) { return row * 31 % 7; }, [](int row) { return row * 17 % 5; },
         "a A, b A"},
        {"two keys, all different", [](int row) { return row % 3; }, [](int row) { return row; }, "a A, b A"},
        {"one key, in order", [](int row) { return row; }, none, "a A"},
        {"one key, in order with equal keys", [](int row) { return row / 10; }, none, "a A"},
        {"one key, all different, both signs and far apart",
         [](int row) { return (row * 7919 % rowCount - rowCount / 2) * 100'003; }, none, "a A"},
        {"one key, few values of both signs", [](int row) { return row * 31 % 7 - 3; }, none, "a A"},
        {"one key, all equal", none, none, "a A"},
    };
    for (const auto& [name, first, second, keys] : cases) {
        // The comma tells a sort by two keys from one by a single key; those by two run on fewer
        // rows.
        const int rows = std::strchr(keys, ',') ? 3000 : rowCount;
        std::string data;
        std::vector<std::pair<int, int>> expectedKeys;
        for (int row = 0; row < rows; ++row) {
            expectedKeys.emplace_back(first(row), second(row));
            data += (row ? ", " : "") + std::to_string(row) + ", " + std::to_string(first(row)) + ", " +
                    std::to_string(second(row));
        }
        const Report report{table(column("id", "long") + column("a", "number") + column("b", "long"), data), hidden};
        report.sort(keys);

        std::string expected;
        // The positions in expectedKeys are the row numbers, and these are also the ids, so they
        // can be compared with the id column directly.
        for (const int row : heapSortOrder(expectedKeys))
            expected += (expected.empty() ? "" : " ") + std::to_string(row);
        EXPECT_EQ(report.column("id"), expected) << name;
    }
}

// Values of one column and their order by the rules: equal ranks are equal keys. Without ranks the texts rank as
// the locale compares them.
struct SortColumn {
    const char* type;
    // Written as in the data of a definition, texts with their quotes. rankList strips the first
    // and last character, so a column whose values have no quotes needs ranks.
    std::vector<std::string> values;
    std::vector<int> ranks;

    std::vector<int> rankList() const {
        if (!ranks.empty()) return ranks;
        std::vector<int> byLocale(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            for (const std::string& other : values) {
                const std::string a = values[i].substr(1, values[i].size() - 2), b = other.substr(1, other.size() - 2);
                // The rank of a value is the number of values that come before it. Equal values
                // count the same ones and so share a rank, which keeps them equal keys for the
                // heap sort.
                byLocale[i] += lstrcmpA(b.c_str(), a.c_str()) < 0 ? 1 : 0;
            }
        }
        return byLocale;
    }
};

std::vector<std::string> numbered(const char* prefix, const char* suffix, int count) {
    std::vector<std::string> values;
    // For example, numbered("'t", "'", 3) gives 't0', 't1' and 't2', and empty affixes give plain
    // numbers.
    for (int i = 0; i < count; ++i) values.push_back(prefix + std::to_string(i) + suffix);
    return values;
}

// Every kind of key, both directions, ties and none, after a filter and after deletes: the rows come out as the heap
// sort leaves them when it compares by the rules.
TEST(Sort, LeavesEveryKindOfKeyInTheHeapSortsOrder) {
    constexpr int rowCount = 600;
    const SortColumn texts{"char(12)", {"'b'", "'B'", "'a'", "'ab'", "'a-b'", "'co-op'", "'coop'", "'A'"}, {}};
    const SortColumn distinctTexts{"char(12)", numbered("'t", "'", rowCount), {}};
    // The three spellings of zero share rank 2 and must tie, the negative zero included. The null
    // has the lowest rank.
    const SortColumn numbers{"number", {"null", "-0.0", "0", "1.5", "-2", "0.0", "12345.5"}, {0, 2, 2, 3, 1, 2, 4}};
    // Ranks are always sorted upwards, so a descending key has its ranks negated: 12345.5 goes
    // from 4 to -4. The null is not simply negated but gets -9, as it comes first in this
    // direction too.
    const SortColumn numbersDown{"number", numbers.values, {-9, -2, -2, -3, -1, -2, -4}};
    // A descending long has its null last, hence the 9, above the other ranks.
    const SortColumn longsDown{"long", {"null", "7", "-7", "0", "7"}, {9, -7, 7, 0, -7}};
    const SortColumn decimals{"decimal(2)", {"10.5", "10.50", "9.75", "null", "-3"}, {3, 3, 2, 0, 1}};
    const SortColumn dates{
        "datetime",
        {"1996-06-04 10:00:00", "null", "1899-12-31 23:00:00", "1996-06-04 10:00:00", "1996-06-04 09:59:59"},
        {3, 0, 1, 3, 2}};
    const SortColumn datesDown{"datetime", dates.values, {-3, -9, -1, -3, -2}};
    std::vector<int> byRow(rowCount);
    std::iota(byRow.begin(), byRow.end(), 0);
    const SortColumn distinctLongs{"long", numbered("", "", rowCount), byRow};
    const struct {
        const char* name;
        SortColumn first, second;
        const char* keys;
        const char* filter;
    } cases[] = {
        {"texts, locale order", texts, distinctLongs, "v A", nullptr},
        {"texts, all different", distinctTexts, distinctLongs, "v A", nullptr},
        {"texts then numbers", texts, numbersDown, "v A, w D", nullptr},
        {"numbers, nulls and zeros", numbers, texts, "v A", nullptr},
        {"numbers descending", numbersDown, distinctLongs, "v D", nullptr},
        {"longs descending, nulls last", longsDown, distinctLongs, "v D", nullptr},
        {"decimals", decimals, numbers, "v A, w A", nullptr},
        {"dates", dates, distinctLongs, "v A", nullptr},
        {"dates descending then texts", datesDown, texts, "v D, w A", nullptr},
        {"one key ties, the next does not", decimals, distinctLongs, "v A, w A", nullptr},
        {"after a filter", numbers, texts, "v A, w A", "mod(id, 3) <> 0"},
        {"after deletes", texts, numbers, "v A, w A", "delete"},
    };
    for (const auto& [name, first, second, keys, filter] : cases) {
        const std::vector<int> firstRanks = first.rankList(), secondRanks = second.rankList();
        std::string data;
        std::vector<int> rows;
        std::vector<std::pair<int, int>> expectedKeys;
        for (int row = 0; row < rowCount; ++row) {
            // 7 and 11 share no factor with 600, so a column with 600 values gives each row a
            // value of its own.
            const size_t a = row * 7 % first.values.size(), b = (row * 11 + 3) % second.values.size();
            data += (row ? ", " : "") + std::to_string(row) + ", " + first.values[a] + ", " + second.values[b];
            // The row is in the data but not among the expected ones: these are the ids that the
            // filter mod(id, 3) <> 0 rejects and that the delete loop removes.
            if (filter && row % 3 == 0) continue;
            rows.push_back(row);
            // A second key that the sort does not name counts as 0, so that it cannot break a tie.
            expectedKeys.emplace_back(firstRanks[a], std::strchr(keys, ',') ? secondRanks[b] : 0);
        }
        const Report report{table(column("id", "long") + column("v", first.type) + column("w", second.type), data),
                            hidden};
        if (filter && std::string_view{filter} == "delete") {
            // Runs from the last row to the first, because a deletion moves the rows behind it up.
            // Going backwards, id row is still at row + 1 when its turn comes.
            for (int row = rowCount - 1; row >= 0; --row) {
                if (row % 3 == 0) report.deleteRow(row + 1);
            }
        } else if (filter) {
            report.filter(filter);
        }
        ASSERT_EQ(report.sort(keys), 1) << name;

        std::string expected;
        // The sort gives positions among the rows that are left, and rows turns them back into
        // ids. With rows 0 and 3 gone, position 2 stands for id 4.
        for (const int at : heapSortOrder(expectedKeys))
            expected += (expected.empty() ? "" : " ") + std::to_string(rows[at]);
        EXPECT_EQ(report.column("id"), expected) << name;
    }
}

TEST(Filter, RejectedRowsWaitInReverseAndComeBackAtTheEnd) {
    const Report report{letters(), hidden};
    EXPECT_EQ(report.filter("mod(x, 2) = 0"), 3);
    EXPECT_EQ(report.column("x"), "2 4 6");
    EXPECT_EQ(report.column("x", ZT_BUFFER_FILTER), "5 3 1");

    // The first row changes from 2 to 7 and no longer passes, so 4 rows are now rejected. It joins
    // the filter buffer behind 5 3 1, and emptying the filter appends them in that order.
    report.set(1, "x", 7);
    EXPECT_EQ(report.send(ZTM_FILTER), 4);
    EXPECT_EQ(report.filter("x >"), -1);
    EXPECT_EQ(report.filter(""), 0);
    EXPECT_EQ(report.column("x"), "4 6 5 3 1 7");
}

TEST(Filter, SeesTheBufferShrinkFromItsEnd) {
    const Report later{letters(), hidden};
    // Rows are tested from the last to the first, and a rejected one is gone at once. 6 has no
    // next row and stays; 5 sees 6, a difference of 1, and goes; 4 then sees 6, a difference of 2,
    // and stays.
    later.filter("isNull(x[1]) or x[1] - x > 1");
    EXPECT_EQ(later.column("x"), "2 4 6");

    const Report counted{letters(), hidden};
    // The count falls with each rejected row: 6, 5, 4 and 3 fail the condition, and at row 2 the
    // count is 2, so the rest stays.
    counted.filter("rowCount() <= 2");
    EXPECT_EQ(counted.column("x"), "1 2");
}

TEST(Find, SearchesInEitherDirection) {
    const Report report{letters(), hidden};
    // A range that reaches past the rows is accepted, and a start greater than the end searches
    // backwards, which finds the last match. No match gives 0, a faulty expression an error code.
    EXPECT_EQ(ztFind(report, "k = 'b'", 0, 99), 3);
    EXPECT_EQ(ztFind(report, "k = 'b'", 99, 1), 5);
    EXPECT_EQ(ztFind(report, "k = 'b'", 6, 6), 0);
    EXPECT_EQ(ztFind(report, "k = ", 1, 6), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztFindGroupChange(report, 4, 1), 6);
}

TEST(Groups, StayAsTheyWereUntilTheyAreCalculatedAgain) {
    const Report report{letters(), hidden};
    EXPECT_EQ(report.column("part"), "3 3 12 12 12 6");
    EXPECT_EQ(report.filter("x <> 3 and x > 1"), 2);
    // The sums for the groups are still those from before the filter, 3 for 1 + 2 and 12 for 3 + 4
    // + 5, while the total already follows the rows: 2 + 4 + 5 + 6 = 17. ztGroupCalc brings the
    // groups up to date.
    EXPECT_EQ(report.column("part"), "3 12 12 6");
    EXPECT_EQ(report.number(1, "total"), 17);
    ztGroupCalc(report);
    EXPECT_EQ(report.column("part"), "2 9 9 6");
}

TEST(Groups, AreSortedWholeByTheirFirstRows) {
    EXPECT_EQ(Report(letters("sort='sum(x for group 1) D'"), hidden).column("x"), "3 4 5 6 1 2");
    // The first rows 1, 3 and 6 give 1, 0 and 0, so the first group goes last. 4 and 5 have other
    // remainders but move with their group.
    EXPECT_EQ(Report(letters("sort='mod(x, 3) A'"), hidden).column("x"), "3 4 5 6 1 2");

    const Report nested{table(column("a", "long") + column("b", "long"), "2, 1, 2, 1, 2, 5, 1, 5, 1, null, 1, 7") +
                            "group(level=1 by=('a')) group(level=2 by=('b') sort='b D')",
                        hidden};
    // The inner groups are sorted within each outer one, whose order stays. The null group comes
    // first although the sort is descending, unlike the null of a long column in a plain sort.
    EXPECT_EQ(nested.column("b"), "5 1 1 " + null + " 7 5");
    // The search includes the row it starts from: row 2 begins an inner group and is the answer
    // for level 2, while the next outer group starts at row 4.
    EXPECT_EQ(ztFindGroupChange(nested, 2, 1), 4);
    EXPECT_EQ(ztFindGroupChange(nested, 2, 2), 2);
}

TEST(Aggregates, FollowTheirRulesForNullsDuplicatesAndRanks) {
    // The x values are null, 1, 2, 2, 4, 5, and nulls are skipped: first(x) is 1. The pairs 'ab',
    // 'c' and 'a', 'bc' must count as different though they join to the same text. The rank 1.9 is
    // cut to 1. The large offset in var must not cost digits: the squares add up to 10.8, over 4
    // that is 2.7.
    const std::pair<const char*, const char*> cases[] = {
        {"sum(x)", "14"},
        {"sum(x for all distinct)", "12"},
        {"count(x)", "5"},
        {"avg(x)", "2.8"},
        {"median(x)", "2"},
        {"median(x for all distinct)", "3"},
        {"mode(x)", "2"},
        {"first(x) * 10 + last(x)", "15"},
        {"max(s) + min(s)", "bB"},
        {"count(x for all distinct s, t)", "5"},
        {"large(s, x, 1) + small(s, x, 1.9)", "Bab"},
        {"large(x, x, 6)", ""},
        {"sum(none) + count(none)", "0"},
        {"median(none)", ""},
        {"mode(none)", ""},
        {"avg(none)", ""},
        {"var(x + 1000000000)", "2.7"},
        {"varp(x)", "2.16"},
        {"stdev(if(x > 4, x, none))", "0"},
    };
    std::string definition =
        table(column("x", "number") + column("s", "char(3)") + column("t", "char(3)") + column("none", "number"),
              "null, 'a', 'z', null, 1, 'ab', 'c', null, 2, 'a', 'bc', null, "
              "2, 'b', 'p', null, 4, 'b', 'q', null, 5, 'B', 'r', null") +
        compute("running", "cumulativeSum(x)");
    for (size_t i = 0; i < std::size(cases); ++i) definition += compute("c" + std::to_string(i), cases[i].first);
    const Report report{definition, hidden};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(report.text(1, ("c" + std::to_string(i)).c_str()), cases[i].second) << cases[i].first;
    }
    // The null adds nothing to the running sum. Deleting row 3, with a 2, lowers the later sums
    // without a call to calculate them.
    EXPECT_EQ(report.column("running"), "0 1 3 5 9 14");
    report.deleteRow(3);
    EXPECT_EQ(report.column("running"), "0 1 3 7 12");
}

TEST(Aggregates, DistinctKeepsDecimalsThatADoubleWouldMerge) {
    const Report report{table(column("x", "decimal(0)"), "") + compute("c", "count(x for all distinct)"), hidden};
    int32_t row = 0;
    // The first two numbers differ in their last digit, beyond the 53 bits of a double, so both
    // would convert to the same one. The third repeats the first, which leaves two distinct
    // values.
    for (const char* text : {"123456789012345678", "123456789012345679", "123456789012345678"}) {
        report.insertRow();
        ++row;
        SHDEC value{};
        ConvAsciiToDecimal(&value, text);
        ztSetItemDecimal(report, row, 1, &value);
    }
    EXPECT_EQ(report.text(1, "c"), "2");
}
