#pragma once

#include "report/Pipeline.h"

#include <QList>
#include <QStringList>

namespace report {

// Rows held in memory: for tests, and for reports over computed lists.
class MemoryPipeline : public Pipeline
{
public:
    explicit MemoryPipeline(QStringList fieldNames, QString name = QStringLiteral("MemoryPipeline"));

    // The row must hold one value per field, in the order of the names.
    void AppendRow(QList<rtl::Variant> values);
    void Clear();
    int RecordCount() const { return int(rows_.size()); }
    // 1-based number of the current row; 0 when there are none.
    int RecNo() const { return rows_.isEmpty() ? 0 : current_ + 1; }
    const QStringList& FieldNames() const { return fieldNames_; }

    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override { return eof_; }
    rtl::Variant FieldValue(const QString& fieldName) const override;
    QString FieldText(const QString& fieldName) const override;

private:
    int FieldIndex(const QString& fieldName) const;

    QString name_;
    QStringList fieldNames_;
    QList<QList<rtl::Variant>> rows_;
    int current_ = 0;
    bool eof_ = true;
};

} // namespace report
