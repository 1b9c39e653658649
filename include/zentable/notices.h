/* Standard notices that a host may show its user. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Says that a feature is not supported; answers the message box's result. */
int32_t ZTAPI QXSHR_FeatureUnsupported(HWND owner);

ZT_END_C
