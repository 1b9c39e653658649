/*
 * Carries every record that reaches the exported routine to the fixture constructed last, which
 * resets the results, logs the operation code and runs the handler a test stored for that code, if
 * there is one. The constructor logs in and connects before the test body starts and empties the
 * log again, so tests see just their own operations. The destructor disconnects and checks that
 * the heap is empty.
 */
#include "fake_dbms.h"

namespace {
FakeDbms* current = nullptr;
}

extern "C" __declspec(dllexport) int32_t fakeDbmsRoutine(DbiTransaction* record) {
    current->receive(*record);
    return 0;
}

FakeDbms::FakeDbms() {
    current = this;
    on[DbiOpCheckIdentifier] = [](DbiTransaction& record) {
        const std::string_view word = record.argPointer.text;
        // A non-zero code refuses the word: "a_1" gives 0, while "", "1a" and "a b" give 1.
        record.resultCode = word.empty() || !support::isAlpha(word[0]) ||
                            !std::ranges::all_of(word, [](char c) { return support::isAlnum(c) || c == '_'; });
    };
    tx = DBI_LogIn(heap, "Fake", "server", "login", "secret", nullptr);
    DBI_Connect(tx, "base", "me", "", "");
    EXPECT_THAT(takeSent(), ElementsAre(DbiOpLogIn, DbiOpConnect));
}

FakeDbms::~FakeDbms() {
    // Handlers may hold references to locals of the test body, which has ended by now, so they go
    // before the operations below are sent.
    on.clear();
    if (tx) DBI_CleanUpColumnList(tx);
    DBI_Disconnect(tx);
    EXPECT_EQ(heap.live(), 0u);
}

void FakeDbms::receive(DbiTransaction& record) {
    record.message[0] = '\0';
    record.resultCode = 0;
    record.resultValue = {};
    sent.push_back(record.opCode);
    if (const auto handler = on.find(record.opCode); handler != on.end()) handler->second(record);
}

void FakeDbms::answer(DbiOpCode question, intptr_t value) {
    on[question] = [value](DbiTransaction& record) { record.resultValue.number = value; };
}

void FakeDbms::fail(DbiOpCode operation, int32_t code, const char* message) {
    // The handler keeps the pointer, not a copy, so the message must outlive it, as a literal
    // does.
    on[operation] = [code, message](DbiTransaction& record) {
        record.resultCode = code;
        db::copyText(record.message, message);
    };
}

std::string FakeDbms::take(const char* block) {
    std::string copy = block ? block : "(null)";
    qxstg_free(heap, const_cast<char*>(block));
    return copy;
}

ShList* FakeDbms::listOf(std::initializer_list<void*> items) {
    ShList* list = shlist_new(heap, 0);
    for (void* item : items) shlist_insert(list, item);
    return list;
}

DbiColumnDesc* FakeDbms::column(const char* name) {
    auto* record = db::newRecord<DbiColumnDesc>(heap);
    record->name = text(name);
    return record;
}

DbiCatalogTable* FakeDbms::table(const char* name, const char* owner) {
    auto* record = db::newRecord<DbiCatalogTable>(heap);
    db::copyText(record->name, name);
    record->owner = text(owner);
    return record;
}
