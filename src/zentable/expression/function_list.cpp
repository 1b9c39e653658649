// The function templates that the expression and filter dialogs offer.
#include "zentable/expression/dialog.h"
#include "zentable/expression/expr.h"

namespace zentable {
namespace {

// x stands for a number, s a string, d a date, t a time, b a boolean and n a count; %s becomes the aggregate scope.
constexpr std::string_view templates[] = {
    "abs( x )",
    "asc( s )",
    "avg( #x for %s )",
    "bitmap ( s )",
    "ceiling( x )",
    "case( x when a then b when c then d... else e)",
    "char( x )",
    "cos( x )",
    "count( #x for %s )",
    "crosstabavg( 1 )",
    "crosstabcount( 1 )",
    "crosstabmax( 1 )",
    "crosstabmin( 1 )",
    "crosstabsum( 1 )",
    "cumulativePercent( #x for %s )",
    "cumulativeSum( #x for %s )",
    "currentRow()",
    "date( s )",
    "datetime( s )",
    "day( d )",
    "dayname( d )",
    "daynumber( d )",
    "daysafter( d, d )",
    "describe( s )",
    "exp( x )",
    "fact( x )",
    "fill( s, x )",
    "first( #x for %s )",
    "getrow()",
    "gettext()",
    "hour( t )",
    "if( b, t, f )",
    "int( x )",
    "integer( s )",
    "isDate( s )",
    "isNull( x )",
    "isNumber( s )",
    "isRowModified()",
    "isRowNew()",
    "isSelected()",
    "isTime( s )",
    "large( #x, #x, n for %s )",
    "last( #x for %s )",
    "left( s, n )",
    "leftTrim( s )",
    "len( s )",
    "log( x )",
    "logten( x )",
    "long( s )",
    "lookupdisplay( #x )",
    "lower( s )",
    "match( s, s )",
    "max( #x for %s )",
    "median( #x for %s )",
    "mid( s, start, len )",
    "min( #x for %s )",
    "minute( t )",
    "mod( x, y )",
    "mode( #x for %s )",
    "month( d )",
    "now()",
    "number( s )",
    "page()",
    "pageCount()",
    "pageAcross()",
    "pageCountAcross()",
    "percent( #x for %s)",
    "pi( x )",
    "pos( s, s, x )",
    "profileint( s, s, s, x)",
    "profilestring( s, s, s, s)",
    "rand( x )",
    "real( s )",
    "relativedate( d, x )",
    "relativetime( t, x )",
    "replace( s, x, y, s )",
    "rgb( r, g, b)",
    "right( s, n )",
    "rightTrim( s )",
    "round( x, x )",
    "rowcount()",
    "rowheight()",
    "second( t )",
    "secondsafter( t, t )",
    "sign( x )",
    "sin( x )",
    "small( #x, #x, n for %s )",
    "space( x )",
    "sqrt( x )",
    "stdev( #x for %s )",
    "stdevp( #x for %s )",
    "string( x, s )",
    "sum( #x for %s )",
    "tan( x )",
    "time( s )",
    "today()",
    "trim( s )",
    "truncate( x, y )",
    "upper( s )",
    "var( #x for %s )",
    "varp( #x for %s )",
    "wordcap( s )",
    "year( d )",
};

// Words the aggregate scope as the "for" clause of the templates needs it. Numbers from 1 up are
// group levels, so 2 gives "group 2"; a number that is neither a level nor one of the two named
// scopes falls through to "all".
std::string scopeText(int scope) {
    if (scope >= 1) return "group " + std::to_string(scope);
    if (scope == scopePage) return "page";
    return scope == scopeObject ? "crosstab" : "all";
}

}  // namespace

// Adds one entry per template to the list box. Nothing is cleared first, so a second call on the
// same box adds all the entries again; a null box is left alone.
void ztFillFunctionList(HWND listBox, int scope) {
    if (!listBox) return;
    // Keeps the low 16 bits and reads them as signed, so a scope that arrives as 65535 counts as
    // -1 and not as "group 65535".
    const std::string range = scopeText(static_cast<int16_t>(scope));
    for (const std::string_view pattern : templates) {
        std::string text{pattern};
        // The 2 is the length of "%s". No template holds more than one, so replacing the first is
        // enough: with scope 1, "sum( #x for %s )" becomes "sum( #x for group 1 )".
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, range);
        // The text lives only for this pass of the loop. SendMessageA returns after the box has
        // handled the message, so the pointer holds as long as the call needs it.
        SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

}  // namespace zentable
