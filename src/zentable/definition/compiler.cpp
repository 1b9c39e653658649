/*
 * Compiles definition text into a new report instance, and holds the two public calls that create
 * and free one. The text opens with a release line, followed by statements made of a word, an
 * optional index and a body in parentheses. A table maps the word to the reader that consumes the
 * body and writes into the shared context. Readers throw SyntaxError, which is caught in one place
 * and turned into a message with the tokenizer's position. The finishing pass runs once all
 * statements are read and a table is known to exist.
 */
#include "zentable/definition/compiler.h"

#include <zentable/definition.h>

#include "resources/definition_ids.h"
#include "support/os/module.h"
#include "zentable/definition/finishing_pass.h"
#include "zentable/definition/object_statement.h"
#include "zentable/definition/readers.h"
#include "zentable/definition/report_statements.h"
#include "zentable/definition/table_statement.h"
#include "zentable/model/messages.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;
using Kind = ZtObjectKind;

// A statement that reads columns or expressions needs the table, and fixes it: what it made holds column numbers.
enum class TableRole { None, Uses, Declares };

// The loop takes the opening parenthesis before `compile` runs and the closing one after it, so a
// reader has to stop in front of the latter.
struct Statement {
    TableRole role;
    // `index` matters to the header statement alone; the other entries ignore it.
    void (*compile)(Context& context, int index);
};

// The kind is a template argument because a lambda that captured it would not convert to a plain
// function pointer.
template <Kind kind>
constexpr Statement objectStatement{TableRole::Uses, [](Context& context, int) { compileObject(context, kind); }};

// The reader of "combine" consumes nothing, so that word passes only with empty parentheses.
constexpr ZtKeyword<Statement> statements[] = {
    {"bitmap", objectStatement<Kind::Bitmap>},
    {"column", objectStatement<Kind::Column>},
    {"combine", {TableRole::None, [](Context&, int) {}}},
    {"compute", objectStatement<Kind::Compute>},
    {"crosstab", objectStatement<Kind::Crosstab>},
    {"data", {TableRole::Uses, [](Context& c, int) { ztCompileData(c); }}},
    {"detail", {TableRole::None, [](Context& c, int) { compileBand(c, c.instance.detail); }}},
    {"ellipse", objectStatement<Kind::Ellipse>},
    {"footer", {TableRole::None, [](Context& c, int) { compileBand(c, c.instance.footer); }}},
    {"graph", objectStatement<Kind::Graph>},
    {"group", {TableRole::Uses, [](Context& c, int) { ztCompileGroup(c); }}},
    {"header", {TableRole::None, ztCompileHeader}},
    {"line", objectStatement<Kind::Line>},
    {"ole", objectStatement<Kind::Ole>},
    {"oval", objectStatement<Kind::Ellipse>},
    {"rectangle", objectStatement<Kind::Rectangle>},
    {"report", objectStatement<Kind::Report>},
    {"roundrectangle", objectStatement<Kind::RoundRectangle>},
    {"sparse", {TableRole::None, [](Context& c, int) { ztCompileSparse(c); }}},
    {"summary", {TableRole::None, [](Context& c, int) { compileBand(c, c.instance.summary); }}},
    {"table", {TableRole::Declares, [](Context& c, int) { compileTable(c); }}},
    {"tableblob", objectStatement<Kind::TableBlob>},
    {"text", objectStatement<Kind::Text>},
    {"zentable", {TableRole::None, [](Context& c, int) { ztCompileReportAttrs(c); }}},
};

// Releases 2 to 5 all mean the same.
bool ztCompileRelease(Context& context) {
    if (!context.tokens.accept(SH_TOKEN_IDENTIFIER, "release")) return false;
    // A missing number counts as 0, which the range test below refuses.
    const int64_t release = ztReadNumber(context).value_or(0);
    return release >= 2 && release <= 5 && acceptMark(context, ";");
}

void ztCompileStatements(Context& context) {
    // Several TABLE statements may follow each other, but once a column or another user of the
    // table has been read, the next TABLE is a syntax error.
    bool tableUsed = false;
    while (!context.tokens.atEnd()) {
        const std::string word = readWord(context);
        const std::optional<int> index = readHeaderIndex(context);
        const std::optional<Statement> statement = ztKeywordLookup(word, statements);
        require(statement && context.tokens.accept(SH_TOKEN_LEFT_PAREN));
        // An index after any other word is an error, even if it is 1.
        require(!index || support::equalsNoCase(word, "header"));
        require(statement->role != TableRole::Uses || context.instance.table);
        require(statement->role != TableRole::Declares || !tableUsed);
        tableUsed |= statement->role == TableRole::Uses;

        statement->compile(context, index.value_or(1));
        require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
    }
    // The finishing pass relies on a table, so a text without one is refused here, with the
    // position at its end.
    require(context.instance.table != nullptr);
}

// A line or column can exceed the 16 bits of a message's number, so both go in as texts.
std::string ztCompileError(const support::Tokenizer& tokens) {
    return ztMessage(IDS_INCORRECT_SYNTAX, std::to_string(tokens.line()), std::to_string(tokens.column()));
}

// A caller's buffer takes the text and rules out the message box. Without a buffer the box appears
// unless the environment is quiet, and no environment counts as not quiet.
void deliverError(const std::string& error, char* errorText, const ZtEnvironment* environment) {
    if (errorText) {
        support::copyText(errorText, ZT_ERROR_TEXT_SIZE, error);
    } else if (!environment || !environment->quiet) {
        MessageBoxA(nullptr, error.c_str(), messageText(IDS_COMPILE_ERROR_TITLE).c_str(),
                    MB_TASKMODAL | MB_ICONEXCLAMATION);
    }
}

}  // namespace

InstancePtr compileDefinition(std::string_view source, ZtEnvironment* environment, std::string& error) {
    InstancePtr instance = makeInstance(environment);
    {
        // The context refers to the instance and the tokenizer, so it is declared last and
        // destroyed first, on the early returns too.
        support::Tokenizer tokens{source};
        ZtCompileContext context{*instance, tokens};
        context.compiling = context.columnsPending = true;
        if (!ztCompileRelease(context)) {
            error = messageText(IDS_INCORRECT_RELEASE);
            return nullptr;
        }
        try {
            ztCompileStatements(context);
        } catch (const SyntaxError&) {
            // The tokenizer still stands where reading stopped, so it must be declared outside the
            // try block.
            error = ztCompileError(tokens);
            return nullptr;
        }
        ztCompileFinish(context);
    }
    return instance;
}

}  // namespace zentable

ZtInstance* ZTAPI ztCompile(const char* source, char* errorText, ZtEnvironment* environment, void*) try {
    if (!source || !*source) {
        // An empty text lacks its release line before anything else.
        if (errorText) LoadStringA(support::moduleHandle(), IDS_INCORRECT_RELEASE, errorText, ZT_ERROR_TEXT_SIZE);
        return nullptr;
    }
    std::string error;
    zentable::InstancePtr instance = zentable::compileDefinition(source, environment, error);
    if (!instance) zentable::deliverError(error, errorText, environment);
    // After a failure the pointer is empty and this returns null. Otherwise ownership passes to
    // the caller, who gives it back through ztFree.
    return instance.release();
} catch (const std::exception&) {
    if (errorText) LoadStringA(support::moduleHandle(), IDS_ENGINE_OUT_OF_MEMORY, errorText, ZT_ERROR_TEXT_SIZE);
    return nullptr;
}

int32_t ZTAPI ztFree(ZtInstance* instance) {
    if (!instance) return 0;
    // Whether the instance is live has to be asked first, since only then may its window be looked
    // at. An instance that still has a window is left alone, and the result is 1 all the same.
    if (zentable::liveInstance(instance) && !instance->window) zentable::endInstance(*instance);
    return 1;
}
