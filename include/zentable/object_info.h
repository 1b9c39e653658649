/* The look of a report's objects as plain texts, for the generators to give to new objects (a ZtGenCrosstabInfo
 * of generate.h points at one). A text is as the definition wrote it, or null when the object does not have the
 * attribute. These are records only: no export of this header fills them. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

#pragma pack(push, 1)

/* A flag is set when its text is present and does not begin with "0". */
typedef struct ZtGenFontText {
    const char* height;
    const char* width;
    const char* weight;
    const char* italic;
    const char* underline;
    const char* strikethrough;
    const char* charset;
    const char* pitch;
    const char* family;
    const char* face;
} ZtGenFontText;
ZT_ASSERT_SIZE32(ZtGenFontText, 40);

typedef struct ZtGenBackground {
    const char* mode;
    const char* color;
} ZtGenBackground;

/* Each is 0 or 1. */
typedef struct ZtObjectFlags {
    uint32_t resizeable;
    uint32_t moveable;
    uint32_t autoHeight;
    uint32_t slideLeft;
    uint32_t slideUpAllAbove;
    uint32_t slideUpDirectlyAbove;
    uint32_t hideSnaked;
} ZtObjectFlags;

enum {
    ZT_COLUMN_CRITERIA_REQUIRED = 0x01,
    ZT_COLUMN_CRITERIA_OVERRIDE_EDIT = 0x02,
    ZT_COLUMN_CROSSTAB_REPEAT = 0x04,
    ZT_COLUMN_RIGHT_TO_LEFT = 0x08
};

typedef struct ZtColumnInfo {
    const char* visible;
    const char* name;
    const char* format;
    ZtGenFontText font;
    const char* fontOrientation;
    const char* fontEscapement;
    ZtGenBackground background;
    const char* color;
    const char* width;
    const char* height;
    const char* x;
    const char* y;
    const char* alignment;
    const char* border;
    const char* tag;
    const char* pointer;
    uint32_t editStyle; /* the style in the low bits, its options in the high bits */
    const char* editName;
    const char* dropDownName;
    const char* displayColumn; /* for an edit mask, its spin range */
    const char* dataColumn;
    const char* editFormat; /* for an edit mask, the mask */
    const char* protect;
    uint32_t rowInDetail;
    uint16_t percentWidth;
    uint16_t limit; /* or the columns of radio buttons, or the spin increment */
    uint16_t column;
    uint16_t tabSequence;
    uint16_t lines;
    uint16_t bitmapName;
    uint16_t reserved1;
    int16_t focusRectangle;
    uint16_t reserved2;
    char accelerator;
    ZtObjectFlags flags;
    uint8_t options; /* ZT_COLUMN_ bits */
} ZtColumnInfo;
ZT_ASSERT_SIZE32(ZtColumnInfo, 184);
ZT_ASSERT_OFFSET32(ZtColumnInfo, editStyle, 104);

typedef struct ZtComputeInfo {
    const char* visible;
    const char* name;
    ZtGenFontText font;
    const char* fontOrientation;
    const char* fontEscapement;
    ZtGenBackground background;
    const char* color;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* format;
    const char* expression;
    const char* alignment;
    const char* border;
    const char* tag;
    const char* pointer;
    ZtObjectFlags flags;
    uint8_t reserved[6];
} ZtComputeInfo;
ZT_ASSERT_SIZE32(ZtComputeInfo, 142);

#pragma pack(pop)

ZT_END_C
