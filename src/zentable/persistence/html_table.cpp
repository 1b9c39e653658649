/*
 * Writes a report as one HTML table in one of three layouts, which `ztHtmlTable` chooses.
 * Grid-like reports get a cell for each grid column and band, free-form ones are fitted into rows
 * and columns by the positions of their objects, and the rest is written as plain columns and
 * rows. The first two share `forEachRowBand`, which moves `instance.evalRow`, the row that
 * `ztHtmlCell` shows; `ztHtmlTable` puts it back. Each layout opens the table, and `ztHtmlTable`
 * closes it.
 */
#include "zentable/persistence/html_table.h"

#include <ranges>

#include "support/os/scope.h"
#include "zentable/model/item_access.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/column_heading.h"
#include "zentable/persistence/html_cell.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {
namespace {

// Neither rows nor cells have closing tags.
constexpr std::string_view rowTag = "\r\n<tr>";

std::string_view cellTag(bool heading) { return heading ? "<th" : "<td"; }

bool isWritten(const ZtBand& band) { return band.height >= 2 && !band.objects.empty(); }

// Calls `write` for the group headers, the detail band and the group trailers of every `step`th row, which is the
// working row meanwhile.
template <class Write>
void forEachRowBand(ZtInstance& instance, int32_t step, Write write) {
    const ZtTable& table = *instance.table;
    const auto levels = static_cast<int>(instance.groups.size());
    // Counted in 64 bits, so that adding the step cannot overflow near the largest row number.
    for (int64_t row = 0; row < table.rowCount(); row += step) {
        instance.evalRow = static_cast<int32_t>(row);
        const ZtGroupBreak* found = table.view(instance.evalRow).groupBreak();
        const ZtGroupBreak breaks = found ? *found : ZtGroupBreak{};
        // The first row opens every group whatever its break says. Later rows open from the
        // outermost changed level inwards: with three levels, `opens` 1 writes headers 1 and 2,
        // and a negative value none.
        for (int level = row == 0 ? 0 : breaks.opens; level >= 0 && level < levels; ++level) {
            write(instance.groups[level]->header);
        }
        write(instance.detail);
        // Trailers go from the innermost level outwards: with three levels, `closes` 1 writes
        // trailers 2 and 1.
        for (int level = levels - 1; breaks.closes >= 0 && level >= breaks.closes; --level) {
            write(instance.groups[level]->trailer);
        }
    }
}

void ztHtmlPlainTable(std::string& html, ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    html += "<table border>";
    html += rowTag;
    // Slot 0 is not a data column; columns count from 1, here and in the loop over the items.
    for (const ZtColumnDesc& column : table.columns | std::views::drop(1)) {
        html += "<th>";
        appendEscapedHtml(html, column.name.empty() ? unqualified(column.dbName.value_or("")) : column.name);
    }
    for (int32_t row = 0; row < table.rowCount(); ++row) {
        html += rowTag;
        for (int column = 1; column <= table.columnCount(); ++column) {
            const ZtItem item = readItem(table, row, column);
            const std::string text = item.isText() ? std::string{item.text()}
                                                   : ztValueToText(instance, item.value(), table.columns[column].type);
            html += "<td>";
            appendEscapedHtml(html, std::string_view{text}.substr(0, table.itemTextSize - 1));
        }
    }
}

void ztHtmlBanded(std::string& html, ZtInstance& instance) {
    std::vector<std::vector<ZtObject*>> columns;  // each with its head object last
    for (ZtObject* head : gridColumnObjects(instance)) {
        columns.emplace_back(objectsStackedWith(instance, *head)).push_back(head);
    }
    const auto ztHtmlBandRow = [&](const ZtBand& band) {
        if (!isWritten(band)) return;
        html += rowTag;
        for (const std::vector<ZtObject*>& stack : columns) {
            // A column whose head has no width gets no cell at all, while an invisible or absent
            // object gets an empty one, which keeps the later cells in their columns.
            if (objectRawWidth(instance, *stack.back()) < 1) continue;
            // Bands are compared by address, so `band` must be the report's own and not a copy.
            const auto shown = std::ranges::find(stack, &band, &ZtObject::band);
            html += cellTag(band.kind == BandKind::Header);
            ztHtmlCell(html, instance, shown != stack.end() && isVisible(instance, **shown) ? *shown : nullptr);
        }
    };
    html += instance.gridLines == 1 ? "<table>" : "<table border>";
    for (const auto& header : instance.headers) ztHtmlBandRow(*header);
    forEachRowBand(instance, 1, ztHtmlBandRow);
    ztHtmlBandRow(instance.summary);
}

// Objects that lie at about the same place along one axis. The result depends on the order in which they come.
class Clusters {
public:
    void add(ZtObject& object, int64_t position, int64_t size) {
        auto at = all.begin();
        for (; at != all.end(); ++at) {
            // Joins a cluster when the object starts in it and its middle lies no further than the
            // cluster's end. For a cluster at 100 of size 100, an object at 150 of size 80 has its
            // middle at 190 and joins; one of size 120 reaches 210 and goes on to the next
            // cluster.
            if (position >= at->position && at->position + at->size >= position + size / 2) break;
            // The reverse case: the object starts no later than the cluster and covers its middle.
            // At 80 with size 100 it ends at 180, past the middle at 150, and joins.
            if (position <= at->position && at->position + at->size / 2 <= position + size) {
                // Only detail objects move or widen a cluster; others join it as it stands, so a
                // wide heading does not shift the column under it.
                if (object.band->kind != BandKind::Detail) break;
                at->position = position;
                at->size = std::max(at->size, size);
                break;
            }
            // Inserting before the first cluster further on keeps them in order along the axis,
            // which makes their numbers usable as row and column numbers.
            if (position < at->position) {
                at = all.insert(at, {position, size});
                break;
            }
        }
        (at == all.end() ? all.emplace_back(position, size) : *at).objects.push_back(&object);
    }

    size_t count() const { return all.size(); }

    // To be called after the last `add`, as an insertion renumbers the clusters behind it.
    std::unordered_map<const ZtObject*, size_t> numbers() const {
        std::unordered_map<const ZtObject*, size_t> result;
        for (size_t number = 0; number < all.size(); ++number) {
            for (const ZtObject* object : all[number].objects) result[object] = number;
        }
        return result;
    }

private:
    struct Cluster {
        int64_t position;
        int64_t size;
        std::vector<const ZtObject*> objects{};
    };
    std::vector<Cluster> all;
};

using BandGrid = std::vector<std::vector<ZtObject*>>;

Clusters ztHtmlColumnClusters(ZtInstance& instance) {
    Clusters columns;
    // Detail objects come first and set the columns; headings and totals are then fitted to them.
    for (const bool inDetail : {true, false}) {
        forEachObject<TextualObject>(instance, [&](ZtObject& object) {
            if ((object.band == &instance.detail) != inDetail) return;
            columns.add(object, ztObjectRawX(instance, object), objectRawWidth(instance, object));
        });
    }
    return columns;
}

BandGrid ztHtmlBandGrid(ZtInstance& instance, const ZtBand& band, const Clusters& columns) {
    if (!isWritten(band)) return {};
    // The same kind of object as in `ztHtmlColumnClusters`; one that was not counted there would
    // make `columnOf.at` throw.
    auto objects = band.objects | std::views::filter([](const ObjectPtr& one) { return one->as<TextualObject>(); });
    Clusters rows;
    for (const ObjectPtr& object : objects) {
        rows.add(*object, ztObjectRawY(instance, *object), objectRawHeight(instance, *object));
    }
    // Places without an object stay null and become empty cells, so the rows of all bands have the
    // same number of cells.
    BandGrid grid(rows.count(), std::vector<ZtObject*>(columns.count()));
    const auto rowOf = rows.numbers();
    const auto columnOf = columns.numbers();
    for (const ObjectPtr& object : objects) grid[rowOf.at(object.get())][columnOf.at(object.get())] = object.get();
    return grid;
}

void ztHtmlFreeFormGrid(std::string& html, ZtInstance& instance) {
    // Positions are measured, and the page header is written, with the first row as the working
    // row.
    instance.evalRow = 0;
    const Clusters columns = ztHtmlColumnClusters(instance);
    std::unordered_map<const ZtBand*, BandGrid> grids;
    // Each band is laid out once, and its grid is then reused for every row that writes the band.
    forEachBand(instance, [&](ZtBand& band) { grids[&band] = ztHtmlBandGrid(instance, band, columns); });

    const auto ztHtmlGridRows = [&](const ZtBand& band) {
        const bool heading = !band.group && band.kind != BandKind::Detail;
        for (const std::vector<ZtObject*>& row : grids[&band]) {
            html += rowTag;
            for (ZtObject* object : row) {
                html += cellTag(heading);
                ztHtmlCell(html, instance, object);
            }
        }
    };
    html += "<table>";
    ztHtmlGridRows(*instance.headers.front());
    // With three rows to a detail, rows 0, 3 and 6 are visited, and the row offsets of the columns
    // reach those between. The step must be at least 1, or the loop would not advance.
    forEachRowBand(instance, std::max(instance.rowsPerDetail, 1), ztHtmlGridRows);
    ztHtmlGridRows(instance.summary);
    ztHtmlGridRows(instance.footer);
}

}  // namespace

std::string ztHtmlTable(ZtInstance& instance) {
    // Restored however the function ends, also when evaluating an object throws.
    const support::Restore workingRow{instance.evalRow};
    const bool isFreeForm = instance.processing == Processing::Default || instance.processing == Processing::Label;
    std::string html;
    if (isGridLike(instance)) {
        ztHtmlBanded(html, instance);
    } else if (isFreeForm && instance.namedObjects > 0) {
        ztHtmlFreeFormGrid(html, instance);
    } else {
        ztHtmlPlainTable(html, instance);
    }
    html += "\r\n</table>";
    return html;
}

}  // namespace zentable
