/* Pictures (BMP and placeable metafiles), icons and cursors from files, library entries or memory; check-box glyphs. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

#define OS_IMAGE_TRANSPARENT 0x80000000u
#define OS_IMAGE_NATURAL_SIZE 0x20000000u
#define OS_IMAGE_NO_PRINTING_COPY 0x10000000u
#define OS_IMAGE_IS_METAFILE 0x08000000u /* set by the loader */

enum { OS_IMAGE_KIND_BITMAP = 0, OS_IMAGE_KIND_METAFILE = 1 };

typedef struct OsImageRequest {
    QxstgHeap* heap;
    uint32_t pool;
    HDC dc;
    const char* name;
    const char* const* libraries; /* searched before the file; null-terminated, or null */
    const char* reserved;
    uint32_t flags;
    COLORREF transparentColor;
    void* runtimeContext; /* the host's environment record, or null */
    int32_t width;
    int32_t height;
    uint32_t option1;
    uint32_t option2;
} OsImageRequest;
ZT_ASSERT_SIZE32(OsImageRequest, 52);

typedef struct OsMetafile OsMetafile;

typedef struct OsImage {
    QxstgHeap* heap;
    uint32_t pool;
    uint32_t flags;
    COLORREF transparentColor;
    int32_t width;
    int32_t height;
    uint32_t option1;
    uint32_t option2;
    int32_t naturalWidth;
    int32_t naturalHeight;
    void* bits;         /* with `header`, the device-independent copy for printing */
    BITMAPINFO* header; /* always in the 40-byte form */
    HBITMAP bitmap;
    HPALETTE palette;
    OsMetafile* metafile;
    uint16_t kind;
} OsImage;
ZT_ASSERT_OFFSET32(OsImage, bits, 40);
ZT_ASSERT_SIZE32(OsImage, 64);

/* Null when the picture is missing, damaged or of another format; the name is looked for in the libraries first,
 * then as a file. A report's `bitmap` objects and `bitmapname` columns load their pictures this way and draw nothing
 * for a file that does not load, without a word: a host checks a file with osImageCreate first. The heap and pool
 * hold the image until osImageDestroy, which takes null. */
OsImage* ZTAPI osImageCreate(const OsImageRequest* request);
OsImage* ZTAPI osImageCreateMemory(const OsImageRequest* request, const void* data, uint32_t size);
void ZTAPI osImageDestroy(OsImage* image);
/* Both answer 1 for a bitmap, and 0 after playing a metafile or when there is nothing to show. */
int32_t ZTAPI osImageDraw(const OsImage* image, HDC dc, int32_t x, int32_t y);
int32_t ZTAPI osImagePrint(const OsImage* image, HDC dc, int32_t x, int32_t y);
/* Selects and realises the image's palette; answers the previous one, or null when the image has none. */
HPALETTE ZTAPI osImagePalette(const OsImage* image, HDC dc, int32_t unused);

/* The same into the caller's image record: 1 when loaded, 0 for a missing, blank or damaged picture. */
int32_t ZTAPI osLoadPicture(QxstgHeap* heap, uint32_t pool, HDC dc, const char* name, OsImage* image,
                            const char* const* libraries, const char* reserved, uint32_t option1, uint32_t option2,
                            void* runtimeContext);
/* Reads bitmaps only; 1 or 0. */
int32_t ZTAPI osLoadPictureMemory(QxstgHeap* heap, uint32_t pool, HDC dc, const void* data, OsImage* image,
                                  uint32_t size);
void ZTAPI osPictureDraw(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
void ZTAPI osPicturePrint(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, const void* bits,
                          const BITMAPINFO* header);
/* A stretched copy, or null. */
HBITMAP ZTAPI osPictureSize(HDC dc, HBITMAP bitmap, int32_t width, int32_t height);
/* For EnumMetaFile: plays each record. */
int ZTAPI osImageMetaEnumProc(HDC dc, HANDLETABLE* handles, METARECORD* record, int objectCount, LPARAM unused);

/* The caller destroys what these answer. Null on failure, with a message box when `showErrors` is set. */
HCURSOR ZTAPI osLoadCursor(QxstgHeap* heap, uint32_t pool, HWND window, const char* name, int32_t showErrors,
                           const char* const* libraries);
HICON ZTAPI osLoadIcon(QxstgHeap* heap, uint32_t pool, HWND window, const char* name, int32_t showErrors,
                       const char* const* libraries);
HICON ZTAPI osLoadIconEx(QxstgHeap* heap, uint32_t pool, HWND window, const char* name, int32_t showErrors,
                         const char* const* libraries, int32_t width, int32_t height);
/* Swaps the byte order of an icon directory's header, and answers the address behind it. */
void* ZTAPI osFlipIconHeader(void* header);

/* A glyph is one of the three rows, checked or not: the column is in the high word. */
enum { OS_GLYPH_CHECK_BOX = 0, OS_GLYPH_RADIO_BUTTON = 1, OS_GLYPH_THIRD_STATE = 2, OS_GLYPH_CHECKED = 0x10000 };

/* A new bitmap of one glyph, from the library's own 3-D sheet or from the system's. */
HBITMAP ZTAPI osLoadCheckBoxBitmap(uint32_t glyph, COLORREF background, int32_t ownSheet);
/* The size of the system's glyphs; either pointer may be null. */
void ZTAPI osLoadCheckBoxBitmapSize(uint16_t* width, uint16_t* height);

ZT_END_C
