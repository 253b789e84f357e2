#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace data {
class TDataSet;
}

namespace kalder2 {

// The order header's values as the order windows read them from the list's
// row: a column the row does not carry reads as Null; a Null or blank value
// counts as empty and as 0.
rtl::Variant ValorCabecalho(data::TDataSet& cabecalho, const QString& nome);
bool CabecalhoNulo(data::TDataSet& cabecalho, const QString& nome);
double NumeroCabecalho(data::TDataSet& cabecalho, const QString& nome);

} // namespace kalder2
