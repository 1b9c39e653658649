// Applies a compiled number mask, to a double or to a decimal.
#include "support/decimal/decimal.h"
#include "support/format/digits.h"
#include "support/format/mask_codes.h"
#include "support/format/mask_walk.h"
#include "support/locale/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace support {
namespace {

using namespace number_code;

// A code or a literal, with what follows it.
struct Step {
    uint8_t code = 0;
    int zeros = 0;
    int hashes = 0;
    int count = 0;  // after a kind

    int digits() const { return zeros + hashes; }
    // Code 0 is the end of the mask itself, so a section without an end byte stops there too.
    bool endsSection() const { return code == 0 || code == SectionEnd; }
};

// Reads a code together with its counts, which is why the other functions walk by steps and not by
// bytes: 17 zeros are stored as 18, the value of SectionEnd, and 26 as 27, that of
// PositiveSection.
Step readStep(MaskReader& reader) {
    // Counts are stored plus 1. A missing count reads as 0 and is kept from becoming -1.
    const auto readCount = [&] { return std::max(reader.next() - 1, 0); };
    Step step{reader.next()};
    if (isDigitGroup(step.code)) {
        step.zeros = readCount();
        step.hashes = readCount();
    } else if (step.code >= PictureKind && step.code <= PlainKind) {
        step.count = readCount();
    }
    return step;
}

// The returned reader stands just behind the section byte, at the section's kind. Nothing is
// returned if the end of the mask comes first.
std::optional<MaskReader> findSection(const ShFormatMask* mask, int sectionByte) {
    MaskReader reader{mask};
    while (const uint8_t code = readStep(reader).code) {
        if (code == sectionByte) return reader;
    }
    return std::nullopt;
}

// The section that a value is shown with, and what it says about rounding.
struct Section {
    MaskReader body;
    // Also set when the positive section stands in for a missing zero section; that has no effect,
    // as a minus needs negative digits as well.
    bool addsMinus = false;  // it stands in for the section of the negative values
    bool percent = false;
    bool scientific = false;
    bool general = false;
    std::optional<int> places = {};  // of its first fraction group
};

void readSettings(Section& section) {
    // Reads ahead on a copy, so body stays at the start for the writer.
    MaskReader reader = section.body;
    for (Step step; !section.places && !(step = readStep(reader)).endsSection();) {
        section.percent |= step.code == PercentKind;
        section.general |= step.code == General;
        section.scientific |=
            step.code == ScientificKind || (step.code >= ScientificGroupedInteger && step.code <= ScientificFraction);
        // The places are the most digits that the group can show: one "0" and one "#" make 2. The
        // loop ends here, so later fraction groups do not affect the rounding.
        if (step.code == Fraction || step.code == ScientificFraction) section.places = step.digits();
    }
}

// The sign is -1, 0 or 1. Without a section of its own, a value falls back on the positive one,
// but a section that the caller selects must exist. A negative section gets no added minus, so one
// with literal parentheses shows -5 as (5).
std::optional<Section> chooseSection(const ShFormatMask* mask, int selector, int sign) {
    if (selector < SH_SECTION_VALUE || selector > SH_SECTION_EXTRA) return std::nullopt;
    const bool byValue = selector == SH_SECTION_VALUE;
    const int wanted = !byValue   ? ZeroSection + selector
                       : sign > 0 ? PositiveSection
                       : sign < 0 ? NegativeSection
                                  : ZeroSection;
    std::optional<MaskReader> body = findSection(mask, wanted);
    const bool standsIn = !body && byValue;
    if (standsIn) body = findSection(mask, PositiveSection);
    if (!body) return std::nullopt;

    Section section{*body, standsIn};
    readSettings(section);
    return section;
}

// Writes one number by walking the steps of its section. The pending minus, the exponent and the
// next digit change on the way, so a writer serves for a single run. It refers to the section
// without copying it, so the section must outlive it.
class NumberWriter {
public:
    // A general code shows very large and very small doubles with an exponent, but never a decimal.
    NumberWriter(std::span<char> buffer, const Section& section, const Digits& digits, bool isDouble)
        : out_{buffer},
          section_{section},
          digits_{digits},
          exponent_{digits.exponent()},
          isDouble_{isDouble},
          minusPending_{section.addsMinus && digits.isNegative()} {}

    Formatted run() {
        MaskReader reader = section_.body;
        COLORREF color = 0;
        for (Step step; !(step = readStep(reader)).endsSection();) {
            if (step.code == Color) {
                color = reader.color(ColorEnd);
            } else {
                write(step);
            }
        }
        return out_.finish(color);
    }

private:
    void write(const Step& step) {
        switch (step.code) {
        case GroupedInteger:
        case Integer: return writeInteger(step);
        case Point: return writePoint();
        case Fraction: return writeFraction(step);
        case ScientificGroupedInteger:
        case ScientificInteger: return writeScientificInteger(step);
        case ScientificFraction: return writeScientificFraction(step);
        case ExponentSign: return out_.put(exponent_ < 0 ? '-' : '+');
        case ExponentMinus: return out_.put(exponent_ < 0 ? "-" : "");
        // The sign has a code of its own, so just the size is written, padded to the group's
        // zeros.
        case Exponent: return out_.putNumber(std::abs(exponent_), step.zeros);
        case General: return writeGeneral();
        // A number shorter than the picture starts at a negative index, which reads as '0': 1234
        // in 7 places starts at 4 - 7 = -3 and gives 0001234.
        case PictureKind: used_ = std::min(digits_.exponent() - step.count, 0); return;
        case PictureDigits: return writeNext(step.digits());
        case English:
        case PercentKind:
        case ScientificKind:
        case PlainKind: return;
        default:
            if (step.code < PositiveSection || step.code > LastSection) out_.put(static_cast<char>(step.code));
        }
    }

    void writeMinus() {
        // Whichever part of the number comes first writes the minus, and the exchange keeps later
        // parts from repeating it. Literals do not ask for it, so "$" before the digits gives $-5.
        if (std::exchange(minusPending_, false)) out_.put('-');
    }

    void writeSeparator(char separator) {
        // A locale may have no separator, and a zero byte in the text would end it early.
        if (separator != '\0') out_.put(separator);
    }

    // The digits with these indexes, and zeros where the number has none.
    void writeDigits(int first, int end, bool grouped = false) {
        for (int index = first; index < end; ++index) {
            // Groups are counted from the end: 1234567 gets separators before the indexes 1 and 4,
            // where 6 and 3 digits remain. The test against first prevents one at the very start.
            if (grouped && index > first && (end - index) % 3 == 0) writeSeparator(locale_.thousandsSeparator);
            out_.put(digits_[index]);
        }
    }

    void writeNext(int count) {
        writeDigits(used_, used_ + count);
        used_ += count;
    }

    void writeInteger(const Step& step) {
        writeMinus();
        const int whole = std::max(digits_.exponent(), 0);
        // Padding comes from negative indexes: 7 with three zeros starts at 1 - 3 = -2 and gives
        // 007. Without zeros in the mask, 0.5 writes no integer digit. The whole part is never
        // cut, however few digits the mask has.
        writeDigits(std::min(whole - step.zeros, 0), whole, step.code == GroupedInteger);
    }

    // A mask such as ".00" has no integer digits to carry the sign.
    void writePoint() {
        writeMinus();
        writeSeparator(locale_.decimalSeparator);
    }

    void writeFraction(const Step& step) {
        Digits significant = digits_;
        // Works on a copy, so that a "#" place shows no trailing zero while digits_ keeps its own.
        significant.dropTrailingZeros();
        const int first = digits_.exponent();
        // 12.5 has 3 - 2 = 1 fraction digit, raised to 2 by two zeros, which gives 50. For 0.05
        // the first index is -1, which supplies the 0 before the 5.
        writeDigits(first, first + std::clamp(significant.count() - first, step.zeros, step.digits()));
    }

    // Must run before the fraction and the exponent are written, since it sets the digits and the
    // exponent that they show.
    void writeScientificInteger(const Step& step) {
        writeMinus();
        used_ = step.digits();
        digits_.roundToCount(used_ + section_.places.value_or(0));
        // Taken after rounding, which may carry: with one integer digit and two places, 12345
        // becomes 1.23 with the exponent 4, but 99999 becomes 1.00 with 5. Zero keeps the exponent
        // 0 instead of getting -1.
        if (digits_.count() > 0) exponent_ = digits_.exponent() - used_;
        writeDigits(0, used_, step.code == ScientificGroupedInteger);
    }

    void writeScientificFraction(const Step& step) {
        writeDigits(used_, used_ + std::clamp(digits_.count() - used_, step.zeros, step.digits()));
    }

    void writeGeneral() {
        // A general code shows the sign itself, even in a separate section for negative values.
        minusPending_ = digits_.isNegative();
        writeMinus();
        const int point = digits_.exponent();
        // In the usual notation this means from 1e16 up, and below 0.00001.
        if (isDouble_ && (point > 16 || point < -4)) {
            out_.put(digits_[0]);
            writePoint();
            // At least one digit follows the point, so 1e20 shows as 1.0E+20.
            writeDigits(1, std::max(digits_.count(), 2));
            out_.put(point < 0 ? "E-" : "E+");
            return out_.putNumber(std::abs(point - 1));
        }
        point > 0 ? writeDigits(0, point) : out_.put('0');
        // Skipped when no digits are left after the whole part, so 1200 and 0 end without a
        // separator.
        if (digits_.count() > point) writePoint();
        writeDigits(point, digits_.count());
    }

    const LocaleSettings& locale_ = localeSettings();
    TextOutput out_;
    const Section& section_;
    // A copy of its own, because a scientific section rounds it.
    Digits digits_;
    int exponent_;  // as a scientific section shows it
    int used_ = 0;  // the next digit of a picture, or the first of a scientific fraction
    const bool isDouble_;
    bool minusPending_;
};

Formatted formatDoubleDigits(std::span<char> buffer, const ShFormatMask* mask, double value, int selector,
                             bool readsBack) {
    // The section is chosen before scaling and rounding, so -0.001 takes the negative one even if
    // it then shows as zero. Not-a-number compares false both ways and counts as zero.
    const auto section = chooseSection(mask, selector, (value > 0) - (value < 0));
    if (!section || !std::isfinite(value)) {
        TextOutput out{buffer};
        // Only the word is written, without the section's literals or color.
        if (section) out.put(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
        return out.finish();
    }

    // Near the top of the range, as with 1e307, multiplying by 100 would give infinity. The factor
    // is then applied to the decimal digits below.
    const bool percentOverflows = section->percent && !std::isfinite(value * 100);
    if (section->percent && !percentOverflows) value *= 100;
    // A scientific section is rounded later by significant digits, and a general one shows the
    // digits it has. With no fraction group, the others round to a whole number.
    if (!section->scientific && !section->general) value = roundForDisplay(value, section->places.value_or(0));
    Digits digits = readsBack ? Digits::readingBackAs(value) : Digits{value};
    if (percentOverflows) {
        digits.multiplyBy100();
        digits.dropTrailingZeros();
    }
    return NumberWriter{buffer, *section, digits, true}.run();
}

}  // namespace

Formatted formatDouble(std::span<char> buffer, const ShFormatMask* mask, double value, int selector) {
    return formatDoubleDigits(buffer, mask, value, selector, false);
}

Formatted formatDoubleExactly(std::span<char> buffer, const ShFormatMask* mask, double value, int selector) {
    return formatDoubleDigits(buffer, mask, value, selector, true);
}

Formatted formatDecimal(std::span<char> buffer, const ShFormatMask* mask, const SHDEC* value, int selector) {
    // A null pointer or a scale out of range is shown as zero.
    const bool isValid = value && value->scale >= 0 && value->scale <= SHDEC_MAX_SCALE;
    Digits digits{isValid ? *value : zeroDecimal};
    const auto section = chooseSection(mask, selector, digits.isNegative() ? -1 : digits.count() > 0);
    if (!section) return TextOutput{buffer}.finish();

    if (section->percent) digits.multiplyBy100();
    // Unlike with doubles, a general section that has a fraction group is rounded too. Without
    // one, the decimal keeps all its digits, trailing zeros included.
    if (!section->scientific && (section->places || !section->general)) {
        digits.roundToPlaces(section->places.value_or(0));
    }
    return NumberWriter{buffer, *section, digits, false}.run();
}

}  // namespace support
