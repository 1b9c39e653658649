// Generating a definition of 1000 columns from a description, against compiling what was generated.
#include <zentable/definition.h>
#include <zentable/generate.h>
#include <zentable/properties.h>

#include <string>
#include <vector>

#include "fixtures/heap.h"
#include "measure.h"

namespace {

// Times ztSyntaxFromDesc() on a wide description against compiling the text it produces, for a
// grid and a form style. generate() builds the description and returns the text, which main()
// makes once beforehand so that compile() is timed on its own.
constexpr int columnCount = 1000;

std::vector<unsigned char> description() {
    // The columns follow the header in one block, and the vector zeroes the fields that are not
    // set below.
    std::vector<unsigned char> bytes(sizeof(ZtGenDesc) + sizeof(ZtGenDescColumn) * columnCount);
    auto* generated = reinterpret_cast<ZtGenDesc*>(bytes.data());
    generated->count = columnCount;
    for (int index = 0; index < columnCount; ++index) {
        ZtGenDescColumn& column = generated->columns[index];
        std::snprintf(column.name, sizeof column.name, "column_number_%d", index);
        // Types alternate: column 0 gets 2, column 1 gets 1.
        column.type = index % 2 ? 1 : 2;
        column.length = 12;
    }
    return bytes;
}

std::string generate(const char* style) {
    const fixtures::Heap heap;
    std::vector<unsigned char> bytes = description();
    char error[ZT_ERROR_TEXT_SIZE];
    char* text =
        ztSyntaxFromDesc(heap, 0, reinterpret_cast<ZtGenDesc*>(bytes.data()), "select 1", nullptr, style, error);
    // Copied before the text is freed; a null result becomes an empty string.
    std::string kept = text ? text : "";
    ztSyntaxFree(heap, text);
    return kept;
}

void compile(const std::string& text) {
    char error[ZT_ERROR_TEXT_SIZE];
    ztFree(ztCompile(text.c_str(), error, nullptr, nullptr));
}

}  // namespace

int main() {
    bench::Figures figures;
    for (const char* style : {"style(type=grid)", "style(type=form vertical_size=200)"}) {
        const std::string text = generate(style);
        const auto [generating, compiling] = bench::inTurns(
            15, [&] { bench::keep(generate(style)); }, [&] { compile(text); });
        std::printf("%s: %d columns in %.3f s\n", style, columnCount, generating);
        // Generating may take at most twice as long as compiling.
        figures.ratio(style, generating, compiling, 2);
    }
    return figures.exitCode();
}
