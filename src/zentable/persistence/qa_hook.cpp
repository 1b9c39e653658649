// The message through which test tools drive a report: the request is in a profile, the answer goes into a file.
#include <zentable/items.h>
#include <zentable/results.h>

#include "zentable/model/instance.h"
#include "zentable/model/report_files.h"
#include "zentable/model/saturate.h"
#include "zentable/persistence/commands.h"
#include "zentable/properties/describe/describe.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

constexpr char profile[] = "#vqqa.ini";
constexpr int textSize = 512;
constexpr int32_t failed = -1;

enum Command { Describe = 1, GetItem = 2, SaveAs = 3 };

std::string textOf(const char* section, const char* key) {
    char text[textSize] = "";
    GetPrivateProfileStringA(section, key, "", text, sizeof text, profile);
    return text;
}

int32_t numberOf(const char* section, const char* key) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, 0, profile));
}

int32_t deliver(const std::string& answer) {
    return answer.empty() || ztWriteWholeFile(textOf("Output", "Filename").c_str(), answer) ? 0 : failed;
}

int32_t runDescribe(ZtInstance& instance) {
    const std::string request = textOf("Describe", "Command");
    const OccurrenceScope occurrence{instance};
    return request.empty() || !occurrence ? ZT_BAD_ARGUMENT : deliver(describe(instance, request));
}

int32_t runGetItem(ZtInstance& instance) {
    const int32_t row = numberOf("Item", "Row");
    const int32_t column = numberOf("Item", "Column");
    if (row == 0 || column == 0) return ZT_BAD_ARGUMENT;
    char text[textSize + 1] = "";
    const int16_t result =
        ztGetItemString(instance.window, row, saturate<int16_t>(column), text, textSize, ZT_BUFFER_PRIMARY, 0);
    return result < 0 ? result : deliver(text);
}

int32_t runSaveAs(ZtInstance& instance) {
    const std::string name = textOf("Save", "Filename");
    const int type = saturate<int16_t>(int64_t{numberOf("Save", "Type")} + 1);
    return name.empty() ? failed : ztSaveRowsAs(instance, name.c_str(), numberOf("Save", "Headings") ? -type : type);
}

}  // namespace

int32_t ztQaHook(ZtInstance& instance, int request) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, profile);
    switch (request) {
    case Describe: return runDescribe(instance);
    case GetItem: return runGetItem(instance);
    case SaveAs: return runSaveAs(instance);
    default: return 0;
    }
}

}  // namespace zentable
