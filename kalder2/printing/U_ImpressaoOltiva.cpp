/*
 * Prints a transit guide at fixed cells of a form, from rows the report query already holds. The
 * print function sets the printer's pitch and page length, settles the header texts, memo and
 * issue date from the first row and the window, then prints one body line per row while
 * TExecucaoOltiva gathers the page totals. A full body triggers Rodape, a new page and cleared
 * totals, in that order. The memo's lines and the last footer follow the products.
 */
#include "printing/U_ImpressaoOltiva.h"

#include "printing/DataFaturamento.h"
#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/PaginaFormulario.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::comp20;
using rdprint::normal;

namespace {

// The plant's inspection registration printed in the footer.
constexpr const char* SifPlanta = "1357";

// Adds the window, the query and the page totals to the shared page state. Window and query are
// references, so a run must end before the window does.
struct TExecucaoOltiva : TPaginaFormulario
{
    explicit TExecucaoOltiva(TCertificadoInspecao& J)
        : TPaginaFormulario(Impressora(J, QStringLiteral("RDprint2")), 19, 19)
        , Janela(J)
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    data::TQuery& Relatorio;
    double TotalPeso = 0;
    double TotalVolumes = 0;
    QString Consignatario, Remetente, Embarcador;
    rtl::TDateTime Emissao = 0;

    QString Col(const char* Nome) const { return Coluna(Relatorio, QLatin1String(Nome)); }
};

// A typed text wins over the report's value. Spaces alone count as not typed, but a text that is
// used keeps its own spaces.
QString Digitado(const TJanelaImpressao& Janela, const char* Edit, const QString& Relatorio)
{
    const QString texto = Texto(Janela, QLatin1String(Edit));
    return !texto.trimmed().isEmpty() ? texto : Relatorio;
}

void Rodape(TExecucaoOltiva& e)
{
    TCertificadoInspecao& j = e.Janela;
    const bool diversos = j.ImprimeDiversos;
    e.Imp(39, 19, e.Col("NOTAS"));
    e.Imp(39, 56, Texto(j, QStringLiteral("edSerie")));
    e.Imp(39, 73, Peso(e.TotalPeso));
    e.Imp(39, 95, Quantidade(e.TotalVolumes, 10));
    e.Imp(42, 23, e.Col("PONTO_EMBARQUE"), comp20);
    e.Imp(42, 84, e.Remetente, comp20);
    e.Imp(44, 23, QStringLiteral("OLTIVA"), comp20);
    e.Imp(44, 88, diversos ? QStringLiteral("DIVERSOS") : e.Consignatario, comp20);
    e.Imp(46, 33, QStringLiteral("S.I.F.: ") + QLatin1String(SifPlanta), comp20);
    e.Imp(46, 88, e.Embarcador, comp20);
    e.Imp(48, 26, e.Col("MEIO_TRANSPORTE"), comp20);
    e.Imp(48, 84, diversos ? QStringLiteral("DIVERSOS") : e.Col("DESTINO"), comp20);
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    // A time of zero leaves the cell blank instead of printing midnight.
    if (hora != 0)
        e.Imp(50, 23, HoraLacre(hora), comp20);
    const QString lacre = e.Col("NUMERO_LACRE");
    // Without a seal number the whole cell stays blank, the inspection number included.
    if (!lacre.isEmpty())
        e.Imp(50, 84, lacre + QStringLiteral(" / S.I.F ") + e.Col("SIF"), comp20);
    e.Imp(51, 71, ViasImpressas(j));
    e.Imp(54, 66, e.Col("CIDADE").left(20));
    e.Imp(54, 97, Dia(e.Emissao));
    e.Imp(54, 107, Mes(e.Emissao));
    e.Imp(54, 127, Ano(e.Emissao, true));
}

} // namespace

void impressao_guia_transito_oltiva(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoOltiva e(j);
    ExigeProdutos(j, e.Relatorio);
    // Set before the first text is printed, because the line and column numbers below assume this
    // pitch and page length.
    e.RDprint.SetFonteTamanhoPadrao(rdprint::S17cpp);
    e.RDprint.SetTamanhoQteLPP(rdprint::Oito);
    e.RDprint.SetTamanhoQteLinhas(68);
    data::TQuery& rel = e.Relatorio;
    rel.First();
    e.Consignatario = Digitado(j, "edit_consignatario", e.Col("CONSIGNATARIO"));
    e.Remetente = Digitado(j, "edit_remetente", e.Col("REMETENTE"));
    e.Embarcador = Digitado(j, "edit_embarcador", e.Col("EMBARCADOR"));
    // The order's observation joins a copy of the memo: the user's memo is never written.
    QString memo = Texto(j, QStringLiteral("Memo1"));
    const QString pedido = e.Col("OBSERVACAO_CERTIFICADO").trimmed();
    // The outer trim drops the joining space when the memo is empty, leaving just the order's
    // text.
    if (!pedido.isEmpty())
        memo = QString(memo + QLatin1Char(' ') + pedido).trimmed();
    const rtl::TDateTime digitada = Data(j, QStringLiteral("edit_data_emissao"));
    // A typed date comes first; otherwise the billing date is looked up for the company of the
    // first row.
    e.Emissao
        = digitada > 0 ? digitada : DataFaturamento(j, ColunaNumero(rel, QStringLiteral("CODIGO_EMPRESA")));

    auto quebraSeCheia = [&] {
        if (!e.Cheia())
            return;
        Rodape(e);
        e.RDprint.Novapagina();
        e.TotalPeso = 0;
        e.TotalVolumes = 0;
        e.LinhaAtual = e.PrimeiraLinha;
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        quebraSeCheia();
        const double peso = ColunaNumero(rel, QStringLiteral("PESO"));
        const double volumes = ColunaNumero(rel, QStringLiteral("NUMERO_VOLUMES"));
        e.Imp(e.LinhaAtual, 4, e.Col("DESCRICAO"));
        e.Imp(e.LinhaAtual, 73, Peso(peso));
        e.Imp(e.LinhaAtual, 95, Quantidade(volumes, 9));
        e.Imp(e.LinhaAtual, 115, e.Col("EMBALAGEM"));
        e.TotalPeso += peso;
        e.TotalVolumes += volumes;
        rel.Next();
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // The wrap width of 74 is given again to ImprimeLinhasGuia below; the two should change
    // together.
    const QStringList linhas = QuebraPalavras(memo, 74);
    ImprimeSeparador(e, !linhas.isEmpty(), 2, 78, quebraSeCheia);
    ImprimeLinhasGuia(e, linhas, {4, comp17, 8, comp17, 74, true}, quebraSeCheia);
    Rodape(e);
    // Cleared only after the last footer, which still reads ImprimeDiversos, so that the next
    // print from this window does not inherit the flags.
    j.DiversosVerificado = false;
    j.ImprimeDiversos = false;
}

} // namespace kalder2::printing
