// The checks of a parameters row's save on company 1's row: the step that
// refuses, its message and box, the focus, and the writes a save holds back
// until every check passed. A check that reads nothing of the detail window
// runs on the row alone; the others through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaVerificacoes.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"

#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;

using Colunas = std::vector<std::pair<const char*, rtl::Variant>>;

// Stands for an emptied column in the tables. It has to be defined above them, because the objects
// of one source file are initialised in order of definition and the rows copy this value while
// they are built.
const rtl::Variant kNulo = rtl::Variant::Null();

// Appends b's columns after a's. The left side is taken by value, so a shared constant used there
// stays as it was. Define sets the columns in list order, so a later entry for the same column
// wins: kIcmsStCompleto + Colunas{{"CONTA", 10.0}} first sets CONTA to 4300 and then to 10.
Colunas operator+(Colunas a, const Colunas& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A control of a tab still to be built, standing in where a check focuses.
// `naAba`: the user stands on its tab when saving; otherwise the check has
// to bring the tab to front itself.
struct ControleDaAba
{
    // The component name, used to look the control up, to name a new one, and to compare with the
    // focus after the save.
    const char* nome = "";
    // Path of the tab as the window's Aba lookup takes it, "Tab/Sub-tab".
    const char* aba = "";
    const char* campo = ""; // a data-aware edit of this column, else a plain edit
    // False for kMotivo and kSetor: Posiciona then leaves the tab in the background, so a focus
    // that still arrives there proves that the check showed the tab itself.
    bool naAba = true;
};

// What a save through the window ended with.
struct Gravacao
{
    bool gravou = false; // the window closed with the row stored
    // Copied from the list's PassoRecusado right after the click. A save that fails after the
    // checks, in the apply, leaves 0 here together with gravou false, so the two fields have to be
    // read together.
    int passo = 0; // the step that refused (0: none)
    QString foco; // the window's active control afterwards
};

// What the checks ended with on the row alone.
struct Verificacao
{
    bool recusou = false; // the post abandoned
    int passo = 0; // the step that refused (0: none)
};

// Two ways to run the same checks. Grava drives the real window and can see focus, stored values
// and transactions; Verifica runs the checks on the row alone and sees just the step and the
// refusal. Both take the message boxes queued beforehand with EsperaMensagem.
class Verificacoes : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        VendasTest::SetUp();
        // Data the cases refer to by code: category 50 is inactive and 51 active; expense 10 is a
        // credit (C) and 20 a debit (D); blocking reason 5 has type L and 6 type B; the one API is
        // 7. Two of the three clients are active for Safe Trace, so Ativos() starts at "2".
        // Changing a row here changes the outcome of cases further down.
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
            INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa) VALUES (50, 0), (51, 1);
            INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
            VALUES (1, 10, 'Descarga', 'C'), (2, 20, 'Multa', 'D');
            INSERT INTO vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, codigo_motivo_bloqueio, descricao, tipo, ativo)
            VALUES (1, 5, 'Avaria', 'L', 1), (2, 6, 'Retorno', 'B', 1);
            INSERT INTO vorta_pcp.setor_industria (id_setor_industria, codigo_setor, descricao, ativo)
            VALUES (1, 3, 'Expedição', 1);
            INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES (7, 'Multi CTe');
            INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES (900, 900, 1);
            INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, ativo_safe_trace)
            VALUES (1, 'Açougue Central', 1), (2, 'Mercado Bom Preço', 1), (3, 'Casa de Carnes', 0);
        )SQL");
        CriaPesquisa();
    }
    void TearDown() override
    {
        // The test clock is global to the process and Step88 sets it. Clearing it here, and not at
        // the end of that test, also covers a test that stops early, so no later test runs on the
        // fixed date.
        rtl::ClearTestClock();
        VendasTest::TearDown();
    }

    // Sets the columns on the list's current row, in the given order. The detail window edits that
    // same row, so this works with or without the window, but the row must already be in edit or
    // insert.
    void Define(const Colunas& colunas)
    {
        for (const auto& [coluna, valor] : colunas)
            Campo(coluna)->SetValue(valor);
    }
    std::string Ativos()
    {
        // Counts through the separate connection, so it sees committed rows only: a changed number
        // proves a commit, and an unchanged one after a failure proves the rollback. The count
        // comes back as text, hence comparisons with "2" and "0".
        return Visto("SELECT count(*) FROM vorta_fin.cliente WHERE ativo_safe_trace = 1");
    }

    // Puts the stand-in on its tab of the real window; a tab already built
    // has the control itself.
    vcl::TWinControl* Posiciona(TF_ParametrosVendaDetalhe& d, const ControleDaAba& c)
    {
        const QString caminho = QString::fromUtf8(c.aba);
        vcl::TTabSheet* aba = d.Aba(caminho);
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_NE(aba, nullptr) << c.aba;
        auto* controle = dynamic_cast<vcl::TWinControl*>(d.Controle(QString::fromUtf8(c.nome)));
        // Remembers whether the window had the control already. Grava needs this after a refusal,
        // because a real control and one made here call for different ways of closing the window.
        focoDaAba_ = controle != nullptr;
        if (!controle) {
            // With a column name the new control is bound to the list's data source, so it shows
            // and edits the same row Define writes to; without one a plain edit is enough to
            // receive the focus. The detail window owns both kinds, under the name the check asks
            // for.
            if (*c.campo)
                controle = forms::NovoLigado<vcl::TDBEdit>(
                    &d, QString::fromUtf8(c.nome), Lista()->dsMainTable, QString::fromUtf8(c.campo));
            else
                controle = rtl::Novo<vcl::TEdit>(&d, QString::fromUtf8(c.nome));
            // The owner frees a control but does not show it. Without a parent the edit would be
            // on no tab and could not take the focus.
            controle->SetParent(aba);
        }
        // Runs after the control is in place, so the tab comes to front with the control on it.
        if (c.naAba)
            Ativa(d, caminho);
        return controle;
    }

    // Company `empresa`'s detail window (a new row when 0): `prepara`, then
    // "Grava". A window left open is closed without saving.
    Gravacao Grava(int empresa, const std::function<void(TF_ParametrosVendaDetalhe&)>& prepara)
    {
        Gravacao g;
        // Scripted before the click at the end, because the click opens the window modally and
        // returns only when it has closed. That is also why the lambda may fill g by reference.
        driver().ExpectModal(kDetalhe, [&](TForm& f) {
            TF_ParametrosVendaDetalhe& d = *D();
            prepara(d);
            // The boxes are handed over after `prepara` and just before the click, so they are
            // expected from the save and not from the preparation. The list is then emptied, so a
            // second Grava in the same test starts without leftovers.
            for (const auto& m : esperadas_)
                driver().ExpectMessage(m);
            esperadas_.clear();
            Clica(d.B_Grava);
            // The modal result is set when the save has gone through; after a refusal the window
            // is still open and has none.
            g.gravou = f.CheckModalResult();
            // Read before the window is closed below, while the list still holds the outcome of
            // this click.
            g.passo = Lista()->PassoRecusado;
            if (d.ActiveControl())
                g.foco = d.ActiveControl()->Name();
            // A refused row still has its edits. With a control made here, or none, closing asks
            // whether to save, and the scripted answer is No; with the window's own control the
            // row is cancelled first, so no question is expected. Expecting the box in both cases
            // would leave an unanswered expectation.
            if (!g.gravou) {
                // A member's own edit checks its code again when the focus
                // leaves it: the row goes back to what is stored first.
                if (focoDaAba_)
                    Lista()->MainTable->Cancel();
                else
                    driver().ExpectMessage(kPergunta, vcl::mrNo);
                f.SetModalResult(vcl::mrCancel);
            }
            // Cleared for the next Grava of the same test, which may not call Posiciona at all.
            focoDaAba_ = false;
        });
        // Company 0 means a new row: the list needs no particular position and btnNovo is clicked.
        // Any other number places the list on that company's row before btnAltera opens it.
        kalder::TF_ParametrosVenda* lista = empresa ? ListaEm(empresa) : Lista();
        Clica(empresa ? lista->btnAltera : lista->btnNovo);
        return g;
    }
    Gravacao Grava(int empresa, const Colunas& colunas)
    {
        // The columns are set inside the open window, as a user's edits would be, and not before
        // it opens.
        return Grava(empresa, [&](TF_ParametrosVendaDetalhe&) { Define(colunas); });
    }
    // The checks the list's save runs, on company `empresa`'s row with
    // `colunas` set and the context the list gives them; `plano` stands for
    // the chart of accounts the detail window reads as it shows. No window
    // is built.
    Verificacao Verifica(int empresa, const Colunas& colunas, int plano)
    {
        // Reads the row again and puts it in edit. It has to come before Define, which writes to
        // the current row, and after the case's SQL, so that the row includes what that SQL
        // stored.
        data::TFDQuery* linha = LinhaEmEdicao(empresa);
        Define(colunas);
        kalder::TF_ParametrosVenda* lista = Lista();
        // What the window's show opens for the checks.
        lista->Q_ObservacaoBloqueioDevolucao->Close();
        // Closed and opened again, so that the query reads what the case's SQL has just stored,
        // such as the text kObservacao writes.
        lista->Q_ObservacaoBloqueioDevolucao->Open();
        // Local to this call: writes the checks ask for are collected here and dropped on return,
        // so a row that passes leaves the database as it was.
        kalder::TEscritasGravacao escritas;
        // The null pointer is the absent detail window. A case whose check focuses a control or
        // reads the window's queries therefore belongs in kNaJanela and not in kNaLinha.
        kalder::TContextoVerificacao c(*linha, nullptr, escritas);
        c.Owner = lista;
        // Given straight to the context. The window would read it from the configuration table,
        // which is why Passos updates that table instead.
        c.PlanoContasUnificado = plano;
        c.Q_ObservacaoBloqueioDevolucao = lista->Q_ObservacaoBloqueioDevolucao;
        c.CalculoFaturamentoMetodoM = [lista] { return lista->Fn_CalculoFaturamentoMetodoM(); };
        for (const auto& m : esperadas_)
            driver().ExpectMessage(m);
        esperadas_.clear();
        Verificacao v;
        // A refusal arrives as EAbort. Any other exception is let through and fails the test, so a
        // broken query cannot pass for a refusal. The step number comes out through the pointer,
        // because a call that throws returns nothing.
        try {
            kalder::VerificaParametrosVenda(c, lista->PassosVerificacao, &v.passo);
        } catch (const rtl::EAbort&) {
            v.recusou = true;
        }
        // Gives up the edits in both outcomes, so the row is not left in edit for the fixture's
        // TearDown.
        linha->Cancel();
        return v;
    }
    // The box the next save shows, with its one OK button.
    void EsperaMensagem(const char* texto, vcl::TMsgDlgType icone)
    {
        // Only queues the box. Grava or Verifica passes the queue to the driver shortly before the
        // checks run, so this must be called before them, once for each box and in the order they
        // appear.
        esperadas_.push_back(Message(QString::fromUtf8(texto)).Icon(icone).Buttons({vcl::mbOK}));
    }

    // Boxes waiting for the next Grava or Verifica, which moves them to the driver and empties the
    // list.
    std::vector<vcl::ScriptedUiDriver::MessageAnswer> esperadas_;
    // Set by Posiciona, read and reset by Grava: true when the control came from the window
    // itself.
    bool focoDaAba_ = false;
};

// One row of the tables: the columns the user sets, the database's state,
// and the step that refuses with its message, box and focus (0: saved).
struct Caso
{
    // Starts with the step number, such as s057, so a failing case points to its check.
    const char* name;
    Colunas colunas;
    // Besides the expected step this decides the rest of the test: 0 means no box is queued and
    // the row must pass; any other value queues the message and expects a refusal.
    int passo;
    const char* mensagem = "";
    vcl::TMsgDlgType icone = vcl::mtError;
    // The rows are filled by position, so a case that needs `plano` or `sql` has to write out the
    // message, icon and focus before them; that is the reason for the run "", vcl::mtError, {} in
    // rows that save. An empty name means the focus is not compared.
    ControleDaAba foco = {};
    int plano = 0; // VORTA.CONFIG_VORTA's plano_contas_unificado (the context's, on the row)
    // Runs before the row is read or the window opened, and may hold several statements separated
    // by semicolons.
    const char* sql = "";
};

class PassosNaLinha : public Verificacoes, public testing::WithParamInterface<Caso>
{
};

TEST_P(PassosNaLinha, RefusesAtTheStepWithItsMessageAndBoxOrPasses)
{
    const Caso& caso = GetParam();
    // Verificacao has no focus to compare, so a control named in such a row would be silently
    // ignored. Stopping here sends the case to the other table.
    ASSERT_STREQ(caso.foco.nome, "") << "a focus is seen through the window only";
    if (*caso.sql)
        exec(conn(), caso.sql);
    if (caso.passo)
        EsperaMensagem(caso.mensagem, caso.icone);
    const Verificacao v = Verifica(1, caso.colunas, caso.plano);
    // Both results are compared, because either can be wrong alone: an abort that reports no step,
    // or a step reported without the row being refused.
    EXPECT_EQ(v.passo, caso.passo);
    EXPECT_EQ(v.recusou, caso.passo != 0);
    SemErros();
}

class Passos : public Verificacoes, public testing::WithParamInterface<Caso>
{
};

TEST_P(Passos, RefusesAtTheStepWithItsMessageBoxAndFocusOrSaves)
{
    const Caso& caso = GetParam();
    // The window reads the chart setting from the database as it shows, so it has to be stored
    // before Grava opens the window. Cases with plano 0 leave the setting as the fixture made it.
    if (caso.plano)
        exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    if (*caso.sql)
        exec(conn(), caso.sql);
    if (caso.passo)
        EsperaMensagem(caso.mensagem, caso.icone);
    const Gravacao g = Grava(1, [&](TF_ParametrosVendaDetalhe& d) {
        // Runs inside the open window, ahead of Define, so the control the check will focus exists
        // when "Grava" is clicked.
        if (*caso.foco.nome)
            Posiciona(d, caso.foco);
        Define(caso.colunas);
    });
    EXPECT_EQ(g.passo, caso.passo);
    EXPECT_EQ(g.gravou, caso.passo == 0);
    if (*caso.foco.nome) {
        EXPECT_EQ(g.foco, QString::fromUtf8(caso.foco.nome));
    }
    SemErros();
}

// Shared by the cases with 0, null and -1 days: all three count as not greater than 0, and 1 is
// the smallest value that saves.
const char* const kRomaneio
    = "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0";
// Both ends belong to the range: 920 and 969 save, 919 and 970 are refused.
const char* const kSerieEntrada
    = "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!";
// Differs from the entry text in one word, so a check that reports the wrong series shows up in
// the message as well as in the step.
const char* const kSerieSaida
    = "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!";
// Expected from step 28 and from step 29, so the step number is what tells the two refusals apart.
// The blank at the end belongs to the text.
const char* const kIcmsSt = "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
                            "Antecipado estiver preenchido, os demais também deverão conter valores! ";
const char* const kEmpenhoIcms = "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É "
                                 "necessário configurá-la no cadastro de Plano de Contas! ";
const char* const kEmpenhoFrete = "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É "
                                  "necessário configurá-la no cadastro de Plano de Contas! ";
// Steps 41 and 42 both show this text for their own column; only the step number separates them.
const char* const kReceberFrete
    = "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo Financeiro! É "
      "necessário configurá-la no cadastro de Plano de Contas! ";
// Expected by the unloading, delivery fee and toll expense checks (57, 58 and 74) when the code
// names a debit, such as 20.
const char* const kCredito = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";
// One text for whatever is missing: the password, the auto text or an active client. The s072
// cases differ in their data, not in their message.
const char* const kSafeTrace
    = "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário preencher "
      "todos os campos referênte a Integração e adicionar os clientes que ativos na integração. ";
// Also expected by the write-phase test that is refused at step 102, so a change to it affects
// both.
const char* const kMultiApi = "API Integração Multi CTe não localizada. Por favor verifique.";

// No column is given, so if the window lacks this control Posiciona makes a plain edit, and the
// code reaches the row through Define alone.
const ControleDaAba kDescarga{"edtDespesaDescarga", "Frete/Fechamento Frete de Venda"};
const ControleDaAba kTaxaEntrega{"edtDespesaTaxaEntrega", "Frete/Fechamento Frete de Venda"};
// With naAba false the case passes only if the check brings this tab to front before it sets the
// focus.
const ControleDaAba kMotivo{
    "Edt_CodigoMotivoBloqueio", "Recepção de Produtos/Devolução Entrada Física", "", false};
const ControleDaAba kSetor{"Edit_CodigoSetor", "Recepção de Produtos/Devolução Entrada Física", "", false};

// The three columns step 28 wants filled together. With them complete, a case gets past 28 and
// reaches 29 under the separate chart, or 30 and 31 under the unified one. Account 4300 is the one
// kContaAnt creates.
const Colunas kIcmsStCompleto
    = {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 4300.0}, {"CODIGO_ESPECIE_ANT", "DP"}};
// An account of company 1 with a cost centre and two cost objects; the row
// already names it, so the window reads it when it shows.
const char* const kContaAnt
    = "INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (1, 'Abate'), (2, "
      "'Desossa'), (3, 'Expedição');"
      "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, "
      "possui_centro_custo) VALUES (4300, 4300, 1, 1);"
      "INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (4300, 1), (4300, 2);"
      "UPDATE vorta_ven.parametros SET conta_contabil_icmsst_ant = 4300 WHERE codigo_empresa = 1";
// A visible commitment whose account has a cost centre and two cost objects.
const char* const kEmpenhoComObjetos
    = "INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (1, 'Abate'), (2, "
      "'Desossa'), (3, 'Expedição');"
      "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, "
      "possui_centro_custo) VALUES (4200, 4200, 1, 1);"
      "INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (4200, 1), (4200, 2);"
      "INSERT INTO vorta_ger.empenho (codigo_empenho, ativo, tipo_empenho_financeiro, id_conta_contabil) "
      "VALUES (96, 1, 1, 4200)";

// Everything step 72 asks of the row; the active clients it also needs come from SetUp. Each
// refused s072 case takes away one thing, the password, the auto text or the clients, so the
// refusal can be traced to it.
const Colunas kSafeTraceCompleto = {{"INTEGRA_SAFE_TRACE", 1.0}, {"HOST_SAFE_TRACE", "st.exemplo"},
    {"URL_SAFE_TRACE", "/api"}, {"USUARIO_SAFE_TRACE", "frigorifico"}, {"SENHA_SAFE_TRACE", "segredo"},
    {"DESTINATARIO_SAFE_TRACE", "rastreio@exemplo"}, {"ID_AUTO_TEXTO_SAFE_TRACE", 1.0}};
// Multi CT-e with what the frame's own save checks ask for.
const Colunas kMultiCte = {{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"MULTICTE_CATEGORIA", 5.0},
    {"MULTICTE_COMP_CATEGORIA", 6.0}, {"MULTICTE_CONTA_CONTABIL", 900.0}};
// Leaves the reason's code to the case: code 5, of type L, is refused at step 98 and code 6, of
// type B, saves. The sector is filled so that step 91 does not refuse first.
const Colunas kBloqueioDevolucao = {{"ATIVA_BLOQUEIO_DEVOLUCAO", 1.0}, {"ID_SETOR_INDUSTRIA", 1.0},
    {"CODIGO_SETOR", 3.0}, {"ID_MOTIVO_BLOQUEIO", 1.0}};
// Stored in the database and not set with Define, because the checks take the text from a query of
// their own and not from the row in edit.
const char* const kObservacao
    = "UPDATE vorta_ven.parametros SET observacao = 'Bloquear na devolução' WHERE codigo_empresa = 1";

// Stock movements: 7 enters with a species that touches the average cost,
// 8 enters without, 9 leaves.
const char* const kMovimentos
    = "INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo) "
      "VALUES (1, 'Estorno', 0, 0), (2, 'Compra', 1, 0);"
      "INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, "
      "codigo_especie) "
      "VALUES (7, 'Entrada por compra', 'E', 2), (8, 'Estorno de cancelamento', 'E', 1), (9, 'Saída', 'S', "
      "1)";

// A date-time counts days, with the time of day as the fraction: Hora(0, 9) is 45000.375 and
// Hora(3, 8) about 45003.333. As whole values the first is smaller, yet the case with these two
// expects step 82, so the cases prove that only the time of day is compared. `dia` moves the date
// without changing the hour.
rtl::TDateTime Hora(int dia, int hora)
{
    return rtl::TDateTime(45000.0 + dia + hora / 24.0);
}

// Run on the row alone: these read nothing of the detail window.
const Caso kNaLinha[] = {
    {"s001_days_0", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 0.0}}, 1, kRomaneio},
    {"s001_days_null", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", kNulo}}, 1, kRomaneio},
    {"s001_days_negative", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", -1.0}}, 1, kRomaneio},
    {"s001_days_1_saves", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 1.0}}, 0},
    {"s001_first_failing_step_is_reported",
        {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 0.0}, {"SERIE_NFE_ENT_PRODUTOR_RURAL", "919"},
            {"CODIGO_DESPESA_DESCARGA", 20.0}},
        1, kRomaneio},
    {"s005_series_919", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "919"}}, 5, kSerieEntrada},
    {"s005_series_970", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "970"}}, 5, kSerieEntrada},
    {"s005_series_920_saves", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "920"}}, 0},
    {"s005_series_969_saves", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "969"}}, 0},
    {"s005_series_empty_saves", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", kNulo}}, 0},
    {"s006_series_919", {{"SERIE_NFE_SAI_PRODUTOR_RURAL", "919"}}, 6, kSerieSaida},
    {"s006_series_970", {{"SERIE_NFE_SAI_PRODUTOR_RURAL", "970"}}, 6, kSerieSaida},
    {"s009_write_off_type_missing", {{"CODIGO_BAIXA_CANCELAMENTO_NOTA", kNulo}}, 9,
        "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"},
    {"s028_species_missing",
        {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 10.0}, {"CODIGO_ESPECIE_ANT", kNulo}}, 28, kIcmsSt},
    {"s028_unified_chart_species_missing",
        {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 10.0}, {"CODIGO_ESPECIE_ANT", kNulo}}, 28, kIcmsSt,
        vcl::mtError, {}, 1},
    {"s028_all_empty_saves",
        {{"EMPRESA_LOCAL_ICMSST_ANT", kNulo}, {"CONTA", kNulo}, {"CODIGO_ESPECIE_ANT", kNulo}}, 0},
    {"s029_separate_chart_needs_the_cost_object",
        kIcmsStCompleto + Colunas{{"OBJETO_CUSTO_ICMSST_ANT", kNulo}}, 29, kIcmsSt},
    {"s029_unified_chart_skips",
        kIcmsStCompleto + Colunas{{"CONTA", 10.0}, {"OBJETO_CUSTO_ICMSST_ANT", kNulo}}, 0, "", vcl::mtError,
        {}, 1},
    {"s033_transfer_category_not_of_operation_R", {{"CATEGORIA_TRANSFERENCIA", 51.0}}, 33,
        "Categoria de Saída de Transferência inválida! "},
    {"s033_transfer_category_of_operation_R_saves", {{"CATEGORIA_TRANSFERENCIA", 51.0}}, 0, "", vcl::mtError,
        {}, 0, "UPDATE vorta_ven.categoria_pedido SET operacao = 'R' WHERE sequencial_categoria_pedido = 51"},
    {"s035_separate_chart_skips", {{"EMPENHO_ICMS", 96.0}, {"OBJETO_CUSTO_ICMS", 3.0}}, 0, "", vcl::mtError,
        {}, 0, kEmpenhoComObjetos},
    {"s036_unified_chart_unknown_commitment", {{"EMPENHO_ICMS", 99.0}}, 36, kEmpenhoIcms, vcl::mtError, {},
        1},
    {"s036_separate_chart_skips", {{"EMPENHO_ICMS", 99.0}}, 0},
    {"s036_visible_commitment_saves", {{"EMPENHO_ICMS", 98.0}}, 0, "", vcl::mtError, {}, 1,
        "INSERT INTO vorta_ger.empenho (codigo_empenho, ativo, tipo_empenho_financeiro) VALUES (98, 1, 1)"},
    {"s036_commitment_not_financial", {{"EMPENHO_ICMS", 98.0}}, 36, kEmpenhoIcms, vcl::mtError, {}, 1,
        "INSERT INTO vorta_ger.empenho (codigo_empenho, ativo, tipo_empenho_financeiro) VALUES (98, 1, 0)"},
    {"s037_unified_chart_inactive_entry_category", {{"CATEGORIA_FRETE_VENDA", 60.0}}, 37,
        "Categoria de Entrada de venda não está ativa! ", vcl::mtError, {}, 1,
        "INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, ativa) VALUES (60, "
        "0)"},
    {"s037_separate_chart_skips", {{"CATEGORIA_FRETE_VENDA", 60.0}}, 0, "", vcl::mtError, {}, 0,
        "INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, ativa) VALUES (60, "
        "0)"},
    {"s039_unified_chart_unknown_entry_category", {{"CATEGORIA_ENTRADA", 61.0}}, 39,
        "Categoria de Entrada não está ativa! ", vcl::mtError, {}, 1},
    {"s040_unified_chart_unknown_freight_commitment", {{"EMPENHO_FRETE", 97.0}}, 40, kEmpenhoFrete,
        vcl::mtError, {}, 1},
    {"s040_separate_chart_skips", {{"EMPENHO_FRETE", 97.0}}, 0},
    {"s041_unified_chart_unknown_receivable_commitment", {{"EMPENHO_RECEBER_DE_FRETE", 97.0}}, 41,
        kReceberFrete, vcl::mtError, {}, 1},
    {"s042_unified_chart_unknown_fe_receivable_commitment", {{"EMPENHO_RECEBER_FE_FRETE", 97.0}}, 42,
        kReceberFrete, vcl::mtError, {}, 1},
    {"s055_reversal_movement_touching_the_average_cost", {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", 7.0}}, 55,
        "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que "
        "não incida no Custo Médio. ",
        vcl::mtError, {}, 0, kMovimentos},
    {"s055_reversal_movement_of_an_exit", {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", 9.0}}, 55,
        "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que "
        "não incida no Custo Médio. ",
        vcl::mtError, {}, 0, kMovimentos},
    {"s055_reversal_movement_entering_without_cost_saves", {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", 8.0}}, 0, "",
        vcl::mtError, {}, 0, kMovimentos},
    {"s057_credit_unloading_expense_saves", {{"CODIGO_DESPESA_DESCARGA", 10.0}}, 0},
    {"s062_warehouse_of_another_company",
        {{"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1.0}, {"ALMOXARIFADO_PADRAO_RECEPCAO", 40.0}}, 62,
        "Almoxarifado Informado na Recepção não Pertence a esta Empresa!", vcl::mtWarning, {}, 0,
        "INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) "
        "VALUES (40, 40, 2, "
        "'Filial')"},
    {"s062_warehouse_of_the_company_saves",
        {{"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1.0}, {"ALMOXARIFADO_PADRAO_RECEPCAO", 40.0}}, 0, "", vcl::mtError,
        {}, 0,
        "INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) "
        "VALUES (40, 40, 1, "
        "'Matriz')"},
    {"s064_unknown_carrier", {{"SEQUENCIAL_TRANSPORTADORA", 777.0}}, 64,
        "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o "
        "Cadastro de Entidades! "},
    {"s064_inactive_carrier", {{"SEQUENCIAL_TRANSPORTADORA", 6.0}}, 64,
        "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o "
        "Cadastro de Entidades! ",
        vcl::mtError, {}, 0,
        "INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (600, 0);"
        "INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade) VALUES (6, 600)"},
    {"s064_active_carrier_saves", {{"SEQUENCIAL_TRANSPORTADORA", 5.0}}, 0, "", vcl::mtError, {}, 0,
        "INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (500, 1);"
        "INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade) VALUES (5, 500)"},
    {"s072_on_without_an_active_client", kSafeTraceCompleto, 72, kSafeTrace, vcl::mtWarning, {}, 0,
        "UPDATE vorta_fin.cliente SET ativo_safe_trace = 0"},
    {"s072_on_without_the_password", kSafeTraceCompleto + Colunas{{"SENHA_SAFE_TRACE", kNulo}}, 72,
        kSafeTrace, vcl::mtWarning},
    {"s072_on_without_the_auto_text", kSafeTraceCompleto + Colunas{{"ID_AUTO_TEXTO_SAFE_TRACE", 0.0}}, 72,
        kSafeTrace, vcl::mtWarning},
    {"s072_on_complete_saves", kSafeTraceCompleto, 0},
    {"s074_layout_3_checks_the_toll_expense",
        {{"LAYOUT_EXPORTACAO_DADOS", 3.0}, {"CODIGO_DESPESA_PEDAGIO", 20.0}}, 74, kCredito, vcl::mtWarning},
    {"s074_layout_3_unknown_toll_expense",
        {{"LAYOUT_EXPORTACAO_DADOS", 3.0}, {"CODIGO_DESPESA_PEDAGIO", 99.0}}, 74,
        "Tipo Despesa inválido ou não cadastrado.", vcl::mtWarning},
    {"s082_09h00_to_08h00",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", Hora(0, 9)}, {"HORA_FINAL", Hora(0, 8)}}, 82,
        "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."},
    {"s082_09h00_to_08h00_of_a_later_day",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", Hora(0, 9)}, {"HORA_FINAL", Hora(3, 8)}}, 82,
        "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."},
    {"s083_08h00_to_08h00",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", Hora(0, 8)}, {"HORA_FINAL", Hora(0, 8)}}, 83,
        "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
    {"s083_08h00_to_08h00_of_another_day",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", Hora(2, 8)}, {"HORA_FINAL", Hora(0, 8)}}, 83,
        "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
    {"s083_07h00_of_a_later_day_to_08h00_saves",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", Hora(5, 7)}, {"HORA_FINAL", Hora(0, 8)}}, 0},
    {"s098_reason_of_type_B_saves", kBloqueioDevolucao + Colunas{{"CODIGO_MOTIVO_BLOQUEIO", 6.0}}, 0, "",
        vcl::mtError, {}, 0, kObservacao},
    {"s100_branch_missing", kMultiCte + Colunas{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 0.0}}, 100,
        "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique",
        vcl::mtWarning},
    {"s101_api_missing",
        kMultiCte + Colunas{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0}, {"ID_INTEGRACAO_API_MULTI_CTE", kNulo}},
        101, "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique",
        vcl::mtWarning},
    {"s102_api_unknown",
        kMultiCte + Colunas{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0}, {"ID_INTEGRACAO_API_MULTI_CTE", 8.0}},
        102, kMultiApi, vcl::mtWarning},
    {"s102_api_known_saves",
        kMultiCte + Colunas{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0}, {"ID_INTEGRACAO_API_MULTI_CTE", 7.0}}, 0},
};

// Pairs of cases share their data and differ in one thing. Commitment 99 is refused at step 36
// with plano 1 and saves with plano 0, which shows that the step belongs to the unified chart. In
// s001_first_failing_step_is_reported the row also breaks steps 5 (series 919) and 57 (debit
// expense 20), but 1 is expected, because the checks stop at the first refusal.
INSTANTIATE_TEST_SUITE_P(Tabela, PassosNaLinha, testing::ValuesIn(kNaLinha), testsupport::CaseName());

// Through the window: a control to focus or a tab to bring to front, the
// DANFE memo's text, or the account queries the window reads as it shows and
// when step 34 checks the ICMS commitment.
const Caso kNaJanela[] = {
    {"s012_start_tag_only", {{"DADOS_ADICIONAIS_DANFE", "a <inicio_trecho_consumidor_final> b"}}, 12,
        kalder::kMensagemTrechoConsumidorFinal, vcl::mtWarning},
    {"s012_end_tag_before_start_tag",
        {{"DADOS_ADICIONAIS_DANFE", "<final_trecho_consumidor_final> x <inicio_trecho_consumidor_final>"}},
        12, kalder::kMensagemTrechoConsumidorFinal, vcl::mtWarning},
    {"s012_end_tag_only_saves", {{"DADOS_ADICIONAIS_DANFE", "a <final_trecho_consumidor_final>"}}, 0},
    {"s030_unified_chart_cost_centre_needs_the_cost_object",
        kIcmsStCompleto + Colunas{{"OBJETO_CUSTO_ICMSST_ANT", kNulo}}, 30,
        "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
        "Antecipado! ",
        vcl::mtError, {}, 1, kContaAnt},
    {"s031_unified_chart_cost_object_not_of_the_account",
        kIcmsStCompleto + Colunas{{"OBJETO_CUSTO_ICMSST_ANT", 3.0}}, 31,
        "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado não permitido "
        "para esta Conta Contábil! Verificar Tabela de Rateio! ",
        vcl::mtError, {}, 1, kContaAnt},
    {"s031_unified_chart_cost_object_of_the_account_saves",
        kIcmsStCompleto + Colunas{{"OBJETO_CUSTO_ICMSST_ANT", 2.0}}, 0, "", vcl::mtError, {}, 1, kContaAnt},
    {"s035_unified_chart_cost_object_not_allowed", {{"EMPENHO_ICMS", 96.0}, {"OBJETO_CUSTO_ICMS", 3.0}}, 35,
        "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", vcl::mtError,
        {}, 1, kEmpenhoComObjetos},
    {"s035_unified_chart_cost_object_allowed_saves", {{"EMPENHO_ICMS", 96.0}, {"OBJETO_CUSTO_ICMS", 2.0}}, 0,
        "", vcl::mtError, {}, 1, kEmpenhoComObjetos},
    {"s057_unknown_unloading_expense", {{"CODIGO_DESPESA_DESCARGA", 99.0}}, 57,
        "Tipo Despesa inválido ou não cadastrado.", vcl::mtWarning, kDescarga},
    {"s057_debit_unloading_expense", {{"CODIGO_DESPESA_DESCARGA", 20.0}}, 57, kCredito, vcl::mtWarning,
        kDescarga},
    {"s058_fee_expense_missing", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", kNulo}}, 58,
        "ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique.", vcl::mtError,
        kTaxaEntrega},
    {"s058_unknown_fee_expense", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 99.0}}, 58,
        "Tipo Despesa Taxa Entrega inválido ou não cadastrado.", vcl::mtWarning, kTaxaEntrega},
    {"s058_debit_fee_expense", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 20.0}}, 58,
        kCredito, vcl::mtWarning, kTaxaEntrega},
    {"s091_sector_missing_brings_its_tab", {{"ATIVA_BLOQUEIO_DEVOLUCAO", 1.0}, {"ID_SETOR_INDUSTRIA", kNulo}},
        91,
        "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > Devolução Entrada "
        "Física.",
        vcl::mtError, kSetor},
    {"s098_reason_not_of_type_B", kBloqueioDevolucao + Colunas{{"CODIGO_MOTIVO_BLOQUEIO", 5.0}}, 98,
        "Motivo Bloqueio Avaria não é do tipo de Bloqueio.", vcl::mtWarning, kMotivo, 0, kObservacao},
};

// Cases 30 and 31 follow one account, 4300, which has a cost centre and cost objects 1 and 2. No
// object is refused at 30, object 3 at 31, and object 2 saves. The row names the account before
// the window opens, so the window's account query has it when the check runs. The name Tabela can
// be used again because the suite is another one.
INSTANTIATE_TEST_SUITE_P(Tabela, Passos, testing::ValuesIn(kNaJanela), testsupport::CaseName());

// Uses one column in three situations: unchanged, changed to an unknown code, and filled on a new
// row. The same inactive category 50 is accepted in the first and refused in the third.
TEST_F(Verificacoes, Step15_AnUnchangedCategoryIsNotTestedAgainButAChangedOneAndANewRowsAre)
{
    // Written straight to the table, since category 50 is inactive and a save through the window
    // would not accept it as a change.
    exec(conn(), "UPDATE vorta_ven.parametros SET categoria_frete_saida = 50 WHERE codigo_empresa = 1");
    // Stored before it was deactivated: saving other changes does not test it again.
    Gravacao g = Grava(1, {{"PERCENTUAL_LIMITE_TROCA", 2.0}});
    EXPECT_TRUE(g.gravou);
    SemErros();

    // Names its column, so if the window has no such control yet the one made for it is bound to
    // the row.
    const ControleDaAba notas{"DBEdit58", "Frete/Saídas - CTRC/Notas de Saída", "CATEGORIA_FRETE_SAIDA"};
    EsperaMensagem("Categoria não cadastrada!", vcl::mtWarning);
    g = Grava(1, [&](TF_ParametrosVendaDetalhe& d) {
        Posiciona(d, notas);
        // There is no category 52, so this gives the "not registered" message; 50 exists but is
        // inactive and gives the other one below.
        Define({{"CATEGORIA_FRETE_SAIDA", 52.0}});
    });
    EXPECT_EQ(g.passo, 15);
    EXPECT_EQ(g.foco, QStringLiteral("DBEdit58"));

    // Company 3 is permitted and has no row yet, so a new one can be made for it.
    global()->SetEmpresa(3);
    EsperaMensagem("Atenção! Esta categoria está desativada!", vcl::mtError);
    g = Grava(0, [&](TF_ParametrosVendaDetalhe& d) {
        // Calls the company box's close-up handler directly, as when the user has picked the
        // company, so that its effects on the new row happen before the rest is filled in.
        d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
        // Step 9 refuses a row without the write-off type. Without this call the new row would
        // stop there and never reach step 15.
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        Posiciona(d, notas);
        Define({{"CATEGORIA_FRETE_SAIDA", 50.0}});
    });
    EXPECT_EQ(g.passo, 15);
    EXPECT_EQ(g.foco, QStringLiteral("DBEdit58"));
    SemErros();
}

TEST_F(Verificacoes, Step58_TheDeliveryFeeOffClearsTheFeeExpenseAtTheSave)
{
    // The expense itself is valid (code 10 is a credit), so the only reason for it to disappear is
    // the fee being off.
    Gravacao g = Grava(1,
        {{"TAXA_ENTREGA_SETOR", 0.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 10.0}, {"DESPESA_TAXA_ENTREGA", 1.0}});
    EXPECT_TRUE(g.gravou);
    SemErros();
    // The cast to text lets coalesce return "-" for null, so an emptied column can be compared
    // with a plain string.
    EXPECT_EQ(Visto("SELECT coalesce(despesa_taxa_entrega::text, '-') FROM vorta_ven.parametros WHERE "
                    "codigo_empresa = 1"),
        "-");
}

TEST_F(Verificacoes, Step74_LayoutTwoClearsAFilledTollExpenseAndThreeKeepsIt)
{
    // Code, id and description are all filled, so the null found afterwards comes from the save
    // and not from a column left empty.
    Gravacao g = Grava(1,
        {{"LAYOUT_EXPORTACAO_DADOS", 2.0}, {"CODIGO_DESPESA_PEDAGIO", 10.0}, {"ID_TIPO_DESPESA_PEDAGIO", 1.0},
            {"DESCRICAO_DESPESA_PEDAGIO", "Descarga"}});
    EXPECT_TRUE(g.gravou);
    const std::string pedagio
        = "SELECT coalesce(id_tipo_despesa_pedagio::text, '-') FROM vorta_ven.parametros "
          "WHERE codigo_empresa = 1";
    EXPECT_EQ(Visto(pedagio), "-");

    // Only the code is set this time. The previous save emptied the id, so the 1 read below, the
    // id of expense code 10, was filled in again on the way to the database.
    g = Grava(1, {{"LAYOUT_EXPORTACAO_DADOS", 3.0}, {"CODIGO_DESPESA_PEDAGIO", 10.0}});
    EXPECT_TRUE(g.gravou);
    EXPECT_EQ(Visto(pedagio), "1");
    SemErros();
}

TEST_F(Verificacoes, Step79_ATypeTheUserMayNotChooseWarnsAndSavesThePreviousOne)
{
    // The permission row further down is keyed by user, so the name has to be the one the
    // program's own session reports.
    const QString usuario = onSession(QStringLiteral("SELECT user FROM dual"));
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (11, 1, 'Varejo'), (12, 2, 'Atacado');
        UPDATE vorta_ven.parametros SET id_tipo_cadastro = 11 WHERE codigo_empresa = 1;
    )SQL");
    const ControleDaAba tipo{
        "DBEdittipocadastro", "Integração/Integração Pré Cadastro Cliente", "CODIGO_TIPO_CADASTRO"};
    // Builds the preparation for Grava. The code is captured by value, because the parameter is
    // gone when the returned lambda runs inside the window; `tipo` lives as long as the test and
    // can be held by reference.
    auto escolhe = [&](double codigo) {
        return [&, codigo](TF_ParametrosVendaDetalhe& d) {
            Posiciona(d, tipo);
            Define({{"CODIGO_TIPO_CADASTRO", codigo}});
        };
    };
    const std::string guardado
        = "SELECT coalesce(id_tipo_cadastro::text, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 1";

    // A box that does not refuse: the save goes on, and type 11 stays stored in place of the 12
    // that code 2 stands for.
    EsperaMensagem("Você não possui Permissão para Alterar o Tipo Cadastro!", vcl::mtWarning);
    Gravacao g = Grava(1, escolhe(2));
    EXPECT_TRUE(g.gravou);
    EXPECT_EQ(Visto(guardado), "11");

    // Gives the user type 12. The same choice then saves with no box queued, so a warning shown
    // again would fail the test.
    exec(conn(),
        "INSERT INTO vorta_fin.tipo_cadastro_usuario (id_tipo_cadastro, usuario) VALUES (12, '"
            + usuario.toStdString() + "')");
    g = Grava(1, escolhe(2));
    EXPECT_TRUE(g.gravou);
    EXPECT_EQ(Visto(guardado), "12");

    EsperaMensagem("Tipo Cadastro não encontrado!", vcl::mtCustom);
    // Code 9 belongs to no type, which is a refusal and not a warning: the step is reported and
    // the stored type stays 12.
    g = Grava(1, escolhe(9));
    EXPECT_EQ(g.passo, 79);
    EXPECT_EQ(g.foco, QStringLiteral("DBEdittipocadastro"));
    EXPECT_EQ(Visto(guardado), "12");
    SemErros();
}

TEST_F(Verificacoes, Step88_TodayOnTheWorkstationsClockPassesAndTomorrowIsRefused)
{
    // The added 0.75 makes it 18:00 on 10 March. The start date of the 10th must still pass as
    // today, and the 11th must be refused although it is only six hours away, so the comparison
    // cannot rest on a clock standing at midnight.
    rtl::SetTestClock(rtl::TDateTime(rtl::EncodeDate(2026, 3, 10).Value + 0.75));
    Gravacao g = Grava(1,
        {{"ATIVAR_CONTROLE_DT_FATURAMENTO", 1.0},
            {"DATA_INICIO_CONTROLE_FAT", rtl::EncodeDate(2026, 3, 10)}});
    EXPECT_TRUE(g.gravou);
    EsperaMensagem("A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que a "
                   "data atual!",
        vcl::mtError);
    g = Grava(1,
        {{"ATIVAR_CONTROLE_DT_FATURAMENTO", 1.0},
            {"DATA_INICIO_CONTROLE_FAT", rtl::EncodeDate(2026, 3, 11)}});
    EXPECT_EQ(g.passo, 88);
    SemErros();
}

// --- the write phase: what step 72 asks for runs only once every check
// passed, in one transaction with the row's apply.

TEST_F(Verificacoes, SafeTraceOffInTheOnlyCompanyTakesEveryClientOutAndForgetsThePassword)
{
    // Stores the integration as on, with a password, so that the save has something to switch off
    // and forget. No other company is set to integrate here, unlike in the next test.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET integra_safe_trace = 1, senha_safe_trace = 'segredo' "
        "WHERE codigo_empresa = 1");
    Gravacao g = Grava(1, {{"INTEGRA_SAFE_TRACE", 0.0}});
    EXPECT_TRUE(g.gravou);
    SemErros();
    EXPECT_EQ(Ativos(), "0");
    EXPECT_EQ(
        Visto("SELECT coalesce(senha_safe_trace, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
        "-");
    // A save that went through also empties the queue; otherwise the next save would run the same
    // writes again.
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
}

TEST_F(Verificacoes, SafeTraceOffWhileAnotherCompanyIntegratesKeepsTheClients)
{
    // The clients are shared by the companies. While company 2 still integrates they have to stay
    // active, so the count remains "2" after company 1 switches off.
    exec(conn(), "UPDATE vorta_ven.parametros SET integra_safe_trace = 1 WHERE codigo_empresa = 2");
    Gravacao g = Grava(1, {{"INTEGRA_SAFE_TRACE", 0.0}});
    EXPECT_TRUE(g.gravou);
    SemErros();
    EXPECT_EQ(Ativos(), "2");
}

TEST_F(Verificacoes, ASaveRefusedAtStep102AfterStep72SwitchedSafeTraceOffLeavesTheClientsUnchanged)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET integra_safe_trace = 1 WHERE codigo_empresa = 1");
    EsperaMensagem(kMultiApi, vcl::mtWarning);
    Gravacao g = Grava(1, [&](TF_ParametrosVendaDetalhe&) {
        // Switching Safe Trace off makes step 72 ask for its write, and API 8, which does not
        // exist, then refuses at 102. The order matters: a refusal before 72 would prove nothing
        // about a write that was already waiting.
        Define(kMultiCte
            + Colunas{{"INTEGRA_SAFE_TRACE", 0.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0},
                {"ID_INTEGRACAO_API_MULTI_CTE", 8.0}});
    });
    EXPECT_EQ(g.passo, 102);
    EXPECT_FALSE(g.gravou);
    SemErros();
    EXPECT_EQ(Ativos(), "2");
    // The row itself is unchanged too: the value set before the save is still the stored one.
    EXPECT_EQ(Visto("SELECT integra_safe_trace FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "1");
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia()) << "a refused save keeps no write for the next one";
}

TEST_F(Verificacoes, AnApplyThatFailsRollsTheClientsBackWithTheRow)
{
    Gravacao g = Grava(1, [&](TF_ParametrosVendaDetalhe&) {
        // Every check accepts the port; the database does not. The clients' update belongs to the
        // same transaction, so it must be undone when the row cannot be stored.
        Define({{"INTEGRA_SAFE_TRACE", 0.0}, {"PORTA_NFE", "1234567"}}); // longer than 6
    });
    EXPECT_FALSE(g.gravou);
    EXPECT_EQ(g.passo, 0) << "every check passed";
    // The failure reaches the application as one error, because it happened inside a button click.
    // That is why this test does not end with SemErros.
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_FALSE(DBXConnection().InTransaction());
    EXPECT_EQ(Ativos(), "2");
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
}

// "Adiciona Exceções" posts the row without the save: the post opens a
// transaction of its own for the writes and the apply.
TEST_F(Verificacoes, APostOutsideTheSaveWritesAndAppliesInATransactionOfItsOwn)
{
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        Define({{"INTEGRA_SAFE_TRACE", 0.0}, {"PERCENTUAL_LIMITE_TROCA", 3.0}});
        // Shows that the caller opened no transaction, so the one the post works in must be its
        // own. ASSERT leaves just this lambda, not the whole test.
        ASSERT_FALSE(DBXConnection().InTransaction());
        Lista()->MainTable->Post();
        EXPECT_FALSE(DBXConnection().InTransaction());
        // Read from the other connection while the window is still open, so the post has already
        // committed by then.
        EXPECT_EQ(Ativos(), "0");
        EXPECT_EQ(
            Visto("SELECT percentual_limite_troca FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "3");
        // The post left no pending edits, so the window closes without the question and none is
        // queued.
        f.SetModalResult(vcl::mrCancel);
    });
    Clica(ListaEm(1)->btnAltera);
    SemErros();
}

TEST_F(Verificacoes, APostOutsideTheSaveThatFailsRollsItsWritesBack)
{
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        Define({{"INTEGRA_SAFE_TRACE", 0.0}, {"PORTA_NFE", "1234567"}});
        // Post is called directly and not through a button, so the error comes back to the caller
        // instead of going to the application's list.
        EXPECT_ANY_THROW(Lista()->MainTable->Post());
        EXPECT_FALSE(DBXConnection().InTransaction());
        EXPECT_EQ(Ativos(), "2");
        EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
        // Drops the change that could not be applied. Otherwise it would still be pending when the
        // window closes on the next line.
        Lista()->MainTable->CancelUpdates();
        f.SetModalResult(vcl::mrCancel);
    });
    Clica(ListaEm(1)->btnAltera);
    EXPECT_EQ(
        Visto("SELECT coalesce(porta_nfe, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "-");
}

// The engine without the window: the collected writes and the session's
// NO_UPDATE.
TEST_F(Verificacoes, UnderNoUpdateStep72CollectsNoWrite)
{
    data::TFDQuery* linha = ListaEm(1)->MainTable;
    linha->Edit();
    linha->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->SetAsFloat(0);
    kalder::TEscritasGravacao escritas;
    // Built by hand, with no window and with its own collection of writes, so what step 72 asks
    // for can be examined without being run.
    kalder::TContextoVerificacao c(*linha, nullptr, escritas);
    c.Owner = Lista();
    c.SemAlteracao = true;
    kalder::VerificaParametrosVenda(c, kalder::CatalogoVerificacoes());
    EXPECT_TRUE(escritas.Vazia());
    // The same context and row run again with just this flag changed, so the write that now
    // appears can have no other cause.
    c.SemAlteracao = false;
    kalder::VerificaParametrosVenda(c, kalder::CatalogoVerificacoes());
    // The whole list of names is compared, so a further write asked for by any other step would
    // fail here too.
    EXPECT_EQ(escritas.Nomes(), QStringList{QStringLiteral("ClientesSafeTrace")});
    EXPECT_EQ(Ativos(), "2") << "nothing is written by the checks themselves";
    linha->Cancel();
}

TEST_F(Verificacoes, TheCatalogueRunsTheStepsInOrderWithTheJobSlotsInTheirPlaces)
{
    QStringList ordem;
    for (const kalder::TPassoVerificacao& p : Lista()->PassosVerificacao)
        ordem << (p.Slot.isEmpty() ? QString::number(p.Numero) : p.Slot);
    const qsizetype j1 = ordem.indexOf(QStringLiteral("J1"));
    // indexOf gives -1 when J1 is missing. Stopping here keeps the slice below from starting at a
    // negative position and hiding the real reason.
    ASSERT_GT(j1, 0);
    // The slice starts two entries before J1 and takes eleven: 70 and 71, then J1 and J2, 72, J3
    // to J7, and 73. Step 72 has to stay between J2 and J3.
    EXPECT_EQ(
        ordem.mid(j1 - 2, 11).join(QLatin1Char(',')), QStringLiteral("70,71,J1,J2,72,J3,J4,J5,J6,J7,73"));
    EXPECT_EQ(ordem.first(), QStringLiteral("1"));
    EXPECT_EQ(ordem.last(), QStringLiteral("102"));
}

TEST(EscritasGravacao, RunInBlockOrderAndInTheOrderAskedWithinABlock)
{
    kalder::TEscritasGravacao e;
    QStringList feitas;
    // Each action notes its name when it runs, not when it is added, so `feitas` records the order
    // of execution. The pointer is copied into the inner lambda; the literals it points to last
    // for the whole program.
    auto anota = [&feitas](const char* n) { return [&feitas, n] { feitas << QString::fromUtf8(n); }; };
    // Added in the order J3, ClientesSafeTrace, J1, J1 on purpose: running them as added would
    // give j3 first, while the blocks' own order gives j1a, j1b, st, j3. The two J1 entries keep
    // the order in which they were added.
    e.Adiciona(kalder::BlocoEscrita::J3, QStringLiteral("j3"), anota("j3"));
    e.Adiciona(kalder::BlocoEscrita::ClientesSafeTrace, QStringLiteral("st"), anota("st"));
    e.Adiciona(kalder::BlocoEscrita::J1, QStringLiteral("j1a"), anota("j1a"));
    e.Adiciona(kalder::BlocoEscrita::J1, QStringLiteral("j1b"), anota("j1b"));
    e.Executa();
    EXPECT_EQ(feitas, (QStringList{"j1a", "j1b", "st", "j3"}));
    EXPECT_TRUE(e.Vazia());
}

TEST(ValorNumerico, ReadsTheDatabasesNumbersWhateverTheSeparator)
{
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("123")), 123);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(kalder::ValorNumerico(500.0), 500);
    // Null reads as 0 and does not throw, so the checks can treat an empty column as the number
    // zero.
    EXPECT_EQ(kalder::ValorNumerico(rtl::Variant::Null()), 0);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("")), 0);
}

// A workstation whose decimal separator is not ",": the lookups' keys still
// read as the numbers they are (the entity checks 64 to 71 depend on it).
TEST(ValorNumerico, ReadsTheKeysOnAWorkstationWithAnotherDecimalSeparator)
{
    rtl::TFormatSettings ponto;
    ponto.DecimalSeparator = u'.';
    ponto.ThousandSeparator = u',';
    // Puts the workstation's settings in force until the end of the test and then restores them,
    // so the other tests keep their separators.
    rtl::ScopedFormatSettings escopo(ponto);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("500")), 500);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("1.5")), 1.5);
    // Text that is no number gives 0 instead of an exception.
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("abc")), 0);
}

TEST(ValidaTrechoConsumidorFinal, NeedsTheEndTagAfterTheStartTag)
{
    // A text with no start tag has nothing to close, so it passes; the case
    // s012_end_tag_only_saves shows the same for a lone end tag.
    EXPECT_TRUE(kalder::ValidaTrechoConsumidorFinal(QString()));
    EXPECT_TRUE(kalder::ValidaTrechoConsumidorFinal(
        QStringLiteral("<inicio_trecho_consumidor_final> x <final_trecho_consumidor_final>")));
    EXPECT_FALSE(kalder::ValidaTrechoConsumidorFinal(QStringLiteral("<inicio_trecho_consumidor_final>")));
    // The message is one constant with a carriage return and line feed inside, so its break into
    // two lines is checked here.
    EXPECT_TRUE(
        QString::fromUtf8(kalder::kMensagemTrechoConsumidorFinal).contains(QStringLiteral("final.\r\nA ")));
}

} // namespace
