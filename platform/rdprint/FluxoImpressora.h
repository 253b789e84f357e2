#pragma once

#include "rdprint/RDprint.h"

#include <QByteArray>

namespace rdprint {

// The printer's raw stream of a job: a reset, the code-page-850 character
// table (ESC ( t and ESC t for Epson, ESC ( 12U for HP), the line spacing and
// default pitch of the geometry, then each page line by line, every change of font
// as the printer's escape codes (ESC/P for Epson, PCL for HP), CR LF after a
// line and a form feed after a page. Characters outside ASCII go out in code
// page 850 (Transliterate) or without their accents (SemAcento); anything the
// code page lacks becomes "?".
QByteArray FluxoImpressora(const TRDprint& Impressora);
QByteArray FluxoImpressora(const std::vector<TPagina>& Paginas, const TGeometria& Geometria,
    TModeloImpressora Modelo, TAcentuacao Acentuacao);

} // namespace rdprint
