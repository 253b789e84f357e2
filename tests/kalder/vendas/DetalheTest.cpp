// The parameters detail window's frame, its carrier lookup member and the
// shared account and price-table checks, through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaCreditoCobranca.h"
#include "vendas/abas/AbaDevolucao.h"
#include "vendas/abas/AbaEstoque.h"
#include "vendas/abas/AbaFaturamentoNotaSaida.h"
#include "vendas/abas/AbaFaturamentoNotas.h"
#include "vendas/abas/AbaFrete.h"
#include "vendas/abas/AbaHorarioDigitacao.h"
#include "vendas/abas/AbaIcms.h"
#include "vendas/abas/AbaIntegracao.h"
#include "vendas/abas/AbaMultiCte.h"
#include "vendas/abas/AbaPedido.h"
#include "vendas/abas/AbaPreCadastroCliente.h"
#include "vendas/abas/AbaRecepcao.h"
#include "vendas/abas/AbaSafeTrace.h"
#include "vendas/abas/AlcadasLimiteCredito.h"
#include "vendas/dialogos/ParametrosVendaDialogos.h"
#include "vendas/abas/AbaParametrosGerais.h"
#include "vendas/abas/AbaPermissoesGerais.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/ParametrosVendaMembros.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "regras/VerificacoesConta.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/CxDBTimeEdit.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBText.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;

// The Transportadora cases expect this text twice for an inactive carrier: when the code is first
// refused, and again when the user leaves the same code a second time. The trailing space belongs
// to the text.
const QString kInativa
    = QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                     "Sistema. Verificar o Cadastro de Entidades! ");
// Expected twice in one test, once for the save and once for the close, since both run the same
// label check. The carriage return before "foi" is part of the text.
const QString kEtiqueta = QStringLiteral(
    "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a cada caixa "
    "Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi informado o layout da "
    "etiqueta. Por favor verifique!");

// Fixture for the tests that need the real window. A test passes its checks as a function; the
// fixture registers that function for the modal detail window, then clicks the list's button, so
// the checks run while the window is open. The type-qualified `VendasTest::Altera`, which also
// takes the SET part of an UPDATE, is a different overload that the one declared here hides.
class Detalhe : public vendastest::VendasTest
{
protected:
    // The base set-up runs first because the rows below go through its connection. The seed gives
    // each lookup a good and a bad target: carrier 10 belongs to an active entity and carrier 11
    // to an inactive one, layout 1 is active and layout 2 is not.
    void SetUp() override
    {
        VendasTest::SetUp();
        // The UPDATE has no WHERE, so the label option is 'N' on every parameters row. With 'P'
        // and no layout the window refuses both to save and to close, which would stop tests that
        // have nothing to do with labels.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (501, 1), (502, 0);
            INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade, razao_social) VALUES
                (10, 501, 'Transportes Ligeiro'), (11, 502, 'Transportes Parado');
            INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
                (1, 'Roteirizador', 1), (2, 'Antigo', 0);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
    }

    // Runs `corpo` inside the detail window of company `empresa`; a window
    // still open afterwards drops its edits and closes unsaved.
    void Altera(int empresa, const std::function<void(TF_ParametrosVendaDetalhe&, TForm&)>& corpo)
    {
        // The list is opened for the wanted company first, so that its current row is the one
        // btnAltera edits.
        kalder::TF_ParametrosVenda* lista = ListaEm(empresa);
        // The expectation is registered before the click, because the window opens during the
        // click and the handler has to be waiting for it.
        driver().ExpectModal(kDetalhe, [&](TForm& f) {
            // D() is read inside the handler, when the detail window exists. A failed ASSERT in
            // `corpo` returns from `corpo` alone, so the closing step below still runs and the
            // window doesn't stay open.
            corpo(*D(), f);
            FechaSemGravar(f);
        });
        Clica(lista->btnAltera);
    }

    // Runs `corpo` in the detail window opened on a new row. The list is taken for whatever
    // company is current, so a test that depends on the company calls SetEmpresa before this.
    void Novo(const std::function<void(TF_ParametrosVendaDetalhe&, TForm&)>& corpo)
    {
        kalder::TF_ParametrosVenda* lista = Lista();
        driver().ExpectModal(kDetalhe, [&](TForm& f) {
            corpo(*D(), f);
            FechaSemGravar(f);
        });
        Clica(lista->btnNovo);
    }

    // Closes the window for tests that left it open. It may be called after a save or an exit as
    // well, since it then finds a modal result and does nothing.
    void FechaSemGravar(TForm& f)
    {
        // A result other than zero means the body already saved or left. Cancelling then would
        // touch a list that the window has finished with.
        if (f.CheckModalResult())
            return;
        // The row leaves its edit or insert state before the window gets its result, so no pending
        // change is left when it closes.
        Lista()->MainTable->Cancel();
        f.SetModalResult(vcl::mrCancel);
    }
};

// Checks the four Fundeinfra values that an inserted row starts with. It is given the dataset and
// reads its current row, so it serves both the first new row and the one that B_Novo starts after
// a save.
void ExpectFundeinfraDeNovaLinha(Detalhe& t, data::TDataSet& linha)
{
    (void)t;
    // The prefix ends in a slash and a space, and the comparison includes them.
    EXPECT_EQ(linha.FieldByName(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA"))->AsString(),
        QStringLiteral("FUNDEINFRA / "));
    EXPECT_EQ(linha.FieldByName(QStringLiteral("DIAS_VENCIMENTO_FUNDEINFRA"))->AsInteger(), 20);
    EXPECT_EQ(linha.FieldByName(QStringLiteral("VENCIMENTO_PROX_MES_FUNDEINFRA"))->AsInteger(), 1);
    EXPECT_EQ(linha.FieldByName(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"))->AsString(), QStringLiteral("A"));
}

// Separates what the company box shows from what the row holds. The box shows 3 as soon as the
// window opens, while CODIGO_EMPRESA stays null until the box's close-up handler copies the value
// into it.
TEST_F(Detalhe, ANewRowOpensOnGeneralWithTheCompanyBoxOnTheCurrentCompanyWhichLeavingWrites)
{
    // Set before the window opens, since the box takes its starting value from the current company
    // during the show.
    global()->SetEmpresa(3);
    Novo([&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
        EXPECT_EQ(d.TabSheet2->Caption(), QStringLiteral("Parâmetros Gerais"));
        EXPECT_TRUE(d.DBLookupComboBox1->Enabled());
        EXPECT_EQ(d.ActiveControl(), d.DBLookupComboBox1);
        EXPECT_EQ(d.DBLookupComboBox1->KeyValue().AsString(), QStringLiteral("3"));
        // Still null although the box shows 3: displaying the default must not count as the user
        // having chosen it.
        EXPECT_TRUE(Campo("CODIGO_EMPRESA")->IsNull());
        // The handler is called directly, with no list dropped down. It is the step that writes
        // the 3 checked on the next line.
        d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
        EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsFloat(), 3.0);
        ExpectFundeinfraDeNovaLinha(*this, *Lista()->MainTable);
        // True once the show has run to its end, so it also tells that no step of the show broke
        // off early.
        EXPECT_TRUE(d.vValidaObjetoCustoDaContaContabil);
    });
    SemErros();
}

// B_Novo does two things in one click: it saves the row on screen and starts another insert. The
// test checks both halves, the stored row for company 3 and the defaults of the row that follows.
TEST_F(Detalhe, NewAfterASavedRowGivesTheNextRowTheFundeinfraValuesToo)
{
    global()->SetEmpresa(3);
    Novo([&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The company must be in the row before the save, because the query below finds the stored
        // row by codigo_empresa = 3.
        d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        Clica(d.B_Novo);
        SemErros();
        // The value comes from the database, so it proves that the default was stored with the
        // first row and not merely shown.
        EXPECT_EQ(
            Visto("SELECT recolhimento_fundeinfra FROM vorta_ven.parametros WHERE codigo_empresa = 3"), "A");
        // The table is back in insert state, so the check that follows reads the second row and
        // not the one just saved.
        EXPECT_EQ(Lista()->MainTable->State(), data::dsInsert);
        ExpectFundeinfraDeNovaLinha(*this, *Lista()->MainTable);
    });
}

// "Limite Troca" shows one format, focused or not, before and after an edit.
TEST_F(Detalhe, TheExchangeLimitShowsOneFormatBeforeAndAfterAnEdit)
{
    // Stored as 2, shown as 2,00, then edited to 5 and shown as 5,00: two decimals and a decimal
    // comma at each point where the text is read.
    exec(conn(), "UPDATE vorta_ven.parametros SET percentual_limite_troca = 2 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The edit has the focus from the show, so the first text checked is the focused one.
        // Without this precondition the test could miss a format that differs under focus.
        ASSERT_EQ(d.ActiveControl(), d.edtLimiteTroca);
        EXPECT_EQ(d.edtLimiteTroca->Text(), QStringLiteral("2,00")) << "focused";
        // Everything is selected so that the typed 5 replaces the old text and doesn't join it.
        d.edtLimiteTroca->selectAll();
        testsupport::ScriptedUi::Type(d.edtLimiteTroca, QStringLiteral("5"));
        // Moving the focus away commits the typed text to the field. The format is read after
        // that, and again once the focus comes back.
        d.DBEdit5->SetFocus();
        EXPECT_EQ(d.edtLimiteTroca->Text(), QStringLiteral("5,00"));
        EXPECT_DOUBLE_EQ(Campo("PERCENTUAL_LIMITE_TROCA")->AsFloat(), 5.0);
        d.edtLimiteTroca->SetFocus();
        EXPECT_EQ(d.edtLimiteTroca->Text(), QStringLiteral("5,00"));
    });
    SemErros();
}

// The counterpart of the new row: the company of a stored row can't be changed, so its box is
// disabled and the focus goes to the first edit the user may use.
TEST_F(Detalhe, AnExistingRowLocksTheCompanyBoxAndFocusesTheExchangeLimit)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.DBLookupComboBox1->Enabled());
        EXPECT_EQ(d.ActiveControl(), d.edtLimiteTroca);
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
        EXPECT_TRUE(Campo("PREFIXO_DOCUMENTO_FUNDEINFRA")->IsNull()) << "only a new row gets them";
    });
    SemErros();
}

// The grid pack's own texts are Portuguese in every window of the library,
// with no translation file anywhere: an empty grid, a refused hour.
TEST_F(Detalhe, TheGridPacksTextsArePortuguese)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaCreditoCobranca& c = *d.AbaCreditoCobranca;
        // The text for an empty grid can only be judged on an empty list, so the list's being
        // empty is a precondition here.
        ASSERT_TRUE(c.QParametroUsuarioCobranca->IsEmpty());
        EXPECT_EQ(kalder::VisaoDaGrade(c.grdUsuarioCobranca)->NoDataText(),
            QStringLiteral("<Nenhum registro para exibir>"));
        vcl::TTabSheet* horario = d.Aba(QStringLiteral("Pedido/Horário Digitação"));
        // The outer page is shown before the inner one. Showing "Pedido" makes the tabs it holds,
        // among them the one with the hour edit, and an edit can take the focus only when its
        // pages are showing.
        d.PageControl1->SetActivePage(d.Aba(QStringLiteral("Pedido")));
        horario->PageControl()->SetActivePage(horario);
        vcl::TcxDBTimeEdit* hora = d.AbaHorarioDigitacao->edtHoraInicial;
        // The edit is enabled by hand because a disabled control can't take the focus, whatever
        // the row's options say about it.
        hora->SetEnabled(true);
        hora->SetFocus();
        // The four digits fill hours and minutes, giving 25:00, an hour past the end of the day.
        testsupport::ScriptedUi::Type(hora, QStringLiteral("2500"));
        try {
            // The commit has to throw. If it returns, the next line records the failure, since
            // reaching it means the hour was taken.
            hora->CommitPendingEdit();
            ADD_FAILURE() << "25:00 accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Valor informado inválido"));
        }
    });
    SemErros();
}

// An option never stored shows unticked, as the rules read it, never as a
// grey third state.
TEST_F(Detalhe, AnOptionWithNoValueShowsUnticked)
{
    // NULL is written explicitly, so the case doesn't depend on what the seeded row holds in this
    // column.
    exec(conn(), "UPDATE vorta_ven.parametros SET utiliza_estoque_reservado = NULL WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Going through AbaEstoque makes the tab although its page was never shown. The state is
        // compared with cbUnchecked, so a grey box fails the test just as a ticked one would.
        EXPECT_EQ(d.AbaEstoque->ckbUtilizaEstoqueReservado->State(), vcl::cbUnchecked);
    });
    SemErros();
}

// Covers the window's fixed shape and the life of the dialogs it owns: they don't exist when it
// opens, are made at the first request, stay the same object on later ones, and are gone once it
// closes.
TEST_F(Detalhe, TheFrameHasItsTwelveTabsAndItsOwnedDialogs)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList abas;
        for (int i = 0; i < d.PageControl1->PageCount(); ++i)
            abas << d.PageControl1->Pages(i)->Caption();
        // The captions are joined into one string, so a single comparison covers their number,
        // their order and their wording.
        EXPECT_EQ(abas.join(QLatin1Char('|')),
            QStringLiteral(
                "Parâmetros Gerais|Estoque|Pedido|Faturamento|Frete|Expedição|Recepção de Produtos|ICMS|"
                "Crédito e Cobrança|Certificado Inspeção Sanitária|Devolução Nota de Saída|Integração"));
        // A path with slashes reaches a page nested inside other pages, here three levels deep.
        EXPECT_NE(d.Aba(QStringLiteral("Integração/Sistema Monitoramento/Apisul")), nullptr);
        EXPECT_NE(d.PGC_Bottom, nullptr);
        EXPECT_EQ(d.PGC_Bottom->PageCount(), 3);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheHistoricoDadosAdicionais, nullptr) << "made on first use";
        // Dialogo receives the global pointer itself. On the first call it makes the dialog and
        // stores it there; the second call below finds the pointer set and returns the same
        // object.
        auto& historico = d.Dialogo(kalder::F_ParametrosVendaDetalheHistoricoDadosAdicionais);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheHistoricoDadosAdicionais, &historico);
        EXPECT_EQ(&d.Dialogo(kalder::F_ParametrosVendaDetalheHistoricoDadosAdicionais), &historico);
        EXPECT_EQ(historico.Caption(), QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
        EXPECT_EQ(d.Dialogo(kalder::F_ParametrosVendaDetalheAgente).Caption(),
            QStringLiteral("Detalhes Permissões Agentes"));
        // 734 leaves 34 of the screen's 768 pixels of height for what lies outside the client
        // area.
        EXPECT_EQ(d.size(), QSize(1200, 734)) << "with its title bar on a 1366x768 screen";
    });
    // Checked after Altera has returned, when the window is closed. A pointer left set would make
    // the next window's Dialogo return a dialog that has gone.
    EXPECT_EQ(kalder::F_ParametrosVendaDetalheAgente, nullptr) << "released with the window";
    EXPECT_EQ(kalder::F_ParametrosVendaDetalheHistoricoDadosAdicionais, nullptr);
    SemErros();
}

// Pins the order of the steps by position. Positions run from 0 to 48 for 49 steps, so a step
// inserted in the middle shifts the index of each later one, and the numbers below have to be
// moved with it.
TEST_F(Detalhe, TheShowRunsItsStepsInOrder)
{
    // The window is built directly on the list's row and is never shown. Its step lists are filled
    // by construction alone, so they can be read without running any step.
    TF_ParametrosVendaDetalhe d(&app(), ListaEm(1)->Linha);
    QStringList nomes;
    for (const kalder::TPassoJanela& p : d.PassosShow)
        nomes << p.Nome;
    // The frame's thirty steps and, between them, one step per enabling rule.
    EXPECT_EQ(nomes.size(), 49);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("ObservacaoBloqueio")), 0);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Empresa")), 6);
    // The focus is placed before the step named Consultas, and the two are adjacent: 8 and 9.
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Foco")), 8);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Consultas")), 9);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("PlanoContas")), 13);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Camara")), 37);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Fundeinfra")), 47);
    // Position 48 is the last of the 49, so no step of the show runs after "Final".
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Final")), 48);
    QStringList grava;
    for (const kalder::TPassoJanela& p : d.PassosGrava)
        grava << p.Nome;
    EXPECT_EQ(grava.size(), 10);
    // "Gravacao" closes the list, so the nine other steps have run, and had their chance to
    // refuse, before it starts.
    EXPECT_EQ(grava.last(), QStringLiteral("Gravacao"));
}

// --- tabs made when their pages first show

TEST_F(Detalhe, ATabIsMadeWhenItsPageFirstShowsAndRunsItsPartOfTheShowThen)
{
    // Follows the tabs from absent to made. The members are tested as booleans, which only asks
    // whether the tab exists; going through the arrow would make it and spoil the check.
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The first page is in front when the window opens, so its tab is made with the show.
        EXPECT_NE(d.AbaParametrosGerais, nullptr);
        EXPECT_FALSE(d.AbaIcms);
        EXPECT_FALSE(d.AbaPedido);
        EXPECT_FALSE(d.AbaIntegracao);
        // FindComponent looks among what already exists and makes nothing, which is why it can
        // show that a control isn't there yet.
        EXPECT_EQ(d.FindComponent(QStringLiteral("pgPedidos")), nullptr) << "nothing of it yet";
        EXPECT_EQ(d.mmDados, nullptr) << "the billing tab's memo comes with it";
        // A sub-tab of the first page waits for its own page too.
        EXPECT_FALSE(d.AbaPermissoesGerais);
        // The list is read although the grid that displays it sits on the Permissões page, which
        // isn't made yet. Data and display have separate starting points.
        EXPECT_TRUE(d.AbaParametrosGerais->RemocaoPedido.Query->Active())
            << "its lists are read with the show";
        // The nested page control follows the same rule as the outer one: the Permissões tab is
        // made when its own page comes to the front.
        d.PGC_Bottom->SetActivePage(d.Aba(QStringLiteral("Parâmetros Gerais/Permissões")));
        ASSERT_TRUE(d.AbaPermissoesGerais);
        EXPECT_TRUE(d.AbaPermissoesGerais->CXG_RemocaoPedido->isVisible());
        vcl::TTabSheet* pedido = d.Aba(QStringLiteral("Pedido"));
        // One page change makes the three tabs checked below, while the tab of the Frete page
        // stays unmade.
        d.PageControl1->SetActivePage(pedido);
        ASSERT_TRUE(d.AbaPedido);
        EXPECT_TRUE(d.AbaDataEntrega) << "the tabs of one page come together";
        EXPECT_TRUE(d.AbaHorarioDigitacao);
        EXPECT_FALSE(d.AbaFrete) << "the other pages wait";
        EXPECT_TRUE(pedido->isVisible()) << "shown again once filled";
        // Its steps of the show: its first sub-tab in front and its list read.
        EXPECT_EQ(d.AbaPedido->pgPedidos->ActivePage(), d.Aba(QStringLiteral("Pedido/Pedido WEB")));
        EXPECT_TRUE(d.AbaPedido->ExcecaoAgente.Query->Active());
        // Running the late steps must not undo the flag that the end of the show set.
        EXPECT_TRUE(d.vValidaObjetoCustoDaContaContabil) << "the show's end stands";
        // Showing it again makes nothing twice.
        kalder::TAbaPedido* feita = d.AbaPedido.get();
        d.PageControl1->SetActivePage(d.TabSheet2);
        d.PageControl1->SetActivePage(pedido);
        // The pointer is compared with the one kept before leaving the page, so a tab rebuilt on
        // return would fail even if it looked the same.
        EXPECT_EQ(d.AbaPedido.get(), feita);
    });
    SemErros();
}

// Shows the two ways in which code makes a tab without showing its page: using the tab member,
// which makes that page's tabs, and asking Controle for a name, which may make them all.
TEST_F(Detalhe, ACodeOrAFocusTargetReachingATabMakesIt)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Reaching the tab in code makes its page's tabs and nothing else.
        EXPECT_NE(d.AbaFrete->pcFreteCtrc, nullptr);
        EXPECT_FALSE(d.AbaFaturamento);
        // A control asked for by name, wherever it is.
        EXPECT_EQ(d.FindComponent(QStringLiteral("edtMultiCteCategoria")), nullptr);
        EXPECT_NE(d.Controle(QStringLiteral("edtMultiCteCategoria")), nullptr);
        EXPECT_TRUE(d.AbaIntegracao);
        EXPECT_TRUE(d.AbaFaturamento) << "a name not found makes every tab";
        // A name that matches nothing still gives null, even with each tab made, so callers have
        // to allow for it.
        EXPECT_EQ(d.Controle(QStringLiteral("naoExiste")), nullptr);
    });
    SemErros();
}

// The rules that clear a row as the window shows apply whether their tab is made or not.
struct CasoLimpezaShow
{
    const char* name;
    // The SET part of the UPDATE that prepares company 1's row before the window opens. It may
    // hold several assignments separated by commas.
    const char* set;
    const char* coluna;
    // Empty stands for null, as AsString gives an empty text for a null field.
    const char* depois; // the column once shown
};

// A switch that is off clears what depends on it: options fall to 0, while a rate or an expense
// code becomes null. With fechamento_frete_faturamento = 0, a stored rate of 12 is gone once the
// window has shown. The cases with the switch on prove that the value survives, so a rule that
// cleared unconditionally would fail here.
const CasoLimpezaShow kLimpezasShow[] = {
    {"FreightWithoutClosingLosesItsAutomaticCalculation",
        "fechamento_frete_faturamento = 0, calcula_frete_automatico = 1", "CALCULA_FRETE_AUTOMATICO", "0"},
    {"FreightWithoutClosingLosesItsRetentionRate",
        "fechamento_frete_faturamento = 0, retencao_icms_frete_aliquota = 12", "RETENCAO_ICMS_FRETE_ALIQUOTA",
        ""},
    {"FreightClosingKeepsItsAutomaticCalculation",
        "fechamento_frete_faturamento = 1, calcula_frete_automatico = 1", "CALCULA_FRETE_AUTOMATICO", "1"},
    {"NoNfeIssuesNoSingleInvoiceOnPaper", "utiliza_nfe = 0, imprime_nota_avulsa_papel = 1",
        "IMPRIME_NOTA_AVULSA_PAPEL", "0"},
    {"NfeInProductionKeepsTheSingleInvoiceOnPaper",
        "utiliza_nfe = 1, identificacao_ambiente_nfe = 1, imprime_nota_avulsa_papel = 1",
        "IMPRIME_NOTA_AVULSA_PAPEL", "1"},
    {"NoFeeBySectorKeepsNoFeeExpense", "taxa_entrega_setor = 0, despesa_taxa_entrega = 81",
        "DESPESA_TAXA_ENTREGA", ""},
    {"TheFeeBySectorKeepsItsExpense", "taxa_entrega_setor = 1, despesa_taxa_entrega = 81",
        "DESPESA_TAXA_ENTREGA", "81"},
};

class LimpezaShow : public Detalhe, public ::testing::WithParamInterface<CasoLimpezaShow>
{
};

TEST_P(LimpezaShow, AppliesWithoutItsTab)
{
    const CasoLimpezaShow& c = GetParam();
    // The base class's overload has to be named, because the Altera of Detalhe hides it. It
    // applies `c.set` to the row and then opens the window.
    VendasTest::Altera(1, c.set, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // None of the three tabs exists when the column is read, so the clearing must come from
        // the window's own show and not from a tab.
        EXPECT_FALSE(d.AbaFaturamento);
        EXPECT_FALSE(d.AbaFrete);
        EXPECT_FALSE(d.AbaPedido);
        EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromUtf8(c.depois));
        // Its tab, made later, finds the row as the show left it.
        d.ConstroiAbas();
        // The same value is expected after all the tabs are made: a tab that repeated or reversed
        // the rule as it was built would show up here.
        EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromUtf8(c.depois));
    });
    SemErros();
}
INSTANTIATE_TEST_SUITE_P(Detalhe, LimpezaShow, ::testing::ValuesIn(kLimpezasShow), testsupport::CaseName());

// One category is filled and the other left empty, so the refusal can only come from the missing
// complementary one. The row must stay in edit with the window open, and nothing may reach the
// database.
TEST_F(Detalhe, MultiCteWithoutTheComplementaryCategoryIsNotSaved)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        Campo("ATIVAR_INTEGRACAO_MULTI_CTE")->SetAsFloat(1);
        Campo("MULTICTE_CATEGORIA")->SetAsFloat(5);
        // Registered before the click, since the message appears while the save is running.
        driver().ExpectMessage(Message(
            QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                           "campos \"Categoria CTe\" e \"Categoria CTe Complementar\"."))
                                   .Icon(vcl::mtWarning));
        Clica(d.B_Grava);
        // Zero means that the window is still open. The fixture then cancels the edit and closes
        // it.
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
    });
    // The coalesce makes a column that was never stored read as 0, the same as one stored switched
    // off.
    EXPECT_EQ(Visto("SELECT coalesce(ativar_integracao_multi_cte, 0) FROM vorta_ven.parametros WHERE "
                    "codigo_empresa = 1"),
        "0");
}

// Runs two saves in one window. The first is refused because the option is on without an hour; the
// second passes with nothing changed in that respect but the option, which shows that the hour
// alone isn't required.
TEST_F(Detalhe, TheHourOfTheLargestAccumulationIsRequiredOnlyWhenItIsOn)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        Campo("PROCESSA_MAIOR_ACUMULO")->SetAsFloat(1);
        driver().ExpectMessage(Message(QStringLiteral("informe uma hora")));
        Clica(d.B_Grava);
        EXPECT_FALSE(f.CheckModalResult());
        Campo("PROCESSA_MAIOR_ACUMULO")->SetAsFloat(0);
        // Gives the second save something to store that can be read back at the end, as proof that
        // it really wrote.
        Campo("DADOS_ADICIONAIS_DANFE")->SetAsString(QStringLiteral("Gravado"));
        Clica(d.B_Grava);
        // A successful save sets the modal result, so FechaSemGravar has nothing left to do.
        EXPECT_TRUE(f.CheckModalResult());
    });
    SemErros();
    EXPECT_EQ(
        Visto("SELECT dados_adicionais_danfe FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "Gravado");
}

// The same check guards both ways out of the window. In each case it shows the message, keeps the
// window open and brings the Expedição page forward, where the layout is missing.
TEST_F(Detalhe, AClientLabelWithoutLayoutBlocksBothSaveAndClose)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        Campo("IMPRIME_ETQ_CLIENTE_EXPEDICAO")->SetAsString(QStringLiteral("P"));
        driver().ExpectMessage(Message(kEtiqueta).Icon(vcl::mtWarning));
        Clica(d.B_Grava);
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(d.PageControl1->ActivePage()->Caption(), QStringLiteral("Expedição"));
        // Back to the first page, so that the later check on the active page proves that the close
        // moved it and not the earlier save.
        d.PageControl1->SetActivePage(d.TabSheet2);
        driver().ExpectMessage(Message(kEtiqueta).Icon(vcl::mtWarning));
        Clica(d.B_Sair);
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(d.PageControl1->ActivePage()->Caption(), QStringLiteral("Expedição"));
        // With 'N' the check no longer applies. If 'P' stayed in the row, the closing step could
        // meet the refusal once more.
        Campo("IMPRIME_ETQ_CLIENTE_EXPEDICAO")->SetAsString(QStringLiteral("N"));
    });
    EXPECT_EQ(
        Visto("SELECT imprime_etq_cliente_expedicao FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
        "N");
}

// The two lookups of the billing page are open only while that page is in front. The test enters
// and leaves it once and reads their state at each point.
TEST_F(Detalhe, SwitchingToBillingReopensItsTwoQueriesAndAwayClosesThem)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.Qr_TipoCarga->Active());
        d.PageControl1->SetActivePage(d.Aba(QStringLiteral("Faturamento")));
        // The change handler is called by hand, because in the VCL setting the active page from
        // code doesn't raise the change event as a user's click does.
        d.PageControl1Change(d.PageControl1);
        EXPECT_TRUE(d.Qr_TipoCarga->Active());
        EXPECT_TRUE(d.Qr_ProdutoPredominante->Active());
        d.PageControl1->SetActivePage(d.Aba(QStringLiteral("Frete")));
        d.PageControl1Change(d.PageControl1);
        EXPECT_FALSE(d.Qr_TipoCarga->Active());
        EXPECT_FALSE(d.Qr_ProdutoPredominante->Active());
    });
    SemErros();
}

// Each handler adds one word to a list, so the final text gives both the events and their order. A
// page shown twice or hidden early would change it.
TEST_F(Detalhe, TabSheetsTellWhenTheyAreShownAndHidden)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList eventos;
        vcl::TTabSheet* icms = d.Aba(QStringLiteral("ICMS"));
        // Assigned once the window is open, so what the show itself did with the pages isn't
        // recorded.
        icms->OnShow = [&](vcl::TObject*) { eventos << QStringLiteral("show"); };
        icms->OnHide = [&](vcl::TObject*) { eventos << QStringLiteral("hide"); };
        d.PageControl1->SetActivePage(icms);
        d.PageControl1->SetActivePage(d.TabSheet2);
        EXPECT_EQ(eventos.join(QLatin1Char(',')), QStringLiteral("show,hide"));
    });
}

// A NUL would end the text on its way to the server: the save is refused
// whole, nothing is cut, and the row stays in edit for the user to mend.
TEST_F(Detalhe, ATextHoldingANulIsRefusedAndNothingIsStored)
{
    // A known earlier value, so the last query can tell "nothing stored" from "cut at the NUL",
    // which would have left just "antes".
    exec(conn(), "UPDATE vorta_ven.parametros SET motivo_auto_bloqueio = 'Antes' WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        // The field itself: its box stays shut while the automatic block is off.
        const QString texto = QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois");
        Campo("MOTIVO_AUTO_BLOQUEIO")->SetAsString(texto);
        // The field must hold all 12 characters, 5 before the NUL and 6 after it, or the save
        // would be judged on a text that was already cut. QString compares the NUL like any other
        // character.
        ASSERT_EQ(Campo("MOTIVO_AUTO_BLOQUEIO")->AsString(), texto);
        Clica(d.B_Grava);
        // The whole list is compared, so exactly one error with this text is accepted.
        EXPECT_EQ(erros_,
            QStringList{
                QStringLiteral("O texto informado contém um caractere nulo (\\0) e não pode ser gravado.")});
        // The expected error is taken out of the list, so later checks see just what comes after
        // it.
        erros_.clear();
        EXPECT_FALSE(f.CheckModalResult());
        // The refusal must not leave a transaction open, or the next save would start inside it.
        EXPECT_FALSE(DBXConnection().InTransaction());
        EXPECT_TRUE(kalder::EmEdicao(Lista()->MainTable)) << "kept for the user to mend";
        // The row is still being edited, so leaving raises the question about unsaved changes.
        // Answering no drops them and closes the window.
        driver().ExpectMessage(Message(kPergunta, vcl::mrNo));
        Clica(d.B_Sair);
        EXPECT_TRUE(f.CheckModalResult());
    });
    EXPECT_EQ(
        Visto("SELECT motivo_auto_bloqueio FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "Antes");
}

// The observation has its own query but is saved together with the row. The test makes the row
// fail after the observation was changed, and expects both to be undone in the database while both
// stay on screen for another try.
TEST_F(Detalhe, TheBlockingObservationRollsBackWithAFailedRowSave)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET observacao = 'Antes' WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        data::TFDQuery* obs = Lista()->Q_ObservacaoBloqueioDevolucao;
        ASSERT_TRUE(obs->Active());
        // Edited apart from MainTable: the text lives in this query's buffer until the save posts
        // it.
        obs->Edit();
        obs->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("Depois"));
        // Seven characters in a column that takes six, which makes the row's own save fail.
        Campo("PORTA_NFE")->SetAsString(QStringLiteral("1234567")); // longer than 6
        Clica(d.B_Grava);
        EXPECT_EQ(erros_.size(), 1);
        erros_.clear();
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_FALSE(DBXConnection().InTransaction());
        // Read before the second save. "Antes" proves that the observation wasn't stored on its
        // own when the row failed.
        EXPECT_EQ(
            onSession(QStringLiteral("SELECT observacao FROM vorta_ven.parametros WHERE codigo_empresa = 1")),
            QStringLiteral("Antes"));
        // The query has to return to edit with the typed text. If it stayed posted, the next save
        // would find nothing to write and the observation would be lost without a word.
        EXPECT_EQ(obs->State(), data::dsEdit) << "kept for the next save";
        EXPECT_EQ(obs->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Depois"));
        // Three characters fit, so the same window can now save the row and the observation
        // together.
        Campo("PORTA_NFE")->SetAsString(QStringLiteral("123"));
        Clica(d.B_Grava);
        SemErros();
        EXPECT_TRUE(f.CheckModalResult());
    });
    EXPECT_EQ(Visto("SELECT observacao FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "Depois");
}

// Answers the close question twice. Cancel must leave the pending observation as it was, still
// open and in edit; No then discards it and closes its query along with the window.
TEST_F(Detalhe, CancelToTheCloseQuestionKeepsTheBlockingObservationBeingEdited)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        data::TFDQuery* obs = Lista()->Q_ObservacaoBloqueioDevolucao;
        obs->Edit();
        obs->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("Nova"));
        // The main row is changed too, so there are pending edits in both datasets when the
        // question is asked.
        Campo("DADOS_ADICIONAIS_DANFE")->SetAsString(QStringLiteral("Mudou"));
        driver().ExpectMessage(Message(kPergunta, vcl::mrCancel));
        Clica(d.B_Sair);
        EXPECT_FALSE(f.CheckModalResult());
        // Checked with ASSERT because the two lines after it read from the query, which makes
        // sense only while it is open.
        ASSERT_TRUE(obs->Active());
        EXPECT_EQ(obs->State(), data::dsEdit);
        EXPECT_EQ(obs->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Nova"));
        driver().ExpectMessage(Message(kPergunta, vcl::mrNo));
        Clica(d.B_Sair);
        EXPECT_TRUE(f.CheckModalResult());
        EXPECT_FALSE(obs->Active()) << "closed with the window";
    });
    SemErros();
    // The dash stands for null, so the typed "Nova" never reached the row.
    EXPECT_EQ(
        Visto("SELECT coalesce(observacao, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "-");
}

// --- the account read of the save: the accounts of the connection's company

struct CasoContaGravacao
{
    const char* name;
    bool multiCte; // else Fundeinfra
    // The account number the user types, such as 5101, not the key codigo_conta_contabil, which is
    // 801 for the same account. Zero means no account given.
    int conta;
    // Zero means that no cost object was given.
    int objeto;
    const char* mensagem; // empty: saved
};

class ContaGravacao : public Detalhe, public ::testing::WithParamInterface<CasoContaGravacao>
{
};

// Expected when the Fundeinfra option is on and the account is 0. An account that is given but not
// found takes a different path and isn't refused.
const char* const kSemConta
    = "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é obrigatório "
      "informar o campo \"Conta Contábil\".";
// Shared by the two refused Fundeinfra cases: an account of the company itself and one of the
// company it is a branch of.
const char* const kSemObjeto
    = "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada "
      "na aba \"Faturamento -> Fundeinfra\".";

// The seed has one account per reason: 5101 asks for a cost object, 5102 has no cost centre, 5103
// and 5104 belong to companies 2 and 7, 5105 is inactive, and 5107 is the parent of 5199. Each
// case picks one of them, and the save either passes or stops with the case's message.
TEST_P(ContaGravacao, RefusesAnAccountWithACostCentreAndNoCostObject)
{
    const CasoContaGravacao& c = GetParam();
    // Company 1 is a branch of company 7; company 2 has an account of its own.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo, ativa)
        VALUES (801, 5101, 1, 1, 1), (802, 5102, 1, 0, 1), (803, 5103, 2, 1, 1), (804, 5104, 7, 1, 1),
               (805, 5105, 1, 1, 0);
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo,
                                              codigo_conta_contabil_pai)
        VALUES (808, 5107, 1, 1, NULL), (809, 5199, 1, 0, 808);
        INSERT INTO vorta_fis.filial VALUES (7, 1);
        INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES (7, 'Multi CTe');
    )SQL");
    // Not the row's company: the save checks the accounts the user may choose.
    global()->SetEmpresa(1);
    // Opens the row of company 2 while the current company stays 1. The two have to differ, or the
    // test couldn't tell which of them the account check uses.
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        if (c.multiCte) {
            // Both categories are filled along with the option, since an empty one is refused with
            // a message of its own before the account comes into question.
            Campo("ATIVAR_INTEGRACAO_MULTI_CTE")->SetAsFloat(1);
            Campo("MULTICTE_CATEGORIA")->SetAsFloat(5);
            Campo("MULTICTE_COMP_CATEGORIA")->SetAsFloat(6);
            Campo("MULTICTE_CONTA_CONTABIL")->SetAsFloat(c.conta);
            Campo("MULTICTE_OBJETO_CUSTO")->SetAsFloat(c.objeto);
            // What the save's own Multi CT-e checks ask for.
            Campo("CODIGO_FILIAL_INTEG_MULTI_CTE")->SetAsFloat(1);
            Campo("ID_INTEGRACAO_API_MULTI_CTE")->SetAsFloat(7);
        } else {
            // The Fundeinfra branch switches on a different option and fills different columns,
            // but puts the same account and cost object to the same kind of check.
            Campo("GERAR_CONTRIBUICAO_FUNDEINFRA")->SetAsFloat(1);
            Campo("CONTA_CONTABIL_FUNDEINFRA")->SetAsFloat(c.conta);
            Campo("OBJETO_CUSTO_FUNDEINFRA")->SetAsFloat(c.objeto);
            // What the save's own Fundeinfra check asks for.
            Campo("EMPRESA_LOCAL_FUNDEINFRA")->SetAsFloat(1);
            Campo("ESPECIE_FUNDEINFRA")->SetAsFloat(1);
            Campo("FORNECEDOR_FUNDEINFRA")->SetAsFloat(1);
        }
        // The first character of an empty literal is the terminator, so this is true just for the
        // cases that expect a refusal.
        if (*c.mensagem)
            driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(vcl::mtWarning));
        Clica(d.B_Grava);
        // The window closes exactly when no message was expected.
        EXPECT_EQ(f.CheckModalResult(), !*c.mensagem);
    });
    SemErros();
    const std::string coluna = c.multiCte ? "multicte_conta_contabil" : "conta_contabil_fundeinfra";
    // After a refusal the stored column is still null and reads as 0. After a save it holds the
    // account number, for example 5103 for an account the check didn't recognise.
    EXPECT_EQ(Visto("SELECT coalesce(" + coluna + ", 0) FROM vorta_ven.parametros WHERE codigo_empresa = 2"),
        *c.mensagem ? "0" : std::to_string(c.conta));
}

// An account that the check can't find makes no demand, so the save goes through: 5103 belongs to
// company 2, 5105 is inactive, 5107 has a child account. 5104 is refused because company 1 is a
// branch of its owner, company 7, whose accounts count as its own.
const CasoContaGravacao kContasGravacao[] = {
    {"NoAccount", false, 0, 0, kSemConta},
    {"CostCentreWithoutCostObject", false, 5101, 0, kSemObjeto},
    {"CostCentreWithCostObject", false, 5101, 71, ""},
    {"NoCostCentre", false, 5102, 0, ""},
    {"AccountOfAnotherCompanyCountsAsNone", false, 5103, 0, ""},
    {"AccountOfTheCompanyItIsABranchOf", false, 5104, 0, kSemObjeto},
    {"InactiveAccountCountsAsNone", false, 5105, 0, ""},
    {"AParentAccountCountsAsNone", false, 5107, 0, ""},
    {"MultiCteNoAccount", true, 0, 0,
        "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar o campo \"Conta "
        "Contábil\"."},
    {"MultiCteCostCentreWithoutCostObject", true, 5101, 0,
        "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba \"Integração "
        "-> "
        "Multi CTe\"."},
    {"MultiCteNoCostCentre", true, 5102, 0, ""},
};
INSTANTIATE_TEST_SUITE_P(
    Detalhe, ContaGravacao, ::testing::ValuesIn(kContasGravacao), testsupport::CaseName());

// --- the child lists the save posts first

struct CasoListaFilha
{
    const char* name;
    // Looked up by name through Controle, so it has to match the query's component name.
    const char* lista; // the child's name on the window
    bool insere; // else edits its row
    // Passed with noUpdate to Permissoes before the window opens; 1 forbids the operation.
    int noInsert;
    int noUpdate;
    const char* mensagem; // empty: posted and the row saved; else refused as the change starts
    // Three parts separated by spaces: the credit levels, the users of the levels, and the
    // analysis rows. "1000-2000 - ANA1" is one level, no users, and ANA with the request
    // permission set.
    const char* gravado; // the child's rows afterwards, as another session sees them
};

class ListaFilha : public Detalhe, public ::testing::WithParamInterface<CasoListaFilha>
{
};

// Changes one child list and then saves the row. Where the session allows it, the change waits in
// the child until the save posts it; where it doesn't, the change itself is refused and no save is
// tried.
TEST_P(ListaFilha, IsPostedBeforeTheRowUnlessTheSessionForbidsIt)
{
    const CasoListaFilha& c = GetParam();
    // One level and one analysis row for ANA with both permissions at 0, so an insert and an edit
    // each have a visible effect on the text read at the end.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.alcada_limite_credito VALUES (901, 1000, 2000);
        INSERT INTO vorta_ven.permissao_analise_credito (usuario, codigo_empresa, solicitar_credito, aprovar_credito)
        VALUES ('ANA', 1, 0, 0);
    )SQL");
    // Set before the window opens, so the prohibition is in force when the child lists are opened.
    Permissoes(c.noInsert, c.noUpdate, 0);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        d.AbaCreditoCobranca->Alcadas->ExibeAlcadas(1);
        // The cast gives null both for an unknown name and for a control of another type, and the
        // ASSERT after it stops the test before the pointer is used.
        auto* filha = dynamic_cast<data::TFDQuery*>(d.Controle(QString::fromUtf8(c.lista)));
        ASSERT_NE(filha, nullptr);
        ASSERT_TRUE(filha->Active());
        // One change for three lists, chosen by what the list holds: an edit sets ANA's request
        // flag to 1; a list with VALOR_INICIAL gets the level 3000 to 4000; the remaining one gets
        // the user ANA.
        auto muda = [&] {
            if (!c.insere) {
                filha->Edit();
                filha->FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->SetAsFloat(1);
            } else if (filha->FindField(QStringLiteral("VALOR_INICIAL"))) {
                filha->Append();
                filha->FieldByName(QStringLiteral("VALOR_INICIAL"))->SetAsFloat(3000);
                filha->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(4000);
            } else {
                filha->Append();
                filha->FieldByName(QStringLiteral("USUARIO"))->SetAsString(QStringLiteral("ANA"));
            }
        };
        if (*c.mensagem) {
            // Written at once, apart from the row: the session's prohibition
            // refuses the change as it starts.
            driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(vcl::mtWarning));
            // EAbort is the VCL's silent exception. The message has already told the user, so no
            // second error is reported.
            EXPECT_THROW(muda(), rtl::EAbort);
            return;
        }
        // The change is left unposted here. Only a save that posts the child lists itself can make
        // the last query find it.
        muda();
        // Under NO_Update the lock disables the button: the handler is run itself.
        vcl::Dispatch(&d, [&] { d.B_GravaClick(d.B_Grava); });
        EXPECT_TRUE(f.CheckModalResult());
    });
    SemErros();
    // Builds one text from three tables. The levels are ordered so the result doesn't depend on
    // row order, and the dash stands for an empty user list.
    EXPECT_EQ(
        Visto("SELECT (SELECT string_agg(valor_inicial || '-' || valor_final, ',' ORDER BY valor_inicial) "
              "FROM vorta_ven.alcada_limite_credito) || ' ' || "
              "(SELECT coalesce(string_agg(usuario, ','), '-') FROM vorta_ven.alcada_limite_credito_usuario) "
              "|| ' ' || (SELECT string_agg(usuario || solicitar_credito, ',') "
              "FROM vorta_ven.permissao_analise_credito)"),
        c.gravado);
}

// The allowed cases differ from the starting text in one place: a second level, or ANA0 turned
// into ANA1. The forbidden cases must show the starting text unchanged, "1000-2000 - ANA0".
const CasoListaFilha kListasFilhas[] = {
    {"CreditLevelInserted", "Qr_Alcada_Limite_Credito", true, 0, 0, "", "1000-2000,3000-4000 - ANA0"},
    {"CreditAnalysisEdited", "Q_AnaliseCredito", false, 0, 0, "", "1000-2000 - ANA1"},
    {"InsertUnderNoInsert", "Qr_Alcada_Limite_Credito_Usuario", true, 1, 0,
        "Usuário sem permissão para incluir registros.", "1000-2000 - ANA0"},
    {"EditUnderNoUpdate", "Q_AnaliseCredito", false, 0, 1, "Usuário sem permissão para alterar registros.",
        "1000-2000 - ANA0"},
};
INSTANTIATE_TEST_SUITE_P(Detalhe, ListaFilha, ::testing::ValuesIn(kListasFilhas), testsupport::CaseName());

// --- the carrier member

enum class Via { Saida, PesquisaCancelada, PesquisaEscolhe, F3 };

struct CasoTransportadora
{
    const char* name;
    // Put into the row before the window opens. Starting from 10 gives the description something
    // to lose in the cases where it must be cleared.
    const char* codigoInicial; // empty: null
    // Saida writes the code and runs the edit's exit handler; the two Pesquisa values go through
    // the lookup button, and F3 through the edit's key handler.
    Via via;
    const char* codigo; // typed, or chosen in the lookup
    // For an inactive carrier the description is still filled in: the refusal keeps the user in
    // the edit but shows whose code it is.
    const char* descricao; // expected afterwards
    bool mensagem; // the inactive carrier's message (and the abort)
};

class Transportadora : public Detalhe, public ::testing::WithParamInterface<CasoTransportadora>
{
};

// Brings the row to a state by one of four routes and compares the description afterwards. In the
// inactive cases it goes on to check that the code stays, that the focus is in the edit, and that
// a second exit is refused again.
TEST_P(Transportadora, LeavesTheRowAsTheCaseSays)
{
    const CasoTransportadora& c = GetParam();
    if (*c.codigoInicial)
        exec(conn(),
            std::string("UPDATE vorta_ven.parametros SET sequencial_transportadora = ") + c.codigoInicial
                + " WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        const QString antes = Campo("RAZAO_SOCIAL_TRANSPORTADORA")->AsString();
        // Registers the answer to the lookup window before the action that opens it. The answer
        // either cancels or finds the case's code in the results and confirms it.
        auto escolhe = [&](bool cancela) {
            // `cancela` is captured by value because the handler runs later, when the call to
            // `escolhe` that received it has already returned.
            driver().ExpectModal(QStringLiteral("TF_PesquisaGlobalXE"), [&, cancela](TForm&) {
                // Shows that the window opened on the carrier table and not on another member's
                // statement.
                EXPECT_TRUE(
                    pesquisa_->query->SQL().Text().contains(QStringLiteral("VORTA_VEN.TRANSPORTADORA")));
                if (cancela) {
                    pesquisa_->SetModalResult(vcl::mrCancel);
                    return;
                }
                // The code is turned into a number to match the key column. If the row isn't
                // there, the ASSERT leaves the handler before anything is confirmed.
                ASSERT_TRUE(pesquisa_->query->Locate(
                    QStringLiteral("Código"), rtl::Variant(QString::fromUtf8(c.codigo).toDouble())));
                vcl::Dispatch(pesquisa_->B_OK, [&] { pesquisa_->B_OK->Click(); });
            });
        };
        // The message comes after the lookup window, when there is one.
        auto inativa = [&] {
            if (c.mensagem)
                driver().ExpectMessage(Message(kInativa).Icon(vcl::mtError).Buttons({vcl::mbOK}));
        };
        switch (c.via) {
        case Via::Saida:
            // No lookup opens on this route, so the message can be registered at once.
            inativa();
            // The focus is set first and the code is then written to the field, with the exit
            // handler called by hand. That runs the exit check at a known moment.
            d.DBEdit5->SetFocus();
            if (*c.codigo)
                Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsString(QString::fromUtf8(c.codigo));
            else
                Campo("SEQUENCIAL_TRANSPORTADORA")->Clear();
            // The abort is what keeps the user in the edit: the exception stops the move of the
            // focus after the message was shown.
            if (c.mensagem)
                EXPECT_THROW(d.DBEdit5Exit(d.DBEdit5), rtl::EAbort);
            else
                d.DBEdit5Exit(d.DBEdit5);
            break;
        case Via::PesquisaCancelada:
            escolhe(true);
            d.SpeedButton1Click(d.SpeedButton1);
            // Compared with the text read before the lookup, so a cancel that cleared or reread
            // the description would fail.
            EXPECT_EQ(Campo("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), antes);
            break;
        case Via::PesquisaEscolhe:
            escolhe(false);
            inativa();
            if (c.mensagem)
                EXPECT_THROW(d.SpeedButton1Click(d.SpeedButton1), rtl::EAbort);
            else
                d.SpeedButton1Click(d.SpeedButton1);
            break;
        case Via::F3: {
            escolhe(false);
            // 114 is the virtual key code of F3. The handler takes the key by reference, so it
            // needs a variable and not a literal.
            int f3 = 114;
            d.DBEdit5KeyDown(d.DBEdit5, f3, {});
            // 65 is the letter A. No second lookup window was registered, so this key has to pass
            // without opening one.
            int outra = 65;
            d.DBEdit5KeyDown(d.DBEdit5, outra, {}); // no lookup
            break;
        }
        }
        EXPECT_EQ(Campo("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), QString::fromUtf8(c.descricao));
        if (c.mensagem) {
            // The refused code stays in the row for the user to correct; it isn't cleared as the
            // stricter members do.
            EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA")->AsString(), QString::fromUtf8(c.codigo));
            EXPECT_EQ(d.ActiveControl(), d.DBEdit5);
            // Leaving again shows it again.
            driver().ExpectMessage(Message(kInativa).Icon(vcl::mtError));
            EXPECT_THROW(d.DBEdit5Exit(d.DBEdit5), rtl::EAbort);
            // Another code lets the user leave.
            Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsFloat(10);
        }
    });
    SemErros();
}

// Carrier 11 exists, but its entity 502 is inactive, so it warns whether typed or chosen. Code 99
// matches no carrier and is different: the description is emptied without a message, and the user
// may leave.
const CasoTransportadora kTransportadoras[] = {
    {"CancelledLookupChangesNothing", "10", Via::PesquisaCancelada, "", "Transportes Ligeiro", false},
    {"ChosenActiveCarrier", "", Via::PesquisaEscolhe, "10", "Transportes Ligeiro", false},
    {"ChosenInactiveCarrierWarnsAndKeepsTheFocus", "", Via::PesquisaEscolhe, "11", "Transportes Parado",
        true},
    {"TypedInactiveCarrierWarnsOnEachExit", "10", Via::Saida, "11", "Transportes Parado", true},
    {"UnknownCodeClearsTheDescriptionSilently", "10", Via::Saida, "99", "", false},
    {"EmptyCodeClearsTheDescriptionSilently", "10", Via::Saida, "", "", false},
    {"F3OpensTheLookup", "", Via::F3, "10", "Transportes Ligeiro", false},
};
INSTANTIATE_TEST_SUITE_P(
    Detalhe, Transportadora, ::testing::ValuesIn(kTransportadoras), testsupport::CaseName());

// --- the engine's refusing kinds, through members made for the test

struct CasoMembro
{
    const char* name;
    // Decides what happens when the code isn't found: refuse and stay, warn and go on, or apply
    // the layout rules, which also look at whether the layout is active.
    kalder::TSaidaMembro saida;
    const char* codigo; // typed; empty clears the edit
    const char* mensagem; // expected message; empty for none
    bool aborta;
    const char* descricao;
    // False when the code must be null afterwards, either because it was never given or because
    // the check cleared it.
    bool codigoFica;
};

class MembroDeTeste : public Detalhe, public ::testing::WithParamInterface<CasoMembro>
{
};

// Builds a lookup member for the test alone, to reach kinds of refusal without depending on which
// member of the window uses them. The column RAZAO_SOCIAL_TRANSPORTADORA serves here simply as a
// place for the description.
TEST_P(MembroDeTeste, RefusesOrAcceptsAsItsKindSays)
{
    const CasoMembro& c = GetParam();
    // The SELECT names its columns in the order key, description. Mensagem is what the kinds
    // RecusaAusente and Avisa show; the layout kind composes its own text with the code in it.
    kalder::TMembroPesquisa m{
        .Coluna = "LAYOUT_EXPORTACAO_DADOS",
        .Caption = "Layout",
        .NomeRotulo = "lblTeste",
        .NomeEdit = "edtTeste",
        .NomeBotao = "btnTeste",
        .NomeTexto = "txtTeste",
        .SqlPesquisa = QStringLiteral(
            "SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM VORTA_VEN.LAYOUT_EXP"),
        .ColunaDescricao = "RAZAO_SOCIAL_TRANSPORTADORA",
        .Saida = c.saida,
        .Tabela = "VORTA_VEN.LAYOUT_EXP",
        .CampoDescricao = "DESCRICAO",
        .CampoChave = "ID_LAYOUT_EXP",
        .Mensagem = QStringLiteral("Layout não encontrado."),
    };
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TJanelaMembro j{&d, Lista()->MainTable};
        // Makes the member's label, edit, button and text on the first page, bound to the list's
        // data source. The test names keep them apart from the window's own controls.
        kalder::TControlesMembro controles = kalder::CriaMembro(j, m, Lista()->dsMainTable, d.TabSheet2);
        controles.Edit->SetFocus();
        // An old description is put in first, so that clearing it or replacing it can be seen in
        // each case.
        Campo("RAZAO_SOCIAL_TRANSPORTADORA")->SetAsString(QStringLiteral("velho"));
        if (*c.codigo)
            Campo("LAYOUT_EXPORTACAO_DADOS")->SetAsString(QString::fromUtf8(c.codigo));
        else
            Campo("LAYOUT_EXPORTACAO_DADOS")->Clear();
        if (*c.mensagem)
            driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(vcl::mtError));
        // The exit check is called directly. A kind that aborts must throw, and one that only
        // warns must return normally even though it showed a message.
        if (c.aborta)
            EXPECT_THROW(kalder::SaidaMembro(j, m, controles), rtl::EAbort);
        else
            kalder::SaidaMembro(j, m, controles);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(Campo("LAYOUT_EXPORTACAO_DADOS")->IsNull(), !c.codigoFica);
        // After an abort the user must still be in the edit whose code was refused.
        if (c.aborta) {
            EXPECT_EQ(d.ActiveControl(), controles.Edit);
        }
    });
    SemErros();
}

using kalder::TSaidaMembro;
// With code 9, which doesn't exist, RecusaAusente clears code and description and aborts, while
// Avisa clears them and lets the user go on. LayoutAtivo also tells an unknown layout from an
// inactive one: 9 is cleared, but 2 stays in the row with an empty description. An empty code is
// accepted.
const CasoMembro kMembros[] = {
    {"RefuseMissingEmptyAccepts", TSaidaMembro::RecusaAusente, "", "", false, "", false},
    {"RefuseMissingUnknownClearsBothAndAborts", TSaidaMembro::RecusaAusente, "9", "Layout não encontrado.",
        true, "", false},
    {"RefuseMissingFoundDescribes", TSaidaMembro::RecusaAusente, "1", "", false, "Roteirizador", true},
    {"WarnUnknownClearsAndAccepts", TSaidaMembro::Avisa, "9", "Layout não encontrado.", false, "", false},
    {"LayoutUnknown", TSaidaMembro::LayoutAtivo, "9", "Layout (9) inexistente! Por favor, verifique!", true,
        "", false},
    {"LayoutInactive", TSaidaMembro::LayoutAtivo, "2",
        "O Layout (2) encontra-se inativo! Por favor, verifique! ", true, "", true},
    {"LayoutActive", TSaidaMembro::LayoutAtivo, "1", "", false, "Roteirizador", true},
};
INSTANTIATE_TEST_SUITE_P(Detalhe, MembroDeTeste, ::testing::ValuesIn(kMembros), testsupport::CaseName());

// F3 on a member's code edit while its lookup button is disabled.
struct CasoF3
{
    const char* name;
    // The member's variant flags. vmF3SoHabilitado ties the key to the state of the button.
    unsigned variantes;
    bool abre; // the lookup window opens
};

class F3BotaoDesabilitado : public Detalhe, public ::testing::WithParamInterface<CasoF3>
{
};

// By default F3 works even when the lookup button is disabled; the flag makes the key obey the
// button. Both cases run the same code on the same member and differ only in that flag.
TEST_P(F3BotaoDesabilitado, OpensTheLookupUnlessTheMemberSaysOnlyWhenEnabled)
{
    const CasoF3& c = GetParam();
    // A copy of the window's carrier member, so the names and flags changed below don't touch the
    // shared table.
    kalder::TMembroPesquisa m = kalder::MembroParametrosVenda(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    m.NomeRotulo = "lblTeste";
    m.NomeEdit = "edtTeste";
    m.NomeBotao = "btnTeste";
    m.NomeTexto = "txtTeste";
    m.Variantes = c.variantes;
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TJanelaMembro j{&d, Lista()->MainTable};
        kalder::TControlesMembro controles = kalder::CriaMembro(j, m, Lista()->dsMainTable, d.TabSheet2);
        // Disabled before the key is sent, since this is the state that sets the two cases apart.
        controles.Botao->SetEnabled(false);
        // The lookup is registered just for the case that should open it, and is cancelled at once
        // so the row stays as it was.
        if (c.abre)
            driver().ExpectModal(QStringLiteral("TF_PesquisaGlobalXE"),
                [&](TForm&) { pesquisa_->SetModalResult(vcl::mrCancel); });
        int f3 = 114;
        kalder::TeclaMembro(j, m, controles, f3);
    });
    SemErros();
}

const CasoF3 kF3[] = {
    {"ByDefault", kalder::vmNenhuma, true},
    {"OnlyWhenEnabled", kalder::vmF3SoHabilitado, false},
};
INSTANTIATE_TEST_SUITE_P(Detalhe, F3BotaoDesabilitado, ::testing::ValuesIn(kF3), testsupport::CaseName());

// --- where each member's lookup opens

// The tables of members: the window's own and those the tabs keep.
enum class Tabela {
    // The window's own table. Each value is turned into a real table by MembroDe, so a new value
    // needs a branch there as well.
    Janela,
    Devolucao,
    NotaSaida,
    Faturamento,
    Icms,
    Frete,
    Recepcao,
    Integracao,
    SafeTrace,
    PreCadastro,
    MultiCte
};

// Names for the operator numbers, so the long table of cases can be read. They have to agree with
// the numbers kept in TMembroPesquisa::Operador.
const int kIniciado = 1, kFinalizado = 2, kContendo = 3;

// A member's lookup: the column it returns, the column and operator the
// search bar opens on, and that column's caption as the user sees it (null
// where the tab writes the statement at the click).
struct CasoAbertura
{
    const char* name;
    Tabela tabela;
    const char* coluna;
    // Position of the column whose value goes into the row, compared with the member's Resultado.
    int resultado;
    // Position of the column the search opens on, counted from 1, as CaptionDaColuna counts.
    int padrao;
    int operador;
    const char* colunaVista;
    // Matched against the member's Caption. ID_API_RAVEX is edited by two members of the
    // integration table, and without this the first one would answer for both.
    const char* rotulo = nullptr; // where two members edit one column
};

// Finds the member a case talks about. Two tables have an accessor of their own and return
// straight away; the others are lists searched below by column name.
const kalder::TMembroPesquisa& MembroDe(const CasoAbertura& c)
{
    const QString coluna = QLatin1String(c.coluna);
    // Set by each branch that doesn't return, so the search has a list by the time it starts.
    const std::vector<kalder::TMembroPesquisa>* membros = nullptr;
    switch (c.tabela) {
    case Tabela::NotaSaida:
        return kalder::MembroNotaSaida(coluna);
    case Tabela::Faturamento:
        return kalder::MembroFaturamento(coluna);
    case Tabela::Janela:
        membros = &kalder::MembrosParametrosVenda();
        break;
    case Tabela::Devolucao:
        membros = &kalder::MembrosAbaDevolucao();
        break;
    case Tabela::Icms:
        membros = &kalder::MembrosAbaIcms();
        break;
    case Tabela::Frete:
        membros = &kalder::MembrosAbaFrete();
        break;
    case Tabela::Recepcao:
        membros = &kalder::MembrosAbaRecepcao();
        break;
    case Tabela::Integracao:
        membros = &kalder::MembrosAbaIntegracao();
        break;
    case Tabela::SafeTrace:
        membros = &kalder::MembrosAbaSafeTrace();
        break;
    case Tabela::PreCadastro:
        membros = &kalder::MembrosAbaPreCadastroCliente();
        break;
    case Tabela::MultiCte:
        membros = &kalder::MembrosAbaMultiCte();
        break;
    }
    // The first member that matches wins. Column names are compared without regard to case, and
    // the caption matters only when the case gives one.
    for (const kalder::TMembroPesquisa& m : *membros)
        if (coluna.compare(QLatin1String(m.Coluna), Qt::CaseInsensitive) == 0
            && (!c.rotulo || QString::fromUtf8(c.rotulo) == QString::fromUtf8(m.Caption)))
            return m;
    // A column that no member has ends the test with its name in the message, which points at a
    // wrong table or a renamed column.
    throw rtl::Exception(QStringLiteral("Membro desconhecido: ") + coluna);
}

// The caption of the statement's column at a 1-based position.
QString CaptionDaColuna(const QString& sql, int posicao)
{
    // Takes whatever stands between double quotes, which in these statements is the column's
    // caption. Static, so the expression is compiled once for the whole table of cases.
    static const QRegularExpression alias(QStringLiteral("\"([^\"]*)\""));
    int i = 0;
    // Counts quoted captions from left to right. For SELECT ID "Código", DESCRICAO "Descrição",
    // position 2 gives Descrição. The count matches the column position as long as each earlier
    // column has a quoted caption.
    for (auto it = alias.globalMatch(sql); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (++i == posicao)
            return nome;
    }
    // Fewer captions than the position asked for give a null text, which differs from any caption
    // a case expects.
    return {};
}

// Derived from the plain test class: the member tables can be read without a window or a database.
class AberturaDoMembro : public ::testing::TestWithParam<CasoAbertura>
{
};

// Checks each member's opening against the table below. The caption check ties the number to the
// statement: if a column were inserted before the search column, ColunaPadrao would still match,
// but the caption would not.
TEST_P(AberturaDoMembro, OpensOnItsSearchColumnAndOperator)
{
    const CasoAbertura& c = GetParam();
    const kalder::TMembroPesquisa& m = MembroDe(c);
    EXPECT_EQ(m.Resultado, c.resultado);
    EXPECT_EQ(m.ColunaPadrao, c.padrao);
    EXPECT_EQ(m.Operador, c.operador);
    // A null caption marks a member whose statement is written at the click, so its stored
    // statement must be empty.
    if (c.colunaVista)
        EXPECT_EQ(CaptionDaColuna(m.SqlPesquisa, m.ColunaPadrao), QString::fromUtf8(c.colunaVista));
    else
        EXPECT_TRUE(m.SqlPesquisa.isEmpty());
}

// The usual pattern is 1, 2: the first column goes into the row and the second is searched. Where
// both are 1 the search opens on the code itself. CODIGO_DESTINO returns the third column, and the
// 2, 2 entries return the column they search.
const CasoAbertura kAberturas[] = {
    {"Transportadora", Tabela::Janela, "SEQUENCIAL_TRANSPORTADORA", 1, 2, kIniciado, "Descrição"},
    {"AlmoxarifadoPadrao", Tabela::Janela, "ALMOXARIFADO_PADRAO", 1, 2, kIniciado, "Descrição"},
    {"TabelaPrecoEstoque", Tabela::Janela, "NUMERO_TABELA", 1, 2, kIniciado, "Nome"},
    {"CategoriaTransferencia", Tabela::Janela, "CATEGORIA_TRANSFERENCIA", 1, 2, kFinalizado, "Categoria"},
    {"CategoriaEntrada", Tabela::Janela, "CATEGORIA_ENTRADA", 1, 2, kIniciado, "Descrição"},
    {"TransportadoraTransferencia", Tabela::Janela, "TRANSPORTADORA_TRANSFERENCIA", 1, 2, kIniciado,
        "Descrição"},
    {"EspecieCobrancaPadrao", Tabela::Janela, "ID_ESPECIE_COBRANCA_PADRAO", 1, 1, kFinalizado,
        "Espécie Cobrança"},
    {"IndiceTaxaCusto", Tabela::Janela, "CODIGO_INDICE_TAXA_CUSTO", 1, 1, kFinalizado, "Código"},
    {"ApiSms", Tabela::Janela, "ID_API_INTEGRACAO_SMS", 1, 1, kFinalizado, "Código"},
    {"AutoTextoSms", Tabela::Janela, "ID_AUTO_TEXTO_SMS", 1, 1, kFinalizado, "Código"},
    {"ApiLinkCurto", Tabela::Janela, "ID_API_INTEGRACAO_LINK_CURTO", 1, 1, kFinalizado, "Código"},
    {"AutoTextoEmailCampanha", Tabela::Janela, "ID_AUTO_TEXTO_EMAIL_CAMPANHA", 1, 1, kFinalizado, "Código"},
    {"AutoTextoLiberacaoPreco", Tabela::Janela, "ID_AUTO_TEXTO_LIBERACAO_PRECO", 1, 1, kFinalizado, "Código"},
    {"SituacaoBloqueio", Tabela::Janela, "CODIGO_SITUACAO", 1, 2, kIniciado, "Descrição"},
    {"SituacaoInatividade", Tabela::Janela, "CODIGO_SITUACAO_INATIVO", 1, 2, kIniciado, "Descrição"},
    {"SituacaoDesbloqueio", Tabela::Janela, "CODIGO_SITUACAO_DESBLOQUEIO", 1, 2, kIniciado, "Descrição"},
    {"SituacaoPreCadastro", Tabela::Janela, "COD_SIT_CLI_PRECAD", 1, 2, kIniciado, "Descrição"},
    {"AutoTextoLembrete", Tabela::Janela, "ID_AUTO_TEXTO", 1, 2, kIniciado, "Descrição"},

    {"BaixaDevolucao", Tabela::Devolucao, "CODIGO_BAIXA_DEVOLUCAO", 1, 2, kIniciado, "Descrição"},
    {"InstrucaoCancelamento", Tabela::Devolucao, "INSTRUCAO_COB_CANCELAMENTO", 1, 1, kFinalizado, "Código"},
    {"OcorrenciaPagar", Tabela::Devolucao, "OCORRENCIA_PAGAR_CANCELAMENTO", 1, 1, kFinalizado, "Código"},
    {"EspecieCredito", Tabela::Devolucao, "CODIGO_ESPECIE_CREDITO", 1, 1, kFinalizado, "Código"},
    {"ContaBancaria", Tabela::Devolucao, "CONTA_BANCARIA", 1, 1, kFinalizado, "Número Conta"},
    {"BaixaReceber", Tabela::Devolucao, "TIPO_BAIXA_COMPEN_DEV_RECEBER", 1, 1, kFinalizado, "Código"},
    {"BaixaPagar", Tabela::Devolucao, "TIPO_BAIXA_COMPEN_DEV_PAGAR", 1, 1, kFinalizado, "Código"},

    {"AlmoxarifadoEstoqueNota", Tabela::NotaSaida, "ALMOXARIFADO_ESTOQUE_NOTA", 1, 2, kIniciado,
        "Almoxarifado"},
    {"TipoMovimentacaoImportacao", Tabela::NotaSaida, "TIPO_MOVIMENTACAO_IMPORTACAO", 1, 2, kIniciado,
        "Descrição"},

    {"BaixaCancelamentoNota", Tabela::Faturamento, "CODIGO_BAIXA_CANCELAMENTO_NOTA", 1, 2, kFinalizado,
        "Descrição"},
    {"InstrucaoCancelamentoNota", Tabela::Faturamento, "CODIGO_INSTRUCAO_CANCELAMENTO", 1, 2, kFinalizado,
        "Descrição"},
    {"MovEstoqueEstorno", Tabela::Faturamento, "TIPO_MOV_ESTOQUE_CANCELAMENTO", 1, 2, kFinalizado,
        "Descrição"},
    {"DestinoRecepcao", Tabela::Faturamento, "CODIGO_DESTINO", 3, 2, kContendo, nullptr},
    {"AutoTextoExpedicao", Tabela::Faturamento, "ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 1, 2, kIniciado, "Nome"},

    {"FornecedorIcms", Tabela::Icms, "FORNECEDOR_ICMS", 1, 2, kIniciado, "Razão Social"},
    {"EmpenhoIcms", Tabela::Icms, "EMPENHO_ICMS", 1, 2, kFinalizado, "Descrição"},
    {"ObjetoCustoIcms", Tabela::Icms, "OBJETO_CUSTO_ICMS", 1, 2, kFinalizado, "Objeto de Custo"},
    {"EspecieIcms", Tabela::Icms, "CODIGO_ESPECIE", 1, 1, kFinalizado, "Espécie Titulo"},
    {"EmpresaLocalAnt", Tabela::Icms, "EMPRESA_LOCAL_ICMSST_ANT", 1, 1, kFinalizado, "Código Empresa"},
    {"ContaAnt", Tabela::Icms, "CONTA", 2, 2, kIniciado, "Conta"},
    {"ObjetoCustoAnt", Tabela::Icms, "OBJETO_CUSTO_ICMSST_ANT", 2, 2, kIniciado, "Código"},
    {"EspecieAnt", Tabela::Icms, "CODIGO_ESPECIE_ANT", 1, 1, kFinalizado, "Espécie Titulo"},

    {"EmpenhoFrete", Tabela::Frete, "EMPENHO_FRETE", 1, 2, kFinalizado, "Descrição"},
    {"EmpresaLocal", Tabela::Frete, "CODIGO_EMPRESA_LOCAL", 1, 2, kFinalizado, "Razão Social"},
    {"CategoriaFreteVenda", Tabela::Frete, "CATEGORIA_FRETE_VENDA", 1, 2, kFinalizado, "Categoria"},
    {"CategoriaFreteTransferencia", Tabela::Frete, "CATEGORIA_FRETE_TRANSFERENCIA", 1, 2, kFinalizado,
        "Categoria"},
    {"FornecedorFrete", Tabela::Frete, "FORNECEDOR_FRETE", 1, 2, kFinalizado, "Fornecedor"},
    {"FornecedorTituloFrete", Tabela::Frete, "FORNECEDOR_TITULO_FRETE", 1, 2, kFinalizado, "Fornecedor"},
    {"FornecedorImportFrete", Tabela::Frete, "FORNECEDOR_IMPORT_FRETE", 1, 2, kFinalizado, "Fornecedor"},
    {"EmpresaLocalReceber", Tabela::Frete, "CODIGO_EMPRESA_LOCAL_RECEBER", 1, 2, kFinalizado, "Razão Social"},
    {"IndiceTituloFrete", Tabela::Frete, "CODIGO_INDICE_TITULO_FRETE", 1, 2, kIniciado, "Descrição"},
    {"EmpenhoReceberDe", Tabela::Frete, "EMPENHO_RECEBER_DE_FRETE", 1, 2, kIniciado, "Descrição"},
    {"EmpenhoReceberFe", Tabela::Frete, "EMPENHO_RECEBER_FE_FRETE", 1, 2, kIniciado, "Descrição"},
    {"ObjetoCustoReceberFrete", Tabela::Frete, "OBJETO_CUSTO_RECEBER_FRETE", 1, 2, kIniciado, "Descrição"},
    {"EspecieCobrancaFrete", Tabela::Frete, "ESPECIE_COBRANCA_FRETE", 1, 2, kIniciado, "Descrição"},
    {"AgenteReceberFrete", Tabela::Frete, "CODIGO_AGENTE_RECEBER_FRETE", 1, 2, kIniciado, "Descrição"},
    {"EspecieTituloFrete", Tabela::Frete, "SEQUENCIAL_ESPECIE_TIT_FRETE", 1, 2, kIniciado, "Descrição"},
    {"CategoriaFreteSaida", Tabela::Frete, "CATEGORIA_FRETE_SAIDA", 1, 2, kFinalizado, "Categoria"},
    {"Emitente", Tabela::Frete, "CODIGO_EMITENTE", 1, 2, kContendo, "Razão Social"},
    {"InstrucaoCobranca", Tabela::Frete, "CODIGO_INSTRUCAO_COBRANCA", 1, 2, kContendo, "Descrição"},
    {"CfopFreteDe", Tabela::Frete, "CFOP_FRETE_DE", 1, 2, kIniciado, "Natureza Operação"},
    {"CfopFreteFe", Tabela::Frete, "CFOP_FRETE_FE", 1, 2, kIniciado, "Natureza Operação"},
    {"CfopNotaFreteDe", Tabela::Frete, "CFOP_NOTA_FRETE_DE", 1, 2, kIniciado, "Natureza Operação"},
    {"CfopNotaFreteFe", Tabela::Frete, "CFOP_NOTA_FRETE_FE", 1, 2, kIniciado, "Natureza Operação"},
    {"CategoriaViagem", Tabela::Frete, "CODIGO_CATEGORIA_VIAGEM", 1, 2, kFinalizado, "Categoria"},
    {"DespesaMonitoramento", Tabela::Frete, "CODIGO_DESPESA", 1, 2, kFinalizado, "Descrição"},
    {"DespesaDescarga", Tabela::Frete, "CODIGO_DESPESA_DESCARGA", 1, 2, kFinalizado, "Descrição"},
    {"DespesaTaxaEntrega", Tabela::Frete, "CODIGO_DESPESA_TAXA_ENTREGA", 1, 2, kFinalizado, "Descrição"},
    {"AutoTextoLogistica", Tabela::Frete, "ID_AUTO_TEXTO_LOGISTICA", 1, 2, kIniciado, "Descrição"},
    {"CategoriaEntradaFrete", Tabela::Frete, "CATEGORIA_ENTRADA_FRETE", 1, 2, kFinalizado, "Descrição"},
    {"DespesaComplemento", Tabela::Frete, "CODIGO_DESPESA_FRETE", 1, 2, kFinalizado, "Descrição"},

    {"LayoutTesteira", Tabela::Recepcao, "ID_LAYOUT_TESTEIRA_RECEPCAO", 1, 2, kIniciado, "Descrição"},
    {"LayoutTendal", Tabela::Recepcao, "ID_LAYOUT_TENDAL_RECEPCAO", 1, 2, kIniciado, "Descrição"},
    {"LayoutEtiquetaLote", Tabela::Recepcao, "ID_LAYOUT_ETIQUETA_LOTE_RECEP", 1, 2, kIniciado, "Descrição"},
    {"PalletRecepcao", Tabela::Recepcao, "ID_PALLET_RECEPCAO_PRODUTO", 1, 2, kIniciado, "Tipo Pallet"},
    {"AlmoxarifadoRecepcao", Tabela::Recepcao, "ALMOXARIFADO_PADRAO_RECEPCAO", 1, 2, kIniciado,
        "Almoxarifado"},
    {"AlmoxarifadoDevolucao", Tabela::Recepcao, "ALMOXARIFADO_DEVOLUCAO", 1, 2, kIniciado, "Almoxarifado"},
    {"SetorResponsavel", Tabela::Recepcao, "CODIGO_SETOR", 1, 2, kContendo, "Descrição"},
    {"MotivoBloqueio", Tabela::Recepcao, "CODIGO_MOTIVO_BLOQUEIO", 1, 2, kContendo, "Descrição"},

    {"DespesaPedagio", Tabela::Integracao, "CODIGO_DESPESA_PEDAGIO", 1, 2, kFinalizado, "Descrição"},
    {"ApiRavex", Tabela::Integracao, "ID_API_RAVEX", 1, 2, kIniciado, "Nome", "ID API"},
    {"ApiPathFind", Tabela::Integracao, "ID_API_CARGA_PATHFIND", 1, 2, kIniciado, "Nome"},
    {"ApiTrafegus", Tabela::Integracao, "ID_API_CARGA_TRAFEGUS", 1, 2, kIniciado, "Nome"},
    {"ApiRavex2", Tabela::Integracao, "ID_API_RAVEX", 1, 2, kIniciado, "Nome", "API Integração"},
    {"ApiApisul", Tabela::Integracao, "ID_API_APISUL", 1, 2, kIniciado, "Nome"},

    {"AutoTextoSafeTrace", Tabela::SafeTrace, "ID_AUTO_TEXTO_SAFE_TRACE", 1, 2, kFinalizado, "Descrição"},

    {"AgentePreCadastro", Tabela::PreCadastro, "CODIGO_REPRESENTANTE", 1, 2, kContendo, "Fantasia"},
    {"RegiaoVenda", Tabela::PreCadastro, "SEQUENCIAL_REGIAO_VENDA", 1, 2, kContendo, "Nome"},
    {"TipoCadastro", Tabela::PreCadastro, "CODIGO_TIPO_CADASTRO", 1, 2, kContendo, "Descrição"},
    {"TipoCliente", Tabela::PreCadastro, "CODIGO_TIPO_CLIENTE", 1, 2, kContendo, "Descrição"},
    {"Tamanho", Tabela::PreCadastro, "ID_CLIENTE_TAMANHO", 1, 2, kContendo, "Descrição"},
    {"TipoAtendimento", Tabela::PreCadastro, "ID_TIPO_ATENDIMENTO", 1, 2, kContendo, "Descrição"},
    {"Metragem", Tabela::PreCadastro, "ID_CLIENTE_METRAGEM", 1, 2, kContendo, "Descrição"},
    {"Funcionarios", Tabela::PreCadastro, "ID_CLIENTE_FUNCIONARIOS", 1, 2, kContendo, "Descrição"},
    {"Nivel", Tabela::PreCadastro, "ID_CLIENTE_NIVEIS", 1, 2, kContendo, "Descrição"},
    {"PublicoVendas", Tabela::PreCadastro, "ID_PUBLICO_VENDAS", 1, 2, kContendo, "Descrição"},

    {"ApiMultiCte", Tabela::MultiCte, "ID_INTEGRACAO_API_MULTI_CTE", 1, 2, kContendo, "Descrição"},
    {"CategoriaCte", Tabela::MultiCte, "MULTICTE_CATEGORIA", 2, 2, kIniciado, "Código"},
    {"CategoriaCteComplementar", Tabela::MultiCte, "MULTICTE_COMP_CATEGORIA", 2, 2, kIniciado, "Código"},
    {"ContaContabilMultiCte", Tabela::MultiCte, "MULTICTE_CONTA_CONTABIL", 2, 2, kIniciado, nullptr},
    {"ObjetoCustoMultiCte", Tabela::MultiCte, "MULTICTE_OBJETO_CUSTO", 2, 2, kIniciado, "Código"},
};
// One test per line of the table, so a failure is reported for the member concerned.
INSTANTIATE_TEST_SUITE_P(Detalhe, AberturaDoMembro, ::testing::ValuesIn(kAberturas), testsupport::CaseName());

// --- the account checks

struct CasoConta
{
    const char* name;
    // Commitments 1, 2 and 3 are linked to accounts 901, 902 and 903; 99 doesn't exist.
    double empenho;
    const char* objeto; // expected OBJETO_CUSTO_ICMS, empty for null
    const char* descricao;
    // True when the user may choose the cost object. It decides the button, the edit and the
    // edit's colour together.
    bool aberto;
};

class ContaContabil : public Detalhe, public ::testing::WithParamInterface<CasoConta>
{
};

// Calls the check with one commitment and follows it to the account, then to the account's cost
// objects. One object is filled in and locked, several leave the choice to the user, and an
// account without a cost centre, or no account, clears the field and locks it.
TEST_P(ContaContabil, FillsOpensOrClearsTheCostObject)
{
    const CasoConta& c = GetParam();
    // Account 901 has the single object 71, 902 has 71 and 72, and 903 has no cost centre. The row
    // starts with 72, so each result can be told from the starting state or seen to have kept it.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (71, 'Frete'), (72, 'Abate');
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES
            (901, 3101, 1, 1), (902, 3102, 1, 1), (903, 3103, 1, 0);
        INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (901, 71), (902, 71), (902, 72);
        INSERT INTO vorta_ger.empenho (codigo_empenho, id_conta_contabil) VALUES (1, 901), (2, 902), (3, 903);
        UPDATE vorta_ven.parametros SET objeto_custo_icms = 72 WHERE codigo_empresa = 1;
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Asking for the controls by name makes the ICMS tab, which has to exist before its edit
        // and button can be examined.
        auto* botao = Controle<vcl::TSpeedButton>(d, "SpeedButton6");
        auto* edit = Controle<vcl::TDBEdit>(d, "DBEdit15");
        ASSERT_NE(botao, nullptr);
        ASSERT_NE(edit, nullptr);
        // Commitment 1 replaces the 72 by 71, the one object account 901 allows. Commitment 2
        // leaves 72 alone, as it is among the two allowed, and writes its description "Abate".
        d.verifica_conta_contabil(c.empenho);
        EXPECT_EQ(Campo("OBJETO_CUSTO_ICMS")->AsString(), QString::fromUtf8(c.objeto));
        EXPECT_EQ(Campo("DESCRICAO_OBJETO_ICMS")->AsString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(botao->Enabled(), c.aberto);
        EXPECT_EQ(edit->Enabled(), c.aberto);
        // A locked edit takes the menu colour as well, so the user can see that it is closed.
        EXPECT_EQ(edit->Color(), c.aberto ? vcl::clWindow : vcl::clMenu);
    });
    SemErros();
}

// Under the unified chart the show checks both accounts before the ICMS tab
// is made; the tab, made later, shows their cost objects as found.
TEST_F(Detalhe, TheShowsAccountChecksReachTheIcmsTabMadeLater)
{
    // Both accounts have a cost centre, but 901 has one cost object and 903 has none. The row
    // points to 901 through commitment 1 and to 903 directly, so the show meets both outcomes in
    // one opening.
    exec(conn(), R"SQL(
        UPDATE vorta.config_vorta SET plano_contas_unificado = 1;
        INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (71, 'Frete');
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES
            (901, 3101, 1, 1), (903, 3103, 1, 1);
        INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (901, 71);
        INSERT INTO vorta_ger.empenho (codigo_empenho, id_conta_contabil) VALUES (1, 901);
        UPDATE vorta_ven.parametros SET empenho_icms = 1, conta_contabil_icmsst_ant = 903 WHERE codigo_empresa = 1;
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.AbaIcms);
        // Already in the row while the tab doesn't exist, so the show's check works on the data
        // without needing the controls.
        EXPECT_EQ(Campo("OBJETO_CUSTO_ICMS")->AsString(), QStringLiteral("71")) << "written by the show";
        // Showing the page makes the tab, which then has to set its controls from the results the
        // show obtained earlier.
        d.PageControl1->SetActivePage(d.Aba(QStringLiteral("ICMS")));
        ASSERT_TRUE(d.AbaIcms);
        EXPECT_FALSE(Controle<vcl::TSpeedButton>(d, "SpeedButton6")->Enabled()) << "one cost object: locked";
        EXPECT_EQ(Controle<vcl::TDBEdit>(d, "DBEdit15")->Color(), vcl::clMenu);
        EXPECT_TRUE(Controle<vcl::TSpeedButton>(d, "b_objeto_custo")->Enabled()) << "none: the user chooses";
        EXPECT_EQ(Controle<vcl::TDBEdit>(d, "DBEdit86")->Color(), vcl::clWindow);
    });
    SemErros();
}

// For commitment 99 no account is found, and the result is the same as for an account without a
// cost centre: the 72 already in the row is removed, not kept.
const CasoConta kContas[] = {
    {"OneCostObjectFillsAndLocks", 1, "71", "Frete", false},
    {"TwoCostObjectsLeaveTheChoiceOpen", 2, "72", "Abate", true},
    {"NoCostCentreClearsAndLocks", 3, "", "", false},
    {"UnknownCommitmentClearsAndLocks", 99, "", "", false},
};
INSTANTIATE_TEST_SUITE_P(Detalhe, ContaContabil, ::testing::ValuesIn(kContas), testsupport::CaseName());

// The account belongs to company 2 and the row to company 1, which the filial row (2, 1) makes a
// branch of 2. Without that link the number 4101 wouldn't be found for company 1.
TEST_F(Detalhe, TheAdvanceStAccountIsFoundForTheCompanyOrTheCompanyItIsABranchOf)
{
    exec(conn(), R"SQL(
        INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (71, 'Frete');
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES
            (905, 4101, 2, 1);
        INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (905, 71);
        INSERT INTO vorta_fis.filial VALUES (2, 1);
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Takes the account's number and writes its key: 4101 goes in and 905 is stored. The
        // single cost object 71 and its description come along with it.
        d.verifica_conta_contabil_st_antecipado(4101);
        EXPECT_EQ(Campo("CONTA_CONTABIL_ICMSST_ANT")->AsInteger(), 905);
        EXPECT_EQ(Campo("OBJETO_CUSTO_ICMSST_ANT")->AsInteger(), 71);
        EXPECT_EQ(Campo("NOME_OBJETO_CST_ANT")->AsString(), QStringLiteral("Frete"));
        // A number that doesn't exist must remove what the previous call wrote. AsInteger reads a
        // null as 0 too, so the account check accepts either; the cost object has to be null.
        d.verifica_conta_contabil_st_antecipado(4999);
        EXPECT_EQ(Campo("CONTA_CONTABIL_ICMSST_ANT")->AsInteger(), 0);
        EXPECT_TRUE(Campo("OBJETO_CUSTO_ICMSST_ANT")->IsNull());
    });
    SemErros();
}

// --- duplicate price-table numbers

struct CasoTabela
{
    const char* name;
    // Goes into the INSERT as it stands, so it must keep the column order of the statement in the
    // test.
    const char* tabelas; // VALUES rows (sequencial, numero, descricao, empresa)
    bool descentralizada;
    const char* mensagem; // empty: accepted
};

class NumeroTabela : public Detalhe, public ::testing::WithParamInterface<CasoTabela>
{
};

// With the flag off, equal numbers in different companies collide; with it on, each company has
// its own numbering. The check either returns false or shows the message and aborts.
TEST_P(NumeroTabela, RefusesDuplicatesByTheFlag)
{
    const CasoTabela& c = GetParam();
    exec(conn(),
        std::string("INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
                    "codigo_empresa) VALUES ")
            + c.tabelas);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The check is asked about both companies. With the flag off the same two tables are
        // reported whichever company is passed, so the expected message is the same in both
        // rounds.
        for (double empresa : {1.0, 2.0}) {
            if (*c.mensagem) {
                // Registered inside the loop, since each call shows a message of its own.
                driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem))
                                           .Caption(QStringLiteral(".:: Advertência ::."))
                                           .Icon(vcl::mtWarning));
                EXPECT_THROW(d.ExisteInconsistenciaNumeroTabela(c.descentralizada, empresa), rtl::EAbort);
            } else {
                EXPECT_FALSE(d.ExisteInconsistenciaNumeroTabela(c.descentralizada, empresa));
            }
        }
    });
    SemErros();
}

// Each case has two tables numbered 10 in different companies, and only the flag differs. The
// message lists one table per line, separated by carriage returns, as number and description.
const CasoTabela kTabelas[] = {
    {"TwoCompaniesFlagOffRefused", "(1, '10', 'Atacado', 1), (2, '10', 'Varejo', 2)", false,
        "As Tabelas à seguir estão com número idênticos:\r-> 10 - Atacado\r-> 10 - Varejo\r\rVocê não pode "
        "ter "
        "\"Tabelas de Preço\" com mesmo número desmarcando a opção \"Filtrar Tabela de Preço por Empresa\"."},
    {"TwoCompaniesFlagOnAccepted", "(1, '10', 'Atacado', 1), (2, '10', 'Varejo', 2)", true, ""},
};
INSTANTIATE_TEST_SUITE_P(Detalhe, NumeroTabela, ::testing::ValuesIn(kTabelas), testsupport::CaseName());

// Inside one company a repeated number is a conflict whatever the flag says. The flag changes only
// the wording, which is why the expected text is built from it.
TEST_F(Detalhe, TwoTablesNumberedAlikeInOneCompanyAreRefusedWithEitherFlag)
{
    exec(conn(),
        "INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa) "
        "VALUES (1, '10', 'Atacado', 1), (2, '10', 'Varejo', 1)");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        for (bool flag : {true, false}) {
            // The text comes from the same function as the window's message, given the two tables
            // in the order in which they are listed.
            driver().ExpectMessage(
                Message(kalder::TextoTabelasIdenticas(
                            {QStringLiteral("10 - Atacado"), QStringLiteral("10 - Varejo")}, flag))
                    .Caption(QStringLiteral(".:: Advertência ::.")));
            EXPECT_THROW(d.ExisteInconsistenciaNumeroTabela(flag, 1), rtl::EAbort);
        }
    });
    SemErros();
}

TEST_F(Detalhe, MethodMIsReadFromTheConfiguration)
{
    // Asked once before and once after the setting is changed. The second answer follows the
    // database, so the result of the first call isn't held on to.
    EXPECT_FALSE(Lista()->Fn_CalculoFaturamentoMetodoM());
    exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_M'");
    EXPECT_TRUE(Lista()->Fn_CalculoFaturamentoMetodoM());
}

} // namespace
