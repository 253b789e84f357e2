#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The Faxil certificate: RDprint1 set to 44 lines of 94 columns at 10
// characters per inch (left so for the host to set again), 10 products a
// page, the footer on every page.
void impressao_certificado_sanitario_faxil(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
