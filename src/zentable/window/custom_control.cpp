// The answers that a dialog editor gets when it places a report as a custom control.
#include <zentable/definition.h>

HGLOBAL ZTAPI ztControlInfo() { return nullptr; }
BOOL ZTAPI ztControlStyle(HWND, HGLOBAL, FARPROC, FARPROC) { return FALSE; }
WORD ZTAPI ztControlFlags(DWORD, char*, UINT) { return 0; }
INT_PTR CALLBACK ztControlStyleDlgProc(HWND, UINT, WPARAM, LPARAM) { return TRUE; }
void ZTAPI WEP(int) {}
