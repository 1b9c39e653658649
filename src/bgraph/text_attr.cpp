/*
 * Keeps a text attribute's format, type and compiled mask in step, and moves attributes to and
 * from display records. Changing the text or the type drops or replaces the mask, and mask()
 * compiles it again when it is next needed. The default font and format are read from the
 * configuration once, on first use.
 */
#include "bgraph/text_attr.h"

#include <zentable/profile.h>

#include "bgraph/unaligned.h"
#include "resources/graph_ids.h"
#include "support/format/format.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace bgraph {
namespace {

std::optional<std::string> compileFormat(std::string_view text, int type) {
    constexpr size_t maskSize = 512;
    support::CompiledMask mask;
    if (type == BGR_DATA_STRING) {
        mask = support::compileStringMask(text, maskSize);
    } else if (type == BGR_DATA_NUMBER) {
        mask = support::compileNumberMask(text, maskSize);
    } else if (isDateOrTime(type)) {
        mask = support::compileDateTimeMask(text, maskSize);
    } else {
        // Other types have no mask, so setFormat answers -2 for them.
        return std::nullopt;
    }
    if (!mask) return std::nullopt;
    return std::move(mask.bytes);
}

LOGFONTA configuredFont() {
    LOGFONTA font{};
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_LH_ANGLES | CLIP_TT_ALWAYS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = FF_SWISS | TMPF_TRUETYPE | VARIABLE_PITCH;
    OS_UtilGetProfStr("Graph", "FontName", "Arial", font.lfFaceName, LF_FACESIZE);
    return font;
}

}  // namespace

LOGFONTA& bgrDefaultLogFont() {
    static LOGFONTA font = configuredFont();
    return font;
}

const std::string& bgrDefaultFormat() {
    static const std::string format = [] {
        const std::string configured = support::loadString(IDS_GRAPH_DEFAULT_FORMAT);
        return configured.empty() ? std::string{generalFormat} : configured;
    }();
    return format;
}

// The constructor is private and out of reach for make_shared, so a temporary is built here and
// copied through the public copy constructor.
TextAttrRef BgrTextAttr::makeFor(const BgrClickable& owner) { return BgrTextAttr{SharedWith{owner}}.copy(); }

int BgrTextAttr::setFormat(std::string_view text, int type) {
    if (type == BGR_DATA_DEFAULT) type = formatType_;
    if (text == format_ && type == formatType_) return 1;
    // Type and mask change before the outcome is known. When the text does not compile, the old
    // text stays with the new type and no mask, and mask() will try that pair.
    formatType_ = type;
    mask_ = compileFormat(text, type);
    if (!mask_) return -2;
    format_ = std::string{text};
    return 0;
}

bool BgrTextAttr::isValidFormat(std::string_view text, int type) const {
    return compileFormat(text, type == BGR_DATA_DEFAULT ? formatType_ : type).has_value();
}

void BgrTextAttr::resetFormat(int type) {
    format_ = bgrDefaultFormat();
    formatType_ = type;
    mask_.reset();
}

void BgrTextAttr::retypeFormat(int type) {
    const bool isTime = type == BGR_DATA_TIME;
    // For a time, "[general]" becomes "[TIME]"; for other types "[time]" becomes "[General]". A
    // format such as "0.00" keeps its text, but is compiled again if the type differs.
    const bool swaps = support::equalsNoCase(format_, isTime ? generalFormat : timeFormat);
    if (swaps) format_ = isTime ? timeFormat : generalFormat;
    if (swaps || type != formatType_) mask_.reset();
    formatType_ = type;
}

const ShFormatMask* BgrTextAttr::mask() {
    // The present type is passed on purpose: it swaps a general format that was set for times, or
    // a time format set for something else, before compiling. A failure is not remembered, so each
    // call tries again.
    retypeFormat(formatType_);
    if (!mask_) mask_ = compileFormat(format_, formatType_);
    return mask_ ? mask_->c_str() : nullptr;
}

void bgrTextAttrGetDisplay(const BgrTextAttr& attr, BgrDisplayAttr& record) {
    record.textColor = attr.colors().foreground.value();
    record.backColor = attr.colors().background.value();
    record.fill = static_cast<int16_t>(attr.colors().fill);
    record.autoSize = attr.autoSize;
    record.alignment = attr.hAlign;
    record.font = attr.font;
    if (attr.autoSize) record.font.lfHeight = 0;
    // These pointers hold only until the attribute's texts change or the attribute goes.
    record.format = attr.format().c_str();
    record.expression = attr.expression.c_str();
}

void bgrTextAttrSetDisplayAttr(BgrTextAttr& attr, const BgrDisplayAttr& record, int formatType) {
    // The record may point at the attribute's own texts.
    std::string expression = record.expression ? record.expression : attr.expression;
    // The result is ignored: a format that does not compile leaves the old text, and the rest of
    // the record still applies.
    if (record.format) attr.setFormat(record.format, formatType);
    if (expression != attr.expression) attr.expression = std::move(expression);

    const int32_t alignment = record.alignment;
    attr.hAlign = alignment == BGR_ALIGN_CENTER || alignment == BGR_ALIGN_RIGHT ? alignment : BGR_ALIGN_LEFT;
    attr.autoSize = record.autoSize;
    attr.font = readUnaligned<LOGFONTA>(&record.font);
    // The face name comes from the caller and may fill the whole array, so its end is forced.
    attr.font.lfFaceName[LF_FACESIZE - 1] = '\0';

    BgrColorSet& colors = attr.ownColors();
    colors.foreground = record.textColor;
    colors.background = record.backColor;
    colors.fill = record.fill;
}

void setAutoFontHeight(BgrTextAttr& attr, int height) {
    if (attr.autoSize) attr.font.lfHeight = static_cast<int16_t>(height);
}

void bgrTextAttrNormalizeEscapement(BgrTextAttr& attr) {
    // The result lies between 0 and 3599; -900 becomes 2700.
    attr.font.lfEscapement = normalizedEscapement(attr.font.lfEscapement);
    attr.font.lfOutPrecision = attr.font.lfEscapement ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
}

}  // namespace bgraph
