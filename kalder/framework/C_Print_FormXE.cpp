/*
 * Builds the base dialog for print parameters: a tool bar at the top, free space below for the
 * descendant's controls, and handlers for showing, Enter and exit. Viewing and printing get
 * buttons but no action here, so the descendant supplies those handlers.
 */
#include "framework/C_Print_FormXE.h"

#include "forms/Componentes.h"
#include "forms/RegraEnter.h"

#include "vcl/Bevel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QVBoxLayout>

namespace kalder {

TF_Print_FormXE::TF_Print_FormXE(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    B_Visualiza = forms::NovoBotao(this, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
        QStringLiteral("Exibir o relatório em vídeo"), ToolBar1);
    B_Imprime = forms::NovoBotao(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), ToolBar1);
    B_Exportar
        = forms::NovoBotao(this, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), {}, ToolBar1);
    B_Envia = forms::NovoBotao(this, QStringLiteral("B_Envia"), QStringLiteral("&Envia"), {}, ToolBar1);
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1);
    ToolButton1 = rtl::Novo<vcl::TBevel>(this, QStringLiteral("ToolButton1"));

    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(vcl::bsSingle);
    KeyPreview = true;
    Position = vcl::poScreenCenter;
    // Constructed with the window as parent, so Qt installs it as the window's layout and deletes
    // it with the window. Zero margins let the tool bar reach the edges.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetParent(this);
    // Takes up the spare height, so that what stands above it stays at the top.
    layout->addStretch();
    // Hidden, not left out: a descendant can show either button without creating it.
    B_Exportar->SetVisible(false);
    B_Envia->SetVisible(false);
    ToolButton1->SetShape(vcl::bsLeftLine);
    ToolButton1->Widget()->setFixedWidth(8);
    ToolButton1->SetParent(ToolBar1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
}

TF_Print_FormXE::~TF_Print_FormXE() = default;

// Empty but wired to OnShow, so descendants have a base handler to call.
void TF_Print_FormXE::FormShow(vcl::TObject*)
{ }

// Differs from the global form in the last argument: here Enter inside a memo stays with the memo
// instead of moving the focus.
void TF_Print_FormXE::FormKeyPress(vcl::TObject*, QChar& Key)
{
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

void TF_Print_FormXE::B_SairClick(vcl::TObject*)
{
    Close();
}

} // namespace kalder
