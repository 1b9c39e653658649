// Resource ids of the support library's own notices.
#pragma once

#define IDS_RELEASE_CAPTION 407
#define IDS_FEATURE_UNSUPPORTED 408
