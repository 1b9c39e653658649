// Compiled reports as entries of library files, and in memory.
#include <zentable/persistence.h>

#include "support/library/entry_lookup.h"
#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"
#include "zentable/persistence/commands.h"
#include "zentable/persistence/object_image.h"
#include "zentable/persistence/report_file.h"

namespace zentable {

InstancePtr loadFromLibraries(const std::vector<std::string>& libraries, std::string_view name,
                              ZtEnvironment* environment) {
    const std::string stem{name.substr(0, name.find('.'))};
    const std::string entry = stem.size() == name.size() ? stem + ".zto" : std::string{name};
    const InstanceStorage scratch;
    for (const std::string& library : libraries) {
        const char* const list[] = {library.c_str(), nullptr};
        const auto read = [&](const std::string& wanted) {
            return support::readLibraryEntry(scratch.heap, list, wanted.c_str(), environment);
        };
        const Text image = read(entry);
        if (!image) continue;
        InstancePtr instance = decodeImage(*image, ImageHome::Library, environment, read(stem + ".bin").value_or(""));
        if (instance) std::ranges::transform(libraries, std::back_inserter(instance->libraries), lowerName);
        return instance;
    }
    return nullptr;
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztSaveLibrary(ZtInstance* instance, const char* library, const char* entry) {
    if (!liveInstance(instance) || !library || !entry) return 0;
    return guarded(*instance, int16_t{0}, [&] {
        const Text image = encodeStoredImage(*instance, ImageHome::Library);
        return image && imageLoads(*image, ImageHome::Library) &&
               support::writeLibraryEntry(instance->heap, library, entry, *image) == LMI_OK;
    });
}

ZtInstance* ZTAPI ztLoadLibrary(const char* const* libraries, int32_t count, const char* entry,
                                ZtEnvironment* environment) try {
    if (!libraries || !entry) return nullptr;
    std::vector<std::string> names;
    for (int32_t index = 0; index < count && libraries[index]; ++index) names.emplace_back(libraries[index]);
    return loadFromLibraries(names, entry, environment).release();
} catch (const std::exception&) {
    return nullptr;
}

ZtInstance* ZTAPI ztLoadMemory(const void* image) try {
    return image ? decodeImageAt(image).release() : nullptr;
} catch (const std::exception&) {
    return nullptr;
}
