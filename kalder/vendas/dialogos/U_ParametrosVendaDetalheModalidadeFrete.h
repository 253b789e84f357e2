#pragma once

#include "framework/C_DetailGridXE.h"

namespace data {
class TDataSource;
}
namespace vcl {
class TDBEdit;
class TDBRadioGroup;
} // namespace vcl

namespace kalder {

class TF_ParametrosVendaDetalheModalidadeFrete;
// The dialog of one action on a freight modality, released afterwards.
extern TF_ParametrosVendaDetalheModalidadeFrete* F_ParametrosVendaDetalheModalidadeFrete;

// One NF-e freight modality, edited through the record protocol on the
// detail window's list of modalities (`fonte`); the list's rules refuse
// a wrong row, and the protocol writes it at once.
class TF_ParametrosVendaDetalheModalidadeFrete : public TCF_DetailGridXE
{
public:
    TF_ParametrosVendaDetalheModalidadeFrete(rtl::TComponent* owner, data::TDataSource* fonte);
    ~TF_ParametrosVendaDetalheModalidadeFrete() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalheModalidadeFrete"); }

    vcl::TDBEdit* edtCodigoModalidadeFrete;
    vcl::TDBEdit* edtDescricaoModalidadeFrete;
    vcl::TDBRadioGroup* rgTipoTransporte;
};

} // namespace kalder
