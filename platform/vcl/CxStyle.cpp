/*
 * Makes a style a child of its owner's QObject, if there is one, and registers it.
 */
#include "vcl/CxStyle.h"

namespace vcl {

TcxStyle::TcxStyle(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TcxStyle::~TcxStyle() = default;

} // namespace vcl
