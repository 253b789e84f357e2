/*
 * Prints one certificate or guide from the report query and the window's fields, with its geometry
 * and footer taken from a member row. ImprimeCompacto chooses the row and builds a
 * TExecucaoCompacta over it; the captures, the row loop and the footers all work on that run, so
 * they share the current line, the page totals and the captured names. The checks come first, then
 * the captures from the first report row, then the stamping in the database, and printing last.
 */
#include "printing/U_ImpressaoCompacta.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Consultas.h"
#include "common/Rotinas.h"
#include "common/U_VORTA.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

#include <memory>

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

// The comma in the pattern asks for thousands separators and the zeros fix three decimals, so
// 1234.5 becomes nine characters, just the width it is aligned to.
QString TotalQuantidadeRodape(double Valor)
{
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.000"), Valor), 9);
}

} // namespace

TExecucaoCompacta::TExecucaoCompacta(TCertificadoInspecao& Janela_, const TMembroCompacto& Membro_)
    : Janela(Janela_)
    , Membro(Membro_)
    , RDprint1(Impressora(Janela_, QStringLiteral("RDprint1")))
    , Relatorio(Consulta(Janela_, QStringLiteral("Q_Relatorio")))
{ }

void TExecucaoCompacta::Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte)
{
    RDprint1.ImpF(Linha, Coluna, Texto, Fonte);
}

void TExecucaoCompacta::Imp(const TPosicao& Posicao, const QString& Texto, rdprint::TFonte Fonte)
{
    if (Posicao.Linha > 0)
        RDprint1.ImpF(Posicao.Linha + DeslocamentoLinhasRodape, Posicao.Coluna, Texto, Fonte);
}

// Under first-row capture the Remetente field of the run stays empty and the value is read from
// the report when the footer is printed. At a break in the product loop that is the row about to
// open the next page.
QString TExecucaoCompacta::RemetenteMembro() const
{
    return Membro.Captura == TCapturaCompacta::Digitada ? Remetente
                                                        : Coluna(Relatorio, QStringLiteral("REMETENTE"));
}

QString TExecucaoCompacta::EmbarcadorMembro() const
{
    return Membro.Captura == TCapturaCompacta::Digitada ? Embarcador
                                                        : Coluna(Relatorio, QStringLiteral("EMBARCADOR"));
}

// DISTINCT leaves one row per value of COMESTIVEL, with a null counted as 0. Rows 0 and 1 give 1.
// A value other than 0 and 1 is returned as it is when no row holds 1, and ImprimeCompacto treats
// it as a case of its own.
std::optional<int> ConsultaComestivel(TCertificadoInspecao& Janela, const char* Tag)
{
    auto q = kalder2::Consulta(&Janela.Janela(),
        QStringLiteral(R"(SELECT %1 DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL
  FROM VORTA_MAT.NOTA_SAIDA         NOTA,
       VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM,
       VORTA_VEN.PRODUTO            PROD
 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE=0))")
            .arg(QLatin1String(Tag)));
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // With edible and inedible products the statement gives both kinds: the edible one counts.
    int comestivel = q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger() == 1)
            comestivel = 1;
    }
    return comestivel;
}

QString TipoDocumento(const TCertificadoInspecao& Janela)
{
    return ItemSelecionado(Janela, QStringLiteral("AdrockRadioGroup1")) == 0 ? QStringLiteral("G")
                                                                             : QStringLiteral("C");
}

// The batches are found through the order numbers kept under key 0 of CLAUSULA_IN, the same list
// ConsultaComestivel reads, so that list must be filled before the call. A null Tag adds nothing
// to the statement; otherwise a blank keeps the tag apart from the column name.
int CarimbaLotes(TCertificadoInspecao& Janela, const QString& Tipo, const char* Tag)
{
    auto q = kalder2::Consulta(&Janela.Janela(),
        QStringLiteral(R"SQL(UPDATE VORTA_PCP.LOTE_ENTRADA
   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
 WHERE ID_LOTE_ENTRADA IN (SELECT %1LE.ID_LOTE_ENTRADA
                             FROM VORTA_FIS.EMPRESA E,
                                  VORTA_VEN.PEDIDO P,
                                  VORTA_VEN.ITEM_PEDIDO IP,
                                  VORTA_VEN.ITEM_PEDIDO_LOTE IPL,
                                  VORTA_PCP.LOTE_ENTRADA LE
                            WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                              AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                              AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
                              AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
                              AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
                              AND IP.SEQUENCIAL_PEDIDO IN (select numero from vorta.clausula_in where chave = 0)))SQL")
            .arg(Tag ? QLatin1String(Tag) + QLatin1Char(' ') : QString()));
    forms::Vincula(*q, {{"TIPO_DOCUMENTO", Tipo}, {"NUMERO_DOCUMENTO", Janela.NumeroDocumento}});
    return q->ExecSQL();
}

void ImprimeRodapeTabela(TExecucaoCompacta& e)
{
    const TMembroCompacto& m = e.Membro;
    const TRodapeCompacto& r = m.Rodape;
    TCertificadoInspecao& j = e.Janela;
    const data::TDataSet& rel = e.Relatorio;
    e.Imp(r.Notas, Notas(j, rel));
    e.Imp(r.Serie, Texto(j, QStringLiteral("edSerie")));
    e.Imp(r.TotalPeso, Peso(e.TotalPeso));
    e.Imp(r.TotalQuantidade, TotalQuantidadeRodape(e.TotalQuantidade));
    e.Imp(r.Temperatura, Temperatura(j));
    e.Imp(r.Embarque,
        Transferencia(j, QStringLiteral("edtPontoEmbarque"), Coluna(rel, QStringLiteral("PONTO_EMBARQUE"))));
    e.Imp(r.Remetente, Transferencia(j, QStringLiteral("edtRemetente"), e.RemetenteMembro()));
    e.Imp(r.Marca, Transferencia(j, QStringLiteral("edtMarca"), Coluna(rel, QStringLiteral("MARCA"))));
    QString consignatario = Consignatario(j, e.Consignatario);
    // The cut depends on something being typed: a consignee that comes from the report is not
    // shortened here, though under typed capture CapturaCompacta has already cut it.
    if (m.LimiteConsignatario > 0 && !Texto(j, QStringLiteral("edit_consignatario")).isEmpty())
        consignatario = consignatario.left(m.LimiteConsignatario);
    e.Imp(r.Consignatario, consignatario);
    e.Imp(r.Origem, Origem(j, rel));
    e.Imp(r.Embarcador, Transferencia(j, QStringLiteral("edtEmbarcador"), e.EmbarcadorMembro()));
    e.Imp(r.Transporte, QStringLiteral("RODOVIARIO - ") + Coluna(rel, QStringLiteral("PLACA_VEICULO")));
    e.Imp(r.Destino, Destino(j, rel));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(r.HoraLacre, HoraLacre(hora));
    e.Imp(r.NumeroLacre, Coluna(rel, QStringLiteral("NUMERO_LACRE")));
    if (m.ViasSempre || Valor(j, QStringLiteral("edVias")) > 0)
        e.Imp(r.Vias, ViasImpressas(j));
    // The cell is tested before Imp would do it, so that a member without a city cell does not
    // look up Q_Empresa or the report column.
    if (r.Cidade.Linha > 0) {
        const QString cidade = m.FonteCidade == TCidadeCompacta::Empresa
            ? Coluna(Consulta(j, QStringLiteral("Q_Empresa")), QStringLiteral("CIDADE"))
            : Coluna(rel, QStringLiteral("CIDADE"));
        e.Imp(r.Cidade, AlinhaDireita(cidade + QLatin1Char(','), m.LarguraCidade),
            m.CidadeNormal ? normal : comp17);
    }
    const rtl::TDateTime data = m.DataEmissao ? e.Emissao : rtl::Date();
    e.Imp(r.Dia, Dia(data), normal);
    e.Imp(r.Mes, Mes(data), normal);
    e.Imp(r.Ano, Ano(data, false), normal);
}

// Must run with the report on its first row, since it reads the current one. Typed values win only
// when they hold more than blanks, and are then kept with their outer blanks. The consignee limit
// cuts the typed name and the report's alike, and an issue date not above 0 leaves today's date in
// place.
void CapturaCompacta(TExecucaoCompacta& e)
{
    TCertificadoInspecao& Janela = e.Janela;
    const TMembroCompacto& membro = e.Membro;
    const data::TQuery& rel = e.Relatorio;
    e.Consignatario = Coluna(rel, QStringLiteral("CONSIGNATARIO"));
    e.Destino = Coluna(rel, QStringLiteral("DESTINO"));
    e.Emissao = rtl::Date();
    if (membro.Captura == TCapturaCompacta::Digitada) {
        const QString consignatario = Texto(Janela, QStringLiteral("edit_consignatario"));
        if (!consignatario.trimmed().isEmpty())
            e.Consignatario = consignatario;
        if (membro.LimiteConsignatario > 0)
            e.Consignatario = e.Consignatario.left(membro.LimiteConsignatario);
        const QString remetente = Texto(Janela, QStringLiteral("edit_remetente"));
        e.Remetente = !remetente.trimmed().isEmpty() ? remetente : Coluna(rel, QStringLiteral("REMETENTE"));
        const QString embarcador = Texto(Janela, QStringLiteral("edit_embarcador"));
        e.Embarcador
            = !embarcador.trimmed().isEmpty() ? embarcador : Coluna(rel, QStringLiteral("EMBARCADOR"));
        const rtl::TDateTime emissao = Data(Janela, QStringLiteral("edit_data_emissao"));
        if (emissao > 0)
            e.Emissao = emissao;
    }
}

void ImprimeCompacto(TCertificadoInspecao& Janela, const TMembroCompacto& Pedido)
{
    // 1. Edibility: no product refuses before anything is printed or stamped.
    int comestivel = 0;
    if (Pedido.TagComestivel) {
        const std::optional<int> c = ConsultaComestivel(Janela, Pedido.TagComestivel);
        // The value is read right after this test, so the code relies on Recusa not returning.
        if (!c)
            forms::Recusa(Controle(Janela), TextoSemProdutosPedidos(), vcl::mtError);
        comestivel = *c;
    }
    const TMembroCompacto& membro = (comestivel == 1 && Pedido.SeComestivel) ? *Pedido.SeComestivel : Pedido;
    TExecucaoCompacta e(Janela, membro);
    e.Comestivel = comestivel;
    // Only a member with an edible variant gets the shift. Value 1 swaps the whole row, 0 keeps
    // the requested one, and another value keeps the requested row but raises its table footer and
    // its "CONTINUA..." by one line.
    if (Pedido.SeComestivel && comestivel != 0 && comestivel != 1)
        e.DeslocamentoLinhasRodape = -1;
    data::TQuery& rel = e.Relatorio;
    ExigeProdutos(Janela, rel);

    // 2. Geometry and captures.
    e.LinhaAtual = membro.PrimeiraLinha;
    rel.First();
    CapturaCompacta(e);

    // 3. The batches of the selected orders get the document's type and number.
    CarimbaLotes(Janela, TipoDocumento(Janela), membro.TagLote);

    auto rodape = [&] {
        if (membro.RodapeProprio)
            membro.RodapeProprio(e);
        else
            ImprimeRodapeTabela(e);
        if (membro.AjustaRodape)
            membro.AjustaRodape(e);
    };
    // Every line of the body goes through this test, so the body never reaches the footer.
    auto quebraSeCheia = [&] {
        if (e.LinhaAtual - membro.PrimeiraLinha < membro.LinhasPorPagina)
            return;
        // The footer goes out before the totals are zeroed, because it prints them, and before
        // Novapagina, because it belongs to the page being closed. The totals are therefore per
        // page, and the last footer shows only what was added since the last break.
        rodape();
        e.Imp(membro.Continua.Linha + e.DeslocamentoLinhasRodape, membro.Continua.Coluna,
            QStringLiteral("CONTINUA..."));
        e.LinhaAtual = membro.PrimeiraLinha;
        e.RDprint1.Novapagina();
        e.TotalQuantidade = 0;
        e.TotalPeso = 0;
    };

    // 4. Product rows. The billing method is read once for the rows of this print.
    const bool metodoC = MetodoC(Janela);
    while (!rel.Eof()) {
        quebraSeCheia();
        const double peso = ColunaNumero(rel, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(rel, QStringLiteral("QUANTIDADE"));
        e.Imp(e.LinhaAtual, membro.ColDescricao, Coluna(rel, QStringLiteral("DESCRICAO")));
        e.Imp(e.LinhaAtual, membro.ColPeso, Peso(peso));
        e.Imp(e.LinhaAtual, membro.ColQuantidade, Quantidade(quantidade, membro.LarguraQuantidade));
        e.Imp(e.LinhaAtual, membro.ColNatureza, Coluna(rel, QStringLiteral("NATUREZA_VOLUME")));
        e.TotalQuantidade += quantidade;
        e.TotalPeso += peso;
        rel.Next();
        ++e.LinhaAtual;
        // Copied to the window after each row for code that sees only Janela. The two totals are
        // those of the current page so far, not of the whole document.
        Janela.UltimoConsignatario = e.Consignatario;
        Janela.UltimoDestino = e.Destino;
        Janela.TotalQuantidadeAcumulada = e.TotalQuantidade;
        Janela.TotalPesoAcumulado = e.TotalPeso;
        VerificaDiversos(Janela, metodoC);
    }

    // 5. Observation, from copies of the window's texts.
    const QString separador = membro.ObservacaoComEspaco ? QStringLiteral(" ") : QString();
    QString observacao = JuntaLinhas(Texto(Janela, QStringLiteral("edObsGeral")).trimmed() + separador
        + Texto(Janela, QStringLiteral("Memo1")).trimmed() + separador
        + Texto(Janela, QStringLiteral("DBMemo1")).trimmed());
    if (!observacao.trimmed().isEmpty())
        observacao = QStringLiteral("OBS: ") + observacao;
    for (const QString& peca : PecasComAsteriscos(observacao, membro.LarguraObservacao)) {
        quebraSeCheia();
        e.Imp(e.LinhaAtual, membro.ColunaObservacao, peca);
        ++e.LinhaAtual;
    }

    // 6. Filler, so that the last footer starts where the others do.
    while (e.LinhaAtual - membro.PrimeiraLinha < membro.LinhasPorPagina) {
        e.Imp(e.LinhaAtual, membro.ColunaObservacao,
            RepeteCaractere(QLatin1Char('*'), membro.LarguraObservacao));
        ++e.LinhaAtual;
    }

    // 7. The last footer.
    rodape();
}

} // namespace kalder2::printing
