// Where an import reads from, field by field: a string, the clipboard, or a file through its filter library.
#pragma once

#include <zentable/import.h>

#include "support/os/owners.h"

#include <optional>
#include <string>
#include <string_view>

namespace support {

// Reports and graphs cut a text into fields by different rules.
struct TextReader {
    ZtImportRoutine start;
    ZtImportRoutine getItem;
};

// For a start routine: moves the position to the first row wanted, and answers the text from there on.
std::string_view skipToFirstRow(ZtImportContext& context);

class ImportSource {
public:
    // There are `columnCount` columns to import into.
    ImportSource(QxstgHeap* heap, uint32_t pool, HWND window, const ZtImportRequest& request, int columnCount,
                 TextReader reader);
    ImportSource(const ImportSource&) = delete;
    ~ImportSource();

    ZtImportContext& context() { return context_; }

    // 0 or a ZT_IMPORT_ code. For a file the extension, one to three letters or digits, chooses the filter library.
    int32_t open(std::string_view extension);

    // 0 with the next field of the line, which a filter may give as null; else the reading routine's code.
    int32_t nextItem(std::optional<std::string>& item);
    int32_t nextRow() { return context_.nextRow(&context_); }

private:
    bool loadFilter(std::string_view extension);

    ZtImportContext context_{};
    LoadedLibrary filter_;
    bool isOpen_ = false;
};

}  // namespace support
