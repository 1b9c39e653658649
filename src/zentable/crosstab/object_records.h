// The description records of the object kinds that the crosstab builder does not read itself, of the report, its
// table and table columns, and the files that a library entry needs. Like the column and text records, they hold the
// texts of the attributes as they were written, pointing into the report; a missing attribute gives null.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zentable/crosstab/object_info.h"
#include "zentable/model/report_settings.h"
#include "zentable/model/table.h"

namespace zentable {

struct ZtBoxInfo {
    const char* visible = nullptr;
    const char* name = nullptr;
    const char* x = nullptr;
    const char* y = nullptr;
    const char* width = nullptr;
    const char* height = nullptr;
    const char* tag = nullptr;
    const char* pointer = nullptr;
};

struct ZtPenInfo {
    const char* style = nullptr;
    const char* width = nullptr;
    const char* color = nullptr;
};

struct ZtTableBlobInfo {
    ZtBoxInfo box;
    const char* table = nullptr;
    const char* keyClause = nullptr;
    const char* columnDbName = nullptr;  // of its blob column
    const char* templateFile = nullptr;
    const char* oleClass = nullptr;
    const char* clientName = nullptr;
    const char* border = nullptr;
    ZtObjectFlags flags{};  // without height autosize
};

struct ZtCrosstabInfo {
    const char* columns = nullptr;
    const char* rows = nullptr;
    const char* values = nullptr;
    std::vector<std::string> sourceNames;  // the valid ones, when SOURCENAMES is given
    bool crosstabOnly = false;
    bool dynamic = false;
};

struct ZtLineInfo {
    const char* visible = nullptr;
    const char* name = nullptr;
    ZtPenInfo pen;
    ZtGenBackground background{};
    const char* x1 = nullptr;
    const char* y1 = nullptr;
    const char* x2 = nullptr;
    const char* y2 = nullptr;
    const char* tag = nullptr;
    const char* pointer = nullptr;
    ZtObjectFlags flags{};  // without height autosize
};

// Ellipse and rectangle; a round rectangle adds the sizes of its corners.
struct ZtShapeInfo {
    ZtBoxInfo box;
    ZtPenInfo pen;
    const char* brushColor = nullptr;
    const char* brushHatch = nullptr;
    ZtGenBackground background{};
    ZtObjectFlags flags{};  // without height autosize
};

struct ZtRoundRectInfo {
    ZtShapeInfo shape;
    const char* ellipseHeight = nullptr;
    const char* ellipseWidth = nullptr;
};

struct ZtNestedInfo {
    ZtBoxInfo box;
    const char* criteria = nullptr;
    const char* dataObject = nullptr;
    const char* border = nullptr;
    std::vector<const char*> nestArguments;
    ZtObjectFlags flags{};
    bool newPage = false;
    bool trailFooter = false;
};

// How one family of a graph's texts is shown: six texts and a font.
struct ZtGraphTextInfo {
    ZtGenFontText font{};
    const char* backColor = nullptr;
    const char* textColor = nullptr;
    const char* alignment = nullptr;
    const char* format = nullptr;
    const char* autoSize = nullptr;
    const char* displayExpression = nullptr;
};

// One axis: its 23 texts in the order of the definition's keywords, and how its values and its label are shown.
struct ZtGraphGroupInfo {
    std::array<const char*, 23> texts{};
    ZtGraphTextInfo display;
    ZtGraphTextInfo labelDisplay;
};

struct ZtGraphInfo {
    ZtBoxInfo box;
    const char* border = nullptr;
    // graph type, color, back color, shade color, series, series sort, category, category sort, values, title,
    // perspective, rotation, elevation, depth, spacing, overlap percent, legend
    std::array<const char*, 17> texts{};
    ZtGraphTextInfo title;
    ZtGraphTextInfo pie;
    ZtGraphTextInfo legend;
    ZtGraphGroupInfo category;
    ZtGraphGroupInfo series;
    ZtGraphGroupInfo values;
    ZtObjectFlags flags{};
};

struct ZtReportInfo {
    int32_t timerInterval = 0;
    int32_t color = 0;
    ZtUnits units = ZtUnits::Chars;
    Processing processing = Processing::Default;
    int32_t rowsPerDetail = 1;  // 1 for labels
    uint16_t rowResize = 0;
    bool gridColumnMove = false;
    bool selectedMouse = false;
    const char* pointer = nullptr;
    std::string documentName;  // its first 31 characters
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int16_t orientation = 0;
    uint16_t paperSize = 0;
    uint16_t paperSource = 0;
    bool prompt = false;
    int32_t printColumnWidth = 0;
    int16_t printColumns = 0;
    LabelSettings label;  // for a label report, whose shape reads 6 unless it is 3 or 5
    const char* oleClientClass = nullptr;
    const char* oleClientName = nullptr;
    uint16_t gridLines = 0;
};

struct ZtTableColumnInfo {
    int number = 0;
    ZtColumnType type = ZtColumnType::None;
    uint8_t scale = 0;
    bool key = false;
    bool updatable = false;
    bool identity = false;
    bool notInWhere = false;
    uint32_t width = 0;  // one less for a character column
    const char* name = nullptr;
    const char* dbName = nullptr;
    const char* compute = nullptr;
    const char* validation = nullptr;
    const char* validationMessage = nullptr;
};

struct ZtTableInfo {
    DataSource source = DataSource::None;
    int columnCount = 0;
    std::vector<std::pair<const char*, char>> sort;      // 'a' or 'd'
    std::vector<std::pair<std::string, int>> arguments;  // name (at most 40 characters) and type code
    std::string sql;                                     // with the arguments' names in place of their markers
    const char* filter = nullptr;
    const char* updateTable = nullptr;
    UpdateWhere updateWhere = UpdateWhere::Key;
    bool updateKeyInPlace = false;
    bool retrieveAsNeeded = false;
    bool diskStorage = false;
    std::string data;  // the inline rows as a DATA text
};

void ztObjectInfoEnd(ZtObjectInfoWalk& walk);

// The band records in order, and the objects of the current band without the copies the label layout makes; false
// or null at the end.
bool ztObjectInfoFirstBand(ZtObjectInfoWalk& walk, ZtBandInfo& record);
bool ztObjectInfoNextBand(ZtObjectInfoWalk& walk, ZtBandInfo& record);
const ZtObject* ztObjectInfoFirstObject(ZtObjectInfoWalk& walk);
const ZtObject* ztObjectInfoNextObject(ZtObjectInfoWalk& walk);

void ztObjectInfoTableBlob(const ZtObjectInfoWalk& walk, const TableBlobObject& object, ZtTableBlobInfo& record);
void ztObjectInfoCrosstab(const ZtObjectInfoWalk& walk, const ZtCrosstabDef& object, ZtCrosstabInfo& record);
void ztObjectInfoLine(const LineObject& object, ZtLineInfo& record);
void ztObjectInfoShape(const ShapeObject& object, ZtShapeInfo& record);
void ztObjectInfoRoundRect(const RoundRectangleObject& object, ZtRoundRectInfo& record);
void ztObjectInfoNested(const ReportObject& object, ZtNestedInfo& record);
void ztObjectInfoGraph(const GraphObject& object, ZtGraphInfo& record);
void ztObjectInfoGraphGroup(const GraphAxis& axis, ZtGraphGroupInfo& record);

void ztObjectInfoReport(const ZtObjectInfoWalk& walk, ZtReportInfo& record);
// The table columns from column 1, as far as the first blob column, passing over those that Modify deleted; false at
// the end.
void ztObjectInfoFirstColumn(ZtObjectInfoWalk& walk);
bool ztObjectInfoNextColumn(ZtObjectInfoWalk& walk, ZtTableColumnInfo& record);
void ztObjectInfoTable(const ZtObjectInfoWalk& walk, ZtTableInfo& record);
const char* ztSparseNamesText(const ZtObjectInfoWalk& walk);

// In pixels: the print column width times the print columns when there are two or more.
int32_t ztReportPixelWidth(const ZtInstance& report);

// Keeps one copy of the block with the report, the first time only.
void ztKeepInstanceData(ZtInstance& instance, const void* data, size_t length);
const std::string* keptInstanceData(const ZtInstance& instance);

// The file names that a library entry needs: bitmap files, drop-down and nested reports with ".zto", and the
// external functions with ".fun"; empty when the entry cannot be loaded.
std::vector<std::string> ztListEntryFiles(const char* const* libraries, int32_t count, const char* entry);

}  // namespace zentable
