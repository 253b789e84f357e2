#include "report/Pipeline.h"

namespace report {

Pipeline::~Pipeline() = default;

} // namespace report
