#include "zentable/rows/db/arguments.h"

#include "resources/definition_ids.h"
#include "resources/retrieve_ids.h"
#include "zentable/expression/inputs.h"
#include "zentable/model/instance.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/progress_text.h"

namespace zentable {
namespace {

ZtValue copyOfValue(const void* value, ZtColumnType type) {
    const char* bytes = static_cast<const char*>(value);
    if (!bytes) return {};
    if (type == ZtColumnType::Char) return std::string{bytes};
    return ownedValue(boundValue({bytes, type == ZtColumnType::Number ? sizeof(double) : sizeof(ShDateTime)}, type));
}

bool fits(const RetrievalArgument& argument, const ZtArgumentDef& declared) {
    return argument.type == declared.type && argument.isList == declared.isList;
}

// Nothing is read through the pointer of an argument that is not what was declared.
RetrievalArgument copyOfArgument(const ZtRetrieveArg& given, const ZtArgumentDef& declared) {
    RetrievalArgument argument{static_cast<ZtColumnType>(given.type), given.count != ZT_ARG_SINGLE, {}};
    if (!fits(argument, declared)) return argument;
    if (!argument.isList) {
        argument.values.push_back(copyOfValue(given.value, argument.type));
    } else if (const auto* elements = static_cast<const void* const*>(given.value)) {
        for (size_t i = 0; i < given.count; ++i) argument.values.push_back(copyOfValue(elements[i], argument.type));
    }
    return argument;
}

Text mismatchOf(const std::vector<RetrievalArgument>& given, const std::vector<ZtArgumentDef>& declared) {
    if (given.size() < declared.size()) return ztMessage(IDS_ARGUMENT_COUNT, declared.size(), given.size());
    for (size_t i = 0; i < declared.size(); ++i) {
        if (!fits(given[i], declared[i])) return ztMessage(IDS_ARGUMENT_TYPE, i + 1);
    }
    return std::nullopt;
}

}  // namespace

RetrievalArguments copyOfArguments(const ZtTable& table, const ZtRetrieveArgs& given) {
    RetrievalArguments copy;
    const auto* items =
        reinterpret_cast<const ZtRetrieveArg*>(reinterpret_cast<const char*>(&given) + offsetof(ZtRetrieveArgs, items));
    const size_t count = table.arguments ? std::min<size_t>(given.count, table.arguments->size()) : 0;
    for (size_t i = 0; i < count; ++i) copy.items.push_back(copyOfArgument(items[i], (*table.arguments)[i]));
    return copy;
}

bool ztCheckRetrieveArgs(ZtInstance& instance, const RetrievalArguments& arguments) {
    ZtTable& table = *instance.table;
    if (!table.arguments) return true;
    const Text mismatch = mismatchOf(arguments.items, *table.arguments);
    if (!mismatch) {
        table.contents.argumentValues.emplace(arguments);
    } else if (!instance.quiet) {
        showWarning(instance, *mismatch, messageText(IDS_ERROR_TITLE));
    } else {
        ztNotifyMessageText(instance, *mismatch);
    }
    return !mismatch;
}

ZtValue readRetrievalArgument(const ZtTable& table, size_t index) {
    const RetrievalArguments* arguments = table.contents.argumentValues.find();
    if (!arguments || index >= arguments->items.size()) return {};
    const RetrievalArgument& argument = arguments->items[index];
    return argument.isList || argument.values.empty() ? ZtValue{} : argument.values.front();
}

}  // namespace zentable
