/*
 * Compiles short definitions and checks the model built from them: bands, report settings, shared
 * expressions and fonts, column edit styles, and the lists that say which objects depend on which
 * data. Nearly all tests take a report from compiled, fetch objects by name and compare fields, so
 * a failure points at the compiler or the model and seldom at painting. One test opens a real
 * report window and moves the mouse cursor. The last one compiles single objects into a report
 * that already exists.
 */
#include <zentable/columns.h>

#include "compiled.h"
#include "fixtures/report.h"
#include "zentable/definition/dependencies.h"
#include "zentable/definition/statements.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/model/attributes.h"

namespace zentable {
namespace {

using testing::ElementsAre;

// The extra attributes come after the box, so a test can write x or y again and the later value is
// the one kept.
std::string text(const std::string& name, const std::string& more, const std::string& band = "detail") {
    return "text(text='t' name=" + name + " band=" + band + box + more + ") ";
}

// Keeps the order of the list, since the tests check order as well as content.
std::vector<std::string> namesIn(const DependencyList& list) {
    std::vector<std::string> names;
    for (const ZtDependEntry& entry : list) names.push_back(entry.object->name);
    return names;
}

// Headers are written as 3, 2, 0 and must come out as 0, 2, 3, which the heights 1, 2 and 3 make
// visible. The color that is no number is dropped without failing the compile.
TEST(Bands, HeadersAndGroupsAreOrderedAndLateTextsCompiled) {
    const auto report =
        compiled("header[3](height=3) header[2](height=2) header[0](height=1 color='nonsense') " + twoColumns +
                 "group(level=7 by=(1, 'v > 0') header.height=10) group(level=2 by=('n') header.height=5 sort='v D') "
                 "column(band=trailer.7 id=1" +
                 box + ") detail(color='255~tif(v > 0, 1, 2)' pointer='Cross!')");
    ASSERT_EQ(report->headers.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(report->headers[i]->height, i + 1);
    EXPECT_FALSE(report->headers[0]->color);
    // In a definition string ~t stands for a tab. The part before it is the constant, here 255,
    // and the part after it is the expression.
    EXPECT_EQ(report->detail.color->longConstant, 255);
    EXPECT_TRUE(report->cursorPerPoint && report->hasRowAttributes);

    // The heights of both group headers added up, 10 + 5.
    EXPECT_EQ(report->groupHeaderHeight, 15);
    EXPECT_TRUE(report->groups[0]->sort.at(0).descending);
    // Groups are sorted by their written level and then renumbered from 0, so level 7 becomes 1.
    // The column's band=trailer.7 still goes by the written level and has to land in this same
    // group.
    EXPECT_EQ(report->groups[1]->level, 1);
    EXPECT_EQ(report->groups[1]->by.size(), 2u);
    EXPECT_EQ(named(report, "n").band, &report->groups[1]->trailer);
}

TEST(Report, SettingsHaveTheirDefaultsAndTheLastValueWins) {
    const auto plain = compiled(twoColumns);
    EXPECT_EQ(plain->color, 0x40000000);
    EXPECT_TRUE(plain->print.collate && plain->gridColumnMove && !plain->selectedMouse);
    // The instance begins with this zero-terminated tag, so the tag has to stay the first thing in
    // its layout.
    EXPECT_STREQ(reinterpret_cast<const char*>(plain.get()), "qzt");

    // The sparse statement names n before the table declares it. Attribute names are matched
    // without regard to case, and a number may carry a plus sign or stand in parentheses.
    const auto report = compiled(
        "sparse(names='n') zentable(processing=4 crosstab.dynamic=yes crosstab.ignorenew=yes "
        "PRINT.Margin.Left=(-5) print.margin.top=+6 color=1 color=4294967295) " +
        twoColumns + "crosstab(sourcenames='First, second,')");
    EXPECT_TRUE(report->selectedMouse);
    EXPECT_EQ(report->print.marginLeft, -5);
    EXPECT_EQ(report->print.marginTop, 6);
    // The second color wins over the first, and 4294967295 wraps to -1 in a signed 32-bit field.
    EXPECT_EQ(report->color, -1);
    EXPECT_EQ(report->sparseNames, "n");
    EXPECT_FALSE(firstCrosstabDef(*report)->dynamic);
    // A crosstab statement gives the report a definition, but no crosstab object.
    EXPECT_EQ(ztFindCrosstabObject(*report), nullptr);
    // Source names are handed to the table's columns in order, so column 2, declared as v, is now
    // called second. Columns are indexed from 1.
    EXPECT_EQ(report->table->columns[2].name, "second");

    // 4294967296 is 2 to the 32nd, which cut to 32 bits would be 0, yet the flag must read as
    // true. The ole range is kept as a signed 16-bit value, so 65534 becomes 65534 - 65536 = -2.
    const auto flags =
        compiled(twoColumns + "rectangle(band=detail name=r moveable=4294967296 hidesnaked=0" + box +
                 ") graph(band=detail name=g range=-2" + box + ") ole(band=detail name=o range=65534" + box + ")");
    EXPECT_TRUE(named(flags, "r").moveable && !named(flags, "r").hideSnaked);
    EXPECT_EQ(named<GraphObject>(flags, "g").range, -2);
    EXPECT_EQ(named<OleObject>(flags, "o").range, -2);
}

// Equal texts on the same axis compile to one shared expression, and equal fonts to one shared
// font. Font faces that differ only in case count as different.
TEST(Objects, EqualValuesAndFontsAreShared) {
    const auto report = compiled(twoColumns + text("a", "font.face='Arial' color='10'") +
                                 text("b", "font.face='Arial'") + text("c", "font.face='arial' y='10'"));
    auto& a = named<TextObject>(report, "a");
    auto& b = named<TextObject>(report, "b");
    auto& c = named<TextObject>(report, "c");
    EXPECT_TRUE(a.x == b.x && a.x->shared);
    EXPECT_TRUE(a.x != a.color && a.x != c.y);  // the same text, on other axes
    EXPECT_TRUE(a.font == b.font && a.font->shared && a.font != c.font);

    // A shared font must not be changed in place. ownFont first gives the object a copy of its
    // own, so clearing the face here leaves b with Arial.
    ownFont(*report, a).face = nullptr;
    EXPECT_EQ(b.font->face->textConstant, "Arial");
}

// The width is the furthest right edge. The bitmap reaches 100 + 200 and its border adds 4, while
// the same border adds nothing to an ole object. A line counts its larger x, whichever end that
// is. A graph sized to the display counts for nothing, and the oval's sum of 4000000000 stops at
// the largest 32-bit value.
TEST(Objects, TheReportIsAsWideAsItsWidestObjectWithItsBorder) {
    const std::pair<std::string, int> cases[] = {
        {"bitmap(band=detail x='100' y='0' width='200' height='1' border='1')", 304},
        {"ole(band=detail x='100' y='0' width='200' height='1' border='1')", 300},
        {"line(band=detail x1='500' y1='0' x2='100' y2='0')", 500},
        {"graph(band=detail x='900' y='0' width='200' height='1' sizetodisplay=1)", 0},
        {"oval(band=detail x='2000000000' y='0' width='2000000000' height='1')", INT32_MAX},
    };
    for (const auto& [statement, width] : cases)
        EXPECT_EQ(compiled(twoColumns + statement)->reportWidth, width) << statement;
}

// Each slot is given its own position as its value: 0, 1, 2 and so on. After compiling, the same
// walk must read the same sequence, so an attribute stored in another's slot, or not read at all,
// shows up as a number out of place.
TEST(Objects, EveryAttributeOfEveryKindIsReadIntoItsOwnSlot) {
    const auto report = compiled(twoColumns);
    for (const ZtObjectKind kind : {ZtObjectKind::Bitmap, ZtObjectKind::Line, ZtObjectKind::RoundRectangle,
                                    ZtObjectKind::Text, ZtObjectKind::Graph, ZtObjectKind::Ole}) {
        std::string statement = std::string{kindName(kind)} + "(band=detail name=o";
        std::vector<std::string> written;
        // This object serves only to list the slots of its kind. The one under test is compiled
        // from the statement put together here.
        forEachAttribute(*makeObject(*report, kind), [&](const AttributeSlot& slot) {
            written.push_back(std::to_string(written.size()));
            // The name is the prefix of the slot's family followed by its own name, the spelling
            // the compiler has to accept.
            statement += " " + std::string{slot.prefix} + std::string{slot.info.name} + "='" + written.back() + "'";
        });
        // Head and box, the graph's own, three axes and nine families of texts.
        EXPECT_TRUE(kind != ZtObjectKind::Graph || written.size() == 8 + 17 + 3 * 23 + 9 * 18);

        const auto filled = compiled(twoColumns + statement + ")");
        std::vector<std::string> read;
        // Compares source texts, because those are kept as written whatever type the attribute
        // has.
        forEachAttribute(named(filled, "o"), [&](const AttributeSlot& slot) { read.push_back(slot.value->source); });
        EXPECT_EQ(read, written);
    }
}

// A column may carry attributes of several edit styles at once, and the word shows which style won
// and with which flags. The limit field is shared between styles: an edit's limit is capped, so
// 40000 becomes 32000, a ddlb keeps its 9, and a spinning edit mask stores its increment of 5
// there. An increment of 3 without the spin attribute leaves it at 0.
TEST(Columns, EditStylesGetTheirWordsAndLimits) {
    struct Case {
        const char* attributes;
        uint32_t word;
        int limit;
    };
    for (const auto& [attributes, word, limit] : {
             Case{"", 0x20000001, 0},
             Case{"edit.case=upper edit.autoselect=no edit.limit=40000", 0x80000001, 32000},
             Case{"edit.validatecode=yes edit.codetable=no editmask.spinincr=3", 0x20C00001, 0},
             Case{"ddlb.sorted=yes ddlb.case=lower ddlb.limit=9 edit.imemode=1", 0x81000002, 9},
             Case{"edit.password=yes ddlb.imemode=1", 0x00000002, 0},
             Case{"checkbox.text='t' checkbox.on='y' checkbox.off='n' checkbox.other='o' checkbox.3d=yes", 0x70000004,
                  0},
             Case{"edit.name='s' radiobuttons.lefttext=yes", 0xA0000008, 1},
             Case{"ddzt.name=c ddzt.datacolumn=a ddzt.displaycolumn=b ddzt.case=upper", 0x08200010, 0},
             Case{"editmask.spinincr=5 editmask.mask='##' editmask.spin=yes", 0x20000020, 5},
         }) {
        const auto report = compiled(twoColumns + "column(band=detail id=1" + box + attributes + ")");
        // The whole word is compared, so a stray flag fails the case just as a missing one does.
        EXPECT_EQ(named<ColumnObject>(report, "n").editStyle.word, word) << attributes;
        EXPECT_EQ(named<ColumnObject>(report, "n").limit, limit) << attributes;
    }
}

// The right edge must fall between 90 and 110 pixels. If the width of 1000 were taken as pixels,
// both points would hit the column.
TEST(Columns, AColumnIsAsWideAsItsWidthInTheReportUnits) {
    const fixtures::Report report{"zentable(units=2) detail(height=200) " + twoColumns +
                                  "data('a', 1) column(band=detail id=1 x='0' y='0' width='1000' height='180')"};
    const auto nameAt = [&](int x) {
        // ztGetObjectUnderMouse takes no point, so the real cursor is moved, and SetCursorPos
        // wants screen coordinates.
        POINT point{x, 5};
        ClientToScreen(report, &point);
        SetCursorPos(point.x, point.y);
        char name[64] = "";
        ztGetObjectUnderMouse(report, name);
        return std::string{name};
    };
    EXPECT_EQ(nameAt(90), "n\t1");
    // Outside the column the answer is an empty string.
    EXPECT_EQ(nameAt(110).substr(0, 1), "");
}

// The first object with id=1 has no name of its own and takes the column's name, n. The second has
// a name and must not take over the column's link to its object.
TEST(Columns, AColumnObjectIsBoundToItsColumn) {
    const auto report = compiled(twoColumns +
                                 "column(band=detail id=1 tabsequence=0 checkbox.text='t' checkbox.on='y/1' "
                                 "checkbox.off='n'" +
                                 box + ") column(band=detail id=1 name=second" + box +
                                 ") "
                                 "column(band=detail format='#' id=2 edit.format='0'" +
                                 box + ")");
    const auto& n = named<ColumnObject>(report, "n");
    EXPECT_EQ(report->table->columns[1].object, &n);
    // A checkbox is stored as a value list: text, tab, data, with a slash between entries. The
    // slash inside y/1 is doubled so that it is not taken for a separator.
    EXPECT_EQ(report->table->columns[1].values, "t\ty//1/t\tn");
    // A written tab sequence of 0 is stored as 32766.
    EXPECT_EQ(n.tabSequence, 32766);
    // A column without a format gets the general one.
    EXPECT_EQ(n.format->source, "[general]");
    EXPECT_EQ(n.width->axis, ZtExprAxis::Horizontal);
    EXPECT_EQ(named<ColumnObject>(report, "v").format->formatType, 16u);
    EXPECT_EQ(named<ColumnObject>(report, "v").edit.format->formatType, 2u);
    // A column with neither position nor size is still accepted. compiles is used because this
    // definition brings its own zentable statement.
    EXPECT_TRUE(compiles("zentable(processing=7) detail(text='t') " + twoColumns + "column(band=detail id=1)"));
}

// The text t needs c1, c1 needs c2 and c2 needs c3, each declared later than its user, so
// expressions can be resolved only once all objects are known. C3 also shows that field names
// ignore case.
TEST(Deferred, ExpressionsMayNameLaterFields) {
    const auto report =
        compiled(twoColumns + "column(band=detail id=1" + box + ") " + text("t", "x='5~tc1' y='7~tnothing'") +
                 compute("c1", "c2 + 1") + compute("c2", "C3 * 2") + compute("c3", "v") + compute("self", "self + 1"));
    const auto& c1 = named<ComputeObject>(report, "c1");
    // Computed fields are numbered from 1001, apart from the ids of table columns.
    EXPECT_EQ(c1.id, 1001);
    EXPECT_EQ(c1.expression->numberConstant, nullNumber);
    // The type comes through the whole chain: c1 is numeric because v is, so its format type
    // differs from that of the char column n.
    EXPECT_EQ(c1.format->formatType, 2u);
    EXPECT_EQ(named<ColumnObject>(report, "n").format->formatType, 1u);

    const auto& t = named<TextObject>(report, "t");
    EXPECT_TRUE(t.x->root && t.x->axis == ZtExprAxis::Horizontal && report->hasRowAttributes);
    // An expression with an unknown name falls back to the default of 0 and not to the written
    // constant 7. The source text is kept all the same.
    EXPECT_TRUE(t.y->isDefault && t.y->longConstant == 0);
    EXPECT_EQ(t.y->source, "7\tnothing");
    // A field that refers to itself cannot be resolved and also gets the default.
    EXPECT_TRUE(named<ComputeObject>(report, "self").expression->isDefault);
}

// Each list must name the objects to refresh when its subject changes. References are followed
// through computed fields, so c1 is listed under v although it names only c2.
TEST(Dependencies, ObjectsAreListedByWhatTheyShow) {
    const auto report = compiled(
        twoColumns + "column(band=header id=1" + box + ") " + compute("c1", "c2 + 1") + compute("c2", "v[-1]") +
        compute("total", "sum(v for page)") + text("clock", "font.escapement='0~tsecond(now())'") +
        text("mark", "color='0~tif(isRowNew(currentRow()) or isSelected(), 1, 0)' pointer='a~tn'") +
        text("back", "", "background"));
    const ZtTable& table = *report->table;
    EXPECT_THAT(namesIn(table.columns[1].dependents), ElementsAre("n"));
    EXPECT_THAT(namesIn(table.columns[2].dependents), ElementsAre("c1", "c2", "total"));
    // c1 reads the previous row through c2's v[-1], so a change in one row affects what another
    // shows. The page total is not marked in this way.
    EXPECT_TRUE(table.columns[2].dependents[0].showsOtherRows && !table.columns[2].dependents[2].showsOtherRows);
    // The order follows the bands, not the statements: back is written last but lies in the
    // background band, so it comes first.
    EXPECT_THAT(namesIn(report->pageDependents), ElementsAre("back", "n", "total"));
    EXPECT_THAT(namesIn(table.rowSetDependents), ElementsAre("total"));
    EXPECT_THAT(namesIn(report->clockDependents), ElementsAre("clock"));
    EXPECT_THAT(namesIn(report->currentRowDependents), ElementsAre("mark"));
    EXPECT_TRUE(table.usesSelection);

    // Unregistering takes the object out of each list it was in and leaves the order of the others
    // alone.
    ztUnregisterDependencies(*report, named(report, "total"));
    EXPECT_THAT(namesIn(report->pageDependents), ElementsAre("back", "n"));
    EXPECT_THAT(namesIn(table.columns[2].dependents), ElementsAre("c1", "c2"));
}

// g is listed under n although none of its texts names that column, because isRowModified concerns
// the whole row. The currentRow call inside its operand has to be found as well.
TEST(Dependencies, EveryTextFamilyOfAGraphAndTheOperandOfIsRowModifiedAreWalked) {
    const auto report = compiled(twoColumns + "graph(band=detail name=g values.labeldispattr.textcolor='0~tv' " +
                                 "pie.dispattr.font.escapement='0~tif(isRowModified(currentRow()), 1, 0)'" + box +
                                 ") " + text("t", "font.orientation='0~tlen(n)'"));
    const ZtTable& table = *report->table;
    EXPECT_THAT(namesIn(table.columns[1].dependents), ElementsAre("g", "t"));
    EXPECT_THAT(namesIn(table.columns[2].dependents), ElementsAre("g"));
    EXPECT_THAT(namesIn(report->currentRowDependents), ElementsAre("g"));
    EXPECT_THAT(namesIn(table.rowSetDependents), ElementsAre("g"));
}

// Compiling refuses such a loop, so it is made by hand: a, first the constant 1, is pointed at b,
// which already uses a.
TEST(Dependencies, FieldsThatNameEachOtherAreWalkedOnce) {
    const auto report = compiled(twoColumns + compute("a", "1") + compute("b", "a + v") + text("t", "color='0~ta'"));
    named<ComputeObject>(report, "a").expression = ztExprCompile(columnScopeOf(*report), "b", ZtExprKind::Any);
    // From t the walk goes to a, b and v, and then meets a again, where it must stop. v gains t as
    // a dependent and lists b only once.
    ztRegisterDependencies(*report, named(report, "t"));
    EXPECT_THAT(namesIn(report->table->columns[2].dependents), ElementsAre("b", "t"));
}

// Each graph owns a range of the aggregate list, with end one past its last. The background graph
// takes 0 and 1 and the foreground graph gets 2, although it is written first. Equal sums in two
// graphs are not shared.
TEST(Dependencies, GraphsOwnTheirAggregatesInTheOrderOfTheBands) {
    const auto report = compiled(twoColumns + "graph(band=foreground name=last values='sum(v for graph)'" + box +
                                 ") "
                                 "graph(band=background name=first values='sum(v for graph), max(v for graph)'" +
                                 box + ")");
    EXPECT_EQ(named<GraphObject>(report, "first").aggregates.end, 2);
    EXPECT_EQ(named<GraphObject>(report, "last").aggregates.first, 2);
    EXPECT_EQ(named<GraphObject>(report, "last").aggregates.end, 3);
}

// Compiles one object into a finished report. A failed attempt must leave nothing behind, neither
// in the band nor in the column's link to its object.
TEST(Objects, ALiveReportTakesAnObjectOnlyIfItIsSound) {
    const auto report = compiled(twoColumns + "group(level=5 by=(1))");
    const auto create = [&](ZtObjectKind kind, const std::string& attributes) {
        support::Tokenizer tokens{attributes};
        ZtCompileContext context{*report, tokens};
        return ztCompileObject(context, kind);
    };
    // The first attempt lacks a band, the second has a checkbox with only its on value.
    EXPECT_EQ(create(ZtObjectKind::Column, "id=1" + box), nullptr);
    EXPECT_EQ(create(ZtObjectKind::Column, "band=detail id=1 checkbox.on='y'" + box), nullptr);
    EXPECT_TRUE(report->detail.objects.empty() && !report->table->columns[1].object);

    // In a finished report groups are addressed by position from 1, so trailer.1 means groups[0],
    // whose written level was 5. The sum for group 1 is added to that same group's aggregates.
    const ZtObject* total = create(ZtObjectKind::Compute, "band=trailer.1 expression='sum(v for group 1)'" + box);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->band, &report->groups[0]->trailer);
    EXPECT_EQ(report->groups[0]->aggregates->size(), 1u);
}

}  // namespace
}  // namespace zentable
