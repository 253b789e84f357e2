/*
 * Shows a picture through a Qt label and keeps its own copy.
 */
#include "vcl/Image.h"

namespace vcl {

TImage::TImage(rtl::TComponent* owner)
    : QLabel(nullptr)
    , TControl(owner)
{
    InitControl();
}

bool TImage::LoadFromFile(const QString& fileName)
{
    // Loaded aside first: a failure leaves the current picture.
    QPixmap picture;
    if (!picture.load(fileName))
        return false;
    SetPicture(picture);
    return true;
}

void TImage::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    setPixmap(picture);
}

} // namespace vcl
