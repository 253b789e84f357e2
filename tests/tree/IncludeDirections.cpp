#include "IncludeDirections.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <functional>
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
    if (top == u"host")
        return top;
    if (top == u"platform")
        return parts.size() >= 3 ? top + u'/' + parts[1] : QString();
    // A plug-in's floor is the folder that holds the file, however deep.
    if (top == u"kalder2" || top == u"kalder")
        return parts.size() >= 3 || top == u"kalder" ? QStringList(parts.mid(0, parts.size() - 1)).join(u'/')
                                                     : QString();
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

// Calls `each(file, line, included, target)` for every include of the
// system's code under `root`, with the file it names (empty when none of the tree).
template <class F> void ForEachIncludeLine(const QString& root, F each)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    for (const QString& folder : kCodeFolders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = QDir(root).relativeFilePath(path);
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
                each(file, line, included, Resolve(root, file, included));
            }
        }
    }
}

// Calls `each(file, line, included, from, to)` for every include of the
// system's code under `root` that names a file of a floor.
template <class F> void ForEachInclude(const QString& root, F each)
{
    ForEachIncludeLine(
        root, [&](const QString& file, int line, const QString& included, const QString& target) {
            const QString from = FloorOf(file);
            const QString to = FloorOf(target);
            if (from.isEmpty() || to.isEmpty())
                return; // Qt, the C++ library, a generated file
            each(file, line, included, from, to);
        });
}

// Calls `each(file, target)` for every include that names a file of the tree.
template <class F> void ForEachIncludedFile(const QString& root, F each)
{
    ForEachIncludeLine(root, [&](const QString& file, int, const QString&, const QString& target) {
        if (!target.isEmpty())
            each(file, target);
    });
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
        const QString plugin = from.section(u'/', 0, 0);
        if ((plugin != u"kalder2" && plugin != u"kalder") || !from.contains(u'/'))
            continue;
        for (const QString& to : row)
            if (to.startsWith(plugin + u'/') && !used.contains(from + QStringLiteral(" -> ") + to))
                unused << from + QStringLiteral(" -> ") + to;
    }
    unused.sort();
    return unused;
}

QStringList UnitCycles(const QString& root, const QString& plugin)
{
    // A unit is a header and its source: the path without its extension.
    const auto unitOf = [](const QString& path) { return path.left(path.lastIndexOf(u'.')); };
    std::map<QString, QSet<QString>> edges;
    ForEachIncludedFile(root, [&](const QString& file, const QString& target) {
        if (!file.startsWith(plugin + u'/') || !target.startsWith(plugin + u'/'))
            return;
        const QString from = unitOf(file);
        const QString to = unitOf(target);
        if (from != to)
            edges[from].insert(to);
        edges[to];
    });

    // Tarjan's strongly connected components; one of more than one unit is a cycle.
    std::map<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    QStringList cycles;
    int next = 0;
    std::function<void(const QString&)> visit = [&](const QString& v) {
        index[v] = low[v] = next++;
        stack << v;
        onStack.insert(v);
        for (const QString& w : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        QStringList component;
        QString w;
        do {
            w = stack.takeLast();
            onStack.remove(w);
            component << w;
        } while (w != v);
        if (component.size() > 1) {
            component.sort();
            cycles << component.join(QStringLiteral(", "));
        }
    };
    for (const auto& [unit, to] : edges)
        if (!index.count(unit))
            visit(unit);
    cycles.sort();
    return cycles;
}

} // namespace treecheck
