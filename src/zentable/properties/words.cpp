/*
 * Translates between the words of property statements and the model's values, in both directions.
 * Token readers take names, counts and indexes and give none when the expected token is missing.
 * The name finders cut a dotted name into pieces and return pointers into the instance or its
 * settings, so a caller can read or change what it finds. The pieces are views into the caller's
 * text, which has to outlive them.
 */
#include "zentable/properties/words.h"

#include <charconv>

#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"

namespace zentable {
namespace {

// Read both ways: by word when an edit style is named, and by kind when its word is needed.
constexpr ZtKeyword<EditKind> editKinds[] = {
    {"checkbox", EditKind::CheckBox}, {"ddlb", EditKind::DropDownList}, {"ddzt", EditKind::DropDownReport},
    {"edit", EditKind::Edit},         {"editmask", EditKind::EditMask}, {"radiobuttons", EditKind::RadioButtons},
};

// Reading stops at the first character that is no digit, so "12abc" gives 12. Without a leading
// digit the preset maximum would stay, which is why findBandAttribute tests the first character
// beforehand.
int32_t leadingCount(std::string_view digits) {
    int32_t count = INT32_MAX;  // stays when there are too many digits
    std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return count;
}

// Group 0 is the first as well.
ZtBand* groupBand(ZtInstance& instance, std::string_view word, std::string_view number) {
    // Words count groups from 1 and the list from 0: "2" gives index 1, and "0" is raised to 1 and
    // gives index 0. An oversized number fails the range check below.
    const size_t index = std::max(leadingCount(number), 1) - 1;
    if (index >= instance.groups.size()) return nullptr;
    if (word == "header") return &instance.groups[index]->header;
    // Groups have no other bands, so a name such as "footer.1" finds nothing.
    return word == "trailer" ? &instance.groups[index]->trailer : nullptr;
}

}  // namespace

std::vector<std::string_view> wordsOf(std::string_view list) {
    std::vector<std::string_view> words;
    while (!list.empty()) {
        words.push_back(list.substr(0, list.find(' ')));
        // The extra 1 skips the blank. The last word has none behind it, and cutting off more than
        // is left would be undefined. Two blanks in a row give an empty word.
        list.remove_prefix(std::min(words.back().size() + 1, list.size()));
    }
    return words;
}

// "header.2.height" gives "header" and "2.height". For "footer" and "footer." the rest is empty
// alike, and only hasDot tells them apart. The members are set in the order of their declaration,
// since the later ones read first.
DottedName::DottedName(std::string_view name)
    : first{name.substr(0, name.find('.'))},
      rest{name.substr(std::min(first.size() + 1, name.size()))},
      hasDot{first.size() < name.size()} {}

Text takeName(support::Tokenizer& tokens) {
    constexpr size_t longestName = 127;
    const Text name = tokens.take(SH_TOKEN_IDENTIFIER);
    // Names that differ only after the first 127 characters count as the same.
    return name ? Text{lowerName(std::string_view{*name}.substr(0, longestName))} : std::nullopt;
}

std::optional<int32_t> takeCount(support::Tokenizer& tokens, ShTokenKind kind) {
    const Text digits = tokens.take(kind);
    return digits ? std::optional{leadingCount(*digits)} : std::nullopt;
}

// "(3)" gives 3, while "(3" gives none. The tokens read up to the error stay consumed, so a caller
// cannot try another form after none.
std::optional<int32_t> takeIndex(support::Tokenizer& tokens) {
    if (!tokens.accept(SH_TOKEN_LEFT_PAREN)) return 0;
    const std::optional<int32_t> index = takeCount(tokens);
    return index && tokens.accept(SH_TOKEN_RIGHT_PAREN) ? index : std::nullopt;
}

std::string_view slideUpWord(SlideUp slide) {
    return slide == SlideUp::AllAbove ? "allabove" : slide == SlideUp::DirectlyAbove ? "directlyabove" : "no";
}

std::string_view labelShapeWord(LabelShape shape) {
    return shape == LabelShape::Oval ? "oval" : shape == LabelShape::Rectangle ? "rectangle" : "roundrectangle";
}

std::string_view letterCaseWord(LetterCase letters) {
    return letters == LetterCase::Upper ? "upper" : letters == LetterCase::Lower ? "lower" : "any";
}

std::string_view editKindWord(EditKind kind) {
    // For an array the search returns a plain pointer, which equals the end when the kind has no
    // row.
    const auto* row = std::ranges::find(editKinds, kind, &ZtKeyword<EditKind>::id);
    return row != std::end(editKinds) ? row->name : "?";
}

std::optional<EditKind> editKindNamed(std::string_view word) { return ztKeywordLookup(word, editKinds); }

const EditStyleOption* editStyleOptionNamed(std::string_view name) {
    const auto options = editStyleOptions();
    const auto option = std::ranges::find(options, name, &EditStyleOption::name);
    return option != options.end() ? &*option : nullptr;
}

// Indexes and levels are stored from 0 but named from 1. Square brackets number the header bands,
// and a dot numbers the groups, so "header[2]" and "header.2" are different bands.
std::string bandName(const ZtBand& band) {
    switch (band.kind) {
    case BandKind::Header:
        return band.headerIndex == 0 ? "header" : "header[" + std::to_string(band.headerIndex + 1) + ']';
    case BandKind::Footer: return "footer";
    case BandKind::Detail: return "detail";
    case BandKind::GroupHeader: return "header." + std::to_string(band.group->level + 1);
    case BandKind::GroupTrailer: return "trailer." + std::to_string(band.group->level + 1);
    case BandKind::Summary: return "summary";
    case BandKind::Background: return "background";
    case BandKind::Foreground: return "foreground";
    }
    return "?";
}

// For "header.2.height" the digit after the dot leads to the second group's header with "height"
// left over. For "header.color" there is no digit, so the first header band is meant.
BandAttribute findBandAttribute(ZtInstance& instance, std::string_view name) {
    const DottedName parts{name};
    if (!parts.rest.empty() && support::isDigit(parts.rest[0])) {
        const DottedName numbered{parts.rest};
        return {groupBand(instance, parts.first, numbered.first), numbered.rest};
    }
    if (parts.first == "header") return {instance.headers.front().get(), parts.rest};
    // Only these bands are compared, so "background.color" and "foreground.color" give a null band
    // here.
    for (ZtBand* band : {&instance.detail, &instance.footer, &instance.summary}) {
        if (parts.first == bandName(*band)) return {band, parts.rest};
    }
    return {};
}

Text* findHelpText(HelpSettings& help, std::string_view name) {
    static constexpr ZtKeyword<HelpTopic> topics[] = {
        {"help.typeid", HelpTopic::Default},
        {"help.typeid.importfile", HelpTopic::ImportFile},
        {"help.typeid.retrieve.argument", HelpTopic::RetrieveArgument},
        {"help.typeid.retrieve.criteria", HelpTopic::RetrieveCriteria},
        {"help.typeid.saveas", HelpTopic::SaveAs},
        {"help.typeid.setcrosstab", HelpTopic::SetCrosstab},
        {"help.typeid.setfilter", HelpTopic::SetFilter},
        {"help.typeid.setsort", HelpTopic::SetSort},
        {"help.typeid.setsortexpr", HelpTopic::SetSortExpr},
    };
    // The file is kept apart from the topics, so it cannot be in the table. Names are compared
    // whole, never by their beginning.
    if (name == "help.file") return &help.file;
    const std::optional<HelpTopic> topic = ztKeywordLookup(name, topics);
    return topic ? &help.topic(*topic) : nullptr;
}

}  // namespace zentable
