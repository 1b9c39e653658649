// The host's calls that concern the report as a whole.
#include <zentable/columns.h>
#include <zentable/rows.h>

#include "zentable/model/keywords.h"
#include "zentable/model/objects.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"

using namespace zentable;

// A nested child has a window's instance too, but is answered with null like a window without one.
ZtInstance* ZTAPI ztGetProgram(HWND window) {
    ZtInstance* instance = instanceOf(window);
    return instance && !instance->nestedChild ? instance : nullptr;
}

int16_t ZTAPI ztGroupCalc(HWND window) {
    return onBoundReport(window, [](ZtInstance& instance) {
        // Without groups there is nothing to recalculate, and the view and current cell stay as
        // they are.
        if (instance.groups.empty()) return ZT_OK;
        const DataRowsScope dataRows{instance};
        ztRecalcTableAggregates(instance);
        ztRecalcGroups(instance);
        ztLayout(instance);
        // When the scope had to leave query mode to reach the data rows, the window is left alone:
        // no scrolling, no new current cell, no painting.
        if (dataRows.leftQueryMode()) return ZT_OK;

        refreshViewport(instance);
        // Row -1 stands for no current row in an empty report.
        ztSetCurrentCell(instance, instance.table->rowCount() > 0 ? 0 : -1, 0, true);
        sendScrollToTop(instance);
        repaintNow(instance);
        return ZT_OK;
    });
}

int16_t ZTAPI ztOleActivateItem(HWND window, uint32_t row, int16_t column, uint32_t) {
    return onReport(window, [&](ZtInstance& instance) {
        const ZtTable& table = *instance.table;
        if (instance.nestedChild) return ZT_BAD_ARGUMENT;
        // The row is unsigned and the count signed; cmp_greater compares their true values, so
        // 0xFFFFFFFF is beyond 5 rows.
        if (row < 1 || std::cmp_greater(row, table.rowCount())) return ZT_BAD_ROW;
        if (!table.hasColumn(column)) return ZT_BAD_COLUMN;
        ZtObject* object = table.columns[column].object;
        if (!object) return ZT_BAD_ARGUMENT;
        if (!object->as<TableBlobObject>()) return ZT_BAD_COLUMN;
        const bool opened = ztOleBlobActivate(instance, *object->as<TableBlobObject>(), static_cast<int32_t>(row - 1));
        return opened ? ZT_OK : ZT_FAILED;
    });
}

// Replaces the whole list; a count of 0 clears it, and null entries are skipped.
int16_t ZTAPI ztSetLibrary(ZtInstance* pointer, const char* const* files, int32_t count) {
    ZtInstance* instance = liveInstance(pointer);
    if (!instance || instance->nestedChild || (count > 0 && !files)) return ZT_BAD_ARGUMENT;
    return guarded(*instance, int16_t{ZT_INTERRUPTED}, [&] {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) {
            if (files[i]) names.push_back(lowerName(files[i]));
        }
        // Stored only once the new list is complete, so an exception while building it leaves the
        // old names in place.
        instance->libraries = std::move(names);
        return ZT_OK;
    });
}

int32_t ZTAPI ztGetProperty(intptr_t, intptr_t) { return 1; }

int32_t ZTAPI ztGetPropertyItem(intptr_t, intptr_t) { return 1; }

int32_t ZTAPI ztSetProperty(intptr_t, intptr_t) { return 1; }

int32_t ZTAPI ztSetPropertyItem(intptr_t, intptr_t) { return 1; }
