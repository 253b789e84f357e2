#pragma once

#include "report/TextFont.h"
#include "report/Units.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report {

enum class PageItemKind { Text, Line, Rect, Image };

// One positioned thing on a page. All geometry is in millimetres from the
// page's top-left corner.
struct PageItem
{
    PageItemKind Kind = PageItemKind::Text;
    QRectF Rect; // text, rectangle and image
    QLineF Line; // line
    QString Text; // one line of text, drawn in Rect at the top
    TextFont Font;
    TextAlign Alignment = TextAlign::Left;
    QColor PenColor; // line and rectangle border; invalid: no border
    double PenWidth = 0.0;
    QColor BrushColor; // rectangle fill; invalid: no fill
    QImage Image; // drawn scaled into Rect
    QString Source; // name of the report item (or band) that produced it
};

struct Page
{
    int Number = 0;
    PageOrientation Orientation = PageOrientation::Portrait;
    QSizeF Size; // millimetres
    QList<PageItem> Items;

    // The texts in reading order: runs whose tops lie within half a
    // millimetre form one line, joined by a blank, left to right.
    QStringList Lines() const;
    QStringList Texts() const;
    const PageItem* FindText(const QString& text) const;
    QList<const PageItem*> ItemsFrom(const QString& source) const;
};

// The laid-out report: what every output draws.
struct Document
{
    QString Title;
    QList<Page> Pages;

    int PageCount() const { return int(Pages.size()); }
};

} // namespace report
