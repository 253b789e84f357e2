#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rdprint {

// A printer queue that takes a job's raw stream.
class TFilaImpressao
{
public:
    virtual ~TFilaImpressao() = default;
    // Sends the bytes to the named queue; raises rtl::Exception with the cause when it cannot.
    virtual void Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo) = 0;
};

// The system's spooler: the program (lp) started with an argument vector,
// never through a shell: fixed arguments, "-d" queue, "-o" "raw", "-t"
// title, the bytes on its standard input. A queue name that is empty or
// starts with "-" is refused before anything starts.
class TFilaProcesso : public TFilaImpressao
{
public:
    explicit TFilaProcesso(QString Programa = QStringLiteral("lp"), QStringList ArgumentosFixos = {});
    void Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo) override;
    // The argument vector for a queue and title.
    QStringList Argumentos(const QString& Fila, const QString& Titulo) const;

    int EsperaMs = 30000;

private:
    QString programa_;
    QStringList fixos_;
};

} // namespace rdprint
