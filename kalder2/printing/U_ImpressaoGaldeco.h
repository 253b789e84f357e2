#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The Galdeco certificate and guide: values at fixed cells of the form on the
// window's RDprint2, from a statement of their own with a page run per
// invoice. The certificate keeps the last lines of each invoice's page for
// its observation block; the guide prints the orders selected in the grid
// (refusing with none) and wraps a copy of the memo into its observation area.
void impressao_certificado_sanitario_galdeco(TCertificadoInspecao** Janela);
void impressao_guia_transito_galdecobeef(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
