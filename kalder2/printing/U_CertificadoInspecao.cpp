/*
 * Prints the footers of the certificate windows and chooses the texts that go into them.
 * VerificaDiversos has to settle ImprimeDiversos first; the text functions then pick a typed edit,
 * a transfer edit, "DIVERSOS" or the report query's current row, and a footer places the results
 * on RDprint1. They share state through the window: its page totals, its first consignee and its
 * DeslocamentoColuna, which ImprimeListaSif changes for a while and puts back. METODO_C changes
 * totals, positions and some texts, so it is tested in several places.
 */
#include "printing/U_CertificadoInspecao.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"

#include "common/Rotinas.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "rtl/DateTime.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::expandido;
using rdprint::normal;

namespace {

// One footer's printer: every column moves by DeslocamentoColuna.
class TRodape
{
public:
    // The components are looked up once and kept as references, so the window must outlive this
    // object, which lives for one footer.
    explicit TRodape(TCertificadoInspecao& Janela)
        : janela_(Janela)
        , rdprint_(Impressora(Janela, QStringLiteral("RDprint1")))
        , relatorio_(Consulta(Janela, QStringLiteral("Q_Relatorio")))
    { }

    // The offset is read at each call, so a change to it moves the cells printed afterwards. With
    // an offset of 3, column 25 prints at 28.
    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = comp17)
    {
        rdprint_.ImpF(Linha, Coluna + janela_.DeslocamentoColuna, Texto, Fonte);
    }
    QString Col(const char* Nome) const { return Coluna(relatorio_, QLatin1String(Nome)); }
    const data::TDataSet& Relatorio() const { return relatorio_; }
    TCertificadoInspecao& Janela() { return janela_; }

private:
    TCertificadoInspecao& janela_;
    rdprint::TRDprint& rdprint_;
    data::TQuery& relatorio_;
};

// Overwrites the page totals, so it must run before they are printed, and the page's own sums are
// gone afterwards.
void CopiaTotaisAcumulados(TCertificadoInspecao& Janela)
{
    Janela.TotalQuantidadePagina = Janela.TotalQuantidadeAcumulada;
    Janela.TotalPesoPagina = Janela.TotalPesoAcumulado;
}

// The Ilvetta and Muravi guide footer: the same texts at two sets of positions.
void ImprimeRodapeGuia(TCertificadoInspecao& Janela, bool Muravi)
{
    if (MetodoC(Janela))
        CopiaTotaisAcumulados(Janela);
    TRodape r(Janela);
    // The first line and column pair is the Ilvetta position, the second the Muravi one. All four
    // are int, so swapped pairs would still compile.
    auto imp = [&](int li, int ci, int lm, int cm, const QString& texto, rdprint::TFonte fonte = comp17) {
        if (Muravi)
            r.Imp(lm, cm, texto, fonte);
        else
            r.Imp(li, ci, texto, fonte);
    };
    const bool transferencia = Marcado(Janela, QStringLiteral("CheckBox2"));
    imp(23, 25, 23, 25, Notas(Janela, r.Relatorio()));
    imp(23, 55, 23, 49, Texto(Janela, QStringLiteral("edSerie")));
    imp(23, 71, 23, 71, Peso(Janela.TotalPesoPagina));
    imp(23, 92, 23, 92, Quantidade(Janela.TotalQuantidadePagina));
    imp(23, 107, 23, 107, Temperatura(Janela));
    imp(24, 31, 26, 31, Transferencia(Janela, QStringLiteral("edtPontoEmbarque"), r.Col("PONTO_EMBARQUE")));
    imp(24, 95, 26, 95, Transferencia(Janela, QStringLiteral("edtRemetente"), r.Col("REMETENTE")));
    imp(25, 28, 27, 28, Transferencia(Janela, QStringLiteral("edtMarca"), r.Col("MARCA")));
    imp(25, 98, 27, 98, Consignatario(Janela, Janela.PrimeiroConsignatario));
    // A ticked box prints the typed origin even when it is empty. Unticked, the origin comes from
    // the query, except under METODO_C, where only the SIF list below fills this line.
    if (transferencia) {
        imp(26, 39, 28, 39, Texto(Janela, QStringLiteral("edtEstabelecimentoOrigem")));
    } else if (!MetodoC(Janela)) {
        const QString origem = r.Col("ESTABELECIMENTO_ORIGEM");
        imp(26, 39, 28, 39,
            !origem.isEmpty() ? origem : r.Col("MARCA") + QStringLiteral(" - S.I.F ") + r.Col("SIF"));
    }
    // The list continues the origin's line, so each entry opens with a comma: SIF 12 and 34 print
    // as ",12" at column 52 and ",34" at column 57.
    if (!MetodoC(Janela)) {
        ImprimeListaSif(Janela, Muravi ? 28 : 26, 52, QStringLiteral(","));
    } else {
        imp(26, 45, 28, 52, QStringLiteral("S.I.F."));
        // ImprimeListaSif takes a single position and cannot go through imp, so the form is chosen
        // in its arguments.
        ImprimeListaSif(Janela, Muravi ? 28 : 26, Muravi ? 58 : 50, QStringLiteral(" "));
    }
    imp(26, 97, 28, 97, Transferencia(Janela, QStringLiteral("edtEmbarcador"), r.Col("EMBARCADOR")));
    imp(27, 30, 29, 30, r.Col("MEIO_TRANSPORTE"));
    imp(27, 92, 29, 92, Destino(Janela, r.Relatorio()));
    imp(28, 96, 30, 96, r.Col("NUMERO_LACRE"));
    const rtl::TDateTime hora = Hora(Janela, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        imp(28, 40, 31, 40, HoraLacre(hora));
    const bool m = MetodoC(Janela);
    if (!m)
        imp(29, 75, 32, 75, ViasImpressas(Janela));
    else
        imp(29, 80, 31, 80, ViasImpressas(Janela));
    // Only METODO_C prints the order's observation, split over two lines.
    if (MetodoC(Janela)) {
        const TLinhasObservacao obs = DuasLinhasObservacao(r.Col("OBSERVACAO_CERTIFICADO"));
        imp(30, 15, 32, 15, obs.Primeira);
        imp(31, 15, 33, 15, obs.Segunda);
    }
    // The guide carries the day of printing, whereas the Muravi certificate prefers the issue
    // date.
    const rtl::TDateTime hoje = rtl::Date();
    const QString cidade = AlinhaDireita(r.Col("CIDADE"), 24);
    if (!MetodoC(Janela)) {
        imp(33, 45, 33, 45, cidade, normal);
        imp(33, 86, 33, 86, Dia(hoje), normal);
        imp(33, 96, 33, 96, Mes(hoje), normal);
        imp(34, 125, 34, 125, Ano(hoje, true), normal);
    } else {
        imp(32, 25, 34, 45, cidade, normal);
        imp(32, 77, 34, 90, Dia(hoje), normal);
        imp(32, 95, 34, 100, Mes(hoje), normal);
        imp(32, 126, 34, 130, Ano(hoje, true), normal);
    }
}

} // namespace

// A null configuration value counts as another method. The comparison is exact, so case and blanks
// matter.
bool MetodoC(const TJanelaImpressao& Janela)
{
    const rtl::Variant valor
        = BuscaValorConfiguracao(&Janela.Janela(), QStringLiteral("calculo_faturamento"));
    return !valor.IsNull() && valor.AsString() == QLatin1String("METODO_C");
}

// The current names are refreshed on each call, but the first call settles ImprimeDiversos,
// whichever way it falls, because DiversosVerificado then stops the later ones. A new decision
// needs that flag to be false beforehand.
void VerificaDiversos(TCertificadoInspecao& Janela)
{
    // Stands before the early return, so under METODO_C the first names keep following the last
    // ones even after the decision.
    if (MetodoC(Janela)) {
        Janela.PrimeiroConsignatario = Janela.UltimoConsignatario;
        Janela.PrimeiroDestino = Janela.UltimoDestino;
    }
    const data::TQuery& relatorio = Consulta(Janela, QStringLiteral("Q_Relatorio"));
    Janela.ConsignatarioAtual = Coluna(relatorio, QStringLiteral("CONSIGNATARIO"));
    Janela.DestinoAtual = Coluna(relatorio, QStringLiteral("DESTINO"));
    if (Janela.DiversosVerificado)
        return;
    // Both names must differ and there must be two documents. Consignees A and B with the same
    // destination give false, and so does a single document.
    Janela.ImprimeDiversos = Janela.PrimeiroConsignatario != Janela.ConsignatarioAtual
        && Janela.PrimeiroDestino != Janela.DestinoAtual && Janela.QuantidadeDocumentos >= 2;
    Janela.DiversosVerificado = true;
}

// Writing through the loop detaches the copy, so Texto stays as it was. Characters are replaced
// one for one: "A\r\nB" gets two blanks between A and B.
QString RemoveQuebraLinha(const QString& Texto)
{
    QString resultado = Texto;
    for (QChar& c : resultado) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return resultado;
}

QString Notas(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio)
{
    return TextoOu(Janela, QStringLiteral("edit_notas"), Coluna(Relatorio, QStringLiteral("NOTAS")));
}

// Two empty edits still give one blank, so the result is never an empty string. "-18" and "-12"
// give "-18 -12".
QString Temperatura(const TJanelaImpressao& Janela)
{
    return Texto(Janela, QStringLiteral("edGrau1")) + QLatin1Char(' ')
        + Texto(Janela, QStringLiteral("edGrau2"));
}

// Does not test the number; a caller that wants a blank cell at zero checks edVias first, as the
// Muravi certificate does.
QString ViasImpressas(const TJanelaImpressao& Janela)
{
    return Vias(Valor(Janela, QStringLiteral("edVias")));
}

// A ticked box wins even when its edit is empty: Valor does not come back as a fallback. Inside
// this body the parameter hides the function named Valor.
QString Transferencia(const TCertificadoInspecao& Janela, const QString& Edit, const QString& Valor)
{
    return Marcado(Janela, QStringLiteral("CheckBox2")) ? Texto(Janela, Edit) : Valor;
}

// Typed text is tested first, so it overrides "DIVERSOS". The footers here pass
// PrimeiroConsignatario, which VerificaDiversos replaces with the last consignee under METODO_C.
QString Consignatario(const TCertificadoInspecao& Janela, const QString& Capturado)
{
    const QString digitado = Texto(Janela, QStringLiteral("edit_consignatario"));
    if (!digitado.isEmpty())
        return digitado;
    return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Capturado;
}

// Unlike the consignee, the fallback is not a captured name but the row where Relatorio stands, so
// the moment of the call decides what prints.
QString Destino(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio)
{
    const QString digitado = Texto(Janela, QStringLiteral("edit_destino"));
    if (!digitado.isEmpty())
        return digitado;
    return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Coluna(Relatorio, QStringLiteral("DESTINO"));
}

// A ticked box is final: an empty typed origin is returned without trying the query. Otherwise an
// empty origin column with MARCA "ABC" and SIF "123" gives "ABC - S.I.F 123".
QString Origem(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio)
{
    if (Marcado(Janela, QStringLiteral("CheckBox2")))
        return Texto(Janela, QStringLiteral("edtEstabelecimentoOrigem"));
    const QString origem = Coluna(Relatorio, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
    if (!origem.isEmpty())
        return origem;
    return Coluna(Relatorio, QStringLiteral("MARCA")) + QStringLiteral(" - S.I.F ")
        + Coluna(Relatorio, QStringLiteral("SIF"));
}

// Uses DeslocamentoColuna itself as the running position. From column 52 with an offset of 2,
// three rows start at 54, 59 and 64. Prefix and SIF together have 5 characters before the next
// entry begins.
void ImprimeListaSif(TCertificadoInspecao& Janela, int Linha, int Coluna, const QString& Prefixo)
{
    data::TQuery& sif = Consulta(Janela, QStringLiteral("Q_SIF"));
    rdprint::TRDprint& rdprint = Impressora(Janela, QStringLiteral("RDprint1"));
    sif.Close();
    sif.Open();
    // Leaves before the offset is touched; a label already printed by the caller stays without
    // entries.
    if (sif.IsEmpty())
        return;
    // Each row adds 5 to the window's own field, so without the saved value the cells printed
    // later would all shift.
    const int salvo = Janela.DeslocamentoColuna;
    // The offset is back even when a row fails to print.
    struct Restaura
    {
        TCertificadoInspecao& j;
        int v;
        ~Restaura() { j.DeslocamentoColuna = v; }
    } restaura{Janela, salvo};
    for (sif.First(); !sif.Eof(); sif.Next()) {
        // The parameter Coluna hides the function of that name, hence the qualified call.
        rdprint.ImpF(Linha, Coluna + Janela.DeslocamentoColuna,
            Prefixo + printing::Coluna(sif, QStringLiteral("SIF")), comp17);
        Janela.DeslocamentoColuna += 5;
    }
}

void ImprimeRodapeGuiaIlvetta(TCertificadoInspecao& Janela)
{
    ImprimeRodapeGuia(Janela, false);
}

void ImprimeRodapeGuiaMuravi(TCertificadoInspecao& Janela)
{
    ImprimeRodapeGuia(Janela, true);
}

// Holds two forms: the first block ends in a return, and the cells after it belong to METODO_C. In
// each form, p adds the company data and moves or drops other cells.
void ImprimeRodapeCertificadoMuravi(TCertificadoInspecao& Janela)
{
    if (MetodoC(Janela))
        CopiaTotaisAcumulados(Janela);
    TRodape r(Janela);
    const data::TQuery& empresa = Consulta(Janela, QStringLiteral("Q_Empresa"));
    // Any value but 1 means no company data. The cast drops a fraction, so 1.5 would count as 1.
    const int p = int(ColunaNumero(Consulta(Janela, QStringLiteral("Q_Verifica_Imprime_Dados")),
        QStringLiteral("IMPRIME_DADOS_CERTIFICADO")));
    // A typed issue date wins; 0 stands for none and falls back to DATA_EMISSAO of the current
    // row.
    const rtl::TDateTime emissao = Data(Janela, QStringLiteral("edit_data_emissao"));
    const rtl::TDateTime d
        = emissao > 0 ? emissao : ColunaData(r.Relatorio(), QStringLiteral("DATA_EMISSAO"));
    const bool transferencia = Marcado(Janela, QStringLiteral("CheckBox2"));
    const QString cidadeEmpresa = Coluna(empresa, QStringLiteral("CIDADE"));
    const QString nomeEmpresa = Coluna(empresa, QStringLiteral("NOME_EMPRESA"));
    const rtl::TDateTime hora = Hora(Janela, QStringLiteral("AdrockDateTimeEdit3"));

    if (!MetodoC(Janela)) {
        r.Imp(23, 77, Peso(Janela.TotalPesoPagina));
        r.Imp(23, 97, Quantidade(Janela.TotalQuantidadePagina, 10));
        r.Imp(23, 30, Notas(Janela, r.Relatorio()));
        r.Imp(23, 60, Texto(Janela, QStringLiteral("edSerie")));
        r.Imp(23, 113, Temperatura(Janela));
        r.Imp(25, 15, Texto(Janela, QStringLiteral("edObsGeral")), expandido);
        // With p at 1 the company's city is printed up here, and the date line below goes without
        // it.
        if (p == 1) {
            r.Imp(26, 37, cidadeEmpresa);
            r.Imp(26, 103, nomeEmpresa);
        }
        r.Imp(27, 33, transferencia ? Texto(Janela, QStringLiteral("edtMarca")) : r.Col("MARCA"));
        r.Imp(27, 103, Consignatario(Janela, Janela.PrimeiroConsignatario));
        if (p == 1) {
            r.Imp(28, 47, QStringLiteral("S.I.F. ") + r.Col("SIF"));
            r.Imp(28, 103, nomeEmpresa);
        }
        ImprimeListaSif(Janela, 28, 52, QStringLiteral(" "));
        if (p != 1)
            r.Imp(29, 35, r.Col("MEIO_TRANSPORTE"));
        else
            r.Imp(29, 39, QStringLiteral("Rodoviário - ") + r.Col("MEIO_TRANSPORTE"));
        r.Imp(29, 96, Destino(Janela, r.Relatorio()));
        if (hora != 0)
            r.Imp(30, 47, HoraLacre(hora));
        r.Imp(30, 100, r.Col("NUMERO_LACRE"));
        // Zero copies leave the cell blank.
        if (Valor(Janela, QStringLiteral("edVias")) > 0)
            r.Imp(31, 87, ViasImpressas(Janela));
        if (p != 1)
            r.Imp(34, 55, cidadeEmpresa, normal);
        r.Imp(34, 94, Dia(d), normal);
        r.Imp(34, 106, Mes(d), normal);
        r.Imp(34, 135, Ano(d, true), normal);
        // Without this return the METODO_C cells would print over the same footer.
        return;
    }
    r.Imp(22, 80, QStringLiteral("Totais"));
    r.Imp(22, 88, Peso(Janela.TotalPesoPagina));
    r.Imp(22, 107, Quantidade(Janela.TotalQuantidadePagina, 12));
    r.Imp(23, 25, Notas(Janela, r.Relatorio()));
    r.Imp(23, 75, Texto(Janela, QStringLiteral("edSerie")));
    r.Imp(23, 129, Temperatura(Janela));
    r.Imp(24, 5, Texto(Janela, QStringLiteral("edObsGeral")), expandido);
    r.Imp(25, 28, Transferencia(Janela, QStringLiteral("edtPontoEmbarque"), r.Col("PONTO_EMBARQUE")));
    // Two edits can replace the sender: edtRemetente when the box is ticked, otherwise
    // edit_remetente, with REMETENTE as its alternative.
    r.Imp(25, 92,
        transferencia ? Texto(Janela, QStringLiteral("edtRemetente"))
                      : TextoOu(Janela, QStringLiteral("edit_remetente"), r.Col("REMETENTE")));
    if (p == 1)
        r.Imp(26, 37, cidadeEmpresa);
    // On this form the brand is a fixed text unless the box is ticked; the other form reads MARCA.
    r.Imp(26, 27, transferencia ? Texto(Janela, QStringLiteral("edtMarca")) : QStringLiteral("MURAVI"));
    r.Imp(26, 96, Consignatario(Janela, Janela.PrimeiroConsignatario));
    r.Imp(27, 36,
        Transferencia(Janela, QStringLiteral("edtEstabelecimentoOrigem"), r.Col("ESTABELECIMENTO_ORIGEM")));
    r.Imp(27, 93, Transferencia(Janela, QStringLiteral("edtEmbarcador"), r.Col("EMBARCADOR")));
    if (p == 1)
        r.Imp(28, 47, QStringLiteral("S.I.F. ") + r.Col("SIF"));
    // Six characters from column 52 end at 57, so the list at 58 follows directly, and its prefix
    // supplies the blank.
    r.Imp(27, 52, QStringLiteral("S.I.F."));
    ImprimeListaSif(Janela, 27, 58, QStringLiteral(" "));
    r.Imp(28, 27, r.Col("MEIO_TRANSPORTE"));
    r.Imp(28, 88, Destino(Janela, r.Relatorio()));
    const TLinhasObservacao obs = DuasLinhasObservacao(r.Col("OBSERVACAO_CERTIFICADO"));
    r.Imp(29, 74, obs.Primeira);
    r.Imp(30, 74, obs.Segunda);
    if (hora != 0)
        r.Imp(29, 39, HoraLacre(hora));
    r.Imp(30, 20, r.Col("NUMERO_LACRE"));
    if (Valor(Janela, QStringLiteral("edVias")) > 0)
        r.Imp(31, 93, ViasImpressas(Janela));
    if (p != 1) {
        r.Imp(33, 71, cidadeEmpresa, normal);
        r.Imp(33, 109, Dia(d), normal);
        r.Imp(33, 121, Mes(d), normal);
        r.Imp(33, 150, Ano(d, true), normal);
    } else {
        r.Imp(34, 84, Dia(d), normal);
        r.Imp(34, 96, Mes(d), normal);
        r.Imp(34, 125, Ano(d, true), normal);
    }
}

// Prints the page totals as they stand, since the accumulated ones are not copied for any method.
// The transfer box is not read either: boarding point, sender and shipper come straight from the
// query, while invoice numbers, consignee and destination can still be typed over.
void ImprimeRodapeGuiaResumido(TCertificadoInspecao& Janela)
{
    TRodape r(Janela);
    const rtl::TDateTime hoje = rtl::Date();
    const QString origem = r.Col("ESTABELECIMENTO_ORIGEM");
    const rtl::TDateTime hora = Hora(Janela, QStringLiteral("AdrockDateTimeEdit3"));
    r.Imp(22, 25, Notas(Janela, r.Relatorio()));
    r.Imp(22, 49, Texto(Janela, QStringLiteral("edSerie")));
    r.Imp(22, 71, Peso(Janela.TotalPesoPagina));
    r.Imp(22, 92, Quantidade(Janela.TotalQuantidadePagina));
    r.Imp(22, 107, Temperatura(Janela));
    r.Imp(25, 31, r.Col("PONTO_EMBARQUE"));
    r.Imp(25, 95, r.Col("REMETENTE"));
    r.Imp(26, 31, QStringLiteral("MURAVI"));
    r.Imp(26, 95, Consignatario(Janela, Janela.PrimeiroConsignatario));
    r.Imp(28, 31, !origem.isEmpty() ? origem : QStringLiteral("MURAVI - S.I.F ") + r.Col("SIF"));
    r.Imp(28, 95, r.Col("EMBARCADOR"));
    r.Imp(29, 30, r.Col("MEIO_TRANSPORTE"));
    r.Imp(29, 95, Destino(Janela, r.Relatorio()));
    // The query's seal time has its own line; the typed one goes to the line below, beside the
    // seal number.
    r.Imp(30, 40, r.Col("HORA_LACRE"));
    if (hora != 0)
        r.Imp(31, 40, HoraLacre(hora));
    r.Imp(31, 96, r.Col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.Col("SIF"));
    r.Imp(33, 71, ViasImpressas(Janela));
    r.Imp(36, 48, AlinhaDireita(r.Col("CIDADE"), 24), normal);
    r.Imp(36, 92, Dia(hoje), normal);
    r.Imp(36, 104, Mes(hoje), normal);
    r.Imp(36, 134, Ano(hoje, false), normal);
}

// Leaves the totals as they stand too. The transfer box affects only the brand here, so a ticked
// box does not change sender, shipper or origin.
void ImprimeRodapeGuiaBrenzal(TCertificadoInspecao& Janela)
{
    TRodape r(Janela);
    const rtl::TDateTime hoje = rtl::Date();
    const QString origem = r.Col("ESTABELECIMENTO_ORIGEM");
    const rtl::TDateTime hora = Hora(Janela, QStringLiteral("AdrockDateTimeEdit3"));
    r.Imp(27, 26, Notas(Janela, r.Relatorio()));
    r.Imp(27, 53, Texto(Janela, QStringLiteral("edSerie")));
    r.Imp(27, 80, Peso(Janela.TotalPesoPagina));
    r.Imp(27, 101, Quantidade(Janela.TotalQuantidadePagina));
    r.Imp(27, 116, Temperatura(Janela));
    r.Imp(29, 40, r.Col("PONTO_EMBARQUE"));
    r.Imp(29, 104, r.Col("REMETENTE"));
    r.Imp(30, 40, Transferencia(Janela, QStringLiteral("edtMarca"), r.Col("MARCA")));
    r.Imp(30, 104, Consignatario(Janela, Janela.PrimeiroConsignatario));
    r.Imp(31, 40, !origem.isEmpty() ? origem : QStringLiteral(" - S.I.F ") + r.Col("SIF"));
    r.Imp(31, 104, r.Col("EMBARCADOR"));
    r.Imp(32, 39, r.Col("MEIO_TRANSPORTE"));
    r.Imp(32, 104, Destino(Janela, r.Relatorio()));
    r.Imp(33, 49, r.Col("HORA_LACRE"));
    if (hora != 0)
        r.Imp(33, 49, HoraLacre(hora));
    r.Imp(33, 105, r.Col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.Col("SIF"));
    r.Imp(34, 89, ViasImpressas(Janela));
    r.Imp(40, 49, AlinhaDireita(r.Col("CIDADE"), 24), normal);
    r.Imp(40, 99, Dia(hoje), normal);
    r.Imp(40, 113, Mes(hoje), normal);
    r.Imp(40, 143, Ano(hoje, false), normal);
}

} // namespace kalder2::printing
