/*
 * Evaluates the attributes of a report's graph object and hands them to a BGR graph, turning the
 * numbers of the definition into the codes of the interface on the way. Each of the two functions
 * at the end makes a short-lived AttributeWriter that carries the instance, the graph and the
 * device context through one run. A full run sets the graph type first, because the choice of the
 * pie display asks the graph for it, then the general look, the three axes and last the text
 * displays. Most attributes without an expression are passed over, but a display record is sent
 * whole.
 */
#include "zentable/embedded/graph_attributes.h"

#include <zentable/graph.h>

#include "support/locale/date_time.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/colors.h"
#include "zentable/model/saturate.h"
#include "zentable/window/paint/gdi_caches.h"

namespace zentable {
namespace {

// From the numbers of a definition to the codes of the graph interface.

int32_t within(int32_t value, int32_t first, int32_t last, int32_t otherwise) {
    // Both bounds count as inside. Where a caller subtracts 1 from the result, `otherwise` is
    // still in the numbering of the definition: tick style 9 becomes 3 and then code 2.
    return value >= first && value <= last ? value : otherwise;
}

// Types 1 to 14 move down by one, 15 and 16 keep their number, and 17 has a code of its own.
// Anything else is treated as type 2: type 3 gives 2, and type 40 gives 1.
int32_t ztGraphType(int32_t type) {
    if (type == 17) return BGR_TYPE_PIE_3D;
    return type == 15 || type == 16 ? type : within(type, 1, 14, 2) - 1;
}

// Style 0 means no line and is taken out before the shift. Styles 1 to 5 give 0 to 4, and others
// fall back to style 1, which is code 0.
int32_t ztGraphLineStyle(int32_t style) { return style == 0 ? BGR_LINE_NONE : within(style, 1, 5, 1) - 1; }
int32_t ztGraphTickStyle(int32_t style) { return within(style, 1, 4, 3) - 1; }
int32_t legendPosition(int32_t position) { return within(position, 0, 3, BGR_LEGEND_BOTTOM); }
int32_t sortOrder(int32_t sort) { return within(sort, 1, 2, BGR_SORT_NONE); }
int32_t roundToUnit(int32_t unit) { return within(unit, 1, 7, BGR_UNIT_NONE); }
// The range starts at 2 because 1 is also the fallback: 1 and numbers outside the range both give
// 0, while 2 gives 1 and 3 gives 2. valueType works the same way.
int32_t scaleType(int32_t type) { return within(type, 2, 3, 1) - 1; }
int32_t valueType(int32_t type) { return within(type, 2, 4, 1) - 1; }
int32_t alignment(int32_t code) { return code == 1 ? BGR_ALIGN_RIGHT : code == 2 ? BGR_ALIGN_CENTER : BGR_ALIGN_LEFT; }
// Keeps the low 16 bits, so 65537 becomes 1. It has this form to fit the `convert` column of
// axisAttributes.
int32_t shortValue(int32_t value) { return static_cast<int16_t>(value); }

// Booleans count as strings because graph_data.cpp evaluates them to their texts. The two must
// agree on the kind of data an axis gets.
int32_t dataTypeOf(ZtExprType type) {
    switch (type) {
    case ZtExprType::String:
    case ZtExprType::Boolean: return BGR_DATA_STRING;
    case ZtExprType::Number: return BGR_DATA_NUMBER;
    case ZtExprType::Time: return BGR_DATA_TIME;
    case ZtExprType::Date: return BGR_DATA_DATETIME;
    default: return BGR_DATA_DEFAULT;
    }
}

// One integer attribute of an axis: the member that holds its expression, the conversion to the
// interface's code, and the function that takes the code.
struct AxisAttribute {
    ExprRef GraphAxis::*attribute;
    int32_t (*convert)(int32_t);
    int32_t(ZTAPI* set)(BgrGraph*, int32_t axis, int32_t value);
};

// ztGraphSetAxis walks this table for each axis that has expressions. An integer attribute needs
// only a row here; texts, doubles and 16-bit settings have other setter types and are handled
// there by hand.
constexpr AxisAttribute axisAttributes[] = {
    {&GraphAxis::autoScale, shortValue, BGR_SetAxisAutoScale},
    {&GraphAxis::dropLines, ztGraphLineStyle, BGR_SetAxisDropLines},
    {&GraphAxis::frame, ztGraphLineStyle, BGR_SetAxisFrame},
    {&GraphAxis::majorGridLine, ztGraphLineStyle, BGR_SetAxisMajorGridLine},
    {&GraphAxis::majorTic, ztGraphTickStyle, BGR_SetAxisMajorTic},
    {&GraphAxis::minorGridLine, ztGraphLineStyle, BGR_SetAxisMinorGridLine},
    {&GraphAxis::minorTic, ztGraphTickStyle, BGR_SetAxisMinorTic},
    {&GraphAxis::originLine, ztGraphLineStyle, BGR_SetAxisOriginLine},
    {&GraphAxis::primaryLine, ztGraphLineStyle, BGR_SetAxisPrimaryLine},
    {&GraphAxis::roundToUnit, roundToUnit, BGR_SetAxisRoundToUnit},
    {&GraphAxis::scaleType, scaleType, BGR_SetAxisScaleType},
    {&GraphAxis::scaleValue, valueType, BGR_SetAxisValueType},
    {&GraphAxis::secondaryLine, ztGraphLineStyle, BGR_SetAxisSecondaryLine},
    {&GraphAxis::shadeBackEdge, shortValue, BGR_SetAxisShadeBackEdge},
};

// Owns none of what it is given; the instance, the graph and the device context must outlive it.
class AttributeWriter {
public:
    AttributeWriter(ZtInstance& report, BgrGraph* target, HDC device) : instance{report}, graph{target}, dc{device} {}

    void setAll(const GraphObject& object) {
        if (object.graphType) BGR_SetGraphType(graph, ztGraphType(number(object.graphType)));
        // Set to 0 without looking at the object.
        BGR_SetBorder(graph, 0);
        if (object.color) BGR_SetAllColors(graph, ztResolveColor(number(object.color)));
        if (object.backColor) BGR_SetAllBkColors(graph, backColor(object.backColor));
        if (object.shadeColor) BGR_SetShadeColor(graph, backColor(object.shadeColor));
        if (object.perspective) BGR_SetPerspective(graph, shortNumber(object.perspective));
        if (object.rotation) BGR_SetRotation(graph, shortNumber(object.rotation));
        if (object.depth) BGR_SetDepth(graph, shortNumber(object.depth));
        if (object.elevation) BGR_SetElevation(graph, shortNumber(object.elevation));
        if (object.spacing) BGR_SetGap(graph, shortNumber(object.spacing));
        if (object.overlapPercent) BGR_SetOverlap(graph, shortNumber(object.overlapPercent));
        if (object.title) BGR_SetTitle(graph, text(object.title));

        // The sort is evaluated and set only when the axis has expressions. The values axis has no
        // sort, so its answer is not used.
        if (ztGraphSetAxis(BGR_AXIS_SERIES, object.seriesAxis, object.series, BGR_SetSeriesDataType)) {
            BGR_SetSeriesSort(graph, sortOrder(number(object.seriesSort)));
        }
        if (ztGraphSetAxis(BGR_AXIS_CATEGORY, object.categoryAxis, object.category, BGR_SetCategoryDataType)) {
            BGR_SetCategorySort(graph, sortOrder(number(object.categorySort)));
        }
        ztGraphSetAxis(BGR_AXIS_VALUES, object.valuesAxis, object.values, BGR_SetValueDataType);

        if (object.legend) BGR_SetLegend(graph, legendPosition(number(object.legend)));
        ztGraphSetDisplayAttrs(BGR_TEXT_TITLE, object.titleDisplay);
        ztGraphSetDisplayAttrs(BGR_TEXT_LEGEND, object.legendDisplay);
        ztGraphSetDisplayAttrs(BGR_TEXT_PIE, pieDisplayOf(object));
    }

    void setFontHeights(const GraphObject& object) {
        // The order matters: the loop counts the element code up from BGR_TEXT_TITLE, so each
        // display must stand at the place of its code. An entry added or moved here shifts the
        // heights of those after it.
        const GraphDisplay* ofElement[] = {&object.titleDisplay,
                                           &object.seriesAxis.labelDisplay,
                                           &object.categoryAxis.labelDisplay,
                                           &object.valuesAxis.labelDisplay,
                                           &object.seriesAxis.display,
                                           &object.categoryAxis.display,
                                           &object.valuesAxis.display,
                                           &object.legendDisplay,
                                           &pieDisplayOf(object)};
        int32_t element = BGR_TEXT_TITLE;
        for (const GraphDisplay* display : ofElement) {
            // Only the height is taken from the font built for the device context. Face, weight
            // and colours are not sent again.
            BGR_SetFontHeight(graph, element++, saturate<int16_t>(font(*display).lfHeight));
        }
    }

private:
    int32_t number(const ExprRef& attribute) { return ztEvalAttrInt(instance, attribute.get()); }
    // Cuts to 16 bits without a range check: 70000 becomes 4464.
    int16_t shortNumber(const ExprRef& attribute) { return static_cast<int16_t>(number(attribute)); }
    double real(const ExprRef& attribute) { return ztEvalAttrDouble(instance, attribute.get()); }
    double realOrZero(const ExprRef& attribute) {
        const double value = real(attribute);
        return value == nullNumber ? 0 : value;
    }
    const char* text(const ExprRef& attribute) { return ztEvalAttrString(instance, attribute.get()); }

    // No expression means transparent. A colour with the transparent bit goes to the graph as it
    // is, and only the others are resolved.
    uint32_t backColor(const ExprRef& attribute) {
        const uint32_t color = attribute ? number(attribute) : transparentColorBit;
        return color & transparentColorBit ? color : ztResolveColor(color);
    }

    LOGFONTA font(const GraphDisplay& display) {
        LOGFONTA description{};
        ztFontFromAttrs(instance, display.font, description, dc);
        return description;
    }

    // Pie labels look like the legend unless they were given a colour.
    const GraphDisplay& pieDisplayOf(const GraphObject& object) const {
        // The type is read back from the graph, not from the object, so it must have been set
        // before. The choice is for the whole display: a pie display with a font but neither
        // colour is ignored, and the legend's font is used as well.
        const int32_t type = BGR_GetGraphType(graph);
        const bool isPie = type == BGR_TYPE_PIE || type == BGR_TYPE_PIE_3D;
        return isPie && (object.pieDisplay.textColor || object.pieDisplay.backColor) ? object.pieDisplay
                                                                                     : object.legendDisplay;
    }

    // The graph takes all the display attributes in one record, so they are all evaluated,
    // including those the definition leaves out.
    void ztGraphSetDisplayAttrs(int32_t element, const GraphDisplay& display) {
        BgrDisplayAttr record{};
        record.textColor = ztResolveColor(number(display.textColor));
        record.backColor = backColor(display.backColor);
        record.autoSize = shortNumber(display.autoSize);
        record.alignment = alignment(number(display.alignment));
        record.font = font(display);
        record.format = text(display.format);
        record.expression = text(display.displayExpression);
        BGR_SetDisplayAttributes(graph, element, &record);
    }

    // False, with nothing set, for an axis without expressions.
    bool ztGraphSetAxis(int32_t index, const GraphAxis& axis, const ExprRef& list,
                        int32_t(ZTAPI* setType)(BgrGraph*, int32_t)) {
        if (!list || list->elements.empty()) return false;
        // The first expression decides the data type for the whole axis, even when the list has
        // more.
        setType(graph, dataTypeOf(ztExprResultType(list->elements.front().get())));

        for (const auto& [attribute, convert, set] : axisAttributes) {
            if (axis.*attribute) set(graph, index, convert(number(axis.*attribute)));
        }
        if (axis.label) BGR_SetAxisLabel(graph, index, text(axis.label));
        if (axis.majorDivisions) BGR_SetAxisMajorDivs(graph, index, shortNumber(axis.majorDivisions));
        if (axis.minorDivisions) BGR_SetAxisMinorDivs(graph, index, shortNumber(axis.minorDivisions));
        if (axis.displayEveryNLabels) BGR_SetAxisLabelEveryN(graph, index, shortNumber(axis.displayEveryNLabels));
        if (axis.roundTo) BGR_SetAxisRoundTo(graph, index, realOrZero(axis.roundTo));
        // Both kinds of limit are tried, whatever the data type of the axis; each sets nothing
        // when its attributes give no limit.
        setNumberLimits(index, axis);
        setDateLimits(index, axis);

        // Relies on the text codes of the three axes following one another in the order of the
        // axis indexes, both for the titles and for the labels.
        ztGraphSetDisplayAttrs(BGR_TEXT_SERIES + index, axis.display);
        ztGraphSetDisplayAttrs(BGR_TEXT_SERIES_LABEL + index, axis.labelDisplay);
        return true;
    }

    // Two limits go to the graph in one call, with a null one as 0: null and 100 give 0 to 100. A
    // limit that stands alone is passed as evaluated, without that replacement.
    void setNumberLimits(int32_t index, const GraphAxis& axis) {
        if (axis.minimumValue && axis.maximumValue) {
            const double minimum = realOrZero(axis.minimumValue);
            const double maximum = realOrZero(axis.maximumValue);
            BGR_SetAxisMinMaxVal(graph, index, &minimum, &maximum);
        } else if (axis.maximumValue) {
            const double maximum = real(axis.maximumValue);
            BGR_SetAxisMaxVal(graph, index, &maximum);
        } else if (axis.minimumValue) {
            const double minimum = real(axis.minimumValue);
            BGR_SetAxisMinVal(graph, index, &minimum);
        }
    }

    // Here the evaluated moment decides, not the presence of an expression. A limit that evaluates
    // to no date counts as not given, so the other one is then set alone.
    void setDateLimits(int32_t index, const GraphAxis& axis) {
        const ShDateTime minimum = ztEvalAttrDateTime(instance, axis.minValDateTime.get());
        const ShDateTime maximum = ztEvalAttrDateTime(instance, axis.maxValDateTime.get());
        if (support::hasDate(minimum) && support::hasDate(maximum)) {
            BGR_SetAxisMinMaxValDateTime(graph, index, &minimum, &maximum);
        } else if (support::hasDate(maximum)) {
            BGR_SetAxisMaxValDateTime(graph, index, &maximum);
        } else if (support::hasDate(minimum)) {
            BGR_SetAxisMinValDateTime(graph, index, &minimum);
        }
    }

    ZtInstance& instance;
    BgrGraph* graph;
    // Used only to size fonts.
    HDC dc;
};

}  // namespace

void setGraphAttributes(ZtInstance& instance, const GraphObject& object, BgrGraph* graph, HDC dc) {
    AttributeWriter{instance, graph, dc}.setAll(object);
}

// Sends heights alone and leaves the other settings of the graph as they are. The graph must
// already have its type, since that decides which display the pie labels use.
void ztGraphSetFontHeights(ZtInstance& instance, const GraphObject& object, BgrGraph* graph, HDC dc) {
    AttributeWriter{instance, graph, dc}.setFontHeights(object);
}

}  // namespace zentable
