/*
 * Lays a report out in one pass, turning bands into positioned page items. Run opens the first
 * page, RunBody walks the rows and groups, and PrintBand places each band at y_ and moves y_ down.
 * A flowing band that does not fit calls NewPage, which prints the footer, opens a page and
 * repeats the headers. A band holding a sub-report recurses through RunChild and RunBody back into
 * PrintBand, so parent and child share the same page and y_.
 */
#include "report/Layout.h"

#include "report/Band.h"
#include "report/DBCalc.h"
#include "report/Group.h"
#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/SubReport.h"

#include <algorithm>

namespace report::detail {

namespace {

// Rounding in unit conversions must not push a band that fits exactly onto the next page.
constexpr double FitTolerance = 0.001;

} // namespace

Layout::Layout(Report& report, PrintContext& context)
    : report_(report)
    , context_(context)
{ }

Document Layout::Run()
{
    context_.PageNumber = 0;
    document_.Title = report_.Title;
    // The handler runs before DataPipeline is read, so it can still set or change the data source.
    if (report_.OnBeforePrint)
        report_.OnBeforePrint(report_);
    if (Pipeline* pipeline = report_.DataPipeline) {
        pipeline->First();
        // Returns a document that has its title but no pages.
        if (pipeline->Eof() && !report_.PrintIfEmpty)
            return document_;
    }
    StartPage();
    RunBody(report_, 0.0);
    EndPage(true);
    return document_;
}

void Layout::StartPage()
{
    Page page;
    page.Number = document_.PageCount() + 1;
    page.Orientation = report_.Orientation;
    page.Size = A4Size(report_.Orientation);
    // The page must be appended and its number set before the headers print, because bands draw on
    // the last page and items may show the number.
    document_.Pages.append(page);
    context_.PageNumber = page.Number;

    y_ = report_.Margins.Top;
    contentBottom_ = page.Size.height() - report_.Margins.Bottom;
    // The footer's space is reserved on each page, even if the last page then omits it, because
    // nobody knows yet which page is last.
    if (const Band* footer = report_.FindBand(BandType::PageFooter); footer && footer->Visible)
        contentBottom_ -= Mm(footer->Height);
    // Headers printed below do not count as body, so a page holding only headers is not left for
    // another one.
    pageHasBody_ = false;

    if (Band* header = report_.FindBand(BandType::PageHeader);
        header && (page.Number > 1 || report_.FirstPageHeader))
        PrintBand(*header, 0.0, Mode::Static);
    if (Band* title = report_.FindBand(BandType::Title); title && page.Number == 1)
        PrintBand(*title, 0.0, Mode::Static);
    if (Band* columns = report_.FindBand(BandType::ColumnHeader))
        PrintBand(*columns, 0.0, Mode::Static);
    // A break inside a sub-report repeats the column headers of the running children, outermost
    // first, each at its own offset.
    for (const ActiveChild& child : activeChildren_) {
        if (Band* columns = child.report->FindBand(BandType::ColumnHeader))
            PrintBand(*columns, child.offset, Mode::Static);
    }
}

void Layout::EndPage(bool last)
{
    if (Band* footer = report_.FindBand(BandType::PageFooter); footer && (!last || report_.LastPageFooter))
        PrintBand(*footer, 0.0, Mode::Footer);
}

void Layout::NewPage()
{
    EndPage(false);
    StartPage();
}

// Serves the main report and each sub-report alike. Without a pipeline the detail band prints
// once.
void Layout::RunBody(Report& report, double offset)
{
    ResetCalcs(report, nullptr);
    Band* detail = report.FindBand(BandType::Detail);
    const QList<Group*> groups = report.Groups();
    Pipeline* pipeline = report.DataPipeline;

    if (!pipeline) {
        if (detail)
            PrintBand(*detail, offset, Mode::Flowing);
    } else {
        pipeline->First();
        // Index of the outermost group that starts at the current row: 0 on the first row,
        // groups.size() when no group changes.
        qsizetype startFrom = 0;
        bool firstRow = true;
        while (!pipeline->Eof()) {
            for (qsizetype i = startFrom; i < groups.size(); ++i) {
                Group* group = groups.at(i);
                if (!firstRow && group->NewPage && pageHasBody_)
                    NewPage();
                // The order matters: calculations are reset, the header prints, and only then is
                // the row accumulated, so detail and footers include the current row while the
                // header does not.
                ResetCalcs(report, group);
                PrintBand(*group->Header(), offset, Mode::Flowing);
            }
            firstRow = false;
            AccumulateCalcs(report);
            if (detail)
                PrintBand(*detail, offset, Mode::Flowing);

            // Look one row ahead to know which groups end here; their footers
            // print while the group's last row is current.
            const QList<rtl::Variant> keys = GroupKeys(report, groups);
            pipeline->Next();
            qsizetype breakFrom = groups.size();
            if (pipeline->Eof()) {
                breakFrom = 0;
            } else {
                const QList<rtl::Variant> next = GroupKeys(report, groups);
                for (qsizetype i = 0; i < groups.size(); ++i) {
                    // The first differing key also ends the groups nested inside it, even if their
                    // own keys are equal. With two groups, a change in the outer key gives 0 and
                    // closes both; a change in the inner key alone gives 1.
                    if (keys.at(i) != next.at(i)) {
                        breakFrom = i;
                        break;
                    }
                }
            }
            if (breakFrom < groups.size()) {
                // Prior goes back to the group's last row for the footers, and Next then restores
                // the row the loop handles next. At the end of the data no step is taken.
                const bool stepBack = !pipeline->Eof();
                if (stepBack)
                    pipeline->Prior();
                // Inner footers print before outer ones, the reverse of the headers.
                for (qsizetype i = groups.size() - 1; i >= breakFrom; --i)
                    PrintBand(*groups.at(i)->Footer(), offset, Mode::Flowing);
                if (stepBack)
                    pipeline->Next();
            }
            startFrom = breakFrom;
        }
    }
    if (Band* summary = report.FindBand(BandType::Summary))
        PrintBand(*summary, offset, Mode::Flowing);
}

// Runs once for each printing of the parent band, starting at the y_ that PrintBand has set. An
// empty child without PrintIfEmpty prints nothing and leaves y_ alone.
void Layout::RunChild(SubReport& sub, double offset)
{
    Report& child = sub.ChildReport();
    if (child.OnBeforePrint)
        child.OnBeforePrint(child);
    if (Pipeline* pipeline = child.DataPipeline) {
        pipeline->First();
        if (pipeline->Eof() && !child.PrintIfEmpty)
            return;
    }
    if (Band* title = child.FindBand(BandType::Title))
        PrintBand(*title, offset, Mode::Flowing);
    // Registered after its first print, so that a page break right there
    // does not print the header twice.
    if (Band* columns = child.FindBand(BandType::ColumnHeader))
        PrintBand(*columns, offset, Mode::Flowing);
    // Nested children push and pop in pairs, so removeLast takes off this very entry.
    activeChildren_.append({&child, offset});
    RunBody(child, offset);
    activeChildren_.removeLast();
}

QList<Layout::Placed> Layout::Resolve(Band& band)
{
    QList<Placed> placed;
    const QList<Item*> items = band.Items();
    for (Item* item : items) {
        // The event runs for a hidden item too, so that it can show it again.
        QString text = item->PrintText(context_);
        bool print = true;
        if (item->OnBeforePrint)
            item->OnBeforePrint(*item, text, print);
        if (print && item->Visible)
            placed.append({item, text});
    }
    return placed;
}

// The band grows by the largest growth among its items, not by the sum: a 10 mm band whose items
// grow by 4 and 7 mm becomes 17 mm high. Growth starts at 0, so a shorter item never shrinks the
// band. The sub-report is left out because its length is known only after it has run.
double Layout::BandHeight(const Band& band, const QList<Placed>& placed, const SubReport* sub) const
{
    double growth = 0.0;
    for (const Placed& p : placed) {
        if (p.item == sub)
            continue;
        growth = std::max(growth, p.item->PrintHeight(context_, p.text) - Mm(p.item->Height));
    }
    return Mm(band.Height) + growth;
}

void Layout::Emit(const Placed& placed, QPointF origin, double bandWidth)
{
    placed.item->Emit(context_, placed.text, origin, bandWidth, CurrentPage());
}

// Returns false when the band's handler or Visible suppresses it; then y_ does not move and
// OnAfterPrint does not run. Only Flowing bands can break the page or run a sub-report, so
// printing headers and footers from StartPage and EndPage does not start further pages.
bool Layout::PrintBand(Band& band, double offset, Mode mode)
{
    bool print = true;
    if (band.OnBeforePrint)
        band.OnBeforePrint(band, print);
    if (!print || !band.Visible)
        return false;

    QList<Placed> placed = Resolve(band);
    SubReport* sub = nullptr;
    if (mode == Mode::Flowing) {
        // Only the first sub-report found is run as one; without any, the last cast leaves sub
        // null.
        for (const Placed& p : placed) {
            if ((sub = dynamic_cast<SubReport*>(p.item)))
                break;
        }
    }
    double height = BandHeight(band, placed, sub);

    if (mode == Mode::Flowing) {
        // With a sub-report, only the part above it must fit, since the child breaks pages by
        // itself. The pageHasBody_ test makes a band taller than a page print on a fresh page
        // instead of asking for yet another.
        const double needed = sub ? Mm(sub->Top) : height;
        if (y_ + needed > contentBottom_ + FitTolerance && pageHasBody_) {
            NewPage();
            // Texts were resolved for the old page, so those that depend on the page are read
            // again, and the height is measured anew because it may differ.
            for (Placed& p : placed) {
                if (p.item->DependsOnPage())
                    p.text = p.item->PrintText(context_);
            }
            height = BandHeight(band, placed, sub);
        }
    }

    const Page& page = CurrentPage();
    // A footer is placed upwards from the bottom margin: on a 297 mm page with a 10 mm margin, a 6
    // mm footer starts at 281 mm.
    const double top = mode == Mode::Footer ? page.Size.height() - report_.Margins.Bottom - height : y_;
    // Kept as values because a sub-report may append pages, after which the page reference above
    // must not be used.
    const QPointF origin(report_.Margins.Left + offset, top);
    const double bandWidth = Mm(report_.PrintableWidth()) - offset;
    // Added before the band's items, so it comes ahead of them in the page's item order.
    if (band.Color.isValid() && band.Color.alpha() > 0) {
        PageItem background;
        background.Kind = PageItemKind::Rect;
        background.Rect = QRectF(origin, QSizeF(bandWidth, height));
        background.BrushColor = band.Color;
        background.Source = band.Name;
        CurrentPage().Items.append(background);
    }

    // Items designed at or below the sub-report's bottom wait until the child has run; the others
    // are emitted now, on the page where the band starts.
    const double subBottom = sub ? sub->Top + sub->Height : 0.0;
    for (const Placed& p : placed) {
        if (p.item != sub && !(sub && p.item->Top >= subBottom))
            Emit(p, origin, bandWidth);
    }
    // Set before the child runs, so the child's first band may already move to a new page if it
    // does not fit.
    if (mode == Mode::Flowing)
        pageHasBody_ = true;

    if (sub) {
        const int startPage = CurrentPage().Number;
        y_ = top + Mm(sub->Top);
        RunChild(*sub, offset + Mm(sub->Left));
        const double after = y_;
        for (const Placed& p : placed) {
            // Shifts the waiting items to follow the child's real end, on whichever page that is.
            // With a sub-report bottom of 15 mm and the child ending at 80 mm, an item designed at
            // 17 mm lands at 80 - 15 + 17 = 82 mm.
            if (p.item != sub && p.item->Top >= subBottom)
                Emit(p, QPointF(origin.x(), after - Mm(subBottom)), bandWidth);
        }
        const double trailing = std::max(0.0, Mm(band.Height) - Mm(subBottom));
        y_ = after + trailing;
        // On the starting page the band takes up at least its own height. After a break, top
        // belongs to an earlier page and cannot be compared with y_.
        if (CurrentPage().Number == startPage)
            y_ = std::max(y_, top + height);
    } else if (mode != Mode::Footer) {
        y_ = top + height;
    }

    if (band.OnAfterPrint)
        band.OnAfterPrint(band);
    return true;
}

// Reads the current row, one key per group at the same index. The report must have a pipeline.
QList<rtl::Variant> Layout::GroupKeys(Report& report, const QList<Group*>& groups) const
{
    QList<rtl::Variant> keys;
    for (const Group* group : groups)
        keys.append(report.DataPipeline->FieldValue(group->BreakField));
    return keys;
}

// A null group resets all calculations of this report; otherwise only those tied to that group.
void Layout::ResetCalcs(Report& report, const Group* group)
{
    for (Band* band : report.AllBands()) {
        for (Item* item : band->Items()) {
            if (auto* calc = dynamic_cast<DBCalc*>(item); calc && (!group || calc->ResetGroup == group))
                calc->Reset();
        }
    }
}

// Runs once per row, whether or not the detail band prints.
void Layout::AccumulateCalcs(Report& report)
{
    for (Band* band : report.AllBands()) {
        for (Item* item : band->Items()) {
            if (auto* calc = dynamic_cast<DBCalc*>(item))
                calc->Accumulate();
        }
    }
}

} // namespace report::detail
