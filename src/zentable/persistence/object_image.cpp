#include "zentable/persistence/object_image.h"

#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/persistence/image/transfer.h"

namespace zentable {
namespace {

std::string_view magicOf(ImageHome home) { return home == ImageHome::Library ? "QZT0505" : "QZT0500"; }

// What the compiler counts while it works.
void recount(ZtInstance& instance) {
    forEachObject(instance, [&](ZtObject& object) {
        if (const auto* field = object.as<ComputeObject>()) {
            instance.lastComputeId = std::max(instance.lastComputeId, field->id);
        }
        instance.hasGraphs |= object.kind == ZtObjectKind::Graph;
        instance.hasNestedReports |= object.kind == ZtObjectKind::Report;
        instance.hasOleObjects |= object.kind == ZtObjectKind::Ole;
        if (object.name.empty()) return;
        ++instance.namedObjects;
        instance.objectNames.emplace(object.name, &object);
    });
    ZtTable& table = *instance.table;
    for (const ZtColumnDesc& column : table.columns) {
        table.computedColumns += column.isComputed();
        table.blobColumns += isBlob(column.type);
        table.deletedColumns += column.deleted;
    }
}

// The companion is a run of records, each a length and that many bytes.
void takeOleData(ZtInstance& instance, std::string_view companion, bool bigEndian) {
    support::ByteReader reader{companion};
    reader.setBigEndian(bigEndian);
    std::vector<std::string_view> records;
    while (reader.remaining() > 0) records.push_back(reader.bytes(reader.u32()));
    forEachObject<OleObject>(instance, [&](OleObject& object) {
        if (object.binaryIndex < 1 || object.binaryIndex > std::ssize(records)) return;
        const std::string_view record = records[object.binaryIndex - 1];
        object.data.assign(record.begin(), record.end());
    });
}

}  // namespace

namespace {

InstancePtr decode(image::Blocks& blocks, ZtEnvironment* environment, std::string_view companion) {
    InstancePtr instance = makeInstance(environment);
    image::Transfer{blocks, *instance}.run();
    recount(*instance);
    takeOleData(*instance, companion, blocks.bigEndian());
    if (instance->processing == Processing::Grid || instance->processing == Processing::Crosstab) ztGridInit(*instance);
    return instance;
}

}  // namespace

InstancePtr decodeImage(std::string_view bytes, ImageHome home, ZtEnvironment* environment,
                        std::string_view companion) try {
    image::Blocks blocks{bytes, magicOf(home)};
    return decode(blocks, environment, companion);
} catch (const image::BadImage&) {
    return nullptr;
}

std::optional<std::string> encodeImage(ZtInstance& instance, ImageHome home) try {
    image::Blocks blocks;
    image::Transfer{blocks, instance}.run();
    return blocks.bytes(magicOf(home));
} catch (const image::BadImage&) {
    return std::nullopt;
}

bool imageLoads(std::string_view image, ImageHome home) { return decodeImage(image, home, nullptr) != nullptr; }

InstancePtr decodeImageAt(const void* image) try {
    image::Blocks blocks{image, magicOf(ImageHome::Stream)};
    return decode(blocks, nullptr, {});
} catch (const image::BadImage&) {
    return nullptr;
}

}  // namespace zentable
