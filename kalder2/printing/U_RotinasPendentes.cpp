/*
 * Holds a place for four print layouts: each routine ignores its window and passes its own name to
 * Pendente, which throws an rtl::Exception naming the layout, so control does not come back to the
 * caller normally.
 */
#include "printing/U_RotinasPendentes.h"

#include "rtl/Exceptions.h"

namespace kalder2::printing {

namespace {

// The name is read as Latin-1, so plain ASCII routine names fit.
[[noreturn]] void Pendente(const char* Rotina)
{
    throw rtl::Exception(
        QStringLiteral("O modelo de impressão \"%1\" ainda não está disponível.").arg(QLatin1String(Rotina)));
}

} // namespace

void impressao_certificado_sanitario_galdeco(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_galdeco");
}

void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_casmiro_para");
}

void impressao_guia_transito_galdecobeef(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_galdecobeef");
}

void impressao_guia_transito_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_casmiro_para");
}

} // namespace kalder2::printing
