/*
 * Holds the rules by which an axis takes its data type, its limits and its display settings. A
 * limit is checked against the opposite one before it is stored, and a refusal comes back as a
 * code. Changing the type is the costly step: it resets the graph's data for that axis, picks a
 * matching rounding unit and puts the test data back. Number axes are scaled by minVal and maxVal,
 * date and time axes by minValue and maxValue. Applying a whole record depends on the order of
 * type, unit, formats and limits.
 */
#include "bgraph/axis.h"

#include "bgraph/graph.h"
#include "bgraph/numbers.h"
#include "bgraph/sample_data.h"
#include "bgraph/text_layout.h"
#include "bgraph/unaligned.h"
#include "support/locale/date_time.h"

namespace bgraph {
namespace {

// Equal values are not above each other, so the setters that ask this refuse a range of a single
// point.
bool isAbove(const BgrValue& maximum, const BgrValue& minimum) { return maximum.Compare(minimum) > 0; }

// A number or a moment, as the axis has them, to parse a limit into.
BgrValue blankLimit(const BgrAxis& axis) {
    if (axis.dataType == BGR_DATA_NUMBER) return {axis.valueTextAttr, 0.0};
    return {axis.valueTextAttr, support::nullDateTime};
}

// Answers 1 for an axis without limits, -1 for a text that does not parse and -2 for a limit on
// the wrong side of the other. On a number axis from 0 to 100 the minimum "150" parses, but
// SetMinVal refuses 150 against 100, which gives -2.
int setLimitText(BgrAxis& axis, std::string_view text, bool isMinimum) {
    if (axis.dataType == BGR_DATA_NUMBER) {
        double limit = 0;
        if (bgrParseDouble(limit, text) < 0) return -1;
        return (isMinimum ? axis.SetMinVal(limit) : axis.SetMaxVal(limit)) < 0 ? -2 : 0;
    }
    if (!isDateOrTime(axis.dataType)) return 1;

    BgrValue limit = blankLimit(axis);
    if (limit.Parse(text) < 0) return -1;
    const auto& other = isMinimum ? axis.maxValue : axis.minValue;
    // A missing opposite limit puts no bound on the new one, so by text either limit of a date
    // axis can be given first.
    if (other && !(isMinimum ? isAbove(*other, limit) : isAbove(limit, *other))) return -2;
    (isMinimum ? axis.minValue : axis.maxValue) = std::move(limit);
    return 0;
}

std::string limitText(const BgrAxis& axis, double number, const std::optional<BgrValue>& moment) {
    if (axis.dataType == BGR_DATA_NUMBER) return bgrFormatNumberGeneral(number).value_or("");
    return isDateOrTime(axis.dataType) && moment ? moment->FormatText(256).text : "";
}

void place(BgrTextAttr& attr, int32_t horizontal, int32_t vertical) {
    attr.hAlign = horizontal;
    attr.vAlign = vertical;
}

int32_t defaultDataType(const BgrAxis& axis) {
    const bool isNumeric = axis.index == BGR_AXIS_VALUES || (axis.index == BGR_AXIS_CATEGORY && axis.graph.isScatter());
    return isNumeric ? BGR_DATA_NUMBER : BGR_DATA_STRING;
}

bool suitsGraph(const BgrAxis& axis, int32_t type) {
    if (type < BGR_DATA_STRING || type > BGR_DATA_TIME) return false;
    if (axis.index == BGR_AXIS_SERIES) return type == BGR_DATA_STRING;
    if (type == BGR_DATA_STRING) return defaultDataType(axis) == BGR_DATA_STRING;
    // What is left are numbers and moments. Both may go on the category axis, but the values axis
    // takes moments only if the graph is neither a pie nor stacked.
    return type == BGR_DATA_NUMBER || axis.index == BGR_AXIS_CATEGORY || !(axis.graph.isPie() || axis.graph.stacked);
}

// Keeping the present type needs no permission, while another type needs the graph's
// allowDataTypeChange. bgrAxisSetDataType does not ask for that permission itself.
bool accepts(const BgrAxis& axis, int32_t type) {
    return suitsGraph(axis, type) && (type == axis.dataType || axis.graph.allowDataTypeChange);
}

// The settings that the axis and its record both hold, and that need no check.
template <class To, class From>
void copyPlainSettings(To& to, const From& from) {
    // Runs in both directions, from axis to record and back, so a field added here needs the same
    // name in both. The type, the unit and the limits are left out because bgrAxisSetValues has to
    // check them.
    to.autoScale = from.autoScale;
    to.roundTo = from.roundTo;
    to.majorDivs = from.majorDivs;
    to.minorDivs = from.minorDivs;
    to.labelEveryN = from.labelEveryN;
    to.valueType = from.valueType;
    to.scaleType = from.scaleType;
    to.frame = from.frame;
    to.primaryLine = from.primaryLine;
    to.secondaryLine = from.secondaryLine;
    to.majorGridLine = from.majorGridLine;
    to.minorGridLine = from.minorGridLine;
    to.dropLines = from.dropLines;
    to.originLine = from.originLine;
    to.majorTic = from.majorTic;
    to.minorTic = from.minorTic;
    to.shadeBackEdge = from.shadeBackEdge;
}

// A display record with texts of its own, which outlast changes to the attribute that it was read from.
class DetachedDisplay {
public:
    explicit DetachedDisplay(const BgrDisplayAttr& source)
        : record_{source}, format_{orEmpty(source.format)}, expression_{orEmpty(source.expression)} {
        // A null pointer stays null, so that a missing text can still be told from an empty one.
        if (record_.format) record_.format = format_.c_str();
        if (record_.expression) record_.expression = expression_.c_str();
    }
    // A copy's record would point into the texts of the object that it was copied from.
    DetachedDisplay(const DetachedDisplay&) = delete;

    const BgrDisplayAttr& record() const { return record_; }

private:
    BgrDisplayAttr record_;
    std::string format_;
    std::string expression_;
};

}  // namespace

// The graph's base type must be set before its axes are made, since the type defaults read it. The
// value attribute is a copy, so that each axis can be changed without touching the graph's own.
BgrAxis::BgrAxis(BgrGraph& owner, BgrAxisIndex axisIndex)
    : BgrClickable{owner.colors()},
      graph{owner},
      index{axisIndex},
      labelValue{owner.valueTextAttr, ""},
      valueTextAttr{owner.valueTextAttr->copy()} {
    labelValue.ownTextAttr();
    bgrAxisSetTypeDefaults(*this);
    shadeBackEdge = index == BGR_AXIS_CATEGORY;
    if (index == BGR_AXIS_VALUES) {
        maxVal = 100;
        originLine = BGR_LINE_SOLID;
    }
}

// The limits and the value attribute are duplicated, so the two axes can change independently. Of
// the results written for each picture the two steps are carried over, while the count, the step
// unit and the tick lengths start from their defaults.
BgrAxis::BgrAxis(BgrGraph& owner, const BgrAxis& source)
    : BgrClickable{source},
      AxisSettings{source},
      graph{owner},
      index{source.index},
      labelValue{source.labelValue.Clone()},
      valueTextAttr{source.valueTextAttr->copy()},
      majorStep{source.majorStep},
      minorStep{source.minorStep} {
    if (source.minValue) minValue = source.minValue->Clone();
    if (source.maxValue) maxValue = source.maxValue->Clone();
}

bool BgrAxis::isDrawn() const { return !graph.isPie() && (graph.is3D || index != BGR_AXIS_SERIES); }

int BgrAxis::SetMinMaxVal(double minimum, double maximum) {
    if (dataType != BGR_DATA_NUMBER) return 1;
    // Written as a negation so that a limit that is not a number, for which the comparison is
    // false, is refused too.
    if (!(minimum < maximum)) return -1;
    minVal = minimum;
    maxVal = maximum;
    return 0;
}

int BgrAxis::SetMinValText(std::string_view text) { return setLimitText(*this, text, true); }
int BgrAxis::SetMaxValText(std::string_view text) { return setLimitText(*this, text, false); }

// The answers tell the refusals apart: -1 for the axis type or the minimum text, -2 for the
// maximum text, -3 for the order. Both texts are parsed before anything is stored, so a bad
// maximum leaves no new minimum behind.
int BgrAxis::SetMinMaxValString(std::string_view minimumText, std::string_view maximumText) {
    if (dataType != BGR_DATA_NUMBER && !isDateOrTime(dataType)) return -1;
    BgrValue minimum = blankLimit(*this);
    BgrValue maximum = blankLimit(*this);
    if (minimum.Parse(minimumText) < 0) return -1;
    if (maximum.Parse(maximumText) < 0) return -2;
    if (!isAbove(maximum, minimum)) return -3;

    // A number axis also needs the plain doubles, because bgrAxisGetValues and the limit texts
    // read those for numbers and not the two values stored below.
    if (dataType == BGR_DATA_NUMBER) SetMinMaxVal(*minimum.GetNumber(), *maximum.GetNumber());
    minValue = std::move(minimum);
    maxValue = std::move(maximum);
    return 0;
}

// The order of calls matters when a range moves. Going from days 1 to 5 to days 10 to 20, the
// minimum cannot go first: day 5 is not above day 10, which gives -3. Set the maximum first, or
// both through SetMinMaxValDateTime, which compares the new limits only with each other.
int BgrAxis::SetMinValDateTime(ShDateTime moment) {
    BgrValue minimum{valueTextAttr, moment};
    if (maxValue && !isAbove(*maxValue, minimum)) return -3;
    minValue = std::move(minimum);
    return 0;
}

int BgrAxis::SetMaxValDateTime(ShDateTime moment) {
    // Unlike a minimum, a maximum needs the other limit to be there already.
    if (!minValue) return -1;
    BgrValue maximum{valueTextAttr, moment};
    if (!isAbove(maximum, *minValue)) return -4;
    maxValue = std::move(maximum);
    return 0;
}

int BgrAxis::SetMinMaxValDateTime(ShDateTime first, ShDateTime last) {
    BgrValue minimum{valueTextAttr, first};
    BgrValue maximum{valueTextAttr, last};
    if (!isAbove(maximum, minimum)) return -3;
    minValue = std::move(minimum);
    maxValue = std::move(maximum);
    return 0;
}

void bgrAxisSetTypeDefaults(BgrAxis& axis) {
    BgrTextAttr& title = axis.labelValue.ownTextAttr();
    BgrTextAttr& values = *axis.valueTextAttr;
    // The upright axis is the category axis in a bar graph and the values axis in other graphs.
    const bool isUpright = axis.index == (axis.graph.baseType == BGR_TYPE_BAR ? BGR_AXIS_CATEGORY : BGR_AXIS_VALUES);

    place(title, BGR_ALIGN_CENTER, isUpright ? alignBaseline : alignTop);
    // lfEscapement counts tenths of a degree, so 900 turns the title by 90 degrees to run along
    // the axis.
    title.font.lfEscapement = isUpright ? 900 : 0;
    if (axis.index == BGR_AXIS_SERIES) {
        place(values, BGR_ALIGN_LEFT, alignBaseline);
    } else if (isUpright) {
        place(values, BGR_ALIGN_RIGHT, alignBaseline);
    } else {
        place(values, BGR_ALIGN_CENTER, alignTop);
    }

    axis.dataType = defaultDataType(axis);
    values.setFormat(values.format(), axis.dataType);
    if (axis.index == BGR_AXIS_CATEGORY && axis.graph.isScatter()) {
        axis.majorDivs = 0;
        axis.minVal = 0;
        axis.maxVal = 100;
        axis.originLine = BGR_LINE_SOLID;
    }
}

int bgrAxisSetDataType(BgrAxis& axis, int32_t type) {
    // Indexed by the axis index, so the entries must keep the order series, categories, values.
    constexpr BgrResetMode resetOfAxis[] = {BGR_RESET_SERIES, BGR_RESET_CATEGORIES, BGR_RESET_ITEMS};
    if (type == axis.dataType) return 1;
    if (type == BGR_DATA_DEFAULT) type = defaultDataType(axis);
    if (!suitsGraph(axis, type)) return -1;

    // The reset comes before the new type is stored, while the test data returns after type, unit
    // and format are all in place.
    bgrReset(axis.graph, resetOfAxis[axis.index]);
    axis.dataType = type;
    // The old unit may not fit the new type, so a unit that passes unitFits is chosen. An axis
    // that goes from dates rounded to months to numbers ends with BGR_UNIT_NUMBER.
    axis.roundToUnit = isDateOrTime(type) ? BGR_UNIT_NONE : type == BGR_DATA_NUMBER ? BGR_UNIT_NUMBER : BGR_UNIT_TEXT;
    axis.valueTextAttr->retypeFormat(type);
    bgrReapplyTestData(axis.graph);
    return 0;
}

bool bgrCheckAxisDataType(BgrGraph& graph, int32_t index, int32_t type) {
    BgrAxis* axis = bgrGetAxis(graph, index);
    // The answer 1, for a type that the axis already has, counts as success too.
    return axis && accepts(*axis, type) && bgrAxisSetDataType(*axis, type) >= 0;
}

bool bgrCheckItemDataTypes(BgrGraph& graph, int32_t categoryType, int32_t valueType) {
    if (categoryType == graph.categoryAxis.dataType && valueType == graph.valuesAxis.dataType) return true;
    // Both are asked before either is retyped, so that a refused item costs no data.
    return accepts(graph.valuesAxis, valueType) && bgrCheckAxisDataType(graph, BGR_AXIS_CATEGORY, categoryType) &&
           bgrCheckAxisDataType(graph, BGR_AXIS_VALUES, valueType);
}

// The ranges rely on the units being numbered from years to microseconds, with days ahead of
// hours. So days fit a date but not a time, hours fit a time but not a date, and a type with both
// parts takes either.
bool unitFits(int32_t unit, int32_t dataType) {
    if (unit == BGR_UNIT_NONE) return true;
    const auto isBetween = [&](int32_t first, int32_t last) { return unit >= first && unit <= last; };
    switch (dataType) {
    case BGR_DATA_STRING: return unit == BGR_UNIT_TEXT;
    case BGR_DATA_NUMBER: return unit == BGR_UNIT_NUMBER;
    case BGR_DATA_DATETIME: return isBetween(BGR_UNIT_YEARS, BGR_UNIT_MICROSECONDS);
    case BGR_DATA_DATE: return isBetween(BGR_UNIT_YEARS, BGR_UNIT_DAYS);
    case BGR_DATA_TIME: return isBetween(BGR_UNIT_HOURS, BGR_UNIT_MICROSECONDS);
    default: return false;
    }
}

int bgrAxisSetRoundToUnit(BgrAxis& axis, int32_t unit) {
    if (!unitFits(unit, axis.dataType)) return -1;
    axis.roundToUnit = unit;
    return 0;
}

void bgrAxisGetValues(const BgrAxis& axis, BgrAxisValues& record) {
    const bool hasNumbers = !axis.autoScale && axis.dataType == BGR_DATA_NUMBER;
    const auto momentOf = [&](const std::optional<BgrValue>& limit) {
        // A limit that is absent gives a zeroed moment, whereas one that is present but holds no
        // moment gives the null moment. The type is asked because on a text axis these values are
        // names.
        if (axis.autoScale || !isDateOrTime(axis.dataType) || !limit) return ShDateTime{};
        return limit->GetDateTime() ? *limit->GetDateTime() : support::nullDateTime;
    };

    copyPlainSettings(record, axis);
    record.minVal = hasNumbers ? axis.minVal : 0;
    record.maxVal = hasNumbers ? axis.maxVal : 0;
    record.minDateTime = momentOf(axis.minValue);
    record.maxDateTime = momentOf(axis.maxValue);
    record.dataType = axis.dataType;
    record.roundToUnit = axis.roundToUnit;
    record.label = axis.labelValue.GetString();
    bgrTextAttrGetDisplay(*axis.labelValue.textAttr(), record.labelDisplay);
    bgrTextAttrGetDisplay(*axis.valueTextAttr, record.valueDisplay);
}

void bgrAxisSetValues(BgrAxis& axis, const BgrAxisValues& record) {
    // The record may come from bgrAxisGetValues on this same axis, and its formats and expressions
    // then point into the attributes changed below. Both displays are therefore copied out first.
    const DetachedDisplay valueDisplay{record.valueDisplay};
    const DetachedDisplay labelDisplay{record.labelDisplay};
    axis.labelValue.Parse(orEmpty(record.label));

    copyPlainSettings(axis, record);
    // The type goes before the unit: setting it overwrites the rounding unit, and the unit is
    // checked against the type that the axis then has.
    bgrAxisSetDataType(axis, record.dataType);
    bgrAxisSetRoundToUnit(axis, record.roundToUnit);
    bgrTextAttrSetDisplayAttr(*axis.valueTextAttr, valueDisplay.record(), axis.dataType);
    bgrTextAttrSetDisplayAttr(axis.labelValue.ownTextAttr(), labelDisplay.record(), BGR_DATA_STRING);

    // Cleared before the new limits are tried, so that a refused pair leaves zeros and no moments
    // instead of the former range.
    axis.minVal = axis.maxVal = 0;
    axis.minValue.reset();
    axis.maxValue.reset();
    if (axis.autoScale) return;
    if (isDateOrTime(record.dataType)) {
        axis.SetMinMaxValDateTime(readUnaligned<ShDateTime>(&record.minDateTime),
                                  readUnaligned<ShDateTime>(&record.maxDateTime));
    } else if (record.dataType != BGR_DATA_STRING) {
        axis.SetMinMaxVal(record.minVal, record.maxVal);
    }
}

std::string bgrAxisMinValText(const BgrAxis& axis) { return limitText(axis, axis.minVal, axis.minValue); }
std::string bgrAxisMaxValText(const BgrAxis& axis) { return limitText(axis, axis.maxVal, axis.maxValue); }

int bgrAxisTitleExtent(BgrAxis& axis, HDC reference, SIZE& size) {
    const auto title = axis.graph.exprReport.display(axis.labelElement());
    return title ? bgrValueTextExtent(*title, reference, size) : -1;
}

void bgrAxisSetAutoFontHeight(BgrAxis& axis, int height) {
    setAutoFontHeight(axis.labelValue.ownTextAttr(), height);
    setAutoFontHeight(*axis.valueTextAttr, height);
}

void bgrAxisScaleValueFontHeight(BgrAxis& axis, double factor) {
    // Scales from the present height: an lfHeight of -16 and a factor of 0.75 give -12. The sign
    // is kept, by which Windows tells a character height from a cell height.
    setAutoFontHeight(*axis.valueTextAttr, rounded(axis.valueTextAttr->font.lfHeight * factor));
}

}  // namespace bgraph
