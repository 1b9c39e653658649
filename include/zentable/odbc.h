/* The DBMS interface for ODBC, which the database layer uses for every DBMS name that begins with "ODB". */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

/* A DbiEntryRoutine; always returns 0. Also exported as ordinal 1501. */
int32_t ZTAPI QX_ODBC_Rout(DbiTransaction* transaction);

ZT_END_C
