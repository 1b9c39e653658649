// Makes a library file of compiled reports, or adds reports to one, for the nested and drop-down reports that a
// report finds by name in its libraries. Each definition file is compiled and saved as an entry; a name without a
// period gets ".zto", the name under which a report is looked for. Every definition is compiled before the library
// is touched, and a run that fails leaves the file as it found it.
//
//     ztlibrary LIBRARY [ENTRY=DEFINITION-FILE]...
//
// Only the public headers are used, as by any host: the DLL can write entries into a library but cannot start one, so
// a new library's first bytes are written here. File names stay in the ANSI code page, as the command line gives
// them and as the DLL opens them.
#include <zentable/definition.h>
#include <zentable/library.h>
#include <zentable/persistence.h>
#include <zentable/storage.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* usage =
    "Usage: ztlibrary LIBRARY [ENTRY=DEFINITION-FILE]...\n"
    "Makes LIBRARY when it does not exist or is empty, then compiles each definition file and saves it in LIBRARY\n"
    "as ENTRY, or as ENTRY.zto when ENTRY has no period. An entry of the same name is replaced. ENTRY ends at the\n"
    "first \"=\", so it cannot hold one.\n"
    "Answers 0 when every entry is saved, 2 for this usage, and 1 when a definition file cannot be read or does not\n"
    "compile, LIBRARY is a file but not a library, or LIBRARY or an entry cannot be written. A failed run leaves\n"
    "LIBRARY as it was.\n";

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

struct Free {
    void operator()(ZtInstance* instance) const { ztFree(instance); }
};
using Compiled = std::unique_ptr<ZtInstance, Free>;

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

std::optional<std::string> readFile(const std::string& name) {
    std::ifstream input{name, std::ios::binary};
    if (!input) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>{input}, {}};
    if (input.bad()) return std::nullopt;
    return bytes;
}

bool writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream output{name, std::ios::binary | std::ios::trunc};
    return output.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && output.flush();
}

// Each definition file compiled, or nothing when one cannot be read or does not compile.
std::vector<Compiled> compileAll(const std::vector<Entry>& entries) {
    std::vector<Compiled> compiled;
    for (const Entry& entry : entries) {
        const std::optional<std::string> definition = readFile(entry.file);
        if (!definition) {
            std::fprintf(stderr, "%s: cannot be read\n", entry.file.c_str());
            return {};
        }
        char error[ZT_ERROR_TEXT_SIZE] = "";
        compiled.emplace_back(ztCompile(definition->c_str(), error, nullptr, nullptr));
        if (!compiled.back()) {
            std::fprintf(stderr, "%s: %s\n", entry.file.c_str(), error);
            return {};
        }
    }
    return compiled;
}

// The library as this run found it, to be put back when the run fails.
class Original {
public:
    // False when the file is there but cannot be read.
    bool take(const std::string& library) {
        if (GetFileAttributesA(library.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        }
        bytes = readFile(library);
        return bytes.has_value();
    }

    bool isEmpty() const { return !bytes || bytes->empty(); }

    // False when the file could not be put back.
    bool restore(const std::string& library) const {
        if (!bytes) return DeleteFileA(library.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
        return writeFile(library, *bytes);
    }

private:
    std::optional<std::string> bytes;  // none when there was no file
};

bool isLibrary(const std::string& library) {
    QxstgHeap* heap = qxstg_begin(0);
    std::string name = library;  // put into lower case in place
    LmiHandle* handle = LMI_OpenLibrary(heap, name.data(), LMI_READ, 0);
    const bool opened = handle && LMI_CloseLibrary(handle) == LMI_OK;
    qxstg_end(heap);
    return opened;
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
    return found;
}

// The library's whole path, so that no file of the same name elsewhere on the search path is taken for it.
std::optional<std::string> wholePath(const char* library) {
    const DWORD size = GetFullPathNameA(library, 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::string path(size, '\0');
    const DWORD length = GetFullPathNameA(library, size, path.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    path.resize(length);
    return path;
}

// Makes the library when it is missing or empty, and saves every entry. Messages name the library as given; `touched`
// says whether the file may have been written.
int write(const char* given, const std::string& library, const Original& original, const std::vector<Entry>& entries,
          const std::vector<Compiled>& compiled, bool& touched) {
    if (original.isEmpty()) {
        touched = true;
        const EmptyLibrary empty{static_cast<uint32_t>(std::time(nullptr))};
        if (!writeFile(library, empty.view())) {
            std::fprintf(stderr, "%s: cannot be written\n", given);
            return 1;
        }
    }
    if (!isLibrary(library)) {
        std::fprintf(stderr, "%s: is not a library file\n", given);
        return 1;
    }
    for (size_t index = 0; index < entries.size(); ++index) {
        touched = true;
        if (ztSaveLibrary(compiled[index].get(), library.c_str(), entries[index].name.c_str()) != 1) {
            std::fprintf(stderr, "%s: the entry %s cannot be written\n", given, entries[index].name.c_str());
            return 1;
        }
    }
    if (!list(library, entries)) {
        std::fprintf(stderr, "%s: the entries cannot be read back\n", given);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Entry> entries;
    if (!parse(argc, argv, entries)) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::vector<Compiled> compiled = compileAll(entries);
    if (compiled.size() != entries.size()) return 1;

    const std::optional<std::string> library = wholePath(argv[1]);
    Original original;
    if (!library || !original.take(*library)) {
        std::fprintf(stderr, "%s: cannot be looked at\n", argv[1]);
        return 1;
    }
    bool touched = false;
    const int result = write(argv[1], *library, original, entries, compiled, touched);
    if (result != 0 && touched && !original.restore(*library))
        std::fprintf(stderr, "%s: cannot be put back as it was\n", argv[1]);
    return result;
}
