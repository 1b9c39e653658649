// The edit-style keywords of a COLUMN statement, which come in families: "edit.", "ddlb.", "checkbox." and so on.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Its functions throw SyntaxError.
class EditStyleReader {
public:
    EditStyleReader(ZtCompileContext& context, ColumnObject& column) : context_(context), column_(column) {}

    // Reads the rest of the attribute if the keyword is a plain one of some family.
    bool read(std::string_view keyword);

    // Counts a keyword for its family, which must be the only one so far.
    void joinFamily(std::string_view keyword);

    // Settles the column's style and checks that it has what it needs.
    void finish();

private:
    bool readOption(std::string_view keyword);
    bool readImeMode(std::string_view keyword);

    ZtCompileContext& context_;
    ColumnObject& column_;
    uint32_t families_ = 0;  // the EditKind bits of those seen
};

}  // namespace zentable
