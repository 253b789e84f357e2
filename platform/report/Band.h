#pragma once

#include "report/Item.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Group;
class Report;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// A horizontal strip of a report that prints as a whole: it moves to the
// next page when it does not fit, and grows with its stretching memos.
// Its width is the page's printable width; Height is in the report's unit.
class Band
{
public:
    Band(Report* owner, BandType type, QString name, Group* group = nullptr);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    QString Name;
    double Height = 0.0;
    bool Visible = true;
    // Filled behind the items; invalid: transparent.
    QColor Color;
    // Runs each time the band's turn comes, hidden or not; the band prints
    // when printBand and Visible are both set afterwards.
    std::function<void(Band& sender, bool& printBand)> OnBeforePrint;
    std::function<void(Band& sender)> OnAfterPrint;

    BandType Type() const { return type_; }
    Report* OwnerReport() const { return owner_; }
    // The group of a group header or footer.
    Group* OwnerGroup() const { return group_; }

    template <class T> T* Add(const QString& name = QString())
    {
        auto item = std::make_unique<T>(this);
        item->Name = name;
        T* raw = item.get();
        items_.push_back(std::move(item));
        return raw;
    }
    // Removes and destroys the item; an item of another band is left alone.
    void RemoveItem(Item* item);
    QList<Item*> Items() const;
    Item* FindItem(const QString& name) const;
    // Printable width of the page, in the report's unit.
    double Width() const;
    // Right edge of the rightmost item; 0 for an empty band.
    double RightEdge() const;

private:
    Report* owner_;
    BandType type_;
    Group* group_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace report
