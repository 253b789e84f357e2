#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The stand-alone documents of the Galdeco form, from the items typed in the
// stand-alone window: one pass over Q_Certificado_Avulsa, a footer on every
// page, the item area closed with asterisks and filled with the observation
// in pieces of 126 characters and "X" lines. They write nothing into the
// window or the database. An observation that does not fit below the last
// items goes on on a new page; no character of it is dropped.
void impressao_guia_transito_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela);
void impressao_certificado_sanitario_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela);

} // namespace kalder2::printing
