#pragma once

#include <QString>

namespace kalder2 {

// The order list's statement: the orders of :CODIGO_EMPRESA that the user
// may see (orders without a sales team by region and rights, orders of the
// user's sales teams), with looked-up descriptions and item figures, the
// derived status columns and the totals over all of them, and the markers
// that the search fills.
QString SqlListaPedidos();

// The items of the listed orders for the grid's detail level.
QString SqlItensPedidos();

} // namespace kalder2
