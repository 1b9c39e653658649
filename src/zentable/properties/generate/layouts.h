// The layout writers: each writes the table statement, measures the fonts and places the bands and objects of one
// presentation style. Each answers false when the table statement fails.
#pragma once

#include "zentable/properties/generate/context.h"
#include "zentable/properties/generate/table_statement.h"

namespace zentable::generate {

bool writeTabularSql(GenContext& context);
bool writeListSql(GenContext& context);
bool writeFormSql(GenContext& context);
bool writeGroupSql(GenContext& context);

bool writeTabularDesc(GenContext& context);
bool writeLabelDesc(GenContext& context);
bool writeFormDesc(GenContext& context);
bool writeGroupDesc(GenContext& context);
bool writeCrosstabDesc(GenContext& context);

// From either.
bool writeGraph(GenContext& context);
bool writeOle(GenContext& context);

// The bands and objects of the tabular layouts, for a table statement that is already written.
void writeTabularSqlObjects(GenContext& context);
void writeTabularDescObjects(GenContext& context);

// The rest of a column or compute object of a crosstab entry that keeps the look of the object that showed it
// before. Both answer the width the object got.
int32_t writeCrosstabColumn(GenContext& context, size_t entryIndex, int32_t id, int32_t x);
int32_t writeCrosstabCompute(GenContext& context, size_t entryIndex, int32_t x, int32_t width, bool bold);

// Values that the layouts share, in report units.
int32_t rowHeight(const GenContext& context);       // the default one: the column font's line and 3 pixels
int32_t textLineHeight(const GenContext& context);  // one line of the text font
int32_t catalogHeight(const GenContext& context, const DbiColumnDesc& column);  // 0 without one
// The heading of a described column, and of an entry.
std::string columnHeading(const GenContext& context, const DbiColumnDesc& column);
std::string entryHeading(const ZtGenDescColumn& entry);
int32_t lineCount(std::string_view text);  // line feeds and one
std::string wordCapitalised(std::string text);

}  // namespace zentable::generate
