/*
 * Prints the sanitary certificate in one pass over Q_Relatorio, placing each product on the next
 * body line and closing each page with a footer at fixed positions. The sender, consignee and
 * issue date are settled before the loop and kept in TExecucaoFaxil, while the rest of the footer
 * is read from the window and the query's current row at the moment a page closes. One lambda
 * breaks the page for products, asterisk line and observation alike, and the last footer follows
 * the observation.
 */
#include "printing/U_ImpressaoFaxil.h"

#include "printing/DataFaturamento.h"
#include "printing/LeituraJanela.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;

namespace {

struct TExecucaoFaxil
{
    explicit TExecucaoFaxil(TCertificadoInspecao& J)
        : Janela(J)
        , RDprint1(Impressora(J, QStringLiteral("RDprint1")))
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    rdprint::TRDprint& RDprint1;
    data::TQuery& Relatorio;
    int LinhaAtual = 12;
    int UltimaLinha = 12;
    QString Remetente, Consignatario;
    rtl::TDateTime Emissao = 0;

    QString Col(const char* Nome) const { return Coluna(Relatorio, QLatin1String(Nome)); }
    void Imp(int Linha, int Coluna, const QString& Texto) { RDprint1.Imp(Linha, Coluna, Texto); }
};

// ImprimeDiversos is read at each footer, so a change of the flag between two pages shows from the
// next footer on.
QString Diversos(const TCertificadoInspecao& Janela, const QString& Valor)
{
    return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
}

void Rodape(TExecucaoFaxil& e)
{
    TCertificadoInspecao& j = e.Janela;
    e.Imp(24, 12, e.Col("NOTAS"));
    e.Imp(24, 45, Texto(j, QStringLiteral("edSerie")));
    e.Imp(24, 75, Temperatura(j));
    e.Imp(26, 18, e.Remetente);
    e.Imp(26, 56, Diversos(j, e.Consignatario));
    e.Imp(27, 17, QStringLiteral("FAXIL - SIF ") + e.Col("SIF"));
    e.Imp(28, 23, QStringLiteral("FAXIL"));
    e.Imp(28, 56, Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("NOME_EMPRESA")));
    e.Imp(29, 18, e.Col("PLACA_VEICULO"));
    e.Imp(29, 53, Diversos(j, e.Col("DESTINO")));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(30, 24, HoraLacre(hora));
    e.Imp(31, 13, e.Col("NUMERO_LACRE"));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.Imp(32, 55, Texto(j, QStringLiteral("edVias")));
    // At the default pitch 21 characters from column 47 would reach column 67 and run into the day
    // at 66; the condensed font keeps them apart.
    e.RDprint1.ImpF(34, 47, e.Col("PONTO_EMBARQUE").left(21), comp17);
    e.Imp(34, 66, Dia(e.Emissao));
    e.Imp(34, 71, Mes(e.Emissao));
    e.Imp(34, 89, Ano(e.Emissao, false));
}

} // namespace

void impressao_certificado_sanitario_faxil(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoFaxil e(j);
    ExigeProdutos(j, e.Relatorio);
    e.RDprint1.SetTamanhoQteLinhas(44);
    e.RDprint1.SetTamanhoQteColunas(94);
    e.RDprint1.SetFonteTamanhoPadrao(rdprint::S10cpp);
    data::TQuery& rel = e.Relatorio;
    rel.First();
    // The first row must be current here: its company code feeds the fallback date, and its sender
    // and consignee replace blank texts.
    const rtl::TDateTime digitada = Data(j, QStringLiteral("edit_data_emissao"));
    e.Emissao
        = digitada > 0 ? digitada : DataFaturamento(j, ColunaNumero(rel, QStringLiteral("CODIGO_EMPRESA")));
    // A copy of the texts: the user's memo is only read. A lone joining blank is no observation.
    const QString observacao = QString(Texto(j, QStringLiteral("Memo1")).trimmed() + QLatin1Char(' ')
        + Coluna(Consulta(j, QStringLiteral("Q_Pedidos")), QStringLiteral("OBSERVACAO_CERTIFICADO")))
                                   .trimmed();
    const QString remetente = Texto(j, QStringLiteral("edit_remetente"));
    e.Remetente = !remetente.trimmed().isEmpty() ? remetente : e.Col("REMETENTE");
    const QString consignatario = Texto(j, QStringLiteral("edit_consignatario"));
    e.Consignatario = !consignatario.trimmed().isEmpty() ? consignatario : e.Col("CONSIGNATARIO");

    const int primeira = 12;
    const int linhasPorPagina = 10;
    auto quebraSeCheia = [&] {
        if (e.LinhaAtual - primeira < linhasPorPagina)
            return;
        Rodape(e);
        e.LinhaAtual = primeira;
        e.Imp(e.UltimaLinha + 1, 4, QStringLiteral("CONTINUA..."));
        e.RDprint1.Novapagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        quebraSeCheia();
        e.RDprint1.ImpF(e.LinhaAtual, 4, e.Col("DESCRICAO").left(50), comp17);
        e.Imp(e.LinhaAtual, 55, Peso(ColunaNumero(rel, QStringLiteral("PESO")), 10));
        e.Imp(e.LinhaAtual, 66, Quantidade(ColunaNumero(rel, QStringLiteral("QUANTIDADE")), 7));
        e.Imp(e.LinhaAtual, 78, e.Col("NATUREZA_VOLUME"));
        rel.Next();
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // With no observation and a full page nothing is added, which avoids opening a page just for
    // asterisks. On a fresh page the asterisk line is left out.
    if (!observacao.isEmpty() || e.LinhaAtual - primeira < linhasPorPagina) {
        quebraSeCheia();
        if (e.LinhaAtual != primeira) {
            e.Imp(e.LinhaAtual, 3, RepeteCaractere(QLatin1Char('*'), 90));
            ++e.LinhaAtual;
        }
    }
    // Up to three pieces of 86 characters, from characters 1, 87 and 173.
    const qsizetype n = observacao.size();
    // An observation of 200 characters gives pieces of 86, 86 and 28; whatever lies past character
    // 258 is not printed.
    const bool pecas[] = {n > 1, n > 86, n >= 173};
    for (int k = 0; k < 3; ++k) {
        if (!pecas[k])
            continue;
        quebraSeCheia();
        e.Imp(e.LinhaAtual, 4, RemoveQuebraLinha(observacao.mid(86 * k, 86).trimmed()));
        ++e.LinhaAtual;
    }
    Rodape(e);
}

} // namespace kalder2::printing
