// The OLE objects that a report keeps in the cells of its blob columns: one record for each cell that holds one, with
// a control of the OLE layer and a temporary file that holds the object as it was last saved.
#pragma once

#include <zentable/ole.h>

#include <string_view>

#include "zentable/model/item.h"
#include "zentable/model/objects.h"

namespace zentable {

struct OleBlob : BlobCell {
    OleBlob(ZtInstance& instance, int column);
    OleBlob(const OleBlob&) = delete;
    ~OleBlob() override;  // releases the control and deletes the file

    ZtInstance* instance;
    OLECONTROL* control = nullptr;
    Text file;  // of the temporary file
    int column;
    HWND window;
    RECT cell{};           // client pixels, from the last open or draw
    bool changed = false;  // must be written to the database
    bool saved = false;    // the file holds the object
    bool busy = false;     // loading or drawing: repaint notices are ignored
    bool open = false;     // in its server
};

// Null for a cell without one.
OleBlob* blobOf(const ZtItem& item);
OleBlob* blobAt(ZtInstance& instance, ZtBufferId buffer, int32_t row, int column);
// The table-blob object that shows the column; null when there is none.
TableBlobObject* blobObjectOf(ZtInstance& instance, int column);

// A new control holding the bytes, which also go into the cell's file as they stand; the row is not marked. The file is
// one just made for the cell, still empty.
void ztOleBlobSetData(ZtInstance& instance, OleBlob& blob, std::string_view bytes);
// Saves the object into the cell's file. With `modified` also marks the cell changed and its row modified.
bool ztOleBlobSave(ZtInstance& instance, OleBlob& blob, bool modified);
void ztOleBlobFree(OleBlob& blob);
// The window is going: every cell lets go of its control and its file.
void ztOleBlobReleaseAll(ZtInstance& instance);

}  // namespace zentable
