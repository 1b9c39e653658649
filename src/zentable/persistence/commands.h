// Loading, saving and importing, as the report window asks for them.
#pragma once

#include <zentable/import.h>

#include <vector>

#include "zentable/model/lifetime.h"

namespace zentable {

// The report of that name from the first library that has it; null when none has.
InstancePtr loadFromLibraries(const std::vector<std::string>& libraries, std::string_view name,
                              ZtEnvironment* environment);

// The rows saved, -1 on failure, -2 when the user cancels. A null file name asks the user.
int32_t ztSaveRowsAs(ZtInstance& instance, const char* fileName, int type);

// The lines imported, or a negative code. A null request asks the user.
int32_t ztImport(ZtInstance& instance, const ZtImportRequest* request);

int32_t ztQaHook(ZtInstance& instance, int request);

}  // namespace zentable
