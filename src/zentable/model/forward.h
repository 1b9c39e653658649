// The names of the model's records and the small types that they share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "zentable/model/column_type.h"

namespace zentable {

struct ZtInstance;
struct ZtTable;
struct ZtColumnDesc;
struct ZtBand;
struct ZtGroup;
struct ZtObject;
struct ColumnObject;
struct ComputeObject;

// Defined by the expression room.
struct ZtExpr;
struct ZtColumnScope;
struct ZtAggregateList;
struct ZtAggregateResults;

// An attribute value or rule; null when there is none. Equal constants share one node between many holders, so a
// value is never changed in place: changing an attribute means replacing its reference.
using ExprRef = std::shared_ptr<ZtExpr>;

// A text that may be absent, which Describe and stored reports tell apart from an empty one.
using Text = std::optional<std::string>;

}  // namespace zentable
