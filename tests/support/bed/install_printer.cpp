// Gives the test bed its default printer: Wine's PostScript driver on the FILE: port, described by the given PPD.
#include <windows.h>

#include <winspool.h>

#include <cstdio>

namespace {

// Writable arrays, because the spooler's structures take pointers to non-constant text. The driver
// and the printer share this name, and addPrinter finds the driver by it.
char printerName[] = "Zentable Test Printer";
char nothing[] = "";
char dataType[] = "RAW";

// The description is the path of the PPD, which goes in as the driver's data file.
bool addDriver(char* description) {
    char driverFile[] = "wineps.drv";
    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = printerName,
                          .pDriverPath = driverFile,
                          .pDataFile = description,
                          .pConfigFile = driverFile,
                          .pDefaultDataType = dataType};
    return AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
}

bool addPrinter() {
    char port[] = "FILE:";
    char processor[] = "WinPrint";
    PRINTER_INFO_2A printer{.pPrinterName = printerName,
                            .pShareName = nothing,
                            .pPortName = port,
                            .pDriverName = printerName,
                            .pSepFile = nothing,
                            .pPrintProcessor = processor,
                            .pDatatype = dataType,
                            .pParameters = nothing};
    const HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    // A null handle means that the printer was not added, and then there is nothing to close.
    return handle && ClosePrinter(handle);
}

}  // namespace

int main(int count, char** arguments) {
    // The order matters: the printer names the driver, and only an existing printer can become the
    // default. The first step that fails stops the rest, so its error is the one reported.
    if (count == 2 && addDriver(arguments[1]) && addPrinter() && SetDefaultPrinterA(printerName)) return 0;
    std::fprintf(stderr, "The printer was not installed: error %lu\n", GetLastError());
    return 1;
}
