#pragma once

#include "rdprint/RDprint.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kalder2::printing {

// The page of a layout that fills the cells of a pre-printed form on one
// printer: body lines from PrimeiraLinha, LinhasPorPagina of them a page.
struct TPaginaFormulario
{
    TPaginaFormulario(rdprint::TRDprint& Impressora, int Primeira, int PorPagina)
        : RDprint(Impressora)
        , PrimeiraLinha(Primeira)
        , LinhasPorPagina(PorPagina)
        , LinhaAtual(Primeira)
    { }

    rdprint::TRDprint& RDprint;
    int PrimeiraLinha;
    int LinhasPorPagina;
    int LinhaAtual;

    bool Cheia() const { return LinhaAtual - PrimeiraLinha >= LinhasPorPagina; }
    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = rdprint::comp17)
    {
        RDprint.ImpF(Linha, Coluna, Texto, Fonte);
    }
};

// The closing after the products: when there is an observation to come or
// the page is not full, a full page is broken (QuebraSeCheia) and a page that
// holds a line gets Asteriscos "*" at Coluna in the normal font.
void ImprimeSeparador(TPaginaFormulario& Pagina, bool Observacao, int Coluna, int Asteriscos,
    const std::function<void()>& QuebraSeCheia);

// How a guide prints the lines of its memo after the products.
struct TLinhasGuia
{
    int ColunaObs;
    rdprint::TFonte FonteObs;
    int ColunaLinha;
    rdprint::TFonte FonteLinha;
    int Largura;
    bool Justifica; // justified to Largura, else cut to it
};

// Each line after the page check: "OBS:" on the first line and on a page's
// first line, then a blank and the line.
void ImprimeLinhasGuia(TPaginaFormulario& Pagina, const QStringList& Linhas, const TLinhasGuia& Forma,
    const std::function<void()>& QuebraSeCheia);

} // namespace kalder2::printing
