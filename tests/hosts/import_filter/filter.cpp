// An import filter for files named *.zzz. It hands the built-in reader two fixed lines, whatever the file holds. For a
// file named fail.zzz it fails with -20 in place of the second field of the second line, for failfirst.zzz in place
// of the first; for endfirst.zzz it answers that there is no more data in place of that first field.

#include <zentable/import.h>

#include <cstring>

#define FILTER_ROUTINE extern "C" __declspec(dllexport) int32_t ZTAPI

namespace {
constexpr char lines[] = "filtered\ta\t1\r\nfiltered\tb\t2\r\n";
}

FILTER_ROUTINE import_begin(ZtImportContext* context) {
    context->position = lines;
    const char* name = context->text ? context->text : "";
    const bool first = std::strstr(name, "first.zzz");
    context->filterData[0] = const_cast<char*>(std::strstr(name, "fail.zzz") ? lines + 23
                                               : first                       ? lines + 14
                                                                             : nullptr);
    context->filterData[1] = reinterpret_cast<void*>(std::strstr(name, "endfirst.zzz") ? 1 : 0);
    return context->textStart(context);
}

FILTER_ROUTINE import_next_row(ZtImportContext* context) { return context->textNextRow(context); }
FILTER_ROUTINE import_get_item(ZtImportContext* context) {
    if (context->position != context->filterData[0]) return context->textGetItem(context);
    return context->filterData[1] ? ZT_IMPORT_NO_DATA : -20;
}
FILTER_ROUTINE import_end(ZtImportContext* context) { return context->textEnd(context); }
