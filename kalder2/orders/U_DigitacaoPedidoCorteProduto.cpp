/*
 * Takes part of the quantity off one order item and records the cut with its justification. The
 * window loads no data of its own: it works on the current row of the order detail window's item
 * query, so that window must be its owner. Button, menu item and the Enter or Tab key all end in
 * the same handler. That handler checks the entry against the loaded row, then writes two updates
 * through GravaCorte, the first of which checks the stored row again. The window closes after the
 * write, whether or not the cut was accepted.
 */
#include "orders/U_DigitacaoPedidoCorteProduto.h"

#include "orders/EscritaCorte.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/NumEdit.h"
#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DBText.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/Strings.h"
#include "vcl/ToolBar.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

// A missing column and a null value both read as 0. For the quantities this errs towards refusal:
// an unknown original quantity allows no cut.
double NumeroCampo(data::TDataSet* d, const char* nome)
{
    data::TField* f = d->FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

} // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    // The cast gives null for any other owner, and the exception then stops construction before
    // the pointer is used.
    F_DigitacaoPedidoDetalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner);
    if (!F_DigitacaoPedidoDetalhe)
        throw rtl::Exception(QStringLiteral("Tela de detalhe do pedido não encontrada."));
    // The labels share the detail window's data source, so they show whichever item is current
    // there.
    data::TDataSource* item = F_DigitacaoPedidoDetalhe->DS_Item_Pedido;
    auto texto = [this, item](const char* nome, const char* campo) {
        auto* t = rtl::Novo<vcl::TDBText>(this, QLatin1String(nome));
        t->SetDataSource(item);
        t->SetDataField(QLatin1String(campo));
        return t;
    };
    btnCortarProduto = forms::NovoBotao(this, QStringLiteral("btnCortarProduto"),
        QStringLiteral("&Cortar Produto"), QStringLiteral("Cortar Produto do Pedido"), ToolBar1);
    CortarProduto1
        = forms::NovoItemMenu(this, QStringLiteral("CortarProduto1"), QStringLiteral("Cortar Produto"), {});
    dbtCodigoProduto = texto("dbtCodigoProduto", "CODIGO_PRODUTO");
    dbtNomeProduto = texto("dbtNomeProduto", "NOME");
    dbtQuantidade = texto("dbtQuantidade", "QUANTIDADE");
    dbtValorUnitario = texto("dbtValorUnitario", "VALOR_UNITARIO");
    dbtQuantidadeOriginal = texto("dbtQuantidadeOriginal", "QUANTIDADE_ORIGINAL");
    dbtQuantidadeCortada = texto("dbtQuantidadeCortada", "QUANTIDADE_CORTE");
    nedtQtdeCortar = rtl::Novo<TNumEdit>(this, QStringLiteral("nedtQtdeCortar"));
    mmJustificativa = rtl::Novo<vcl::TMemo>(this, QStringLiteral("mmJustificativa"));

    SetName(QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    SetCaption(QStringLiteral("Cortar Produto do Pedido"));
    resize(520, 330);
    Position = vcl::poScreenCenter;
    PopupMenu3->Items()->Add(CortarProduto1);
    nedtQtdeCortar->SetShowSeparator(true);
    // The same limit of 100 characters is applied again when the justification is written.
    mmJustificativa->SetMaxLength(100);
    auto* corpo = new QGridLayout;
    // One line of the form: a caption, its control and an optional second control, null except on
    // the product line, where the name stands beside the code.
    struct Linha
    {
        const char* rotulo;
        vcl::TControl* valor;
        vcl::TControl* extra;
    };
    const Linha linhas[] = {{"Produto", dbtCodigoProduto, dbtNomeProduto},
        {"Quantidade", dbtQuantidade, nullptr}, {"Valor Unitário", dbtValorUnitario, nullptr},
        {"Quantidade Original", dbtQuantidadeOriginal, nullptr},
        {"Quantidade Já Cortada", dbtQuantidadeCortada, nullptr},
        {"Quantidade à Cortar", nedtQtdeCortar, nullptr}, {"Justificativa", mmJustificativa, nullptr}};
    int n = 0;
    for (const Linha& l : linhas) {
        vcl::TLabel* rotulo = forms::NovoRotulo(this, QString(), QString::fromUtf8(l.rotulo));
        rotulo->SetParent(this);
        corpo->addWidget(rotulo->Widget(), n, 0);
        l.valor->SetParent(this);
        corpo->addWidget(l.valor->Widget(), n, 1);
        if (l.extra) {
            l.extra->SetParent(this);
            corpo->addWidget(l.extra->Widget(), n, 2);
        }
        ++n;
    }
    LayoutJanela()->addLayout(corpo, 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    // Despite its name, FormKeyUp is attached to the key-down event.
    OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { FormKeyUp(s, k, sh); };
    btnCortarProduto->OnClick = [this](vcl::TObject* s) { btnCortarProdutoClick(s); };
    // The menu item calls the handler directly instead of clicking the button, which is why the
    // handler itself tests whether the button is enabled.
    CortarProduto1->OnClick = [this](vcl::TObject* s) { btnCortarProdutoClick(s); };
    Created();
}

TF_DigitacaoPedidoCorteProduto::~TF_DigitacaoPedidoCorteProduto() = default;

// The item query shows the stored unit kinds 'P' and 'U' as "KG" and "UN".
bool TF_DigitacaoPedidoCorteProduto::PorPeso() const
{
    const QString tipo
        = F_DigitacaoPedidoDetalhe->Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))
              ->AsString();
    // Both spellings are accepted, so the answer holds for the stored letter as well as for the
    // text shown.
    return tipo == QStringLiteral("P") || tipo == QStringLiteral("KG");
}

// Adapts the window to the item's unit and empties the entries, so nothing typed for an earlier
// cut is carried over.
void TF_DigitacaoPedidoCorteProduto::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    const bool peso = PorPeso();
    // An item sold by weight shows 12.5 with three decimals, as 12.500; other items show whole
    // numbers. The entry box gets the matching number of decimals below.
    const QString mascara = peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0");
    data::TQuery* item = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
    // These fields belong to the detail window's query, so the mask applies there as well. A
    // column the query does not have is skipped.
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_CORTE"})
        if (data::TField* f = item->FindField(QLatin1String(c)))
            f->SetDisplayFormat(mascara);
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetText(QString());
    mmJustificativa->Lines()->Clear();
}

// The keys act as the button only once a quantity and a justification are present. Pressed
// earlier, they bring up no message, so the user can move through the form.
void TF_DigitacaoPedidoCorteProduto::FormKeyUp(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if ((Key == vcl::VK_RETURN || Key == vcl::VK_TAB) && nedtQtdeCortar->Value() > 0
        && !mmJustificativa->Text().trimmed().isEmpty())
        btnCortarProduto->Click();
}

// The checks run from the entry itself to the item's limits, and each refusal returns with the
// window still open for a correction. Nothing is written until all of them pass.
void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(vcl::TObject*)
{
    if (!btnCortarProduto->Enabled())
        return;
    data::TQuery* item = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
    const double q = nedtQtdeCortar->Value();
    const double original = NumeroCampo(item, "QUANTIDADE_ORIGINAL");
    const double cortado = NumeroCampo(item, "QUANTIDADE_CORTE");
    const double atual = NumeroCampo(item, "QUANTIDADE");
    vcl::TApplication* app = Application();
    if (q <= 0) {
        app->MessageDlg(QStringLiteral("A quantidade à cortar deve ser maior que zero!"), vcl::mtInformation,
            {vcl::mbOK});
        return;
    }
    const QString justificativa = mmJustificativa->Text().trimmed();
    if (justificativa.isEmpty()) {
        app->MessageDlg(
            QStringLiteral("A Justificativa deve ser preenchida!"), vcl::mtInformation, {vcl::mbOK});
        // Focusing a VCL control that cannot take the focus raises an error, hence the test.
        if (mmJustificativa->CanFocus())
            mmJustificativa->SetFocus();
        return;
    }
    // Earlier cuts count against the original quantity: with 10 ordered and 2 already cut, 8
    // remain. If the item now holds only 5, a cut of 6 passes here and is refused by the next
    // check.
    if (q > original - cortado) {
        app->MessageDlg(
            QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                           "Quantidade Original do item do pedido!"),
            vcl::mtWarning, {vcl::mbOK});
        return;
    }
    // What is cut is what the item loses: more than it holds would be
    // recorded as cut, and later taken back, without ever having been ordered.
    if (q > atual) {
        app->MessageDlg(
            QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                           "Quantidade atual do item do pedido!"),
            vcl::mtWarning, {vcl::mbOK});
        return;
    }
    const double sequencial = NumeroCampo(item, "SEQUENCIAL_ITEM_PEDIDO");
    data::TDatabase* base = item->Database();
    auto comando = [this](const QString& sql) {
        auto q = kalder2::Consulta(this, sql);
        return q;
    };
    data::TDataSet* pedido = F_DigitacaoPedidoDetalhe->MainTable;
    // The closed state as this window loaded it goes into the update. With 1, a closed order may
    // still be cut; with 0, the stored order must still be open, so a closing made in the meantime
    // blocks the write.
    const double fechado = NumeroCampo(pedido, "FECHADO");
    // Cleared inside the write when the stored row refuses the cut, and read afterwards to choose
    // what to tell the user.
    bool coube = true;
    GravaCorte(*base, [&] {
        // The checks above read this window's copy; another station may
        // have cut the item or closed the order since. The write asks the
        // stored row, and a cut that no longer fits writes nothing.
        auto quantidade = comando(QStringLiteral(R"(UPDATE /*PRG #8960*/ VORTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = QUANTIDADE - :QUANTIDADE_CORTAR
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND NVL(QUANTIDADE, 0) >= :QUANTIDADE_CORTAR
   AND NVL(QUANTIDADE_ORIGINAL, 0) - NVL(QUANTIDADE_CORTE, 0) >= :QUANTIDADE_CORTAR
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO P
                WHERE P.SEQUENCIAL_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_PEDIDO
                  AND (NVL(P.FECHADO, 0) = 0 OR :FECHADO = 1)))"));
        forms::Vincula(*quantidade,
            {{"QUANTIDADE_CORTAR", q}, {"SEQUENCIAL_ITEM_PEDIDO", sequencial}, {"FECHADO", fechado}});
        // ExecSQL gives the number of rows changed. The key selects one item, so anything but 1
        // means that a condition failed, and the return skips the record of the cut.
        if (quantidade->ExecSQL() != 1) {
            coube = false;
            return;
        }
        // What was taken back of earlier cuts stays taken back: only the
        // new quantity becomes pending.
        NoModoReplicacao(*base, [&] {
            // This must follow the first update, because EXPEDIDO is decided from the quantity
            // already reduced. Cutting 5 of 5 leaves 0 and sets it to 1; cutting 3 of 5 leaves 2
            // and sets it to 0. QUANTIDADE_CORTE is raised here and not earlier, so the first
            // update's limit was tested against the earlier cuts alone.
            auto corte = comando(QStringLiteral(R"(UPDATE /*PRG #8960*/ VORTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0), DATA_CORTE = SYSDATE,
       USUARIO_CORTE = USER,
       QUANTIDADE_CORTE = NVL(QUANTIDADE_CORTE, 0) + :QUANTIDADE_CORTAR,
       JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,
       EXPEDIDO = CASE WHEN QUANTIDADE = 0 THEN 1 ELSE 0 END
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
            // The same q is bound in both updates, so what the item loses equals what is added to
            // the cut quantity.
            forms::Vincula(*corte,
                {{"QUANTIDADE_CORTAR", q}, {"JUSTIFICATIVA", justificativa.left(100)},
                    {"SEQUENCIAL_ITEM_PEDIDO", sequencial}});
            corte->ExecSQL();
        });
    });
    if (!coube) {
        // The detail reads the items again when the dialog closes.
        const bool fechadoPorOutro = fechado != 1
            && F_DigitacaoPedidoDetalhe->PedidoFechadoNoBanco(NumeroCampo(pedido, "SEQUENCIAL_PEDIDO"));
        // The message about a closed order is used only if the window had loaded it as not closed
        // and the database now says it is. Any other mismatch, such as a quantity changed
        // elsewhere, gets the general text about an altered record.
        app->MessageDlg(fechadoPorOutro
                ? TextoPedidoFechadoPorOutro(pedido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString())
                : forms::TextoRegistroAlterado(),
            vcl::mtWarning, {vcl::mbOK});
    }
    // Reached after a refused write too: the loaded row is then out of date, and another try from
    // this window would check against old quantities.
    Close();
}

} // namespace kalder2
