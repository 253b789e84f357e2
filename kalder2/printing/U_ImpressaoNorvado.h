#pragma once

#include "printing/CertificadoInspecao.h"

namespace data {
class TQuery;
}

namespace kalder2::printing {

// The Norvado certificate and guide: values at fixed cells of the form, on
// the window's RDprint2.
void impressao_certificado_sanitario_norvado(TCertificadoInspecao** Janela);
void impressao_guia_transito_norvado(TCertificadoInspecao** Janela);

// The Norvado-norte certificate prints the orders selected in the window's
// grid (refusing with none), one certificate per invoice; its guide wraps a
// copy of the memo into eight observation lines.
void impressao_certificado_sanitario_norvadonorte(TCertificadoInspecao** Janela);
void impressao_guia_transito_norvadonorte(TCertificadoInspecao** Janela);

// Replaces the report query's statement by the guide's own (one row per
// product and order, weights and quantities after the certificate
// composition) and opens it again.
void RecarregaRelatorio(data::TQuery& Relatorio);

} // namespace kalder2::printing
