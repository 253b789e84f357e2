#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The Oltiva transit guide on RDprint2, set to 17 characters per inch, 8
// lines per inch and 68 lines (left so for the host to set again): 19
// product lines a page from line 19, the footer with the page's totals.
void impressao_guia_transito_oltiva(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
