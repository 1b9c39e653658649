#include "zentable/rows/query/report_controls.h"

#include <zentable/properties.h>

namespace zentable {

std::string describeControl(HWND report, const std::string& request) {
    char* answer = ztDescribe(report, request.c_str());
    std::string text = answer ? answer : "";
    ztStgFree(report, answer);
    return text;
}

void modifyControl(HWND report, const std::string& statements) {
    if (char* answer = ztModify(report, statements.c_str())) ztStgFree(report, answer);
}

}  // namespace zentable
