// How one text of a graph looks: font, colours, alignment, display format and display expression.
#pragma once

#include "bgraph/colors.h"

#include <zentable/display_format.h>

#include "support/text/ascii.h"

#include <optional>
#include <string>
#include <string_view>

namespace bgraph {

using support::orEmpty;

enum VerticalAlignment : int32_t { alignTop = 0, alignBottom = 1, alignBaseline = 2 };

constexpr bool isDateOrTime(int dataType) { return dataType >= BGR_DATA_DATETIME && dataType <= BGR_DATA_TIME; }

// The font that new attributes start with. Making, showing and sizing a graph all set its height.
LOGFONTA& bgrDefaultLogFont();
constexpr bool bgrDefaultAutoSize = true;
const std::string& bgrDefaultFormat();
constexpr std::string_view generalFormat = "[General]";
constexpr std::string_view timeFormat = "[TIME]";

class BgrTextAttr final : public BgrClickable {
public:
    // The defaults, in the owner's colours.
    static std::shared_ptr<BgrTextAttr> makeFor(const BgrClickable& owner);
    std::shared_ptr<BgrTextAttr> copy() const { return std::make_shared<BgrTextAttr>(*this); }

    BgrObjectType objectType() const override { return BGR_OBJECT_TEXT; }

    const std::string& format() const { return format_; }
    int formatType() const { return formatType_; }  // the BgrDataType that the format is compiled for

    // Type 0 keeps the present type. 1 when nothing changes; -2 when the text does not compile, and the old one stays.
    int setFormat(std::string_view text, int type = BGR_DATA_DEFAULT);
    bool isValidFormat(std::string_view text, int type = BGR_DATA_DEFAULT) const;
    void resetFormat(int type);
    // Keeps the format for values of another type; the general and the time format take each other's place.
    void retypeFormat(int type);
    // Compiled on first use; null while the format does not suit its type.
    const ShFormatMask* mask();

    int32_t hAlign = BGR_ALIGN_LEFT;
    int32_t vAlign = alignBottom;
    int32_t autoSize = bgrDefaultAutoSize;  // the font's height follows the graph's size
    LOGFONTA font = bgrDefaultLogFont();
    std::string expression;

private:
    explicit BgrTextAttr(SharedWith colors) : BgrClickable{colors} {}

    std::string format_ = bgrDefaultFormat();
    int formatType_ = BGR_DATA_STRING;
    std::optional<std::string> mask_;
};

// Values share the attribute of the component that made them, and may outlive it.
using TextAttrRef = std::shared_ptr<BgrTextAttr>;

// The record's texts point into the attribute. The font's height reads 0 while it is automatic.
void bgrTextAttrGetDisplay(const BgrTextAttr& attr, BgrDisplayAttr& record);
void bgrTextAttrSetDisplayAttr(BgrTextAttr& attr, const BgrDisplayAttr& record, int formatType = BGR_DATA_DEFAULT);

// Sets the font's height, but only while that is automatic.
void setAutoFontHeight(BgrTextAttr& attr, int height);

constexpr int normalizedEscapement(int escapement) { return (escapement % 3600 + 3600) % 3600; }
// Also asks for a font that can be turned when the text is turned.
void bgrTextAttrNormalizeEscapement(BgrTextAttr& attr);

}  // namespace bgraph
