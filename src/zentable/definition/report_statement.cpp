// The ZENTABLE and SPARSE statements.
#include "zentable/definition/readers.h"
#include "zentable/definition/report_statements.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;

// Gathers the statement before the instance is changed, so a syntax error halfway leaves the
// report's settings as they were. The crosstab and OLE client keywords write to the context at
// once instead.
struct Report {
    ReportSettings settings;
    // Empty until the keyword is met, because the default depends on the processing style, which
    // may come later in the statement.
    std::optional<bool> selectedMouse;
    Text pointer;
};

// "ellipse" and "oval" are two spellings of one shape; any other word outside the table is a
// syntax error.
LabelShape readLabelShape(Context& context) {
    static constexpr ZtKeyword<LabelShape> words[] = {
        {"ellipse", LabelShape::Oval},
        {"oval", LabelShape::Oval},
        {"rectangle", LabelShape::Rectangle},
        {"roundrectangle", LabelShape::RoundRectangle},
    };
    return readChoice(context, words);
}

// The rich-text settings are read and not kept.
void skipBoolean(Context& context, Report&) { ztReadBoolean(context); }
// Read without bounds, so any whole number passes, but a value of another kind still fails the
// statement.
void skipNumber(Context& context, Report&) { readNumber(context); }
void skipText(Context& context, Report&) { readText(context); }

// The keywords that are no plain settings.
constexpr ValueReader<Report> reportKeywords[] = {
    {"crosstab.dynamic", [](Context& c, Report&) { c.crosstabDynamic = ztReadBoolean(c); }},
    {"crosstab.ignorenew", [](Context& c, Report&) { c.crosstabDynamic = !ztReadBoolean(c); }},
    {"label.shape", [](Context& c, Report& r) { r.settings.label.shape = readLabelShape(c); }},
    {"ole.client.class", [](Context& c, Report&) { c.oleClientClass = readText(c); }},
    {"ole.client.name", [](Context& c, Report&) { c.oleClientName = readText(c); }},
    {"pointer", [](Context& c, Report& r) { r.pointer = readText(c); }},
    {"processing", [](Context& c, Report& r) { r.settings.processing = static_cast<Processing>(readNumber(c, 0, 7)); }},
    {"richtext.backcolor", skipNumber},
    {"richtext.displayonly", skipBoolean},
    {"richtext.headerfooter", skipBoolean},
    {"richtext.initialfile", skipText},
    {"richtext.inputfieldbackcolor", skipNumber},
    {"richtext.inputfieldnamesvisible", skipBoolean},
    {"richtext.inputfieldsvisible", skipBoolean},
    {"richtext.pictureframe", skipBoolean},
    {"richtext.popmenu", skipBoolean},
    {"richtext.readonly", skipBoolean},
    {"richtext.returnsvisible", skipBoolean},
    {"richtext.rulerbar", skipBoolean},
    {"richtext.spacesvisible", skipBoolean},
    {"richtext.tabbar", skipBoolean},
    {"richtext.tabsvisible", skipBoolean},
    {"richtext.toolbar", skipBoolean},
    {"richtext.wordwrap", skipBoolean},
    {"selected.mouse", [](Context& c, Report& r) { r.selectedMouse = ztReadBoolean(c); }},
    {"units", [](Context& c, Report& r) { r.settings.units = static_cast<ZtUnits>(readNumber(c, 0, 3)); }},
};

constexpr ValueReader<Text> sparseKeywords[] = {{"names", [](Context& c, Text& names) { names = readText(c); }}};

}  // namespace

void ztCompileReportAttrs(ZtCompileContext& context) {
    Report report;
    ReportSettings& settings = report.settings;
    while (const auto keyword = readKeyword(context)) {
        // When the table lacks the keyword, nothing behind it has been read, so the "=" is still
        // ahead and the settings lookup below has to take it itself.
        if (readValue(context, *keyword, reportKeywords, report)) continue;
        const auto setting = findSetting(settings, *keyword);
        require(setting.has_value());
        readEquals(context);
        readSetting(context, *setting);
    }
    const bool hasCells = settings.processing == Processing::Grid || settings.processing == Processing::Crosstab;
    // Without the keyword, a grid or crosstab gets true and other styles false; an explicit "no"
    // on a grid stays false.
    settings.selectedMouse = report.selectedMouse.value_or(hasCells);

    ZtInstance& instance = context.instance;
    // The next assignment replaces all settings at once. These names come from the SPARSE
    // statement, so they are carried over first, or a SPARSE that was read earlier would be lost.
    settings.sparseNames = std::move(instance.sparseNames);
    static_cast<ReportSettings&>(instance) = std::move(settings);
    // The old pointer goes even if the statement names none. The new text waits in the context,
    // since it can be compiled only once the table is there.
    instance.pointer = nullptr;
    context.pendingPointer = std::move(report.pointer);
}

void ztCompileSparse(ZtCompileContext& context) {
    Text names;
    readValues(context, sparseKeywords, names);
    // A statement without names is an error, while names="" passes. If the keyword is repeated,
    // the last text counts.
    require(names.has_value());
    context.instance.sparseNames = std::move(names);
}

}  // namespace zentable
