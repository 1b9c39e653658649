// What the header comments say the exports answer, driven as a host drives them.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <zentable/connection.h>
#include <zentable/containers.h>
#include <zentable/dbi.h>
#include <zentable/definition.h>
#include <zentable/display_format.h>
#include <zentable/dbx.h>
#include <zentable/items.h>
#include <zentable/locale.h>
#include <zentable/multibyte.h>
#include <zentable/persistence.h>
#include <zentable/printing.h>
#include <zentable/tokenizer.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The tests below call the library's exported functions directly and compare return codes, filled
// buffers and the state left behind. Several compile a report from a definition text, and the ones
// that need rows from a database attach a transaction before retrieving. Others drive the text
// helpers, the tokenizer, the growable block or a connection handle without a report. The tests
// share nothing but constant definition strings, so they do not depend on each other's order.
// Within a test the order counts, because later expectations read what earlier calls left.
const std::string names =
    "detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes)"
    " column=(type=char(4) name=name dbname=\"name\" update=yes)"
    " column=(type=long name=n dbname=\"n\" update=yes)"
    " retrieve=\"select id, name, n from names\" update=\"names\")"
    "column(band=detail id=2 x=\"0\" y=\"0\" width=\"60\" height=\"16\")";

// Setting a text does not check it against the char(4) of the column: the ten bytes are stored and
// measured as 10. The refusal comes at the update, which answers -1 and reports through the
// database error event.
TEST(Exports, ASetTextLongerThanItsColumnIsKeptAndTheUpdateNamesAParameter) {
    Database db{
        "create table names (id integer primary key, name varchar(4), n integer);"
        "insert into names values (1, 'abc', 0)"};
    Report report{names, hidden};
    // The transaction has to be attached before the retrieve and the update, which both go through
    // it.
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    std::vector<std::string> errors;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& arguments) {
        errors.push_back(textArgument(arguments, 1));
        return 1;
    });

    EXPECT_EQ(report.set(1, "name", "abcdefghij"), ZT_OK);
    // Items are addressed by column number, counted from 1 in the order of the table's columns: id
    // is 1, name is 2, n is 3.
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), 10);
    EXPECT_EQ(report.update(), -1);
    // This is an assertion that ends the test, because the next line indexes errors[0] and would
    // read past an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The value of parameter :1 is too long (10 bytes)."), std::string::npos) << errors[0];
    // The refused update wrote nothing, so the database still holds the text it was created with.
    EXPECT_EQ(db.query("select name from names"), QueryRows{"abc"});
}

TEST(Exports, TheNumberSettersCutTowardZeroAndRefuseWhatALongCannotHold) {
    Report report{
        "detail(height=20) table(column=(type=long name=n dbname=\"n\")"
        " column=(type=char(4) name=t dbname=\"t\")) data(1, \"a\")",
        hidden};
    // Cutting toward zero turns -2.7 into -2, where rounding or taking the floor would give -3.
    // The second value, 5e9, lies above 2147483647, the largest number a four-byte long holds.
    const double cut = -2.7, huge = 5e9;
    EXPECT_EQ(ztSetItemDouble(report, 1, 1, &cut), ZT_OK);
    EXPECT_EQ(report.text(1, "n"), "-2");
    EXPECT_EQ(ztSetItemDouble(report, 1, 1, &huge), ZT_BAD_ARGUMENT);
    // The refused value must leave the item alone, so the -2 of the earlier call is still there.
    EXPECT_EQ(report.text(1, "n"), "-2");
    // A setter has to match the column's type: a double is refused for the char column, and a
    // string for the long column even when it reads as a number. The report has one row and two
    // columns, so row 2 and column 1001 get codes of their own.
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, &cut), ZT_BAD_TYPE);
    EXPECT_EQ(ztSetItemString(report, 1, 1, "3"), ZT_BAD_TYPE);
    EXPECT_EQ(ztSetItemDouble(report, 2, 1, &cut), ZT_BAD_ROW);
    EXPECT_EQ(ztSetItemDouble(report, 1, 1001, &cut), ZT_BAD_COLUMN);

    // A length is the storage size for a number, null or not, and -6 for a null text.
    EXPECT_EQ(ztGetItemLength(report, 1, 1, ZT_BUFFER_PRIMARY, 0), 4);
    // A null pointer is a valid argument that makes the item null. Only after this call does the
    // length of the text item turn into the null code.
    EXPECT_EQ(ztSetItemString(report, 1, 2, nullptr), ZT_OK);
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), ZT_NULL_ITEM);
}

TEST(Exports, ABlobColumnHasNoLengthAndNoTextForTheHost) {
    Database db{
        "create table pictures (id integer primary key, picture blob);"
        "insert into pictures values (1, x'0102')"};
    // The select fetches id alone although the table has two columns; the blob column is declared
    // for the update table but is not part of the result set.
    Report report{
        "detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=blob name=picture dbname=\"picture\")"
        " retrieve=\"select id from pictures\" update=\"pictures\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(ztGetItemType(report, 2), ZT_TYPE_BLOB);
    // The refusals differ by function: the length call answers as if the column did not exist,
    // while reading or setting text answers with a type error. Code that handles these results
    // cannot test for one common code.
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), ZT_BAD_COLUMN);
    char text[16];
    EXPECT_EQ(ztGetItemString(report, 1, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_BAD_TYPE);
    EXPECT_EQ(ztSetItemString(report, 1, 2, "x"), ZT_BAD_TYPE);
    EXPECT_EQ(ztGetColumnType(report, 2), ZT_BAD_ARGUMENT);
}

TEST(Exports, ACodeTableEntryIsReadIntoABufferOf256BytesAtMost) {
    Report report{
        "detail(height=20) table(column=(type=char(4) name=t dbname=\"t\" values=\"One~t1/Two~t2/\"))"
        " data(\"1\")",
        hidden};
    // The two buffers straddle the limit: 256 bytes is accepted and 257 is refused. The refusal
    // depends on the size passed, since the same entry has just fitted into the smaller buffer.
    char small[256] = "", large[257] = "";
    EXPECT_EQ(ztGetColumnValue(report, 1, small, sizeof small, 2), ZT_OK);
    // Entries are split at the slash and counted from 1, and ~t in the definition stands for a
    // tab, so entry 2 of the table reads as Two, a tab and 2.
    EXPECT_STREQ(small, "Two\t2");
    EXPECT_EQ(ztGetColumnValue(report, 1, large, sizeof large, 2), ZT_BAD_ARGUMENT);
    // There is no entry 3, yet the call succeeds and empties the buffer. The buffer still held
    // entry 2, so the empty text shows that it was written. A host has to look at the text to
    // notice the end of the table.
    EXPECT_EQ(ztGetColumnValue(report, 1, small, sizeof small, 3), ZT_OK);
    EXPECT_STREQ(small, "");
}

TEST(Exports, ModifyAnswersNullAlsoForAWindowWithoutAReport) {
    Report report{"detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(1)", hidden};
    // The frame holds the report's window but is not a report itself. The same wrong statement
    // gives null here and an error text below, so a null answer does not prove that a statement
    // was applied.
    EXPECT_EQ(ztModify(report.frame(), "no such statement"), nullptr);
    EXPECT_EQ(ztGetProgram(report.frame()), nullptr);
    // The error text is the report's, to be freed with ztStgFree and the report window.
    char* error = ztModify(report, "no such statement");
    // Building a std::string from a null pointer is undefined, so the test has to stop here if no
    // text came back.
    ASSERT_NE(error, nullptr);
    // The first 15 characters end just before the column number, which is left out of the
    // comparison.
    EXPECT_EQ(std::string{error}.substr(0, 15), "Line 1  Column ");
    EXPECT_NE(std::string{error}.find(": incorrect syntax."), std::string::npos);
    ztStgFree(report, error);
}

TEST(Exports, APopupWindowTakesNoIdentifierAndItsReportStaysTheHostsWhenNoneIsMade) {
    ZtInstance* instance = compileReport("detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(1)");
    ASSERT_NE(instance, nullptr);
    // The identifier 1 is refused for a popup window. The instance is not consumed by the failed
    // call, which is why the next line can pass the same pointer again.
    EXPECT_EQ(ztCreateWindow(nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, 1, nullptr, instance), nullptr);
    const HWND window = ztCreateWindow(nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, 0, nullptr, instance);
    ASSERT_NE(window, nullptr);
    // The window works on the instance it was given and not on a copy, as the equal pointers show.
    EXPECT_EQ(ztGetProgram(window), instance);
    // The report now ends with its window.
    EXPECT_EQ(ztFree(instance), 1);
    EXPECT_EQ(ztGetProgram(window), instance);
    DestroyWindow(window);
}

// The column takes the mask as it is; only the mask's compiler says what is wrong with it.
TEST(Exports, AColumnTakesADateMaskThatDoesNotCompileWithoutAWord) {
    Report report{
        "detail(height=20) table(column=(type=date name=d dbname=\"d\")) data(2026-01-02)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")",
        hidden};
    // Each mask is paired with the code its compiler should give: five letters for the year, five
    // for the month, and a bracketed word that is not a known key.
    const std::pair<const char*, int> masks[] = {{"dd/mm/yyyyy", SH_FORMAT_BAD_YEAR},
                                                 {"yyyy-mmmmm-dd", SH_FORMAT_BAD_MONTH},
                                                 {"[redd]yyyy", SH_FORMAT_UNKNOWN_KEY}};
    for (const auto& [mask, code] : masks) {
        SCOPED_TRACE(mask);
        ShFormatMask compiled[256];
        // The size is passed in bytes for the whole array, not as a number of elements.
        EXPECT_EQ(shformatCmplDateTimeMask(compiled, mask, sizeof compiled), code);
        EXPECT_EQ(ztSetColumnFormat(report, 1, mask), ZT_OK);
        // The buffer starts empty in each round, so a match can only come from the getter and not
        // from the mask before.
        char format[64] = "";
        EXPECT_EQ(ztGetColumnFormat(report, 1, format, sizeof format), ZT_OK);
        EXPECT_STREQ(format, mask);
    }
    ShFormatMask compiled[256];
    // A correct mask compiles with the same buffer size, which shows that the codes above come
    // from the masks themselves.
    EXPECT_EQ(shformatCmplDateTimeMask(compiled, "yyyy-mm-dd", sizeof compiled), SH_FORMAT_OK);
}

}  // namespace

// Under the test bed's conventions the thousands separator is "," and the point ".".
TEST(Exports, ANumberTextLosesItsGroupSeparatorsWhereverTheyStand) {
    // Blanks around the number are allowed, and separators need not stand at thousands. A
    // separator before the first digit is refused.
    EXPECT_EQ(shIsValidReal(" 1,5 "), 1);
    EXPECT_EQ(shIsValidReal("-1,2,3.5e+2"), 1);
    EXPECT_EQ(shIsValidReal(",5"), 0);
    // 1e1000 exceeds the range of a double, about 1.8e308. The text 1e0001 is merely 10 and is
    // refused as well, so the value alone does not decide.
    EXPECT_EQ(shIsValidReal("1e1000"), 0);
    EXPECT_EQ(shIsValidReal("1e0001"), 0);
    EXPECT_EQ(shIsValidReal(nullptr), 0);
    char plain[16] = "";
    // The comma is dropped and not read as a decimal point: 1,5 becomes 15. The function is given
    // no size, so the caller must supply enough room for the result and its terminator.
    shNormalizeReal(plain, "1,5");
    EXPECT_STREQ(plain, "15");
    shNormalizeReal(plain, "1,234.5");
    EXPECT_STREQ(plain, "1234.5");
}

TEST(Exports, TheTextFindersAnswerNullForNothingFound) {
    const char text[] = "abc";
    EXPECT_EQ(fjstrchr(text, 'z'), nullptr);
    // Searching for the character 0 finds the terminator, here at offset 3. An empty text is the
    // exception: the same search answers null there, unlike strchr.
    EXPECT_EQ(fjstrchr(text, 0), text + 3);
    EXPECT_EQ(fjstrchr("", 0), nullptr);
    EXPECT_EQ(fjstrstr(text, ""), text);
    EXPECT_EQ(fjstrmatch(text, "xyz"), nullptr);
    EXPECT_EQ(fjstrchr(nullptr, 'a'), nullptr);
    // The text is a writable array because fjstrupr changes it in place and returns the pointer it
    // was given. A string literal could not be passed.
    char mixed[] = "aB1";
    EXPECT_EQ(fjstrupr(mixed), mixed);
    EXPECT_STREQ(mixed, "AB1");
    EXPECT_EQ(fmbsbtype("", 3), SH_BYTE_SINGLE);
    EXPECT_EQ(issbdigit('7'), 1);
    EXPECT_EQ(issbdigit('a'), 0);
}

TEST(Exports, ATokenizerReadsNoIncludeFile) {
    QxstgHeap* heap = qxstg_begin(0);
    ShTokenizer* tokenizer = shtokenInit(heap, 0, "a.b = 'x'");
    // The first token is an identifier, so asking for a string gives null. The failed request
    // leaves the token in place, as the check for an identifier right after it shows.
    EXPECT_EQ(shtoken(tokenizer, SH_TOKEN_STRING), nullptr);
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_IDENTIFIER), 1);
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_ANY), 1);
    EXPECT_EQ(shtokenFile(tokenizer), nullptr);
    // The tokenizer was created on the heap, so it is ended before the heap is.
    shtokenEnd(tokenizer);
    qxstg_end(heap);
}

// An error is read once: DBX_Error clears the connection's.
TEST(Exports, AConnectionHandleTellsItsLastRefusalOnce) {
    DbxConnection* connection = nullptr;
    ASSERT_EQ(DBX_AllocConnect(nullptr, &connection), DbxSuccess);
    // The 7 is a marker: reading 0 afterwards proves that the call wrote the option, and that a
    // new connection has autocommit off.
    uint32_t value = 7;
    EXPECT_EQ(DBX_GetConnectOption(connection, DbxOptionAutoCommit, &value), DbxSuccess);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(DBX_GetConnectOption(connection, 5, &value), DbxError);
    int32_t code = 0;
    // Eight bytes hold seven characters and the terminator, so the message is cut to its first
    // word and a blank. The reported length is the 7 characters delivered, not the length of the
    // full message.
    char message[8] = "";
    int16_t length = 0;
    EXPECT_EQ(DBX_Error(nullptr, connection, nullptr, nullptr, &code, message, sizeof message, &length),
              DbxSuccessWithInfo);
    EXPECT_EQ(code, 999);
    EXPECT_STREQ(message, "Option ");
    EXPECT_EQ(length, 7);
    char whole[64] = "";
    // Cutting the message raised an error of its own, which is what the second read returns. The
    // rest of the first message is lost, and the third read finds nothing.
    EXPECT_EQ(DBX_Error(nullptr, connection, nullptr, nullptr, &code, whole, sizeof whole, &length), DbxSuccess);
    EXPECT_STREQ(whole, "Data truncation error.");
    EXPECT_EQ(DBX_Error(nullptr, connection, nullptr, nullptr, &code, whole, sizeof whole, &length), DbxNoData);
    EXPECT_EQ(DBX_Transact(nullptr, connection, DbxCommit), DbxError);
    EXPECT_EQ(DBX_Error(nullptr, connection, nullptr, nullptr, &code, whole, sizeof whole, &length), DbxSuccess);
    EXPECT_STREQ(whole, "Connection not in use.");
    // The refused isolation value does not block the handle: a valid one is accepted by the next
    // call.
    EXPECT_EQ(DBX_SetConnectOption(connection, DbxOptionIsolation, 3), DbxError);
    EXPECT_EQ(DBX_SetConnectOption(connection, DbxOptionIsolation, DbxSerializable), DbxSuccess);
    EXPECT_EQ(DBX_FreeConnect(connection), DbxSuccess);
    EXPECT_EQ(DBX_FreeConnect(nullptr), DbxInvalidHandle);
}

namespace {

// The tests below address these columns by number, so their order matters: who is 1, n is 2, d is
// 3, k is 4 and m is 5. Row 2 is the one with n = 2, which the filter test removes.
const std::string threeRows =
    "detail(height=20) table(column=(type=char(8) name=who dbname=\"who\") column=(type=number name=n dbname=\"n\")"
    " column=(type=date name=d dbname=\"d\") column=(type=long name=k dbname=\"k\")"
    " column=(type=decimal(2) name=m dbname=\"m\"))"
    " data('ann',1,2026-01-02,4,1.5, 'bob',2,2026-01-03,5,2.5, 'cid',3,2026-01-04,6,3.5)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")";

}  // namespace

TEST(Exports, AFindTakesRowsOutOfRangeAsTheFirstOrTheLastAndSkipsTheFilteredRows) {
    Report report{threeRows, hidden};
    // Row 0 is taken as the first row and 99 as the last, so the range becomes 1 to 3. The next
    // line gives the bounds in reverse and still finds its row.
    EXPECT_EQ(ztFind(report, "who = 'cid'", 0, 99), 3);
    EXPECT_EQ(ztFind(report, "who = 'ann'", 99, 0), 1);
    EXPECT_EQ(ztFind(report, "who = 'zed'", 1, 3), 0);
    // No match gives 0, whereas an expression naming an unknown column gives an error code. The
    // two must be told apart.
    EXPECT_EQ(ztFind(report, "whom = 'ann'", 1, 3), ZT_BAD_ARGUMENT);
    // The filter leaves ann and cid. The row with bob still exists outside the primary buffer, but
    // the search does not see it.
    ASSERT_EQ(report.filter("n <> 2"), 1);
    EXPECT_EQ(ztFind(report, "who = 'bob'", 1, 3), 0);
}

TEST(Exports, AnItemsLengthIsItsTextsOrItsTypesStorageSize) {
    Report report{threeRows, hidden};
    // Each pair is a column number and its expected length. The text counts its own 3 bytes and
    // not the 8 of its declaration; the others give the fixed size of their type.
    const std::pair<int, int> lengths[] = {{1, 3}, {2, 8}, {3, 12}, {4, 4}, {5, 16}};
    for (const auto& [column, length] : lengths) {
        SCOPED_TRACE(column);
        EXPECT_EQ(ztGetItemLength(report, 1, static_cast<int16_t>(column), ZT_BUFFER_PRIMARY, 0), length);
    }
    EXPECT_EQ(ztSetItemString(report, 1, 1, nullptr), ZT_OK);
    EXPECT_EQ(ztGetItemLength(report, 1, 1, ZT_BUFFER_PRIMARY, 0), ZT_NULL_ITEM);
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, nullptr), ZT_OK);
    // A null number keeps the length 8, so unlike for a text the length does not reveal the null.
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), 8);
}

TEST(Exports, ANewRowSetToUnchangedStaysNew) {
    Report report{threeRows, hidden};
    EXPECT_EQ(ztGetNextModifiedRow(report, 0, ZT_BUFFER_PRIMARY), 0);
    ASSERT_EQ(report.set(2, "who", "bea"), ZT_OK);
    // The search begins after the row it is given: 0 starts at the top, and passing the last hit
    // continues from there until 0 says that no modified row is left.
    EXPECT_EQ(ztGetNextModifiedRow(report, 0, ZT_BUFFER_PRIMARY), 2);
    EXPECT_EQ(ztGetNextModifiedRow(report, 2, ZT_BUFFER_PRIMARY), 0);
    // Column 0 addresses the status of the whole row instead of one item.
    EXPECT_EQ(ztSetItemStatus(report, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(2, "who", ZT_BUFFER_PRIMARY, true), "bea");

    const LRESULT row = report.insertRow();
    ASSERT_GT(row, 0);
    ASSERT_EQ(report.set(static_cast<int>(row), "who", "dan"), ZT_OK);
    EXPECT_EQ(report.status(static_cast<int>(row)), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(ztSetItemStatus(report, static_cast<int32_t>(row), 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    // For an inserted row the same request succeeds but yields new, not unchanged, and only the
    // modified state is dropped. Code that relies on ZT_OK must read the status back to know the
    // result.
    EXPECT_EQ(report.status(static_cast<int>(row)), ZT_STATUS_NEW);
    EXPECT_EQ(ztSetItemStatus(report, 1, 1, ZT_BUFFER_PRIMARY, ZT_STATUS_NEW), ZT_BAD_ARGUMENT);
}

TEST(Exports, DescribeStopsAtANameItDoesNotKnowAndModifyKeepsWhatWentBefore) {
    Report report{threeRows, hidden};
    // The answer holds the first value, then an exclamation mark for the unknown name, and nothing
    // for n.dbname after it.
    EXPECT_EQ(report.describe("who.dbname nosuch.x n.dbname"), "who!");
    EXPECT_NE(report.modify("who.tag='a' nosuch.tag='b' n.tag='c'"), "");
    // The first assignment stays in force although the modify reported an error, and the third was
    // not reached, so n.tag reads as a question mark. A failed modify is therefore not rolled
    // back.
    EXPECT_EQ(report.describe("who.tag n.tag"), "a\n?");
}

TEST(Exports, TheDbmsHandleIsTheDriversOwn) {
    Database db;
    auto* connection = static_cast<SQLHDBC>(DBI_DBHandle(db, DbiHandleConnection));
    ASSERT_NE(connection, nullptr);
    char name[64] = "";
    SQLSMALLINT length = 0;
    // The handle is passed straight to ODBC, which accepts it only if it is a real connection
    // handle. The name that comes back is the driver's answer.
    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)));
    EXPECT_STREQ(name, "SQLite");
    auto* environment = static_cast<SQLHENV>(DBI_DBHandle(db, DbiHandleEnvironment));
    ASSERT_NE(environment, nullptr);
    SQLINTEGER version = 0;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, &version, 0, nullptr)));
    EXPECT_EQ(DBI_DBHandle(db, DbiHandleTransaction), db.transaction());
}

TEST(Exports, AGrowableBlockCountsUpToItsHighestItem) {
    QxstgHeap* heap = qxstg_begin(0);
    ShGrwblk* block = sh_new_grwblk(heap, 0, sizeof(int32_t), 0);
    const int32_t seven = 7;
    // Items are counted from 0, so writing item 4 into a block without any makes the count 5. The
    // item is passed by address, and its size is the one given when the block was created.
    sh_set_grwblk_item(heap, block, 4, &seven, 0);
    EXPECT_EQ(block->count, 5u);
    EXPECT_EQ(block->capacity, 5u);
    EXPECT_EQ(static_cast<const int32_t*>(block->data)[4], 7);
    sh_grwblk_delete(heap, block);
    qxstg_end(heap);
}

TEST(Exports, ACancelWithoutAConnectionAndAPictureOrSaveWithoutAReportAreRefused) {
    Report report{threeRows, hidden};
    // The report has no transaction attached, so there is nothing to cancel and the call says so.
    EXPECT_EQ(ztDBCancel(report), ZT_NOT_AVAILABLE);
    // A window of the system's STATIC class is a valid handle without a report behind it, which is
    // the case the next two calls must refuse.
    const HWND plain = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ztMetaFile(plain, nullptr, 100, 100), nullptr);
    EXPECT_EQ(ztSaveData(L"unused.ztr", plain), ZT_BAD_ARGUMENT);
    DestroyWindow(plain);
    // Without an instance this call answers 0, which means failure here. For ztSaveData and
    // ztSaveObjects 0 means success, so the results cannot be checked alike.
    EXPECT_EQ(ztSaveFile(L"unused.ztr", "", nullptr, nullptr, nullptr), 0);
}
