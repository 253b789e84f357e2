#pragma once

#include "report/Band.h"
#include "report/Document.h"
#include "report/Group.h"
#include "report/PrintContext.h"
#include "report/Units.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace report {

class Pipeline;

// Margins of the page, in millimetres.
struct PageMargins
{
    double Left = 10.0;
    double Top = 10.0;
    double Right = 10.0;
    double Bottom = 10.0;
};

// A band report on A4 paper. Each page holds, from the top: the page header
// (on the first page only with FirstPageHeader), the title (first page), the
// column header, then the bands that flow: group headers, one detail per row
// of DataPipeline (once when there is no pipeline), group footers and the
// summary; the page footer sits at the bottom (on the last page only with
// LastPageFooter). A report without rows prints only with PrintIfEmpty.
//
// Prepare lays the report out into a Document, the one source of every
// output. Events run while it does; when an item shows the page count (or
// TwoPass is set) the report is laid out twice, so events run twice: Pass()
// tells them apart, and OnBeforePrint runs at the start of each pass.
class Report
{
public:
    explicit Report(QString name = QString());
    // The child report of a subreport.
    Report(Report& parent, QString name);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name;
    QString Title;
    Unit Units = Unit::Millimetres;
    PageOrientation Orientation = PageOrientation::Portrait;
    PageMargins Margins;
    bool PrintIfEmpty = true;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    bool TwoPass = false;
    Pipeline* DataPipeline = nullptr;
    std::function<void(Report& sender)> OnBeforePrint;

    // One band of each type; asking again returns the band already there.
    // Group headers and footers come with AddGroup.
    Band* AddBand(BandType type, const QString& name = QString());
    Band* FindBand(BandType type) const;
    void RemoveBand(BandType type);
    Group* AddGroup(const QString& name, const QString& breakField);
    QList<Group*> Groups() const;
    // Every band: the fixed ones in print order, then each group's header and footer.
    QList<Band*> AllBands() const;
    // An item of any band, subreports included; names compare without case.
    Item* FindItem(const QString& name) const;

    Report* ParentReport() const { return parent_; }
    const Report& Root() const;
    // Page geometry in the report's unit (a child's is its root's).
    double PageWidth() const;
    double PageHeight() const;
    double PrintableWidth() const;
    double PrintableHeight() const;
    bool UsesPageCount() const;

    Document Prepare();
    void ExportPdf(const QString& fileName);
    void Print(QPrinter* printer);

    // While Prepare runs.
    bool Preparing() const { return Root().preparing_; }
    const PrintContext& Context() const { return Root().context_; }
    int PageNo() const { return Context().PageNumber; }
    int Pass() const { return Context().Pass; }
    bool SecondPass() const { return Context().Pass == 2; }

private:
    Report* parent_ = nullptr;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    PrintContext context_;
    bool preparing_ = false;
};

} // namespace report
