// The exports that store their arguments in the record and send one operation, or a short run of them.
#include "db/dbi/transaction.h"

using namespace db;

#define DBI_PLAIN_OPERATION(name) \
    int32_t ZTAPI DBI_##name(DbiTransaction* transaction) { return send(*transaction, DbiOp##name); }

DBI_PLAIN_OPERATION(StartTran)
DBI_PLAIN_OPERATION(Commit)
DBI_PLAIN_OPERATION(RollBack)
DBI_PLAIN_OPERATION(FetchNext)
DBI_PLAIN_OPERATION(FetchFirst)
DBI_PLAIN_OPERATION(FetchPrev)
DBI_PLAIN_OPERATION(FetchRandom)
DBI_PLAIN_OPERATION(FetchRelative)
DBI_PLAIN_OPERATION(FetchLast)
DBI_PLAIN_OPERATION(RuntimeFetchNext)
DBI_PLAIN_OPERATION(NimbexFetchNext)
DBI_PLAIN_OPERATION(Rows)
DBI_PLAIN_OPERATION(Cancel)
DBI_PLAIN_OPERATION(DynamicBind)
DBI_PLAIN_OPERATION(GetNextResultSet)
DBI_PLAIN_OPERATION(ReadBlob)
DBI_PLAIN_OPERATION(WriteBlob)
DBI_PLAIN_OPERATION(ProcDescribe)
DBI_PLAIN_OPERATION(ProcInfo)
DBI_PLAIN_OPERATION(ProcText)
DBI_PLAIN_OPERATION(ViewText)
DBI_PLAIN_OPERATION(ExecPlan)
DBI_PLAIN_OPERATION(GetTimestamp)
DBI_PLAIN_OPERATION(SecurityPopup)
DBI_PLAIN_OPERATION(GetSelectItems)
DBI_PLAIN_OPERATION(UniqueKey)

namespace {

int32_t sendText(DbiTransaction* transaction, DbiOpCode operation, const char* text) {
    transaction->argText.text = text;
    return send(*transaction, operation);
}

int32_t sendPointer(DbiTransaction* transaction, DbiOpCode operation, const void* pointer) {
    transaction->argPointer.pointer = const_cast<void*>(pointer);
    return send(*transaction, operation);
}

int32_t sendSelectItems(DbiTransaction* transaction, DbiOpCode operation, void* items, intptr_t count) {
    transaction->selectArg2.pointer = items;
    transaction->selectArg1.number = count;
    return send(*transaction, operation);
}

}  // namespace

int32_t ZTAPI DBI_ErrorSQL(const DbiTransaction* transaction) { return failed(*transaction); }

int32_t ZTAPI DBI_DatabaseInfo(DbiTransaction* transaction) { return send(*transaction, transaction->opCode); }

int32_t ZTAPI DBI_AttrInfo(DbiTransaction* transaction) { return send(*transaction, transaction->opCode); }

void* ZTAPI DBI_DBHandle(DbiTransaction* transaction, int16_t kind) {
    transaction->argPointer.pointer = kind == DbiHandleConnection ? transaction->connectionValue.pointer : transaction;
    transaction->argNumber.number = kind;
    if (kind != DbiHandleTransaction) send(*transaction, DbiOpDBHandle);
    return transaction->argPointer.pointer;
}

void ZTAPI DBI_FreeMem(DbiTransaction* transaction) { freeBlocks(transaction->heap, transaction->argPointer.pointer); }

void ZTAPI DBI_Step(DbiTransaction* transaction, const char* sql) {
    sendText(transaction, DbiOpStepPrepare, sql);
    if (!failed(*transaction)) sendText(transaction, DbiOpStepExecute, sql);
}

int32_t ZTAPI DBI_Command_Tran(DbiTransaction* transaction, const char* sql) {
    DBI_StartTran(transaction);
    if (!failed(*transaction)) DBI_Step(transaction, sql);
    if (!failed(*transaction)) DBI_Commit(transaction);
    return failed(*transaction);
}

int32_t ZTAPI DBI_RuntimeExecute(DbiTransaction* transaction, intptr_t value) {
    transaction->runtimeArg.number = value;
    send(*transaction, DbiOpRuntimeExecute);
    return failed(*transaction);
}

int32_t ZTAPI DBI_Prepare(DbiTransaction* transaction, const char* sql, int32_t execute) {
    transaction->argNumber.number = execute;
    return sendText(transaction, DbiOpPrepare, sql);
}

int32_t ZTAPI DBI_PrepareWithParms(DbiTransaction* transaction, const char* sql, ShList* parameters) {
    transaction->argPointer.list = parameters;
    return sendText(transaction, DbiOpPrepareWithParms, sql);
}

int32_t ZTAPI DBI_ProcPrepare(DbiTransaction* transaction, const char* call, int32_t resultSet) {
    transaction->argNumber.number = resultSet;
    return sendText(transaction, DbiOpProcPrepare, call);
}

int32_t ZTAPI DBI_Parse(DbiTransaction* transaction, const char* sql) { return sendText(transaction, DbiOpParse, sql); }

ShList* ZTAPI DBI_Describe(DbiTransaction* transaction, int32_t keep) {
    transaction->argNumber.number = keep;
    send(*transaction, DbiOpDescribe);
    return transaction->describeList;
}

int32_t ZTAPI DBI_Execute(DbiTransaction* transaction, int32_t bind) {
    if (bind) {
        DBI_DynamicBind(transaction);
        if (failed(*transaction)) return 1;
    }
    return send(*transaction, DbiOpExecute);
}

int32_t ZTAPI DBI_GetSelectInfo(DbiTransaction* transaction, void* items, intptr_t count) {
    return sendSelectItems(transaction, DbiOpGetSelectInfo, items, count);
}

int32_t ZTAPI DBI_BindSelectBuffer(DbiTransaction* transaction, void* items, intptr_t count) {
    return sendSelectItems(transaction, DbiOpBindSelectBuffer, items, count);
}

int32_t ZTAPI DBI_GetIdentityValue(DbiTransaction* transaction, void* buffer, intptr_t length, intptr_t dataType,
                                   const char* table, const char* column, int16_t scale) {
    transaction->argNumber2.number = length;
    transaction->argNumber3.number = dataType;
    transaction->argPointer2.text = table;
    transaction->argPointer3.text = column;
    transaction->argNumber.number = scale;
    return sendPointer(transaction, DbiOpGetIdentityValue, buffer);
}

int32_t ZTAPI DBI_RPC_DoCall(DbiTransaction* transaction, const char* procedure, ShList* arguments, uint32_t resultType,
                             void* resultBuffer, uint32_t resultSize) {
    DbiRemoteValue result{};
    result.value = resultBuffer;
    result.bufferSize = resultSize;
    result.dataType = resultType;
    transaction->argPointer2.text = procedure;
    transaction->argPointer3.pointer = resultBuffer && resultSize ? &result : nullptr;
    sendPointer(transaction, DbiOpRPCDoCall, arguments);
    transaction->argPointer3 = {};
    return 1;
}

void ZTAPI DBI_ReleaseInputParms(DbiTransaction* transaction, ShList** parameters) {
    if (!parameters) return;
    freeList<ZtBindParam>(transaction->heap, *parameters, &ZtBindParam::value, &ZtBindParam::text);
    *parameters = nullptr;
}

int32_t ZTAPI DBI_DateString(DbiTransaction* transaction, const ShDateTime* value) {
    return sendPointer(transaction, DbiOpDateString, value);
}

int32_t ZTAPI DBI_DecimalString(DbiTransaction* transaction, char* text) {
    return sendPointer(transaction, DbiOpDecimalString, text);
}

int32_t ZTAPI DBI_DoubleString(DbiTransaction* transaction, void* value) {
    return sendPointer(transaction, DbiOpDoubleString, value);
}

void ZTAPI DBI_NumericFormatString(DbiTransaction* transaction, char* text, uint16_t size, char separator,
                                   int32_t askInterface, int32_t option) {
    if (char* comma = separator == ',' ? std::strchr(text, ',') : nullptr) *comma = '.';
    if (!askInterface) return;
    transaction->argNumber2.number = size;
    transaction->argNumber3.number = option != 0;
    sendPointer(transaction, DbiOpNumericFormatString, text);
}

void ZTAPI DBI_DelimitReservedWord(DbiTransaction* transaction, const char* word, char* buffer) {
    buffer[0] = '\0';
    if (transaction->connectFlags & DbiConnectNoQuotes) return;
    transaction->argPointer.buffer = buffer;
    sendText(transaction, DbiOpDelimitReservedWord, word);
}

int32_t ZTAPI DBI_OuterJoinSyntax(DbiTransaction* transaction, void* joins) {
    transaction->argText.pointer = joins;
    return send(*transaction, DbiOpOuterJoinSyntax);
}

int32_t ZTAPI DBI_CreatePrimaryKeySyntax(DbiTransaction* transaction, void* key) {
    return sendPointer(transaction, DbiOpCreatePrimaryKeySyntax, key);
}

void ZTAPI DBI_CreateNoLogPKeySyntax(DbiTransaction* transaction, void* key) {
    transaction->describeFlags |= DbiDescribeNoLineLayout;
    DBI_CreatePrimaryKeySyntax(transaction, key);
    transaction->describeFlags &= ~DbiDescribeNoLineLayout;
}

int32_t ZTAPI DBI_CreateForeignKeySyntax(DbiTransaction* transaction, void* key) {
    return sendPointer(transaction, DbiOpCreateForeignKeySyntax, key);
}

int32_t ZTAPI DBI_AlterPrimaryKeySyntax(DbiTransaction* transaction, void* key, intptr_t value) {
    transaction->argNumber2.number = value;
    return sendPointer(transaction, DbiOpAlterPrimaryKeySyntax, key);
}

int32_t ZTAPI DBI_AlterForeignKeySyntax(DbiTransaction* transaction, void* key, intptr_t value) {
    transaction->argNumber2.number = value;
    return sendPointer(transaction, DbiOpAlterForeignKeySyntax, key);
}

int32_t ZTAPI DBI_GetForeignKYOptions(DbiTransaction* transaction, void* options) {
    std::memset(options, 0, DBI_FOREIGN_KEY_OPTIONS_SIZE);
    return sendPointer(transaction, DbiOpGetForeignKYOptions, options);
}

void ZTAPI DBI_DialogBox(DbiTransaction* transaction, intptr_t first, intptr_t second) {
    DbiDialogBoxArgs arguments{first, second, {}};
    sendPointer(transaction, DbiOpDialogBox, &arguments);
    transaction->argPointer = {};
}
