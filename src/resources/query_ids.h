// Resource ids of query mode and its dialogs.
#pragma once

#define IDS_CRITERIA_REQUIRED 14033
#define IDS_CRITERIA_REFUSED 14037
#define IDS_SORT_INVALID 14066

// The sort dialog drags its keys with the crosstab dialog's cursor: one resource serves both.
#define IDC_SORT_DRAG 17

#define IDD_SORT 14
#define IDC_SORT_KEYS 111
#define IDC_SORT_SOURCE 112
#define IDC_SORT_HINT_DRAG 113
#define IDC_SORT_HINT_EDIT 114
#define IDC_SORT_HELP 116

#define IDD_CRITERIA 16
#define IDC_CRITERIA_PLACE 110
#define IDC_CRITERIA_GRID 111
#define IDC_CRITERIA_HELP 112
