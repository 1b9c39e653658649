/*
 * Carries operations to the DBMS routine through one shared record, in which arguments go in and
 * the result code, message and value come back. An operation sent in the middle of another would
 * overwrite fields that the outer one still needs. InnerCall therefore keeps the arguments and
 * KeptResult the outcome, and both restore them when their scope ends. InnerCall alone does not
 * protect the result, so a function that uses only it can change the result its caller sees.
 */
#include "db/dbi/transaction.h"

#include "resources/dbi_ids.h"
#include "support/os/module.h"

namespace db {

// The operation code stays in the record afterwards. A caller in the middle of another operation
// needs an InnerCall around this.
int32_t send(DbiTransaction& transaction, uint32_t operation) {
    transaction.opCode = operation;
    if (transaction.entryRoutine) return transaction.entryRoutine(&transaction);

    // After a failed log-in only the message still knows which DBMS was wanted.
    if (transaction.dbmsName[0] || !transaction.message[0]) refuseDbms(transaction, transaction.dbmsName);
    transaction.resultCode = DbiResultRefused;
    transaction.resultValue = {};
    return 0;
}

DbiSlot ask(DbiTransaction& transaction, DbiOpCode question) {
    // The old value is cleared first, so a routine that leaves the question unanswered counts as
    // answering no.
    transaction.resultValue = {};
    send(transaction, question);
    return transaction.resultValue;
}

void sendNotice(DbiTransaction& transaction, const char* text) {
    const InnerCall inner{transaction};
    // Both guards are needed: the notice replaces the argument pointer, and the routine may set a
    // result of its own.
    const KeptResult result{transaction};
    transaction.argPointer.text = text;
    send(transaction, DbiOpMakeSQLStatementAvailable);
}

bool failed(const DbiTransaction& transaction) {
    // The codes from success to warning, both included, count as success.
    return transaction.resultCode < DbiResultSuccess || transaction.resultCode > DbiResultWarning;
}

void setResult(DbiTransaction& transaction, int32_t code, std::string_view message) {
    transaction.resultCode = code;
    copyText(transaction.message, message);
}

void refuseDbms(DbiTransaction& transaction, std::string_view dbmsName) {
    std::string message = support::loadString(IDS_DBI_UNSUPPORTED_DBMS);
    // The name is put in by replacement and not by formatting, so a percent sign in it does no
    // harm. A message without the placeholder is used as it is.
    if (const size_t place = message.find("%s"); place != std::string::npos) message.replace(place, 2, dbmsName);
    setResult(transaction, DbiResultRefused, message);
    transaction.sqlCode = DbiSqlCodeError;
}

bool isPlainIdentifier(DbiTransaction& transaction, const std::string& word) {
    const InnerCall inner{transaction};
    transaction.argPointer.text = word.c_str();
    send(transaction, DbiOpCheckIdentifier);
    const bool plain = transaction.resultCode == DbiResultSuccess;
    // The result code served only as the answer. It is reset so that a "no" does not look like a
    // failed operation, which also wipes out any earlier result.
    transaction.resultCode = DbiResultSuccess;
    transaction.sqlCode = DbiSqlCodeSuccess;
    return plain;
}

std::string delimited(DbiTransaction& transaction, std::string_view word) {
    // The interface is not told the buffer's size, so leave room for every character to be doubled.
    constexpr size_t spare = 512;
    const InnerCall inner{transaction};
    // A view need not end in a zero byte, but the interface takes a C string.
    std::string plain{word};
    // For "order" this gives 2 * 5 + 512 = 522 characters.
    std::string quoted(2 * word.size() + spare, '\0');
    DBI_DelimitReservedWord(&transaction, plain.c_str(), quoted.data());
    // A buffer that is still empty means that the interface wrote nothing, and the word is
    // returned as it came.
    return quoted[0] ? std::string{quoted.c_str()} : plain;
}

InnerCall::InnerCall(DbiTransaction& transaction)
    : transaction_{transaction},
      opCode_{transaction.opCode},
      argText_{transaction.argText},
      argNumber_{transaction.argNumber},
      argPointer_{transaction.argPointer},
      tableOwner_{transaction.tableOwner} {}

InnerCall::~InnerCall() {
    transaction_.opCode = opCode_;
    transaction_.argText = argText_;
    transaction_.argNumber = argNumber_;
    transaction_.argPointer = argPointer_;
    transaction_.tableOwner = tableOwner_;
}

KeptResult::KeptResult(DbiTransaction& transaction)
    : transaction_{transaction},
      resultCode_{transaction.resultCode},
      sqlCode_{transaction.sqlCode},
      resultValue_{transaction.resultValue} {
    // The message is an array inside the record, so its contents have to be copied. A pointer
    // would see the new message.
    std::ranges::copy(transaction.message, message_);
}

KeptResult::~KeptResult() {
    transaction_.resultCode = resultCode_;
    transaction_.sqlCode = sqlCode_;
    transaction_.resultValue = resultValue_;
    std::ranges::copy(message_, transaction_.message);
}

}  // namespace db
