/*
 * Keeps a dataset's rows in memory, with no server behind them. AddFieldDef collects definitions;
 * CreateDataSet checks them, makes the fields and opens the dataset. OpenCursor and ColumnDefs
 * both answer from created_, the definitions the current fields were made from, so an open before
 * the first CreateDataSet raises. EmptyDataSet drops the rows by closing and reopening on those
 * same fields.
 */
#include "data/ClientDataSet.h"

#include "rtl/Exceptions.h"

namespace data {

namespace {

[[noreturn]] void raise(const QString& message)
{
    throw rtl::EDatabaseError(message);
}

// The field types the dataset holds.
bool Holds(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftWideString:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftShortint:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
    case ftBoolean:
        return true;
    default:
        return false;
    }
}

} // namespace

TClientDataSet::TClientDataSet(rtl::TComponent* owner)
    : TDataSet(owner)
{
    // Freed with its owner's components, while the whole window exists.
    RegisterWithOwner();
}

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
    // The whole list is checked before an old field is touched, so a refused definition leaves the
    // earlier fields as they were. Names compare trimmed and in upper case: " id" and "ID" are
    // duplicates.
    for (const TFieldDef& def : fieldDefs_) {
        const QString name = def.Name.trimmed().toUpper();
        if (name.isEmpty())
            raise(QStringLiteral("%1: A field has no name").arg(DisplayName()));
        if (names.contains(name))
            raise(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
        if (!Holds(def.DataType))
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
        // Reopening works from this copy, so AddFieldDef or ClearFieldDefs called later has no
        // effect on the columns until the next CreateDataSet.
        created_ << TFieldDef{def.Name.trimmed().toUpper(), def.DataType, def.Size, 0};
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
    // A moved-from handler is not guaranteed to be empty, so both are cleared by hand; restore
    // then puts them back after success and failure alike.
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
    // The pending edit is settled under the old setting, before CanModify can start to answer
    // false.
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
    return nullptr;
}

QList<TFieldDef> TClientDataSet::ColumnDefs(const PGresult*) const
{
    return created_;
}

} // namespace data
