// Describing the objects of every kind but the column.
#include "zentable/model/attributes.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/describe/vocabulary.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"

namespace zentable {
namespace {

// Answers the attribute names of objects, handing columns over to ztDescribeColumn. For the other
// kinds the name must first be in the kind's vocabulary; then come the names that one kind alone
// has, and last those that the kinds share. The later steps use their lookups untested, so they
// rely on that first check.
Answer resultType(const ExprRef& expression) {
    // A missing expression is treated as an AnyConstant one and gives "?" through the default.
    switch (expression ? expression->kind : ZtExprKind::AnyConstant) {
    case ZtExprKind::Boolean:
    case ZtExprKind::String:
    case ZtExprKind::Format:
    case ZtExprKind::Bitmap:
    case ZtExprKind::Pointer: return "char";
    case ZtExprKind::Number:
    case ZtExprKind::Long: return "number";
    case ZtExprKind::Date: return "date";
    case ZtExprKind::Time: return "time";
    case ZtExprKind::DateTime: return "datetime";
    default: return unset;
    }
}

// The names that only one kind has, and that no table answers.
Reading describeOwn(ZtObject& object, std::string_view name) {
    // The pointers from as are not tested: the vocabulary must offer each of these names only to
    // the kind that is read here.
    if (name == "coltype") return resultType(object.as<ComputeObject>()->expression);
    if (name == "table") return escapedAnswer(object.as<TableBlobObject>()->table, "");
    if (name == "keyclause") return escapedAnswer(object.as<TableBlobObject>()->keyClause, "");
    if (name == "values.minval") return expressionAnswer(object.as<GraphObject>()->valuesAxis.minValDateTime);
    // No reading means only that the name is not special to one kind; describeObject then goes on
    // to describeCommon.
    if (name != "nest_arguments") return std::nullopt;
    const std::vector<ExprRef>& arguments = object.as<ReportObject>()->nestArguments;
    return arguments.empty() ? unset : ztNestArgumentsText(arguments);
}

}  // namespace

bool isOffered(const ZtInstance& instance, std::string_view name) {
    return instance.processing == Processing::RichText ||
           (name != "lineremove" && name != "multiline" && name != "width.autosize");
}

Answer describeCommon(ZtObject& object, std::string_view name) {
    if (name == "attributes") return vocabularyOf(object.kind).list();
    if (name == "band") return bandName(*object.band);
    if (name == "name") return object.name.empty() ? unset : object.name;
    if (name == "type") return kindName(object.kind);
    if (name == "slideup") return slideUpWord(object.slideUp);
    if (name == "width.autosize") return int{object.autoWidth};
    // An object without an expression for visible is shown, so the answer is "1". With an
    // expression, the attribute lookup below returns its source.
    if (name == "visible" && !object.visible) return "1";
    if (const auto attribute = findAttribute(object, name)) return expressionAnswer(attribute->value);
    // A name that reaches this line must have a setting, or value() fails; a new common name needs
    // an attribute, a setting or a step above.
    return settingAnswer(findSetting(object, name).value());
}

Reading describeObject(ZtInstance& instance, ZtObject& object, std::string_view name) {
    // Columns leave before the vocabulary check because ztDescribeColumn makes its own.
    if (auto* column = object.as<ColumnObject>()) return ztDescribeColumn(instance, column, column->column, name);
    if (!vocabularyOf(object.kind).has(name) || !isOffered(instance, name)) return std::nullopt;
    Reading own = describeOwn(object, name);
    return own ? own : describeCommon(object, name);
}

}  // namespace zentable
