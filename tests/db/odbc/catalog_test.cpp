#include "requests.h"
#include "settings_copy.h"

using namespace fixtures;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

constexpr const char* company =
    "create table dept (id integer primary key, name varchar(30) not null);"
    "create table emp (id integer not null, dept integer not null, name varchar(40), note varchar(200),"
    " primary key (id, dept));"
    "create unique index emp_name on emp (name);"
    "create index emp_dept on emp (dept, id desc);"
    "create view names as select name from emp;"
    "create table qxcatfmt (qxf_name varchar(129), qxf_frmt varchar(255), qxf_type smallint, qxf_cntr integer)";

class Catalog : public testing::TestWithParam<Dbms> {
protected:
    bool onSqlite() const { return GetParam() == Dbms::SQLite; }

    // The tables of this test's owner, as name:flags.
    std::vector<std::string> tablesOf(ShList* tables) const {
        std::vector<std::string> found;
        for (const DbiCatalogTable* table : support::ListItems<DbiCatalogTable>{tables})
            if (db.owner() == table->owner)
                found.push_back(std::string{table->name} + ':' + std::to_string(table->flags));
        return found;
    }

    DbiCatalogTable* table(const char* name) {
        db->argText.text = name;
        db->tableOwner = db.owner().c_str();
        tables_ = DBI_TableLoad(db);
        EXPECT_EQ(shlist_get_count(tables_), 1u) << db->message;
        return static_cast<DbiCatalogTable*>(shlist_get_first(tables_));
    }

    void TearDown() override { DBI_DeleteDir(db.heap(), tables_); }

    Database db{GetParam(), company};
    ShList* tables_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, Catalog, everyDbms(), testing::PrintToStringParamName());

void freeList(QxstgHeap* heap, ShList* list) {
    for (void* item : support::ListItems<void>{list}) qxstg_free(heap, item);
    shlist_delete(list);
}

// Name, number, data type, null mode and whether the type takes a length.
std::vector<std::string> columnsOf(ShList* columns) {
    std::vector<std::string> found;
    for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{columns})
        found.push_back(std::string{column->name} + ' ' + std::to_string(column->number) + ' ' +
                        std::to_string(column->dataType) + ' ' + std::to_string(column->nullMode) + ' ' +
                        std::to_string(column->takesLength));
    return found;
}

std::string keyOf(const uint32_t* columns, uint32_t count) {
    std::string key;
    for (uint32_t at = 0; at < count; ++at) key += std::to_string(columns[at]) + ' ';
    return key;
}

TEST_P(Catalog, TheTableListHoldsTablesViewsAndTheSystemsOwnTables) {
    ShList* tables = DBI_DatabaseLoad(db);
    EXPECT_DONE(db);
    EXPECT_THAT(tablesOf(tables), UnorderedElementsAre("dept:0", "emp:0", "names:1", "qxcatfmt:2"));
    DBI_DeleteDir(db.heap(), tables);

    db->argText.text = "missing";
    EXPECT_FALSE(DBI_TableLoad(db));
    EXPECT_DONE(db);
}

TEST_P(Catalog, TableCriteriaNarrowTheListAndTheCacheKeepsIt) {
    const std::string criteria = "TableCriteria='d%," + db.owner() + "'";
    DbiTransaction* narrow = db.connect(criteria);
    const fixtures::TempFolder folder;
    const std::string file = folder / "tables.cache";
    narrow->tableCacheFile = qxstg_strdup(db.heap(), file.c_str(), 0);
    narrow->tableCacheLife = 3600;
    narrow->tableCacheTime = GetTickCount() / 1000;

    ShList* tables = DBI_DatabaseLoad(narrow);
    EXPECT_THAT(tablesOf(tables), ElementsAre("dept:0"));
    DBI_DeleteDir(db.heap(), tables);
    EXPECT_TRUE(fixtures::fileExists(file));

    db.run("create table dx (id integer)");
    tables = DBI_DatabaseLoad(narrow);
    EXPECT_THAT(tablesOf(tables), ElementsAre("dept:0"));
    DBI_DeleteDir(db.heap(), tables);
    DBI_Disconnect(narrow);
    EXPECT_FALSE(fixtures::fileExists(file));
}

TEST_P(Catalog, ATableExplodesIntoColumnsIndexesAndItsPrimaryKey) {
    DbiCatalogTable* emp = table("emp");
    ASSERT_TRUE(emp);
    EXPECT_EQ(DBI_TableExplode(db, emp, 1), 1) << db->message;
    // The SQLite driver names a type with its length, "varchar(40)", which no entry of the type list is called.
    const std::string text = onSqlite() ? "1" : "2";
    EXPECT_THAT(columnsOf(emp->columns),
                ElementsAre("id 1 5 21 0", "dept 2 5 21 0", "name 3 " + text + " 20 1", "note 4 " + text + " 20 1"));
    EXPECT_EQ(emp->columnCount, 4u);
    if (onSqlite()) {
        EXPECT_EQ(static_cast<DbiColumnDesc*>(shlist_get_last(emp->columns))->length, 200);
    }

    std::vector<std::string> indexes;
    for (const DbiIndex* index : support::ListItems<DbiIndex>{emp->indexes})
        indexes.push_back(std::to_string(index->unique) + std::to_string(index->ascending) + ' ' +
                          keyOf(index->columns, index->columnCount));
    // Each DBMS names the index of a primary key itself.
    EXPECT_THAT(indexes, UnorderedElementsAre("11 1 2 ", "11 3 ", "01 2 1 "));
    // The layer counts them once more.
    EXPECT_EQ(emp->indexCount, 6u);

    ASSERT_TRUE(emp->primaryKey);
    EXPECT_EQ(keyOf(emp->primaryKey->columns, emp->primaryKey->columnCount), "1 2 ");
    EXPECT_EQ(emp->primaryKey->table, emp);
}

TEST_P(Catalog, TheUniqueKeyNamesItsColumns) {
    db.run("create table pair (a integer not null, b integer not null, c integer, primary key (a, b))");
    db->argText.text = "pair";
    db->tableOwner = db.owner().c_str();
    DBI_UniqueKey(db);
    const char* key = db->resultValue.text;
    ASSERT_TRUE(key) << db->message;
    EXPECT_EQ(std::string(key, 5), std::string("a\0b\0", 5));
    qxstg_free(db.heap(), db->resultValue.buffer);

    db->argText.text = "dept";
    DBI_UniqueKey(db);
    ASSERT_TRUE(db->resultValue.text);
    EXPECT_STREQ(db->resultValue.text, "id");
    qxstg_free(db.heap(), db->resultValue.buffer);
}

TEST_P(Catalog, ColumnsAreReadByNameAloneAndInTheCatalogsTables) {
    db->argText.text = "emp";
    db->argPointer.pointer = nullptr;
    db->tableOwner = db.owner().c_str();
    ShList* columns = sendOperation(db, DbiOpTableColumns).list;
    std::vector<std::string> names;
    for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{columns}) names.push_back(column->name);
    EXPECT_THAT(names, ElementsAre("id", "dept", "name", "note"));
    for (DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{columns}) qxstg_free(db.heap(), column->name);
    freeList(db.heap(), columns);

    DbiCatalogTable* formats = table("qxcatfmt");
    ASSERT_TRUE(formats);
    db.run("alter table qxcatfmt add extra integer");
    DBI_TableExplode(db, formats, 0);
    std::vector<uint32_t> flags;
    for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{formats->columns})
        flags.push_back(column->isCatalogColumn);
    EXPECT_THAT(flags, ElementsAre(1, 1, 1, 1, 0));
}

TEST_P(Catalog, SystemTablesAreKnownByNameAndByOwner) {
    const auto isSystem = [&](const char* name, const char* owner) {
        db->argPointer.text = name;
        db->tableOwner = owner;
        return sendOperation(db, DbiOpIsSystemTable).number;
    };
    EXPECT_EQ(isSystem("QXCATCOL", "someone"), 1);
    EXPECT_EQ(isSystem("emp", "someone"), 0);

    db->argPointer.text = "QXE_Work";
    db->argText.text = "qxcatedt";
    EXPECT_EQ(sendOperation(db, DbiOpIsCatalogColumn).number, 1);
    db->argText.text = "qxcatvld";
    EXPECT_EQ(sendOperation(db, DbiOpIsCatalogColumn).number, 0);
}

TEST_P(Catalog, TemplatesOfTheSettingsFileFindIdentitiesAndDefaults) {
    const std::string longDefault(1500, 'd');
    db.run(
        "create table idcols (tname varchar(30), cname varchar(30));"
        "create table defaults (tname varchar(30), cname varchar(30), dflt varchar(2000));"
        "insert into idcols values ('emp', 'id'), ('dept', 'name');"
        "insert into defaults values ('emp', 'name', 'nobody'), ('emp', 'note', '" +
        longDefault + "')");
    const std::string section = onSqlite() ? "[zt_sqlite]" : "[zt_postgres]";
    fixtures::SettingsCopy library{
        section + "\r\nQXSystemOwner=nobody," + (onSqlite() ? "x" : db.owner()) +
        "\r\nQXSyntax=TESTS\r\n[TESTS]\r\n"
        "GetCatalogIdentity=select cname from idcols where tname = ''&TableName'' :unused\r\n"
        "SelectDefault=select cname, dflt from defaults where tname = ''&TableName''\r\n"};
    DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
    ASSERT_EQ(transaction->resultCode, 0) << transaction->message;

    transaction->argText.text = "emp";
    transaction->argPointer.pointer = nullptr;
    transaction->tableOwner = db.owner().c_str();
    ShList* columns = library.send(transaction, DbiOpTableColumns).list;
    std::vector<std::string> found;
    for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{columns}) {
        const std::string value = column->defaultValue ? column->defaultValue : "-";
        found.push_back(std::string{column->name} + ' ' + std::to_string(column->isIdentity) + ' ' +
                        (value.size() > 20 ? std::to_string(value.size()) : value));
    }
    EXPECT_THAT(found, ElementsAre("id 1 -", "dept 0 -", "name 0 nobody", "note 0 1500"));

    transaction->argPointer.text = "emp";
    EXPECT_EQ(library.send(transaction, DbiOpIsSystemTable).number, onSqlite() ? 0 : 1);
    library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
}

}  // namespace

namespace {

// A special type takes the place of the driver's mapping, and its code above 99 makes a describe ask for type names.
TEST_P(Catalog, ASpecialDataTypeOfTheSettingsMapsTheColumnsOfItsName) {
    db.run("create table notes (memo text)");
    const std::string section = onSqlite() ? "[zt_sqlite]" : "[zt_postgres]";
    fixtures::SettingsCopy library{section +
                                   "\r\nQXSpecialDataTypes=SPECIALS\r\n[SPECIALS]\r\n"
                                   "SpecialDataTypes= text = DBI_TYPEVCHAR = 1500 ; 80, nothing=dbi_typeint=1600\r\n"};
    DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
    ASSERT_EQ(transaction->resultCode, 0) << transaction->message;

    library.function<decltype(&DBI_Prepare)>("DBI_Prepare")(transaction, "select memo from notes", 1);
    ShList* columns = library.function<decltype(&DBI_Describe)>("DBI_Describe")(transaction, 0);
    ASSERT_EQ(shlist_get_count(columns), 1u) << transaction->message;
    const auto* memo = static_cast<const DbiColumnDesc*>(shlist_get_first(columns));
    EXPECT_EQ(memo->dataType, DBI_TYPEVCHAR);
    EXPECT_EQ(memo->typeCode, 1500);
    ASSERT_TRUE(memo->typeName);
    EXPECT_STRCASEEQ(memo->typeName, "text");

    transaction->argNumber.number = 1500;
    EXPECT_EQ(library.send(transaction, DbiOpTypeTakesLength).number, 80);
    library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
}

}  // namespace
