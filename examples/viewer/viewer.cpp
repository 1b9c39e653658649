// A host for one report: it shows a definition with the rows of an ODBC data source. Given a SELECT in place of a
// definition, it opens the SELECT: the report is generated from what the database says about its columns, in the
// presentation style given (tabular without one), for example "style(type=grid)" or "style(type=form)".
//
//     viewer DEFINITION-FILE DATA-SOURCE
//     viewer --select "SELECT ..." DATA-SOURCE [STYLE]
#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/dbi.h>
#include <zentable/definition.h>
#include <zentable/events.h>
#include <zentable/generate.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>
#include <zentable/rows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

HWND frame;
HWND report;
// When the title last counted the rows of a running retrieve.
DWORD lastProgress;

LRESULT command(ZtMessage message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(report, message, wParam, lParam);
}

void setTitle(const std::string& text) { SetWindowTextA(frame, ("Zentable viewer - " + text).c_str()); }

void showPosition() {
    setTitle("row " + std::to_string(command(ZTM_GETROW)) + " of " + std::to_string(command(ZTM_ROWCOUNT)));
}

// The report's answer to one property, without the quotes that a text answer has.
std::string describe(const char* property) {
    char* answer = ztDescribe(report, property);
    std::string text = answer ? answer : "";
    ztStgFree(report, answer);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

void modify(const char* statement) { ztStgFree(report, ztModify(report, statement)); }

bool isCrosstab() { return describe("zentable.processing") == "4"; }

// Without a text, these two commands ask the user for one. Neither breaks the rows into groups again: the host
// does that after them, as the group bands and their totals would otherwise keep the old rows.
void sort() {
    if (command(ZTM_SETSORT) >= 0 && command(ZTM_SORT) >= 0) ztGroupCalc(report);
}

void filter() {
    if (command(ZTM_SETFILTER) >= 0 && command(ZTM_FILTER) >= 0) ztGroupCalc(report);
}

// In query mode the report takes criteria in place of rows. A retrieve uses them and comes back to them, so the
// viewer then leaves the mode to show the rows that they chose.
void criteria() { modify("zentable.querymode=yes"); }

// The retrieve yields to the message queue after each row, which lets the title show the rows as they come.
void retrieve() {
    command(ZTM_RETRIEVE, 1);
    if (describe("zentable.querymode") == "yes") modify("zentable.querymode=no");
}

void preview() {
    modify(describe("zentable.print.preview") == "yes" ? "zentable.print.preview=no" : "zentable.print.preview=yes");
}

// Without a file name the report asks for one, and for the format.
void saveAs() { command(ZTM_SAVEAS, 0, 0); }

// An item's position in this table is its identifier in the menu.
const struct MenuItem {
    const char* label;
    void (*run)();
    bool crosstabOnly = false;
} menuItems[] = {
    {"&Retrieve", retrieve},
    {"&Sort...", sort},
    {"&Filter...", filter},
    {"&Criteria...", criteria},
    {"&Insert", [] { command(ZTM_INSERTROW, 0, command(ZTM_GETROW)); }},
    {"&Delete", [] { command(ZTM_DELETEROW); }},
    {"&Update", [] { command(ZTM_UPDATE); }},
    {"Save &As...", saveAs},
    {"&Print", [] { command(ZTM_PRINT); }},
    {"Pre&view", preview},
    {"Cross&tab...", [] { ztCrosstabDLG(report); }, true},
};

// Painting the title for every row would cost more than the rows; a few times a second is enough to see them come.
void showProgress(intptr_t rows) {
    const DWORD now = GetTickCount();
    if (rows > 1 && now - lastProgress < 100) return;
    lastProgress = now;
    setTitle("retrieving, " + std::to_string(rows) + (rows == 1 ? " row" : " rows"));
    UpdateWindow(frame);
}

// A report's events arrive as WM_COMMAND; ztGetNotifyArgs has their arguments. The report shows its own message for
// a database error, since the viewer does not answer that event.
LRESULT CALLBACK onReportEvent(HWND, UINT, WPARAM wParam, LPARAM) {
    switch (HIWORD(wParam)) {
    case ZT_EVENT_RETRIEVE_ROW: showProgress(ztGetNotifyArgs(report)->words[0]); break;
    case ZT_EVENT_RETRIEVE_END:
    case ZT_EVENT_ROW_FOCUS_CHANGED: showPosition(); break;
    default: break;
    }
    return 0;
}

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: MoveWindow(report, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(report); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_COMMAND:
        if (lParam == 0 && LOWORD(wParam) < std::size(menuItems)) menuItems[LOWORD(wParam)].run();
        showPosition();
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The lists of the sort and crosstab dialogs are report controls of the class "qxzt050", each made from the entry
// that its window text names, "library(entry)". The library lies beside the viewer, wherever it was started from.
// Like any control, a list tells the dialog of its clicks, double clicks and Enter keys.
LRESULT CALLBACK toDialog(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetParent(list), message, wParam, lParam);
}

ZtInstance* loadList(const std::string& name) {
    const size_t open = name.find('(');
    if (open == std::string::npos || name.back() != ')') return nullptr;
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path - 1);
    std::string library = path;
    library = library.substr(0, library.find_last_of('\\') + 1) + name.substr(0, open);
    const char* libraries[] = {library.c_str()};
    return ztLoadLibrary(libraries, 1, name.substr(open + 1, name.size() - open - 2).c_str(), nullptr);
}

LRESULT CALLBACK listProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CREATE) return ztWinProc(window, message, wParam, lParam);
    CREATESTRUCTA creation = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
    creation.lpCreateParams = loadList(creation.lpszName ? creation.lpszName : "");
    const LRESULT created = ztWinProc(window, message, wParam, reinterpret_cast<LPARAM>(&creation));
    SendMessageA(window, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(toDialog));
    return created;
}

void registerListClass(HINSTANCE module) {
    WNDCLASSA listClass{};
    listClass.style = CS_GLOBALCLASS | CS_DBLCLKS;
    listClass.lpfnWndProc = listProcedure;
    listClass.cbWndExtra = sizeof(void*);
    listClass.hInstance = module;
    listClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    listClass.lpszClassName = "qxzt050";
    RegisterClassA(&listClass);
}

HWND createFrame(HINSTANCE module) {
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = frameProcedure;
    frameClass.hInstance = module;
    frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frameClass.lpszClassName = "ZentableViewer";
    RegisterClassA(&frameClass);
    return CreateWindowA(frameClass.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0, 820,
                         640, nullptr, nullptr, module, nullptr);
}

// The crosstab dialog serves only a crosstab report.
void addMenu() {
    const bool crosstab = isCrosstab();
    const HMENU menu = CreateMenu();
    for (size_t i = 0; i < std::size(menuItems); ++i)
        if (crosstab || !menuItems[i].crosstabOnly) AppendMenuA(menu, MF_STRING, i, menuItems[i].label);
    SetMenu(frame, menu);
}

int fail(const char* text) {
    MessageBoxA(nullptr, text, "Zentable viewer", MB_ICONERROR);
    return EXIT_FAILURE;
}

}  // namespace

std::string connectParameters(const char* dataSource) { return "ConnectString='DSN=" + std::string{dataSource} + "'"; }

// The definition that the database's description of the SELECT gives; empty, with the message, on failure.
std::string openSelect(const char* select, const char* dataSource, const char* style, char* error) {
    QxstgHeap* heap = qxstg_begin(0);
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", connectParameters(dataSource).c_str());
    std::string definition;
    if (DBI_ErrorSQL(transaction)) {
        std::snprintf(error, ZT_ERROR_TEXT_SIZE, "%s", transaction->message);
    } else {
        DBI_Connect(transaction, nullptr, nullptr, nullptr, nullptr);
        char* text = ztSyntaxFromSQL(heap, 0, transaction, select, nullptr, style, error);
        if (text) definition = text;
        ztSyntaxFree(heap, text);
    }
    DBI_Disconnect(transaction);
    qxstg_end(heap);
    return definition;
}

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int show) {
    const bool fromSelect = __argc >= 4 && std::string{__argv[1]} == "--select";
    if (!(__argc == 3 || (fromSelect && __argc <= 5)))
        return fail(
            "Usage: viewer DEFINITION-FILE DATA-SOURCE\n       viewer --select \"SELECT ...\" DATA-SOURCE [STYLE]");
    const char* dataSource = __argv[fromSelect ? 3 : 2];
    std::string definition;
    char error[ZT_ERROR_TEXT_SIZE] = "";
    if (fromSelect) {
        definition = openSelect(__argv[2], dataSource, __argc == 5 ? __argv[4] : "", error);
        if (definition.empty()) return fail(error);
    } else {
        std::ifstream file{__argv[1]};
        if (!file) return fail("The definition cannot be read.");
        definition.assign(std::istreambuf_iterator<char>{file}, {});
    }

    // A definition is compiled into a report, which then gets a window and ends with it.
    ZtInstance* compiled = ztCompile(definition.c_str(), error, nullptr, nullptr);
    if (!compiled) return fail(error);
    registerListClass(module);
    frame = createFrame(module);
    report = ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ZT_STYLE_LIVE_SCROLL, 0, 0,
                            0, 0, frame, 1, nullptr, compiled);
    command(ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(onReportEvent));
    addMenu();
    ShowWindow(frame, show);

    // With these settings the report logs in by itself for each retrieve and update. It does so only when every
    // connection field is given; ODBC takes all it needs from the connect string, so the others are empty.
    ztSetDBvendor(report, "ODBC");
    for (const auto set :
         {ztSetDBserver, ztSetDBlogid, ztSetDBlogpass, ztSetDBdatabase, ztSetDBuserid, ztSetDBdatabasepass})
        set(report, "");
    ztSetDBparm(report, connectParameters(dataSource).c_str());
    retrieve();
    showPosition();

    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return EXIT_SUCCESS;
}
