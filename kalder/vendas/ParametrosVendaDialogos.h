#pragma once

#include "framework/C_Global_FormXE.h"
#include "vendas/U_ParametrosVendaDetalheFornecedorUF.h"
#include "vendas/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

namespace kalder {

// The dialogs the detail window owns for its life; their tabs fill them.
class TDialogoParametrosVenda : public TCF_Global_FormXE
{
public:
    TDialogoParametrosVenda(rtl::TComponent* owner, const QString& nome, const QString& caption);
};

class TF_ParametrosVendaDetalheAgente : public TDialogoParametrosVenda
{
public:
    explicit TF_ParametrosVendaDetalheAgente(rtl::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalheAgente"); }
};

} // namespace kalder
