/* The codes and records of the business graph interface. Its functions are in <zentable/graph.h>. */
#pragma once

#include <zentable/base.h>
#include <zentable/date_time.h>

#include <prsht.h>

ZT_BEGIN_C

typedef struct BgrGraph BgrGraph;

/* A report definition's graphtype counts from 1: its 1 to 14 are these types plus 1, its 15 and 16 are
   BGR_TYPE_AREA_3D and BGR_TYPE_LINE_3D, its 17 is BGR_TYPE_PIE_3D, and any other number is BGR_TYPE_BAR. */
typedef enum BgrGraphType {
    BGR_TYPE_AREA = 0,
    BGR_TYPE_BAR = 1,
    BGR_TYPE_BAR_3D = 2,
    BGR_TYPE_BAR_SOLID = 3,
    BGR_TYPE_STACKED_BAR = 4,
    BGR_TYPE_STACKED_BAR_SOLID = 5,
    BGR_TYPE_COLUMN = 6,
    BGR_TYPE_COLUMN_3D = 7,
    BGR_TYPE_COLUMN_SOLID = 8,
    BGR_TYPE_STACKED_COLUMN = 9,
    BGR_TYPE_STACKED_COLUMN_SOLID = 10,
    BGR_TYPE_LINE = 11,
    BGR_TYPE_PIE = 12,
    BGR_TYPE_SCATTER = 13,
    BGR_TYPE_PIE_3D = 14,
    BGR_TYPE_AREA_3D = 15,
    BGR_TYPE_LINE_3D = 16
} BgrGraphType;

typedef enum BgrAxisIndex { BGR_AXIS_SERIES = 0, BGR_AXIS_CATEGORY = 1, BGR_AXIS_VALUES = 2 } BgrAxisIndex;

/* A date, a time and a date with a time are three different types. */
typedef enum BgrDataType {
    BGR_DATA_DEFAULT = 0,
    BGR_DATA_STRING = 1,
    BGR_DATA_NUMBER = 2,
    BGR_DATA_DATETIME = 3,
    BGR_DATA_DATE = 4,
    BGR_DATA_TIME = 5
} BgrDataType;

typedef enum BgrSort { BGR_SORT_NONE = 0, BGR_SORT_ASCENDING = 1, BGR_SORT_DESCENDING = 2 } BgrSort;

typedef enum BgrLegendPosition {
    BGR_LEGEND_NONE = 0,
    BGR_LEGEND_LEFT = 1,
    BGR_LEGEND_RIGHT = 2,
    BGR_LEGEND_TOP = 3,
    BGR_LEGEND_BOTTOM = 4
} BgrLegendPosition;

typedef enum BgrResetMode {
    BGR_RESET_ALL = 0,        /* no series and no categories */
    BGR_RESET_SERIES = 1,     /* no series; the categories stay */
    BGR_RESET_CATEGORIES = 2, /* empty series and no categories */
    BGR_RESET_ITEMS = 3       /* empty series; the categories stay */
} BgrResetMode;

/* A line type holds one of these in its low byte and a width in pixels in the next. */
typedef enum BgrLineStyle {
    BGR_LINE_SOLID = 0,
    BGR_LINE_DASH = 1,
    BGR_LINE_DOT = 2,
    BGR_LINE_DASH_DOT = 3,
    BGR_LINE_DASH_DOT_DOT = 4,
    BGR_LINE_NONE = 5
} BgrLineStyle;

typedef enum BgrTickStyle {
    BGR_TICK_NONE = 0,
    BGR_TICK_INSIDE = 1,
    BGR_TICK_OUTSIDE = 2,
    BGR_TICK_CROSS = 3
} BgrTickStyle;

typedef enum BgrScaleType { BGR_SCALE_LINEAR = 0, BGR_SCALE_LOG10 = 1, BGR_SCALE_LOGE = 2 } BgrScaleType;

typedef enum BgrDateStepUnit {
    BGR_UNIT_NONE = 0,
    BGR_UNIT_YEARS = 1,
    BGR_UNIT_MONTHS = 2,
    BGR_UNIT_DAYS = 3,
    BGR_UNIT_HOURS = 4,
    BGR_UNIT_MINUTES = 5,
    BGR_UNIT_SECONDS = 6,
    BGR_UNIT_MICROSECONDS = 7,
    BGR_UNIT_NUMBER = 8,
    BGR_UNIT_TEXT = 9
} BgrDateStepUnit;

typedef enum BgrAlignment { BGR_ALIGN_LEFT = 0, BGR_ALIGN_CENTER = 1, BGR_ALIGN_RIGHT = 2 } BgrAlignment;

/* The texts of a graph that have display attributes of their own. 0 is a second number for the legend. */
typedef enum BgrTextElement {
    BGR_TEXT_TITLE = 1,
    BGR_TEXT_SERIES_LABEL = 2,
    BGR_TEXT_CATEGORY_LABEL = 3,
    BGR_TEXT_VALUES_LABEL = 4,
    BGR_TEXT_SERIES = 5,
    BGR_TEXT_CATEGORIES = 6,
    BGR_TEXT_VALUES = 7,
    BGR_TEXT_LEGEND = 8,
    BGR_TEXT_PIE = 9
} BgrTextElement;

typedef enum BgrObjectType {
    BGR_OBJECT_GRAPH = 0,
    BGR_OBJECT_SERIES = 1,
    BGR_OBJECT_ITEM = 2,
    BGR_OBJECT_CATEGORY = 3,
    BGR_OBJECT_TITLE = 4,
    BGR_OBJECT_SERIES_LABEL = 5,
    BGR_OBJECT_CATEGORY_LABEL = 6,
    BGR_OBJECT_VALUES_LABEL = 7,
    BGR_OBJECT_LEGEND = 8,
    BGR_OBJECT_SERIES_AXIS = 9,
    BGR_OBJECT_CATEGORY_AXIS = 10,
    BGR_OBJECT_VALUES_AXIS = 11,
    BGR_OBJECT_TEXT = 50,
    BGR_OBJECT_OWNER = 51
} BgrObjectType;

/* The three things that can be asked about an item. */
typedef enum BgrItemPart { BGR_ITEM_CATEGORY = 0, BGR_ITEM_VALUE = 1, BGR_ITEM_SERIES = 2 } BgrItemPart;

enum {
    BGR_SYMBOL_NONE = 0,    /* 1 to 13 are the built-in symbols */
    BGR_SYMBOL_BITMAP = 77, /* a bitmap resource chosen by name */
    BGR_INHERITED = 88,     /* an item's symbol or line is its series'; an alignment is its text's own */
    BGR_NO_CODE = 99
};

/* In a background colour: draw no background. The other high bits of a colour select system colours. */
#define BGR_COLOR_TRANSPARENT 0x20000000u

typedef enum BgrObDataType {
    BGR_OB_INT16 = 1,
    BGR_OB_INT32 = 2,
    BGR_OB_FLOAT = 3,
    BGR_OB_DOUBLE = 4,  /* by pointer */
    BGR_OB_DECIMAL = 5, /* by pointer */
    BGR_OB_TEXT = 6,    /* by pointer */
    BGR_OB_UINT16 = 9,
    BGR_OB_UINT32 = 10,
    BGR_OB_DATE = 12,    /* by pointer; the time is removed from the caller's record */
    BGR_OB_TIME = 13,    /* by pointer; the date is removed from the caller's record */
    BGR_OB_DATETIME = 14 /* by pointer */
} BgrObDataType;

enum { BGR_OB_NULL = 1 };

/* One typed value of the host. An item is passed as an array of two: its category, then its value. */
typedef struct BgrObData {
    union {
        int32_t integer;
        uint32_t natural;
        float real;
        void* pointer;
    } value;
    uint16_t flags; /* BGR_OB_NULL */
    uint16_t type;  /* BgrObDataType */
} BgrObData;
ZT_ASSERT_SIZE32(BgrObData, 8);
ZT_ASSERT_OFFSET32(BgrObData, type, 6);

#pragma pack(push, 1)

/* The look of one text element. A null format or expression leaves that text as it is. */
typedef struct BgrDisplayAttr {
    uint8_t reserved[8];
    uint32_t textColor;
    uint32_t backColor;
    int16_t fill;
    int32_t autoSize;
    int32_t alignment;
    LOGFONTA font;
    const char* format;
    const char* expression;
} BgrDisplayAttr;
ZT_ASSERT_SIZE32(BgrDisplayAttr, 94);
ZT_ASSERT_OFFSET(BgrDisplayAttr, font, 26);
ZT_ASSERT_OFFSET(BgrDisplayAttr, format, 86);

/* All settings of one axis. The limits count only while autoScale is 0. */
typedef struct BgrAxisValues {
    const char* label;
    int32_t autoScale;
    double minVal;
    double maxVal;
    double roundTo;
    int16_t majorDivs;
    int16_t minorDivs;
    int32_t valueType;
    int32_t scaleType; /* BgrScaleType */
    /* The lines: a BgrLineStyle in the low byte, a width in pixels in the next. */
    int32_t frame;
    int32_t primaryLine; /* BGR_LINE_NONE also leaves out the axis' labels */
    int32_t secondaryLine;
    int32_t majorGridLine;
    int32_t minorGridLine;
    int32_t dropLines;
    int32_t originLine; /* drawn only on a number axis that spans 0 */
    int32_t majorTic;   /* BgrTickStyle */
    int32_t minorTic;   /* BgrTickStyle */
    int32_t shadeBackEdge;
    BgrDisplayAttr valueDisplay;
    BgrDisplayAttr labelDisplay;
    int32_t dataType;    /* BgrDataType */
    int32_t roundToUnit; /* BgrDateStepUnit of roundTo, for a date or time axis */
    uint16_t labelEveryN;
    ShDateTime minDateTime;
    ShDateTime maxDateTime;
} BgrAxisValues;
ZT_ASSERT_SIZE32(BgrAxisValues, 306);
ZT_ASSERT_OFFSET32(BgrAxisValues, valueDisplay, 84);
ZT_ASSERT_OFFSET32(BgrAxisValues, dataType, 272);
ZT_ASSERT_OFFSET32(BgrAxisValues, minDateTime, 282);

/* Everything but the data of a graph, for BGR_ReCreateGraph. */
typedef struct BgrGraphDef {
    int32_t quick; /* not 0: only the window, the size, color and backColor are read */
    HWND ownerWindow;
    int32_t graphType; /* BgrGraphType */
    int32_t width;
    int32_t height;
    const char* title;
    uint32_t color;
    uint32_t shadeColor;
    uint32_t backColor;
    uint8_t unusedAfterColors[12];
    int32_t border;
    int16_t overlap; /* percent */
    int16_t gap;     /* percent */
    int16_t elevation;
    int16_t rotation;
    int16_t perspective;
    int16_t depth;         /* percent */
    BgrAxisValues axes[3]; /* by BgrAxisIndex */
    uint8_t unusedAfterAxes[94];
    BgrDisplayAttr titleDisplay;
    uint8_t unusedAfterTitle[2];
    int32_t legend; /* BgrLegendPosition */
    BgrDisplayAttr legendDisplay;
    int32_t seriesSort;   /* BgrSort */
    int32_t categorySort; /* BgrSort */
    BgrDisplayAttr pieDisplay;
} BgrGraphDef;
ZT_ASSERT_SIZE32(BgrGraphDef, 1372);
ZT_ASSERT_OFFSET32(BgrGraphDef, border, 48);
ZT_ASSERT_OFFSET32(BgrGraphDef, axes, 64);
ZT_ASSERT_OFFSET32(BgrGraphDef, titleDisplay, 1076);
ZT_ASSERT_OFFSET32(BgrGraphDef, legend, 1172);
ZT_ASSERT_OFFSET32(BgrGraphDef, seriesSort, 1270);

#pragma pack(pop)

typedef enum BgrPageKind { BGR_PAGE_GENERAL = 1, BGR_PAGE_AXIS = 2, BGR_PAGE_TEXT = 3 } BgrPageKind;

/* A request for the five property pages. It must stay where it is until BGR_FreePropertyPages. */
typedef struct BgrPropertyPages {
    BgrGraph* graph;
    void* hostValue;   /* the host's profile handle */
    int32_t kind;      /* BgrPageKind of the page to start with */
    int32_t selector;  /* its axis or text element */
    int32_t pageCount; /* out, as are the members down to block */
    int32_t startPage;
    PROPSHEETPAGEA_V1* pages;
    BgrGraph* copy; /* what the pages edit */
    int32_t applied;
    void* block;
    void(ZTAPI* onApply)(void* argument);
    void* onApplyArgument;
} BgrPropertyPages;
ZT_ASSERT_SIZE32(BgrPropertyPages, 48);

/* What the pages send to the frame that holds them, besides PSM_CHANGED and PSM_UNCHANGED. */
enum {
    BGR_FRAME_ENABLE_PAGE = WM_USER + 200,  /* wParam: the frame's page number */
    BGR_FRAME_DISABLE_PAGE = WM_USER + 201, /* likewise */
    BGR_FRAME_REFRESHED = WM_USER + 204     /* lParam: the general page */
};

/* The argument of BGR_GraphDefDlg and its siblings. */
typedef struct BgrGraphHolder {
    uint32_t reserved;
    BgrGraph* graph;
    uint32_t unusedAfterGraph;
    int32_t axis;
    void* hostValue;
    uint32_t unusedAfterHostValue[3];
    int32_t textElement;
} BgrGraphHolder;
ZT_ASSERT_SIZE32(BgrGraphHolder, 36);

ZT_END_C
