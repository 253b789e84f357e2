#include "printing/U_RotinasPendentes.h"

#include "rtl/Exceptions.h"

namespace kalder2::printing {

namespace {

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

void impressao_certificado_sanitario_venzor(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_venzor");
}

void impressao_certificado_sanitario_venzor_vandrel(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_venzor_vandrel");
}

void impressao_certificado_sanitario_venzor_tolmira(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_venzor_tolmira");
}

void ImpressaoCertificadoSanitarioVenzorBrenzal(TCertificadoInspecao**)
{
    Pendente("ImpressaoCertificadoSanitarioVenzorBrenzal");
}

void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_casmiro_para");
}

void impressao_certificado_sanitario_quelvin(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_quelvin");
}

void impressao_certificado_sanitario_fostera(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_fostera");
}

void impressao_guia_transito_lumbrea(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_lumbrea");
}

void impressao_guia_transito_galdecobeef(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_galdecobeef");
}

void impressao_guia_transito_venzor(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_venzor");
}

void impressao_guia_transito_venzor_vandrel(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_venzor_vandrel");
}

void ImpressaoGuiaTransitoVenzorBrenzal(TCertificadoInspecao**)
{
    Pendente("ImpressaoGuiaTransitoVenzorBrenzal");
}

void impressao_guia_transito_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_casmiro_para");
}

} // namespace kalder2::printing
