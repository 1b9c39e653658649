// The HEADER, DETAIL, FOOTER, SUMMARY and GROUP statements.
#include "zentable/definition/attribute_values.h"
#include "zentable/definition/readers.h"
#include "zentable/definition/report_statements.h"
#include "zentable/model/saturate.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;

int32_t readHeight(Context& context) { return saturate<int32_t>(readNumber(context)); }

// The text only waits in pendingBands until compilePendingTexts runs, so a later pointer for the
// same band replaces it uncompiled. The cursor flag is set at once, whether or not the text
// compiles later.
void readBandPointer(Context& context, ZtBand& band) {
    context.pendingBands[&band].pointer = readText(context);
    context.instance.cursorPerPoint = true;
}

// Accepted only under rich text processing, where the text is read to move past it and then
// dropped.
void skipRichText(Context& context, ZtBand&) {
    require(context.instance.processing == Processing::RichText);
    readText(context);
}

constexpr ValueReader<ZtBand> bandKeywords[] = {
    {"color", [](Context& c, ZtBand& band) { c.pendingBands[&band].color = readText(c); }},
    {"height", [](Context& c, ZtBand& band) { band.height = readHeight(c); }},
    {"height.autosize", [](Context& c, ZtBand& band) { band.autoHeight = ztReadBoolean(c); }},
    {"pointer", readBandPointer},
    {"text", skipRichText},
};

// Keeps the chain ordered by headerIndex, which is one less than the statement's index. With bands
// 0 and 2 present, index 3 having made the latter, index 2 gives headerIndex 1 and lands between
// them.
ZtBand& ztMakeHeaderBand(BandChain& chain, int index) {
    auto band = std::make_unique<ZtBand>(BandKind::Header);
    band->headerIndex = static_cast<uint16_t>(index - 1);
    const auto indexOf = [](const auto& other) { return other->headerIndex; };
    const auto place = std::ranges::lower_bound(chain, band->headerIndex, {}, indexOf);
    return **chain.insert(place, std::move(band));
}

// Group colors and pointers are compiled as they are read, while those of the other bands wait as
// texts.
ExprRef readShared(Context& context, ZtExprKind kind) {
    if (kind == ZtExprKind::Pointer) context.instance.cursorPerPoint = true;
    return ztInternAttr(context, ztCompileAttr(context, kind));
}

// A quoted item is an expression and a bare number is a column position. Neither is interned, so
// each entry of the list has its own node.
ExprRef readByItem(Context& context) {
    if (context.tokens.at(SH_TOKEN_STRING)) return ztCompileAttr(context, ZtExprKind::Any);
    const ZtTable& table = *context.instance.table;
    // Positions count from 1 and index both column lists directly, without subtracting one.
    const auto number = static_cast<size_t>(readNumber(context, 1, table.columnCount()));
    // A computed column is about to become a computed field, which only its name will reach.
    if (context.scope().columns[number].type == ZtColumnType::None) {
        return deferExpr(context, table.columns[number].name, ZtExprKind::Any);
    }
    ExprRef reference = ztExprColumnRef(context.scope(), static_cast<int>(number));
    require(reference != nullptr);
    return reference;
}

// A repeated "by" replaces the earlier list. The loop reads an item before it looks for the
// closing parenthesis, so an empty pair is not taken as an empty list.
void ztCompileByList(Context& context, ZtGroup& group) {
    group.by.clear();
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN));
    do {
        group.by.push_back(readByItem(context));
        acceptMark(context, ",");
    } while (!context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
}

// The text may name computed fields, so the finishing pass parses it.
void readGroupSort(Context& context, ZtGroup& group) {
    // The whole text sits in a single key for now. It is not put in the deferred queue, unlike the
    // placeholders of deferExpr.
    group.sort = {ZtSortKey{makePlaceholder(context.scope(), readText(context), ZtExprKind::String)}};
}

constexpr ValueReader<ZtGroup> groupKeywords[] = {
    {"by", ztCompileByList},
    {"header.color", [](Context& c, ZtGroup& g) { g.header.color = readShared(c, ZtExprKind::Long); }},
    {"header.height", [](Context& c, ZtGroup& g) { g.header.height = readHeight(c); }},
    {"header.pointer", [](Context& c, ZtGroup& g) { g.header.pointer = readShared(c, ZtExprKind::Pointer); }},
    {"level", [](Context& c, ZtGroup& g) { g.level = static_cast<uint16_t>(readNumber(c, 0, UINT16_MAX)); }},
    {"newpage", [](Context& c, ZtGroup& g) { g.newPage = ztReadBoolean(c); }},
    {"resetpagecount", [](Context& c, ZtGroup& g) { g.resetPageCount = ztReadBoolean(c); }},
    {"sort", readGroupSort},
    {"trailer.color", [](Context& c, ZtGroup& g) { g.trailer.color = readShared(c, ZtExprKind::Long); }},
    {"trailer.height", [](Context& c, ZtGroup& g) { g.trailer.height = readHeight(c); }},
    {"trailer.pointer", [](Context& c, ZtGroup& g) { g.trailer.pointer = readShared(c, ZtExprKind::Pointer); }},
};

}  // namespace

void compileBand(ZtCompileContext& context, ZtBand& band) {
    while (const auto keyword = readKeyword(context)) {
        // One keyword table serves several kinds of band, so the keywords that some kinds do not
        // allow are turned away here, before their values are read.
        require(keyword != "height.autosize" || band.kind == BandKind::Detail);
        require(keyword != "text" || band.kind != BandKind::Summary);
        require(readValue(context, *keyword, bandKeywords, band));
    }
}

void ztCompileHeader(ZtCompileContext& context, int index) {
    BandChain& chain = context.instance.headers;
    // Index 1 means the header that the chain already starts with, so the chain must not be empty.
    // Higher indexes add a band.
    ZtBand& band = index > 1 ? ztMakeHeaderBand(chain, index) : *chain.front();
    // Unlike the other bands, a header keeps nothing from an earlier statement.
    band.height = 0;
    band.color = band.pointer = nullptr;
    // Texts left from an earlier statement would otherwise be compiled later and bring back the
    // color or pointer just cleared.
    context.pendingBands.erase(&band);
    compileBand(context, band);
}

void ztCompileGroup(ZtCompileContext& context) {
    auto group = std::make_unique<ZtGroup>();
    readValues(context, groupKeywords, *group);
    // Both "by" and a level above 0 are required. The check comes before the insertion, so a
    // rejected group never enters the report.
    require(!group->by.empty() && group->level != 0);

    auto& groups = context.instance.groups;
    require(groups.size() < INT16_MAX);
    // Taken before the group joins: a scope made anew would let expressions name the computed columns, which leave
    // the table before the report is finished.
    ZtColumnScope& scope = context.scope();
    // Groups stay sorted by level whatever order the statements come in: with levels 1 and 3
    // present, level 2 goes between them.
    const auto place =
        std::ranges::lower_bound(groups, group->level, {}, [](const auto& other) { return other->level; });
    groups.insert(place, std::move(group));
    // The scope was made before this group joined, so its count has to be brought up to date by
    // hand.
    scope.groupCount = static_cast<int>(groups.size());
}

// Each pending store is emptied as it is taken, so a second call has nothing to repeat. A text
// that does not compile is not deferred here: it leaves the attribute null, which ztInternAttr
// passes through.
void compilePendingTexts(ZtCompileContext& context) {
    const auto compile = [&](const std::string& text, ZtExprKind kind) {
        return tryCompile(context, text, kind, ExprForm::Attribute);
    };
    if (const Text pointer = std::exchange(context.pendingPointer, {})) {
        context.instance.pointer = compile(*pointer, ZtExprKind::Pointer);
    }
    for (const auto& [band, texts] : std::exchange(context.pendingBands, {})) {
        if (texts.color) band->color = ztInternAttr(context, compile(*texts.color, ZtExprKind::Long));
        if (texts.pointer) band->pointer = ztInternAttr(context, compile(*texts.pointer, ZtExprKind::Pointer));
    }
}

}  // namespace zentable
