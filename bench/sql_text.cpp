// The SQL scanners and the converter must stay linear: a text ten times as long against ten short ones.
#include "fixtures/heap.h"
#include "measure.h"

#include <zentable/dbi.h>

#include <string>

namespace {

// Times SQL conversions on texts built from a head, a repeated item and a tail, a text of 20,000
// items against ten passes over one of 2,000. The transaction comes from a dummy connection whose
// entry routine is replaced by one that answers with code 0 and an empty result.
std::string repeated(const char* head, const char* item, int count, const char* tail) {
    std::string text = head;
    while (count-- > 0) text += item;
    return text + tail;
}

int32_t ZTAPI answerNothing(DbiTransaction* transaction) {
    transaction->resultCode = 0;
    transaction->resultValue = {};
    return 0;
}

}  // namespace

int main() {
    const fixtures::Heap heap;
    DbiTransaction* transaction = DBI_DummyConnect(heap, 0, "");
    transaction->entryRoutine = answerNothing;

    bench::Figures figures;
    const auto measure = [&](const char* name, const char* head, const char* item, const char* tail, auto work) {
        const std::string shortText = repeated(head, item, 2'000, tail);
        const std::string longText = repeated(head, item, 20'000, tail);
        // Both sides handle 20,000 items in all: linear work gives a ratio near 1, quadratic work
        // one near 10, well over the limit of 3.
        const auto [longOne, shortOnes] = bench::inTurns(
            11, [&] { work(longText.c_str()); }, bench::repeated(10, [&] { work(shortText.c_str()); }));
        figures.ratio(name, longOne, shortOnes, 3);
    };
    measure("structured SELECT", "QXSELECT(TABLE(NAME='t') ", "COLUMN(NAME='t.c') ", ")",
            [&](const char* text) { qxstg_free(heap, DBI_QXToSQL(text, heap, 0, transaction)); });
    measure("search and replace", "", "one line\r\nand ~ the next ", "",
            [&](const char* text) { qxstg_free(heap, DBI_CtrlChars2Text(transaction, text)); });
    measure("FROM clause", "select a from t ", "join u on t.a = u.a ", "where b", [&](const char* text) {
        transaction->argText.text = text;
        DBI_ParseFrom(transaction);
        // DBI_FreePrepList gets nothing but the transaction, so the parser's result must be moved
        // to argPointer before the call.
        transaction->argPointer = transaction->resultValue;
        DBI_FreePrepList(transaction);
    });
    return figures.exitCode();
}
