#pragma once

#include "vcl/Types.h"

#include <QString>

namespace rtl {
class TComponent;
}
namespace data {
class TClientDataSet;
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TcxGridColumn;
class TPanel;
class TWinControl;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The library's flag of the level-user check: "S" after a refused name,
// "N" once the row is inserted or posted or the typed name changes.
extern QString vErroUsuarioAlcada;

// Whether another level than `id` shares a value with [inicial, final],
// bounds included.
bool ExisteFaixaSobreposta(rtl::TComponent* dono, double id, double inicial, double final);

// The credit approval levels, shared by every company, and the users
// authorised at each: the panel "Alçadas Para Aprovação" of "Análise Crédito".
// Every post and delete is written at once, in a transaction of its own,
// after the session's prohibitions are checked.
class TAlcadasLimiteCredito
{
public:
    TAlcadasLimiteCredito(TJanelaParametros& janela, vcl::TWinControl* pai);

    vcl::TPanel* pnlAlcadas;
    data::TFDQuery* Qr_Alcada_Limite_Credito;
    data::TDataSource* DS_Alcada_Limite_Credito;
    data::TFDQuery* Qr_Alcada_Limite_Credito_Usuario;
    data::TDataSource* DS_Alcada_Limite_Credito_Usuario;
    data::TClientDataSet* cdsOperacao;
    data::TDataSource* DS_Operacao;
    vcl::TcxGrid* grdAlcadas;
    vcl::TcxGrid* grdUsuariosAlcada;
    // The "Aprovar" column of the credit limits, shown exactly while the levels are not.
    vcl::TcxGridColumn* ColunaAprovar = nullptr;

    // Shows the panel for 1 and hides it otherwise; the levels are open
    // exactly while it shows.
    void ExibeAlcadas(int flag);
    void AbreAlcadas();
    void FechaAlcadas();
    void ReabreUsuarios();

    // The levels' menu: a new level, the current one in edit, its delete.
    void AdicionaAlcada();
    void ModificaAlcada();
    void ExcluiAlcada();
    // The users' menu and the user cell's button.
    void AdicionaUsuario();
    void ExcluiUsuario();
    // The user cell: its value changed / validated with the typed text.
    void UsuarioAlterado();
    void ValidaCelulaUsuario(const QString& digitado);
    // Posts the user row being edited (the operation list's close-up).
    void PostaUsuario();

    void ValidaFaixaAlcada();
    void ValidaUsuarioAlcada(const QString& usuario);

private:
    void AlcadaBeforePost();
    void UsuarioBeforePost();
    void GravaAntes();
    // The change of `d` written in a transaction of its own; a failure is
    // rolled back, the list read again and the error raised.
    void Aplica(data::TFDQuery* d);
    void Refaz(data::TFDQuery* d);
    double AlcadaAtual() const;

    TJanelaParametros& janela_;
    bool aplicando_ = false;
};

} // namespace kalder
