// The flat interface to controls.
#include <zentable/ole.h>

#include <cstring>
#include <type_traits>

#include "ole/control.h"
#include "ole/entry.h"
#include "ole/pixel_activation.h"
#include "support/gdi/owners.h"

using namespace ole;

namespace {

// An operation without a code of its own succeeds.
template <class Operation, class Target>
int32_t codeOf(Operation& operation, Target& target) {
    // Chosen at compile time, so an operation returning void can pass through the same path as one
    // returning a code. A bool result becomes 1 or 0.
    if constexpr (std::is_void_v<decltype(operation(target))>) {
        operation(target);
        return code::Ok;
    } else {
        return operation(target);
    }
}

// `required` are the pointer arguments that must not be null.
template <class Operation>
int32_t onControl(OLECONTROL* control, Operation operation, const auto*... required) {
    // The pointers are checked before the operation runs, so operations may dereference them
    // freely. With no pointers listed, the fold over && is true and the operation runs at once.
    return enter(control, code::NullControl, code::NoMemoryForControl,
                 [&](OLECONTROL& c) { return (... && required) ? codeOf(operation, c) : code::NullArgument; });
}

// Runs an operation on the control's site. Required pointers are checked first, so a null argument
// on an empty control gives NullArgument, not NoObject.
template <class Operation>
int32_t onSite(OLECONTROL* control, Operation operation, const auto*... required) {
    const auto forward = [&](OLECONTROL& c) {
        // The local reference keeps the site alive for the whole operation, even when the host
        // clears or replaces the object in a callback.
        const SiteRef site = c.site();
        return site ? codeOf(operation, *site) : code::NoObject;
    };
    return onControl(control, forward, required...);
}

// For questions whose answer is no when there is nobody to ask.
template <class Question>
int32_t askSite(OLECONTROL* control, Question question) {
    // Only an answer of exactly 1 counts as yes. Codes such as NoObject, -4105, compare unequal
    // and give 0, so the caller gets a plain 0 or 1 and cannot tell a refusal from a no.
    return onSite(control, question) == 1;
}

// Looks only at whether the handle is null; the control itself is not entered.
int32_t succeed(OLECONTROL* control) { return folded(control ? code::Ok : code::NullControl); }

int32_t foldNoObject(int32_t result) { return folded(result, {{code::NoObject, -1}}); }

// An empty control and a missing control share the user code -1 here; the code paired with it
// still tells them apart.
int32_t foldNothingThere(int32_t result) { return folded(result, {{code::NoObject, -1}, {code::NullControl, -1}}); }

int32_t foldCopy(int32_t result) {
    return folded(result, {{code::NoObject, -1}, {code::NullControl, commonUserCode}}, -2);
}

int32_t paste(OLECONTROL* control, bool link) {
    // Declared first, so the cursor lasts until the result has been worked out.
    const support::WaitCursor wait;
    return folded(onControl(control, [&](auto& c) { return c.Paste(link); }), {{code::NothingToPaste, -1}});
}

// Shared by the exported entry and the pixel variant, which differ only in the units of the
// request. The five listed codes are refusals that a host can tell apart by user code.
int32_t activate(OLECONTROL* control, OleVerbRequest* request, VerbUnits units) {
    const support::WaitCursor wait;
    return folded(onSite(
                      control, [&](auto& site) { return site.Activate(*request, units); }, request),
                  {{code::NoObject, -1},
                   {code::InvalidVerb, -2},
                   {code::VerbNotImplemented, -3},
                   {code::NoVerbs, -4},
                   {code::VerbNotNow, -5}});
}

}  // namespace

// ---- Life and settings ----

int32_t ZTAPI QXROI_ControlCreate(const OleCreateParams* params, OLECONTROL** control) {
    // Checked before ensureTask, so a call with missing arguments sets up no task.
    if (!params || !control) return folded(code::NullArgument);
    if (const int32_t result = ensureTask(); result < 0) return result;
    // Create assigns *control as its last step, so after a failure the caller's variable keeps its
    // old value.
    return folded(OLECONTROL::Create(*params, *control));
}

int32_t ZTAPI QXROI_ControlRelease(OLECONTROL* control) {
    return folded(onControl(control, [](auto& c) { c.Release(); }));
}

int32_t ZTAPI QXROI_ControlSetNotify(OLECONTROL* control, OleAppNotify notify, void* context) {
    // The code goes back without folding, so a host sees the plain negative number here, unlike
    // with most neighbouring entries.
    return onControl(control, [&](auto& c) { c.host().SetNotify(notify, context); });
}

int32_t ZTAPI QXROI_ControlSetName(OLECONTROL* control, const char* name) {
    return onControl(control, [&](auto& c) {
        // The name is stored even when there is no object yet. The result is then NoObject, but
        // objects that arrive later are given the new name.
        c.host().settings.objectName = name ? name : "";
        return c.SetHostNames();
    });
}

int32_t ZTAPI QXROI_ControlGetDisplayType(OLECONTROL* control, uint32_t* type) {
    // The pointer is dereferenced only inside the operation, which runs after onControl has found
    // it to be non-null.
    return folded(onControl(
        control, [&](auto& c) { *type = c.host().settings.displayType; }, type));
}

int32_t ZTAPI QXROI_ControlSetDisplayType(OLECONTROL* control, uint32_t type) {
    return folded(onControl(control, [&](auto& c) { c.SetDisplayType(type); }));
}

int32_t ZTAPI QXROI_ControlGetContentsAllowed(OLECONTROL* control, uint32_t* contents) {
    return folded(onControl(
        control, [&](auto& c) { *contents = c.host().settings.contentsAllowed; }, contents));
}

int32_t ZTAPI QXROI_ControlSetContentsAllowed(OLECONTROL* control, uint32_t contents) {
    // Only the setting changes: an object already in the control stays, whatever kind it is.
    // CanPaste and CanPasteLink read the new value on their next call.
    return folded(onControl(control, [&](auto& c) { c.host().settings.contentsAllowed = contents; }));
}

int32_t ZTAPI QXROI_ControlSetLinkUpdateOptions(OLECONTROL* control, uint32_t option) {
    return folded(onControl(control, [&](auto& c) { c.host().settings.linkUpdateOption = option; }));
}

int32_t ZTAPI QXROI_ControlSetDropTarget(OLECONTROL* control, uint32_t wanted) {
    // Any nonzero value asks for a drop target.
    return folded(onControl(control, [&](auto& c) { return c.SetDropTarget(wanted != 0); }));
}

int32_t ZTAPI QXROI_ControlGetLocaleProvider(OLECONTROL* control, void**) { return succeed(control); }

int32_t ZTAPI QXROI_ControlSetPendingRecord(OLECONTROL* control, const OlePendingRecord* record) {
    return foldNothingThere(onSite(
        control, [&](auto& site) { site.SetPendingRecord(*record); }, record));
}

// ---- The object ----

int32_t ZTAPI QXROI_ControlInsertClassName(OLECONTROL* control, const OleInsertClassParams* params) {
    const support::WaitCursor wait;
    const auto insert = [&](OLECONTROL& c) -> int32_t {
        // The class name is a fixed array from the host. Without a null inside the array, reading
        // it as a string would run past its end, so it is refused as an invalid name.
        if (!std::memchr(params->className, 0, sizeof params->className)) return code::InvalidClassName;
        // The member name is read only when there is a storage; otherwise the host need not have
        // filled it in.
        return c.InsertClassName(params->className, params->storage, params->storage ? params->memberName : "");
    };
    return folded(onControl(control, insert, params), {{code::InvalidClassName, -1}});
}

int32_t ZTAPI QXROI_ControlInsertFile(OLECONTROL* control, const char* fileName) {
    // A null name is passed on as an empty one and so fails or succeeds like any other name, where
    // a null in most entries gives NullArgument.
    return folded(onControl(control, [&](auto& c) { return c.InsertFile(fileName ? fileName : ""); }),
                  {{code::FileNotFound, -1}, {code::ItemNotFound, -2}});
}

int32_t ZTAPI QXROI_ControlLoadFromGlobal(OLECONTROL* control, HGLOBAL handle) {
    // A null handle is a valid request here and empties the control, so it is not listed as
    // required.
    return folded(onControl(control, [&](auto& c) { return c.LoadFromGlobal(handle); }));
}

int32_t ZTAPI QXROI_ControlLoadFromMemory(OLECONTROL* control, const OleDataBlock* block) {
    // The block itself has to be there, although LoadFromMemory would accept null. To empty the
    // control, a host passes a block of size 0.
    return onControl(
        control, [&](auto& c) { return c.LoadFromMemory(block); }, block);
}

int32_t ZTAPI QXROI_ControlSaveToMemory(OLECONTROL* control, OleMemBlock* block) {
    const auto save = [&](OLECONTROL& c) {
        *block = {};
        const int32_t result = c.SaveToGlobal(block->handle);
        // An empty control saves as a null handle, and the block then stays all zero with a result
        // of Ok.
        if (block->handle) {
            // The memory stays locked when the call returns, so that data can be read directly.
            // QXROI_ControlFreeMemory undoes both the lock and the allocation.
            block->data = GlobalLock(block->handle);
            // GlobalSize reports the size of the allocation, which may be larger than what was
            // asked for.
            block->size = static_cast<uint32_t>(GlobalSize(block->handle));
        }
        return result;
    };
    return onControl(control, save, block);
}

int32_t ZTAPI QXROI_ControlFreeMemory(OLECONTROL* control, OleMemBlock* block) {
    // The control serves only as a check. The block does not depend on its current object and can
    // be freed after that object has gone.
    if (!control) return code::NullControl;
    if (!block) return code::NullArgument;
    // Unlocked only when the lock succeeded, which a non-null data pointer shows, and before the
    // handle is freed.
    if (block->handle && block->data) GlobalUnlock(block->handle);
    if (block->handle) GlobalFree(block->handle);
    return code::Ok;
}

int32_t ZTAPI QXROI_ControlSave(OLECONTROL* control, uint32_t sameAsLoad) {
    const support::WaitCursor wait;
    return foldNothingThere(onControl(control, [&](auto& c) { return c.Save(sameAsLoad != 0); }));
}

int32_t ZTAPI QXROI_ControlSaveAs(OLECONTROL* control, const OleControlSaveAsParams* params) {
    const support::WaitCursor wait;
    return folded(onControl(
                      control, [&](auto& c) { return c.SaveAs(params->storage, params->name); }, params),
                  {{code::NoObject, -1},
                   {code::StorageNotOpen, -2},
                   {code::SaveAsInvalidName, -3},
                   {code::SaveAsParentNotOpen, -4}});
}

int32_t ZTAPI QXROI_ControlHasObject(OLECONTROL* control, uint32_t* has) {
    // Goes through onControl, since onSite would turn an empty control into NoObject where 0 is
    // the proper answer.
    return onControl(
        control, [&](auto& c) { *has = c.site() ? 1 : 0; }, has);
}

int32_t ZTAPI QXROI_ControlGetObject(OLECONTROL* control, IUnknown** object) {
    // Cleared before anything can fail, so after an error the caller holds null and not an old
    // pointer.
    if (object) *object = nullptr;
    // release() detaches the pointer without dropping its reference, which passes to the caller,
    // who has to release it.
    return onSite(
        control, [&](auto& site) { *object = site.object().release(); }, object);
}

int32_t ZTAPI QXROI_ControlGetDataObject(OLECONTROL* control, IDataObject** data) {
    return folded(onSite(
                      control, [&](auto& site) { site.GetDataObject(*data); }, data),
                  {{code::OleNotSupported, -1}});
}

int32_t ZTAPI QXROI_ControlDraw(OLECONTROL* control, const OleDrawRequest* request) {
    return folded(onSite(
        control, [&](auto& site) { return site.Draw(*request); }, request));
}

// ---- Clipboard and dragging ----

int32_t ZTAPI QXROI_ControlCanPaste(OLECONTROL* control, uint32_t* can) {
    // Asks about pasting an embedded object only; a clipboard that offers nothing but a link gives
    // 0.
    return folded(onControl(
        control, [&](auto& c) { *can = c.CanPaste(); }, can));
}

int32_t ZTAPI QXROI_ControlCut(OLECONTROL* control) {
    const support::WaitCursor wait;
    // The object leaves the control only if the copy reached the clipboard, so each failure
    // reported here leaves it in place.
    return foldCopy(onControl(control, [](auto& c) { return c.Cut(); }));
}

int32_t ZTAPI QXROI_ControlCopy(OLECONTROL* control) {
    const support::WaitCursor wait;
    return foldCopy(onControl(control, [](auto& c) { return c.Copy(); }));
}

int32_t ZTAPI QXROI_ControlPaste(OLECONTROL* control) { return paste(control, false); }

int32_t ZTAPI QXROI_ControlPasteLink(OLECONTROL* control) { return paste(control, true); }

int32_t ZTAPI QXROI_ControlDoDragDrop(OLECONTROL* control) {
    // Cancelled and moved are outcomes with positive codes, so their folded results stay positive,
    // while an empty control gives a negative one. A result of 0 is left for a drop that did not
    // move the object.
    return folded(onControl(control, [](auto& c) { return c.DoDragDrop(); }),
                  {{code::NoObject, -1}, {code::DragCancelled, 1}, {code::DragMoved, 2}});
}

// ---- Activation ----

int32_t ZTAPI QXROI_ControlActivate(OLECONTROL* control, OleVerbRequest* request) {
    return activate(control, request, VerbUnits::LoMetric);
}

// The request is taken by value, so its address is never null, and changes made to it during
// activation stay in this copy.
int32_t ole::activateInPixels(OLECONTROL* control, OleVerbRequest request) {
    return activate(control, &request, VerbUnits::Pixels);
}

int32_t ZTAPI QXROI_ControlDeactivate(OLECONTROL* control) {
    return folded(onSite(control, [](auto& site) { return site.Deactivate(); }));
}

int32_t ZTAPI QXROI_ControlWindowActivate(OLECONTROL* control, uint32_t isFrame, uint32_t activate) {
    return folded(onSite(control, [&](auto& site) { site.WindowActivate(isFrame != 0, activate != 0); }));
}

int32_t ZTAPI QXROI_ControlResizeBorder(OLECONTROL* control, const RECT* border, uint32_t) {
    return folded(onSite(
        control, [&](auto& site) { site.ResizeBorder(*border); }, border));
}

int32_t ZTAPI QXROI_ControlSetObjectRects(OLECONTROL* control, const RECT* position, const RECT* clip) {
    // Both rectangles are required; a host without a clipping area of its own still has to pass
    // one.
    return folded(onSite(
        control, [&](auto& site) { return site.SetObjectRects(*position, *clip); }, position, clip));
}

int32_t ZTAPI QXROI_ControlTranslateAccelerator(OLECONTROL* control, MSG* message) {
    // The message is tested inside the question, so a null message is simply answered with 0.
    return askSite(control, [&](auto& site) { return message && site.TranslateAccelerator(*message); });
}

int32_t ZTAPI QXROI_ControlTranslateMnemonic(OLECONTROL* control, MSG* message) {
    return askSite(control, [&](auto& site) { return message && site.custom().TranslateMnemonic(*message); });
}

int32_t ZTAPI QXROI_ControlHitTest(OLECONTROL* control, int32_t x, int32_t y) {
    return askSite(control, [&](auto& site) { return site.HitTest({x, y}); });
}

// ---- Custom controls ----

int32_t ZTAPI QXROI_ControlIsOleControl(OLECONTROL* control, uint32_t* is) {
    return folded(onSite(
        control, [&](auto& site) { *is = site.IsControl(); }, is));
}

int32_t ZTAPI QXROI_ControlIsOptionButton(OLECONTROL* control, uint32_t* is) {
    return folded(onSite(
        control, [&](auto& site) { *is = site.custom().IsOptionButton(); }, is));
}

int32_t ZTAPI QXROI_ControlIsInvisibleAtRuntime(OLECONTROL* control, uint32_t* is) {
    // Set before the call, so a host that ignores the result reads "visible" for an empty or
    // missing control.
    if (is) *is = 0;
    return foldNoObject(onSite(
        control, [&](auto& site) { *is = site.IsInvisibleAtRuntime(); }, is));
}

int32_t ZTAPI QXROI_ControlActsLikeButton(OLECONTROL* control, uint32_t* does) {
    return folded(onSite(
        control, [&](auto& site) { *does = site.ActsLikeButton(); }, does));
}

int32_t ZTAPI QXROI_ControlEatsReturn(OLECONTROL* control, uint32_t* does) {
    // The site writes its answer through the reference, while the returned number is the result
    // code and not the answer.
    return onSite(
        control, [&](auto& site) { site.EatsReturn(*does); }, does);
}

int32_t ZTAPI QXROI_ControlFreezeEvents(OLECONTROL* control, uint32_t freeze) {
    return onSite(control, [&](auto& site) { site.custom().FreezeEvents(freeze != 0); });
}

int32_t ZTAPI QXROI_ControlAttributeChanged(OLECONTROL* control, uint32_t change) {
    // A null control counts as success here, so a host may report changes before it has a control.
    // A control without an object still gives NoObject.
    return control ? onSite(control, [&](auto& site) { site.custom().OnAttributeChanged(change); }) : 0;
}

int32_t ZTAPI QXROI_ControlReportAttributeChanged(OLECONTROL* control, uint32_t change) {
    return control ? onSite(control, [&](auto& site) { site.custom().OnReportAttributeChanged(change); }) : 0;
}

// ---- Entries that only check their handle ----

int32_t ZTAPI QXROI_ControlPasteSpecial(OLECONTROL* control, uintptr_t) { return succeed(control); }
int32_t ZTAPI QXROI_ControlReservedB(OLECONTROL* control, uintptr_t) { return succeed(control); }
int32_t ZTAPI QXROI_ControlReservedF(OLECONTROL* control, uintptr_t) { return succeed(control); }
int32_t ZTAPI QXROI_ControlReservedI(OLECONTROL* control, uintptr_t, uintptr_t) { return succeed(control); }
int32_t ZTAPI QXROI_ControlReservedK(OLECONTROL* control, uintptr_t) { return succeed(control); }
