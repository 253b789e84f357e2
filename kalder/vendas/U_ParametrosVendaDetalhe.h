#pragma once

#include "framework/C_DetailGridXE.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TDBLookupComboBox;
class TDBMemo;
class TLabel;
class TPanel;
} // namespace vcl

namespace kalder {

class TF_ParametrosVenda;

// The edit window of one company's sales parameters. Every data-aware
// control is bound to the list's dsMainTable, so the window edits the
// list's current row in place; the list hands the row over through the
// record protocol and releases the window when the call returns.
class TF_ParametrosVendaDetalhe : public TCF_DetailGridXE
{
public:
    TF_ParametrosVendaDetalhe(rtl::TComponent* owner, TF_ParametrosVenda* lista);
    ~TF_ParametrosVendaDetalhe() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalhe"); }

    // The list window whose row this window edits.
    TF_ParametrosVenda* F_ParametrosVenda;

    // The company box.
    vcl::TPanel* pnlEmpresa;
    vcl::TLabel* lblEmpresa;
    vcl::TDBLookupComboBox* DBLookupComboBox1;
    data::TFDQuery* Q_Empresa;
    data::TDataSource* DS_Empresa;
    // The additional data printed on the invoice document.
    vcl::TDBMemo* mmDados;

    void FormShow(vcl::TObject* Sender);
};

} // namespace kalder
