/*
 * Routes a print job to a PDF file, to a page queue as PDF or to a raw queue as printer bytes,
 * rendering it once and sending the same bytes for each copy.
 */
#include "rdprint/EnvioImpressao.h"

#include "rdprint/FilaImpressao.h"
#include "rdprint/FluxoImpressora.h"
#include "rdprint/ImagemPagina.h"

#include <algorithm>

namespace rdprint {

void EnviaTrabalho(const TRDprint& Impressora, const TDestinoTrabalho& Destino, TFilaImpressao& Fila)
{
    if (!Destino.Arquivo.isEmpty()) {
        SalvaPdf(Impressora, Destino.Arquivo);
        return;
    }
    // Zero or negative counts become 1. Copies are separate sends, so a failure on the third
    // leaves two already sent.
    const int copias = std::max(1, Destino.Copias);
    if (Fila.Tipo(Destino.Fila) == TTipoFila::Paginas) {
        const QByteArray pdf = DocumentoPdf(Impressora);
        for (int copia = 0; copia < copias; ++copia)
            Fila.EnviaPdf(Destino.Fila, pdf, Impressora.Titulo);
        return;
    }
    const QByteArray fluxo = FluxoImpressora(Impressora);
    for (int copia = 0; copia < copias; ++copia)
        Fila.Envia(Destino.Fila, fluxo, Impressora.Titulo);
}

} // namespace rdprint
