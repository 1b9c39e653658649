#include "zentable/crosstab/template_copies.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "zentable/crosstab/copies.h"
#include "zentable/definition/placement.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/keywords.h"
#include "zentable/window/placement_attributes.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

// Every quoted text that begins with "@" becomes the escaped label.
std::string replaceQuotedAt(std::string_view text, const std::string& escaped) {
    std::string result;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '~' && i + 1 < text.size()) {
            result.append(text.substr(i, 2));
            ++i;
            continue;
        }
        result += c;
        if (c != '"') continue;
        quoted = !quoted;
        if (!quoted || i + 1 >= text.size() || text[i + 1] != '@') continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '~' ? 2 : 1;
        result += escaped;
        i = std::min(end, text.size()) - 1;
    }
    return result;
}

class TemplateCopier {
public:
    TemplateCopier(ZtInstance& instance, ZtInstance& design, const CrosstabWork& work, const GroupLayout& layout)
        : instance{instance},
          design{design},
          work{work},
          layout{layout},
          valueCount{layout.valueCount},
          groupCount{layout.groupCount} {}

    void run() {
        copyBands();
        ztPrepareRuntime(instance);
        // The computed fields may name each other, so they are compiled once every copy has its name.
        ztColumnScopeBuild(instance);
        finishCopies();
    }

private:
    struct PendingField {
        ComputeObject* field;
        const ZtObject* model;
        std::string source;  // the template's expression
        int slot;
        std::optional<std::string> crosstabLabel;
    };
    struct RetargetedCopy {
        ZtObject* copy;
        const ZtObject* model;
        int slot;
    };
    // Calls `visit` with each band of the design and the report's band at the same place.
    template <class Visit>
    void forEachBandPair(Visit visit) {
        for (size_t i = 0; i < design.headers.size() && i < instance.headers.size(); ++i) {
            visit(*design.headers[i], *instance.headers[i]);
        }
        for (size_t i = 0; i < design.groups.size() && i < instance.groups.size(); ++i) {
            visit(design.groups[i]->header, instance.groups[i]->header);
            visit(design.groups[i]->trailer, instance.groups[i]->trailer);
        }
        visit(design.detail, instance.detail);
        visit(design.summary, instance.summary);
        visit(design.footer, instance.footer);
        // A layer of the design that an object made is made in the report too; one it lacks is not made in either.
        if (design.background) visit(*design.background, instance.backgroundBand());
        if (design.foreground) visit(*design.foreground, instance.foregroundBand());
    }

    void copyBands() {
        forEachBandPair([&](ZtBand& from, ZtBand&) {
            for (const ObjectPtr& object : from.objects) object->copies.reset();
        });
        forEachBandPair([&](ZtBand& from, ZtBand& into) {
            const int headerLevel = headerLevelOf(from);
            for (const ObjectPtr& object : from.objects) {
                if (object->kind == ZtObjectKind::Crosstab) continue;
                copyObject(*object, into, headerLevel);
            }
        });
    }

    // The COLUMNS level whose values a header band shows: header band L + 1 shows level L; -1 for other bands.
    int headerLevelOf(const ZtBand& band) const {
        for (size_t i = 1; i < design.headers.size(); ++i) {
            if (design.headers[i].get() == &band) {
                return static_cast<int>(i) - 1 < work.levelCount() ? static_cast<int>(i) - 1 : -1;
            }
        }
        return -1;
    }

    void copyObject(const ZtObject& model, ZtBand& into, int headerLevel) {
        const auto* box = model.as<BoxObject>();
        const int32_t x = box ? designedLength(box->x) : 0;
        const Single* single = box ? layout.singleAt(x) : nullptr;
        // The subtotals of one level, among the repeated fields and right of them, make one stretch; what else is
        // shown once in it stays once.
        if (single && single->place != Single::Place::WhereALevelCloses) {
            const bool before = single->place == Single::Place::BeforeTheGroups;
            const int32_t to =
                (before ? layout.stretchStart : layout.groupsEnd) + layout.roomLeftOf(single->left, single->place);
            place(model, into, {.shift = to - single->left});
            return;
        }
        const bool inSpan = box && groupCount > 0 && x >= layout.span.left && x < layout.span.right && !single;
        if (box && !inSpan && groupCount > 0) {
            for (const auto& [level, segment] : layout.subtotals) {
                if (segment.holds(x)) return copySubtotal(model, into, level);
            }
        }
        if (!inSpan) {
            const int32_t shift = box && x >= layout.span.right ? layout.endShift : 0;
            place(model, into, {.shift = shift});
            return;
        }
        copyIntoEachGroup(model, *box, into, headerLevel);
    }

    // One copy for each group, or in an outer header level one for each run of groups under the same header value.
    void copyIntoEachGroup(const ZtObject& model, const BoxObject& box, ZtBand& into, int headerLevel) {
        const int32_t x = designedLength(box.x);
        const bool outerLevel = headerLevel >= 0 && headerLevel < work.levelCount() - 1;
        // An object over the fields of a group is as much narrower as the room of the singles that it spans.
        const int32_t spanned = box.width ? layout.roomLeftOf(x + designedLength(box.width)) - layout.roomLeftOf(x) : 0;
        for (int group = 0; group < groupCount;) {
            int runLength = 1;
            if (outerLevel) {
                while (group + runLength < groupCount && sameHeaders(group, group + runLength, headerLevel))
                    ++runLength;
            }
            const CrosstabWorkColumn& first = work.columns[work.rowColumnCount + group * valueCount];
            const CrosstabHeaderValue& header = first.headers[outerLevel ? headerLevel : work.levelCount() - 1];
            const int32_t offset = layout.groupOffsets[group];
            place(model, into,
                  {.shift = offset - layout.roomLeftOf(x),
                   .group = group,
                   .copy = group,
                   .widen = layout.groupOffsets[group + runLength - 1] - offset - spanned,
                   .label = header.text,
                   .crosstabLabel = header.joined.empty() ? header.text : header.joined});
            group += runLength;
        }
    }

    void copySubtotal(const ZtObject& model, ZtBand& into, int level) {
        for (size_t index = 0; index < layout.closings.size(); ++index) {
            const Closing& closing = layout.closings[index];
            if (closing.level != level) continue;
            place(model, into,
                  {.shift = closing.offset,
                   .copy = closing.copy,
                   .closing = closing.copy > 0 ? static_cast<int>(index) : -1,
                   .label = closing.label,
                   .crosstabLabel = closing.label});
        }
    }

    bool sameHeaders(int a, int b, int level) const {
        const auto& first = work.columns[work.rowColumnCount + a * valueCount].headers;
        const auto& second = work.columns[work.rowColumnCount + b * valueCount].headers;
        for (int l = 0; l <= level; ++l) {
            if (first[l].text != second[l].text) return false;
        }
        return true;
    }

    // Where and as what one copy goes: `group` is the value group whose columns it reads, `copy` the number of copies
    // of the template before it.
    struct Placement {
        int32_t shift = 0;
        int group = 0;
        int copy = 0;
        int closing = -1;  // a further place where a level closes, for a subtotal
        int32_t widen = 0;
        std::optional<std::string> label;
        std::optional<std::string> crosstabLabel;  // the header value that its crosstab functions take for "@"
    };

    void place(const ZtObject& model, ZtBand& into, const Placement& placement) {
        ObjectPtr copy = cloneObject(instance, model);
        if (auto* textual = copy->as<TextualObject>()) ownFont(instance, *textual);
        const std::optional<std::string_view> name =
            placement.label ? std::optional<std::string_view>{*placement.label} : std::nullopt;
        const bool computed = copy->as<ComputeObject>() != nullptr;
        forEachAttribute(*copy, [&](const AttributeSlot& slot) {
            if (!slot.value) return;
            slot.value = ztExprCopySubst(slot.value.get(), instance, name);
            // The copy's text is its own: "Sales @yr" reads "Sales 1995" wherever it is shown or written.
            if (name && !computed) slot.value->source = ztCrosstabReplaceAt(*name, slot.value->source);
        });
        if (auto* box = copy->as<BoxObject>()) {
            if (placement.shift != 0 && box->x) {
                setLength(instance, box->x, ZtExprAxis::Horizontal, designedLength(box->x) + placement.shift);
            }
            if (placement.widen != 0 && box->width) {
                setLength(instance, box->width, ZtExprAxis::Horizontal, designedLength(box->width) + placement.widen);
            }
        }
        const int slot = slotOf(placement);
        nameCopy(*copy, placement, slot);
        ZtObject& placed = into.append(std::move(copy));
        const_cast<ZtObject&>(model).copies->objects.push_back(&placed);
        if (auto* field = placed.as<ComputeObject>()) {
            const auto* original = model.as<ComputeObject>();
            field->expression = nullptr;
            pending.push_back({field, &model, original && original->expression ? original->expression->source : "",
                               slot, placement.crosstabLabel});
            return;
        }
        if (auto* column = placed.as<ColumnObject>(); column && instance.table->hasColumn(column->column)) {
            ZtColumnDesc& described = instance.table->columns[column->column];
            if (!described.object) described.object = column;
        }
        // A copy that is to read another group is entered once it does.
        if (slot >= 0) {
            retargeted.push_back({&placed, &model, slot});
            return;
        }
        registerObject(instance, placed);
    }

    // A value column's copy goes by the name of its table column; other copies after the first take a number.
    void nameCopy(ZtObject& copy, const Placement& placement, int slot) {
        auto* column = copy.as<ColumnObject>();
        const bool valueColumn = column && layout.isValueTemplate(column->column);
        const std::string templateName = lowerName(copy.name);
        if (valueColumn) {
            const std::string designName = lowerName(design.table->columns[column->column].name);
            column->column = static_cast<uint16_t>(column->column + placement.group * valueCount);
            if (placement.group == 0 || copy.name.empty()) return;
            copy.name = templateName == designName ? takeName(instance.table->columns[column->column].name)
                                                   : suffixed(copy.name, placement.group);
        } else {
            if (placement.copy == 0 || copy.name.empty()) return;
            copy.name = suffixed(copy.name, placement.copy);
        }
        if (slot >= 0) targets[slot].names[templateName] = lowerName(copy.name);
    }

    // Copies into a further value group, or into a further place where a level closes, read their own columns and
    // computed fields; the others read what their templates read.
    int slotOf(const Placement& placement) {
        if (placement.closing >= 0) {
            const int slot = groupCount + placement.closing;
            targets.try_emplace(slot);
            return slot;
        }
        if (placement.group <= 0) return -1;
        CopyTarget& target = targets[placement.group];
        if (target.shift == 0) {
            target.firstValue = work.rowColumnCount + 1;
            target.lastValue = work.rowColumnCount + valueCount;
            target.shift = placement.group * valueCount;
            for (int c = target.firstValue; c <= target.lastValue; ++c) {
                target.names[lowerName(design.table->columns[c].name)] =
                    lowerName(instance.table->columns[c + target.shift].name);
            }
        }
        return placement.group;
    }

    // Every copy has its name now: computed fields get their expressions, and the other copies in a further group
    // or place read their own columns and fields.
    void finishCopies() {
        // A field can name one that is copied after it, and a name reads only a field that has its expression; so
        // what does not compile is tried again while each round gives some field its expression.
        std::vector<const PendingField*> open;
        for (const PendingField& entry : pending) {
            if (!giveExpression(entry)) open.push_back(&entry);
        }
        for (size_t before = 0; !open.empty() && open.size() != before;) {
            before = open.size();
            std::erase_if(open, [&](const PendingField* entry) { return giveExpression(*entry); });
        }
        for (const PendingField* entry : open) registerObject(instance, *entry->field);
        for (const RetargetedCopy& entry : retargeted) {
            const CopyTarget& target = targets[entry.slot];
            forEachAttribute(*entry.copy, [&](const AttributeSlot& slot) {
                if (slot.value) retarget(*slot.value, target);
            });
            remember(*entry.model, *entry.copy, target);
            registerObject(instance, *entry.copy);
        }
    }

    // A later change of the template reaches the copy the same way.
    static void remember(const ZtObject& model, const ZtObject& copy, const CopyTarget& target) {
        const_cast<ZtObject&>(model).copies->targets[&copy] = target;
    }

    // The header value goes into the tree as it stands; the source text shows it quoted.
    void closeOn(ComputeObject& field, const std::string& label) {
        if (!field.expression) return;
        editNodes(field.expression.get(), [&](ZtExprNode& node) {
            if (node.opcode < Op::CrosstabSumAt || !std::holds_alternative<CrosstabRef>(node.detail)) return true;
            auto& reference = node.as<CrosstabRef>();
            if (reference.headerText.starts_with('@')) reference.headerText = label;
            return true;
        });
        field.expression->source = replaceQuotedAt(field.expression->source, ztCrosstabEscape(label));
    }

    std::string suffixed(const std::string& name, int group) {
        const bool header = name.ends_with("_t");
        return takeName(header ? name.substr(0, name.size() - 2) + "_" + std::to_string(group) + "_t"
                               : name + "_" + std::to_string(group));
    }

    // The proposed name when no object of the report or its design has it, else with a further "_1", "_2" and so
    // on; past 40 characters the first free "obj_" and number.
    std::string takeName(const std::string& proposed) {
        const auto isTaken = [&](const std::string& candidate) {
            const std::string lower = lowerName(candidate);
            return given.contains(lower) || design.objectNames.contains(lower);
        };
        std::string name = freeCrosstabName(proposed, isTaken);
        for (unsigned long n = 1; name.empty(); ++n) {
            if (const std::string numbered = "obj_" + std::to_string(n); !isTaken(numbered)) name = numbered;
        }
        given.insert(lowerName(name));
        return name;
    }

    // Compiles a recorded field, and enters it once it has its expression; false while it has none to show.
    bool giveExpression(const PendingField& entry) {
        const CopyTarget same;
        const CopyTarget& target = entry.slot >= 0 ? targets[entry.slot] : same;
        ComputeObject& field = *entry.field;
        field.expression =
            ztExprCompile(columnScopeOf(instance), renameReferences(entry.source, target), ZtExprKind::Any);
        if (entry.slot >= 0) remember(*entry.model, field, target);
        if (!field.expression && !entry.source.empty()) return false;
        if (field.expression && entry.crosstabLabel) closeOn(field, *entry.crosstabLabel);
        registerObject(instance, field);
        return true;
    }

    ZtInstance& instance;
    ZtInstance& design;
    const CrosstabWork& work;
    const GroupLayout& layout;
    const int valueCount;
    const int groupCount;

    std::vector<PendingField> pending;
    std::vector<RetargetedCopy> retargeted;
    std::map<int, CopyTarget> targets;  // by value group, then by closing after the groups
    std::set<std::string> given;        // the names given to copies so far
};

}  // namespace

void ztCrosstabCopyTemplates(ZtInstance& instance, ZtInstance& design, const CrosstabWork& work,
                             const GroupLayout& layout) {
    TemplateCopier{instance, design, work, layout}.run();
}

}  // namespace zentable
