/* An order-entry grid: enters two orders as a user types them, lets the validation rule refuse a quantity, writes the
 * rows to the database in one transaction and changes one of them afterwards.
 *     order_entry "DSN=orders;Database=orders.db"
 * It makes the table orders when the database has none. */
#include <stdio.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/definition.h>
#include <zentable/events.h>
#include <zentable/messages.h>
#include <zentable/properties.h>
#include <zentable/rows.h>

/* processing=1 makes the report a grid: the columns lie side by side under their headings. */
static const char definition[] =
    "release 5;\n"
    "zentable(units=1 processing=1)\n"
    "header(height=20)\n"
    "detail(height=20)\n"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)\n"
    "      column=(type=char(20) name=item dbname=\"item\" update=yes)\n"
    "      column=(type=long name=quantity dbname=\"quantity\" update=yes\n"
    "              validation=\"long(gettext()) > 0\" validationmsg=\"'Give a quantity above 0'\")\n"
    "      column=(type=date name=ordered dbname=\"ordered\" update=yes)\n"
    "      retrieve=\"select id, item, quantity, ordered from orders order by id\"\n"
    "      update=\"orders\")\n"
    "text(band=header text=\"Order\" x=\"0\" y=\"2\" width=\"60\" height=\"16\")\n"
    "text(band=header text=\"Item\" x=\"64\" y=\"2\" width=\"160\" height=\"16\")\n"
    "text(band=header text=\"Quantity\" x=\"228\" y=\"2\" width=\"70\" height=\"16\")\n"
    "text(band=header text=\"Ordered\" x=\"302\" y=\"2\" width=\"90\" height=\"16\")\n"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\" tabsequence=10)\n"
    "column(band=detail id=2 x=\"64\" y=\"2\" width=\"160\" height=\"16\" tabsequence=20)\n"
    "column(band=detail id=3 x=\"228\" y=\"2\" width=\"70\" height=\"16\" tabsequence=30)\n"
    "column(band=detail id=4 x=\"302\" y=\"2\" width=\"90\" height=\"16\" tabsequence=40)\n";

/* A quiet report shows no message box: a refused value comes here, and the host tells the user. The column's
 * validationmsg is an expression, so Describe's evaluate makes its text for the row. The callback's return value is
 * never read: a host that replies to an event calls ztSetRC (docs/hosts.md, "The callback"). */
static LRESULT CALLBACK events(HWND report, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message, (void)lParam;
    if (HIWORD(wParam) != ZT_EVENT_ITEM_ERROR) return 0;
    const ZtNotifyArgs* arguments = ztGetNotifyArgs(report);
    const int row = (int)arguments->words[0];
    const char* column = (const char*)arguments->words[1];
    const char* text = arguments->words[2] ? (const char*)arguments->words[2] : "";
    char request[600];
    snprintf(request, sizeof request, "%s.validationmsg", column);
    char* rule = ztDescribe(report, request);
    snprintf(request, sizeof request, "evaluate(\"%s\", %d)", rule ? rule : "''", row);
    ztStgFree(report, rule);
    char* why = ztDescribe(report, request);
    printf("row %d, %s: \"%s\" refused: %s\n", row, column, text, why ? why : "");
    ztStgFree(report, why);
    return 0;
}

/* Types a text into a cell and accepts it, as moving to the next cell would: 1 taken, -1 refused. */
static LRESULT type(HWND report, int row, int column, const char* text) {
    ztSetCurrentRowCol(report, row, (int16_t)column);
    ztSetCurrentText(report, text);
    return SendMessageA(report, ZTM_ACCEPTTEXT, 0, 0);
}

/* Writes the report's changes in one transaction: 0, or -1 and nothing written. */
static int save(HWND report, DbiTransaction* database) {
    DBI_StartTran(database);
    if (SendMessageA(report, ZTM_UPDATE, 0, 0) != 0) return DBI_RollBack(database), -1;
    DBI_Commit(database);
    return DBI_ErrorSQL(database) ? -1 : 0;
}

/* A new row at the end, typed cell by cell. The first quantity may be refused; the user then types the second. */
static void enter(HWND report, const char* id, const char* item, const char* quantity, const char* correction,
                  const char* ordered) {
    const int row = (int)SendMessageA(report, ZTM_INSERTROW, 0, 0);
    type(report, row, 1, id);
    type(report, row, 2, item);
    /* A refused text is dropped: a second accept answers 1, moving on goes ahead, and the cell stays as it was. So
     * the host keeps the user on the cell until a quantity is taken. */
    if (type(report, row, 3, quantity) != 1) type(report, row, 3, correction);
    type(report, row, 4, ordered);
}

int main(int count, char** arguments) {
    static char connect[1024], error[ZT_ERROR_TEXT_SIZE];
    if (count != 2) return puts("usage: order_entry ODBC-CONNECTION-STRING"), 1;
    snprintf(connect, sizeof connect, "ConnectString='%s'", arguments[1]);
    QxstgHeap* heap = qxstg_begin(0);
    DbiTransaction* database = DBI_LogIn(heap, "ODBC", "", "", "", connect);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;
    DBI_Connect(database, NULL, NULL, NULL, NULL);
    if (DBI_ErrorSQL(database)) return puts(database->message), 1;
    if (DBI_Command_Tran(database,
                         "create table if not exists orders (id integer primary key, item varchar(20) not "
                         "null, quantity integer not null, ordered date)"))
        return puts(database->message), 1;

    ZtInstance* compiled = ztCompile(definition, error, NULL, NULL);
    if (!compiled) return puts(error), 1;
    HWND report = ztCreateWindow(NULL, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | ZT_STYLE_QUIET,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 420, 200, NULL, 0, NULL, compiled);
    SendMessageA(report, ZTM_SETCALLBACK, 0, (LPARAM)events);
    ztSetTrans(report, database);
    if (SendMessageA(report, ZTM_RETRIEVE, 0, 0) < 0) return puts("the orders cannot be read"), 1;

    enter(report, "1001", "Lamp", "2", NULL, "2026-12-01");
    enter(report, "1002", "Desk", "-3", "3", "2026-12-02");
    int failed = save(report, database);

    /* A second change to a row that is now in the database: an UPDATE of its quantity. */
    type(report, 1, 3, "4");
    failed = failed || save(report, database);

    printf("%s: %d orders\n", failed ? "not saved" : "saved", (int)SendMessageA(report, ZTM_ROWCOUNT, 0, 0));
    DestroyWindow(report);
    DBI_Disconnect(database);
    qxstg_end(heap);
    return failed;
}
