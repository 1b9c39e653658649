/* The product's profile, "qx.ini" in the initialisation path, and the shared profile that it may name. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Fills `out` with the initialisation path and the file name, if one is given; with the name alone when both would
   not fit. Answers `out`. */
char* ZTAPI OS_UtilGetInitPath(char* out, int32_t size, const char* fileName);

/* A whole number of the product's profile, read as GetPrivateProfileInt reads it: the fallback when the key is missing
 * or empty, else the number that its value begins with. */
int32_t ZTAPI OS_UtilGetProfInt(const char* section, const char* key, int32_t fallback);
/* Answers the number of characters copied. */
int32_t ZTAPI OS_UtilGetProfStr(const char* section, const char* key, const char* fallback, char* out, int32_t size);
/* When the initialisation path holds no profile it is forgotten, and the profile beside the program is written. */
BOOL ZTAPI OS_UtilPutProfStr(const char* section, const char* key, const char* value);

/* The length of the shared profile's name; 0 when none is named. */
int32_t ZTAPI OS_NetworkSharedProfileAccessible(void);
int32_t ZTAPI OS_NetworkGetProfInt(const char* section, const char* key, int32_t fallback);
int32_t ZTAPI OS_NetworkGetProfStr(const char* section, const char* key, const char* fallback, char* out, int32_t size);
BOOL ZTAPI OS_NetworkPutProfStr(const char* section, const char* key, const char* value);

ZT_END_C
