#pragma once

#include "printing/CertificadoInspecao.h"

#include "rtl/DateTime.h"

namespace kalder2::printing {

// The date the company's invoices are billed on, as the database computes
// it for the company (bound, never spliced); today's date when the
// function gives no row or fails.
rtl::TDateTime DataFaturamento(TJanelaImpressao& Janela, double CodigoEmpresa);

} // namespace kalder2::printing
