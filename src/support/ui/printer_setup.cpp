// The dialog that chooses the default printer and edits its settings.
#include <zentable/dialog_services.h>
#include <zentable/print_job.h>

#include <winspool.h>

#include <cstring>
#include <utility>
#include <vector>

#include "resources/services_ids.h"
#include "support/gdi/printer.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "support/ui/list_control.h"

using namespace support;

namespace {

struct Choice {
    std::string device;
    std::string driver;
    std::string port;
};

// The list shows the choices in this order, so a list position serves as an index into choices;
// sorting the list box would break that.
struct Setup {
    PrtSettings* settings;        // may be null
    std::vector<Choice> choices;  // in the order of the list
};

// One choice for each port of each device.
std::vector<Choice> installedPrinters() {
    const std::string section = loadString(IDS_DEVICES_SECTION);
    char devices[4000] = "";
    // Without a key name the call returns the names of the section's keys, each ended by a null
    // and the last followed by a second one, at which the loop below stops.
    GetProfileStringA(section.c_str(), nullptr, "", devices, sizeof devices - 1);

    std::vector<Choice> choices;
    for (const char* device = devices; *device; device += std::strlen(device) + 1) {
        char value[201];
        GetProfileStringA(section.c_str(), device, "", value, sizeof value);
        std::string_view rest = value;
        // The driver comes first and each field after it is a port: winspool,LPT1:,FILE: gives two
        // choices with the same driver.
        const std::string driver = takePrinterField(rest);
        while (!rest.empty()) choices.push_back({device, driver, takePrinterField(rest)});
    }
    return choices;
}

ListControl listOf(HWND dialog) { return {GetDlgItem(dialog, IDC_PRINTER_LIST), false}; }

const Choice* selectedChoice(HWND dialog, const Setup& setup) {
    const int index = listOf(dialog).selection();
    return index >= 0 && index < std::ssize(setup.choices) ? &setup.choices[index] : nullptr;
}

void open(HWND dialog, const Setup& setup) {
    shCenterWindow(dialog);
    const ListControl list = listOf(dialog);
    const PrinterEntry current = defaultPrinter();
    const std::string on = loadString(IDS_PRINTER_ON_PORT);
    for (const Choice& choice : setup.choices) {
        const int index = list.add(choice.device + on + choice.port);
        // A default without a port matches the device on whichever port; the selection test below
        // then keeps the first match.
        const bool isCurrent = lstrcmpiA(choice.device.c_str(), current.device.c_str()) == 0 &&
                               (current.port.empty() || lstrcmpiA(choice.port.c_str(), current.port.c_str()) == 0);
        if (isCurrent && list.selection() < 0) list.select(index);
    }
    SetFocus(GetDlgItem(dialog, IDC_PRINTER_LIST));
}

// Takes over mode, which must come from settings.heap, because the next replacement frees it
// there.
void replaceMode(PrtSettings& settings, DEVMODEA* mode) {
    if (DEVMODEA* old = std::exchange(settings.mode, mode)) qxstg_free(settings.heap, old);
}

void makeDefault(const Choice& choice, PrtSettings* settings) {
    // A DEVMODE carries data private to one driver, so settings made for another device are
    // dropped.
    if (settings && !belongsTo(settings->mode, choice.device)) replaceMode(*settings, nullptr);
    const std::string entry = choice.device + ',' + choice.driver + ',' + choice.port;
    WriteProfileStringA(loadString(IDS_WINDOWS_SECTION).c_str(), loadString(IDS_DEVICE_KEY).c_str(), entry.c_str());
}

void editMode(HWND dialog, std::string device, PrtSettings& settings) {
    HANDLE printer;
    if (!OpenPrinterA(device.data(), &printer, nullptr)) return;
    const OnExit close{[&] { ClosePrinter(printer); }};
    // With a mode of 0 the call answers the size needed, which covers the driver's private data
    // beyond the DEVMODEA structure.
    const LONG size = DocumentPropertiesA(dialog, printer, device.data(), nullptr, nullptr, 0);
    if (size <= 0) return;

    auto* mode = static_cast<DEVMODEA*>(qxstg_alloc(settings.heap, size, 0));
    // The mode held so far fills in the dialog when it is for this device; otherwise the driver
    // starts from its own defaults.
    DEVMODEA* previous = belongsTo(settings.mode, device) ? settings.mode : nullptr;
    const DWORD action = DM_IN_PROMPT | DM_OUT_BUFFER | (previous ? DM_IN_BUFFER : 0);
    // previous may be the block that settings holds, so the old one is freed only after the call;
    // on cancel the new block goes and the old one stays.
    if (DocumentPropertiesA(dialog, printer, device.data(), mode, previous, action) == IDOK) {
        replaceMode(settings, mode);
    } else {
        qxstg_free(settings.heap, mode);
    }
}

void onCommand(HWND dialog, const Setup& setup, int command) {
    switch (command) {
    case IDOK:
        if (const Choice* choice = selectedChoice(dialog, setup)) makeDefault(*choice, setup.settings);
        EndDialog(dialog, 1);
        break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    // Takes effect in the settings at once, so Cancel afterwards does not undo it.
    case IDC_PRINTER_PROPERTIES:
        if (const Choice* choice = selectedChoice(dialog, setup); choice && setup.settings) {
            editMode(dialog, choice->device, *setup.settings);
        }
        break;
    }
}

INT_PTR CALLBACK setupProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        open(dialog, *static_cast<const Setup*>(shPropSet(dialog, reinterpret_cast<Setup*>(lParam))));
        return FALSE;  // the list has the focus
    }
    // Null for messages that arrive before WM_INITDIALOG, which are left to the default handling.
    const auto* setup = static_cast<const Setup*>(shPropGet(dialog));
    const bool handled = setup && message == WM_COMMAND;
    if (handled) onCommand(dialog, *setup, LOWORD(wParam));
    shPropRelease(dialog, message);
    return handled;
}

}  // namespace

int32_t ZTAPI prtJobSetup(HWND owner, PrtSettings* settings) {
    Setup setup{settings, installedPrinters()};
    // Modal, so setup outlives the window that points to it. The result is 0 whichever button
    // closed the dialog.
    DialogBoxParamA(moduleHandle(), MAKEINTRESOURCEA(IDD_PRINTER_SETUP), owner, setupProcedure,
                    reinterpret_cast<LPARAM>(&setup));
    return 0;
}
