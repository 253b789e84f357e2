#pragma once

#include "framework/C_Consult_Form5.h"

namespace data {
class TDataSet;
}

namespace report {
class Report;
}

namespace vcl {
class TComboBox;
class TEdit;
class TLabel;
class TSaveDialog;
} // namespace vcl

namespace kalder2 {

class TF_Print_Form5;

// The export dialog: a format ("Excel" or "PDF") and a path; Save writes the
// query to a spreadsheet or the report to a PDF through a hidden print
// window of its own.
class TF_RelatorioExportar : public TF_Consult_Form5
{
public:
    explicit TF_RelatorioExportar(rtl::TComponent* owner);
    ~TF_RelatorioExportar() override;

    QString ClassName() const override { return QStringLiteral("TF_RelatorioExportar"); }

    vcl::TComboBox* cxComboFormaExportar;
    vcl::TEdit* caminho;
    vcl::TSpeedButton* b_arquivo;
    vcl::TSaveDialog* SaveDialog1;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;

    data::TDataSet* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;
    TF_Print_Form5* F_Print_Form5;

    void FormShow(vcl::TObject* Sender);
    void b_arquivoClick(vcl::TObject* Sender);
    void B_LocalizaClick(vcl::TObject* Sender);
};

} // namespace kalder2
