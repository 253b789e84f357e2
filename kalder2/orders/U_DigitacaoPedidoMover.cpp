/*
 * Shows the key data of the order list's current row and, once the user confirms, either calls a
 * database procedure that moves the order or reverses an earlier move with its own statements.
 * FormShow fills the labels and the company combo from the list's dataset, and B_ConfirmarClick
 * then picks Move or Desfaz by vDesfazer, which must be set before the window is shown. Both read
 * the list's current record again at that moment, so the list has to stay on the same row while
 * this window is open.
 */
#include "orders/U_DigitacaoPedidoMover.h"

#include "orders/U_DigitacaoPedido.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QWidget>

namespace kalder2 {

// The owner must be a TF_DigitacaoPedido: for another type the cast leaves lista_ null, and the
// other methods use it without a test.
TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
    , lista_(dynamic_cast<TF_DigitacaoPedido*>(owner))
{
    B_Confirmar = forms::NovoBotao(this, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
        QStringLiteral("Confirmar"), ToolBar1);
    GroupBox1 = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("GroupBox1"));
    // Ties each label member to its object name and its visible title. The loop below writes the
    // new label through the stored member address, so a further row needs only an entry here and a
    // taller box.
    const struct
    {
        vcl::TLabel** rotulo;
        const char* nome;
        const char* titulo;
    } linhas[] = {{&txtEmpresa, "txtEmpresa", "Empresa:"}, {&txtPedido, "txtPedido", "Pedido:"},
        {&txtAgente, "txtAgente", "Agente:"}, {&txtCliente, "txtCliente", "Cliente:"},
        {&txtCategoria, "txtCategoria", "Categoria:"}, {&txtTotalPedido, "txtTotalPedido", "Total Pedido:"}};
    Label1 = forms::NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Mover para a Empresa:"));
    ComboEmpresa = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("ComboEmpresa"));
    // The user's permitted companies except the one that holds the order, which could not be a
    // destination. The mask puts the sign's blank before the code, so company 7 reads "( 07)
    // NAME"; sorting by that text keeps two-digit codes in numeric order.
    Q_Empresa = NovaQuery(
        this, QStringLiteral("Q_Empresa"), QStringLiteral(R"(SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM VORTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VORTA.EMPRESAS_PERMITIDAS)
   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM
 ORDER BY 2)"));
    DS_Empresa = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Empresa"));

    SetName(QStringLiteral("F_DigitacaoPedidoMover"));
    SetCaption(QStringLiteral("Mover Pedido"));
    resize(520, 330);
    Position = vcl::poScreenCenter;
    GroupBox1->SetCaption(QStringLiteral("Pedido Origem"));
    GroupBox1->SetParent(this);
    // The client area stacks its controls; the box keeps room for its rows.
    GroupBox1->Widget()->setMinimumHeight(175);
    // Six rows, 25 apart, start at 20, 45, 70, 95, 120 and 145; the last ends at 165, inside the
    // minimum height of 175 set above.
    int topo = 20;
    for (const auto& l : linhas) {
        vcl::TLabel* titulo = forms::NovoRotulo(this, QString(), QString::fromUtf8(l.titulo));
        titulo->SetParent(GroupBox1);
        titulo->SetBounds(10, topo, 100, 20);
        *l.rotulo = forms::NovoRotulo(this, QLatin1String(l.nome), QString());
        (*l.rotulo)->SetParent(GroupBox1);
        (*l.rotulo)->SetBounds(112, topo, 380, 20);
        topo += 25;
    }
    Label1->SetParent(this);
    Label1->SetBounds(8, 228, 150, 20);
    ComboEmpresa->SetParent(this);
    ComboEmpresa->SetBounds(160, 224, 352, 24);
    DS_Empresa->SetDataSet(Q_Empresa);
    ComboEmpresa->SetListSource(DS_Empresa);
    ComboEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    ComboEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    ComboEmpresa->SetDropDownRows(5);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    B_Confirmar->OnClick = [this](vcl::TObject* s) { B_ConfirmarClick(s); };
    Created();
}

TF_DigitacaoPedidoMover::~TF_DigitacaoPedidoMover() = default;

// Runs on show and not in the constructor because it depends on vDesfazer and on the row the list
// stands on by then.
void TF_DigitacaoPedidoMover::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    ToolBar1->MoveControl(B_Confirmar, 0);
    ToolBar1->MoveControl(B_Sair, 1);
    data::TQuery* pedido = lista_->MainTable;
    auto texto = [pedido](const char* campo) -> QString {
        return pedido->FieldByName(QLatin1String(campo))->AsString();
    };
    auto par = [&texto](const char* codigo, const char* nome) -> QString {
        return texto(codigo) + QStringLiteral(" - ") + texto(nome);
    };
    // This is the list's own Q_Empresa, not this window's query of the same name, which offers
    // destinations and is not open yet.
    txtEmpresa->SetCaption(lista_->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()
        + QStringLiteral(" - ") + lista_->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    txtPedido->SetCaption(texto("NUMERO_PEDIDO"));
    txtAgente->SetCaption(par("CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->SetCaption(par("CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE"));
    txtCategoria->SetCaption(par("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"));
    // The total reads as the list shows money.
    txtTotalPedido->SetCaption(pedido->FieldByName(QStringLiteral("VALOR_TOTAL_GRID"))->DisplayText());
    // Closed first so that a second showing runs again with the current order's company.
    Q_Empresa->Close();
    Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM"))
        ->SetAsFloat(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Empresa->Open();
    data::TField* movido = pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"));
    // When undoing, the destination is fixed: the company the order came from, shown but locked. A
    // row without that company falls to the other branch, yet Desfaz reads the origin from the
    // order and not from the combo, so its update then matches nothing and it stops.
    if (vDesfazer && !movido->IsNull()) {
        ComboEmpresa->SetKeyValue(movido->Value());
        ComboEmpresa->SetEnabled(false);
    } else {
        Q_Empresa->First();
        ComboEmpresa->SetKeyValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        ComboEmpresa->SetEnabled(true);
    }
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(vcl::TObject*)
{
    if (vDesfazer)
        Desfaz();
    else
        Move();
}

// Asks first, and any answer but Yes leaves the order as it is. The work is done in the database
// package, with the combo's key as the destination.
void TF_DigitacaoPedidoMover::Move()
{
    data::TQuery* pedido = lista_->MainTable;
    if (Application()->MessageDlg(QStringLiteral("O Pedido ")
                + pedido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()
                + QStringLiteral(" será cancelado na Empresa ")
                + pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()
                + QStringLiteral(" e será movido para a Empresa ") + ComboEmpresa->KeyValue().AsString()
                + QStringLiteral(". Confirma a operação?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    // The block commits by itself, so the move is already final when ExecSQL returns and no unit
    // of work is opened here. If the procedure raises an error, the COMMIT and the Close below are
    // both skipped.
    auto q = Consulta(this, QStringLiteral(R"(BEGIN /*PRG# 0263*/
  VORTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO);
  COMMIT;
END;)"));
    forms::Vincula(*q,
        {{"SEQUENCIAL_PEDIDO_ORIGEM", pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()},
            {"CODIGO_EMPRESA_DESTINO", ComboEmpresa->KeyValue().AsDouble()}});
    q->ExecSQL();
    Close();
}

// Reverses a move in one transaction: the source order gets its former state back, then the copy
// and its dependent rows are deleted. The source is found by order number and origin company,
// since the sequential in the list belongs to the copy.
void TF_DigitacaoPedidoMover::Desfaz()
{
    data::TQuery* pedido = lista_->MainTable;
    const QString numero = pedido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    if (Application()->MessageDlg(QStringLiteral("O Pedido ") + numero
                + QStringLiteral(" será excluído na Empresa ")
                + pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()
                + QStringLiteral(" e será reativado para a Empresa ") + ComboEmpresa->KeyValue().AsString()
                + QStringLiteral(". Confirma a operação?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    data::TDatabase* base = pedido->Database();
    // Key of the copy, used by the three deletes.
    const rtl::Variant sequencial = pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    const rtl::Variant empresa = pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const rtl::Variant origem = pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"))->Value();
    // The state the source order is given back in place of its cancelled one.
    const rtl::Variant situacao = pedido->FieldByName(QStringLiteral("SITUACAO_MOVIDO"))->Value();
    // Runs one statement with its values and returns the number of rows it touched; the update
    // needs that count, the deletes ignore it.
    auto executa = [this](const QString& sql, std::initializer_list<forms::TValor> valores) {
        auto q = kalder2::Consulta(this, sql, valores);
        q->ExecSQL();
        return q->RowsAffected();
    };
    try {
        data::TUnitOfWork unidade(*base);
        // The source comes back first: the copy is never deleted while it is missing.
        const int reativados = executa(QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET SITUACAO = :SITUACAO_MOVIDO,
       DATA_CANCELAMENTO = NULL,
       SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL
 WHERE NUMERO_PEDIDO = :NUMERO_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA_MOVIDO)SQL"),
            {{"SITUACAO_MOVIDO", situacao}, {"NUMERO_PEDIDO", rtl::Variant(numero)},
                {"CODIGO_EMPRESA_MOVIDO", origem}});
        // Exactly one source order must have come back. Zero means it was not found, as with a
        // null origin, and more than one means the number was ambiguous; either way the throw
        // comes before the deletes and the commit.
        if (reativados != 1)
            throw rtl::Exception(QStringLiteral("O Pedido ") + numero
                + QStringLiteral(" não foi localizado na Empresa ") + origem.AsString()
                + QStringLiteral(". A movimentação não foi desfeita."));
        // Items and integration rows go before the order itself, so no row is left pointing at a
        // deleted order.
        executa(
            QStringLiteral(
                R"SQL(DELETE FROM VORTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"),
            {{"SEQUENCIAL_PEDIDO", sequencial}});
        executa(
            QStringLiteral(
                R"SQL(DELETE FROM VORTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"),
            {{"SEQUENCIAL_PEDIDO", sequencial}});
        // The company is tested as well as the key, so the delete can only hit the order in the
        // company named in the question.
        executa(QStringLiteral(R"SQL(DELETE FROM VORTA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL"),
            {{"SEQUENCIAL_PEDIDO", sequencial}, {"CODIGO_EMPRESA", empresa}});
        Close();
        unidade.Commit();
    } catch (const rtl::EAbort&) {
        // Passed on untouched; this handler has to stand before the general one, which would show
        // the abort as an error message.
        throw;
    } catch (const rtl::Exception& e) {
        Application()->MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
    }
}

} // namespace kalder2
