#include "zentable/embedded/ole_transfer.h"

#include <zentable/ole_objects.h>

#include "support/containers/heap_sort.h"
#include "support/gdi/owners.h"
#include "support/os/owners.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/embedded/row_scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"

#include <variant>

using zentable::OleObject;
using zentable::ZtInstance;

// The rows being sent and how they are written.
struct ZtOleSendContext {
    ZtInstance* instance = nullptr;
    OleObject* object = nullptr;
    bool grouped = false;  // GROUPBY, and an aggregate in TARGET
};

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
    if (support::startsWithNoCase(userType, "Microsoft Graph")) return ServerKind::Graph;
    if (std::ranges::any_of(excel, is)) return ServerKind::Excel;
    if (std::ranges::any_of(word, is)) return ServerKind::Word;
    return ServerKind::Plain;
}

// Word reads the table in this frame; the header is kept byte for byte.
constexpr std::string_view rtfHeader =
    R"rtf({\rtf1\ansi \deff4\deflang1033{\fonttbl{\f4\froman\fcharset0\fprq2 Times New Roman;})rtf"
    R"rtf(}{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;})rtf"
    R"rtf({\stylesheet{\f4\fs20 \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;})rtf"
    R"rtf(}{\info{\version1}{\edmins1}{\nofpages0}{\nofwords0}{\nofchars0}{\vern49203}}\widowctrl\ftnbj\aenddoc\formshade \fet0\sectd \linex0\endnhere {\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .})rtf"
    R"rtf(}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang{\pntxta .})rtf"
    R"rtf(}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang{\pntxta )}}{\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang{\pntxtb (})rtf"
    R"rtf({\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )})rtf"
    R"rtf(}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (})rtf"
    R"rtf({\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )})rtf"
    R"rtf(})rtf";

constexpr int firstCellEdge = 1157;  // twips
constexpr int cellWidth = 1500;

// One GROUPBY value of a row. Booleans and numbers are doubles; the first alternative is null.
using Key = std::variant<std::monostate, double, std::string, ShDateTime>;

Key keyOf(const ZtExpr* expression, const ZtEvalContext& context) {
    switch (ztExprResultType(expression)) {
    case ZtExprType::Boolean: return ztExprEvalBool(expression, context) ? 1.0 : 0.0;
    case ZtExprType::Number: {
        const double number = ztExprEvalNumber(expression, context);
        return number == nullNumber ? Key{} : number;
    }
    case ZtExprType::String: {
        ExprString text = ztExprEvalString(expression, context);
        return text ? Key{std::move(*text)} : Key{};
    }
    case ZtExprType::Date: return ztExprEvalDateTime(expression, context);
    case ZtExprType::Time: {
        ShDateTime time = ztExprEvalDateTime(expression, context);
        time.year = SH_NO_DATE;
        return time;
    }
    default: return {};  // nothing to order by
    }
}

// Null comes first; equal keys give 0.
int compareKey(const Key& a, const Key& b) {
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* number = std::get_if<double>(&a))
        return (*number > std::get<double>(b)) - (*number < std::get<double>(b));
    if (const auto* moment = std::get_if<ShDateTime>(&a)) return compareMoments(*moment, std::get<ShDateTime>(b));
    if (const auto* text = std::get_if<std::string>(&a)) {
        const int order = lstrcmpA(text->c_str(), std::get<std::string>(b).c_str());
        return (order > 0) - (order < 0);
    }
    return 0;
}

using Keys = std::vector<Key>;

// The last expression that differs decides.
int compareKeys(const Keys& a, const Keys& b) {
    int result = 0;
    for (size_t index = 0; index < a.size(); ++index) {
        if (const int order = compareKey(a[index], b[index]); order != 0) result = order;
    }
    return result;
}

const std::vector<ExprRef>& listOf(const ExprRef& list) {
    static const std::vector<ExprRef> none;
    return list ? list->elements : none;
}

Keys keysAt(ZtInstance& instance, const OleObject& object, int32_t row) {
    const ZtEvalContext context = evalContext(instance, row);
    Keys keys;
    for (const ExprRef& expression : listOf(object.groupBy)) keys.push_back(keyOf(expression.get(), context));
    return keys;
}

bool isGrouped(const OleObject& object) {
    const auto& targets = listOf(object.target);
    return !listOf(object.groupBy).empty() &&
           std::ranges::any_of(targets, [](const ExprRef& target) { return ztExprHasAggregate(target.get()); });
}

struct KeyedRow {
    ZtRow* row;
    Keys keys;
};

int ztOleRowCompare(const KeyedRow* a, const KeyedRow* b) { return compareKeys(a->keys, b->keys); }

// Sorts the narrowed rows by their keys, each evaluated once, and answers the first row of each group.
std::vector<int32_t> sortIntoGroups(ZtInstance& instance, const OleObject& object) {
    ZtRowBuffer& rows = instance.table->primary();
    std::vector<KeyedRow> keyed;
    keyed.reserve(rows.count());
    for (int32_t row = 0; row < rows.count(); ++row) keyed.push_back({&rows[row], keysAt(instance, object, row)});
    std::vector<const KeyedRow*> sorted;
    for (const KeyedRow& row : keyed) sorted.push_back(&row);
    support::heapSort(sorted, ztOleRowCompare);

    std::vector<ZtRow*> order;
    std::vector<int32_t> starts;
    for (int32_t row = 0; row < rows.count(); ++row) {
        order.push_back(sorted[row]->row);
        if (row == 0 || ztOleRowCompare(sorted[row - 1], sorted[row]) != 0) starts.push_back(row);
    }
    rows.reorder(order);
    return starts;
}

void appendEscapedRtf(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
}

void appendQuotedField(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendTextLine(ZtInstance& instance, const OleObject& object, std::string& out) {
    const auto& targets = listOf(object.target);
    for (size_t index = 0; index < targets.size(); ++index) {
        const std::string text = ztExprEvalText(instance, targets[index].get());
        if (ztExprResultType(targets[index].get()) == ZtExprType::Number) {
            out += text;
        } else {
            appendQuotedField(out, text);
        }
        out += index + 1 == targets.size() ? "\r\n" : "\t";
    }
}

void appendRtfRow(ZtInstance& instance, const OleObject& object, std::string& out, bool first) {
    const auto& targets = listOf(object.target);
    if (!first) out += ' ';
    out += "\\trowd \\trgaph108\\trleft-108 ";
    for (size_t index = 0; index < targets.size(); ++index) {
        out += " \\cellx" + std::to_string(firstCellEdge + cellWidth * static_cast<int>(index));
    }
    out += first ? " \\pard\\plain \\intbl \\f4\\fs20 " : " \\pard \\intbl ";
    for (const ExprRef& target : targets) {
        appendEscapedRtf(out, ztExprEvalText(instance, target.get()));
        out += "\\cell ";
    }
    out += "\\pard \\intbl \\row";
}

HGLOBAL globalCopy(std::string_view bytes) {
    support::GlobalMemory block{GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size() + 1)};
    const support::Locked<char> locked{block};
    if (!locked) return nullptr;
    bytes.copy(locked.get(), bytes.size());
    return block.release();
}

std::optional<std::string> narrowText(const wchar_t* text) {
    char buffer[256] = "";
    if (!WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr)) return std::nullopt;
    return buffer;
}

std::optional<DISPID> memberId(IDispatch& object, const char* name) {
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
    arguments[0].lVal = static_cast<LONG>(std::min<size_t>(targetCount(object), 256));  // passed last-first
    arguments[1].lVal = std::min(count, 1000);
    DISPPARAMS cellArguments{arguments, nullptr, 2, 0};
    VARIANT range;
    VariantInit(&range);
    HRESULT result = sheet->Invoke(*cells, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                   &cellArguments, &range, nullptr, nullptr);
    const support::OnExit clear{[&] { VariantClear(&range); }};
    if (FAILED(result)) return result;
    if (range.vt != VT_DISPATCH || !range.pdispVal) return E_UNEXPECTED;

    const std::optional<DISPID> value = memberId(*range.pdispVal, "Value");
    if (!value) return DISP_E_UNKNOWNNAME;
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_R8;
    number.dblVal = 99.0;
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
    if (QXROI_ControlLoadFromMemory(fresh, asDataBlock(block)) != 0 || QXROI_ControlHasObject(fresh, &has) != 0 ||
        !has || !state.shown || state.shown->control != old) {
        QXROI_ControlRelease(fresh);
        return;
    }
    state.shown->control = fresh;
    QXROI_ControlRelease(old);
}

}  // namespace

std::string ztOleRowsDocument(ZtInstance& instance, OleObject& object, RowSpan rows, OleRowsForm form) {
    const support::Restore workingRow{instance.evalRow};
    const NarrowedRows narrowed{instance, rows.first, rows.end};
    const int32_t count = rows.end - rows.first;
    std::vector<int32_t> starts;
    if (isGrouped(object)) {
        starts = sortIntoGroups(instance, object);
    } else {
        for (int32_t row = 0; row < count; ++row) starts.push_back(row);
    }
    starts.push_back(count);

    std::string out = form == OleRowsForm::Rtf ? std::string{rtfHeader} : form == OleRowsForm::GraphText ? "\r\n" : "";
    for (size_t group = 0; group + 1 < starts.size(); ++group) {
        ztAggregateForObject(instance, object, starts[group], starts[group + 1]);
        instance.evalRow = starts[group];
        if (form == OleRowsForm::Rtf) {
            appendRtfRow(instance, object, out, group == 0);
        } else {
            appendTextLine(instance, object, out);
        }
    }
    if (form == OleRowsForm::Rtf) out += " \\pard \\par }";
    return out;
}

int16_t ztOleSendRows(ZtInstance& instance, OleObject& object, RowSpan rows, IDataObject* data) {
    ComPtr<IDataObject> dataObject = ComPtr<IDataObject>::adopt(data);
    ComPtr<IOleObject> server = dataObject.as<IOleObject>();
    if (!server) return -8;
    bool started = false;
    if (!OleIsRunning(server.get())) {
        const support::WaitCursor wait;
        started = SUCCEEDED(OleRun(server.get()));
    }

    ServerKind kind = ServerKind::Plain;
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
        if (FAILED(dataObject->SetData(&what, &medium, FALSE))) return false;
        server->Update();
        if (kind == ServerKind::Word) QXROI_ControlSave(controlOf(object), 0);
        return true;
    };
    const bool sent = send();

    if (started) server->Close(OLECLOSE_SAVEIFDIRTY);
    server.reset();
    dataObject.reset();
    if (kind == ServerKind::Excel && object.range == 0) reloadControl(instance, object);
    return sent ? 0 : -8;
}

}  // namespace zentable

using namespace zentable;

int32_t ZTAPI ztOleSortCmp(const ZtOleSendContext* context, const void* rowA, const void* rowB) {
    if (!context || !context->instance || !context->object || !rowA || !rowB) return 0;
    ZtInstance& instance = *context->instance;
    const auto keysOfRow = [&](const void* row) {
        ZtRowBuffer& buffer = instance.table->primary();
        std::vector<RowPtr> one;
        one.emplace_back(static_cast<ZtRow*>(const_cast<void*>(row)));
        buffer.rows.swap(one);
        const support::OnExit back{[&] {
            buffer.rows.swap(one);
            static_cast<void>(one.front().release());
        }};
        return keysAt(instance, *context->object, 0);
    };
    return compareKeys(keysOfRow(rowA), keysOfRow(rowB));
}
