#pragma once

#include "vcl/CxVerticalGridRow.h"

#include <functional>

namespace vcl {

class TcxDBEditorRow;
// Properties.OnGetDisplayText: the handler may replace the text the row shows.
using TcxEditorRowGetDisplayTextEvent = std::function<void(TcxDBEditorRow* sender, QString& text)>;

// A row that shows and edits one field of the grid's record through its
// editor properties (TcxDBEditorRow; Properties.Caption,
// Properties.DataBinding.FieldName, Properties.EditProperties).
class TcxDBEditorRow : public TcxCustomRow
{
    Q_OBJECT

public:
    explicit TcxDBEditorRow(rtl::TComponent* owner = nullptr);
    ~TcxDBEditorRow() override;

    QString ClassName() const override { return QStringLiteral("TcxDBEditorRow"); }

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    data::TField* Field() const;

    TcxCustomEditProperties* EditProperties() const { return properties_.get(); }
    QString EditPropertiesClassName() const { return properties_->ClassName(); }
    template <class P> P* SetEditPropertiesClass()
    {
        auto properties = std::make_unique<P>();
        P* raw = properties.get();
        SetEditProperties(std::move(properties));
        return raw;
    }
    void SetEditProperties(std::unique_ptr<TcxCustomEditProperties> properties);

    // The record's value of the field (Properties.Value).
    rtl::Variant Value() const;
    // What the row shows for it; a row without a field shows what
    // OnGetDisplayText gives (nothing when none).
    QString DisplayText() const;
    TcxEditorRowGetDisplayTextEvent OnGetDisplayText;
    // The user may edit it now: the grid and the row allow editing, the editor is
    // not read-only and the field can be written.
    bool CanEdit() const;

private:
    QString fieldName_;
    std::unique_ptr<TcxCustomEditProperties> properties_;
};

} // namespace vcl
