#include "db/odbc/parameters.h"

#include "db/odbc/errors.h"
#include "db/odbc/results.h"
#include "db/odbc/settings.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/os/scope.h"

namespace db {
namespace {

// Begins like a caller's parameter, so that DBI_ReleaseInputParms frees it.
struct Binding {
    ZtBindParam record;
    SQLLEN indicator;
};

constexpr int32_t longestValue = 65535;

struct FixedForm {
    int32_t dataType;
    SQLSMALLINT valueType;
    uint32_t capacity;
    SQLLEN length;
};

constexpr FixedForm fixedForms[] = {
    {DBI_TYPEDECIMAL, SQL_C_CHAR, 44, 0},
    {DBI_TYPEFLOAT, SQL_C_DOUBLE, 44, 8},
    {DBI_TYPEINT, SQL_C_LONG, 44, 4},
    {DBI_LONG, SQL_C_LONG, 44, 4},
    {DBI_ULONG, SQL_C_ULONG, 44, 4},
    {DBI_FLOAT4, SQL_C_FLOAT, 44, 4},
    {DBI_TYPEDATETIME, SQL_C_TIMESTAMP, 30, 0},
    {DBI_TYPEDATE, SQL_C_DATE, 6, 0},
    {DBI_TYPETIME, SQL_C_TIME, 6, 0},
};

// Null for a text.
const FixedForm* fixedFormOf(int32_t dataType) {
    const auto* form = std::ranges::find(fixedForms, dataType, &FixedForm::dataType);
    return form == std::end(fixedForms) ? nullptr : form;
}

bool isNull(const ZtBindParam& parameter) {
    return parameter.indicator < 0 || parameter.length < 0 || !parameter.value;
}

ShList* bindingsOf(const OdbcStatement& statement) {
    return statement.cacheEntry ? statement.cacheEntry->interfaceList : statement.parameters;
}

void replaceBindings(OdbcConnection& connection, ShList* bindings) {
    OdbcStatement& statement = connection.statement;
    ShList* old = bindingsOf(statement);
    if (old) odbc.freeStmt(statement.handle, SQL_RESET_PARAMS);
    DBI_ReleaseInputParms(&connection.transaction, &old);
    if (statement.cacheEntry)
        statement.cacheEntry->interfaceList = bindings;
    else
        statement.parameters = bindings;
}

ParameterForm askDriver(OdbcConnection& connection, int number, const ZtBindParam& parameter) {
    ParameterForm form{};
    SQLSMALLINT nullable = 0;
    const SQLRETURN code = untilDone([&] {
        return odbc.describeParam(connection.statement.handle, static_cast<SQLUSMALLINT>(number), &form.sqlType,
                                  &form.precision, &form.scale, &nullable);
    });
    check(connection, code);
    form.precision = reportedSize(form.precision);
    // Drivers describe a text parameter by a standard size of their own, which may be less than its column holds.
    if (form.precision && !fixedFormOf(parameter.dataType) && parameter.storageLength > form.precision)
        form.precision = parameter.storageLength;
    return form;
}

ParameterForm formOfTypeCode(const OdbcConnection& connection, ZtBindParam& parameter) {
    ParameterForm form{0, static_cast<SQLSMALLINT>(parameter.sqlType), 0};
    if (const OdbcTypeInfo* type = typeWithCode(connection, parameter.sqlType)) {
        form.sqlType = static_cast<SQLSMALLINT>(type->driverType);
        form.precision = std::max(type->precision, 0);
    } else if (const SqlTypeRow* row = sqlTypeRow(parameter.sqlType)) {
        form.sqlType = row->parameterType;
        form.precision = row->maximumLength;
    }
    if (parameter.dataType == DBI_TYPEDATETIME) {
        const int32_t precision = timestampPrecisionFor(form.precision);
        form.precision = precision;
        parameter.scale = timestampScaleFor(precision);
    }
    form.scale = static_cast<SQLSMALLINT>(parameter.scale);
    return form;
}

Binding* newBinding(OdbcConnection& connection, int number, ZtBindParam& parameter) {
    const ParameterForm form =
        parameter.sqlType == 0 ? askDriver(connection, number, parameter) : formOfTypeCode(connection, parameter);
    auto* binding = newRecord<Binding>(connection.transaction.heap, connection.transaction.pool);
    ZtBindParam& record = binding->record;
    record.sqlType = form.sqlType;
    record.precision = form.precision ? static_cast<uint32_t>(form.precision) : longTextLength;
    record.scale = form.scale;
    return binding;
}

// Whether the buffer is a new one, for a longer text or another type. A text gets room to grow.
bool makeRoom(DbiTransaction& transaction, ZtBindParam& record, const ZtBindParam& parameter) {
    constexpr uint32_t spare = 256;
    const FixedForm* fixed = fixedFormOf(parameter.dataType);
    const uint32_t length = fixed || isNull(parameter) ? 0 : parameter.length;
    if (length < record.capacity && record.dataType == parameter.dataType) return false;

    uint32_t most = record.precision;
    if (parameter.storageLength && parameter.storageLength < most) most = parameter.storageLength;
    if (length > most || length > longestValue)
        refuse(transaction, IDS_ODBC_PARAMETER_TOO_LONG, parameter.name, parameter.length);
    freeBlocks(transaction.heap, record.value);
    record.dataType = parameter.dataType;
    record.bindingType = fixed ? fixed->valueType : SQL_C_CHAR;
    record.capacity = fixed ? fixed->capacity : std::min(length + spare, most + 1);
    record.value = support::allocateZeroed<char>(transaction.heap, transaction.pool, record.capacity);
    return true;
}

// Answers the indicator.
SQLLEN storeValue(const ZtBindParam& record, const ZtBindParam& parameter) {
    if (isNull(parameter)) return SQL_NULL_DATA;
    auto* out = static_cast<char*>(record.value);
    const FixedForm* fixed = fixedFormOf(parameter.dataType);
    if (!fixed) {
        const std::string_view text{static_cast<const char*>(parameter.value), static_cast<size_t>(parameter.length)};
        return static_cast<SQLLEN>(copyText(out, record.capacity, text));
    }
    if (parameter.dataType == DBI_TYPEDECIMAL) {
        SHDEC decimal;
        std::memcpy(&decimal, parameter.value, sizeof decimal);
        return static_cast<SQLLEN>(copyText(out, record.capacity, support::decimalText(decimal)));
    }
    if (fixed->length)
        std::memcpy(out, parameter.value, fixed->length);
    else
        storeOdbcMoment(out, parameter.value, parameter.dataType);
    return fixed->length;
}

void bindRecord(OdbcConnection& connection, int number, Binding& binding) {
    const ZtBindParam& record = binding.record;
    ParameterForm form{static_cast<SQLSMALLINT>(record.bindingType), static_cast<SQLSMALLINT>(record.sqlType),
                       record.precision, static_cast<SQLSMALLINT>(record.scale)};
    if (!fixedFormOf(record.dataType)) form.precision = std::min<SQLULEN>(form.precision, record.capacity - 1);
    support::OnExit bindAgainNextTime{[&] { binding.record.capacity = 0; }};
    bindParameter(connection, connection.statement.handle, number, form, record.value, record.capacity,
                  &binding.indicator);
    bindAgainNextTime.dismiss();
}

bool bindsDescribed(const OdbcConnection& connection, const char* setting) {
    return !settingIsOff(connection, setting) && driverHas(connection, SQL_API_SQLDESCRIBEPARAM);
}

}  // namespace

bool bindsSelect(OdbcConnection& connection) {
    return once(connection.bindsSelect, [&] { return bindsDescribed(connection, "QXSupportBindSelect"); });
}

bool bindsUpdate(OdbcConnection& connection) {
    return once(connection.bindsUpdate, [&] { return bindsDescribed(connection, "QXSupportBindUpdate"); });
}

bool bindsArguments(OdbcConnection& connection) {
    return once(connection.bindsArguments, [&] {
        return !settingIsOff(connection, "QXSupportDBBind") &&
               driverHas(connection, connection.isOdbc1 ? SQL_API_SQLSETPARAM : SQL_API_SQLBINDPARAMETER);
    });
}

void odbcBindInputParms(OdbcConnection& connection, ShList* parameters, bool keep) {
    OdbcStatement& statement = connection.statement;
    statement.parametersPending = true;
    if (shlist_get_count(parameters) == 0) return;
    if (keep) connection.inputParms = parameters;
    support::OnExit undo{[&] {
        if (keep) releaseInputParms(connection);
    }};
    if (!statement.handle) check(connection, SQL_INVALID_HANDLE);

    int number = 0;
    if (shlist_get_count(bindingsOf(statement)) != shlist_get_count(parameters)) {
        replaceBindings(connection, newList(connection.transaction));
        for (ZtBindParam* parameter : ListItems<ZtBindParam>{parameters})
            shlist_insert(bindingsOf(statement), newBinding(connection, ++number, *parameter));
    }
    number = 0;
    auto next = ListItems<Binding>{bindingsOf(statement)}.begin();
    for (const ZtBindParam* parameter : ListItems<ZtBindParam>{parameters}) {
        Binding& binding = **next;
        ++next;
        ++number;
        const bool moved = makeRoom(connection.transaction, binding.record, *parameter);
        binding.indicator = storeValue(binding.record, *parameter);
        if (moved) bindRecord(connection, number, binding);
    }
    undo.dismiss();
}

void releaseInputParms(OdbcConnection& connection) {
    DBI_ReleaseInputParms(&connection.transaction, &connection.inputParms);
}

void releaseBindings(OdbcConnection& connection) {
    if (!connection.statement.cacheEntry) replaceBindings(connection, nullptr);
}

void bindParameter(OdbcConnection& connection, SQLHSTMT statement, int number, const ParameterForm& form, void* value,
                   size_t size, SQLLEN* indicator) {
    const auto place = static_cast<SQLUSMALLINT>(number);
    const SQLRETURN code = untilDone([&] {
        if (connection.isOdbc1)
            return odbc.setParam(statement, place, form.valueType, form.sqlType, form.precision, form.scale, value,
                                 indicator);
        return odbc.bindParameter(statement, place, form.direction, form.valueType, form.sqlType, form.precision,
                                  form.scale, value, static_cast<SQLLEN>(size), indicator);
    });
    check(connection, code, statement);
}

void storeOdbcMoment(void* out, const void* value, int32_t dataType) {
    ShDateTime moment;
    std::memcpy(&moment, value, sizeof moment);
    if (!support::hasTime(moment)) moment = {0, moment.year, moment.month, moment.day};
    const DATE_STRUCT date{static_cast<SQLSMALLINT>(support::fullYear(moment)),
                           static_cast<SQLUSMALLINT>(moment.month + 1), moment.day};
    const TIME_STRUCT time{moment.hour, moment.minute, moment.second};
    const TIMESTAMP_STRUCT both{
        date.year, date.month, date.day, time.hour, time.minute, time.second, moment.microseconds * 1000};
    if (dataType == DBI_TYPEDATE) std::memcpy(out, &date, sizeof date);
    if (dataType == DBI_TYPETIME) std::memcpy(out, &time, sizeof time);
    if (dataType == DBI_TYPEDATETIME) std::memcpy(out, &both, sizeof both);
}

}  // namespace db
