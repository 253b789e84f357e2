#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

#include <memory>
#include <vector>

namespace data {
class TDataSource;
class TField;
class TFDQuery;
} // namespace data
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TWinControl;
} // namespace vcl

namespace kalder {

class TAbaMultiCte;
class TAbaPreCadastroCliente;
class TAbaSafeTrace;
class TJanelaParametros;

// The members of "Sistema de Roteirização" and "Sistema Monitoramento", in
// the engine's row layout; `ID_API_RAVEX` has a row on each page.
const std::vector<TMembroPesquisa>& MembrosAbaIntegracao();

// The routing layout K and the monitoring layout L the layout rule reads.
enum class TLayoutRoteirizacao { Roteirizador = 1, Visilog = 2, Pathfind = 3, Ravex2 = 4, Roadnet = 5 };

// Which monitoring page layout L shows alone (-1: L names none, the pages
// stay as they are), and which routing panels layout K shows.
int PaginaMonitoramento(const QString& layout);
struct TPaineisRoteirizacao
{
    bool ApiRavex, Exportacao, AtualizaCoordenadas, Crossdocking, Webservice, DespesaPedagio;
};
TPaineisRoteirizacao PaineisRoteirizacao(int layout);

// "Integração": the company's links to outside services, stored for the
// programs that call them (this window calls none): route planning, trip
// monitoring (one page per service), the order portal JCOM, and the pages
// of Safe Trace, client pre-registration and Multi CT-e in units of their own.
class TAbaIntegracao
{
public:
    explicit TAbaIntegracao(TJanelaParametros& janela);
    ~TAbaIntegracao();

    vcl::TTabSheet* tsIntegracao;
    vcl::TPageControl* pcIntegracao;

    // "Sistema de Roteirização".
    vcl::TTabSheet* tbsRoteirizacao;
    vcl::TPanel* pnlWebservice;
    vcl::TDBEdit* edtUsuarioWsVisilog;
    vcl::TDBEdit* edtSenhaWsVisilog;
    vcl::TPanel* pnlDespesaPedagio;
    TControlesMembro DespesaPedagio;
    vcl::TPanel* pnlApiRavex;
    TControlesMembro ApiRavex;
    vcl::TDBEdit* edtIdEmpresaRavex;
    vcl::TDBEdit* edtIdEmbarcadorRavex;
    vcl::TDBRadioGroup* rgRoteirizarPedidos;
    vcl::TDBRadioGroup* rgRoteirizarPedidosFiltro;
    vcl::TDBLookupComboBox* cbxLayoutIntegracao;
    vcl::TPanel* pnlExportacao;
    vcl::TPanel* pnlCaminhoExportacao;
    vcl::TDBEdit* edtCaminhoArquivoExportacao;
    vcl::TSpeedButton* btnCaminhoArquivoExportacao;
    vcl::TPanel* pnlCaminhoImportacao;
    vcl::TLabel* lblCaminhoArqivoImportacao;
    vcl::TDBEdit* edtCaminhoArquivoImportacao;
    vcl::TSpeedButton* btnCaminhoArquivoImportacao;
    vcl::TPanel* pnlAtualizaCoordenadasCliente;
    vcl::TPanel* pnlRoteirizacaoCrossdocking;

    // "Sistema Monitoramento" and its pages.
    vcl::TTabSheet* tbsMonitoramento;
    vcl::TDBCheckBox* chkUtilizaMonitoramentoViagem;
    vcl::TDBLookupComboBox* cmbLayoutIntegracao;
    vcl::TPageControl* pcMonitoramento;
    vcl::TTabSheet* tbsRavex;
    vcl::TTabSheet* tbsPathFind;
    vcl::TTabSheet* tbsTrafegus;
    vcl::TTabSheet* tbsRavex2;
    vcl::TTabSheet* tbsApisul;
    vcl::TDBEdit* edtCaminhoExportacao;
    vcl::TSpeedButton* SpeedButton5;
    vcl::TDBLookupComboBox* cmbDistribuicao;
    vcl::TDBEdit* edtWebServiceSenha;
    TControlesMembro ApiPathFind;
    TControlesMembro ApiTrafegus;
    vcl::TDBEdit* edtCodigoPgrPadrao;
    TControlesMembro ApiRavex2;
    TControlesMembro ApiApisul;
    vcl::TDBEdit* edtEmbarcadorApisul;

    // "JCOM".
    vcl::TTabSheet* tbsJcom;

    // The constant lists of the three combos, opened by the show.
    data::TFDQuery* Q_LayoutIntegracao;
    data::TFDQuery* Q_LayoutIntegracaoMonitoramento;
    data::TFDQuery* Q_TipoMonitoramento;

    std::unique_ptr<TAbaSafeTrace> SafeTrace;
    std::unique_ptr<TAbaPreCadastroCliente> PreCadastroCliente;
    std::unique_ptr<TAbaMultiCte> MultiCte;

    // --- handlers
    void SpeedButton5Click(vcl::TObject* Sender);
    void edtCaminhoExportacaoKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnCaminhoArquivoExportacaoClick(vcl::TObject* Sender);
    void btnCaminhoArquivoImportacaoClick(vcl::TObject* Sender);
    void cbxLayoutIntegracaoCloseUp(vcl::TObject* Sender);
    void edtCodigoPgrPadraoKeyPress(vcl::TObject* Sender, QChar& Key);
    void edtEmbarcadorApisulExit(vcl::TObject* Sender);

private:
    void CriaRoteirizacao(vcl::TWinControl* aba);
    void CriaMonitoramento(vcl::TWinControl* aba);
    void CriaJcom(vcl::TWinControl* aba);
    // The folder choice of a path column: only while the row is edited and
    // the button enabled; the dialog starts in the path, else the host's folder.
    void EscolhePasta(vcl::TSpeedButton* botao, vcl::TDBEdit* edit, const char* coluna);

    TJanelaParametros& janela_;
};

} // namespace kalder
