// What the page on pictures says: a host moves a blob's bytes with the database layer, and a column with bitmapname
// draws the file that its cell names.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/images.h>

#include <cstdio>

#include <cstdlib>
#include <cstring>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/report.h"
#include "pixels.h"

using namespace fixtures;
using documents_test::bitmapFile;

namespace {

// As the page writes them.
int writePicture(DbiTransaction* tx, QxstgHeap* heap, const char* where, const void* bytes, uint32_t size) {
    char* block = static_cast<char*>(malloc(4 + size));
    if (!block) return 1;
    memcpy(block, &size, 4);
    memcpy(block + 4, bytes, size);
    tx->argPointer.buffer = block;
    tx->argPointer2.text = "picture";
    tx->argPointer3.text = "photos";
    tx->argText.text = where;
    tx->argNumber2.pointer = heap;
    tx->argNumber3.number = 0;
    DBI_WriteBlob(tx);
    free(block);
    return DBI_ErrorSQL(tx);
}

const char* readPicture(DbiTransaction* tx, QxstgHeap* heap, const char* where) {
    tx->argText.text = where;
    tx->argPointer2.text = "picture";
    tx->argNumber2.pointer = heap;
    tx->argNumber3.number = 0;
    DBI_ReadBlob(tx);
    return DBI_ErrorSQL(tx) ? nullptr : tx->resultValue.text;
}

TEST(Pictures, TheHostWritesAndReadsABlobsBytesThroughItsTransaction) {
    const Database db{
        Dbms::SQLite,
        "create table photos (id integer primary key, picture blob); insert into photos values (7, null)"};
    const std::string picture = bitmapFile(RGB(255, 0, 0));
    const auto size = static_cast<uint32_t>(picture.size());
    // A null value is no block, and no error.
    EXPECT_EQ(readPicture(db, db.heap(), "from photos where id = 7"), nullptr);
    EXPECT_EQ(db->resultCode, 0);
    EXPECT_EQ(writePicture(db, db.heap(), "from photos where id = 7", picture.data(), size), 0) << db->message;
    // Committed by itself on a connection that commits each statement.
    EXPECT_EQ(db.query("select length(picture) from photos where id = 7"), QueryRows{std::to_string(size)});
    // A row that is not there is no error.
    EXPECT_EQ(writePicture(db, db.heap(), "from photos where id = 8", picture.data(), size), 0) << db->message;
    EXPECT_EQ(db->sqlCode, 100);

    const char* block = readPicture(db, db.heap(), "from photos where id = 7");
    ASSERT_TRUE(block) << db->message;
    uint32_t length = 0;
    std::memcpy(&length, block, 4);
    EXPECT_EQ(std::string(block + 4, length), picture);
    qxstg_free(db.heap(), const_cast<char*>(block));

    EXPECT_EQ(readPicture(db, db.heap(), "from photos where id = 8"), nullptr);
    EXPECT_EQ(db->resultCode, 1);
}

TEST(Pictures, AReportsBlobColumnHasNoItemForAHost) {
    const Database db{
        Dbms::SQLite,
        "create table photos (id integer primary key, picture blob); insert into photos values (7, x'00')"};
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=blob name=picture dbname=\"picture\")"
        " retrieve=\"select id from photos\" update=\"photos\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(ztGetItemType(report, 2), ZT_TYPE_BLOB);
    EXPECT_EQ(ztGetColumnType(report, 2), -5);
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), ZT_BAD_COLUMN);
    EXPECT_EQ(report.text(1, 2), "<error -4>");
    EXPECT_EQ(report.set(1, 2, "x"), ZT_BAD_TYPE);
    double number = 0;
    EXPECT_EQ(ztGetItemDouble(report, 1, 2, &number, ZT_BUFFER_PRIMARY, 0), ZT_BAD_TYPE);
    const int32_t one = 1;
    EXPECT_EQ(ztSetItemLong(report, 1, 2, &one), ZT_BAD_TYPE);
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
}

// The host writes each row's blob into a file, and the SELECT names the file.
TEST(Pictures, ABitmapNameColumnDrawsTheFileStretchedAndANonPictureNotAtAll) {
    const TempFolder folder;
    const Database db{Dbms::SQLite,
                      "create table photos (id integer primary key, picture blob);"
                      "insert into photos values (7, null), (8, null)"};
    const std::string red = bitmapFile(RGB(255, 0, 0));
    writePicture(db, db.heap(), "from photos where id = 7", red.data(), static_cast<uint32_t>(red.size()));
    db.run("update photos set picture = cast('not a picture' as blob) where id = 8");
    for (const int id : {7, 8}) {
        const std::string where = "from photos where id = " + std::to_string(id);
        const char* block = readPicture(db, db.heap(), where.c_str());
        ASSERT_TRUE(block) << db->message;
        uint32_t length = 0;
        std::memcpy(&length, block, 4);
        writeFile(folder / (std::to_string(id) + ".bmp"), {block + 4, length});
        qxstg_free(db.heap(), const_cast<char*>(block));
    }
    Report report{
        "zentable(units=1) detail(height=40) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=char(260) name=file dbname=\"file\")"
        " retrieve=\"select id, '" +
            folder.path() +
            "\\' || id || '.bmp' from photos order by id\")"
            "column(band=detail id=2 x=\"10\" y=\"5\" width=\"60\" height=\"30\" bitmapname=yes)",
        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.text(1, "file"), folder / "7.bmp");
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    const Canvas shown{report};
    const RECT drawn = shown.extent(RGB(255, 0, 0));
    EXPECT_EQ(drawn.left, 10);
    EXPECT_EQ(drawn.right - drawn.left, 60);
    EXPECT_EQ(drawn.bottom - drawn.top, 30);
    EXPECT_EQ(shown.count(RGB(255, 0, 0)), 60 * 30);
    // Neither the picture nor the file's name.
    EXPECT_EQ(shown.count(RGB(255, 255, 255), {0, 40, 400, 80}), 400 * 40);

    // The host's check.
    for (const auto& [name, loads] : {std::pair{"7.bmp", true}, {"8.bmp", false}}) {
        const std::string path = folder / name;
        OsImageRequest request{};
        request.heap = qxstg_begin(0);
        request.name = path.c_str();
        OsImage* image = osImageCreate(&request);
        EXPECT_EQ(image != nullptr, loads) << name;
        if (image) osImageDestroy(image);
        qxstg_end(request.heap);
    }
}

// A picture that every row shows is a bitmap object; one that an expression names is a computed field.
TEST(Pictures, ABitmapObjectAndABitmapExpressionDrawTheirFilesStretched) {
    const TempFolder folder;
    const std::string blue = folder / "blue.bmp";
    writeFile(blue, bitmapFile(RGB(0, 0, 255)));
    writeFile(folder / "7.bmp", bitmapFile(RGB(0, 255, 0)));
    const Database db{Dbms::SQLite, "create table photos (id integer primary key); insert into photos values (7)"};
    Report report{
        "zentable(units=1) detail(height=40) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " retrieve=\"select id from photos\")"
        "bitmap(band=detail filename='" +
            blue +
            "' x='0' y='5' width='40' height='20')"
            "compute(band=detail name=shown expression=\"bitmap('" +
            folder.path() + "\\' + string(id) + '.bmp')\" x='100' y='5' width='60' height='30')",
        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    const Canvas shown{report};
    EXPECT_EQ(shown.count(RGB(0, 0, 255)), 40 * 20);
    const RECT fixed = shown.extent(RGB(0, 0, 255)), named = shown.extent(RGB(0, 255, 0));
    EXPECT_EQ(fixed.left, 0);
    EXPECT_EQ(named.left, 100);
    EXPECT_EQ(named.top, fixed.top);
    EXPECT_EQ(shown.count(RGB(0, 255, 0)), 60 * 30);
}

// A file name without a folder is looked for in the program's current folder when the report draws.
TEST(Pictures, ARelativeFileNameIsReadFromTheCurrentFolder) {
    const TempFolder folder;
    writeFile(folder / "logo.bmp", bitmapFile(RGB(0, 0, 255)));
    char before[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof before, before);
    for (const bool inFolder : {true, false}) {
        SCOPED_TRACE(inFolder);
        SetCurrentDirectoryA(inFolder ? folder.path().c_str() : before);
        Report report{
            "zentable(units=1) header(height=30) detail(height=20) table(column=(type=long name=id"
            " dbname=\"id\")) bitmap(band=header filename='logo.bmp' x='0' y='5' width='40' height='20')",
            {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
        EXPECT_EQ(Canvas{report}.count(RGB(0, 0, 255)), inFolder ? 40 * 20 : 0);
    }
    SetCurrentDirectoryA(before);
}

// In a definition's quoted text a backslash stands as it is, and a tilde makes the next character plain: a quote
// inside is ~' and a tilde ~~. A bitmap object takes a name, by which Describe reads it.
TEST(Pictures, AQuotedFileNameKeepsItsBackslashesAndATildeEscapes) {
    const TempFolder folder;
    const std::string file = folder / "it's ~1.bmp";
    writeFile(file, bitmapFile(RGB(0, 0, 255)));
    Report report{
        "zentable(units=1) header(height=30) detail(height=20) table(column=(type=long name=id dbname=\"id\"))"
        " bitmap(band=header name=logo filename='" +
            folder.path() + "\\it~'s ~~1.bmp' x='0' y='5' width='40' height='20')",
        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    EXPECT_EQ(Canvas{report}.count(RGB(0, 0, 255)), 40 * 20);
    EXPECT_EQ(report.describe("logo.filename"), file);
    EXPECT_EQ(report.describe("logo.width"), "40");

    // A short name's tilde written alone, followed by a digit, reads as a character code and the definition fails.
    char error[256] = "";
    EXPECT_EQ(ztCompile("release 5; zentable(units=1) header(height=30) detail(height=20)"
                        " table(column=(type=long name=id dbname=\"id\"))"
                        " bitmap(band=header filename='C:\\PROGRA~1\\logo.bmp' x='0' y='5' width='40' height='20')",
                        error, nullptr, nullptr),
              nullptr);
    EXPECT_NE(std::string{error}.find("incorrect syntax."), std::string::npos) << error;
}

}  // namespace

namespace {

struct BitmapKind {
    const char* name;
    uint16_t bits;
    uint32_t compression;
    int32_t height;  // below 0: the rows run from the top
    bool loads;
};

// A 2 by 2 picture of the given kind, its palette and pixels all zero, as many bytes as the kind needs.
std::string bitmapOfKind(const BitmapKind& kind) {
    const uint32_t colors = kind.bits <= 8 ? 1u << kind.bits : 0;
    const uint32_t masks = kind.compression == BI_BITFIELDS ? 12 : 0;
    const uint32_t offset = 54 + masks + 4 * colors;
    const uint32_t rowBytes = (2 * kind.bits + 31) / 32 * 4;
    std::string pixels(2 * rowBytes, '\0');
    if (kind.compression == BI_RLE8) pixels = std::string{"\x02\x00\x00\x00\x02\x00\x00\x00\x00\x01", 10};
    std::string bytes(offset, '\0');
    const auto put = [&](size_t at, uint32_t value, int size) { std::memcpy(&bytes[at], &value, size); };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, static_cast<uint32_t>(offset + pixels.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, static_cast<uint32_t>(kind.height), 4);
    put(26, 1, 2);
    put(28, kind.bits, 2);
    put(30, kind.compression, 4);
    put(34, static_cast<uint32_t>(pixels.size()), 4);
    if (masks) put(54, 0xF800, 4), put(58, 0x07E0, 4), put(62, 0x001F, 4);
    return bytes + pixels;
}

}  // namespace

// The BMP kinds that a picture may be: uncompressed of 1 to 32 bits a pixel, either way up, run-length coded, and of
// 16 or 32 bits with colour masks. A BMP that holds a PNG or JPEG is no picture, nor is an empty name.
TEST(Pictures, TheBitmapKindsThatLoad) {
    const TempFolder folder;
    const BitmapKind kinds[] = {
        {"1 bit", 1, BI_RGB, 2, true},
        {"4 bits", 4, BI_RGB, 2, true},
        {"8 bits", 8, BI_RGB, 2, true},
        {"16 bits", 16, BI_RGB, 2, true},
        {"24 bits", 24, BI_RGB, 2, true},
        {"32 bits", 32, BI_RGB, 2, true},
        {"24 bits top down", 24, BI_RGB, -2, true},
        {"8 bits run-length", 8, BI_RLE8, 2, true},
        {"16 bits masks", 16, BI_BITFIELDS, 2, true},
        {"JPEG inside", 24, BI_JPEG, 2, false},
        {"PNG inside", 24, BI_PNG, 2, false},
    };
    for (const BitmapKind& kind : kinds) {
        const std::string path = folder / "kind.bmp";
        writeFile(path, bitmapOfKind(kind));
        OsImageRequest request{};
        request.heap = qxstg_begin(0);
        request.name = path.c_str();
        OsImage* image = osImageCreate(&request);
        EXPECT_EQ(image != nullptr, kind.loads) << kind.name;
        if (image) osImageDestroy(image);
        request.name = "";
        EXPECT_EQ(osImageCreate(&request), nullptr);
        qxstg_end(request.heap);
    }
}

// bitmap('') draws nothing, and says nothing.
TEST(Pictures, AnEmptyNameDrawsNothing) {
    Report report{
        "zentable(units=1) detail(height=40) table(column=(type=long name=id dbname=\"id\"))"
        "data(7) compute(band=detail name=shown expression=\"bitmap('')\" x='0' y='5' width='60'"
        " height='30')",
        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ASSERT_EQ(report.rowCount(), 1);
    EXPECT_EQ(report.describe("evaluate('bitmap(~'~')', 1)"), "");
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    const Canvas shown{report};
    EXPECT_EQ(shown.count(RGB(255, 255, 255), {0, 0, 100, 40}), 100 * 40);
}

namespace {

// As the page writes them; the user's choice is made by hand here, in place of the Open dialog.
struct ChosenPicture {
    int32_t row, id;
    char file[MAX_PATH];
};

char* readFile(const char* name, uint32_t* size) {
    FILE* file = fopen(name, "rb");
    char* bytes = nullptr;
    if (file && fseek(file, 0, SEEK_END) == 0) {
        const long length = ftell(file);
        if (length > 0 && fseek(file, 0, SEEK_SET) == 0 && (bytes = static_cast<char*>(malloc(length))) != nullptr &&
            fread(bytes, 1, length, file) != static_cast<size_t>(length)) {
            free(bytes);
            bytes = nullptr;
        }
        *size = static_cast<uint32_t>(length);
    }
    if (file) fclose(file);
    return bytes;
}

int saveWithPicture(HWND report, DbiTransaction* tx, QxstgHeap* heap, const ChosenPicture* chosen) {
    uint32_t size = 0;
    char* bytes = readFile(chosen->file, &size);
    if (!bytes) return -1;
    DBI_StartTran(tx);
    int failed = DBI_ErrorSQL(tx) || SendMessageA(report, ZTM_UPDATE, 0, 1) != 0;
    if (!failed) {
        char where[64];
        snprintf(where, sizeof where, "from photos where id = %ld", static_cast<long>(chosen->id));
        failed = writePicture(tx, heap, where, bytes, size) != 0;
    }
    if (failed) {
        DBI_RollBack(tx);
    } else {
        DBI_Commit(tx);
        ztClearOriginalValues(report);
        char shown[MAX_PATH];
        FILE* file = nullptr;
        if (ztGetItemString(report, chosen->row, ztGetColumnNumber(report, "file"), shown, sizeof shown,
                            ZT_BUFFER_PRIMARY, 0) == ZT_OK &&
            (file = fopen(shown, "wb")) != nullptr) {
            fwrite(bytes, 1, size, file);
            fclose(file);
        }
        InvalidateRect(report, nullptr, TRUE);
    }
    free(bytes);
    return failed ? -1 : 0;
}

// The user renames row 1 and loads a green picture for it: Save writes both in one transaction, and the cell shows
// the new picture at its next paint. A picture that the database refuses takes the rename back with it, and the row
// keeps its change. A row whose file is missing draws nothing.
TEST(Pictures, SaveWritesTheRowAndItsChosenPictureTogether) {
    const TempFolder folder;
    const Database db{Dbms::SQLite,
                      "create table photos (id integer primary key, name varchar(20), picture blob,"
                      " check (id <> 8 or picture is null));"
                      "insert into photos values (7, 'Chair', null), (8, 'Table', null), (9, 'Lamp', null)"};
    const std::string red = bitmapFile(RGB(255, 0, 0)), green = bitmapFile(RGB(0, 255, 0));
    for (const int id : {7, 8}) writeFile(folder / (std::to_string(id) + ".bmp"), red);
    const std::string chosenFile = folder / "chosen.bmp";
    writeFile(chosenFile, green);
    Report report{
        "zentable(units=1) detail(height=40) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=char(20) name=name dbname=\"name\" update=yes)"
        " column=(type=char(260) name=file dbname=\"file\")"
        " retrieve=\"select id, name, '" +
        folder.path() +
        "\\' || id || '.bmp' from photos order by id\" update=\"photos\")"
        "column(band=detail id=3 x=\"10\" y=\"5\" width=\"60\" height=\"30\" bitmapname=yes)"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const auto shown = [&] {
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
        return Canvas::afterPaint(report);
    };
    EXPECT_EQ(shown().count(RGB(255, 0, 0), {0, 0, 400, 40}), 60 * 30);
    // Row 3's file is not there: nothing at all in its cell.
    EXPECT_EQ(shown().count(RGB(255, 255, 255), {0, 80, 400, 120}), 400 * 40);
    OsImageRequest request{};
    request.heap = qxstg_begin(0);
    const std::string missing = folder / "9.bmp";
    request.name = missing.c_str();
    EXPECT_EQ(osImageCreate(&request), nullptr);
    qxstg_end(request.heap);

    ChosenPicture chosen{2, 8, {}};
    snprintf(chosen.file, sizeof chosen.file, "%s", chosenFile.c_str());
    EXPECT_EQ(report.set(2, "name", "Desk"), ZT_OK);
    EXPECT_EQ(saveWithPicture(report, db, db.heap(), &chosen), -1);
    EXPECT_EQ(db.query("select name || ' ' || coalesce(length(picture), 0) from photos where id = 8"),
              QueryRows{"Table 0"});
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);

    report.set(2, "name", "Table");
    ztClearOriginalValues(report);
    chosen = {1, 7, {}};
    snprintf(chosen.file, sizeof chosen.file, "%s", chosenFile.c_str());
    EXPECT_EQ(report.set(1, "name", "Armchair"), ZT_OK);
    EXPECT_EQ(saveWithPicture(report, db, db.heap(), &chosen), 0) << db->message;
    EXPECT_EQ(db.query("select name || ' ' || length(picture) from photos where id = 7"),
              QueryRows{"Armchair " + std::to_string(green.size())});
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    // The same file name, rewritten: read again at this paint.
    UpdateWindow(report);
    const Canvas after = Canvas::afterPaint(report);
    EXPECT_EQ(after.count(RGB(0, 255, 0), {0, 0, 400, 40}), 60 * 30);
    EXPECT_EQ(after.count(RGB(255, 0, 0), {0, 40, 400, 80}), 60 * 30);
}

}  // namespace
