// The record of one report: what a stored report keeps, and apart from that the run-time state that several rooms
// share. State of a single room lives in that room's own record, held here and made on first use.
#pragma once

#include <zentable/environment.h>
#include <zentable/storage.h>

#include <string_view>
#include <unordered_map>

#include "zentable/model/band.h"
#include "zentable/model/report_settings.h"
#include "zentable/model/table.h"

namespace zentable {

// Each is defined by the room that owns it.
struct CursorCache;
struct DefaultFormats;
struct EvalState;
struct HostEvents;
struct RowFocusIndicator;
struct WindowState;
struct MouseState;
struct ScrollState;
struct LayoutState;
struct PaintCaches;
struct GridState;
struct PrintState;
struct PreviewState;
struct EditorState;
struct UpdateState;
struct QueryState;
struct ModifyState;
struct LoadState;
struct ZtCrosstabHolder;
struct ZtNestedState;
struct ZtOleState;

// The report's heap. It is the instance's first part, so it ends after everything that was taken from it.
struct InstanceStorage {
    InstanceStorage();
    InstanceStorage(const InstanceStorage&) = delete;
    ~InstanceStorage();

    // Rows, values, objects and expression nodes come from here.
    std::pmr::memory_resource* memory() const { return resource.get(); }

    char tag[4] = {'q', 'z', 't', '\0'};  // hosts may look at an instance's first bytes
    QxstgHeap* const heap;
    const uint32_t pool;

private:
    std::unique_ptr<std::pmr::memory_resource> resource;
};

// A compiled report, as it is saved and loaded.
struct StoredReport : ReportSettings {
    std::unique_ptr<ZtTable> table;  // null only while a compile or load has not reached it

    BandChain headers;  // never empty; in the order of their indexes
    ZtBand detail{BandKind::Detail};
    ZtBand footer{BandKind::Footer};
    ZtBand summary{BandKind::Summary};
    std::unique_ptr<ZtBand> background;  // made when an object names it
    std::unique_ptr<ZtBand> foreground;
    std::vector<std::unique_ptr<ZtGroup>> groups;  // outermost first

    ExprRef pointer;
    int32_t groupHeaderHeight = 0;  // of all groups together, in report units
    int32_t reportWidth = 0;        // report units
    uint32_t namedObjects = 0;
    uint16_t lastComputeId = 1000;
    uint16_t spareWord = 0;  // carried by stored reports; nothing reads it

    Held<ZtAggregateList> objectAggregates;  // of graphs, crosstabs and OLE objects
    Held<ZtAggregateList> pageAggregates;
    DependencyList pageDependents;
    DependencyList clockDependents;
    DependencyList currentRowDependents;

    bool cursorPerPoint = false;    // pointers, or objects that can be moved or resized
    bool hasRowAttributes = false;  // some attribute carries an expression
    bool hasGraphs = false;
    bool hasNestedReports = false;
    bool hasOleObjects = false;
    bool noFocusRectangles = false;
};

struct Resolution {
    int x = 96;  // pixels per inch
    int y = 96;
};

struct Metrics {
    int charWidth = 8;  // of the screen's font
    int charHeight = 16;
    Resolution screen;
    Resolution output;  // the screen's, except while printing or drawing a metafile
};

// The screen as it is now.
Metrics readScreenMetrics();

// Which part of the laid-out document the window or the page shows. Pixels.
struct Viewport {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t detailAreaHeight = 0;
    int32_t scrollX[2] = {};  // left pane, right pane
    int32_t scrollY = 0;
    int32_t splitPos = 0;  // 0: not split
    int32_t pageLeft = 0;  // where the page being printed or previewed begins
    int32_t pageStart = 0;
    int32_t pageContinuation = 0;
    int32_t verticalAdjustment = 0;
    POINT paintOrigin{};
    int32_t nestedLeft = 0;  // a nested child's place in its parent
    int32_t nestedDetailTop = 0;
};

// Lets a map of strings be searched with a view.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using ObjectNames = std::unordered_map<std::string, ZtObject*, NameHash, std::equal_to<>>;

// Made by makeInstance and ended by endInstance (lifetime.h).
struct ZtInstance : InstanceStorage, StoredReport {
    // The object of that lower-case name, or null.
    ZtObject* objectNamed(std::string_view name) const;
    // These two make the band if there is none yet.
    ZtBand& backgroundBand();
    ZtBand& foregroundBand();

    // The host.
    ZtEnvironment* environment = nullptr;
    HWND window = nullptr;
    uint32_t style = 0;  // the window's creation style
    bool quiet = false;  // no message boxes or dialogs
    uint32_t eventMask[2] = {};
    std::vector<std::string> libraries;  // searched for nested and drop-down reports
    std::string definitionName;

    // Lifetime: see EntryGuard.
    int entries = 0;
    bool gone = false;

    Metrics metrics;
    Viewport view;
    char decimalSeparator = '.';

    // Indexes, rebuilt from the stored part.
    ObjectNames objectNames;  // of two objects with one name, the first entered
    std::vector<ZtObject*> sparseObjects;
    std::vector<ComputeObject*> computedFields;

    int32_t evalRow = 0;  // the 0-based row that attributes and expressions are evaluated for
    int32_t pageNumber = 0;
    int printColumn = 0;     // the newspaper column being printed, from 1
    int editorColumn = -1;   // of the open editor
    int32_t clickedRow = 0;  // from 1; 0 or -1: none
    ZtObject* clickedObject = nullptr;
    uint32_t dataGeneration = 0;  // advanced whenever the set or order of the rows changes

    // Output.
    bool printing = false;  // to any device but the screen: lengths take the output resolution
    bool drawingMetafile = false;
    bool previewRulers = false;
    bool negativePreviewZoom = false;
    bool bandsExceedPage = false;
    bool keepColors = false;  // on a monochrome printer
    bool showDefinition = false;
    bool drawEverything = false;

    // Painting and layout.
    bool redrawOff = false;
    bool recalcPending = false;
    bool layoutPending = false;
    bool layoutSuspended = false;
    bool layoutModified = false;
    bool rowHeightsSet = false;
    bool tallRowMode = false;
    bool rightPaneActive = false;
    bool minimized = false;

    // Input.
    bool hasFocus = false;
    bool mouseCaptured = false;
    bool cellSelecting = false;
    bool editorHidden = false;
    bool editorChanged = false;
    bool readOnly = false;
    bool oleActiveInPlace = false;

    // Modes.
    bool queryMode = false;
    bool querySort = false;
    bool querySortByName = false;
    bool querySortSwitching = false;
    bool notificationsSuspended = false;
    bool loading = false;
    bool definitionChanged = false;
    bool nestedChild = false;
    bool nestedWidthsPending = false;
    bool remeasureNestedHeights = false;
    bool remeasureNestedPositions = false;
    bool buildingCrosstab = false;
    bool crosstabSourceSetAside = false;
    bool crosstabStatic = false;
    ZtInstance* crosstabSource = nullptr;  // the hidden source design; the crosstab room ends it

    // The rooms' own state, destroyed from the last to the first, and before the stored part.
    Held<ZtColumnScope> columnScope;
    Held<CursorCache> cursorCache;
    Held<DefaultFormats> defaultFormats;
    Held<EvalState> evalState;
    Held<ZtAggregateResults> objectAggregateResults;
    Held<ZtAggregateResults> pageAggregateResults;
    Held<HostEvents> events;
    Held<RowFocusIndicator> rowFocus;
    Held<WindowState> windowState;
    Held<MouseState> mouse;
    Held<ScrollState> scroll;
    Held<LayoutState> layout;
    Held<PaintCaches> paintCaches;
    Held<GridState> grid;
    Held<PrintState> printState;
    Held<PreviewState> preview;
    Held<EditorState> editor;
    Held<UpdateState> update;
    Held<QueryState> query;
    Held<ModifyState> modify;
    Held<LoadState> load;
    Held<ZtCrosstabHolder> crosstab;
    Held<ZtNestedState> nested;
    Held<ZtOleState> ole;
};

}  // namespace zentable
