#pragma once

#include "forms/PesquisaGlobalBase.h"

namespace data {
class TQuery;
}

namespace forms {

// The second lookup window (global F_PesquisaGlobal2): TF_PesquisaGlobal5
// without the sort field, with the operators in the order "Contendo",
// "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>", its search
// button B_Pesquisa, no ROWID handling, and a search that never chooses a
// row by itself. Nothing in this library opens it.
class TF_PesquisaGlobal2 : public TPesquisaGlobalBase
{
public:
    explicit TF_PesquisaGlobal2(rtl::TComponent* owner);
    ~TF_PesquisaGlobal2() override;

    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal2"); }

    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
        pgStyle Style, const TParametrosPesquisa& Parametros = {});

    data::TQuery* Query;
    vcl::TSpeedButton* B_Pesquisa;
};

} // namespace forms
