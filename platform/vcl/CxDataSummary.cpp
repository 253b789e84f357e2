/*
 * Computes the footer totals of a grid and turns them into text. Reads go from FooterTextOf or
 * FooterSummaryTexts to FooterSummaryValues, which reruns compute() when current() finds the cache
 * out of date, and then through FormatValue. Adding, deleting or clearing items just drops valid_,
 * so a series of edits costs one pass at the next read. computeOver does the adding up for both
 * the cached totals of the view and the totals of a given record list, which are not cached.
 */
#include "vcl/CxDataSummary.h"

#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/DbValues.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "rtl/SysUtils.h"

namespace vcl {

// A blank value gives an empty text, except for skNone, which doesn't look at the value. With
// Format ",0.00" a sum of 1234.5 is grouped and shown with two decimals.
QString TcxGridDBTableSummaryItem::FormatValue(const rtl::Variant& value, bool isFooter)
{
    QString text;
    if (Kind == skNone) {
        text = Format;
    } else if (!value.IsNull() && !value.IsEmpty()) {
        if (value.Type() == rtl::VarType::Date)
            text = Format.isEmpty() ? rtl::DateToStr(value.AsDateTime())
                                    : rtl::FormatDateTime(Format, value.AsDateTime());
        else if (value.IsNumeric())
            text = Format.isEmpty() ? rtl::FloatToStr(value.AsDouble())
                                    : rtl::FormatFloat(Format, value.AsDouble());
        else
            text = rtl::VarToStr(value);
    }
    // Runs last and for blank values too, so the handler can replace the fixed text or fill in an
    // empty one.
    if (OnGetText)
        OnGetText(this, value, isFooter, text);
    return text;
}

TcxDataSummary::TcxDataSummary(TcxGridDBDataController* controller)
    : controller_(controller)
{ }

TcxDataSummary::~TcxDataSummary() = default;

TcxGridDBTableSummaryItem* TcxDataSummary::FooterSummaryItems(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index).get() : nullptr;
}

// The list owns the item. The returned pointer is good until the item is deleted or the list
// cleared.
TcxGridDBTableSummaryItem* TcxDataSummary::AddFooterItem(
    TcxGridColumn* column, TcxSummaryKind kind, const QString& format, const QString& fieldName)
{
    auto item = std::make_shared<TcxGridDBTableSummaryItem>();
    item->SetColumn(column);
    item->Kind = kind;
    item->Format = format;
    item->FieldName = fieldName;
    items_.append(item);
    valid_ = false;
    return item.get();
}

void TcxDataSummary::DeleteFooterItem(int index)
{
    if (index >= 0 && index < items_.size())
        items_.removeAt(index);
    valid_ = false;
}

void TcxDataSummary::ClearFooterItems()
{
    items_.clear();
    valid_ = false;
}

// Null means there is nothing to read: a fixed text, an inactive controller or no dataset. A
// FieldName takes precedence over the column's field and is not backed up by it when the lookup
// fails.
const data::TField* TcxDataSummary::fieldOf(const TcxGridDBTableSummaryItem& item) const
{
    data::TDataSet* dataSet = controller_->DataSet();
    if (item.Kind == skNone || !controller_->Active() || !dataSet)
        return nullptr;
    if (!item.FieldName.isEmpty())
        return dataSet->FindField(item.FieldName);
    return item.Column() ? item.Column()->Field() : nullptr;
}

// Kind and FieldName can be set directly on an item without Invalidate, so they are compared here
// on each read. Format is not, since texts are built anew each time. Changed row values are not
// noticed here; they need Invalidate.
bool TcxDataSummary::current() const
{
    if (!valid_ || computed_.size() != size_t(items_.size()))
        return false;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const Computed& c = computed_[size_t(i)];
        const TcxGridDBTableSummaryItem* item = items_.at(i).get();
        if (c.Item != item || c.Kind != item->Kind || c.Field != fieldOf(*item))
            return false;
    }
    return true;
}

void TcxDataSummary::compute() const
{
    computed_ = computeOver(nullptr);
    valid_ = true;
}

std::vector<TcxDataSummary::Computed> TcxDataSummary::computeOver(const QList<int>* records) const
{
    std::vector<Computed> result(size_t(items_.size()));
    struct Running
    {
        int Count = 0;
        double Sum = 0;
        rtl::Variant Best = rtl::Variant::Null();
    };
    std::vector<Running> running(size_t(items_.size()));
    // Without a field to read, the row loop is skipped altogether.
    bool anyField = false;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        Computed& c = result[size_t(i)];
        c.Item = items_.at(i).get();
        c.Kind = c.Item->Kind;
        c.Field = fieldOf(*c.Item);
        anyField = anyField || c.Field;
    }
    // One pass over the shown rows; each value is read once.
    const int rows = !anyField ? 0 : records ? int(records->size()) : controller_->RowCount();
    for (int row = 0; row < rows; ++row) {
        // Rows are positions in the view, while FieldValue wants a record index; a given list
        // already holds record indexes.
        const int record = records ? records->at(row) : controller_->RecordIndexOfRow(row);
        for (size_t i = 0; i < result.size(); ++i) {
            const Computed& c = result[i];
            if (!c.Field)
                continue;
            const rtl::Variant v = controller_->FieldValue(record, c.Field);
            // Blanks take part in nothing, so skCount counts filled values, not rows: 10, Null, 20
            // gives count 2, sum 30 and average 15.
            if (v.IsNull() || v.IsEmpty())
                continue;
            Running& r = running[i];
            ++r.Count;
            switch (c.Kind) {
            case skSum:
            case skAverage:
                // Text that is not a number adds 0 but has already been counted, so "10" and "x"
                // average 5.
                if (v.IsNumeric())
                    r.Sum += v.AsDouble();
                else
                    r.Sum += rtl::StrToFloatDef(rtl::VarToStr(v), 0);
                break;
            case skMin:
                // Null in Best means no value so far; it can't be a real value because blanks were
                // skipped above.
                if (r.Best.IsNull() || CompareVariants(v, r.Best) < 0)
                    r.Best = v;
                break;
            case skMax:
                if (r.Best.IsNull() || CompareVariants(v, r.Best) > 0)
                    r.Best = v;
                break;
            default:
                break;
            }
        }
    }
    for (size_t i = 0; i < result.size(); ++i) {
        Computed& c = result[i];
        const Running& r = running[i];
        // With no filled values a count is 0, while the other kinds give Null, which shows as an
        // empty text rather than "0". It also keeps the average from dividing by zero.
        if (c.Kind == skNone)
            c.Value = rtl::Variant::Null();
        else if (!c.Field)
            c.Value = c.Kind == skCount ? rtl::Variant(0) : rtl::Variant::Null();
        else if (c.Kind == skCount)
            c.Value = r.Count;
        else if (c.Kind == skSum)
            c.Value = r.Count > 0 ? rtl::Variant(r.Sum) : rtl::Variant::Null();
        else if (c.Kind == skAverage)
            c.Value = r.Count > 0 ? rtl::Variant(r.Sum / r.Count) : rtl::Variant::Null();
        else
            c.Value = r.Best;
    }
    return result;
}

// The index is checked before the cache is touched; after compute() the cache has one entry per
// item, in the same order.
rtl::Variant TcxDataSummary::FooterSummaryValues(int index) const
{
    if (!FooterSummaryItems(index))
        return rtl::Variant::Null();
    if (!current())
        compute();
    return computed_[size_t(index)].Value;
}

QString TcxDataSummary::FooterSummaryTexts(int index) const
{
    TcxGridDBTableSummaryItem* item = FooterSummaryItems(index);
    return item ? item->FormatValue(FooterSummaryValues(index), true) : QString();
}

// Items that give no text are left out, so no stray blanks appear. A null column gathers the items
// that have no column.
QString TcxDataSummary::FooterTextOf(const TcxGridColumn* column) const
{
    QStringList texts;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_.at(i)->Column() == column) {
            const QString text = FooterSummaryTexts(i);
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts.join(u' ');
}

QString TcxDataSummary::FooterTextOf(const TcxGridColumn* column, const QList<int>& records) const
{
    // Computed for all the items, not just this column's, so that values and items_ share their
    // indexes. The pass runs again on each call and leaves the cached totals untouched.
    const std::vector<Computed> values = computeOver(&records);
    QStringList texts;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_.at(i)->Column() == column) {
            const QString text = items_.at(i)->FormatValue(values[size_t(i)].Value, true);
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts.join(u' ');
}

} // namespace vcl
