// The 38 print exports: each takes the address of the host's variable that
// holds the window and calls its layout routine with it. No exception leaves
// an export: the outcome goes back in the window's Resultado, and an error
// is reported through the plug-in's error handler.
#include "printing/exportacoes/Exportacoes.h"

#include "printing/U_ImpressaoAvulsa.h"
#include "printing/U_ImpressaoCasmiro.h"
#include "printing/U_ImpressaoCompacta.h"
#include "printing/U_ImpressaoCompactaRodapes.h"
#include "printing/U_ImpressaoFaxil.h"
#include "printing/U_ImpressaoGaldeco.h"
#include "printing/U_ImpressaoNorvado.h"
#include "printing/U_ImpressaoOltiva.h"
#include "printing/U_ImpressaoPellari.h"
#include "printing/extended/U_ImpressaoEstendida.h"

#include "rtl/Exceptions.h"

#include <exception>

// C linkage keeps the symbol equal to the function's name, so renaming an export changes what a
// caller has to look up, and two exports can't share a name with different parameters. Default
// visibility keeps the symbol exported even when the library is built with hidden visibility.
#define KALDER2_EXPORT extern "C" __attribute__((visibility("default")))

namespace kalder2::printing {

namespace {

// Both the setter and Chama reach the handler through this one reference. A local static is built
// on the first call, so the handler exists whichever of the two runs first, with no dependence on
// the start-up order of other files.
TRelatorErros& Relator()
{
    // Starts as an empty std::function, which tests false, so until a handler is set errors go
    // back in the window alone.
    static TRelatorErros relator;
    return relator;
}

// Runs a layout routine and turns its way of ending into the window's Resultado: a normal return
// leaves the Impresso set beforehand, EAbort gives Abortado, and other exceptions give Erro with a
// message. J is deduced from both arguments, so pairing a window with a routine written for the
// other window type does not compile.
template <class J> void Chama(J** Janela, void (*Rotina)(J**))
{
    // Without a window there is nowhere to put an outcome, so a null address or a null window ends
    // the call before the routine is reached. Result and message are then reset, so a window used
    // twice does not show the error of its previous print.
    if (!Janela || !*Janela)
        return;
    (*Janela)->Resultado = TResultadoImpressao::Impresso;
    (*Janela)->MensagemErro.clear();
    // EAbort has to be caught ahead of the catch-all, or a cancelled print would be recorded as an
    // error. An abort writes no message here and does not reach the error handler.
    try {
        Rotina(Janela);
    } catch (const rtl::EAbort&) {
        (*Janela)->Resultado = TResultadoImpressao::Abortado;
    } catch (...) {
        (*Janela)->Resultado = TResultadoImpressao::Erro;
        // A catch-all has no object to look at, so the exception is thrown again in here to find
        // out whether it is a std::exception with a text. The nested handlers end first and the
        // outer one stays active, which is why current_exception further down still yields the
        // original error.
        try {
            throw;
        } catch (const std::exception& e) {
            (*Janela)->MensagemErro = QString::fromUtf8(e.what());
        } catch (...) {
            (*Janela)->MensagemErro = QStringLiteral("Erro desconhecido na impressão.");
        }
        // Calling an empty std::function would itself throw, so the handler is tested first. By
        // now Resultado and MensagemErro are already set, and a failing handler can't lose them.
        if (Relator()) {
            // The handler is foreign code and may throw too. Its exception stops here, because
            // letting it out would carry it across the C interface into the host.
            try {
                Relator()(std::current_exception());
            } catch (...) {
                // A log line is the last resort; the window still carries the original error's
                // message.
                qWarning("Kalder_2: a print error could not be reported");
            }
        }
    }
}

} // namespace

// Replaces the handler that is there, and an empty function switches reporting off. The underscore
// in the parameter's name matters: a parameter called Relator would hide the function that the
// body calls. Nothing here locks the handler, so it should not be replaced while a print runs on
// another thread.
void DefineRelatorErros(TRelatorErros Relator_)
{
    Relator() = std::move(Relator_);
}

} // namespace kalder2::printing

using kalder2::printing::TCertificadoInspecao;
using kalder2::printing::TCertificadoInspecaoAvulsa;

// Takes the Avulsa window, so Chama is instantiated here for that type and not for
// TCertificadoInspecao.
KALDER2_EXPORT void ex_impressao_certificado_sanitario_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_avulso_galdeco);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_norvado(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_norvado);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_norvadonorte(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_norvadonorte);
}

// Its routine throws before printing, so a call with a window ends with Resultado at Erro.
KALDER2_EXPORT void ex_impressao_certificado_sanitario_galdeco(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_galdeco);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_rustel(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_rustel);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_venzor(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_venzor);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_venzor_vandrel(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_venzor_vandrel);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_venzor_tolmira(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_venzor_tolmira);
}

// The mixed-case spelling is part of the exported symbol, and lookups by name are case-sensitive,
// so it can't be brought in line with its neighbours without changing the callers.
KALDER2_EXPORT void ex_ImpressaoCertificadoSanitarioVenzorBrenzal(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::ImpressaoCertificadoSanitarioVenzorBrenzal);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_casmiro(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_casmiro);
}

// Ends in Erro as well, since the routine behind it does nothing but throw.
KALDER2_EXPORT void ex_impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_casmiro_para);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_faxil(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_faxil);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_quelvin(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_quelvin);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_derrano(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_derrano);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_fostera(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_fostera);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_muravi(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_muravi);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_tobrelbeef(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_tobrelbeef);
}

KALDER2_EXPORT void ex_impressao_certificado_sanitario_quirana_alimentos(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_certificado_sanitario_quirana_alimentos);
}

// The second export for the Avulsa window; the parameter type has to stay the one its layout
// routine takes.
KALDER2_EXPORT void ex_impressao_guia_transito_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_avulso_galdeco);
}

KALDER2_EXPORT void ex_impressao_guia_transito_norvado(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_norvado);
}

KALDER2_EXPORT void ex_impressao_guia_transito_norvadonorte(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_norvadonorte);
}

// Leads into the table-driven family, where the layout is found by the routine's name.
KALDER2_EXPORT void ex_impressao_guia_transito_lumbrea(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_lumbrea);
}

// The routine called here throws at once, so the handler, if set, is told about it and the window
// gets Erro.
KALDER2_EXPORT void ex_impressao_guia_transito_galdecobeef(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_galdecobeef);
}

KALDER2_EXPORT void ex_ImpressaoGuiaTransitoRustel(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::ImpressaoGuiaTransitoRustel);
}

KALDER2_EXPORT void ex_impressao_guia_transito_oltiva(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_oltiva);
}

KALDER2_EXPORT void ex_impressao_guia_transito_venzor(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_venzor);
}

KALDER2_EXPORT void ex_impressao_guia_transito_venzor_vandrel(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_venzor_vandrel);
}

KALDER2_EXPORT void ex_ImpressaoGuiaTransitoVenzorBrenzal(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::ImpressaoGuiaTransitoVenzorBrenzal);
}

KALDER2_EXPORT void ex_impressao_guia_transito_pellari(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_pellari);
}

KALDER2_EXPORT void ex_impressao_guia_transito_casmiro(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_casmiro);
}

// Likewise bound to a routine that throws at once, with the outcome recorded as Erro.
KALDER2_EXPORT void ex_impressao_guia_transito_casmiro_para(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_casmiro_para);
}

KALDER2_EXPORT void ex_ImpressaoGuiaTransitoIlvetta(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::ImpressaoGuiaTransitoIlvetta);
}

KALDER2_EXPORT void ex_impressao_guia_transito_ilvetta_cravelia(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_ilvetta_cravelia);
}

KALDER2_EXPORT void ex_impressao_guia_transito_brenzal(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_brenzal);
}

KALDER2_EXPORT void ex_impressao_guia_transito_derrano(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_derrano);
}

KALDER2_EXPORT void ex_impressao_guia_transito_muravi(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_muravi);
}

KALDER2_EXPORT void ex_impressao_guia_transito_tobrelbeef(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_tobrelbeef);
}

KALDER2_EXPORT void ex_impressao_guia_transito_quirana_alimentos(TCertificadoInspecao** Janela)
{
    kalder2::printing::Chama(Janela, kalder2::printing::impressao_guia_transito_quirana_alimentos);
}
