#include "requests.h"
#include "settings_copy.h"
#include "support/text/ascii.h"

#include <cctype>

using namespace fixtures;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

constexpr const char* catalogTables =
    "create table qxcattbl (qxt_tnam varchar(129), qxt_tid integer, qxt_ownr varchar(129),"
    " qxd_fhgt smallint, qxd_fwgt smallint, qxd_fitl char(1), qxd_funl char(1), qxd_fchr smallint,"
    " qxd_fptc smallint, qxd_ffce varchar(18), qxh_fhgt smallint, qxh_fwgt smallint, qxh_fitl char(1),"
    " qxh_funl char(1), qxh_fchr smallint, qxh_fptc smallint, qxh_ffce varchar(18), qxl_fhgt smallint,"
    " qxl_fwgt smallint, qxl_fitl char(1), qxl_funl char(1), qxl_fchr smallint, qxl_fptc smallint,"
    " qxl_ffce varchar(18), qxt_cmnt varchar(254));"
    "create table qxcatcol (qxc_tnam varchar(129), qxc_tid integer, qxc_ownr varchar(129), qxc_cnam varchar(129),"
    " qxc_cid integer, qxc_labl varchar(254), qxc_lpos smallint, qxc_hdr varchar(254), qxc_hpos smallint,"
    " qxc_jtfy smallint, qxc_mask varchar(129), qxc_case smallint, qxc_hght smallint, qxc_wdth smallint,"
    " qxc_ptrn varchar(129), qxc_bmap char(1), qxc_init varchar(254), qxc_cmnt varchar(254), qxc_edit varchar(129),"
    " qxc_tag varchar(254));"
    "create table qxcatfmt (qxf_name varchar(129), qxf_frmt varchar(254), qxf_type smallint, qxf_cntr integer);"
    "create table qxcatvld (qxv_name varchar(129), qxv_vald varchar(254), qxv_type smallint, qxv_cntr integer,"
    " qxv_msg varchar(254));"
    "create table qxcatedt (qxe_name varchar(129), qxe_edit varchar(254), qxe_type smallint, qxe_cntr integer,"
    " qxe_seqn smallint, qxe_flag integer, qxe_work varchar(254));"
    "insert into qxcatfmt values ('money', '#,##0.00', 0, 1), ('money', 'second', 0, 1);"
    "create table \"o'brien\" (id integer, name varchar(20))";

std::string textOf(const char* text) { return text ? text : ""; }

class Attributes : public testing::TestWithParam<Dbms> {
protected:
    DbiCatalogTable* table(const char* name) {
        db->argText.text = name;
        db->tableOwner = db.owner().c_str();
        DBI_DeleteDir(db.heap(), tables_);
        tables_ = DBI_TableLoad(db);
        auto* table = static_cast<DbiCatalogTable*>(shlist_get_first(tables_));
        if (table) DBI_TableExplode(db, table, 0);
        return table;
    }

    // Lays the table's catalog statements out, runs them, and answers the first word of each.
    std::vector<std::string> store() {
        db->argPointer.list = tables_;
        db->argNumber = db->argNumber2 = db->argNumber3 = {};
        sendOperation(db, DbiOpCatalogTableSyntax);
        EXPECT_DONE(db);
        std::vector<std::string> words;
        for (const DbiSyntaxLine* line : support::ListItems<DbiSyntaxLine>{db->syntaxList}) {
            words.push_back(std::string{line->text}.substr(0, 6));
            DBI_Step(db, line->text);
            EXPECT_DONE(db) << line->text;
        }
        DBI_DeleteSyntaxList(db);
        return words;
    }

    void TearDown() override { DBI_DeleteDir(db.heap(), tables_); }

    Database db{GetParam(), catalogTables};
    ShList* tables_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, Attributes, everyDbms(), testing::PrintToStringParamName());

TEST_P(Attributes, StoredAttributesReachTheDescribedColumns) {
    DbiCatalogTable* obrien = table("o'brien");
    ASSERT_TRUE(obrien) << db->message;
    obrien->comment = qxstg_strdup(db.heap(), "it's", 0);
    auto* name = static_cast<DbiColumnDesc*>(shlist_get_last(obrien->columns));
    name->label = qxstg_strdup(db.heap(), "Bob's", 0);
    name->heading = qxstg_strdup(db.heap(), "Name", 0);
    name->format = qxstg_strdup(db.heap(), "money", 0);
    EXPECT_THAT(store(), ElementsAre("insert", "insert", "insert"));
    EXPECT_THAT(store(), ElementsAre("update", "update", "update"));
    EXPECT_THAT(db.query("select qxt_tnam, qxt_cmnt from qxcattbl"), ElementsAre("o'brien|it's"));

    const char* sql = "select id, name from \"o'brien\"";
    DBI_Prepare(db, sql, 1);
    DBI_Describe(db, 1);
    ASSERT_TRUE(DBI_DescribeExtra(db, sql)) << db->message;
    std::vector<std::string> columns;
    for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{db->describeList})
        columns.push_back(std::string{column->name} + '|' + textOf(column->label) + '|' + textOf(column->heading) +
                          '|' + textOf(column->format));
    EXPECT_THAT(columns, ElementsAre("id|||", "name|Bob's|Name|#,##0.00"));
    DBI_CleanUpColumnList(db);
}

// Upper-case names for a DBMS that keeps them so (1), lower-case ones for one that folds them down (2).
TEST_P(Attributes, CatalogRowsAreWrittenAndFoundInTheCaseOfTheDbmsNames) {
    const std::string section = GetParam() == Dbms::SQLite ? "[zt_sqlite]" : "[zt_postgres]";
    const auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    struct Case {
        const char* setting;
        bool upperCase;
    };
    for (const Case nameCase : {Case{"1", true}, Case{"2", false}}) {
        SCOPED_TRACE(nameCase.setting);
        db.run("delete from qxcattbl; delete from qxcatcol");
        fixtures::SettingsCopy library{section + "\r\nIdentifierCase=" + nameCase.setting + "\r\n"};
        DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
        ASSERT_EQ(transaction->resultCode, 0) << transaction->message;
        transaction->argText.text = "o'brien";
        transaction->tableOwner = db.owner().c_str();
        ShList* tables = library.function<decltype(&DBI_TableLoad)>("DBI_TableLoad")(transaction);
        auto* obrien = static_cast<DbiCatalogTable*>(shlist_get_first(tables));
        ASSERT_TRUE(obrien) << transaction->message;
        library.function<decltype(&DBI_TableExplode)>("DBI_TableExplode")(transaction, obrien, 0);
        // The record comes in the other case, so that the conversion shows.
        if (!nameCase.upperCase) support::copyText(obrien->name, "O'BRIEN");

        const auto store = [&](intptr_t mark) {
            transaction->argPointer.list = tables;
            transaction->argNumber = transaction->argNumber2 = {};
            transaction->argNumber3.number = mark;
            library.send(transaction, DbiOpCatalogTableSyntax);
            EXPECT_EQ(transaction->resultCode, 0) << transaction->message;
            std::vector<std::string> words;
            for (const DbiSyntaxLine* line : support::ListItems<DbiSyntaxLine>{transaction->syntaxList}) {
                words.push_back(std::string{line->text}.substr(0, 6));
                if (mark) continue;
                library.function<decltype(&DBI_Step)>("DBI_Step")(transaction, line->text);
                EXPECT_EQ(transaction->resultCode, 0) << transaction->message << '\n' << line->text;
            }
            library.function<decltype(&DBI_DeleteSyntaxList)>("DBI_DeleteSyntaxList")(transaction);
            return words;
        };
        EXPECT_THAT(store(0), ElementsAre("insert", "insert", "insert"));
        const std::string owner = nameCase.upperCase ? upper(db.owner()) : db.owner();
        const std::string name = nameCase.upperCase ? "O'BRIEN" : "o'brien";
        EXPECT_THAT(db.query("select qxt_tnam, qxt_ownr from qxcattbl"), ElementsAre(name + '|' + owner));
        EXPECT_THAT(db.query("select qxc_cnam from qxcatcol order by qxc_cnam"),
                    ElementsAre(nameCase.upperCase ? "ID" : "id", nameCase.upperCase ? "NAME" : "name"));
        // The checks find the rows that the first run wrote; with the mark every row counts as new.
        EXPECT_THAT(store(0), ElementsAre("update", "update", "update"));
        EXPECT_THAT(store(42), ElementsAre("insert", "insert", "insert"));

        library.function<decltype(&DBI_DeleteDir)>("DBI_DeleteDir")(library.heap(), tables);
        library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
    }
}

TEST_P(Attributes, AStoredEditStyleIsDecodedOnAnotherConnection) {
    std::vector<DbiDictionaryEntry> rows;
    for (const char* text : {"On", "Y", "N"}) {
        rows.push_back({const_cast<char*>("yes'no"),
                        const_cast<char*>(text),
                        85,
                        0,
                        0,
                        static_cast<uint16_t>(rows.size() + 1),
                        nullptr,
                        {}});
    }
    ShList* list = shlist_new(db.heap(), 0);
    for (DbiDictionaryEntry& row : rows) shlist_insert(list, &row);
    db->argPointer.list = list;
    DBI_EditUpdate(db);
    EXPECT_DONE(db);
    shlist_delete(list);

    DbiTransaction* other = db.connect();
    DBI_EditStyleHash(other);
    other->editStyleHash = other->resultValue.hash;
    DbiEditStyleRequest request{};
    request.heap = db.heap();
    DBI_EditStyleInfo(other, &request, "yes'no");
    ASSERT_TRUE(request.result);
    EXPECT_STREQ(request.result->codeTable, "On\tY/On\tN");
    DBI_Disconnect(other);

    // Two new rows take the places of the first two and the third goes.
    rows.resize(2);
    rows[1].text = const_cast<char*>("Yes");
    list = shlist_new(db.heap(), 0);
    for (DbiDictionaryEntry& row : rows) shlist_insert(list, &row);
    db->argPointer.list = list;
    DBI_EditUpdate(db);
    EXPECT_DONE(db);
    shlist_delete(list);
    EXPECT_THAT(db.query("select qxe_seqn, qxe_edit, qxe_cntr from qxcatedt order by qxe_seqn"),
                ElementsAre("1|On|1", "2|Yes|1"));

    db->argText.text = "yes'no";
    sendOperation(db, DbiOpEditStyleDelete);
    EXPECT_DONE(db);
    EXPECT_TRUE(db.query("select * from qxcatedt").empty());
}

TEST_P(Attributes, AFormatsDictionaryKeepsTheFirstOfEachName) {
    DBI_FormatHash(db);
    ShHash* formats = db->resultValue.hash;
    ASSERT_TRUE(formats) << db->message;
    const auto* money = static_cast<DbiDictionaryEntry*>(shhash_search(formats, "money"));
    ASSERT_TRUE(money);
    EXPECT_STREQ(money->text, "#,##0.00");
    EXPECT_FALSE(shhash_searchNext(formats, "money"));
    db->argPointer.hash = formats;
    DBI_FreeValidHash(db);

    db.run("drop table qxcatvld");
    DBI_ValidHash(db);
    EXPECT_FALSE(db->resultValue.hash);
    EXPECT_THAT(db->message, StartsWith("SQLSTATE = "));
}

}  // namespace
