/*
 * Prints a sanitary certificate and a transit guide, both with a page break at each change of
 * invoice number and whenever the body is full. Each routine loads Q_Relatorio, settles the
 * sender, shipper and consignee from the first row or the window, then lets Corpo print a row and
 * add it to the totals. The footers combine those totals with a TLinhaNota taken from a row, so a
 * footer has to be printed before NovaPagina clears the totals. The certificate places its
 * observation inside the product loop, at the foot of the page, while the guide prints its own
 * after the last product.
 */
#include "printing/U_ImpressaoGaldeco.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/PaginaFormulario.h"
#include "printing/RelatorioNotas.h"
#include "printing/RodapesPadrao.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/SysUtils.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

constexpr int LarguraObservacao = 126;

struct TExecucaoGaldeco : TPaginaFormulario
{
    TExecucaoGaldeco(TCertificadoInspecao& J, int Primeira, int PorPagina)
        : TPaginaFormulario(Impressora(J, QStringLiteral("RDprint2")), Primeira, PorPagina)
        , Janela(J)
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    data::TQuery& Relatorio;
    // Both totals cover the current page only, not the whole invoice; an invoice spread over two
    // pages shows a partial sum on each.
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    QString Remetente, Embarcador, Consignatario;
    rtl::TDateTime Emissao = 0;

    int Usadas() const { return LinhaAtual - PrimeiraLinha; }
    void NovaPagina()
    {
        LinhaAtual = PrimeiraLinha;
        RDprint.Novapagina();
        TotalPeso = 0;
        TotalQuantidade = 0;
    }
    // Prints the current row and advances LinhaAtual, but neither checks for a full page nor moves
    // the query; the caller does both around it.
    void Corpo(int ColDescricao, int ColQuantidade, int LarguraQuantidade, int ColNatureza)
    {
        const double peso = ColunaNumero(Relatorio, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(Relatorio, QStringLiteral("QUANTIDADE"));
        Imp(LinhaAtual, ColDescricao, Coluna(Relatorio, QStringLiteral("DESCRICAO")));
        Imp(LinhaAtual, 76, Peso(peso));
        Imp(LinhaAtual, ColQuantidade, Quantidade(quantidade, LarguraQuantidade));
        Imp(LinhaAtual, ColNatureza, Coluna(Relatorio, QStringLiteral("NATUREZA_VOLUME")));
        TotalPeso += peso;
        TotalQuantidade += quantidade;
        ++LinhaAtual;
    }
    QString Diversos(const QString& Valor) const
    {
        return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
    }
};

// The sender and shipper for the first row: "SOLBERRA", else the typed texts
// (certificate) when not blank, else the row's.
void RemetenteEmbarcador(TExecucaoGaldeco& e, bool Digitados)
{
    if (RemetenteSolberra(e.Janela, e.Relatorio, e.Remetente, e.Embarcador))
        return;
    // Blankness is tested on the trimmed text, but the typed text is returned as it was entered.
    // With Digitados false the window is not consulted and the row's column is used.
    auto digitado = [&](const char* Edit, const char* Campo) {
        const QString texto = Digitados ? Texto(e.Janela, QLatin1String(Edit)) : QString();
        return !texto.trimmed().isEmpty() ? texto : Coluna(e.Relatorio, QLatin1String(Campo));
    };
    e.Remetente = digitado("edit_remetente", "REMETENTE");
    e.Embarcador = digitado("edit_embarcador", "EMBARCADOR");
}

// What the two footers print alike.
TTextosRodape Textos(const TExecucaoGaldeco& e, const TLinhaNota& l)
{
    const TCertificadoInspecao& j = e.Janela;
    TTextosRodape t;
    t.Notas = l.Notas;
    t.Serie = Texto(j, QStringLiteral("edSerie"));
    t.Peso = e.TotalPeso;
    t.Quantidade = e.TotalQuantidade;
    t.Temperatura = Temperatura(j);
    t.Remetente = e.Remetente;
    t.Consignatario = e.Diversos(e.Consignatario);
    t.Embarcador = e.Embarcador;
    t.Transporte = l.Transporte;
    t.Destino = e.Diversos(l.Destino);
    t.HoraLacre = HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3")));
    t.NumeroLacre = l.Lacre;
    t.Vias = ViasImpressas(j);
    return t;
}

void RodapeCertificado(TExecucaoGaldeco& e, const TLinhaNota& l)
{
    TTextosRodape t = Textos(e, l);
    t.Data = e.Emissao;
    ImprimeRodapeCertificadoPadrao(e.RDprint, t);
}

void RodapeGuia(TExecucaoGaldeco& e, const TLinhaNota& l)
{
    TTextosRodape t = Textos(e, l);
    t.Embarque = l.Embarque;
    t.Origem = !l.Origem.isEmpty() ? l.Origem : QStringLiteral("S.I.F ") + l.Sif;
    t.ColunaDestino = e.Janela.ImprimeDiversos ? 86 : 84;
    // Replaces the plain seal number set by Textos: seal 123 with Sif 45 prints as "123 / S.I.F
    // 45".
    t.NumeroLacre = l.Lacre + QStringLiteral(" / S.I.F ") + l.Sif;
    t.Data = rtl::Date();
    ImprimeRodapeGuiaPadrao(e.RDprint, t);
}

// The certificate's observation: the memo and the order's certificate
// observation, trimmed together.
QString ObservacaoCertificado(const TExecucaoGaldeco& e)
{
    return QString(Texto(e.Janela, QStringLiteral("Memo1")) + QLatin1Char(' ')
        + Coluna(e.Relatorio, QStringLiteral("OBSERVACAO_CERTIFICADO")))
        .trimmed();
}

// The asterisks fill exactly one line of the observation width, so the text after "Obs:" starts on
// the second line when the buffer is cut at that width.
QString BufferObservacao(const QString& Observacao)
{
    return RepeteTexto(QStringLiteral("*"), LarguraObservacao) + QStringLiteral("Obs:") + Observacao;
}

// The guide's observation is read from a copy of the memo, trimmed and filled
// with " X" pairs; the lines are the memo's as it wraps them, ten at most.
struct TObservacaoGuia
{
    QString Texto;
    QStringList Linhas;
};

TObservacaoGuia ObservacaoGuia(const QString& Memo)
{
    if (Memo.isEmpty())
        return {};
    // The filler is far longer than the 740 characters that ten lines of 74 can hold, so even a
    // short memo is padded out to the ten lines kept below.
    QStringList linhas = QuebraPalavras(Memo.trimmed() + RepeteTexto(QStringLiteral(" X"), 2016), 74);
    linhas = linhas.mid(0, 10);
    return {linhas.join(QLatin1Char(' ')), linhas};
}

} // namespace

void impressao_certificado_sanitario_galdeco(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoGaldeco e(j, 11, 12);
    data::TQuery& rel = e.Relatorio;
    CarregaRelatorioNotas(rel, TRelatorioNotas::Certificado);
    ExigeProdutos(j, rel);
    rel.First();
    const QString observacao = ObservacaoCertificado(e);
    TBufferObservacao buffer(BufferObservacao(observacao), LarguraObservacao);
    // Rounds up the lines the block needs, asterisk line included. An observation of 100
    // characters makes 126 + 4 + 100 = 230, so 2 lines; one of 123 makes 253, so 3. The count
    // comes from the first row and is not recalculated.
    const int reservadas = observacao.isEmpty()
        ? 0
        : int((BufferObservacao(observacao).size() + LarguraObservacao - 1) / LarguraObservacao);
    const QString consignatario = Texto(j, QStringLiteral("edit_consignatario"));
    e.Consignatario
        = !consignatario.trimmed().isEmpty() ? consignatario : Coluna(rel, QStringLiteral("CONSIGNATARIO"));
    RemetenteEmbarcador(e, true);
    const rtl::TDateTime emissao = Data(j, QStringLiteral("edit_data_emissao"));
    e.Emissao = emissao > 0 ? emissao : DataHoraServidor(&j.Janela());
    double nota = ColunaNumero(rel, QStringLiteral("NOTAS"));
    // Snapshot of the last printed row, needed when the invoice changes. Starting both from the
    // first row keeps the first pass from seeing a change and closing an empty page.
    TLinhaNota ultima = LinhaNota(rel);
    int linhasNota = 0;
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        const double notaLinha = ColunaNumero(rel, QStringLiteral("NOTAS"));
        if (notaLinha != nota) {
            // Fifteen significant digits keep a long number whole; Qt's default of six would turn
            // 1234567 into 1.23457e+06.
            ultima.Notas = QString::number(nota, 'g', 15);
            RodapeCertificado(e, ultima);
            e.NovaPagina();
            // Reset only when the invoice changes, not on a full page, since it counts the
            // invoice's products across pages for the comparison with QTDE_ITEM_NOTA.
            linhasNota = 0;
            nota = notaLinha;
        }
        if (e.Cheia()) {
            const int continua = e.LinhaAtual;
            RodapeCertificado(e, LinhaNota(rel));
            e.Imp(continua, 124, QStringLiteral("CONTINUA..."));
            e.NovaPagina();
        }
        e.Corpo(9, 97, 10, 110);
        ++linhasNota;
        ultima = LinhaNota(rel);
        const bool ultimaDaNota
            = rel.FieldByName(QStringLiteral("QTDE_ITEM_NOTA"))->AsInteger() == linhasNota;
        // The block starts when only the reserved lines remain, or early when the invoice ends.
        // With 2 reserved that is after 10 products; an invoice of 3 products leaves 9 lines to
        // fill from the buffer. The page is then full, so a further row opens a new one.
        if (reservadas > 0 && (e.Usadas() == e.LinhasPorPagina - reservadas || ultimaDaNota)) {
            // The block ends on the page's last body line, never over the footer.
            while (!e.Cheia()) {
                e.Imp(e.LinhaAtual, 9, buffer.ProximaLinha());
                ++e.LinhaAtual;
            }
            // The lines already taken are used up, so a new buffer lets the next page's block
            // start again from the asterisk line.
            buffer = TBufferObservacao(BufferObservacao(ObservacaoCertificado(e)), LarguraObservacao);
        }
        rel.Next();
        VerificaDiversos(j, metodoC);
    }
    if (ObservacaoCertificado(e).isEmpty() && !e.Cheia() && e.LinhaAtual != e.PrimeiraLinha) {
        e.Imp(e.LinhaAtual, 9, RepeteCaractere(QLatin1Char('*'), LarguraObservacao));
        ++e.LinhaAtual;
    }
    RodapeCertificado(e, LinhaNota(rel));
}

void impressao_guia_transito_galdecobeef(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    SelecionaPedidosGrade(j);
    TExecucaoGaldeco e(j, 12, 15);
    data::TQuery& rel = e.Relatorio;
    CarregaRelatorioNotas(rel, TRelatorioNotas::Guia);
    ExigeProdutos(j, rel);
    rel.First();
    e.Consignatario = Coluna(rel, QStringLiteral("CONSIGNATARIO"));
    RemetenteEmbarcador(e, false);
    double nota = ColunaNumero(rel, QStringLiteral("NOTAS"));
    TLinhaNota ultima = LinhaNota(rel);
    // Unlike the certificate, the guide puts no continuation mark on the page it closes.
    auto quebraSeCheia = [&] {
        if (!e.Cheia())
            return;
        RodapeGuia(e, LinhaNota(rel));
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        const double notaLinha = ColunaNumero(rel, QStringLiteral("NOTAS"));
        if (notaLinha != nota) {
            // Uses the snapshot, as the current row already belongs to the new invoice.
            RodapeGuia(e, ultima);
            e.NovaPagina();
            nota = notaLinha;
        }
        quebraSeCheia();
        e.Corpo(5, 96, 9, 115);
        ultima = LinhaNota(rel);
        rel.Next();
        VerificaDiversos(j, metodoC);
    }
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    // A full page is broken here only when the memo has lines to print; otherwise the footer
    // closes it as it stands.
    if (!LinhasMemo(memo).isEmpty() || !e.Cheia()) {
        quebraSeCheia();
        if (e.LinhaAtual != e.PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 5, RepeteCaractere(QLatin1Char('*'), 74), normal);
            ++e.LinhaAtual;
        }
    }
    // The user's memo is only read.
    const TObservacaoGuia observacao = ObservacaoGuia(memo);
    int posicao = 0;
    // The loop runs once per wrapped line but prints 126-character pieces of the joined text.
    // posicao carries on over a page break, so the text continues where it stopped.
    for (qsizetype i = 0; i < observacao.Linhas.size(); ++i) {
        quebraSeCheia();
        // The label fills columns 5 to 8, just before the text at 9, and is repeated at the top of
        // each page the observation reaches.
        if (i == 0 || e.LinhaAtual == e.PrimeiraLinha)
            e.Imp(e.LinhaAtual, 5, QStringLiteral("OBS:"));
        // Offsets 0, 126, 252, 378 and 504 pass the test, giving at most five pieces; later turns
        // only advance the line.
        if (posicao < 630)
            e.Imp(e.LinhaAtual, 9, RemoveQuebraLinha(observacao.Texto.mid(posicao, 126).trimmed()), normal);
        posicao += 126;
        ++e.LinhaAtual;
    }
    RodapeGuia(e, LinhaNota(rel));
}

} // namespace kalder2::printing
