/*
 * Loads bitmaps, metafiles, icons and cursors from files, memory and libraries, then draws them
 * and checks the pixels. Bitmaps and icons are made by the convert program from one picture of
 * four coloured quarters, while metafiles and cursors are built here byte by byte. Requests carry
 * the heap of the fixture, whose destructor expects it to be empty, so each test has to destroy
 * what it loads. Cut and altered input goes through the same path.
 */
#include <zentable/images.h>

#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/library.h"
#include "support/storage/bytes.h"

using namespace fixtures;
using support::ByteWriter;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);

class Images : public testing::Test {
protected:
    // Runs before the members are destroyed, so an image that was not destroyed, or a block left
    // by a failed load, is still counted here.
    ~Images() override { EXPECT_EQ(heap.live(), 0u); }

    // Red and lime above blue and yellow, as ImageMagick writes it.
    std::string quarters(const std::string& options, const std::string& name) {
        writeFile(folder / "in.ppm", "P3 2 2 255  255 0 0  0 255 0  0 0 255  255 255 0\n");
        // Any output of the command fails the test, which brings the messages of convert into the
        // report. The options may end in a format prefix such as BMP3:, so the name follows
        // without a blank.
        EXPECT_EQ(shell("cd '" + unixPath(folder.path()) + "' && convert in.ppm " + options + name), "");
        // The file also stays in the folder under this name, and some tests load it from there.
        return readFile(folder / name);
    }

    OsImageRequest request(const char* name = nullptr, uint32_t flags = 0) {
        // The values follow the order of the fields. The two 20s are the size asked for, which a 2
        // by 2 picture is stretched to unless the flags say otherwise.
        return {heap, 0, canvas.dc(), name, nullptr, nullptr, flags, 0, nullptr, 20, 20, 0, 0};
    }

    OsImage* load(const std::string& bytes, uint32_t flags = 0) {
        const OsImageRequest wanted = request(nullptr, flags);
        return osImageCreateMemory(&wanted, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

    void expectQuarters(int size) {
        // Samples the middle of each quarter, away from the borders where stretching could blend:
        // for 20 these are 5 and 15.
        const int first = size / 4, second = size - first;
        EXPECT_EQ(canvas.pixel(first, first), red);
        EXPECT_EQ(canvas.pixel(second, first), RGB(0, 255, 0));
        EXPECT_EQ(canvas.pixel(first, second), RGB(0, 0, 255));
        EXPECT_EQ(canvas.pixel(second, second), RGB(255, 255, 0));
        // Wipes the canvas so that the next check cannot pass on what was drawn before.
        PatBlt(canvas.dc(), 0, 0, 40, 40, WHITENESS);
    }

    Heap heap;
    TempFolder folder;
    Canvas canvas{40, 40};
};

// True colour, run-length encoded, plain palette, and palette with the older, shorter header.
const char* const bitmapForms[] = {"-type TrueColor BMP3:", "-type Palette -compress RLE BMP3:",
                                   "-type Palette -compress None BMP3:", "-type Palette -compress None BMP2:"};

TEST_F(Images, EveryBitmapFormIsDrawnAndPrinted) {
    for (const char* form : bitmapForms) {
        SCOPED_TRACE(form);
        const std::string bytes = quarters(form, "picture.RLE");
        // The trailing blanks are not part of the file name on disk; loading has to cope with
        // them.
        const std::string name = folder / "picture.RLE  ";
        const OsImageRequest fromFile = request(name.c_str());
        // Both images exist before the first pass of the loop, one read from the file and one from
        // memory.
        for (OsImage* image : {osImageCreate(&fromFile), load(bytes)}) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(osImageDraw(image, canvas.dc(), 0, 0), 1);
            expectQuarters(20);
            EXPECT_EQ(osImagePrint(image, canvas.dc(), 0, 0), 1);
            expectQuarters(20);
            osImageDestroy(image);
        }
    }
}

TEST_F(Images, PalettesAndCopiesFollowTheHeaderAndTheFlags) {
    const auto paletteSize = [](const OsImage* image) { return GetPaletteEntries(image->palette, 0, 0, nullptr); };
    OsImage* core = load(quarters("-type Palette -compress None BMP2:", "core.bmp"), OS_IMAGE_NATURAL_SIZE);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(paletteSize(core), 16u);
    // The file has the short core header, but the image keeps it in the 40-byte form with the
    // colour count filled in.
    EXPECT_EQ(core->header->bmiHeader.biSize, 40u);
    EXPECT_EQ(core->header->bmiHeader.biClrUsed, 16u);
    EXPECT_EQ(std::pair(core->width, core->height), std::pair(2, 2));
    osImageDestroy(core);

    // Without the printing copy the image has neither bits nor header. Printing then answers 0,
    // while drawing still works.
    OsImage* trueColor = load(quarters("-type TrueColor BMP3:", "true.bmp"), OS_IMAGE_NO_PRINTING_COPY);
    ASSERT_NE(trueColor, nullptr);
    EXPECT_EQ(paletteSize(trueColor), 256u);
    EXPECT_EQ(std::pair(trueColor->width, trueColor->naturalWidth), std::pair(20, 2));
    EXPECT_TRUE(trueColor->bits == nullptr && trueColor->header == nullptr);
    EXPECT_EQ(osImagePrint(trueColor, canvas.dc(), 0, 0), 0);
    EXPECT_EQ(osImageDraw(trueColor, canvas.dc(), 0, 0), 1);
    expectQuarters(20);
    osImageDestroy(trueColor);
}

TEST_F(Images, DamagedBitmapsFailOrLoadAndLeaveNothingBehind) {
    for (const char* form : bitmapForms) {
        const std::string bytes = quarters(form, "picture.bmp");
        // Each shorter beginning of the file has to be refused, down to no bytes at all.
        for (size_t length = 0; length < bytes.size(); ++length) EXPECT_EQ(load(bytes.substr(0, length)), nullptr);
        // The first 54 bytes hold the 14-byte file header and, in the BMP3 forms, the 40-byte
        // information header.
        for (size_t at = 0; at < 54; ++at) {
            for (const char damage : {'\0', '\x7F', '\xFF'}) {
                OsImage* image = load(std::string{bytes}.replace(at, 1, 1, damage));
                // Some damage still gives an image and some gives null, and both are handed on, so
                // printing and destroying have to accept null. The result is not compared; what
                // counts is that nothing crashes and that the heap ends up empty.
                osImagePrint(image, canvas.dc(), 0, 0);
                osImageDestroy(image);
            }
        }
    }
}

// A red rectangle that fills a box of one inch by half an inch, away from the origin.
std::string placeableMetafile(uint16_t unitsPerInch) {
    const HDC recorder = CreateMetaFileA(nullptr);
    const RECT box{720, 720, 2160, 1440};
    FillRect(recorder, &box, support::Brush{red});
    const HMETAFILE metafile = CloseMetaFile(recorder);
    // The first call only asks for the size, and the second fills the string.
    std::string records(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
    DeleteMetaFile(metafile);

    ByteWriter out;
    out.u32(0x9AC6CDD7);
    // Nine words after the four-byte key make a header of 22 bytes. The box is 1440 by 720 units,
    // so 1440 units per inch give one inch by a half.
    for (const int word : {0, 720, 720, 2160, 1440, int{unitsPerInch}, 0, 0, 0}) out.u16(static_cast<uint16_t>(word));
    return out.take() + records;
}

TEST_F(Images, AMetafileFillsItsRectangle) {
    const std::string bytes = placeableMetafile(1440);
    const std::string name = folder / "picture.wmf";
    writeFile(name, bytes);
    const OsImageRequest fromFile = request(name.c_str());
    OsImage* image = osImageCreate(&fromFile);
    ASSERT_NE(image, nullptr);
    // At 96 pixels per inch, one inch by a half is 96 by 48.
    EXPECT_EQ(std::pair(image->naturalWidth, image->naturalHeight), std::pair(96, 48));
    // A metafile answers 0 where the bitmaps above answer 1.
    EXPECT_EQ(osImageDraw(image, canvas.dc(), 5, 5), 0);
    EXPECT_EQ(canvas.count(red, {5, 5, 25, 25}), 400);
    // The same number without a rectangle shows that nothing was painted outside the 20 by 20
    // area.
    EXPECT_EQ(canvas.count(red), 400);
    osImageDestroy(image);

    // Zero units per inch gives no size to work out, so the file is refused.
    EXPECT_EQ(load(placeableMetafile(0)), nullptr);
    // The records alone, without the 22 bytes before them, are not accepted either.
    EXPECT_EQ(load(bytes.substr(22)), nullptr);
    for (size_t length = 0; length < bytes.size(); ++length) EXPECT_EQ(load(bytes.substr(0, length)), nullptr);
}

TEST_F(Images, PicturesComeFromTheFirstLibraryThatHasThem) {
    const std::string library = folder / "pictures.lib";
    writeFile(library, emptyLibrary());
    {
        // The inner block closes the library before the images are read from it.
        const Library entries{library};
        ASSERT_EQ(entries.write("picture.bmp", quarters("-type TrueColor BMP3:", "unused.bmp")), LMI_OK);
        ASSERT_EQ(entries.write("picture.wmf", placeableMetafile(1440)), LMI_OK);
    }
    // The first library does not exist and has to be passed over; the null pointer ends the list.
    const char* const libraries[] = {"missing.lib", library.c_str(), nullptr};
    // The names differ from the stored ones in case and by a trailing blank. The bitmap goes first
    // because its check wipes the canvas, and the metafile check then counts red from a clean
    // start.
    for (const char* name : {"Picture.BMP ", "picture.wmf"}) {
        OsImageRequest fromLibrary = request(name);
        fromLibrary.libraries = libraries;
        OsImage* image = osImageCreate(&fromLibrary);
        ASSERT_NE(image, nullptr) << name;
        osImageDraw(image, canvas.dc(), 0, 0);
        if (image->kind == OS_IMAGE_KIND_METAFILE) {
            EXPECT_EQ(std::pair(image->naturalWidth, image->naturalHeight), std::pair(96, 48));
            EXPECT_EQ(canvas.count(red, {0, 0, 20, 20}), 400);
        } else {
            expectQuarters(20);
        }
        osImageDestroy(image);
    }
}

TEST_F(Images, IconsOfAnyDepthLoadAtTheSizeAskedFor) {
    const std::string name = folder / "picture.ico";
    // Sampling repeats pixels instead of blending them, so the colours stay pure at 24 by 24.
    for (const char* options : {"-sample 24x24 -type Palette ", "-sample 24x24 -type TrueColorAlpha "}) {
        // Called for the file it leaves in the folder; the returned bytes are not needed.
        quarters(options, "picture.ico");
        const HICON icon = osLoadIconEx(heap, 0, nullptr, name.c_str(), true, nullptr, 24, 24);
        DrawIconEx(canvas.dc(), 0, 0, icon, 24, 24, 0, nullptr, DI_NORMAL);
        expectQuarters(24);
        DestroyIcon(icon);
    }
    MessageBoxes boxes;
    // The same file that loaded at 24 by 24 is refused when no size is given, and the two failures
    // have to show their messages in this order.
    EXPECT_EQ(osLoadIcon(heap, 0, nullptr, name.c_str(), true, nullptr), nullptr);
    EXPECT_EQ(osLoadIcon(heap, 0, nullptr, "none.ico", true, nullptr), nullptr);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"File '" + name + "' is not a valid icon.",
                                                     "Cannot open icon file 'none.ico'."}));
}

// Black in its top row and transparent below, with the hot spot at 3, 4.
std::string monochromeCursor() {
    ByteWriter out;
    // The directory of a cursor file: type 2, one entry, 32 by 32, and the hot spot where an icon
    // has its planes and depth.
    for (const int word : {0, 2, 1, 0x2020, 0, 3, 4}) out.u16(static_cast<uint16_t>(word));
    // The image takes 304 bytes from offset 22: 40 for the header, 8 for two colours and 128 for
    // each of two bit masks. The height is 64 because both masks count.
    for (const int field : {304, 22, 40, 32, 64, 0x10001, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}) out.i32(field);
    out.fill(128);
    // Rows are stored from the bottom up, so the 31 transparent rows come first and the last four
    // bytes are the opaque top row.
    out.fill(124, '\xFF');
    out.fill(4);
    return out.take();
}

TEST_F(Images, ACursorKeepsItsHotSpotAndACutOneIsRefused) {
    const std::string name = folder / "pointer.cur";
    const std::string bytes = monochromeCursor();
    writeFile(name, bytes);
    const HCURSOR cursor = osLoadCursor(heap, 0, nullptr, name.c_str(), true, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // GetIconInfo hands out copies of both bitmaps that the caller must delete; these owners do
    // it.
    const support::Bitmap mask{info.hbmMask}, color{info.hbmColor};
    // Folds both coordinates into one number: 3 * 10 + 4.
    EXPECT_EQ(info.xHotspot * 10 + info.yHotspot, 34u);
    DrawIconEx(canvas.dc(), 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.count(0, {0, 0, 32, 1}), 32);
    // The count over the whole canvas equals that of the top row, so the rows below are
    // transparent.
    EXPECT_EQ(canvas.count(0), 32);
    DestroyCursor(cursor);

    // The file has 326 bytes; steps of five cut it inside the directory, the header, the colours
    // and both masks.
    for (size_t length = 0; length < bytes.size(); length += 5) {
        writeFile(name, bytes.substr(0, length));
        EXPECT_EQ(osLoadCursor(heap, 0, nullptr, name.c_str(), false, nullptr), nullptr);
    }
}

}  // namespace
