// The elements of a report file: the definition with its image, OLE objects, child definitions and rows.
// Results are those of the exports that have the same work. What takes a live report may throw ReportGone.
#pragma once

#include "zentable/model/lifetime.h"
#include "zentable/persistence/compound_file.h"
#include "zentable/persistence/object_image.h"

namespace zentable {

constexpr std::string_view oleStorage = "olestg";
constexpr std::string_view definitionsStorage = "ztstg";

// The number of a child definition, which the names of its streams end in; none for the report itself.
using ChildNumber = std::optional<uint16_t>;

// The text that a live report is saved as, and a fresh report compiled from it; null when that fails.
InstancePtr recompile(ZtInstance& instance, std::string& source);
// The image that a live report is stored as.
Text encodeStoredImage(ZtInstance& instance, ImageHome home);

bool saveDefinition(IStorage* storage, std::string_view source, ZtInstance& compiled, ChildNumber child = {});
// From the image, or else from the text. Null also when the image's stream is missing.
InstancePtr loadDefinition(IStorage* storage, ZtEnvironment* environment, ChildNumber child = {});

bool ztSaveOleObjects(IStorage& objects, ZtInstance& instance, ChildNumber child = {});
// An object whose stream is missing or damaged stays as it is. The storage may be null.
void loadOleObjects(IStorage* objects, ZtInstance& instance, ChildNumber child = {});

// Remembers the file for loadChildDefinition.
void noteChildDefinitions(IStorage& file, ZtInstance& instance);

}  // namespace zentable
