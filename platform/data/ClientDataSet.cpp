#include "data/ClientDataSet.h"

#include "rtl/Exceptions.h"

#include <libpq-fe.h>

#include <vector>

namespace data {

namespace {

[[noreturn]] void raise(const QString& message)
{
    throw rtl::EDatabaseError(message);
}

// The column type an empty result carries for a field type; 0 when the
// dataset does not hold that type.
Oid ColumnType(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftWideString:
        return 1043; // varchar
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftShortint:
        return 23; // int4
    case ftLargeint:
        return 20; // int8
    case ftFloat:
    case ftCurrency:
        return 701; // float8
    case ftDate:
        return 1082; // date
    case ftDateTime:
    case ftTimeStamp:
        return 1114; // timestamp
    case ftBoolean:
        return 16; // bool
    default:
        return 0;
    }
}

} // namespace

TClientDataSet::TClientDataSet(rtl::TComponent* owner)
    : TDataSet(owner)
{ }

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::AddFieldDef(const QString& name, TFieldType type, int size)
{
    fieldDefs_.append({name, type, size});
}

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    if (fieldDefs_.isEmpty())
        raise(QStringLiteral("%1: No fields defined").arg(DisplayName()));
    QStringList names;
    for (const TFieldDef& def : fieldDefs_) {
        const QString name = def.Name.trimmed().toUpper();
        if (name.isEmpty())
            raise(QStringLiteral("%1: A field has no name").arg(DisplayName()));
        if (names.contains(name))
            raise(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
        if (ColumnType(def.DataType) == 0)
            raise(QStringLiteral("%1: Field '%2' is of a type this dataset does not hold")
                      .arg(DisplayName(), def.Name));
        names << name;
    }
    // The old fields go when the new ones are made.
    for (TField* f : defFields_)
        f->SetPersistent(false);
    defFields_.clear();
    created_.clear();
    for (const TFieldDef& def : fieldDefs_) {
        defFields_ << CreatePersistentField(def.Name.trimmed().toUpper(), def.DataType, fkData, def.Size);
        created_ << def;
    }
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        raise(QStringLiteral("%1: Cannot modify a read-only dataset").arg(DisplayName()));
    // Emptying is no close and open: their handlers are kept out of it.
    const TDataSetNotifyEvent beforeOpen = std::move(BeforeOpen);
    const TDataSetNotifyEvent afterOpen = std::move(AfterOpen);
    BeforeOpen = nullptr;
    AfterOpen = nullptr;
    auto restore = [&] {
        BeforeOpen = beforeOpen;
        AfterOpen = afterOpen;
    };
    try {
        CloseQuietly();
        Open();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TClientDataSet::SetReadOnly(bool readOnly)
{
    if (Active())
        CheckBrowseMode();
    readOnly_ = readOnly;
}

bool TClientDataSet::CanModify() const
{
    return !readOnly_ && TDataSet::CanModify();
}

PgResultPtr TClientDataSet::OpenCursor()
{
    if (created_.isEmpty())
        raise(QStringLiteral("%1: Missing data provider or data packet").arg(DisplayName()));
    PGresult* result = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    if (!result)
        raise(QStringLiteral("Out of memory"));
    PgResultPtr owned(result, &PQclear);
    std::vector<QByteArray> names;
    names.reserve(size_t(created_.size()));
    for (const TFieldDef& def : created_)
        names.push_back(def.Name.trimmed().toUpper().toUtf8());
    std::vector<PGresAttDesc> columns(size_t(created_.size()));
    for (qsizetype i = 0; i < created_.size(); ++i) {
        const TFieldDef& def = created_[i];
        PGresAttDesc& column = columns[size_t(i)];
        column.name = names[size_t(i)].data();
        column.tableid = 0;
        column.columnid = 0;
        column.format = 0;
        column.typid = ColumnType(def.DataType);
        column.typlen = -1;
        // varchar(n) carries n + 4, as the server reports it.
        column.atttypmod = column.typid == 1043 && def.Size > 0 ? def.Size + 4 : -1;
    }
    if (!PQsetResultAttrs(result, int(columns.size()), columns.data()))
        raise(QStringLiteral("Out of memory"));
    return owned;
}

} // namespace data
