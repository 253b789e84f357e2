/*
 * Declares the working state of a layout pass. The page list, the vertical position and the list
 * of running sub-reports are shared by the main report and its children, which is how nested bands
 * continue where the parent stopped.
 */
#pragma once

#include "report/Document.h"
#include "report/PrintContext.h"

#include "rtl/Variant.h"

#include <QList>
#include <QString>

namespace report {
class Band;
class Group;
class Item;
class Report;
class SubReport;
} // namespace report

namespace report::detail {

// One pass of laying a report out into pages.
class Layout
{
public:
    Layout(Report& report, PrintContext& context);
    // Meant for one call per object: pages are appended to document_, which is not emptied first.
    Document Run();

private:
    // Static prints at y_ without a fit check, Flowing may break the page or host a sub-report,
    // and Footer is placed from the bottom margin without moving y_.
    enum class Mode { Static, Flowing, Footer };
    // An item that will print, with the text its handler left.
    struct Placed
    {
        Item* item = nullptr;
        QString text;
    };
    struct ActiveChild
    {
        Report* report = nullptr;
        double offset = 0.0;
    };

    void StartPage();
    void EndPage(bool last);
    void NewPage();
    void RunBody(Report& report, double offset);
    void RunChild(SubReport& sub, double offset);
    bool PrintBand(Band& band, double offset, Mode mode);
    QList<Placed> Resolve(Band& band);
    double BandHeight(const Band& band, const QList<Placed>& placed, const SubReport* sub) const;
    void Emit(const Placed& placed, QPointF origin, double bandWidth);
    QList<rtl::Variant> GroupKeys(Report& report, const QList<Group*>& groups) const;
    void ResetCalcs(Report& report, const Group* group);
    void AccumulateCalcs(Report& report);
    Page& CurrentPage() { return document_.Pages.last(); }
    double Mm(double value) const { return context_.ToMm(value); }

    Report& report_;
    PrintContext& context_;
    Document document_;
    // Millimetres from the page's top to where the next band starts.
    double y_ = 0.0;
    // Lowest position for flowing bands, above the bottom margin and the reserved footer.
    double contentBottom_ = 0.0;
    // True once a flowing band has printed on the current page.
    bool pageHasBody_ = false;
    QList<ActiveChild> activeChildren_;
};

} // namespace report::detail
