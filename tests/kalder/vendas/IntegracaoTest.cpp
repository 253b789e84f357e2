// The tab "Integração" of the parameters detail window (routing, monitoring,
// Safe Trace, client pre-registration defaults and Multi CT-e), the
// cancellation-code lock and the order of the enabling rules at show,
// through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaDevolucao.h"
#include "vendas/abas/AbaFaturamento.h"
#include "vendas/abas/AbaIntegracao.h"
#include "vendas/abas/AbaMultiCte.h"
#include "vendas/abas/AbaPreCadastroCliente.h"
#include "vendas/abas/AbaSafeTrace.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "common/U_Global_Library.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxDBEditorRow.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/CxStyle.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;

// Fixture for this tab's tests. Altera opens the detail window on one company's row, after
// applying an optional SET list, and runs the callback while the window is open. The helpers queue
// the scripted user's answers and messages, so an expectation must be queued before the action
// that triggers it.
class Integracao : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        VendasTest::SetUp();
        // The rows come in pairs so that a check can both accept and refuse. Service type 61 has
        // two item rows and 62 has none, floor area 79 is linked to no service type, and account
        // 3001 belongs to company 2, tied to company 1 through filial. The link rows without a
        // column list depend on the tables' column order.
        exec(conn(), R"SQL(
            INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES
                (1, 'Ravex Cargas'), (2, 'Trafegus Risco'), (3, 'Multi CTe');
            INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
            VALUES (81, 801, 'Pedágio Crédito', 'C'), (82, 802, 'Pedágio Débito', 'D');
            INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES
                (7, 'Falha Safe Trace', 7), (1, 'Lembrete', 1);
            INSERT INTO vorta_fin.cliente (codigo_cliente, cgc, razao_social, ativo_safe_trace) VALUES
                (501, '11', 'Açougue Central', 1), (502, '22', 'Boi Gordo', 0), (503, '33', 'Casa de Carnes', NULL);
            INSERT INTO vorta_ven.canal_vendas (id_canal_vendas, descricao) VALUES
                (1, 'Tradicional'), (2, 'Autosserviço');
            INSERT INTO vorta_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhes,
                                                id_canal_vendas) VALUES
                (41, 4, 'Varejo', 'Pequeno varejo', 1), (42, 5, 'Atacado', NULL, NULL);
            INSERT INTO vorta_ven.tipo_atendimento (id_tipo_atendimento, descricao) VALUES
                (61, 'Balcão'), (62, 'Sem Itens');
            INSERT INTO vorta_fin.cliente_metragem (id_cliente_metragem, descricao) VALUES
                (71, 'Até 50 m²'), (72, 'Acima de 50 m²'), (79, 'Galpão');
            INSERT INTO vorta_fin.cliente_funcionarios (id_cliente_funcionarios, descricao) VALUES (73, 'Até 5');
            INSERT INTO vorta_fin.cliente_niveis (id_cliente_niveis, descricao) VALUES (74, 'Nível A');
            INSERT INTO vorta_ven.tipo_atendimento_item VALUES (1, 61, 71, 73, 74, 1), (2, 61, 72, 73, 74, 0);
            INSERT INTO vorta_fin.tipo_cliente_canal VALUES (41, 61, 2), (41, 99, 1);
            INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, descricao, ativa) VALUES
                (91, 'CTe Entrada', 1), (92, 'CTe Complementar', 1), (93, 'Categoria Inativa', 0);
            INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (2, 1);
            INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, ativa,
                                                  visivel_financeiro, possui_centro_custo) VALUES
                (1, 3001, 'Fretes da Filial', 2, 1, 1, 1), (2, 3002, 'Conta Alheia', 4, 1, 1, 0),
                (3, 3003, 'Fretes Matriz', 1, 1, 1, 0);
            INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
                (11, 'Logística', 1), (12, 'Comercial', 1);
            INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (1, 11);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
        // Company 1 is the session's company unless a test changes it. It is separate from the
        // company of the row that Altera opens, and some tests make the two differ on purpose.
        global()->SetEmpresa(1);
    }

    static kalder::TAbaIntegracao& Aba(TF_ParametrosVendaDetalhe& d) { return *d.AbaIntegracao; }

    // Leaves `edit` with the column set to `valor` ("" clears it); an abort
    // of the exit is reported as false.
    bool Sai(vcl::TDBEdit* edit, const char* coluna, const char* valor)
    {
        // The pages are brought to the front first, because an edit on a hidden page could not
        // take the focus and then would have no exit to run.
        Mostra(edit);
        edit->SetFocus();
        // The value goes straight into the dataset field instead of being typed. An empty text
        // becomes NULL through Clear, not an empty string.
        if (*valor)
            Campo(coluna)->SetAsString(QString::fromUtf8(valor));
        else
            Campo(coluna)->Clear();
        // The focus leaves it, as the user's Tab does: a refusal keeps it there.
        try {
            // The exit check runs inside this call. It must come after the field is set, since the
            // check reads what the row holds at that moment.
            D()->FocusControl(nullptr);
        } catch (const rtl::EAbort&) {
            // EAbort alone counts as a refusal. Another exception leaves the helper and fails the
            // test.
            return false;
        }
        // True means that the exit was not aborted, not that the code was found: the region, agent
        // and Multi CT-e API checks show a message and still let the focus go.
        return true;
    }
    // Shows the tab pages that hold the control.
    static void Mostra(vcl::TControl* c)
    {
        // Climbs from the control to the window and activates each tab sheet on the way, so nested
        // page controls are handled in one call, for example a routing edit inside pcIntegracao
        // inside PageControl1.
        for (QWidget* w = c->Widget(); w; w = w->parentWidget())
            if (auto* aba = dynamic_cast<vcl::TTabSheet*>(w))
                aba->PageControl()->SetActivePage(aba);
    }
    void Espera(const char* texto, vcl::TMsgDlgType tipo = vcl::mtWarning)
    {
        // Queues one message that must match in text, icon and its single OK button. The icon
        // defaults to a warning; checks that report an error pass mtError.
        driver().ExpectMessage(Message(QString::fromUtf8(texto)).Icon(tipo).Buttons({vcl::mbOK}));
    }
};

// --- the layout rule

struct CasoLayout
{
    const char* name;
    const char* monitoramento; // LAYOUT_INTEGRACAO
    int roteirizacao; // the routing layout chosen in cbxLayoutIntegracao
    const char* pagina; // the one monitoring page with a tab; empty: all keep their tabs
    bool importacao; // the import path of the routing page
    // Expected visibility of pnlWebservice, pnlDespesaPedagio, pnlApiRavex and pnlExportacao, in
    // this order.
    bool webservice, despesa, apiRavex, exportacao;
};

class Layout : public Integracao, public ::testing::WithParamInterface<CasoLayout>
{
};

// The monitoring layout is stored before the window opens, while the routing layout is picked in
// the open window. Each case therefore covers the rule applied at show as well as the one run by a
// change of the combo.
TEST_P(Layout, TheLayoutsShowTheirPagesAndPanels)
{
    const CasoLayout& c = GetParam();
    // The temporary string lives until the whole Altera call ends, so the pointer from c_str stays
    // valid while the window is open.
    Altera(1, (std::string("layout_integracao = '") + c.monitoramento + "'").c_str(),
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaIntegracao& a = Aba(d);
            vcl::TDBLookupComboBox* lista = a.cbxLayoutIntegracao;
            // The routing layouts are numbered 1 to 5, so a shorter list would make the row choice
            // below meaningless. A failed ASSERT leaves the lambda alone, and SemErros still runs.
            ASSERT_EQ(lista->ListRowCount(), 5);
            // Rows count from zero and layouts from one: layout 3 is row 2. The next check proves
            // that the list is ordered by layout number.
            lista->ChooseRow(c.roteirizacao - 1);
            EXPECT_EQ(Campo("LAYOUT_EXPORTACAO_DADOS")->AsInteger(), c.roteirizacao);
            // Joining the captions of the visible tabs lets one comparison check which pages are
            // left and, for the unknown layout, that all five are still there in order.
            QStringList comAba;
            for (vcl::TTabSheet* p : {a.tbsRavex, a.tbsPathFind, a.tbsTrafegus, a.tbsRavex2, a.tbsApisul})
                if (p->TabVisible())
                    comAba << p->Caption();
            EXPECT_EQ(comAba.join(QLatin1Char('|')),
                *c.pagina ? QString::fromUtf8(c.pagina)
                          : QStringLiteral("Ravex 1.0|PathFind|Trafegus|Ravex 2.0|Apisul"));
            // The edit, its button and its label must change together, otherwise a caption or a
            // button would be left without its field.
            EXPECT_EQ(a.edtCaminhoArquivoImportacao->Visible(), c.importacao);
            EXPECT_EQ(a.btnCaminhoArquivoImportacao->Visible(), c.importacao);
            EXPECT_EQ(a.lblCaminhoArqivoImportacao->Visible(), c.importacao);
            EXPECT_EQ(a.pnlWebservice->Visible(), c.webservice);
            EXPECT_EQ(a.pnlDespesaPedagio->Visible(), c.despesa);
            EXPECT_EQ(a.pnlApiRavex->Visible(), c.apiRavex);
            EXPECT_EQ(a.pnlExportacao->Visible(), c.exportacao);
            // These two panels depend on the routing layout alone, so their expectation is
            // computed here instead of being a column of the table.
            EXPECT_EQ(a.pnlAtualizaCoordenadasCliente->Visible(), c.roteirizacao == 3);
            EXPECT_EQ(a.pnlRoteirizacaoCrossdocking->Visible(), c.roteirizacao == 5);
        });
    SemErros();
}

// The import path depends on both layouts: monitoring R with routing 2 hides it, while monitoring
// Z with the same routing 2 keeps it. The other panels follow the routing number: 2 shows the web
// service, 3 the toll expense, 4 the Ravex API, and 4 is also the one that hides the export.
const CasoLayout kLayouts[] = {
    {"RavexWithTheRoutingLayoutShowsTheImportPath", "R", 1, "Ravex 1.0", true, false, false, false, true},
    {"RavexWithVisilogHidesTheImportPathAndShowsTheWebService", "R", 2, "Ravex 1.0", false, true, false,
        false, true},
    {"PathfindRoutingShowsTheTollExpense", "P", 3, "PathFind", true, false, true, false, true},
    {"Ravex2RoutingShowsItsApiAndHidesTheExport", "X", 4, "Ravex 2.0", true, false, false, true, false},
    {"AnUnknownMonitoringLayoutLeavesThePagesWhileThePanelsFollow", "Z", 2, "", true, true, false, false,
        true},
    {"ApisulMonitoringShowsOnlyItsPage", "A", 5, "Apisul", true, false, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Integracao, Layout, ::testing::ValuesIn(kLayouts), testsupport::CaseName());

TEST_F(Integracao, TheMonitoringPageComesFirstAndANewRowStartsOnTheRoutingLayoutOne)
{
    // Layout 2 is stored beforehand, so the combo and the web service panel must reflect it at
    // opening, without a choice by the user. The start value of a new row is checked in the last
    // test, which expects 1.
    Altera(1, "layout_exportacao_dados = 2", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(Aba(d).pcIntegracao->ActivePage(), Aba(d).tbsMonitoramento);
        EXPECT_EQ(Aba(d).cbxLayoutIntegracao->KeyValue().AsString(), QStringLiteral("2"));
        EXPECT_TRUE(Aba(d).pnlWebservice->Visible());
        EXPECT_EQ(Aba(d).cmbDistribuicao->ListRowText(1),
            QStringLiteral("Distribuição com gerenciamento de risco"));
    });
    SemErros();
}

// --- folders, toll expense, APIs and the PGR code

TEST_F(Integracao, TheFolderButtonsWorkOnlyWhileTheRowIsEditedAndStartInTheHostFolder)
{
    // Two starting folders are told apart below: SpeedButton5 is expected to open in this folder,
    // and the routing export button in the path already stored in the row.
    app().SetExeFolder(QStringLiteral("/opt/velmoro"));
    Altera(1, "caminho_gravacao_arquivo_exp = 'rotas/saida'", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaIntegracao& a = Aba(d);
        // The callback starts with the row in edit, so the edit is cancelled to reach the browsing
        // state and has to be opened again by hand afterwards.
        Lista()->MainTable->Cancel();
        // Browsing: no dialog opens (the scripted user would fail on one).
        Clica(a.btnCaminhoArquivoExportacao);
        Clica(a.SpeedButton5);
        Lista()->MainTable->Edit();
        driver().ExpectFolderDialog({QStringLiteral("/dados/ravex")});
        Clica(a.SpeedButton5);
        // History().last() is the most recent dialog, so the starting folder has to be read before
        // the next button is clicked.
        EXPECT_EQ(driver().History().last().Folder.InitialDir, QStringLiteral("/opt/velmoro"));
        EXPECT_EQ(Campo("CAMINHO_EXPORTACAO_XML")->AsString(), QStringLiteral("/dados/ravex"));
        // An empty optional plays a dialog closed without a choice, after which the stored path
        // must be unchanged.
        driver().ExpectFolderDialog({std::nullopt});
        Clica(a.btnCaminhoArquivoExportacao);
        EXPECT_EQ(driver().History().last().Folder.InitialDir, QStringLiteral("rotas/saida"));
        EXPECT_EQ(Campo("CAMINHO_GRAVACAO_ARQUIVO_EXP")->AsString(), QStringLiteral("rotas/saida"));
        driver().ExpectFolderDialog({QStringLiteral("/dados/importa")});
        Clica(a.btnCaminhoArquivoImportacao);
        EXPECT_EQ(Campo("CAMINHO_IMP_PED_ROTEIRIZADOR")->AsString(), QStringLiteral("/dados/importa"));
        // Any key in the Ravex path edit opens its folder dialog too.
        driver().ExpectFolderDialog({std::nullopt});
        int tecla = 'A';
        a.edtCaminhoExportacao->OnKeyDown(a.edtCaminhoExportacao, tecla, {});
        // The routing export button switched off switches the Ravex one off.
        a.btnCaminhoArquivoExportacao->SetEnabled(false);
        // No dialog is queued for this click although the row is still being edited, so what holds
        // it back is the state of the other button.
        Clica(a.SpeedButton5);
    });
    SemErros();
}

// The code is the input and the remaining members are the expected result. An empty mensagem means
// that the exit has to be silent.
struct CasoDespesa
{
    const char* name;
    const char* codigo;
    const char* mensagem;
    bool aceita;
    // Expected description after the exit. For a refused code it is empty although the code itself
    // stays in its field.
    const char* descricao;
    const char* id;
};

class Despesa : public Integracao, public ::testing::WithParamInterface<CasoDespesa>
{
};

// The row starts with expense 81 already resolved. A refused or empty code therefore has to remove
// an existing description and key, which an initially empty row could not prove.
TEST_P(Despesa, TheTollExpenseMustBeACreditExpense)
{
    const CasoDespesa& c = GetParam();
    Altera(1, "layout_exportacao_dados = 3, id_tipo_despesa_pedagio = 81",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaIntegracao& a = Aba(d);
            a.pcIntegracao->SetActivePage(a.tbsRoteirizacao);
            d.PageControl1->SetActivePage(a.tsIntegracao);
            EXPECT_EQ(Campo("DESCRICAO_DESPESA_PEDAGIO")->AsString(), QStringLiteral("Pedágio Crédito"));
            if (*c.mensagem)
                Espera(c.mensagem);
            EXPECT_EQ(Sai(a.DespesaPedagio.Edit, "CODIGO_DESPESA_PEDAGIO", c.codigo), c.aceita);
            // A refusal keeps both the focus and the typed code so that the user can correct it,
            // while the description and the key, checked after this block, are gone.
            if (!c.aceita) {
                EXPECT_EQ(d.ActiveControl(), a.DespesaPedagio.Edit);
                EXPECT_EQ(Campo("CODIGO_DESPESA_PEDAGIO")->AsString(), QString::fromUtf8(c.codigo));
            }
            EXPECT_EQ(Campo("DESCRICAO_DESPESA_PEDAGIO")->AsString(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(Campo("ID_TIPO_DESPESA_PEDAGIO")->AsString(), QString::fromUtf8(c.id));
        });
    SemErros();
}

// Code 802 exists but has type D, and 899 does not exist at all; the two refusals carry different
// messages. The empty code is accepted, because the expense is optional at this point.
const CasoDespesa kDespesas[] = {
    {"ACreditExpenseIsDescribedAndKept", "801", "", true, "Pedágio Crédito", "81"},
    {"ADebitExpenseIsRefused", "802",
        "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.", false, "", ""},
    {"AnUnknownExpenseIsRefused", "899", "Tipo Despesa inválido ou não cadastrado.", false, "", ""},
    {"AnEmptyExpenseClearsItsKey", "", "", true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Integracao, Despesa, ::testing::ValuesIn(kDespesas), testsupport::CaseName());

TEST_F(Integracao, TheApiMembersNeverRefuseAndBothRavexFieldsShowTheRavexApi)
{
    // ApiRavex and ApiRavex2 sit on different pages but share the column ID_API_RAVEX, so one
    // stored value must name both labels.
    Altera(1, "id_api_carga_trafegus = 2, id_api_ravex = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaIntegracao& a = Aba(d);
        EXPECT_EQ(a.ApiTrafegus.Texto->Caption(), QStringLiteral("Trafegus Risco"));
        EXPECT_EQ(a.ApiRavex.Texto->Caption(), QStringLiteral("Ravex Cargas"));
        EXPECT_EQ(a.ApiRavex2.Texto->Caption(), QStringLiteral("Ravex Cargas"));
        // Cleared, the name stays; unknown, it goes, without a message.
        EXPECT_TRUE(Sai(a.ApiTrafegus.Edit, "ID_API_CARGA_TRAFEGUS", ""));
        EXPECT_EQ(Campo("DSC_API_CARGA_TRAFEGUS")->AsString(), QStringLiteral("Trafegus Risco"));
        // No API has the number 77, yet the exit is accepted without a message. The name becoming
        // empty is the visible sign that the code was not found.
        EXPECT_TRUE(Sai(a.ApiRavex2.Edit, "ID_API_RAVEX", "77"));
        EXPECT_EQ(Campo("DSC_API_RAVEX")->AsString(), QString());
        // The failed Ravex check must not touch its neighbour: the Trafegus name is still the one
        // left from before its code was cleared.
        EXPECT_EQ(Campo("DSC_API_CARGA_TRAFEGUS")->AsString(), QStringLiteral("Trafegus Risco"));
        // The Ravex 2.0 lookup writes the Ravex API and names it.
        Escolhe(nullptr, QStringLiteral("1"));
        Clica(a.ApiRavex2.Botao);
        EXPECT_EQ(Campo("ID_API_RAVEX")->AsInteger(), 1);
        EXPECT_EQ(Campo("DSC_API_RAVEX")->AsString(), QStringLiteral("Ravex Cargas"));
        // Leaving "Embarcador" runs the Apisul check; F3 has no effect on the Apisul code.
        Campo("ID_API_APISUL")->SetAsFloat(3);
        // The handler is called directly, without moving the focus. API 3 was written to the
        // Apisul column just before, so the name can come from this call alone.
        a.edtEmbarcadorApisul->OnExit(a.edtEmbarcadorApisul);
        EXPECT_EQ(Campo("DSC_API_APISUL")->AsString(), QStringLiteral("Multi CTe"));
        EXPECT_FALSE(a.ApiApisul.Edit->OnKeyDown);
        // A handler that is not assigned reads as false. Of the three edits compared here,
        // Trafegus is the one that reacts to keys.
        EXPECT_FALSE(a.ApiRavex.Edit->OnKeyDown);
        EXPECT_TRUE(a.ApiTrafegus.Edit->OnKeyDown);
    });
    SemErros();
}

// The handler takes the character by reference and swallows a key by turning it into 0. Keys let
// through must come back unchanged.
TEST_F(Integracao, ThePgrCodeTakesDigitsAndTheClipboardKeysOnly)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TDBEdit* pgr = Aba(d).edtCodigoPgrPadrao;
        // Besides a digit, these are the control characters of Backspace (8), Ctrl+C (3), Ctrl+V
        // (22) and Ctrl+X (24). A filter that accepted digits alone would block correcting and
        // pasting.
        for (ushort tecla : {ushort('7'), ushort(8), ushort(3), ushort(22), ushort(24)}) {
            QChar k(tecla);
            pgr->OnKeyPress(pgr, k);
            EXPECT_EQ(k.unicode(), tecla);
        }
        for (ushort tecla : {ushort('a'), ushort('-'), ushort(' ')}) {
            // A fresh character is needed for each key, since the previous call may have
            // overwritten its own with 0.
            QChar k(tecla);
            pgr->OnKeyPress(pgr, k);
            EXPECT_EQ(k.unicode(), 0);
        }
    });
    SemErros();
}

TEST_F(Integracao, ThePasswordsShowAsStars)
{
    Altera(1, "senha_ws_visilog = 'segredo', web_service_senha = 'segredo', senha_safe_trace = 'segredo'",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            for (vcl::TDBEdit* e :
                {Aba(d).edtSenhaWsVisilog, Aba(d).edtWebServiceSenha, Aba(d).SafeTrace->edtSenhaSafeTrace}) {
                EXPECT_EQ(e->PasswordChar(), QLatin1Char('*')) << e->Name().toStdString();
                // The Qt echo mode is checked as well as the property, because the echo mode is
                // what makes the line edit mask its text on screen.
                EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->Name().toStdString();
            }
        });
    SemErros();
}

// --- Safe Trace

TEST_F(Integracao, SafeTraceClientsAreAddedAndRemovedForEveryCompanyAtOnce)
{
    // The flagged clients are read from the database as one sorted list, so a single comparison
    // covers both the members and their number. The coalesce turns no clients at all into an empty
    // text instead of NULL.
    const std::string ativos
        = "SELECT coalesce(string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente), '') "
          "FROM vorta_fin.cliente WHERE ativo_safe_trace = 1";
    // The row opened belongs to company 2 while the session stays on company 1. The same client
    // list must appear and be changed, since the flag sits on the client and not on the company's
    // row.
    Altera(2, "integra_safe_trace = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaSafeTrace& s = *Aba(d).SafeTrace;
        EXPECT_TRUE(d.Q_ClientesSafeTrace->Active());
        // Of the three clients only 501 starts with the flag at 1; 502 has 0 and 503 has NULL.
        EXPECT_EQ(d.Q_ClientesSafeTrace->RecordCount(), 1);
        QStringList oferecidos;
        // Queues the answer for the lookup that the next click opens: the offered codes are
        // collected in oferecidos and 502 is picked.
        Escolhe(&oferecidos, QStringLiteral("502"));
        Clica(s.btnIncluirClienteSafeTrace);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("502")}) << "neither flagged nor empty ones";
        EXPECT_EQ(Visto(ativos), "501,502") << "written at once";
        EXPECT_EQ(d.Q_ClientesSafeTrace->RecordCount(), 2);
        // No keeps the client; Yes removes the current one.
        d.Q_ClientesSafeTrace->First();
        driver().ExpectMessage(Message(QStringLiteral("Deseja excluir o Cliente selecionado?"), vcl::mrNo)
                                   .Icon(vcl::mtConfirmation));
        Clica(s.btnExcluirClienteSafeTrace);
        EXPECT_EQ(Visto(ativos), "501,502");
        driver().ExpectMessage(Message(QStringLiteral("Deseja excluir o Cliente selecionado?"), vcl::mrYes)
                                   .Icon(vcl::mtConfirmation));
        Clica(s.btnExcluirClienteSafeTrace);
        // First made 501 the current record before the questions, so it is the one removed and 502
        // remains.
        EXPECT_EQ(Visto(ativos), "502");
        // Removal writes 0 and not NULL. The difference matters because the lookup offers clients
        // with 0 but not those with NULL, so a removed client can be added again.
        EXPECT_EQ(Visto("SELECT ativo_safe_trace FROM vorta_fin.cliente WHERE codigo_cliente = 501"), "0");
    });
    // The row was abandoned; the clients stay as written.
    EXPECT_EQ(Visto(ativos), "502");
    SemErros();
}

TEST_F(Integracao, SafeTraceClientsFollowTheSessionsProhibition)
{
    Altera(1, "integra_safe_trace = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Set after the window has opened, so the prohibition must be read when the button is
        // clicked and not remembered from the show.
        d.NO_Update = true;
        Escolhe(nullptr, QStringLiteral("502"));
        driver().ExpectMessage(Message(kalder::TCF_DetailGridXE::TextoSemPermissaoAlterar()));
        Clica(Aba(d).SafeTrace->btnIncluirClienteSafeTrace);
    });
    // The client was chosen in the lookup, but the refusal must come before the write, so the flag
    // keeps its seeded 0.
    EXPECT_EQ(Visto("SELECT ativo_safe_trace FROM vorta_fin.cliente WHERE codigo_cliente = 502"), "0");
}

TEST_F(Integracao, ASafeTraceAutoTextMustBeOfTheSafeTraceProcess)
{
    Altera(1, "integra_safe_trace = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TControlesMembro& t = Aba(d).SafeTrace->AutoTexto;
        Espera("ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
        // Auto text 1 exists but belongs to process 1, so this shows that the check looks at the
        // process and not merely at the existence of the code.
        EXPECT_FALSE(Sai(t.Edit, "ID_AUTO_TEXTO_SAFE_TRACE", "1"));
        EXPECT_EQ(d.ActiveControl(), t.Edit);
        EXPECT_EQ(Campo("ID_AUTO_TEXTO_SAFE_TRACE")->AsString(), QStringLiteral("1")) << "kept to be mended";
        EXPECT_EQ(Campo("DESC_AUTO_TEXTO_SAFE_TRACE")->AsString(), QString());
        // Auto text 7 is linked to process 7 and is accepted straight after the refusal, which
        // shows that a refused code does not block its correction.
        EXPECT_TRUE(Sai(t.Edit, "ID_AUTO_TEXTO_SAFE_TRACE", "7"));
        EXPECT_EQ(Campo("DESC_AUTO_TEXTO_SAFE_TRACE")->AsString(), QStringLiteral("Falha Safe Trace"));
    });
    SemErros();
}

TEST_F(Integracao, SwitchingSafeTraceOffLocksItsFieldsAndKeepsTheirValues)
{
    Altera(1, "integra_safe_trace = 1, host_safe_trace = 'st.example', usuario_safe_trace = 'frigo'",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaSafeTrace& s = *Aba(d).SafeTrace;
            // The unlocked state is checked first; without it the later checks would also pass on
            // a tab that was locked from the start.
            EXPECT_FALSE(s.edtHostSafeTrace->ReadOnly());
            EXPECT_TRUE(s.btnIncluirClienteSafeTrace->Enabled());
            // Clicking the box goes through its own handler, as the user would. Setting the column
            // alone might skip the rule under test.
            s.chkIntegraSafeTrace->click();
            EXPECT_FALSE(s.chkIntegraSafeTrace->Checked());
            for (vcl::TDBEdit* e : {s.edtHostSafeTrace, s.edtUrlSafeTrace, s.edtUsuarioSafeTrace,
                     s.edtSenhaSafeTrace, s.edtDestinatarioSafeTrace, s.AutoTexto.Edit}) {
                // The edits become read-only and grey instead of disabled, so their texts can
                // still be selected. The buttons have no such state and are disabled.
                EXPECT_TRUE(e->ReadOnly()) << e->Name().toStdString();
                EXPECT_EQ(e->Color(), vcl::clBtnFace) << e->Name().toStdString();
            }
            for (vcl::TSpeedButton* b :
                {s.AutoTexto.Botao, s.btnIncluirClienteSafeTrace, s.btnExcluirClienteSafeTrace})
                EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
            // The client list is closed together with the fields, so no client is shown or left
            // current while the integration is off.
            EXPECT_FALSE(d.Q_ClientesSafeTrace->Active());
            // The stored connection data survives the switch, in contrast to Multi CT-e, whose
            // columns are cleared when it is switched off.
            EXPECT_EQ(Campo("HOST_SAFE_TRACE")->AsString(), QStringLiteral("st.example"));
            EXPECT_EQ(Campo("USUARIO_SAFE_TRACE")->AsString(), QStringLiteral("frigo"));
        });
    SemErros();
}

// --- pre-registration defaults

TEST_F(Integracao, AServiceTypeWithItemsFillsItsClassesAndTheChannelOnce)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPreCadastroCliente& p = *Aba(d).PreCadastroCliente;
        // The user enters the code 4, and the check finds the key 41 that the other tables refer
        // to. The client type has to come before the service type, which is refused without one.
        EXPECT_TRUE(Sai(p.TipoCliente.Edit, "CODIGO_TIPO_CLIENTE", "4"));
        EXPECT_EQ(Campo("DESCRICAO_TIPO_CLIENTE")->AsString(), QStringLiteral("Varejo"));
        EXPECT_EQ(Campo("DETALHE_TIPO_CLIENTE")->AsString(), QStringLiteral("Pequeno varejo"));
        EXPECT_EQ(Campo("SEQUENCIAL_TIPO_CLIENTE")->AsInteger(), 41);
        EXPECT_TRUE(Sai(p.TipoAtendimento.Edit, "ID_TIPO_ATENDIMENTO", "61"));
        EXPECT_EQ(Campo("DESCRICAO_TIPO_ATENDIMENTO")->AsString(), QStringLiteral("Balcão"));
        // Service type 61 has item rows for floor areas 71 and 72. The first supplies the
        // defaults; 72 stays available as another allowed value.
        EXPECT_EQ(Campo("ID_CLIENTE_METRAGEM")->AsInteger(), 71) << "the first item row";
        EXPECT_EQ(Campo("DESCRICAO_CLIENTE_METRAGEM")->AsString(), QStringLiteral("Até 50 m²"));
        EXPECT_EQ(Campo("DESCRICAO_CLIENTE_FUNCIONARIO")->AsString(), QStringLiteral("Até 5"));
        EXPECT_EQ(Campo("DESCRICAO_NIVEIS")->AsString(), QStringLiteral("Nível A"));
        EXPECT_EQ(Campo("BANDEJADO")->AsInteger(), 1);
        // Client type 41 has channel 1 of its own, but its link to service type 61 names channel
        // 2. Expecting 2 shows that the link wins.
        EXPECT_EQ(Campo("ID_CANAL_VENDAS")->AsInteger(), 2) << "the service type's channel";
        EXPECT_EQ(Campo("DESCRICAO_CANAL_VENDAS")->AsString(), QStringLiteral("Autosserviço"));
        // The same service type again leaves the edited classes alone.
        Campo("ID_CLIENTE_METRAGEM")->SetAsFloat(72);
        // A refill would bring back 71 from the first item row, so the 72 that is still there
        // proves that an unchanged service type skips the filling.
        EXPECT_TRUE(Sai(p.TipoAtendimento.Edit, "ID_TIPO_ATENDIMENTO", "61"));
        EXPECT_EQ(Campo("ID_CLIENTE_METRAGEM")->AsInteger(), 72);
        // A floor area the service type does not allow is refused and kept.
        Espera("Metragem Cliente não Cadastrada para este Tipo de Atendimento!");
        // Floor area 79 is a registered one, but no item row joins it to service type 61, so
        // existence alone is not enough.
        EXPECT_FALSE(Sai(p.Metragem.Edit, "ID_CLIENTE_METRAGEM", "79"));
        EXPECT_EQ(d.ActiveControl(), p.Metragem.Edit);
        EXPECT_EQ(Campo("ID_CLIENTE_METRAGEM")->AsInteger(), 79) << "kept to be mended";
        // The refused value has to be put right before going on, because leaving the edit with 79
        // still in it would be refused again. 72 is accepted through the second item row.
        EXPECT_TRUE(Sai(p.Metragem.Edit, "ID_CLIENTE_METRAGEM", "72"));
        // Cleared, the service type takes its dependants with it.
        EXPECT_TRUE(Sai(p.TipoAtendimento.Edit, "ID_TIPO_ATENDIMENTO", ""));
        for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                 "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS", "DESCRICAO_CLIENTE_METRAGEM",
                 "DESCRICAO_NIVEIS", "DESCRICAO_TIPO_ATENDIMENTO"})
            EXPECT_EQ(Campo(c)->AsString(), QString()) << c;
    });
    SemErros();
}

TEST_F(Integracao, AServiceTypeWithoutItemsOrWithoutAClientTypeIsRefusedEachTime)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPreCadastroCliente& p = *Aba(d).PreCadastroCliente;
        Espera("É Necessário informar o Tipo de Cliente!");
        EXPECT_FALSE(Sai(p.TipoAtendimento.Edit, "ID_TIPO_ATENDIMENTO", "61"));
        // The focus goes to the missing client type and not back to the service type edit that was
        // left, since that is where the user has to act.
        EXPECT_EQ(d.ActiveControl(), p.TipoCliente.Edit);
        EXPECT_TRUE(Sai(p.TipoCliente.Edit, "CODIGO_TIPO_CLIENTE", "5"));
        // The second round guards the memory of the last accepted code. If a refused 62 were
        // remembered, leaving the edit again would look like an unchanged service type and pass
        // without a message.
        for (int vez = 0; vez < 2; ++vez) {
            Espera("Itens do Tipo de Atendimento não Cadastrado!");
            EXPECT_FALSE(Sai(p.TipoAtendimento.Edit, "ID_TIPO_ATENDIMENTO", "62"));
            EXPECT_EQ(d.ActiveControl(), p.TipoAtendimento.Edit);
        }
        // The class buttons want a service type first.
        Campo("ID_TIPO_ATENDIMENTO")->Clear();
        Espera("É Necessário Informar o Tipo de Atendimento!");
        // The handler is called directly so that its EAbort can be caught here; the abort is what
        // stops it before a lookup opens.
        EXPECT_THROW(p.Metragem.Botao->OnClick(p.Metragem.Botao), rtl::EAbort);
        Espera("Tipo Cliente não Cadastrado!");
        EXPECT_FALSE(Sai(p.TipoCliente.Edit, "CODIGO_TIPO_CLIENTE", "9"));
    });
    SemErros();
}

TEST_F(Integracao, TheLastAcceptedClientTypeStartsEmptyInEachWindow)
{
    // Two windows are opened one after the other, and both enter the same code 4. A last code
    // shared between them would make the second exit look unchanged and leave the description
    // empty.
    for (int janela = 0; janela < 2; ++janela) {
        Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaPreCadastroCliente& p = *Aba(d).PreCadastroCliente;
            EXPECT_EQ(p.UltimoTipoCliente, 0);
            EXPECT_EQ(p.UltimoTipoAtendimento, 0);
            EXPECT_TRUE(Sai(p.TipoCliente.Edit, "CODIGO_TIPO_CLIENTE", "4"));
            EXPECT_EQ(Campo("DESCRICAO_TIPO_CLIENTE")->AsString(), QStringLiteral("Varejo")) << janela;
        });
    }
    SemErros();
}

TEST_F(Integracao, TheRegistrationTypeSizeAndPublicFollowTheirOwnChecks)
{
    // The grants are stored per database user, so the test asks the session for its own name
    // instead of assuming one.
    const QString usuario = onSession(QStringLiteral("SELECT user FROM dual"));
    // Both registration types exist, but just number 12 is granted to the session's user. Its code
    // is 2, and the lookup shows codes, not keys.
    exec(conn(),
        "INSERT INTO vorta_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES "
        "(11, 1, 'Varejo'), (12, 2, 'Atacado');"
        "INSERT INTO vorta_fin.tipo_cadastro_usuario VALUES (12, '"
            + usuario.toStdString()
            + "');"
              "INSERT INTO vorta_fin.cliente_tamanho (id_cliente_tamanho, descricao) VALUES (1, 'Pequeno');"
              "INSERT INTO vorta_ven.publico_vendas (id_publico_vendas, descricao) VALUES (1, 'Varejo');");
    // Size and public start filled with 1, so that entering 0 is a real change and the clearing
    // can be seen.
    Altera(1, "id_cliente_tamanho = 1, id_publico_vendas = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPreCadastroCliente& p = *Aba(d).PreCadastroCliente;
        // Only the types granted to the user are offered.
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("2"));
        Clica(p.TipoCadastro.Botao);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("2")});
        EXPECT_EQ(Campo("DESCRICAO_TIPO_CADASTRO")->AsString(), QStringLiteral("Atacado"));
        // 0 clears the size and its code, the public only its name.
        EXPECT_TRUE(Sai(p.Tamanho.Edit, "ID_CLIENTE_TAMANHO", "0"));
        EXPECT_TRUE(Campo("ID_CLIENTE_TAMANHO")->IsNull());
        EXPECT_EQ(Campo("DESCRICAO_CLIENTE_TAMANHO")->AsString(), QString());
        EXPECT_TRUE(Sai(p.PublicoVendas.Edit, "ID_PUBLICO_VENDAS", "0"));
        // Zero stays stored for the public while it becomes NULL for the size. Code reading these
        // columns has to expect both forms of an empty choice.
        EXPECT_EQ(Campo("ID_PUBLICO_VENDAS")->AsString(), QStringLiteral("0"));
        EXPECT_EQ(Campo("DESCRICAO_PUBLICO_VENDAS")->AsString(), QString());
        Espera("Publico Vendas não Cadastrado!");
        EXPECT_FALSE(Sai(p.PublicoVendas.Edit, "ID_PUBLICO_VENDAS", "9"));
        EXPECT_EQ(Campo("ID_PUBLICO_VENDAS")->AsString(), QStringLiteral("9")) << "kept to be mended";
        // A valid code after the refusal brings the description back, so the refused 9 left
        // nothing behind that blocks the edit.
        EXPECT_TRUE(Sai(p.PublicoVendas.Edit, "ID_PUBLICO_VENDAS", "1"));
        EXPECT_EQ(Campo("DESCRICAO_PUBLICO_VENDAS")->AsString(), QStringLiteral("Varejo"));
    });
    SemErros();
}

TEST_F(Integracao, TheAgentsRegionsFollowTheUsersRight)
{
    const QString usuario = onSession(QStringLiteral("SELECT user FROM dual"));
    // Regions 31 and 32 both belong to agent 8, but the user is granted 32 alone. The difference
    // between the two lists below therefore comes from the user's right and not from the agent.
    exec(conn(),
        "INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia) VALUES (8, 'Zé');"
        "INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (31, 'Norte'), (32, "
        "'Sul');"
        "INSERT INTO vorta_fin.regiao_representante (sequencial_regiao_venda, codigo_entidade, "
        "codigo_representante) VALUES (31, 0, 8), (32, 0, 8);"
        "INSERT INTO vorta_fin.regiao_usuario VALUES (32, '"
            + usuario.toStdString() + "')");
    Altera(1, "codigo_representante = 8", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPreCadastroCliente& p = *Aba(d).PreCadastroCliente;
        QStringList oferecidos;
        // With no code given the lookup is closed without a choice; the list is opened here just
        // to read what it offers.
        Escolhe(&oferecidos, {});
        Clica(p.RegiaoVenda.Botao);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("32")});
        Espera("ATENÇÃO! Região de Venda não localizado. Por favor verifique.", vcl::mtError);
        // Region 31 belongs to the agent but not to the user, so it is reported as not found. The
        // exit is still accepted: the focus moves on and only the name is emptied.
        EXPECT_TRUE(Sai(p.RegiaoVenda.Edit, "SEQUENCIAL_REGIAO_VENDA", "31"));
        EXPECT_EQ(Campo("DESCRICAO_REGIAO_VENDA")->AsString(), QString());
        Espera("ATENÇÃO! Agente não localizado. Por favor verifique.", vcl::mtError);
        EXPECT_TRUE(Sai(p.Agente.Edit, "CODIGO_REPRESENTANTE", "99"));
        EXPECT_EQ(Campo("CODIGO_REPRESENTANTE")->AsString(), QStringLiteral("99"));
    });
    // Gives the user the right to see all regions. The update covers an existing employee row and
    // the insert runs when there is none, so the right is in place either way. It happens between
    // two windows, so the next one starts with it.
    exec(conn(),
        "UPDATE vorta_rh.funcionario SET visualizar_regioes = 1 WHERE username = '" + usuario.toStdString()
            + "'; INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, visualizar_regioes) SELECT "
              "900, '"
            + usuario.toStdString()
            + "', 1 WHERE NOT EXISTS (SELECT 1 FROM vorta_rh.funcionario WHERE username = '"
            + usuario.toStdString() + "')");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("31"));
        Clica(Aba(d).PreCadastroCliente->RegiaoVenda.Botao);
        // The user still has the single grant for 32, so 31 can appear only because of the new
        // right.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
        EXPECT_EQ(Campo("DESCRICAO_REGIAO_VENDA")->AsString(), QStringLiteral("Norte"));
    });
    SemErros();
}

// --- Multi CT-e

struct CasoConta
{
    const char* name;
    // Company set for the session before the window opens.
    int empresaAtual;
    // Company of the edited parameters row, which may differ from the session's.
    int empresaDaLinha;
    const char* conta;
    bool aceita;
    const char* descricao;
};

class ContaMultiCte : public Integracao, public ::testing::WithParamInterface<CasoConta>
{
};

TEST_P(ContaMultiCte, TheAccountIsCheckedAgainstTheConnectionsCompany)
{
    const CasoConta& c = GetParam();
    // Must come before Altera, so that the window opens and checks under this company instead of
    // the 1 from SetUp.
    global()->SetEmpresa(c.empresaAtual);
    Altera(c.empresaDaLinha, "ativar_integracao_multi_cte = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaMultiCte& m = *Aba(d).MultiCte;
        if (!c.aceita)
            Espera("Conta Contábil não encontrada, por favor, verifique");
        EXPECT_EQ(Sai(m.ContaContabil.Edit, "MULTICTE_CONTA_CONTABIL", c.conta), c.aceita);
        // The code stays in the field in every case, accepted or not; the description is what
        // tells a found account from a refused one.
        EXPECT_EQ(Campo("MULTICTE_CONTA_CONTABIL")->AsString(), QString::fromUtf8(c.conta)) << "kept";
        EXPECT_EQ(Campo("DESCR_CONTA_CONTABIL_MC")->AsString(), QString::fromUtf8(c.descricao));
    });
    SemErros();
}

// Company 1 reaches its own account 3003 and also 3001 of company 2, through the filial row (2,
// 1), but not 3002 of company 4. The last two cases separate session from row: with the session on
// 4, account 3003 is refused although the row belongs to its company.
const CasoConta kContas[] = {
    {"AnAccountOfTheCurrentCompanyIsFound", 1, 1, "3003", true, "Fretes Matriz"},
    {"AnAccountOfTheCompanyWhoseBranchItIsIsFound", 1, 1, "3001", true, "Fretes da Filial"},
    {"AnUnrelatedCompanysAccountIsRefused", 1, 1, "3002", false, ""},
    {"AnotherCompanysRowIsCheckedAgainstTheConnectionsCompany", 1, 2, "3001", true, "Fretes da Filial"},
    {"TheRowsOwnCompanyDoesNotCountWhenTheConnectionIsElsewhere", 4, 1, "3003", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Integracao, ContaMultiCte, ::testing::ValuesIn(kContas), testsupport::CaseName());

TEST_F(Integracao, ACostObjectTheAccountDoesNotTakeIsCleared)
{
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    Altera(1, "ativar_integracao_multi_cte = 1, multicte_conta_contabil = 3001",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaMultiCte& m = *Aba(d).MultiCte;
            Espera("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada.");
            // Cost object 12 is active but not linked to account 3001, which has 11 alone. This
            // refusal also empties the field, unlike the account and category checks, which keep
            // the wrong code.
            EXPECT_FALSE(Sai(m.ObjetoCusto.Edit, "MULTICTE_OBJETO_CUSTO", "12"));
            EXPECT_TRUE(Campo("MULTICTE_OBJETO_CUSTO")->IsNull());
            EXPECT_TRUE(Sai(m.ObjetoCusto.Edit, "MULTICTE_OBJETO_CUSTO", "11"));
            EXPECT_EQ(Campo("DESCR_OBJETO_CUSTO_MC")->AsString(), QStringLiteral("Logística"));
            // The lookup offers only the linked ones.
            QStringList oferecidos;
            Escolhe(&oferecidos, {});
            Clica(m.ObjetoCusto.Botao);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("Logística")});
            // An account with a cost centre but no linked cost objects takes any active one.
            exec(conn(),
                "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, "
                "codigo_empresa, ativa, visivel_financeiro, possui_centro_custo) "
                "VALUES (4, 3004, 'Fretes Gerais', 1, 1, 1, 1)");
            EXPECT_TRUE(Sai(m.ContaContabil.Edit, "MULTICTE_CONTA_CONTABIL", "3004"));
            // The same 12 that was refused for account 3001 now passes, so the result depends on
            // the account's links and not on the cost object.
            EXPECT_TRUE(Sai(m.ObjetoCusto.Edit, "MULTICTE_OBJETO_CUSTO", "12"));
            EXPECT_EQ(Campo("DESCR_OBJETO_CUSTO_MC")->AsString(), QStringLiteral("Comercial"));
            // No account: a warning and no lookup.
            Campo("MULTICTE_CONTA_CONTABIL")->Clear();
            Espera("Informe o campo \"Conta Contábil\".");
            // No lookup answer is queued for this click, just the warning: the missing account has
            // to stop the button before a list opens.
            Clica(m.ObjetoCusto.Botao);
        });
    SemErros();
}

TEST_F(Integracao, TheCategoriesAcceptAnyExistingCategoryAndTheEndpointOnlyWarns)
{
    Altera(1, "ativar_integracao_multi_cte = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaMultiCte& m = *Aba(d).MultiCte;
        // Category 93 is inactive, yet typing it is accepted because the exit check asks for
        // existence. The lookup further down leaves it out, so the two paths deliberately give
        // different results here.
        EXPECT_TRUE(Sai(m.Categoria.Edit, "MULTICTE_CATEGORIA", "93"));
        EXPECT_EQ(Campo("DESCR_CATEGORIA_CTE")->AsString(), QStringLiteral("Categoria Inativa"));
        Espera("Categoria CTe Complementar não encontrada, por favor, verifique");
        EXPECT_FALSE(Sai(m.CategoriaComplementar.Edit, "MULTICTE_COMP_CATEGORIA", "99"));
        EXPECT_EQ(d.ActiveControl(), m.CategoriaComplementar.Edit);
        EXPECT_TRUE(Sai(m.CategoriaComplementar.Edit, "MULTICTE_COMP_CATEGORIA", ""));
        EXPECT_EQ(Campo("DESCR_CATEGORIA_CTE_COMPL")->AsString(), QString());
        Espera("ATENÇÃO! API Integração não localizad. Por favor verifique.", vcl::mtError);
        // An unknown API raises an error message but does not hold the focus, in contrast to the
        // category refused just above.
        EXPECT_TRUE(Sai(m.Api.Edit, "ID_INTEGRACAO_API_MULTI_CTE", "55"));
        EXPECT_EQ(Campo("DESC_INTEGRACAO_API_MULTI_CTE")->AsString(), QString());
        // Browsing, the checks do nothing; a lookup button puts the row into edit first.
        Lista()->MainTable->Cancel();
        // The exit handler is called with the row out of edit and no message queued, so it must
        // return without a warning or an abort.
        m.CategoriaComplementar.Edit->OnExit(m.CategoriaComplementar.Edit);
        QStringList oferecidos;
        // The third argument runs while the lookup is open. Checking the state there proves that
        // the row entered edit before the choice, early enough for the chosen code to be written.
        Escolhe(&oferecidos, {}, [&] { EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit); });
        Clica(m.Categoria.Botao);
        EXPECT_EQ(
            oferecidos, (QStringList{QStringLiteral("CTe Entrada"), QStringLiteral("CTe Complementar")}))
            << "active categories only";
    });
    SemErros();
}

TEST_F(Integracao, SavingWithOneCategoryFocusesTheMissingOne)
{
    Altera(1, "ativar_integracao_multi_cte = 1, multicte_categoria = 91",
        [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
            // The pages are shown from the outer to the inner one, because the save is expected to
            // move the focus to an edit on the innermost page.
            d.PageControl1->SetActivePage(Aba(d).tsIntegracao);
            Aba(d).pcIntegracao->SetActivePage(Aba(d).MultiCte->tbsMultiCte);
            driver().ExpectMessage(
                Message(QStringLiteral(
                            "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                            "campos \"Categoria CTe\" e \"Categoria CTe Complementar\"."))
                    .Icon(vcl::mtWarning));
            Clica(d.B_Grava);
            // The modal result has to stay unset after the click: a value here would close the
            // window with the pair of categories incomplete.
            EXPECT_FALSE(f.CheckModalResult());
            // Category 91 is filled in, so the focus belongs on the complementary one, the empty
            // member of the pair.
            EXPECT_EQ(d.ActiveControl(), Aba(d).MultiCte->CategoriaComplementar.Edit);
        });
    SemErros();
}

TEST_F(Integracao, SwitchingMultiCteOffClearsItsColumnsOnlyWhileEdited)
{
    // These columns start filled, so the clearing below is a real change and not a row that was
    // empty all along.
    const char* set
        = "ativar_integracao_multi_cte = 1, multicte_categoria = 91, multicte_comp_categoria = 92, "
          "codigo_filial_integ_multi_cte = '7', id_integracao_api_multi_cte = 3";
    Altera(1, set, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaMultiCte& m = *Aba(d).MultiCte;
        EXPECT_TRUE(m.Categoria.Edit->Enabled());
        m.chkAtivarIntegracaoMultiCte->click();
        // The controls are of different classes, and a braced list in a loop needs one common
        // type, hence the casts to TControl.
        for (vcl::TControl* c :
            {static_cast<vcl::TControl*>(m.Api.Edit), static_cast<vcl::TControl*>(m.ObjetoCusto.Botao),
                static_cast<vcl::TControl*>(m.edtCodigoFilialMultiCte)})
            EXPECT_FALSE(c->Enabled());
        // Descriptions are cleared along with the codes; a name left behind would show a category
        // or an API that the row no longer has.
        for (const char* c :
            {"MULTICTE_CATEGORIA", "MULTICTE_COMP_CATEGORIA", "CODIGO_FILIAL_INTEG_MULTI_CTE",
                "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE", "DESCR_CATEGORIA_CTE"})
            EXPECT_TRUE(Campo(c)->IsNull()) << c;
    });
    // The first window's clearing was never saved, so this row still holds category 91. With the
    // edit cancelled, the rule may disable the controls but must not touch the columns, because
    // the dataset is just browsing.
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Lista()->MainTable->Cancel();
        // Called directly because clicking the box would change its column, while the point here
        // is the rule on a row that is not being edited.
        Aba(d).MultiCte->HabilitaMultiCte(false);
        EXPECT_EQ(Campo("MULTICTE_CATEGORIA")->AsInteger(), 91);
        EXPECT_EQ(Campo("DESCR_CATEGORIA_CTE_COMPL")->AsString(), QStringLiteral("CTe Complementar"));
        EXPECT_FALSE(Aba(d).MultiCte->Categoria.Edit->Enabled());
    });
    SemErros();
}

// --- the cancellation-code lock and the order of the rules

TEST_F(Integracao, AStoredCancellationCodeIsLockedAndAnEmptyOneOpen)
{
    exec(conn(),
        "INSERT INTO vorta_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, "
        "campo_modificacao, tipo_modificacao) VALUES (31, 'Abatimento', 'A', 'S')");
    // One code is stored and the other is NULL, so both outcomes of the same rule are seen in a
    // single window.
    Altera(1, "instrucao_cob_cancelamento = 31, ocorrencia_pagar_cancelamento = NULL",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaDevolucao& v = *d.AbaDevolucao;
            // The edit and its lookup button are locked together, since an enabled button would
            // still let the user replace the stored code.
            EXPECT_FALSE(v.InstrucaoCancelamento.Edit->Enabled());
            EXPECT_EQ(v.InstrucaoCancelamento.Edit->Color(), vcl::clBtnFace);
            EXPECT_FALSE(v.InstrucaoCancelamento.Botao->Enabled());
            EXPECT_TRUE(v.OcorrenciaPagar.Edit->Enabled());
            EXPECT_EQ(v.OcorrenciaPagar.Edit->Color(), vcl::clWindow);
            EXPECT_TRUE(v.OcorrenciaPagar.Botao->Enabled());
            // A code typed now keeps the edit open until the next show.
            Campo("OCORRENCIA_PAGAR_CANCELAMENTO")->SetAsFloat(5);
            // The lock is decided at show and not on each change. Otherwise the edit would close
            // under the user after the first value and a typing mistake could not be corrected.
            EXPECT_TRUE(v.OcorrenciaPagar.Edit->Enabled());
        });
    SemErros();
}

TEST_F(Integracao, TheShowAppliesTheEnablingRulesInTheirOrder)
{
    // The rules of the tabs built elsewhere keep their places: the pallet,
    // the reception warehouse, the expedition sub-levels and the returned
    // labels' block.
    const QStringList regras = {QStringLiteral("VerificaTipoNF"), QStringLiteral("CotaFaturamento"),
        QStringLiteral("Pallet"), QStringLiteral("AlmoxarifadoRecepcao"),
        QStringLiteral("TravaCodigosCancelamento"), QStringLiteral("habilitaQuantidadeDiasPendentes"),
        QStringLiteral("HabilitaCotaFaturamentoDias"), QStringLiteral("CancelamentoAutomaticoPedidos"),
        QStringLiteral("AtivacaoDataEntrega"), QStringLiteral("SafeTrace"),
        QStringLiteral("TaxaEntregaSetor"), QStringLiteral("FretePrevistoRealizado"),
        QStringLiteral("HorarioDigitacao"), QStringLiteral("NotificacaoLiberacaoPreco"),
        QStringLiteral("FormaExcecao"), QStringLiteral("UsuariosFormaExpedicao"),
        QStringLiteral("ControleDataFaturamento"), QStringLiteral("HabilitaDesabilitaSubNiveisExpedicao"),
        QStringLiteral("BloqueioEtiquetasDevolucao"), QStringLiteral("MultiCte")};
    // These steps must appear in the order below, but whether they carry a function is not
    // asserted for them.
    const QStringList deOutrasAbas = {QStringLiteral("Pallet"), QStringLiteral("AlmoxarifadoRecepcao"),
        QStringLiteral("HabilitaDesabilitaSubNiveisExpedicao"), QStringLiteral("BloqueioEtiquetasDevolucao")};
    // The window is built directly and never shown: the test reads the list of show steps without
    // running them.
    TF_ParametrosVendaDetalhe d(&app(), ListaEm(1)->Linha);
    // The tabs made when their pages first show fill their steps then.
    d.ConstroiAbas();
    QStringList nomes;
    for (const kalder::TPassoJanela& p : d.PassosShow) {
        nomes << p.Nome;
        if (regras.contains(p.Nome) && !deOutrasAbas.contains(p.Nome)) {
            // A step may be listed by name with no function attached, so the name in the list does
            // not yet prove that the rule runs.
            EXPECT_TRUE(p.Passo) << p.Nome.toStdString() << " has its rule";
        }
    }
    // Steps not named in regras are filtered out, so others may stand between the rules. A rule
    // that is missing, doubled or out of place makes the two lists differ.
    QStringList emOrdem;
    for (const QString& n : nomes)
        if (regras.contains(n))
            emOrdem << n;
    EXPECT_EQ(emOrdem, regras);
    // Each rule at the frame's step it belongs to.
    auto antes = [&](const char* a, const char* b) {
        // Compares the positions of two names in the full, unfiltered list. This ties rules to
        // neighbouring steps that regras leaves out, such as PedidoWeb, Camara or
        // CanhotoLayoutCota.
        EXPECT_LT(nomes.indexOf(QLatin1String(a)), nomes.indexOf(QLatin1String(b))) << a << " before " << b;
    };
    antes("DataEntregaTipoNF", "VerificaTipoNF");
    antes("VerificaTipoNF", "NotaConhecimentoEletronico");
    antes("PlanoContas", "FreteFaturamento");
    antes("SaidaEstoque", "TravaCodigosCancelamento");
    antes("TravaCodigosCancelamento", "CancelamentoVencimento");
    antes("habilitaQuantidadeDiasPendentes", "CanhotoLayoutCota");
    antes("CanhotoLayoutCota", "HabilitaCotaFaturamentoDias");
    antes("HabilitaCotaFaturamentoDias", "MonitoramentoModalidades");
    antes("PedidoWeb", "SafeTrace");
    antes("NotificacaoLiberacaoPreco", "RetornoAutomatico");
    antes("Camara", "ExpedicaoRegras");
    antes("BloqueioEtiquetasDevolucao", "ConsultasExpedicao");
    antes("MultiCte", "BloqueiosNovamente");
    // Checked by itself because a step appended after it would break no pair above.
    EXPECT_EQ(nomes.last(), QStringLiteral("Final"));
}

TEST_F(Integracao, ANewRowKeepsThePendingDaysAndQuotaDaysRowsAsMade)
{
    exec(conn(), "INSERT INTO vorta.empresas_permitidas VALUES (4)");
    // Queued now and run when the button at the end of the test opens the window, so the body
    // executes inside that click.
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        TF_ParametrosVendaDetalhe& d = *D();
        EXPECT_EQ(Lista()->MainTable->State(), data::dsInsert);
        // Both options on and the show again (as after "Novo"): the rows keep
        // the state they were made in, which an edited row would leave.
        Campo("IMPRIME_CANHOTO_PENDENTE_FAT")->SetAsFloat(1);
        Campo("COTA_FATURAMENTO_ATE")->SetAsFloat(1);
        // Runs the show steps a second time on the same window, now with both options on, to see
        // whether they change the rows for an inserted record.
        d.FormShow(&d);
        for (const char* linha : {"CANHOTO_PENDENTE_DIAS", "COTA_QUANTIDADE_DIAS"}) {
            vcl::TcxDBEditorRow* l = d.AbaFaturamento->Linha(QLatin1String(linha));
            // Guards the access below: a renamed or missing row stops the callback instead of
            // dereferencing a null pointer.
            ASSERT_NE(l, nullptr);
            // The style is compared as an object, so the row must carry the very cxStyle3 of this
            // tab and not merely one that looks the same.
            EXPECT_EQ(l->Styles.Content, d.AbaFaturamento->cxStyle3) << linha;
        }
        // The cancellation codes of a new row are open, the routing layout one.
        EXPECT_TRUE(d.AbaDevolucao->InstrucaoCancelamento.Edit->Enabled());
        EXPECT_EQ(Aba(d).cbxLayoutIntegracao->KeyValue().AsString(), QStringLiteral("1"));
        // The insert is dropped before the window closes, so the test writes no new row and the
        // close finds no pending edit.
        Lista()->MainTable->Cancel();
        f.SetModalResult(vcl::mrCancel);
    });
    // The click comes last because it opens the modal window and returns after the queued callback
    // has closed it.
    Clica(Lista()->btnNovo);
    SemErros();
}

} // namespace
