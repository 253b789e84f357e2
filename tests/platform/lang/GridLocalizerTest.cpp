/*
 * Tests the grid texts translated from an ini file in which each section is a language and each
 * key a text. The fixture writes such a file to a temporary directory; tests load it, pick a
 * language by index and activate the localizer, since until then Translate returns the caller's
 * built-in text. The last test builds small owner trees to show how a grid reaches the active
 * localizer of its own application.
 */
#include "lang/GridLocalizer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

using namespace lang;

namespace {

// A bare component that is both a QObject and a TComponent, used as application, module, window
// and grid alike.
class TOwner : public QObject, public rtl::TComponent
{
public:
    explicit TOwner(rtl::TComponent* owner = nullptr)
        : QObject(owner ? owner->AsQObject() : nullptr)
        , rtl::TComponent(owner)
    {
        // Called from the body because the virtual AsQObject and ClassName resolve to this class
        // only once the base constructors have finished.
        RegisterWithOwner();
    }
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TOwner"); }
};

class GridLocalizer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The literal is split after \xa7 because a hex escape takes every hex digit that follows,
        // and the "a" of "alho" is one. NoDataToDisplay is left out of [English] so that a missing
        // translation can be tested.
        out.write("[English]\n"
                  "GroupByBox=Drag a column header here to group by that column\n"
                  "[Portuguese (Brazil)]\n"
                  "GroupByBox=Arraste um cabe\xc3\xa7"
                  "alho de coluna aqui para agrupar\n"
                  "NoDataToDisplay=<Sem dados para exibir>\n");
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(GridLocalizer, LoadsTheLanguagesOfTheFileInOrder)
{
    TcxLocalizer localizer(nullptr);
    // A failed load returns false and leaves no languages, and the same object can still load a
    // good file afterwards.
    EXPECT_FALSE(localizer.LoadFromFile(dir.filePath(QStringLiteral("missing.ini"))));
    EXPECT_EQ(localizer.LanguageCount(), 0);
    ASSERT_TRUE(localizer.LoadFromFile(file));
    EXPECT_EQ(localizer.Languages(), QStringList({"English", "Portuguese (Brazil)"}));
}

TEST_F(GridLocalizer, TheLanguageIndexIsClampedToTheFile)
{
    struct Case
    {
        int Index;
        int Expected;
    };
    // The file has two languages, so valid indexes are 0 and 1: 5 comes down to 1 and -3 goes up
    // to 0.
    const Case cases[] = {{1, 1}, {0, 0}, {5, 1}, {-3, 0}};
    TcxLocalizer localizer(nullptr);
    ASSERT_TRUE(localizer.LoadFromFile(file));
    for (const Case& c : cases) {
        localizer.SetLanguageIndex(c.Index);
        EXPECT_EQ(localizer.LanguageIndex(), c.Expected) << c.Index;
    }
}

TEST_F(GridLocalizer, TranslatesWhileActiveAndKeepsBuiltInTextsOtherwise)
{
    TcxLocalizer localizer(nullptr);
    ASSERT_TRUE(localizer.LoadFromFile(file));
    int changes = 0;
    // Three calls notify: selecting index 1, activating, and selecting index 0. The first counts
    // although the localizer is still inactive.
    const int listener = localizer.AddListener([&] { ++changes; });
    localizer.SetLanguageIndex(1);
    const QString builtIn = QStringLiteral("Drag a column header here");
    EXPECT_EQ(localizer.Translate(QStringLiteral("GroupByBox"), builtIn), builtIn); // not active yet
    localizer.SetActive(true);
    // The key is written in lower case here, so the lookup must ignore case.
    EXPECT_EQ(localizer.Translate(QStringLiteral("groupbybox"), builtIn),
        QStringLiteral("Arraste um cabeçalho de coluna aqui para agrupar"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("NoDataToDisplay"), QStringLiteral("<No data>")),
        QStringLiteral("<Sem dados para exibir>"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("Unknown"), QStringLiteral("as built")),
        QStringLiteral("as built"));
    // English has no NoDataToDisplay, so the built-in text is returned, not the Portuguese one.
    localizer.SetLanguageIndex(0);
    EXPECT_EQ(localizer.Translate(QStringLiteral("NoDataToDisplay"), QStringLiteral("<No data>")),
        QStringLiteral("<No data>"));
    EXPECT_EQ(changes, 3);
    localizer.RemoveListener(listener);
    localizer.SetActive(false);
    EXPECT_EQ(changes, 3);
}

TEST_F(GridLocalizer, AGridFindsTheActiveLocalizerOfItsApplication)
{
    TOwner app;
    // The localizer hangs from a module and the grid from a window, so the two meet only at app.
    // Find has to climb from the grid to the top owner and look down from there.
    auto* module = new TOwner(&app);
    auto* localizer = new TcxLocalizer(module);
    auto* window = new TOwner(&app);
    auto* grid = new TOwner(window);
    EXPECT_EQ(TcxLocalizer::Find(grid), nullptr); // not active
    localizer->SetActive(true);
    EXPECT_EQ(TcxLocalizer::Find(grid), localizer);
    TOwner otherApp;
    EXPECT_EQ(TcxLocalizer::Find(&otherApp), nullptr);
}

} // namespace
