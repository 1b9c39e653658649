// dBase II and dBase III tables.
#include <windows.h>

#include <cstdio>

#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/saveas/number_fit.h"
#include "support/saveas/writer.h"
#include "support/text/ascii.h"
#include "support/text/multibyte.h"

namespace support {
namespace {

constexpr int32_t widestField = 255;
constexpr size_t longestName = 10;
constexpr uint8_t endOfFields = 0x0D;
constexpr uint8_t endOfFile = 0x1A;

// The fraction digits that a dBase III number field declares, and with which readers show its numbers. Each text
// carries as many as the field holds, so that no reader finds fewer digits than the field can give.
constexpr int numberDecimals = 7;

struct CodePageMark {
    UINT codePage;
    uint8_t mark;
};

// The marks by which readers of dBase III tables know the ANSI code pages.
constexpr CodePageMark codePageMarks[] = {
    {874, 0x7C},  {932, 0x7B},  {936, 0x7A},  {949, 0x79},  {950, 0x78},  {1250, 0xC8}, {1251, 0xC9},
    {1252, 0x03}, {1253, 0xCB}, {1254, 0xCA}, {1255, 0x7D}, {1256, 0x7E}, {1257, 0xCC},
};

// 0 for a code page that has no mark.
uint8_t markOf(UINT codePage) {
    const auto* found = std::ranges::find(codePageMarks, codePage, &CodePageMark::codePage);
    return found == std::end(codePageMarks) ? 0 : found->mark;
}

double numberOf(const OsSaveColumn& of, const void* value) {
    if (!value) return 0;
    return of.type == OS_SAVE_NUMBER ? valueAt<double>(value) : decimalToDouble(valueAt<SHDEC>(value));
}

template <int version>
class DbaseWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

private:
    static constexpr bool second = version == 2;
    static constexpr int32_t maxRows = second ? 65535 : 1'000'000'000;
    static constexpr int32_t maxColumns = second ? 32 : 128;
    static constexpr int32_t maxRecordWidth = second ? 1000 : 4000;
    static constexpr size_t descriptorSize = second ? 16 : 32;

    bool withinLimits() const override { return request.rows <= maxRows && request.columns <= maxColumns; }

    void writeHeader() override {
        const ShDateTime today = currentDateTime();
        out.u8(version);
        if (second) {
            out.u16(request.rows);
            for (const int field : {today.month + 1, +today.day, +today.year}) out.u8(field);
        } else {
            for (const int field : {+today.year, today.month + 1, +today.day}) out.u8(field);
            out.u32(request.rows);
            out.u16(descriptorSize * (request.columns + 1) + 1);
        }
    }

    static int32_t widthOf(const OsSaveColumn& column) {
        if (column.isNumeric()) return numberFieldWidth + 1;
        if (column.isTemporal()) return second && column.type != OS_SAVE_TIME ? 10 : 8;
        if (column.type == OS_SAVE_TEXT && column.width <= 0) return widestField;
        return std::clamp(column.width, 0, widestField);
    }

    bool writeColumn(OsSaveColumn& added) override {
        added.width = widthOf(added);
        recordWidth += added.width;
        if (recordWidth > maxRecordWidth) return false;
        if (isLastColumn()) writeFields();
        return true;
    }

    void writeFields() {
        out.u16(recordWidth + 1);
        if (!second) {
            // Texts are written in the ANSI code page, as the caller hands them over.
            constexpr size_t beforeMark = 17, afterMark = 2;
            out.fill(beforeMark);
            out.u8(markOf(GetACP()));
            out.fill(afterMark);
        }
        for (const OsSaveColumn& field : columns) {
            const size_t start = out.size();
            out.text(wholeCharacters(upperSingleBytes(field.name), longestName), longestName + 1);
            const bool isDate = !second && (field.type == OS_SAVE_DATE_TIME || field.type == OS_SAVE_DATE);
            out.u8(field.isNumeric() ? 'N' : isDate ? 'D' : 'C');
            if (!second) out.fill(4);
            out.u8(field.width);
            if (!second) out.u8(field.isNumeric() ? numberDecimals : 0);
            out.padTo(start + descriptorSize);
        }
        out.u8(endOfFields);
        // The older header always has room for all descriptors.
        if (second) out.fill((maxColumns - columns.size()) * descriptorSize);
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        if (isFirstColumn()) out.u8(' ');
        if (of.isNumeric()) {
            writeNumber(of, value);
        } else if (value && of.isTemporal()) {
            writeDateOrTime(of, valueAt<ShDateTime>(value));
        } else {
            out.text(value ? wholeCharacters(textOf(of, value), of.width) : "", of.width, ' ');
        }
        return true;
    }

    // Rounded to the field, never cut. The older format writes the locale's own text where it fits.
    void writeNumber(const OsSaveColumn& of, const void* value) {
        const double number = numberOf(of, value);
        std::optional<std::string> fitted =
            second ? roundedToField(plainNumber(of, value)) : nearestInField(number, numberDecimals);
        const std::string text = fitted ? *fitted : scientificInField(number);
        out.fill(of.width - text.size(), ' ');
        out.bytes(text);
    }

    void writeDateOrTime(const OsSaveColumn& of, const ShDateTime& value) {
        char text[32] = "";
        if (of.type == OS_SAVE_TIME) {
            if (hasTime(value))
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", value.hour, value.minute, value.second);
        } else if (hasDate(value)) {
            std::snprintf(text, sizeof text, second ? "%04d/%02d/%02d" : "%04d%02d%02d", fullYear(value),
                          value.month + 1, value.day);
        }
        out.text(text, of.width, ' ');
    }

    void writeTrailer() override { out.u8(endOfFile); }

    int32_t recordWidth = 0;
};

}  // namespace
}  // namespace support

ZT_SAVE_FAMILY(Dbase2, support::DbaseWriter<2>)
ZT_SAVE_FAMILY(Dbase3, support::DbaseWriter<3>)
