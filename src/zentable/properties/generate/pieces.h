// The small pieces that generated statements are made of: escaped texts, edit styles, and the fonts, borders and
// colours of columns, texts and totals.
#pragma once

#include "zentable/properties/generate/context.h"

namespace zentable::generate {

// A text fit to stand between double quotes, line breaks included.
std::string escaped(std::string_view text);
inline std::string escaped(const char* text) { return text ? escaped(std::string_view{text}) : std::string{}; }

// A check box's states. The catalog writes each as its text, a tab and its value, parted by "/" ("//" is one "/");
// a definition may also give the text and a tab once, and then the bare values.
struct CheckBoxStates {
    std::string text;
    std::vector<std::string> values;  // on, off and other, as far as given
};
CheckBoxStates checkBoxStates(std::string_view definition);

// Whether the text is one bare name that the compiler reads as a word.
bool isOneIdentifier(const char* text);

// `name=word ` when the word is one bare name; nothing otherwise, since any other text would end the statement or
// add attributes of its own.
void writeIdentifier(GenContext& context, std::string_view name, const char* word);

// An edit style as the catalog decodes it, for as long as the owner lives; null when the catalog has none such.
class DecodedStyle {
public:
    DecodedStyle(const GenContext& context, const char* name);
    ~DecodedStyle();
    DecodedStyle(const DecodedStyle&) = delete;
    DecodedStyle& operator=(const DecodedStyle&) = delete;

    const DbiEditStyle* get() const { return style_; }

private:
    QxstgHeap* heap_;
    DbiEditStyle* style_ = nullptr;
};

// The catalog's edit style of that name as attributes; false, and nothing written, when there is none.
bool writeEditStyle(GenContext& context, const char* styleName);
// The column's edit style, or the limit and case of a plain edit; true for an edit style.
bool writeColumnEditing(GenContext& context, const DbiColumnDesc& column);

// x, y, height and width, as every object statement has them.
void writeGeometry(GenContext& context, int32_t x, int32_t y, int32_t height, int32_t width);

// Tag, font, border, colours and the edit flags of a column; a column with an edit style keeps its own flags.
void writeColumnAttributes(GenContext& context, const DbiColumnDesc* column, bool hasEditStyle = false);
void writeTextAttributes(GenContext& context);
// The column font in bold, for totals.
void writeTotalAttributes(GenContext& context);

// The pieces that take the look of a report's objects as texts. A missing text leaves its attribute out.
void writeDescFont(GenContext& context, const ZtGenFontText& font, bool bold);
void writeDescBackground(GenContext& context, const ZtGenBackground* background);
void writeDescAlignment(GenContext& context, const char* alignment);
void writeDescColor(GenContext& context, const char* color);
void writeDescBorder(GenContext& context, const char* border);
void writeFormat(GenContext& context, const char* format);

// The description's look of texts and columns, as far as it gives them.
void writeSourceTextLook(GenContext& context);
void writeSourceColumnLook(GenContext& context, bool withBorder = true);

// The font's family and pitch as the definition writes them.
int familyCode(const LOGFONTA& font);
int pitchCode(const LOGFONTA& font);

}  // namespace zentable::generate
