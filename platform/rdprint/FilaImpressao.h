#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rdprint {

// What a queue takes from a character-cell job.
enum class TTipoFila {
    // The printer's raw stream, byte for byte: a queue without a driver, or a
    // dot-matrix printer named in the settings.
    Bruta,
    // The pages drawn, as a PDF document that the queue's driver prints
    // (a laser or PDF printer would print the escape codes as garbage).
    Paginas,
};

// A printer queue that takes a job's raw stream or its pages.
class TFilaImpressao
{
public:
    virtual ~TFilaImpressao() = default;
    virtual TTipoFila Tipo(const QString& Fila) = 0;
    // Sends the raw bytes to the named queue; raises rtl::Exception with the cause when it cannot.
    virtual void Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo) = 0;
    // Sends a PDF document to the named queue, for its driver to print.
    virtual void EnviaPdf(const QString& Fila, const QByteArray& Pdf, const QString& Titulo) = 0;
};

// The printers of the settings file named by VELMORO_SETTINGS that are
// dot-matrix models ("dot_matrix" of [printing], names separated by commas).
QStringList FilasMatriciais();

// The system's spooler: the program (lp) started with an argument vector,
// never through a shell: fixed arguments, "-d" queue, "-o" "raw" (or the PDF
// format), "-t" title, the bytes on its standard input. A queue name that is
// empty or starts with "-" is refused before anything starts.
//
// A queue is raw when it is one of Matriciais, or when the spooler knows it
// as a queue without a driver (CUPS reports its make and model as
// "Local Raw Printer"); any other queue, or one the spooler does not know,
// gets the pages.
class TFilaProcesso : public TFilaImpressao
{
public:
    explicit TFilaProcesso(QString Programa = QStringLiteral("lp"), QStringList ArgumentosFixos = {});
    TTipoFila Tipo(const QString& Fila) override;
    void Envia(const QString& Fila, const QByteArray& Dados, const QString& Titulo) override;
    void EnviaPdf(const QString& Fila, const QByteArray& Pdf, const QString& Titulo) override;
    // The argument vector for a queue and title.
    QStringList Argumentos(const QString& Fila, const QString& Titulo) const;
    QStringList ArgumentosPdf(const QString& Fila, const QString& Titulo) const;

    int EsperaMs = 30000;
    QStringList Matriciais = FilasMatriciais();

private:
    void Executa(const QString& Fila, const QStringList& Argumentos, const QByteArray& Dados);

    QString programa_;
    QStringList fixos_;
};

} // namespace rdprint
