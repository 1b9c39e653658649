// The two entries that generate a definition: from a SELECT that the database describes, and from a description that
// the caller fills in.
#include <zentable/generate.h>

#include <algorithm>
#include <cstdlib>

#include "resources/generate_ids.h"
#include "support/storage/pool_resource.h"
#include "zentable/model/messages.h"
#include "zentable/properties/generate/layouts.h"
#include "zentable/properties/generate/style_string.h"

namespace zentable::generate {
namespace {

// Reads the leading decimal number of a description text, at most its first 30 characters. A null
// text or one without leading digits gives 0, so callers can treat 0 as not given: "700" gives
// 700, "12pt" gives 12.
long firstNumber(const char* text) {
    if (!text) return 0;
    return std::strtol(std::string{std::string_view{text}.substr(0, 30)}.c_str(), nullptr, 10);
}

// The flag counts as off when it is null or starts with 0. Text that starts with another character
// turns it on.
bool isSet(const char* flag) { return flag && *flag != '0'; }

// The font of the description's texts, for measuring what a rebuilt crosstab shows.
support::Font textFontOf(const GenContext& context, const ZtGenFontText& text) {
    LOGFONTA font{};
    font.lfHeight = fontTextHeightPixels(context, firstNumber(text.height));
    // A width of 0 is not converted: lfWidth then stays 0, which lets GDI pick the width that
    // suits the height.
    if (const long width = firstNumber(text.width)) font.lfWidth = unitsToPixelsX(context, static_cast<int32_t>(width));
    font.lfWeight = static_cast<LONG>(firstNumber(text.weight));
    font.lfCharSet = static_cast<BYTE>(firstNumber(text.charset));
    font.lfItalic = static_cast<BYTE>(isSet(text.italic));
    font.lfUnderline = static_cast<BYTE>(isSet(text.underline));
    const long pitch = firstNumber(text.pitch);
    // The codes are the ones that pitchCode and familyCode write, read backwards. Pitch 2 with
    // family 2 becomes VARIABLE_PITCH | FF_SWISS. Codes outside the known ranges add no bits.
    font.lfPitchAndFamily = pitch == 1 ? FIXED_PITCH : pitch == 2 ? VARIABLE_PITCH : 0;
    constexpr BYTE families[] = {FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT, FF_DECORATIVE};
    if (const long family = firstNumber(text.family); family >= 1 && family <= 5)
        font.lfPitchAndFamily |= families[family - 1];
    // The face is cut to LF_FACESIZE - 1 characters, which leaves room for the terminating null in
    // the fixed array.
    support::copyText(font.lfFaceName, std::string_view{support::orEmpty(text.face)}.substr(0, LF_FACESIZE - 1));
    return support::Font{font};
}

void readScreen(GenContext& context) {
    const support::WindowDc screen{nullptr};
    // Zeroed first, so a failed GetTextMetricsA leaves zeros. The bounds below then still give a
    // character cell and a resolution of at least 1; screenLineHeight keeps the plain value.
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    context.screenCharacterWidth = std::max<int32_t>(metrics.tmAveCharWidth, 1);
    context.screenCharacterHeight = std::max<int32_t>(metrics.tmHeight, 1);
    context.screenLineHeight = metrics.tmHeight;
    context.pixelsPerInchX = std::max(GetDeviceCaps(screen, LOGPIXELSX), 1);
    context.pixelsPerInchY = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
}

using Writer = bool (*)(GenContext&);

// Picks the writer for a SELECT. A crosstab starts out with the tabular writer here, and a style
// without a case of its own, such as Nested, gets the list.
Writer sqlWriter(GenStyle style) {
    switch (style) {
    case GenStyle::Tabular:
    case GenStyle::Crosstab: return writeTabularSql;
    case GenStyle::Form: return writeFormSql;
    case GenStyle::Graph: return writeGraph;
    case GenStyle::Group: return writeGroupSql;
    case GenStyle::Ole: return writeOle;
    default: return writeListSql;
    }
}

// Picks the writer for a filled-in description. Nested shares the form writer, and a style without
// a case of its own gets the label writer. Graph and Ole use the same writers as in sqlWriter,
// because those look up the source themselves.
Writer descWriter(GenStyle style) {
    switch (style) {
    case GenStyle::Tabular: return writeTabularDesc;
    case GenStyle::Form:
    case GenStyle::Nested: return writeFormDesc;
    case GenStyle::Graph: return writeGraph;
    case GenStyle::Crosstab: return writeCrosstabDesc;
    case GenStyle::Group: return writeGroupDesc;
    case GenStyle::Ole: return writeOle;
    default: return writeLabelDesc;
    }
}

// The arguments of both entries in one bundle. The entries fill it by position, so a change in the
// order of the members must be made in both calls too. With fromSql the description is null,
// otherwise the transaction is.
struct Call {
    QxstgHeap* heap;
    uint32_t pool;
    DbiTransaction* transaction;
    ZtGenDesc* description;
    const char* sql;
    const ZtGenArgList* arguments;
    const char* style;
    char* errorText;
    bool fromSql;
};

char* generate(const Call& call) {
    // Cleared before the first way out, so the caller never reads a message left from an earlier
    // call.
    if (call.errorText) call.errorText[0] = '\0';
    if (!call.heap) return nullptr;
    GenContext context{call.heap, call.pool, call.errorText};
    context.transaction = call.transaction;
    context.description = call.description;
    // An argument list with no entries is treated like no list at all.
    if (call.arguments && call.arguments->count > 0) context.arguments = call.arguments;
    context.sql = call.sql;
    if (call.description) context.source = call.description->source;
    // The screen values come first, because textFontOf hands the context to its pixel conversions.
    readScreen(context);
    if (context.source && context.source->textFont)
        context.textFontHandle = textFontOf(context, *context.source->textFont);

    // Must run before a writer is chosen, since the choice below goes by context.style.
    parseStyle(context, call.style);
    writeHeader(context);
    // An empty SELECT is refused before anything asks the connection, so a host without one still hears why.
    if (call.fromSql && context.sql && !*context.sql) {
        // Only an empty text ends here. A null SELECT passes this test and goes on to the check of
        // the connection.
        context.report(ztMessage(IDS_EMPTY_SELECT));
        return nullptr;
    }
    // Each entry needs its own source: the transaction for a SELECT, the description otherwise.
    // Without it the answer is null and no message is reported here.
    if (call.fromSql ? !call.transaction : !call.description) return nullptr;
    const Writer writer = context.fromSql() ? sqlWriter(context.style) : descWriter(context.style);
    // A writer that fails may have left partial text in context.out. It is dropped with the
    // context.
    if (!writer(context)) return nullptr;
    // The context and its text end with this function, so the caller gets a copy from its own heap
    // and pool.
    return support::allocateText(call.heap, call.pool, context.out);
}

// Keeps standard exceptions, such as a failed allocation, from crossing the exported entries. The
// caller sees null, and the error text keeps what was reported before the throw.
char* guarded(const Call& call) try { return generate(call); } catch (const std::exception&) {
    return nullptr;
}

}  // namespace
}  // namespace zentable::generate

char* ZTAPI ztSyntaxFromSQL(QxstgHeap* heap, uint32_t pool, DbiTransaction* transaction, const char* sql,
                            const ZtGenArgList* arguments, const char* style, char* errorText) {
    const support::WaitCursor waiting;
    // ShowCursor counts its calls, so this must be paired with the call below or the count stays
    // raised. Because guarded turns standard exceptions into null, the second call is reached
    // after those failures as well.
    ShowCursor(TRUE);
    char* text =
        zentable::generate::guarded({heap, pool, transaction, nullptr, sql, arguments, style, errorText, true});
    ShowCursor(FALSE);
    return text;
}

char* ZTAPI ztSyntaxFromDesc(QxstgHeap* heap, uint32_t pool, ZtGenDesc* description, const char* sql,
                             const ZtGenArgList* arguments, const char* style, char* errorText) {
    // There is no transaction on this path, so a writer reached from here has to work from the
    // description alone.
    return zentable::generate::guarded({heap, pool, nullptr, description, sql, arguments, style, errorText, false});
}
