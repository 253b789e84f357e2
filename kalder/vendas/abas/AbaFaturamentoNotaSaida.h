#pragma once

#include "vcl/Types.h"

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
class TcxGridTableView;
class TDBCheckBox;
class TGroupBox;
class TPanel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;
struct TPassoJanela;

// The variable the DANFE text never holds itself: the end-consumer passage.
extern const QString kTrechoConsumidorFinal;
// What choosing a DANFE variable makes of `texto`, whose selection starts at
// `inicio` and is `tamanho` long: the new text and where the cursor goes.
struct TInsercaoVariavel
{
    QString Texto;
    int Cursor;
};
TInsercaoVariavel InsereVariavelDanfe(const QString& texto, int inicio, int tamanho, const QString& variavel);

// The members of "Importação Nota Saída (Genérica)", by column.
const TMembroPesquisa& MembroNotaSaida(const QString& coluna);

// The sub-tabs of "Faturamento" about the outgoing invoice: the generic
// invoice import (warehouse, movement type and the product groups it takes
// out of stock), the DANFE additional data with its variables and history,
// and the products whose quantity is the invoice's volume count. The groups
// and the products are registers of all companies, written as each row is
// posted, apart from the parameters row's save.
class TAbaFaturamentoNotaSaida
{
public:
    TAbaFaturamentoNotaSaida(TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba);

    // "Importação Nota Saída (Genérica)".
    vcl::TDBCheckBox* DBCheckBox63;
    TControlesMembro Almoxarifado;
    vcl::TDBEdit* DBEdit93;
    vcl::TSpeedButton* SpeedButton42;
    TControlesMembro TipoMovimentacao;
    vcl::TDBEdit* DBEdit94;
    vcl::TSpeedButton* SpeedButton43;
    vcl::TPanel* pnlEtqOV;
    vcl::TSpeedButton* b_SelecionarTodosEtqOV;
    vcl::TSpeedButton* b_DesmarcarTodosEtqOv;
    vcl::TSpeedButton* b_InverterSelecaoEtqOV;
    data::TFDQuery* Q_GeraSaidaEstoque;
    data::TDataSource* DS_GeraSaidaEstoque;
    vcl::TcxGrid* cxGrid1;

    // "Dados Adicionais Danfe" (the memo is the window's mmDados).
    vcl::TGroupBox* gbDadosAdicionaisDanfe;
    vcl::TSpeedButton* bAdicionaVariavelDados;
    vcl::TSpeedButton* b_modificaDanfe;

    // "Volume por Produto".
    data::TFDQuery* Q_VolumeProduto;
    data::TDataSource* DS_VolumeProduto;
    vcl::TcxGrid* cxVolumeProduto;
    vcl::TSpeedButton* btnAdicionaVolume;
    vcl::TSpeedButton* btnExcluirVolume;

    vcl::TcxGridTableView* VisaoGrupos() const;

    // --- handlers
    void DBCheckBox63Click(vcl::TObject* Sender);
    void b_SelecionarTodosEtqOVClick(vcl::TObject* Sender);
    void b_DesmarcarTodosEtqOvClick(vcl::TObject* Sender);
    void b_InverterSelecaoEtqOVClick(vcl::TObject* Sender);
    void cxGrid1Exit(vcl::TObject* Sender);
    void bAdicionaVariavelDadosClick(vcl::TObject* Sender);
    void mmDadosKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void b_modificaDanfeClick(vcl::TObject* Sender);
    void btnAdicionaVolumeClick(vcl::TObject* Sender);
    void btnExcluirVolumeClick(vcl::TObject* Sender);

    // The stock-out controls on or off (edits in the window or menu colour).
    void HabilitaSaidaEstoque(bool habilita);
    void ReabreGrupos();
    void ReabreVolumes(double produto = 0, int assume = 1);

private:
    enum class TMarcacao { Marca, Desmarca, Inverte };
    void Marca(TMarcacao como);
    TControlesMembro Membro(const char* coluna, vcl::TWinControl* pai);
    // A register of all companies: the session's prohibition first, then the
    // posted row written at once, in a short transaction of its own.
    void Aplica(data::TFDQuery* query);

    TJanelaParametros& janela_;
};

} // namespace kalder
