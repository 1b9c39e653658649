// Number masks against snprintf, and the tokenizer's cost as its text grows.
#include <zentable/display_format.h>
#include <zentable/tokenizer.h>

#include "measure.h"

#include <string>
#include <vector>

namespace {

void measureMasks(bench::Figures& figures) {
    std::vector<double> doubles;
    std::vector<SHDEC> decimals;
    for (int i = 0; i < 300'000; ++i) {
        // Runs from -1,000,000 up to about 10.15 million; the first 26,902 values are negative, so
        // both sections of the mask below get work.
        doubles.push_back(i * 37.173 - 1e6);
        // Converts into the element just appended, so both vectors hold the same amounts in the
        // same order.
        ConvDoubleToDecimalRound(&decimals.emplace_back(), doubles.back(), 3);
    }
    char mask[100];
    // Done once, ahead of the timed loops, so they measure formatting alone.
    shformatCmplNumericMask(mask, "#,##0.00;(#,##0.00)", sizeof mask);

    char text[100];
    // The three take turns.
    const auto [bare, ofDoubles, ofDecimals] = bench::inTurns(
        9,
        [&] {
            for (const double value : doubles) bench::keep(snprintf(text, sizeof text, "%.2f", value));
        },
        [&] {
            for (const double value : doubles) shformatDouble(text, sizeof text - 1, mask, value, SH_SECTION_VALUE);
        },
        [&] {
            for (const SHDEC& value : decimals) shformatDecimal(text, sizeof text - 1, mask, &value, SH_SECTION_VALUE);
        });
    figures.ratio("mask on a double / snprintf", ofDoubles, bare, 1);
    figures.ratio("mask on a decimal / snprintf", ofDecimals, bare, 1);
}

// Half of the text is small tokens, and half is one string.
std::string textOf(size_t repeats) {
    std::string text;
    // Each line is 40 characters, so 100,000 repeats give 4,000,000 characters of tokens, and with
    // the quoted string 8,000,002.
    for (size_t i = 0; i < repeats; ++i) text += "column(name=emp.id x=12.5 d=1996-06-04)\n";
    return text + '"' + std::string(text.size(), 'x') + '"';
}

void tokenize(const std::string& text) {
    QxstgHeap* const heap = qxstg_begin(0);
    ShTokenizer* const tokenizer = shtokenInit(heap, 0, text.c_str());
    while (!shtokenCheck(tokenizer, SH_TOKEN_END)) shtokenCheck(tokenizer, SH_TOKEN_ANY);
    // The only cleanup here: each call has a heap of its own, so runs do not pile up memory for
    // later ones.
    qxstg_end(heap);
}

}  // namespace

int main() {
    bench::Figures figures;
    measureMasks(figures);
    // The long text and the short one ten times take turns.
    const std::string longText = textOf(100'000), shortText = textOf(10'000);
    // Both sides read about 8 million characters, so linear cost gives a ratio near 1 and
    // quadratic cost one near 10.
    const auto [ofLong, tenOfShort] = bench::inTurns(
        9, [&] { tokenize(longText); }, bench::repeated(10, [&] { tokenize(shortText); }));
    figures.ratio("tokenizing 10 times the text / 10 times the time", ofLong, tenOfShort, 2);
    return figures.exitCode();
}
