/*
 * Converts stored names into the form that the DBMS takes and appends pieces of SQL to a buffer
 * that the caller owns. A name is cut at its dots and each part is delimited by itself; in a
 * column or join reference, a name with a part that is no plain identifier counts as an expression
 * and passes unchanged. The constructor asks the interface once whether owners are qualified, and
 * both column and table names follow that answer. An append past the length limit throws
 * MalformedSelect, so a write of several pieces can stop halfway.
 */
#include "db/dbi/select_writer.h"

#include "db/dbi/sql_cursor.h"
#include "db/dbi/structured_reader.h"
#include "db/dbi/transaction.h"
#include "resources/dbi_ids.h"
#include "support/os/module.h"

namespace db {
namespace {

constexpr size_t referenceParts = 3;

// Each sub-select doubles the indent of its select part, so a short hostile text could fill the memory.
constexpr size_t longestStatement = 16 * 1024 * 1024;

// The last part keeps any further dots.
std::vector<std::string_view> splitAtDots(std::string_view name, size_t mostParts) {
    // With mostParts 3, "a.b.c.d" gives "a", "b" and "c.d". An empty name gives one empty part, so
    // the result has at least one.
    std::vector<std::string_view> parts;
    for (size_t dot = 0; parts.size() + 1 < mostParts && (dot = name.find('.')) != std::string_view::npos;) {
        parts.push_back(name.substr(0, dot));
        name.remove_prefix(dot + 1);
    }
    parts.push_back(name);
    return parts;
}

}  // namespace

const SqlWords& sqlWords() {
    using support::loadString;
    // Loaded at the first call and kept, so views of these words, like the dot in delimitedParts,
    // stay valid.
    static const SqlWords words{
        .select = loadString(IDS_SQL_SELECT),
        .distinct = loadString(IDS_SQL_DISTINCT),
        .from = loadString(IDS_SQL_FROM),
        .holdLock = loadString(IDS_SQL_HOLDLOCK),
        .where = loadString(IDS_SQL_WHERE),
        .conjunction = loadString(IDS_SQL_AND),
        .groupBy = loadString(IDS_SQL_GROUP_BY),
        .all = loadString(IDS_SQL_ALL),
        .having = loadString(IDS_SQL_HAVING),
        .unionWord = loadString(IDS_SQL_UNION),
        .orderBy = loadString(IDS_SQL_ORDER_BY),
        .ascending = loadString(IDS_SQL_ASC),
        .descending = loadString(IDS_SQL_DESC),
        .dot = loadString(IDS_SQL_DOT),
        .comma = loadString(IDS_SQL_COMMA),
        .open = loadString(IDS_SQL_OPEN),
        .close = loadString(IDS_SQL_CLOSE),
        .margin = loadString(IDS_SQL_MARGIN),
    };
    return words;
}

SelectWriter::SelectWriter(DbiTransaction& transaction, std::string& sql)
    : transaction_{transaction},
      sql_{sql},
      qualifiesOwners_{static_cast<uint16_t>(ask(transaction, DbiOpSyntaxQualifiers).number) != 0} {}

void SelectWriter::append(std::string_view piece) {
    // Checked before the text grows, so a piece that is refused leaves the statement as it was.
    require(sql_.size() + piece.size() <= longestStatement);
    sql_ += piece;
}

// Without a line feed, rfind gives npos, and npos + 1 wraps to 0: the indent is then the whole
// length, 7 after "SELECT ".
void SelectWriter::indentToHere() { indent_ = sql_.size() - (sql_.rfind('\n') + 1); }

bool SelectWriter::isPlainReference(std::string_view name) const {
    // One part more than is tested, so that the third part is judged without the dots and text
    // behind it.
    std::vector<std::string_view> parts = splitAtDots(name, referenceParts + 1);
    parts.resize(std::min(parts.size(), referenceParts));
    return std::ranges::all_of(parts, [this](auto part) { return isPlainIdentifier(transaction_, std::string{part}); });
}

std::string SelectWriter::delimitedParts(std::string_view name, size_t mostParts) const {
    std::string text;
    std::string_view dot;
    for (const std::string_view part : splitAtDots(name, mostParts)) {
        text.append(dot).append(delimited(transaction_, part));
        dot = sqlWords().dot;
    }
    return text;
}

std::string SelectWriter::columnReference(std::string_view name) const {
    if (!isPlainReference(name)) return std::string{name};
    // With qualified owners, "o.t.c" is written as t.c, while "t.c" keeps both parts.
    if (qualifiesOwners_ && splitAtDots(name, referenceParts).size() == referenceParts)
        return delimitedParts(name.substr(name.find('.') + 1), referenceParts - 1) + ' ';
    return delimitedParts(name, referenceParts) + ' ';
}

std::string SelectWriter::joinReference(std::string_view name) const {
    return isPlainReference(name) ? delimitedParts(name, referenceParts) : std::string{name};
}

std::string SelectWriter::tableName(std::string_view name) const {
    const std::string_view user = orEmpty(transaction_.userId);
    std::string text;
    // The user becomes the owner only of a name without a dot: "emp" gets the prefix, "hr.emp"
    // does not.
    if (qualifiesOwners_ && !user.empty() && name.find('.') == std::string_view::npos)
        text = delimited(transaction_, user) + sqlWords().dot;
    return text + delimitedParts(name, 2) + ' ';
}

std::string SelectWriter::conditionOperand(std::string text) const {
    const char quote = identifierQuote(transaction_);
    // Removes each quote character in the operand, not just the outer pair, but only when the
    // operand begins with one.
    if ((transaction_.connectFlags & DbiConnectNoQuotes) && withoutLeadingBlanks(text).starts_with(quote))
        std::erase(text, quote);
    return text;
}

}  // namespace db
