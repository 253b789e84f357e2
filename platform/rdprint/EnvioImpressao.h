#pragma once

#include <QString>

namespace rdprint {

class TFilaImpressao;
class TRDprint;

// Where the print dialog sent a job: a queue of the spooler, or the PDF file
// of "Print to File" (which wins when both are given).
struct TDestinoTrabalho
{
    QString Fila;
    QString Arquivo;
    int Copias = 1;
};

// Sends the job: its pages as one PDF to the file; to a queue once per copy
// (at least once): the raw printer stream (FluxoImpressora) when the queue is
// raw, else the pages as one PDF. Raises rtl::Exception with the cause when it
// cannot.
void EnviaTrabalho(const TRDprint& Impressora, const TDestinoTrabalho& Destino, TFilaImpressao& Fila);

} // namespace rdprint
