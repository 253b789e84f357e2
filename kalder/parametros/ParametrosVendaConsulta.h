#pragma once

#include <QString>

namespace kalder {

// The list query of the sales-parameters window (MainTable): every column of
// the row (ColunasParametros), the company's name and every description column
// (ColunasDescricao), of the permitted companies, ordered by company. A
// company whose Multi CT-e account is foreign is listed with the account's
// description empty.
QString SqlParametrosVenda();

} // namespace kalder
