/* A host of its own, for tests that reopen a saved report in a new process: it loads the report file named on its
 * command line, with the rows saved in it, and writes each row as its items between tabs. */
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include <zentable/definition.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>

int main(void) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    ZtInstance* loaded = count == 2 ? ztLoadFile(arguments[1], NULL) : NULL;
    if (!loaded) return puts("the report file cannot be loaded"), EXIT_FAILURE;
    HWND report = ztCreateWindow(NULL, "", WS_POPUP | ZT_STYLE_QUIET, 0, 0, 400, 300, NULL, 0, NULL, loaded);
    if (ztLoadData(arguments[1], report) != 0) return puts("the rows cannot be loaded"), EXIT_FAILURE;

    const LRESULT rows = SendMessageA(report, ZTM_ROWCOUNT, 0, 0);
    char* described = ztDescribe(report, "zentable.column.count");
    const int columns = described ? atoi(described) : 0;
    ztStgFree(report, described);
    for (LRESULT row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            char text[256] = "";
            if (ztGetItemString(report, (int32_t)row, (int16_t)column, text, sizeof text - 1, ZT_BUFFER_PRIMARY, 0))
                snprintf(text, sizeof text, "null");
            printf("%s%s", column > 1 ? "\t" : "", text);
        }
        puts("");
    }
    DestroyWindow(report);
    return EXIT_SUCCESS;
}
