/*
 * Builds and drives the window that lists sales orders: a search panel, a banded grid of orders
 * with their items nested below, and the buttons that act on the focused or ticked orders. The
 * constructor creates the components, then their properties, statements, grids, layout and event
 * handlers, in an order where later steps use what earlier ones made. A search starts again from
 * the stored list statement, puts filters in place of its comment markers, binds the values and
 * opens MainTable, whose AfterOpen loads the items of the orders found. The small tables at the
 * top tie combo positions, status boxes, SQL texts and colours together by index, so their orders
 * must agree. Company and permission datasets are kept open and read by the search, the name
 * lookups and the button states.
 */
#include "orders/U_DigitacaoPedido.h"

#include "orders/ConsultaPedidos.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/Consultas.h"
#include "common/Rotinas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/U_SEFAZ.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridBand.h"
#include "vcl/CxGridBandedColumn.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/CxStyle.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalder2 {

namespace {

// The fields of the search word, in ComboCampo's order.
enum CampoPesquisa {
    // The values are also the indexes into kFiltroCampo and kCampos. Moving one entry means moving
    // it in all three places, or a word typed for one field would filter another column.
    cpNumeroPedido,
    cpCategoria,
    cpRomaneio,
    cpCliente,
    cpCnpjCliente,
    cpEquipeVenda,
    cpRegiaoVenda
};

// One search field's piece of SQL. B_LocalizaClick joins `antes`, the operator and the parameter
// :PESQUISA, and puts the result where the marker stands in the list statement.
struct FiltroCampo
{
    // Starts with AND, because the marker stands inside a WHERE clause that already has
    // conditions. The comparison appended to it begins with its own blank, so a missing one at the
    // end here does no harm.
    const char* antes;
    // A comment in the SQL, so a marker that no search fills leaves the statement valid and
    // without that filter.
    const char* marcador;
};
const FiltroCampo kFiltroCampo[] = {
    {" AND PEDIDO.NUMERO_PEDIDO ", "/*FILTRO_PEDIDO*/"},
    {" AND SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/"},
    {" AND ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/"},
    {" AND CODIGO_CLIENTE", "/*FILTRO*/"},
    {" AND CGC_CLIENTE ", "/*FILTRO*/"},
    {" AND CODIGO_EQUIPE_VENDA", "/*FILTRO*/"},
    {" AND SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/"},
};

// The search word of a numeric field; a word that is no number is refused
// here, before the database sees it.
double NumeroPesquisa(const QString& palavra, const QString& campo)
{
    bool ok = false;
    const double n = palavra.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        throw rtl::EConvertError(
            QStringLiteral("A pesquisa por \"%1\" procura um número, e \"%2\" não é um número. Digite "
                           "somente algarismos e pesquise de novo.")
                .arg(campo, palavra));
    return n;
}

// The status boxes in the order the status condition lists them, with
// their status and the text colour they share with the grid's rows.
struct Situacao
{
    // The component name of the box, by which it can be found at run time; the caption beside it
    // is only what the user reads.
    const char* caixa;
    const char* caption;
    // The value of SITUACAO_PED. It goes as it stands into the IN list of the search and is
    // compared with the cell text when a row is drawn, so it has to match the derived status to
    // the letter, accents included.
    const char* situacao;
    vcl::TColor cor;
};
// Entry i belongs to caixas_[i], which CriaComponentes fills from its own list of pointers. A new
// status needs an entry at the same position in both. The texts are UTF-8 and have to be read with
// fromUtf8, as "Em Expedição" shows.
const Situacao kSituacoes[] = {
    {"cbIncompletos", "Incompletos", "Incompleto", vcl::clRed},
    {"cbPendentes", "Pendentes", "Pendente", vcl::TColor(16748574)},
    {"cbExpedidos", "Expedidos", "Expedido", vcl::clGreen},
    {"cbEmExpedicao", "Em Expedição", "Em Expedição", vcl::TColor(8453888)},
    {"cbAprovados", "Aprovados", "Aprovado", vcl::clBlue},
    {"cbCancelados", "Cancelados", "Cancelado", vcl::TColor(9175180)},
    {"cbFaturados", "Faturados", "Faturado", vcl::clGray},
    {"cbReprovados", "Reprovados", "Reprovado", vcl::TColor(2650111)},
};
// The bound of the loops that walk kSituacoes and caixas_ side by side. The search also compares
// the number of ticked boxes with it to see whether a status filter is needed.
constexpr int kNumSituacoes = int(std::size(kSituacoes));

// Describes a column of either grid, so that CriaComponentes can create both sets in a loop. The
// field name also becomes the end of the column's component name.
struct Coluna
{
    const char* campo;
    const char* caption;
    // Index into kBandas. The item grid has no bands, so for kColunasItem the number is not used.
    int banda;
    int largura;
};
// Bands: 0 fixed left, 1 "Pedido", 2 "Condições Comerciais", 3 "Cliente",
// 4 "Faturamento", 5 "Criação", 6 "Alteração", 7 "Cancelamento", 8 hidden,
// 9 fixed right (the selection column).
const char* const kBandas[] = {"", "Pedido", "Condições Comerciais", "Cliente", "Faturamento", "Criação",
    "Alteração", "Cancelamento", "", ""};
// The columns are created in this order. DefineGrades and Liga look up SELECIONA by field name and
// use the result at once, so that row must stay; the footers look up CODIGO_EMPRESA,
// NUMERO_PEDIDO, TOTAL_PESO and VALOR_TOTAL_GERAL in the same way.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Emp.", 0, 40},
    {"NUMERO_PEDIDO", "Nº Pedido", 0, 80},
    {"SITUACAO_PED", "Situação", 0, 110},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 1, 60},
    {"CODIGO_CLIENTE", "Cliente", 1, 60},
    {"NOME_CLIENTE", "Nome", 1, 200},
    {"DATA_ENTREGA", "Data Entrega", 1, 80},
    {"SEQUENCIAL_ROMANEIO", "Romaneio", 1, 70},
    {"TOTAL_PESO", "Peso Total", 1, 90},
    {"VALOR_TOTAL_GERAL", "Valor Total", 1, 100},
    {"TOTAL_DESCONTOS", "Desconto", 1, 70},
    {"PESO", "Peso", 1, 80},
    {"VALOR_TOTAL", "Valor", 1, 90},
    {"CODIGO_REPRESENTANTE", "Agente Vendas", 2, 60},
    {"NOME_FANTASIA_REPRESENTANTE", "Nome", 2, 150},
    {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 2, 130},
    {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 2, 120},
    {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, 110},
    {"REGIAO_VENDA", "Região de Venda", 3, 120},
    {"CGC_CLIENTE", "CNPJ/CPF", 3, 120},
    {"TIPO_PESSOA", "Tipo Pessoa", 3, 40},
    {"CLIENTE_CEP", "CEP", 3, 70},
    {"CLIENTE_CIDADE", "Cidade", 3, 110},
    {"CLIENTE_UF", "UF", 3, 30},
    {"DATA_FATURAMENTO", "Data", 4, 80},
    {"NR_NF", "Nota Fiscal", 4, 70},
    {"ESPECIE", "Espécie", 4, 50},
    {"SERIE", "Série", 4, 40},
    {"SITUACAO_NF", "Situação", 4, 80},
    {"MODELO_NF", "Modelo", 4, 50},
    {"DATA_CRIACAO_TRATADA", "Data", 5, 120},
    {"USUARIO_CRIACAO", "Usuário", 5, 80},
    {"DATA_ALTERACAO", "Data", 6, 120},
    {"USUARIO_ALTERACAO", "Usuário", 6, 80},
    {"DATA_CANCELAMENTO", "Data", 7, 120},
    {"USUARIO_CANCELAMENTO", "Usuário", 7, 80},
    {"SEQUENCIAL_PEDIDO", "Sequencial", 8, 60},
    {"QTD_PEDIDOS", "Qtd", 8, 40},
    {"SELECIONA", "Imprime", 9, 50},
};

// The footers of the item grid are hung on QUANTIDADE, PESO, QUANTIDADE_ORIGINAL and VALOR_TOTAL,
// so renaming one of these fields here means changing DefineGrades as well.
const Coluna kColunasItem[] = {
    {"CODIGO_PRODUTO", "Produto", 0, 70},
    {"NOME", "Descrição", 0, 220},
    {"QUANTIDADE", "Quantidade", 0, 80},
    {"PESO", "Peso", 0, 80},
    {"TIPO_UNIDADE_MEDIDA", "Unidade", 0, 60},
    {"VALOR_UNITARIO", "Valor Unitário", 0, 90},
    {"VALOR_TOTAL", "Valor Total", 0, 90},
    {"QUANTIDADE_ORIGINAL", "Qtde Original", 0, 80},
    {"UND_ORIGINAL", "Und Original", 0, 70},
};

// The positions are used as numbers: Periodo handles 0 to 5, and 6, the custom period, is the one
// that shows the date pickers and takes its dates from them.
const char* const kPeriodos[]
    = {"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado", "Periodo Personalizado"};
// Captions for the values of CampoPesquisa, in the same order, since the combo's item index is
// compared directly with that enum.
const char* const kCampos[] = {"Número Pedido", "Categoria", "Romaneio", "Cliente", "CNPJ/CPF Cliente",
    "Equipe de Venda", "Região de Venda"};
// The first three are names that the search turns into LIKE patterns. The other six are SQL
// operators that go into the statement exactly as written here, so an entry added after them must
// be valid SQL. Position 3, "=", is the one the window starts with and returns to when the search
// field changes.
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

// The grid's cells read as their footers: weights and quantities with three
// decimals, money with two, prices with four, all with thousands separators.
struct FormatoCampo
{
    const char* campo;
    const char* formato;
};
// A field that the list statement does not deliver is skipped by FormatosGrade, so an entry here
// does not oblige the statement to have it.
const FormatoCampo kFormatosPedido[]
    = {{"TOTAL_PESO", ",0.000"}, {"PESO", ",0.000"}, {"VALOR_TOTAL_GERAL", ",0.00"}, {"VALOR_TOTAL", ",0.00"},
        {"VALOR_TOTAL_GRID", ",0.00"}, {"TOTAL_DESCONTOS", ",0.00"}};
const FormatoCampo kFormatosItem[] = {{"QUANTIDADE", ",0.000"}, {"PESO", ",0.000"},
    {"QUANTIDADE_ORIGINAL", ",0.000"}, {"VALOR_UNITARIO", "###,##0.0000"}, {"VALOR_TOTAL", ",0.00"}};

// The array is taken by reference so that its length N is deduced; the same code then serves both
// format tables without a count being passed. Formats belong to the field objects, which is why
// the callers apply them after a dataset is opened.
template <std::size_t N> void FormatosGrade(data::TDataSet* d, const FormatoCampo (&formatos)[N])
{
    for (const FormatoCampo& f : formatos) {
        if (data::TField* campo = d->FindField(QLatin1String(f.campo)))
            campo->SetDisplayFormat(QLatin1String(f.formato));
    }
}

// Reads a missing value as zero, whether it is a database null or a variant that was never set.
// ComboEmpresa without a chosen company therefore binds company 0, and an untouched SELECIONA
// counts as not ticked.
double Num(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDouble();
}

} // namespace

// The order of the calls matters. CriaComponentes makes the objects the rest use; DefineGrades
// gives SELECIONA its check box properties and adds the footer items, and Liga then fetches both
// to attach handlers. Created comes last, when OnCreate and the other events are already set.
TF_DigitacaoPedido::TF_DigitacaoPedido(rtl::TComponent* owner)
    : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedido"));

    CriaComponentes();
    DefinePropriedades();
    DefineConsultas();
    DefineGravacao();
    DefineGrades();
    Dispoe();
    Liga();
    Created();
}

// The components, with their names.
void TF_DigitacaoPedido::CriaComponentes()
{
    pnTop = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnTop"));
    lbEmpresa = forms::NovoRotulo(this, QStringLiteral("lbEmpresa"), QStringLiteral("Empresa"));
    ComboEmpresa = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("ComboEmpresa"));
    lbPeriodo = forms::NovoRotulo(this, QStringLiteral("lbPeriodo"), QStringLiteral("Período"));
    ComboPeriodo = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboPeriodo"));
    pnData = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnData"));
    Data = rtl::Novo<vcl::TDateTimePicker>(this, QStringLiteral("Data"));
    lb1 = forms::NovoRotulo(this, QStringLiteral("lb1"), QStringLiteral("a"));
    DataFinal = rtl::Novo<vcl::TDateTimePicker>(this, QStringLiteral("DataFinal"));
    ComboTipoData = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboTipoData"));
    ComboCampo = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboCampo"));
    ComboOperador = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboOperador"));
    Word_Search = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Word_Search"));
    pnPesqCliente = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnPesqCliente"));
    btnPesquisaCliente = forms::NovoBotao(this, QStringLiteral("btnPesquisaCliente"), QStringLiteral("..."),
        QStringLiteral("Pesquisa cliente"));
    lbCliente = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lbCliente"));
    pnPesqEquipeVendas = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnPesqEquipeVendas"));
    btnPesqEquipeVendas = forms::NovoBotao(this, QStringLiteral("btnPesqEquipeVendas"), QStringLiteral("..."),
        QStringLiteral("Pesquisa equipe de venda"));
    lbEquipeVendas = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lbEquipeVendas"));
    pnPesqRegiaoVenda = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnPesqRegiaoVenda"));
    btnPesqRegiaoVenda = forms::NovoBotao(this, QStringLiteral("btnPesqRegiaoVenda"), QStringLiteral("..."),
        QStringLiteral("Pesquisa região de venda"));
    lbRegiaoVenda = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lbRegiaoVenda"));
    pnl_aguardando_liberacao_preco
        = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnl_aguardando_liberacao_preco"));
    cb_somente_aguardando_liberacao
        = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("cb_somente_aguardando_liberacao"));
    cb_somente_aguardando_liberacao->SetCaption(
        QStringLiteral("Somente Pedidos aguardando li&beração de preço"));
    gbSituacoes = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbSituacoes"));
    gbSituacoes->SetCaption(QStringLiteral("Situações"));
    cbSituacoes = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("cbSituacoes"));
    cbSituacoes->SetCaption(QStringLiteral(" &Todas Situações "));
    // Must list the members in the order of kSituacoes, because index i picks both the pointer and
    // the name and caption given to the new box.
    vcl::TCheckBox** caixas[] = {&cbIncompletos, &cbPendentes, &cbExpedidos, &cbEmExpedicao, &cbAprovados,
        &cbCancelados, &cbFaturados, &cbReprovados};
    for (int i = 0; i < kNumSituacoes; ++i) {
        *caixas[i] = rtl::Novo<vcl::TCheckBox>(this, QLatin1String(kSituacoes[i].caixa));
        (*caixas[i])->SetCaption(QString::fromUtf8(kSituacoes[i].caption));
        // The same box is then reachable by its own member name and by its status index; the
        // object is not duplicated.
        caixas_[i] = *caixas[i];
    }
    cxButton1 = rtl::Novo<vcl::TButton>(this, QStringLiteral("cxButton1"));
    cxButton1->SetCaption(QStringLiteral("Salvar filtros"));

    grd_Pedido = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("grd_Pedido"));
    view_Pedido = grd_Pedido->CreateView<vcl::TcxGridDBBandedTableView>();
    view_Pedido->SetName(QStringLiteral("view_Pedido"));
    lvl_Pedido = grd_Pedido->Levels()->Add();
    lvl_Pedido->SetName(QStringLiteral("lvl_Pedido"));
    view_ItemPedido = grd_Pedido->CreateView<vcl::TcxGridDBTableView>();
    view_ItemPedido->SetName(QStringLiteral("view_ItemPedido"));
    // Added to lvl_Pedido and not to the grid's own levels, which makes the items a detail level
    // that opens under an order row.
    lvl_ItemPedido = lvl_Pedido->Add();
    lvl_ItemPedido->SetName(QStringLiteral("lvl_ItemPedido"));
    cxStyle3 = rtl::Novo<vcl::TcxStyle>(this, QStringLiteral("cxStyle3"));
    cxStyle4 = rtl::Novo<vcl::TcxStyle>(this, QStringLiteral("cxStyle4"));
    // The bands come before the columns, since each column below is placed by the index of its
    // band.
    for (const char* b : kBandas)
        view_Pedido->Bands()->Add()->SetCaption(QString::fromUtf8(b));
    for (const Coluna& c : kColunas) {
        vcl::TcxGridBandedColumn* col = view_Pedido->CreateColumn();
        // The name is the view's name plus the field, for example view_PedidoNUMERO_PEDIDO.
        col->SetName(QStringLiteral("view_Pedido") + QLatin1String(c.campo));
        col->SetFieldName(QLatin1String(c.campo));
        col->SetCaption(QString::fromUtf8(c.caption));
        col->SetWidth(c.largura);
        col->SetPosition(c.banda);
    }
    for (const Coluna& c : kColunasItem) {
        vcl::TcxGridColumn* col = view_ItemPedido->CreateColumn();
        col->SetName(QStringLiteral("view_ItemPedido") + QLatin1String(c.campo));
        col->SetFieldName(QLatin1String(c.campo));
        col->SetCaption(QString::fromUtf8(c.caption));
        col->SetWidth(c.largura);
    }

    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    B_Carregamento = rtl::Novo<vcl::TButton>(this, QStringLiteral("B_Carregamento"));
    B_Carregamento->SetCaption(QStringLiteral("&Gerar Romaneio"));
    B_Cancela = rtl::Novo<vcl::TButton>(this, QStringLiteral("B_Cancela"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_MoverPedido = rtl::Novo<vcl::TButton>(this, QStringLiteral("B_MoverPedido"));
    B_MoverPedido->SetCaption(QStringLiteral("&Mover"));
    pnlBottom = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlBottom"));
    b_SelecionarTodos = rtl::Novo<vcl::TButton>(this, QStringLiteral("b_SelecionarTodos"));
    b_SelecionarTodos->SetCaption(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = rtl::Novo<vcl::TButton>(this, QStringLiteral("b_DesmarcarTodos"));
    b_DesmarcarTodos->SetCaption(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = rtl::Novo<vcl::TButton>(this, QStringLiteral("b_InverterSelecao"));
    b_InverterSelecao->SetCaption(QStringLiteral("Inverter Seleção"));
    btnExportaExcel = rtl::Novo<vcl::TButton>(this, QStringLiteral("btnExportaExcel"));
    btnExportaExcel->SetCaption(QStringLiteral("Exportar &Excel"));
    b_Expandir = rtl::Novo<vcl::TButton>(this, QStringLiteral("b_Expandir"));
    b_Expandir->SetCaption(QStringLiteral("Expandir"));
    b_Retrair = rtl::Novo<vcl::TButton>(this, QStringLiteral("b_Retrair"));
    b_Retrair->SetCaption(QStringLiteral("Retrair"));
    Localiza1 = forms::NovoItemMenu(this, QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QString());
    Estoque1 = forms::NovoItemMenu(this, QStringLiteral("Estoque1"), QStringLiteral("Estoque"), QString());

    // The datasets start with an empty text; DefineConsultas gives them their SQL once the
    // components exist.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), QString());
    DsQ_Empresa = rtl::Novo<data::TDataSource>(this, QStringLiteral("DsQ_Empresa"));
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"), QString());
    Q_VerificaPermissao = NovaQuery(this, QStringLiteral("Q_VerificaPermissao"), QString());
    Q_Funcionario = NovaQuery(this, QStringLiteral("Q_Funcionario"), QString());
    Q_ItemPedido = NovaQuery(this, QStringLiteral("Q_ItemPedido"), QString());
    DS_ItemPedido = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_ItemPedido"));
    Q_Observacoes = NovaQuery(this, QStringLiteral("Q_Observacoes"), QString());
    UPD_Observacoes = rtl::Novo<data::TUpdateSQL>(this, QStringLiteral("UPD_Observacoes"));
    DS_Observacoes = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Observacoes"));
    Q_Nota_Saida = NovaQuery(this, QStringLiteral("Q_Nota_Saida"), QString());
    Q_EspecieCobranca = NovaQuery(this, QStringLiteral("Q_EspecieCobranca"), QString());
    Q_AcordoComercial = NovaQuery(this, QStringLiteral("Q_AcordoComercial"), QString());
    Q_VerificaBoletimOcorrencia = NovaQuery(this, QStringLiteral("Q_VerificaBoletimOcorrencia"), QString());
}

// The search panel's choices and the tool bar.
void TF_DigitacaoPedido::DefinePropriedades()
{
    SetCaption(QStringLiteral("Digitação Pedido Venda"));
    KeyPreview = true;
    // Orders are not deleted from here: both ways to the delete command, the button and the menu
    // entry, are hidden together.
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Pesquisa_Principal->SetVisible(true);
    // The general search button of the base window serves here as the stock button. Liga gives it
    // the same handler as the Estoque1 menu entry.
    B_Pesquisa_Principal->SetCaption(QStringLiteral("Est&oque"));
    cxButton1->SetVisible(false);
    for (const char* p : kPeriodos)
        ComboPeriodo->Items()->Add(QString::fromUtf8(p));
    // A drop-down list accepts only its own items. For ComboOperador, set further down, this
    // matters most: its text is written into the SQL, so it must not be free text.
    ComboPeriodo->SetStyle(vcl::csDropDownList);
    ComboPeriodo->SetItemIndex(0);
    ComboTipoData->Items()->Add(QStringLiteral("Emitidos"));
    ComboTipoData->Items()->Add(QStringLiteral("Faturados"));
    ComboTipoData->SetStyle(vcl::csDropDownList);
    ComboTipoData->SetItemIndex(0);
    for (const char* c : kCampos)
        ComboCampo->Items()->Add(QString::fromUtf8(c));
    ComboCampo->SetStyle(vcl::csDropDownList);
    ComboCampo->SetItemIndex(0);
    for (const char* o : kOperadores)
        ComboOperador->Items()->Add(QLatin1String(o));
    ComboOperador->SetStyle(vcl::csDropDownList);
    // Position 3 of kOperadores is "=". Together with the first search field this starts the
    // window ready for an exact order number.
    ComboOperador->SetItemIndex(3);
    Word_Search->SetCharCase(vcl::ecUpperCase);
    // The date pickers and the three lookup panels start hidden, to match the starting choices
    // "Hoje" and "Número Pedido". ComboPeriodoCloseUp and ComboCampoCloseUp show them when the
    // choice calls for it.
    pnData->SetVisible(false);
    pnPesqCliente->SetVisible(false);
    pnPesqEquipeVendas->SetVisible(false);
    pnPesqRegiaoVenda->SetVisible(false);
    // The boxes are ticked before Liga attaches their click handlers, so this first setting does
    // not pass through cbSituacoesClick or cbSituacaoClick.
    cbSituacoes->SetChecked(true);
    for (int i = 0; i < kNumSituacoes; ++i) {
        CaixasSituacao()[i]->SetChecked(true);
        // The colour is kept on the box's font, and the grid's drawing handler reads it back from
        // there. Changing a box's colour therefore changes the rows of that status too.
        CaixasSituacao()[i]->Font()->SetColor(kSituacoes[i].cor);
    }
    PopupMenu1->Items()->Add(Localiza1);
    PopupMenu1->Items()->Add(Estoque1);
}

// The statements of the datasets.
void TF_DigitacaoPedido::DefineConsultas()
{
    // The registry user and password stay in the query for the registry
    // client; no grid or log shows them.
    Q_Empresa->SQL().SetText(QStringLiteral(R"(SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,
       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       P.UTILIZA_PROXY, P.PROXY, P.PORTA_INTERNET, P.USUARIO_SINTEGRA, P.SENHA_SINTEGRA, P.HOST,
       P.FRETE_PADRAO CODIGO_MODALIDADE_FRETE, P.TIPO_NOME_CLIENTE,
       DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,
       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA
  FROM VORTA_FIS.EMPRESA E
  JOIN VORTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA
 WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VORTA.EMPRESAS_PERMITIDAS)
 ORDER BY 2)"));
    DsQ_Empresa->SetDataSet(Q_Empresa);
    ComboEmpresa->SetListSource(DsQ_Empresa);
    // The key is the company code, so ComboEmpresa's key value can be bound straight to
    // CODIGO_EMPRESA in the search.
    ComboEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    ComboEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    ComboEmpresa->SetDropDownRows(5);
    // One row of settings for one company. FormCreate opens it, and ComboEmpresaCloseUp closes and
    // opens it again with the new code. Settings wrapped in NVL come back as a usable value when
    // the column is null; the others may be null.
    Q_Parametros->SQL().SetText(QStringLiteral(
        R"(SELECT /*PRG# 0263*/ UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL, CONSULTA_SINTEGRA,
       CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA,
       TABELA_PRECO_DESCENTRALIZADA, FILTRO_DIGITACAO_PEDIDO, VALIDAR_TIPO_FRETE_ROMANEIO,
       ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,
       NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,
       NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,
       NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,
       NVL(CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,
       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,
       NVL(PED_EXIBIR_OBS_CORPO, 0) PED_EXIBIR_OBS_CORPO,
       NVL(UTILIZA_ESTOQUE_RESERVADO, 0) UTILIZA_ESTOQUE_RESERVADO,
       NVL(PED_EXIBIR_OBS_FATURAMENTO, 0) PED_EXIBIR_OBS_FATURAMENTO,
       ID_ESPECIE_COBRANCA_PADRAO, ITEM_PEDIDO_ABAIXO_TABELA,
       NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA, VALIDAR_DUPLICIDADE_PEDIDO
  FROM VORTA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    // The user's row is matched exactly: a "_" in a name must not pick
    // another user's rights.
    Q_VerificaPermissao->SQL().SetText(QStringLiteral(
        R"(SELECT /*PRG# 0263*/ F.VISUALIZAR_PEDIDOS, F.VISUALIZA_PEDIDOS_USUARIO, F.ALTERAR_PEDIDOS,
       F.ALTERA_PEDIDO_APROVADO, F.CANCELAR_PEDIDO, F.VISUALIZAR_REGIOES
  FROM VORTA_RH.FUNCIONARIO F
 WHERE F.USERNAME = :USUARIO)"));
    // Takes the user from the database session through USER, while Q_VerificaPermissao gets the
    // name as a parameter.
    Q_Funcionario->SQL().SetText(
        QStringLiteral("SELECT PERMITE_LIBERAR_PRECO_VENDA FROM VORTA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    Q_ItemPedido->SQL().SetText(SqlItensPedidos());
    Q_ItemPedido->SetCachedUpdates(true);
    DS_ItemPedido->SetDataSet(Q_ItemPedido);
    // Gives a row for an order that is not stored yet as well. The first part returns the stored
    // texts; if the order does not exist, the second returns its key with single blanks. NOT
    // EXISTS keeps the two from both answering for one order. Blanks are used because Oracle
    // treats an empty string as null.
    Q_Observacoes->SQL().SetText(QStringLiteral(
        R"(SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,
       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA
  FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT :SEQUENCIAL_PEDIDO, ' ', ' ', ' ', ' ', ' ', ' ', ' ' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))"));
    // Edits are held in memory until they are applied, and UPD_Observacoes supplies the statement
    // that writes them.
    Q_Observacoes->SetCachedUpdates(true);
    Q_Observacoes->SetUpdateObject(UPD_Observacoes);
    // Finds the row by :OLD_SEQUENCIAL_PEDIDO, the key as it was read, and writes only the note
    // columns, leaving the rest of the order to MainTable's own save.
    UPD_Observacoes->ModifySQL().SetText(QStringLiteral(
        R"(UPDATE /*PRG# 0263*/ VORTA_VEN.PEDIDO SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,
       OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA, OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO,
       OBSERVACAO_FRETE = :OBSERVACAO_FRETE, OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO,
       OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)"));
    DS_Observacoes->SetDataSet(Q_Observacoes);
    // Counts the invoices of an order except those with SITUACAO 'C'. A null SITUACAO is not
    // counted either, because a comparison with null is not true.
    Q_Nota_Saida->SQL().SetText(QStringLiteral(R"(SELECT /*PRG# 0263*/ COUNT(*) QTDE FROM VORTA_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO <> 'C')"));
    // Passing 0 as ID_ESPECIE_COBRANCA asks for all the kinds the region accepts; any other value
    // asks whether that one is among them, and no row means it is not.
    Q_EspecieCobranca->SQL().SetText(
        QStringLiteral(R"(SELECT /*PRG# 0263*/ R.ID_ESPECIE_COBRANCA FROM VORTA_FIN.REGIAO_ESPECIE_COBRANCA R
 WHERE R.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA
   AND (:ID_ESPECIE_COBRANCA = 0 OR R.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA))"));
    Q_VerificaBoletimOcorrencia->SQL().SetText(QStringLiteral(
        R"(SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV FROM VORTA_VEN.BOLETIM_PEDIDO_REFATURADO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    // Finds the discount conditions that fit an order. A null column in a condition fits any
    // value, and a section of 0 switches that test off. Rows with REDE 0 are matched by the
    // client's own code or by a null client. Rows with REDE 1 come from the client whose CGC is
    // this client's CGC_MATRIZ, if the condition has INCLUIR_REDE = 1. Sorting by REDE first puts
    // the former ahead. VALOR is the financial discount when it is above zero, else the
    // instruction discount, and ACRESCER is taken from the same pair.
    Q_AcordoComercial->SQL().SetText(QStringLiteral(R"(SELECT /*PRG# 0263*/ * FROM (
SELECT 0 REDE, C.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CODIGO_REPRESENTANTE, C.ID_ESPECIE_COBRANCA,
       C.SEQUENCIAL_CONDICAO_PAGAMENTO,
       CASE WHEN C.DESCONTO_FINANCEIRO > 0 THEN C.DESCONTO_FINANCEIRO ELSE C.DESCONTO_INSTRUCAO END VALOR,
       CASE WHEN C.DESCONTO_FINANCEIRO > 0 THEN C.DESCONTO_FINANCEIRO_ACRESCIDO
            ELSE C.DESCONTO_INSTRUCAO_ACRESCIDO END ACRESCER
  FROM VORTA_VEN.CONDICAO_DESCONTO C
 WHERE (C.CODIGO_EMPRESA IS NULL OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND (C.CODIGO_CLIENTE IS NULL OR C.CODIGO_CLIENTE = :CODIGO_CLIENTE)
   AND (C.CODIGO_REPRESENTANTE IS NULL OR C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)
   AND (C.ID_ESPECIE_COBRANCA IS NULL OR C.ID_ESPECIE_COBRANCA = :SEQ_ESPECIE_COBRANCA)
   AND (C.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL
        OR C.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO)
   AND (C.ID_SECAO_COMERCIAL IS NULL OR :ID_SECAO_COMERCIAL = 0 OR C.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL)
UNION ALL
SELECT 1 REDE, C.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CODIGO_REPRESENTANTE, C.ID_ESPECIE_COBRANCA,
       C.SEQUENCIAL_CONDICAO_PAGAMENTO,
       CASE WHEN C.DESCONTO_FINANCEIRO > 0 THEN C.DESCONTO_FINANCEIRO ELSE C.DESCONTO_INSTRUCAO END VALOR,
       CASE WHEN C.DESCONTO_FINANCEIRO > 0 THEN C.DESCONTO_FINANCEIRO_ACRESCIDO
            ELSE C.DESCONTO_INSTRUCAO_ACRESCIDO END ACRESCER
  FROM VORTA_VEN.CONDICAO_DESCONTO C
  JOIN VORTA_FIN.CLIENTE MATRIZ ON MATRIZ.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  JOIN VORTA_FIN.CLIENTE CLI ON CLI.CGC_MATRIZ = MATRIZ.CGC
 WHERE C.INCLUIR_REDE = 1 AND CLI.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND (C.CODIGO_EMPRESA IS NULL OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND (C.CODIGO_REPRESENTANTE IS NULL OR C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)
   AND (C.ID_ESPECIE_COBRANCA IS NULL OR C.ID_ESPECIE_COBRANCA = :SEQ_ESPECIE_COBRANCA)
   AND (C.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL
        OR C.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO)
   AND (C.ID_SECAO_COMERCIAL IS NULL OR :ID_SECAO_COMERCIAL = 0 OR C.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL)
) A
 ORDER BY REDE, CODIGO_EMPRESA DESC, CODIGO_CLIENTE DESC, CODIGO_REPRESENTANTE DESC,
          ID_ESPECIE_COBRANCA DESC, SEQUENCIAL_CONDICAO_PAGAMENTO DESC)"));
}

// MainTable's statements and the columns its save writes.
void TF_DigitacaoPedido::DefineGravacao()
{
    // The text goes in with its filter markers unfilled. FormCreate copies it to
    // MainTableOriginal, from which each search starts.
    MainTable->SQL().SetText(SqlListaPedidos());
    // The columns that both the update and the insert write. Names double as parameter names, so
    // an entry has to be a column of PEDIDO and also a field of MainTable.
    static const char* const kColunasGravadas[] = {"DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
        "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE",
        "DATA_CHEGADA", "PEDIDO_CLIENTE", "MERCADO", "VALOR_FRETE", "USUARIO_DIGITACAO", "FORMA_PEDIDO",
        "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA", "DATA_CANCELAMENTO", "DATA_ENTREGA", "TIPO_FRETE",
        "SEQUENCIAL_LOCAL_ENTREGA", "ID_SECAO_COMERCIAL", "ORDEM_CARREGAMENTO", "PEDIDO_PLATAFORMA",
        "ID_EQUIPE_VENDA", "SITUACAO_SINTEGRA", "SEQUENCIAL_PORTO", "CODIGO_CLIENTE_REMESSA",
        "CONDICAO_DESCONTO_VALOR", "CONDICAO_DESCONTO_ACRESCER", "DATA_EMBARQUE", "SERIE_RESERVADO_NOTA",
        "NOTA_DEVOLUCAO", "OBS_CONT", "NUMERO_RESERVADO_NOTA", "QUANTIDADE_PREVISTA", "DISTRIBUICAO_REDE",
        "CODIGO_MODALIDADE_FRETE", "COBRAR_FRETE_VENDA", "SITUACAO_SEFAZ_REMESSA"};
    // Empty values become the defaults in the statements themselves.
    auto valor = [](const QString& c, bool atualizacao) -> QString {
        // The customer's own order number gets 'S/N' when it is empty, in the update and in the
        // insert. The cast gives the parameter a type and a length even when it is bound as null.
        if (c == QLatin1String("PEDIDO_CLIENTE"))
            return QStringLiteral("NVL(CAST(:PEDIDO_CLIENTE AS VARCHAR2(30)), 'S/N')");
        // From here on the default depends on the statement: PEDIDO_PLATAFORMA and MERCADO are
        // defaulted in the update only, VALOR_FRETE in the insert only. In the other statement the
        // value is bound as it is, so an empty one is written as null.
        if (atualizacao && c == QLatin1String("PEDIDO_PLATAFORMA"))
            return QStringLiteral("NVL(CAST(:PEDIDO_PLATAFORMA AS NUMBER), 0)");
        if (atualizacao && c == QLatin1String("MERCADO"))
            return QStringLiteral("NVL(CAST(:MERCADO AS VARCHAR2(1)), 'I')");
        if (!atualizacao && c == QLatin1String("VALOR_FRETE"))
            return QStringLiteral("NVL(CAST(:VALOR_FRETE AS NUMBER), 0)");
        // The plain case: DATA_EMISSAO becomes :DATA_EMISSAO.
        return QLatin1Char(':') + c;
    };
    // `colunas` and `valores` have to grow in step, because the insert pairs them by position.
    // `sets` holds complete assignments and has no such tie.
    QStringList sets;
    QStringList colunas;
    QStringList valores;
    for (const char* c : kColunasGravadas) {
        sets << QLatin1String(c) + QStringLiteral(" = ") + valor(QLatin1String(c), true);
        colunas << QLatin1String(c);
        valores << valor(QLatin1String(c), false);
    }
    // These numbers are stored as 0 when they are empty, in both statements.
    for (const char* d : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA",
             "DESCONTO_ESPECIAL", "REENTREGA"}) {
        // The cast types a value bound as NULL.
        const QString padrao
            = QStringLiteral("NVL(CAST(:") + QLatin1String(d) + QStringLiteral(" AS NUMBER), 0)");
        sets << QLatin1String(d) + QStringLiteral(" = ") + padrao;
        colunas << QLatin1String(d);
        valores << padrao;
    }
    // Written by the update alone. They are not added to `colunas`, so the insert does not mention
    // them, and they are added to the re-read list separately below.
    sets << QStringLiteral("COMISSAO = NVL(CAST(:COMISSAO AS NUMBER), 0)")
         << QStringLiteral("SEQUENCIAL_COTA = :SEQUENCIAL_COTA")
         << QStringLiteral("SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO")
         << QStringLiteral("PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO")
         << QStringLiteral("CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO")
         << QStringLiteral("CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA");
    // The reverse case: set when the order is inserted and not assigned by this update. Key,
    // number, company, SITUACAO, ORIGEM and FECHADO therefore do not change through an ordinary
    // save of an existing order.
    for (const char* c :
        {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "SITUACAO", "ORIGEM", "FECHADO"}) {
        colunas << QLatin1String(c);
        valores << QLatin1Char(':') + QLatin1String(c);
    }
    // Two stations on one order: only the changed columns are written, only
    // where the stored row still holds what this window read, and a closed
    // order never takes the save of a window that holds it open.
    UPD_MainTable->SetUpdateMode(data::upWhereChanged);
    // The last condition looks at both sides. If the stored FECHADO is 0 or null the row may be
    // written. If it is 1, the row is written only when this window's own :FECHADO is 1 too; with
    // 0 or null there, no row matches and nothing is changed.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral("UPDATE /*PRG# 0263*/ VORTA_VEN.PEDIDO SET ")
        + sets.join(QStringLiteral(",\n       ")) + QStringLiteral(R"(
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO
   AND (NVL(FECHADO, 0) = 0 OR NVL(:FECHADO, 0) = 1))"));
    // Starts as a copy of the insert columns and adds those that only the update writes, so the
    // re-read row covers both. SEQUENCIAL_ROMANEIO and REVALIDAR_PEDIDO are read as well, though
    // neither statement writes them.
    QStringList lidas = colunas;
    lidas << QStringLiteral("COMISSAO") << QStringLiteral("SEQUENCIAL_COTA")
          << QStringLiteral("SEQUENCIAL_REDESPACHO") << QStringLiteral("PREFERENCIA_FATURAMENTO")
          << QStringLiteral("CODIGO_NATUREZA_OPERACAO") << QStringLiteral("CODIGO_NATUREZA_REMESSA")
          << QStringLiteral("SEQUENCIAL_ROMANEIO") << QStringLiteral("REVALIDAR_PEDIDO");
    UPD_MainTable->FetchRowSQL().SetText(QStringLiteral("SELECT /*PRG# 0263*/ ")
        + lidas.join(QStringLiteral(", "))
        + QStringLiteral("\n  FROM VORTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // Column i of the first list takes value i of the second, which holds because the two were
    // filled pairwise above.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral("INSERT /*PRG# 0263*/ INTO VORTA_VEN.PEDIDO (")
        + colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (")
        + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    UPD_MainTable->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG# 0263*/ FROM VORTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
}

// The order grid and its item level.
void TF_DigitacaoPedido::DefineGrades()
{
    view_Pedido->DataController()->SetDataSource(DS_MainTable);
    // The order's key identifies a grid record, so the grid can tell the orders apart when the
    // data is read again.
    view_Pedido->DataController()->KeyFieldNames = QStringLiteral("SEQUENCIAL_PEDIDO");
    view_Pedido->Bands()->Items(0)->SetFixedKind(vcl::fkLeft);
    // Band 8 holds SEQUENCIAL_PEDIDO and QTD_PEDIDOS. The columns are not shown, but their fields
    // are needed: the first by GravaSelecao and the master link, the second by the order count in
    // the footer.
    view_Pedido->Bands()->Items(8)->SetVisible(false);
    view_Pedido->Bands()->Items(9)->SetFixedKind(vcl::fkRight);
    view_Pedido->OptionsView.Footer = true;
    view_Pedido->OptionsView.GroupByBox = false;
    view_Pedido->OptionsData.Inserting = false;
    view_Pedido->OptionsData.Deleting = false;
    for (int i = 0; i < view_Pedido->ColumnCount(); ++i) {
        vcl::TcxGridColumn* col = view_Pedido->Columns(i);
        // Only the tick column can be edited in place; the rest of the order is changed through
        // B_AlteraClick.
        col->Options.Editing = col->FieldName() == QLatin1String("SELECIONA");
    }
    auto* selecao = view_Pedido->GetColumnByFieldName(QStringLiteral("SELECIONA"))
                        ->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    // The same 1 and 0 that MarcaTodos and InverteSelecao write to the field, so a tick made by
    // hand and one made by a button are stored alike.
    selecao->ValueChecked = 1;
    selecao->ValueUnchecked = 0;
    // The tick goes to the dataset at once, without waiting for the user to leave the cell or the
    // row.
    selecao->ImmediatePost = true;
    vcl::TcxDataSummary& rodape = view_Pedido->DataController()->Summary();
    // Only a label, with no sum behind it. It takes position 0 among the footer items, which makes
    // the order count item 1; Liga fetches that one by number, so no item may be put before it
    // without changing Liga.
    rodape.AddFooterItem(view_Pedido->GetColumnByFieldName(QStringLiteral("CODIGO_EMPRESA")), vcl::skNone,
        QStringLiteral("Quantidade->"));
    // The last argument names the field to add up when it is not the column's own. Under the order
    // number the footer adds QTD_PEDIDOS, which gives a count and not a sum of order numbers.
    rodape.AddFooterItem(view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO")), vcl::skSum,
        QStringLiteral(",0"), QStringLiteral("QTD_PEDIDOS"));
    // The total of PESO stands under the TOTAL_PESO column, and below in the same way that of
    // VALOR_TOTAL under VALOR_TOTAL_GERAL. These two sums therefore need not equal the sum of the
    // figures seen above them.
    rodape.AddFooterItem(view_Pedido->GetColumnByFieldName(QStringLiteral("TOTAL_PESO")), vcl::skSum,
        QStringLiteral(",0.000"), QStringLiteral("PESO"));
    rodape.AddFooterItem(view_Pedido->GetColumnByFieldName(QStringLiteral("VALOR_TOTAL_GERAL")), vcl::skSum,
        QStringLiteral(",0.00"), QStringLiteral("VALOR_TOTAL"));
    cxStyle4->Color = vcl::TColor(16053492);
    // Odd and even rows get different styles; only cxStyle4, for the odd ones, is given a
    // background colour here.
    view_Pedido->Styles.ContentOdd = cxStyle4;
    view_Pedido->Styles.ContentEven = cxStyle3;
    view_ItemPedido->DataController()->SetDataSource(DS_ItemPedido);
    view_ItemPedido->DataController()->KeyFieldNames = QStringLiteral("SEQUENCIAL_ITEM_PEDIDO");
    // Q_ItemPedido holds the items of all listed orders in one result. These two names let the
    // grid show under an order only the items with the same SEQUENCIAL_PEDIDO, so opening a row
    // needs no query of its own.
    view_ItemPedido->DataController()->MasterKeyFieldNames = QStringLiteral("SEQUENCIAL_PEDIDO");
    view_ItemPedido->DataController()->DetailKeyFieldNames = QStringLiteral("SEQUENCIAL_PEDIDO");
    view_ItemPedido->OptionsData.Editing = false;
    view_ItemPedido->OptionsView.Footer = true;
    view_ItemPedido->OptionsView.GroupByBox = false;
    vcl::TcxDataSummary& rodapeItens = view_ItemPedido->DataController()->Summary();
    rodapeItens.AddFooterItem(view_ItemPedido->GetColumnByFieldName(QStringLiteral("VALOR_TOTAL")),
        vcl::skSum, QStringLiteral(",0.00"));
    for (const char* q : {"QUANTIDADE", "PESO", "QUANTIDADE_ORIGINAL"})
        rodapeItens.AddFooterItem(
            view_ItemPedido->GetColumnByFieldName(QLatin1String(q)), vcl::skSum, QStringLiteral(",0.000"));
    // A level shows nothing until it has a view. The nesting made in CriaComponentes then places
    // the item view below the order view.
    lvl_Pedido->SetGridView(view_Pedido);
    lvl_ItemPedido->SetGridView(view_ItemPedido);
}

// Gives the controls their parents and arranges them; it needs the components and nothing from the
// datasets. The layouts made with new are not deleted by hand: one built on a widget belongs to
// it, and addLayout passes a nested one to its parent layout.
void TF_DigitacaoPedido::Dispoe()
{
    pnTop->SetParent(this);
    auto* topo = new QGridLayout(pnTop);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lbEmpresa, ComboEmpresa, lbPeriodo,
             ComboPeriodo, pnData, ComboTipoData, ComboCampo, ComboOperador, Word_Search, pnPesqCliente,
             pnPesqEquipeVendas, pnPesqRegiaoVenda, pnl_aguardando_liberacao_preco, gbSituacoes, cxButton1})
        c->SetParent(pnTop);
    topo->addWidget(lbEmpresa, 0, 0);
    topo->addWidget(ComboEmpresa, 0, 1, 1, 3);
    topo->addWidget(lbPeriodo, 1, 0);
    topo->addWidget(ComboPeriodo, 1, 1);
    topo->addWidget(ComboTipoData, 1, 2);
    topo->addWidget(pnData, 1, 3);
    topo->addWidget(ComboCampo, 2, 0);
    topo->addWidget(ComboOperador, 2, 1);
    topo->addWidget(Word_Search, 2, 2);
    auto* pesquisas = new QHBoxLayout;
    // The three lookup panels share one cell of the search panel. ComboCampoCloseUp shows at most
    // one of them, so they do not compete for the space.
    for (vcl::TPanel* p : {pnPesqCliente, pnPesqEquipeVendas, pnPesqRegiaoVenda})
        pesquisas->addWidget(p);
    topo->addLayout(pesquisas, 2, 3);
    topo->addWidget(pnl_aguardando_liberacao_preco, 3, 0, 1, 4);
    // Spans the four rows of the panel in the fifth column, so the status boxes stand beside the
    // search fields.
    topo->addWidget(gbSituacoes, 0, 4, 4, 1);
    topo->addWidget(cxButton1, 3, 5);
    auto* datas = new QHBoxLayout(pnData);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Data, lb1, DataFinal}) {
        c->SetParent(pnData);
        datas->addWidget(c->Widget());
    }
    // Lays out a lookup panel as a button followed by the name found. The label has the stretch,
    // so a long client or region name gets the room that is left.
    auto painelPesquisa = [](vcl::TPanel* p, vcl::TSpeedButton* b, vcl::TLabel* l) {
        b->SetParent(p);
        l->SetParent(p);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(b);
        h->addWidget(l, 1);
    };
    painelPesquisa(pnPesqCliente, btnPesquisaCliente, lbCliente);
    painelPesquisa(pnPesqEquipeVendas, btnPesqEquipeVendas, lbEquipeVendas);
    painelPesquisa(pnPesqRegiaoVenda, btnPesqRegiaoVenda, lbRegiaoVenda);
    cb_somente_aguardando_liberacao->SetParent(pnl_aguardando_liberacao_preco);
    (new QHBoxLayout(pnl_aguardando_liberacao_preco))->addWidget(cb_somente_aguardando_liberacao);
    auto* situacoes = new QGridLayout(gbSituacoes);
    cbSituacoes->SetParent(gbSituacoes);
    situacoes->addWidget(cbSituacoes, 0, 0, 1, 2);
    for (int i = 0; i < kNumSituacoes; ++i) {
        CaixasSituacao()[i]->SetParent(gbSituacoes);
        // Two boxes to a row, starting below the "all" box in row 0. Box 0 goes to row 1, column
        // 0; box 5 goes to row 1 + 5 / 2 = 3, column 5 % 2 = 1.
        situacoes->addWidget(CaixasSituacao()[i], 1 + i / 2, i % 2);
    }
    grd_Pedido->SetParent(this);
    Panel1->SetParent(this);
    auto* acoes = new QHBoxLayout(Panel1);
    for (vcl::TButton* b : {B_Carregamento, B_Cancela, B_MoverPedido}) {
        b->SetParent(Panel1);
        acoes->addWidget(b);
    }
    acoes->addStretch();
    pnlBottom->SetParent(this);
    auto* rodapeBotoes = new QHBoxLayout(pnlBottom);
    for (vcl::TButton* b :
        {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel, b_Expandir, b_Retrair}) {
        b->SetParent(pnlBottom);
        rodapeBotoes->addWidget(b);
    }
    rodapeBotoes->addStretch();
    // The grid takes the height that is left over when the window grows; the panels above and
    // below keep theirs.
    LayoutJanela()->setStretchFactor(grd_Pedido, 1);
    resize(1100, 680);
}

// Connects the events to the methods. The handlers capture `this`, so they are valid only as long
// as the window lives. A button and the menu entry for the same task share a method, except
// Altera1, which first has to ask whether the button is enabled.
void TF_DigitacaoPedido::Liga()
{
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    Novo1->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](vcl::TObject* s) { B_AlteraClick(s); };
    Altera1->OnClick = [this](vcl::TObject* s) { Altera1Click(s); };
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    Localiza1->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    B_Print->OnClick = [this](vcl::TObject* s) { B_PrintClick(s); };
    B_Pesquisa_Principal->OnClick = [this](vcl::TObject* s) { B_Pesquisa_PrincipalClick(s); };
    Estoque1->OnClick = [this](vcl::TObject* s) { B_Pesquisa_PrincipalClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    B_MoverPedido->OnClick = [this](vcl::TObject* s) { B_MoverPedidoClick(s); };
    B_Carregamento->OnClick = [this](vcl::TObject* s) { B_CarregamentoClick(s); };
    // These combos act when their list is closed, so the work is done once for a finished choice
    // and not for each item passed on the way.
    ComboCampo->OnCloseUp = [this](vcl::TObject* s) { ComboCampoCloseUp(s); };
    ComboPeriodo->OnCloseUp = [this](vcl::TObject* s) { ComboPeriodoCloseUp(s); };
    ComboEmpresa->OnCloseUp = [this](vcl::TObject* s) { ComboEmpresaCloseUp(s); };
    Word_Search->OnChange = [this](vcl::TObject* s) { Word_SearchChange(s); };
    Word_Search->OnEnter = [this](vcl::TObject* s) { Word_SearchEnter(s); };
    Word_Search->OnExit = [this](vcl::TObject* s) { Word_SearchExit(s); };
    Word_Search->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    btnPesquisaCliente->OnClick = [this](vcl::TObject* s) { btnPesquisaClienteClick(s); };
    btnPesqEquipeVendas->OnClick = [this](vcl::TObject* s) { btnPesqEquipeVendasClick(s); };
    btnPesqRegiaoVenda->OnClick = [this](vcl::TObject* s) { btnPesqRegiaoVendaClick(s); };
    cbSituacoes->OnClick = [this](vcl::TObject* s) { cbSituacoesClick(s); };
    // One handler for all the status boxes; it learns from Sender which of them was clicked.
    for (int i = 0; i < kNumSituacoes; ++i)
        CaixasSituacao()[i]->OnClick = [this](vcl::TObject* s) { cbSituacaoClick(s); };
    cb_somente_aguardando_liberacao->OnClick
        = [this](vcl::TObject* s) { cb_somente_aguardando_liberacaoClick(s); };
    cxButton1->OnClick = [this](vcl::TObject* s) { cxButton1Click(s); };
    b_SelecionarTodos->OnClick = [this](vcl::TObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](vcl::TObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](vcl::TObject* s) { b_InverterSelecaoClick(s); };
    btnExportaExcel->OnClick = [this](vcl::TObject* s) { btnExportaExcelClick(s); };
    b_Expandir->OnClick = [this](vcl::TObject* s) { b_ExpandirClick(s); };
    b_Retrair->OnClick = [this](vcl::TObject* s) { b_RetrairClick(s); };
    // The static_cast relies on DefineGrades having set exactly this properties class on the
    // SELECIONA column. Connecting the events before that step would use the wrong object.
    auto* selecao = static_cast<vcl::TcxCheckBoxProperties*>(
        view_Pedido->GetColumnByFieldName(QStringLiteral("SELECIONA"))->Properties());
    selecao->OnEditValueChanged
        = [this](vcl::TObject* s) { view_PedidoSELECIONAPropertiesEditValueChanged(s); };
    view_Pedido->OnFocusedRecordChanged
        = [this](vcl::TcxGridTableView*, const vcl::TcxGridRecord&, const vcl::TcxGridRecord&, bool) {
              view_PedidoFocusedRecordChanged();
          };
    view_Pedido->OnCellDblClick = [this](vcl::TcxGridTableView*, const vcl::TcxGridCellViewInfo&,
                                      Qt::MouseButton, vcl::TShiftState, bool& handled) {
        // Reports the double click as dealt with before the order is opened, so the grid does not
        // add its own reaction to it.
        handled = true;
        view_PedidoCellDblClick();
    };
    view_Pedido->OnCustomDrawCell = [this](vcl::TcxGridTableView*, vcl::TcxCanvas& canvas,
                                        const vcl::TcxGridCellViewInfo& info, bool&) {
        // A selected cell gets white text on a fixed background and the handler ends there;
        // otherwise the status colour below would replace the white and could be hard to read on
        // it.
        if (info.Selected) {
            canvas.Font.Color = vcl::clWhite;
            canvas.Brush.Color = vcl::TColor(6956042);
            return;
        }
        // Read through the record index of the row being drawn. The dataset's current row is a
        // different one for most cells, and moving it while painting would set off the scroll
        // handlers.
        const QString situacao = view_Pedido->DataController()
                                     ->FieldValue(info.GridRecord.RecordIndex(),
                                         MainTable->FindField(QStringLiteral("SITUACAO_PED")))
                                     .AsString();
        // A status that is not in kSituacoes matches nothing and the row keeps the grid's normal
        // text colour.
        for (int i = 0; i < kNumSituacoes; ++i) {
            if (situacao == QString::fromUtf8(kSituacoes[i].situacao))
                canvas.Font.Color = CaixasSituacao()[i]->Font()->Color();
        }
    };
    // Item 1 is the sum of QTD_PEDIDOS that DefineGrades added second.
    auto* qtdPedidos = view_Pedido->DataController()->Summary().FooterSummaryItems(1);
    qtdPedidos->OnGetText = [](vcl::TcxGridDBTableSummaryItem*, const rtl::Variant& v, bool, QString& text) {
        // An empty list shows no count at all; a sum of 12 reads "12 Pedidos".
        text = Num(v) == 0 ? QString() : text + QStringLiteral(" Pedidos");
    };
    MainTable->AfterOpen = [this](data::TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterScroll = [this](data::TDataSet* d) { MainTableAfterScroll(d); };
    MainTable->OnNewRecord = [this](data::TDataSet* d) { MainTableNewRecord(d); };
    MainTable->AfterInsert = [this](data::TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforeEdit = [this](data::TDataSet* d) { MainTableBeforeEdit(d); };
    MainTable->BeforePost = [this](data::TDataSet* d) { MainTableBeforePost(d); };
    MainTable->AfterPost = [this](data::TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterCancel = [this](data::TDataSet* d) { MainTableAfterCancel(d); };
    MainTable->BeforeDelete = [this](data::TDataSet* d) { MainTableBeforeDelete(d); };
    Q_Empresa->AfterOpen = [this](data::TDataSet* d) { Q_EmpresaAfterOpen(d); };
    Q_Empresa->AfterScroll = [this](data::TDataSet* d) { Q_EmpresaAfterScroll(d); };
    Q_ItemPedido->BeforeOpen = [this](data::TDataSet* d) { Q_ItemPedidoBeforeOpen(d); };
    Q_Observacoes->AfterPost = [this](data::TDataSet* d) { Q_ObservacoesAfterPost(d); };
}

TF_DigitacaoPedido::~TF_DigitacaoPedido()
{
    // Called from this class's destructor, while its own members still exist. FormDestroy, which
    // OnDestroy leads to, belongs to this class and uses F_SEFAZ, so the base destructor would be
    // too late for it.
    Destroying();
}

// --- life cycle

void TF_DigitacaoPedido::FormCreate(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    // Opened before the combo gets its key, because the key is looked up among these rows. Its
    // AfterOpen also sets the caption of the name column.
    Q_Empresa->Open();
    ComboEmpresa->SetKeyValue(RetornaEmpresaAtual(this));
    // Must be taken before the first search, which replaces markers in MainTable's text.
    // B_LocalizaClick restores the text from here, and btnExportaExcelClick takes a filled value
    // as the sign that the window is ready.
    MainTableOriginal = MainTable->SQL().Text();
    // Lives as long as the window; FormDestroy deletes it.
    F_SEFAZ = new TF_SEFAZ(this);
    validarGravacaoPedido = true;
    // Has to come before the line that reads CANCELAR_PEDIDO, because it is what opens
    // Q_VerificaPermissao.
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(
        Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    // The parameter is changed while the query is closed, and the next Open reads the settings of
    // the company that is current in Q_Empresa.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Parametros->Open();
    vFiltro_digitacao_pedido
        = Q_Parametros->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString();
    // A setting that is missing or null becomes 0, and the button for making a romaneio is then
    // hidden.
    vGerarRomaneioPedido = int(Num(BuscaValorConfiguracao(this, QStringLiteral("gerar_romaneio_pedido"))));
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormShow(vcl::TObject* Sender)
{
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor(this));
    // Both pickers start on the same day with the time cut off, and before the base FormShow runs,
    // so whatever that starts already finds valid dates.
    Data->SetDateTime(hoje);
    DataFinal->SetDateTime(hoje);
    TF_EntryGrid5::FormShow(Sender);
    Log.clear();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Num(ComboEmpresa->KeyValue()));
    auto cfg = Consulta(this,
        QStringLiteral(
            " select /*PRG# 0263*/ controla_numeracao_pedido, calculo_faturamento from vorta.config_vorta"));
    cfg->Open();
    v_controla_numeracao_pedido = cfg->FieldByName(QStringLiteral("controla_numeracao_pedido"))->AsInteger();
    vCalculoFaturamento = cfg->FieldByName(QStringLiteral("calculo_faturamento"))->AsString();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    // Cleared before the panel's visibility is decided. The search looks at whether the box is
    // ticked and enabled, not at whether it can be seen, so a tick left in a hidden panel would go
    // on filtering the list.
    cb_somente_aguardando_liberacao->SetChecked(false);
    pnl_aguardando_liberacao_preco->SetVisible(
        Q_Funcionario->FieldByName(QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"))->AsInteger() == 1);
    // While this is false, Word_SearchKeyDown may open an order directly when an exact number
    // finds just one.
    ChamadaTelaDetalhe = false;
    // Tab goes through the search fields before the status boxes beside
    // them; from the search word it goes on to the orders.
    gbSituacoes->SetTabOrder(pnTop->ControlCount());
    try {
        // The form name and the group box are the pair that cxButton1Click passes when saving;
        // both calls must name the same pair for the saved choices to be found.
        CarregaPreferenciasUsuario(Name(), gbSituacoes);
    } catch (const std::exception&) {
        // A preference that cannot be read never keeps the list from showing.
    }
}

void TF_DigitacaoPedido::FormDestroy(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    delete F_SEFAZ;
    // Set to null after the delete, so a second pass through here would delete a null pointer,
    // which does nothing.
    F_SEFAZ = nullptr;
}

// Reads the user's rights anew and leaves the query open, because other methods read its fields
// directly: the search and AtualizaBotoesLinha for the cancel button, the region lookups for
// VISUALIZAR_PEDIDOS. It is called when the window is created, at each search and on entering the
// word for a sales team or region.
void TF_DigitacaoPedido::BuscaPermissaoUsuario()
{
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario(this));
    Q_VerificaPermissao->Open();
}

// --- the search

void TF_DigitacaoPedido::Periodo(int item, rtl::TDateTime hoje, rtl::TDateTime& inicio, rtl::TDateTime& fim)
{
    // Drops the time of day, so the results are whole days whatever moment the caller passes.
    hoje = rtl::DateOf(hoje);
    // Weeks start on Monday (DayOfWeek: 1 = Sunday).
    const rtl::TDateTime segunda = hoje - ((rtl::DayOfWeek(hoje) + 5) % 7);
    // For a Wednesday (DayOfWeek 4), (4 + 5) % 7 = 2, so the week began two days before. For a
    // Sunday, (1 + 5) % 7 = 6: it closes the week that began six days earlier. For a Monday the
    // result is 0.
    switch (item) {
    case 0:
        inicio = fim = hoje;
        break;
    case 1:
        inicio = fim = hoje - 1;
        break;
    case 2:
        inicio = segunda;
        // The running week ends today and not on its Sunday; the running month in case 4 is
        // treated in the same way.
        fim = hoje;
        break;
    case 3:
        // The seven days before this week's Monday, from Monday to Sunday.
        inicio = segunda - 7;
        fim = segunda - 1;
        break;
    case 4:
        inicio = PrimeiroDiaMes(hoje);
        fim = hoje;
        break;
    case 5:
        // The month is stepped back from its first day, so the length of the month plays no part.
        // From 15 March the start is 1 February, and the end, 1 March less one day, is the last of
        // February in any year.
        inicio = rtl::IncMonth(PrimeiroDiaMes(hoje), -1);
        fim = PrimeiroDiaMes(hoje) - 1;
        break;
    // Leaves `inicio` and `fim` as the caller filled them. B_LocalizaClick passes the picker
    // dates, so an index without a case here falls back to those.
    default:
        break;
    }
}

void TF_DigitacaoPedido::B_LocalizaClick(vcl::TObject* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    // The previous search replaced the markers it used. Without going back to the stored text, its
    // filters would stay in force and there would be no place for the new ones.
    MainTable->SQL().SetText(MainTableOriginal);
    for (const char* p :
        {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(QLatin1String(p))->SetDataType(data::ftFloat);

    // Every marker is filled first: a change of the text makes the
    // parameters anew, so the values are bound afterwards.
    const int campo = ComboCampo->ItemIndex();
    QString palavra = Word_Search->Text().trimmed();
    // A team code is passed through SomenteNumeros before anything else. If nothing is left of the
    // word, the search goes on without a word filter.
    if (campo == cpEquipeVenda)
        palavra = SomenteNumeros(palavra);
    // The range test on `campo` protects the lookup in kFiltroCampo, since a combo with nothing
    // selected has the index -1.
    const bool comPalavra = !palavra.isEmpty() && campo >= 0 && campo < int(std::size(kFiltroCampo));
    QString padrao = palavra;
    bool comoTexto = true;
    // The order number is compared with the text typed, which must still be a number.
    bool numeroComoTexto = false;
    if (comPalavra) {
        const QString operador = ComboOperador->Text();
        QString comparacao;
        // For the word 12 the three text operators bind "%12%", "12%" and "%12". The pattern is a
        // bound value and not part of the SQL text. With these operators the word is not checked
        // as a number, whatever the field.
        if (operador == QLatin1String("Contendo")) {
            comparacao = QStringLiteral(" LIKE :PESQUISA");
            padrao = QLatin1Char('%') + palavra + QLatin1Char('%');
        } else if (operador == QLatin1String("Iniciado")) {
            comparacao = QStringLiteral(" LIKE :PESQUISA");
            padrao = palavra + QLatin1Char('%');
        } else if (operador == QLatin1String("Finalizado")) {
            comparacao = QStringLiteral(" LIKE :PESQUISA");
            padrao = QLatin1Char('%') + palavra;
        } else {
            // The operator comes from the fixed list of the combo, which is why it can be joined
            // into the text. The word is then bound as a number, except for the order number and
            // the CNPJ, which are compared as text.
            comparacao = QLatin1Char(' ') + operador + QStringLiteral(" :PESQUISA");
            comoTexto = campo == cpNumeroPedido || campo == cpCnpjCliente;
            numeroComoTexto = campo == cpNumeroPedido;
        }
        // Only the marker of the chosen field is filled; the others stay in the text as comments.
        SubstituiSQL(MainTable, QLatin1String(kFiltroCampo[campo].marcador),
            QLatin1String(kFiltroCampo[campo].antes) + comparacao);
    }
    // An order or romaneio number is looked for in the whole range of dates and statuses.
    // Word_SearchChange disables those controls by the same rule, so the two conditions should
    // change together.
    const bool porNumero = (campo == cpNumeroPedido || campo == cpRomaneio) && !palavra.isEmpty();
    if (!porNumero) {
        // TIPO_DATA is the position in ComboTipoData: 0 compares the issue date, 1 the invoicing
        // date. TRUNC drops the time on both sides and BETWEEN includes both ends, so orders of
        // the last day count up to midnight.
        SubstituiSQL(MainTable, QStringLiteral("/*FILTRO_DATA*/"),
            QStringLiteral(
                R"( AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL))"));
        QString situacao = QStringLiteral(" AND (SITUACAO_PED IN ( ");
        int marcadas = 0;
        for (int i = 0; i < kNumSituacoes; ++i) {
            if (!caixas_[i]->Checked())
                continue;
            // A comma goes before each status but the first. With Pendentes and Aprovados ticked
            // the list is 'Pendente', 'Aprovado'.
            if (marcadas++ > 0)
                situacao += QLatin1Char(',');
            situacao
                += QStringLiteral(" '") + QString::fromUtf8(kSituacoes[i].situacao) + QStringLiteral("' ");
        }
        situacao += QStringLiteral(" ) ) ");
        // With no box ticked the list would be empty, which is not valid SQL, so that case is
        // treated like all boxes ticked: no status filter and orders of any status.
        if (marcadas > 0 && marcadas < kNumSituacoes)
            SubstituiSQL(MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"), situacao);
    }

    // The types were set before the markers were filled, and the changed text has new parameters.
    // Setting them again keeps a null value typed as a number when it is bound.
    for (const char* p :
        {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(QLatin1String(p))->SetDataType(data::ftFloat);
    if (comPalavra) {
        data::TParam* p = MainTable->ParamByName(QStringLiteral("PESQUISA"));
        if (comoTexto) {
            // Called for its check alone; the number it returns is dropped and the text is what
            // gets bound. For "=" with "12A" it throws, and the statement is not run.
            if (numeroComoTexto)
                NumeroPesquisa(padrao, ComboCampo->Text());
            p->SetAsString(padrao);
        } else {
            // Here the converted number itself is bound. A client code with a letter in it stops
            // the search with the message of NumeroPesquisa instead of a database error.
            p->SetAsFloat(NumeroPesquisa(padrao, ComboCampo->Text()));
        }
    }
    MainTable->ParamByName(QStringLiteral("DATA"))->SetDataType(data::ftDate);
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetDataType(data::ftDate);
    if (!porNumero) {
        MainTable->ParamByName(QStringLiteral("TIPO_DATA"))->SetAsInteger(ComboTipoData->ItemIndex());
        rtl::TDateTime inicio = rtl::DateOf(Data->DateTime());
        rtl::TDateTime fim = rtl::DateOf(DataFinal->DateTime());
        // The custom period, item 6, keeps the picker dates read just above. For the others
        // Periodo replaces both, starting from the date that DataHoraServidor returns.
        if (ComboPeriodo->ItemIndex() != 6)
            Periodo(ComboPeriodo->ItemIndex(), DataHoraServidor(this), inicio, fim);
        MainTable->ParamByName(QStringLiteral("DATA"))->SetAsDate(inicio);
        MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(fim);
    }
    // Asks for both ticked and enabled, because typing an order or romaneio number disables the
    // box without clearing it. The filter is then off, like the date and status ones.
    MainTable->ParamByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        ->SetAsFloat(
            cb_somente_aguardando_liberacao->Enabled() && cb_somente_aguardando_liberacao->Checked() ? 1 : 0);
    BuscaPermissaoUsuario();
    // Bound after the last change of the text, as the other values are. The three zeros are fixed;
    // only the company comes from the panel.
    forms::Vincula(*MainTable,
        {{"CONSULTA", 0.0}, {"REGIAO_VENDA", 0.0}, {"CODIGO_EQUIPE_VENDA", 0.0},
            {"CODIGO_EMPRESA", Num(ComboEmpresa->KeyValue())}});
    // AfterOpen runs inside this call, so the items of the orders found are loaded by the time it
    // returns.
    MainTable->Open();
    MainTable->First();
    // Sets the cancel button for the row the list starts on: off for an empty list, off when three
    // fields together say the order is cancelled, otherwise by the user's right.
    // AtualizaBotoesLinha uses the same three-field test when the focus moves, so a change here
    // belongs there too.
    if (MainTable->IsEmpty()) {
        B_Cancela->SetEnabled(false);
    } else if (MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C")
        && MainTable->FieldByName(QStringLiteral("SITUACAO_PEDIDO"))->AsString() == QLatin1String("CA")
        && MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString()
            == QLatin1String("CANCELADO")) {
        B_Cancela->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(
            Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    }
    // The focus cleared for the search goes to the orders found, where the
    // arrows move through them.
    if (Visible() && !ActiveControl() && grd_Pedido->CanFocus())
        grd_Pedido->SetFocus();
}

void TF_DigitacaoPedido::MainTableAfterOpen(data::TDataSet* DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // FindField gives null for a field the statement does not have, so a column may be missing
    // without stopping the list from opening.
    if (data::TField* f = MainTable->FindField(QStringLiteral("DESCONTO_PROMOCIONAL")))
        f->SetDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* c : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"}) {
        if (data::TField* f = MainTable->FindField(QLatin1String(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    }
    FormatosGrade(MainTable, kFormatosPedido);
    // Called last, when the orders are there to take the keys from.
    CarregaItensPedidos();
}

// Loads the items of all the orders found with one query. The order keys are written to the table
// VORTA.CLAUSULA_IN, and the item statement picks its rows by them, so the length of the list does
// not lengthen the SQL text.
void TF_DigitacaoPedido::CarregaItensPedidos()
{
    if (MainTable->IsEmpty()) {
        // Without orders the items of the last search must not remain either; the query is closed
        // and not run.
        Q_ItemPedido->Close();
        return;
    }
    MainTable->DisableControls();
    // Removes the keys of the previous search. The number 2 names this set of keys: the clearing,
    // the insert and the CHAVE = 2 in the filter have to use the same one.
    LimpaClausulaIn(this, 2);
    // The keys are read from the rows without moving through them, and
    // written in a few statements rather than one per order.
    data::TField* sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    const int linhas = MainTable->RecordCount();
    QList<rtl::Variant> chaves;
    chaves.reserve(linhas);
    for (int i = 0; i < linhas; ++i)
        chaves.append(rtl::Variant(Num(MainTable->ValueAt(i, sequencial))));
    InsereClausulaIn(this, 2, chaves);
    Q_ItemPedido->Close();
    // Goes back to the text with the marker, since the last load replaced it. The key rows are
    // already written at this point, which they must be before the query is opened.
    Q_ItemPedido->SQL().SetText(SqlItemPedido);
    SubstituiSQL(Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
        QStringLiteral(
            " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2) "));
    // Q_ItemPedidoBeforeOpen binds the company and the index during this call, after the new text
    // has made new parameters.
    Q_ItemPedido->Open();
    FormatosGrade(Q_ItemPedido, kFormatosItem);
    // Puts the list on its first order before the controls are switched on again, so the grid
    // shows the finished state in one step.
    MainTable->First();
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen(data::TDataSet*)
{
    // Types the parameters first, so that they go as numeric nulls if there is no order to take
    // values from.
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetDataType(data::ftFloat);
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_INDICE"))->SetDataType(data::ftFloat);
    // The values come from MainTable's current row, which on loading the list is its first order,
    // and serve for the items of all the orders listed.
    if (MainTable->Active() && !MainTable->IsEmpty()) {
        forms::Vincula(*Q_ItemPedido,
            {{"CODIGO_EMPRESA", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()},
                {"CODIGO_INDICE", MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat()}});
    }
}

void TF_DigitacaoPedido::MainTableAfterScroll(data::TDataSet*)
{
    // Without an order, or on a cancelled one, the caption is plain "Mover" and the database is
    // not asked.
    if (!MainTable->Active() || MainTable->IsEmpty()
        || MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString()
            == QLatin1String("CANCELADO")) {
        B_MoverPedido->SetCaption(QStringLiteral("&Mover"));
        return;
    }
    // Runs on each move to another order. A row means that this order has a CODIGO_EMPRESA_MOVIDO,
    // and the button then offers to undo the move instead of making it.
    auto q = Consulta(
        this, QStringLiteral(R"( SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_EMPRESA_MOVIDO
   FROM VORTA_VEN.PEDIDO P
  WHERE P.NUMERO_PEDIDO  = :NUMERO_PEDIDO
    AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
    AND P.CODIGO_EMPRESA_MOVIDO IS NOT NULL )"));
    forms::Vincula(*q,
        {{"NUMERO_PEDIDO", MainTable->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()},
            {"CODIGO_EMPRESA", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()}});
    q->Open();
    B_MoverPedido->SetCaption(q->IsEmpty() ? QStringLiteral("&Mover") : QStringLiteral("Desfazer &Mover"));
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(data::TDataSet*)
{
    // The heading follows the company's TIPO_NOME_CLIENTE: 'R' gives the registered name, anything
    // else the trade name. The client lookups in this window use the same test.
    if (vcl::TcxGridColumn* c = view_Pedido->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE")))
        c->SetCaption(
            Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R")
                ? QStringLiteral("Razão Social")
                : QStringLiteral("Nome Fantasia"));
    // Taken on opening and again in AfterScroll, so the value follows the company row that is
    // current.
    ProcessoSimplificadoExpedicaoManual
        = Q_Empresa->FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger();
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll(data::TDataSet*)
{
    ProcessoSimplificadoExpedicaoManual
        = Q_Empresa->FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger();
}

// --- the search panel

void TF_DigitacaoPedido::HabilitaFiltrosPeriodo(bool habilita)
{
    // Greys out the filters that a search by number leaves aside. For
    // cb_somente_aguardando_liberacao the state has a further effect, because the search reads
    // whether it is enabled.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lbPeriodo, ComboTipoData, ComboPeriodo,
             Data, DataFinal, lb1, cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes})
        c->SetEnabled(habilita);
    for (vcl::TCheckBox* c : caixas_)
        c->SetEnabled(habilita);
}

void TF_DigitacaoPedido::ComboCampoCloseUp(vcl::TObject*)
{
    // Keeps Word_SearchChange quiet while the word is cleared by code. The filters are enabled
    // below in any case, for whichever field was chosen.
    textoPorCodigo_ = true;
    Word_Search->SetText(QString());
    textoPorCodigo_ = false;
    lbCliente->SetCaption(QString());
    lbEquipeVendas->SetCaption(QString());
    lbRegiaoVenda->SetCaption(QString());
    const int campo = ComboCampo->ItemIndex();
    // Each of these tests the same index, so at most one lookup panel is visible, and none for the
    // fields that have no lookup.
    pnPesqCliente->SetVisible(campo == cpCliente);
    pnPesqEquipeVendas->SetVisible(campo == cpEquipeVenda);
    pnPesqRegiaoVenda->SetVisible(campo == cpRegiaoVenda);
    HabilitaFiltrosPeriodo(true);
    // Back to "=", so that a pattern operator chosen for the last field is not carried over to the
    // next.
    ComboOperador->SetItemIndex(3);
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp(vcl::TObject*)
{
    // Position 6 of kPeriodos is the custom period, the only one that needs the two pickers.
    const bool personalizado = ComboPeriodo->ItemIndex() == 6;
    pnData->SetVisible(personalizado);
    if (personalizado && Data->CanFocus())
        Data->SetFocus();
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp(vcl::TObject*)
{
    // Searches again at once, since the list shown belongs to the company chosen before. The
    // settings of the new company are read afterwards.
    B_Localiza->Click();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Parametros->Open();
}

void TF_DigitacaoPedido::Word_SearchChange(vcl::TObject*)
{
    // Set while ComboCampoCloseUp empties the word itself.
    if (textoPorCodigo_)
        return;
    const int campo = ComboCampo->ItemIndex();
    // With Número Pedido chosen, typing 123 greys out the period and status filters, and deleting
    // it enables them again. Blanks alone do not count as a word. Other fields leave the filters
    // enabled.
    HabilitaFiltrosPeriodo(
        !((campo == cpNumeroPedido || campo == cpRomaneio) && !Word_Search->Text().trimmed().isEmpty()));
}

void TF_DigitacaoPedido::Word_SearchEnter(vcl::TObject*)
{
    // The lookups for these fields are limited by the user's rights, so the rights are read again
    // before a code is typed.
    if (ComboCampo->ItemIndex() == cpEquipeVenda || ComboCampo->ItemIndex() == cpRegiaoVenda)
        BuscaPermissaoUsuario();
}

void TF_DigitacaoPedido::Word_SearchExit(vcl::TObject*)
{
    const QString palavra = Word_Search->Text().trimmed();
    // Shows the name that belongs to the code typed, as a check for the user. It only fills a
    // label: the word itself and the list stay as they are, and the fields without a lookup do
    // nothing.
    switch (ComboCampo->ItemIndex()) {
    case cpCliente: {
        if (palavra.isEmpty()) {
            lbCliente->SetCaption(QString());
            break;
        }
        const bool razao
            = Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
        lbCliente->SetCaption(VarToStr(BuscaValor(this, QStringLiteral("VORTA_FIN.CLIENTE"),
            razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), palavra)));
        break;
    }
    case cpEquipeVenda: {
        // Finds a team only if the user belongs to it. For another team's code, or one that does
        // not exist, the label is left empty.
        auto q = Consulta(
            this, QStringLiteral(R"(SELECT /*PRG# 0263*/ EQP.DESCRICAO FROM VORTA_VEN.EQUIPE_VENDA EQP
  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
 WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQP_U.USERNAME = USER)"));
        q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsString(palavra);
        q->Open();
        lbEquipeVendas->SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
        break;
    }
    case cpRegiaoVenda: {
        if (palavra.isEmpty()) {
            lbRegiaoVenda->SetCaption(QString());
            break;
        }
        // With VISUALIZAR_PEDIDOS any region is named; without it only those given to the user in
        // REGIAO_USUARIO. btnPesqRegiaoVendaClick limits its list in the same way.
        const bool todas
            = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger() != 0;
        lbRegiaoVenda->SetCaption(VarToStr(BuscaValor(this, QStringLiteral("VORTA_FIN.REGIAO_VENDA"),
            QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
            todas
                ? QString()
                : QStringLiteral(
                    R"(SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA FROM VORTA_FIN.REGIAO_USUARIO RU WHERE RU.USUARIO = USER))"),
            palavra)));
        break;
    }
    default:
        break;
    }
}

void TF_DigitacaoPedido::Word_SearchKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // 13 is Enter and 9 is Tab; other keys are left to the edit box.
    if (Key != 13 && Key != 9)
        return;
    if (Word_Search->Text().trimmed().isEmpty()) {
        // Tab goes on to the orders, past the status boxes (Shift+Tab from
        // the grid reaches them).
        if (Key == 9 && grd_Pedido->CanFocus()) {
            // Clearing the key stops Tab from moving the focus a second time, away from the grid.
            // Enter on an empty word does nothing.
            Key = 0;
            grd_Pedido->SetFocus();
        }
        return;
    }
    B_Localiza->Click();
    // The search left the focus on the orders found; the key is spent.
    Key = 0;
    // An exact order number that finds one order opens it straight away. With LIKE, another field,
    // several orders or none, the user stays in the list.
    if (!ChamadaTelaDetalhe && ComboCampo->ItemIndex() == cpNumeroPedido
        && ComboOperador->Text() == QLatin1String("=") && MainTable->Active()
        && MainTable->RecordCount() == 1)
        B_AlteraClick(B_Altera);
}

rtl::Variant TF_DigitacaoPedido::Pesquisa(const QString& sql, int campoResultado)
{
    forms::TF_PesquisaGlobal5* pesquisa = nullptr;
    // Uses the application's own search window if there is one under this name. The cast gives
    // null if a component of another class has the name, and then a window is made here.
    if (vcl::TApplication* app = Application())
        pesquisa = dynamic_cast<forms::TF_PesquisaGlobal5*>(
            app->FindComponent(QStringLiteral("F_PesquisaGlobal5")));
    // Declared outside the block so that a window made here lives until Open has returned its
    // result. A shared one is not owned and therefore not deleted.
    std::unique_ptr<forms::TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<forms::TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    return pesquisa->Open(sql, campoResultado, 2, 1, forms::pgWordSearch);
}

void TF_DigitacaoPedido::btnPesquisaClienteClick(vcl::TObject*)
{
    const bool razao
        = Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
    const rtl::Variant v = Pesquisa(
        razao ? QStringLiteral(
            R"(SELECT /*PRG# 0263*/ CODIGO_CLIENTE "Código", RAZAO_SOCIAL "Razão Social" FROM VORTA_FIN.CLIENTE)")
              : QStringLiteral(
                  R"(SELECT /*PRG# 0263*/ CODIGO_CLIENTE "Código", NOME_FANTAZIA "Nome Fantasia" FROM VORTA_FIN.CLIENTE)"),
        1);
    // An empty result leaves the word as it was. Otherwise Word_SearchExit is called by hand,
    // because putting the code in by program does not leave the field and the label would stay
    // empty.
    if (!VarToStr(v).isEmpty()) {
        Word_Search->SetText(VarToStr(v));
        Word_SearchExit(Word_Search);
    }
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick(vcl::TObject*)
{
    // Offers only the teams the user belongs to, the same limit that Word_SearchExit applies when
    // a code is typed.
    const rtl::Variant v = Pesquisa(
        QStringLiteral(
            R"(SELECT /*PRG# 0263*/ DISTINCT EQP.CODIGO_EQUIPE_VENDA "Código", EQP.DESCRICAO "Descrição"
  FROM VORTA_VEN.EQUIPE_VENDA EQP
  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
 WHERE EQP_U.USERNAME = USER
 ORDER BY 2)"),
        1);
    if (!VarToStr(v).isEmpty()) {
        Word_Search->SetText(VarToStr(v));
        Word_SearchExit(Word_Search);
    }
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(vcl::TObject*)
{
    // Decides whether the WHERE clause is added to the second half of the union. The text before
    // it ends with a line break, so the clause can follow directly.
    const bool todas
        = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger() != 0;
    const rtl::Variant v
        = Pesquisa(QStringLiteral(R"(SELECT /*PRG# 0263*/ 0 "Código", '< Todas >' "Nome" FROM DUAL
UNION
SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM VORTA_FIN.REGIAO_VENDA RV
)")
                + (todas ? QString()
                         : QStringLiteral(
                             R"( WHERE RV.SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA
   FROM VORTA_FIN.REGIAO_USUARIO RU WHERE RU.USUARIO = USER)
)")),
            1);
    if (!VarToStr(v).isEmpty()) {
        Word_Search->SetText(VarToStr(v));
        Word_SearchExit(Word_Search);
    }
}

void TF_DigitacaoPedido::cbSituacoesClick(vcl::TObject*)
{
    // Ticking a box by code also raises its click event. While one handler sets boxes this flag
    // makes both handlers return at once, so they do not call each other.
    if (clicandoSituacao_)
        return;
    clicandoSituacao_ = true;
    // Gives the status boxes the state of the "all" box, ticked or cleared alike. The list itself
    // changes only at the next search.
    for (vcl::TCheckBox* c : caixas_)
        c->SetChecked(cbSituacoes->Checked());
    clicandoSituacao_ = false;
}

void TF_DigitacaoPedido::cbSituacaoClick(vcl::TObject* Sender)
{
    if (clicandoSituacao_)
        return;
    clicandoSituacao_ = true;
    auto* caixa = dynamic_cast<vcl::TCheckBox*>(Sender);
    // One cleared box is enough to clear "all"; the other boxes keep their state because the flag
    // holds back cbSituacoesClick.
    if (caixa && !caixa->Checked())
        cbSituacoes->SetChecked(false);
    // Ticking the last open box ticks "all" as well, so that box always agrees with the ones below
    // it after a click.
    bool todas = true;
    for (vcl::TCheckBox* c : caixas_)
        todas = todas && c->Checked();
    if (todas)
        cbSituacoes->SetChecked(true);
    clicandoSituacao_ = false;
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(vcl::TObject*)
{
    // Unlike the status boxes, this filter searches at once.
    B_Localiza->Click();
}

void TF_DigitacaoPedido::cxButton1Click(vcl::TObject*)
{
    if (Application()->MessageDlg(QStringLiteral("Deseja salvar as personalização de filtros da tela?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes)
        GravaPreferenciasUsuario(Name(), gbSituacoes);
}

// --- the grid

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged()
{
    // The focus can change while the list is closed or empty; the fields read below would then
    // have no row behind them.
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // The permissions read when the window was made and at each search serve
    // every row: the user's rights do not hang on the row.
    if (!Q_VerificaPermissao->Active())
        BuscaPermissaoUsuario();
    AtualizaBotoesLinha();
}

void TF_DigitacaoPedido::AtualizaBotoesLinha()
{
    // An order counts as shipped here only if it has a romaneio and that romaneio is marked as
    // shipped; no new one can then be generated for it.
    const bool romaneioExpedido = !MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull()
        && MainTable->FieldByName(QStringLiteral("ROM_EXPEDIDO"))->AsInteger() != 0;
    B_Carregamento->SetEnabled(!romaneioExpedido);
    // Comes after the romaneio test on purpose: a cancelled order switches both buttons off
    // whatever was decided above, while the other branch leaves B_Carregamento as it was set.
    if (MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C")
        && MainTable->FieldByName(QStringLiteral("SITUACAO_PEDIDO"))->AsString() == QLatin1String("CA")
        && MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString()
            == QLatin1String("CANCELADO")) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(
            Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    }
    // An order that carries an ID_CONTRATO cannot be opened for change with the button.
    // Altera1Click asks for this same state.
    B_Altera->SetEnabled(MainTable->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull());
}

void TF_DigitacaoPedido::view_PedidoCellDblClick()
{
    B_AlteraClick(B_Altera);
}

void TF_DigitacaoPedido::Altera1Click(vcl::TObject*)
{
    // The menu entry is not disabled along with the button, so the check is made here.
    if (B_Altera->Enabled())
        B_AlteraClick(B_Altera);
}

void TF_DigitacaoPedido::view_PedidoSELECIONAPropertiesEditValueChanged(vcl::TObject*)
{
    // Marks the edit in progress as a change of the tick. GravaSelecao sets the same flag for
    // ticks made by the buttons.
    vSelecao = true;
}

void TF_DigitacaoPedido::GravaSelecao(int recordIndex, int valor)
{
    // Moves the dataset to the order behind the given grid record by its key. The position is not
    // put back here; the callers save and restore it around their loops.
    MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"),
        view_Pedido->DataController()->FieldValue(
            recordIndex, MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))));
    MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(valor);
    // Raised before Post, so that MainTable's post handlers run with the flag already set.
    vSelecao = true;
    MainTable->Post();
}

void TF_DigitacaoPedido::MarcaTodos(int valor)
{
    vcl::TcxGridDBDataController* dc = view_Pedido->DataController();
    data::TField* seleciona = MainTable->FieldByName(QStringLiteral("SELECIONA"));
    // The loops below move the dataset from order to order; with the controls disabled the grid
    // does not follow each step. The row number is kept to return to the same order at the end.
    MainTable->DisableControls();
    const int recNo = MainTable->RecNo();
    for (int row = 0; row < dc->RowCount(); ++row) {
        // Rows are counted as the grid shows them, and sorting can make that order differ from the
        // records, hence the translation to a record index.
        const int rec = dc->RecordIndexOfRow(row);
        if (int(Num(dc->FieldValue(rec, seleciona))) != valor)
            GravaSelecao(rec, valor);
    }
    // Lowered once the loop is done, so that a later edit of an order is not taken for a tick.
    vSelecao = false;
    MainTable->SetRecNo(recNo);
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::InverteSelecao()
{
    vcl::TcxGridDBDataController* dc = view_Pedido->DataController();
    data::TField* seleciona = MainTable->FieldByName(QStringLiteral("SELECIONA"));
    MainTable->DisableControls();
    const int recNo = MainTable->RecNo();
    for (int row = 0; row < dc->RowCount(); ++row) {
        const int rec = dc->RecordIndexOfRow(row);
        // Turns 1 into 0 and anything else, null included, into 1. Since each row changes, none is
        // skipped as in MarcaTodos.
        GravaSelecao(rec, int(Num(dc->FieldValue(rec, seleciona))) == 1 ? 0 : 1);
    }
    vSelecao = false;
    MainTable->SetRecNo(recNo);
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::b_SelecionarTodosClick(vcl::TObject*)
{
    MarcaTodos(1);
}

void TF_DigitacaoPedido::b_DesmarcarTodosClick(vcl::TObject*)
{
    MarcaTodos(0);
}

void TF_DigitacaoPedido::b_InverterSelecaoClick(vcl::TObject*)
{
    InverteSelecao();
}

void TF_DigitacaoPedido::b_ExpandirClick(vcl::TObject*)
{
    view_Pedido->ExpandAll();
}

void TF_DigitacaoPedido::b_RetrairClick(vcl::TObject*)
{
    view_Pedido->CollapseAll();
}

void TF_DigitacaoPedido::btnExportaExcelClick(vcl::TObject*)
{
    // The text is empty until FormCreate has stored it, so nothing is exported before the window
    // is set up.
    if (!MainTableOriginal.isEmpty())
        ExportaGridExcel(grd_Pedido);
}

vcl::TCheckBox* const* TF_DigitacaoPedido::CaixasSituacao() const
{
    // Points at the window's own array of kNumSituacoes boxes, in the order of kSituacoes. The
    // caller may change a box but not which box an entry points to, and must not keep the pointer
    // longer than the window lives.
    return caixas_;
}

} // namespace kalder2
