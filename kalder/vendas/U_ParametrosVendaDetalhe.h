#pragma once

#include "vendas/controles/JanelaParametros.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBText;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TAbaCertificado;
class TAbaCreditoCobranca;
class TAbaDataEntrega;
class TAbaDevolucao;
class TAbaEstoque;
class TAbaExpedicao;
class TAbaFaturamento;
class TAbaFrete;
class TAbaHorarioDigitacao;
class TAbaIcms;
class TAbaIntegracao;
class TAbaParametrosGerais;
class TAbaPermissoesGerais;
class TAbaPedido;
class TAbaRecepcao;
class TF_ParametrosVendaDetalhe;
class TF_ParametrosVendaDetalheAgente;
class TF_ParametrosVendaDetalheCertificadoInspecao;
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais;
class TF_ParametrosVendaDetalheFornecedorUF;
struct TRecusaVerificacao;

// A tab whose controls are made the first time its page shows or the code
// reaches it (->, *), so that a window opens at the cost of the page it
// shows; get() and bool say whether it is made yet.
template <class T> class TAbaSobDemanda
{
public:
    explicit TAbaSobDemanda(TF_ParametrosVendaDetalhe& janela)
        : janela_(janela)
    { }
    T* operator->() const { return &operator*(); }
    T& operator*() const;
    T* get() const { return aba_.get(); }
    explicit operator bool() const { return aba_ != nullptr; }

private:
    friend class TF_ParametrosVendaDetalhe;
    TF_ParametrosVendaDetalhe& janela_;
    QString pagina_;
    std::unique_ptr<T> aba_;
};

// The edit window of one company's sales parameters. Every data-aware
// control is bound to the list's dsMainTable (F_ParametrosVenda), so the
// window edits the list's current row in place; the list hands the row over
// through the record protocol and releases the window when the call returns.
class TF_ParametrosVendaDetalhe : public TJanelaParametros
{
public:
    TF_ParametrosVendaDetalhe(rtl::TComponent* owner, TListaParametros& lista);
    ~TF_ParametrosVendaDetalhe() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalhe"); }

    // The company box.
    vcl::TPanel* pnlEmpresa;
    vcl::TLabel* lblEmpresa;
    data::TFDQuery* Q_Empresa;
    data::TDataSource* DS_Empresa;

    // The tabs; Aba finds a tab or sub-tab by its captions ("Faturamento/Frete").
    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* TabSheet2; // "Parâmetros Gerais"
    // The sub-tabs of a page are made with its tab, or when first asked for.
    vcl::TTabSheet* Aba(const QString& caminho) override;
    void MostraAba(const QString& caminho) override;

    // "Parâmetros Gerais": the exchange limit and the carrier member.
    vcl::TLabel* lblLimiteTroca;
    vcl::TDBEdit* edtLimiteTroca;
    TControlesMembro Transportadora;
    vcl::TDBEdit* DBEdit5;
    vcl::TSpeedButton* SpeedButton1;
    vcl::TDBText* DBText3;

    // Queries of the frame the tabs do not use.
    data::TFDQuery* Q_PermiteCamara;

    // The tabs on the frame; each fills its slots of the show. The first
    // page is made with the window, the others when their page first shows.
    std::unique_ptr<TAbaParametrosGerais> AbaParametrosGerais;
    TAbaSobDemanda<TAbaPermissoesGerais> AbaPermissoesGerais;
    TAbaSobDemanda<TAbaEstoque> AbaEstoque;
    TAbaSobDemanda<TAbaPedido> AbaPedido;
    TAbaSobDemanda<TAbaDataEntrega> AbaDataEntrega;
    TAbaSobDemanda<TAbaHorarioDigitacao> AbaHorarioDigitacao;
    TAbaSobDemanda<TAbaCertificado> AbaCertificado;
    TAbaSobDemanda<TAbaFrete> AbaFrete;
    TAbaSobDemanda<TAbaIcms> AbaIcms;
    TAbaSobDemanda<TAbaDevolucao> AbaDevolucao;
    TAbaSobDemanda<TAbaCreditoCobranca> AbaCreditoCobranca;
    TAbaSobDemanda<TAbaFaturamento> AbaFaturamento;
    TAbaSobDemanda<TAbaExpedicao> AbaExpedicao;
    TAbaSobDemanda<TAbaRecepcao> AbaRecepcao;
    TAbaSobDemanda<TAbaIntegracao> AbaIntegracao;

    // Makes the tabs of that page (its path, as Aba takes it) not made yet, and runs their
    // steps of the show when the window has shown; ConstroiAbas makes all.
    void ConstroiPagina(const QString& pagina);
    void ConstroiAbas();
    // The component of that name, making the tabs not made yet when the
    // window has none: for what must reach a control wherever it is (a
    // focus target). FindComponent looks only at what is made.
    rtl::TComponent* Controle(const QString& nome) override;

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void B_GravaClick(vcl::TObject* Sender);
    void B_NovoClick(vcl::TObject* Sender);
    void PageControl1Change(vcl::TObject* Sender);
    void DBLookupComboBox1CloseUp(vcl::TObject* Sender);
    void SpeedButton1Click(vcl::TObject* Sender);
    void DBEdit5KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void DBEdit5Exit(vcl::TObject* Sender);

    // --- the shared account and price-table checks
    void verifica_conta_contabil(double codigo_empenho) override;
    void verifica_conta_contabil_st_antecipado(double conta) override;
    bool ExisteInconsistenciaNumeroTabela(bool Descentralizada, double codigo_empresa) override;
    bool ContaPossuiCentroCusto(double conta) override;
    void TravaObjetosCustoIcms() override;
    void RegraLayoutIntegracao(vcl::TObject* Sender) override;
    // After a refused check's box: its tab to front, its grid row and its
    // control focused, each made first when its tab is not.
    void FocaRecusa(const TRecusaVerificacao& r);

private:
    // The constructor's steps, in their order: the components, the window
    // and its company box, the general page, the menus, the show's steps and
    // the tabs made on demand.
    void CriaComponentes();
    void Dispoe();
    void CriaParametrosGerais();
    void CriaMenus();
    void CriaPassos();
    void AdiaAbas();
    // The show's steps and the save's, each in its order.
    void CriaPassosShow();
    void CriaPassosGrava();
    // The pages, and the sub-tabs of those whose tabs come with the window.
    void CriaAbas();
    void CriaSubAbas(const QString& pagina);
    // Focuses the control of that name when it exists and can take the focus.
    void FocaPorNome(const QString& nome);
    // Clicks the button of that name when it exists and is enabled.
    void ClicaPorNome(const QString& nome);
    bool Inserindo() const;
    bool Editando() const;
    bool EtiquetaClienteSemLayout() const;
    void AvisaEtiquetaCliente();
    // The save's "ListasFilhas" step: the child lists' pending edits, each
    // checked against the session's prohibitions first.
    void PostaListasFilhas();
    // The row's post runs this last, inside the save's transaction.
    void GravaObservacaoBloqueio();

    // A tab made on demand: its page, and how it is made.
    struct TAbaAdiada
    {
        QString Pagina;
        std::function<bool()> Feita;
        std::function<void()> Faz;
    };
    // `faz` makes the tab; without it the tab is made on the window alone.
    template <class T>
    void Adia(TAbaSobDemanda<T>& aba, const char* pagina,
        std::type_identity_t<std::function<std::unique_ptr<T>()>> faz = {});
    // Makes the tabs not made yet that `escolhe` picks.
    void Constroi(const std::function<bool(const TAbaAdiada&)>& escolhe);

    QMap<QString, vcl::TTabSheet*> abas_;
    QSet<QString> subAbasFeitas_;
    std::vector<TAbaAdiada> adiadas_;
    bool construindo_ = false;
    bool mostrada_ = false;
    bool observacaoPostada_ = false;
};

template <class T> T& TAbaSobDemanda<T>::operator*() const
{
    if (!aba_)
        janela_.ConstroiPagina(pagina_);
    return *aba_;
}

} // namespace kalder
