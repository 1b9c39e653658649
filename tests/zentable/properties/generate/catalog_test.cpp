/*
 * Checks the definition text generated from a SELECT, with a fake database answering the catalog
 * queries. The Catalog fixture installs one handler per operation, and these handlers read the
 * fixture's members when they are called, not when they are installed. A test therefore sets
 * described, extras, styles or key first and then calls generate, which runs the handlers through
 * tx. Each result must compile before its text is searched for the expected fragments.
 */
#include "fake_dbms.h"
#include "generated.h"

using namespace generate_test;
using testing::HasSubstr;
using testing::Not;

namespace {

// A SELECT over emp(id, name, pay, stamp), described by the stand-in, with the catalog's extended attributes.
class Catalog : public FakeDbms {
protected:
    // One result column as the describe operation reports it. The length of a character column is
    // one more than what is generated: 21 becomes char(20).
    struct Described {
        const char* name;
        int32_t type;
        int32_t length;
    };

    Catalog() {
        on[DbiOpDescribe] = [this](DbiTransaction& record) {
            // A test may describe several statements on the same transaction, so the list of the
            // previous one goes before a new one is stored.
            DBI_CleanUpColumnList(&record);
            std::vector<void*> columns;
            for (const Described& wanted : described) {
                DbiColumnDesc* added = column(wanted.name);
                added->dataType = wanted.type;
                added->length = wanted.length;
                columns.push_back(added);
            }
            record.describeList = shlist_new(heap, 0);
            for (void* added : columns) shlist_insert(record.describeList, added);
        };
        // Answers with one table of the very name asked for, so every table in a FROM clause
        // exists, dept included.
        on[DbiOpTableId] = [this](DbiTransaction& record) {
            record.resultValue.list = listOf({table(record.argText.as<DbiFromTable>()->name)});
        };
        on[DbiOpColumnExtra] = [this](DbiTransaction& record) {
            // The changes from extras go into a copy, so the column passed in by the caller keeps
            // its values. A column without an entry in extras comes back with nothing added.
            DbiColumnDesc* filled = db::newCopy(heap, *record.argPointer.as<DbiColumnDesc>());
            filled->name = text(filled->name);
            const auto found = extras.find(orEmpty(filled->name));
            if (found != extras.end()) found->second(*filled);
            record.resultValue.list = listOf({filled});
        };
        on[DbiOpUniqueKey] = [this](DbiTransaction& record) {
            // The result is a list of null-terminated names closed by an empty name, hence two
            // bytes more than the key: "id" takes four, 'i', 'd' and two nulls. The copy brings
            // the first null along and the line after it writes the second.
            auto* keys = static_cast<char*>(qxstg_alloc(heap, static_cast<uint32_t>(key.size() + 2), 0));
            std::memcpy(keys, key.c_str(), key.size() + 1);
            keys[key.size() + 1] = '\0';
            // An empty key stands for a table without a unique key and is reported as a null
            // pointer; the buffer is then freed here, as nobody else would receive it.
            record.resultValue.pointer = key.empty() ? (qxstg_free(heap, keys), nullptr) : keys;
        };
        on[DbiOpValidHash] = [this](DbiTransaction& record) {
            // The rule names the column twice, once bare and once inside a quoted string, to show
            // that just the bare @pay is replaced.
            record.resultValue.hash =
                dictionary({{"positive", "@pay > 0 and @pay <> '@x'", "Pay \"must\" be positive"}});
        };
        on[DbiOpEditStyleHash] = [this](DbiTransaction& record) { record.resultValue.hash = dictionary(styles); };
        on[DbiOpFormatHash] = [this](DbiTransaction& record) {
            record.resultValue.hash = dictionary({{"money", "#,##0"}});
        };
    }

    // One dictionary entry. The defaults keep short the rows that follow the first one of an edit
    // style, since these need no type or flags.
    struct Row {
        const char* name;
        const char* text;
        const char* second = nullptr;
        int32_t type = 0;
        int32_t flags = 0;
    };

    // Rows may share a name, and all of them are inserted under it. Edit styles depend on this:
    // the first row carries type and flags, the later ones the details, and their order has
    // meaning.
    ShHash* dictionary(const std::vector<Row>& rows) {
        const ShHashKey nameOf = [](void* item) -> void* { return static_cast<DbiDictionaryEntry*>(item)->name; };
        ShHash* hash = shhash_new(7, nameOf, 0, 0, heap, 0);
        for (const Row& row : rows)
            shhash_insert(
                hash, db::newCopy(
                          heap, DbiDictionaryEntry{
                                    text(row.name), text(row.text), row.type, 0, row.flags, 0, text(row.second), {}}));
        return hash;
    }

    Generated generate(const char* sql, const char* style = "") { return fromSql(tx, sql, style); }

    std::vector<Described> described = {{"id", DBI_TYPEINT, 5}, {"name", DBI_TYPEVCHAR, 21}, {"pay", DBI_TYPEFLOAT, 8}};
    // Changes to apply to a column's catalog entry, by column name. The keys are views, so they
    // must refer to text that outlives the map, as string literals do.
    std::map<std::string_view, std::function<void(DbiColumnDesc&)>> extras;
    std::vector<Row> styles;
    // Name of the unique key column, or empty for a table that has none.
    std::string key = "id";
};

// With id as its key, the table gets an update clause, and every column can be edited. Tab
// positions go up in tens, so pay, the third column, has 30.
TEST_F(Catalog, AKeyedTableIsUpdatableAndItsColumnsAreInTheTabOrder) {
    const Generated generated = generate("select id, name, pay from emp");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("column=(type=long update=yes key=yes updatewhereclause = yes name=id  "
                                          "dbname=\"emp.id\")"));
    EXPECT_THAT(generated.text, HasSubstr("column=(type=char(20) update=yes updatewhereclause = yes name=name "));
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tupdate=\"emp\" updatewhere=1)"));
    EXPECT_THAT(generated.text, HasSubstr("tabsequence=30 "));
}

TEST_F(Catalog, WithoutAUsableKeyNothingIsUpdated) {
    // Three ways to have no usable key: none at all, a timestamp column, and a column that is not
    // in the SELECT.
    for (const std::string& missing : {std::string{}, std::string{"stamp"}, std::string{"other"}}) {
        described.push_back({"stamp", DBI_TYPETIMESTAMP, 27});
        key = missing;
        const Generated generated = generate("select id, name, pay, stamp from emp");
        ASSERT_TRUE(compiles(generated.text)) << generated.error;
        // The equals sign matters in this search: updatewhereclause may still appear in the text
        // and must not count as a match.
        EXPECT_THAT(generated.text, Not(HasSubstr("update="))) << missing;
        EXPECT_THAT(generated.text, Not(HasSubstr("tabsequence"))) << missing;
        // Takes stamp off again, or the next round would describe it twice.
        described.pop_back();
    }
    // With two tables the generated names include the table: id becomes emp_id, and its heading is
    // split into Emp above Id.
    const Generated twoTables = generate("select id, name, pay from emp, dept");
    ASSERT_TRUE(compiles(twoTables.text)) << twoTables.error;
    EXPECT_THAT(twoTables.text, Not(HasSubstr("update=")));
    EXPECT_THAT(twoTables.text, HasSubstr("text=\"Emp~r~nId\""));
    EXPECT_THAT(twoTables.text, HasSubstr(" name=emp_id  dbname=\"emp.id\")"));
}

TEST_F(Catalog, HeadingsFormatsRulesAndInitialValuesComeFromTheCatalog) {
    // Validation and format hold names that are looked up in the dictionaries; the heading,
    // initial value and comment are used as they are, apart from escaping.
    extras["pay"] = [this](DbiColumnDesc& column) {
        column.heading = text("Pay~nper \"month\"");
        column.validation = text("positive");
        column.initialValue = text("1\"0");
        column.format = text("money");
        column.comment = text("a~nb");
        column.height = 64;
    };
    const Generated generated = generate("select id, name, pay from emp", "style(type=tabular)");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // Both bare @pay become real(gettext()), while '@x' stays because it is quoted. Quotes inside
    // the expression and the message get a tilde, as the whole stands between double quotes.
    EXPECT_THAT(generated.text,
                HasSubstr(" validation=\" real(gettext())  > 0 and  real(gettext())  <> ~'@x~'\" validationmsg=\"Pay "
                          "~\"must~\" be positive\""));
    EXPECT_THAT(generated.text, HasSubstr(" initial=\"1~\"0\" "));
    // The ~n that the catalog already holds is kept as it is, and only the double quotes gain a
    // tilde.
    EXPECT_THAT(generated.text, HasSubstr("text(band=header text=\"Pay~nper ~\"month~\"\" "));
    EXPECT_THAT(generated.text, HasSubstr("format=\"#,##0\" "));
    // No space separates the tag from font.face, and the text has to compile in this form too.
    EXPECT_THAT(generated.text, HasSubstr("tag=\"a~nb\"font.face="));
}

TEST_F(Catalog, EditStylesBecomeAttributesAndCodeTables) {
    extras["name"] = [this](DbiColumnDesc& column) { column.editStyle = text("choice"); };
    extras["pay"] = [this](DbiColumnDesc& column) { column.editStyle = text("child"); };
    const int32_t dropDownList = 2 | 1 << 31 | 1 << 25;  // sorted, upper case
    // The first row of the list style gives the limit 4 and the accelerator k; after it, rows pair
    // up as shown text and stored value, One with 1 and Two"s with 2. The child style is laid out
    // differently: report name and limit, then display column and accelerator, then data column
    // with "150,8" for width and lines.
    styles = {{"choice", "4", "k", DbiEditDropDownList, dropDownList},
              {"choice", "One"},
              {"choice", "1"},
              {"choice", "Two\"s"},
              {"choice", "2"},
              {"child", "d_child", "5", DbiEditDropDownReport, 16},
              {"child", "shown name", "n"},
              {"child", "id", "150,8"}};
    const Generated generated = generate("select id, name, pay from emp");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // A tab parts the shown text from its value and a slash closes each pair, the last included.
    EXPECT_THAT(generated.text, HasSubstr(" values=\"One\t1/Two~\"s\t2/\" "));
    EXPECT_THAT(generated.text, HasSubstr("edit.name=\"choice\" accelerator=\"k\" ddlb.limit=4 ddlb.sorted=yes "
                                          "ddlb.allowedit=no ddlb.case=upper "));
    // A display column that is no bare word would write attributes of its own: it is left out, the style stays.
    EXPECT_THAT(generated.text, HasSubstr("edit.name=\"child\" accelerator=\"n\" ddzt.name=d_child ddzt.datacolumn=id "
                                          "ddzt.percentwidth=150 "));
    EXPECT_THAT(generated.text, Not(HasSubstr("shown")));

    // For a query the same style loses its limit and accepts typed text, as allowedit turns from
    // no to yes; sorting and upper case stay.
    const Generated query = generate("select id, name, pay from emp", "style(type=query)");
    ASSERT_TRUE(compiles(query.text)) << query.error;
    EXPECT_THAT(query.text, HasSubstr("ddlb.limit=0 ddlb.sorted=yes ddlb.allowedit=yes ddlb.case=upper "
                                      "ddlb.autohscroll=yes "));
}

}  // namespace

namespace {

TEST_F(Catalog, AStatementTheCallerDescribedIsNotPreparedAgain) {
    DBI_Describe(tx, 0);
    // Takes away the operations sent so far, so that the check for DbiOpPrepare sees just those
    // that generate causes.
    takeSent();
    // Without SQL text there is no table to refer to: dbname is the bare column name and retrieve
    // stays empty.
    const Generated generated = generate(nullptr);
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("column=(type=long updatewhereclause = yes name=id  dbname=\"id\")"));
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tretrieve=\"\")"));
    EXPECT_THAT(takeSent(), testing::Not(testing::Contains(DbiOpPrepare)));

    // With this flag set, a statement text is passed along as well, yet it must be written as the
    // procedure and not prepared again.
    tx->describeFlags |= DbiDescribeCatalogNames;
    // This local variable hides the fixture's member of the same name until the end of the test.
    const Generated described = generate("execute listing");
    // Reset before the next ASSERT, which leaves the test at once when it fails and would skip
    // anything after it.
    tx->describeFlags = 0;
    ASSERT_TRUE(compiles(described.text)) << described.error;
    EXPECT_THAT(described.text, HasSubstr("\r\n\tprocedure=\"execute listing\")"));
    EXPECT_THAT(takeSent(), testing::Not(testing::Contains(DbiOpPrepare)));
}

}  // namespace

namespace {

TEST_F(Catalog, ACheckBoxShowsItsTextAndStates) {
    extras["name"] = [this](DbiColumnDesc& column) { column.editStyle = text("flag"); };
    const int32_t checkBox = 4 | 1 << 28;  // scaled
    // After the first row, with the label, come the values for on and off. There is no further
    // row, so checkbox.other must not be written. The slash in the label is kept, although slashes
    // separate the entries of a code table.
    styles = {{"flag", "Is a/b", nullptr, DbiEditCheckBox, checkBox}, {"flag", "Y"}, {"flag", "N"}};
    const Generated generated = generate("select id, name, pay from emp");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("edit.name=\"flag\" checkbox.text=\"Is a/b\" checkbox.on=\"Y\" "
                                          "checkbox.off=\"N\" checkbox.scale=yes checkbox.3d=no "));
    EXPECT_THAT(generated.text, Not(HasSubstr("checkbox.other")));

    // In a query the check box turns into an editable drop-down list that offers its two states, Y
    // and N, as the code table.
    const Generated query = generate("select id, name, pay from emp", "style(type=query)");
    ASSERT_TRUE(compiles(query.text)) << query.error;
    EXPECT_THAT(query.text, HasSubstr(" values=\"Y/N/\" "));
    EXPECT_THAT(query.text, HasSubstr("edit.name=\"flag\" ddlb.limit=0 ddlb.allowedit=yes "));
}

}  // namespace

namespace {

TEST_F(Catalog, AChildReportNamedByBareWordsIsWrittenWhole) {
    extras["pay"] = [this](DbiColumnDesc& column) { column.editStyle = text("child"); };
    // Here the display column is the bare word name, so it is written, and the limit 5 and both
    // halves of "150,8" can be checked: 150 as percentwidth and 8 as lines.
    styles = {{"child", "d_child", "5", DbiEditDropDownReport, 16 | 1 << 31},
              {"child", "name", "n"},
              {"child", "id", "150,8"}};
    const Generated generated = generate("select id, name, pay from emp");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("edit.name=\"child\" accelerator=\"n\" ddzt.name=d_child "
                                          "ddzt.displaycolumn=name ddzt.datacolumn=id ddzt.percentwidth=150 "
                                          "ddzt.lines=8 ddzt.limit=5 ddzt.allowedit=yes ddzt.case=any "
                                          "ddzt.useasborder=no alignment="));
}

}  // namespace
