/*
 * Reads the edit style keywords of a column object, in which the part before the dot names a
 * family, as in "edit.limit". It takes one keyword at a time and answers false to a word it does
 * not know. The first family seen resets the style to that family's defaults, and a bit mask
 * remembers which families have appeared. Except for IMEMODE, a column can use one family only.
 * finish() must follow the last keyword, because it picks the winning style and settles values
 * that depend on several keywords.
 */
#include "zentable/definition/edit_style_reader.h"

#include "zentable/definition/readers.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;
using Column = ColumnObject;

// Also what most counts become when they are out of range: -1 and 40000 both read as 32000, but as
// 0 for "ddzt.lines".
constexpr int64_t largestLimit = 32000;

// The enumerators serve as masks themselves, so each must be a separate bit.
constexpr uint32_t bit(EditKind kind) { return static_cast<uint32_t>(kind); }

std::optional<EditKind> familyOf(std::string_view keyword) {
    static constexpr ZtKeyword<EditKind> families[] = {
        {"checkbox", EditKind::CheckBox}, {"ddlb", EditKind::DropDownList}, {"ddzt", EditKind::DropDownReport},
        {"edit", EditKind::Edit},         {"editmask", EditKind::EditMask}, {"radiobuttons", EditKind::RadioButtons},
    };
    // A keyword without a dot is looked up whole, since substr then takes everything.
    return ztKeywordLookup(keyword.substr(0, keyword.find('.')), families);
}

// A count of at most 32000; any other number gives `otherwise`.
uint16_t readCount(Context& context, uint16_t otherwise = largestLimit) {
    const int64_t count = readNumber(context);
    return count >= 0 && count <= largestLimit ? static_cast<uint16_t>(count) : otherwise;
}

void readLimit(Context& context, Column& column) { column.limit = readCount(context); }

void readCase(Context& context, Column& column) {
    static constexpr ZtKeyword<LetterCase> words[] = {
        {"any", LetterCase::Any},
        {"lower", LetterCase::Lower},
        {"upper", LetterCase::Upper},
    };
    setLetterCase(column.editStyle, readChoice(context, words));
}

void readFocusRectangle(Context& context, Column& column) { column.edit.focusRectangle = ztReadBoolean(context); }

// Each name must begin with a family that familyOf knows, as joinFamily uses its answer unchecked.
constexpr ValueReader<Column> familyKeywords[] = {
    {"checkbox.off", [](Context& c, Column& column) { column.edit.off = readText(c); }},
    {"checkbox.on", [](Context& c, Column& column) { column.edit.on = readText(c); }},
    {"checkbox.other", [](Context& c, Column& column) { column.edit.other = readText(c); }},
    {"checkbox.text", [](Context& c, Column& column) { column.edit.text = readText(c); }},
    {"ddlb.case", readCase},
    {"ddlb.limit", readLimit},
    {"ddzt.case", readCase},
    {"ddzt.datacolumn", [](Context& c, Column& column) { column.edit.dataColumn = readWord(c); }},
    {"ddzt.displaycolumn", [](Context& c, Column& column) { column.edit.displayColumn = readWord(c); }},
    {"ddzt.limit", readLimit},
    {"ddzt.lines", [](Context& c, Column& column) { column.edit.lines = readCount(c, 0); }},
    {"ddzt.name", [](Context& c, Column& column) { column.edit.reportName = readWord(c); }},
    {"ddzt.percentwidth",
     [](Context& c, Column& column) {
         column.edit.percentWidth = static_cast<uint16_t>(readNumber(c, 0, UINT16_MAX));
     }},
    {"edit.case", readCase},
    {"edit.focusrectangle", readFocusRectangle},
    {"edit.limit", readLimit},
    {"editmask.focusrectangle", readFocusRectangle},
    {"radiobuttons.columns", readLimit},
};

// These go with any family, and count for none.
constexpr ValueReader<Column> spinKeywords[] = {
    {"editmask.spinincr", [](Context& c, Column& column) { column.edit.spinIncrement = readCount(c); }},
    {"editmask.spinrange", [](Context& c, Column& column) { column.edit.spinRange = readText(c); }},
};

// Only the style and the limit start over; the texts and names in `edit` stay. For radio buttons
// the limit holds the number of columns, hence the 1.
void startStyle(Column& column, EditKind kind) {
    column.editStyle = defaultEditStyle(kind);
    column.limit = kind == EditKind::RadioButtons ? 1 : 0;
}

// IMEMODE keywords can leave several families.
EditKind winningStyle(uint32_t families) {
    using enum EditKind;
    // The order is the precedence: "editmask.imemode" together with "ddlb.imemode" gives a
    // drop-down list. Edit is what remains, also when no family was seen.
    for (const EditKind kind : {RadioButtons, DropDownList, CheckBox, DropDownReport, EditMask}) {
        if (families & bit(kind)) return kind;
    }
    return Edit;
}

}  // namespace

void EditStyleReader::joinFamily(std::string_view keyword) {
    const EditKind family = *familyOf(keyword);
    // After "edit.limit", "ddlb.limit" is an error. So is any ordinary keyword once IMEMODE has
    // brought in two families, since one of them is always foreign to it.
    require((families_ & ~bit(family)) == 0);
    if (families_ == 0) startStyle(column_, family);
    families_ = bit(family);
}

bool EditStyleReader::readOption(std::string_view keyword) {
    const auto options = editStyleOptions();
    const auto option = std::ranges::find(options, keyword, &EditStyleOption::name);
    // Nothing has been read from the text yet, so the next reader can still try the keyword.
    if (option == options.end()) return false;
    readEquals(context_);
    // Joining comes before setting the option, because the first keyword of a family resets the
    // style and would wipe it out.
    joinFamily(keyword);
    column_.editStyle.set(option->bits, ztReadBoolean(context_));
    return true;
}

// Any style that takes typed text accepts the IMEMODE keyword of any other.
bool EditStyleReader::readImeMode(std::string_view keyword) {
    constexpr uint32_t buttons = bit(EditKind::CheckBox) | bit(EditKind::RadioButtons);
    const std::optional<EditKind> family = familyOf(keyword);
    if (!family || (bit(*family) & buttons) || keyword.substr(keyword.find('.') + 1) != "imemode") return false;
    readEquals(context_);
    // A button style seen earlier makes this an error, while the IMEMODE keyword of a button
    // family is simply not recognised above.
    require((families_ & buttons) == 0);
    if (families_ == 0) startStyle(column_, *family);
    // Added to the mask and not checked against it, which is how several families can come
    // together.
    families_ |= bit(*family);
    column_.imeMode = static_cast<uint16_t>(readNumber(context_, 0, UINT16_MAX));
    return true;
}

bool EditStyleReader::read(std::string_view keyword) {
    if (const auto reader = ztKeywordLookup(keyword, familyKeywords)) {
        readEquals(context_);
        joinFamily(keyword);
        (*reader)(context_, column_);
        return true;
    }
    // The spin keywords come last and join no family, so they neither reset the style nor conflict
    // with one.
    return readOption(keyword) || readImeMode(keyword) || readValue(context_, keyword, spinKeywords, column_);
}

void EditStyleReader::finish() {
    ZtEditStyle& style = column_.editStyle;
    ZtEditStyleInfo& info = column_.edit;
    const EditKind kind = winningStyle(families_);
    // The style was started by the first family, but IMEMODE may have added a stronger one. After
    // "edit.imemode" and "ddlb.imemode" the style is still Edit while the list wins, so it starts
    // over.
    if (families_ == 0 || kind != style.kind()) {
        startStyle(column_, kind);
        info.format = info.mask = nullptr;
        info.focusRectangle = true;
    }
    // Without a style of its own, a column whose values are listed lets the user pick one or type another.
    const ZtTable& table = *context_.instance.table;
    if (families_ == 0 && table.hasColumn(column_.column) && table.columns[column_.column].values) {
        style = defaultEditStyle(EditKind::DropDownList);
        style.set(ListOption::AllowEdit, true);
    }

    // Validating codes brings the code table with it, even if the text turned that option off.
    if (style.has(EditOption::ValidateCode)) style.set(EditOption::CodeTable, true);
    // An edit mask keeps its spin increment in the limit. It is copied only now because the spin
    // keyword may precede the one that starts the style and resets the limit.
    if (kind == EditKind::EditMask) column_.limit = info.spinIncrement;
    if (kind == EditKind::CheckBox) {
        // The text and the values for on and off are required. The third value is optional, and
        // its presence alone decides on three states, whatever the option said.
        require(info.text && info.on && info.off);
        style.set(CheckBoxOption::ThreeState, info.other.has_value());
    }
}

}  // namespace zentable
