#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vcl {

// One entry of a Delphi dialog filter: "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS".
struct TFileFilter
{
    QString Description;
    QStringList Masks; // "*.XLSX"; a ";" in the filter separates masks
    bool operator==(const TFileFilter&) const = default;
};

QList<TFileFilter> ParseFileFilter(const QString& filter);
// Qt's form of the same filter: "Excel XLSX (*.xlsx) (*.XLSX)" (Qt reads the last parentheses).
QStringList QtNameFilters(const QString& filter);
// A file name without extension gets ".defaultExt" (also when the filter names another one).
QString ApplyDefaultExt(const QString& fileName, const QString& defaultExt);

} // namespace vcl
