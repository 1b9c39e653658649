// The compiler of string masks.
#include "support/format/mask_codes.h"
#include "support/format/mask_compiler.h"

namespace support {
namespace {

using namespace string_code;

// The bytes 6 to 28 are no codes, so tabs and line breaks can be literals here.
constexpr MaskLanguage stringLanguage{FirstSection, LastSection, SectionEnd, Color, ColorEnd, 0x1FFF'FFC0, true};

// Drives the shared compiler over a string mask, where each character without a special meaning
// becomes a literal. The mask @;x compiles to the bytes 29, 1, 5, 30, 'x', 5: section byte, codes,
// section end, twice.
class StringMaskCompiler : MaskCompiler {
public:
    StringMaskCompiler(std::string_view mask, size_t size) : MaskCompiler{stringLanguage, mask, size} {}

    CompiledMask run() {
        // An empty mask opens no section, so its compiled form is the section end alone.
        if (more()) startSection();
        while (more()) {
            switch (const char c = next()) {
            case ';': startSection(); break;
            case '@': write({NextCharacter}); break;
            case '\\': compileEscape(); break;
            case '\'': compileQuoted(c); break;
            case '[': compileKey(); break;
            default: writeLiteral(c);
            }
        }
        return finish();
    }

private:
    void compileKey() {
        // No name means that the bracket was a color or ran open, which compileBracket has already
        // dealt with. The name arrives in lower case, and [] gives an empty one that fails here.
        if (const auto name = compileBracket()) *name == "general" ? write({WholeText}) : fail(SH_FORMAT_UNKNOWN_KEY);
    }
};

}  // namespace

CompiledMask compileStringMask(std::string_view mask, size_t size) { return StringMaskCompiler{mask, size}.run(); }

}  // namespace support
