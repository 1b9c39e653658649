/*
 * Chooses the step and limits of a date or time axis, and answers where moments lie on it.
 * bgrAxisAutoScaleDateTime comes first: it takes limits from the axis or the data, picks a step,
 * moves automatic limits to whole steps and stores the result in the axis. The three functions
 * after it only read those stored limits, unit and step. All of them measure with Period, and the
 * moments are stepped with advance, which refuses to go backward or stand still.
 */
#include "bgraph/render/axes/date_scale.h"

#include "bgraph/numbers.h"
#include "support/locale/date_time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bgraph {
namespace {

using support::hasDate;
using support::hasTime;

constexpr int64_t secondsPerHour = 3600;
constexpr int64_t secondsPerDay = 86400;
constexpr int64_t microsecondsPerSecond = 1'000'000;
constexpr int mostSteps = 10;  // of a unit that is chosen automatically

struct Step {
    int32_t unit;
    int32_t count;
};

// Holds only while the unit constants run without a gap from years to microseconds. Calendar units
// count as well.
bool isTimeUnit(int32_t unit) { return unit >= BGR_UNIT_YEARS && unit <= BGR_UNIT_MICROSECONDS; }

void clearTime(ShDateTime& moment) {
    moment.hour = moment.minute = moment.second = 0;
    moment.microseconds = 0;
}

// From one moment to another. A missing time counts as midnight, and dates count only when both have one.
struct Period {
    ShDateTime from;
    ShDateTime to;

    int32_t days() const { return hasDate(from) && hasDate(to) ? shdtDiffDate(&to, &from) : 0; }
    // Days are ignored, so 31 January to 1 February is one month.
    int32_t months() const { return 12 * (to.year - from.year) + to.month - from.month; }

    // The time difference may be negative and is made up by the days: from 23:00 to 01:00 on the
    // next day gives 86400 - 79200 = 7200.
    int64_t seconds() const {
        const Period timed = withTimes();
        return days() * secondsPerDay + shdtDiffTime(&timed.to, &timed.from);
    }

    int64_t microseconds() const {
        const Period timed = withTimes();
        return seconds() * microsecondsPerSecond + timed.to.microseconds - timed.from.microseconds;
    }

    bool isForward() const { return microseconds() > 0; }

    // The length in a unit, with its fraction. Months count from the start of theirs.
    double in(int32_t unit) const {
        const auto exact = static_cast<double>(microseconds());
        switch (unit) {
        case BGR_UNIT_YEARS:
            // The same day and month in both years gives a whole number, untouched by leap days;
            // other lengths use the average year.
            return from.month == to.month && from.day == to.day ? to.year - from.year : days() / 365.25;
        case BGR_UNIT_MONTHS: return months();
        case BGR_UNIT_DAYS: return static_cast<double>(seconds()) / secondsPerDay;
        case BGR_UNIT_HOURS: return exact / (secondsPerHour * microsecondsPerSecond);
        case BGR_UNIT_MINUTES: return exact / (60 * microsecondsPerSecond);
        case BGR_UNIT_SECONDS: return exact / microsecondsPerSecond;
        case BGR_UNIT_MICROSECONDS: return exact;
        default: return 0;
        }
    }

private:
    Period withTimes() const {
        Period timed = *this;
        if (!hasTime(from)) clearTime(timed.from);
        if (!hasTime(to)) clearTime(timed.to);
        return timed;
    }
};

const ShDateTime* momentOf(const BgrValue* value) { return value ? value->GetDateTime() : nullptr; }

std::optional<Period> limitsOf(const BgrAxis& axis) {
    const ShDateTime* minimum = momentOf(pointerTo(axis.minValue));
    const ShDateTime* maximum = momentOf(pointerTo(axis.maxValue));
    if (!minimum || !maximum) return std::nullopt;
    return Period{*minimum, *maximum};
}

// False, with the moment unchanged, when the step does not lead onward: it is refused, or wraps around.
bool advance(const BgrAxis& axis, ShDateTime& moment, Step step) {
    BgrValue value{axis.valueTextAttr, moment};
    bgrDateTimeAdd(value, step.unit, step.count);
    if (!Period{moment, *value.GetDateTime()}.isForward()) return false;
    moment = *value.GetDateTime();
    return true;
}

// The first of the counts that gives few enough steps; the last if none does.
int32_t firstFitting(int64_t units, std::initializer_list<int32_t> counts) {
    // The search leaves out the last count, so finding nothing yields that last one and the result
    // can always be read. For 45 units and counts 1, 5, 10 and 20, 45 / 1 is too many and 45 / 5 =
    // 9 fits, giving 5.
    return *std::find_if(counts.begin(), counts.end() - 1, [&](int32_t count) { return units / count <= mostSteps; });
}

// The smallest count for which units / count, in whole numbers, is at most mostSteps. 21 units
// give 21 / 11 + 1 = 2, and 21 / 2 = 10 fits; 22 units give 3. Negative lengths count as 0 and
// give 1.
int32_t smallestFitting(int64_t units) {
    return static_cast<int32_t>(std::max<int64_t>(units, 0) / (mostSteps + 1) + 1);
}

Step clockStep(const Period& limits) {
    const int64_t seconds = limits.seconds();
    if (seconds > 2 * secondsPerDay) return {BGR_UNIT_DAYS, smallestFitting(seconds / secondsPerDay)};
    if (seconds > secondsPerHour)
        return {BGR_UNIT_HOURS, seconds > 12 * secondsPerHour ? 4 : seconds > 6 * secondsPerHour ? 2 : 1};
    if (seconds > 60) return {BGR_UNIT_MINUTES, firstFitting(seconds / 60, {1, 5, 10, 20})};
    if (seconds >= 5) return {BGR_UNIT_SECONDS, firstFitting(seconds, {1, 5, 10, 20})};
    // Half a second is 500,000 microseconds: 10,000 would make 50 steps, so 100,000 is taken, with
    // 5.
    return {BGR_UNIT_MICROSECONDS, firstFitting(limits.microseconds(), {1, 10, 100, 1000, 10'000, 100'000, 1'000'000})};
}

Step stepOf(const BgrAxis& axis, const Period& limits) {
    const Step asked{axis.roundToUnit, truncated(axis.roundTo)};
    // The count is tested before it divides. A requested step that would cut the axis into more
    // than mostDivisions is dropped for an automatic one.
    if (asked.count > 0 && isTimeUnit(asked.unit) && limits.in(asked.unit) / asked.count <= mostDivisions) return asked;
    // Times without dates have no days to measure, so they go by the clock at once.
    if (axis.dataType == BGR_DATA_TIME) return clockStep(limits);

    const int32_t days = limits.days();
    if (days > 365) return {BGR_UNIT_YEARS, smallestFitting(days / 365)};
    if (days > 30) return {BGR_UNIT_MONTHS, smallestFitting(days / 30)};
    // Pure dates stop at days, however short the axis; dates with times go on to clock units from
    // 7 days down.
    if (days > 7 || axis.dataType == BGR_DATA_DATE) return {BGR_UNIT_DAYS, smallestFitting(days)};
    return clockStep(limits);
}

// Moves the limits outward to whole steps.
void align(const BgrAxis& axis, Period& limits, Step step) {
    ShDateTime& first = limits.from;
    ShDateTime& last = limits.to;
    const auto roundUp = [&](int64_t field) {
        // With a count of 4, hour 13 is 1 over and moves on by 3 to 16.
        if (const auto over = static_cast<int32_t>(field % step.count); over > 0)
            advance(axis, last, {step.unit, step.count - over});
    };
    if (step.unit <= BGR_UNIT_DAYS && axis.dataType != BGR_DATA_DATE) {
        clearTime(first);
        clearTime(last);
    }
    if (step.unit == BGR_UNIT_HOURS) last.minute = 0;
    if (step.unit == BGR_UNIT_HOURS || step.unit == BGR_UNIT_MINUTES) last.second = 0;
    if (step.unit != BGR_UNIT_MICROSECONDS) last.microseconds = 0;

    switch (step.unit) {
    case BGR_UNIT_YEARS:
        first.month = 0;
        first.day = 1;
        // Months count from 0 and days from 1, so a sum of 1 means 1 January, which is already a
        // whole year. Any later day moves to the next 1 January.
        if (std::exchange(last.month, 0) + std::exchange(last.day, 1) != 1) advance(axis, last, {BGR_UNIT_YEARS, 1});
        break;
    // With a count of 5, a last limit in December (month 11) is 1 over. It would need 4 more
    // months but stops after 1, in January, where the multiples start again.
    case BGR_UNIT_MONTHS:
        first.month = static_cast<uint8_t>(first.month - first.month % step.count);
        first.day = 1;
        if (std::exchange(last.day, 1) != 1) advance(axis, last, {BGR_UNIT_MONTHS, 1});
        // January, month 0, is a multiple of every count.
        if (const int over = last.month % step.count)
            advance(axis, last, {step.unit, std::min(step.count - over, 12 - last.month)});
        break;
    // Counted from the first limit, not from the day of the month: 25 days with a count of 3 are
    // extended to 27.
    case BGR_UNIT_DAYS: roundUp(limits.days()); break;
    case BGR_UNIT_HOURS: roundUp(last.hour); break;
    case BGR_UNIT_MINUTES: roundUp(last.minute); break;
    case BGR_UNIT_SECONDS: roundUp(last.second); break;
    default: roundUp(last.microseconds); break;
    }
}

int16_t divisionsOf(const Period& limits, Step step) {
    double units = limits.in(step.unit);
    // The calendar years are subtracted directly, because the length in years can be a fraction
    // when the two days differ.
    if (step.unit == BGR_UNIT_YEARS) units = limits.to.year - limits.from.year;
    if (step.unit == BGR_UNIT_DAYS) units = limits.days();
    return static_cast<int16_t>(std::clamp(truncated(units / step.count), 0, mostDivisions));
}

}  // namespace

void bgrAxisAutoScaleDateTime(BgrAxis& axis, const BgrValue* smallest, const BgrValue* largest) {
    // Automatic scaling ignores limits already stored. Without it, a single missing limit also
    // sends both back to the data, but those are then not aligned.
    std::optional<Period> limits = axis.autoScale ? std::nullopt : limitsOf(axis);
    if (!limits) {
        if (!momentOf(smallest) || !momentOf(largest)) return;
        limits = Period{*momentOf(smallest), *momentOf(largest)};
        if (axis.dataType != BGR_DATA_DATE) clearTime(limits->from);
    }
    // Equal limits would leave the axis without length, so the end moves on by 10 hours or 6
    // months.
    if (limits->microseconds() == 0) {
        advance(axis, limits->to, axis.dataType == BGR_DATA_TIME ? Step{BGR_UNIT_HOURS, 10} : Step{BGR_UNIT_MONTHS, 6});
    }

    const Step step = stepOf(axis, *limits);
    if (axis.autoScale) {
        align(axis, *limits, step);
        // Here the limits came from the data, so the largest value is known to have a moment.
        if (Period{limits->to, *momentOf(largest)}.isForward()) advance(axis, limits->to, step);
    }
    axis.minValue.emplace(axis.valueTextAttr, limits->from);
    axis.maxValue.emplace(axis.valueTextAttr, limits->to);
    axis.dateStepUnit = step.unit;
    axis.majorCount = axis.majorDivs != 0 ? axis.majorDivs : divisionsOf(*limits, step);
    axis.majorStep = step.count;
    if (axis.minorDivs > 0) axis.minorStep = axis.majorStep / axis.minorDivs;
}

// Moments outside the limits are held at 0 or 1. Years are measured in days, so that a moment
// within a year gets its share of it.
double shareOfAxis(const BgrAxis& axis, const ShDateTime& moment) {
    const std::optional<Period> limits = limitsOf(axis);
    if (!limits || Period{moment, limits->from}.isForward()) return 0;
    if (Period{limits->to, moment}.isForward()) return 1;

    const auto length = [&](const Period& period) -> double {
        switch (axis.dateStepUnit) {
        case BGR_UNIT_YEARS: return period.days();
        case BGR_UNIT_MONTHS: return period.months();
        case BGR_UNIT_DAYS: return static_cast<double>(period.seconds());
        default: return isTimeUnit(axis.dateStepUnit) ? period.in(BGR_UNIT_SECONDS) : 0;
        }
    };
    const double span = length(*limits);
    double offset = length({limits->from, moment});
    if (axis.dateStepUnit == BGR_UNIT_MONTHS) {
        // Adds the part of the month gone by. On an axis of months from 1 January to 1 July, 16
        // April is 3 + 15 / 30 = 3.5 of 6, or about 0.58. The lower bound of 1 keeps the division
        // defined.
        offset += (moment.day - 1.0) / std::max(1, support::daysInMonth(support::fullYear(moment), moment.month + 1));
    }
    return std::abs(span) < 0.0000001 ? 0 : offset / span;
}

double stepsOnAxis(const BgrAxis& axis) {
    const std::optional<Period> limits = limitsOf(axis);
    return limits && axis.majorStep > 0 ? limits->in(axis.dateStepUnit) / axis.majorStep : 0;
}

std::vector<BgrValue> momentsOnAxis(const BgrAxis& axis) {
    const std::optional<Period> limits = limitsOf(axis);
    if (!limits) return {};
    const Step step{axis.dateStepUnit, rounded(axis.majorStep)};
    std::vector<BgrValue> moments;
    ShDateTime moment = limits->from;
    // The minimum is listed even if no step follows. The size test allows one moment more than
    // there are divisions, and a refused step ends the loop; a moment equal to the maximum is
    // kept.
    do {
        moments.emplace_back(axis.valueTextAttr, moment);
    } while (std::ssize(moments) <= mostDivisions && advance(axis, moment, step) &&
             !Period{limits->to, moment}.isForward());
    return moments;
}

}  // namespace bgraph
