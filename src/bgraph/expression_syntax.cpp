/*
 * Writes the source text of the hidden report that ExpressionReport compiles, and supplies the
 * expressions its computed fields start with. Two tables drive it, one of data columns and one of
 * computed fields, each entry marked with the subject it needs. bgrExprReportHasColumn compares
 * those subjects to decide which columns a report gets. The syntax builder and
 * ExpressionReport::create both rely on its answer, so column numbers match only while they ask it
 * in the same order.
 */
#include "bgraph/expression_syntax.h"

#include "bgraph/graph.h"
#include "bgraph/text_escapes.h"

namespace bgraph {
namespace {

// What must be known for a column to have a value.
enum class Subject { Graph, Series, Category, Item };

// The name serves both as the column's name, which expressions use, and as its dbname. Entries are
// found by the number of the ExprColumn, so a new column needs its place in both the enum and the
// table.
struct Column {
    std::string_view name;
    Subject subject;
};

// In the order of ExprColumn.
constexpr Column columns[exprColumnCount] = {
    {"title", Subject::Graph},
    {"seriesaxislabel", Subject::Graph},
    {"categoryaxislabel", Subject::Graph},
    {"valuesaxislabel", Subject::Graph},
    {"series", Subject::Series},
    {"category", Subject::Category},
    {"value", Subject::Item},
    {"sumforgraph", Subject::Graph},
    {"sumforseries", Subject::Series},
    {"sumforcategory", Subject::Category},
    {"percentofgraph", Subject::Item},
    {"percentofseries", Subject::Item},
    {"percentofcategory", Subject::Item},
    {"seriespercentofgraph", Subject::Series},
    {"categorypercentofgraph", Subject::Category},
    {"seriescount", Subject::Graph},
    {"categorycount", Subject::Graph},
    {"graphtype", Subject::Graph},
    {"seriesnumber", Subject::Series},
    {"categorynumber", Subject::Category},
};

// The expression is the default for the element, and the subject limits the columns of a report
// made for that element alone. The pie's default, for instance, shows the series name when there
// are several series, else the item's share of its series as a percentage.
struct DisplayCompute {
    const char* name;
    std::string_view expression;
    Subject subject;
};

// In the order of BgrTextElement.
constexpr DisplayCompute computes[] = {
    {"displaytitle", "title", Subject::Graph},
    {"displayseriesLabel", "seriesaxislabel", Subject::Graph},
    {"displaycategoryLabel", "categoryaxislabel", Subject::Graph},
    {"displayvaluesLabel", "valuesaxislabel", Subject::Graph},
    {"displayseries", "series", Subject::Series},
    {"displaycategory", "category", Subject::Category},
    {"displayvalues", "value", Subject::Item},
    {"displaylegend", "series", Subject::Series},
    {"displaypie", R"x(if(seriescount > 1, series,string(percentofseries,"0.00%")))x", Subject::Item},
};

// The legend of a pie lists its categories.
const DisplayCompute& behaviourOf(const BgrGraph& graph, int element) {
    // Elements count from 1 and the table from 0. A pie's legend borrows the expression and
    // subject of the categories entry, but displayComputeName still calls its field displaylegend.
    return computes[(element == BGR_TEXT_LEGEND && graph.isPie() ? BGR_TEXT_CATEGORIES : element) - 1];
}

// Ends inside an open table( so that the columns can follow. bgrExprReportSyntax closes it after
// the last one.
constexpr std::string_view heading =
    "release 3;\n"
    "zentable(units=0 timer_interval=0 color=1073741824 processing=0 "
    "print.documentname=\"\" print.orientation = 0 "
    "print.margin.left = 107 print.margin.right = 107 "
    "print.margin.top = 97 print.margin.bottom = 97 "
    "print.paper.source = 0 print.paper.size = 0 print.prompt=no )\n "
    "header(height=1 color=\"536870912\") \n"
    "summary(height=4 color=\"536870912\") \n"
    "footer(height=1 color=\"536870912\") \n"
    "detail(height=10 color=\"536870912\")\n table( ";

// Leaves the parenthesis open for the format, expression and name of the field. computeEnd adds
// the font and closes it.
constexpr std::string_view computeStart =
    "\n compute(band=detail color=\"0\" alignment=\"0\" border=\"0\" x=\"1835\" y=\"35\" height=\"52\" width=\"175\"";

constexpr std::string_view computeEnd =
    "   font.face=\"Arial\" font.height=\"-8\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\""
    " font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\") ";

std::string_view columnTypeText(const BgrGraph& graph, ExprColumn column) {
    constexpr std::string_view textOfType[] = {"char(255)", "number", "datetime", "date", "time"};
    // Columns ahead of Series are the four texts, and the rest are numbers unless the loop finds
    // an axis whose values they hold.
    int type = column < ExprColumn::Series ? BGR_DATA_STRING : BGR_DATA_NUMBER;
    for (const BgrAxis* axis : graph.axes()) {
        // Series, Category and Value take the type of their axis, so a category axis of dates
        // makes the category column a date.
        if (column == valueColumnOf(axis->index)) type = axis->dataType;
    }
    // The texts must stand in the order of the data types, starting with the string type.
    return textOfType[type - BGR_DATA_STRING];
}

// Adds the pieces from left to right in place, without temporary strings.
template <class... Pieces>
void append(std::string& text, const Pieces&... pieces) {
    ((text += pieces), ...);
}

}  // namespace

bool bgrExprReportHasColumn(const BgrGraph& graph, int element, ExprColumn column) {
    const Subject needed = columns[static_cast<size_t>(column)].subject;
    const Subject known =
        element == ExpressionReport::everyColumn ? Subject::Item : behaviourOf(graph, element).subject;
    // An item implies its series and category, so it gets all columns. A series has the graph's
    // and its own: sumforseries is there, but sumforcategory and value are not.
    return needed == Subject::Graph || known == Subject::Item || needed == known;
}

std::string bgrExprReportSyntax(const BgrGraph& graph, int element) {
    std::string text{heading};
    for (size_t index = 0; index < exprColumnCount; ++index) {
        const auto column = static_cast<ExprColumn>(index);
        // Leaving a column out moves all later ones down by one, which create() repeats when it
        // numbers them.
        if (!bgrExprReportHasColumn(graph, element, column)) continue;
        const std::string_view name = columns[index].name;
        append(text, "\n column=(type=", columnTypeText(graph, column), " name=", name, " dbname=\"", name, "\" ) ");
    }
    text += " ) ";

    for (int shown = BGR_TEXT_TITLE; shown <= BGR_TEXT_PIE; ++shown) {
        // The other elements' expressions may name columns that a report made for one element lacks.
        const bool isLive = element == ExpressionReport::everyColumn || element == shown;
        const BgrTextAttr& attr = *bgrTextElement(graph, shown);
        // Every field is written even in a report for one element, since create() looks up all
        // their names. Those not asked for show title, a graph column that no report lacks, so the
        // definition still compiles.
        append(text, computeStart, " format=\"", bgrQuoteForSyntax(isLive ? attr.format() : generalFormat),
               "\" expression=\"", bgrQuoteForSyntax(isLive ? attr.expression : "title"),
               "\" name=", displayComputeName(shown), computeEnd);
    }
    return text;
}

// Has no range check: the element must lie between BGR_TEXT_TITLE and BGR_TEXT_PIE.
const char* displayComputeName(int element) { return computes[element - 1].name; }

std::string_view defaultExpression(const BgrGraph& graph, int element) {
    return behaviourOf(graph, element).expression;
}

void bgrFillDefaultExpressions(BgrGraph& graph) {
    for (int element = BGR_TEXT_TITLE; element <= BGR_TEXT_PIE; ++element) {
        // The lookup must succeed for each element in this range, as its result is used without a
        // null test.
        std::string& expression = bgrTextElement(graph, element)->expression;
        // Needs the graph type to be set already, because the legend's default is category for a
        // pie and series otherwise.
        if (expression.empty()) expression = defaultExpression(graph, element);
    }
}

}  // namespace bgraph
