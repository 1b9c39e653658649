/*
 * Reads the number at the start of a text; the local variants first normalize the user's
 * separators.
 */
#include "zentable/expression/number_text.h"

#include "support/locale/number_text.h"
#include "support/text/ascii.h"
#include "zentable/expression/expr.h"

namespace zentable {

std::optional<double> leadingDouble(std::string_view text) {
    text = support::trimLeft(text);
    const size_t sign = text.starts_with('-') || text.starts_with('+');
    // The first digit or point must stand right behind the optional sign: "-5" has it at 1, but "-
    // 5" at 2, so that gives 0.
    if (text.find_first_of(".0123456789") != sign) return 0;
    return support::plainReal(text);
}

double leadingNumber(std::string_view text) { return leadingDouble(text).value_or(nullNumber); }

std::optional<double> localDouble(std::string_view text) { return leadingDouble(support::normalizeReal(text)); }

double localNumber(std::string_view text) { return localDouble(text).value_or(nullNumber); }

}  // namespace zentable
