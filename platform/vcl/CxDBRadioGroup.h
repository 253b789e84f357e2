#pragma once

#include "vcl/CxCustomEdit.h"

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace vcl {

// The grid pack's radio group bound to a field (TcxDBRadioGroup): each item
// of Properties.Items stores its value; the item holding the field's value is
// checked. Choosing an item stores its value at once.
class TcxDBRadioGroup : public QGroupBox, public TcxCustomEdit
{
public:
    explicit TcxDBRadioGroup(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxDBRadioGroup"); }
    TcxRadioGroupProperties* Properties() const
    {
        return static_cast<TcxRadioGroupProperties*>(EditProperties());
    }

    // The checked item; -1 for none.
    int ItemIndex() const { return Properties()->IndexOfValue(editValue_); }
    // From code, as the user's choice.
    void SetItemIndex(int index);
    QRadioButton* Buttons(int index) const { return buttons_.value(index); }
    // Makes the buttons again after Properties.Items changed.
    void ItemsChanged();
    // Focused, the checked item's button takes the focus (the first when none
    // is checked): the arrows and the space bar choose there.
    QWidget* FocusWidget() override;

protected:
    void ShowValue() override;
    QString GetControlText() const override { return title(); }
    void SetControlText(const QString& text) override { setTitle(text); }

private:
    QButtonGroup* group_;
    QGridLayout* grid_;
    QList<QRadioButton*> buttons_;
    QStringList captions_;
};

} // namespace vcl
