#pragma once

#include "rdprint/FilaImpressao.h"
#include "rtl/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// A print queue that keeps what it was sent, and how; with Falha set it
// refuses as a stopped queue does. Queues are raw but those of DePaginas.
class FilaFalsa : public rdprint::TFilaImpressao
{
public:
    rdprint::TTipoFila Tipo(const QString& Fila) override
    {
        return DePaginas.contains(Fila) ? rdprint::TTipoFila::Paginas : rdprint::TTipoFila::Bruta;
    }
    void Envia(const QString& Fila, const QByteArray& Dados, const QString&) override
    {
        Guarda(Fila, Dados, rdprint::TTipoFila::Bruta);
    }
    void EnviaPdf(const QString& Fila, const QByteArray& Pdf, const QString&) override
    {
        Guarda(Fila, Pdf, rdprint::TTipoFila::Paginas);
    }
    bool Falha = false;
    QStringList DePaginas;
    QStringList Filas;
    QList<QByteArray> Enviados;
    QList<rdprint::TTipoFila> Tipos;

private:
    void Guarda(const QString& Fila, const QByteArray& Dados, rdprint::TTipoFila Como)
    {
        if (Falha)
            throw rtl::Exception(QStringLiteral("fila parada"));
        Filas << Fila;
        Enviados << Dados;
        Tipos << Como;
    }
};

} // namespace testsupport
