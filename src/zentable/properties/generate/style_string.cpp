/*
 * Turns a presentation-style string, a run of statements with attributes in parentheses, into
 * settings in the generation context. parseStyle first resets the style, settings, layout and
 * looks, then lets StyleParser write over them in the order of the text, so a later statement can
 * replace what an earlier one set. A fault is thrown as StyleError inside the parser and caught in
 * parseStyle, which reports the whole text and returns false. After a full parse,
 * applyStyleMargins fills in margins the text did not give, because that choice depends on the
 * final style and borders.
 */
#include "zentable/properties/generate/style_string.h"

#include <algorithm>
#include <cstdlib>

#include "resources/generate_ids.h"
#include "support/text/tokenizer.h"
#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"
#include "zentable/model/messages.h"
#include "zentable/properties/generate/style_keywords.h"

namespace zentable::generate {
namespace {

using namespace style_words;

// Carries no detail, since parseStyle answers it by reporting the complete style text.
struct StyleError {};

// Lies above 0x00FFFFFF, the largest plain RGB value, so no such colour can be equal to it.
constexpr int32_t transparentWindow = 0x40000000;

// A recursive-descent reader that decides on the next token alone. Most values go straight into
// the context as they are read, so a fault leaves the earlier ones in force; readReport's settings
// and readGroups gather theirs in a local first and store them at the end.
class StyleParser {
public:
    StyleParser(GenContext& context, std::string_view text) : context_{context}, tokens_{text} {}

    // Reads one statement per round. The readers called from the switch stop at the first token
    // they cannot use, and the closing parenthesis expected afterwards is what turns a stray token
    // inside a list into a fault. The loop itself ends at the first token that is not an
    // identifier.
    void parse() {
        while (const std::optional<std::string> word = tokens_.take(SH_TOKEN_IDENTIFIER)) {
            const Statement statement = lookup(*word, statements);
            expect(SH_TOKEN_LEFT_PAREN);
            switch (statement) {
            case Statement::Column: readLook(false); break;
            case Statement::Text: readLook(true); break;
            case Statement::Zentable: readReport(); break;
            case Statement::Style: readStyle(); break;
            case Statement::Group: readGroups(); break;
            case Statement::Crosstab: readCrosstab(); break;
            case Statement::Title: context_.title = string(); break;
            }
            expect(SH_TOKEN_RIGHT_PAREN);
        }
    }

private:
    // For words that must be in the table. Where a miss is normal, as with the font names in
    // readLook, ztKeywordLookup is called directly instead.
    template <class Id, size_t N>
    static Id lookup(std::string_view word, const ZtKeyword<Id> (&table)[N]) {
        const std::optional<Id> id = ztKeywordLookup(word, table);
        if (!id) throw StyleError{};
        return *id;
    }

    void expect(ShTokenKind kind) {
        if (!tokens_.accept(kind)) throw StyleError{};
    }
    // The equals sign has no token kind of its own here, so its text has to be compared as well.
    void equals() {
        if (!tokens_.accept(SH_TOKEN_OTHER, "=")) throw StyleError{};
    }

    // Accepts 12, -12, (12) and (-12). The parenthesis is looked for before the sign, so -(12) is
    // a fault. strtol clamps digits that are too large for a long instead of failing.
    int32_t number() {
        const bool parenthesised = tokens_.accept(SH_TOKEN_LEFT_PAREN);
        const bool negative = tokens_.accept(SH_TOKEN_OTHER, "-");
        const std::optional<std::string> digits = tokens_.take(SH_TOKEN_INTEGER);
        if (!digits) throw StyleError{};
        const auto value = static_cast<int32_t>(std::strtol(digits->c_str(), nullptr, 10));
        if (parenthesised) expect(SH_TOKEN_RIGHT_PAREN);
        return negative ? -value : value;
    }

    // Takes a word from the booleans table; an integer token fails here, so a flag cannot be given
    // as a number.
    bool boolean() {
        const std::optional<std::string> word = tokens_.take(SH_TOKEN_IDENTIFIER);
        if (!word) throw StyleError{};
        return lookup(*word, booleans);
    }

    std::string string() {
        std::optional<std::string> text = tokens_.take(SH_TOKEN_STRING);
        if (!text) throw StyleError{};
        return std::move(*text);
    }

    // Takes a bare word. A string token fails here even when its text would match a known word.
    std::string word() {
        std::optional<std::string> text = tokens_.take(SH_TOKEN_IDENTIFIER);
        if (!text) throw StyleError{};
        return std::move(*text);
    }

    // The next attribute name, or none at the end of the list.
    std::optional<std::string> attributeName() { return tokens_.take(SH_TOKEN_IDENTIFIER); }

    void readFont(LOGFONTA& font, FontAttribute attribute) {
        // The face is the one font attribute with a string value, so it has to be handled before
        // number() consumes the next token. Its empty case below only completes the switch.
        if (attribute == FontAttribute::Face) {
            // Cut to 31 characters, which leaves room for the terminator in the 32-byte
            // lfFaceName. The view points into a temporary string that lives until the end of this
            // statement, so it must not be kept in a variable.
            support::copyText(font.lfFaceName, std::string_view{string()}.substr(0, LF_FACESIZE - 1));
            return;
        }
        const int32_t value = number();
        switch (attribute) {
        case FontAttribute::Height:
            // A negative height is in points: -10 at 96 pixels per inch gives MulDiv(10, 96, 72) =
            // 13, stored as -13, which GDI reads as character height. A positive height is in
            // report units and becomes a cell height in pixels.
            font.lfHeight = value < 0 ? -MulDiv(-value, context_.pixelsPerInchY, 72) : unitsToPixelsY(context_, value);
            break;
        case FontAttribute::Width: font.lfWidth = value; break;
        case FontAttribute::Weight: font.lfWeight = value; break;
        case FontAttribute::Italic: font.lfItalic = static_cast<BYTE>(value); break;
        case FontAttribute::Underline: font.lfUnderline = static_cast<BYTE>(value); break;
        case FontAttribute::Strikethrough: font.lfStrikeOut = static_cast<BYTE>(value); break;
        case FontAttribute::Charset: font.lfCharSet = static_cast<BYTE>(value); break;
        case FontAttribute::Pitch:
            // Pitch and family share one byte, so the bits are added with OR and the two
            // attributes may come in either order. Other values add nothing.
            if (value == 1) font.lfPitchAndFamily |= FIXED_PITCH;
            if (value == 2) font.lfPitchAndFamily |= VARIABLE_PITCH;
            break;
        case FontAttribute::Family:
            // The range check guards the array index: 3 picks families[2], FF_MODERN, while 0 or 6
            // is ignored without a fault.
            if (value >= 1 && value <= 5) {
                constexpr BYTE families[] = {FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT, FF_DECORATIVE};
                font.lfPitchAndFamily |= families[value - 1];
            }
            break;
        case FontAttribute::Face: break;
        }
    }

    // COLUMN and TEXT: a font given in part replaces the whole font.
    void readLook(bool text) {
        // Starts zeroed rather than as a copy of the current font. A statement that gives only a
        // height therefore ends with an empty face name and weight 0, not with the face and weight
        // from setDefaults.
        LOGFONTA font{};
        bool fontGiven = false;
        while (const std::optional<std::string> name = attributeName()) {
            equals();
            // Font names are common to both statements and are tried first. Only a name missing
            // from that table goes on to the statement's own table, where a second miss is a
            // fault.
            if (const std::optional<FontAttribute> attribute = ztKeywordLookup(*name, fontAttributes)) {
                readFont(font, *attribute);
                fontGiven = true;
            } else if (text) {
                readTextAttribute(lookup(*name, textAttributes));
            } else {
                readColumnAttribute(lookup(*name, columnAttributes));
            }
        }
        // Without any font attribute the font already in the context stays, be it the default or
        // one from an earlier statement.
        if (fontGiven) (text ? context_.textStyle.font : context_.columnStyle.font) = font;
    }

    void readColumnAttribute(ColumnAttribute attribute) {
        GenColumnStyle& style = context_.columnStyle;
        switch (attribute) {
        case ColumnAttribute::Border: style.border = number(); break;
        case ColumnAttribute::BackgroundColor: style.backgroundColor = number(); break;
        case ColumnAttribute::BackgroundMode: style.backgroundMode = number(); break;
        case ColumnAttribute::Color: style.color = number(); break;
        case ColumnAttribute::AutoSelect: style.autoSelect = boolean(); break;
        case ColumnAttribute::AutoHScroll: style.autoHScroll = boolean(); break;
        case ColumnAttribute::AutoVScroll: style.autoVScroll = boolean(); break;
        case ColumnAttribute::FocusRectangle: style.focusRectangle = boolean(); break;
        }
    }

    void readTextAttribute(TextAttribute attribute) {
        GenTextStyle& style = context_.textStyle;
        // Read before the switch because every text attribute is numeric. An attribute with
        // another kind of value would have to be taken before this line.
        const int32_t value = number();
        switch (attribute) {
        case TextAttribute::Color: style.color = value; break;
        case TextAttribute::Alignment: style.alignment = value; break;
        case TextAttribute::BackgroundColor: style.backgroundColor = value; break;
        case TextAttribute::BackgroundMode: style.backgroundMode = value; break;
        case TextAttribute::Border: style.border = value; break;
        }
    }

    // Colour, units, timer and row resizing are taken together at the end, and start anew with each statement.
    void readReport() {
        // Works on a copy, so processing, rows per detail and message title keep what earlier
        // statements set unless given again. Because units start anew, a label STYLE followed by a
        // ZENTABLE without units ends in Chars; in the opposite order the label's Inch1000 stays.
        GenReportSettings settings = context_.settings;
        settings.color = sourceColor(context_);
        settings.units = ZtUnits::Chars;
        settings.timerInterval = 0;
        settings.rowResize = 0;
        // A reference, unlike the settings copy: after a fault in the middle of the list, label
        // values already read remain while the new settings are dropped.
        GenLabel& label = context_.label;
        while (const std::optional<std::string> name = attributeName()) {
            equals();
            switch (lookup(*name, reportAttributes)) {
            case ReportAttribute::Color: settings.color = number(); break;
            case ReportAttribute::Processing: settings.processing = number(); break;
            case ReportAttribute::RowsPerDetail:
                settings.rowsPerDetail = number();
                // Refuses 0 and negative counts at once, so the stored settings never receive them
                // from here.
                if (settings.rowsPerDetail < 1) throw StyleError{};
                break;
            case ReportAttribute::Units: {
                const int32_t units = number();
                // Checked before the cast, so that only the values 0 to 3 can become a ZtUnits.
                if (units < 0 || units > 3) throw StyleError{};
                settings.units = static_cast<ZtUnits>(units);
                break;
            }
            case ReportAttribute::LabelName: label.name = string(); break;
            case ReportAttribute::LabelWidth: label.width = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelHeight: label.height = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelColumns: label.columns = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelColumnsSpacing: label.columnsSpacing = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelRows: label.rows = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelRowsSpacing: label.rowsSpacing = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelTopDown: label.topDown = boolean(); break;
            case ReportAttribute::LabelSheet: label.sheet = boolean(); break;
            case ReportAttribute::LabelShape: readShape(word()); break;
            case ReportAttribute::LabelEllipseHeight: label.ellipseHeight = static_cast<int16_t>(number()); break;
            case ReportAttribute::LabelEllipseWidth: label.ellipseWidth = static_cast<int16_t>(number()); break;
            case ReportAttribute::MessageTitle: settings.messageTitle = string(); break;
            case ReportAttribute::PrintMarginLeft: context_.printMarginLeft = number(); break;
            case ReportAttribute::PrintMarginRight: context_.printMarginRight = number(); break;
            case ReportAttribute::PrintMarginTop: context_.printMarginTop = number(); break;
            case ReportAttribute::PrintMarginBottom: context_.printMarginBottom = number(); break;
            case ReportAttribute::RowResize: settings.rowResize = number(); break;
            case ReportAttribute::TimerInterval: settings.timerInterval = number(); break;
            case ReportAttribute::CrosstabDynamic: context_.crosstab.dynamic = boolean(); break;
            }
        }
        context_.settings = std::move(settings);
        // Has to follow the assignment above, because the conversion takes its units from the
        // context and this statement may have changed them. The limit is three quarters of the
        // screen: a width of 1920 units gives 1440.
        context_.maximumColumnWidth = pixelsToUnitsX(context_, GetSystemMetrics(SM_CXSCREEN)) * 3 / 4;
    }

    // Stores one fixed lower-case spelling whatever the case of the input, and "ellipse" becomes
    // "oval". An unknown shape leaves the current one in place, whereas an unknown type in
    // readType is a fault.
    void readShape(std::string_view shape) {
        if (support::equalsNoCase(shape, "oval") || support::equalsNoCase(shape, "ellipse")) {
            context_.label.shape = "oval";
        } else if (support::equalsNoCase(shape, "rectangle")) {
            context_.label.shape = "rectangle";
        } else if (support::equalsNoCase(shape, "roundrectangle")) {
            context_.label.shape = "roundrectangle";
        }
    }

    void readStyle() {
        GenLayout& layout = context_.layout;
        while (const std::optional<std::string> name = attributeName()) {
            equals();
            switch (lookup(*name, styleAttributes)) {
            case StyleAttribute::Type: readType(word()); break;
            case StyleAttribute::Report:
                context_.reportOnly = boolean();
                // Turning the report flag off again does not bring scrolling back, but a later
                // COLUMN statement can. The same flag makes writeTableFromSql leave out the update
                // clauses.
                if (context_.reportOnly) context_.columnStyle.autoHScroll = false;
                break;
            case StyleAttribute::QualifyNames: context_.qualifyNames = boolean(); break;
            case StyleAttribute::HorizontalSpread: given(layout.horizontalSpread, layout.horizontalSpreadGiven); break;
            case StyleAttribute::VerticalSpread: given(layout.verticalSpread, layout.verticalSpreadGiven); break;
            case StyleAttribute::VerticalSize: given(layout.verticalSize, layout.verticalSizeGiven); break;
            case StyleAttribute::LeftMargin: given(layout.leftMargin, layout.leftMarginGiven); break;
            case StyleAttribute::HeaderTopMargin: given(layout.headerTopMargin, layout.headerTopGiven); break;
            case StyleAttribute::HeaderBottomMargin: given(layout.headerBottomMargin, layout.headerBottomGiven); break;
            case StyleAttribute::DetailTopMargin: given(layout.detailTopMargin, layout.detailTopGiven); break;
            case StyleAttribute::DetailBottomMargin: given(layout.detailBottomMargin, layout.detailBottomGiven); break;
            case StyleAttribute::Headers: layout.headers = number(); break;
            }
        }
    }

    // The flag records that the text named the value, so applyStyleMargins keeps it even when it
    // is 0 or equal to the default.
    void given(int32_t& value, bool& flag) {
        value = number();
        flag = true;
    }

    // Does nothing when the style is already chosen, so a processing value set since then survives
    // a repeated type. The tabular and grid types bypass this because they share GenStyle::Tabular
    // and differ only in processing, 0 against 1.
    void choose(GenStyle style, int32_t processing) {
        if (context_.style == style) return;
        context_.style = style;
        context_.settings.processing = processing;
    }

    // Form and label texts stand beside their columns, transparent.
    void plainLooks(int32_t columnBorder) {
        // These assignments override COLUMN and TEXT statements read earlier, while later ones
        // override them in turn. Alignment 1 is the code alignmentCode gives for justification 24,
        // the default of numeric columns.
        context_.textStyle.alignment = 1;
        context_.columnStyle.border = columnBorder;
        context_.textStyle.backgroundMode = context_.columnStyle.backgroundMode = 0;
        context_.textStyle.backgroundColor = context_.columnStyle.backgroundColor = transparentWindow;
    }

    void readType(std::string_view type) {
        // Where a type sets spreads or margins, it does so without looking at the given flags. An
        // attribute written after the type therefore wins, and one written before it is replaced.
        GenLayout& layout = context_.layout;
        const auto is = [type](std::string_view word) { return support::equalsNoCase(type, word); };
        if (is("tabular")) {
            context_.style = GenStyle::Tabular;
            context_.settings.processing = 0;
            // Set explicitly because an earlier form type may have switched it off.
            context_.columnStyle.focusRectangle = true;
        } else if (is("spreadsheet") || is("grid") || is("query")) {
            context_.style = GenStyle::Tabular;
            context_.settings.processing = 1;
            // A grid gets tighter, fixed gaps of 3 pixels across and 2 down. applyStyleMargins
            // leaves them alone, since its boxed case asks for processing 0.
            layout.leftMargin = layout.horizontalSpread = pixelsToUnitsX(context_, 3);
            layout.headerTopMargin = layout.headerBottomMargin = layout.detailTopMargin = layout.detailBottomMargin =
                pixelsToUnitsY(context_, 2);
            // A query has the same style and processing as a grid; this flag is what tells them
            // apart.
            if (is("query")) context_.query = true;
        } else if (is("form")) {
            // choose would also return early for a repeated form, but the lines after it would
            // still run and wipe out looks set since the first one.
            if (context_.style == GenStyle::Form) return;
            choose(GenStyle::Form, 0);
            plainLooks(1);
            layout.horizontalSpread = pixelsToUnitsX(context_, 6);
            context_.columnStyle.focusRectangle = false;
        } else if (is("label")) {
            if (context_.style == GenStyle::Label) return;
            choose(GenStyle::Label, 2);
            // Must come before the conversion below, so that the 6 pixels are turned into
            // thousandths of an inch, about 62 at 96 pixels per inch.
            context_.settings.units = ZtUnits::Inch1000;
            plainLooks(0);
            layout.horizontalSpread = pixelsToUnitsX(context_, 6);
        } else if (is("graph")) {
            choose(GenStyle::Graph, 3);
        } else if (is("ole")) {
            choose(GenStyle::Ole, 6);
        } else if (is("group")) {
            choose(GenStyle::Group, 0);
        } else if (is("crosstab")) {
            choose(GenStyle::Crosstab, 4);
        } else if (is("nested")) {
            choose(GenStyle::Nested, 5);
        } else {
            throw StyleError{};
        }
    }

    // Stored only when the whole list could be read.
    void readGroups() {
        // Numbers and option words may be mixed in any order: 1 2 newpage gives the columns {1, 2}
        // and a page break. A second GROUP statement replaces the first, options included.
        GenGroups groups;
        for (;;) {
            // These are the three ways number() can begin. The test must match it, since number()
            // throws on anything else and the loop could then not end quietly at the closing
            // parenthesis. Negative numbers get through here; writeTableFromSql drops those
            // outside the column range.
            if (tokens_.at(SH_TOKEN_INTEGER) || tokens_.at(SH_TOKEN_LEFT_PAREN) ||
                (tokens_.at(SH_TOKEN_OTHER) && tokens_.peek().text == "-")) {
                groups.columns.push_back(number());
            } else if (tokens_.at(SH_TOKEN_IDENTIFIER)) {
                const std::string name = word();
                if (support::equalsNoCase(name, "newpage")) {
                    groups.newPage = true;
                } else if (support::equalsNoCase(name, "resetpagecount")) {
                    groups.resetPageCount = true;
                } else {
                    throw StyleError{};
                }
            } else {
                break;
            }
        }
        context_.groups = std::move(groups);
    }

    void readCrosstab() {
        GenCrosstab& crosstab = context_.crosstab;
        while (const std::optional<std::string> name = attributeName()) {
            equals();
            switch (lookup(*name, crosstabAttributes)) {
            case CrosstabAttribute::Columns: crosstab.columns = string(); break;
            case CrosstabAttribute::Rows: crosstab.rows = string(); break;
            case CrosstabAttribute::Values: crosstab.values = string(); break;
            case CrosstabAttribute::SourceNames: crosstab.sourceNames = string(); break;
            case CrosstabAttribute::CrosstabOnly: crosstab.crosstabOnly = boolean(); break;
            case CrosstabAttribute::NumRows: crosstab.rowCount = number(); break;
            case CrosstabAttribute::NumValues: crosstab.valueCount = number(); break;
            case CrosstabAttribute::NumColumns: crosstab.columnCount = number(); break;
            case CrosstabAttribute::Computations:
                // A repeated list replaces the earlier one instead of adding to it.
                crosstab.computations.clear();
                // The strings follow one another without separators. The list ends at the first
                // token of another kind, or at an empty string, which is consumed but not stored.
                while (const std::optional<std::string> computation = tokens_.take(SH_TOKEN_STRING)) {
                    if (computation->empty()) break;
                    crosstab.computations.push_back(*computation);
                }
                break;
            }
        }
    }

    // Falls back to the transparent value when there is no source report, whereas setDefaults then
    // leaves the colour that a fresh settings object has.
    static int32_t sourceColor(const GenContext& context) {
        return context.source && context.source->report ? context.source->report->color : transparentWindow;
    }

    GenContext& context_;
    support::Tokenizer tokens_;
};

// Covers the style, settings, layout, both looks and the maximum column width. Groups, crosstab,
// label, title, print margins and the report and query flags are not touched, so they enter the
// parse as the caller left them.
void setDefaults(GenContext& context) {
    const ZtInstance* report = context.source ? context.source->report : nullptr;
    context.style = GenStyle::Tabular;
    context.settings = {};
    // Units are taken over from the source report before the first pixel conversion below, which
    // depends on them.
    if (report) {
        context.settings.units = report->units;
        context.settings.color = report->color;
    }
    GenLayout& layout = context.layout;
    // Also clears the given flags, so none carries over from an earlier string.
    layout = {};
    layout.leftMargin = layout.horizontalSpread = pixelsToUnitsX(context, 1);
    layout.headerTopMargin = layout.headerBottomMargin = layout.detailTopMargin = layout.detailBottomMargin =
        pixelsToUnitsY(context, 1);
    layout.verticalSpread = pixelsToUnitsY(context, 15);

    char face[32] = "Helv";
    // Asks Windows which face stands in for Helv. Without an entry the default argument returns
    // Helv itself, and a longer name is cut to 31 characters.
    GetProfileStringA("FontSubstitutes", "Helv", "Helv", face, sizeof face);
    LOGFONTA font{};
    font.lfHeight = 13;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = 0x22;
    support::copyText(font.lfFaceName, std::string_view{face, strnlen(face, sizeof face)});
    context.columnStyle = {};
    context.columnStyle.font = font;
    context.textStyle = {};
    context.textStyle.font = font;
    context.maximumColumnWidth = pixelsToUnitsX(context, GetSystemMetrics(SM_CXSCREEN)) * 3 / 4;
}

// Has to run after the whole text is read: type, processing and borders may come in any order, and
// all of them decide which case applies.
void applyStyleMargins(GenContext& context) {
    GenLayout& layout = context.layout;
    // Only a plain table with a border around its columns or texts needs the wider gaps. A grid
    // has processing 1 and does not count.
    const bool boxed = context.style == GenStyle::Tabular && context.settings.processing == 0 &&
                       (context.columnStyle.border != 0 || context.textStyle.border != 0);
    if (boxed || context.style == GenStyle::Group) {
        if (!layout.horizontalSpreadGiven) layout.horizontalSpread = pixelsToUnitsX(context, 4);
        // Follows the spread, so the line above must come first. With a given spread of 20 and no
        // left margin, the margin becomes 20 too.
        if (!layout.leftMarginGiven) layout.leftMargin = layout.horizontalSpread;
        const int32_t four = pixelsToUnitsY(context, 4);
        if (!layout.headerTopGiven) layout.headerTopMargin = four;
        if (!layout.headerBottomGiven) layout.headerBottomMargin = four;
        if (!layout.detailTopGiven) layout.detailTopMargin = four;
        if (!layout.detailBottomGiven) layout.detailBottomMargin = four;
    } else if (context.style == GenStyle::Form) {
        // Replaces the 6-pixel spread readType chose for a form, unless the text gave its own.
        if (!layout.leftMarginGiven) layout.leftMargin = pixelsToUnitsX(context, 8);
        if (!layout.horizontalSpreadGiven) layout.horizontalSpread = pixelsToUnitsX(context, 8);
    }
    // A quarter of an inch in report units: at 96 pixels per inch, 24 pixels are converted.
    const int32_t quarterAcross = pixelsToUnitsX(context, context.pixelsPerInchX / 4);
    const int32_t quarterDown = pixelsToUnitsY(context, context.pixelsPerInchY / 4);
    // Zero stands for not given, so a print margin written as 0 also becomes a quarter inch.
    for (int32_t* margin : {&context.printMarginLeft, &context.printMarginRight})
        if (*margin == 0) *margin = quarterAcross;
    for (int32_t* margin : {&context.printMarginTop, &context.printMarginBottom})
        if (*margin == 0) *margin = quarterDown;
}

}  // namespace

bool parseStyle(GenContext& context, const char* styleText) {
    setDefaults(context);
    // With no text the defaults are the result, and applyStyleMargins does not run.
    if (!styleText || !*styleText) return true;
    bool parsed = true;
    try {
        StyleParser{context, styleText}.parse();
    } catch (const StyleError&) {
        parsed = false;
    }
    // Done after a fault as well, because the caller keeps the context either way. It must precede
    // applyStyleMargins, which would otherwise use the group margins for a style that has no group
    // columns.
    if (context.style == GenStyle::Group && context.groups.columns.empty()) context.style = GenStyle::Tabular;
    if (!parsed) {
        context.report(ztMessage(IDS_STYLE_NOT_VALID, styleText));
        return false;
    }
    applyStyleMargins(context);
    return true;
}

}  // namespace zentable::generate
