// The two line-oriented spreadsheet formats, DIF and SYLK.
#include "support/saveas/number_fit.h"
#include "support/saveas/writer.h"

namespace support {
namespace {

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
        if (isLastColumn()) writeTopic("DATA", 0, 0, "");
        return true;
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        if (isFirstColumn()) out.bytes("-1,0\r\nBOT\r\n");
        if (of.isNumeric()) {
            const std::string_view number = plainNumber(of, value);
            out.bytes("0,");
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
        out.bytes(isFirstColumn() ? "C;Y" + std::to_string(sheetRow + 1) + ";X" : "C;X");
        out.bytes(std::to_string(column + 1) + ";K");
    }

    bool writeColumn(OsSaveColumn& added) override {
        if (!withHeadings()) return true;
        writeReference(0);
        out.bytes('"' + added.name + "\"\r\n");
        return true;
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        writeReference(sheetRow());
        if (of.isNumeric()) {
            out.bytes(plainNumber(of, value));
        } else {
            writeQuoted(out, value ? textOf(of, value) : "");
        }
        out.bytes(lineEnd);
        return true;
    }

    void writeTrailer() override { out.bytes("E\r\n"); }
};

}  // namespace
}  // namespace support

ZT_SAVE_FAMILY(Dif, support::DifWriter)
ZT_SAVE_FAMILY(Sylk, support::SylkWriter)
