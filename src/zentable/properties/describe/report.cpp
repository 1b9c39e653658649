// Describing the report as a whole: the items that begin with "zentable.".
#include "resources/properties_ids.h"
#include "support/gdi/printer.h"
#include "support/os/scope.h"
#include "zentable/expression/expr.h"
#include "zentable/model/keywords.h"
#include "zentable/model/messages.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/persistence/html_table.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/describe/vocabulary.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/rows/db/commands.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/print/print_state.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {
namespace {

using Report = ZtInstance&;
using Reader = Reading (*)(Report);

// A question about another kind of data source than the table has. The request goes on behind it.
constexpr char otherSource[] = "!";

// The device context serves only to find out whether there is a usable printer; the device and
// port in the answer come from the default printer's entry.
Reading printer(Report report) {
    if (!ztCreatePrinterDC(report, false)) return unset;
    const support::PrinterEntry entry = support::defaultPrinter();
    return ztMessage(IDS_DESCRIBED_PRINTER, entry.device, entry.port);
}

// Counts what the report's own heap holds, not the memory of the process.
Reading heldBytes(Report report) {
    QxstgStatistics statistics{};
    qxstg_stat(report.heap, &statistics);
    return statistics.heldBytes;
}

// On a line of its own, as the HTML table is: run into the answer before it, it would change that answer.
Reading gridColumns(Report report) {
    if (!report.grid) return unset;
    std::string list;
    // Columns are listed by column number and computed fields by object id, in grid order: column
    // 2, a field with id 5 and column 1 give 2, 5 and 1 with tabs between them.
    for (const ZtObject* object : gridColumnObjects(report)) {
        if (!list.empty()) list += '\t';
        if (const auto* column = object->as<ColumnObject>()) list += std::to_string(column->column);
        if (const auto* field = object->as<ComputeObject>()) list += std::to_string(field->id);
    }
    return list;
}

Reading selectAsSql(Report report) {
    char* sql = nullptr;
    // The source is tested first, so no SQL is built for a table that does not read by a select. A
    // failure to build it gets the same "!" as a wrong source.
    if (report.table->source != DataSource::Select || ztGetSqlSelect(report, &sql) != 0 || !sql) return otherSource;
    // The text lies on the report's heap and has to be given back to it. The answer is a string of
    // its own, built before this runs.
    const support::OnExit free{[&] { qxstg_free(report.heap, sql); }};
    return escapedAnswer(sql);
}

// Gives the select as the table keeps it, unescaped, while selectAsSql asks for finished SQL. An
// unbound table answers "?", and one with another source "!".
Reading selectAsStored(Report report) {
    if (report.table->source == DataSource::Unbound) return unset;
    return report.table->source == DataSource::Select ? ztTableSelectText(report, true).value_or("") : otherSource;
}

// Uses the same call as selectAsStored; the table's source decides what the text is. A missing
// text becomes an empty answer here, not "?".
Reading procedure(Report report) {
    if (report.table->source != DataSource::Procedure) return otherSource;
    return escapedAnswer(ztTableSelectText(report, true), "");
}

// Reads the condition now held with the table's contents, as source text with its special
// characters escaped.
Reading filter(Report report) {
    const ExprRef& condition = report.table->contents.filter;
    return condition ? escapedAnswer(condition->source) : unset;
}

// A stored 0 stands for 100 percent. Other values are read as signed 16-bit numbers, so 150 stays
// 150 and 65535 becomes -1.
Reading zoomPercent(uint16_t stored) { return stored == 0 ? 100 : static_cast<int16_t>(stored); }

// Rows count from 0 inside and from 1 in the answer. The row count caps the result: row 9 of 10
// gives 10, and row 0 of an empty table gives 0, not 1.
Reading rowOnPage(Report report, int32_t row) { return std::min(row + 1, report.table->rowCount()); }

// What the running report knows, and a crosstab's source design does not.
constexpr ZtKeyword<Reader> runningReaders[] = {
    {"crosstab.staticmode",
     [](Report r) { return r.crosstabSource ? Reading{yesNo(r.crosstabStatic)} : std::nullopt; }},
    {"data", [](Report r) -> Reading { return ztDescribeDataText(r); }},
    {"data.htmltable", [](Report r) -> Reading { return ztHtmlTable(r); }},
    {"firstrowonpage", [](Report r) { return rowOnPage(r, r.table->firstVisibleRow); }},
    {"font.bias", [](Report r) -> Reading { return r.fontBias; }},
    {"horizontalscrollmaximum", [](Report r) -> Reading { return ztPixelsToUnitsX(r, r.scroll->maxX[0]); }},
    {"horizontalscrollmaximum2", [](Report r) -> Reading { return ztPixelsToUnitsX(r, r.scroll->maxX[1]); }},
    {"horizontalscrollposition", [](Report r) -> Reading { return ztPixelsToUnitsX(r, r.view.scrollX[0]); }},
    {"horizontalscrollposition2", [](Report r) -> Reading { return ztPixelsToUnitsX(r, r.view.scrollX[1]); }},
    {"horizontalscrollsplit", [](Report r) -> Reading { return ztPixelsToUnitsX(r, r.view.splitPos + 1); }},
    {"lastrowonpage", [](Report r) { return rowOnPage(r, r.table->lastVisibleRow); }},
    {"selected", [](Report r) -> Reading { return ztSelectionString(r); }},
    {"selected.data", [](Report r) -> Reading { return ztSelectionText(r); }},
    {"storage", heldBytes},
    {"syntax.data", [](Report r) -> Reading { return ztWriteDataStatement(r); }},
    {"verticalscrollmaximum", [](Report r) -> Reading { return ztPixelsToUnitsY(r, r.scroll->maxY); }},
    {"verticalscrollposition",
     [](Report r) -> Reading { return ztPixelsToUnitsY(r, r.tallRowMode ? rowScrollY(r) : r.view.scrollY); }},
};

// What is neither a plain setting nor an attribute of a band.
constexpr ZtKeyword<Reader> definitionReaders[] = {
    {"attributes", [](Report) -> Reading { return reportVocabulary().list(); }},
    {"bands", [](Report r) -> Reading { return ztDescribeBandList(r); }},
    {"column.count", [](Report r) -> Reading { return r.table->columnCount(); }},
    {"help.command", [](Report r) -> Reading { return r.help.command; }},
    {"help.file", [](Report r) -> Reading { return r.help.file.value_or(""); }},
    {"label.shape", [](Report r) -> Reading { return labelShapeWord(r.label.shape); }},
    {"name", [](Report) -> Reading { return "zentable"; }},
    {"nested", [](Report r) -> Reading { return yesNo(r.hasNestedReports); }},
    {"objects", [](Report r) -> Reading { return ztDescribeObjectList(r); }},
    {"ole.client.class", [](Report r) -> Reading { return escapedAnswer(r.table->oleClientClass); }},
    {"ole.client.name", [](Report r) -> Reading { return escapedAnswer(r.table->oleClientName); }},
    {"pointer", [](Report r) -> Reading { return expressionAnswer(r.pointer); }},
    {"print.filename", [](Report r) -> Reading { return escapedAnswer(r.print.fileName, ""); }},
    {"print.page.range", [](Report r) -> Reading { return escapedAnswer(r.print.pageRange, ""); }},
    {"print.preview.rulers", [](Report r) -> Reading { return yesNo(r.previewRulers); }},
    {"print.preview.zoom", [](Report r) { return zoomPercent(r.previewZoom); }},
    {"printer", printer},
    {"processing", [](Report r) -> Reading { return static_cast<int>(r.processing); }},
    {"querymode", [](Report r) -> Reading { return yesNo(r.queryMode); }},
    {"querysort", [](Report r) -> Reading { return r.querySortByName ? "name" : yesNo(r.querySort); }},
    {"readonly", [](Report r) -> Reading { return yesNo(r.readOnly); }},
    {"retrieve.asneeded", [](Report r) -> Reading { return yesNo(r.table->retrieveAsNeeded); }},
    {"showdefinition", [](Report r) -> Reading { return yesNo(r.showDefinition); }},
    {"sparse", [](Report r) -> Reading { return r.sparseNames.value_or(""); }},
    {"syntax", [](Report r) -> Reading { return ztWriteSyntax(r); }},
    {"syntax.modified", [](Report r) -> Reading { return yesNo(r.definitionChanged); }},
    {"table.data.storage",
     [](Report r) -> Reading { return r.table->storage == RowStorage::Disk ? "disk" : "memory"; }},
    {"table.filter", filter},
    {"table.gridcolumns", gridColumns},
    {"table.procedure", procedure},
    {"table.select", selectAsSql},
    {"table.select.attribute", selectAsStored},
    {"table.sort", [](Report r) -> Reading { return r.table->sort.empty() ? unset : sortText(r.table->sort); }},
    {"table.sqlselect", selectAsSql},
    {"table.updatekeyinplace", [](Report r) -> Reading { return yesNo(r.table->updateKeyInPlace); }},
    {"table.updatetable", [](Report r) -> Reading { return escapedAnswer(r.table->updateTable); }},
    {"table.updatewhere", [](Report r) -> Reading { return static_cast<int>(r.table->updateWhere); }},
    {"type", [](Report) -> Reading { return "zentable"; }},
    {"units", [](Report r) -> Reading { return static_cast<int>(r.units); }},
    {"zoom", [](Report r) { return zoomPercent(r.zoom); }},
};

// Expects the attribute without the band's name. Color and pointer are expressions and answer "?"
// when they are not set.
Reading describeBand(const ZtBand& band, std::string_view name) {
    if (name == "height") return band.height;
    if (name == "color") return expressionAnswer(band.color);
    if (name == "pointer") return expressionAnswer(band.pointer);
    // The bands of a group know only the three names above. This test is also what rejects their
    // wrong names, as ztDescribeReport lets group bands past the vocabulary.
    if (band.group) return std::nullopt;
    if (name == "height.autosize") return yesNo(band.autoHeight);
    // The text of a band is a known name with nothing to say: it adds neither text nor a line, and
    // the request goes on.
    return name == "text" ? Reading{Answer::nothing()} : std::nullopt;
}

// Without a crosstab object there is no reading, which ends the request, rather than a "?".
Reading describeCrosstab(const ZtCrosstabDef* crosstab, std::string_view name) {
    if (!crosstab) return std::nullopt;
    if (name == "sourcenames") return crosstab->sourceNames.value_or("");
    // What is neither columns nor rows reads the values, so a further crosstab name in the
    // vocabulary would need its own test before this line.
    return expressionAnswer(name == "columns" ? crosstab->columns : name == "rows" ? crosstab->rows : crosstab->values);
}

// The index follows the name in the request and is used as it comes, counted from 0. A request
// without one has no reading; an index behind the last entry gives "?", and an entry without text
// gives an empty answer.
Reading crosstabData(const ZtTable& table, support::Tokenizer& tokens) {
    const std::optional<int32_t> index = takeIndex(tokens);
    if (!index) return std::nullopt;
    return *index < std::ssize(table.crosstabData) ? table.crosstabData[*index].value_or("") : unset;
}

}  // namespace

Reading ztDescribeReport(ZtInstance& report, std::string_view name, support::Tokenizer& tokens) {
    // Where the definition lies elsewhere the two instances differ: the running readers get the
    // report, while bands, settings, help texts and the definition readers use the definition.
    ZtInstance& definition = definitionOf(report);
    const auto [band, bandAttribute] = findBandAttribute(definition, name);
    // Group bands are named by the report's own groups, so they are admitted by the band that was
    // found and not by the vocabulary.
    if (!reportVocabulary().has(name) && !(band && band->group)) return std::nullopt;
    // Comes before the parenthesis is taken, because crosstabData reads its index from the tokens
    // itself.
    if (name == "table.crosstabdata") return crosstabData(*definition.table, tokens);
    // An opening parenthesis behind the name is passed over; its absence is no error.
    tokens.accept(SH_TOKEN_LEFT_PAREN);

    if (band) return describeBand(*band, bandAttribute);
    // The running readers are asked before the definition readers, and both before the plain
    // settings, so an entry in either table overrides a setting of the same name.
    if (const auto read = ztKeywordLookup(name, runningReaders)) return (*read)(report);
    if (const auto read = ztKeywordLookup(name, definitionReaders)) return (*read)(definition);
    // A null pointer means that the name is no help topic and the search goes on; a topic without
    // a text ends it with an empty answer.
    if (const Text* topic = findHelpText(report.help, name)) return topic->value_or("");
    if (name.starts_with("crosstab.")) return describeCrosstab(ztFindCrosstabObject(definition), DottedName{name}.rest);

    const std::optional<SettingSlot> setting = findSetting(definition, name);
    if (!setting) return std::nullopt;
    // Text settings are escaped here, since settingAnswer would return them as they stand; numbers
    // and yes/no settings need no escaping.
    return setting->form == SettingForm::Text ? escapedAnswer(setting->text()) : settingAnswer(*setting);
}

}  // namespace zentable
