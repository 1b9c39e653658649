/* How a report reaches its database: through the host's transaction, or by logging in itself. */
#pragma once

#include <zentable/arguments.h>
#include <zentable/dbi_transaction.h>
#include <zentable/results.h>

ZT_BEGIN_C

typedef struct ZtRetrieveArgs ZtRetrieveArgs;

/* The host's transaction, which the report uses from its next retrieve or update on (a crosstab's source too); 0.
 * ztResetTrans first cancels a retrieve that is still open, and then the report logs in itself. */
int16_t ZTAPI ztSetTrans(HWND window, DbiTransaction* transaction);
int16_t ZTAPI ztResetTrans(HWND window);

/* Retrieves the rows. Answers the row count, or -1 (a database's reason goes to ZT_EVENT_DB_ERROR; a quiet
 * report's missing or mistyped arguments to ZT_EVENT_MESSAGE_TEXT); ZT_BAD_ARGUMENT for a window without a report.
 * With `yield`, messages are dispatched and an event is raised after each row. The arguments may be null for a SELECT
 * that takes none. */
int32_t ZTAPI ztRetrieve(HWND window, const ZtRetrieveArgs* arguments, int32_t yield);

/* Stops the running or open retrieve for good; 1, ZT_FAILED when the driver refused the cancel, or ZT_NOT_AVAILABLE
 * when there is no connection. */
int16_t ZTAPI ztDBCancel(HWND window);

/* What a successful update does unless it keeps the states: the rows are taken to be as the database has them
 * (the deleted rows are dropped and every modified row, new or not, becomes unchanged; a new row that was never
 * changed stays new); 0. */
int16_t ZTAPI ztClearOriginalValues(HWND window);

/* During ZT_EVENT_DB_ERROR: the error's code (the driver's native code, as in the event's word 0), and its text
 * copied into the buffer; ZT_BAD_ARGUMENT for a null buffer or size 0. After the event the text is empty, and after a
 * failed retrieve the code stays until the next database call. The length is that of the text. */
int32_t ZTAPI ztGetDBError(HWND window, char* buffer, uint16_t size);
int16_t ZTAPI ztGetDBErrorLength(HWND window);

/* The report's own log-in, used when the host has set no transaction. The getters answer 0 and the lengths the
 * text's length; the setters copy the text and answer 0. All answer ZT_BAD_ARGUMENT for a report whose rows do not
 * come from a SELECT or a procedure, and the setters also for a null text. A text that fills the buffer gets no
 * terminator. */
int16_t ZTAPI ztGetDBvendor(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBvendorLength(HWND window);
int16_t ZTAPI ztSetDBvendor(HWND window, const char* text);
int16_t ZTAPI ztGetDBlogid(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBlogidLength(HWND window);
int16_t ZTAPI ztSetDBlogid(HWND window, const char* text);
int16_t ZTAPI ztGetDBlogpass(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBlogpassLength(HWND window);
int16_t ZTAPI ztSetDBlogpass(HWND window, const char* text);
int16_t ZTAPI ztGetDBserver(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBserverLength(HWND window);
int16_t ZTAPI ztSetDBserver(HWND window, const char* text);
int16_t ZTAPI ztGetDBdatabase(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBdatabaseLength(HWND window);
int16_t ZTAPI ztSetDBdatabase(HWND window, const char* text);
int16_t ZTAPI ztGetDBuserid(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBuseridLength(HWND window);
int16_t ZTAPI ztSetDBuserid(HWND window, const char* text);
int16_t ZTAPI ztGetDBdatabasepass(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBdatabasepassLength(HWND window);
int16_t ZTAPI ztSetDBdatabasepass(HWND window, const char* text);
int16_t ZTAPI ztGetDBparm(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetDBparmLength(HWND window);
int16_t ZTAPI ztSetDBparm(HWND window, const char* text);

ZT_END_C
