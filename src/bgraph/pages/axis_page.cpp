// The property page for one axis: its title, data type, scale, divisions, ticks and lines.

#include <zentable/dialog_services.h>

#include "bgraph/numbers.h"
#include "bgraph/pages/page.h"

namespace bgraph {
namespace {

constexpr int helpContext = 174;

struct LineField {
    int combo;
    int32_t AxisSettings::*style;
};

constexpr LineField lineFields[] = {
    {IDC_GRAPH_DROP_LINES, &AxisSettings::dropLines},         {IDC_GRAPH_MAJOR_GRID, &AxisSettings::majorGridLine},
    {IDC_GRAPH_MINOR_GRID, &AxisSettings::minorGridLine},     {IDC_GRAPH_PRIMARY_LINE, &AxisSettings::primaryLine},
    {IDC_GRAPH_SECONDARY_LINE, &AxisSettings::secondaryLine}, {IDC_GRAPH_FRAME, &AxisSettings::frame},
    {IDC_GRAPH_ORIGIN_LINE, &AxisSettings::originLine},
};

struct ChoiceField {
    int combo;
    const KeywordList& names;
    int32_t AxisSettings::*code;
};

constexpr ChoiceField choiceFields[] = {
    {IDC_GRAPH_SCALE_TYPE, scaleTypeNames, &AxisSettings::scaleType},
    {IDC_GRAPH_VALUE_TYPE, valueTypeNames, &AxisSettings::valueType},
    {IDC_GRAPH_MAJOR_TICK, tickStyleNames, &AxisSettings::majorTic},
    {IDC_GRAPH_MINOR_TICK, tickStyleNames, &AxisSettings::minorTic},
};

// A line combo has no line as its item 0, and the pen styles after it.
int32_t bgrLineStyleToItem(int32_t style) { return style >= BGR_LINE_SOLID && style < BGR_LINE_NONE ? style + 1 : 0; }
int32_t bgrItemToLineStyle(int32_t item) { return item >= 1 && item <= BGR_LINE_NONE ? item - 1 : BGR_LINE_NONE; }

class AxisPage final : public Page {
public:
    AxisPage(HWND pageWindow, const BgrPageParam& param)
        : Page{pageWindow, param, helpContext}, axis{*bgrGetAxis(copy, param.number - 1)} {}

private:
    bool hasLimits() const {
        return axis.index == BGR_AXIS_VALUES || (axis.index == BGR_AXIS_CATEGORY && copy.isScatter());
    }

    void initialize() override {
        shownType = copy.graphType;
        hiddenLimits.reset();
        control(IDC_GRAPH_AXIS_LABEL).setText(axis.labelValue.GetString());
        control(IDC_GRAPH_DATA_TYPE).fill(dataTypeNames, dataTypeChoices(!hasLimits()));
        control(IDC_GRAPH_SCALE_TYPE).fill(scaleTypeNames, scaleTypeChoices(copy));
        control(IDC_GRAPH_VALUE_TYPE).fill(valueTypeNames, valueTypeChoices(copy));
        control(IDC_GRAPH_MAJOR_TICK).fill(tickStyleNames, tickStyleChoices());
        control(IDC_GRAPH_MINOR_TICK).fill(tickStyleNames, tickStyleChoices());
        for (const ChoiceField& field : choiceFields) control(field.combo).select(field.names, axis.*field.code);
        for (const LineField& field : lineFields) {
            control(field.combo).send(CB_RESETCONTENT);
            shInitLineCombo(control(field.combo), bgrLineStyleToItem(axis.*field.style), TRUE, FALSE);
        }

        control(IDC_GRAPH_ROUND_TO).setText(bgrFormatNumberGeneral(axis.roundTo).value_or(""));
        control(IDC_GRAPH_MAJOR_DIVS).setNumber(static_cast<uint16_t>(axis.majorDivs));
        control(IDC_GRAPH_MINOR_DIVS).setNumber(static_cast<uint16_t>(axis.minorDivs));
        control(IDC_GRAPH_LABEL_EVERY).setNumber(axis.labelEveryN);
        control(IDC_GRAPH_AUTO_SCALE).check(axis.autoScale);
        control(IDC_GRAPH_SHADE_BACK_EDGE).check(axis.shadeBackEdge);
        showDataType();
        enableControls();
    }

    void activate() override {
        // A new graph type brings its own data type and choices.
        if (copy.graphType != shownType || axis.dataType != shownDataType) return initialize();
        enableControls();
    }

    void showDataType() {
        shownDataType = axis.dataType;
        control(IDC_GRAPH_DATA_TYPE).select(dataTypeNames, axis.dataType);
        showLimits(hasLimits() ? limitTexts() : Limits{});

        const Control unit = control(IDC_GRAPH_ROUND_TO_UNIT);
        const Choices units = roundToUnitChoices(axis.dataType);
        unit.fill(roundToUnitNames, units);
        unit.select(roundToUnitNames, units.back());
        EnableWindow(unit, hasLimits() && isDateOrTime(axis.dataType));
        if (hasLimits() && !unit.select(roundToUnitNames, axis.roundToUnit)) take(IDC_GRAPH_ROUND_TO_UNIT);
    }

    struct Limits {
        std::string minimum;
        std::string maximum;
    };

    Limits limitTexts() const { return {bgrAxisMinValText(axis), bgrAxisMaxValText(axis)}; }
    Limits typedLimits() const { return {control(IDC_GRAPH_MINIMUM).text(), control(IDC_GRAPH_MAXIMUM).text()}; }
    bool take(const Limits& limits) { return axis.SetMinMaxValString(limits.minimum, limits.maximum) >= 0; }

    void showLimits(const Limits& limits) {
        control(IDC_GRAPH_MINIMUM).setText(limits.minimum);
        control(IDC_GRAPH_MAXIMUM).setText(limits.maximum);
    }

    // An automatic scale hides the limits, and they come back when it is switched off.
    void showScale() {
        if (axis.autoScale) {
            if (!hiddenLimits) hiddenLimits = typedLimits();
            showLimits({});
        } else {
            const auto hidden = std::exchange(hiddenLimits, std::nullopt);
            showLimits(hidden && take(*hidden) ? *hidden : limitTexts());
        }
    }

    void enableControls() {
        EnumChildWindows(window, BGR_EnableChildWindowProc, axis.isDrawn());
        if (!axis.isDrawn()) return;

        if (hasLimits()) showScale();
        enable({IDC_GRAPH_ROUND_TO, IDC_GRAPH_ROUND_TO_UNIT}, hasLimits() && axis.autoScale);
        enable({IDC_GRAPH_MINIMUM, IDC_GRAPH_MAXIMUM}, hasLimits() && !axis.autoScale);

        const bool isValues = axis.index == BGR_AXIS_VALUES;
        enable({IDC_GRAPH_DATA_TYPE},
               copy.allowDataTypeChange && (axis.index == BGR_AXIS_CATEGORY || (isValues && !copy.stacked)));
        enable({IDC_GRAPH_AUTO_SCALE, IDC_GRAPH_SCALE_TYPE, IDC_GRAPH_VALUE_TYPE, IDC_GRAPH_MAJOR_DIVS,
                IDC_GRAPH_MINOR_DIVS, IDC_GRAPH_MINOR_TICK, IDC_GRAPH_MINOR_GRID, IDC_GRAPH_ORIGIN_LINE},
               isValues || copy.isScatter());
        const bool hasPoints = copy.baseType == BGR_TYPE_AREA || copy.baseType == BGR_TYPE_LINE || copy.isScatter();
        enable({IDC_GRAPH_DROP_LINES}, hasPoints && axis.index != BGR_AXIS_SERIES);
        enable({IDC_GRAPH_FRAME, IDC_GRAPH_SHADE_BACK_EDGE}, copy.is3D);
    }

    template <class Count>
    bool takeCount(int id, Count& count) {
        const auto number = control(id).number();
        if (number) count = static_cast<Count>(*number);
        return number.has_value();
    }

    // Stores what a control shows in the axis; false when the axis refuses it.
    bool take(int id) {
        const Control source = control(id);
        copy.dirty = true;
        switch (id) {
        case IDC_GRAPH_AXIS_LABEL: axis.labelValue.Parse(source.text()); break;
        case IDC_GRAPH_AUTO_SCALE: axis.autoScale = source.isChecked(); break;
        case IDC_GRAPH_SHADE_BACK_EDGE: axis.shadeBackEdge = source.isChecked(); break;
        case IDC_GRAPH_MINIMUM: return axis.SetMinValText(source.text()) >= 0;
        case IDC_GRAPH_MAXIMUM: return axis.SetMaxValText(source.text()) >= 0;
        case IDC_GRAPH_ROUND_TO: return bgrParseDouble(axis.roundTo, source.text()) == 0;
        case IDC_GRAPH_MAJOR_DIVS: return takeCount(id, axis.majorDivs);
        case IDC_GRAPH_MINOR_DIVS: return takeCount(id, axis.minorDivs);
        case IDC_GRAPH_LABEL_EVERY: return takeCount(id, axis.labelEveryN);
        case IDC_GRAPH_ROUND_TO_UNIT: return bgrAxisSetRoundToUnit(axis, source.selectedCode(roundToUnitNames)) == 0;
        case IDC_GRAPH_DATA_TYPE: return bgrAxisSetDataType(axis, source.selectedCode(dataTypeNames)) >= 0;
        }
        for (const ChoiceField& field : choiceFields) {
            if (id == field.combo) axis.*field.code = source.selectedCode(field.names);
        }
        for (const LineField& field : lineFields) {
            if (id == field.combo) axis.*field.style = bgrItemToLineStyle(source.selectedData().value_or(0));
        }
        return true;
    }

    void command(int id, int notification) override {
        const bool isTyped = notification == (id == IDC_GRAPH_AXIS_LABEL ? EN_UPDATE : EN_KILLFOCUS);
        const bool isClicked =
            notification == BN_CLICKED && (id == IDC_GRAPH_AUTO_SCALE || id == IDC_GRAPH_SHADE_BACK_EDGE);
        if (isTyped ? !control(id).takeModified() : !isClicked && notification != CBN_SELCHANGE) return;

        if (!take(id) && id != IDC_GRAPH_ROUND_TO_UNIT) {
            if (isTyped) reportInvalid(id);
            return;
        }
        if (id == IDC_GRAPH_AUTO_SCALE) enableControls();
        if (id == IDC_GRAPH_DATA_TYPE) showDataType();
        changed();
    }

    bool handle(UINT message, WPARAM, LPARAM lParam) override {
        if (message == WM_DRAWITEM) shDrawLineCombo(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return message == WM_DRAWITEM;
    }

    int read() override {
        // The frame also applies pages that have not been shown since the graph's type changed.
        if (copy.graphType != shownType || axis.dataType != shownDataType) initialize();

        for (const int id : {IDC_GRAPH_AXIS_LABEL, IDC_GRAPH_ROUND_TO, IDC_GRAPH_ROUND_TO_UNIT}) {
            if (!take(id)) return id;
        }
        // Limits that cannot be typed must not keep the user on the page.
        if (!axis.autoScale && hasLimits() && axis.isDrawn() && !take(typedLimits())) return IDC_GRAPH_MINIMUM;
        for (const int id : {IDC_GRAPH_MAJOR_DIVS, IDC_GRAPH_MINOR_DIVS, IDC_GRAPH_LABEL_EVERY}) {
            if (!take(id)) return id;
        }
        return 0;
    }

    void apply() override {
        request.graph->rendered = false;
        applyAxis(axis.index);
    }

    BgrAxis& axis;
    BgrGraphType shownType{};
    int32_t shownDataType = BGR_DATA_DEFAULT;
    std::optional<Limits> hiddenLimits;
};

}  // namespace
}  // namespace bgraph

INT_PTR CALLBACK QXBGraphAXDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return bgraph::Page::procedure<bgraph::AxisPage>(window, message, wParam, lParam);
}

BOOL CALLBACK BGR_EnableChildWindowProc(HWND window, LPARAM enable) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (!support::equalsNoCase(className, "static")) EnableWindow(window, enable != 0);
    return TRUE;
}
