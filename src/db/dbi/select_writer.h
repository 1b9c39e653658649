// Writing one select part as SQL: its layout, and its names in the form that the DBMS wants.
#pragma once

#include <zentable/dbi.h>

#include <string>
#include <string_view>

namespace db {

// Hosts store, show and search the converted text, so every blank of it stays as it is.
struct SqlWords {
    std::string select, distinct, from, holdLock, where, conjunction, groupBy, all, having, unionWord, orderBy;
    std::string ascending, descending, dot, comma, open, close;
    std::string margin;  // as wide as a clause word
};
const SqlWords& sqlWords();

class SelectWriter {
public:
    // Appends to `sql`, which all parts of a statement share.
    SelectWriter(DbiTransaction& transaction, std::string& sql);

    DbiTransaction& transaction() const { return transaction_; }
    std::string& sql() const { return sql_; }

    template <class... Pieces>
    void write(const Pieces&... pieces) {
        (append(pieces), ...);
    }

    // The statement is one line; a break is a blank and the indent.
    std::string lineBreak() const { return std::string(1 + indent_, ' '); }
    std::string nextLine() const { return lineBreak() + sqlWords().margin; }
    std::string nextItem() const { return sqlWords().comma + nextLine(); }
    void indentToHere();

    // With a blank behind it, unless it is an expression.
    std::string columnReference(std::string_view name) const;
    // Without a blank, and never without its owner.
    std::string joinReference(std::string_view name) const;
    // With a blank behind it.
    std::string tableName(std::string_view name) const;
    std::string delimitedParts(std::string_view name, size_t mostParts = SIZE_MAX) const;
    // Without its identifier quotes when the DBMS takes none.
    std::string conditionOperand(std::string text) const;

private:
    void append(std::string_view piece);
    bool isPlainReference(std::string_view name) const;

    DbiTransaction& transaction_;
    std::string& sql_;
    bool qualifiesOwners_;
    size_t indent_ = 0;
};

}  // namespace db
