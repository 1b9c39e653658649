#include "zentable/crosstab/design_structure.h"

#include <memory>

#include "zentable/expression/tree.h"

namespace zentable {
namespace {

ExprRef copied(ZtInstance& instance, const ExprRef& value) {
    return value ? ztExprCopy(value.get(), instance) : nullptr;
}

void copyBand(ZtInstance& instance, const ZtBand& from, ZtBand& into) {
    into.height = from.height;
    into.color = copied(instance, from.color);
    into.pointer = copied(instance, from.pointer);
    into.autoHeight = from.autoHeight;
}

}  // namespace

void ztCrosstabCopyStructure(ZtInstance& instance, const ZtInstance& design) {
    instance.headers.clear();
    for (const auto& header : design.headers) {
        ZtBand& made = *instance.headers.emplace_back(std::make_unique<ZtBand>(BandKind::Header));
        copyBand(instance, *header, made);
        made.headerIndex = header->headerIndex;
    }
    instance.groups.clear();
    for (const auto& group : design.groups) {
        ZtGroup& made = *instance.groups.emplace_back(std::make_unique<ZtGroup>());
        made.level = group->level;
        for (const ExprRef& by : group->by) made.by.push_back(copied(instance, by));
        for (const ZtSortKey& key : group->sort) made.sort.push_back({copied(instance, key.expr), key.descending});
        made.newPage = group->newPage;
        made.resetPageCount = group->resetPageCount;
        copyBand(instance, group->header, made.header);
        copyBand(instance, group->trailer, made.trailer);
    }
    // The generated totals lie in the summary band, which the generator makes at least a line high; a report that had
    // no summary band needs that height to show them. The report's own row colour, row height and footer stay.
    instance.summary.height = design.summary.height;
    instance.sparseNames = design.sparseNames;
}

}  // namespace zentable
