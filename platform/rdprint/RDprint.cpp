/*
 * Collects print output in memory as pages of character cells and gives it back as text. Abrir
 * discards the old pages and opens the job with one blank page, ImpF checks each write and stores
 * it on the last page, and Novapagina appends another. The job counts as open only after Abrir has
 * put a page in, so an accepted write has a page to go to.
 */
#include "rdprint/RDprint.h"

#include <QHash>

namespace rdprint {

double CaracteresPorPolegada(TTamanhoFonte Tamanho)
{
    switch (Tamanho) {
    case S05cpp:
        return 5;
    case S10cpp:
        return 10;
    case S12cpp:
        return 12;
    case S17cpp:
        return 17;
    case S20cpp:
        return 20;
    case S15cpp:
        return 15;
    }
    return 10;
}

TFonte FonteDoTamanho(TTamanhoFonte Tamanho)
{
    switch (Tamanho) {
    case S05cpp:
        return expandido;
    case S10cpp:
        return normal;
    case S12cpp:
        return comp12;
    case S17cpp:
        return comp17;
    case S20cpp:
        return comp20;
    case S15cpp:
        return comp15;
    }
    return normal;
}

QString RemoveAcentos(const QString& Texto)
{
    // Form D splits an accented letter into its base letter and a combining mark, so the loop can
    // drop the mark alone. Characters without such a split pass unchanged.
    QString decomposto = Texto.normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            resultado += c;
    }
    return resultado;
}

TRDprint::TRDprint(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

void TRDprint::Abrir()
{
    paginas_.assign(1, TPagina());
    aberto_ = true;
}

void TRDprint::Fechar()
{
    aberto_ = false;
}

bool TRDprint::Imp(int Linha, int Coluna, const QString& texto, int Cor)
{
    return ImpF(Linha, Coluna, texto, 0, Cor);
}

bool TRDprint::ImpF(int Linha, int Coluna, const QString& texto, TFonte Fonte, int)
{
    if (!aberto_ || Linha < 1 || Coluna < 1 || Linha >= 1000 || Coluna >= 1000
        || Coluna > geometria_.QtdeColunas) {
        if (OnErro)
            OnErro(Linha, Coluna, texto);
        return false;
    }
    // Style bits do not count as a size: negrito with a default of S17cpp becomes negrito |
    // comp17, 1 + 64 = 65.
    if ((Fonte & TamanhosFonte) == 0)
        Fonte |= FonteDoTamanho(geometria_.Fonte);
    paginas_.back().Escreve(Linha, Coluna, Acentuacao == SemAcento ? RemoveAcentos(texto) : texto, Fonte);
    return true;
}

int TRDprint::Novapagina()
{
    paginas_.emplace_back();
    if (OnNewPage)
        OnNewPage(this);
    return PaginaAtual();
}

QStringList TRDprint::TextoPaginas() const
{
    QStringList textos;
    for (const TPagina& pagina : paginas_)
        textos << pagina.Texto(geometria_.QtdeLinhas);
    return textos;
}

} // namespace rdprint
