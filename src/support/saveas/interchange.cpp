// The two line-oriented spreadsheet formats, DIF and SYLK.
#include "support/saveas/number_fit.h"
#include "support/saveas/writer.h"

namespace support {
namespace {

// A DIF file is a header of three-line topics, then the rows: BOT opens a row, a value takes a
// line with its type and a line after it, and EOD ends the data.
class DifWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

private:
    void writeTopic(std::string_view topic, int32_t vector, int32_t value, std::string_view text) {
        out.bytes(std::string{topic} + "\r\n" + std::to_string(vector) + "," + std::to_string(value) + "\r\n\"" +
                  std::string{text} + "\"\r\n");
    }

    void writeHeader() override {
        writeTopic("TABLE", 0, 1, request.fileName);
        writeTopic("VECTORS", 0, request.columns, "");
        writeTopic("TUPLES", 0, request.rows, "");
    }

    bool writeColumn(OsSaveColumn& added) override {
        writeTopic("LABEL", column + 1, 1, added.name);
        // DATA closes the header, so it waits for the last label and comes before the first value.
        if (isLastColumn()) writeTopic("DATA", 0, 0, "");
        return true;
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        if (isFirstColumn()) out.bytes("-1,0\r\nBOT\r\n");
        if (of.isNumeric()) {
            // A null number comes back as 0 here, while a null text below becomes an empty pair of
            // quotes.
            const std::string_view number = plainNumber(of, value);
            out.bytes("0,");
            // A number too long for the field loses fraction digits: 0.12345678901234567 becomes
            // 0.1234567890123. One that cannot be shortened so, such as a whole number of 16
            // digits, is written in full.
            out.bytes(roundedToField(number).value_or(std::string{number}));
            out.bytes("\r\nV");
        } else {
            out.bytes("1,0\r\n");
            writeQuoted(out, value ? textOf(of, value) : "");
        }
        out.bytes(lineEnd);
        return true;
    }

    void writeTrailer() override { out.bytes("-1,0\r\nEOD\r\n"); }
};

class SylkWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

private:
    void writeHeader() override {
        out.bytes("ID;PQX\r\nB;Y" + std::to_string(request.rows) + ";X" + std::to_string(request.columns) + "\r\n");
    }

    // Only a row's first cell names the row.
    void writeReference(int64_t sheetRow) {
        // The file counts rows and columns from 1. With headings the first data row is sheet row
        // 1, so its cells begin C;Y2;X1;K and C;X2;K.
        out.bytes(isFirstColumn() ? "C;Y" + std::to_string(sheetRow + 1) + ";X" : "C;X");
        out.bytes(std::to_string(column + 1) + ";K");
    }

    // Readers end a text at a ";" that is not doubled, and a record at a line break, but take a quote inside it as
    // it stands.
    void writeText(std::string_view text) {
        static constexpr std::string_view lineBreak = "\x1B :";
        out.u8('"');
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == ';') {
                out.bytes(";;");
            } else if (c == '\r' || c == '\n') {
                out.bytes(lineBreak);
                // A CR LF pair is one break, so its LF is skipped and the text gets a single break
                // sequence.
                if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            } else {
                out.u8(c);
            }
        }
        out.u8('"');
    }

    bool writeColumn(OsSaveColumn& added) override {
        if (!withHeadings()) return true;
        // sheetRow() counts the heading row already and would give 1 here, so row 0 is passed
        // outright.
        writeReference(0);
        writeText(added.name);
        out.bytes(lineEnd);
        return true;
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        writeReference(sheetRow());
        if (of.isNumeric()) {
            out.bytes(plainNumber(of, value));
        } else {
            writeText(value ? textOf(of, value) : "");
        }
        out.bytes(lineEnd);
        return true;
    }

    void writeTrailer() override { out.bytes("E\r\n"); }
};

}  // namespace
}  // namespace support

// Defines osSaveDifBegin, osSaveDifColumn, osSaveDifItem and osSaveDifEnd. Only Begin names the
// class; the others reach it through the pointer that Begin returned.
ZT_SAVE_FAMILY(Dif, support::DifWriter)
ZT_SAVE_FAMILY(Sylk, support::SylkWriter)
