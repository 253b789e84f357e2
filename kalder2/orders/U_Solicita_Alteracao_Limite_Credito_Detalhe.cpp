/*
 * Edits one credit-limit request and shows the client's credit figures beside it. The request
 * fields are bound to the owner's data source, while the figures come from a separate query that
 * FormShow reruns on each show. To start a request for a known client, DadosCliente opens the
 * list, stores the client and origin and asks for a new record; the next FormShow writes them into
 * the row. DBE_CodigoExit copies the client's identification into the row, both when the code
 * field is left and when FormShow calls it directly.
 */
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/DBText.h"
#include "vcl/Font.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TF_Solicita_Alteracao_Limite_Credito* owner)
    : TF_DetailGrid5(owner)
    , F_Solicita_Alteracao_Limite_Credito(owner)
{
    // The owner is used at once and kept as a plain pointer, so it must be non-null, already hold
    // its data source and outlive this window.
    data::TDataSource* ds = owner->DS_MainTable;
    auto edit = [this, ds](const char* nome, const char* campo) {
        auto* e = rtl::Novo<vcl::TDBEdit>(this, QLatin1String(nome));
        e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    // The source is a parameter here because the read-only texts draw on two: the request row and
    // the client's credit query.
    auto texto = [this](const char* nome, data::TDataSource* fonte, const char* campo) {
        auto* t = rtl::Novo<vcl::TDBText>(this, QLatin1String(nome));
        t->SetDataSource(fonte);
        t->SetDataField(QLatin1String(campo));
        return t;
    };
    // The statement is shared with the order detail, so a parameter or column renamed there also
    // breaks the names used in this class.
    Q_Situacao_Cliente = NovaQuery(
        this, QStringLiteral("Q_Situacao_Cliente"), TF_DigitacaoPedidoDetalhe::SqlCreditoCliente());
    DS_Situacao_Cliente = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Situacao_Cliente"));
    DS_Situacao_Cliente->SetDataSet(Q_Situacao_Cliente);
    DBE_Codigo = edit("DBE_Codigo", "CODIGO_CLIENTE");
    B_ProcuraCliente = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_ProcuraCliente"));
    LBL_CNPJ = forms::NovoRotulo(this, QStringLiteral("LBL_CNPJ"), QStringLiteral("CNPJ "));
    DBE_CGC = edit("DBE_CGC", "CGC");
    LBL_RazaoSocial
        = forms::NovoRotulo(this, QStringLiteral("LBL_RazaoSocial"), QStringLiteral("Razão Social "));
    DBE_RazaoSocial = edit("DBE_RazaoSocial", "RAZAO_SOCIAL");
    DBE_Fantasia = edit("DBE_Fantasia", "NOME_FANTAZIA");
    DBT_Situacao = texto("DBT_Situacao", ds, "INFO_SITUACAO");
    DBE_LimiteSolicitado = edit("DBE_LimiteSolicitado", "VALOR_SOLICITADO");
    DBM_Motivo = rtl::Novo<vcl::TDBMemo>(this, QStringLiteral("DBM_Motivo"));
    DBM_Motivo->SetDataSource(ds);
    DBM_Motivo->SetDataField(QStringLiteral("MOTIVO"));
    dbLimitePedidoC = texto("dbLimitePedidoC", DS_Situacao_Cliente, "VALOR_LIMITE_PEDIDO");
    dbLimiteCreditoC = texto("dbLimiteCreditoC", DS_Situacao_Cliente, "VALOR_CREDITO_TOTAL");
    dbSaldoC = texto("dbSaldoC", DS_Situacao_Cliente, "VALOR_DISPONIVEL_EXIBICAO");
    dbLimitePedidoR = texto("dbLimitePedidoR", DS_Situacao_Cliente, "VALOR_LIMITE_PEDIDO_REDE");
    dbLimiteCreditoR = texto("dbLimiteCreditoR", DS_Situacao_Cliente, "VALOR_CREDITO_TOTAL");
    dbTolLimiteCreditoR = texto("dbTolLimiteCreditoR", DS_Situacao_Cliente, "VALOR_TOLERANCIA_CTG");
    dbDebitoR = texto("dbDebitoR", DS_Situacao_Cliente, "VALOR_DEBITO_FINANCEIRO");
    dbPedPendenteR = texto("dbPedPendenteR", DS_Situacao_Cliente, "VALOR_DEBITO_PED_EXIBICAO");
    dbSaldoR = texto("dbSaldoR", DS_Situacao_Cliente, "VALOR_DISPONIVEL_EXIBICAO");

    SetName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    resize(640, 420);
    B_ProcuraCliente->SetCaption(QStringLiteral("..."));
    DBM_Motivo->SetMaxLength(128);
    auto* grade = new QGridLayout;
    struct Linha
    {
        const char* rotulo;
        vcl::TControl* a;
        vcl::TControl* b;
    };
    // Each row has an optional caption and up to two controls. The table copies the pointers, so
    // it must come after all the controls have been created.
    const Linha linhas[] = {{"Cliente", DBE_Codigo, B_ProcuraCliente}, {nullptr, LBL_CNPJ, DBE_CGC},
        {nullptr, LBL_RazaoSocial, DBE_RazaoSocial}, {"Fantasia", DBE_Fantasia, nullptr},
        {"Situação", DBT_Situacao, nullptr}, {"Limite Solicitado", DBE_LimiteSolicitado, nullptr},
        {"Motivo", DBM_Motivo, nullptr}, {"Limite p/ Pedido", dbLimitePedidoC, dbLimitePedidoR},
        {"Limite Crédito", dbLimiteCreditoC, dbLimiteCreditoR}, {"Tolerância", nullptr, dbTolLimiteCreditoR},
        {"Débito", nullptr, dbDebitoR}, {"Pedidos Pendentes", nullptr, dbPedPendenteR},
        {"Saldo", dbSaldoC, dbSaldoR}};
    int n = 0;
    for (const Linha& l : linhas) {
        int coluna = 0;
        if (l.rotulo) {
            vcl::TLabel* r = forms::NovoRotulo(this, QString(), QString::fromUtf8(l.rotulo));
            r->SetParent(this);
            grade->addWidget(r->Widget(), n, coluna);
        }
        for (vcl::TControl* c : {l.a, l.b}) {
            // Counted before the null test so that an absent control still takes up its column: in
            // "Tolerância" the first control is missing and the second stays in column 2, under
            // the other right-hand values.
            ++coluna;
            if (!c)
                continue;
            c->SetParent(this);
            // Without a caption the controls move one column left. "Cliente" puts its caption in
            // 0, the code in 1 and the button in 2, while the next row puts LBL_CNPJ in 0, acting
            // as the caption, and DBE_CGC in 1.
            grade->addWidget(c->Widget(), n, l.rotulo ? coluna : coluna - 1);
        }
        ++n;
    }
    LayoutJanela()->addLayout(grade, 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    DBE_Codigo->OnExit = [this](vcl::TObject* s) { DBE_CodigoExit(s); };
    Created();
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() = default;

// Starts a request for the given client and origin. The list is reopened first because its fields
// are formatted and a row is then inserted into it. The values and the pending flag must be stored
// before NovoRegistro, since FormShow reads them.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString& AOrigem)
{
    data::TQuery* lista = F_Solicita_Alteracao_Limite_Credito->MainTable;
    lista->Close();
    lista->Open();
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        lista->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    codigoCliente_ = ACodigoCliente;
    origem_ = AOrigem;
    dadosPendentes_ = true;
    // The new row is inserted by the record protocol; FormShow fills it.
    NovoRegistro(lista);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    if (dadosPendentes_) {
        // The flag works once: a later show that did not come through DadosCliente must not
        // overwrite its row with the old client and origin.
        dadosPendentes_ = false;
        MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(codigoCliente_);
        MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(origem_);
        DBE_CodigoExit(DBE_Codigo);
        // The client was chosen by the caller, so the code, the client search and the commands for
        // a new record are locked.
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(B_Novo), static_cast<vcl::TControl*>(DBE_Codigo),
                 static_cast<vcl::TControl*>(B_ProcuraCliente)})
            c->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    // Comes after the pending values are written, because the client code is taken from the
    // current row; run earlier, it would query the code the row had before.
    Q_Situacao_Cliente->Close();
    Q_Situacao_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // No order stands behind this request, so the order-related parameters are passed as null.
    for (const char* p :
        {"DATA_ENTREGA", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_PEDIDO"})
        Q_Situacao_Cliente->ParamByName(QLatin1String(p))->Clear();
    Q_Situacao_Cliente->Open();
    // The amounts are recognised by their VALOR_ prefix, so an amount column added to the shared
    // statement under that prefix is formatted too.
    for (int i = 0; i < Q_Situacao_Cliente->FieldCount(); ++i)
        if (Q_Situacao_Cliente->Fields(i)->FieldName().startsWith(QLatin1String("VALOR_")))
            Q_Situacao_Cliente->Fields(i)->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    DBT_Situacao->Font()->SetColor(vcl::clRed);
    // The right-hand figures are shown only if the query returned a row with CGC_MATRIZ filled.
    // The empty test comes first so that no field is read from an empty result.
    const bool rede = !Q_Situacao_Cliente->IsEmpty()
        && !Q_Situacao_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull();
    for (vcl::TDBText* t :
        {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbPedPendenteR, dbSaldoR}) {
        t->SetVisible(rede);
        // The field name does not change; setting it again after the requery and the new formats
        // binds the text anew.
        t->SetDataField(t->DataField());
    }
    for (vcl::TDBText* t : {dbLimitePedidoC, dbLimiteCreditoC, dbSaldoC})
        t->SetDataField(t->DataField());
    ConfiguraMascaraValorSolicitado();
}

// Run at the end of every show, so the requested amount is formatted even when the window was
// opened without DadosCliente.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO"))
        ->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Looks up the client by the code in the current row, not by the text of the control, and ignores
// the sender, which lets FormShow call it after writing the code itself.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(vcl::TObject*)
{
    auto cliente = Consulta(
        this, QStringLiteral(R"(SELECT CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA
  FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)"));
    cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    cliente->Open();
    // An unknown or null code finds nothing and leaves the row, the labels and the mask as they
    // were.
    if (cliente->IsEmpty())
        return;
    // These fields come from the join in the list's SELECT, which a new row has not been through,
    // so they are copied by hand.
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        MainTable->FieldByName(QLatin1String(c))->SetValue(cliente->FieldByName(QLatin1String(c))->Value());
    const QString tipo = cliente->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString();
    data::TField* cgc = MainTable->FieldByName(QStringLiteral("CGC"));
    // The person type selects labels and mask together; any other type keeps the current ones. For
    // 'F', 12345678909 shows as 123.456.789-09; for 'J', 12345678000195 shows as
    // 12.345.678/0001-95. The 0 in the mask's second part keeps the punctuation out of the stored
    // value, and the underscore marks positions still blank.
    if (tipo == QStringLiteral("F")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CPF "));
        LBL_RazaoSocial->SetCaption(QStringLiteral("Nome "));
        cgc->SetEditMask(QStringLiteral("999.999.999-99;0;_"));
    } else if (tipo == QStringLiteral("J")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CNPJ "));
        LBL_RazaoSocial->SetCaption(QStringLiteral("Razão Social "));
        cgc->SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    }
}

} // namespace kalder2
