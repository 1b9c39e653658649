#include "ole/transfer/rendering.h"

#include "ole/global_block.h"

namespace ole {

SIZEL extentOf(IUnknown* object, DWORD aspect, DVTARGETDEVICE* device) {
    const auto view = oleQueryInterface<IViewObject2>(object);
    SIZEL extent{};
    return view && SUCCEEDED(view->GetExtent(aspect, -1, device, &extent)) ? extent : SIZEL{};
}

HGLOBAL oleRenderMetafile(IUnknown& object, DWORD aspect, std::optional<SIZEL> extent, DVTARGETDEVICE* device) {
    const auto view = oleQueryInterface<IViewObject2>(&object);
    if (!view) return nullptr;
    const SIZEL size = extent ? *extent : extentOf(&object, aspect, device);
    const HDC recorder = CreateMetaFileA(nullptr);
    if (!recorder) return nullptr;
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
    const RECTL bounds{0, 0, size.cx, size.cy};
    const HRESULT drawn = view->Draw(aspect, -1, nullptr, device, nullptr, recorder, &bounds, &bounds, nullptr, 0);

    const METAFILEPICT picture{MM_ANISOTROPIC, size.cx, size.cy, CloseMetaFile(recorder)};
    const HGLOBAL block = SUCCEEDED(drawn) && picture.hMF ? globalCopy(&picture, sizeof picture) : nullptr;
    if (!block) DeleteMetaFile(picture.hMF);
    return block;
}

HRESULT oleRenderStorage(IPersistStorage& object, const FORMATETC& format, STGMEDIUM& medium) {
    medium.pUnkForRelease = nullptr;
    if (medium.tymed == TYMED_NULL && (format.tymed & TYMED_ISTORAGE)) {
        if (FAILED(StgCreateDocfile(nullptr, temporaryMode | STGM_TRANSACTED, 0, &medium.pstg))) return E_OUTOFMEMORY;
        medium.tymed = TYMED_ISTORAGE;
    }
    if (medium.tymed != TYMED_ISTORAGE) return DV_E_FORMATETC;
    const HRESULT saved = OleSave(&object, medium.pstg, FALSE);
    const HRESULT completed = object.SaveCompleted(nullptr);
    return FAILED(saved) ? saved : FAILED(completed) ? completed : S_OK;
}

bool carryDormantContent(IOleObject& object, IStorage& own, IStorage& target) {
    return OleIsRunning(&object) || SUCCEEDED(copyStorage(own, &target));
}

}  // namespace ole
