/* The OLE container: tasks, controls that each hold one OLE object or custom control, and storage nodes.
 *
 * Every operation has a code: 0 for success, negative for an error, positive for information. Unless a function is
 * marked "plain", a code other than 0 is folded with a user code, (code << 16) | user; the user code is -9 unless
 * the function lists another. A control, like a node, belongs to the thread that made it. */
#pragma once

#include <zentable/base.h>

#include <objidl.h>

ZT_BEGIN_C

#define QXROI_CODE(result) ((int16_t)((uint32_t)(result) >> 16))
#define QXROI_USER_CODE(result) ((int16_t)(0xFFFFu & (uint32_t)(result)))

typedef struct OLECONTROL OLECONTROL;
typedef struct QXROISTORAGE QXROISTORAGE;

/* ---- What a control tells and asks its host ---- */

/* A rectangle travels as left, top, right, bottom in data[0..3], a point as x, y; anything else in data[0]. */
typedef enum OleNotifyCode {
    OLE_NOTIFY_REPAINT = 0,
    OLE_NOTIFY_INPLACE_ENDED = 1,
    OLE_NOTIFY_DRAG_ENTER = 2, /* point; a negative answer refuses the drop, as for 3 and 5 */
    OLE_NOTIFY_DRAG_OVER = 3,
    OLE_NOTIFY_DRAG_LEAVE = 4,
    OLE_NOTIFY_DROP = 5,
    OLE_NOTIFY_DATA_CHANGE = 6,
    OLE_NOTIFY_VIEW_CHANGE = 7,
    OLE_NOTIFY_SAVE = 8,
    OLE_NOTIFY_RENAME = 9,
    OLE_NOTIFY_CLOSE = 10,
    OLE_NOTIFY_ENABLE_MODELESS = 11,       /* flag */
    OLE_NOTIFY_TRANSLATE_ACCELERATOR = 12, /* MSG*, command id */
    OLE_NOTIFY_STATUS_TEXT = 13,           /* 16-bit text */
    OLE_NOTIFY_CONTEXT_HELP = 14,          /* flag */
    OLE_NOTIFY_INPLACE_ACTIVATE = 15,
    OLE_NOTIFY_INPLACE_DEACTIVATE = 16,
    OLE_NOTIFY_DEACTIVATE_AND_UNDO = 17,
    OLE_NOTIFY_UI_ACTIVATE = 18,
    OLE_NOTIFY_UI_DEACTIVATE = 19, /* undo-possible flag */
    OLE_NOTIFY_SCROLL = 20,
    OLE_NOTIFY_DISCARD_UNDO = 21,
    OLE_NOTIFY_NEW_OBJECT = 24,
    OLE_NOTIFY_FEEDBACK_COPY = 25, /* 25 to 28: answer 0 for the standard drag cursors */
    OLE_NOTIFY_FEEDBACK_MOVE = 26,
    OLE_NOTIFY_FEEDBACK_LINK = 27,
    OLE_NOTIFY_FEEDBACK_NONE = 28,
    OLE_ASK_DESIGN_MODE = 30,
    OLE_ASK_DOC_WINDOW = 49, /* none: the parent of the window is taken */
    OLE_ASK_WINDOW = 50,
    OLE_ASK_FRAME_WINDOW = 51,
    OLE_ASK_RECTANGLE = 52,
    OLE_ASK_SCROLLED_RECTANGLE = 53, /* the object's place in the document window */
    OLE_ASK_CLIPPING_RECTANGLE = 54,
    OLE_ASK_MDI = 55,
    OLE_ASK_ACCELERATORS = 56, /* HACCEL, entry count */
    OLE_ASK_FRAME_RECTANGLE = 57,
    OLE_ASK_WINDOW_RECTANGLE = 58,
    OLE_ASK_CHECK_WINDOW_BORDER = 59, /* border widths, asked of the frame */
    OLE_ASK_FORE_COLOR = 60,
    OLE_ASK_BACK_COLOR = 61,
    OLE_ASK_FONT = 62,               /* LOGFONTA* */
    OLE_ASK_TEXT_ALIGN = 63,         /* 1 centre, 2 right, else left */
    OLE_ASK_CHECK_FRAME_BORDER = 70, /* border widths, asked of the document window */
    OLE_NOTIFY_SET_FRAME_BORDER = 71,
    OLE_NOTIFY_SET_WINDOW_BORDER = 72,
    OLE_ASK_MENU_COUNT = 73,
    OLE_ASK_MENU_ITEMS = 74,     /* OleSharedMenuItem*, for the host to fill */
    OLE_NOTIFY_FRAME_FOCUS = 80, /* the window that lost the focus */
    OLE_NOTIFY_FRAME_UNFOCUS = 81,
    OLE_NOTIFY_LOCK_INPLACE = 85,
    OLE_NOTIFY_UNLOCK_INPLACE = 86,
    OLE_ASK_WINDOW_CONTEXT = 87 /* 0 puts custom controls into the window, not the document window */
} OleNotifyCode;

typedef struct OleNotifyBlock {
    uint32_t code;
    uint32_t zero;
    intptr_t data[4];
} OleNotifyBlock;
ZT_ASSERT_SIZE32(OleNotifyBlock, 24);

/* Answers 0 when it handled the block. Never called with a null context. It runs inside calls made by servers, so
 * it must return normally; it may release the control. */
typedef int32_t(ZTAPI* OleAppNotify)(OleNotifyBlock* block, void* context);

enum { OLE_MENU_FILE = 0, OLE_MENU_WINDOW = 2, OLE_MENU_CONTAINER = 4 };

/* One of the host's menus that stays on the menu bar while an object is active in place. */
typedef struct OleSharedMenuItem {
    HMENU menu;
    uint32_t flags; /* further MF_ flags */
    char text[128];
    uint32_t group; /* OLE_MENU_... */
} OleSharedMenuItem;
ZT_ASSERT_SIZE32(OleSharedMenuItem, 140);

/* ---- Requests ---- */

enum { OLE_DISPLAY_ICON = 0, OLE_DISPLAY_CONTENT = 1 };
enum { OLE_CONTENTS_EMBEDDED = 0, OLE_CONTENTS_LINKED = 1, OLE_CONTENTS_ANY = 2 };
enum { OLE_LINK_AUTOMATIC = 0, OLE_LINK_MANUAL = 1 };
enum { OLE_MEMBERS_STREAMS = 0, OLE_MEMBERS_STORAGES = 1, OLE_MEMBERS_ALL = 2 };

typedef enum OleVerbKind {
    OLE_VERB_OPEN = 0,
    OLE_VERB_SHOW = 1,
    OLE_VERB_HIDE = 2,
    OLE_VERB_UI_ACTIVATE = 3,
    OLE_VERB_DEFAULT = 4,
    OLE_VERB_DISCARD_UNDO = 5,
    OLE_VERB_NUMBERED = 6,
    OLE_VERB_PRIMARY = 7,
    OLE_VERB_DEACTIVATE = 8
} OleVerbKind;

typedef struct OleCreateParams {
    uint32_t reserved;
    char objectName[128];
    char applicationName[128];
    OleAppNotify notify;
    void* context;
    uintptr_t option;
    const uint32_t* initialValue;
} OleCreateParams;
ZT_ASSERT_SIZE32(OleCreateParams, 276);

/* An object saved as a compound file in global memory. */
typedef struct OleMemBlock {
    void* data;
    uint32_t size;
    HGLOBAL handle;
} OleMemBlock;
ZT_ASSERT_SIZE32(OleMemBlock, 12);

/* `size` bytes, which follow the count. */
typedef struct OleDataBlock {
    uint32_t size;
    uint8_t bytes[1];
} OleDataBlock;
ZT_ASSERT_OFFSET(OleDataBlock, bytes, 4);

typedef struct OleDrawRequest {
    HDC dc;
    RECT rect;
    HWND window;
    HWND secondWindow;
} OleDrawRequest;
ZT_ASSERT_SIZE32(OleDrawRequest, 28);

#pragma pack(push, 1)

typedef struct OleVerbRequest {
    uint32_t kind; /* OleVerbKind */
    int16_t verb;  /* for OLE_VERB_NUMBERED */
    HWND parent;
    RECT position; /* in MM_LOMETRIC units; holds device units afterwards */
    MSG* message;
} OleVerbRequest;
ZT_ASSERT_SIZE32(OleVerbRequest, 30);

typedef struct OleInsertClassParams {
    char className[129];   /* a ProgID */
    QXROISTORAGE* storage; /* NULL: the object lives in a temporary file */
    char memberName[1];    /* runs on to its terminator; read only with a storage */
} OleInsertClassParams;
ZT_ASSERT_OFFSET32(OleInsertClassParams, memberName, 133);

typedef struct OleControlSaveAsParams {
    QXROISTORAGE* storage; /* NULL: the name is that of a file */
    char name[1];          /* runs on to its terminator */
} OleControlSaveAsParams;
ZT_ASSERT_OFFSET32(OleControlSaveAsParams, name, 4);

typedef struct OleStorageSaveAsParams {
    uint32_t reserved;
    QXROISTORAGE* parent; /* NULL: the name is that of a file */
    char name[1];         /* runs on to its terminator */
} OleStorageSaveAsParams;
ZT_ASSERT_OFFSET32(OleStorageSaveAsParams, name, 8);

typedef struct OleMemberListRequest {
    HWND list;
    uint32_t isComboBox;
    int32_t filter; /* OLE_MEMBERS_... */
} OleMemberListRequest;
ZT_ASSERT_SIZE32(OleMemberListRequest, 12);

/* Kept for the host beside the object, until one whose first word is 0 replaces it. */
typedef struct OlePendingRecord {
    uint32_t first;
    uint32_t second;
    uint32_t third;
    uint32_t fourth;
    uint16_t fifth;
} OlePendingRecord;
ZT_ASSERT_SIZE(OlePendingRecord, 18);

#pragma pack(pop)

/* ---- Tasks: OLE for the calling thread. The user code is -99 for errors and 99 for information. ---- */

/* Starts OLE for the calling thread, or counts one more start of it; each start wants a QXROI_TaskStop. The calls
 * that make a control or a node start the task themselves when the thread has none. */
int32_t ZTAPI QXROI_TaskStart(void);
/* The code is the number of starts that are still unmatched. */
int32_t ZTAPI QXROI_TaskStop(void);
int32_t ZTAPI QXROI_MemFree(void* block);
/* Shows a folded or plain result in a message box; answers whether it is an error. */
int32_t ZTAPI QXROI_ShowError(HWND owner, int32_t result);

/* ---- Controls: life and settings ---- */

/* Makes an empty control, which holds no object yet, and stores it in *control; an error for a null argument. */
int32_t ZTAPI QXROI_ControlCreate(const OleCreateParams* params, OLECONTROL** control);
/* Lets go of the control and its object; the control must not be used afterwards. */
int32_t ZTAPI QXROI_ControlRelease(OLECONTROL* control);
int32_t ZTAPI QXROI_ControlSetNotify(OLECONTROL* control, OleAppNotify notify, void* context); /* plain */
int32_t ZTAPI QXROI_ControlSetName(OLECONTROL* control, const char* name);                     /* plain */
int32_t ZTAPI QXROI_ControlGetDisplayType(OLECONTROL* control, uint32_t* type);
int32_t ZTAPI QXROI_ControlSetDisplayType(OLECONTROL* control, uint32_t type);
int32_t ZTAPI QXROI_ControlGetContentsAllowed(OLECONTROL* control, uint32_t* contents);
int32_t ZTAPI QXROI_ControlSetContentsAllowed(OLECONTROL* control, uint32_t contents);
int32_t ZTAPI QXROI_ControlSetLinkUpdateOptions(OLECONTROL* control, uint32_t option);
int32_t ZTAPI QXROI_ControlSetDropTarget(OLECONTROL* control, uint32_t wanted);
/* Delivers nothing. */
int32_t ZTAPI QXROI_ControlGetLocaleProvider(OLECONTROL* control, void** provider);
/* -1: no control or no object. */
int32_t ZTAPI QXROI_ControlSetPendingRecord(OLECONTROL* control, const OlePendingRecord* record);

/* ---- Controls: the object. When a new one cannot be had, the control keeps the one it has. ---- */

/* -1: invalid class name. */
int32_t ZTAPI QXROI_ControlInsertClassName(OLECONTROL* control, const OleInsertClassParams* params);
/* -1: file not found; -2: item not found. */
int32_t ZTAPI QXROI_ControlInsertFile(OLECONTROL* control, const char* fileName);
/* Takes the handle over, also when it fails. NULL empties the control. */
int32_t ZTAPI QXROI_ControlLoadFromGlobal(OLECONTROL* control, HGLOBAL handle);
/* Plain. A block of size 0 empties the control. */
int32_t ZTAPI QXROI_ControlLoadFromMemory(OLECONTROL* control, const OleDataBlock* block);
/* Plain. The block stays empty when the control is. */
int32_t ZTAPI QXROI_ControlSaveToMemory(OLECONTROL* control, OleMemBlock* block);
int32_t ZTAPI QXROI_ControlFreeMemory(OLECONTROL* control, OleMemBlock* block); /* plain */
/* -1: no control or no object. */
int32_t ZTAPI QXROI_ControlSave(OLECONTROL* control, uint32_t sameAsLoad);
int32_t ZTAPI QXROI_ControlSaveAs(OLECONTROL* control, const OleControlSaveAsParams* params);
int32_t ZTAPI QXROI_ControlHasObject(OLECONTROL* control, uint32_t* has); /* plain */
/* These two add a reference. */
int32_t ZTAPI QXROI_ControlGetObject(OLECONTROL* control, IUnknown** object); /* plain */
int32_t ZTAPI QXROI_ControlGetDataObject(OLECONTROL* control, IDataObject** data);
int32_t ZTAPI QXROI_ControlDraw(OLECONTROL* control, const OleDrawRequest* request);

/* ---- Controls: clipboard and dragging ---- */

int32_t ZTAPI QXROI_ControlCanPaste(OLECONTROL* control, uint32_t* can);
/* -1: no object; -2: any other failure. */
int32_t ZTAPI QXROI_ControlCut(OLECONTROL* control);
int32_t ZTAPI QXROI_ControlCopy(OLECONTROL* control);
/* -1: nothing suitable on the clipboard. */
int32_t ZTAPI QXROI_ControlPaste(OLECONTROL* control);
int32_t ZTAPI QXROI_ControlPasteLink(OLECONTROL* control);
/* -1: no object; 1: cancelled; 2: the object was moved away. */
int32_t ZTAPI QXROI_ControlDoDragDrop(OLECONTROL* control);

/* ---- Controls: activation ---- */

/* -1: no object; -2: invalid verb; -3: verb not implemented; -4: no verbs; -5: not now. */
int32_t ZTAPI QXROI_ControlActivate(OLECONTROL* control, OleVerbRequest* request);
int32_t ZTAPI QXROI_ControlDeactivate(OLECONTROL* control);
int32_t ZTAPI QXROI_ControlWindowActivate(OLECONTROL* control, uint32_t isFrame, uint32_t activate);
int32_t ZTAPI QXROI_ControlResizeBorder(OLECONTROL* control, const RECT* border, uint32_t unused);
int32_t ZTAPI QXROI_ControlSetObjectRects(OLECONTROL* control, const RECT* position, const RECT* clip);
/* Plain, and 0 for a NULL control: 1 when the object took the key. */
int32_t ZTAPI QXROI_ControlTranslateAccelerator(OLECONTROL* control, MSG* message);
int32_t ZTAPI QXROI_ControlTranslateMnemonic(OLECONTROL* control, MSG* message);
/* Plain: 0 when the point, in the document window's client coordinates, lies beside the active object. */
int32_t ZTAPI QXROI_ControlHitTest(OLECONTROL* control, int32_t x, int32_t y);

/* ---- Controls: custom controls ---- */

/* The questions write 1 or 0 to their last argument. QXROI_ControlIsInvisibleAtRuntime writes 0 first and answers
 * -1 as its user code for a control that holds no object. */
int32_t ZTAPI QXROI_ControlIsOleControl(OLECONTROL* control, uint32_t* is);
int32_t ZTAPI QXROI_ControlIsOptionButton(OLECONTROL* control, uint32_t* is);
int32_t ZTAPI QXROI_ControlIsInvisibleAtRuntime(OLECONTROL* control, uint32_t* is);
int32_t ZTAPI QXROI_ControlActsLikeButton(OLECONTROL* control, uint32_t* does);
int32_t ZTAPI QXROI_ControlEatsReturn(OLECONTROL* control, uint32_t* does);    /* plain */
int32_t ZTAPI QXROI_ControlFreezeEvents(OLECONTROL* control, uint32_t freeze); /* plain */
/* Plain, and 0 for a NULL control: announces the ambient property behind one of the host's attribute numbers. */
int32_t ZTAPI QXROI_ControlAttributeChanged(OLECONTROL* control, uint32_t change);
int32_t ZTAPI QXROI_ControlReportAttributeChanged(OLECONTROL* control, uint32_t change);

/* ---- Controls: entries that only check their handle: 0, or an error for a null control ---- */

int32_t ZTAPI QXROI_ControlPasteSpecial(OLECONTROL* control, uintptr_t unused);
int32_t ZTAPI QXROI_ControlReservedB(OLECONTROL* control, uintptr_t unused);
int32_t ZTAPI QXROI_ControlReservedF(OLECONTROL* control, uintptr_t unused);
int32_t ZTAPI QXROI_ControlReservedI(OLECONTROL* control, uintptr_t unused, uintptr_t unusedToo);
int32_t ZTAPI QXROI_ControlReservedK(OLECONTROL* control, uintptr_t unused);

/* ---- Storage nodes. -1: the node is not open. ---- */

/* Makes a node that is not open yet and stores it in *storage; an error for a null argument. */
int32_t ZTAPI QXROI_StorageCreate(uintptr_t unused, QXROISTORAGE** storage);
/* The code is the number of references left. */
int32_t ZTAPI QXROI_StorageRelease(QXROISTORAGE* storage);
int32_t ZTAPI QXROI_StorageClose(QXROISTORAGE* storage);
int32_t ZTAPI QXROI_StorageSave(QXROISTORAGE* storage);
int32_t ZTAPI QXROI_StorageSaveClose(QXROISTORAGE* storage);
/* -2: invalid name; -3: parent not open; -4: exists; -5: no memory; -6: too many files; -7: access denied. */
int32_t ZTAPI QXROI_StorageSaveAs(QXROISTORAGE* storage, const OleStorageSaveAsParams* params);
int32_t ZTAPI QXROI_StorageMemberExists(QXROISTORAGE* storage, const char* name, uint32_t* found);
/* -2: not found; -3: no resources; -4: access denied; -5: invalid state; -6: the new name is taken. */
int32_t ZTAPI QXROI_StorageMemberDelete(QXROISTORAGE* storage, const char* name);
int32_t ZTAPI QXROI_StorageMemberRename(QXROISTORAGE* storage, const char* oldName, const char* newName);
int32_t ZTAPI QXROI_StorageMemberList(QXROISTORAGE* storage, const OleMemberListRequest* request);

ZT_END_C
