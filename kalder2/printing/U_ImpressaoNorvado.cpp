#include "printing/U_ImpressaoNorvado.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/RodapesPadrao.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

#include <memory>

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

// The guide's statement, one line with a run of blanks where the lines meet.
// The composition is an ANSI outer join: the SQL layer takes no "(+)".
const char* const SqlGuiaNorvado
    = "SELECT TMP.*  "
      ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS  "
      ", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO  "
      ", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO  "
      ", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') "
      "ENDERECO_DESTINO  "
      "FROM (  "
      "SELECT  "
      "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) "
      "DESCRICAO  "
      ", PROD.ESPECIE_VOLUME NATUREZA_VOLUME  "
      ", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE  "
      ", EMPRESA.CIDADE  "
      ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM  "
      ", EMPRESA.RAZAO_SOCIAL REMETENTE  "
      ", MAX(NVL(NOTA.MARCA, ' ')) MARCA  "
      ", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI  "
      ", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM  "
      ", EMPRESA.ESTABELECIMENTO_ORIGEM  "
      ", EMPRESA.RAZAO_SOCIAL EMBARCADOR  "
      ", SUBSTR(VORTA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: "
      "'||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE  "
      ", ROMANEIO.PLACA_VEICULO  "
      ", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI  "
      ", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM  "
      ", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI  "
      ", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM  "
      ", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE  "
      ", ROMANEIO.NUMERO_LACRE  "
      ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI  "
      ", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM  "
      ", DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) "
      "QUANTIDADE  "
      ", DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
      "NVL(C.PERCENTUAL,0))/100)) PESO  "
      ", COUNT(*) OVER() QUANTIDADE_TOTAL  "
      ", SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
      "NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL  "
      ", NOTA.DATA_EMISSAO  "
      ", EMPRESA.SIF  "
      ", PROD.SEQUENCIAL_PRODUTO  "
      ", PED.SEQUENCIAL_PEDIDO  "
      ", PROD.CODIGO_PRODUTO  "
      "FROM VORTA_MAT.NOTA_SAIDA NOTA  "
      ", VORTA_FIN.CLIENTE  "
      ", VORTA_FIS.EMPRESA  "
      ", VORTA_VEN.ROMANEIO  "
      ", VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM LEFT JOIN VORTA_VEN.COMPOSICAO_CERTIFICADO C ON "
      "ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO  "
      ", VORTA_VEN.PRODUTO PROD  "
      ", VORTA_VEN.PEDIDO PED  "
      "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE  "
      "AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA  "
      "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO  "
      "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA  "
      "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO  "
      "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO  "
      "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO  "
      "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE=0)  "
      "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')  "
      "GROUP BY PROD.DESCRICAO_CERTIFICADO  "
      ", PROD.DESCRICAO_FATURAMENTO  "
      ", PROD.ESPECIE_VOLUME  "
      ", PROD.SEQUENCIAL_PRODUTO  "
      ", PROD.CODIGO_PRODUTO  "
      ", EMPRESA.CIDADE||' - '||EMPRESA.UF  "
      ", EMPRESA.CIDADE  "
      ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO  "
      ", EMPRESA.RAZAO_SOCIAL  "
      ", EMPRESA.ESTABELECIMENTO_ORIGEM  "
      ", EMPRESA.RAZAO_SOCIAL  "
      ", ROMANEIO.NUMERO_LACRE  "
      ", ROMANEIO.DATA_SAIDA  "
      ", ROMANEIO.CODIGO_VEICULO  "
      ", ROMANEIO.PLACA_VEICULO  "
      ", NOTA.DATA_EMISSAO  "
      ", PED.SEQUENCIAL_PEDIDO  "
      ", EMPRESA.SIF  "
      ", C.QUANTIDADE  "
      ", C.PERCENTUAL  "
      ", C.DESCRICAO  "
      ") TMP ORDER BY CODIGO_PRODUTO";

QString Col(const data::TDataSet& Relatorio, const char* Nome)
{
    return Coluna(Relatorio, QLatin1String(Nome));
}

// One run: the page state and the texts fixed before the first line.
struct TExecucaoNorvado
{
    explicit TExecucaoNorvado(TCertificadoInspecao& J)
        : Janela(J)
        , RDprint2(Impressora(J, QStringLiteral("RDprint2")))
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    { }

    TCertificadoInspecao& Janela;
    rdprint::TRDprint& RDprint2;
    data::TQuery& Relatorio;
    int PrimeiraLinha = 0;
    int LinhaAtual = 0;
    int UltimaLinha = 0;
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    QString Remetente, Embarcador, Consignatario;
    rtl::TDateTime Emissao = 0;

    int Usadas() const { return LinhaAtual - PrimeiraLinha; }
    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = comp17)
    {
        RDprint2.ImpF(Linha, Coluna, Texto, Fonte);
    }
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
        TotalPeso += peso;
        TotalQuantidade += quantidade;
    }
};

// "SOLBERRA" ships for the Norvado plant: the sender is company 3.
bool RemetenteSolberra(TExecucaoNorvado& e)
{
    if (Col(e.Relatorio, "REMETENTE") != QLatin1String("SOLBERRA"))
        return false;
    auto q = std::make_unique<data::TQuery>(&e.Janela.Janela());
    q->SetDatabaseName(BaseDados());
    q->SQL().Add(QStringLiteral("Select Razao_Social"));
    q->SQL().Add(QStringLiteral("  from vorta_fis.empresa"));
    q->SQL().Add(QStringLiteral(" where codigo_empresa = 3"));
    q->Open();
    e.Remetente = q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    e.Embarcador = QStringLiteral("FRIGORIFICO NORVADO LTDA");
    return true;
}

QString Diversos(const TCertificadoInspecao& Janela, const QString& Valor)
{
    return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
}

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
    t.Origem = transferencia ? Texto(j, QStringLiteral("edtEstabelecimentoOrigem"))
        : !origem.isEmpty()  ? origem
                             : QStringLiteral("S.I.F ") + Col(rel, "SIF");
    t.Embarcador = Transferencia(j, QStringLiteral("edtEmbarcador"), e.Embarcador);
    t.Transporte = Col(rel, "MEIO_TRANSPORTE");
    t.Destino = Diversos(j, Col(rel, "DESTINO"));
    t.ColunaDestino = j.ImprimeDiversos ? 86 : 84;
    t.HoraLacre = HoraLacre(Hora(j, QStringLiteral("AdrockDateTimeEdit3")));
    t.NumeroLacre = Col(rel, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Col(rel, "SIF");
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

} // namespace

void RecarregaRelatorio(data::TQuery& Relatorio)
{
    Relatorio.Close();
    Relatorio.SQL().Clear();
    Relatorio.SQL().Add(QString::fromUtf8(SqlGuiaNorvado));
    Relatorio.Open();
}

void impressao_certificado_sanitario_norvado(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    data::TQuery& rel = e.Relatorio;
    rel.First();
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
    // The memo is read, never written.
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    if (!LinhasMemo(memo).isEmpty() || e.Usadas() < linhasPorPagina) {
        quebraSeCheia();
        if (e.LinhaAtual != e.PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 9, RepeteCaractere(QLatin1Char('*'), 73), normal);
            ++e.LinhaAtual;
        }
    }
    // Up to three pieces of 126 characters, from characters 1, 127 and 253.
    const qsizetype n = memo.trimmed().size();
    const bool pecas[] = {n > 1, n > 126, n >= 253};
    for (int k = 0; k < 3; ++k) {
        if (!pecas[k])
            continue;
        quebraSeCheia();
        e.Imp(e.LinhaAtual, 9, RemoveQuebraLinha(memo.mid(126 * k, 126).trimmed()));
        ++e.LinhaAtual;
    }
    RodapeCertificado(e);
}

void impressao_guia_transito_norvado(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoNorvado e(j);
    data::TQuery& rel = e.Relatorio;
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    TBufferObservacao buffer(BufferGuia(memo), 126);
    const int linhasObservacao = memo.trimmed().isEmpty() ? 0 : int((BufferGuia(memo).size() + 125) / 126);
    RecarregaRelatorio(rel);
    rel.First();
    const QString consignatario = Texto(j, QStringLiteral("edit_consignatario"));
    e.Consignatario = !consignatario.trimmed().isEmpty() ? consignatario : Col(rel, "CONSIGNATARIO");
    const rtl::TDateTime emissao = Data(j, QStringLiteral("edit_data_emissao"));
    e.Emissao = emissao > 0 ? emissao : rtl::Date();
    if (!RemetenteSolberra(e)) {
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
            buffer = TBufferObservacao(BufferGuia(memo), 126);
        }
        rel.Next();
        VerificaDiversos(j, metodoC);
    }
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

} // namespace kalder2::printing
