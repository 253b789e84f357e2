/*
 * Prints what follows the products on a form page. Both functions call QuebraSeCheia before
 * writing and then advance LinhaAtual by one line. The callback has to set LinhaAtual back to
 * PrimeiraLinha when it breaks the page, as the tests for a page's first line depend on it.
 */
#include "printing/PaginaFormulario.h"

#include "common/Rotinas.h"

namespace kalder2::printing {

void ImprimeSeparador(TPaginaFormulario& p, bool Observacao, int Coluna, int Asteriscos,
    const std::function<void()>& QuebraSeCheia)
{
    if (!Observacao && p.Cheia())
        return;
    QuebraSeCheia();
    // On a page just begun there is nothing above to close off.
    if (p.LinhaAtual != p.PrimeiraLinha) {
        p.Imp(p.LinhaAtual, Coluna, RepeteCaractere(QLatin1Char('*'), Asteriscos), rdprint::normal);
        ++p.LinhaAtual;
    }
}

void ImprimeLinhasGuia(TPaginaFormulario& p, const QStringList& Linhas, const TLinhasGuia& f,
    const std::function<void()>& QuebraSeCheia)
{
    for (qsizetype i = 0; i < Linhas.size(); ++i) {
        QuebraSeCheia();
        if (i == 0 || p.LinhaAtual == p.PrimeiraLinha)
            p.Imp(p.LinhaAtual, f.ColunaObs, QStringLiteral("OBS:"), f.FonteObs);
        const QString linha
            = f.Justifica ? JustificaTexto(Linhas.at(i), f.Largura) : Linhas.at(i).left(f.Largura);
        p.Imp(p.LinhaAtual, f.ColunaLinha, QLatin1Char(' ') + linha, f.FonteLinha);
        ++p.LinhaAtual;
    }
}

} // namespace kalder2::printing
