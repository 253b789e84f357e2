#pragma once

#include "vcl/CxEditProperties.h"
#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace data {
class TField;
}

namespace vcl {

class TcxGridRecord;
class TcxGridTableView;
class TcxStyle;

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxAlignmentVert { vaTop, vaCenter, vaBottom };

struct TcxGridColumnOptions
{
    bool Editing = true;
    bool Filtering = true;
    bool Sorting = true;
    bool Focusing = true;
    bool Moving = true;
    bool HorzSizing = true;
};

class TcxGridColumn;
using TcxGetDisplayTextEvent
    = std::function<void(TcxGridColumn* sender, const TcxGridRecord& record, QString& text)>;

// A column of a table view. It is a component of the window (found by name,
// freed by its owner) and an item of its view: Index is its place among the
// view's columns, the item index that the data controller's values use. The
// column shows the field named FieldName (DataBinding.FieldName) through its
// editor properties (a text editor unless another class is set).
class TcxGridColumn : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TcxGridColumn(rtl::TComponent* owner = nullptr);
    ~TcxGridColumn() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxGridColumn"); }

    TcxGridTableView* GridView() const;
    // Moves the column into `view` (at the end), out of the view it was in.
    void SetGridView(TcxGridTableView* view);
    int Index() const;
    void SetIndex(int index);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // DataBinding.FieldName and the field it finds in the open dataset (nullptr when none).
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    data::TField* Field() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Width() const { return width_; }
    void SetWidth(int width);
    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    // Sorting by this column, after the columns sorted before it (SortIndex).
    void SetSortOrder(TcxDataSortOrder order);
    // Position among the sorted columns; -1 when not sorted.
    int SortIndex() const;
    void SetSortIndex(int index);

    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    QString PropertiesClassName() const { return properties_->ClassName(); }
    template <class P> P* SetPropertiesClass()
    {
        auto properties = std::make_unique<P>();
        P* raw = properties.get();
        SetProperties(std::move(properties));
        return raw;
    }
    void SetProperties(std::unique_ptr<TcxCustomEditProperties> properties);

    TcxGridColumnOptions Options;
    TAlignment HeaderAlignmentHorz = taLeftJustify;
    TcxAlignmentVert HeaderAlignmentVert = vaCenter;
    int MinWidth = 20;
    QPointer<TcxStyle> ContentStyle;
    QPointer<TcxStyle> HeaderStyle;

    TcxGetDisplayTextEvent OnGetDisplayText;

    // Whether the user can edit its cells now: the view allows editing, the column does,
    // its editor is not read-only and the field can be written.
    bool CanEdit() const;
    // The text of one record's cell as the grid shows it.
    QString CellText(int recordIndex) const;

    // The view's side.
    void DetachFromView();

protected:
    void Changed(bool layout);

private:
    QPointer<TcxGridTableView> view_;
    QString caption_;
    QString fieldName_;
    bool visible_ = true;
    int width_ = 64;
    TcxDataSortOrder sortOrder_ = soNone;
    std::unique_ptr<TcxCustomEditProperties> properties_;
};

} // namespace vcl
