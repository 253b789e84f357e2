#pragma once

#include "vcl/Form.h"

namespace vcl {
class TBitBtn;
class TPanel;
} // namespace vcl

namespace kalder2 {

// The plain OK/Cancel dialog base of the confirmation logins. Both buttons
// close the dialog; a descendant sets its own result before calling them.
// Key preview is on, with the Enter rule. The window made last calls Created().
class TFilter : public vcl::TForm
{
public:
    explicit TFilter(rtl::TComponent* owner);
    ~TFilter() override;

    QString ClassName() const override { return QStringLiteral("TFilter"); }

    vcl::TPanel* Panel_Botoes;
    vcl::TBitBtn* B_OK;
    vcl::TBitBtn* B_Cancela;

    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
};

} // namespace kalder2
