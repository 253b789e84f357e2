#include "common/ConsultasXE.h"

#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "rtl/Component.h"

namespace kalder {

std::unique_ptr<data::TFDQuery> ConsultaXE(
    rtl::TComponent* owner, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = std::make_unique<data::TFDQuery>(owner);
    q->SetConnection(&ConexaoAberta(owner));
    q->SQL().SetText(sql);
    forms::Vincula(*q, valores);
    return q;
}

std::unique_ptr<data::TFDQuery> ConsultaXE(
    data::TFDConnection& conexao, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = std::make_unique<data::TFDQuery>();
    q->SetConnection(&conexao);
    q->SQL().SetText(sql);
    forms::Vincula(*q, valores);
    return q;
}

data::TFDQuery* NovaQueryXE(rtl::TComponent* owner, const QString& nome, const QString& sql)
{
    auto* q = rtl::Novo<data::TFDQuery>(owner, nome);
    q->SetConnection(Global_Library(owner).DBXConnection);
    if (!sql.isEmpty())
        q->SQL().SetText(sql);
    return q;
}

} // namespace kalder
