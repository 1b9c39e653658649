// Making and destroying images: from a library entry, a file or memory.
#include <zentable/images.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "support/gdi/device.h"
#include "support/gdi/dib.h"
#include "support/gdi/metafile.h"
#include "support/gdi/owners.h"
#include "support/library/entry_lookup.h"
#include "support/os/file.h"
#include "support/os/path.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

// Fills an image from bytes, or leaves it as it is.
class Loader {
public:
    Loader(QxstgHeap* heap, uint32_t pool, HDC dc, OsImage& image)
        : heap_{heap}, pool_{pool}, dc_{dc && !isMetafile(dc) ? dc : screen_}, image_{image} {}

    bool loadBitmap(std::string_view file) const {
        const std::optional<Dib> dib = readBitmapFile(file);
        if (!dib) return false;
        Palette palette{makePalette(*dib)};
        const HBITMAP bitmap = makeBitmap(dc_, *dib, palette);
        if (!bitmap) return false;
        image_.bitmap = bitmap;
        image_.palette = palette.release();
        image_.naturalWidth = dib->header.biWidth;
        image_.naturalHeight = std::abs(dib->header.biHeight);
        if (!(image_.flags & OS_IMAGE_NO_PRINTING_COPY)) {
            const std::vector<uint32_t> info = dib->info();
            image_.header = static_cast<BITMAPINFO*>(keep(info.data(), info.size() * sizeof info[0]));
            image_.bits = keep(dib->pixels.data(), dib->pixels.size());
        }
        return true;
    }

    bool loadMetafile(std::string_view file) const {
        const std::optional<OsMetafile> metafile = readMetafile(file, dc_);
        if (!metafile) return false;
        image_.metafile = static_cast<OsMetafile*>(keep(&*metafile, sizeof *metafile));
        image_.flags |= OS_IMAGE_IS_METAFILE;
        image_.kind = OS_IMAGE_KIND_METAFILE;
        image_.naturalWidth = metafile->size.cx;
        image_.naturalHeight = metafile->size.cy;
        return true;
    }

private:
    void* keep(const void* data, size_t size) const {
        return std::memcpy(qxstg_alloc(heap_, static_cast<uint32_t>(size), pool_), data, size);
    }

    QxstgHeap* heap_;
    uint32_t pool_;
    WindowDc screen_{nullptr};  // stands in for a metafile context, which has no pixels to be compatible with
    HDC dc_;
    OsImage& image_;
};

std::string_view bytesAt(const void* data, uint32_t size) { return {static_cast<const char*>(data), data ? size : 0}; }

void applySize(OsImage& image, HDC dc) {
    if (image.flags & OS_IMAGE_NATURAL_SIZE) {
        image.width = image.naturalWidth;
        image.height = image.naturalHeight;
    } else if (const HBITMAP scaled = osPictureSize(dc, image.bitmap, image.width, image.height)) {
        DeleteObject(image.bitmap);
        image.bitmap = scaled;
    }
}

template <class Load>
OsImage* createImage(const OsImageRequest& request, Load load) {
    auto* image = allocateZeroed<OsImage>(request.heap, request.pool);
    image->heap = request.heap;
    image->pool = request.pool;
    image->flags = request.flags;
    image->transparentColor = request.transparentColor;
    image->width = request.width;
    image->height = request.height;
    image->option1 = request.option1;
    image->option2 = request.option2;
    if (!load(*image)) {
        osImageDestroy(image);
        return nullptr;
    }
    applySize(*image, request.dc);
    return image;
}

}  // namespace

int32_t ZTAPI osLoadPicture(QxstgHeap* heap, uint32_t pool, HDC dc, const char* name, OsImage* image,
                            const char* const* libraries, const char*, uint32_t, uint32_t, void* runtimeContext) {
    char path[MAX_PATH];
    lstrcpynA(path, name ? name : "", sizeof path);
    qxstg_str_trim_char(path, ' ');
    if (path[0] == '\0' || path[0] == ' ') return 0;

    const Loader loader{heap, pool, dc, *image};
    const bool mayBeMetafile = equalsNoCase(extensionOf(path), ".wmf");
    const auto load = [&](const std::optional<std::string>& bytes) {
        return bytes && ((mayBeMetafile && loader.loadMetafile(*bytes)) || loader.loadBitmap(*bytes));
    };
    return load(readLibraryEntry(heap, libraries, path, runtimeContext)) || load(readWholeFile(path));
}

int32_t ZTAPI osLoadPictureMemory(QxstgHeap* heap, uint32_t pool, HDC dc, const void* data, OsImage* image,
                                  uint32_t size) {
    return Loader{heap, pool, dc, *image}.loadBitmap(bytesAt(data, size));
}

OsImage* ZTAPI osImageCreate(const OsImageRequest* request) {
    return createImage(*request, [&](OsImage& image) {
        return osLoadPicture(request->heap, request->pool, request->dc, request->name, &image, request->libraries,
                             request->reserved, request->option1, request->option2, request->runtimeContext);
    });
}

OsImage* ZTAPI osImageCreateMemory(const OsImageRequest* request, const void* data, uint32_t size) {
    return createImage(*request, [&](OsImage& image) {
        const Loader loader{request->heap, request->pool, request->dc, image};
        return loader.loadBitmap(bytesAt(data, size)) || loader.loadMetafile(bytesAt(data, size));
    });
}

void ZTAPI osImageDestroy(OsImage* image) {
    if (!image) return;
    if (image->metafile) DeleteMetaFile(image->metafile->handle);
    if (image->bitmap) DeleteObject(image->bitmap);
    if (image->palette) DeleteObject(image->palette);
    qxstg_free(image->heap, image->metafile);
    qxstg_free(image->heap, image->bits);
    qxstg_free(image->heap, image->header);
    qxstg_free(image->heap, image);
}
