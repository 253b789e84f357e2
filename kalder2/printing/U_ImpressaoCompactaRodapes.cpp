/*
 * Prints the certificates and guides whose footers are drawn by functions of their own instead of
 * a cell table. A public routine names its row in Membros, and ImprimeCompactoRodape runs it:
 * captures, batch stamping, product rows with page breaks, one of three ways to close the body,
 * and the last footer. It borrows TExecucaoCompacta, CapturaCompacta and CarimbaLotes from the
 * compact skeleton but has its own page break, since the place of "CONTINUA..." differs by member.
 * Some footers read the run; others receive only the window, where the row loop also stores the
 * consignee, the destination and the page totals.
 */
#include "printing/U_ImpressaoCompactaRodapes.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

using C = TCapturaCompacta;
using F = TFechoCompacto;
using K = TContinuaCompacta;

QString Col(const TExecucaoCompacta& e, const char* Nome)
{
    return Coluna(e.Relatorio, QLatin1String(Nome));
}

// The Derrano footer, at fixed lines below the body area; no quantity total.
void RodapeDerrano(TExecucaoCompacta& e)
{
    TCertificadoInspecao& j = e.Janela;
    e.Imp(38, 20, Notas(j, e.Relatorio));
    e.Imp(38, 78, Texto(j, QStringLiteral("edSerie")));
    e.Imp(38, 93, Peso(e.TotalPeso));
    e.Imp(38, 130, Temperatura(j));
    e.Imp(41, 29, Transferencia(j, QStringLiteral("edtPontoEmbarque"), Col(e, "PONTO_EMBARQUE")));
    e.Imp(41, 96, Transferencia(j, QStringLiteral("edtRemetente"), e.Remetente));
    e.Imp(42, 28, Transferencia(j, QStringLiteral("edtMarca"), Col(e, "MARCA")));
    e.Imp(42, 98, Consignatario(j, e.Consignatario));
    if (Marcado(j, QStringLiteral("CheckBox2")) || !MetodoC(j))
        e.Imp(43, 35, Origem(j, e.Relatorio));
    e.Imp(43, 95, Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador));
    e.Imp(44, 28, Col(e, "MEIO_TRANSPORTE"));
    e.Imp(44, 93, Destino(j, e.Relatorio));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(45, 43, HoraLacre(hora));
    e.Imp(46, 25, Col(e, "NUMERO_LACRE"));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.Imp(47, 94, ViasImpressas(j));
    e.Imp(51, 67, AlinhaDireita(Col(e, "CIDADE"), 24), normal);
    e.Imp(51, 115, Dia(e.Emissao), normal);
    e.Imp(51, 124, Mes(e.Emissao), normal);
    e.Imp(51, 152, Ano(e.Emissao, true), normal);
}

// The Ilvetta-Cravelia footer: under 'METODO_C' the SIF numbers after
// "S.I.F.", the order's observation and the date one line higher.
void RodapeIlvettaCravelia(TExecucaoCompacta& e)
{
    TCertificadoInspecao& j = e.Janela;
    const bool m = MetodoC(j);
    e.Imp(24, 20, Notas(j, e.Relatorio));
    e.Imp(24, 50, Texto(j, QStringLiteral("edSerie")));
    e.Imp(24, 68, Peso(e.TotalPeso));
    e.Imp(24, 91, Quantidade(e.TotalQuantidade));
    e.Imp(24, 107, Temperatura(j));
    e.Imp(26, 21, Transferencia(j, QStringLiteral("edtPontoEmbarque"), Col(e, "PONTO_EMBARQUE")));
    e.Imp(26, 84, Transferencia(j, QStringLiteral("edtRemetente"), e.Remetente));
    e.Imp(27, 20, Transferencia(j, QStringLiteral("edtMarca"), Col(e, "MARCA")));
    e.Imp(27, 85, Consignatario(j, e.Consignatario));
    if (Marcado(j, QStringLiteral("CheckBox2")) || !m)
        e.Imp(28, 22, Origem(j, e.Relatorio));
    if (m) {
        e.Imp(28, 28, QStringLiteral("S.I.F."));
        ImprimeListaSif(j, 28, 33, QStringLiteral(" "));
    } else {
        ImprimeListaSif(j, 28, 47, QStringLiteral(","));
    }
    e.Imp(28, 84, Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador));
    e.Imp(29, 20, Col(e, "MEIO_TRANSPORTE"));
    e.Imp(29, 79, Destino(j, e.Relatorio));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(30, 31, HoraLacre(hora));
    e.Imp(30, 83, Col(e, "NUMERO_LACRE"));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.Imp(31, m ? 55 : 59, ViasImpressas(j));
    const QString cidade = AlinhaDireita(Col(e, "CIDADE"), 24);
    if (m) {
        const QString observacao = Col(e, "OBSERVACAO_CERTIFICADO");
        if (!observacao.trimmed().isEmpty()) {
            e.Imp(32, 10, RemoveQuebraLinha(observacao.left(82).trimmed()));
            if (!observacao.mid(82).trimmed().isEmpty())
                e.Imp(33, 10, RemoveQuebraLinha(observacao.mid(82, 82).trimmed()));
        }
        e.Imp(34, 20, cidade, normal);
        e.Imp(34, 70, Dia(e.Emissao), normal);
        e.Imp(34, 90, Mes(e.Emissao), normal);
        e.Imp(34, 115, Ano(e.Emissao, false), normal);
    } else {
        e.Imp(35, 40, cidade, normal);
        e.Imp(35, 81, Dia(e.Emissao), normal);
        e.Imp(35, 91, Mes(e.Emissao), normal);
        e.Imp(36, 120, Ano(e.Emissao, true), normal);
    }
}

// Adapts a footer that takes only the window to the RodapeProprio signature, so the line counter
// and totals in e do not reach it.
void RodapeCertificadoMuravi(TExecucaoCompacta& e)
{
    ImprimeRodapeCertificadoMuravi(e.Janela);
}

// The two guides with a page structure choose their footer anew each time.
void RodapeGuiaMuravi(TExecucaoCompacta& e)
{
    if (RodapeResumido(e.Janela))
        ImprimeRodapeGuiaResumido(e.Janela);
    else
        ImprimeRodapeGuiaMuravi(e.Janela);
}

void RodapeGuiaIlvetta(TExecucaoCompacta& e)
{
    if (RodapeResumido(e.Janela))
        ImprimeRodapeGuiaResumido(e.Janela);
    else
        ImprimeRodapeGuiaIlvetta(e.Janela);
}

void RodapeGuiaBrenzal(TExecucaoCompacta& e)
{
    ImprimeRodapeGuiaBrenzal(e.Janela);
}

// A guide whose products fill the page, with no "CONTINUA...", and whose
// body closes on the memo's lines: a row of its own numbers.
struct TGuiaLinhasMemo
{
    struct TColunas
    {
        int Descricao, Peso, Quantidade, Natureza;
    };
    // Tamanho is the number of asterisks and Coluna where they start. Limite is the count of body
    // lines from which the asterisk line is left out when there is no memo. The table fills these
    // structs by position, so the order of the fields matters.
    struct TAsteriscos
    {
        int Tamanho, Coluna, Limite;
    };
    const char* Rotina;
    int PrimeiraLinha, LinhasPorPagina;
    TColunas Colunas;
    C Captura;
    void (*Rodape)(TExecucaoCompacta&);
    TAsteriscos Asteriscos;
    TConsignatarioCompacto Consignatario = TConsignatarioCompacto::Membro;
    bool ObservacaoPedido = false;
};

// Spreads the short row over a full member. LinhasProdutos equals LinhasPorPagina because no line
// has to be kept for a "CONTINUA...". Fields not set here keep their defaults, such as a quantity
// width of 9 and no batch tag.
constexpr TMembroRodape GuiaLinhasMemo(const TGuiaLinhasMemo& g)
{
    TMembroRodape m;
    m.Base.Rotina = g.Rotina;
    m.Base.PrimeiraLinha = g.PrimeiraLinha;
    m.Base.LinhasPorPagina = g.LinhasPorPagina;
    m.Base.ColDescricao = g.Colunas.Descricao;
    m.Base.ColPeso = g.Colunas.Peso;
    m.Base.ColQuantidade = g.Colunas.Quantidade;
    m.Base.ColNatureza = g.Colunas.Natureza;
    m.Base.Captura = g.Captura;
    m.Base.RodapeProprio = g.Rodape;
    m.LinhasProdutos = g.LinhasPorPagina;
    m.Continua = K::Nenhum;
    m.Fecho = F::LinhasMemo;
    m.Asteriscos = g.Asteriscos.Tamanho;
    m.ColunaAsteriscos = g.Asteriscos.Coluna;
    m.LimiteAsteriscos = g.Asteriscos.Limite;
    m.Consignatario = g.Consignatario;
    m.ObservacaoPedido = g.ObservacaoPedido;
    return m;
}

const TMembroRodape Membros[] = {
    {.Base = {.Rotina = "impressao_certificado_sanitario_derrano",
         .PrimeiraLinha = 15,
         .LinhasPorPagina = 22,
         .ColDescricao = 7,
         .ColPeso = 93,
         .ColQuantidade = 113,
         .ColNatureza = 130,
         .LarguraQuantidade = 12,
         .Continua = {0, 135},
         .LarguraObservacao = 150,
         .ColunaObservacao = 7,
         .Captura = C::Digitada,
         .RodapeProprio = RodapeDerrano,
         .TagLote = "/*PRG# 6111*/"},
        .LinhasProdutos = 22,
        .Continua = K::UltimaLinha,
        .ContinuaObservacao = {37, 135},
        .Fecho = F::Pecas,
        .Validade = true},
    {.Base = {.Rotina = "impressao_guia_transito_derrano",
         .PrimeiraLinha = 15,
         .LinhasPorPagina = 22,
         .ColDescricao = 7,
         .ColPeso = 93,
         .ColQuantidade = 113,
         .ColNatureza = 130,
         .LarguraQuantidade = 9,
         .Continua = {0, 135},
         .LarguraObservacao = 150,
         .ColunaObservacao = 7,
         .Captura = C::Digitada,
         .RodapeProprio = RodapeDerrano},
        .LinhasProdutos = 21,
        .Continua = K::LinhaAtual,
        .ContinuaObservacao = {37, 135},
        .Fecho = F::Pecas,
        .Validade = true},
    GuiaLinhasMemo({"impressao_guia_transito_ilvetta_cravelia", 11, 12, {2, 68, 92, 108}, C::Digitada,
        RodapeIlvettaCravelia, {76, 2, 12}}),
    {.Base = {.Rotina = "impressao_certificado_sanitario_muravi",
         .PrimeiraLinha = 12,
         .LinhasPorPagina = 10,
         .ColDescricao = 20,
         .ColPeso = 98,
         .ColQuantidade = 117,
         .ColNatureza = 137,
         .LarguraQuantidade = 12,
         .Continua = {0, 140},
         .LarguraObservacao = 126,
         .ColunaObservacao = 15,
         .Captura = C::PrimeiraLinha,
         .RodapeProprio = RodapeCertificadoMuravi,
         .TagLote = "/*PRG# 6111*/"},
        .LinhasProdutos = 10,
        .Continua = K::UltimaLinha,
        .Fecho = F::PecasMemo,
        .Asteriscos = 89,
        .ColunaAsteriscos = 15,
        .LimiteAsteriscos = 10,
        .DeslocaMetodoC = true,
        .Finalizado = 10},
    GuiaLinhasMemo({"impressao_guia_transito_muravi", 13, 9, {10, 71, 92, 108}, C::PrimeiraLinha,
        RodapeGuiaMuravi, {73, 8, 9}, TConsignatarioCompacto::Digitado}),
    GuiaLinhasMemo({"ImpressaoGuiaTransitoIlvetta", 11, 12, {10, 68, 92, 108}, C::PrimeiraLinha,
        RodapeGuiaIlvetta, {73, 8, 12}}),
    // The form's footer starts at line 27: a page holds the products of lines 15 to 26.
    GuiaLinhasMemo({"impressao_guia_transito_brenzal", 15, 12, {7, 80, 101, 117}, C::PrimeiraLinha,
        RodapeGuiaBrenzal, {73, 6, 9}, TConsignatarioCompacto::DigitadoAparado, true}),
};

// Rotina must match the name of a Membros row exactly, capitals included, because the lookup
// result is dereferenced at once. Janela must lead to a live window through both pointers.
void Imprime(TCertificadoInspecao** Janela, const char* Rotina)
{
    ImprimeCompactoRodape(**Janela, *MembroRodape(QLatin1String(Rotina)));
}

} // namespace

// Both conditions must hold in the query's current row: the flag equal to 1 and the freight sum
// equal to 0.
bool RodapeResumido(const TCertificadoInspecao& Janela)
{
    const data::TQuery& dados = Consulta(Janela, QStringLiteral("Q_Verifica_Imprime_Dados"));
    return ColunaNumero(dados, QStringLiteral("IMPRIME_DADOS_CERTIFICADO")) == 1
        && ColunaNumero(dados, QStringLiteral("SOMA_FRETE_NOTA")) == 0;
}

// The result points into the static table, so the caller may keep it and must not free it.
const TMembroRodape* MembroRodape(const QString& Rotina)
{
    for (const TMembroRodape& m : Membros) {
        if (Rotina == QLatin1String(m.Base.Rotina))
            return &m;
    }
    return nullptr;
}

void ImprimeCompactoRodape(TCertificadoInspecao& Janela, const TMembroRodape& Membro)
{
    const TMembroCompacto& base = Membro.Base;
    TExecucaoCompacta e(Janela, base);
    data::TQuery& rel = e.Relatorio;
    ExigeProdutos(Janela, rel);
    const bool metodoC = MetodoC(Janela);
    // Moves the body columns ten to the left: with the Muravi certificate under this method, the
    // description goes from column 20 to 10 and the weight from 98 to 88.
    const int d = Membro.DeslocaMetodoC && metodoC ? -10 : 0;

    // Captures. The observation is a copy: the user's memo is never written.
    e.LinhaAtual = base.PrimeiraLinha;
    rel.First();
    CapturaCompacta(e);
    const QString digitado = Texto(Janela, QStringLiteral("edit_consignatario"));
    // First-row capture ignores the typed consignee, so these two settings put it back. Digitado
    // keeps the outer blanks and DigitadoAparado drops them; a blank edit leaves the captured
    // name.
    if (Membro.Consignatario == TConsignatarioCompacto::Digitado && !digitado.trimmed().isEmpty())
        e.Consignatario = digitado;
    if (Membro.Consignatario == TConsignatarioCompacto::DigitadoAparado && !digitado.trimmed().isEmpty())
        e.Consignatario = digitado.trimmed();
    QString memo = Texto(Janela, QStringLiteral("Memo1"));
    if (Membro.ObservacaoPedido) {
        // Read here while the report is still on its first row. The outer trim removes the joining
        // blank when the memo is empty.
        const QString pedido = Coluna(rel, QStringLiteral("OBSERVACAO_CERTIFICADO")).trimmed();
        if (!pedido.isEmpty())
            memo = QString(memo.trimmed() + QLatin1Char(' ') + pedido).trimmed();
    }

    CarimbaLotes(Janela, TipoDocumento(Janela), base.TagLote);

    int ultimaLinha = base.PrimeiraLinha;
    // The order matters: the footer needs the page totals, and the word must be printed before
    // LinhaAtual is reset and the page changes. A fixed position wins over the member's setting,
    // and with Nenhum and no fixed position no word is printed.
    auto quebra = [&](TContinuaCompacta continua, const TPosicao& fixa) {
        base.RodapeProprio(e);
        if (fixa.Linha > 0)
            e.Imp(fixa.Linha, fixa.Coluna, QStringLiteral("CONTINUA..."));
        else if (continua == TContinuaCompacta::LinhaAtual)
            e.Imp(e.LinhaAtual, base.Continua.Coluna + d, QStringLiteral("CONTINUA..."));
        else if (continua == TContinuaCompacta::UltimaLinha)
            e.Imp(ultimaLinha, base.Continua.Coluna + d, QStringLiteral("CONTINUA..."));
        e.LinhaAtual = base.PrimeiraLinha;
        e.RDprint1.Novapagina();
        e.TotalQuantidade = 0;
        e.TotalPeso = 0;
    };
    // A page is full when the next Linhas lines would not fit above the footer.
    auto cheia = [&](int Limite, int Linhas) { return e.LinhaAtual - base.PrimeiraLinha + Linhas > Limite; };
    auto quebraObservacao = [&] {
        if (cheia(base.LinhasPorPagina, 1))
            quebra(Membro.Continua, Membro.ContinuaObservacao);
    };

    // Product rows; a product and its validity line stay on one page.
    const bool validade = Membro.Validade && Marcado(Janela, QStringLiteral("CheckBox1"));
    int produtos = 0;
    while (!rel.Eof()) {
        const QString textoValidade
            = validade ? Coluna(rel, QStringLiteral("producao_validade_produto")).trimmed() : QString();
        const int linhas = textoValidade.isEmpty() ? 1 : 2;
        if (cheia(Membro.LinhasProdutos, linhas))
            quebra(Membro.Continua, {});
        const double peso = ColunaNumero(rel, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(rel, QStringLiteral("QUANTIDADE"));
        e.Imp(e.LinhaAtual, base.ColDescricao + d, Coluna(rel, QStringLiteral("DESCRICAO")));
        e.Imp(e.LinhaAtual, base.ColPeso + d, Peso(peso));
        e.Imp(e.LinhaAtual, base.ColQuantidade + d, Quantidade(quantidade, base.LarguraQuantidade));
        e.Imp(e.LinhaAtual, base.ColNatureza + d, Coluna(rel, QStringLiteral("NATUREZA_VOLUME")));
        if (linhas == 2) {
            ++e.LinhaAtual;
            e.Imp(e.LinhaAtual, base.ColunaObservacao,
                textoValidade
                    + RepeteCaractere(QLatin1Char('*'), base.LarguraObservacao - int(textoValidade.size())));
        }
        // Taken after the validity line, so "CONTINUA..." and "FINALIZADO" go beside the last line
        // the product used.
        ultimaLinha = e.LinhaAtual;
        e.TotalQuantidade += quantidade;
        e.TotalPeso += peso;
        rel.Next();
        ++e.LinhaAtual;
        ++produtos;
        Janela.UltimoConsignatario = e.Consignatario;
        Janela.UltimoDestino = e.Destino;
        Janela.TotalQuantidadeAcumulada = e.TotalQuantidade;
        Janela.TotalPesoAcumulado = e.TotalPeso;
        VerificaDiversos(Janela, metodoC);
    }
    if (Membro.Finalizado > 0 && produtos >= Membro.Finalizado)
        e.Imp(ultimaLinha, base.Continua.Coluna + d, QStringLiteral("FINALIZADO   "));

    if (Membro.Fecho == TFechoCompacto::Pecas) {
        QString observacao = JuntaLinhas(memo.trimmed());
        if (!observacao.trimmed().isEmpty())
            observacao = QStringLiteral("OBS: ") + observacao;
        for (const QString& peca : PecasComAsteriscos(observacao, base.LarguraObservacao)) {
            quebraObservacao();
            e.Imp(e.LinhaAtual, base.ColunaObservacao, peca);
            ++e.LinhaAtual;
        }
        while (!cheia(base.LinhasPorPagina, 1)) {
            e.Imp(e.LinhaAtual, base.ColunaObservacao,
                RepeteCaractere(QLatin1Char('*'), base.LarguraObservacao));
            ++e.LinhaAtual;
        }
        base.RodapeProprio(e);
        return;
    }

    // The memo's lines, wrapped to end where the asterisk line ends: a line
    // typed as one paragraph is printed whole within the form's columns.
    const int larguraMemo = Membro.ColunaAsteriscos + Membro.Asteriscos - 12;
    const QStringList linhasMemo
        = Membro.Fecho == TFechoCompacto::LinhasMemo ? QuebraPalavras(memo, larguraMemo) : LinhasMemo(memo);
    // Without memo lines the asterisks appear only while the body is short of the limit. Where the
    // limit equals the page's lines, as with 12 and 12 for Ilvetta, a full page is not broken just
    // to print them.
    if (!linhasMemo.isEmpty() || e.LinhaAtual - base.PrimeiraLinha < Membro.LimiteAsteriscos) {
        quebraObservacao();
        // After a break the separator would open the new page with nothing above it to separate,
        // so it is skipped.
        if (e.LinhaAtual != base.PrimeiraLinha) {
            e.Imp(e.LinhaAtual, Membro.ColunaAsteriscos + d,
                RepeteCaractere(QLatin1Char('*'), Membro.Asteriscos), normal);
            ++e.LinhaAtual;
        }
    }
    if (Membro.Fecho == TFechoCompacto::LinhasMemo) {
        for (qsizetype i = 0; i < linhasMemo.size(); ++i) {
            quebraObservacao();
            // The label is repeated on the first body line of a new page. It takes the six columns
            // that the blanks before the text leave free.
            if (i == 0 || e.LinhaAtual == base.PrimeiraLinha)
                e.Imp(e.LinhaAtual, 6, QStringLiteral("OBS : "), normal);
            e.Imp(e.LinhaAtual, 6, QStringLiteral("      ") + linhasMemo.at(i), normal);
            ++e.LinhaAtual;
        }
    } else {
        // At most three pieces of the memo's text, from characters 1, 127 and 253.
        const qsizetype n = memo.trimmed().size();
        const qsizetype inicios[] = {0, 126, 252};
        const qsizetype minimos[] = {1, 126, 253};
        // A memo of 200 characters passes the first two minimums and stops at 253, so it prints
        // two pieces. With the Muravi width of 126, nothing after character 378 is printed.
        for (int k = 0; k < 3; ++k) {
            if (n <= minimos[k])
                break;
            quebraObservacao();
            e.Imp(e.LinhaAtual, base.ColunaObservacao + d,
                RemoveQuebraLinha(memo.mid(inicios[k], base.LarguraObservacao).trimmed()));
            ++e.LinhaAtual;
        }
    }
    // These two ways of closing add no filler, so unused body lines stay blank above the footer.
    base.RodapeProprio(e);
}

void impressao_certificado_sanitario_derrano(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_derrano");
}

void impressao_guia_transito_derrano(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_derrano");
}

void impressao_guia_transito_ilvetta_cravelia(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_ilvetta_cravelia");
}

void impressao_certificado_sanitario_muravi(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_muravi");
}

void impressao_guia_transito_muravi(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_muravi");
}

void ImpressaoGuiaTransitoIlvetta(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "ImpressaoGuiaTransitoIlvetta");
}

// With no observation and nine or more products on the last page, the asterisk line is left out:
// after nine, 24 - 15 = 9 is no longer below the limit of 9.
void impressao_guia_transito_brenzal(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_brenzal");
}

} // namespace kalder2::printing
