/*
 * Tests the include-direction checker on two kinds of input: the real source tree, which has to
 * come out with nothing to report, and temporary trees in which a test has placed its own files.
 * For planted includes, the system's code is copied, one forbidden include is appended, and the
 * scan has to report exactly that one. The table-driven direction cases skip the files and ask
 * about pairs of floors. Real-tree scans, planted cases and direction cases are all judged by the
 * one floor table whose path is compiled into the checker, so an edit to that table can change the
 * outcome of any of them. The parser, the path-to-floor mapping and the circle search are also
 * tested on small inputs written here.
 */
#include "IncludeDirections.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using treecheck::FindUpwardIncludes;
using treecheck::UpwardInclude;

// Gives one line per finding for a failed assertion, such as: kalder2/common/Rotinas.cpp:40:
// kalder2/common may not include "framework/C_Form5.h" (kalder2/framework). An empty list gives an
// empty string.
std::string Describe(const std::vector<UpwardInclude>& found)
{
    std::string text;
    for (const UpwardInclude& u : found)
        text += QString(u.File + u':' + QString::number(u.Line) + u": " + u.From + u" may not include \""
            + u.Included + u"\" (" + u.To + u")\n")
                    .toStdString();
    return text;
}

// Creates missing parent folders and replaces what the file held. The file is opened without the
// Text flag, so line ends reach the disk as given. It is closed when the function returns, so a
// scan can read it right after. A failed ASSERT leaves only this function; the calling test
// carries on.
void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// The system's code of the source tree, copied so that a test can plant an include.
void CopyCode(const QString& from, const QString& to)
{
    // These folders and the two name patterns match what the checker scans. A folder added there
    // has to be added here too, or the copy lacks it and includes that point into it resolve to
    // nothing.
    for (const char* folder : {"host", "kalder2", "kalder", "platform"}) {
        QDirIterator it(from + u'/' + QLatin1String(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString copy = to + u'/' + QDir(from).relativeFilePath(path);
            QDir().mkpath(QFileInfo(copy).path());
            // QFile::copy does not overwrite, so the destination tree has to start without these
            // files.
            ASSERT_TRUE(QFile::copy(path, copy)) << copy.toStdString();
        }
    }
}

TEST(IncludeDirections, NoIncludeOfTheTreeRunsBackUp)
{
    const auto found = FindUpwardIncludes(QStringLiteral(VELMORO_SOURCE_DIR));
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// One include to plant and the finding it has to produce. The two floors are spelled as FloorOf
// returns them, except that the target is "?" when the including file's own folder has no row in
// the table.
struct PlantCase
{
    const char* name;
    const char* file; // where the include is planted
    const char* include; // in quotes unless written in angle brackets
    const char* from;
    const char* to;
};

class PlantedInclude : public testing::TestWithParam<PlantCase>
{
};

// Relies on the real tree having no upward include: one already there would be copied along and
// make the count two.
TEST_P(PlantedInclude, IsTheOneFound)
{
    const PlantCase& c = GetParam();
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    CopyCode(QStringLiteral(VELMORO_SOURCE_DIR), tree.path());
    const QString path = tree.path() + u'/' + QLatin1String(c.file);
    QFile file(path);
    QByteArray text;
    // A case may name a file that the tree does not have, for instance in a folder made up for the
    // case. The text then stays empty and Write creates both folder and file.
    if (file.open(QIODevice::ReadOnly)) {
        text = file.readAll();
        file.close();
    }
    const QByteArray include(c.include);
    // The leading newline keeps the include off an unfinished last line, since the checker matches
    // an include only at the start of a line.
    Write(path, text + "\n#include " + (include.startsWith('<') ? include : '"' + include + '"') + "\n");

    const auto found = FindUpwardIncludes(tree.path());
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].File.toStdString(), c.file);
    EXPECT_EQ(found[0].Line, text.count('\n') + 2);
    // The checker captures the name without its quotes or brackets, so the brackets are dropped
    // from the expected text as well.
    EXPECT_EQ(found[0].Included.toStdString(),
        QByteArray(c.include).replace('<', "").replace('>', "").toStdString());
    EXPECT_EQ(found[0].From.toStdString(), c.from);
    EXPECT_EQ(found[0].To.toStdString(), c.to);
}

// The included header has to exist in the copied tree: one that resolves to no file has no floor
// and is ignored, so renaming a header makes its case find nothing. Paths without a plug-in prefix
// test the search order. "framework/C_Form5.h" in kalder/Kalder.cpp is tried under kalder,
// platform and the root before kalder2 supplies it. "../bridge/Library.h" is tried beside its file
// and becomes kalder2/bridge/Library.h. A subfolder does not inherit its parent's row, hence "?"
// for kalder/vendas/novos.
const PlantCase kPlanted[] = {
    {"CommonIntoFramework", "kalder2/common/Rotinas.cpp", "framework/C_Form5.h", "kalder2/common",
        "kalder2/framework"},
    {"FrameworkIntoBridge", "kalder2/framework/C_Form5.h", "bridge/Library.h", "kalder2/framework",
        "kalder2/bridge"},
    {"FeatureIntoBridge", "kalder2/orders/U_DigitacaoPedido.cpp", "bridge/U_Erro.h", "kalder2/orders",
        "kalder2/bridge"},
    {"ServicesIntoOrders", "kalder2/services/U_CEP.cpp", "orders/U_DigitacaoPedido.h", "kalder2/services",
        "kalder2/orders"},
    {"BesideTheFileStillCounts", "kalder2/framework/C_Filter.cpp", "../bridge/Library.h", "kalder2/framework",
        "kalder2/bridge"},
    {"AngleBrackets", "kalder2/common/NumEdit.cpp", "<bridge/Library.h>", "kalder2/common", "kalder2/bridge"},
    {"PluginIntoTheOther", "kalder/Kalder.cpp", "framework/C_Form5.h", "kalder", "kalder2/framework"},
    {"PlatformIntoPlugin", "platform/vcl/Form.cpp", "common/Rotinas.h", "platform/vcl", "kalder2/common"},
    {"DataIntoWindows", "platform/data/Query.cpp", "vcl/Form.h", "platform/data", "platform/vcl"},
    {"HostIntoOrders", "host/Session.cpp", "kalder2/orders/U_DigitacaoPedido.h", "host", "kalder2/orders"},
    {"FolderWithoutARow", "kalder2/invoices/U_Nota.cpp", "framework/C_Form5.h", "kalder2/invoices", "?"},
    {"FormsIntoPlugin", "platform/forms/MarcadoresSql.cpp", "framework/C_Form5.h", "platform/forms",
        "kalder2/framework"},
    {"WindowsIntoForms", "platform/vcl/Form.cpp", "forms/RegraEnter.h", "platform/vcl", "platform/forms"},
    {"FormsIntoReports", "platform/forms/RegraEnter.cpp", "report/Report.h", "platform/forms",
        "platform/report"},
    {"LoadListsIntoOrders", "kalder2/loadlists/SqlRomaneio.cpp", "orders/U_DigitacaoPedido.h",
        "kalder2/loadlists", "kalder2/orders"},
    {"ExtendedIntoTheExports", "kalder2/printing/extended/MembrosEstendidos.cpp",
        "printing/exportacoes/Exportacoes.h", "kalder2/printing/extended", "kalder2/printing/exportacoes"},
    {"PrintingIntoTheExtendedFamily", "kalder2/printing/LeituraJanela.cpp",
        "printing/extended/U_ImpressaoEstendida.h", "kalder2/printing", "kalder2/printing/extended"},
    {"ParametersFrameworkIntoTheWindow", "kalder/framework/C_DetailGridXE.cpp",
        "vendas/U_ParametrosVendaDetalhe.h", "kalder/framework", "kalder/vendas"},
    {"ParametersCommonIntoTheFramework", "kalder/common/RotinasXE.cpp", "framework/C_Global_FormXE.h",
        "kalder/common", "kalder/framework"},
    {"ParametersRowIntoTheWindow", "kalder/parametros/ParametrosVendaPadroes.cpp",
        "vendas/U_ParametrosVenda.h", "kalder/parametros", "kalder/vendas"},
    {"TabIntoItsWindow", "kalder/vendas/abas/AbaPedido.cpp", "vendas/U_ParametrosVendaDetalhe.h",
        "kalder/vendas/abas", "kalder/vendas"},
    {"DialogIntoATab", "kalder/vendas/dialogos/ListaFilhaParametros.cpp", "vendas/abas/AbaPedido.h",
        "kalder/vendas/dialogos", "kalder/vendas/abas"},
    {"MakersIntoATab", "kalder/vendas/controles/ParametrosVendaMembros.cpp", "vendas/abas/AbaFrete.h",
        "kalder/vendas/controles", "kalder/vendas/abas"},
    {"RulesIntoAWindowBase", "kalder/regras/ParametrosVendaVerificacoes.cpp", "framework/C_DetailGridXE.h",
        "kalder/regras", "kalder/framework"},
    {"RulesIntoTheMakers", "kalder/regras/ParametrosVendaJobs.cpp", "vendas/controles/ControlesAbas.h",
        "kalder/regras", "kalder/vendas/controles"},
    {"ParametersFolderWithoutARow", "kalder/vendas/novos/U_X.cpp", "framework/C_Global_FormXE.h",
        "kalder/vendas/novos", "?"},
    {"PriceReleaseIntoLoadLists", "kalder2/pricerelease/RegrasLiberacao.cpp",
        "loadlists/U_Adiciona_Pedido_Romaneio.h", "kalder2/pricerelease", "kalder2/loadlists"},
};

// The last argument generates the test name suffixes, which googletest requires to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Upward, PlantedInclude, testing::ValuesIn(kPlanted), testsupport::CaseName());

struct DirectionCase
{
    const char* name;
    const char* from;
    const char* to;
    bool allowed;
};

class Direction : public testing::TestWithParam<DirectionCase>
{
};

// No file is touched apart from the floor table, so a pair may name floors that have no code.
TEST_P(Direction, FollowsTheTable)
{
    const DirectionCase& c = GetParam();
    EXPECT_EQ(treecheck::MayInclude(QLatin1String(c.from), QLatin1String(c.to)), c.allowed);
}

const DirectionCase kDirections[] = {
    {"BridgeUsesOrders", "kalder2/bridge", "kalder2/orders", true},
    {"OrdersOpenLoadLists", "kalder2/orders", "kalder2/loadlists", true},
    {"LoadListsNotTheOrders", "kalder2/loadlists", "kalder2/orders", false},
    {"PriceReleaseNotTheOrders", "kalder2/pricerelease", "kalder2/orders", false},
    {"OrdersUseServices", "kalder2/orders", "kalder2/services", true},
    {"PrintingStaysApartFromOrders", "kalder2/printing", "kalder2/orders", false},
    {"FrameworkUsesCommon", "kalder2/framework", "kalder2/common", true},
    {"CommonUsesThePlatform", "kalder2/common", "platform/vcl", true},
    {"CommonNotTheFramework", "kalder2/common", "kalder2/framework", false},
    {"PluginsApart", "kalder", "kalder2/common", false},
    {"HostUsesTheCertificateContract", "host", "kalder2/printing", true},
    {"HostNotTheOrders", "host", "kalder2/bridge", false},
    {"PlatformNotThePlugins", "platform/rtl", "kalder2/common", false},
    {"ReportOnWindows", "platform/report", "platform/vcl", true},
    {"RtlOnNothing", "platform/rtl", "platform/data", false},
    {"UnknownLayer", "kalder2/common", "platform/unknown", false},
    {"FormsOnWindows", "platform/forms", "platform/vcl", true},
    {"BothPluginsUseForms", "kalder", "platform/forms", true},
    {"FrameworkUsesForms", "kalder2/framework", "platform/forms", true},
    {"DataNotForms", "platform/data", "platform/forms", false},
    {"TheWindowMakesItsTabs", "kalder/vendas", "kalder/vendas/abas", true},
    {"TabsUseTheirDialogs", "kalder/vendas/abas", "kalder/vendas/dialogos", true},
    {"TabsUseTheRules", "kalder/vendas/abas", "kalder/regras", true},
    {"RulesNoWindowBase", "kalder/regras", "kalder/framework", false},
    {"RulesNotTheTabs", "kalder/regras", "kalder/vendas/abas", false},
    {"DialogsNotTheTabs", "kalder/vendas/dialogos", "kalder/vendas/abas", false},
    {"TheEntryOpensTheList", "kalder/entry", "kalder/vendas", true},
};

INSTANTIATE_TEST_SUITE_P(Table, Direction, testing::ValuesIn(kDirections), testsupport::CaseName());

// Covers both plug-ins, but only arrows that start in a subfolder and stay inside the same
// plug-in; permissions to use the platform may go unused. Joining the list makes a failure print
// the arrows themselves.
TEST(IncludeDirections, EveryArrowBetweenTheSalesFoldersIsUsed)
{
    EXPECT_EQ(treecheck::UnusedArrows(QStringLiteral(VELMORO_SOURCE_DIR)).join(u'\n').toStdString(), "");
}

// A circle of includes makes every unit in it depend on all the others.
TEST(IncludeDirections, NoUnitsOfTheParametersPlugInIncludeEachOtherInACircle)
{
    // The real tree is held to this for kalder alone.
    EXPECT_EQ(treecheck::UnitCycles(QStringLiteral(VELMORO_SOURCE_DIR), QStringLiteral("kalder"))
                  .join(u'\n')
                  .toStdString(),
        "");
}

// The circle exists between units, not between headers: A.h includes B.h, B.cpp includes C.h and
// C.cpp includes A.h. Following headers alone would stop at B.h, so this shows that a header and
// its source are merged into one unit.
TEST(IncludeDirections, ACircleOfIncludesIsFound)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString root = tree.path();
    Write(root + QStringLiteral("/kalder/vendas/A.h"), "#include \"vendas/abas/B.h\"\n");
    // B.h and C.h include nothing but have to exist, or the includes that name them would resolve
    // to no file and add no edge.
    Write(root + QStringLiteral("/kalder/vendas/abas/B.h"), "#pragma once\n");
    Write(root + QStringLiteral("/kalder/vendas/abas/B.cpp"), "#include \"vendas/abas/C.h\"\n");
    Write(root + QStringLiteral("/kalder/vendas/abas/C.h"), "#pragma once\n");
    Write(root + QStringLiteral("/kalder/vendas/abas/C.cpp"), "#include \"vendas/A.h\"\n");
    // D leads into the circle but nothing leads back to it, so it must not be listed.
    Write(root + QStringLiteral("/kalder/vendas/abas/D.cpp"), "#include \"vendas/A.h\"\n");
    // Units are sorted by character code, so the capital in vendas/A comes before vendas/abas.
    EXPECT_EQ(treecheck::UnitCycles(root, QStringLiteral("kalder")).join(u'\n').toStdString(),
        "kalder/vendas/A, kalder/vendas/abas/B, kalder/vendas/abas/C");
    EXPECT_TRUE(treecheck::UnitCycles(root, QStringLiteral("kalder2")).isEmpty());
}

TEST(IncludeDirections, TheFloorTableReadsRowsAndSkipsComments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/Floors.txt");
    // The comment line holds a colon, so it would be read as a row if the "#" were not checked
    // first. The double space must not yield an empty floor name.
    Write(path, "# a comment: not a row\nkalder2/orders:  kalder2/loadlists platform/*\nplatform/rtl:\n");
    const auto table = treecheck::ReadFloorTable(path);
    // Stops the test here on a wrong count, before at() could throw for a missing row.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(QStringLiteral("kalder2/orders")),
        QSet<QString>({QStringLiteral("kalder2/loadlists"), QStringLiteral("platform/*")}));
    // A row with nothing after the colon still counts as a known floor that may use no other,
    // unlike a floor with no row at all.
    EXPECT_TRUE(table.at(QStringLiteral("platform/rtl")).isEmpty());
}

TEST(IncludeDirections, FloorOfAPath)
{
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("kalder2/printing/extended/U_X.cpp")),
        u"kalder2/printing/extended");
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("kalder2/printing/U_X.cpp")), u"kalder2/printing");
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("kalder/vendas/abas/AbaPedido.h")), u"kalder/vendas/abas");
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("kalder/regras/X.cpp")), u"kalder/regras");
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("platform/vcl/Form.h")), u"platform/vcl");
    // A file directly in kalder has the floor "kalder", whereas one directly in kalder2 or
    // platform would have none.
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("kalder/Kalder.cpp")), u"kalder");
    EXPECT_EQ(treecheck::FloorOf(QStringLiteral("host/Session.cpp")), u"host");
    // Test code has no floor, so includes that lead to it are not judged.
    EXPECT_TRUE(treecheck::FloorOf(QStringLiteral("tests/support/TestMain.cpp")).isEmpty());
}

} // namespace
