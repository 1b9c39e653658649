/*
 * Checks the text helpers of the interface: catalog escapes, word comparison, DbParm items, padded
 * syntax lines and procedure declarations. These run on the fake transaction, and their blocks
 * fall under its heap check. The dialog helpers at the end use plain tests with real windows
 * instead, which each test creates and destroys itself.
 */
#include "fake_dbms.h"

namespace {

using Text = FakeDbms;

TEST_F(Text, ControlCharactersSurviveTheCatalogForm) {
    EXPECT_EQ(take(DBI_CtrlChars2Text(tx, "a~n\r\n~")), "a~~n~r~n~~");
    EXPECT_EQ(take(DBI_Text2CtrlChars(tx, "a~~n~r~n~~")), "a~n\r\n~");
    // The replacement isn't searched again, or replacing "a" with "aa" would have no end.
    EXPECT_EQ(take(DBI_SearchReplace(tx, "aaa", "a", "aa", nullptr)), "aaaaaa");
    // Runs of blanks shrink to one outside quotes, while tabs and quoted text are kept. The
    // unclosed double quote protects everything after it.
    EXPECT_EQ(take(DBI_SquishSyntax(heap, 0, "a   b\t\t'x  ''  y'  \"p  q")), "a b\t\t'x  ''  y' \"p  q");
    tx->argPointer.text = "it's";
    DBI_DoubleTheQuotes(tx);
    EXPECT_STREQ(tx->resultValue.text, "it''s");
}

TEST_F(Text, WordsNeedSeparators) {
    // Each argument points at the second character of its literal, so that the comparison can look
    // at the character before the word. A blank ahead of it separates and an opening parenthesis
    // doesn't; "{" needs no separator at all.
    EXPECT_TRUE(DBI_DoCompare(&" FROM,"[1], "from"));
    EXPECT_FALSE(DBI_DoCompare(&"(from "[1], "from"));
    EXPECT_TRUE(DBI_DoCompare(&"a{b"[1], "{"));
    EXPECT_FALSE(DBI_DoCompareFirst("selected", "select"));
    EXPECT_FALSE(DBI_DoCompareFirst("sel", "select"));
    EXPECT_TRUE(DBI_DoCompareFirstWithSkip("\r\n Select", "select"));
}

TEST_F(Text, DbParmItems) {
    const std::string longValue(600, 'x');
    // Expected texts read name:text:number. "Async=1" gives the number 1, while -1, yes and a 2
    // followed by a blank give 0. Quoted values may hold commas and doubled quotes, and a value of
    // 600 characters isn't cut.
    const std::pair<std::string, std::string> cases[] = {
        {" ConnectString = 'DSN=a;UID=''b'',c' ,Async=1", "ConnectString:DSN=a;UID='b',c:0 Async::1 "},
        {"a=-1,b=2 ,c=yes,d='',e,f=3 g", "a::0 b::0 c::0 d::0 e,f::0 "},
        {"a b ,c='open", "a::0 b::0 c:open:0 "},
        {"a='" + longValue + "'", "a:" + longValue + ":0 "},
        {" \t", ""},
    };
    for (const auto& [dbParm, expected] : cases) {
        DBI_NewDBParm(tx, dbParm.c_str());
        DBI_ParseParms(tx);
        std::string found;
        for (const DbiParmEntry* entry : itemsOf<DbiParmEntry>(tx->argPointer.list = tx->resultValue.list))
            found +=
                entry->name + (':' + std::string{orEmpty(entry->text)}) + ':' + std::to_string(entry->number) + ' ';
        EXPECT_EQ(found, expected);
        DBI_FreeParmList(tx);
    }
}

TEST_F(Text, ReplacingADbParmItemStepsOverQuotedCommas) {
    DBI_ReplaceDbParm(tx, "Connect", "'a,Block=2'");
    // The "Block=2" inside the quoted value is not an item, so Block=10 is appended. The next call
    // then finds Connect whatever its case and keeps the spelling already there.
    DBI_ReplaceDbParm(tx, "Block", "10");
    EXPECT_STREQ(tx->dbParm, "Connect='a,Block=2',Block=10");
    DBI_ReplaceDbParm(tx, "CONNECT", "'True'");
    EXPECT_STREQ(tx->dbParm, "Connect='True',Block=10");

    DBI_ParseParms(tx);
    // The lookup needs the list in argPointer and the name in argPointer2. The list stays in
    // argPointer afterwards for DBI_FreeParmList.
    tx->argPointer = tx->resultValue;
    tx->argPointer2.text = "connect";
    DBI_GetParm(tx);
    EXPECT_TRUE(DBI_YesTrue1(tx->resultValue.as<DbiParmEntry>()));
    DBI_FreeParmList(tx);
}

TEST_F(Text, SyntaxLinesArePaddedAndNeverLeaveTheLayout) {
    tx->argNumber = tx->argNumber2 = {};
    DbiSyntaxLayout* layout = DBI_StartSyntax(tx, 3);
    // Writes straight into the layout and moves its position on, as a caller composing a line
    // does; nothing here limits the count.
    const auto write = [&](size_t count) { layout->position = std::fill_n(layout->position, count, 'x'); };
    write(130);
    DBI_FinishLine(tx, 0, layout);
    write(3);
    DBI_FinishLine(tx, 0, layout);
    DBI_FinishLine(tx, 1, layout);
    DBI_AddSyntaxLine(tx, layout);
    DBI_EndSyntax(tx, layout);

    // The joined text has 130 + 117 + 3 + 110 = 360 characters, which is 120 for each of the 3
    // lines requested, although the first write was longer than that.
    EXPECT_GT(tx->resultValue.number, 10);
    EXPECT_EQ(itemsOf<DbiSyntaxLine>(tx->syntaxList).at(0)->text,
              std::string(130, 'x') + std::string(117, ' ') + "xxx" + std::string(110, ' '));
}

TEST_F(Text, ProceduresAreListedAndDeclared) {
    const auto procedure = [&](const char* owner, const char* name) {
        auto* record = db::newRecord<DbiProcedure>(heap);
        db::copyText(record->name, name);
        record->owner = text(owner);
        return record;
    };
    // A fresh list is built for each request, since the code that asked for it has to free it.
    on[DbiOpProcInfo] = [&](auto& record) {
        record.resultValue.list = listOf({procedure("me", "a"), procedure("user", "b")});
    };
    on[DbiOpDelimitReservedWord] = [](DbiTransaction& record) {
        if (orEmpty(record.argText.text) == "user") std::strcpy(record.argPointer.buffer, "\"user\"");
    };
    on[DbiOpProcDescribe] = [&](DbiTransaction& record) {
        record.argPointer.as<DbiProcedure>()->flags = DbiProcedureReturnsValue;
        record.argPointer.as<DbiProcedure>()->resultType = DBI_TYPESINT;
        DbiColumnDesc* out = column("y");
        out->dataType = DBI_FLOAT4;
        out->parameterFlags = DbiParameterByReference;
        // The list of an earlier describe must be released before describeList is overwritten, or
        // its blocks would still be in the heap at the end. The fixture's destructor releases the
        // last one.
        DBI_CleanUpColumnList(tx);
        record.describeList = listOf({column("x"), out});
    };
    char buffer[100];
    // "a\r\n" and "user.b\r\n" take 3 + 8 characters plus the terminator, so 12 bytes are just
    // enough. With 11 the call fails and keeps only the lines that fit whole. The owner "me" is
    // left out because it is the connected user.
    EXPECT_EQ(DBI_PubProcList(tx, buffer, 12), 0);
    EXPECT_STREQ(buffer, "a\r\nuser.b\r\n");
    EXPECT_EQ(DBI_PubProcList(tx, buffer, 11), -9999);
    EXPECT_STREQ(buffer, "a\r\n");
    EXPECT_EQ(DBI_PubProcRPCSyntax(tx, "user.b", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, R"(function long b(string x,ref double y) RPCFUNC ALIAS FOR "~"user~".b")");
    // Unlike the list, a declaration that doesn't fit leaves the buffer empty and not partly
    // filled.
    EXPECT_EQ(DBI_PubProcRPCSyntax(tx, "user.b", buffer, 20), -9999);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(DBI_PubProcRPCSyntax(tx, "b", buffer, sizeof buffer), 999);
    EXPECT_STREQ(buffer, "");
}

TEST(LogInDialog, ComboBoxesFollowTheirRowOfStrings) {
    const HWND dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 99, 99, dialog,
                                     reinterpret_cast<HMENU>(6902), nullptr, nullptr);
    DBI_ComboList(6902, dialog);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 5);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(DBI_MatchCombo(6902, dialog), 80);
    // A value without a row clears the selection too, which the next line shows by getting 0.
    EXPECT_EQ(DBI_FindComboString(6902, 85, dialog), -1);
    EXPECT_EQ(DBI_MatchCombo(6902, dialog), 0);

    DBI_DialogBoxCenter(dialog);
    RECT box;
    GetWindowRect(dialog, &box);
    // The window is 200 wide, so its left edge plus 100 is its centre.
    EXPECT_EQ(box.left + 100, GetSystemMetrics(SM_CXSCREEN) / 2);
    // Destroying the parent also destroys the combo box, its child.
    DestroyWindow(dialog);
}

INT_PTR CALLBACK procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(LogInDialog, WithoutTheControlLibraryTheWindowManagerRunsTheDialogs) {
    const HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // ShowWindow reports whether the window was visible before, so false is the right answer for a
    // window just created hidden.
    EXPECT_FALSE(DBI_QXC_ShowWindow(window, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(window));
    // No dialog template has this number, and the window manager answers a dialog it can't create
    // with -1.
    EXPECT_EQ(DBI_QXC_DialogBox(GetModuleHandleA(nullptr), 31999, window, procedure), -1);
    EXPECT_EQ(DBI_QXC_DialogBoxParam(GetModuleHandleA(nullptr), 31999, window, procedure, 5), -1);
    // Proves that the calls above took the path without the control library.
    EXPECT_FALSE(GetModuleHandleA("QXCTL050"));
    DestroyWindow(window);
}

}  // namespace
