// Writing the options of a column's edit style.
#include "zentable/model/objects.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/source_text.h"

namespace zentable {
namespace {

// Modify takes any text for the names of a drop-down report, but a definition has them as bare words.
bool isBareWord(const Text& text) { return text && support::Tokenizer{*text}.take(SH_TOKEN_IDENTIFIER) == text; }

// Writes the attributes of one column's edit style, with one public method for each kind. The
// attributes come out in the order of the calls, so moving a line changes the written source. It
// holds references to the output and the column and must not outlive them.
class StyleWriter {
public:
    // The prefix comes from the column's own style, as in "ddlb.", and is put before the option
    // words. A method therefore fits only a column of its kind.
    StyleWriter(SourceText& out, const ColumnObject& column)
        : out{out},
          column{column},
          info{column.edit},
          prefix{std::string{editKindWord(column.editStyle.kind())} + '.'} {}

    void edit() {
        out.attribute("edit.format", info.format);
        // Written only when the rectangle is off, unlike the options, which are written as yes or
        // no.
        out.option("edit.focusrectangle=no", !info.focusRectangle);
        options("autohscroll autoselect autovscroll");
        letters();
        options("codetable displayonly hscrollbar");
        typing();
        options("password vscrollbar validatecode nilisnull required");
    }

    void dropDownList() {
        options("allowedit autohscroll");
        typing();
        options("showlist sorted useasborder vscrollbar");
        letters();
        options("nilisnull required");
    }

    void checkBox() {
        options("lefttext scale threed");
        // A text that is not set is written as an empty one, so these attributes are always there.
        out.text("checkbox.text", info.text.value_or(""));
        out.text("checkbox.on", info.on.value_or(""));
        out.text("checkbox.off", info.off.value_or(""));
        // The third value has a meaning only for a box with three states.
        if (column.editStyle.has(CheckBoxOption::ThreeState)) out.text("checkbox.other", info.other.value_or(""));
    }

    void radioButtons() {
        // The number of columns is kept in the same field that other styles write as their limit.
        out.number("radiobuttons.columns", column.limit);
        options("lefttext scale threed");
    }

    void dropDownReport() {
        options("allowedit autohscroll useasborder");
        letters();
        name("ddzt.datacolumn", info.dataColumn);
        name("ddzt.displaycolumn", info.displayColumn);
        options("hscrollbar hsplitscroll");
        typing();
        name("ddzt.name", info.reportName);
        options("nilisnull");
        out.number("ddzt.percentwidth", info.percentWidth);
        // A count of 0 lines is left out.
        if (info.lines != 0) out.number("ddzt.lines", info.lines);
        options("required showlist vscrollbar");
    }

    void editMask() {
        out.choice("editmask.focusrectangle", info.focusRectangle);
        options("autoskip required readonly codetable spin");
        // The increment and range are written only for a mask with the spin option, right after
        // the options that include it.
        if (column.editStyle.has(MaskOption::Spin)) {
            out.number("editmask.spinincr", info.spinIncrement);
            out.text("editmask.spinrange", info.spinRange);
        }
        out.attribute("editmask.mask", info.mask);
        out.number("editmask.imemode", column.imeMode);
    }

private:
    // A name that is no bare word is left out, and the drop-down goes without it, as it does with none.
    void name(std::string_view attribute, const Text& word) {
        // The test is false for an absent name too, so the name is only read when there is one. A
        // name such as "my report" fails, because its first word is not the whole text.
        if (isBareWord(word)) out.word(attribute, *word);
    }

    // Each word gets the prefix, so "sorted" becomes "ddlb.sorted", and is then looked up for its
    // bits. The result of the lookup is used without a test, so a list may hold only words that
    // exist as options of this style.
    void options(std::string_view list) {
        for (const std::string_view word : wordsOf(list)) {
            const std::string name = prefix + std::string{word};
            out.choice(name, column.editStyle.word & editStyleOptionNamed(name)->bits);
        }
    }

    void letters() {
        const LetterCase letters = letterCase(column.editStyle);
        // Any case is what a missing attribute stands for here, so it is not written.
        if (letters != LetterCase::Any) out.word(prefix + "case", letterCaseWord(letters));
    }

    void typing() {
        // Both values come from the column object itself and not from its edit style information.
        out.number(prefix + "imemode", column.imeMode);
        out.number(prefix + "limit", column.limit);
    }

    SourceText& out;
    const ColumnObject& column;
    const ZtEditStyleInfo& info;
    // A string of its own, since the joined text exists nowhere else that a view could point to.
    const std::string prefix;
};

}  // namespace

void writeEditStyle(SourceText& out, const ColumnObject& column) {
    StyleWriter writer{out, column};
    switch (column.editStyle.kind()) {
    case EditKind::Edit: return writer.edit();
    case EditKind::DropDownList: return writer.dropDownList();
    case EditKind::CheckBox: return writer.checkBox();
    case EditKind::RadioButtons: return writer.radioButtons();
    case EditKind::DropDownReport: return writer.dropDownReport();
    case EditKind::EditMask: return writer.editMask();
    }
}

}  // namespace zentable
