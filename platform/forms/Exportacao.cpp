/*
 * Stops errors from an export's body before they reach its caller, and holds the clock warning's
 * text.
 */
#include "forms/Exportacao.h"

#include <QtGlobal>

#include <exception>

namespace forms {

void Protegido(vcl::TApplication& application, const char* biblioteca, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (...) {
        // The handler can throw too; this inner try keeps that error from leaving the function.
        try {
            application.HandleException(nullptr, std::current_exception());
        } catch (...) {
            qWarning("%s: an error could not be reported", biblioteca);
        }
    }
}

QString AvisoRelogio()
{
    return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

} // namespace forms
