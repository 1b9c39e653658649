// The dialog that a print can be cancelled in.
#pragma once

#define IDD_PRINT_CANCEL 6
#define IDC_PRINT_PROGRESS 14132

#define IDS_PRINT_PAGE 14132
#define IDS_PRINT_CAPTION 14133
#define IDS_PRINT_PAGE_OF_COPY 14148
