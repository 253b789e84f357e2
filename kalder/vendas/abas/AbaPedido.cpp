/*
 * Builds the order settings tab: a panel of general options above a set of sub-tabs, with the
 * controls bound to the window's parameters row. The constructor looks up the tabs, creates the
 * controls, wires the handlers and then runs the enabling rules once; this order matters because
 * the handlers use pointers that the Cria methods set. The show steps run several rules again for
 * the row then shown and reopen two child lists, the excepted agents and the permitted users. The
 * cancellation hour takes the longest path: it is masked, checked, padded with zeros and copied to
 * a second column as a number.
 */
#include "vendas/abas/AbaPedido.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/RotinasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

#include <cmath>

namespace kalder {

namespace {

// Agents that have their own DIAS_CANCELAMENTO in the company. NOME_FANTASIA is joined from
// REPRESENTANTE for display and is not a column of the list's own table, which is why it is set
// apart in NuncaGravado.
const TDefinicaoListaFilha& DefinicaoExcecaoAgente()
{
    // The key and the sequence end in EXCECAO_AGT_CAN, the table in EXCECAO_AGENTE_CAN; keep the
    // two spellings apart when editing the SQL.
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_ExcecaoPorAgenteVendas",
        .NomeFonte = "DS_ExcecaoPorAgenteVendas",
        .Tabela = "VORTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
        .Chave = "ID_PARAMETROS_EXCECAO_AGT_CAN",
        .Sequencia = "VORTA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN",
        .Sql = QStringLiteral(
            "SELECT X.ID_PARAMETROS_EXCECAO_AGT_CAN, X.CODIGO_EMPRESA, X.CODIGO_REPRESENTANTE,\n"
            "       X.DIAS_CANCELAMENTO, R.NOME_FANTASIA\n"
            "  FROM VORTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN X\n"
            " INNER JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE\n"
            " WHERE X.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            " ORDER BY X.CODIGO_REPRESENTANTE"),
        // Agents with an entity, not excepted yet for the company.
        .SqlPesquisa
        = QStringLiteral("SELECT R.CODIGO_REPRESENTANTE \"Código\", R.NOME_FANTASIA \"Nome\"\n"
                         "  FROM VORTA_FIN.REPRESENTANTE R, VORTA_VEN.V_ENTIDADE E\n"
                         " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                         "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN X\n"
                         "                    WHERE X.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                         "                      AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                         " ORDER BY R.CODIGO_REPRESENTANTE"),
        .ColunaPadrao = 2,
        .CampoEscolhido = "CODIGO_REPRESENTANTE",
        .TipoPergunta = vcl::mtConfirmation,
        .NuncaGravado = "NOME_FANTASIA",
        .Completa =
            [](rtl::TComponent* dono, data::TDataSet& linha) {
                // A new exception starts at 0 days, so the column is never left null by this path.
                linha.FieldByName(QStringLiteral("DIAS_CANCELAMENTO"))->SetAsFloat(0);
                // A row just added has not been through the join of Sql, so its name is looked up
                // here by the agent's code. CODIGO_REPRESENTANTE must already be set in the row
                // when this runs.
                const rtl::Variant nome = BuscaValor(dono, QStringLiteral("VORTA_FIN.REPRESENTANTE"),
                    QStringLiteral("NOME_FANTASIA"), QStringLiteral("CODIGO_REPRESENTANTE"),
                    linha.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
                // Puts the name in the row at once, so that the grid shows it without the list
                // being read again.
                linha.FieldByName(QStringLiteral("NOME_FANTASIA"))->SetValue(nome);
            },
    };
    return d;
}

const TDefinicaoListaFilha& DefinicaoUsuarioFormaExpedicao()
{
    // LENGTH(TRIM(...)) > 0 leaves out both a null user name and one made of blanks, since the
    // length of null is not greater than 0. The join with PARAMETROS in Sql means that a company
    // without a saved parameters row shows no users. NOT EXISTS again works for each company
    // apart, so a user may be permitted in several companies.
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_UsuarioFormaExpedicao",
        .NomeFonte = "DS_UsuarioFormaExpedicao",
        .Tabela = "VORTA_VEN.USUARIO_FORMA_EXPEDICAO",
        .Chave = "ID_USUARIO_FORMA_EXPEDICAO",
        .Sequencia = "VORTA_VEN.SQ_USUARIO_FORMA_EXPEDICAO",
        .Sql = QStringLiteral("SELECT U.ID_USUARIO_FORMA_EXPEDICAO, U.CODIGO_EMPRESA, U.USUARIO\n"
                              "  FROM VORTA_VEN.USUARIO_FORMA_EXPEDICAO U, VORTA_VEN.PARAMETROS P\n"
                              " WHERE P.CODIGO_EMPRESA = U.CODIGO_EMPRESA\n"
                              "   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        .SqlPesquisa = QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                                      "  FROM VORTA_RH.FUNCIONARIO F\n"
                                      " WHERE LENGTH(TRIM(F.USERNAME)) > 0\n"
                                      "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.USUARIO_FORMA_EXPEDICAO U\n"
                                      "                    WHERE U.USUARIO = F.USERNAME\n"
                                      "                      AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                                      " ORDER BY F.USERNAME"),
        .CampoEscolhido = "USUARIO",
        .Pergunta = QStringLiteral("Deseja excluir o registro?"),
        .TipoPergunta = vcl::mtConfirmation,
    };
    return d;
}

// Finds a sub-tab by its path below "Pedido/" and gives it a vertical layout, so that the caller
// can add controls straight away. "Tabela de Preço/Geral" becomes "Pedido/Tabela de Preço/Geral".
// The text is read as UTF-8 because such paths hold accents; read as Latin-1 they would not match
// the tab's name.
vcl::TTabSheet* Sub(TJanelaParametros& j, const char* caminho)
{
    vcl::TTabSheet* aba = j.Aba(QStringLiteral("Pedido/") + QString::fromUtf8(caminho));
    LayoutVertical(aba);
    return aba;
}

// With cor the background follows the state too, window colour when on and button face when off.
// Without it the colour is left alone, which suits labels, buttons and group boxes.
void Habilita(vcl::TControl* c, bool habilitado, bool cor = false)
{
    c->SetEnabled(habilitado);
    if (cor)
        c->SetColor(habilitado ? vcl::clWindow : vcl::clBtnFace);
}

// Reads the two characters at inicio as a number, with each unfilled place of the mask taken as 0:
// "1_" gives 10 and "_8" gives 8. Blanks around a digit are trimmed.
int Parte(const QString& texto, int inicio)
{
    QString parte = texto.mid(inicio, 2);
    parte.replace(QLatin1Char('_'), QLatin1Char('0'));
    bool ok = false;
    // Text that is too short or is not a number makes the conversion fail and counts as 0, so an
    // empty edit reads as midnight.
    const int n = parte.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Checks a text laid out as hours, one separator and minutes.
bool HoraCancelamentoValida(const QString& texto)
{
    // The hours are at positions 0 and 1, the minutes at 3 and 4; position 2 is skipped. "23:59"
    // passes, "24:00" fails on the hours and "12:60" on the minutes, while the unfilled "__:__"
    // passes as 00:00.
    return Parte(texto, 0) <= 23 && Parte(texto, 3) <= 59;
}

// Members are initialized in the order of their declaration, so each list has to stay declared
// before the Q_ pointer that is copied from it.
TAbaPedido::TAbaPedido(TJanelaParametros& janela)
    : ExcecaoAgente(&janela, DefinicaoExcecaoAgente())
    , Q_ExcecaoPorAgenteVendas(ExcecaoAgente.Query)
    , UsuarioFormaExpedicao(&janela, DefinicaoUsuarioFormaExpedicao())
    , Q_UsuarioFormaExpedicao(UsuarioFormaExpedicao.Query)
    , janela_(janela)
{
    // The tab and its page control come from the window and are only looked up and named here.
    // Both are needed by CriaTopo, which places its panel in TabSheet7 and stretches pgPedidos, so
    // they are found first.
    TabSheet7 = janela.Aba(QStringLiteral("Pedido"));
    TabSheet7->SetName(QStringLiteral("TabSheet7"));
    pgPedidos = janela.Aba(QStringLiteral("Pedido/Pedido WEB"))->PageControl();
    pgPedidos->SetName(QStringLiteral("pgPedidos"));
    // The panel above the sub-tabs, then each sub-tab in its tab's order.
    CriaTopo();
    CriaPaginaPedidoWeb();
    CriaPaginaTabelaPrecoGeral();
    CriaPaginaTabelaFilha();
    CriaPaginaCustoProduto();
    CriaPaginaSintegra();
    CriaPaginaCancelamento();
    CriaPaginaCampanhaVenda();
    CriaPaginaFechamentoPedido();
    CriaPaginaFormaExpedicao();

    // Wired after all the Cria calls, since those assign the pointers used here. Each lambda holds
    // this, so the object must stay in place for as long as the controls can raise events.
    TabSheet7->OnShow = [this](vcl::TObject* s) { TabSheet7Show(s); };
    chkEspecieCobranca->OnClick = [this](vcl::TObject* s) { chkEspecieCobrancaClick(s); };
    chkTabelaPrecoDescentralizada->OnClick
        = [this](vcl::TObject* s) { chkTabelaPrecoDescentralizadaClick(s); };
    chkCancelarAutPedidos->OnClick = [this](vcl::TObject* s) { chkCancelarAutPedidosClick(s); };
    edtHorarioCancelamentoPedido->OnExit = [this](vcl::TObject* s) { edtHorarioCancelamentoPedidoExit(s); };
    btnAdicionarExcecaoAgente->OnClick = [this](vcl::TObject* s) { btnAdicionarExcecaoAgenteClick(s); };
    btnExcluirExcecaoAgente->OnClick = [this](vcl::TObject* s) { btnExcluirExcecaoAgenteClick(s); };
    ckbUtilizaNotificacaoLiberacaoPreco->OnClick
        = [this](vcl::TObject* s) { ckbUtilizaNotificacaoLiberacaoPrecoClick(s); };
    ckbContaCorrenteFlexUtiliza->OnClick = [this](vcl::TObject* s) { ckbContaCorrenteFlexUtilizaClick(s); };
    dbchk_bloqueia_formaexpedicao->OnClick
        = [this](vcl::TObject* s) { dbchk_bloqueia_formaexpedicaoClick(s); };
    btn_adicionarUsuarioExpedicao->OnClick
        = [this](vcl::TObject* s) { btn_adicionarUsuarioExpedicaoClick(s); };
    btn_ExcluirUsuarioExpedicao->OnClick = [this](vcl::TObject* s) { btn_ExcluirUsuarioExpedicaoClick(s); };

    // Does nothing if the query is still closed at this point; the "PedidoWeb" step calls it again
    // at the show.
    MascaraHora();
    // The rules of the boxes as the row they show when the window is made.
    chkEspecieCobrancaClick(chkEspecieCobranca);
    chkCancelarAutPedidosClick(chkCancelarAutPedidos);
    ckbUtilizaNotificacaoLiberacaoPrecoClick(ckbUtilizaNotificacaoLiberacaoPreco);
    // Two rules are not run here. The one for dbchk_bloqueia_formaexpedicao depends on whether the
    // user list is empty and so waits for the step that reopens the list; the one for
    // chkTabelaPrecoDescentralizada is a check meant for the user's click.
    ckbContaCorrenteFlexUtilizaClick(ckbContaCorrenteFlexUtiliza);

    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] { ExcecaoAgente.Reabre(); });
    // The row shown may differ from the one present at construction, so the controls are set again
    // from the box's current state.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CancelamentoAutomaticoPedidos"),
        [this] { chkCancelarAutPedidosClick(chkCancelarAutPedidos); });
    // Each show goes back to the first sub-tab, whichever was left open, and sets the hour mask
    // again.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PedidoWeb"), [this] {
        pgPedidos->SetActivePage(janela_.Aba(QStringLiteral("Pedido/Pedido WEB")));
        MascaraHora();
    });
    // Running this on a show clears nothing by itself: the two text columns are emptied only when
    // the row is already being edited.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("NotificacaoLiberacaoPreco"),
        [this] { ckbUtilizaNotificacaoLiberacaoPrecoClick(ckbUtilizaNotificacaoLiberacaoPreco); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("UsuariosFormaExpedicao"), [this] {
        // The list is reopened before the rule runs, because the delete button depends on whether
        // the list has rows. In the reverse order the button would follow the earlier contents.
        UsuarioFormaExpedicao.Reabre();
        dbchk_bloqueia_formaexpedicaoClick(dbchk_bloqueia_formaexpedicao);
    });
}

// The top panel, above the sub-tabs.
void TAbaPedido::CriaTopo()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    QBoxLayout* pedido = LayoutVertical(TabSheet7);
    auto* topo = NovoPainel(dono, QStringLiteral("pnlPedidoTopo"), TabSheet7);
    // The tab already holds the page control, so a new panel would end up below it. Taking the
    // widget out of the layout and inserting it at index 0 puts it above the sub-tabs;
    // removeWidget leaves its parent unchanged.
    pedido->removeWidget(topo->Widget());
    pedido->insertWidget(0, topo->Widget());
    auto* grupos = NovoPainel(dono, QStringLiteral("pnlPedidoGrupos"), topo, true);
    rgFiltroDigitacaoPedido = NovoGrupoOpcoes(dono, QStringLiteral("rgFiltroDigitacaoPedido"), fonte,
        "FILTRO_DIGITACAO_PEDIDO", QStringLiteral("Filtrar Digitação de Pedidos por"),
        {{"Região de Venda", "R"}, {"Equipe de Venda", "E"}}, grupos);
    // The column holds the digits "0" to "3", not the captions. The order of the pairs only sets
    // how they are shown, but a changed digit would give saved rows another meaning.
    rgFiltroCategoriaPedido = NovoGrupoOpcoes(dono, QStringLiteral("rgFiltroCategoriaPedido"), fonte,
        "FILTRO_CATEGORIA_PEDIDO", QStringLiteral("Filtrar Categoria de Venda por"),
        {{"Agente", "0"}, {"Cliente", "1"}, {"Ambas", "2"}, {"Prevalece a do Cliente", "3"}}, grupos, 2);
    NovoGrupoOpcoes(dono, QStringLiteral("rgTipoNomeCliente"), fonte, "TIPO_NOME_CLIENTE",
        QStringLiteral("Nome do cliente por"), {{"Razão Social", "R"}, {"Nome Fantasia", "F"}}, grupos);
    auto* modelo = NovoGrupoOpcoes(dono, QStringLiteral("rgModeloImpressaoPedido"), fonte,
        "MODELO_IMPRESSAO_PEDIDO", QStringLiteral("Modelo Impressão (Desktop)"),
        {{"Modelo \"A\"", "A"}, {"Modelo \"B\"", "B"}}, grupos);
    // A row without a model prints model "A": the editor shows it so.
    modelo->SetDefaultValue(QStringLiteral("A"));
    // Kept as a member, unlike the boxes further down, because its state decides whether the
    // EspecieCobranca controls can be used.
    chkEspecieCobranca = NovaCaixa(dono, fonte,
        {"chkEspecieCobranca", "BUSCA_ESPECIE_COBRANCA_VENDA",
            "Buscar Espécie de Cobrança da Última Venda Faturada"},
        topo);
    EspecieCobranca = NovoMembro(&janela_, fonte, "ID_ESPECIE_COBRANCA_PADRAO", topo);
    auto* caixas = NovoPainel(dono, QStringLiteral("pnlPedidoCaixas"), topo, true);
    auto* esquerda = NovoPainel(dono, QStringLiteral("pnlPedidoCaixasEsquerda"), caixas);
    auto* direita = NovoPainel(dono, QStringLiteral("pnlPedidoCaixasDireita"), caixas);
    NovasCaixas(dono, fonte,
        {{"chkPercentualFretePedido", "PERCENTUAL_FRETE_PEDIDO", "Informar Percentual Frete no Pedido"},
            {"chkHabilitaCriterioFaturamento", "HABILITA_CRITERIO_FATURAMENTO",
                "Habilitar Critérios de Faturamento na Digitação do Pedido"},
            {"chkValidarGrupoIcmsPedido", "VALIDAR_GRUPO_ICMS_PEDIDO", "Validar Grupo de ICMS no pedido"},
            {"chkUtilizaLimiteCreditoRpl", "UTILIZA_LIMITE_CREDITO_RPL",
                "Utilizar Limite de Crédito do Cliente Centralizado na Matriz (Utiliza Replicação de Dados)"},
            {"chkValidarTipoFreteRomaneio", "VALIDAR_TIPO_FRETE_ROMANEIO",
                "Validar Tipo Frete ao Gerar Romaneio"},
            {"chkValidaClienteDevRomaneio", "VALIDA_CLIENTE_DEV_ROMANEIO",
                "Validar Cliente Inadimplente na Montagem de Romaneio"}},
        esquerda);
    NovasCaixas(dono, fonte,
        {{"chkCorteAutomaticoPedido", "CORTE_AUTOMATICO_PEDIDO", "Utiliza Corte Automático de Pedidos"},
            {"chkEmitirAlertaPedidoPendente", "EMITIR_ALERTA_PEDIDO_PENDENTE",
                "Emitir Alerta de Pedidos \"Pendentes\" digitados nos dias Anteriores"},
            {"chkEmitirAlertPedidoDtFutura", "EMITIR_ALERT_PEDIDO_DT_FUTURA",
                "Emitir Alerta de Pedidos Digitados com Data de Entrega Futura"},
            {"chkPedExibirObsCorpo", "PED_EXIBIR_OBS_CORPO",
                "Exibir o Campo \"Observação do Corpo da Nota\""},
            {"chkPedExibirObsFaturamento", "PED_EXIBIR_OBS_FATURAMENTO",
                "Exibir o Campo \"Observação Faturamento\""},
            {"chkValidarDuplicidadePedido", "VALIDAR_DUPLICIDADE_PEDIDO",
                "Pedido Desktop - Alertar duplicidade de pedido por Cliente e Data de Entrega"}},
        direita);
    // Spare height goes to the sub-tabs, so that the top panel does not grow with the window.
    pedido->setStretchFactor(pgPedidos->Widget(), 1);
    // The casts give the braced list a single element type, as the label, the edit and the button
    // are of different classes. All three start disabled; chkEspecieCobrancaClick sets them from
    // the box once everything is built.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(EspecieCobranca.Rotulo),
             static_cast<vcl::TControl*>(EspecieCobranca.Edit),
             static_cast<vcl::TControl*>(EspecieCobranca.Botao)})
        c->SetEnabled(false);
}

void TAbaPedido::CriaPaginaPedidoWeb()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* web = Sub(janela_, "Pedido WEB");
    // These boxes have no handler and no dependent controls: the column binding does all their
    // work, so no pointer to them is kept.
    NovasCaixas(dono, fonte,
        {{"chkClientesBloqueadosPedidoWeb", "CLIENTES_BLOQUEADOS_PEDIDOWEB",
             "Exibir Clientes Bloqueados no Pedido Web"},
            {"chkOcultaValorFaturamentoWeb", "OCULTA_VALOR_FATURAMENTO_WEB",
                "Ocultar Valor de Faturamento nos Relatórios"},
            {"chkVisualizaPopupItens", "VISUALIZA_POPUP_ITENS",
                "Visualizar tela popup na inclusão dos itens"},
            {"chkBloqAlteracaoUndPedidoWeb", "BLOQ_ALTERACAO_UND_PEDIDOWEB",
                "Bloquear Alteração do Tipo de Unidade"},
            {"chkValidaLinhaProdPedidoWeb", "VALIDA_LINHA_PROD_PEDIDO_WEB",
                "Validar Linha de Produto das preferências do Agente"}},
        web);
    Preenche(web);
}

void TAbaPedido::CriaPaginaTabelaPrecoGeral()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* tabela = Sub(janela_, "Tabela de Preço/Geral");
    // Created apart from the boxes below because its click starts a check over the price tables
    // and the pointer is needed for that.
    chkTabelaPrecoDescentralizada = NovaCaixa(dono, fonte,
        {"chkTabelaPrecoDescentralizada", "TABELA_PRECO_DESCENTRALIZADA",
            "Filtrar Tabelas de Preço por Empresa"},
        tabela);
    NovasCaixas(dono, fonte,
        {{"chkGravaPrecoLiberadoTabela", "GRAVA_PRECO_LIBERADO_TABELA",
             "Considerar Preço Liberado como Valor de Tabela"},
            {"chkRelacionarEstoqueTabela", "RELACIONAR_ESTOQUE_TABELA",
                "Relacionar Coluna Estoque Comercial"},
            {"chkLiberarPrecoAcordoQtdeNeg", "LIBERAR_PRECO_ACORDO_QTDE_NEG",
                "Liberar Preço de Acordo com a Quantidade Negociada (Não se Aplica a Redes)"},
            {"chkUtilizaWorkflowTabelaPreco", "UTILIZA_WORKFLOW_TABELA_PRECO",
                "Utiliza Workflow para Aprovação de Tabela de Preços"},
            {"chkItemPedidoAbaixoTabela", "ITEM_PEDIDO_ABAIXO_TABELA",
                "Permite incluir Item de Pedido com Preço menor que o Valor Mínimo (Para posterior "
                "Aprovação)"}},
        tabela);
    Preenche(tabela);
}

void TAbaPedido::CriaPaginaTabelaFilha()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* filha = Sub(janela_, "Tabela de Preço/Atualização Tabela Filha");
    vcl::TGroupBox* propaga = NovoGrupo(dono, QStringLiteral("gbPropagarTabelaFilha"),
        QStringLiteral("Propagar a atualização dos campos selecionados abaixo nas tabelas filhas:"), filha);
    // The parent decides what a box belongs to: these five are the fields named by the group's
    // caption, while the next two, about whole products, are placed on the page outside the group.
    NovasCaixas(dono, fonte,
        {{"chkPermiteDesconto", "PERMITE_DESCONTO", "Permite Desconto"},
            {"chkVendaLiberada", "VENDA_LIBERADA", "Venda Liberada"},
            {"chkPermiteAlterarPrecoVenda", "PERMITE_ALTERAR_PRECO_VENDA", "Permite Alterar Preço na Venda"},
            {"chkSobConsulta", "SOBCONSULTA", "Sob Consulta"},
            {"chkFormaApuracaoVolumeVendido", "FORMA_APURACAO_VOLUME_VENDIDO",
                "Forma Apuração Volume Vendido"}},
        propaga);
    NovasCaixas(dono, fonte,
        {{"chkInsereProdutoBase", "INSERE_PRODUTO_BASE",
             "Inserir produtos que existem na tabela Base e que não existem nas tabelas atualizadas"},
            {"chkExcluiProdutoBase", "EXCLUI_PRODUTO_BASE",
                "Excluir produtos nas tabelas atualizadas que não existem na tabela Base"}},
        filha);
    Preenche(filha);
}

void TAbaPedido::CriaPaginaCustoProduto()
{
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* custo = Sub(janela_, "Custo Produto");
    // NovoMembro returns the label, edit and button of the member together; this page has no rule
    // that acts on them.
    IndiceTaxaCusto = NovoMembro(&janela_, fonte, "CODIGO_INDICE_TAXA_CUSTO", custo);
    Preenche(custo);
}

void TAbaPedido::CriaPaginaSintegra()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* sintegra = Sub(janela_, "Sintegra");
    // The two boxes are independent: neither one enables or clears the other.
    NovasCaixas(dono, fonte,
        {{"chkConsultaSintegra", "CONSULTA_SINTEGRA", "Realiza Consulta de Clientes Normais"},
            {"chkConsultaSintegraMarchant", "CONSULTA_SINTEGRA_MARCHANT",
                "Realiza Consulta de Clientes Marchant"}},
        sintegra);
    Preenche(sintegra);
}

void TAbaPedido::CriaPaginaCancelamento()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* cancelamento = Sub(janela_, "Cancelamento Pedido");
    chkCancelarAutPedidos = NovaCaixa(dono, fonte,
        {"chkCancelarAutPedidos", "CANCELAR_AUT_PEDIDOS",
            "Cancelar Automaticamente Pedidos não Adicionados em Romaneio"},
        cancelamento);
    // The label, the edit and the second label share one row, so that it reads as a sentence with
    // the number in the middle, such as "Após 5 Dias da Data de Entrega/Emissão".
    auto* dias = NovoPainel(dono, QStringLiteral("pnlDiasCancelamentoPedido"), cancelamento, true);
    forms::NovoRotulo(dono, QStringLiteral("lblDiasCancelamentoPedido"), QStringLiteral("Após"))
        ->SetParent(dias);
    edtDiasCancelamentoPedido = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtDiasCancelamentoPedido"), fonte, QStringLiteral("DIAS_CANCELAMENTO_PEDIDO"));
    edtDiasCancelamentoPedido->SetWidth(40);
    edtDiasCancelamentoPedido->SetHint(
        QStringLiteral("Se data entrega informada no pedido o período será verificado pela data entrega, "
                       "senão pela data emissão"));
    edtDiasCancelamentoPedido->SetParent(dias);
    forms::NovoRotulo(
        dono, QStringLiteral("lblDiasCancelamentoPedido2"), QStringLiteral("Dias da Data de Entrega/Emissão"))
        ->SetParent(dias);
    Preenche(dias);
    auto* hora = NovoPainel(dono, QStringLiteral("pnlHorarioCancelamentoPedido"), cancelamento, true);
    forms::NovoRotulo(
        dono, QStringLiteral("lblHorarioCancelamentoPedido"), QStringLiteral("Horário da Execução"))
        ->SetParent(hora);
    // Bound to the hour as text. The number in HR_EXECUCAO_JOB_CANCEL_PEDIDO has no control of its
    // own and is written by edtHorarioCancelamentoPedidoExit, so the two columns agree only if
    // that handler runs.
    edtHorarioCancelamentoPedido = forms::NovoLigado<vcl::TDBEdit>(dono,
        QStringLiteral("edtHorarioCancelamentoPedido"), fonte, QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED"));
    edtHorarioCancelamentoPedido->SetWidth(50);
    edtHorarioCancelamentoPedido->SetParent(hora);
    Preenche(hora);
    gbExcecaoAgenteVenda = NovoGrupo(dono, QStringLiteral("gbExcecaoAgenteVenda"),
        QStringLiteral("Exceção por Agente de Venda"), cancelamento);
    auto* botoesAgente
        = NovoPainel(dono, QStringLiteral("pnlBotoesExcecaoAgente"), gbExcecaoAgenteVenda, true);
    btnAdicionarExcecaoAgente
        = forms::NovoBotao(dono, "btnAdicionarExcecaoAgente", "Adicionar", botoesAgente);
    btnExcluirExcecaoAgente = forms::NovoBotao(dono, "btnExcluirExcecaoAgente", "Excluir", botoesAgente);
    Preenche(botoesAgente);
    // Reads from the list's own data source, not from the parameters row, so its rows are apart
    // from the other controls of this page.
    grdExcecaoAgenteVenda = NovaGrade(dono, QStringLiteral("grdExcecaoAgenteVenda"), ExcecaoAgente.Fonte,
        {{"CODIGO_REPRESENTANTE", "Código"}, {"NOME_FANTASIA", "Razão Social"},
            {"DIAS_CANCELAMENTO", "Dias Cancelamento"}},
        gbExcecaoAgenteVenda, {"DIAS_CANCELAMENTO"});
    // Sub has already laid out this tab; the call here is made to reach that layout, so that the
    // group with the grid takes the spare height and the two rows above keep theirs.
    LayoutVertical(cancelamento)->setStretchFactor(gbExcecaoAgenteVenda->Widget(), 1);
}

void TAbaPedido::CriaPaginaCampanhaVenda()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* campanha = Sub(janela_, "Campanha Venda");
    ApiSms = NovoMembro(&janela_, fonte, "ID_API_INTEGRACAO_SMS", campanha);
    AutoTextoSms = NovoMembro(&janela_, fonte, "ID_AUTO_TEXTO_SMS", campanha);
    ApiLinkCurto = NovoMembro(&janela_, fonte, "ID_API_INTEGRACAO_LINK_CURTO", campanha);
    // This row is built by hand because the link is plain text, with no record to choose and so no
    // button. Its place among the members follows from the order of the calls.
    auto* link = NovoPainel(dono, QStringLiteral("pnlLinkBaseCampanhaVenda"), campanha, true);
    auto* lblLink = forms::NovoRotulo(
        dono, QStringLiteral("lblLinkBaseCampanhaVenda"), QStringLiteral("Link Base Campanha Venda"));
    lblLink->SetAlignment(vcl::taRightJustify);
    lblLink->SetWidth(150);
    lblLink->SetParent(link);
    forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtLinkBaseCampanhaVenda"), fonte, QStringLiteral("LINK_BASE_CAMPANHA_VENDA"))
        ->SetParent(link);
    AutoTextoEmailCampanha = NovoMembro(&janela_, fonte, "ID_AUTO_TEXTO_EMAIL_CAMPANHA", campanha);
    Preenche(campanha);
}

void TAbaPedido::CriaPaginaFechamentoPedido()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* fechamento = Sub(janela_, "Fechamento Pedido");
    ckbUtilizaNotificacaoLiberacaoPreco = NovaCaixa(dono, fonte,
        {"ckbUtilizaNotificacaoLiberacaoPreco", "UTILIZA_NOTIFICACAO_LIB_PRECO",
            "Utiliza notificação de Agente de Vendas na Liberação de Preço Pedido"},
        fechamento);
    // Follows the box above it: ckbUtilizaNotificacaoLiberacaoPrecoClick makes the edit read-only
    // and disables the button while the box is off.
    AutoTextoLiberacaoPreco = NovoMembro(&janela_, fonte, "ID_AUTO_TEXTO_LIBERACAO_PRECO", fechamento);
    ckbContaCorrenteFlexUtiliza = NovaCaixa(dono, fonte,
        {"ckbContaCorrenteFlexUtiliza", "CONTA_CORRENTE_FLEX_UTILIZA", "Utiliza Conta Corrente Flex"},
        fechamento);
    auto* inicio = NovoPainel(dono, QStringLiteral("pnlContaCorrenteFlexInicio"), fechamento, true);
    forms::NovoRotulo(dono, QStringLiteral("lblContaCorrenteFlexInicio"), QStringLiteral("Data Início"))
        ->SetParent(inicio);
    edtContaCorrenteFlexInicio = forms::NovoLigado<vcl::TDBDateEdit>(dono,
        QStringLiteral("edtContaCorrenteFlexInicio"), fonte, QStringLiteral("CONTA_CORRENTE_FLEX_INICIO"));
    edtContaCorrenteFlexInicio->SetWidth(90);
    edtContaCorrenteFlexInicio->SetParent(inicio);
    // Starts disabled, so the date cannot be typed before ckbContaCorrenteFlexUtilizaClick has
    // read the box.
    edtContaCorrenteFlexInicio->SetEnabled(false);
    Preenche(inicio);
    Preenche(fechamento);
}

void TAbaPedido::CriaPaginaFormaExpedicao()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* expedicao = Sub(janela_, "Forma Expedição");
    dbchk_bloqueia_formaexpedicao = NovaCaixa(dono, fonte,
        {"dbchk_bloqueia_formaexpedicao", "BLOQUEIA_FORMA_EXPEDICAO",
            "Bloqueia alteração da Forma Expedição"},
        expedicao);
    vcl::TGroupBox* usuarios = NovoGrupo(
        dono, QStringLiteral("gbUsuariosPermitidos"), QStringLiteral("Usuários permitidos"), expedicao);
    auto* botoesUsuario = NovoPainel(dono, QStringLiteral("pnlBotoesUsuarioExpedicao"), usuarios, true);
    // Both buttons are members because the enabling rule sets them one by one: adding needs the
    // box ticked, deleting also needs a row in the list.
    btn_adicionarUsuarioExpedicao
        = forms::NovoBotao(dono, "btn_adicionarUsuarioExpedicao", "Adicionar", botoesUsuario);
    btn_ExcluirUsuarioExpedicao
        = forms::NovoBotao(dono, "btn_ExcluirUsuarioExpedicao", "Excluir", botoesUsuario);
    Preenche(botoesUsuario);
    grdUsuarioFormaExpedicao = NovaGrade(dono, QStringLiteral("grdUsuarioFormaExpedicao"),
        UsuarioFormaExpedicao.Fonte, {{"USUARIO", "Usuário"}}, usuarios);
    LayoutVertical(expedicao)->setStretchFactor(usuarios->Widget(), 1);
}

void TAbaPedido::MascaraHora()
{
    // A data edit takes its mask from its field.
    data::TFDQuery* linha = janela_.F_ParametrosVenda->MainTable;
    // A closed query may have no fields to look up, so the mask waits until the row is open.
    if (!linha->Active())
        return;
    linha->FieldByName(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED"))
        ->SetEditMask(QStringLiteral("!90:00;1;_"));
    // Must be the same mask as the field's. Its "_" marks an unfilled place, which is what Parte
    // and the exit handler turn into "0", and its fixed colon keeps the minutes at position 3.
    edtHorarioCancelamentoPedido->SetEditMask(QStringLiteral("!90:00;1;_"));
}

void TAbaPedido::TabSheet7Show(vcl::TObject*)
{
    // An empty set removes bold and every other style from these two groups each time the tab is
    // shown; the other groups are left as they are.
    rgFiltroDigitacaoPedido->Font()->SetStyle({});
    rgFiltroCategoriaPedido->Font()->SetStyle({});
}

void TAbaPedido::chkEspecieCobrancaClick(vcl::TObject*)
{
    const bool busca = chkEspecieCobranca->Checked();
    // Only the controls change. The chosen ID_ESPECIE_COBRANCA_PADRAO stays in the row when the
    // box is unticked, and comes back into use when it is ticked again.
    Habilita(EspecieCobranca.Edit, busca);
    Habilita(EspecieCobranca.Botao, busca);
    Habilita(EspecieCobranca.Rotulo, busca);
}

void TAbaPedido::chkTabelaPrecoDescentralizadaClick(vcl::TObject*)
{
    // Only the user's own click: showing a row runs no check.
    if (!chkTabelaPrecoDescentralizada->Focused() || !janela_.MainTable)
        return;
    // The check is given the state the box has just taken, not the value saved for the company,
    // along with the company of the current row.
    janela_.ExisteInconsistenciaNumeroTabela(chkTabelaPrecoDescentralizada->Checked(),
        janela_.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

void TAbaPedido::chkCancelarAutPedidosClick(vcl::TObject*)
{
    // Unticking keeps the days, the hour and the exceptions.
    const bool cancela = chkCancelarAutPedidos->Checked();
    Habilita(edtHorarioCancelamentoPedido, cancela, true);
    Habilita(edtDiasCancelamentoPedido, cancela, true);
    // The grid needs no line of its own, since it sits inside this group box and cannot be used
    // while the box is disabled.
    Habilita(gbExcecaoAgenteVenda, cancela);
    Habilita(btnAdicionarExcecaoAgente, cancela);
    Habilita(btnExcluirExcecaoAgente, cancela);
}

void TAbaPedido::edtHorarioCancelamentoPedidoExit(vcl::TObject*)
{
    if (!janela_.MainTable)
        return;
    // EditText gives the text as the mask shows it, with "_" in the unfilled places, which the
    // check and the padding below rely on.
    QString texto = edtHorarioCancelamentoPedido->EditText();
    if (!HoraCancelamentoValida(texto)) {
        // Setting the focus on a control that is hidden or disabled raises an error in the VCL, so
        // it is tested first.
        if (edtHorarioCancelamentoPedido->CanFocus())
            edtHorarioCancelamentoPedido->SetFocus();
        forms::Recusa(&janela_, QStringLiteral("Atenção! Hora Inválida. Por favor verifique."), vcl::mtError);
    }
    // Fills the gaps the same way Parte read them, so what was checked is what gets stored:
    // "1_:3_" becomes "10:30".
    texto.replace(QLatin1Char('_'), QLatin1Char('0'));
    edtHorarioCancelamentoPedido->SetText(texto);
    // The hour as a part of a day, so 18:00 is 0.75.
    const double fracao = HoraParaFracaoDia(texto);
    data::TField* campo = janela_.MainTable->FieldByName(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"));
    // A doubling-point value read back may differ in its last digits, so equality allows 1e-9; one
    // minute is about 0.0007 of a day and is far above that. When the hour is unchanged the row is
    // not put into edit. A null column is written even for 00:00, because null and 0 are different
    // values.
    if (!campo->IsNull() && std::fabs(campo->AsFloat() - fracao) < 1e-9)
        return;
    // Edit comes before the write, as a dataset that is only browsing refuses a change to its
    // fields.
    if (!EmEdicao(janela_.MainTable))
        janela_.MainTable->Edit();
    campo->SetAsFloat(fracao);
}

void TAbaPedido::btnAdicionarExcecaoAgenteClick(vcl::TObject*)
{
    // No rule has to run afterwards, because the buttons of this list depend on
    // chkCancelarAutPedidos alone and not on whether the list has rows.
    ExcecaoAgente.Adiciona();
}

void TAbaPedido::btnExcluirExcecaoAgenteClick(vcl::TObject*)
{
    ExcecaoAgente.Exclui();
}

void TAbaPedido::ckbUtilizaNotificacaoLiberacaoPrecoClick(vcl::TObject*)
{
    const bool notifica = ckbUtilizaNotificacaoLiberacaoPreco->Checked();
    // Read-only rather than disabled, so the text can still be selected; the grey colour shows
    // that it cannot be typed in. The button has no such state and is disabled.
    AutoTextoLiberacaoPreco.Edit->SetReadOnly(!notifica);
    AutoTextoLiberacaoPreco.Edit->SetColor(notifica ? vcl::clWindow : vcl::clBtnFace);
    AutoTextoLiberacaoPreco.Botao->SetEnabled(notifica);
    LimpaAutoTextoLiberacaoPreco(janela_.MainTable, notifica);
}

void TAbaPedido::LimpaAutoTextoLiberacaoPreco(data::TDataSet* linha, bool notifica)
{
    // The rule also runs at construction and on a show, where an unticked box must not change the
    // row. The clearing therefore needs both the box off and an edit already under way.
    if (notifica || !EmEdicao(linha))
        return;
    // The id and its description are cleared together; otherwise the text of an id that is gone
    // would still be shown.
    linha->FieldByName(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"))->Clear();
    linha->FieldByName(QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO"))->Clear();
}

void TAbaPedido::ckbContaCorrenteFlexUtilizaClick(vcl::TObject*)
{
    // Only the edit is switched: the start date stays in the row when the box is unticked.
    edtContaCorrenteFlexInicio->SetEnabled(ckbContaCorrenteFlexUtiliza->Checked());
}

void TAbaPedido::dbchk_bloqueia_formaexpedicaoClick(vcl::TObject*)
{
    const bool bloqueia = dbchk_bloqueia_formaexpedicao->Checked();
    // The list of permitted users matters only while changes are blocked, so the grid and the
    // buttons follow the box.
    grdUsuarioFormaExpedicao->SetEnabled(bloqueia);
    btn_adicionarUsuarioExpedicao->SetEnabled(bloqueia);
    // Nothing to delete in an empty list.
    btn_ExcluirUsuarioExpedicao->SetEnabled(bloqueia && !UsuarioFormaExpedicao.Vazia());
}

void TAbaPedido::btn_adicionarUsuarioExpedicaoClick(vcl::TObject*)
{
    // The destructor runs the rule on every way out of the method, an exception from Adiciona
    // included. Adding the first user makes an empty list non-empty, so the delete button has to
    // be enabled afterwards.
    struct Regra
    {
        // A local struct has no access to the method's this, so the tab is passed in as a pointer.
        TAbaPedido* aba;
        ~Regra() { aba->dbchk_bloqueia_formaexpedicaoClick(aba->dbchk_bloqueia_formaexpedicao); }
    } regra{this};
    UsuarioFormaExpedicao.Adiciona();
}

void TAbaPedido::btn_ExcluirUsuarioExpedicaoClick(vcl::TObject*)
{
    // The same guard for deletion: when the last user goes, the list is empty and the delete
    // button must be disabled. If nothing is deleted, running the rule again changes nothing.
    struct Regra
    {
        TAbaPedido* aba;
        ~Regra() { aba->dbchk_bloqueia_formaexpedicaoClick(aba->dbchk_bloqueia_formaexpedicao); }
    } regra{this};
    UsuarioFormaExpedicao.Exclui();
}

} // namespace kalder
