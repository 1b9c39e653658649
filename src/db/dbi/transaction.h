// Talking to the DBMS interface through a transaction record.
#pragma once

#include "db/dbi/blocks.h"

#include <zentable/dbi.h>

#include <string>
#include <string_view>

namespace db {

// Sends an operation whose arguments are in place and returns the routine's value. A record without a routine refuses.
int32_t send(DbiTransaction& transaction, uint32_t operation);
// Sends a question and returns its answer.
DbiSlot ask(DbiTransaction& transaction, DbiOpCode question);
inline bool answersYes(DbiTransaction& transaction, DbiOpCode question) {
    return ask(transaction, question).number != 0;
}
// Hands a text to a tracing interface in the middle of another operation, which goes on undisturbed.
void sendNotice(DbiTransaction& transaction, const char* text);

bool failed(const DbiTransaction& transaction);
void setResult(DbiTransaction& transaction, int32_t code, std::string_view message);
// The refusal for a DBMS whose interface cannot be found.
void refuseDbms(DbiTransaction& transaction, std::string_view dbmsName);

bool isPlainIdentifier(DbiTransaction& transaction, const std::string& word);
// The word in identifier quotes if the DBMS wants them, else the word itself.
std::string delimited(DbiTransaction& transaction, std::string_view word);
inline char identifierQuote(const DbiTransaction& transaction) {
    return transaction.aliasQuote ? transaction.aliasQuote : '"';
}

// Puts the operation code and the common arguments back when the operations sent in its scope are over.
class InnerCall {
public:
    explicit InnerCall(DbiTransaction& transaction);
    ~InnerCall();
    InnerCall(const InnerCall&) = delete;
    InnerCall& operator=(const InnerCall&) = delete;

private:
    DbiTransaction& transaction_;
    uint32_t opCode_;
    DbiSlot argText_;
    DbiSlot argNumber_;
    DbiSlot argPointer_;
    const char* tableOwner_;
};

// Puts the result and its message back, so that cleaning up does not hide a failure.
class KeptResult {
public:
    explicit KeptResult(DbiTransaction& transaction);
    ~KeptResult();
    KeptResult(const KeptResult&) = delete;
    KeptResult& operator=(const KeptResult&) = delete;

private:
    DbiTransaction& transaction_;
    int32_t resultCode_;
    int32_t sqlCode_;
    DbiSlot resultValue_;
    char message_[DBI_MESSAGE_SIZE];
};

}  // namespace db
