// Resource ids of the masked edit control.
#pragma once

// January; the other months follow.
#define IDS_MASK_MONTH 800
