// The tokenizer as hosts use it. It lives wholly in the caller's pool, so releasing the pool ends it too.
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "support/text/scanner.h"
#include "support/text/token_value.h"

#include <array>
#include <memory>

using namespace support;

// Puts a small stack of tokens in front of the scanner. The scanner allocates through `memory`, so
// `memory` has to be declared before it: members are built in that order and destroyed in reverse.
struct ShTokenizer {
    struct Waiting {
        ShTokenValue* value;
        ShTokenKind kind;
    };

    ShTokenizer(QxstgHeap* inHeap, uint32_t inPool, const char* text)
        : heap{inHeap}, pool{inPool}, memory{heap, pool}, scanner{orEmpty(text), &memory} {}

    // Scans when nothing is waiting and leaves the token on the stack. A caller that wanted
    // another kind thus finds the same token at its next call.
    ShTokenKind nextKind() {
        if (waitingCount == 0) {
            const ShTokenKind kind = scanner.scan();
            waiting[waitingCount++] = {newTokenValue(heap, pool, scanner.text()), kind};
        }
        return waiting[waitingCount - 1].kind;
    }

    ShTokenValue* pop() { return waiting[--waitingCount].value; }

    QxstgHeap* heap;
    uint32_t pool;
    PoolResource memory;
    Scanner scanner;
    std::array<Waiting, tokenPushBackLimit> waiting{};
    size_t waitingCount = 0;
};

ShTokenizer* ZTAPI shtokenInit(QxstgHeap* heap, uint32_t pool, const char* text) {
    return new (qxstg_alloc(heap, sizeof(ShTokenizer), pool)) ShTokenizer{heap, pool, text};
}

void ZTAPI shtokenEnd(ShTokenizer* tokenizer) {
    if (!tokenizer) return;
    // The heap is read out first, because the tokenizer's fields are gone once it is destroyed.
    QxstgHeap* const heap = tokenizer->heap;
    std::destroy_at(tokenizer);
    qxstg_free(heap, tokenizer);
}

ShTokenValue* ZTAPI shtoken(ShTokenizer* tokenizer, ShTokenKind wanted) {
    // The rest is read from where the scanner stands, without a look at the waiting tokens.
    if (wanted == SH_TOKEN_REST) return newTokenValue(tokenizer->heap, tokenizer->pool, tokenizer->scanner.scanRest());
    // A match hands the value over to the caller; a mismatch answers null and the token stays
    // waiting.
    return tokenizer->nextKind() == wanted ? tokenizer->pop() : nullptr;
}

int32_t ZTAPI shtokenCheck(ShTokenizer* tokenizer, ShTokenKind wanted) {
    // `SH_TOKEN_ANY` accepts whatever comes next, the end of the text included. An accepted token
    // is released here, so the caller gets no value.
    if (tokenizer->nextKind() != wanted && wanted != SH_TOKEN_ANY) return 0;
    releaseTokenValue(tokenizer->heap, tokenizer->pop());
    return 1;
}

void ZTAPI shtokenReject(ShTokenizer* tokenizer, ShTokenValue* value, ShTokenKind kind) {
    // The last token put back is the first to be read again, so several must be rejected in
    // reverse order. When the stack is full the call changes nothing.
    if (tokenizer->waitingCount < tokenPushBackLimit) tokenizer->waiting[tokenizer->waitingCount++] = {value, kind};
}

// This is the scanner's position, which lies behind a token that was scanned but is still waiting.
int32_t ZTAPI shtokenLine(const ShTokenizer* tokenizer) { return tokenizer->scanner.line(); }

int32_t ZTAPI shtokenColumn(const ShTokenizer* tokenizer) { return tokenizer->scanner.column(); }

// An include file is never opened, so between two tokens the reader is always in the caller's text.
const char* ZTAPI shtokenFile(const ShTokenizer*) { return nullptr; }
