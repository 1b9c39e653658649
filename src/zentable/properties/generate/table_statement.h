// The generated table statement, from a described SELECT or from a description, and the names of generated objects.
#pragma once

#include "zentable/properties/generate/context.h"

namespace zentable::generate {

// Both answer false with a message in the error buffer.
bool writeTableFromSql(GenContext& context);
bool writeTableFromDesc(GenContext& context);

struct NameRequest {
    bool text = false;    // the object is a column's heading or label
    int32_t row = -1;     // the copy within a detail line, from 0; -1 for none
    int32_t index = 0;    // the column's number, from 1
    bool forced = false;  // a name that is taken gets a number behind it
};
// Writes " name=... " unless the name is taken and not forced. Answers the name written.
std::optional<std::string> writeName(GenContext& context, const DbiColumnDesc& column, const NameRequest& request);
// The name as the generator makes it, without a look at the names taken.
std::string candidateName(const GenContext& context, const DbiColumnDesc& column, const NameRequest& request);

// The table that the column comes from, as far as the SELECT or the catalog tells it; empty when unknown.
std::string_view tableOf(const DbiColumnDesc& column);

// The name that the table statement gave the column, from 1.
const std::string& tableColumnName(const GenContext& context, int32_t index);

// The catalog's justification: 23 left, 24 right, 25 centre.
int alignmentCode(int32_t justification);
bool isNumericType(int32_t dataType);
bool isNumericEntry(const ZtGenDescColumn& entry);
// An entry's name, which may lack its terminator.
std::string entryName(const ZtGenDescColumn& entry);
// The name that the entry's objects and expressions use: its own when that is one bare word, else one made from its
// place, since any other text would end the statement or add attributes of its own.
std::string objectName(const GenContext& context, const ZtGenDescColumn& entry);

}  // namespace zentable::generate
