#include "rdprint/FilaImpressao.h"

#include "rtl/Exceptions.h"

#include <QProcess>

namespace rdprint {

TFilaProcesso::TFilaProcesso(QString Programa, QStringList ArgumentosFixos)
    : programa_(std::move(Programa))
    , fixos_(std::move(ArgumentosFixos))
{ }

QStringList TFilaProcesso::Argumentos(const QString& Fila, const QString& Titulo) const
{
    QStringList args = fixos_;
    args << QStringLiteral("-d") << Fila << QStringLiteral("-o") << QStringLiteral("raw");
    if (!Titulo.isEmpty())
        args << QStringLiteral("-t") << Titulo;
    return args;
}

void TFilaProcesso::Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo)
{
    if (Fila.trimmed().isEmpty() || Fila.startsWith(QLatin1Char('-')))
        throw rtl::Exception(QStringLiteral("Impressora inválida: \"%1\".").arg(Fila));
    QProcess processo;
    processo.start(programa_, Argumentos(Fila, Titulo));
    if (!processo.waitForStarted(EsperaMs))
        throw rtl::Exception(
            QStringLiteral("Não foi possível iniciar %1: %2").arg(programa_, processo.errorString()));
    processo.write(Dados);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(EsperaMs)) {
        processo.kill();
        processo.waitForFinished(1000);
        throw rtl::Exception(QStringLiteral("A impressora \"%1\" não respondeu.").arg(Fila));
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
        throw rtl::Exception(QStringLiteral("A impressão na fila \"%1\" falhou: %2").arg(Fila, erro));
    }
}

} // namespace rdprint
