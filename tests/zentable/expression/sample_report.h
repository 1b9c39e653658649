// A report without a window, with a column of each type, one group and a retrieval argument.
#pragma once

#include <gtest/gtest.h>

#include "zentable/expression/attributes.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/objects.h"

namespace zentable {

// Fixture for tests that compile and evaluate expressions directly. Names enter the report before
// the texts that use them are compiled, and row values go in by column number.
class SampleReport : public testing::Test {
protected:
    // Columns are numbered from 1 in this order. The first is named in upper case while tests
    // write n, so a lookup has to ignore case.
    SampleReport() {
        report.table = std::make_unique<ZtTable>();
        addColumn("N", ZtColumnType::Char, 21);
        addColumn("v", ZtColumnType::Number);
        addColumn("born", ZtColumnType::Date);
        addColumn("2nd", ZtColumnType::Time);
        addColumn("photo", ZtColumnType::Blob);
        report.table->arguments = {{{"Limit", ZtColumnType::Number}, {"ids", ZtColumnType::Number, true}}};
        report.groups.push_back(std::make_unique<ZtGroup>());
    }

    void addColumn(std::string name, ZtColumnType type, uint32_t size = 8) {
        ZtColumnDesc& column = report.table->columns.emplace_back();
        column.name = std::move(name);
        // Read after the column has been added, so the first one gets 1 rather than 0.
        column.number = report.table->columnCount();
        column.type = type;
        column.size = size;
    }

    // The name is registered only after the expression has compiled, so call this before compiling
    // any text that refers to the field.
    ComputeObject& addField(const std::string& name, std::string_view text) {
        auto& field = *report.detail.append(makeObject(report, ZtObjectKind::Compute)).as<ComputeObject>();
        field.name = name;
        field.expression = compile(text);
        report.objectNames[name] = &field;
        return field;
    }

    ZtRow& addRow(std::initializer_list<ValueView> values) {
        ZtRow& row = *report.table->primary().rows.emplace_back(ZtRow::make(report, report.table->columnCount()));
        int column = 0;
        // Slots start at 1, hence the increment before use. Values follow the order of the
        // columns, and there may be no more of them than columns.
        for (const ValueView& item : values) row.slot(++column) = ZtItem{report, item};
        return row;
    }

    ZtColumnScope& scope() { return columnScopeOf(report); }

    ExprRef compile(std::string_view text, ZtExprKind kind = ZtExprKind::Any, ExprForm form = ExprForm::Plain) {
        return ztExprCompile(scope(), text, kind, form);
    }

    ExprRef attribute(std::string_view text, ZtExprKind kind) { return compile(text, kind, ExprForm::Attribute); }

    // The value as text, "null", or the compiler's message.
    std::string value(std::string_view text) {
        const ExprRef expr = compile(text);
        return expr ? value(expr) : scope().error;
    }

    std::string value(const ExprRef& expr, int32_t row = 0) {
        // A null has no text and becomes "null", which makes it look the same as a string with
        // that content.
        return ztExprToText(expr->root.get(), evalContext(report, row)).value_or("null");
    }

    void expectValues(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [text, expected] : cases) EXPECT_EQ(value(text), expected) << text;
    }

    static std::string repeated(std::string_view text, int count) {
        std::string result;
        while (count-- > 0) result += text;
        return result;
    }

    // The owner must stay declared before the reference, since members are initialised in order.
    // Once a test resets it, report and all helpers that use it are off limits.
    InstancePtr owner = makeInstance(nullptr);
    ZtInstance& report = *owner;
};

}  // namespace zentable
