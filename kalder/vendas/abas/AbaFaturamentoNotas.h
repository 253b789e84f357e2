#pragma once

#include "vcl/Types.h"

#include "rtl/Variant.h"

#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

namespace data {
class TDataSet;
}
namespace vcl {
class TcxDBRadioGroup;
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TPageControl;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The checks of a contingency authorisation before it is written: the first
// missing or wrong value's message, empty when the row may be written.
QString RecusaContingencia(const rtl::Variant& autorizacao, const rtl::Variant& dataInicio,
    const rtl::Variant& inicial, const rtl::Variant& final_);

// The members of "Cancelamento Nota" and "Arquivo Expedição", by column.
const TMembroPesquisa& MembroFaturamento(const QString& coluna);

// The sub-tabs of "Faturamento" that edit the row in place: species and
// series, the invoice cancellation, the shipping file's e-mail text, the
// observations and the electronic invoice, whose two authorisation lists are
// written at once, apart from the row's save.
class TAbaFaturamentoNotas
{
public:
    explicit TAbaFaturamentoNotas(TJanelaParametros& janela);

    // "Espécie / Série Notas Fiscais".
    vcl::TDBEdit* DBEdit11; // SERIE
    vcl::TDBCheckBox* chkControlaNumeracaoNota;

    // "Cancelamento Nota".
    TControlesMembro TipoBaixa;
    vcl::TDBEdit* DBEdit37;
    vcl::TSpeedButton* SpeedButton22;
    TControlesMembro Instrucao;
    vcl::TDBEdit* DBEdit48;
    vcl::TSpeedButton* SpeedButton25;
    TControlesMembro TipoMovEstorno;
    vcl::TDBEdit* dbeTipoMovEstoqueEstorno;
    vcl::TSpeedButton* btnPesquisaTipoMovEstoqueEstorno;
    vcl::TDBCheckBox* chkExigeRecpFisRetEstCancelamento;
    vcl::TDBCheckBox* cxRetornoAutomatico;
    vcl::TGroupBox* gbDestinoRecepcao;
    TControlesMembro Destino;
    vcl::TDBEdit* edtDestinoRecep;
    vcl::TSpeedButton* btnDestino;

    // "Arquivo Expedição".
    TControlesMembro AutoTexto;
    vcl::TDBEdit* dbedtAutoTexto;
    vcl::TSpeedButton* spbPesquisarAutoTexto;

    // "Observações Nota".
    vcl::TDBEdit* edtObservacaoNotaPauta;
    vcl::TDBMemo* mmObservacaoCorpoNota;
    vcl::TDBEdit* edtObservacaoLocalEntrega;

    // "Nota Fiscal Eletrônica".
    vcl::TPageControl* PageControl5;
    vcl::TDBCheckBox* DBCheckBox47; // UTILIZA_NFE
    vcl::TGroupBox* GroupBox17;
    vcl::TDBEdit* edtPastaDestinoNfe;
    vcl::TSpeedButton* SpeedButton35;
    vcl::TDBEdit* edtPortaNfe;
    vcl::TDBRadioGroup* rgIdentificacaoAmbiente;
    vcl::TDBRadioGroup* rgFormatoDanfe;
    vcl::TcxDBRadioGroup* cxDBRadioGroup4;
    vcl::TDBCheckBox* CB_Imprime_NSServicoFormulario;
    vcl::TDBCheckBox* chkNaoEnviarTranspOpIntermun;
    TListaFilhaParametros Contingencia;
    data::TFDQuery* Q_NFE_Contingencia;
    vcl::TcxGrid* DBGrid4;
    vcl::TSpeedButton* SpeedButton41;
    vcl::TSpeedButton* SpeedButton39;
    TListaFilhaParametros AutorizacaoXml;
    data::TFDQuery* Q_Autorizacao_Download_XML;
    vcl::TcxGrid* cxGrid2;
    vcl::TSpeedButton* btnAdicionaAutorizacaoDownloadXML;
    vcl::TSpeedButton* btnExcluiAutorizacaoDownloadXML;

    // --- handlers
    void DBEdit11Exit(vcl::TObject* Sender);
    void chkExigeRecpFisRetEstCancelamentoClick(vcl::TObject* Sender);
    void cxRetornoAutomaticoClick(vcl::TObject* Sender);
    void btnDestinoClick(vcl::TObject* Sender);
    void edtDestinoRecepExit(vcl::TObject* Sender);
    void DBCheckBox47Click(vcl::TObject* Sender);
    void cxDBRadioGroup4Click(vcl::TObject* Sender);
    void SpeedButton35Click(vcl::TObject* Sender);
    void SpeedButton41Click(vcl::TObject* Sender);
    void SpeedButton39Click(vcl::TObject* Sender);
    void Q_NFE_ContingenciaAfterInsert(data::TDataSet* DataSet);
    void Q_NFE_ContingenciaBeforePost(data::TDataSet* DataSet);
    void btnAdicionaAutorizacaoDownloadXMLClick(vcl::TObject* Sender);
    void btnExcluiAutorizacaoDownloadXMLClick(vcl::TObject* Sender);

    // "Imprimir Nota Saída Serviço em Formulário" only for the NF-e in production.
    void VerificaTipoNF();
    // A row being edited prints no single invoice on paper unless it issues
    // NF-e in production; the show applies it whether the tab is made or not.
    static void ZeraNotaAvulsaPapel(data::TDataSet* linha, bool nfe);

private:
    void CriaPaginaEspecieSerie();
    void CriaPaginaCancelamentoNota();
    void CriaPaginaArquivoExpedicao();
    void CriaPaginaObservacoesNota();
    void CriaPaginaNfeGeral();
    void CriaPaginaContingencia();
    void CriaPaginaAutorizacaoXml();
    TControlesMembro Membro(const char* coluna, vcl::TWinControl* pai, bool f3);
    void HabilitaDestino(bool habilita);
    void GradeContingenciaEditavel(bool editavel);

    TJanelaParametros& janela_;
};

} // namespace kalder
