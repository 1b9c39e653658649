// The default printer, as win.ini names it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "support/gdi/owners.h"

namespace support {

struct PrinterEntry {
    std::string text;  // "device,driver,port"; empty when there is no default printer
    std::string device;
    std::string driver;
    std::string port;
    bool complete = false;  // both commas are there

    // Null on failure.
    CreatedDc createDc(const DEVMODEA* mode = nullptr) const;
};

PrinterEntry defaultPrinter();
// Takes the text up to the next comma, and the comma and the blanks behind it, off the front.
std::string takePrinterField(std::string_view& rest);
// A device mode holds only the start of a long name.
bool belongsTo(const DEVMODEA* mode, std::string_view device);

}  // namespace support
