// Tab-separated and comma-separated text, in a file or on the clipboard.
#include "support/os/owners.h"
#include "support/saveas/writer.h"

namespace support {
namespace {

// Headings and items both go through writeField, which alone decides on quotes and on what follows
// a field.
template <char separator>
class DelimitedWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

private:
    bool writeColumn(OsSaveColumn& added) override {
        if (withHeadings()) writeField(added.name);
        return true;
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        // A missing value still writes its empty field, so that later columns keep their place.
        writeField(value ? textOf(of, value) : "");
        return true;
    }

    void writeField(std::string_view text) {
        const auto breaksField = [](char c) { return c == separator || c == '\r' || c == '\n'; };
        // Quotes are added only where a reader would split or misread the field: a,b is quoted
        // between commas but not between tabs. A quote inside the text, as in 5" pipe, needs none.
        if (text.starts_with('"') || std::ranges::any_of(text, breaksField)) {
            writeQuoted(out, text);
        } else {
            out.bytes(text);
        }
        if (isLastColumn()) {
            out.bytes(lineEnd);
        } else {
            out.u8(separator);
        }
    }
};

// Keeps all of its text until the end.
class ClipboardWriter : public DelimitedWriter<'\t'> {
public:
    using DelimitedWriter::DelimitedWriter;

private:
    // Neither opening nor emitting does anything, so the text gathers in out until close().
    bool open() override { return true; }
    bool emit() override { return true; }

    bool close(bool) override {
        GlobalMemory block;
        if (out.size() > 0) {
            // One byte more for the terminating zero that ends CF_TEXT. The clipboard takes
            // movable memory only.
            block.reset(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, out.size() + 1));
            // The lock ends with this block, before the memory is handed to the clipboard.
            const Locked text{block};
            if (!text) return false;
            std::memcpy(text.get(), out.data().c_str(), out.size() + 1);
        }
        if (!OpenClipboard(GetActiveWindow())) return false;
        // Without any text the block is empty and the clipboard is just cleared.
        const bool placed = EmptyClipboard() && (!block || SetClipboardData(CF_TEXT, block));
        // Once placed, the memory belongs to the system and must not be freed here.
        if (placed) block.release();
        CloseClipboard();
        return placed;
    }
};

}  // namespace
}  // namespace support

ZT_SAVE_FAMILY(Text, support::DelimitedWriter<'\t'>)
ZT_SAVE_FAMILY(Csv, support::DelimitedWriter<','>)
ZT_SAVE_FAMILY(Clip, support::ClipboardWriter)
