#pragma once

#include "vcl/Graphics.h"
#include "vcl/Types.h"
#include "vendas/controles/LinhasGrade.h"

#include "rtl/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace rtl {
class TComponent;
}
namespace data {
class TDataSource;
class TField;
} // namespace data
namespace vcl {
class TcxCategoryRow;
class TcxCustomRow;
class TcxDBEditorRow;
class TcxDBVerticalGrid;
class TcxStyle;
class TPageControl;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TAbaFaturamentoFrete;
class TAbaFaturamentoFundeinfra;
class TAbaFaturamentoNotaSaida;
class TAbaFaturamentoNotas;
class TJanelaParametros;
struct TPassoJanela;

// A dependent row of the billing grid: editable while its parent option is
// on; switching the option off while the row is edited clears it (or sets it to 0).
struct TLinhaDependente
{
    const char* Pai;
    const char* Filho;
    bool ZeraAoDesligar = false; // 0 instead of Null
    bool DataDezDiasAtras = false; // on, an empty date becomes ten days ago
};
const std::vector<TLinhaDependente>& LinhasDependentesFaturamento();

// A lookup row of the billing grid: a button edit whose typed text is checked
// against its register, and whose button opens the lookup.
struct TLinhaPesquisaFaturamento
{
    const char* Coluna; // the row's column
    const char* ColunaChave; // the stored key
    const char* ColunaDescricao;
    QString SqlPesquisa;
    int ColunaPadrao;
    int Operador;
    // BuscaValor of the description after a lookup.
    const char* Tabela;
    const char* CampoDescricao;
    const char* CampoChave;
    QString Filtro;
    bool ChaveNumerica;
    // The check of a typed text (its one parameter) and the message of an unknown one.
    QString SqlConfere;
    const char* ParametroConfere;
    QString Mensagem;
};
const std::vector<TLinhaPesquisaFaturamento>& LinhasPesquisaFaturamento();

// "Faturamento": the options grid above the sub-tabs, its dependent-row and
// departure-time rules, its three lookup rows and the sub-tab switch.
class TAbaFaturamento
{
public:
    explicit TAbaFaturamento(TJanelaParametros& janela);
    ~TAbaFaturamento();

    vcl::TTabSheet* TabSheet4;
    vcl::TcxDBVerticalGrid* DBVerticalGrid_Faturamento;
    vcl::TcxCategoryRow* CategoriaParametros;
    vcl::TcxCategoryRow* CategoriaProdutoPredominante;
    vcl::TcxCategoryRow* CategoriaFechamento;
    vcl::TPageControl* PageControl4;
    data::TDataSource* DS_TipoCarga;
    data::TDataSource* DS_ProdutoPredominante;
    vcl::TcxStyle* cxStyle2;
    vcl::TcxStyle* cxStyle3;
    vcl::TcxStyle* cxStyle34;

    // The sub-tab switch's slots, by page: "ImportacaoNotaSaida",
    // "VolumePorProduto", "Fundeinfra", "Frete".
    std::vector<TPassoJanela> PassosSubAba;

    std::unique_ptr<TAbaFaturamentoNotas> Notas;
    std::unique_ptr<TAbaFaturamentoFundeinfra> Fundeinfra;
    std::unique_ptr<TAbaFaturamentoNotaSaida> NotaSaida;
    std::unique_ptr<TAbaFaturamentoFrete> Frete;

    vcl::TcxDBEditorRow* Linha(const QString& coluna) const;
    // Opens both category rows (the tab became the active page).
    void ExpandeCategorias();

    // --- handlers
    void DependenteEditValueChanged(const TLinhaDependente& regra);
    void CommitEditValueChanged(vcl::TObject* Sender);
    void DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged(
        vcl::TObject* Sender);
    void PesquisaEditPropertiesButtonClick(const TLinhaPesquisaFaturamento& l);
    void PesquisaEditPropertiesChange(vcl::TObject* Sender);
    void PesquisaEditPropertiesValidate(
        const TLinhaPesquisaFaturamento& l, rtl::Variant& DisplayValue, QString& ErrorText, bool& Error);
    void PageControl4Change(vcl::TObject* Sender);

    // The show's rules of the dependent rows, from the stored values.
    void habilitaQuantidadeDiasPendentes(bool habilita);
    void HabilitaCotaFaturamentoDias(bool habilita);

private:
    void CriaLinhas();
    // The list of a combo row: the load types, else the products.
    TListaCombo ListaDaLinha(const char* campo) const;
    // Enables or disables the row of `filho`; off while editing clears it.
    void AplicaDependente(const TLinhaDependente& regra, bool ligado, bool limpa);
    int Confirma(const char* coluna);
    data::TField* Campo(const char* nome) const;
    bool Editando() const;

    TJanelaParametros& janela_;
};

// The billing grid's typing guard, one for the whole library.
extern QString vDigitacaoValidada;

} // namespace kalder
