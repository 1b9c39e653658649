// The messages of the mask compilers, and the exports over the compilers and formatters.
#include "support/format/format.h"

#include "resources/values_ids.h"
#include "support/locale/date_time.h"
#include "support/locale/settings.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

#include <algorithm>

using namespace support;

namespace {

// By error code.
constexpr UINT errorMessages[] = {
    IDS_FORMAT_VALID,         IDS_FORMAT_TOO_LARGE,   IDS_FORMAT_BAD_COLOR,        IDS_FORMAT_TOO_MANY_SECTIONS,
    IDS_FORMAT_BAD_CHARACTER, IDS_FORMAT_UNKNOWN_KEY, IDS_FORMAT_TOO_MANY_PERIODS, IDS_FORMAT_UNEXPECTED_END,
    IDS_FORMAT_INVALID,       IDS_FORMAT_BAD_MONTH,   IDS_FORMAT_BAD_DAY,          IDS_FORMAT_BAD_YEAR,
    IDS_FORMAT_BAD_HOUR,      IDS_FORMAT_BAD_SECOND,  IDS_FORMAT_BAD_MINUTE,       IDS_FORMAT_BAD_AM_PM,
    IDS_FORMAT_BAD_SECOND,
};

// A negative count becomes 0; cast directly, it would turn into a huge size.
size_t toSize(int32_t count) { return static_cast<size_t>(std::max(count, 0)); }

// The limit leaves out the terminator, so the caller's array must have limit + 1 bytes. The span
// thus has at least one byte even for a limit of zero or less, as the formatters require.
std::span<char> bufferFor(char* out, int32_t limit) { return {out, toSize(limit) + 1}; }

// Here the size does include the terminator, unlike the limit of the formatting exports. After an
// error the compiled bytes are empty, so no half-finished mask reaches the caller, and the code
// tells why.
int32_t compileInto(ShFormatMask* out, const char* mask, int32_t size,
                    CompiledMask (*compile)(std::string_view, size_t)) {
    const CompiledMask compiled = compile(orEmpty(mask), toSize(size));
    copyText(out, toSize(size), compiled.bytes);
    return compiled.error;
}

}  // namespace

std::string support::formatErrorText(int code) {
    // The table is indexed by the error code, so its order must follow the codes. Negative codes
    // and those past its end get the general message.
    const bool known = code >= 0 && code < std::ssize(errorMessages);
    const std::string text = loadString(known ? errorMessages[code] : IDS_FORMAT_INVALID);
    // The fixed English text stands in when the resource yields no text.
    return text.empty() ? "Invalid format." : text;
}

int32_t ZTAPI shformatCmplDateTimeMask(ShFormatMask* out, const char* mask, int32_t size) {
    return compileInto(out, mask, size, compileDateTimeMask);
}

int32_t ZTAPI shformatCmplNumericMask(ShFormatMask* out, const char* mask, int32_t size) {
    return compileInto(out, mask, size, compileNumberMask);
}

int32_t ZTAPI shformatCmplStringMask(ShFormatMask* out, const char* mask, int32_t size) {
    return compileInto(out, mask, size, compileStringMask);
}

void ZTAPI shformatErrorString(char* out, int32_t code) { copyText(out, 255, formatErrorText(code)); }

// The text goes into the caller's buffer, so the color is all that is left to return; the length
// of a cut text is not reported. The other formatting exports below work the same way.
COLORREF ZTAPI shformatDateTime(char* out, int32_t limit, const ShFormatMask* mask, const ShDateTime* value,
                                int32_t section) {
    return formatDateTime(bufferFor(out, limit), mask, value, section).color;
}

COLORREF ZTAPI shformatDouble(char* out, int32_t limit, const ShFormatMask* mask, double value, int32_t section) {
    return formatDouble(bufferFor(out, limit), mask, value, section).color;
}

COLORREF ZTAPI shformatDecimal(char* out, int32_t limit, const ShFormatMask* mask, const SHDEC* value,
                               int32_t section) {
    return formatDecimal(bufferFor(out, limit), mask, value, section).color;
}

COLORREF ZTAPI shformatString(char* out, int32_t limit, const ShFormatMask* mask, const char* text, int32_t section) {
    return formatString(bufferFor(out, limit), mask, orEmpty(text), section).color;
}

// The weekday is an index from 0 to 6 into the same list of names that the date formatter uses. On
// a bad index or a null buffer it returns 0 and writes nothing.
int32_t ZTAPI shformatDayName(int32_t weekday, char* out) {
    if (!out || weekday < 0 || weekday > 6) return 0;
    copyText(out, 30, calendarNames().longDays[toSize(weekday)]);
    return 1;
}

// Either pointer may be null to skip that part. Each buffer that is passed needs 12 bytes, 11
// characters and the terminator, and a longer text is cut.
void ZTAPI shdtString(char* date, char* time) {
    constexpr int32_t limit = 11;
    // The clock is read once for both texts. Two readings could fall on either side of midnight
    // and pair a date with the time of another day.
    const ShDateTime now = currentDateTime();
    // The compiled mask is a temporary that lives to the end of the full statement, so the pointer
    // from get() holds for the whole call. Kept in a variable beyond the statement, it would
    // dangle.
    if (date) formatDateTime(bufferFor(date, limit), compileDateTimeMask("[SHORTDATE]").get(), &now);
    if (time) formatDateTime(bufferFor(time, limit), compileDateTimeMask("hh:mm:ss").get(), &now);
}
