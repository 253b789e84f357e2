#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <chrono>
#include <memory>

// The private print spooler that the test command starts (scripts/cups):
// queue velmoro-raw writes each job to raw.out of its folder, velmoro-pdf to
// pdf.out. A test that prints to a queue uses it alone.
namespace testsupport {

inline QString PastaCups()
{
    return qEnvironmentVariable("VELMORO_CUPS_DIR");
}

inline QString ArquivoFila(const char* Nome)
{
    return PastaCups() + QLatin1Char('/') + QLatin1String(Nome);
}

// Every test process shares the queue's file: a test holds the queue while
// it prints and reads its job, so parallel tests never read each other's.
inline std::unique_ptr<QLockFile> ReservaFila(const QString& Arquivo)
{
    auto trava = std::make_unique<QLockFile>(Arquivo + QStringLiteral(".trava"));
    trava->setStaleLockTime(120000);
    trava->lock();
    return trava;
}

// The bytes of the job that reached the file; empty when none arrived in
// time. The backend renames the file into place, so it is whole once it exists.
inline QByteArray TrabalhoRecebido(
    const QString& Arquivo, std::chrono::milliseconds Espera = std::chrono::seconds(30))
{
    const auto limite = std::chrono::steady_clock::now() + Espera;
    while (!QFileInfo::exists(Arquivo) && std::chrono::steady_clock::now() < limite)
        QThread::msleep(50);
    QFile f(Arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a PDF as pdftotext reads it; empty when it cannot be read.
inline QString TextoPdf(const QString& Arquivo)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess process;
    process.start(pdftotext,
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), Arquivo,
            QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
