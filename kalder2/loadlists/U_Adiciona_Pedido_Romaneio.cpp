// The load-list window: its components, the candidate and list queries,
// removing, positions, the filters, sorting and closing. Adding is in
// U_Adiciona_Pedido_RomaneioInclusao.cpp, sending in ..._RomaneioEnvio.cpp.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/UnitOfWork.h"
#include "data/Query.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/Recusa.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace kalder2 {

namespace {

// Shared by the hint of the candidate grid and by the refusal in b_RemoveClick when no row of the
// list is selected, so both tell the user the same thing.
const QString kSelecione = QStringLiteral(
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");

// One grid column. campo goes through QLatin1String, so it must stay plain ASCII, while titulo is
// read with fromUtf8 and may carry accents.
struct Coluna
{
    const char* campo;
    const char* titulo;
};

// The grids' columns; the sixth shows the client's trade or legal name.
const Coluna kCandidatosLivre[]
    = {{"NUMERO_PEDIDO", "Pedido"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTREGA", "Entrega"},
        {"VALOR_TOTAL", "Valor"}, {"CODIGO_CLIENTE", "Código"}, {"FANTASIA", "Nome Fantasia Cliente"},
        {"LOCAL_ENTREGA", "Local de Entrega"}, {"CODIGO_MODALIDADE_FRETE", "Frete"}, {"CEP", "CEP"},
        {"CIDADE", "Cidade"}, {"UF", "UF"}, {"BAIRRO", "Bairro"}, {"DESCRICAO_COMPOSICAO", "Tipo Comissão"},
        {"DATA_ENTREGA", "Previsão Embarque"}, {"PESO_TOTAL_PEDIDO", "Peso Pedido"}};
// FANTASIA has to stay at index 5 here and in the three other tables, because
// rdgNomeSocialRazaoSocialClick swaps field and caption by that index. DATA_ENTREGA appears twice,
// as "Entrega" and as "Previsão Embarque", so both columns show the same value.
const Coluna kCandidatosCarregamento[] = {{"NUMERO_PEDIDO", "Pedido"}, {"DATA_ENTREGA", "Entrega"},
    {"DATA_EMISSAO", "Emissão"}, {"VALOR_TOTAL", "Valor"}, {"CODIGO_CLIENTE", "Código"},
    {"FANTASIA", "Nome Fantasia Cliente"}, {"LOCAL_ENTREGA", "Local de Entrega"}, {"FRETE", "Frete"},
    {"CEP", "CEP"}, {"CIDADE", "Cidade"}, {"UF", "UF"}, {"BAIRRO", "Bairro"},
    {"DATA_ENTREGA", "Previsão Embarque"}, {"PESO_TOTAL_PEDIDO", "Peso Pedido"}};
const Coluna kListaLivre[] = {{"ORDEM_CARREGAMENTO", "Ord."}, {"NUMERO_PEDIDO", "Pedido"},
    {"DATA_EMISSAO", "Emissão"}, {"VALOR_TOTAL", "Valor"}, {"CODIGO_CLIENTE", "Código"},
    {"FANTASIA", "Nome Fantasia Cliente"}, {"LOCAL_ENTREGA", "Local de Entrega"},
    {"CODIGO_MODALIDADE_FRETE", "Frete"}, {"DATA_ENTREGA", "Previsão Embarque"}, {"CIDADE", "Cidade"},
    {"UF", "UF"}, {"BAIRRO", "Bairro"}, {"PESO_TOTAL_PEDIDO", "Peso Pedido"}};
// Differs from the free list in more than the order of the columns: the freight comes from FRETE,
// not from CODIGO_MODALIDADE_FRETE, so the two tables cannot be exchanged without their
// statements.
const Coluna kListaCarregamento[]
    = {{"ORDEM_CARREGAMENTO", "Ord."}, {"NUMERO_PEDIDO", "Pedido"}, {"DATA_EMISSAO", "Emissão"},
        {"VALOR_TOTAL", "Valor"}, {"CODIGO_CLIENTE", "Código"}, {"FANTASIA", "Nome Fantasia Cliente"},
        {"LOCAL_ENTREGA", "Local de Entrega"}, {"FRETE", "Frete"}, {"CIDADE", "Cidade"}, {"UF", "UF"},
        {"BAIRRO", "Bairro"}, {"DATA_ENTREGA", "Previsão Embarque"}, {"PESO_TOTAL_PEDIDO", "Peso Pedido"}};

// How many characters the columns of short values take, so that a grid
// half a small screen wide shows an order up to its value; the others keep
// the width of their field.
struct Largura
{
    const char* campo;
    int caracteres;
};
// Looked up by field name, so one entry serves every grid that shows the field, and both columns
// when a grid shows it twice, as with DATA_ENTREGA.
const Largura kLarguras[]
    = {{"ORDEM_CARREGAMENTO", 3}, {"NUMERO_PEDIDO", 7}, {"DATA_EMISSAO", 10}, {"DATA_ENTREGA", 10},
        {"VALOR_TOTAL", 10}, {"CODIGO_CLIENTE", 6}, {"CEP", 9}, {"UF", 2}, {"PESO_TOTAL_PEDIDO", 11}};

// Appends one grid column per table entry, in table order. The array comes by reference so that N
// is deduced from the table and no length has to be passed. Columns already in the grid stay, so a
// second call needs a Clear() first.
template <std::size_t N> void Colunas(vcl::TDBGrid* grid, const Coluna (&colunas)[N])
{
    for (const Coluna& c : colunas) {
        vcl::TColumn* col = grid->Columns()->Add();
        col->SetFieldName(QLatin1String(c.campo));
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        // The width is the larger of two: the characters asked for in kLarguras, and the caption
        // in pixels plus 12 for its margins. UF asks for 2 characters, for example, but still gets
        // at least the room its title needs. A field without an entry never reaches SetWidth.
        for (const Largura& l : kLarguras) {
            // Never narrower than its caption.
            if (qstrcmp(l.campo, c.campo) == 0)
                col->SetWidth(std::max(grid->CharWidth(l.caracteres),
                    grid->fontMetrics().horizontalAdvance(col->Title()->Caption()) + 12));
        }
    }
}

// Called from both AfterOpen handlers, once the fields of the result exist. FindField is used so
// that a dataset without one of the two fields is passed over. A value of 1234.5 shows with a
// thousands separator and two decimals, a weight of 1234.5 with three.
void Formatos(data::TDataSet* d)
{
    if (data::TField* f = d->FindField(QStringLiteral("VALOR_TOTAL")))
        f->SetDisplayFormat(QStringLiteral(",0.00"));
    if (data::TField* f = d->FindField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        f->SetDisplayFormat(QStringLiteral("###,###0.000"));
}

} // namespace

// Delegates the whole construction and calls Created() only when components, queries and handlers
// are in place. The three-argument constructor does not make that call, so whoever builds the
// window through it has to.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(
    rtl::TComponent* owner, const TFiltroListaPedidos& filtro)
    : TF_AdicionaPedidoRomaneio(owner, filtro, TVarianteRomaneio::Livre)
{
    Created();
}

// The steps depend on their order: the components come first, then the queries, then Dispoe, which
// needs both to bind the grids. The event handlers come last, so that values set while laying out,
// such as the first choice of rdgNomeSocialRazaoSocial, do not run a handler on a window that is
// half built.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(
    rtl::TComponent* owner, const TFiltroListaPedidos& filtro, TVarianteRomaneio variante)
    : TF_Single_Form5(owner)
    , filtro_(filtro)
    , variante_(variante)
{
    const bool livre = Livre();
    b_enviar = forms::NovoBotao(this, livre ? QStringLiteral("b_enviar") : QStringLiteral("b_Enviar"),
        QStringLiteral("&Enviar Expedição"), QStringLiteral("Enviar romaneio para expedição"), ToolBar1);
    b_Romaneio = forms::NovoBotao(this, QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"),
        QStringLiteral("Romaneios pendentes"), ToolBar1);
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Label1 = forms::NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Observações"));
    Edit1 = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Edit1"));
    chkMeusPedidos = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("chkMeusPedidos"));
    CHK_FiltroData = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("CHK_FiltroData"));
    EDT_DataInicial = rtl::Novo<vcl::TDateTimePicker>(this, QStringLiteral("EDT_DataInicial"));
    EDT_DataFinal = rtl::Novo<vcl::TDateTimePicker>(this, QStringLiteral("EDT_DataFinal"));
    B_Filtrar = forms::NovoBotao(this, QStringLiteral("B_Filtrar"), QStringLiteral("Filtrar"), QString());
    rdgNomeSocialRazaoSocial = rtl::Novo<vcl::TRadioGroup>(this, QStringLiteral("rdgNomeSocialRazaoSocial"));
    GroupBox1 = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBox1"));
    DBGrid1 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid1"));
    Panel_Transferencia = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Transferencia"));
    // A letter beside each arrow, so that the keyboard reaches them (Alt+A, T, R, O).
    b_Adiciona_Todos = forms::NovoBotao(this, QStringLiteral("b_Adiciona_Todos"),
        QStringLiteral("Adiciona &Todos >>"), QStringLiteral("Adiciona todos os pedidos ao romaneio"));
    b_Adiciona = forms::NovoBotao(this, QStringLiteral("b_Adiciona"), QStringLiteral("&Adiciona >"),
        QStringLiteral("Adiciona os pedidos selecionados ao romaneio"));
    b_Remove_Todos = forms::NovoBotao(this, QStringLiteral("b_Remove_Todos"),
        QStringLiteral("Remove T&odos <<"), QStringLiteral("Remove todos os pedidos do romaneio"));
    b_Remove = forms::NovoBotao(this, QStringLiteral("b_Remove"), QStringLiteral("&Remove <"),
        QStringLiteral("Remove os pedidos selecionados do romaneio"));
    GroupBox2 = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBox2"));
    DBGrid2 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid2"));
    Panel_Ordem = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Ordem"));
    b_Sobe = forms::NovoBotao(this, QStringLiteral("b_Sobe"), QStringLiteral("Sobe"), QString());
    b_Desce = forms::NovoBotao(this, QStringLiteral("b_Desce"), QStringLiteral("Desce"), QString());
    Label2 = forms::NovoRotulo(this, QStringLiteral("Label2"), QStringLiteral("Quantidade Pedidos"));
    Label4 = forms::NovoRotulo(this, QStringLiteral("Label4"), QStringLiteral("0"));
    Label3 = forms::NovoRotulo(this, QStringLiteral("Label3"), QStringLiteral("Peso"));
    // Weights read in the workstation's decimal separator, as the filled list shows them.
    Label5 = forms::NovoRotulo(this, QStringLiteral("Label5"), rtl::FormatFloat(QStringLiteral("0.000"), 0));
    // Has to precede Dispoe, which binds the grids to DS_Pedidos and DS_Pedido_Romaneio, and the
    // handlers below, which are attached to the query objects created here.
    CriaConsultas();

    SetName(livre ? QStringLiteral("F_AdicionaPedidoRomaneio")
                  : QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
    SetCaption(livre ? QStringLiteral("Adiciona Pedido ao Romaneio") : QStringLiteral("-"));
    resize(1200, 700);
    SetWindowState(vcl::wsMaximized);
    // No list is open yet, so there is nothing to send or remove. b_RomaneioClick turns sending
    // on, and Q_Pedido_RomaneioAfterOpen turns removing on as soon as rows arrive.
    b_enviar->SetEnabled(false);
    b_Romaneio->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
    b_Remove->SetEnabled(false);

    Dispoe();

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnCloseQuery = [this](vcl::TObject* s, bool& c) { FormCloseQuery(s, c); };
    // Only the free window has the "only my orders" switch, so only there is the matching
    // parameter filled before each opening.
    if (livre)
        Q_Pedidos->BeforeOpen = [this](data::TDataSet* d) { Q_PedidosBeforeOpen(d); };
    Q_Pedidos->AfterOpen = [this](data::TDataSet* d) { Q_PedidosAfterOpen(d); };
    Q_Pedido_Romaneio->AfterOpen = [this](data::TDataSet* d) { Q_Pedido_RomaneioAfterOpen(d); };
    Q_Pedido_Romaneio->AfterScroll = [this](data::TDataSet* d) { Q_Pedido_RomaneioAfterScroll(d); };
    b_Adiciona->OnClick = [this](vcl::TObject* s) { b_AdicionaClick(s); };
    b_Adiciona_Todos->OnClick = [this](vcl::TObject* s) { b_Adiciona_TodosClick(s); };
    b_Remove->OnClick = [this](vcl::TObject* s) { b_RemoveClick(s); };
    b_Remove_Todos->OnClick = [this](vcl::TObject* s) { b_Remove_TodosClick(s); };
    b_Sobe->OnClick = [this](vcl::TObject* s) { b_SobeClick(s); };
    b_Desce->OnClick = [this](vcl::TObject* s) { b_DesceClick(s); };
    b_Romaneio->OnClick = [this](vcl::TObject* s) { b_RomaneioClick(s); };
    b_enviar->OnClick = [this](vcl::TObject* s) { b_enviarClick(s); };
    chkMeusPedidos->OnClick = [this](vcl::TObject* s) { chkMeusPedidosClick(s); };
    CHK_FiltroData->OnClick = [this](vcl::TObject* s) { CHK_FiltroDataClick(s); };
    B_Filtrar->OnClick = [this](vcl::TObject* s) { B_FiltrarClick(s); };
    rdgNomeSocialRazaoSocial->OnClick = [this](vcl::TObject* s) { rdgNomeSocialRazaoSocialClick(s); };
    DBGrid1->OnTitleClick = [this](vcl::TColumn* c) { DBGrid1TitleClick(c); };
    // The list sorts by a click on its titles only in the window with loading order; in the free
    // window such a click has no handler.
    if (!livre)
        DBGrid2->OnTitleClick = [this](vcl::TColumn* c) { DBGrid2TitleClick(c); };
    DBGrid1->OnDblClick = [this](vcl::TObject* s) { DBGrid1DblClick(s); };
}

TF_AdicionaPedidoRomaneio::~TF_AdicionaPedidoRomaneio() = default;

// The statements of the window, in its variant, with their program tags.
void TF_AdicionaPedidoRomaneio::CriaConsultas()
{
    // Replaces %1 in the statements built below. An added statement that uses .arg(tag) must not
    // hold another %1 or %2 that is meant to stay.
    const QString tag = TagRomaneio(variante_);
    // The one candidate query that is bound to the grid. It starts without a text; the four
    // queries after it serve as stores, and their text is copied into this one according to
    // grouping and date filter. Grid, handlers and data source therefore stay attached when the
    // filter changes.
    Q_Pedidos = NovaQuery(this, QStringLiteral("Q_Pedidos"), QString());
    Q_PedidosRegiao = NovaQuery(this, QStringLiteral("Q_PedidosRegiao"),
        SqlPedidosCandidatos(variante_, TAgrupamentoPedidos::Regiao, false));
    Q_PedidosEquipe = NovaQuery(this, QStringLiteral("Q_PedidosEquipe"),
        SqlPedidosCandidatos(variante_, TAgrupamentoPedidos::Equipe, false));
    Q_PedidoRegiaoFiltroData = NovaQuery(this, QStringLiteral("Q_PedidoRegiaoFiltroData"),
        SqlPedidosCandidatos(variante_, TAgrupamentoPedidos::Regiao, true));
    Q_PedidoEquipeFiltroData = NovaQuery(this, QStringLiteral("Q_PedidoEquipeFiltroData"),
        SqlPedidosCandidatos(variante_, TAgrupamentoPedidos::Equipe, true));
    DS_Pedidos = forms::NovaFonte(this, QStringLiteral("DS_Pedidos"), Q_Pedidos);
    Q_Pedido_Romaneio = NovaQuery(this, QStringLiteral("Q_Pedido_Romaneio"), SqlPedidoRomaneio(variante_));
    DS_Pedido_Romaneio = forms::NovaFonte(this, QStringLiteral("DS_Pedido_Romaneio"), Q_Pedido_Romaneio);
    Q_OrdemCarregamento = NovaQuery(this, QStringLiteral("Q_OrdemCarregamento"),
        QStringLiteral(
            R"(select %1 max(ordem_carregamento) ordem_carregamento from vorta_ven.pedido where sequencial_romaneio = :sequencial_romaneio)")
            .arg(tag));
    // Counts the orders of a list whose representative and client are the same entity (equal
    // ID_ENTIDADE) and whose commission type has composition 'R'. The result is 0, not an empty
    // set, when none match.
    Q_Marchant = NovaQuery(this, QStringLiteral("Q_Marchant"),
        QStringLiteral(R"(SELECT %1 COUNT(1) QUANTIDADE
  FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_FIN.REPRESENTANTE R ON P.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
  JOIN VORTA_FIN.CLIENTE CLI ON P.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE
  JOIN VORTA_FIN.TIPO_COMISSAO T ON R.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO
 WHERE R.ID_ENTIDADE = CLI.ID_ENTIDADE AND T.COMPOSICAO = 'R'
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)")
            .arg(tag));
    // The aggregates reduce the whole list to one row: a single order with status 'E' or 'R' is
    // enough to make POSSUI_ROTEIRIZACAO 1. The LEFT JOIN with NVL counts an order without an
    // integration row as 'P', so it does not lock the list. ROTEIRIZADOR comes from the company's
    // parameters and not from the orders.
    Q_VerificaRoteirizacao = NovaQuery(
        this, QStringLiteral("Q_VerificaRoteirizacao"), QStringLiteral(R"(SELECT TMP.POSSUI_ROTEIRIZACAO,
       DECODE(TMP.POSSUI_ROTEIRIZACAO, 1, TMP.DESCRICAO_ROTEIRIZACAO, '') DESCRICAO_ROTEIRIZACAO,
       TMP.ROTEIRIZADOR
  FROM (SELECT MAX(CASE WHEN (NVL(PI.SITUACAO_INTEGRACAO, 'P') = 'E') OR (NVL(PI.SITUACAO_INTEGRACAO, 'P') = 'R')
                        THEN 1 ELSE 0 END) POSSUI_ROTEIRIZACAO,
               MAX(DECODE(NVL(PR.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Integrado pleo Roteirizador',
                          2, 'Integrado pleo Roteirizador Visilog', 3, 'Integrado pleo Pathfind', ''))
                   DESCRICAO_ROTEIRIZACAO,
               MAX(DECODE(NVL(PR.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Roteirizador', 2, 'Roteirizador Visilog',
                          3, 'Pathfind', '')) ROTEIRIZADOR
          FROM VORTA_VEN.PEDIDO PE
          JOIN VORTA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = PE.CODIGO_EMPRESA
          LEFT JOIN VORTA_VEN.PEDIDO_INTEGRACAO PI ON PI.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
         WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) TMP)"));
    // Walks the list from the last position to the first and numbers again from 1, so positions 1,
    // 2, 5 become 3, 2, 1 and gaps close on the way. The block holds no COMMIT, so the caller
    // decides on the transaction. The query is created for the free window only; code for the
    // other variant must not touch the pointer.
    if (Livre())
        Q_Inverte_Ordem = NovaQuery(this, QStringLiteral("Q_Inverte_Ordem"),
            QStringLiteral(
                R"(BEGIN DECLARE v_nova_ordem NUMBER := 1; BEGIN FOR reg IN ( SELECT /*PRG# 0231*/ sequencial_pedido FROM vorta_ven.pedido WHERE sequencial_romaneio = :p_sequencial_romaneio ORDER BY ordem_carregamento DESC ) LOOP UPDATE /*PRG# 0231*/ vorta_ven.pedido SET ordem_carregamento = v_nova_ordem WHERE sequencial_pedido = reg.sequencial_pedido; v_nova_ordem := v_nova_ordem + 1; END LOOP; END; END;)"));
}

// The filters above, the candidates and the list side by side with their buttons.
void TF_AdicionaPedidoRomaneio::Dispoe()
{
    const bool livre = Livre();
    auto* topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(4, 4, 4, 4);
    Panel1->SetBevelOuter(vcl::bvNone);
    Panel1->SetCaption(QString());
    chkMeusPedidos->SetCaption(QStringLiteral("Visualizar Somente  meus Pedidos"));
    // The switch is hidden in the window with loading order, where no handler passes its state to
    // the query either.
    chkMeusPedidos->SetVisible(livre);
    CHK_FiltroData->SetCaption(QStringLiteral("Data Entrega"));
    rdgNomeSocialRazaoSocial->SetCaption(QStringLiteral("Identificar clientes por"));
    rdgNomeSocialRazaoSocial->SetColumns(2);
    rdgNomeSocialRazaoSocial->Items()->Add(QStringLiteral("Nome Fantasia"));
    rdgNomeSocialRazaoSocial->Items()->Add(QStringLiteral("Razão Social"));
    rdgNomeSocialRazaoSocial->SetItemIndex(0);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             chkMeusPedidos, CHK_FiltroData, EDT_DataInicial, EDT_DataFinal, B_Filtrar})
        c->SetParent(Panel1);
    topo->addStretch(1);
    // The observations and the client-name switch on a line of their own, so that
    // the filters keep their captions whole.
    auto* observacoes = new QHBoxLayout;
    observacoes->setContentsMargins(4, 4, 4, 0);
    observacoes->addWidget(Label1->Widget());
    observacoes->addWidget(Edit1->Widget(), 1);
    observacoes->addWidget(rdgNomeSocialRazaoSocial->Widget());
    LayoutJanela()->addLayout(observacoes);
    Panel1->SetParent(this);

    auto* centro = new QHBoxLayout;
    LayoutJanela()->addLayout(centro, 1);
    GroupBox1->SetCaption(QStringLiteral("Pedidos"));
    new QVBoxLayout(GroupBox1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(
        DBGrid1->Options() | vcl::dgRowSelect | vcl::dgMultiSelect | vcl::dgAlwaysShowSelection);
    DBGrid1->SetHint(kSelecione);
    DBGrid1->SetParent(GroupBox1);
    Colunas(DBGrid1, kCandidatosLivre);
    if (!livre) {
        // Colunas only appends, so the free window's columns go before the other set comes in.
        // Otherwise the grid would show both sets, and index 5 would still be a column of the
        // first.
        DBGrid1->Columns()->Clear();
        Colunas(DBGrid1, kCandidatosCarregamento);
    }
    new QVBoxLayout(Panel_Transferencia);
    Panel_Transferencia->SetBevelOuter(vcl::bvNone);
    Panel_Transferencia->SetCaption(QString());
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove})
        c->SetParent(Panel_Transferencia);
    GroupBox2->SetCaption(QStringLiteral("Romaneio"));
    new QVBoxLayout(GroupBox2);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetOptions(
        DBGrid2->Options() | vcl::dgRowSelect | vcl::dgMultiSelect | vcl::dgAlwaysShowSelection);
    DBGrid2->SetParent(GroupBox2);
    if (livre)
        Colunas(DBGrid2, kListaLivre);
    else
        Colunas(DBGrid2, kListaCarregamento);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label2, Label4, Label3, Label5})
        c->SetParent(GroupBox2);
    new QVBoxLayout(Panel_Ordem);
    Panel_Ordem->SetBevelOuter(vcl::bvNone);
    Panel_Ordem->SetCaption(QString());
    b_Sobe->SetParent(Panel_Ordem);
    b_Desce->SetParent(Panel_Ordem);
    // Only the two group boxes have a stretch factor, and an equal one, so they share the width
    // that the button panels leave over.
    centro->addWidget(GroupBox1, 1);
    centro->addWidget(Panel_Transferencia);
    centro->addWidget(GroupBox2, 1);
    centro->addWidget(Panel_Ordem);
    for (vcl::TWinControl* c :
        std::initializer_list<vcl::TWinControl*>{GroupBox1, Panel_Transferencia, GroupBox2, Panel_Ordem})
        c->Widget()->setParent(this);

    DBGrid1->SetDataSource(DS_Pedidos);
    DBGrid2->SetDataSource(DS_Pedido_Romaneio);
}

double TF_AdicionaPedidoRomaneio::ChaveRomaneio() const
{
    return sequencial_romaneio.trimmed().toDouble();
}

// --- showing and the candidates

void TF_AdicionaPedidoRomaneio::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    // 1 makes the candidate query apply its issue-date range, 0 switches it off. The window with
    // loading order stays at 1.
    int filtrarData = 1;
    if (Livre()) {
        // max(1) without GROUP BY gives exactly one row, holding 1 or null, so Fields(0) can be
        // read without testing for an empty result. Key 2 is only read here; the removal further
        // down works with key 0.
        auto q = Consulta(this,
            QStringLiteral(R"(select max(1) filtrar_por_pedido from vorta.clausula_in where chave = 2 )"));
        q->Open();
        // Orders picked on the order list: their issue date does not matter.
        if (q->Fields(0)->AsInteger() == 1)
            filtrarData = 0;
    }
    // Only the exact value "R" selects the grouping by region; any other value falls to the sales
    // team. One of the two flags is true from here on, and ParametrosPedidos and the filter
    // handlers choose parameter and text by FIsEquipe.
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        FIsEquipe = true;
        Q_Pedidos->SQL().Assign(Q_PedidosEquipe->SQL());
    } else {
        FIsRegiao = true;
        Q_Pedidos->SQL().Assign(Q_PedidosRegiao->SQL());
    }
    // Has to be stored before ParametrosPedidos, which passes it on as FILTRAR_DATA.
    filtrarData_ = filtrarData;
    ParametrosPedidos();
    Q_Pedidos->Open();
    HabilitaBotaoRomaneio();
    if (Livre()) {
        // Can be read at this point because opening Q_Pedidos above ran Q_PedidosBeforeOpen, which
        // opens the permission query. A user whose permission row holds 1 gets the box checked and
        // locked; for others it is unchecked and free to change.
        data::TQuery* permissao = filtro_.Permissao;
        const bool somenteMeus = permissao->Active() && !permissao->IsEmpty()
            && permissao->FieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))->AsInteger() == 1;
        chkMeusPedidos->SetChecked(somenteMeus);
        chkMeusPedidos->SetEnabled(!somenteMeus);
    }
    EDT_DataInicial->SetEnabled(CHK_FiltroData->Checked());
    EDT_DataFinal->SetEnabled(CHK_FiltroData->Checked());
    B_Filtrar->SetEnabled(CHK_FiltroData->Checked());
    // Brings the name columns of both grids into line with the radio group, so the free window
    // opens with the short title "Nome Fantasia" instead of the one in the column tables.
    if (Livre())
        rdgNomeSocialRazaoSocialClick(rdgNomeSocialRazaoSocial);
}

int TF_AdicionaPedidoRomaneio::RegiaoVenda()
{
    // Blanks around the number are accepted, so " 12 " gives 12, while a blank text, "12a", "1,5"
    // or a number too large for int is refused. The code counts on Recusa leaving by an exception,
    // since toInt has put 0 in regiao by then.
    const QString texto = filtro_.RegiaoVenda.trimmed();
    bool ok = false;
    const int regiao = texto.toInt(&ok);
    if (!ok) {
        // A search word that is no region number says so instead of failing obscurely.
        forms::Recusa(this,
            QStringLiteral("A Região de Venda informada na pesquisa (") + texto
                + QStringLiteral(") não é um número válido. Verifique!"));
    }
    return regiao;
}

void TF_AdicionaPedidoRomaneio::ParametrosPedidos()
{
    // Has to run after a text is assigned to Q_Pedidos and before it is opened. Each grouping has
    // its own key: the sales team is passed as text, the region as a number that RegiaoVenda has
    // checked. Asking for the wrong one would look for a parameter that the text does not have.
    if (FIsEquipe)
        Q_Pedidos->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
            ->SetAsString(filtro_.EquipeVenda.trimmed());
    else
        Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsInteger(RegiaoVenda());
    Q_Pedidos->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(filtro_.Empresa);
    data::TParam* inicio = Q_Pedidos->ParamByName(QStringLiteral("DATA"));
    data::TParam* fim = Q_Pedidos->ParamByName(QStringLiteral("DATA_FINAL"));
    if (Livre()) {
        if (!fimDoEdit_)
            inicio->SetValue(filtro_.DataPesquisa);
        fim->SetValue(fimDoEdit_ ? rtl::Variant(rtl::DateOf(filtro_.DataFinal)) : filtro_.DataFinalPesquisa);
    } else {
        // DateOf drops the time, so a value of 15:30 on some day is passed as midnight of that
        // day. The free window passes the search values on as they were given.
        inicio->SetAsDate(rtl::DateOf(filtro_.Data));
        fim->SetAsDate(rtl::DateOf(filtro_.DataFinal));
    }
    // The next three parameters are looked up with FindParam because the texts differ: one without
    // the delivery-date filter has no such dates to fill. A parameter that is not there is
    // skipped, whereas the ones above must exist.
    if (data::TParam* p = Q_Pedidos->Params().FindParam(QStringLiteral("FILTRAR_DATA")))
        p->SetAsInteger(filtrarData_);
    if (data::TParam* p = Q_Pedidos->Params().FindParam(QStringLiteral("DATA_INICIAL_FILTRO")))
        p->SetAsDate(rtl::DateOf(EDT_DataInicial->DateTime()));
    if (data::TParam* p = Q_Pedidos->Params().FindParam(QStringLiteral("DATA_FINAL_FILTRO")))
        p->SetAsDate(rtl::DateOf(EDT_DataFinal->DateTime()));
}

void TF_AdicionaPedidoRomaneio::ReabrePedidos()
{
    // Keeps the text that Q_Pedidos holds at the moment, so a delivery-date filter that was
    // applied stays in force after a removal or a refusal. Only the parameters are filled again,
    // with the present dates.
    Q_Pedidos->Close();
    ParametrosPedidos();
    Q_Pedidos->Open();
}

void TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen(data::TDataSet*)
{
    // Runs inside every opening of Q_Pedidos. The permission query is opened once and then stays
    // open, while the state of the check box is read anew each time, so a handler only has to
    // reopen the candidates for a changed box to count.
    data::TQuery* permissao = filtro_.Permissao;
    if (!permissao->Active()) {
        permissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario(this));
        permissao->Open();
    }
    Q_Pedidos->ParamByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))
        ->SetAsInteger(chkMeusPedidos->Checked() ? 1 : 0);
}

void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen(data::TDataSet* DataSet)
{
    Formatos(DataSet);
    // Both buttons that add orders follow the candidates: without a row there is nothing to add.
    const bool linhas = !DataSet->IsEmpty();
    b_Adiciona->SetEnabled(linhas);
    b_Adiciona_Todos->SetEnabled(linhas);
}

// --- the list

void TF_AdicionaPedidoRomaneio::ReabreRomaneio()
{
    // Reads the list again under the present key. The number of orders is repeated on every row of
    // the result, so the current one is enough; an empty list has no row to read it from, hence
    // the literal 0. The grid position is not kept; ReposicionaRegistro does that.
    Q_Pedido_Romaneio->Close();
    forms::Vincula(*Q_Pedido_Romaneio, {{"CODIGO_EMPRESA", filtro_.Empresa}, {"ROMANEIO", ChaveRomaneio()}});
    Q_Pedido_Romaneio->Open();
    Label4->SetCaption(Q_Pedido_Romaneio->IsEmpty()
            ? QStringLiteral("0")
            : Q_Pedido_Romaneio->FieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->AsString());
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen(data::TDataSet* DataSet)
{
    Formatos(DataSet);
    const bool linhas = !DataSet->IsEmpty();
    // First set by whether there are rows at all; AtualizaBotoesOrdem then narrows this for the
    // current row, so it has to come after.
    b_Remove->SetEnabled(linhas);
    b_Remove_Todos->SetEnabled(linhas);
    AtualizaBotoesOrdem();
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll(data::TDataSet*)
{
    // The move and remove buttons depend on the current row, so they are worked out again at each
    // move. Each move therefore costs one query for the highest position.
    AtualizaBotoesOrdem();
}

void TF_AdicionaPedidoRomaneio::AtualizaBotoesOrdem()
{
    // Leaves the buttons as they are when there is no row to judge by, or while the routing lock
    // holds. Without the lock test, scrolling would turn on again what HabilitaBotoesRoteirizacao
    // turned off.
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty() || bloqueioRoteirizacao_)
        return;
    // An order with a dispatched quantity above 0 cannot leave the list. Both remove buttons
    // follow the current row, the one for all orders too.
    const bool semLotes = Q_Pedido_Romaneio->FieldByName(QStringLiteral("QDTE_EXPEDIDO"))->AsFloat() <= 0;
    b_Remove->SetEnabled(semLotes);
    b_Remove_Todos->SetEnabled(semLotes);
    // With positions 1, 2, 3 the first row can only go down, the last only up, and the middle one
    // both ways. A single order at position 1 can do neither, as it is first and highest at once.
    const int ordem = Q_Pedido_Romaneio->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger();
    b_Sobe->SetEnabled(ordem != 1);
    b_Desce->SetEnabled(ordem
        != OrdemMaxima(Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()));
}

int TF_AdicionaPedidoRomaneio::OrdemMaxima(double romaneio)
{
    // Asked from the table on every call instead of being kept, because moving, removing or
    // another station can change the highest position. Closing first lets the new key take effect.
    Q_OrdemCarregamento->Close();
    Q_OrdemCarregamento->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
    Q_OrdemCarregamento->Open();
    return Q_OrdemCarregamento->Fields(0)->AsInteger();
}

void TF_AdicionaPedidoRomaneio::AtualizaPeso()
{
    // The labels follow the grid: an empty list weighs nothing.
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) {
        Label5->SetCaption(rtl::FormatFloat(QStringLiteral("0.000"), 0));
        return;
    }
    // The weight comes from a query over the whole list, not from adding up grid rows, so this
    // belongs after ReabreRomaneio, whose result decides between the two branches. With a decimal
    // comma, 1234.5 reads "1.234,500 KG".
    auto q = Consulta(this, SqlPesoRomaneio(variante_), {{"SEQUENCIAL_ROMANEIO", ChaveRomaneio()}});
    q->Open();
    Label5->SetCaption(
        rtl::FormatFloat(QStringLiteral("###,###,##0.000"), q->Fields(0)->AsFloat()) + QStringLiteral(" KG"));
}

void TF_AdicionaPedidoRomaneio::LimpaRotulos()
{
    Label4->SetCaption(QStringLiteral("0"));
    Label5->SetCaption(rtl::FormatFloat(QStringLiteral("0.000"), 0));
}

void TF_AdicionaPedidoRomaneio::EstadoSemRomaneio()
{
    // A closed list is what FormCloseQuery takes for "nothing pending", so after this the window
    // can be closed without a question. B_Sair is given back for the same reason.
    Q_Pedido_Romaneio->Close();
    LimpaRotulos();
    GroupBox2->SetCaption(QStringLiteral("Romaneio"));
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Remove->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
    b_Romaneio->SetEnabled(false);
    b_Romaneio->SetVisible(false);
}

void TF_AdicionaPedidoRomaneio::HabilitaBotaoRomaneio()
{
    // USER is the database session's own user, so the button appears only to someone who has a
    // list of their own that is not yet sent.
    auto q = Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG# 0231*/ 1 FROM vorta_ven.romaneio WHERE usuario_visto = USER AND expedido = 0)"));
    q->Open();
    b_Romaneio->SetVisible(!q->IsEmpty());
    b_Romaneio->SetEnabled(!q->IsEmpty());
}

// --- the routing lock

bool TF_AdicionaPedidoRomaneio::VerificaRoteirizacao(double romaneio)
{
    // True means that the list may be changed: either none of its orders is integrated with a
    // router, or the user's employee row holds 1 in PERMITE_ALTERAR_ROM_INTEGRADO. A user without
    // such a row is treated as having no permission. The query stays open because
    // VerificaRoteirizacaoOuAborta takes the router's name from it.
    Q_VerificaRoteirizacao->Close();
    Q_VerificaRoteirizacao->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_VerificaRoteirizacao->Open();
    if (Q_VerificaRoteirizacao->FieldByName(QStringLiteral("POSSUI_ROTEIRIZACAO"))->AsInteger() != 1)
        return true;
    auto q = Consulta(this,
        QStringLiteral(
            R"(SELECT PERMITE_ALTERAR_ROM_INTEGRADO FROM VORTA_RH.FUNCIONARIO WHERE USERNAME = USER )"));
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

void TF_AdicionaPedidoRomaneio::VerificaRoteirizacaoOuAborta(double romaneio)
{
    // Stops an action before it begins, whereas HabilitaBotoesRoteirizacao makes the same test and
    // only greys the buttons.
    if (VerificaRoteirizacao(romaneio))
        return;
    forms::Recusa(this,
        QStringLiteral(
            "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no ")
            + Q_VerificaRoteirizacao->FieldByName(QStringLiteral("ROTEIRIZADOR"))->AsString()
            + QStringLiteral("! Verifique!"));
}

void TF_AdicionaPedidoRomaneio::HabilitaBotoesRoteirizacao()
{
    // The flag has to be set before the buttons, since AtualizaBotoesOrdem returns at once while
    // it is true. On an unlocked list all six buttons are first turned on and then narrowed for
    // the current row; on a locked one all six stay off.
    bloqueioRoteirizacao_ = !VerificaRoteirizacao(ChaveRomaneio());
    for (vcl::TSpeedButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->SetEnabled(!bloqueioRoteirizacao_);
    if (!bloqueioRoteirizacao_)
        AtualizaBotoesOrdem();
}

// --- positions

void TF_AdicionaPedidoRomaneio::MoveOrdem(const QString& procedimento)
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    // The procedure name goes in through arg because a bind variable cannot stand for a name; the
    // two callers pass fixed texts, and it must stay so. The block commits by itself, so this must
    // not be called inside EmUnidade, where it would also commit the unfinished work of the unit.
    auto q = Consulta(this,
        QStringLiteral(R"(BEGIN
VORTA_VEN.PKG_PEDIDO.%1(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);
COMMIT;
END;)")
            .arg(procedimento),
        {{"SEQUENCIAL_ROMANEIO",
             Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()},
            {"SEQUENCIAL_PEDIDO",
                Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()}});
    ComRomaneio(
        this, q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(), [&] { q->ExecSQL(); });
    // The procedure changes positions in the table only, so the list is read again, with the moved
    // order kept as the current one for a further click.
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(vcl::TObject*)
{
    MoveOrdem(QStringLiteral("ADIANTA_ORDEM_CARREGAMENTO"));
}

void TF_AdicionaPedidoRomaneio::b_DesceClick(vcl::TObject*)
{
    MoveOrdem(QStringLiteral("RETARDA_ORDEM_CARREGAMENTO"));
}

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro()
{
    // The key is copied by value before the list is reopened; read afterwards, the field would
    // give the key of whatever row is current then.
    const rtl::Variant pedido = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    ReabreRomaneio();
    Q_Pedido_Romaneio->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

int TF_AdicionaPedidoRomaneio::RenumeraRomaneio()
{
    // Closes the gaps in the loading order by writing POSICAO, the rank from 1, wherever
    // ORDEM_CARREGAMENTO differs. If 2 leaves the list 1, 2, 3, the remaining rows hold 1 and 3
    // with ranks 1 and 2, so one row is written and 1 returned. The list must have been reopened
    // after the removal, or the ranks would still count the orders that left.
    auto u = Consulta(this,
        QStringLiteral(
            R"(update %1 vorta_ven.pedido set ordem_carregamento = :ordem where sequencial_pedido = :pedido)")
            .arg(TagRomaneio(variante_)));
    data::TField* pedido = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    data::TField* ordem = Q_Pedido_Romaneio->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
    data::TField* posicao = Q_Pedido_Romaneio->FieldByName(QStringLiteral("POSICAO"));
    data::TField* numero = Q_Pedido_Romaneio->FieldByName(QStringLiteral("NUMERO_PEDIDO"));
    const int linhas = Q_Pedido_Romaneio->RowCount();
    int escritas = 0;
    for (int i = 0; i < linhas; ++i) {
        const rtl::Variant atual = Q_Pedido_Romaneio->ValueAt(i, ordem);
        const int nova = Q_Pedido_Romaneio->ValueAt(i, posicao).AsInteger();
        // Rows already in place are not written, which saves updates and row locks. A null
        // position is written in any case, without being compared as a number.
        if (!atual.IsNull() && atual.AsInteger() == nova)
            continue;
        const rtl::Variant chave = Q_Pedido_Romaneio->ValueAt(i, pedido);
        forms::Vincula(*u, {{"ordem", nova}, {"pedido", chave}});
        // Noted before the update, so that EmUnidade can tell which order was being waited for if
        // the statement fails.
        espera_ = {chave.AsDouble(), rtl::VarToStr(Q_Pedido_Romaneio->ValueAt(i, numero)), false};
        u->ExecSQL();
        ++escritas;
    }
    // Tells the caller whether the grid is out of date; at 0 it need not be read again.
    return escritas;
}

// --- two stations on one list

void TF_AdicionaPedidoRomaneio::TravaRomaneio(double romaneio)
{
    // The row lock lasts until the transaction ends, so this belongs inside EmUnidade, and a
    // second station working on the same list waits here. The key is noted first because the wait
    // happens in Open. A list that no longer exists gives no row and no lock, but no error either.
    espera_ = {romaneio, QString(), true};
    auto q = Consulta(this,
        QStringLiteral(
            R"(SELECT SEQUENCIAL_ROMANEIO FROM VORTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO FOR UPDATE)"),
        {{"SEQUENCIAL_ROMANEIO", romaneio}});
    q->Open();
}

void TF_AdicionaPedidoRomaneio::EmUnidade(const std::function<void()>& acao)
{
    // Clears what an earlier click left, so that a failure before the first lock is not blamed on
    // an old row.
    espera_ = TEmEspera();
    try {
        data::TUnitOfWork unidade(*Q_Pedidos->Database(), data::TUnitOfWork::Inner);
        // The action notes in espera_ each row it is about to lock. Commit comes only after it
        // returns; any exception, a refusal included, leaves the block without it, and the unit is
        // undone before a handler runs.
        acao();
        unidade.Commit();
    } catch (const rtl::EDatabaseError&) {
        // The unit is undone by now, so the session can ask who holds the row.
        const TEmEspera espera = espera_;
        // Key 0 means that no row was being waited for, so the error goes on unchanged.
        if (espera.chave == 0)
            throw;
        const std::exception_ptr causa = std::current_exception();
        // ComRomaneio and ComPedido take an action and deal with its failure. The action given
        // here only raises the original error again, so they handle it as if it had just occurred,
        // without the statement being run a second time.
        const auto repete = [&causa] { std::rethrow_exception(causa); };
        if (espera.romaneio)
            ComRomaneio(this, espera.chave, repete);
        else
            ComPedido(this, espera.chave, espera.numero, repete);
        // Reached only if the helper returns normally; the failure must still get to the caller,
        // whose own handler restores the window.
        throw;
    }
}

void TF_AdicionaPedidoRomaneio::RecusaConcorrente(const QString& texto)
{
    // The grids are reloaded before the message, so that the user reads it with the present data
    // on screen. The list is read again only if it was open.
    ReabrePedidos();
    if (Q_Pedido_Romaneio->Active())
        ReabreRomaneio();
    forms::Recusa(this, texto);
}

// --- removing

void TF_AdicionaPedidoRomaneio::RemovePedidos(const QList<int>& linhas)
{
    // Expects to run inside EmUnidade and with the row numbers of the list as it is now open. It
    // refuses invoiced orders, puts the keys under key 0, locks the list and then each order, and
    // finally takes them all off in one update. An empty selection writes nothing beyond emptying
    // key 0.
    LimpaClausulaIn(this, 0);
    // Key 0 is emptied again on every way out.
    struct Limpa
    {
        TF_AdicionaPedidoRomaneio* janela;
        ~Limpa()
        {
            // This may run while another exception is on its way, and one that left the destructor
            // would end the program. A failure to empty the key is therefore swallowed.
            try {
                LimpaClausulaIn(janela, 0);
            } catch (...) { }
        }
    } limpa{this};
    data::TField* situacao = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SITUACAO"));
    data::TField* pedido = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    data::TField* numero = Q_Pedido_Romaneio->FieldByName(QStringLiteral("NUMERO_PEDIDO"));
    QList<rtl::Variant> chaves;
    QStringList numeros;
    for (int linha : linhas) {
        // Tested for the whole selection before anything is written, so one invoiced order ('F')
        // stops the removal of the others too. The value is the one loaded in the grid.
        if (rtl::VarToStr(Q_Pedido_Romaneio->ValueAt(linha, situacao)) == QLatin1String("F")) {
            forms::Recusa(this,
                QStringLiteral("Operação não Permitida! O Pedido (")
                    + Q_Pedido_Romaneio->ValueAt(linha, pedido).AsString()
                    + QStringLiteral("), está Faturado!"),
                vcl::mtError);
        }
        chaves << Q_Pedido_Romaneio->ValueAt(linha, pedido);
        numeros << rtl::VarToStr(Q_Pedido_Romaneio->ValueAt(linha, numero));
    }
    if (!chaves.isEmpty()) {
        InsereClausulaIn(this, 0, chaves);
        const double romaneio = ChaveRomaneio();
        // The list is locked before its orders. Keep this sequence in any code that takes both,
        // since two stations locking in opposite order could block each other.
        TravaRomaneio(romaneio);
        // Only orders still on this list, and only while it is not sent:
        // another station may have sent it or taken the order meanwhile.
        auto u = Consulta(this,
            QStringLiteral(
                R"(update %1 vorta_ven.pedido set sequencial_romaneio = :sequencial_romaneio, ordem_carregamento = 0 where sequencial_pedido in (select numero from vorta.clausula_in where chave = 0) and sequencial_romaneio = :romaneio_atual and exists (select 1 from vorta_ven.romaneio r where r.sequencial_romaneio = :romaneio_atual and nvl(r.expedido, 0) = 0))")
                .arg(TagRomaneio(variante_)));
        // The parameter is null on purpose: an order without a list number belongs to no list and
        // can be a candidate again. The type is given explicitly because a null carries none.
        u->ParamByName(QStringLiteral("sequencial_romaneio"))->SetDataType(data::ftFloat);
        u->ParamByName(QStringLiteral("sequencial_romaneio"))->Clear();
        u->ParamByName(QStringLiteral("romaneio_atual"))->SetAsFloat(romaneio);
        QString recusado;
        bool moveu = false;
        {
            // The orders leave together or not at all: a unit left without
            // its commit undoes the update.
            data::TUnitOfWork unidade(*u->Database(), data::TUnitOfWork::Inner);
            // Each order is taken first, so one that another station holds
            // is named with its user.
            auto trava = Consulta(this,
                QStringLiteral(
                    R"(SELECT SEQUENCIAL_PEDIDO FROM VORTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO FOR UPDATE)"));
            // espera_ is set before each Open, which is where the statement waits, so a failure is
            // reported with the number of that very order.
            for (qsizetype i = 0; i < chaves.size(); ++i) {
                forms::Vincula(*trava, {{"SEQUENCIAL_PEDIDO", chaves.at(i)}});
                espera_ = {chaves.at(i).AsDouble(), numeros.at(i), false};
                trava->Close();
                trava->Open();
            }
            // The update counts only orders that met all its conditions. With 3 keys and 2 rows
            // changed the unit is left without Commit, and those 2 go back as well. The comparison
            // needs distinct keys, since the update touches a row once however often its key is
            // listed.
            moveu = u->ExecSQL() == chaves.size();
            if (moveu) {
                unidade.Commit();
            } else {
                // Has to run before the unit is left: the orders just updated still show no list
                // here, so what remains is an order that did not move. After the undo all of them
                // would look unmoved. min picks one to name in the message.
                auto q = Consulta(this,
                    QStringLiteral(
                        R"(select min(numero) from vorta.clausula_in c where chave = 0 and not exists (select 1 from vorta_ven.pedido p where p.sequencial_pedido = c.numero and p.sequencial_romaneio is null))"));
                q->Open();
                recusado = q->Fields(0)->AsString();
            }
        }
        // The update fell short, but no order can be named, for instance because another station
        // had already taken the order off the list. The action then ends without a message, and
        // the click handlers restore their state.
        if (!moveu && recusado.isEmpty())
            throw rtl::EAbort();
        // Stands after the inner block so that the reload reads the rows as they are once the
        // update has been undone.
        if (!recusado.isEmpty())
            RecusaConcorrente(QStringLiteral("Operação não permitida! O Pedido (") + recusado
                + QStringLiteral(") não está mais neste romaneio ou o romaneio já foi enviado para a "
                                 "expedição. Os dados foram recarregados."));
    }
}

void TF_AdicionaPedidoRomaneio::ExcluiRomaneioVazio()
{
    // The conditions are part of the statement, so a list that received an order from elsewhere
    // meanwhile is kept, and only the session user's own list can go. The window with loading
    // order also requires that no row of item_romaneio refers to it. Deleting no row is not an
    // error.
    auto d = Consulta(this,
        Livre()
            ? QStringLiteral(
                R"(delete /*PRG# 0231*/ from vorta_ven.romaneio r where not exists (select 1 from vorta_ven.pedido where sequencial_romaneio = r.sequencial_romaneio) and usuario_visto = user and r.sequencial_romaneio = :sequencial_romaneio)")
            : QStringLiteral(
                R"(delete /*PRG# 6544*/ from vorta_ven.romaneio r where not exists (select 1 from vorta_ven.pedido where sequencial_romaneio = r.sequencial_romaneio) and not exists (select 1 from vorta_ven.item_romaneio where sequencial_romaneio = r.sequencial_romaneio) and r.sequencial_romaneio = :sequencial_romaneio and r.usuario_visto = user)"),
        {{"sequencial_romaneio", ChaveRomaneio()}});
    d->ExecSQL();
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick(vcl::TObject*)
{
    const QList<int> linhas = DBGrid2->SelectedRows();
    if (linhas.isEmpty()) {
        LimpaClausulaIn(this, 0);
        forms::Recusa(this, kSelecione, vcl::mtError);
    }
    // Copies for DesfazClique, taken before the action starts, because the members may have
    // changed by the time it fails.
    const QString romaneio = sequencial_romaneio;
    const bool existia = existe_romaneio;
    try {
        EmUnidade([&] {
            // Has to come before the reopening below, as linhas holds row numbers of the list as
            // displayed at the click.
            RemovePedidos(linhas);
            ReabrePedidos();
            ReabreRomaneio();
            if (!Q_Pedido_Romaneio->IsEmpty()) {
                AtualizaPeso();
                if (RenumeraRomaneio() > 0)
                    ReabreRomaneio();
                // Leaves only the lambda; EmUnidade still commits afterwards. The remaining orders
                // have been weighed and numbered from 1 by then.
                return;
            }
            // Here the last order has left, so the list itself goes too, in the same unit: if the
            // delete fails, the orders are put back on the list.
            ExcluiRomaneioVazio();
            EstadoSemRomaneio();
        });
    } catch (...) {
        DesfazClique(true, romaneio, existia);
        throw;
    }
}

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(vcl::TObject*)
{
    if (!Q_Pedido_Romaneio->Active())
        return;
    // The window with loading order keeps the orders that have batches.
    QList<int> linhas;
    data::TField* lotes = Q_Pedido_Romaneio->FieldByName(QStringLiteral("QDTE_EXPEDIDO"));
    // With dispatched quantities 0, 5, 0 the window with loading order takes rows 0 and 2, while
    // the free window takes all three. The numbers are collected before the list is reopened, like
    // the selection in b_RemoveClick.
    for (int i = 0; i < Q_Pedido_Romaneio->RowCount(); ++i)
        if (Livre() || Q_Pedido_Romaneio->ValueAt(i, lotes).AsDouble() == 0)
            linhas << i;
    // Marks the rows in the grid, so that the user sees which orders the action covers.
    for (int i : linhas)
        DBGrid2->SelectRow(i, true);
    const QString romaneio = sequencial_romaneio;
    const bool existia = existe_romaneio;
    try {
        EmUnidade([&] {
            RemovePedidos(linhas);
            ReabrePedidos();
            ReabreRomaneio();
            // Tested on the reopened list, because orders with batches may have stayed on it.
            if (Q_Pedido_Romaneio->IsEmpty())
                ExcluiRomaneioVazio();
        });
    } catch (...) {
        DesfazClique(true, romaneio, existia);
        throw;
    }
    EstadoSemRomaneio();
}

// --- opening a pending list

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(vcl::TObject*)
{
    const rtl::Variant escolhido = forms::TF_PesquisaGlobal5::Pesquisa(this,
        QStringLiteral(
            R"(SELECT /*PRG# 0231*/ sequencial_romaneio "Romaneio", data "Data"   FROM vorta_ven.romaneio WHERE usuario_visto = USER AND expedido = 0)"),
        1, 1, 1);
    // Nothing was chosen, so the list that is open now stays as it is.
    if (escolhido.IsNull())
        return;
    // Comes before any member is changed, so a refusal leaves the current list and its key
    // untouched.
    VerificaRoteirizacaoOuAborta(escolhido.AsDouble());
    // ReabreRomaneio and AtualizaPeso read the key through ChaveRomaneio, so it has to be set
    // before them.
    sequencial_romaneio = rtl::FloatToStr(escolhido.AsDouble());
    if (!Livre())
        existe_romaneio = true;
    ReabreRomaneio();
    AtualizaPeso();
    GroupBox2->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // Has to follow ReabreRomaneio, whose AfterOpen handler enables the remove buttons by the row
    // count alone; the routing lock has the last word.
    HabilitaBotoesRoteirizacao();
    // While a list with orders is open, the exit button is off in both windows; the free one keeps
    // it off for an empty list as well. EstadoSemRomaneio turns it on again.
    B_Sair->SetEnabled(!Livre() && Q_Pedido_Romaneio->IsEmpty());
    b_enviar->SetEnabled(true);
}

// --- filters, names and sorting

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(vcl::TObject*)
{
    // A change of the box before the window is shown and the candidates are open must not start a
    // query, as FormShow does the first opening itself.
    if (!Q_Pedidos->Active() && !Visible())
        return;
    Q_Pedidos->Close();
    // Returns to the text without the delivery-date filter, so a filter applied with B_Filtrar
    // ends here until that button is clicked again.
    Q_Pedidos->SQL().Assign(FIsEquipe ? Q_PedidosEquipe->SQL() : Q_PedidosRegiao->SQL());
    ParametrosPedidos();
    Q_Pedidos->Open();
    HabilitaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(vcl::TObject*)
{
    const bool marcado = CHK_FiltroData->Checked();
    // Only prepares the two dates, both with today, and enables the controls; the candidates
    // change when B_Filtrar is clicked. Removing the mark does not reload them either.
    if (marcado) {
        const rtl::TDateTime hoje = rtl::Date();
        EDT_DataInicial->SetDate(hoje);
        EDT_DataFinal->SetDate(hoje);
    }
    EDT_DataInicial->SetEnabled(marcado);
    EDT_DataFinal->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(vcl::TObject*)
{
    if (!B_Filtrar->Enabled())
        return;
    // Keeps the grid from following the dataset while it is closed and its text replaced.
    // EnableControls must be reached on the failing way too, or the grid would stay frozen; hence
    // the catch that raises the error again.
    Q_Pedidos->DisableControls();
    try {
        Q_Pedidos->Close();
        Q_Pedidos->SQL().Assign(
            FIsEquipe ? Q_PedidoEquipeFiltroData->SQL() : Q_PedidoRegiaoFiltroData->SQL());
        ParametrosPedidos();
        Q_Pedidos->Open();
    } catch (...) {
        Q_Pedidos->EnableControls();
        throw;
    }
    Q_Pedidos->EnableControls();
}

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(vcl::TObject*)
{
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (vcl::TDBGrid* grid : {DBGrid1, DBGrid2}) {
        // Index 5 is the sixth column, the client's name in all four column tables. Only the field
        // and the caption change; the query is not run again, so both names must be in the result
        // of both statements.
        vcl::TColumn* col = grid->Columns()->Items(5);
        col->SetFieldName(razao ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA"));
        col->Title()->SetCaption(razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia"));
    }
}

void TF_AdicionaPedidoRomaneio::DBGrid1TitleClick(vcl::TColumn* Column)
{
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::SemOrderBy);
}

void TF_AdicionaPedidoRomaneio::DBGrid2TitleClick(vcl::TColumn* Column)
{
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::SemOrderBy);
}

// --- closing

void TF_AdicionaPedidoRomaneio::FormCloseQuery(vcl::TObject*, bool& CanClose)
{
    // With no list open, or an empty one, CanClose keeps the value it came with and nothing is
    // asked.
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    if (!Livre()) {
        // The list is emptied or sent first.
        CanClose = false;
        return;
    }
    const vcl::TModalResult resposta
        = Application()->MessageDlg(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo});
    // Any answer other than Yes takes the orders off the list, so the window does not leave a
    // generated list behind unnoticed. An EAbort, as a silent refusal raises it, keeps the window
    // open; other errors are passed on to the caller.
    try {
        if (resposta == vcl::mrYes)
            CanClose = EnviaExpedicao();
        else
            b_Remove_TodosClick(b_Remove_Todos);
    } catch (const rtl::EAbort&) {
        CanClose = false;
    }
}

} // namespace kalder2
