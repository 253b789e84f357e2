/*
 * Builds the integration settings tabs (routing, monitoring, JCOM) and decides which pages and
 * panels show for the layouts chosen. The constructor finds the tab pages, creates the lookup
 * queries, builds the controls and only then attaches handlers and adds steps to the window's show
 * sequence. Every control is bound to one shared data source over the parameters row, so edits go
 * straight to that row's columns. The routing layout key and the row's monitoring layout code meet
 * in cbxLayoutIntegracaoCloseUp, which the show steps, the list close-ups and the monitoring tab's
 * OnShow all run. The member table supplies the search, description and exit rules for the code
 * boxes, and it is indexed by an enum that must keep the table's order.
 */
#include "vendas/abas/AbaIntegracao.h"

#include "vendas/abas/AbaMultiCte.h"
#include "vendas/abas/AbaPreCadastroCliente.h"
#include "vendas/abas/AbaSafeTrace.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/UiDriver.h"

#include <QBoxLayout>

namespace kalder {

namespace {

const int kIniciado = 1, kFinalizado = 2;

// The toll expense: a credit expense, whose internal key the row keeps too.
void SaidaDespesaPedagio(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // Empties what was derived from the code, the description and the internal key, and leaves the
    // code column alone. The row is put in edit first because dataset fields accept changes only
    // in an editing state.
    auto limpa = [&] {
        Edita(*j.Linha);
        Campo(j, m.ColunaDescricao)->Clear();
        Campo(j, "ID_TIPO_DESPESA_PEDAGIO")->Clear();
    };
    // A code of blanks counts as empty: the derived columns are cleared and the method ends
    // without running the query or showing a message.
    if (Campo(j, m.Coluna)->AsString().trimmed().isEmpty()) {
        limpa();
        return;
    }
    // The search list offers only type C expenses, but a code can also be typed by hand, so this
    // lookup does not filter by type. That lets the exit tell an unknown code from a known one of
    // the wrong type and give each its own message.
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA\n"
                       "  FROM VORTA_FRO.TIPO_DESPESA T\n"
                       " WHERE T.CODIGO_DESPESA = :CODIGO"),
        {{QStringLiteral("CODIGO"), Campo(j, m.Coluna)->AsFloat()}});
    q->Open();
    QString recusa;
    // The empty test must come first, since the type can be read only when a row came back. A code
    // with no row gets the first message, a row whose type is not exactly "C" gets the second, and
    // a "C" row leaves the text empty, which means accepted.
    if (q->IsEmpty())
        recusa = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
    else if (q->FieldByName(QStringLiteral("TIPO_DESPESA"))->AsString() != QStringLiteral("C"))
        recusa = QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
    if (!recusa.isEmpty()) {
        // The code stays for the user to mend.
        limpa();
        // The callback holds c by reference, so the member's controls must still exist when it
        // runs. The row was already cleared above, so the refused code does not stay beside the
        // description and key of an earlier one.
        forms::Recusa(j.Janela, recusa, vcl::mtWarning, [&c] { FocaSePossivel(c.Edit); });
    }
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The key comes from the same query row as the description, so the two columns always describe
    // the same expense. A change to one write needs the matching change to the other and to limpa.
    Campo(j, "ID_TIPO_DESPESA_PEDAGIO")
        ->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"))->AsFloat());
}

// A namespace-level QString is built at program start, and MembroApi copies it into the member
// table. The table must therefore not be asked for from another unit's static initialiser, which
// could run before this text exists.
const QString kSqlApi = QStringLiteral("SELECT I.ID_INTEGRACAO_API \"Código\", I.NOME \"Nome\"\n"
                                       "  FROM VORTA_MAT.INTEGRACAO_API I\n"
                                       " ORDER BY I.NOME");

// An integration API member: never refused; an empty code leaves the name
// shown, an unknown one empties it.
TMembroPesquisa MembroApi(const char* coluna, const char* caption, const char* sufixo, const char* descricao)
{
    // The suffix gives the controls their names, while the column says where the code is stored.
    // Two members can thus share a column and still have distinct controls, as "ApiRavex" and
    // "ApiRavex2" do over ID_API_RAVEX.
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .SqlPesquisa = kSqlApi,
            .Operador = kIniciado,
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::Descreve,
            .Tabela = "VORTA_MAT.INTEGRACAO_API",
            .CampoDescricao = "NOME",
            .CampoChave = "ID_INTEGRACAO_API",
            .SoComValor = true,
        });
}

// Positions in the vector returned by MembrosAbaIntegracao, counted from 0, so mDespesaPedagio is
// 0 and mApiApisul is 5. Adding or moving an entry there needs the same change here, or a tab
// would be built with another member's column and search.
enum TMembroIntegracao { mDespesaPedagio, mApiRavex, mApiPathFind, mApiTrafegus, mApiRavex2, mApiApisul };

// These numbers are what LAYOUT_EXPORTACAO_DADOS stores and what PaineisRoteirizacao compares
// with. Renumbering a line would change which panels existing rows show.
const QString kSqlLayoutIntegracao = QStringLiteral("SELECT 1 CODIGO, 'Roteirizador' DESCRICAO FROM DUAL\n"
                                                    "UNION ALL SELECT 2, 'Roteirizador Visilog' FROM DUAL\n"
                                                    "UNION ALL SELECT 3, 'Pathfind' FROM DUAL\n"
                                                    "UNION ALL SELECT 4, 'Ravex 2.0' FROM DUAL\n"
                                                    "UNION ALL SELECT 5, 'Roadnet' FROM DUAL");
// Combined without duplicates; the order column keeps the list as written.
const QString kSqlLayoutMonitoramento
    = QStringLiteral("SELECT CODIGO, DESCRICAO FROM (\n"
                     "SELECT 'R' CODIGO, 'RAVEX 1.0' DESCRICAO, 1 ORDEM FROM DUAL\n"
                     "UNION SELECT 'P', 'PATHFIND', 2 FROM DUAL\n"
                     "UNION SELECT 'T', 'TRAFEGUS', 3 FROM DUAL\n"
                     "UNION SELECT 'X', 'Ravex 2.0', 4 FROM DUAL\n"
                     "UNION SELECT 'A', 'Apisul', 5 FROM DUAL) L\n"
                     " ORDER BY ORDEM");
// The aliases CODIGO and DESCRICAO are required, because NovaLista sets those names as key and
// list fields for every query it is given. The three-letter code is what goes into
// TIPO_MONITORAMENTO.
const QString kSqlTipoMonitoramento
    = QStringLiteral("SELECT 'DIS' CODIGO, 'Distribuição' DESCRICAO FROM DUAL\n"
                     "UNION ALL SELECT 'DRI', 'Distribuição com gerenciamento de risco' FROM DUAL\n"
                     "UNION ALL SELECT 'TRF', 'Transfência' FROM DUAL\n"
                     "UNION ALL SELECT 'TRI', 'Transferência com gerenciamento de risco' FROM DUAL\n"
                     "UNION ALL SELECT 'GRI', 'Apenas gerenciamento de risco' FROM DUAL");

// Creates a lookup list that writes the chosen CODIGO into the given column while showing
// DESCRICAO. The query must already exist and have its name, but it may still be closed, since the
// show steps open it later.
vcl::TDBLookupComboBox* NovaLista(rtl::TComponent* dono, const QString& nome, data::TDataSource* fonte,
    const char* coluna, data::TFDQuery* lista, vcl::TWinControl* pai)
{
    auto* c = forms::NovoLigado<vcl::TDBLookupComboBox>(dono, nome, fonte, QLatin1String(coluna));
    // The list's source takes its name from the query, so Q_TipoMonitoramento gives
    // DS_Q_TipoMonitoramento. A second list over the same query and owner would ask for a
    // component name already in use.
    c->SetListSource(forms::NovaFonte(dono, QStringLiteral("DS_") + lista->Name(), lista));
    c->SetKeyField(QStringLiteral("CODIGO"));
    c->SetListField(QStringLiteral("DESCRICAO"));
    c->Widget()->setMinimumWidth(220);
    c->SetParent(pai);
    return c;
}

// Closing first makes the query run again even when it is already open, where Open alone would
// leave an active dataset as it is.
void Reabre(data::TFDQuery* q)
{
    q->Close();
    q->Open();
}

} // namespace

const std::vector<TMembroPesquisa>& MembrosAbaIntegracao()
{
    // Built once, on the first call, and kept until the program ends, so references to the table
    // or its entries stay valid. The order of entries is the order of TMembroIntegracao.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "CODIGO_DESPESA_PEDAGIO",
            .Caption = "Despesa Pedágio",
            .NomeRotulo = "lblDespesaPedagio",
            .NomeEdit = "edtDespesaPedagio",
            .NomeBotao = "btnDespesaPedagio",
            .NomeTexto = "txtDespesaPedagio",
            .SqlPesquisa = QStringLiteral("SELECT T.CODIGO_DESPESA \"Código\", T.DESCRICAO \"Descrição\"\n"
                                          "  FROM VORTA_FRO.TIPO_DESPESA T\n"
                                          " WHERE T.TIPO_DESPESA = 'C'\n"
                                          " ORDER BY T.CODIGO_DESPESA"),
            .Operador = kFinalizado,
            .ColunaDescricao = "DESCRICAO_DESPESA_PEDAGIO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Propria = SaidaDespesaPedagio,
        },
        // Both Ravex members show the Ravex API's own description.
        MembroApi("ID_API_RAVEX", "ID API", "ApiRavex", "DSC_API_RAVEX"),
        MembroApi("ID_API_CARGA_PATHFIND", "API Integração", "ApiPathFind", "DSC_API_CARGA_PATHFIND"),
        MembroApi("ID_API_CARGA_TRAFEGUS", "API Integração", "ApiTrafegus", "DSC_API_CARGA_TRAFEGUS"),
        MembroApi("ID_API_RAVEX", "API Integração", "ApiRavex2", "DSC_API_RAVEX"),
        MembroApi("ID_API_APISUL", "API Integração", "ApiApisul", "DSC_API_APISUL"),
    };
    return membros;
}

int PaginaMonitoramento(const QString& layout)
{
    // The position of each letter is also the position of its page in the array inside
    // cbxLayoutIntegracaoCloseUp, and the letters are those of kSqlLayoutMonitoramento. For
    // example "X" returns 3, which is tbsRavex2 there. The match is exact, so a lower-case letter,
    // an unknown code or an empty one returns -1. A new layout needs the query, both arrays and
    // both loop limits changed together.
    static const QString paginas[] = {QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("T"),
        QStringLiteral("X"), QStringLiteral("A")};
    for (int i = 0; i < 5; ++i)
        if (layout == paginas[i])
            return i;
    return -1;
}

// Turns the routing layout key into one visibility flag per panel. The values are given by
// position, so they depend on the order in which the struct declares its fields. Key 3 sets the
// second, third and sixth flags; key 0, used when no layout is chosen, sets only the second.
TPaineisRoteirizacao PaineisRoteirizacao(int k)
{
    return {k == 4, k != 4, k == 3, k == 5, k == 2, k == 3};
}

TAbaIntegracao::TAbaIntegracao(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    tsIntegracao = janela.Aba(QStringLiteral("Integração"));
    // Found by component name, so it must already exist under exactly this name. A missing or
    // differently typed component gives a null pointer, which the SetActivePage call further down
    // would then use.
    pcIntegracao = dynamic_cast<vcl::TPageControl*>(janela.FindComponent(QStringLiteral("pctsIntegracao")));
    tbsRoteirizacao = janela.Aba(QStringLiteral("Integração/Sistema de Roteirização"));
    tbsMonitoramento = janela.Aba(QStringLiteral("Integração/Sistema Monitoramento"));
    tbsJcom = janela.Aba(QStringLiteral("Integração/JCOM"));
    const QString monitoramento = QStringLiteral("Integração/Sistema Monitoramento/");
    tbsRavex = janela.Aba(monitoramento + QStringLiteral("Ravex 1.0"));
    tbsPathFind = janela.Aba(monitoramento + QStringLiteral("PathFind"));
    tbsTrafegus = janela.Aba(monitoramento + QStringLiteral("Trafegus"));
    tbsRavex2 = janela.Aba(monitoramento + QStringLiteral("Ravex 2.0"));
    tbsApisul = janela.Aba(monitoramento + QStringLiteral("Apisul"));
    pcMonitoramento = tbsRavex->PageControl();
    // The three queries are created before the Cria methods because NovaLista reads their names
    // and attaches them to the lists. They are not opened here; the show steps do that.
    Q_LayoutIntegracao = NovaQueryXE(dono, QStringLiteral("Q_LayoutIntegracao"), kSqlLayoutIntegracao);
    Q_LayoutIntegracaoMonitoramento
        = NovaQueryXE(dono, QStringLiteral("Q_LayoutIntegracaoMonitoramento"), kSqlLayoutMonitoramento);
    Q_TipoMonitoramento = NovaQueryXE(dono, QStringLiteral("Q_TipoMonitoramento"), kSqlTipoMonitoramento);

    CriaRoteirizacao(tbsRoteirizacao);
    CriaMonitoramento(tbsMonitoramento);
    CriaJcom(tbsJcom);
    SafeTrace = std::make_unique<TAbaSafeTrace>(janela);
    PreCadastroCliente = std::make_unique<TAbaPreCadastroCliente>(janela);
    MultiCte = std::make_unique<TAbaMultiCte>(janela);
    pcIntegracao->SetActivePage(tbsMonitoramento);

    // From here on the handlers capture this object and use controls made by the Cria methods, so
    // those calls have to come first. The object must stay alive and at the same address for as
    // long as the window can fire these events or run its show steps.
    SpeedButton5->OnClick = [this](vcl::TObject* s) { SpeedButton5Click(s); };
    edtCaminhoExportacao->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { edtCaminhoExportacaoKeyDown(s, k, sh); };
    btnCaminhoArquivoExportacao->OnClick = [this](vcl::TObject* s) { btnCaminhoArquivoExportacaoClick(s); };
    btnCaminhoArquivoImportacao->OnClick = [this](vcl::TObject* s) { btnCaminhoArquivoImportacaoClick(s); };
    // One handler serves the three lists because it ignores its sender and works out the whole
    // display again from the current values.
    for (vcl::TDBLookupComboBox* lista : {cbxLayoutIntegracao, cmbLayoutIntegracao, cmbDistribuicao})
        lista->OnCloseUp = [this](vcl::TObject* s) { cbxLayoutIntegracaoCloseUp(s); };
    tbsMonitoramento->OnShow = [this](vcl::TObject* s) { cbxLayoutIntegracaoCloseUp(s); };
    edtCodigoPgrPadrao->OnKeyPress = [this](vcl::TObject* s, QChar& k) { edtCodigoPgrPadraoKeyPress(s, k); };
    edtEmbarcadorApisul->OnExit = [this](vcl::TObject* s) { edtEmbarcadorApisulExit(s); };

    // Only a row being inserted gets a default, layout 1 of kSqlLayoutIntegracao. An existing row
    // keeps what it has, even when that is null.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Empresa"), [this] {
        if (janela_.MainTable->State() == data::dsInsert)
            cbxLayoutIntegracao->SetKeyValue(1);
    });
    // Opened once and then left open, unlike the two monitoring queries, which are run again at
    // each show.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] {
        if (!Q_LayoutIntegracao->Active())
            Q_LayoutIntegracao->Open();
    });
    // A close-up event comes from the user closing a list, so showing the window has to apply the
    // rule itself to make the panels match the loaded row.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CanhotoLayoutCota"),
        [this] { cbxLayoutIntegracaoCloseUp(cbxLayoutIntegracao); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("MonitoramentoModalidades"), [this] {
        Reabre(Q_TipoMonitoramento);
        Reabre(Q_LayoutIntegracaoMonitoramento);
    });
}

// Defaulted here, where the headers of the three sub-tab classes are included, because
// std::unique_ptr needs the complete type to delete what it owns.
TAbaIntegracao::~TAbaIntegracao() = default;

// Builds the routing tab from top to bottom: panels are stacked in the order they are created, and
// hiding one lets those below move up. It needs Q_LayoutIntegracao to exist already. Each group
// that depends on the layout sits in a panel of its own, so cbxLayoutIntegracaoCloseUp can show or
// hide it in one call.
void TAbaIntegracao::CriaRoteirizacao(vcl::TWinControl* aba)
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    const std::vector<TMembroPesquisa>& membros = MembrosAbaIntegracao();
    LayoutVertical(aba);

    auto* pedidos = NovoPainel(dono, QStringLiteral("pnlPedidosRoteirizacao"), aba);
    auto* opcoes = NovoPainel(dono, QStringLiteral("pnlRoteirizarPedidos"), pedidos, true);
    rgRoteirizarPedidos
        = NovoGrupoOpcoes(dono, QStringLiteral("rgRoteirizarPedidos"), fonte, "ROTEIRIZAR_PEDIDOS",
            QStringLiteral("Roteirizar Pedidos"), {{"Faturados", "F"}, {"Aprovados", "A"}}, opcoes);
    rgRoteirizarPedidosFiltro = NovoGrupoOpcoes(dono, QStringLiteral("rgRoteirizarPedidosFiltro"), fonte,
        "ROTEIRIZAR_PEDIDOS_FILTRO", QStringLiteral("Filtro Pedido"),
        {{"Data de Faturamento", "F"}, {"Data de Emissão", "E"}, {"Data de Entrega", "T"}}, opcoes);
    Preenche(opcoes);
    auto* layout = NovoPainel(dono, QStringLiteral("pnlLayoutExportacao"), pedidos, true);
    auto* rotulo
        = forms::NovoRotulo(dono, QStringLiteral("lblLayoutExportacao"), QStringLiteral("Layout Integração"));
    rotulo->SetParent(layout);
    cbxLayoutIntegracao = NovaLista(dono, QStringLiteral("cbxLayoutIntegracao"), fonte,
        "LAYOUT_EXPORTACAO_DADOS", Q_LayoutIntegracao, layout);
    rotulo->SetFocusControl(cbxLayoutIntegracao);
    Preenche(layout);

    pnlApiRavex = NovoPainel(dono, QStringLiteral("pnlApiRavex"), aba);
    ApiRavex = NovoMembro(&janela_, fonte, membros[mApiRavex], pnlApiRavex, false);
    edtIdEmpresaRavex = NovoCampoAba(
        janela_, QStringLiteral("edtIdEmpresaRavex"), "ID_EMPRESA_RAVEX", "ID Empresa Ravex", pnlApiRavex);
    edtIdEmbarcadorRavex = NovoCampoAba(janela_, QStringLiteral("edtIdEmbarcadorRavex"),
        "ID_EMBARCADOR_RAVEX", "ID Embarcador Ravex", pnlApiRavex);

    // The two path edits are written only through their folder buttons.
    auto caminho = [&](const QString& sufixo, const char* coluna, const char* caption, vcl::TWinControl* pai,
                       vcl::TDBEdit*& edit, vcl::TSpeedButton*& botao) {
        // Both results go out through reference parameters into the class's own fields, so the
        // lambda can serve the export and the import path alike. The suffix names the pair:
        // "CaminhoArquivoImportacao" gives edtCaminhoArquivoImportacao and
        // btnCaminhoArquivoImportacao.
        edit = NovoCampoAba(janela_, QStringLiteral("edt") + sufixo, coluna, caption, pai, 380);
        edit->SetReadOnly(true);
        edit->SetColor(vcl::clBtnFace);
        botao = NovoBotaoCampo(janela_, QStringLiteral("btn") + sufixo, edit);
    };
    pnlExportacao = NovoPainel(dono, QStringLiteral("pnlExportacao"), aba);
    pnlCaminhoExportacao = NovoPainel(dono, QStringLiteral("pnlCaminhoExportacao"), pnlExportacao);
    caminho(QStringLiteral("CaminhoArquivoExportacao"), "CAMINHO_GRAVACAO_ARQUIVO_EXP",
        "Caminho Arquivo Exportação", pnlCaminhoExportacao, edtCaminhoArquivoExportacao,
        btnCaminhoArquivoExportacao);
    // The parent is pnlExportacao, not the tab, so hiding the export panel hides the import path
    // with it.
    pnlCaminhoImportacao = NovoPainel(dono, QStringLiteral("pnlCaminhoImportacao"), pnlExportacao);
    caminho(QStringLiteral("CaminhoArquivoImportacao"), "CAMINHO_IMP_PED_ROTEIRIZADOR",
        "Caminho Arquivo Importação", pnlCaminhoImportacao, edtCaminhoArquivoImportacao,
        btnCaminhoArquivoImportacao);
    // The caption label is not returned by NovoCampoAba, so it is fetched by name. The lookup must
    // come before the rename below, after which the first name no longer finds it.
    lblCaminhoArqivoImportacao
        = dynamic_cast<vcl::TLabel*>(janela_.FindComponent(QStringLiteral("lblCaminhoArquivoImportacao")));
    lblCaminhoArqivoImportacao->SetName(QStringLiteral("lblCaminhoArqivoImportacao"));

    // Below the import path, as the layout rule places them.
    pnlWebservice = NovoPainel(dono, QStringLiteral("pnlWebservice"), aba);
    edtUsuarioWsVisilog = NovoCampoAba(janela_, QStringLiteral("edtUsuarioWsVisilog"), "USUARIO_WS_VISILOG",
        "Usuário WebService", pnlWebservice);
    edtSenhaWsVisilog = NovoCampoAba(
        janela_, QStringLiteral("edtSenhaWsVisilog"), "SENHA_WS_VISILOG", "Senha WebService", pnlWebservice);
    edtSenhaWsVisilog->SetPasswordChar(QLatin1Char('*'));
    pnlDespesaPedagio = NovoPainel(dono, QStringLiteral("pnlDespesaPedagio"), aba);
    DespesaPedagio = NovoMembro(&janela_, fonte, membros[mDespesaPedagio], pnlDespesaPedagio);
    pnlAtualizaCoordenadasCliente = NovoPainel(dono, QStringLiteral("pnlAtualizaCoordenadasCliente"), aba);
    NovaCaixa(dono, fonte,
        {"chkAtualizarCoordenadasCliente", "ATUALIZAR_COORDENADAS_CLIENTE",
            "Atualizar Latitude e Longitude no cadastro de Clientes ao Importar Rotas"},
        pnlAtualizaCoordenadasCliente);
    pnlRoteirizacaoCrossdocking = NovoPainel(dono, QStringLiteral("pnlRoteirizacaoCrossdocking"), aba);
    NovaCaixa(dono, fonte,
        {"chkRoteirizacaoCrossdocking", "ROTEIRIZACAO_CROSSDOCKING", "Utiliza Cross Docking"},
        pnlRoteirizacaoCrossdocking);
    pnlAtualizaCoordenadasCliente->SetVisible(false);
    pnlRoteirizacaoCrossdocking->SetVisible(false);
    Preenche(aba);
}

// Fills the five monitoring pages and the line above them. The pages, pcMonitoramento and both
// monitoring queries must be set beforehand, which the constructor does.
void TAbaIntegracao::CriaMonitoramento(vcl::TWinControl* aba)
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    const std::vector<TMembroPesquisa>& membros = MembrosAbaIntegracao();
    QBoxLayout* layoutAba = LayoutVertical(aba);
    auto* topo = NovoPainel(dono, QStringLiteral("pnlMonitoramentoTopo"), aba, true);
    chkUtilizaMonitoramentoViagem = NovaCaixa(dono, fonte,
        {"chkUtilizaMonitoramentoViagem", "UTILIZA_MONITORAMENTO_VIAGEM",
            "Utiliza Sistema de Monitoramento de Viagens"},
        topo);
    auto* rotulo = forms::NovoRotulo(
        dono, QStringLiteral("lblLayoutIntegracaoMonitoramento"), QStringLiteral("Layout Integração"));
    rotulo->SetParent(topo);
    cmbLayoutIntegracao = NovaLista(dono, QStringLiteral("cmbLayoutIntegracao"), fonte, "LAYOUT_INTEGRACAO",
        Q_LayoutIntegracaoMonitoramento, topo);
    rotulo->SetFocusControl(cmbLayoutIntegracao);
    Preenche(topo);
    // The pages below the top line.
    layoutAba->removeWidget(pcMonitoramento->Widget());
    // The page control has to leave the layout and be added again to come after the top panel,
    // which was created later than the pages. The stretch of 1 gives it the height the top panel
    // does not use.
    layoutAba->addWidget(pcMonitoramento->Widget(), 1);

    LayoutVertical(tbsRavex);
    edtCaminhoExportacao = NovoCampoAba(janela_, QStringLiteral("edtCaminhoExportacao"),
        "CAMINHO_EXPORTACAO_XML", "Caminho Arquivo Exportação", tbsRavex, 380);
    edtCaminhoExportacao->SetReadOnly(true);
    edtCaminhoExportacao->SetColor(vcl::clBtnFace);
    SpeedButton5 = NovoBotaoCampo(janela_, QStringLiteral("SpeedButton5"), edtCaminhoExportacao);
    NovoCampoAba(janela_, QStringLiteral("edtTemperaturaMinima"), "TEMPERATURA_MINIMA", "Temperatura Mínima",
        tbsRavex, 68);
    NovoCampoAba(janela_, QStringLiteral("edtTemperaturaMaxima"), "TEMPERATURA_MAXIMA", "Temperatura Máxima",
        tbsRavex, 68);
    NovoCampoAba(janela_, QStringLiteral("edtCodigoCancelamento"), "CODIGO_CANCELAMENTO",
        "Código Cancelamento", tbsRavex, 68);
    auto* tipo = NovoPainel(dono, QStringLiteral("pnlTipoMonitoramento"), tbsRavex, true);
    auto* rotuloTipo = forms::NovoRotulo(
        dono, QStringLiteral("lblTipoMonitoramento"), QStringLiteral("Tipo Monitoramento"));
    rotuloTipo->SetAlignment(vcl::taRightJustify);
    rotuloTipo->Widget()->setFixedWidth(175);
    rotuloTipo->SetParent(tipo);
    cmbDistribuicao = NovaLista(
        dono, QStringLiteral("cmbDistribuicao"), fonte, "TIPO_MONITORAMENTO", Q_TipoMonitoramento, tipo);
    rotuloTipo->SetFocusControl(cmbDistribuicao);
    Preenche(tipo);
    auto* ws = NovoGrupo(dono, QStringLiteral("gbWebServiceRavex"), QStringLiteral("Web Service"), tbsRavex);
    NovoCampoAba(janela_, QStringLiteral("edtWebServiceUsuario"), "WEB_SERVICE_USUARIO", "Usuário", ws);
    edtWebServiceSenha
        = NovoCampoAba(janela_, QStringLiteral("edtWebServiceSenha"), "WEB_SERVICE_SENHA", "Senha", ws);
    edtWebServiceSenha->SetPasswordChar(QLatin1Char('*'));
    NovoCampoAba(janela_, QStringLiteral("edtWebServiceHost"), "WEB_SERVICE_HOST", "Host", ws, 300);
    NovoCampoAba(janela_, QStringLiteral("edtWebServiceUrl"), "WEB_SERVICE_URL", "URL", ws, 380);
    Preenche(tbsRavex);

    LayoutVertical(tbsPathFind);
    ApiPathFind = NovoMembro(&janela_, fonte, membros[mApiPathFind], tbsPathFind);
    Preenche(tbsPathFind);
    LayoutVertical(tbsTrafegus);
    ApiTrafegus = NovoMembro(&janela_, fonte, membros[mApiTrafegus], tbsTrafegus);
    edtCodigoPgrPadrao = NovoCampoAba(
        janela_, QStringLiteral("edtCodigoPgrPadrao"), "CODIGO_PGR_PADRAO", "Código PGR Padrão", tbsTrafegus);
    Preenche(tbsTrafegus);
    LayoutVertical(tbsRavex2);
    // Edits ID_API_RAVEX, the same column as ApiRavex on the routing tab. Both are bound to the
    // same row, so a code entered on one tab is also the value of the other.
    ApiRavex2 = NovoMembro(&janela_, fonte, membros[mApiRavex2], tbsRavex2, false);
    Preenche(tbsRavex2);
    LayoutVertical(tbsApisul);
    ApiApisul = NovoMembro(&janela_, fonte, membros[mApiApisul], tbsApisul, false);
    edtEmbarcadorApisul = NovoCampoAba(
        janela_, QStringLiteral("edtEmbarcadorApisul"), "CNPJ_EMBARCADOR_APISULLOG", "Embarcador", tbsApisul);
    Preenche(tbsApisul);
}

// None of these controls is kept in a field, since no rule in this class touches them; the data
// binding alone loads and stores their values.
void TAbaIntegracao::CriaJcom(vcl::TWinControl* aba)
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    LayoutVertical(aba);
    NovasCaixas(dono, fonte,
        {{"chkAtualizaStatusPedidoJcom", "ATUALIZA_STATUS_PEDIDO_JCOM",
             "Atualiza Status no Faturamento, Cancelamento e Aprovação dos Pedidos"},
            {"chkAgrupaPedidos", "AGRUPA_PEDIDOS", "Agrupa Pedido de Mesmo Cliente e Data de Entrega"}},
        aba);
    NovoGrupoOpcoes(dono, QStringLiteral("rgIntegracaoClienteJcom"), fonte, "INTEGRACAO_CLIENTE_JCOM",
        QStringLiteral("Integração Cliente"),
        {{"Integrar direto na Entidade", "E"}, {"Gerar Pré-Cadastro de Cliente", "P"}}, aba);
    Preenche(aba);
}

// Lets the user pick a folder and stores it in the given column. The button passed in serves only
// as a permission test, so it need not be the one that was clicked. Nothing happens when that
// button is disabled or the row is not being edited, and cancelling leaves the column unchanged.
void TAbaIntegracao::EscolhePasta(vcl::TSpeedButton* botao, vcl::TDBEdit* edit, const char* coluna)
{
    data::TFDQuery* linha = janela_.MainTable;
    if (!botao->Enabled() || !EmEdicao(linha))
        return;
    vcl::FolderDialogRequest pedido;
    // The dialog starts in the folder now shown, without surrounding blanks, or in the program's
    // own folder when the box is empty.
    pedido.InitialDir = edit->Text().trimmed();
    if (pedido.InitialDir.isEmpty())
        pedido.InitialDir = janela_.Application()->ExeFolder();
    pedido.AllowCreate = true;
    // Only the path is kept: nothing is read or written in the folder here.
    const vcl::FolderDialogResult escolha = janela_.Application()->Driver().ExecuteFolderDialog(pedido);
    if (!escolha.Accepted || escolha.Folder.isEmpty())
        return;
    // The value goes to the field rather than to the edit, which is read-only; the edit shows it
    // through its data binding.
    linha->FieldByName(QLatin1String(coluna))->SetAsString(escolha.Folder);
}

void TAbaIntegracao::SpeedButton5Click(vcl::TObject*)
{
    // The routing export button decides, as it does for the routing paths.
    EscolhePasta(btnCaminhoArquivoExportacao, edtCaminhoExportacao, "CAMINHO_EXPORTACAO_XML");
}

// The box is read-only, so a key press there opens the folder choice instead of typing. The key
// code and shift state are not looked at.
void TAbaIntegracao::edtCaminhoExportacaoKeyDown(vcl::TObject* Sender, int&, vcl::TShiftState)
{
    SpeedButton5Click(Sender);
}

void TAbaIntegracao::btnCaminhoArquivoExportacaoClick(vcl::TObject*)
{
    EscolhePasta(btnCaminhoArquivoExportacao, edtCaminhoArquivoExportacao, "CAMINHO_GRAVACAO_ARQUIVO_EXP");
}

void TAbaIntegracao::btnCaminhoArquivoImportacaoClick(vcl::TObject*)
{
    EscolhePasta(btnCaminhoArquivoImportacao, edtCaminhoArquivoImportacao, "CAMINHO_IMP_PED_ROTEIRIZADOR");
}

// Applies both layout choices to the display. The monitoring letter is read from the row and the
// routing number from the list, then each is mapped by its own function. It changes only
// visibility and the active page, never the row, so it can be run again at any time once the
// controls exist.
void TAbaIntegracao::cbxLayoutIntegracaoCloseUp(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    // Without an open row the code is an empty string, which gives page -1 and leaves the
    // monitoring tabs as they are.
    const QString l = linha && linha->Active()
        ? linha->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString()
        : QString();
    const rtl::Variant chave = cbxLayoutIntegracao->KeyValue();
    // A null key becomes 0, and so does text that is not a number, because toInt returns 0 on
    // failure. No layout in the list uses 0.
    const int k = chave.IsNull() ? 0 : rtl::VarToStr(chave).toInt();
    const int pagina = PaginaMonitoramento(l);
    if (pagina >= 0) {
        vcl::TTabSheet* paginas[] = {tbsRavex, tbsPathFind, tbsTrafegus, tbsRavex2, tbsApisul};
        // The tabs are switched before the page is activated, so the page made active is one whose
        // tab is visible. With code "T" the page is 2: only Trafegus stays visible, and it is then
        // opened.
        for (int i = 0; i < 5; ++i)
            paginas[i]->SetTabVisible(i == pagina);
        pcMonitoramento->SetActivePage(paginas[pagina]);
        // Only the first page, code "R", ties the import path controls to the routing layout: they
        // show with routing key 1 and are hidden with any other key. Under the other codes this
        // loop does not run and the three controls are not touched.
        if (pagina == 0)
            for (vcl::TControl* c : {static_cast<vcl::TControl*>(lblCaminhoArqivoImportacao),
                     static_cast<vcl::TControl*>(edtCaminhoArquivoImportacao),
                     static_cast<vcl::TControl*>(btnCaminhoArquivoImportacao)})
                c->SetVisible(k == 1);
    }
    // The panels keep their order in the page's layout, which places each
    // below the one above it, as the rule's moves do.
    const TPaineisRoteirizacao p = PaineisRoteirizacao(k);
    pnlApiRavex->SetVisible(p.ApiRavex);
    pnlExportacao->SetVisible(p.Exportacao);
    // Always set, yet the panel is a child of pnlExportacao, so it really appears only when the
    // Exportacao flag is set as well.
    pnlCaminhoImportacao->SetVisible(true);
    pnlAtualizaCoordenadasCliente->SetVisible(p.AtualizaCoordenadas);
    pnlRoteirizacaoCrossdocking->SetVisible(p.Crossdocking);
    pnlWebservice->SetVisible(p.Webservice);
    pnlDespesaPedagio->SetVisible(p.DespesaPedagio);
    // Asks Qt for a repaint on a later pass of the event loop; nothing is drawn during this call.
    tsIntegracao->Widget()->update();
}

void TAbaIntegracao::edtCodigoPgrPadraoKeyPress(vcl::TObject*, QChar& Key)
{
    // Digits, backspace, and Ctrl+C, Ctrl+V and Ctrl+X.
    const ushort c = Key.unicode();
    // The control keys arrive as character codes: 8 is backspace, 3 is Ctrl+C, 22 is Ctrl+V and 24
    // is Ctrl+X. A "7" (55) passes, while "A" (65) or Ctrl+A (1) goes on to the line that cancels
    // it.
    if ((c >= '0' && c <= '9') || c == 8 || c == 3 || c == 22 || c == 24)
        return;
    // Key is a reference to the caller's character, and setting it to zero is how a key-press
    // handler discards a key.
    Key = QChar(0);
}

void TAbaIntegracao::edtEmbarcadorApisulExit(vcl::TObject*)
{
    // Runs the exit rule of the API code box, not one for the edit being left, so the name in
    // DSC_API_APISUL is looked up again from ID_API_APISUL.
    SaidaMembro({&janela_, janela_.MainTable}, MembrosAbaIntegracao()[mApiApisul], ApiApisul);
}

} // namespace kalder
