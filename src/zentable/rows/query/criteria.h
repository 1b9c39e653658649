// Query mode's own state: what each criteria cell has been parsed into, and what the criteria dialog keeps.
#pragma once

#include <zentable/containers.h>

#include <optional>
#include <string>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

enum class ZtCriteriaTokenKind : uint16_t { Operator = 1, Connector = 2, Value = 3 };

struct ZtCriteriaToken {
    ZtCriteriaTokenKind kind;
    std::string text;
    bool implicit = false;  // an "=" that the cell did not write
};

struct ZtCriteriaCell {
    std::vector<ZtCriteriaToken> tokens;

    bool empty() const { return tokens.empty(); }
    void add(ZtCriteriaTokenKind kind, std::string text, bool implicit = false) {
        tokens.push_back({kind, std::move(text), implicit});
    }
};

// A column's cells by criteria row, from 0; the sort row, while there is one, is row 0.
using CriteriaCells = std::vector<std::optional<ZtCriteriaCell>>;

// Made when query mode is first entered. Its rows are the table's criteria rows; this holds what the editor has
// parsed of them, and where the rows that are not shown were scrolled to.
struct ZtCriteriaBuffer {
    explicit ZtCriteriaBuffer(int columns = 0) : columns(columns + 1) {}

    // Null until a cell of the column has been parsed.
    CriteriaCells* cellsOf(int column) {
        return column > 0 && column < static_cast<int>(columns.size()) && columns[column] ? &*columns[column] : nullptr;
    }
    const ZtCriteriaCell* cell(int column, int32_t row) {
        const CriteriaCells* cells = cellsOf(column);
        return cells && row >= 0 && static_cast<size_t>(row) < cells->size() && (*cells)[row] ? &*(*cells)[row]
                                                                                              : nullptr;
    }
    // Each is made now, empty, if it is missing.
    CriteriaCells& makeCells(int column) {
        if (columns.size() <= static_cast<size_t>(column)) columns.resize(column + 1);
        std::optional<CriteriaCells>& cells = columns[column];
        return cells ? *cells : cells.emplace();
    }
    ZtCriteriaCell& makeCell(int column, int32_t row) {
        CriteriaCells& cells = makeCells(column);
        if (cells.size() <= static_cast<size_t>(row)) cells.resize(row + 1);
        std::optional<ZtCriteriaCell>& found = cells[row];
        return found ? *found : found.emplace();
    }

    std::vector<std::optional<CriteriaCells>> columns;  // by column number; 0 is not used
    int32_t asideFirstVisible = -1;                     // of the rows that are not shown
    int32_t asideLastVisible = -1;
    // A criterion that its cell refused when the criteria rows were put aside: it waits in the editor, and is
    // pending again only if the editor still shows it when they come back.
    std::optional<Text> refusedText;
};

struct QueryState {
    Text dialogCriteria;              // the rows of the last criteria dialog, as tab-separated text
    ShHash* argumentNames = nullptr;  // of a criteria grid that the host has given an argument table: not owned
};

constexpr int criteriaRowCount = 24;

// The three choices of the sort row, as the string table words them.
std::string ascendingText();
std::string descendingText();
std::string notSortedText();

// Whether criteria row 0 is the sort row.
bool hasSortRow(const ZtInstance& instance);

}  // namespace zentable
