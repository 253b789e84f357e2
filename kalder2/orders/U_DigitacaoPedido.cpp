#include "orders/U_DigitacaoPedido.h"

#include "common/U_VORTA.h"
#include "data/Query.h"
#include "vcl/Button.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/Panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

const struct
{
    const char* field;
    const char* caption;
    int width;
} kColumns[] = {
    {"NUMERO_PEDIDO", "Nº Pedido", 90},
    {"DATA_ENTREGA", "Data Entrega", 110},
    {"SITUACAO", "Situação", 90},
};

} // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(rtl::TComponent* owner)
    : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedido"));
    grd_Pedido = new vcl::TcxGrid(this);
    grd_Pedido->SetName(QStringLiteral("grd_Pedido"));
    view_Pedido = grd_Pedido->CreateView<vcl::TcxGridDBTableView>();
    view_Pedido->SetName(QStringLiteral("view_Pedido"));
    lvl_Pedido = grd_Pedido->Levels()->Add();
    lvl_Pedido->SetName(QStringLiteral("lvl_Pedido"));
    for (const auto& c : kColumns) {
        vcl::TcxGridDBColumn* column = view_Pedido->CreateColumn();
        column->SetName(QStringLiteral("view_Pedido") + QLatin1String(c.field));
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(QString::fromUtf8(c.caption));
        column->SetWidth(c.width);
    }
    pnlBottom = new vcl::TPanel(this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    btnExportaExcel = new vcl::TButton(this);
    btnExportaExcel->SetName(QStringLiteral("btnExportaExcel"));
    btnExportaExcel->SetCaption(QStringLiteral("Exportar &Excel"));

    SetCaption(QStringLiteral("Digitação Pedido Venda"));
    MainTable->SQL().SetText(
        QStringLiteral("SELECT PEDIDO.NUMERO_PEDIDO, PEDIDO.DATA_ENTREGA, PEDIDO.SITUACAO\n"
                       "  FROM VORTA_VEN.PEDIDO PEDIDO\n"
                       " ORDER BY PEDIDO.NUMERO_PEDIDO"));
    view_Pedido->DataController()->SetDataSource(DS_MainTable);
    lvl_Pedido->SetGridView(view_Pedido);
    cxGridTV = view_Pedido;
    grd_Pedido->SetParent(this);
    pnlBottom->SetParent(this);
    btnExportaExcel->SetParent(pnlBottom);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->addStretch();
    bottom->addWidget(btnExportaExcel);
    LayoutJanela()->setStretchFactor(grd_Pedido, 1);
    resize(900, 560);

    btnExportaExcel->OnClick = [this](rtl::TObject* s) { btnExportaExcelClick(s); };
    Created();
}

void TF_DigitacaoPedido::btnExportaExcelClick(rtl::TObject*)
{
    ExportaGridExcel(grd_Pedido);
}

} // namespace kalder2
