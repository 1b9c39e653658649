/* The vocabulary of the database layer: operation codes, result codes and data types. */
#pragma once

#include <zentable/base.h>

/* What a DBMS interface is asked to do. An interface that does not know a code answers result 0 and value 0, which
   callers read as "no" or "nothing". Questions are answered in resultValue. */
typedef enum DbiOpCode {
    /* Connections */
    DbiOpLogIn = 35,
    DbiOpDialogLogIn = 67, /* argPointer: DbiDialogLogIn */
    DbiOpConnect = 3,
    DbiOpDisconnect = 4,
    DbiOpTerminateSQL = 219,
    DbiOpCursorConnect = 52,
    DbiOpCursorShare = 112,
    DbiOpCursorConnected = 113,
    DbiOpCursorAttach = 116, /* argPointer: the parent */
    DbiOpZTCursorConnect = 203,
    DbiOpZTCursorShare = 204,
    DbiOpNewDBParm = 170, /* argPointer: list of DbiParmEntry */
    DbiOpDBHandle = 226,  /* argNumber: kind; answer in argPointer */
    DbiOpUserName = 171,
    DbiOpDataSources = 234,         /* list of OdbcDataSource */
    DbiOpConfigureDataSource = 235, /* argPointer: DbiDataSourceRequest */
    DbiOpDriverConnectSupport = 240,
    DbiOpDialogBox = 57,
    DbiOpSecurityPopup = 72,

    /* Transactions */
    DbiOpStartTran = 58,
    DbiOpCommit = 1,
    DbiOpRollBack = 6,
    DbiOpManualCommit = 132,

    /* Statements */
    DbiOpStepPrepare = 2,        /* argText */
    DbiOpStepExecute = 5,        /* argText */
    DbiOpPrepare = 21,           /* argText; argNumber: 1 when the statement is to run */
    DbiOpPrepareWithParms = 224, /* argText; argPointer: list of ZtBindParam */
    DbiOpParse = 76,             /* argText */
    DbiOpDescribe = 22,          /* argNumber: 1 keeps the statement open */
    DbiOpDynamicBind = 25,
    DbiOpExecute = 102,
    DbiOpExecuteImmediate = 26,
    DbiOpRuntimeExecute = 88, /* runtimeArg */
    DbiOpRows = 38,
    DbiOpCancel = 71,
    DbiOpGetNextResultSet = 96,
    DbiOpCheckSqlCode = 118,
    DbiOpGetSelectItems = 53,
    DbiOpGetSelectInfo = 54, /* selectArg2: array of DbiSelectItem; selectArg1: their number */
    DbiOpBindSelectBuffer = 55,
    DbiOpDescribeOption = 275,
    DbiOpDescribeWithoutExecute = 175,
    DbiOpDescribeInputSupport = 176,
    DbiOpDescribeOutputSupport = 177,
    DbiOpDescribeInput = 178,
    DbiOpDescribeOutput = 179,
    DbiOpParameterMarker = 180, /* argNumber: the marker's number; argPointer: scratch buffer */
    DbiOpReadBlob = 120,        /* see DBI_ReadBlob */
    DbiOpWriteBlob = 121,       /* see DBI_WriteBlob */
    DbiOpGetTimestamp = 99,
    DbiOpGetIdentityValue = 276,
    DbiOpViewText = 97,
    DbiOpExecPlan = 98,
    DbiOpMakeSQLStatementAvailable = 241, /* argPointer: a text for a tracing interface to record */
    DbiOpSQLCacheDiscardEntry = 247,      /* argPointer: DbiSqlCacheEntry; argNumber: 0 */

    /* Fetching */
    DbiOpFetchNext = 23,
    DbiOpRuntimeFetchNext = 56,
    DbiOpNimbexFetchNext = 117,
    DbiOpFetchFirst = 164,
    DbiOpFetchPrev = 165,
    DbiOpFetchRandom = 166,
    DbiOpFetchRelative = 167,
    DbiOpFetchLast = 168,
    DbiOpFetchFirstSupport = 158,
    DbiOpFetchLastSupport = 159,
    DbiOpFetchPrevSupport = 163,

    /* Bound parameters; the support questions answer a DbiBindMode */
    DbiOpBindSelectSupport = 223,
    DbiOpBindUpdateSupport = 242,
    DbiOpBindProcedureSupport = 253,
    DbiOpPrepareBound = 243, /* argText */
    DbiOpBindInput = 244,    /* argPointer: list of ZtBindParam */
    DbiOpExecuteBound = 245,
    DbiOpReleaseInput = 246,
    DbiOpInsertBlockSupport = 284,

    /* Stored procedures */
    DbiOpProcDescribe = 30, /* argPointer: DbiProcedure */
    DbiOpProcInfo = 73,     /* list of DbiProcedure */
    DbiOpProcText = 74,
    DbiOpProcPrepare = 75, /* argText; argNumber: the result set wanted */
    DbiOpProcedureSupport = 136,
    DbiOpRPCDoCall = 248,
    DbiOpProcedureCapabilities = 249, /* argPointer: DbiProcedureCapabilities */
    DbiOpOmitProcedureOwner = 293,

    /* The DBMS's catalog */
    DbiOpDatabaseLoad = 7,
    DbiOpTableLoad = 8,
    DbiOpSystemDatabaseLoad = 106,
    DbiOpTableColumns = 9, /* argPointer: DbiCatalogTable, or null with the name in argText; tableOwner */
    DbiOpTableIndexes = 10,
    DbiOpIndexColumns = 11,
    DbiOpTableKeyCheck = 182,
    DbiOpPrimaryKey = 199,
    DbiOpForeignKeys = 200,
    DbiOpPrimaryKeyReferences = 210,
    DbiOpUniqueKey = 61, /* argText: table name; tableOwner */
    DbiOpIsSystemTable = 42,
    DbiOpIsCatalogColumn = 47,
    DbiOpCatalogNameCase = 101,
    DbiOpMaxTableNameLength = 122,
    DbiOpMaxOwnerLength = 123,

    /* Extended attributes */
    DbiOpTableId = 70,
    DbiOpTableExtra = 107,
    DbiOpColumnExtra = 64,
    DbiOpColumnExtraAll = 109,
    DbiOpColumnExtraList = 110, /* argPointer: FROM list; argText: hash of DbiColumnKey, freed after success */
    DbiOpColumnExtraTables = 111,
    DbiOpFormatHash = 89,
    DbiOpValidHash = 90,
    DbiOpEditStyleHash = 215,
    DbiOpCatalogOwner = 94,
    DbiOpCatalogTableSyntax = 45,
    DbiOpEditUpdate = 217,
    DbiOpEditStyleDelete = 218,

    /* Types and literals */
    DbiOpTypeListSelect = 12,
    DbiOpTypeListGet = 13,
    DbiOpTypeListFill = 16,
    DbiOpTypeTakesLength = 39,
    DbiOpTypeCount = 124,
    DbiOpTypeForDataType = 236,
    DbiOpDateTimeSearchable = 194, /* 1 when such values must NOT stand in a WHERE clause */
    DbiOpTimeSearchable = 232,     /* likewise */
    DbiOpDateString = 49,
    DbiOpDecimalStringSupport = 221,
    DbiOpDecimalString = 222,
    DbiOpDoubleString = 251,
    DbiOpNumericFormatSupport = 250,
    DbiOpNumericFormatString = 291,
    DbiOpNumericBindOption = 292,
    DbiOpTimestampQuote = 289,
    DbiOpTimestampDelimit = 290,

    /* SQL syntax; a word list is an array of texts that ends with an empty one */
    DbiOpCheckIdentifier = 19, /* argPointer; a result code other than 0 when the text is no plain identifier */
    DbiOpDelimitReservedWord = 172,
    DbiOpFromEndWords = 184,
    DbiOpTableOptionWords = 185,
    DbiOpFromSkipWords = 186,
    DbiOpFromErrorWords = 191,
    DbiOpParseFrom = 189,
    DbiOpParseColList = 190,
    DbiOpParseWhere = 238,
    DbiOpParseOuterJoins = 231,
    DbiOpOuterJoinSyntax = 84,
    DbiOpOuterJoinSupport = 173,
    DbiOpOuterJoinInFrom = 183,
    DbiOpAnsiOuterJoin = 207,
    DbiOpSelectConversionOption = 272, /* the optional table of an outer join is marked OUTER in the FROM list */
    DbiOpSyntaxQualifiers = 239,
    DbiOpCoreSqlSupport = 95,
    DbiOpShowPlanSupport = 156,

    /* Defining tables and keys */
    DbiOpClusteredIndexSupport = 81,
    DbiOpDescendingIndexSupport = 133,
    DbiOpModifyColumnSupport = 104,
    DbiOpAlterColumnSupport = 130,
    DbiOpRenameTableSupport = 127,
    DbiOpRenameColumnSupport = 128,
    DbiOpDeleteColumnSupport = 129,
    DbiOpNoAddColumn = 181,
    DbiOpCreatePrimaryKeySupport = 195,
    DbiOpCreateForeignKeySupport = 196,
    DbiOpAlterPrimaryKeySupport = 197,
    DbiOpAlterForeignKeySupport = 198,
    DbiOpPrimaryKeyNameSupport = 212,
    DbiOpNoDropPrimaryKey = 213,
    DbiOpNoDropForeignKey = 214,
    DbiOpGetForeignKYOptions = 201,
    DbiOpCreatePrimaryKeySyntax = 205,
    DbiOpAlterPrimaryKeySyntax = 206,
    DbiOpCreateForeignKeySyntax = 208,
    DbiOpAlterForeignKeySyntax = 209,
    DbiOpDefaultCreateSupport = 280,
    DbiOpDefaultAlterSupport = 281,
    DbiOpDefaultExpressionSupport = 282,
    DbiOpDefaultValues = 283
} DbiOpCode;

/* Any other value of resultCode is the DBMS's own error number. */
typedef enum DbiResultCode {
    DbiResultSuccess = 0,
    DbiResultNoMoreRows = 1,
    DbiResultWarning = 2,
    DbiResultNoMoreResultSets = 3,
    DbiResultConversionFailed = 440, /* from DBI_QXToSQL */
    DbiResultRefused = 999           /* not loaded, not connected, or not possible in the present state */
} DbiResultCode;

typedef enum DbiSqlCode { DbiSqlCodeSuccess = 0, DbiSqlCodeNoData = 100, DbiSqlCodeError = -1 } DbiSqlCode;

typedef enum DbiBindMode { DbiBindLiterals = 0, DbiBindNamedMarkers = 1, DbiBindQuestionMarks = 2 } DbiBindMode;

typedef enum DbiDataType {
    DBI_TYPECHAR = 1,
    DBI_TYPEVCHAR = 2,
    DBI_TYPEFLOAT = 3, /* double */
    DBI_TYPEDECIMAL = 4,
    DBI_TYPEINT = 5,
    DBI_TYPESINT = 6,
    DBI_TYPEDATE = 7,
    DBI_TYPETIME = 8,
    DBI_TYPEDATETIME = 9,
    DBI_TINYINT = 11,
    DBI_TYPESTRINGLONG = 14,
    DBI_TYPEBLOB = 15,
    DBI_TYPEBIT = 16,
    DBI_TYPEMONEY = 17,
    DBI_TYPETIMESTAMP = 18,
    DBI_UINT = 19,
    DBI_ULONG = 20,
    DBI_FLOAT4 = 21,
    DBI_LONG = 22
} DbiDataType;
