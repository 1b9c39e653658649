/* A whole host that makes two crosstabs of the sales table, region by quarter: one from a SELECT, one from a
 * definition, which it also saves to a report file and loads into a second window. It prints every cell of each as
 * "crosstab|region|quarter|amount" and each row's total as "crosstab|region|Total|amount".
 * Usage: crosstab CONNECT-STRING FOLDER, for example crosstab "DSN=sales" C:\temp */
#include <stdio.h>
#include <string.h>
#include <zentable/columns.h>
#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/dbi.h>
#include <zentable/definition.h>
#include <zentable/generate.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>

static const char salesSelect[] = "select region, quarter, amount from sales";
static const char crosstabStatement[] =
    "crosstab(columns=\"quarter\" rows=\"region\" values=\"sum(amount for crosstab)\")";

/* A dynamic crosstab: one template for the ROWS entry and one for the VALUES entry, each a column with its heading.
 * Every retrieve repeats the value template once for each quarter in the rows, and "@quarter" becomes the quarter. */
static const char definition[] =
    "release 5;\n"
    "zentable(units=1 processing=4 crosstab.dynamic=yes)\n"
    "header(height=20)\n"
    "detail(height=20)\n"
    "table(column=(type=char(10) name=region dbname=\"region\")\n"
    "      column=(type=number name=amount dbname=\"amount\")\n"
    "      retrieve=\"select region, quarter, amount from sales\" sort=\"region A\")\n"
    "text(band=header name=region_t text=\"Region\" x=\"0\" y=\"2\" width=\"80\" height=\"16\")\n"
    "text(band=header name=amount_t text=\"@quarter\" x=\"80\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")\n"
    "text(band=header name=total_t text=\"Total\" x=\"160\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")\n"
    "column(band=detail id=1 name=region x=\"0\" y=\"2\" width=\"80\" height=\"16\")\n"
    "column(band=detail id=2 name=amount x=\"80\" y=\"2\" width=\"80\" height=\"16\" format=\"#,##0.00\")\n"
    "compute(band=detail name=total expression=\"crosstabsum(1)\" x=\"160\" y=\"2\" width=\"80\" height=\"16\"\n"
    "        format=\"#,##0.00\")\n"
    "crosstab(band=foreground crosstabonly=yes columns=\"quarter\" rows=\"region\"\n"
    "         values=\"sum(amount for crosstab)\")\n";

/* A report window of its own, hidden and quiet: this host shows nothing, it prints. */
static HWND reportWindow(ZtInstance* report) {
    return ztCreateWindow(NULL, "", WS_POPUP | ZT_STYLE_QUIET, 0, 0, 640, 480, NULL, 0, NULL, report);
}

/* Column 1 holds the region, the value columns follow it in the order of the header data, and `total` names the
 * computed field that sums a row. */
static int printCells(HWND crosstab, const char* name, const char* total) {
    /* A dynamic crosstab answers Describe from its templates; in static mode it answers for the columns it made. A
     * static crosstab refuses the statement, and needs none. */
    char* refused = ztModify(crosstab, "zentable.crosstab.staticmode=yes");
    if (refused) ztStgFree(crosstab, refused);
    char* headings = ztDescribe(crosstab, "zentable.table.crosstabdata");
    if (!headings) return 0;
    const int16_t totalColumn = ztGetColumnNumber(crosstab, total);
    const LRESULT rows = SendMessageA(crosstab, ZTM_ROWCOUNT, 0, 0);
    for (int32_t row = 1; row <= rows; ++row) {
        char region[64] = "", quarters[512];
        double amount = 0;
        ztGetItemString(crosstab, row, 1, region, sizeof region, ZT_BUFFER_PRIMARY, 0);
        snprintf(quarters, sizeof quarters, "%s", headings);
        int16_t column = 2;
        for (char* quarter = strtok(quarters, "\t"); quarter; quarter = strtok(NULL, "\t"), ++column) {
            if (ztGetItemDouble(crosstab, row, column, &amount, ZT_BUFFER_PRIMARY, 0) == ZT_OK)
                printf("%s|%s|%s|%.2f\n", name, region, quarter, amount);
        }
        if (ztGetItemDouble(crosstab, row, totalColumn, &amount, ZT_BUFFER_PRIMARY, 0) == ZT_OK)
            printf("%s|%s|Total|%.2f\n", name, region, amount);
    }
    ztStgFree(crosstab, headings);
    refused = ztModify(crosstab, "zentable.crosstab.staticmode=no");
    if (refused) ztStgFree(crosstab, refused);
    return (int)rows;
}

int main(int count, char** arguments) {
    static char source[1 << 16], error[ZT_ERROR_TEXT_SIZE], connect[512], file[MAX_PATH];
    static wchar_t path[MAX_PATH];
    if (count != 3) return puts("usage: crosstab CONNECT-STRING FOLDER"), 1;
    QxstgHeap* heap = qxstg_begin(0);
    snprintf(connect, sizeof connect, "ConnectString='%s'", arguments[1]);
    DbiTransaction* database = DBI_LogIn(heap, "ODBC", "", "", "", connect);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;
    DBI_Connect(database, NULL, NULL, NULL, NULL);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;

    /* From a SELECT: a report of its rows, generated as a grid, with a crosstab statement added to its definition. A
     * crosstab style would make a report without one. The dynamic crosstab made of it needs no rows yet. */
    char* generated = ztSyntaxFromSQL(heap, 0, database, salesSelect, NULL, "style(type=grid)", error);
    if (!generated) return puts(error), 1;
    snprintf(source, sizeof source, "%s\r\n%s", generated, crosstabStatement);
    ztSyntaxFree(heap, generated);
    ZtInstance* salesRows = ztCompile(source, error, NULL, NULL);
    if (!salesRows) return puts(error), 1;
    HWND rowsWindow = reportWindow(salesRows);
    ZtInstance* made = NULL;
    HWND bySelect = ztCrosstabDefDynamic(salesRows, &made);
    if (!bySelect) return puts("no crosstab from the SELECT"), 1;
    ztSetTrans(bySelect, database);
    if (SendMessageA(bySelect, ZTM_RETRIEVE, 0, 0) < 0 || printCells(bySelect, "select", "grand_sum_amount") <= 0)
        return puts("the crosstab of the SELECT has no rows"), 1;

    /* From a definition. */
    ZtInstance* designed = ztCompile(definition, error, NULL, NULL);
    if (!designed) return puts(error), 1;
    HWND byDefinition = reportWindow(designed);
    ztSetTrans(byDefinition, database);
    if (SendMessageA(byDefinition, ZTM_RETRIEVE, 0, 0) < 0 || printCells(byDefinition, "definition", "total") <= 0)
        return puts("the crosstab of the definition has no rows"), 1;

    /* Saved with its source rows, and loaded into a second window, which builds the crosstab again from them. */
    snprintf(file, sizeof file, "%s\\sales.vqr", arguments[2]);
    MultiByteToWideChar(CP_ACP, 0, file, -1, path, MAX_PATH);
    if (SendMessageA(byDefinition, ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, (LPARAM)file) < 0)
        return puts("the crosstab was not saved"), 1;
    ZtInstance* loaded = ztLoadFile(path, NULL);
    if (!loaded) return puts("the report file does not load"), 1;
    HWND second = reportWindow(loaded);
    if (ztLoadData(path, second) != ZT_OK || printCells(second, "loaded", "total") <= 0)
        return puts("the report file holds no rows"), 1;

    DestroyWindow(second);
    DestroyWindow(byDefinition);
    DestroyWindow(bySelect);
    DestroyWindow(rowsWindow);
    DBI_Disconnect(database);
    qxstg_end(heap);
    return 0;
}
