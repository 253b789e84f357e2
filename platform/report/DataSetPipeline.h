#pragma once

#include "report/Pipeline.h"

#include <QPointer>

namespace data {
class TDataSet;
}

namespace report {

// A dataset as a report's pipeline: the report moves the dataset's cursor
// (its scroll events run) and reads its fields, FieldText being the field's
// display text. The dataset is not owned; once it is gone the pipeline is
// empty.
class DataSetPipeline : public Pipeline
{
public:
    explicit DataSetPipeline(data::TDataSet* dataSet = nullptr);

    data::TDataSet* DataSet() const;
    void SetDataSet(data::TDataSet* dataSet);

    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    rtl::Variant FieldValue(const QString& fieldName) const override;
    QString FieldText(const QString& fieldName) const override;

private:
    QPointer<data::TDataSet> dataSet_;
};

} // namespace report
