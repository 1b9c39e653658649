/*
 * Converts between what the program, the clipboard or the code table supplies and what the edit
 * displays. Incoming values go through showValue, which formats them by the mask and resets the
 * typing state; emGetValue goes the other way, from the displayed text to a value. Choosing a
 * table entry commits its text as a user's change instead. The functions that take a window look
 * up its state first and change nothing without one.
 */
#include "editmask/values.h"

#include "editmask/dates.h"
#include "editmask/numbers.h"
#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "support/os/owners.h"
#include "support/os/scope.h"

namespace editmask {
namespace {

using namespace support;

const EmCodeEntry* entryShownAs(const EmState& state, std::string_view text) {
    return state.usesCodeTable ? emCodeData(state.codeTable, text) : nullptr;
}

std::string fieldCharacters(const Mask& mask, std::string_view text) {
    if (mask.slots.empty()) return std::string{text};
    std::string kept;
    for (int at = 0; at < std::ssize(text); ++at) {
        if (mask.at(at).isField()) kept += text[at];
    }
    return kept;
}

std::string numberAnswer(const Mask& mask, std::string_view text) {
    const std::string plain = shownNumber(mask, text);
    if (!hasDigits(plain)) return "0";
    return mask.percent ? generalText(unscaled(mask, numberValue(mask.kind, plain))) : withUserSeparator(plain);
}

// The blank form of a date, which with two digits reads as the year 2000.
bool showsNoDate(const Mask& mask, std::string_view text, const ShDateTime& value) {
    if (!hasDate(value) || fullYear(value) == 0) return true;
    const Slot* year = mask.find(Role::Year);
    // Without a month field, a year field of width 2 counts as blank and one of any other width
    // does not.
    const bool blankMonth =
        mask.find(Role::Month) ? fieldNumber(mask, text, Role::Month) == 0 : year && year->width == 2;
    return fullYear(value) == 2000 && value.day == 0 && blankMonth;
}

Value dateTimeAnswer(const Mask& mask, std::string_view text, std::optional<ShDateTime> value) {
    if (!value) return {};
    // A time of 00:00:00 counts as no time, so a Time mask that shows it answers with no value.
    const bool time = hasTime(*value) && (value->hour || value->minute || value->second || value->microseconds);
    if (mask.kind == Kind::Time) return time ? Value{*value} : Value{};
    if (showsNoDate(mask, text, *value)) {
        if (!time) return {};
        if (value->month >= 12) value->month = 0;
    }
    // Fills what is missing, so that the program gets a complete value: year 2000, hour 0, day 1.
    if (!hasDate(*value)) value->year = 2000 - SH_YEAR_BASE;
    if (mask.kind == Kind::DateTime && !hasTime(*value)) value->hour = 0;
    if (value->day == 0) value->day = 1;
    return *value;
}

bool hasLiteralsOf(const Mask& mask, std::string_view text) {
    return std::ranges::all_of(mask.slots, [&](const Slot& slot) {
        return !slot.isLiteral() || fieldText(text, slot).starts_with(slot.character);
    });
}

// Nothing when the text is no number, for a control that wants one.
std::optional<Value> emTextToValue(const EmState& state, std::string_view pasted) {
    const Mask& mask = state.mask;
    const EmCodeEntry* entry = entryShownAs(state, pasted);
    const std::string_view text = entry ? entry->data : pasted;
    if (mask.kind == Kind::String) return entry ? entry->data : fieldCharacters(mask, text);
    if (isTemporal(mask.kind)) {
        // Text in the mask's own layout is read by the mask, other text by the kind alone. An
        // unreadable date becomes nullDateTime and is not refused, as a bad number is.
        return (hasLiteralsOf(mask, text) ? readDateTime(mask, text) : parseAs(mask.kind, text)).value_or(nullDateTime);
    }
    const std::string plain = isValidReal(text) ? plainNumber(text) : shownNumber(mask, text);
    if (!isValidReal(withUserSeparator(plain))) return std::nullopt;
    const Value number = numberValue(mask.kind, plain);
    // A percent sign marks the number as a shown one, so it is converted to the stored form;
    // without the sign it is taken as stored already.
    return text.find('%') == text.npos ? number : unscaled(mask, number);
}

std::optional<std::string> clipboardText(HWND window) {
    if (!OpenClipboard(window)) return std::nullopt;
    const OnExit close{[] { CloseClipboard(); }};
    const Locked<char> bytes{GetClipboardData(CF_TEXT)};
    if (!bytes) return std::nullopt;
    // The block need not end in a zero, so its size bounds the search.
    return std::string{bytes.get(), strnlen(bytes.get(), bytes.size())};
}

}  // namespace

void showValue(EmState& state, const Value& value) {
    const EmFormatResult shown = emFormatValue(state.mask, state.table(), value);
    state.currentEntry.reset();
    // The formatting was given this very table, so the entry points into it and the difference is
    // its index.
    if (shown.entry) state.currentEntry = shown.entry - state.codeTable.data();
    state.spun = false;
    state.overwrite = state.mask.overwrites();
    state.firstPosition = shown.caret;
    state.setText(shown.text);
    if (!shown.entry) state.select(shown.caret, shown.caret);
}

void emPaste(EmState& state) {
    if (state.readOnly) return emBeep();
    const auto text = clipboardText(state.window);
    if (!text) return;
    const auto value = emTextToValue(state, *text);
    if (!value) return emBeep();
    showValue(state, *value);
    // Setting the text cleared the modified flag, but a paste is the user's change.
    state.base(EM_SETMODIFY, TRUE);
}

void showEntry(EmState& state, size_t index) {
    state.currentEntry = index;
    // The index must lie inside the table. Caret and selection end are both 0, so nothing is
    // selected.
    state.commit({state.codeTable[index].display});
}

void emCodeTypeAhead(EmState& state, char initial) {
    const size_t count = state.codeTable.size();
    for (size_t step = 0; step < count; ++step) {
        // The search starts with the current entry and goes round once: from 2 in a table of 4 it
        // tries 2, 3, 0 and 1. An entry that already fits is therefore shown again.
        const size_t index = (state.currentEntry.value_or(0) + step) % count;
        if (state.codeTable[index].display.starts_with(initial)) return showEntry(state, index);
    }
}

bool emSetMask(HWND window, std::string_view mask, Kind kind) {
    const StateRef state = emGetState(window);
    if (!state) return true;
    state->mask = Mask{mask, kind};
    state->overwrite = state->mask.overwrites();
    const bool accepted = state->mask.accepted;
    // The new mask is in force even when it was not accepted. With a code table the text stays;
    // otherwise a String mask starts with as many blanks as it is long, and other kinds with no
    // value.
    if (!state->usesCodeTable) {
        showValue(*state, kind == Kind::String ? Value{std::string(state->mask.length(), ' ')} : Value{});
    }
    return accepted;
}

void emShowValue(HWND window, const Value& value) {
    if (const StateRef state = emGetState(window)) showValue(*state, value);
}

void emSetValue(HWND window, std::string_view text) {
    const StateRef state = emGetState(window);
    if (!state) return;
    const Mask& mask = state->mask;
    // Numbers come here as they are shown, while emShowValue takes them as stored, hence unscaled.
    if (isNumeric(mask.kind)) return showValue(*state, unscaled(mask, numberValue(mask.kind, plainNumber(text))));
    if (isTemporal(mask.kind)) return showValue(*state, readDateTime(mask, text).value_or(nullDateTime));
    showValue(*state, std::string{text});
}

Value emGetValue(HWND window) {
    const StateRef state = emGetState(window);
    if (!state) return {};
    const Mask& mask = state->mask;
    const std::string text = state->line().text;
    const EmCodeEntry* entry = text.empty() ? nullptr : entryShownAs(*state, text);
    if (isTemporal(mask.kind)) {
        return dateTimeAnswer(mask, text, entry ? parseAs(mask.kind, entry->data) : readFields(mask, text));
    }
    if (entry) return entry->data;
    return isNumeric(mask.kind) ? numberAnswer(mask, text) : fieldCharacters(mask, text);
}

std::optional<EmFormatResult> emFormatValue(HWND window, const Value& value) {
    const StateRef state = emGetState(window);
    return state ? std::optional{emFormatValue(state->mask, state->table(), value)} : std::nullopt;
}

}  // namespace editmask
