/* The user's number conventions, from the "intl" section of win.ini (under Wine, the registry key
 * HKEY_CURRENT_USER\Control Panel\International): sDecimal, sThousand, sCurrency, iCurrency, iCurrDigits and
 * iNegCurr (the other keys that the DLL reads, and when: docs/values.md, "The user's settings"). */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Reads the separators and currency settings again, for every report of the program; the DLL reads them once when
 * it is loaded, and a report window again when it receives WM_SETTINGCHANGE. Windows sends that message on a change of
 * the user's settings to top-level windows only, so the top-level frame of a report that is a child window calls this
 * on WM_SETTINGCHANGE with "intl", and then repaints its reports: neither this nor the message repaints a window,
 * which shows the old separators until it is painted again. A host that sets the keys for its own run
 * (WriteProfileStringA("intl", "sDecimal", ",") and the rest) calls it after them and before ztCompile: a report
 * made before shows the new separators, but the item text of its dates keeps the old short date. */
void ZTAPI qxshr_intl(void);

/* 1 when the text is a number written in the user's conventions, 0 otherwise (and for a null text). Blanks may stand
 * before and after it; then a sign, digits, the decimal separator and digits, and an exponent of at most three digits.
 * The thousands separator may stand anywhere after the first digit and is dropped, so under "," that separator "1,5"
 * is a number, 15. The value must fit a double. */
int32_t ZTAPI shIsValidReal(const char* text);
/* Copies the text without thousands separators and with "." as its point; out needs room for the whole text. */
void ZTAPI shNormalizeReal(char* out, const char* text);

ZT_END_C
