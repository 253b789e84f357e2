/*
 * Prints an inspection document from the rows of the host window's report, with a TMembroEstendido
 * supplying the positions and the quirks. ImprimeEstendido checks the window, asks the database
 * whether the order has an edible product and picks the geometry by the answer, then writes rows,
 * observation and footers. TExecucaoEstendida carries the header values, current line and page
 * totals between these steps and adds the member's column shift to each text. The header must be
 * complete before the first footer, and a page's totals are cleared after its footer has used
 * them. On the way the order's lots are stamped in the database with the document's type and
 * number.
 */
#include "printing/extended/U_ImpressaoEstendida.h"

#include "printing/LeituraJanela.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Consultas.h"
#include "common/Rotinas.h"
#include "common/U_VORTA.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"

#include <memory>

namespace kalder2::printing {

namespace {

// Caps both the text and the lines reserved for it, so the two stay in step: at width 120 the text
// is cut to 960 characters, which is 8 full lines.
constexpr int kMaximoLinhasObservacao = 8;
constexpr int kColunaCorpo = 8;

// What the family reads of the host window: each is looked up before the
// first line is printed or a batch stamped, so a window that lacks one fails
// before the print has begun.
const char* const kComponentes[]
    = {"Q_Relatorio", "Q_Empresa", "Q_Verifica_Imprime_Dados", "RDprint1", "AdrockRadioGroup1", "edSerie",
        "edGrau1", "edGrau2", "edVias", "edit_notas", "edit_consignatario", "edit_destino", "edit_embarcador",
        "edit_remetente", "edit_data_emissao", "AdrockDateTimeEdit3", "EdtSIF", "CheckBox2",
        "edtPontoEmbarque", "edtRemetente", "edtMarca", "edtEstabelecimentoOrigem", "edtEmbarcador", "Memo1"};

// The components found are not used; the lookup is made so that a missing one fails here. A
// component newly read by this family belongs in the list too.
void VerificaComponentes(const TCertificadoInspecao& Janela)
{
    for (const char* nome : kComponentes)
        Janela.Componente<rtl::TComponent>(QLatin1String(nome));
}

int ColunaInteiro(const data::TDataSet& Dados, const char* Nome)
{
    return Dados.FieldByName(QLatin1String(Nome))->AsInteger();
}

void Configura(rdprint::TRDprint& Impressora, const rdprint::TGeometria& Geometria)
{
    Impressora.SetTamanhoQteLPP(Geometria.Lpp);
    Impressora.SetTamanhoQteLinhas(Geometria.QtdeLinhas);
    Impressora.SetTamanhoQteColunas(Geometria.QtdeColunas);
    Impressora.SetFonteTamanhoPadrao(Geometria.Fonte);
}

// The edit's text when its trimmed text is not empty, else the report's column.
QString DigitadoOu(
    const TCertificadoInspecao& Janela, const char* Edit, const data::TDataSet& Relatorio, const char* Campo)
{
    // Trimming serves the test alone: an edit holding just blanks falls back to the report, but
    // typed text is returned with its own spaces.
    const QString digitado = Texto(Janela, QLatin1String(Edit));
    return !digitado.trimmed().isEmpty() ? digitado : Coluna(Relatorio, QLatin1String(Campo));
}

// The memo, a blank and the current row's order observation, trimmed, cut
// to the lines the body can reserve (a longer text would not end).
QString TextoObservacao(const TExecucaoEstendida& e)
{
    QString memo = Texto(e.Janela, QStringLiteral("Memo1"));
    // The whole text is trimmed again below, so this flag decides only whether blanks at the
    // memo's end remain between it and the order's observation.
    if (!e.Membro.MemoSemTrim)
        memo = memo.trimmed();
    const QString texto
        = memo + QLatin1Char(' ') + Coluna(e.Relatorio, QStringLiteral("OBSERVACAO_CERTIFICADO"));
    // Trimming comes before the cut, so outer blanks don't use up room. With memo and observation
    // both empty the result is empty and no line is reserved.
    return texto.trimmed().left(kMaximoLinhasObservacao * e.Membro.LarguraObservacao);
}

int ImprimeDados(const TCertificadoInspecao& Janela)
{
    return int(ColunaNumero(Consulta(Janela, QStringLiteral("Q_Verifica_Imprime_Dados")),
        QStringLiteral("IMPRIME_DADOS_CERTIFICADO")));
}

// Shifts the column and leaves the line alone; members without a MoveColuna keep the table's cell.
TPosicao Move(const TExecucaoEstendida& e, TPosicao Posicao, TItemRodape Item, bool Digitado)
{
    if (e.Membro.MoveColuna)
        Posicao.Coluna = e.Membro.MoveColuna(e, Item, Digitado, Posicao.Coluna);
    return Posicao;
}

} // namespace

TExecucaoEstendida::TExecucaoEstendida(TCertificadoInspecao& Janela_, const TMembroEstendido& Membro_)
    : Janela(Janela_)
    , Membro(Membro_)
    , RDprint1(Impressora(Janela_, QStringLiteral("RDprint1")))
    , Relatorio(Consulta(Janela_, QStringLiteral("Q_Relatorio")))
{ }

// Adds the member's shift, so callers pass columns as the tables store them: with -7, column 8 is
// printed at 1. The error message gives the shifted column.
void TExecucaoEstendida::Imp(int Linha, int Coluna, const QString& Texto)
{
    // A refused cell would leave an official document without a text.
    if (!RDprint1.ImpF(Linha, Coluna + Membro.Deslocamento, Texto, rdprint::comp17))
        throw rtl::Exception(QStringLiteral("O texto \"%1\" não cabe na página (linha %2, coluna %3).")
                                 .arg(Texto)
                                 .arg(Linha)
                                 .arg(Coluna + Membro.Deslocamento));
}

void TExecucaoEstendida::Imp(const TPosicao& Posicao, const QString& Texto)
{
    Imp(Posicao.Linha, Posicao.Coluna, Texto);
}

// Rounds up to whole lines: 250 characters at width 120 give (250 + 119) / 120 = 3. The guard
// returns 0 for an empty text and keeps a zero width out of the division.
int LinhasReservadas(int Tamanho, int Largura)
{
    if (Tamanho <= 0 || Largura <= 0)
        return 0;
    return std::min(kMaximoLinhasObservacao, (Tamanho + Largura - 1) / Largura);
}

// Three answers are possible: no value when the order has no product on an outgoing note, true
// when at least one product is edible, false otherwise. A null COMESTIVEL counts as 0, so as
// inedible.
std::optional<bool> ComestivelPedido(TCertificadoInspecao& Janela, const char* Tag, int SequencialPedido)
{
    auto q = kalder2::Consulta(&Janela.Janela(),
        QStringLiteral(R"(SELECT %1DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL
  FROM VORTA_MAT.NOTA_SAIDA         NOTA,
       VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM,
       VORTA_VEN.PRODUTO            PROD
 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO
   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO)")
            .arg(Tag ? QLatin1String(Tag) + QLatin1Char(' ') : QString()));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(SequencialPedido);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // Edible and inedible products give both rows, in no fixed order: the edible one counts.
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger() == 1)
            return true;
    }
    return false;
}

// Writes the document's type and number on the lots tied to this order and product whose SIF code
// equals that of the order's company, replacing earlier values. With no matching lot the loop
// simply does nothing. The block itself issues no commit.
void CarimbaLotesPedido(TCertificadoInspecao& Janela, const TMembroEstendido& Membro, int SequencialPedido,
    int SequencialProduto, const QString& Tipo)
{
    // The blank is added on the side where each tag meets the SQL text, so a missing tag leaves no
    // gap. The row tag is used twice, in the SELECT and in the UPDATE.
    const QString linhas = Membro.TagLinhas ? QLatin1String(Membro.TagLinhas) + QLatin1Char(' ') : QString();
    const QString bloco = Membro.TagBloco ? QLatin1Char(' ') + QLatin1String(Membro.TagBloco) : QString();
    auto q = kalder2::Consulta(&Janela.Janela(),
        QStringLiteral(R"(BEGIN%1
FOR REG IN (SELECT %2LE.ID_LOTE_ENTRADA
              FROM VORTA_FIS.EMPRESA          E,
                   VORTA_VEN.PEDIDO           P,
                   VORTA_VEN.ITEM_PEDIDO      IP,
                   VORTA_VEN.ITEM_PEDIDO_LOTE IPL,
                   VORTA_PCP.LOTE_ENTRADA     LE
             WHERE E.CODIGO_EMPRESA          = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO       = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE   = LE.ID_ITEM_PEDIDO_LOTE
               AND LE.CODIGO_SIF             = TO_CHAR(E.SIF)
               AND P.SEQUENCIAL_PEDIDO       = :SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_PRODUTO     = :SEQUENCIAL_PRODUTO) LOOP
   UPDATE %2VORTA_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
END LOOP;
END;)")
            .arg(bloco, linhas));
    forms::Vincula(*q,
        {{"SEQUENCIAL_PEDIDO", SequencialPedido}, {"SEQUENCIAL_PRODUTO", SequencialProduto},
            {"TIPO_DOCUMENTO", Tipo}, {"NUMERO_DOCUMENTO", Janela.NumeroDocumento}});
    q->ExecSQL();
}

// Prints one footer from the state built up so far and leaves the totals alone; the caller clears
// them when another page follows.
void ImprimeRodapeEstendido(TExecucaoEstendida& e, TMomentoRodape Momento)
{
    // Has to be stored before the first Move, since a member's MoveColuna reads it to choose the
    // column.
    e.Momento = Momento;
    const TMembroEstendido& m = e.Membro;
    const TGeometriaEstendida& g = *e.Geometria;
    const TRodapeEstendido& r = g.Rodape;
    TCertificadoInspecao& j = e.Janela;
    const data::TDataSet& rel = e.Relatorio;
    const bool transferencia = Marcado(j, QStringLiteral("CheckBox2"));
    // A limit of 0 means uncut. Tolmira's 36 applies to a typed consignee and to the header's, not
    // to "DIVERSOS".
    auto corta = [&](const QString& texto) {
        return m.LimiteConsignatario > 0 ? texto.left(m.LimiteConsignatario) : texto;
    };

    e.Imp(r.Notas, Notas(j, rel));
    e.Imp(r.Serie, Texto(j, QStringLiteral("edSerie")));
    e.Imp(r.TotalPeso, Peso(e.TotalPeso, 15));
    e.Imp(r.TotalQuantidade, Quantidade(e.TotalQuantidade, 10));
    // Only the exact text "0" suppresses the temperature.
    if (Texto(j, QStringLiteral("edGrau1")) != QLatin1String("0"))
        e.Imp(r.Temperatura, Temperatura(j));
    e.Imp(r.Embarque,
        Transferencia(j, QStringLiteral("edtPontoEmbarque"), Coluna(rel, QStringLiteral("PONTO_EMBARQUE"))));
    e.Imp(r.Remetente, Transferencia(j, QStringLiteral("edtRemetente"), e.Remetente));
    e.Imp(r.Marca, Transferencia(j, QStringLiteral("edtMarca"), Coluna(rel, QStringLiteral("MARCA"))));

    const QString consignatarioDigitado = Texto(j, QStringLiteral("edit_consignatario"));
    // A typed consignee wins over "DIVERSOS", which wins over the header's value. ImprimeDiversos
    // is read at each footer, so the pages of one document may differ.
    const bool consignatarioEdit = !consignatarioDigitado.isEmpty();
    const QString consignatario = consignatarioEdit ? corta(consignatarioDigitado)
        : j.ImprimeDiversos                         ? QStringLiteral("DIVERSOS")
                                                    : corta(e.Consignatario);
    e.Imp(Move(e, r.Consignatario, TItemRodape::Consignatario, consignatarioEdit), consignatario);

    QString origem;
    // A transfer takes the edit as it is, even when empty. Otherwise the report's origin is used,
    // and if that is empty "SIF - " with the typed SIF, or with the report's SIF when none is
    // typed or the member ignores the edit.
    if (transferencia) {
        origem = Texto(j, QStringLiteral("edtEstabelecimentoOrigem"));
    } else {
        origem = Coluna(rel, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
        if (origem.isEmpty()) {
            const QString sif = Texto(j, QStringLiteral("EdtSIF"));
            origem = QStringLiteral("SIF - ")
                + (!m.OrigemSemEdtSIF && !sif.trimmed().isEmpty() ? sif : Coluna(rel, QStringLiteral("SIF")));
        }
    }
    e.Imp(r.Origem, origem);
    e.Imp(r.Embarcador, Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador));
    e.Imp(r.Transporte, QStringLiteral("ROD: ") + Coluna(rel, QLatin1String(m.CampoTransporte)));
    // Tells Move where the text came from; the text itself is chosen by Destino.
    const bool destinoEdit = !Texto(j, QStringLiteral("edit_destino")).isEmpty();
    e.Imp(Move(e, r.Destino, TItemRodape::Destino, destinoEdit), Destino(j, rel));

    // A time of 0 stands for none entered: the cell is then left blank, or filled with X for
    // members that ask for it.
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(r.HoraLacre, HoraLacre(hora));
    else if (m.SemHoraLacreXXXXXX)
        e.Imp(r.HoraLacre, QStringLiteral("XXXXXX"));
    e.Imp(
        Move(e, r.NumeroLacre, TItemRodape::NumeroLacre, false), Coluna(rel, QStringLiteral("NUMERO_LACRE")));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.Imp(r.Vias, ViasImpressas(j));

    // Right-aligned in 30 characters, so a city placed at column 64 ends at 93, clear of the day
    // at 101.
    e.Imp(r.Cidade,
        AlinhaDireita(Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("CIDADE")), 30));
    rtl::TDateTime data = e.Emissao;
    // The issue date is replaced by today's when the member follows the print-data flag and the
    // flag isn't 1. With ImprimeDadosNasQuebras this concerns the break footers, and the final one
    // keeps the issue date.
    if (g.DataRodape == TDataRodape::ImprimeDados
        || (g.DataRodape == TDataRodape::ImprimeDadosNasQuebras && Momento != TMomentoRodape::Final)) {
        if (ImprimeDados(j) != 1)
            data = rtl::Date();
    }
    // The year alone changes column, in the final footer with the flag at 1: from 150 to 148 for
    // the edible guides that set it.
    TPosicao ano = r.Ano;
    if (Momento == TMomentoRodape::Final && g.ColunaAnoFinalImprimeDados > 0 && ImprimeDados(j) == 1)
        ano.Coluna = g.ColunaAnoFinalImprimeDados;
    e.Imp(r.Dia, Dia(data));
    e.Imp(r.Mes, Mes(data));
    e.Imp(ano, Ano(data, !m.AnoDoisDigitos));
}

void ImprimeEstendido(TCertificadoInspecao& Janela, const TMembroEstendido& m)
{
    // Must stay first, ahead of the printer set-up and the lot stamping, so that an incomplete
    // window leaves both untouched.
    VerificaComponentes(Janela);
    TExecucaoEstendida e(Janela, m);
    data::TQuery& rel = e.Relatorio;
    const int largura = m.LarguraObservacao;

    // 1. Edibility, for the order the host left current.
    if (m.Impressora && m.ImpressoraAntesComestivel)
        Configura(e.RDprint1, *m.Impressora);
    const std::optional<bool> comestivel
        = ComestivelPedido(Janela, m.TagComestivel, ColunaInteiro(rel, "SEQUENCIAL_PEDIDO"));
    // The value is dereferenced further down, so this branch relies on Recusa not returning.
    if (!comestivel)
        forms::Recusa(Controle(Janela), TextoSemProdutosPedidos(), vcl::mtError);
    ExigeProdutos(Janela, rel);
    if (m.Impressora && !m.ImpressoraAntesComestivel)
        Configura(e.RDprint1, *m.Impressora);
    e.Comestivel = *comestivel;
    // One choice for the whole document: an order mixing edible and inedible products is printed
    // with the edible geometry.
    e.Geometria = e.Comestivel ? &m.Comestivel : &m.Inedivel;

    // 2. Page set-up.
    const int P = e.Geometria->PrimeiraLinha;
    const int N = e.Geometria->LinhasCorpo;
    e.LinhaAtual = P;
    // Counts rows over the whole document and is not reset at a page break, which the tests on C
    // below depend on.
    int C = 0;

    // 3. Header values from the first row.
    rel.First();
    // Read once and kept, so footers of later pages show the first row's values although the
    // cursor has moved on.
    e.Consignatario = DigitadoOu(Janela, "edit_consignatario", rel, "CONSIGNATARIO");
    e.Embarcador = DigitadoOu(Janela, "edit_embarcador", rel, "EMBARCADOR");
    e.Remetente = DigitadoOu(Janela, "edit_remetente", rel, "REMETENTE");
    e.CodigoEmpresa = ColunaInteiro(rel, "CODIGO_EMPRESA");
    const rtl::TDateTime emissao = Data(Janela, QStringLiteral("edit_data_emissao"));
    // A typed date wins; without one the member decides between today and the report's
    // DATA_EMISSAO.
    e.Emissao = emissao > 0                 ? emissao
        : m.Emissao == TEmissaoPadrao::Hoje ? rtl::Date()
                                            : ColunaData(rel, QStringLiteral("DATA_EMISSAO"));
    // Comes after the company code and the edibility are set, because Quelvin's adjustment reads
    // both, and before any footer prints the names.
    if (m.AjustaCabecalho)
        m.AjustaCabecalho(e);

    // 4. Observation reservation.
    QString T = TextoObservacao(e);
    int R = LinhasReservadas(int(T.size()), largura);
    int E = P + N - 1 - R;

    const bool metodoC = MetodoC(Janela);
    // A guide is stamped once, with the order and product of the first row; a certificate is
    // stamped in the loop, row by row.
    if (m.Guia) {
        CarimbaLotesPedido(Janela, m, ColunaInteiro(rel, "SEQUENCIAL_PEDIDO"),
            ColunaInteiro(rel, "SEQUENCIAL_PRODUTO"), TipoDocumento(Janela));
    }

    // The footer has to come before the totals are cleared, as it prints them; each page thus
    // shows its own sums.
    auto novaPagina = [&](TMomentoRodape momento) {
        ImprimeRodapeEstendido(e, momento);
        e.RDprint1.Novapagina();
        e.LinhaAtual = P;
        e.TotalPeso = 0;
        e.TotalQuantidade = 0;
    };
    // Takes one line's width off the front of T. A shorter rest is removed whole, so T becomes
    // empty after the last piece; with T already empty a blank line is written.
    auto imprimeObservacao = [&] {
        e.Imp(e.LinhaAtual, kColunaCorpo, RemoveQuebraLinha(T.left(largura).trimmed()));
        T.remove(0, largura);
        ++e.LinhaAtual;
    };

    // 5. Rows.
    while (!rel.Eof()) {
        ++C;
        if (!m.Guia) {
            CarimbaLotesPedido(Janela, m, ColunaInteiro(rel, "SEQUENCIAL_PEDIDO"),
                ColunaInteiro(rel, "SEQUENCIAL_PRODUTO"), TipoDocumento(Janela));
        }
        // Breaks when the body is full and another row is waiting. In the example with N = 18 and
        // R = 3, rows 1 to 15 and three observation lines fill the page, so row 16 opens the next
        // one.
        if (C + R > N && e.LinhaAtual - P == N)
            novaPagina(TMomentoRodape::QuebraLinha);
        const double peso = ColunaNumero(rel, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(rel, QStringLiteral("QUANTIDADE"));
        const TGeometriaEstendida& g = *e.Geometria;
        e.Imp(e.LinhaAtual, g.ColDescricao, Coluna(rel, QStringLiteral("DESCRICAO")));
        e.Imp(e.LinhaAtual, g.ColPeso, Peso(peso, 15));
        e.Imp(e.LinhaAtual, g.ColQuantidade, Quantidade(quantidade, 10));
        e.Imp(e.LinhaAtual, g.ColNatureza, Coluna(rel, QStringLiteral("NATUREZA_VOLUME")));
        e.TotalQuantidade += quantidade;
        e.TotalPeso += peso;
        rel.Next();
        ++e.LinhaAtual;
        VerificaDiversos(Janela, metodoC);
        // On the first page the observation follows directly on row N - R, in the lines kept for
        // it. T is then empty, so the rows of later pages run on without it until the closing.
        if (!T.isEmpty() && C == N - R) {
            while (!T.isEmpty())
                imprimeObservacao();
        }
    }

    // 6. Closing: the observation again, from the last row, at the bottom of the last page.
    if (C != N - R) {
        T = TextoObservacao(e);
        // Without lines of its own the text would push page after page of struck-out lines.
        if (R == 0 && !T.isEmpty()) {
            R = LinhasReservadas(int(T.size()), largura);
            E = P + N - 1 - R;
        }
    }
    // No text has a length of -1, so the first break passes the check below.
    qsizetype restoNaQuebra = -1;
    while (!T.isEmpty() || e.LinhaAtual - P < N) {
        if (e.LinhaAtual - P == N && !T.isEmpty()) {
            // Every page after a break takes at least one observation line.
            if (T.size() == restoNaQuebra)
                throw rtl::Exception(QStringLiteral("A observação não cabe na página do modelo."));
            restoNaQuebra = T.size();
            novaPagina(TMomentoRodape::QuebraObservacao);
            if (R > 0)
                E = P + N - 1 - R;
        }
        // Unused body lines up to E are struck out with x, pushing the observation to the bottom.
        // With R = 0, E is the last body line and the whole rest is struck out.
        if (e.LinhaAtual - P < N && e.LinhaAtual <= E) {
            e.Imp(e.LinhaAtual, kColunaCorpo, RepeteCaractere(QLatin1Char('x'), largura));
            ++e.LinhaAtual;
        }
        // Below E the lines belong to the observation. If the rows have already passed E, the text
        // starts on the next free line and what doesn't fit goes to a new page.
        if (e.LinhaAtual > E && e.LinhaAtual - P < N)
            imprimeObservacao();
    }

    // 7. The last footer; the host ends the job.
    ImprimeRodapeEstendido(e, TMomentoRodape::Final);
}

} // namespace kalder2::printing
