/*
 * Compiles a pattern into a string of byte instructions and counts its matches in a text. The
 * compiler appends instructions as it reads, so a faulty pattern leaves those that came before the
 * fault. To match, the program is decoded into a list whose operands point into it, and the list
 * is applied from last to first to a table with one entry per text position. Programs may come
 * back from a host's buffer, so decoding copes with one that is cut short.
 */
#include "support/text/pattern.h"

#include <algorithm>
#include <memory_resource>
#include <numeric>
#include <ranges>
#include <utility>
#include <vector>

namespace support {
namespace {

// The instructions of a program. Hosts keep programs in their own buffers.
enum Code : char {
    // No code is 0, because a stored program is handed around as a zero-terminated string. The
    // values are part of the stored format.
    Literal = 1,  // then the byte
    StartAnchor,
    EndAnchor,
    AnyByte,
    Class,  // then 1 + the size of the set, and the set
    NegatedClass,
    ZeroOrMore,  // then one instruction, and End
    OneOrMore,
    ZeroOrOne,
    Range,  // in a set; then the low and the high byte
    End
};

// The size byte holds the size plus 1, so 254 is the most that fits into 255.
constexpr size_t largestSet = 254;

// Relies on the three repeat codes standing next to each other in the enum.
bool isRepeat(char code) { return code >= ZeroOrMore && code <= ZeroOrOne; }

class PatternCompiler {
public:
    PatternCompiler(std::string_view source, std::string& program) : source_{source}, program_{program} {}

    int run() {
        while (!source_.empty()) {
            if (const int error = compileNext()) return error;
        }
        program_ += End;
        return SH_PATTERN_OK;
    }

private:
    char next() {
        const char c = source_.front();
        source_.remove_prefix(1);
        return c;
    }

    // Resolves a backslash; false when nothing follows it.
    bool unescape(char& c) {
        if (c != '\\') return true;
        if (source_.empty()) return false;
        c = next();
        return true;
    }

    int compileNext() {
        char c = next();
        if (c == '*' || c == '+' || c == '?') return repeat(c == '*' ? ZeroOrMore : c == '+' ? OneOrMore : ZeroOrOne);
        // Remembered before anything is appended, so that a repeat sign coming next can wrap this
        // instruction.
        previous_ = program_.size();
        switch (c) {
        case '^': program_ += StartAnchor; break;
        case '$': program_ += EndAnchor; break;
        case '.': program_ += AnyByte; break;
        case '[': return compileClass();
        default:
            if (!unescape(c)) return SH_PATTERN_UNFINISHED;
            program_ += {Literal, c};
        }
        return SH_PATTERN_OK;
    }

    int repeat(Code code) {
        if (program_.empty()) return SH_PATTERN_BAD_REPEAT;
        const char operand = program_[previous_];
        // An anchor takes no byte, so there is nothing to repeat. `previous_` still points at the
        // repeat code after one was inserted, which is how "a**" is refused here.
        if (operand == StartAnchor || operand == EndAnchor || isRepeat(operand)) return SH_PATTERN_BAD_REPEAT;
        // The repeat code goes in front of its operand and End behind it: "ab*" becomes Literal a,
        // ZeroOrMore, Literal b, End, and the final End follows from `run`.
        program_.insert(previous_, 1, code);
        program_ += End;
        return SH_PATTERN_OK;
    }

    int compileClass() {
        const bool negated = source_.starts_with('^');
        if (negated) next();
        // The zero holds the place of the size byte, which is known only once the set has been
        // read.
        program_ += {negated ? NegatedClass : Class, '\0'};
        const size_t setStart = program_.size();
        // A closing bracket directly after the opening ends the set, so "[]" accepts no byte and
        // "[^]" accepts every one.
        while (!source_.starts_with(']')) {
            if (source_.empty() || !compileSetMember()) return SH_PATTERN_UNFINISHED;
        }
        next();
        const size_t size = program_.size() - setStart;
        // Adding 1 keeps the byte from being 0 for an empty set, which would end the program early
        // when read as a C string.
        program_[setStart - 1] = static_cast<char>(size + 1);
        return size > largestSet ? SH_PATTERN_CLASS_TOO_LARGE : SH_PATTERN_OK;
    }

    bool compileSetMember() {
        char low = next();
        if (!unescape(low)) return false;
        char high = low;
        // A hyphen right before the closing bracket is an ordinary member: "[a-]" holds a and the
        // hyphen, while "[a-z]" is stored as Range, a, z.
        const bool isRange = source_.size() > 1 && source_[0] == '-' && source_[1] != ']';
        if (isRange) {
            next();
            high = next();
            if (!unescape(high)) return false;
        }
        // A line feed has the value of the range marker, so it can only be stored as a range.
        if (isRange || low == Range) program_ += {Range, low};
        program_ += high;
        return true;
    }

    std::string_view source_;
    std::string& program_;
    size_t previous_ = 0;  // where the last instruction starts
};

bool setContains(std::string_view set, char c) {
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i] == Range && i + 2 < set.size()) {
            if (set[i + 1] <= c && c <= set[i + 2]) return true;  // as signed bytes
            // Steps over both bounds, so that they are not taken for members or for another range
            // marker. The size test above keeps a range cut off at the end from being read past
            // it.
            i += 2;
        } else if (set[i] == c) {
            return true;
        }
    }
    return false;
}

struct Instruction {
    char repeat = 0;
    char code = 0;
    std::string_view operand;

    bool accepts(char c) const {
        if (code == Literal) return operand.starts_with(c);
        // A set instruction accepts when membership agrees with its kind: found for Class, not
        // found for NegatedClass.
        return code == AnyByte || setContains(operand, c) == (code == Class);
    }
};

std::string_view takeBytes(std::string_view& program, size_t count) {
    // `substr` gives what is left when fewer bytes remain, so a program that breaks off yields
    // short operands.
    const std::string_view bytes = program.substr(0, count);
    program.remove_prefix(bytes.size());
    return bytes;
}

// An exhausted program reads as End, which stops `decode` even when the final End is missing.
char takeByte(std::string_view& program) { return program.empty() ? char{End} : takeBytes(program, 1)[0]; }

std::pmr::vector<Instruction> decode(std::string_view program, std::pmr::memory_resource& memory) {
    std::pmr::vector<Instruction> instructions{&memory};
    for (char code; (code = takeByte(program)) != End;) {
        Instruction& instruction = instructions.emplace_back();
        // For a repeat, the code moves into `repeat` and the byte after it becomes the
        // instruction's own code.
        if (isRepeat(code)) instruction.repeat = std::exchange(code, takeByte(program));
        instruction.code = code;
        if (code == Literal) instruction.operand = takeBytes(program, 1);
        if (code == Class || code == NegatedClass) {
            // The size must be read as unsigned, as one above 127 would be negative where char is
            // signed.
            instruction.operand = takeBytes(program, static_cast<unsigned char>(takeByte(program)) - 1u);
        }
        if (instruction.repeat) takeByte(program);
    }
    return instructions;
}

constexpr size_t noMatch = static_cast<size_t>(-1);

// ends[p] is where the rest of the program ends when it starts at p. This puts one more instruction before that
// rest. Preferring the longer repeat gives what backtracking would, in one pass over the text.
void prepend(const Instruction& instruction, std::string_view text, std::pmr::vector<size_t>& ends) {
    // Leaves position 0 as the one place where the rest may start; the end anchor below does the
    // same for the position behind the last byte.
    if (instruction.code == StartAnchor) return std::fill(ends.begin() + 1, ends.end(), noMatch);
    if (instruction.code == EndAnchor) return std::fill(ends.begin(), ends.end() - 1, noMatch);

    const auto takeByteIfPossible = [&](size_t p) {
        if (ends[p + 1] != noMatch && instruction.accepts(text[p])) ends[p] = ends[p + 1];
    };
    if (instruction.repeat == ZeroOrOne) {
        // Going forward, `ends[p + 1]` has not been updated yet, so at most one byte is taken:
        // "a?" on "aa" turns 0, 1, 2 into 1, 2, 2.
        for (size_t p = 0; p < text.size(); ++p) takeByteIfPossible(p);
    } else if (instruction.repeat) {
        // Going backward, `ends[p + 1]` already includes the repeat, so a run is followed to its
        // end: "a*" on "aab" turns 0, 1, 2, 3 into 2, 2, 2, 3.
        for (size_t p = text.size(); p-- > 0;) takeByteIfPossible(p);
    }
    // One required byte. For OneOrMore it comes on top of the repeat above, which has already
    // filled in what may follow the first byte.
    if (!instruction.repeat || instruction.repeat == OneOrMore) {
        for (size_t p = 0; p < text.size(); ++p) {
            ends[p] = noMatch;
            takeByteIfPossible(p);
        }
        // Behind the last byte there is nothing left to take.
        ends.back() = noMatch;
    }
}

int countMatches(std::string_view program, std::string_view text) {
    std::byte stack[4096];
    std::pmr::monotonic_buffer_resource memory{stack, sizeof stack};
    const auto instructions = decode(program, memory);
    // There is one entry more than the text has bytes, for a rest that starts at its end. Before
    // the first step the rest is empty, so it ends where it starts.
    std::pmr::vector<size_t> ends{text.size() + 1, &memory};
    std::iota(ends.begin(), ends.end(), size_t{0});
    for (const Instruction& instruction : std::views::reverse(instructions)) prepend(instruction, text, ends);

    int count = 0;
    for (size_t p = 0; p < text.size();) {
        if (ends[p] != noMatch) ++count;
        // Matches do not overlap, so "a" counts 2 in "aba". An empty match is counted once and
        // ends the count, since it would not move `p`; "a*" on "baa" gives 1. An empty text gives
        // 0 whatever the pattern.
        if (ends[p] == p) break;
        p = ends[p] == noMatch ? p + 1 : ends[p];
    }
    return count;
}

}  // namespace

// The compiler writes into `program_` while `error_` is being set, so `program_` must stay
// declared before `error_`.
Pattern::Pattern(std::string_view source) : error_{PatternCompiler{source, program_}.run()} {}

// After an error the program holds just the part before the fault, which must not be run.
int Pattern::count(std::string_view text) const { return error_ ? 0 : countMatches(program_, text); }

}  // namespace support

int32_t ZTAPI shregExprCmpl(char* program, const char* pattern, int32_t size) {
    const support::Pattern compiled{pattern};
    // A buffer that runs out before the fault in the pattern is reached is the first error.
    const size_t needed = compiled.program().size() + (compiled.error() ? 0 : 1);
    // "a" compiles to 3 bytes and needs 4 with the terminator. `cmp_greater` compares by value, so
    // a negative size counts as too small instead of as a huge number.
    if (std::cmp_greater(needed, size)) return SH_PATTERN_BUFFER_TOO_SMALL;
    std::copy_n(compiled.program().c_str(), needed, program);
    return compiled.error();
}

int32_t ZTAPI shregExprMatch(const char* program, const char* text) {
    return program && text ? support::countMatches(program, text) : 0;
}
