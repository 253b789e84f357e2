#pragma once

#include "rdprint/FilaImpressao.h"
#include "rtl/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// A print queue that keeps what it was sent; with Falha set it refuses as a
// stopped queue does.
class FilaFalsa : public rdprint::TFilaImpressao
{
public:
    void Envia(const QString& Fila, const QByteArray& Dados, const QString&) override
    {
        if (Falha)
            throw rtl::Exception(QStringLiteral("fila parada"));
        Filas << Fila;
        Enviados << Dados;
    }
    bool Falha = false;
    QStringList Filas;
    QList<QByteArray> Enviados;
};

} // namespace testsupport
