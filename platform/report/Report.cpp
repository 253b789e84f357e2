/*
 * Owns a report's bands and groups, answers questions about its geometry and contents, and runs
 * its layout. Prepare fills the context and lays the report out once, or twice when the page count
 * is wanted; PDF and printer output both start from its result. A child report points to its
 * parent, and takes page geometry and the running context from the root.
 */
#include "report/Report.h"

#include "report/Layout.h"
#include "report/ReportOutput.h"
#include "report/SubReport.h"
#include "report/SysData.h"

#include "rtl/Exceptions.h"

#include <algorithm>

namespace report {

namespace {

// AllBands lists the fixed bands in this order, whatever the order they were added in. A type
// missing here would also be missed by FindItem and UsesPageCount, which walk that list.
constexpr BandType FixedOrder[] = {BandType::PageHeader, BandType::Title, BandType::ColumnHeader,
    BandType::Detail, BandType::Summary, BandType::PageFooter};

} // namespace

Report::Report(QString name)
    : Name(std::move(name))
{ }

Report::Report(Report& parent, QString name)
    : Name(std::move(name))
    , parent_(&parent)
{ }

Report::~Report() = default;

Band* Report::AddBand(BandType type, const QString& name)
{
    if (type == BandType::GroupHeader || type == BandType::GroupFooter)
        throw rtl::Exception(QStringLiteral("%1: group bands come with AddGroup").arg(Name));
    // The band already there keeps its own name; the one passed in is ignored.
    if (Band* existing = FindBand(type))
        return existing;
    bands_.push_back(std::make_unique<Band>(this, type, name));
    return bands_.back().get();
}

Band* Report::FindBand(BandType type) const
{
    for (const auto& band : bands_) {
        if (band->Type() == type)
            return band.get();
    }
    return nullptr;
}

void Report::RemoveBand(BandType type)
{
    // The list owns the bands, so this destroys the band and leaves earlier pointers to it
    // dangling.
    std::erase_if(bands_, [type](const std::unique_ptr<Band>& band) { return band->Type() == type; });
}

Group* Report::AddGroup(const QString& name, const QString& breakField)
{
    groups_.push_back(std::make_unique<Group>(this, name, breakField));
    return groups_.back().get();
}

QList<Group*> Report::Groups() const
{
    QList<Group*> groups;
    for (const auto& group : groups_)
        groups.append(group.get());
    return groups;
}

QList<Band*> Report::AllBands() const
{
    QList<Band*> bands;
    for (BandType type : FixedOrder) {
        if (Band* band = FindBand(type))
            bands.append(band);
    }
    for (const auto& group : groups_) {
        bands.append(group->Header());
        bands.append(group->Footer());
    }
    return bands;
}

Item* Report::FindItem(const QString& name) const
{
    // The report's own bands are searched first, so an outer item wins over a subreport's item of
    // the same name.
    for (Band* band : AllBands()) {
        if (Item* item = band->FindItem(name))
            return item;
    }
    for (Band* band : AllBands()) {
        for (Item* item : band->Items()) {
            if (auto* sub = dynamic_cast<SubReport*>(item)) {
                if (Item* found = sub->ChildReport().FindItem(name))
                    return found;
            }
        }
    }
    return nullptr;
}

const Report& Report::Root() const
{
    const Report* report = this;
    while (report->parent_)
        report = report->parent_;
    return *report;
}

double Report::PageWidth() const
{
    const Report& root = Root();
    return FromMillimetres(A4Size(root.Orientation).width(), root.Units);
}

double Report::PageHeight() const
{
    const Report& root = Root();
    return FromMillimetres(A4Size(root.Orientation).height(), root.Units);
}

double Report::PrintableWidth() const
{
    const Report& root = Root();
    // Margins are in millimetres, so they are taken off before the conversion to the root's unit:
    // portrait A4 with the default margins gives 210 - 10 - 10 = 190 mm.
    return FromMillimetres(
        A4Size(root.Orientation).width() - root.Margins.Left - root.Margins.Right, root.Units);
}

double Report::PrintableHeight() const
{
    const Report& root = Root();
    return FromMillimetres(
        A4Size(root.Orientation).height() - root.Margins.Top - root.Margins.Bottom, root.Units);
}

bool Report::UsesPageCount() const
{
    for (Band* band : AllBands()) {
        for (Item* item : band->Items()) {
            if (auto* sys = dynamic_cast<SysData*>(item); sys && sys->NeedsPageCount())
                return true;
            // Goes down through nested subreports, since a page count shown at any depth needs the
            // root to be laid out twice.
            if (auto* sub = dynamic_cast<SubReport*>(item); sub && sub->ChildReport().UsesPageCount())
                return true;
        }
    }
    return false;
}

Document Report::Prepare()
{
    if (parent_)
        throw rtl::Exception(QStringLiteral("%1: a subreport prints with its parent").arg(Name));
    if (preparing_)
        throw rtl::Exception(QStringLiteral("%1: the report is already printing").arg(Name));

    // Resets the state on every way out, exceptions included, so the report can be prepared again.
    // It is created after the check above, so a refused nested call doesn't clear the flag of the
    // run in progress.
    struct Guard
    {
        Report& report;
        ~Guard()
        {
            report.preparing_ = false;
            report.context_.Pass = 0;
            report.context_.PageNumber = 0;
        }
    } guard{*this};
    preparing_ = true;

    // Starting afresh drops the page count of an earlier run, so the first pass sees 0. The time
    // is taken once and serves both passes.
    context_ = PrintContext();
    context_.Units = Units;
    context_.Title = Title;
    context_.PrintDateTime = rtl::Now();
    context_.Pass = 1;
    Document document = detail::Layout(*this, context_).Run();
    // Asked after the first pass, so bands and items changed by events in that pass count. If that
    // pass made 3 pages, the second runs with PageCount 3 and its document replaces the first.
    if (TwoPass || UsesPageCount()) {
        context_.PageCount = document.PageCount();
        context_.Pass = 2;
        document = detail::Layout(*this, context_).Run();
    }
    return document;
}

void Report::ExportPdf(const QString& fileName)
{
    WritePdf(Prepare(), fileName);
}

void Report::Print(QPrinter* printer)
{
    PrintDocument(Prepare(), printer);
}

} // namespace report
