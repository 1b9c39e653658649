// The Modify Expression dialog, and the list of function templates that it shares with the filter dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zentable {

struct ZtInstance;

// Lets the user edit the text. True after OK, with the text replaced; a quiet report shows nothing. Without a text to
// start from, OK only beeps. The caption may be null. May throw ReportGone.
bool ztExprDialogRun(ZtInstance& instance, HWND parent, const char* caption, std::optional<std::string>& text);

// First and end index of what the user will want to type over in an inserted text.
using Placeholder = std::pair<size_t, size_t>;
// What stands between a function template's parentheses.
Placeholder argumentsOf(std::string_view text);
// Replaces the edit control's selection, selects the placeholder unless it is empty, and gives the control the focus.
void insertExpressionText(HWND edit, const std::string& text, Placeholder placeholder);

// Adds the templates to a list box. Aggregates are written for the scope: 1 and above a group number, scopePage,
// scopeObject ("crosstab"), anything else "all".
void ztFillFunctionList(HWND listBox, int scope);

}  // namespace zentable
