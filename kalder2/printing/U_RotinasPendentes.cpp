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

void impressao_certificado_sanitario_norvado(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_norvado");
}

void impressao_certificado_sanitario_norvadonorte(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_norvadonorte");
}

void impressao_certificado_sanitario_galdeco(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_galdeco");
}

void impressao_certificado_sanitario_casmiro(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_casmiro");
}

void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_casmiro_para");
}

void impressao_certificado_sanitario_faxil(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_faxil");
}

void impressao_certificado_sanitario_derrano(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_derrano");
}

void impressao_certificado_sanitario_muravi(TCertificadoInspecao**)
{
    Pendente("impressao_certificado_sanitario_muravi");
}

void impressao_guia_transito_norvado(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_norvado");
}

void impressao_guia_transito_norvadonorte(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_norvadonorte");
}

void impressao_guia_transito_galdecobeef(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_galdecobeef");
}

void impressao_guia_transito_oltiva(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_oltiva");
}

void impressao_guia_transito_pellari(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_pellari");
}

void impressao_guia_transito_casmiro(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_casmiro");
}

void impressao_guia_transito_casmiro_para(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_casmiro_para");
}

void ImpressaoGuiaTransitoIlvetta(TCertificadoInspecao**)
{
    Pendente("ImpressaoGuiaTransitoIlvetta");
}

void impressao_guia_transito_ilvetta_cravelia(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_ilvetta_cravelia");
}

void impressao_guia_transito_brenzal(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_brenzal");
}

void impressao_guia_transito_derrano(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_derrano");
}

void impressao_guia_transito_muravi(TCertificadoInspecao**)
{
    Pendente("impressao_guia_transito_muravi");
}

} // namespace kalder2::printing
