#pragma once

#include "report/PrintContext.h"

#include <QPointF>
#include <QString>

#include <functional>

namespace report {

class Band;
class Report;
struct Page;

// A thing placed on a band. Geometry is in the report's unit, relative to
// the band's top-left corner. Items are created and removed through their
// band (Band::Add, Band::RemoveItem), which owns them.
class Item
{
public:
    explicit Item(Band* parent);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    QString Name;
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    bool Visible = true;
    int Tag = 0;
    // Runs each time the item's band prints, hidden or not, with the text it
    // is about to print; the handler may change the text, or clear print (or
    // Visible) to leave it out.
    std::function<void(Item& sender, QString& text, bool& print)> OnBeforePrint;

    Band* Parent() const { return parent_; }
    Report* OwnerReport() const;
    double Right() const { return Left + Width; }

    // Layout hooks. Heights and positions are in millimetres.
    virtual QString PrintText(const PrintContext& context) const;
    // True when the text depends on the page it lands on.
    virtual bool DependsOnPage() const { return false; }
    virtual double PrintHeight(const PrintContext& context, const QString& text) const;
    virtual void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const = 0;

private:
    Band* parent_;
};

} // namespace report
