/*
 * Reads an object statement keyword by keyword into a blank object. Each keyword is offered in
 * turn to the readers for special forms, attributes, plain settings and, for a column, edit
 * styles; one that nobody takes is a syntax error. Attribute values are compiled and then
 * interned, so that equal ones share a node. The band is not stored in the object but handed back
 * to the caller.
 */
#include "zentable/definition/object_reader.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/edit_style_reader.h"
#include "zentable/definition/readers.h"
#include "zentable/model/attributes.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;

constexpr ValueReader<ZtObject> headKeywords[] = {
    {"name", [](Context& c, ZtObject& object) { object.name = ztReadLowerWord(c); }},
    {"slideup", [](Context& c, ZtObject& object) { object.slideUp = ztReadSlideUp(c); }},
};

// Takes exactly one byte; an empty or longer text is refused.
void readAccelerator(Context& context, ColumnObject& column) {
    const std::string text = readText(context);
    require(text.size() == 1);
    column.accelerator = text[0];
}

// The statement counts rows from 1 and the object from 0: with three rows per detail, 1 to 3
// become offsets 0 to 2.
void readRowInDetail(Context& context, ColumnObject& column) {
    column.rowOffset = static_cast<int32_t>(readNumber(context, 1, context.instance.rowsPerDetail) - 1);
}

constexpr ValueReader<ColumnObject> columnKeywords[] = {
    {"accelerator", readAccelerator},
    {"row_in_detail", readRowInDetail},
};

// An expression if it is one that gives a string; the finishing pass takes any other text as a constant.
void readClientName(Context& context, TableBlobObject& blob) {
    const std::string text = readText(context);
    ExprRef name = tryCompile(context, text, ZtExprKind::Any, ExprForm::Plain);
    // A text that fails to compile and one that gives another kind than a string both end up
    // deferred.
    blob.clientName = name && name->kind == ZtExprKind::String ? name : deferExpr(context, text, ZtExprKind::String);
}

constexpr ValueReader<TableBlobObject> tableBlobKeywords[] = {{"clientname", readClientName}};

constexpr ValueReader<ReportObject> nestedKeywords[] = {
    {"nest_arguments", [](Context& c, ReportObject& report) { report.nestArguments = ztCompileExprList(c); }},
};

class ObjectReader {
public:
    // The edit style reader exists for columns alone; the other methods test or rely on that.
    ObjectReader(Context& context, ZtObject& object) : context_(context), object_(object) {
        if (auto* column = object.as<ColumnObject>()) editStyle_.emplace(context, *column);
    }

    ZtBand* read() {
        while (const auto keyword = readKeyword(context_)) {
            // The order decides who gets a keyword that several readers know. A reader that
            // declines must not have consumed anything, because the next one starts from the same
            // place; hence readPlain and readAttribute look the keyword up before they read the
            // equals sign.
            require(readOwn(*keyword) || readAttribute(*keyword) || readPlain(*keyword) ||
                    (editStyle_ && editStyle_->read(*keyword)));
        }
        // Waits for the last keyword, since a later one may still add to the style.
        if (editStyle_) editStyle_->finish();
        return band_;
    }

private:
    // The keywords whose values have a form of their own.
    bool readOwn(std::string_view keyword) {
        if (keyword == "band") {
            readEquals(context_);
            band_ = &ztCompileBandRef(context_);
            return true;
        }
        // A null record means that the object is not of the table's kind, and the keyword passes
        // on unread.
        const auto readFrom = [&]<class Record>(Record* record, const auto& table) {
            return record && readValue<Record>(context_, keyword, table, *record);
        };
        // A crosstab definition skips the head table, so its "name" and "slideup" are left to the
        // readers that follow.
        return readFrom(object_.as<ZtCrosstabDef>() ? nullptr : &object_, headKeywords) ||
               readFrom(object_.as<ColumnObject>(), columnKeywords) ||
               readFrom(object_.as<TableBlobObject>(), tableBlobKeywords) ||
               readFrom(object_.as<ReportObject>(), nestedKeywords);
    }

    bool readPlain(std::string_view keyword) {
        const auto setting = findSetting(object_, keyword);
        if (!setting) return false;
        readEquals(context_);
        readSetting(context_, *setting);
        return true;
    }

    bool readAttribute(std::string_view keyword) {
        const auto slot = findAttribute(object_, keyword);
        if (!slot) return false;
        readEquals(context_);
        const auto* column = object_.as<ColumnObject>();
        // Dereferenced without a test, so findAttribute must offer edit style slots for columns
        // only.
        if (slot->block == AttributeBlock::EditStyle) editStyle_->joinFamily(keyword);
        // Needs the column's ID to be set by now, so the ID has to precede edit.format in the
        // statement.
        if (keyword == "edit.format") require(column->column != 0);

        ExprRef value = ztCompileAttr(context_, slot->info.kind);
        value->axis = keyword == "width" && isRichTextField() ? ZtExprAxis::None : slot->info.axis;
        if (slot->info.kind == ZtExprKind::Format) {
            if (!column) {
                // completeCompute sets the type and interns it; interning here would let that
                // change reach other objects with the same format.
                slot->value = std::move(value);  // a computed field's format is shared once its type is known
                return true;
            }
            value->formatType = static_cast<uint32_t>(typeShownBy(*column));
        }
        slot->value = ztInternAttr(context_, std::move(value));
        return true;
    }

    bool isRichTextField() const {
        return context_.instance.processing == Processing::RichText && object_.as<FieldObject>();
    }

    // By the ID read so far, which has not been checked yet.
    ZtColumnType typeShownBy(const ColumnObject& column) const {
        // An ID that the table lacks falls back to Row instead of indexing past the columns;
        // hasContent refuses such a column after the statement is read.
        const ZtTable& table = *context_.instance.table;
        return table.hasColumn(column.column) ? table.columns[column.column].type : ZtColumnType::Row;
    }

    Context& context_;
    ZtObject& object_;
    ZtBand* band_ = nullptr;
    std::optional<EditStyleReader> editStyle_;
};

}  // namespace

ZtBand* readObject(ZtCompileContext& context, ZtObject& object) { return ObjectReader{context, object}.read(); }

}  // namespace zentable
