/*
 * Cuts observation text into printable lines in several ways, with widths counted in QString
 * characters. The free functions keep no state, and QuebraPalavras builds on LinhasMemo.
 * TBufferObservacao is consumed line by line, so its caller checks Vazio before each ProximaLinha.
 */
#include "printing/Observacao.h"

#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"

#include <QRegularExpression>

namespace kalder2::printing {

QStringList PecasComAsteriscos(const QString& Texto, int Largura)
{
    QStringList pecas;
    // A width of 0 would keep the loop below from advancing.
    if (Largura <= 0)
        return pecas;
    // Ten characters at width 4 give pieces of 4, 4 and 2, the last followed by two asterisks.
    for (qsizetype i = 0; i < Texto.size(); i += Largura) {
        QString peca = Texto.mid(i, Largura);
        pecas << peca + RepeteCaractere(QLatin1Char('*'), Largura - int(peca.size()));
    }
    return pecas;
}

TBufferObservacao::TBufferObservacao(QString Texto, int Largura)
    : texto_(std::move(Texto))
    , largura_(Largura)
{ }

QString TBufferObservacao::ProximaLinha()
{
    // Filling comes before trimming, so a line can end up shorter than the width: at width 5, "AB
    // CD EF" gives "AB CD", then " EF" becomes " EFXX" and prints as "EFXX".
    QString peca = texto_.left(largura_);
    texto_.remove(0, peca.size());
    if (peca.size() < largura_)
        peca += RepeteTexto(QStringLiteral("X"), largura_ - int(peca.size()));
    return RemoveQuebraLinha(peca.trimmed());
}

TLinhasObservacao DuasLinhasObservacao(const QString& Texto, int Largura)
{
    TLinhasObservacao linhas;
    QString resto = Texto.trimmed();
    if (resto.isEmpty())
        return linhas;
    linhas.Primeira = RemoveQuebraLinha(resto.left(Largura).trimmed());
    // Trimmed before the second cut, so blanks at the seam take no width from the second piece.
    resto = resto.mid(Largura).trimmed();
    if (!resto.isEmpty())
        linhas.Segunda = RemoveQuebraLinha(resto.left(Largura).trimmed());
    return linhas;
}

QStringList LinhasMemo(const QString& Texto)
{
    if (Texto.isEmpty())
        return {};
    // CR LF stands first in the pattern so that the pair counts as one break.
    QStringList linhas = Texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Drops just the empty piece after a final break: "a\n\n" still gives "a" and one blank line.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QStringList QuebraPalavras(const QString& Texto, int Largura)
{
    QStringList resultado;
    for (const QString& linhaMemo : LinhasMemo(Texto)) {
        QString linha;
        for (QString palavra : linhaMemo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Largura must be positive, or the word would never shrink. At width 4, "ab cdefghij"
            // gives "ab", "cdef" and "ghij".
            while (palavra.size() > Largura) {
                if (!linha.isEmpty())
                    resultado << linha;
                resultado << palavra.left(Largura);
                palavra = palavra.mid(Largura);
                linha.clear();
            }
            if (linha.isEmpty())
                linha = palavra;
            else if (linha.size() + 1 + palavra.size() <= Largura)
                linha += QLatin1Char(' ') + palavra;
            else {
                resultado << linha;
                linha = palavra;
            }
        }
        // Added even when empty, so a blank memo line stays a blank line.
        resultado << linha;
    }
    return resultado;
}

} // namespace kalder2::printing
