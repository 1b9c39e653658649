// An in-process OLE server for tests. Its objects are filled with one colour, persist one text, log the calls they
// get and activate in place with a menu; they can also play a link or a custom control.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// What a test can see of a living object, and do to it as its user would.
class ServedObject {
public:
    std::string state = "new";
    IOleClientSite* site = nullptr;
    IAdviseSink* sink = nullptr;
    HWND window = nullptr;  // while active in place
    RECT position{};        // from the last verb, or the last SetObjectRects
    IUnknown* eventSink = nullptr;
    IUnknown* propertySink = nullptr;

    // Changes the state and sends the data and view notices.
    virtual void edit(const std::string& newState) = 0;
    // Has the container save the object, then sends the save and close notices.
    virtual void saveAndClose() = 0;

protected:
    ~ServedObject() = default;
};

// Registered, with OLE initialised, for as long as it lives. Its objects must not outlive it.
class OleServer {
public:
    enum class Mode { Embedding, Link, Control };

    static constexpr char progId[] = "Zentable.TestObject";
    static constexpr char fileExtension[] = ".ztobject";  // such a file holds just the state
    static constexpr COLORREF color = RGB(10, 120, 200);
    static constexpr SIZEL extent{2540, 1270};
    static const CLSID classId;

    OleServer();
    OleServer(const OleServer&) = delete;
    ~OleServer();

    // Leaves the machine as if the server had never been installed.
    void uninstall();

    // A compound file that holds an object with this state; in control mode, a stored custom control.
    std::string image(const std::string& state) const;
    // The state in such a file.
    static std::string stateIn(const std::string& image);

    // How many logged calls start with the text.
    int calls(const std::string& start) const;
    ServedObject& last() const { return *objects.back(); }

    Mode mode = Mode::Embedding;
    std::wstring userType = L"Zentable Test Object";
    DWORD miscStatus = 0;
    HRESULT verbResult = S_OK;  // anything else is answered without doing the verb
    HRESULT saveResult = S_OK;
    bool refusesDeactivation = false;
    IDispatch* automation = nullptr;  // what embedded objects answer for IDispatch

    std::vector<ServedObject*> objects;                        // the living ones, oldest first
    std::vector<std::string> log;                              // "DoVerb 0", "SetHostNames app/name", ...
    std::vector<std::pair<CLIPFORMAT, std::string>> received;  // through SetData in global memory

private:
    DWORD registration_ = 0;
};

}  // namespace fixtures
