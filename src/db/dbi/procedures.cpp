// The database's stored procedures as texts for a host: their names, and their declarations in its script language.
#include "db/dbi/transaction.h"

namespace db {
namespace {

// The procedures that the interface lists; none after a failure.
class ProcedureList {
public:
    explicit ProcedureList(DbiTransaction& transaction)
        : heap_{transaction.heap},
          list_{ask(transaction, DbiOpProcInfo).list},
          error_{failed(transaction) ? transaction.resultCode : 0} {
        if (error_) list_ = nullptr;
    }
    ~ProcedureList() { DBI_DeleteProcDir(heap_, list_); }
    ProcedureList(const ProcedureList&) = delete;
    ProcedureList& operator=(const ProcedureList&) = delete;

    std::vector<DbiProcedure*> items() const { return itemsOf<DbiProcedure>(list_); }
    int32_t error() const { return error_; }

private:
    QxstgHeap* heap_;
    ShList* list_;
    int32_t error_;
};

std::string displayName(const DbiTransaction& transaction, const DbiProcedure& procedure) {
    const std::string_view owner = orEmpty(procedure.owner);
    if (owner.empty() || owner == orEmpty(transaction.userId)) return procedure.name;
    return std::string{owner} + '.' + procedure.name;
}

std::string_view typeWord(int32_t dataType) {
    switch (dataType) {
    case DBI_TYPEFLOAT:
    case DBI_FLOAT4: return "double ";
    case DBI_TYPEDECIMAL: return "decimal ";
    case DBI_TYPEINT:
    case DBI_TYPESINT:
    case DBI_TINYINT:
    case DBI_UINT:
    case DBI_ULONG:
    case DBI_LONG: return "long ";
    case DBI_TYPEDATE: return "date ";
    case DBI_TYPETIME: return "time ";
    case DBI_TYPEDATETIME: return "datetime ";
    case DBI_TYPEBLOB: return "blob ";
    default: return "string ";
    }
}

std::string aliasWord(DbiTransaction& transaction, std::string_view word) {
    std::string escaped;
    for (const char c : delimited(transaction, word)) {
        if (c == identifierQuote(transaction)) escaped += '~';
        escaped += c;
    }
    return escaped;
}

std::string aliasText(DbiTransaction& transaction, const char* owner, const char* name) {
    const std::string prefix = owner && *owner ? aliasWord(transaction, owner) + '.' : "";
    return prefix + aliasWord(transaction, orEmpty(name));
}

bool describe(DbiTransaction& transaction, DbiProcedure& procedure) {
    transaction.describeFlags |= DbiDescribeCatalogNames;
    transaction.argPointer.pointer = &procedure;
    DBI_ProcDescribe(&transaction);
    transaction.describeFlags &= ~DbiDescribeCatalogNames;
    return !failed(transaction);
}

// For the procedure that was described last.
std::string declaration(DbiTransaction& transaction, const DbiProcedure& procedure) {
    std::string text = "subroutine ";
    if (procedure.flags & DbiProcedureReturnsValue) text.assign("function ").append(typeWord(procedure.resultType));
    text.append(procedure.name).append("(");
    const char* separator = "";
    for (const DbiColumnDesc* parameter : ListItems<DbiColumnDesc>{transaction.describeList}) {
        text.append(separator).append(parameter->parameterFlags & DbiParameterByReference ? "ref " : "");
        text.append(typeWord(parameter->dataType)).append(orEmpty(parameter->name));
        separator = ",";
    }
    return text + ") RPCFUNC ALIAS FOR \"" + aliasText(transaction, procedure.owner, procedure.name) + '"';
}

}  // namespace
}  // namespace db

using namespace db;

int32_t ZTAPI DBI_PubProcList(DbiTransaction* transaction, char* buffer, uint32_t size) {
    if (!transaction || !buffer || size == 0) return 0;
    buffer[0] = '\0';
    const ProcedureList procedures{*transaction};
    size_t used = 0;
    for (const DbiProcedure* procedure : procedures.items()) {
        const std::string line = displayName(*transaction, *procedure) + "\r\n";
        if (used + line.size() >= size) return DBI_BUFFER_TOO_SMALL;
        used += line.copy(buffer + used, line.size());
        buffer[used] = '\0';
    }
    return procedures.error();
}

int32_t ZTAPI DBI_PubProcRPCSyntax(DbiTransaction* transaction, const char* procedure, char* buffer, uint32_t size) {
    if (!transaction || !buffer || size == 0) return 0;
    buffer[0] = '\0';
    const ProcedureList procedures{*transaction};
    const std::vector<DbiProcedure*> candidates = procedures.items();
    if (candidates.empty()) return procedures.error();
    std::string text;
    for (DbiProcedure* candidate : candidates) {
        if (displayName(*transaction, *candidate) != orEmpty(procedure)) continue;
        if (!describe(*transaction, *candidate)) return transaction->resultCode;
        text = declaration(*transaction, *candidate);
        if (text.size() >= size) return DBI_BUFFER_TOO_SMALL;
    }
    // A name that the database does not list has no declaration.
    if (text.empty()) return DbiResultRefused;
    buffer[text.copy(buffer, text.size())] = '\0';
    return DbiResultSuccess;
}

char* ZTAPI DBI_BuildRPCAlias(DbiTransaction* transaction, const char* owner, const char* name) {
    return newText(transaction->heap, aliasText(*transaction, owner, name), transaction->pool);
}

void ZTAPI DBI_DeleteProcDir(QxstgHeap* heap, ShList* procedures) {
    freeList<DbiProcedure>(heap, procedures, &DbiProcedure::owner, &DbiProcedure::text);
}
