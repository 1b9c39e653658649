/* The smallest host: sorts its arguments in a list that lives in a storage heap. */
#include <stdio.h>

#include <zentable/containers.h>

int main(int count, char** arguments) {
    QxstgHeap* heap = qxstg_begin(0);
    ShList* words = shlist_new(heap, 0);
    for (int i = 1; i < count; ++i) shlist_insert(words, arguments[i]);

    shlist_sort(words, NULL, SHLIST_SORT_REBUILD | SHLIST_SORT_NO_ARRAY);
    for (const char* word = shlist_get_first(words); word; word = shlist_get_next(words)) puts(word);

    qxstg_end(heap);
    return 0;
}
