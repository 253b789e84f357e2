/*
 * Gives the check box mechanics of TCustomCheckBox their concrete class name, adding no behaviour.
 */
#pragma once

#include "vcl/CustomCheckBox.h"

namespace vcl {

class TCheckBox : public TCustomCheckBox
{
public:
    explicit TCheckBox(rtl::TComponent* owner)
        : TCustomCheckBox(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TCheckBox"); }
};

} // namespace vcl
