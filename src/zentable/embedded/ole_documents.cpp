// The bytes that a server is sent for a range of rows: tab-separated text, or an RTF table.
#include "zentable/embedded/ole_transfer.h"

#include "support/os/scope.h"
#include "zentable/embedded/ole_groups.h"
#include "zentable/embedded/row_scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/expr.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"

namespace zentable {
namespace {

// Word reads the table in this frame; the header is kept byte for byte.
constexpr std::string_view rtfHeader =
    R"rtf({\rtf1\ansi \deff4\deflang1033{\fonttbl{\f4\froman\fcharset0\fprq2 Times New Roman;})rtf"
    R"rtf(}{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;})rtf"
    R"rtf({\stylesheet{\f4\fs20 \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;})rtf"
    R"rtf(}{\info{\version1}{\edmins1}{\nofpages0}{\nofwords0}{\nofchars0}{\vern49203}}\widowctrl\ftnbj\aenddoc\formshade \fet0\sectd \linex0\endnhere {\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .})rtf"
    R"rtf(}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang{\pntxta .})rtf"
    R"rtf(}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang{\pntxta )}}{\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang{\pntxtb (})rtf"
    R"rtf({\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )})rtf"
    R"rtf(}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (})rtf"
    R"rtf({\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )})rtf"
    R"rtf(})rtf";

// Right edge of the first cell. Each further cell ends 1500 twips later, so the third ends at 1157
// + 2 * 1500 = 4157.
constexpr int firstCellEdge = 1157;  // twips
constexpr int cellWidth = 1500;

// Escapes the three characters that have a meaning in RTF, so that a brace in the data can't close
// a group of the document. Other bytes go out unchanged.
void appendEscapedRtf(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
}

// A quote inside the text is doubled: 5" is written as "5""".
void appendQuotedField(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Writes the targets for the working row. Numbers stay bare and all else is quoted, so a tab
// within a text doesn't start a new field: 7 and x give 7, a tab, "x" and a line end. An object
// without targets writes nothing, not even the line end.
void appendTextLine(ZtInstance& instance, const OleObject& object, std::string& out) {
    const auto& targets = listOf(object.target);
    for (size_t index = 0; index < targets.size(); ++index) {
        const std::string text = ztExprEvalText(instance, targets[index].get());
        if (ztExprResultType(targets[index].get()) == ZtExprType::Number) {
            out += text;
        } else {
            appendQuotedField(out, text);
        }
        out += index + 1 == targets.size() ? "\r\n" : "\t";
    }
}

void appendRtfRow(ZtInstance& instance, const OleObject& object, std::string& out, bool first) {
    const auto& targets = listOf(object.target);
    if (!first) out += ' ';
    out += "\\trowd \\trgaph108\\trleft-108 ";
    // The cell edges belong to the row definition and have to precede the contents of the cells.
    for (size_t index = 0; index < targets.size(); ++index) {
        out += " \\cellx" + std::to_string(firstCellEdge + cellWidth * static_cast<int>(index));
    }
    // Only the first row sets the font. Later rows use \pard alone, which resets paragraph but not
    // character formatting, so the font carries on.
    out += first ? " \\pard\\plain \\intbl \\f4\\fs20 " : " \\pard \\intbl ";
    for (const ExprRef& target : targets) {
        appendEscapedRtf(out, ztExprEvalText(instance, target.get()));
        out += "\\cell ";
    }
    out += "\\pard \\intbl \\row";
}
}  // namespace

// Writes one line or table row per group. Grouped rows are sorted first; otherwise each row is a
// group of its own, and an aggregate then covers just that row.
std::string ztOleRowsDocument(ZtInstance& instance, OleObject& object, RowSpan rows, OleRowsForm form) {
    const support::Restore workingRow{instance.evalRow};
    // From here on rows count from 0 within the span: rows 20 to 22 become 0 to 2. It is undone
    // before the working row is restored, as it was declared later.
    const NarrowedRows narrowed{instance, rows.first, rows.end};
    const int32_t count = rows.end - rows.first;
    std::vector<int32_t> starts;
    if (isGrouped(object)) {
        starts = sortIntoGroups(instance, object);
    } else {
        for (int32_t row = 0; row < count; ++row) starts.push_back(row);
    }
    // The end of the last group. Starts 0 and 3 with 5 rows become 0, 3, 5, giving the groups [0,
    // 3) and [3, 5). With no rows this is the sole entry and the loop doesn't run.
    starts.push_back(count);

    std::string out = form == OleRowsForm::Rtf ? std::string{rtfHeader} : form == OleRowsForm::GraphText ? "\r\n" : "";
    for (size_t group = 0; group + 1 < starts.size(); ++group) {
        // The aggregates must be computed for the group before its targets are evaluated. Its
        // first row supplies the values that are not aggregated.
        ztAggregateForObject(instance, object, starts[group], starts[group + 1]);
        instance.evalRow = starts[group];
        if (form == OleRowsForm::Rtf) {
            appendRtfRow(instance, object, out, group == 0);
        } else {
            appendTextLine(instance, object, out);
        }
    }
    // Closes the brace that opens the header.
    if (form == OleRowsForm::Rtf) out += " \\pard \\par }";
    return out;
}
}  // namespace zentable
