// Describing a table column, its object and its edit style.
#include "zentable/model/keywords.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/describe/vocabulary.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/table_texts.h"

namespace zentable {
namespace {

using Desc = const ZtColumnDesc&;
using Info = const ZtEditStyleInfo&;

// A char column of size 0 is answered here without asking columnTypeText; for the other types an
// empty text from there means "?".
Answer typeOf(Desc column) {
    if (column.type == ZtColumnType::Char && column.size == 0) return "char(0)";
    const std::string type = columnTypeText(column);
    return type.empty() ? unset : type;
}

// These names are answered from the table's column alone, so they work for a column that no object
// shows. ztDescribeColumn tries them before the object's own names. The flag behind
// updatewhereclause is stored the other way round and is negated.
constexpr ZtKeyword<Answer (*)(Desc)> tableColumnReaders[] = {
    {"coltype", typeOf},
    {"compute", [](Desc c) { return expressionAnswer(c.compute); }},
    {"criteria.dialog", [](Desc c) -> Answer { return yesNo(c.criteriaDialog); }},
    {"dbname", [](Desc c) -> Answer { return c.dbName.value_or(unset); }},
    {"identity", [](Desc c) -> Answer { return yesNo(c.identity); }},
    {"initial", [](Desc c) -> Answer { return c.initial.value_or("null"); }},
    {"key", [](Desc c) -> Answer { return yesNo(c.key); }},
    {"name", [](Desc c) -> Answer { return c.name.empty() ? unset : c.name; }},
    {"type", [](Desc) -> Answer { return "column"; }},
    {"update", [](Desc c) -> Answer { return yesNo(c.updatable); }},
    {"updatewhereclause", [](Desc c) -> Answer { return yesNo(!c.notInWhere); }},
    {"validation", [](Desc c) { return expressionAnswer(c.validation); }},
    {"validationmsg", [](Desc c) { return expressionAnswer(c.validationMessage); }},
    {"values", [](Desc c) -> Answer { return ztColumnValuesText(c).value_or(unset); }},
};

// By what follows the style's word; no two styles give one name different meanings.
constexpr ZtKeyword<Answer (*)(Info)> styleReaders[] = {
    {"datacolumn", [](Info i) -> Answer { return i.dataColumn.value_or(""); }},
    {"displaycolumn", [](Info i) -> Answer { return i.displayColumn.value_or(""); }},
    {"focusrectangle", [](Info i) -> Answer { return yesNo(i.focusRectangle); }},
    {"format", [](Info i) { return expressionAnswer(i.format); }},
    {"lines", [](Info i) -> Answer { return i.lines; }},
    {"mask", [](Info i) { return expressionAnswer(i.mask); }},
    {"name", [](Info i) -> Answer { return i.reportName.value_or(""); }},
    {"off", [](Info i) -> Answer { return i.off.value_or(""); }},
    {"on", [](Info i) -> Answer { return i.on.value_or(""); }},
    {"other", [](Info i) -> Answer { return i.other.value_or(""); }},
    {"percentwidth", [](Info i) -> Answer { return i.percentWidth; }},
    {"spinincr", [](Info i) -> Answer { return i.spinIncrement; }},
    {"spinrange", [](Info i) { return escapedAnswer(i.spinRange); }},
    {"text", [](Info i) -> Answer { return i.text.value_or(""); }},
};

// Expects a name that begins with the word of the given kind. Options kept on the column itself
// come first and are answered whatever style the column has; the rest need the style that was
// asked about.
Answer describeStyle(const ColumnObject& column, EditKind kind, std::string_view name) {
    const std::string_view option = DottedName{name}.rest;
    // Both words read the one limit field, under any style word.
    if (option == "limit" || option == "columns") return column.limit;
    if (name == "edit.name") return column.editName.value_or(unset);
    if (name == "edit.style") return editKindWord(column.editStyle.kind());

    // Asking for an option of a style that the column does not have gives "?", not an unknown
    // name, so the request goes on to its next item.
    if (!column.editStyle.is(kind)) return unset;
    if (option == "case") return letterCaseWord(letterCase(column.editStyle));
    if (option == "imemode") return column.imeMode;
    // Flags are found by the full name with the style's word, unlike the readers below, which go
    // by the option alone.
    if (const EditStyleOption* flag = editStyleOptionNamed(name)) return yesNo(column.editStyle.word & flag->bits);
    // The value() relies on the vocabulary check in ztDescribeColumn: a style name added to the
    // vocabulary needs a reader in the table or a step above.
    return ztKeywordLookup(option, styleReaders).value()(column.edit);
}

Answer describeColumnObject(ColumnObject& column, std::string_view name) {
    if (const auto kind = editKindNamed(DottedName{name}.first)) return describeStyle(column, *kind, name);
    // A zero character means that there is no accelerator; otherwise the braces make a text of
    // that one character.
    if (name == "accelerator") return column.accelerator ? std::string{column.accelerator} : unset;
    if (name == "protect" && !column.protect) return "0";
    // The internal mark for a column outside the tab order is shown to the host as 0.
    if (name == "tabsequence" && column.tabSequence == noTabStop) return "0";
    return describeCommon(column, name);
}

// Stands in for the object of a column that has none, or that was asked for by its own name. No
// reading ends the whole request with "!", whereas "?" and the empty answer let it go on.
Reading describeMissingObject(std::string_view name) {
    const std::string_view family = DottedName{name}.first;
    if (family == "background" || family == "font") return std::nullopt;
    if (family == "criteria") return Answer::nothing();
    return name == "visible" ? "0" : unset;
}

}  // namespace

// The order matters: the vocabulary check comes first because describeStyle and describeCommon
// depend on it, and the table's readers come before the object's. The number must be that of an
// existing column.
Reading ztDescribeColumn(ZtInstance& instance, ColumnObject* object, int number, std::string_view name) {
    if (!vocabularyOf(ZtObjectKind::Column).has(name) || !isOffered(instance, name)) return std::nullopt;
    if (name == "id") return number;
    // The object's name wins over the column's; a nameless object falls through to the name reader
    // of the table.
    if (name == "name" && object && !object->name.empty()) return object->name;
    if (const auto read = ztKeywordLookup(name, tableColumnReaders)) return (*read)(instance.table->columns.at(number));
    return object ? describeColumnObject(*object, name) : describeMissingObject(name);
}

}  // namespace zentable
