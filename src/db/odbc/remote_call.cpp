// Calling a procedure with bound arguments. The driver sees only copies of the caller's values.
#include "db/odbc/errors.h"
#include "db/odbc/parameters.h"
#include "db/odbc/procedures.h"
#include "db/odbc/statement.h"
#include "support/locale/date_time.h"
#include "support/os/scope.h"

namespace db {
namespace {

struct FixedType {
    uint32_t dataType;
    SQLSMALLINT odbc1Type, valueType, sqlType;
    SQLULEN precision;
    size_t size;
};

constexpr FixedType fixedTypes[] = {
    {DBI_TYPEFLOAT, SQL_C_DOUBLE, SQL_C_DOUBLE, SQL_DOUBLE, 15, 8},
    {DBI_TYPEINT, SQL_C_LONG, SQL_C_SLONG, SQL_INTEGER, 10, 4},
    {DBI_LONG, SQL_C_LONG, SQL_C_SLONG, SQL_INTEGER, 10, 4},
    {DBI_TYPESINT, SQL_C_SHORT, SQL_C_SSHORT, SQL_SMALLINT, 5, 2},
    {DBI_UINT, SQL_C_SHORT, SQL_C_USHORT, SQL_SMALLINT, 5, 2},
    {DBI_ULONG, SQL_C_LONG, SQL_C_ULONG, SQL_INTEGER, 10, 4},
    {DBI_FLOAT4, SQL_C_FLOAT, SQL_C_FLOAT, SQL_REAL, 7, 4},
    {DBI_TYPEDATE, SQL_C_DATE, SQL_C_DATE, SQL_DATE, 10, sizeof(DATE_STRUCT)},
    {DBI_TYPETIME, SQL_C_TIME, SQL_C_TIME, SQL_TIME, 8, sizeof(TIME_STRUCT)},
    {DBI_TYPEDATETIME, SQL_C_TIMESTAMP, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 0, sizeof(TIMESTAMP_STRUCT)},
};

int32_t precisionOf(const OdbcConnection& connection, SQLSMALLINT sqlType) {
    const OdbcTypeInfo* type = typeOfDriver(connection, sqlType);
    return type ? type->precision : sqlTypeRow(sqlType)->maximumLength;
}

class RemoteParameter {
public:
    RemoteParameter(DbiRemoteValue& record, bool isResult) : record_{record} {
        const auto* type = std::ranges::find(fixedTypes, uint32_t{record.dataType}, &FixedType::dataType);
        if (type != std::end(fixedTypes) && !(isResult && type->dataType == DBI_FLOAT4)) fixed_ = type;
        const bool byReference = record.flags & DbiRemoteByReference;
        if (isResult || byReference)
            direction_ = isResult || record.indicator == SQL_NULL_DATA ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT_OUTPUT;
        buffer_.resize(fixed_ ? fixed_->size : std::max<size_t>(uint32_t{record.bufferSize}, 1));
        if (direction_ != SQL_PARAM_OUTPUT && record.indicator != SQL_NULL_DATA) copyIn();
    }

    void bind(OdbcConnection& connection, int number) {
        bindParameter(connection, connection.statement.handle, number, form(connection), buffer_.data(), buffer_.size(),
                      &indicator_);
    }

    void copyBack() {
        if (direction_ == SQL_PARAM_INPUT) return;
        record_.indicator = indicator_ == SQL_NULL_DATA ? SQL_NULL_DATA : 0;
        if (indicator_ == SQL_NULL_DATA || !record_.value) return;
        if (isMoment()) {
            const ShDateTime value = moment();
            std::memcpy(record_.value, &value, sizeof value);
        } else if (fixed_) {
            std::memcpy(record_.value, buffer_.data(), fixed_->size);
        } else {
            copyText(static_cast<char*>(record_.value), record_.bufferSize, buffer_.c_str());
        }
    }

private:
    bool isMoment() const { return record_.dataType >= DBI_TYPEDATE && record_.dataType <= DBI_TYPEDATETIME; }
    bool isDecimal() const { return record_.dataType == DBI_TYPEVCHAR && record_.flags & DbiRemoteDecimalText; }

    void copyIn() {
        if (!record_.value) {
            if (record_.dataType == DBI_TYPEVCHAR && !isDecimal()) indicator_ = 0;
        } else if (!fixed_) {
            const std::string_view text = static_cast<const char*>(record_.value);
            buffer_.resize(std::max(buffer_.size(), text.size() + 1));
            indicator_ = static_cast<SQLLEN>(text.copy(buffer_.data(), text.size()));
        } else {
            if (isMoment())
                storeOdbcMoment(buffer_.data(), record_.value, record_.dataType);
            else
                std::memcpy(buffer_.data(), record_.value, fixed_->size);
            indicator_ = static_cast<SQLLEN>(fixed_->size);
        }
    }

    ParameterForm form(const OdbcConnection& connection) const {
        if (isDecimal()) {
            const int32_t precision = precisionOf(connection, SQL_NUMERIC);
            return {SQL_C_CHAR, SQL_NUMERIC, static_cast<SQLULEN>(precision > 0 ? precision : 43),
                    static_cast<SQLSMALLINT>(record_.scale), direction_};
        }
        if (!fixed_) return {SQL_C_CHAR, SQL_CHAR, buffer_.size(), 0, direction_};
        ParameterForm form{connection.isOdbc1 ? fixed_->odbc1Type : fixed_->valueType, fixed_->sqlType,
                           fixed_->precision, 0, direction_};
        if (fixed_->dataType == DBI_TYPEDATETIME) {
            const int32_t precision = timestampPrecisionFor(precisionOf(connection, SQL_TIMESTAMP));
            form.precision = precision;
            form.scale = static_cast<SQLSMALLINT>(timestampScaleFor(precision));
        }
        return form;
    }

    ShDateTime moment() const {
        TIMESTAMP_STRUCT value{};
        std::memcpy(record_.dataType == DBI_TYPETIME ? static_cast<void*>(&value.hour) : &value, buffer_.data(),
                    fixed_->size);
        if (record_.dataType == DBI_TYPEDATE) return support::makeDate(value.year, value.month, value.day);
        if (record_.dataType == DBI_TYPETIME) return support::makeTime(value.hour, value.minute, value.second);
        return support::makeDateTime(value.year, value.month, value.day, value.hour, value.minute, value.second,
                                     value.fraction / 1000);
    }

    DbiRemoteValue& record_;
    const FixedType* fixed_ = nullptr;  // null for a text
    SQLSMALLINT direction_ = SQL_PARAM_INPUT;
    std::string buffer_;
    SQLLEN indicator_ = SQL_NULL_DATA;
};

std::string callText(std::string_view name, const ShList* arguments, bool hasResult) {
    std::string text = std::string{hasResult ? "{?=call " : "{call "}.append(name);
    if (!arguments) return text + '}';
    text += '(';
    for (uint32_t argument = 0; argument < shlist_get_count(arguments); ++argument) text += argument ? ",?" : "?";
    return text + ")}";
}

}  // namespace

void odbcRemoteCall(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const ShList* arguments = transaction.argPointer.list;
    auto* result = transaction.argPointer3.as<DbiRemoteValue>();
    const std::string sql = callText(orEmpty(transaction.argPointer2.text), arguments, result);
    std::vector<RemoteParameter> parameters;
    if (result) parameters.emplace_back(*result, true);
    for (DbiRemoteValue* argument : ListItems<DbiRemoteValue>{arguments}) parameters.emplace_back(*argument, false);

    const SQLHSTMT handle = odbcAllocStmt(connection);
    const support::OnExit unbind{[handle] { odbc.freeStmt(handle, SQL_RESET_PARAMS); }};
    int number = 0;
    for (RemoteParameter& parameter : parameters) parameter.bind(connection, ++number);
    check(connection, odbc.execDirect(handle, sqlText(sql), SQL_NTS));
    for (RemoteParameter& parameter : parameters) parameter.copyBack();
}

}  // namespace db
