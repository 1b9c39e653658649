// The blocks of report objects: the head that they share, then each kind's own fields.
#include "support/os/scope.h"
#include "zentable/model/attributes.h"
#include "zentable/persistence/image/transfer.h"

namespace zentable::image {
namespace {

// Both Transfer::objects and head use this offset: the first reads the kind before an object
// exists, the second stores it again from the finished object.
constexpr size_t kindAt = 32;

// Handles the fields between 8 and 35. The links at 0, 4 and 16 belong to Transfer::objects, and
// the fields of each kind start at 36, so nothing can grow past 35 here without moving them all.
void head(Transfer& t, Fields block, ZtObject& object) {
    block.name(8, object.name);
    t.expr(block, 12, object.visible);
    t.exprs(block, 20, {&object.tag, &object.pointer});
    block.put<uint16_t>(kindAt, static_cast<uint16_t>(object.kind));

    // The state of slideUp is spread over two bytes, DirectlyAbove as 0x80 at 34 and AllAbove as
    // 0x01 at 35. The two locals carry it through the flags calls, which fill them when a block is
    // read.
    bool allAbove = object.slideUp == SlideUp::AllAbove;
    bool directlyAbove = object.slideUp == SlideUp::DirectlyAbove;
    block.flags<uint8_t>(
        34, {{0x10, object.rightToLeft}, {0x20, object.autoWidth}, {0x40, object.hideSnaked}, {0x80, directlyAbove}});
    block.flags<uint8_t>(35, {{0x01, allAbove},
                              {0x02, object.slideLeft},
                              {0x04, object.sizeToDisplay},
                              {0x08, object.autoHeight},
                              {0x10, object.labelCopy},
                              {0x20, object.moveable},
                              {0x40, object.resizeable}});
    // Joins the two bits again. If a block has both set, AllAbove wins; when writing, the object
    // just gets back the state it had.
    object.slideUp = allAbove ? SlideUp::AllAbove : directlyAbove ? SlideUp::DirectlyAbove : SlideUp::No;
}

// Height comes before width. The four expressions take 16 bytes, so a box at 52 ends where the
// next field starts at 68.
void box(Transfer& t, Fields block, size_t at, BoxObject& object) {
    t.exprs(block, at, {&object.x, &object.y, &object.height, &object.width});
}

// The attribute tables are in the order of the stored records.
template <class Record>
void inOrder(Transfer& t, Fields block, Record& record, std::span<const Attribute<Record>> attributes, size_t first = 0,
             size_t end = SIZE_MAX) {
    // The index in the table alone fixes the offset, wherever the run begins: entry 3 goes to 12
    // even when first is 3. An entry put into the middle of a table would move all those after it.
    for (size_t i = first; i < std::min(end, attributes.size()); ++i)
        t.expr(block, 4 * i, record.*attributes[i].member);
}

// Entries 0 to 9 go to offsets 0 to 36. The last two are transferred by name because escapement at
// 44 comes before orientation at 40, an order that inOrder would turn round.
void fontAttrs(Transfer& t, Fields block, ZtFontAttrs& font) {
    inOrder(t, block, font, fontAttributes(), 0, 10);
    t.expr(block, 44, font.escapement);
    t.expr(block, 40, font.orientation);
}

// The background starts at 40 and the color is at 48, which leaves room for two background
// attributes; a third would land on the color.
void textual(Transfer& t, Fields block, TextualObject& object) {
    t.font(block, 36, object.font);
    inOrder(t, block.part(40), object.background, backgroundAttributes());
    t.expr(block, 48, object.color);
}

void slice(Fields block, size_t at, AggregateSlice& aggregates) {
    block.field<int32_t>(at, aggregates.first);
    block.field<int32_t>(at + 4, aggregates.end);
}

void bitmap(Transfer& t, Fields block, BitmapObject& object) {
    t.expr(block, 36, object.fileName);
    t.expr(block, 60, object.invert);
    box(t, block, 40, object);
    t.expr(block, 64, object.border);
    t.expr(block, 56, object.stretch);
    t.exprs(block, 72, {&object.rotation, &object.page});
    t.expr(block, 68, object.transparentColor);
}

// Transfers at most one block, chosen by the style. When reading, the style must be loaded by
// then: column transfers its word at 92 before it calls this, and the style is passed as a copy of
// that moment.
void editStyle(Transfer& t, Fields holder, size_t at, ZtEditStyle style, ZtEditStyleInfo& edit) {
    // Yields a block only if the style is of the wanted kind and the link gives one. An empty
    // result sends the chain below on to the next kind, so a style of none of the four kinds
    // leaves the link untouched.
    const auto record = [&](EditKind kind, size_t size) {
        const auto block = style.is(kind) ? holder.link(at, BlockType::EditStyle) : std::nullopt;
        if (block) block->size(size);
        return block;
    };
    if (const auto dropDown = record(EditKind::DropDownReport, 20)) {
        dropDown->text(0, edit.reportName);
        dropDown->text(4, edit.displayColumn);
        dropDown->text(8, edit.dataColumn);
        dropDown->field<uint16_t>(12, edit.percentWidth);
        dropDown->field<uint16_t>(14, edit.lines);
    } else if (const auto plain = record(EditKind::Edit, 8)) {
        t.expr(*plain, 0, edit.format);
        plain->field<uint16_t>(4, edit.focusRectangle);
    } else if (const auto masked = record(EditKind::EditMask, 12)) {
        t.expr(*masked, 0, edit.mask);
        masked->text(4, edit.spinRange);
        masked->field<uint16_t>(8, edit.focusRectangle);
        masked->field<uint16_t>(10, edit.spinIncrement);
    } else if (const auto checkBox = record(EditKind::CheckBox, 16)) {
        checkBox->text(0, edit.text);
        checkBox->text(4, edit.on);
        checkBox->text(8, edit.off);
        checkBox->text(12, edit.other);
    }
}

void column(Transfer& t, Fields block, ColumnObject& object) {
    textual(t, block, object);
    box(t, block, 52, object);
    t.exprs(block, 68, {&object.alignment, &object.border});
    t.expr(block, 80, object.protect);
    t.expr(block, 76, object.format);
    block.field<int32_t>(84, object.rowOffset);
    block.field<uint16_t>(88, object.column);
    block.field<uint16_t>(90, object.tabSequence);
    block.field<uint32_t>(92, object.editStyle.word);
    block.text(96, object.editName);
    editStyle(t, block, 100, object.editStyle, object.edit);
    block.field<uint16_t>(104, object.limit);
    block.field<uint16_t>(108, object.imeMode);
    block.field<char>(110, object.accelerator);
    block.flags<uint8_t>(111, {{0x01, object.criteriaRequired},
                               {0x02, object.criteriaOverrideEdit},
                               {0x04, object.bitmapName},
                               {0x08, object.crosstabRepeat},
                               {0x20, object.lineRemove},
                               {0x40, object.multiline}});
    // Four flags of the byte at 111 are stored a second time here under other bits:
    // criteriaRequired is 0x01 there and 0x80 here. A change to one of these four has to be made
    // in both lists.
    block.flags<uint16_t>(112, {{0x80, object.criteriaRequired},
                                {0x40, object.criteriaOverrideEdit},
                                {0x20, object.bitmapName},
                                {0x10, object.crosstabRepeat}});
}

// Repeat, line removal and multiline have a 16-bit field each here, while column packs them into
// bits. The last one, at 92, ends at 94, the size given in kindLayouts.
void compute(Transfer& t, Fields block, ComputeObject& object) {
    textual(t, block, object);
    box(t, block, 52, object);
    t.exprs(block, 68, {&object.format, &object.expression, &object.alignment, &object.border});
    block.field<uint16_t>(84, object.id);
    block.field<uint16_t>(86, object.crosstabRepeat);
    block.field<uint16_t>(88, object.lineRemove);
    block.field<uint16_t>(92, object.multiline);
}

// Serves three entries of kindLayouts. The offsets leave room for five pen attributes from 36,
// four brush attributes from 56 and two background attributes from 72, before the box at 80.
void shape(Transfer& t, Fields block, ShapeObject& object) {
    inOrder(t, block.part(36), object.pen, penAttributes());
    inOrder(t, block.part(56), object.brush, brushAttributes());
    inOrder(t, block.part(72), object.background, backgroundAttributes());
    box(t, block, 80, object);
    // The box ends at 96, which is the whole size of the other shapes. Only a round rectangle goes
    // on, with two expressions at 96 and 100 that make up its 104 bytes.
    if (auto* round = object.as<RoundRectangleObject>())
        t.exprs(block, 96, {&round->ellipseHeight, &round->ellipseWidth});
}

// The background lies before the pen, the other way round than in shape, so the two layouts can't
// share their offsets.
void line(Transfer& t, Fields block, LineObject& object) {
    inOrder(t, block.part(36), object.background, backgroundAttributes());
    inOrder(t, block.part(44), object.pen, penAttributes());
    t.exprs(block, 64, {&object.x1, &object.y1, &object.x2, &object.y2});
}

void text(Transfer& t, Fields block, TextObject& object) {
    textual(t, block, object);
    t.exprs(block, 52, {&object.alignment, &object.border});
    box(t, block, 60, object);
    t.expr(block, 76, object.text);
}

void tableBlob(Transfer& t, Fields block, TableBlobObject& object) {
    block.text(52, object.table);
    block.text(56, object.keyClause);
    t.exprs(block, 60, {&object.templateFile, &object.oleClass, &object.clientName});
    box(t, block, 36, object);
    t.expr(block, 72, object.border);
    block.field<uint16_t>(76, object.column);
}

// The font attributes lie in place here, not in a linked font block as in textual. A display takes
// 84 bytes: the legend's starts at 1072 and the next field is at 1156. From 60 on that leaves room
// for six display attributes.
void graphDisplay(Transfer& t, Fields block, GraphDisplay& display) {
    fontAttrs(t, block, display.font);
    inOrder(t, block.part(60), display, displayAttributes());
}

// Other writers leave an address of their own in these fields.
void dateLimit(Transfer& t, Fields axis, size_t at, ExprRef& limit) {
    // When reading, the link is followed only if it leads to an expression block whose top kind is
    // DateTime. With anything else, limit keeps the value it had and the field isn't treated as an
    // error. Writing goes straight to the expression.
    if (axis.reading()) {
        constexpr size_t dateTimeNodeSize = 40;
        const std::optional<Fields> top = axis.peek(at, BlockType::Expression, dateTimeNodeSize);
        if (!top || top->get<uint16_t>(0) != static_cast<uint16_t>(ZtExprKind::DateTime)) return;
    }
    t.expr(axis, at, limit);
}

// An axis takes 260 bytes, 92 of its own and two displays of 84. The three axes of a graph thus
// lie at 264, 524 and 784 and end at 1044, where its perspective is.
void graphAxis(Transfer& t, Fields block, GraphAxis& axis) {
    graphDisplay(t, block.part(92), axis.display);
    graphDisplay(t, block.part(176), axis.labelDisplay);
    t.expr(block, 0, axis.autoScale);
    t.expr(block, 8, axis.dropLines);
    t.expr(block, 4, axis.displayEveryNLabels);
    // Entries 0 to 2 were transferred above, in an order of their own, and entries 10 and 11, at
    // 40 and 44, need dateLimit. That is why the table is taken in two runs, 3 to 9 and from 12
    // on.
    inOrder(t, block, axis, axisAttributes(), 3, 10);
    dateLimit(t, block, 40, axis.maxValDateTime);
    dateLimit(t, block, 44, axis.minValDateTime);
    inOrder(t, block, axis, axisAttributes(), 12);
}

void graph(Transfer& t, Fields block, GraphObject& object) {
    box(t, block, 40, object);
    t.expr(block, 56, object.color);
    t.expr(block, 260, object.border);
    t.exprs(block, 60, {&object.backColor, &object.shadeColor});
    t.expr(block, 36, object.graphType);
    t.expr(block, 88, object.title);
    graphDisplay(t, block.part(92), object.titleDisplay);
    graphDisplay(t, block.part(176), object.pieDisplay);
    graphAxis(t, block.part(524), object.seriesAxis);
    graphAxis(t, block.part(264), object.categoryAxis);
    graphAxis(t, block.part(784), object.valuesAxis);
    t.exprs(block, 1048, {&object.rotation, &object.elevation});
    t.expr(block, 1044, object.perspective);
    t.exprs(block, 68, {&object.series, &object.seriesSort, &object.category, &object.categorySort, &object.values});
    t.exprs(block, 1060, {&object.spacing, &object.overlapPercent});
    t.expr(block, 1056, object.depth);
    t.expr(block, 1068, object.legend);
    graphDisplay(t, block.part(1072), object.legendDisplay);
    slice(block, 1156, object.aggregates);
    block.field<int16_t>(1172, object.range);
}

void crosstab(Transfer& t, Fields block, ZtCrosstabDef& object) {
    // The flag holds while the expressions below are transferred and is put back on leaving the
    // function. The variable needs its name: an unnamed temporary would be gone before the next
    // line.
    const support::Restore ofSource{t.sourceColumns, true};
    t.exprs(block, 36, {&object.columns, &object.rows, &object.values});
    block.text(48, object.sourceNames);
    slice(block, 52, object.aggregates);
    block.field<uint8_t>(60, object.crosstabOnly);
    block.field<uint8_t>(61, object.dynamic);
}

void report(Transfer& t, Fields block, ReportObject& object) {
    box(t, block, 36, object);
    t.expr(block, 52, object.border);
    block.text(60, object.dataObject);
    block.text(56, object.criteria);
    t.exprArray(block, 68, object.nestArguments);
    block.field<uint16_t>(72, object.position);
    block.flags<uint16_t>(74, {{0x8000, object.newPage}, {0x4000, object.trailFooter}});
}

void ole(Transfer& t, Fields block, OleObject& object) {
    box(t, block, 36, object);
    t.expr(block, 52, object.border);
    t.expr(block, 60, object.target);
    t.expr(block, 56, object.groupBy);
    block.field<int32_t>(76, object.activation);
    block.field<int32_t>(80, object.displayType);
    block.field<int32_t>(84, object.contentsAllowed);
    block.field<int32_t>(88, object.linkUpdateOptions);
    block.field<int32_t>(92, object.binaryIndex);
    slice(block, 96, object.aggregates);
    block.field<int16_t>(112, object.range);
    // Derived from binaryIndex, so this has to come after the transfer of the field at 92.
    block.put<uint16_t>(114, object.binaryIndex != 0 ? 16384 : 0);
    block.text(116, object.clientName);
    block.field<uint16_t>(124, object.type);
    // The type was transferred just above, so this test also works on a freshly read object. Other
    // types have no block at 120.
    if (object.type != OleObject::linkType) return;
    if (const std::optional<Fields> link = block.link(120, BlockType::OleLink)) {
        link->size(16);
        link->text(0, object.smiRetrieve);
        link->text(4, object.smiThematicDomain);
        link->text(8, object.smiGeoDomain);
    }
}

struct KindLayout {
    size_t size;
    void (*fields)(Transfer&, Fields, ZtObject&);
};

// The cast isn't checked at run time: Record must fit the object that makeObject gives for the
// kind at this place in kindLayouts. The lambda captures nothing, which lets it become a plain
// function pointer.
template <class Record, void (*fields)(Transfer&, Fields, Record&)>
constexpr KindLayout layout(size_t size) {
    return {size, [](Transfer& t, Fields block, ZtObject& object) { fields(t, block, static_cast<Record&>(object)); }};
}

// The value of ZtObjectKind is the index, so the entries must stay in the order of the
// enumeration. An entry missing at the end would still compile and leave a size of 0 and a null
// function.
constexpr KindLayout kindLayouts[objectKindCount] = {
    layout<BitmapObject, bitmap>(84), layout<ColumnObject, column>(116),   layout<ComputeObject, compute>(94),
    layout<ShapeObject, shape>(96),   layout<LineObject, line>(80),        layout<ShapeObject, shape>(96),
    layout<ShapeObject, shape>(104),  layout<TextObject, text>(80),        layout<TableBlobObject, tableBlob>(80),
    layout<GraphObject, graph>(1176), layout<ZtCrosstabDef, crosstab>(64), layout<ReportObject, report>(76),
    layout<OleObject, ole>(128),
};

size_t ztImageObjectSize(ZtObjectKind kind) { return kindLayouts[static_cast<size_t>(kind)].size; }

}  // namespace

void Transfer::objects(Fields bandBlock, ZtBand& band) {
    uint32_t previous = 0;
    size_t index = 0;
    // When writing, the index decides whether another block follows. When reading, the object just
    // appended makes the incremented index equal to the size, so the condition is false and only
    // the stored link can continue the chain.
    for (auto block = bandBlock.link(16, BlockType::Object, !band.objects.empty()); block;
         block = block->link(0, BlockType::Object, ++index < band.objects.size())) {
        if (blocks.reading()) {
            // The kind is needed to make the object, so it is read ahead of head, and checked
            // because it becomes an index into kindLayouts.
            const auto kind = block->get<uint16_t>(kindAt);
            require(kind < objectKindCount);
            // The objects of all bands are noted by block number when reading, and by address when
            // writing, for objectReference to look up. Whatever refers to an object must therefore
            // be transferred after the bands.
            placed[block->number()] = &band.append(makeObject(instance, static_cast<ZtObjectKind>(kind)));
        } else {
            numbers[band.objects[index].get()] = block->number();
        }
        ZtObject& object = *band.objects[index];
        block->size(ztImageObjectSize(object.kind));
        // The exchange gives the number of the block before and keeps this one for the next pass.
        // With blocks 7 and 9 the back links are 0 and 7, and the band gets 9 as its last object
        // below.
        block->backLink(4, std::exchange(previous, block->number()));
        block->backLink(16, bandBlock.number());
        head(*this, *block, object);
        kindLayouts[static_cast<size_t>(object.kind)].fields(*this, *block, object);
    }
    bandBlock.backLink(20, previous);
}

// An object is made with a blank font of its own, which the first holder of a block gives to all.
void Transfer::font(Fields holder, size_t at, std::shared_ptr<ZtFontAttrs>& font) {
    constexpr size_t sharedMarkAt = 54;
    const auto [block, isNew] = shared(holder, at, BlockType::Font, font, [&](Fields) { return font; });
    if (!block) return;
    block->size(60);
    // Only the first holder of a block transfers the attributes. Later ones find them done and go
    // on to mark the block as shared, so a font with a single holder gets no mark.
    if (isNew) return fontAttrs(*this, *block, *font);
    if (blocks.reading()) font->shared = true;
    block->put<uint16_t>(sharedMarkAt, 1);
}

void Transfer::objectReference(Fields holder, size_t at, ZtObject*& object) {
    if (!blocks.reading()) {
        // An object that was not written with any band has no number, and the field is then left
        // alone.
        if (const auto found = numbers.find(object); found != numbers.end()) holder.put<uint32_t>(at, found->second);
    } else if (const auto number = holder.get<uint32_t>(at)) {
        const auto found = placed.find(number);
        require(found != placed.end());
        object = found->second;
    }
}

}  // namespace zentable::image
