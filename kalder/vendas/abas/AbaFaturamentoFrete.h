#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

#include <vector>

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBRadioGroup;
class TGroupBox;
class TPageControl;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;
struct TPassoJanela;

// The checks of a freight modality before it is written: the first
// missing or wrong value's message, empty when the row may be written.
QString RecusaModalidadeFrete(const QString& codigo, const QString& descricao, const QString& tipoTransporte);

// The CFOP member of the freight retention.
const TMembroPesquisa& MembroCfopRetencao();

// The sub-tab "Frete" of "Faturamento": how freight is treated when orders
// are billed ("Geral") and the NF-e freight modalities all companies share
// ("Modalidade"), each added or deleted at once through its dialog.
class TAbaFaturamentoFrete
{
public:
    TAbaFaturamentoFrete(TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba);

    vcl::TTabSheet* tbsFrete;
    vcl::TPageControl* PageControl9;
    vcl::TTabSheet* tbsFreteGeral;
    vcl::TTabSheet* tbsFreteModalidade;

    // "Geral".
    data::TFDQuery* Q_ModalidadePadrao;
    data::TDataSource* DS_ModalidadePadrao;
    vcl::TDBLookupComboBox* dblkModalidadeFrete;
    vcl::TDBRadioGroup* rgAtribuirModFrete;
    vcl::TDBCheckBox* DBCheckBox37; // FECHAMENTO_FRETE_FATURAMENTO
    vcl::TGroupBox* gbFreteFaturamento;
    vcl::TDBCheckBox* chkRetencaoICMSFrete;
    vcl::TDBEdit* edtAliquotaICMSFrete;
    TControlesMembro CfopRetencao;
    vcl::TDBEdit* edtCFOPICMSFrete;
    vcl::TSpeedButton* btnCFOPICMSFrete;
    vcl::TDBCheckBox* DBCheckBox52; // CALCULA_FRETE_AUTOMATICO

    // "Modalidade".
    data::TFDQuery* Q_ModalidadeFrete;
    data::TDataSource* DS_ModalidadeFrete;
    vcl::TcxGrid* cxGridModalidadeFrete;
    vcl::TSpeedButton* btnNovaModalidadeFrete;
    vcl::TSpeedButton* btnExcluirModalidadeFrete;

    // --- handlers
    void dblkModalidadeFreteCloseUp(vcl::TObject* Sender);
    void DBCheckBox37Click(vcl::TObject* Sender);
    // Without the freight closing, a row being edited keeps no automatic
    // calculation, retention, rate nor CFOP; the show applies it whether
    // the tab is made or not.
    static void LimpaSemFechamentoFrete(data::TDataSet* linha);
    void chkRetencaoICMSFreteClick(vcl::TObject* Sender);
    void btnNovaModalidadeFreteClick(vcl::TObject* Sender);
    void btnExcluirModalidadeFreteClick(vcl::TObject* Sender);
    void Q_ModalidadeFreteBeforePost(data::TDataSet* DataSet);

    // The rate and CFOP edits read-only, in the button-face colour, while
    // the retention is off; the values stay.
    void AplicaRetencao(bool retem);
    void ReabreModalidades();

private:
    TJanelaParametros& janela_;
};

} // namespace kalder
