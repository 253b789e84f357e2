#pragma once

#include "data/DataTypes.h"
#include "data/Field.h"
#include "data/PgSession.h"
#include "rtl/Component.h"
#include "rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace data {

// A column as the row store takes it: from a server result's description or
// from the fields the code defines for an in-memory dataset.
struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftString;
    int Size = 0; // text length; 0 is no limit
    unsigned OriginTable = 0; // the server's table of the column; 0 for none
};

class TCustomConnection;
class TDataSet;
class TDataSource;

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
using TBookmark = quint64; // 0 is no bookmark

// What a dataset tells its data sources (and so the data-aware controls).
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deFocusControl,
    // More rows of the open result were read (the record is the same).
    deRowsFetched
};

// The dataset of BDE and FireDAC: rows held client-side, a current record,
// states (browse, edit, insert), the Delphi events in Delphi's order, and
// cached updates. Subclasses fill the rows (OpenCursor, then FetchCursor
// for rows that arrive in batches) and write changes (ApplyRow).
//
// Rows may arrive in batches: Open reads the first, and the rest is read
// when something needs it. Whatever needs every row (RecordCount, RowCount,
// Last, Locate past the rows read, Append) reads them first, so the dataset
// answers exactly as one that read everything at Open; FetchedRowCount and
// FetchMore are for grids that show the first rows before the rest.
class TDataSet : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TDataSet(rtl::TComponent* owner = nullptr);
    ~TDataSet() override;

    QObject* AsQObject() override { return this; }

    // --- opening
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    // Close without events, for a connection that goes away.
    void CloseQuietly();
    TDataSetState State() const { return state_; }
    bool Modified() const { return modified_; }
    virtual bool CanModify() const;

    // --- fields
    int FieldCount() const { return int(fields_.size()); }
    // The current row's text of a data field as the result holds it, and the
    // type it parses as, for the fields' typed readers; false when the value
    // comes from elsewhere (an edit, a changed row, a calculation). A null
    // `text` is NULL.
    bool SourceText(const TField* field, TFieldType& type, const char*& text, int& length) const;
    // A field was renamed: FindField's index is rebuilt at its next use.
    void FieldsChanged() { fieldIndexValid_ = false; }
    TField* Fields(int index) const { return fields_.at(size_t(index)).get(); }
    // Case-insensitive; FieldByName raises EDatabaseError on a missing field.
    TField* FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;
    QStringList FieldNames() const;
    rtl::Variant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }
    void SetFieldValues(const QString& name, const rtl::Variant& value)
    {
        FieldByName(name)->SetValue(value);
    }
    // A field made by the code that lives across opens: a calculated field,
    // or a data field whose settings (DisplayFormat, events) stay.
    TField* CreatePersistentField(
        const QString& name, TFieldType type, TFieldKind kind = fkData, int size = 0);
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool autoCalc) { autoCalcFields_ = autoCalc; }

    // --- navigation
    bool IsEmpty() const;
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Rows, without an insert not yet posted (every row: the rest is read first).
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    // keyFields "A;B"; one value per field. Moves to the first match.
    bool Locate(const QString& keyFields, const rtl::Variant& keyValue, TLocateOptions options = {});
    bool Locate(const QString& keyFields, const QList<rtl::Variant>& keyValues, TLocateOptions options = {});
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void GotoBookmark(TBookmark bookmark);
    void SetBookmark(TBookmark bookmark) { GotoBookmark(bookmark); }
    bool BookmarkValid(TBookmark bookmark) const;
    void FreeBookmark(TBookmark) { }
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit that changed something, cancels one that did not.
    void CheckBrowseMode();
    // Asks the data-aware controls to write what they hold into the fields.
    void UpdateRecord();
    void ClearFields();

    // --- cached updates
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    // Writes every cached change in one unit: on the first failure nothing
    // of this call stays applied, the error is raised, and the cache is as it was.
    void ApplyUpdates();
    // The applied changes become the dataset's own (the cache empties).
    void CommitUpdates();
    // Every cached change is undone in the dataset.
    void CancelUpdates();
    void RevertRecord();
    // The current row, in browse state with nothing pending, takes these
    // stored values (by field name; others stay) as read from the database.
    void RefreshCurrentRow(const QList<QPair<QString, rtl::Variant>>& stored);

    // --- row access for grids: values of any row without moving the cursor
    rtl::Variant ValueAt(int row, const TField* field) const;
    QString DisplayTextAt(int row, const TField* field) const;
    int CurrentRow() const { return current_; }
    // Rows a grid shows: RecordCount plus an insert not yet posted.
    int RowCount() const;

    // --- rows that arrive in batches
    // Rows are still to come from the open result.
    bool Fetching() const { return Active() && CursorFetching(); }
    // The rows read so far (RowCount without reading the rest).
    int FetchedRowCount() const { return int(rows_.size()); }
    // The row (0-based, as ValueAt counts) exists; read when still to come.
    bool HasRow(int row) const { return haveRow(row); }
    // Reads at least `rows` more rows (every one when rows < 0) and tells
    // the data sources (deRowsFetched). A read that fails is raised; the
    // rows read before it stay, and no more come.
    void FetchMore(int rows);
    void FetchAll() { FetchMore(-1); }

    // --- events, in Delphi's order
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, OnNewRecord, AfterInsert;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, OnCalcFields;

    // --- for fields, data sources and update objects
    rtl::Variant GetFieldValue(const TField* field) const;
    rtl::Variant GetOldFieldValue(const TField* field) const;
    void CheckFieldWritable(const TField* field) const;
    void SetFieldValue(TField* field, const rtl::Variant& value);
    bool BlobModified(const TField* field) const;
    void SetBlobModified(const TField* field, bool modified);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    // The value an update statement binds for a parameter: "OLD_X" is the
    // old value of X, any other name the current value of that field.
    rtl::Variant UpdateParamValue(const QString& paramName) const;
    // The session that updates are written on.
    virtual PgSession* UpdateSession() const = 0;

protected:
    // Runs the statement and hands over the result (or nothing for a dataset
    // filled otherwise): every row, or the first batch when CursorFetching.
    virtual PgResultPtr OpenCursor() = 0;
    // The columns of the rows OpenCursor gave: by default the result's own
    // description (names upper-cased, types through TypeSession).
    virtual QList<TFieldDef> ColumnDefs(const PGresult* result) const;
    virtual void CloseCursor() { }
    // Rows of the open result are still to come.
    virtual bool CursorFetching() const { return false; }
    // The results of at least `rows` more rows (all when rows < 0), in
    // order; empty at the end.
    virtual std::vector<PgResultPtr> FetchCursor(int /*rows*/) { return {}; }
    // The session that column types are resolved on.
    virtual PgSession* TypeSession() const { return nullptr; }
    // Writes one changed row (its values read through UpdateParamValue and
    // the fields while it runs); raises on failure.
    virtual void ApplyRow(TUpdateKind kind) = 0;
    // Without cached updates, a post or delete is written at once.
    virtual bool CanEditWithoutCache() const { return false; }
    void CheckActive() const;
    void CheckInactive() const;
    void DataEvent(TDataEvent event, TField* field = nullptr);
    QString DisplayName() const;

private:
    // What only changed or calculated rows carry; most rows of a large result
    // have none, so it lives apart (copied with its row).
    struct RowExtra
    {
        std::vector<rtl::Variant> Values; // empty: the result's values
        std::vector<rtl::Variant> Original; // empty: the result's values (Null when inserted)
        std::vector<rtl::Variant> Calc;
        bool CalcValid = false;
    };
    struct Row
    {
        int Source = -1; // row of its result; -1 for an inserted row
        int Chunk = 0; // its result among chunks_
        TUpdateStatus Status = usUnmodified;
        int DeletedAt = -1;
        quint64 Id = 0;
        quint64 ChangeOrder = 0;

        Row() = default;
        Row(const Row& other);
        Row& operator=(const Row& other);
        Row(Row&&) noexcept = default;
        Row& operator=(Row&&) noexcept = default;

        const std::vector<rtl::Variant>& Values() const;
        const std::vector<rtl::Variant>& Original() const;
        RowExtra& Extra() const;
        void InvalidateCalc() const
        {
            if (extra_)
                extra_->CalcValid = false;
        }
        // Back to the values it had when read or last committed.
        void Restore()
        {
            if (extra_)
                extra_->Values = extra_->Original;
            InvalidateCalc();
        }

    private:
        mutable std::unique_ptr<RowExtra> extra_;
    };

    void openInternal();
    // Reads rows until there are more than `rows` (every one when rows < 0).
    void pull(int rows) const;
    // The row exists, once read.
    bool haveRow(int row) const;
    // Tells the data sources of rows read without telling them.
    void announceRows();
    void bindFields(const QList<TFieldDef>& columns);
    void clearFields();
    void setState(TDataSetState state);
    void checkCanModify() const;
    void beginInsertAppend();
    void endInsertAppend();
    void insertRow(int position);
    void scrollTo(int row, bool bof, bool eof);
    void resetBlobFlags();
    rtl::Variant sourceValue(const Row& row, int dataIndex) const;
    rtl::Variant rowValue(const Row& row, int dataIndex) const;
    rtl::Variant originalValue(const Row& row, int dataIndex) const;
    std::vector<rtl::Variant> rowValues(const Row& row) const;
    // Runs OnCalcFields for a row (nullptr: the record in edit) into target.
    void calculate(const Row* row, std::vector<rtl::Variant>& target) const;
    const Row* readRow() const;
    bool matches(const Row& row, const QList<TField*>& fields, const QList<rtl::Variant>& values,
        TLocateOptions options) const;
    void applyInternalPost();
    void applyOne(const Row& row, TUpdateKind kind);
    void markChanged(Row& row, TUpdateStatus status);
    bool editing() const { return state_ == dsEdit || state_ == dsInsert; }

    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    // FindField's index: the case-folded name of each field, the first of a
    // repeated name winning as a scan in order would.
    mutable QHash<QString, TField*> fieldIndex_;
    mutable bool fieldIndexValid_ = false;
    // The results the rows come from: one, or the batches of a cursor.
    std::vector<PgResultPtr> chunks_;
    std::vector<int> resultColumns_; // per data field: its column in result_
    std::vector<TFieldType> dataTypes_;
    int dataFieldCount_ = 0;
    int calcFieldCount_ = 0;
    // A deque: rows read later are appended without moving the others, so a
    // row being read (readOverride_) stays put when a handler reads more.
    std::deque<Row> rows_;
    // The row readRow found last. Appending keeps it where it is; whatever
    // else moves rows calls rowsMoved.
    mutable int cachedIndex_ = -1;
    mutable const Row* cachedRow_ = nullptr;
    void rowsMoved() { cachedIndex_ = -1; }
    std::vector<Row> deleted_;
    mutable bool unannounced_ = false;
    mutable bool announcePosted_ = false;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool autoCalcFields_ = true;
    bool cachedUpdates_ = false;
    bool pendingInsert_ = false; // the insert row is in rows_ but not posted
    std::vector<rtl::Variant> edit_; // data values of the record in edit or insert
    std::vector<bool> blobModified_;
    mutable std::vector<rtl::Variant> editCalc_;
    mutable bool editCalcValid_ = false;
    quint64 nextId_ = 1;
    quint64 nextChange_ = 1;
    // A row being read by a grid, an update or OnCalcFields instead of the current one.
    mutable const Row* readOverride_ = nullptr;
    mutable std::vector<rtl::Variant>* calcWrite_ = nullptr;
    mutable bool calcFromEdit_ = false;
    const Row* applyRow_ = nullptr;
    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    TDataEvent enableEvent_ = deDataSetChange;
    QList<QPointer<TDataSource>> dataSources_;
};

} // namespace data
