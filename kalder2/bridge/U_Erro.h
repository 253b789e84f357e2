#pragma once

#include "vcl/Form.h"

#include "rtl/Exceptions.h"

namespace vcl {
class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// The error window: the handler of every uncaught exception of the library.
// It shows the user text that the database makes of the technical message
// and lets the user copy both. An error whose message holds "CTB_ONLINE"
// reports accounting inconsistencies: they are recorded, listed in a window
// of their own when there are any, and cleared.
class TF_Erro : public vcl::TForm
{
public:
    explicit TF_Erro(rtl::TComponent* owner);
    ~TF_Erro() override;
    QString ClassName() const override { return QStringLiteral("TF_Erro"); }

    vcl::TImage* Image1;
    vcl::TImage* Image2;
    vcl::TMemo* Memo1;
    vcl::TSpeedButton* SpeedButton1;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Copiarinformaestcnicas1;
    vcl::TMenuItem* Fechar1;

    // When the translation itself fails, the technical text is shown: the
    // original error is never lost. Failures of the inconsistency blocks leave
    // the handler.
    void Translate(vcl::TObject* Sender, const rtl::Exception& E);
    void SpeedButton1Click(vcl::TObject* Sender);
    void Copiarinformaestcnicas1Click(vcl::TObject* Sender);

private:
    void MostraErro(const QString& mensagem);
    void ProcessaInconsistencias();

    QString sMensagemTecnica;
    QString sInstrucao;
    QString sDetalheTecnico;
};

} // namespace kalder2
