// The text of a definition while it is being written. Every attribute is followed by one blank.
#pragma once

#include <concepts>
#include <string_view>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

constexpr std::string_view lineEnd = "\r\n";

class SourceText {
public:
    SourceText& operator<<(std::string_view literal) {
        written += literal;
        return *this;
    }
    template <std::integral Number>
    SourceText& operator<<(Number number) {
        return *this << std::to_string(number);
    }

    // These two write nothing for what is not set.
    void attribute(std::string_view name, const ExprRef& value);
    void text(std::string_view name, const Text& value);

    void word(std::string_view name, std::string_view value);
    void number(std::string_view name, int64_t value);
    void choice(std::string_view name, bool on);  // yes or no
    void option(std::string_view literal, bool on);
    void endStatement();

    std::string written;
};

// The number that a column has among those that are written; 0 for a deleted one.
using WrittenNumbers = std::vector<int>;

std::string writtenBandName(const ZtInstance& instance, const ZtBand& band);
void ztWriteObjects(SourceText& out, const ZtInstance& instance, const ZtBand* band, const WrittenNumbers& numbers);
void writeEditStyle(SourceText& out, const ColumnObject& column);
void writeTableStatement(SourceText& out, ZtInstance& instance);

}  // namespace zentable
