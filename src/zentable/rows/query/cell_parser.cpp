// Reading what the user types into a criteria cell: an optional connector, an operator and a value.
#include <array>

#include "support/text/ascii.h"
#include "support/text/tokenizer.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/criteria.h"
#include "zentable/rows/query/required.h"

namespace zentable {
namespace {

using support::Token;
using Kind = ZtCriteriaTokenKind;

// An operator token has to equal one of these in full, so != is not an operator here and
// operatorAndValue refuses it.
constexpr std::array relationalOperators = {"<", "<=", "<>", "=", ">", ">="};

bool isConnector(std::string_view word) {
    return support::equalsNoCase(word, "and") || support::equalsNoCase(word, "or");
}

bool isRelational(std::string_view text) {
    return std::ranges::find(relationalOperators, text) != relationalOperators.end();
}

// The dot is left out on purpose for names in isKnownArgument, which end at it; isArithmetic lets
// it through itself for qualified names.
bool isNameCharacter(char c) { return support::isAlnum(c) || c == '_' || c == '$' || c == '#' || c == '@'; }

// What a numeric column may compare with besides a number: numbers, column names and ":name" references, each
// perhaps signed, joined by + - * /. Anything else could change the statement beyond one condition.
bool isArithmetic(std::string_view text) {
    // Without this test, 1--2 would pass below as a minus and a signed 2, while SQL reads the two
    // dashes as the start of a comment.
    if (text.find("--") != std::string_view::npos || text.find("/*") != std::string_view::npos) return false;
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && support::isSpace(text[at])) ++at;
    };
    // Moves past one operand and answers whether there was one. A sign or a colon with nothing
    // after it counts as none.
    const auto operand = [&] {
        skipBlanks();
        while (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
            skipBlanks();
        }
        const size_t start = at;
        if (at < text.size() && text[at] == ':') ++at;
        if (at < text.size() && (support::isDigit(text[at]) || text[at] == '.')) {
            while (at < text.size() && (support::isDigit(text[at]) || text[at] == '.')) ++at;
            // The exponent's sign belongs to the number: 1e-5 is one operand, not a subtraction.
            if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
                ++at;
                if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
                while (at < text.size() && support::isDigit(text[at])) ++at;
            }
            return at > start;
        }
        // A name, perhaps qualified: owner.table.column.
        const size_t nameStart = at;
        while (at < text.size() && (isNameCharacter(text[at]) || (text[at] == '.' && at > nameStart))) ++at;
        // A trailing dot is refused, so owner.table. fails while owner.table.column passes.
        return at > nameStart && !support::isDigit(text[nameStart]) && text[at - 1] != '.';
    };
    // One operand, then pairs of an operator and an operand up to the end. "price * 1.1" passes;
    // "5 or 1=1" stops at the o, which is no operator, and fails; an empty text fails on the first
    // operand.
    if (!operand()) return false;
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        if (std::string_view{"+-*/"}.find(text[at]) == std::string_view::npos) return false;
        ++at;
        if (!operand()) return false;
    }
    return true;
}

// Doubles each quote so that the text cannot close its own literal: O'Brien becomes 'O''Brien'.
std::string quotedItem(std::string_view text) {
    std::string item{"'"};
    for (const char c : text) item += c == '\'' ? std::string{"''"} : std::string{c};
    return item + '\'';
}

// Reads one cell, once, from left to right. Tokens go into the cell as soon as they are
// recognised, so a parse that fails may leave a connector or an operator behind, and the caller
// has to clear the cell. Values are often taken as raw text rather than as tokens, which is why
// the start of each token is tracked beside the tokenizer.
class CellParser {
public:
    CellParser(ZtInstance& instance, std::string_view text, int column, int32_t row, ZtCriteriaCell& cell)
        : instance{instance},
          text{text},
          column{column},
          row{row},
          cell{cell},
          numeric{isNumeric(instance.table->columns[column].type)},
          tokens{text} {}

    bool parse() {
        const bool holdsComment =
            text.find("--") != std::string_view::npos || text.find("/*") != std::string_view::npos;
        // Tested on the whole cell because a plain number and the items of an in list never go
        // through isArithmetic. A text column keeps such marks as part of its value.
        if (numeric && holdsComment) return false;
        Token first = next();
        if (first.kind == SH_TOKEN_IDENTIFIER && isConnector(first.text)) {
            // A connector needs an earlier criterion to join to, so it is refused in the first
            // filled cell.
            if (!hasEarlierCriteria()) return false;
            cell.add(Kind::Connector, first.text);
            first = next();
            // Only one connector is taken. "and > 5" gives the connector, the operator > and the
            // value 5; a word after the connector goes on to afterWord like the first word of a
            // cell.
            if (first.kind != SH_TOKEN_IDENTIFIER) {
                giveBack(std::move(first));
                return operatorAndValue();
            }
        }
        if (first.kind == SH_TOKEN_IDENTIFIER) return afterWord(first.text);
        giveBack(std::move(first));
        return operatorAndValue();
    }

private:
    const Token& peek() {
        // The start is noted before the tokenizer looks ahead, and only on the first peek, so that
        // looking twice does not move it.
        if (!peeked) nextStart = tokens.position();
        peeked = true;
        return tokens.peek();
    }

    Token next() {
        peek();
        peeked = false;
        lastStart = nextStart;
        return tokens.next();
    }

    // Takes back only the token read last, since lastStart remembers a single start. Marking it as
    // peeked keeps peek from overwriting that start with the tokenizer's present position.
    void giveBack(Token token) {
        tokens.reject(std::move(token));
        peeked = true;
        nextStart = lastStart;
    }

    bool atEnd() { return peek().kind == SH_TOKEN_END; }

    // The text from the start of the last token read.
    std::string raw() const {
        size_t start = lastStart;
        while (start < text.size() && support::isSpace(text[start])) ++start;
        return std::string{text.substr(std::min(start, text.size()))};
    }

    // Rules for a cell that starts with a word: like, not like, in, or a value of its own.
    bool afterWord(const std::string& word) {
        if (support::equalsNoCase(word, "like")) {
            cell.add(Kind::Operator, "like");
            return typedValue();
        }
        if (support::equalsNoCase(word, "in")) {
            cell.add(Kind::Operator, "in");
            return inList();
        }
        std::string prefix;
        if (support::equalsNoCase(word, "not")) {
            Token after = next();
            if (after.kind == SH_TOKEN_IDENTIFIER && support::equalsNoCase(after.text, "like")) {
                cell.add(Kind::Operator, "not like");
                return typedValue();
            }
            // The word after "not" has been read by now, so raw starts at that word and the "not"
            // has to be put back in front.
            prefix = "not ";
        }
        // A numeric column takes a column name only after an operator: "> cost" can pass, "cost"
        // alone cannot.
        if (numeric) return false;
        cell.add(Kind::Operator, "=", true);
        // The rest of the cell is one value, blanks and all: "new york" is compared as a whole.
        return addValue(prefix + raw());
    }

    bool operatorAndValue() {
        Token sign = next();
        if (sign.kind == SH_TOKEN_OTHER && isRelational(sign.text)) {
            cell.add(Kind::Operator, sign.text);
        } else if (sign.kind == SH_TOKEN_OTHER && sign.text != "-" && sign.text != "+") {
            return false;
        } else {
            // A number, a quoted text or a leading sign is already part of the value, so it goes
            // back and an unwritten equals sign stands in for the operator.
            giveBack(std::move(sign));
            cell.add(Kind::Operator, "=", true);
        }
        return typedValue();
    }

    bool typedValue() {
        Token value = next();
        const bool isNumber = value.kind == SH_TOKEN_INTEGER || value.kind == SH_TOKEN_REAL;
        // A numeric column writes its value unquoted, so a string there must be as harmless as the raw text.
        if (numeric && value.kind == SH_TOKEN_STRING && !isArithmetic(value.text)) return false;
        // Nothing may follow a quoted text. In a text column a number is not taken here but as raw
        // text, so "12 main st" stays whole.
        if ((numeric && isNumber) || value.kind == SH_TOKEN_STRING) return atEnd() && addValue(value.text);
        const std::string rest = raw();
        if (rest.starts_with(':') && !isKnownArgument(rest.substr(1))) return false;
        if (numeric && !isArithmetic(rest)) return false;
        return addValue(rest);
    }

    // Builds the bracketed list as SQL text: in a text column, in (north, south) is stored as
    // ('north','south'). An empty list fails because an item must come first, and a numeric column
    // takes unsigned numbers only.
    bool inList() {
        if (next().kind != SH_TOKEN_LEFT_PAREN) return false;
        std::string list{"("};
        for (;;) {
            Token item = next();
            const bool isNumber = item.kind == SH_TOKEN_INTEGER || item.kind == SH_TOKEN_REAL;
            const bool isWord = item.kind == SH_TOKEN_IDENTIFIER || item.kind == SH_TOKEN_STRING;
            if (numeric ? !isNumber : !isWord) return false;
            list += numeric ? item.text : quotedItem(item.text);
            const Token after = next();
            if (after.kind == SH_TOKEN_RIGHT_PAREN) break;
            if (after.kind != SH_TOKEN_OTHER || after.text != ",") return false;
            list += ',';
        }
        return atEnd() && addValue(list + ')');
    }

    // Answers true so that callers can end with it, after atEnd where nothing may follow.
    bool addValue(std::string value) {
        cell.add(Kind::Value, std::move(value));
        return true;
    }

    // The criteria grid of a dialog that was given an argument table knows which arguments there are.
    bool isKnownArgument(std::string_view reference) const {
        const ShHash* names = instance.query ? instance.query->argumentNames : nullptr;
        if (!names) return true;
        // The name ends at the first character that cannot be in one: for "dept + 1" the table is
        // asked for dept.
        size_t length = 0;
        while (length < reference.size() && isNameCharacter(reference[length])) ++length;
        const std::string name{reference.substr(0, length)};
        return shhash_search(const_cast<ShHash*>(names), name.c_str()) != nullptr;
    }

    bool hasEarlierCriteria() const {
        ZtCriteriaBuffer& criteria = instance.table->criteria.get();
        const int32_t first = hasSortRow(instance) ? 1 : 0;
        for (int32_t earlier = first; earlier <= row; ++earlier) {
            // Rows above count in full, this row only to the left of the cell. For column 3 of row
            // 2, that is all of row 1 and columns 1 and 2 of row 2. The sort row is skipped
            // because it holds no criterion.
            const int last = earlier < row ? static_cast<int>(criteria.columns.size()) - 1 : column - 1;
            for (int left = 1; left <= last; ++left) {
                const ZtCriteriaCell* found = criteria.cell(left, earlier);
                if (found && !found->empty()) return true;
            }
        }
        return false;
    }

    ZtInstance& instance;
    // Only a view: the caller's text has to outlive the parser.
    std::string_view text;
    int column;
    int32_t row;
    ZtCriteriaCell& cell;
    bool numeric;
    support::Tokenizer tokens;
    size_t nextStart = 0;
    size_t lastStart = 0;
    bool peeked = false;
};

// Asks about the table's current column; where that has no column object, nothing is required.
bool currentColumnRequires(const ZtInstance& instance) {
    const ColumnObject* current = currentColumnObject(*instance.table);
    return current && current->criteriaRequired;
}

}  // namespace

// Answers whether the text is accepted. The row counts from 0 and includes the sort row, whose
// text is kept as it is without parsing.
bool ztQueryParseCell(ZtInstance& instance, std::string_view text, int column, int32_t row) {
    ZtTable& table = *instance.table;
    if (!table.criteria || !table.hasColumn(column) || row < 0 || row >= table.criteriaRows.count()) return false;
    ZtCriteriaBuffer& criteria = table.criteria.get();

    if (hasSortRow(instance) && row == 0) {
        ZtCriteriaCell& sort = criteria.makeCell(column, 0);
        sort.tokens.clear();
        sort.add(Kind::Value, std::string{text});
        return true;
    }

    if (text.empty()) {
        // Looked up first because makeCell would create a missing cell; here it only gives write
        // access to one that exists.
        ZtCriteriaCell* existing =
            criteria.cellsOf(column) && criteria.cell(column, row) ? &criteria.makeCell(column, row) : nullptr;
        if (!existing) return !currentColumnRequires(instance) || !ztQueryCheckRequired(instance, column);
        // The cell is emptied before the check, so that the check runs on the column as it would
        // be left, and gets its tokens back if that is refused.
        ZtCriteriaCell kept = std::exchange(*existing, {});
        if (currentColumnRequires(instance) && ztQueryCheckRequired(instance, column)) {
            *existing = std::move(kept);
            return false;
        }
        return true;
    }

    ZtCriteriaCell& cell = criteria.makeCell(column, row);
    cell.tokens.clear();
    // An argument marker stands for a retrieval argument in the stored SELECT.
    if (text.find(argumentMarker) != std::string_view::npos || !CellParser{instance, text, column, row, cell}.parse()) {
        // Drops what was stored before the parse failed, such as the operator of a refused value.
        cell.tokens.clear();
        return false;
    }
    return !currentColumnRequires(instance) || !ztQueryCheckRequired(instance, column);
}

}  // namespace zentable
