#pragma once

#include "framework/C_Global_FormXE.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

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

// Owned by the detail window, made on first use (TJanelaParametros::Dialogo).
extern TF_ParametrosVendaDetalheAgente* F_ParametrosVendaDetalheAgente;

} // namespace kalder
