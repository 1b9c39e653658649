// What the printing page says of printing on a printer the user names: EnumPrintersA lists the printers, and
// ZTM_PRINT takes the printer that win.ini's [windows] device names when it prints, so a host that writes the entry
// before the print and puts it back after prints on the printer named; print.filename still applies.
#include <gtest/gtest.h>

#include <zentable/print_job.h>

#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string listing =
    "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname=\"id\")) data(1, 2, 3)"
    " column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" font.height=\"-10\")";

struct Printer {
    std::string name, port;
};

std::vector<Printer> printers() {
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    std::vector<Printer> found;
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), needed, &needed,
                       &count))
        return found;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) found.push_back({info[i].pPrinterName, info[i].pPortName});
    return found;
}

// Puts the [windows] device entry back as it was.
class DeviceEntry {
public:
    DeviceEntry() { GetProfileStringA("windows", "device", "", saved, sizeof saved); }
    ~DeviceEntry() { WriteProfileStringA("windows", "device", saved); }
    DeviceEntry(const DeviceEntry&) = delete;
    DeviceEntry& operator=(const DeviceEntry&) = delete;
    static void set(const std::string& entry) { WriteProfileStringA("windows", "device", entry.c_str()); }

private:
    char saved[256] = "";
};

}  // namespace

TEST(NamedPrinter, EachPrintTakesThePrinterThatTheDeviceEntryNamesAndKeepsPrintFilename) {
    const std::vector<Printer> listed = printers();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Zentable Test Printer");

    const DeviceEntry entry;
    const TempFolder folder;
    Report report{listing, {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ASSERT_EQ(report.modify("zentable.print.filename='" + (folder / "named.ps") + "'"), "");

    DeviceEntry::set("No Such Printer,winspool," + listed[0].port);
    EXPECT_EQ(report.send(ZTM_PRINT, 1, 0), -1);
    EXPECT_FALSE(fileExists(folder / "named.ps"));

    DeviceEntry::set(listed[0].name + ",winspool," + listed[0].port);
    EXPECT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    EXPECT_EQ(readFile(folder / "named.ps").substr(0, 4), "%!PS");
}
