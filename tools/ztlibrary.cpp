// Makes a library file of compiled reports, or adds reports to one, for the nested and drop-down reports that a
// report finds by name in its libraries. Each definition file is compiled and saved as an entry; a name without a
// period gets ".zto", the name under which a report is looked for.
//
//     ztlibrary LIBRARY [ENTRY=DEFINITION-FILE]...
//
// Only the public headers are used, as by any host: the DLL can write entries into a library but cannot start one, so
// a new library's first bytes are written here.
#include <zentable/definition.h>
#include <zentable/library.h>
#include <zentable/persistence.h>
#include <zentable/storage.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char* usage =
    "Usage: ztlibrary LIBRARY [ENTRY=DEFINITION-FILE]...\n"
    "Makes LIBRARY when it does not exist or is empty, then compiles each definition file and saves it in LIBRARY\n"
    "as ENTRY, or as ENTRY.zto when ENTRY has no period. An entry of the same name is replaced.\n";

// The fixed area of a new library: its header, the first block of its free-space bitmap and an empty root node.
class EmptyLibrary {
public:
    explicit EmptyLibrary(uint32_t created) {
        text(header, "HDR*");
        text(header + 4, std::string_view{"Tandemorplex\0", 13});  // the signature includes its zero
        text(header + 18, "0500");                                 // the version, with nodes of 3072 bytes
        u32(header + 22, created);
        // The comment, the check-out list and the rest of the header stay zero.

        text(freeSpace, "FRE*");
        // No further free-space block. Blocks 1 to 8 are in use: this header, this free-space block and the six
        // blocks of the root node.
        bytes[freeSpace + 8] = 0xFF;

        text(root, "NOD*");
        // No children and no parent; the whole entry area is free.
        u16(root + 16, nodeSize - 32);
    }

    std::string_view view() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

private:
    static constexpr size_t header = 0;
    static constexpr size_t freeSpace = 512;
    static constexpr size_t root = 1024;
    static constexpr uint16_t nodeSize = 3072;

    void text(size_t at, std::string_view value) {
        for (size_t i = 0; i < value.size(); ++i) bytes.at(at + i) = static_cast<uint8_t>(value[i]);
    }
    void u16(size_t at, uint16_t value) {
        bytes.at(at) = static_cast<uint8_t>(value);
        bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
    }
    void u32(size_t at, uint32_t value) {
        u16(at, static_cast<uint16_t>(value));
        u16(at + 2, static_cast<uint16_t>(value >> 16));
    }

    std::array<uint8_t, root + nodeSize> bytes{};
};

struct Entry {
    std::string name;
    std::string file;
};

bool parse(int argc, char** argv, std::vector<Entry>& entries) {
    if (argc < 2) return false;
    for (int index = 2; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const size_t equals = argument.find('=');
        if (equals == 0 || equals == argument.npos || equals + 1 == argument.size()) return false;
        std::string name{argument.substr(0, equals)};
        if (name.find('.') == name.npos) name += ".zto";
        entries.push_back({name, std::string{argument.substr(equals + 1)}});
    }
    return true;
}

// Writes a new library where there is no file or an empty one. False when the file cannot be looked at or written.
bool makeWhenEmpty(const std::string& library, bool existed) {
    std::error_code error;
    if (existed && (std::filesystem::file_size(library, error) > 0 || error)) return !error;
    std::ofstream output{library, std::ios::binary | std::ios::trunc};
    const EmptyLibrary empty{static_cast<uint32_t>(std::time(nullptr))};
    const std::string_view bytes = empty.view();
    return output.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && output.flush();
}

bool isLibrary(const std::string& library) {
    QxstgHeap* heap = qxstg_begin(0);
    std::string name = library;  // put into lower case in place
    LmiHandle* handle = LMI_OpenLibrary(heap, name.data(), LMI_READ, 0);
    const bool opened = handle && LMI_CloseLibrary(handle) == LMI_OK;
    qxstg_end(heap);
    return opened;
}

bool save(const std::string& library, const Entry& entry) {
    std::ifstream input{entry.file, std::ios::binary};
    if (!input) {
        std::fprintf(stderr, "%s: cannot be read\n", entry.file.c_str());
        return false;
    }
    const std::string definition{std::istreambuf_iterator<char>{input}, {}};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* compiled = ztCompile(definition.c_str(), error, nullptr, nullptr);
    if (!compiled) {
        std::fprintf(stderr, "%s: %s\n", entry.file.c_str(), error);
        return false;
    }
    const bool saved = ztSaveLibrary(compiled, library.c_str(), entry.name.c_str()) == 1;
    ztFree(compiled);
    if (!saved) std::fprintf(stderr, "%s: the entry %s cannot be written\n", library.c_str(), entry.name.c_str());
    return saved;
}

// Reads the directory back, and says what each new entry holds.
bool list(const std::string& library, const std::vector<Entry>& entries) {
    QxstgHeap* heap = qxstg_begin(0);
    std::string name = library;
    LmiHandle* handle = LMI_OpenLibrary(heap, name.data(), LMI_READ, 0);
    bool found = handle != nullptr;
    for (const Entry& entry : entries) {
        if (!found) break;
        std::string entryName = entry.name;
        LmiEntryInfo info{};
        found = LMI_EntryInformation(handle, entryName.data(), &info) == LMI_OK;
        if (found) std::printf("%s: %lu bytes\n", info.name, static_cast<unsigned long>(info.size));
    }
    if (handle && LMI_CloseLibrary(handle) != LMI_OK) found = false;
    qxstg_end(heap);
    if (!found) std::fprintf(stderr, "%s: the entries cannot be read back\n", library.c_str());
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Entry> entries;
    if (!parse(argc, argv, entries)) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The library is opened by its whole path, so that no file of the same name elsewhere on the search path is
    // taken for it.
    std::error_code error;
    const std::string library = std::filesystem::absolute(argv[1], error).string();
    const bool existed = !error && std::filesystem::exists(library, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot be looked at\n", argv[1]);
        return 1;
    }
    // A file that this run makes holds nothing worth keeping when it fails; one that existed keeps what it had.
    const auto fail = [&] {
        if (!existed) std::filesystem::remove(library, error);
        return 1;
    };
    if (!makeWhenEmpty(library, existed)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return fail();
    }
    if (!isLibrary(library)) {
        std::fprintf(stderr, "%s: is not a library file\n", argv[1]);
        return 1;
    }
    for (const Entry& entry : entries)
        if (!save(library, entry)) return fail();
    return list(library, entries) ? 0 : 1;
}
