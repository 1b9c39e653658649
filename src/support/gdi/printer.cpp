#include "support/gdi/printer.h"

#include <zentable/print_job.h>

#include <algorithm>
#include <cstring>

namespace support {
namespace {

constexpr DWORD entrySize = 80;

const char* textOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

CreatedDc PrinterEntry::createDc(const DEVMODEA* mode) const {
    if (device.empty()) return {};
    return CreatedDc{CreateDCA(textOrNull(driver), device.c_str(), textOrNull(port), mode)};
}

PrinterEntry defaultPrinter() {
    char text[entrySize];
    GetProfileStringA("windows", "device", "", text, sizeof text);
    std::string_view rest = text;
    const bool complete = std::ranges::count(rest, ',') >= 2;
    return {text, takePrinterField(rest), takePrinterField(rest), std::string{rest}, complete};
}

std::string takePrinterField(std::string_view& rest) {
    std::string field{rest.substr(0, rest.find(','))};
    rest.remove_prefix(std::min(rest.find_first_not_of(' ', field.size() + 1), rest.size()));
    return field;
}

bool belongsTo(const DEVMODEA* mode, std::string_view device) {
    if (!mode) return false;
    constexpr size_t longestName = CCHDEVICENAME - 1;
    const auto* name = reinterpret_cast<const char*>(mode->dmDeviceName);
    return std::string_view{name, strnlen(name, longestName)} == device.substr(0, longestName);
}

}  // namespace support

HDC ZTAPI shGetPrinterDC(char* entry) {
    const support::PrinterEntry printer = support::defaultPrinter();
    if (entry && !printer.text.empty()) std::memcpy(entry, printer.text.c_str(), printer.text.size() + 1);
    return printer.createDc().release();
}

int32_t ZTAPI shIsThereAPrinter() {
    const support::PrinterEntry printer = support::defaultPrinter();
    return !printer.driver.empty() && !printer.port.empty() && printer.createDc();
}
