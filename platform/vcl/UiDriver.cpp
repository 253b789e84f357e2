#include "vcl/UiDriver.h"

namespace vcl {

UiDriver::~UiDriver() = default;

} // namespace vcl
