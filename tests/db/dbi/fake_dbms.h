// A transaction on a DBMS whose answers the test supplies, and which records what it is sent.
#pragma once

#include "db/dbi/blocks.h"
#include "fixtures/heap.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

using db::itemsOf;
using db::orEmpty;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

// Every test ends by disconnecting and checking that nothing is left in the heap.
class FakeDbms : public testing::Test {
public:
    void receive(DbiTransaction& record);

protected:
    FakeDbms();
    ~FakeDbms() override;

    void answer(DbiOpCode question, intptr_t value);
    void fail(DbiOpCode operation, int32_t code, const char* message = "failed");
    // The operations since the last call.
    std::vector<uint32_t> takeSent() { return std::exchange(sent, {}); }

    char* text(const char* source) { return source ? qxstg_strdup(heap, source, 0) : nullptr; }
    // The text of a block, which is freed.
    std::string take(const char* block);
    ShList* listOf(std::initializer_list<void*> items);
    DbiColumnDesc* column(const char* name);
    DbiCatalogTable* table(const char* name, const char* owner = "");

    fixtures::Heap heap;
    std::map<uint32_t, std::function<void(DbiTransaction&)>> on;
    std::vector<uint32_t> sent;
    DbiTransaction* tx = nullptr;
};
