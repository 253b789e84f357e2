/*
 * Lets the user tick which stores of a customer's network share an order, and keeps each chosen
 * store in a numbered column of PEDIDO_DISTRIBUICAO_REDE, repeated on the rows of the order's
 * items. FormShow loads the stores for SequencialPedido, which must be set before the window is
 * shown, and the tick handler keeps qtdeAdicionada in step with the grid. Confirming compares each
 * store's present tick with the one it was loaded with and writes only the differences. The free
 * functions build the SQL for single columns and run on whatever transaction is open, so the
 * caller has to commit.
 */
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/CxGridRecord.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QMap>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

// Completes a SELECT, UPDATE or DELETE on the distribution table. It starts with a space so that
// it can follow the statement directly, and it brings the SEQUENCIAL_PEDIDO parameter that Comando
// binds.
const QString kLinhasDoPedido
    = QStringLiteral(R"( WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO
                                    FROM VORTA_VEN.ITEM_PEDIDO
                                   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))");

// The 50 is written out in the text, so a change of MaximoLojasDistribuicao needs a change here
// too.
const QString kLimiteLojas = QStringLiteral(
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");

// The SQL must contain SEQUENCIAL_PEDIDO, which is bound here. The caller owns the query; in a
// chained call such as Comando(...)->ExecSQL() it lives until the end of that statement.
std::unique_ptr<data::TQuery> Comando(rtl::TComponent* owner, const QString& sql, double pedido)
{
    auto q = kalder2::Consulta(owner, sql);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    return q;
}

// One grid column: the dataset field it shows, its heading in UTF-8, and whether the user sees it.
struct TColunaLoja
{
    const char* campo;
    const char* caption;
    bool visivel;
};

const TColunaLoja kColunasLojas[] = {
    {"SELECIONADO", "", true},
    {"OLD_SELECAO", "", false},
    {"COLUNA", "Coluna", false},
    {"CODIGO_CLIENTE", "Código", true},
    {"CGC", "CNPJ", true},
    {"NOME_FANTAZIA", "Fantasia", true},
    {"RAZAO_SOCIAL", "Razão Social", true},
    {"SITUACAO_CLIENTE", "", false},
    {"DESCRICAO_SIT_CLIENTE", "Situação", true},
};

} // namespace

// Column names cannot be bound as parameters, so they are joined into the SQL text; the range
// check lets only existing numbers through. "QUANTIDADE_" with 7 gives QUANTIDADE_7, while 0 or a
// number above the maximum throws.
QString ColunaDistribuicao(const char* prefixo, int coluna)
{
    if (coluna < 1 || coluna > MaximoLojasDistribuicao)
        throw rtl::Exception(QStringLiteral("Coluna de distribuição inválida: %1").arg(coluna));
    return QLatin1String(prefixo) + QString::number(coluna);
}

// Turns the numbered columns into rows of store and column number, with one UNION ALL branch per
// column. An order with stores in columns 1 and 3 gives two rows, numbered 1 and 3. The text is
// the same for any order, so it is built once; the order parameter occurs in every branch under
// the same name.
const QString& SqlLocalizaColuna()
{
    static const QString sql = []() -> QString {
        QStringList ramos;
        for (int n = 1; n <= MaximoLojasDistribuicao; ++n) {
            // An aggregate without GROUP BY returns a row even when nothing matches, so the HAVING
            // is what drops the unused columns.
            const QString cliente = QStringLiteral("PDR.") + ColunaDistribuicao("CODIGO_CLIENTE_", n);
            // Every row of an order holds the same store in a column: the
            // largest value is that store.
            ramos << QStringLiteral(R"(SELECT MAX(%1) CODIGO_CLIENTE, %2 COLUNA
  FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR
)")
                         .arg(cliente)
                         .arg(n)
                    + kLinhasDoPedido + QStringLiteral("\nHAVING MAX(%1) IS NOT NULL").arg(cliente);
        }
        return QStringLiteral("SELECT /*PRG#270*/ CLA.CODIGO_CLIENTE, CLA.COLUNA FROM (\n")
            + ramos.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\n) CLA\n ORDER BY CLA.COLUNA");
    }();
    return sql;
}

// Gives a row to each item of the order that has none yet. The NOT EXISTS keeps existing rows and
// their quantities, so it can be repeated at every confirmation.
void CriaLinhasDistribuicao(rtl::TComponent* owner, double pedido)
{
    Comando(owner,
        QStringLiteral(
            R"(INSERT INTO VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)
SELECT VORTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, IT.SEQUENCIAL_ITEM_PEDIDO
  FROM VORTA_VEN.ITEM_PEDIDO IT
 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE D
                    WHERE D.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO))"),
        pedido)
        ->ExecSQL();
}

// Writes the store on all the order's rows at once, which keeps a column tied to one store. It is
// an UPDATE, so the rows must exist first: call CriaLinhasDistribuicao before it. The column's
// quantities are left as they are.
void DefineLojaColuna(rtl::TComponent* owner, double pedido, int coluna, const rtl::Variant& cliente)
{
    auto q = Comando(owner,
        QStringLiteral("UPDATE VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET ")
            + ColunaDistribuicao("CODIGO_CLIENTE_", coluna) + QStringLiteral(" = :CODIGO_CLIENTE\n")
            + kLinhasDoPedido,
        pedido);
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    q->ExecSQL();
}

// The store leaves its column with the quantities it had: a store ticked
// later into the same column starts from nothing.
void LiberaColunaDistribuicao(rtl::TComponent* owner, double pedido, int coluna)
{
    Comando(owner,
        QStringLiteral("UPDATE VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET ")
            + ColunaDistribuicao("CODIGO_CLIENTE_", coluna) + QStringLiteral(" = NULL, ")
            + ColunaDistribuicao("QUANTIDADE_", coluna) + QStringLiteral(" = NULL\n") + kLinhasDoPedido,
        pedido)
        ->ExecSQL();
}

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    SetCaption(QStringLiteral("Redes Lojas"));
    resize(860, 480);
    Position = vcl::poScreenCenter;

    B_Adicionar = forms::NovoBotao(this, QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"),
        QStringLiteral("Adicionar Lojas Selecionadas"), ToolBar1);
    Q_LocalizaColuna = NovaQuery(this, QStringLiteral("Q_LocalizaColuna"), SqlLocalizaColuna());
    Q_RedesLojas = NovaQuery(this, QStringLiteral("Q_RedesLojas"), QString());
    // Ticks stay in the dataset: only the confirmation writes.
    Q_RedesLojas->SetCachedUpdates(true);
    // The network is found through the head office: the CGC_MATRIZ of the order's customer, or its
    // own CGC when it has none. Only the latest block history row of a store counts, and a store
    // without history is taken as 'D'. SELECIONADO and OLD_SELECAO start equal, so a later
    // difference marks a change by the user. Stores already in the distribution come first, by
    // column, since those without one sort as 9999.
    Q_RedesLojas->SQL().SetText(QStringLiteral(R"(SELECT /*PRG#270*/ TMP.* FROM (
SELECT DECODE(CLA.COLUNA, NULL, 0, 1) SELECIONADO, DECODE(CLA.COLUNA, NULL, 0, 1) OLD_SELECAO,
       COUNT(CLA.COLUNA) OVER () QTDE_ADICIONADA, CLA.COLUNA, CL.CODIGO_CLIENTE, CL.CGC,
       CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL, NVL(HB.TIPO, 'D') SITUACAO_CLIENTE,
       DECODE(HB.TIPO, 'B', 'Bloqueado', 'Desbloqueado') DESCRICAO_SIT_CLIENTE
  FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_FIN.CLIENTE CLM ON CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN VORTA_FIN.CLIENTE CL ON CL.CGC_MATRIZ = NVL(CLM.CGC_MATRIZ, CLM.CGC)
  LEFT JOIN (SELECT H.CODIGO_CLIENTE, H.TIPO,
                    ROW_NUMBER() OVER (PARTITION BY H.CODIGO_CLIENTE
                                       ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC) ORDEM
               FROM VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H) HB
    ON HB.CODIGO_CLIENTE = CL.CODIGO_CLIENTE AND HB.ORDEM = 1
  LEFT JOIN ()")
        + SqlLocalizaColuna() + QStringLiteral(R"() CLA ON CLA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
) TMP
 ORDER BY NVL(TMP.COLUNA, 9999) ASC, TMP.RAZAO_SOCIAL ASC, TMP.CODIGO_CLIENTE ASC)"));
    DS_RedesLojas = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_RedesLojas"));
    DS_RedesLojas->SetDataSet(Q_RedesLojas);

    cxGridRedesLojas = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGridRedesLojas"));
    cxGridRedesLojasDBTV = cxGridRedesLojas->CreateView<vcl::TcxGridDBTableView>();
    cxGridRedesLojasDBTV->SetName(QStringLiteral("cxGridRedesLojasDBTV"));
    cxGridRedesLojasDBTV->DataController()->SetDataSource(DS_RedesLojas);
    cxGridRedesLojas->Levels()->Add()->SetGridView(cxGridRedesLojasDBTV);
    cxGridRedesLojasDBTV->OptionsData.Inserting = false;
    cxGridRedesLojasDBTV->OptionsData.Deleting = false;
    cxGridRedesLojasDBTV->OptionsView.GroupByBox = false;
    for (const TColunaLoja& c : kColunasLojas) {
        vcl::TcxGridDBColumn* coluna = cxGridRedesLojasDBTV->CreateColumn();
        coluna->SetName(QStringLiteral("cxGridRedesLojasDBTV") + QLatin1String(c.campo));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.caption));
        coluna->SetVisible(c.visivel);
        coluna->Options.Editing = false;
    }
    cxGridRedesLojasDBTVSELECIONADO = static_cast<vcl::TcxGridDBColumn*>(
        cxGridRedesLojasDBTV->GetColumnByFieldName(QStringLiteral("SELECIONADO")));
    // The loop above made every column read-only; the tick is the one exception.
    cxGridRedesLojasDBTVSELECIONADO->Options.Editing = true;
    auto* marca = cxGridRedesLojasDBTVSELECIONADO->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    marca->ValueChecked = 1;
    marca->ValueUnchecked = 0;
    // The change handler reads the tick from the dataset and not from the editor, so the value has
    // to be posted as soon as it is clicked.
    marca->ImmediatePost = true;

    cxGridRedesLojas->SetParent(this);
    LayoutJanela()->addWidget(cxGridRedesLojas->Widget(), 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    B_Adicionar->OnClick = [this](vcl::TObject* s) { B_AdicionarClick(s); };
    marca->OnChange = [this](vcl::TObject* s) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(s); };
    cxGridRedesLojasDBTV->OnCustomDrawCell
        = [this](vcl::TcxGridTableView*, vcl::TcxCanvas& canvas, const vcl::TcxGridCellViewInfo& info,
              bool&) { cxGridRedesLojasDBTVCustomDrawCell(canvas, info); };
    Created();
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas() = default;

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_RedesLojas->Close();
    Q_RedesLojas->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(SequencialPedido);
    Q_RedesLojas->Open();
    // QTDE_ADICIONADA is a total over the whole result repeated on each row, so the first row is
    // enough. An empty list has no row to read and counts as 0.
    qtdeAdicionada = Q_RedesLojas->IsEmpty()
        ? 0
        : Q_RedesLojas->FieldByName(QStringLiteral("QTDE_ADICIONADA"))->AsInteger();
}

// Keeps the count of ticked stores and checks a store as it is ticked. Stores loaded with their
// tick do not pass through here, so one blocked after it was added stays until the user unticks
// it.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(vcl::TObject*)
{
    data::TField* selecionado = Q_RedesLojas->FieldByName(QStringLiteral("SELECIONADO"));
    if (selecionado->AsInteger() != 1) {
        if (selecionado->AsInteger() == 0)
            --qtdeAdicionada;
        return;
    }
    // A refusal also takes the tick back, so that the grid does not show a store that was turned
    // down.
    auto recusa = [&](const QString& texto) {
        forms::Recusa(this, texto, vcl::mtError, [&] { selecionado->SetAsInteger(0); });
    };
    if (Q_RedesLojas->FieldByName(QStringLiteral("SITUACAO_CLIENTE"))->AsString() == QLatin1String("B"))
        recusa(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
    // The count does not include the present tick yet. With a limit of 50, the store ticked at 49
    // makes 50 and passes, and the one ticked at 50 would make 51 and is refused.
    if (qtdeAdicionada + 1 > MaximoLojasDistribuicao)
        recusa(kLimiteLojas);
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(vcl::TObject* Sender)
{
    // Saving comes first: if it throws, the window stays open with its ticks.
    GravaLojasSelecionadas();
    B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(
    vcl::TcxCanvas& ACanvas, const vcl::TcxGridCellViewInfo& AViewInfo)
{
    // Painting goes through rows other than the dataset's current one, so the value is fetched by
    // the index of the record being drawn.
    const data::TField* situacao = Q_RedesLojas->FindField(QStringLiteral("SITUACAO_CLIENTE"));
    const rtl::Variant valor = situacao
        ? cxGridRedesLojasDBTV->DataController()->FieldValue(AViewInfo.GridRecord.RecordIndex(), situacao)
        : rtl::Variant::Null();
    ACanvas.Font.Color = rtl::VarToStr(valor) == QLatin1String("B") ? vcl::clRed : vcl::clBlack;
    // The selection colours come last and replace the red, so a blocked store is not red while its
    // row is selected.
    if (AViewInfo.Selected) {
        ACanvas.Brush.Color = vcl::TColor(6956042);
        ACanvas.Font.Color = vcl::clWhite;
    }
}

// One transaction for the whole confirmation: a failure leaves the
// distribution as it was.
void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas()
{
    // The row still being edited is posted so that the loops below see its last tick.
    if (Q_RedesLojas->State() == data::dsEdit)
        Q_RedesLojas->Post();
    data::TUnitOfWork unidade(*Q_RedesLojas->Database());
    // Two stations confirming stores of one order: the columns in use are
    // read and chosen with the order's row locked, so each sees the other's.
    ComPedido(this, SequencialPedido, QString::number(qint64(SequencialPedido)), [this] {
        // The query is released right after this statement, but the row lock belongs to the
        // transaction and holds until that ends.
        Comando(this,
            QStringLiteral(
                R"(SELECT SEQUENCIAL_PEDIDO FROM VORTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO FOR UPDATE)"),
            SequencialPedido)
            ->Open();
    });
    // With no store left the rows themselves go, along with their quantities, and not just the
    // store columns.
    if (qtdeAdicionada <= 0) {
        Comando(this, QStringLiteral("DELETE FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE\n") + kLinhasDoPedido,
            SequencialPedido)
            ->ExecSQL();
        unidade.Commit();
        return;
    }
    CriaLinhasDistribuicao(this, SequencialPedido);
    // Maps column number to store as the database has it now. It is read after the lock because
    // the COLUNA values in the grid date from when the window opened.
    QMap<int, double> colunas;
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(SequencialPedido);
    Q_LocalizaColuna->Open();
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next())
        colunas.insert(Q_LocalizaColuna->FieldByName(QStringLiteral("COLUNA"))->AsInteger(),
            Q_LocalizaColuna->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    Q_LocalizaColuna->Close();
    auto marcado
        = [this](const char* campo) { return Q_RedesLojas->FieldByName(QLatin1String(campo))->AsInteger(); };
    auto cliente = [this] { return Q_RedesLojas->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(); };
    // Unticked stores first, so their columns are free for the new ones.
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next()) {
        if (marcado("OLD_SELECAO") != 1 || marcado("SELECIONADO") != 0)
            continue;
        // Looks up the column by store. Columns start at 1, so 0 can stand for not found, which
        // here means that the store's column has already been freed elsewhere.
        const int coluna = colunas.key(cliente(), 0);
        if (coluna == 0)
            continue;
        LiberaColunaDistribuicao(this, SequencialPedido, coluna);
        colunas.remove(coluna);
    }
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next()) {
        // Skips stores that were ticked from the start, so their quantities survive, and stores
        // that another station has meanwhile placed in a column.
        if (marcado("OLD_SELECAO") != 0 || marcado("SELECIONADO") != 1 || colunas.key(cliente(), 0) != 0)
            continue;
        // Takes the lowest free column. If columns 1, 2 and 3 are in use and the store in 2 is
        // unticked, the first new store gets 2 and the next gets 4.
        int livre = 1;
        while (livre <= MaximoLojasDistribuicao && colunas.contains(livre))
            ++livre;
        // The columns can run out although the window's own count was within the limit, because
        // other stations may have added stores since it opened. The exception skips the Commit, so
        // nothing of this confirmation is kept.
        if (livre > MaximoLojasDistribuicao)
            throw rtl::Exception(kLimiteLojas);
        DefineLojaColuna(this, SequencialPedido, livre, cliente());
        // Marks the column as taken, or the next new store would be given the same one.
        colunas.insert(livre, cliente());
    }
    unidade.Commit();
}

} // namespace kalder2
