// The occurrences of nested reports: one per nested object and parent row, each with the rows, buffers, aggregates,
// arguments and layout of the child report for that row. All occurrences of an object share one hidden child report,
// and using an occurrence means binding it: its data is swapped into the child for the time of the binding.
#pragma once

#include <array>
#include <map>
#include <unordered_map>

#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/objects.h"
#include "zentable/window/paint/layout.h"

namespace zentable {

// Where a nested object lies in its parent. Saved report files name the streams of occurrences by these codes.
enum class NestedBand : uint16_t {
    None = 0,
    Detail = 1,
    Header = 2,
    Footer = 3,
    Summary = 4,
    GroupHeader = 5,
    GroupTrailer = 6,
    Background = 7,
    Foreground = 8
};
NestedBand nestedBandOf(const ZtBand& band);

// What a length in pixels depends on: printing, the preview and the zooms.
struct OutputKey {
    bool printing = false;
    bool preview = false;
    bool metafile = false;
    uint16_t zoom = 0;
    uint16_t previewZoom = 0;
    int outputX = 0;
    int outputY = 0;
    bool operator==(const OutputKey&) const = default;
};

struct ZtNestedOccurrence {
    // What is swapped into the child while the occurrence is bound.
    struct Data {
        ZtRowBuffer primary;
        ZtRowBuffer deleted;
        ZtRowBuffer filtered;
        ExprRef filter;
        Held<ZtAggregateResults> aggregateResults;
        bool aggregatesStale = true;
        Held<GroupValues> groupValues;
        Held<RetrievalArguments> argumentValues;
        PageTable pages;
    };

    enum Flag : uint16_t {
        Stale = 1,            // measure it again before its height is used
        CriteriaRefused = 2,  // the criteria could not be applied
        RowsFromDefinition = 8,
        NoRetrieval = 16,  // its child was discarded: it is to be rebuilt without a retrieve
        LoadFailed = 32,
        Refused = 64,  // the child cannot be nested there
    };
    static constexpr uint16_t errorFlags = CriteriaRefused | LoadFailed | Refused;

    ZtInstance* owner = nullptr;  // the parent, whose row holds it
    ReportObject* object = nullptr;
    int32_t parentRow = 0;
    NestedBand band = NestedBand::None;
    uint16_t flags = 0;
    uint64_t serial = nextSerial();  // tells it apart from every other occurrence, also one freed since
    int32_t y = 0;                   // its top in the outermost report's layout, in pixels, as last measured
    bool retrieved = false;          // it has had its rows, from a retrieve, a file or the definition
    Data data;

    // Its size when laid out for each output of the parent that it has met since it was last stale; pixels.
    struct Measure {
        OutputKey key;
        int32_t height = 0;
        int32_t width = 0;
    };
    std::vector<Measure> measures;

private:
    static uint64_t nextSerial() {
        static uint64_t last = 0;
        return ++last;
    }
};

// Where a child report's name was first met under the outermost report.
struct ZtNestedNameEntry {
    uint64_t occurrence = 0;  // the serial of the occurrence that met it
    std::string name;
    uint16_t depth = 0;
    int32_t y = 0;  // that occurrence's
};

// The occurrences of one parent row, by kind of band and the object's position among the nested objects there.
struct ZtNestedRowSlots {
    std::array<std::vector<std::unique_ptr<ZtNestedOccurrence>>, 9> bands;
};

// A nested object's child report, which all its occurrences share.
struct NestedChild {
    HWND window = nullptr;
    ZtInstance* instance = nullptr;  // ends with the window
    int32_t ownerRow = -1;           // the parent row whose occurrence made it
    uint16_t errors = 0;             // the lasting error flags of the owner row's occurrence
    ExprRef designFilter;            // every occurrence starts with the definition's filter
    std::vector<RowPtr> designRows;  // rows that came with the definition, copied into every occurrence
};

// The state of a report that holds nested reports or is one itself.
struct ZtNestedState {
    ZtNestedState() = default;
    ZtNestedState(const ZtNestedState&) = delete;
    ~ZtNestedState();

    ZtInstance* owner = nullptr;  // set by nestedStateOf

    // Of a nested child.
    ZtInstance* outermost = nullptr;
    ZtInstance* parent = nullptr;
    ReportObject* object = nullptr;  // in the parent
    ZtNestedOccurrence* bound = nullptr;
    int32_t boundRow = -1;
    int bindCount = 0;
    RECT area{};             // of the occurrence being painted, in the parent's client pixels
    bool inColumns = false;  // while a child that prints in newspaper columns is laid out to be painted

    // Of a report that holds nested reports.
    std::map<const ReportObject*, NestedChild> children;

    // Of the outermost report.
    bool retrievesStopped = false;
    bool recursionFound = false;
    // The child report names met under it, by ztNestedNameKey; dropped with its rows.
    std::unordered_map<std::string, ZtNestedNameEntry> names;
};

// The state, made when missing.
ZtNestedState& nestedStateOf(ZtInstance& instance);
// The report at the top of a chain of nested children: the report itself when it is none.
ZtInstance& outermostOf(ZtInstance& instance);
// 0 for a report of its own, 1 for its children and so on.
int ztNestedDepth(const ZtInstance& instance);

// The occurrence array of a row for a band kind; null when there is none and none was to be made.
std::vector<std::unique_ptr<ZtNestedOccurrence>>* ztNestedRowSlot(ZtInstance& parent, NestedBand band, int32_t row,
                                                                  bool create);
// The occurrence of an object on a row; null when it has none.
ZtNestedOccurrence* ztNestedFind(ZtInstance& parent, const ReportObject& object, int32_t row);
// The object's child report, if it has one.
NestedChild* nestedChildOf(ZtInstance& parent, const ReportObject& object);

// Stores an occurrence array into the row's slot for the band and answers the band's code, or Detail when the band
// is none of the parent's. Nothing is stored when the row does not exist.
NestedBand ztNestedStoreSlot(ZtInstance& parent, NestedBand band, int32_t row,
                             std::vector<std::unique_ptr<ZtNestedOccurrence>> array);

// Report names are looked up as libraries do, without regard to case.
std::string ztNestedNameKey(std::string_view name);
// Registers the name of the occurrence's child report when the outermost report has not met it yet.
void registerNestedName(ZtInstance& parent, const ZtNestedOccurrence& occurrence, std::string_view name);
// The occurrence has been placed: the name entry that it made takes its y.
void placeNestedName(ZtInstance& parent, const ZtNestedOccurrence& occurrence);
// True when the child is nested and its report was met at its own depth above the bound occurrence.
bool ztNestedSeenAtDepth(ZtInstance& child);

// The child with the occurrence's data swapped in; null when there is no occurrence or child, or when the child is
// bound to another row. Bindings of one row nest; every successful bind needs one unbind.
ZtInstance* ztNestedBind(ZtInstance& parent, const ReportObject& object, int32_t row);

// Unbinds the child and every nested ancestor that is still bound.
void ztNestedUnbindChain(ZtInstance& child);

// Binds for a scope; false when nothing could be bound.
class NestedBinding {
public:
    NestedBinding(ZtInstance& parent, const ReportObject& object, int32_t row)
        : child{ztNestedBind(parent, object, row)} {}
    NestedBinding(const NestedBinding&) = delete;
    ~NestedBinding();

    explicit operator bool() const { return child != nullptr; }
    ZtInstance* child;
};

// Makes the row's occurrence when it is missing, with its child report and its rows. False when it cannot be made,
// or when an error was recorded for it.
bool ztNestedCreate(ZtInstance& parent, ReportObject& object, int32_t row, bool retrieve);

// What names an occurrence's streams in a report file: the object numbers from the object up through the nested
// ancestors, and the parent rows, from 1, of the ancestors that are nested children themselves.
std::string nestedObjectPath(const ZtInstance& parent, const ReportObject& object);
std::string nestedRowPath(const ZtInstance& parent);

// Frees the occurrences of one object on every row, or of all objects, and with `endChildren` ends their child reports.
void freeOccurrences(ZtInstance& parent, const ReportObject* object, bool endChildren);

}  // namespace zentable
