/*
 * Finds a row's field by name through the grid each time it is asked, and shows its value through
 * the row's editor properties. No record data or field pointer is kept, so Value(), DisplayText()
 * and CanEdit() follow whatever dataset the grid has at that moment. The setters store the new
 * name or properties and then call Changed().
 */
#include "vcl/CxDBEditorRow.h"

#include "vcl/CxDBVerticalGrid.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl {

TcxDBEditorRow::TcxDBEditorRow(rtl::TComponent* owner)
    : TcxCustomRow(owner)
    , properties_(std::make_unique<TcxTextEditProperties>())
{
    properties_->SetOwner(this);
}

TcxDBEditorRow::~TcxDBEditorRow() = default;

void TcxDBEditorRow::SetFieldName(const QString& name)
{
    fieldName_ = name;
    Changed();
}

data::TField* TcxDBEditorRow::Field() const
{
    TcxDBVerticalGrid* grid = VerticalGrid();
    data::TDataSet* dataSet = grid ? grid->DataSet() : nullptr;
    return dataSet && !fieldName_.isEmpty() ? dataSet->FindField(fieldName_) : nullptr;
}

void TcxDBEditorRow::SetEditProperties(std::unique_ptr<TcxCustomEditProperties> properties)
{
    if (!properties)
        properties = std::make_unique<TcxTextEditProperties>();
    // Destroys the former properties, so a pointer taken from EditProperties() earlier is dangling
    // afterwards. The null case above keeps the unguarded uses of properties_ valid.
    properties_ = std::move(properties);
    properties_->SetOwner(this);
    Changed();
}

rtl::Variant TcxDBEditorRow::Value() const
{
    data::TField* field = Field();
    return field ? field->Value() : rtl::Variant::Null();
}

QString TcxDBEditorRow::DisplayText() const
{
    data::TField* field = Field();
    QString text = field ? properties_->DisplayText(field->Value(), field->DisplayText()) : QString();
    if (OnGetDisplayText)
        OnGetDisplayText(const_cast<TcxDBEditorRow*>(this), text);
    return text;
}

bool TcxDBEditorRow::CanEdit() const
{
    TcxDBVerticalGrid* grid = VerticalGrid();
    if (!grid || !grid->OptionsData.Editing || !Options.Editing || properties_->ReadOnly)
        return false;
    data::TField* field = Field();
    return field && field->CanModify();
}

} // namespace vcl
