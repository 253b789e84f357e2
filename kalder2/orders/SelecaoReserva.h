#pragma once

#include "framework/C_DetailGrid5.h"

#include <QString>

#include <vector>

namespace data {
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TEdit;
class TPanel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalheProduto;

// The picker of the item window's box and pallet reservations: a search over
// what can be reserved of the item's product, a grid with a tick column, tick
// all / none, and the reservation of the ticked rows. The two pickers differ
// only by the row of settings below and the rule that turns the ticked rows
// into reservations.
class TSelecaoReserva : public TF_DetailGrid5
{
public:
    struct TColuna
    {
        const char* campo;
        const char* titulo;
        bool editavel;
    };
    struct TConfiguracao
    {
        const char* nome;
        const char* caption;
        const char* captionPesquisa;
        // The rows that can be reserved, with the parameter sequencial_produto.
        QString sql;
        // Appended with the bound search pattern.
        const char* filtro;
        const char* chave;
        std::vector<TColuna> colunas;
        // The grid's sort, ascending.
        std::vector<const char*> ordem;
        const char* pergunta;
        // Shown when another workstation reserved one of the rows first.
        const char* jaReservado;
    };

    ~TSelecaoReserva() override;

    // The FROM and WHERE of the boxes that can be reserved: entry batches L
    // of product P on pallet PA, at address E of chamber C; neither shipped,
    // cancelled, in separation nor reserved already.
    static QString LotesDisponiveis();

    TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
    vcl::TPanel* Panel1;
    vcl::TSpeedButton* B_Pesquisa;
    vcl::TEdit* Word_Search;
    vcl::TcxGrid* grd_Selecao;
    vcl::TcxGridDBTableView* view_Selecao;
    vcl::TPanel* Panel4;
    vcl::TSpeedButton* b_SelecionarTodos;
    vcl::TSpeedButton* b_DesmarcarTodos;
    data::TQuery* Q_Selecao;
    data::TDataSource* DS_Selecao;

    // Prepares Q_Selecao for the item's product and opens it.
    void Abre(double sequencialProduto);

    void FormCreate(vcl::TObject* Sender);
    void B_PesquisaClick(vcl::TObject* Sender);
    void Word_SearchKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void b_SelecionarTodosClick(vcl::TObject* Sender);
    void b_DesmarcarTodosClick(vcl::TObject* Sender);
    // Sets SELECIONADO of every row the grid shows.
    void MarcaTodos(int valor);
    void B_GravaClick(vcl::TObject* Sender);

protected:
    TSelecaoReserva(TF_DigitacaoPedidoDetalheProduto* owner, const TConfiguracao& configuracao);

    // One insert per ticked row on `insercao` (SqlInsercao, the item's key
    // bound); the walk and what each row reserves are the picker's own.
    virtual void Reserva(data::TQuery& insercao) = 0;
    virtual QString SqlInsercao() const = 0;
    // After the reservations (or an error): the picker closes or stays.
    virtual bool FechaAposErro() const = 0;

    double sequencialProduto_ = 0;

private:
    QString SQL_Original;
    const TConfiguracao& config_;
};

} // namespace kalder2
