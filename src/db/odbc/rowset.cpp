#include "db/odbc/rowset.h"

#include "db/odbc/errors.h"
#include "support/text/text_end.h"

namespace db {

std::string_view Rowset::Field::text() const {
    return isNull() || width == 0 ? std::string_view{""}
                                  : std::string_view{data(), support::textLength(data(), width - 1)};
}

int32_t Rowset::Field::number() const {
    if (isNull()) return 0;
    if (width == sizeof(int16_t)) return *reinterpret_cast<const int16_t*>(data());
    return *reinterpret_cast<const int32_t*>(data());
}

Rowset::Rowset(OdbcConnection& connection, SQLHSTMT statement, size_t rows)
    : connection_{connection}, statement_{statement} {
    status_.resize(rows > 1 && hasExtendedFetch(connection) ? agreedSize(rows) : 1);
}

Rowset::~Rowset() { odbc.freeStmt(statement_, SQL_UNBIND); }

size_t Rowset::agreedSize(size_t rows) {
    const SQLRETURN code = odbc.setStmtOption(statement_, SQL_ROWSET_SIZE, rows);
    if (code == SQL_SUCCESS) return rows;
    const KeptResult result{connection_.transaction};
    odbcSetError(connection_, code, statement_);
    if (!succeeded(code)) return 1;
    if (connection_.sqlState != "01S02") return rows;
    SQLULEN changed = 0;
    return succeeded(odbc.getStmtOption(statement_, SQL_ROWSET_SIZE, &changed)) ? std::max<SQLULEN>(changed, 1) : 1;
}

Rowset::Field Rowset::bind(int column, SQLSMALLINT type, size_t width, void* storage) {
    if (width > (SIZE_MAX - 1) / size()) throw std::bad_alloc{};
    char* values = storage ? static_cast<char*>(storage) : values_.emplace_back(width * size() + 1).data();
    SQLLEN* lengths = lengths_.emplace_back(size()).data();
    const auto number = static_cast<SQLUSMALLINT>(column);
    check(connection_, odbc.bindCol(statement_, number, type, values, static_cast<SQLLEN>(width), lengths), statement_);
    return {this, values, lengths, width};
}

bool Rowset::nextDespiteWarnings(const char* activity) {
    const bool delivered = advance(true);
    DbiTransaction& transaction = connection_.transaction;
    if (transaction.resultCode != DbiResultWarning) return delivered;
    if (!std::exchange(warned_, true) && activity)
        sendNotice(transaction, (std::string{transaction.message} + "\r\n" + activity).c_str());
    clearResult(transaction);
    return delivered;
}

bool Rowset::advance(bool toleratesWarnings) {
    if (nextRow_ >= count_ && !fetchBlock(toleratesWarnings)) return false;
    row_ = nextRow_++;
    if (status_[row_] == SQL_ROW_ERROR) refuseWith(connection_.transaction, rowError_);
    return true;
}

bool Rowset::fetchBlock(bool toleratesWarnings) {
    if (wasLastBlock_) return false;
    nextRow_ = count_ = 0;
    SQLULEN fetched = size() == 1 ? 1 : 0;
    const SQLRETURN code = untilDone([&] {
        return size() == 1 ? odbc.fetch(statement_)
                           : odbc.extendedFetch(statement_, SQL_FETCH_NEXT, 1, &fetched, status_.data());
    });
    if (code == SQL_NO_DATA_FOUND) return false;
    check(connection_, code, statement_);
    count_ = std::min<size_t>(fetched, size());
    wasLastBlock_ = count_ < size();
    if (code == SQL_SUCCESS_WITH_INFO) takeWarning(toleratesWarnings);
    return count_ > 0;
}

void Rowset::takeWarning(bool toleratesWarnings) {
    DbiTransaction& transaction = connection_.transaction;
    odbcSetError(connection_, SQL_SUCCESS_WITH_INFO, statement_);
    if (std::count(status_.data(), status_.data() + count_, SQL_ROW_ERROR) > 0) {
        rowError_ = transaction.message;  // for when that row's turn comes
        clearResult(transaction);
    } else if (toleratesWarnings || connection_.sqlState == "01004") {
        transaction.resultCode = DbiResultWarning;
    } else {
        ++nextRow_;
        throw OdbcFailure{};
    }
}

bool hasExtendedFetch(OdbcConnection& connection) {
    return once(connection.hasExtendedFetch,
                [&] { return !connection.isOdbc1 && driverHas(connection, SQL_API_SQLEXTENDEDFETCH); });
}

}  // namespace db
