/*
 * Keeps a radio group and a dataset field in step. Field changes arrive in dataChange, which picks
 * the item through SetValue; a user's choice arrives in UserSelected, which needs edit mode before
 * it stores value_ and marks the link modified. Two flags keep these paths apart: inSetValue_
 * silences Click while code selects, and userChange_ holds back dataChange while edit mode is
 * being entered.
 */
#include "vcl/DBRadioGroup.h"

#include "data/Field.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace vcl {

TDBRadioGroup::TDBRadioGroup(rtl::TComponent* owner)
    : TCustomRadioGroup(owner)
{
    link_.SetHooks([this] { dataChange(); },
        [this] {
            if (data::TField* field = link_.Field())
                field->SetText(value_);
        });
}

TDBRadioGroup::~TDBRadioGroup() = default;

void TDBRadioGroup::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TDBRadioGroup::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TDBRadioGroup::SetValues(const QStringList& values)
{
    values_ = values;
    dataChange();
}

QString TDBRadioGroup::buttonValue(int index) const
{
    if (index < 0 || index >= Items()->Count())
        return {};
    // With captions Yes and No and Values holding only Y, item 0 stands for Y and item 1 for No.
    return index < values_.size() && !values_.at(index).isEmpty() ? values_.at(index) : Items()->Get(index);
}

void TDBRadioGroup::SetValue(const QString& value)
{
    // Kept even when no item matches, so Value() can return a text that no button has. Among items
    // with equal values the first one is checked.
    value_ = value;
    int found = -1;
    for (int i = 0; i < Items()->Count(); ++i) {
        if (buttonValue(i).compare(value, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    inSetValue_ = true;
    SetItemIndex(found);
    inSetValue_ = false;
}

void TDBRadioGroup::SetDefaultValue(const QString& value)
{
    defaultValue_ = value;
    dataChange();
}

void TDBRadioGroup::dataChange()
{
    if (userChange_)
        return;
    data::TField* field = link_.Field();
    const QString texto = field ? field->Text() : QString();
    SetValue(field && texto.isEmpty() ? defaultValue_ : texto);
}

void TDBRadioGroup::Click()
{
    if (!inSetValue_)
        TCustomRadioGroup::Click();
}

void TDBRadioGroup::UserSelected(int index)
{
    const int previous = ItemIndex();
    // Entering edit can report a data change, which would put the field's old value back over the
    // new choice.
    userChange_ = true;
    bool editing = false;
    try {
        editing = link_.Edit();
    } catch (...) {
        userChange_ = false;
        // Shows the field's value again, since the click has already moved the check mark.
        dataChange();
        throw;
    }
    userChange_ = false;
    if (!editing) {
        // Qt checked the button already: put the old one back.
        if (previous >= 0) {
            Buttons(previous)->setChecked(true);
        } else if (QRadioButton* button = Buttons(index)) {
            QButtonGroup* group = button->group();
            // An exclusive QButtonGroup does not let its checked button be unchecked, so
            // exclusivity is lifted for a moment to return to no choice.
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(true);
        }
        return;
    }
    TCustomRadioGroup::UserSelected(index);
    value_ = buttonValue(index);
    link_.Modified();
}

void TDBRadioGroup::CommitPendingEdit()
{
    link_.UpdateRecord();
    TCustomRadioGroup::CommitPendingEdit();
}

} // namespace vcl
