// The working state of one call that generates a definition, and the measures that every layout shares: units, fonts,
// text widths and the header statement.
#pragma once

#include <zentable/dbi.h>
#include <zentable/generate.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "support/gdi/owners.h"
#include "support/text/ascii.h"
#include "zentable/model/report_settings.h"

namespace zentable::generate {

enum class GenStyle { Tabular = 1, Form, Label, Graph, Crosstab, Group, Nested, Ole };

// What the style string says about margins and spacing, in report units. A margin that the string gives is kept
// when the style would choose another.
struct GenLayout {
    int32_t leftMargin = 0;
    int32_t headerTopMargin = 0;
    int32_t headerBottomMargin = 0;
    int32_t detailTopMargin = 0;
    int32_t detailBottomMargin = 0;
    int32_t horizontalSpread = 0;
    int32_t verticalSpread = 0;
    int32_t verticalSize = 0;
    int32_t headers = 0;
    bool leftMarginGiven = false;
    bool headerTopGiven = false;
    bool headerBottomGiven = false;
    bool detailTopGiven = false;
    bool detailBottomGiven = false;
    bool horizontalSpreadGiven = false;
    bool verticalSpreadGiven = false;
    bool verticalSizeGiven = false;
};

// The font's height is in pixels of the screen, negative for the height of its characters alone.
struct GenLook {
    LOGFONTA font{};
    int32_t color = 0;
    int32_t backgroundColor = 0;
    int32_t backgroundMode = 1;
    int32_t border = 0;
};

struct GenColumnStyle : GenLook {
    bool autoSelect = true;
    bool autoHScroll = true;
    bool autoVScroll = false;
    bool focusRectangle = false;
};

struct GenTextStyle : GenLook {
    int32_t alignment = 2;  // 0 left, 1 right, 2 centre
};

// A font as measured on the screen.
struct GenMetrics {
    int32_t lineHeight = 0;  // pixels
    int32_t pointSize = 0;
    int32_t characterWidth = 0;
    std::array<int32_t, 256> widths{};
};

struct GenReportSettings {
    int32_t timerInterval = 0;
    ZtUnits units = ZtUnits::Chars;
    int32_t processing = 0;
    int32_t color = 0x40000000;
    std::optional<std::string> messageTitle;
    int32_t rowsPerDetail = 1;
    int32_t rowResize = 0;
};

struct GenCrosstab {
    std::string columns, rows, values, sourceNames;
    bool crosstabOnly = false;
    bool dynamic = false;
    int32_t rowCount = 0;  // NUMROWS
    int32_t valueCount = 0;
    int32_t columnCount = 0;
    std::vector<std::string> computations;
};

struct GenLabel {
    std::optional<std::string> name;
    int32_t width = 0, height = 0, rows = 0, rowsSpacing = 0, columns = 0, columnsSpacing = 0;
    bool topDown = false, sheet = false;
    std::string shape;
    int32_t ellipseHeight = 0, ellipseWidth = 0;
};

struct GenGroups {
    std::vector<int32_t> columns;  // from 1
    bool newPage = false;
    bool resetPageCount = false;
};

struct GenContext {
    GenContext(QxstgHeap* heap, uint32_t pool, char* errorText) : heap{heap}, pool{pool}, errorText{errorText} {}
    GenContext(const GenContext&) = delete;

    bool fromSql() const { return transaction != nullptr; }
    bool isQuery() const { return query; }
    bool rowsRepeat() const { return settings.rowsPerDetail != 1; }
    const ZtGenDescColumn& entry(size_t index) const { return description->columns[index]; }
    size_t entryCount() const { return description ? description->count : 0; }

    // Appends text as it stands.
    GenContext& operator<<(std::string_view piece) {
        out += piece;
        return *this;
    }
    // Appends a formatted piece; only numbers and already escaped texts go through here.
    template <class... Args>
    void put(const char* format, Args... arguments) {
        const int length = std::snprintf(nullptr, 0, format, arguments...);
        if (length <= 0) return;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(length) + 1);
        std::snprintf(out.data() + at, static_cast<size_t>(length) + 1, format, arguments...);
        out.resize(at + static_cast<size_t>(length));
    }

    // Puts a message of the string table into the caller's buffer, cut to its size.
    void report(const std::string& message) const;

    QxstgHeap* const heap;
    const uint32_t pool;
    char* const errorText;

    DbiTransaction* transaction = nullptr;  // from a SELECT only
    const ZtGenArgList* arguments = nullptr;
    const char* sql = nullptr;
    ZtGenDesc* description = nullptr;  // from a description only
    const ZtGenSource* source = nullptr;
    support::Font textFontHandle;

    std::string out;
    std::unordered_set<std::string> names;
    int32_t nameSuffix = 1;

    int32_t maximumColumnWidth = 0;
    int32_t screenCharacterWidth = 8;
    int32_t screenCharacterHeight = 16;
    int32_t screenLineHeight = 16;
    int32_t pixelsPerInchX = 96;
    int32_t pixelsPerInchY = 96;

    int32_t tableCount = 1;
    int32_t columnCount = 0;
    bool updatable = false;
    std::vector<DbiColumnDesc*> columns;  // described, from a SELECT
    std::vector<bool> keyColumns;
    std::vector<std::string> tableNames;  // what the table statement called each column

    GenStyle style = GenStyle::Tabular;
    bool reportOnly = false;  // REPORT
    bool qualifyNames = false;
    bool query = false;
    GenLayout layout;
    GenReportSettings settings;
    GenColumnStyle columnStyle;
    GenTextStyle textStyle;
    GenMetrics columnMetrics;
    GenMetrics textMetrics;
    std::optional<std::string> columnPiece;
    std::optional<std::string> textPiece;
    int32_t printMarginLeft = 0, printMarginRight = 0, printMarginTop = 0, printMarginBottom = 0;
    GenCrosstab crosstab;
    GenLabel label;
    GenGroups groups;
    std::optional<std::string> title;
};

int32_t unitsToPixelsX(const GenContext& context, int32_t value);
int32_t unitsToPixelsY(const GenContext& context, int32_t value);
int32_t pixelsToUnitsX(const GenContext& context, int32_t value);
int32_t pixelsToUnitsY(const GenContext& context, int32_t value);

// Report units, for a column described by the database.
int32_t columnWidth(const GenContext& context, const DbiColumnDesc& column);
// The same for an entry of a description, which keeps a width that was worked out.
int32_t entryWidth(const GenContext& context, const ZtGenDescColumn& entry);

// Chooses and measures the fonts of columns and texts; labels take the catalog's label font, else its heading font.
void measureFonts(GenContext& context, bool textIsLabel);

struct Extent {
    int32_t width = 0;
    int32_t height = 0;
};
// Carriage returns part the lines; line feeds count for nothing.
Extent measureText(const GenContext& context, std::string_view text, bool inColumnFont);

// The first two statements.
void writeHeader(GenContext& context);

// The height in pixels that a height of the description's look gives.
int32_t fontTextHeightPixels(const GenContext& context, long height);

}  // namespace zentable::generate
