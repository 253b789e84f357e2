#pragma once

#include "forms/PesquisaGlobalBase.h"

namespace data {
class TFDConnection;
class TFDQuery;
} // namespace data
namespace vcl {
class TApplication;
}

namespace forms {

// The lookup window over a FireDAC connection (the parameters plug-in's
// DBXConnection): the same window, operations, texts and rules as
// TF_PesquisaGlobal5. The client dataset of the original is the query
// itself here: every open runs the query again, as the client dataset did.
// Nothing in this library opens it.
class TF_PesquisaGlobalXE : public TPesquisaGlobalBase
{
public:
    explicit TF_PesquisaGlobalXE(rtl::TComponent* owner, data::TFDConnection* connection = nullptr);
    ~TF_PesquisaGlobalXE() override;

    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobalXE"); }

    data::TFDQuery* query;

    void SetConnection(data::TFDConnection* connection);

    // The application's shared window, the F_PesquisaGlobalXE its plug-in
    // made at load. Raises "Tela de pesquisa não encontrada." when it has none.
    static TF_PesquisaGlobalXE& DaAplicacao(vcl::TApplication* app);
};

} // namespace forms
