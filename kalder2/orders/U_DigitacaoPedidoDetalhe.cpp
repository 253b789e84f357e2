/*
 * Builds and runs the order detail window: it creates the datasets and controls in code, lays them
 * out with Qt layouts, wires their events and, on show, loads one order and decides what may be
 * changed. Construction goes datasets, controls, layout, handlers, since each stage dereferences
 * what the one before it made. FormShow then runs a fixed list of steps that share member flags,
 * such as the header checks (the `_OK` members) and the connected representative.
 * AtualizaEstadoTela locks or unlocks the controls from the order's state. Header values are read
 * and written through Valor, Texto, Numero and Define on MainTable, the observations live in a
 * separate dataset, and the credit figures come from one query whose statement is swapped at run
 * time.
 */
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_HistoricoTransacaoPagamento.h"

#include "orders/SituacaoPedido.h"
#include "orders/CabecalhoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "pricerelease/U_LiberacaoPreco.h"

#include "common/Consultas.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "services/SessaoPropria.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxDBDateEdit.h"
#include "vcl/CxDBTextEdit.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/CxHintStyleController.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/DBText.h"
#include "vcl/Font.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

// `nome` is read as Latin-1 and is meant for plain identifiers, while `caption` comes as a
// QString, so accents and the `&` shortcut mark survive. The sheet is attached to its page control
// here, so the order of the calls in CriaAbasItens and CriaAbasEntrega is also the order in which
// the pages are added.
vcl::TTabSheet* Aba(
    rtl::TComponent* owner, const char* nome, vcl::TPageControl* paginas, const QString& caption)
{
    auto* a = rtl::Novo<vcl::TTabSheet>(owner, QLatin1String(nome));
    a->SetPageControl(paginas);
    a->SetCaption(caption);
    return a;
}

// A caption label and its controls in a row of a container.
void Linha(vcl::TWinControl* container, QBoxLayout* layout, const QString& rotulo,
    std::initializer_list<vcl::TControl*> controles)
{
    // The row is a parentless layout until the last line hands it to `layout`, which then owns it.
    // The controls already belong to `container` by that time, so Qt has no widget to move to
    // another parent.
    auto* linha = new QHBoxLayout;
    // An empty `rotulo` gives a row without a label. It is used where the first control carries
    // its own caption, as with a check box, or where a named label is itself passed among the
    // controls, as on the discounts page.
    if (!rotulo.isEmpty()) {
        auto* l = new vcl::TLabel(nullptr);
        l->SetCaption(rotulo);
        // The label has no component owner, so the Qt parent set here is what frees it: it is
        // destroyed together with the container's widget. Without this line the label would depend
        // on the layout alone to find it a parent.
        l->setParent(container->Widget());
        linha->addWidget(l);
    }
    for (vcl::TControl* c : controles) {
        c->SetParent(container);
        linha->addWidget(c->Widget());
    }
    // The stretch at the end takes the spare width, so the controls keep to the left instead of
    // being spread over the row.
    linha->addStretch();
    layout->addLayout(linha);
}

// Passing the widget to the layout's constructor installs it as that widget's own layout. Qt
// accepts one such layout per widget and ignores a second one with a warning, so call this once
// per container and keep the returned pointer for further rows.
QVBoxLayout* Coluna(vcl::TWinControl* container)
{
    auto* l = new QVBoxLayout(container->Widget());
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(2);
    return l;
}

// One grid column: `nome` is the suffix of the component's name, `campo` the dataset field it
// shows and `caption` its UTF-8 title. Name and field may differ: the items grid's
// UNIDADES_VENDIDAS column reads QUANTIDADE_ITEM_FATOR.
struct TColunaGrade
{
    const char* nome;
    const char* campo;
    const char* caption;
};

// Each column is named `prefixo` followed by `nome`: "cxGridItensDBTV" and "NOME" give
// "cxGridItensDBTVNOME". CriaAbasItens finds columns again by that joined name, so changing a
// prefix or a suffix here means changing the lookups there too. Captions go through fromUtf8
// because they hold accents; the names and fields are plain ASCII.
void Colunas(
    vcl::TcxGridDBTableView* view, const QString& prefixo, std::initializer_list<TColunaGrade> colunas)
{
    for (const TColunaGrade& c : colunas) {
        vcl::TcxGridDBColumn* coluna = view->CreateColumn();
        coluna->SetName(prefixo + QLatin1String(c.nome));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.caption));
    }
}

// Returns the view, which is what callers configure, and hands the grid itself back through
// `grade`, normally a member that the layout code places later. The level added at the end ties
// the view to the grid; a view without a level would not be displayed.
vcl::TcxGridDBTableView* Grade(rtl::TComponent* owner, vcl::TcxGrid*& grade, const char* nome,
    const char* nomeView, data::TDataSource* fonte)
{
    grade = rtl::Novo<vcl::TcxGrid>(owner, QLatin1String(nome));
    auto* view = grade->CreateView<vcl::TcxGridDBTableView>();
    view->SetName(QLatin1String(nomeView));
    view->DataController()->SetDataSource(fonte);
    vcl::TcxGridLevel* nivel = grade->Levels()->Add();
    nivel->SetGridView(view);
    return view;
}

} // namespace

// --- creation

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(rtl::TComponent* owner)
    : TF_DetailGrid5(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    // The owner may be the order window itself or a component that owns it under the name
    // F_DigitacaoPedido, so the cast is tried first and the lookup by name second. With a null
    // owner neither finds anything and the constructor throws.
    F_DigitacaoPedido = dynamic_cast<TF_DigitacaoPedido*>(owner);
    if (!F_DigitacaoPedido && owner)
        F_DigitacaoPedido
            = dynamic_cast<TF_DigitacaoPedido*>(owner->FindComponent(QStringLiteral("F_DigitacaoPedido")));
    // The creation methods below dereference this pointer for their data sources without checking
    // it, so the constructor has to stop here. A throwing constructor does not run this class's
    // destructor, hence FormDestroy is not called on the half-built window.
    if (!F_DigitacaoPedido)
        throw rtl::Exception(QStringLiteral("Tela de digitação de pedidos não encontrada."));
    // The order of these calls matters: Dispoe places controls that CriaComponentes made, and Liga
    // assigns handlers on those objects, so a control has to exist before either touches it. The
    // credit components come after the general layout and have their own wiring call. Created
    // comes last, when the window is complete.
    CriaComponentes();
    Dispoe();
    CriaComponentesCredito();
    Liga();
    LigaCredito();
    LigaCortes();
    Created();
}

// FormDestroy may already have run by the time the destructor does. It leaves a null pointer
// behind, so a second call deletes nothing.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe()
{
    FormDestroy(this);
}

// The two dataset methods run first because the grids and bound controls take their data sources
// while being created: the items grid needs DS_Item_Pedido, the commission grid DS_ItemComissao
// and the credit labels DsQ_Credito_Cliente. A source created later would reach them as an unset
// pointer.
void TF_DigitacaoPedidoDetalhe::CriaComponentes()
{
    CriaConsultasPedido();
    CriaConsultasApoio();
    CriaCabecalho();
    CriaAbasItens();
    CriaAbasEntrega();
    CriaLadoDireito();
}

// The order's and the item's datasets, and the item's save.
void TF_DigitacaoPedidoDetalhe::CriaConsultasPedido()
{
    SetCaption(QStringLiteral("Detalhe Pedido"));

    // Datasets first: controls bind to their sources.
    Q_CreditoCliente = kalder2::NovaQuery(this, QStringLiteral("Q_CreditoCliente"), SqlCreditoCliente());
    Q_CreditoClienteRPL
        = kalder2::NovaQuery(this, QStringLiteral("Q_CreditoClienteRPL"), SqlCreditoClienteRPL());
    // This is the credit query that gets opened. Q_CreditoCliente and Q_CreditoClienteRPL hold the
    // two possible statements, and AtualizaCreditoCliente copies one of them in here, so the
    // credit labels stay bound to one source whichever statement applies.
    Q_Credito_Cliente = kalder2::NovaQuery(this, QStringLiteral("Q_Credito_Cliente"), QString());
    DsQ_Credito_Cliente = forms::NovaFonte(this, QStringLiteral("DsQ_Credito_Cliente"), Q_Credito_Cliente);
    // Looked up by the entity's code, not the client's. The left join keeps the row when the
    // entity has no client record, so a non-empty result does not prove there is a client:
    // CODIGO_CLIENTE may still be null. TEM_SECAO is a count, and a null
    // IGNORAR_LIMITE_CREDITO_MATRIZ reads as 0.
    Q_Cliente = kalder2::NovaQuery(this, QStringLiteral("Q_Cliente"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ ENTIDADE.ID_ENTIDADE, CLIENTE.CGC_MATRIZ, CLIENTE.TIPO_LIMITE_PEDIDO,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.UF,
       VORTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(CLIENTE.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,
       CLIENTE.EXIGE_INF_PEDIDO_COMPRA_XML,
       (SELECT COUNT(1) FROM VORTA_VEN.SECAO_COMERCIAL_CLIENTE S
         WHERE S.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE) TEM_SECAO,
       NVL(CLIENTE.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ
  FROM VORTA_VEN.ENTIDADE ENTIDADE
  LEFT JOIN VORTA_FIN.CLIENTE CLIENTE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE
 WHERE ENTIDADE.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)"));
    Q_Entidade = kalder2::NovaQuery(this, QStringLiteral("Q_Entidade"),
        QStringLiteral(R"(SELECT ENTIDADE.ID_ENTIDADE FROM VORTA_VEN.ENTIDADE ENTIDADE
 WHERE ENTIDADE.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)"));
    // Two parameters steer the result. A zero SEQUENCIAL_LOCAL_ENTREGA brings all the client's
    // delivery places, another value only that one; a zero LOCAL_ENTREGA blanks the place's
    // address columns through DECODE. Because of the left join, a client without delivery places
    // still gives one row with the main address. The texts already carry their captions, such as
    // 'Cidade: ', so labels can show them as they come.
    Q_LocalEntrega = kalder2::NovaQuery(this, QStringLiteral("Q_LocalEntrega"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ 'Endereço: ' || C.ENDERECO ENDERECO, 'Bairro: ' || C.BAIRRO BAIRRO,
       'Cidade: ' || C.CIDADE CIDADE, 'Cep: ' || C.CEP CEP, 'UF: ' || C.UF UF,
       L.SEQUENCIAL_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, 'Endereço: ' || L.ENDERECO) ENDERECO_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, 'Bairro: ' || L.BAIRRO) BAIRRO_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, 'Cidade: ' || L.CIDADE) CIDADE_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, 'Cep: ' || L.CEP) CEP_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, 'UF: ' || L.UF) UF_LOCAL_ENTREGA,
       VORTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(:CODIGO_CLIENTE, :SEQUENCIAL_LOCAL_ENTREGA)
         DESCRICAO_LOCAL_ENTREGA
  FROM VORTA_FIN.CLIENTE C
  LEFT JOIN VORTA_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND (:SEQUENCIAL_LOCAL_ENTREGA = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA)"));
    DS_LocalEntrega = forms::NovaFonte(this, QStringLiteral("DS_LocalEntrega"), Q_LocalEntrega);
    // Marks the default freight kind and sorts it first. The client's own kind wins; the company's
    // FRETE_PADRAO counts only when the client has none. COBRAR_FRETE_VENDA is taken from the
    // client for its own kind and is 0 on other rows. Kinds '3' and '4' are listed only if the
    // first digit of VERSAO_XML_NFE is 4 or more: '4.00' gives 4 and lists them, '3.10' gives 3
    // and a null version gives 0, so both leave them out.
    Q_ModalidadePadrao = kalder2::NovaQuery(this, QStringLiteral("Q_ModalidadePadrao"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ CODIGO_MODALIDADE_FRETE, DESC_MODALIDADE, PADRAO, COBRAR_FRETE_VENDA
  FROM (SELECT M.CODIGO_MODALIDADE_FRETE,
               SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESC_MODALIDADE,
               CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE THEN 1
                    WHEN C.CODIGO_MODALIDADE_FRETE IS NULL
                     AND M.CODIGO_MODALIDADE_FRETE = PAR.FRETE_PADRAO THEN 1
                    ELSE 0 END PADRAO,
               CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE
                    THEN NVL(C.COBRAR_FRETE_VENDA, 0) ELSE 0 END COBRAR_FRETE_VENDA
          FROM VORTA_FIS.MODALIDADE_FRETE_NFE M
          LEFT JOIN VORTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CODIGO_CLIENTE
          LEFT JOIN VORTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA
         WHERE (M.CODIGO_MODALIDADE_FRETE NOT IN ('3', '4')
                OR TO_NUMBER(SUBSTR(NVL(PAR.VERSAO_XML_NFE, '0'), 1, 1)) >= 4)) MODALIDADES
 ORDER BY PADRAO DESC, CODIGO_MODALIDADE_FRETE)"));
    DS_ModalidadePadrao = forms::NovaFonte(this, QStringLiteral("DS_ModalidadePadrao"), Q_ModalidadePadrao);
    Q_Categoria = kalder2::NovaQuery(this, QStringLiteral("Q_Categoria"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, GERAR_NOTA_REMESSA,
       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE
  FROM VORTA_VEN.CATEGORIA_PEDIDO
 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO)"));
    Q_BuscaSituacao = kalder2::NovaQuery(this, QStringLiteral("Q_BuscaSituacao"), SqlBuscaSituacaoPedido());
    Q_Item_Pedido = kalder2::NovaQuery(this, QStringLiteral("Q_Item_Pedido"), SqlItemPedido());
    // The insert selects from DUAL under an EXISTS on the order, so on a closed order it writes no
    // row instead of failing; the update carries the same condition. On insert QUANTIDADE_ORIGINAL
    // takes the value of :QUANTIDADE, and the update does not touch that column, so the first
    // quantity is kept when the item changes. The shipped quantity is bound as :EXPEDIDO_ITEM,
    // unlike its column. A column added to the item has to go into both the insert's lists and the
    // update.
    UpdQ_Item_Pedido = forms::NovaAtualizacao(this, QStringLiteral("UpdQ_Item_Pedido"), Q_Item_Pedido,
        QStringLiteral(
            R"(INSERT /*PRG#270*/ INTO VORTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,
  SEQUENCIAL_PEDIDO, CODIGO_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA,
  ACRESCIMO_FINANCEIRO, DESCONTO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PRECO_CUSTO, EXPEDIDO,
  PESO_MINIMO_EXPEDICAO, COMISSAO, QUANTIDADE_ORIGINAL, PERMITE_CARREGAR_PRODUCAO_DIA,
  DESATIVAR_CONTRATO, PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO, OBSERVACAO, PESO_MEDIO_ESTOQUE,
  ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO, UNIDADE_MEDIDA_FATURAMENTO,
  CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR,
  ID_ORDEM_VENDA, ID_DESTINO_ABATE, SEQUENCIAL_PRODUTO_FATURAMENTO, QUANTIDADE_FATURAMENTO,
  VALOR_UNITARIO_FATURAMENTO, NUMERO_DRAWNBACK)
SELECT :SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :CODIGO_PRODUTO,
  :QUANTIDADE, :VALOR_UNITARIO, :VALOR_UNITARIO_TABELA, :ACRESCIMO_FINANCEIRO, :DESCONTO,
  :TIPO_UNIDADE_MEDIDA, :MODO_EMBARQUE, :PRECO_CUSTO, :EXPEDIDO_ITEM, :PESO_MINIMO_EXPEDICAO,
  :COMISSAO, :QUANTIDADE, :PERMITE_CARREGAR_PRODUCAO_DIA, :DESATIVAR_CONTRATO,
  :PESO_MINIMO_NEGOCIADO, :VALOR_UNITARIO_MINIMO, :OBSERVACAO, :PESO_MEDIO_ESTOQUE,
  :ID_CAMPANHA_FIFO, :SEQUENCIAL_TABELA_PRECO, :UNIDADE_MEDIDA_FATURAMENTO,
  :CODIGO_ITEM_PEDIDO_CLIENTE, :CODIGO_PRODUTO_CLIENTE, :QUANTIDADE_AUXILIAR,
  :ID_ORDEM_VENDA, :ID_DESTINO_ABATE, :SEQUENCIAL_PRODUTO_FATURAMENTO, :QUANTIDADE_FATURAMENTO,
  :VALOR_UNITARIO_FATURAMENTO, :NUMERO_DRAWNBACK
  FROM DUAL
 WHERE EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO P
                WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(P.FECHADO, 0) = 0))"),
        QStringLiteral(
            R"(UPDATE /*PRG#270*/ VORTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,
  CODIGO_PRODUTO = :CODIGO_PRODUTO, QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,
  VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO = :ACRESCIMO_FINANCEIRO,
  DESCONTO = :DESCONTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE = :MODO_EMBARQUE,
  PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM, PESO_MINIMO_EXPEDICAO = :PESO_MINIMO_EXPEDICAO,
  PERMITE_CARREGAR_PRODUCAO_DIA = :PERMITE_CARREGAR_PRODUCAO_DIA,
  DESATIVAR_CONTRATO = :DESATIVAR_CONTRATO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,
  VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO, OBSERVACAO = :OBSERVACAO,
  PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,
  DATA_VALIDADE = :DATA_VALIDADE, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,
  QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,
  UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,
  CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE,
  CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR = :QUANTIDADE_AUXILIAR,
  ID_ORDEM_VENDA = :ID_ORDEM_VENDA, ID_DESTINO_ABATE = :ID_DESTINO_ABATE,
  SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO,
  QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,
  VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO P
                WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(P.FECHADO, 0) = 0))"),
        QStringLiteral(
            R"(DELETE /*PRG#270*/ FROM VORTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)"));
    // Another station may have closed the order or cut the item: the write
    // asks the stored rows, and only what changed is written.
    UpdQ_Item_Pedido->SetUpdateMode(data::upWhereChanged);
    DS_Item_Pedido = forms::NovaFonte(this, QStringLiteral("DS_Item_Pedido"), Q_Item_Pedido);
}

// The datasets the rules and the tabs read.
void TF_DigitacaoPedidoDetalhe::CriaConsultasApoio()
{
    Q_LiberacaoPreco
        = kalder2::NovaQuery(this, QStringLiteral("Q_LiberacaoPreco"), SqlLiberacaoPrecoPedido());
    // Used here as a store of text: AjustaComissaoECortes copies this statement over the item's
    // normal update when commissions may be changed per item. It keeps the same
    // :OLD_SEQUENCIAL_ITEM_PEDIDO key, so the update object can bind it like the one it replaces.
    Q_UpdateItemPedido = kalder2::NovaQuery(this, QStringLiteral("Q_UpdateItemPedido"),
        QStringLiteral(
            R"(UPDATE VORTA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,
       COMISSAO = :COMISSAO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)"));
    // The table function takes its arguments by position, so the order of the parameters in this
    // call must follow the function's signature, whatever their names are.
    Q_PPL_TABELA_PRECO = kalder2::NovaQuery(this, QStringLiteral("Q_PPL_TABELA_PRECO"),
        QStringLiteral(
            R"(SELECT PPL.* FROM TABLE(VORTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO,
    :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA,
    :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA,
    :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO,
    :ID_CAMPANHA_FIFO)) PPL)"));
    // Adds up the order's weight by how each item is sold. With unit 'P' the quantity is already a
    // weight: 120 counts as 120. For a product in KG it is multiplied by the net weight: 10 x 2.5
    // = 25. Otherwise the weight is per package: 10 units of a 12-unit package weighing 6 give 10
    // x 6 / 12 = 5. A null or zero package size divides by 1. Items labelled CANCELADO are left
    // out, a null label counts, and an order without items gives 0.
    Q_Peso = kalder2::NovaQuery(this, QStringLiteral("Q_Peso"),
        QStringLiteral(R"(SELECT /*PRG#270*/ NVL(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE
                    WHEN NVL(P.UNIDADE_PESO, P.UNIDADE) = 'KG' THEN IT.QUANTIDADE * P.PESO_LIQUIDO
                    ELSE IT.QUANTIDADE * P.PESO_LIQUIDO / NVL(NULLIF(P.QUANTIDADE_EMBALAGEM, 0), 1)
                    END), 0) PESO_BRUTO
  FROM VORTA_VEN.ITEM_PEDIDO IT
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NVL(IT.ROTULO, ' ') <> 'CANCELADO')"));
    Q_ItemDistribuicaoRede
        = kalder2::NovaQuery(this, QStringLiteral("Q_ItemDistribuicaoRede"), SqlItemDistribuicaoRede());
    // With cached updates a posted row stays in memory until the updates are applied, and it is
    // then written through the update object attached below. Closing the query before applying
    // them loses the edits.
    Q_ItemDistribuicaoRede->SetCachedUpdates(true);
    UPD_ItemDistribuicaoRede = rtl::Novo<data::TUpdateSQL>(this, QStringLiteral("UPD_ItemDistribuicaoRede"));
    Q_ItemDistribuicaoRede->SetUpdateObject(UPD_ItemDistribuicaoRede);
    DS_ItemDistribuicaoRede
        = forms::NovaFonte(this, QStringLiteral("DS_ItemDistribuicaoRede"), Q_ItemDistribuicaoRede);
    Q_LocalizaColuna = kalder2::NovaQuery(this, QStringLiteral("Q_LocalizaColuna"), SqlLocalizaColuna());
    Q_EspecieCobranca = kalder2::NovaQuery(this, QStringLiteral("Q_EspecieCobranca"), SqlEspecieCobranca());
    // VALOR_COMISSAO_TOTAL is a window sum without partition, so the same total is repeated on
    // each row and can be read from whichever row is current. Operation 'C' adds and other
    // operations subtract: a 'C' of 100 and another entry of 30 give 70.
    Q_ItemComissao = kalder2::NovaQuery(this, QStringLiteral("Q_ItemComissao"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ CC.DATA_CRIACAO, CC.DATA_LIBERACAO, EC.DESCRICAO ESPECIE, CC.OPERACAO, CC.DOCUMENTO,
       CC.TITULO_LIBERACAO, CC.VALOR_BASE, CC.PERCENTUAL, CC.VALOR,
       SUM(DECODE(CC.OPERACAO, 'C', CC.VALOR, -CC.VALOR)) OVER () VALOR_COMISSAO_TOTAL
  FROM VORTA_FIN.CONTA_CORRENTE_AGENTE CC
  LEFT JOIN VORTA_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = CC.ID_ESPECIE_COMISSAO
 WHERE CC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    DS_ItemComissao = forms::NovaFonte(this, QStringLiteral("DS_ItemComissao"), Q_ItemComissao);
    // Only bulletins with operation 'R' are listed, joined to the delivery control by both order
    // and bulletin, with the newest delivery first. The order number is bound in
    // Q_HistoricoReentregaBeforeOpen, so callers just close and open the query.
    Q_HistoricoReentrega = kalder2::NovaQuery(this, QStringLiteral("Q_HistoricoReentrega"),
        QStringLiteral(R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_ROMANEIO ROMANEIO, B.ID_BOLETIM_OCORRENCIA_DEV,
       M.CODIGO_MOTIVO || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, B.USUARIO, CP.DATA
  FROM VORTA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN VORTA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO = B.CODIGO_MOTIVO
  JOIN VORTA_VEN.CONTROLE_PEDIDO_ENTREGAS CP ON CP.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
   AND CP.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
 WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND B.OPERACAO = 'R'
 ORDER BY cp.data desc ,b.id_boletim_ocorrencia_dev)"));
    DS_HistoricoReentrega
        = forms::NovaFonte(this, QStringLiteral("DS_HistoricoReentrega"), Q_HistoricoReentrega);
    // Gives two independent answers to MostraSituacaoEAbas: the company's flag decides whether the
    // credit request button is seen, the user's permission whether it can be pressed. MAX over no
    // permission rows is null, which NVL turns into 0. A company without a parameter row gives no
    // row, which the reader treats as no to both.
    Q_ValidaBotaoSolicitaCredito = kalder2::NovaQuery(this, QStringLiteral("Q_ValidaBotaoSolicitaCredito"),
        QStringLiteral(
            R"(SELECT /*PRG#270*/ NVL(PAR.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,
       NVL((SELECT MAX(P.SOLICITAR_CREDITO) FROM VORTA_VEN.PERMISSAO_ANALISE_CREDITO P
             WHERE P.USUARIO = USER), 0) SOLICITAR_CREDITO
  FROM VORTA_VEN.PARAMETROS PAR
 WHERE PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
}

// The tool bar, the title and the header's fields.
void TF_DigitacaoPedidoDetalhe::CriaCabecalho()
{
    // The header fields bind straight to the order window's main source, so what is typed here
    // changes that window's current row. There is no separate copy of the header in this window.
    data::TDataSource* ds = F_DigitacaoPedido->DS_MainTable;
    // Tool bar and title.
    B_FecharPedido = forms::NovoBotao(this, QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"),
        QStringLiteral("Fechar o pedido"), ToolBar1);
    Panel7 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel7"));
    DBText13 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText13"), ds, QStringLiteral("NUMERO_PEDIDO"));
    txtSituacaoPedido = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("txtSituacaoPedido"), ds, QStringLiteral("SITUACAO_PED"));

    // Header.
    Panel_Agente_Cliente = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Agente_Cliente"));
    DBTextEmpresa = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("DBTextEmpresa"),
        F_DigitacaoPedido->DsQ_Empresa, QStringLiteral("RAZAO_SOCIAL"));
    DBTextDataEmissao = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextDataEmissao"), ds, QStringLiteral("DATA_EMISSAO"));
    DBTextRegiaoVenda = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextRegiaoVenda"), ds, QStringLiteral("REGIAO_VENDA"));
    DBTextCriacao = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextCriacao"), ds, QStringLiteral("DATA_CRIACAO_TRATADA"));
    Panel_Secao = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Secao"));
    DBEdit9 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit9"), ds, QStringLiteral("ID_SECAO_COMERCIAL"));
    b_secao = forms::NovoBotao(this, QStringLiteral("b_secao"), QStringLiteral("..."), QString());
    DBTextSecao = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextSecao"), ds, QStringLiteral("DESCRICAO_SECAO_COMERCIAL"));
    Panel_Categoria_Tabela_Condi_Esp
        = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Categoria_Tabela_Condi_Esp"));
    pnlNotaDevolucao = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlNotaDevolucao"));
    DBNotaDevolucao = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBNotaDevolucao"), ds, QStringLiteral("NOTA_DEVOLUCAO"));
    b_nota_dev = forms::NovoBotao(this, QStringLiteral("b_nota_dev"), QStringLiteral("..."), QString());
    DBTextNotaDevolucao = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextNotaDevolucao"), ds, QStringLiteral("DESC_ENTRADA_DEV"));
    pnlDataEntrega = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlDataEntrega"));
    // Not bound to a field: its tick stands for DATA_ENTREGA being filled. LeEspecieEFrete sets it
    // from the field when the order opens, and AtualizaEstadoTela uses it to decide whether the
    // date can be edited.
    CheckBox1 = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->SetCaption(QStringLiteral("Data Entrega"));
    AdrockDBDateTimeEdit1 = rtl::Novo<vcl::TcxDBDateEdit>(this, QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->DataBinding()->SetDataSource(ds);
    AdrockDBDateTimeEdit1->DataBinding()->SetDataField(QStringLiteral("DATA_ENTREGA"));
    AdrockDBDateTimeEdit1->Properties()->InputKind = vcl::ikMask;
    Panel4 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel4"));
    DBEdit3 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit3"), ds, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    B_Categoria = forms::NovoBotao(this, QStringLiteral("B_Categoria"), QStringLiteral("..."), QString());
    DBTextCategoria = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextCategoria"), ds, QStringLiteral("DESCRICAO_CATEGORIA"));
    DBEdit5 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit5"), ds, QStringLiteral("NUMERO_TABELA"));
    B_TabelaPreco = forms::NovoBotao(this, QStringLiteral("B_TabelaPreco"), QStringLiteral("..."), QString());
    DBTextTabelaPreco = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextTabelaPreco"), ds, QStringLiteral("DESCRICAO_TABELA_PRECO"));
    DBEdit6 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit6"), ds, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    B_CondicaoPagamento
        = forms::NovoBotao(this, QStringLiteral("B_CondicaoPagamento"), QStringLiteral("..."), QString());
    DBTextCondicaoPagamento = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextCondicaoPagamento"), ds, QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"));
    DBEdit11 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit11"), ds, QStringLiteral("ID_ESPECIE_COBRANCA"));
    B_EspeciePagamento
        = forms::NovoBotao(this, QStringLiteral("B_EspeciePagamento"), QStringLiteral("..."), QString());
    DBTextEspecieCobranca = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextEspecieCobranca"), ds, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
    Panel_AgenteCliente = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_AgenteCliente"));
    DBEdit4 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit4"), ds, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    B_Cliente = forms::NovoBotao(this, QStringLiteral("B_Cliente"), QStringLiteral("..."), QString());
    DBTextCliente = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextCliente"), ds, QStringLiteral("NOME_CLIENTE"));
    DBEdit1 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit1"), ds, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    b_representante
        = forms::NovoBotao(this, QStringLiteral("b_representante"), QStringLiteral("..."), QString());
    DBTextRepresentante = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextRepresentante"), ds, QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));
    Panel_EquipeVenda = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_EquipeVenda"));
    dbEquipeVenda = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("dbEquipeVenda"), ds, QStringLiteral("CODIGO_EQUIPE_VENDA"));
    b_EquipeVenda = forms::NovoBotao(this, QStringLiteral("b_EquipeVenda"), QStringLiteral("..."), QString());
    DBTextEquipeVenda = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextEquipeVenda"), ds, QStringLiteral("DESCRICAO_EQUIPE_VENDA"));
}

// The items' and the discounts' tabs.
void TF_DigitacaoPedidoDetalhe::CriaAbasItens()
{
    data::TDataSource* ds = F_DigitacaoPedido->DS_MainTable;
    // Tabs.
    PageControl1 = rtl::Novo<vcl::TPageControl>(this, QStringLiteral("PageControl1"));
    Tab_Produto = Aba(this, "Tab_Produto", PageControl1, QStringLiteral("&Produtos"));
    DBEditDataEmbarque = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEditDataEmbarque"), ds, QStringLiteral("DATA_EMBARQUE"));
    gbQtdeNegociadaMixProduto = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbQtdeNegociadaMixProduto"));
    gbQtdeNegociadaMixProduto->SetCaption(
        QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
    edtQuantidadePrevista = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtQuantidadePrevista"), ds, QStringLiteral("QUANTIDADE_PREVISTA"));
    DBText9 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText9"), ds, QStringLiteral("RESTANTE_MIX_PRODUTO"));
    btnCalcular
        = forms::NovoBotao(this, QStringLiteral("btnCalcular"), QStringLiteral("&Calcular"), QString());
    // Unbound as well: AjustaPaineisDoPedido ticks it from DISTRIBUICAO_REDE, and
    // ExibeLimitesCreditoRede unticks and locks it for a client that is not treated as part of a
    // network.
    ckbDistribuicaoRede = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("ckbDistribuicaoRede"));
    ckbDistribuicaoRede->SetCaption(QStringLiteral("Distribuição Rede"));
    cxGridItensDBTV = Grade(this, cxGridItens, "cxGridItens", "cxGridItensDBTV", DS_Item_Pedido);
    // The grid is for reading: with these three options off, a cell cannot be edited and rows
    // cannot be added or deleted in place. Items change through the buttons and the popup menu,
    // whose handlers can refuse before the dataset is touched.
    cxGridItensDBTV->OptionsData.Editing = false;
    cxGridItensDBTV->OptionsData.Inserting = false;
    cxGridItensDBTV->OptionsData.Deleting = false;
    cxGridItensDBTV->OptionsView.Footer = true;
    Colunas(cxGridItensDBTV, QStringLiteral("cxGridItensDBTV"),
        {{"CODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto"}, {"NOME", "NOME", "Descrição"},
            {"DATA_VALIDADE", "DATA_VALIDADE", "Validade"},
            {"UNIDADES_VENDIDAS", "QUANTIDADE_ITEM_FATOR", "Nº Itens"},
            {"QUANTIDADE_ITEM", "QUANTIDADE_ITEM", "Quantidade"}, {"PESO_ITEM", "PESO_ITEM", "Peso"},
            {"TIPO_UNIDADE_MEDIDA", "TIPO_UNIDADE_MEDIDA", "Und"},
            {"VALOR_UNITARIO", "VALOR_UNITARIO", "Unitário"},
            {"PRECO_MINIMO", "PRECO_MINIMO", "Preço Mínimo"}, {"VALOR_TOTAL", "VALOR_TOTAL", "Total"},
            {"QUANTIDADE_ORIGINAL", "QUANTIDADE_ORIGINAL", "Qtde Original"},
            {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", "Unidade"},
            {"NUMERO_TABELA", "NUMERO_TABELA", "Código"},
            {"DESCRICAO_TABELA", "DESCRICAO_TABELA", "Tabela de Preço"}});
    // Finds a column by the full name that Colunas gave it. FindComponent returns null for an
    // unknown name and the cast does not check, so a misspelt name shows up as a crash at the
    // first use of the pointer, not here.
    auto coluna = [this](const char* nome) {
        return static_cast<vcl::TcxGridDBColumn*>(FindComponent(QLatin1String(nome)));
    };
    cxGridItensDBTVNUMERO_TABELA = coluna("cxGridItensDBTVNUMERO_TABELA");
    cxGridItensDBTVDESCRICAO_TABELA = coluna("cxGridItensDBTVDESCRICAO_TABELA");
    cxGridItensDBTVUNIDADES_VENDIDAS = coluna("cxGridItensDBTVUNIDADES_VENDIDAS");
    cxGridItensDBTVPRECO_MINIMO = coluna("cxGridItensDBTVPRECO_MINIMO");
    cxGridItensDBTVQUANTIDADE_EXPEDIDO = coluna("cxGridItensDBTVQUANTIDADE_EXPEDIDO");
    // A product's name is read whole.
    coluna("cxGridItensDBTVNOME")->SetWidth(240);
    // Each listed column gets a sum in the footer, with the format that suits its figures: three
    // decimals for weights, two for money, none for counts. The names are the suffixes used in
    // Colunas, joined to the same prefix for the lookup.
    for (const auto& [nome, formato] :
        {std::pair{"PESO_ITEM", "###,##0.000"}, {"VALOR_TOTAL", "###,##0.00"}, {"QUANTIDADE_ITEM", "###,##0"},
            {"UNIDADES_VENDIDAS", ",##0"}, {"QUANTIDADE_ORIGINAL", "###,##0.000"}})
        cxGridItensDBTV->DataController()->Summary().AddFooterItem(
            coluna((std::string("cxGridItensDBTV") + nome).c_str()), vcl::skSum, QLatin1String(formato));
    cxHintStyleController1
        = rtl::Novo<vcl::TcxHintStyleController>(this, QStringLiteral("cxHintStyleController1"));
    pnlBotoesItens = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlBotoesItens"));
    pnlMensagemGrid = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlMensagemGrid"));
    pnlMensagemGrid->SetCaption(QString());
    // Starts hidden. The notice inside it concerns prices below the minimum, so it should not be
    // on screen before the items have been looked at.
    pnlMensagemGrid->SetVisible(false);
    B_Adiciona = forms::NovoBotao(
        this, QStringLiteral("B_Adiciona"), QStringLiteral("Inclui Itens Pedido"), QString());
    B_Altera = forms::NovoBotao(
        this, QStringLiteral("B_Altera"), QStringLiteral("Altera Itens Pedido"), QString());
    B_Exclui = forms::NovoBotao(
        this, QStringLiteral("B_Exclui"), QStringLiteral("Exclui Itens Pedido"), QString());
    btnListaCortesProdutos = forms::NovoBotao(
        this, QStringLiteral("btnListaCortesProdutos"), QStringLiteral("Lista de Cortes"), QString());
    btnCortarProdutoPedido = forms::NovoBotao(
        this, QStringLiteral("btnCortarProdutoPedido"), QStringLiteral("Cortar Produto"), QString());
    btnLiberarPrecoVenda = forms::NovoBotao(
        this, QStringLiteral("btnLiberarPrecoVenda"), QStringLiteral("Liberar Preço de Venda"), QString());
    PopupMenu5 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu5"));
    Adiciona1 = forms::NovoItemMenu(
        this, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Modifica1 = forms::NovoItemMenu(
        this, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Ctrl+Enter"));
    Exclui1 = forms::NovoItemMenu(
        this, QStringLiteral("Exclui1"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    N1 = forms::NovoItemMenu(this, QStringLiteral("N1"), QStringLiteral("-"), QString());
    ListadeCortesdeProdutos1 = forms::NovoItemMenu(this, QStringLiteral("ListadeCortesdeProdutos1"),
        QStringLiteral("Lista de Cortes de Produtos"), QString());
    CortarProduto1 = forms::NovoItemMenu(
        this, QStringLiteral("CortarProduto1"), QStringLiteral("Cortar Produto"), QString());
    for (vcl::TMenuItem* m : {Adiciona1, Modifica1, Exclui1, N1, ListadeCortesdeProdutos1, CortarProduto1})
        PopupMenu5->Items()->Add(m);
    // The popup belongs to the grid only, so its shortcuts and entries are about the item list and
    // not about the header or the other pages.
    cxGridItens->SetPopupMenu(PopupMenu5);
    gbAdicionaItensBO = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbAdicionaItensBO"));
    gbAdicionaItensBO->SetCaption(QStringLiteral("Itens do Boletim de Ocorrência"));
    TabSheet1 = Aba(this, "TabSheet1", PageControl1, QStringLiteral("&Descontos"));
    Label14 = forms::NovoRotulo(this, QStringLiteral("Label14"), QStringLiteral("Desconto Promocional"));
    DBEdit2 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit2"), ds, QStringLiteral("DESCONTO_PROMOCIONAL"));
    Label19 = forms::NovoRotulo(this, QStringLiteral("Label19"), QStringLiteral("%"));
    Label15 = forms::NovoRotulo(this, QStringLiteral("Label15"), QStringLiteral("Desconto Especial"));
    DBEdit7 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit7"), ds, QStringLiteral("DESCONTO_ESPECIAL"));
    Label21 = forms::NovoRotulo(this, QStringLiteral("Label21"), QStringLiteral("%"));
    Label16 = forms::NovoRotulo(this, QStringLiteral("Label16"), QStringLiteral("Desconto Financeiro"));
    DBEdit8 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit8"), ds, QStringLiteral("DESCONTO_DUPLICATA"));
    Label22 = forms::NovoRotulo(this, QStringLiteral("Label22"), QStringLiteral("%"));
    Label34 = forms::NovoRotulo(
        this, QStringLiteral("Label34"), QStringLiteral("* Desconto referênte ao Suframa"));
    Label34->SetVisible(false);
}

// The delivery, freight, export, shipment-note, distribution and commission tabs.
void TF_DigitacaoPedidoDetalhe::CriaAbasEntrega()
{
    data::TDataSource* ds = F_DigitacaoPedido->DS_MainTable;
    Tab_LocalEntrega = Aba(this, "Tab_LocalEntrega", PageControl1, QStringLiteral("&Entrega"));
    pnlOrdem = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlOrdem"));
    DBEditOrdemCarregamento = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEditOrdemCarregamento"), ds, QStringLiteral("ORDEM_CARREGAMENTO"));
    panelPedidoCliente = rtl::Novo<vcl::TPanel>(this, QStringLiteral("panelPedidoCliente"));
    DBEdit12 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit12"), ds, QStringLiteral("PEDIDO_CLIENTE"));
    DBEdit12->SetMaxLength(15);
    DBEditObsCont = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEditObsCont"), ds, QStringLiteral("OBS_CONT"));
    pnlNumeroReservado = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlNumeroReservado"));
    dbtnumres = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("dbtnumres"), ds, QStringLiteral("NUMERO_RESERVADO_NOTA"));
    dbEdtSerieRes = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("dbEdtSerieRes"), ds, QStringLiteral("SERIE_RESERVADO_NOTA"));
    PgC_LocalEntrega = rtl::Novo<vcl::TPageControl>(this, QStringLiteral("PgC_LocalEntrega"));
    TbS_Local = Aba(this, "TbS_Local", PgC_LocalEntrega, QStringLiteral("Local"));
    // This box and check_outro stand for one fact, whether the order's SEQUENCIAL_LOCAL_ENTREGA is
    // null (main address) or filled (another place). Neither is bound; AbreEntregaCreditoEItens
    // ticks the right one when the order opens.
    check_enderecoprincipal = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("check_enderecoprincipal"));
    check_enderecoprincipal->SetCaption(QStringLiteral("Endereço Principal"));
    check_outro = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("check_outro"));
    check_outro->SetCaption(QStringLiteral("Outro"));
    // Two sources meet here: the picked key is stored in the order's SEQUENCIAL_LOCAL_ENTREGA,
    // while the list comes from Q_LocalEntrega, where the key column has the same name. The list
    // shows ENDERECO_LOCAL_ENTREGA, which is null when that query runs with a zero LOCAL_ENTREGA.
    DBLookupComboBox2 = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->SetDataSource(ds);
    DBLookupComboBox2->SetDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListSource(DS_LocalEntrega);
    DBLookupComboBox2->SetKeyField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListField(QStringLiteral("ENDERECO_LOCAL_ENTREGA"));
    B_Local_Entrega
        = forms::NovoBotao(this, QStringLiteral("B_Local_Entrega"), QStringLiteral("..."), QString());
    lb_bairro_local_entrega = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lb_bairro_local_entrega"));
    lb_cidade_local_entrega = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lb_cidade_local_entrega"));
    lb_cep_local_entrega = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lb_cep_local_entrega"));
    lb_uf_local_entrega = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lb_uf_local_entrega"));
    TbS_HistoricoReentrega
        = Aba(this, "TbS_HistoricoReentrega", PgC_LocalEntrega, QStringLiteral("Histórico Reentrega"));
    cxGridHistoricoReentregaDBTV = Grade(this, cxGridHistoricoReentrega, "cxGridHistoricoReentrega",
        "cxGridHistoricoReentregaDBTV", DS_HistoricoReentrega);
    cxGridHistoricoReentregaDBTV->OptionsData.Editing = false;
    Colunas(cxGridHistoricoReentregaDBTV, QStringLiteral("cxGridHistoricoReentregaDBTV"),
        {{"ROMANEIO", "ROMANEIO", "Romaneio"},
            {"ID_BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_DEV", "Boletim"},
            {"MOTIVO_OCORRENCIA", "MOTIVO_OCORRENCIA", "Motivo"}, {"OBSERVACAO", "OBSERVACAO", "Observação"},
            {"USUARIO", "USUARIO", "Usuário"}, {"DATA", "DATA", "Data"}});
    TabFretes = Aba(this, "TabFretes", PageControl1, QStringLiteral("&Fretes"));
    // Has a list but no data field, so picking a kind does not write to the order by itself.
    // MostraSituacaoEAbas sets its key from CODIGO_MODALIDADE_FRETE and then calls the close-up
    // handler.
    dblkModalidadeFrete = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));
    chkCobrarFrete = rtl::Novo<vcl::TcxDBCheckBox>(this, QStringLiteral("chkCobrarFrete"));
    chkCobrarFrete->SetCaption(QStringLiteral("Cobrar Frete do Cliente"));
    // The field holds 1 or 0, not a boolean, so both values are spelled out. ImmediatePost sends a
    // click to the field at once, without waiting for the box to lose the focus, so code run by
    // the change handler can already read the new value.
    chkCobrarFrete->Properties()->ValueChecked = 1;
    chkCobrarFrete->Properties()->ValueUnchecked = 0;
    chkCobrarFrete->Properties()->ImmediatePost = true;
    chkCobrarFrete->DataBinding()->SetDataSource(ds);
    chkCobrarFrete->DataBinding()->SetDataField(QStringLiteral("COBRAR_FRETE_VENDA"));
    lblValorFrete = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lblValorFrete"));
    lblValorFrete->SetCaption(QStringLiteral("Valor do Frete "));
    edtValorFrete = rtl::Novo<vcl::TcxDBTextEdit>(this, QStringLiteral("edtValorFrete"));
    edtValorFrete->DataBinding()->SetDataSource(ds);
    edtValorFrete->DataBinding()->SetDataField(QStringLiteral("VALOR_FRETE"));
    Tab_Exp = Aba(this, "Tab_Exp", PageControl1, QStringLiteral("E&xportação"));
    DBEdit14 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit14"), ds, QStringLiteral("SEQUENCIAL_PORTO"));
    b_porto = forms::NovoBotao(this, QStringLiteral("b_porto"), QStringLiteral("..."), QString());
    DBTextPorto = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextPorto"), ds, QStringLiteral("DESCRICAO_PORTO"));
    tabRemessaContaOrdem
        = Aba(this, "tabRemessaContaOrdem", PageControl1, QStringLiteral("Remessa por Conta e Ordem"));
    DBEdit15 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit15"), ds, QStringLiteral("CODIGO_CLIENTE_REMESSA"));
    SpeedButton4 = forms::NovoBotao(this, QStringLiteral("SpeedButton4"), QStringLiteral("..."), QString());
    DBTextClienteRemessa = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBTextClienteRemessa"), ds, QStringLiteral("RAZAO_CLIENTE_REMESSA"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ
        = rtl::Novo<vcl::TPanel>(this, QStringLiteral("tabRemessaContaOrdemPanelSituacaoSEFAZ"));
    DBTextSituacaoSefazRemessa = forms::NovoLigado<vcl::TDBText>(this,
        QStringLiteral("DBTextSituacaoSefazRemessa"), ds, QStringLiteral("DESCR_SITUACAO_SEFAZ_REMESSA"));
    DBMemoNotaRemessa = rtl::Novo<vcl::TDBMemo>(this, QStringLiteral("DBMemoNotaRemessa"));
    // Reads from the observations' dataset, not from the order's row, like the four memos on the
    // window's lower edge. That dataset is opened and put in edit by PreparaGradeEObservacoes.
    DBMemoNotaRemessa->SetDataSource(F_DigitacaoPedido->DS_Observacoes);
    DBMemoNotaRemessa->SetDataField(QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    tabDistribuicaoRede = Aba(this, "tabDistribuicaoRede", PageControl1, QStringLiteral("Distribuição Rede"));
    CriaGradeDistribuicaoRede();
    tabComissao = Aba(this, "tabComissao", PageControl1, QStringLiteral("Comissão"));
    cxGridComissaoDBTV = Grade(this, cxGridComissao, "cxGridComissao", "cxGridComissaoDBTV", DS_ItemComissao);
    cxGridComissaoDBTV->OptionsData.Editing = false;
    Colunas(cxGridComissaoDBTV, QStringLiteral("cxGridComissaoDBTV"),
        {{"DATA_CRIACAO", "DATA_CRIACAO", "Criação"}, {"DATA_LIBERACAO", "DATA_LIBERACAO", "Liberação"},
            {"ESPECIE", "ESPECIE", "Espécie"}, {"OPERACAO", "OPERACAO", "Operação"},
            {"DOCUMENTO", "DOCUMENTO", "Documento"}, {"VALOR_BASE", "VALOR_BASE", "Valor Base"},
            {"PERCENTUAL", "PERCENTUAL", "%"}, {"VALOR", "VALOR", "Valor"}});
}

// The client's situation and the notes on the right side.
void TF_DigitacaoPedidoDetalhe::CriaLadoDireito()
{
    // Right side.
    gbSituacaoCliente = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbSituacaoCliente"));
    gbSituacaoCliente->SetCaption(QStringLiteral("Situação Cliente"));
    pnlSituacao = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlSituacao"));
    // Kept as a member, unlike the other captions of this panel, because its text changes:
    // AbreCliente turns it into a limit per day or per order from the client's TIPO_LIMITE_PEDIDO.
    Label20 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label20"));
    Label20->SetCaption(QStringLiteral("Limite p/ Pedido"));
    // There are two sets of credit labels on the same source, ending in C for the client and R for
    // the network. Several read the same field in both sets; the limit per order is one that
    // differs. ExibeLimitesCreditoRede shows one set and hides the other.
    dbLimitePedidoC = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbLimitePedidoC"), DsQ_Credito_Cliente, QStringLiteral("VALOR_LIMITE_PEDIDO"));
    dbLimiteCreditoC = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbLimiteCreditoC"), DsQ_Credito_Cliente, QStringLiteral("VALOR_CREDITO_TOTAL"));
    dbTolLimiteCreditoC = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("dbTolLimiteCreditoC"),
        DsQ_Credito_Cliente, QStringLiteral("VALOR_TOLERANCIA_CTG"));
    dbSaldoC = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbSaldoC"), DsQ_Credito_Cliente, QStringLiteral("VALOR_DISPONIVEL_EXIBICAO"));
    dbPedPendenteC = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("dbPedPendenteC"),
        DsQ_Credito_Cliente, QStringLiteral("VALOR_DEBITO_PED_EXIBICAO"));
    dbLimitePedidoR = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("dbLimitePedidoR"),
        DsQ_Credito_Cliente, QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
    dbLimiteCreditoR = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbLimiteCreditoR"), DsQ_Credito_Cliente, QStringLiteral("VALOR_CREDITO_TOTAL"));
    dbTolLimiteCreditoR = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("dbTolLimiteCreditoR"),
        DsQ_Credito_Cliente, QStringLiteral("VALOR_TOLERANCIA_CTG"));
    dbDebitoR = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbDebitoR"), DsQ_Credito_Cliente, QStringLiteral("VALOR_DEBITO_FINANCEIRO"));
    dbSaldoR = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbSaldoR"), DsQ_Credito_Cliente, QStringLiteral("VALOR_DISPONIVEL_EXIBICAO"));
    dbPedPendenteR = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("dbPedPendenteR"),
        DsQ_Credito_Cliente, QStringLiteral("VALOR_DEBITO_PED_EXIBICAO"));
    pnlVencimentos = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlVencimentos"));
    dbVencimentos = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dbVencimentos"), DsQ_Credito_Cliente, QStringLiteral("VENCIMENTOS"));
    B_SolicitaCredito = forms::NovoBotao(
        this, QStringLiteral("B_SolicitaCredito"), QStringLiteral("Solicitar Crédito"), QString());
    pnlSituacaoPagamento = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlSituacaoPagamento"));
    btnSituacaoPagamento = forms::NovoBotao(
        this, QStringLiteral("btnSituacaoPagamento"), QStringLiteral("Situação Pagamento"), QString());
    btnSituacaoPagamento->SetHint(QStringLiteral("Consultar Histórico das Transações de Pagamento"));
    gbConsultaSefaz = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbConsultaSefaz"));
    gbConsultaSefaz->SetCaption(QStringLiteral("Situação Cliente Sefaz"));
    txtSituacaoConsultaSefaz = rtl::Novo<vcl::TLabel>(this, QStringLiteral("txtSituacaoConsultaSefaz"));
    btnHabilitaPedido = forms::NovoBotao(
        this, QStringLiteral("btnHabilitaPedido"), QStringLiteral("&Habilitar Pedido"), QString());
    pnObervacao = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnObervacao"));
    data::TDataSource* obs = F_DigitacaoPedido->DS_Observacoes;
    // Creates one observation box and its memo and stores both in the members passed by reference.
    // The component names and field names are plain ASCII, but the captions hold accents and so go
    // through fromUtf8.
    auto memo = [&](const char* grupo, const char* caption, const char* nome, const char* campo,
                    vcl::TGroupBox*& g, vcl::TDBMemo*& m) {
        g = rtl::Novo<vcl::TGroupBox>(this, QLatin1String(grupo));
        g->SetCaption(QString::fromUtf8(caption));
        m = rtl::Novo<vcl::TDBMemo>(this, QLatin1String(nome));
        m->SetDataSource(obs);
        m->SetDataField(QLatin1String(campo));
    };
    memo("gbObservacaoPedido", "Observação Pedido", "DBMemo5", "OBSERVACAO_PEDIDO", gbObservacaoPedido,
        DBMemo5);
    memo("gbObservacaoExpedicao", "Observação Expedição", "DBMemoExpedicao", "OBSERVACAO",
        gbObservacaoExpedicao, DBMemoExpedicao);
    memo("gbObservacaoCorpoNota", "Observação Corpo Nota", "DBMemo2", "OBSERVACAO_CORPO_NOTA",
        gbObservacaoCorpoNota, DBMemo2);
    memo("gbObservacaoFaturamento", "Observação Faturamento", "DBMemoFaturamento", "OBSERVACAO_NOTA",
        gbObservacaoFaturamento, DBMemoFaturamento);
}

// From top to bottom: title, body, observations. The body has the stretch, so extra height goes to
// it, and inside it the left column has the stretch, so extra width goes to the header and the
// pages while the credit column keeps its natural width.
void TF_DigitacaoPedidoDetalhe::Dispoe()
{
    QVBoxLayout* janela = LayoutJanela();
    DispoeTitulo(janela);
    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    corpo->addLayout(esquerda, 1);
    janela->addLayout(corpo, 1);
    DispoeCabecalho(esquerda);
    DispoePaginas(esquerda);
    DispoeSituacaoCliente(corpo);
    DispoePainelObservacoes(janela);
    resize(1100, 760);
}

// The title bar: the order and its state.
void TF_DigitacaoPedidoDetalhe::DispoeTitulo(QVBoxLayout* janela)
{
    Panel7->SetParent(this);
    auto* titulo = new QHBoxLayout(Panel7);
    for (vcl::TDBText* t : {DBText13, txtSituacaoPedido}) {
        t->SetParent(Panel7);
        titulo->addWidget(t);
    }
    titulo->addStretch();
    vcl::TFont* fonte = txtSituacaoPedido->Font();
    fonte->SetColor(vcl::clWhite);
    fonte->SetStyle({vcl::fsBold});
    // A starting colour, the same value CorSituacao gives for "Pendente".
    // atualizaCorSituacaoPedido replaces it when the order's state is in that table; for a state
    // that is not there the last colour stays.
    txtSituacaoPedido->SetColor(vcl::TColor(16748574));
    janela->addWidget(Panel7);
}

// The header's panels, one above the other on the left.
void TF_DigitacaoPedidoDetalhe::DispoeCabecalho(QVBoxLayout* esquerda)
{
    Panel_Agente_Cliente->SetParent(this);
    // `l` is reused for one panel after another. It has to be reassigned with Coluna before the
    // next panel's rows are added, otherwise they would land in the layout of the panel above.
    QVBoxLayout* l = Coluna(Panel_Agente_Cliente);
    Linha(Panel_Agente_Cliente, l, QStringLiteral("Empresa"), {DBTextEmpresa});
    Linha(Panel_Agente_Cliente, l, QStringLiteral("Emissão"), {DBTextDataEmissao});
    Linha(Panel_Agente_Cliente, l, QStringLiteral("Região de Venda"), {DBTextRegiaoVenda});
    Linha(Panel_Agente_Cliente, l, QStringLiteral("Criação"), {DBTextCriacao});
    esquerda->addWidget(Panel_Agente_Cliente);

    Panel_EquipeVenda->SetParent(this);
    l = Coluna(Panel_EquipeVenda);
    Linha(Panel_EquipeVenda, l, QStringLiteral("Equipe de Venda"),
        {dbEquipeVenda, b_EquipeVenda, DBTextEquipeVenda});
    esquerda->addWidget(Panel_EquipeVenda);

    Panel_AgenteCliente->SetParent(this);
    l = Coluna(Panel_AgenteCliente);
    Linha(Panel_AgenteCliente, l, QStringLiteral("Agente"), {DBEdit1, b_representante, DBTextRepresentante});
    Linha(Panel_AgenteCliente, l, QStringLiteral("Cliente"), {DBEdit4, B_Cliente, DBTextCliente});
    esquerda->addWidget(Panel_AgenteCliente);

    Panel_Secao->SetParent(this);
    l = Coluna(Panel_Secao);
    Linha(Panel_Secao, l, QStringLiteral("Seção"), {DBEdit9, b_secao, DBTextSecao});
    esquerda->addWidget(Panel_Secao);

    Panel_Categoria_Tabela_Condi_Esp->SetParent(this);
    l = Coluna(Panel_Categoria_Tabela_Condi_Esp);
    // Three panels are nested in this one, each with its own layout, so that the delivery date and
    // the return note can be hidden or disabled as blocks without disturbing the rows for
    // category, price table and payment.
    Panel4->SetParent(Panel_Categoria_Tabela_Condi_Esp);
    QVBoxLayout* p4 = Coluna(Panel4);
    Linha(Panel4, p4, QStringLiteral("Categoria"), {DBEdit3, B_Categoria, DBTextCategoria});
    Linha(Panel4, p4, QStringLiteral("Tabela de Preço"), {DBEdit5, B_TabelaPreco, DBTextTabelaPreco});
    Linha(Panel4, p4, QStringLiteral("Condição Pagamento"),
        {DBEdit6, B_CondicaoPagamento, DBTextCondicaoPagamento});
    Linha(Panel4, p4, QStringLiteral("Espécie Cobrança"),
        {DBEdit11, B_EspeciePagamento, DBTextEspecieCobranca});
    l->addWidget(Panel4);
    pnlDataEntrega->SetParent(Panel_Categoria_Tabela_Condi_Esp);
    QVBoxLayout* de = Coluna(pnlDataEntrega);
    Linha(pnlDataEntrega, de, QString(), {CheckBox1, AdrockDBDateTimeEdit1});
    l->addWidget(pnlDataEntrega);
    pnlNotaDevolucao->SetParent(Panel_Categoria_Tabela_Condi_Esp);
    QVBoxLayout* nd = Coluna(pnlNotaDevolucao);
    Linha(pnlNotaDevolucao, nd, QStringLiteral("Chave Nota Devolução"),
        {DBNotaDevolucao, b_nota_dev, DBTextNotaDevolucao});
    l->addWidget(pnlNotaDevolucao);
    esquerda->addWidget(Panel_Categoria_Tabela_Condi_Esp);
}

// The pages under the header: items, discounts, delivery, freight, export,
// shipment on account, network distribution and commission.
void TF_DigitacaoPedidoDetalhe::DispoePaginas(QVBoxLayout* esquerda)
{
    PageControl1->SetParent(this);
    esquerda->addWidget(PageControl1, 1);
    QVBoxLayout* l = Coluna(Tab_Produto);
    Linha(Tab_Produto, l, QStringLiteral("Previsão Embarque"), {DBEditDataEmbarque, ckbDistribuicaoRede});
    gbQtdeNegociadaMixProduto->SetParent(Tab_Produto);
    QVBoxLayout* mix = Coluna(gbQtdeNegociadaMixProduto);
    Linha(gbQtdeNegociadaMixProduto, mix, QStringLiteral("Quantidade Prevista"), {edtQuantidadePrevista});
    Linha(gbQtdeNegociadaMixProduto, mix, QStringLiteral("Restante"), {DBText9, btnCalcular});
    l->addWidget(gbQtdeNegociadaMixProduto);
    cxGridItens->SetParent(Tab_Produto);
    // The grid is the part of the page with a stretch, so it takes the height left over by the
    // rows and panels around it.
    l->addWidget(cxGridItens, 1);
    pnlMensagemGrid->SetParent(Tab_Produto);
    // No controls are passed, so the row is just the label. The whole notice is shown or hidden by
    // the visibility of pnlMensagemGrid.
    Linha(pnlMensagemGrid, Coluna(pnlMensagemGrid),
        QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), {});
    l->addWidget(pnlMensagemGrid);
    pnlBotoesItens->SetParent(Tab_Produto);
    QVBoxLayout* bi = Coluna(pnlBotoesItens);
    Linha(pnlBotoesItens, bi, QString(),
        {B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos, btnCortarProdutoPedido,
            btnLiberarPrecoVenda});
    l->addWidget(pnlBotoesItens);
    gbAdicionaItensBO->SetParent(Tab_Produto);
    l->addWidget(gbAdicionaItensBO);

    l = Coluna(TabSheet1);
    Linha(TabSheet1, l, QString(), {Label14, DBEdit2, Label19});
    Linha(TabSheet1, l, QString(), {Label15, DBEdit7, Label21});
    Linha(TabSheet1, l, QString(), {Label16, DBEdit8, Label22});
    Linha(TabSheet1, l, QString(), {Label34});
    l->addStretch();

    l = Coluna(Tab_LocalEntrega);
    // The three panels are placed first and filled below. They are separate so that each can be
    // hidden alone: LeParametrosVenda hides the reserved number and shows the loading order
    // according to vGerarRomaneioPedido.
    for (vcl::TPanel* p : {pnlOrdem, panelPedidoCliente, pnlNumeroReservado}) {
        p->SetParent(Tab_LocalEntrega);
        l->addWidget(p);
    }
    QVBoxLayout* po = Coluna(pnlOrdem);
    Linha(pnlOrdem, po, QStringLiteral("Ordem Carregamento"), {DBEditOrdemCarregamento});
    QVBoxLayout* pc = Coluna(panelPedidoCliente);
    Linha(panelPedidoCliente, pc, QStringLiteral("Pedido Cliente"), {DBEdit12});
    Linha(panelPedidoCliente, pc, QStringLiteral("Obs. Contábil"), {DBEditObsCont});
    QVBoxLayout* pr = Coluna(pnlNumeroReservado);
    Linha(pnlNumeroReservado, pr, QStringLiteral("Número Reservado"), {dbtnumres, dbEdtSerieRes});
    PgC_LocalEntrega->SetParent(Tab_LocalEntrega);
    l->addWidget(PgC_LocalEntrega, 1);
    QVBoxLayout* ll = Coluna(TbS_Local);
    Linha(
        TbS_Local, ll, QString(), {check_enderecoprincipal, check_outro, DBLookupComboBox2, B_Local_Entrega});
    Linha(TbS_Local, ll, QString(), {lb_bairro_local_entrega, lb_cidade_local_entrega});
    Linha(TbS_Local, ll, QString(), {lb_cep_local_entrega, lb_uf_local_entrega});
    ll->addStretch();
    QVBoxLayout* lh = Coluna(TbS_HistoricoReentrega);
    cxGridHistoricoReentrega->SetParent(TbS_HistoricoReentrega);
    lh->addWidget(cxGridHistoricoReentrega);

    l = Coluna(TabFretes);
    Linha(TabFretes, l, QStringLiteral("Modalidade Frete"), {dblkModalidadeFrete});
    Linha(TabFretes, l, QString(), {chkCobrarFrete, lblValorFrete, edtValorFrete});
    l->addStretch();
    l = Coluna(Tab_Exp);
    Linha(Tab_Exp, l, QStringLiteral("Porto Origem"), {DBEdit14, b_porto, DBTextPorto});
    l->addStretch();
    l = Coluna(tabRemessaContaOrdem);
    Linha(tabRemessaContaOrdem, l, QStringLiteral("Cliente Nota Remessa"),
        {DBEdit15, SpeedButton4, DBTextClienteRemessa});
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetParent(tabRemessaContaOrdem);
    QVBoxLayout* ps = Coluna(tabRemessaContaOrdemPanelSituacaoSEFAZ);
    Linha(tabRemessaContaOrdemPanelSituacaoSEFAZ, ps, QStringLiteral("Situação Sefaz"),
        {DBTextSituacaoSefazRemessa});
    l->addWidget(tabRemessaContaOrdemPanelSituacaoSEFAZ);
    DBMemoNotaRemessa->SetParent(tabRemessaContaOrdem);
    l->addWidget(DBMemoNotaRemessa, 1);
    DispoeAbaDistribuicaoRede();
    l = Coluna(tabComissao);
    cxGridComissao->SetParent(tabComissao);
    l->addWidget(cxGridComissao);
}

// The client's credit figures and the tax-registry panel, on the right.
void TF_DigitacaoPedidoDetalhe::DispoeSituacaoCliente(QHBoxLayout* corpo)
{
    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita);
    gbSituacaoCliente->SetParent(this);
    QVBoxLayout* sc = Coluna(gbSituacaoCliente);
    pnlSituacao->SetParent(gbSituacaoCliente);
    auto* grade = new QGridLayout(pnlSituacao);
    // One line per credit figure: caption, the client's label, the network's label. A null caption
    // stands for Label20, whose text changes and which therefore already exists as a member. A
    // null control means that set has no such figure: the debit exists only for the network.
    const struct
    {
        const char* rotulo;
        vcl::TControl* cliente;
        vcl::TControl* rede;
    } figuras[] = {{nullptr, dbLimitePedidoC, dbLimitePedidoR},
        {"Limite Crédito", dbLimiteCreditoC, dbLimiteCreditoR},
        {"Tolerância", dbTolLimiteCreditoC, dbTolLimiteCreditoR}, {"Débito", nullptr, dbDebitoR},
        {"Pedidos Pendentes", dbPedPendenteC, dbPedPendenteR}, {"Saldo", dbSaldoC, dbSaldoR}};
    int linha = 0;
    for (const auto& f : figuras) {
        if (f.rotulo) {
            auto* rotulo = new vcl::TLabel(nullptr);
            rotulo->SetCaption(QString::fromUtf8(f.rotulo));
            rotulo->setParent(pnlSituacao);
            grade->addWidget(rotulo, linha, 0);
        } else {
            Label20->SetParent(pnlSituacao);
            grade->addWidget(Label20, linha, 0);
        }
        // Both labels go into the same cell, column 1 of the current line. This works because
        // ExibeLimitesCreditoRede leaves one of the two sets visible; showing both would draw one
        // over the other.
        for (vcl::TControl* c : {f.cliente, f.rede})
            if (c) {
                c->SetParent(pnlSituacao);
                grade->addWidget(c->Widget(), linha, 1);
            }
        ++linha;
    }
    sc->addWidget(pnlSituacao);
    pnlVencimentos->SetParent(gbSituacaoCliente);
    QVBoxLayout* pv = Coluna(pnlVencimentos);
    Linha(pnlVencimentos, pv, QStringLiteral("Vencimentos"), {dbVencimentos, B_SolicitaCredito});
    sc->addWidget(pnlVencimentos);
    pnlSituacaoPagamento->SetParent(gbSituacaoCliente);
    QVBoxLayout* sp = Coluna(pnlSituacaoPagamento);
    Linha(pnlSituacaoPagamento, sp, QString(), {btnSituacaoPagamento});
    sc->addWidget(pnlSituacaoPagamento);
    direita->addWidget(gbSituacaoCliente);
    gbConsultaSefaz->SetParent(this);
    QVBoxLayout* cs = Coluna(gbConsultaSefaz);
    Linha(gbConsultaSefaz, cs, QString(), {txtSituacaoConsultaSefaz, btnHabilitaPedido});
    direita->addWidget(gbConsultaSefaz);
    direita->addStretch();
}

// The observation boxes along the bottom.
void TF_DigitacaoPedidoDetalhe::DispoePainelObservacoes(QVBoxLayout* janela)
{
    pnObervacao->SetParent(this);
    auto* ob = new QHBoxLayout(pnObervacao);
    // The boxes are added in this order from left to right. DispoeObservacoes later hides the last
    // two unless the parameters ask for them and shares the width among those that remain.
    const std::pair<vcl::TGroupBox*, vcl::TDBMemo*> memos[]
        = {{gbObservacaoPedido, DBMemo5}, {gbObservacaoExpedicao, DBMemoExpedicao},
            {gbObservacaoCorpoNota, DBMemo2}, {gbObservacaoFaturamento, DBMemoFaturamento}};
    for (const auto& [g, m] : memos) {
        g->SetParent(pnObervacao);
        m->SetParent(g);
        (new QVBoxLayout(g))->addWidget(m);
        ob->addWidget(g);
    }
    janela->addWidget(pnObervacao);
}

// Assigns the handlers and does nothing else. It dereferences the datasets and controls directly,
// so it has to run after CriaComponentes. The handlers are lambdas that hold `this` and forward to
// a method of the window, which keeps the logic callable by hand, as several of the opening steps
// do.
void TF_DigitacaoPedidoDetalhe::Liga()
{
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    // FormCreate and PreparaGradeEObservacoes assign the same handler again. An event holds one
    // handler, so another one assigned in between is replaced by the time the order is shown.
    OnCommit = [this](bool excluindo) { GravaObservacoesPedido(excluindo); };
    PageControl1->OnChange = [this](vcl::TObject* s) { PageControl1Change(s); };
    Q_Categoria->AfterOpen = [this](data::TDataSet* d) { Q_CategoriaAfterOpen(d); };
    Q_HistoricoReentrega->BeforeOpen = [this](data::TDataSet* d) { Q_HistoricoReentregaBeforeOpen(d); };
    Q_Cliente->AfterOpen = [this](data::TDataSet* d) { Q_ClienteAfterOpen(d); };
    Q_Item_Pedido->AfterScroll = [this](data::TDataSet* d) { Q_Item_PedidoAfterScroll(d); };
    Q_Item_Pedido->BeforeOpen = [this](data::TDataSet* d) { Q_Item_PedidoBeforeOpen(d); };
    Q_Item_Pedido->AfterOpen = [this](data::TDataSet* d) { Q_Item_PedidoAfterOpen(d); };
    Q_Peso->AfterOpen = [this](data::TDataSet* d) { Q_PesoAfterOpen(d); };
    B_Adiciona->OnClick = [this](vcl::TObject* s) { B_AdicionaClick(s); };
    edtQuantidadePrevista->OnExit = [this](vcl::TObject* s) { edtQuantidadePrevistaExit(s); };
    btnCalcular->OnClick = [this](vcl::TObject* s) { btnCalcularClick(s); };
    cxGridItensDBTV->OnCustomDrawCell
        = [this](vcl::TcxGridTableView*, vcl::TcxCanvas& canvas, const vcl::TcxGridCellViewInfo& info,
              bool&) { cxGridItensDBTVCustomDrawCell(canvas, info); };
    cxGridItensDBTVPRECO_MINIMO->OnGetDisplayText = [this](vcl::TcxGridColumn*,
                                                        const vcl::TcxGridRecord& record, QString& text) {
        // The price shown does not come from the column's field: it is taken from
        // precoMinimoGrid_, keyed by the item's number as a double. A null key looks up 0. When
        // the map has no entry the text is left as the grid prepared it, so an item without a
        // computed minimum is not shown with a false one.
        const data::TField* item = Q_Item_Pedido->FindField(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
        const rtl::Variant chave = cxGridItensDBTV->DataController()->FieldValue(record.RecordIndex(), item);
        const auto it = precoMinimoGrid_.constFind(chave.IsNull() ? 0.0 : chave.AsDouble());
        if (it != precoMinimoGrid_.constEnd())
            text = rtl::FormatFloat(QStringLiteral("###,##0.0000"), it.value());
    };
    B_TabelaPreco->OnClick = [this](vcl::TObject* s) { B_TabelaPrecoClick(s); };
    DBEdit5->OnExit = [this](vcl::TObject* s) { DBEdit5Exit(s); };
    // The key goes through the button, and only while the button is enabled, so a price table that
    // AtualizaEstadoTela has locked cannot be changed from the keyboard either.
    DBEdit5->OnKeyDown = [this](vcl::TObject*, int& k, vcl::TShiftState) {
        if (k == 114 && B_TabelaPreco->Enabled())
            B_TabelaPreco->Click();
    };
    B_Altera->OnClick = [this](vcl::TObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](vcl::TObject* s) { B_ExcluiClick(s); };
    // Passes the button as the sender, not the grid, so the handler gets the same sender as when
    // the button itself is pressed.
    cxGridItensDBTV->OnDblClick = [this](vcl::TObject*) { B_AlteraClick(B_Altera); };
    cxGridItensDBTV->OnMouseMove
        = [this](vcl::TcxGridTableView*, vcl::TShiftState, int x, int y) { cxGridItensDBTVMouseMove(x, y); };
    cxGridItensDBTV->OnMouseLeave = [this](vcl::TcxGridTableView*) { cxGridItensDBTVMouseLeave(); };
    Adiciona1->OnClick = [this](vcl::TObject* s) { B_AdicionaClick(s); };
    Exclui1->OnClick = [this](vcl::TObject* s) { B_ExcluiClick(s); };
    ListadeCortesdeProdutos1->OnClick = [this](vcl::TObject* s) { btnListaCortesProdutosClick(s); };
    CortarProduto1->OnClick = [this](vcl::TObject* s) { btnCortarProdutoPedidoClick(s); };
    // The item's rules hang on the dataset and not on the buttons: an insert passes BeforeInsert,
    // AfterInsert, BeforePost and AfterPost in that order, and a deletion its own pair. They
    // therefore hold for whatever code changes the items, and an exception in a Before handler
    // stops the change.
    Q_Item_Pedido->BeforeInsert = [this](data::TDataSet* d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido->AfterInsert = [this](data::TDataSet* d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](data::TDataSet* d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](data::TDataSet* d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->BeforeDelete = [this](data::TDataSet* d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido->AfterDelete = [this](data::TDataSet* d) { Q_Item_PedidoAfterDelete(d); };
    btnLiberarPrecoVenda->OnClick = [this](vcl::TObject* s) { btnLiberarPrecoVendaClick(s); };

    DBEdit4->OnEnter = [this](vcl::TObject* s) { DBEdit4Enter(s); };
    DBEdit4->OnExit = [this](vcl::TObject* s) { DBEdit4Exit(s); };
    DBEdit4->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit4KeyDown(s, k, sh); };
    B_Cliente->OnClick = [this](vcl::TObject* s) { B_ClienteClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    DBEdit1->OnExit = [this](vcl::TObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_representante->OnClick = [this](vcl::TObject* s) { b_representanteClick(s); };
    dbEquipeVenda->OnExit = [this](vcl::TObject* s) { dbEquipeVendaExit(s); };
    dbEquipeVenda->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { dbEquipeVendaKeyDown(s, k, sh); };
    b_EquipeVenda->OnClick = [this](vcl::TObject* s) { b_EquipeVendaClick(s); };
    DBEdit12->OnExit = [this](vcl::TObject* s) { DBEdit12Exit(s); };

    B_Categoria->OnClick = [this](vcl::TObject* s) { B_CategoriaClick(s); };
    DBEdit3->OnExit = [this](vcl::TObject* s) { DBEdit3Exit(s); };
    DBEdit3->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    DBEdit11->OnExit = [this](vcl::TObject* s) { DBEdit11Exit(s); };
    CheckBox1->OnClick = [this](vcl::TObject* s) { CheckBox1Click(s); };
    AdrockDBDateTimeEdit1->OnEnter = [this](vcl::TObject* s) { AdrockDBDateTimeEdit1Enter(s); };
    AdrockDBDateTimeEdit1->OnExit = [this](vcl::TObject* s) { AdrockDBDateTimeEdit1Exit(s); };
    AdrockDBDateTimeEdit1->Properties()->OnChange
        = [this](vcl::TObject* s) { AdrockDBDateTimeEdit1PropertiesChange(s); };
    AdrockDBDateTimeEdit1->Properties()->OnCloseUp
        = [this](vcl::TObject* s) { AdrockDBDateTimeEdit1PropertiesCloseUp(s); };
    check_enderecoprincipal->OnClick = [this](vcl::TObject* s) { check_enderecoprincipalClick(s); };
    check_outro->OnClick = [this](vcl::TObject* s) { check_outroClick(s); };
    DBLookupComboBox2->OnCloseUp = [this](vcl::TObject* s) { DBLookupComboBox2CloseUp(s); };
    DBLookupComboBox2->OnExit = [this](vcl::TObject* s) { DBLookupComboBox2Exit(s); };
    B_Local_Entrega->OnClick = [this](vcl::TObject* s) { B_Local_EntregaClick(s); };
    b_secao->OnClick = [this](vcl::TObject* s) { b_secaoClick(s); };
    DBEdit9->OnExit = [this](vcl::TObject* s) { DBEdit9Exit(s); };
    DBEdit9->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit9KeyDown(s, k, sh); };
    b_porto->OnClick = [this](vcl::TObject* s) { b_portoClick(s); };
    DBEdit14->OnExit = [this](vcl::TObject* s) { DBEdit14Exit(s); };
    DBEdit14->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit14KeyDown(s, k, sh); };
    DBEdit15->OnExit = [this](vcl::TObject* s) { DBEdit15Exit(s); };
    DBEdit15->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit15KeyDown(s, k, sh); };
    b_nota_dev->OnClick = [this](vcl::TObject* s) { b_nota_devClick(s); };
    btnSituacaoPagamento->OnClick = [this](vcl::TObject* s) { btnSituacaoPagamentoClick(s); };
    DBNotaDevolucao->OnExit = [this](vcl::TObject* s) { DBNotaDevolucaoExit(s); };
    DBNotaDevolucao->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBNotaDevolucaoKeyDown(s, k, sh); };
    dblkModalidadeFrete->OnCloseUp = [this](vcl::TObject* s) { dblkModalidadeFreteCloseUp(s); };
    chkCobrarFrete->Properties()->OnChange = [this](vcl::TObject* s) { cxDBCheckBox1PropertiesChange(s); };
    LigaGravacao();
    LigaDistribuicaoRede();
}

// --- helpers

data::TField* TF_DigitacaoPedidoDetalhe::Campo(const QString& nome) const
{
    // Raises if the order list has no such column, unlike Define, which logs a warning and goes
    // on. Use it where the column must exist.
    return MainTable->FieldByName(nome);
}

rtl::Variant TF_DigitacaoPedidoDetalhe::Valor(const QString& nome) const
{
    return ValorCabecalho(*MainTable, nome);
}

bool TF_DigitacaoPedidoDetalhe::Nulo(const QString& nome) const
{
    return CabecalhoNulo(*MainTable, nome);
}

// A null value comes out as an empty string. Comparisons with a code are therefore false for null
// and `!=` is true, so a test such as `Texto("SITUACAO") != "F"` counts an order without a
// situation as not being 'F'.
QString TF_DigitacaoPedidoDetalhe::Texto(const QString& nome) const
{
    return rtl::VarToStr(Valor(nome));
}

double TF_DigitacaoPedidoDetalhe::Numero(const QString& nome) const
{
    return NumeroCabecalho(*MainTable, nome);
}

// Writes one header field and puts the row in edit first if it is neither being edited nor
// inserted, since a field cannot be assigned while browsing. This means that calling it on an
// order that is merely being looked at leaves the row in edit.
void TF_DigitacaoPedidoDetalhe::Define(const QString& nome, const rtl::Variant& valor)
{
    // The column is looked for before the state is changed, so a missing column leaves the dataset
    // as it was.
    data::TField* campo = MainTable->FindField(nome);
    if (!campo) {
        // A column the order list does not carry: nothing to show it in.
        qWarning("Detalhe Pedido: coluna %s ausente", qPrintable(nome));
        return;
    }
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)
        MainTable->Edit();
    campo->SetValue(valor);
}

// Reads a sales parameter from the order window's open parameter row and falls back to a query by
// the order's company when that dataset is closed or lacks the column. A column that is there but
// null is returned as null, without the fallback, so callers have to deal with null themselves.
// The const_cast is there because BuscaValor takes a non-const owner.
rtl::Variant TF_DigitacaoPedidoDetalhe::ParametroVenda(const QString& nome) const
{
    data::TQuery* p = F_DigitacaoPedido->Q_Parametros;
    if (p->Active())
        if (data::TField* f = p->FindField(nome))
            return f->Value();
    return BuscaValor(const_cast<TF_DigitacaoPedidoDetalhe*>(this), QStringLiteral("VORTA_VEN.PARAMETROS"),
        nome, QStringLiteral("CODIGO_EMPRESA"), QString(), Valor(QStringLiteral("CODIGO_EMPRESA")));
}

// An empty field counts as 0, but text that is not a number raises a conversion error.
// NumeroOuZero is the variant that swallows it.
double TF_DigitacaoPedidoDetalhe::NumeroDe(vcl::TDBEdit* edit)
{
    const QString texto = edit->Text().trimmed();
    return texto.isEmpty() ? 0.0 : rtl::StrToFloat(texto);
}

// Gives 0 for an empty field and for text that is not a number, so the caller cannot tell either
// from a typed 0. It suits checks made while the user is still typing.
double TF_DigitacaoPedidoDetalhe::NumeroOuZero(vcl::TDBEdit* edit)
{
    return rtl::StrToFloatDef(edit->Text().trimmed(), 0);
}

// A window without a table counts as not inserting, so this can be asked before the order is
// connected. EditandoOuInserindo follows the same rule.
bool TF_DigitacaoPedidoDetalhe::Inserindo() const
{
    return MainTable && MainTable->State() == data::dsInsert;
}

bool TF_DigitacaoPedidoDetalhe::EditandoOuInserindo() const
{
    return MainTable && (MainTable->State() == data::dsInsert || MainTable->State() == data::dsEdit);
}

bool TF_DigitacaoPedidoDetalhe::Alterou() const
{
    return RegistroAlterado(MainTable);
}

// Uses the application's one search window instead of creating another, and turns the name and
// value pairs into its parameters. `resultado` and `colunaPadrao` are passed on as they are, so
// they have to match the columns of `sql`. The search window's answer is returned unchanged.
rtl::Variant TF_DigitacaoPedidoDetalhe::Pesquisa(const QString& sql, int resultado, int colunaPadrao,
    int operadorPadrao, const QList<QPair<QString, rtl::Variant>>& valores)
{
    forms::TF_PesquisaGlobal5& pesquisa = forms::TF_PesquisaGlobal5::DaAplicacao(Application());
    forms::TParametrosPesquisa parametros;
    for (const auto& [nome, valor] : valores)
        parametros << forms::TParametroPesquisa{nome, valor};
    return pesquisa.Open(
        sql, resultado, colunaPadrao, operadorPadrao, forms::pgWordSearch, QString(), parametros);
}

void TF_DigitacaoPedidoDetalhe::Aviso(const QString& texto)
{
    Application()->MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
}

void TF_DigitacaoPedidoDetalhe::Erro(const QString& texto)
{
    Application()->MessageDlg(texto, vcl::mtError, {vcl::mbOK});
}

void TF_DigitacaoPedidoDetalhe::Informacao(const QString& texto)
{
    Application()->MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
}

// Changes the state and the colour together, so a locked field also looks locked. Code that sets
// only one of them, as ConfereRepresentanteConectado does with read-only, has to take care of the
// colour itself.
void TF_DigitacaoPedidoDetalhe::Cor(vcl::TControl* controle, bool habilitado)
{
    controle->SetEnabled(habilitado);
    controle->SetColor(habilitado ? vcl::clWindow : vcl::clMenu);
}

void TF_DigitacaoPedidoDetalhe::Foca(vcl::TWinControl* controle)
{
    try {
        // A control that is hidden or disabled is skipped quietly. Callers that want to send the
        // user to a locked field must therefore enable it first, as the refusal in FormActivate
        // does.
        if (controle->CanFocus()) {
            controle->SetFocus();
            // The header's rules move the focus as a key would: the control
            // shows its focus mark (a check box has no cursor to show).
            setAttribute(Qt::WA_KeyboardFocusChange);
            controle->FocusWidget()->update();
        }
    } catch (const rtl::Exception&) {
        // A control that cannot take the focus leaves it where it is.
    }
}

void TF_DigitacaoPedidoDetalhe::TestaCabecalhoCompleto()
{
    // Called as the header's checks succeed, it opens the item entry by itself once they have all
    // passed, and only on a new order. ReiniciaConferencias sets the starting values: some flags
    // start true and so do not hold the entry back unless a later step clears them. The click goes
    // through the button, so a disabled button is left to refuse it.
    if (Inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK
        && CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->Click();
}

// Looks for an exact match of the displayed text, accents included, which is why the table goes
// through fromUtf8. When nothing matches it returns false and does not touch `cor`, so the caller
// must test the result before using the colour.
bool TF_DigitacaoPedidoDetalhe::CorSituacao(const QString& situacao, vcl::TColor& cor)
{
    const struct
    {
        const char* situacao;
        vcl::TColor cor;
    } cores[] = {{"Pendente", vcl::TColor(16748574)}, {"Incompleto", vcl::clRed},
        {"Em Expedição", vcl::TColor(7451452)}, {"Expedido", vcl::clGreen}, {"Aprovado", vcl::clBlue},
        {"Cancelado", vcl::TColor(9175180)}, {"Faturado", vcl::clGray}, {"Reprovado", vcl::TColor(2650111)}};
    for (const auto& c : cores)
        if (situacao == QString::fromUtf8(c.situacao)) {
            cor = c.cor;
            return true;
        }
    return false;
}

// --- life cycle

void TF_DigitacaoPedidoDetalhe::Cancela()
{
    // The base class drops the edits held in the datasets first; what was already sent to the
    // database is undone after that.
    TF_DetailGrid5::Cancela();
    DesfazEscritasDaSessao();
}

// Rolls back the session's uncommitted writes, but only when this window recorded having made
// some. The early return matters because the rollback is for the whole connection and not just for
// this order. The flag is cleared before the call, so asking a second time does nothing.
void TF_DigitacaoPedidoDetalhe::DesfazEscritasDaSessao()
{
    if (!escreveuNaSessao_)
        return;
    escreveuNaSessao_ = false;
    if (data::TDatabase* base = Q_Cliente->Database())
        base->Rollback();
}

bool TF_DigitacaoPedidoDetalhe::AlteracoesPendentes() const
{
    // Writes already sent to the session but not committed count as pending, even when no dataset
    // shows a change; otherwise the window could be left without the user being asked about them.
    return escreveuNaSessao_ || TF_DetailGrid5::AlteracoesPendentes();
}

void TF_DigitacaoPedidoDetalhe::FormCreate(vcl::TObject* Sender)
{
    FConsultaRomaneio = false;
    FEdicaoDoRomaneio = false;
    cxGridDistribuicaoRede->LookAndFeel.NativeStyle = false;
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate(Sender);
    OnCommit = [this](bool excluindo) { GravaObservacoesPedido(excluindo); };
    promocional_ate = 0;
    especial_ate = 0;
    financeiro_ate = 0;
    // The price release window is created once with this one and kept hidden, so its state lasts
    // between uses. FormDestroy deletes it explicitly instead of waiting for the owner's clean-up.
    F_LiberacaoPreco = new TF_LiberacaoPreco(this);
    F_LiberacaoPreco->hide();
}

void TF_DigitacaoPedidoDetalhe::FormDestroy(vcl::TObject*)
{
    // The member is cleared before the window is deleted, so code running during the deletion
    // finds a null pointer and not a window that is being torn down. Deleting null is harmless,
    // which makes a repeated call safe to issue.
    TF_LiberacaoPreco* janela = F_LiberacaoPreco.data();
    F_LiberacaoPreco = nullptr;
    delete janela;
}

void TF_DigitacaoPedidoDetalhe::FormShow(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // A fresh opening starts with nothing written, so a flag left from the order shown before
    // cannot cause a rollback or a question about pending changes here.
    escreveuNaSessao_ = false;
    // The mode and the order's number are read once, before the steps, and passed to each of them,
    // so they all work from the same answer even though some of them change the row through
    // Define.
    const TAbertura a{Inserindo(), Valor(QStringLiteral("SEQUENCIAL_PEDIDO"))};
    // The steps run in this order: each reads what those before it set.
    static constexpr TPassoAbertura passos[] = {
        &TF_DigitacaoPedidoDetalhe::PreparaGradeEObservacoes,
        &TF_DigitacaoPedidoDetalhe::LeFormaDoPedido,
        &TF_DigitacaoPedidoDetalhe::AjustaComissaoECortes,
        &TF_DigitacaoPedidoDetalhe::DispoeObservacoes,
        &TF_DigitacaoPedidoDetalhe::LeParametrosVenda,
        &TF_DigitacaoPedidoDetalhe::ReiniciaConferencias,
        &TF_DigitacaoPedidoDetalhe::AbreCliente,
        &TF_DigitacaoPedidoDetalhe::AbreEntregaCreditoEItens,
        &TF_DigitacaoPedidoDetalhe::LeEspecieEFrete,
        &TF_DigitacaoPedidoDetalhe::HabilitaBotoesItens,
        &TF_DigitacaoPedidoDetalhe::ConfereRepresentanteConectado,
        &TF_DigitacaoPedidoDetalhe::HabilitaCabecalho,
        &TF_DigitacaoPedidoDetalhe::AjustaPaineisDoPedido,
        &TF_DigitacaoPedidoDetalhe::MostraSituacaoEAbas,
    };
    // Examples of the dependence: LeParametrosVenda reads vFiltro_digitacao_pedido before
    // ConfereRepresentanteConectado tests it, and that step sets vTipoRepresentante, which
    // HabilitaCabecalho uses next. A step that raises ends the opening there, so the later ones do
    // not run.
    for (TPassoAbertura passo : passos)
        (this->*passo)(a);
}

// The item grid's table columns and the order's observations, in edit.
void TF_DigitacaoPedidoDetalhe::PreparaGradeEObservacoes(const TAbertura& a)
{
    OnCommit = [this](bool excluindo) { GravaObservacoesPedido(excluindo); };
    // The grid has two more columns when an order may mix price tables. The automatic width is
    // then switched off, so the columns keep their own width instead of being squeezed into the
    // window.
    const bool multiTabela
        = rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("MULTI_TABELA_APP_PEDIDO")))
        == QStringLiteral("1");
    cxGridItensDBTVNUMERO_TABELA->SetVisible(multiTabela);
    cxGridItensDBTVDESCRICAO_TABELA->SetVisible(multiTabela);
    cxGridItensDBTV->OptionsView.ColumnAutoWidth = !multiTabela;
    Q_Credito_Cliente->SQL().SetText(Q_CreditoCliente->SQL().Text());

    // The observations stay in edit for the window's life.
    data::TQuery* obs = F_DigitacaoPedido->Q_Observacoes;
    // The query is closed before its parameter changes, so that opening it reads this order and
    // not the rows of the one shown before.
    obs->Close();
    obs->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(a.sequencial);
    obs->Open();
    if (obs->State() != data::dsEdit)
        obs->Edit();
}

// The order's starting flags, quantity kind and client state.
void TF_DigitacaoPedidoDetalhe::LeFormaDoPedido(const TAbertura& a)
{
    ValidaIndiceDolar();
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // Quantities are negotiated for the whole order ('P') or per item ('I'), and both need a
    // category with variable units. The two flags cannot be true together, and without
    // VARIACAO_UNIDADE_VENDIDA equal to 1 both are false whatever the type says.
    const bool variacao = Texto(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) == QStringLiteral("1");
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto
        = Texto(QStringLiteral("TIPO_QTDE_NEGOCIADA")) == QStringLiteral("P") && variacao;
    F_DigitacaoPedido->vQtdeNegociadaPorItem
        = Texto(QStringLiteral("TIPO_QTDE_NEGOCIADA")) == QStringLiteral("I") && variacao;

    if (!a.inserindo) {
        auto uf = kalder2::Consulta(this, QStringLiteral(R"(Select c.uf from vorta_fin.cliente c
where c.codigo_cliente = :p_codigo_cliente)"));
        uf->ParamByName(QStringLiteral("p_codigo_cliente"))->SetAsFloat(NumeroDe(DBEdit4));
        uf->Open();
        // If no row is found the state stays empty, and the export page is then hidden just as for
        // a client inside the country: only 'EX' shows it. On a new order there is no client yet,
        // so the whole block is skipped.
        vUf_Cliente = uf->IsEmpty() ? QString() : uf->Fields(0)->AsString();
        Tab_Exp->SetTabVisible(vUf_Cliente == QStringLiteral("EX"));
    }
}

// The item statement for the commission and the cut buttons.
void TF_DigitacaoPedidoDetalhe::AjustaComissaoECortes(const TAbertura&)
{
    AtualizaAbasCategoria();
    vUpdateItemPedido = UpdQ_Item_Pedido->ModifySQL().Text();
    // A non-zero parameter replaces the item's update by the short one kept in Q_UpdateItemPedido,
    // which writes quantity, unit price and commission; the full update has no commission column.
    // A null parameter or text that is not a number counts as 0 and keeps the full one.
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("ALTERA_COMISSAO_ITEM_PEDIDO"))), 0)
        != 0)
        UpdQ_Item_Pedido->ModifySQL().SetText(Q_UpdateItemPedido->SQL().Text());
    else
        UpdQ_Item_Pedido->ModifySQL().SetText(vUpdateItemPedido);
    // One parameter governs the buttons and the two menu entries alike, so the cuts cannot be
    // reached by the popup when the buttons are hidden. The buttons are disabled as well as
    // hidden.
    const bool corte
        = rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("CORTE_AUTOMATICO_PEDIDO"))), 0)
        != 0;
    for (vcl::TControl* b : {static_cast<vcl::TControl*>(btnListaCortesProdutos),
             static_cast<vcl::TControl*>(btnCortarProdutoPedido)}) {
        b->SetEnabled(corte);
        b->SetVisible(corte);
    }
    ListadeCortesdeProdutos1->SetVisible(corte);
    CortarProduto1->SetVisible(corte);
}

// The observation boxes the parameters show, side by side.
void TF_DigitacaoPedidoDetalhe::DispoeObservacoes(const TAbertura&)
{
    const int obsCorpo = ParametroVenda(QStringLiteral("PED_EXIBIR_OBS_CORPO")).IsNull()
        ? 0
        : int(rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("PED_EXIBIR_OBS_CORPO"))), 0));
    const int obsFaturamento = ParametroVenda(QStringLiteral("PED_EXIBIR_OBS_FATURAMENTO")).IsNull()
        ? 0
        : int(rtl::StrToFloatDef(
            rtl::VarToStr(ParametroVenda(QStringLiteral("PED_EXIBIR_OBS_FATURAMENTO"))), 0));
    gbObservacaoCorpoNota->SetVisible(obsCorpo == 1);
    gbObservacaoFaturamento->SetVisible(obsFaturamento == 1);
    // Two boxes are always counted and each parameter set to 1 adds another. On a panel 1000 wide,
    // both parameters give 1000 / 4 = 250 per box and neither gives 1000 / 2 = 500. The division
    // is between integers, so a few pixels may be left over.
    const int largura = pnObervacao->Width() / (obsCorpo + obsFaturamento + 2);
    for (vcl::TGroupBox* g :
        {gbObservacaoPedido, gbObservacaoExpedicao, gbObservacaoCorpoNota, gbObservacaoFaturamento})
        g->SetWidth(largura);
}

// The sales parameters the window reads.
void TF_DigitacaoPedidoDetalhe::LeParametrosVenda(const TAbertura&)
{
    vFiltroCategoriaVenda = int(
        rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("FILTRO_CATEGORIA_PEDIDO"))), 0));
    vFiltro_digitacao_pedido = rtl::VarToStr(ParametroVenda(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")));
    vCota_Estoque_Segmentar = rtl::VarToStr(
        BuscaValor(this, QStringLiteral("VORTA_VEN.PARAMETROS"), QStringLiteral("COTA_ESTOQUE_SEGMENTAR"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), Valor(QStringLiteral("CODIGO_EMPRESA"))));
    Panel_EquipeVenda->SetVisible(vFiltro_digitacao_pedido == QStringLiteral("E"));
    // The first field to type in depends on the line above: the sales team when its panel is
    // shown, otherwise the representative. The panel's visibility therefore has to be settled
    // first.
    SetActiveControl(Panel_EquipeVenda->Visible() ? dbEquipeVenda : DBEdit1);
    limite_itens_pedido = int(rtl::StrToFloatDef(
        rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("limite_itens_pedido"))), 0));
    pnlNumeroReservado->SetVisible(false);
    vUtilizaReplicacaoDados = BuscaValorConfiguracao(this, QStringLiteral("utiliza_replicacao_dados"));
    // A null setting becomes 0, so later comparisons find a number and the replication counts as
    // switched off.
    if (vUtilizaReplicacaoDados.IsNull())
        vUtilizaReplicacaoDados = 0;
    vUtilizaLimiteCreditoRpl = ParametroVenda(QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"));
    // Keeps the client as it was when the order opened, so that later code can tell whether the
    // client field was really changed.
    vcodClienteAntigo = Numero(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    v_UF_Cliente = Texto(QStringLiteral("UF"));
    pnlOrdem->SetVisible(F_DigitacaoPedido->vGerarRomaneioPedido == 0);
}

// The header's checks start again; the category stays open while it may change.
void TF_DigitacaoPedidoDetalhe::ReiniciaConferencias(const TAbertura&)
{
    // These checks begin as failed and have to be passed one by one before TestaCabecalhoCompleto
    // opens the item entry. The next lines hold those that begin as passed, because they concern
    // fields that not every order asks for.
    modifica_item = inseriu = Agente_OK = Cliente_OK = Categoria_OK = false;
    TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    // The delivery date has to be confirmed only when LAYOUT_EXPORTACAO_DADOS is 3; with another
    // value, a null or a text the check starts as passed.
    DataEntrega_OK
        = rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))), 0)
        != 3;

    // Both conditions are needed: the situation is not 'F' and the order does not come from
    // another order. An empty situation counts as not 'F'. The field and its lookup button get the
    // same answer, so one cannot be used to get round the other.
    const bool categoriaLivre = Texto(QStringLiteral("SITUACAO")) != QStringLiteral("F")
        && Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"));
    Cor(DBEdit3, categoriaLivre);
    B_Categoria->SetEnabled(categoriaLivre);
    Panel_Secao->SetVisible(false);
}

// The client of an order that exists.
void TF_DigitacaoPedidoDetalhe::AbreCliente(const TAbertura& a)
{
    if (!a.inserindo) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = int(Numero(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE")));
        ExibeNumeracaoReservada();
        Q_Cliente->Close();
        forms::Vincula(*Q_Cliente,
            {{"CODIGO_ENTIDADE", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
                {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        Q_Cliente->Open();
        // The client's own row says whether its limit applies per day ('D') or per order; a null
        // reads as empty text and gives the caption per order. The query has to be open here, and
        // the call below to ExibeLimitesCreditoRede relies on it too.
        Label20->SetCaption(
            Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QStringLiteral("D")
                ? QStringLiteral("Limite p/ Dia")
                : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesCreditoRede();
    } else {
        TabSheet1->SetTabVisible(false);
        tabRemessaContaOrdem->SetTabVisible(false);
    }
}

// The delivery place, the credit and the items.
void TF_DigitacaoPedidoDetalhe::AbreEntregaCreditoEItens(const TAbertura& a)
{
    AbreLocalEntrega(0, 0);
    // A null delivery place means the goods go to the client's main address, so no separate flag
    // is stored for it.
    if (Nulo(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")))
        check_enderecoprincipal->SetChecked(true);
    else
        check_outro->SetChecked(true);
    AtualizaRotulosLocalEntrega();

    // Cleared before the credit is read, so the refresh of the credit history in
    // AtualizaCreditoCliente can run once for this opening and not again each time the figures are
    // reloaded.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    // Both queries depend on the order's number alone. They are closed first because the window
    // may still hold the rows of the previous order.
    for (data::TQuery* q : {Q_Item_Pedido, Q_Peso}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(a.sequencial);
        q->Open();
    }
    sair = false;
}

// The client's payment kinds, the delivery date and the freight.
void TF_DigitacaoPedidoDetalhe::LeEspecieEFrete(const TAbertura& a)
{
    if (!a.inserindo) {
        auto especies
            = kalder2::Consulta(this, QStringLiteral(R"(SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO
  FROM VORTA_FIN.ESPECIE_COBRANCA E
  JOIN VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
 WHERE EC.CODIGO_CLIENTE = :CLIENTE
   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)"));
        forms::Vincula(*especies,
            {{"CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
                {"SEQUENCIAL_CONDICAO_PAGAMENTO", Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
        especies->Open();
        // At this point the value only says whether the client has some permitted payment kind, 0
        // or 1. AtualizaEstadoTela later replaces it with the number of distinct kinds when the
        // order has a payment kind and is not closed.
        especie_pagamento_cliente = especies->IsEmpty() ? 0 : 1;
    }

    CheckBox1->SetChecked(!Nulo(QStringLiteral("DATA_ENTREGA")));
    HabilitaDataEntrega();
    btnHabilitaPedido->SetEnabled(Texto(QStringLiteral("SITUACAO_SINTEGRA")) == QStringLiteral("N"));
    txtSituacaoConsultaSefaz->SetCaption(Texto(QStringLiteral("DESCRICAO_SITUACAO_SINTEGRA")));
    // The three freight fields are hidden first and come back only if the company uses freight on
    // orders and the connected user's employee record allows seeing it. A user without an employee
    // record gives no row and sees nothing.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(chkCobrarFrete),
             static_cast<vcl::TControl*>(lblValorFrete), static_cast<vcl::TControl*>(edtValorFrete)})
        c->SetVisible(false);
    if (rtl::VarToStr(ParametroVenda(QStringLiteral("UTILIZA_FRETE_PEDIDO"))) == QStringLiteral("1")) {
        auto frete = kalder2::Consulta(this, QStringLiteral(R"( SELECT /*PRG#270*/ visualiza_frete_pedido
   FROM vorta_rh.funcionario
  WHERE username = USER )"));
        frete->Open();
        const bool visivel = !frete->IsEmpty() && frete->Fields(0)->AsString() == QStringLiteral("1");
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(chkCobrarFrete),
                 static_cast<vcl::TControl*>(lblValorFrete), static_cast<vcl::TControl*>(edtValorFrete)})
            c->SetVisible(visivel);
    }
}

// The item buttons, by the invoicing state.
void TF_DigitacaoPedidoDetalhe::HabilitaBotoesItens(const TAbertura&)
{
    // With METODO_C this step leaves the item buttons as it found them; the rules below are for
    // the other ways of invoicing.
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CALCULO_FATURAMENTO")))
        != QStringLiteral("METODO_C")) {
        // Looks at the current item alone, and an order without items counts as not shipped. This
        // decides the delete button, so an item with a shipped quantity above zero cannot be
        // removed while it is the current one here.
        const bool itemNaoExpedido = Q_Item_Pedido->IsEmpty()
            || Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsFloat() <= 0;
        bool livre;
        // With form 'R' the seal number decides: without one the order is free. With one it stays
        // free only if MODO_EMBARQUE is above 0, the state is not "Faturado" and it was not
        // invoiced again. For example, a sealed order with mode 1 and state "Pendente" is free,
        // while the same order with mode 0 is not. Other forms look only at the invoiced condition
        // and the second invoicing.
        if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("forma_faturamento")))
            == QStringLiteral("R"))
            livre = Nulo(QStringLiteral("NUMERO_LACRE"))
                || (Numero(QStringLiteral("MODO_EMBARQUE")) > 0
                    && Texto(QStringLiteral("SITUACAO_PED")) != QStringLiteral("Faturado")
                    && Numero(QStringLiteral("PEDIDO_REFATURADO")) != 1);
        else
            livre = Texto(QStringLiteral("CONDICAO_PEDIDO")) != QStringLiteral("FATURADO")
                && Numero(QStringLiteral("PEDIDO_REFATURADO")) != 1;
        if (livre) {
            B_Adiciona->SetEnabled(true);
            B_Altera->SetEnabled(true);
            B_Exclui->SetEnabled(itemNaoExpedido);
        } else {
            B_Adiciona->SetEnabled(false);
            B_Exclui->SetEnabled(false);
        }
    }
}

// Finds the representative tied to the database user through the employee's entity. A user with no
// such link is treated as an internal one: no representative is filled in, and the field stays
// open while the order is. The step depends on vFiltro_digitacao_pedido from LeParametrosVenda,
// and it runs before HabilitaCabecalho, which has the last word on an existing order.
void TF_DigitacaoPedidoDetalhe::ConfereRepresentanteConectado(const TAbertura& a)
{
    // The connected representative.
    auto rep = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG#270*/ e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia, r.venda_padrao
  FROM vorta_fin.representante r, vorta_ven.entidade e, vorta_rh.funcionario f
 WHERE r.id_entidade = e.id_entidade
   AND e.id_entidade = f.id_entidade
   AND f.username = USER)"));
    rep->Open();
    vRepresentanteDigitando = !rep->IsEmpty();
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    const QString condicao = Texto(QStringLiteral("CONDICAO_PEDIDO"));
    // An order that is invoiced, cancelled or invoiced again is not open. In that case this step
    // does not touch the representative's field, so nothing here unlocks it.
    const bool aberto = condicao != QStringLiteral("FATURADO") && condicao != QStringLiteral("CANCELADO")
        && Numero(QStringLiteral("PEDIDO_REFATURADO")) != 1;
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = rep->FieldByName(QStringLiteral("codigo_entidade"))->AsFloat();
        vTipoRepresentante = rep->FieldByName(QStringLiteral("tipo_agente"))->AsString();
        // A new order starts with the connected representative already filled in. The four values
        // are written together because the code shown, the internal code, the name and the sale
        // form have to describe the same person.
        if (a.inserindo) {
            Define(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), vCodigoRepresentanteConectado);
            Define(QStringLiteral("CODIGO_REPRESENTANTE"),
                rep->FieldByName(QStringLiteral("codigo_representante"))->Value());
            Define(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"),
                rep->FieldByName(QStringLiteral("fantasia"))->Value());
            Define(QStringLiteral("FORMA_PEDIDO"), rep->FieldByName(QStringLiteral("venda_padrao"))->Value());
            if (Nulo(QStringLiteral("CODIGO_EQUIPE_VENDA"))
                && vFiltro_digitacao_pedido == QStringLiteral("E")) {
                Define(QStringLiteral("CODIGO_EQUIPE_VENDA"),
                    BuscaEquipeVendaUsuario(
                        rep->FieldByName(QStringLiteral("codigo_representante"))->AsFloat()));
                // Assigning the field from code does not make the user leave it, so the exit
                // handler is called by hand to run on the team just filled in as it would on a
                // typed one.
                dbEquipeVendaExit(dbEquipeVenda);
            }
        }
        // When entry is filtered by team, only types 'S' and 'G' may choose another
        // representative; others work under their own name. The field is made read-only rather
        // than disabled here, so its colour is set separately.
        if (vFiltro_digitacao_pedido == QStringLiteral("E") && aberto) {
            const bool supervisor
                = vTipoRepresentante == QStringLiteral("S") || vTipoRepresentante == QStringLiteral("G");
            DBEdit1->SetReadOnly(!supervisor);
            DBEdit1->SetColor(supervisor ? vcl::clWindow : vcl::clMenu);
            b_representante->SetEnabled(supervisor);
        }
    } else {
        // Without a connected representative the four fields are cleared on a new order, so values
        // left by defaults do not pass for a choice.
        if (a.inserindo)
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                     "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                Define(QLatin1String(c), rtl::Variant::Null());
        if (aberto) {
            DBEdit1->SetReadOnly(false);
            DBEdit1->SetColor(vcl::clWindow);
            b_representante->SetEnabled(true);
        }
    }
}

// Who the header may still change.
void TF_DigitacaoPedidoDetalhe::HabilitaCabecalho(const TAbertura& a)
{
    TabFretes->SetTabVisible(true);
    if (!a.inserindo) {
        // On an existing order the client and the representative are fixed. This undoes what the
        // previous step may have opened, so the order of the two steps matters.
        Cor(DBEdit1, false);
        Cor(DBEdit4, false);
        b_representante->SetEnabled(false);
        B_Cliente->SetEnabled(false);
    } else {
        Cor(DBEdit1, true);
        Cor(DBEdit4, true);
        B_Cliente->SetEnabled(true);
        // The lookup is closed in one case: entry is filtered by team, a representative is
        // connected and the type is neither 'S' nor 'G'. An internal user, or a representative
        // when the filter is something else, can use it.
        b_representante->SetEnabled(
            !(vFiltro_digitacao_pedido == QStringLiteral("E") && vRepresentanteDigitando)
            || vTipoRepresentante == QStringLiteral("S") || vTipoRepresentante == QStringLiteral("G"));
    }
    // The change button is opened here even where HabilitaBotoesItens closed adding and deleting,
    // so an item can still be opened from the list. AtualizaEstadoTela comes later and may lock it
    // with the rest.
    B_Altera->SetEnabled(true);
}

// The panels and columns the order and the parameters show.
void TF_DigitacaoPedidoDetalhe::AjustaPaineisDoPedido(const TAbertura& a)
{
    gbAdicionaItensBO->SetVisible(false);
    HabilitaControles(gbAdicionaItensBO, false);
    cxGridItensDBTVQUANTIDADE_EXPEDIDO->SetVisible(false);
    // The check on the tax registry may fail, for instance in its query; the panel is then hidden
    // and the order opens without it, instead of the whole opening being stopped.
    try {
        gbConsultaSefaz->SetVisible(
            ativaConsultaSEFAZ(Numero(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))));
    } catch (const rtl::Exception&) {
        gbConsultaSefaz->SetVisible(false);
    }
    AjustaPainelSituacaoCliente();
    Q_Item_Pedido->First();
    v_codigo_pais_empresa = rtl::StrToFloatDef(
        rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("codigo_pais_empresa"))), 0);
    v_total_itens_nota = rtl::StrToFloatDef(
        rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("total_itens_nota"))), 0);
    // A return note is asked for only on an existing order that already has one. Its check then
    // starts as not passed, which overrides the true set by ReiniciaConferencias.
    const bool notaDevolucao = !a.inserindo && !Nulo(QStringLiteral("NOTA_DEVOLUCAO"));
    pnlNotaDevolucao->SetVisible(notaDevolucao);
    NotaDevolucao_Ok = !notaDevolucao;

    // This sets the flag that the next call reads, so the two have to stay in this order. The
    // number 0, which an unsaved order may give, simply finds no transfer.
    VerificaOrdemTransferencia(Numero(QStringLiteral("SEQUENCIAL_PEDIDO")));
    BloqueiaPedidoOrdemTransferencia();
    RotinaQuantidadeMix();
    auto permite = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA,0) PERMITE FROM VORTA_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)"));
    permite->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario(this));
    permite->Open();
    // Both a missing employee row and a flag other than 1 mean no permission. The result decides
    // whether the release button is seen at all.
    vPERMITE_LIBERAR_PRECO_VENDA = !permite->IsEmpty() && permite->Fields(0)->AsFloat() == 1;
    // The number of units and the minimum price make sense only for categories with variable
    // units, so their columns follow the same flag.
    const bool variacaoItens = Numero(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) > 0;
    cxGridItensDBTVUNIDADES_VENDIDAS->SetVisible(variacaoItens);
    cxGridItensDBTVPRECO_MINIMO->SetVisible(variacaoItens);
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == QStringLiteral("&Fechar")
        && Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    MensagemGradeItens();
    const bool rede = Numero(QStringLiteral("DISTRIBUICAO_REDE")) == 1;
    ckbDistribuicaoRede->SetChecked(rede);
    // The distribution query is opened only for an order spread over a network; for the others its
    // page is hidden and the query is left alone.
    if (!rede)
        tabDistribuicaoRede->SetTabVisible(false);
    else {
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(a.sequencial);
        Q_ItemDistribuicaoRede->Open();
        tabDistribuicaoRede->SetTabVisible(true);
    }
}

// The state, the credit request button and the pages shown first.
void TF_DigitacaoPedidoDetalhe::MostraSituacaoEAbas(const TAbertura&)
{
    // Runs once the earlier steps have opened the client and set the delivery date's box, because
    // it reads both. The locks applied further down come after it on purpose of order: it may
    // enable controls across the whole window.
    AtualizaEstadoTela();
    atualizaCorSituacaoPedido();
    CarregaModalidadeFrete();
    dblkModalidadeFrete->SetKeyValue(Valor(QStringLiteral("CODIGO_MODALIDADE_FRETE")));
    // Setting the key from code is not a pick by the user, so the close-up handler is called by
    // hand to act on the kind just set.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    AjustaPaineisCabecalho();

    Q_ValidaBotaoSolicitaCredito->Close();
    Q_ValidaBotaoSolicitaCredito->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(RetornaEmpresaAtual(this));
    Q_ValidaBotaoSolicitaCredito->Open();
    B_SolicitaCredito->ShowHint = true;
    B_SolicitaCredito->SetHint(B_SolicitaCredito->Enabled()
            ? QStringLiteral("Criar Solicitação de Crédito")
            : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
    // Without a parameter row for the company the button is neither shown nor enabled. The test
    // comes first in both expressions, so no field is read from an empty result.
    const bool temLinha = !Q_ValidaBotaoSolicitaCredito->IsEmpty();
    B_SolicitaCredito->SetVisible(temLinha
        && Q_ValidaBotaoSolicitaCredito->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))
                ->AsFloat()
            == 1);
    B_SolicitaCredito->SetEnabled(temLinha
        && Q_ValidaBotaoSolicitaCredito->FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->AsFloat() == 1);

    // When the payment kind comes from the client's registration the field is locked, whatever was
    // decided before. The lookup button copies the field's state so that the two agree.
    if (rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")))
        == QStringLiteral("1")) {
        Cor(DBEdit11, false);
        B_EspeciePagamento->SetEnabled(DBEdit11->Enabled());
    }
    // An exception to the locks above: in this case the client's own order number can still be
    // typed. Read-only and disabled are separate states, so both are lifted.
    if (PedidoOrigemSemNotaAutorizada()) {
        DBEdit12->SetReadOnly(false);
        DBEdit12->SetEnabled(true);
    }
    if (Tab_LocalEntrega->TabVisible())
        PageControl1->SetActivePage(Tab_LocalEntrega);
    PageControl1->SetActivePage(Tab_Produto);
    pnlSituacaoPagamento->SetVisible(Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT"));
    // Called again because the line above the cash fields, the payment panel and the request
    // button may have just changed visibility, and the height of the credit box is worked out from
    // them.
    AjustaPainelSituacaoCliente();
    vValidarCotaEstoqueComercial = Numero(QStringLiteral("UTILIZA_COTA_ESTOQUE")) == 1;
    PgC_LocalEntrega->SetActivePage(TbS_Local);
    TbS_HistoricoReentrega->SetTabVisible(false);
    // The page needs both the order's flag and at least one row. It is hidden just before, so an
    // order without a second delivery does not keep the page shown for the previous one.
    if (Numero(QStringLiteral("REENTREGA")) == 1) {
        Q_HistoricoReentrega->Close();
        Q_HistoricoReentrega->Open();
        if (!Q_HistoricoReentrega->IsEmpty()) {
            TbS_HistoricoReentrega->SetTabVisible(true);
            cxGridHistoricoReentrega->SetEnabled(true);
        }
    }
    RotinaObservacoes();
}

void TF_DigitacaoPedidoDetalhe::FormActivate(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormActivate(Sender);
    // The check below is skipped on a new order and when BUSCA_ESPECIE_COBRANCA_VENDA holds
    // something other than "0". A null parameter counts as "0" and lets the check go on.
    if (Inserindo()
        || (rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")))
                != QStringLiteral("0")
            && !ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).IsNull()))
        return;
    auto cliente = kalder2::Consulta(this, QStringLiteral(R"(SELECT * FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE
WHERE CODIGO_CLIENTE = :CLIENTE)"));
    cliente->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(NumeroDe(DBEdit4));
    cliente->Open();
    std::unique_ptr<data::TQuery> especie;
    // The client's own list of payment kinds has priority. Only a client without a single
    // registered kind is checked against the representative's list; a client that has a list but
    // not this kind is refused without looking further.
    if (cliente->IsEmpty()) {
        especie = kalder2::Consulta(this, QStringLiteral(R"(SELECT * FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES
WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"));
        // DBEdit1 shows the representative's entity; the relation is by its code.
        NumeroDe(DBEdit1);
        especie->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetAsFloat(Numero(QStringLiteral("CODIGO_REPRESENTANTE")));
    } else {
        especie = kalder2::Consulta(
            this, QStringLiteral(R"(SELECT /*PRG# 0263*/ * FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
   AND CODIGO_CLIENTE = :CLIENTE)"));
        especie->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(NumeroDe(DBEdit4));
    }
    // Both statements use the same name for the payment kind, so it is bound once, after the
    // branch that chose the statement.
    especie->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(NumeroDe(DBEdit11));
    especie->Open();
    if (!especie->IsEmpty())
        return;
    forms::Recusa(this, QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"),
        vcl::mtError, [this] {
            // The field may have been locked by AtualizaEstadoTela, so it is enabled before Foca
            // is called; a disabled control would be skipped and the user left without a way to
            // correct the kind.
            DBEdit11->SetEnabled(true);
            DBEdit11->SetColor(vcl::clWhite);
            Foca(DBEdit11);
            B_EspeciePagamento->SetEnabled(true);
        });
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(vcl::TObject*)
{
    // Takes the focus out of whatever field was being edited on the page that was left, and puts
    // it on the page control.
    Foca(PageControl1);
    // The order's note and the invoice body's note can be changed only until there is an invoicing
    // date. This is applied again at each page change, so it also corrects what other code enabled
    // in between.
    const bool semFaturamento = Nulo(QStringLiteral("DATA_FATURAMENTO"));
    DBMemo5->SetEnabled(semFaturamento);
    DBMemo2->SetEnabled(semFaturamento);
    // These two pages are read when they are opened and not with the order, so they show the
    // figures of that moment and cost nothing if the user does not visit them.
    if (PageControl1->ActivePage() == tabDistribuicaoRede)
        AtualizaDistribuicaoRede();
    else if (PageControl1->ActivePage() == tabComissao) {
        Q_ItemComissao->Close();
        Q_ItemComissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
        Q_ItemComissao->Open();
    }
    RotinaObservacoes();
}

// --- state

void TF_DigitacaoPedidoDetalhe::AtualizaEstadoTela()
{
    // Sets the controls in layers: first the open or locked branch for the whole window, then the
    // payment kind, then the exceptions for an order that comes from another one. Later layers
    // override earlier ones, so their order is part of the rule. It is called on opening and after
    // each change of state, and it can be repeated because it works from the order's current
    // fields.
    try {
        const QString condicao = Texto(QStringLiteral("CONDICAO_PEDIDO"));
        const bool fechado = Numero(QStringLiteral("FECHADO")) == 1;
        const bool rede = Numero(QStringLiteral("DISTRIBUICAO_REDE")) == 1;
        const bool origem = !Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"));
        // The order is workable only if it is not closed, invoiced, cancelled or invoiced again.
        // If one of these holds, the other branch applies, but there only a closed order has its
        // controls disabled as a whole.
        if (!fechado && condicao != QStringLiteral("FATURADO") && condicao != QStringLiteral("CANCELADO")
            && Numero(QStringLiteral("PEDIDO_REFATURADO")) != 1) {
            B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
            // An order that comes from another is not unlocked here; its few exceptions are at the
            // end of the method.
            if (!origem) {
                HabilitaControles(this, true);
                // The delivery date stays shut while its box is unticked.
                AdrockDBDateTimeEdit1->SetEnabled(CheckBox1->Checked());
            }
            // An existing order keeps its client and representative: their
            // lookups stay shut with their locked fields.
            if (!Inserindo()) {
                B_Cliente->SetEnabled(false);
                b_representante->SetEnabled(false);
            }
            // Distribution over a network needs a client with a head office registered
            // (CGC_MATRIZ). With the client's query closed nothing is known yet and the box stays
            // available; on an order that comes from another it is locked in any case.
            if (origem)
                ckbDistribuicaoRede->SetEnabled(false);
            else if (Q_Cliente->Active())
                ckbDistribuicaoRede->SetEnabled(
                    !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull());
            else
                ckbDistribuicaoRede->SetEnabled(true);
            Cor(DBEdit9, Inserindo());
            b_secao->SetEnabled(Inserindo());
            const bool tabela = Nulo(QStringLiteral("TABELA_CLIENTE")) && Inserindo();
            Cor(DBEdit5, tabela);
            B_TabelaPreco->SetEnabled(tabela);
            HabilitaCondicaoPagamento();
            // The count is taken from the database, so it covers the items already written, not
            // one still being typed. As soon as there is one, the price table can no longer be
            // changed from the header.
            const bool semItens = QuantidadeItensPedido(Numero(QStringLiteral("SEQUENCIAL_PEDIDO"))) == 0;
            Cor(DBEdit5, semItens);
            B_TabelaPreco->SetEnabled(semItens);
            if (rede)
                cxGridDistribuicaoRedeDBBTV->OptionsData.Editing = true;
        } else {
            if (fechado) {
                B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
                // The whole window is disabled first and a few controls are given back after it.
                // The item list and the payment history come back because they are for reading;
                // moving these lines above the call would lock them again.
                HabilitaControles(this, false);
                cxGridItens->SetEnabled(true);
                btnSituacaoPagamento->SetEnabled(true);
            }
            // Comes after the blanket lock, or the user could not leave the window.
            B_Sair->SetEnabled(true);
            // The button reopens the order here. It is shut for an invoiced order, and for a
            // cancelled one unless the order is distributed over a network: cancelled with
            // distribution leaves it enabled, cancelled without it does not.
            if (condicao == QStringLiteral("CANCELADO") && !rede)
                B_FecharPedido->SetEnabled(false);
            else
                B_FecharPedido->SetEnabled(condicao != QStringLiteral("FATURADO"));
            exibeMensagem = false;
            // If the order's electronic invoice has situation 'D', the order's note can still be
            // written and saved although the rest stays locked. The memo's two states and the save
            // button are opened together, because either one alone would not let the text be
            // stored.
            auto denegada = kalder2::Consulta(this, QStringLiteral(R"( SELECT /*PRG#270*/ f.situacao
   FROM vorta_mat.nota_saida n, vorta_nfe.nota_fiscal f
  WHERE n.sequencial_nota_saida = f.sequencial_nota
    AND f.situacao = 'D'
    AND n.sequencial_pedido = :sequencial_pedido )"));
            denegada->ParamByName(QStringLiteral("sequencial_pedido"))
                ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
            denegada->Open();
            if (!denegada->IsEmpty()) {
                DBMemo5->SetEnabled(true);
                DBMemo5->SetReadOnly(false);
                B_Grava->SetEnabled(true);
                exibeMensagem = true;
            }
            if (rede)
                cxGridDistribuicaoRedeDBBTV->OptionsData.Editing = false;
            Q_Item_PedidoAfterScroll(Q_Item_Pedido);
        }
        if (!Nulo(QStringLiteral("ID_ESPECIE_COBRANCA")) && !fechado) {
            // The number of distinct species over every row (an analytic
            // DISTINCT count written as a dense rank, which both databases carry).
            auto especies = kalder2::Consulta(
                this, QStringLiteral(R"(SELECT /*PRG#270*/ MAX(R) OVER() ESPECIE_COBRANCA, ID_ESPECIE_COBRANCA
  FROM (SELECT E.ID_ESPECIE_COBRANCA, DENSE_RANK() OVER (ORDER BY E.ID_ESPECIE_COBRANCA) R
          FROM VORTA_FIN.ESPECIE_COBRANCA E
          JOIN VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
         WHERE EC.CODIGO_CLIENTE = :CLIENTE
           AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
               :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1) ESPECIES)"));
            forms::Vincula(*especies,
                {{"CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
                    {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                        Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
            especies->Open();
            // The statement repeats the highest rank on each row, so the first row is enough.
            // Kinds 3, 3 and 7 rank 1, 1 and 2, and the result is 2 distinct kinds. No rows gives
            // 0.
            especie_pagamento_cliente = especies->IsEmpty() ? 0 : especies->Fields(0)->AsInteger();
            // With exactly one permitted kind there is nothing to choose and the field is locked.
            // Otherwise it is open only if the order does not come from another and the parameter
            // is "0"; a null parameter reads as empty text, which is not "0", and keeps the field
            // locked.
            const bool livre = especie_pagamento_cliente != 1 && !origem
                && rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")))
                    == QStringLiteral("0");
            Cor(DBEdit11, livre);
            B_EspeciePagamento->SetEnabled(livre);
        }
        // An order that comes from another cannot be closed or reopened in this window, whichever
        // branch ran above. Its delivery date can still be changed until it is invoiced, so the
        // panel, the field and its read-only state are all opened again.
        if (origem) {
            B_FecharPedido->SetEnabled(false);
            if (Texto(QStringLiteral("CONDICAO_PEDIDO")) != QStringLiteral("FATURADO")) {
                CheckBox1->SetChecked(!Nulo(QStringLiteral("DATA_ENTREGA")));
                pnlDataEntrega->SetEnabled(true);
                AdrockDBDateTimeEdit1->SetEnabled(true);
                AdrockDBDateTimeEdit1->Properties()->ReadOnly = false;
            }
        }
        RotinaObservacoes();
    } catch (const rtl::Exception&) {
        // The controls stay as far as they were set.
    }
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    Q_BuscaSituacao->Close();
    Q_BuscaSituacao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_BuscaSituacao->Open();
    // The new state is copied into the row only when the row is already in edit or insert.
    // Assigning the fields while browsing would fail, and starting an edit just to show a state
    // would make the order look changed.
    if (EditandoOuInserindo() && !Q_BuscaSituacao->IsEmpty()) {
        Campo(QStringLiteral("SITUACAO_PED"))
            ->SetValue(Q_BuscaSituacao->FieldByName(QStringLiteral("SITUACAO_PED"))->Value());
        Campo(QStringLiteral("CONDICAO_PEDIDO"))
            ->SetValue(Q_BuscaSituacao->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->Value());
    }
    atualizaCorSituacaoPedido();
    AtualizaEstadoTela();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido()
{
    vcl::TColor cor;
    // `cor` has no value until CorSituacao finds the state, so it is used only when that returns
    // true. An unknown state keeps the colour already on the label.
    if (CorSituacao(Texto(QStringLiteral("SITUACAO_PED")), cor))
        txtSituacaoPedido->SetColor(cor);
}

// --- credit

void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente()
{
    AjustaPainelSituacaoCliente();
    // The credit is closed before the client is read again. If the client is not found the method
    // returns with it closed, so the labels do not go on showing another client's figures.
    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    forms::Vincula(*Q_Cliente,
        {{"CODIGO_ENTIDADE", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
            {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
    Q_Cliente->Open();
    if (Q_Cliente->IsEmpty())
        return;
    if (rtl::VarToStr(vUtilizaLimiteCreditoRpl) != QStringLiteral("1"))
        Q_Credito_Cliente->SQL().SetText(Q_CreditoCliente->SQL().Text());
    else {
        // The statement is set before the parameters are bound, because the parameter list belongs
        // to the statement's text. With replication of limits in use, the history is refreshed
        // first so that the figures read below include it.
        Q_Credito_Cliente->SQL().SetText(Q_CreditoClienteRPL->SQL().Text());
        // The refresh opens another session and may wait, so it runs once per opening of the
        // order: AbreEntregaCreditoEItens clears the flag and this block sets it. A new order with
        // no client yet does not use up that one run.
        if (!vExecutouAtualizacaoLimiteCredCliente && !Nulo(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))) {
            ExecutaAtualizacaoHistoricoCredito();
            vExecutouAtualizacaoLimiteCredCliente = true;
        }
    }
    // The parameter is looked for and not assumed, because the statement in use may not have it.
    // The type is given before the value, so that a null order number, as on an order not yet
    // saved, is still sent as a number.
    if (data::TParam* p = Q_Credito_Cliente->Params().FindParam(QStringLiteral("sequencial_pedido"))) {
        p->SetDataType(data::ftFloat);
        p->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    }
    forms::Vincula(*Q_Credito_Cliente,
        {{"CODIGO_CLIENTE", Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()},
            {"data_entrega", Valor(QStringLiteral("DATA_ENTREGA"))},
            {"sequencial_condicao_pagamento", Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
            {"codigo_empresa", Valor(QStringLiteral("CODIGO_EMPRESA"))},
            {"sequencial_categoria_pedido", Valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))}});
    Q_Credito_Cliente->Open();
}

// The procedure commits, so it runs on a session of its own: the order's
// transaction on the host's session is never committed halfway through.
void TF_DigitacaoPedidoDetalhe::ExecutaAtualizacaoHistoricoCredito()
{
    // The two values are read from the window's own datasets before the other connection exists,
    // so the loop below depends on nothing in the host's session.
    const rtl::Variant cliente = Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    const rtl::Variant empresa = Valor(QStringLiteral("CODIGO_EMPRESA"));
    try {
        data::TFDConnection conexao(this);
        PreparaSessaoPropria(conexao);
        conexao.Open();
        // Up to three attempts, ending as soon as the procedure reports 1. An answer other than 1
        // is committed and tried again at once; an error waits EsperaAtualizacaoCreditoMs first.
        // If the third attempt fails too, the method ends quietly and the caller reads the figures
        // as they are.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            try {
                // Each attempt has its own unit of work, so an error in one does not carry an
                // unfinished transaction into the next. The query is closed before the commit.
                data::TUnitOfWork unidade(conexao);
                // The data layer carries no output parameters: the in-out
                // P_ATUALIZOU comes back as the statement's one column.
                data::TFDQuery proc(this);
                proc.SetConnection(&conexao);
                proc.SQL().SetText(QStringLiteral(
                    R"(SELECT VORTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL, :P_ATUALIZOU) P_ATUALIZOU FROM DUAL)"));
                forms::Vincula(proc,
                    {{"P_CODIGO_CLIENTE", cliente}, {"P_EMPRESA_LOCAL", empresa}, {"P_ATUALIZOU", 0.0}});
                proc.Open();
                const bool atualizou = proc.FieldByName(QStringLiteral("P_ATUALIZOU"))->AsFloat() == 1;
                proc.Close();
                unidade.Commit();
                if (atualizou)
                    break;
            } catch (const rtl::Exception&) {
                // This sleeps in the calling thread, so the window does not respond meanwhile;
                // keep the wait and the number of attempts small. The error itself is dropped
                // because a failed refresh must not stop the order from opening.
                QThread::msleep(EsperaAtualizacaoCreditoMs);
            }
        }
    } catch (const rtl::Exception&) {
        // No session of its own: the credit figures are read as they stand.
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente()
{
    // Heights are worked out from what is visible, so this has to be called after the visibility
    // of these panels changes. With a request button 25 high, the due-dates panel is 35 when the
    // button is shown and 35 - 25 = 10 when it is not. The box is 168 plus the visible panels:
    // with a payment panel of 30 and due dates of 35 it is 233.
    pnlVencimentos->SetHeight(B_SolicitaCredito->Visible() ? 35 : 35 - B_SolicitaCredito->Height());
    pnlSituacao->SetHeight(116);
    int altura = 168;
    if (pnlSituacaoPagamento->Visible())
        altura += pnlSituacaoPagamento->Height();
    if (pnlVencimentos->Visible())
        altura += pnlVencimentos->Height();
    gbSituacaoCliente->SetHeight(altura);
    // The registry panel is placed right under the credit box, so it has to be moved after the box
    // gets its new height.
    gbConsultaSefaz->SetTop(gbSituacaoCliente->Top() + gbSituacaoCliente->Height());
}

void TF_DigitacaoPedidoDetalhe::ExibeLimitesCreditoRede()
{
    // The network's limits apply when the client has a head office and is not marked to ignore its
    // limit. The first two tests protect the field reads: a closed or empty client query counts as
    // not belonging to a network.
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty()
        && !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull()
        && Q_Cliente->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsFloat() != 1;
    for (vcl::TControl* c :
        {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbSaldoR, dbPedPendenteR})
        c->SetVisible(rede);
    // Uses the opposite condition of the loop above, so one set of labels is visible at a time.
    // DispoeSituacaoCliente relies on this, since it puts both sets in the same cells.
    for (vcl::TControl* c :
        {dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC})
        c->SetVisible(!rede);
    // A client outside a network cannot have its order distributed, so the box is cleared as well
    // as locked. Inside a network it is available unless the order comes from another one.
    if (rede)
        ckbDistribuicaoRede->SetEnabled(Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    else {
        ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

// --- transfer orders

void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double SequencialPedido)
{
    auto q = kalder2::Consulta(this, QStringLiteral(R"( select 1 existe
   from vorta_pcp.ordem_transferencia o
  where o.transf_sequencial_pedido = :sequencial_pedido)"));
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(SequencialPedido);
    q->Open();
    // The existence of a transfer that points to this order is all that counts; the row's content
    // is not used. The flag is set to false as well as true, so the answer for a previous order
    // does not remain.
    v_gerado_automatico_ordem_transferencia = !q->IsEmpty();
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia()
{
    if (!v_gerado_automatico_ordem_transferencia)
        return;
    // The blanket lock also disables the exit button, so it is enabled again right after. The
    // message comes last, when the window is already locked behind it.
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    Informacao(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                              "Somente é permitido visualizar os dados"));
}

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double SequencialPedido)
{
    // Counts the rows in the database whatever their label, so a cancelled item still counts as an
    // item of the order. Rows inserted in the window but not yet written are not included.
    auto q = kalder2::Consulta(this, QStringLiteral(R"(select /*PRG#4189*/ count(1) QTD_ITENS
from   VORTA_VEN.ITEM_PEDIDO
where  SEQUENCIAL_PEDIDO = :PEDIDO)"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(SequencialPedido);
    q->Open();
    return q->IsEmpty() ? 0.0 : q->FieldByName(QStringLiteral("QTD_ITENS"))->AsFloat();
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(data::TDataSet* DataSet)
{
    const bool existe = !DataSet->IsEmpty();
    // The auxiliary quantity is asked for only when the invoicing method is METODO_M; with another
    // method the category's setting is ignored. A category that is not found turns off both this
    // and the stock quota check, so the values of the category read before do not stay in force.
    vExigeInfQtdeAuxiliar = existe && F_DigitacaoPedido->vCalculoFaturamento == QStringLiteral("METODO_M")
        ? DataSet->FieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->AsInteger()
        : 0;
    vValidarCotaEstoqueComercial
        = existe && DataSet->FieldByName(QStringLiteral("UTILIZA_COTA_ESTOQUE"))->AsFloat() == 1;
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(data::TDataSet*)
{
    // Binding here means that each opening uses the current order, and the places that open the
    // query cannot forget the parameter.
    Q_HistoricoReentrega->ParamByName(QStringLiteral("sequencial_pedido"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(vcl::TObject*)
{
    // Freed on every way out, a failure included.
    auto historico = std::make_unique<TF_HistoricoTransacaoPagamento>(this);
    // The order's number has to be given before the window is shown, because ShowModal returns
    // only after the user closes it.
    historico->SetSequencialPedido(Numero(QStringLiteral("SEQUENCIAL_PEDIDO")));
    historico->ShowModal();
}

} // namespace kalder2
