/*
 * Gives the custom radio group its concrete class name and otherwise inherits its behaviour
 * unchanged.
 */
#pragma once

#include "vcl/CustomRadioGroup.h"

namespace vcl {

class TRadioGroup : public TCustomRadioGroup
{
public:
    explicit TRadioGroup(rtl::TComponent* owner)
        : TCustomRadioGroup(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TRadioGroup"); }
};

} // namespace vcl
