/*
 * Moves values between graphs and report items by asking for the column's type and calling the
 * matching typed function. Strings that the report hands out, such as error texts and edited
 * expressions, come from its own storage and go back through ztStgFree.
 */
#include "bgraph/report_cells.h"

#include <zentable/columns.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/window.h>
#include <zentable/properties.h>
#include <zentable/window.h>

#include "support/locale/date_time.h"

namespace bgraph {

int32_t appendReportRow(HWND report) { return static_cast<int32_t>(SendMessageA(report, ZTM_INSERTROW, 0, 0)); }

bool modifyReport(HWND report, const std::string& command) {
    // A null result means success; otherwise it is the error text, which is dropped here.
    char* error = ztModify(report, command.c_str());
    ztStgFree(report, error);
    return !error;
}

std::optional<std::string> editExpression(HWND report, HWND owner, std::string expression) {
    // The dialog replaces this pointer with a string of its own. That string is copied before it
    // is freed, and nothing is freed unless the dialog returns ZT_OK.
    char* text = expression.data();
    if (ztExprDialog(report, owner, nullptr, &text) != ZT_OK) return std::nullopt;
    std::string edited = text;
    ztStgFree(report, text);
    return edited;
}

void storeToReport(const BgrValue* value, const ReportCell& cell) {
    const auto [report, row, column] = cell;
    const int type = ztGetColumnType(report, column);
    if (type == ZT_TYPE_CHAR) {
        ztSetItemString(report, row, column, value ? value->GetString() : nullptr);
    } else if (type == ZT_TYPE_NUMBER) {
        ztSetItemDouble(report, row, column, value ? value->GetNumber() : nullptr);
    } else {
        // Every column that is neither text nor number ends up here, whereas bgrValueFromReport
        // first checks for a date or time type.
        ztSetItemDateTime(report, row, column, value ? value->GetDateTime() : nullptr);
    }
}

std::optional<BgrValue> bgrValueFromReport(const TextAttrRef& attr, const ReportCell& cell) {
    const auto [report, row, column] = cell;
    const int type = ztGetColumnType(report, column);
    if (type == ZT_TYPE_CHAR) {
        // Starts out empty, so a read that writes nothing yields an empty text.
        char text[512] = "";
        ztGetItemString(report, row, column, text, sizeof text - 1, ZT_BUFFER_PRIMARY, FALSE);
        return BgrValue{attr, text};
    }

    double number = 0;
    ShDateTime moment = support::nullDateTime;
    if (type != ZT_TYPE_NUMBER && !isDateOrTime(type)) return std::nullopt;
    const int result = type == ZT_TYPE_NUMBER
                           ? ztGetItemDouble(report, row, column, &number, ZT_BUFFER_PRIMARY, FALSE)
                           : ztGetItemDateTime(report, row, column, &moment, ZT_BUFFER_PRIMARY, FALSE);
    // A null or failed read gives a text value even for a number or date column, so callers can't
    // infer the value's type from the column.
    if (result != ZT_OK) return BgrValue{attr, ""};
    return type == ZT_TYPE_NUMBER ? BgrValue{attr, number} : BgrValue{attr, moment};
}

}  // namespace bgraph
