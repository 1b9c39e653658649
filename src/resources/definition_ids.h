// Resource ids of the definition compiler and of the engine's error dialog.
#pragma once

#define IDS_ENGINE_OUT_OF_MEMORY 14001
#define IDS_BAD_NEST_ARGUMENTS 14039
#define IDS_INCORRECT_SYNTAX 14093
#define IDS_INCORRECT_RELEASE 14104
#define IDS_COMPILE_ERROR_TITLE 14130
#define IDS_ERROR_TITLE 14144

#define IDD_ERROR 11
#define IDC_ERROR_LONG_TEXT 110
#define IDC_ERROR_SHORT_TEXT 111

#define IDB_DOTS_ACROSS 1
#define IDB_DOTS_DOWN 2
