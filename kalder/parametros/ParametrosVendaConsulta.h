#pragma once

#include <QString>

namespace data {
class TFDQuery;
}

namespace kalder {

// The list query of the sales-parameters window (MainTable): every column of
// the row (ColunasParametros), the company's name and every description column
// (ColunasDescricao), of the permitted companies, ordered by company. A
// company whose Multi CT-e account is foreign is listed with the account's
// description empty.
QString SqlParametrosVenda();

// Sets `q` up as the list window's MainTable: the list query, its updates
// cached and written to VORTA_VEN.PARAMETROS keyed by company, the required
// columns left to the save's own checks.
void PreparaConsultaParametrosVenda(data::TFDQuery& q);

} // namespace kalder
