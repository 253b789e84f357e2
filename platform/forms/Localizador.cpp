/*
 * Creates a grid localiser with Portuguese as its language and turns it on.
 */
#include "forms/Localizador.h"

#include "lang/GridLocalizer.h"
#include "rtl/Component.h"
#include "vcl/CxTexts.h"

namespace forms {

lang::TcxLocalizer* NovoLocalizadorPortugues(rtl::TComponent* dono, const QString& nome)
{
    auto* localizador = rtl::Novo<lang::TcxLocalizer>(dono, nome);
    localizador->AddLanguage(QStringLiteral("Portuguese"), vcl::CxPortugueseTexts());
    // Index 0 is the language just added, so AddLanguage comes first.
    localizador->SetLanguageIndex(0);
    localizador->SetActive(true);
    return localizador;
}

} // namespace forms
