// Sizes typed in a dialog, converted between the report's base units and centimetres or inches.
#include <zentable/dialog_services.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

constexpr size_t longestInput = 30;
constexpr size_t longestOutput = 12;
constexpr int32_t smallestOutputSize = 5;
constexpr size_t decimals = 3;
// Reading stops growing here: far beyond any result that can be shown, and far below an overflow.
constexpr int64_t largestInput = 1'000'000'000'000'000;

// What turns lengths into base units: 32 to an average character across, 64 to a text height down.
struct Scale {
    int64_t pixelsPerInch;
    int64_t characterSize;  // pixels
    int64_t unitsPerCharacter;
};

Scale scaleOf(HWND window, bool horizontal) {
    const WindowDc dc{window};
    const Selected font{dc, GetStockObject(SYSTEM_FONT)};
    const TEXTMETRICA metrics = textMetrics(dc);
    if (horizontal) return {GetDeviceCaps(dc, LOGPIXELSX), metrics.tmAveCharWidth, 32};
    return {GetDeviceCaps(dc, LOGPIXELSY), metrics.tmHeight, 64};
}

// One inch is 2.54 centimetres, or 2540 thousandths of one. Units other than centimetres count as
// inches.
int64_t thousandthsPerInch(int unit) { return unit == SH_UNIT_CENTIMETRES ? 2540 : 1000; }

// Reads a number in units of 10^-places, rounded at the next digit.
int64_t readNumber(const char* text, char separator, size_t places) {
    if (std::strlen(text) > longestInput) return 0;
    text += std::strspn(text, " \t");
    const bool negative = *text == '-';
    if (negative || *text == '+') ++text;

    int64_t value = 0;
    // A number that reaches the cap stays there, which is how shQXUnitConvert recognises one too
    // large.
    const auto append = [&](char digit) { value = std::min(value * 10 + (digit - '0'), largestInput); };
    while (isDigit(*text)) append(*text++);
    if (places && *text == separator) ++text;
    // Missing decimals count as zeros: with three places, 2.5 is read as 2500, and 1.2345 as 1234,
    // which the next digit rounds to 1235.
    for (size_t place = 0; place < places; ++place) append(isDigit(*text) ? *text++ : '0');
    if (isDigit(*text) && *text >= '5') ++value;
    return negative ? -value : value;
}

// At 96 pixels an inch and characters 7 wide, 1000 thousandths of an inch make 96 pixels, then 96
// * 32 / 7 = 438, plus 1. The extra unit makes up for the truncation: toThousandths takes 439 back
// to 96 pixels and 1000, but would take 438 to 95 pixels and 989.
int64_t toBaseUnits(int64_t thousandths, int unit, const Scale& scale) {
    // Without this, the unit added below would turn zero into 1.
    if (thousandths == 0) return 0;
    const int64_t perInch = thousandthsPerInch(unit);
    const int64_t pixels = (thousandths * scale.pixelsPerInch + perInch / 2 - 1) / perInch;
    return pixels * scale.unitsPerCharacter / scale.characterSize + 1;
}

int64_t toThousandths(int64_t baseUnits, int unit, const Scale& scale) {
    if (unit != SH_UNIT_CENTIMETRES && unit != SH_UNIT_INCHES) return baseUnits;
    const int64_t pixels = scale.characterSize * baseUnits / scale.unitsPerCharacter;
    return pixels * thousandthsPerInch(unit) / scale.pixelsPerInch;
}

std::string decimalText(int64_t thousandths, char separator) {
    std::string text = std::to_string(std::abs(thousandths));
    // Pads to four digits so that one stands before the separator: 5 becomes 0005 and then 0.005.
    if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
    text.insert(text.size() - decimals, 1, separator);
    return thousandths < 0 ? '-' + text : text;
}

char decimalSeparator() {
    const std::string setting = intlText("sDecimal", ".");
    return setting.empty() ? '.' : setting.front();
}

}  // namespace

// A measurement becomes base units; base units become the measure of the user's settings, by
// default inches. The result is the unit of the output, or SH_UNIT_ERROR with an empty output
// where there is room for one.
int32_t ZTAPI shQXUnitConvert(char* input, char* output, int32_t outputSize, int32_t inputUnit, int32_t horizontal,
                              HWND window) {
    const auto refuse = [&] {
        if (output && outputSize > 0) *output = '\0';
        return SH_UNIT_ERROR;
    };
    const bool fromMeasurement = inputUnit == SH_UNIT_CENTIMETRES || inputUnit == SH_UNIT_INCHES;
    if (!input || !output || outputSize < smallestOutputSize) return refuse();
    if (!fromMeasurement && inputUnit != SH_UNIT_BASE) return refuse();
    const Scale scale = scaleOf(window, horizontal);
    // Each is a divisor in one of the two directions.
    if (scale.pixelsPerInch <= 0 || scale.characterSize <= 0) return refuse();

    qxstg_str_trim_char(input, ' ');
    const char separator = decimalSeparator();
    // Base units are whole numbers, so reading stops at the separator: 12.7 is 12.
    const int64_t value = readNumber(input, separator, fromMeasurement ? decimals : 0);
    if (std::abs(value) >= largestInput) return refuse();

    const int outputUnit = fromMeasurement ? SH_UNIT_BASE : intlNumber("iMeasure", SH_UNIT_INCHES);
    const std::string text = fromMeasurement ? std::to_string(toBaseUnits(value, inputUnit, scale))
                                             : decimalText(toThousandths(value, outputUnit, scale), separator);
    if (text.size() > longestOutput) return refuse();
    std::memcpy(output, text.c_str(), text.size() + 1);
    return outputUnit;
}
