/*
 * Creates the tool bar panels and hands them to MontaBarraJanela, which arranges them and returns
 * the layout kept for descendants.
 */
#include "framework/C_Global_Form5.h"

#include "forms/BarraJanela.h"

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
    // Placeholder title; a descendant sets its own, as TF_Print_Form5 does.
    SetCaption(QStringLiteral("<Inserir um Título>"));
    Position = vcl::poScreenCenter;
    layout_ = forms::MontaBarraJanela(
        *this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Panel_Separator_1, Bevel_Panel);
    // Only the default: a descendant's constructor runs later and may change it, as
    // TF_Single_Form5 does to become resizable.
    SetBorderStyle(vcl::bsSingle);
}

TF_Global_Form5::~TF_Global_Form5() = default;

} // namespace kalder2
