/*
 * Keeps one edit value in step between an editor on screen and a bound field. Data flows in
 * through dataChange, which takes the field's value and redraws. User input goes through
 * UserChanged, which puts the dataset into edit and records the value; writeValue validates and
 * stores it when the link asks for the data. Three flags steer this: loading_ makes UserChanged
 * ignore signals caused by redrawing, userChanging_ blocks refreshes while editing starts, and
 * modified_ marks input not yet committed.
 */
#include "vcl/CxCustomEdit.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"

namespace vcl {

TcxCustomEdit::TcxCustomEdit(rtl::TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties)
    : TWinControl(owner)
    , properties_(std::move(properties))
{
    properties_->SetOwner(this);
    data::TFieldDataLink& link = binding_.Link();
    link.OnDataChange = [this] { dataChange(); };
    link.OnActiveChange = [this] { dataChange(); };
    link.OnUpdateData = [this] { updateData(); };
}

TcxCustomEdit::~TcxCustomEdit()
{
    data::TFieldDataLink& link = binding_.Link();
    // The handlers go before the data source does: a notification during detaching would reach
    // ShowValue, whose implementation in the derived class is already destroyed.
    link.OnDataChange = nullptr;
    link.OnActiveChange = nullptr;
    link.OnUpdateData = nullptr;
    link.SetDataSource(nullptr);
}

// Separate from the constructor because ShowValue is pure virtual there and needs the derived
// widget.
void TcxCustomEdit::InitEdit()
{
    loading_ = true;
    ShowValue();
    loading_ = false;
}

bool TcxCustomEdit::CanModify() const
{
    if (properties_->ReadOnly)
        return false;
    return !binding_.IsBound() || binding_.Link().CanModify();
}

QString TcxCustomEdit::FieldDisplayText() const
{
    data::TField* field = binding_.Field();
    // Pending input takes precedence over the field, which still holds the old value.
    return field && !modified_ ? field->DisplayText() : rtl::VarToStr(editValue_);
}

QString TcxCustomEdit::FieldEditText() const
{
    data::TField* field = binding_.Field();
    return field && !modified_ ? field->Text() : rtl::VarToStr(editValue_);
}

QString TcxCustomEdit::DisplayText() const
{
    return properties_->DisplayText(editValue_, FieldDisplayText());
}

void TcxCustomEdit::dataChange()
{
    // Starting an edit can report a data change, which would replace the new input with the
    // field's old value.
    if (userChanging_)
        return;
    // An unbound editor keeps its value, while a bound one without a field shows Null.
    if (data::TField* field = binding_.Field())
        editValue_ = field->Value();
    else if (binding_.IsBound())
        editValue_ = rtl::Variant::Null();
    modified_ = false;
    loading_ = true;
    ShowValue();
    loading_ = false;
}

void TcxCustomEdit::UserChanged(const rtl::Variant& value, bool valueEditor)
{
    if (loading_)
        return;
    if (!CanModify()) {
        loading_ = true;
        ShowValue();
        loading_ = false;
        return;
    }
    data::TFieldDataLink& link = binding_.Link();
    if (binding_.IsBound()) {
        userChanging_ = true;
        bool editing = false;
        try {
            editing = link.Edit();
        } catch (...) {
            // Cleared before dataChange, which would otherwise return at once and leave the
            // rejected input on screen.
            userChanging_ = false;
            dataChange();
            throw;
        }
        userChanging_ = false;
        if (!editing) {
            dataChange();
            return;
        }
        link.Modified();
    }
    editValue_ = value;
    // Records whether the value is raw text that writeValue must still parse, or a finished value.
    textValue_ = !valueEditor;
    modified_ = true;
    // A text editor already shows what was typed, so only a chosen value is redrawn.
    if (valueEditor) {
        loading_ = true;
        ShowValue();
        loading_ = false;
    }
    if (properties_->OnChange)
        properties_->OnChange(this);
    // The write comes between the two events, so OnEditValueChanged runs after the link was asked
    // to update the field.
    if (properties_->ImmediatePost && binding_.IsBound())
        link.UpdateRecord();
    if (valueEditor && properties_->OnEditValueChanged)
        properties_->OnEditValueChanged(this);
}

void TcxCustomEdit::SetEditValue(const rtl::Variant& value)
{
    UserChanged(value, true);
}

void TcxCustomEdit::writeValue()
{
    data::TField* field = binding_.Field();
    if (!field)
        return;
    if (textValue_) {
        const QString text = rtl::VarToStr(editValue_);
        QString errorText;
        if (!properties_->ValidateText(text, errorText))
            throw rtl::Exception(errorText);
        const rtl::Variant value = properties_->ValueFromText(text);
        // An Empty result means the text gave no value, so the text itself is validated and handed
        // to the field to convert. Null is a real value and takes the SetValue path.
        rtl::Variant shown = value.IsEmpty() ? rtl::Variant(text) : value;
        properties_->Validate(shown);
        if (value.IsEmpty())
            field->SetText(rtl::VarToStr(shown));
        else
            field->SetValue(shown);
        return;
    }
    rtl::Variant value = editValue_;
    properties_->Validate(value);
    field->SetValue(value);
}

void TcxCustomEdit::updateData()
{
    writeValue();
}

void TcxCustomEdit::CommitPendingEdit()
{
    // An exception from the write or the validation leaves modified_ set, so the input stays
    // pending for the next commit.
    if (modified_) {
        const bool text = textValue_;
        if (binding_.IsBound()) {
            binding_.Link().UpdateRecord();
            // The link keeps its own write from coming back: read the stored value again.
            dataChange();
        } else if (text) {
            QString errorText;
            if (!properties_->ValidateText(rtl::VarToStr(editValue_), errorText))
                throw rtl::Exception(errorText);
        }
        modified_ = false;
        // Choice editors ran this event in UserChanged already, so only text input runs it here.
        if (text && properties_->OnEditValueChanged)
            properties_->OnEditValueChanged(this);
    }
    TWinControl::CommitPendingEdit();
}

void TcxCustomEdit::DoEnter()
{
    // Set before the redraw, because derived editors pick the plain or the formatted text by
    // HasFocus; DoExit does the reverse.
    focused_ = true;
    loading_ = true;
    ShowValue();
    loading_ = false;
    TWinControl::DoEnter();
}

void TcxCustomEdit::DoExit()
{
    focused_ = false;
    loading_ = true;
    ShowValue();
    loading_ = false;
    TWinControl::DoExit();
}

} // namespace vcl
