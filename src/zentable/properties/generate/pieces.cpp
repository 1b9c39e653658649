/*
 * Writes the attributes that the layouts share: edit styles, fonts, colors, borders and formats of
 * columns and texts. A layout calls writeColumnEditing first and hands its answer to
 * writeColumnAttributes, which adds default edit attributes when no named style was found. Named
 * styles are fetched through DecodedStyle, which holds the decoded record while its attributes are
 * written, and the low byte of the style's flags picks the writer. In query mode that byte is
 * rewritten first, and the writers drop limits that would hinder typing a criterion. Look and font
 * come from the description's source where it gives them, otherwise from the context's own styles.
 */
#include "zentable/properties/generate/pieces.h"

#include "support/storage/pool_resource.h"
#include "support/text/tokenizer.h"
#include "zentable/properties/writer/escape.h"

namespace zentable::generate {
namespace {

// Counts bytes and bits from the low end: byte 3, number 7 is bit 31, and byte 2, number 0 is bit
// 16.
bool bit(uint32_t flags, int byte, int number) { return (flags >> (byte * 8 + number)) & 1u; }

const char* yesNo(bool on) { return on ? "yes" : "no"; }

// The trailing space lets the attributes be strung together without separators.
std::string quotedAttribute(std::string_view name, std::string_view value) {
    return std::string{name} + "=\"" + escaped(value) + "\" ";
}

// The kinds occupy the low byte of the flags. The upper bytes hold options whose meaning depends
// on the kind: bit 31 is upper case for an edit but sorted for a drop-down list.
enum Kind : uint32_t { Edit = 1, DropDownList = 2, CheckBox = 4, RadioButtons = 8, DropDownReport = 16, Mask = 32 };

// In query mode the user types a criterion and not a value. The limit then goes out as 0,
// password, required, display-only and code table options are left out, and horizontal scrolling
// is turned on.
void editAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    const bool q = context.isQuery();
    context.put("edit.limit=%d ", q ? 0 : style.limit);
    // Upper case is tested first and wins if both bits are set. The other writers with a case
    // option do the same.
    context << (bit(flags, 3, 7) ? "edit.case=upper " : bit(flags, 3, 6) ? "edit.case=lower " : "edit.case=any ");
    if (style.format) context << quotedAttribute("edit.format", style.format);
    if (!style.focusRectangle) context << "edit.focusrectangle=no ";
    context << (bit(flags, 3, 5) ? "edit.autoselect=yes " : "edit.autoselect=no ");
    if (bit(flags, 3, 4) && !q) context << "edit.password=yes ";
    if (bit(flags, 2, 3) && !q) context << "edit.required=yes ";
    if (bit(flags, 2, 4)) context << "edit.nilisnull=yes ";
    if (bit(flags, 3, 3) || q) context << "edit.autohscroll=yes ";
    if (bit(flags, 3, 2)) context << "edit.autovscroll=yes ";
    if (bit(flags, 3, 1)) context << "edit.hscrollbar=yes ";
    if (bit(flags, 3, 0)) context << "edit.vscrollbar=yes ";
    if (bit(flags, 2, 5) && !q) context << "edit.displayonly=yes ";
    if (bit(flags, 2, 7) && !q) context << "edit.codetable=yes ";
    if (bit(flags, 2, 6) && !q) context << "edit.validatecode=yes ";
}

void dropDownListAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    const bool q = context.isQuery();
    context.put("ddlb.limit=%d ", q ? 0 : style.limit);
    if (bit(flags, 3, 7)) context << "ddlb.sorted=yes ";
    // A query must accept text that is not in the list, so typing is allowed there whatever the
    // style says.
    context << (bit(flags, 3, 6) || q ? "ddlb.allowedit=yes " : "ddlb.allowedit=no ");
    context << (bit(flags, 3, 1) ? "ddlb.case=upper " : bit(flags, 3, 0) ? "ddlb.case=lower " : "ddlb.case=any ");
    if (bit(flags, 2, 6) && !q) context << "ddlb.required=yes ";
    if (bit(flags, 2, 7)) context << "ddlb.nilisnull=yes ";
    if (bit(flags, 3, 5) || q) context << "ddlb.autohscroll=yes ";
    if (bit(flags, 3, 4)) context << "ddlb.vscrollbar=yes ";
    if (bit(flags, 3, 3) && !q) context << "ddlb.showlist=yes ";
    if (bit(flags, 3, 2) && !q) context << "ddlb.useasborder=yes ";
}

// Has no query variant, because queryFlags turns a check box into a list or an edit before the
// kind is tested.
void checkBoxAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    if (style.codeTable) {
        const CheckBoxStates states = checkBoxStates(style.codeTable);
        context << quotedAttribute("checkbox.text", states.text);
        constexpr const char* names[] = {"checkbox.on", "checkbox.off", "checkbox.other"};
        // checkBoxStates keeps at most three values, which matches the three names. A style with
        // two states writes no checkbox.other.
        for (size_t index = 0; index < states.values.size(); ++index)
            context << quotedAttribute(names[index], states.values[index]);
    } else {
        // Without a code table the text and both states go out as one blank, so the attributes are
        // still present.
        context << "checkbox.text=\" \" checkbox.on=\" \" checkbox.off=\" \" ";
    }
    if (bit(flags, 3, 7)) context << "checkbox.lefttext=yes ";
    context << (bit(flags, 3, 4) ? "checkbox.scale=yes " : "checkbox.scale=no ");
    context << (bit(flags, 3, 5) ? "checkbox.3d=yes " : "checkbox.3d=no ");
}

void dropDownReportAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    const bool q = context.isQuery();
    // A name that is no bare word is left out; the drop-down goes without it until the host gives one.
    writeIdentifier(context, "ddzt.name", style.childReport);
    // These names are written without quotes, so writeIdentifier leaves out one that is empty or
    // not a single word.
    writeIdentifier(context, "ddzt.displaycolumn", style.displayColumn);
    writeIdentifier(context, "ddzt.datacolumn", style.dataColumn);
    context.put("ddzt.percentwidth=%d ddzt.lines=%d ddzt.limit=%d ", style.percentWidth, style.lines, style.limit);
    context << (bit(flags, 3, 7) || q ? "ddzt.allowedit=yes " : "ddzt.allowedit=no ");
    context << (bit(flags, 3, 3) ? "ddzt.case=upper " : bit(flags, 3, 2) ? "ddzt.case=lower " : "ddzt.case=any ");
    if (bit(flags, 2, 6) && !q) context << "ddzt.required=yes ";
    if (bit(flags, 2, 7)) context << "ddzt.nilisnull=yes ";
    if (bit(flags, 3, 6)) context << "ddzt.autohscroll=yes ";
    if (bit(flags, 3, 0)) context << "ddzt.hsplitscroll=yes ";
    if (bit(flags, 3, 1)) context << "ddzt.hscrollbar=yes ";
    if (bit(flags, 3, 5)) context << "ddzt.vscrollbar=yes ";
    if (bit(flags, 3, 4) && !q) context << "ddzt.showlist=yes ";
    context << (bit(flags, 2, 5) && !q ? "ddzt.useasborder=yes " : "ddzt.useasborder=no ");
}

void radioButtonAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    // queryFlags leaves radio buttons as they are, so the change to a drop-down list happens here.
    // The attributes are fixed and none of the style's options are used.
    if (context.isQuery()) {
        context << "ddlb.limit=0 ddlb.allowedit=yes ddlb.case=any ddlb.autohscroll=yes ddlb.useasborder=no ";
        return;
    }
    // For this kind the limit field holds the number of button columns, not a text length.
    context.put("radiobuttons.columns=%d ", style.limit);
    if (bit(flags, 3, 7)) context << "radiobuttons.lefttext=yes ";
    if (bit(flags, 3, 6)) context << "radiobuttons.3d=yes ";
    context << (bit(flags, 3, 5) ? "radiobuttons.scale=yes " : "radiobuttons.scale=no ");
}

void maskAttributes(GenContext& context, const DbiEditStyle& style, uint32_t flags) {
    const bool q = context.isQuery();
    context << (style.format ? quotedAttribute("editmask.mask", style.format) : "editmask.mask=\" \" ");
    if (!style.focusRectangle) context << "editmask.focusrectangle=no ";
    if (bit(flags, 3, 6)) context << "editmask.autoskip=yes ";
    if (bit(flags, 3, 5)) context << "editmask.spin=yes ";
    if (bit(flags, 3, 4) && !q) context << "editmask.readonly=yes ";
    if (bit(flags, 3, 3)) context << "editmask.codetable=yes ";
    if (bit(flags, 3, 7) && !q) context << "editmask.required=yes ";
    if (style.spinRange) context << quotedAttribute("editmask.spinrange", style.spinRange);
    // Here the limit field is the step of the spin control. With 0 the attribute is left out.
    if (style.limit != 0) context.put("editmask.spinincr=%d ", style.limit);
}

// In query mode every choice becomes a drop-down list or a plain edit.
uint32_t queryFlags(const DbiEditStyle& style) {
    // Rewrites the low byte for query mode. The writers read the result in place of the style's
    // own flags, so option bits that mean something else for the new kind have to be moved or
    // cleared.
    uint32_t flags = style.flags;
    const uint32_t kind = flags & 0xFF;
    const uint32_t options = flags & ~0xFFu;
    if ((kind & Edit) && style.codeTable) {
        // Bits 31 and 30 are the case of an edit but sorted and editable for a list, which keeps
        // its case in bits 25 and 24. Both pairs are cleared and the case is moved. An upper-case
        // edit with a code table, 0x80000001, becomes 0x02000002.
        uint32_t converted = options & ~((3u << 30) | (3u << 24));
        if (bit(flags, 3, 7)) converted |= 1u << 25;
        if (bit(flags, 3, 6)) converted |= 1u << 24;
        return converted | DropDownList;
    }
    // Check boxes and masks become a list when there is a code table to choose from, otherwise a
    // plain edit. Their option bits are kept.
    if (kind & (CheckBox | Mask)) return options | (style.codeTable ? DropDownList : Edit);
    return flags;
}

// Builds the font and color attributes as one piece. The weight is a parameter of its own so that
// totals can ask for bold with the same look.
std::string fontAndColor(const GenLook& look, const GenMetrics& metrics, int weight) {
    const LOGFONTA& font = look.font;
    char numbers[200];
    std::snprintf(numbers, sizeof numbers,
                  "\" font.height=\"-%d\" font.weight=\"%d\" font.charset=\"%d\" font.pitch=\"%d\" font.family=\"%d\" "
                  "font.underline=\"%d\" font.italic=\"%d\" border=\"%d\" color=\"%d\" background.mode=\"%d\" "
                  "background.color=\"%d\" ",
                  metrics.pointSize, weight, font.lfCharSet, pitchCode(font), familyCode(font),
                  font.lfUnderline ? 1 : 0, font.lfItalic ? 1 : 0, look.border, look.color, look.backgroundMode,
                  look.backgroundColor);
    // The face array need not end in a null when the name fills it, so the length is bounded by
    // LF_FACESIZE.
    return "font.face=\"" + escaped(std::string_view{font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)}) + numbers;
}

bool isSet(const char* flag) { return flag && *flag != '0'; }

// A null text leaves the attribute out, while an empty one is written as an empty value.
void writeQuoted(GenContext& context, const char* name, const char* text) {
    if (text) context << name << "=\"" << escaped(text) << "\" ";
}

}  // namespace

std::string escaped(std::string_view text) { return ztTildeEscape(text, LineBreaks::Escaped); }

// Splits a code table of entries with a text, a tab and a value, separated by slashes.
// "/Active\tA/Inactive\tI/" gives the text Active and the values A and I. The caller writes the
// values as on, off and other, so their order matters.
CheckBoxStates checkBoxStates(std::string_view definition) {
    if (!definition.empty() && definition.front() == '/') definition.remove_prefix(1);
    CheckBoxStates states;
    bool textTaken = false;
    const auto take = [&](std::string entry) {
        const size_t tab = entry.find('\t');
        if (tab != std::string::npos) {
            // The text comes from the first entry that has a tab. Later entries lose theirs and
            // keep only the value.
            if (!textTaken) states.text = entry.substr(0, tab);
            textTaken = true;
            entry.erase(0, tab + 1);
        }
        // An entry without a tab counts as a value as a whole. Values after the third are dropped.
        if (states.values.size() < 3) states.values.push_back(std::move(entry));
    };
    std::string entry;
    for (size_t index = 0; index < definition.size(); ++index) {
        if (definition[index] != '/') {
            entry += definition[index];
        } else if (index + 1 < definition.size() && definition[index + 1] == '/') {
            // Two slashes stand for one slash within an entry, and the second is skipped so that
            // it does not end the entry.
            entry += '/';
            ++index;
        } else {
            // Handing the entry over also empties it for the next one.
            take(std::exchange(entry, {}));
        }
    }
    // Takes the last entry when the table has no closing slash.
    if (!entry.empty()) take(std::move(entry));
    return states;
}

DecodedStyle::DecodedStyle(const GenContext& context, const char* name) : heap_{context.heap} {
    // Without a connection or a style name there is nothing to look up, and style_ stays null.
    // Callers must test for that.
    if (!context.transaction || !name) return;
    // Zeroed, so a call that sets no result leaves style_ null.
    DbiEditStyleRequest request{};
    request.heap = context.heap;
    request.pool = context.pool;
    DBI_EditStyleInfo(context.transaction, &request, name);
    style_ = request.result;
}

// The record came from the heap given in the request and goes back there. The texts are freed
// before the record, because their pointers are stored in it.
DecodedStyle::~DecodedStyle() {
    if (!style_) return;
    for (char* text :
         {style_->codeTable, style_->childReport, style_->dataColumn, style_->displayColumn, style_->format})
        if (text) qxstg_free(heap_, text);
    qxstg_free(heap_, style_);
}

void writeGeometry(GenContext& context, int32_t x, int32_t y, int32_t height, int32_t width) {
    context.put("x=\"%d\" y=\"%d\" height=\"%d\" width=\"%d\" ", x, y, height, width);
}

// Answers whether a named edit style was written. Without one it adds a length limit for three of
// the data types and the column's case, and the caller then adds the remaining defaults.
bool writeColumnEditing(GenContext& context, const DbiColumnDesc& column) {
    if (writeEditStyle(context, column.editStyle)) return true;
    if (column.dataType == 1 || column.dataType == 2 || column.dataType == 14)
        context.put("edit.limit=%d ", context.isQuery() ? 0 : column.length - 1);
    if (column.textCase == 27) context << "edit.case=upper ";
    if (column.textCase == 28) context << "edit.case=lower ";
    return false;
}

bool isOneIdentifier(const char* text) {
    if (!text || !*text) return false;
    support::Tokenizer tokens{text};
    // Both tests are needed: emp_id passes, while "emp id" starts with an identifier but has more
    // text behind it.
    return tokens.take(SH_TOKEN_IDENTIFIER).has_value() && tokens.atEnd();
}

void writeIdentifier(GenContext& context, std::string_view name, const char* word) {
    // Written without quotes or escaping, which works only because the check admits nothing but
    // one bare word.
    if (isOneIdentifier(word)) context << name << "=" << word << " ";
}

int familyCode(const LOGFONTA& font) {
    // The upper four bits hold the family and the low ones the pitch, so the mask is needed before
    // comparing. An unspecified family gives 0.
    switch (font.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: return 1;
    case FF_SWISS: return 2;
    case FF_MODERN: return 3;
    case FF_SCRIPT: return 4;
    case FF_DECORATIVE: return 5;
    default: return 0;
    }
}

int pitchCode(const LOGFONTA& font) {
    if (font.lfPitchAndFamily & FIXED_PITCH) return 1;
    return font.lfPitchAndFamily & VARIABLE_PITCH ? 2 : 0;
}

// Answers false and writes nothing when the style cannot be found, so the caller can fall back on
// the column's own data.
bool writeEditStyle(GenContext& context, const char* styleName) {
    // Must live to the end of the function, since style points into it.
    const DecodedStyle decoded{context, styleName};
    const DbiEditStyle* style = decoded.get();
    if (!style) return false;
    // The name is a fixed array that may be filled to its end, so its length is bounded by the
    // array size.
    context << "edit.name=\"" << escaped(std::string_view{style->name, strnlen(style->name, sizeof style->name)})
            << "\" ";
    if (style->accelerator != '\0' && style->accelerator != ' ') {
        // A quote as the accelerator is put in single quotes, because it would close a value in
        // double quotes.
        if (style->accelerator == '"') {
            context << "accelerator='\"' ";
        } else {
            context << "accelerator=\"" << escaped(std::string_view{&style->accelerator, 1}) << "\" ";
        }
    }
    const uint32_t flags = context.isQuery() ? queryFlags(*style) : style->flags;
    const uint32_t kind = flags & 0xFF;
    // The kinds are bits and the first match wins, so the order of these tests decides for a style
    // that has several of them set.
    if (kind & Edit) {
        editAttributes(context, *style, flags);
    } else if (kind & DropDownList) {
        dropDownListAttributes(context, *style, flags);
    } else if (kind & CheckBox) {
        checkBoxAttributes(context, *style, flags);
    } else if (kind & DropDownReport) {
        dropDownReportAttributes(context, *style, flags);
    } else if (kind & RadioButtons) {
        radioButtonAttributes(context, *style, flags);
    } else if (kind & Mask) {
        maskAttributes(context, *style, flags);
    }
    // True even for a kind with no writer of its own. The name has been written by then, and the
    // default edit attributes are left out.
    return true;
}

void writeColumnAttributes(GenContext& context, const DbiColumnDesc* column, bool hasEditStyle) {
    if (column && column->comment) {
        // The converted comment is a new text from the transaction's heap, and the pointer returns
        // it there after it has been written.
        const support::HeapPtr<char> tag{DBI_Text2CtrlChars(context.transaction, column->comment),
                                         {context.transaction->heap}};
        context << "tag=\"" << escaped(tag.get()) << "\"";
    }
    const ZtGenFontText* sourceFont = context.source ? context.source->columnFont : nullptr;
    if (sourceFont) {
        writeDescFont(context, *sourceFont, false);
    } else {
        // The piece is built for the first column and reused for the rest, so columnStyle and
        // columnMetrics must be final before the first call. Later changes to them would not show.
        if (!context.columnPiece)
            context.columnPiece =
                fontAndColor(context.columnStyle, context.columnMetrics, context.columnStyle.font.lfWeight);
        context << *context.columnPiece;
    }
    // An edit style has written its own edit attributes already, and the defaults would repeat or
    // contradict them.
    if (!hasEditStyle) {
        const GenColumnStyle& style = context.columnStyle;
        context.put(" edit.autoselect=%s edit.autohscroll=%s edit.autovscroll=%s edit.focusrectangle=%s ",
                    yesNo(style.autoSelect), yesNo(style.autoHScroll), yesNo(style.autoVScroll),
                    yesNo(style.focusRectangle));
    }
    writeSourceColumnLook(context);
}

void writeTextAttributes(GenContext& context) {
    const ZtGenFontText* sourceFont = context.source ? context.source->textFont : nullptr;
    if (sourceFont) {
        writeDescFont(context, *sourceFont, false);
    } else {
        // Kept for reuse like the column piece, so textStyle and textMetrics must be settled
        // before the first text.
        if (!context.textPiece)
            context.textPiece = fontAndColor(context.textStyle, context.textMetrics, context.textStyle.font.lfWeight);
        context << *context.textPiece;
    }
    context.put("alignment=\"%d\" ", context.textStyle.alignment);
    writeSourceTextLook(context);
}

void writeTotalAttributes(GenContext& context) {
    // Uses the column look in bold and does not keep the piece, since columnPiece holds the normal
    // weight. A font given by the source is not used here.
    context << fontAndColor(context.columnStyle, context.columnMetrics, FW_BOLD);
}

void writeDescFont(GenContext& context, const ZtGenFontText& font, bool bold) {
    writeQuoted(context, "font.face", font.face);
    writeQuoted(context, "font.height", font.height);
    // Bold replaces the weight of the description. The rest of the font stays as given.
    if (bold) {
        context << "font.weight=\"700\" ";
    } else {
        writeQuoted(context, "font.weight", font.weight);
    }
    writeQuoted(context, "font.charset", font.charset);
    writeQuoted(context, "font.pitch", font.pitch);
    writeQuoted(context, "font.family", font.family);
    if (isSet(font.underline)) context << "font.underline=\"1\"";
    if (isSet(font.italic)) context << "font.italic=\"1\"";
}

void writeDescBackground(GenContext& context, const ZtGenBackground* background) {
    if (!background) return;
    // The underline and italic attributes of writeDescFont end without a blank, and this one
    // separates them from the background when it follows directly.
    context << " ";
    writeQuoted(context, "background.mode", background->mode);
    writeQuoted(context, "background.color", background->color);
}

void writeDescAlignment(GenContext& context, const char* alignment) { writeQuoted(context, "alignment", alignment); }

void writeDescColor(GenContext& context, const char* color) {
    if (color) context << "color =\"" << escaped(color) << "\" ";
}

void writeDescBorder(GenContext& context, const char* border) {
    if (border) context << "border =\"" << escaped(border) << "\" ";
}

void writeFormat(GenContext& context, const char* format) { writeQuoted(context, "format", format); }

void writeSourceTextLook(GenContext& context) {
    // Without a source there is no look to add, and the attributes already written stand alone.
    if (!context.source) return;
    writeDescBackground(context, context.source->textBackground);
    writeDescColor(context, context.source->textColor);
    writeDescBorder(context, context.source->textBorder);
}

void writeSourceColumnLook(GenContext& context, bool withBorder) {
    if (!context.source) return;
    writeDescBackground(context, context.source->columnBackground);
    writeDescColor(context, context.source->columnColor);
    // Lets a caller take over background and color but leave the source's border out.
    if (withBorder) writeDescBorder(context, context.source->columnBorder);
}

}  // namespace zentable::generate
