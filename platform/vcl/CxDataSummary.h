#pragma once

#include "rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace data {
class TField;
}

namespace vcl {

class TcxGridColumn;
class TcxGridDBDataController;
class TcxGridDBTableSummaryItem;

enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

using TcxSummaryGetTextEvent = std::function<void(
    TcxGridDBTableSummaryItem* sender, const rtl::Variant& value, bool isFooter, QString& text)>;

// A footer summary: the Kind of the values of FieldName (the column's field
// when empty) over the rows the view shows, placed under Column. Format is a
// FormatFloat mask (",0.00", "Total:,0"; a date mask for dates); an item of
// kind skNone shows its Format as a fixed text.
class TcxGridDBTableSummaryItem
{
public:
    TcxGridDBTableSummaryItem() = default;

    QString ClassName() const { return QStringLiteral("TcxGridDBTableSummaryItem"); }

    TcxSummaryKind Kind = skSum;
    QString Format;
    QString FieldName;
    TcxGridColumn* Column() const { return column_.data(); }
    void SetColumn(TcxGridColumn* column) { column_ = column; }
    int Tag = 0;
    TcxSummaryGetTextEvent OnGetText;

    // The text for a computed value (Format, then OnGetText).
    QString FormatValue(const rtl::Variant& value, bool isFooter);

private:
    QPointer<TcxGridColumn> column_;
};

// The footer summaries of a view over its shown rows, computed together in
// one pass when first asked after a change of the rows, the filter, the
// record in edit or the items (Invalidate), and kept until the next.
class TcxDataSummary
{
public:
    explicit TcxDataSummary(TcxGridDBDataController* controller);
    ~TcxDataSummary();

    // DataController.Summary.FooterSummaryItems.
    int FooterSummaryCount() const { return int(items_.size()); }
    TcxGridDBTableSummaryItem* FooterSummaryItems(int index) const;
    TcxGridDBTableSummaryItem* AddFooterItem(TcxGridColumn* column, TcxSummaryKind kind,
        const QString& format = {}, const QString& fieldName = {});
    void DeleteFooterItem(int index);
    void ClearFooterItems();

    rtl::Variant FooterSummaryValues(int index) const;
    QString FooterSummaryTexts(int index) const;
    // The texts shown under a column (its items' texts, joined by a blank).
    QString FooterTextOf(const TcxGridColumn* column) const;
    // The same over the given records only: the details of one master row.
    QString FooterTextOf(const TcxGridColumn* column, const QList<int>& records) const;

    // The values are to be computed again.
    void Invalidate() { valid_ = false; }

private:
    // What a value was computed for, so that a changed item is computed again.
    struct Computed
    {
        const TcxGridDBTableSummaryItem* Item = nullptr;
        TcxSummaryKind Kind = skNone;
        const data::TField* Field = nullptr;
        rtl::Variant Value;
    };
    const data::TField* fieldOf(const TcxGridDBTableSummaryItem& item) const;
    bool current() const;
    void compute() const;
    // The items' values over the records; all the shown rows when null.
    std::vector<Computed> computeOver(const QList<int>* records) const;

    TcxGridDBDataController* controller_;
    QList<std::shared_ptr<TcxGridDBTableSummaryItem>> items_;
    mutable std::vector<Computed> computed_;
    mutable bool valid_ = false;
};

} // namespace vcl
