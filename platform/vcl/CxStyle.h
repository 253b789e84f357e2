#pragma once

#include "vcl/Font.h"
#include "vcl/Graphics.h"

#include "rtl/Component.h"

#include <QObject>

namespace vcl {

// A named look (background, text colour, font style) that grid views, columns
// and vertical grid rows refer to; clDefault leaves the colour to the grid.
class TcxStyle : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TcxStyle(rtl::TComponent* owner = nullptr);
    ~TcxStyle() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxStyle"); }

    TColor Color = clDefault;
    TColor TextColor = clDefault;
    TFontStyles FontStyle;
};

} // namespace vcl
