/*
 * Turns a bounded lock wait that ran out into a message for the user. ComBloqueio runs the write
 * and, on that one SQLSTATE, asks its callback for the text; UsuarioBloqueio and PorQuem supply a
 * holder's name for such a text, and both cope with an unknown one.
 */
#include "forms/RegistroEmUso.h"

#include "forms/Consultas.h"

#include "data/CustomQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"

namespace forms {

namespace {

const QString kEsperaBloqueio = QStringLiteral("55P03");

} // namespace

QString PorQuem(const QString& usuario)
{
    return usuario.isEmpty() ? QStringLiteral("outro usuário") : usuario;
}

QString UsuarioBloqueio(data::TCustomQuery& consulta, const QString& funcao, const rtl::Variant& chave)
{
    try {
        consulta.Close();
        // A function name cannot be a bound parameter, so it is joined into the text and only the
        // key is bound.
        consulta.SQL().SetText(
            QStringLiteral("SELECT ") + funcao + QStringLiteral("(:CHAVE) USUARIO FROM DUAL"));
        Vincula(consulta, {{QStringLiteral("CHAVE"), chave}});
        consulta.Open();
        const QString usuario = consulta.IsEmpty() ? QString() : consulta.Fields(0)->AsString();
        consulta.Close();
        return usuario;
    } catch (const rtl::EDatabaseError&) {
        // The name only adds to the message: without it the message stands.
        return {};
    }
}

void ComBloqueio(const std::function<void()>& acao, const std::function<QString()>& texto)
{
    try {
        acao();
    } catch (const rtl::EDatabaseError& e) {
        if (e.SqlState() != kEsperaBloqueio)
            throw;
        // Called from the handler, so acao has already unwound when the text is built.
        throw rtl::Exception(texto());
    }
}

} // namespace forms
