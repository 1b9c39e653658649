// The description records of the report, its table and the other object kinds, seen from inside.
#include <gmock/gmock.h>

#include <zentable/persistence.h>

#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "zentable/crosstab/object_records.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

using namespace zentable;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Two tests count on this layout. The detail band's objects stand in the order line, rectangle,
// round rectangle, report, and are later fetched by that position. Column c is a blob between two
// longs, so data() gives three values a row: 'x"y', 1, null for a, b, d, then 'z', null, 2. The
// document name is longer than the 31 characters that the record keeps.
const std::string shapes =
    "zentable(units=1 print.documentname='A document name that is longer than thirty-one letters') "
    "detail(height=20) table(column=(type=char(10) name=a dbname='t.a') column=(type=long name=b dbname='b' key=yes) "
    "column=(type=blob name=c dbname='c') column=(type=long name=d dbname='d') "
    "retrieve=\"select a, b from t where b = :low\" arguments=(('low', number), ('names', stringlist)) "
    "sort='a A, b D') data('x\"y', 1, null, 'z', null, 2) "
    "line(band=detail name=rule x1='1' y1='2' x2='3' y2='4' pen.style='1' pen.color='255' slideleft=yes) "
    "rectangle(band=detail name=box x='5' y='6' width='7' height='8' brush.color='65280' brush.hatch='2') "
    "roundrectangle(band=detail name=round x='1' y='1' width='9' height='9' ellipseheight='3' ellipsewidth='4') "
    "report(band=detail name=inner dataobject='child' criteria='c' nest_arguments=(('b'), ('a')) newpage=yes "
    "x='0' y='0' width='50' height='10')";

TEST(ObjectRecords, OtherKindsGiveTheirAttributeTexts) {
    fixtures::Report report{shapes, fixtures::hidden};
    ZtInstance& instance = *instanceOf(report);
    ZtObjectInfoWalk walk = ztObjectInfoBegin(instance);
    ZtBandInfo band;
    std::vector<std::string> detail;
    // The first call fills the first band's record and each further one the next, until a call
    // returns false. The walk remembers the band it stands on.
    for (bool more = ztObjectInfoFirstBand(walk, band); more; more = ztObjectInfoNextBand(walk, band)) {
        if (band.kind != BandInfoKind::Detail) continue;
        // The object walk runs over the band that the band walk has just given, so it must start
        // while the detail band is current. It ends with a null pointer.
        for (const ZtObject* object = ztObjectInfoFirstObject(walk); object; object = ztObjectInfoNextObject(walk))
            detail.push_back(object->name);
    }
    // Objects come in the order of the definition, which the positions used below rely on.
    EXPECT_THAT(detail, ElementsAre("rule", "box", "round", "inner"));

    const auto& objects = instance.detail.objects;
    ZtLineInfo line;
    // as<> gives a null pointer for an object of another kind, and its result is dereferenced
    // here. The position and the kind must therefore agree with the order in shapes.
    ztObjectInfoLine(*objects[0]->as<LineObject>(), line);
    // Coordinates and colours come as the texts of the definition, not as numbers, while yes/no
    // attributes such as slideleft become flags.
    EXPECT_STREQ(line.x2, "3");
    EXPECT_STREQ(line.pen.color, "255");
    EXPECT_EQ(line.flags.slideLeft, 1u);
    ZtShapeInfo box;
    ztObjectInfoShape(*objects[1]->as<ShapeObject>(), box);
    EXPECT_STREQ(box.box.width, "7");
    EXPECT_STREQ(box.brushColor, "65280");
    EXPECT_STREQ(box.brushHatch, "2");
    ZtRoundRectInfo round;
    ztObjectInfoRoundRect(*objects[2]->as<RoundRectangleObject>(), round);
    EXPECT_STREQ(round.ellipseHeight, "3");
    EXPECT_STREQ(round.ellipseWidth, "4");
    ZtNestedInfo nested;
    ztObjectInfoNested(*objects[3]->as<ReportObject>(), nested);
    EXPECT_STREQ(nested.dataObject, "child");
    EXPECT_STREQ(nested.criteria, "c");
    // The size is asserted alone; the order of the two arguments, b before a in the definition, is
    // not compared.
    ASSERT_EQ(nested.nestArguments.size(), 2u);
    EXPECT_TRUE(nested.newPage);
    // All records are read before the walk ends, since ending it empties its list of bands.
    ztObjectInfoEnd(walk);
    EXPECT_TRUE(walk.bands.empty());
}

TEST(ObjectRecords, TheReportAndItsTable) {
    fixtures::Report report{shapes, fixtures::hidden};
    ZtObjectInfoWalk walk = ztObjectInfoBegin(*instanceOf(report));
    ZtReportInfo settings;
    ztObjectInfoReport(walk, settings);
    // The 31st character is the blank after "longer". It belongs to the expected text, as the name
    // is cut and not trimmed.
    EXPECT_EQ(settings.documentName, "A document name that is longer ");  // 31 characters
    EXPECT_EQ(settings.units, ZtUnits::Pixels);

    ZtTableInfo table;
    ztObjectInfoTable(walk, table);
    EXPECT_EQ(table.source, DataSource::Select);
    // The count takes in all four columns, the blob too, although the column walk further down
    // gives two.
    EXPECT_EQ(table.columnCount, 4);
    ASSERT_EQ(table.sort.size(), 2u);
    // The direction is kept in lower case: "b D" in the definition gives 'd'.
    EXPECT_EQ(table.sort[1].second, 'd');
    // An argument is its name and a number for its type: number gives 1 and stringlist gives 4.
    EXPECT_THAT(table.arguments,
                ElementsAre(std::pair<std::string, int>{"low", 1}, std::pair<std::string, int>{"names", 4}));
    // The SELECT is given as written, with :low still in place of a value.
    EXPECT_EQ(table.sql, "select a, b from t where b = :low");
    // Blob columns carry no value; a quote in a text gets its tilde.
    EXPECT_EQ(table.data, "data(\"x~\"y\", 1,null \"z\",null  2,) ");

    // The columns stop before the first blob column.
    std::vector<std::string> columns;
    // Unlike the first call of the band walk, this one fills no record. It sets the walk before
    // the first column, and the Next call then delivers that column too.
    ztObjectInfoFirstColumn(walk);
    // One record serves all passes and is overwritten by the next call, so the name, width and key
    // are copied out into a string first.
    for (ZtTableColumnInfo column; ztObjectInfoNextColumn(walk, column);)
        columns.push_back(std::string{column.name} + " " + std::to_string(column.width) + (column.key ? " key" : ""));
    // char(10) has width 10 and a long has width 4. Column d is an ordinary long, yet it is
    // missing because it comes after the blob c.
    EXPECT_THAT(columns, ElementsAre("a 10", "b 4 key"));
}

TEST(ObjectRecords, TheColumnsPassOverThoseThatModifyDeleted) {
    fixtures::Report report{shapes, fixtures::hidden};
    // Modify answers with an empty text when it succeeds. The assertion stops the test here if the
    // column could not be destroyed.
    ASSERT_EQ(report.modify("destroy column a"), "");
    ZtObjectInfoWalk walk = ztObjectInfoBegin(*instanceOf(report));
    std::vector<int> numbers;
    ztObjectInfoFirstColumn(walk);
    for (ZtTableColumnInfo column; ztObjectInfoNextColumn(walk, column);) numbers.push_back(column.number);
    // Column b keeps its number 2 after a is gone, so numbers are not closed up. The walk still
    // ends at the blob, which leaves 2 as the whole list.
    EXPECT_THAT(numbers, ElementsAre(2));
}

TEST(ObjectRecords, ALibraryEntryListsTheFilesItNeeds) {
    const fixtures::TempFolder folder;
    const std::string library = folder / "files.lib";
    // The library file must exist before the save, so an empty one is written first.
    fixtures::writeFile(library, fixtures::emptyLibrary());
    ZtInstance* saved = fixtures::compileReport(
        "zentable(units=1) detail(height=20) table(column=(type=long name=b dbname='b')) "
        "bitmap(band=detail filename='logo.bmp' x='0' y='0' width='9' height='9') "
        "report(band=detail dataobject='child' x='0' y='0' width='50' height='10')");
    ASSERT_EQ(ztSaveLibrary(saved, library.c_str(), "parent.zto"), 1);
    // The test owns the compiled instance and frees it before asking for the list, which can then
    // come from nothing but the library file.
    ztFree(saved);
    const char* libraries[] = {library.c_str()};
    // The entry saved as "parent.zto" is found without its extension. The bitmap's file name comes
    // back as written, while the nested report's 'child' gains ".zto". The order of the list is
    // left open.
    EXPECT_THAT(ztListEntryFiles(libraries, 1, "parent"), UnorderedElementsAre("logo.bmp", "child.zto"));
    // An unknown entry gives an empty list.
    EXPECT_THAT(ztListEntryFiles(libraries, 1, "missing"), testing::IsEmpty());
}

TEST(ObjectRecords, KeptDataIsTheFirstBlock) {
    fixtures::Report report{shapes, fixtures::hidden};
    ZtInstance& instance = *instanceOf(report);
    // The length is passed without the terminating zero: 5 for "first" and 6 for "second".
    ztKeepInstanceData(instance, "first", 5);
    ztKeepInstanceData(instance, "second", 6);
    // This must be an assertion that ends the test, because the next line dereferences the
    // pointer. The second call to keep data has not replaced the block of the first.
    ASSERT_NE(keptInstanceData(instance), nullptr);
    EXPECT_EQ(*keptInstanceData(instance), "first");
}

TEST(ObjectRecords, AGraphAndATableBlobGiveTheirTexts) {
    fixtures::Report report{
        "zentable(units=1) detail(height=60) "
        "table(column=(type=long name=id dbname='t.id') column=(type=blob name=photo dbname='t.photo')) "
        "graph(band=detail name=g graphtype='7' title='Sales' category='id' values='sum(id for graph)' "
        "category.label='Region' values.maximumvalue='100' title.dispattr.font.face='Arial' "
        "values.labeldispattr.textcolor='255' moveable=1 x='0' y='0' width='100' height='50') "
        "tableblob(band=detail name=blob id=2 table='t' keyclause='id = 1' oleclass='Paint.Picture' clientname='Photo' "
        "slideleft=yes x='0' y='0' width='9' height='9')",
        fixtures::hidden};
    ZtInstance& instance = *instanceOf(report);
    ZtObjectInfoWalk walk = ztObjectInfoBegin(instance);
    const auto& detail = instance.detail.objects;

    ZtGraphInfo graph;
    // The graph is defined first and the table blob second, so they stand at positions 0 and 1 of
    // the detail band.
    ztObjectInfoGraph(*detail[0]->as<GraphObject>(), graph);
    EXPECT_STREQ(graph.texts[0], "7");                // graph type
    EXPECT_STREQ(graph.texts[9], "Sales");            // title
    EXPECT_STREQ(graph.category.texts[4], "Region");  // the axis label
    EXPECT_STREQ(graph.values.texts[8], "100");       // maximum value
    // An attribute that the definition leaves out is a null pointer, not an empty text; this graph
    // defines no series.
    EXPECT_EQ(graph.series.texts[4], nullptr);
    EXPECT_STREQ(graph.title.font.face, "Arial");
    EXPECT_STREQ(graph.values.labelDisplay.textColor, "255");
    // The colour was given for values.labeldispattr, so it shows in labelDisplay and leaves the
    // neighbouring display record of the same axis unset.
    EXPECT_EQ(graph.values.display.textColor, nullptr);
    EXPECT_EQ(graph.flags.moveable, 1u);
    EXPECT_EQ(graph.flags.slideLeft, 0u);

    ZtTableBlobInfo blob;
    // The object itself names its column by id=2. The database name "t.photo" is that of the
    // second table column, which is why the blob must stay second in the table.
    ztObjectInfoTableBlob(walk, *detail[1]->as<TableBlobObject>(), blob);
    EXPECT_STREQ(blob.table, "t");
    EXPECT_STREQ(blob.keyClause, "id = 1");
    EXPECT_STREQ(blob.columnDbName, "t.photo");
    EXPECT_STREQ(blob.oleClass, "Paint.Picture");
    EXPECT_STREQ(blob.clientName, "Photo");
    EXPECT_EQ(blob.templateFile, nullptr);
    EXPECT_EQ(blob.flags.slideLeft, 1u);
    ztObjectInfoEnd(walk);
}

// Names that repeat without regard to case, reserved words and names that are no identifiers give no list at all.
TEST(ObjectRecords, ACrosstabDefinitionGivesItsListsAndItsValidSourceNames) {
    // The first case ends in a comma, which adds no empty fourth name. In the others one bad name
    // empties the whole list, so the valid "region" before it is lost too.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"region, yr, amount,", {"region", "yr", "amount"}},
        {"region, Region", {}},
        {"region, data", {}},
        {"region, 1yr", {}},
    };
    for (const auto& [names, expected] : cases) {
        fixtures::Report report{
            "detail(height=20) table(column=(type=long name=id dbname='id')) "
            "crosstab(band=foreground columns=\"id\" rows=\"id\" values=\"sum(id for "
            "crosstab)\" sourcenames=\"" +
                std::string{names} + "\")",
            fixtures::hidden};
        ZtInstance& instance = *instanceOf(report);
        ZtObjectInfoWalk walk = ztObjectInfoBegin(instance);
        ZtCrosstabInfo crosstab;
        // The crosstab is the sole object that this definition puts in the foreground band, hence
        // position 0.
        ztObjectInfoCrosstab(walk, *instance.foregroundBand().objects[0]->as<ZtCrosstabDef>(), crosstab);
        EXPECT_EQ(crosstab.sourceNames, expected) << names;
        // Rejected source names do not touch the rest of the record: the values text is expected
        // in all four cases.
        EXPECT_STREQ(crosstab.values, "sum(id for crosstab)");
        EXPECT_FALSE(crosstab.crosstabOnly);
        EXPECT_FALSE(crosstab.dynamic);
        ztObjectInfoEnd(walk);
    }
}

TEST(ObjectRecords, TheReportWidthCountsEveryPrintColumn) {
    // The rectangle's right edge is at 10 + 90 = 100, which is the width the report has without
    // print columns.
    const std::string box =
        " detail(height=20) table(column=(type=long name=id dbname='id')) "
        "rectangle(band=detail name=r x='10' y='0' width='90' height='9')";
    fixtures::Report plain{"zentable(units=1)" + box, fixtures::hidden};
    EXPECT_EQ(ztReportPixelWidth(*instanceOf(plain)), 100);
    fixtures::Report columns{"zentable(units=1 print.columns=2 print.columns.width=70)" + box, fixtures::hidden};
    // Two print columns of 70 give 2 * 70 = 140, in place of the 100 that the objects take.
    EXPECT_EQ(ztReportPixelWidth(*instanceOf(columns)), 140);
    fixtures::Report one{"zentable(units=1 print.columns=1 print.columns.width=70)" + box, fixtures::hidden};
    // With a single print column its width of 70 does not count, and the objects' right edge gives
    // 100 again.
    EXPECT_EQ(ztReportPixelWidth(*instanceOf(one)), 100);
}

}  // namespace
