// The report-wide settings of a definition, with their defaults. All are stored unless marked otherwise.
#pragma once

#include <array>

#include "zentable/model/forward.h"

namespace zentable {

enum class ZtUnits : int16_t {
    Chars,  // 1/32 of the screen font's average width across, 1/64 of its height down
    Pixels,
    Inch1000,
    Cm1000,
};

enum class Processing : uint16_t { Default, Grid, Label, Graph, Crosstab, Composite, Ole, RichText };

struct PrintSettings {
    Text documentName;
    Text fileName;           // not stored
    Text pageRange;          // not stored
    int32_t marginLeft = 0;  // report units
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    int16_t columns = 1;
    int32_t columnWidth = 0;
    int16_t orientation = 0;
    uint16_t paperSize = 0;
    uint16_t paperSource = 0;
    int16_t copies = 0;
    uint16_t quality = 0;
    uint16_t color = 0;
    uint16_t duplex = 0;
    uint16_t scale = 0;
    uint16_t rangeInclude = 0;
    bool prompt = false;
    bool collate = true;
};

enum class LabelShape : int16_t { Oval = 3, Rectangle = 5, RoundRectangle = 6 };

struct LabelSettings {
    Text name;
    int16_t width = 0;
    int16_t height = 0;
    int16_t rows = 0;
    int16_t rowSpacing = 0;
    int16_t columns = 0;
    int16_t columnSpacing = 0;
    bool topDown = false;
    bool sheet = false;
    LabelShape shape = LabelShape::RoundRectangle;
    int16_t ellipseHeight = 0;
    int16_t ellipseWidth = 0;
};

enum class HelpTopic {
    Default,
    SetFilter,
    SaveAs,
    RetrieveArgument,
    ImportFile,
    SetSort,
    RetrieveCriteria,
    SetSortExpr,
    SetCrosstab,
};

// Only the command is stored.
struct HelpSettings {
    Text file;
    uint16_t command = 0;  // 1 topics are context numbers, 2 keywords; otherwise the contents are shown
    std::array<Text, 9> topics;

    Text& topic(HelpTopic which) { return topics[static_cast<size_t>(which)]; }
    const Text& topic(HelpTopic which) const { return topics[static_cast<size_t>(which)]; }
};

struct ReportSettings {
    ZtUnits units = ZtUnits::Chars;
    Processing processing = Processing::Default;
    int32_t color = 0x40000000;  // the window background
    int32_t timerInterval = 0;   // milliseconds
    int32_t rowsPerDetail = 1;
    uint16_t rowResize = 0;
    int16_t fontBias = 0;
    uint16_t zoom = 0;  // percent; 0: none
    uint16_t previewZoom = 0;
    bool printPreview = false;
    bool selectedMouse = false;  // cells may be selected with the mouse
    int32_t gridColor = -1;
    uint16_t gridLines = 0;
    bool gridColumnMove = true;
    Text messageTitle;
    Text sparseNames;
    PrintSettings print;
    LabelSettings label;
    HelpSettings help;
};

}  // namespace zentable
