/*
 * Fits QCheckBox to the VCL's state and click rules and keeps measured sizes for the process. A
 * user's click goes through Dispatch to Toggled, while SetState changes the box and calls Click
 * directly.
 */
#include "vcl/CustomCheckBox.h"

#include "vcl/TextWidth.h"

#include <QHash>
#include <QStyle>

namespace vcl {

TCustomCheckBox::TCustomCheckBox(rtl::TComponent* owner)
    : QCheckBox(nullptr)
    , TWinControl(owner)
{
    InitControl();
    // Qt does not emit clicked for setCheckState, so a change from SetState runs Click once, not
    // twice.
    QObject::connect(this, &QCheckBox::clicked, this, [this] { Dispatch([this] { Toggled(); }); });
}

namespace {

struct TSizeKey
{
    QString Text;
    QString Font; // FontKey(): a QFont may hold a plug-in's literal family name
    int Dpi;
    const QStyle* Style;
    QSize Icon; // empty without an icon
    bool operator==(const TSizeKey& o) const
    {
        return Text == o.Text && Font == o.Font && Dpi == o.Dpi && Style == o.Style && Icon == o.Icon;
    }
};

size_t qHash(const TSizeKey& k, size_t seed = 0)
{
    // Style and Icon are left out of the hash: equal keys still hash alike, and operator==
    // separates the rest.
    return qHashMulti(seed, k.Text, k.Font, k.Dpi);
}

} // namespace

QSize TCustomCheckBox::sizeHint() const
{
    static QHash<TSizeKey, QSize> kept;
    const TSizeKey key{
        text(), FontKey(font()), logicalDpiX(), style(), icon().isNull() ? QSize() : iconSize()};
    return Kept(
        kept, key, [this] { return QCheckBox::sizeHint(); }, WithOwnedText<TSizeKey>);
}

TCheckBoxState TCustomCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

void TCustomCheckBox::SetState(TCheckBoxState state)
{
    if (state == State())
        return;
    if (state == cbGrayed)
        setTristate(true);
    setCheckState(state == cbChecked ? Qt::Checked
            : state == cbGrayed      ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
    Click();
}

bool TCustomCheckBox::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !CanFocus())
        return false;
    SetFocus();
    // The box toggles only if the focus really arrived; the accelerator counts as handled either
    // way.
    if (Focused())
        SetChecked(!Checked());
    return true;
}

} // namespace vcl
