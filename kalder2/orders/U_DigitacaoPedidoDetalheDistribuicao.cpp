// The order detail's network distribution: the "Distribuição Rede" check box
// and tab, the grid of fifty store columns over PEDIDO_DISTRIBUICAO_REDE and
// the store picker it opens.
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridBand.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kalder2 {

namespace {

// Shared by the cell validator, which shows it as the cell's error, and by the BeforePost check,
// which refuses the whole row with it.
const QString kTotalAcimaDoPedido
    = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                     "quantidade do pedido. Por favor verifique.");

// Quantities carry three decimals: a sum over them is compared at that scale.
bool Ultrapassa(double total, double quantidade)
{
    // Both sides are rounded to whole thousandths so that binary noise in a sum cannot reject an
    // exact match. For instance 0.1 + 0.2 against 0.3 compares 300 with 300 and passes, while
    // 10.001 against 10 compares 10001 with 10000 and is over. An equal total is allowed.
    return std::llround(total * 1000) > std::llround(quantidade * 1000);
}

// Reads a quantity for the sums, whether it comes from a field or from the text being typed. Null,
// empty, blank and non-numeric values count as 0, so an unfilled store does not disturb the total.
double NumeroDoValor(const rtl::Variant& v)
{
    if (v.IsNull() || v.IsEmpty())
        return 0;
    // Going through text gives stored numbers and typed strings the same path. The conversion
    // falls back to 0 instead of raising an error.
    const QString texto = rtl::VarToStr(v).trimmed();
    return texto.isEmpty() ? 0.0 : rtl::StrToFloatDef(texto, 0);
}

// Describes one read-only column of the left band. CriaGradeDistribuicaoRede turns the entries
// into grid columns in table order.
struct TColunaFixa
{
    // Used twice, as the bound field and as the suffix of the column's component name. It must
    // match a column of SqlItemDistribuicaoRede and be unique in the table.
    const char* campo;
    // Holds UTF-8 text and is decoded as such when the column is made, which the accented captions
    // depend on.
    const char* caption;
    bool visivel;
};

// The row key gets a column too, but a hidden one without a caption. TOTAL_DISTRIBUIDO is a result
// of the query, refreshed by BeforePost when a row is edited.
const TColunaFixa kColunasFixas[] = {
    {"CODIGO_PRODUTO", "Produto", true},
    {"DESCRICAO", "Descrição", true},
    {"QUANTIDADE_ITEM", "Qtde", true},
    {"PESO_ITEM", "Peso", true},
    {"TIPO_UNIDADE_MEDIDA", "Und.", true},
    {"ID_PEDIDO_DISTRIBUICAO_REDE", "", false},
    {"TOTAL_DISTRIBUIDO", "Total   Distribuido", true},
};

constexpr int kLarguraBandaFixa = 531;
// Room given to one visible store. The store band is this times the number of visible stores, so
// 12 stores make it 960 wide.
constexpr int kLarguraColunaLoja = 80;

} // namespace

// Gives the grid's query, with one row per order item. The distribution table keeps its stores
// side by side in one record, so each position needs its own code, name and quantity columns and
// its own join to the client table, aliased CL1, CL2 and so on.
const QString& TF_DigitacaoPedidoDetalhe::SqlItemDistribuicaoRede()
{
    // The text is the same for every order, since the order comes in as a bind parameter. It is
    // therefore built on the first call and reused afterwards.
    static const QString sql = []() -> QString {
        QStringList clientes;
        QStringList razoes;
        QStringList fantasias;
        QStringList quantidades;
        QStringList total;
        QStringList lojas;
        QStringList atualiza;
        for (int n = 1; n <= MaximoLojasDistribuicao; ++n) {
            const QString cl = QStringLiteral("CL") + QString::number(n);
            clientes << QStringLiteral("PDR.") + ColunaDistribuicao("CODIGO_CLIENTE_", n);
            // The legal names of the first fifteen stores only.
            if (n <= 15)
                razoes << cl + QStringLiteral(".RAZAO_SOCIAL ") + ColunaDistribuicao("RAZAO_SOCIAL_", n);
            fantasias << cl + QStringLiteral(".NOME_FANTAZIA ") + ColunaDistribuicao("NOME_FANTASIA_", n);
            quantidades << QStringLiteral("PDR.") + ColunaDistribuicao("QUANTIDADE_", n);
            // In Oracle a single null term makes a whole sum null, so each quantity is turned to 0
            // before the terms are added up into TOTAL_DISTRIBUIDO.
            total << QStringLiteral("NVL(PDR.") + ColunaDistribuicao("QUANTIDADE_", n)
                    + QStringLiteral(", 0)");
            // An unused position has no client code. An inner join would drop the whole item as
            // soon as one position was empty.
            lojas << QStringLiteral("  LEFT JOIN VORTA_FIN.CLIENTE ") + cl + QStringLiteral(" ON ") + cl
                    + QStringLiteral(".CODIGO_CLIENTE = PDR.") + ColunaDistribuicao("CODIGO_CLIENTE_", n);
        }
        // The weight of one unit is the item's own average, then the product's net weight, then 0.
        const QString pesoMedio = QStringLiteral("NVL(IT.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0))");
        // A shipped item shows its shipped figures unless they are null or zero. Otherwise, at 2.5
        // a unit, 10 units weigh 25 and an item of 25 sold by weight counts as 10 units. An item
        // of 1 gives 0.4 and is shown as 1. A unit weight of 0 becomes null in the division, which
        // also ends in 1. The raw QUANTIDADE is selected as well because it is the limit for the
        // distribution checks.
        return QStringLiteral(
                   "SELECT /*PRG#270*/ PDR.ID_PEDIDO_DISTRIBUICAO_REDE, IT.SEQUENCIAL_ITEM_PEDIDO,\n       ")
            + clientes.join(QStringLiteral(", ")) + QStringLiteral(",\n       ")
            + razoes.join(QStringLiteral(", ")) + QStringLiteral(",\n       ")
            + fantasias.join(QStringLiteral(", ")) + QStringLiteral(",\n       ")
            + quantidades.join(QStringLiteral(", ")) + QStringLiteral(",\n       (")
            + total.join(QStringLiteral(" + ")) + QStringLiteral(R"() TOTAL_DISTRIBUIDO,
       P.CODIGO_PRODUTO, P.DESCRICAO,
       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(IT.QUANTIDADE_PESO, 0), IT.QUANTIDADE)
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * )")
            + pesoMedio + QStringLiteral(R"(
            ELSE IT.QUANTIDADE END PESO_ITEM,
       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE)
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)
            WHEN IT.QUANTIDADE / NULLIF()")
            + pesoMedio + QStringLiteral(", 0) >= 1 THEN IT.QUANTIDADE / NULLIF(") + pesoMedio
            + QStringLiteral(R"(, 0)
            ELSE 1 END QUANTIDADE_ITEM,
       IT.QUANTIDADE,
       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG') TIPO_UNIDADE_MEDIDA
  FROM VORTA_VEN.ITEM_PEDIDO IT
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
  LEFT JOIN VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR ON PDR.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO
)") + lojas.join(QLatin1Char('\n'))
            + QStringLiteral(R"(
 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO)");
    }();
    return sql;
}

// --- creation

void TF_DigitacaoPedidoDetalhe::CriaGradeDistribuicaoRede()
{
    // One assignment is made for each store position, with the parameter named after its column. A
    // posted row therefore writes all its quantities, not just the edited one.
    QStringList sets;
    for (int n = 1; n <= MaximoLojasDistribuicao; ++n)
        sets << ColunaDistribuicao("QUANTIDADE_", n) + QStringLiteral(" = :")
                + ColunaDistribuicao("QUANTIDADE_", n);
    // Only the quantities go through the grid; the stores are the picker's.
    UPD_ItemDistribuicaoRede->ModifySQL().SetText(
        QStringLiteral("update VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE set\n  ")
        + sets.join(QStringLiteral(",\n  "))
        + QStringLiteral("\nwhere ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE"));

    btnDestinos = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnDestinos"));
    btnDestinos->SetCaption(QStringLiteral("Destinos"));
    btnDestinos->SetHint(QStringLiteral("Adicionar Clientes Distribuição"));
    cxGridDistribuicaoRede = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGridDistribuicaoRede"));
    cxGridDistribuicaoRedeDBBTV = cxGridDistribuicaoRede->CreateView<vcl::TcxGridDBBandedTableView>();
    cxGridDistribuicaoRedeDBBTV->SetName(QStringLiteral("cxGridDistribuicaoRedeDBBTV"));
    cxGridDistribuicaoRedeDBBTV->DataController()->SetDataSource(DS_ItemDistribuicaoRede);
    cxGridDistribuicaoRede->Levels()->Add()->SetGridView(cxGridDistribuicaoRedeDBBTV);
    // Rows are tied to the order's items and are made by SQL elsewhere in the form, so the user
    // may change quantities here but not add or remove lines.
    cxGridDistribuicaoRedeDBBTV->OptionsData.Inserting = false;
    cxGridDistribuicaoRedeDBBTV->OptionsData.Deleting = false;
    cxGridDistribuicaoRedeDBBTV->OptionsBehavior.ImmediatePost = true;
    cxGridDistribuicaoRedeDBBTV->OptionsBehavior.GoToNextCellOnEnter = true;
    cxGridDistribuicaoRedeDBBTV->OptionsView.GroupByBox = false;
    // The order in which the bands are added matters: the fixed band is 0 and the store band is 1.
    // The columns are placed by these indexes and MontaGradeDistribuicaoRede fetches the bands by
    // them.
    vcl::TcxGridBand* fixa = cxGridDistribuicaoRedeDBBTV->Bands()->Add();
    fixa->SetFixedKind(vcl::fkLeft);
    fixa->Moving = false;
    fixa->Sizing = false;
    fixa->SetWidth(kLarguraBandaFixa);
    cxGridDistribuicaoRedeDBBTV->Bands()->Add()->SetCaption(QStringLiteral("Distribuição"));
    for (const TColunaFixa& c : kColunasFixas) {
        vcl::TcxGridDBBandedColumn* coluna = cxGridDistribuicaoRedeDBBTV->CreateColumn();
        coluna->SetName(QStringLiteral("cxGridDistribuicaoRedeDBBTV") + QLatin1String(c.campo));
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.caption));
        coluna->SetVisible(c.visivel);
        // These values come from the item or are calculated, and the update statement has no place
        // for them.
        coluna->Options.Editing = false;
        coluna->SetPosition(0);
    }
    // A column is made for every possible store and starts hidden. MontaGradeDistribuicaoRede
    // shows those in use, so columns are not created or destroyed from one order to the next.
    for (int n = 1; n <= MaximoLojasDistribuicao; ++n) {
        vcl::TcxGridDBBandedColumn* coluna = cxGridDistribuicaoRedeDBBTV->CreateColumn();
        coluna->SetName(QStringLiteral("cxGridDistribuicaoRedeDBBTV") + ColunaDistribuicao("QUANTIDADE_", n));
        coluna->SetFieldName(ColunaDistribuicao("QUANTIDADE_", n));
        coluna->SetPosition(1);
        coluna->SetVisible(false);
        auto* moeda = coluna->SetPropertiesClass<vcl::TcxCurrencyEditProperties>();
        // Matches the scale at which Ultrapassa compares the totals.
        moeda->DecimalPlaces = 3;
        moeda->DisplayFormat = QStringLiteral(",0.000");
        moeda->Alignment = vcl::taCenter;
        // Appending in order puts position n at index n - 1, which the validator wiring and the
        // grid build both rely on.
        cxGridDistribuicaoRedeDBBTVQUANTIDADE << coluna;
    }
}

// Puts the button in a row above the grid. The stretch factor gives the grid the spare height.
void TF_DigitacaoPedidoDetalhe::DispoeAbaDistribuicaoRede()
{
    auto* l = new QVBoxLayout(tabDistribuicaoRede->Widget());
    l->setContentsMargins(4, 4, 4, 4);
    auto* botoes = new QHBoxLayout;
    btnDestinos->SetParent(tabDistribuicaoRede);
    botoes->addWidget(btnDestinos->Widget());
    botoes->addStretch();
    l->addLayout(botoes);
    cxGridDistribuicaoRede->SetParent(tabDistribuicaoRede);
    l->addWidget(cxGridDistribuicaoRede, 1);
}

// Must run after CriaGradeDistribuicaoRede, because it dereferences the button, the grid and the
// store columns made there.
void TF_DigitacaoPedidoDetalhe::LigaDistribuicaoRede()
{
    ckbDistribuicaoRede->OnClick = [this](vcl::TObject* s) { ckbDistribuicaoRedeClick(s); };
    btnDestinos->OnClick = [this](vcl::TObject* s) { btnDestinosClick(s); };
    cxGridDistribuicaoRede->OnExit = [this](vcl::TObject* s) { cxGridDistribuicaoRedeExit(s); };
    Q_ItemDistribuicaoRede->AfterOpen = [this](data::TDataSet* d) { Q_ItemDistribuicaoRedeAfterOpen(d); };
    Q_ItemDistribuicaoRede->BeforePost = [this](data::TDataSet* d) { Q_ItemDistribuicaoRedeBeforePost(d); };
    Q_ItemDistribuicaoRede->AfterPost = [this](data::TDataSet* d) { Q_ItemDistribuicaoRedeAfterPost(d); };
    Q_ItemComissao->AfterOpen = [this](data::TDataSet* d) { Q_ItemComissaoAfterOpen(d); };
    // The handler receives the typed value but not the store it belongs to, so the position is
    // captured by value for each column.
    for (int n = 1; n <= MaximoLojasDistribuicao; ++n)
        cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1]->Properties()->OnValidate
            = [this, n](vcl::TObject*, rtl::Variant& valor, QString& texto, bool& erro) {
                  cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(n, valor, texto, erro);
              };
}

// --- the check box and the tab

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(vcl::TObject*)
{
    // A click that arrives while the box is disabled changes neither the order nor the tab.
    if (!ckbDistribuicaoRede->Enabled())
        return;
    const bool marcado = ckbDistribuicaoRede->Checked();
    // Only a real change marks the row as changed.
    if (EditandoOuInserindo() && Numero(QStringLiteral("DISTRIBUICAO_REDE")) != (marcado ? 1 : 0))
        Define(QStringLiteral("DISTRIBUICAO_REDE"), marcado ? 1 : 0);
    if (marcado) {
        tabDistribuicaoRede->SetTabVisible(true);
        // Closing first lets the order parameter be replaced and makes the query read again. The
        // store columns keep their visibility here, as it is MontaGradeDistribuicaoRede that
        // decides it.
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
        Q_ItemDistribuicaoRede->Open();
    } else {
        // Unticking closes the query and hides the tab. It issues no delete for the distribution
        // rows.
        Q_ItemDistribuicaoRede->Close();
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

// More than a refresh of the view, since the rebuild also goes through
// PreparaLinhasDistribuicaoRede, which spreads the stores over the item rows.
void TF_DigitacaoPedidoDetalhe::AtualizaDistribuicaoRede()
{
    MontaGradeDistribuicaoRede();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(vcl::TObject*)
{
    // The order and its items are stored before rows are made for them.
    if (EditandoOuInserindo()) {
        Grava();
        // Puts the order back into edit mode after the save, so the user can go on editing once
        // the picker closes.
        MainTable->Edit();
    }
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
    dialogo->SequencialPedido = Numero(QStringLiteral("SEQUENCIAL_PEDIDO"));
    try {
        // The dialog's result is not looked at. The grid is rebuilt however it was closed.
        dialogo->ShowModal();
    } catch (...) {
        // A failure in the dialog follows the same order as the normal path: the dialog is
        // destroyed, the grid is rebuilt to match the stored rows, and then the error goes on to
        // the caller.
        dialogo.reset();
        MontaGradeDistribuicaoRede();
        throw;
    }
    dialogo.reset();
    MontaGradeDistribuicaoRede();
}

// Rebuilds the tab from the stored rows. The rows are prepared before the query is reopened so
// that new lines and stores are part of what it reads.
void TF_DigitacaoPedidoDetalhe::MontaGradeDistribuicaoRede()
{
    PreparaLinhasDistribuicaoRede();
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_ItemDistribuicaoRede->Open();
    // All store columns are hidden first, so a store taken out since the last build does not keep
    // its column.
    for (vcl::TcxGridDBBandedColumn* c : cxGridDistribuicaoRedeDBBTVQUANTIDADE)
        c->SetVisible(false);
    vcl::TcxGridBand* fixa = cxGridDistribuicaoRedeDBBTV->Bands()->Items(0);
    vcl::TcxGridBand* lojas = cxGridDistribuicaoRedeDBBTV->Bands()->Items(1);
    fixa->SetWidth(kLarguraBandaFixa);
    lojas->SetVisible(false);
    // With no row there is nothing to read the stores from, and the store band stays hidden.
    if (!Q_ItemDistribuicaoRede->Active() || Q_ItemDistribuicaoRede->IsEmpty())
        return;
    int visiveis = 0;
    for (int n = 1; n <= MaximoLojasDistribuicao; ++n) {
        // The stores are read from the record the query opens on, and that one record decides the
        // columns for the whole grid. The item rows must therefore hold the same store in the same
        // position.
        data::TField* cliente = Q_ItemDistribuicaoRede->FieldByName(ColunaDistribuicao("CODIGO_CLIENTE_", n));
        if (cliente->IsNull())
            continue;
        vcl::TcxGridDBBandedColumn* coluna = cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1];
        // The caption has the client code, a line break and at most 11 characters of the name.
        // Code 1234 with SUPERMERCADO CENTRAL shows 1234 above SUPERMERCAD.
        coluna->SetCaption(cliente->AsString() + QLatin1Char('\r')
            + Q_ItemDistribuicaoRede->FieldByName(ColunaDistribuicao("NOME_FANTASIA_", n))
                  ->AsString()
                  .left(11));
        coluna->SetVisible(true);
        ++visiveis;
    }
    if (visiveis == 0)
        return;
    lojas->SetVisible(true);
    // Automatic width would squeeze the stores into the view. With it off, the band takes its full
    // width and can scroll beside the fixed one.
    cxGridDistribuicaoRedeDBBTV->OptionsView.ColumnAutoWidth = false;
    lojas->SetWidth(kLarguraColunaLoja * visiveis);
}

// The spreading is not committed here: it is derived from the stores in
// use, so the order's next save stores it, and leaving without saving loses
// nothing that the next visit does not rebuild. Committing here would also
// commit what the order still holds pending (a reopen's revalidation).
void TF_DigitacaoPedidoDetalhe::PreparaLinhasDistribuicaoRede()
{
    const double pedido = Numero(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Comes before the stores are spread, so that lines made now receive them too. It also runs
    // for an order in situation C, which skips just the spreading below.
    CriaLinhasDistribuicao(this, pedido);
    if (Texto(QStringLiteral("SITUACAO")) == QLatin1String("C"))
        return;
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q_LocalizaColuna->Open();
    // Each record gives a position and the client that holds it, and both are handed on together
    // with the order.
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next())
        DefineLojaColuna(this, pedido, Q_LocalizaColuna->FieldByName(QStringLiteral("COLUNA"))->AsInteger(),
            Q_LocalizaColuna->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_LocalizaColuna->Close();
}

// An item posted while the order is distributed gets its row at once; the
// next grid build gives it the stores in use.
void TF_DigitacaoPedidoDetalhe::GravaLinhaDistribuicaoRede(double sequencialItemPedido)
{
    // The NOT EXISTS test makes a repeated call harmless: an item that already has its row inserts
    // nothing. The new row starts with no stores and no quantities.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(INSERT INTO VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)
SELECT VORTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE D
                    WHERE D.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO))"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(sequencialItemPedido);
    q->ExecSQL();
}

// --- quantities

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const rtl::Variant& novoValor, int coluna)
{
    if (!Q_ItemDistribuicaoRede->Active() || Q_ItemDistribuicaoRede->IsEmpty())
        return 0;
    double total = 0;
    // The typed value is not in the record yet, so it stands in for the stored one at its
    // position. With 4 and 3 stored, typing 5 at position 2 gives 9, not 7 or 12.
    for (int i = 1; i <= MaximoLojasDistribuicao; ++i)
        total += i == coluna
            ? NumeroDoValor(novoValor)
            : NumeroDoValor(
                Q_ItemDistribuicaoRede->FieldByName(ColunaDistribuicao("QUANTIDADE_", i))->Value());
    return total;
}

// Stops an excess at the cell, before it reaches the record. The limit is the raw QUANTIDADE, not
// the QUANTIDADE_ITEM shown in the grid. With 10 ordered and 8 in the other stores, 2 is accepted
// and 2.001 is not.
void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(
    int coluna, rtl::Variant& DisplayValue, QString& ErrorText, bool& Error)
{
    const double quantidade = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    if (Ultrapassa(calculaTotalDistribuido(DisplayValue, coluna), quantidade)) {
        Error = true;
        ErrorText = kTotalAcimaDoPedido;
    }
}

// The masks change only what is displayed; the checks work on the field values.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))
        ->SetDisplayFormat(QStringLiteral("###,###0.000"));
    DataSet->FieldByName(QStringLiteral("PESO_ITEM"))->SetDisplayFormat(QStringLiteral("###,###0.000"));
    DataSet->FieldByName(QStringLiteral("QUANTIDADE_ITEM"))->SetDisplayFormat(QStringLiteral("###,##0.#"));
}

// Checks the complete row as it is about to be posted, whichever way its quantities were set, by
// the same rule as the cell validator.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(data::TDataSet* DataSet)
{
    double soma = 0;
    for (int n = 1; n <= MaximoLojasDistribuicao; ++n)
        soma += NumeroDoValor(DataSet->FieldByName(ColunaDistribuicao("QUANTIDADE_", n))->Value());
    if (Ultrapassa(soma, DataSet->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat())) {
        forms::Recusa(this, kTotalAcimaDoPedido, vcl::mtError);
    }
    // The query calculated this total when it was opened, so it is set again here to keep the grid
    // right without a requery. The update statement does not write it.
    DataSet->FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->SetAsFloat(soma);
}

// Applied to the session at once; the order's next save or close commits it.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(data::TDataSet*)
{
    // ApplyUpdates sends the row through the update statement built with the grid. CommitUpdates
    // then clears the pending changes of the data set and is not the database commit.
    Q_ItemDistribuicaoRede->ApplyUpdates();
    Q_ItemDistribuicaoRede->CommitUpdates();
    // Notes that the session holds a write from the grid, which the order's own fields would not
    // reveal.
    escreveuNaSessao_ = true;
}

// Leaving the grid posts the line still being edited, so the last quantity typed does not stay
// pending.
void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(vcl::TObject*)
{
    PostaDistribuicaoRede();
}

// Does nothing when the query is closed or merely browsing, so it can be called at any moment. A
// real post runs the total check and then the write to the session.
void TF_DigitacaoPedidoDetalhe::PostaDistribuicaoRede()
{
    if (Q_ItemDistribuicaoRede->Active()
        && (Q_ItemDistribuicaoRede->State() == data::dsEdit
            || Q_ItemDistribuicaoRede->State() == data::dsInsert))
        Q_ItemDistribuicaoRede->Post();
}

// FindField gives null for a column the query does not have, so a missing one is skipped where
// FieldByName would raise an error.
void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(data::TDataSet* DataSet)
{
    for (const char* campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        if (data::TField* f = DataSet->FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral("###,###0.00"));
}

} // namespace kalder2
