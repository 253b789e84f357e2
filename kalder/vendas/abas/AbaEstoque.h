#pragma once

#include "vcl/Types.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBRadioGroup;
class TGroupBox;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// "Estoque": how orders meet the commercial stock, and the stock quota. The
// categories of the quota are a flag of the order categories themselves,
// shared by every company, written when the buttons are used.
class TAbaEstoque
{
public:
    explicit TAbaEstoque(TJanelaParametros& janela);

    vcl::TDBRadioGroup* rgModoEstoqueComercial;
    vcl::TDBCheckBox* ckbUtilizaEstoqueReservado;
    vcl::TDBCheckBox* DBCheckBoxEstoqueNegativo;
    vcl::TGroupBox* gbCotaEstoqueComercial;
    data::TFDQuery* QryCategoriasHabilitadas;
    data::TDataSource* DsCategoriasHabilitadas;
    vcl::TcxGrid* grdCategoriasHabilitadas;
    vcl::TSpeedButton* btnAddCH;
    vcl::TSpeedButton* btnDeleteCH;

    void ckbUtilizaEstoqueReservadoClick(vcl::TObject* Sender);
    void btnAddCHClick(vcl::TObject* Sender);
    void btnDeleteCHClick(vcl::TObject* Sender);

private:
    // Sets the shared flag of one category, in a transaction of its own.
    void GravaCota(double categoria, int valor);
    void AtualizaCategorias();

    TJanelaParametros& janela_;
};

} // namespace kalder
