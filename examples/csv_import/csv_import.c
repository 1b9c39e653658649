/* Imports a CSV file of customers into an empty grid and writes the rows to the database in one transaction.
 *     csv_import "DSN=shop;Database=shop.db" customers.csv
 * The file's first line holds the headings, and each further line id,name,city,since,balance; fields beyond the
 * fifth are dropped. It makes the table customers when the database has none. The file is read by the import filter
 * vqicsv50.dll (csv_filter.c), which the build puts beside this program. */
#include <stdio.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/definition.h>
#include <zentable/events.h>
#include <zentable/import.h>
#include <zentable/messages.h>
#include <zentable/rows.h>

static const char definition[] =
    "release 5;\n"
    "zentable(units=1 processing=1)\n"
    "header(height=20)\n"
    "detail(height=20)\n"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)\n"
    "      column=(type=char(40) name=name dbname=\"name\" update=yes)\n"
    "      column=(type=char(30) name=city dbname=\"city\" update=yes)\n"
    "      column=(type=date name=since dbname=\"since\" update=yes)\n"
    "      column=(type=number name=balance dbname=\"balance\" update=yes)\n"
    "      retrieve=\"select id, name, city, since, balance from customers\"\n"
    "      update=\"customers\")\n"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)\n"
    "column(band=detail id=2 x=\"54\" y=\"2\" width=\"160\" height=\"16\" tabsequence=20)\n"
    "column(band=detail id=3 x=\"218\" y=\"2\" width=\"100\" height=\"16\" tabsequence=30)\n"
    "column(band=detail id=4 x=\"322\" y=\"2\" width=\"80\" height=\"16\" tabsequence=40)\n"
    "column(band=detail id=5 x=\"406\" y=\"2\" width=\"80\" height=\"16\" tabsequence=50)\n";

static int refused;

/* The report is quiet: it shows no message, and without a reply the first refused value would end the import with
 * ZT_IMPORT_DECLINED. The event names the cell and the text, so the host can tell the user which line to mend. Its
 * reply, set with ztSetRC (the callback's own answer is not read), is 3: the value is dropped and the import goes on,
 * so every refused value of the file is listed. */
static LRESULT CALLBACK events(HWND report, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message, (void)lParam;
    if (HIWORD(wParam) != ZT_EVENT_ITEM_ERROR) return 0;
    const ZtNotifyArgs* arguments = ztGetNotifyArgs(report);
    const char* text = arguments->words[2] ? (const char*)arguments->words[2] : "";
    printf("row %d, %s: \"%s\" refused\n", (int)arguments->words[0], (const char*)arguments->words[1], text);
    ++refused;
    ztSetRC(report, 3);
    return 0;
}

int main(int count, char** arguments) {
    static char connect[1024], error[ZT_ERROR_TEXT_SIZE];
    if (count != 3) return puts("usage: csv_import ODBC-CONNECTION-STRING CSV-FILE"), 1;
    snprintf(connect, sizeof connect, "ConnectString='%s'", arguments[1]);
    QxstgHeap* heap = qxstg_begin(0);
    DbiTransaction* database = DBI_LogIn(heap, "ODBC", "", "", "", connect);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;
    DBI_Connect(database, NULL, NULL, NULL, NULL);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;
    if (DBI_Command_Tran(database,
                         "create table if not exists customers (id integer primary key, name varchar(40), "
                         "city varchar(30), since date, balance numeric)"))
        return puts(database->message), 1;

    ZtInstance* compiled = ztCompile(definition, error, NULL, NULL);
    if (!compiled) return puts(error), 1;
    HWND report = ztCreateWindow(NULL, "", WS_POPUP | ZT_STYLE_QUIET, 0, 0, 500, 200, NULL, 0, NULL, compiled);
    SendMessageA(report, ZTM_SETCALLBACK, 0, (LPARAM)events);
    ztSetTrans(report, database);

    /* From the second line of the file (the first holds the headings) to its end, every field from the first, into
     * the report's columns from the first on. */
    ZtImportRequest request = {arguments[2], ZT_IMPORT_FILE, 2, 0, 1, 0, 1};
    const LRESULT imported = SendMessageA(report, ZTM_IMPORT, 0, (LPARAM)&request);
    int failed = imported < 0 || refused > 0;
    if (imported < 0) printf("import failed: %d\n", (int)imported);

    /* Every imported row is new and modified, so the update inserts each one; a file with a refused value is
     * written not at all. */
    DBI_StartTran(database);
    failed = failed || SendMessageA(report, ZTM_UPDATE, 0, 0) != 0;
    failed ? DBI_RollBack(database) : DBI_Commit(database);
    failed = failed || DBI_ErrorSQL(database);

    printf("%s: %d rows\n", failed ? "not saved" : "saved", (int)SendMessageA(report, ZTM_ROWCOUNT, 0, 0));
    DestroyWindow(report);
    DBI_Disconnect(database);
    qxstg_end(heap);
    return failed;
}
