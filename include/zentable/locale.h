/* The user's number conventions, from the "intl" section of win.ini. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Reads the separators and currency settings again. Call it when win.ini has changed. */
void ZTAPI qxshr_intl(void);

/* 1 when the text is a number written in the user's conventions. */
int32_t ZTAPI shIsValidReal(const char* text);
/* Copies the text without thousands separators and with "." as its point; out needs room for the whole text. */
void ZTAPI shNormalizeReal(char* out, const char* text);

ZT_END_C
