/*
 * Hands print jobs to the spooler by running a command-line program with the data on its standard
 * input. Tipo decides whether a queue takes raw bytes or pages; Envia and EnviaPdf build the
 * matching arguments and both end in Executa, which blocks until the program ends and turns
 * failures into exceptions. The dot-matrix names are read from the settings when the object is
 * constructed, so later edits need a new object.
 */
#include "rdprint/FilaImpressao.h"

#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>

namespace rdprint {

QStringList FilasMatriciais()
{
    const QString settings = qEnvironmentVariable("VELMORO_SETTINGS");
    if (settings.isEmpty() || !QFileInfo::exists(settings))
        return {};
    QStringList filas;
    const QString lista
        = rtl::TMemIniFile(settings).ReadString(QStringLiteral("printing"), QStringLiteral("dot_matrix"), {});
    for (const QString& fila : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only truly empty parts, so a part of blanks is tested here: "A, ,B"
        // gives A and B.
        if (!fila.trimmed().isEmpty())
            filas << fila.trimmed();
    }
    return filas;
}

TFilaProcesso::TFilaProcesso(QString Programa, QStringList ArgumentosFixos)
    : programa_(std::move(Programa))
    , fixos_(std::move(ArgumentosFixos))
{ }

TTipoFila TFilaProcesso::Tipo(const QString& Fila)
{
    // The settings are asked first and so override what the spooler reports about the queue's
    // driver.
    if (Matriciais.contains(Fila, Qt::CaseInsensitive))
        return TTipoFila::Bruta;
    // The scheduler's own words for a queue that has no driver.
    const QPrinterInfo info = QPrinterInfo::printerInfo(Fila);
    if (!info.isNull() && info.makeAndModel() == QLatin1String("Local Raw Printer"))
        return TTipoFila::Bruta;
    return TTipoFila::Paginas;
}

QStringList TFilaProcesso::Argumentos(const QString& Fila, const QString& Titulo) const
{
    QStringList args = fixos_;
    // The raw option makes the spooler pass the bytes on unfiltered, so the escape codes reach the
    // printer intact.
    args << QStringLiteral("-d") << Fila << QStringLiteral("-o") << QStringLiteral("raw");
    if (!Titulo.isEmpty())
        args << QStringLiteral("-t") << Titulo;
    return args;
}

QStringList TFilaProcesso::ArgumentosPdf(const QString& Fila, const QString& Titulo) const
{
    QStringList args = fixos_;
    // The form's own page size, fitted to the paper of the printer.
    args << QStringLiteral("-d") << Fila << QStringLiteral("-o")
         << QStringLiteral("document-format=application/pdf") << QStringLiteral("-o")
         << QStringLiteral("fit-to-page");
    if (!Titulo.isEmpty())
        args << QStringLiteral("-t") << Titulo;
    return args;
}

void TFilaProcesso::Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo)
{
    Executa(Fila, Argumentos(Fila, Titulo), Dados);
}

void TFilaProcesso::EnviaPdf(const QString& Fila, const QByteArray& Pdf, const QString& Titulo)
{
    Executa(Fila, ArgumentosPdf(Fila, Titulo), Pdf);
}

void TFilaProcesso::Executa(const QString& Fila, const QStringList& Argumentos, const QByteArray& Dados)
{
    // Checked here so that both kinds of job are covered; a leading "-" could be read as an option
    // by the program.
    if (Fila.trimmed().isEmpty() || Fila.startsWith(QLatin1Char('-')))
        throw rtl::Exception(QStringLiteral("Impressora inválida: \"%1\".").arg(Fila));
    QProcess processo;
    processo.start(programa_, Argumentos);
    // EsperaMs applies to the start and again to the finish, so with the default 30000 a call can
    // block for about a minute.
    if (!processo.waitForStarted(EsperaMs))
        throw rtl::Exception(
            QStringLiteral("Não foi possível iniciar %1: %2").arg(programa_, processo.errorString()));
    processo.write(Dados);
    // The end of input tells the program that the document is complete; without it, it would go on
    // waiting for data.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(EsperaMs)) {
        processo.kill();
        // kill does not wait for the process to go, so up to one second is allowed for it to end
        // before the QProcess is destroyed.
        processo.waitForFinished(1000);
        throw rtl::Exception(QStringLiteral("A impressora \"%1\" não respondeu.").arg(Fila));
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
        throw rtl::Exception(QStringLiteral("A impressão na fila \"%1\" falhou: %2").arg(Fila, erro));
    }
}

} // namespace rdprint
