/*
 * Builds the band list for a walk through a report and fills the records of columns, texts and
 * computed fields. ztObjectInfoBegin chooses which instance is described and stores one record per
 * band; the cursors kept in the same walk start before the first of them. The object functions
 * reset the caller's record first, so nothing from an earlier object remains, then let fillLook
 * set the common attributes and add their own. The small info helpers give the different records
 * the same treatment of missing attributes.
 */
#include "zentable/crosstab/object_info.h"

#include "zentable/expression/expr.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"

namespace zentable {

const char* infoText(const ExprRef& value) { return value ? value->source.c_str() : nullptr; }

ZtGenFontText infoFont(const ZtFontAttrs& font) {
    // The values reach ZtGenFontText by position. All ten have the same type, so two swapped
    // entries would still compile and only show up as wrong font data.
    return {infoText(font.height),    infoText(font.width),         infoText(font.weight),  infoText(font.italic),
            infoText(font.underline), infoText(font.strikethrough), infoText(font.charset), infoText(font.pitch),
            infoText(font.family),    infoText(font.face)};
}

// Without withAutoHeight the flag is reported as off, whatever the object holds. The single
// slideUp value is spread over two flags, of which at most one is set. The order must follow the
// fields of ZtObjectFlags.
ZtObjectFlags infoFlags(const ZtObject& object, bool withAutoHeight) {
    return {object.resizeable,
            object.moveable,
            withAutoHeight && object.autoHeight,
            object.slideLeft,
            object.slideUp == SlideUp::AllAbove,
            object.slideUp == SlideUp::DirectlyAbove,
            object.hideSnaked};
}

ZtBandInfo ztObjectInfoBand(const ZtBand* band, BandInfoKind kind) {
    ZtBandInfo info;
    info.kind = kind;
    if (!band) return info;
    info.band = band;
    info.firstObject = band->objects.empty() ? nullptr : band->objects.front().get();
    info.height = band->height;
    info.pointer = infoText(band->pointer);
    info.color = infoText(band->color);
    info.autoHeight = band->autoHeight;
    return info;
}

namespace {

ZtBandInfo bandInfo(const ZtBand& band, BandInfoKind kind, uint16_t number = 0) {
    ZtBandInfo info = ztObjectInfoBand(&band, kind);
    info.number = number;
    if (const ZtGroup* group = band.group) {
        // The grouping texts go to both the header and the trailer of a group, while the page
        // settings and sort keys are given with the header alone. Bands without a group keep these
        // fields at their defaults.
        for (const ExprRef& by : group->by) info.byTexts.push_back(infoText(by));
        if (kind == BandInfoKind::GroupHeader) {
            info.newPage = group->newPage;
            info.resetPageCount = group->resetPageCount;
            for (const ZtSortKey& key : group->sort)
                info.sort.emplace_back(infoText(key.expr), key.descending ? 'd' : 'a');
        }
    }
    return info;
}

// The look that columns, texts and computed fields describe alike.
template <class Object, class Record>
void fillLook(const Object& object, Record& record) {
    record.visible = infoText(object.visible);
    // An unnamed object gives null here rather than an empty text, in line with the other missing
    // attributes.
    record.name = object.name.empty() ? nullptr : object.name.c_str();
    record.font = infoFont(*object.font);
    record.fontOrientation = infoText(object.font->orientation);
    record.fontEscapement = infoText(object.font->escapement);
    record.background = {infoText(object.background.mode), infoText(object.background.color)};
    record.color = infoText(object.color);
    record.x = infoText(object.x);
    record.y = infoText(object.y);
    record.width = infoText(object.width);
    record.height = infoText(object.height);
    record.alignment = infoText(object.alignment);
    record.border = infoText(object.border);
    record.tag = infoText(object.tag);
    record.pointer = infoText(object.pointer);
}

}  // namespace

ZtObjectInfoWalk ztObjectInfoBegin(const ZtInstance& given) {
    const ZtCrosstabDef* crosstab = firstCrosstabDef(given);
    // All conditions must hold for the design to replace the given report. The walk then keeps the
    // design as its instance, so the table and report records read through the walk describe the
    // design as well.
    const bool design =
        given.processing == Processing::Crosstab && crosstab && crosstab->dynamic && given.crosstabSource;
    const ZtInstance& instance = design ? *given.crosstabSource : given;
    ZtObjectInfoWalk walk{&instance, {}};
    // The order of the push_back calls is the order in which the bands are later handed out.
    // Background and foreground are optional, while detail, summary and footer are always listed.
    if (instance.background) walk.bands.push_back(bandInfo(*instance.background, BandInfoKind::Background));
    for (const auto& header : instance.headers) {
        walk.bands.push_back(bandInfo(*header, BandInfoKind::Header, static_cast<uint16_t>(header->headerIndex + 1)));
    }
    const auto groups = static_cast<uint16_t>(instance.groups.size());
    for (uint16_t g = 0; g < groups; ++g) {
        walk.bands.push_back(bandInfo(instance.groups[g]->header, BandInfoKind::GroupHeader, g + 1));
    }
    walk.bands.push_back(bandInfo(instance.detail, BandInfoKind::Detail));
    // The last group's trailer comes first, right after the detail band, numbered 1; the first group's is numbered n.
    for (uint16_t g = groups; g > 0; --g) {
        walk.bands.push_back(bandInfo(instance.groups[g - 1]->trailer, BandInfoKind::GroupTrailer,
                                      static_cast<uint16_t>(groups - g + 1)));
    }
    walk.bands.push_back(bandInfo(instance.summary, BandInfoKind::Summary));
    walk.bands.push_back(bandInfo(instance.footer, BandInfoKind::Footer));
    if (instance.foreground) walk.bands.push_back(bandInfo(*instance.foreground, BandInfoKind::Foreground));
    return walk;
}

void ztObjectInfoColumn(const ColumnObject& object, ZtColumnInfo& record) {
    record = {};
    fillLook(object, record);
    record.format = infoText(object.format);
    record.editStyle = object.editStyle.word;
    record.editName = object.editName ? object.editName->c_str() : nullptr;
    // The edit format takes precedence; the mask is used only when there is no format.
    record.editFormat = infoText(object.edit.format ? object.edit.format : object.edit.mask);
    if (object.editStyle.is(EditKind::DropDownReport)) {
        record.dropDownName = object.edit.reportName ? object.edit.reportName->c_str() : nullptr;
        record.displayColumn = object.edit.displayColumn ? object.edit.displayColumn->c_str() : nullptr;
        record.dataColumn = object.edit.dataColumn ? object.edit.dataColumn->c_str() : nullptr;
        record.percentWidth = object.edit.percentWidth;
        record.lines = object.edit.lines;
    } else if (object.editStyle.is(EditKind::EditMask)) {
        // For an edit mask the displayColumn field carries the spin range. Readers must check the
        // edit style before they interpret this field.
        record.displayColumn = object.edit.spinRange ? object.edit.spinRange->c_str() : nullptr;
    }
    record.protect = infoText(object.protect);
    // The offset counts from 0 and the record from 1, so a column in the first row of the detail
    // reports 1.
    record.rowInDetail = static_cast<uint32_t>(object.rowOffset + 1);
    record.limit = object.limit;
    record.column = object.column;
    // A tab sequence of 0 means that none was set, and one is derived from the column number:
    // column 3 gets 30. The steps of ten leave room between neighbours.
    record.tabSequence = object.tabSequence == 0 ? static_cast<uint16_t>(object.column * 10) : object.tabSequence;
    record.bitmapName = object.bitmapName;
    record.focusRectangle = object.edit.focusRectangle;
    record.accelerator = object.accelerator;
    record.flags = infoFlags(object, true);
    // The four booleans are packed as bits of one byte, so each ZT_COLUMN constant needs its own
    // bit within the lower eight.
    record.options = static_cast<uint8_t>((object.criteriaRequired ? ZT_COLUMN_CRITERIA_REQUIRED : 0) |
                                          (object.criteriaOverrideEdit ? ZT_COLUMN_CRITERIA_OVERRIDE_EDIT : 0) |
                                          (object.crosstabRepeat ? ZT_COLUMN_CROSSTAB_REPEAT : 0) |
                                          (object.rightToLeft ? ZT_COLUMN_RIGHT_TO_LEFT : 0));
}

void ztObjectInfoText(const TextObject& object, ZtTextInfo& record) {
    record = {};
    fillLook(object, record);
    record.text = infoText(object.text);
    record.flags = infoFlags(object, true);
}

void ztObjectInfoCompute(const ComputeObject& object, ZtComputeInfo& record) {
    record = {};
    fillLook(object, record);
    record.format = infoText(object.format);
    // This is the expression as text; nothing is evaluated for the record.
    record.expression = infoText(object.expression);
    record.flags = infoFlags(object, true);
}

}  // namespace zentable
