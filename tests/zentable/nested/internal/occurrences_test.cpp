/*
 * Exercises the occurrences of nested reports, which keep what belongs to one parent row and one
 * report object. Tests save child definitions into a library, compile a parent that names them and
 * open it, whereupon the layout creates the occurrences. To look at a row's child it has to be
 * bound: one child instance serves all rows of an object, so a binding to one row keeps the others
 * out until it is undone. Later tests measure children this way and follow their width into the
 * parent's layout.
 */
#include "../nested.h"
#include "fixtures/dialogs.h"
#include "support/os/scope.h"
#include "zentable/nested/occurrence.h"
#include "zentable/nested/placement.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/sliding.h"

using namespace nested_test;
using zentable::ReportObject;

namespace {

// The name must exist in the report and belong to a nested report, as neither is checked.
ReportObject& objectOf(ZtInstance& report, const char* name) { return *report.objectNamed(name)->as<ReportObject>(); }

// The children's rows come with their definitions.
const std::string staff = employees("select id, name from emp", "data(7, 'Gil', 8, 'Hal')");

// The same as a grid: names at x 20, 120 wide, and ids at x 200, 50 wide, laid out as 2 + 120 + 2 + 50 pixels.
const std::string gridStaff = [] {
    // The id column is added because the plain definition shows only the names, and the width of a
    // grid depends on its visible columns.
    std::string grid = employees("select id, name from emp",
                                 "column(band=detail id=1" + at(200, 1, 50, 16) + arial + ") data(7, 'Gil', 8, 'Hal')");
    // The 7 is the length of "units=1", which is replaced where it first occurs, among the
    // settings of the report.
    return grid.replace(grid.find("units=1"), 7, "units=1 processing=1");
}();
constexpr int32_t gridColumnsWidth = 174;

class Nested : public WithLibrary {
protected:
    // The names that a row's occurrence of the object holds.
    static std::string namesOf(ZtInstance& report, const char* object, int32_t row) {
        const zentable::NestedBinding binding{report, objectOf(report, object), row};
        return binding ? namesIn(binding.child->window) : "<none>";
    }

    // Gives the parent its three departments as inline data, so no database is needed. It hides
    // the inherited function, which tests call by its full name when they bring a whole
    // definition.
    ZtInstance* parent(const std::string& nested, const std::string& more = "") const {
        return WithLibrary::parent(departments(nested, more, "units=1 color=16777215", inline_));
    }
};

TEST_F(Nested, RowsOfTheChildDefinitionAreCopiedIntoEveryOccurrence) {
    save("emps", staff);
    ZtInstance* instance = parent(nestedEmployees());
    const Report report{instance, fixtures::hidden};
    // No connection is set up, so the two names can only come from the data saved with the
    // definition.
    for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(namesOf(*instance, "staff", row), "Gil Hal") << row;
    const auto* occurrence = zentable::ztNestedFind(*instance, objectOf(*instance, "staff"), 2);
    ASSERT_TRUE(occurrence);
    EXPECT_TRUE(occurrence->flags & zentable::ZtNestedOccurrence::RowsFromDefinition);
}

TEST_F(Nested, BindingsOfOneRowNestAndOtherRowsWait) {
    save("emps", staff);
    ZtInstance* instance = parent(nestedEmployees());
    const Report report{instance, fixtures::hidden};
    ReportObject& object = objectOf(*instance, "staff");
    ASSERT_TRUE(zentable::ztNestedFind(*instance, object, 2));

    ZtInstance* child = zentable::ztNestedBind(*instance, object, 0);
    ASSERT_TRUE(child);
    // The child is still bound to row 0, so a request for row 2 gets nothing rather than taking
    // the child away.
    EXPECT_EQ(zentable::ztNestedBind(*instance, object, 2), nullptr);
    // Binding the same row again is counted, so it takes two unbinds to release it. After the
    // first one, row 2 is still refused.
    EXPECT_EQ(zentable::ztNestedBind(*instance, object, 0), child);
    zentable::ztNestedUnbind(*child);
    EXPECT_EQ(zentable::ztNestedBind(*instance, object, 2), nullptr);
    zentable::ztNestedUnbind(*child);
    // The last unbind takes the rows out of the child again, and binding row 2 puts that row's two
    // in. The pointer stays the same, as it is one child for all rows.
    EXPECT_EQ(child->table->rowCount(), 0);
    ASSERT_EQ(zentable::ztNestedBind(*instance, object, 2), child);
    EXPECT_EQ(child->table->rowCount(), 2);
    zentable::ztNestedUnbind(*child);
}

TEST_F(Nested, AParentWithoutRowsHasNoOccurrences) {
    save("emps", staff);
    // An empty source leaves the parent with neither data nor a retrieval.
    ZtInstance* instance = WithLibrary::parent(departments(nestedEmployees(), "", "units=1", ""));
    const Report report{instance, fixtures::hidden};
    EXPECT_FALSE(zentable::ztNestedCreate(*instance, objectOf(*instance, "staff"), 0, true));
    EXPECT_EQ(zentable::nestedChildOf(*instance, objectOf(*instance, "staff")), nullptr);
}

TEST_F(Nested, ObjectsNumberedOneAndThreeLeaveTheSecondSlotEmpty) {
    save("emps", staff);
    const std::string second = "report(band=detail name=second dataobject='emps'" + at(350, 2, 100, 40) + ")";
    ZtInstance* instance = parent(nestedEmployees() + second + nestedEmployees("third"));
    const Report report{instance, fixtures::hidden};
    ASSERT_EQ(objectOf(*instance, "third").position, 3);

    // Only the second object loses its occurrences. The slot is indexed by position less one, so
    // it must keep an empty place at index 1 for the third object to be found at index 2.
    zentable::freeOccurrences(*instance, &objectOf(*instance, "second"), true);
    const auto* slot = zentable::ztNestedRowSlot(*instance, zentable::NestedBand::Detail, 0, false);
    ASSERT_TRUE(slot);
    ASSERT_EQ(slot->size(), 3u);
    EXPECT_EQ((*slot)[1], nullptr);
    EXPECT_EQ(namesOf(*instance, "third", 0), "Gil Hal");
}

TEST_F(Nested, AReportThatNestsItselfIsShownOnceThenRefused) {
    // The definition names itself in capitals, so the recursion is only noticed when names are
    // compared without regard to case.
    save("loop",
         departments("report(band=detail name=inner dataobject='LOOP' height.autosize=yes" + at(140, 2, 200, 40) + ")",
                     "", "units=1", inline_));
    ZtInstance* instance =
        parent("report(band=detail name=outer dataobject='loop' height.autosize=yes" + at(140, 2, 200, 40) + ")");
    // The message boxes are caught before the report is opened, since opening and painting it can
    // already raise one.
    fixtures::MessageBoxes boxes;
    const Report report{instance, {.style = WS_VISIBLE}};
    fixtures::pumpMessages();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Detected recursion of the nested report LOOP.");
    EXPECT_EQ(boxes.captions[0], "Zentable Error");
    // The outermost level still shows its departments; the refusal concerns the level inside it.
    // Once recursion has been found, the next row gets no child at all.
    EXPECT_EQ(namesOf(*instance, "outer", 0), "Sales Works Stock");
    EXPECT_TRUE(instance->nested->recursionFound);
    EXPECT_EQ(namesOf(*instance, "outer", 1), "<none>");
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    // A repaint goes through the same rows again and must not repeat the message.
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(Nested, AMissingDefinitionIsReportedOnceAndLeavesTheRowsEmpty) {
    // Nothing is saved under the name emps, so each of the three rows lacks its child, yet there
    // is one message for all.
    ZtInstance* instance = parent(nestedEmployees());
    fixtures::MessageBoxes boxes;
    const Report report{instance, {.style = WS_VISIBLE}};
    fixtures::pumpMessages();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Load of the nested report emps failed.");
    for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(namesOf(*instance, "staff", row), "<none>") << row;
    // The occurrence exists in spite of the failure, and its flag tells a failed load from a row
    // that was never laid out.
    const auto* occurrence = zentable::ztNestedFind(*instance, objectOf(*instance, "staff"), 0);
    ASSERT_TRUE(occurrence);
    EXPECT_TRUE(occurrence->flags & zentable::ZtNestedOccurrence::LoadFailed);
}

TEST_F(Nested, MeasuringAddsTheBorderAllowanceOncePerChildRow) {
    save("emps", staff);
    ZtInstance* instance = parent(nestedEmployees() + nestedEmployees("boxed", " border='2'") +
                                  nestedEmployees("shadowed", " border='1'"));
    const Report report{instance, fixtures::hidden};
    // As the printer measures it: the preview shows that, converted to the screen.
    const support::Restore printing{instance->printing, true};
    const support::Restore previewing{instance->printPreview, false};
    const auto height = [&](const char* name) {
        return zentable::nestedReportHeight(*instance, objectOf(*instance, name), nullptr, 1, false);
    };
    const int32_t plain = height("staff");
    // The child has two rows of 18 pixels, and its header comes on top.
    EXPECT_GT(plain, 2 * 18);
    // The plain height already includes an allowance of 2 for each child row. A border of 4 adds 2
    // * 2 = 4 over the two rows, and a shadow of 16 adds 2 * 14 = 28.
    EXPECT_EQ(height("boxed"), plain + 2 * (4 - 2));
    EXPECT_EQ(height("shadowed"), plain + 2 * (16 - 2));
}

}  // namespace

TEST_F(Nested, TheFirstOccurrenceOfAReportNameIsRememberedWithItsDepthAndPlace) {
    save("emps", staff);
    ZtInstance* instance = parent(nestedEmployees("staff", " dataobject='EMPS'") + nestedEmployees("again"));
    const Report report{instance, fixtures::hidden};
    ReportObject& object = objectOf(*instance, "staff");
    const auto* first = zentable::ztNestedFind(*instance, object, 0);
    const auto* third = zentable::ztNestedFind(*instance, object, 2);
    ASSERT_TRUE(first && third);
    // Different heights are needed here, or the y compared below could belong to either
    // occurrence.
    ASSERT_LT(first->y, third->y);

    // Names are met without regard to case, and the one met first stays.
    ASSERT_EQ(instance->nested->names.size(), 1u);
    const zentable::ZtNestedNameEntry& entry = instance->nested->names.at("emps");
    EXPECT_EQ(entry.occurrence, first->serial);
    EXPECT_EQ(entry.depth, 1);
    EXPECT_EQ(entry.y, first->y);

    ZtInstance* child = zentable::ztNestedBind(*instance, object, 0);
    ASSERT_TRUE(child);
    // Row 0 is the remembered occurrence itself and doesn't count as seen before. Row 2 has the
    // same name at the same depth but is another occurrence, so it does.
    EXPECT_FALSE(zentable::ztNestedSeenAtDepth(*child));
    zentable::ztNestedUnbind(*child);
    child = zentable::ztNestedBind(*instance, object, 2);
    ASSERT_TRUE(child);
    EXPECT_TRUE(zentable::ztNestedSeenAtDepth(*child));
    EXPECT_TRUE(zentable::ztNestedBind(*instance, object, 2));
    zentable::ztNestedUnbindChain(*child);
    // The row was bound twice, and each call takes one binding off: 2, 1, 0. Without a binding
    // there is no occurrence to compare, and the answer is false.
    EXPECT_EQ(child->nested->bindCount, 1);
    zentable::ztNestedUnbindChain(*child);
    EXPECT_EQ(child->nested->bindCount, 0);
    EXPECT_FALSE(zentable::ztNestedSeenAtDepth(*child));

    // A slot stored for no band of the parent lands in the detail band's.
    EXPECT_EQ(zentable::ztNestedStoreSlot(*instance, zentable::NestedBand::None, 1, {}), zentable::NestedBand::Detail);
    // The empty slot replaced the one that row 1 had, while row 2 keeps its occurrence.
    EXPECT_EQ(zentable::ztNestedFind(*instance, object, 1), nullptr);
    EXPECT_TRUE(zentable::ztNestedFind(*instance, object, 2));

    // The names go with the rows.
    SendMessageA(report, ZTM_RESET, 0, 0);
    EXPECT_TRUE(instance->nested->names.empty());
}

TEST_F(Nested, TheLayoutGivesEveryRowThatShowsANestedReportItsOccurrence) {
    save("emps", staff);
    const auto nestedIn = [](const char* band, const char* name) {
        return "report(band=" + std::string{band} + " name=" + name + " dataobject='emps'" + at(140, 2, 200, 40) + ")";
    };
    ZtInstance* instance = WithLibrary::parent(
        "release 5; zentable(units=1 color=16777215) header(height=50) detail(height=50) summary(height=50)"
        " footer(height=50) table(" +
        column("id", "long") + column("name", "char(20)") + ") " + inline_ + " " + nestedIn("detail", "rows") +
        nestedIn("header", "top") + nestedIn("summary", "total") + nestedIn("footer", "bottom") +
        nestedIn("foreground", "over"));
    const Report report{instance, fixtures::hidden};
    // One digit for each row, 1 where the occurrence exists and has been retrieved.
    const auto made = [&](const char* name) {
        std::string rows;
        for (int32_t row = 0; row < 3; ++row) {
            const auto* occurrence = zentable::ztNestedFind(*instance, objectOf(*instance, name), row);
            rows += occurrence && occurrence->retrieved ? '1' : '0';
        }
        return rows;
    };
    EXPECT_EQ(made("rows"), "111");
    // Outside the detail band an occurrence hangs on a single row: the first for the header, the
    // last for the summary and the footer. The layout makes none for the foreground.
    EXPECT_EQ(made("top"), "100");
    EXPECT_EQ(made("total"), "001");
    EXPECT_EQ(made("bottom"), "001");
    EXPECT_EQ(made("over"), "000");
    EXPECT_EQ(namesOf(*instance, "rows", 1), "Gil Hal");
}

TEST_F(Nested, AQuietReportAndItsChildrenShowNoMessage) {
    // The definition emps is never saved, so the load fails two levels down, in a child of the
    // report that has the style.
    save("mid", departments(nestedEmployees("inner"), "", "units=1", inline_));
    // The first round shows that a message does come up without the style; otherwise an empty list
    // in the second would prove nothing.
    for (const DWORD quiet : {DWORD{0}, DWORD{ZT_STYLE_QUIET}}) {
        SCOPED_TRACE(quiet);
        ZtInstance* instance =
            parent("report(band=detail name=outer dataobject='mid' height.autosize=yes" + at(140, 2, 200, 40) + ")");
        fixtures::MessageBoxes boxes;
        const Report report{instance, {.style = WS_VISIBLE | quiet}};
        fixtures::pumpMessages();
        EXPECT_EQ(namesOf(*instance, "outer", 1), "Sales Works Stock");
        if (quiet) {
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], "Load of the nested report emps failed.");
        }
    }
}

TEST_F(Nested, AGridChildIsAsWideAsItsColumnsAndTheRoomOfItsBorder) {
    save("emps", gridStaff);
    // Pairs of a border style and the pixels it adds to the width. The frame of style 3 depends on
    // the system's settings, so it is asked for at run time.
    const std::pair<int, int32_t> borders[] = {{0, 2}, {1, 8}, {2, 2}, {3, 2 * GetSystemMetrics(SM_CXFRAME)},
                                               {4, 2}, {5, 4}, {6, 4}};
    std::string objects;
    for (const auto& [border, room] : borders) {
        objects += nestedEmployees("b" + std::to_string(border), " border='" + std::to_string(border) + "'");
    }
    ZtInstance* instance = parent(objects);
    const Report report{instance, fixtures::hidden};
    // The measuring takes no row as an argument but uses the one being evaluated, which this sets
    // to 1.
    const zentable::ForRow row{*instance, 1};
    for (const auto& [border, room] : borders) {
        const std::string name = "b" + std::to_string(border);
        EXPECT_EQ(zentable::ztNestedAutoWidth(*instance, objectOf(*instance, name.c_str()), 0), gridColumnsWidth + room)
            << border;
    }

    // The row's child is bound for the measuring only; a child bound to another row cannot be measured.
    ReportObject& object = objectOf(*instance, "b0");
    ZtInstance* child = zentable::ztNestedBind(*instance, object, 1);
    ASSERT_TRUE(child);
    EXPECT_EQ(zentable::ztNestedAutoWidth(*instance, object, 0), gridColumnsWidth + 2);
    // The count is still 1, so the measuring gave back the binding it took and left the caller's
    // alone.
    EXPECT_EQ(child->nested->bindCount, 1);
    instance->evalRow = 2;
    // The child is held by row 1 while row 2 is evaluated, so it can't be measured and the given
    // 99 comes back. The calls above pass 0, which can't be mistaken for a real width.
    EXPECT_EQ(zentable::ztNestedAutoWidth(*instance, object, 99), 99);
    zentable::ztNestedUnbind(*child);
    EXPECT_EQ(child->nested->bindCount, 0);
}

TEST_F(Nested, APrintedGridChildStartsAColumnThatPassesThePageEdgeOnTheNextPage) {
    save("emps", gridStaff);
    ZtInstance* instance = parent(nestedEmployees());
    const Report report{instance, fixtures::hidden};
    const zentable::ForRow row{*instance, 0};
    ReportObject& object = objectOf(*instance, "staff");
    {
        // Pages 150 pixels wide: the ids would end at 174, and begin at 150 + 2 instead.
        const support::Restore printing{instance->printing, true};
        const support::Restore width{instance->view.clientWidth, 150};
        // With the origin at 0 the page edge falls at exactly 150, and using the screen's metrics
        // for output keeps the pixels unconverted.
        const support::Restore origin{instance->view.paintOrigin, POINT{}};
        const support::Restore resolution{instance->metrics.output, instance->metrics.screen};
        EXPECT_EQ(zentable::ztNestedAutoWidth(*instance, object, 0), 152 + 50 + 2);
    }
    // The block has restored the screen's state, so the gap at the page edge must be gone as well:
    // 174 + 2 rather than 204.
    EXPECT_EQ(zentable::ztNestedAutoWidth(*instance, object, 0), gridColumnsWidth + 2);
}

TEST_F(Nested, AReportIsAsWideAsItsSlidingGridChildrenOnceItIsPainted) {
    save("emps", gridStaff);
    // The second position overrides the first and makes the object only 20 wide, so a width of 176
    // can only come from the grid's columns.
    ZtInstance* instance = parent(nestedEmployees("staff", " slideleft=yes" + at(140, 2, 20, 40)));
    const Report report{instance, {.style = WS_VISIBLE}};
    // The child's width enters the report's width during painting, so the paint has to be finished
    // before it is read.
    UpdateWindow(report);
    EXPECT_EQ(instance->reportWidth, 140 + gridColumnsWidth + 2);
    zentable::ZtPaintContext context{nullptr};
    EXPECT_EQ(zentable::ztObjectWidth(*instance, objectOf(*instance, "staff"), context, 1), gridColumnsWidth + 2);
}

TEST_F(Nested, AnObjectSlidingLeftKeepsItsDistanceFromTheRightEdgeOfAGridChild) {
    save("emps", gridStaff);
    ZtInstance* instance = parent(
        nestedEmployees(), "text(band=detail name=note text='x' slideleft=yes" + at(350, 2, 40, 16) + arial + ")");
    const Report report{instance, fixtures::hidden};
    zentable::ZtPaintContext context{nullptr};
    // 10 pixels right of the object's design edge at 140 + 200, so 10 right of the child's at 140 + 174 + 2.
    EXPECT_EQ(zentable::ztSlideLeftX(*instance, *instance->objectNamed("note"), context, 1),
              140 + gridColumnsWidth + 2 + 10);
}

TEST_F(Nested, EveryCompositeReportAroundAChildReachesItsRightEdge) {
    // Both levels use the same definition with a single row and differ only in the report placed
    // inside.
    const auto composite = [](const std::string& nested) {
        return "release 5; zentable(units=1 color=16777215 processing=5) header(height=0) detail(height=300)"
               " footer(height=0) table(" +
               column("amount", "number") + ") data(1) " + nested;
    };
    save("emps", gridStaff);
    save("middle", composite("report(band=detail name=staff dataobject='emps' nest_arguments=((\"amount\"))" +
                             at(140, 10, 100, 100) + ")"));
    ZtInstance* instance = WithLibrary::parent(
        composite("report(band=detail name=middle dataobject='middle'" + at(30, 10, 100, 200) + ")"));
    const Report report{instance, fixtures::hidden};
    ZtInstance* mid = zentable::ztNestedBind(*instance, objectOf(*instance, "middle"), 0);
    ASSERT_TRUE(mid);
    // Before measuring, the design widths hold: 140 + 100 = 240 for the middle report and 30 + 100
    // = 130 around it.
    EXPECT_EQ(mid->reportWidth, 240);
    EXPECT_EQ(instance->reportWidth, 130);
    {
        ReportObject& object = objectOf(*mid, "staff");
        // The occurrence may or may not exist by now, and the measuring needs one.
        ASSERT_TRUE(zentable::ztNestedFind(*mid, object, 0) || zentable::ztNestedCreate(*mid, object, 0, true));
        const zentable::ForRow row{*mid, 0};
        EXPECT_EQ(zentable::ztNestedAutoWidth(*mid, object, 0), gridColumnsWidth + 2);
    }
    // Measuring the innermost grid widens both reports around it: the middle one to 140 + 176 =
    // 316, the outer one to 30 + 316 = 346. The middle report stays bound to its row until this
    // has been checked.
    EXPECT_EQ(mid->reportWidth, 140 + gridColumnsWidth + 2);
    EXPECT_EQ(instance->reportWidth, 30 + 140 + gridColumnsWidth + 2);
    zentable::ztNestedUnbind(*mid);
}
