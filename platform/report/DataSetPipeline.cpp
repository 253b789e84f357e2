/*
 * Passes cursor moves and field reads on to a dataset it does not own. The QPointer turns null
 * when the dataset is destroyed, so each forwarding method tests it first. Without a dataset the
 * moves do nothing, while reading a field throws.
 */
#include "report/DataSetPipeline.h"

#include "data/DataSet.h"
#include "data/Field.h"

#include "rtl/Exceptions.h"

namespace report {

DataSetPipeline::DataSetPipeline(data::TDataSet* dataSet)
    : dataSet_(dataSet)
{ }

data::TDataSet* DataSetPipeline::DataSet() const
{
    return dataSet_.data();
}

void DataSetPipeline::SetDataSet(data::TDataSet* dataSet)
{
    dataSet_ = dataSet;
}

void DataSetPipeline::First()
{
    if (dataSet_)
        dataSet_->First();
}

void DataSetPipeline::Next()
{
    if (dataSet_)
        dataSet_->Next();
}

void DataSetPipeline::Prior()
{
    if (dataSet_)
        dataSet_->Prior();
}

bool DataSetPipeline::Eof() const
{
    // True without a dataset, so a loop that tests Eof first ends before it reads a field.
    return !dataSet_ || dataSet_->Eof();
}

rtl::Variant DataSetPipeline::FieldValue(const QString& fieldName) const
{
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("DataSetPipeline: Field '%1' not found").arg(fieldName));
    return dataSet_->FieldByName(fieldName)->Value();
}

QString DataSetPipeline::FieldText(const QString& fieldName) const
{
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("DataSetPipeline: Field '%1' not found").arg(fieldName));
    return dataSet_->FieldByName(fieldName)->DisplayText();
}

} // namespace report
