#pragma once

#include "framework/C_DetailGridXE.h"
#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

#include <functional>
#include <vector>

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TDBLookupComboBox;
class TDBMemo;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TTabSheet;
} // namespace vcl

namespace kalder {

// One named step of the show or of the save; a step without a body is a
// slot whose controls live on a tab not built yet.
struct TPassoJanela
{
    QString Nome;
    std::function<void()> Passo;
};

// What the detail window and its tabs use of the list whose current row
// they edit in place: every data-aware control binds to dsMainTable.
struct TListaParametros
{
    data::TFDQuery* MainTable = nullptr;
    data::TDataSource* dsMainTable = nullptr;
    data::TFDQuery* Q_ObservacaoBloqueioDevolucao = nullptr;
    data::TDataSource* DS_ObservacaoBloqueioDevolucao = nullptr;
};

// The parameters detail window as its tabs, dialogs and makers reach it:
// the row and its list, the show's and the save's steps, the tabs by path,
// the session's prohibitions (NO_Insert, NO_Update, NO_Delete of the base),
// the controls by name, and the few controls, queries and checks of the
// frame that several tabs share. The window implements it, and no tab
// includes the window: a tab reaches a sibling only through what is here.
class TJanelaParametros : public TCF_DetailGridXE
{
public:
    explicit TJanelaParametros(rtl::TComponent* owner)
        : TCF_DetailGridXE(owner)
    { }

    TListaParametros* F_ParametrosVenda = nullptr;

    // The show's and the save's steps, in order; each tab fills its slots.
    std::vector<TPassoJanela> PassosShow;
    std::vector<TPassoJanela> PassosGrava;

    // The lookup members known by column: the window registers the engine's
    // rows and those of the tabs that keep theirs.
    TRegistroMembros Membros;

    // A tab or sub-tab by its captions ("Faturamento/Frete"); MostraAba
    // brings it and every tab above it to front.
    virtual vcl::TTabSheet* Aba(const QString& caminho) = 0;
    virtual void MostraAba(const QString& caminho) = 0;
    // The component of that name, making the tabs not made yet when the
    // window has none (FindComponent looks only at what is made).
    virtual rtl::TComponent* Controle(const QString& nome) = 0;

    // One of the window's owned dialogs, made on first use and freed with it.
    template <class T> T& Dialogo(T*& global)
    {
        if (!global)
            global = new T(this);
        return *global;
    }

    // The frame's controls and queries that tabs use.
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    vcl::TPageControl* PGC_Bottom = nullptr;
    vcl::TDBMemo* mmDados = nullptr; // "Faturamento" / "Dados Adicionais Danfe": made with the billing tab
    data::TFDQuery* Q_ContaContabil = nullptr;
    data::TFDQuery* Q_ContaContabilAnt = nullptr;
    data::TFDQuery* Q_ClientesSafeTrace = nullptr; // the save's Safe Trace check reads it
    data::TFDQuery* Qr_TipoCarga = nullptr;
    data::TFDQuery* Qr_ProdutoPredominante = nullptr;
    // Context menus of the certificate observations and the two credit grids.
    vcl::TPopupMenu* PopupMenu4 = nullptr;
    vcl::TPopupMenu* PopupMenu5 = nullptr;
    vcl::TPopupMenu* PopupMenu6 = nullptr;
    vcl::TMenuItem* MenuItem[9] = {};

    // State the tabs read.
    int plano_contas_unificado = 0;
    QString nomeTerminal;
    int permite_enderecar_camara = 0;
    bool vValidaObjetoCustoDaContaContabil = false;

    // The shared account and price-table checks.
    virtual void verifica_conta_contabil(double codigo_empenho) = 0;
    virtual void verifica_conta_contabil_st_antecipado(double conta) = 0;
    virtual bool ExisteInconsistenciaNumeroTabela(bool Descentralizada, double codigo_empresa) = 0;
    // Whether the account, among those of the connection's current company,
    // has a cost centre (an unknown account has none).
    virtual bool ContaPossuiCentroCusto(double conta) = 0;
    // The ICMS tab's two cost objects opened or locked as the account checks
    // last found them.
    virtual void TravaObjetosCustoIcms() = 0;
    // The integration layout's rule, which the billing freight's modality
    // runs too; nothing while the integration tab is not made.
    virtual void RegraLayoutIntegracao(vcl::TObject* Sender) = 0;
};

} // namespace kalder
