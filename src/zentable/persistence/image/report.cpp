// The first block, with the report's settings, and the blocks of its bands and groups.
#include "zentable/model/object_walk.h"
#include "zentable/persistence/image/transfer.h"

namespace zentable::image {
namespace {

// Bytes 0 and 4 are left to headers, which chains its bands through them, and 16 and 20 to
// Transfer::objects, which keeps the first and last object there.
void band(Transfer& t, Fields block, ZtBand& band) {
    block.size(64);
    t.objects(block, band);
    t.expr(block, 24, band.pointer);
    t.expr(block, 12, band.color);
    block.field<int32_t>(8, band.height);
    block.field<uint16_t>(44, band.headerIndex);
    block.put<uint16_t>(46, band.scrollsVertically);
    block.put<uint16_t>(48, band.scrollsHorizontally);
    block.field<uint16_t>(50, band.autoHeight);
}

void requiredBand(Transfer& t, Fields holder, size_t at, ZtBand& record) {
    band(t, holder.requiredLink(at, BlockType::Band), record);
}

// When writing, a null record gives no block and the band is left out. When reading, the band is
// made only once its block is found, so a missing one stays null.
void optionalBand(Transfer& t, Fields holder, size_t at, std::unique_ptr<ZtBand>& record, BandKind kind) {
    const std::optional<Fields> block = holder.link(at, BlockType::Band, record != nullptr);
    if (!block) return;
    if (!record) record = std::make_unique<ZtBand>(kind);
    band(t, *block, *record);
}

void headers(Transfer& t, Fields holder, BandChain& chain) {
    uint32_t previous = 0;
    size_t index = 0;
    // The first header is required, the later ones are not. Wrapping the first block in an
    // optional lets the loop go on with the optional result of link.
    for (std::optional block = holder.requiredLink(32, BlockType::Band); block;
         block = block->link(0, BlockType::Band, ++index < chain.size())) {
        // True when the stored chain is longer than the one in memory, as happens in reading. A
        // header that is already there is filled instead of being added again.
        if (index == chain.size()) chain.push_back(std::make_unique<ZtBand>(BandKind::Header));
        band(t, *block, *chain[index]);
        block->backLink(4, std::exchange(previous, block->number()));
    }
}

void group(Transfer& t, Fields block, ZtGroup& group) {
    // The count at 30 comes first because it sizes the list for the loop below. The expressions
    // follow from 40, four bytes each, so three of them lie at 40, 44 and 48.
    group.by.resize(block.count(30, group.by.size(), 40, 4));
    requiredBand(t, block, 8, group.header);
    requiredBand(t, block, 12, group.trailer);
    t.sortList(block, 16, group.sort);
    for (size_t index = 0; index < group.by.size(); ++index) t.expr(block, 40 + 4 * index, group.by[index]);
    t.aggregates(block, 20, group.aggregates);
    block.field<uint16_t>(28, group.level);
    block.field<uint8_t>(36, group.newPage);
    block.field<uint8_t>(37, group.resetPageCount);
}

void groups(Transfer& t, Fields holder, std::vector<std::unique_ptr<ZtGroup>>& list) {
    uint32_t previous = 0;
    size_t index = 0;
    for (auto block = holder.link(56, BlockType::Group, !list.empty()); block;
         block = block->link(0, BlockType::Group, ++index < list.size())) {
        if (index == list.size()) list.push_back(std::make_unique<ZtGroup>());
        group(t, *block, *list[index]);
        block->backLink(4, std::exchange(previous, block->number()));
        // Levels count from 0 without gaps, in the order of the chain. The check stands after
        // group, which loads the level, and holds for writing as well.
        require(list[index]->level == index);
    }
    // When writing, the local is simply stored. When reading, it is replaced by the stored count,
    // which must then match the chain: two linked groups with a count of 3 are refused.
    size_t count = list.size();
    holder.field<uint16_t>(136, count);
    require(count == list.size());
}

// The margins and the column width are 32-bit fields; from 420 on the fields are 16 bits wide and
// two bytes apart. The prompt and collate settings are not here but among the bits in flags.
void printSettings(Fields block, PrintSettings& print) {
    block.text(388, print.documentName);
    block.field<int32_t>(400, print.marginLeft);
    block.field<int32_t>(404, print.marginRight);
    block.field<int32_t>(408, print.marginTop);
    block.field<int32_t>(412, print.marginBottom);
    block.field<int32_t>(416, print.columnWidth);
    block.field<int16_t>(420, print.orientation);
    block.field<uint16_t>(422, print.paperSize);
    block.field<uint16_t>(424, print.paperSource);
    block.field<int16_t>(426, print.copies);
    block.field<uint16_t>(428, print.quality);
    block.field<uint16_t>(430, print.color);
    block.field<uint16_t>(432, print.duplex);
    block.field<uint16_t>(434, print.scale);
    block.field<int16_t>(436, print.columns);
    block.field<uint16_t>(438, print.rangeInclude);
}

void labelSettings(Fields block, LabelSettings& label) {
    block.text(476, label.name);
    block.field<int16_t>(480, label.width);
    block.field<int16_t>(482, label.height);
    block.field<int16_t>(484, label.rows);
    block.field<int16_t>(486, label.rowSpacing);
    block.field<int16_t>(488, label.columns);
    block.field<int16_t>(490, label.columnSpacing);
    block.field<uint16_t>(492, label.topDown);
    block.field<uint16_t>(494, label.sheet);
    block.field<int16_t>(496, label.shape);
    block.field<int16_t>(498, label.ellipseHeight);
    block.field<int16_t>(500, label.ellipseWidth);
}

void settings(Fields block, StoredReport& report) {
    block.field<int32_t>(60, report.groupHeaderHeight);
    block.field<int32_t>(152, report.color);
    block.field<int32_t>(192, report.reportWidth);
    block.field<int16_t>(258, report.units);
    block.field<int32_t>(324, report.timerInterval);
    // A put only hands a value to the block, as the constants passed to it elsewhere show. This
    // count and lastComputeId below are therefore not loaded from their fields here, unlike those
    // around them.
    block.put<uint32_t>(340, report.namedObjects);
    block.text(360, report.sparseNames);
    block.field<uint16_t>(372, report.processing);
    block.field<int32_t>(380, report.gridColor);
    printSettings(block, report.print);
    labelSettings(block, report.label);
    block.field<int32_t>(504, report.rowsPerDetail);
    block.field<uint16_t>(512, report.zoom);
    block.field<uint16_t>(538, report.previewZoom);
    block.put<uint16_t>(546, report.lastComputeId);
    block.field<uint16_t>(550, report.gridLines);
    block.text(556, report.messageTitle);
    block.field<uint16_t>(616, report.help.command);
    block.field<int16_t>(668, report.fontBias);
    block.field<uint16_t>(674, report.rowResize);
}

// A loaded report never starts in print preview.
void flags(Fields block, StoredReport& report) {
    // The flag goes through a copy: writing stores the report's real state, while a bit that is
    // read ends in the copy and is dropped.
    bool printPreview = report.printPreview;
    block.packedFlags<uint32_t>(828, 832,
                                {{0x00004000, report.cursorPerPoint},
                                 {0x00020000, report.hasGraphs},
                                 {0x00080000, printPreview},
                                 {0x00800000, report.selectedMouse},
                                 {0x01000000, report.hasRowAttributes},
                                 {0x08000000, report.noFocusRectangles}});
    block.packedFlags<uint32_t>(836, 840,
                                {{0x00000008, report.print.prompt},
                                 {0x00000040, report.hasNestedReports},
                                 {0x00001000, report.print.collate},
                                 {0x00004000, report.gridColumnMove},
                                 {0x00200000, report.hasOleObjects}});
}

}  // namespace

void Transfer::run() {
    const Fields block = blocks.first();
    block.size(instanceRecordSize);
    // Stores the three letters at 0 to 2, without the terminating zero of the literal.
    for (size_t at = 0; at < 3; ++at) block.put<char>(at, "qzt"[at]);

    // All bands, those of the groups included, come before the table and the dependents, because
    // column slots and dependency entries refer to objects by block numbers that are only known
    // once the bands are done.
    optionalBand(*this, block, 48, instance.background, BandKind::Background);
    optionalBand(*this, block, 52, instance.foreground, BandKind::Foreground);
    headers(*this, block, instance.headers);
    requiredBand(*this, block, 36, instance.footer);
    requiredBand(*this, block, 40, instance.detail);
    requiredBand(*this, block, 44, instance.summary);
    groups(*this, block, instance.groups);
    table(block.requiredLink(28, BlockType::Table));
    expr(block, 508, instance.pointer);
    aggregates(block, 304, instance.pageAggregates);
    // Follows the transfer of the same list, so that when reading the aggregates are there before
    // their results.
    aggregateResults(block, 308, instance.pageAggregates);
    // The aggregates of a crosstab's values are in this list, each crosstab's in a slice of its own.
    std::vector<AggregateSlice> crosstabs;
    // The slices were transferred with the crosstab objects in their bands, so they can be
    // collected only now, and must be before the aggregates that they divide up.
    forEachObject<ZtCrosstabDef>(instance, [&](ZtCrosstabDef& crosstab) { crosstabs.push_back(crosstab.aggregates); });
    aggregates(block, 296, instance.objectAggregates, crosstabs);
    aggregateResults(block, 300, instance.objectAggregates);
    dependents(block, 316, instance.pageDependents);
    dependents(block, 320, instance.clockDependents);
    dependents(block, 732, instance.currentRowDependents);
    settings(block, instance);
    flags(block, instance);

    if (blocks.reading()) checkLoadedReport();
    // Set as the very last step: if an earlier one, or the check of a loaded report, leaves by an
    // exception, the transfer doesn't count as complete.
    complete = true;
}

}  // namespace zentable::image
