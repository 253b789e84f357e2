#pragma once

#include "vcl/CxDBEditDataBinding.h"
#include "vcl/CxEditProperties.h"
#include "vcl/WinControl.h"

#include "rtl/Variant.h"

#include <memory>

namespace vcl {

// What the cx editors share (the DX TcxCustomEdit): the editor properties,
// the data binding and the edit value. A change by the user puts the bound
// dataset into edit first (one that cannot edit puts the field's value back
// on screen), then runs Properties.OnChange. Text editors write their text
// into the field when the focus leaves them (Properties.OnValidate first, then
// OnEditValueChanged) and when the dataset posts; choice editors (check box,
// radio group, lookup) change the value at once and run OnEditValueChanged.
// With Properties.ImmediatePost every change is written into the field at once.
// An implementation base joins it to a Qt widget and shows the value.
class TcxCustomEdit : public TWinControl
{
public:
    TcxCustomEdit(rtl::TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties);
    ~TcxCustomEdit() override;

    TcxDBEditDataBinding* DataBinding() { return &binding_; }
    const TcxDBEditDataBinding* DataBinding() const { return &binding_; }
    TcxCustomEditProperties* EditProperties() const { return properties_.get(); }

    rtl::Variant EditValue() const { return editValue_; }
    // From code, as a change of the user (it edits a bound dataset).
    void SetEditValue(const rtl::Variant& value);
    bool ModifiedAfterEnter() const { return modified_; }
    // The text shown now.
    virtual QString DisplayText() const;

    void CommitPendingEdit() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    // Call at the end of the implementation base's constructor.
    void InitEdit();
    // Shows editValue_ (the edit text while focused when `editing`).
    virtual void ShowValue() = 0;
    // Text editors: the text typed; choice editors: the value chosen.
    void UserChanged(const rtl::Variant& value, bool valueEditor);
    bool HasFocus() const { return focused_; }
    bool CanModify() const;
    // The field's own display text for the edit value.
    QString FieldDisplayText() const;
    QString FieldEditText() const;
    bool loading_ = false;

    rtl::Variant editValue_ = rtl::Variant::Null();

private:
    void dataChange();
    void updateData();
    void writeValue();

    std::unique_ptr<TcxCustomEditProperties> properties_;
    TcxDBEditDataBinding binding_;
    bool focused_ = false;
    bool modified_ = false;
    bool userChanging_ = false;
    bool textValue_ = false;
};

} // namespace vcl
