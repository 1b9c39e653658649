// The compiler of date and time masks.
#include "support/format/mask_codes.h"
#include "support/format/mask_compiler.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

namespace support {
namespace {

using namespace date_code;

constexpr MaskLanguage dateLanguage{FirstSection, LastSection, SectionEnd, Color, ColorEnd, 1u << 27, false};

// Both the longest mask in win.ini and the buffer size that it must compile into.
constexpr size_t localeMaskLimit = 99;

// Where a mask comes from. A locale's mask may only name the sources after its own, or it would include itself.
enum class Source { Caller, LocaleDate, LocaleTime };

std::string shortDateMask() {
    const std::string mask = intlText("sShortDate", "m/d/yy");
    if (mask.size() > localeMaskLimit || intlText("sDate", "/") != "'") return mask;
    std::string escaped;
    for (const char c : mask) escaped.append(c == '\'' && !escaped.empty() ? 4 : 1, c);
    return escaped;
}

std::string timeMask() {
    const std::string separator = intlText("sTime", ":");
    const std::string quoted = separator == "'" ? "''''" : "'" + separator + "'";
    return "hh" + quoted + "mm" + quoted + "ss";
}

class DateMaskCompiler : MaskCompiler {
public:
    DateMaskCompiler(std::string_view mask, size_t size, Source origin)
        : MaskCompiler{dateLanguage, mask, size}, origin_{origin} {}

    CompiledMask run() {
        do {
            startSection();
            if (!more()) fail(SH_FORMAT_UNEXPECTED_END);
            while (more() && peek() != ';') compileNext();
        } while (more() && skip(";"));
        return finish();
    }

private:
    void compileNext() {
        if (lower(peek()) == 'a') return compileHalfOfDay();
        switch (const char c = next(); lower(c)) {
        case 'm': return compileMonthOrMinute();
        case 'd': return compileField('d', Day, 4, SH_FORMAT_BAD_DAY);
        case 'y': return compileYear();
        case 'h': afterHour_ = true; return compileField('h', Hour, 2, SH_FORMAT_BAD_HOUR);
        case 's': return compileField('s', Second, 2, SH_FORMAT_BAD_SECOND);
        case 'f': return compileFraction();
        case '[': return compileKey();
        case '\\': return compileEscape();
        case '"': return compileQuoted(c);
        case '\'': return compileSingleQuoted();
        default: return writeLiteral(c);
        }
    }

    // The length of a run whose first letter has been read.
    int readRun(char letter) {
        int length = 1;
        for (; lower(peek()) == letter; next()) ++length;
        return length;
    }

    // Each further letter of the run selects the next code.
    void compileField(char letter, int firstCode, int longestRun, int error) {
        const int length = readRun(letter);
        length > longestRun ? fail(error) : write({firstCode + length - 1});
    }

    void compileMonthOrMinute() {
        if (!afterHour_) return compileField('m', Month, 4, SH_FORMAT_BAD_MONTH);
        afterHour_ = false;
        compileField('m', Minute, 2, SH_FORMAT_BAD_MINUTE);
    }

    void compileYear() {
        const int length = readRun('y');
        if (length != 2 && length != 4) fail(SH_FORMAT_BAD_YEAR);
        write({length == 2 ? TwoDigitYear : FourDigitYear});
    }

    void compileFraction() {
        const int length = readRun('f');
        length > 6 ? fail(SH_FORMAT_BAD_FRACTION) : write({Fraction, length});
    }

    void compileHalfOfDay() {
        int code = UpperAmPm;
        for (const std::string_view form : {"AM/PM", "am/pm", "A/P", "a/p"}) {
            if (skip(form)) break;
            ++code;
        }
        if (code > LowerAP) fail(SH_FORMAT_BAD_AM_PM);
        write({code});
        afterHour_ = false;
        for (; clockFrom_ < bytes_.size(); ++clockFrom_) {
            char& byte = bytes_[clockFrom_];
            if (byte == Hour) byte = ClockHour;
            if (byte == TwoDigitHour) byte = TwoDigitClockHour;
        }
    }

    void compileSingleQuoted() {
        for (compileQuoted('\''); more() && skip("'"); compileQuoted('\'')) writeLiteral('\'');
    }

    void compileKey() {
        const auto name = compileBracket();
        if (!name) return;
        if (name == "current") return write({Current});
        if (name == "shortdate" || name == "general") return insert(shortDateMask(), Source::LocaleDate);
        if (name == "longdate") return insert(intlText("sLongDate", "mmmm d, yyyy"), Source::LocaleDate);
        if (name == "time") return insert(timeMask(), Source::LocaleTime);
        fail(SH_FORMAT_UNKNOWN_KEY);
    }

    void insert(const std::string& mask, Source origin) {
        if (origin <= origin_) return fail(SH_FORMAT_UNKNOWN_KEY);
        if (mask.size() > localeMaskLimit) return fail(SH_FORMAT_TOO_LARGE);
        const CompiledMask inner = DateMaskCompiler{mask, localeMaskLimit, origin}.run();
        if (!inner) return fail(inner.error);
        for (const char byte : inner.bytes) {
            if (byte < SectionEnd || byte > LastSection) write({byte});
        }
    }

    const Source origin_;
    bool afterHour_ = false;  // the next run of "m" is a minute
    size_t clockFrom_ = 0;    // the hours before this byte are on the 12-hour clock already
};

}  // namespace

CompiledMask compileDateTimeMask(std::string_view mask, size_t size) {
    return DateMaskCompiler{mask, size, Source::Caller}.run();
}

}  // namespace support
