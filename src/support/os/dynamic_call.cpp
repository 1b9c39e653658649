// Calls to functions that are known only at run time, with an argument block built by the host.
#include <zentable/dynamic_calls.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct CallResult {
    double real = 0;
    uint32_t integer = 0;
    uint32_t balanced = 1;  // the function took exactly its arguments off the stack
};
static_assert(offsetof(CallResult, integer) == 8 && offsetof(CallResult, balanced) == 12, "the assembly relies on it");

}  // namespace

// Both versions push the arguments one by one, last first, so that a large block cannot jump the stack's guard page.
#ifdef _WIN64

// `count` is even, which keeps the stack aligned, and at least 4: those slots are the callee's register home space.
extern "C" void callWithSlots(FARPROC function, const uint64_t* slots, size_t count, void* result);
asm(R"(
    .text
    .seh_proc callWithSlots
callWithSlots:
    push %rbp
    .seh_pushreg %rbp
    push %rbx
    .seh_pushreg %rbx
    mov %rsp, %rbp
    .seh_setframe %rbp, 0
    .seh_endprologue
    mov %rcx, %rax
    mov %r9, %rbx
    and $-16, %rsp
1:  pushq -8(%rdx, %r8, 8)
    dec %r8
    jnz 1b
    mov (%rsp), %rcx
    mov 8(%rsp), %rdx
    mov 16(%rsp), %r8
    mov 24(%rsp), %r9
    movq %rcx, %xmm0
    movq %rdx, %xmm1
    movq %r8, %xmm2
    movq %r9, %xmm3
    call *%rax
    movsd %xmm0, (%rbx)
    mov %eax, 8(%rbx)
    lea (%rbp), %rsp
    pop %rbx
    pop %rbp
    ret
    .seh_endproc
)");

namespace {

constexpr uint32_t argumentAlignment = 8;

CallResult call(FARPROC function, const void* arguments, uint32_t size, bool) {
    std::vector<uint64_t> slots(std::max<size_t>((size_t{size} + 15) / 16 * 2, 4));
    if (size) std::memcpy(slots.data(), arguments, size);
    CallResult result;
    callWithSlots(function, slots.data(), slots.size(), &result);
    return result;
}

}  // namespace

#else

extern "C" void __cdecl callWithWords(FARPROC function, const void* words, size_t count, int wantsReal, void* result);
asm(R"(
    .text
_callWithWords:
    push %ebp
    mov %esp, %ebp
    push %ebx
    mov 12(%ebp), %edx
    mov 16(%ebp), %ecx
    test $1, %ecx
    jz 1f
    pushw $0                    # keeps the stack aligned under an odd number of words
1:  mov %esp, %ebx
    jecxz 3f
2:  pushw -2(%edx, %ecx, 2)
    loop 2b
3:  call *8(%ebp)
    mov 24(%ebp), %ecx
    mov %eax, 8(%ecx)
    cmp %esp, %ebx
    sete 12(%ecx)
    cmpl $0, 20(%ebp)
    je 4f
    fstpl (%ecx)
4:  mov -4(%ebp), %ebx
    leave
    ret
)");

namespace {

constexpr uint32_t argumentAlignment = 2;

CallResult call(FARPROC function, const void* arguments, uint32_t size, bool wantsReal) {
    CallResult result;
    callWithWords(function, arguments, size / 2, wantsReal, &result);
    return result;
}

}  // namespace

#endif

int32_t ZTAPI os_callc(FARPROC function, const void* arguments, uint32_t size, void* result, uint32_t resultSize) {
    const bool wantsReal = resultSize > 4;
    const CallResult answer = call(function, arguments, size, wantsReal);
    if (wantsReal) {
        std::memcpy(result, &answer.real, sizeof answer.real);
    } else {
        std::memcpy(result, &answer.integer, resultSize == 4 || resultSize == 2 ? resultSize : 1);
    }
    return static_cast<int32_t>(answer.balanced);
}

HMODULE ZTAPI os_openlib(const char* fileName, int32_t* succeeded, int32_t* loaded) {
    const HMODULE library = LoadLibraryA(fileName);
    *succeeded = *loaded = library != nullptr;
    return library;
}

FARPROC ZTAPI os_get_funcptr(const char* name, HMODULE library) { return GetProcAddress(library, name); }

BOOL ZTAPI os_closelib(HMODULE library) { return FreeLibrary(library); }

ShGrwblk* ZTAPI os_vabuild_start(QxstgHeap* heap, OsVabuild* builder, uint32_t pool) {
    constexpr uint32_t growthStep = 40;
    *builder = {sh_new_grwblk(heap, growthStep, 1, pool), pool};
    return builder->block;
}

void ZTAPI os_vabuild_add(QxstgHeap* heap, OsVabuild* builder, uint32_t size, const void* bytes) {
    constexpr char padding[argumentAlignment] = {};
    sh_append_to_grwblk(heap, builder->block, bytes, size, builder->pool);
    if (const uint32_t odd = size % argumentAlignment) {
        sh_append_to_grwblk(heap, builder->block, padding, argumentAlignment - odd, builder->pool);
    }
}

void ZTAPI os_vabuild_ptrarg(QxstgHeap* heap, OsVabuild* builder, const void* pointer) {
    os_vabuild_add(heap, builder, sizeof pointer, &pointer);
}

void* ZTAPI os_vabuild_end(QxstgHeap* heap, OsVabuild* builder, uint32_t* size) {
    return sh_grwblk_close(heap, builder->block, size);
}
