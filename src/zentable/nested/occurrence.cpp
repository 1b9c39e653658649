/*
 * Keeps the occurrences of nested reports and lends their data to the one child instance that each
 * object has. An occurrence lies in the slots of its parent row, by band and position;
 * ztNestedBind swaps its data into the child and ztNestedUnbind swaps it back, so the data is in
 * one place at a time. Bindings are counted, and each must be matched by one unbind. Names are
 * kept for the whole tree, in the state of the outermost report.
 */
#include "zentable/nested/occurrence.h"

#include "support/text/ascii.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/arguments.h"
#include "zentable/rows/groups.h"

namespace zentable {

namespace {

// The index in the row's array of bands. None shares 7 with no other band, but ztNestedRowSlot
// turns it away before it gets here.
size_t slotOf(NestedBand band) {
    switch (band) {
    case NestedBand::Detail: return 0;
    case NestedBand::Header: return 1;
    case NestedBand::Footer: return 2;
    case NestedBand::GroupHeader: return 3;
    case NestedBand::GroupTrailer: return 4;
    case NestedBand::Foreground: return 5;
    case NestedBand::Background: return 6;
    case NestedBand::Summary: return 8;
    case NestedBand::None: break;
    }
    return 7;
}

// Moves what differs between occurrences from one holder to the other: binding swaps the two.
void swapData(ZtNestedOccurrence::Data& data, ZtInstance& child) {
    // Two calls restore both sides, which is why binding and unbinding share this function.
    // Anything that differs between occurrences and is not swapped here would show up in the next
    // one that is bound.
    TableContents& contents = child.table->contents;
    std::swap(data.primary, contents.primary);
    std::swap(data.pages, child.layout->pages);
    std::swap(data.deleted, contents.deleted);
    std::swap(data.filtered, contents.filtered);
    std::swap(data.filter, contents.filter);
    data.aggregateResults.swap(contents.aggregateResults);
    std::swap(data.aggregatesStale, contents.aggregatesStale);
    data.groupValues.swap(contents.groupValues);
    data.argumentValues.swap(contents.argumentValues);
}

// A child with a window ends through that window, and only one without is ended directly; doing
// both would end it twice.
void endChild(NestedChild& child) {
    child.designRows.clear();
    if (child.window && IsWindow(child.window)) {
        DestroyWindow(child.window);
    } else if (ZtInstance* instance = liveInstance(child.instance)) {
        endInstance(*instance);
    }
    child.window = nullptr;
    child.instance = nullptr;
}

}  // namespace

// A kind outside the list gives None, for which there is no slot in a row.
NestedBand nestedBandOf(const ZtBand& band) {
    switch (band.kind) {
    case BandKind::Detail: return NestedBand::Detail;
    case BandKind::Header: return NestedBand::Header;
    case BandKind::Footer: return NestedBand::Footer;
    case BandKind::Summary: return NestedBand::Summary;
    case BandKind::GroupHeader: return NestedBand::GroupHeader;
    case BandKind::GroupTrailer: return NestedBand::GroupTrailer;
    case BandKind::Background: return NestedBand::Background;
    case BandKind::Foreground: return NestedBand::Foreground;
    }
    return NestedBand::None;
}

ZtNestedState::~ZtNestedState() {
    // The occurrences hold rows of the children, so they go first.
    if (!children.empty() && owner && owner->table) freeOccurrences(*owner, nullptr, true);
}

// Use this where the state may still have to be made; nested.find only looks, and can give null.
// The owner is set at each call because the destructor reaches the rows through it.
ZtNestedState& nestedStateOf(ZtInstance& instance) {
    ZtNestedState& state = instance.nested.get();
    state.owner = &instance;
    return state;
}

ZtInstance& outermostOf(ZtInstance& instance) {
    ZtInstance* report = &instance;
    // The limit ends the climb even if the parents formed a ring. A child that has no parent yet
    // counts as its own outermost report.
    for (int depth = 0; report->nestedChild && report->nested && depth < 64; ++depth) {
        ZtInstance* parent = report->nested.find()->parent;
        if (!parent) break;
        report = parent;
    }
    return *report;
}

// 0 for the outermost report, 1 for its child, 2 for a child of that. A child without a parent yet
// gives 0, because the break comes before the count goes up.
int ztNestedDepth(const ZtInstance& instance) {
    int depth = 0;
    for (const ZtInstance* report = &instance; report->nestedChild && report->nested; ++depth) {
        report = report->nested.find()->parent;
        if (!report) break;
    }
    return depth;
}

std::vector<std::unique_ptr<ZtNestedOccurrence>>* ztNestedRowSlot(ZtInstance& parent, NestedBand band, int32_t row,
                                                                  bool create) {
    ZtTable& table = *parent.table;
    if (band == NestedBand::None || !table.primary().has(row)) return nullptr;
    ZtRowView& view = table.view(row);
    ZtNestedRowSlots* slots = view.nested();
    // A mere lookup gives no extras to a row that has never held an occurrence.
    if (!slots && !create) return nullptr;
    if (!slots) slots = &view.makeExtras().nested.get();
    return &slots->bands[slotOf(band)];
}

// None is stored as Detail, and the result tells the caller which band was used. If the row does
// not exist the array is dropped, with its occurrences, and the band is returned all the same.
NestedBand ztNestedStoreSlot(ZtInstance& parent, NestedBand band, int32_t row,
                             std::vector<std::unique_ptr<ZtNestedOccurrence>> array) {
    const NestedBand code = band == NestedBand::None ? NestedBand::Detail : band;
    if (auto* slot = ztNestedRowSlot(parent, code, row, true)) *slot = std::move(array);
    return code;
}

std::string ztNestedNameKey(std::string_view name) { return support::lower(name); }

void registerNestedName(ZtInstance& parent, const ZtNestedOccurrence& occurrence, std::string_view name) {
    auto& names = nestedStateOf(outermostOf(parent)).names;
    // The first occurrence to register a name keeps it; later ones change nothing. The depth is
    // that of the child, so under the outermost report, at depth 0, it is 1.
    names.try_emplace(ztNestedNameKey(name),
                      ZtNestedNameEntry{.occurrence = occurrence.serial,
                                        .name = std::string{name},
                                        .depth = static_cast<uint16_t>(ztNestedDepth(parent) + 1),
                                        .y = occurrence.y});
}

void placeNestedName(ZtInstance& parent, const ZtNestedOccurrence& occurrence) {
    ZtNestedState* state = outermostOf(parent).nested.find();
    if (!state || !occurrence.object) return;
    const auto found = state->names.find(ztNestedNameKey(occurrence.object->dataObject.value_or("")));
    // Only the occurrence that registered the name may move it, hence the comparison of serials.
    if (found != state->names.end() && found->second.occurrence == occurrence.serial) found->second.y = occurrence.y;
}

// True when the name was registered at the same depth by an occurrence that lies higher up. With
// the entry at y 100, a bound occurrence at 300 gives true, while the registered one itself gives
// false, since 100 is not below 100.
bool ztNestedSeenAtDepth(ZtInstance& child) {
    const ZtNestedState* own = child.nested.find();
    if (!child.nestedChild || !own || !own->parent || !own->bound) return false;
    const ZtNestedState* outer = outermostOf(child).nested.find();
    if (!outer) return false;
    const auto found = outer->names.find(ztNestedNameKey(child.definitionName));
    return found != outer->names.end() && found->second.depth == ztNestedDepth(child) &&
           found->second.y < own->bound->y;
}

ZtNestedOccurrence* ztNestedFind(ZtInstance& parent, const ReportObject& object, int32_t row) {
    auto* slot = object.band ? ztNestedRowSlot(parent, nestedBandOf(*object.band), row, false) : nullptr;
    // For position 0 this wraps to a huge number, which the test of the position below keeps from
    // being used.
    const size_t index = object.position - size_t{1};
    return slot && object.position > 0 && index < slot->size() ? (*slot)[index].get() : nullptr;
}

// Null also for a record that only holds an error or whose child has ended. Callers can therefore
// use the instance of a result without another test.
NestedChild* nestedChildOf(ZtInstance& parent, const ReportObject& object) {
    ZtNestedState* state = parent.nested.find();
    const auto found = state ? state->children.find(&object) : std::map<const ReportObject*, NestedChild>::iterator{};
    return state && found != state->children.end() && liveInstance(found->second.instance) ? &found->second : nullptr;
}

ZtInstance* ztNestedBind(ZtInstance& parent, const ReportObject& object, int32_t row) {
    ZtNestedOccurrence* occurrence = row < 0 ? nullptr : ztNestedFind(parent, object, row);
    NestedChild* owner = occurrence ? nestedChildOf(parent, object) : nullptr;
    if (!owner) return nullptr;
    ZtInstance& child = *owner->instance;
    ZtNestedState& state = nestedStateOf(child);
    // A child that is fetching keeps the rows that it is fetching into; the caller ends no binding of it.
    if (child.table->fetching) return nullptr;
    if (state.bindCount > 0) {
        // A second occurrence cannot be swapped in over the first: the unbind would then hand the
        // rows of one to the other.
        if (state.bound != occurrence) return nullptr;
        ++state.bindCount;
        return &child;
    }
    swapData(occurrence->data, child);
    state.bound = occurrence;
    state.boundRow = row;
    state.bindCount = 1;
    // Goes up at each swap, so that a number noted earlier shows that the child has since taken on
    // other data.
    ++child.dataGeneration;
    return &child;
}

void ztNestedUnbind(ZtInstance& child) {
    ZtNestedState* state = child.nested.find();
    // Without a binding this does nothing, so the count does not fall below 0. From 2 it falls to
    // 1 and returns; only the last unbind swaps the data back.
    if (!state || state->bindCount <= 0 || --state->bindCount > 0) return;
    if (ZtNestedOccurrence* occurrence = std::exchange(state->bound, nullptr)) {
        swapData(occurrence->data, child);
    }
    state->boundRow = -1;
    ++child.dataGeneration;
}

// Takes one binding from each report on the way up, the child first. A report that was bound twice
// stays bound.
void ztNestedUnbindChain(ZtInstance& child) {
    ZtInstance* report = &child;
    for (int depth = 0; report && report->nestedChild && depth < 64; ++depth) {
        ZtNestedState* state = report->nested.find();
        if (!state) break;
        if (state->bindCount > 0) ztNestedUnbind(*report);
        report = liveInstance(state->parent);
    }
}

// The host may have ended the child, or its parent, meanwhile.
NestedBinding::~NestedBinding() {
    if (ZtInstance* live = liveInstance(child)) ztNestedUnbind(*live);
}

// A null object stands for all of them. With endChildren false the children and their records
// stay, ready for the occurrences of new rows.
void freeOccurrences(ZtInstance& parent, const ReportObject* object, bool endChildren) {
    ZtNestedState* state = parent.nested.find();
    if (!state) return;
    // A child that is bound now gives its data back first, so that it is freed with its occurrence.
    for (auto& [which, child] : state->children) {
        if (object && which != object) continue;
        // Bindings are counted, so it takes as many unbinds as there are holders before the data
        // goes back.
        while (liveInstance(child.instance) && child.instance->nested && child.instance->nested->bindCount > 0) {
            ztNestedUnbind(*child.instance);
        }
    }
    ZtTable& table = *parent.table;
    // Through the buffers of the rows' owner: a report that shows another's rows keeps its occurrences in its view.
    for (const ZtRowBuffer* buffer : {&table.dataRows(), &table.filtered(), &table.deleted()}) {
        for (const RowPtr& row : buffer->rows) {
            ZtNestedRowSlots* slots = table.view(*row).nested();
            if (!slots) continue;
            for (auto& slot : slots->bands) {
                for (auto& occurrence : slot) {
                    // Leaves a null entry, because the index is the object's position. Only nulls
                    // at the end are cut off: without B, [A, B] becomes [A]; without A, it stays
                    // [null, B].
                    if (occurrence && (!object || occurrence->object == object)) occurrence.reset();
                }
                while (!slot.empty() && !slot.back()) slot.pop_back();
            }
        }
    }
    if (!endChildren) return;
    for (auto it = state->children.begin(); it != state->children.end();) {
        if (object && it->first != object) {
            ++it;
            continue;
        }
        // Taken out of the map before the child ends: DestroyWindow sends messages before it
        // returns, and code that they reach must not find this record.
        NestedChild child = std::move(it->second);
        it = state->children.erase(it);
        endChild(child);
    }
}

}  // namespace zentable
