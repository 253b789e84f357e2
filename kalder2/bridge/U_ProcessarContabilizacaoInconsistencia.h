#pragma once

#include "framework/C_Form5.h"

#include "report/Report.h"

#include <memory>

namespace data {
class TDataSource;
class TQuery;
} // namespace data
namespace report {
class DataSetPipeline;
class Label;
} // namespace report
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// The accounting inconsistencies that an operation reported: a grid over the
// session's rows of VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO and their report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(rtl::TComponent* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    void BeforeDestruction() override;
    QString ClassName() const override { return QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"); }

    data::TQuery* Q_Inconsistencia;
    data::TDataSource* DS_Inconsistencia;
    vcl::TcxGrid* cxGrid1;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1;
    vcl::TcxGridLevel* cxGrid1Level1;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1DATA;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;
    vcl::TSpeedButton* B_Imprime;

    // The report, read through Q_Relatorio over the grid's data.
    report::Report Relatorio;
    std::unique_ptr<report::DataSetPipeline> Q_Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // Prints the report after the print dialog.
    void B_ImprimeClick(vcl::TObject* Sender);
    void RelatorioBeforePrint(report::Report& Sender);

    QString EmpresaContabil() const { return sEmpresaContabil; }
    QString PeriodoContabil() const { return sPeriodoContabil; }

private:
    void MontaRelatorio();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

} // namespace kalder2
