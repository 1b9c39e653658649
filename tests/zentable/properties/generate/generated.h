// Generating definitions through the two entries, as a host does, and compiling what comes back.
#pragma once

#include <gmock/gmock.h>
#include <zentable/generate.h>

#include <string>
#include <vector>

#include "fixtures/heap.h"
#include "fixtures/report.h"

namespace generate_test {

// An empty text alone would not tell a null answer from an empty definition, so made keeps that
// apart.
struct Generated {
    std::string text;  // empty when the call answered null
    std::string error;
    bool made = false;
};

// One column of a description; a null heading or expression stays null.
struct Entry {
    std::string name;
    int type = 1;
    uint32_t length = 10;
    const char* heading = nullptr;
    const char* expression = nullptr;
    uint32_t width = 0;
    const ZtGenCrosstabInfo* crosstab = nullptr;
};

class Description {
public:
    // Lays out the head and the columns in one zeroed block with room for at least one column more
    // than there are entries. Names are copied into it, but source, headings, expressions and
    // crosstab infos stay pointers whose targets must outlive this object.
    explicit Description(const std::vector<Entry>& entries, const ZtGenSource* source = nullptr)
        : bytes(sizeof(ZtGenDesc) + sizeof(ZtGenDescColumn) * (entries.size() + 1)) {
        ZtGenDesc& description = *get();
        description.source = source;
        description.count = static_cast<uint16_t>(entries.size());
        for (size_t index = 0; index < entries.size(); ++index) {
            ZtGenDescColumn& column = description.columns[index];
            const Entry& entry = entries[index];
            // copy() adds no terminator. It stops one byte short of the field, and that byte is
            // still zero from the vector.
            entry.name.copy(column.name, sizeof column.name - 1);
            column.type = static_cast<int8_t>(entry.type);
            column.length = entry.length;
            column.heading = entry.heading;
            column.expression = entry.expression;
            column.width = entry.width;
            column.crosstab = entry.crosstab;
        }
    }
    ZtGenDesc* get() { return reinterpret_cast<ZtGenDesc*>(bytes.data()); }

private:
    std::vector<unsigned char> bytes;
};

// An argument list as a host lays it out.
class Arguments {
public:
    Arguments(std::initializer_list<DbiSelectArg> arguments)
        : bytes(sizeof(ZtGenArgList) + sizeof(DbiSelectArg) * arguments.size()) {
        get()->count = static_cast<uint16_t>(arguments.size());
        // Copies the arguments behind the count; the block was sized for exactly this many.
        std::copy(arguments.begin(), arguments.end(), get()->items);
    }
    ZtGenArgList* get() { return reinterpret_cast<ZtGenArgList*>(bytes.data()); }

private:
    std::vector<unsigned char> bytes;
};

// Copies the text before the heap takes it back, so the result outlives the heap. The text may be
// null, the error may not.
inline Generated taken(QxstgHeap* heap, char* text, const char* error) {
    Generated generated{text ? text : "", error, text != nullptr};
    ztSyntaxFree(heap, text);
    return generated;
}

inline Generated fromDesc(Description& description, const char* style, const char* sql = nullptr,
                          const ZtGenArgList* arguments = nullptr) {
    const fixtures::Heap heap;
    // Starts with a word, so that an empty error proves that the call cleared the buffer.
    char error[ZT_ERROR_TEXT_SIZE] = "untouched";
    char* text = ztSyntaxFromDesc(heap, 0, description.get(), sql, arguments, style, error);
    Generated generated = taken(heap, text, error);
    // The text has been given back by now, so a live block would be one that the generator left
    // behind, on failure too.
    EXPECT_EQ(heap.live(), 0u);
    return generated;
}

// The transaction may be null; some tests pass that to see the refusal.
inline Generated fromSql(DbiTransaction* transaction, const char* sql, const char* style,
                         const ZtGenArgList* arguments = nullptr) {
    const fixtures::Heap heap;
    char error[ZT_ERROR_TEXT_SIZE] = "untouched";
    char* text = ztSyntaxFromSQL(heap, 0, transaction, sql, arguments, style, error);
    Generated generated = taken(heap, text, error);
    EXPECT_EQ(heap.live(), 0u);
    return generated;
}

// Whether the text compiles; a failure names the compiler's message.
inline testing::AssertionResult compiles(const std::string& text) {
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* instance = ztCompile(text.c_str(), error, nullptr, nullptr);
    if (!instance) return testing::AssertionFailure() << error << "\n" << text;
    ztFree(instance);
    return testing::AssertionSuccess();
}

// The statements of a definition that begin with the word, one a line.
inline std::vector<std::string> statementsOf(const std::string& text, std::string_view word) {
    std::vector<std::string> found;
    // Only a word right after a line break and before a parenthesis counts, so column=( inside the
    // table statement is passed over, and so is the first line of the text. Searching on from at +
    // 2 keeps the break that ends this statement as the start of the next.
    for (size_t at = text.find("\r\n" + std::string{word} + "("); at != std::string::npos;
         at = text.find("\r\n" + std::string{word} + "(", at + 2)) {
        const size_t end = text.find("\r\n", at + 2);
        // Leaves out both line breaks: with at = 10 and end = 50 it takes 38 characters from 12.
        found.push_back(text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2));
    }
    return found;
}

}  // namespace generate_test
