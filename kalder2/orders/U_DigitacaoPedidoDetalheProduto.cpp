/*
 * Runs the window in which one item of an order is typed or changed, from product and campaign to
 * quantity, price, commission and stock figures. The controls are created, laid out and then
 * connected to their handlers, and the bound ones write straight into the order detail's
 * Q_Item_Pedido row, which the Item helpers read and set as well. Showing the window runs a fixed
 * list of steps that read the order header, lock or release fields and load figures. Leaving the
 * product checks it and proposes unit, shipping mode, price and commission; later field exits
 * refresh weight and total and can store the row and start the next.
 */
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/CabecalhoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "lang/LangTable.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// The caption is blanked so that no text shows behind the controls later placed on the panel.
vcl::TPanel* Painel(rtl::TComponent* owner, const char* nome)
{
    auto* p = rtl::Novo<vcl::TPanel>(owner, QLatin1String(nome));
    p->SetCaption(QString());
    return p;
}

// Reads a column as a number, giving 0 both when the dataset lacks the column and when its value
// is null. Callers that test a flag with == 1 therefore take a missing flag as switched off; where
// null and 0 must differ, the value itself has to be tested instead.
double NumeroDe(data::TDataSet* d, const char* campo)
{
    data::TField* f = d->FindField(QLatin1String(campo));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

// A figure as the window shows it: thousands with ".", decimals with ",".
QString Formata(const char* formato, double valor)
{
    // With the format ",0.000" the value 1234.5 reads 1.234,500.
    return rtl::FormatFloat(QLatin1String(formato), valor);
}

} // namespace

// The order of the calls matters. Layout and event hookup dereference the controls, so
// CriaComponentes and CriaAbas come first, and Created comes last, when Liga has already assigned
// OnCreate. The pointer to the order window is taken from the owning detail, so the detail must
// have it set before this window is built.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* owner)
    : TF_DetailGrid5(owner)
    , F_DigitacaoPedidoDetalhe(owner)
    , F_DigitacaoPedido(owner->F_DigitacaoPedido)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    SetCaption(QStringLiteral("Detalhe Itens"));
    CriaComponentes();
    CriaAbas();
    Dispoe();
    DispoeAbas();
    Liga();
    LigaAbas();
    Created();
}

void TF_DigitacaoPedidoDetalheProduto::FormCreate(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = Codigo_Produto;
    // Owned by this window, so it is freed with it.
    F_DigitacaoPedidoDetalheProdutoExportacao = new TF_DigitacaoPedidoDetalheProdutoExportacao(this);
    MostraPainelCampanha(false);
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() = default;

void TF_DigitacaoPedidoDetalheProduto::CriaComponentes()
{
    // The controls for the item share this one data source, which belongs to the order detail.
    // Typing in any of them changes the detail's current item row directly; the window keeps no
    // copy of the row.
    data::TDataSource* item = F_DigitacaoPedidoDetalhe->DS_Item_Pedido;
    CriaPaginas();
    CriaTabelaPreco(item);
    CriaCamposItem(item);
    CriaEstoqueVenda();
    CriaDisponibilidade();
    CriaComissao();
}

// The page control and its pages.
void TF_DigitacaoPedidoDetalheProduto::CriaPaginas()
{
    PageControl1 = rtl::Novo<vcl::TPageControl>(this, QStringLiteral("PageControl1"));
    auto aba = [this](const char* nome, const char* caption) {
        auto* a = rtl::Novo<vcl::TTabSheet>(this, QLatin1String(nome));
        a->SetPageControl(PageControl1);
        // The captions carry accents, which take two bytes each in UTF-8; read as Latin-1, like
        // the plain component names, each accented letter would show as two characters.
        a->SetCaption(QString::fromUtf8(caption));
        return a;
    };
    TabSheet1 = aba("TabSheet1", "Geral");
    TabSheet2 = aba("TabSheet2", "Critério Expedição");
    TabSheet3 = aba("TabSheet3", "Critério Faturamento");
    tabObs = aba("tabObs", "Observação");
    TabSheetExport = aba("TabSheetExport", "Exportação");
}

// The item's own price table.
void TF_DigitacaoPedidoDetalheProduto::CriaTabelaPreco(data::TDataSource* item)
{
    // The query starts without SQL because its text depends on the order. MostraTabelaDoItem
    // writes it when the window is shown, and only in multi-table mode.
    Q_TabelaPreco = kalder2::NovaQuery(this, QStringLiteral("Q_TabelaPreco"), QString());
    dsTabelaPreco = rtl::Novo<data::TDataSource>(this, QStringLiteral("dsTabelaPreco"));
    dsTabelaPreco->SetDataSet(Q_TabelaPreco);
    pnlTabelaPreco = Painel(this, "pnlTabelaPreco");
    cmbTabelaPreco = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("cmbTabelaPreco"));
    // The combo lists DESCRICAO from Q_TabelaPreco but stores the row's key in the item's own
    // SEQUENCIAL_TABELA_PRECO, so the list source and the data source are different datasets.
    cmbTabelaPreco->SetDataSource(item);
    cmbTabelaPreco->SetDataField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    cmbTabelaPreco->SetListSource(dsTabelaPreco);
    cmbTabelaPreco->SetKeyField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    cmbTabelaPreco->SetListField(QStringLiteral("DESCRICAO"));
}

// The item's product, unit, quantities, prices, campaign and client codes.
void TF_DigitacaoPedidoDetalheProduto::CriaCamposItem(data::TDataSource* item)
{
    Codigo_Produto = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("Codigo_Produto"), item, QStringLiteral("CODIGO_PRODUTO"));
    B_Produto = forms::NovoBotao(
        this, QStringLiteral("B_Produto"), QStringLiteral("..."), QStringLiteral("Produtos"));
    DBText1 = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("DBText1"), item, QStringLiteral("NOME"));
    dbRgTipoUnidadeMedida = rtl::Novo<vcl::TDBRadioGroup>(this, QStringLiteral("dbRgTipoUnidadeMedida"));
    dbRgTipoUnidadeMedida->SetCaption(QStringLiteral("Tipo de Medida"));
    dbRgTipoUnidadeMedida->Items()->SetText(QStringLiteral("Unidade\nQuilos"));
    // Values pair with the captions by position: Unidade stores U and Quilos stores P. The weight,
    // price and total calculations test these letters, so a change here has to reach them too.
    dbRgTipoUnidadeMedida->SetValues({QStringLiteral("U"), QStringLiteral("P")});
    dbRgTipoUnidadeMedida->SetDataSource(item);
    dbRgTipoUnidadeMedida->SetDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    AdrockDBRadioGroup2 = rtl::Novo<vcl::TDBRadioGroup>(this, QStringLiteral("AdrockDBRadioGroup2"));
    AdrockDBRadioGroup2->SetCaption(QStringLiteral("Forma de Expedição"));
    AdrockDBRadioGroup2->Items()->SetText(QStringLiteral("Leitor\nManual"));
    // By position, Leitor stores L at index 0 and Manual stores B at index 1. The code that shows
    // the auxiliary quantity tests the index, while the stock display tests the letter.
    AdrockDBRadioGroup2->SetValues({QStringLiteral("L"), QStringLiteral("B")});
    AdrockDBRadioGroup2->SetDataSource(item);
    AdrockDBRadioGroup2->SetDataField(QStringLiteral("MODO_EMBARQUE"));
    DBEdit2 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit2"), item, QStringLiteral("QUANTIDADE"));
    DBText5 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText5"), item, QStringLiteral("DESC_UNIDADE"));
    pnlRefaturamento = Painel(this, "pnlRefaturamento");
    // Stays hidden until TravaPedidoFechado finds a re-billed order whose item is sold by the
    // kilo.
    pnlRefaturamento->SetVisible(false);
    edtQtdeExpedido = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtQtdeExpedido"), item, QStringLiteral("QUANTIDADE_EXPEDIDO"));
    pnlItemPedidoQtdeAuxiliar = Painel(this, "pnlItemPedidoQtdeAuxiliar");
    DBEdit10 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit10"), item, QStringLiteral("QUANTIDADE_AUXILIAR"));
    DBEdit3 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit3"), item, QStringLiteral("VALOR_UNITARIO"));
    DBEdit5
        = forms::NovoLigado<vcl::TDBEdit>(this, QStringLiteral("DBEdit5"), item, QStringLiteral("DESCONTO"));
    // The visibility of this field and of DBEdit1 tells the price exit whether it is the last
    // field of the row, so showing or hiding them also changes when the row gets stored.
    DBEdit5->SetVisible(false);
    DBEdit1
        = forms::NovoLigado<vcl::TDBEdit>(this, QStringLiteral("DBEdit1"), item, QStringLiteral("COMISSAO"));
    Label9 = forms::NovoRotulo(this, QStringLiteral("Label9"), QStringLiteral("Comissão"));
    Label12 = forms::NovoRotulo(this, QStringLiteral("Label12"), QStringLiteral("%"));
    DBText3 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText3"), item, QStringLiteral("VALOR_TOTAL"));
    DBText4 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText4"), item, QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"));
    lbDescMedia = forms::NovoRotulo(this, QStringLiteral("lbDescMedia"), QStringLiteral("Peso Médio :"));
    lbMedia = forms::NovoRotulo(this, QStringLiteral("lbMedia"), QStringLiteral("0,000"));
    lb_descricao_preco = forms::NovoRotulo(this, QStringLiteral("lb_descricao_preco"), QString());
    PnlItemPedidoCampanhaFIFO = Painel(this, "PnlItemPedidoCampanhaFIFO");
    edtI_CamanhaFIFO = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtI_CamanhaFIFO"), item, QStringLiteral("ID_CAMPANHA_FIFO"));
    B_Campanha = forms::NovoBotao(
        this, QStringLiteral("B_Campanha"), QStringLiteral("..."), QStringLiteral("Campanhas"));
    DBText13 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText13"), item, QStringLiteral("DESCRICAO_CAMPANHA"));
    lbCampanha = forms::NovoRotulo(this, QStringLiteral("lbCampanha"), QStringLiteral("Campanha"));
    lbCampanhaEsperada = forms::NovoRotulo(this, QStringLiteral("lbCampanhaEsperada"),
        QStringLiteral(
            "Produto em campanha FIFO: informe a campanha (F3 pesquisa) ou siga sem ela com Enter."));
    lbCampanhaEsperada->SetVisible(false);
    pnlProdutoCliente = Painel(this, "pnlProdutoCliente");
    edtItemPedidoCliente = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtItemPedidoCliente"), item, QStringLiteral("CODIGO_ITEM_PEDIDO_CLIENTE"));
    edtCodigoProdutoCliente = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtCodigoProdutoCliente"), item, QStringLiteral("CODIGO_PRODUTO_CLIENTE"));
    pnlDesativarValidacaoOrdemVenda = Painel(this, "pnlDesativarValidacaoOrdemVenda");
    DBEdit6 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit6"), item, QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"));
}

// The stock for sale and its refresh.
void TF_DigitacaoPedidoDetalheProduto::CriaEstoqueVenda()
{
    // The two halves of the union exclude each other through VERSAO_ESTOQUE_COMERCIAL: 1 reads the
    // production balance by company and warehouse, 2 the commercial balance by warehouse alone,
    // and another setting yields no row. The column names come from the first half, so both must
    // list quantity and weight in the same order. CODIGO_PRODUTO occurs several times in the text
    // and stands for one value.
    Q_Estoque_venda = kalder2::NovaQuery(this, QStringLiteral("Q_Estoque_venda"),
        QStringLiteral(
            R"(SELECT /*PRG# 271*/ E.DISPONIVEL_CAIXA, E.DISPONIVEL_PESO, NVL(PR.UNIDADE_PESO, PR.UNIDADE) UNIDADE_MEDIDA
  FROM VORTA_VEN.PRODUTO PR,
       (SELECT S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO
          FROM VORTA.CONFIG_VORTA C,
               TABLE(VORTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,
                   (SELECT M.CODIGO_MATERIAL FROM VORTA_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO),
                   TRUNC(SYSDATE), :DATA_EMBARQUE)) S
         WHERE C.VERSAO_ESTOQUE_COMERCIAL = 1
        UNION ALL
        SELECT S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL
          FROM VORTA.CONFIG_VORTA C,
               TABLE(VORTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,
                   (SELECT M.CODIGO_MATERIAL FROM VORTA_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO),
                   TRUNC(SYSDATE), :DATA_EMBARQUE)) S
         WHERE C.VERSAO_ESTOQUE_COMERCIAL = 2) E
 WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"));
    DS_Estoque_venda = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Estoque_venda"));
    DS_Estoque_venda->SetDataSet(Q_Estoque_venda);
    gbEstoqueVirtual = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbEstoqueVirtual"));
    gbEstoqueVirtual->SetCaption(QStringLiteral("Estoque Comercial"));
    DBText10 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText10"), DS_Estoque_venda, QStringLiteral("DISPONIVEL_CAIXA"));
    DBText11 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText11"), DS_Estoque_venda, QStringLiteral("DISPONIVEL_PESO"));
    btnAtualizaEstoque = forms::NovoBotao(
        this, QStringLiteral("btnAtualizaEstoque"), QStringLiteral("Atualizar"), QStringLiteral("Atualizar"));
}

// The availability and its refresh.
void TF_DigitacaoPedidoDetalheProduto::CriaDisponibilidade()
{
    // The inner select gives the function's result a name, so that both the quantity and the
    // weight derived from it can use it. The weight is that quantity times the product's net
    // weight, with a null net weight counting as 0: 40 available at 2.5 gives 100.
    Q_Disponibilidade = kalder2::NovaQuery(this, QStringLiteral("Q_Disponibilidade"),
        QStringLiteral(
            R"(select /*PRG# 271*/ d.disponivel, d.disponivel * nvl(p.peso_liquido, 0) disponivel_peso,
       nvl(p.unidade_peso, p.unidade) unidade_medida
  from vorta_ven.produto p,
       (select vorta_ven.pkg_disponibilidade_produto.estoque_disponivel_cota(:p_codigo_empresa,
               :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,
               :p_id_campanha_fifo) disponivel from dual) d
 where p.sequencial_produto = :p_sequencial_produto)"));
    DS_Disponibilidade = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Disponibilidade"));
    DS_Disponibilidade->SetDataSet(Q_Disponibilidade);
    gbEstoqueDisponibilidade = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbEstoqueDisponibilidade"));
    gbEstoqueDisponibilidade->SetCaption(QStringLiteral("Estoque Vendas (Cota)"));
    DBText16 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText16"), DS_Disponibilidade, QStringLiteral("DISPONIVEL"));
    DBText17 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText17"), DS_Disponibilidade, QStringLiteral("DISPONIVEL_PESO"));
    SpeedButton1 = forms::NovoBotao(
        this, QStringLiteral("SpeedButton1"), QStringLiteral("Atualizar"), QStringLiteral("Atualizar"));
}

// The user's commission permissions and the item's commission.
void TF_DigitacaoPedidoDetalheProduto::CriaComissao()
{
    // USER is the database session's user, so these permissions follow the database login. Null
    // permissions read as 0, which leaves the right switched off.
    Q_Parametro_Funcionario = kalder2::NovaQuery(this, QStringLiteral("Q_Parametro_Funcionario"),
        QStringLiteral(
            R"(SELECT /*PRG# 271*/ NVL(F.PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO,
       NVL(F.MODO_ALTERACAO_COMISSAO, 0) MODO_ALTERACAO_COMISSAO,
       NVL(F.PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO,
       NVL(F.VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO
  FROM VORTA_RH.FUNCIONARIO F
 WHERE UPPER(F.USERNAME) = USER)"));
    // The outer joins keep the order's row when the representative has no commission type or the
    // company has no parameters. A null ID_TIPO_COMISSAO in the result then tells Comissao that no
    // type is set.
    Q_Comissao = kalder2::NovaQuery(this, QStringLiteral("Q_Comissao"),
        QStringLiteral(R"(SELECT /*PRG# 271*/ NVL(C.UTILIZA_COMISSAO_PEDIDO, 0) UTILIZA_COMISSAO_PEDIDO,
       R.ID_TIPO_COMISSAO, T.COMPOSICAO,
       NVL(PA.ALTERA_COMISSAO_ITEM_PEDIDO, 0) ALTERA_COMISSAO_ITEM_PEDIDO
  FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN VORTA_VEN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO
  LEFT JOIN VORTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 CROSS JOIN VORTA.CONFIG_VORTA C
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    // Sorted with the highest order number first, because the reader takes just the first row: the
    // latest code this client used for the product. The current order is left out, so a code typed
    // in it is not offered back.
    Q_CodigoProdutoClienteAnterior
        = kalder2::NovaQuery(this, QStringLiteral("Q_CodigoProdutoClienteAnterior"),
            QStringLiteral(R"(SELECT /*PRG# 271*/ IP.CODIGO_PRODUTO_CLIENTE
  FROM VORTA_VEN.ITEM_PEDIDO IP, VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
   AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND IP.CODIGO_PRODUTO_CLIENTE IS NOT NULL
 ORDER BY P.SEQUENCIAL_PEDIDO DESC, IP.SEQUENCIAL_ITEM_PEDIDO DESC)"));
}

// Places the controls in Qt layouts. The General page is a grid with captions in column 0 and
// fields in column 1, filled from top to bottom by the running row number linha, so the order of
// the statements is the order on screen.
void TF_DigitacaoPedidoDetalheProduto::Dispoe()
{
    SetClientWidth(760);
    SetClientHeight(460);
    PageControl1->SetParent(this);
    LayoutJanela()->addWidget(PageControl1->Widget(), 1);
    auto* geral = new QGridLayout(TabSheet1->Widget());
    auto rotulo = [this](const QString& texto) {
        // This label has no component owner; the Qt parent set below is what frees it together
        // with the page.
        auto* l = new vcl::TLabel(nullptr);
        l->SetCaption(texto);
        l->setParent(TabSheet1->Widget());
        return l;
    };
    // Puts controls side by side inside a panel or group. Margins of zero keep the panel's fields
    // in line with fields placed straight on the page, and the stretch at the end packs them to
    // the left.
    auto junto = [this](vcl::TWinControl* painel, std::initializer_list<vcl::TControl*> controles) {
        auto* l = new QHBoxLayout(painel->Widget());
        l->setContentsMargins(0, 0, 0, 0);
        for (vcl::TControl* c : controles) {
            c->SetParent(painel);
            l->addWidget(c->Widget());
        }
        l->addStretch();
    };
    // The campaign panel, the two radio groups and the two stock groups enter the grid directly
    // rather than through poe, which would set their parent, so they need the page as parent here.
    for (vcl::TWinControl* p : std::initializer_list<vcl::TWinControl*>{pnlTabelaPreco, pnlRefaturamento,
             pnlItemPedidoQtdeAuxiliar, PnlItemPedidoCampanhaFIFO, pnlProdutoCliente, gbEstoqueVirtual,
             gbEstoqueDisponibilidade, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2})
        p->SetParent(TabSheet1);
    junto(pnlTabelaPreco, {cmbTabelaPreco});
    junto(pnlRefaturamento, {edtQtdeExpedido});
    junto(pnlItemPedidoQtdeAuxiliar, {DBEdit10});
    {
        // The campaign and its name, the note below them.
        auto* l = new QGridLayout(PnlItemPedidoCampanhaFIFO->Widget());
        l->setContentsMargins(0, 0, 0, 0);
        int coluna = 0;
        for (vcl::TControl* c :
            std::initializer_list<vcl::TControl*>{edtI_CamanhaFIFO, B_Campanha, DBText13}) {
            c->SetParent(PnlItemPedidoCampanhaFIFO);
            l->addWidget(c->Widget(), 0, coluna++);
        }
        // After the three controls coluna is 3, so the empty column 3 takes the spare width and
        // the note below spans columns 0 to 3.
        l->setColumnStretch(coluna, 1);
        lbCampanhaEsperada->SetParent(PnlItemPedidoCampanhaFIFO);
        lbCampanhaEsperada->SetWordWrap(true);
        l->addWidget(lbCampanhaEsperada, 1, 0, 1, coluna + 1);
    }
    junto(pnlProdutoCliente, {edtItemPedidoCliente, edtCodigoProdutoCliente});
    junto(gbEstoqueVirtual, {DBText10, DBText11, btnAtualizaEstoque});
    junto(gbEstoqueDisponibilidade, {DBText16, DBText17, SpeedButton1});
    int linha = 0;
    // Adds one row: caption in column 0, controls in a box in column 1. linha moves on only in the
    // last statement, so caption and controls land on the same row. An empty text leaves the
    // caption cell blank.
    auto poe = [&](const QString& texto, std::initializer_list<vcl::TControl*> controles) {
        geral->addWidget(rotulo(texto), linha, 0);
        auto* l = new QHBoxLayout;
        for (vcl::TControl* c : controles) {
            c->SetParent(TabSheet1);
            l->addWidget(c->Widget());
        }
        l->addStretch();
        geral->addLayout(l, linha++, 1);
    };
    poe(QStringLiteral("Tabela"), {pnlTabelaPreco});
    poe(QStringLiteral("Produto"), {Codigo_Produto, B_Produto, DBText1});
    // Right below its product, so Enter goes product, campaign, quantity, price.
    lbCampanha->SetParent(TabSheet1);
    // This caption is a member, unlike the labels made by rotulo, because MostraPainelCampanha has
    // to hide it together with the panel beside it.
    geral->addWidget(lbCampanha, linha, 0);
    geral->addWidget(PnlItemPedidoCampanhaFIFO->Widget(), linha++, 1);
    geral->addWidget(dbRgTipoUnidadeMedida->Widget(), linha, 0);
    geral->addWidget(AdrockDBRadioGroup2->Widget(), linha++, 1);
    poe(QStringLiteral("Quantidade"), {DBEdit2, DBText5, pnlRefaturamento, pnlItemPedidoQtdeAuxiliar});
    poe(QStringLiteral("Unitário"), {DBEdit3, DBEdit5, Label9, DBEdit1, Label12});
    poe(QString(), {lb_descricao_preco});
    poe(QStringLiteral("Total"), {DBText3, DBText4});
    poe(QString(), {lbDescMedia, lbMedia});
    poe(QStringLiteral("Cliente"), {pnlProdutoCliente, pnlDesativarValidacaoOrdemVenda});
    geral->addWidget(gbEstoqueVirtual->Widget(), linha, 0);
    geral->addWidget(gbEstoqueDisponibilidade->Widget(), linha++, 1);
    // The row below the last one takes the spare height, which keeps the fields together at the
    // top when the window grows.
    geral->setRowStretch(linha, 1);
    DBEdit6->SetParent(TabSheet3);
}

void TF_DigitacaoPedidoDetalheProduto::Liga()
{
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    // The three buttons come from the base window. The handlers for storing and leaving call the
    // base handler themselves once their own checks have passed; the one for a new item does its
    // storing here, through Grava and Novo.
    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Codigo_Produto->OnEnter = [this](vcl::TObject* s) { Codigo_ProdutoEnter(s); };
    Codigo_Produto->OnExit = [this](vcl::TObject* s) { Codigo_ProdutoExit(s); };
    Codigo_Produto->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { Codigo_ProdutoKeyDown(s, k, sh); };
    B_Produto->OnClick = [this](vcl::TObject* s) { B_ProdutoClick(s); };
    cmbTabelaPreco->OnCloseUp = [this](vcl::TObject* s) { cmbTabelaPrecoCloseUp(s); };
    cmbTabelaPreco->OnExit = [this](vcl::TObject* s) { cmbTabelaPrecoExit(s); };
    // The three quantity fields share their handlers, and those compare QUANTIDADE whichever field
    // was left. Leaving the shipped or auxiliary quantity with QUANTIDADE unchanged therefore runs
    // the shipped-quantity check but proposes no price.
    for (vcl::TDBEdit* e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        e->OnEnter = [this](vcl::TObject* s) { DBEdit2Enter(s); };
        e->OnExit = [this](vcl::TObject* s) { DBEdit2Exit(s); };
    }
    dbRgTipoUnidadeMedida->OnClick = [this](vcl::TObject* s) { dbRgTipoUnidadeMedidaClick(s); };
    dbRgTipoUnidadeMedida->OnExit = [this](vcl::TObject* s) { dbRgTipoUnidadeMedidaExit(s); };
    AdrockDBRadioGroup2->OnClick = [this](vcl::TObject* s) { AdrockDBRadioGroup2Click(s); };
    DBEdit3->OnExit = [this](vcl::TObject* s) { DBEdit3Exit(s); };
    DBEdit5->OnExit = [this](vcl::TObject* s) { DBEdit5Exit(s); };
    DBEdit1->OnExit = [this](vcl::TObject* s) { DBEdit1Exit(s); };
    B_Campanha->OnClick = [this](vcl::TObject* s) { B_CampanhaClick(s); };
    edtI_CamanhaFIFO->OnEnter = [this](vcl::TObject* s) { edtI_CamanhaFIFOEnter(s); };
    edtI_CamanhaFIFO->OnExit = [this](vcl::TObject* s) { edtI_CamanhaFIFOExit(s); };
    edtI_CamanhaFIFO->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { edtI_CamanhaFIFOKeyDown(s, k, sh); };
    btnAtualizaEstoque->OnClick = [this](vcl::TObject* s) { btnAtualizaEstoqueClick(s); };
    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    Q_Estoque_venda->AfterOpen = [this](data::TDataSet* d) { Q_Estoque_vendaAfterOpen(d); };
    Q_Disponibilidade->AfterOpen = [this](data::TDataSet* d) { Q_DisponibilidadeAfterOpen(d); };
}

// --- the item row

data::TDataSet* TF_DigitacaoPedidoDetalheProduto::Item() const
{
    return F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
}

rtl::Variant TF_DigitacaoPedidoDetalheProduto::ValorItem(const char* campo) const
{
    // A column missing from the item query reads as null, the same as an empty one. Callers need
    // no test for optional columns, but cannot tell the two cases apart either.
    data::TField* f = Item()->FindField(QLatin1String(campo));
    return f ? f->Value() : rtl::Variant::Null();
}

QString TF_DigitacaoPedidoDetalheProduto::TextoItem(const char* campo) const
{
    // Null becomes an empty text, so a comparison such as != "U" is true for an item that has no
    // unit yet.
    return rtl::VarToStr(ValorItem(campo));
}

double TF_DigitacaoPedidoDetalheProduto::NumeroItem(const char* campo) const
{
    return NumeroDe(Item(), campo);
}

void TF_DigitacaoPedidoDetalheProduto::DefineItem(const char* campo, const rtl::Variant& valor)
{
    // A column the query lacks is skipped without notice. The row has to be in insert or edit
    // state before a value is set; EditaItem is there for callers that cannot count on it.
    if (data::TField* f = Item()->FindField(QLatin1String(campo)))
        f->SetValue(valor);
}

bool TF_DigitacaoPedidoDetalheProduto::ItemInserindo() const
{
    return Item()->State() == data::dsInsert;
}

bool TF_DigitacaoPedidoDetalheProduto::ItemEditando() const
{
    return Item()->State() == data::dsInsert || Item()->State() == data::dsEdit;
}

void TF_DigitacaoPedidoDetalheProduto::EditaItem()
{
    // A row being inserted is left as it is, so ItemInserindo stays true and the rules for new
    // items go on applying.
    if (!ItemEditando())
        Item()->Edit();
}

// --- showing and closing

void TF_DigitacaoPedidoDetalheProduto::FormShow(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    // Taken once, before the steps, so that they agree on whether the item is new even if one of
    // them touches the row.
    const bool novo = ItemInserindo();
    // The steps run in this order: each reads what those before it set.
    using TPassoAbertura = void (TF_DigitacaoPedidoDetalheProduto::*)(TF_DigitacaoPedidoDetalhe&, bool);
    // MostraTabelaDoItem sets the price table that PreparaProduto asks about, LeAlmoxarifadoPadrao
    // the warehouse used for average weight and stock, and MostraComissao opens the permissions
    // that the criteria step reads. HabilitaCamposItem comes last because its locks, such as those
    // of a campaign, must override what the earlier steps enabled.
    static constexpr TPassoAbertura passos[] = {
        &TF_DigitacaoPedidoDetalheProduto::MostraTabelaDoItem,
        &TF_DigitacaoPedidoDetalheProduto::LeAlmoxarifadoPadrao,
        &TF_DigitacaoPedidoDetalheProduto::PreparaProduto,
        &TF_DigitacaoPedidoDetalheProduto::TravaPedidoFechado,
        &TF_DigitacaoPedidoDetalheProduto::MostraComissao,
        &TF_DigitacaoPedidoDetalheProduto::MostraEstoqueECriterios,
        &TF_DigitacaoPedidoDetalheProduto::HabilitaCamposItem,
    };
    for (TPassoAbertura passo : passos)
        (this->*passo)(d, novo);
}

// The item's own table, in multi-table mode.
void TF_DigitacaoPedidoDetalheProduto::MostraTabelaDoItem(TF_DigitacaoPedidoDetalhe& d, bool novo)
{
    // The setting arrives as a variant and goes through text to a number; a null or unreadable
    // value falls back to 0, which means one price table for the whole order.
    vMultiTabelaAppPedido
        = rtl::StrToFloatDef(
              rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("MULTI_TABELA_APP_PEDIDO"))), 0)
        == 1;
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    // The header's table is the starting value. It stays in force without multi-table mode, and
    // also when the item's list turns out empty.
    vSequencialTabelaPreco = NumeroCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    if (vMultiTabelaAppPedido) {
        Q_TabelaPreco->Close();
        // The detail's own SQL is wrapped as an inner select, so conditions can be added outside
        // it without knowing how its WHERE is built. The detail's ParametrosTabelaPreco then
        // supplies the parameters of the inner part.
        QString sql = QStringLiteral("SELECT TMP.* FROM (") + d.alimentaSqlTabelaPreco(QStringLiteral("P"))
            + QStringLiteral(") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA");
        const bool variacao = NumeroCabecalho(*d.MainTable, QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) == 1;
        // The extra condition and its parameter depend on the same flag: the parameter exists only
        // in the longer text, so the binding below must be skipped whenever the text is not
        // extended.
        if (variacao)
            sql += QStringLiteral("\n AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA");
        Q_TabelaPreco->SQL().SetText(sql);
        d.ParametrosTabelaPreco(*Q_TabelaPreco);
        Q_TabelaPreco->ParamByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))
            ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("VARIACAO_UNIDADE_VENDIDA")));
        if (variacao)
            Q_TabelaPreco->ParamByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))
                ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("TIPO_QTDE_NEGOCIADA")));
        Q_TabelaPreco->Open();
        // The table can be picked for a new item only; a stored item keeps the one it was priced
        // in.
        cmbTabelaPreco->SetEnabled(novo);
        if (novo) {
            // Starts the new item on the header's table. When the list does not contain it, Locate
            // leaves the cursor where it was, and the item takes the table of that row instead.
            Q_TabelaPreco->Locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_TABELA_PRECO")));
            DefineItem("SEQUENCIAL_TABELA_PRECO",
                Q_TabelaPreco->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        }
        // An empty list or a null key must not wipe the header's table set above, since prices and
        // the product search are bound to vSequencialTabelaPreco.
        if (!Q_TabelaPreco->IsEmpty()
            && !Q_TabelaPreco->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->IsNull())
            vSequencialTabelaPreco
                = Q_TabelaPreco->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
    }
}

// The default warehouse of the order's company only.
void TF_DigitacaoPedidoDetalheProduto::LeAlmoxarifadoPadrao(TF_DigitacaoPedidoDetalhe& d, bool)
{
    // EXISTS lets the default through only if the warehouse view lists it under the order's
    // company; a default that belongs to another company gives no row. The result is kept in
    // Codigo_Almoxarifado for the stock query and the average weight.
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG #271*/ P.ALMOXARIFADO_PADRAO FROM VORTA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM VORTA_MAT.V_ALMOXARIFADO A
                WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO
                  AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA))"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    Codigo_Almoxarifado = NumeroDe(q.get(), "ALMOXARIFADO_PADRAO");
}

// The product the item shows, its availability and average weight.
void TF_DigitacaoPedidoDetalheProduto::PreparaProduto(TF_DigitacaoPedidoDetalhe& d, bool novo)
{
    // Remembering the opening code makes a later exit from an untouched product field count as no
    // change, so unit and shipping mode are not proposed again.
    Old_produto = TextoItem("CODIGO_PRODUTO");
    Q_Disponibilidade->Close();
    if (!novo)
        AbreDisponibilidade();
    d.old_sequencial_produto = NumeroItem("SEQUENCIAL_PRODUTO");
    sequencial_produto = NumeroItem("SEQUENCIAL_PRODUTO");
    PageControl1->SetActivePage(TabSheet1);
    // Tells whether the table lets the user type prices. The product and quantity exits read it,
    // together with the header's CONDICAO_DESCONTO_ACRESCER, to decide whether they may fill in a
    // price.
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->Enabled())
        SetActiveControl(Codigo_Produto);
    if (!novo) {
        // The radio group knows U and P only, so a unit held as UN or KG is turned into its
        // letter: UN gives U and KG gives P.
        const QString unidade = TextoItem("TIPO_UNIDADE_MEDIDA");
        if (unidade == QStringLiteral("UN"))
            DefineItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
        else if (unidade == QStringLiteral("KG"))
            DefineItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("P"));
    }
    CalculaPesoMedio();
}

// The locks of a closed, copied or re-billed order.
void TF_DigitacaoPedidoDetalheProduto::TravaPedidoFechado(TF_DigitacaoPedidoDetalhe& d, bool)
{
    const bool simplificado = F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual;
    // A closed order and one made from another order are treated alike: product, unit, shipping
    // mode, quantity and price are locked, and the shipped quantity is hidden.
    if (NumeroCabecalho(*d.MainTable, QStringLiteral("FECHADO")) == 1
        || !CabecalhoNulo(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 Codigo_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2, B_Produto, DBEdit2, DBEdit3})
            c->SetEnabled(false);
        pnlRefaturamento->SetVisible(false);
    } else {
        // For an open order the question is whether it re-bills a returned one. If so, product,
        // unit and shipping mode are locked, while the quantity follows the item's own lock flag.
        auto refaturado = kalder2::Consulta(
            this, QStringLiteral(R"(select /*PRG #271*/ 1 from vorta_ven.devolucao_pedido dp
  join vorta_ven.devolucao_pedido_refaturado dpr on dpr.id_devolucao_pedido = dp.id_devolucao_pedido
 where dpr.sequencial_pedido = :sequencial_pedido)"));
        refaturado->ParamByName(QStringLiteral("sequencial_pedido"))
            ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO")));
        refaturado->Open();
        if (!refaturado->IsEmpty()) {
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2})
                c->SetEnabled(false);
            // The shipped quantity is asked for kilo items only; for an item counted in units the
            // panel stays hidden.
            pnlRefaturamento->SetVisible(TextoItem("TIPO_UNIDADE_MEDIDA") == QStringLiteral("P"));
            const bool trava = NumeroItem("TRAVA_QTDE_ITEM_REFATURADO") == 1;
            DBEdit2->SetEnabled(!trava);
            edtQtdeExpedido->SetEnabled(!trava);
        } else {
            // The window is shown again for each new item, so locks left from the item before have
            // to be lifted here. The price is not in this list; entering the product field
            // releases it.
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2})
                c->SetEnabled(true);
            // In the simplified process the shipping mode is fixed, so it is not released with the
            // other fields.
            AdrockDBRadioGroup2->SetEnabled(!simplificado);
            pnlRefaturamento->SetVisible(false);
        }
    }
}

// The quantity opened with, and the commission the user may see.
void TF_DigitacaoPedidoDetalheProduto::MostraComissao(TF_DigitacaoPedidoDetalhe& d, bool novo)
{
    Quantidade = novo ? 0 : NumeroItem("QUANTIDADE");
    // Hidden first and shown again only when both the order's rule and the user's permission allow
    // it. That way no item inherits the visibility of the one before.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit1, Label9, Label12})
        c->SetVisible(false);
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    // A new item has no product yet, so its commission is worked out and shown by Comissao when
    // the product field is left.
    if (!novo) {
        Q_Comissao->Close();
        Q_Comissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO")));
        Q_Comissao->Open();
        if (NumeroDe(Q_Comissao, "ALTERA_COMISSAO_ITEM_PEDIDO") == 1
            && NumeroDe(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") == 1) {
            // The stored percentage becomes the base that ValidaPermissaoUsuario compares a new
            // one with.
            OldComissao = NumeroItem("COMISSAO");
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit1, Label9, Label12})
                c->SetVisible(true);
        }
    }
}

// The criteria pages, the reservations and the stock the item shows.
void TF_DigitacaoPedidoDetalheProduto::MostraEstoqueECriterios(TF_DigitacaoPedidoDetalhe& d, bool novo)
{
    const bool simplificado = F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual;
    // The permission query read here was opened by the step before, so this step cannot be moved
    // ahead of MostraComissao.
    pnlDesativarValidacaoOrdemVenda->SetVisible(
        NumeroDe(Q_Parametro_Funcionario, "PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet2->SetTabVisible(NumeroDe(Q_Parametro_Funcionario, "VISUALIZA_CRITERIO_EXPEDICAO") == 1);
    AtualizaDadosReserva();
    vVisualizaCriterioFat = int(rtl::StrToFloatDef(
        rtl::VarToStr(d.ParametroVenda(QStringLiteral("HABILITA_CRITERIO_FATURAMENTO"))), 0));
    TabSheet3->SetTabVisible(vVisualizaCriterioFat == 1);
    lb_descricao_preco->SetCaption(QString());
    vUnidadeMedida = novo || TextoItem("TIPO_UNIDADE_MEDIDA") == QStringLiteral("U") ? QStringLiteral("UN")
                                                                                     : QStringLiteral("KG");
    // A stored item not shipped by reader shows neither stock group. Otherwise exactly one of the
    // two shows: the quota group when the detail validates the commercial quota, the commercial
    // stock when it does not.
    if (!novo && TextoItem("MODO_EMBARQUE") != QStringLiteral("L")) {
        gbEstoqueVirtual->SetVisible(false);
        gbEstoqueDisponibilidade->SetVisible(false);
    } else {
        gbEstoqueDisponibilidade->SetVisible(d.vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->SetVisible(!d.vValidarCotaEstoqueComercial);
    }
    if (novo) {
        Q_Estoque_venda->Close();
    } else {
        // Estoque_Vendas does nothing while its group is hidden, so the visibility has to be
        // settled before this call.
        Estoque_Vendas(NumeroItem("CODIGO_PRODUTO"));
        if (data::TField* q = Item()->FindField(QStringLiteral("QUANTIDADE")))
            q->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    }
    // The product and unit of a stored item cannot be changed; correcting them means another item.
    // The shipping mode is locked here too, but the next step decides on it again through
    // HabilitaFormaExpedicao.
    if (!novo) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 AdrockDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto})
            c->SetEnabled(false);
    } else if (NumeroCabecalho(*d.MainTable, QStringLiteral("FECHADO")) != 1) {
        for (vcl::TControl* c :
            std::initializer_list<vcl::TControl*>{dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto})
            c->SetEnabled(true);
        AdrockDBRadioGroup2->SetEnabled(!simplificado);
    }
}

// What the item lets the user change, and where the cursor starts.
void TF_DigitacaoPedidoDetalheProduto::HabilitaCamposItem(TF_DigitacaoPedidoDetalhe& d, bool novo)
{
    const bool simplificado = F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual;
    // A freshly shown row has not been stored yet. B_NovoClick sets the flag after storing and
    // then shows the window again, and this line makes the next row storable.
    Gravou = false;
    pnlProdutoCliente->SetVisible(d.vExigeInfPedidoCompraXML == 1);
    // The auxiliary quantity is asked only for manual shipping, index 1, and only when the
    // parameter demands it.
    pnlItemPedidoQtdeAuxiliar->SetVisible(
        d.vExigeInfQtdeAuxiliar == 1 && AdrockDBRadioGroup2->ItemIndex() == 1);
    HabilitaEdicaoPedido();
    HabilitaAbaCriterio();
    AjustaCriterioExpedicao();
    ConfiguraExportacao();
    // A campaign fixes its price.
    if (NumeroItem("ID_CAMPANHA_FIFO") > 0) {
        // With a campaign on the item, campaign and price are locked. The quantity stays open
        // unless the order is closed, because the campaign price is looked up again when the
        // quantity changes.
        edtI_CamanhaFIFO->SetEnabled(false);
        B_Campanha->SetEnabled(false);
        DBEdit3->SetEnabled(false);
        if (NumeroCabecalho(*d.MainTable, QStringLiteral("FECHADO")) == 1)
            DBEdit2->SetEnabled(false);
        MostraPainelCampanha(true);
        lbCampanhaEsperada->SetVisible(false);
    } else if (novo && ValorItem("CODIGO_PRODUTO").IsNull()) {
        // The next item's product decides on its own campaign; a panel left
        // from the last one would take Enter past the product.
        MostraPainelCampanha(false);
    }
    ChkFormaExpedicaoOLD = AdrockDBRadioGroup2;
    // This overrides what the steps before set for the shipping mode, so it has to follow them.
    HabilitaFormaExpedicao();
    if (simplificado)
        AdrockDBRadioGroup2->SetEnabled(false);
    // The product of a stored item is locked, so typing begins at the quantity, provided no lock
    // applies to that as well.
    if (!novo && DBEdit2->Enabled())
        SetActiveControl(DBEdit2);
}

// Enables or disables whole groups of controls according to whether the order may be changed, then
// puts back the exceptions. The exceptions must follow the loop, which would otherwise overwrite
// them.
void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoPedido()
{
    for (vcl::TWinControl* c :
        std::initializer_list<vcl::TWinControl*>{TabSheet2, TabSheet3, Panel_ToolBar, tabObs})
        HabilitaControles(c, F_DigitacaoPedidoDetalhe->alterarPedido());
    // Turned back on after the loop, so that the window of an order that may not be changed can
    // still be left with the button.
    B_Sair->SetEnabled(true);
    // An order showing the return note keeps its shipping mode locked, even when the rest may be
    // edited.
    if (F_DigitacaoPedidoDetalhe->pnlNotaDevolucao->Visible())
        AdrockDBRadioGroup2->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action)
{
    // Runs ahead of the base close, so a quantity refused by an exception keeps the window open
    // with the row untouched.
    validaQuantidadeExpIndireta();
    TF_DetailGrid5::FormClose(Sender, Action);
    // caNone means that the base window declined the close. The window stays, so the steps for a
    // finished close are skipped.
    if (Action == vcl::caNone)
        return;
    if (data::TField* q = Item()->FindField(QStringLiteral("QUANTIDADE")))
        q->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    // Set on a close that went through, whether or not a row was stored in this session of the
    // window.
    F_DigitacaoPedidoDetalhe->inseriu = true;
}

// --- buttons

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(vcl::TObject* Sender)
{
    // Stores the typed item and opens an empty one in the same window. Without a product there is
    // nothing to store, so the cursor just goes back to the product field.
    if (Codigo_Produto->Text().trimmed().isEmpty()) {
        if (Codigo_Produto->CanFocus())
            Codigo_Produto->SetFocus();
        return;
    }
    try {
        validaQuantidadeExpIndireta();
        // Released before storing because the next item starts at this field.
        Codigo_Produto->SetEnabled(true);
        // The total is worked out before Grava, so the stored VALOR_TOTAL matches the price,
        // quantity and discount now in the row.
        Valor_Total();
        if (NumeroItem("ID_CAMPANHA_FIFO") == 0)
            MostraPainelCampanha(false);
        // Lets the field exit checks have their say before Grava. A check that refuses throws, so
        // the row is not stored and the handlers below deal with it.
        ExecutaOnExit();
        Grava();
        Gravou = true;
        // Novo comes only after Grava has succeeded, since it replaces the current row with an
        // empty one.
        Novo();
        // The window is already on screen and gets no show event between items, so the opening
        // steps are run by calling the event by hand. They read the insert state that Novo has
        // just produced.
        if (OnShow)
            OnShow(Sender);
    } catch (const rtl::EAbort&) {
        // A refusal has told the user already; the row stays for correction.
        Estoque_Vendas(rtl::StrToFloatDef(Codigo_Produto->Text(), 0));
        // With the flag off, a later click on the store button tries again instead of returning at
        // once.
        Gravou = false;
    } catch (const rtl::Exception& e) {
        // Other failures are shown here and end here; a caller such as AvancaItem does not learn
        // that the row was not stored. The stock is read again so that the figures beside the row
        // are current.
        Estoque_Vendas(rtl::StrToFloatDef(Codigo_Produto->Text(), 0));
        Gravou = false;
        Application()->ShowException(e);
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(vcl::TObject* Sender)
{
    // Moving the focus makes the field being left run its exit first, so its value reaches the row
    // and the total. That exit may store the row itself: DBEdit3Exit calls this method for a
    // stored item.
    if (Codigo_Produto->CanFocus())
        Codigo_Produto->SetFocus();
    // Has to follow the focus change above. If the exit already stored the row, Gravou is true by
    // now and a second store is avoided.
    if (Gravou)
        return;
    if (Codigo_Produto->Text().trimmed().isEmpty()) {
        // Recusa is relied on to leave the method by an exception, since no return follows it. The
        // callback puts the cursor where the user can go on typing.
        forms::Recusa(this, QStringLiteral("Informe os dados antes de gravar !"), vcl::mtWarning,
            [this] { FocaEditAposMensagem(); });
    }
    try {
        validaQuantidadeExpIndireta();
        Valor_Total();
        // Set before the base handler runs, so that an exit event which comes back here during the
        // store returns at the check above. The catch clears it again if storing fails.
        Gravou = true;
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        // The stock is read again after a failed store and the exception goes on to the caller.
        // PodeSair depends on that: a store that fails must not let the window go on to cancel and
        // close.
        if (!Codigo_Produto->Text().trimmed().isEmpty())
            Estoque_Vendas(rtl::StrToFloatDef(Codigo_Produto->Text(), 0));
        Gravou = false;
        throw;
    }
}

// Leaving with an item typed and not stored asks the record protocol's
// question (Yes stores it, No drops it, Cancel stays); the cancel that follows
// would otherwise drop it before the window's close could ask. An empty new
// row (no product) leaves without a question. A field whose exit check
// refuses its value still lets the user leave: the question follows the
// check's message, and No drops the item.
bool TF_DigitacaoPedidoDetalheProduto::PodeSair(vcl::TObject* Sender)
{
    data::TDataSet* item = Item();
    const bool emEdicao = item->State() == data::dsInsert || item->State() == data::dsEdit;
    // With updates switched off, or a row that is neither being inserted nor edited, there is
    // nothing to lose and so no question.
    if (NO_Update || !emEdicao)
        return true;
    bool recusado = false;
    // ExecutaOnExit runs the exit handlers, and those of price, discount and commission normally
    // store the row and go to the next. The flag stops them, since the user has not yet said
    // whether to keep the item.
    saindo_ = true;
    try {
        ExecutaOnExit();
    } catch (const rtl::EAbort&) {
        recusado = true;
    } catch (...) {
        // The flag has to be cleared on this way out too; left on, it would keep later exits from
        // going on to the next item. Failures other than a refusal are passed on and the window
        // stays open.
        saindo_ = false;
        throw;
    }
    saindo_ = false;
    // A refused value counts as a pending change in either state. Otherwise a new row is pending
    // once it has a product, and a stored row once it has unsaved changes.
    const bool pendente
        = recusado || (ItemInserindo() ? !Codigo_Produto->Text().trimmed().isEmpty() : AlteracoesPendentes());
    if (!pendente)
        return true;
    const vcl::TModalResult resposta
        = Application()->MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel});
    if (resposta == vcl::mrYes)
        B_GravaClick(Sender);
    // Only No lets the caller continue. After Yes the row has been stored here, and the caller's
    // CancelUpdates and Close must not follow; Cancel, or closing the question, keeps the window
    // as it is.
    return resposta == vcl::mrNo;
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(vcl::TObject* Sender)
{
    if (!PodeSair(Sender))
        return;
    TF_DetailGrid5::B_SairClick(Sender);
    // Drops changes still held in the item query's cache, so a row the user chose not to store
    // cannot reach the database with a later update. PodeSair has to come first, because after
    // this nothing is left to ask about.
    F_DigitacaoPedidoDetalhe->Q_Item_Pedido->CancelUpdates();
    Close();
}

// Called by the last field of the row to store it and start the next one, through the same button
// the user would press. It does so only for a new row with a product and an enabled product field,
// and not while the user is leaving the window.
void TF_DigitacaoPedidoDetalheProduto::AvancaItem()
{
    if (saindo_)
        return;
    if (!Codigo_Produto->Text().trimmed().isEmpty() && Codigo_Produto->Enabled() && ItemInserindo())
        B_Novo->Click();
}

// --- product

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(vcl::TObject*)
{
    // The code on entry is the base for telling a new product from an unchanged one when the field
    // is left.
    Old_produto = TextoItem("CODIGO_PRODUTO");
    // A campaign may have locked the price; entering the product releases it, since another
    // product may carry no campaign.
    DBEdit3->SetEnabled(true);
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == 114)
        B_Produto->Click();
    else if ((Key == 13 || Key == Qt::Key_Return) && Codigo_Produto->Text().trimmed().isEmpty()) {
        // An empty new row ends the entry of items.
        KeyPreview = false;
        B_Sair->Click();
    }
}

// Builds the extra product conditions the order calls for and adds a value to the list for each
// parameter it writes, so text and list stay matched. The caller's SQL must use the aliases i for
// the price item and p for the product, and must bind the whole list. The product search and the
// check on leaving the field share it and so accept the same products.
QString TF_DigitacaoPedidoDetalheProduto::RestricaoProduto(QList<QPair<QString, rtl::Variant>>& valores) const
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    QString sql;
    // With price type CO the price rows are kept per payment condition, so a product counts as
    // priced only under the order's own condition.
    if (rtl::VarToStr(ValorCabecalho(*d.MainTable, QStringLiteral("TIPO_PRECO"))) == QStringLiteral("CO")) {
        sql += QStringLiteral("\n   AND i.sequencial_condicao_pagamento = :sequencial_condicao_pagamento");
        valores << qMakePair(QStringLiteral("sequencial_condicao_pagamento"),
            ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")));
    }
    // An order tied to a return note may only carry products whose material is on that note.
    if (NumeroCabecalho(*d.MainTable, QStringLiteral("NOTA_DEVOLUCAO")) > 0) {
        sql += QStringLiteral(R"(
   AND p.codigo_material IN (SELECT ie.codigo_material FROM vorta_mat.item_entrada ie
                              WHERE ie.sequencial_nota_entrada = :nota_devolucao))");
        valores << qMakePair(
            QStringLiteral("nota_devolucao"), ValorCabecalho(*d.MainTable, QStringLiteral("NOTA_DEVOLUCAO")));
    }
    return sql;
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(vcl::TObject*)
{
    // The key handler of the product field leads here as well. With the button locked, the search
    // must not be a way to change the product.
    if (!B_Produto->Enabled())
        return;
    Codigo_Produto->SetFocus();
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    QList<QPair<QString, rtl::Variant>> valores{
        {QStringLiteral("codigo_representante"),
            ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_REPRESENTANTE"))},
        {QStringLiteral("sequencial_tabela_preco"), rtl::Variant(vSequencialTabelaPreco)}};
    // Called ahead of the search because it also adds its parameters to valores, which the search
    // then receives.
    const QString restricao = RestricaoProduto(valores);
    // The grouping removes repeats: a product with a price row for several payment conditions
    // would otherwise be listed once for each. The list is limited to lines released to the
    // order's representative.
    const rtl::Variant escolhido = d.Pesquisa(
        QStringLiteral(
            R"(SELECT /*PRG #271*/ substr(p.descricao, 0, 70) "Descrição", p.Codigo_Produto "Código"
  FROM VORTA_VEN.Produto p, VORTA_VEN.ITEM_PRECO i
 WHERE i.sequencial_produto = p.sequencial_produto
   AND i.sequencial_tabela_preco = :sequencial_tabela_preco
   AND p.sequencial_linha IN (SELECT l.sequencial_linha FROM VORTA_VEN.LINHA_REPRESENTANTE l
                               WHERE l.codigo_representante = :codigo_representante))")
            + restricao + QStringLiteral("\n GROUP BY p.descricao, p.codigo_produto\n ORDER BY 1"),
        2, 1, 3, valores);
    // Null means that nothing was chosen; the row is left alone and not even put into edit state.
    if (escolhido.IsNull())
        return;
    EditaItem();
    DefineItem("CODIGO_PRODUTO", escolhido);
    // Setting the field in code does not leave it, so the exit handler is called by hand. The
    // chosen product thereby passes the same checks and proposals as a typed one.
    Codigo_ProdutoExit(Codigo_Produto);
}

// Takes a typed or chosen product through its checks and fills in the row. The price table and the
// representative's line are checked, then a blocked material; only after that are availability,
// price, commission and stock worked out. An empty product skips to the last three calls, which
// settle the campaign row and the shipping mode.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(vcl::TObject*)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    // Closed before the checks, so that a refused product does not leave the availability of the
    // previous one on screen.
    Q_Disponibilidade->Close();
    const double codigo = NumeroItem("CODIGO_PRODUTO");
    if (!ValorItem("CODIGO_PRODUTO").IsNull()) {
        New_produto = TextoItem("CODIGO_PRODUTO");
        // Priced in the item's table.
        QList<QPair<QString, rtl::Variant>> valores;
        const QString restricao = RestricaoProduto(valores);
        auto preco = kalder2::Consulta(this,
            QStringLiteral(R"(select /*PRG #271*/ 1 from vorta_ven.item_preco i
  join vorta_ven.produto p on p.sequencial_produto = i.sequencial_produto
 where i.sequencial_tabela_preco = :sequencial_tabela_preco
   and p.codigo_produto = :codigo_produto)")
                + restricao);
        // Binds the two fixed parameters; the loop after it binds whatever RestricaoProduto added.
        // Both are needed, because the text was put together from the same two sources.
        forms::Vincula(
            *preco, {{"sequencial_tabela_preco", vSequencialTabelaPreco}, {"codigo_produto", codigo}});
        for (const auto& [nome, valor] : valores)
            preco->ParamByName(nome)->SetValue(valor);
        preco->Open();
        if (preco->IsEmpty()) {
            // Code and name are cleared before Recusa, which is expected not to return. The user
            // starts again from an empty product field.
            DefineItem("CODIGO_PRODUTO", rtl::Variant::Null());
            DefineItem("NOME", rtl::Variant::Null());
            Codigo_Produto->SetFocus();
            forms::Recusa(this, QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "),
                vcl::mtWarning);
        }
        // The material is joined from the outside, so a product without a material still gives a
        // row; its tipo_material is then null and it is treated like a material of a type other
        // than S.
        auto produto = kalder2::Consulta(this,
            QStringLiteral(
                R"(select /*PRG #271*/ p.sequencial_produto, p.sequencial_linha, p.tipo_unidade_expedicao,
       p.forma_expedicao_padrao, nvl(p.unidade_peso, p.unidade) codigo_unidade_medida,
       p.descricao, m.tipo_material, p.codigo_material, p.tipo_classificacao,
       p.permite_carregar_producao_dia
  from vorta_ven.produto p
  left join vorta_mat.material m on m.codigo_material = p.codigo_material
 where p.codigo_produto = :codigo_produto)"));
        produto->ParamByName(QStringLiteral("codigo_produto"))->SetAsFloat(codigo);
        produto->Open();
        // Unit and shipping mode of a new product.
        if (ItemInserindo() && New_produto != Old_produto
            && NumeroCabecalho(*d.MainTable, QStringLiteral("NOTA_DEVOLUCAO")) <= 0) {
            const bool simplificado = F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual;
            // Material of type S ships by hand with no choice. For other types the simplified
            // process also fixes B, and otherwise the product's default decides.
            if (produto->FieldByName(QStringLiteral("tipo_material"))->AsString() != QStringLiteral("S")) {
                if (simplificado) {
                    AdrockDBRadioGroup2->SetEnabled(false);
                    DefineItem("MODO_EMBARQUE", QStringLiteral("B"));
                } else {
                    AdrockDBRadioGroup2->SetEnabled(
                        ChkFormaExpedicaoOLD ? ChkFormaExpedicaoOLD->Enabled() : true);
                    // Indirect export always ships by hand.
                    const bool exportacaoIndireta = TabSheetExport->TabVisible() && GroupBoxExp->Visible();
                    // Only a product default of L gives L; a null or different default falls to B,
                    // and so does an item under indirect export even if the product asks for L.
                    DefineItem("MODO_EMBARQUE",
                        !exportacaoIndireta
                                && produto->FieldByName(QStringLiteral("forma_expedicao_padrao"))->AsString()
                                    == QStringLiteral("L")
                            ? QStringLiteral("L")
                            : QStringLiteral("B"));
                }
            } else {
                AdrockDBRadioGroup2->SetEnabled(false);
                DefineItem("MODO_EMBARQUE", QStringLiteral("B"));
            }
            // A product without a shipping unit leaves the item's unit as it was, instead of
            // clearing it.
            const QString tipo = produto->FieldByName(QStringLiteral("tipo_unidade_expedicao"))->AsString();
            if (!tipo.isEmpty())
                DefineItem("TIPO_UNIDADE_MEDIDA", tipo);
            DefineItem("CODIGO_UNIDADE_MEDIDA",
                produto->FieldByName(QStringLiteral("codigo_unidade_medida"))->Value());
        }
        // The line must be released for the representative.
        auto linha = kalder2::Consulta(
            this, QStringLiteral(R"(select /*PRG #271*/ l.desconto from vorta_ven.produto p
  join vorta_ven.linha_representante l on l.sequencial_linha = p.sequencial_linha
 where l.codigo_representante = :codigo_representante
   and p.codigo_produto = :codigo_produto)"));
        forms::Vincula(*linha,
            {{"codigo_representante", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_REPRESENTANTE"))},
                {"codigo_produto", codigo}});
        linha->Open();
        // This refusal ends with a plain return, not an exception. The campaign and shipping mode
        // steps at the end of the method are skipped, but code that called the handler carries on.
        if (linha->IsEmpty()) {
            Application()->MessageDlg(
                QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                               "Verifique as preferências do cadastro do agente."),
                vcl::mtWarning, {vcl::mbOK});
            DefineItem("CODIGO_PRODUTO", rtl::Variant::Null());
            Codigo_Produto->SetFocus();
            return;
        }
        // These depend on the product alone, so they are set again only when it changed; values
        // the user altered for the same product survive a second exit.
        if (New_produto != Old_produto) {
            DefineItem("PERMITE_CARREGAR_PRODUCAO_DIA",
                produto->FieldByName(QStringLiteral("permite_carregar_producao_dia"))->Value());
            MostraDestinoAbate(produto->FieldByName(QStringLiteral("tipo_classificacao"))->AsString(), true);
        }
        DefineItem("NOME",
            BuscaValor(this, QStringLiteral("VORTA_VEN.Produto"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Produto"), QString(), rtl::Variant(codigo)));
        // A blocked material.
        auto bloqueio = kalder2::Consulta(
            this, QStringLiteral(R"(select /*PRG #271*/ h.tipo from vorta_mat.historico_bloqueio_material h
 where h.codigo_material = :codigo_material
 order by h.data desc)"));
        bloqueio->ParamByName(QStringLiteral("codigo_material"))
            ->SetValue(produto->FieldByName(QStringLiteral("codigo_material"))->Value());
        bloqueio->Open();
        // The rows come newest first, so only the latest entry counts: a B there blocks the
        // material, while an older B followed by another type does not.
        if (!bloqueio->IsEmpty()
            && bloqueio->FieldByName(QStringLiteral("tipo"))->AsString() == QStringLiteral("B")) {
            Application()->MessageBox(
                QStringLiteral("Não é possível realizar esta operação com um material bloqueado"),
                QStringLiteral("Material bloqueado"), vcl::MB_ICONWARNING);
            Codigo_Produto->SetFocus();
            // The user has already been told, so a silent exception ends the handler. Unlike a
            // return it also stops a store in progress that ran this exit.
            rtl::Abort();
        }
        // The line's desconto, when not 0, opens the discount field; grey marks it as closed. A
        // null reads as 0 and closes it.
        const bool desconto = NumeroDe(linha.get(), "desconto") != 0;
        DBEdit5->SetEnabled(desconto);
        DBEdit5->SetColor(desconto ? vcl::clWindow : vcl::clSilver);
        d.sequencial_linha = NumeroDe(produto.get(), "sequencial_linha");
        if (!produto->IsEmpty()) {
            // AbreDisponibilidade, PropoePreco and the search for the client's product code
            // identify the product by this member and not by the typed code, so it must be set
            // before they run.
            sequencial_produto = NumeroDe(produto.get(), "sequencial_produto");
            AbreDisponibilidade();
        }
        // The proposed price.
        if (F_DigitacaoPedido->vQtdeNegociadaPorItem) {
            // When quantities are negotiated per item, the price is proposed on each product exit
            // that gets this far, for new and stored items alike.
            PropoePreco();
        } else if (ItemInserindo()) {
            if (d.vExigeInfQtdeAuxiliar == 1)
                DefineItem("CODIGO_UNIDADE_MEDIDA",
                    produto->FieldByName(QStringLiteral("codigo_unidade_medida"))->Value());
            // A new item gets a price unless the table lets the user type it and the header does
            // not set CONDICAO_DESCONTO_ACRESCER to 1. In that case the field is left to the user.
            if (!(AlteraPreco
                    && NumeroCabecalho(*d.MainTable, QStringLiteral("CONDICAO_DESCONTO_ACRESCER")) != 1))
                PropoePreco();
        } else {
            data::TField* f = Item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"));
            // A stored item keeps its price as long as its product is the stored one. It gets a
            // new price when the code differs from the old value, or when the price is empty and
            // the user is not the one to type it.
            if (((!AlteraPreco
                     || NumeroCabecalho(*d.MainTable, QStringLiteral("CONDICAO_DESCONTO_ACRESCER")) == 1)
                    && ValorItem("VALOR_UNITARIO").IsNull())
                || rtl::VarToStr(f->OldValue()) != f->AsString())
                PropoePreco();
        }
        Comissao();
        // Runs after the checks, so the stock is read only for a product that was accepted.
        Estoque_Vendas(codigo);
    }
    // These three run for an empty product too. The first then returns at once, the second hides
    // the campaign row, and the last brings the shipping mode back in line with the user's rights.
    CodigoProdutoClienteAnterior();
    MostraCampanhaFIFO();
    HabilitaFormaExpedicao();
}

// Offers the code the client used for this product in the latest other order. It applies only when
// the detail demands purchase order data, and an entry already in the field is not overwritten. It
// relies on sequencial_produto as left by the product exit.
void TF_DigitacaoPedidoDetalheProduto::CodigoProdutoClienteAnterior()
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    if (d.vExigeInfPedidoCompraXML != 1 || ValorItem("CODIGO_PRODUTO").IsNull()
        || !edtCodigoProdutoCliente->Text().trimmed().isEmpty())
        return;
    data::TQuery* q = Q_CodigoProdutoClienteAnterior;
    q->Close();
    forms::Vincula(*q,
        {{"CODIGO_CLIENTE", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_CLIENTE"))},
            {"CODIGO_EMPRESA", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))},
            {"SEQUENCIAL_PEDIDO", ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO"))},
            {"SEQUENCIAL_PRODUTO", sequencial_produto}});
    q->Open();
    if (q->IsEmpty())
        return;
    EditaItem();
    DefineItem("CODIGO_PRODUTO_CLIENTE", q->FieldByName(QStringLiteral("CODIGO_PRODUTO_CLIENTE"))->Value());
}

// Overwrites the item's price with the one the price query gives for the current quantity, unit
// and campaign. The callers decide when that is allowed; there is no further check here.
void TF_DigitacaoPedidoDetalheProduto::PropoePreco()
{
    EditaItem();
    DefineItem("VALOR_UNITARIO", RetornaPrecoProduto(NumeroItem("CODIGO_PRODUTO")));
}

// Proposes the item's commission and shows its fields. It goes on only when the company lets the
// item's commission be changed and the user may see it; otherwise the row's commission is left as
// it is.
void TF_DigitacaoPedidoDetalheProduto::Comissao()
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    Q_Comissao->Close();
    Q_Comissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Comissao->Open();
    if (NumeroDe(Q_Comissao, "ALTERA_COMISSAO_ITEM_PEDIDO") != 1
        || NumeroDe(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") != 1)
        return;
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(Select /*PRG# 271*/ vorta_ven.pkg_pedido.comissao(:sequencial_pedido,p.sequencial_produto, :sequencial_tabela_preco) Comissao
  from vorta_ven.produto p where p.codigo_produto = :codigo_produto)"));
    forms::Vincula(*q,
        {{"sequencial_pedido", ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_PEDIDO"))},
            {"sequencial_tabela_preco", vSequencialTabelaPreco},
            {"codigo_produto", NumeroItem("CODIGO_PRODUTO")}});
    q->Open();
    const bool nula = q->IsEmpty() || q->FieldByName(QStringLiteral("Comissao"))->IsNull();
    // A missing commission is an error only when the order's own commission is not in use, the
    // agent has a commission type, and that type's COMPOSICAO is not R. In the other cases the
    // missing value is taken as 0.
    if (nula && NumeroDe(Q_Comissao, "UTILIZA_COMISSAO_PEDIDO") == 0
        && !Q_Comissao->FieldByName(QStringLiteral("ID_TIPO_COMISSAO"))->IsNull()
        && Q_Comissao->FieldByName(QStringLiteral("COMPOSICAO"))->AsString() != QStringLiteral("R")) {
        forms::Recusa(this, QStringLiteral("Verifique a configuração do Tipo de Comissão do Agente: !"),
            vcl::mtWarning);
    }
    const double comissao = nula ? 0.0 : q->FieldByName(QStringLiteral("Comissao"))->AsFloat();
    EditaItem();
    // A changed item keeps its commission; the check compares against the proposed one.
    if (ItemInserindo() || ValorItem("COMISSAO").IsNull())
        DefineItem("COMISSAO", comissao);
    OldComissao = comissao;
    const bool abaixo = DBEdit5->Visible();
    DBEdit1->SetTop(abaixo ? 199 : 174);
    Label9->SetTop(abaixo ? 203 : 178);
    Label12->SetTop(abaixo ? 203 : 178);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit1, Label9, Label12})
        c->SetVisible(true);
}

// --- price table of the item

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(vcl::TObject* Sender)
{
    // Compared with the table in force, so closing the list on the same table changes nothing and
    // the typed product survives.
    const double tabela = NumeroDe(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO");
    if (tabela == vSequencialTabelaPreco)
        return;
    // Set before the rest, so the product exit already works with the new table and the combo's
    // own exit afterwards finds no difference and does not clear the item a second time.
    vSequencialTabelaPreco = tabela;
    DefineItem("CODIGO_PRODUTO", rtl::Variant::Null());
    DefineItem("NOME", rtl::Variant::Null());
    // With the product now null, this closes the availability and hides the campaign row of the
    // product that was dropped.
    Codigo_ProdutoExit(Sender);
    validaTabelaPrecoItem(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(vcl::TObject* Sender)
{
    // Covers a table changed without the list closing on it. After a change made in the list both
    // values are already equal and nothing more happens.
    const double tabela = NumeroDe(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO");
    if (tabela == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = tabela;
    DefineItem("CODIGO_PRODUTO", rtl::Variant::Null());
    DefineItem("NOME", rtl::Variant::Null());
    validaTabelaPrecoItem(Sender);
}

// Three checks in a row: the order's payment condition is valid for the table, the table is not
// blocked, and it belongs to the client or the representative. A failure leaves through Recusa, so
// the method returns nothing but true.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem(vcl::TObject*)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    // The item's own table counts when its list is open and has rows; otherwise the header's
    // number is checked. The number is used rather than the key because the queries look the table
    // up by NUMERO_TABELA.
    const rtl::Variant numero = Q_TabelaPreco->Active() && !Q_TabelaPreco->IsEmpty()
        ? Q_TabelaPreco->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value()
        : ValorCabecalho(*d.MainTable, QStringLiteral("NUMERO_TABELA"));
    // Each part of the union covers one price type. CA looks for the payment condition among the
    // table's conditions, CO among its price rows, and UN accepts whatever condition the order
    // has.
    auto condicao = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG #271*/ 1 FROM VORTA_VEN.TABELA_PRECO_CONDICAO C, VORTA_VEN.TABELA_PRECO T
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND T.TIPO_PRECO = 'CA' AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
UNION
SELECT 1 FROM VORTA_VEN.ITEM_PRECO I, VORTA_VEN.TABELA_PRECO T
 WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND T.TIPO_PRECO = 'CO' AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
UNION
SELECT 1 FROM VORTA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'UN')"));
    forms::Vincula(*condicao,
        {{"NUMERO_TABELA", rtl::VarToStr(numero)},
            {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
    condicao->Open();
    if (condicao->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral(
                "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de "
                "preço informada neste Item !"),
            vcl::mtWarning);
    }
    auto ocorrencia = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG #271*/ O.SITUACAO FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O, VORTA_VEN.TABELA_PRECO T
 WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA
 ORDER BY O.DATA DESC)"));
    ocorrencia->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(rtl::VarToStr(numero));
    ocorrencia->Open();
    // The newest occurrence comes first and decides alone, so a table blocked earlier and released
    // since is accepted. A table without occurrences counts as not blocked.
    if (!ocorrencia->IsEmpty()
        && ocorrencia->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QStringLiteral("B")) {
        forms::Recusa(this, QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"),
            vcl::mtWarning);
    }
    // With price tables kept per company, the extra condition goes into both halves of the next
    // query, as arg replaces both %1 marks. Its parameter is bound further down under the same
    // flag, because it exists only then.
    const bool porEmpresa = NumeroDe(F_DigitacaoPedido->Q_Parametros, "tabela_preco_descentralizada") == 1;
    const QString empresa
        = porEmpresa ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    // A client with tables of its own is held to those: NOT EXISTS empties the representative's
    // half as soon as the client has one. The representative's tables count only for clients
    // without any.
    auto dono = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG #271*/ T.SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO T, VORTA_VEN.TABELA_PRECO_REPRESENTANTE R
 WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NOT EXISTS (SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)%1
UNION ALL
SELECT T.SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO T, VORTA_FIN.CLIENTE_TABELA_PRECO C
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE%1)")
            .arg(empresa));
    forms::Vincula(*dono,
        {{"NUMERO_TABELA", rtl::VarToStr(numero)},
            {"CODIGO_REPRESENTANTE", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_REPRESENTANTE"))},
            {"CODIGO_CLIENTE", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_CLIENTE"))}});
    if (porEmpresa)
        dono->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA")));
    dono->Open();
    if (dono->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"),
            vcl::mtWarning);
    }
    return true;
}

// The answer is yes unless something says no. A table without a type, a type with a null setting
// and a table that is not found all allow the price to be changed.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double sequencialTabela)
{
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(select /*PRG #271*/ nvl(tp.permitir_alterar_preco,1)Permissao
  from vorta_ven.tabela_preco tab
  left join vorta_ven.tipo_tabela tp on tp.Id_Tipo_Tabela = tab.Id_Tipo_Tabela
 where tab.sequencial_tabela_preco = :sequencial)"));
    q->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencialTabela);
    q->Open();
    return q->IsEmpty() || NumeroDe(q.get(), "Permissao") == 1;
}

// --- quantity, unit and shipping mode

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(vcl::TObject*)
{
    vUnidadeMedida = TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("U") ? QStringLiteral("KG")
                                                                             : QStringLiteral("UN");
    // A quantity makes no sense without a product, since unit, weight and price come from it, so
    // the cursor is sent back.
    if (Codigo_Produto->Text().trimmed().isEmpty() && Codigo_Produto->CanFocus())
        Codigo_Produto->SetFocus();
    // The exit compares with this figure, so just passing through the field does not touch the
    // price.
    Old_quantidade = NumeroItem("QUANTIDADE");
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(vcl::TObject*)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    // Compares the quantity with what has already been shipped and throws if it is too small, so
    // it has to come before price and total are changed.
    if (ActiveControl())
        VerificaExpedicao();
    New_quantidade = NumeroItem("QUANTIDADE");
    // An unchanged quantity, or a row not being edited, stops here. Otherwise tabbing through the
    // fields would replace a price the user typed.
    if (!ItemEditando() || Old_quantidade == New_quantidade)
        return;
    // True when the price is the user's to type. The cases below then leave it alone, except for
    // negotiation per item and for campaigns.
    const bool semProposta
        = AlteraPreco && NumeroCabecalho(*d.MainTable, QStringLiteral("CONDICAO_DESCONTO_ACRESCER")) != 1;
    // Negotiation per item always asks for a new price, since the price depends on the quantity. A
    // new item is repriced only when auxiliary quantities are in use, and a stored one only if its
    // price is empty.
    if (F_DigitacaoPedido->vQtdeNegociadaPorItem)
        PropoePreco();
    else if (ItemInserindo() && d.vExigeInfQtdeAuxiliar == 1) {
        if (!semProposta)
            PropoePreco();
    } else if (!ItemInserindo() && !semProposta && ValorItem("VALOR_UNITARIO").IsNull())
        PropoePreco();
    // A campaign's price is looked up for each changed quantity, whatever the cases above decided,
    // because the user cannot type it.
    if (NumeroItem("ID_CAMPANHA_FIFO") != 0)
        PropoePreco();
    // Comes last, so that the total uses the price just proposed.
    Valor_Total();
}

// A figure typed in one unit is wrong in the other: 10 units would turn into 10 kilos. The
// quantity is emptied so that the user has to type it again.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(vcl::TObject*)
{
    if (ItemEditando())
        DefineItem("QUANTIDADE", rtl::Variant::Null());
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(vcl::TObject*)
{
    if (ItemEditando()) {
        if (data::TField* q = Item()->FindField(QStringLiteral("QUANTIDADE")))
            q->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
        // This text stands beside the quantity on screen. Anything other than U, an empty unit
        // included, reads QUILOS.
        DefineItem("DESC_UNIDADE",
            TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("U") ? QStringLiteral("QUILOS")
                                                                    : QStringLiteral("UNIDADE"));
        // The unit decides whether the label shows an average weight or an average number of
        // units, so the averages are worked out again.
        CalculaPesoMedio();
        DefineItem("NOME",
            BuscaValor(this, QStringLiteral("VORTA_VEN.Produto"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Produto"), QString(), ValorItem("CODIGO_PRODUTO")));
    }
}

// When the company blocks the shipping mode, only users listed for that company may change it, and
// the order's own flag is not looked at. When it does not, the order's flag decides, and 0 or null
// there allows the change.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao()
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    auto q
        = kalder2::Consulta(this, QStringLiteral(R"( SELECT BLOQUEIA_FORMA_EXPEDICAO FROM VORTA_VEN.PARAMETROS
  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA )"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    if (NumeroDe(q.get(), "BLOQUEIA_FORMA_EXPEDICAO") == 1) {
        auto u = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1 FROM VORTA_VEN.USUARIO_FORMA_EXPEDICAO
 WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
        u->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA")));
        u->Open();
        return !u->IsEmpty();
    }
    return NumeroCabecalho(*d.MainTable, QStringLiteral("BLOQUEIA_FORMA_EXPEDICAO")) == 0;
}

// The last word on the shipping mode in the product exit, so it overrides what the product's own
// rules enabled there. The simplified process is tested first and saves the query.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao()
{
    AdrockDBRadioGroup2->SetEnabled(
        !F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual && PermiteAlterarFormaExpedicao());
}

void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(vcl::TObject*)
{
    // In the simplified process the mode is fixed, so a click only locks the group again and
    // leaves the auxiliary quantity as it is.
    if (F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
        AdrockDBRadioGroup2->SetEnabled(false);
        return;
    }
    // Index 0 is the reader, where the auxiliary quantity does not apply. For manual shipping it
    // appears only if the parameter demands it.
    if (AdrockDBRadioGroup2->ItemIndex() == 0)
        pnlItemPedidoQtdeAuxiliar->SetVisible(false);
    else if (F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1)
        pnlItemPedidoQtdeAuxiliar->SetVisible(true);
}

// --- price, discount and commission

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(vcl::TObject* Sender)
{
    // The total is refreshed on every exit; what follows concerns storing. Price is the last field
    // of the row when neither discount nor commission shows, and only then does leaving it store
    // the item.
    Valor_Total();
    if (DBEdit5->Visible() || DBEdit1->Visible())
        return;
    // Price and quantity must both be above 0. With the export page showing, the item still has
    // data to be typed there, so the row is not stored on its own.
    if (NumeroItem("VALOR_UNITARIO") > 0 && NumeroItem("QUANTIDADE") > 0 && !TabSheetExport->TabVisible()) {
        // AvancaItem stores only if the product field is enabled. The field follows its button, so
        // the two stay locked or released together.
        if (!Codigo_Produto->Enabled())
            Codigo_Produto->SetEnabled(B_Produto->Enabled());
        // While the user is leaving, PodeSair asks about the row afterwards; storing it here would
        // answer for the user.
        if (saindo_)
            return;
        // A stored item is saved as it stands, whereas a new one is stored and followed by an
        // empty row.
        if (!ItemInserindo())
            B_GravaClick(Sender);
        else
            AvancaItem();
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(vcl::TObject*)
{
    Valor_Total();
    // The discount is the last field when the commission is hidden. With the commission showing,
    // storing is left to DBEdit1Exit.
    if (!DBEdit1->Visible() && NumeroItem("VALOR_UNITARIO") > 0) {
        Codigo_Produto->SetEnabled(true);
        AvancaItem();
    }
}

// The commission is the last field when it shows, so leaving it refreshes the total and moves on
// to the next item.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(vcl::TObject*)
{
    Valor_Total();
    Codigo_Produto->SetEnabled(true);
    AvancaItem();
}

// --- FIFO campaign

// A campaign's validity is in whole days.
rtl::Variant TF_DigitacaoPedidoDetalheProduto::DiaEmissao() const
{
    data::TField* emissao = F_DigitacaoPedidoDetalhe->MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"));
    if (!emissao || emissao->IsNull())
        return rtl::Variant::Null();
    // A date holds the time as its fraction, so rounding down leaves midnight: 45000.75, which is
    // 18:00, becomes 45000. An order issued in the afternoon of a campaign's last day thus still
    // falls within it.
    return rtl::Variant(rtl::TDateTime(std::floor(emissao->AsDateTime().Value)));
}

// Decides after the product exit whether the campaign row shows. It shows when a campaign of the
// company matches the representative, the header's price table, the product and the issue date;
// the user may still go on without one.
void TF_DigitacaoPedidoDetalheProduto::MostraCampanhaFIFO()
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    if (ValorItem("CODIGO_PRODUTO").IsNull()) {
        MostraPainelCampanha(false);
        return;
    }
    // A stored item keeps its campaign while its product stays: the product
    // exit also runs when the window only moves the focus on showing it.
    if (!ItemInserindo() && New_produto == Old_produto)
        return;
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(select /*PRG# 271*/ cf.id_campanha_fifo from vorta_ven.campanha_fifo cf
 where exists (select 1 from vorta_ven.campanha_fifo_representante cr, vorta_fin.representante r,
                             vorta_ven.entidade e
                where cr.id_campanha_fifo = cf.id_campanha_fifo
                  and r.codigo_representante = cr.codigo_representante
                  and e.id_entidade = r.id_entidade
                  and e.codigo_entidade = :codigo_entidade_representante)
   and exists (select 1 from vorta_ven.campanha_fifo_tabela_preco ct, vorta_ven.tabela_preco tp
                where ct.id_campanha_fifo = cf.id_campanha_fifo
                  and tp.sequencial_tabela_preco = ct.sequencial_tabela_preco
                  and tp.numero_tabela = :numero_tabela)
   and exists (select 1 from vorta_ven.campanha_fifo_item ci, vorta_ven.produto p
                where ci.id_campanha_fifo = cf.id_campanha_fifo
                  and p.sequencial_produto = ci.sequencial_produto
                  and p.codigo_produto = :codigo_produto)
   and :date_referencia between cf.data_vigencia_inicial and cf.data_vigencia_final
   and cf.codigo_empresa = :codigo_empresa)"));
    forms::Vincula(*q,
        {{"codigo_entidade_representante",
             ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))},
            {"numero_tabela", rtl::VarToStr(ValorCabecalho(*d.MainTable, QStringLiteral("NUMERO_TABELA")))},
            {"codigo_produto", ValorItem("CODIGO_PRODUTO")}, {"date_referencia", DiaEmissao()},
            {"codigo_empresa", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))}});
    q->Open();
    if (!q->IsEmpty()) {
        MostraPainelCampanha(true);
        // The note invites the user to enter a campaign, so it shows only while the item has none.
        lbCampanhaEsperada->SetVisible(NumeroItem("ID_CAMPANHA_FIFO") == 0);
        if (edtI_CamanhaFIFO->CanFocus())
            edtI_CamanhaFIFO->SetFocus();
        return;
    }
    // No campaign fits the product, so the row disappears and a campaign left from another product
    // must go too.
    MostraPainelCampanha(false);
    // The description goes with the campaign it names.
    if (!ValorItem("ID_CAMPANHA_FIFO").IsNull() || !ValorItem("DESCRICAO_CAMPANHA").IsNull()) {
        // Put into edit state only when there is something to clear; otherwise an untouched row
        // would count as changed.
        EditaItem();
        DefineItem("ID_CAMPANHA_FIFO", rtl::Variant::Null());
        DefineItem("DESCRICAO_CAMPANHA", rtl::Variant::Null());
    }
}

// Enter from the product heads for the campaign row while it shows; when
// the product's exit hides it on the way, the focus goes on to the quantity.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOEnter(vcl::TObject*)
{
    if (!PnlItemPedidoCampanhaFIFO->Visible())
        SelectNext(edtI_CamanhaFIFO, true, true);
}

// The campaign row's caption goes with its panel.
void TF_DigitacaoPedidoDetalheProduto::MostraPainelCampanha(bool mostra)
{
    PnlItemPedidoCampanhaFIFO->SetVisible(mostra);
    lbCampanha->SetVisible(mostra);
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(vcl::TObject*)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    if (edtI_CamanhaFIFO->CanFocus())
        edtI_CamanhaFIFO->SetFocus();
    // The list is limited by product, issue day and company, the same three points that
    // CampanhaValidaProduto tests when the field is left, so a chosen campaign passes that check.
    const rtl::Variant escolhida = PesquisaItem(
        QStringLiteral(R"(SELECT /*PRG# 271*/ cf.id_campanha_fifo "Código", cf.descricao "Descrição",
       cf.data_vigencia_inicial "Vigência Inicial", cf.data_vigencia_final "Vigência Final"
  FROM vorta_ven.campanha_fifo cf
 WHERE EXISTS (SELECT 1 FROM vorta_ven.campanha_fifo_item ci, vorta_ven.produto p
                WHERE ci.id_campanha_fifo = cf.id_campanha_fifo
                  AND p.sequencial_produto = ci.sequencial_produto
                  AND p.codigo_produto = :codigo_produto)
   AND :data_emissao BETWEEN cf.data_vigencia_inicial AND cf.data_vigencia_final
   AND cf.codigo_empresa = :codigo_empresa
 ORDER BY cf.data_vigencia_inicial DESC)"),
        1, 2, 3, true,
        {{QStringLiteral("codigo_produto"), ValorItem("CODIGO_PRODUTO")},
            {QStringLiteral("data_emissao"), DiaEmissao()},
            {QStringLiteral("codigo_empresa"),
                ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))}},
        QStringLiteral("Pesquisa Campanha FIFO"));
    if (escolhida.IsNull())
        return;
    EditaItem();
    DefineItem("ID_CAMPANHA_FIFO", escolhida);
    // As with the product, a choice made in code does not leave the field, so the exit is called
    // by hand to check the campaign and fetch its name and price.
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == vcl::VK_F3)
        B_Campanha->Click();
}

// Checks that the campaign covers the item's product, belongs to the order's company and is valid
// on the issue day. Both ends of the period count as valid. An order without an issue date finds
// no row, because a comparison with null is not true in SQL, and the campaign is refused.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaValidaProduto(double idCampanha)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(select /*PRG# 271*/ 1 from vorta_ven.campanha_fifo cf
 where cf.id_campanha_fifo = :id_campanha_fifo
   and exists (select 1 from vorta_ven.campanha_fifo_item ci, vorta_ven.produto p
                where ci.id_campanha_fifo = cf.id_campanha_fifo
                  and p.sequencial_produto = ci.sequencial_produto
                  and p.codigo_produto = :codigo_produto)
   and :data_emissao between cf.data_vigencia_inicial and cf.data_vigencia_final
   and cf.codigo_empresa = :codigo_empresa)"));
    forms::Vincula(*q,
        {{"id_campanha_fifo", idCampanha}, {"codigo_produto", ValorItem("CODIGO_PRODUTO")},
            {"data_emissao", DiaEmissao()},
            {"codigo_empresa", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))}});
    q->Open();
    return !q->IsEmpty();
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(vcl::TObject*)
{
    // Read again from the code because the price query and the availability below go by this
    // member. It is 0 without a product, and then the availability is not opened.
    sequencial_produto
        = ValorItem("CODIGO_PRODUTO").IsNull() ? 0 : RetornaSequencialProduto(NumeroItem("CODIGO_PRODUTO"));
    const double campanha = NumeroItem("ID_CAMPANHA_FIFO");
    // Handed to the refusals so that the cursor returns to the campaign. It tests CanFocus first,
    // as the field may be locked or hidden.
    auto volta = [this] {
        if (edtI_CamanhaFIFO->CanFocus())
            edtI_CamanhaFIFO->SetFocus();
    };
    if (campanha != 0) {
        const rtl::Variant descricao
            = BuscaValor(this, QStringLiteral("VORTA_VEN.CAMPANHA_FIFO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("ID_CAMPANHA_FIFO"), QString(), rtl::Variant(campanha));
        // An unknown campaign is refused also when the field cannot take the focus back.
        if (descricao.IsNull()) {
            // The callback also removes the description, since the name of an earlier campaign
            // must not stand beside an unknown number.
            forms::Recusa(this, QStringLiteral("Não foi localizado Campanha. Por favor verifique."),
                vcl::mtWarning, [&] {
                    EditaItem();
                    DefineItem("DESCRICAO_CAMPANHA", rtl::Variant::Null());
                    volta();
                });
        }
        // The campaign exists at this point but may not cover this product, day or company. The
        // price is touched only after this check has passed.
        if (!CampanhaValidaProduto(campanha)) {
            forms::Recusa(this,
                QStringLiteral("Data de vigência da campanha ") + rtl::VarToStr(ValorItem("ID_CAMPANHA_FIFO"))
                    + QStringLiteral(" está fora da data de emissão deste pedido!"),
                vcl::mtWarning, volta);
        }
        EditaItem();
        DefineItem("DESCRICAO_CAMPANHA", descricao);
        // RetornaPrecoProduto passes the row's ID_CAMPANHA_FIFO to the price query, so this is the
        // campaign's price. It replaces whatever price the row held.
        DefineItem("VALOR_UNITARIO", RetornaPrecoProduto(NumeroItem("CODIGO_PRODUTO")));
    } else if (!ValorItem("DESCRICAO_CAMPANHA").IsNull()) {
        EditaItem();
        DefineItem("DESCRICAO_CAMPANHA", QString());
    }
    lbCampanhaEsperada->SetVisible(campanha == 0 && edtI_CamanhaFIFO->Enabled());
    // The quota function takes the campaign as a parameter, so the figures must be read again
    // whenever this field is left.
    if (sequencial_produto > 0)
        AbreDisponibilidade();
}

// --- weight, total and price

void TF_DigitacaoPedidoDetalheProduto::CalculaPesoMedio()
{
    // Works out four members that other methods read: xPeso, the weight used by Valor_Total;
    // MediaPeso, the weight of the whole item; MediaQuantidade, the average number of units; and
    // vMedia, the factor for the price query. They are reset first, so a path that sets only some
    // of them leaves 0 in the others and no figure from the item before.
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    xPeso = 0;
    MediaPeso = 0;
    MediaQuantidade = 0;
    vMedia = 0;
    // What has already been shipped for this item. A sum always returns one row, with null for an
    // item not yet stored, and the null then reads as 0.
    auto expedido = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG# 271*/ SUM(NVL(IP.QUANTIDADE_PESO,0)) PESO_LIQUIDO,
       SUM(NVL(IP.QUANTIDADE_EXPEDIDO,0)) QUANTIDADE
  FROM VORTA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :CHAVE)"));
    expedido->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    expedido->Open();
    const double pesoExpedido = NumeroDe(expedido.get(), "PESO_LIQUIDO");
    const double quantidadeExpedida = NumeroDe(expedido.get(), "QUANTIDADE");
    xPeso = pesoExpedido;
    MediaPeso = pesoExpedido;
    // Anything that is not U or UN counts as sold by the kilo, including an empty unit. Both
    // spellings are accepted because a stored row may carry either.
    const bool porQuilo = TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("U")
        && TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("UN");
    const bool emQuilos = TextoItem("CODIGO_UNIDADE_MEDIDA") == QStringLiteral("KG");
    const double quantidade = NumeroItem("QUANTIDADE");
    // Once shipped, real figures replace estimates, provided that weight and units are both above
    // zero or at least not 0; this also guards the division below.
    if (NumeroItem("EXPEDIDO_ITEM") == 1 && pesoExpedido != 0 && quantidadeExpedida != 0) {
        if (porQuilo) {
            lbDescMedia->SetCaption(QStringLiteral("Unidade Média :"));
            MediaQuantidade = ArredondaInteiro(rtl::Currency::FromDouble(quantidadeExpedida));
            vMedia = MediaQuantidade;
            lbMedia->SetCaption(Formata(",0", MediaQuantidade));
        } else {
            lbDescMedia->SetCaption(QStringLiteral("Peso Médio :"));
            if (!emQuilos) {
                lbMedia->SetCaption(QStringLiteral("0,000"));
            } else {
                // The real average: 50 kilos shipped in 20 units gives 2.5, shown as 2,500.
                xPeso = pesoExpedido / quantidadeExpedida;
                vMedia = xPeso;
                lbMedia->SetCaption(Formata(",0.000", xPeso));
            }
        }
        return;
    }
    // The unit weight: the product's, or the stock's average with reserved stock.
    const bool reservado = NumeroDe(F_DigitacaoPedido->Q_Parametros, "utiliza_estoque_reservado") == 1;
    // A lambda because the product's own weight is needed in two places: as the normal source, and
    // as the fallback when the stock has no average.
    auto pesoProduto = [&] {
        auto q = kalder2::Consulta(
            this, QStringLiteral(R"(SELECT /*PRG# 271*/ peso_liquido "peso" FROM vorta_ven.produto
 WHERE Codigo_Produto = :cod)"));
        q->ParamByName(QStringLiteral("cod"))->SetAsFloat(NumeroItem("CODIGO_PRODUTO"));
        q->Open();
        return q;
    };
    std::unique_ptr<data::TQuery> peso;
    if (!reservado) {
        peso = pesoProduto();
    } else {
        peso = kalder2::Consulta(this,
            QStringLiteral(
                R"(SELECT /*PRG# 271*/ vorta_ven.pkg_item_pedido.peso_medio(p.sequencial_produto, :codigo_empresa, :data_emissao, :codigo_almoxarifado) "peso"
  FROM vorta_ven.produto p WHERE p.codigo_produto = :cod)"));
        forms::Vincula(*peso,
            {{"codigo_empresa", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))},
                {"data_emissao", DataHoraServidor(this)}, {"codigo_almoxarifado", Codigo_Almoxarifado},
                {"cod", NumeroItem("CODIGO_PRODUTO")}});
        peso->Open();
    }
    // The weight handed to the post is the item's whole weight: a kilo
    // item's quantity, or the units times the unit weight.
    if (!peso->IsEmpty()) {
        xPeso = NumeroDe(peso.get(), "peso");
        // For 10 units at 2.5 each this gives 25; for a kilo item the quantity is already a weight
        // and is taken as it is.
        MediaPeso = porQuilo ? quantidade : xPeso * quantidade;
    }
    // The stock's average can be missing or 0, for instance with nothing in stock. The product's
    // own weight then stands in, and the item's weight is worked out again from it.
    if ((peso->IsEmpty() || xPeso == 0) && reservado) {
        peso = pesoProduto();
        xPeso = NumeroDe(peso.get(), "peso");
        MediaPeso = porQuilo ? quantidade : xPeso * quantidade;
    }
    if (porQuilo) {
        lbDescMedia->SetCaption(QStringLiteral("Unidade Média :"));
        // The number of units in a kilo item: 100 kilos at 2.5 gives 40. At least 1 is kept, so 1
        // kilo of a product weighing 20, which rounds to 0, still counts as one unit. A weight or
        // quantity of 0 gives 0 and avoids the division.
        MediaQuantidade = xPeso <= 0 || quantidade <= 0
            ? 0
            : std::max(1, ArredondaInteiro(rtl::Currency::FromDouble(quantidade / xPeso)));
        vMedia = MediaQuantidade;
        lbMedia->SetCaption(Formata(",0", MediaQuantidade));
    } else {
        lbDescMedia->SetCaption(QStringLiteral("Peso Médio :"));
        // A product not measured in KG shows no average, and vMedia stays 0; the price calculation
        // then uses a factor of 1.
        if (!emQuilos) {
            lbMedia->SetCaption(QStringLiteral("0,000"));
        } else {
            vMedia = xPeso;
            lbMedia->SetCaption(Formata(",0.000", xPeso));
        }
    }
}

// Refreshes the averages and writes the item's total into the row. It is called on each exit from
// the price, discount and commission fields, after a changed quantity, and again before storing.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total()
{
    // Must come first, because the total below multiplies by the xPeso it sets.
    CalculaPesoMedio();
    const double unitario = NumeroItem("VALOR_UNITARIO");
    const double quantidade = NumeroItem("QUANTIDADE");
    const double desconto = NumeroItem("DESCONTO");
    // An item counted in units but priced by the kilo is also multiplied by the unit weight: 10
    // units at 8.00 give 80, and at 2.5 kilos each 200. The discount is a percentage, so 5 takes
    // that to 190.
    double bruto = unitario * quantidade;
    if (TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("P")
        && TextoItem("CODIGO_UNIDADE_MEDIDA") == QStringLiteral("KG"))
        bruto *= xPeso;
    const double total = bruto - desconto / 100 * bruto;
    EditaItem();
    // The country is the detail's, read once when it opened.
    const bool moeda = F_DigitacaoPedidoDetalhe->v_codigo_pais_empresa == 5860
        && rtl::StrToFloatDef(
               rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("MOEDA_ESTRANGEIRA1"))), 0)
            == F_DigitacaoPedidoDetalhe->vIndiceMoedaTabela;
    // The total is rounded to two decimals, except when the country and currency test above holds;
    // then it is written unrounded.
    DefineItem("VALOR_TOTAL", moeda ? total : rtl::RoundTo(total, -2));
}

// Asks the detail's price query for the prices that apply and picks one by precedence, also naming
// its kind in the label. The argument is not read: the product is identified by
// sequencial_produto, which callers must have set for the current row. Product, table, campaign
// and quantity all go into the query, so a change in any of them can change the price.
double TF_DigitacaoPedidoDetalheProduto::RetornaPrecoProduto(double)
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    lb_descricao_preco->SetCaption(QString());
    // The factor is the figure itself, never read back from its label.
    if (vMedia <= 0)
        CalculaPesoMedio();
    // Without an average the factor is 1, so the weight passed on equals the quantity instead of
    // 0.
    const double fator = vMedia > 0 ? vMedia : 1;
    double peso = 0;
    double prevista = 0;
    // Either the planned quantity or the weight is passed on, and the other stays 0. In mix mode
    // the larger of the items' total and the header's planned quantity counts: with 300 typed and
    // 500 planned, 500.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        const double total = NumeroItem("TOTAL_QUANTIDADE_ITEM");
        const double doPedido = NumeroCabecalho(*d.MainTable, QStringLiteral("QUANTIDADE_PREVISTA"));
        prevista = total > doPedido ? total : doPedido;
    } else {
        // Units are turned into weight by the factor, so 10 units at 2.5 give 25; a kilo quantity
        // is passed as it is.
        peso = TextoItem("TIPO_UNIDADE_MEDIDA") != QStringLiteral("P") ? NumeroItem("QUANTIDADE") * fator
                                                                       : NumeroItem("QUANTIDADE");
    }
    // The result is a reference to a query that the detail provides, so the prices are read from
    // it here and only figures are kept.
    data::TQuery& ppl = d.ConsultaTabelaPreco(vSequencialTabelaPreco, sequencial_produto,
        NumeroDe(F_DigitacaoPedido->Q_Empresa, "CODIGO_EMPRESA"),
        NumeroCabecalho(*d.MainTable, QStringLiteral("CODIGO_CLIENTE")),
        NumeroCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
        d.MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().Value, d.sequencial_linha,
        NumeroCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_REGIAO_VENDA")),
        NumeroCabecalho(*d.MainTable, QStringLiteral("CODIGO_REPRESENTANTE")),
        NumeroCabecalho(*d.MainTable, QStringLiteral("ID_ESPECIE_COBRANCA")),
        NumeroCabecalho(*d.MainTable, QStringLiteral("ID_SECAO_COMERCIAL")), peso, prevista,
        NumeroItem("SEQUENCIAL_ITEM_PEDIDO"), NumeroItem("ID_CAMPANHA_FIFO"));
    // Prices are rounded to four decimals before they are compared, so a remainder below that
    // counts as 0 and does not pass for a price.
    auto preco = [&ppl](const char* coluna) { return ArredondaCasas(NumeroDe(&ppl, coluna), 4); };
    const double minimo = preco("PRECO_MINIMO");
    // A minimum price above 0 takes the place of the table price, in the label as well as in the
    // fallback below.
    v_preco_tabela = minimo > 0 ? minimo : preco("PRECO_TABELA");
    const QString tabela = QStringLiteral(" - Valor Tabela: ") + Formata("###,###,##0.0000", v_preco_tabela);
    double resultado = 0;
    bool liberado = false;
    // A released price wins over a promotional one, and liberado records it so that the trade
    // agreement further down cannot replace it.
    if (preco("PRECO_LIBERADO") > 0) {
        lb_descricao_preco->SetCaption(QStringLiteral("(*Preço Liberado*)") + tabela);
        resultado = preco("PRECO_LIBERADO");
        liberado = true;
    } else if (preco("PRECO_PROMOCAO") > 0) {
        lb_descricao_preco->SetCaption(QStringLiteral("(*Preço Promocional*)") + tabela);
        resultado = preco("PRECO_PROMOCAO");
    }
    // Neither a released nor a promotional price exists, so the table price applies and the label
    // stays empty.
    if (resultado == 0) {
        lb_descricao_preco->SetCaption(QString());
        resultado = v_preco_tabela;
    }
    // An agreement beats the promotional and the table price, even when it is higher, but not a
    // released one. With table 10, promotion 9 and agreement 9.5 the result is 9.5; a released
    // price of 8 would give 8.
    if (preco("PRECO_ACORDO") > 0 && !liberado) {
        lb_descricao_preco->SetCaption(QStringLiteral("(*Acordo Comercial sobre Preço Tabela*)") + tabela);
        return preco("PRECO_ACORDO");
    }
    return resultado;
}

// --- stock

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double codigoProduto)
{
    // A hidden group needs no figures, so the balance is not queried. Callers can call this
    // freely, but must set the visibility first.
    if (!gbEstoqueVirtual->Visible())
        return;
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    Q_Estoque_venda->Close();
    // The balance is asked for the shipping date, else the delivery date, else today on the
    // server. The server's time is cut to the whole day, so the last fallback is midnight.
    rtl::Variant embarque = ValorCabecalho(*d.MainTable, QStringLiteral("DATA_EMBARQUE"));
    if (embarque.IsNull())
        embarque = ValorCabecalho(*d.MainTable, QStringLiteral("DATA_ENTREGA"));
    if (embarque.IsNull())
        embarque = rtl::Variant(rtl::TDateTime(std::floor(DataHoraServidor(this).Value)));
    forms::Vincula(*Q_Estoque_venda,
        {{"CODIGO_EMPRESA", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))},
            {"CODIGO_ALMOXARIFADO", Codigo_Almoxarifado}, {"CODIGO_PRODUTO", codigoProduto},
            {"DATA_EMBARQUE", embarque.AsDateTime()}});
    Q_Estoque_venda->Open();
}

// Opens the quota availability for the product in sequencial_produto, which the caller must have
// set. An item without a campaign passes 0 for it. The query is closed first so that the new
// parameters take effect.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade()
{
    TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
    Q_Disponibilidade->Close();
    forms::Vincula(*Q_Disponibilidade,
        {{"p_codigo_empresa", ValorCabecalho(*d.MainTable, QStringLiteral("CODIGO_EMPRESA"))},
            {"p_sequencial_produto", sequencial_produto},
            {"p_sequencial_regiao_venda",
                ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))},
            {"p_sequencial_setor_venda",
                ValorCabecalho(*d.MainTable, QStringLiteral("SEQUENCIAL_SETOR_VENDA"))},
            {"p_data", ValorCabecalho(*d.MainTable, QStringLiteral("DATA_EMISSAO"))},
            {"p_id_campanha_fifo", NumeroItem("ID_CAMPANHA_FIFO")}});
    Q_Disponibilidade->Open();
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(vcl::TObject*)
{
    // Closed even if there is no product, so that the button then clears the old figures.
    Q_Estoque_venda->Close();
    if (!Codigo_Produto->Text().trimmed().isEmpty())
        Estoque_Vendas(rtl::StrToFloatDef(Codigo_Produto->Text(), 0));
}

void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(vcl::TObject*)
{
    AbreDisponibilidade();
}

void TF_DigitacaoPedidoDetalheProduto::Q_Estoque_vendaAfterOpen(data::TDataSet* DataSet)
{
    // Set after each opening, when the result's fields are there to be formatted; a column that is
    // absent is skipped.
    for (const char* campo : {"DISPONIVEL_PESO", "DISPONIVEL_CAIXA"})
        if (data::TField* f = DataSet->FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.000"));
}

void TF_DigitacaoPedidoDetalheProduto::Q_DisponibilidadeAfterOpen(data::TDataSet* DataSet)
{
    for (const char* campo : {"DISPONIVEL", "DISPONIVEL_PESO"})
        if (data::TField* f = DataSet->FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.000"));
}

// --- what the order detail calls

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao()
{
    // The query chosen below sums shipped units for an item counted in units and shipped weight
    // for the rest, so the quantity is compared with a figure in its own unit.
    const bool unidade = TextoItem("TIPO_UNIDADE_MEDIDA") == QStringLiteral("U")
        || TextoItem("TIPO_UNIDADE_MEDIDA") == QStringLiteral("UN");
    auto q = kalder2::Consulta(this,
        unidade ? QStringLiteral(
            R"(SELECT /*PRG #271*/ SUM(nvl(QUANTIDADE_EXPEDIDO,0)) EXPEDIDO FROM VORTA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :chave)")
                : QStringLiteral(
                    R"(SELECT /*PRG #271*/ SUM(nvl(QUANTIDADE_PESO,0)) EXPEDIDO FROM VORTA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :chave)"));
    q->ParamByName(QStringLiteral("chave"))->SetAsFloat(NumeroItem("SEQUENCIAL_ITEM_PEDIDO"));
    q->Open();
    const double expedido = NumeroDe(q.get(), "EXPEDIDO");
    // A quantity below the shipped one is refused, an equal one passes: with 12 shipped, 12 is
    // accepted and 11.5 is not. An item with nothing shipped passes whatever its quantity. This
    // throws an ordinary exception rather than a silent one, so the message reaches the user
    // through whoever handles it.
    if (expedido > 0 && NumeroItem("QUANTIDADE") < expedido)
        throw rtl::Exception(
            QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (")
            + Formata("###,###,##0.000", expedido) + QStringLiteral(") serão aceitas."));
}

// Tells whether the user may change the commission to Value, compared with OldComissao, the stored
// or proposed percentage. It shows the message itself and leaves it to the caller to act on false.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value)
{
    if (!Q_Parametro_Funcionario->Active()) {
        Q_Parametro_Funcionario->Open();
    }
    // A user who may not see the commission cannot have typed it, so there is nothing to refuse.
    if (NumeroDe(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") != 1)
        return true;
    const int modo = int(NumeroDe(Q_Parametro_Funcionario, "MODO_ALTERACAO_COMISSAO"));
    // Mode 0 forbids lowering and mode 1 forbids raising; other modes allow both. From a base of
    // 3, mode 0 refuses 2.5 and accepts 3.5, mode 1 the reverse, and 3 itself always passes.
    if (modo == 0 && Value < OldComissao) {
        Application()->MessageDlg(
            QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
            vcl::mtInformation, {vcl::mbOK});
        return false;
    }
    if (modo == 1 && Value > OldComissao) {
        Application()->MessageDlg(
            QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
            vcl::mtInformation, {vcl::mbOK});
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem()
{
    // A stored item has its product locked, so the cursor goes to the quantity; a new item starts
    // at the product.
    vcl::TWinControl* alvo = ItemInserindo() ? static_cast<vcl::TWinControl*>(Codigo_Produto) : DBEdit2;
    if (alvo->CanFocus())
        alvo->SetFocus();
}

// Finds the product's internal key by its code. An unknown code gives 0, which the campaign exit
// takes as no product and so does not open the availability.
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(double ACod)
{
    const rtl::Variant v
        = BuscaValor(this, QStringLiteral("VORTA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
            QStringLiteral("CODIGO_PRODUTO"), QString(), rtl::Variant(ACod));
    return v.IsNull() ? 0 : v.AsDouble();
}

} // namespace kalder2
