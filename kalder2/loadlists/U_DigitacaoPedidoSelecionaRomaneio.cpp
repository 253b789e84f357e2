/*
 * Asks the user for an existing load list and hands its number to the opener. The number is typed
 * or picked from a search, and Ok looks it up under the same conditions as the search before
 * passing it to the Escolhido callback. The opener sets vFiltroDigitacaoPedido and Escolhido
 * before ShowModal and reads `cancela` afterwards. Leaving the window other than through an
 * accepted Ok counts as a cancel.
 */
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "common/Consultas.h"
#include "common/NumEdit.h"
#include "common/U_VORTA.h"
#include "data/Query.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <memory>

namespace kalder2 {

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    B_Cancel = forms::NovoBotao(this, QStringLiteral("B_Cancel"), QStringLiteral("&Cancel"),
        QStringLiteral("Sair do programa"), ToolBar1);
    Label1 = forms::NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Romaneio"));
    NumEdit1 = rtl::Novo<TNumEdit>(this, QStringLiteral("NumEdit1"));
    SpeedButton1 = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("SpeedButton1"));

    SetName(QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio"));
    SetCaption(QStringLiteral("Selecione o Romaneio"));
    resize(320, 130);
    Position = vcl::poScreenCenter;
    // The inherited close button serves as Ok, so its click goes to B_SairClick, which validates
    // before closing.
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    Label1->SetParent(this);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetParent(this);
    SpeedButton1->SetCaption(QStringLiteral("..."));
    SpeedButton1->SetParent(this);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    B_Cancel->OnClick = [this](vcl::TObject* s) { B_CancelClick(s); };
    Created();
}

TF_DigitacaoPedidoSelecionaRomaneio::~TF_DigitacaoPedidoSelecionaRomaneio() = default;

// "R" matches lists through their sales region, and other filter values through the sales team of
// their orders. The team form joins PEDIDO, so a list without orders is not found there, and
// DISTINCT folds its one row per order into one per list.
QString TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(const QString& filtro, bool porNumero)
{
    QString sql = filtro == QLatin1String("R")
        ? QStringLiteral(R"(SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO "Romaneio", R.DATA "Data",
       RV.NOME "Região de Venda"
  FROM VORTA_VEN.ROMANEIO R, VORTA_FIN.REGIAO_VENDA RV, VORTA_FIN.REGIAO_USUARIO RU
 WHERE RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
   AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA
   AND RU.USUARIO = R.USUARIO_VISTO
)")
        : QStringLiteral(R"(SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO "Romaneio", R.DATA "Data",
       EV.DESCRICAO "Equipe de Venda"
  FROM VORTA_VEN.ROMANEIO R, VORTA_VEN.PEDIDO P, VORTA_VEN.EQUIPE_VENDA EV,
       VORTA_VEN.EQUIPE_VENDA_USUARIO EU
 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
   AND EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA
   AND EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA
   AND EU.USERNAME = R.USUARIO_VISTO
)");
    // Added to both forms, which must therefore end inside their WHERE clause. A list dated 90
    // days ago still qualifies; one of 91 days does not.
    sql += QStringLiteral(R"(   AND R.NUMERO_LACRE IS NULL
   AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90)");
    if (porNumero)
        sql += QStringLiteral("\n   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    return sql;
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Cleared at each showing, so an earlier confirmation cannot make a later close look accepted.
    confirmado_ = false;
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormClose(vcl::TObject*, vcl::TCloseAction&)
{
    // The close box is a cancel: the opener is never left without an answer.
    if (!confirmado_)
        cancela = true;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(vcl::TObject*)
{
    FocusControl(NumEdit1);
    const rtl::Variant v
        = forms::TF_PesquisaGlobal5::Pesquisa(this, SqlRomaneios(vFiltroDigitacaoPedido, false), 1, 2, 3);
    // A search left without a choice keeps the number already typed.
    if (!v.IsNull())
        NumEdit1->SetValue(v.AsDouble());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(vcl::TObject*)
{
    // The typed number is looked up with the search's own conditions, so typing cannot reach a
    // list that the search would not offer.
    auto q = Consulta(
        this, SqlRomaneios(vFiltroDigitacaoPedido, true), {{"SEQUENCIAL_ROMANEIO", NumEdit1->Value()}});
    q->Open();
    if (q->IsEmpty())
        forms::Recusa(this, QStringLiteral("Atenção! Romaneio não encontrado."), vcl::mtInformation);
    if (Escolhido)
        Escolhido(rtl::FloatToStr(NumEdit1->Value()));
    cancela = false;
    // Must be set before Close(), as FormClose turns an unconfirmed close into a cancel.
    confirmado_ = true;
    Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_CancelClick(vcl::TObject*)
{
    cancela = true;
    Close();
}

} // namespace kalder2
