/*
 * Creates a group's header and footer bands together with the group, which owns them.
 */
#include "report/Group.h"

namespace report {

// Members initialise in declaration order, so Name is ready when the band names are built from it.
Group::Group(Report* owner, QString name, QString breakField)
    : Name(std::move(name))
    , BreakField(std::move(breakField))
    , owner_(owner)
    , header_(std::make_unique<Band>(owner, BandType::GroupHeader, Name + QStringLiteral("Header"), this))
    , footer_(std::make_unique<Band>(owner, BandType::GroupFooter, Name + QStringLiteral("Footer"), this))
{ }

Group::~Group() = default;

} // namespace report
