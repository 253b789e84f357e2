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

enum class U {
    Ambos,
    Guia,
    Certificado,
};

struct TLinhaSql
{
    const char* Texto;
    U Uso;
};

// The statement a line at a time; the certificate's lines are marked. The
// composition is an ANSI outer join: the SQL layer takes no "(+)".
const TLinhaSql SqlNotas[] = {
    {" SELECT TMP.*", U::Ambos},
    {"      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
        U::Ambos},
    {"      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO", U::Ambos},
    {"      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') "
     "ENDERECO_DESTINO",
        U::Ambos},
    {"      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA", U::Certificado},
    {" FROM (", U::Ambos},
    {"       SELECT", U::Ambos},
    {"              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), "
     "C.DESCRICAO) DESCRICAO",
        U::Ambos},
    {"            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME", U::Ambos},
    {"            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE", U::Ambos},
    {"            , EMPRESA.CIDADE", U::Ambos},
    {"            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM", U::Ambos},
    {"            , EMPRESA.RAZAO_SOCIAL REMETENTE", U::Ambos},
    {"            , MAX(NVL(NOTA.MARCA, ' ')) MARCA", U::Ambos},
    {"            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI", U::Ambos},
    {"            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM", U::Ambos},
    {"            , EMPRESA.ESTABELECIMENTO_ORIGEM", U::Ambos},
    {"            , EMPRESA.RAZAO_SOCIAL EMBARCADOR", U::Ambos},
    {"            , SUBSTR(VORTA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: "
     "'||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
        U::Ambos},
    {"            , ROMANEIO.PLACA_VEICULO", U::Ambos},
    {"            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI", U::Ambos},
    {"            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM", U::Ambos},
    {"            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI", U::Ambos},
    {"            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM", U::Ambos},
    {"            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE", U::Ambos},
    {"            , ROMANEIO.NUMERO_LACRE", U::Ambos},
    {"            , NOTA.NOTA_SAIDA NOTAS", U::Ambos},
    {"            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * "
     "NVL(C.QUANTIDADE,0)) QUANTIDADE",
        U::Ambos},
    {"            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) "
     "* "
     "NVL(C.PERCENTUAL,0))/100)) PESO",
        U::Ambos},
    {"            , COUNT(*) OVER() QUANTIDADE_TOTAL", U::Ambos},
    {"            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
     "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
        U::Ambos},
    {"            , NOTA.DATA_EMISSAO", U::Ambos},
    {"            , PROD.SIF", U::Ambos},
    {"            , PROD.CODIGO_PRODUTO", U::Ambos},
    {"            , PED.SEQUENCIAL_PEDIDO", U::Ambos},
    {"            , PED.OBSERVACAO_CERTIFICADO ", U::Certificado},
    {"         FROM VORTA_MAT.NOTA_SAIDA NOTA", U::Ambos},
    {"            , VORTA_FIN.CLIENTE", U::Ambos},
    {"            , VORTA_FIS.EMPRESA", U::Ambos},
    {"            , VORTA_VEN.ROMANEIO", U::Ambos},
    {"            , VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM LEFT JOIN VORTA_VEN.COMPOSICAO_CERTIFICADO C ON "
     "ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO",
        U::Ambos},
    {"            , VORTA_VEN.PRODUTO PROD", U::Ambos},
    {"            , VORTA_VEN.PEDIDO PED", U::Ambos},
    {"        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE", U::Ambos},
    {"          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA", U::Ambos},
    {"          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO", U::Ambos},
    {"          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA", U::Ambos},
    {"          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO", U::Ambos},
    {"          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO", U::Ambos},
    {"          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO", U::Ambos},
    {"          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE=0)", U::Ambos},
    {"          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')", U::Ambos},
    {"        GROUP BY PROD.DESCRICAO_CERTIFICADO", U::Ambos},
    {"               , PROD.DESCRICAO_FATURAMENTO", U::Ambos},
    {"               , PROD.ESPECIE_VOLUME", U::Ambos},
    {"               , PROD.CODIGO_PRODUTO", U::Ambos},
    {"               , EMPRESA.CIDADE||' - '||EMPRESA.UF", U::Ambos},
    {"               , EMPRESA.CIDADE", U::Ambos},
    {"               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO", U::Guia},
    {"               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO", U::Certificado},
    {"               , EMPRESA.RAZAO_SOCIAL", U::Ambos},
    {"               , EMPRESA.ESTABELECIMENTO_ORIGEM", U::Ambos},
    {"               , EMPRESA.RAZAO_SOCIAL", U::Ambos},
    {"               , ROMANEIO.NUMERO_LACRE", U::Ambos},
    {"               , ROMANEIO.DATA_SAIDA", U::Ambos},
    {"               , ROMANEIO.CODIGO_VEICULO", U::Ambos},
    {"               , ROMANEIO.PLACA_VEICULO", U::Ambos},
    {"               , NOTA.DATA_EMISSAO", U::Ambos},
    {"               , NOTA.NOTA_SAIDA", U::Ambos},
    {"               , PED.SEQUENCIAL_PEDIDO", U::Ambos},
    {"               , PED.OBSERVACAO_CERTIFICADO ", U::Certificado},
    {"               , PROD.SIF", U::Ambos},
    {"               , C.QUANTIDADE", U::Ambos},
    {"               , C.PERCENTUAL", U::Ambos},
    {"               , C.DESCRICAO", U::Ambos},
    {"       ) TMP", U::Ambos},
    {" ORDER BY NOTAS, CODIGO_PRODUTO", U::Ambos},
};

} // namespace

void CarregaRelatorioNotas(data::TQuery& Relatorio, TRelatorioNotas Variante)
{
    const U fora = Variante == TRelatorioNotas::Certificado ? U::Guia : U::Certificado;
    Relatorio.Close();
    Relatorio.SQL().Clear();
    for (const TLinhaSql& linha : SqlNotas) {
        if (linha.Uso != fora)
            Relatorio.SQL().Add(QString::fromUtf8(linha.Texto));
    }
    Relatorio.Open();
}

void SelecionaPedidosGrade(TCertificadoInspecao& Janela)
{
    const QList<int> selecionados = Janela.Componente<vcl::TDBGrid>(QStringLiteral("DBGrid2")).SelectedRows();
    if (selecionados.isEmpty())
        forms::Recusa(Controle(Janela), TextoSemProdutos(), vcl::mtError);
    data::TQuery& pedidos = Consulta(Janela, QStringLiteral("Q_Pedidos"));
    QList<rtl::Variant> numeros;
    const int atual = pedidos.RecNo();
    for (int linha : selecionados) {
        pedidos.SetRecNo(linha + 1);
        numeros << rtl::Variant(ColunaNumero(pedidos, QStringLiteral("SEQUENCIAL_PEDIDO")));
    }
    if (atual > 0)
        pedidos.SetRecNo(atual);
    LimpaClausulaIn(&Janela.Janela(), 0);
    for (const rtl::Variant& numero : numeros)
        InsereClausulaIn(&Janela.Janela(), 0, numero);
}

bool RemetenteSolberra(
    TCertificadoInspecao& Janela, const data::TDataSet& Relatorio, QString& Remetente, QString& Embarcador)
{
    if (Coluna(Relatorio, QStringLiteral("REMETENTE")) != QLatin1String("SOLBERRA"))
        return false;
    auto q = kalder2::Consulta(&Janela.Janela(), QStringLiteral(R"SQL(Select Razao_Social
  from vorta_fis.empresa
 where codigo_empresa = 3)SQL"));
    q->Open();
    Remetente = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    Embarcador = QStringLiteral("FRIGORIFICO NORVADO LTDA");
    return true;
}

TLinhaNota LinhaNota(const data::TDataSet& r)
{
    auto col = [&r](const char* Nome) { return Coluna(r, QLatin1String(Nome)); };
    return {col("NOTAS"), col("REMETENTE"), col("MEIO_TRANSPORTE"), col("DESTINO"), col("NUMERO_LACRE"),
        col("PONTO_EMBARQUE"), col("ESTABELECIMENTO_ORIGEM"), col("SIF")};
}

} // namespace kalder2::printing
