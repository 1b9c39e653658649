// What definition.md says of the values a data(...) statement takes for a date, a time and a datetime column: bare
// yyyy-mm-dd, hh:mm:ss with a fraction if need be, and the two with a blank between; a quoted one does not compile.
#include <zentable/definition.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string columns =
    "release 5; table(column=(type=date name=day dbname='day') column=(type=time name=clock dbname='clock') "
    "column=(type=datetime name=stamp dbname='stamp')) ";

TEST(DataLiterals, DatesTimesAndDatetimes) {
    const struct {
        const char* data;
        const char* rows;  // day, clock and stamp as ztGetItemString reads them, or null: "incorrect syntax"
    } cases[] = {
        {"data(2026-12-31, 23:59:58, 2026-12-31 23:59:58)", "12/31/2026|23:59:58|12/31/2026 23:59:58"},
        {"data(2026-12-31, 23:59:58.5, 2026-12-31 23:59:58.123456)",
         "12/31/2026|23:59:58:5|12/31/2026 23:59:58:123456"},
        {"data(null, null, null)", "<null>|<null>|<null>"},
        {"data('2026-12-31', 23:59:58, 2026-12-31 23:59:58)", nullptr},
        {"data(2026-12-31, '23:59:58', 2026-12-31 23:59:58)", nullptr},
        {"data(2026-12-31, 23:59:58, '2026-12-31 23:59:58')", nullptr},
        {"data(12/31/2026, 23:59:58, 2026-12-31 23:59:58)", nullptr},
        {"data(2026-12-31, 23:59, 2026-12-31 23:59:58)", nullptr},
        {"data(2026-12-31, 23:59:58, 2026-12-31)", "12/31/2026|23:59:58|12/31/2026"},
    };
    for (const auto& [data, rows] : cases) {
        SCOPED_TRACE(data);
        char error[ZT_ERROR_TEXT_SIZE] = "";
        ZtInstance* instance = ztCompile((columns + data).c_str(), error, nullptr, nullptr);
        if (!instance) {
            EXPECT_EQ(rows, nullptr) << error;
            EXPECT_NE(std::string{error}.find("incorrect syntax"), std::string::npos) << error;
            continue;
        }
        Report report{instance, hidden};
        EXPECT_EQ(report.rowCount(), 1);
        EXPECT_EQ(report.text(1, "day") + "|" + report.text(1, "clock") + "|" + report.text(1, "stamp"), rows);
    }
}

}  // namespace
