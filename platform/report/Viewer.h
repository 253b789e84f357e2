#pragma once

#include "report/Document.h"

#include <QScrollArea>

#include <functional>

class QPrinter;

namespace report {

class PageView;

enum class ZoomMode { PageWidth, WholePage, Percentage };

// The report viewer: one page of a document at a time in a scroll area,
// with page movement, zoom modes and scrolling for the window around it.
class Viewer : public QScrollArea
{
public:
    explicit Viewer(QWidget* parent = nullptr);

    void SetDocument(Document document);
    const Document& CurrentDocument() const { return document_; }
    // 1-based; 0 without pages.
    int PageNo() const { return pageNo_; }
    int PageCount() const { return document_.PageCount(); }

    // Out-of-range numbers go to the nearest page.
    void GotoPage(int number);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(pageNo_ - 1); }
    void NextPage() { GotoPage(pageNo_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    void SetZoomMode(ZoomMode mode);
    ZoomMode CurrentZoomMode() const { return zoomMode_; }
    // Sets ZoomMode::Percentage.
    void SetZoomPercentage(int percent);
    // The zoom in force, whatever the mode, in percent.
    int ZoomPercentage() const;
    // The zoom a mode gives a page of that size (millimetres) in a viewport
    // of that size (pixels, less a margin on each side) at that resolution.
    static double FitZoom(ZoomMode mode, QSizeF pageMm, QSizeF viewport, double dpi);

    // Steps of ScrollStep pixels; positive scrolls down.
    void ScrollBy(int steps);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;
    int ScrollStep = 20;

    // "Página 1 de 3"; empty without pages.
    QString Status() const;
    std::function<void(Viewer& sender)> OnPageChange;
    std::function<void(Viewer& sender, const QString& status)> OnStatusChange;

    void Print(QPrinter* printer) const;
    PageView* View() const { return view_; }

    static constexpr int PageMargin = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyZoom();

    Document document_;
    PageView* view_;
    int pageNo_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    double percentageZoom_ = 1.0;
};

} // namespace report
