/*
 * Builds the toolbar of a query window on top of the plain window: four buttons, owned by the
 * window, with the chart button hidden at first. Only the search button gets a click handler here,
 * and it just drops the focus. A click on a grid title goes to the shared sorting routine.
 */
#include "framework/C_Consult_Form5.h"

#include "forms/Componentes.h"
#include "forms/OrdenacaoTitulo.h"

#include "data/CustomQuery.h"
#include "data/DataSource.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/DBGrid.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

TF_Consult_Form5::TF_Consult_Form5(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    B_Localiza = forms::NovoBotao(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"), ToolBar1);
    b_detalhe = forms::NovoBotao(this, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
        QStringLiteral("Exibir detalhes do item selecionado"), ToolBar1);
    b_imprime = forms::NovoBotao(this, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir os dados da consulta"), ToolBar1);
    b_grafico = forms::NovoBotao(this, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
        QStringLiteral("Exibir o gráfico da consulta"), ToolBar1);
    // Created but hidden, so the pointer is valid and a window that has a chart only needs to show
    // the button.
    b_grafico->SetVisible(false);
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(vcl::TObject*)
{
    // A speed button takes no focus when clicked, so the field being typed in is still active;
    // clearing the active control makes it finish its entry.
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(vcl::TColumn* Column)
{
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::SemOrderBy);
}

} // namespace kalder2
