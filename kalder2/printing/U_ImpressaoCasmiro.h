#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The Casmiro certificate (on RDprint1) and guide (on RDprint2): 10 body
// lines a page from line 15, a separator, the observation and the
// temperature, the footer at every page break and at the end. Both first
// set RDprint2's default font to 17 characters per inch, and leave it so.
void impressao_certificado_sanitario_casmiro(TCertificadoInspecao** Janela);
void impressao_guia_transito_casmiro(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
