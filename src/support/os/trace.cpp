// Trace records: their selection of ids, their output and the lines written to it.
#include <zentable/trace.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "support/os/conversion.h"
#include "support/os/file.h"

using namespace support;

// One trace: what it selects, how its lines look and where they go. openCount counts the nested
// opens of the output; the file is opened on the first and closed on the last.
struct ShDbg {
    QxstgHeap* heap = nullptr;
    bool switchedOn = false;
    bool withHeader = true;
    bool indented = true;
    int32_t level = 0;

    // Only the first idCount places are in use; selection() is the view of those.
    std::array<int32_t, 10> ids{};
    size_t idCount = 0;

    char* outputName = nullptr;
    OsFileHandle output = noFile;
    int32_t openCount = 0;
    // True until an open has succeeded. From then on the file is opened for writing and extended,
    // not created again.
    bool createNext = true;

    std::span<int32_t> selection() { return {ids.data(), idCount}; }
    bool has(int32_t id) { return std::ranges::count(selection(), id) != 0; }
    // Id 0 is traced as soon as anything is selected; another id must be in the selection itself.
    bool traces(int32_t id) { return switchedOn && idCount != 0 && (id == 0 || has(id)); }
    bool writesToStream() const { return output == standardOutput || output == standardError; }
};

namespace {

constexpr int32_t headerWidth = 12;
constexpr int32_t blanksPerLevel = 2;
// A pseudo id: selecting it makes _sh_dbg_out bring each line to the disk. It takes one of the ten
// places like a real id.
constexpr int32_t flushEveryLine = -1;

// The record that _sh_dbg_out writes to, as that function is not handed one.
ShDbg* current = nullptr;

// Functions that go through here make their record the current one as a side effect, even if they
// just query it.
ShDbg& use(ShDbg* trace) { return *(current = trace); }

bool openFile(ShDbg& trace) {
    OsOpenInfo info;
    trace.output = osOpenFileEx(trace.outputName, &info, trace.createNext ? OF_CREATE : OF_WRITE);
    if (trace.output == noFile) return false;
    // Cleared after success, so a creation that failed is tried again at the next open.
    trace.createNext = false;
    // Every line may open the file anew, so writing has to resume behind what is there.
    _llseek(trace.output, 0, FILE_END);
    return true;
}

void closeOutput(ShDbg& trace) {
    if (trace.output != noFile && !trace.writesToStream()) _lclose(trace.output);
    trace.output = noFile;
    trace.openCount = 0;
}

// Id 7 at level 2 gives "(7) " filled up to 12 characters and then 4 blanks, 16 in all. A longer
// id widens the header instead of being cut.
std::string prefixOf(const ShDbg& trace, int32_t id) {
    std::string prefix;
    if (trace.withHeader) {
        prefix.append("(").append(std::to_string(id)).append(") ");
        if (prefix.size() < headerWidth) prefix.resize(headerWidth, ' ');
    }
    // sh_dbg_end_indent can take the level below zero, and a negative count would turn into a huge
    // one.
    if (trace.indented && trace.level > 0) prefix.append(trace.level * blanksPerLevel, ' ');
    return prefix;
}

// Opens and closes around the line: if the caller holds the output open this just moves the count,
// otherwise the file is open for this one line. The prefix is not part of the returned count.
int32_t writeLine(ShDbg& trace, int32_t id, std::string_view line) {
    if (!sh_dbg_open(&trace)) return 0;
    const std::string prefix = prefixOf(trace, id);
    const int32_t written = writeAll(trace.output, prefix.data(), static_cast<uint32_t>(prefix.size()))
                                ? writeTo(trace.output, line.data(), static_cast<uint32_t>(line.size()))
                                : 0;
    sh_dbg_close(&trace);
    return std::max(written, 0);
}

std::string expandLine(const ShDbg& trace, const char* format, va_list arguments) {
    std::string line;
    while (*format) {
        if (*format != '%') {
            // Line feeds of the format gain a carriage return here, since the output is written as
            // it stands.
            if (*format == '\n') line += '\r';
            line += *format++;
        } else if (const Conversion conversion = parseConversion(format); conversion.letter == 'I') {
            line.append(std::max(trace.level * blanksPerLevel + headerWidth, 0), ' ');
        } else {
            expandConversion(line, conversion, arguments);
        }
    }
    return line;
}

// Closing is what gets the lines written so far to the disk.
void reopen(ShDbg& trace) {
    // With a count of 0 writeLine has already closed the file, so there is nothing to bring to the
    // disk.
    if (trace.openCount == 0 || trace.writesToStream()) return;
    _lclose(trace.output);
    // The count survives a successful reopening, as callers still owe their closes. After a
    // failure it drops to 0, so that the next sh_dbg_open tries again.
    if (!openFile(trace)) trace.openCount = 0;
}

}  // namespace

ShDbg* ZTAPI sh_dbg_init(QxstgHeap* heap) {
    return current = new (qxstg_alloc(heap, sizeof(ShDbg), 0)) ShDbg{.heap = heap};
}

void ZTAPI sh_dbg_term(ShDbg* trace) {
    // Whichever record is passed, even none, there is no current one afterwards.
    current = nullptr;
    if (!trace) return;
    closeOutput(*trace);
    qxstg_free(trace->heap, trace->outputName);
    qxstg_free(trace->heap, trace);
}

ShDbg* ZTAPI sh_dbg_this() { return current; }

void ZTAPI sh_dbg_set_this(ShDbg* trace) { current = trace; }

// The old name is freed before the new one is copied, so name must not be the record's own
// outputName.
void ZTAPI sh_dbg_outfile(ShDbg* trace, const char* name) {
    closeOutput(use(trace));
    qxstg_free(trace->heap, trace->outputName);
    trace->outputName = qxstg_strdup(trace->heap, name, 0);
    if (name == std::string_view{"stdout"}) trace->output = standardOutput;
    if (name == std::string_view{"stderr"}) trace->output = standardError;
    // A stream counts as open from the start, so sh_dbg_open does not try to open a file called
    // "stdout".
    if (trace->writesToStream()) trace->openCount = 1;
}

int32_t ZTAPI sh_dbg_read_input(ShDbg* trace, const char* controlFile) {
    constexpr int32_t nameField = 40;
    use(trace);
    const OpenedFile file{controlFile, OF_READ};
    if (!file) return 0;
    char name[nameField + 1] = "";
    const int32_t read = readFrom(file.handle(), name, nameField);
    // The name is taken from a full field of 40 bytes. A shorter file changes neither output nor
    // switch, yet the call returns 1.
    if (read == nameField) {
        // A carriage return ends the name too: it comes before the line feed of any file written on Windows.
        name[std::strcspn(name, " \r\n")] = '\0';
        sh_dbg_outfile(trace, name);
        trace->switchedOn = true;
    }
    return read >= 0;
}

int32_t ZTAPI sh_dbg_open(ShDbg* trace) {
    if (use(trace).openCount == 0 && !openFile(*trace)) return 0;
    ++trace->openCount;
    return 1;
}

void ZTAPI sh_dbg_close(ShDbg* trace) {
    // The last close ends at closeOutput, except for a stream, whose count stays at 1.
    if (use(trace).openCount > 1) {
        --trace->openCount;
    } else if (!trace->writesToStream()) {
        closeOutput(*trace);
    }
}

int32_t ZTAPI sh_dbg_set(ShDbg* trace, int32_t id) {
    if (use(trace).idCount == trace->ids.size()) return 0;
    // Id 0 is stored only as the first entry. It then makes the selection non-empty, so that id 0
    // is traced while id 5, say, is not.
    if (trace->idCount == 0 || (id != 0 && !trace->has(id))) trace->ids[trace->idCount++] = id;
    return 1;
}

int32_t ZTAPI sh_dbg_del(ShDbg* trace, int32_t id) {
    // The ids that stay move to the front in their order; the size of the tail left over is the
    // number removed.
    const size_t removed = std::ranges::remove(use(trace).selection(), id).size();
    trace->idCount -= removed;
    return removed != 0 || id == 0;
}

int32_t ZTAPI sh_dbg_query(ShDbg* trace, int32_t id) { return use(trace).traces(id); }

ShDbg* ZTAPI sh_dbg_on(ShDbg* trace) {
    use(trace).switchedOn = true;
    return trace;
}

ShDbg* ZTAPI sh_dbg_off(ShDbg* trace) {
    use(trace).switchedOn = false;
    return trace;
}

ShDbg* ZTAPI sh_dbg_header(ShDbg* trace, int32_t on) {
    use(trace).withHeader = on;
    return trace;
}

ShDbg* ZTAPI sh_dbg_indent(ShDbg* trace, int32_t on) {
    use(trace).indented = on;
    return trace;
}

int32_t ZTAPI sh_dbg_is_hdr_on(ShDbg* trace) { return use(trace).withHeader; }

int32_t ZTAPI sh_dbg_is_indent_on(ShDbg* trace) { return use(trace).indented; }

void ZTAPI sh_dbg_start_indent(ShDbg* trace) { ++use(trace).level; }

void ZTAPI sh_dbg_end_indent(ShDbg* trace) { --use(trace).level; }

void ZTAPI sh_dbg_enter(ShDbg* trace, int32_t id, const char* routine) {
    if (!use(trace).traces(id)) return;
    writeLine(*trace, id, std::string{"Entering "} + routine + "\r\n");
    // Raised after the line is written, and lowered in sh_dbg_leave before its line, so that
    // "Entering" and "Leaving" of one routine stand at the same level. An id that is not traced
    // leaves the level alone.
    ++trace->level;
}

void ZTAPI sh_dbg_leave(ShDbg* trace, int32_t id, const char* routine) {
    if (!use(trace).traces(id)) return;
    trace->level = std::max(trace->level - 1, 0);
    writeLine(*trace, id, std::string{"Leaving "} + routine + "\r\n");
}

int32_t ZTAPIV _sh_dbg_out(int32_t id, const char* format, ...) {
    // An untraced line returns 1, not 0, so that it does not look like a failed write.
    if (!current || !current->traces(id)) return 1;
    va_list arguments;
    va_start(arguments, format);
    const std::string line = expandLine(*current, format, arguments);
    va_end(arguments);

    const int32_t written = writeLine(*current, id, line);
    // Matters while a caller holds the output open, as writeLine then leaves the file open.
    if (current->has(flushEveryLine)) reopen(*current);
    return written;
}
