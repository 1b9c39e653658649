// Where an import reads from, field by field: a string, the clipboard, or a file through its filter library.
#pragma once

#include <zentable/import.h>

#include "support/os/owners.h"

#include <optional>
#include <string>
#include <string_view>

namespace support {

// The get-item routine of a text reader without its allocation: 0 with the field in `field`, else the routine's code.
using FieldReader = int32_t (*)(ZtImportContext& context, std::string& field);

// Reports and graphs cut a text into fields by different rules. With `readField`, which must cut fields as `getItem`
// does, the import takes the fields of its own text without allocating each one in the heap.
struct TextReader {
    ZtImportRoutine start;
    ZtImportRoutine getItem;
    FieldReader readField = nullptr;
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

    // 0 with the next field of the line, which a filter may give as null; else the reading routine's code, and the
    // item is left as it may be.
    int32_t nextItem(std::optional<std::string>& item);
    int32_t nextRow() { return context_.nextRow(&context_); }

private:
    bool loadFilter(std::string_view extension);

    ZtImportContext context_{};
    FieldReader readField_;
    LoadedLibrary filter_;
    bool isOpen_ = false;
};

}  // namespace support
