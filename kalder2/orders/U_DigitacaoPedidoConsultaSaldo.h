#pragma once

#include "framework/C_Form5.h"

#include "report/Report.h"

#include "rtl/DateTime.h"

#include <QString>

#include <memory>

namespace data {
class TDataSource;
class TQuery;
} // namespace data

namespace report {
class DataSetPipeline;
}

namespace vcl {
class TDBGrid;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// "Consulta Saldo Estoque": the day's sales availability of the products for
// the list's sales region ('R') or sales team ('E'), as the company's sales
// parameters filter the order entry, with its printable report.
class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5
{
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoConsultaSaldo() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoConsultaSaldo"); }

    data::TQuery* Q_ConsultaEstoqueR;
    data::TQuery* Q_ConsultaEstoqueE;
    data::TDataSource* DS_ConsultaEstoque;
    vcl::TDBGrid* DBGrid1;
    vcl::TSpeedButton* SpeedButton1;
    std::unique_ptr<report::DataSetPipeline> ppConsultaR;
    std::unique_ptr<report::DataSetPipeline> ppConsultaE;
    report::Report RB_RelatorioR;
    report::Report RB_RelatorioE;

    // What the list filters: its company, date, region and team.
    double CodigoEmpresa = 0;
    rtl::TDateTime Data = 0;
    QString RegiaoVenda;
    QString EquipeVenda;
    // FILTRO_DIGITACAO_PEDIDO of the company, read as the window shows.
    QString Filtro;

    void FormShow(vcl::TObject* Sender);
    void SpeedButton1Click(vcl::TObject* Sender);
};

} // namespace kalder2
