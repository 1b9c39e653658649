// Makes the library of report controls that the viewer ships beside itself: the sort and crosstab dialogs show their
// lists through the entries "sort_expr" and "crosstab" of "qxtyp050.dll".
//
//     make_library LIBRARY ENTRY=DEFINITION-FILE...
#include <zentable/definition.h>
#include <zentable/persistence.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/library.h"

namespace {

bool addEntry(const char* library, const std::string& entry, const char* file) {
    std::ifstream input{file, std::ios::binary};
    const std::string definition{std::istreambuf_iterator<char>{input}, {}};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* compiled = input ? ztCompile(definition.c_str(), error, nullptr, nullptr) : nullptr;
    if (!compiled) {
        std::fprintf(stderr, "%s: %s\n", file, input ? error : "cannot be read");
        return false;
    }
    const bool saved = ztSaveLibrary(compiled, library, (entry + ".zto").c_str()) == 1;
    ztFree(compiled);
    if (!saved) std::fprintf(stderr, "%s: entry %s cannot be written\n", library, entry.c_str());
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage: make_library LIBRARY ENTRY=DEFINITION-FILE...\n");
        return EXIT_FAILURE;
    }
    // The library starts empty each time, so that it holds exactly the entries named here.
    const std::string empty = fixtures::emptyLibrary();
    if (!(std::ofstream{argv[1], std::ios::binary | std::ios::trunc} << empty)) return EXIT_FAILURE;
    for (int index = 2; index < argc; ++index) {
        const std::string argument = argv[index];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || !addEntry(argv[1], argument.substr(0, equals), argv[index] + equals + 1)) {
            std::remove(argv[1]);
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
