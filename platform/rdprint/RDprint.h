#pragma once

#include "rdprint/Pagina.h"

#include "rtl/Component.h"

#include <QObject>

#include <vector>

namespace rdprint {

enum TLpp { Seis, Oito };
enum TTamanhoFonte { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };
enum TAcentuacao { SemAcento, Transliterate };
enum TModeloImpressora { Epson, HP };
// The colour argument of Imp / ImpF: none means the letter colour.
constexpr int clNenhuma = -1;

// The characters per inch of a size.
double CaracteresPorPolegada(TTamanhoFonte Tamanho);
// The size bit of a font set for a default size.
TFonte FonteDoTamanho(TTamanhoFonte Tamanho);
// A text without accents ("Não" gives "Nao"), as a printer without accents prints it.
QString RemoveAcentos(const QString& Texto);

// The geometry of a job: page size in character cells, line spacing and default size.
struct TGeometria
{
    int QtdeLinhas = 66;
    int QtdeColunas = 80;
    TLpp Lpp = Seis;
    TTamanhoFonte Fonte = S10cpp;
    bool operator==(const TGeometria&) const = default;
};

// The dot-matrix printer component: a print job of character-cell pages.
//
//  - Abrir starts a job on page 1; Fechar ends it; the pages stay until the
//    next Abrir (the outputs read them).
//  - Imp / ImpF write a text at a cell of the current page and return true.
//    They refuse (false, nothing written, OnErro runs) a line or column below
//    1 or from 1000, a column past TamanhoQteColunas, or no open job. A line
//    past TamanhoQteLinhas is kept. A text running past the last column is
//    kept whole.
//  - A font set without a size gets the default size (FonteTamanhoPadrao).
//  - SemAcento stores texts without accents; Transliterate keeps them (the
//    printer stream translates them to the printer's code page).
//  - Novapagina starts the next page and then runs OnNewPage.
//  - The geometry set while a job is open applies to the job and stays after it.
class TRDprint : public QObject, public rtl::TComponent
{
public:
    explicit TRDprint(rtl::TComponent* owner);

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TRDprint"); }

    int TamanhoQteLinhas() const { return geometria_.QtdeLinhas; }
    void SetTamanhoQteLinhas(int linhas) { geometria_.QtdeLinhas = linhas; }
    int TamanhoQteColunas() const { return geometria_.QtdeColunas; }
    void SetTamanhoQteColunas(int colunas) { geometria_.QtdeColunas = colunas; }
    TLpp TamanhoQteLPP() const { return geometria_.Lpp; }
    void SetTamanhoQteLPP(TLpp lpp) { geometria_.Lpp = lpp; }
    TTamanhoFonte FonteTamanhoPadrao() const { return geometria_.Fonte; }
    void SetFonteTamanhoPadrao(TTamanhoFonte tamanho) { geometria_.Fonte = tamanho; }
    const TGeometria& Geometria() const { return geometria_; }
    void SetGeometria(const TGeometria& geometria) { geometria_ = geometria; }

    TAcentuacao Acentuacao = SemAcento;
    TModeloImpressora Modelo = Epson;
    QString Titulo;

    void Abrir();
    void Fechar();
    bool Aberto() const { return aberto_; }

    bool Imp(int Linha, int Coluna, const QString& texto, int Cor = clNenhuma);
    bool ImpF(int Linha, int Coluna, const QString& texto, TFonte Fonte, int Cor = clNenhuma);
    // The number of the page it started.
    int Novapagina();

    rtl::TNotifyEvent OnNewPage;
    // A refused write: the line, column and text.
    std::function<void(int Linha, int Coluna, const QString& texto)> OnErro;

    const std::vector<TPagina>& Paginas() const { return paginas_; }
    int PaginaAtual() const { return int(paginas_.size()); }
    // Every page as text (Texto of each), at least TamanhoQteLinhas lines.
    QStringList TextoPaginas() const;

private:
    TGeometria geometria_{44, 136, Seis, S17cpp};
    std::vector<TPagina> paginas_;
    bool aberto_ = false;
};

} // namespace rdprint
