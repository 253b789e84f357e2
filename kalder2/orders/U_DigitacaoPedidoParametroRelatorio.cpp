/*
 * Prints or previews a set of orders in one of four layouts: three banded reports built in code
 * and one dot-matrix text job. The constructor creates the queries and pipelines and then the
 * reports on top of them. B_ImprimeClick reopens Q_Pedidos, picks the layout and either previews
 * or prints; during the run AbreItens reruns Q_ItemPedido for the order in hand, so the two
 * queries work as master and detail. After a job is sent, MarcaImpressos walks the same Q_Pedidos
 * rows to flag them, so that query must stay open and unchanged until then.
 */
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "orders/PedidoMatricial.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/Consultas.h"
#include "rdprint/EnvioImpressao.h"
#include "rdprint/FilaImpressao.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintPreview.h"
#include "report/DBCalc.h"
#include "report/DBMemo.h"
#include "report/DBText.h"
#include "report/DataSetPipeline.h"
#include "report/Label.h"
#include "report/SubReport.h"
#include "report/SysData.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/Label.h"
#include "vcl/PrintDialog.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// The values are item indexes of RadioGroup1, so their order must match the captions added in the
// constructor. Model B has no value here: ModeloImpressao selects it and overrides the group.
enum Modelo {
    Venda = 0,
    VendaMatricial = 1,
    Distribuicao = 2,
};

// Item indexes of RadioGroup2, in the order of its captions. Continuo asks for no page break
// between orders.
enum Formato {
    Continuo = 0,
    UmPorPagina = 1,
    DoisPorPagina = 2,
};

// The items of one order with their taxes (a weight item's unit is the
// product's weight unit, "KG", where one is set): the ICMS rule of the product's
// group for the order's category and the client's state (and region, when
// the rule names one), IPI only where the configuration recovers it and the
// company pays it, and a CIF order's freight shared by the items' values.
const char* const SqlItens = R"SQL(SELECT /*PRG# 0263*/ X.*,
       ROUND(X.VALOR_TOTAL * X.ALIQ_IPI / 100 + X.FRETE_ITEM * X.ALIQ_IPI / 100, 2) VALOR_IPI,
       ROUND(X.VALOR_TOTAL + X.VALOR_TOTAL * X.ALIQ_IPI / 100 + X.FRETE_ITEM * X.ALIQ_IPI / 100 + X.FRETE_ITEM, 2) TOTAL_ITEM
  FROM (SELECT I.*,
               CASE WHEN I.TIPO_FRETE = 'C' AND SUM(I.VALOR_TOTAL) OVER () <> 0
                    THEN NVL(I.VALOR_FRETE, 0) * I.VALOR_TOTAL / SUM(I.VALOR_TOTAL) OVER ()
                    ELSE 0 END FRETE_ITEM
          FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,
                       PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO, IT.QUANTIDADE,
                       DECODE(PR.TIPO_UNIDADE, 'U', 'Und', NVL(PR.UNIDADE_PESO, 'Peso')) TIPO_UNIDADE,
                       DECODE(PR.TIPO_UNIDADE, 'U', DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 'PC', 'CX'), PR.UNIDADE_PESO) TIPO_UNIDADE_MEDIDA_PRODUTO,
                       DECODE(PR.TIPO_UNIDADE, 'U', IT.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0), IT.QUANTIDADE) PESO_LIQUIDO,
                       IT.QUANTIDADE_PESO_BRUTO PESO_BRUTO, IT.VALOR_UNITARIO,
                       ROUND(VORTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, PR.TIPO_UNIDADE, IT.QUANTIDADE_PESO,
                           IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_MEDIO_ESTOQUE),
                           PR.UNIDADE_PESO, PR.UNIDADE, PR.PESO_LIQUIDO, CFG.CODIGO_PAIS_EMPRESA, TP.CODIGO_INDICE,
                           CFG.MOEDA_ESTRANGEIRA1, 2), 2) VALOR_TOTAL,
                       MAX(CASE WHEN INSTR(TO_CHAR(IT.VALOR_UNITARIO), '.') > 0
                                THEN LENGTH(TO_CHAR(IT.VALOR_UNITARIO)) - INSTR(TO_CHAR(IT.VALOR_UNITARIO), '.')
                                ELSE 0 END) OVER () QTDE_DECIMAL,
                       NVL(ICMS.ALIQUOTA_ICMS, 0) ALIQ_ICMS,
                       CASE WHEN NVL(CFG.RECUPERA_IPI, 0) = 1 AND NVL(EMP.CONTRIBUINTE_IPI, 0) = 1
                            THEN NVL(ICMS.ALIQUOTA_IPI, 0) ELSE 0 END ALIQ_IPI,
                       DECODE(ICMS.CODIGO_GRUPO_ICMS, NULL, '*', NULL) PROBLEMA_CADASTRAL,
                       PED.TIPO_FRETE, PED.VALOR_FRETE
                  FROM VORTA_VEN.ITEM_PEDIDO IT
                  JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                  JOIN VORTA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
                  JOIN VORTA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PED.SEQUENCIAL_TABELA_PRECO
                  JOIN VORTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE
                  JOIN VORTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PED.CODIGO_EMPRESA
                  LEFT JOIN VORTA_VEN.ITEM_GRUPO_ICMS ICMS
                         ON ICMS.CODIGO_GRUPO_ICMS = PR.CODIGO_GRUPO_ICMS
                        AND ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
                        AND ICMS.DESTINO = CLI.UF
                        AND NVL(ICMS.SEQUENCIAL_REGIAO_VENDA, CLI.SEQUENCIAL_REGIAO_VENDA) = CLI.SEQUENCIAL_REGIAO_VENDA
                  CROSS JOIN VORTA.CONFIG_VORTA CFG
                 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) I) X
 ORDER BY X.SEQUENCIAL_ITEM_PEDIDO)SQL";

// The printed mark, an order at a time, every value bound.
const char* const SqlImpresso = R"SQL(UPDATE /*PRG# 0263*/ VORTA_VEN.PEDIDO
   SET IMPRESSO = 1
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL";

// A caption and the field beside it in a group header (millimetres).
struct TCampoCabecalho
{
    const char* Rotulo;
    const char* Campo;
    // The field starts where the caption's width ends: "Número Pedido:" takes 0 to 26 and its
    // field 26 to 48, which leaves a gap of 2 before the caption at 50. Widening a caption
    // therefore pushes its field to the right.
    double Esquerda, Topo, LarguraRotulo, LarguraCampo;
    // Null leaves the field's display format unset.
    const char* Formato = nullptr;
};

// An item column: its title, field, place and number format.
struct TColunaItem
{
    const char* Titulo;
    // An empty name, not a null one, turns the column into a row counter; the code tests the first
    // character.
    const char* Campo;
    double Esquerda, Largura;
    // Also decides the alignment: a column with a format is treated as a number and set to the
    // right, title included, while one without is text and set to the left.
    const char* Formato = nullptr;
    // Adds a sum of the column to the order's total line, in the same format.
    bool Soma = false;
};

// The number must stay the first entry, here and in the other two header tables: CriaRelatorios
// hangs the opening of the items on entry 0. With another field in front the items would still
// load, but an entry hidden or removed there would leave each order with stale items.
const TCampoCabecalho CabecalhoVenda[] = {
    {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 26, 22},
    {"Romaneio:", "SEQUENCIAL_ROMANEIO", 50, 0, 18, 20},
    {"Ordem de Entrega:", "ORDEM_CARREGAMENTO", 90, 0, 30, 15},
    {"Situação:", "SITUACAO_PED", 137, 0, 16, 45},
    {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 5, 16, 110},
    {"CNPJ:", "CNPJ_EMPRESA", 130, 5, 10, 45, "99.999.999/9999-99;0;_"},
    {"Agente:", "RAZAO_SOCIAL_REPRESENTANTE", 0, 10, 16, 150},
    {"Data Emissão:", "DATA_EMISSAO", 0, 15, 24, 25},
    {"Data Entrega:", "DATA_ENTREGA", 60, 15, 24, 25},
    {"Cliente:", "NOME_CLIENTE", 0, 20, 16, 110},
    {"CNPJ:", "CGC_CLIENTE", 130, 20, 10, 45, "99.999.999/9999-99;0;_"},
    {"Endereço:", "ENDERECO_CLIENTE", 0, 25, 18, 150},
    {"Cidade:", "CLIENTE_CIDADE", 0, 30, 16, 80},
    {"UF:", "CLIENTE_UF", 100, 30, 8, 10},
    {"CEP:", "CLIENTE_CEP", 125, 30, 10, 30},
    {"Categoria:", "DESCRICAO_CATEGORIA", 0, 35, 20, 150},
    {"Tabela Preço:", "DESCRICAO_TABELA_PRECO", 0, 40, 24, 60},
    {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO", 90, 40, 26, 70},
    {"Espécie Pgto:", "ESPECIE_COBRANCA_IMPRESSA", 0, 45, 24, 150},
};

// The format given for VALOR_UNITARIO is only a starting value, since this layout chooses two or
// four decimals for each order while printing. Unit prices are not summed, as their total would
// mean nothing.
const TColunaItem ItensVenda[] = {
    {"Produto", "CODIGO_PRODUTO", 0, 18},
    {"Descrição", "NOME", 19, 60},
    {"Quantidade", "QUANTIDADE", 80, 20, "#,0.000;(#,0.000)", true},
    {"Peso", "PESO_LIQUIDO", 101, 20, "#,0.000;(#,0.000)", true},
    {"Un.", "TIPO_UNIDADE", 122, 10},
    {"Val.Unitário", "VALOR_UNITARIO", 133, 20, "#,0.00"},
    {"Valor Total", "VALOR_TOTAL", 154, 22, "#,0.00;(#,0.00)", true},
    {"Div", "PROBLEMA_CADASTRAL", 180, 8},
};

// The last row starts at 45 and is 4.5 high, so it ends at 49.5 within the header height of 52
// given in CriaRelatorios. A further row of captions needs a larger height there.
const TCampoCabecalho CabecalhoModeloB[] = {
    {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 26, 22},
    {"Romaneio:", "SEQUENCIAL_ROMANEIO", 50, 0, 18, 20},
    {"Ordem Entrega:", "ORDEM_CARREGAMENTO", 90, 0, 26, 15},
    {"Situação:", "SITUACAO_PED", 137, 0, 16, 45},
    {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 5, 16, 110},
    {"CNPJ:", "CNPJ_EMPRESA", 130, 5, 10, 45, "99.999.999/9999-99;0;_"},
    {"Agente:", "RAZAO_SOCIAL_REPRESENTANTE", 0, 10, 16, 150},
    {"Emissão:", "DATA_EMISSAO", 0, 15, 16, 25},
    {"Data Entrega:", "DATA_ENTREGA", 60, 15, 24, 25},
    {"Cliente:", "NOME_CLIENTE", 0, 20, 16, 110},
    {"CNPJ:", "CGC_CLIENTE", 130, 20, 10, 45, "99.999.999/9999-99;0;_"},
    {"Endereço:", "ENDERECO_CLIENTE", 0, 25, 18, 150},
    {"Cidade:", "CLIENTE_CIDADE", 0, 30, 16, 80},
    {"UF:", "CLIENTE_UF", 100, 30, 8, 10},
    {"CEP:", "CLIENTE_CEP", 125, 30, 10, 30},
    {"Categoria:", "DESCRICAO_CATEGORIA", 0, 35, 20, 150},
    {"Tabela de Preço:", "DESCRICAO_TABELA_PRECO", 0, 40, 28, 56},
    {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO", 90, 40, 26, 70},
    {"Espécie Pgto:", "ESPECIE_COBRANCA_IMPRESSA", 0, 45, 24, 150},
};

// "Item" counts the order's rows (no field).
const TColunaItem ItensModeloB[] = {
    {"Item", "", 0, 8, "00"},
    {"Produto", "COD_NOME_PRODUTO", 9, 45},
    {"Quantidade", "QUANTIDADE", 55, 16, "#,0.00;(#,0.00)"},
    {"Un.", "TIPO_UNIDADE", 72, 8},
    {"Valor Un.", "VALOR_UNITARIO", 81, 14, "#,0.00;(#,0.00)"},
    {"Total Produto", "VALOR_TOTAL", 96, 17, "#,0.00;(#,0.00)", true},
    {"ICMS (%)", "ALIQ_ICMS", 114, 11, "#,0.00;(#,0.00)"},
    {"IPI (%)", "ALIQ_IPI", 126, 10, "#,0.00;(#,0.00)"},
    {"Valor IPI", "VALOR_IPI", 137, 12, "#,0.00;(#,0.00)", true},
    {"Total Item", "TOTAL_ITEM", 150, 15, "#,0.00;(#,0.00)", true},
    {"Peso Bruto", "PESO_BRUTO", 166, 13, "#,0.000;(#,0.000)", true},
    {"Peso Líquido", "PESO_LIQUIDO", 180, 12, "#,0.000;(#,0.000)", true},
    {"Div", "PROBLEMA_CADASTRAL", 193, 4},
};

// A shorter header for the layout without prices: its last row ends at 19.5, inside the height of
// 22.
const TCampoCabecalho CabecalhoDistribuicao[] = {
    {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 26, 25},
    {"Cliente:", "NOME_CLIENTE", 0, 5, 16, 150},
    {"Cidade:", "CLIENTE_CIDADE", 0, 10, 16, 80},
    {"UF:", "CLIENTE_UF", 100, 10, 8, 10},
    {"CEP:", "CLIENTE_CEP", 125, 10, 10, 30},
    {"Data Emissão:", "DATA_EMISSAO", 0, 15, 24, 25},
    {"Data Entrega:", "DATA_ENTREGA", 60, 15, 24, 25},
    {"Data Embarque:", "DATA_FATURAMENTO", 120, 15, 26, 25},
};

// Quantities only; the items query still works out prices and taxes, which this layout does not
// show.
const TColunaItem ItensDistribuicao[] = {
    {"Produto", "CODIGO_PRODUTO", 0, 20},
    {"Descrição", "NOME", 21, 100},
    {"Qtde. Solicitada", "QUANTIDADE", 122, 30, "#,0.000;(#,0.000)", true},
    {"Unid.", "TIPO_UNIDADE", 154, 20},
};

// Adds an item of type T to the band and gives it the common look: 8 point and 4.5 high. It
// returns the concrete type so that the caller can go on to set what only that type has, such as
// DataField or Kind, or to override the height as the notes memo does.
template <class T>
T* Texto(report::Band* Banda, double Esquerda, double Topo, double Largura, bool Negrito = false)
{
    auto* t = Banda->Add<T>();
    t->Left = Esquerda;
    t->Top = Topo;
    t->Width = Largura;
    t->Height = 4.5;
    t->Font.Size = 8;
    t->Font.Bold = Negrito;
    return t;
}

// Captions are bold unless told otherwise, the reverse of Texto's default, so plain captions pass
// false.
report::Label* Rotulo(report::Band* Banda, const QString& Texto_, double Esquerda, double Topo,
    double Largura, bool Negrito = true)
{
    auto* l = Texto<report::Label>(Banda, Esquerda, Topo, Largura, Negrito);
    l->Caption = Texto_;
    return l;
}

} // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(rtl::TComponent* owner)
    : TF_Print_Form5(owner)
    , Report1(QStringLiteral("Report1"))
    , Report2(QStringLiteral("Report2"))
    , RepModeloB(QStringLiteral("RepModeloB"))
{
    SetName(QStringLiteral("F_DigitacaoPedidoParametroRelatorio"));
    SetCaption(QStringLiteral("Impressão de Pedidos"));
    // Created without text: a statement built by SqlPedidos, with its parameters bound, has to be
    // in place before B_ImprimeClick opens it.
    Q_Pedidos = NovaQuery(this, QStringLiteral("Q_Pedidos"), QString());
    DS_Pedidos = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Pedidos"));
    // A CIF order's freight is split by value. With freight 100 and items of 300 and 100, the
    // first gets 75; at 10% IPI its tax is 30 + 7.50 = 37.50 and its total 300 + 37.50 + 75 =
    // 412.50. If the items add up to zero the share is 0, which avoids a division by zero. An item
    // with no matching ICMS rule stays in the list with zero rates and the mark "*".
    Q_ItemPedido = NovaQuery(this, QStringLiteral("Q_ItemPedido"), QString::fromUtf8(SqlItens));
    Q_Pedido_Impresso = NovaQuery(this, QStringLiteral("Q_Pedido_Impresso"), QString::fromUtf8(SqlImpresso));
    RDprint1 = rtl::Novo<rdprint::TRDprint>(this, QStringLiteral("RDprint1"));
    Label2 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label2"));
    RadioGroup1 = rtl::Novo<vcl::TRadioGroup>(this, QStringLiteral("RadioGroup1"));
    RadioGroup2 = rtl::Novo<vcl::TRadioGroup>(this, QStringLiteral("RadioGroup2"));
    CheckBox2 = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("CheckBox2"));

    DS_Pedidos->SetDataSet(Q_Pedidos);
    RDprint1->Modelo = rdprint::Epson;
    RDprint1->Acentuacao = rdprint::Transliterate;
    RDprint1->Titulo = QStringLiteral("Impressão de Pedidos");
    RadioGroup1->SetCaption(QStringLiteral("Modelo"));
    for (const char* item : {"Venda", "Venda (Matricial)", "Distribuição"})
        RadioGroup1->Items()->Add(QString::fromUtf8(item));
    RadioGroup2->SetCaption(QStringLiteral("Formato"));
    for (const char* item : {"Contínuo", "Um por Página", "Dois por Página"})
        RadioGroup2->Items()->Add(QString::fromUtf8(item));
    CheckBox2->SetCaption(QStringLiteral("Somente Pedidos não Impressos"));
    // Both pipelines must exist before CriaRelatorios, which stores their raw pointers in the
    // reports; the window keeps the ownership.
    ppPedidos = std::make_unique<report::DataSetPipeline>(Q_Pedidos);
    ppItemPedido = std::make_unique<report::DataSetPipeline>(Q_ItemPedido);
    CriaRelatorios();

    // The company, the two option groups side by side and the check box
    // under the tool bar; the window grows with them and can be resized.
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    LayoutJanela()->addLayout(corpo, 1);
    auto* opcoes = new QHBoxLayout;
    corpo->addWidget(Label2->Widget());
    corpo->addLayout(opcoes, 1);
    opcoes->addWidget(RadioGroup1->Widget(), 1);
    opcoes->addWidget(RadioGroup2->Widget(), 1);
    corpo->addWidget(CheckBox2->Widget());
    SetBorderStyle(vcl::bsSizeable);
    // Opens at the size the layout asks for, but not below 420 by 240.
    resize(layout()->sizeHint().expandedTo(QSize(420, 240)));

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    RadioGroup1->OnClick = [this](vcl::TObject* s) { RadioGroup1Click(s); };
    RadioGroup2->OnClick = [this](vcl::TObject* s) { RadioGroup2Click(s); };
    // Both buttons share one handler, which tells them apart by Sender.
    B_Visualiza->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    RadioGroup1->SetItemIndex(Venda);
    RadioGroup2->SetItemIndex(Continuo);
    Created();
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() = default;

// Wraps the caller's order query as an inline view and adds the names, addresses and notes the
// layouts print. SqlLista must be a plain query without a closing semicolon, and must return the
// order, company, client, representative and payment kind keys used in the joins. An order without
// its company, client or representative drops out; a missing entity or payment kind only leaves
// blanks. "WHERE 1 = 1" is there so that the text put in place of the marker can begin with AND.
QString TF_DigitacaoPedidoParametroRelatorio::SqlPedidos(const QString& SqlLista)
{
    return QStringLiteral(
               R"(SELECT /*PRG# 0263*/ P.*, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.CGC CNPJ_EMPRESA,
       ENT.NOME RAZAO_SOCIAL_REPRESENTANTE, CLI.ENDERECO ENDERECO_CLIENTE,
       CLI.ENDERECO || DECODE(CLI.NUMERO, NULL, NULL, ', ' || CLI.NUMERO) CLIENTE_ENDERECO_NUMERO, CLI.BAIRRO CLIENTE_BAIRRO,
       CLI.FONE FONE_CLIENTE, EC.DESCRICAO ESPECIE_COBRANCA,
       P.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_IMPRESSA, NVL(PED.IMPRESSO, 0) IMPRESSO,
       DECODE(NVL(LENGTH(TRIM(PED.OBSERVACAO_PEDIDO)), 0), 0, NULL, 'PEDIDO: ' || PED.OBSERVACAO_PEDIDO)
       || DECODE(NVL(LENGTH(TRIM(PED.OBSERVACAO)), 0), 0, NULL, CHR(13) || CHR(10) || CHR(13) || CHR(10) || 'EXPEDIÇÃO: ' || PED.OBSERVACAO)
       || DECODE(NVL(LENGTH(TRIM(PED.OBSERVACAO_NOTA)), 0), 0, NULL, CHR(13) || CHR(10) || CHR(13) || CHR(10) || 'FATURAMENTO: ' || PED.OBSERVACAO_NOTA) observacoes_concatenadas
  FROM ()")
        + SqlLista + QStringLiteral(R"() P
  JOIN VORTA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN VORTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN VORTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN VORTA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN VORTA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = REP.ID_ENTIDADE
  LEFT JOIN VORTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE 1 = 1
/*FILTRO_IMPRESSO*/
 ORDER BY P.SEQUENCIAL_PEDIDO)");
}

// Builds the three reports from their tables in one pass: page header, a group for each order with
// its fields, the items as a subreport, the notes in the group footer, and the page footer. It
// runs once, and the event handlers read the options and queries when printing, so a later change
// of format needs no rebuilding.
void TF_DigitacaoPedidoParametroRelatorio::CriaRelatorios()
{
    struct TRelatorio
    {
        report::Report& Relatorio;
        const TCampoCabecalho* Campos;
        size_t QtdeCampos;
        const TColunaItem* Colunas;
        size_t QtdeColunas;
        double AlturaCabecalho;
        // The price format follows the order's decimals ("Venda" only).
        bool FormatoPreco;
        // The divergence line of the group footer; nullptr for none.
        report::Label** Divergencia;
        // The page footer names the user who typed the order.
        bool Usuario;
    };
    // The number after the column count is the group header's height. The two layouts with a
    // divergence line store its label in the given member, which B_ImprimeClick later shows or
    // hides; Distribuicao has neither the line nor the price format.
    const TRelatorio relatorios[] = {
        {Report1, CabecalhoVenda, std::size(CabecalhoVenda), ItensVenda, std::size(ItensVenda), 52, true,
            &ppLabelCadastro, false},
        {Report2, CabecalhoDistribuicao, std::size(CabecalhoDistribuicao), ItensDistribuicao,
            std::size(ItensDistribuicao), 22, false, nullptr, false},
        {RepModeloB, CabecalhoModeloB, std::size(CabecalhoModeloB), ItensModeloB, std::size(ItensModeloB), 52,
            false, &ppLabelCadastroB, true},
    };
    for (const TRelatorio& r : relatorios) {
        report::Report& rel = r.Relatorio;
        rel.Title = QStringLiteral("Pedidos de Venda");
        rel.Margins = {6.35, 6.35, 6.35, 6.35};
        rel.DataPipeline = ppPedidos.get();
        // Resets the count and the break flag at the start of each run, since the header handler
        // below leaves both in whatever state the last run ended with.
        rel.OnBeforePrint = [this](report::Report& sender) {
            vQtdePedidos = 1;
            sender.Groups().front()->NewPage = RadioGroup2->ItemIndex() == UmPorPagina;
        };

        report::Band* cabecalho = rel.AddBand(report::BandType::PageHeader);
        cabecalho->Height = 12;
        Rotulo(cabecalho, QStringLiteral("Pedidos de Venda"), 60, 2, 80)->Font.Size = 14;

        report::Group* grupo = rel.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("NUMERO_PEDIDO"));
        report::Band* cabGrupo = grupo->Header();
        cabGrupo->Height = r.AlturaCabecalho;
        for (size_t i = 0; i < r.QtdeCampos; ++i) {
            const TCampoCabecalho& c = r.Campos[i];
            Rotulo(cabGrupo, QString::fromUtf8(c.Rotulo), c.Esquerda, c.Topo, c.LarguraRotulo);
            auto* t = Texto<report::DBText>(cabGrupo, c.Esquerda + c.LarguraRotulo, c.Topo, c.LarguraCampo);
            t->DataField = QLatin1String(c.Campo);
            if (c.Formato)
                t->DisplayFormat = QString::fromUtf8(c.Formato);
            // The items follow the order whose number prints.
            if (i == 0)
                t->OnBeforePrint = [this](report::Item&, QString&, bool&) { AbreItens(); };
        }
        // Counts the headers printed on the page and sets the break for the next order. With two
        // per page the count goes from 1 to 2 after the first order, so there is no break; after
        // the second it reaches 3, the break is set and the count returns to 1. The third order
        // then opens a new page and its own header clears the flag.
        cabGrupo->OnAfterPrint = [this, grupo](report::Band&) {
            ++vQtdePedidos;
            if (RadioGroup2->ItemIndex() == DoisPorPagina) {
                grupo->NewPage = vQtdePedidos >= 3;
                if (vQtdePedidos >= 3)
                    vQtdePedidos = 1;
            }
        };

        report::Band* detalhe = rel.AddBand(report::BandType::Detail);
        detalhe->Height = 10;
        // The items run as a child report over their own pipeline, so the column titles and the
        // TOTAL line print once for each order.
        auto* sub = detalhe->Add<report::SubReport>();
        sub->Width = 190;
        sub->Height = 10;
        report::Report& itens = sub->ChildReport();
        itens.DataPipeline = ppItemPedido.get();
        report::Band* titulos = itens.AddBand(report::BandType::ColumnHeader);
        titulos->Height = 5;
        report::Band* linha = itens.AddBand(report::BandType::Detail);
        linha->Height = 4.5;
        report::Band* total = itens.AddBand(report::BandType::Summary);
        total->Height = 5;
        Rotulo(total, QStringLiteral("TOTAL"), 0, 0, 20);
        for (size_t i = 0; i < r.QtdeColunas; ++i) {
            const TColunaItem& c = r.Colunas[i];
            const bool numero = c.Formato != nullptr;
            Rotulo(titulos, QString::fromUtf8(c.Titulo), c.Esquerda, 0, c.Largura)->Alignment
                = numero ? report::TextAlign::Right : report::TextAlign::Left;
            // The counter column has no field to show or add up, so it is finished here and skips
            // the rest of the loop.
            if (!*c.Campo) {
                auto* contador = Texto<report::DBCalc>(linha, c.Esquerda, 0, c.Largura, false);
                contador->Kind = report::CalcKind::Count;
                contador->DisplayFormat = QString::fromUtf8(c.Formato);
                contador->Alignment = report::TextAlign::Right;
                continue;
            }
            auto* t = Texto<report::DBText>(linha, c.Esquerda, 0, c.Largura, false);
            t->DataField = QLatin1String(c.Campo);
            t->DisplayFormat = numero ? QString::fromUtf8(c.Formato) : QString();
            t->Alignment = numero ? report::TextAlign::Right : report::TextAlign::Left;
            if (r.FormatoPreco && QLatin1String(c.Campo) == QLatin1String("VALOR_UNITARIO")) {
                // Four decimals for the whole order when a price has three or more.
                t->OnBeforePrint = [this, t](report::Item&, QString&, bool&) {
                    // The query puts the order's largest number of decimals on each of its rows,
                    // so whichever row is current gives the same answer and the prices line up. An
                    // order with prices 12.5 and 1.234 has 3, and prints 12.5000 and 1.2340; with
                    // 12.5 and 3.25 it has 2, and prints 12.50 and 3.25.
                    t->DisplayFormat
                        = Q_ItemPedido->FieldByName(QStringLiteral("QTDE_DECIMAL"))->AsInteger() < 3
                        ? QStringLiteral("#,0.00")
                        : QStringLiteral("#,0.0000");
                };
            }
            if (c.Soma) {
                auto* soma = Texto<report::DBCalc>(total, c.Esquerda, 0, c.Largura, true);
                soma->DataField = QLatin1String(c.Campo);
                soma->DisplayFormat = QString::fromUtf8(c.Formato);
                soma->Alignment = report::TextAlign::Right;
            }
        }

        report::Band* rodGrupo = grupo->Footer();
        // The divergence line goes above the notes: the notes grow downwards
        // with their lines, and nothing below them moves along.
        const double topoObs = r.Divergencia ? 6 : 1;
        // The notes title sits at topoObs and the memo 5 below it, 8 high, so the 13 added here
        // just covers them: 19 in all with the divergence line, 14 without.
        rodGrupo->Height = topoObs + 13;
        if (r.Divergencia) {
            *r.Divergencia = Rotulo(rodGrupo,
                QStringLiteral(
                    "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)"),
                0, 1, 190, false);
            (*r.Divergencia)->Visible = false;
        }
        Rotulo(rodGrupo, QStringLiteral("Observações"), 0, topoObs, 30);
        auto* obs = Texto<report::DBMemo>(rodGrupo, 0, topoObs + 5, 190);
        obs->DataField = QStringLiteral("observacoes_concatenadas");
        obs->Height = 8;

        report::Band* rodape = rel.AddBand(report::BandType::PageFooter);
        rodape->Height = 6;
        Rotulo(rodape, QStringLiteral("VELMORO Software"), 0, 1, 50, false);
        auto* data = Texto<report::SysData>(rodape, 80, 1, 40);
        data->Kind = report::SysDataKind::DateTime;
        auto* pagina = Texto<report::SysData>(rodape, 150, 1, 40);
        pagina->Kind = report::SysDataKind::PageNumberOfCount;
        pagina->Text = QStringLiteral("Página: ");
        pagina->Alignment = report::TextAlign::Right;
        if (r.Usuario) {
            Rotulo(rodape, QStringLiteral("Usuário: "), 120, 1, 14, false);
            Texto<report::DBText>(rodape, 134, 1, 30, false)->DataField = QStringLiteral("USUARIO_DIGITACAO");
        }
    }
}

// For model B the choices are fixed to Venda, one order per page, and both groups are locked. The
// check box starts disabled in either case; choosing Distribuicao enables it.
void TF_DigitacaoPedidoParametroRelatorio::FormShow(vcl::TObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    if (ModeloImpressao == QLatin1String("B")) {
        RadioGroup1->SetItemIndex(Venda);
        RadioGroup2->SetItemIndex(UmPorPagina);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
    }
    Label2->SetCaption(RazaoSocialEmpresa);
    CheckBox2->SetEnabled(false);
}

// The filter for orders not yet printed belongs to Distribuicao alone. Choosing the dot-matrix
// model moves the format to two per page, because that model does not accept the continuous one.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(vcl::TObject*)
{
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == Distribuicao);
    if (RadioGroup1->ItemIndex() == VendaMatricial)
        RadioGroup2->SetItemIndex(DoisPorPagina);
}

// Refuses the continuous format for the dot-matrix model and puts the selection back to two per
// page after the message. Other combinations pass through.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(vcl::TObject*)
{
    if (RadioGroup1->ItemIndex() != VendaMatricial || RadioGroup2->ItemIndex() != Continuo)
        return;
    Application()->MessageDlg(
        QStringLiteral("Opção não permitida para \"Venda (Matricial)\""), vcl::mtInformation, {vcl::mbOK});
    RadioGroup2->SetItemIndex(DoisPorPagina);
}

// Loads the items of the order Q_Pedidos stands on. It is called before printing for the
// divergence check and then again for each order, so it must not move Q_Pedidos.
void TF_DigitacaoPedidoParametroRelatorio::AbreItens()
{
    Q_ItemPedido->Close();
    Q_ItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_ItemPedido->Open();
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(vcl::TObject* Sender)
{
    TF_Print_Form5::B_ImprimeClick(Sender);
    // Any sender other than the print button means a preview.
    const bool impressora = Sender == B_Imprime;
    if (RadioGroup1->ItemIndex() == Distribuicao && CheckBox2->Checked()) {
        // Stays for the window's life, as the filter it stands for; the new text keeps the values.
        const data::TParams valores = Q_Pedidos->Params();
        SubstituiSQL(Q_Pedidos, QStringLiteral("/*FILTRO_IMPRESSO*/"),
            QStringLiteral(" AND NVL(PED.IMPRESSO, 0) = 0 "));
        Q_Pedidos->Params().AssignValues(valores);
    }
    // Reopened on each click, so changes made since the last run are seen; with the filter on,
    // orders marked by an earlier print no longer come back.
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    Q_Pedidos->First();
    AbreItens();
    // The first order's items decide whether every footer shows the line.
    bool divergencia = false;
    for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next())
        divergencia = divergencia
            || Q_ItemPedido->FieldByName(QStringLiteral("PROBLEMA_CADASTRAL"))->AsString()
                == QLatin1String("*");
    // The scan above runs to the end, so the cursor is put back on the first item.
    Q_ItemPedido->First();
    ppLabelCadastro->Visible = divergencia;
    ppLabelCadastroB->Visible = divergencia;
    const bool modeloB = ModeloImpressao == QLatin1String("B");
    // Model B is tested first, so it never takes the dot-matrix route whatever the option group
    // says.
    if (!modeloB && RadioGroup1->ItemIndex() == VendaMatricial) {
        ImprimeMatricial(impressora);
        return;
    }
    report::Report& relatorio = modeloB            ? RepModeloB
        : RadioGroup1->ItemIndex() == Distribuicao ? Report2
                                                   : Report1;
    // The preview ends the method here, before the print dialog and the marking below.
    if (!impressora) {
        Preview(Sender, relatorio);
        return;
    }
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = 1;
    if (!PrintDialog1->Execute())
        return;
    QPrinter printer;
    // A file name from the dialog sends the report to a PDF and the chosen printer is ignored;
    // without one it goes to the printer by name.
    if (!PrintDialog1->FileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintDialog1->FileName);
    } else {
        printer.setPrinterName(PrintDialog1->PrinterName);
    }
    // A count of zero or less still prints one copy.
    printer.setCopyCount(std::max(1, PrintDialog1->Copies));
    relatorio.Print(&printer);
    MarcaImpressos();
}

// Composes the whole text job first, between Abrir and Fechar, and only then shows or sends it;
// this is why EnviaMatricial can take the page count from RDprint1. The orders and items are
// walked by the shared routine, which receives AbreItens as a callback to load each order's items.
void TF_DigitacaoPedidoParametroRelatorio::ImprimeMatricial(bool Impressora)
{
    vQtdePedidos = 1;
    RDprint1->Abrir();
    ImprimePedidosMatricial(
        *RDprint1, *Q_Pedidos, *Q_ItemPedido, [this] { AbreItens(); },
        RadioGroup2->ItemIndex() == UmPorPagina ? TFormatoMatricial::UmPorPagina
                                                : TFormatoMatricial::DoisPorPagina);
    RDprint1->Fechar();
    if (!Impressora) {
        rdprint::TRDprintPreview preview(this, *RDprint1);
        preview.SetCaption(QStringLiteral("Impressão de Pedidos"));
        // Printing from the preview takes the same path as direct printing, so those orders are
        // marked too. The preview may live on the stack because ShowModal returns only when it
        // closes.
        preview.SetImprime([this] { EnviaMatricial(); });
        preview.ShowModal();
        return;
    }
    EnviaMatricial();
}

// Sends the composed job. Cancelling the dialog returns before anything is sent or marked.
void TF_DigitacaoPedidoParametroRelatorio::EnviaMatricial()
{
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = int(RDprint1->Paginas().size());
    if (!PrintDialog1->Execute())
        return;
    // A queue already set in Fila is used as it is. Otherwise one is created on the first send and
    // owned by filaSistema_, so later sends reuse it and Fila stays valid as long as the window
    // does.
    if (!Fila) {
        filaSistema_ = std::make_unique<rdprint::TFilaProcesso>();
        Fila = filaSistema_.get();
    }
    rdprint::EnviaTrabalho(
        *RDprint1, {PrintDialog1->PrinterName, PrintDialog1->FileName, PrintDialog1->Copies}, *Fila);
    // Reached only when sending did not throw, so a failed job leaves the orders unmarked.
    MarcaImpressos();
}

// After a print that succeeded: each printed order is marked in one
// transaction, undone whole when a mark fails.
void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos()
{
    data::TUnitOfWork unidade(*Q_Pedido_Impresso->Database());
    // Walks the rows opened for the print, so exactly those orders are marked, and leaves the
    // cursor at the end. The next click reopens the query and starts from the first row again.
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
        forms::Vincula(*Q_Pedido_Impresso,
            {{"CODIGO_EMPRESA", Q_Pedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                {"SEQUENCIAL_PEDIDO", Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
        Q_Pedido_Impresso->ExecSQL();
    }
    // Until this line the marks are not final; an error in the loop leaves the method without
    // reaching it.
    unidade.Commit();
}

} // namespace kalder2
