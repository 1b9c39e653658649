/* Standard notices that a host may show its user. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Beeps and shows "This feature is currently not supported on this platform" in a modal message box with an OK
 * button, captioned "Release 5.0", over the owner (which may be null). Answers IDOK, or 0 when no box could be shown.
 */
int32_t ZTAPI QXSHR_FeatureUnsupported(HWND owner);

ZT_END_C
