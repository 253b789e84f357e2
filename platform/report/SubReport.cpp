#include "report/SubReport.h"

#include "report/Band.h"
#include "report/Report.h"

namespace report {

SubReport::SubReport(Band* parent)
    : Item(parent)
    , child_(std::make_unique<Report>(*parent->OwnerReport(), QStringLiteral("SubReport")))
{ }

SubReport::~SubReport() = default;

// The layout runs the child itself; the item leaves no mark of its own.
void SubReport::Emit(const PrintContext&, const QString&, QPointF, double, Page&) const
{ }

} // namespace report
