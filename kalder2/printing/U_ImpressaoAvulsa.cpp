/*
 * Prints the guide and the certificate of the stand-alone window. A TPaginaAvulsa local to each
 * call holds the current line and the page totals: ImprimeItem adds to the totals, the footer
 * reads them and NovaPagina clears them, so a footer must come before its page break. The two
 * documents differ in item area, columns and what they do with a page that the items fill exactly.
 */
#include "printing/U_ImpressaoAvulsa.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/RodapesPadrao.h"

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

    // 0 is an untouched page, linhasItens a full one.
    int Usadas() const { return linhaAtual - primeira; }
    QString Edit(int n) const { return Texto(janela, QStringLiteral("Edit%1").arg(n)); }
    void Imp(int l, int c, const QString& t, rdprint::TFonte f = comp17) { rdprint.ImpF(l, c, t, f); }
    // Clears the totals as well, so each footer shows the sums of its own page only.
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

// The typed texts of the stand-alone window in the shared footers.
TTextosRodape TextosAvulsos(const TPaginaAvulsa& p)
{
    TTextosRodape t;
    t.Notas = p.Edit(8);
    t.Serie = p.Edit(9);
    t.Peso = p.peso;
    t.Quantidade = p.volume;
    t.Temperatura = p.Edit(10) + QLatin1Char(' ') + p.Edit(11);
    t.Embarque = p.Edit(12);
    t.Remetente = p.Edit(13);
    t.Consignatario = p.Edit(2);
    t.Origem = p.Edit(14);
    t.Embarcador = p.Edit(15);
    t.Transporte = p.Edit(3);
    t.Destino = p.Edit(4);
    t.HoraLacre = p.Edit(5);
    // Edit14 feeds two cells, the origin and the part after the slash.
    t.NumeroLacre = p.Edit(6) + QStringLiteral(" / ") + p.Edit(14);
    t.Vias = p.Edit(7);
    t.Cidade = Coluna(Consulta(p.janela, QStringLiteral("Q_Empresa")), QStringLiteral("DESCRICAO_CIDADE"));
    t.Data = rtl::Date();
    return t;
}

void RodapeGuia(TPaginaAvulsa& p)
{
    ImprimeRodapeGuiaPadrao(p.rdprint, TextosAvulsos(p));
}

void RodapeCertificado(TPaginaAvulsa& p)
{
    TTextosRodape t = TextosAvulsos(p);
    t.Embarque.clear();
    t.Cidade.clear();
    ImprimeRodapeCertificadoPadrao(p.rdprint, t);
}

// Item line columns of the two documents.
struct TColunasItem
{
    int Descricao, Peso, Volume, LarguraVolume, Natureza;
};

// Leaves linhaAtual alone; the caller advances it.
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
    ExigeProdutos(p.janela, p.itens);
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
    // A full page without memo lines skips this block and needs only the last footer. With memo
    // lines it goes on to a new page, where no item stands above and the asterisks are left out.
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
    // The prefix goes only before a text that is not blank, so a blank memo leaves the buffer
    // empty.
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
    ExigeProdutos(p.janela, p.itens);
    const TColunasItem colunas{9, 76, 97, 10, 110};
    TBufferObservacao buffer(Texto(p.janela, QStringLiteral("Memo1")).trimmed(), 126);
    int ultimaLinhaItem = p.primeira;
    // Captures by reference, so it sees the last item line as it is at the break. The mark must be
    // printed before NovaPagina leaves the page.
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
        // Taken before the increment, so it names the line just printed.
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
