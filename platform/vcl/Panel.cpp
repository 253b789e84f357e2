/*
 * Maps the bevel onto a QFrame style and paints the caption over whatever frame results. Storing a
 * caption only requests a repaint; the text is drawn when Qt next calls paintEvent.
 */
#include "vcl/Panel.h"

#include <QPainter>

namespace vcl {

TPanel::TPanel(rtl::TComponent* owner)
    : QFrame(nullptr)
    , TWinControl(owner)
{
    InitControl();
    // The field's initial bvRaised does not touch QFrame, so this call gives the frame its
    // matching style.
    SetBevelOuter(bvRaised);
}

void TPanel::SetBevelOuter(TPanelBevel bevel)
{
    bevelOuter_ = bevel;
    switch (bevel) {
    case bvNone:
    case bvSpace:
        setFrameStyle(QFrame::NoFrame);
        break;
    case bvLowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case bvRaised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
}

void TPanel::SetControlText(const QString& text)
{
    caption_ = text;
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    Qt::Alignment alignment = Qt::AlignVCenter;
    if (Alignment == taLeftJustify)
        alignment |= Qt::AlignLeft;
    else if (Alignment == taRightJustify)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignHCenter;
    // Four pixels are kept free on either side: contents 100 wide leave 92 for the text.
    painter.drawText(contentsRect().adjusted(4, 0, -4, 0), int(alignment) | Qt::TextShowMnemonic, caption_);
}

} // namespace vcl
