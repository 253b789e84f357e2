/*
 * Splits a Delphi filter into pairs of description and masks, from which QtNameFilters builds Qt's
 * list in the same order, so positions in both lists agree.
 */
#include "vcl/FileFilter.h"

#include <QFileInfo>

namespace vcl {

QList<TFileFilter> ParseFileFilter(const QString& filter)
{
    QList<TFileFilter> filters;
    const QStringList parts = filter.split(u'|');
    // The step of two stops before an unpaired last part: "A|*.a|B" gives A here and leaves B to
    // the check below.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter entry;
        entry.Description = parts.at(i);
        for (const QString& mask : parts.at(i + 1).split(u';', Qt::SkipEmptyParts))
            entry.Masks.append(mask.trimmed());
        filters.append(entry);
    }
    // A lone description without masks is a filter of everything.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        filters.append({parts.last(), {QStringLiteral("*")}});
    return filters;
}

QStringList QtNameFilters(const QString& filter)
{
    QStringList names;
    for (const TFileFilter& entry : ParseFileFilter(filter))
        names.append(entry.Description + QStringLiteral(" (") + entry.Masks.join(u' ') + u')');
    return names;
}

QString ApplyDefaultExt(const QString& fileName, const QString& defaultExt)
{
    QString ext = defaultExt;
    // ".pdf" and "pdf" both turn "report" into "report.pdf"; "report.txt" stays as it is.
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (fileName.isEmpty() || ext.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + ext;
}

} // namespace vcl
