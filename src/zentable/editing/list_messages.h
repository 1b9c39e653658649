// The messages of a drop-down list's window, and what a report's child windows tell it with WM_COMMAND.
#pragma once

#include <windows.h>

namespace zentable {

// Indexes count from 0; -1 is none.
enum ZtListMessage : UINT {
    ZTLB_ADDSTRING = WM_USER + 1,  // lParam text
    ZTLB_FINDEXACT,                // wParam start, lParam text
    ZTLB_GETCOUNT,
    ZTLB_GETCURSEL,
    ZTLB_GETSELTEXT,  // lParam buffer
    ZTLB_RESETCONTENT,
    ZTLB_SETCURSEL,  // wParam index
    ZTLB_SORT,
    ZTLB_FINDCHAR,        // wParam character
    ZTLB_SELECTPREFIX,    // wParam start, lParam text
    ZTLB_SHOWINDEX,       // wParam index
    ZTLB_FINDNEXTPREFIX,  // lParam text
};

// Control identifiers.
constexpr int criteriaStaticId = 7;
constexpr int criteriaEditId = 9;
constexpr int firstSlotId = 10;

// The notification of a list whose selection the user has changed.
constexpr int listChoiceMade = 1;

}  // namespace zentable
