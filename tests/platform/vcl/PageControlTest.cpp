// The page control's tabs on several lines, the click that focuses it and
// the Ctrl+Tab that moves the page control around the focus.

#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// Page i starts with caption i, and failure messages rely on that order. The texts are UTF-8 and
// are read with fromUtf8.
const char* const kCaptions[] = {"Parâmetros Gerais", "Estoque", "Pedido", "Faturamento", "Frete",
    "Expedição", "Recepção de Produtos", "ICMS", "Crédito e Cobrança", "Certificado Inspeção Sanitária"};

// A window with an edit above the outer page control, whose first page
// holds an edit and an inner page control with an edit on each page.
class Paginas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = new TForm(&ui.App());
        form->Created();
        new QVBoxLayout(form);
        topo = Edit(form, "topo");
        externo = new TPageControl(form);
        externo->SetName(QStringLiteral("externo"));
        externo->SetParent(form);
        for (const char* caption : kCaptions) {
            auto* page = new TTabSheet(form);
            page->SetCaption(QString::fromUtf8(caption));
            page->SetPageControl(externo);
            new QVBoxLayout(page);
            paginas.push_back(page);
        }
        // Needs the outer pages, so it comes after the loop; the inner page control joins it on
        // the first page.
        noExterno = Edit(paginas[0], "noExterno");
        interno = new TPageControl(form);
        interno->SetName(QStringLiteral("interno"));
        interno->SetParent(paginas[0]);
        for (const char* caption : {"Transferência", "Pré-Cadastro de Cliente", "Permissões"}) {
            auto* page = new TTabSheet(form);
            page->SetCaption(QString::fromUtf8(caption));
            page->SetPageControl(interno);
            new QVBoxLayout(page);
            internas.push_back(page);
            // One edit for each inner page, at the same index as its page in internas.
            noInterno.push_back(Edit(page, "noInterno"));
        }
        memo = new TMemo(form);
        memo->SetName(QStringLiteral("memo"));
        memo->SetParent(internas[0]);
        // The handlers are set after the pages are built, so mudancas records nothing from the
        // setup.
        externo->OnChange = [this](TObject*) { mudancas << QStringLiteral("externo"); };
        interno->OnChange = [this](TObject*) { mudancas << QStringLiteral("interno"); };
        // The width matters: at 520 pixels the ten captions need more than one line.
        form->resize(520, 400);
    }

    // The component count makes the names differ: "noInterno" is asked for three times, and the
    // form gains components in between.
    TEdit* Edit(TWinControl* parent, const char* name)
    {
        auto* edit = new TEdit(form);
        edit->SetName(QString::fromUtf8(name) + QString::number(form->ComponentCount()));
        edit->SetParent(parent);
        return edit;
    }

    // Layout work arrives as posted events, and handling one can post another, so several rounds
    // are run before positions are read.
    void Mostra()
    {
        form->Show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Sends a press and a release to the middle of the tab, in the tab bar's own coordinates. Call
    // it after Mostra, when the tabs have their places.
    static void Clica(TPageControl* pages, int index)
    {
        QTabBar* bar = pages->tabBar();
        const QPoint ponto = pages->TabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, ponto, bar->mapToGlobal(ponto), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        // The button state is the one after the event, so a release of the only pressed button
        // carries NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, ponto, bar->mapToGlobal(ponto), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }

    ScriptedUi ui;
    TForm* form = nullptr;
    TEdit* topo = nullptr;
    TPageControl* externo = nullptr;
    TPageControl* interno = nullptr;
    std::vector<TTabSheet*> paginas;
    std::vector<TTabSheet*> internas;
    TEdit* noExterno = nullptr;
    std::vector<TEdit*> noInterno;
    TMemo* memo = nullptr;
    // Names of the page controls whose OnChange ran, in order; a repeated change would show as a
    // second entry.
    QStringList mudancas;
};

TEST_F(Paginas, OnSeveralLinesEveryTabShowsWholeInsideTheBarAndNoScrollArrowAppears)
{
    externo->SetMultiLine(true);
    Mostra();
    QTabBar* bar = externo->tabBar();
    // Distinct top edges, which is the number of lines in use.
    QSet<int> linhas;
    for (int i = 0; i < externo->PageCount(); ++i) {
        const QRect r = externo->TabRect(i);
        linhas.insert(r.top());
        EXPECT_TRUE(bar->rect().contains(r)) << kCaptions[i];
        const int texto = bar->fontMetrics().horizontalAdvance(externo->tabText(i));
        EXPECT_GT(r.width(), texto) << kCaptions[i];
        // Comparing with earlier tabs only covers each pair once, 45 pairs for ten tabs.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(externo->TabRect(j))) << kCaptions[i] << " over " << kCaptions[j];
    }
    EXPECT_GE(linhas.size(), 2) << "ten tabs do not fit on one line of 520 pixels";
    // The lowest edge of the tabs. QRect::bottom() is the last row inside the rectangle, so one is
    // added to get the edge the bar's height must equal.
    int fundo = 0;
    for (int i = 0; i < externo->PageCount(); ++i)
        fundo = qMax(fundo, externo->TabRect(i).bottom() + 1);
    EXPECT_EQ(bar->height(), fundo);
    // The chosen tab's line sits next to its page, the others above it in turn.
    const int ultima = externo->PageCount() - 1;
    EXPECT_EQ(externo->TabRect(0).bottom() + 1, fundo);
    // Choosing the last tab brings its line down to the page and sends the line of tab 0 up;
    // choosing tab 0 again undoes it.
    externo->SetActivePageIndex(ultima);
    EXPECT_EQ(externo->TabRect(ultima).bottom() + 1, fundo);
    EXPECT_LT(externo->TabRect(0).bottom() + 1, fundo);
    externo->SetActivePageIndex(0);
    // Qt's tab bar scrolls with tool buttons when its tabs do not fit, so any that exist must stay
    // hidden.
    for (QToolButton* seta : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(seta->isVisible());
    EXPECT_GE(paginas[0]->mapTo(externo, QPoint(0, 0)).y(), bar->height())
        << "the page starts below the tabs";

    // Wider, fewer lines; a hidden tab leaves no gap.
    const int antes = bar->height();
    form->resize(1300, 400);
    QCoreApplication::processEvents();
    EXPECT_LT(externo->tabBar()->height(), antes);
    paginas[1]->SetTabVisible(false);
    EXPECT_TRUE(externo->TabRect(1).isEmpty());
    // right() is the last column inside tab 0, so tab 2 starts one further when hidden tab 1 takes
    // no room.
    EXPECT_EQ(externo->TabRect(2).left(), externo->TabRect(0).right() + 1);
}

TEST_F(Paginas, ATabRenamedOrInANewFontIsMeasuredAgain)
{
    // The bar keeps its tabs' sizes between measures: what changes a tab
    // must reach them.
    externo->SetMultiLine(true);
    Mostra();
    QTabBar* bar = externo->tabBar();
    const int antes = externo->TabRect(1).width();
    paginas[1]->SetCaption(QStringLiteral("Estoque e Reservas de Produtos"));
    QCoreApplication::processEvents();
    const QRect renomeada = externo->TabRect(1);
    EXPECT_GT(renomeada.width(), bar->fontMetrics().horizontalAdvance(externo->tabText(1)));
    EXPECT_GT(renomeada.width(), antes);
    QFont maior = bar->font();
    maior.setPointSize(maior.pointSize() * 2);
    // The texts stay the same here and only the font changes, so sizes remembered by text alone
    // would now be too small.
    bar->setFont(maior);
    QCoreApplication::processEvents();
    for (int i = 0; i < externo->PageCount(); ++i) {
        EXPECT_GT(externo->TabRect(i).width(), QFontMetrics(maior).horizontalAdvance(externo->tabText(i)))
            << kCaptions[i];
        EXPECT_TRUE(bar->rect().contains(externo->TabRect(i))) << kCaptions[i];
    }
}

// A plain Qt tab bar, to measure tabs as Qt does.
class Gemea : public QTabWidget
{
public:
    // tabSizeHint is protected in QTabBar; this makes it callable from the test.
    struct Barra : QTabBar
    {
        using QTabBar::tabSizeHint;
    };
    explicit Gemea(QWidget* parent)
        : QTabWidget(parent)
    {
        // Qt wants the tab bar replaced before any tab is added, and the tab widget then owns it.
        setTabBar(barra);
    }
    // Created by its initializer before the constructor's body runs, so it is ready for setTabBar.
    Barra* barra = new Barra;
};

TEST_F(Paginas, EachTabKeepsQtsSizeThroughTheChangesOfItsBar)
{
    // The bar keeps each tab's size by what the tab is made of; after each
    // change every tab measures as Qt measures a bar made the same way.
    Mostra();
    // Builds a new twin after each step with the same texts, visibility, enabled state and current
    // tab, then compares widths. Hidden tabs are skipped, as they have no place in the bar.
    auto confere = [&](const char* passo) {
        QCoreApplication::processEvents();
        // A child of the same form, so that it gets its font and style from the same place; it is
        // gone again when the step ends.
        Gemea gemea(form);
        for (int i = 0; i < externo->PageCount(); ++i) {
            gemea.addTab(new QWidget, externo->tabText(i));
            gemea.setTabVisible(i, externo->isTabVisible(i));
            gemea.setTabEnabled(i, externo->isTabEnabled(i));
        }
        gemea.setCurrentIndex(externo->currentIndex());
        for (int i = 0; i < externo->PageCount(); ++i) {
            if (!externo->isTabVisible(i))
                continue;
            EXPECT_EQ(externo->TabRect(i).width(), gemea.barra->tabSizeHint(i).width())
                << passo << ": " << qPrintable(externo->tabText(i));
        }
    };
    // The steps build on each other, so their order and indexes belong together. After
    // "Integração" moves to 0, index 4 is "Faturamento" and index 3 is "Pedido", which is removed.
    // Then index 0 is hidden, which makes index 1, "Parâmetros Gerais", the first tab that can be
    // seen.
    const std::pair<const char*, std::function<void()>> passos[] = {
        {"as made", [] {}},
        {"a page added last",
            [&] {
                auto* page = new TTabSheet(form);
                page->SetCaption(QStringLiteral("Integração"));
                page->SetPageControl(externo);
            }},
        {"the last page moved first", [&] { externo->Pages(externo->PageCount() - 1)->SetPageIndex(0); }},
        {"another page chosen", [&] { externo->SetActivePageIndex(4); }},
        {"the page before the chosen one removed", [&] { externo->Pages(3)->SetPageControl(nullptr); }},
        {"a page renamed", [&] { paginas[5]->SetCaption(QStringLiteral("Expedição e Carregamento")); }},
        {"the first tab hidden", [&] { externo->Pages(0)->SetTabVisible(false); }},
        {"a page disabled", [&] { externo->Pages(2)->SetEnabled(false); }},
        {"the first chosen", [&] { externo->SetActivePageIndex(1); }},
    };
    for (const auto& [passo, faz] : passos) {
        faz();
        confere(passo);
    }
}

// With a single line, the default, TabRect must agree exactly with Qt's own tabRect.
TEST_F(Paginas, OneLineStaysAsItWas)
{
    Mostra();
    EXPECT_FALSE(externo->MultiLine());
    for (int i = 0; i < externo->PageCount(); ++i)
        EXPECT_EQ(externo->TabRect(i), externo->tabBar()->tabRect(i));
}

struct CasoClique
{
    const char* name;
    bool MultiLine;
};
// Paginas is already a googletest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CliqueNaAba : public Paginas, public ::testing::WithParamInterface<CasoClique>
{
};

TEST_P(CliqueNaAba, ChoosesItsPageGivesThePageControlTheFocusAndOnChangingMayRefuse)
{
    externo->SetMultiLine(GetParam().MultiLine);
    Mostra();
    // The focus starts deep inside the page that the click will hide, so it has to be moved out.
    noInterno[0]->SetFocus();
    // A tab of the last line when there are several.
    const int alvo = externo->PageCount() - 1;
    Clica(externo, alvo);
    EXPECT_EQ(externo->ActivePageIndex(), alvo);
    // The same focus seen from both sides: Qt names the tab bar, the form names the page control
    // that holds it.
    EXPECT_EQ(QApplication::focusWidget(), externo->tabBar());
    EXPECT_EQ(form->ActiveControl(), externo);
    EXPECT_EQ(mudancas, QStringList({"externo"}));

    // Captured by reference, so one handler first refuses and, once this is true, lets the same
    // click through.
    bool permite = false;
    externo->OnChanging = [&](TObject*, bool& allow) { allow = permite; };
    Clica(externo, 2);
    EXPECT_EQ(externo->ActivePageIndex(), alvo) << "refused";
    permite = true;
    Clica(externo, 2);
    EXPECT_EQ(externo->ActivePageIndex(), 2);
}

const CasoClique kCliques[] = {{"UmaLinha", false}, {"VariasLinhas", true}};
INSTANTIATE_TEST_SUITE_P(Paginas, CliqueNaAba, ::testing::ValuesIn(kCliques), testsupport::CaseName());

// Ctrl+Tab and Ctrl+Shift+Tab from where the focus is.
struct CasoTecla
{
    const char* name;
    // Where the focus is: "topo", "externo" (the outer page's edit),
    // "barraExterna", "interno" (the inner page's edit), "barraInterna",
    // "memo" (on the inner page).
    const char* Foco;
    // True sends Ctrl+Tab, false Ctrl+Shift+Tab.
    bool Adiante;
    // Which page control moves, to which page, and where the focus ends.
    const char* Move;
    // Both page controls start on page 0, so going back wraps to the last page: 9 of the outer
    // ten, 2 of the inner three.
    int Pagina;
    const char* FocoFinal;
};

class CtrlTab : public Paginas, public ::testing::WithParamInterface<CasoTecla>
{
};

TEST_P(CtrlTab, MovesTheInnermostPageControlAroundTheFocusOrTheWindowsFirst)
{
    const CasoTecla& c = GetParam();
    externo->SetMultiLine(true);
    interno->SetMultiLine(true);
    Mostra();
    // Used for the starting place and for the final one, so the names in kTeclas must be keys
    // here; value() gives null for any other.
    const QMap<QString, QWidget*> lugares = {{"topo", topo->Widget()}, {"externo", noExterno->Widget()},
        {"barraExterna", externo->tabBar()}, {"interno", noInterno[0]->Widget()},
        {"barraInterna", interno->tabBar()}, {"memo", memo->FocusWidget()}};
    QWidget* foco = lugares.value(QLatin1String(c.Foco));
    foco->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // The key means nothing if the focus is elsewhere, so the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), foco);
    // Qt reports Tab with Shift as Key_Backtab and still sets the Shift modifier.
    ScriptedUi::Key(foco, c.Adiante ? Qt::Key_Tab : Qt::Key_Backtab,
        c.Adiante ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier, QString());
    QCoreApplication::processEvents();
    TPageControl* movido = QLatin1String(c.Move) == QLatin1String("externo") ? externo : interno;
    // The other page control must stay on page 0, so one press cannot move both.
    TPageControl* parado = movido == externo ? interno : externo;
    EXPECT_EQ(movido->ActivePageIndex(), c.Pagina);
    EXPECT_EQ(parado->ActivePageIndex(), 0);
    EXPECT_EQ(mudancas, QStringList({QLatin1String(c.Move)})) << "a choice of the user";
    EXPECT_EQ(QApplication::focusWidget(), lugares.value(QLatin1String(c.FocoFinal)));
}

// From topo, outside both, the outer control moves and the focus stays put. From inside a page the
// nearest control moves, and since that page is hidden the focus ends on its tabs: "interno"
// forward goes from inner page 0 to 1 and ends on "barraInterna".
const CasoTecla kTeclas[] = {
    {"ForaDeTodasMoveAPrimeira", "topo", true, "externo", 1, "topo"},
    {"ForaDeTodasParaTras", "topo", false, "externo", 9, "topo"},
    {"NaPaginaExterna", "externo", true, "externo", 1, "barraExterna"},
    {"NasAbasExternas", "barraExterna", false, "externo", 9, "barraExterna"},
    {"NaPaginaInterna", "interno", true, "interno", 1, "barraInterna"},
    {"NaPaginaInternaParaTras", "interno", false, "interno", 2, "barraInterna"},
    {"NasAbasInternas", "barraInterna", true, "interno", 1, "barraInterna"},
    {"NumMemo", "memo", true, "interno", 1, "barraInterna"},
};
INSTANTIATE_TEST_SUITE_P(Paginas, CtrlTab, ::testing::ValuesIn(kTeclas), testsupport::CaseName());

TEST_F(Paginas, CtrlTabSkipsHiddenTabsAndOnChangingMayRefuse)
{
    Mostra();
    noExterno->SetFocus();
    paginas[1]->SetTabVisible(false);
    ScriptedUi::Key(noExterno->Widget(), Qt::Key_Tab, Qt::ControlModifier, QString());
    EXPECT_EQ(externo->ActivePageIndex(), 2);
    externo->OnChanging = [](TObject*, bool& allow) { allow = false; };
    // The first press left the focus on the tabs, so the second is sent there; a refusal in
    // OnChanging holds for keys as for clicks, and page 2 stays.
    ScriptedUi::Key(externo->tabBar(), Qt::Key_Tab, Qt::ControlModifier, QString());
    EXPECT_EQ(externo->ActivePageIndex(), 2);
}

TEST_F(Paginas, AnInnerPageControlWithOneTabLeavesCtrlTabToTheOuterOne)
{
    // With one tab left the inner control has nowhere to go, so the key passes to the outer one,
    // which moves from page 0 to 1 and takes the focus on its tabs.
    internas[1]->SetTabVisible(false);
    internas[2]->SetTabVisible(false);
    Mostra();
    noInterno[0]->SetFocus();
    ScriptedUi::Key(noInterno[0]->Widget(), Qt::Key_Tab, Qt::ControlModifier, QString());
    EXPECT_EQ(externo->ActivePageIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), externo->tabBar());
}

} // namespace
