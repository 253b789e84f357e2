#pragma once

#include "vcl/Form.h"

namespace kalder {

// The sales-parameters list window, opened by Ex_F_ParametrosVenda. Bare
// for now: its list, buttons and row rules come with the list window.
class TF_ParametrosVenda : public vcl::TForm
{
public:
    explicit TF_ParametrosVenda(rtl::TComponent* owner);
    ~TF_ParametrosVenda() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVenda"); }
};

} // namespace kalder
