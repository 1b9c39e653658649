/*
 * Tests the C containers and their helpers: list, hash table, growable block, heap sort and binary
 * search. The containers take untyped pointers, which here point to string literals or local
 * numbers. Lists and hash tables are walked with append, which joins the texts so that one string
 * shows both content and order. The counting Heap tells whether memory is left after a deletion or
 * an exception.
 */
#include <gmock/gmock.h>
#include <zentable/containers.h>

#include "fixtures/heap.h"

using fixtures::Heap;
using testing::ElementsAre;

namespace {

// Drops const only to fit the interface; the literals must not be written to.
void* item(const char* text) { return const_cast<char*>(text); }
std::string textOf(const void* item) { return item ? static_cast<const char*>(item) : "null"; }

// Each insertion goes to the end and leaves the cursor on the new item.
ShList* listOf(QxstgHeap* heap, std::initializer_list<const char*> texts) {
    ShList* list = shlist_new(heap, 0);
    for (const char* text : texts) shlist_insert(list, item(text));
    return list;
}

int32_t ZTAPI append(void* item, void* all) {
    *static_cast<std::string*>(all) += textOf(item);
    // With 1 returned the traversal goes on to the next item.
    return 1;
}

std::string joined(ShList* list) {
    std::string all;
    shlist_traversal(list, &all, append);
    return all;
}

int32_t ZTAPI compareNumbers(const void* a, const void* b) {
    // The numbers in these tests are small, so the difference cannot overflow.
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
}

}  // namespace

TEST(List, InsertsAndRemovesAtItsCursor) {
    const Heap heap;
    ShList* list = listOf(heap, {"b", "d"});
    // This steps off the end, so there is no current item and the next two calls change nothing.
    EXPECT_EQ(shlist_get_next(list), nullptr);
    EXPECT_EQ(shlist_addafter(list, item("x")), 0);
    EXPECT_EQ(shlist_update(list, item("x")), nullptr);

    shlist_get_first(list);
    // The cursor moves to the new "a". The next step therefore reaches "b", and "c" lands between
    // "b" and "d".
    shlist_addbefore(list, item("a"));
    shlist_get_next(list);
    shlist_addafter(list, item("c"));
    EXPECT_EQ(joined(list), "abcd");

    // The cursor was on the new "c"; removing it moves on to "d", and removing that leaves no
    // current item.
    EXPECT_EQ(textOf(shlist_remove(list)), "c");
    EXPECT_EQ(textOf(shlist_remove(list)), "d");
    EXPECT_EQ(shlist_get_curr(list), nullptr);
    EXPECT_EQ(textOf(shlist_get_last(list)), "b");
    shlist_delete(list);
    EXPECT_EQ(heap.live(), 0u);
}

TEST(List, SortsIntoAnArrayOrInPlace) {
    const Heap heap;
    ShList* list = listOf(heap, {"b", "a", "c"});
    // Without flags the result is a sorted array and the list keeps its order. REBUILD sorts the
    // list itself, and EMPTY leaves it without items.
    EXPECT_EQ(textOf(shlist_sort(list, nullptr, 0)[0]), "a");
    EXPECT_EQ(joined(list), "bac");
    EXPECT_EQ(shlist_sort(list, nullptr, SHLIST_SORT_REBUILD | SHLIST_SORT_NO_ARRAY), nullptr);
    EXPECT_EQ(joined(list), "abc");
    EXPECT_EQ(textOf(shlist_sort(list, nullptr, SHLIST_SORT_EMPTY)[2]), "c");
    EXPECT_EQ(shlist_get_count(list), 0u);
}

TEST(Hash, WalksInBucketOrderWithSignedBytes) {
    const Heap heap;
    ShHash* table = shhash_new(10, nullptr, false, false, heap, 0);
    // 'a' is 97, 'k' 107, 'd' 100, and 0xE9 has the magnitude 23.
    for (const char* key : {"a", "k", "\xE9", "d", "a"}) shhash_insert(table, item(key));
    std::string all;
    shhash_traversal(table, &all, append);
    // The order fits ten buckets: 100 falls in 0, 23 in 3, and 97 and 107 both in 7, where they
    // keep the order of insertion. The octal escape ends after three digits, while a hexadecimal
    // one would swallow the "a".
    EXPECT_EQ(all, "d\351aka");

    EXPECT_NE(shhash_search(table, "a"), nullptr);
    EXPECT_NE(shhash_searchNext(table, "a"), nullptr);
    EXPECT_EQ(shhash_searchNext(table, "a"), nullptr);
    // The search that missed left no current item, so nothing is removed.
    EXPECT_EQ(shhash_remove(table), nullptr);

    shhash_get_first(table);
    shhash_get_next(table);
    EXPECT_EQ(textOf(shhash_get_next(table)), "a");
    shhash_remove(table);
    EXPECT_EQ(textOf(shhash_get_next(table)), "a");  // passes over "k"
    EXPECT_EQ(shhash_get_next(table), nullptr);

    ShHashStatistics statistics;
    EXPECT_EQ(shhash_statistics(table, &statistics)->longest, 2u);
    EXPECT_EQ(statistics.load, 1.0);
    shhash_delete(table);
    EXPECT_EQ(heap.live(), 0u);
}

TEST(Hash, UniqueListKeysCompareTextByText) {
    const Heap heap;
    ShHash* table = shhash_new(0, nullptr, true, true, heap, 0);
    EXPECT_EQ(shhash_insert(table, listOf(heap, {"a", "b"})), SHHASH_INSERTED);
    // Joined, the texts equal those of the first key, but the keys differ. The third list is a
    // separate object with equal texts and counts as a duplicate.
    EXPECT_EQ(shhash_insert(table, listOf(heap, {"ab"})), SHHASH_INSERTED);
    EXPECT_EQ(shhash_insert(table, listOf(heap, {"a", "b"})), SHHASH_DUPLICATE);
}

TEST(GrowableBlock, GrowsByWholeSteps) {
    const Heap heap;
    const int numbers[25] = {7};
    // The step is 10: 25 items need 30 places, 5 more fill them exactly, the next one takes index
    // 30 and makes it 40, and index 50 makes it 60.
    ShGrwblk* block = sh_new_grwblk(heap, 10, sizeof(int), 0);
    sh_append_to_grwblk(heap, block, numbers, 25, 0);
    sh_append_to_grwblk(heap, block, numbers, 5, 0);
    EXPECT_EQ(block->capacity, 30u);
    EXPECT_EQ(sh_add_to_grwblk(heap, block, numbers, 0), 30u);
    EXPECT_EQ(block->capacity, 40u);
    sh_set_grwblk_item(heap, block, 50, numbers, 0);
    EXPECT_EQ(block->capacity, 60u);
    uint32_t count = 0;
    EXPECT_EQ(static_cast<int*>(sh_grwblk_close(heap, block, &count))[50], 7);
    // The count is the highest index set plus one, including the gap before it.
    EXPECT_EQ(count, 51u);

    ShGrwblk stepless;
    sh_grwblk_init(&stepless, 0, sizeof(int));
    sh_append_to_grwblk(heap, &stepless, numbers, 3, 0);
    EXPECT_EQ(stepless.capacity, 4u);
}

TEST(HeapSort, LeavesEqualItemsInItsOwnOrder) {
    int same[5] = {};
    void* items[] = {same, same + 1, same + 2, same + 3, same + 4};
    sh_heapsort(items, 5, compareNumbers);
    // The items are all equal, so only their addresses tell them apart: the first one ends up
    // last.
    EXPECT_THAT(items, ElementsAre(same + 1, same + 2, same + 3, same + 4, same));
}

namespace {

struct Gone {};
int comparesLeft = 0;

int32_t ZTAPI compareUntilGone(const void* a, const void* b) {
    // A budget of 0 throws at the first compare, one of 30 at the thirty-first.
    if (--comparesLeft < 0) throw Gone{};
    return compareNumbers(a, b);
}

}  // namespace

TEST(HeapSort, ACompareThatThrowsLosesNoItemAndNoMemory) {
    int numbers[40];
    std::vector<void*> items;
    for (int& number : numbers) {
        // 7 and 40 have no common factor, so this gives each number from 0 to 39 once, out of
        // order: 0, 7, 14, 21, 28, 35, 2.
        number = static_cast<int>(items.size() * 7 % 40);
        items.push_back(&number);
    }
    const std::vector<void*> all = items;
    for (const int calls : {0, 30, 100}) {
        comparesLeft = calls;
        EXPECT_THROW(sh_heapsort(items.data(), 40, compareUntilGone), Gone);
        // The order may have changed, but no pointer may be lost or doubled when the sort is cut
        // short.
        EXPECT_THAT(items, testing::UnorderedElementsAreArray(all));
    }

    const Heap heap;
    ShList* list = listOf(heap, {"b", "a", "c"});
    const uint32_t live = heap.live();
    comparesLeft = 1;
    EXPECT_THROW(shlist_sort(list, compareUntilGone, SHLIST_SORT_REBUILD), Gone);
    // The sort's working memory is freed although the exception passes through it, and the list
    // has not been rebuilt.
    EXPECT_EQ(heap.live(), live);
    EXPECT_EQ(joined(list), "bac");
}

TEST(BinarySearch, AMissNamesTheItemBelow) {
    const int numbers[] = {10, 20, 30};
    // A key of 25 lies between 20 and 30 and gives index 1 without a hit; 5 lies below everything
    // and gives -1.
    for (const auto& [key, index, hit] : {std::array{5, -1, 0}, {20, 1, 1}, {25, 1, 0}, {35, 2, 0}}) {
        int32_t found = -1;
        EXPECT_EQ(sh_bin_search(&key, numbers, sizeof(int), 3, compareNumbers, &found), index);
        EXPECT_EQ(found, hit);
    }
    const ShNamedValue names[] = {{"CENTER", 2}, {"LEFT", 0}, {"RIGHT", 1}};
    // The result is the value stored with the name, 1, and not its index, 2. The names must be in
    // sorted order.
    EXPECT_EQ(shBinSrchi("Right", names, 3), 1);
    EXPECT_EQ(shBinSrch("Right", names, 3), -1);
}
