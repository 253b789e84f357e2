#pragma once

#include "framework/C_Print_Form5.h"

#include "report/Report.h"

#include <QString>

#include <memory>

namespace data {
class TDataSource;
class TQuery;
} // namespace data

namespace rdprint {
class TFilaImpressao;
class TRDprint;
} // namespace rdprint

namespace report {
class DataSetPipeline;
class Label;
} // namespace report

namespace vcl {
class TCheckBox;
class TLabel;
class TRadioGroup;
} // namespace vcl

namespace kalder2 {

// "Impressão de Pedidos": the orders of key 2 of VORTA.CLAUSULA_IN printed
// or previewed as the "Venda", "Distribuição" or model 'B' page report, or in the
// 80-column dot-matrix layout ("Venda (Matricial)"). A print to the printer
// marks the orders printed, in a transaction of its own, once it has
// succeeded.
class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5
{
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"); }

    data::TQuery* Q_Pedidos;
    data::TDataSource* DS_Pedidos;
    data::TQuery* Q_ItemPedido;
    data::TQuery* Q_Pedido_Impresso;
    rdprint::TRDprint* RDprint1;
    vcl::TLabel* Label2;
    vcl::TRadioGroup* RadioGroup1;
    vcl::TRadioGroup* RadioGroup2;
    vcl::TCheckBox* CheckBox2;
    std::unique_ptr<report::DataSetPipeline> ppPedidos;
    std::unique_ptr<report::DataSetPipeline> ppItemPedido;
    report::Report Report1; // "Venda"
    report::Report Report2; // "Distribuição"
    report::Report RepModeloB; // the list row's model 'B'
    // The divergence lines of the "Venda" and 'B' group footers.
    report::Label* ppLabelCadastro = nullptr;
    report::Label* ppLabelCadastroB = nullptr;
    // MODELO_IMPRESSAO_PEDIDO of the list's current row: 'B' prints every
    // order with RepModeloB, one a page.
    QString ModeloImpressao;

    // Orders placed on the current page of a report or job.
    int vQtdePedidos = 0;
    // The list's company name (Label2).
    QString RazaoSocialEmpresa;
    // Where a dot-matrix job to the printer goes; the system's spooler unless a test sets another.
    rdprint::TFilaImpressao* Fila = nullptr;

    void FormShow(vcl::TObject* Sender);
    void RadioGroup1Click(vcl::TObject* Sender);
    void RadioGroup2Click(vcl::TObject* Sender);
    void B_ImprimeClick(vcl::TObject* Sender);

    // The statement of Q_Pedidos around the list's statement, with its "/*FILTRO*/" markers.
    static QString SqlPedidos(const QString& SqlLista);

private:
    void CriaRelatorios();
    void AbreItens();
    void ImprimeMatricial(bool Impressora);
    // The print dialog, then the dot-matrix job to the printer or file chosen.
    void EnviaMatricial();
    void MarcaImpressos();

    std::unique_ptr<rdprint::TFilaImpressao> filaSistema_;
};

} // namespace kalder2
