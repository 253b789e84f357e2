#include "printing/U_ImpressaoAvulsa.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"

#include "common/Rotinas.h"

#include "data/Query.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

// One call's page state: the current line and the page totals.
class TPaginaAvulsa
{
public:
    TPaginaAvulsa(TCertificadoInspecaoAvulsa& Janela, int PrimeiraLinha, int LinhasItens)
        : janela(Janela)
        , rdprint(Impressora(Janela, QStringLiteral("RDprint1")))
        , itens(Consulta(Janela, QStringLiteral("Q_Certificado_Avulsa")))
        , primeira(PrimeiraLinha)
        , linhasItens(LinhasItens)
        , linhaAtual(PrimeiraLinha)
    { }

    int Usadas() const { return linhaAtual - primeira; }
    QString Edit(int n) const { return Texto(janela, QStringLiteral("Edit%1").arg(n)); }
    void Imp(int l, int c, const QString& t, rdprint::TFonte f = comp17) { rdprint.ImpF(l, c, t, f); }
    void NovaPagina()
    {
        linhaAtual = primeira;
        rdprint.Novapagina();
        peso = 0;
        volume = 0;
    }

    TCertificadoInspecaoAvulsa& janela;
    rdprint::TRDprint& rdprint;
    data::TQuery& itens;
    const int primeira;
    const int linhasItens;
    int linhaAtual;
    double peso = 0;
    double volume = 0;
};

void RodapeGuia(TPaginaAvulsa& p)
{
    const rtl::TDateTime hoje = rtl::Date();
    p.Imp(27, 18, p.Edit(8));
    p.Imp(27, 58, p.Edit(9));
    p.Imp(27, 76, Peso(p.peso));
    p.Imp(27, 96, Quantidade(p.volume));
    p.Imp(27, 122, p.Edit(10) + QLatin1Char(' ') + p.Edit(11));
    p.Imp(29, 28, p.Edit(12));
    p.Imp(29, 84, p.Edit(13));
    p.Imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
    p.Imp(31, 84, p.Edit(2));
    p.Imp(32, 35, p.Edit(14));
    p.Imp(32, 86, p.Edit(15));
    p.Imp(34, 33, p.Edit(3));
    p.Imp(34, 84, p.Edit(4));
    p.Imp(35, 35, p.Edit(5));
    p.Imp(35, 84, p.Edit(6) + QStringLiteral(" / ") + p.Edit(14));
    p.Imp(37, 74, p.Edit(7));
    p.Imp(
        39, 72, Coluna(Consulta(p.janela, QStringLiteral("Q_Empresa")), QStringLiteral("DESCRICAO_CIDADE")));
    p.Imp(39, 98, Dia(hoje), normal);
    p.Imp(39, 110, Mes(hoje), normal);
    p.Imp(39, 128, Ano(hoje, true), normal);
}

void RodapeCertificado(TPaginaAvulsa& p)
{
    const rtl::TDateTime hoje = rtl::Date();
    p.Imp(24, 22, p.Edit(8));
    p.Imp(24, 52, p.Edit(9));
    p.Imp(24, 76, Peso(p.peso));
    p.Imp(24, 97, Quantidade(p.volume, 10));
    p.Imp(24, 116, p.Edit(10) + QLatin1Char(' ') + p.Edit(11));
    p.Imp(26, 86, p.Edit(13));
    p.Imp(27, 86, p.Edit(2));
    p.Imp(28, 36, p.Edit(14));
    p.Imp(28, 86, p.Edit(15));
    p.Imp(29, 29, p.Edit(3));
    p.Imp(29, 86, p.Edit(4));
    p.Imp(30, 30, p.Edit(5));
    p.Imp(30, 86, p.Edit(6) + QStringLiteral(" / ") + p.Edit(14));
    p.Imp(31, 61, p.Edit(7));
    p.Imp(34, 76, Dia(hoje), normal);
    p.Imp(34, 86, Mes(hoje), normal);
    p.Imp(34, 126, Ano(hoje, false), normal);
}

// Item line columns of the two documents.
struct TColunasItem
{
    int Descricao, Peso, Volume, LarguraVolume, Natureza;
};

void ImprimeItem(TPaginaAvulsa& p, const TColunasItem& c)
{
    const double peso = ColunaNumero(p.itens, QStringLiteral("PESO"));
    const double volume = ColunaNumero(p.itens, QStringLiteral("VOLUME"));
    p.Imp(p.linhaAtual, c.Descricao, Coluna(p.itens, QStringLiteral("DESCRICAO")));
    p.Imp(p.linhaAtual, c.Peso, Peso(peso));
    p.Imp(p.linhaAtual, c.Volume, Quantidade(volume, c.LarguraVolume));
    p.Imp(p.linhaAtual, c.Natureza, Coluna(p.itens, QStringLiteral("NATUREZA")));
    p.volume += volume;
    p.peso += peso;
}

} // namespace

void impressao_guia_transito_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela)
{
    TPaginaAvulsa p(**Janela, 12, 15);
    const TColunasItem colunas{5, 76, 96, 9, 115};
    p.itens.First();
    while (!p.itens.Eof()) {
        if (p.Usadas() == p.linhasItens) {
            RodapeGuia(p);
            p.NovaPagina();
        }
        ImprimeItem(p, colunas);
        p.itens.Next();
        ++p.linhaAtual;
    }
    const QString memo = Texto(p.janela, QStringLiteral("Memo1"));
    if (!LinhasMemo(memo).isEmpty() || p.Usadas() < p.linhasItens) {
        if (p.Usadas() == p.linhasItens) {
            RodapeGuia(p);
            p.NovaPagina();
        }
        if (p.linhaAtual != p.primeira) {
            p.Imp(p.linhaAtual, 5, RepeteCaractere(QLatin1Char('*'), 74), normal);
            ++p.linhaAtual;
        }
    }
    QString texto = memo.trimmed();
    if (!texto.isEmpty())
        texto = QStringLiteral("OBS:") + texto;
    TBufferObservacao buffer(texto, 126);
    // The observation area ends one line above the item area (line 25).
    const int linhasObservacao = p.linhasItens - 1;
    while (!buffer.Vazio() || p.Usadas() < linhasObservacao) {
        if (p.Usadas() >= linhasObservacao) {
            RodapeGuia(p);
            p.NovaPagina();
        }
        p.Imp(p.linhaAtual, 5, buffer.ProximaLinha());
        ++p.linhaAtual;
    }
    RodapeGuia(p);
}

void impressao_certificado_sanitario_avulso_galdeco(TCertificadoInspecaoAvulsa** Janela)
{
    TPaginaAvulsa p(**Janela, 11, 12);
    const TColunasItem colunas{9, 76, 97, 10, 110};
    TBufferObservacao buffer(Texto(p.janela, QStringLiteral("Memo1")).trimmed(), 126);
    int ultimaLinhaItem = p.primeira;
    auto quebra = [&] {
        RodapeCertificado(p);
        p.Imp(ultimaLinhaItem, 124, QStringLiteral("CONTINUA..."));
        p.NovaPagina();
    };
    p.itens.First();
    while (!p.itens.Eof()) {
        if (p.Usadas() == p.linhasItens)
            quebra();
        ImprimeItem(p, colunas);
        p.itens.Next();
        ultimaLinhaItem = p.linhaAtual;
        ++p.linhaAtual;
    }
    if (p.Usadas() == p.linhasItens)
        quebra();
    if (p.linhaAtual != p.primeira) {
        p.Imp(p.linhaAtual, 9, RepeteCaractere(QLatin1Char('*'), 73), normal);
        ++p.linhaAtual;
    }
    while (!buffer.Vazio() || p.Usadas() < p.linhasItens) {
        if (p.Usadas() >= p.linhasItens)
            quebra();
        p.Imp(p.linhaAtual, 9, buffer.ProximaLinha());
        ++p.linhaAtual;
    }
    RodapeCertificado(p);
}

} // namespace kalder2::printing
