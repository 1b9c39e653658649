/*
 * Tests the catalog calls of the database layer against a fake DBMS that is scripted by operation:
 * handlers in on, answer and fail decide the replies, and sent records what was asked. The tests
 * check both the results and the requests behind them, which show whether something came from a
 * cache or was skipped. takeSent empties the record, so a test calls it where a new count should
 * begin. The fixtures below add the replies that their groups of tests share.
 */
#include "fake_dbms.h"
#include "fixtures/files.h"

#include <filesystem>

namespace {

// Scripts a list of one table and one view and turns the file cache on with a long life. The
// handler builds new tables for each request, because loadAsksDbms deletes the list it gets.
struct TableCache : FakeDbms {
    TableCache() {
        tx->tableCacheLife = 1000;
        tx->tableCacheFile = text(path.c_str());
        on[DbiOpDatabaseLoad] = [this](DbiTransaction& record) {
            DbiCatalogTable* view = table(longName.c_str());
            view->flags = DbiTableView | 0x08;
            record.resultValue.list = listOf({table("emp", "dbo"), view});
        };
    }

    // Loads the user tables, checks them, and tells whether the DBMS was asked.
    bool loadAsksDbms() {
        // Forgets earlier requests, so that what is in sent at the end belongs to this load.
        takeSent();
        ShList* list = DBI_DatabaseLoad(tx);
        Texts names;
        for (const DbiCatalogTable* item : itemsOf<DbiCatalogTable>(list))
            names.push_back(item->owner + ('.' + std::string{item->name}) + (item->flags & DbiTableView ? "*" : ""));
        // The same names are expected from the DBMS and from the file, so this also checks that
        // the cache gives back owner, name and view flag.
        EXPECT_THAT(names, ElementsAre("dbo.emp", '.' + longName + '*'));
        DBI_DeleteDir(heap, list);
        return !sent.empty();
    }

    // The folder has to stay ahead of path, whose initializer uses it; members are initialized in
    // the order of declaration.
    fixtures::TempFolder folder;
    const std::string path = folder / "tables";
    const std::string longName = std::string(128, 'v');
};

TEST_F(TableCache, ServesOneListUntilItExpiresOrTheConnectionEnds) {
    EXPECT_TRUE(loadAsksDbms());
    EXPECT_FALSE(loadAsksDbms());
    const std::string bytes = fixtures::readFile(path);
    // Each part is 37 bytes plus the texts with their terminators: 37 + 4 + 4 for dbo and emp, and
    // 37 + 129 for the name of 128 letters that has no owner.
    EXPECT_EQ(bytes.size(), 45u + 166u);
    // Two lengths of 4, which include the terminator, stand around a zero field and are followed
    // by the texts. The size of 20 is needed because the literal contains zeros.
    EXPECT_EQ(bytes.substr(24, 20), std::string("\4\0\0\0\0\0\0\0\4\0\0\0dbo\0emp\0", 20));

    // Loading the system tables also ends the cached list, as the next load shows.
    EXPECT_EQ(DBI_SystemDatabaseLoad(tx, nullptr), nullptr);
    EXPECT_TRUE(loadAsksDbms());
    tx->tableCacheLife = 1;
    // Makes the list at least 1 old with a life of 1: reaching the limit is enough to expire.
    tx->tableCacheTime -= 1;
    EXPECT_TRUE(loadAsksDbms());

    // The exchange clears tx, so the fixture does not go on with a transaction that has ended.
    DBI_Disconnect(std::exchange(tx, nullptr));
    EXPECT_FALSE(fixtures::fileExists(path));
}

TEST_F(TableCache, ADamagedFileIsNoCache) {
    loadAsksDbms();
    const std::string good = fixtures::readFile(path);
    const auto changed = [&](size_t offset) { return std::string{good}.replace(offset, 1, "\x7f"); };
    // An empty file, a cut one, one with a byte too many, and three with one byte changed. Offset
    // 27 is the top byte of the first length, which becomes huge, and offset 39 is the terminator
    // of dbo.
    for (const std::string& bad : Texts{"", good.substr(0, 100), good + 'x', changed(0), changed(27), changed(39)}) {
        fixtures::writeFile(path, bad);
        EXPECT_TRUE(loadAsksDbms());
    }
}

// On a full disk the list that was there stays whole, no file is left beside it, and the cache is off.
TEST_F(TableCache, AFailedWriteKeepsTheListThatWasThere) {
    if (!fixtures::underFileSizeLimit(64 << 10)) return;
    loadAsksDbms();
    const std::string old = fixtures::readFile(path);
    on[DbiOpDatabaseLoad] = [this](DbiTransaction& record) {
        ShList* tables = shlist_new(heap, 0);
        // Names of 130 letters and more make each entry at least 168 bytes, so 500 of them need
        // 84,000 bytes and pass the limit of 65,536.
        for (int i = 0; i < 500; ++i) shlist_insert(tables, table(("t" + std::to_string(i) + longName).c_str()));
        record.resultValue.list = tables;
    };
    // Ages the list by its whole life, so that the next load asks the DBMS and tries to write the
    // file again.
    tx->tableCacheTime -= tx->tableCacheLife;

    DBI_DeleteDir(heap, DBI_DatabaseLoad(tx));
    EXPECT_EQ(tx->tableCacheLife, 0u);
    EXPECT_TRUE(fixtures::readFile(path) == old) << "the old list has changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1) << "a file is left";
}

using Catalog = FakeDbms;

TEST_F(Catalog, ExplodingATableAsksOnlyWhatIsNotKnown) {
    DbiCatalogTable* emp = table("emp");
    DbiCatalogTable* view = table("view");
    view->flags = DbiTableView;
    on[DbiOpTableColumns] = [&](DbiTransaction& record) { record.resultValue.list = listOf({column("id")}); };
    on[DbiOpTableIndexes] = [&](DbiTransaction& record) {
        record.resultValue.list = listOf({db::newCopy(heap, DbiIndex{}), db::newCopy(heap, DbiIndex{})});
    };
    on[DbiOpIndexColumns] = [&](DbiTransaction& record) {
        record.argPointer.as<DbiIndex>()->isPrimaryKey = 'Y';
        // Notes how many indexes emp has at the moment of the request. The 2 found in the primary
        // key later shows that both were counted by then.
        record.argPointer.as<DbiIndex>()->columns[0] = emp->indexCount;
    };
    answer(DbiOpTableKeyCheck, 1);
    fail(DbiOpForeignKeys, -1);

    EXPECT_EQ(DBI_TableExplode(tx, view, 1), 1);
    // A view is asked for its columns alone, not for indexes or keys.
    EXPECT_THAT(takeSent(), ElementsAre(DbiOpTableColumns));
    EXPECT_EQ(DBI_TableExplode(tx, emp, 1), 1);
    EXPECT_THAT(sent, ElementsAre(DbiOpTableColumns, DbiOpTableIndexes, DbiOpIndexColumns, DbiOpIndexColumns,
                                  DbiOpTableKeyCheck, DbiOpForeignKeys));
    EXPECT_EQ(+emp->primaryKey->columns[0], 2u);
    EXPECT_TRUE(emp->flags & DbiTableHasPrimaryKey);
    // The foreign keys failed with -1, yet the call succeeds and leaves no error code behind.
    EXPECT_EQ(tx->resultCode, 0);
    DBI_DeleteDir(heap, listOf({emp, view}));
}

// Adds what column descriptions and edit styles need: a table for any name asked for, and a format
// dictionary in which money stands for #.00. The helpers turn results into one line of text, so
// that a test can compare all fields at once.
struct Attributes : FakeDbms {
    struct Row {
        const char* text;
        const char* work = nullptr;
    };

    Attributes() {
        on[DbiOpTableId] = [this](DbiTransaction& record) {
            record.resultValue.list = listOf({table(record.argText.text)});
        };
        on[DbiOpFormatHash] = [this](DbiTransaction& record) {
            record.resultValue.hash = dictionary("money", 0, 0, {{"#.00"}});
        };
    }

    ShHash* dictionary(const char* name, int32_t type, int32_t flags, const std::vector<Row>& rows) {
        // All rows of a dictionary get the same name and so the same key; a style of several rows
        // depends on the order in which they are inserted.
        const ShHashKey nameOf = [](void* item) -> void* { return static_cast<DbiDictionaryEntry*>(item)->name; };
        ShHash* hash = shhash_new(7, nameOf, 0, 0, heap, 0);
        for (const Row& row : rows)
            shhash_insert(
                hash, db::newCopy(
                          heap, DbiDictionaryEntry{text(name), text(row.text), type, 0, flags, 0, text(row.work), {}}));
        return hash;
    }

    Texts describe(const char* sql) {
        // The described columns are matched with the select list by position, so first belongs to
        // its first expression, whatever the names.
        tx->describeList = listOf({column("first"), column("second"), column("third")});
        Texts found;
        for (const DbiColumnDesc* item : itemsOf<DbiColumnDesc>(DBI_DescribeExtra(tx, sql)))
            found.push_back(std::string{item->name} + '|' + (item->label ? item->label : "") + '|' +
                            (item->format ? item->format : "") + '|' + (item->table ? item->table->name : ""));
        DBI_CleanUpColumnList(tx);
        return found;
    }

    std::string decode(int32_t type, int32_t flags, const std::vector<Row>& rows) {
        tx->argPointer.hash = tx->editStyleHash = dictionary("style", type, flags, rows);
        DbiEditStyleRequest request{};
        request.heap = heap;
        DBI_EditStyleInfo(tx, &request, "style");
        DBI_FreeValidHash(tx);
        // The dictionary has just been freed, so the pointer is cleared before anything can follow
        // it.
        tx->editStyleHash = nullptr;
        if (!request.result) return "incomplete";

        // The structure is copied before its block is freed. Its texts are separate blocks, which
        // are collected from the copy below.
        const DbiEditStyle style = *request.result;
        qxstg_free(heap, request.result);
        std::string found;
        for (char* part : {style.codeTable, style.childReport, style.displayColumn, style.dataColumn, style.format})
            found += (part ? take(part) : "") + '|';
        for (const int number :
             std::initializer_list<int>{style.limit, style.percentWidth, style.lines, style.maskKind})
            found += std::to_string(number) + ' ';
        return found + (style.focusRectangle ? "focus " : "") + (style.accelerator ? style.accelerator : '-');
    }
};

TEST_F(Attributes, AreAskedForColumnByColumn) {
    on[DbiOpColumnExtra] = [this](DbiTransaction& record) {
        if (orEmpty(record.argText.text) != "dept") return;
        // The copy still shares the name of the column asked about. It gets a text of its own
        // last, after format and label have been derived from it.
        DbiColumnDesc* filled = db::newCopy(heap, *record.argPointer.as<DbiColumnDesc>());
        filled->format = text(orEmpty(filled->name) == "pay" ? "money" : "unknown");
        filled->label = text(filled->name);
        filled->name = text(filled->name);
        record.resultValue.list = listOf({filled});
    };
    EXPECT_THAT(describe("select pay, a + 1, d.id from emp, dept d"),
                ElementsAre("first|pay|#.00|dept", "second|||", "third|id||dept"));

    fail(DbiOpColumnExtra, -3);
    EXPECT_THAT(describe("select pay from emp"), ElementsAre());
    EXPECT_EQ(tx->resultCode, -3);
    // describe has cleaned up its column list, so this call finds none and fails with a message.
    EXPECT_EQ(DBI_DescribeExtra(tx, "select a from b"), nullptr);
    EXPECT_STREQ(tx->message, "Where is my column list?!");
}

TEST_F(Attributes, AreAskedForAllAtOnceWhereThatIsOffered) {
    answer(DbiOpColumnExtraAll, 1);
    on[DbiOpColumnExtraList] = [this](DbiTransaction& record) {
        // The columns are found under their names in capitals, though the statement says pay.
        static_cast<DbiColumnKey*>(shhash_search(record.argText.hash, "PAY"))->column->label = text("Pay");
        // The label set above is used in spite of this error code.
        record.resultCode = -1;
    };
    on[DbiOpColumnExtraTables] = [](DbiTransaction& record) {
        record.resultValue.number =
            orEmpty(record.argText.as<DbiColumnDesc>()->name) == "pay" && orEmpty(record.argPointer.text) == "dept";
    };
    EXPECT_THAT(describe("select pay, other, d.id from emp, dept d, unused"),
                ElementsAre("first|Pay||dept", "second|||emp", "third|||dept"));
}

TEST_F(Attributes, EditStylesAreDecodedByType) {
    // A slash separates the entries of a code table, so the one in a/b is doubled. The fourth row
    // counts only with bit 30, and without it the next style is incomplete.
    EXPECT_EQ(decode(85, 0, {{"a/b"}, {"Y"}, {"N"}, {"?"}}), "a//b\tY/a//b\tN|||||0 0 0 0 -");
    EXPECT_EQ(decode(85, 1 << 30, {{"a"}, {"Y"}, {"N"}}), "incomplete");
    // The first row is the limit and the others are pairs of shown text and value. The pair
    // without a shown text is dropped.
    EXPECT_EQ(decode(86, 0, {{"2"}, {"A"}, {"1/2"}, {nullptr}, {"B"}}), "A\t1//2/|||||2 0 0 0 -");
    EXPECT_EQ(decode(86, 0, {{"2"}}), "incomplete");
    EXPECT_EQ(decode(87, 0, {{"9", "k"}}), "|||||9 0 0 0 k");
    // The 5 becomes the limit, n the accelerator, and 150,8 is split into percentWidth and lines.
    EXPECT_EQ(decode(88, 0, {{"child", "5"}, {"name", "n"}, {"id", "150,8"}}), "|child|name|id||5 150 8 0 n");
    EXPECT_EQ(decode(89, 0, {{"20", "e"}, {"@@", "1"}, {"A"}, {"1"}}), "A\t1/||||@@|20 0 0 0 focus e");
    // The letter after 20 is the accelerator, the second row gives dataColumn and the limit 3, and
    // A has no value after its tab.
    EXPECT_EQ(decode(90, 1 << 29 | 1 << 27, {{"##", "20m"}, {"1~9", "3"}, {"A"}}), "A\t|||1~9|##|3 0 0 4 m");
    EXPECT_EQ(decode(90, 0, {{nullptr}}), "|||||0 0 0 1 focus -");
}

TEST_F(Attributes, AStyleEntersTheDictionaryOnlyWhenAllOfItWasStored) {
    DbiDictionaryEntry row{};
    char name[] = "new";
    row.name = name;
    row.counter = 1;
    // The rows live on the stack, so only the list itself is deleted at the end, not its items.
    ShList* rows = listOf({&row, &row});
    tx->editStyleHash = dictionary("old", 87, 0, {{"1"}});
    on[DbiOpEditStyleHash] = [this](DbiTransaction& record) {
        record.resultValue.hash = dictionary("old", 87, 0, {{"1"}});
    };
    on[DbiOpEditUpdate] = [this](DbiTransaction& record) {
        record.argPointer = {};
        record.syntaxList =
            listOf({db::newCopy(heap, DbiSyntaxLine{text("1")}), db::newCopy(heap, DbiSyntaxLine{text("2")})});
    };
    // The first of the two statements succeeds and the second fails, so something has been stored
    // that must be rolled back.
    on[DbiOpStepExecute] = [](DbiTransaction& record) { record.resultCode = record.argText.text[0] == '2' ? -9 : 0; };
    tx->argPointer.list = rows;
    DBI_EditUpdate(tx);
    EXPECT_EQ(tx->resultCode, -9);
    EXPECT_THAT(takeSent(), testing::Contains(DbiOpRollBack));
    EXPECT_EQ(shhash_search(tx->editStyleHash, "new"), nullptr);

    on.erase(DbiOpStepExecute);
    // The update handler clears argPointer, so the rows have to be set again for the second
    // attempt.
    tx->argPointer.list = rows;
    DBI_EditUpdate(tx);
    EXPECT_EQ(sent.back(), DbiOpCommit);
    EXPECT_NE(shhash_search(tx->editStyleHash, "new"), nullptr);
    shlist_delete(rows);
}

}  // namespace
