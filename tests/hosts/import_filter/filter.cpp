// An import filter for files named *.zzz. It hands the built-in reader two fixed lines, whatever the file holds. For a
// file named fail.zzz it fails with -20 in place of the second field of the second line, for failfirst.zzz in place
// of the first.

#include <zentable/import.h>

#include <cstring>

#define FILTER_ROUTINE extern "C" __declspec(dllexport) int32_t ZTAPI

namespace {
constexpr char lines[] = "filtered\ta\t1\r\nfiltered\tb\t2\r\n";
}

FILTER_ROUTINE import_begin(ZtImportContext* context) {
    context->position = lines;
    const char* name = context->text ? context->text : "";
    context->filterData[0] = const_cast<char*>(std::strstr(name, "fail.zzz")        ? lines + 23
                                               : std::strstr(name, "failfirst.zzz") ? lines + 14
                                                                                    : nullptr);
    return context->textStart(context);
}

FILTER_ROUTINE import_next_row(ZtImportContext* context) { return context->textNextRow(context); }
FILTER_ROUTINE import_get_item(ZtImportContext* context) {
    return context->position == context->filterData[0] ? -20 : context->textGetItem(context);
}
FILTER_ROUTINE import_end(ZtImportContext* context) { return context->textEnd(context); }
