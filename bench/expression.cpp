// Evaluating filters over 1,000 rows and formatted texts over 100,000, and registering a crosstab's aggregates,
// against plain code that reads the same items through the row accessor and formats with a mask compiled beforehand.
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "dll/entry.h"
#include "measure.h"
#include "support/format/format.h"
#include "support/text/pattern.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/lifetime.h"

namespace {

std::atomic<size_t> allocations;

}  // namespace

// Counts what the whole program takes from the free store, the engine included. The compiler, seeing both halves
// inlined into a standard container, takes the free of what the new took from malloc for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc{};
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

using namespace zentable;

constexpr int turns = 15;
constexpr int passes = 10;  // a pass takes a millisecond or a few

// The filters run over rows that stay in the core's own cache, so that their figures are the evaluator's work alone:
// over more rows, which other programs push out of the machine's shared cache in some runs and not in others, the
// plain loop's time moved by half from one run to the next. Each pass is short, so there are many, in many turns.
constexpr int32_t filteredRows = 1000;
constexpr int filterPasses = 1000;
constexpr int filterTurns = 45;

enum Column { Quantity = 1, Amount, Name };

class Rows {
public:
    explicit Rows(int32_t count) : count{count} {
        report.table = std::make_unique<ZtTable>();
        addColumn("quantity", ZtColumnType::Long);
        addColumn("amount", ZtColumnType::Number);
        addColumn("name", ZtColumnType::Char);

        std::minstd_rand random;
        for (int32_t row = 0; row < count; ++row) {
            const std::string name = "Customer number " + std::to_string(random() % 1000);
            ZtRow& record = *report.table->primary().rows.emplace_back(ZtRow::make(report, 3));
            record.slot(Quantity) = ZtItem{report, static_cast<int32_t>(random() % 100)};
            record.slot(Amount) = ZtItem{report, random() % 1'000'000 / 100.0};
            record.slot(Name) = ZtItem{report, std::string_view{name}};
        }
    }

    ExprRef compile(std::string_view text) { return ztExprCompile(columnScopeOf(report), text, ZtExprKind::Any); }

    // Counts the rows that pass the test.
    template <class Test>
    int32_t countRows(Test test) const {
        int32_t passed = 0;
        for (int32_t row = 0; row < count; ++row) passed += test(row) ? 1 : 0;
        bench::keep(passed);
        return passed;
    }

    const int32_t count;
    InstancePtr owner = makeInstance(nullptr);
    ZtInstance& report = *owner;

private:
    void addColumn(std::string name, ZtColumnType type) {
        ZtColumnDesc& column = report.table->columns.emplace_back();
        column.name = std::move(name);
        column.number = report.table->columnCount();
        column.type = type;
        column.size = 30;
    }
};

// The allocations that one pass makes.
template <class Work>
double allocationsOf(Work work) {
    const size_t before = allocations;
    work();
    return static_cast<double>(allocations - before);
}

void filters(Rows& rows, bench::Figures& figures) {
    const ExprRef numbers = rows.compile("quantity > 50 and amount < 5000");
    const ExprRef text = rows.compile("name = 'Customer number 5'");
    const ZtTable& table = *rows.report.table;
    const auto number = [&](int32_t row, int column) { return readItem(table, row, column).number().value_or(0); };

    const auto byNumbers = [&] {
        rows.countRows([&](int32_t row) { return ztExprEvalBool(numbers.get(), evalContext(rows.report, row)); });
    };
    const double made = allocationsOf(byNumbers);
    const auto [evaluated, plain] = bench::inTurns(
        filterTurns, bench::repeated(filterPasses, byNumbers), bench::repeated(filterPasses, [&] {
            rows.countRows([&](int32_t row) { return number(row, Quantity) > 50 && number(row, Amount) < 5000; });
        }));
    figures.ratio("filter of two number comparisons", evaluated, plain, 6);
    const double passesOf100000 = filterPasses * rows.count / 100'000.0;
    figures.ratio("the same in milliseconds for 100,000 rows", 1000 * evaluated / passesOf100000, 1, 100);
    figures.ratio("allocations a row, filter of numbers", made, rows.count, 0);

    const auto byText = [&] {
        rows.countRows([&](int32_t row) { return ztExprEvalBool(text.get(), evalContext(rows.report, row)); });
    };
    const double madeByText = allocationsOf(byText);
    const auto [compared, plainText] = bench::inTurns(
        filterTurns, bench::repeated(filterPasses, byText), bench::repeated(filterPasses, [&] {
            rows.countRows([&](int32_t row) { return readItem(table, row, Name).text() == "Customer number 5"; });
        }));
    figures.ratio("filter of a text column and a literal", compared, plainText, 4);
    figures.ratio("allocations a row, filter of a text", madeByText, rows.count, 0);
}

void formattedTexts(Rows& rows, bench::Figures& figures) {
    const ExprRef formatted = rows.compile("string(amount, '#,##0.00')");
    const support::CompiledMask mask = support::compileNumberMask("#,##0.00");
    const ZtTable& table = *rows.report.table;

    // A pass takes tens of milliseconds here.
    const auto [evaluated, plain] = bench::inTurns(
        turns,
        [&] {
            rows.countRows([&](int32_t row) {
                return ztExprEvalString(formatted.get(), evalContext(rows.report, row)).has_value();
            });
        },
        [&] {
            rows.countRows([&](int32_t row) {
                char buffer[512];
                const double amount = readItem(table, row, Amount).number().value_or(0);
                return !std::string{support::formatDouble(buffer, mask.get(), amount).text}.empty();
            });
        });
    figures.ratio("string() with a format, against a mask compiled once", evaluated, plain, 2);

    const ExprRef matched = rows.compile("match(name, '^Customer number 5')");
    const support::Pattern pattern{"^Customer number 5"};
    const auto byPattern = [&] {
        rows.countRows([&](int32_t row) { return ztExprEvalBool(matched.get(), evalContext(rows.report, row)); });
    };
    const auto plainPattern = [&] {
        rows.countRows([&](int32_t row) { return pattern.matches(readItem(table, row, Name).text()); });
    };
    const auto [matching, plainMatching] =
        bench::inTurns(turns, bench::repeated(passes, byPattern), bench::repeated(passes, plainPattern));
    figures.ratio("match(), against a pattern compiled once", matching, plainMatching, 2);
}

// One SUM for each generated column of a crosstab, each of a column of its own, in each of `reports` reports made
// anew before each run (not counted).
class Aggregates {
public:
    Aggregates(int columns, int reports) : columns{columns}, count{reports} {}

    auto inTurn() {
        return bench::prepared(
            [this] {
                reports.clear();
                for (int report = 0; report < count; ++report) reports.push_back(make());
            },
            [this] {
                for (Report& report : reports) {
                    for (const ExprRef& sum : report.sums) ztExprRegisterAggregates(*report.owner, sum.get());
                }
            });
    }

private:
    struct Report {
        InstancePtr owner;
        std::vector<ExprRef> sums;  // freed before their report
    };

    Report make() const {
        Report made{makeInstance(nullptr), {}};
        ZtInstance& report = *made.owner;
        report.table = std::make_unique<ZtTable>();
        for (int column = 1; column <= columns; ++column) {
            ZtColumnDesc& desc = report.table->columns.emplace_back();
            desc.name = "c" + std::to_string(column);
            desc.number = column;
            desc.type = ZtColumnType::Number;
        }
        ZtColumnScope& scope = columnScopeOf(report);
        for (int column = 1; column <= columns; ++column) {
            made.sums.push_back(ztExprCompile(scope, "sum(#" + std::to_string(column) + " for all)", ZtExprKind::Any));
        }
        return made;
    }

    const int columns;
    const int count;
    std::vector<Report> reports;
};

}  // namespace

int main() {
    dll::ztDllAttach(GetModuleHandleA(nullptr));
    bench::Figures figures;
    Rows filtered{filteredRows};
    filters(filtered, figures);
    Rows formatted{100'000};
    formattedTexts(formatted, figures);
    // One report of 20,000 takes turns with ten of 2,000, so that both sides do as much.
    Aggregates many{20000, 1}, few{2000, 10};
    const auto [amongMany, amongFew] = bench::inTurns(11, many.inTurn(), few.inTurn());
    figures.ratio("registering aggregates, one among 20,000 against one among 2,000", amongMany, amongFew, 1.5);
    return figures.exitCode();
}
