/*
 * A group box that adds only its class name; the behaviour comes from TCustomGroupBox.
 */
#pragma once

#include "vcl/CustomGroupBox.h"

namespace vcl {

class TGroupBox : public TCustomGroupBox
{
public:
    explicit TGroupBox(rtl::TComponent* owner)
        : TCustomGroupBox(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TGroupBox"); }
};

} // namespace vcl
