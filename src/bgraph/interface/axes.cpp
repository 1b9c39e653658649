// The exports for a graph's axes. An unknown axis changes nothing and answers -1, or 0 where the value is the answer.

#include "bgraph/graph.h"
#include "bgraph/interface/results.h"
#include "bgraph/unaligned.h"
#include "support/locale/date_time.h"

using namespace bgraph;

namespace {

// Lets the host set and read one axis of a graph, chosen by index. Changes run through this
// helper, which finds the axis, marks the picture dirty and then answers what the action answers,
// so the picture counts as outdated even when the action refuses. Plain settings are named by
// pointer to member, which lets the set and get templates serve them all. Limits, rounding unit
// and bulk values go to the axis's own functions instead, and a label is also stored in the
// expression report. Reading leaves the dirty flag alone.
template <class Action>
int32_t change(BgrGraph* graph, int32_t index, Action action) {
    BgrAxis* axis = bgrGetAxis(*graph, index);
    if (!axis) return -1;
    graph->dirty = true;
    return action(*axis);
}

// T is deduced from both the member and the value, so the two types must match exactly. That is
// why the setters for divisions take int16_t and the one for labels uint16_t: an int32_t there
// would not compile.
template <class T>
int32_t set(BgrGraph* graph, int32_t index, T AxisSettings::*setting, T value) {
    // The helper that fills the caller's variables in getters is pointed at the axis's own field
    // here, and its result becomes the answer.
    return change(graph, index, [&](BgrAxis& axis) { return answer(&(axis.*setting), value); });
}

// An unknown axis yields T{}, that is 0, which looks the same as a stored 0.
template <class T>
T get(BgrGraph* graph, int32_t index, T AxisSettings::*setting) {
    const BgrAxis* axis = bgrGetAxis(*graph, index);
    return axis ? axis->*setting : T{};
}

// Chosen over the other get by its fourth argument. Value and outcome travel apart here, so a
// stored 0 can be told from an unknown axis, for which the caller's variable stays untouched.
template <class T>
int32_t get(BgrGraph* graph, int32_t index, T AxisSettings::*setting, T* out) {
    const BgrAxis* axis = bgrGetAxis(*graph, index);
    return axis ? answer(out, axis->*setting) : -1;
}

// The limits may lie unaligned in a packed record.
template <class Setter, class... Limit>
int32_t setLimits(BgrGraph* graph, int32_t index, Setter setter, const Limit*... limits) {
    // Every pointer must be set, or nothing happens at all: with a minimum but no maximum, neither
    // is applied and the picture is not marked dirty.
    if (!(limits && ...)) return -1;
    // The limits are copied out of the caller's memory only after the axis is found, and the
    // setter's own answer is passed on.
    return change(graph, index, [&](BgrAxis& axis) { return (axis.*setter)(readUnaligned<Limit>(limits)...); });
}

// Has three outcomes. An unknown axis, an unset limit or a null out answers -1 and writes nothing.
// A limit that holds something other than a date writes the null date and answers -1. A date is
// copied out and answers 0.
int32_t getMoment(BgrGraph* graph, int32_t index, std::optional<BgrValue> BgrAxis::*limit, ShDateTime* out) {
    const BgrAxis* axis = bgrGetAxis(*graph, index);
    if (!axis || !(axis->*limit) || !out) return -1;
    const ShDateTime* moment = (axis->*limit)->GetDateTime();
    // A byte copy asks for no alignment, so the date can be written into a packed record. A plain
    // assignment through the pointer could not promise that.
    std::memcpy(static_cast<void*>(out), moment ? moment : &support::nullDateTime, sizeof *out);
    return moment ? 0 : -1;
}

}  // namespace

// From here to BGR_SetAxisLabelEveryN the setters store the value as it comes, without a range
// check.
int32_t ZTAPI BGR_SetAxisAutoScale(BgrGraph* graph, int32_t axis, int32_t flag) {
    return set(graph, axis, &AxisSettings::autoScale, flag);
}
int32_t ZTAPI BGR_GetAxisAutoScale(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::autoScale); }

int32_t ZTAPI BGR_SetAxisShadeBackEdge(BgrGraph* graph, int32_t axis, int32_t flag) {
    return set(graph, axis, &AxisSettings::shadeBackEdge, flag);
}
int32_t ZTAPI BGR_GetAxisShadeBackEdge(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::shadeBackEdge);
}

int32_t ZTAPI BGR_SetAxisValueType(BgrGraph* graph, int32_t axis, int32_t type) {
    return set(graph, axis, &AxisSettings::valueType, type);
}
int32_t ZTAPI BGR_GetAxisValueType(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::valueType); }

int32_t ZTAPI BGR_SetAxisScaleType(BgrGraph* graph, int32_t axis, int32_t type) {
    return set(graph, axis, &AxisSettings::scaleType, type);
}
int32_t ZTAPI BGR_GetAxisScaleType(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::scaleType); }

int32_t ZTAPI BGR_SetAxisFrame(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::frame, style);
}
int32_t ZTAPI BGR_GetAxisFrame(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::frame); }

int32_t ZTAPI BGR_SetAxisPrimaryLine(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::primaryLine, style);
}
int32_t ZTAPI BGR_GetAxisPrimaryLine(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::primaryLine);
}

int32_t ZTAPI BGR_SetAxisSecondaryLine(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::secondaryLine, style);
}
int32_t ZTAPI BGR_GetAxisSecondaryLine(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::secondaryLine);
}

int32_t ZTAPI BGR_SetAxisMajorGridLine(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::majorGridLine, style);
}
int32_t ZTAPI BGR_GetAxisMajorGridLine(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::majorGridLine);
}

int32_t ZTAPI BGR_SetAxisMinorGridLine(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::minorGridLine, style);
}
int32_t ZTAPI BGR_GetAxisMinorGridLine(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::minorGridLine);
}

int32_t ZTAPI BGR_SetAxisOriginLine(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::originLine, style);
}
int32_t ZTAPI BGR_GetAxisOriginLine(BgrGraph* graph, int32_t axis) {
    return get(graph, axis, &AxisSettings::originLine);
}

int32_t ZTAPI BGR_SetAxisDropLines(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::dropLines, style);
}
int32_t ZTAPI BGR_GetAxisDropLines(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::dropLines); }

int32_t ZTAPI BGR_SetAxisMajorTic(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::majorTic, style);
}
int32_t ZTAPI BGR_GetAxisMajorTic(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::majorTic); }

int32_t ZTAPI BGR_SetAxisMinorTic(BgrGraph* graph, int32_t axis, int32_t style) {
    return set(graph, axis, &AxisSettings::minorTic, style);
}
int32_t ZTAPI BGR_GetAxisMinorTic(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::minorTic); }

int32_t ZTAPI BGR_SetAxisMajorDivs(BgrGraph* graph, int32_t axis, int16_t divisions) {
    return set(graph, axis, &AxisSettings::majorDivs, divisions);
}
// The 16-bit count is widened to 32 bits on return, and its sign is kept.
int32_t ZTAPI BGR_GetAxisMajorDivs(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::majorDivs); }

int32_t ZTAPI BGR_SetAxisMinorDivs(BgrGraph* graph, int32_t axis, int16_t divisions) {
    return set(graph, axis, &AxisSettings::minorDivs, divisions);
}
int32_t ZTAPI BGR_GetAxisMinorDivs(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::minorDivs); }

int32_t ZTAPI BGR_SetAxisRoundTo(BgrGraph* graph, int32_t axis, double step) {
    return set(graph, axis, &AxisSettings::roundTo, step);
}
// An unknown axis answers 0.0, as the value itself is the answer.
double ZTAPI BGR_GetAxisRoundTo(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::roundTo); }

int32_t ZTAPI BGR_SetAxisLabelEveryN(BgrGraph* graph, int32_t axis, uint16_t n) {
    return set(graph, axis, &AxisSettings::labelEveryN, n);
}
// The interval goes through the pointer, so an unknown axis answers -1 and leaves it unchanged.
int32_t ZTAPI BGR_GetAxisLabelEveryN(BgrGraph* graph, int32_t axis, uint16_t* n) {
    return get(graph, axis, &AxisSettings::labelEveryN, n);
}

int32_t ZTAPI BGR_SetAxisRoundToUnit(BgrGraph* graph, int32_t axis, int32_t unit) {
    // Goes through the axis's own function instead of a plain store, and that function's answer
    // reaches the host. The picture is marked dirty before it runs.
    return change(graph, axis, [&](BgrAxis& changed) { return bgrAxisSetRoundToUnit(changed, unit); });
}
int32_t ZTAPI BGR_GetAxisRoundToUnit(BgrGraph* graph, int32_t axis, int32_t* unit) {
    return get(graph, axis, &AxisSettings::roundToUnit, unit);
}

// The limit comes by pointer, so a null can be refused with -1, while the getter returns the
// number itself.
int32_t ZTAPI BGR_SetAxisMinVal(BgrGraph* graph, int32_t axis, const double* minimum) {
    return setLimits(graph, axis, &BgrAxis::SetMinVal, minimum);
}
// Reads the plain number in minVal. The date getter below reads another member, the optional
// minValue, so the two can differ in whether they have something to give.
double ZTAPI BGR_GetAxisMinVal(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::minVal); }

int32_t ZTAPI BGR_SetAxisMinValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* minimum) {
    return setLimits(graph, axis, &BgrAxis::SetMinValDateTime, minimum);
}
// When the minimum is a number, the caller finds the null date in the variable along with the
// answer -1.
int32_t ZTAPI BGR_GetAxisMinValDateTime(BgrGraph* graph, int32_t axis, ShDateTime* minimum) {
    return getMoment(graph, axis, &BgrAxis::minValue, minimum);
}

int32_t ZTAPI BGR_SetAxisMaxVal(BgrGraph* graph, int32_t axis, const double* maximum) {
    return setLimits(graph, axis, &BgrAxis::SetMaxVal, maximum);
}
double ZTAPI BGR_GetAxisMaxVal(BgrGraph* graph, int32_t axis) { return get(graph, axis, &AxisSettings::maxVal); }

int32_t ZTAPI BGR_SetAxisMaxValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* maximum) {
    return setLimits(graph, axis, &BgrAxis::SetMaxValDateTime, maximum);
}
int32_t ZTAPI BGR_GetAxisMaxValDateTime(BgrGraph* graph, int32_t axis, ShDateTime* maximum) {
    return getMoment(graph, axis, &BgrAxis::maxValue, maximum);
}

// Hands the axis both limits in one call. Moving from 0..10 to 20..30 with the single setters
// would ask for a minimum of 20 while the maximum is still 10.
int32_t ZTAPI BGR_SetAxisMinMaxVal(BgrGraph* graph, int32_t axis, const double* minimum, const double* maximum) {
    return setLimits(graph, axis, &BgrAxis::SetMinMaxVal, minimum, maximum);
}

// Both dates are copied before the axis sees either, and reach it together.
int32_t ZTAPI BGR_SetAxisMinMaxValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* minimum,
                                           const ShDateTime* maximum) {
    return setLimits(graph, axis, &BgrAxis::SetMinMaxValDateTime, minimum, maximum);
}

// A null text counts as an empty one here, unlike the pointers to numbers and dates, which are
// refused when null. What the texts mean is left to the axis.
int32_t ZTAPI BGR_SetAxisMinMaxValString(BgrGraph* graph, int32_t axis, const char* minimum, const char* maximum) {
    return change(graph, axis,
                  [&](BgrAxis& changed) { return changed.SetMinMaxValString(orEmpty(minimum), orEmpty(maximum)); });
}

int32_t ZTAPI BGR_SetAxisLabel(BgrGraph* graph, int32_t axis, const char* text) {
    return change(graph, axis, [&](BgrAxis& changed) {
        changed.labelValue.Parse(orEmpty(text));
        // Follows the parsing, so that the report is handed the new label. The index is known to
        // be good by now, since the action runs only for an axis that was found, and labelColumnOf
        // can rely on that.
        graph->exprReport.store(labelColumnOf(axis), &changed.labelValue);
        return 0;
    });
}

// Null means an unknown axis. Otherwise the pointer comes straight from the label's value, with no
// copy made for the caller.
const char* ZTAPI BGR_GetAxisLabel(BgrGraph* graph, int32_t axis) {
    const BgrAxis* found = bgrGetAxis(*graph, axis);
    return found ? found->labelValue.GetString() : nullptr;
}

int32_t ZTAPI BGR_SetAxisValues(BgrGraph* graph, int32_t axis, const BgrAxisValues* values) {
    // Checked before the lookup, so a call without values does not mark the picture dirty.
    if (!values) return -1;
    return change(graph, axis, [&](BgrAxis& changed) {
        bgrAxisSetValues(changed, *values);
        // bgrAxisSetValues gives the host no verdict: once the axis is found, the answer is 0.
        return 0;
    });
}

int32_t ZTAPI BGR_GetAxisValues(BgrGraph* graph, int32_t axis, BgrAxisValues* values) {
    const BgrAxis* found = bgrGetAxis(*graph, axis);
    // The caller's record is filled only when both the axis and the record are there; otherwise it
    // is left as it was.
    if (!found || !values) return -1;
    bgrAxisGetValues(*found, *values);
    return 0;
}
