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
// below. A floor may always include itself. Orders, load lists and price
// release open one another's windows, so they share one level.
const std::map<QString, QSet<QString>>& Table()
{
    static const std::map<QString, QSet<QString>> table = {
        {"host", {"kalder2/printing", "platform/*"}},
        {"kalder", {"platform/*"}},
        {"kalder2/bridge",
            {"kalder2/orders", "kalder2/loadlists", "kalder2/pricerelease", "kalder2/printing",
                "kalder2/services", "kalder2/framework", "kalder2/common", "platform/*"}},
        {"kalder2/orders",
            {"kalder2/loadlists", "kalder2/pricerelease", "kalder2/services", "kalder2/framework",
                "kalder2/common", "platform/*"}},
        {"kalder2/loadlists",
            {"kalder2/orders", "kalder2/pricerelease", "kalder2/services", "kalder2/framework",
                "kalder2/common", "platform/*"}},
        {"kalder2/pricerelease",
            {"kalder2/orders", "kalder2/loadlists", "kalder2/services", "kalder2/framework", "kalder2/common",
                "platform/*"}},
        {"kalder2/printing", {"kalder2/framework", "kalder2/common", "platform/*"}},
        {"kalder2/services", {"kalder2/framework", "kalder2/common", "platform/*"}},
        {"kalder2/framework", {"kalder2/common", "platform/*"}},
        {"kalder2/common", {"platform/*"}},
        {"platform/rtl", {}},
        {"platform/data", {"platform/rtl", "platform/lang"}},
        {"platform/lang", {"platform/rtl"}},
        {"platform/office", {"platform/rtl"}},
        {"platform/net", {"platform/rtl"}},
        {"platform/vcl", {"platform/rtl", "platform/data", "platform/lang"}},
        {"platform/rdprint",
            {"platform/rtl", "platform/data", "platform/lang", "platform/vcl", "platform/report"}},
        {"platform/report", {"platform/rtl", "platform/data", "platform/office", "platform/vcl"}},
        {"platform/forms", {"platform/rtl", "platform/data", "platform/lang", "platform/vcl"}},
    };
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

std::vector<UpwardInclude> FindUpwardIncludes(const QString& root)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    std::vector<UpwardInclude> found;
    for (const QString& folder : kCodeFolders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = QDir(root).relativeFilePath(path);
            const QString from = FloorOf(file);
            if (from.isEmpty())
                continue;
            const bool known = Table().count(from) > 0;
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
                if (!known || !MayInclude(from, to))
                    found.push_back({file, line, included, from, known ? to : QStringLiteral("?")});
            }
        }
    }
    return found;
}

} // namespace treecheck
