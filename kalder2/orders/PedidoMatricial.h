#pragma once

#include <functional>

namespace data {
class TDataSet;
}

namespace rdprint {
class TRDprint;
}

namespace kalder2 {

// How the orders share the dot-matrix pages.
enum class TFormatoMatricial {
    UmPorPagina, // 33 lines a page, one order a page
    DoisPorPagina, // 66 lines a page, orders at lines 1 and 35
};

// The 80-column order layout of the dot-matrix printer. Sets the job's
// geometry (33 or 66 lines, 80 columns, 6 lines and 10 characters an inch)
// and prints a block per row of Pedidos, from line L: the header and the
// client on L+1 to L+9, the items from L+10 to L+27 (AbreItens opens Itens
// for the current order), "**Continua**" on L+28 of a page the items leave
// (they go on at L+11 of the next page) and the two closing lines after the
// items, at L+28 and L+29. The job must be open; the caller closes it.
void ImprimePedidosMatricial(rdprint::TRDprint& RDprint, data::TDataSet& Pedidos, data::TDataSet& Itens,
    const std::function<void()>& AbreItens, TFormatoMatricial Formato);

} // namespace kalder2
