#pragma once

#include "report/Item.h"

#include <memory>

namespace report {

class Report;

// A report inside a band: each time the band prints, the child runs over its
// own pipeline (title, column header, details with their groups, summary)
// from the item's top down, across pages when it must; the child's column
// header prints again at the top of each page it continues on. Items of the
// band below the subreport move down with its end. The child's page header
// and footer are not used; its page setup is its parent's. It runs in the
// bands that flow (detail, group header and footer, summary); in a page
// header, title, column header or page footer it prints nothing.
class SubReport : public Item
{
public:
    explicit SubReport(Band* parent);
    ~SubReport() override;

    Report& ChildReport() const { return *child_; }

    void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const override;

private:
    std::unique_ptr<Report> child_;
};

} // namespace report
