#pragma once

#include <QWidget>

namespace report {

struct Page;

// A widget that paints one page of the model at a zoom (1.0: the paper's
// own size at the screen's resolution). The page is not owned.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget* parent = nullptr);

    void SetPage(const Page* page);
    const Page* CurrentPage() const { return page_; }
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // The page's size in pixels at zoom 1.0.
    QSizeF NaturalSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double PixelsPerMm() const;

    const Page* page_ = nullptr;
    double zoom_ = 1.0;
};

} // namespace report
