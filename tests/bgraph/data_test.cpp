/*
 * Checks how a graph keeps its categories, series and values through the BGR calls: sorting,
 * positions, changes of type, refusals and resets. Most tests fill a Graph of their own and
 * compare graph.data(), a text that lists the series with a value or a dash for each category.
 * Where the order of many operations matters, the answers are compared with a plain vector or with
 * values computed from the category. Shuffles and random choices use fixed seeds, so a failure
 * repeats on the next run.
 */
#include <gtest/gtest.h>

#include "fixtures/graph.h"
#include "fixtures/intl.h"
#include "support/locale/date_time.h"

#include <cmath>
#include <functional>
#include <numeric>
#include <random>

using namespace fixtures;

namespace {

// The category record comes first, then the value. Position 0 leaves the place to the graph, and
// the result is the position taken or a negative code.
int insert(BgrGraph* graph, int series, BgrObData category, BgrObData value) {
    const BgrObData records[] = {category, value};
    return BGR_InsertItemObData(graph, series, 0, records, 2);
}

int32_t categoryType(BgrGraph* graph) {
    // Starts at -1, so a call that writes nothing does not pass for one that reported a type.
    int32_t type = -1;
    BGR_GetCategoryDataType(graph, &type);
    return type;
}

// Four texts that the runtime's string hash cannot tell apart, each after the byte of the text type as in the list's
// keys. The hash folds each block of eight bytes, mixed, into its state and multiplies the state by an odd number, so
// that a difference in the top bit alone stays there: two blocks whose mixed forms each differ from those of two
// others in just that bit leave the hash as it was.
std::vector<std::string> textsOfOneHash() {
    constexpr uint64_t factor = 0xc6a4'a793'5bd1'e995;
    uint64_t inverse = factor;
    // Finds the inverse modulo 2 to the 64th, which exists because the factor is odd. An odd
    // number is its own inverse in the lowest 3 bits, and a step doubles the correct bits: 6, 12,
    // 24, 48 and then 96, which covers all 64. Four steps would be too few.
    for (int step = 0; step < 5; ++step) inverse *= 2 - factor * inverse;
    // Undoes the hash's mixing of a block, last step first: multiply by the inverse, undo the
    // shift, multiply by the inverse again. Applying the shift a second time undoes it, because
    // two shifts by 47 push everything out of 64 bits.
    const auto unmixed = [&](uint64_t mixed) {
        const uint64_t shifted = mixed * inverse;
        return (shifted ^ shifted >> 47) * inverse;
    };
    // The texts are handed over as C strings, which a zero byte would cut short.
    const auto hasNoZeroByte = [](uint64_t block) {
        for (int byte = 0; byte < 8; ++byte) {
            if ((block >> 8 * byte & 0xff) == 0) return false;
        }
        return true;
    };
    std::mt19937_64 random{3};
    std::string pairs[2][2];  // [which pair][which of its two forms]
    for (auto& pair : pairs) {
        for (int block = 0; block < 2; ++block) {
            uint64_t forms[2];
            do {
                const uint64_t mixed = random();
                forms[0] = unmixed(mixed);
                // The second form differs in the top bit of its mixed value. Multiplying by an odd
                // number keeps that difference in the top bit, so the first block of a pair flips
                // it in the state and the second flips it back.
                forms[1] = unmixed(mixed ^ uint64_t{1} << 63);
            } while (!hasNoZeroByte(forms[0]) || !hasNoZeroByte(forms[1]));
            for (int form = 0; form < 2; ++form) pair[form].append(reinterpret_cast<const char*>(&forms[form]), 8);
        }
    }
    std::vector<std::string> texts;
    for (int choice = 0; choice < 4; ++choice) {
        // The seven characters of the prefix and the type byte fill the first block of eight, so
        // the forms after them fall on block boundaries. The low bit of choice picks the form from
        // the first pair and the high bit the one from the second, which gives four different
        // texts.
        texts.push_back("shared " + pairs[0][choice & 1] + pairs[1][choice >> 1]);
    }
    return texts;
}

TEST(GraphData, ValuesStayUnderTheirCategories) {
    const Graph graph;
    graph.add("South", "c", 30);
    graph.add("North", "d", 4);
    graph.add("North", "a", 1);
    graph.add("South", "b", 20);
    // The position returned is that of the category, fourth among a, b, c and d. North already had
    // 4 under d, and the new value takes its place.
    EXPECT_EQ(graph.add("North", "d", 5), 4);
    EXPECT_EQ(graph.data(), "North: a=1 b=- c=- d=5; South: a=- b=20 c=30 d=-");

    BGR_SetCategorySort(graph, BGR_SORT_DESCENDING);
    BGR_SetSeriesSort(graph, BGR_SORT_DESCENDING);
    // The new category and the new series both go to their places in the descending order, bb
    // between c and b, and Other between South and North. The values already there move with their
    // categories.
    graph.add("Other", "bb", 7);
    EXPECT_EQ(graph.data(), "South: d=- c=30 bb=- b=20 a=-; Other: d=- c=- bb=7 b=- a=-; North: d=5 c=- bb=- b=- a=1");

    EXPECT_EQ(BGR_DeleteCategory(graph, "d"), 0);
    // A second deletion finds nothing and says so.
    EXPECT_EQ(BGR_DeleteCategory(graph, "d"), -1);
    // Series 3 is North, since the series now run in descending order.
    EXPECT_EQ(BGR_DestroySeries(graph, 3), 0);
    EXPECT_EQ(graph.data(), "South: c=30 bb=- b=20 a=-; Other: c=- bb=7 b=- a=-");
}

TEST(GraphData, PositionsCountOnlyWhenUnsorted) {
    const Graph graph;
    graph.unsort();
    graph.add("s", "z", 1);
    graph.add("s", "x", 2);
    // Without sorting the position is obeyed, so y goes between z and x.
    EXPECT_EQ(BGR_InsertItem(graph, 1, 2, 3, "y"), 2);
    // A category that exists already keeps its place: the answer is 3, where x stands, and not the
    // 1 asked for.
    EXPECT_EQ(BGR_InsertCategory(graph, 1, "x"), 3);
    // Setting an item with a label renames the category at that position, here z. With position 0,
    // as in the next call, the item is added at the end instead.
    EXPECT_EQ(BGR_SetItem(graph, 1, 1, 9, "renamed"), 0);
    EXPECT_EQ(BGR_SetItem(graph, 1, 0, 4, ""), 0);
    EXPECT_EQ(graph.data(), "s: renamed=9 y=3 x=2 =4");

    // Emptying an item past the end succeeds without adding one, while position 0 is refused.
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 9), 0);
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 0), -1);
    BGR_SetItemNull(graph, 1, 1);
    // The values close up when the third item goes: 4 moves from fourth to third place and now
    // stands under x.
    BGR_DeleteItem(graph, 1, 3);
    EXPECT_EQ(graph.data(), "s: renamed=- y=3 x=4");

    EXPECT_EQ(BGR_SetCategoryLabel(graph, 0, "y"), 0);
    // A position past the end adds a category, the fourth here. There are now two called y, and
    // the search below finds the first, at 2.
    EXPECT_EQ(BGR_SetCategoryLabel(graph, 99, "y"), 4);
    EXPECT_EQ(BGR_FindCategory(graph, "y"), 2);
    // The largest position is refused; filling the gap up to it would take billions of items.
    EXPECT_EQ(BGR_SetItem(graph, 1, INT32_MAX, 1, ""), -1);
}

TEST(GraphData, ThousandsOfCategoriesInAnyOrder) {
    std::vector<int> numbers(2000);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::ranges::shuffle(numbers, std::mt19937{});
    for (const BgrSort sort : {BGR_SORT_NONE, BGR_SORT_ASCENDING, BGR_SORT_DESCENDING}) {
        const Graph graph;
        BGR_SetCategorySort(graph, sort);
        BGR_CreateSeries(graph, "s", 0);
        // The value is the negated category, so a value that ends up under the wrong category is
        // noticed later.
        for (const int number : numbers) insert(graph, 1, obData(number), obData(-number));
        for (const int number : numbers) {
            const BgrObData category = obData(number);
            // Deletes the upper half in shuffled order, which leaves 1 to 1000.
            if (number > 1000) BGR_DeleteCategoryObData(graph, &category);
        }
        // Whatever the sort was while inserting, category 37 must now stand at position 37 and
        // hold -37.
        BGR_SetCategorySort(graph, BGR_SORT_ASCENDING);

        ASSERT_EQ(BGR_GetCategoryCount(graph), 1000);
        for (int position = 1; position <= 1000; ++position) {
            const BgrObData category = obData(position);
            ASSERT_EQ(BGR_FindCategoryObData(graph, &category), position);
            ASSERT_EQ(BGR_GetItemNumber(graph, 1, position, BGR_ITEM_VALUE), -position);
        }
    }
}

// Every answer of an unsorted list, with equal categories made by relabelling and gaps made by deleting, is that of a
// plain list searched from its start.
TEST(GraphData, UnsortedCategoriesAnswerAsAPlainListWould) {
    const Graph graph;
    graph.unsort();
    std::vector<std::string> list;
    // The model of a search: positions count from one, the first of several equal names wins, and
    // -1 means none.
    const auto firstEqual = [&](const std::string& name) {
        const auto found = std::ranges::find(list, name);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin()) + 1;
    };
    // Texts of one hash share a place in the list's index, which must still tell them apart.
    const std::vector<std::string> sharedHash = textsOfOneHash();
    const auto hashOfKey = [](const std::string& text) {
        return std::hash<std::string>{}(static_cast<char>(BGR_DATA_STRING) + text);
    };
    // Guards the test itself. The collisions rest on how the library's hash works, and with
    // another hash the test would still pass without trying them. Texts 0 and 3 differ in both
    // pairs.
    ASSERT_EQ(hashOfKey(sharedHash[0]), hashOfKey(sharedHash[3])) << "the texts no longer share a hash";
    std::mt19937 random{7};
    const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
    for (int step = 0; step < 8000; ++step) {
        const int number = below(1500);
        // Numbers below 200 give one of the four colliding texts. Of the others, multiples of five
        // give a long name and the rest a short one, so that 1003 becomes its digits and 1005 a
        // sentence ending in them.
        const std::string name = number < 200 ? sharedHash[number % 4]
                                 : number % 5 ? std::to_string(number)
                                              : "a longer name, past a short text " + std::to_string(number);
        const int size = static_cast<int>(list.size());
        // Runs from -1 to one past the size, which takes in a refused position, the 0 that means
        // the end, and the first place after the last category.
        const int position = below(size + 3) - 1;
        switch (below(8)) {
        case 0:
        case 1:
        case 2: {
            // A negative position is refused before the name is looked up. Otherwise an existing
            // name answers with its place and adds nothing. With ten categories, a new name goes
            // to 11 for position 0 and to 4 for position 4.
            int expected = position < 0 ? -1 : firstEqual(name);
            if (position >= 0 && expected < 0) {
                expected = position == 0 ? size + 1 : std::min(position, size + 1);
                list.insert(list.begin() + (expected - 1), name);
            }
            ASSERT_EQ(BGR_InsertCategory(graph, position, name.c_str()), expected) << step;
            break;
        }
        case 3:
        case 4: ASSERT_EQ(BGR_FindCategory(graph, name.c_str()), firstEqual(name)) << step; break;
        case 5:
        case 6: {
            // Only the first of several equal categories is deleted; a later one stays and is
            // found by the next search.
            const int found = firstEqual(name);
            if (found > 0) list.erase(list.begin() + (found - 1));
            ASSERT_EQ(BGR_DeleteCategory(graph, name.c_str()), found > 0 ? 0 : -1) << step;
            break;
        }
        case 7: {
            // Relabelling answers 0, not -1, for a position below one. It does not look for the
            // name elsewhere in the list, which is how equal categories come about.
            int expected = 0;
            if (position >= 1) {
                expected = std::min(position, size + 1);
                if (expected > size)
                    list.push_back(name);
                else
                    list[expected - 1] = name;
            }
            ASSERT_EQ(BGR_SetCategoryLabel(graph, position, name.c_str()), expected) << step;
            break;
        }
        }
    }
    // Compares the whole list at the end, since a wrong order among names that were never asked
    // for would not show in the steps above.
    ASSERT_EQ(BGR_GetCategoryCount(graph), static_cast<int>(list.size()));
    for (int position = 1; position <= static_cast<int>(list.size()); ++position) {
        ASSERT_STREQ(BGR_GetCategoryLabel(graph, position), list[position - 1].c_str());
    }

    // The two zeros are one number, and a number that is not one equals every number.
    const Graph numbers;
    numbers.unsort();
    const double zero = 0.0, negativeZero = -0.0, two = 2, notANumber = std::nan("");
    const BgrObData zeroRecord = obData(&zero, BGR_OB_DOUBLE),
                    negativeZeroRecord = obData(&negativeZero, BGR_OB_DOUBLE);
    const BgrObData twoRecord = obData(&two, BGR_OB_DOUBLE), notANumberRecord = obData(&notANumber, BGR_OB_DOUBLE);
    EXPECT_EQ(BGR_InsertCategoryObData(numbers, 0, &twoRecord), 1);
    EXPECT_EQ(BGR_InsertCategoryObData(numbers, 0, &zeroRecord), 2);
    EXPECT_EQ(BGR_FindCategoryObData(numbers, &negativeZeroRecord), 2);
    // The negative zero equals the zero at 2, so nothing is inserted at position 1.
    EXPECT_EQ(BGR_InsertCategoryObData(numbers, 1, &negativeZeroRecord), 2);
    EXPECT_EQ(BGR_FindCategoryObData(numbers, &notANumberRecord), 1);
    EXPECT_EQ(BGR_DeleteCategoryObData(numbers, &twoRecord), 0);
    // This leaves a text as the one category. With no number to equal, the value that is not a
    // number is added at 2, and the search for two then finds it there.
    EXPECT_EQ(BGR_SetCategoryLabel(numbers, 1, "x"), 1);
    EXPECT_EQ(BGR_InsertCategoryObData(numbers, 0, &notANumberRecord), 2);
    EXPECT_EQ(BGR_FindCategoryObData(numbers, &twoRecord), 2);
    EXPECT_EQ(BGR_FindCategory(numbers, "x"), 1);
    EXPECT_EQ(BGR_GetCategoryCount(numbers), 2);
}

// Categories given in ascending order by the rules of their type come out in that order, or its reverse, whatever
// order they are inserted in; an equal one adds nothing.
TEST(GraphData, SortedCategoriesFollowTheRulesOfTheirType) {
    using support::makeDate, support::makeDateTime, support::makeTime;
    // The neighbours 1.0 and the next double above it must stay two categories, so numbers are not
    // compared by rounded values or by their text.
    const double numbers[] = {-1e300, -2.5, 0.0, 1.0, std::nextafter(1.0, 2.0), 1e300};
    const double negativeZero = -0.0;
    // Upper case comes before lower case, a text before its own extensions, and Product 10 before
    // Product 9, because characters are compared and not numbers.
    const char* const texts[] = {"Prod", "Product", "Product 1", "Product 10", "Product 9", "product", "\xE9t\xE9"};
    ShDateTime dates[] = {makeDate(1850, 12, 31), makeDate(1900, 1, 1), makeDate(1999, 12, 31), makeDate(2000, 1, 1)};
    ShDateTime times[] = {makeTime(0, 0, 0), makeTime(0, 0, 0, 1), makeTime(9, 59, 59), makeTime(10, 0, 0),
                          makeTime(100, 0, 0)};
    ShDateTime moments[] = {makeDateTime(1899, 12, 31, 23, 59, 59), makeDateTime(1900, 1, 1, 0, 0, 0),
                            makeDateTime(1900, 1, 1, 0, 0, 0, 1), makeDateTime(1900, 1, 1, 0, 0, 1)};

    std::vector<std::vector<BgrObData>> lists(5);
    // The loops take references because a record points at its value. A copy made by the loop
    // would be gone by the time the record is inserted.
    for (const double& number : numbers) lists[0].push_back(obData(&number, BGR_OB_DOUBLE));
    for (const char* text : texts) lists[1].push_back(obData(text, BGR_OB_TEXT));
    for (const ShDateTime& date : dates) lists[2].push_back(obData(&date, BGR_OB_DATE));
    for (const ShDateTime& time : times) lists[3].push_back(obData(&time, BGR_OB_TIME));
    for (const ShDateTime& moment : moments) lists[4].push_back(obData(&moment, BGR_OB_DATETIME));

    for (const std::vector<BgrObData>& list : lists) {
        const int count = static_cast<int>(list.size());
        for (const BgrSort sort : {BGR_SORT_ASCENDING, BGR_SORT_DESCENDING}) {
            for (const unsigned seed : {1u, 2u, 3u}) {
                std::vector<int> order(count);
                std::iota(order.begin(), order.end(), 0);
                std::ranges::shuffle(order, std::mt19937{seed});
                const Graph graph;
                BGR_SetCategorySort(graph, sort);
                for (const int index : order) BGR_InsertCategoryObData(graph, 0, &list[index]);

                ASSERT_EQ(BGR_GetCategoryCount(graph), count);
                for (int index = 0; index < count; ++index) {
                    // The descending order mirrors the ascending one: of six categories, index 0
                    // stands at 6 and index 5 at 1.
                    const int position = sort == BGR_SORT_ASCENDING ? index + 1 : count - index;
                    EXPECT_EQ(BGR_FindCategoryObData(graph, &list[index]), position) << index << " seed " << seed;
                    EXPECT_EQ(BGR_InsertCategoryObData(graph, 0, &list[index]), position);
                }
                EXPECT_EQ(BGR_GetCategoryCount(graph), count);
            }
        }
    }

    const Graph graph;
    for (const BgrObData& number : lists[0]) BGR_InsertCategoryObData(graph, 0, &number);
    const BgrObData zero = obData(&negativeZero, BGR_OB_DOUBLE);
    // Negative zero equals the 0.0 that stands third, after -1e300 and -2.5, and adds nothing.
    EXPECT_EQ(BGR_InsertCategoryObData(graph, 0, &zero), 3);
    EXPECT_EQ(BGR_GetCategoryCount(graph), 6);
}

TEST(GraphData, ARelabelledSortedListIsSearchedFromItsStart) {
    const Graph graph;
    for (const char* name : {"a", "b", "c", "d", "e"}) BGR_InsertCategory(graph, 0, name);
    BGR_SetCategoryLabel(graph, 1, "z");
    // The list is now z, b, c, d, e and no longer in order. Searched from the start, dd belongs
    // before z, at 1. Halving the list would have led past d to position 5.
    EXPECT_EQ(BGR_InsertCategory(graph, 0, "dd"), 1);
}

TEST(GraphData, ScatterItemsCarryTheirOwnX) {
    const Graph graph{BGR_TYPE_SCATTER};
    BGR_CreateSeries(graph, "s", 0);
    const double point[] = {1.5, 7};
    EXPECT_EQ(BGR_InsertItemDouble(graph, 1, 0, point, 2), 1);
    // Setting item 4 of a series that has one item fills places 2 and 3 with empty items.
    EXPECT_EQ(BGR_SetItemDouble(graph, 1, 4, point, 3), 0);
    EXPECT_EQ(insert(graph, 1, obData(8), obData(9)), 5);
    EXPECT_EQ(graph.data(), "s: =7 =- =- =7 =9");
    // The x value belongs to the item and not to a shared category, which is why the labels in the
    // text above are empty.
    EXPECT_EQ(BGR_GetItemNumber(graph, 1, 5, BGR_ITEM_CATEGORY), 8);

    EXPECT_EQ(BGR_InsertItemDouble(graph, 1, 0, point, 3), -3);
    // The x axis of a scatter graph takes no text, whether it comes as a label or as a record.
    EXPECT_EQ(BGR_SetItem(graph, 1, 1, 1, "a"), -1);
    EXPECT_EQ(insert(graph, 1, obData("a", BGR_OB_TEXT), obData(1)), -1);
}

TEST(GraphData, AValueOfAnotherTypeRetypesItsAxis) {
    const Intl intl;
    const Graph graph;
    graph.add("s", "a", 1);
    ShDateTime moment = support::makeDateTime(1995, 3, 4, 10, 0, 0);
    EXPECT_EQ(insert(graph, 1, obData(&moment, BGR_OB_DATE), obData(2)), 1);
    // Inserting the record as a date writes through its pointer: the caller's own value loses its
    // time of day.
    EXPECT_EQ(moment.hour, SH_NO_TIME);
    EXPECT_EQ(categoryType(graph), BGR_DATA_DATE);
    // The category a could not become a date, so it went together with its value.
    EXPECT_EQ(graph.data(), "s: 3/4/95=2");

    // Neither a refused value nor a refused change costs any data.
    EXPECT_EQ(insert(graph, 1, obData(1), obData("text", BGR_OB_TEXT)), -1);
    BGR_SetAllowDataTypeChange(graph, 0);
    // With changes forbidden, a type that the axis could otherwise take is turned down as well.
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_CATEGORY, BGR_DATA_NUMBER), 0);
    EXPECT_EQ(BGR_SetValueDataType(graph, BGR_DATA_TIME), -1);
    EXPECT_EQ(graph.data(), "s: 3/4/95=2");

    // This reset removes the series but leaves the categories, so the date can still be read.
    BGR_Reset(graph, BGR_RESET_SERIES);
    EXPECT_STREQ(BGR_GetCategoryLabel(graph, 1), "3/4/95");
}

TEST(GraphData, EachAxisTakesItsOwnTypes) {
    const Graph graph;
    graph.add("s", "a", 1);
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_SERIES, BGR_DATA_NUMBER), 0);
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_VALUES, BGR_DATA_STRING), 0);
    EXPECT_EQ(BGR_ValidItemDataType(graph, 3, BGR_DATA_STRING), 0);
    // Numbers are what the values already hold, so the answer is yes and the data stays.
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_VALUES, BGR_DATA_NUMBER), 1);
    EXPECT_EQ(graph.data(), "s: a=1");

    // Dates for values empty the series but keep the categories.
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_VALUES, BGR_DATA_DATETIME), 1);
    EXPECT_EQ(graph.data(), "s: a=-");
    // The call before did more than answer: it changed the type of the axis, and the value under a
    // was lost with the old type.
    int32_t type = 0;
    BGR_GetValueDataType(graph, &type);
    EXPECT_EQ(type, BGR_DATA_DATETIME);
}

TEST(GraphData, BadRecordsAreRefused) {
    const Graph graph;
    graph.add("s", "a", 1);
    BgrObData records[] = {obData("b", BGR_OB_TEXT), obData(nullptr, BGR_OB_DOUBLE)};
    // The code tells the reason: -2 for too many records, -3 and -4 for a first or second record
    // without data, and -5 for a category that comes without its value.
    EXPECT_EQ(BGR_SetItemObData(graph, 1, 0, records, 3), -2);
    EXPECT_EQ(BGR_SetItemObData(graph, 1, 0, records + 1, 1), -3);
    EXPECT_EQ(BGR_SetItemObData(graph, 1, 0, records, 2), -4);
    EXPECT_EQ(BGR_SetItemObData(graph, 1, 0, records, 1), -5);
    records[1].flags = BGR_OB_NULL;
    // An empty value cannot be inserted, and the refusal does not leave b behind as a category.
    EXPECT_EQ(BGR_InsertItemObData(graph, 1, 0, records, 2), -1);
    EXPECT_EQ(graph.data(), "s: a=1");
    // Setting an existing item to empty is allowed. The category keeps its name a, although the
    // record says b.
    EXPECT_EQ(BGR_SetItemObData(graph, 1, 1, records, 2), 0);
    EXPECT_EQ(graph.data(), "s: a=-");
}

TEST(GraphData, BuiltInDataComesBackAfterEveryChange) {
    const Graph graph{BGR_TYPE_PIE};
    BGR_CreateTestData(graph);
    EXPECT_EQ(graph.data(), "Unix: A=250 B=150 C=200 D=130 E=100");

    BGR_Reset(graph, BGR_RESET_ALL);
    BGR_SetGraphType(graph, BGR_TYPE_BAR);
    // The built-in data returns after the reset and fits the new type: a pie shows one series and
    // a bar graph three.
    EXPECT_EQ(graph.data(),
              "Mac: A=500 B=450 C=300 D=200 E=175; Unix: A=250 B=150 C=200 D=130 E=100; "
              "Windows: A=689 B=721 C=823 D=893 E=949");

    // Retyping replaces the series in the middle of the insertion, and one that was added is then gone.
    BGR_CreateSampleData(graph, 0);
    // The number changes the type of the category axis, and the built-in data comes back with the
    // categories 10 to 50. Only then is 15 placed, second, between 10 and 20.
    EXPECT_EQ(insert(graph, 1, obData(15), obData(1)), 2);
    EXPECT_EQ(graph.data(), "Series 1: 10=250 15=1 20=150 30=200 40=130 50=100");
    // Tail exists when the insertion starts, but the text changes the axis type again, and the
    // rebuilt data has no such series to insert into.
    EXPECT_EQ(insert(graph, BGR_CreateSeries(graph, "Tail", 0), obData("a", BGR_OB_TEXT), obData(1)), -1);
}

TEST(GraphData, ResetModes) {
    // The columns are the mode, the data left and the number of categories left. Mode 1 drops the
    // series and keeps the categories, mode 2 does the opposite, mode 3 empties the values alone,
    // and mode 4 is refused and changes nothing.
    const std::tuple<int, const char*, int> cases[] = {
        {0, "", 0}, {1, "", 1}, {2, "s:", 0}, {3, "s: a=-", 1}, {4, "s: a=1", 1}};
    for (const auto& [mode, data, categories] : cases) {
        const Graph graph;
        graph.add("s", "a", 1);
        EXPECT_EQ(BGR_Reset(graph, mode), mode == 4 ? -1 : 0);
        EXPECT_EQ(graph.data(), data);
        EXPECT_EQ(BGR_GetCategoryCount(graph), categories);
    }
}

TEST(GraphData, SeriesNames) {
    const Graph graph;
    for (const char* name : {"b", "a", "C"}) BGR_CreateSeries(graph, name, 1);
    EXPECT_EQ(graph.data(), "C:; a:; b:");
    BGR_SetSeriesSort(graph, BGR_SORT_DESCENDING);
    // C leads both times. Insertion put upper case before lower case, while this order is the
    // reverse of a, b, C with case ignored.
    EXPECT_EQ(graph.data(), "C:; b:; a:");
    // The prefix up to the tab is not part of the name, so this finds b. The next search shows
    // that case does count when looking up a name.
    EXPECT_EQ(BGR_GetSeriesByName(graph, "@overlay\tb"), 2);
    EXPECT_EQ(BGR_GetSeriesByName(graph, "c"), -1);

    const std::string longName(200, 'x');
    // The two names differ only in their last character, the 201st, and still make two series:
    // three and two are five.
    BGR_CreateSeries(graph, (longName + "1").c_str(), 0);
    BGR_CreateSeries(graph, (longName + "2").c_str(), 0);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 5);
}

}  // namespace
