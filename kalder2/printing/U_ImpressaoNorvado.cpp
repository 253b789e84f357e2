/*
 * Prints four inspection documents by writing texts at fixed lines and columns of a form. Each
 * print function builds a TExecucaoNorvado, which carries the window, printer, query, current line
 * and page totals, then walks the query row by row: Corpo prints a row and adds it to the totals,
 * and a full page gets its footer before the next one starts. That order matters because
 * NovaPagina clears the totals the footer prints. After the last row come the memo's observation
 * and the final footer. Two functions load the query themselves; the other two print the rows it
 * already holds.
 */
#include "printing/U_ImpressaoNorvado.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/RelatorioNotas.h"
#include "printing/RodapesPadrao.h"
#include "printing/U_ImpressaoCompacta.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

#include <functional>

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

// The guide's statement. The composition is an ANSI outer join: the SQL
// layer takes no "(+)".
const char* const SqlGuiaNorvado = R"(SELECT TMP.*
, DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS
, DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
, DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
, DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO
FROM (
SELECT
DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO
, PROD.ESPECIE_VOLUME NATUREZA_VOLUME
, EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
, EMPRESA.CIDADE
, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM
, EMPRESA.RAZAO_SOCIAL REMETENTE
, MAX(NVL(NOTA.MARCA, ' ')) MARCA
, MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
, MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
, EMPRESA.ESTABELECIMENTO_ORIGEM
, EMPRESA.RAZAO_SOCIAL EMBARCADOR
, SUBSTR(VORTA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
, ROMANEIO.PLACA_VEICULO
, MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
, MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
, MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI
, MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM
, TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
, ROMANEIO.NUMERO_LACRE
, MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI
, MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM
, DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE
, DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO
, COUNT(*) OVER() QUANTIDADE_TOTAL
, SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL
, NOTA.DATA_EMISSAO
, EMPRESA.SIF
, PROD.SEQUENCIAL_PRODUTO
, PED.SEQUENCIAL_PEDIDO
, PROD.CODIGO_PRODUTO
FROM VORTA_MAT.NOTA_SAIDA NOTA
, VORTA_FIN.CLIENTE
, VORTA_FIS.EMPRESA
, VORTA_VEN.ROMANEIO
, VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM LEFT JOIN VORTA_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO
, VORTA_VEN.PRODUTO PROD
, VORTA_VEN.PEDIDO PED
WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE
AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA
AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE=0)
AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
GROUP BY PROD.DESCRICAO_CERTIFICADO
, PROD.DESCRICAO_FATURAMENTO
, PROD.ESPECIE_VOLUME
, PROD.SEQUENCIAL_PRODUTO
, PROD.CODIGO_PRODUTO
, EMPRESA.CIDADE||' - '||EMPRESA.UF
, EMPRESA.CIDADE
, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO
, EMPRESA.RAZAO_SOCIAL
, EMPRESA.ESTABELECIMENTO_ORIGEM
, EMPRESA.RAZAO_SOCIAL
, ROMANEIO.NUMERO_LACRE
, ROMANEIO.DATA_SAIDA
, ROMANEIO.CODIGO_VEICULO
, ROMANEIO.PLACA_VEICULO
, NOTA.DATA_EMISSAO
, PED.SEQUENCIAL_PEDIDO
, EMPRESA.SIF
, C.QUANTIDADE
, C.PERCENTUAL
, C.DESCRICAO
) TMP ORDER BY CODIGO_PRODUTO)";

// Lets the callers pass column names as plain literals; they are read as Latin-1, so a name must
// stay within that set.
QString Col(const data::TDataSet& Relatorio, const char* Nome)
{
    return Coluna(Relatorio, QLatin1String(Nome));
}

// One run: the page state and the texts fixed before the first line.
struct TExecucaoNorvado
{
    // Binds to the window's own printer and query by reference, so a run moves the window's live
    // cursor and must not outlive the window.
    explicit TExecucaoNorvado(TCertificadoInspecao& J)
        : Janela(J)
        , RDprint2(Impressora(J, QStringLiteral("RDprint2")))
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    rdprint::TRDprint& RDprint2;
    data::TQuery& Relatorio;
    // PrimeiraLinha is the top body line of a page and LinhaAtual the next line to print.
    // UltimaLinha is the line of the last product, where the certificates put CONTINUA...; the
    // guides leave it at zero.
    int PrimeiraLinha = 0;
    int LinhaAtual = 0;
    int UltimaLinha = 0;
    // Totals of the current page alone, not of the whole report.
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    // The consignee is held apart from the query because a footer can be printed when the cursor
    // already stands on a later row.
    QString Remetente, Embarcador, Consignatario;
    rtl::TDateTime Emissao = 0;

    // Body lines taken on this page: with PrimeiraLinha 11 and LinhaAtual 23 the result is 12, a
    // full certificate page.
    int Usadas() const { return LinhaAtual - PrimeiraLinha; }
    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = comp17)
    {
        RDprint2.ImpF(Linha, Coluna, Texto, Fonte);
    }
    // Prints no footer itself and leaves UltimaLinha alone, so whatever belongs to the old page
    // must be written before the call.
    void NovaPagina()
    {
        LinhaAtual = PrimeiraLinha;
        RDprint2.Novapagina();
        TotalPeso = 0;
        TotalQuantidade = 0;
    }
    // The body line of the current row; the row's values join the page totals.
    void Corpo(int ColDescricao, int ColPeso, int ColQuantidade, int LarguraQuantidade, int ColNatureza)
    {
        const double peso = ColunaNumero(Relatorio, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(Relatorio, QStringLiteral("QUANTIDADE"));
        Imp(LinhaAtual, ColDescricao, Col(Relatorio, "DESCRICAO"));
        Imp(LinhaAtual, ColPeso, Peso(peso));
        Imp(LinhaAtual, ColQuantidade, Quantidade(quantidade, LarguraQuantidade));
        Imp(LinhaAtual, ColNatureza, Col(Relatorio, "NATUREZA_VOLUME"));
        // The numbers are summed as read, not as formatted, so rounding in the printed text does
        // not build up in the totals.
        TotalPeso += peso;
        TotalQuantidade += quantidade;
    }
};

// Callers take Remetente and Embarcador from elsewhere only when this returns false. The qualified
// call reaches the four-argument function of the enclosing namespace, not this one.
bool RemetenteSolberra(TExecucaoNorvado& e)
{
    return printing::RemetenteSolberra(e.Janela, e.Relatorio, e.Remetente, e.Embarcador);
}

// Consignee and destination both pass through here in the footers, so one flag of the window
// switches the two together.
QString Diversos(const TCertificadoInspecao& Janela, const QString& Valor)
{
    return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
}

// Reads the query at its current row, so on a page break the transport, destination and seal come
// from the row about to be printed, while the totals belong to the rows already printed.
void RodapeCertificado(TExecucaoNorvado& e)
{
    TCertificadoInspecao& j = e.Janela;
    const data::TDataSet& rel = e.Relatorio;
    TTextosRodape t;
    t.Notas = Col(rel, "NOTAS");
    t.Serie = Texto(j, QStringLiteral("edSerie"));
    t.Peso = e.TotalPeso;
    t.Quantidade = e.TotalQuantidade;
    t.Temperatura = Temperatura(j);
    t.Remetente = Transferencia(j, QStringLiteral("edtRemetente"), e.Remetente);
    t.Consignatario = Diversos(j, e.Consignatario);
    t.Embarcador = Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador);
    t.Transporte = Col(rel, "MEIO_TRANSPORTE");
    t.Destino = Diversos(j, Col(rel, "DESTINO"));
    t.HoraLacre = HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3")));
    t.NumeroLacre = Col(rel, "NUMERO_LACRE");
    t.Vias = ViasImpressas(j);
    // The certificate carries the day of printing; the guide's footer uses the issue date kept in
    // Emissao.
    t.Data = rtl::Date();
    ImprimeRodapeCertificadoPadrao(e.RDprint2, t);
}

void RodapeGuia(TExecucaoNorvado& e)
{
    TCertificadoInspecao& j = e.Janela;
    const data::TDataSet& rel = e.Relatorio;
    const bool transferencia = Marcado(j, QStringLiteral("CheckBox2"));
    TTextosRodape t;
    t.Notas = Col(rel, "NOTAS");
    t.Serie = Texto(j, QStringLiteral("edSerie"));
    t.Peso = e.TotalPeso;
    t.Quantidade = e.TotalQuantidade;
    t.Temperatura = Temperatura(j);
    t.Embarque = Transferencia(j, QStringLiteral("edtPontoEmbarque"), Col(rel, "PONTO_EMBARQUE"));
    t.Remetente = Transferencia(j, QStringLiteral("edtRemetente"), e.Remetente);
    t.Consignatario = Diversos(j, e.Consignatario);
    const QString origem = Col(rel, "ESTABELECIMENTO_ORIGEM");
    // With the transfer box ticked the typed establishment is used as it stands, even when empty.
    // Otherwise the report's own establishment comes first, and an empty one falls back to the
    // inspection number, so a SIF of 123 prints as "S.I.F 123".
    t.Origem = transferencia ? Texto(j, QStringLiteral("edtEstabelecimentoOrigem"))
        : !origem.isEmpty()  ? origem
                             : QStringLiteral("S.I.F ") + Col(rel, "SIF");
    t.Embarcador = Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador);
    t.Transporte = Col(rel, "MEIO_TRANSPORTE");
    t.Destino = Diversos(j, Col(rel, "DESTINO"));
    t.ColunaDestino = j.ImprimeDiversos ? 86 : 84;
    t.HoraLacre = HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3")));
    t.NumeroLacre = Col(rel, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Col(rel, "SIF");
    // With zero copies the field keeps its default value instead of the formatted count.
    if (Valor(j, QStringLiteral("edVias")) > 0)
        t.Vias = ViasImpressas(j);
    t.Cidade = Col(rel, "CIDADE");
    t.Data = e.Emissao;
    ImprimeRodapeGuiaPadrao(e.RDprint2, t);
}

// The guide's observation: a line of asterisks, then "Obs:" and the memo.
QString BufferGuia(const QString& Memo)
{
    return RepeteTexto(QStringLiteral("*"), 126) + QStringLiteral("Obs:") + Memo.trimmed();
}

// After the products: a line of asterisks, then up to three 126-character
// pieces of the memo (from characters 1, 127 and 253). The memo is only read.
void FechoCertificado(TExecucaoNorvado& e, const QString& Memo, const std::function<void()>& QuebraSeCheia)
{
    // With an empty memo and a full page nothing is printed here, so no page is opened just for
    // asterisks. The 12 is the body height of both certificates that call this and must change
    // together with theirs.
    if (!LinhasMemo(Memo).isEmpty() || e.Usadas() < 12) {
        QuebraSeCheia();
        // At the top of a fresh page there are no products above to close off, so the asterisks
        // are left out.
        if (e.LinhaAtual != e.PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 9, RepeteCaractere(QLatin1Char('*'), 73), normal);
            ++e.LinhaAtual;
        }
    }
    const qsizetype n = Memo.trimmed().size();
    // Decides which pieces exist from the trimmed length: 200 characters give two pieces and 253
    // give three. A memo of one character gives none, and text past character 378 is not printed.
    const bool pecas[] = {n > 1, n > 126, n >= 253};
    for (int k = 0; k < 3; ++k) {
        if (!pecas[k])
            continue;
        // Checked before each piece, since the asterisks or an earlier piece may have taken the
        // last body line.
        QuebraSeCheia();
        e.Imp(e.LinhaAtual, 9, RemoveQuebraLinha(Memo.mid(126 * k, 126).trimmed()));
        ++e.LinhaAtual;
    }
}

// QuebraObservacao: a page break after the products also names the company at line 28.
void RodapeCertificadoNorte(TExecucaoNorvado& e, const TLinhaNota& l, bool QuebraObservacao)
{
    TCertificadoInspecao& j = e.Janela;
    const QString empresa = Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("NOME_EMPRESA"));
    TTextosRodape t;
    // The invoice's texts come from the row passed in and not from the query, because at a change
    // of invoice the cursor is already on the next invoice.
    t.Notas = l.Notas;
    t.Serie = Texto(j, QStringLiteral("edSerie"));
    t.Peso = e.TotalPeso;
    t.Quantidade = e.TotalQuantidade;
    t.ColunaQuantidade = 96;
    t.Temperatura = Temperatura(j);
    t.Remetente = l.Remetente;
    t.Consignatario = Diversos(j, e.Consignatario);
    // The shipper here is the company's name from Q_Empresa, not a value of the report row.
    t.Embarcador = empresa;
    t.Transporte = l.Transporte;
    t.Destino = Diversos(j, l.Destino);
    t.HoraLacre = HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3")));
    t.NumeroLacre = l.Lacre;
    t.Vias = ViasImpressas(j);
    t.Data = rtl::Date();
    ImprimeRodapeCertificadoPadrao(e.RDprint2, t);
    if (QuebraObservacao)
        e.Imp(28, 30, empresa);
}

// The Norvado-norte guide footer; Produtos: a page break among the products.
void RodapeGuiaNorte(TExecucaoNorvado& e, bool Produtos)
{
    TCertificadoInspecao& j = e.Janela;
    const data::TDataSet& rel = e.Relatorio;
    e.Imp(24, 22, Col(rel, "NOTAS"));
    e.Imp(24, 52, Texto(j, QStringLiteral("edSerie")));
    e.Imp(24, 76, Peso(e.TotalPeso));
    e.Imp(24, 96, Quantidade(e.TotalQuantidade, 10));
    e.Imp(24, 116, Temperatura(j));
    e.Imp(26, 86, Col(rel, "REMETENTE"));
    e.Imp(27, 86, Diversos(j, e.Consignatario));
    e.Imp(28, Produtos ? 24 : 30, Col(rel, "ESTABELECIMENTO_ORIGEM"));
    e.Imp(28, 86, Col(rel, "EMBARCADOR"));
    e.Imp(29, 28, Col(rel, "MEIO_TRANSPORTE"));
    e.Imp(29, 86, Diversos(j, Col(rel, "DESTINO")));
    e.Imp(30, 30, HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3"))));
    e.Imp(30, 86, Col(rel, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Col(rel, "SIF"));
    e.Imp(31, 61, ViasImpressas(j));
    // Read once, so day, month and year belong to the same date even when printing runs past
    // midnight.
    const rtl::TDateTime hoje = rtl::Date();
    e.Imp(34, 78, Dia(hoje), normal);
    e.Imp(34, 88, Mes(hoje), normal);
    e.Imp(34, 128, Ano(hoje, false), normal);
}

} // namespace

// The orders come from the rows of VORTA.CLAUSULA_IN with CHAVE 0, which must be in place before
// Open or the result is empty. A product with a composition gives a row per distinct composition
// line: with QUANTIDADE 2 and PERCENTUAL 30, a quantity of 10 and a weight of 200 become 20 and
// 60. A null or zero composition value leaves the plain sum.
void RecarregaRelatorio(data::TQuery& Relatorio)
{
    Relatorio.Close();
    Relatorio.SQL().SetText(QString::fromUtf8(SqlGuiaNorvado));
    Relatorio.Open();
}

// Prints the rows already in Q_Relatorio without loading them, so the query must have been opened
// for the wanted orders beforehand.
void impressao_certificado_sanitario_norvado(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    data::TQuery& rel = e.Relatorio;
    ExigeProdutos(j, rel);
    rel.First();
    // Taken from the first row and kept for every page of the run.
    e.Consignatario = Col(rel, "CONSIGNATARIO");
    if (!RemetenteSolberra(e)) {
        e.Remetente = Col(rel, "REMETENTE");
        e.Embarcador = Col(rel, "EMBARCADOR");
    }
    e.PrimeiraLinha = 11;
    e.LinhaAtual = 11;
    e.UltimaLinha = 11;
    const int linhasPorPagina = 12;
    auto quebraSeCheia = [&] {
        if (e.Usadas() < linhasPorPagina)
            return;
        RodapeCertificado(e);
        e.Imp(e.UltimaLinha, 124, QStringLiteral("CONTINUA..."));
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        quebraSeCheia();
        e.Corpo(9, 76, 97, 10, 110);
        rel.Next();
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // The same page check is handed on, so the memo's pieces can also move to a new page with the
    // footer and the continuation mark in place.
    FechoCertificado(e, Texto(j, QStringLiteral("Memo1")), quebraSeCheia);
    RodapeCertificado(e);
}

void impressao_guia_transito_norvado(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    data::TQuery& rel = e.Relatorio;
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    TBufferObservacao buffer(BufferGuia(memo), 126);
    // Rounds up to whole lines of 126. The asterisks and "Obs:" take 130 characters, so a memo of
    // 100 gives (230 + 125) / 126 = 2 lines, and one of 123 gives 3.
    const int linhasObservacao = memo.trimmed().isEmpty() ? 0 : int((BufferGuia(memo).size() + 125) / 126);
    // The reload comes before the product check and before First, so that both work on the guide's
    // own rows.
    RecarregaRelatorio(rel);
    ExigeProdutos(j, rel);
    rel.First();
    const QString consignatario = Texto(j, QStringLiteral("edit_consignatario"));
    e.Consignatario = !consignatario.trimmed().isEmpty() ? consignatario : Col(rel, "CONSIGNATARIO");
    const rtl::TDateTime emissao = Data(j, QStringLiteral("edit_data_emissao"));
    // A date of zero or less counts as not filled in, and today's date takes its place.
    e.Emissao = emissao > 0 ? emissao : rtl::Date();
    if (!RemetenteSolberra(e)) {
        // For sender and shipper a typed value wins over the report, and one made of spaces counts
        // as empty.
        e.Remetente = TextoOu(j, QStringLiteral("edit_remetente"), QString());
        if (e.Remetente.trimmed().isEmpty())
            e.Remetente = Col(rel, "REMETENTE");
        e.Embarcador = Texto(j, QStringLiteral("edit_embarcador"));
        if (e.Embarcador.trimmed().isEmpty())
            e.Embarcador = Col(rel, "EMBARCADOR");
    }
    e.PrimeiraLinha = 12;
    e.LinhaAtual = 12;
    const int linhasPorPagina = 15;
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        // Tests for equality, so it relies on the body landing on exactly 15 lines, whether by
        // products alone or by products and observation together.
        if (e.Usadas() == linhasPorPagina) {
            RodapeGuia(e);
            e.NovaPagina();
        }
        e.Corpo(5, 76, 96, 9, 115);
        ++e.LinhaAtual;
        // The observation block ends on the page's last body line.
        if (linhasObservacao > 0 && e.Usadas() == linhasPorPagina - linhasObservacao) {
            while (buffer.Tamanho() > 1) {
                e.Imp(e.LinhaAtual, 5, buffer.ProximaLinha());
                ++e.LinhaAtual;
            }
            // The loop above used the text up; a new buffer lets the next page print the
            // observation from its beginning.
            buffer = TBufferObservacao(BufferGuia(memo), 126);
        }
        rel.Next();
        VerificaDiversos(j, metodoC);
    }
    // Without a memo, one line of asterisks closes the products, provided the page has products
    // and a free line.
    if (memo.trimmed().isEmpty() && e.Usadas() < linhasPorPagina && e.LinhaAtual != e.PrimeiraLinha) {
        e.Imp(e.LinhaAtual, 5, RepeteCaractere(QLatin1Char('*'), 74), normal);
        ++e.LinhaAtual;
    }
    while (memo.trimmed().size() > 1 && e.Usadas() < linhasPorPagina) {
        e.Imp(e.LinhaAtual, 5, buffer.ProximaLinha());
        ++e.LinhaAtual;
    }
    RodapeGuia(e);
}

void impressao_certificado_sanitario_norvadonorte(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    // The selection must come before the report is loaded, because the load is meant to bring the
    // orders chosen in the grid.
    SelecionaPedidosGrade(j);
    data::TQuery& rel = e.Relatorio;
    CarregaRelatorioNotas(rel, TRelatorioNotas::Guia);
    ExigeProdutos(j, rel);

    e.PrimeiraLinha = 11;
    e.LinhaAtual = 11;
    e.UltimaLinha = 11;
    rel.First();
    // Compared as a number to detect a change of invoice, so the rows of one invoice must be next
    // to each other.
    double nota = ColunaNumero(rel, QStringLiteral("NOTAS"));
    e.Consignatario = Col(rel, "CONSIGNATARIO");
    TLinhaNota ultima = LinhaNota(rel);
    bool produtos = true;
    auto quebraSeCheia = [&] {
        if (e.Usadas() < 12)
            return;
        RodapeCertificadoNorte(e, LinhaNota(rel), !produtos);
        e.Imp(e.UltimaLinha, 124, QStringLiteral("CONTINUA..."));
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        // A certificate per invoice: its footer shows the invoice's last row.
        const double notaLinha = ColunaNumero(rel, QStringLiteral("NOTAS"));
        if (notaLinha != nota) {
            // Fifteen digits keep a long number whole: 1234567 prints as such, where the default
            // six digits would give 1.23457e+06.
            ultima.Notas = QString::number(nota, 'g', 15);
            RodapeCertificadoNorte(e, ultima, false);
            e.NovaPagina();
            // Invoice and consignee change only after the old page's footer, which still needs the
            // previous consignee.
            nota = notaLinha;
            e.Consignatario = Col(rel, "CONSIGNATARIO");
        }
        quebraSeCheia();
        e.Corpo(9, 76, 97, 10, 110);
        // Copied before Next, as the footer at a change of invoice must describe the row just
        // printed.
        ultima = LinhaNota(rel);
        rel.Next();
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    produtos = false;
    FechoCertificado(e, Texto(j, QStringLiteral("Memo1")), quebraSeCheia);
    RodapeCertificadoNorte(e, LinhaNota(rel), false);
}

// Like the certificate without invoices, this prints the rows the query already holds; the typed
// consignee and sender edits are not consulted.
void impressao_guia_transito_norvadonorte(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    data::TQuery& rel = e.Relatorio;
    ExigeProdutos(j, rel);
    rel.First();
    e.Consignatario = Col(rel, "CONSIGNATARIO");
    e.PrimeiraLinha = 11;
    e.LinhaAtual = 11;
    // Produtos is passed on to the footer, which places the establishment differently for a break
    // among the products than for one in the observation.
    auto quebraSeCheia = [&](bool Produtos) {
        if (e.Usadas() < 12)
            return;
        RodapeGuiaNorte(e, Produtos);
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        quebraSeCheia(true);
        e.Corpo(9, 76, 97, 9, 110);
        rel.Next();
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // The observation is wrapped from a copy of the memo, filled with " X"
    // pairs to eight lines; the user's memo is never written.
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    if (!LinhasMemo(memo).isEmpty() || e.Usadas() < 12) {
        quebraSeCheia(false);
        if (e.LinhaAtual != e.PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 9, RepeteCaractere(QLatin1Char('*'), 74), normal);
            ++e.LinhaAtual;
        }
    }
    const QStringList linhas
        = QuebraPalavras(memo.trimmed() + RepeteTexto(QStringLiteral(" X"), 584), 74).mid(0, 8);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        quebraSeCheia(false);
        // The label is repeated at the top of a new page, so a continued observation can still be
        // recognised.
        if (i == 0 || e.LinhaAtual == e.PrimeiraLinha)
            e.Imp(e.LinhaAtual, 9, QStringLiteral("OBS:"), normal);
        e.Imp(e.LinhaAtual, 9, QLatin1Char(' ') + JustificaTexto(linhas.at(i), 74), normal);
        ++e.LinhaAtual;
    }
    RodapeGuiaNorte(e, false);
}

} // namespace kalder2::printing
