// Picture objects, and the pictures that columns and computed fields name.
#include <zentable/images.h>

#include "zentable/expression/attributes.h"
#include "zentable/model/object_walk.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

ZT_CLOSER(DestroyImage, osImageDestroy);
using Image = support::Owned<OsImage*, DestroyImage>;

// Holds what a loaded image depends on. ztPaintBitmap compares specs to decide whether to load
// again, so a new option that affects loading must become a field here, or the old image would go
// on being shown.
struct PictureSpec {
    std::string fileName;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<COLORREF> transparentColor;
    uint32_t rotation = 0;
    uint32_t page = 0;

    bool operator==(const PictureSpec&) const = default;
};

PictureSpec specFor(const char* fileName, const RECT& box) {
    PictureSpec spec;
    // A null name becomes an empty one, for which load returns no image.
    spec.fileName = fileName ? fileName : "";
    spec.width = box.right - box.left;
    spec.height = box.bottom - box.top;
    return spec;
}

Image load(const ZtInstance& instance, HDC dc, const PictureSpec& spec) {
    if (spec.fileName.empty()) return {};
    std::vector<const char*> libraries;
    for (const std::string& library : instance.libraries) libraries.push_back(library.c_str());
    // The list is ended by a null pointer. Its entries point into the instance's own strings,
    // which must stay unchanged until the image has been created.
    libraries.push_back(nullptr);

    // The request borrows the name and the library list, so both have to outlive the call below.
    // Colour 0 is black and therefore a valid choice, so the flag tells whether a transparent
    // colour was given.
    const OsImageRequest request{.heap = instance.heap,
                                 .pool = instance.pool,
                                 .dc = dc,
                                 .name = spec.fileName.c_str(),
                                 .libraries = libraries.data(),
                                 .reserved = nullptr,
                                 .flags = spec.transparentColor ? OS_IMAGE_TRANSPARENT : 0,
                                 .transparentColor = spec.transparentColor.value_or(0),
                                 .runtimeContext = instance.environment,
                                 .width = spec.width,
                                 .height = spec.height,
                                 .option1 = spec.rotation,
                                 .option2 = spec.page};
    return Image{osImageCreate(&request)};
}

void draw(const ZtInstance& instance, HDC dc, const OsImage* image, const RECT& box) {
    if (!image) return;
    // Whatever the image functions change in the device context is undone on return, so later
    // objects are not affected.
    const support::SavedDc saved{dc};
    (instance.printing ? osImagePrint : osImageDraw)(image, dc, box.left, box.top);
}

}  // namespace

// Kept with the object between paints, so that an unchanged picture is not loaded each time.
struct LoadedPicture {
    PictureSpec spec;
    Image image;
};

void ztPaintBitmap(ZtInstance& instance, ZtPaintContext& context, BitmapObject& object) {
    const RECT box = paintedRect(instance, context, object, instance.evalRow);
    // The border comes first, and a false answer from it leaves the picture out.
    if (!paintBorderOf(instance, context, object, box)) return;

    PictureSpec spec = specFor(ztEvalAttrString(instance, object.fileName.get()), box);
    // A colour left at its default counts as none, and the image is then loaded without
    // transparency.
    if (object.transparentColor && !object.transparentColor->isDefault) {
        spec.transparentColor = attributeInt(instance, object.transparentColor);
    }
    spec.rotation = attributeInt(instance, object.rotation);
    spec.page = attributeInt(instance, object.page);

    LoadedPicture& loaded = object.picture.get();
    // The size is part of the spec, so an object that grows from 100 to 120 pixels loads its
    // picture again. A load that gave no image is tried again at the next paint. The new image is
    // loaded before the old one is released.
    if (!loaded.image || loaded.spec != spec) loaded = {spec, load(instance, context.measuringDc(instance), spec)};
    draw(instance, context.dc, loaded.image, box);
    // Inverts the whole box and not just the picture, so it has to follow the drawing.
    if (attributeInt(instance, object.invert) != 0) InvertRect(context.dc, &box);
}

void drawPictureFile(ZtInstance& instance, ZtPaintContext& context, const char* fileName, const RECT& box) {
    // Nothing is kept here: the image lives until the end of this statement and is loaded again on
    // the next call.
    draw(instance, context.dc, load(instance, context.measuringDc(instance), specFor(fileName, box)), box);
}

bool realizePicturePalettes(ZtInstance& instance, HDC dc, bool background) {
    bool changed = false;
    forEachObject<BitmapObject>(instance, [&](BitmapObject& object) {
        // Pictures not yet loaded are passed over, since their palette is not known before the
        // first paint.
        const OsImage* image = object.picture ? static_cast<OsImage*>(object.picture->image) : nullptr;
        if (!image || !image->palette) return;
        const HPALETTE previous = SelectPalette(dc, image->palette, background);
        // RealizePalette returns how many entries were mapped anew, so one nonzero answer is
        // enough to report a change.
        changed |= RealizePalette(dc) != 0;
        // The former palette goes back as a background one, so that restoring it does not take
        // over the system palette.
        SelectPalette(dc, previous, TRUE);
        RealizePalette(dc);
    });
    return changed;
}

void dropLoadedPictures(ZtInstance& instance) {
    // The next paint finds no image and loads it again, even though the spec is unchanged.
    forEachObject<BitmapObject>(instance, [](BitmapObject& object) { object.picture.reset(); });
}

}  // namespace zentable
