#pragma once

#include "framework/C_Form5.h"

namespace vcl {
class TColumn;
class TDBGrid;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// Base of the query windows: search, details, print and chart buttons on
// the plain window. The search clears the focus; the descendant searches.
class TF_Consult_Form5 : public TF_Single_Form5
{
public:
    explicit TF_Consult_Form5(rtl::TComponent* owner);
    ~TF_Consult_Form5() override;

    QString ClassName() const override { return QStringLiteral("TF_Consult_Form5"); }

    vcl::TSpeedButton* B_Localiza;
    vcl::TSpeedButton* b_detalhe;
    vcl::TSpeedButton* b_imprime;
    vcl::TSpeedButton* b_grafico;

    void B_LocalizaClick(vcl::TObject* Sender);
    // Sorts a data grid's query by the clicked column, as the edit base does:
    // the WHERE marker is appended whenever no earlier sort left its marker.
    void CliqueTitulo(vcl::TColumn* Column);
};

} // namespace kalder2
