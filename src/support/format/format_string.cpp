// Applies a compiled string mask.
#include "support/format/mask_codes.h"
#include "support/format/mask_walk.h"

namespace support {

// Without a section to enter, the text is shown as it is, unless the caller selected a section,
// which then gives an empty text.
Formatted formatString(std::span<char> buffer, const ShFormatMask* mask, std::string_view text, int section) {
    using namespace string_code;
    TextOutput out{buffer};
    MaskReader reader{mask};
    if (!reader.enterSection(FirstSection, section)) {
        if (section == SH_SECTION_VALUE) out.put(text);
        return out.finish();
    }

    COLORREF color = 0;
    size_t used = 0;
    while (const uint8_t code = reader.nextBefore(SectionEnd)) {
        switch (code) {
        // Three of these show "ab" as "ab " with a space, and drop what follows the third
        // character of a longer text. WholeText does not move this position.
        case NextCharacter: out.put(used < text.size() ? text[used++] : ' '); break;
        case WholeText: out.put(text); break;
        case Color: color = reader.color(ColorEnd); break;
        default: out.put(static_cast<char>(code));
        }
    }
    return out.finish(color);
}

}  // namespace support
