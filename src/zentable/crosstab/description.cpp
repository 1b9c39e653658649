#include "zentable/crosstab/description.h"

#include <zentable/definition.h>
#include <zentable/properties.h>

#include <algorithm>
#include <cstring>

#include "support/os/module.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/object_info.h"
#include "zentable/crosstab/source_list.h"
#include "zentable/definition/placement.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/scope.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/properties/modify/modify.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/rows/code_table.h"
#include "zentable/window/placement_attributes.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

constexpr uint32_t numberLength = 15, otherLength = 20, computeLength = 30;
constexpr size_t longestLabel = 36, longestName = 39;

std::string functionOf(std::string_view value) {
    const size_t open = value.find('(');
    return open == std::string_view::npos ? "count" : std::string{value.substr(0, open)};
}

// The crosstab function of a total: "sum" for a count, else the value's own.
std::string totalFunction(std::string_view value) {
    const std::string function = functionOf(value);
    return "crosstab" + (function == "count" ? std::string{"sum"} : function);
}

uint32_t lengthOf(ZtColumnType type) { return isNumeric(type) ? numberLength : otherLength; }

// The first column of the source that the entry refers to and whose type is the entry's; 0 for a count or none.
int sourceColumnOf(const ZtExpr& entry, ZtColumnType type, const ZtTable& source) {
    if (entry.source.starts_with("count(")) return 0;
    for (const ZtExprNode* node : ztExprListColumnRefs(&entry)) {
        const int column = node->as<ColumnRef>().column;
        if (!source.hasColumn(column)) continue;
        const ZtColumnType found = source.columns[column].type;
        if (found == type || (isNumeric(type) && isNumeric(found))) return column;
    }
    return 0;
}

class Writer {
public:
    Writer(ZtInstance& source, CrosstabWork& work, CrosstabDescription& out, const PreviousCrosstab* previous)
        : source{source}, work{work}, out{out}, previous{previous} {}

    void run() {
        for (size_t k = 0; k < work.columns.size(); ++k) {
            if (static_cast<int>(k) < work.rowColumnCount) {
                rowEntry(work.columns[k], *work.rowsList->elements[k], static_cast<int>(k));
            } else {
                valueEntry(work.columns[k], static_cast<int>(k));
            }
        }
        grandTotals();
        styleString();
        look();
    }

private:
    const char* keep(std::string text) { return out.texts.emplace_back(std::move(text)).c_str(); }

    // The look of the source's first header text and of its first column's object; whatever is missing stays null,
    // and the generator then uses its own.
    void look() {
        ZtGenSource& look = out.source;
        look.report = &source;
        look.crosstab = work.definition;
        const auto firstText = std::ranges::find_if(source.headers.front()->objects, [](const ObjectPtr& object) {
            return object->kind == ZtObjectKind::Text;
        });
        if (firstText != source.headers.front()->objects.end()) {
            ZtTextInfo text;
            ztObjectInfoText(*(*firstText)->as<TextObject>(), text);
            out.textFont = text.font;
            out.textBackground = text.background;
            look.textFont = &out.textFont;
            look.textBackground = &out.textBackground;
            look.textColor = text.color;
            if (work.levelCount() == 1) look.textBorder = text.border;
            look.textHeight = text.height ? std::atoi(text.height) : 0;
        }
        const ColumnObject* first = firstColumnObject();
        if (first) {
            ZtColumnInfo column;
            ztObjectInfoColumn(*first, column);
            out.columnFont = column.font;
            out.columnBackground = column.background;
            look.columnFont = &out.columnFont;
            look.columnBackground = &out.columnBackground;
            look.columnColor = column.color;
            look.columnHeight = column.height ? std::atoi(column.height) : 0;
            look.columnBorder = column.border;
        }
    }

    // The object of the source's first column; the model writer takes the first column that has one.
    const ColumnObject* firstColumnObject() const {
        const ZtTable& table = *source.table;
        for (int c = 1; c <= table.columnCount(); ++c) {
            const ZtObject* shown = table.columns[c].object;
            if (shown || !previous) return shown ? shown->as<ColumnObject>() : nullptr;
        }
        return nullptr;
    }

    // The look of a source column for a generated entry; null when the column has no object.
    const ZtGenCrosstabInfo* lookOf(int sourceColumn, const char* computeName) {
        return lookOf(*source.table, sourceColumn, computeName);
    }

    const ZtGenCrosstabInfo* lookOf(const ZtTable& table, int sourceColumn, const char* computeName) {
        const ZtObject* shown = table.hasColumn(sourceColumn) ? table.columns[sourceColumn].object : nullptr;
        const ColumnObject* column = shown ? shown->as<ColumnObject>() : nullptr;
        if (!column) return nullptr;
        ZtColumnInfo& info = out.columnLooks.emplace_back();
        ztObjectInfoColumn(*column, info);
        if (!computeName) return &out.looks.emplace_back(ZtGenCrosstabInfo{&info, 0});
        ZtComputeInfo& compute = out.computeLooks.emplace_back();
        compute.name = computeName;
        compute.font = info.font;
        compute.fontOrientation = info.fontOrientation;
        compute.fontEscapement = info.fontEscapement;
        compute.background = info.background;
        compute.color = info.color;
        compute.format = info.format;
        compute.alignment = info.alignment;
        compute.border = info.border;
        return &out.looks.emplace_back(ZtGenCrosstabInfo{&compute, 1});
    }

    ZtGenDescColumn& entry(const std::string& name, ZtColumnType type, uint32_t length) {
        ZtGenDescColumn& made = out.entries.emplace_back();
        std::strncpy(made.name, name.c_str(), sizeof made.name - 1);
        made.type = static_cast<int8_t>(type);
        made.length = length;
        names.push_back(name);
        return made;
    }

    std::string free(const std::string& name) { return uniqueCrosstabName(name, names); }

    // The model writer: the column of the previous crosstab that showed the same entry lends its look and, to a
    // dynamic crosstab, its name.
    const ZtGenCrosstabInfo* lent(CrosstabWorkColumn& column, int k, std::string& name) {
        column.sourceColumn = previous->lenderOf(k, work.rowColumnCount);
        if (column.sourceColumn == 0) return nullptr;
        const ZtColumnDesc& lender = previous->table->columns[column.sourceColumn];
        if (work.definition->dynamic && !lender.name.empty()) name = lender.name;
        return lookOf(*previous->table, column.sourceColumn, nullptr);
    }

    // The look of the old column that showed the same entry, or else of the source column that the entry reads; the
    // old one may also lend its name.
    const ZtGenCrosstabInfo* lookFor(CrosstabWorkColumn& column, const ZtExpr& listed, int k, std::string& name) {
        if (previous) return lent(column, k, name);
        column.sourceColumn = sourceColumnOf(listed, column.type, *source.table);
        return lookOf(column.sourceColumn, nullptr);
    }

    void rowEntry(CrosstabWorkColumn& column, const ZtExpr& list, int k) {
        std::string name = column.name;
        const ZtGenCrosstabInfo* look = lookFor(column, list, k, name);
        ZtGenDescColumn& made = entry(free(name), column.type, lengthOf(column.type));
        made.heading = keep(column.plainName ? wordCapitals(column.name) : list.source);
        made.crosstab = look;
    }

    void valueEntry(CrosstabWorkColumn& column, int k) {
        const int j = (k - work.rowColumnCount) % work.valueCount();
        const ZtExpr& value = *work.valuesList->elements[j];
        const std::string label = ztCrosstabValueLabel(value.source);
        // Hosts address these names; the count takes every earlier table column whose name merely begins with it.
        const auto earlier = std::ranges::count_if(out.entries, [&](const ZtGenDescColumn& e) {
            return !e.expression && std::string_view{e.name}.starts_with(label);
        });
        std::string name = earlier == 0                   ? label
                           : label.size() <= longestLabel ? label + "_" + std::to_string(earlier)
                                                          : "val_" + std::to_string(earlier);
        const ZtGenCrosstabInfo* look = lookFor(column, value, k, name);
        ZtGenDescColumn& made = entry(free(name), column.type, lengthOf(column.type));
        const std::string* given = work.valueCount() == 1 ? &column.name : nullptr;
        made.heading = keep(ztCrosstabValueHeader(value.source, given));
        made.crosstab = look;
        for (int level = 1; level <= column.levelCount; ++level) subtotals(column, level);
    }

    void subtotals(const CrosstabWorkColumn& column, int level) {
        const int levels = work.levelCount();
        const CrosstabHeaderValue& header = column.headers[levels - level - 1];
        const std::string& closing = header.joined.empty() ? header.text : header.joined;
        for (int v = 0; v < work.valueCount(); ++v) {
            const ZtExpr& value = *work.valuesList->elements[v];
            ++computeCounter;
            if (!isCrosstabAggregate(value.source)) continue;
            const std::string base = functionOf(value.source) + "_" + ztCrosstabValueLabel(value.source);
            const auto earlier = std::ranges::count_if(out.entries, [&](const ZtGenDescColumn& e) {
                return e.expression && std::string_view{e.name}.starts_with(base);
            });
            std::string name = earlier > 0 && base.size() <= longestLabel   ? base + "_" + std::to_string(earlier)
                               : earlier == 0 && base.size() <= longestName ? base
                                                                            : "comp" + std::to_string(computeCounter);
            const ZtColumnType type = work.columns[work.rowColumnCount + v].type;
            out.subtotalLabels.push_back({out.entries.size(), levels - level, header.text});
            ZtGenDescColumn& made = entry(free(name), type, computeLength);
            made.heading = keep(work.valueCount() > 1 ? closing + " " + ztCrosstabValueHeader(value.source) : " ");
            made.crosstab = lookOf(sourceColumnOf(value, type, *source.table), keep(made.name));
            made.expression =
                keep(totalFunction(value.source) + "(" + std::to_string(v + 1) + ", " + std::to_string(level + 1) +
                     ", ~\"" + ztCrosstabEscape(ztCrosstabEscape(closing)) + "~\")");
        }
    }

    void grandTotals() {
        if (work.aggregateCount == 0) return;
        for (int v = 0; v < work.valueCount(); ++v) {
            const ZtExpr& value = *work.valuesList->elements[v];
            ++computeCounter;
            if (!isCrosstabAggregate(value.source)) continue;
            std::string name = "grand_" + functionOf(value.source) + "_" + ztCrosstabValueLabel(value.source);
            if (name.size() > longestName) name = "comp" + std::to_string(computeCounter);
            const ZtColumnType type = work.columns[work.rowColumnCount + v].type;
            ZtGenDescColumn& made = entry(free(name), type, computeLength);
            made.heading =
                keep(work.valueCount() == 1 ? "Grand Total " : "Total " + ztCrosstabValueHeader(value.source));
            made.crosstab = lookOf(sourceColumnOf(value, type, *source.table), keep(made.name));
            made.expression = keep(totalFunction(value.source) + "(" + std::to_string(v + 1) + ")");
        }
    }

    // The functions whose totals the layout puts below the value columns, one place per VALUES entry up to the first
    // that is too short to be an aggregate or names too long a function. The layout takes them by place, so an entry
    // that is no aggregate holds its place with a name that makes no total; a list without an aggregate is "".
    std::string computations() const {
        constexpr size_t shortestAggregate = 6, longestFunction = 19;
        constexpr std::string_view noTotal = "none";
        std::string list;
        bool anyAggregate = false;
        for (const ExprRef& value : work.valuesList->elements) {
            const std::string& text = value->source;
            const size_t open = text.find('(');
            if (text.size() < shortestAggregate || (open != std::string::npos && open > longestFunction)) break;
            const bool aggregate = isCrosstabAggregate(text);
            anyAggregate |= aggregate;
            list += "\"" + (aggregate ? functionOf(text) : std::string{noTotal}) + "\" ";
        }
        return anyAggregate ? list : "\"\"";
    }

    std::string sourceNames() const {
        std::string joined;
        const std::vector<std::string> names = ztCrosstabSourceNames(source);
        for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
        return ztCrosstabEscape(joined);
    }

    void styleString() {
        const int headers = work.levelCount() + 1 + (work.valueCount() > 1 ? 1 : 0);
        std::string& style = out.style;
        style = " style(type=crosstab headers = " + std::to_string(headers) +
                ") zentable(crosstab.dynamic = " + (work.definition->dynamic ? "yes" : "no") +
                " units=" + std::to_string(static_cast<int>(source.units)) +
                ")  crosstab(crosstabonly = yes numrows = " + std::to_string(work.rowEntryCount()) +
                "  numcolumns = " + std::to_string(work.levelCount()) +
                " numvalues = " + std::to_string(work.valueCount()) + " columns = \"";
        style += ztCrosstabEscape(work.columnsList->source) + "\" rows = \"" + ztCrosstabEscape(work.rowsList->source) +
                 "\" values = \"" + ztCrosstabEscape(work.valuesList->source) + "\" sourcenames = \"" + sourceNames() +
                 "\" computations = " + computations() + ") ";
    }

    ZtInstance& source;
    CrosstabWork& work;
    CrosstabDescription& out;
    const PreviousCrosstab* previous;  // for the model writer
    std::vector<std::string> names;
    int computeCounter = 0;
};

// The generator heads each total with a single blank; in the last header band such texts only hide the grid.
void dropBlankHeaders(ZtInstance& report) {
    std::vector<ZtObject*> blank;
    for (const ObjectPtr& object : report.headers.back()->objects) {
        const auto* text = object->as<TextObject>();
        if (text && text->text && !text->text->root && text->text->textConstant == " ") blank.push_back(object.get());
    }
    for (ZtObject* object : blank) ztModifyDestroyObject(report, *object);
}

// The grand total of a single value goes to the generator headed "Grand Total " (the blank is part of what it is
// given) and shows without its trailing blanks, as every other header text does.
void trimGrandTotalHeadings(ZtInstance& report, const CrosstabDescription& description) {
    for (const ZtGenDescColumn& entry : description.entries) {
        if (!entry.expression || !entry.heading || std::string_view{entry.heading} != "Grand Total ") continue;
        const std::string name = std::string{entry.name} + "_t";
        for (const ObjectPtr& object : report.headers.back()->objects) {
            auto* text = object->as<TextObject>();
            if (!text || object->name != name || !text->text || text->text->root) continue;
            text->text =
                ztExprCompile(ztColumnScopeBuild(report), "Grand Total", ZtExprKind::String, ExprForm::Attribute);
        }
    }
}

// The header bands have the heights of the source's, and the header texts the colours of its first header text; so
// they take the colours of those bands too, on which such texts are seen.
void copyHeaderColors(const ZtInstance& source, const ZtCrosstabDef& definition, ZtInstance& made) {
    if (source.headers.empty()) return;
    const bool ownBands = !definition.crosstabOnly && !definition.dynamic;
    for (size_t n = 0; n < made.headers.size(); ++n) {
        const ZtBand* from = ownBands ? ztHeaderBandByIndex(source.headers, static_cast<int>(n) + 1) : nullptr;
        if (!from) from = source.headers.front().get();
        ZtBand& band = *made.headers[n];
        if (!band.color && from->color) band.color = ztExprCopy(from->color.get(), made);
    }
}

// Each generated column that takes its look from a column also takes that column's code table.
void copyValuesTexts(const ZtTable& lender, ZtInstance& made, const CrosstabWork& work) {
    for (size_t k = 0; k < work.columns.size(); ++k) {
        const int from = work.columns[k].sourceColumn;
        const int to = static_cast<int>(k) + 1;
        if (from == 0 || !lender.hasColumn(from) || !made.table->hasColumn(to)) continue;
        const Text& values = lender.columns[from].values;
        if (!values || values->empty()) continue;
        ZtColumnDesc& column = made.table->columns[to];
        column.values = values;
        ztCodeTableBuild(made, column);
    }
}

// The header texts above the generated columns: the value's heading, the COLUMNS entries and the header values of
// every COLUMNS level, each a copy of the heading of the column it stands above.
class HeaderTexts {
public:
    HeaderTexts(ZtInstance& made, const CrosstabDescription& description, const CrosstabWork& work)
        : made{made}, description{description}, work{work} {}

    void run() {
        if (made.headers.size() < 2) return;
        const int levels = work.levelCount();
        const bool oneValue = work.valueCount() == 1;
        if (oneValue) add(0, 0, ztCrosstabValueHeader(work.valuesList->elements[0]->source), -1);
        for (int i = 0; i < levels; ++i) {
            const std::string& entry = work.columnsList->elements[i]->source;
            add(0, i + 1, wordCapitals(entry), -1);
        }
        for (int level = 0; level < levels - (oneValue ? 1 : 0); ++level) {
            const int band = level + 1;
            if (band + 1 >= static_cast<int>(made.headers.size())) break;
            for (size_t g = work.rowColumnCount; g < description.entries.size();) {
                const std::string* text = headerOf(g, level);
                if (!text) {
                    ++g;
                    continue;
                }
                size_t span = 1;
                while (g + span < description.entries.size() && headerOf(g + span, level) &&
                       *headerOf(g + span, level) == *text)
                    ++span;
                add(band, static_cast<int>(g), *text, static_cast<int>(span));
                g += span;
                if (work.definition->dynamic) break;
            }
        }
        subtotalHeaders();
    }

private:
    // The subtotals of one closing lie side by side and share one header value.
    void subtotalHeaders() {
        const auto& labels = description.subtotalLabels;
        for (size_t i = 0; i < labels.size();) {
            size_t span = 1;
            while (i + span < labels.size() && labels[i + span].entry == labels[i].entry + span &&
                   labels[i + span].band == labels[i].band && labels[i + span].text == labels[i].text)
                ++span;
            if (labels[i].band + 1 < static_cast<int>(made.headers.size())) {
                add(labels[i].band, static_cast<int>(labels[i].entry), labels[i].text, static_cast<int>(span));
            }
            i += span;
        }
    }

    // The header value at a level of the table column that grid group `g` shows; null for a computed field, which
    // has no table column.
    const std::string* headerOf(size_t g, int level) const {
        if (description.entries[g].expression) return nullptr;
        const auto computedBefore = std::count_if(description.entries.begin(), description.entries.begin() + g,
                                                  [](const ZtGenDescColumn& e) { return e.expression != nullptr; });
        const int column = static_cast<int>(g - computedBefore) + 1;
        if (column <= work.rowColumnCount || !made.table->hasColumn(column)) return nullptr;
        const CrosstabColumn* crosstab = made.table->columns[column].crosstab.find();
        if (!crosstab || level >= static_cast<int>(crosstab->headers.size())) return nullptr;
        return &crosstab->headers[level];
    }

    TextObject* headingOf(int group) const {
        if (group < 0 || group >= static_cast<int>(description.entries.size())) return nullptr;
        const std::string name = std::string{description.entries[group].name} + "_t";
        for (const ObjectPtr& object : made.headers.back()->objects) {
            if (object->name == name) return object->as<TextObject>();
        }
        return nullptr;
    }

    // Adds a copy of group `group`'s heading to header band `band`, `span` groups wide (-1: the heading's width).
    void add(int band, int group, std::string label, int span) {
        const TextObject* model = headingOf(group);
        if (!model) return;
        while (!label.empty() && label.back() == ' ') label.pop_back();
        ObjectPtr copy = cloneObject(made, *model);
        auto& text = *copy->as<TextObject>();
        ownFont(made, text);
        std::ranges::replace(label, '\t', ' ');
        text.text = ztExprCompile(ztColumnScopeBuild(made), label, ZtExprKind::String, ExprForm::Attribute);
        if (span > 1) {
            if (const TextObject* last = headingOf(group + span - 1)) {
                const int32_t right = designedLength(last->x) + designedLength(last->width);
                if (text.width) {
                    setLength(made, text.width, ZtExprAxis::Horizontal,
                              right - designedLength(text.x) + ztPixelsToUnitsX(made, 1));
                }
            }
        }
        ZtObject& placed = made.headers[band]->append(std::move(copy));
        ztUniqueObjectName(made, &placed, &counter);
        registerObject(made, placed);
    }

    ZtInstance& made;
    const CrosstabDescription& description;
    const CrosstabWork& work;
    uint32_t counter = 1;
};

}  // namespace

ZtGenDesc* CrosstabDescription::record() {
    const size_t head = offsetof(ZtGenDesc, columns);
    bytes.assign(head + sizeof(ZtGenDescColumn) * std::max<size_t>(entries.size(), 1), 0);
    auto* made = reinterpret_cast<ZtGenDesc*>(bytes.data());
    made->source = &source;
    made->count = static_cast<uint16_t>(entries.size());
    std::memcpy(bytes.data() + head, entries.data(), sizeof(ZtGenDescColumn) * entries.size());
    return made;
}

void describeCrosstab(ZtInstance& source, CrosstabWork& work, CrosstabDescription& description,
                      const PreviousCrosstab* previous) {
    Writer{source, work, description, previous}.run();
}

namespace {

// Both writers; the model writer has the previous crosstab.
HWND writeDesc(ZtInstance& source, CrosstabWork& work, ZtInstance*& out, const PreviousCrosstab* previous) {
    CrosstabDescription description;
    describeCrosstab(source, work, description, previous);

    std::vector<uint8_t> argumentBytes = crosstabArgumentList(*source.table);
    const auto* arguments = reinterpret_cast<const DbiSelectArgs*>(argumentBytes.data());

    // The generated report keeps the SELECT with its references, so that it can retrieve with arguments.
    const std::string select = ztTableSelectText(source, false).value_or("");
    char error[ZT_ERROR_TEXT_SIZE] = "";
    char* text = ztSyntaxFromDesc(source.heap, 0, description.record(), select.c_str(),
                                  arguments->count == 0 ? nullptr : arguments, description.style.c_str(), error);
    if (!text) return nullptr;
    ZtInstance* made = ztCompile(text, error, source.environment, nullptr);
    ztSyntaxFree(source.heap, text);
    if (!made) return nullptr;
    made->quiet = source.quiet;

    HWND window = ztCreateWindow("qxztx050", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0, support::moduleHandle(), made);
    // A report that never got its window is not ended by one.
    if (!window) {
        ztFree(made);
        return nullptr;
    }
    std::string settings = " zentable.grid.columnmove=no zentable.selected.mouse=no";
    if (work.rowEntryCount() >= 2) {
        settings += " zentable.sparse = \"";
        for (int i = 0; i + 1 < work.rowEntryCount(); ++i)
            settings += (i ? "\t" : "") + std::string{description.entries[i].name};
        settings += "\"";
    }
    settings += " zentable.table.sort = \"";
    for (int i = 0; i < work.rowEntryCount(); ++i)
        settings += (i ? ", " : "") + std::string{description.entries[i].name} + " A";
    settings += "\"";
    modify(*made, settings);
    if (work.definition->dynamic) {
        ztCrosstabPlaceholderHeaders(*made->table, work);
    } else {
        made->table->crosstabData = ztCrosstabWriteData(work);
        ztCrosstabReadData(*made->table, work.rowColumnCount);
    }
    copyValuesTexts(previous && previous->table ? *previous->table : *source.table, *made, work);
    copyHeaderColors(source, *work.definition, *made);
    HeaderTexts{*made, description, work}.run();
    dropBlankHeaders(*made);
    trimGrandTotalHeadings(*made, description);
    // The window built the grid's columns before the header texts were added; they are built again with them, as
    // they are when the report is loaded.
    made->grid.reset();
    ztPrepareRuntime(*made);
    out = made;
    return window;
}

}  // namespace

HWND ztCrosstabWriteDesc(ZtInstance& source, CrosstabWork& work, ZtInstance*& out) {
    return writeDesc(source, work, out, nullptr);
}

HWND ztCrosstabWriteDescFromModel(ZtInstance& source, CrosstabWork& work, ZtInstance*& out,
                                  const PreviousCrosstab& previous) {
    return writeDesc(source, work, out, &previous);
}

}  // namespace zentable
