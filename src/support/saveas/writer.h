// What the writers of all exchange formats share: the calling protocol, the output file and the texts of values.
#pragma once

#include <zentable/files.h>
#include <zentable/save_as.h>

#include <optional>
#include <string>
#include <vector>

#include "support/format/format.h"
#include "support/os/replaced_file.h"
#include "support/storage/bytes.h"

namespace support {

struct SaveRequest {
    QxstgHeap* heap;
    uint32_t pool;
    const char* fileName;
    int32_t rows;
    int32_t columns;
    uint32_t flags;
};

struct OsSaveColumn {
    std::string name;
    int32_t width;
    uint8_t type;

    bool isNumeric() const { return type == OS_SAVE_NUMBER || type == OS_SAVE_DECIMAL; }
    bool isTemporal() const { return type >= OS_SAVE_DATE_TIME && type <= OS_SAVE_TIME; }
};

constexpr std::string_view lineEnd = "\r\n";

// The caller's values need not be aligned.
template <class T>
T valueAt(const void* value) {
    T copy;
    std::memcpy(&copy, value, sizeof copy);
    return copy;
}

// Between two quote characters, with those inside doubled.
void writeQuoted(ByteWriter& out, std::string_view text, char quote = '"');

}  // namespace support

// One run of a writer. A format writes into `out`, and says with false that it refuses something.
struct OsSaveContext {
    explicit OsSaveContext(const support::SaveRequest& request);
    OsSaveContext(const OsSaveContext&) = delete;
    virtual ~OsSaveContext();

    bool begin();
    bool addColumn(support::OsSaveColumn column);
    bool addItem(const void* value);
    bool end();

protected:
    virtual bool withinLimits() const { return true; }
    virtual void writeHeader() {}
    // The column has been added to `columns`, and may be adjusted.
    virtual bool writeColumn(support::OsSaveColumn& column) = 0;
    virtual bool writeItem(const support::OsSaveColumn& column, const void* value) = 0;
    virtual void writeTrailer() {}

    virtual bool open();
    // Passes on what `out` holds.
    virtual bool emit();
    virtual bool close(bool keep);

    bool withHeadings() const { return (request.flags & OS_SAVE_HEADINGS) != 0; }
    bool isFirstColumn() const { return column == 0; }
    bool isLastColumn() const { return column == request.columns - 1; }
    // Counted as in a spreadsheet: a row of headings is row 0.
    int64_t sheetRow() const { return int64_t{row} + withHeadings(); }
    // What was handed over does not fit the format, so the file would not be the one asked for: End fails, and the
    // file that was there stays.
    void refuseFile() { refused = true; }

    // A value that is not null, as the user's locale writes it, a number with the digits that read back as it; empty
    // for an unknown type. These texts last until the next one is made.
    std::string_view textOf(const support::OsSaveColumn& column, const void* value);
    // A number or decimal with "." whatever the locale. Null is 0, and 0.0 for a decimal.
    std::string_view plainNumber(const support::OsSaveColumn& column, const void* value);

    const support::SaveRequest request;  // its file name lasts only as long as `begin`
    std::vector<support::OsSaveColumn> columns;
    int32_t row = 0;
    int32_t column = 0;
    support::ByteWriter out;

private:
    std::string_view dateTimeText(uint8_t type, const ShDateTime& value);

    // The output is written beside the file it replaces, and takes its place when it is closed complete.
    std::optional<support::ReplacedFile<char>> replaced;
    OsFile file{};
    bool isOpen = false;
    bool lostOutput = false;
    bool refused = false;
    support::CompiledMask numberMask = support::compileNumberMask("[GENERAL]");
    support::CompiledMask dateTimeMask = support::compileDateTimeMask("[SHORTDATE] [TIME]");
    support::CompiledMask dateMask = support::compileDateTimeMask("[SHORTDATE]");
    support::CompiledMask timeMask = support::compileDateTimeMask("[TIME]");
    std::string timeSeparator;
    char buffer[320];
};

namespace support {

// Null when the writer cannot begin.
template <class Writer>
OsSaveContext* beginWriter(const SaveRequest& request) noexcept try {
    auto writer = std::make_unique<Writer>(request);
    return writer->begin() ? writer.release() : nullptr;
} catch (const std::exception&) {
    return nullptr;
}

int32_t writerColumn(OsSaveContext* writer, const char* name, int32_t width, int32_t type) noexcept;
int32_t writerItem(OsSaveContext* writer, const void* value) noexcept;
int32_t endWriter(OsSaveContext* writer) noexcept;
// Ends a writer without its file: the file that was there stays as it was.
void abandonWriter(OsSaveContext* writer) noexcept;

}  // namespace support

// The four exports of one family.
#define ZT_SAVE_FAMILY(Family, Writer)                                                                             \
    OsSaveContext* ZTAPI osSave##Family##Begin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows, \
                                               int32_t columns, uint32_t flags) {                                  \
        return support::beginWriter<Writer>({heap, pool, fileName, rows, columns, flags});                         \
    }                                                                                                              \
    int32_t ZTAPI osSave##Family##Column(OsSaveContext* writer, const char* name, int32_t width, int32_t type) {   \
        return support::writerColumn(writer, name, width, type);                                                   \
    }                                                                                                              \
    int32_t ZTAPI osSave##Family##Item(OsSaveContext* writer, const void* value) {                                 \
        return support::writerItem(writer, value);                                                                 \
    }                                                                                                              \
    int32_t ZTAPI osSave##Family##End(OsSaveContext* writer) { return support::endWriter(writer); }
