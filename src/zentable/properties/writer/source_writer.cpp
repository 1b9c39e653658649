// The order of the statements, and those of the report, its bands and its groups.
#include "zentable/properties/writer/source_writer.h"

#include "zentable/expression/expr.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"
#include "zentable/properties/writer/source_text.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

// These pairs carry their blank in front, unlike those of SourceText. The document name has one on
// both sides, so when it is set two blanks come before print.orientation.
void writePrintSettings(SourceText& out, const PrintSettings& print) {
    out.text(" print.documentname", print.documentName);
    out << " print.orientation=" << print.orientation << " print.margin.left=" << print.marginLeft
        << " print.margin.right=" << print.marginRight << " print.margin.top=" << print.marginTop
        << " print.margin.bottom=" << print.marginBottom << " print.paper.size=" << print.paperSize
        << " print.paper.source=" << print.paperSource;
    if (print.prompt) out << " print.prompt=yes";
    if (print.columns > 1) out << " print.columns=" << print.columns;
    // A width is written only along with a column count above 1; a width kept in a report of one
    // column does not reach the text.
    if (print.columns > 1 && print.columnWidth > 0) out << " print.columns.width=" << print.columnWidth;
}

void writeLabelSettings(SourceText& out, const LabelSettings& label) {
    out << " label.name=" << quotedText(label.name.value_or("")) << " label.width=" << label.width
        << " label.height=" << label.height << " label.rows=" << label.rows
        << " label.rows.spacing=" << label.rowSpacing << " label.columns=" << label.columns
        << " label.columns.spacing=" << label.columnSpacing << " label.topdown=" << yesNo(label.topDown)
        << " label.sheet=" << yesNo(label.sheet) << " label.shape=" << labelShapeWord(label.shape)
        << " label.ellipse_height=" << label.ellipseHeight << " label.ellipse_width=" << label.ellipseWidth;
}

// Most reports have none of these, and nothing is written for them then.
void writeRareSettings(SourceText& out, const ZtInstance& instance) {
    // A text that is set but empty is still written, as name=""; only an unset one is skipped.
    const auto write = [&](std::string_view name, const Text& text) {
        if (text) out << " " << name << "=" << quotedText(*text);
    };
    // Under an environment, a title equal to hostedTitle is left out. Without an environment the
    // title is written whatever it says.
    if (!instance.environment || instance.messageTitle != hostedTitle) write("message.title", instance.messageTitle);
    if (instance.fontBias != 0) out << " font.bias=" << instance.fontBias;
    // Compared with a freshly made ReportSettings, so a change of that default also changes which
    // reports write their grid color.
    if (instance.gridColor != ReportSettings{}.gridColor) out << " grid.color=" << instance.gridColor;
    write("ole.client.class", instance.table->oleClientClass);
    write("ole.client.name", instance.table->oleClientName);
}

void writeReportStatement(SourceText& out, const ZtInstance& instance) {
    const bool isCrosstab = instance.processing == Processing::Crosstab;
    // Units and processing are written as the numbers of their enumerators. Renumbering either
    // enum would change the meaning of stored texts.
    out << "zentable(units=" << static_cast<int>(instance.units) << " timer_interval=" << instance.timerInterval
        << " color=" << instance.color << " processing=" << static_cast<int>(instance.processing);
    out.attribute(" pointer", instance.pointer);
    writePrintSettings(out, instance.print);
    if (isCrosstab || instance.processing == Processing::Grid) {
        // Moving columns is the default of the text, so only its absence is written.
        out << " grid.lines=" << instance.gridLines << (instance.gridColumnMove ? "" : " grid.columnmove=no");
    }
    out << " selected.mouse=" << yesNo(instance.selectedMouse);
    if (instance.rowResize != 0) out << " row.resize=" << instance.rowResize;
    if (ztWritesDynamicCrosstab(instance)) out << " crosstab.dynamic=yes";
    // A label report describes its layout in the label settings, and its rows per detail are not
    // written even when they differ from 1.
    if (instance.processing == Processing::Label) {
        writeLabelSettings(out, instance.label);
    } else if (instance.rowsPerDetail != 1) {
        out << " rows_per_detail=" << instance.rowsPerDetail;
    }
    writeRareSettings(out, instance);
    out.endStatement();
}

void ztWriteBand(SourceText& out, const ZtInstance& instance, const ZtBand& band) {
    // The name must come from writtenBandName, as it does for objects: the band statement and the
    // band= of its objects have to match.
    out << writtenBandName(instance, band) << "(";
    out.number("height", band.height);
    out.attribute("color", band.color);
    out.attribute("pointer", band.pointer);
    if (band.autoHeight) out << " height.autosize=yes";
    out.endStatement();
}

void writeGroup(SourceText& out, const ZtGroup& group) {
    // Levels count from 0 in the model and from 1 in the text, so the outermost group, level 0, is
    // written as level=1.
    out << "group(level=" << group.level + 1 << " header.height=" << group.header.height
        << " trailer.height=" << group.trailer.height << " by=(";
    // A missing key is written as "" to keep the number and places of the keys. Each key, the last
    // one too, is followed by a blank.
    for (const ExprRef& key : group.by) out << quotedText(key ? key->source : "") << " ";
    out << ") ";
    out.attribute("header.color", group.header.color);
    out.attribute("header.pointer", group.header.pointer);
    out.attribute("trailer.color", group.trailer.color);
    out.attribute("trailer.pointer", group.trailer.pointer);
    out.option("newpage=yes", group.newPage);
    out.option("resetpagecount=yes", group.resetPageCount);
    if (const std::string sort = sortText(group.sort); !sort.empty()) out.text("sort", sort);
    out.endStatement();
}

// Gives the columns that remain consecutive numbers. With columns 1 to 4 and column 2 deleted the
// result is {0, 1, 0, 2, 3}: entry 0 is a filler, the deleted column gets 0, and column 4 is
// written as 3.
WrittenNumbers writtenNumbers(const ZtTable& table) {
    WrittenNumbers numbers{0};
    for (int number = 1, written = 0; number <= table.columnCount(); ++number) {
        numbers.push_back(table.columns[number].deleted ? 0 : ++written);
    }
    return numbers;
}

// The numbers are made once for all bands. They skip the same columns as writeTableStatement, so
// the id of an object matches the place of its column in the TABLE statement.
void writeAllObjects(SourceText& out, const ZtInstance& instance) {
    const WrittenNumbers numbers = writtenNumbers(*instance.table);
    const auto write = [&](const ZtBand* band) { ztWriteObjects(out, instance, band, numbers); };
    // The background, the foreground and single headers may be absent, which ztWriteObjects
    // accepts. Statements follow this band order, so changing it changes the stored text.
    write(instance.background.get());
    for (const auto& header : instance.headers) write(header.get());
    for (const ZtBand* band : {&instance.summary, &instance.footer, &instance.detail}) write(band);
    write(instance.foreground.get());
    for (const auto& group : instance.groups) {
        write(&group->header);
        write(&group->trailer);
    }
}

}  // namespace

bool ztWritesDynamicCrosstab(const ZtInstance& instance) {
    const ZtCrosstabDef* crosstab = firstCrosstabDef(instance);
    if (instance.processing != Processing::Crosstab || !crosstab || !crosstab->dynamic) return false;
    // A dynamic crosstab is written as static only if it has its source, is in static mode and has
    // header data. Without header data it stays dynamic, even in static mode.
    return !(instance.crosstabSource && instance.crosstabStatic && !instance.table->crosstabData.empty());
}

std::string writtenBandName(const ZtInstance& instance, const ZtBand& band) {
    // The number is added only when there is more than one header; a single header goes by the
    // name that bandName gives it. headerIndex counts from 0, the written name from 1.
    const bool firstOfSeveral = instance.headers.size() > 1 && ztIsHeaderBand(&band) && band.headerIndex == 0;
    return firstOfSeveral ? "header[1]" : bandName(band);
}

std::string ztWriteSyntax(ZtInstance& instance) {
    SourceText out;
    out << "release 5;" << lineEnd;
    writeReportStatement(out, instance);
    // A rich text report gets no band statements, but its table, groups and objects are written
    // like those of any other report.
    if (instance.processing != Processing::RichText) {
        for (const auto& header : instance.headers) ztWriteBand(out, instance, *header);
        for (const ZtBand* band : {&instance.summary, &instance.footer, &instance.detail}) {
            ztWriteBand(out, instance, *band);
        }
    }
    writeTableStatement(out, instance);
    for (const auto& group : instance.groups) writeGroup(out, *group);
    writeAllObjects(out, instance);
    if (instance.sparseNames) out << "sparse(names=" << quotedText(*instance.sparseNames) << ")" << lineEnd;
    // written is a member, so without the explicit move the whole text would be copied on return.
    return std::move(out.written);
}

}  // namespace zentable
