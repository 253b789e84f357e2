/*
 * Adds only its class name to TLineEditControl, which supplies the rest of the behaviour.
 */
#pragma once

#include "vcl/LineEditControl.h"

namespace vcl {

class TEdit : public TLineEditControl
{
public:
    explicit TEdit(rtl::TComponent* owner)
        : TLineEditControl(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TEdit"); }
};

} // namespace vcl
