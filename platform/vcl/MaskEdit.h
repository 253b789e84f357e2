/*
 * Leaves the masked editing to TCustomMaskEdit and adds just the class name it reports.
 */
#pragma once

#include "vcl/CustomMaskEdit.h"

namespace vcl {

class TMaskEdit : public TCustomMaskEdit
{
public:
    explicit TMaskEdit(rtl::TComponent* owner)
        : TCustomMaskEdit(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TMaskEdit"); }
};

} // namespace vcl
