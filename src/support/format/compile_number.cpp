// The compiler of number masks.
#include "support/format/mask_codes.h"
#include "support/format/mask_compiler.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace support {
namespace {

using namespace number_code;

constexpr uint32_t unusedCodes = 1u << 1 | 1u << 4 | 1u << 8 | 1u << 24 | 1u << 25 | 1u << 26;
constexpr MaskLanguage numberLanguage{PositiveSection, LastSection, SectionEnd, Color, ColorEnd, unusedCodes, false};

constexpr int longestMask = 999;
constexpr int mostDigits = 254;  // what a count byte can hold

// In these "S" stands for the symbol and "N" for the number. By "iCurrency", and by "iNegCurr".
constexpr std::string_view positiveCurrency[] = {"'S'N", "N'S'", "'S' N", "N 'S'"};
constexpr std::string_view negativeCurrency[] = {"('S'N)", "'-S'N",   "'S-'N", "'S'N'-'",
                                                 "(N'S')", "'-'N'S'", "N'-S'", "N'S-'"};

std::string currencyMask(std::span<const std::string_view> patterns, int choice) {
    const LocaleSettings& settings = localeSettings();
    std::string number = "#,##0";
    if (settings.currencyDigits > 0) {
        number.append(".").append(static_cast<size_t>(std::min(settings.currencyDigits, longestMask)), '0');
    }
    std::string mask;
    for (const char c : patterns[choice >= 0 && choice < std::ssize(patterns) ? static_cast<size_t>(choice) : 0]) {
        mask += c == 'S' ? settings.currencySymbol : c == 'N' ? number : std::string{c};
    }
    return mask;
}

bool isDigitPosition(char c) { return c == '#' || c == '0'; }

class NumberMaskCompiler : MaskCompiler {
public:
    NumberMaskCompiler(std::string_view mask, size_t size) : MaskCompiler{numberLanguage, mask, size} {}

    CompiledMask run() {
        checkLength();
        do {
            compileSection();
        } while (more() && skip(";"));
        return finish();
    }

private:
    struct Section {
        size_t body = 0;  // the kind and the count are the two bytes before it
        uint8_t kind = PlainKind;
        int count = 0;  // of a picture's positions, or else of the last group's digits
        bool hasInteger = false;
        bool hasPoint = false;
        bool hasOtherCodes = false;  // colours and keys
        std::vector<size_t> groups;  // where their codes are
    };

    void checkLength() {
        if (std::ssize(source_) > longestMask) fail(SH_FORMAT_TOO_LARGE);
    }

    void compileSection() {
        startSection();
        write({PlainKind, 1});
        section_ = {};
        section_.body = bytes_.size();
        if (!more()) return fail(SH_FORMAT_UNEXPECTED_END);

        while (more() && peek() != ';') section_.kind == PictureKind ? compilePicture() : compileNext();
        bytes_[section_.body - 2] = static_cast<char>(section_.kind);
        bytes_[section_.body - 1] = static_cast<char>(section_.count + 1);
    }

    void compileNext() {
        if (isDigitPosition(peek())) return compileGroup();
        if (lower(peek()) == 'e' && (peek(1) == '+' || peek(1) == '-') && isDigitPosition(peek(2))) {
            return compileExponent();
        }
        switch (const char c = next()) {
        case '.': return compilePoint();
        case '%': setKind(PercentKind); return writeLiteral(c);
        case '[': return compileKey();
        case '\\': return compileEscape();
        case '\'': return compileQuoted(c);
        default:
            if (!isPlainLiteral(c)) becomePicture();
            return writeLiteral(c);
        }
    }

    // In country 1 stray characters mark masks such as telephone numbers; elsewhere they are currency signs.
    bool isPlainLiteral(char c) {
        if (std::string_view{":$+() "}.find(c) != std::string_view::npos) return true;
        if (c == '-' && sectionIndex() == 1 && bytes_.size() == section_.body) return true;
        if (!country_) country_ = intlNumber("iCountry", 1);
        return *country_ != 1;
    }

    void setKind(uint8_t kind) {
        if (section_.kind != PlainKind && section_.kind != kind) fail(SH_FORMAT_BAD_CHARACTER);
        section_.kind = kind;
    }

    void compileGroup() {
        uint8_t code = section_.kind == ScientificKind ? Exponent : section_.hasPoint ? Fraction : Integer;
        const bool isInteger = code == Integer;
        if (isInteger && section_.hasInteger) return becomePicture();
        section_.hasInteger |= isInteger;

        int zeros = 0;
        int hashes = 0;
        while (isDigitPosition(peek())) {
            ++(next() == '0' ? zeros : hashes);
            if (isInteger && isDigitPosition(peek(1)) && skip(",")) code = GroupedInteger;
        }
        const size_t at = bytes_.size();
        setCount(zeros + hashes);
        write({code, zeros + 1, hashes + 1});
        section_.groups.push_back(at);
    }

    void setCount(int count) {
        if (count > mostDigits) fail(SH_FORMAT_TOO_LARGE);
        section_.count = count;
    }

    void compilePoint() {
        if (section_.hasPoint) fail(SH_FORMAT_TOO_MANY_PERIODS);
        section_.hasPoint = true;
        write({Point});
    }

    void compileExponent() {
        writeLiteral(next());
        write({next() == '+' ? ExponentSign : ExponentMinus});
        setKind(ScientificKind);
        for (const size_t at : section_.groups) {
            if (bytes_[at] <= Fraction) bytes_[at] += ScientificGroupedInteger - GroupedInteger;
        }
    }

    // Only literals and one plain integer group may have come before; the count is that group's.
    void becomePicture() {
        if (section_.hasPoint || section_.hasOtherCodes) fail(SH_FORMAT_BAD_CHARACTER);
        for (const size_t at : section_.groups) {
            if (bytes_[at] != Integer) fail(SH_FORMAT_BAD_CHARACTER);
            bytes_[at] = PictureDigits;
        }
        section_.kind = PictureKind;
    }

    void compilePicture() {
        const char c = next();
        if (!isDigitPosition(c)) return writeLiteral(c);
        setCount(section_.count + 1);
        write({PictureDigits, 2, 1});
    }

    void compileKey() {
        const size_t start = position_ - 1;
        const auto name = compileBracket();
        if (name == "currency") return expandCurrency(start);
        section_.hasOtherCodes = true;
        if (name == "english") return write({English});
        if (name == "general") return write({General});
        if (name) fail(SH_FORMAT_UNKNOWN_KEY);
    }

    // Replaces the bracket that has just been read, and goes back to read what replaced it.
    void expandCurrency(size_t start) {
        if (sectionIndex() > 2) return fail(SH_FORMAT_UNKNOWN_KEY);
        const std::string positive = currencyMask(positiveCurrency, localeSettings().currencyPosition);
        const std::string negative = currencyMask(negativeCurrency, localeSettings().negativeCurrencyForm);
        const size_t length = position_ - start;
        if (length == source_.size()) {
            source_ = positive + ';' + negative;
        } else {
            source_.replace(start, length, sectionIndex() == 1 ? negative : positive);
        }
        position_ = start;
        checkLength();
    }

    Section section_;
    std::optional<int> country_;  // "iCountry", read at the first character that needs it, once a compile
};

}  // namespace

CompiledMask compileNumberMask(std::string_view mask, size_t size) { return NumberMaskCompiler{mask, size}.run(); }

}  // namespace support
