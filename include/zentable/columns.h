/* A report's columns and objects. A text that fills the host's buffer gets no terminator. */
#pragma once

#include <zentable/results.h>

ZT_BEGIN_C

/* The number of a column, or of a computed field, which can be read from then on; 0 when there is none. */
int16_t ZTAPI ztGetColumnNumber(HWND window, const char* name);
int16_t ZTAPI ztGetColumnType(HWND window, int16_t column);

int16_t ZTAPI ztGetColumnFormat(HWND window, int16_t column, char* buffer, int16_t size);
int16_t ZTAPI ztGetColumnFormatLength(HWND window, int16_t column);
int16_t ZTAPI ztSetColumnFormat(HWND window, int16_t column, const char* format);

/* An empty text removes the rule. */
int16_t ZTAPI ztGetColumnValidation(HWND window, int16_t column, char* buffer, int16_t size);
int16_t ZTAPI ztGetColumnValidationLength(HWND window, int16_t column);
int16_t ZTAPI ztSetColumnValidation(HWND window, int16_t column, const char* rule);

/* The entries of a code table, from 1: the display text, a tab and the data value. */
int16_t ZTAPI ztGetColumnValue(HWND window, int16_t column, char* buffer, uint16_t size, uint16_t entry);
int16_t ZTAPI ztGetColumnValueLength(HWND window, int16_t column, uint16_t entry);
int16_t ZTAPI ztSetColumnValue(HWND window, int16_t column, const char* text, uint16_t entry);
int16_t ZTAPI ztResetColumnValues(HWND window, int16_t column);

/* Moves an object to the front or the back of a band ("detail", "header[2]", "trailer.1", ...), or of its own. */
int16_t ZTAPI ztPosition(HWND window, const char* object, const char* band, uint32_t toFront);

/* The band's or the object's name, a tab and the row; 1. The buffer must hold the longest name. */
int16_t ZTAPI ztGetBandUnderMouse(HWND window, char* buffer);
int16_t ZTAPI ztGetObjectUnderMouse(HWND window, char* buffer);

int16_t ZTAPI ztOleActivateItem(HWND window, uint32_t row, int16_t column, uint32_t verb);

/* These do nothing and answer 1. */
int32_t ZTAPI ztGetProperty(intptr_t first, intptr_t second);
int32_t ZTAPI ztGetPropertyItem(intptr_t first, intptr_t second);
int32_t ZTAPI ztSetProperty(intptr_t first, intptr_t second);
int32_t ZTAPI ztSetPropertyItem(intptr_t first, intptr_t second);

ZT_END_C
