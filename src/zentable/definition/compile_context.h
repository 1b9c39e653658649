// The working state of one compile, or of the statements that Modify has the compiler read.
#pragma once

#include <array>
#include <map>
#include <tuple>
#include <unordered_map>

#include "support/text/tokenizer.h"
#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

// Thrown by the readers where the text stops making sense. The tokenizer says where that was.
struct SyntaxError {};

inline void require(bool condition) {
    if (!condition) throw SyntaxError{};
}

// An expression that did not compile when it was read. It gets another try once every name is known.
struct DeferredExpr {
    ExprRef placeholder;
    ZtExprKind kind;
};

// A band's texts wait for the table, which band statements usually precede.
struct PendingBand {
    Text color;
    Text pointer;
};

// What makes two attribute values one.
struct ConstantKey {
    std::string_view source;  // lies in the value itself
    ZtExprKind kind;
    uint32_t variety;  // the axis, the value type of a format, or whether there is a constant text

    bool operator==(const ConstantKey&) const = default;
    struct Hash {
        size_t operator()(const ConstantKey& key) const { return std::hash<std::string_view>{}(key.source); }
    };
};

struct ZtCompileContext {
    // As it starts out, the context serves a live report: nothing is deferred or shared, and each object is registered
    // as soon as it is placed.
    ZtCompileContext(ZtInstance& report, support::Tokenizer& text) : instance(report), tokens(text) {}

    ZtColumnScope& scope() { return columnScopeOf(instance); }

    ZtInstance& instance;
    support::Tokenizer& tokens;
    bool compiling = false;  // a whole definition, with a finishing pass to come

    std::unique_ptr<ZtTable> replacedTable;  // the report's table before the last TABLE statement

    std::unordered_map<ConstantKey, ExprRef, ConstantKey::Hash> constants;
    std::map<std::array<const ZtExpr*, 12>, std::shared_ptr<ZtFontAttrs>> fonts;
    std::vector<DeferredExpr> deferred;
    std::vector<ComputeObject*> untypedComputes;  // their formats wait for the type of their expressions

    bool columnsPending = false;
    std::unordered_map<ZtBand*, PendingBand> pendingBands;
    Text pendingPointer;
    Text oleClientClass;
    Text oleClientName;
    bool crosstabDynamic = false;
    std::array<uint16_t, bandKindCount> nestedReports{};  // how many so far, by kind of band
};

}  // namespace zentable
