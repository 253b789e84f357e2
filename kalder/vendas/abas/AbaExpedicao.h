#pragma once

#include "vcl/Types.h"

#include <QString>

#include <memory>
#include <vector>

namespace data {
class TDataSource;
class TField;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxCategoryRow;
class TcxDBEditorRow;
class TcxDBVerticalGrid;
class TcxStyle;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// A sub-level of the expedition grid: the dependent rows are editable while
// the option is not 0; a change to 0 clears `Limpa`.
struct TSubNivelExpedicao
{
    const char* Pai;
    std::vector<const char*> Filhos;
    const char* Limpa = nullptr;
    // HabilitaDesabilitaSubNiveisExpedicao applies it (at show and after "Novo").
    bool NaMostra = true;
    // The first dependent row only switches its editing, never its read-only flag.
    bool PrimeiroSoEdicao = false;
};
const std::vector<TSubNivelExpedicao>& SubNiveisExpedicao();

// "Imprime Etiqueta Automático" after a change of the scale type or of the
// closing: 0 for the scale "L", 1 for any other (also none).
int ImpressaoEtiquetaAutomatica(const QString& tipoBalanca);

// "Expedição": one vertical grid over the parameters row with its categories,
// rows and rules, the two buttons under it, the lists of its combo rows and
// the rows that open the exceptions and workstations dialogs.
class TAbaExpedicao
{
public:
    explicit TAbaExpedicao(TJanelaParametros& janela);
    ~TAbaExpedicao();

    vcl::TTabSheet* tsExpedicao;
    vcl::TcxDBVerticalGrid* cxDBVerticalGrid1;
    vcl::TSpeedButton* b_Expandir;
    vcl::TSpeedButton* b_Retrair;
    vcl::TcxDBEditorRow* VG_EXCECOES;
    vcl::TcxDBEditorRow* VG_ESTACOES_TRABALHO_CAIXARIA;
    vcl::TcxDBEditorRow* VG_ESTACOES_TRABALHO_CARNE_OSSO;
    vcl::TcxStyle* cxStyleExpedicaoCinza;

    // The lists of the combo rows, reopened at show.
    data::TFDQuery* Q_LayoutEtiqueta;
    data::TFDQuery* Q_LayoutEtiquetaClienteOsso;
    data::TFDQuery* Q_Layout;
    data::TFDQuery* Q_LayoutEtiquetaPesagemPallet;
    data::TFDQuery* Q_AutoTexto;
    data::TFDQuery* Q_TipoMovimentacao;
    data::TFDQuery* Q_Camaras;
    data::TFDQuery* Q_ExcecoesExpedicao;

    // What the two workstation rows show, read for the row's company.
    QString TextoEstacoesCaixaria;
    QString TextoEstacoesCarneOsso;

    vcl::TcxDBEditorRow* Linha(const QString& coluna) const;
    // A category by its captions from the top ("Separação|Embarque").
    vcl::TcxCategoryRow* Categoria(const QString& caminho) const;
    const std::vector<vcl::TcxCategoryRow*>& Categorias() const { return categorias_; }
    // Focuses the grid on a column's row (when the grid can take the focus).
    void FocaLinha(const QString& coluna);

    // --- handlers
    void b_ExpandirClick(vcl::TObject* Sender);
    void b_RetrairClick(vcl::TObject* Sender);
    void TIPO_EXPEDICAOEditValueChanged(vcl::TObject* Sender);
    void UTILIZA_ETIQUETA_RASTEditValueChanged(vcl::TObject* Sender);
    void TipoBalancaFechamentoEditValueChanged(vcl::TObject* Sender);
    void SubNivelEditValueChanged(const TSubNivelExpedicao& regra);
    void CONFIRMA_PESO_EXPEDICAO_TENDALEditValueChanged(vcl::TObject* Sender);
    void PERMISSAO_ESTACAO_EXPEDICAOEditValueChanged(vcl::TObject* Sender);
    void CommitEditValueChanged(vcl::TObject* Sender);
    void VG_EXCECOESButtonClick(vcl::TObject* Sender, int AButtonIndex);
    void VG_ESTACOESButtonClick(bool caixaria);

    // The show's and "Novo"'s rule: the shelf-life row, the sub-levels and
    // the exceptions button, from the row's values; nothing is cleared.
    void HabilitaDesabilitaSubNiveisExpedicao();
    // Reads the exceptions text and the workstation texts of the row's company.
    void LeExcecoes();
    void LeEstacoes();

private:
    class Vigia;

    // The tab's blocks: the combo rows' lists, the grid with its buttons,
    // the rows (from the table, then their rules and the three rows of their
    // own text) and the show's steps.
    void CriaListas();
    void CriaGrade();
    void CriaLinhas();
    void CriaLinhasDaTabela();
    // A category by its captions from the top, made the first time a row names it.
    vcl::TcxCategoryRow* CriaCategoria(const QString& caminho);
    void LigaRegras();
    void LigaLinhasProprias();
    void AcrescentaPassos();
    void AplicaSubNivel(const TSubNivelExpedicao& regra, bool ligado);
    void HabilitaBotao(vcl::TcxDBEditorRow* linha, bool habilita);
    void ReabreListas(std::initializer_list<data::TFDQuery*> listas);
    data::TField* Campo(const char* nome) const;
    int Confirma(const char* coluna);

    TJanelaParametros& janela_;
    std::vector<vcl::TcxCategoryRow*> categorias_;
    std::vector<QString> caminhos_;
    std::unique_ptr<Vigia> vigia_;
};

// The expedition exceptions' text, one for the whole library.
extern QString vTextoExcecoesExpedicao;

} // namespace kalder
