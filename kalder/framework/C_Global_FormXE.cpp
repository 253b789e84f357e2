/*
 * Sets up the look and the Enter key handling shared by the windows derived from it, and offers
 * two helpers that set the update flags of dataset fields. The constructor creates the tool bar
 * parts, has them assembled into a layout, then adjusts sizes and hooks the key event. The helpers
 * are static and touch only the dataset they are given.
 */
#include "framework/C_Global_FormXE.h"

#include "forms/BarraJanela.h"
#include "forms/RegraEnter.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "vcl/Bevel.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/Panel.h"
#include "vcl/ToolBar.h"

#include <QVBoxLayout>

namespace kalder {

TCF_Global_FormXE::TCF_Global_FormXE(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    Panel_ToolBar = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_TopToolBar"));
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    Template_Separator1 = rtl::Novo<vcl::TBevel>(this, QStringLiteral("Template_Separator1"));
    Panel_Separator_1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Separator_1"));
    Bevel_Panel = rtl::Novo<vcl::TBevel>(this, QStringLiteral("Bevel_Panel"));

    resize(640, 420);
    SetBorderStyle(vcl::bsSingle);
    Position = vcl::poScreenCenter;
    KeyPreview = true;
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetSize(8);
    // The parts must already exist here. The returned layout is kept so that descendants can reach
    // it through LayoutJanela().
    layout_ = forms::MontaBarraJanela(
        *this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Panel_Separator_1, Bevel_Panel);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->Widget()->setMinimumHeight(37);
    Template_Separator1->SetShape(vcl::bsLeftLine);
    Template_Separator1->Widget()->setFixedWidth(8);
    Template_Separator1->SetParent(ToolBar1);

    // With KeyPreview on, the form receives the key before the focused control does; it comes by
    // reference, so the rule can change or drop it.
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
}

TCF_Global_FormXE::~TCF_Global_FormXE() = default;

void TCF_Global_FormXE::FormKeyPress(vcl::TObject*, QChar& Key)
{
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::Avanca);
}

void TCF_Global_FormXE::SetFlagField(
    data::TDataSet& DataSet, const QStringList& Field, data::TProviderFlags Flags)
{
    for (const QString& nome : Field) {
        data::TField* campo = DataSet.FieldByName(nome);
        campo->SetProviderFlags(Flags);
        // An empty value is then no longer refused by the dataset's own required check.
        campo->SetRequired(false);
    }
}

// A key field's old flags are replaced outright, while another field with update and where keeps
// update. A key name the dataset lacks is silently ignored, unlike in SetFlagField.
void TCF_Global_FormXE::SetFlagKey(data::TDataSet& DataSet, const QStringList& Keys)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        data::TField* campo = DataSet.Fields(i);
        if (Keys.contains(campo->FieldName(), Qt::CaseSensitive))
            campo->SetProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey);
        else
            campo->SetProviderFlags(campo->ProviderFlags() & ~data::TProviderFlags(data::pfInWhere));
    }
}

} // namespace kalder
