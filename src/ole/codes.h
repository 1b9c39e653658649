// The result codes of the OLE container, and their folding into the results that hosts see.
#pragma once

#include <cstdint>

namespace ole {

namespace code {
// Unscoped with a fixed type, so that a code can be returned as int32_t without a cast. The values
// have to stay distinct, since callers compare them, and within 16 signed bits, since fold keeps
// only the low 16.
enum : int32_t {
    Ok = 0,
    // Positive codes are outcomes and not failures: a test for less than zero lets them through,
    // while a comparison with Ok does not. A finished drag reports in this way whether the object
    // was moved.
    DragCancelled = 4001,
    DragMoved = 4002,

    // Tasks
    TooManyTasks = -4003,
    // Returned when a control is to be created and there is no current task.
    NoTask = -4004,
    NoTaskHeap = -4005,
    NoTaskPool = -4006,
    NoTaskRecord = -4007,
    NoApplication = -4012,
    ControlNotListed = -4155,
    DocWindowNotListed = -4158,
    // RemoveObject gives this for an element that is not in its list, which it then leaves
    // unchanged.
    ObjectNotListed = -5999,
    // Found before OLE is initialised, so there is nothing to undo, just as after OleInitFailed.
    OleTooOld = -6001,
    OleInitFailed = -6003,

    // Arguments
    NullControl = -4008,
    NullStorage = -4010,
    // For a required pointer argument that is null. A null control has a code of its own.
    NullArgument = -4074,

    // Questions that the host did not answer
    NoCallback = -4018,
    NoWindow = -4019,
    NoFrameWindow = -4020,
    NoRectangle = -4021,
    NoScrolledRectangle = -4022,
    NoMdiAnswer = -4023,
    NoClippingRectangle = -4024,
    NoAccelerators = -4025,
    NoFrameRectangle = -4026,
    NoWindowRectangle = -4027,
    FrameBorderRefused = -4028,
    WindowBorderRefused = -4029,
    FrameBorderNotSet = -4030,
    WindowBorderNotSet = -4031,
    NoDocWindow = -4104,
    NoDesignModeAnswer = -4154,
    NoWindowContext = -4163,

    // Storage nodes
    InvalidSharing = -4041,
    InvalidAccess = -4042,
    StorageNotOpen = -4059,
    MemberNotFound = -4060,
    DuplicateMember = -4061,
    StorageResources = -4062,
    StorageAccessDenied = -4063,
    StorageReverted = -4064,
    StorageParameter = -4065,
    StorageUnknownError = -4066,
    NotAStorage = -4070,
    ParentNotOpen = -4089,
    SaveAsParentNotOpen = -4099,
    SaveAsInvalidName = -4100,
    SaveAsExists = -4112,
    SaveAsNoMemory = -4113,
    SaveAsTooManyFiles = -4114,
    SaveAsAccessDenied = -4115,
    StorageOpenFailed = -4136,
    NoMemoryForStorage = -6017,
    StorageCreateFailed = -6018,
    SaveAsCopyFailed = -6050,
    SaveAsCommitFailed = -6051,
    StorageCommitFailed = -6052,
    InvalidOpenKind = -6053,
    MembersNotListed = -6090,
    MembersNotSearched = -6091,
    NullMemberName = -6092,
    NullMemberAnswer = -6093,

    // Controls
    NoObject = -4105,
    NoClassRegistry = -4127,
    NoMemoryForControl = -6013,
    // The control has no storage node. That is separate from having no object: an object in a file
    // has no node either.
    NotAttached = -6054,
    // SaveAs on an empty control gives this, while Save gives NoObject.
    NothingToSaveAs = -6061,
    // The node given to SaveAs has no open storage in which a member could be created.
    TargetNotOpen = -6064,
    MemberCreateFailed = -6065,
    MemberCopyFailed = -6066,
    // The next three follow the order of a save to a file: making the target, copying the storage
    // into it, writing the file. The site moves to the new storage only after the last step.
    FileCreateFailed = -6069,
    FileCopyFailed = -6070,
    FileCommitFailed = -6071,
    DropTargetFailed = -6081,
    // There is a site, but it has no object to pass the names to. Without a site the code is
    // NoObject.
    NoObjectToName = -6083,
    TransferFailed = -6085,

    // Making and loading objects
    NothingToPaste = -4033,
    InvalidFileFormat = -4057,
    MemberStorageNotOpen = -4071,
    FileNotFound = -4094,
    ItemNotFound = -4095,
    OleNotSupported = -4096,
    InvalidClassName = -4101,
    NoMemoryForSite = -6008,
    CopyStorageFailed = -6016,
    ReopenFailed = -6030,
    MemberOpenFailed = -6031,
    CopyFailed = -6034,
    ClipboardUnreadable = -6057,
    FileOpenFailed = -6073,
    CreateFailed = -6077,
    NotALink = -6115,
    CreateFromDataFailed = -6116,
    LoadAllocFailed = -6125,
    LoadLockFailed = -6126,
    LoadBytesFailed = -6129,
    LoadNotAStorage = -6130,
    LoadOpenFailed = -6131,
    NoClassId = -6142,
    NoClassIdText = -6145,
    LoadFailed = -6165,
    ObjectMemberFailed = -6166,
    ObjectFileFailed = -6167,
    RunFailed = -6200,
    CacheFailed = -6202,
    CacheInitFailed = -6206,

    // OLE 1 files
    Ole1ConversionFailed = -4058,
    Ole1FileNotFound = -4126,
    Ole1TemporaryFailed = -6087,
    Ole1CreateFailed = -6088,
    Ole1CopyFailed = -6089,

    // Activation
    VerbNotNow = -4106,
    InvalidVerb = -4107,
    NoVerbs = -4108,
    VerbNotImplemented = -4109,
    VerbFailed = -4110,
    CannotDeactivate = -4149,
    InvalidVerbKind = -6055,

    // Saving, drawing and data
    NoView = -6012,
    SaveNotSupported = -6027,
    SaveFailed = -6028,
    SaveBytesFailed = -6132,
    SaveStorageFailed = -6133,
    SaveLockFailed = -6134,
    DataObjectRefused = -6141,
    SetDataUnsupported = -6185,
    SetDataAllocFailed = -6186,
    SetDataLockFailed = -6187,
    SetDataFailed = -6188,
    BlockLockFailed = -6189,
    BlockAllocFailed = -6190,
    NoDataObject = -6193,
    GetDataFailed = -6194,

    // Rendering by the application object
    DescriptorNotRendered = -6037,
    // The format is known but the request allows no medium that suits it. An unknown format gives
    // FormatNotRendered whatever the medium.
    WrongMedium = -6038,
    TextAllocFailed = -6039,
    FormatNotRendered = -6041,
    ObjectNotRendered = -6042,
    // The codes ending in Here belong to GetDataHere, where the caller brings the medium, so a
    // code alone tells which of the two calls refused.
    WrongMediumHere = -6043,
    CopyHereFailed = -6045,
    FormatNotRenderedHere = -6046,
    DescriptorNotRenderedHere = -6047,

    // Custom controls
    HookAllocFailed = -6138,
    NoDispatch = -6146,
    NoTypeInfo = -6147,
    NoTypeAttributes = -6148,
    NoConnectionPoints = -6149,
    PropertyConnectionFailed = -6150,
    EventConnectionFailed = -6151,
    NoClassInfoProvider = -6152,
    NoClassInfo = -6153,
    NoClassAttributes = -6154,
    NoEventTypeInfo = -6155,
    NoEventAttributes = -6156,
    ControlClassUnknown = -6170,
    ControlCreateFailed = -6172,
    ControlHandlerFailed = -6196,
    ControlStorageFailed = -6208,
    StateNotSaved = -6213,
    StateNotLoaded = -6214,
};
}  // namespace code

// Packs two numbers into one result: the code in the upper 16 bits, the user code in the lower.
// For example, fold(NoObject, -1) takes -4105, whose low half is 0xEFF7, and gives 0xEFF7FFFF. A
// negative code stays negative after folding, and DragMoved with 2 gives 0x0FA20002, which is
// positive.
constexpr int32_t fold(int32_t result, int16_t user) {
    // Success is plain 0 whatever the user code, so a host can compare with zero.
    if (result == code::Ok) return 0;
    // The shift is done unsigned to avoid shifting a negative number. The user code is narrowed to
    // 16 unsigned bits first, because a sign-extended -1 would overwrite the upper half with ones.
    return static_cast<int32_t>(static_cast<uint32_t>(result) << 16 | static_cast<uint16_t>(user));
}

}  // namespace ole
