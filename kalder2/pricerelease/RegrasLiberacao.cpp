#include "pricerelease/RegrasLiberacao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/SysUtils.h"

#include <memory>

namespace kalder2 {

namespace {

std::unique_ptr<data::TQuery> Consulta(rtl::TComponent* owner, const QString& sql)
{
    auto q = std::make_unique<data::TQuery>(owner);
    q->SetDatabaseName(BaseDados());
    q->SQL().SetText(sql);
    return q;
}

void Numero(data::TQuery& q, const QString& nome, double valor)
{
    q.ParamByName(nome)->SetAsFloat(valor);
}

} // namespace

TAvaliacaoFaixa AvaliaFaixas(double PrecoAnterior, double PrecoLiberado, const QList<TFaixaLiberacao>& Faixas)
{
    TAvaliacaoFaixa a;
    if (!(PrecoAnterior > PrecoLiberado))
        return a;
    const double quociente = (PrecoAnterior - PrecoLiberado) / PrecoAnterior;
    a.Percentual = ArredondaDecimais(quociente * 100, 2);
    a.Valor = ArredondaDecimais(PrecoAnterior - PrecoLiberado, 2);
    if (Faixas.isEmpty()) {
        a.Resultado = TResultadoFaixa::SemFaixa;
        return a;
    }
    for (const TFaixaLiberacao& f : Faixas) {
        const double montante = f.Tipo == QStringLiteral("V") ? a.Valor : a.Percentual;
        if (f.Minimo <= montante && montante <= f.Maximo) {
            a.Resultado = TResultadoFaixa::DentroDaFaixa;
            return a;
        }
    }
    a.Resultado = TResultadoFaixa::ForaDasFaixas;
    a.UltimaDeValor = Faixas.last().Tipo == QStringLiteral("V");
    return a;
}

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

QList<TFaixaLiberacao> LeFaixasUsuario(rtl::TComponent* Owner)
{
    auto q = Consulta(Owner,
        QStringLiteral("SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA\n"
                       "  FROM VORTA_VEN.FAIXA_LIBERACAO_PRECO L,\n"
                       "       VORTA_VEN.FAIXA_LIBERACAO_PRECO_USER U\n"
                       " WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO\n"
                       "   AND TRIM(U.USUARIO)            =  TRIM(USER)\n"
                       "ORDER BY PERCENTUAL_MINIMO"));
    q->Open();
    QList<TFaixaLiberacao> faixas;
    for (q->First(); !q->Eof(); q->Next())
        faixas << TFaixaLiberacao{q->Fields(0)->AsFloat(), q->Fields(1)->AsFloat(), q->Fields(2)->AsString()};
    return faixas;
}

QString SqlPrecoTabela()
{
    // The condition's row of the table joins as an outer join.
    return QStringLiteral(
        "SELECT Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - "
        "DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO,\n"
        "       Y.PRECO_CUSTO,\n"
        "       Y.VENDA_LIBERADA\n"
        "  FROM (\n"
        "   SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN\n"
        "               CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + "
        "X.VLR_DESCONTO_FAIXA\n"
        "                    WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + "
        "X.VLR_DESCONTO_FAIXA2\n"
        "                    WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + "
        "X.VLR_DESCONTO_FAIXA3\n"
        "                    WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + "
        "X.VLR_DESCONTO_FAIXA4\n"
        "                    WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + "
        "X.VLR_DESCONTO_FAIXA5\n"
        "                    ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END\n"
        "             ELSE X.PRECO_ORIGINAL END PRECO,\n"
        "          X.PRECO_CUSTO,\n"
        "          X.VENDA_LIBERADA,\n"
        "          X.ACRESCIMO,\n"
        "          X.PRECISAO,\n"
        "          X.LIMITE_DESCONTO\n"
        "        FROM (\n"
        "              SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) "
        "PRECO,\n"
        "                     NVL(V.PRECO,0) PRECO_ORIGINAL,\n"
        "                     NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,\n"
        "                     V.FAIXA1,\n"
        "                     V.FAIXA2,\n"
        "                     V.FAIXA3,\n"
        "                     V.FAIXA4,\n"
        "                     V.FAIXA5,\n"
        "                     V.FAIXA6,\n"
        "                     V.DESCONTO_FAIXA,\n"
        "                     V.DESCONTO_FAIXA2,\n"
        "                     V.DESCONTO_FAIXA3,\n"
        "                     V.DESCONTO_FAIXA4,\n"
        "                     V.DESCONTO_FAIXA5,\n"
        "                     V.DESCONTO_FAIXA6,\n"
        "                     V.VLR_DESCONTO_FAIXA,\n"
        "                     V.VLR_DESCONTO_FAIXA2,\n"
        "                     V.VLR_DESCONTO_FAIXA3,\n"
        "                     V.VLR_DESCONTO_FAIXA4,\n"
        "                     V.VLR_DESCONTO_FAIXA5,\n"
        "                     V.VLR_DESCONTO_FAIXA6,\n"
        "                     V.VENDA_LIBERADA ,\n"
        "                     NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,\n"
        "                     NVL(TC.ACRESCIMO, 0) ACRESCIMO,\n"
        "                     NVL(TC.PRECISAO, 0) PRECISAO,\n"
        "                     NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO\n"
        "                FROM VORTA_VEN.V_TABELA_PRECO_VARIACAO V\n"
        "                LEFT JOIN (SELECT C.* FROM VORTA_VEN.TABELA_PRECO_CONDICAO C\n"
        "                            WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = "
        ":SEQUENCIAL_CONDICAO_PAGAMENTO) TC\n"
        "                  ON V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO\n"
        "               WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
        "                 AND V.SEQUENCIAL_PRODUTO      = :SEQUENCIAL_PRODUTO\n"
        "                     ) X) Y");
}

bool LePrecoTabela(rtl::TComponent* Owner, double Tabela, double Produto, double Condicao, double Unidade,
    TPrecoTabela& Preco)
{
    auto q = Consulta(Owner, SqlPrecoTabela());
    Numero(*q, QStringLiteral("SEQUENCIAL_TABELA_PRECO"), Tabela);
    Numero(*q, QStringLiteral("SEQUENCIAL_PRODUTO"), Produto);
    Numero(*q, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), Condicao);
    Numero(*q, QStringLiteral("UNIDADE"), Unidade);
    q->Open();
    if (q->IsEmpty())
        return false;
    Preco.Preco = q->FieldByName(QStringLiteral("PRECO"))->AsFloat();
    Preco.PrecoCusto = q->FieldByName(QStringLiteral("PRECO_CUSTO"))->AsFloat();
    Preco.VendaLiberada = q->FieldByName(QStringLiteral("VENDA_LIBERADA"))->Value();
    return true;
}

QString SqlOfertaTabela()
{
    return QStringLiteral(
        "   AND EXISTS ( SELECT  1\n"
        "                  FROM  VORTA_VEN.TABELA_PRECO_CONDICAO TC\n"
        "                       ,VORTA_VEN.TABELA_PRECO TP\n"
        "                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "                   AND TP.TIPO_PRECO                    = 'CA'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO\n"
        "                 UNION\n"
        "                SELECT 1\n"
        "                  FROM  VORTA_VEN.ITEM_PRECO IP\n"
        "                       ,VORTA_VEN.TABELA_PRECO TP\n"
        "                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "                   AND TP.TIPO_PRECO                    = 'CO'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO\n"
        "                 UNION\n"
        "                SELECT 1\n"
        "                  FROM VORTA_VEN.TABELA_PRECO TP\n"
        "                 WHERE TP.TIPO_PRECO                    = 'UN'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)");
}

QString SqlCondicaoCompativel()
{
    return QStringLiteral(
               "SELECT 1\n"
               "  FROM VORTA_VEN.Condicao_Pagamento P , VORTA_FIN.Condicao_Situacao S, VORTA_FIN.Cliente C\n"
               " Where C.Codigo_Cliente = :CODIGO_CLIENTE\n"
               "   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente\n"
               "   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento\n"
               "   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO\n")
        + SqlOfertaTabela();
}

bool CondicaoCompativel(rtl::TComponent* Owner, double Cliente, double Condicao, double Tabela)
{
    auto q = Consulta(Owner, SqlCondicaoCompativel());
    Numero(*q, QStringLiteral("CODIGO_CLIENTE"), Cliente);
    Numero(*q, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), Condicao);
    Numero(*q, QStringLiteral("SEQUENCIAL_TABELA_PRECO"), Tabela);
    q->Open();
    return !q->IsEmpty();
}

bool TabelaUnica(rtl::TComponent* Owner, double Tabela)
{
    auto q = Consulta(Owner,
        QStringLiteral("SELECT /*PRG#295*/ 1 FROM VORTA_VEN.TABELA_PRECO TP\n"
                       " WHERE TP.TIPO_PRECO              = 'UN'\n"
                       "   AND TP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"));
    Numero(*q, QStringLiteral("SEQUENCIAL_TABELA_PRECO"), Tabela);
    q->Open();
    return !q->IsEmpty();
}

double ValorTabelaAcordo(int Acrescido, double PrecoTabela, double Desconto)
{
    if (Acrescido != 1)
        return PrecoTabela;
    return ArredondaDecimais(PrecoTabela - PrecoTabela * Desconto / 100, 2);
}

} // namespace kalder2
