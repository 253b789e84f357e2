/*
 * Asks for a free-text reason and reports through `ok` whether it was confirmed. Both buttons end
 * in Close(), so FormCloseQuery is the one place that checks the text, and `ok` tells it which
 * button led there. Callers read `ok` and the memo after the window closes.
 */
#include "orders/U_MotivoSintegra.h"

#include "forms/Componentes.h"
#include "vcl/Application.h"
#include "vcl/Memo.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

TF_MotivoSintegra::TF_MotivoSintegra(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    B_Cancelar = forms::NovoBotao(this, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
        QStringLiteral("Cancelar"), ToolBar1);
    Memo1 = rtl::Novo<vcl::TMemo>(this, QStringLiteral("Memo1"));

    SetName(QStringLiteral("F_MotivoSintegra"));
    SetCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    resize(480, 260);
    Position = vcl::poScreenCenter;
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->SetHint(QStringLiteral("Ok e Fechar a tela"));
    Memo1->SetParent(this);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnCloseQuery = [this](vcl::TObject* s, bool& c) { FormCloseQuery(s, c); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    B_Cancelar->OnClick = [this](vcl::TObject* s) { B_CancelarClick(s); };
    Created();
}

TF_MotivoSintegra::~TF_MotivoSintegra() = default;

void TF_MotivoSintegra::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Clears a confirmation left from an earlier show, so closing by any way but Ok counts as a
    // cancel.
    ok = false;
}

void TF_MotivoSintegra::FormCloseQuery(vcl::TObject*, bool& CanClose)
{
    // Blanks are a reason; only an empty text is refused.
    if (ok && Memo1->Text().isEmpty()) {
        Application()->MessageDlg(QStringLiteral("Informe um Motivo!"), vcl::mtWarning, {vcl::mbOK});
        // The refused Ok is taken back; otherwise a following Cancelar with the memo still empty
        // would be stopped by the same warning.
        ok = false;
        CanClose = false;
    }
}

void TF_MotivoSintegra::B_SairClick(vcl::TObject*)
{
    ok = true;
    Close();
}

void TF_MotivoSintegra::B_CancelarClick(vcl::TObject*)
{
    Close();
}

} // namespace kalder2
