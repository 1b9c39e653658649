/* Turns values of the other byte order around in place. Each routine answers the address behind the value. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

typedef void*(ZTAPI* ShFlip)(void* value, void* extra);

void* ZTAPI shFlipShort(void* value);
void* ZTAPI shFlipLong(void* value);
void* ZTAPI shFlipDouble(void* value);
void* ZTAPI shFlipSHDEC(void* value);
void* ZTAPI shFlipTimeT(void* value, void* ignored);

/* Flips an array of values; the native form does nothing. */
void* ZTAPI shFlipDataLoop(void* values, ShFlip flip, int32_t count, void* extra);
void ZTAPI shFlipDataLoopNative(void* values, ShFlip flip, int32_t count, void* extra);

/* One flag for the process, 1 at the start. */
void ZTAPI shSetFlipDataNative(int32_t native);
int32_t ZTAPI shGetFlipDataNative(void);

ZT_END_C
