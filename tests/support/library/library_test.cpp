#include "fixtures/library.h"

#include <gmock/gmock.h>
#include <zentable/files.h>

#include <random>
#include <set>

#include "fixtures/files.h"

using namespace fixtures;
using namespace std::literals;

namespace {

// Reads a library with no help from the product: the names must be in order, and the bitmaps show the blocks in use.
class Audit {
public:
    Audit(std::string file, size_t nodeSize) : file{std::move(file)}, nodeSize{nodeSize} {
        use(0, 512);
        node(1024, 0, "", "\xFF");
        std::set<size_t> marked;
        for (size_t at = 512, first = 0; at != 0; at = number(at + 4), first += 4032) {
            use(at, 512);
            for (size_t bit = 0; bit < 4032; ++bit) {
                if (this->file[at + 8 + bit / 8] & 0x80 >> bit % 8) marked.insert(first + bit);
            }
        }
        EXPECT_TRUE(marked == used);
        EXPECT_EQ(this->file.size(), (*used.rbegin() + 1) * 512);
    }

private:
    size_t number(size_t at, size_t width = 4) const {
        size_t value = 0;
        std::memcpy(&value, file.data() + at, width);
        return value;
    }

    void use(size_t at, size_t size) {
        for (size_t block = at / 512; block < (at + size) / 512; ++block) EXPECT_TRUE(used.insert(block).second);
    }

    void node(size_t at, size_t parent, const std::string& above, const std::string& below) {
        if (at == 0) return;
        use(at, nodeSize);
        EXPECT_EQ(number(at + 8), parent);
        std::set<std::string> names;
        size_t entry = at + 32;
        for (size_t count = number(at + 20, 2); count > 0; --count, entry += 24 + number(entry + 22, 2)) {
            names.insert(file.c_str() + entry + 24);
            for (size_t block = number(entry + 8); block != 0; block = number(block + 4)) use(block, 512);
        }
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(number(at + 16, 2), at + nodeSize - entry);
        EXPECT_EQ(file.c_str() + at + number(at + 22, 2), *names.begin());
        EXPECT_EQ(file.c_str() + at + number(at + 18, 2), *names.rbegin());
        EXPECT_TRUE(above < *names.begin() && *names.rbegin() < below);
        node(number(at + 4), at, above, *names.begin());
        node(number(at + 12), at, *names.rbegin(), below);
    }

    std::string file;
    size_t nodeSize;
    std::set<size_t> used;
};

std::vector<std::string> listed(LmiHandle* library, std::string pattern) {
    std::vector<std::string> lines;
    const LmiVisitExtended add = [](const LmiListedEntry* entry, void* to) {
        static_cast<std::vector<std::string>*>(to)->push_back(entry->info.name + " "s + entry->status +
                                                              entry->info.comment);
        return 0;
    };
    if (const int code = LMI_ListEntriesExtended(library, pattern.data(), add, &lines))
        lines.push_back(std::to_string(code));
    return lines;
}

class Libraries : public testing::Test {
protected:
    Libraries() { writeFile(path, emptyLibrary()); }

    const TempFolder folder;
    const std::string path = folder / "test.lib";
};

}  // namespace

TEST_F(Libraries, ThousandsOfEntriesSurviveBeingRewritten) {
    for (const auto& [version, nodeSize] : {std::pair{"0500", 3072}, {"0100", 1024}}) {
        writeFile(path, emptyLibrary(version, nodeSize));
        std::mt19937 random{7};
        std::map<std::string, std::string> expected;
        std::vector<std::string> names;
        {
            const Library library{path, LMI_WRITE, 1024};
            for (int i = 0; i < 2500; ++i) {
                const bool again = i > 0 && random() % 3 == 0;
                const size_t length = random() % (random() % 8 ? 30 : 900);
                names.push_back(again ? names[random() % i] : std::to_string(random()) + std::string(length, 'n'));
                const size_t size = i == 900 ? 2'200'000 : random() % 1600;
                expected[names.back()] = (std::to_string(i) + std::string(size, static_cast<char>(i))).substr(0, size);
                ASSERT_EQ(library.write(names.back(), expected[names.back()]), LMI_OK);
            }
            library.write(names[900], expected[names[900]] = "small now");
        }
        Audit{readFile(path), static_cast<size_t>(nodeSize)};
        const Library library{path, LMI_READ};
        for (const auto& [name, bytes] : expected) ASSERT_TRUE(library.read(name) == bytes) << name;
        EXPECT_EQ(listed(library, ".").size(), expected.size());
    }
}

TEST_F(Libraries, AShrinkingEntryGivesItsRangesBack) {
    const Library library{path};
    library.write("a", std::string(5'000'000, 'x'));
    library.write("a", std::string(1005, 'y'));
    EXPECT_EQ(readFile(path).size(), 4096 + 3 * 512u);
}

TEST_F(Libraries, CommentsAreKeptAndCheckOutsListed) {
    std::string name = "Report.ZTO";
    {
        const Library library{path};
        library.write("states", "\0report.zto\0\0r"s);
        ASSERT_EQ(LMI_OpenEntry(library, name.data(), LMI_WRITE, "first   "), LMI_OK);
        EXPECT_EQ(name, "report.zto");
        EXPECT_EQ(library.write("other", "x"), LMI_BUSY);
        LMI_CloseEntry(library);
        library.write(name, "content");
    }
    // The first entry's data becomes the check-out list.
    writeFile(path, readFile(path).replace(284, 8, "\0\x10\0\0\x0E\0\0\0"s));

    const Library library{path, LMI_READ};
    EXPECT_THAT(listed(library, "T"), testing::ElementsAre("states x", "report.zto rfirst"));
    EXPECT_THAT(listed(library, "[a"), testing::ElementsAre("-8"));
    LmiEntryInfo info{};
    EXPECT_EQ(LMI_EntryInformation(library, name.data(), &info), LMI_OK);
    EXPECT_EQ(info.size, 7u);
    EXPECT_EQ(library.read(name), "content");
    EXPECT_EQ(library.read("missing"), "<error -12>");
    EXPECT_EQ(library.write(name, "x"), LMI_CANNOT_WRITE);
    LmiLibraryInfo about{};
    LMI_LibraryInformation(library, &about);
    EXPECT_STREQ(about.comment, "a test library");
}

TEST_F(Libraries, AModuleKeepsItsCodeAndItsTrailer) {
    const std::string module = folder / "host.exe", code(1234, 'M');
    writeFile(module, moduleWithLibrary(code));
    EXPECT_EQ(Library{module}.write("e", "payload"), LMI_OK);
    const std::string bytes = readFile(module);
    EXPECT_EQ(bytes.size(), 1234 + 4096 + 2 * 512u);
    EXPECT_TRUE(bytes.starts_with(code) && bytes.ends_with(moduleWithLibrary(code).substr(1234 + 4096)));

    const Heap heap;
    const char* const libraries[] = {"missing.lib", path.c_str(), module.c_str(), nullptr};
    uint32_t size = 0;
    const auto* found = static_cast<char*>(osLoadEntryData(heap, 0, libraries, "E", &size));
    EXPECT_EQ(std::string_view(found, size), "payload");

    const std::string notALibrary = moduleWithLibrary(code).replace(1240, 1, "?");
    writeFile(module, notALibrary);
    EXPECT_EQ(Library{module}, nullptr);
    EXPECT_TRUE(readFile(module) == notALibrary);
}

TEST_F(Libraries, ARuntimeLibraryIsOpenedOnce) {
    const Heap heap;
    const ShHashKey key = [](void* item) -> void* { return static_cast<LmiSharedLibrary*>(item)->fileName; };
    ZtRuntimeRecord runtime{.libraries = shhash_new(17, key, true, false, heap, 0)};
    ZtEnvironment environment{.heap = heap, .runtime = &runtime};
    LmiHandle* first = LMI_OpenRuntimeLibrary(&environment, heap, std::string{path}.data());
    EXPECT_EQ(LMI_CloseLibrary(first), LMI_OK);
    EXPECT_EQ(LMI_OpenRuntimeLibrary(&environment, heap, std::string{path}.data()), first);
    EXPECT_EQ(LMI_EntryExists(first, "e"s.data()), LMI_NOT_FOUND);
}

TEST_F(Libraries, DamageIsAnsweredAndNeverFollowed) {
    {
        const Library library{path};
        for (int i = 0; i < 8; ++i)
            library.write(std::to_string(i * 5 % 8) + std::string(900, 'n'), std::string(700, 'd'));
        library.write("z", std::string(1200, 'd'));
    }
    const std::string sound = readFile(path);
    writeFile(path, std::string{sound}.replace(4096 + 4, 4, "\0\x10\0\0"s));
    EXPECT_EQ(Library{path}.read("0" + std::string(900, 'n')), "<error -18>");
    writeFile(path, std::string{sound}.replace(1024 + 12, 4, "\0\4\0\0"s));
    EXPECT_EQ(Library{path}.read("z"), "<error -18>");
    EXPECT_EQ(listed(Library{path}, ".").back(), "-18");

    std::mt19937 random{3};
    for (int round = 0; round < 400; ++round) {
        std::string damaged = sound.substr(0, round % 10 ? sound.size() : random() % sound.size());
        for (int i = 0; i < 6 && damaged.size() > 512; ++i) {
            damaged[random() % (damaged.size() / 512) * 512 + random() % 56] =
                static_cast<char>(random() % 2 ? random() : 16);
        }
        writeFile(path, damaged);
        const Library library{path};
        listed(library, ".");
        library.write("3" + std::string(1000, 'x'), "new");
        if (library.write("z", "anew") == LMI_OK) {
            EXPECT_EQ(library.read("z"), "anew");
        }
    }
}
