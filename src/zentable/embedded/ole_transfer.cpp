/*
 * Hands a range of report rows to the server behind an OLE object. ztOleSendRows starts the server
 * if it is not running, learns from its user type which form of text suits it, has
 * ztOleRowsDocument write the rows in that form and passes them on in a global memory block. A
 * worksheet is first made to touch its last cell, and afterwards its control may be exchanged for
 * a fresh one. A server that was started here is closed again before the references to it are
 * dropped.
 */
#include "zentable/embedded/ole_transfer.h"

#include "support/gdi/owners.h"
#include "support/os/owners.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/embedded/ole_groups.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

using support::ComPtr;

enum class ServerKind { Plain, Graph, Excel, Word };

// Servers are known by their English names, which these programs have always given their objects.
ServerKind serverKindOf(std::string_view userType) {
    constexpr std::string_view excel[] = {"Microsoft Excel 5.0 Worksheet", "Microsoft Excel Worksheet",
                                          "Microsoft Excel Macrosheet", "Microsoft Excel 5.0 Macrosheet"};
    constexpr std::string_view word[] = {"Microsoft Word 6.0 Document", "Microsoft Word Document"};
    const auto is = [&](std::string_view name) { return support::equalsNoCase(userType, name); };
    // Graph is known by the start of its name, the others by the whole name, both without regard
    // to case. So "Microsoft Graph 97 Chart" is Graph, but "Microsoft Excel Chart" is in neither
    // list and ends as Plain.
    if (support::startsWithNoCase(userType, "Microsoft Graph")) return ServerKind::Graph;
    if (std::ranges::any_of(excel, is)) return ServerKind::Excel;
    if (std::ranges::any_of(word, is)) return ServerKind::Word;
    return ServerKind::Plain;
}

HGLOBAL globalCopy(std::string_view bytes) {
    // The extra byte stays zero from GMEM_ZEROINIT and ends the text, which CF_TEXT requires: 10
    // bytes of text ask for 11. The caller owns the block that is returned; null means that it
    // could not be allocated or locked.
    support::GlobalMemory block{GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size() + 1)};
    const support::Locked<char> locked{block};
    if (!locked) return nullptr;
    bytes.copy(locked.get(), bytes.size());
    return block.release();
}

std::optional<std::string> narrowText(const wchar_t* text) {
    char buffer[256] = "";
    // The length -1 includes the terminator. A name that does not fit into 256 bytes with it makes
    // the conversion fail, and the server is then treated as Plain.
    if (!WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr)) return std::nullopt;
    return buffer;
}

std::optional<DISPID> memberId(IDispatch& object, const char* name) {
    // GetIDsOfNames takes names that are not const, hence a writable copy. Widening char by char
    // is right for ASCII names only, such as the two used below.
    std::wstring wide(name, name + std::strlen(name));
    LPOLESTR names[] = {wide.data()};
    DISPID id = 0;
    if (FAILED(object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id))) return std::nullopt;
    return id;
}

size_t targetCount(const OleObject& object) { return listOf(object.target).size(); }

// Touches the cell at the end of the data, so that the sheet makes room for all of it before the text arrives.
HRESULT ztOleExcelPrepare(IOleObject& server, const OleObject& object, int32_t count) {
    const ComPtr<IDispatch> sheet = ComPtr<IOleObject>{&server}.as<IDispatch>();
    if (!sheet) return E_NOINTERFACE;
    const std::optional<DISPID> cells = memberId(*sheet, "Cells");
    if (!cells) return DISP_E_UNKNOWNNAME;

    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    arguments[0].vt = arguments[1].vt = VT_I4;
    // IDispatch takes arguments in reverse, so slot 0 is the column and slot 1 the row. With 3
    // expressions in TARGET and 5000 rows, the cell is row 1000, column 3.
    arguments[0].lVal = static_cast<LONG>(std::min<size_t>(targetCount(object), 256));  // passed last-first
    arguments[1].lVal = std::min(count, 1000);
    DISPPARAMS cellArguments{arguments, nullptr, 2, 0};
    VARIANT range;
    VariantInit(&range);
    HRESULT result = sheet->Invoke(*cells, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                   &cellArguments, &range, nullptr, nullptr);
    // The range holds a reference to the cell, which has to be given back on each of the returns
    // below.
    const support::OnExit clear{[&] { VariantClear(&range); }};
    if (FAILED(result)) return result;
    if (range.vt != VT_DISPATCH || !range.pdispVal) return E_UNEXPECTED;

    const std::optional<DISPID> value = memberId(*range.pdispVal, "Value");
    if (!value) return DISP_E_UNKNOWNNAME;
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_R8;
    number.dblVal = 99.0;
    // A property put must name its value argument DISPID_PROPERTYPUT, or the server does not find
    // the value.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&number, &named, 1, 1};
    return range.pdispVal->Invoke(*value, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                                  nullptr);
}

// Gives the object a new control that holds what the old one saved; the old one stays when that cannot be done.
void reloadControl(ZtInstance& instance, OleObject& object) {
    OleObjectState& state = stateOf(instance, object);
    OLECONTROL* old = state.shown ? state.shown->control : nullptr;
    const Text bytes = old ? savedBytesOf(old) : std::nullopt;
    if (!bytes) return;
    OLECONTROL* fresh = ztOleControlCreate(instance, object, instance.environment);
    if (!fresh) return;
    const std::string block = dataBlockOf(*bytes);
    uint32_t has = 0;
    // Loading calls into a server, and the report can change meanwhile. The new control is
    // therefore put in place only if the object still shows the old one; otherwise the new one is
    // released and nothing has changed.
    if (QXROI_ControlLoadFromMemory(fresh, asDataBlock(block)) != 0 || QXROI_ControlHasObject(fresh, &has) != 0 ||
        !has || !state.shown || state.shown->control != old) {
        QXROI_ControlRelease(fresh);
        return;
    }
    // The state points to the new control before the old one is released, so it does not name a
    // released control in between.
    state.shown->control = fresh;
    QXROI_ControlRelease(old);
}
}  // namespace

int16_t ztOleSendRows(ZtInstance& instance, OleObject& object, RowSpan rows, IDataObject* data) {
    // Takes over the caller's reference at once, so that each return below gives it back.
    ComPtr<IDataObject> dataObject = ComPtr<IDataObject>::adopt(data);
    ComPtr<IOleObject> server = dataObject.as<IOleObject>();
    if (!server) return -8;
    // Remembers whether this call started the server, because one that was already running must
    // stay open.
    bool started = false;
    if (!OleIsRunning(server.get())) {
        const support::WaitCursor wait;
        started = SUCCEEDED(OleRun(server.get()));
    }

    ServerKind kind = ServerKind::Plain;
    // A function of its own, so that a failure at any step still reaches the closing and releasing
    // below.
    const auto send = [&]() -> bool {
        LPOLESTR userType = nullptr;
        if (FAILED(server->GetUserType(USERCLASSTYPE_FULL, &userType)) || !userType) return false;
        const std::optional<std::string> name = narrowText(userType);
        CoTaskMemFree(userType);
        kind = serverKindOf(name.value_or(""));
        if (kind == ServerKind::Excel && FAILED(ztOleExcelPrepare(*server, object, rows.end - rows.first)))
            return false;

        const OleRowsForm form = kind == ServerKind::Word    ? OleRowsForm::Rtf
                                 : kind == ServerKind::Graph ? OleRowsForm::GraphText
                                                             : OleRowsForm::Text;
        const support::GlobalMemory block{globalCopy(ztOleRowsDocument(instance, object, rows, form))};
        if (!block) return false;
        const CLIPFORMAT format =
            form == OleRowsForm::Rtf ? static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Rich Text Format")) : CF_TEXT;
        FORMATETC what{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        // FALSE leaves the memory with this side, and block frees it at the end of the lambda.
        // TRUE would have it freed twice.
        if (FAILED(dataObject->SetData(&what, &medium, FALSE))) return false;
        server->Update();
        if (kind == ServerKind::Word) QXROI_ControlSave(controlOf(object), 0);
        return true;
    };
    const bool sent = send();

    // Saving on close keeps the rows just sent in the object. It needs the server reference, so it
    // comes before the resets.
    if (started) server->Close(OLECLOSE_SAVEIFDIRTY);
    server.reset();
    dataObject.reset();
    // The references are gone by now, so none taken here outlasts the old control. A failed
    // transfer comes here too, once the kind is known.
    if (kind == ServerKind::Excel && object.range == 0) reloadControl(instance, object);
    return sent ? 0 : -8;
}
}  // namespace zentable
