/*
 * Drives storages through their whole life: opening, holding children and members, saving, moving
 * to another file and closing. Each test begins with a node already open on the file "first", and
 * whatever node points at in the end is released by the fixture. Objects travel from a Container
 * into the node with SaveAs, are changed through server.last(), and are read back after the node
 * has been opened again, so a check sees what reached the file. Setting server.saveResult makes
 * the object's own save fail. Methods called on the node return plain codes, where
 * QXROI_StorageSave returns the same code folded.
 */
#include "ole/container.h"
#include "ole/control.h"
#include "ole/storage_node.h"

namespace {

using namespace fixtures;
using Params = ole::OleStorageOpenParams;

class StorageNode : public OleTest {
protected:
    // The node's initializer has already run create() here. This open makes the file, as the
    // folder starts without it.
    StorageNode() { EXPECT_EQ(open(*node, {folder / "first"}), 0); }
    // The test's own containers are gone by now, being locals of its body. Release must return 0,
    // not the folded(1) that a storage with a living child gives.
    ~StorageNode() override { EXPECT_EQ(QXROI_StorageRelease(node), 0); }

    static QXROISTORAGE* create() {
        QXROISTORAGE* created = nullptr;
        QXROI_StorageCreate(0, &created);
        return created;
    }
    static int32_t open(QXROISTORAGE& target, Params params) { return target.Open(params); }

    QXROISTORAGE* node = create();
};

TEST_F(StorageNode, OpenRefusesWhatItCannot) {
    writeFile(folder / "text", "no compound file");
    EXPECT_EQ(open(*node, {folder / "text"}), -4070);
    // Read access does not make a missing file, unlike the open in the constructor.
    EXPECT_EQ(open(*node, {.name = folder / "missing", .access = Params::Access::Read}), -4070);
    EXPECT_EQ(open(*node, {.access = Params::Access{3}}), -4042);
    EXPECT_EQ(open(*node, {.sharing = Params::Sharing{4}}), -4041);
    EXPECT_EQ(open(*node, {.kind = Params::Kind{1}}), -6053);
    EXPECT_EQ(open(*node, {.name = "member", .parent = node}), -4089);
    // The refusals above have not spoiled the node, for it can still be opened.
    EXPECT_EQ(open(*node, {.kind = Params::Kind::Temporary}), 0);
}

TEST_F(StorageNode, ChildKeepsItsParentAlive) {
    // The exchange leaves the new child in node for the fixture to release, so the parent has to
    // be released by hand below.
    QXROISTORAGE* const parent = std::exchange(node, create());
    ASSERT_EQ(open(*node, {.name = "child", .parent = parent}), 0);
    EXPECT_EQ(QXROI_StorageRelease(parent), folded(1));
    EXPECT_FALSE(DeleteFileA((folder / "first").c_str()));
    // Closing the child drops the last hold on the parent, and only then does the parent let go of
    // its file.
    QXROI_StorageClose(node);
    EXPECT_TRUE(DeleteFileA((folder / "first").c_str()));
}

TEST_F(StorageNode, MembersAreListedRenamedAndDeleted) {
    // The temporary container dies at the end of each round, so these members exist without a
    // control.
    for (const char* name : {"one", "two"}) Container{}.control->InsertClassName(OleServer::progId, node, name);
    uint32_t found = 0;
    QXROI_StorageMemberExists(node, "ONE", &found);
    EXPECT_EQ(found, 1u);
    // A name already taken is refused. After the next rename the members are "two" and "three", so
    // deleting "one" finds nothing.
    EXPECT_EQ(QXROI_StorageMemberRename(node, "one", "two"), folded(-4061, -6));
    EXPECT_EQ(QXROI_StorageMemberRename(node, "one", "three"), 0);
    EXPECT_EQ(QXROI_StorageMemberDelete(node, "one"), folded(-4060, -2));

    const HWND list = CreateWindowA("LISTBOX", "", 0, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // The counts run 2, 0, 2 on one list box, which shows that each call replaces the earlier
    // entries instead of adding to them.
    for (const auto& [filter, count] : {std::pair{1, 2}, {5, 0}, {2, 2}}) {
        const OleMemberListRequest request{list, 0, filter};
        QXROI_StorageMemberList(node, &request);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), count);
    }
    DestroyWindow(list);
}

TEST_F(StorageNode, ControlsAreSavedMovedAndClosedWithIt) {
    Container container;
    container.load(server.image("one"));
    ASSERT_EQ(container.control->SaveAs(node, "member"), 0);
    // Member names ignore case, so this saves the object over the member it already lives in.
    EXPECT_EQ(container.control->SaveAs(node, "MEMBER"), 0);
    server.saveResult = E_FAIL;
    EXPECT_EQ(QXROI_StorageSave(node), folded(-6028));
    EXPECT_EQ(node->SaveAs(nullptr, folder / "second"), -6028);
    // A save that fails in an object must not move the node: it keeps its old name and file.
    EXPECT_EQ(node->name(), folder / "first");

    server.saveResult = S_OK;
    EXPECT_EQ(node->SaveAs(nullptr, ""), -4100);
    EXPECT_EQ(node->SaveAs(nullptr, folder / "second"), 0);
    EXPECT_TRUE(DeleteFileA((folder / "first").c_str()));
    // This edit comes after the move, so finding "two" below proves that the save went to
    // "second".
    server.last().edit("two");
    EXPECT_EQ(QXROI_StorageSaveClose(node), 0);
    EXPECT_EQ(container.state(), "(empty)");

    open(*node, {folder / "second"});
    EXPECT_EQ(container.control->Open({"member", node}), 0);
    // Opening the member that the control already shows succeeds again, and the failed open after
    // it leaves that object in place.
    EXPECT_EQ(container.control->Open({"member", node}), 0);
    EXPECT_EQ(container.control->Open({"absent", node}), -6031);
    EXPECT_EQ(container.state(), "two");
}

}  // namespace

namespace {

using namespace fixtures;

// An object moved into a file lives in it as before it was saved there: it holds the file, its later saves reach the
// file, and it lets go of the file when it moves on to a storage.
class FileThenStorage : public StorageNode, public testing::WithParamInterface<OleServer::Mode> {};

TEST_P(FileThenStorage, TheObjectLivesInTheFileUntilItMovesOn) {
    // The mode is set before image() is called, because the image is made in the current mode.
    server.mode = GetParam();
    Container container;
    container.load(server.image("one"));
    ASSERT_EQ(container.control->SaveAs(nullptr, folder / "a"), 0);
    EXPECT_FALSE(DeleteFileA((folder / "a").c_str())) << "the file is not held";
    server.last().edit("two");
    EXPECT_EQ(container.control->Save(true), 0);
    // "A" and "a" are one file, held by this very object, so the save must not be refused as it is
    // for a file another object holds.
    EXPECT_EQ(container.control->SaveAs(nullptr, folder / "A"), 0);

    // "three" is never saved to the file, which therefore still says "two" after the object has
    // moved to the storage.
    server.last().edit("three");
    ASSERT_EQ(container.control->SaveAs(node, "member"), 0);
    EXPECT_EQ(OleServer::stateIn(readFile(folder / "a")), "two");
    EXPECT_TRUE(DeleteFileA((folder / "a").c_str())) << "the file is still held";
    server.last().edit("four");
    EXPECT_EQ(QXROI_StorageSaveClose(node), 0);
    open(*node, {folder / "first"});
    EXPECT_EQ(container.control->Open({"member", node}), 0);
    EXPECT_EQ(container.state(), "four");
}

// A file that another object lives in cannot be made anew, and keeps its bytes.
TEST_P(FileThenStorage, AFileHeldByAnotherObjectIsNotMade) {
    server.mode = GetParam();
    Container holder, container;
    holder.load(server.image("held"));
    ASSERT_EQ(holder.control->SaveAs(nullptr, folder / "b"), 0);
    container.load(server.image("other"));
    const std::string held = readFile(folder / "b");

    EXPECT_EQ(container.control->SaveAs(nullptr, folder / "b"), -6069);
    EXPECT_TRUE(readFile(folder / "b") == held) << "the held file has changed";
    // The two entries are the fixture's "first" and "b"; a leftover temporary file would be a
    // third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 2) << "a file is left";
    EXPECT_EQ(container.state(), "other");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FileThenStorage,
                         testing::Values(OleServer::Mode::Embedding, OleServer::Mode::Control));

}  // namespace

namespace {

using namespace fixtures;

// A node saved as a file that cannot be written whole, or made at all, leaves the file that was there and stays open
// where it was, with its objects.
TEST_F(StorageNode, AFailedSaveAsAFileKeepsTheFileThatWasThere) {
    // The limit is 65,536 bytes and the edit below makes a state of 262,144, so the save runs out
    // of room. Where no limit can be set, the test ends here.
    if (!underFileSizeLimit(64 << 10)) return;
    Container container;
    container.load(server.image("small"));
    ASSERT_EQ(container.control->SaveAs(node, "member"), 0);
    server.last().edit(std::string(256 << 10, 'x'));
    const std::string old = "the user's old file";
    writeFile(folder / "second", old);
    writeFile(folder / "locked", old);
    SetFileAttributesA((folder / "locked").c_str(), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(node->SaveAs(nullptr, folder / "second"), -6051);
    EXPECT_EQ(node->SaveAs(nullptr, folder / "locked"), -4115);
    EXPECT_EQ(node->SaveAs(nullptr, folder / "no\\such\\folder"), -6018);
    EXPECT_TRUE(readFile(folder / "second") == old) << "the old file has changed";
    EXPECT_TRUE(readFile(folder / "locked") == old) << "the read-only file has changed";
    // The three entries are "first", "second" and "locked".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 3) << "a file is left";
    EXPECT_EQ(node->name(), folder / "first");
    SetFileAttributesA((folder / "locked").c_str(), FILE_ATTRIBUTE_NORMAL);

    // The short state fits under the limit, so the same target that failed above now works and the
    // old text is replaced.
    server.last().edit("small again");
    ASSERT_EQ(node->SaveAs(nullptr, folder / "second"), 0);
    EXPECT_FALSE(DeleteFileA((folder / "second").c_str())) << "the node does not hold its new file";
    server.last().edit("last");
    EXPECT_EQ(QXROI_StorageSaveClose(node), 0);
    open(*node, {folder / "second"});
    EXPECT_EQ(container.control->Open({"member", node}), 0);
    EXPECT_EQ(container.state(), "last");
}

}  // namespace
