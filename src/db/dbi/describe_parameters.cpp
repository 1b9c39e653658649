// Describing the input or output of a statement whose parameters are written as '?'.
#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

std::string withDbmsMarkers(DbiTransaction& transaction, std::string_view sql) {
    const InnerCall inner{transaction};
    char scratch[256] = {};
    std::string text;
    intptr_t markers = 0;
    for (SqlCursor cursor{sql}; !cursor.atEnd();) {
        const size_t start = cursor.position();
        if (cursor.take('?')) {
            transaction.argNumber.number = ++markers;
            transaction.argPointer.buffer = scratch;
            text += orEmpty(ask(transaction, DbiOpParameterMarker).text);
            continue;
        }
        if (!cursor.skipQuoted()) cursor.advance();
        text += cursor.since(start);
    }
    return text;
}

bool runsCleanly(DbiTransaction& transaction, DbiOpCode step, const std::string& sql) {
    transaction.argText.text = sql.c_str();
    send(transaction, step);
    return transaction.resultCode == DbiResultSuccess;
}

void describeParameters(DbiTransaction& transaction, DbiOpCode supportQuestion, DbiOpCode describe) {
    const char* original = transaction.argText.text;
    if (!answersYes(transaction, supportQuestion)) return;
    const std::string sql = withDbmsMarkers(transaction, orEmpty(original));
    if (sql.empty()) return;

    if (runsCleanly(transaction, DbiOpStepPrepare, sql) &&
        (answersYes(transaction, DbiOpDescribeWithoutExecute) || runsCleanly(transaction, DbiOpStepExecute, sql))) {
        transaction.argNumber.number = 0;
        send(transaction, describe);
    }
    transaction.argText.text = original;
}

}  // namespace
}  // namespace db

void ZTAPI DBI_DescribeInput(DbiTransaction* transaction) {
    db::describeParameters(*transaction, DbiOpDescribeInputSupport, DbiOpDescribeInput);
}

void ZTAPI DBI_DescribeOutput(DbiTransaction* transaction) {
    db::describeParameters(*transaction, DbiOpDescribeOutputSupport, DbiOpDescribeOutput);
}
