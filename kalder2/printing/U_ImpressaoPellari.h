#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The Pellari transit guide on RDprint2 at 17 characters per inch (left so
// for the host to set again): 10 product lines a page from line 14, the
// footer with the page's totals, the transfer edits that are filled in.
void impressao_guia_transito_pellari(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
