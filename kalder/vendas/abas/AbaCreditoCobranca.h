#pragma once

#include "vcl/Types.h"

#include "vendas/abas/AlcadasLimiteCredito.h"
#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ParametrosVendaMembros.h"

#include <memory>

namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// A job-hour edit: the "HH:MM" text it shows and the fraction of a day it stores.
struct THoraJob
{
    const char* Edit;
    const char* Texto;
    const char* Hora;
};
// The six job-hour edits of the tab.
const std::vector<THoraJob>& HorasJob();
// Whether a job-hour text names an hour of the day: "HH:MM" with the
// mask's blanks read as 0, hours up to 23 and minutes up to 59.
bool HoraJobValida(const QString& texto);
// Copies the company's credit-analysis rules to its branches through the
// host's package, in a transaction of its own; raises the package's error.
void CopiaRegrasAnaliseCredito(
    rtl::TComponent* dono, double empresa, int alcadas, int aprovarInativos, int aprovarInadimplentes);
// The default routine of the default blocking.
extern const char* const kRotinaInadimplenciaPadrao;

// "Crédito e Cobrança": the automatic blocking and unblocking of clients
// with their jobs, the largest accumulation and exposure with their
// reprocessing, the credit analysis with its approval levels, the users who
// may delete collection comments and the due-date reminder.
class TAbaCreditoCobranca
{
public:
    explicit TAbaCreditoCobranca(TJanelaParametros& janela);

    vcl::TTabSheet* tsCreditoCobranca;
    vcl::TPageControl* pgCreditoCobranca;

    // "Bloqueio / Desbloqueio Cliente".
    vcl::TDBCheckBox* chkAtivaPoliticaPontualidade;
    vcl::TDBEdit* edtHrExecPontualidade;
    vcl::TDBCheckBox* chkProcessaBloqueioAutomatico;
    vcl::TDBEdit* edtMotivoBloqueio;
    vcl::TDBEdit* edtRotinaInadimplencia;
    vcl::TDBEdit* edtDiasAtraso;
    vcl::TDBCheckBox* chkAlterarSituacaoBloqueio;
    TControlesMembro SituacaoBloqueio;
    vcl::TDBCheckBox* chkBloqueioRede;
    vcl::TDBCheckBox* chkExecutaBloqueioDiasUteis;
    vcl::TDBEdit* edtHrExecInadimplencia;
    vcl::TDBCheckBox* chkProcessaBloqueioInatividade;
    vcl::TDBCheckBox* chkAlterarSituacaoInatividade;
    TControlesMembro SituacaoInatividade;
    vcl::TDBEdit* edtUltimaCompra;
    vcl::TDBEdit* edtDiasDesbloqueado;
    vcl::TDBEdit* edtHrExecInatividade;
    vcl::TDBCheckBox* chkProcessaAutoDesbloqueio;
    vcl::TDBEdit* edtMotivoDesbloqueio;
    vcl::TDBCheckBox* chkAlterarSituacaoDesbloqueio;
    TControlesMembro SituacaoDesbloqueio;
    vcl::TDBCheckBox* chkDesbloqueioRede;
    vcl::TDBCheckBox* chkValidarTitulosVencidos;
    TControlesMembro SituacaoPreCadastro;
    vcl::TDBCheckBox* chkBloqueioClienteAltera;

    // "Maior Acúmulo (CISP) / Maior Exposição Cliente".
    vcl::TDBCheckBox* chkAtivarAcumulo;
    vcl::TSpeedButton* btnEmpresasAcumulo;
    vcl::TSpeedButton* btnReprocessarAcumulo;
    vcl::TDBEdit* edtHrExec;
    vcl::TDBCheckBox* chkAtivarExposicao;
    vcl::TSpeedButton* btnEmpresasExposicao;
    vcl::TSpeedButton* btnReprocessarExposicao;
    vcl::TDBEdit* edtHrExecExposicao;

    // "Análise Crédito".
    vcl::TDBCheckBox* chkAtivarControleAnaliseCredito;
    vcl::TDBRadioGroup* rgAlcadaAprovar;
    vcl::TDBRadioGroup* rgDesbloqueioInadimplente;
    vcl::TDBRadioGroup* rgDesbloqueioInativos;
    TListaFilhaParametros AnaliseCredito;
    data::TFDQuery* Q_AnaliseCredito;
    vcl::TcxGrid* grdLimitesCredito;
    vcl::TSpeedButton* btnAdicionaAnaliseCredito;
    vcl::TSpeedButton* btnExcluiAnaliseCredito;
    vcl::TSpeedButton* btnCopiarRegras;
    std::unique_ptr<TAlcadasLimiteCredito> Alcadas;

    // "Acompanhamento de Cobrança".
    vcl::TDBCheckBox* chkPermiteUsuarioExcluir;
    vcl::TDBCheckBox* chkPermiteOutrosExcluir;
    TListaFilhaParametros UsuarioCobranca;
    data::TFDQuery* QParametroUsuarioCobranca;
    vcl::TcxGrid* grdUsuarioCobranca;
    vcl::TSpeedButton* btn_Add_Usuario;
    vcl::TSpeedButton* btn_Del_Usuario;

    // "Lembrete Vencimento".
    vcl::TDBCheckBox* chkNotificarTituloVencendo;
    vcl::TDBEdit* edtHoraNotificacaoLembrete;
    TControlesMembro AutoTextoLembrete;

    // --- handlers
    void chkAtivaPoliticaPontualidadeClick(vcl::TObject* Sender);
    void chkProcessaBloqueioAutomaticoClick(vcl::TObject* Sender);
    void chkAlterarSituacaoBloqueioClick(vcl::TObject* Sender);
    void chkProcessaBloqueioInatividadeClick(vcl::TObject* Sender);
    void chkAlterarSituacaoInatividadeClick(vcl::TObject* Sender);
    void chkProcessaAutoDesbloqueioClick(vcl::TObject* Sender);
    void chkAlterarSituacaoDesbloqueioClick(vcl::TObject* Sender);
    void chkRedeClick(vcl::TObject* Sender);
    void edtRotinaInadimplenciaEnter(vcl::TObject* Sender);
    // The exit of every job-hour edit.
    void HoraJobExit(vcl::TObject* Sender);
    void validarBotaoMaiorAcumulo(vcl::TObject* Sender);
    void validarBotaoMaiorExposicao(vcl::TObject* Sender);
    void btnEmpresasClick(vcl::TObject* Sender);
    void btnReprocessarAcumuloClick(vcl::TObject* Sender);
    void btnReprocessarExposicaoClick(vcl::TObject* Sender);
    void chkAtivarControleAnaliseCreditoClick(vcl::TObject* Sender);
    void rgAlcadaAprovarClick(vcl::TObject* Sender);
    void pgCreditoCobrancaChange(vcl::TObject* Sender);
    void btnAdicionaAnaliseCreditoClick(vcl::TObject* Sender);
    void btnExcluiAnaliseCreditoClick(vcl::TObject* Sender);
    void btnCopiarRegrasClick(vcl::TObject* Sender);
    void chkPermiteOutrosExcluirClick(vcl::TObject* Sender);
    void btn_Add_UsuarioClick(vcl::TObject* Sender);
    void btn_Del_UsuarioClick(vcl::TObject* Sender);
    void chkNotificarTituloVencendoClick(vcl::TObject* Sender);

private:
    void CriaBloqueio();
    void CriaAcumulo();
    void CriaAnaliseCredito();
    void CriaCobranca();
    void CriaLembrete();
    void MascaraHoras();
    // The nine controls of the credit analysis, enabled or not.
    void HabilitaAnaliseCredito(bool habilitado);
    vcl::TDBEdit* NovaHora(const char* nome, vcl::TWinControl* pai, const char* caption = "Horário Execução");
    void NovoServico(
        const char* sufixo, const char* job, const char* ultima, const char* proxima, vcl::TWinControl* pai);

    TJanelaParametros& janela_;
};

} // namespace kalder
