#include "zentable/persistence/hooks.h"

namespace zentable {

// TODO(ole-report): the controls of OLE objects, and blob cells, in report files.
bool currentOleData(OleObject& object, Text& bytes) {
    if (!object.data.empty()) bytes.emplace(object.data.begin(), object.data.end());
    return true;
}
void loadOleControl(ZtInstance&, OleObject&) {}
Text blobCellData(const BlobCell&) { return std::nullopt; }
std::unique_ptr<BlobCell> makeLoadedBlob(ZtInstance&, int32_t, int, std::string_view) { return nullptr; }

}  // namespace zentable
