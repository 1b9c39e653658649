/*
 * Applies one keystroke to a number: typing goes by the caret's side of the decimal separator, and
 * deleting goes by the selection or the next caret stop. Changes that can alter the grouping or
 * the digit count go through reformat, which reads the number back from the text and formats it
 * anew. The caret is carried over by its distance from the separator. The line and modes reach the
 * shared state at the end, so a path that returns early changes nothing there.
 */
#include "editmask/number_entry.h"

#include "editmask/caret.h"
#include "editmask/numbers.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using support::isDigit;

// One keystroke's work on a copy of the line and of the modes; the control sees nothing until it is committed.
class NumberEdit {
public:
    NumberEdit(EmState& state, Line line)
        : state{state},
          mask{state.mask},
          line{std::move(line)},
          first{state.firstPosition},
          overwrite{state.overwrite} {}

    void type(char c) {
        // Recorded before the selection goes, because typeDecimal then inserts instead of
        // overwriting.
        const bool replacing = line.hasSelection();
        if (replacing) deleteSelection();
        if (line.caret < first) line.moveTo(std::min(first, line.length()));

        // The separator key moves to the decimals. Behind the separator, or with no decimals in
        // the mask, it falls through and beeps.
        if (c == support::localeSettings().decimalSeparator && separator() >= line.caret) return typeSeparator();
        // A sign is taken at the first position alone. A refused character also leaves the
        // selection in place, since its deletion was never committed.
        if (!isDigit(c) && !(isSign(c) && line.caret == first && !inDecimals())) return emBeep();
        if (inDecimals()) return typeDecimal(c, replacing);
        if (line.caret >= mask.length()) return;
        c == '-' ? typeMinus() : typeInteger(c);
    }

    void remove(bool backwards) {
        if (line.hasSelection()) {
            deleteSelection();
            return commit();
        }
        // Backspace looks left from the character before the caret and may pass over positions
        // that are no stop. Delete acts only on a stop right at the caret.
        const auto stop = findCaretStop(mask, line, line.caret - (backwards ? 1 : 0), backwards ? -1 : 1);
        if (!stop || (!backwards && *stop != line.caret)) return;
        if (!mask.literals) overwrite = mask.overwrites();
        line.moveTo(*stop);
        // A digit under a '0' of the mask cannot vanish, so it becomes zero and its neighbours
        // stay: under "000", backspace after the 2 of "123" gives "103", not "013".
        if (backwards && mustShow(*stop)) {
            line.text[*stop] = '0';
        } else {
            line.text.erase(*stop, 1);
        }
        reformat();
        commit();
    }

private:
    // Without decimals in the mask there is no separator, whatever the text holds.
    int separator() const { return mask.decimals > 0 ? separatorIn(line.text) : -1; }
    bool inDecimals() const { return separator() >= 0 && line.caret > separator(); }
    // Under "###.00" the point is at 3, so "123.45" is full and "12.45" is not.
    bool isFull() const { return mask.decimals > 0 ? separator() == mask.point : line.length() >= mask.length(); }

    // Whether the digit at the position stands under a '0' of the mask, the two being aligned at the point.
    bool mustShow(int position) const {
        // Under "##0.00", "5.00" has its separator at 1 and the mask its point at 3. The shift of
        // 2 puts the 5 under the '0'.
        const int shift = separator() >= 0 ? mask.point - separator() : mask.length() - line.length();
        return isDigit(line.at(position)) && mask.at(position + shift).character == '0';
    }

    // A digit typed on such a zero replaces it, so 5 typed on the zero of "0.50" gives "5.50".
    bool onLoneZero() const {
        const auto integerEnd = separator() >= 0 ? separator() : line.length();
        const std::string_view integer = std::string_view{line.text}.substr(0, integerEnd);
        return line.at(line.caret) == '0' && std::ranges::count_if(integer, isDigit) == 1;
    }

    // The caret keeps its distance from the decimal separator, or from the end when there is none.
    void reformat() {
        // When "1234.00" becomes "1,234.00", a caret just before the separator moves from 4 to 5
        // and is still just before it.
        const auto anchor = [this] { return separator() >= 0 ? separator() : line.length(); };
        const int distance = line.caret - anchor();
        const std::string plain = shownNumber(mask, line.text);
        // Under a percent mask the shown 5 must go back to 0.05 first, because formatting scales
        // it up again. The code table is left out, so the text stays an editable number.
        const EmFormatResult shown = emFormatValue(mask, nullptr, unscaled(mask, numberValue(mask.kind, plain)));
        line.text = shown.text;
        first = shown.caret;
        // Zero has no sign, but the one typed on the way to -0.5 must stay.
        if (plain.starts_with('-') && hasDigits(plain) && !shownNumber(mask, line.text).starts_with('-')) {
            line.text.insert(first, 1, '-');
        }
        line.moveTo(std::min(std::max(anchor() + distance, first), line.length()));
    }

    void deleteSelection() {
        // Leading literals are kept: the erased range starts at the first position at the
        // earliest, and is empty when the selection ends before it.
        const int from = std::min(std::max(line.caret, first), line.selectionEnd);
        const bool fromStart = from <= first;
        const bool heldSeparator = separator() >= from && separator() < line.selectionEnd;
        line.text.erase(from, line.selectionEnd - from);
        line.moveTo(from);
        // The digits left over are read as decimals if they fit there: deleting "12." from "12.34"
        // gives .34, not 34. Deleting just the separator leaves four digits, too many for two
        // decimals, and gives 1234.
        if (heldSeparator && std::ranges::count_if(line.text, isDigit) <= mask.decimals) {
            line.text.insert(std::min(first, line.length()), 1, support::localeSettings().decimalSeparator);
        }
        reformat();
        overwrite = false;
        if (fromStart) line.moveTo(std::min(first, line.length()));
    }

    void typeSeparator() {
        // Integer digits between the caret and the separator go: the key pressed after the 1 of
        // "123.45" gives "1.45".
        line.text.erase(line.caret, separator() - line.caret);
        if (line.at(first) == '-' && !hasDigits(line.text.substr(0, line.caret))) line.text.insert(line.caret++, "0");
        reformat();
        line.moveTo(separator() >= 0 ? separator() + 1 : line.length());
        overwrite = mask.overwrites();
        commit();
    }

    void typeDecimal(char c, bool insert) {
        // Measured before the insertion, so afterwards it is the index of the digit pushed out of
        // the decimals. With "1.23" and 9 typed at the 2, overwriting drops the 2 for "1.93", and
        // inserting drops the 3 for "1.92".
        const int end = separator() + 1 + mask.decimals;
        if (line.caret >= end) return;
        line.text.insert(line.caret, 1, c);
        line.moveTo(line.caret + 1);
        const int surplus = insert ? end : line.caret;
        // The test for a digit keeps a percent sign or other trailing text from being erased.
        if (isDigit(line.at(surplus))) line.text.erase(surplus, 1);
        commit();
        if (line.caret == end && state.autoSkip) state.notify(EM_NOTIFY_AUTO_SKIP);
    }

    // There is no reformat here: a lone '-' has no digits and would come back as an unsigned zero.
    // A lone zero is kept behind the sign, so that "-0.5" can be typed.
    void typeMinus() {
        const char under = line.at(line.caret);
        const bool replaces = under == '-' || ((overwrite || isFull()) && isDigit(under) && !onLoneZero());
        line.text.replace(line.caret, replaces ? 1 : 0, "-");
        line.moveTo(line.caret + 1);
        commit();
    }

    void typeInteger(char c) {
        // A full number cannot grow, so the digit overwrites the next stop. When that stop is not
        // before the separator, the digit is inserted instead.
        overwrite |= isFull();
        const auto stop = findCaretStop(mask, line, line.caret, 1);
        const bool overDigit = overwrite && stop && (separator() < 0 || *stop < separator());
        if (overDigit) line.moveTo(*stop);
        // A plus typed on a minus takes its place, and reformat then drops the plus: "-5" becomes
        // "5".
        const bool overSign = line.at(line.caret) == '-' && stop == line.caret;
        line.text.replace(line.caret, overDigit || overSign || onLoneZero() ? 1 : 0, 1, c);
        line.moveTo(line.caret + 1);
        // An overwritten digit leaves the others where they are, even when it is a leading zero.
        if (!overDigit || overSign || c == '+') reformat();
        // Filling the last place turns overwriting on, and the caret is then advanced through
        // commitAndAdvance, which needs the modes stored beforehand.
        overwrite = overDigit || isFull();
        if (!overwrite) return commit();
        keepModes();
        commitAndAdvance(state, line);
    }

    void keepModes() {
        state.firstPosition = first;
        state.overwrite = overwrite;
    }

    // The modes go first, so that state.commit already finds those that belong to the new line.
    void commit() {
        keepModes();
        state.commit(line);
    }

    EmState& state;
    const Mask& mask;
    Line line;
    int first;
    bool overwrite;
};

}  // namespace

void emCharNumber(EmState& state, Line line, char c) { NumberEdit{state, std::move(line)}.type(c); }

void deleteInNumber(EmState& state, bool backwards) { NumberEdit{state, state.line()}.remove(backwards); }

}  // namespace editmask
