/*
 * Builds the controls for the general sales options and binds them to the window's parameters row
 * through one shared data source. The constructor does nearly all the work: it finds a panel the
 * window already holds, adds rows to it, fills two further sub-tabs, wires the one enabling rule
 * and registers the show steps. The two user lists come from static definitions with SQL from two
 * small helpers, and are read in a show step. The named panel and tabs must exist before an object
 * of this class is made.
 */
#include "vendas/abas/AbaParametrosGerais.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "forms/Componentes.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>
#include <QLayoutItem>

namespace kalder {

namespace {

// Only employees with a database user who are not in the list yet.
QString SqlUsuarios(const char* tabela)
{
    // A table name cannot be a bind parameter, so it goes into the text through %1, while the
    // company stays the parameter :CODIGO_EMPRESA. NOT EXISTS looks at that company alone: a user
    // listed for company 1 is still offered for company 2.
    return QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                          "  FROM VORTA_RH.FUNCIONARIO F\n"
                          " WHERE F.USERNAME IS NOT NULL\n"
                          "   AND NOT EXISTS (SELECT 1 FROM %1 P\n"
                          "                    WHERE P.USUARIO = F.USERNAME\n"
                          "                      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)")
        .arg(QLatin1String(tabela));
}

// The list joins the saved parameters row: a company not saved yet shows none.
QString SqlLista(const char* chave, const char* tabela)
{
    return QStringLiteral("SELECT P.%1, P.CODIGO_EMPRESA, P.USUARIO\n"
                          "  FROM %2 P, VORTA_VEN.PARAMETROS PA\n"
                          " WHERE PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
        .arg(QLatin1String(chave), QLatin1String(tabela));
}

const TDefinicaoListaFilha& DefinicaoRemocaoPedido()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The table and the key stand both in their own fields and inside the SQL, so they must
    // be changed together. The table is spelled REMOVER, the key and the sequence REMOV.
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_RemocaoPedido",
        .NomeFonte = "DS_RemocaoPedido",
        .Tabela = "VORTA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM",
        .Chave = "ID_PERMISSAO_REMOV_PEDIDO_ROM",
        .Sequencia = "VORTA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM",
        .Sql = SqlLista("ID_PERMISSAO_REMOV_PEDIDO_ROM", "VORTA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM"),
        .SqlPesquisa = SqlUsuarios("VORTA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM"),
        .CampoEscolhido = "USUARIO",
    };
    return d;
}

const TDefinicaoListaFilha& DefinicaoCancelamentoRomaneio()
{
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_CancelamentoRomaneio",
        .NomeFonte = "DS_CancelamentoRomaneio",
        .Tabela = "VORTA_VEN.PERMISSAO_CANCELAR_ROMANEIO",
        .Chave = "ID_PERMISSAO_CANCELAR_ROMANEIO",
        .Sequencia = "VORTA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO",
        .Sql = SqlLista("ID_PERMISSAO_CANCELAR_ROMANEIO", "VORTA_VEN.PERMISSAO_CANCELAR_ROMANEIO"),
        .SqlPesquisa = SqlUsuarios("VORTA_VEN.PERMISSAO_CANCELAR_ROMANEIO"),
        .CampoEscolhido = "USUARIO",
    };
    return d;
}

// Drops the free space that ends a container, so that more lines follow.
void TiraEspaco(vcl::TWinControl* pai)
{
    // Null when the container has no layout, or one that is not a box layout; then, as with an
    // empty layout, there is nothing to take away.
    auto* l = qobject_cast<QBoxLayout*>(pai->Widget()->layout());
    if (!l || l->count() == 0)
        return;
    // spacerItem() is null for a widget or a nested layout, so a container that ends in a control
    // keeps it. takeAt hands the item to the caller, which is why it is deleted here. With three
    // items, index 2 is the one looked at.
    QLayoutItem* ultimo = l->itemAt(l->count() - 1);
    if (ultimo->spacerItem())
        delete l->takeAt(l->count() - 1);
}

} // namespace

// The two lists are declared before the Q_ pointers, so their queries exist when the pointers are
// copied. janela_ is declared last, so the initializers before it use the parameter.
TAbaParametrosGerais::TAbaParametrosGerais(TJanelaParametros& janela)
    : RemocaoPedido(&janela, DefinicaoRemocaoPedido())
    , CancelamentoRomaneio(&janela, DefinicaoCancelamentoRomaneio())
    , Q_RemocaoPedido(RemocaoPedido.Query)
    , Q_CancelamentoRomaneio(CancelamentoRomaneio.Query)
    , janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;

    // The main panel goes on below the exchange limit and the carrier.
    auto* painel
        = dynamic_cast<vcl::TWinControl*>(janela.FindComponent(QStringLiteral("pnlParametrosGerais")));
    // Has to run before the first NovoMembro: once a new row stands at the end, the old free space
    // is no longer the last item and would stay between the rows.
    TiraEspaco(painel);
    Almoxarifado = NovoMembro(&janela, fonte, "ALMOXARIFADO_PADRAO", painel);
    TabelaPreco = NovoMembro(&janela, fonte, "NUMERO_TABELA", painel);
    auto* grupos = NovoPainel(dono, QStringLiteral("pnlOpcoesGerais"), painel, true);
    // In each pair the first text is the caption and the second the value held in the column, so a
    // new caption is harmless but a new value would no longer match the saved rows.
    NovoGrupoOpcoes(dono, QStringLiteral("rgAlteraComissaoItem"), fonte, "ALTERA_COMISSAO_ITEM_PEDIDO",
        QStringLiteral("Alteração da comissão no item do Pedido"), {{"Sim", "1"}, {"Não", "0"}}, grupos, 2);
    NovoGrupoOpcoes(dono, QStringLiteral("rgCondicaoDesconto"), fonte, "CONDICAO_DESCONTO",
        QStringLiteral("Condição Desconto"), {{"Detalhado", "D"}, {"Por Cliente", "C"}}, grupos, 2);
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlCaixasGerais"), painel, true);
    auto* esquerda = NovoPainel(dono, QStringLiteral("pnlCaixasGeraisEsquerda"), colunas);
    auto* direita = NovoPainel(dono, QStringLiteral("pnlCaixasGeraisDireita"), colunas);
    NovasCaixas(dono, fonte,
        {{"chkPedidoTrocaRomaneio", "PEDIDO_TROCA_ROMANEIO", "Disponibilizar Pedidos de Troca no Romaneio"},
            {"chkUtilizaPesoMinimo", "UTILIZA_PESO_MINIMO", "Verifica Peso Mínimo na Expedição"},
            {"chkUtilizaCustoTabela", "UTILIZA_CUSTO_TABELA", "Utiliza Custo da Tabela de Preço"},
            {"chkExibeObsClientePedido", "EXIBE_OBS_DO_CLIENTE_PEDIDO",
                "Exibir Observações do Cliente na Digitação do Pedido"},
            {"chkDescontoAbatimentoBoleto", "DESCONTO_ABATIMENTO_BOLETO",
                "Imprime Desconto/Abatimento nos Boletos Bancários"}},
        esquerda);
    NovasCaixas(dono, fonte,
        {{"chkAtualizaPrecoMargemComissao", "ATUALIZA_PRECO_MARGEM_COMISSAO", "Atualizar Preço da Tabela"},
            {"chkBloqueioTabelaPreco", "BLOQUEIO_TABELA_PRECO", "Bloqueia Tabela de Preço na Alteração"},
            {"chkUtilizaContaCorrenteAcordo", "UTILIZA_CONTA_CORRENTE_ACORDO",
                "Utiliza Conta Corrente de Acordo Comercial"},
            {"chkObrigaHorarioRecebimento", "OBRIGA_INF_HORARIO_RECEBIMENTO",
                "Obrigatório informar Horário Recebimento nas Preferências do Cliente"},
            {"chkAtivaControleLogEtiqueta", "ATIVA_CONTROLE_LOG_ETIQUETA",
                "Ativar Controle de Log de Leitura de Etiquetas"}},
        direita);
    auto* dias = NovoPainel(dono, QStringLiteral("pnlLimitaDataRomaneio"), painel, true);
    // Shares the panel dias with the edit and a label, so that the line reads as one sentence: the
    // box, the number, then "Dias". Both controls are members because the enabling rule needs them
    // later.
    DBCHK_LimitarDias = NovaCaixa(
        dono, fonte, {"DBCHK_LimitarDias", "LIMITA_DATA_ROMANEIO", "Limitar Data do Romaneio até"}, dias);
    DBEDT_DiasLimiteRomaneio = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("DBEDT_DiasLimiteRomaneio"), fonte, QStringLiteral("DIAS_DATA_ROMANEIO"));
    DBEDT_DiasLimiteRomaneio->SetWidth(40);
    DBEDT_DiasLimiteRomaneio->SetParent(dias);
    forms::NovoRotulo(dono, QStringLiteral("lblDiasLimiteRomaneio"), QStringLiteral("Dias"))->SetParent(dias);
    Preenche(dias);
    Preenche(painel);

    // "Transferência" and "Pré-Cadastro de Cliente".
    vcl::TTabSheet* transferencia = janela.Aba(QStringLiteral("Parâmetros Gerais/Transferência"));
    LayoutVertical(transferencia);
    CategoriaTransferencia = NovoMembro(&janela, fonte, "CATEGORIA_TRANSFERENCIA", transferencia);
    CategoriaEntrada = NovoMembro(&janela, fonte, "CATEGORIA_ENTRADA", transferencia);
    TransportadoraTransferencia = NovoMembro(&janela, fonte, "TRANSPORTADORA_TRANSFERENCIA", transferencia);
    Preenche(transferencia);
    vcl::TTabSheet* preCadastro = janela.Aba(QStringLiteral("Parâmetros Gerais/Pré-Cadastro de Cliente"));
    LayoutVertical(preCadastro);
    NovasCaixas(dono, fonte,
        {{"chkObrigInfAdicPreCadastro", "OBRIG_INF_ADIC_PRE_CADASTRO",
             "Informações Comerciais Obrigatórias no Pré Cadastro de Cliente"},
            {"chkObrigaEmailPreCadastro", "OBRIGA_EMAIL_PRECADASTRO",
                "Cadastro do e-mail de Faturamento Obrigatório"}},
        preCadastro);
    Preenche(preCadastro);

    // The lambda holds this, so the object must stay at its address for as long as the box can
    // raise clicks.
    DBCHK_LimitarDias->OnClick = [this](vcl::TObject* s) { DBCHK_LimitarDiasClick(s); };
    // The rule as the row it shows when the window is made.
    DBCHK_LimitarDiasClick(DBCHK_LimitarDias);

    // Reopening in a show step reads both lists again, so changes saved since the last show
    // appear.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("MonitoramentoModalidades"), [this] {
        CancelamentoRomaneio.Reabre();
        RemocaoPedido.Reabre();
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PermissoesHorarios"), [this] {
        janela_.PGC_Bottom->SetActivePage(janela_.Aba(QStringLiteral("Parâmetros Gerais/Transferência")));
    });
}

void TAbaParametrosGerais::DBCHK_LimitarDiasClick(vcl::TObject*)
{
    // Unticking keeps the days: only the edit goes.
    const bool limita = DBCHK_LimitarDias->Checked();
    // The edit is greyed as well as disabled. With 5 in the column, unticking leaves a greyed 5,
    // and ticking again gives the same 5 back.
    DBEDT_DiasLimiteRomaneio->SetEnabled(limita);
    DBEDT_DiasLimiteRomaneio->SetColor(limita ? vcl::clWindow : vcl::clBtnFace);
}

} // namespace kalder
