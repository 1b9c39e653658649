#include "support/import/source.h"

#include <zentable/files.h>

#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"

namespace support {
namespace {

int32_t ZTAPI ztImportTextNextRow(ZtImportContext* context) {
    const char* lineEnd = context->position ? std::strchr(context->position, '\n') : nullptr;
    if (!lineEnd || lineEnd[1] == '\0') return ZT_IMPORT_NO_DATA;
    context->position = lineEnd + 1;
    return 0;
}

int32_t ZTAPI ztImportTextEnd(ZtImportContext*) { return 0; }

std::optional<std::string> clipboardText(HWND window) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window)) return std::nullopt;
    std::optional<std::string> text;
    if (const Locked<char> data{GetClipboardData(CF_TEXT)}; data)
        text.emplace(data.get(), strnlen(data.get(), data.size()));
    CloseClipboard();
    return text;
}

int32_t ZTAPI ztImportClipEnd(ZtImportContext* context) {
    const int32_t result = context->textEnd(context);
    qxstg_free(context->heap, const_cast<char*>(std::exchange(context->text, nullptr)));
    return result;
}

int32_t ZTAPI ztImportClipBegin(ZtImportContext* context) {
    const auto text = clipboardText(context->window);
    if (!text) return ZT_IMPORT_END_OF_LINE;
    context->position = context->text = allocateText(context->heap, context->pool, *text);
    const int32_t result = context->textStart(context);
    // No end follows a failed begin.
    if (result != 0) ztImportClipEnd(context);
    return result;
}

}  // namespace

std::string_view skipToFirstRow(ZtImportContext& context) {
    for (int32_t row = 1; row < context.firstRow && context.position; ++row) {
        const char* lineEnd = std::strchr(context.position, '\n');
        context.position = lineEnd ? lineEnd + 1 : nullptr;
    }
    return orEmpty(context.position);
}

ImportSource::ImportSource(QxstgHeap* heap, uint32_t pool, HWND window, const ZtImportRequest& request, int columnCount,
                           TextReader reader)
    : readField_{reader.readField} {
    context_.heap = heap;
    context_.pool = pool;
    context_.window = window;
    context_.text = request.text;
    context_.kind = request.kind;
    context_.firstRow = request.firstRow;
    context_.lastRow = request.lastRow > 0 ? request.lastRow : INT32_MAX;
    context_.firstReportColumn = std::max(1, int{request.firstReportColumn});
    context_.firstColumn = std::max(1, int{request.firstColumn});
    const int lastPaired = context_.firstColumn + columnCount - context_.firstReportColumn;
    context_.lastColumn = request.lastColumn > 0 ? std::min(int{request.lastColumn}, lastPaired) : lastPaired;

    context_.begin = context_.textStart = reader.start;
    context_.getItem = context_.textGetItem = reader.getItem;
    context_.nextRow = context_.textNextRow = ztImportTextNextRow;
    context_.end = context_.textEnd = ztImportTextEnd;
}

ImportSource::~ImportSource() {
    if (isOpen_) context_.end(&context_);
}

int32_t ImportSource::open(std::string_view extension) {
    if (context_.firstColumn > context_.lastColumn) return ZT_IMPORT_BAD_RANGE;
    switch (context_.kind) {
    case ZT_IMPORT_CLIPBOARD:
        context_.begin = ztImportClipBegin;
        context_.end = ztImportClipEnd;
        break;
    case ZT_IMPORT_STRING: context_.position = context_.text; break;
    case ZT_IMPORT_FILE:
        if (!loadFilter(extension)) return ZT_IMPORT_NO_FILTER;
        break;
    default: return ZT_IMPORT_BAD_KIND;
    }
    const int32_t result = context_.begin(&context_);
    isOpen_ = result == 0;
    return result;
}

bool ImportSource::loadFilter(std::string_view extension) {
    if (extension.empty() || extension.size() > 3 || !std::ranges::all_of(extension, isAlnum)) return false;
    const std::string name = "vqi" + lower(extension) + "50.dll";
    if (!osFileExists(name.c_str())) return false;
    filter_.reset(LoadLibraryA(name.c_str()));
    if (!filter_) return false;

    context_.filter = filter_;
    context_.nextRow = exportOf<ZtImportRoutine>(filter_, "import_next_row");
    context_.getItem = exportOf<ZtImportRoutine>(filter_, "import_get_item");
    context_.begin = exportOf<ZtImportRoutine>(filter_, "import_begin");
    context_.end = exportOf<ZtImportRoutine>(filter_, "import_end");
    return context_.nextRow && context_.getItem && context_.begin && context_.end;
}

int32_t ImportSource::nextItem(std::optional<std::string>& item) {
    if (readField_ && context_.getItem == context_.textGetItem) {
        if (!item) item.emplace();
        return readField_(context_, *item);
    }
    const int32_t result = context_.getItem(&context_);
    const HeapPtr<char> field{std::exchange(context_.item, nullptr), {context_.heap}};
    item = field ? std::optional<std::string>{field.get()} : std::nullopt;
    return result;
}

}  // namespace support
