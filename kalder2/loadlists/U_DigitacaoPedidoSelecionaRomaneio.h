#pragma once

#include "framework/C_Form5.h"

#include <QString>

#include <functional>

namespace vcl {
class TLabel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TNumEdit;

// The choice of an open load list by number: lists without a seal, of the
// last 90 days, whose creator works in the list's sales region (mode "R") or
// in the sales team of one of its orders. A confirmed choice is handed to
// the opening load-list window through Escolhido; "&Cancel" and the close
// box leave `cancela` set and hand over nothing.
class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5
{
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoSelecionaRomaneio() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio"); }

    vcl::TSpeedButton* B_Cancel;
    vcl::TLabel* Label1;
    TNumEdit* NumEdit1;
    vcl::TSpeedButton* SpeedButton1;

    QString vFiltroDigitacaoPedido = QStringLiteral("R");
    bool cancela = false;
    // Receives the chosen list's number as text (the opener sets
    // its sequencial_romaneio and existe_romaneio from it).
    std::function<void(const QString& sequencialRomaneio)> Escolhido;

    // The eligible lists of the mode; with porNumero only the one of :SEQUENCIAL_ROMANEIO.
    static QString SqlRomaneios(const QString& filtro, bool porNumero);

    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void SpeedButton1Click(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void B_CancelClick(vcl::TObject* Sender);

private:
    bool confirmado_ = false;
};

} // namespace kalder2
