/*
 * Leaves the text editing to TCustomMemo and adds just the class name it reports.
 */
#pragma once

#include "vcl/CustomMemo.h"

namespace vcl {

class TMemo : public TCustomMemo
{
public:
    explicit TMemo(rtl::TComponent* owner)
        : TCustomMemo(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TMemo"); }
};

} // namespace vcl
