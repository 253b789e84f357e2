#pragma once

#include "forms/Consultas.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace rtl {
class TComponent;
}
namespace data {
class TQuery;
}

namespace kalder2 {

// The plug-in's statements, always on its own database ("Data_Base"):
// forms::Consulta and forms::NovaQuery with the database filled in.
std::unique_ptr<data::TQuery> Consulta(
    rtl::TComponent* owner, const QString& sql, std::initializer_list<forms::TValor> valores = {});
data::TQuery* NovaQuery(rtl::TComponent* owner, const QString& nome, const QString& sql);

} // namespace kalder2
