/*
 * Shows the list text that belongs to a key and writes the key of a chosen row to the data field.
 * The list link refills the drop-down from the list dataset, while the data link passes the
 * field's value to SetKeyValue, which finds the matching row. A user's choice runs from the
 * activated signal through ChooseRow to selectKeyValue. While the code itself changes the rows or
 * the current index, syncing_ is set so that the change is not taken for a choice.
 */
#include "vcl/DBLookupComboBox.h"

#include "vcl/DbValues.h"
#include "vcl/TextWidth.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>
#include <QtMath>

#include <algorithm>

namespace vcl {

namespace {

// "CODE; ;NAME" gives CODE and NAME: blank parts are dropped, so the list field index counts only
// real names.
QStringList SplitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

} // namespace

// Follows the list dataset: its rows fill the drop-down.
class TDBLookupComboBox::ListLink : public data::TDataLink
{
public:
    explicit ListLink(TDBLookupComboBox* owner)
        : owner_(owner)
    { }

protected:
    void ActiveChanged() override
    {
        // The order matters: rebuildList leaves no row current and showKey then finds the key's
        // row again. Calling showKey and not keyValueChanged keeps a change of the list from
        // moving the list dataset.
        owner_->rebuildList();
        owner_->showKey();
    }
    void DataSetChanged() override
    {
        owner_->rebuildList();
        owner_->showKey();
    }
    // Moving the list dataset's current row leaves the drop-down's rows as they are, so nothing is
    // rebuilt.
    void DataSetScrolled(int) override { }
    void RecordChanged(data::TField*) override { }

private:
    TDBLookupComboBox* owner_;
};

TDBLookupComboBox::TDBLookupComboBox(rtl::TComponent* owner)
    : QComboBox(nullptr)
    , TWinControl(owner)
    , listLink_(std::make_unique<ListLink>(this))
    , items_(new QStandardItemModel(this))
{
    setModel(items_);
    setEditable(false);
    auto showKey = [this] {
        // Without a bound field the key set through SetKeyValue is left alone.
        if (dataLink_.Field())
            SetKeyValue(dataLink_.Field()->Value());
    };
    dataLink_.SetHooks(showKey, {}, {}, showKey);
    InitControl();
    QObject::connect(this, &QComboBox::activated, this, [this](int row) {
        if (syncing_)
            return;
        // The flag is false because showPopup has already run OnDropDown.
        Dispatch([this, row] { ChooseRow(row, false); });
    });
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    // Detached while the box is still whole, because the link's callbacks reach into it.
    listLink_->SetDataSource(nullptr);
}

void TDBLookupComboBox::SetDataSource(data::TDataSource* source)
{
    dataLink_.Bind(source);
}

void TDBLookupComboBox::SetDataField(const QString& name)
{
    dataLink_.BindField(name);
}

data::TDataSource* TDBLookupComboBox::ListSource() const
{
    return listLink_->DataSource();
}

void TDBLookupComboBox::SetListSource(data::TDataSource* source)
{
    listLink_->SetDataSource(source);
    rebuildList();
    keyValueChanged();
}

void TDBLookupComboBox::SetKeyField(const QString& name)
{
    keyField_ = name;
    rebuildList();
    keyValueChanged();
}

void TDBLookupComboBox::SetListField(const QString& names)
{
    listField_ = names;
    rebuildList();
    // The texts change but the key does not, so the list dataset need not be moved.
    showKey();
}

void TDBLookupComboBox::SetListFieldIndex(int index)
{
    listFieldIndex_ = index;
    rebuildList();
    showKey();
}

data::TDataSet* TDBLookupComboBox::listDataSet() const
{
    return listLink_->DataSet();
}

bool TDBLookupComboBox::ListActive() const
{
    data::TDataSet* dataSet = listDataSet();
    // Requiring the key field to exist lets the callers use FindField(keyField_) without checking
    // it again.
    return listLink_->Active() && dataSet && !keyField_.isEmpty() && dataSet->FindField(keyField_);
}

data::TField* TDBLookupComboBox::listFieldAt(int index) const
{
    data::TDataSet* dataSet = listDataSet();
    const QStringList names = SplitNames(listField_.isEmpty() ? keyField_ : listField_);
    return dataSet && index >= 0 && index < names.size() ? dataSet->FindField(names.at(index)) : nullptr;
}

int TDBLookupComboBox::ListRowCount() const
{
    return ListActive() ? listDataSet()->RecordCount() : 0;
}

QString TDBLookupComboBox::ListRowText(int listRow) const
{
    const QStringList names = SplitNames(listField_.isEmpty() ? keyField_ : listField_);
    // An index out of range falls back to the first name: for "CODE;NAME" index 1 shows NAME and
    // index 5 shows CODE.
    const int shown = listFieldIndex_ >= 0 && listFieldIndex_ < names.size() ? listFieldIndex_ : 0;
    data::TField* field = listFieldAt(shown);
    return field && ListActive() ? listDataSet()->DisplayTextAt(listRow, field) : QString();
}

QSize TDBLookupComboBox::sizeHint() const
{
    // The hint is measured once over all rows and kept; an invalid size marks it as due for
    // measuring again.
    if (!hint_.isValid()) {
        const QFontMetrics metrics = fontMetrics();
        int width = 0;
        if (count() == 0) {
            width = 7 * metrics.horizontalAdvance(u'x');
        } else {
            // The rows carry no icons.
            for (int i = 0; i < count(); ++i)
                width = std::max(width, TextWidth(*this, itemText(i)));
        }
        // The height is rounded up, held to at least 14 and given 2 more: a font height of 17.3
        // gives 20, one of 12 gives 16.
        const QSize contents(width, std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        hint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    }
    return hint_;
}

QSize TDBLookupComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void TDBLookupComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        hint_ = QSize();
    // Qt makes its drop-down list to give it a new font, and a box takes its
    // window's font when it is placed; this box makes a list of its own the
    // first time it drops down, which takes the box's font as it is made.
    if (event->type() == QEvent::FontChange && !tree_) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void TDBLookupComboBox::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        // From now on rebuildList keeps the hint, so rows that arrive later do not resize a box
        // already shown.
        shownOnce_ = true;
        hint_ = QSize();
        updateGeometry();
    }
    QComboBox::showEvent(event);
}

void TDBLookupComboBox::rebuildList()
{
    syncing_ = true;
    if (!shownOnce_)
        hint_ = QSize();
    items_->clear();
    const QStringList names = SplitNames(listField_.isEmpty() ? keyField_ : listField_);
    if (ListActive() && !names.isEmpty()) {
        data::TDataSet* dataSet = listDataSet();
        const int rows = dataSet->RecordCount();
        items_->setColumnCount(int(names.size()));
        QList<data::TField*> fields;
        for (const QString& name : names)
            fields.append(dataSet->FindField(name));
        for (int row = 0; row < rows; ++row) {
            QList<QStandardItem*> cells;
            // A name without a field still gets an empty cell, so that the model's columns stay in
            // step with the positions in the list of names.
            for (data::TField* field : fields)
                cells.append(new QStandardItem(field ? dataSet->DisplayTextAt(row, field) : QString()));
            items_->appendRow(cells);
        }
        const int shown = listFieldIndex_ >= 0 && listFieldIndex_ < names.size() ? listFieldIndex_ : 0;
        if (shown != modelColumn())
            setModelColumn(shown);
        if (tree_)
            tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    // Qt makes the first row current when rows enter an empty box, so this takes that back;
    // callers follow with showKey to select the right row.
    setCurrentIndex(-1);
    syncing_ = false;
}

void TDBLookupComboBox::showKey()
{
    syncing_ = true;
    int row = -1;
    if (ListActive() && !keyValue_.IsNull() && !keyValue_.IsEmpty()) {
        data::TDataSet* dataSet = listDataSet();
        data::TField* key = dataSet->FindField(keyField_);
        const int rows = dataSet->RecordCount();
        // Reads the rows by index without moving the dataset and stops at the first match, so
        // among duplicate keys the first row is shown.
        for (int r = 0; r < rows && row < 0; ++r) {
            if (SameVariant(dataSet->ValueAt(r, key), keyValue_))
                row = r;
        }
    }
    text_ = row >= 0 ? ListRowText(row) : QString();
    // The dataset may hold more rows than the drop-down; a row past its end selects nothing, while
    // text_ keeps the text found.
    setCurrentIndex(row < count() ? row : -1);
    syncing_ = false;
}

void TDBLookupComboBox::keyValueChanged()
{
    // The list dataset moves to the row of the key, as the VCL's lookup does.
    if (ListActive() && !keyValue_.IsNull() && !keyValue_.IsEmpty())
        listDataSet()->Locate(keyField_, keyValue_);
    showKey();
}

void TDBLookupComboBox::SetKeyValue(const rtl::Variant& value)
{
    const bool blank = value.IsNull() || value.IsEmpty();
    const bool wasBlank = keyValue_.IsNull() || keyValue_.IsEmpty();
    if (blank && wasBlank) {
        showKey();
        return;
    }
    // The same key with its text already showing needs no work. With an empty text the search runs
    // again, since the list may have gained the row in the meantime.
    if (!blank && !wasBlank && SameVariant(keyValue_, value) && !text_.isEmpty()) {
        return;
    }
    // An empty value is stored as Null, so a blank key has a single form.
    keyValue_ = blank ? rtl::Variant::Null() : value;
    keyValueChanged();
}

void TDBLookupComboBox::selectKeyValue(const rtl::Variant& value)
{
    if (data::TField* field = dataLink_.Field()) {
        // Qt has already made the chosen row current by now, so when the dataset refuses to edit,
        // showKey puts the old key's row back.
        if (dataLink_.Edit())
            field->SetValue(value);
        else
            showKey();
    } else {
        SetKeyValue(value);
    }
    Click();
}

// With fromDropDown set, one call plays the whole sequence of OnDropDown, choice and OnCloseUp
// without a popup.
void TDBLookupComboBox::ChooseRow(int listRow, bool fromDropDown)
{
    if (fromDropDown && OnDropDown)
        OnDropDown(this);
    if (listRow >= 0 && listRow < ListRowCount() && !ReadOnly()) {
        data::TDataSet* dataSet = listDataSet();
        selectKeyValue(dataSet->ValueAt(listRow, dataSet->FindField(keyField_)));
    }
    if ((fromDropDown || closeUpPending_) && OnCloseUp) {
        // Cleared before the handler runs, so that the call queued by hidePopup finds nothing left
        // to do and OnCloseUp does not run twice.
        closeUpPending_ = false;
        OnCloseUp(this);
    }
    closeUpPending_ = false;
}

void TDBLookupComboBox::showPopup()
{
    // The list's columns, made the first time it drops down.
    if (!tree_) {
        tree_ = new QTreeView(this);
        tree_->setRootIsDecorated(false);
        tree_->setHeaderHidden(true);
        tree_->setItemsExpandable(false);
        tree_->setAllColumnsShowFocus(true);
        setView(tree_);
        tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    droppedDown_ = true;
    // Runs before the popup opens, so a handler can still change the list's rows.
    if (OnDropDown)
        Dispatch([this] { OnDropDown(this); });
    QComboBox::showPopup();
}

void TDBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Qt may call hidePopup when no list is down; only the first call after showPopup goes on.
    if (!droppedDown_)
        return;
    droppedDown_ = false;
    // A choice from the list comes right after (activated) and runs OnCloseUp
    // after its OnClick; without a choice OnCloseUp runs on its own.
    closeUpPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // After a choice ChooseRow has already cleared the flag and this returns; after Escape
            // the flag is still set and OnCloseUp runs here. Being queued is what lets the choice
            // come first.
            if (!closeUpPending_)
                return;
            closeUpPending_ = false;
            if (OnCloseUp)
                Dispatch([this] { OnCloseUp(this); });
        },
        Qt::QueuedConnection);
}

} // namespace vcl
