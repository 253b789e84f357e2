#pragma once

#include "report/Band.h"

#include <QString>

#include <memory>

namespace report {

class Report;

// Rows of equal BreakField values, with a header before them and a footer
// after. Groups nest in the order the report adds them (the first is the
// outermost). NewPage starts every group but the first on a new page; it
// may be changed while printing and counts from the next break.
class Group
{
public:
    Group(Report* owner, QString name, QString breakField);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    QString Name;
    QString BreakField;
    bool NewPage = false;

    Band* Header() const { return header_.get(); }
    Band* Footer() const { return footer_.get(); }
    Report* OwnerReport() const { return owner_; }

private:
    Report* owner_;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

} // namespace report
