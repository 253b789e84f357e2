#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The certificates and guides of the two Casmiro plants: a body line per
// row from line 15, a separator, the observation and the temperature, the
// footer at every page break and at the end. The Casmiro certificate prints
// on RDprint1 with 10 lines a page, the Casmiro guide on RDprint2 with 10,
// the Casmiro-para pair on RDprint2 with 14 and its footer from line 30.
// All four first set RDprint2's default font to 17 characters per inch, and
// leave it so. The memo is only read.
void impressao_certificado_sanitario_casmiro(TCertificadoInspecao** Janela);
void impressao_guia_transito_casmiro(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao** Janela);
void impressao_guia_transito_casmiro_para(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
