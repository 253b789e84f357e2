#include "framework/C_Global_Form5.h"

#include "vcl/Bevel.h"
#include "vcl/Graphics.h"
#include "vcl/Panel.h"
#include "vcl/ToolBar.h"

#include <QVBoxLayout>

namespace kalder2 {

TF_Global_Form5::TF_Global_Form5(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    Panel_ToolBar = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_TopToolBar"));
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    Panel_Separator_1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Separator_1"));
    Bevel_Panel = rtl::Novo<vcl::TBevel>(this, QStringLiteral("Bevel_Panel"));

    resize(640, 420);
    SetCaption(QStringLiteral("<Inserir um Título>"));
    Position = vcl::poScreenCenter;
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    auto* barra = new QVBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    Panel_ToolBar->SetColor(vcl::clWhite);
    Panel_ToolBar->SetBevelOuter(vcl::bvNone);
    Panel_ToolBar->SetParent(this);
    Panel_TopToolBar->SetBevelOuter(vcl::bvNone);
    Panel_TopToolBar->SetColor(vcl::clWhite);
    Panel_TopToolBar->SetHeight(5);
    Panel_TopToolBar->Widget()->setFixedHeight(5);
    Panel_TopToolBar->SetParent(Panel_ToolBar);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetColor(vcl::clWhite);
    ToolBar1->SetParent(Panel_ToolBar);
    Panel_Separator_1->SetBevelOuter(vcl::bvNone);
    Panel_Separator_1->SetColor(vcl::clWhite);
    Panel_Separator_1->Widget()->setFixedHeight(2);
    Panel_Separator_1->SetParent(Panel_ToolBar);
    Bevel_Panel->SetShape(vcl::bsBottomLine);
    Bevel_Panel->Widget()->setFixedHeight(2);
    Bevel_Panel->SetParent(Panel_ToolBar);
    SetBorderStyle(vcl::bsSingle);
}

TF_Global_Form5::~TF_Global_Form5() = default;

} // namespace kalder2
