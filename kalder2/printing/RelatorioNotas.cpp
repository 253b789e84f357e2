/*
 * Loads the invoice report for a set of orders and reads parts of its rows. The orders reach the
 * statement through the table CLAUSULA_IN under key 0, not as parameters, so that list must be
 * filled before CarregaRelatorioNotas opens the report; SelecionaPedidosGrade fills it from the
 * grid. RemetenteSolberra and LinhaNota then work on the report's current row.
 */
#include "printing/RelatorioNotas.h"

#include "printing/LeituraJanela.h"
#include "printing/U_ImpressaoCompacta.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Recusa.h"

#include "data/Query.h"
#include "rtl/Variant.h"
#include "vcl/DBGrid.h"

#include <memory>

namespace kalder2::printing {

namespace {

// The statement; the certificate's lines go in at %1 to %3. The
// composition is an ANSI outer join: the SQL layer takes no "(+)".
const char* const SqlNotas = R"( SELECT TMP.*
      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO%1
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
            , NOTA.NOTA_SAIDA NOTAS
            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE
            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO
            , COUNT(*) OVER() QUANTIDADE_TOTAL
            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL
            , NOTA.DATA_EMISSAO
            , PROD.SIF
            , PROD.CODIGO_PRODUTO
            , PED.SEQUENCIAL_PEDIDO%2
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
               , NOTA.NOTA_SAIDA
               , PED.SEQUENCIAL_PEDIDO%3
               , PROD.SIF
               , C.QUANTIDADE
               , C.PERCENTUAL
               , C.DESCRICAO
       ) TMP
 ORDER BY NOTAS, CODIGO_PRODUTO)";

// The certificate's own lines: the invoice's row count and the order's
// certificate observation (selected and grouped).
const char* const LinhasCertificado[] = {
    "\n      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA",
    "\n            , PED.OBSERVACAO_CERTIFICADO",
    "\n               , PED.OBSERVACAO_CERTIFICADO",
};

} // namespace

// A product with composition entries yields a row for each of them, scaled by the entry: a weight
// of 200 with PERCENTUAL 40 comes out as 80, and a null or zero PERCENTUAL keeps the 200.
// QUANTIDADE is multiplied by the entry's quantity in the same way. The two totals are window sums
// over the whole result, repeated on each row, so they must not be added up again.
void CarregaRelatorioNotas(data::TQuery& Relatorio, TRelatorioNotas Variante)
{
    const bool certificado = Variante == TRelatorioNotas::Certificado;
    QString sql = QString::fromUtf8(SqlNotas);
    // QString::arg replaces the lowest-numbered marker left, so the three passes fill %1, %2 and
    // %3 in turn, and LinhasCertificado has to keep that order. The other variant puts in empty
    // text, which clears the markers from the SQL. An inserted line must not contain a marker of
    // its own, or the next pass would fill it.
    for (const char* linha : LinhasCertificado)
        sql = sql.arg(certificado ? QString::fromUtf8(linha) : QString());
    // Closed before the text changes, so that Open runs the new statement and not the old result.
    Relatorio.Close();
    Relatorio.SQL().SetText(sql);
    Relatorio.Open();
}

void SelecionaPedidosGrade(TCertificadoInspecao& Janela)
{
    const QList<int> selecionados = Janela.Componente<vcl::TDBGrid>(QStringLiteral("DBGrid2")).SelectedRows();
    if (selecionados.isEmpty())
        forms::Recusa(Controle(Janela), TextoSemProdutos(), vcl::mtError);
    data::TQuery& pedidos = Consulta(Janela, QStringLiteral("Q_Pedidos"));
    // The numbers are gathered first and written to the list only after the cursor is back in
    // place, which keeps the walk through the dataset apart from the database writes.
    QList<rtl::Variant> numeros;
    const int atual = pedidos.RecNo();
    for (int linha : selecionados) {
        // Grid rows count from 0 and records from 1: selected rows 0 and 2 are records 1 and 3.
        pedidos.SetRecNo(linha + 1);
        numeros << rtl::Variant(ColunaNumero(pedidos, QStringLiteral("SEQUENCIAL_PEDIDO")));
    }
    // Puts the user back on the order that was current; a RecNo of 0 or less means there was none
    // to return to.
    if (atual > 0)
        pedidos.SetRecNo(atual);
    // Key 0 is emptied first, since orders left from an earlier selection would otherwise join
    // this report.
    LimpaClausulaIn(&Janela.Janela(), 0);
    for (const rtl::Variant& numero : numeros)
        InsereClausulaIn(&Janela.Janela(), 0, numero);
}

bool RemetenteSolberra(
    TCertificadoInspecao& Janela, const data::TDataSet& Relatorio, QString& Remetente, QString& Embarcador)
{
    // An exact comparison with the current row's sender. On a mismatch both output strings keep
    // what the caller put in them, so the result tells whether they were replaced.
    if (Coluna(Relatorio, QStringLiteral("REMETENTE")) != QLatin1String("SOLBERRA"))
        return false;
    auto q = kalder2::Consulta(&Janela.Janela(), QStringLiteral(R"SQL(Select Razao_Social
  from vorta_fis.empresa
 where codigo_empresa = 3)SQL"));
    q->Open();
    // Without a row the sender becomes empty instead of keeping the caller's text, and the
    // function still returns true.
    Remetente = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    Embarcador = QStringLiteral("FRIGORIFICO NORVADO LTDA");
    return true;
}

TLinhaNota LinhaNota(const data::TDataSet& r)
{
    auto col = [&r](const char* Nome) { return Coluna(r, QLatin1String(Nome)); };
    // The values fill TLinhaNota by position. All of them are strings, so a swapped pair would
    // still compile and print in the wrong cells; keep this order equal to the order of its
    // members.
    return {col("NOTAS"), col("REMETENTE"), col("MEIO_TRANSPORTE"), col("DESTINO"), col("NUMERO_LACRE"),
        col("PONTO_EMBARQUE"), col("ESTABELECIMENTO_ORIGEM"), col("SIF")};
}

} // namespace kalder2::printing
