#pragma once

#include "rtl/Exceptions.h"

namespace vcl {

// An operation the window layer refuses: focusing a hidden control, showing a
// visible window modally...
class EInvalidOperation : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EInvalidOperation"); }
};

} // namespace vcl
