/*
 * Prints a transit guide at fixed cells of a form, from rows already held by the report query. The
 * print function takes the consignee, the order's observation and the issue date from the first
 * row, then prints one line per product while TExecucaoPellari adds up the page. When the body is
 * full, Rodape prints the totals before they are cleared for the next page. The memo's wrapped
 * lines come after the products and may break pages in the same way, and a last footer ends the
 * run.
 */
#include "printing/U_ImpressaoPellari.h"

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
using rdprint::normal;

namespace {

// The plant's inspection registration printed in the footer.
constexpr const char* SifPlanta = "2468";

// Joins the shared page state with the window, the query and the current page's totals, so that
// Rodape needs only this one argument.
struct TExecucaoPellari : TPaginaFormulario
{
    explicit TExecucaoPellari(TCertificadoInspecao& J)
        : TPaginaFormulario(Impressora(J, QStringLiteral("RDprint2")), 14, 10)
        , Janela(J)
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    data::TQuery& Relatorio;
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    QString Consignatario;
    rtl::TDateTime Emissao = 0;

    QString Col(const char* Nome) const { return Coluna(Relatorio, QLatin1String(Nome)); }
    // A transfer edit wins when the transfer is ticked and the edit is filled in.
    QString Transf(const char* Edit, const QString& Valor) const
    {
        // The text is not trimmed before the test, so an edit holding only spaces counts as filled
        // in.
        const QString texto = Texto(Janela, QLatin1String(Edit));
        return Marcado(Janela, QStringLiteral("CheckBox2")) && !texto.isEmpty() ? texto : Valor;
    }
};

void Rodape(TExecucaoPellari& e)
{
    TCertificadoInspecao& j = e.Janela;
    const bool diversos = j.ImprimeDiversos;
    e.Imp(24, 25, e.Col("NOTAS"));
    e.Imp(24, 52, Texto(j, QStringLiteral("edSerie")));
    e.Imp(24, 70, Peso(e.TotalPeso));
    e.Imp(24, 90, Quantidade(e.TotalQuantidade));
    e.Imp(24, 110, QStringLiteral("Temp.: ") + Temperatura(j));
    // Cut to 21 characters, whether typed or from the report, so a long name stays within columns
    // 31 to 51.
    e.Imp(27, 31, e.Transf("edtPontoEmbarque", e.Col("PONTO_EMBARQUE")).left(21));
    e.Imp(27, 90, e.Transf("edtRemetente", e.Col("REMETENTE")));
    // Without a transfer text the brand is built from the plant's constant, giving "PELLARI -
    // S.I.F.: 2468"; the seal's cell uses the report's SIF column instead.
    e.Imp(28, 25, e.Transf("edtMarca", QStringLiteral("PELLARI - S.I.F.: ") + QLatin1String(SifPlanta)));
    e.Imp(28, 90, diversos ? QStringLiteral("DIVERSOS") : e.Consignatario);
    e.Imp(29, 35, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, e.Transf("edtEmbarcador", e.Col("EMBARCADOR")));
    e.Imp(30, 50, e.Col("PLACA_VEICULO"));
    e.Imp(30, 90, diversos ? QStringLiteral("DIVERSOS") : e.Col("DESTINO"));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    // Zero stands for no time given, and the cell is then left blank.
    if (hora != 0)
        e.Imp(31, 39, HoraLacre(hora));
    e.Imp(31, 90, e.Col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Col("SIF"));
    e.Imp(32, 80, Texto(j, QStringLiteral("edVias")));
    e.Imp(35, 33,
        AlinhaDireita(Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("CIDADE")), 30),
        normal);
    e.Imp(35, 88, Dia(e.Emissao), normal);
    e.Imp(35, 99, Mes(e.Emissao), normal);
    e.Imp(35, 126, Ano(e.Emissao, false), normal);
}

} // namespace

void impressao_guia_transito_pellari(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoPellari e(j);
    // Checked before the printer is touched and before the first row is read, as everything below
    // takes its texts from that row.
    ExigeProdutos(j, e.Relatorio);
    e.RDprint.SetFonteTamanhoPadrao(rdprint::S17cpp);
    data::TQuery& rel = e.Relatorio;
    rel.First();
    e.Consignatario = e.Col("CONSIGNATARIO");
    // The order's observation joins a copy of the memo: the user's memo is never written.
    QString memo = Texto(j, QStringLiteral("Memo1"));
    const QString pedido = e.Col("OBSERVACAO_CERTIFICADO").trimmed();
    // The memo is trimmed before joining, so " A " and "B" become "A B", and an empty memo leaves
    // only the order's text.
    if (!pedido.isEmpty())
        memo = QString(memo.trimmed() + QLatin1Char(' ') + pedido).trimmed();
    // The date depends on the company of the first row, so it is read here, before the loop moves
    // the cursor, and holds for every page.
    e.Emissao = DataFaturamento(j, ColunaNumero(rel, QStringLiteral("CODIGO_EMPRESA")));

    // Works on the page as a whole: the footer sits at fixed lines and does not depend on
    // LinhaAtual, but it must be printed before the totals are cleared.
    auto quebraSeCheia = [&] {
        if (!e.Cheia())
            return;
        Rodape(e);
        e.LinhaAtual = e.PrimeiraLinha;
        e.RDprint.Novapagina();
        e.TotalPeso = 0;
        e.TotalQuantidade = 0;
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        // Called before the row is printed, so a body that ends exactly full does not open an
        // empty page by itself.
        quebraSeCheia();
        const double peso = ColunaNumero(rel, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(rel, QStringLiteral("QUANTIDADE"));
        e.Imp(e.LinhaAtual, 6, e.Col("DESCRICAO"));
        e.Imp(e.LinhaAtual, 70, Peso(peso));
        e.Imp(e.LinhaAtual, 90, Quantidade(quantidade));
        e.Imp(e.LinhaAtual, 110, e.Col("NATUREZA_VOLUME"));
        e.TotalQuantidade += quantidade;
        e.TotalPeso += peso;
        rel.Next();
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // Wrapped at 72 characters, the same width ImprimeLinhasGuia receives below; keep the two
    // equal.
    const QStringList linhas = QuebraPalavras(memo, 72);
    ImprimeSeparador(e, !linhas.isEmpty(), 6, 74, quebraSeCheia);
    ImprimeLinhasGuia(e, linhas, {6, comp17, 12, comp17, 72, false}, quebraSeCheia);
    Rodape(e);
}

} // namespace kalder2::printing
