// The cursors of the report window.
#pragma once

#define IDC_COLUMN_DRAG 3
#define IDC_SPLIT_BAR 4
#define IDC_ROW_DRAG 5
