/*
 * Turns clicks on a Qt check box into changes of the edit value and derives the box's look from
 * that value. On a click Qt calls nextCheckState first, which submits the toggled value and
 * redraws, and then emits clicked, which runs Click.
 */
#include "vcl/CxDBCheckBox.h"

namespace vcl {

TcxDBCheckBox::TcxDBCheckBox(rtl::TComponent* owner)
    : QCheckBox(nullptr)
    , TcxCustomEdit(owner, std::make_unique<TcxCheckBoxProperties>())
{
    InitControl();
    QObject::connect(this, &QCheckBox::clicked, this, [this] { Dispatch([this] { Click(); }); });
    InitEdit();
}

void TcxDBCheckBox::SetChecked(bool checked)
{
    // Grayed counts as not checked, so passing false to a grayed box changes nothing.
    if (checked != Checked())
        UserChanged(Properties()->ValueOf(checked ? cbsChecked : cbsUnchecked), true);
}

void TcxDBCheckBox::ShowValue()
{
    if (!Properties()->Caption.isEmpty() && text() != Properties()->Caption)
        setText(Properties()->Caption);
    const TcxCheckBoxState state = Properties()->StateOf(editValue_);
    // A grayed value turns the third state on even when AllowGrayed is off.
    setTristate(state == cbsGrayed || Properties()->AllowGrayed);
    setCheckState(state == cbsChecked ? Qt::Checked
            : state == cbsGrayed      ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

void TcxDBCheckBox::nextCheckState()
{
    // The state follows the value: a dataset that cannot edit keeps both.
    Dispatch([this] { UserChanged(Properties()->Toggled(editValue_), true); });
    loading_ = true;
    ShowValue();
    loading_ = false;
}

} // namespace vcl
