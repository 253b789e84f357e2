// What the administrator sees and clicks in the parameters detail window at
// its own size: the NF-e choices of "Faturamento", the buttons the vertical
// grids draw and the lists their rows drop down, driven with the mouse.

#include "VendasFixture.h"
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "vendas/abas/AbaExpedicao.h"
#include "vendas/abas/AbaFaturamento.h"
#include "vendas/abas/AbaFaturamentoNotas.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxDBRadioGroup.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using vcl::TForm;
using vendastest::kDetalhe;

// Class names under which the driver is told to expect these modal dialogs.
const QString kExcecoes = QStringLiteral("TF_ParametrosVendaDetalheExcecoes");
const QString kEstacoes = QStringLiteral("TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao");

// Shared steps for tests that work on what is really drawn: show a page, find a row's button,
// click it at its own coordinates and pick up the editor that opens. Mostra comes first, because
// the positions read by the other helpers depend on a page that has been laid out.
class Tela : public vendastest::VendasTest
{
protected:
    // The page of that path shown in the window as it is, laid out.
    static QWidget* Mostra(TF_ParametrosVendaDetalhe& d, TForm& f, const QString& caminho)
    {
        Ativa(d, caminho);
        // Posted layout requests are delivered first, then grab renders the form and makes Qt
        // settle the geometry. The picture is thrown away; without these two steps the sizes and
        // positions read next could be those from before the page was shown.
        QCoreApplication::sendPostedEvents();
        (void)f.grab();
        return d.Aba(caminho)->Widget();
    }
    // A row of a grid brought into view, and where its button is drawn.
    static QPoint BotaoDaLinha(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha)
    {
        // The model is searched by caption because that is what it displays, but captions may
        // repeat. So the search takes all matches at any depth, and internalPointer decides which
        // index belongs to this very row.
        auto* arvore = qobject_cast<QTreeView*>(grade->FocusWidget());
        EXPECT_NE(arvore, nullptr);
        const QModelIndexList achados = arvore->model()->match(arvore->model()->index(0, 0), Qt::DisplayRole,
            linha->Caption(), -1, Qt::MatchExactly | Qt::MatchRecursive);
        for (const QModelIndex& i : achados)
            if (i.internalPointer() == linha)
                arvore->scrollTo(i);
        (void)arvore->viewport()->grab();
        // RowButtonRect answers in the coordinates of the grid's widget, while clicks are sent to
        // the tree's viewport, hence the mapping. An empty rectangle means that no button is drawn
        // and becomes (-1, -1), which callers test for.
        const QRect r = grade->RowButtonRect(linha);
        return r.isEmpty() ? QPoint(-1, -1) : arvore->viewport()->mapFrom(grade->Widget(), r.center());
    }
    // The click goes to the viewport, the child widget in which an item view receives its mouse
    // events. This overload would hide the one for speed buttons in the base class, so that one is
    // brought back below.
    static void Clica(vcl::TcxDBVerticalGrid* grade, const QPoint& ponto)
    {
        QWidget* vista = qobject_cast<QTreeView*>(grade->FocusWidget())->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, Qt::NoModifier, ponto);
    }
    using VendasTest::Clica;
    // The editor open in a grid (one closed waits for its deletion, hidden).
    template <class T> static T* Editor(QWidget* vista)
    {
        // The search is recursive and takes the first visible match; null means that no editor of
        // this type is open.
        for (T* e : vista->findChildren<T*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

// --- "Nota Fiscal Eletrônica" / "Geral"

TEST_F(Tela, TheNfeChoicesShowEveryOptionInsideThePageAndAClickStoresIt)
{
    // The starting values make the clicks provable: the format begins at 1 and the issuer at NULL,
    // and both must end at 2. The environment begins at 2 and has to return there after a detour
    // through 1.
    Altera(1,
        "utiliza_nfe = 1, identificacao_ambiente_nfe = 2, formato_impressao_danfe = 1, tipo_emissor = NULL",
        [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
            kalder::TAbaFaturamentoNotas& n = *d.AbaFaturamento->Notas;
            QWidget* pagina = Mostra(d, f, QStringLiteral("Faturamento/Nota Fiscal Eletrônica/Geral"));
            struct Grupo
            {
                // Used in failure messages to tell the groups apart.
                const char* nome;
                QList<QRadioButton*> botoes;
            };
            const Grupo grupos[] = {
                {"Identificação Ambiente",
                    {n.rgIdentificacaoAmbiente->Buttons(0), n.rgIdentificacaoAmbiente->Buttons(1)}},
                {"Formato DANFE", {n.rgFormatoDanfe->Buttons(0), n.rgFormatoDanfe->Buttons(1)}},
                {"Emissor", {n.cxDBRadioGroup4->Buttons(0), n.cxDBRadioGroup4->Buttons(1)}},
            };
            const QRect dentro = pagina->rect();
            for (const Grupo& g : grupos) {
                for (QRadioButton* b : g.botoes) {
                    // An ASSERT leaves this lambda and not the test, so Altera still closes the
                    // window and the checks after it still run.
                    ASSERT_NE(b, nullptr) << g.nome;
                    // Visibility is asked relative to the page, so the answer does not depend on
                    // whether the page's own ancestors are on screen.
                    EXPECT_TRUE(b->isVisibleTo(pagina)) << g.nome;
                    // The size hint is the room the button needs for its mark and its whole text;
                    // anything smaller would cut the caption.
                    EXPECT_GE(b->height(), b->sizeHint().height())
                        << g.nome << " " << b->text().toStdString();
                    EXPECT_GE(b->width(), b->sizeHint().width()) << g.nome << " " << b->text().toStdString();
                    // A button's own position is relative to its direct parent, so its corner is
                    // mapped to the page before the two rectangles are compared.
                    const QRect r(b->mapTo(pagina, QPoint(0, 0)), b->size());
                    EXPECT_TRUE(dentro.contains(r)) << g.nome << " " << b->text().toStdString();
                }
            }
            // Nor is any other control of the page cut by its edge.
            for (QWidget* w : pagina->findChildren<QWidget*>()) {
                // Buttons and line edits that are visible on the page are checked; labels and
                // containers are skipped. The radio buttons above are abstract buttons as well and
                // pass through here again.
                if (!w->isVisibleTo(pagina)
                    || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
                    continue;
                const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
                EXPECT_TRUE(dentro.contains(r)) << w->objectName().toStdString();
                // Less strict than the size hint used for the choices: a line edit may be lower
                // than it would like to be, but not lower than its minimum.
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
            }
            // Production and homologation are chosen with the mouse.
            EXPECT_TRUE(n.rgIdentificacaoAmbiente->Buttons(1)->isChecked());
            // Button 0 stands for the stored value 1 and button 1 for 2. Going to the first and
            // back shows that the group follows the mouse both ways, as clicking the button
            // already checked would prove nothing.
            QTest::mouseClick(n.rgIdentificacaoAmbiente->Buttons(0), Qt::LeftButton);
            EXPECT_TRUE(n.rgIdentificacaoAmbiente->Buttons(0)->isChecked());
            QTest::mouseClick(n.rgIdentificacaoAmbiente->Buttons(1), Qt::LeftButton);
            QTest::mouseClick(n.rgFormatoDanfe->Buttons(1), Qt::LeftButton);
            QTest::mouseClick(n.cxDBRadioGroup4->Buttons(1), Qt::LeftButton);
            EXPECT_TRUE(n.rgIdentificacaoAmbiente->Buttons(1)->isChecked());
            // Fills two codes of the row being edited before the save button is clicked.
            vendastest::ProntaParaGravar(*Lista()->MainTable);
            Clica(d.B_Grava);
            // A modal result is set once the save has gone through. It also makes FechaSemGravar
            // return at once, so the saved row is not cancelled.
            EXPECT_TRUE(f.CheckModalResult());
        });
    // The three columns are read back from the database as one string, in the order environment,
    // format, issuer.
    EXPECT_EQ(
        Visto("SELECT identificacao_ambiente_nfe || '/' || formato_impressao_danfe || '/' || tipo_emissor "
              "FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
        "2/2/2");
    SemErros();
}

// The test above ends with the environment it began with, so the stored change is proved here: 2
// before the window opens, one click on the first button, 1 after saving.
TEST_F(Tela, ClickingProductionStoresIt)
{
    Altera(1, "utiliza_nfe = 1, identificacao_ambiente_nfe = 2", [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        kalder::TAbaFaturamentoNotas& n = *d.AbaFaturamento->Notas;
        Mostra(d, f, QStringLiteral("Faturamento/Nota Fiscal Eletrônica/Geral"));
        QTest::mouseClick(n.rgIdentificacaoAmbiente->Buttons(0), Qt::LeftButton);
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        Clica(d.B_Grava);
        EXPECT_TRUE(f.CheckModalResult());
    });
    EXPECT_EQ(
        Visto("SELECT identificacao_ambiente_nfe FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "1");
    SemErros();
}

// The environment not chosen yet: Tab from the last field reaches each choice
// of the page in turn, and the space bar chooses homologation.
TEST_F(Tela, TabReachesEveryNfeChoice)
{
    // With the environment NULL no button of its group is checked, which is the state in which the
    // group still has to be reachable by keyboard.
    Altera(1, "utiliza_nfe = 1, identificacao_ambiente_nfe = NULL, tipo_emissor = NULL",
        [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
            kalder::TAbaFaturamentoNotas& n = *d.AbaFaturamento->Notas;
            Mostra(d, f, QStringLiteral("Faturamento/Nota Fiscal Eletrônica/Geral"));
            // The field just before the first group in the tab order, so that one Tab must land on
            // rgIdentificacaoAmbiente.
            n.edtPortaNfe->SetFocus();
            // The list names the base class because the groups are handled here as plain window
            // controls, in the order in which Tab must reach them.
            for (vcl::TWinControl* g : std::initializer_list<vcl::TWinControl*>{
                     n.rgIdentificacaoAmbiente, n.rgFormatoDanfe, n.cxDBRadioGroup4}) {
                // The active control is asked for again on each turn, so the key goes to whatever
                // the previous Tab reached. One wrong stop therefore makes the later ones fail
                // too.
                testsupport::ScriptedUi::Key(f.ActiveControl()->FocusWidget(), Qt::Key_Tab);
                EXPECT_EQ(f.ActiveControl(), g) << g->Name().toStdString();
            }
            // The loop has left the focus on the last group, so the walk restarts from the port
            // field.
            n.edtPortaNfe->SetFocus();
            testsupport::ScriptedUi::Key(f.ActiveControl()->FocusWidget(), Qt::Key_Tab);
            ASSERT_EQ(f.ActiveControl(), n.rgIdentificacaoAmbiente);
            // ActiveControl names the group, but the keyboard focus has to sit on a button inside
            // it: the first one, as nothing is chosen.
            EXPECT_EQ(f.focusWidget(), n.rgIdentificacaoAmbiente->Buttons(0));
            // Space is sent to the second button itself, not to the focused one. Index 1 is
            // expected after it, which is stored as 2.
            testsupport::ScriptedUi::Key(
                n.rgIdentificacaoAmbiente->Buttons(1), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            // Lets anything the key has queued run before the index is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(n.rgIdentificacaoAmbiente->ItemIndex(), 1);
            vendastest::ProntaParaGravar(*Lista()->MainTable);
            Clica(d.B_Grava);
            EXPECT_TRUE(f.CheckModalResult());
        });
    EXPECT_EQ(
        Visto("SELECT identificacao_ambiente_nfe FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "2");
    SemErros();
}

// --- the buttons of the expedition grid

struct CasoBotaoExpedicao
{
    const char* name;
    // Assignments for the UPDATE that Altera runs before the window opens; they decide whether the
    // button is enabled.
    const char* set;
    // The component name of the row, looked up in the window with FindComponent, not its caption
    // or column.
    const char* linha;
    const char* texto;
    int caixaria; // the dialog opened: 1 boxed goods, 0 bone-in, -1 the exceptions, -2 none
};

class BotaoExpedicao : public Tela, public ::testing::WithParamInterface<CasoBotaoExpedicao>
{
};

TEST_P(BotaoExpedicao, AClickOnTheDrawnButtonOpensItsDialogOnlyWhenEnabled)
{
    const CasoBotaoExpedicao& c = GetParam();
    Altera(1, c.set, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        kalder::TAbaExpedicao& a = *d.AbaExpedicao;
        Mostra(d, f, QStringLiteral("Expedição"));
        // Called before the rows are looked for on screen: a row inside a closed branch has no
        // place in the tree to click on.
        a.b_ExpandirClick(nullptr);
        auto* linha = dynamic_cast<vcl::TcxDBEditorRow*>(d.FindComponent(QLatin1String(c.linha)));
        ASSERT_NE(linha, nullptr);
        // The cast is unchecked and first() needs a non-empty list, so this holds for rows with
        // button properties and at least one button.
        const auto& botao
            = static_cast<vcl::TcxButtonEditProperties*>(linha->EditProperties())->Buttons.first();
        EXPECT_EQ(botao.Kind, vcl::bkText);
        EXPECT_EQ(botao.Caption, QString::fromUtf8(c.texto));
        EXPECT_EQ(botao.Hint, QString::fromUtf8(c.texto));
        // The code -2 marks a case whose button must be disabled; the other codes expect it
        // enabled.
        EXPECT_EQ(botao.Enabled, c.caixaria != -2);
        // The position is required in the disabled cases too, so that the click below really hits
        // the button and its silence is not due to a miss.
        const QPoint ponto = BotaoDaLinha(a.cxDBVerticalGrid1, linha);
        ASSERT_NE(ponto, QPoint(-1, -1)) << "every row of this grid draws its button";
        int abertos = 0;
        // The dialog runs inside the click, so its handler is registered beforehand. Code -2
        // registers none.
        if (c.caixaria >= 0)
            driver().ExpectModal(kEstacoes, [&](TForm& dialogo) {
                ++abertos;
                // The cast to a reference throws if another dialog was opened. The value compared
                // tells the two workstation buttons apart, since both open the same class: 1 for
                // boxed goods, 0 for bone-in.
                EXPECT_EQ(dynamic_cast<kalder::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao&>(dialogo)
                              .v_caixaria,
                    c.caixaria);
                // Ends the dialog; without a modal result it would not return to the click that
                // opened it.
                dialogo.SetModalResult(vcl::mrCancel);
            });
        else if (c.caixaria == -1)
            driver().ExpectModal(kExcecoes, [&](TForm& dialogo) {
                ++abertos;
                dialogo.SetModalResult(vcl::mrCancel);
            });
        Clica(a.cxDBVerticalGrid1, ponto);
        // Counts the handler's runs: one for codes 1, 0 and -1, and zero for -2. This also catches
        // a click that opens nothing although the button is enabled.
        EXPECT_EQ(abertos, c.caixaria == -2 ? 0 : 1);
    });
    SemErros();
}

// Both kinds of button appear enabled and disabled. For example, confirma_peso_expedicao_tendal =
// 0 turns the exceptions case from -1 into -2 with the same row and caption.
const CasoBotaoExpedicao kBotoesExpedicao[] = {
    {"TheExceptionsButtonOpensTheExceptions", "confirma_peso_expedicao_tendal = 1", "VG_EXCECOES",
        "Incluir exeções", -1},
    {"WithoutTheRailConfirmationTheExceptionsButtonDoesNothing", "confirma_peso_expedicao_tendal = 0",
        "VG_EXCECOES", "Incluir exeções", -2},
    {"TheBoxedGoodsButtonOpensItsWorkstations", "permissao_estacao_expedicao = 1",
        "VG_ESTACOES_TRABALHO_CAIXARIA", "Incluir Estações de Trabalho", 1},
    {"TheBoneInButtonOpensItsWorkstations", "permissao_estacao_expedicao = 1",
        "VG_ESTACOES_TRABALHO_CARNE_OSSO", "Incluir Estações de Trabalho", 0},
    {"WithoutThePermissionTheWorkstationsButtonDoesNothing", "permissao_estacao_expedicao = 0",
        "VG_ESTACOES_TRABALHO_CARNE_OSSO", "Incluir Estações de Trabalho", -2},
};
INSTANTIATE_TEST_SUITE_P(
    Tela, BotaoExpedicao, ::testing::ValuesIn(kBotoesExpedicao), testsupport::CaseName());

// --- the lookup rows of the billing grid

struct CasoPesquisaFaturamento
{
    const char* name;
    // The column the row displays, which may differ from the key column that the lookup writes.
    const char* coluna; // the row's column
    const char* escolha; // what is chosen in the lookup's first column
    const char* chave; // the key column written, and its value
    const char* valor;
};

class PesquisaFaturamento : public Tela, public ::testing::WithParamInterface<CasoPesquisaFaturamento>
{
protected:
    // The lookup tables are filled before the window opens and searches them, one choice for each
    // case: document 1, title kind DP and collection kind 10. CriaPesquisa comes last and makes
    // the form that Escolhe drives.
    void SetUp() override
    {
        Tela::SetUp();
        exec(conn(), R"SQL(
            INSERT INTO vorta.modelo_documento (id_modelo_documento, descricao) VALUES (1, 'Termo Simples');
            INSERT INTO vorta.modelo_documento_parametro (id_modelo_documento, nome) VALUES (1, 'SEQUENCIAL_ROMANEIO');
            INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
                (1, 'DP', 'Duplicata');
            INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (10, 'Boleto');
        )SQL");
        CriaPesquisa();
    }
};

TEST_P(PesquisaFaturamento, TheFocusedRowDrawsItsButtonAndAClickOnItOpensTheLookup)
{
    const CasoPesquisaFaturamento& c = GetParam();
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        vcl::TcxDBVerticalGrid* grade = d.AbaFaturamento->DBVerticalGrid_Faturamento;
        Mostra(d, f, QStringLiteral("Faturamento"));
        vcl::TcxDBEditorRow* linha = grade->RowByFieldName(QLatin1String(c.coluna));
        ASSERT_NE(linha, nullptr);
        EXPECT_EQ(static_cast<vcl::TcxButtonEditProperties*>(linha->EditProperties())->Buttons.first().Kind,
            vcl::bkEllipsis);
        // Only the focused row shows its button.
        EXPECT_EQ(BotaoDaLinha(grade, linha), QPoint(-1, -1));
        auto* arvore = qobject_cast<QTreeView*>(grade->FocusWidget());
        // One match is enough here: if the caption belonged to another row, the check of
        // FocusedRow after the click would fail.
        const QModelIndexList achados = arvore->model()->match(arvore->model()->index(0, 0), Qt::DisplayRole,
            linha->Caption(), 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(achados.isEmpty());
        // The click lands on the caption cell; it focuses the row, which makes the button appear.
        QTest::mouseClick(
            arvore->viewport(), Qt::LeftButton, Qt::NoModifier, arvore->visualRect(achados.first()).center());
        EXPECT_EQ(grade->FocusedRow(), linha);
        const QPoint ponto = BotaoDaLinha(grade, linha);
        ASSERT_NE(ponto, QPoint(-1, -1));
        // Prepared before the click because the lookup is modal and runs inside it. Null means
        // that the choices offered are not collected.
        Escolhe(nullptr, QString::fromUtf8(c.escolha));
        Clica(grade, ponto);
        // Read from the row still being edited, not from the database: the body does not save, and
        // Altera cancels the edit afterwards.
        EXPECT_EQ(Campo(c.chave)->AsString(), QString::fromUtf8(c.valor));
    });
    SemErros();
}

// In the first case the row shows DESCRICAO_TERMO_COMPROMISSO while the choice writes 1 to
// ID_DOCUMENTO_TERMO_COMPROMISSO. In the second, the column shown is the key itself.
const CasoPesquisaFaturamento kPesquisasFaturamento[] = {
    {"TermoCompromisso", "DESCRICAO_TERMO_COMPROMISSO", "1", "ID_DOCUMENTO_TERMO_COMPROMISSO", "1"},
    {"EspecieTitulo", "CODIGO_ESPECIE_MEIA_NOTA", "DP", "CODIGO_ESPECIE_MEIA_NOTA", "DP"},
    {"EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", "10", "ESPECIE_COBRANCA_MEIA_NOTA", "10"},
};
INSTANTIATE_TEST_SUITE_P(
    Tela, PesquisaFaturamento, ::testing::ValuesIn(kPesquisasFaturamento), testsupport::CaseName());

// --- the lists and numbers of the grids

TEST_F(Tela, TheProductLookupDropsDownDescriptionThenCodeAndTheSpinRowHasItsButtons)
{
    // Two products, so that the list's order can be checked as well as its columns: Dianteiro must
    // come before Traseiro.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao, ativo) VALUES
            (901, 9001, 'Dianteiro', 'CCO', 'D'), (902, 9002, 'Traseiro', 'CCO', 'D');
    )SQL");
    Altera(1, "trava_data_validade_expedicao = 1, cota_faturamento_ate = 1",
        [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
            vcl::TcxDBVerticalGrid* grade = d.AbaFaturamento->DBVerticalGrid_Faturamento;
            Mostra(d, f, QStringLiteral("Faturamento"));
            // Ativa switches pages from code, so the handler of the page change is called here by
            // hand.
            d.PageControl1Change(d.PageControl1);
            vcl::TcxDBEditorRow* linha = grade->RowByFieldName(QStringLiteral("SEQ_PRODUTO_PREDOMINANTE"));
            ASSERT_NE(linha, nullptr);
            auto* arvore = qobject_cast<QTreeView*>(grade->FocusWidget());
            const QModelIndexList achados = arvore->model()->match(arvore->model()->index(0, 0),
                Qt::DisplayRole, linha->Caption(), -1, Qt::MatchExactly | Qt::MatchRecursive);
            QModelIndex celula;
            // Column 0 holds the caption and column 1 the value, where the editor opens. The
            // pointer comparison picks the right row if a caption occurs twice.
            for (const QModelIndex& i : achados)
                if (i.internalPointer() == linha)
                    celula = i.siblingAtColumn(1);
            ASSERT_TRUE(celula.isValid());
            arvore->scrollTo(celula);
            QTest::mouseClick(
                arvore->viewport(), Qt::LeftButton, Qt::NoModifier, arvore->visualRect(celula).center());
            // The combo exists once the click has opened the cell, so it cannot be fetched
            // earlier.
            auto* combo = Editor<QComboBox>(arvore->viewport());
            ASSERT_NE(combo, nullptr);
            combo->showPopup();
            // A tree view is needed to show two columns under a header; the default list of a
            // combo box shows one.
            auto* lista = qobject_cast<QTreeView*>(combo->view());
            ASSERT_NE(lista, nullptr);
            QAbstractItemModel* m = lista->model();
            ASSERT_EQ(m->columnCount(), 2);
            EXPECT_FALSE(lista->isHeaderHidden());
            EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
            EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
            ASSERT_EQ(m->rowCount(), 2);
            // Joining both cells checks the column order too: swapped columns would give
            // 9001/Dianteiro.
            EXPECT_EQ(m->index(0, 0).data().toString() + QLatin1Char('/') + m->index(0, 1).data().toString(),
                QStringLiteral("Dianteiro/9001"));
            // An open popup takes the mouse, so it is closed before the next page is used.
            combo->hidePopup();

            // The expedition's day count is a spin with its buttons; the billing's day counts have none.
            kalder::TAbaExpedicao& a = *d.AbaExpedicao;
            Mostra(d, f, QStringLiteral("Expedição"));
            a.b_ExpandirClick(nullptr);
            // Each tuple holds the grid, the column and whether the spin must draw its buttons.
            // The expedition grid goes first because its page is the one showing.
            for (auto [g, coluna, botoes] : {std::tuple{a.cxDBVerticalGrid1, "LIMITE_DIAS_ENTREGA", true},
                     std::tuple{grade, "COTA_QUANTIDADE_DIAS", false}}) {
                // The second grid lies on the billing page, which has to be shown again before its
                // cells have positions to click on.
                if (!botoes)
                    Mostra(d, f, QStringLiteral("Faturamento"));
                vcl::TcxDBEditorRow* l = g->RowByFieldName(QLatin1String(coluna));
                auto* t = qobject_cast<QTreeView*>(g->FocusWidget());
                QModelIndex c;
                for (const QModelIndex& i : t->model()->match(t->model()->index(0, 0), Qt::DisplayRole,
                         l->Caption(), -1, Qt::MatchExactly | Qt::MatchRecursive))
                    if (i.internalPointer() == l)
                        c = i.siblingAtColumn(1);
                ASSERT_TRUE(c.isValid()) << coluna;
                t->scrollTo(c);
                QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(c).center());
                auto* spin = Editor<QAbstractSpinBox>(t->viewport());
                ASSERT_NE(spin, nullptr) << coluna;
                // Both sides are bools: LIMITE_DIAS_ENTREGA needs true on both,
                // COTA_QUANTIDADE_DIAS false on both.
                EXPECT_EQ(spin->buttonSymbols() != QAbstractSpinBox::NoButtons, botoes) << coluna;
                // Closes the editor before the page changes or the window goes away.
                g->HideEdit();
            }
        });
    SemErros();
}

} // namespace
