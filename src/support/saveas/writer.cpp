/*
 * Runs a writer from begin() through its columns and its values, row by row, to end(). In each
 * step the format fills out, and emit() then passes those bytes to a temporary file. A failed
 * write or a refusal is remembered in lostOutput or refused, and end() keeps the file only when
 * neither is set. Texts of numbers and dates share one buffer, so each must be used before the
 * next is made.
 */
#include "support/saveas/writer.h"

#include <charconv>
#include <cstdio>

#include "support/decimal/decimal.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

constexpr size_t numberRoom = 30;
// The longest date and time still fits the buffer of 320: 299, a separator of 9, 6 digits and the
// closing zero make 315.
constexpr size_t dateTimeRoom = 299;
constexpr size_t longestTimeSeparator = 9;

// Turns an exception into 0, so that none leaves the exported functions; a null writer gives 0
// too.
template <class Work>
int32_t succeeds(OsSaveContext* writer, Work work) noexcept try {
    return writer && work();
} catch (const std::exception&) {
    return 0;
}

}  // namespace

OsSaveContext::OsSaveContext(const SaveRequest& request)
    : request{request}, timeSeparator{intlText("sTime", ":").substr(0, longestTimeSeparator)} {}

OsSaveContext::~OsSaveContext() {
    // A writer destroyed before close() gives its file up. Members are destroyed after this body,
    // so the file is closed before replaced goes.
    if (isOpen) osFileClose(&file, false);
}

bool OsSaveContext::begin() {
    // The limits come before open(), so a refused request creates no file.
    if (request.columns < 0 || !withinLimits() || !open()) return false;
    writeHeader();
    return emit();
}

bool OsSaveContext::addColumn(OsSaveColumn added) {
    if (std::cmp_greater_equal(columns.size(), request.columns)) return false;
    const bool accepted = writeColumn(columns.emplace_back(std::move(added)));
    // A column that the format cannot hold leaves a file without it.
    if (!accepted) refuseFile();
    // Back at 0 once all announced columns are there. Until then addItem() refuses values: with 2
    // of 3 columns added, column is 2 and so is columns.size().
    column = isLastColumn() ? 0 : column + 1;
    return emit() && accepted;
}

bool OsSaveContext::addItem(const void* value) {
    if (std::cmp_greater_equal(column, columns.size())) return false;
    const bool accepted = writeItem(columns[column], value);
    // Tested before the next line moves column on, and held at INT32_MAX rather than overflowing.
    if (isLastColumn() && row < INT32_MAX) ++row;
    column = isLastColumn() ? 0 : column + 1;
    return emit() && accepted;
}

bool OsSaveContext::end() {
    writeTrailer();
    return close(emit() && !lostOutput && !refused);
}

bool OsSaveContext::open() {
    if (!replaced.emplace(request.fileName)) return false;
    return isOpen = osFileOpenNew(request.heap, request.pool, &file, replaced->temporary(), 0);
}

bool OsSaveContext::emit() {
    const auto size = static_cast<uint32_t>(out.size());
    const bool written = size == 0 || osFileWrite(&file, out.data().data(), size) == size;
    out.clear();
    lostOutput = lostOutput || !written;
    return written;
}

bool OsSaveContext::close(bool keep) {
    // Cleared first, so that the destructor does not close the file again.
    isOpen = false;
    return osFileClose(&file, keep) != 0 && replaced->replace();
}

std::string_view OsSaveContext::textOf(const OsSaveColumn& of, const void* value) {
    if (of.type == OS_SAVE_TEXT) return static_cast<const char*>(value);
    if (of.type == OS_SAVE_NUMBER)
        return formatDoubleExactly({buffer, numberRoom}, numberMask.get(), valueAt<double>(value)).text;
    if (of.isTemporal()) return dateTimeText(of.type, valueAt<ShDateTime>(value));
    if (of.type != OS_SAVE_DECIMAL) return {};
    const auto decimal = valueAt<SHDEC>(value);
    return formatDecimal({buffer, numberRoom}, numberMask.get(), &decimal).text;
}

std::string_view OsSaveContext::plainNumber(const OsSaveColumn& of, const void* value) {
    if (!value) return of.type == OS_SAVE_DECIMAL ? "0.0" : "0";
    const char point = localeSettings().decimalSeparator;
    if (point == '\0') {
        // The locale's text would have no point at all.
        if (of.type == OS_SAVE_DECIMAL) return {buffer, copyText(buffer, decimalText(valueAt<SHDEC>(value)))};
        return {buffer, std::to_chars(buffer, std::end(buffer), valueAt<double>(value)).ptr};
    }
    const std::string_view text = textOf(of, value);
    // textOf() leaves a number's text in buffer, so it can be changed in place. A text column's
    // would be the caller's own memory, so only numeric columns may come here.
    std::replace(buffer, buffer + text.size(), point, '.');
    return text;
}

// A fraction of a second follows the time separator, not a point: that is how the library reads it back.
std::string_view OsSaveContext::dateTimeText(uint8_t type, const ShDateTime& value) {
    const CompiledMask& mask = type == OS_SAVE_DATE ? dateMask : type == OS_SAVE_TIME ? timeMask : dateTimeMask;
    const std::string_view text = formatDateTime({buffer, dateTimeRoom}, mask.get(), &value).text;
    if (type == OS_SAVE_DATE || value.microseconds == 0) return text;
    // Six digits keep the place value once the zeros at the end go: 5000 microseconds give
    // :005000, then :005.
    std::snprintf(buffer + text.size(), sizeof buffer - text.size(), "%s%06u", timeSeparator.c_str(),
                  value.microseconds);
    return trimRight(buffer, "0");
}

namespace support {

void writeQuoted(ByteWriter& out, std::string_view text, char quote) {
    out.u8(quote);
    // Each round copies up to and including a quote, then adds the second one.
    for (size_t at; (at = text.find(quote)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        out.bytes(text.substr(0, at + 1));
        out.u8(quote);
    }
    out.bytes(text);
    out.u8(quote);
}

int32_t writerColumn(OsSaveContext* writer, const char* name, int32_t width, int32_t type) noexcept {
    return succeeds(writer, [&] {
        return writer->addColumn({std::string{orEmpty(name)}, width, static_cast<uint8_t>(type)});
    });
}

int32_t writerItem(OsSaveContext* writer, const void* value) noexcept {
    return succeeds(writer, [&] { return writer->addItem(value); });
}

void abandonWriter(OsSaveContext* writer) noexcept { delete writer; }

int32_t endWriter(OsSaveContext* writer) noexcept {
    // The writer is gone after this call, whether it succeeds or not.
    const std::unique_ptr<OsSaveContext> owner{writer};
    return succeeds(writer, [&] { return writer->end(); });
}

}  // namespace support
