// Writing the TABLE and DATA statements.
#include "support/locale/number_text.h"
#include "zentable/expression/expr.h"
#include "zentable/model/item_access.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"
#include "zentable/properties/writer/source_text.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/rows/value_text.h"

namespace zentable {
namespace {

// Ends a line and begins the next with a blank. The attributes that follow bring a blank of their
// own, so the continued lines start with two.
constexpr std::string_view nextLine = "\r\n ";

// A check box makes its code table itself. Before a report has a window, its code tables are only texts.
Text writtenValues(const ZtInstance& instance, const ZtColumnDesc& column) {
    // A column may have no object, or one that is not a ColumnObject; both are treated as not
    // being a check box.
    const auto* object = column.object ? column.object->as<ColumnObject>() : nullptr;
    if (object && object->editStyle.is(EditKind::CheckBox)) return std::nullopt;
    return instance.window ? ztColumnValuesText(column, true) : column.values;
}

void writeColumn(SourceText& out, const ZtInstance& instance, const ZtColumnDesc& column) {
    out << "column=(";
    // An expression takes the place of the type; a computed column writes no type at all.
    if (column.compute) {
        out.attribute("compute", column.compute);
    } else {
        // Blobs are sorted out first, so every type that isBlob accepts gets this word, whatever
        // columnTypeText would say.
        out.word("type", isBlob(column.type) ? "blob" : columnTypeText(column));
    }
    out.option("key=yes", column.key);
    out.option("identity=yes", column.identity);
    out.option("update=yes", column.updatable);
    // The flag is stored the other way round, and the choice is written in either case.
    out.choice("updatewhereclause", !column.notInWhere);
    out.option("criteria.dialog=yes", column.criteriaDialog);
    out.attribute("validation", column.validation);
    out.attribute("validationmsg", column.validationMessage);
    out.text("initial", column.initial);
    if (!column.name.empty()) out.word("name", column.name);
    out.text("dbname", column.dbName);
    // The line break is part of the name, so it appears only together with the values. A column
    // without a code table stays on one line.
    out.text("\r\n values", writtenValues(instance, column));
    out << " ";
    out.endStatement();
}

void writeCrosstabData(SourceText& out, const ZtInstance& instance) {
    // Header data belongs only to a crosstab that is written as static; for a dynamic one the data
    // would contradict crosstab.dynamic=yes in the report statement.
    if (instance.processing != Processing::Crosstab || !firstCrosstabDef(instance) || ztWritesDynamicCrosstab(instance))
        return;
    const std::vector<Text>& texts = instance.table->crosstabData;
    for (size_t index = 0; index < texts.size(); ++index) {
        out << "crosstabdata";
        if (index > 0) out << "(" << index << ")";
        // The empty name leaves just the equals sign and the text: crosstabdata="a"
        // crosstabdata(1)="b". An unset text is written as "" instead of being skipped, so the
        // entries after it still follow each other.
        out.text("", texts[index].value_or(""));
    }
}

void writeDataSource(SourceText& out, ZtInstance& instance) {
    const DataSource source = instance.table->source;
    if (source == DataSource::Unbound) out << " unbound = \"yes\"" << nextLine;
    // Only a SELECT or a procedure has a text to write. An unbound table ends here after its own
    // mark, and other sources write nothing.
    if (source != DataSource::Select && source != DataSource::Procedure) return;
    out << (source == DataSource::Select ? " retrieve=" : " procedure=")
        << quotedText(ztTableSelectText(instance, false).value_or("")) << nextLine;
}

void ztWriteArguments(SourceText& out, const std::vector<ZtArgumentDef>& arguments) {
    out << " arguments=(";
    for (const ZtArgumentDef& argument : arguments) {
        // columnTypeText wants a column, so a blank one is given the argument's type. Char must
        // not go that way, since its word would include a size, which an argument does not have.
        ZtColumnDesc alike;
        alike.type = argument.type;
        // The address tells whether this is the first argument, which takes no comma. A text
        // argument a and a list of numbers b give arguments=(("a", string), ("b", numberlist)).
        out << (&argument == arguments.data() ? "(" : ", (") << quotedText(argument.name) << ", "
            << (argument.type == ZtColumnType::Char ? "string" : columnTypeText(alike))
            << (argument.isList ? "list)" : ")");
    }
    // Closes only the argument list and ends the line; the TABLE statement goes on after it.
    out.endStatement();
}

// The order of the tests matters: null first, then a stored text whatever the column type, and
// only then the type. Null is followed by a blank, every other value by a comma.
void writeValue(SourceText& out, ZtInstance& instance, const ZtItem& item, ZtColumnType type) {
    if (item.isNull()) {
        out << "null ";
    } else if (item.isText()) {
        out << quotedText(item.text()) << ",";
    } else if (isTemporal(type)) {
        out << ztValueToDataText(instance, item.value(), type) << ",";
    } else {
        out << " " << support::normalizeReal(ztValueToText(instance, item.value(), type)) << ",";
    }
}

}  // namespace

void writeTableStatement(SourceText& out, ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    out << "table(";
    for (int number = 1; number <= table.columnCount(); ++number) {
        // A deleted column must leave no gap, since the ids in the object statements come from
        // counting only the remaining columns.
        if (!table.columns[number].deleted) writeColumn(out, instance, table.columns[number]);
    }
    writeCrosstabData(out, instance);
    writeDataSource(out, instance);
    if (table.language) out << " language=" << quotedText(*table.language) << nextLine;
    if (table.updateTable) {
        out << " update=" << quotedText(*table.updateTable) << " updatewhere=" << static_cast<int>(table.updateWhere)
            << " updatekeyinplace=" << yesNo(table.updateKeyInPlace) << nextLine;
    }
    if (table.retrieveAsNeeded) out << " retrieve.asneeded=yes" << nextLine;
    if (table.storage == RowStorage::Disk) out << " data.storage=disk" << nextLine;
    if (table.arguments) ztWriteArguments(out, *table.arguments);
    // Ends with a plain line end and not nextLine; a filter after it brings the single blank that
    // begins its line.
    if (const std::string sort = sortText(table.sort); !sort.empty()) out << " sort=" << quotedText(sort) << lineEnd;
    if (table.contents.filter) out << " filter=" << quotedText(table.contents.filter->source) << nextLine;
    out.endStatement();
}

std::string ztWriteDataStatement(ZtInstance& instance) {
    constexpr int32_t mostRows = 16000;

    const ZtTable& table = *instance.table;
    const ZtRowBuffer& rows = table.dataRows();
    SourceText out;
    out << "data(";
    // Rows past the limit are dropped without a mark in the text.
    for (int32_t row = 0; row < std::min(rows.count(), mostRows); ++row) {
        for (int number = 1; number <= table.columnCount(); ++number) {
            const ZtColumnDesc& column = table.columns[number];
            // A skipped column leaves no placeholder, and nothing separates the rows. With three
            // columns of which one is computed, each row adds two values, and a reader has to
            // count them off.
            if (column.deleted || column.isComputed() || isBlob(column.type)) continue;
            writeValue(out, instance, readItem(table, rows[row], number), column.type);
        }
    }
    out << ") ";
    return std::move(out.written);
}

}  // namespace zentable
