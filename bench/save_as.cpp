// A million rows of six columns as text and as CSV, against one fprintf for each row.
#include <zentable/save_as.h>

#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "measure.h"
#include "support/locale/date_time.h"

namespace {

// Writes a million rows through the save functions for text and for CSV, and through plain
// fprintf, and compares the times. save declares the six columns first, then hands over the cells
// one by one, row after row, between begin and end.
constexpr int rows = 1'000'000;
constexpr ShDateTime day = support::makeDate(1996, 6, 4);

template <auto begin, auto column, auto item, auto end>
void save(const std::string& path) {
    const fixtures::Heap heap;
    OsSaveContext* writer = begin(heap, 0, path.c_str(), rows, 6, 0);
    for (const int type : {OS_SAVE_NUMBER, OS_SAVE_TEXT, OS_SAVE_TEXT, OS_SAVE_NUMBER, OS_SAVE_NUMBER, OS_SAVE_DATE}) {
        column(writer, "c", 30, type);
    }
    for (int row = 0; row < rows; ++row) {
        const double id = row, region = row % 50, amount = row * 0.37;
        // item gets only an address, so the order here must match the column types above: a double
        // for a number, characters for a text, a ShDateTime for the date.
        const void* const cells[] = {&id, "Customer number 4711", "AB-1234", &region, &amount, &day};
        for (const void* cell : cells) item(writer, cell);
    }
    end(writer);
}

void print(const std::string& path) {
    // Binary mode, as text mode would put a second carriage return into each line end.
    FILE* file = std::fopen(path.c_str(), "wb");
    for (int row = 0; row < rows; ++row) {
        // The month is stored from 0, so June is 5 and prints as 6.
        std::fprintf(file, "%d\t%s\t%s\t%d\t%.15g\t%d/%d/%d\r\n", row, "Customer number 4711", "AB-1234", row % 50,
                     row * 0.37, day.month + 1, day.day, support::fullYear(day));
    }
    std::fclose(file);
}

}  // namespace

int main() {
    const fixtures::TempFolder folder;
    const std::string path = folder / "rows";
    // The writers and fprintf take turns.
    const auto [text, csv, printing] = bench::inTurns(
        5, [&] { save<osSaveTextBegin, osSaveTextColumn, osSaveTextItem, osSaveTextEnd>(path); },
        [&] { save<osSaveCsvBegin, osSaveCsvColumn, osSaveCsvItem, osSaveCsvEnd>(path); }, [&] { print(path); });
    bench::Figures figures;
    figures.ratio("text", text, printing, 1);
    figures.ratio("CSV", csv, printing, 1);
    return figures.exitCode();
}
