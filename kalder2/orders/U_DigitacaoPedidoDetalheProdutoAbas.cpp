// The item window's criteria, observation and export tabs: expedition
// criteria, box and pallet reservations, and the export lines of an item.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/CabecalhoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "data/UpdateSQL.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CxDataSummary.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/DBMemo.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <memory>

namespace kalder2 {

namespace {

// The cached updates of `q`: the rows the dialogs post are applied by these statements.
vcl::TSpeedButton* Reticencias(rtl::TComponent* owner, const char* nome, const char* dica)
{
    // Every lookup button gets its "..." face here. The hint goes through fromUtf8 because it may
    // hold accented text, while the component name is plain ASCII and fits QLatin1String.
    return forms::NovoBotao(owner, QLatin1String(nome), QStringLiteral("..."), QString::fromUtf8(dica));
}

// One grid column as a pair of literals. The reservation and criteria grids pass lists of these to
// Grade, and the export grid loops over them itself, so the order of the list is the order in
// which columns are added.
struct TColunaGrade
{
    // Dataset field name, read as Latin-1. AjustaColunasCriterio later compares the column's field
    // name with "QUANTIDADE" in capitals, so the spelling used in the list matters beyond the
    // binding.
    const char* campo;
    // Heading as the user sees it, read as UTF-8, so accents such as those in "Câmara" survive.
    const char* titulo;
};

// A read-only grid over `fonte` with these columns.
vcl::TDBGrid* Grade(rtl::TComponent* owner, const char* nome, data::TDataSource* fonte,
    std::initializer_list<TColunaGrade> colunas)
{
    auto* g = rtl::Novo<vcl::TDBGrid>(owner, QLatin1String(nome));
    g->SetDataSource(fonte);
    // The rows are changed through the buttons and their dialogs, which carry the checks on
    // automatic criteria and the confirmations, so typing straight into the grid is shut off.
    g->SetReadOnly(true);
    for (const TColunaGrade& c : colunas) {
        vcl::TColumn* col = g->Columns()->Add();
        col->SetFieldName(QLatin1String(c.campo));
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
    }
    return g;
}

// Reads a number without ever failing on absence: an unknown field and a null value both give 0.
// The sums and flags in this code lean on that, for example a SUM over no criteria rows comes back
// null and counts as 0.
double Numero(data::TDataSet* d, const char* campo)
{
    data::TField* f = d->FindField(QLatin1String(campo));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

// Lays `controles` side by side on `painel`.
QHBoxLayout* Lado(vcl::TWinControl* painel, std::initializer_list<vcl::TControl*> controles)
{
    // The layout is created without a parent, so the caller must install it at once with setLayout
    // or addLayout, which hands its ownership to Qt. Controls appear in the order of the list.
    auto* l = new QHBoxLayout;
    for (vcl::TControl* c : controles) {
        c->SetParent(painel);
        l->addWidget(c->Widget());
    }
    // The trailing stretch takes up the spare width, which keeps the controls packed to the left
    // at their natural size.
    l->addStretch();
    return l;
}

using TJanela = TF_DigitacaoPedidoDetalheProduto;
using TDialogoCriterio = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

// One action of the criterion dialog: created for it and released after it,
// whatever happens.
void ComDialogoCriterio(TJanela& janela, const std::function<void(TDialogoCriterio&)>& acao)
{
    // The window's own pointer goes in along with the new dialog because the query handlers reach
    // the open dialog through it: Q_CriterioExpedicaoBeforePost reads the two date editors that
    // way while the action is running.
    forms::ComDialogo(janela.F_DigitacaoPedidoDetalheProdutoCriterioExpedicao,
        std::make_unique<TDialogoCriterio>(&janela), acao);
}

// One action on the export lines: the item stored first, the lines read
// again afterwards, also after an error.
void ComLinhasExportacao(TJanela& janela, const std::function<void()>& acao)
{
    // Without the export dialog there is nothing to carry out the action, so the item is not
    // stored and the lines are not read again either.
    if (!janela.F_DigitacaoPedidoDetalheProdutoExportacao)
        return;
    // An export line refers to its item by key, so pending changes to the item go to the database
    // first. This comes before the guard below is built: if storing throws, the action does not
    // run and the open lines are left alone.
    janela.GravaItemAntesDoFilho();
    // The reread sits in a destructor so that it runs both after a normal return and while an
    // exception from the action is leaving the function.
    struct Reabre
    {
        data::TQuery* q;
        ~Reabre()
        {
            // Close and Open run the query again with the item key that was last bound to it. No
            // key is bound here; ConfiguraExportacao does that when it first opens the lines.
            q->Close();
            q->Open();
        }
    } reabre{janela.Q_ItemPedidoExportacao};
    acao();
}

} // namespace

// --- creation

void TF_DigitacaoPedidoDetalheProduto::CriaAbas()
{
    // F_DigitacaoPedidoDetalhe must be set before this runs, since its item source feeds the bound
    // controls, which thus edit the same row as that window. These builders only create queries
    // and controls. DispoeAbas then places them and LigaAbas wires their events, and both
    // dereference what is created here, so they have to come later.
    data::TDataSource* item = F_DigitacaoPedidoDetalhe->DS_Item_Pedido;
    CriaAbaGeral(item);
    CriaAbaFaturamento(item);
    CriaCriteriosExpedicao();
    CriaReservas();
    CriaObservacao(item);
    CriaAbaExportacao(item);
}

// The general page: production day, sales order and destination market.
void TF_DigitacaoPedidoDetalheProduto::CriaAbaGeral(data::TDataSource* item)
{
    pnlPermiteCarregarProducaoDia
        = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlPermiteCarregarProducaoDia"));
    pnlPermiteCarregarProducaoDia->SetCaption(QString());
    DBCheckBox1 = rtl::Novo<vcl::TDBCheckBox>(this, QStringLiteral("DBCheckBox1"));
    DBCheckBox1->SetCaption(QStringLiteral("Permite Carregar Produção Dia"));
    DBCheckBox1->SetDataSource(item);
    DBCheckBox1->SetDataField(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"));
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    // Ticking this box does more than store a 1: DBCheckBox2Click also disables the sales-order
    // controls below and, while the item is being edited, clears the chosen order.
    DBCheckBox2 = forms::NovoLigado<vcl::TDBCheckBox>(
        this, QStringLiteral("DBCheckBox2"), item, QStringLiteral("DESATIVAR_CONTRATO"));
    DBCheckBox2->SetCaption(QStringLiteral("Desativar Validação da Ordem de Venda"));
    DBCheckBox2->SetValueChecked(QStringLiteral("1"));
    DBCheckBox2->SetValueUnchecked(QStringLiteral("0"));
    Label18 = forms::NovoRotulo(this, QStringLiteral("Label18"), QStringLiteral("Ordem de Venda"));
    DBEdit9 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit9"), item, QStringLiteral("ID_ORDEM_VENDA"));
    b_OrdemVenda = Reticencias(this, "b_OrdemVenda", "Ordens de Venda");
    DBText9 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText9"), item, QStringLiteral("DESC_ORDEM_VENDA"));
    Label28 = forms::NovoRotulo(this, QStringLiteral("Label28"), QStringLiteral("Mercado Destino"));
    // This edit, its label, button and description are shown and hidden as a group by
    // MostraDestinoAbate, according to the item's classification type.
    dbedtDestinoAbate = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("dbedtDestinoAbate"), item, QStringLiteral("ID_DESTINO_ABATE"));
    btnDestinoAbate = Reticencias(this, "btnDestinoAbate", "Destinos");
    DBText15 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText15"), item, QStringLiteral("DESCRICAO_DESTINO_ABATE"));
}

// The invoicing criterion's product, unit, quantity and price.
void TF_DigitacaoPedidoDetalheProduto::CriaAbaFaturamento(data::TDataSource* item)
{
    DBEdit4 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit4"), item, QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"));
    b_DescFaturamento = Reticencias(this, "b_DescFaturamento", "Produtos");
    DBText6 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText6"), item, QStringLiteral("NOME_PRODUTO_FATURAMENTO"));
    btnUnidade = Reticencias(this, "btnUnidade", "Unidades");
    DBText7 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText7"), item, QStringLiteral("DESC_UNIDADE_MEDIDA_FAT"));
    DBEdit7 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit7"), item, QStringLiteral("QUANTIDADE_FATURAMENTO"));
    DBEdit8 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit8"), item, QStringLiteral("VALOR_UNITARIO_FATURAMENTO"));
    // A display text, because the total is not typed: CalculaValorFaturamento writes the field
    // when the user leaves the quantity or the unit price.
    DBText8 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText8"), item, QStringLiteral("VALOR_TOTAL_FATURAMENTO"));
}

// The expedition criteria and their writes.
void TF_DigitacaoPedidoDetalheProduto::CriaCriteriosExpedicao()
{
    // The item key is a parameter, so the query shows nothing until AtualizaCriterios binds it and
    // opens the query. Ordering by the row's own id keeps the list steady across the frequent
    // rereads.
    Q_CriterioExpedicao = kalder2::NovaQuery(this, QStringLiteral("Q_CriterioExpedicao"),
        R"(SELECT /*PRG# 271*/ cp.id_criterio_expedicao, cp.sequencial_item_pedido, cp.data_inicial,
       cp.data_final, cp.quantidade, cp.usuario_criacao, cp.automatico, cp.numero_lote, cp.criterio
  FROM vorta_ven.criterio_expedicao cp
 WHERE cp.sequencial_item_pedido = :sequencial_item_pedido
 ORDER BY cp.id_criterio_expedicao)");
    // The column automatico is selected above but is in neither the insert nor the update, so a
    // row posted here never sets it. The handlers only read it, to refuse changing or deleting a
    // row where it is 1. The :old_ parameter carries the key as it was read, so the right row is
    // found even if the key field was changed.
    Upd_CriterioExpedicao = forms::NovaAtualizacao(this, QStringLiteral("Upd_CriterioExpedicao"),
        Q_CriterioExpedicao,
        QStringLiteral(
            R"(insert /*PRG# 271*/ into vorta_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido,
  data_inicial, data_final, quantidade, usuario_criacao, numero_lote, criterio)
values (:id_criterio_expedicao, :sequencial_item_pedido, :data_inicial, :data_final, :quantidade,
  :usuario_criacao, :numero_lote, :criterio))"),
        QStringLiteral(
            R"(update /*PRG# 271*/ vorta_ven.criterio_expedicao set id_criterio_expedicao = :id_criterio_expedicao,
  sequencial_item_pedido = :sequencial_item_pedido, data_inicial = :data_inicial,
  data_final = :data_final, quantidade = :quantidade, usuario_criacao = :usuario_criacao,
  numero_lote = :numero_lote, criterio = :criterio
 where id_criterio_expedicao = :old_id_criterio_expedicao)"),
        QStringLiteral(R"(delete /*PRG# 271*/ from vorta_ven.criterio_expedicao
 where id_criterio_expedicao = :old_id_criterio_expedicao)"));
    DS_CriterioExpedicao
        = forms::NovaFonte(this, QStringLiteral("DS_CriterioExpedicao"), Q_CriterioExpedicao);

    GroupBox1 = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBox1"));
    GroupBox1->SetCaption(QStringLiteral(" FIFO / FEFO "));
    // The two radio buttons are not bound to a field. They are the input for the criterion code
    // that Q_CriterioExpedicaoBeforePost writes, and AjustaCriterioExpedicao sets them back from
    // the stored rows. With neither chosen, the criterion is a quantity one.
    RBDataProducao = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RBDataProducao"));
    RBDataProducao->SetCaption(QStringLiteral("Data de Produção"));
    RbDataValidade = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RbDataValidade"));
    RbDataValidade->SetCaption(QStringLiteral("Data de Validade"));
    B_Adiciona = forms::NovoBotao(
        this, QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"), QStringLiteral("Adiciona"));
    B_Altera = forms::NovoBotao(
        this, QStringLiteral("B_Altera"), QStringLiteral("Altera"), QStringLiteral("Altera"));
    B_Exclui = forms::NovoBotao(
        this, QStringLiteral("B_Exclui"), QStringLiteral("Exclui"), QStringLiteral("Exclui"));
    // All three columns are created once, and AjustaColunasCriterio then shows either the two
    // dates or the quantity. A column added here falls on the date side of that choice unless its
    // field is QUANTIDADE.
    DBGrid1 = Grade(this, "DBGrid1", DS_CriterioExpedicao,
        {{"DATA_INICIAL", "Data Inicial"}, {"DATA_FINAL", "Data Final"}, {"QUANTIDADE", "Quantidade"}});
}

// The box and pallet reservations and the item's reserved total.
void TF_DigitacaoPedidoDetalheProduto::CriaReservas()
{
    // The address comes from the pallet when the box stands on one that has an address, otherwise
    // from the box itself, which is what the NVL in the join condition does. The left joins keep a
    // reservation in the list even when pallet, address or chamber is absent.
    Q_ReservaCaixa = kalder2::NovaQuery(this, QStringLiteral("Q_ReservaCaixa"),
        R"(SELECT /*PRG# 271*/ rc.id_item_reserva_caixa, rc.sequencial_item_pedido, rc.id_lote_entrada,
       le.id_pallet, c.descricao camara_descricao, e.descricao endereco_descricao
  FROM vorta_ven.item_reserva_caixa rc
  JOIN vorta_pcp.lote_entrada le ON le.id_lote_entrada = rc.id_lote_entrada
  LEFT JOIN vorta_pcp.pallet pa ON pa.id_pallet = le.id_pallet
  LEFT JOIN vorta_mat.endereco_almoxarifado e
    ON e.id_endereco_almoxarifado = NVL(pa.id_endereco_almoxarifado, le.id_endereco_almoxarifado)
  LEFT JOIN vorta_mat.camara c ON c.id_camara = e.id_camara
 WHERE rc.sequencial_item_pedido = :sequencial_item_pedido
 ORDER BY rc.id_item_reserva_caixa)");
    DS_ReservaCaixa = forms::NovaFonte(this, QStringLiteral("DS_ReservaCaixa"), Q_ReservaCaixa);
    // The quantity column counts only boxes of the ordered product on that pallet. With
    // forma_movimentacao 'L' it adds up the box quantities, otherwise each box counts as 1: three
    // boxes of 12, 8 and 5 give 25 in the first case and 3 in the second. The reserved quantity
    // beside it is the stored figure, not derived from this one.
    Q_ReservaPallet = kalder2::NovaQuery(this, QStringLiteral("Q_ReservaPallet"),
        R"(SELECT /*PRG# 271*/ rp.id_item_reserva_pallet, rp.sequencial_item_pedido, rp.id_pallet,
       rp.quantidade_reservada, c.descricao camara_descricao, e.descricao endereco_descricao,
       (SELECT NVL(SUM(DECODE(pr.forma_movimentacao , 'L',le.quantidade, 1)), 0)
          FROM vorta_pcp.lote_entrada le, vorta_ven.produto pr, vorta_ven.item_pedido ip
         WHERE le.id_pallet = rp.id_pallet
           AND pr.sequencial_produto = le.sequencial_produto
           AND ip.sequencial_item_pedido = rp.sequencial_item_pedido
           AND le.sequencial_produto = ip.sequencial_produto) quantidade
  FROM vorta_ven.item_reserva_pallet rp
  LEFT JOIN vorta_pcp.pallet pa ON pa.id_pallet = rp.id_pallet
  LEFT JOIN vorta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = pa.id_endereco_almoxarifado
  LEFT JOIN vorta_mat.camara c ON c.id_camara = e.id_camara
 WHERE rp.sequencial_item_pedido = :sequencial_item_pedido
 ORDER BY rp.id_item_reserva_pallet)");
    DS_ReservaPallet = forms::NovaFonte(this, QStringLiteral("DS_ReservaPallet"), Q_ReservaPallet);
    // Pallet reservations count by their reserved quantity and box reservations count as one each,
    // so pallets reserved for 30 and 10 plus five boxes give 45. The NVL is needed because a SUM
    // over no pallets is null and would turn the whole total into null.
    Q_Reserva = kalder2::NovaQuery(this, QStringLiteral("Q_Reserva"),
        R"(SELECT /*PRG# 271*/ NVL((SELECT SUM(rp.quantidade_reservada) FROM vorta_ven.item_reserva_pallet rp
                         WHERE rp.sequencial_item_pedido = :sequencial_item_pedido), 0)
     + (SELECT COUNT(*) FROM vorta_ven.item_reserva_caixa rc
         WHERE rc.sequencial_item_pedido = :sequencial_item_pedido) total_reserva
  FROM dual)");
    // The quantity that the criteria of an item may reach. A product without composition gives the
    // item quantity; one with composition gives it times each component's quantity, added up. Ten
    // units of a product made of components 2 and 3 give 20 + 30 = 50. NOT EXISTS keeps the two
    // halves apart, so an item is never counted in both, and a unit type other than 'U'
    // contributes 0.
    Q_Peso = kalder2::NovaQuery(this, QStringLiteral("Q_Peso"),
        R"(SELECT /*PRG# 271*/ NVL(SUM(u.quantidade), 0) quantidade
  FROM (SELECT SUM(decode(i.tipo_unidade_medida,'U',i.quantidade,0)) quantidade
          FROM vorta_ven.item_pedido i
         WHERE i.sequencial_item_pedido = :sequencial_item_pedido
           AND NOT EXISTS (SELECT 1 FROM vorta_ven.composicao c
                            WHERE c.sequencial_produto = i.sequencial_produto)
        UNION ALL
        SELECT SUM(decode(i.tipo_unidade_medida,'U',i.quantidade,0) * c.quantidade)
          FROM vorta_ven.item_pedido i, vorta_ven.composicao c
         WHERE i.sequencial_item_pedido = :sequencial_item_pedido
           AND c.sequencial_produto = i.sequencial_produto) u)");
    GroupBox2 = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBox2"));
    GroupBox2->SetCaption(QStringLiteral(" Reservas "));
    btnReservaCaixa = forms::NovoBotao(this, QStringLiteral("btnReservaCaixa"),
        QStringLiteral("Reservar Caixa"), QStringLiteral("Reservar Caixa"));
    btnExcluiReservaCaixa = forms::NovoBotao(this, QStringLiteral("btnExcluiReservaCaixa"),
        QStringLiteral("Excluir Caixa"), QStringLiteral("Excluir Caixa"));
    DBGridReservaCaixas = Grade(this, "DBGridReservaCaixas", DS_ReservaCaixa,
        {{"ID_LOTE_ENTRADA", "Número Caixa"}, {"ID_PALLET", "Pallet"}, {"CAMARA_DESCRICAO", "Câmara"},
            {"ENDERECO_DESCRICAO", "Endereço"}});
    btnReservaPallet = forms::NovoBotao(this, QStringLiteral("btnReservaPallet"),
        QStringLiteral("Reservar Pallet"), QStringLiteral("Reservar Pallet"));
    btnExcluiReservaPallet = forms::NovoBotao(this, QStringLiteral("btnExcluiReservaPallet"),
        QStringLiteral("Excluir Pallet"), QStringLiteral("Excluir Pallet"));
    DBGridResrvaPallet = Grade(this, "DBGridResrvaPallet", DS_ReservaPallet,
        {{"ID_PALLET", "Pallet"}, {"CAMARA_DESCRICAO", "Câmara"}, {"ENDERECO_DESCRICAO", "Endereço"},
            {"QUANTIDADE", "Qtde."}, {"QUANTIDADE_RESERVADA", "Reserva"}});
    lblTotalDoItem
        = forms::NovoRotulo(this, QStringLiteral("lblTotalDoItem"), QStringLiteral("Total do Ítem:"));
    // The captions given to the two value labels are placeholders. AtualizaDadosReserva replaces
    // them with the item's quantity and what is still to be reserved.
    lblTotalDoITemValor
        = forms::NovoRotulo(this, QStringLiteral("lblTotalDoITemValor"), QStringLiteral("00"));
    lblFaltam = forms::NovoRotulo(this, QStringLiteral("lblFaltam"), QStringLiteral("Faltam:"));
    lblFaltamValor = forms::NovoRotulo(this, QStringLiteral("lblFaltamValor"), QStringLiteral("0"));
}

// The item's observation.
void TF_DigitacaoPedidoDetalheProduto::CriaObservacao(data::TDataSource* item)
{
    DBMemo1 = rtl::Novo<vcl::TDBMemo>(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(item);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
}

// The export page: the invoices referenced by an indirect export.
void TF_DigitacaoPedidoDetalheProduto::CriaAbaExportacao(data::TDataSource* item)
{
    DBTextProdExpo = rtl::Novo<vcl::TDBText>(this, QStringLiteral("DBTextProdExpo"));
    DBTextProdExpo->SetDataSource(item);
    DBTextProdExpo->SetDataField(QStringLiteral("NOME"));
    // Created empty because its text depends on the item's unit and weight; PageControl1Change
    // fills it in when the user changes page.
    lblQuantExpt = forms::NovoRotulo(this, QStringLiteral("lblQuantExpt"), QString());
    lblpesoexpr = forms::NovoRotulo(this, QStringLiteral("lblpesoexpr"), QStringLiteral("Quilos"));
    DBEditdrAWN = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEditdrAWN"), item, QStringLiteral("NUMERO_DRAWNBACK"));
    // Invoice and supplier data are joined in for display, and the left joins keep a line whose
    // invoice cannot be found. The purchased quantity is the sum of the entry items of that
    // invoice with the same material, so it shows the whole purchase beside the part this line
    // exports.
    Q_ItemPedidoExportacao = kalder2::NovaQuery(this, QStringLiteral("Q_ItemPedidoExportacao"),
        R"(SELECT /*PRG# 271*/ ipe.id_item_pedido_exportacao, ipe.sequencial_item_pedido,
       ipe.sequencial_nota_entrada, ipe.codigo_material, ipe.quantidade_exportada, ipe.numero_re,
       n.nota_entrada, n.especie, n.serie, n.data_entrada,
       f.codigo_fornecedor || '-' || f.razao_social fornecedor,
       (SELECT SUM(ie.quantidade) FROM vorta_mat.item_entrada ie
         WHERE ie.sequencial_nota_entrada = ipe.sequencial_nota_entrada
           AND ie.codigo_material = ipe.codigo_material) quantidade
  FROM vorta_ven.item_pedido_exportacao ipe
  LEFT JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = ipe.sequencial_nota_entrada
  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
 WHERE ipe.sequencial_item_pedido = :sequencial_item_pedido
 ORDER BY ipe.id_item_pedido_exportacao)");
    // Only the columns of the line's own table are written. The joined ones, such as supplier,
    // document and purchased quantity, are left out, so they change on screen only when the query
    // is read again, which ComLinhasExportacao does after each action.
    Upd_ItemPedidoExportacao
        = forms::NovaAtualizacao(this, QStringLiteral("Upd_ItemPedidoExportacao"), Q_ItemPedidoExportacao,
            QStringLiteral(
                R"(insert /*PRG# 271*/ into vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao,
  sequencial_item_pedido, sequencial_nota_entrada, codigo_material, quantidade_exportada, numero_re)
values (:id_item_pedido_exportacao, :sequencial_item_pedido, :sequencial_nota_entrada,
  :codigo_material, :quantidade_exportada, :numero_re))"),
            QStringLiteral(R"(update /*PRG# 271*/ vorta_ven.item_pedido_exportacao
   set id_item_pedido_exportacao = :id_item_pedido_exportacao,
       sequencial_item_pedido = :sequencial_item_pedido,
       sequencial_nota_entrada = :sequencial_nota_entrada, codigo_material = :codigo_material,
       quantidade_exportada = :quantidade_exportada, numero_re = :numero_re
 where id_item_pedido_exportacao = :old_id_item_pedido_exportacao)"),
            QStringLiteral(R"(delete /*PRG# 271*/ from vorta_ven.item_pedido_exportacao
 where id_item_pedido_exportacao = :old_id_item_pedido_exportacao)"));
    DS_ItemPedidoExportacao
        = forms::NovaFonte(this, QStringLiteral("DS_ItemPedidoExportacao"), Q_ItemPedidoExportacao);
    GroupBoxExp = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBoxExp"));
    GroupBoxExp->SetCaption(QStringLiteral("Nota Entrada Referenciada (Exportação Indireta)"));
    cxGridExportacao = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGridExportacao"));
    cxGridExportacaoDBTV = cxGridExportacao->CreateView<vcl::TcxGridDBTableView>();
    cxGridExportacaoDBTV->SetName(QStringLiteral("cxGridExportacaoDBTV"));
    cxGridExportacaoDBTV->DataController()->SetDataSource(DS_ItemPedidoExportacao);
    // Lines are changed through the buttons of the panel below, which store the item first and
    // read the lines again afterwards.
    cxGridExportacaoDBTV->OptionsData.Editing = false;
    cxGridExportacaoDBTV->OptionsView.Footer = true;
    cxGridExportacaoDBTV->OptionsView.GroupByBox = false;
    for (const TColunaGrade& c : {TColunaGrade{"ESPECIE", "Espécie"}, TColunaGrade{"SERIE", "Série"},
             TColunaGrade{"NOTA_ENTRADA", "Documento"}, TColunaGrade{"FORNECEDOR", "Fornecedor"},
             TColunaGrade{"DATA_ENTRADA", "Emissão"}, TColunaGrade{"QUANTIDADE", "Qtd. Compra"},
             TColunaGrade{"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, TColunaGrade{"NUMERO_RE", "Nro. RE"}}) {
        vcl::TcxGridDBColumn* coluna = cxGridExportacaoDBTV->CreateColumn();
        // The view name is put in front of the field name, so the columns get distinct component
        // names, for example cxGridExportacaoDBTVSERIE.
        coluna->SetName(QStringLiteral("cxGridExportacaoDBTV") + QLatin1String(c.campo));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
    }
    // This looks the column up by field name, so it has to come after the loop that creates the
    // columns. The sum in the footer lets the user compare the exported total with the quantity
    // shown above the grid.
    cxGridExportacaoDBTV->DataController()->Summary().AddFooterItem(
        cxGridExportacaoDBTV->GetColumnByFieldName(QStringLiteral("QUANTIDADE_EXPORTADA")), vcl::skSum,
        QStringLiteral(" ,0.000;- ,0.000"));
    // A view is displayed only through a level of the grid, so without this line the configured
    // view would never appear.
    cxGridExportacao->Levels()->Add()->SetGridView(cxGridExportacaoDBTV);
    Panel5expindireta = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel5expindireta"));
    Panel5expindireta->SetCaption(QString());
    btnincluiNEEXP = forms::NovoBotao(this, QStringLiteral("btnincluiNEEXP"),
        QStringLiteral("Inclui Nota Referenciada"), QStringLiteral("Inclui Nota Referenciada"));
    btnAlteraItemExp = forms::NovoBotao(
        this, QStringLiteral("btnAlteraItemExp"), QStringLiteral("Altera"), QStringLiteral("Altera"));
    btnexcluiItemExp = forms::NovoBotao(
        this, QStringLiteral("btnexcluiItemExp"), QStringLiteral("Exclui"), QStringLiteral("Exclui"));
}

// Places what CriaAbas created. The tab sheets, pnlDesativarValidacaoOrdemVenda and DBEdit6 are
// not created by CriaAbas, so they must exist before this runs. Each control is first given its
// VCL parent and then put in a Qt layout on that same parent, so that both trees agree.
void TF_DigitacaoPedidoDetalheProduto::DispoeAbas()
{
    // Expedition criteria and reservations.
    auto* criterio = new QVBoxLayout(TabSheet2->Widget());
    pnlPermiteCarregarProducaoDia->SetParent(TabSheet2);
    // The panel needs a layout of its own for its single check box; the page's layout only
    // positions the panel as a whole.
    pnlPermiteCarregarProducaoDia->Widget()->setLayout(Lado(pnlPermiteCarregarProducaoDia, {DBCheckBox1}));
    criterio->addWidget(pnlPermiteCarregarProducaoDia->Widget());
    // The panel of the sales-order switch moves here from the general tab.
    pnlDesativarValidacaoOrdemVenda->SetParent(TabSheet2);
    pnlDesativarValidacaoOrdemVenda->Widget()->setLayout(
        Lado(pnlDesativarValidacaoOrdemVenda, {DBCheckBox2}));
    criterio->addWidget(pnlDesativarValidacaoOrdemVenda->Widget());
    criterio->addLayout(Lado(TabSheet2, {Label18, DBEdit9, b_OrdemVenda, DBText9}));
    criterio->addLayout(Lado(TabSheet2, {Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15}));
    GroupBox1->SetParent(TabSheet2);
    GroupBox1->Widget()->setLayout(Lado(GroupBox1, {RBDataProducao, RbDataValidade}));
    criterio->addWidget(GroupBox1->Widget());
    auto* grade = new QHBoxLayout;
    DBGrid1->SetParent(TabSheet2);
    // Stretch 1 lets the grid take the spare width, while the column of buttons beside it keeps
    // its natural size.
    grade->addWidget(DBGrid1->Widget(), 1);
    auto* botoes = new QVBoxLayout;
    for (vcl::TSpeedButton* b : {B_Adiciona, B_Altera, B_Exclui}) {
        b->SetParent(TabSheet2);
        botoes->addWidget(b->Widget());
    }
    botoes->addStretch();
    grade->addLayout(botoes);
    criterio->addLayout(grade, 1);
    GroupBox2->SetParent(TabSheet2);
    // Two columns, boxes on the left and pallets on the right: buttons in row 0, grids in row 1,
    // and the totals in row 2.
    auto* reservas = new QGridLayout(GroupBox2->Widget());
    reservas->addLayout(Lado(GroupBox2, {btnReservaCaixa, btnExcluiReservaCaixa}), 0, 0);
    reservas->addLayout(Lado(GroupBox2, {btnReservaPallet, btnExcluiReservaPallet}), 0, 1);
    DBGridReservaCaixas->SetParent(GroupBox2);
    DBGridResrvaPallet->SetParent(GroupBox2);
    reservas->addWidget(DBGridReservaCaixas->Widget(), 1, 0);
    reservas->addWidget(DBGridResrvaPallet->Widget(), 1, 1);
    // Spans one row and two columns, because the totals cover box and pallet reservations
    // together.
    reservas->addLayout(
        Lado(GroupBox2, {lblTotalDoItem, lblTotalDoITemValor, lblFaltam, lblFaltamValor}), 2, 0, 1, 2);
    criterio->addWidget(GroupBox2->Widget(), 1);

    auto* faturamento = new QGridLayout(TabSheet3->Widget());
    int linha = 0;
    // Adds one labelled row to the invoicing page. Label and controls use the same row number, and
    // linha moves on only in the second call, so the order of the two statements matters.
    auto poe = [&](const char* rotulo, std::initializer_list<vcl::TControl*> controles) {
        faturamento->addWidget(
            forms::NovoRotulo(TabSheet3, QString(), QString::fromUtf8(rotulo))->Widget(), linha, 0);
        faturamento->addLayout(Lado(TabSheet3, controles), linha++, 1);
    };
    poe("Produto", {DBEdit4, b_DescFaturamento, DBText6});
    poe("Unidade", {DBEdit6, btnUnidade, DBText7});
    poe("Quantidade", {DBEdit7});
    poe("Unitário", {DBEdit8});
    poe("Total", {DBText8});
    // After the five calls above linha is 5, the first empty row. Giving that row the stretch
    // pushes the filled rows 0 to 4 to the top of the page.
    faturamento->setRowStretch(linha, 1);

    auto* obs = new QVBoxLayout(tabObs->Widget());
    DBMemo1->SetParent(tabObs);
    obs->addWidget(DBMemo1->Widget());

    auto* exportacao = new QVBoxLayout(TabSheetExport->Widget());
    exportacao->addLayout(Lado(TabSheetExport,
        {DBTextProdExpo, lblQuantExpt, lblpesoexpr,
            forms::NovoRotulo(TabSheetExport, QString(), QStringLiteral("Drawnback")), DBEditdrAWN}));
    GroupBoxExp->SetParent(TabSheetExport);
    auto* indireta = new QVBoxLayout(GroupBoxExp->Widget());
    cxGridExportacao->SetParent(GroupBoxExp);
    indireta->addWidget(cxGridExportacao->Widget(), 1);
    Panel5expindireta->SetParent(GroupBoxExp);
    Panel5expindireta->Widget()->setLayout(
        Lado(Panel5expindireta, {btnincluiNEEXP, btnAlteraItemExp, btnexcluiItemExp}));
    indireta->addWidget(Panel5expindireta->Widget());
    exportacao->addWidget(GroupBoxExp->Widget(), 1);
}

// Joins the controls and queries to their handlers. It dereferences them directly, so it must run
// after CriaAbas, and PageControl1 and DBEdit6 must exist as well. The handlers capture this
// window and are called for as long as the controls live.
void TF_DigitacaoPedidoDetalheProduto::LigaAbas()
{
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    // Changing page is the moment at which the quantity and unit shown on the export page are
    // worked out again from the item.
    PageControl1->OnChange = [this](vcl::TObject* s) { PageControl1Change(s); };
    b_OrdemVenda->OnClick = [this](vcl::TObject* s) { b_OrdemVendaClick(s); };
    DBEdit9->OnExit = [this](vcl::TObject* s) { DBEdit9Exit(s); };
    DBCheckBox2->OnClick = [this](vcl::TObject* s) { DBCheckBox2Click(s); };
    btnDestinoAbate->OnClick = [this](vcl::TObject* s) { btnDestinoAbateClick(s); };
    dbedtDestinoAbate->OnExit = [this](vcl::TObject* s) { dbedtDestinoAbateExit(s); };
    b_DescFaturamento->OnClick = [this](vcl::TObject* s) { b_DescFaturamentoClick(s); };
    DBEdit4->OnExit = [this](vcl::TObject* s) { DBEdit4Exit(s); };
    btnUnidade->OnClick = [this](vcl::TObject* s) { btnUnidadeClick(s); };
    DBEdit6->OnExit = [this](vcl::TObject* s) { DBEdit6Exit(s); };
    // Leaving either factor recalculates the total, so the order in which quantity and price are
    // typed does not matter.
    for (vcl::TDBEdit* e : {DBEdit7, DBEdit8})
        e->OnExit = [this](vcl::TObject*) { CalculaValorFaturamento(); };
    // These are the four edits paired with a lookup button in EditAbaKeyDown. An edit added to one
    // list needs its entry in the other, or F3 does nothing for it.
    for (vcl::TDBEdit* e : {DBEdit9, dbedtDestinoAbate, DBEdit4, DBEdit6})
        e->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { EditAbaKeyDown(s, k, sh); };
    B_Adiciona->OnClick = [this](vcl::TObject* s) { b_adicionaClick(s); };
    B_Altera->OnClick = [this](vcl::TObject* s) { b_alteraClick(s); };
    // A double click takes the same path as the Altera button. The grid can still be
    // double-clicked while that button is disabled, which is why b_alteraClick tests the button's
    // state itself.
    DBGrid1->OnDblClick = [this](vcl::TObject* s) { b_alteraClick(s); };
    B_Exclui->OnClick = [this](vcl::TObject* s) { B_ExcluiClick(s); };
    RBDataProducao->OnClick = [this](vcl::TObject* s) { RBDataClick(s); };
    RbDataValidade->OnClick = [this](vcl::TObject* s) { RBDataClick(s); };
    btnReservaCaixa->OnClick = [this](vcl::TObject* s) { btnReservaCaixaClick(s); };
    btnReservaPallet->OnClick = [this](vcl::TObject* s) { btnReservaPalletClick(s); };
    btnExcluiReservaCaixa->OnClick = [this](vcl::TObject* s) { btnExcluiReservaCaixaClick(s); };
    btnExcluiReservaPallet->OnClick = [this](vcl::TObject* s) { btnExcluiReservaPalletClick(s); };
    btnincluiNEEXP->OnClick = [this](vcl::TObject* s) { btnincluiNEEXPClick(s); };
    btnAlteraItemExp->OnClick = [this](vcl::TObject* s) { btnAlteraItemExpClick(s); };
    btnexcluiItemExp->OnClick = [this](vcl::TObject* s) { btnexcluiItemExpClick(s); };
    // The query events carry the rules for a criterion row: key and item on insert, criterion code
    // and quantity limit before the post, and the state of the radio buttons after a post or
    // delete. They act on the dataset, so they hold no matter which button started the change.
    Q_CriterioExpedicao->AfterInsert = [this](data::TDataSet* d) { Q_CriterioExpedicaoAfterInsert(d); };
    Q_CriterioExpedicao->BeforePost = [this](data::TDataSet* d) { Q_CriterioExpedicaoBeforePost(d); };
    Q_CriterioExpedicao->AfterPost = [this](data::TDataSet*) { AjustaCriterioExpedicao(); };
    Q_CriterioExpedicao->AfterDelete = [this](data::TDataSet*) { AjustaCriterioExpedicao(); };
    // The export lines follow the same pattern: keys and material on insert, required values
    // before the post, and number formats after each opening.
    Q_ItemPedidoExportacao->AfterInsert = [this](data::TDataSet* d) { Q_ItemPedidoExportacaoAfterInsert(d); };
    Q_ItemPedidoExportacao->BeforePost = [this](data::TDataSet* d) { Q_ItemPedidoExportacaoBeforePost(d); };
    Q_ItemPedidoExportacao->AfterOpen = [this](data::TDataSet* d) { Q_ItemPedidoExportacaoAfterOpen(d); };
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate(vcl::TObject* Sender)
{
    // The base window does its own activation work first. The export setup follows because it
    // reads the order header and the current item.
    TF_DetailGrid5::FormActivate(Sender);
    ConfiguraExportacao();
}

// --- shared by the tabs

void TF_DigitacaoPedidoDetalheProduto::GravaItemAntesDoFilho()
{
    // With no edit in progress there is nothing pending to store, and the item is not put into
    // edit state needlessly.
    if (!ItemEditando())
        return;
    // A child row needs its item in the database, and the totals read by LeQuantidadePedido come
    // from the stored item, not from the screen. After storing, the item goes straight back into
    // edit state so that the user can carry on typing and the later DefineItem calls still work.
    Grava();
    Item()->Edit();
}

// Runs a lookup in the application's shared search window and returns the value of the chosen row,
// or null when nothing was chosen. The parameter resultado is the position of the returned column
// counted from 1: in the product lookup, whose columns are description and code, 2 returns the
// code.
rtl::Variant TF_DigitacaoPedidoDetalheProduto::PesquisaItem(const QString& sql, int resultado,
    int colunaPadrao, int operadorPadrao, bool comBusca, const QList<QPair<QString, rtl::Variant>>& valores,
    const QString& titulo)
{
    forms::TF_PesquisaGlobal5& pesquisa = forms::TF_PesquisaGlobal5::DaAplicacao(Application());
    forms::TParametrosPesquisa parametros;
    for (const auto& [nome, valor] : valores)
        parametros << forms::TParametroPesquisa{nome, valor};
    // The shared window gets its plain caption back however the lookup ends.
    const auto restaura = qScopeGuard([&] {
        // The caption is put back only if it was changed: with an empty titulo neither this nor
        // the line that sets it does anything. The guard is created before the caption is set, so
        // an error in Open is covered too.
        if (!titulo.isEmpty())
            pesquisa.SetCaption(QStringLiteral("Pesquisa"));
    });
    if (!titulo.isEmpty())
        pesquisa.SetCaption(titulo);
    return pesquisa.Open(sql, resultado, colunaPadrao, operadorPadrao,
        comBusca ? forms::pgWordSearch : forms::pgSingle, QString(), parametros);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaAbaCriterio()
{
    // After the order's own lock: a shipped item gets no new criteria either.
    const bool livre = NumeroItem("EXPEDIDO") <= 0;
    // Joins the shipped test to the state each control already has, so this method can only switch
    // controls off. A control locked by the order stays locked for an unshipped item, and an item
    // with EXPEDIDO of 5 has the whole list disabled.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBCheckBox1, Label18, DBEdit9, b_OrdemVenda,
             DBText9, Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15, B_Adiciona, B_Altera, B_Exclui})
        c->SetEnabled(c->Enabled() && livre);
    // Passes false so that merely showing an item changes visibility alone and does not write to
    // its fields.
    MostraDestinoAbate(TextoItem("TIPO_CLASSIFICACAO"), false);
    // Starts from the insert state. Only b_alteraClick sets 1, and Q_CriterioExpedicaoBeforePost
    // uses the value to decide whether an old quantity has to be taken out of the sum.
    situacao_alteracao = 0;
    AtualizaCriterios();
}

// --- sales order and slaughter destination

void TF_DigitacaoPedidoDetalheProduto::MostraDestinoAbate(const QString& tipoClassificacao, bool limpa)
{
    // The destination applies to classification CCO alone; for any other type its controls are
    // hidden.
    const bool cco = tipoClassificacao == QStringLiteral("CCO");
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15})
        c->SetVisible(cco);
    // With limpa set, a type that has no destination must not keep one out of sight, so code and
    // description are emptied together. There is no test for edit state here, unlike in the exit
    // handlers, so a caller passing true needs the item in edit state already.
    if (!cco && limpa) {
        DefineItem("ID_DESTINO_ABATE", rtl::Variant::Null());
        DefineItem("DESCRICAO_DESTINO_ABATE", rtl::Variant::Null());
    }
}

void TF_DigitacaoPedidoDetalheProduto::EditAbaKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState)
{
    if (Key != vcl::VK_F3)
        return;
    // Links each code edit to the button that opens its lookup, so F3 in the edit and a click on
    // the button run the same handler.
    const std::pair<vcl::TObject*, vcl::TSpeedButton*> botoes[] = {{DBEdit9, b_OrdemVenda},
        {dbedtDestinoAbate, btnDestinoAbate}, {DBEdit4, b_DescFaturamento}, {DBEdit6, btnUnidade}};
    // A disabled button is skipped, so the locks set for shipped items or a switched-off sales
    // order hold for the keyboard as well.
    for (const auto& [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled())
            botao->Click();
}

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(vcl::TObject*)
{
    if (DBEdit9->CanFocus())
        DBEdit9->SetFocus();
    // Offers only the sales orders that contain the item's product. The code is the first column,
    // hence 1 as the result column.
    const rtl::Variant ordem = PesquisaItem(
        QStringLiteral(R"(SELECT /*PRG# 271*/ ov.id_ordem_venda "Código", ov.descricao "Descrição"
  FROM vorta_ven.ordem_venda ov
 WHERE EXISTS (SELECT 1 FROM vorta_ven.ordem_venda_item oi
                WHERE oi.id_ordem_venda = ov.id_ordem_venda
                  AND oi.sequencial_produto = :sequencial_produto))"),
        1, 2, 3, true, {{QStringLiteral("sequencial_produto"), ValorItem("SEQUENCIAL_PRODUTO")}});
    // A null result means that no order was chosen. Leaving here keeps an unchanged item out of
    // edit state.
    if (ordem.IsNull())
        return;
    // EditaItem comes first because the field is about to be written and because DBEdit9Exit
    // returns at once when the item is not being edited. The exit handler is called by hand to
    // fetch the description, since the value was set by code and not by leaving the edit.
    EditaItem();
    DefineItem("ID_ORDEM_VENDA", ordem);
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(vcl::TObject*)
{
    if (!ItemEditando())
        return;
    // Fetches the description of the typed or chosen order. The result is stored as it comes, so a
    // code without a match is not refused here, in contrast to the destination and the invoicing
    // unit.
    DefineItem("DESC_ORDEM_VENDA",
        BuscaValor(this, QStringLiteral("VORTA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
            QStringLiteral("ID_ORDEM_VENDA"), QString(), ValorItem("ID_ORDEM_VENDA")));
}

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(vcl::TObject*)
{
    // For a shipped item the controls were disabled by HabilitaAbaCriterio. Going on would enable
    // them again whenever the box is not ticked.
    if (NumeroItem("EXPEDIDO") != 0)
        return;
    const bool desativada = DBCheckBox2->Checked();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit9, DBText9, b_OrdemVenda})
        c->SetEnabled(!desativada);
    DBEdit9->SetColor(desativada ? vcl::clMenu : vcl::clWindow);
    // With the validation switched off the item must not keep a sales order, so code and
    // description go together. They are written only while the item is being edited; otherwise
    // just the look of the controls changes.
    if (desativada && ItemEditando()) {
        DefineItem("ID_ORDEM_VENDA", rtl::Variant::Null());
        DefineItem("DESC_ORDEM_VENDA", rtl::Variant::Null());
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(vcl::TObject*)
{
    if (dbedtDestinoAbate->CanFocus())
        dbedtDestinoAbate->SetFocus();
    // A destination with null in ATIVO counts as active because of the NVL. dbedtDestinoAbateExit
    // repeats the same condition, so what this list offers is also accepted there; the two must be
    // changed together.
    const rtl::Variant destino = PesquisaItem(
        QStringLiteral(R"(SELECT /*PRG# 271*/ d.id_destino_abate "Código", d.descricao "Descrição",
       d.sigla "Sigla"
  FROM vorta_pec.destino_abate d
 WHERE NVL(d.ATIVO,1) = 1)"),
        1, 2, 3, true, {});
    if (destino.IsNull())
        return;
    EditaItem();
    DefineItem("ID_DESTINO_ABATE", destino);
    dbedtDestinoAbateExit(dbedtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(vcl::TObject*)
{
    if (!ItemEditando())
        return;
    // An emptied code is valid and only clears the description. Without this branch the search
    // below would find nothing for the null code and report it as not registered.
    if (ValorItem("ID_DESTINO_ABATE").IsNull()) {
        DefineItem("DESCRICAO_DESTINO_ABATE", rtl::Variant::Null());
        return;
    }
    const rtl::Variant descricao = BuscaValor(this, QStringLiteral("vorta_pec.destino_abate"),
        QStringLiteral("descricao"), QStringLiteral("id_destino_abate"), QStringLiteral("NVL(ATIVO,1) = 1 "),
        ValorItem("ID_DESTINO_ABATE"));
    if (descricao.IsNull()) {
        // A code that is unknown or inactive is refused, and the callback empties code and
        // description together, so the item does not keep a code whose name does not match.
        forms::Recusa(
            this, QStringLiteral("Destino Abate não cadastrado ou inativo!"), vcl::mtWarning, [this] {
                DefineItem("ID_DESTINO_ABATE", rtl::Variant::Null());
                DefineItem("DESCRICAO_DESTINO_ABATE", rtl::Variant::Null());
            });
    }
    DefineItem("DESCRICAO_DESTINO_ABATE", descricao);
}

// --- invoicing criterion

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(vcl::TObject*)
{
    if (DBEdit4->CanFocus())
        DBEdit4->SetFocus();
    // The code is the second column of this query, hence 2 as the result column. There is no
    // filter, so a product other than the one ordered can be chosen for the invoice.
    const rtl::Variant produto = PesquisaItem(
        QStringLiteral(R"(SELECT /*PRG# 271*/ p.Descricao "Descrição", p.Codigo_Produto "Cod. Produto"
  FROM VORTA_VEN.Produto p
 ORDER BY p.Descricao)"),
        2, 2, 3, true, {});
    if (produto.IsNull())
        return;
    EditaItem();
    DefineItem("CODIGO_PRODUTO_FATURAMENTO", produto);
    DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(vcl::TObject*)
{
    if (!ItemEditando())
        return;
    DefineItem("NOME_PRODUTO_FATURAMENTO",
        BuscaValor(this, QStringLiteral("vorta_ven.produto"), QStringLiteral("descricao"),
            QStringLiteral("codigo_produto"), QString(), ValorItem("CODIGO_PRODUTO_FATURAMENTO")));
}

namespace {

// The product whose unit conversions the invoicing unit must be among.
QString ProdutoDaConversao(const QString& faturamento, const QString& item)
{
    // The invoicing product wins when one is filled in, otherwise the item's own product is used.
    // A field of blanks counts as empty: "  " with item "1020" gives "1020". The unit lookup and
    // the check on leaving the unit both use this, so they judge a unit against the same product.
    return faturamento.trimmed().isEmpty() ? item.trimmed() : faturamento.trimmed();
}

} // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(vcl::TObject*)
{
    const QString produto
        = ProdutoDaConversao(TextoItem("CODIGO_PRODUTO_FATURAMENTO"), TextoItem("CODIGO_PRODUTO"));
    if (DBEdit6->CanFocus())
        DBEdit6->SetFocus();
    // Lists only units for which the product's material has a conversion, the same condition that
    // DBEdit6Exit checks for a typed unit. The code is in the second column, hence 2 as the first
    // number.
    const rtl::Variant unidade = PesquisaItem(
        QStringLiteral(R"(SELECT /*PRG# 271*/ u.descricao "Descrição", u.codigo_unidade_medida "Código"
  FROM VORTA_MAT.UNIDADE_MEDIDA u
 WHERE EXISTS (SELECT 1 FROM VORTA_MAT.CONVERSAO_UNIDADE c, VORTA_VEN.PRODUTO p
                WHERE c.unidade_medida_conversao = u.codigo_unidade_medida
                  AND c.codigo_material = p.codigo_material
                  AND p.codigo_produto = :codigo_produto))"),
        2, 1, 1, false, {{QStringLiteral("codigo_produto"), rtl::Variant(produto)}});
    if (unidade.IsNull())
        return;
    EditaItem();
    DefineItem("UNIDADE_MEDIDA_FATURAMENTO", unidade);
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(vcl::TObject*)
{
    if (!ItemEditando())
        return;
    const QString unidade = TextoItem("UNIDADE_MEDIDA_FATURAMENTO").trimmed();
    // An empty unit is allowed: only its description is cleared, and the conversion check is
    // skipped.
    if (unidade.isEmpty()) {
        DefineItem("DESC_UNIDADE_MEDIDA_FAT", rtl::Variant::Null());
        return;
    }
    // Looks for the unit among the product's conversions and not just in the table of units, so a
    // unit that exists but has no conversion for this product finds no row.
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT /*PRG# 271*/ U.DESCRICAO
  FROM VORTA_MAT.UNIDADE_MEDIDA U, VORTA_MAT.CONVERSAO_UNIDADE C, VORTA_VEN.PRODUTO P
 WHERE C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)"));
    forms::Vincula(*q,
        {{"CODIGO_UNIDADE_FATURAMENTO", unidade},
            {"CODIGO_PRODUTO",
                ProdutoDaConversao(TextoItem("CODIGO_PRODUTO_FATURAMENTO"), TextoItem("CODIGO_PRODUTO"))}});
    q->Open();
    // No row means that the unit is not among the product's conversions. The callback clears the
    // description alone; the typed code stays in the field for the user to correct.
    if (q->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade "
                           "de medida nas conversões de unidade do cadastro de produto."),
            vcl::mtWarning, [this] { DefineItem("DESC_UNIDADE_MEDIDA_FAT", rtl::Variant::Null()); });
    }
    DefineItem("DESC_UNIDADE_MEDIDA_FAT", q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento()
{
    // The exit event also comes when the user merely tabs through the fields, so nothing is
    // written unless the item is being edited. As an example, quantity 12.5 at a price of 3.2
    // gives a total of 40.
    if (!ItemEditando())
        return;
    // Not rounded.
    DefineItem("VALOR_TOTAL_FATURAMENTO",
        NumeroItem("QUANTIDADE_FATURAMENTO") * NumeroItem("VALOR_UNITARIO_FATURAMENTO"));
}

// --- expedition criteria

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterios()
{
    // The query is closed before the key is bound and opened again afterwards, so the rows always
    // belong to the item that is current at the time of the call. The add and delete buttons use
    // this for their reread as well.
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    Q_CriterioExpedicao->Open();
}

void TF_DigitacaoPedidoDetalheProduto::AjustaCriterioExpedicao()
{
    // Once a criterion exists, the radio buttons are locked to the type stored in the current row.
    // New rows take their type from these buttons, so the rows added to an item keep to one type.
    // To choose another type the existing rows must be deleted first.
    if (Q_CriterioExpedicao->Active() && !Q_CriterioExpedicao->IsEmpty()) {
        const QString criterio = Q_CriterioExpedicao->FieldByName(QStringLiteral("criterio"))->AsString();
        RBDataProducao->SetEnabled(false);
        RbDataValidade->SetEnabled(false);
        // A stored "P" marks production date and "V" expiry date. "L" matches neither and leaves
        // both unmarked, which is how the rest of the code recognises a quantity criterion.
        RBDataProducao->SetChecked(criterio == QStringLiteral("P"));
        RbDataValidade->SetChecked(criterio == QStringLiteral("V"));
    } else {
        // With no rows left the choice is free again. The marks themselves are left as they are,
        // so the last type used remains selected.
        RBDataProducao->SetEnabled(true);
        RbDataValidade->SetEnabled(true);
    }
    // Comes last because the visible columns are derived from the marks set above.
    AjustaColunasCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio()
{
    const bool datas = RBDataProducao->Checked() || RbDataValidade->Checked();
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        vcl::TColumn* c = DBGrid1->Columns()->Items(i);
        // With either date type chosen the grid shows the two dates and hides the quantity; with
        // neither it shows the quantity alone.
        c->SetVisible(c->FieldName() == QStringLiteral("QUANTIDADE") ? !datas : datas);
    }
}

void TF_DigitacaoPedidoDetalheProduto::RBDataClick(vcl::TObject*)
{
    AjustaColunasCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick(vcl::TObject*)
{
    // An item tied to a FIFO campaign gets its criteria automatically, so adding one by hand is
    // refused before the dialog is created.
    if (NumeroItem("ID_CAMPANHA_FIFO") != 0) {
        forms::Recusa(this,
            QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"),
            vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbYes});
    }
    ComDialogoCriterio(*this, [this](TDialogoCriterio& dialogo) {
        // The order counts: the item is stored first, because LeQuantidadePedido reads the
        // quantity from the database and would otherwise measure against the old one, and because
        // the new row refers to the item's key.
        GravaItemAntesDoFilho();
        situacao_alteracao = 0;
        LeQuantidadePedido();
        // Rereads the criteria after the dialog, also when NovoRegistro throws, so the grid shows
        // the stored rows.
        struct Reabre
        {
            TJanela* j;
            ~Reabre() { j->AtualizaCriterios(); }
        } reabre{this};
        dialogo.NovoRegistro(Q_CriterioExpedicao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::LeQuantidadePedido()
{
    Q_Peso->Close();
    Q_Peso->ParamByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    Q_Peso->Open();
    // Kept in a member because the limit is needed later, in Q_CriterioExpedicaoBeforePost, when
    // the dialog posts the row. The add and change buttons refresh it right before they open the
    // record.
    quantidade_pedido = Numero(Q_Peso, "quantidade");
}

void TF_DigitacaoPedidoDetalheProduto::b_alteraClick(vcl::TObject*)
{
    // The button's state is tested because a double click on the grid arrives here too and would
    // otherwise get round the lock on shipped items.
    if (!B_Altera->Enabled() || !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty())
        return;
    // Rows flagged as automatic are not to be changed by hand. The test comes before the dialog is
    // created, and before the item is stored.
    if (Numero(Q_CriterioExpedicao, "AUTOMATICO") == 1) {
        forms::Recusa(this,
            QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"),
            vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbYes});
    }
    ComDialogoCriterio(*this, [this](TDialogoCriterio& dialogo) {
        GravaItemAntesDoFilho();
        // The quantity must be taken before the dialog opens the row for editing, since afterwards
        // the field holds the new value. It is rounded to a whole number here and subtracted from
        // the stored sum when the row is posted.
        peso_anterior
            = ArredondaInteiro(rtl::Currency::FromDouble(Numero(Q_CriterioExpedicao, "quantidade")));
        // Tells the quantity check in Q_CriterioExpedicaoBeforePost that the stored sum already
        // contains this row.
        situacao_alteracao = 1;
        LeQuantidadePedido();
        dialogo.AlteraRegistro(Q_CriterioExpedicao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(vcl::TObject*)
{
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty())
        return;
    if (Numero(Q_CriterioExpedicao, "AUTOMATICO") == 1) {
        forms::Recusa(this,
            QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"),
            vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbYes});
    }
    // Deleting needs neither the stored item nor the quantity limit, since removing a criterion
    // can only lower the sum, so only the reread after the dialog is kept from the other two
    // actions.
    ComDialogoCriterio(*this, [this](TDialogoCriterio& dialogo) {
        struct Reabre
        {
            TJanela* j;
            ~Reabre() { j->AtualizaCriterios(); }
        } reabre{this};
        dialogo.ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    });
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert(data::TDataSet* DataSet)
{
    // The key is drawn when the row is created because the insert statement sends
    // id_criterio_expedicao itself. The item key is filled in at the same point, so every row
    // starts out attached to the current item.
    DataSet->FieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))
        ->SetAsFloat(ProximoSequencial(this, QStringLiteral("Vorta_Ven.SQ_Criterio_Expedicao")));
    DataSet->FieldByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(data::TDataSet* DataSet)
{
    auto campo = [DataSet](const char* nome) { return DataSet->FieldByName(QLatin1String(nome)); };
    campo("usuario_criacao")->SetAsString(RetornaUsuario(this));
    // The dates are copied from the editors of the open dialog. When no dialog is set, the row
    // keeps the dates it has. An empty editor becomes null and not a default date.
    if (TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* d
        = F_DigitacaoPedidoDetalheProdutoCriterioExpedicao) {
        auto data = [](vcl::TDBDateEdit* e) {
            return e->IsEmptyDate() ? rtl::Variant::Null() : rtl::Variant(e->Date());
        };
        campo("data_inicial")->SetValue(data(d->AdrockDBDateTimeEdit1));
        campo("data_final")->SetValue(data(d->AdrockDBDateTimeEdit2));
    }
    const bool porData = RBDataProducao->Checked() || RbDataValidade->Checked();
    // A row keeps only the data of its own type: a date criterion loses its lot number, any other
    // loses both dates. This runs after the dates were copied from the dialog, so values left over
    // in the editors are removed again.
    if (porData) {
        campo("numero_lote")->Clear();
    } else {
        campo("data_inicial")->Clear();
        campo("data_final")->Clear();
    }
    // Stores the type as "P" for production date, "V" for expiry date or "L" when neither is
    // marked. AjustaCriterioExpedicao reads the same letters back, so both places have to agree.
    campo("criterio")
        ->SetAsString(RBDataProducao->Checked() ? QStringLiteral("P")
                : RbDataValidade->Checked()     ? QStringLiteral("V")
                                                : QStringLiteral("L"));
    // The limit applies to items sold by the unit. For other unit types the row is accepted
    // without comparing quantities.
    const QString unidade = TextoItem("TIPO_UNIDADE_MEDIDA");
    if (unidade != QStringLiteral("U") && unidade != QStringLiteral("UN"))
        return;
    // The sum comes from the database, so it does not hold the value now being posted. On an
    // insert the new row is absent from it, and on a change it still contains the row's old
    // quantity.
    auto soma = kalder2::Consulta(this,
        QStringLiteral(
            R"( SELECT /*PRG# 271*/ sum(decode(i.tipo_unidade_medida, 'U', c.quantidade)) quantidade
   FROM vorta_ven.criterio_expedicao c
   JOIN vorta_ven.item_pedido i ON i.sequencial_item_pedido = c.sequencial_item_pedido
  WHERE c.sequencial_item_pedido = :sequencial_item_pedido)"));
    soma->ParamByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    soma->Open();
    const double guardado = Numero(soma.get(), "quantidade");
    const double digitado = Numero(DataSet, "quantidade");
    // Example with 100 stored in all: a new row of 30 gives 130. Changing a row from 40 to 60
    // gives 100 - 40 + 60 = 120; without the subtraction the row would count twice. The result may
    // equal quantidade_pedido but not exceed it.
    const double total = situacao_alteracao == 1 ? guardado - peso_anterior + digitado : guardado + digitado;
    if (total > quantidade_pedido) {
        forms::Recusa(this,
            QStringLiteral("Quantidade do critério(") + rtl::FloatToStr(total)
                + QStringLiteral(") deve ser menor ou igual a quantidade do Pedido(")
                + rtl::FloatToStr(quantidade_pedido)
                + QStringLiteral(")!!\n\nObs: Aqui é considerado a quantidade da composição do produto."),
            vcl::mtWarning);
    }
}

// --- reservations

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva()
{
    const double chave = NumeroItem("SEQUENCIAL_ITEM_PEDIDO");
    // The two lists and the total are read again with the same key, so the figures below always
    // match the reservations shown in the grids.
    for (data::TQuery* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_item_pedido"))->SetAsFloat(chave);
        q->Open();
    }
    const int quantidade = ArredondaInteiro(rtl::Currency::FromDouble(NumeroItem("QUANTIDADE")));
    // Item quantity less reservations, both rounded to whole numbers: 50 ordered and 45 reserved
    // leave 5. The value becomes negative when more is reserved than ordered.
    const int faltam
        = quantidade - ArredondaInteiro(rtl::Currency::FromDouble(Numero(Q_Reserva, "TOTAL_RESERVA")));
    // Anything below 1 is shown as "0", so too many reservations do not appear as a negative
    // number. Otherwise the mask gives at least two digits, 5 becoming "05".
    lblFaltamValor->SetCaption(
        faltam < 1 ? QStringLiteral("0") : rtl::FormatFloat(QStringLiteral("00"), faltam));
    lblTotalDoITemValor->SetCaption(rtl::FormatFloat(QStringLiteral("00"), quantidade));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(vcl::TObject*)
{
    auto* dialogo = new TF_DigitacaoPedidoDetalheReservaCaixa(this);
    // The dialog is given the item's product before it is shown, so it opens for the product that
    // was ordered.
    dialogo->Abre(NumeroItem("SEQUENCIAL_PRODUTO"));
    dialogo->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(vcl::TObject*)
{
    auto* dialogo = new TF_DigitacaoPedidoDetalheReservaPallet(this);
    dialogo->Abre(NumeroItem("SEQUENCIAL_PRODUTO"));
    dialogo->ShowModal();
}

// Shared by the box and pallet buttons, which differ only in question, table and key. The key name
// does triple duty: it is the field read from the list, the column in the condition and the name
// of the parameter, so it must be spelled to suit all three.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReserva(
    data::TQuery* q, const QString& pergunta, const QString& tabela, const QString& chave)
{
    // A list that is closed or empty has no current row to delete, so the user is not even asked.
    if (!q->Active() || q->IsEmpty())
        return;
    if (Application()->MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    auto exclui = kalder2::Consulta(this,
        QStringLiteral("delete ") + tabela + QStringLiteral(" \n  where ") + chave + QStringLiteral(" = :")
            + chave + QLatin1Char(' '));
    // The key is taken from the current row while the list is still open, since the list is closed
    // further down.
    exclui->ParamByName(chave)->SetAsFloat(q->FieldByName(chave)->AsFloat());
    // Committed at once, as the reservation itself was.
    data::TUnitOfWork unidade(forms::ConexaoDe(*exclui));
    // Runs inside the unit of work opened on the same connection, and only the Commit that follows
    // makes it final. The lists are read again after that, so they show the committed state.
    exclui->ExecSQL();
    unidade.Commit();
    q->Close();
    q->Open();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(vcl::TObject*)
{
    ExcluiReserva(Q_ReservaCaixa, QStringLiteral("Deseja excluir a Caixa da reserva?"),
        QStringLiteral("vorta_ven.item_reserva_caixa"), QStringLiteral("id_item_reserva_caixa"));
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(vcl::TObject*)
{
    ExcluiReserva(Q_ReservaPallet, QStringLiteral("Deseja excluir o Pallet da reserva?"),
        QStringLiteral("vorta_ven.item_reserva_pallet"), QStringLiteral("id_item_reserva_pallet"));
}

// --- export

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao()
{
    // Both are hidden before anything is checked, so every early return below leaves them hidden.
    // The window can be activated repeatedly, and this also wipes out what an earlier call had
    // shown.
    GroupBoxExp->SetVisible(false);
    TabSheetExport->SetTabVisible(false);
    auto config
        = kalder2::Consulta(this, QStringLiteral("select utiliza_exportacao \n  from vorta.config_vorta "));
    config->Open();
    if (Numero(config.get(), "utiliza_exportacao") != 0)
        return;
    auto categoria = kalder2::Consulta(this,
        QStringLiteral(R"(select /*PRG# 271*/ nvl(c.venda_exportacao_indireta, 0) venda_exportacao_indireta,
       c.sub_operacao
  from vorta_ven.categoria_pedido c
 where c.sequencial_categoria_pedido = :sequencial_categoria_pedido)"));
    // The category belongs to the order, not to the item, so it is read from the header and
    // applies alike to all its items.
    categoria->ParamByName(QStringLiteral("sequencial_categoria_pedido"))
        ->SetValue(ValorCabecalho(
            *F_DigitacaoPedidoDetalhe->MainTable, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    categoria->Open();
    // The export page is only for categories whose sub-operation is EXP. An order whose category
    // is not found is treated like one of another kind.
    if (categoria->IsEmpty()
        || categoria->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() != QStringLiteral("EXP"))
        return;
    TabSheetExport->SetTabVisible(true);
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    // The buttons for referenced invoices work only while the order is not closed and was not
    // derived from another order. The page itself stays visible in both cases, so existing lines
    // can still be read.
    Panel5expindireta->SetEnabled(NumeroCabecalho(*d.MainTable, QStringLiteral("FECHADO")) != 1
        && CabecalhoNulo(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    // Referenced invoices exist only for indirect exports. This is where the item key is bound to
    // the export lines; the later rereads in ComLinhasExportacao depend on it.
    if (Numero(categoria.get(), "venda_exportacao_indireta") == 1) {
        GroupBoxExp->SetVisible(true);
        Q_ItemPedidoExportacao->Close();
        Q_ItemPedidoExportacao->ParamByName(QStringLiteral("sequencial_item_pedido"))
            ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
        Q_ItemPedidoExportacao->Open();
        // For an indirect export the choice is fixed at index 1 and then locked, so the user
        // cannot move away from it.
        AdrockDBRadioGroup2->SetItemIndex(1);
        AdrockDBRadioGroup2->SetEnabled(false);
    }
}

double TF_DigitacaoPedidoDetalheProduto::PesoUnitarioExportacao()
{
    const double medio = NumeroItem("PESO_MEDIO");
    // The average weight on the item has priority and saves the query. Only when it is 0 is the
    // stored item consulted: its peso_medio_estoque if filled, otherwise the product's net weight.
    // An item without a stored row gives 0.
    if (medio != 0)
        return medio;
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(select /*PRG# 271*/ nvl(it.peso_medio_estoque,pr.peso_liquido) peso
  from vorta_ven.item_pedido it, vorta_ven.produto pr
 where pr.sequencial_produto = it.sequencial_produto
   and it.sequencial_item_pedido = :sequencial_item_pedido)"));
    q->ParamByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    q->Open();
    return Numero(q.get(), "peso");
}

void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(vcl::TObject*)
{
    // Any index other than 0 shows the item's quantity as it is. Index 0 goes through the unit
    // weight below, the same split that validaQuantidadeExpIndireta makes.
    if (dbRgTipoUnidadeMedida->ItemIndex() != 0) {
        lblpesoexpr->SetCaption(QStringLiteral("Quilos"));
        lblQuantExpt->SetCaption(rtl::FloatToStr(NumeroItem("QUANTIDADE")));
        return;
    }
    const QString unidade = TextoItem("TIPO_UNIDADE_MEDIDA");
    if ((unidade == QStringLiteral("UN") || unidade == QStringLiteral("U"))
        && NumeroItem("PESO_MEDIO") == 0) {
        // Without an average weight, PesoUnitarioExportacao has to read the item from the
        // database, so a pending item is stored before the weight is asked for.
        GravaItemAntesDoFilho();
        EditaItem();
        DefineItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
    }
    lblpesoexpr->SetCaption(QStringLiteral("Unidade"));
    // Number of units times the weight of one: 40 units of 2.5 show 100.
    // validaQuantidadeExpIndireta compares the exported total with this same product.
    lblQuantExpt->SetCaption(rtl::FloatToStr(NumeroItem("QUANTIDADE_ITEM") * PesoUnitarioExportacao()));
}

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(vcl::TObject*)
{
    // ComLinhasExportacao checks that the dialog exists before it runs the action, so the pointer
    // is used without a test here and in the two handlers below.
    ComLinhasExportacao(
        *this, [this] { F_DigitacaoPedidoDetalheProdutoExportacao->NovoRegistro(Q_ItemPedidoExportacao); });
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(vcl::TObject*)
{
    // Checked before the shared wrapper runs, because that one would store the item and reread the
    // lines even though there is no line to change.
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    ComLinhasExportacao(
        *this, [this] { F_DigitacaoPedidoDetalheProdutoExportacao->AlteraRegistro(Q_ItemPedidoExportacao); });
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(vcl::TObject*)
{
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    ComLinhasExportacao(*this, [this] {
        F_DigitacaoPedidoDetalheProdutoExportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    });
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert(data::TDataSet* DataSet)
{
    // The key is drawn from the sequence as soon as the line is created, since the insert
    // statement sends it itself. The item key ties the line to the current item.
    DataSet->FieldByName(QStringLiteral("id_item_pedido_exportacao"))
        ->SetAsFloat(ProximoSequencial(this, QStringLiteral("vorta_Ven.sq_item_pedido_exportacao")));
    DataSet->FieldByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    // The material is derived from the item's product and not typed. It matters for display too:
    // the purchased quantity in the query counts only invoice entries with this material.
    DataSet->FieldByName(QStringLiteral("codigo_material"))
        ->SetValue(BuscaValor(this, QStringLiteral("vorta_ven.produto"), QStringLiteral("codigo_material"),
            QStringLiteral("sequencial_produto"), QString(), ValorItem("SEQUENCIAL_PRODUTO")));
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(data::TDataSet* DataSet)
{
    TF_DigitacaoPedidoDetalheProdutoExportacao* d = F_DigitacaoPedidoDetalheProdutoExportacao;
    // The control to focus is captured by value and may be null, when no dialog is open or when it
    // cannot take the focus; the refusal is then shown without moving the focus.
    auto recusa = [this](const QString& texto, vcl::TWinControl* foco) {
        forms::Recusa(this, texto, vcl::mtError, [foco] {
            if (foco && foco->CanFocus())
                foco->SetFocus();
        });
    };
    // Text made only of blanks counts as missing. This check comes before the one on the quantity,
    // so with both wrong the registration number is reported first.
    if (DataSet->FieldByName(QStringLiteral("numero_re"))->AsString().trimmed().isEmpty())
        recusa(QStringLiteral(
                   "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor "
                   "verifique!"),
            d ? d->DBEditRE : nullptr);
    // A null quantity reads as 0 and is refused in the same way as zero or a negative one.
    if (Numero(DataSet, "quantidade_exportada") <= 0)
        recusa(
            QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
            d ? d->DBEditqtd : nullptr);
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterOpen(data::TDataSet* DataSet)
{
    // Only the display changes, to three decimals; the stored values keep their precision. It is
    // done after each opening because the fields are looked up in the opened dataset, and a field
    // that is absent is skipped.
    for (const char* campo : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
        if (data::TField* f = DataSet->FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral("###,###0.000"));
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta()
{
    // The check makes sense only where lines can be entered, so it relies on the visibility that
    // ConfiguraExportacao has set: page and group both visible means an indirect export. Orders
    // with FECHADO other than 0 are not checked.
    if (!TabSheetExport->TabVisible() || !GroupBoxExp->Visible()
        || NumeroCabecalho(*F_DigitacaoPedidoDetalhe->MainTable, QStringLiteral("FECHADO")) != 0)
        return;
    // At index 0 the quantity is units times unit weight, 40 times 2.5 being 100; otherwise it is
    // the item's quantity. The weight is not looked up in the second case, which avoids a needless
    // query.
    const double peso = dbRgTipoUnidadeMedida->ItemIndex() == 0 ? PesoUnitarioExportacao() : 0;
    const double quantidade = dbRgTipoUnidadeMedida->ItemIndex() == 0 ? NumeroItem("QUANTIDADE_ITEM") * peso
                                                                      : NumeroItem("QUANTIDADE");
    // The exported total comes from the stored lines, so lines must be posted and applied before
    // this runs. With no lines the NVL gives 0 and the difference becomes minus the whole item
    // quantity, so an indirect export without any line is refused too.
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(select /*PRG# 271*/ nvl((select round(sum(ipl.quantidade_exportada),3)
                          from vorta_ven.item_pedido_exportacao ipl
                         where ipl.sequencial_item_pedido = :sequencial_item_pedido), 0) exportado,
       nvl((select round(sum(ipl.quantidade_exportada),3)
              from vorta_ven.item_pedido_exportacao ipl
             where ipl.sequencial_item_pedido = :sequencial_item_pedido), 0) - :QTDE diferenca
  from dual)"));
    forms::Vincula(
        *q, {{"sequencial_item_pedido", NumeroItem("SEQUENCIAL_ITEM_PEDIDO")}, {"QTDE", quantidade}});
    q->Open();
    const double exportado = Numero(q.get(), "exportado");
    const double diferenca = Numero(q.get(), "diferenca");
    if (diferenca == 0)
        return;
    // The sign of the difference chooses the wording: 120 exported against 100 ordered gives 20
    // and "maior", 80 against 100 gives -20 and "menor". Both figures go into the message so that
    // the user can see which one to correct.
    forms::Recusa(this,
        QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada "
                       "está ")
            + (diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor"))
            + QStringLiteral(" que a quantidade do item do Pedido! Quantidade exportada:")
            + rtl::FloatToStr(exportado) + QStringLiteral(", Quantidade do pedido:")
            + rtl::FloatToStr(quantidade) + QStringLiteral(".  Por Favor verifique!"),
        vcl::mtError, [this] { FocaEditAposMensagem(); });
}

} // namespace kalder2
