#include "zentable/persistence/report_file.h"

#include <zentable/ole.h>

#include "support/storage/bytes.h"
#include "zentable/definition/compiler.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/object_image.h"
#include "zentable/properties/describe/describe.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

std::string streamName(std::string name, ChildNumber child) {
    return child ? name + '_' + std::to_string(*child) : name;
}

std::string oleStreamName(const OleObject& object, ChildNumber child) {
    return streamName("ole_" + std::to_string(object.binaryIndex), child);
}

InstancePtr compileQuietly(std::string_view source, ZtEnvironment* environment) {
    std::string error;
    return compileDefinition(source, environment, error);
}

InstancePtr ztLoadSourceStream(IStorage* storage, ZtEnvironment* environment, ChildNumber child) {
    const Text source = readStream(storage, streamName("source", child));
    return source ? compileQuietly(source->c_str(), environment) : nullptr;
}

// A dynamic crosstab in static mode is written as the static crosstab of its last build, though it stays dynamic.
bool writtenStatic(const ZtInstance& instance) {
    const ZtCrosstabDef* crosstab = firstCrosstabDef(instance);
    return instance.processing == Processing::Crosstab && crosstab && crosstab->dynamic &&
           !ztWritesDynamicCrosstab(instance);
}

Text encodeRecompiled(ZtInstance& instance, ImageHome home) {
    std::string source;
    const InstancePtr compiled = recompile(instance, source);
    return compiled ? encodeImage(*compiled, home) : std::nullopt;
}

}  // namespace

InstancePtr recompile(ZtInstance& instance, std::string& source) {
    source = describe(instance, "zentable.syntax");
    return compileQuietly(source, instance.environment);
}

// A dynamic crosstab makes its columns anew from its design at every retrieve, so its design is what is stored, and in
// static mode its last build as a static crosstab, as Save Rows As stores them: the image of one build, still marked
// dynamic, would load as a design whose templates are that build's columns. A build whose text does not compile is
// stored as it stands, for the source beside it to load.
Text encodeStoredImage(ZtInstance& instance, ImageHome home) {
    if (&definitionOf(instance) != &instance) return encodeRecompiled(instance, home);
    if (writtenStatic(instance)) {
        if (Text image = encodeRecompiled(instance, home)) return image;
    }
    return encodeImage(instance, home);
}

// An image that would not load is stored all the same when the source beside it compiles, as the loader then compiles
// the source: a host that saves a retrieved crosstab with the definition it came from relies on that.
bool saveDefinition(IStorage* storage, std::string_view source, ZtInstance& compiled, ChildNumber child) {
    const Text image = encodeStoredImage(compiled, ImageHome::Stream);
    const bool loads =
        image && (imageLoads(*image, ImageHome::Stream) || compileQuietly(source, compiled.environment) != nullptr);
    return loads && writeStream(storage, streamName("source", child), source) &&
           writeStream(storage, streamName("object", child), *image);
}

InstancePtr loadDefinition(IStorage* storage, ZtEnvironment* environment, ChildNumber child) {
    const Stream object = openStream(storage, streamName("object", child), Access::Read);
    if (!object) return nullptr;
    InstancePtr instance = decodeImage(readRest(*object).value_or(""), ImageHome::Stream, environment);
    return instance ? std::move(instance) : ztLoadSourceStream(storage, environment, child);
}

bool ztSaveOleObjects(IStorage& objects, ZtInstance& instance, ChildNumber child) {
    return !ztFindObject<OleObject>(instance, [&](OleObject& object) {
        const std::string name = oleStreamName(object, child);
        Text bytes;
        const bool given = currentOleData(object, bytes);
        throwIfGone(instance);
        if (!given || !bytes) return !given;
        support::ByteWriter record;
        record.u32(static_cast<uint32_t>(bytes->size()));
        record.bytes(*bytes);
        return !writeStream(&objects, name, record.data());
    });
}

void loadOleObjects(IStorage* objects, ZtInstance& instance, ChildNumber child) {
    forEachObject<OleObject>(instance, [&](OleObject& object) {
        const std::string record = readStream(objects, oleStreamName(object, child)).value_or("");
        support::ByteReader reader{record};
        const std::string_view bytes = reader.bytes(reader.u32());
        if (!reader.ok()) return;
        object.data.assign(bytes.begin(), bytes.end());
        loadOleControl(instance, object);
    });
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztSaveFile(const wchar_t* path, const char* source, ZtInstance* instance, void*, void*) {
    if (!liveInstance(instance) || !source) return 0;
    return guarded(*instance, int16_t{0}, [&]() -> int {
        QXROI_TaskStart();
        ChangedCompoundFile file{path, Access::Create};
        if (!file) return 0;
        if (!openStorage(file.get(), oleStorage, Access::Create)) return ZT_STORAGE_FAILED;
        return saveDefinition(file.get(), source, *instance) && file.save();
    });
}

int16_t ZTAPI ztSaveStorage(IStorage* storage, const char* source, ZtInstance* instance, void*, void*) {
    if (!liveInstance(instance) || !source) return 0;
    return guarded(*instance, int16_t{0}, [&] {
        QXROI_TaskStart();
        return saveDefinition(storage, source, *instance);
    });
}

int16_t ZTAPI ztSaveOle(const wchar_t* path, HWND window) {
    if (!path) return ZT_BAD_ARGUMENT;
    return onReport(window, [&](ZtInstance& instance) {
        ChangedCompoundFile file{path, Access::Update};
        const Storage objects = openStorage(file.get(), oleStorage, Access::Update);
        return storageResult(objects && ztSaveOleObjects(*objects, instance) && file.save());
    });
}

ZtInstance* ZTAPI ztLoadFile(const wchar_t* path, ZtEnvironment* environment) try {
    const Storage file = openCompoundFile(path, Access::Read);
    InstancePtr instance = loadDefinition(file.get(), environment);
    if (!instance) return nullptr;
    loadOleObjects(openStorage(file.get(), oleStorage, Access::Read).get(), *instance);
    noteChildDefinitions(*file, *instance);
    return instance.release();
} catch (const std::exception&) {
    return nullptr;
}

ZtInstance* ZTAPI ztLoadStorage(IStorage* storage, ZtEnvironment* environment) try {
    return loadDefinition(storage, environment).release();
} catch (const std::exception&) {
    return nullptr;
}

void ZTAPI ztLoadDataOle(const wchar_t* path, ZtInstance* instance) {
    if (!liveInstance(instance)) return;
    guarded(*instance, false, [&] {
        const Storage file = openCompoundFile(path, Access::Read);
        loadOleObjects(openStorage(file.get(), oleStorage, Access::Read).get(), *instance);
        return true;
    });
}
