/* How a report reaches its database: through the host's transaction, or by logging in itself. */
#pragma once

#include <zentable/arguments.h>
#include <zentable/dbi_transaction.h>
#include <zentable/results.h>

ZT_BEGIN_C

typedef struct ZtRetrieveArgs ZtRetrieveArgs;

int16_t ZTAPI ztSetTrans(HWND window, DbiTransaction* transaction);
int16_t ZTAPI ztResetTrans(HWND window);

/* The row count, or -1. With `yield`, messages are dispatched and an event is raised after each row. */
int32_t ZTAPI ztRetrieve(HWND window, const ZtRetrieveArgs* arguments, int32_t yield);

/* Stops the running or open retrieve; 1, or ZT_NOT_AVAILABLE when there is no connection. */
int16_t ZTAPI ztDBCancel(HWND window);

/* What a successful update does unless it keeps the states: the rows are taken to be as the database has them. */
int16_t ZTAPI ztClearOriginalValues(HWND window);

/* During ZT_EVENT_DB_ERROR: the error's code and text. */
int32_t ZTAPI ztGetDBError(HWND window, char* buffer, uint16_t size);
int16_t ZTAPI ztGetDBErrorLength(HWND window);

/* The report's own log-in. A text that fills the buffer gets no terminator. */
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
