/*
 * Keeps an open query result as a list of rows that point into libpq results, with fields as the
 * view on whichever row is being read. Rows arrive in batches: navigation, counting and row access
 * call pull, which fetches what is missing and has the controls told later. An edit works on a
 * separate buffer, and Post either writes it at once through ApplyRow or marks the row for
 * ApplyUpdates, which sends the marked rows in the order they were first changed. Moves and
 * inserts first call CheckBrowseMode, which posts or cancels an edit in progress. Because readRow
 * caches a pointer into the rows, code that erases or inserts rows calls rowsMoved afterwards.
 */
#include "data/DataSet.h"

#include "data/DataSource.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <QMetaObject>
#include <QSet>

#include <algorithm>

namespace data {

namespace {

// The server folds unquoted names to lower case (ASCII letters only), so a
// name with an ASCII capital was quoted in the SQL ("Nome do Cliente") and
// keeps its spelling; any other is reported in upper case, as the host does.
QString fieldNameOf(const QString& serverName)
{
    for (QChar c : serverName) {
        if (c >= u'A' && c <= u'Z')
            return serverName;
    }
    return serverName.toUpper();
}

[[noreturn]] void raise(const QString& message)
{
    throw rtl::EDatabaseError(message);
}

} // namespace

TDataSet::TDataSet(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{ }

TDataSet::~TDataSet()
{
    for (const QPointer<TDataSource>& s : dataSources_) {
        if (s)
            s->DataSetDestroyed(this);
    }
}

QString TDataSet::DisplayName() const
{
    const QString name = Name();
    return name.isEmpty() ? ClassName() : name;
}

void TDataSet::CheckActive() const
{
    if (!Active())
        raise(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(DisplayName()));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        raise(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(DisplayName()));
}

// With cached updates changes stay in memory, so being open is enough; without them the subclass
// has to say that it can write a row directly.
bool TDataSet::CanModify() const
{
    return Active() && (cachedUpdates_ || CanEditWithoutCache());
}

void TDataSet::checkCanModify() const
{
    if (!CanModify())
        raise(QStringLiteral("%1: Cannot modify a read-only dataset").arg(DisplayName()));
}

// The new state is in place before the event goes out, so listeners read it. Code that needs
// another state only for a moment, such as calculate, Post and Delete, assigns state_ directly to
// avoid this event.
void TDataSet::setState(TDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    DataEvent(deUpdateState);
}

// --- opening

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(this);
    openInternal();
    if (AfterOpen)
        AfterOpen(this);
    if (!IsEmpty() && AfterScroll)
        AfterScroll(this);
}

// The state turns to dsBrowse only at the very end, so an error on the way leaves the dataset
// closed. If the fields cannot be bound, the cursor just opened is closed again here, since
// CloseQuietly does nothing for a dataset that is not active.
void TDataSet::openInternal()
{
    PgResultPtr result = OpenCursor();
    try {
        bindFields(ColumnDefs(result.get()));
    } catch (...) {
        CloseCursor();
        clearFields();
        throw;
    }
    chunks_.clear();
    rows_.clear();
    rowsMoved();
    deleted_.clear();
    const int count = result ? PQntuples(result.get()) : 0;
    if (result)
        chunks_.push_back(result);
    rows_.resize(size_t(count));
    rowsMoved();
    for (int i = 0; i < count; ++i) {
        // Source is the tuple's number within its own result, not within the whole dataset. Id is
        // the row's bookmark and does not depend on its position.
        rows_[size_t(i)].Source = i;
        rows_[size_t(i)].Id = nextId_++;
    }
    unannounced_ = false;
    current_ = count > 0 ? 0 : -1;
    bof_ = true;
    eof_ = count == 0;
    modified_ = false;
    pendingInsert_ = false;
    setState(dsBrowse);
}

QList<TFieldDef> TDataSet::ColumnDefs(const PGresult* result) const
{
    QList<TFieldDef> columns;
    PgSession* types = TypeSession();
    const int count = result ? PQnfields(result) : 0;
    for (int c = 0; c < count; ++c) {
        TFieldDef column;
        column.Name = fieldNameOf(QString::fromUtf8(PQfname(result, c)));
        const Oid oid = PQftype(result, c);
        column.DataType = types ? types->FieldTypeOf(oid) : PgValue::BuiltinFieldType(oid);
        // A type that is not recognised is treated as text, so the column still gets a field.
        if (column.DataType == ftUnknown)
            column.DataType = ftString;
        // PQfmod gives -1 when the column has no modifier, and the test leaves Size alone then. A
        // modifier of 54 gives a Size of 50.
        const int mod = PQfmod(result, c);
        if ((oid == 1042 || oid == 1043) && mod > 4)
            column.Size = mod - 4;
        column.OriginTable = PQftable(result, c);
        columns << column;
    }
    return columns;
}

// Pairs the result's columns with fields. Persistent fields are set aside first, each column then
// takes the persistent field of its name or gets a new one, and persistent calculated fields
// follow at the end. So the first dataFieldCount_ fields stand in column order, and a data field's
// index is also its index into edit_, resultColumns_ and dataTypes_.
void TDataSet::bindFields(const QList<TFieldDef>& columns)
{
    fieldIndexValid_ = false;
    std::vector<std::unique_ptr<TField>> persistent;
    for (auto& f : fields_) {
        if (f->Persistent())
            persistent.push_back(std::move(f));
    }
    fields_.clear();
    resultColumns_.clear();
    dataTypes_.clear();
    auto takePersistent = [&](const QString& name, bool calculated) -> std::unique_ptr<TField> {
        for (auto& f : persistent) {
            if (f && f->Calculated() == calculated && f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        }
        return nullptr;
    };
    QSet<QString> names;
    for (int c = 0; c < int(columns.size()); ++c) {
        const TFieldDef& column = columns[c];
        QString name = column.Name;
        // A repeated name gets a suffix, as Delphi names it.
        if (names.contains(name)) {
            // Three columns named ID become ID, ID_1 and ID_2; the loop also steps over a suffixed
            // name that an earlier column already has.
            int n = 1;
            while (names.contains(name + QLatin1Char('_') + QString::number(n)))
                ++n;
            name += QLatin1Char('_') + QString::number(n);
        }
        names.insert(name);
        const TFieldType type = column.DataType;
        std::unique_ptr<TField> field = takePersistent(name, false);
        if (!field) {
            field.reset(CreateField(this, name, type));
            field->SetFieldName(name);
        }
        if (column.Size > 0)
            field->SetSize(column.Size);
        field->SetOriginTable(column.OriginTable);
        resultColumns_.push_back(c);
        dataTypes_.push_back(type);
        fields_.push_back(std::move(field));
    }
    dataFieldCount_ = int(fields_.size());
    for (auto& f : persistent) {
        if (!f)
            continue;
        // A persistent data field without a column makes the open fail. The fields still set aside
        // are moved back first, because the local vector owns them and would destroy them when the
        // exception leaves. The name is copied before that, as the move also empties f.
        if (!f->Calculated()) {
            const QString name = f->FieldName();
            fields_.insert(fields_.end(), std::make_move_iterator(persistent.begin()),
                std::make_move_iterator(persistent.end()));
            fields_.erase(std::remove(fields_.begin(), fields_.end(), nullptr), fields_.end());
            fieldIndexValid_ = false;
            raise(QStringLiteral("%1: Field '%2' not found").arg(DisplayName(), name));
        }
        fields_.push_back(std::move(f));
    }
    int calc = 0;
    // With three columns and two calculated fields, fields 0 to 2 get data indexes 0 to 2, and
    // fields 3 and 4 get calculated indexes 0 and 1. The index a field does not use is -1.
    for (int i = 0; i < int(fields_.size()); ++i) {
        TField* f = fields_[size_t(i)].get();
        if (i < dataFieldCount_)
            f->Bind(i, i, -1);
        else
            f->Bind(i, -1, calc++);
    }
    calcFieldCount_ = calc;
    blobModified_.assign(size_t(dataFieldCount_), false);
    fieldIndexValid_ = false;
}

// Destroys the fields made for the result and keeps the persistent ones. Those get data index -1,
// which makes GetFieldValue answer Null for them until the next open binds them again.
void TDataSet::clearFields()
{
    fieldIndexValid_ = false;
    fields_.erase(
        std::remove_if(fields_.begin(), fields_.end(), [](const auto& f) { return !f->Persistent(); }),
        fields_.end());
    int calc = 0;
    for (int i = 0; i < int(fields_.size()); ++i)
        fields_[size_t(i)]->Bind(i, -1, fields_[size_t(i)]->Calculated() ? calc++ : -1);
    dataFieldCount_ = 0;
    calcFieldCount_ = calc;
    resultColumns_.clear();
    dataTypes_.clear();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(this);
    CloseQuietly();
    if (AfterClose)
        AfterClose(this);
}

// Closes without BeforeClose and AfterClose. The state changes first, so listeners hear of the
// close while the fields still exist; clearFields comes last and destroys the ones that are not
// persistent.
void TDataSet::CloseQuietly()
{
    if (!Active())
        return;
    setState(dsInactive);
    CloseCursor();
    rows_.clear();
    rowsMoved();
    deleted_.clear();
    chunks_.clear();
    unannounced_ = false;
    edit_.clear();
    editCalc_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    pendingInsert_ = false;
    clearFields();
}

// --- fields

TField* TDataSet::FindField(const QString& name) const
{
    // A parameters row has hundreds of fields and a window asks for them by
    // name thousands of times: a scan per call showed in every show.
    if (!fieldIndexValid_) {
        // Names are case-folded, and when two fields share one the first in order wins. Code that
        // changes fields_ must clear fieldIndexValid_, or the index would keep pointers to
        // destroyed fields. An unknown name gives nullptr.
        fieldIndex_.clear();
        fieldIndex_.reserve(qsizetype(fields_.size()));
        for (const auto& f : fields_) {
            const QString key = f->FieldName().toCaseFolded();
            if (!fieldIndex_.contains(key))
                fieldIndex_.insert(key, f.get());
        }
        fieldIndexValid_ = true;
    }
    return fieldIndex_.value(name.toCaseFolded());
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        raise(QStringLiteral("%1: Field '%2' not found").arg(DisplayName(), name));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->FieldName();
    return names;
}

// The dataset owns the new field. clearFields is called for its renumbering and for dropping the
// name index; the new field survives it because it was marked persistent before.
TField* TDataSet::CreatePersistentField(const QString& name, TFieldType type, TFieldKind kind, int size)
{
    CheckInactive();
    TField* f = CreateField(this, name, type, kind);
    f->SetPersistent(true);
    f->SetSize(size);
    fields_.emplace_back(f);
    clearFields();
    return f;
}

rtl::Variant TDataSet::sourceValue(const Row& row, int dataIndex) const
{
    // A row with a negative Source has no tuple on the server side, so each of its fields reads as
    // Null until it has values of its own.
    if (row.Source < 0 || size_t(row.Chunk) >= chunks_.size())
        return rtl::Variant::Null();
    const int column = resultColumns_[size_t(dataIndex)];
    const PGresult* r = chunks_[size_t(row.Chunk)].get();
    const int tuple = row.Source;
    if (PQgetisnull(r, tuple, column))
        return rtl::Variant::Null();
    return PgValue::Parse(
        dataTypes_[size_t(dataIndex)], PQgetvalue(r, tuple, column), PQgetlength(r, tuple, column));
}

// The extra part is copied in depth, so a copy can be changed without touching the row in the
// list; applyInternalPost relies on that.
TDataSet::Row::Row(const Row& other)
    : Source(other.Source)
    , Chunk(other.Chunk)
    , Status(other.Status)
    , DeletedAt(other.DeletedAt)
    , Id(other.Id)
    , ChangeOrder(other.ChangeOrder)
    , extra_(other.extra_ ? std::make_unique<RowExtra>(*other.extra_) : nullptr)
{ }

TDataSet::Row& TDataSet::Row::operator=(const Row& other)
{
    if (this != &other) {
        Row copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// An empty vector means that the row holds no values of its own and is to be read from the
// server's result.
const std::vector<rtl::Variant>& TDataSet::Row::Values() const
{
    static const std::vector<rtl::Variant> none;
    return extra_ ? extra_->Values : none;
}

const std::vector<rtl::Variant>& TDataSet::Row::Original() const
{
    static const std::vector<rtl::Variant> none;
    return extra_ ? extra_->Original : none;
}

// Created on first need, and on a const row too, because reading a calculated field stores its
// result here. A row that is only read for its data fields does without the allocation.
TDataSet::RowExtra& TDataSet::Row::Extra() const
{
    if (!extra_)
        extra_ = std::make_unique<RowExtra>();
    return *extra_;
}

// Values set on the client hide the server's. For a field read as 10 and changed to 12 in the
// cache, this gives 12 while originalValue gives 10, because posting to the cache leaves Original
// alone.
rtl::Variant TDataSet::rowValue(const Row& row, int dataIndex) const
{
    if (!row.Values().empty())
        return row.Values()[size_t(dataIndex)];
    return sourceValue(row, dataIndex);
}

rtl::Variant TDataSet::originalValue(const Row& row, int dataIndex) const
{
    if (!row.Original().empty())
        return row.Original()[size_t(dataIndex)];
    return sourceValue(row, dataIndex);
}

std::vector<rtl::Variant> TDataSet::rowValues(const Row& row) const
{
    if (!row.Values().empty())
        return row.Values();
    std::vector<rtl::Variant> values;
    values.reserve(size_t(dataFieldCount_));
    for (int i = 0; i < dataFieldCount_; ++i)
        values.push_back(sourceValue(row, i));
    return values;
}

const TDataSet::Row* TDataSet::readRow() const
{
    // While an override is set, each field reads that row, and the current position does not
    // matter.
    if (readOverride_)
        return readOverride_;
    if (current_ < 0 || current_ >= int(rows_.size()))
        return nullptr;
    // Every field read asks for the row; finding it in the deque costs more
    // than reading its value.
    if (current_ != cachedIndex_) {
        cachedIndex_ = current_;
        cachedRow_ = &rows_[size_t(current_)];
    }
    return cachedRow_;
}

// Runs OnCalcFields for one row and collects what it assigns in target; a null row means the edit
// buffer. The handler works through the ordinary fields, so the members that steer reading and
// writing are switched for the call. They are put back to their earlier values, not to defaults,
// so calls can nest. Fields the handler does not assign stay Null.
void TDataSet::calculate(const Row* row, std::vector<rtl::Variant>& target) const
{
    target.assign(size_t(calcFieldCount_), rtl::Variant::Null());
    if (!OnCalcFields || calcFieldCount_ == 0)
        return;
    auto* self = const_cast<TDataSet*>(this);
    const TDataSetState savedState = state_;
    const Row* savedOverride = readOverride_;
    std::vector<rtl::Variant>* savedWrite = calcWrite_;
    const bool savedFromEdit = calcFromEdit_;
    auto restore = [&] {
        self->state_ = savedState;
        readOverride_ = savedOverride;
        calcWrite_ = savedWrite;
        calcFromEdit_ = savedFromEdit;
    };
    self->state_ = dsCalcFields;
    readOverride_ = row;
    calcWrite_ = &target;
    calcFromEdit_ = row == nullptr;
    try {
        OnCalcFields(self);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Chooses where a value comes from, and the order of the tests matters. A calculated field comes
// from the vector being filled, then the edit's results, then those kept with the row. A data
// field comes from the override row, then the edit buffer, then the row being written, then the
// current row.
rtl::Variant TDataSet::GetFieldValue(const TField* field) const
{
    if (field->Calculated()) {
        const size_t ci = size_t(field->CalcIndex());
        // Inside OnCalcFields a calculated field reads what the handler has assigned so far;
        // calculating again here would recurse.
        if (calcWrite_)
            return ci < calcWrite_->size() ? (*calcWrite_)[ci] : rtl::Variant::Null();
        if (editing() && !readOverride_) {
            if (!editCalcValid_) {
                calculate(nullptr, editCalc_);
                editCalcValid_ = true;
            }
            return ci < editCalc_.size() ? editCalc_[ci] : rtl::Variant::Null();
        }
        const Row* r = readRow();
        if (!r)
            return rtl::Variant::Null();
        RowExtra& extra = r->Extra();
        if (!extra.CalcValid) {
            calculate(r, extra.Calc);
            extra.CalcValid = true;
        }
        return ci < extra.Calc.size() ? extra.Calc[ci] : rtl::Variant::Null();
    }
    const int di = field->DataIndex();
    if (di < 0)
        return rtl::Variant::Null();
    if (readOverride_)
        return rowValue(*readOverride_, di);
    // While OnCalcFields runs for an edited row the state is dsCalcFields and not an edit state,
    // so calcFromEdit_ is what leads the handler to the buffer.
    if (editing() || (state_ == dsCalcFields && calcFromEdit_))
        return edit_[size_t(di)];
    // Reached only when the dataset is not editing, which is why Post and Delete set the state to
    // dsBrowse around applyOne.
    if (applyRow_)
        return rowValue(*applyRow_, di);
    const Row* r = readRow();
    return r ? rowValue(*r, di) : rtl::Variant::Null();
}

// Hands out the server's text without building a Variant. It answers false whenever the value
// might come from somewhere other than the result, and the caller then has to read the field
// normally. True with a null text means NULL. The pointer leads into the result itself, so it must
// not be kept beyond a close.
bool TDataSet::SourceText(const TField* field, TFieldType& type, const char*& text, int& length) const
{
    const int di = field->DataIndex();
    if (di < 0 || field->Calculated() || readOverride_ || editing() || state_ == dsCalcFields || applyRow_)
        return false;
    const Row* r = readRow();
    if (!r || !r->Values().empty() || r->Source < 0 || size_t(r->Chunk) >= chunks_.size())
        return false;
    const PGresult* result = chunks_[size_t(r->Chunk)].get();
    const int column = resultColumns_[size_t(di)];
    type = dataTypes_[size_t(di)];
    if (PQgetisnull(result, r->Source, column)) {
        text = nullptr;
        length = 0;
    } else {
        text = PQgetvalue(result, r->Source, column);
        length = PQgetlength(result, r->Source, column);
    }
    return true;
}

rtl::Variant TDataSet::GetOldFieldValue(const TField* field) const
{
    // Calculated fields have no data index and no old value, so they give their present one.
    const int di = field->DataIndex();
    if (di < 0)
        return GetFieldValue(field);
    const Row* r = applyRow_ ? applyRow_ : readRow();
    return r ? originalValue(*r, di) : rtl::Variant::Null();
}

void TDataSet::CheckFieldWritable(const TField* field) const
{
    if (field->Calculated()) {
        if (state_ == dsCalcFields || editing())
            return;
        raise(QStringLiteral("%1: Dataset not in edit or insert mode").arg(DisplayName()));
    }
    if (!editing())
        raise(QStringLiteral("%1: Dataset not in edit or insert mode").arg(DisplayName()));
    if (field->ReadOnly())
        raise(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
}

// Expects an edit or insert state for data fields, as CheckFieldWritable demands, because the edit
// buffer is empty otherwise. Assigning a calculated field neither marks the record as modified nor
// sends an event.
void TDataSet::SetFieldValue(TField* field, const rtl::Variant& value)
{
    if (field->Calculated()) {
        const size_t ci = size_t(field->CalcIndex());
        std::vector<rtl::Variant>* target = calcWrite_ ? calcWrite_ : &editCalc_;
        if (target->size() < size_t(calcFieldCount_))
            target->resize(size_t(calcFieldCount_));
        (*target)[ci] = value;
        return;
    }
    const size_t di = size_t(field->DataIndex());
    edit_[di] = value;
    modified_ = true;
    if (field->IsBlob())
        blobModified_[di] = true;
    // Only marks the calculated values as stale; the next read works them out. It happens before
    // the event, so a listener that reads one gets the new result.
    if (autoCalcFields_)
        editCalcValid_ = false;
    DataEvent(deFieldChange, field);
}

bool TDataSet::BlobModified(const TField* field) const
{
    const int di = field->DataIndex();
    return editing() && di >= 0 && size_t(di) < blobModified_.size() && blobModified_[size_t(di)];
}

void TDataSet::SetBlobModified(const TField* field, bool modified)
{
    const int di = field->DataIndex();
    if (di >= 0 && size_t(di) < blobModified_.size())
        blobModified_[size_t(di)] = modified;
}

void TDataSet::resetBlobFlags()
{
    std::fill(blobModified_.begin(), blobModified_.end(), false);
}

rtl::Variant TDataSet::UpdateParamValue(const QString& paramName) const
{
    // OLD_ID gives the old value of field ID. Without such a field the full name is tried, so a
    // column really called OLD_ID still works, and an unknown name gives Null.
    if (paramName.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
        if (TField* f = FindField(paramName.mid(4)))
            return f->OldValue();
    }
    if (TField* f = FindField(paramName))
        return f->Value();
    return rtl::Variant::Null();
}

// --- data sources

void TDataSet::AddDataSource(TDataSource* source)
{
    for (const QPointer<TDataSource>& s : dataSources_) {
        if (s == source)
            return;
    }
    dataSources_.append(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    dataSources_.removeIf([source](const QPointer<TDataSource>& s) { return !s || s == source; });
}

void TDataSet::DataEvent(TDataEvent event, TField* field)
{
    // The field's own handler runs even while controls are disabled; only the data sources are
    // held back.
    if (event == deFieldChange && field && field->OnChange)
        field->OnChange(field);
    if (disableCount_ > 0) {
        // Closing or a layout change may replace the fields, so the event kept for EnableControls
        // becomes the stronger deLayoutChange.
        if ((event == deUpdateState && state_ == dsInactive) || event == deLayoutChange)
            enableEvent_ = deLayoutChange;
        return;
    }
    // A copy is walked because a listener may add or remove sources meanwhile; the QPointer turns
    // null for one that is destroyed.
    const QList<QPointer<TDataSource>> sources = dataSources_;
    for (const QPointer<TDataSource>& s : sources) {
        if (s)
            s->DataEvent(event, field);
    }
}

void TDataSet::DisableControls()
{
    if (disableCount_ == 0) {
        disableState_ = state_;
        enableEvent_ = deDataSetChange;
    }
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // A dataset closed and reopened while disabled is in dsBrowse before and after, so no state
    // event is sent, but the kept deLayoutChange makes the controls find their fields again.
    if (disableState_ != state_)
        DataEvent(deUpdateState);
    if (disableState_ != dsInactive && state_ != dsInactive)
        DataEvent(enableEvent_);
}

// --- navigation

bool TDataSet::IsEmpty() const
{
    // May fetch a row to find out. The row of an insert under way does not count as data, so a
    // second one is needed then, yet in dsInsert itself the dataset is not called empty.
    return (!haveRow(0) || (pendingInsert_ && !haveRow(1))) && state_ != dsInsert;
}

int TDataSet::RecordCount() const
{
    // Counting reads all the remaining rows. With 5 rows and an insert under way this gives 5,
    // while RowCount gives 6.
    pull(-1);
    return int(rows_.size()) - (pendingInsert_ ? 1 : 0);
}

int TDataSet::RowCount() const
{
    pull(-1);
    return int(rows_.size());
}

// --- rows that arrive in batches

void TDataSet::pull(int rows) const
{
    // The argument is the index of a row that must be present, or negative for all rows. With 4
    // rows loaded, pull(9) asks the cursor for 9 + 1 - 4 = 6 more. Getters call this, hence the
    // const. Rows are only added at the end, which in a deque leaves references to the existing
    // ones valid.
    if (!Active() || (rows >= 0 && int(rows_.size()) > rows) || !CursorFetching())
        return;
    auto* self = const_cast<TDataSet*>(this);
    auto append = [self](const std::vector<PgResultPtr>& results) {
        for (const PgResultPtr& r : results) {
            const int count = PQntuples(r.get());
            if (count == 0)
                continue;
            self->chunks_.push_back(r);
            const int chunk = int(self->chunks_.size()) - 1;
            for (int i = 0; i < count; ++i) {
                Row row;
                row.Source = i;
                row.Chunk = chunk;
                row.Id = self->nextId_++;
                self->rows_.push_back(std::move(row));
            }
            self->unannounced_ = true;
        }
    };
    auto postAnnounce = [self] {
        // Read from a getter: the controls hear of it once the caller is done.
        if (!self->unannounced_ || self->announcePosted_)
            return;
        // One queued call serves however many reads come before it runs. If the caller announces
        // the rows itself in the meantime, the queued call finds nothing left to tell.
        self->announcePosted_ = true;
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->announcePosted_ = false;
                self->announceRows();
            },
            Qt::QueuedConnection);
    };
    try {
        while (CursorFetching() && (rows < 0 || int(rows_.size()) <= rows))
            append(self->FetchCursor(rows < 0 ? -1 : rows + 1 - int(rows_.size())));
    } catch (...) {
        // Batches that arrived before the failure stay in the dataset, so the controls must hear
        // of them as well.
        postAnnounce();
        throw;
    }
    postAnnounce();
}

bool TDataSet::haveRow(int row) const
{
    if (row < 0)
        return false;
    pull(row);
    return row < int(rows_.size());
}

void TDataSet::announceRows()
{
    if (!unannounced_ || !Active())
        return;
    // Cleared before the event, so rows that a listener fetches while handling it are marked as
    // new again.
    unannounced_ = false;
    DataEvent(deRowsFetched);
}

void TDataSet::FetchMore(int rows)
{
    CheckActive();
    try {
        // With 500 rows loaded, FetchMore(100) needs row index 599, which is 100 more. A count of
        // 0 still asks for one row.
        pull(rows < 0 ? -1 : int(rows_.size()) + std::max(0, rows - 1));
    } catch (...) {
        announceRows();
        throw;
    }
    announceRows();
}

int TDataSet::RecNo() const
{
    return current_ + 1;
}

// Sets the position, then tells the controls, then the AfterScroll handler. BeforeScroll is left
// to the caller, since it must run while the old row is still current.
void TDataSet::scrollTo(int row, bool bof, bool eof)
{
    current_ = row;
    bof_ = bof;
    eof_ = eof;
    DataEvent(deDataSetScroll);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    haveRow(recNo - 1);
    announceRows();
    if (rows_.empty() || recNo - 1 == current_)
        return;
    if (BeforeScroll)
        BeforeScroll(this);
    // A number below 1 leads to the first row and one past the end to the last.
    const int target = std::clamp(recNo - 1, 0, int(rows_.size()) - 1);
    scrollTo(target, false, false);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    scrollTo(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    pull(-1);
    announceRows();
    if (BeforeScroll)
        BeforeScroll(this);
    scrollTo(int(rows_.size()) - 1, rows_.empty(), true);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Gives the signed number of rows really moved. From index 3 of 5 rows, MoveBy(5) aims at 8, stops
// at 4, sets Eof and returns 1. Landing on the last row does not set Eof; the next step beyond it
// does, returning 0, and that is what ends a loop that runs until Eof. BeforeScroll runs even if
// nothing moves.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    if (distance > 0 && !eof_) {
        haveRow(current_ + distance);
        announceRows();
    }
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0 || rows_.empty())
        return 0;
    int target = current_ + distance;
    bool bof = false;
    bool eof = false;
    if (target >= int(rows_.size())) {
        target = int(rows_.size()) - 1;
        eof = true;
    }
    if (target < 0) {
        target = 0;
        bof = true;
    }
    const int moved = target - current_;
    scrollTo(target, bof, eof);
    return moved;
}

bool TDataSet::matches(const Row& row, const QList<TField*>& fields, const QList<rtl::Variant>& values,
    TLocateOptions options) const
{
    // The override lets the fields read the candidate row without moving the current position or
    // sending events.
    readOverride_ = &row;
    bool all = true;
    for (int i = 0; i < fields.size() && all; ++i) {
        TField* f = fields[i];
        const rtl::Variant& key = values[i];
        const rtl::Variant value = f->Value();
        // A null or empty key matches only a null value, and a null value matches no other key.
        if (key.IsNull() || key.IsEmpty() || value.IsNull()) {
            all = (key.IsNull() || key.IsEmpty()) && value.IsNull();
            continue;
        }
        // Either option only makes sense for text, so setting one turns the comparison of numbers
        // and dates into one of their text too.
        const bool asText
            = options != TLocateOptions() || key.Type() == rtl::VarType::String || f->DataType() == ftString;
        if (asText) {
            QString a = f->AsString();
            QString b = rtl::VarToStr(key);
            const Qt::CaseSensitivity cs
                = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            all = options.testFlag(loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
        } else {
            all = value == key;
        }
    }
    readOverride_ = nullptr;
    return all;
}

bool TDataSet::Locate(const QString& keyFields, const rtl::Variant& keyValue, TLocateOptions options)
{
    return Locate(keyFields, QList<rtl::Variant>{keyValue}, options);
}

bool TDataSet::Locate(const QString& keyFields, const QList<rtl::Variant>& keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    QList<TField*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << FieldByName(name.trimmed());
    if (fields.size() != keyValues.size())
        raise(QStringLiteral("%1: Locate needs one value per key field").arg(DisplayName()));
    // The search starts at the first row, not the current one, and fetches as it goes, so a match
    // early on leaves the rest unread. Without a match the position stays as it was.
    for (int i = 0; haveRow(i); ++i) {
        if (matches(rows_[size_t(i)], fields, keyValues, options)) {
            announceRows();
            if (BeforeScroll)
                BeforeScroll(this);
            scrollTo(i, false, false);
            return true;
        }
    }
    announceRows();
    return false;
}

// The bookmark is the row's Id, so it still finds the row after others were inserted or deleted
// around it; 0 means no row.
TBookmark TDataSet::GetBookmark() const
{
    const Row* r = readRow();
    return r ? r->Id : 0;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    return bookmark != 0
        && std::any_of(rows_.begin(), rows_.end(), [bookmark](const Row& r) { return r.Id == bookmark; });
}

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    CheckBrowseMode();
    const auto it
        = std::find_if(rows_.begin(), rows_.end(), [bookmark](const Row& r) { return r.Id == bookmark; });
    if (bookmark == 0 || it == rows_.end())
        raise(QStringLiteral("%1: Record not found").arg(DisplayName()));
    if (BeforeScroll)
        BeforeScroll(this);
    scrollTo(int(it - rows_.begin()), false, false);
}

// --- editing

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!editing())
        return;
    // The controls write what they hold first, because that may be what sets modified_. An insert
    // in which nothing was entered is cancelled and its row disappears.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::UpdateRecord()
{
    if (!editing())
        raise(QStringLiteral("%1: Dataset not in edit or insert mode").arg(DisplayName()));
    DataEvent(deUpdateRecord);
}

void TDataSet::beginInsertAppend()
{
    CheckActive();
    CheckBrowseMode();
    checkCanModify();
    if (BeforeInsert)
        BeforeInsert(this);
    if (BeforeScroll)
        BeforeScroll(this);
}

// Puts a placeholder into the list so that the new row has a position; its values live in the edit
// buffer until Post. The state is still the old one here, and endInsertAppend changes it.
void TDataSet::insertRow(int position)
{
    Row row;
    row.Id = nextId_++;
    rows_.insert(rows_.begin() + position, std::move(row));
    rowsMoved();
    current_ = position;
    pendingInsert_ = true;
    edit_.assign(size_t(dataFieldCount_), rtl::Variant::Null());
    editCalcValid_ = false;
    resetBlobFlags();
    bof_ = eof_ = false;
}

void TDataSet::endInsertAppend()
{
    setState(dsInsert);
    // OnNewRecord runs in dsInsert so that it can assign defaults. If it throws, the placeholder
    // is taken out again and the dataset returns to browsing, as if the insert had not begun.
    try {
        if (OnNewRecord)
            OnNewRecord(this);
    } catch (...) {
        rows_.erase(rows_.begin() + current_);
        rowsMoved();
        pendingInsert_ = false;
        edit_.clear();
        current_ = std::min(current_, int(rows_.size()) - 1);
        bof_ = eof_ = rows_.empty();
        setState(dsBrowse);
        DataEvent(deDataSetChange);
        throw;
    }
    // The defaults of OnNewRecord are no change of the user's.
    modified_ = false;
    DataEvent(deDataSetChange);
    if (AfterInsert)
        AfterInsert(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::Insert()
{
    beginInsertAppend();
    // The position is read only now, because ending an earlier edit in beginInsertAppend can move
    // the current row.
    insertRow(current_ < 0 ? 0 : current_);
    endInsertAppend();
}

void TDataSet::Append()
{
    // The new row goes after every row, so they are read first.
    if (Active()) {
        pull(-1);
        announceRows();
    }
    beginInsertAppend();
    insertRow(int(rows_.size()));
    endInsertAppend();
}

void TDataSet::Edit()
{
    CheckActive();
    if (editing())
        return;
    // RecordCount reads the rest of the cursor, so starting an edit loads the whole result. On an
    // empty dataset, editing means inserting.
    if (RecordCount() == 0) {
        Insert();
        return;
    }
    checkCanModify();
    if (BeforeEdit)
        BeforeEdit(this);
    // The edit works on a copy and the row keeps its values until Post, so Cancel only has to drop
    // the buffer.
    edit_ = rowValues(rows_[size_t(current_)]);
    editCalcValid_ = false;
    resetBlobFlags();
    modified_ = false;
    setState(dsEdit);
    DataEvent(deRecordChange);
    if (AfterEdit)
        AfterEdit(this);
}

void TDataSet::Post()
{
    CheckActive();
    UpdateRecord();
    // A copy runs, so a handler may replace the event while it runs (a
    // method pointer in Delphi): its own closure stays alive.
    if (const TDataSetNotifyEvent antes = BeforePost)
        antes(this);
    // Checked after BeforePost, which may still fill in a required field. An error here or in
    // applyInternalPost leaves the dataset editing with its buffer intact, so the user can correct
    // the record and post again.
    for (const auto& f : fields_) {
        if (f->Required() && !f->Calculated() && f->IsNull())
            raise(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
    }
    applyInternalPost();
    pendingInsert_ = false;
    modified_ = false;
    edit_.clear();
    resetBlobFlags();
    setState(dsBrowse);
    DataEvent(deDataSetChange);
    if (const TDataSetNotifyEvent depois = AfterPost)
        depois(this);
}

void TDataSet::markChanged(Row& row, TUpdateStatus status)
{
    // The number is given at the first change and kept. If row A is changed, then B, then A again,
    // A still goes before B in ApplyUpdates.
    if (row.ChangeOrder == 0)
        row.ChangeOrder = nextChange_++;
    row.Status = status;
}

// While ApplyRow runs, applyRow_ makes data fields and their old values, and so UpdateParamValue,
// answer for this row, which need not be the current one or even in the list.
void TDataSet::applyOne(const Row& row, TUpdateKind kind)
{
    applyRow_ = &row;
    try {
        ApplyRow(kind);
    } catch (...) {
        applyRow_ = nullptr;
        throw;
    }
    applyRow_ = nullptr;
}

void TDataSet::applyInternalPost()
{
    Row& row = rows_[size_t(current_)];
    const bool inserting = state_ == dsInsert;
    if (!cachedUpdates_) {
        // The statement runs from a copy, so a failed write leaves the real row as it was. Only
        // Values are replaced in it, which keeps the old values available for the statement's OLD_
        // parameters.
        Row written = row;
        written.Extra().Values = edit_;
        // Written at once: the statement runs with the new values and the old ones.
        const TDataSetState saved = state_;
        state_ = dsBrowse;
        try {
            applyOne(written, inserting ? ukInsert : ukModify);
        } catch (...) {
            state_ = saved;
            throw;
        }
        state_ = saved;
        row.Extra().Values = edit_;
        // The server now holds these values, so they are the old ones for the next change.
        row.Extra().Original = edit_;
        row.Status = usUnmodified;
    } else {
        row.Extra().Values = edit_;
        // A row inserted in the cache and edited again stays inserted, because the server does not
        // know it yet and needs an insert, not an update.
        markChanged(row, inserting || row.Status == usInserted ? usInserted : usModified);
    }
    row.InvalidateCalc();
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!editing())
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    if (state_ == dsInsert && pendingInsert_) {
        rows_.erase(rows_.begin() + current_);
        rowsMoved();
        pendingInsert_ = false;
        // Removing the placeholder may leave the position just past the loaded rows, so the next
        // row is fetched before falling back to the last one.
        haveRow(current_);
        if (current_ >= int(rows_.size()))
            current_ = int(rows_.size()) - 1;
        if (rows_.empty())
            bof_ = eof_ = true;
    }
    edit_.clear();
    modified_ = false;
    resetBlobFlags();
    setState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterCancel)
        AfterCancel(this);
}

// On a row being inserted this is a Cancel. On a row being edited the changes are thrown away, and
// the stored row is what gets deleted.
void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        raise(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(DisplayName()));
    checkCanModify();
    if (BeforeDelete)
        BeforeDelete(this);
    if (BeforeScroll)
        BeforeScroll(this);
    Row& row = rows_[size_t(current_)];
    if (!cachedUpdates_) {
        const TDataSetState saved = state_;
        // Leaving the edit state makes the fields read the row being deleted instead of the edit
        // buffer.
        state_ = dsBrowse;
        try {
            applyOne(row, ukDelete);
        } catch (...) {
            state_ = saved;
            throw;
        }
        state_ = saved;
    } else if (row.Status != usInserted) {
        // A row the server knows is remembered along with its position, for ApplyUpdates to delete
        // or CancelUpdates to put back. One that was only inserted in the cache just vanishes.
        Row gone = row;
        gone.DeletedAt = current_;
        markChanged(gone, usDeleted);
        deleted_.push_back(std::move(gone));
    }
    rows_.erase(rows_.begin() + current_);
    rowsMoved();
    // The next row takes the deleted one's place, read if it was still to come.
    haveRow(current_);
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    bof_ = eof_ = rows_.empty();
    edit_.clear();
    modified_ = false;
    setState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterDelete)
        AfterDelete(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::ClearFields()
{
    if (!editing())
        raise(QStringLiteral("%1: Dataset not in edit or insert mode").arg(DisplayName()));
    // The buffer is written directly, so the controls get a single deRecordChange for the whole
    // record, and the fields' OnChange handlers do not run.
    for (const auto& f : fields_) {
        if (!f->Calculated() && !f->ReadOnly())
            edit_[size_t(f->DataIndex())] = rtl::Variant::Null();
    }
    modified_ = true;
    editCalcValid_ = false;
    DataEvent(deRecordChange);
}

// --- cached updates

void TDataSet::SetCachedUpdates(bool cached)
{
    if (cached == cachedUpdates_)
        return;
    // An edit in progress is finished under the old mode before the switch.
    if (Active())
        CheckBrowseMode();
    cachedUpdates_ = cached;
    if (!cached)
        deleted_.clear();
}

bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty())
        return true;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].Status != usUnmodified)
            return true;
    }
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    // The row itself is not marked as inserted until Post, so the state has to answer for it.
    if (state_ == dsInsert)
        return usInserted;
    const Row* r = readRow();
    return r ? r->Status : usUnmodified;
}

void TDataSet::ApplyUpdates()
{
    CheckActive();
    if (!cachedUpdates_)
        raise(QStringLiteral("%1: Cached updates are not enabled").arg(DisplayName()));
    CheckBrowseMode();
    std::vector<std::pair<quint64, std::pair<const Row*, TUpdateKind>>> changes;
    for (const Row& r : rows_) {
        if (r.Status == usInserted)
            changes.push_back({r.ChangeOrder, {&r, ukInsert}});
        else if (r.Status == usModified)
            changes.push_back({r.ChangeOrder, {&r, ukModify}});
    }
    for (const Row& r : deleted_)
        changes.push_back({r.ChangeOrder, {&r, ukDelete}});
    if (changes.empty())
        return;
    // Writing in the order of the first changes lets a row go in before a later one that refers to
    // it. A row modified and then deleted is sent as one delete, in the place of its modification.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    PgSession* session = UpdateSession();
    if (!session)
        raise(QStringLiteral("%1: No database to apply the updates to").arg(DisplayName()));
    // The rows keep their marks afterwards; CommitUpdates clears them as a separate step, so after
    // a failure the changes are still pending.
    session->RunUnit([&] {
        for (const auto& c : changes)
            applyOne(*c.second.first, c.second.second);
    });
}

// Sends nothing. It takes the present values as the server's, so they become the old values of
// later changes, and forgets the deleted rows.
void TDataSet::CommitUpdates()
{
    CheckActive();
    for (Row& r : rows_) {
        if (r.Status == usUnmodified)
            continue;
        r.Extra().Original = rowValues(r);
        r.Status = usUnmodified;
        r.ChangeOrder = 0;
    }
    deleted_.clear();
}

// Puts values that the caller already has into the current row; no query runs here. Names that
// match no data field are skipped. The row must have no pending change, because its Original is
// overwritten too.
void TDataSet::RefreshCurrentRow(const QList<QPair<QString, rtl::Variant>>& stored)
{
    CheckActive();
    if (editing() || current_ < 0 || current_ >= int(rows_.size())
        || rows_[size_t(current_)].Status != usUnmodified)
        raise(QStringLiteral("%1: Only a row without changes can be read again").arg(DisplayName()));
    Row& row = rows_[size_t(current_)];
    std::vector<rtl::Variant> values = rowValues(row);
    for (const auto& [name, value] : stored) {
        TField* f = FindField(name);
        if (f && f->DataIndex() >= 0 && f->DataIndex() < int(values.size()))
            values[size_t(f->DataIndex())] = value;
    }
    row.Extra().Original = values;
    row.Extra().Values = std::move(values);
    row.InvalidateCalc();
    DataEvent(deDataSetChange);
}

void TDataSet::CancelUpdates()
{
    CheckActive();
    if (editing())
        Cancel();
    rows_.erase(
        std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.Status == usInserted; }),
        rows_.end());
    rowsMoved();
    for (Row& r : rows_) {
        if (r.Status == usModified) {
            r.Restore();
            r.Status = usUnmodified;
            r.ChangeOrder = 0;
        }
    }
    // Going backwards undoes the deletions in reverse, so each stored position fits the list
    // again. From A, B, C, deleting B and then C stores position 1 twice; C goes back to 1 first,
    // then B to 1, giving A, B, C. The clamp covers positions that counted inserted rows, which
    // are gone by now.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row r = std::move(*it);
        r.Restore();
        r.Status = usUnmodified;
        r.ChangeOrder = 0;
        const int at = std::clamp(r.DeletedAt, 0, int(rows_.size()));
        r.DeletedAt = -1;
        rows_.insert(rows_.begin() + at, std::move(r));
        rowsMoved();
    }
    deleted_.clear();
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    if (current_ < 0 && !rows_.empty())
        current_ = 0;
    bof_ = current_ <= 0;
    eof_ = rows_.empty();
    DataEvent(deDataSetChange);
}

// Undoes the pending change of the current row alone: an inserted row disappears and a modified
// one gets its old values back. Deleted rows are not in the list and need CancelUpdates.
void TDataSet::RevertRecord()
{
    CheckActive();
    if (editing())
        Cancel();
    if (current_ < 0)
        return;
    Row& r = rows_[size_t(current_)];
    if (r.Status == usInserted) {
        rows_.erase(rows_.begin() + current_);
        rowsMoved();
        haveRow(current_);
        if (current_ >= int(rows_.size()))
            current_ = int(rows_.size()) - 1;
        bof_ = eof_ = rows_.empty();
    } else if (r.Status == usModified) {
        r.Restore();
        r.Status = usUnmodified;
        r.ChangeOrder = 0;
    }
    DataEvent(deDataSetChange);
}

// --- row access

rtl::Variant TDataSet::ValueAt(int row, const TField* field) const
{
    if (!haveRow(row))
        return rtl::Variant::Null();
    // The row being edited has its newest values in the edit buffer, which an override would
    // bypass.
    if (row == current_ && editing())
        return field->Value();
    // The earlier override is put back, not cleared, because this may be called from OnCalcFields
    // while another row is being calculated.
    const Row* saved = readOverride_;
    readOverride_ = &rows_[size_t(row)];
    rtl::Variant v;
    try {
        v = field->Value();
    } catch (...) {
        readOverride_ = saved;
        throw;
    }
    readOverride_ = saved;
    return v;
}

QString TDataSet::DisplayTextAt(int row, const TField* field) const
{
    if (!haveRow(row))
        return {};
    if (row == current_ && editing())
        return field->DisplayText();
    const Row* saved = readOverride_;
    // The override also covers anything the field reads from its dataset while it makes the text,
    // so that comes from the same row.
    readOverride_ = &rows_[size_t(row)];
    QString text;
    try {
        text = field->DisplayText();
    } catch (...) {
        readOverride_ = saved;
        throw;
    }
    readOverride_ = saved;
    return text;
}

} // namespace data
