// Which instance a property applies to, and what the property language keeps with a report between calls.
#pragma once

#include <algorithm>

#include "zentable/model/instance.h"

namespace zentable {

// The report whose definition is read and changed: a dynamic crosstab's hidden source design, else the report itself.
inline ZtInstance& definitionOf(ZtInstance& report) {
    const bool generated = report.processing == Processing::Crosstab && report.crosstabSource && !report.crosstabStatic;
    return generated ? *report.crosstabSource : report;
}

struct ModifyState {
    void noteColumn(ColumnObject& column) {
        if (std::ranges::find(changedColumns, &column) == changedColumns.end()) changedColumns.push_back(&column);
    }

    std::vector<ColumnObject*> changedColumns;  // their editors are made again at the end of the Modify call

    // What Modify has removed while the host was handling an event. Whatever raised that event may still hold it, so
    // it is freed by a later call.
    struct Retired {
        std::vector<ObjectPtr> objects;
        std::vector<std::unique_ptr<ZtTable>> tables;
    } retired;

    int evaluateDepth = 0;  // an EVALUATE item can reach another through the DESCRIBE function
    bool calledByExpression = false;

    // The last EVALUATE item that had aggregates. It keeps their values for a host that asks again for each row.
    ExprRef evaluated;
    uint32_t evaluatedGeneration = 0;
};

}  // namespace zentable
