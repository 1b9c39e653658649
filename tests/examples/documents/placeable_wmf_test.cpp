// What the graphs page says of a report's picture in a .wmf file: the file that CopyMetaFileA writes has no size, and
// the page's own writer puts the placeable header before the metafile, so a reader opens it at the picture's shape.
#include <gmock/gmock.h>
#include <zentable/printing.h>

#include <regex>

#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

extern "C" int saveReportPicture(HWND report, const char* path);

namespace {

const std::string sales =
    "zentable(units=1) detail(height=0) table(column=(type=char(10) name=season dbname='season')"
    " column=(type=number name=amount dbname='amount')) data('Spring',1, 'Summer',2, 'Fall',4)"
    " graph(band=foreground name=chart x='0' y='0' width='400' height='300' category='season'"
    " values='sum(amount for graph)')";

// The width and height that wmf2svg gives its drawing.
std::pair<int, int> svgSize(const std::string& path) {
    const std::string svg = shell("wmf2svg '" + unixPath(path) + "'");
    std::smatch size;
    if (!std::regex_search(svg, size, std::regex{R"re(<svg[^>]*width="([0-9]+)"[^>]*height="([0-9]+)")re"})) return {};
    return {std::stoi(size[1]), std::stoi(size[2])};
}

uint16_t wordAt(const std::string& bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

}  // namespace

TEST(PlaceableWmf, ACopiedMetafileHasNoSizeAndAPlaceableOneKeepsItsShape) {
    const Report report{sales, {.height = 300}};
    const TempFolder folder;

    const HGLOBAL block = ztMetaFile(report, nullptr, 400, 300);
    ASSERT_NE(block, nullptr);
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "copied.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    const auto [copiedWidth, copiedHeight] = svgSize(folder / "copied.wmf");
    EXPECT_GT(copiedWidth, 0);
    EXPECT_EQ(copiedWidth, copiedHeight);

    ASSERT_EQ(saveReportPicture(report, (folder / "placeable.wmf").c_str()), 1);
    const std::string bytes = readFile(folder / "placeable.wmf");
    ASSERT_GT(bytes.size(), 22u);
    EXPECT_EQ(wordAt(bytes, 0) | wordAt(bytes, 2) << 16, 0x9AC6CDD7u);
    EXPECT_EQ(wordAt(bytes, 10), 400);
    EXPECT_EQ(wordAt(bytes, 12), 300);
    uint16_t checksum = 0;
    for (size_t offset = 0; offset < 20; offset += 2) checksum ^= wordAt(bytes, offset);
    EXPECT_EQ(wordAt(bytes, 20), checksum);
    EXPECT_EQ(bytes.substr(22), readFile(folder / "copied.wmf"));

    const auto [width, height] = svgSize(folder / "placeable.wmf");
    EXPECT_GT(width, 0);
    EXPECT_EQ(width * 3, height * 4);
}
