#pragma once

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

namespace rtl {
class TComponent;
}
namespace data {
class TCustomQuery;
class TDataSet;
} // namespace data
namespace vcl {
class TApplication;
}

namespace forms {

// The small database reads and tests both plug-ins run alike. Each plug-in
// keeps its own routine names and hands its kind of query in: a query of its
// own connection for one call, owned by the component the routine works for,
// with the given lines. Each routine runs one statement on it; keys are bound.
using TNovaConsulta
    = std::function<std::unique_ptr<data::TCustomQuery>(std::initializer_list<QString> linhas)>;

// The application of a component; raises when it has none.
vcl::TApplication& AplicacaoDe(const rtl::TComponent* owner);

QString RetornaUsuario(const TNovaConsulta& nova);
// One column of VORTA.CONFIG_VORTA, typed as the database gives it; Null
// without a row. Campo is the program's own column name.
rtl::Variant BuscaValorConfiguracao(const TNovaConsulta& nova, const QString& Campo);
// The session's current company, as an integer variant.
rtl::Variant RetornaEmpresaAtual(const TNovaConsulta& nova);
rtl::TDateTime DataHoraServidor(const TNovaConsulta& nova);
// True for 0 and for an active category; otherwise says why (on Owner's
// application) and gives False.
bool CategoriaPedidoAtiva(rtl::TComponent* Owner, const TNovaConsulta& nova, double SequencialCategoria);
// ATIVA of the entity; 0 when it has no row or no value.
int EntidadeAtiva(const TNovaConsulta& nova, double IdEntidade);

// Whether the current record of an open, non-empty dataset really changed.
bool RegistroAlterado(data::TDataSet* Query);
// Case-sensitive, left to right; inserted text is never scanned again.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);

} // namespace forms
