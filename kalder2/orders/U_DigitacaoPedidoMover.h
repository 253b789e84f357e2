#pragma once

#include "framework/C_Form5.h"

namespace data {
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TDBLookupComboBox;
class TGroupBox;
class TLabel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedido;

// Moves the order list's current order to another company of the user, or,
// undoing a move, deletes the moved copy and reactivates the order in the
// company it came from. Owned by the list.
class TF_DigitacaoPedidoMover : public TF_Single_Form5
{
public:
    explicit TF_DigitacaoPedidoMover(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoMover() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoMover"); }

    vcl::TSpeedButton* B_Confirmar;
    vcl::TGroupBox* GroupBox1;
    vcl::TLabel* txtEmpresa;
    vcl::TLabel* txtPedido;
    vcl::TLabel* txtAgente;
    vcl::TLabel* txtCliente;
    vcl::TLabel* txtCategoria;
    vcl::TLabel* txtTotalPedido;
    vcl::TLabel* Label1;
    vcl::TDBLookupComboBox* ComboEmpresa;
    data::TQuery* Q_Empresa;
    data::TDataSource* DS_Empresa;

    // Undo mode, set by the opener before showing.
    bool vDesfazer = false;

    void FormShow(vcl::TObject* Sender);
    void B_ConfirmarClick(vcl::TObject* Sender);

private:
    void Move();
    void Desfaz();

    TF_DigitacaoPedido* lista_;
};

} // namespace kalder2
