/*
 * Builds a window's tool bar block and a list window's buttons on a real form, then reads back the
 * layouts and enabled states. Each test gets a fresh form from the fixture. The layout test
 * compares object names in order, while the parameterised suite reuses the same fixture and runs
 * once per row of kBotoes. Each run sets starting states and visibility first, makes one call to
 * AtivaBotoesLista, and then expects a button and its menu item to end in the same state.
 */
#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/BarraJanela.h"
#include "forms/Componentes.h"

#include "vcl/Bevel.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Graphics.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QLayout>
#include <QVBoxLayout>

namespace {

class BarraJanela : public testing::Test
{
protected:
    void SetUp() override
    {
        janela = new vcl::TForm(&ui.App());
        janela->Created();
    }
    // Runs before the fixture's members are destroyed, so the form goes while the application held
    // by `ui` still exists.
    void TearDown() override { delete janela; }

    testsupport::ScriptedUi ui;
    vcl::TForm* janela = nullptr;
};

// The widgets a layout holds, by object name, in order.
QStringList Nomes(QLayout* layout)
{
    QStringList nomes;
    // A layout item may be a spacer or a nested layout, for which widget() is null. Those are
    // skipped, so the list can be shorter than count().
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* w = layout->itemAt(i)->widget())
            nomes << w->objectName();
    }
    return nomes;
}

TEST_F(BarraJanela, ThePanelTopsTheWindowAndTheWindowsControlsStackBelowIt)
{
    auto* barra = rtl::Novo<vcl::TPanel>(janela, QStringLiteral("Panel_ToolBar"));
    auto* topo = rtl::Novo<vcl::TPanel>(janela, QStringLiteral("Panel_TopToolBar"));
    auto* ferramentas = rtl::Novo<vcl::TToolBar>(janela, QStringLiteral("ToolBar1"));
    auto* separador = rtl::Novo<vcl::TPanel>(janela, QStringLiteral("Panel_Separator_1"));
    auto* linha = rtl::Novo<vcl::TBevel>(janela, QStringLiteral("Bevel_Panel"));
    QVBoxLayout* layout = forms::MontaBarraJanela(*janela, barra, topo, ferramentas, separador, linha);
    // The edit gets its parent only after the bar is mounted. Finding it second in the window's
    // layout shows that later controls land below the bar.
    auto* campo = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("Campo"));
    campo->SetParent(janela);

    EXPECT_EQ(janela->layout(), layout);
    EXPECT_EQ(Nomes(layout), QStringList({"Panel_ToolBar", "Campo"}));
    // The bar panel has a layout of its own, and its parts follow the order in which they were
    // passed to MontaBarraJanela.
    EXPECT_EQ(Nomes(barra->Widget()->layout()),
        QStringList({"Panel_TopToolBar", "ToolBar1", "Panel_Separator_1", "Bevel_Panel"}));
    EXPECT_EQ(topo->Widget()->maximumHeight(), 5);
    EXPECT_EQ(separador->Widget()->maximumHeight(), 2);
    EXPECT_EQ(linha->Shape(), vcl::bsBottomLine);
    EXPECT_EQ(ferramentas->ButtonWidth(), 70);
    EXPECT_EQ(ferramentas->ButtonHeight(), 26);
    // The list type is spelled out because the elements are pointers to different classes, from
    // which no common type would be deduced. The name streamed at the end tells which control
    // failed.
    for (vcl::TControl* branco : std::initializer_list<vcl::TControl*>{barra, topo, ferramentas, separador})
        EXPECT_EQ(branco->Color(), vcl::clWhite) << branco->Name().toStdString();
}

// The list window's buttons after a change of its rows or prohibitions.
// Every button starts in the state `antes`; a hidden one keeps it.
struct CasoBotoes
{
    const char* name;
    bool comLinhas;
    bool noInsert;
    bool noDelete;
    // The three visibility flags are applied before the call under test. Novo has no such flag and
    // keeps the visibility it was created with.
    bool alteraVisivel;
    bool excluiVisivel;
    bool imprimeVisivel;
    // Starting state of the buttons; the menu items start in the opposite one.
    bool antes;
    // From here on, the expected results, each checked on the button and again on its menu item.
    bool novo;
    bool altera;
    bool exclui;
    bool imprime;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoBotoes. A failure then prints the case name instead of the raw bytes of the struct.
void PrintTo(const CasoBotoes& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter interface is mixed in separately because BarraJanela already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class BotoesLista : public BarraJanela, public testing::WithParamInterface<CasoBotoes>
{
};

TEST_P(BotoesLista, FollowRowsAndProhibitionsAndTheMenuFollowsTheButtons)
{
    const CasoBotoes& c = GetParam();
    forms::TBotoesLista b{};
    b.Novo = forms::NovoBotao(janela, QStringLiteral("B_Novo"), QStringLiteral("Novo"), janela);
    b.Altera = forms::NovoBotao(janela, QStringLiteral("B_Altera"), QStringLiteral("Altera"), janela);
    b.Exclui = forms::NovoBotao(janela, QStringLiteral("B_Exclui"), QStringLiteral("Exclui"), janela);
    b.Imprime = forms::NovoBotao(janela, QStringLiteral("B_Imprime"), QStringLiteral("Imprime"), janela);
    b.Novo1 = forms::NovoItemMenu(janela, QStringLiteral("Novo1"), QStringLiteral("Novo"), {});
    b.Altera1 = forms::NovoItemMenu(janela, QStringLiteral("Altera1"), QStringLiteral("Altera"), {});
    b.Exclui1 = forms::NovoItemMenu(janela, QStringLiteral("Exclui1"), QStringLiteral("Exclui"), {});
    b.Imprime1 = forms::NovoItemMenu(janela, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), {});
    for (vcl::TSpeedButton* botao : {b.Novo, b.Altera, b.Exclui, b.Imprime})
        botao->SetEnabled(c.antes);
    // Starting opposite to the buttons proves that the items are really written. In
    // AHiddenChangeKeepsItsStateWithoutRows the Altera button starts and stays enabled, while
    // Altera1 starts disabled and must end enabled.
    for (vcl::TMenuItem* item : {b.Novo1, b.Altera1, b.Exclui1, b.Imprime1})
        item->SetEnabled(!c.antes);
    b.Altera->SetVisible(c.alteraVisivel);
    b.Exclui->SetVisible(c.excluiVisivel);
    b.Imprime->SetVisible(c.imprimeVisivel);

    forms::AtivaBotoesLista(b, c.comLinhas, c.noInsert, c.noDelete);

    EXPECT_EQ(b.Novo->Enabled(), c.novo);
    EXPECT_EQ(b.Altera->Enabled(), c.altera);
    EXPECT_EQ(b.Exclui->Enabled(), c.exclui);
    EXPECT_EQ(b.Imprime->Enabled(), c.imprime);
    EXPECT_EQ(b.Novo1->Enabled(), c.novo);
    EXPECT_EQ(b.Altera1->Enabled(), c.altera);
    EXPECT_EQ(b.Exclui1->Enabled(), c.exclui);
    EXPECT_EQ(b.Imprime1->Enabled(), c.imprime);
}

// A hidden button is the exception to the rules on rows and prohibitions. In
// AHiddenDeleteKeepsItsStateThoughProhibited there are rows and noDelete is true, yet Exclui is
// hidden and started enabled, so it is expected to stay enabled;
// TheDeleteProhibitionStopsDeleteOnly has it visible and expects it disabled.
const CasoBotoes kBotoes[] = {
    // name                               rows   noIns  noDel  altV   excV   impV   antes  novo   alt    exc
    // imp
    {"RowsAndNoProhibitions", true, false, false, true, true, true, false, true, true, true, true},
    {"NoRowsLeaveOnlyNew", false, false, false, true, true, true, true, true, false, false, false},
    {"TheInsertProhibitionStopsNewOnly", true, true, false, true, true, true, true, false, true, true, true},
    {"TheDeleteProhibitionStopsDeleteOnly", true, false, true, true, true, true, false, true, true, false,
        true},
    {"NoRowsAndEveryProhibition", false, true, true, true, true, true, true, false, false, false, false},
    {"AHiddenChangeKeepsItsStateWithoutRows", false, false, false, false, true, true, true, true, true, false,
        false},
    {"AHiddenDeleteKeepsItsStateThoughProhibited", true, false, true, true, false, true, true, true, true,
        true, true},
    {"AHiddenPrintKeepsItsStateWithRows", true, false, false, true, true, false, false, true, true, true,
        false},
};

INSTANTIATE_TEST_SUITE_P(BarraJanela, BotoesLista, testing::ValuesIn(kBotoes), testsupport::CaseName());

} // namespace
