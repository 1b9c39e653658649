/*
 * Tells the user that a feature is unsupported, in a stop box whose caption is made from a
 * resource.
 */
#include <zentable/notices.h>

#include <cstdio>

#include "resources/groundwork_ids.h"
#include "support/os/module.h"

int32_t ZTAPI QXSHR_FeatureUnsupported(HWND owner) {
    char caption[64];
    // The resource is a format for two ints.
    std::snprintf(caption, sizeof caption, support::loadString(IDS_RELEASE_CAPTION).c_str(), 5, 0);
    MessageBeep(MB_OK);
    return MessageBoxA(owner, support::loadString(IDS_FEATURE_UNSUPPORTED).c_str(), caption, MB_ICONSTOP | MB_OK);
}
