#pragma once

#include "printing/CertificadoInspecao.h"

namespace kalder2::printing {

// The layout routines that the plug-in builds later: each raises an error
// saying that the layout is not available yet, before it prints or writes
// anything. A routine leaves this list when its layout is built.
void impressao_certificado_sanitario_galdeco(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao** Janela);
void impressao_guia_transito_galdecobeef(TCertificadoInspecao** Janela);
void impressao_guia_transito_casmiro_para(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
