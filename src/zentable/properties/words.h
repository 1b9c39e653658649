// The words of the property language that Describe, Modify and the source writer share.
#pragma once

#include <string_view>
#include <vector>

#include "support/text/tokenizer.h"
#include "zentable/model/band.h"
#include "zentable/model/edit_style.h"
#include "zentable/model/report_settings.h"

namespace zentable {

// The pieces of a list that has single blanks between its words.
std::vector<std::string_view> wordsOf(std::string_view list);

// A dotted name, cut at its first dot.
struct DottedName {
    explicit DottedName(std::string_view name);

    std::string_view first;
    std::string_view rest;
    bool hasDot;
};

// The next token if it is a name: at most its first 127 characters, in lower case.
Text takeName(support::Tokenizer& tokens);
// The next token if it is a run of digits; it stops at the largest 32-bit number.
std::optional<int32_t> takeCount(support::Tokenizer& tokens, ShTokenKind kind = SH_TOKEN_INTEGER);
// The "(n)" behind a name: 0 when there is none, and none when it is malformed.
std::optional<int32_t> takeIndex(support::Tokenizer& tokens);

constexpr std::string_view yesNo(bool on) { return on ? "yes" : "no"; }
std::string_view slideUpWord(SlideUp slide);
std::string_view labelShapeWord(LabelShape shape);
std::string_view letterCaseWord(LetterCase letters);

// The word that the style's attributes begin with: "edit", "ddlb" and so on.
std::string_view editKindWord(EditKind kind);
std::optional<EditKind> editKindNamed(std::string_view word);
// Null unless the name is that of a yes/no option.
const EditStyleOption* editStyleOptionNamed(std::string_view name);

// "detail", "header", "header[2]", "trailer.1" and so on.
std::string bandName(const ZtBand& band);

// A report attribute such as "footer.color" or "header.2.height". The band is null for any other name, and for a group
// that the report does not have.
struct BandAttribute {
    ZtBand* band = nullptr;
    std::string_view attribute;
};
BandAttribute findBandAttribute(ZtInstance& instance, std::string_view name);

// The help file or topic of that attribute name, or null.
Text* findHelpText(HelpSettings& help, std::string_view name);

}  // namespace zentable
