// What the pages say about items, typed texts and a retrieve over edited rows, driven as a host drives it.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/decimal.h>
#include <zentable/definition.h>
#include <zentable/import.h>
#include <zentable/persistence.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/intl.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

// Two order lines on SQLite, read in the order of their keys: -5 and 1.
class OnOrders : public OrderLines {
protected:
    OnOrders() : OrderLines{"(1, 6), (-5, 5)", 2} {}
};

// items.md's function, as the page gives it: a report never shown, compiled for each question, on the host's
// transaction, which sees what another connection has committed.
double countNamed(DbiTransaction* transaction, const char* wanted) {
    double count = -1;
    ZtInstance* compiled = ztCompile(
        "release 5; table(column=(type=long name=n dbname=\"n\")"
        " arguments=(('wanted', string))"
        " retrieve=\"select count(*) as n from customer where name = :wanted\")",
        nullptr, nullptr, nullptr);
    HWND query = compiled
                     ? ztCreateWindow(nullptr, "", WS_POPUP | ZT_STYLE_QUIET, 0, 0, 0, 0, nullptr, 0, nullptr, compiled)
                     : nullptr;
    if (!query) return count;
    EXPECT_FALSE(IsWindowVisible(query));
    ztSetTrans(query, transaction);
    const ZtRetrieveArgs one = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, wanted}}};
    if (ztRetrieve(query, &one, FALSE) == 1) ztGetItemDouble(query, 1, 1, &count, ZT_BUFFER_PRIMARY, 0);
    DestroyWindow(query);
    return count;
}

TEST(Items, AHiddenReportOnTheHostsTransactionReadsOneValueOfASelect) {
    const Database db{
        "create table customer (id integer primary key, name text);"
        "insert into customer values (1, 'Ann'), (2, 'Bo')"};
    db.run("insert into customer values (3, 'Ann'), (4, 'O''Hara')");
    EXPECT_EQ(countNamed(db, "Ann"), 2);
    EXPECT_EQ(countNamed(db, "O'Hara"), 1);
    EXPECT_EQ(countNamed(db, "Cy"), 0);
}

// The other way: one hidden window kept, retrieved again with new arguments.
TEST(Items, AKeptHiddenReportAnswersEachRetrieveWithItsArguments) {
    const Database db{
        "create table customer (id integer primary key, name text);"
        "insert into customer values (1, 'Ann'), (2, 'Bo'), (3, 'Ann')"};
    const Report query{
        "table(column=(type=long name=n dbname=\"n\") arguments=(('wanted', string))"
        " retrieve=\"select count(*) as n from customer where name = :wanted\")",
        hidden};
    ztSetTrans(query, db);
    double count = -1;
    for (const auto& [wanted, expected] : {std::pair{"Ann", 2.0}, {"Bo", 1.0}, {"Cy", 0.0}}) {
        const ZtRetrieveArgs one = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, wanted}}};
        EXPECT_EQ(ztRetrieve(query, &one, FALSE), 1);
        EXPECT_EQ(ztGetItemDouble(query, 1, 1, &count, ZT_BUFFER_PRIMARY, 0), ZT_OK);
        EXPECT_EQ(count, expected) << wanted;
    }
}

TEST(Items, AComputedFieldIsReadByNumberOnlyOnceItsNameHasBeenAsked) {
    Report report{
        "detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(4)"
        "compute(band=detail name=twice expression=\"n * 2\" x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "compute(band=detail name=label expression=\"'n is ' + n\" x=\"64\" y=\"0\" width=\"60\""
        " height=\"16\")",
        hidden};
    EXPECT_EQ(report.text(1, 1002), "<error -2>");
    EXPECT_EQ(ztGetItemType(report, 1002), ZT_BAD_COLUMN);
    EXPECT_EQ(ztGetColumnNumber(report, "label"), 1002);
    EXPECT_EQ(report.text(1, 1002), "n is 4");
    EXPECT_EQ(report.text(1, 1001), "<error -2>");
    EXPECT_EQ(ztGetColumnNumber(report, "twice"), 1001);
    EXPECT_EQ(report.text(1, 1001), "8");
}

TEST(Items, ADateColumnTakesADateTimeAndKeepsItsDate) {
    Report report{"detail(height=20) table(column=(type=date name=d dbname=\"d\")) data(2026-01-02)", hidden};
    ShDateTime value;
    shdtBuildTime(&value, 2026, 12, 1, 15, 30, 0, 0);
    EXPECT_EQ(ztSetItemDateTime(report, 1, 1, &value), ZT_OK);
    EXPECT_EQ(report.set(1, 1, "2026-12-02"), ZT_BAD_TYPE);
    ShDateTime stored{};
    ASSERT_EQ(ztGetItemDateTime(report, 1, 1, &stored, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_EQ(stored.year + SH_YEAR_BASE, 2026);
    EXPECT_EQ(stored.month, 11);
    EXPECT_EQ(stored.day, 1);
    EXPECT_EQ(stored.hour, SH_NO_TIME);
}

// ztGetItemString gives a date or time in the user's short date and time forms and a number in its general form,
// whatever the column's display format.
TEST(Items, TheTextOfAnItemIsTheShortDateTheTimeOrTheGeneralNumber) {
    Report report{
        "detail(height=20) table(column=(type=date name=d dbname=\"d\")"
        " column=(type=datetime name=dt dbname=\"dt\") column=(type=time name=t dbname=\"t\")"
        " column=(type=number name=n dbname=\"n\")"
        " column=(type=long name=l dbname=\"l\"))"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" format=\"yyyy-mm-dd\")"
        " column(band=detail id=4 x=\"64\" y=\"0\" width=\"60\" height=\"16\" format=\"#,##0.00\")",
        hidden};
    ASSERT_EQ(report.insertRow(), 1);
    ASSERT_EQ(report.insertRow(), 2);
    ShDateTime morning, midnight;
    shdtBuildTime(&morning, 2027, 3, 3, 9, 30, 5, 0);
    shdtBuildTime(&midnight, 2027, 3, 3, 0, 0, 0, 0);
    for (const int16_t column : {1, 3}) EXPECT_EQ(ztSetItemDateTime(report, 1, column, &morning), ZT_OK);
    EXPECT_EQ(ztSetItemDateTime(report, 1, 2, &morning), ZT_OK);
    EXPECT_EQ(ztSetItemDateTime(report, 2, 2, &midnight), ZT_OK);
    EXPECT_EQ(report.set(1, "n", 1234.5), ZT_OK);
    EXPECT_EQ(report.set(1, "l", -7.0), ZT_OK);
    EXPECT_EQ(report.text(1, "d"), "3/3/2027");
    EXPECT_EQ(report.text(1, "dt"), "3/3/2027 09:30:05");
    EXPECT_EQ(report.text(2, "dt"), "3/3/2027");
    EXPECT_EQ(report.text(1, "t"), "09:30:05");
    EXPECT_EQ(report.text(1, "n"), "1234.5");
    EXPECT_EQ(report.text(1, "l"), "-7");

    // The short date is the user's: win.ini's sShortDate.
    const Intl isoDates{{"sShortDate", "yyyy-mm-dd"}};
    Report iso{"detail(height=20) table(column=(type=date name=d dbname=\"d\"))", hidden};
    ASSERT_EQ(iso.insertRow(), 1);
    EXPECT_EQ(ztSetItemDateTime(iso, 1, 1, &morning), ZT_OK);
    EXPECT_EQ(iso.text(1, "d"), "2027-03-03");
}

TEST(Items, ASetterRunsNoRuleAndTheEditorChecksAValueTheHostSet) {
    Report report{"detail(height=20)" + orders + "data(1, 5)", hidden};
    const int32_t negative = -3;
    EXPECT_EQ(ztSetItemLong(report, 1, 2, &negative), ZT_OK);
    EXPECT_EQ(report.text(1, "quantity"), "-3");
    // No getter is named for a long: ztGetItemDouble reads it.
    double read = 0;
    EXPECT_EQ(ztGetItemDouble(report, 1, 2, &read, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_EQ(read, -3.0);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 0);

    // Handed to the editor, the value is checked as a typed text is.
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    // A rule that reads the column, not the typed text, can also be evaluated on the row.
    EXPECT_EQ(report.describe("evaluate('quantity > 0', 1)"), "false");
}

// The event tells the row, the column and the text, not which check refused it.
TEST(Items, AQuietHostTellsAFailedConversionFromAFailedRuleByTheText) {
    Report report{"detail(height=20)" + orders + "data(1, 5)", hidden};
    std::vector<std::string> seen;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        seen.push_back(textArgument(arguments, 1) + " " + textArgument(arguments, 2) + " " +
                       report.describe("evaluate('isNumber(gettext())', 1)"));
        return 0;
    });
    EXPECT_EQ(typeInto(report, 1, 2, "abc"), -1);
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"quantity abc false", "quantity -3 true"}));
}

// Not the column's name; a long text is cut.
TEST(Items, TheDefaultMessageQuotesTheTypedText) {
    Report report{
        "detail(height=20) table(column=(type=char(200) name=note dbname=\"note\""
        " validation=\"len(gettext()) < 50\")) data(\"x\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)",
        {.style = WS_VISIBLE}};
    MessageBoxes boxes;
    const std::string typed = std::string(79, 'a') + "bc";
    EXPECT_EQ(typeInto(report, 1, 1, typed.c_str()), -1);
    EXPECT_EQ(boxes.texts,
              std::vector<std::string>{"Item '" + std::string(79, 'a') + "b' does not pass validation test."});
}

TEST(Items, AMisspeltNameInARuleRefusesEveryTextAndValidatingTheRuleFindsIt) {
    std::string definition = "detail(height=20)" + orders + "data(1, 5)";
    definition.replace(definition.find("long(gettext()) > 0"), 19, "long(gettxt()) > 0");
    Report report{definition, hidden};
    for (const char* text : {"7", "-3", "abc"}) EXPECT_EQ(typeInto(report, 1, 2, text), -1) << text;
    EXPECT_EQ(report.text(1, "quantity"), "5");
    const std::string rule = report.describe("quantity.validation");
    EXPECT_EQ(rule, "long(gettxt()) > 0");
    EXPECT_EQ(ztExprValidate(report, rule.c_str()), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "long(gettext()) > 0"), ZT_OK);
}

// Without a word, and the update then moves the row to the new key. A rule on long(gettext()), which is null for a
// text with a point, refuses the fraction instead.
TEST_F(OnOrders, AFractionTypedIntoALongIsCutTowardZeroAKeyToo) {
    EXPECT_EQ(typeInto(report, 2, 1, "2.7"), 1);
    EXPECT_EQ(typeInto(report, 1, 1, "-2.7"), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 0);
    EXPECT_EQ(report.column("id"), "-2 2");
    EXPECT_EQ(typeInto(report, 2, 2, "9.9"), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"-2|5", "2|6"}));
}

TEST_F(OnOrders, ARetrieveFailedOrNotDropsTheUnsavedChanges) {
    const auto edit = [&] {
        report.set(1, "quantity", 50);
        report.deleteRow(2);
        report.set(static_cast<int>(report.insertRow()), "id", 3);
        EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 2);
        EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    };
    edit();
    db.run("alter table orders rename to gone");
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 0);

    // Updating first keeps them.
    db.run("alter table gone rename to orders");
    ASSERT_EQ(report.retrieve(), 2);
    edit();
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("id"), "-5 3");
    EXPECT_EQ(report.column("quantity"), "50 <null>");
}

}  // namespace

namespace {

struct LongText {
    const char* name;
    Dbms dbms;
    const char* options;
    const char* refusal;  // how the update's message begins, empty when the whole text is written
};

class LongTexts : public testing::TestWithParam<LongText> {};

// The bound statements are refused by the library, the literal ones by the database or not at all.
INSTANTIATE_TEST_SUITE_P(
    , LongTexts,
    testing::Values(LongText{"SQLiteBound", Dbms::SQLite, "", "The value of parameter :1 is too long (21 bytes)."},
                    LongText{"SQLiteLiteral", Dbms::SQLite, "DisableBind=1", ""},
                    LongText{"PostgreSQLBound", Dbms::PostgreSQL, "",
                             "The value of parameter :1 is too long (21 bytes)."},
                    LongText{"PostgreSQLLiteral", Dbms::PostgreSQL, "DisableBind=1",
                             "SQLSTATE = 22001\r\nERROR: value too long for type character varying(20)"}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST_P(LongTexts, ASetterKeepsATextLongerThanItsColumnAndTheUpdateMayRefuseIt) {
    const LongText& given = GetParam();
    const Database db{
        given.dbms, "create table notes (id integer primary key, note varchar(20)); insert into notes values (1, 'a')",
        given.options};
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=char(20) name=note dbname=\"note\" update=yes)"
        " retrieve=\"select id, note from notes\" update=\"notes\")"
        "column(band=detail id=2 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    std::string error;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    EXPECT_EQ(report.describe("note.coltype"), "char(20)");

    const std::string twenty(20, 'x');
    EXPECT_EQ(report.set(1, "note", twenty.c_str()), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select note from notes"), QueryRows{twenty});

    const std::string longer = twenty + "y";
    EXPECT_EQ(report.set(1, "note", longer.c_str()), ZT_OK);
    EXPECT_EQ(report.text(1, "note"), longer);
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), 21);
    const bool refused = *given.refusal != 0;
    EXPECT_EQ(report.update(), refused ? -1 : 0);
    EXPECT_TRUE(error.starts_with(given.refusal)) << error;
    // The parameter that the message names is the first marker of the statement that it quotes.
    if (!*given.options && refused) {
        EXPECT_NE(error.find("\r\n\r\nUPDATE notes SET note = ? WHERE id = ?"), std::string::npos) << error;
    }
    EXPECT_EQ(db.query("select note from notes"), QueryRows{refused ? twenty : longer});
}

}  // namespace

// A real column holds a single-precision number: 465.3 reads back as the float nearest to it.
TEST(Items, ARealColumnHoldsASinglePrecisionNumber) {
    Report report{
        "detail(height=20) table(column=(type=real name=r dbname=\"r\") column=(type=number name=n"
        " dbname=\"n\")) data(0, 0)",
        hidden};
    const double value = 465.3;
    ASSERT_EQ(ztSetItemDouble(report, 1, 1, &value), ZT_OK);
    ASSERT_EQ(ztSetItemDouble(report, 1, 2, &value), ZT_OK);
    EXPECT_EQ(report.number(1, 1), static_cast<double>(465.3f));
    EXPECT_NE(report.number(1, 1), 465.3);
    EXPECT_EQ(report.number(1, 2), 465.3);
}

// Undoing a row: its original values set back, then the row set unchanged, which makes its items unchanged too.
TEST_F(OnOrders, ARowPutBackToItsOriginalValuesIsUnchangedAgain) {
    report.set(2, "quantity", 9);
    ASSERT_EQ(report.status(2), ZT_STATUS_MODIFIED);
    ASSERT_EQ(report.status(2, "quantity"), ZT_STATUS_MODIFIED);
    double original = 0;
    ASSERT_EQ(ztGetItemDouble(report, 2, 2, &original, ZT_BUFFER_PRIMARY, 1), ZT_OK);
    EXPECT_EQ(ztSetItemDouble(report, 2, 2, &original), ZT_OK);
    EXPECT_EQ(report.status(2, "quantity"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(ztSetItemStatus(report, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_EQ(report.status(2, "quantity"), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(2, "quantity"), "6");
    EXPECT_EQ(ztGetNextModifiedRow(report, 0, ZT_BUFFER_PRIMARY), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.describe("zentable.column.count"), "2");
}

// What a long and a ulong column hold: 32 bits. A number setter keeps the low 32 bits of any whole number from
// -2147483648 to 4294967295, so a long reads 2147483648 back as -2147483648; a number beyond is refused.
// Every setter of a number reaches a long or ulong column through one conversion: a whole number outside the
// column's own range is refused and the item keeps its value, where it once kept the number's low 32 bits.
TEST(Items, ANumberOutsideALongOrULongColumnsRangeIsRefusedBySetters) {
    Report report{
        "detail(height=20) table(column=(type=long name=l dbname=\"l\") column=(type=ulong name=u"
        " dbname=\"u\")) data(9, 9)",
        hidden};
    enum class Setter { Double, Real, Decimal, Long, ULong };
    struct Case {
        Setter setter;
        int column;
        double value;
        int answer;
        const char* reads;
    };
    const auto set = [&](Setter setter, int column, double value) -> int {
        const auto number = static_cast<int16_t>(column);
        switch (setter) {
        case Setter::Double: return ztSetItemDouble(report, 1, number, &value);
        case Setter::Real: {
            const auto real = static_cast<float>(value);
            return ztSetItemReal(report, 1, number, &real);
        }
        case Setter::Decimal: {
            SHDEC decimal{};
            if (!ConvDoubleToDecimal(&decimal, &value)) return -1000;
            return ztSetItemDecimal(report, 1, number, &decimal);
        }
        case Setter::Long: {
            const auto whole = static_cast<int32_t>(value);
            return ztSetItemLong(report, 1, number, &whole);
        }
        case Setter::ULong: {
            const auto whole = static_cast<uint32_t>(value);
            return ztSetItemULong(report, 1, number, &whole);
        }
        }
        return -1000;
    };
    using enum Setter;
    for (const auto& [setter, column, value, answer, reads] : {
             Case{Double, 1, 2147483647.0, ZT_OK, "2147483647"},
             Case{Double, 1, -2147483648.0, ZT_OK, "-2147483648"},
             Case{Double, 1, 2147483647.9, ZT_OK, "2147483647"},
             Case{Double, 1, -2147483648.9, ZT_OK, "-2147483648"},
             Case{Double, 1, -2.7, ZT_OK, "-2"},
             Case{Double, 1, 2147483648.0, ZT_BAD_ARGUMENT, "9"},
             Case{Double, 1, -2147483649.0, ZT_BAD_ARGUMENT, "9"},
             Case{Double, 1, 4294967295.0, ZT_BAD_ARGUMENT, "9"},
             Case{Double, 1, 1e30, ZT_BAD_ARGUMENT, "9"},
             Case{Double, 2, 4294967295.9, ZT_OK, "4294967295"},
             Case{Double, 2, -0.5, ZT_OK, "0"},
             Case{Double, 2, -1.0, ZT_BAD_ARGUMENT, "9"},
             Case{Double, 2, 4294967296.0, ZT_BAD_ARGUMENT, "9"},
             Case{Real, 1, 3e9, ZT_BAD_ARGUMENT, "9"},
             Case{Real, 2, 3e9, ZT_OK, "3000000000"},
             Case{Real, 2, -3.0, ZT_BAD_ARGUMENT, "9"},
             Case{Decimal, 1, 2147483647.0, ZT_OK, "2147483647"},
             Case{Decimal, 1, 2147483648.0, ZT_BAD_ARGUMENT, "9"},
             Case{Decimal, 1, -2147483649.0, ZT_BAD_ARGUMENT, "9"},
             Case{Decimal, 1, 2.5, ZT_OK, "3"},
             Case{Decimal, 1, -2.5, ZT_OK, "-3"},
             Case{Decimal, 2, 4294967295.0, ZT_OK, "4294967295"},
             Case{Decimal, 2, 4294967296.0, ZT_BAD_ARGUMENT, "9"},
             Case{Decimal, 2, -1.0, ZT_BAD_ARGUMENT, "9"},
             Case{Long, 2, 7.0, ZT_OK, "7"},
             Case{Long, 2, -1.0, ZT_BAD_ARGUMENT, "9"},
             Case{ULong, 1, 5.0, ZT_OK, "5"},
             Case{ULong, 1, 2147483648.0, ZT_BAD_ARGUMENT, "9"},
             Case{ULong, 1, 4294967295.0, ZT_BAD_ARGUMENT, "9"},
         }) {
        const int32_t nine = 9;
        const uint32_t unsignedNine = 9;
        ztSetItemLong(report, 1, 1, &nine);
        ztSetItemULong(report, 1, 2, &unsignedNine);
        EXPECT_EQ(set(setter, column, value), answer) << static_cast<int>(setter) << " " << column << " " << value;
        EXPECT_EQ(report.text(1, column), reads) << static_cast<int>(setter) << " " << column << " " << value;
    }
}

// The texts that reach a long or ulong column from a definition's data, a column's initial value and an import are
// kept to the column's range as the setters are: out of it, the definition does not compile, the initial value is
// null and the import is declined.
TEST(Items, ATextOutsideALongOrULongColumnsRangeIsNotStoredAsAnotherNumber) {
    enum class Way { Data, Initial, Import };
    struct Case {
        Way way;
        const char* type;
        const char* text;
        const char* reads;  // null: the definition is refused, or the import declined
    };
    using enum Way;
    for (const auto& [way, type, text, reads] : {
             Case{Data, "long", "2147483647", "2147483647"},
             Case{Data, "long", "-2147483648", "-2147483648"},
             Case{Data, "long", "2147483648", nullptr},
             Case{Data, "long", "-2147483649", nullptr},
             Case{Data, "ulong", "4294967295", "4294967295"},
             Case{Data, "ulong", "4294967296", nullptr},
             Case{Data, "ulong", "-1", nullptr},
             Case{Initial, "long", "-2147483648", "-2147483648"},
             Case{Initial, "long", "2147483648", "<null>"},
             Case{Initial, "ulong", "4294967295", "4294967295"},
             Case{Initial, "ulong", "-1", "<null>"},
             Case{Import, "long", "-2147483648", "-2147483648"},
             Case{Import, "long", "2147483648", nullptr},
             Case{Import, "ulong", "4294967295", "4294967295"},
             Case{Import, "ulong", "-1", nullptr},
         }) {
        const std::string trace = std::string{type} + " " + text + " " + std::to_string(static_cast<int>(way));
        const std::string initial = way == Initial ? std::string{" initial=\""} + text + "\"" : "";
        const std::string data = way == Data ? std::string{" data("} + text + ")" : "";
        const std::string definition = std::string{"release 5; detail(height=20) table(column=(type="} + type +
                                       " name=n dbname=\"n\"" + initial + "))" + data;
        char error[ZT_ERROR_TEXT_SIZE] = "";
        ZtInstance* compiled = ztCompile(definition.c_str(), error, nullptr, nullptr);
        if (way == Data && !reads) {
            EXPECT_EQ(compiled, nullptr) << trace;
            if (compiled) ztFree(compiled);
            continue;
        }
        ASSERT_NE(compiled, nullptr) << trace << " " << error;
        Report report{compiled, hidden};
        if (way == Initial) {
            EXPECT_EQ(report.send(ZTM_INSERTROW, 0, 0), 1) << trace;
        }
        if (way == Import) {
            EXPECT_EQ(importText(report, text), reads ? 1 : ZT_IMPORT_DECLINED) << trace;
            if (!reads) continue;
        }
        EXPECT_EQ(report.text(1, 1), reads) << trace;
    }
}

namespace {

// Four rows without a database, and what the counts and the buffers tell of them.
struct Counts {
    LRESULT modified, deleted, filtered;
    bool operator==(const Counts&) const = default;
};

Counts counts(const Report& report) {
    return {report.send(ZTM_MODIFIEDCOUNT), report.send(ZTM_DELETEDCOUNT), report.send(ZTM_FILTEREDCOUNT)};
}

}  // namespace

// Deleted rows count from 1 in the order they were deleted. ZTM_MODIFIEDCOUNT counts the changed rows of the primary
// and filter buffers and the new rows given a value; the deleted rows are ZTM_DELETEDCOUNT's alone.
TEST(Items, TheCountsAndTheDeletedRowsNumbers) {
    const Report report{"detail(height=20)" + orders + "data(1, 10, 2, 20, 3, 30, 4, 40)", hidden};
    EXPECT_EQ(report.deleteRow(3), 1);
    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.column("id", ZT_BUFFER_DELETE), "3 1");
    EXPECT_EQ(report.text(1, "quantity", ZT_BUFFER_DELETE), "30");
    EXPECT_EQ(counts(report), (Counts{0, 2, 0}));

    EXPECT_EQ(report.set(1, "quantity", 21), 0);
    EXPECT_EQ(report.text(1, "quantity", ZT_BUFFER_PRIMARY, true), "20");
    EXPECT_EQ(report.text(2, "quantity", ZT_BUFFER_PRIMARY, true), "40");
    const int added = static_cast<int>(report.insertRow());
    EXPECT_EQ(report.status(added), ZT_STATUS_NEW);
    EXPECT_EQ(counts(report), (Counts{1, 2, 0}));
    EXPECT_EQ(report.set(added, "id", 5), 0);
    EXPECT_EQ(report.status(added), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
    EXPECT_EQ(counts(report), (Counts{2, 2, 0}));

    EXPECT_EQ(report.filter("id > 2"), 1);
    EXPECT_EQ(report.column("id", ZT_BUFFER_FILTER), "2");
    EXPECT_EQ(counts(report), (Counts{2, 2, 1}));
}

// A report file keeps the rows as they stand, not their changes: ztLoadData brings them back unchanged, and the deleted
// rows stay behind.
TEST(Items, RowsLoadedFromAReportFileAreUnchanged) {
    const std::string design = "detail(height=20)" + orders;
    const Report report{design + "data(1, 10, 2, 20)", hidden};
    EXPECT_EQ(report.set(1, "quantity", 11), 0);
    EXPECT_EQ(report.deleteRow(2), 1);
    EXPECT_EQ(report.set(static_cast<int>(report.insertRow()), "id", 3), 0);
    ASSERT_EQ(counts(report), (Counts{2, 1, 0}));

    const TempFolder folder;
    const std::string path = folder / "rows.vqr";
    const std::wstring file{path.begin(), path.end()};
    ZtInstance* compiled = compileReport(design);
    ASSERT_EQ(ztSaveFile(file.c_str(), "", compiled, nullptr, nullptr), 1);
    ztFree(compiled);
    ASSERT_EQ(ztSaveData(file.c_str(), report), 0);

    const Report again{design, hidden};
    ASSERT_EQ(ztLoadData(file.c_str(), again), 0);
    EXPECT_EQ(again.column("quantity"), "11 <null>");
    EXPECT_EQ(again.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(again.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(counts(again), (Counts{0, 0, 0}));
}

// A decimal's text has the places its value holds: a typed text, an inline value and ztSetItemDecimal hold the
// column's places, ztSetItemDouble every place the double gives (up to 18), a retrieved value those the database
// gives, more than the column's too (SQLite keeps 2.5 and 2.567 as floating-point numbers).
TEST(Items, ADecimalsTextHasThePlacesOfItsValue) {
    const Database db{
        "create table prices (id integer primary key, price decimal(9, 2)); insert into prices values (1, 2.5), (2, "
        "2.567)"};
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=decimal(2) name=price dbname=\"price\") retrieve=\"select id, price from prices\")"
        " column(band=detail id=2 x=\"0\" y=\"0\" width=\"80\" height=\"16\" tabsequence=10)",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.text(1, "price"), "2.5");
    EXPECT_EQ(report.text(2, "price"), "2.567");

    const double half = 2.5;
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, &half), ZT_OK);
    EXPECT_EQ(report.text(1, "price"), "2.500000000000000000");
    const double amount = 99.99;
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, &amount), ZT_OK);
    EXPECT_EQ(report.text(1, "price"), "99.99000000000000000");
    SHDEC value{};
    ASSERT_NE(ConvAsciiToDecimal(&value, "2.5"), nullptr);
    EXPECT_EQ(ztSetItemDecimal(report, 1, 2, &value), ZT_OK);
    EXPECT_EQ(report.text(1, "price"), "2.50");
    ASSERT_NE(ConvDoubleToDecimal(&value, &half), nullptr);
    EXPECT_EQ(ztSetItemDecimal(report, 1, 2, &value), ZT_OK);
    EXPECT_EQ(report.text(1, "price"), "2.50");
    EXPECT_EQ(typeInto(report, 1, 2, "2.5"), 1);
    EXPECT_EQ(report.text(1, "price"), "2.50");

    // Whatever the value holds, the host reads it with ztGetItemDecimal and rounds it to the places it wants.
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, &half), ZT_OK);
    SHDEC item{}, rounded{};
    char text[SHDEC_TEXT_SIZE];
    ASSERT_EQ(ztGetItemDecimal(report, 1, 2, &item, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    ASSERT_NE(RoundDecimal(&rounded, &item, 2), nullptr);
    EXPECT_STREQ(ConvDecimalToAscii(text, &rounded), "2.50");
    EXPECT_EQ(report.describe("evaluate('string(price, \"0.00\")', 1)"), "2.50");

    const Report inline_{"detail(height=20) table(column=(type=decimal(2) name=price dbname=\"price\")) data(2.5)",
                         hidden};
    EXPECT_EQ(inline_.text(1, "price"), "2.50");
}

namespace {

// Each type a definition names, and the ZT_TYPE_ value that ztGetItemType answers for it; a computed field answers
// the type of its expression's value, a date among them as a datetime.
TEST(Items, EachDefinitionTypeHasItsTypeCode) {
    const std::pair<const char*, int> types[] = {
        {"char(10)", ZT_TYPE_CHAR}, {"number", ZT_TYPE_NUMBER},      {"datetime", ZT_TYPE_DATETIME},
        {"date", ZT_TYPE_DATE},     {"time", ZT_TYPE_TIME},          {"timestamp", ZT_TYPE_TIMESTAMP},
        {"blob", ZT_TYPE_BLOB},     {"decimal(2)", ZT_TYPE_DECIMAL}, {"real", ZT_TYPE_REAL},
        {"long", ZT_TYPE_LONG},     {"ulong", ZT_TYPE_ULONG},        {"unsignedlong", ZT_TYPE_ULONG},
    };
    std::string columns;
    for (size_t i = 0; i < std::size(types); ++i)
        columns += " column=(type=" + std::string{types[i].first} + " name=c" + std::to_string(i + 1) + " dbname='c" +
                   std::to_string(i + 1) + "')";
    const Report report{"zentable(units=1) detail(height=20) table(" + columns +
                        ") compute(band=detail name=f expression='c2 * 2' x='0' y='0' width='60' height='16')"
                        " compute(band=detail name=g expression=\"string(c2)\" x='0' y='0' width='60' height='16')"
                        " compute(band=detail name=h expression='today()' x='0' y='0' width='60' height='16')"};
    for (size_t i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(types[i].first);
        EXPECT_EQ(ztGetItemType(report, static_cast<int16_t>(i + 1)), types[i].second);
    }
    EXPECT_EQ(ztGetItemType(report, ztGetColumnNumber(report, "f")), ZT_TYPE_NUMBER);
    EXPECT_EQ(ztGetItemType(report, ztGetColumnNumber(report, "g")), ZT_TYPE_CHAR);
    EXPECT_EQ(ztGetItemType(report, ztGetColumnNumber(report, "h")), ZT_TYPE_DATETIME);
}

// Which getter takes which column type: ztGetItemString reads every type but a blob, ztGetItemDouble and
// ztGetItemDecimal the five numeric ones, ztGetItemDateTime date, time and datetime (not timestamp), and a refusal is
// ZT_BAD_TYPE for a null item too (a blob: Exports.ABlobColumnHasNoLengthAndNoTextForTheHost and
// Pictures). A computed field is taken by each of them and never answers ZT_BAD_TYPE.
TEST(Items, EachGetterTakesTheseColumnTypes) {
    const struct {
        const char* type;
        const char* value;
        const char* answers;  // String, Double, Decimal, DateTime, Length; then the text read
    } cases[] = {
        {"char(8)", "'ab'", "0 -4 -4 -4 2 ab"},
        {"number", "1.5", "0 0 0 -4 8 1.5"},
        {"decimal(2)", "2.25", "0 0 0 -4 16 2.25"},
        {"real", "3.5", "0 0 0 -4 4 3.5"},
        {"long", "-3", "0 0 0 -4 4 -3"},
        {"ulong", "4", "0 0 0 -4 4 4"},
        {"date", "2026-12-31", "0 -4 -4 0 12 12/31/2026"},
        {"time", "23:59:58", "0 -4 -4 0 12 23:59:58"},
        {"datetime", "2026-12-31 23:59:58", "0 -4 -4 0 12 12/31/2026 23:59:58"},
        {"timestamp", "'20261231'", "0 -4 -4 -4 8 20261231"},
        {"char(8)", "null", "-6 -4 -4 -4 -6 "},
        {"long", "null", "-6 -6 -6 -4 4 "},
        {"date", "null", "-6 -4 -4 -6 12 "},
    };
    for (const auto& [type, value, answers] : cases) {
        SCOPED_TRACE(std::string{type} + " " + value);
        const Report report{std::string{"zentable(units=1) detail(height=20) table(column=(type="} + type +
                                " name=c dbname='c')) data(" + value + ")",
                            hidden};
        char text[64] = "";
        double number = 0;
        SHDEC decimal{};
        ShDateTime moment{};
        const std::string read =
            std::to_string(ztGetItemString(report, 1, 1, text, sizeof text, ZT_BUFFER_PRIMARY, 0)) + " " +
            std::to_string(ztGetItemDouble(report, 1, 1, &number, ZT_BUFFER_PRIMARY, 0)) + " " +
            std::to_string(ztGetItemDecimal(report, 1, 1, &decimal, ZT_BUFFER_PRIMARY, 0)) + " " +
            std::to_string(ztGetItemDateTime(report, 1, 1, &moment, ZT_BUFFER_PRIMARY, 0)) + " " +
            std::to_string(ztGetItemLength(report, 1, 1, ZT_BUFFER_PRIMARY, 0)) + " " + text;
        EXPECT_EQ(read, answers);
    }

    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=long name=n dbname='n')) data(6)"
        " compute(band=detail name=f expression='n * 2' x='0' y='0' width='60' height='16')"
        " compute(band=detail name=g expression=\"'n is ' + string(n)\" x='0' y='0' width='60' height='16')"
        " compute(band=detail name=h expression='today()' x='0' y='0' width='60' height='16')",
        hidden};
    const std::pair<const char*, const char*> fields[] = {
        {"f", "0 0 0 -6 12 12"},     // a number: no date
        {"g", "0 0 0 -6 0 n is 6"},  // a text: the number getters answer ZT_OK and 0
        {"h", "0 -6 -6 0 -1 "},      // a date: no number
    };
    for (const auto& [name, answers] : fields) {
        SCOPED_TRACE(name);
        const int16_t field = ztGetColumnNumber(report, name);
        char text[64] = "";
        double number = -1;
        SHDEC decimal{};
        ShDateTime moment{};
        std::string read = std::to_string(ztGetItemString(report, 1, field, text, sizeof text, ZT_BUFFER_PRIMARY, 0));
        read += " " + std::to_string(ztGetItemDouble(report, 1, field, &number, ZT_BUFFER_PRIMARY, 0));
        read += " " + std::to_string(ztGetItemDecimal(report, 1, field, &decimal, ZT_BUFFER_PRIMARY, 0));
        read += " " + std::to_string(ztGetItemDateTime(report, 1, field, &moment, ZT_BUFFER_PRIMARY, 0));
        EXPECT_EQ(read + " " + std::to_string(static_cast<int>(number)) + " " + (*name == 'h' ? "" : text), answers);
    }
}

}  // namespace
