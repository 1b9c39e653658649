// Writing the statement of each kind of object.
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"
#include "zentable/properties/writer/source_text.h"

namespace zentable {
namespace {

// The words are separated by blanks and are written in exactly this order, so moving a word
// changes the text of a report file.
constexpr std::string_view box = "x y height width";
constexpr std::string_view background = "background.mode background.color";
constexpr std::string_view brush = "brush.hatch brush.color";
constexpr std::string_view pen = "pen.style pen.width pen.color";
constexpr std::string_view font =
    "font.charset font.face font.family font.height font.italic font.pitch font.strikethrough font.weight font.width "
    "font.underline font.escapement";

// Writes one object and is then thrown away. It holds only references, so the output, the
// instance, the object and the numbers must outlive it.
class ObjectWriter {
public:
    ObjectWriter(SourceText& out, const ZtInstance& instance, ZtObject& object, const WrittenNumbers& numbers)
        : out{out}, instance{instance}, object{object}, numbers{numbers} {}

    void write() {
        // A copy on a label, or an object whose column is gone, leaves no trace in the text. The
        // test stands before the first output, since nothing written here is taken back.
        if (object.labelCopy || showsDeletedColumn()) return;
        out << kindName(object.kind) << "(";
        // A crosstab gets no name, band or other common attributes here; ztWriteCrosstab ends with
        // a fixed band of its own.
        if (object.kind != ZtObjectKind::Crosstab) ztWriteObjectHead();
        writeBody();
        out.endStatement();
    }

private:
    // Those that are set, in the order of the lists.
    void attributes(std::initializer_list<std::string_view> lists, std::string_view prefix = "") {
        for (const std::string_view list : lists) {
            for (const std::string_view word : wordsOf(list)) {
                // Prefix and word are joined without a separator, so a prefix must bring its own
                // dot: "legend.dispattr." and "format" give "legend.dispattr.format".
                const std::string name = std::string{prefix}.append(word);
                // The object must know every word of the lists; value() insists on a found
                // attribute. One that is found but not set is then left out by
                // SourceText::attribute.
                out.attribute(name, findAttribute(object, name).value().value);
            }
        }
    }

    // Numbers are indexed by the column number, which starts at 1; entry 0 is a filler of 0. A
    // column past the end also gives 0 and so counts as deleted.
    int writtenNumber(size_t column) const { return column < numbers.size() ? numbers[column] : 0; }

    // Only table blobs and columns depend on a column directly. Any other kind is written even if
    // an expression in it names a deleted column.
    bool showsDeletedColumn() const {
        if (const auto* blob = object.as<TableBlobObject>()) return writtenNumber(blob->column) == 0;
        return object.as<ColumnObject>() && writtenNumber(object.as<ColumnObject>()->column) == 0;
    }

    void ztWriteObjectHead() {
        if (!object.name.empty()) out.word("name", object.name);
        attributes({"visible pointer tag"});
        out.option("moveable=1", object.moveable);
        out.option("sizetodisplay=1", object.sizeToDisplay);
        out.option("resizeable=1", object.resizeable);
        out.option("righttoleft=1", object.rightToLeft && object.kind == ZtObjectKind::Column);
        out.option("slideleft=yes", object.slideLeft);
        out.option("height.autosize=yes", object.autoHeight);
        out.option("hidesnaked=1", object.hideSnaked);
        if (object.slideUp != SlideUp::No) out.word("slideup", slideUpWord(object.slideUp));
        // The band is dereferenced unchecked, so every object other than a crosstab must already
        // be placed in one.
        out.word("band", writtenBandName(instance, *object.band));
    }

    // Writes what is special to the kind. Each case dereferences the result of as<>, so kind and
    // the actual type of the object have to agree.
    void writeBody() {
        switch (object.kind) {
        case ZtObjectKind::Bitmap:
            return attributes({"filename", box, "stretch border invert rotation page transparentcolor"});
        case ZtObjectKind::Column: return ztWriteColumn(*object.as<ColumnObject>());
        case ZtObjectKind::Compute: return ztWriteCompute(*object.as<ComputeObject>());
        case ZtObjectKind::Ellipse:
        case ZtObjectKind::Rectangle: return attributes({pen, brush, background, box});
        case ZtObjectKind::RoundRectangle:
            return attributes({pen, brush, background, box, "ellipseheight ellipsewidth"});
        case ZtObjectKind::Line: return attributes({background, pen, "x1 y1 x2 y2"});
        case ZtObjectKind::Text: return attributes({font, background, "color alignment border", box, "text"});
        case ZtObjectKind::TableBlob: return ztWriteTableblob(*object.as<TableBlobObject>());
        case ZtObjectKind::Graph: return ztWriteGraph(*object.as<GraphObject>());
        case ZtObjectKind::Crosstab: return ztWriteCrosstab(*object.as<ZtCrosstabDef>());
        case ZtObjectKind::Report: return ztWriteNested(*object.as<ReportObject>());
        case ZtObjectKind::Ole: return ztWriteOle(*object.as<OleObject>());
        }
    }

    void ztWriteColumn(const ColumnObject& column) {
        out.number("id", writtenNumber(column.column));
        // Labels are left out here just as writeReportStatement leaves out rows_per_detail for
        // them. The offset counts from 0 and the text from 1: rowOffset 0 becomes row_in_detail=1.
        if (instance.rowsPerDetail > 1 && instance.processing != Processing::Label) {
            out.number("row_in_detail", column.rowOffset + 1);
        }
        attributes({box, "color border alignment format protect"});
        out.option("bitmapname=yes", column.bitmapName);
        // A zero accelerator means none; another becomes a text of one character.
        if (column.accelerator) out.text("accelerator", std::string{column.accelerator});
        out.option("righttoleft=1", column.rightToLeft);
        out.text("edit.name", column.editName);
        writeEditStyle(out, column);
        out.choice("criteria.required", column.criteriaRequired);
        out.choice("criteria.override_edit", column.criteriaOverrideEdit);
        out.choice("crosstab.repeat", column.crosstabRepeat);
        attributes({background, font});
        // A column outside the tab order is written as 0, so the internal value of noTabStop does
        // not reach the text.
        out.number("tabsequence", column.tabSequence == noTabStop ? 0 : column.tabSequence);
    }

    void ztWriteCompute(const ComputeObject& field) {
        attributes({font, background, "color", box, "format expression alignment border"});
        out.choice("crosstab.repeat", field.crosstabRepeat);
    }

    void ztWriteTableblob(const TableBlobObject& blob) {
        out.number("id", writtenNumber(blob.column));
        attributes({box});
        // SourceText::text skips a text that is not set, so the empty default makes table and
        // keyclause appear in every blob statement, if need be as "".
        out.text("table", blob.table.value_or(""));
        out.text("keyclause", blob.keyClause.value_or(""));
        attributes({"template oleclass clientname border"});
    }

    // The text attributes of one part of a graph. The prefix selects the part, and the font words
    // get it as well.
    void ztWriteGraphText(std::string_view prefix) {
        attributes({"alignment autosize backcolor", font, "font.orientation format textcolor displayexpression"},
                   prefix);
    }

    void ztWriteGraphAxis(const std::string& prefix) {
        // Each axis attribute goes in as a list of one word. For the axis "series." the two calls
        // below then add "series.dispattr." and "series.labeldispattr." names.
        for (const AttributeInfo& attribute : axisAttributes()) attributes({attribute.name}, prefix);
        ztWriteGraphText(prefix + "dispattr.");
        ztWriteGraphText(prefix + "labeldispattr.");
    }

    void ztWriteGraph(const GraphObject& graph) {
        attributes({box, "graphtype title"});
        ztWriteGraphText("title.dispattr.");
        ztWriteGraphText("pie.dispattr.");
        attributes({"backcolor border color depth elevation legend"});
        ztWriteGraphText("legend.dispattr.");
        attributes({"overlappercent perspective rotation shadecolor spacing",
                    "series series.sort category category.sort values"});
        for (const char* axis : {"series.", "category.", "values."}) ztWriteGraphAxis(axis);
        // Written by hand because of the spacing: the pair before it ends with a blank, so two
        // blanks precede range and none stands before the closing parenthesis.
        out << " range=" << graph.range;
    }

    void ztWriteCrosstab(const ZtCrosstabDef& crosstab) {
        attributes({"columns rows values"});
        // This is the one attribute here with blanks around the equals sign, which is why it does
        // not go through out.text.
        if (crosstab.sourceNames) out << "sourcenames = " << quotedText(*crosstab.sourceNames) << " ";
        out.choice("crosstabonly", crosstab.crosstabOnly);
        // Stands in for the band that ztWriteObjectHead writes for the other kinds; the band that
        // really holds the crosstab is not consulted.
        out << " band=foreground ";
    }

    void ztWriteNested(const ReportObject& report) {
        attributes({box, "border"});
        out.option("trail_footer=yes", report.trailFooter);
        out.option("newpage=yes", report.newPage);
        out.text("criteria", report.criteria);
        out.text("dataobject", report.dataObject);
        // The list starts on a line of its own, after a bare line feed and not lineEnd. Without
        // arguments the whole attribute is left out.
        if (!report.nestArguments.empty()) out << "nest_arguments=\n" << ztNestArgumentsText(report.nestArguments);
    }

    void ztWriteOle(const OleObject& ole) {
        attributes({box, "border groupby target"});
        out.text("clientname", ole.clientName);
        out.number("range", ole.range);
        out.number("displaytype", ole.displayType);
        out.number("activation", ole.activation);
        out.number("contentsallowed", ole.contentsAllowed);
        out.number("linkupdateoptions", ole.linkUpdateOptions);
        out.number("binaryindex", ole.binaryIndex);
    }

    SourceText& out;
    const ZtInstance& instance;
    ZtObject& object;
    const WrittenNumbers& numbers;
};

}  // namespace

// A null band is allowed and writes nothing, so a caller can pass the optional background and
// foreground as they are. Objects keep the order that they have in the band.
void ztWriteObjects(SourceText& out, const ZtInstance& instance, const ZtBand* band, const WrittenNumbers& numbers) {
    if (!band) return;
    for (const ObjectPtr& object : band->objects) ObjectWriter{out, instance, *object, numbers}.write();
}

}  // namespace zentable
