#include "zentable/definition/deferred.h"

#include <deque>

#include "zentable/definition/attribute_values.h"
#include "zentable/model/keywords.h"

namespace zentable {
namespace {

bool retry(ZtCompileContext& context, const DeferredExpr& entry) {
    const bool plain =
        entry.kind == ZtExprKind::Any || entry.kind == ZtExprKind::Number || entry.kind == ZtExprKind::Boolean;
    ZtExpr& placeholder = *entry.placeholder;
    const ExprRef compiled =
        tryCompile(context, placeholder.source, entry.kind, plain ? ExprForm::Plain : ExprForm::Attribute);
    if (!compiled) return false;
    compiled->axis = placeholder.axis;
    compiled->formatType = placeholder.formatType;
    placeholder = std::move(*compiled);
    return true;
}

// The expressions of the computed fields that the text may name and that have not compiled yet.
std::vector<const ZtExpr*> awaitedFields(const ZtInstance& instance, std::string_view text) {
    constexpr size_t significantLength = 50;
    const auto inWord = [](char c) { return isNameCharacter(c) || c == '#'; };
    std::vector<const ZtExpr*> awaited;
    for (auto start = text.begin(); (start = std::find_if(start, text.end(), inWord)) != text.end();) {
        const auto end = std::find_if_not(start, text.end(), inWord);
        ZtObject* named = instance.objectNamed(lowerName(std::string_view{start, end}.substr(0, significantLength)));
        const auto* field = named ? named->as<ComputeObject>() : nullptr;
        if (field && field->expression->isDefault) awaited.push_back(field->expression.get());
        start = end;
    }
    return awaited;
}

}  // namespace

// All that can still change is which computed fields have compiled, so an entry that fails is tried again only when
// one that it names has. That keeps a chain of fields written in reverse order linear.
void retryDeferred(ZtCompileContext& context) {
    std::unordered_map<const ZtExpr*, std::vector<const DeferredExpr*>> waiting;
    std::deque<const ZtExpr*> compiled;
    for (const DeferredExpr& entry : context.deferred) {
        if (retry(context, entry)) {
            compiled.push_back(entry.placeholder.get());
            continue;
        }
        for (const ZtExpr* field : awaitedFields(context.instance, entry.placeholder->source)) {
            waiting[field].push_back(&entry);
        }
    }
    for (; !compiled.empty(); compiled.pop_front()) {
        for (const DeferredExpr* entry : waiting[compiled.front()]) {
            if (entry->placeholder->isDefault && retry(context, *entry)) compiled.push_back(entry->placeholder.get());
        }
    }
    context.deferred.clear();
}

}  // namespace zentable
