#include <zentable/columns.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "listing.h"

using namespace window_test;

namespace {

std::string solid(COLORREF color) {
    const std::string value = '"' + std::to_string(color) + '"';
    return " brush.hatch=\"6\" brush.color=" + value + " pen.style=\"0\" pen.width=\"1\" pen.color=" + value + " ";
}

std::string redBox(const std::string& band, const std::string& place) {
    return "rectangle(band=" + band + place + solid(red) + ")";
}

const std::string priceGroups = "group(level=1 header.height=10 trailer.height=15 by=(\"price\"))";

}  // namespace

TEST(Paint, EachBandLiesInItsPlace) {
    const struct {
        const char* band;
        const char* expected;
    } cases[] = {
        {"header", "300,1 310,6"},      {"detail", "300,32 310,77"},    {"header.1", "300,22 310,27"},
        {"trailer.1", "300,92 310,97"}, {"summary", "300,107 310,112"}, {"footer", "300,160 310,165"},
        {"foreground", "300,1 310,6"},
    };
    for (const auto& [band, expected] : cases) {
        const std::string bands = "summary(height=10) footer(height=12)" + priceGroups;
        const Report report{Listing{.rows = 3, .more = bands + redBox(band, at(300, 1, 10, 5))}};
        EXPECT_EQ(extentOf(report, red), expected) << band;
    }
}

TEST(Paint, AttributesAreReadForTheRowBeingPainted) {
    const Report report{Listing{.detail = "color=\"16777215~tif(id = 2, 16711680, 16777215)\"",
                                .name = "visible=\"1~tif(id = 5, 1, 0)\"" + inRed}};
    EXPECT_EQ(extentOf(report, red), "60,103 160,119");
    EXPECT_EQ(extentOf(report, blue), "0,40 400,60");
}

TEST(Paint, BordersLieAroundTheBox) {
    const std::pair<int, const char*> cases[] = {{1, "299,4 324,19"}, {2, "299,4 321,16"}, {4, "300,16 320,17"}};
    for (const auto& [border, expected] : cases) {
        const Report report{Listing{
            .rows = 0,
            .more = "text(band=header text=\"\" border=\"" + std::to_string(border) + "\"" + at(300, 5, 20, 10) + ")"}};
        EXPECT_EQ(extentOf(report, black), expected) << border;
    }
}

TEST(Paint, ATransparentColourStaysClearAfterAnOpaqueObject) {
    const Report report{
        Listing{.rows = 1, .id = inBlue, .name = "background.mode=\"0\" background.color=\"536871167\""}};
    EXPECT_EQ(Picture{report}.count(red), 0);
}

TEST(Paint, APasswordShowsOnlyItsLength) {
    const Report secret{Listing{.rows = 1, .name = "edit.password=yes"}};
    const Picture hidden{secret};
    const Report stars{Listing{.rows = 1}};
    stars.set(1, "name", "******");
    EXPECT_TRUE(hidden == Picture{stars});
}

TEST(Paint, GroupHeadersAreRepeatedOnEveryScreen) {
    const Report report{Listing{.more = priceGroups + redBox("header.1", at(300, 0, 10, 10))}};
    report.send(ZTM_SCROLLNEXTPAGE);
    // Rows 8 and 9 end the first group; the header of the second follows their trailer.
    EXPECT_EQ(extentOf(report, red), "300,21 310,96");
    EXPECT_EQ(Picture{report}.count(red), 200);
}

TEST(Paint, ObjectsSlideIntoTheRoomThatATextLeaves) {
    const std::string follower = "text(band=detail text=\"\" slideleft=yes" + at(240, 2, 10, 16) + inRed + ")";
    const Report report{Listing{.rows = 1, .more = follower}};
    ztSetItemDouble(report, 1, 3, nullptr);
    EXPECT_EQ(extentOf(report, red), "180,23 190,39");
    EXPECT_TRUE(matchesFullRepaint(report));

    const std::string thin = "text(band=detail text=\"\" slideleft=yes" + at(300, 2, 0, 16) + ")";
    const Report eachOthersNeighbour{Listing{.rows = 1, .more = thin + thin}};
    EXPECT_TRUE(matchesFullRepaint(eachOthersNeighbour));
}

TEST(Paint, AnAutomaticHeightPushesDownWhatFollows) {
    const std::string below = "text(band=detail text=\"\" slideup=allabove" + at(300, 18, 10, 2) + inRed + ")";
    const std::string height = "compute(band=detail name=high expression=\"rowheight()\"" + at(240, 0, 20, 2) + ")";
    const Report report{Listing{
        .rows = 1, .detail = "height.autosize=yes", .name = "height.autosize=yes" + inBlue, .more = below + height}};
    report.set(1, "name", "a text of so many words that it cannot stay on one line of the column");

    const RECT text = Picture{report}.extent(blue);
    EXPECT_GT(text.bottom - text.top, 30);
    EXPECT_EQ(Picture{report}.extent(red).top, text.bottom);
    EXPECT_EQ(report.number(1, "high"), text.bottom - text.top + 4);
}

TEST(Paint, RowsAcrossShareALine) {
    const std::string second =
        "column(band=detail id=1 row_in_detail=2 visible=\"1~tif(id = 4, 1, 0)\"" + at(300, 2, 50, 16) + inRed + ")";
    const Report report{Listing{.rows = 5, .report = "rows_per_detail=2", .more = second}};
    EXPECT_EQ(extentOf(report, red), "300,43 350,59");
}

TEST(Paint, AChangedItemRepaintsItsCellAndItsDependantsOnly) {
    const Report report{Listing{.more = "compute(band=detail expression=\"price * 2\"" + at(240, 2, 50, 16) + ")"}};
    report.set(2, "price", 7);
    RECT stale{};
    GetUpdateRect(report, &stale, FALSE);
    EXPECT_EQ(describe(stale), "170,43 290,59");
}

TEST(Paint, ScreenPagesAreCounted) {
    const std::string pages = "compute(band=detail name=pages expression=\"string(page()) + ' of ' + pagecount()\"" +
                              at(240, 2, 50, 16) + ")";
    const Report report{Listing{.more = pages}};
    EXPECT_EQ(report.text(7, "pages"), "1 of 4");
    EXPECT_EQ(report.text(8, "pages"), "2 of 4");
}

TEST(Paint, ManyColoursAndFontsUseFewHandlesAndLeaveNone) {
    const std::string varied =
        "rectangle(band=detail brush.hatch=\"6\" brush.color=\"0~tid\" pen.color=\"0~tid\"" + at(300, 2, 9, 9) + ")";
    const Listing listing{.rows = 2000, .id = "font.weight=\"400~tmod(id, 900)\"", .more = varied};
    { const Report warmUp{listing}; }
    const int before = liveGdiObjects();
    {
        const Report report{listing};
        for (int page = 0; page < 200; ++page) report.send(WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_LT(liveGdiObjects(), before + 500);
    }
    EXPECT_EQ(liveGdiObjects(), before);
}

// A cell's text that fits on one line is drawn without the system's line layout, and must look as a text object's,
// which the system lays out: in a box of one line and in one of several.
TEST(Paint, ACellTextOnOneLineLooksAsTheSystemLaysItOut) {
    const auto both = [](int x, int height) {
        return "text(band=header text=\"Item 12\"" + at(x, 2, 100, height) + arial + ")" +
               "column(band=detail id=1 tabsequence=0" + at(x, 2, 100, height) + arial + ")";
    };
    const Report report{
        "zentable(units=1 color=16777215) header(height=60) detail(height=60)"
        "table(column=(type=char(20) name=name dbname='name')) data(\"Item 12\",)" +
        both(20, 16) + both(200, 40)};
    // The first row starts a pixel below the header, as every row starts a pixel below the line above it.
    const Picture picture{report};
    constexpr int rowTop = 61;
    int inked = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(x, y + rowTop)) << x << "," << y;
            inked += picture.pixel(x, y) != RGB(255, 255, 255);
        }
    }
    EXPECT_GT(inked, 40);
}

namespace {

// A host's device: a memory DC, made for the screen or for another device, holding a bitmap of the given bits per
// pixel and, where they are given, masks for red, green and blue.
class HostBitmap {
public:
    HostBitmap(HDC like, SIZE size, WORD bits, std::array<DWORD, 3> masks = {})
        : dc{like}, size{size}, stride{(size.cx * bits / 8 + 3) & ~3} {
        struct {
            BITMAPINFOHEADER header;
            std::array<DWORD, 3> masks;
        } format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, bits,
                  static_cast<DWORD>(masks[0] ? BI_BITFIELDS : BI_RGB)},
                 masks};
        bitmap.reset(
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS, &pixels, nullptr, 0));
        selected.emplace(dc, bitmap);
    }

    operator HDC() const { return dc; }
    std::span<uint8_t> row(int y) const {
        return {static_cast<uint8_t*>(pixels) + static_cast<size_t>(stride) * y, static_cast<size_t>(stride)};
    }

    // Red, green and blue of every pixel, whatever the format.
    std::vector<uint32_t> colors() const {
        BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB}};
        std::vector<uint32_t> read(static_cast<size_t>(size.cx) * size.cy);
        GdiFlush();
        GetDIBits(dc, bitmap, 0, size.cy, read.data(), &format, DIB_RGB_COLORS);
        for (uint32_t& color : read) color &= 0xFFFFFF;
        return read;
    }

private:
    support::MemoryDc dc;
    support::Bitmap bitmap;
    std::optional<support::Selected> selected;
    void* pixels = nullptr;
    SIZE size;
    int stride;
};

// The listing on a transparent colour: the report copies the host's pixels in before it paints.
std::string clearListing() {
    std::string definition = Listing{.more = "text(band=header text=\"Totals\"" + at(240, 2, 100, 16) + arial + ")"};
    definition.replace(definition.find("color=16777215"), 14, "color=553648127");
    return definition;
}

}  // namespace

// A host that wraps the report as a control has it paint the window's update region into the host's own device, of
// the window's kind of bitmap or of another; outside the region the device keeps what it had.
TEST(Paint, AHostsDeviceGetsThePixelsOfTheUpdateRegionThatTheWindowShows) {
    const Report report{Listing{}};
    const Picture shown{report};
    const RECT rows{0, 41, 400, 81};
    for (const WORD bits : {WORD{32}, WORD{24}}) {
        for (const RECT* update : {static_cast<const RECT*>(nullptr), &rows}) {
            const HostBitmap host{nullptr, {400, 171}, bits};
            const RECT all{0, 0, 400, 171};
            FillRect(host, &all, support::Brush{blue});

            InvalidateRect(report, update, FALSE);
            ztEventPaintOcx(ztGetProgram(report), host);
            EXPECT_FALSE(GetUpdateRect(report, nullptr, FALSE)) << bits;

            Canvas painted{400, 171};
            BitBlt(painted.dc(), 0, 0, 400, 171, host, 0, 0, SRCCOPY);
            const RECT area = update ? *update : all;
            int differing = 0;
            for (int y = 0; y < 171; ++y) {
                for (int x = 0; x < 400; ++x) {
                    const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    differing += painted.pixel(x, y) != (inside ? shown.pixel(x, y) : blue);
                }
            }
            EXPECT_EQ(differing, 0) << bits << (update ? " rows" : " all");
        }
    }
}

// The report may paint a host's page in its own off-screen page only where that changes nothing: a device made for a
// printer has the printer's fonts, a mirrored one its own layout, and a bitmap of 24 bits per pixel never shares the
// window's page, so that one of 32 bits must show the same colours.
TEST(Paint, AHostsBitmapShowsTheSameColoursInEveryTrueColourFormat) {
    const Report report{clearListing()};
    const support::CreatedDc printer{CreateDCA(nullptr, "Zentable Test Printer", nullptr, nullptr)};
    ASSERT_TRUE(printer.get());
    const struct {
        const char* device;
        HDC like;
        SIZE size;
        DWORD layout;
    } cases[] = {
        {"screen", nullptr, {400, 171}, 0},
        {"printer", printer, {400, 171}, 0},
        {"mirrored", nullptr, {400, 171}, LAYOUT_RTL},
        {"smaller and mirrored", nullptr, {150, 60}, LAYOUT_RTL},
    };
    for (const auto& [device, like, size, layout] : cases) {
        std::vector<uint32_t> painted[2];
        for (const WORD bits : {WORD{24}, WORD{32}}) {
            const HostBitmap host{like, size, bits};
            SetLayout(host, layout);
            for (int x = 0; x < 400; x += 50) {
                const RECT stripe{x, 0, x + 50, 171};
                FillRect(host, &stripe, support::Brush{RGB(x / 2, 255 - x / 2, x % 100 * 2)});
            }
            InvalidateRect(report, nullptr, FALSE);
            ztEventPaintOcx(ztGetProgram(report), host);
            painted[bits == 32] = host.colors();
        }
        EXPECT_TRUE(painted[0] == painted[1]) << device;
    }
}

// Bits in another order than the window's, and spare bits that a host may use for transparency, come through the
// report's paint unchanged wherever a report of a transparent colour draws nothing.
TEST(Paint, ATransparentReportLeavesEveryBitOfAHostsPixelsWhereItDrawsNothing) {
    const Report report{clearListing()};
    const struct {
        const char* format;
        std::array<DWORD, 3> masks;
    } cases[] = {
        {"the window's", {}},
        {"blue first", {0xFF, 0xFF00, 0xFF0000}},
        {"ten bits a colour", {0x3FF00000, 0xFFC00, 0x3FF}},
    };
    for (const auto& [format, masks] : cases) {
        const HostBitmap host{nullptr, {400, 171}, 32, masks};
        std::vector<std::vector<uint8_t>> before;
        for (int y = 0; y < 171; ++y) {
            const std::span<uint8_t> bytes = host.row(y);
            for (size_t x = 0; x < bytes.size(); ++x) bytes[x] = static_cast<uint8_t>(x * 37 + y * 11);
            before.emplace_back(bytes.begin(), bytes.end());
        }

        InvalidateRect(report, nullptr, FALSE);
        ztEventPaintOcx(ztGetProgram(report), host);
        GdiFlush();

        // The texts end at x 230; nothing is drawn from x 240 on below the header.
        int changed = 0;
        int inked = 0;
        for (int y = 20; y < 171; ++y) {
            const std::span<uint8_t> now = host.row(y);
            const std::vector<uint8_t>& was = before[y];
            changed += !std::equal(now.begin() + 240 * 4, now.end(), was.begin() + 240 * 4);
            inked += !std::equal(now.begin(), now.begin() + 230 * 4, was.begin());
        }
        EXPECT_EQ(changed, 0) << format;
        EXPECT_GT(inked, 0) << format;
    }
}

// A grid draws its rule over the last pixel column of each cell; a right-aligned text in a font whose digits reach
// the edge of their cell (6 and 0 in MS Sans Serif) keeps every pixel it has without the rules.
TEST(Paint, ARightAlignedTextInAGridLiesLeftOfTheColumnsRule) {
    const auto grid = [](const char* lines) {
        const std::string font = " font.face=\"MS Sans Serif\" font.height=\"-8\" alignment='1' ";
        return "zentable(units=1 processing=1 color=16777215 grid.lines=" + std::string{lines} +
               ") header(height=20) detail(height=20)"
               "table(column=(type=number name=price dbname='price') column=(type=number name=qty dbname='qty'))"
               "data(1234.56,7,98.70,8,)"
               "column(band=detail id=1 name=price format='#,##0.00'" +
               at(10, 2, 90, 16) + font +
               ")"
               "compute(band=detail name=total expression='price * 2' format='#,##0.00'" +
               at(102, 2, 90, 16) + font + ")";
    };
    const Report withRules{grid("0")};
    const Report withoutRules{grid("1")};
    const RECT cells{0, 20, 190, 60};
    const int shown = Picture{withoutRules}.count(black, cells);
    EXPECT_GT(shown, 100);
    EXPECT_EQ(Picture{withRules}.count(black, cells), shown);
}
