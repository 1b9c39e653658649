// Compiling small definitions and looking into the model that comes out.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "zentable/definition/compiler.h"
#include "zentable/expression/expr.h"
#include "zentable/model/object_walk.h"

namespace zentable {

// Ids follow the order of the columns, so other statements reach n as id=1 and v as id=2.
inline const std::string twoColumns =
    "table(column=(type=char(10) name=n dbname='n') column=(type=number name=v dbname='v')) ";
inline const std::string box = " x='10' y='20' width='80' height='18' ";

// The statements behind the release line, in pixel units.
inline InstancePtr compiled(const std::string& statements) {
    std::string error;
    InstancePtr report = compileDefinition("release 5; zentable(units=1) " + statements, nullptr, error);
    if (!report) throw std::runtime_error{error + " in: " + statements};
    return report;
}

// Unlike compiled, this adds no zentable statement, so the caller can write its own with other
// settings.
inline bool compiles(const std::string& statements) {
    std::string error;
    return compileDefinition("release 5; " + statements, nullptr, error) != nullptr;
}

// Throws on a missing name or another kind of object, so tests can use the reference unchecked. It
// points into the report, which must outlive it.
template <class T = ZtObject>
T& named(const InstancePtr& report, std::string_view name) {
    ZtObject* object = report->objectNamed(name);
    if (!object || !object->as<T>()) throw std::runtime_error{"no such object: " + std::string{name}};
    return *object->as<T>();
}

// The expression is put in double quotes, so it may hold single quotes but no double ones.
inline std::string compute(const std::string& name, const std::string& expression, const std::string& more = "") {
    return "compute(band=detail name=" + name + " expression=\"" + expression + "\"" + box + more + ") ";
}

}  // namespace zentable
