/*
 * Judges a price reduction against the release bands of the database user and supplies the
 * database reads around that judgement. A save takes the table price from LePrecoTabela, passes it
 * with the released price and the bands of LeFaixasUsuario to AvaliaFaixas, and turns an
 * unfavourable result into one of the two refusal texts. CondicaoCompativel and TabelaUnica then
 * answer whether the table accepts the payment condition. The functions share no state: the
 * evaluation and text functions work on their arguments alone, and the readers build a new query
 * on each call.
 */
#include "pricerelease/RegrasLiberacao.h"

#include "common/Consultas.h"
#include "common/Rotinas.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/SysUtils.h"

#include <memory>

namespace kalder2 {

// Measures the reduction both as a percentage and as money, then looks for the first band that
// covers it in its own unit. From 80.00 to 74.00 the reduction is 7.5 percent and 6.00: a
// percentage band of 0 to 5 misses it, while a 'V' band of 0 to 10 accepts it. One matching band
// is enough, whatever the others say.
TAvaliacaoFaixa AvaliaFaixas(double PrecoAnterior, double PrecoLiberado, const QList<TFaixaLiberacao>& Faixas)
{
    TAvaliacaoFaixa a;
    // An equal or higher released price leaves the default SemReducao with both amounts at zero.
    // With a released price of zero or more, passing this test also means PrecoAnterior is above
    // zero, so the division below has a usable divisor.
    if (!(PrecoAnterior > PrecoLiberado))
        return a;
    const double quociente = (PrecoAnterior - PrecoLiberado) / PrecoAnterior;
    // Rounding comes before the comparison with the limits, so a reduction of 10.004 percent
    // counts as 10.00 and still fits a band that ends at 10.
    a.Percentual = ArredondaDecimais(quociente * 100, 2);
    a.Valor = ArredondaDecimais(PrecoAnterior - PrecoLiberado, 2);
    if (Faixas.isEmpty()) {
        a.Resultado = TResultadoFaixa::SemFaixa;
        return a;
    }
    for (const TFaixaLiberacao& f : Faixas) {
        const double montante = f.Tipo == QStringLiteral("V") ? a.Valor : a.Percentual;
        // Both limits belong to the band. A reduction that falls in a gap between two bands, such
        // as 5.50 between 0 to 5 and 6 to 10, matches neither.
        if (f.Minimo <= montante && montante <= f.Maximo) {
            a.Resultado = TResultadoFaixa::DentroDaFaixa;
            return a;
        }
    }
    a.Resultado = TResultadoFaixa::ForaDasFaixas;
    // The empty list has already returned, so last() has an element to read. The bands come sorted
    // by minimum, which makes this the band with the highest minimum, regardless of its type.
    a.UltimaDeValor = Faixas.last().Tipo == QStringLiteral("V");
    return a;
}

// Meant for a ForaDasFaixas result, the only one for which AvaliaFaixas sets UltimaDeValor. With
// 6.00 and 7.5 percent, a last band of value quotes the 6.00 with four decimals, and any other
// type quotes 7.5 followed by the percent sign.
QString TextoForaDasFaixas(const TAvaliacaoFaixa& Avaliacao)
{
    const QString montante = Avaliacao.UltimaDeValor
        ? rtl::FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), Avaliacao.Valor)
        : rtl::FloatToStr(Avaliacao.Percentual) + QStringLiteral("%");
    return QStringLiteral("Usuário não tem permissão de liberação de preço de ") + montante;
}

QString TextoSemFaixa()
{
    return QStringLiteral("Usuário não tem permissão para liberação de preço.");
}

// Returns an empty list when the user has no band, which AvaliaFaixas reports as SemFaixa if there
// is a reduction. Both user names are trimmed so that padding blanks do not prevent a match.
QList<TFaixaLiberacao> LeFaixasUsuario(rtl::TComponent* Owner)
{
    auto q
        = Consulta(Owner, QStringLiteral(R"SQL(SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA
  FROM VORTA_VEN.FAIXA_LIBERACAO_PRECO L,
       VORTA_VEN.FAIXA_LIBERACAO_PRECO_USER U
 WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO
   AND TRIM(U.USUARIO)            =  TRIM(USER)
ORDER BY PERCENTUAL_MINIMO)SQL"));
    q->Open();
    QList<TFaixaLiberacao> faixas;
    // The fields are read by position, so the order of the selected columns must stay minimum,
    // maximum, type.
    for (q->First(); !q->Eof(); q->Next())
        faixas << TFaixaLiberacao{q->Fields(0)->AsFloat(), q->Fields(1)->AsFloat(), q->Fields(2)->AsString()};
    return faixas;
}

// Works from the inside out: X takes the discount off where it is permitted, Y picks the quantity
// step, and the outer select applies the condition's surcharge and discount limit. With steps
// ending at 10 and 20, a quantity of 15 passes the first and takes VLR_DESCONTO_FAIXA2; a null
// next step makes the current one open-ended. Without variation by unit, PRECO_ORIGINAL is used.
// Both final percentages apply to the same price: 100 with 5 and 2 gives 100 + 5 - 2 = 103.
QString SqlPrecoTabela()
{
    // The condition's row of the table joins as an outer join.
    return QStringLiteral(
        R"SQL(SELECT Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO,
       Y.PRECO_CUSTO,
       Y.VENDA_LIBERADA
  FROM (
   SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN
               CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA
                    WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA2
                    WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA3
                    WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA4
                    WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA5
                    ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END
             ELSE X.PRECO_ORIGINAL END PRECO,
          X.PRECO_CUSTO,
          X.VENDA_LIBERADA,
          X.ACRESCIMO,
          X.PRECISAO,
          X.LIMITE_DESCONTO
        FROM (
              SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO,
                     NVL(V.PRECO,0) PRECO_ORIGINAL,
                     NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,
                     V.FAIXA1,
                     V.FAIXA2,
                     V.FAIXA3,
                     V.FAIXA4,
                     V.FAIXA5,
                     V.FAIXA6,
                     V.DESCONTO_FAIXA,
                     V.DESCONTO_FAIXA2,
                     V.DESCONTO_FAIXA3,
                     V.DESCONTO_FAIXA4,
                     V.DESCONTO_FAIXA5,
                     V.DESCONTO_FAIXA6,
                     V.VLR_DESCONTO_FAIXA,
                     V.VLR_DESCONTO_FAIXA2,
                     V.VLR_DESCONTO_FAIXA3,
                     V.VLR_DESCONTO_FAIXA4,
                     V.VLR_DESCONTO_FAIXA5,
                     V.VLR_DESCONTO_FAIXA6,
                     V.VENDA_LIBERADA ,
                     NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
                     NVL(TC.ACRESCIMO, 0) ACRESCIMO,
                     NVL(TC.PRECISAO, 0) PRECISAO,
                     NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO
                FROM VORTA_VEN.V_TABELA_PRECO_VARIACAO V
                LEFT JOIN (SELECT C.* FROM VORTA_VEN.TABELA_PRECO_CONDICAO C
                            WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC
                  ON V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO
               WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                 AND V.SEQUENCIAL_PRODUTO      = :SEQUENCIAL_PRODUTO
                     ) X) Y)SQL");
}

// Fills Preco from the first row only. On a false return Preco is left untouched, so the caller
// can keep the prices it already holds.
bool LePrecoTabela(rtl::TComponent* Owner, double Tabela, double Produto, double Condicao, double Unidade,
    TPrecoTabela& Preco)
{
    auto q = Consulta(Owner, SqlPrecoTabela(),
        {{"SEQUENCIAL_TABELA_PRECO", Tabela}, {"SEQUENCIAL_PRODUTO", Produto},
            {"SEQUENCIAL_CONDICAO_PAGAMENTO", Condicao}, {"UNIDADE", Unidade}});
    q->Open();
    if (q->IsEmpty())
        return false;
    Preco.Preco = q->FieldByName(QStringLiteral("PRECO"))->AsFloat();
    Preco.PrecoCusto = q->FieldByName(QStringLiteral("PRECO_CUSTO"))->AsFloat();
    // Kept as a Variant because the statement selects this column without an NVL, unlike the cost
    // price.
    Preco.VendaLiberada = q->FieldByName(QStringLiteral("VENDA_LIBERADA"))->Value();
    return true;
}

// A fragment, not a statement: it begins with AND and refers to the alias P, so it must follow a
// WHERE clause of a query that names the payment condition P. Each branch of the union tests one
// table type, hence a table of another type offers nothing.
QString SqlOfertaTabela()
{
    return QStringLiteral(R"SQL(   AND EXISTS ( SELECT  1
                  FROM  VORTA_VEN.TABELA_PRECO_CONDICAO TC
                       ,VORTA_VEN.TABELA_PRECO TP
                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                   AND TP.TIPO_PRECO                    = 'CA'
                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO
                 UNION
                SELECT 1
                  FROM  VORTA_VEN.ITEM_PRECO IP
                       ,VORTA_VEN.TABELA_PRECO TP
                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO
                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                   AND TP.TIPO_PRECO                    = 'CO'
                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO
                 UNION
                SELECT 1
                  FROM VORTA_VEN.TABELA_PRECO TP
                 WHERE TP.TIPO_PRECO                    = 'UN'
                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO))SQL");
}

// The line break before the closing delimiter keeps the appended fragment apart from the last
// condition.
QString SqlCondicaoCompativel()
{
    return QStringLiteral(R"SQL(SELECT 1
  FROM VORTA_VEN.Condicao_Pagamento P , VORTA_FIN.Condicao_Situacao S, VORTA_FIN.Cliente C
 Where C.Codigo_Cliente = :CODIGO_CLIENTE
   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente
   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento
   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
)SQL") + SqlOfertaTabela();
}

// A row means compatible. The client's situation and the table's offer are tested in one
// statement, so a false result does not tell which of them failed.
bool CondicaoCompativel(rtl::TComponent* Owner, double Cliente, double Condicao, double Tabela)
{
    auto q = Consulta(Owner, SqlCondicaoCompativel(),
        {{"CODIGO_CLIENTE", Cliente}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", Condicao},
            {"SEQUENCIAL_TABELA_PRECO", Tabela}});
    q->Open();
    return !q->IsEmpty();
}

bool TabelaUnica(rtl::TComponent* Owner, double Tabela)
{
    auto q = Consulta(Owner, QStringLiteral(R"SQL(SELECT /*PRG#295*/ 1 FROM VORTA_VEN.TABELA_PRECO TP
 WHERE TP.TIPO_PRECO              = 'UN'
   AND TP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO)SQL"),
        {{"SEQUENCIAL_TABELA_PRECO", Tabela}});
    q->Open();
    return !q->IsEmpty();
}

// Only the value 1 applies the discount: 49.90 with 10 percent gives 44.91. Any other value
// returns the price as it came, without rounding.
double ValorTabelaAcordo(int Acrescido, double PrecoTabela, double Desconto)
{
    if (Acrescido != 1)
        return PrecoTabela;
    return ArredondaDecimais(PrecoTabela - PrecoTabela * Desconto / 100, 2);
}

} // namespace kalder2
