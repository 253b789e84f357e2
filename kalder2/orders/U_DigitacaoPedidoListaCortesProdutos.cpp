/*
 * Lists the product cuts of an order's client and lets the user bring chosen ones back into the
 * order or discard them. Each opening binds both queries from the detail form's current order, and
 * the user's ticks live in the FLAG column of the pending rows. Both actions run Selecionados
 * first, which turns the ticks into rows of key 19 in VORTA.CLAUSULA_IN; the later statements find
 * their items through that key, so they must not run without it. The writes go through GravaCorte,
 * and both lists are then reopened, which also drops the ticks.
 */
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include "orders/EscritaCorte.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "vcl/Application.h"
#include "vcl/CxDataSummary.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/CxGridRecord.h"
#include "vcl/CxGridViewData.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"
#include "vcl/Strings.h"
#include "vcl/TabSheet.h"
#include "vcl/ToolBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kalder2 {

namespace {

// A missing field and a null one both read as 0, so callers can compare and add without testing
// first. A null stock figure therefore counts as no stock.
double NumeroCampo(data::TDataSet* d, const char* nome)
{
    data::TField* f = d->FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// One grid column: the arrays below give the columns in display order, and Grade builds a grid
// from them. The captions hold accented letters, so they are read as UTF-8, while field names are
// plain ASCII.
struct Coluna
{
    const char* campo;
    const char* titulo;
    const char* rodape; // the footer's sum format; nullptr = no sum
};

// FLAG must stay the first entry: the constructor takes column 0 of this grid as the tick box and
// opens only that one for editing.
const Coluna kPendentes[] = {{"FLAG", "...", nullptr}, {"CODIGO_PRODUTO", "Produto", nullptr},
    {"DESCRICAO_PRODUTO", "Descrição", nullptr}, {"NUMERO_PEDIDO", "Pedido", nullptr},
    {"QTDE_CORTE", "Qtde. Corte", "###,##0"}, {"PESO_CORTE", "Peso Corte", "###,##0.000"},
    {"CODIGO_UNIDADE_MEDIDO", "Unidade", nullptr}, {"VALOR_UNITARIO", "Valor Unitário", nullptr},
    {"VALOR_TOTAL_ITEM", "Valor Total", nullptr}, {"DISPONIVEL_CAIXA", "Disponível Caixa", "###,##0"},
    {"DISPONIVEL_PESO", "Disponível Peso", "###,##0.000"}, {"DATA_CORTE", "Data Corte", nullptr},
    {"USUARIO_CORTE", "Usuário Corte", nullptr}, {"JUSTIFICATIVA_CORTE", "Justificativa", nullptr}};
// These field names must match the aliases in SqlDescartados. There is no FLAG here because
// discarded cuts cannot be ticked.
const Coluna kDescartados[] = {{"CODIGO_PRODUTO", "Produto", nullptr},
    {"DESCRICAO_PRODUTO", "Descrição", nullptr}, {"NUMERO_PEDIDO", "Pedido", nullptr},
    {"QTDE_CORTE", "Qtde. Corte", "###,##0"}, {"PESO_CORTE", "Peso Corte", "###,##0.000"},
    {"CODIGO_UNIDADE_MEDIDO", "Unidade", nullptr}, {"VALOR_UNITARIO", "Valor Unitário", nullptr},
    {"DATA_DESCARTE", "Data Descarte", nullptr}, {"USUARIO_DESCARTE", "Usuário Descarte", nullptr}};

// Builds a grid with a single table view, stores the grid through the reference and returns the
// view. Taking the array by reference lets N be deduced, so the loop knows its length without a
// count being passed.
template <std::size_t N>
vcl::TcxGridDBTableView* Grade(rtl::TComponent* owner, vcl::TcxGrid*& grade, const QString& nome,
    data::TDataSource* fonte, const Coluna (&colunas)[N])
{
    grade = rtl::Novo<vcl::TcxGrid>(owner, nome);
    auto* view = grade->CreateView<vcl::TcxGridDBTableView>();
    view->SetName(nome + QStringLiteral("DBTV"));
    view->DataController()->SetDataSource(fonte);
    view->OptionsView.GroupByBox = false;
    view->OptionsView.Footer = true;
    grade->Levels()->Add()->SetGridView(view);
    for (const Coluna& c : colunas) {
        vcl::TcxGridColumn* coluna = view->CreateColumn();
        // Names are built from grid, view and field, so the tick column of the pending grid is
        // called cxGridPendentesDBTVFLAG.
        coluna->SetName(view->Name() + QLatin1String(c.campo));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        // Every column starts read-only, whatever the view allows; a column meant for input has to
        // be reopened by the caller.
        coluna->Options.Editing = false;
        if (c.rodape)
            view->DataController()->Summary().AddFooterItem(coluna, vcl::skSum, QLatin1String(c.rodape));
    }
    return view;
}

// The remainder of a cut still to be taken back, in the item's unit.
const char kRestante[] = "(NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0))";

} // namespace

// Pending cuts are items not discarded whose cut quantity is above zero and differs from what was
// already taken back. Passing 0 as CODIGO_CLIENTE or LISTA_PEDIDOS switches that filter off. The
// stock function is joined without an outer join, so a product for which it returns no row does
// not appear in the list.
const QString& TF_DigitacaoPedidoListaCortesProdutos::SqlPendentes()
{
    // The same remainder expression is spliced in four times so that weight and box count start
    // from one figure: 100 cut with 30 taken back gives 70. For items of unit P the remainder is a
    // weight, and boxes come from dividing by the average weight; for the others it is a count,
    // and weight comes from multiplying.
    const QString r = QLatin1String(kRestante);
    // Adding 0.499 before ROUND pushes a part box up to a whole one: 10 / 4 = 2.5 becomes 2.999
    // and gives 3, while 8 / 4 = 2 becomes 2.499 and stays 2. NULLIF turns an average weight of 0
    // into null, so the box count is empty instead of a division error. The line value uses weight
    // for products measured in KG and boxes otherwise.
    static const QString sql = QStringLiteral(R"(SELECT /*PRG #8959*/ V.*,
       CASE WHEN V.UNIDADE_MEDIDA_PRODUTO = 'KG' THEN ROUND(V.PESO_CORTE * V.VALOR_UNITARIO, 2)
            ELSE ROUND(V.QTDE_CORTE * V.VALOR_UNITARIO, 2) END VALOR_TOTAL_ITEM
  FROM (SELECT 0 FLAG, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
               P.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, PE.NUMERO_PEDIDO,
               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN )")
        + r + QStringLiteral("\n                    ELSE ROUND(") + r
        + QStringLiteral(R"( * IT.PESO_MEDIO_ESTOQUE, 3) END PESO_CORTE,
               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P'
                    THEN ROUND()")
        + r + QStringLiteral(R"( / NULLIF(IT.PESO_MEDIO_ESTOQUE, 0) + 0.499)
                    ELSE )")
        + r + QStringLiteral(R"( END QTDE_CORTE,
               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO,
               IT.VALOR_UNITARIO, S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,
               S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO, IT.DATA_CORTE, IT.USUARIO_CORTE,
               IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE, IT.SEQUENCIAL_ITEM_PEDIDO
          FROM VORTA_VEN.ITEM_PEDIDO IT, VORTA_VEN.PEDIDO PE, VORTA_VEN.PRODUTO P,
               TABLE(VORTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, 0, P.CODIGO_MATERIAL,
                   TRUNC(SYSDATE))) S
         WHERE PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
           AND P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
           AND (:CODIGO_CLIENTE = 0 OR PE.CODIGO_CLIENTE = :CODIGO_CLIENTE)
           AND (:LISTA_PEDIDOS = 0 OR IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
           AND IT.DATA_DESCARTE IS NULL AND IT.USUARIO_DESCARTE IS NULL
           AND NVL(IT.QUANTIDADE_CORTE, 0) > 0
           AND NVL(IT.QUANTIDADE_CORTE, 0) <> NVL(IT.QUANTIDADE_RESGATADA, 0)) V
 ORDER BY TO_NUMBER(V.CODIGO_PRODUTO), V.DATA_CORTE)");
    return sql;
}

// An item needs both the discard date and the discard user to be listed here, and neither of them
// to be pending, so the two must be written together. Quantities show the full cut, without
// subtracting what was taken back before the discard.
const QString& TF_DigitacaoPedidoListaCortesProdutos::SqlDescartados()
{
    static const QString sql = QStringLiteral(
        R"(SELECT /*PRG #8959*/ P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, PE.NUMERO_PEDIDO,
       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IT.QUANTIDADE_CORTE, 0)
            ELSE ROUND(NVL(IT.QUANTIDADE_CORTE, 0) * IT.PESO_MEDIO_ESTOQUE, 3) END PESO_CORTE,
       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P'
            THEN ROUND(NVL(IT.QUANTIDADE_CORTE, 0) / NULLIF(IT.PESO_MEDIO_ESTOQUE, 0) + 0.499)
            ELSE NVL(IT.QUANTIDADE_CORTE, 0) END QTDE_CORTE,
       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO,
       IT.VALOR_UNITARIO, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE
  FROM VORTA_VEN.ITEM_PEDIDO IT
  JOIN VORTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
 WHERE (:CODIGO_CLIENTE = 0 OR PE.CODIGO_CLIENTE = :CODIGO_CLIENTE)
   AND (:LISTA_PEDIDOS = 0 OR IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
   AND IT.DATA_DESCARTE IS NOT NULL AND IT.USUARIO_DESCARTE IS NOT NULL
 ORDER BY TO_NUMBER(P.CODIGO_PRODUTO), IT.DATA_DESCARTE DESC)");
    return sql;
}

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    // The form works on the order held by the detail form that owns it and reads its MainTable
    // throughout, so it refuses to be built under another owner.
    F_DigitacaoPedidoDetalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner);
    if (!F_DigitacaoPedidoDetalhe)
        throw rtl::Exception(QStringLiteral("Tela de detalhe do pedido não encontrada."));
    btnRecuperar = forms::NovoBotao(this, QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"),
        QStringLiteral("Recuperar os cortes selecionados para o pedido"), ToolBar1);
    btnDescartar = forms::NovoBotao(this, QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"),
        QStringLiteral("Descartar os cortes selecionados"), ToolBar1);
    Recuperar1 = forms::NovoItemMenu(this, QStringLiteral("Recuperar1"), QStringLiteral("Recuperar "), {});
    Descartar1 = forms::NovoItemMenu(this, QStringLiteral("Descartar1"), QStringLiteral("Descartar"), {});
    rdgTipoFiltro = rtl::Novo<vcl::TRadioGroup>(this, QStringLiteral("rdgTipoFiltro"));
    pgcCortes = rtl::Novo<vcl::TPageControl>(this, QStringLiteral("pgcCortes"));
    tabPendentes = rtl::Novo<vcl::TTabSheet>(this, QStringLiteral("tabPendentes"));
    tabDescartados = rtl::Novo<vcl::TTabSheet>(this, QStringLiteral("tabDescartados"));
    Q_Pendentes = NovaQuery(this, QStringLiteral("Q_Pendentes"), SqlPendentes());
    DS_Pendentes = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Pendentes"));
    Q_Descartados = NovaQuery(this, QStringLiteral("Q_Descartados"), SqlDescartados());
    DS_Descartados = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Descartados"));
    pnlBotoes = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlBotoes"));
    btnSelecionarTodos = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnInverterSelecao"));
    // The sources get their datasets before Grade hands the same sources to the views.
    DS_Pendentes->SetDataSet(Q_Pendentes);
    DS_Descartados->SetDataSet(Q_Descartados);
    cxGridPendentesDBTV
        = Grade(this, cxGridPendentes, QStringLiteral("cxGridPendentes"), DS_Pendentes, kPendentes);
    cxGridDescartadosDBTV
        = Grade(this, cxGridDescartados, QStringLiteral("cxGridDescartados"), DS_Descartados, kDescartados);

    SetName(QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    SetCaption(QStringLiteral("Lista de Cortes de Produtos"));
    resize(1000, 520);
    Position = vcl::poScreenCenter;
    PopupMenu3->Items()->Add(Recuperar1);
    PopupMenu3->Items()->Add(Descartar1);
    // The selection lives in the cached rows only; it is never written.
    Q_Pendentes->SetCachedUpdates(true);
    rdgTipoFiltro->SetCaption(QStringLiteral("Filtro"));
    rdgTipoFiltro->Items()->Add(QStringLiteral("Todos"));
    rdgTipoFiltro->Items()->Add(QStringLiteral("Meu Pedido"));
    // Index 0 means all of the client's orders and 1 only the current order; AbreListas passes
    // this index straight to LISTA_PEDIDOS, so the order of the two items matters.
    rdgTipoFiltro->SetItemIndex(0);
    rdgTipoFiltro->SetColumns(2);
    tabPendentes->SetCaption(QStringLiteral("Pendentes"));
    tabPendentes->SetPageControl(pgcCortes);
    tabDescartados->SetCaption(QStringLiteral("Descartados"));
    tabDescartados->SetPageControl(pgcCortes);
    // Editing has to be on at view level for the tick box to work; the other columns stay closed
    // because Grade switched each of them off.
    cxGridPendentesDBTV->OptionsData.Editing = true;
    cxGridPendentesDBTV->OptionsData.Inserting = false;
    cxGridPendentesDBTV->OptionsData.Deleting = false;
    cxGridDescartadosDBTV->OptionsData.Editing = false;
    auto* flag = cxGridPendentesDBTV->Columns(0);
    flag->Options.Editing = true;
    auto* marca = flag->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    // The checked and unchecked values must be the numbers that the query returns and Selecionados
    // looks for: FLAG starts at 0, and 1 means chosen.
    marca->ValueChecked = 1;
    marca->ValueUnchecked = 0;
    // A click reaches the dataset at once rather than when the user leaves the cell, so a button
    // pressed straight afterwards sees the tick.
    marca->ImmediatePost = true;
    btnSelecionarTodos->SetCaption(QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos->SetCaption(QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao->SetCaption(QStringLiteral("Inverter Seleção"));

    QVBoxLayout* janela = LayoutJanela();
    rdgTipoFiltro->SetParent(this);
    janela->addWidget(rdgTipoFiltro->Widget());
    pgcCortes->SetParent(this);
    janela->addWidget(pgcCortes->Widget(), 1);
    auto* pendentes = new QVBoxLayout(tabPendentes->Widget());
    cxGridPendentes->SetParent(tabPendentes);
    pendentes->addWidget(cxGridPendentes->Widget(), 1);
    pnlBotoes->SetParent(tabPendentes);
    auto* botoes = new QHBoxLayout(pnlBotoes->Widget());
    for (vcl::TSpeedButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) {
        b->SetParent(pnlBotoes);
        botoes->addWidget(b->Widget());
    }
    botoes->addStretch();
    pendentes->addWidget(pnlBotoes->Widget());
    auto* descartados = new QVBoxLayout(tabDescartados->Widget());
    cxGridDescartados->SetParent(tabDescartados);
    descartados->addWidget(cxGridDescartados->Widget(), 1);

    // The handlers are attached after the set-up, so choosing the initial filter above cannot open
    // the queries before the form is shown.
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    rdgTipoFiltro->OnClick = [this](vcl::TObject* s) { rdgTipoFiltroClick(s); };
    Q_Pendentes->AfterOpen = [this](data::TDataSet* d) { Q_PendentesAfterOpen(d); };
    Q_Descartados->AfterOpen = [this](data::TDataSet* d) { Q_DescartadosAfterOpen(d); };
    btnSelecionarTodos->OnClick = [this](vcl::TObject* s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](vcl::TObject* s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](vcl::TObject* s) { btnInverterSelecaoClick(s); };
    btnDescartar->OnClick = [this](vcl::TObject* s) { btnDescartarClick(s); };
    // The menu items share the handlers of the toolbar buttons, and those handlers test the
    // button's state on behalf of both.
    Descartar1->OnClick = [this](vcl::TObject* s) { btnDescartarClick(s); };
    btnRecuperar->OnClick = [this](vcl::TObject* s) { btnRecuperarClick(s); };
    Recuperar1->OnClick = [this](vcl::TObject* s) { btnRecuperarClick(s); };
    Created();
}

TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() = default;

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    pgcCortes->SetActivePage(tabPendentes);
    AbreListas();
}

// Reloads both lists from the order's current values and the chosen filter. Reading the two
// together lets a cut that was just discarded leave one list and appear in the other. Ticks do not
// survive, since the query returns FLAG as 0.
void TF_DigitacaoPedidoListaCortesProdutos::AbreListas()
{
    data::TCustomQuery* pedido = F_DigitacaoPedidoDetalhe->MainTable;
    // An order with no client yet gives 0, which the queries take as no client filter.
    auto valor = [pedido](const char* nome) {
        data::TField* f = pedido->FindField(QLatin1String(nome));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    for (data::TQuery* q : {Q_Pendentes, Q_Descartados}) {
        q->Close();
        // A radio group with nothing chosen has index -1; it is raised to 0 so that it behaves
        // like the unfiltered choice.
        forms::Vincula(*q,
            {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}, {"SEQUENCIAL_PEDIDO", valor("SEQUENCIAL_PEDIDO")},
                {"LISTA_PEDIDOS", std::max(rdgTipoFiltro->ItemIndex(), 0)}});
        // Only the pending query has this parameter, for its stock lookup; FindParam lets the
        // shared loop pass over the discarded query.
        if (data::TParam* empresa = q->Params().FindParam(QStringLiteral("CODIGO_EMPRESA")))
            empresa->SetAsFloat(valor("CODIGO_EMPRESA"));
        q->Open();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(vcl::TObject*)
{
    AbreListas();
}

// The popup menu items are not switched here; their handlers stop when the matching button is
// disabled.
void TF_DigitacaoPedidoListaCortesProdutos::HabilitaControles(bool habilita)
{
    for (vcl::TSpeedButton* b :
        {btnRecuperar, btnDescartar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->SetEnabled(habilita);
}

// Runs after every opening, so the buttons follow the list just loaded. The formats are set again
// each time on the fields of the open dataset, matching the decimals to which the query rounds
// weights and totals.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(data::TDataSet* DataSet)
{
    HabilitaControles(!DataSet->IsEmpty());
    const struct
    {
        const char* campo;
        const char* formato;
    } formatos[] = {{"VALOR_UNITARIO", "###,##0.0000"}, {"VALOR_TOTAL_ITEM", "###,##0.00"},
        {"PESO_CORTE", "###,##0.000"}, {"DISPONIVEL_PESO", "###,##0.000"}};
    for (const auto& f : formatos)
        DataSet->FieldByName(QLatin1String(f.campo))->SetDisplayFormat(QLatin1String(f.formato));
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    DataSet->FieldByName(QStringLiteral("PESO_CORTE"))->SetDisplayFormat(QStringLiteral("###,##0.000"));
}

// Every row the grid shows, in its order and filter, located in the data by its item.
void TF_DigitacaoPedidoListaCortesProdutos::Marca(enum Marca marca)
{
    vcl::TcxGridViewData* linhas = cxGridPendentesDBTV->ViewData();
    // Rows inside a collapsed group are not among the view's rows, so groups are opened first to
    // have their items marked too.
    linhas->Expand(true);
    vcl::TcxGridDBDataController* controle = cxGridPendentesDBTV->DataController();
    data::TField* chave = Q_Pendentes->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    // The keys are collected before anything is edited. The loop below moves the dataset's cursor
    // and changes FLAG, and a grid sorted or filtered by that column could shift its row positions
    // halfway through.
    QList<rtl::Variant> itens;
    for (int i = 0; i < linhas->RowCount(); ++i)
        itens << controle->FieldValue(linhas->Rows(i).RecordIndex(), chave);
    for (const rtl::Variant& item : itens) {
        if (!Q_Pendentes->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item))
            continue;
        data::TField* flag = Q_Pendentes->FieldByName(QStringLiteral("FLAG"));
        const int atual = flag->AsInteger();
        Q_Pendentes->Edit();
        // Inverting is 1 minus the current value, so 1 becomes 0 and 0 becomes 1; this relies on
        // FLAG holding nothing else.
        flag->SetAsInteger(marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : 1 - atual);
        Q_Pendentes->Post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(vcl::TObject*)
{
    Marca(Marca::Todos);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(vcl::TObject*)
{
    Marca(Marca::Nenhum);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(vcl::TObject*)
{
    Marca(Marca::Inverte);
}

// Collects the ticked items, writes their keys under key 19 and returns them. With comEstoque,
// items lacking stock in either weight or boxes are left out of the keys and of valor, but
// marcados still counts them: three ticks with one item out of stock give marcados 3 and two keys.
// Both output pointers may be null.
QList<double> TF_DigitacaoPedidoListaCortesProdutos::Selecionados(
    bool comEstoque, double* valor, int* marcados)
{
    // Key 19 is emptied even when nothing turns out to be chosen; otherwise the items of an
    // earlier selection would still be there for the next statement that reads it.
    LimpaClausulaIn(this, 19);
    QList<double> itens;
    QList<rtl::Variant> chaves;
    double total = 0;
    int n = 0;
    // A tick still being edited is posted first, so that it is settled before the loop moves off
    // its row.
    if (Q_Pendentes->State() == data::dsEdit)
        Q_Pendentes->Post();
    // The loop runs the visible cursor to the end, so the user's row is remembered here and
    // restored afterwards.
    const data::TBookmark atual = Q_Pendentes->GetBookmark();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        if (NumeroCampo(Q_Pendentes, "FLAG") != 1)
            continue;
        ++n;
        if (comEstoque
            && !(NumeroCampo(Q_Pendentes, "DISPONIVEL_PESO") > 0
                && NumeroCampo(Q_Pendentes, "DISPONIVEL_CAIXA") > 0))
            continue;
        itens << NumeroCampo(Q_Pendentes, "SEQUENCIAL_ITEM_PEDIDO");
        chaves << rtl::Variant(itens.last());
        // This adds the value of the whole remaining cut, even if the stock covers just part of
        // it.
        total += NumeroCampo(Q_Pendentes, "VALOR_TOTAL_ITEM");
    }
    if (atual)
        Q_Pendentes->GotoBookmark(atual);
    if (!chaves.isEmpty())
        InsereClausulaIn(this, 19, chaves);
    // The -2 rounds to hundredths, for example 150.126 to 150.13.
    if (valor)
        *valor = rtl::RoundTo(total, -2);
    if (marcados)
        *marcados = n;
    return itens;
}

// Discards the ticked cuts after a confirmation. Stock plays no part, so Selecionados is asked for
// every tick. That call also fills key 19, on which the UPDATE depends, so it has to stay ahead of
// the write even though its list is only tested for being empty.
void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(vcl::TObject*)
{
    // The popup menu reaches this handler even while the button is disabled, as it is when the
    // pending list is empty.
    if (!btnDescartar->Enabled())
        return;
    vcl::TApplication* app = Application();
    if (Selecionados(false, nullptr, nullptr).isEmpty()) {
        app->MessageDlg(QStringLiteral("Não há itens selecionados para realizar o descarte!"), vcl::mtWarning,
            {vcl::mbOK});
        return;
    }
    if (app->MessageDlg(
            QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                           "resgatado. Confirma Operação?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    GravaCorte(*Q_Pendentes->Database(), [this] {
        // Date and user are set in one statement because the two lists test both columns; an item
        // with only one of them would show up in neither.
        auto q = Consulta(this, QStringLiteral(R"(UPDATE /*PRG #8959*/ VORTA_VEN.ITEM_PEDIDO
   SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER
 WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN
                                   WHERE CHAVE = 19))"));
        q->ExecSQL();
    });
    AbreListas();
}

// Brings the ticked cuts that have stock back into the order. Selecionados must come first: it
// supplies the value for the limit check and the keys that Recupera reads. The result of the limit
// check is not looked at here, so only an exception from it stops the recovery.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(vcl::TObject*)
{
    if (!btnRecuperar->Enabled())
        return;
    double valor = 0;
    int marcados = 0;
    Selecionados(true, &valor, &marcados);
    // The client's limits, with what is about to come back.
    F_DigitacaoPedidoDetalhe->ValidaLimitesCliente(valor);
    if (marcados == 0) {
        Application()->MessageDlg(
            QStringLiteral("Não há itens selecionados para recuperar!"), vcl::mtWarning, {vcl::mbOK});
        return;
    }
    Recupera();
    AbreListas();
    Close();
}

// Each cut of key 19 comes back as what the stock holds of its remainder,
// in the cut item's unit: that amount joins one item of the order (the
// first of that product and unit, or a new one) and is recorded as taken
// back, so the remainder shrinks by exactly what came back and no cut is
// taken back twice.
void TF_DigitacaoPedidoListaCortesProdutos::Recupera()
{
    data::TDatabase* base = Q_Pendentes->Database();
    const double pedido
        = F_DigitacaoPedidoDetalhe->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    const double empresa
        = F_DigitacaoPedidoDetalhe->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    auto consulta = [this](const QString& sql) {
        auto q = kalder2::Consulta(this, sql);
        return q;
    };
    GravaCorte(*base, [&] {
        // Remainder and stock are read again from the database instead of being taken from the
        // grid, whose figures date from the last opening of the list.
        auto cortes = consulta(QStringLiteral(
            R"(SELECT /*PRG #8959*/ IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_PRODUTO,
       NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0) RESTANTE,
       IT.VALOR_UNITARIO, IT.MODO_EMBARQUE, IT.VALOR_UNITARIO_TABELA, IT.TIPO_UNIDADE_MEDIDA,
       IT.PESO_MEDIO_ESTOQUE, S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,
       S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO
  FROM VORTA_VEN.ITEM_PEDIDO IT, VORTA_VEN.PRODUTO P,
       TABLE(VORTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, 0, P.CODIGO_MATERIAL,
           TRUNC(SYSDATE))) S
 WHERE P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
   AND IT.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 19)
 ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO)"));
        cortes->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        cortes->Open();
        for (; !cortes->Eof(); cortes->Next()) {
            // Unit P compares weight with weight and any other unit compares boxes with boxes, so
            // the remainder and the stock are always in the same unit.
            const bool peso = cortes->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString()
                == QStringLiteral("P");
            const double disponivel
                = NumeroCampo(cortes.get(), peso ? "DISPONIVEL_PESO" : "DISPONIVEL_CAIXA");
            // With 100 cut, 30 already taken back and 50 in stock, the remainder is 70 and 50 come
            // back; the other 20 stay pending for a later recovery.
            const double volta = std::min(NumeroCampo(cortes.get(), "RESTANTE"), disponivel);
            // Without stock or remainder the cut is passed over with nothing written, so it keeps
            // its place in the pending list.
            if (volta <= 0)
                continue;
            const double cortado = NumeroCampo(cortes.get(), "SEQUENCIAL_ITEM_PEDIDO");
            // The unit is part of the search so that kilos are never added to boxes. NVL is needed
            // on ROTULO because comparing null with a text is not true in SQL, and items without a
            // label would be missed. If the cut belongs to this same order, the item found may be
            // the cut item itself.
            auto alvo = consulta(
                QStringLiteral(R"(SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) ITEM FROM VORTA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA
   AND NVL(ROTULO, ' ') <> 'CANCELADO')"));
            forms::Vincula(*alvo,
                {{"SEQUENCIAL_PEDIDO", pedido},
                    {"SEQUENCIAL_PRODUTO",
                        cortes->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value()},
                    {"TIPO_UNIDADE_MEDIDA",
                        cortes->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->Value()}});
            alvo->Open();
            // MIN without grouping returns one row even when nothing matches, so a null value, not
            // an empty result, means that the order has no such item.
            if (!alvo->Fields(0)->IsNull()) {
                // Both expressions read the QUANTIDADE from before the update: 20 in the item and
                // 50 coming back store 70 and leave EXPEDIDO at 0. The price is not touched, so
                // the amount joins at the price that the order's item already has.
                auto soma = consulta(QStringLiteral(R"(UPDATE /*PRG #8959*/ VORTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = NVL(QUANTIDADE, 0) + :QUANTIDADE,
       EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) + :QUANTIDADE = 0 THEN 1 ELSE 0 END
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
                forms::Vincula(
                    *soma, {{"QUANTIDADE", volta}, {"SEQUENCIAL_ITEM_PEDIDO", alvo->Fields(0)->AsFloat()}});
                soma->ExecSQL();
            } else {
                // The new item takes price, shipping mode and average weight from the cut item,
                // and its original quantity starts equal to the amount coming back.
                auto novo = consulta(QStringLiteral(
                    R"(INSERT /*PRG #8959*/ INTO VORTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,
  CODIGO_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO,
  MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE, EXPEDIDO)
VALUES (VORTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PRODUTO, :CODIGO_PRODUTO,
  :SEQUENCIAL_PEDIDO, :QUANTIDADE, :QUANTIDADE, :VALOR_UNITARIO, :MODO_EMBARQUE,
  :VALOR_UNITARIO_TABELA, :TIPO_UNIDADE_MEDIDA, :PESO_MEDIO_ESTOQUE, 0))"));
                // These columns are copied as variants rather than through NumeroCampo, which
                // would turn a null into 0 and cannot carry text.
                for (const char* c :
                    {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "VALOR_UNITARIO", "MODO_EMBARQUE",
                        "VALOR_UNITARIO_TABELA", "TIPO_UNIDADE_MEDIDA", "PESO_MEDIO_ESTOQUE"})
                    novo->ParamByName(QLatin1String(c))
                        ->SetValue(cortes->FieldByName(QLatin1String(c))->Value());
                forms::Vincula(*novo, {{"SEQUENCIAL_PEDIDO", pedido}, {"QUANTIDADE", volta}});
                novo->ExecSQL();
            }
            NoModoReplicacao(*base, [&] {
                // Guarded by the remainder read above: a cut taken back
                // meanwhile by another session fails the whole recovery.
                auto resgate = consulta(QStringLiteral(R"(UPDATE /*PRG #8959*/ VORTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + :QUANTIDADE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND NVL(QUANTIDADE_CORTE, 0) - NVL(QUANTIDADE_RESGATADA, 0) >= :QUANTIDADE)"));
                // This records the amount on the item that was cut, not on the item of the order
                // that received it.
                forms::Vincula(*resgate, {{"QUANTIDADE", volta}, {"SEQUENCIAL_ITEM_PEDIDO", cortado}});
                resgate->ExecSQL();
                // No row is updated when less than volta is left. If 50 were to come back from a
                // remainder of 70 and another session has since taken 40, only 30 remain, the
                // condition fails and the exception leaves the block passed to GravaCorte.
                if (resgate->RowsAffected() != 1)
                    throw rtl::Exception(QStringLiteral("O corte do item ") + QString::number(cortado, 'f', 0)
                        + QStringLiteral(" já foi resgatado por outro usuário."));
            });
        }
    });
}

} // namespace kalder2
