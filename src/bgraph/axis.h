// One of a graph's three axes: its settings, the rules for changing them, and the scale computed from the data.
#pragma once

#include "bgraph/value.h"

namespace bgraph {

struct AxisSettings {
    int32_t autoScale = 1;
    double minVal = 0;  // the limits of a number axis; each picture rewrites them while the scale is automatic
    double maxVal = 0;
    double roundTo = 0;  // 0 or less: none
    int32_t roundToUnit = BGR_UNIT_NONE;
    int16_t majorDivs = 0;  // 0: computed
    int16_t minorDivs = 0;
    uint16_t labelEveryN = 0;
    int32_t valueType = 0;
    int32_t scaleType = BGR_SCALE_LINEAR;
    int32_t frame = BGR_LINE_SOLID;
    int32_t primaryLine = BGR_LINE_SOLID;
    int32_t secondaryLine = BGR_LINE_NONE;
    int32_t majorGridLine = BGR_LINE_NONE;
    int32_t minorGridLine = BGR_LINE_NONE;
    int32_t dropLines = BGR_LINE_NONE;
    int32_t originLine = BGR_LINE_NONE;
    int32_t majorTic = BGR_TICK_OUTSIDE;
    int32_t minorTic = BGR_TICK_NONE;
    int32_t shadeBackEdge = 0;
    int32_t dataType = BGR_DATA_STRING;
};

class BgrAxis final : public BgrClickable, public AxisSettings {
public:
    BgrAxis(BgrGraph& graph, BgrAxisIndex index);
    BgrAxis(BgrGraph& graph, const BgrAxis& source);

    BgrObjectType objectType() const override {
        return static_cast<BgrObjectType>(BGR_OBJECT_SERIES_AXIS + int{index});
    }
    BgrTextElement labelElement() const { return static_cast<BgrTextElement>(BGR_TEXT_SERIES_LABEL + int{index}); }
    BgrTextElement valueElement() const { return static_cast<BgrTextElement>(BGR_TEXT_SERIES + int{index}); }
    // A pie has no axes, and only a graph in three dimensions has a series axis.
    bool isDrawn() const;

    // The limit setters answer 0, and otherwise change nothing: 1 when the axis has no limits of that kind, or a
    // negative code for a text that is no such value and for a maximum that is not above the minimum.
    int SetMinVal(double minimum) { return SetMinMaxVal(minimum, maxVal); }
    int SetMaxVal(double maximum) { return SetMinMaxVal(minVal, maximum); }
    int SetMinMaxVal(double minimum, double maximum);
    int SetMinValText(std::string_view text);
    int SetMaxValText(std::string_view text);
    int SetMinMaxValString(std::string_view minimum, std::string_view maximum);
    int SetMinValDateTime(ShDateTime minimum);
    int SetMaxValDateTime(ShDateTime maximum);
    int SetMinMaxValDateTime(ShDateTime minimum, ShDateTime maximum);

    BgrGraph& graph;
    const BgrAxisIndex index;
    BgrValue labelValue;  // the axis' title
    TextAttrRef valueTextAttr;
    std::optional<BgrValue> minValue;  // the limits of a date or time axis; the first and last name on a text axis
    std::optional<BgrValue> maxValue;

    // Written for each picture.
    double majorStep = 0;  // in scale units, or a count of dateStepUnit
    double minorStep = 0;
    int16_t majorCount = 0;
    int32_t dateStepUnit = BGR_UNIT_NONE;
    int32_t majorTickLength = 0;
    int32_t minorTickLength = 0;
};

// Alignments, formats and the data type for the graph's base type. The graph's data is left as it is.
void bgrAxisSetTypeDefaults(BgrAxis& axis);

// 1 unchanged, -1 refused, or 0 after emptying the graph. The default type always counts as a change.
int bgrAxisSetDataType(BgrAxis& axis, int32_t type);

// Whether values of a type may go on an axis. If so, and the axis has another type, it is retyped, which empties the
// graph.
bool bgrCheckAxisDataType(BgrGraph& graph, int32_t axis, int32_t type);
bool bgrCheckItemDataTypes(BgrGraph& graph, int32_t categoryType, int32_t valueType);

bool unitFits(int32_t unit, int32_t dataType);
// 0, or -1 when the unit does not fit the axis' data type.
int bgrAxisSetRoundToUnit(BgrAxis& axis, int32_t unit);

// The record's texts point into the axis, and its limits are 0 while the scale is automatic.
void bgrAxisGetValues(const BgrAxis& axis, BgrAxisValues& record);
// Limits, a type or a unit that the axis refuses are passed over.
void bgrAxisSetValues(BgrAxis& axis, const BgrAxisValues& record);

// Empty for a text axis and for a missing limit.
std::string bgrAxisMinValText(const BgrAxis& axis);
std::string bgrAxisMaxValText(const BgrAxis& axis);

// As bgrValueTextExtent, for the title as its expression shows it; -1 when that cannot be evaluated.
int bgrAxisTitleExtent(BgrAxis& axis, HDC reference, SIZE& size);

// These leave fonts of a fixed size alone.
void bgrAxisSetAutoFontHeight(BgrAxis& axis, int height);
void bgrAxisScaleValueFontHeight(BgrAxis& axis, double factor);

}  // namespace bgraph
