#pragma once

#include "framework/C_EntryGrid5.h"

namespace vcl {
class TButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TPanel;
} // namespace vcl

namespace kalder2 {

// The sales-order list that Ex_F_DigitacaoPedido opens. Until the order
// list is built this is a list window of its class, base and caption with
// only the orders' numbers in grd_Pedido and the spreadsheet export of that
// grid, so that the export, the clock check and the window's life work end
// to end.
class TF_DigitacaoPedido : public TF_EntryGrid5
{
public:
    explicit TF_DigitacaoPedido(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedido"); }

    vcl::TcxGrid* grd_Pedido = nullptr;
    vcl::TcxGridDBTableView* view_Pedido = nullptr;
    vcl::TcxGridLevel* lvl_Pedido = nullptr;
    vcl::TPanel* pnlBottom = nullptr;
    vcl::TButton* btnExportaExcel = nullptr;

private:
    void btnExportaExcelClick(rtl::TObject* sender);
};

} // namespace kalder2
