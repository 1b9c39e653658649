// The clauses of a table column that the catalog adds: its validation rule and its values, and the retrieval
// arguments of the table.
#include "zentable/properties/generate/column_clauses.h"

#include "support/text/ascii.h"
#include "zentable/properties/generate/pieces.h"
#include "zentable/properties/generate/table_statement.h"

namespace zentable::generate {
namespace {

// The rule with every "@name" replaced, and quotes kept for an expression inside double quotes.
std::string convertRule(std::string_view rule, std::string_view replacement) {
    std::string converted;
    // Holds the quote that opened the current string, or '\0' outside one. An '@' inside a string
    // is ordinary text and is copied unchanged.
    char quote = '\0';
    for (size_t index = 0; index < rule.size(); ++index) {
        const char c = rule[index];
        const char next = index + 1 < rule.size() ? rule[index + 1] : '\0';
        if (quote == '\0') {
            const auto high = [](char character) { return static_cast<unsigned char>(character) > 127; };
            if (c == '@' && (support::isAlpha(next) || high(next))) {
                ++index;
                // Stops on the last character of the name, and the outer loop then steps past it.
                // With a numeric column "@qty > 0" becomes " real(gettext())  > 0". A dot is not
                // part of a name, so "@a.b" keeps ".b".
                while (index + 1 < rule.size() && (support::isAlnum(rule[index + 1]) || rule[index + 1] == '_' ||
                                                   rule[index + 1] == '$' || high(rule[index + 1])))
                    ++index;
                converted += replacement;
            } else if (c == '\'' || c == '"') {
                // Opening quotes get a tilde here and closing ones below, so 'A' comes out as
                // ~'A~'.
                converted += '~';
                converted += c;
                quote = c;
            } else if (c == '~' && (next == '\'' || next == '"')) {
                // An already escaped quote gets a doubled tilde and an escaped quote. Both
                // characters are consumed, so the quote does not open a string.
                converted += "~~~";
                converted += next;
                ++index;
            } else {
                converted += c;
            }
        } else if (c == '~' && next == quote) {
            // The escaped quote does not end the string, which is why this case is tested before
            // the plain quote.
            converted += "~~~";
            converted += next;
            ++index;
        } else {
            // The other kind of quote is escaped too, but only the one that opened the string
            // closes it.
            if (c == '\'' || c == '"' || c == '~') converted += '~';
            converted += c;
            if (c == quote) quote = '\0';
        }
    }
    return converted;
}

// The blanks around each call keep it apart from neighbouring words. Null means the type has no
// conversion.
const char* ruleReplacement(int32_t dataType) {
    if (isNumericType(dataType)) return " real(gettext()) ";
    switch (dataType) {
    case 1:
    case 2:
    case 14: return " gettext() ";
    case 7: return " date(gettext()) ";
    case 8: return " time(gettext()) ";
    case 9: return " datetime(gettext()) ";
    default: return nullptr;
    }
}

}  // namespace

void writeValidation(GenContext& context, const DbiColumnDesc& column) {
    ShHash* rules = context.transaction->validationHash;
    const auto* entry =
        rules ? static_cast<const DbiDictionaryEntry*>(shhash_search(rules, column.validation)) : nullptr;
    if (!entry) return;
    if (entry->text && *entry->text) {
        const char* replacement = ruleReplacement(column.dataType);
        // Leaves before the message as well, so a rule that cannot be converted writes neither
        // clause.
        if (!replacement) return;
        context << " validation=\"" << convertRule(entry->text, replacement) << "\"";
    }
    if (entry->secondText && *entry->secondText)
        context << " validationmsg=\"" << convertRule(entry->secondText, " gettext() ") << "\"";
}

void writeValues(GenContext& context, const char* styleName) {
    const DecodedStyle decoded{context, styleName};
    const DbiEditStyle* style = decoded.get();
    if (!style) return;
    const uint32_t kind = style->flags & 0xFF;
    // Bit 4 marks the style whose table must first be split into states; the others write theirs
    // as stored.
    if ((kind & (1 | 2 | 8 | 32)) && !(kind & 4) && style->codeTable) {
        context << " values=\"" << escaped(style->codeTable) << "\" ";
    } else if (context.isQuery() && (kind & 4)) {
        context << " values=\"";
        // Every value is followed by a slash, the last too: Y and N give "Y/N/".
        for (const std::string& value : checkBoxStates(support::orEmpty(style->codeTable)).values)
            context << escaped(value) << "/";
        context << "\" ";
    }
}

void writeArguments(GenContext& context) {
    if (!context.arguments) return;
    // Indexed by the argument's type, 0 to 10; a greater type is written as no word.
    static constexpr const char* types[] = {"",           "number",   "numberlist",   "string",
                                            "stringlist", "datetime", "datetimelist", "date",
                                            "datelist",   "time",     "timelist"};
    context << "\r\narguments=(";
    const int count = context.arguments->count;
    for (int index = 0; index < count; ++index) {
        const DbiSelectArg& argument = context.arguments->items[index];
        const std::string_view name{argument.name, strnlen(argument.name, sizeof argument.name - 1)};
        // The last argument also closes the clause: types 1 and 7 give (("id", number), ("since",
        // date)).
        context << "(\"" << escaped(name) << "\", " << (argument.type <= 10 ? types[argument.type] : "")
                << (index + 1 < count ? "), " : "))");
    }
}

}  // namespace zentable::generate
