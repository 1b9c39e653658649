// An import filter for files named *.zzz. It hands the built-in reader two fixed lines, whatever the file holds.

#include <zentable/import.h>

#define FILTER_ROUTINE extern "C" __declspec(dllexport) int32_t ZTAPI

FILTER_ROUTINE import_begin(ZtImportContext* context) {
    context->position = "filtered\ta\t1\r\nfiltered\tb\t2\r\n";
    return context->textStart(context);
}

FILTER_ROUTINE import_next_row(ZtImportContext* context) { return context->textNextRow(context); }
FILTER_ROUTINE import_get_item(ZtImportContext* context) { return context->textGetItem(context); }
FILTER_ROUTINE import_end(ZtImportContext* context) { return context->textEnd(context); }
