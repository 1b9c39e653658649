// The working state of one crosstab build: the generated columns with their header values and cells, and the rules
// that name and type them. It lives for one call; only what is copied into a report survives it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zentable/expression/expr.h"
#include "zentable/model/item.h"
#include "zentable/model/objects.h"
#include "zentable/model/table.h"

namespace zentable {

// A crosstab holds at most this many generated columns, the row columns included.
constexpr int crosstabColumnLimit = 300;

// What a table column of a crosstab report knows about where it came from.
struct CrosstabColumn {
    uint16_t sourceNumber = 0;         // value columns: the 1-based position of their VALUES entry; 0 for the others
    std::vector<std::string> headers;  // the COLUMNS values of a value column, the outermost first
};

// One COLUMNS level of a value column.
struct CrosstabHeaderValue {
    std::string text;    // the display text, or "@" and the entry's text for a dynamic template
    std::string joined;  // the texts of levels 0 to this one, run together; kept with three or more COLUMNS entries
};

struct CrosstabWorkColumn {
    std::string name;
    ZtColumnType type = ZtColumnType::Char;
    int sourceNumber = 0;  // row columns: the ROWS index; value columns: ROWS count + VALUES index + 1
    int sourceColumn = 0;  // the source column whose look it takes; 0 for none
    int levelCount = 0;    // COLUMNS levels that close after it
    std::vector<CrosstabHeaderValue> headers;  // value columns: one per COLUMNS entry
    int duplicates = 0;                        // row columns: earlier plain-named ROWS entries of the same name
    bool plainName = false;
    std::vector<ZtValue> cells;  // by crosstab row; missing ones are null
};

enum class CrosstabMode { Definition, Rebuild };

struct CrosstabWork {
    CrosstabMode mode = CrosstabMode::Definition;
    ZtCrosstabDef* definition = nullptr;
    ExprRef columnsList, rowsList, valuesList;  // the compiled lists of this build
    bool fixedColumns = true;                   // value columns carry real header values, not "@" templates
    int rowColumnCount = 0;
    int aggregateCount = 0;
    int subtotalCount = 0;
    bool overflow = false;
    int32_t rowCount = 0;  // crosstab rows made so far
    std::vector<CrosstabWorkColumn> columns;

    int valueCount() const { return static_cast<int>(valuesList->elements.size()); }
    int levelCount() const { return static_cast<int>(columnsList->elements.size()); }
    int rowEntryCount() const { return static_cast<int>(rowsList->elements.size()); }
    int valueColumnCount() const { return static_cast<int>(columns.size()) - rowColumnCount; }
};

// The source texts of the three lists.
struct CrosstabTexts {
    std::string columns;
    std::string rows;
    std::string values;
};

// Whether a compiled list has an entry.
inline bool hasEntries(const ExprRef& list) { return list && !list->elements.empty(); }

// The type code of a retrieval argument in the argument lists of the database layer and the generator.
uint8_t selectArgumentType(const ZtArgumentDef& argument);

// One identifier of 1 to 40 characters without a dot; anything else is an expression.
bool ztCrosstabIsPlainName(std::string_view text);

// Whether a VALUES entry gets totals: it begins, in lower case, with one of the five aggregate functions.
bool isCrosstabAggregate(std::string_view text);

// The column type that a list entry's values take.
ZtColumnType ztCrosstabTypeOfKind(const ZtExpr& entry, const ZtTable& source);

// The column name of a value: its argument, or the text itself when that is a plain name, else "val".
std::string ztCrosstabValueLabel(std::string_view text);
// The header of a value, in word capitals: "Sum Of Amount"; a given label is taken as it is.
std::string ztCrosstabValueHeader(std::string_view text, const std::string* label = nullptr);

// A copy with '~' before every '"' and '~', for a text between double quotes.
std::string ztCrosstabEscape(std::string_view text);

// Word capitals, as the storage library writes them: '-' and '_' become blanks.
std::string wordCapitals(std::string_view text);

// The name itself when it is free, else the name with "_1", "_2" and so on until it is.
std::string uniqueCrosstabName(const std::string& name, const std::vector<std::string>& taken);
// The same within the 40 characters of a name; empty when no such name is free.
std::string freeCrosstabName(const std::string& name, const std::function<bool(const std::string&)>& taken);

// Row columns for the ROWS entries, named by the rule of plain names, and the count of aggregate VALUES entries.
void addCrosstabRowColumns(CrosstabWork& work, const ZtTable& source);

}  // namespace zentable
