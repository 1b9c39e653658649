// Generated statements as the display lines of syntaxList.
#pragma once

#include "db/odbc/attributes.h"

#include <string>
#include <vector>

namespace db {

// A statement as display lines, laid out in syntaxList when it is complete.
class SyntaxStatement {
public:
    SyntaxStatement& operator<<(std::string_view fragment) {
        lines_.back() += fragment;
        return *this;
    }
    SyntaxStatement& operator<<(int64_t number) { return *this << std::to_string(number); }

    void endLine() { lines_.emplace_back(); }

    // Each statement has a layout of its own, with room for all its lines however long; the widest line carries on.
    void addTo(DbiTransaction& transaction) const {
        constexpr size_t indentation = 8;
        size_t rows = 1;
        for (const std::string& line : lines_) rows += (line.size() + indentation) / DBI_SYNTAX_LINE_LENGTH + 1;
        DbiSyntaxLayout* layout = DBI_StartSyntax(&transaction, static_cast<int32_t>(rows));
        for (size_t line = 0; line < lines_.size(); ++line) {
            const std::string& text = lines_[line];
            const size_t room = static_cast<size_t>(layout->end - layout->position);
            layout->position = std::copy_n(text.data(), std::min(text.size(), room), layout->position);
            DBI_FinishLine(&transaction, line + 1 == lines_.size(), layout);
        }
        DBI_AddSyntaxLine(&transaction, layout);
        DBI_EndSyntax(&transaction, layout);
        transaction.argNumber2 = transaction.resultValue;
    }

private:
    std::vector<std::string> lines_{1};
};

// Keeps the caller's widest line where it was, and leaves the widest of all as the answer.
class SyntaxRun {
public:
    explicit SyntaxRun(DbiTransaction& transaction) : transaction_{transaction}, widest_{transaction.argNumber2} {
        transaction.resultValue = widest_;
    }
    ~SyntaxRun() {
        const DbiSlot widest = transaction_.argNumber2;
        transaction_.argNumber2 = widest_;
        transaction_.resultValue = widest;
    }
    SyntaxRun(const SyntaxRun&) = delete;
    SyntaxRun& operator=(const SyntaxRun&) = delete;

private:
    DbiTransaction& transaction_;
    DbiSlot widest_;
};

inline bool isPresent(const char* text) { return text && *text; }

inline std::string quotedOrNull(const char* text, std::string_view after, std::string_view null) {
    return isPresent(text) ? sqlString(text) + std::string{after} : std::string{null};
}

inline uint32_t unsignedOf(int64_t number) { return static_cast<uint32_t>(number); }

}  // namespace db
