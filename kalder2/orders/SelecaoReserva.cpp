/*
 * Builds and runs a picker window in which rows of a query are ticked and then reserved for an
 * order item. The constructor lays out the controls from a settings record, form creation keeps
 * the query's plain text, and Abre stores the product and runs the search, which rebuilds the
 * query from that text each time. The ticks live in the query's cached rows; confirming hands an
 * insert query to the derived picker's Reserva inside one unit of work, then refreshes the item
 * window. Form creation has to come before Abre, or the search has no text to start from.
 */
#include "orders/SelecaoReserva.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QHBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

// PostgreSQL's code for a broken uniqueness rule.
const QString kJaExiste = QStringLiteral("23505");

} // namespace

// config_ keeps a reference to configuracao, not a copy, so the settings must outlive the window.
TSelecaoReserva::TSelecaoReserva(TF_DigitacaoPedidoDetalheProduto* owner, const TConfiguracao& configuracao)
    : TF_DetailGrid5(owner)
    , F_DigitacaoPedidoDetalheProduto(owner)
    , config_(configuracao)
{
    SetName(QLatin1String(config_.nome));
    SetCaption(QString::fromUtf8(config_.caption));
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Panel1->SetCaption(QString());
    B_Pesquisa = forms::NovoBotao(this, QStringLiteral("B_Pesquisa"),
        QString::fromUtf8(config_.captionPesquisa), QString::fromUtf8(config_.captionPesquisa));
    Word_Search = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Word_Search"));
    Q_Selecao = NovaQuery(this, QStringLiteral("Q_Selecao"), config_.sql);
    // The ticks stay in the window: nothing is ever applied.
    Q_Selecao->SetCachedUpdates(true);
    DS_Selecao = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Selecao"));
    DS_Selecao->SetDataSet(Q_Selecao);
    grd_Selecao = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("grd_Selecao"));
    view_Selecao = grd_Selecao->CreateView<vcl::TcxGridDBTableView>();
    view_Selecao->SetName(QStringLiteral("view_Selecao"));
    view_Selecao->DataController()->SetDataSource(DS_Selecao);
    view_Selecao->OptionsView.GroupByBox = false;
    for (const TColuna& c : config_.colunas) {
        vcl::TcxGridDBColumn* coluna = view_Selecao->CreateColumn();
        coluna->SetName(QStringLiteral("view_Selecao") + QLatin1String(c.campo));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->Options.Editing = c.editavel;
    }
    // The settings' colunas must contain SELECIONADO, and also each field named in ordem, because
    // the looked-up columns are used at once.
    auto* tick = view_Selecao->GetColumnByFieldName(QStringLiteral("SELECIONADO"))
                     ->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    tick->ValueChecked = 1;
    tick->ValueUnchecked = 0;
    // Posts a tick as soon as it is clicked, not when the cell is left, so the last tick is
    // already in the dataset when the reservation starts.
    tick->ImmediatePost = true;
    for (const char* campo : config_.ordem)
        view_Selecao->GetColumnByFieldName(QLatin1String(campo))->SetSortOrder(vcl::soAscending);
    grd_Selecao->Levels()->Add()->SetGridView(view_Selecao);
    Panel4 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel4"));
    Panel4->SetCaption(QString());
    b_SelecionarTodos = forms::NovoBotao(this, QStringLiteral("b_SelecionarTodos"),
        QStringLiteral("Selecionar Todos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = forms::NovoBotao(this, QStringLiteral("b_DesmarcarTodos"),
        QStringLiteral("Desmarcar Todos"), QStringLiteral("Desmarcar Todos"));
    // The inherited new-record button and menu entry are hidden; the inherited save button is
    // relabelled and, further down, given the reservation as its click handler.
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Reservar"));

    SetClientWidth(720);
    SetClientHeight(420);
    // Moves the controls into the panel and lines them up from the left; the closing stretch takes
    // the spare width.
    auto lado = [](vcl::TPanel* painel, std::initializer_list<vcl::TControl*> controles) {
        auto* l = new QHBoxLayout(painel->Widget());
        l->setContentsMargins(4, 2, 4, 2);
        for (vcl::TControl* c : controles) {
            c->SetParent(painel);
            l->addWidget(c->Widget());
        }
        l->addStretch();
    };
    Panel1->SetParent(this);
    lado(Panel1, {B_Pesquisa, Word_Search});
    LayoutJanela()->addWidget(Panel1->Widget());
    grd_Selecao->SetParent(this);
    // The stretch factor of 1 gives the grid the spare height between the two panels.
    LayoutJanela()->addWidget(grd_Selecao->Widget(), 1);
    Panel4->SetParent(this);
    lado(Panel4, {b_SelecionarTodos, b_DesmarcarTodos});
    LayoutJanela()->addWidget(Panel4->Widget());

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    // Enter does not move between the controls here.
    OnKeyPress = [](vcl::TObject*, QChar&) {};
    B_Pesquisa->OnClick = [this](vcl::TObject* s) { B_PesquisaClick(s); };
    Word_Search->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    b_SelecionarTodos->OnClick = [this](vcl::TObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](vcl::TObject* s) { b_DesmarcarTodosClick(s); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
}

TSelecaoReserva::~TSelecaoReserva() = default;

QString TSelecaoReserva::LotesDisponiveis()
{
    // The pallet's address takes precedence over the batch's own. Subtracting dates gives days,
    // hence the factor 24: a batch dated 1.5 days ago counts 36 hours against TEMPO_INCUBACAO. The
    // time runs from DATA_IMPRESSA, else DATA_ETIQUETA, else DATA_PRODUCAO; with all three null
    // the comparison is not true and the batch drops out. The -1 keeps the chamber comparison from
    // turning null, which would drop every row when no separation chamber is set. One open pallet
    // reservation removes all boxes on that pallet, while a cancelled reservation no longer
    // counts.
    return QStringLiteral(R"(  FROM VORTA_PCP.LOTE_ENTRADA L
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN VORTA_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET
  JOIN VORTA_MAT.ENDERECO_ALMOXARIFADO E
    ON E.ID_ENDERECO_ALMOXARIFADO = NVL(PA.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)
  JOIN VORTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA
  JOIN VORTA_MAT.ALMOXARIFADO A ON A.ID_ALMOXARIFADO = C.ID_ALMOXARIFADO
  LEFT JOIN VORTA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE L.SEQUENCIAL_PRODUTO = :sequencial_produto
   AND P.PRINCIPAL = 1
   AND (SYSDATE - NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO))) * 24
       >= NVL(P.TEMPO_INCUBACAO, 0)
   AND PA.SITUACAO IN ('C', 'I')
   AND NVL(C.NAO_DISPONIVEL_VENDA, 0) = 0
   AND C.ID_CAMARA <> NVL(PR.ID_CAMARA_SEPARACAO, -1)
   AND NVL(L.EXPEDIDO, 0) = 0
   AND NVL(L.CANCELADO, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.LOTE_SEPARACAO_OCORRENCIA O
                    WHERE O.ID_PALLET = L.ID_PALLET AND O.DATA_ESTORNO IS NULL)
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_RESERVA_PALLET RP
                    WHERE RP.ID_PALLET = L.ID_PALLET AND RP.DATA_CANCELAMENTO IS NULL)
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_RESERVA_CAIXA RC
                    WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA AND RC.DATA_CANCELAMENTO IS NULL)
)");
}

void TSelecaoReserva::FormCreate(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    // Taken before a search can add its filter to the query.
    SQL_Original = Q_Selecao->SQL().Text();
}

void TSelecaoReserva::Abre(double sequencialProduto)
{
    sequencialProduto_ = sequencialProduto;
    // Opens through the search, so text already in Word_Search filters this result too.
    B_PesquisaClick(B_Pesquisa);
}

void TSelecaoReserva::B_PesquisaClick(vcl::TObject*)
{
    Q_Selecao->Close();
    // Starting from the plain text drops the filter of the previous search; otherwise the
    // conditions would pile up.
    Q_Selecao->SQL().SetText(SQL_Original);
    const QString texto = Word_Search->Text().trimmed();
    if (!texto.isEmpty()) {
        // The parameter is joined straight to filtro, which therefore has to end where an operand
        // can follow. A search for 12 binds %12%.
        Q_Selecao->SQL().Add(QLatin1String(config_.filtro) + QStringLiteral(":PESQUISA"));
        Q_Selecao->ParamByName(QStringLiteral("PESQUISA"))
            ->SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    Q_Selecao->ParamByName(QStringLiteral("sequencial_produto"))->SetAsFloat(sequencialProduto_);
    Q_Selecao->Open();
}

void TSelecaoReserva::Word_SearchKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == vcl::VK_RETURN)
        B_Pesquisa->Click();
}

void TSelecaoReserva::b_SelecionarTodosClick(vcl::TObject*)
{
    MarcaTodos(1);
}

void TSelecaoReserva::b_DesmarcarTodosClick(vcl::TObject*)
{
    MarcaTodos(0);
}

void TSelecaoReserva::MarcaTodos(int valor)
{
    vcl::TcxGridDBDataController* dados = view_Selecao->DataController();
    data::TField* chave = Q_Selecao->FieldByName(QLatin1String(config_.chave));
    // The keys are collected before the first edit, because Locate and Post act on the dataset the
    // grid is showing and could disturb a walk over its rows. RecordIndexOfRow maps a displayed
    // position to its record.
    QList<rtl::Variant> chaves;
    for (int linha = 0; linha < dados->RowCount(); ++linha)
        chaves << dados->FieldValue(dados->RecordIndexOfRow(linha), chave);
    for (const rtl::Variant& c : chaves) {
        // A key that is no longer found is passed over and the remaining rows are still marked.
        if (!Q_Selecao->Locate(QLatin1String(config_.chave), c))
            continue;
        Q_Selecao->Edit();
        Q_Selecao->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(valor);
        Q_Selecao->Post();
    }
}

void TSelecaoReserva::B_GravaClick(vcl::TObject*)
{
    if (Application()->MessageDlg(
            QString::fromUtf8(config_.pergunta), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    auto insercao = kalder2::Consulta(this, SqlInsercao());
    insercao->ParamByName(QStringLiteral("sequencial_item_pedido"))
        ->SetAsFloat(F_DigitacaoPedidoDetalheProduto->F_DigitacaoPedidoDetalhe->Q_Item_Pedido
                         ->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
                         ->AsFloat());
    // The item window is refreshed before this one closes, after a success as well as after an
    // error that closes the picker.
    auto fecha = [this] {
        F_DigitacaoPedidoDetalheProduto->AtualizaDadosReserva();
        Close();
    };
    try {
        // All the ticked rows or none: a failure leaves no part reserved.
        data::TUnitOfWork unidade(forms::ConexaoDe(*insercao));
        // An exception here skips the commit, and unidade is destroyed before a handler runs, so
        // the refresh in fecha happens after the unit has ended.
        Reserva(*insercao);
        unidade.Commit();
    } catch (const rtl::EDatabaseError& e) {
        if (FechaAposErro())
            fecha();
        // Only a uniqueness conflict becomes a warning; other database errors go on to the caller.
        if (e.SqlState() != kJaExiste)
            throw;
        forms::Recusa(this, QString::fromUtf8(config_.jaReservado), vcl::mtWarning);
    } catch (...) {
        if (FechaAposErro())
            fecha();
        throw;
    }
    fecha();
}

} // namespace kalder2
