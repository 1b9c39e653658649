/* The OLE objects of a report: the state that host and report share while one is active in place, and the calls that
 * reset and deactivate them. */
#pragma once

#include <zentable/definition.h>
#include <zentable/ole.h>

ZT_BEGIN_C

/* One for each report, made with its first OLE object. The host writes the border window, the MDI flag and, while
 * ZT_EVENT_OLE_QUERY runs, the number of shared menus; during ZT_EVENT_OLE_VALUE it fills menuItems. */
typedef struct ZtOleState {
    ZtInstance* report; /* these two are set when an object is activated in place */
    HWND window;
    HWND borderWindow;  /* moved to the frame's client area less the borders an MDI object asks for */
    void* activeObject; /* the object that is active in place, or null */
    OLECONTROL* activeControl;
    uint32_t menuItemCount;
    OleSharedMenuItem* menuItems;
    uint16_t mdi;         /* the report lives in an MDI child window */
    uint8_t reserved[34]; /* zero */
} ZtOleState;
ZT_ASSERT_OFFSET32(ZtOleState, window, 4);
ZT_ASSERT_OFFSET32(ZtOleState, borderWindow, 8);
ZT_ASSERT_OFFSET32(ZtOleState, activeObject, 12);
ZT_ASSERT_OFFSET32(ZtOleState, activeControl, 16);
ZT_ASSERT_OFFSET32(ZtOleState, menuItemCount, 20);
ZT_ASSERT_OFFSET32(ZtOleState, menuItems, 24);
ZT_ASSERT_OFFSET32(ZtOleState, mdi, 28);
ZT_ASSERT_SIZE32(ZtOleState, 64);

/* Null when the window has no report, or the report no OLE object yet. */
ZtOleState* ZTAPI ztOleGetControlInfo(HWND window);

/* 0: every OLE object loads its content again, and TARGET-bound ones send their rows, at their next paint.
 * Otherwise their controls are released, and the report counts as having no OLE objects until one is drawn again. */
void ZTAPI ztOleReset(HWND window, uint32_t release);

/* Ends the in-place activation. 1 when it ended or failed for some other reason than a refusal; 0 when nothing was
 * active or the object refused. After a refusal, unless noRetry is set, message 1360 (wParam the window, lParam
 * `parameter`) is posted to the window so that it tries again. */
uint32_t ZTAPI ztOleDeactivate(HWND window, uint32_t noRetry, intptr_t parameter);

/* The notification callback that the report gives the control of each OLE object; `object` is that object. */
int32_t ZTAPI ZT_ole_control_notify(OleNotifyBlock* block, void* object);

/* The order of two rows by the GROUPBY expressions of the object whose rows are being sent: the last expression that
 * differs decides. Only valid while the report sends rows to a server. */
typedef struct ZtOleSendContext ZtOleSendContext;
int32_t ZTAPI ztOleSortCmp(const ZtOleSendContext* context, const void* rowA, const void* rowB);

ZT_END_C
