/*
 * Prints four Casmiro documents through one routine, ImprimeCasmiro, driven by a constant
 * TMembroCasmiro with the printer, page length, columns and footer function of each.
 * TExecucaoCasmiro carries the state of one print: the line, the page totals and the names fixed
 * before the products. A page check comes before each product; on a full page it calls the
 * member's footer, starts a page and clears the totals. After the products come the separator,
 * memo lines for a guide or observation pieces for a certificate, and the last footer.
 */
#include "printing/U_ImpressaoCasmiro.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/PaginaFormulario.h"
#include "printing/U_CertificadoInspecao.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

// Ten lines per page end at 24, just above the Casmiro footers at 25; fourteen end at 28, above
// the Casmiro-para footer at 30.
constexpr int LinhaInicial = 15;

// Where a footer is printed: a page break among the products, before the
// separator, among the observation lines, just before a certificate's third
// observation piece, or the last footer.
enum class TMomento {
    // At this break the query already stands on the next product, so what the footer reads through
    // Col comes from a row not yet printed.
    Produtos,
    Separador,
    Observacao,
    // Kept apart because the Casmiro-para certificate prints another shipper in this footer.
    TerceiraPeca,
    Final,
};

struct TExecucaoCasmiro;
using TRodapeCasmiro = void (*)(TExecucaoCasmiro&, TMomento);

// A member of the family: its printer, page, body columns, closing and footer.
struct TMembroCasmiro
{
    // Each table below must name the fields that have no default: an omitted column would silently
    // become 0. Designated initialisers must also keep this order.
    const char* Impressora;
    int LinhasPorPagina;
    bool Guia = false; // the guides' texts and memo lines; the certificates print observation pieces
    int ColDescricao, ColPeso, ColQuantidade, LarguraQuantidade, ColNatureza;
    int ColunaContinua = 0; // "CONTINUA..." at a page break; 0: none
    int ColunaSeparador, Asteriscos;
    bool SeparadorPelaObservacao = false; // the separator follows the observation, else the memo's lines
    int ColunaObservacao = 0; // the certificate's pieces and its "Temp.: " line
    int MaximoPecas = 0; // 0: every piece
    TLinhasGuia LinhasGuia = {};
    TRodapeCasmiro Rodape;
};

struct TExecucaoCasmiro : TPaginaFormulario
{
    TExecucaoCasmiro(TCertificadoInspecao& J, const TMembroCasmiro& M)
        : TPaginaFormulario(Impressora(J, QLatin1String(M.Impressora)), LinhaInicial, M.LinhasPorPagina)
        , Janela(J)
        , Membro(M)
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    {
        // Applied for every member, including CertificadoCasmiro, which itself prints on RDprint1.
        Impressora(J, QStringLiteral("RDprint2")).SetFonteTamanhoPadrao(rdprint::S17cpp);
    }

    TCertificadoInspecao& Janela;
    const TMembroCasmiro& Membro;
    data::TQuery& Relatorio;
    // 0 means no product has been printed yet; Quebra relies on it to leave out "CONTINUA...".
    int UltimaLinha = 0;
    // Sums since the last page break, not of the whole print.
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    // Set before the first product, so they stay the same on every page while Col follows the
    // query.
    QString Remetente, Consignatario, Embarcador;
    rtl::TDateTime Emissao = 0;

    QString Col(const char* Nome) const { return Coluna(Relatorio, QLatin1String(Nome)); }
    // Here "DIVERSOS" beats a typed consignee, which is already merged into Valor; Consignatario()
    // of the window footers decides the other way round.
    QString Diversos(const QString& Valor) const
    {
        return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
    }
    QString Transf(const char* Edit, const QString& Valor) const
    {
        return Transferencia(Janela, QLatin1String(Edit), Valor);
    }
    void Item()
    {
        const TMembroCasmiro& m = Membro;
        const double peso = ColunaNumero(Relatorio, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(Relatorio, QStringLiteral("QUANTIDADE"));
        Imp(LinhaAtual, m.ColDescricao, Col("DESCRICAO"));
        Imp(LinhaAtual, m.ColPeso, Peso(peso));
        Imp(LinhaAtual, m.ColQuantidade, Quantidade(quantidade, m.LarguraQuantidade));
        Imp(LinhaAtual, m.ColNatureza, Col("NATUREZA_VOLUME"));
        TotalQuantidade += quantidade;
        TotalPeso += peso;
    }
    // The footer, "CONTINUA..." at the last product line (none before the
    // first product) and a new page.
    void Quebra(TMomento Momento)
    {
        // The footer goes first because it may print the totals that are cleared below.
        Membro.Rodape(*this, Momento);
        if (Membro.ColunaContinua > 0 && UltimaLinha > 0)
            Imp(UltimaLinha, Membro.ColunaContinua, QStringLiteral("CONTINUA..."));
        RDprint.Novapagina();
        TotalPeso = 0;
        TotalQuantidade = 0;
        LinhaAtual = PrimeiraLinha;
    }
    // Called before a line is printed, so a full page breaks only when something still has to
    // follow.
    void QuebraSeCheia(TMomento Momento)
    {
        if (Cheia())
            Quebra(Momento);
    }
};

// Blanks alone count as nothing typed, yet a real text comes back untrimmed: " A" keeps its
// leading blank.
QString Digitado(const TJanelaImpressao& Janela, const char* Edit, const QString& Relatorio)
{
    const QString texto = Texto(Janela, QLatin1String(Edit));
    return !texto.trimmed().isEmpty() ? texto : Relatorio;
}

// A ticked transfer replaces the whole text, SIF included. Otherwise "ABC" and "123" give "ABC -
// S.I.F.: 123".
QString Marca(const TExecucaoCasmiro& e)
{
    return e.Transf(
        "edtMarca", e.Col("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + e.Col("SIF_EMPRESA"));
}

void ImprimeHoraLacre(TExecucaoCasmiro& e, int Linha)
{
    const rtl::TDateTime hora = Hora(e.Janela, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(Linha, 35, HoraLacre(hora));
}

// The totals in the last footer only; the transfer's boarding point in a
// footer that closes a page among the products.
void RodapeCertificado(TExecucaoCasmiro& e, TMomento Momento)
{
    TCertificadoInspecao& j = e.Janela;
    e.Imp(25, 22, e.Col("NOTAS"));
    e.Imp(25, 52, Texto(j, QStringLiteral("edSerie")));
    if (Momento == TMomento::Final) {
        e.Imp(25, 68, Peso(e.TotalPeso));
        e.Imp(25, 92, Quantidade(e.TotalQuantidade, 10));
    }
    // For certificates the sender and shipper already begin with the SIF, so no prefix is added
    // here.
    e.Imp(27, 90, e.Transf("edtRemetente", e.Remetente));
    e.Imp(28, 90, e.Diversos(e.Consignatario));
    e.Imp(28, 28, Marca(e));
    e.Imp(29, 35, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, e.Transf("edtEmbarcador", e.Embarcador));
    e.Imp(30, 52, e.Col("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Col("DESTINO")));
    ImprimeHoraLacre(e, 31);
    e.Imp(31, 90, e.Col("NUMERO_LACRE"));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.RDprint.Imp(33, 71, ViasImpressas(j));
    const QString embarque = Momento == TMomento::Produtos
        ? e.Transf("edtPontoEmbarque", e.Col("PONTO_EMBARQUE"))
        : e.Col("PONTO_EMBARQUE");
    // Cut to 21 characters: a name of 25 loses its last four.
    e.Imp(35, 54, embarque.left(21), normal);
    e.Imp(35, 92, Dia(e.Emissao), normal);
    e.Imp(35, 102, Mes(e.Emissao), normal);
    e.Imp(35, 132, Ano(e.Emissao, false), normal);
}

// Ignores the moment, so every page shows its own totals.
void RodapeGuia(TExecucaoCasmiro& e, TMomento)
{
    TCertificadoInspecao& j = e.Janela;
    // The guides' names arrive without the SIF, so it is added here. A transfer edit replaces
    // prefix and name together.
    const QString sif = e.Col("SIF_EMPRESA") + QStringLiteral(" - ");
    e.Imp(25, 22, e.Col("NOTAS"));
    e.Imp(25, 52, Texto(j, QStringLiteral("edSerie")));
    e.Imp(25, 70, Peso(e.TotalPeso));
    e.Imp(25, 90, Quantidade(e.TotalQuantidade, 9));
    e.Imp(25, 110, QStringLiteral("Temp.: ") + Temperatura(j));
    e.Imp(27, 90, e.Transf("edtRemetente", sif + e.Remetente));
    e.Imp(28, 25, Marca(e));
    e.Imp(28, 90, e.Diversos(e.Consignatario));
    e.Imp(29, 35, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, e.Transf("edtEmbarcador", sif + e.Embarcador));
    e.Imp(30, 50, e.Col("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Col("DESTINO")));
    ImprimeHoraLacre(e, 31);
    e.Imp(31, 90, e.Col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Col("SIF"));
    e.Imp(35, 54, e.Transf("edtPontoEmbarque", e.Col("PONTO_EMBARQUE")).left(21), normal);
    e.Imp(35, 91, Dia(e.Emissao), normal);
    e.Imp(35, 103, Mes(e.Emissao), normal);
    e.Imp(35, 132, Ano(e.Emissao, false), normal);
}

// The Casmiro-para form, the same for its certificate and guide but for what
// the guide adds (the temperature, the SIF before sender, shipper and seal)
// and the certificate's origin line.
void RodapePara(TExecucaoCasmiro& e, TMomento Momento)
{
    TCertificadoInspecao& j = e.Janela;
    const bool guia = e.Membro.Guia;
    // An observation break in the guide shifts the invoice numbers from column 23 to 27 and the
    // series from 53 to 50.
    const bool observacao = guia && Momento == TMomento::Observacao;
    // Empty for the certificate, whose names got the prefix in ImprimeCasmiro; adding it here
    // would print it twice.
    const QString sif = guia ? e.Col("SIF_EMPRESA") + QStringLiteral(" - ") : QString();
    e.Imp(30, observacao ? 27 : 23, e.Col("NOTAS"));
    e.Imp(30, observacao ? 50 : 53, Texto(j, QStringLiteral("edSerie")));
    if (guia)
        e.Imp(30, 108, QStringLiteral("Temp.: ") + Temperatura(j));
    e.Imp(30, 66, Peso(e.TotalPeso));
    e.Imp(30, 85, Quantidade(e.TotalQuantidade, 10));
    e.Imp(32, 88, e.Transf("edtRemetente", sif + e.Remetente));
    e.Imp(33, 88, e.Diversos(e.Consignatario));
    if (!guia)
        e.Imp(34, 36, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    // Both branches are turned into QString because concatenations can have different builder
    // types, which the conditional operator could not join.
    const QString embarcador = !guia && Momento == TMomento::TerceiraPeca
        ? QString(e.Col("SIF_EMPRESA") + QStringLiteral(" - ")
            + Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("NOME_EMPRESA")))
        : QString(sif + e.Embarcador);
    e.Imp(34, guia ? 90 : 88, e.Transf("edtEmbarcador", embarcador));
    e.Imp(35, 50, e.Col("PLACA_VEICULO"));
    e.Imp(35, 88, e.Diversos(e.Col("DESTINO")));
    ImprimeHoraLacre(e, 36);
    e.Imp(36, 88, e.Col("NUMERO_LACRE") + (guia ? QStringLiteral(" / S.I.F ") + e.Col("SIF") : QString()));
    e.Imp(40, 75, Dia(e.Emissao), normal);
    e.Imp(40, 98, Mes(e.Emissao), normal);
    e.Imp(40, 125, Ano(e.Emissao, true), normal);
}

// MaximoPecas stays 0, so the whole observation prints, and the separator looks at the memo alone.
const TMembroCasmiro CertificadoCasmiro = {.Impressora = "RDprint1",
    .LinhasPorPagina = 10,
    .ColDescricao = 6,
    .ColPeso = 68,
    .ColQuantidade = 92,
    .LarguraQuantidade = 10,
    .ColNatureza = 110,
    .ColunaContinua = 124,
    .ColunaSeparador = 6,
    .Asteriscos = 73,
    .ColunaObservacao = 6,
    .Rodape = RodapeCertificado};
// ColunaContinua stays 0, so page breaks carry no "CONTINUA...".
const TMembroCasmiro GuiaCasmiro = {.Impressora = "RDprint2",
    .LinhasPorPagina = 10,
    .Guia = true,
    .ColDescricao = 6,
    .ColPeso = 70,
    .ColQuantidade = 90,
    .LarguraQuantidade = 9,
    .ColNatureza = 110,
    .ColunaSeparador = 6,
    .Asteriscos = 74,
    .LinhasGuia = {6, comp17, 12, comp17, 72, true},
    .Rodape = RodapeGuia};
// Casmiro-para: as Casmiro, with a longer body and its own form.
const TMembroCasmiro CertificadoPara = {.Impressora = "RDprint2",
    .LinhasPorPagina = 14,
    .ColDescricao = 4,
    .ColPeso = 66,
    .ColQuantidade = 85,
    .LarguraQuantidade = 10,
    .ColNatureza = 108,
    .ColunaContinua = 122,
    .ColunaSeparador = 4,
    .Asteriscos = 73,
    .SeparadorPelaObservacao = true,
    .ColunaObservacao = 4,
    .MaximoPecas = 3,
    .Rodape = RodapePara};
// Shares its footer function with CertificadoPara; the Guia flag selects the guide's texts there.
const TMembroCasmiro GuiaPara = {.Impressora = "RDprint2",
    .LinhasPorPagina = 14,
    .Guia = true,
    .ColDescricao = 4,
    .ColPeso = 66,
    .ColQuantidade = 85,
    .LarguraQuantidade = 9,
    .ColNatureza = 108,
    .ColunaSeparador = 4,
    .Asteriscos = 74,
    .LinhasGuia = {4, normal, 10, normal, 72, true},
    .Rodape = RodapePara};

// The certificate's observation in 126-character pieces, each after the page
// check; a one-character observation is not printed. A member with a
// maximum prints that many and then the temperature without its label.
void PecasCertificado(TExecucaoCasmiro& e, const QString& Observacao)
{
    const TMembroCasmiro& m = e.Membro;
    if (Observacao.size() <= 1)
        return;
    int pecas = 0;
    // 300 characters give pieces of 126, 126 and 48. With a maximum of 3, what lies beyond
    // character 378 is not printed.
    for (QString resto = Observacao; !resto.isEmpty() && (m.MaximoPecas == 0 || pecas < m.MaximoPecas);
         resto = resto.mid(126)) {
        // Counted before the page check, which must know that it stands before the third piece.
        ++pecas;
        e.QuebraSeCheia(pecas == 3 ? TMomento::TerceiraPeca : TMomento::Observacao);
        // Trimming comes first and drops line breaks at the edges of the piece; those inside
        // become blanks, so the piece stays on one line.
        e.Imp(e.LinhaAtual, m.ColunaObservacao, RemoveQuebraLinha(resto.left(126).trimmed()));
        ++e.LinhaAtual;
    }
    // With a maximum of 3 this is reached from 253 characters on, as 252 still fit in two pieces.
    if (m.MaximoPecas > 0 && pecas == m.MaximoPecas) {
        e.Imp(e.LinhaAtual, m.ColunaObservacao, Temperatura(e.Janela));
        ++e.LinhaAtual;
    }
}

void ImprimeCasmiro(TCertificadoInspecao& j, const TMembroCasmiro& m)
{
    TExecucaoCasmiro e(j, m);
    data::TQuery& rel = e.Relatorio;
    ExigeProdutos(j, rel);
    // The names and the observation below are read from the first row, so this must precede them.
    rel.First();
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    // What follows the products, from copies: the user's memo is only read.
    QString observacao;
    QStringList linhasMemo;
    // Guides keep the names bare for their footers to prefix; certificates get the SIF in the
    // other branch.
    if (m.Guia) {
        e.Consignatario = Digitado(j, "edit_consignatario", e.Col("CONSIGNATARIO"));
        e.Remetente = Digitado(j, "edit_remetente", e.Col("REMETENTE"));
        e.Embarcador = Digitado(j, "edit_embarcador", e.Col("EMBARCADOR"));
        const QString pedido = e.Col("OBSERVACAO_CERTIFICADO").trimmed();
        // Memo "A" and order text "B" become "A B". With an empty memo the outer trim removes the
        // joining blank and leaves "B"; without order text the memo goes in as typed.
        linhasMemo = QuebraPalavras(
            pedido.isEmpty() ? memo : QString(memo.trimmed() + QLatin1Char(' ') + pedido).trimmed(),
            m.LinhasGuia.Largura);
    } else {
        const QString sif = e.Col("SIF_EMPRESA") + QStringLiteral(" - ");
        e.Remetente = sif + Digitado(j, "edit_remetente", e.Col("REMETENTE"));
        const QString consignatario = Texto(j, QStringLiteral("edit_consignatario")).trimmed();
        e.Consignatario = !consignatario.isEmpty() ? consignatario : e.Col("CONSIGNATARIO");
        e.Embarcador = sif + Digitado(j, "edit_embarcador", e.Col("REMETENTE"));
        const QString pedido
            = Coluna(Consulta(j, QStringLiteral("Q_Pedidos")), QStringLiteral("OBSERVACAO_CERTIFICADO"));
        // The trim turns two empty texts into an empty string instead of a lone blank, and
        // PecasCertificado then prints nothing.
        observacao = QString(memo + QLatin1Char(' ') + pedido).trimmed();
        // For a certificate these lines only decide the flag passed to ImprimeSeparador; the
        // pieces print from observacao.
        linhasMemo = LinhasMemo(m.SeparadorPelaObservacao ? observacao : memo);
    }
    const rtl::TDateTime digitada = Data(j, QStringLiteral("edit_data_emissao"));
    // A typed issue date wins; otherwise the first row's date serves every page.
    e.Emissao = digitada > 0 ? digitada : ColunaData(rel, QStringLiteral("DATA_EMISSAO"));

    // Read once for all rows, since MetodoC goes back to the configuration at each call.
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        e.QuebraSeCheia(TMomento::Produtos);
        e.Item();
        rel.Next();
        // Set before the increment, so it names the product line just printed, where "CONTINUA..."
        // would go.
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // The helper gets the page check as a callback, so a break made there still prints this
    // member's footer.
    ImprimeSeparador(e, !linhasMemo.isEmpty(), m.ColunaSeparador, m.Asteriscos,
        [&e] { e.QuebraSeCheia(TMomento::Separador); });
    if (m.Guia) {
        ImprimeLinhasGuia(e, linhasMemo, m.LinhasGuia, [&e] { e.QuebraSeCheia(TMomento::Observacao); });
    } else {
        PecasCertificado(e, observacao);
        e.Imp(e.LinhaAtual, m.ColunaObservacao, QStringLiteral("Temp.: ") + Temperatura(j));
    }
    // Closes the last page, with no page break after it.
    m.Rodape(e, TMomento::Final);
}

} // namespace

// Both pointer levels are dereferenced without a test, here and in the three functions below, so
// neither may be null.
void impressao_certificado_sanitario_casmiro(TCertificadoInspecao** Janela)
{
    ImprimeCasmiro(**Janela, CertificadoCasmiro);
}

void impressao_guia_transito_casmiro(TCertificadoInspecao** Janela)
{
    ImprimeCasmiro(**Janela, GuiaCasmiro);
}

void impressao_certificado_sanitario_casmiro_para(TCertificadoInspecao** Janela)
{
    ImprimeCasmiro(**Janela, CertificadoPara);
}

void impressao_guia_transito_casmiro_para(TCertificadoInspecao** Janela)
{
    ImprimeCasmiro(**Janela, GuiaPara);
}

} // namespace kalder2::printing
