/*
 * Moves a check state between a field and the box through the two hooks given to link_. Incoming
 * data runs dataChange, which shows what fieldState works out; outgoing data runs updateData,
 * which stores the state as a null, a Boolean or a text. A click asks the link for edit mode
 * before it changes the box, and CommitPendingEdit asks the link to write.
 */
#include "vcl/DBCheckBox.h"

#include "data/Field.h"

namespace vcl {

namespace {

// The parts are compared whole and untrimmed: "S;Sim" matches "sim", but "S; Sim" does not,
// because its second part starts with a blank.
bool ValueMatch(const QString& values, const QString& text)
{
    for (const QString& value : values.split(u';'))
        if (value.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString FirstValue(const QString& values)
{
    return values.section(u';', 0, 0);
}

} // namespace

TDBCheckBox::TDBCheckBox(rtl::TComponent* owner)
    : TCustomCheckBox(owner)
{
    link_.SetHooks([this] { dataChange(); }, [this] { updateData(); });
}

TDBCheckBox::~TDBCheckBox() = default;

void TDBCheckBox::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TDBCheckBox::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TDBCheckBox::SetValueChecked(const QString& value)
{
    valueChecked_ = value;
    dataChange();
}

void TDBCheckBox::SetValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    dataChange();
}

void TDBCheckBox::SetNullUnchecked(bool unchecked)
{
    nullUnchecked_ = unchecked;
    dataChange();
}

TCheckBoxState TDBCheckBox::fieldState() const
{
    data::TField* field = link_.Field();
    if (!field)
        return cbUnchecked;
    if (field->IsNull())
        return nullUnchecked_ ? cbUnchecked : cbGrayed;
    if (field->DataType() == data::ftBoolean)
        return field->AsBoolean() ? cbChecked : cbUnchecked;
    const QString text = field->Text();
    // The checked list is tried first, so a text found in both lists shows as checked.
    if (ValueMatch(valueChecked_, text))
        return cbChecked;
    if (ValueMatch(valueUnchecked_, text))
        return cbUnchecked;
    return cbGrayed;
}

void TDBCheckBox::dataChange()
{
    SetState(fieldState());
}

void TDBCheckBox::updateData()
{
    data::TField* field = link_.Field();
    if (!field)
        return;
    if (State() == cbGrayed)
        field->Clear();
    else if (field->DataType() == data::ftBoolean)
        field->SetAsBoolean(Checked());
    else
        field->SetText(FirstValue(Checked() ? valueChecked_ : valueUnchecked_));
}

void TDBCheckBox::nextCheckState()
{
    // Edit comes before checkState() is read, so if entering edit mode refreshes the box, the
    // toggle starts from the refreshed state.
    if (!link_.Edit())
        return;
    // Grayed (a null value) and unchecked go to checked; a click never makes a null.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    link_.Modified();
}

void TDBCheckBox::CommitPendingEdit()
{
    link_.UpdateRecord();
    TCustomCheckBox::CommitPendingEdit();
}

} // namespace vcl
