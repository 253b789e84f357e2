#pragma once

#include "framework/C_Form5.h"

namespace vcl {
class TMemo;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// The reason of an order released without the registry check: "&Ok" closes
// with `ok` set, but never with an empty reason; "&Cancelar" closes without.
class TF_MotivoSintegra : public TF_Single_Form5
{
public:
    explicit TF_MotivoSintegra(rtl::TComponent* owner);
    ~TF_MotivoSintegra() override;

    QString ClassName() const override { return QStringLiteral("TF_MotivoSintegra"); }

    vcl::TSpeedButton* B_Cancelar;
    vcl::TMemo* Memo1;

    bool ok = false;

    void FormShow(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void B_SairClick(vcl::TObject* Sender);
    void B_CancelarClick(vcl::TObject* Sender);
};

} // namespace kalder2
