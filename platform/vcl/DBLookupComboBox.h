#pragma once

#include "vcl/WinControl.h"

#include "vcl/FieldLink.h"
#include "rtl/Variant.h"

#include <QComboBox>

#include <memory>

class QStandardItemModel;

namespace data {
class TDataSet;
class TDataSource;
class TField;
} // namespace data

class QTreeView;

namespace vcl {

// A drop-down of the rows of ListSource's dataset (the VCL's
// TDBLookupComboBox): the list shows the ListField columns ("A;B"), the box
// shows the one of ListFieldIndex, and KeyValue is the KeyField of the chosen
// row. Setting KeyValue locates that row in the list dataset (its current
// row moves), or shows nothing when no row has it. Bound to a field
// (DataSource, DataField), the key follows the field, and a choice puts the
// dataset into edit and writes the field at once. A choice runs OnClick,
// then OnCloseUp when it came from the drop-down.
class TDBLookupComboBox : public QComboBox, public TWinControl
{
public:
    explicit TDBLookupComboBox(rtl::TComponent* owner);
    ~TDBLookupComboBox() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDBLookupComboBox"); }

    data::TDataSource* DataSource() const { return dataLink_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return dataLink_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return dataLink_.Field(); }
    bool ReadOnly() const { return dataLink_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { dataLink_.SetReadOnly(readOnly); }

    data::TDataSource* ListSource() const;
    void SetListSource(data::TDataSource* source);
    QString KeyField() const { return keyField_; }
    void SetKeyField(const QString& name);
    QString ListField() const { return listField_; }
    void SetListField(const QString& names);
    int ListFieldIndex() const { return listFieldIndex_; }
    void SetListFieldIndex(int index);
    int DropDownRows() const { return maxVisibleItems(); }
    void SetDropDownRows(int rows) { setMaxVisibleItems(rows); }
    bool ListActive() const;

    rtl::Variant KeyValue() const { return keyValue_; }
    void SetKeyValue(const rtl::Variant& value);

    // What the user does: picks a row of the list (from the drop-down when
    // `fromDropDown`: OnDropDown first, OnCloseUp last).
    void ChooseRow(int listRow, bool fromDropDown = true);
    // The list's rows as the drop-down shows them (texts of the shown field).
    int ListRowCount() const;
    QString ListRowText(int listRow) const;

    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    void showPopup() override;
    void hidePopup() override;

    // As Qt sizes a box to its widest row on its first show, with each
    // row's text measured once per process: a list of many rows made up
    // much of a new window's first show.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QString GetControlText() const override { return text_; }
    void SetControlText(const QString&) override { }
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    class ListLink;
    friend class ListLink;

    void selectKeyValue(const rtl::Variant& value);
    void keyValueChanged();
    void rebuildList();
    void showKey();
    data::TDataSet* listDataSet() const;
    data::TField* listFieldAt(int index) const;

    TFieldLink dataLink_;
    std::unique_ptr<ListLink> listLink_;
    QStandardItemModel* items_;
    QTreeView* tree_ = nullptr;
    QString keyField_;
    QString listField_;
    int listFieldIndex_ = 0;
    rtl::Variant keyValue_ = rtl::Variant::Null();
    QString text_;
    bool droppedDown_ = false;
    bool closeUpPending_ = false;
    bool syncing_ = false;
    mutable QSize hint_;
    bool shownOnce_ = false;
};

} // namespace vcl
