#pragma once

#include "framework/C_DetailGridXE.h"
#include "vendas/ParametrosVendaMembros.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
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
class TF_ParametrosVenda;
class TF_ParametrosVendaDetalhe;
class TF_ParametrosVendaDetalheAgente;
class TF_ParametrosVendaDetalheCertificadoInspecao;
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais;
class TF_ParametrosVendaDetalheFornecedorUF;

// One named step of the show or of the save; a step without a body is a
// slot whose controls live on a tab not built yet.
struct TPassoJanela
{
    QString Nome;
    std::function<void()> Passo;
};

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

// The dialogs the detail window owns: each made the first time it is needed
// (TF_ParametrosVendaDetalhe::Dialogo) and freed with the window.
extern TF_ParametrosVendaDetalheAgente* F_ParametrosVendaDetalheAgente;
extern TF_ParametrosVendaDetalheCertificadoInspecao* F_ParametrosVendaDetalheCertificadoInspecao;
extern TF_ParametrosVendaDetalheHistoricoDadosAdicionais* F_ParametrosVendaDetalheHistoricoDadosAdicionais;
extern TF_ParametrosVendaDetalheFornecedorUF* F_ParametrosVendaDetalheFornecedorUF;
// The billing grid's typing guard and the expedition exceptions' text, one
// for the whole library.
extern QString vDigitacaoValidada;
extern QString vTextoExcecoesExpedicao;

// The edit window of one company's sales parameters. Every data-aware
// control is bound to the list's dsMainTable, so the window edits the
// list's current row in place; the list hands the row over through the
// record protocol and releases the window when the call returns.
class TF_ParametrosVendaDetalhe : public TCF_DetailGridXE
{
public:
    TF_ParametrosVendaDetalhe(rtl::TComponent* owner, TF_ParametrosVenda* lista);
    ~TF_ParametrosVendaDetalhe() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalhe"); }

    // The list window whose row this window edits.
    TF_ParametrosVenda* F_ParametrosVenda;

    // The company box.
    vcl::TPanel* pnlEmpresa;
    vcl::TLabel* lblEmpresa;
    vcl::TDBLookupComboBox* DBLookupComboBox1;
    data::TFDQuery* Q_Empresa;
    data::TDataSource* DS_Empresa;

    // The tabs; Aba finds a tab or sub-tab by its captions ("Faturamento/Frete").
    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* TabSheet2; // "Parâmetros Gerais"
    vcl::TPageControl* PGC_Bottom;
    // The sub-tabs of a page are made with its tab, or when first asked for.
    vcl::TTabSheet* Aba(const QString& caminho);
    // Shows that tab and every tab above it.
    void MostraAba(const QString& caminho);

    // "Parâmetros Gerais": the exchange limit and the carrier member.
    vcl::TLabel* lblLimiteTroca;
    vcl::TDBEdit* edtLimiteTroca;
    TControlesMembro Transportadora;
    vcl::TDBEdit* DBEdit5;
    vcl::TSpeedButton* SpeedButton1;
    vcl::TDBText* DBText3;
    // "Faturamento" / "Dados Adicionais Danfe": made with the billing tab.
    vcl::TDBMemo* mmDados = nullptr;

    // Queries of the frame.
    data::TFDQuery* Q_PermiteCamara;
    data::TFDQuery* Q_ContaContabil;
    data::TFDQuery* Q_ContaContabilAnt;
    // The clients in the Safe Trace integration (the save's step 72 reads it).
    data::TFDQuery* Q_ClientesSafeTrace;
    data::TFDQuery* Qr_TipoCarga;
    data::TFDQuery* Qr_ProdutoPredominante;

    // Context menus of the certificate observations and the two credit grids.
    vcl::TPopupMenu* PopupMenu4;
    vcl::TPopupMenu* PopupMenu5;
    vcl::TPopupMenu* PopupMenu6;
    vcl::TMenuItem* MenuItem[9];

    // The show's and the save's steps, in order.
    std::vector<TPassoJanela> PassosShow;
    std::vector<TPassoJanela> PassosGrava;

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
    rtl::TComponent* Controle(const QString& nome);

    // State the tabs read.
    int plano_contas_unificado = 0;
    QString nomeTerminal;
    int permite_enderecar_camara = 0;
    bool vValidaObjetoCustoDaContaContabil = false;

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    // One of the four owned dialogs, made on first use: most shows open none,
    // and making them is as dear as a tab.
    template <class T> T& Dialogo(T*& global)
    {
        if (!global)
            global = new T(this);
        return *global;
    }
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
    void verifica_conta_contabil(double codigo_empenho);
    void verifica_conta_contabil_st_antecipado(double conta);
    bool ExisteInconsistenciaNumeroTabela(bool Descentralizada, double codigo_empresa);

    // The account read of the save's account checks: whether the account,
    // among those of the connection's current company, has a cost centre
    // (an unknown account has none).
    bool ContaPossuiCentroCusto(double conta);
    // The ICMS tab's two cost objects opened or locked as the account checks
    // last found them (the show's run before the tab is made).
    void TravaObjetosCustoIcms();

private:
    // The pages, and the sub-tabs of those whose tabs come with the window.
    void CriaAbas();
    void CriaSubAbas(const QString& pagina);
    void CriaPassos();
    // Focuses the control of that name when it exists and can take the focus.
    void FocaPorNome(const QString& nome);
    // Clicks the button of that name when it exists and is enabled.
    void ClicaPorNome(const QString& nome);
    bool Inserindo() const;
    bool Editando() const;
    bool EtiquetaClienteSemLayout() const;
    void AvisaEtiquetaCliente();
    // Save step 9: the child lists' pending edits, each checked against the
    // session's prohibitions first.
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
    template <class T> void Adia(TAbaSobDemanda<T>& aba, const char* pagina);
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
