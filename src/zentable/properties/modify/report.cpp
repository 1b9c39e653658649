// The statements that begin with "zentable.": the report's plain settings and its bands.
#include "zentable/definition/sparse_names.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/settings.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/properties/modify/report_setters.h"
#include "zentable/properties/words.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/print/print_commands.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

// How a plain setting is changed, and what follows from it.
enum Rule : unsigned {
    Lenient = 1 << 0,  // see integerIfValid
    Both = 1 << 1,     // a crosstab and its source design; without this or the next, the design alone
    OwnerOnly = 1 << 2,
    Repaint = 1 << 3,
    Cursor = 1 << 4,
    Labels = 1 << 5,
    Layout = 1 << 6,
    Page = 1 << 7,  // the page's metrics are read again
    PreviewedPage = 1 << 8,
    Margin = 1 << 9,
    GridReset = 1 << 10,
};

// The limits are inclusive and count only for settings of the Number form. The defaults admit
// every int32_t, so {Both} alone sets no limit.
struct PlainSetting {
    unsigned rules = 0;
    int32_t least = INT32_MIN;
    int32_t most = INT32_MAX;
};

constexpr int32_t largest = 32000;
constexpr PlainSetting labelSetting{Lenient | Labels, 0, largest};
constexpr unsigned marginRules = Both | Margin | Page | Layout;

// Every name here must also be known to findSetting, because setPlain unwraps its answer without a
// test. The entries stand in alphabetical order, as in the other keyword tables, and a new one
// belongs in its place.
constexpr ZtKeyword<PlainSetting> plainSettings[] = {
    {"color", {OwnerOnly | Repaint}},
    {"grid.columnmove", {}},
    {"grid.lines", {Cursor | Repaint}},
    {"label.columns", labelSetting},
    {"label.columns.spacing", labelSetting},
    {"label.ellipse_height", labelSetting},
    {"label.ellipse_width", labelSetting},
    {"label.height", labelSetting},
    {"label.name", labelSetting},
    {"label.rows", labelSetting},
    {"label.rows.spacing", labelSetting},
    {"label.sheet", labelSetting},
    {"label.topdown", labelSetting},
    {"label.width", labelSetting},
    {"message.title", {Lenient | Both}},
    {"print.collate", {Both}},
    {"print.color", {Lenient | Both | PreviewedPage | Layout, 0, 2}},
    {"print.columns", {Lenient | Both | PreviewedPage | Layout, 1, largest}},
    {"print.columns.width", {Lenient | Both | PreviewedPage | Layout, 0, INT32_MAX - 1}},
    {"print.copies", {Lenient | Both, 0, INT16_MAX}},
    {"print.documentname", {Both}},
    {"print.duplex", {Lenient | Both, 0, 3}},
    {"print.filename", {Both}},
    {"print.margin.bottom", {marginRules}},
    {"print.margin.left", {marginRules | GridReset}},
    {"print.margin.right", {marginRules | GridReset}},
    {"print.margin.top", {marginRules}},
    {"print.orientation", {Both | Page | Layout, 0, 3}},
    {"print.page.range", {Both}},
    {"print.page.rangeinclude", {Both, 0, 2}},
    {"print.paper.size", {Lenient | Both | Page | Layout, 0, largest}},
    {"print.paper.source", {Lenient | Both | PreviewedPage | Layout, 0, largest}},
    {"print.prompt", {Both}},
    {"print.quality", {Lenient | Both, 0, 4}},
    {"print.scale", {Lenient | Both | Page | Layout, 0, UINT16_MAX}},
    {"row.resize", {Lenient | Repaint, 0, UINT16_MAX}},
    {"selected.mouse", {Both}},
};

// Carries out what follows from a setting once its value is stored, on the shown report and not on
// a crosstab's source design. resetLayout comes last, so that the bands are placed after the
// page's metrics have been read again.
void followSetting(Context& context, unsigned rules) {
    ZtInstance& report = context.report;
    context.flags.labelRelayout |= (rules & Labels) != 0;
    context.flags.gridReset |= (rules & GridReset) && report.grid;
    if (rules & Margin) scrollToOrigin(report);
    // Page reads the metrics in any case, PreviewedPage in print preview only. print.color outside
    // the preview therefore skips this step but is still laid out again below.
    if ((rules & Page) || ((rules & PreviewedPage) && report.printPreview)) ztSetPageMetrics(report);
    if (rules & Margin)
        forEachObject<ReportObject>(report, [&](auto& child) { ztNestedSetPrintPreview(report, child); });
    if (rules & Cursor) ztModifyRefreshCursor(report);
    if (rules & Repaint) ztInvalidate(report, nullptr);
    if (rules & Layout) resetLayout(report);
}

void setPlain(Context& context, std::string_view name, const PlainSetting& plain) {
    const SettingForm form = findSetting(context.target, name).value().form;
    context.mirrored = plain.rules & (Both | OwnerOnly);

    Text text;
    std::optional<int32_t> number;
    if (form == SettingForm::Text) text = textIfPresent(context);
    if (form == SettingForm::YesNo) number = ztModifyParseBool(context);
    if (form == SettingForm::Number) number = integerIfValid(context, plain.least, plain.most);
    // A missing or unusable value ends here: Lenient passes over it without a change, anything
    // else fails. print.duplex = 7 lies outside 0 to 3 and is ignored, whereas print.orientation =
    // 7 lies outside the same range and is an error.
    if (!text && !number) return require(plain.rules & Lenient);

    // May run twice, for the target and for the shown report, so text is copied and not moved. The
    // slot is looked up anew each time because it belongs to one instance.
    const auto store = [&](ZtInstance& instance) {
        const SettingSlot slot = findSetting(instance, name).value();
        if (text) slot.text() = text;
        if (number) slot.setNumber(*number);
    };
    if (!(plain.rules & OwnerOnly)) store(context.target);
    if (context.mirrored) store(context.report);
    followSetting(context, plain.rules);
}

void setBandHeight(Context& context, ZtBand& band) {
    band.height = parseInteger(context);
    // Two headers of 2,000,000,000 each add up to 4,000,000,000, more than an int32_t holds; the
    // sum is therefore kept in 64 bits and brought into range at the end.
    int64_t headers = 0;
    for (const auto& group : context.target.groups) headers += group->header.height;
    context.target.groupHeaderHeight = saturate<int32_t>(headers);
    resetLayout(context.report);
}

// The colour of a detail band goes to the shown report's own detail band, and its expression is
// parsed against that report. Other bands take it in the target, parsed against the target.
void setBandColor(Context& context, ZtBand& band) {
    context.mirrored = band.kind == BandKind::Detail;
    ZtInstance& holder = context.mirrored ? context.report : context.target;
    (context.mirrored ? holder.detail : band).color = ztModifyParseAttr(context, ZtExprKind::Long, holder);
    ztInvalidate(context.report, nullptr);
}

void setPointer(Context& context, ExprRef& pointer) {
    pointer = ztModifyParseAttr(context, ZtExprKind::Pointer);
    ztModifyRefreshCursor(context.report);
}

// The name is checked before any token is taken, so an attribute the band does not have fails
// early. Bands of a group pass this first check with any name and are sorted out by the branches
// below.
void setBandAttribute(Context& context, ZtBand& band, std::string_view name) {
    const bool autoSize = name == "height.autosize" && band.kind == BandKind::Detail;
    const bool richText = name == "text" && band.kind != BandKind::Summary;
    require(band.group || autoSize || richText || name == "height" || name == "color" || name == "pointer");
    context.tokens.accept(SH_TOKEN_LEFT_PAREN);
    expectEquals(context);

    if (name == "height") return setBandHeight(context, band);
    if (name == "color") return setBandColor(context, band);
    if (name == "pointer") {
        context.target.cursorPerPoint = true;
        return setPointer(context, band.pointer);
    }
    require(autoSize);
    band.autoHeight = ztModifyParseBool(context);
    context.flags.relayout = true;
}

// ztModifyZentable has already found the name in the target's help, so the pointer is used without
// a test.
void setHelpText(Context& context, std::string_view name) {
    const std::string text = parseText(context);
    changeBoth(context, [&](ZtInstance& instance) { *findHelpText(instance.help, name) = text; });
}

void setHelpCommand(Context& context) {
    const auto command = static_cast<uint16_t>(parseInteger(context));
    changeBoth(context, [&](ZtInstance& instance) { instance.help.command = command; });
}

void setLabelShape(Context& context) {
    static constexpr ZtKeyword<LabelShape> words[] = {
        {"ellipse", LabelShape::Oval},
        {"oval", LabelShape::Oval},
        {"rectangle", LabelShape::Rectangle},
        {"roundrectangle", LabelShape::RoundRectangle},
    };
    const auto shape = ztKeywordLookup(context.tokens.take(SH_TOKEN_IDENTIFIER).value_or(""), words);
    if (shape) context.target.label.shape = *shape;
    context.flags.labelRelayout |= shape.has_value();
}

// A crosstab is refused by way of context.report, because the target may be its source design. A
// number outside 0 to 7 keeps the old kind, though the repaint still follows.
void setProcessing(Context& context) {
    require(context.report.processing != Processing::Crosstab);
    if (const auto kind = integerIfValid(context, 0, 7)) context.target.processing = static_cast<Processing>(*kind);
    ztInvalidate(context.report, nullptr);
}

// wasReadOnly is taken before the change, so that only the step from read-only to editable resets
// the editor. Setting no on a report that is already editable leaves the user's unfinished text
// alone.
void setReadOnly(Context& context) {
    require(context.report.processing != Processing::Crosstab);
    const bool wasReadOnly = context.target.readOnly;
    context.target.readOnly = ztModifyParseBool(context);
    // The hidden editor takes keys all the same; what it holds was never shown, and must not be stored now.
    if (wasReadOnly && !context.target.readOnly && context.target.window) ztResetEditText(context.target);
    ztInvalidate(context.report, nullptr);
}

void setSelected(Context& context) {
    context.mirrored = true;
    if (const Text ranges = textIfPresent(context)) require(ztSelectionParse(context.report, *ranges));
}

// The value is read once, ahead of changeBoth, because reading takes tokens and the change may run
// twice.
template <bool ZtInstance::*flag>
void setInBoth(Context& context) {
    const bool on = ztModifyParseBool(context);
    changeBoth(context, [&](ZtInstance& instance) { instance.*flag = on; });
}

void setShowDefinition(Context& context) {
    setInBoth<&ZtInstance::showDefinition>(context);
    ztInvalidate(context.report, nullptr);
}

void setSparse(Context& context) {
    const Text names = textIfPresent(context);
    if (!names) return;
    // Done while sparseObjects still holds the old choice; an object missing from the new names
    // would otherwise stay suppressed.
    for (ZtObject* object : context.target.sparseObjects) object->suppressed = false;
    context.target.sparseNames = names;
    ztParseSparseNames(context.target);
    ztInvalidate(context.report, nullptr);
}

constexpr ZtKeyword<ReportSetter> ownSetters[] = {
    {"help.command", setHelpCommand},
    {"label.shape", setLabelShape},
    {"pointer", [](Context& c) { setPointer(c, c.target.pointer); }},
    {"processing", setProcessing},
    {"readonly", setReadOnly},
    {"selected", setSelected},
    {"showdefinition", setShowDefinition},
    {"sparse", setSparse},
    {"syntax.modified", setInBoth<&ZtInstance::definitionChanged>},
};

void ztModifyCrosstabData(Context& context) {
    const std::optional<int32_t> index = takeIndex(context.tokens);
    require(index && *index < UINT16_MAX);
    expectEquals(context);
    require(!context.redirected());
    std::string text = parseText(context);

    std::vector<Text>& texts = context.table().crosstabData;
    // The list grows to reach the index and never shrinks. With two texts and index 5 it becomes
    // six long, with entries 2 to 4 unset; index 0 then leaves it at six.
    texts.resize(std::max<size_t>(texts.size(), *index + 1));
    texts[*index] = std::move(text);
    resetLayout(context.report);
}

ReportSetter findSetter(std::string_view name) {
    if (const auto own = ztKeywordLookup(name, ownSetters)) return *own;
    const ReportSetter view = findViewSetter(name);
    return view ? view : findTableSetter(name);
}

}  // namespace

// Both limits are allowed: with 0 and 3, a 3 is answered and a 4 is not. The caller cannot tell a
// missing number from one out of range, as both give nothing.
std::optional<int32_t> integerIfValid(ZtModifyContext& context, int32_t least, int32_t most) {
    const std::optional<int32_t> number = ztModifyParseLong(context);
    return number && *number >= least && *number <= most ? number : std::nullopt;
}

// Finds who handles the name before it takes the parenthesis and the "=", so an unknown name fails
// ahead of them. Plain settings are tried before setters, and help texts are what remains.
void ztModifyZentable(ZtModifyContext& context, std::string_view name) {
    if (name == "table.crosstabdata") return ztModifyCrosstabData(context);
    if (const auto [band, attribute] = findBandAttribute(context.target, name); band) {
        return setBandAttribute(context, *band, attribute);
    }

    const std::optional<PlainSetting> plain = ztKeywordLookup(name, plainSettings);
    const ReportSetter set = findSetter(name);
    require(plain || set || findHelpText(context.target.help, name));
    context.tokens.accept(SH_TOKEN_LEFT_PAREN);
    expectEquals(context);
    if (plain) return setPlain(context, name, *plain);
    if (set) return set(context);
    setHelpText(context, name);
}

}  // namespace zentable
