// The two binary spreadsheet formats, BIFF2 and WK1: sequences of records, each a type, a length and its data.
#include <algorithm>

#include "support/decimal/decimal.h"
#include "support/saveas/writer.h"
#include "support/text/multibyte.h"

namespace support {
namespace {

class WorksheetWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

protected:
    enum class Label { Heading, Data };

    virtual void writeLabel(uint16_t atRow, std::string_view text, Label kind) = 0;
    virtual void writeNumber(uint16_t atRow, double number) = 0;
    virtual bool skipsUnknownTypes() const = 0;
    // The rows that the sheet can hold, a row of headings included.
    virtual int64_t sheetRows() const = 0;
    virtual int32_t sheetColumns() const = 0;

    void beginRecord(uint16_t type, size_t length) {
        out.u16(type);
        out.u16(static_cast<uint16_t>(length));
    }

    void writeRecord(uint16_t type, std::initializer_list<int32_t> words) {
        beginRecord(type, words.size() * sizeof(uint16_t));
        for (const int32_t word : words) out.u16(static_cast<uint16_t>(word));
    }

private:
    bool writeColumn(OsSaveColumn& added) override {
        if (column >= sheetColumns()) return false;
        if (withHeadings()) writeLabel(0, added.name, Label::Heading);
        return true;
    }

    // The row count given to Begin need not be the rows that follow, so a sheet that runs out of rows is found here.
    bool writeItem(const OsSaveColumn& of, const void* value) override {
        if (sheetRow() >= sheetRows() || column >= sheetColumns()) {
            refuseFile();
            return false;
        }
        if (!value) return true;
        const auto atRow = static_cast<uint16_t>(sheetRow());
        if (of.isNumeric()) {
            writeNumber(atRow,
                        of.type == OS_SAVE_NUMBER ? valueAt<double>(value) : decimalToDouble(valueAt<SHDEC>(value)));
        } else if (of.type == OS_SAVE_TEXT || of.isTemporal()) {
            writeLabel(atRow, textOf(of, value), Label::Data);
        } else {
            return skipsUnknownTypes();
        }
        return true;
    }
};

class BiffWriter : public WorksheetWriter {
public:
    using WorksheetWriter::WorksheetWriter;

private:
    enum Record : uint16_t {
        Dimensions = 0x00,
        Number = 0x03,
        Text = 0x04,
        Begin = 0x09,
        End = 0x0A,
        NumberFormat = 0x1E,
        Font = 0x31,
        CodePage = 0x42,
        CellFormat = 0x43,
    };
    static constexpr int32_t formatVersion = 2;
    static constexpr int32_t worksheetKind = 0x10;
    static constexpr size_t attributeBytes = 3;
    static constexpr size_t longestLabel = 255;
    static constexpr int64_t rowsOfSheet = 16384;
    static constexpr int32_t columnsOfSheet = 256;
    static constexpr uint16_t fontHeight = 200;  // in twentieths of a point
    static constexpr std::string_view fontName = "Arial";
    static constexpr std::string_view generalFormat = "General";

    bool skipsUnknownTypes() const override { return false; }
    int64_t sheetRows() const override { return rowsOfSheet; }
    int32_t sheetColumns() const override { return columnsOfSheet; }

    // Readers take no more columns than this, and every column is declared, so more are refused before anything is
    // written. Rows are counted as they come.
    bool withinLimits() const override { return request.columns <= columnsOfSheet; }

    // Readers need the code page to decode the labels, and a font, a number format and a cell format for the cells'
    // attribute bytes, which are all 0, to point at: xlrd takes a cell whose number format is missing for text.
    void writeHeader() override {
        writeRecord(Begin, {formatVersion, worksheetKind});
        writeRecord(CodePage, {static_cast<int32_t>(GetACP())});
        beginRecord(Font, 2 * sizeof(uint16_t) + 1 + fontName.size());
        out.u16(fontHeight);
        out.u16(0);
        out.u8(fontName.size());
        out.bytes(fontName);
        // The first number format is number 0.
        beginRecord(NumberFormat, 1 + generalFormat.size());
        out.u8(generalFormat.size());
        out.bytes(generalFormat);
        beginRecord(CellFormat, 4);
        out.fill(4);
        // Past the sheet's last row the count would only mislead: no such row can be written.
        const auto rows = std::clamp<int64_t>(int64_t{request.rows} + withHeadings(), 0, rowsOfSheet);
        writeRecord(Dimensions, {0, static_cast<int32_t>(rows), 0, request.columns});
    }

    void beginCell(Record type, uint16_t atRow, size_t valueSize) {
        beginRecord(type, 2 * sizeof(uint16_t) + attributeBytes + valueSize);
        out.u16(atRow);
        out.u16(column);
        out.fill(attributeBytes);
    }

    void writeLabel(uint16_t atRow, std::string_view text, Label) override {
        text = wholeCharacters(text, longestLabel);
        beginCell(Text, atRow, 1 + text.size());
        out.u8(text.size());
        out.bytes(text);
    }

    void writeNumber(uint16_t atRow, double number) override {
        beginCell(Number, atRow, sizeof number);
        out.f64(number);
    }

    void writeTrailer() override { writeRecord(End, {}); }
};

class Wk1Writer : public WorksheetWriter {
public:
    using WorksheetWriter::WorksheetWriter;

private:
    enum Record : uint16_t { Begin = 0x00, End = 0x01, Range = 0x06, Number = 0x0E, Text = 0x0F };
    static constexpr int32_t formatVersion = 0x0406;
    static constexpr uint8_t generalFormat = 0x71;
    static constexpr char leftAligned = '\'';
    static constexpr size_t longestData = 239;
    static constexpr size_t longestHeading = UINT16_MAX - 7;  // what a record can hold

    bool skipsUnknownTypes() const override { return true; }
    int64_t sheetRows() const override { return UINT16_MAX + 1; }
    int32_t sheetColumns() const override { return UINT16_MAX + 1; }

    // RANGE gives the row count as its last row. A count that it cannot hold would wrap, and Calc would then read
    // only half of the rows; the last row that can be written is what it holds instead.
    void writeHeader() override {
        writeRecord(Begin, {formatVersion});
        writeRecord(Range, {0, 0, request.columns, std::clamp<int32_t>(request.rows, 0, UINT16_MAX)});
    }

    void beginCell(Record type, uint16_t atRow, size_t valueSize) {
        beginRecord(type, 1 + 2 * sizeof(uint16_t) + valueSize);
        out.u8(generalFormat);
        out.u16(column);
        out.u16(atRow);
    }

    void writeLabel(uint16_t atRow, std::string_view text, Label kind) override {
        text = wholeCharacters(text, kind == Label::Data ? longestData : longestHeading);
        beginCell(Text, atRow, 1 + text.size() + 1);
        out.u8(leftAligned);
        out.text(text);
    }

    void writeNumber(uint16_t atRow, double number) override {
        beginCell(Number, atRow, sizeof number);
        out.f64(number);
    }

    void writeTrailer() override { writeRecord(End, {}); }
};

}  // namespace
}  // namespace support

ZT_SAVE_FAMILY(Excel, support::BiffWriter)
ZT_SAVE_FAMILY(Wk, support::Wk1Writer)
