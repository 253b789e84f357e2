#include "vcl/CxDataSummary.h"

#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/DbValues.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "rtl/SysUtils.h"

namespace vcl {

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

TcxGridDBTableSummaryItem* TcxDataSummary::AddFooterItem(
    TcxGridColumn* column, TcxSummaryKind kind, const QString& format, const QString& fieldName)
{
    auto item = std::make_shared<TcxGridDBTableSummaryItem>();
    item->SetColumn(column);
    item->Kind = kind;
    item->Format = format;
    item->FieldName = fieldName;
    items_.append(item);
    return item.get();
}

void TcxDataSummary::DeleteFooterItem(int index)
{
    if (index >= 0 && index < items_.size())
        items_.removeAt(index);
}

void TcxDataSummary::ClearFooterItems()
{
    items_.clear();
}

rtl::Variant TcxDataSummary::FooterSummaryValues(int index) const
{
    const TcxGridDBTableSummaryItem* item = FooterSummaryItems(index);
    if (!item || item->Kind == skNone)
        return rtl::Variant::Null();
    data::TDataSet* dataSet = controller_->DataSet();
    if (!controller_->Active() || !dataSet)
        return item->Kind == skCount ? rtl::Variant(0) : rtl::Variant::Null();
    const data::TField* field = nullptr;
    if (!item->FieldName.isEmpty())
        field = dataSet->FindField(item->FieldName);
    else if (item->Column())
        field = item->Column()->Field();
    if (!field)
        return item->Kind == skCount ? rtl::Variant(0) : rtl::Variant::Null();

    const int rows = controller_->RowCount();
    int count = 0;
    double sum = 0;
    rtl::Variant best = rtl::Variant::Null();
    for (int row = 0; row < rows; ++row) {
        const rtl::Variant v = controller_->FieldValue(controller_->RecordIndexOfRow(row), field);
        if (v.IsNull() || v.IsEmpty())
            continue;
        ++count;
        switch (item->Kind) {
        case skSum:
        case skAverage:
            if (v.IsNumeric())
                sum += v.AsDouble();
            else
                sum += rtl::StrToFloatDef(rtl::VarToStr(v), 0);
            break;
        case skMin:
            if (best.IsNull() || CompareVariants(v, best) < 0)
                best = v;
            break;
        case skMax:
            if (best.IsNull() || CompareVariants(v, best) > 0)
                best = v;
            break;
        default:
            break;
        }
    }
    switch (item->Kind) {
    case skCount:
        return count;
    case skSum:
        return count > 0 ? rtl::Variant(sum) : rtl::Variant::Null();
    case skAverage:
        return count > 0 ? rtl::Variant(sum / count) : rtl::Variant::Null();
    case skMin:
    case skMax:
        return best;
    default:
        return rtl::Variant::Null();
    }
}

QString TcxDataSummary::FooterSummaryTexts(int index) const
{
    TcxGridDBTableSummaryItem* item = FooterSummaryItems(index);
    return item ? item->FormatValue(FooterSummaryValues(index), true) : QString();
}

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

} // namespace vcl
