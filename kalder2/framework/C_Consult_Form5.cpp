#include "framework/C_Consult_Form5.h"

#include "framework/OrdenacaoTitulo.h"

#include "data/CustomQuery.h"
#include "data/DataSource.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/DBGrid.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

namespace {

vcl::TSpeedButton* Botao(
    TF_Consult_Form5* form, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new vcl::TSpeedButton(form);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetParent(form->ToolBar1);
    return button;
}

} // namespace

TF_Consult_Form5::TF_Consult_Form5(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    B_Localiza = Botao(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"));
    b_detalhe = Botao(this, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
        QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = Botao(this, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = Botao(this, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
        QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->SetVisible(false);
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(vcl::TObject*)
{
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(vcl::TColumn* Column)
{
    OrdenaPelaColuna(Application(), Column, TMarcaWhere::SemOrderBy);
}

} // namespace kalder2
