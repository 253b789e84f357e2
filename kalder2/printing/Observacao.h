#pragma once

#include <QString>
#include <QStringList>

namespace kalder2::printing {

// The shapes in which the layouts print observation text. Each works on a
// copy: the window's memo and edits are never rewritten.

// Pieces of exactly Largura characters, the last filled up with "*"; none
// for an empty text. No character is dropped.
QStringList PecasComAsteriscos(const QString& Texto, int Largura);

// A buffer printed Largura characters a line, the last piece filled up with
// "X" ("X" lines once it is empty), each piece trimmed and without line breaks.
class TBufferObservacao
{
public:
    TBufferObservacao(QString Texto, int Largura);
    bool Vazio() const { return texto_.isEmpty(); }
    int Tamanho() const { return int(texto_.size()); }
    // The next line to print; removes its characters from the buffer.
    QString ProximaLinha();

private:
    QString texto_;
    int largura_;
};

// The two fixed pieces of a report observation: the trimmed text's first 82
// characters, then the next 82 of the trimmed rest; each trimmed and without
// line breaks. What follows is not printed.
struct TLinhasObservacao
{
    QString Primeira;
    QString Segunda;
};
TLinhasObservacao DuasLinhasObservacao(const QString& Texto, int Largura = 82);

// A text wrapped as a memo wraps it: each of its lines broken at blanks
// into lines of at most Largura characters, a longer word cut.
QStringList QuebraPalavras(const QString& Texto, int Largura);

// The lines of a memo's text as a memo shows them (CR LF, CR or LF end a line).
QStringList LinhasMemo(const QString& Texto);

} // namespace kalder2::printing
