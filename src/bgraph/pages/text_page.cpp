// The property page for the font, colours, placement, format and expression of each of a graph's texts.

#include <zentable/dialog_services.h>

#include "bgraph/pages/format_library.h"
#include "bgraph/pages/page.h"
#include "bgraph/pages/text_sample.h"
#include "bgraph/report_cells.h"
#include "bgraph/text_escapes.h"
#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/scope.h"

namespace bgraph {
namespace {

constexpr int helpContext = 312;
constexpr int pointsPerInch = 72;
constexpr int italicStyle = 1;
constexpr int boldStyle = 2;

ZT_CLOSER(DeleteFontList, shFontDelete);

// The fallback keeps the divisor in currentPoints() from being 0; one point then counts as one
// pixel.
int screenPixelsPerInch() {
    const int pixels = GetDeviceCaps(support::WindowDc{nullptr}, LOGPIXELSY);
    return pixels ? pixels : pointsPerInch;
}

// A new device context has the system font selected, so the dialog's own font goes in first;
// otherwise the metrics would not fit the text that the dialog shows.
TEXTMETRICA dialogMetrics(HWND dialog) {
    const support::WindowDc dc{dialog};
    const support::Selected font{dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0))};
    return support::textMetrics(dc);
}

// The owner-drawn boxes are measured before the page is initialised.
void measure(HWND dialog, MEASUREITEMSTRUCT* item) {
    if (item->CtlID != IDC_GRAPH_FACE) return shMeasureColorCombo(dialog, item);
    const TEXTMETRICA metrics = dialogMetrics(dialog);
    shFontMeasureItem(item, metrics.tmAveCharWidth, metrics.tmHeight);
}

// Shows one text element at a time. activate() fills the controls from the copy, read() takes them
// back into it, and apply() carries the copy's texts to the host's graph. In between, expressions
// and formats go straight to the copy's report so that the sample can show them, while the other
// settings, apart from the automatic size, stay in the controls until read().
class TextPage final : public Page {
public:
    TextPage(HWND pageWindow, const BgrPageParam& param)
        : Page{pageWindow, param, helpContext}, element{param.element} {}

private:
    BgrTextAttr& attr() const { return *bgrTextElement(copy, element); }
    ExpressionReport& report() const { return copy.exprReport; }

    void initialize() override {
        const TEXTMETRICA metrics = dialogMetrics(window);
        fonts.reset(shFontNew(copy.storage.heap, copy.storage.pool, metrics.tmAveCharWidth, metrics.tmHeight,
                              SH_FONTS_SCREEN | SH_FONTS_PRINTER));
        shFontLoadFaces(fonts, control(IDC_GRAPH_FACE));
        control(IDC_GRAPH_FONT_STYLE).fill(fontStyleNames, allChoices(fontStyleNames));
        control(IDC_GRAPH_TEXT_ROTATION).fill(rotationNames, allChoices(rotationNames));
        shInitColorCombo(request.hostValue, control(IDC_GRAPH_TEXT_COLOR), 0, FALSE);
        shInitColorCombo(request.hostValue, control(IDC_GRAPH_BACK_COLOR), 0, TRUE);
        takeOverSample(IDC_GRAPH_TEXT_SAMPLE, BGR_TextSampleWindowProc);
        activate();
        unchanged();
    }

    // Shows the current element.
    void activate() override {
        // Setting a text can send notifications at once, and command() drops them while this flag
        // is set. The redraw is posted, so it arrives after the flag is back.
        const support::Restore quiet{refreshing, true};
        shownType = copy.graphType;
        showElements();
        showFont();
        showPlacement();
        shSelectColorCombo(request.hostValue, control(IDC_GRAPH_TEXT_COLOR), attr().colors().foreground.value());
        shSelectColorCombo(request.hostValue, control(IDC_GRAPH_BACK_COLOR), attr().colors().background.value());
        control(IDC_GRAPH_EXPRESSION).setText(attr().expression);

        // With only the element's own columns, so that its expression can name no others.
        if (report().create(element) == 0) {
            report().setGraphRow();
            report().setCategoryRow(1);
            report().setItemRow(1, 1);
        }
        // Forgets the last type, so that the list is loaded again even if the new element has the
        // same one. The element's own format goes in afterwards, because loading leaves the
        // previous text or a default in the box.
        formatsLoadedFor.reset();
        loadFormats();
        control(IDC_GRAPH_FORMAT).setText(attr().format());
        post(IDC_GRAPH_REDRAW_SAMPLE);
    }

    // Keeps `elements` in step with the list box, as switchElement() uses a list index to look up
    // the element. An element that is no longer among the choices gives way to the title.
    void showElements() {
        elements = textElementChoices(copy);
        if (std::ranges::count(elements, element) == 0) element = BGR_TEXT_TITLE;
        const support::ListControl list{control(IDC_GRAPH_ELEMENTS)};
        list.clear();
        for (const int listed : elements) {
            const int index = list.add(textElementNames.text(listed).value_or(""));
            if (listed == element) list.select(index);
        }
    }

    void showFont() {
        const LOGFONTA& font = attr().font;
        shFontSetCurrent(fonts, font.lfFaceName);
        // A face that is not installed shows as none, and stays unless another is chosen.
        if (!control(IDC_GRAPH_FACE).select(font.lfFaceName)) control(IDC_GRAPH_FACE).list().select(-1);
        // Bold italic gives 2 | 1 = 3. Any weight but FW_NORMAL counts as bold, and editedLook()
        // writes back FW_NORMAL or FW_BOLD.
        const int style = (font.lfWeight == FW_NORMAL ? 0 : boldStyle) | (font.lfItalic ? italicStyle : 0);
        control(IDC_GRAPH_FONT_STYLE).select(fontStyleNames, style);
        control(IDC_GRAPH_UNDERLINE).check(font.lfUnderline);
        control(IDC_GRAPH_AUTO_SIZE).check(attr().autoSize);
        showSize(currentPoints());
    }

    // Cuts off fractions: at 96 pixels per inch a height of -16 gives 12, and -15 gives 11, not
    // 11.25. The 64-bit product cannot overflow.
    std::string currentPoints() const {
        return std::to_string(std::abs(int64_t{attr().font.lfHeight} * pointsPerInch / screenPixelsPerInch()));
    }

    void showSize(const std::string& points) {
        const Control size = control(IDC_GRAPH_SIZE);
        shFontLoadPoints(fonts, control(IDC_GRAPH_FACE).selectedText().value_or(attr().font.lfFaceName).c_str(), size);
        size.select(points);
        size.setText(points);
        enable({IDC_GRAPH_SIZE, IDC_GRAPH_SIZE_LABEL}, !attr().autoSize);
    }

    bool canAlign() const { return element < BGR_TEXT_SERIES; }
    bool canRotate() const { return element != BGR_TEXT_TITLE && element != BGR_TEXT_LEGEND; }

    // An element with a fixed place gets no choices, so select() fails and a single entry from the
    // string table takes their place. editedLook() does not read the box for such an element, so
    // that entry needs no code.
    void showPlacement() {
        const Control alignment = control(IDC_GRAPH_ALIGNMENT);
        alignment.fill(alignmentNames, canAlign() ? alignmentChoices() : Choices{});
        if (!alignment.select(alignmentNames, attr().hAlign) && !canAlign()) {
            alignment.list().select(alignment.list().add(support::loadString(IDS_GRAPH_FIXED_ALIGNMENT)));
        }
        control(IDC_GRAPH_TEXT_ROTATION).select(rotationNames, rotationCode(attr().font.lfEscapement));
        enable({IDC_GRAPH_ALIGNMENT}, canAlign());
        enable({IDC_GRAPH_TEXT_ROTATION}, canRotate());
    }

    // Offers the formats for the type that the expression now has.
    void loadFormats() {
        if (!report().exists()) return;
        const int type = report().displayType(element);
        // The type is noted and compared in one step, so typing that leaves it alone keeps the
        // list and the chosen format.
        if (std::exchange(formatsLoadedFor, type) == type) return;

        const Control format = control(IDC_GRAPH_FORMAT);
        // Saved first, because CB_RESETCONTENT empties the edit field too. The text returns if the
        // new list has it; otherwise the default for the type goes in.
        const std::string before = format.text();
        format.send(CB_RESETCONTENT);
        loadDisplayFormats(request, window, format, type);
        if (!format.select(before)) format.setText(std::string{type == BGR_DATA_TIME ? timeFormat : generalFormat});
        report().setFormat(element, format.text());
    }

    // The element's attributes as the controls have them, apart from its format and expression.
    BgrDisplayAttr editedLook() const {
        // Begins with the stored attributes, so that whatever has no selection, or does not apply
        // to this element, keeps its value.
        BgrDisplayAttr look{};
        bgrTextAttrGetDisplay(attr(), look);
        look.textColor = control(IDC_GRAPH_TEXT_COLOR).selectedData().value_or(uint32_t{look.textColor});
        look.backColor = control(IDC_GRAPH_BACK_COLOR).selectedData().value_or(uint32_t{look.backColor});
        look.autoSize = control(IDC_GRAPH_AUTO_SIZE).isChecked();
        if (canAlign()) look.alignment = control(IDC_GRAPH_ALIGNMENT).selectedCode(alignmentNames);

        LOGFONTA font = attr().font;
        if (const auto face = control(IDC_GRAPH_FACE).selectedText()) support::copyText(font.lfFaceName, *face);
        const int style = control(IDC_GRAPH_FONT_STYLE).selectedCode(fontStyleNames);
        font.lfWeight = style & boldStyle ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (style & italicStyle) != 0;
        font.lfUnderline = control(IDC_GRAPH_UNDERLINE).isChecked();
        if (canRotate()) font.lfEscapement = escapementOf(control(IDC_GRAPH_TEXT_ROTATION).selectedCode(rotationNames));
        // Points are coarser than pixels, so a size that was left alone must not be converted back.
        const UINT points = std::min<UINT>(control(IDC_GRAPH_SIZE).number().value_or(0), INT16_MAX);
        // At 96 pixels per inch 12 points give -16, negative because the font mapper then takes it
        // as character height, not cell height. A stored -15 shows as 11, which would come back as
        // -14, so it stays while the box still says 11.
        if (!look.autoSize && points != 0 && std::to_string(points) != currentPoints()) {
            font.lfHeight = -static_cast<int>(points) * screenPixelsPerInch() / pointsPerInch;
        }
        look.font = font;
        return look;
    }

    int read() override {
        // A new graph type resets alignments, rotations and the legend's expression.
        if (copy.graphType != shownType) activate();

        std::string expression = control(IDC_GRAPH_EXPRESSION).text();
        if (expression != attr().expression) {
            // A negative result ends the read before BGR_SetDisplayAttributes(), so none of the
            // other fields are taken either. With 1 the text is kept as a literal.
            const int result = report().setExpression(element, expression);
            if (result < 0) {
                showMessage(support::loadString(IDS_GRAPH_BAD_EXPRESSION) + expression);
                return IDC_GRAPH_EXPRESSION;
            }
            if (result == 1) expression = asLiteral(expression);
        }
        const std::string format = control(IDC_GRAPH_FORMAT).text();

        BgrDisplayAttr look = editedLook();
        // The record only points at these two strings, so they must live until
        // BGR_SetDisplayAttributes() returns. A format that is not valid for the element is passed
        // over, and the record keeps the stored one.
        look.expression = expression.c_str();
        if (attr().isValidFormat(format)) look.format = format.c_str();
        BGR_SetDisplayAttributes(&copy, element, &look);
        return 0;
    }

    void apply() override {
        // Goes through every named element, not only the one on show, since the user may have
        // edited several before applying.
        for (const int applied : allChoices(textElementNames)) applyText(applied);
        request.graph->exprReport.destroy();
    }

    void command(int id, int notification) override {
        // Comes before the test of `refreshing`, and skips changed(), as drawing the sample is no
        // edit.
        if (id == IDC_GRAPH_REDRAW_SAMPLE) return redrawSample();
        if (refreshing) return;
        if (id == IDC_GRAPH_ELEMENTS && notification == LBN_SELCHANGE) return switchElement();
        if (!edit(id, notification)) return;
        post(IDC_GRAPH_REDRAW_SAMPLE);
        changed();
    }

    // Answers whether the notification changed anything.
    bool edit(int id, int notification) {
        switch (id) {
        case IDC_GRAPH_EXPRESSION:
            if (notification != EN_UPDATE) return false;
            // The result is not looked at here, as an expression is often incomplete while it is
            // being typed; read() checks it. The type may have changed, hence the call to
            // loadFormats().
            report().setExpression(element, control(id).text());
            loadFormats();
            return true;
        case IDC_GRAPH_FORMAT:
        case IDC_GRAPH_SIZE:
            if (notification != CBN_SELCHANGE && notification != CBN_EDITCHANGE) return false;
            // At CBN_SELCHANGE the edit field still has the old text, and the next line and
            // paintSample() read that field.
            if (notification == CBN_SELCHANGE) control(id).setText(control(id).selectedText().value_or(""));
            if (id == IDC_GRAPH_FORMAT) report().setFormat(element, control(id).text());
            return true;
        case IDC_GRAPH_FACE:
            if (notification == CBN_SELCHANGE) showSize(control(IDC_GRAPH_SIZE).text());
            return notification == CBN_SELCHANGE;
        case IDC_GRAPH_AUTO_SIZE:
            // Stored at once, because showSize() reads the attribute to enable the box. Switching
            // it on brings back the stored size; switching it off keeps the one shown.
            attr().autoSize = control(id).isChecked();
            showSize(attr().autoSize ? currentPoints() : control(IDC_GRAPH_SIZE).text());
            return true;
        case IDC_GRAPH_UNDERLINE: return true;
        case IDC_GRAPH_FORMAT_BUTTON: return chooseFormat();
        case IDC_GRAPH_EXPRESSION_BUTTON: return chooseExpression();
        default: return notification == CBN_SELCHANGE;
        }
    }

    void switchElement() {
        const LRESULT index = control(IDC_GRAPH_ELEMENTS).send(LB_GETCURSEL);
        if (index < 0 || index >= std::ssize(elements) || elements[index] == element) return;
        // Noted before read(), which may call activate() and so replace `elements`. read() must
        // also run while `element` is still the old one, as it stores the controls there.
        const int chosen = elements[index];
        if (const int badField = read()) {
            // The user's click has already moved the selection, so this puts it back on the
            // element being edited.
            showElements();
            return reportInvalid(badField);
        }
        element = chosen;
        activate();
    }

    bool chooseFormat() {
        const Control format = control(IDC_GRAPH_FORMAT);
        const auto chosen =
            chooseDisplayFormat(request, GetParent(window), format.text(), formatsLoadedFor.value_or(0));
        if (!chosen) return false;
        format.setText(*chosen);
        report().setFormat(element, *chosen);
        return true;
    }

    bool chooseExpression() {
        if (!report().exists()) return false;
        // The report's messages about the expression then carry the page's caption.
        const std::string caption = bgrQuoteForSyntax(support::textOf(window), '\'');
        modifyReport(report().window(), support::loadString(IDS_GRAPH_SET_MESSAGE_TITLE) + caption + '\'');

        const Control expression = control(IDC_GRAPH_EXPRESSION);
        const auto chosen = editExpression(report().window(), GetParent(window), expression.text());
        // The control's own notification passes the text on to the report.
        if (chosen) expression.setText(*chosen);
        return chosen.has_value();
    }

    bool handle(UINT message, WPARAM, LPARAM lParam) override {
        if (message != WM_DRAWITEM) return false;
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == IDC_GRAPH_FACE) {
            shFontDrawItem(fonts, item);
        } else {
            shDrawColorCombo(item);
        }
        return true;
    }

    // Draws from the controls, not the copy, so the sample shows edits that read() has not taken
    // yet. Without a value, nothing is drawn.
    void paintSample(HDC dc, const RECT& client) override {
        std::optional<BgrValue> value = report().exists() ? report().display(element) : std::nullopt;
        if (!value) return;
        value->setFormat(control(IDC_GRAPH_FORMAT).text());
        BgrDisplayAttr look = editedLook();
        if (!canAlign()) look.alignment = BGR_ALIGN_CENTER;
        bgrTextPagePaintSample(dc, client, look, value->FormatText(4096));
    }

    int element;
    Choices elements;  // as listed
    // read() compares this with the copy's type, which may change while the page is not on show.
    BgrGraphType shownType{};
    std::optional<int> formatsLoadedFor;
    support::Owned<ShFontList*, DeleteFontList> fonts;
    bool refreshing = false;  // the page itself is filling the controls
};

}  // namespace
}  // namespace bgraph

// WM_MEASUREITEM is kept from dispatch(), as there is no page object yet to pass it to.
INT_PTR CALLBACK QXBGraphTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_MEASUREITEM) return bgraph::Page::procedure<bgraph::TextPage>(window, message, wParam, lParam);
    bgraph::measure(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
}

LRESULT CALLBACK BGR_TextSampleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return bgraph::Page::sampleProcedure(window, message, wParam, lParam);
}
