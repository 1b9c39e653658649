// Item values as literals in the syntax of one connection's DBMS.
#pragma once

#include <zentable/dbi_transaction.h>

#include "support/format/format.h"
#include "zentable/model/column_type.h"
#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

// Make one for many values: it asks the interface and compiles its masks once.
class SqlLiterals {
public:
    SqlLiterals(ZtInstance& instance, DbiTransaction& connection);

    // "NULL" for a null; nothing for a timestamp or blob.
    void append(std::string& sql, const ValueView& value, ZtColumnType type) const;

    std::string numberText(double number) const;
    bool bindsNumbersAsText() const { return numbersAsText; }

private:
    std::string decimalText(const SHDEC& decimal) const;

    DbiTransaction& connection;
    std::string generalMask;
    support::CompiledMask scientificMask;
    bool rewritesDecimals;
    bool rewritesNumbers;
    bool numbersAsText;
};

void appendQuoted(std::string& sql, std::string_view text);

std::string dateLiteral(DbiTransaction& connection, const ShDateTime& value);

// A column's database name without its qualifiers.
std::string_view unqualifiedName(const ZtColumnDesc& column);

}  // namespace zentable
