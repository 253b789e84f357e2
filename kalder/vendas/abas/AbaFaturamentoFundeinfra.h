#pragma once

#include "vcl/Graphics.h"
#include "vcl/Types.h"

#include <QString>

#include <vector>

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TLabel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;
struct TPassoJanela;

// A code of " Fundeinfra ": its edit, lookup button and plain description
// label, and how leaving the edit looks the description up.
struct TCodigoFundeinfra
{
    const char* Coluna;
    const char* Caption;
    const char* NomeEdit;
    const char* NomeBotao;
    const char* NomeRotulo;
    QString SqlPesquisa;
    int Resultado;
    int ColunaPadrao;
    // The BuscaValor of the exit; no table: the code has a query of its own.
    const char* Tabela;
    const char* CampoDescricao;
    const char* CampoChave;
    QString Mensagem;
    vcl::TMsgDlgType TipoMensagem = vcl::mtWarning;
    // A refused or emptied code clears the column too.
    bool LimpaColuna = false;
    // A refused code keeps the focus free and the label's text.
    bool MantemRotulo = false;
    // The lookup's choice is written as text.
    bool EscolhaTexto = false;
    bool F3 = false;
};
// In the order the sub-tab's show checks them.
const std::vector<TCodigoFundeinfra>& CodigosFundeinfra();

// The sub-tab " Fundeinfra " of "Faturamento": the payable title of the
// company's Fundeinfra contribution. The codes' descriptions are labels the
// window fills itself.
class TAbaFaturamentoFundeinfra
{
public:
    // `passosSubAba`: the sub-tab switch's slots of "Faturamento".
    TAbaFaturamentoFundeinfra(TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba);

    vcl::TTabSheet* tbsFundeinfra;
    vcl::TDBCheckBox* cbkGerarFundeinfra;
    vcl::TDBEdit* dbeTipoImpostoFundeinfra;
    vcl::TSpeedButton* btPesquisaImpostoFundeinfra;
    vcl::TLabel* lblDescricaoImpostoFundeinfra;
    vcl::TDBEdit* dbeContaContabil;
    vcl::TSpeedButton* btnContaContabilFundeinfra;
    vcl::TLabel* lblDescricaoContaContabil;
    vcl::TDBEdit* dbeFornecedor;
    vcl::TSpeedButton* btnFornecedorFundeinfra;
    vcl::TLabel* lblDescricaoFornecedor;
    vcl::TDBEdit* dbeEspecie;
    vcl::TSpeedButton* btnEspecieFundeinfra;
    vcl::TLabel* lblDescricaoEspecie;
    vcl::TDBEdit* dbeEmpresaLocal;
    vcl::TSpeedButton* btnEmpresaLocalFundeinfra;
    vcl::TLabel* lblDescricaoEmpresaLocal;
    vcl::TDBEdit* dbeObjetoCusto;
    vcl::TSpeedButton* btnObjetoCustoFundeinfra;
    vcl::TLabel* lblDescricaoObjetoCusto;
    vcl::TDBEdit* edtPrefixoDocumentoFundeinfra;
    vcl::TDBEdit* edtDiasVencimentoFundeinfra;
    vcl::TDBCheckBox* chkVencimentoProxMesFundeinfra;
    vcl::TDBRadioGroup* rgRecolhimentoFundeinfra;

    // --- handlers (the codes share them by their row)
    void BotaoClick(const TCodigoFundeinfra& codigo);
    void EditExit(const TCodigoFundeinfra& codigo);
    void EditChange(const TCodigoFundeinfra& codigo);
    void dbeTipoImpostoFundeinfraKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnObjetoCustoFundeinfraClick(vcl::TObject* Sender);
    void dbeObjetoCustoExit(vcl::TObject* Sender);
    void cbkGerarFundeinfraClick(vcl::TObject* Sender);
    void tbsFundeinfraShow(vcl::TObject* Sender);
    void HabilitaFundeinfra(bool AStatus, vcl::TColor ACor, bool AClearFields);

    vcl::TDBEdit* Edit(const TCodigoFundeinfra& codigo) const;
    vcl::TSpeedButton* Botao(const TCodigoFundeinfra& codigo) const;
    vcl::TLabel* Rotulo(const TCodigoFundeinfra& codigo) const;

private:
    // The account whose linked cost objects alone may be used (the unified
    // chart of accounts, an account with cost centres and links), -1 when
    // any active cost object may.
    double ContaRestritiva() const;
    bool Editando() const;

    TJanelaParametros& janela_;
};

} // namespace kalder
