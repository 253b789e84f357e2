#pragma once

#include "printing/CertificadoInspecao.h"

#include "rtl/DateTime.h"

namespace kalder2::printing {

// The Faxil certificate: RDprint1 set to 44 lines of 94 columns at 10
// characters per inch (left so for the host to set again), 10 products a
// page, the footer on every page.
void impressao_certificado_sanitario_faxil(TCertificadoInspecao** Janela);

// The date the company's invoices are billed on, as the database computes
// it for the company (bound, never spliced); today's date when the
// function gives no row or fails.
rtl::TDateTime DataFaturamento(TJanelaImpressao& Janela, double CodigoEmpresa);

} // namespace kalder2::printing
