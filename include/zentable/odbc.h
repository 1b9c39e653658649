/* The DBMS interface for ODBC, which the database layer uses for every DBMS name that begins with "ODB". */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

/* A DbiEntryRoutine; always returns 0, and does nothing with a null record. Also exported as ordinal 1501.
 * The outcome is in the record: resultCode (DbiResultSuccess when all went well), sqlCode (0, 100 for no more data,
 * -1 for an error) and message. An operation code it does not know does nothing and succeeds. While a statement runs
 * asynchronously only DbiOpCancel is taken, and while rows are being fetched only the fetches, DbiOpTerminateSQL and
 * DbiOpCancel; anything else answers DbiResultRefused with "A statement is still running; only cancel is possible
 * now." or "Rows are being retrieved; only fetch and cancel are possible now.". */
int32_t ZTAPI QX_ODBC_Rout(DbiTransaction* transaction);

ZT_END_C
