// Graph values into and out of a report's items, through the report's public interface.
#pragma once

#include "bgraph/value.h"

namespace bgraph {

struct ReportCell {
    HWND report;
    int32_t row;
    int16_t column;
};

// The new row's number, or negative.
int32_t appendReportRow(HWND report);
// Whether the report accepted the property command.
bool modifyReport(HWND report, const std::string& command);
// Runs the report's expression dialog; nothing unless the user accepts.
std::optional<std::string> editExpression(HWND report, HWND owner, std::string expression);

// A missing value, and one of another type than the column, store null.
void storeToReport(const BgrValue* value, const ReportCell& cell);
// A null reads as an empty text. Nothing for a column of a type that graphs do not have.
std::optional<BgrValue> bgrValueFromReport(const TextAttrRef& attr, const ReportCell& cell);

}  // namespace bgraph
