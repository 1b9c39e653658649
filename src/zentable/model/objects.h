// The records of the thirteen object kinds. Members are stored unless they are marked as run time.
#pragma once

#include <vector>

#include "zentable/model/edit_style.h"
#include "zentable/model/object.h"

namespace zentable {

// Run-time state that higher rooms define.
struct RealizedFont;
struct RealizedPen;
struct RealizedBrush;
struct LoadedPicture;
struct GraphViews;
struct OleObjectState;

struct Background {
    ExprRef mode;
    ExprRef color;
};

struct BrushAttrs {
    ExprRef hatch;
    ExprRef color;
    Held<RealizedBrush> realized;  // run time
};

struct PenAttrs {
    ExprRef style;
    ExprRef width;
    ExprRef color;
    Held<RealizedPen> realized;  // run time
};

struct ZtFontAttrs {
    ExprRef charset;
    ExprRef face;
    ExprRef family;
    ExprRef height;
    ExprRef italic;
    ExprRef pitch;
    ExprRef strikethrough;
    ExprRef weight;
    ExprRef width;
    ExprRef underline;
    ExprRef orientation;
    ExprRef escapement;
    bool shared = false;          // more than one object was given this block
    Held<RealizedFont> realized;  // run time
};

// The positions [first, end) in the report's object aggregate list that belong to one object.
struct AggregateSlice {
    int32_t first = 0;
    int32_t end = 0;
};

// Every kind that has a rectangle.
struct BoxObject : ZtObject {
    using ZtObject::ZtObject;
    static constexpr bool covers(ZtObjectKind k) { return k != ZtObjectKind::Line && k != ZtObjectKind::Crosstab; }

    ExprRef x;
    ExprRef y;
    ExprRef width;
    ExprRef height;
    ExprRef border;  // never set for a shape
};

// Ellipse, rectangle and round rectangle.
struct ShapeObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) {
        return k == ZtObjectKind::Ellipse || k == ZtObjectKind::Rectangle || k == ZtObjectKind::RoundRectangle;
    }

    PenAttrs pen;
    BrushAttrs brush;
    Background background;
};

struct RoundRectangleObject : ShapeObject {
    using ShapeObject::ShapeObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::RoundRectangle; }

    ExprRef ellipseHeight;
    ExprRef ellipseWidth;
};

struct LineObject : ZtObject {
    using ZtObject::ZtObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Line; }

    Background background;
    PenAttrs pen;
    ExprRef x1;
    ExprRef y1;
    ExprRef x2;
    ExprRef y2;
};

struct BitmapObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Bitmap; }

    ExprRef fileName;
    ExprRef stretch;
    ExprRef invert;
    ExprRef transparentColor;
    ExprRef rotation;
    ExprRef page;
    Held<LoadedPicture> picture;  // run time
};

// Column, computed field and text.
struct TextualObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) {
        return k == ZtObjectKind::Column || k == ZtObjectKind::Compute || k == ZtObjectKind::Text;
    }

    std::shared_ptr<ZtFontAttrs> font;  // never null; objects of equal fonts share it, so call ownFont before a change
    Background background;
    ExprRef color;
    ExprRef alignment;
};

// Gives the object a font block that no other object uses, and answers it.
ZtFontAttrs& ownFont(ZtInstance& instance, TextualObject& object);

struct TextObject : TextualObject {
    using TextualObject::TextualObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Text; }

    ExprRef text;
};

// Column and computed field.
struct FieldObject : TextualObject {
    using TextualObject::TextualObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Column || k == ZtObjectKind::Compute; }

    ExprRef format;
    bool crosstabRepeat = false;
    bool lineRemove = false;
    bool multiline = false;
};

constexpr uint16_t noTabStop = 32766;

struct ColumnObject : FieldObject {
    using FieldObject::FieldObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Column; }

    uint16_t column = 0;    // ID: the table column's number
    int32_t rowOffset = 0;  // ROW_IN_DETAIL - 1
    uint16_t tabSequence = noTabStop;
    ExprRef protect;
    ZtEditStyle editStyle;
    ZtEditStyleInfo edit;
    Text editName;
    uint16_t limit = 0;  // by style: the text limit, the columns of radio buttons or a mask's spin increment
    uint16_t imeMode = 0;
    char accelerator = 0;
    bool criteriaRequired = false;
    bool criteriaOverrideEdit = false;
    bool bitmapName = false;

    int editorSlot = -1;  // run time
};

// Computed fields are numbered after the last possible table column.
constexpr uint16_t computeIdBase = 1000;
constexpr uint16_t maxComputeId = 32000;

struct ComputeObject : FieldObject {
    using FieldObject::FieldObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Compute; }

    ExprRef expression;
    uint16_t id = 0;  // 1001, 1002, ...; 0 once the numbers have run out
};

struct TableBlobObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::TableBlob; }

    uint16_t column = 0;
    Text table;
    Text keyClause;
    ExprRef templateFile;
    ExprRef oleClass;
    ExprRef clientName;
};

// How one family of a graph's texts is shown.
struct GraphDisplay {
    ZtFontAttrs font;
    ExprRef backColor;
    ExprRef textColor;
    ExprRef alignment;
    ExprRef format;
    ExprRef autoSize;
    ExprRef displayExpression;
};

struct GraphAxis {
    ExprRef autoScale;
    ExprRef displayEveryNLabels;
    ExprRef dropLines;
    ExprRef frame;
    ExprRef label;
    ExprRef majorDivisions;
    ExprRef majorGridLine;
    ExprRef majorTic;
    ExprRef maximumValue;
    ExprRef minimumValue;
    ExprRef maxValDateTime;
    ExprRef minValDateTime;
    ExprRef minorDivisions;
    ExprRef minorGridLine;
    ExprRef minorTic;
    ExprRef originLine;
    ExprRef primaryLine;
    ExprRef roundTo;
    ExprRef roundToUnit;
    ExprRef scaleType;
    ExprRef scaleValue;
    ExprRef secondaryLine;
    ExprRef shadeBackEdge;
    GraphDisplay display;
    GraphDisplay labelDisplay;
};

struct GraphObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Graph; }

    ExprRef graphType;
    ExprRef color;
    ExprRef backColor;
    ExprRef shadeColor;
    ExprRef series;  // a comma list, like category and values
    ExprRef seriesSort;
    ExprRef category;
    ExprRef categorySort;
    ExprRef values;
    ExprRef title;
    ExprRef perspective;
    ExprRef rotation;
    ExprRef elevation;
    ExprRef depth;
    ExprRef spacing;
    ExprRef overlapPercent;
    ExprRef legend;
    GraphDisplay titleDisplay;
    GraphDisplay pieDisplay;
    GraphDisplay legendDisplay;
    GraphAxis categoryAxis;
    GraphAxis seriesAxis;
    GraphAxis valuesAxis;
    int16_t range = 0;  // 0 all rows, -1 the page, -2 one row, n the group of level n
    AggregateSlice aggregates;

    Held<GraphViews> views;  // run time
};

struct ZtCrosstabDef : ZtObject {
    using ZtObject::ZtObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Crosstab; }

    ExprRef columns;  // a comma list, like rows and values
    ExprRef rows;
    ExprRef values;
    Text sourceNames;
    AggregateSlice aggregates;
    bool crosstabOnly = false;
    bool dynamic = false;
};

// A nested report.
struct ReportObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Report; }

    Text criteria;
    Text dataObject;
    std::vector<ExprRef> nestArguments;
    uint16_t position = 0;  // among the nested reports in bands of its kind, from 1
    bool newPage = false;
    bool trailFooter = false;

    int32_t activeRow = 0;  // run time: the row whose occurrence it shows
};

struct OleObject : BoxObject {
    using BoxObject::BoxObject;
    static constexpr bool covers(ZtObjectKind k) { return k == ZtObjectKind::Ole; }
    static constexpr uint16_t linkType = 1;

    ExprRef groupBy;  // a comma list, like target
    ExprRef target;
    int32_t activation = 0;
    int32_t displayType = 0;
    int32_t contentsAllowed = 0;
    int32_t linkUpdateOptions = 0;
    int32_t binaryIndex = 0;  // its record in the companion data, from 1
    int16_t range = 0;        // as a graph's
    AggregateSlice aggregates;
    Text clientName;
    uint16_t type = 0;
    Text smiRetrieve;  // these three only with the link type
    Text smiThematicDomain;
    Text smiGeoDomain;

    // Run time.
    std::vector<uint8_t> data;  // the companion record, from the loader
    Held<OleObjectState> state;
};

}  // namespace zentable
