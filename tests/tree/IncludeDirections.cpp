#include "IncludeDirections.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <map>

namespace treecheck {

namespace {

// Arrows point down: host -> plug-ins -> platform, and inside each the floors
// below. The rows are the floor table the build links by (cmake/Floors.txt).
const std::map<QString, QSet<QString>>& Table()
{
    static const std::map<QString, QSet<QString>> table = ReadFloorTable(QStringLiteral(VELMORO_FLOOR_TABLE));
    return table;
}

const QStringList kCodeFolders = {
    QStringLiteral("host"), QStringLiteral("kalder2"), QStringLiteral("kalder"), QStringLiteral("platform")};

// Where the compiler would find an include written in `file`: beside the file
// first, then under the roots of the file's own side, then anywhere in the
// tree, so that an include another side's path would satisfy is still seen.
QString Resolve(const QString& root, const QString& file, const QString& included)
{
    QStringList bases;
    bases << QFileInfo(file).path();
    const QString top = file.section(u'/', 0, 0);
    if (top == u"kalder2" || top == u"kalder")
        bases << top;
    bases << QStringLiteral("platform") << QString() << QStringLiteral("kalder2") << QStringLiteral("kalder");
    for (const QString& base : bases) {
        const QString candidate = QDir::cleanPath(base.isEmpty() ? included : base + u'/' + included);
        if (candidate.startsWith(u"../"))
            continue;
        if (QFileInfo(root + u'/' + candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace

std::map<QString, QSet<QString>> ReadFloorTable(const QString& path)
{
    std::map<QString, QSet<QString>> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        QSet<QString>& row = table[line.left(colon).trimmed()];
        for (const QString& used : line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts))
            row.insert(used);
    }
    return table;
}

QString FloorOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split(u'/');
    if (parts.size() < 2)
        return {};
    const QString& top = parts[0];
    if (top == u"host" || top == u"kalder")
        return top;
    if ((top == u"kalder2" || top == u"platform") && parts.size() >= 3)
        return top + u'/' + parts[1];
    return {};
}

bool MayInclude(const QString& from, const QString& to)
{
    if (from == to)
        return true;
    const auto row = Table().find(from);
    if (row == Table().end())
        return false;
    if (row->second.contains(to))
        return true;
    // "platform/*": any layer of the platform, and only layers the table knows.
    return to.startsWith(u"platform/") && row->second.contains(QStringLiteral("platform/*"))
        && Table().count(to) > 0;
}

namespace {

// Calls `each(file, line, included, from, to)` for every include of the
// system's code under `root` that names a file of a floor.
template <class F> void ForEachInclude(const QString& root, F each)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    for (const QString& folder : kCodeFolders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = QDir(root).relativeFilePath(path);
            const QString from = FloorOf(file);
            if (from.isEmpty())
                continue;
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&source);
            int line = 0;
            while (!in.atEnd()) {
                const QString text = in.readLine();
                ++line;
                const auto match = includeLine.match(text);
                if (!match.hasMatch())
                    continue;
                const QString included = match.captured(1);
                const QString target = Resolve(root, file, included);
                const QString to = FloorOf(target);
                if (to.isEmpty())
                    continue; // Qt, the C++ library, a generated file
                each(file, line, included, from, to);
            }
        }
    }
}

} // namespace

std::vector<UpwardInclude> FindUpwardIncludes(const QString& root)
{
    std::vector<UpwardInclude> found;
    ForEachInclude(root,
        [&](const QString& file, int line, const QString& included, const QString& from, const QString& to) {
            const bool known = Table().count(from) > 0;
            if (!known || !MayInclude(from, to))
                found.push_back({file, line, included, from, known ? to : QStringLiteral("?")});
        });
    return found;
}

QStringList UnusedArrows(const QString& root)
{
    QSet<QString> used;
    ForEachInclude(root, [&](const QString&, int, const QString&, const QString& from, const QString& to) {
        used.insert(from + QStringLiteral(" -> ") + to);
    });
    QStringList unused;
    for (const auto& [from, row] : Table()) {
        if (!from.startsWith(u"kalder2/"))
            continue;
        for (const QString& to : row)
            if (to.startsWith(u"kalder2/") && !used.contains(from + QStringLiteral(" -> ") + to))
                unused << from + QStringLiteral(" -> ") + to;
    }
    unused.sort();
    return unused;
}

} // namespace treecheck
