/*
 * Gives the combo box mechanics of TCustomComboBox their concrete class name, adding no behaviour.
 */
#pragma once

#include "vcl/CustomComboBox.h"

namespace vcl {

class TComboBox : public TCustomComboBox
{
public:
    explicit TComboBox(rtl::TComponent* owner)
        : TCustomComboBox(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TComboBox"); }
};

} // namespace vcl
