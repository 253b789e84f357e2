#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace treecheck {

// One include of the system's code that its floor may not use.
struct UpwardInclude
{
    QString File; // relative to the source root
    int Line = 0;
    QString Included; // as written
    QString From; // floor of File ("kalder2/framework", "platform/data", "host"...)
    QString To; // floor of what the include names, or "?" for a folder without a row
};

// The floor table of `path` (cmake/Floors.txt): each floor with the floors it
// may use.
std::map<QString, QSet<QString>> ReadFloorTable(const QString& path);

// The floor a source path (relative to the root) belongs to: "host",
// "platform/<layer>", or the plug-in folder that holds the file ("kalder",
// "kalder/vendas/abas", "kalder2/printing/extended"); empty for what is not
// the system's code.
QString FloorOf(const QString& relativePath);

// Whether code of floor `from` may include code of floor `to`.
bool MayInclude(const QString& from, const QString& to);

// Every include under host/, kalder2/, kalder/ and platform/ of `root` that
// names a file of a floor its own floor may not use, or that sits in or names
// a folder the table does not know.
std::vector<UpwardInclude> FindUpwardIncludes(const QString& root);

// The arrows between the folders of a plug-in, "from -> to", that the table
// allows (and the build links) but no include under `root` uses.
QStringList UnusedArrows(const QString& root);

// The units (a header and its source, named by their path without the
// extension) of `plugin` ("kalder", "kalder2") that include each other in a
// circle: one line per circle, its units sorted and joined by ", ".
QStringList UnitCycles(const QString& root, const QString& plugin);

} // namespace treecheck
