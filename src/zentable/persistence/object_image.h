// The compiled form of a report as bytes: numbered blocks, one for each record, which load without compiling.
#pragma once

#include <string_view>

#include "zentable/model/lifetime.h"

namespace zentable {

// Each home of an image has a magic of its own and refuses the other's.
enum class ImageHome { Stream, Library };

// The definition and its inline rows; nothing of a window, a connection or retrieved rows. None for a report with a
// list that is too long for its count.
std::optional<std::string> encodeImage(ZtInstance& instance, ImageHome home);

// Whether the image would load again. A save answers success only for what loads: a report can hold what no loader
// takes, such as a computed field that a crosstab regenerated without an expression because it names a column the
// crosstab no longer makes.
bool imageLoads(std::string_view image, ImageHome home);

// A report in the state of a freshly compiled one; null for a damaged image. `companion` holds its OLE objects' data.
InstancePtr decodeImage(std::string_view bytes, ImageHome home, ZtEnvironment* environment,
                        std::string_view companion = {});

// The same from a stream image in memory, which is trusted to be whole: it is read only as far as its references
// lead, and refused at the first count or size that no report could have.
InstancePtr decodeImageAt(const void* image);

}  // namespace zentable
