#pragma once

#include "forms/PesquisaGlobalBase.h"

namespace data {
class TQuery;
}
namespace vcl {
class TApplication;
}

namespace forms {

// The lookup window of the library (global F_PesquisaGlobal5, created hidden
// at load and reused by every caller through Open), on a query of the
// library's database "Data_Base". Operators in the order "Iniciado",
// "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"; ROWID hidden; a
// search with one row chooses it at once.
class TF_PesquisaGlobal5 : public TPesquisaGlobalBase
{
public:
    explicit TF_PesquisaGlobal5(rtl::TComponent* owner);
    ~TF_PesquisaGlobal5() override;

    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5"); }

    data::TQuery* Query;

    // Opens the library's lookup window (the owner's own one when the library
    // has none) on SQL with word search, and gives the chosen row's column.
    static rtl::Variant Pesquisa(
        rtl::TComponent* owner, const QString& SQL, int ResultField, int DefaultField, int DefaultOperator);
    // The library's shared window, the F_PesquisaGlobal5 made at load.
    // Raises "Tela de pesquisa não encontrada." when the application has none.
    static TF_PesquisaGlobal5& DaAplicacao(vcl::TApplication* app);

    static QStringList Operadores();
    // Operators and search button, shared with the lookup over FireDAC.
    static TConfiguracao Configuracao();
};

} // namespace forms
