/*
 * A picture control that is a Qt label and a VCL control at once, with the label doing the
 * drawing, scaling and alignment.
 */
#pragma once

#include "vcl/Control.h"

#include <QLabel>
#include <QPixmap>

namespace vcl {

// A picture.
class TImage : public QLabel, public TControl
{
public:
    // The owner goes to TControl only; the label starts without a Qt parent.
    explicit TImage(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TImage"); }

    // False when the file is not a picture Qt can read.
    bool LoadFromFile(const QString& fileName);
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool stretch) { setScaledContents(stretch); }
    // False means the top left corner.
    void SetCenter(bool center) { setAlignment(center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop); }

protected:
    bool ClickOnMouseUp() const override { return true; }

private:
    QPixmap picture_;
};

} // namespace vcl
