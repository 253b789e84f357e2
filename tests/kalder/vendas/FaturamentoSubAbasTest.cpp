// The sub-tabs " Fundeinfra ", "Importação Nota Saída (Genérica)", "Dados
// Adicionais Danfe", "Volume por Produto" and "Frete" of the tab
// "Faturamento", through the real window: the Fundeinfra codes and their
// labels, the product groups and volume products written at once, the DANFE
// variables and history, the freight at billing and the freight modalities.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaFaturamento.h"
#include "vendas/abas/AbaFaturamentoFrete.h"
#include "vendas/abas/AbaFaturamentoFundeinfra.h"
#include "vendas/abas/AbaFaturamentoNotaSaida.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

#include "common/U_Global_Library.h"
#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxGrid.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridViewData.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/Graphics.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;

// Each test has the same course: Altera opens the detail form on one company's row, with the given
// SQL assignments as its starting values, and the lambda works in the open form. A message or
// modal must be announced to driver() before the action that raises it. After the form closes,
// SemErros or Limpa ends the test. Fields are reached through Campo, controls through the three
// accessors below.
class SubAbas : public vendastest::VendasTest
{
protected:
    // The base set-up comes first because the seeding needs its connection. The session's company
    // and the lookup are prepared last, over rows that already exist.
    void SetUp() override
    {
        VendasTest::SetUp();
        // Most rows differ from a neighbour in one condition a test relies on. Company 5 has
        // company 1 as a branch, account 14 is the parent of 15, account 16 is not visible to
        // finance, and account 13 belongs to company 2. Cost object 23 is inactive and 22 is
        // active but linked to no account. Family 3 names warehouse 99, which no row here has.
        // Groups 1.1 and 1.2 start marked, the other four unmarked. Changing a value here can
        // change the expected lists and counts below.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'Holding Carnes');
            INSERT INTO vorta_fis.filial VALUES (5, 1);
            INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, ativa,
                                                  visivel_financeiro, possui_centro_custo,
                                                  codigo_conta_contabil_pai) VALUES
                (11, 1101, 'Fundeinfra a Pagar', 1, 1, 1, 1, NULL), (12, 5101, 'Fundeinfra Holding', 5, 1, 1, 0, NULL),
                (13, 2101, 'Fundeinfra Filial', 2, 1, 1, 0, NULL), (14, 1102, 'Impostos', 1, 1, 1, 0, NULL),
                (15, 1103, 'Impostos Estaduais', 1, 1, 1, 0, 14), (16, 1104, 'Conta Oculta', 1, 1, 0, 0, NULL);
            INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
                (21, 'Fiscal', 1), (22, 'Comercial', 1), (23, 'Encerrado', 0);
            INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (11, 21);
            INSERT INTO vorta_fis.tipo_imposto VALUES (7, 'Fundeinfra GO');
            INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'Fundo Estadual');
            INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
                (91, 'DP', 'Duplicata');
            INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) VALUES
                (1, 10, 1, 'Central'), (2, 20, 2, 'Filial');
            INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao) VALUES
                (51, 'Saída Importação', 'S');
            INSERT INTO vorta_mat.familia VALUES (1, 'Bovinos', 10), (2, 'Suínos', 10), (3, 'Sem Almoxarifado', 99);
            INSERT INTO vorta_mat.grupo VALUES (1, 1, 'Dianteiro', 1), (1, 2, 'Traseiro', 1), (1, 3, 'Miúdos', 0),
                (2, 1, 'Pernil', 0), (2, 2, 'Lombo', 0), (3, 1, 'Fora', 0);
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, assume_volume_nota) VALUES
                (301, 3001, 'Caixa Costela', 0), (302, 3002, 'Caixa Picanha', 0);
            INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza) VALUES
                (5353, 'Prestação de serviço de transporte', 'S', 'N'), (1353, 'Aquisição de frete', 'E', 'N');
            INSERT INTO vorta_fis.modalidade_frete_nfe VALUES
                ('0', 'Por conta do Remetente', 'T'), ('1', 'Por conta do Destinatário', 'T'),
                ('2', 'Por conta de Terceiros', 'T'), ('7', 'Código antigo', 'X');
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        // The session stays on company 1 even when a test edits company 2's row, which lets the
        // account test tell the two companies apart.
        global()->SetEmpresa(1);
        CriaPesquisa();
    }

    // The three accessors return references into the open form, so they are taken inside the
    // Altera lambda and not kept after it.
    kalder::TAbaFaturamentoFundeinfra& F(TF_ParametrosVendaDetalhe& d)
    {
        return *d.AbaFaturamento->Fundeinfra;
    }
    kalder::TAbaFaturamentoNotaSaida& N(TF_ParametrosVendaDetalhe& d) { return *d.AbaFaturamento->NotaSaida; }
    kalder::TAbaFaturamentoFrete& Fr(TF_ParametrosVendaDetalhe& d) { return *d.AbaFaturamento->Frete; }

    // Shows the billing sub-tab, as the user's switch does.
    static void MostraSubAba(TF_ParametrosVendaDetalhe& d, const char* caminho)
    {
        // The outer page is selected before the inner one. The change handler is then called by
        // hand, because in the VCL a page set from code does not raise OnChange, and the work done
        // on showing a sub-tab would be left out.
        kalder::TAbaFaturamento& aba = *d.AbaFaturamento;
        d.PageControl1->SetActivePage(aba.TabSheet4);
        aba.PageControl4->SetActivePage(d.Aba(QStringLiteral("Faturamento/") + QString::fromUtf8(caminho)));
        vcl::Dispatch(aba.PageControl4, [&aba] { aba.PageControl4Change(aba.PageControl4); });
    }
    // Finds the descriptor of a column by an exact, case-sensitive match. An unknown name records
    // a failure and yields the first descriptor, so the reference stays valid and the test runs on
    // to its end, but its later checks then speak of the wrong code.
    const kalder::TCodigoFundeinfra& Codigo(const char* coluna)
    {
        for (const kalder::TCodigoFundeinfra& c : kalder::CodigosFundeinfra())
            if (qstrcmp(c.Coluna, coluna) == 0)
                return c;
        ADD_FAILURE() << coluna;
        return kalder::CodigosFundeinfra().front();
    }
    // Sets a code of the row and leaves its edit, as the user typing it.
    void Digita(TF_ParametrosVendaDetalhe& d, const char* coluna, const rtl::Variant& valor)
    {
        // A field can be written only in an editing state. Edit is called from browse alone, so a
        // row already being edited or inserted keeps its pending values across several calls.
        if (Lista()->MainTable->State() == data::dsBrowse)
            Lista()->MainTable->Edit();
        // A null goes through Clear, which leaves the column NULL and not zero or an empty text.
        if (valor.IsNull())
            Campo(coluna)->Clear();
        else
            Campo(coluna)->SetValue(valor);
        // The value was put in the field and not typed in the control, so it is this exit that
        // runs the check and fills the label. A message the check raises must have been announced
        // before Digita is called.
        Sai(F(d).Edit(Codigo(coluna)));
    }
    // The label holds the description found for the code, and an empty caption means that none is
    // shown.
    QString Rotulo(TF_ParametrosVendaDetalhe& d, const char* coluna)
    {
        return F(d).Rotulo(Codigo(coluna))->Caption();
    }
    // Drops only the empty entries of erros_ and then makes the usual check, so an entry with text
    // is still there for SemErros to see. The tests that provoke a refusal end with this in place
    // of a bare SemErros.
    void Limpa()
    {
        erros_.removeAll(QString());
        SemErros();
    }
};

// --- Fundeinfra

TEST_F(SubAbas, TheAccountIsOneOfTheConnectionsCompanyOrOfTheCompanyItIsABranchOf)
{
    // The edited row is company 2's: its own accounts are not offered.
    Altera(2, "gerar_contribuicao_fundeinfra = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Account 5101 is company 5's. It passes because company 5 lists the session's company 1
        // as its branch, although the edited row is of company 2.
        Digita(d, "CONTA_CONTABIL_FUNDEINFRA", 5101);
        EXPECT_EQ(Rotulo(d, "CONTA_CONTABIL_FUNDEINFRA"), QStringLiteral("Fundeinfra Holding"));
        Digita(d, "CONTA_CONTABIL_FUNDEINFRA", 1101);
        EXPECT_EQ(Rotulo(d, "CONTA_CONTABIL_FUNDEINFRA"), QStringLiteral("Fundeinfra a Pagar"));
        // Each account fails for its own reason: 2101 belongs to company 2, the edited row's, 1102
        // is the parent of 1103, and 1104 is not visible to finance.
        for (int recusada : {2101, 1102, 1104}) {
            driver().ExpectMessage(
                Message(QStringLiteral("Conta Contábil não encontrada, por favor, verifique"))
                    .Icon(vcl::mtWarning));
            Digita(d, "CONTA_CONTABIL_FUNDEINFRA", recusada);
            // The refusal empties the column as well as the label, so a code that failed cannot be
            // saved with the row. The account number is printed to tell which turn of the loop
            // failed.
            EXPECT_TRUE(Campo("CONTA_CONTABIL_FUNDEINFRA")->IsNull()) << recusada;
            EXPECT_TRUE(Rotulo(d, "CONTA_CONTABIL_FUNDEINFRA").isEmpty()) << recusada;
        }
        // The lookup offers the same accounts.
        QStringList oferecidos;
        // Escolhe is set up before the click that opens the lookup. It collects the keys or texts
        // offered and then picks the one named.
        Escolhe(&oferecidos, QStringLiteral("Fundeinfra Holding"));
        Clica(F(d).btnContaContabilFundeinfra);
        // Sorting takes the query's order out of the comparison. QString compares by character
        // code, so "Fundeinfra Holding" comes before "Fundeinfra a Pagar": a capital H is lower
        // than a small a.
        oferecidos.sort();
        EXPECT_EQ(oferecidos,
            (QStringList{QStringLiteral("Fundeinfra Holding"), QStringLiteral("Fundeinfra a Pagar"),
                QStringLiteral("Impostos Estaduais")}));
        // The lookup shows the description but the column receives the account number, 5101.
        EXPECT_EQ(Campo("CONTA_CONTABIL_FUNDEINFRA")->AsInteger(), 5101);
        // An emptied account clears its column and label without a message.
        Digita(d, "CONTA_CONTABIL_FUNDEINFRA", rtl::Variant::Null());
        EXPECT_TRUE(Campo("CONTA_CONTABIL_FUNDEINFRA")->IsNull());
        EXPECT_TRUE(Rotulo(d, "CONTA_CONTABIL_FUNDEINFRA").isEmpty());
    });
    Limpa();
}

TEST_F(SubAbas, ACostObjectTheAccountDoesNotLinkIsClearedWithItsMessage)
{
    // The link between account and cost object counts only while this setting is 1. It is written
    // before the form opens.
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    Altera(1, "gerar_contribuicao_fundeinfra = 1, conta_contabil_fundeinfra = 1101",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            driver().ExpectMessage(
                Message(QStringLiteral("O \"Objeto Custo\" informado não pode ser usado para a "
                                       "\"Conta Contábil\" informada."))
                    .Icon(vcl::mtWarning));
            // Cost object 22 is active, so the missing link to account 1101 is the only reason for
            // its refusal. Number 21 is the one the seed links to that account.
            Digita(d, "OBJETO_CUSTO_FUNDEINFRA", 22);
            EXPECT_TRUE(Campo("OBJETO_CUSTO_FUNDEINFRA")->IsNull());
            EXPECT_TRUE(Rotulo(d, "OBJETO_CUSTO_FUNDEINFRA").isEmpty());
            Digita(d, "OBJETO_CUSTO_FUNDEINFRA", 21);
            EXPECT_EQ(Rotulo(d, "OBJETO_CUSTO_FUNDEINFRA"), QStringLiteral("Fiscal"));
            // The lookup lists only the linked cost objects.
            QStringList oferecidos;
            // An empty choice closes the lookup without picking, so the list is read and the
            // column keeps 21.
            Escolhe(&oferecidos, QString());
            Clica(F(d).btnObjetoCustoFundeinfra);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("Fiscal")});
        });
    Limpa();
}

TEST_F(SubAbas, ACostObjectChosenInTheLookupIsNotTestedAgainAndWithoutTheUnifiedChartAnyActiveOnePasses)
{
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    Altera(1, "gerar_contribuicao_fundeinfra = 1, conta_contabil_fundeinfra = 1101",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            // The link goes away while the lookup is open: the choice stands.
            Escolhe(nullptr, QStringLiteral("Fiscal"), [&] {
                // This runs with the lookup open, after its list was filled. Were the chosen code
                // tested again on its return, 21 would now have no link and would be cleared with
                // a message, and no message is announced here.
                exec(conn(),
                    "DELETE FROM vorta_fis.conta_contabil_objeto_custo WHERE codigo_objeto_custo = 21");
            });
            Clica(F(d).btnObjetoCustoFundeinfra);
            EXPECT_EQ(Campo("OBJETO_CUSTO_FUNDEINFRA")->AsInteger(), 21);
            EXPECT_EQ(Rotulo(d, "OBJETO_CUSTO_FUNDEINFRA"), QStringLiteral("Fiscal"));
            // The flag has to be true once the choice is written, so that the next code typed by
            // hand is tested.
            EXPECT_TRUE(d.vValidaObjetoCustoDaContaContabil);
        });
    SemErros();
    // The link is put back before the setting is turned off. Account 1101 then has a link to 21
    // and none to 22, so accepting 22 below shows that links are not consulted, and not merely
    // that there are none.
    exec(conn(), "INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (11, 21)");
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 0");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Digita(d, "OBJETO_CUSTO_FUNDEINFRA", 22);
        EXPECT_EQ(Rotulo(d, "OBJETO_CUSTO_FUNDEINFRA"), QStringLiteral("Comercial"));
        // An inactive one has no row: refused still.
        driver().ExpectMessage(
            Message(QStringLiteral("O \"Objeto Custo\" informado não pode ser usado para a "
                                   "\"Conta Contábil\" informada."))
                .Icon(vcl::mtWarning));
        // With the links out of play, the ativo value 0 of cost object 23 is what remains to
        // refuse it.
        Digita(d, "OBJETO_CUSTO_FUNDEINFRA", 23);
        EXPECT_TRUE(Campo("OBJETO_CUSTO_FUNDEINFRA")->IsNull());
    });
    Limpa();
}

// The codes are checked in a fixed order and a failure ends the pass. Here the company is found,
// species 99 does not exist, and the supplier and tax type after it keep empty labels although
// their stored codes are valid.
TEST_F(SubAbas, ShowingTheSubTabStopsAtTheFirstStoredCodeThatFails)
{
    Altera(1,
        "gerar_contribuicao_fundeinfra = 0, empresa_local_fundeinfra = 5, especie_fundeinfra = 99, "
        "fornecedor_fundeinfra = 1, conta_contabil_fundeinfra = 1101, tipo_imposto_fundeinfra = 7",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoFundeinfra& f = F(d);
            driver().ExpectMessage(Message(QStringLiteral("Espécie não encontrada, por favor, verifique!"))
                                       .Icon(vcl::mtWarning));
            // The handler is called directly, so the load can be run twice in one open form, once
            // with the bad species and once with it corrected.
            vcl::Dispatch(f.tbsFundeinfra, [&f] { f.tbsFundeinfraShow(f.tbsFundeinfra); });
            EXPECT_EQ(Rotulo(d, "EMPRESA_LOCAL_FUNDEINFRA"), QStringLiteral("Holding Carnes"));
            EXPECT_TRUE(Rotulo(d, "FORNECEDOR_FUNDEINFRA").isEmpty());
            EXPECT_TRUE(Rotulo(d, "TIPO_IMPOSTO_FUNDEINFRA").isEmpty());
            // Only the field is changed and no exit is run, so the labels checked next can come
            // only from the second showing.
            Campo("ESPECIE_FUNDEINFRA")->SetAsFloat(91);
            vcl::Dispatch(f.tbsFundeinfra, [&f] { f.tbsFundeinfraShow(f.tbsFundeinfra); });
            // A species label joins the code and the description, while the column holds the
            // sequence number 91. The labels are filled even with the contribution switched off.
            EXPECT_EQ(Rotulo(d, "ESPECIE_FUNDEINFRA"), QStringLiteral("DP - Duplicata"));
            EXPECT_EQ(Rotulo(d, "FORNECEDOR_FUNDEINFRA"), QStringLiteral("Fundo Estadual"));
            EXPECT_EQ(Rotulo(d, "CONTA_CONTABIL_FUNDEINFRA"), QStringLiteral("Fundeinfra a Pagar"));
            EXPECT_EQ(Rotulo(d, "TIPO_IMPOSTO_FUNDEINFRA"), QStringLiteral("Fundeinfra GO"));
            // The box is unticked: the edits in the menu colour.
            for (const kalder::TCodigoFundeinfra& c : kalder::CodigosFundeinfra())
                EXPECT_EQ(f.Edit(c)->Color(), vcl::clMenu) << c.Coluna;
        });
    Limpa();
}

TEST_F(SubAbas, UntickingTheTitleClearsTheSixCodesAndTickingEnablesThemEmpty)
{
    Altera(1,
        "gerar_contribuicao_fundeinfra = 1, empresa_local_fundeinfra = 5, especie_fundeinfra = 91, "
        "fornecedor_fundeinfra = 1, conta_contabil_fundeinfra = 1101, objeto_custo_fundeinfra = 21, "
        "tipo_imposto_fundeinfra = 7",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoFundeinfra& f = F(d);
            // The labels are filled by showing the sub-tab. Without this call they might be empty
            // from the start, and the check that unticking empties them would prove nothing.
            vcl::Dispatch(f.tbsFundeinfra, [&f] { f.tbsFundeinfraShow(f.tbsFundeinfra); });
            for (const kalder::TCodigoFundeinfra& c : kalder::CodigosFundeinfra()) {
                EXPECT_TRUE(f.Edit(c)->Enabled()) << c.Coluna;
                EXPECT_TRUE(f.Botao(c)->Enabled()) << c.Coluna;
                EXPECT_FALSE(f.Rotulo(c)->Caption().isEmpty()) << c.Coluna;
            }
            // Setting the check from code also runs its click logic, which clears the columns,
            // empties the labels and disables the edits and buttons.
            f.cbkGerarFundeinfra->SetChecked(false);
            for (const kalder::TCodigoFundeinfra& c : kalder::CodigosFundeinfra()) {
                EXPECT_TRUE(Campo(c.Coluna)->IsNull()) << c.Coluna;
                EXPECT_TRUE(f.Rotulo(c)->Caption().isEmpty()) << c.Coluna;
                EXPECT_FALSE(f.Edit(c)->Enabled()) << c.Coluna;
                EXPECT_FALSE(f.Botao(c)->Enabled()) << c.Coluna;
                EXPECT_EQ(f.Edit(c)->Color(), vcl::clMenu) << c.Coluna;
            }
            // Ticking again gives back the use of the controls but not the old codes: company 5,
            // species 91 and the others stay NULL and have to be entered anew.
            f.cbkGerarFundeinfra->SetChecked(true);
            for (const kalder::TCodigoFundeinfra& c : kalder::CodigosFundeinfra()) {
                EXPECT_TRUE(f.Edit(c)->Enabled()) << c.Coluna;
                EXPECT_TRUE(f.Botao(c)->Enabled()) << c.Coluna;
                EXPECT_EQ(f.Edit(c)->Color(), vcl::clWindow) << c.Coluna;
                EXPECT_TRUE(Campo(c.Coluna)->IsNull()) << c.Coluna;
            }
        });
    SemErros();
}

TEST_F(SubAbas, AnUnknownLocalCompanyIsAnErrorThatKeepsThePreviousName)
{
    Altera(1, "gerar_contribuicao_fundeinfra = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Digita(d, "EMPRESA_LOCAL_FUNDEINFRA", 5);
        EXPECT_EQ(Rotulo(d, "EMPRESA_LOCAL_FUNDEINFRA"), QStringLiteral("Holding Carnes"));
        driver().ExpectMessage(
            Message(QStringLiteral("Empresa não encontrada. Verifique!")).Icon(vcl::mtError));
        // Company 77 is not seeded. Unlike a refused account or cost object, it stays in the
        // column, while the label goes on showing the last name found, so label and column
        // disagree after the message.
        Digita(d, "EMPRESA_LOCAL_FUNDEINFRA", 77);
        EXPECT_EQ(Rotulo(d, "EMPRESA_LOCAL_FUNDEINFRA"), QStringLiteral("Holding Carnes"));
        EXPECT_EQ(Campo("EMPRESA_LOCAL_FUNDEINFRA")->AsInteger(), 77);
        // The species' choice is written as its number's text.
        Escolhe(nullptr, QStringLiteral("91"));
        // The lookup writes the column and fills the label by itself; no exit of the edit is run
        // here.
        Clica(F(d).btnEspecieFundeinfra);
        EXPECT_EQ(Campo("ESPECIE_FUNDEINFRA")->AsInteger(), 91);
        EXPECT_EQ(Rotulo(d, "ESPECIE_FUNDEINFRA"), QStringLiteral("DP - Duplicata"));
    });
    Limpa();
}

TEST_F(SubAbas, ShowingTheSubTabOfANewRowSelectsPeriodicCollection)
{
    kalder::TF_ParametrosVenda* lista = Lista();
    // The modal's body is registered first and runs when btnNovo is clicked at the end, since that
    // click opens the form and returns only after it closes.
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        TF_ParametrosVendaDetalhe& d = *D();
        // Stops the body if no row is being inserted. ASSERT leaves only this lambda, not the
        // whole test.
        ASSERT_EQ(Lista()->MainTable->State(), data::dsInsert);
        // A value other than the expected one is set first, so reading "A" afterwards proves that
        // showing the sub-tab wrote it.
        Campo("RECOLHIMENTO_FUNDEINFRA")->SetAsString(QStringLiteral("E"));
        MostraSubAba(d, "Fundeinfra");
        EXPECT_EQ(Campo("RECOLHIMENTO_FUNDEINFRA")->AsString(), QStringLiteral("A"));
        EXPECT_EQ(F(d).tbsFundeinfra->Caption(), QStringLiteral(" Fundeinfra "));
        // The new row is dropped before the form is closed, so no insert is left pending when the
        // modal result is set.
        Lista()->MainTable->Cancel();
        f.SetModalResult(vcl::mrCancel);
    });
    Clica(lista->btnNovo);
    Limpa();
}

// --- generic invoice import

class Escritas : public SubAbas
{
protected:
    // The trigger is added after the seeding and fires on updates only, so the log starts empty.
    // It is AFTER UPDATE per row and also records a write that leaves the values as they were,
    // which the count of writes depends on.
    void SetUp() override
    {
        SubAbas::SetUp();
        // Every write of a group, as another session sees it.
        exec(conn(), R"SQL(
            CREATE TABLE public.grupo_escrito (codigo_familia numeric, codigo_grupo numeric);
            CREATE FUNCTION public.grupo_escrito() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO public.grupo_escrito VALUES (NEW.codigo_familia, NEW.codigo_grupo);
                RETURN NEW;
            END $$;
            CREATE TRIGGER grupo_escrito AFTER UPDATE ON vorta_mat.grupo
                FOR EACH ROW EXECUTE FUNCTION public.grupo_escrito();
        )SQL");
    }
    // Gives the marked groups as family.group in a fixed order, for example "1.1,1.2" straight
    // after the seeding. With no group marked, string_agg yields NULL and not an empty text, so a
    // test for none uses count(*) instead.
    std::string Marcados()
    {
        return Visto("SELECT string_agg(codigo_familia || '.' || codigo_grupo, ',' ORDER BY codigo_familia, "
                     "codigo_grupo) FROM vorta_mat.grupo WHERE baixa_estoque_importacao_nota = 1");
    }
    // The log is never emptied during a test, so this gives the writes since set-up, and a group
    // written twice appears twice. With no write, coalesce turns the NULL into an empty text.
    std::string Escritos()
    {
        return Visto("SELECT coalesce(string_agg(codigo_familia || '.' || codigo_grupo, ',' ORDER BY "
                     "codigo_familia, codigo_grupo), '') FROM public.grupo_escrito");
    }
};

TEST_F(Escritas, InvertingFlipsEveryShownGroupAndWritesEachOnce)
{
    Altera(1, "gera_estoque_importacao_nota = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        MostraSubAba(d, "Importação Nota Saída (Genérica)");
        kalder::TAbaFaturamentoNotaSaida& n = N(d);
        // The family without a warehouse is not listed.
        EXPECT_EQ(n.Q_GeraSaidaEstoque->RecordCount(), 5);
        Clica(n.b_InverterSelecaoEtqOV);
        // Written at once, before the row's save or abandon.
        EXPECT_EQ(Marcados(), "1.3,2.1,2.2");
        // A second write of the same group would show here as a repeated entry, such as "1.1,1.1".
        EXPECT_EQ(Escritos(), "1.1,1.2,1.3,2.1,2.2");
    });
    SemErros();
}

TEST_F(Escritas, MarkingAllUnderAColumnFilterChangesOnlyTheShownGroups)
{
    Altera(1, "gera_estoque_importacao_nota = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        MostraSubAba(d, "Importação Nota Saída (Genérica)");
        kalder::TAbaFaturamentoNotaSaida& n = N(d);
        vcl::TcxGridTableView* visao = n.VisaoGrupos();
        // The filter belongs to the grid's view and not to the query, so the button has to go by
        // the rows shown. Family 2 leaves 2.1 and 2.2.
        visao->FilterColumn(visao->GetColumnByFieldName(QStringLiteral("CODIGO_FAMILIA")), 2);
        ASSERT_EQ(visao->ViewData()->RowCount(), 2);
        Clica(n.b_SelecionarTodosEtqOV);
        // 1.1 and 1.2 are marked from the seed and 2.1 and 2.2 by the click. Group 1.3 is hidden
        // by the filter and stays unmarked.
        EXPECT_EQ(Marcados(), "1.1,1.2,2.1,2.2");
        // Read before the next button is used, because the log adds up over the whole test.
        EXPECT_EQ(Escritos(), "2.1,2.2");
        // Without lifting the filter, unmarking would reach family 2 alone, and 1.1 and 1.2 would
        // keep the count at 2.
        visao->ClearColumnFilter(visao->GetColumnByFieldName(QStringLiteral("CODIGO_FAMILIA")));
        Clica(n.b_DesmarcarTodosEtqOv);
        EXPECT_EQ(Visto("SELECT count(*) FROM vorta_mat.grupo WHERE baixa_estoque_importacao_nota = 1"), "0");
    });
    SemErros();
}

TEST_F(Escritas, AGroupIsNotWrittenUnderTheUpdateProhibition)
{
    Altera(1, "gera_estoque_importacao_nota = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        MostraSubAba(d, "Importação Nota Saída (Genérica)");
        // Set after the sub-tab is shown, so the prohibition bears on the button's writes and not
        // on loading the list.
        d.NO_Update = true;
        // One message is announced although five groups are shown: the refusal ends the run and is
        // not repeated for each group.
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
        Clica(N(d).b_InverterSelecaoEtqOV);
        // The refused group must not leave the query in an editing state, or a later move to
        // another row could try to post it.
        EXPECT_EQ(N(d).Q_GeraSaidaEstoque->State(), data::dsBrowse);
    });
    Limpa();
    // Checked once the form is closed, which also covers a write made on closing.
    EXPECT_EQ(Escritos(), "");
}

TEST_F(SubAbas, UntickingTheStockOutDisablesItsControlsWithoutClearing)
{
    Altera(1,
        "gera_estoque_importacao_nota = 1, almoxarifado_estoque_nota = 10, tipo_movimentacao_importacao = 51",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoNotaSaida& n = N(d);
            // The controls are enabled from the stored 1 as the form opens, which gives the
            // disabling below something to change.
            EXPECT_TRUE(n.DBEdit93->Enabled());
            EXPECT_TRUE(n.cxGrid1->Enabled());
            n.DBCheckBox63->SetChecked(false);
            for (vcl::TDBEdit* e : {n.DBEdit93, n.DBEdit94}) {
                EXPECT_FALSE(e->Enabled());
                EXPECT_EQ(e->Color(), vcl::clMenu);
            }
            EXPECT_FALSE(n.SpeedButton42->Enabled());
            EXPECT_FALSE(n.SpeedButton43->Enabled());
            EXPECT_FALSE(n.pnlEtqOV->Enabled());
            EXPECT_FALSE(n.cxGrid1->Enabled());
            // Here unticking keeps the stored codes, unlike the Fundeinfra box, which sets its
            // codes to NULL.
            EXPECT_EQ(Campo("ALMOXARIFADO_ESTOQUE_NOTA")->AsInteger(), 10);
            EXPECT_EQ(Campo("TIPO_MOVIMENTACAO_IMPORTACAO")->AsInteger(), 51);
            // Another company's warehouse passes the exit; an unknown one clears both columns.
            Campo("ALMOXARIFADO_ESTOQUE_NOTA")->SetAsFloat(20);
            // The exit of the edit looks the code up and fills the name column. Warehouse 20 is
            // company 2's, while the row is company 1's.
            Sai(n.DBEdit93);
            EXPECT_EQ(Campo("NOME_ALMOXARIFADO_ESTOQUE_NOTA")->AsString(), QStringLiteral("Filial"));
            // No warehouse with code 30 is seeded. The name left by the previous lookup has to go
            // too, or "Filial" would stay beside an empty code.
            Campo("ALMOXARIFADO_ESTOQUE_NOTA")->SetAsFloat(30);
            driver().ExpectMessage(
                Message(QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "))
                    .Icon(vcl::mtError));
            Sai(n.DBEdit93);
            EXPECT_TRUE(Campo("ALMOXARIFADO_ESTOQUE_NOTA")->IsNull());
            EXPECT_TRUE(Campo("NOME_ALMOXARIFADO_ESTOQUE_NOTA")->IsNull());
        });
    Limpa();
}

// --- DANFE additional data

TEST(InsereVariavelDanfe, TheEndConsumerPassageIsTheTagPairWithTheCursorBetween)
{
    // The arguments are the text, the start and length of the selection, and the variable.
    // Position 7 lies between the two spaces, since "Pedido " has seven characters. The opening
    // tag has 32 characters and a space follows, so the cursor is at 7 + 32 + 1 = 40, where the
    // closing tag begins.
    const kalder::TInsercaoVariavel r
        = kalder::InsereVariavelDanfe(QStringLiteral("Pedido  fim"), 7, 0, kalder::kTrechoConsumidorFinal);
    EXPECT_EQ(r.Texto,
        QStringLiteral("Pedido <inicio_trecho_consumidor_final> <final_trecho_consumidor_final> fim"));
    EXPECT_EQ(r.Texto.mid(r.Cursor), QStringLiteral("<final_trecho_consumidor_final> fim"));
    // A selection of two characters covers "XX", which the variable replaces. An ordinary variable
    // puts the cursor after itself: 7 + 15 = 22, the end of the text.
    const kalder::TInsercaoVariavel v
        = kalder::InsereVariavelDanfe(QStringLiteral("Pedido XX"), 7, 2, QStringLiteral("<numero_pedido>"));
    EXPECT_EQ(v.Texto, QStringLiteral("Pedido <numero_pedido>"));
    EXPECT_EQ(v.Cursor, v.Texto.size());
}

TEST_F(SubAbas, ChoosingTheEndConsumerPassageInsertsBothTagsAndLeavesTheCursorBetween)
{
    Altera(1, "dados_adicionais_danfe = 'Obs: '", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        N(d); // the memo comes with its tab
        vcl::TDBMemo* memo = d.mmDados;
        // "Obs: " has five characters, so the insertion happens at the end of the text.
        memo->SetSelStart(5);
        QStringList oferecidos;
        // The passage is offered in the same list as the plain variables, and choosing it is what
        // brings in the pair of tags.
        Escolhe(&oferecidos, kalder::kTrechoConsumidorFinal);
        Clica(N(d).bAdicionaVariavelDados);
        EXPECT_TRUE(oferecidos.contains(QStringLiteral("<numero_pedido>")));
        EXPECT_EQ(memo->Text(),
            QStringLiteral("Obs: <inicio_trecho_consumidor_final> <final_trecho_consumidor_final>"));
        // The cursor stands at 5 + 32 + 1 = 38, on the first character of the closing tag, ready
        // for the passage to be typed before it.
        EXPECT_EQ(memo->SelStart(), memo->Text().indexOf(QStringLiteral("<final_trecho")));
        // Cancelling the list changes nothing.
        Escolhe(nullptr, QString());
        Clica(N(d).bAdicionaVariavelDados);
        // Comparing the field with the memo also shows that the earlier insertion reached the
        // dataset and not just the control.
        EXPECT_EQ(Campo("DADOS_ADICIONAIS_DANFE")->AsString(), memo->Text());
    });
    SemErros();
}

TEST_F(SubAbas, AVersionFromTheHistoryReplacesTheTextAndIsStoredOnlyWithTheRow)
{
    // The log is emptied first so that just these three rows count. The third has company 2's key
    // and must not be listed for company 1.
    exec(conn(), R"SQL(
        DELETE FROM vorta.parametro_log;
        INSERT INTO vorta.parametro_log (nome_tabela, nome_campo, chave_tabela, valor_atual, data_alteracao, usuario)
        VALUES ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', 'CODIGO_EMPRESA: 1', 'Versão antiga', DATE '2026-01-10', 'ANA'),
               ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', 'CODIGO_EMPRESA: 1', 'Versão nova', DATE '2026-02-10', 'RUI'),
               ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', 'CODIGO_EMPRESA: 2', 'Da filial', DATE '2026-03-10', 'RUI');
    )SQL");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList versoes;
        driver().ExpectModal(
            QStringLiteral("TF_ParametrosVendaDetalheHistoricoDadosAdicionais"), [&](TForm& f) {
                auto& h = dynamic_cast<kalder::TF_ParametrosVendaDetalheHistoricoDadosAdicionais&>(f);
                EXPECT_EQ(h.Caption(), QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
                EXPECT_FALSE(h.B_Novo->Visible());
                EXPECT_EQ(
                    h.B_Grava->Caption(), QStringLiteral("&Retornar Observação para o Valor Selecionado"));
                // The version column is found by its position, 2, in the grid. The pointer form of
                // dynamic_cast gives null for another kind of editor, which the next assertion
                // catches before it is used.
                auto* versao = dynamic_cast<vcl::TcxBlobEditProperties*>(
                    kalder::VisaoDaGrade(h.cxGrid1)->Columns(2)->Properties());
                ASSERT_NE(versao, nullptr);
                EXPECT_EQ(QSize(versao->PopupWidth, versao->PopupHeight), QSize(436, 160));
                data::TFDQuery* q = h.Q_historico;
                // The list comes newest first, so February's version precedes January's.
                for (q->First(); !q->Eof(); q->Next())
                    versoes << q->FieldByName(QStringLiteral("VERSAO"))->AsString();
                // The button returns the current row's version. Moving to the last row picks the
                // oldest, which differs from the one the list begins with.
                q->Last();
                Clica(h.B_Grava);
            });
        Clica(N(d).b_modificaDanfe);
        EXPECT_EQ(versoes, (QStringList{QStringLiteral("Versão nova"), QStringLiteral("Versão antiga")}));
        EXPECT_EQ(d.mmDados->Text(), QStringLiteral("Versão antiga"));
        // The memo already shows the chosen version while the database still has "Matriz": the
        // text is pending in the edited row until that is saved.
        EXPECT_EQ(Visto("SELECT dados_adicionais_danfe FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
            "Matriz");
    });
    SemErros();
}

TEST_F(SubAbas, SavingANewDanfeTextLogsItsVersion)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        // The row is made ready for saving before the one change under test, so that the save
        // depends on nothing else.
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        Campo("DADOS_ADICIONAIS_DANFE")->SetAsString(QStringLiteral("Texto novo"));
        Clica(d.B_Grava);
        // A true result shows that the save went through and the form may close. If the save had
        // been refused, the log query below would find no new version.
        EXPECT_TRUE(f.CheckModalResult());
    });
    // The highest id for company 1's key is the last version logged. The query filters by key and
    // not by field, so the DANFE text has to be the last thing the save logs for this company.
    EXPECT_EQ(Visto("SELECT valor_atual FROM vorta.parametro_log WHERE chave_tabela = 'CODIGO_EMPRESA: 1' "
                    "ORDER BY id_parametro_log DESC LIMIT 1"),
        "Texto novo");
}

// --- volume products

TEST_F(SubAbas, AVolumeProductLeavesTheCandidatesAndReturnsWhenExcluded)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        MostraSubAba(d, "Volume por Produto");
        kalder::TAbaFaturamentoNotaSaida& n = N(d);
        // Both seeded products start with assume_volume_nota at 0, so the list begins empty and
        // both are candidates.
        EXPECT_TRUE(n.Q_VolumeProduto->IsEmpty());
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("302"));
        Clica(n.btnAdicionaVolume);
        // The candidates are known by sequencial_produto, 301 and 302, and not by the product
        // codes 3001 and 3002.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
        ASSERT_EQ(n.Q_VolumeProduto->RecordCount(), 1);
        EXPECT_EQ(n.Q_VolumeProduto->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
            QStringLiteral("Caixa Picanha"));
        // The mark is in the database while the form is still open, so abandoning the parameters
        // row would not take it back.
        EXPECT_EQ(
            Visto("SELECT assume_volume_nota FROM vorta_ven.produto WHERE sequencial_produto = 302"), "1");
        // The list is emptied before it is used again, so that it holds just what the next lookup
        // offers. The empty choice then opens the lookup without adding a product.
        oferecidos.clear();
        Escolhe(&oferecidos, QString());
        Clica(n.btnAdicionaVolume);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("301")});
        // No keeps it; Yes returns it to the candidates.
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir o registro?"), vcl::mrNo).Icon(vcl::mtConfirmation));
        // The exclusion acts on the current row of the volume list, which here is its only one.
        Clica(n.btnExcluirVolume);
        EXPECT_EQ(n.Q_VolumeProduto->RecordCount(), 1);
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir o registro?"), vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(n.btnExcluirVolume);
        EXPECT_TRUE(n.Q_VolumeProduto->IsEmpty());
        oferecidos.clear();
        Escolhe(&oferecidos, QString());
        Clica(n.btnAdicionaVolume);
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
    });
    SemErros();
    // The exclusion resets the mark in the product's own row, so nothing remains marked after the
    // form closes.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.produto WHERE assume_volume_nota = 1"), "0");
}

// The volume lookup opens on the product's code: typed, it finds the product.
TEST_F(SubAbas, TheVolumeLookupSearchesTheProductsCode)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        MostraSubAba(d, "Volume por Produto");
        kalder::TAbaFaturamentoNotaSaida& n = N(d);
        QStringList achados;
        // The third argument runs while the lookup is open and before the choice is made, so the
        // search below acts on the live lookup form.
        Escolhe(nullptr, QStringLiteral("302"), [&] {
            EXPECT_EQ(pesquisa_->ComboBox1->Text(), QStringLiteral("Código"));
            // 3002 is the product's code, while its key is 302. Finding it shows that the search
            // goes by the code column and not by the key.
            pesquisa_->Word_Search->SetText(QStringLiteral("3002"));
            pesquisa_->B_LocalizaClick(pesquisa_->B_Localiza);
            data::TFDQuery* q = pesquisa_->query;
            for (q->First(); !q->Eof(); q->Next())
                achados << q->Fields(0)->AsString().trimmed();
        });
        Clica(n.btnAdicionaVolume);
        // A single result shows that the search narrowed the list; without it product 301 would be
        // there too.
        EXPECT_EQ(achados, QStringList{QStringLiteral("302")});
        ASSERT_EQ(n.Q_VolumeProduto->RecordCount(), 1);
    });
    SemErros();
}

// --- freight at billing

TEST_F(SubAbas, UntickingTheFreightClosingZeroesItsOptionsAndDisablesThem)
{
    Altera(1,
        "fechamento_frete_faturamento = 1, calcula_frete_automatico = 1, retencao_icms_frete = 1, "
        "retencao_icms_frete_aliquota = 12, retencao_icms_frete_cfop = 5353",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoFrete& fr = Fr(d);
            EXPECT_TRUE(fr.chkRetencaoICMSFrete->Enabled());
            // Unticking reaches every option below it: the two flags go to 0, while the rate and
            // the CFOP go to NULL. The 12 and 5353 of the opening row make these changes visible.
            fr.DBCheckBox37->SetChecked(false);
            EXPECT_EQ(Campo("CALCULA_FRETE_AUTOMATICO")->AsInteger(), 0);
            EXPECT_EQ(Campo("RETENCAO_ICMS_FRETE")->AsInteger(), 0);
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_ALIQUOTA")->IsNull());
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_CFOP")->IsNull());
            EXPECT_FALSE(fr.DBCheckBox52->Enabled());
            EXPECT_FALSE(fr.chkRetencaoICMSFrete->Enabled());
            EXPECT_FALSE(fr.chkRetencaoICMSFrete->Checked());
            // Ticking again only enables the boxes. The retention has to be ticked separately, and
            // its former rate does not come back.
            fr.DBCheckBox37->SetChecked(true);
            EXPECT_TRUE(fr.DBCheckBox52->Enabled());
            EXPECT_TRUE(fr.chkRetencaoICMSFrete->Enabled());
        });
    SemErros();
}

TEST_F(SubAbas, ARowWithRetentionKeepsItsRateAndTickingByHandSetsItToZero)
{
    Altera(1, "fechamento_frete_faturamento = 1, retencao_icms_frete = 1, retencao_icms_frete_aliquota = 12",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoFrete& fr = Fr(d);
            EXPECT_TRUE(fr.chkRetencaoICMSFrete->Checked());
            // Filling the check box from the stored row must not count as ticking by hand, or the
            // stored 12 would be replaced by 0 as soon as the form opened.
            EXPECT_EQ(Campo("RETENCAO_ICMS_FRETE_ALIQUOTA")->AsFloat(), 12);
            EXPECT_FALSE(fr.edtAliquotaICMSFrete->ReadOnly());
            fr.chkRetencaoICMSFrete->SetChecked(false);
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_ALIQUOTA")->IsNull());
            // Rate and CFOP are made read-only and not disabled, with the button-face colour as
            // the sign of it.
            EXPECT_TRUE(fr.edtAliquotaICMSFrete->ReadOnly());
            EXPECT_TRUE(fr.edtCFOPICMSFrete->ReadOnly());
            EXPECT_EQ(fr.edtAliquotaICMSFrete->Color(), vcl::clBtnFace);
            // A rate is put in while the box is unticked. Ticking then has to overwrite the 7 with
            // 0, which shows that the value is set and not just supplied when missing.
            Campo("RETENCAO_ICMS_FRETE_ALIQUOTA")->SetAsFloat(7);
            fr.chkRetencaoICMSFrete->SetChecked(true);
            EXPECT_EQ(Campo("RETENCAO_ICMS_FRETE")->AsInteger(), 1);
            EXPECT_EQ(Campo("RETENCAO_ICMS_FRETE_ALIQUOTA")->AsFloat(), 0);
            EXPECT_FALSE(fr.edtAliquotaICMSFrete->ReadOnly());
            EXPECT_EQ(fr.edtAliquotaICMSFrete->Color(), vcl::clWhite);
        });
    SemErros();
}

TEST_F(SubAbas, TheRetentionCfopMustBeAnOutgoingNatureAndANumber)
{
    Altera(1, "fechamento_frete_faturamento = 1, retencao_icms_frete = 1",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoFrete& fr = Fr(d);
            const QString recusa
                = QStringLiteral("Natureza de Operação de Saída informada não foi encontrada!");
            // Nature 5353 is seeded as outgoing, with operacao 'S'. Its description reaches the
            // row in capitals, although it is stored in mixed case.
            Campo("RETENCAO_ICMS_FRETE_CFOP")->SetAsFloat(5353);
            Sai(fr.edtCFOPICMSFrete);
            EXPECT_EQ(Campo("RETENCAO_ICMS_FRETE_CFOP_DESC")->AsString(),
                QStringLiteral("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"));
            driver().ExpectMessage(Message(recusa).Icon(vcl::mtError));
            // Nature 1353 exists but is incoming, 'E', so the search must go by the operation as
            // well as by the number. The description left by 5353 is cleared with the code.
            Campo("RETENCAO_ICMS_FRETE_CFOP")->SetAsFloat(1353);
            Sai(fr.edtCFOPICMSFrete);
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_CFOP")->IsNull());
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_CFOP_DESC")->IsNull());
            // A text that is no number: the same message, no conversion error.
            driver().ExpectMessage(Message(recusa).Icon(vcl::mtError));
            // The text goes into the edit because a numeric field cannot hold "53a". The exit
            // therefore has to read the edit's own text and test it before any conversion.
            fr.edtCFOPICMSFrete->SetText(QStringLiteral("53a"));
            Sai(fr.edtCFOPICMSFrete);
            EXPECT_TRUE(Campo("RETENCAO_ICMS_FRETE_CFOP")->IsNull());
            // The edit is emptied too; otherwise the refused text would stay on the screen above a
            // NULL column.
            EXPECT_TRUE(fr.edtCFOPICMSFrete->Text().isEmpty());
        });
    Limpa();
}

// --- freight modalities

struct CasoModalidade
{
    // Labels the case in the suite; GoogleTest wants parameter names to be unique and made of
    // letters, digits or underscores.
    const char* name;
    // The code as text, since the column is not numeric: "A" has to reach the check in the same
    // way as a digit.
    const char* codigo;
    // Decides both the message to announce and the number of rows expected in the table at the
    // end.
    bool aceito;
};

// Joins the sub-tab fixture with the parameter, so SubAbas::SetUp runs again for each code.
class Modalidade : public SubAbas, public ::testing::WithParamInterface<CasoModalidade>
{
};

TEST_P(Modalidade, OnlyTheNfeCodesAreAccepted)
{
    const CasoModalidade& c = GetParam();
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoFrete& fr = Fr(d);
        driver().ExpectModal(QStringLiteral("TF_ParametrosVendaDetalheModalidadeFrete"), [&](TForm& f) {
            // The reference form of dynamic_cast throws if another kind of form is opened, so the
            // body cannot go on with the wrong one.
            auto& m = dynamic_cast<kalder::TCF_DetailGridXE&>(f);
            EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Modalidade Frete"));
            // The dialog works on the tab's own query, which the button has already put in insert
            // state; values set here are those the dialog saves.
            data::TFDQuery* q = fr.Q_ModalidadeFrete;
            ASSERT_EQ(q->State(), data::dsInsert);
            q->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))
                ->SetAsString(QString::fromUtf8(c.codigo));
            q->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Nova"));
            q->FieldByName(QStringLiteral("TIPO_TRANSPORTE"))->SetAsString(QStringLiteral("P"));
            // Announced only for a refused code. The description and transport type are filled in
            // for every case, so the code is the one reason left for a refusal.
            if (!c.aceito)
                driver().ExpectMessage(
                    Message(QStringLiteral("Atenção! Código da Modalidade de Frete Inválido! "
                                           "Informe 0, 1, 2, 3, 4 ou 9"))
                        .Icon(vcl::mtError));
            Clica(m.B_Grava);
            if (!c.aceito) {
                // The dialog stays open; leaving it abandons the row.
                EXPECT_FALSE(f.CheckModalResult());
                // Leaving with the row still pending raises the question. It has to be announced
                // before the modal result is set, and No is the answer that gives up the row.
                driver().ExpectMessage(Message(kPergunta, vcl::mrNo));
                f.SetModalResult(vcl::mrCancel);
            }
        });
        Clica(fr.btnNovaModalidadeFrete);
        // Saved or abandoned, the shared query must end in browse, or the tab would be left with a
        // half-made row.
        EXPECT_EQ(fr.Q_ModalidadeFrete->State(), data::dsBrowse);
    });
    Limpa();
    // The database is counted after the form closes, which tells a row really stored from one held
    // only in the query.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_fis.modalidade_frete_nfe WHERE descricao = 'Nova'"),
        c.aceito ? "1" : "0");
}

// "10" begins with a valid digit, so a test of the first character alone would let it through. The
// accepted 3 and 9 are codes the seed does not use, so the insert meets no existing row.
const CasoModalidade kModalidades[] = {
    {"Cinco", "5", false},
    {"Dez", "10", false},
    {"Letra", "A", false},
    {"Nove", "9", true},
    {"Tres", "3", true},
};

INSTANTIATE_TEST_SUITE_P(SubAbas, Modalidade, ::testing::ValuesIn(kModalidades), testsupport::CaseName());

TEST(RecusaModalidadeFrete, TheFirstMissingValueIsReported)
{
    // With all three values missing, just the code is named. The order is code, description,
    // transport type, and the first gap ends the check.
    EXPECT_EQ(kalder::RecusaModalidadeFrete(QString(), QString(), QString()),
        QStringLiteral("Atenção! É necessário informar a Código da Modalidade do Frete."));
    // A single space counts as a missing description, so the text is judged without its blanks.
    EXPECT_EQ(kalder::RecusaModalidadeFrete(QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("P")),
        QStringLiteral("Atenção! É necessário informar a Descrição da Modalidade do Frete."));
    EXPECT_EQ(kalder::RecusaModalidadeFrete(QStringLiteral("0"), QStringLiteral("CIF"), QString()),
        QStringLiteral("Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."));
    // An empty result means there is no objection to the values.
    EXPECT_TRUE(kalder::RecusaModalidadeFrete(QStringLiteral("4"), QStringLiteral("CIF"), QStringLiteral("T"))
                    .isEmpty());
}

TEST_F(SubAbas, TheDefaultModalityListsOnlyTheNfeCodesAndTheListShowsThemAll)
{
    Altera(1, "frete_padrao = '1'", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoFrete& fr = Fr(d);
        QStringList listados;
        // Reads the lookup's rows as displayed, with code and description joined. The seeded '7'
        // is missing from them because it is not one of the NF-e codes.
        for (int i = 0; i < fr.dblkModalidadeFrete->ListRowCount(); ++i)
            listados << fr.dblkModalidadeFrete->ListRowText(i);
        EXPECT_EQ(listados,
            (QStringList{QStringLiteral("0 - Por conta do Remetente"),
                QStringLiteral("1 - Por conta do Destinatário"),
                QStringLiteral("2 - Por conta de Terceiros")}));
        // The key is the code as text, "1", just as frete_padrao stores it.
        EXPECT_EQ(fr.dblkModalidadeFrete->KeyValue().AsString(), QStringLiteral("1"));
        // The maintenance list has all four seeded rows, so an old code such as '7' can still be
        // seen and deleted there.
        EXPECT_EQ(fr.Q_ModalidadeFrete->RecordCount(), 4);
        // The last row is '7', whose type 'X' has no description of its own and is shown as a
        // dash.
        fr.Q_ModalidadeFrete->Last();
        EXPECT_EQ(fr.Q_ModalidadeFrete->FieldByName(QStringLiteral("TIPO_TRANSPORTE_DESC"))->AsString(),
            QStringLiteral("-"));
        // Showing the sub-tab shows "Geral".
        fr.PageControl9->SetActivePage(fr.tbsFreteModalidade);
        MostraSubAba(d, "Frete");
        EXPECT_EQ(fr.PageControl9->ActivePage(), fr.tbsFreteGeral);
    });
    SemErros();
}

TEST_F(SubAbas, DeletingAModalityAsksTheRecordQuestionAndNoDeletesNothing)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoFrete& fr = Fr(d);
        // The deletion acts on the query's current row, so the right one has to be found first.
        // ASSERT keeps the test from going on to delete some other modality.
        ASSERT_TRUE(
            fr.Q_ModalidadeFrete->Locate(QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("7")));
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir registro?"), vcl::mrNo).Icon(vcl::mtConfirmation));
        Clica(fr.btnExcluirModalidadeFrete);
        EXPECT_EQ(Visto("SELECT count(*) FROM vorta_fis.modalidade_frete_nfe"), "4");
        // Located again because the first click may have moved or refreshed the query; the
        // position is not taken for granted.
        ASSERT_TRUE(
            fr.Q_ModalidadeFrete->Locate(QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("7")));
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir registro?"), vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(fr.btnExcluirModalidadeFrete);
        // The count falls from 4 to 3 while the form is still open, so the deletion does not wait
        // for the parameters row to be saved.
        EXPECT_EQ(Visto("SELECT count(*) FROM vorta_fis.modalidade_frete_nfe"), "3");
    });
    SemErros();
}

} // namespace
