#include "printing/U_ImpressaoCasmiro.h"

#include "printing/LeituraJanela.h"
#include "printing/Observacao.h"
#include "printing/U_CertificadoInspecao.h"

#include "common/Rotinas.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

namespace {

constexpr int PrimeiraLinha = 15;
constexpr int LinhasPorPagina = 10;

struct TExecucaoCasmiro
{
    TExecucaoCasmiro(TCertificadoInspecao& J, const char* Impressora_)
        : Janela(J)
        , RDprint(Impressora(J, QLatin1String(Impressora_)))
        , Relatorio(Consulta(J, QStringLiteral("Q_Relatorio")))
    {
        Impressora(J, QStringLiteral("RDprint2")).SetFonteTamanhoPadrao(rdprint::S17cpp);
    }

    TCertificadoInspecao& Janela;
    rdprint::TRDprint& RDprint;
    data::TQuery& Relatorio;
    int LinhaAtual = PrimeiraLinha;
    int UltimaLinha = 0;
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    QString Remetente, Consignatario, Embarcador;
    rtl::TDateTime Emissao = 0;

    QString Col(const char* Nome) const { return Coluna(Relatorio, QLatin1String(Nome)); }
    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = comp17)
    {
        RDprint.ImpF(Linha, Coluna, Texto, Fonte);
    }
    QString Diversos(const QString& Valor) const
    {
        return Janela.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Valor;
    }
    QString Transf(const char* Edit, const QString& Valor) const
    {
        return Transferencia(Janela, QLatin1String(Edit), Valor);
    }
    bool Cheia() const { return LinhaAtual - PrimeiraLinha >= LinhasPorPagina; }
    void NovaPagina()
    {
        RDprint.Novapagina();
        TotalPeso = 0;
        TotalQuantidade = 0;
        LinhaAtual = PrimeiraLinha;
    }
    void Item(int ColPeso, int ColQuantidade, int LarguraQuantidade)
    {
        const double peso = ColunaNumero(Relatorio, QStringLiteral("PESO"));
        const double quantidade = ColunaNumero(Relatorio, QStringLiteral("QUANTIDADE"));
        Imp(LinhaAtual, 6, Col("DESCRICAO"));
        Imp(LinhaAtual, ColPeso, Peso(peso));
        Imp(LinhaAtual, ColQuantidade, Quantidade(quantidade, LarguraQuantidade));
        Imp(LinhaAtual, 110, Col("NATUREZA_VOLUME"));
        TotalQuantidade += quantidade;
        TotalPeso += peso;
    }
    void Data()
    {
        const rtl::TDateTime digitada = printing::Data(Janela, QStringLiteral("edit_data_emissao"));
        Emissao = digitada > 0 ? digitada : ColunaData(Relatorio, QStringLiteral("DATA_EMISSAO"));
    }
};

QString Digitado(const TJanelaImpressao& Janela, const char* Edit, const QString& Relatorio)
{
    const QString texto = Texto(Janela, QLatin1String(Edit));
    return !texto.trimmed().isEmpty() ? texto : Relatorio;
}

QString Marca(const TExecucaoCasmiro& e)
{
    return e.Transf(
        "edtMarca", e.Col("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + e.Col("SIF_EMPRESA"));
}

// Totais: the two totals are printed in the last footer only. Quebra: a
// footer that closes a page inside the product rows.
void RodapeCertificado(TExecucaoCasmiro& e, bool Totais, bool Quebra)
{
    TCertificadoInspecao& j = e.Janela;
    e.Imp(25, 22, e.Col("NOTAS"));
    e.Imp(25, 52, Texto(j, QStringLiteral("edSerie")));
    if (Totais) {
        e.Imp(25, 68, Peso(e.TotalPeso));
        e.Imp(25, 92, Quantidade(e.TotalQuantidade, 10));
    }
    e.Imp(27, 90, e.Transf("edtRemetente", e.Remetente));
    e.Imp(28, 90, e.Diversos(e.Consignatario));
    e.Imp(28, 28, Marca(e));
    e.Imp(29, 35, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, e.Transf("edtEmbarcador", e.Embarcador));
    e.Imp(30, 52, e.Col("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Col("DESTINO")));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(31, 35, HoraLacre(hora));
    e.Imp(31, 90, e.Col("NUMERO_LACRE"));
    if (Valor(j, QStringLiteral("edVias")) > 0)
        e.RDprint.Imp(33, 71, ViasImpressas(j));
    const QString embarque
        = Quebra ? e.Transf("edtPontoEmbarque", e.Col("PONTO_EMBARQUE")) : e.Col("PONTO_EMBARQUE");
    e.Imp(35, 54, embarque.left(21), normal);
    e.Imp(35, 92, Dia(e.Emissao), normal);
    e.Imp(35, 102, Mes(e.Emissao), normal);
    e.Imp(35, 132, Ano(e.Emissao, false), normal);
}

void RodapeGuia(TExecucaoCasmiro& e)
{
    TCertificadoInspecao& j = e.Janela;
    const QString sif = e.Col("SIF_EMPRESA") + QStringLiteral(" - ");
    e.Imp(25, 22, e.Col("NOTAS"));
    e.Imp(25, 52, Texto(j, QStringLiteral("edSerie")));
    e.Imp(25, 70, Peso(e.TotalPeso));
    e.Imp(25, 90, Quantidade(e.TotalQuantidade, 9));
    e.Imp(25, 110, QStringLiteral("Temp.: ") + Temperatura(j));
    e.Imp(27, 90, e.Transf("edtRemetente", sif + e.Remetente));
    e.Imp(28, 25, Marca(e));
    e.Imp(28, 90, e.Diversos(e.Consignatario));
    e.Imp(29, 35, e.Transf("edtEstabelecimentoOrigem", e.Col("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, e.Transf("edtEmbarcador", sif + e.Embarcador));
    e.Imp(30, 50, e.Col("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Col("DESTINO")));
    const rtl::TDateTime hora = Hora(j, QStringLiteral("AdrockDateTimeEdit3"));
    if (hora != 0)
        e.Imp(31, 35, HoraLacre(hora));
    e.Imp(31, 90, e.Col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Col("SIF"));
    e.Imp(35, 54, e.Transf("edtPontoEmbarque", e.Col("PONTO_EMBARQUE")).left(21), normal);
    e.Imp(35, 91, Dia(e.Emissao), normal);
    e.Imp(35, 103, Mes(e.Emissao), normal);
    e.Imp(35, 132, Ano(e.Emissao, false), normal);
}

} // namespace

void impressao_certificado_sanitario_casmiro(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoCasmiro e(j, "RDprint1");
    data::TQuery& rel = e.Relatorio;
    rel.First();
    const QString sif = e.Col("SIF_EMPRESA") + QStringLiteral(" - ");
    e.Remetente = sif + Digitado(j, "edit_remetente", e.Col("REMETENTE"));
    const QString consignatario = Texto(j, QStringLiteral("edit_consignatario")).trimmed();
    e.Consignatario = !consignatario.isEmpty() ? consignatario : e.Col("CONSIGNATARIO");
    e.Embarcador = sif + Digitado(j, "edit_embarcador", e.Col("REMETENTE"));
    e.Data();

    auto quebra = [&](bool Produtos) {
        RodapeCertificado(e, false, Produtos);
        // Before any product the last product line is none: no "CONTINUA...".
        if (e.UltimaLinha > 0)
            e.Imp(e.UltimaLinha, 124, QStringLiteral("CONTINUA..."));
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        if (e.Cheia())
            quebra(true);
        e.Item(68, 92, 10);
        rel.Next();
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    // A copy of the texts: the user's memo is only read.
    const QString memo = Texto(j, QStringLiteral("Memo1"));
    const QString pedido
        = Coluna(Consulta(j, QStringLiteral("Q_Pedidos")), QStringLiteral("OBSERVACAO_CERTIFICADO"));
    if (!LinhasMemo(memo).isEmpty() || !e.Cheia()) {
        if (e.Cheia())
            quebra(false);
        if (e.LinhaAtual != PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 6, RepeteCaractere(QLatin1Char('*'), 73), normal);
            ++e.LinhaAtual;
        }
    }
    QString observacao = QString(memo + QLatin1Char(' ') + pedido).trimmed();
    if (QString(memo.trimmed() + pedido.trimmed()).size() > 1) {
        while (!observacao.trimmed().isEmpty()) {
            if (e.Cheia())
                quebra(false);
            e.Imp(e.LinhaAtual, 6, RemoveQuebraLinha(observacao.left(126).trimmed()));
            observacao = observacao.mid(126);
            ++e.LinhaAtual;
        }
    }
    e.Imp(e.LinhaAtual, 6, QStringLiteral("Temp.: ") + Temperatura(j));
    RodapeCertificado(e, true, false);
}

void impressao_guia_transito_casmiro(TCertificadoInspecao** Janela)
{
    TCertificadoInspecao& j = **Janela;
    TExecucaoCasmiro e(j, "RDprint2");
    data::TQuery& rel = e.Relatorio;
    rel.First();
    e.Consignatario = Digitado(j, "edit_consignatario", e.Col("CONSIGNATARIO"));
    e.Remetente = Digitado(j, "edit_remetente", e.Col("REMETENTE"));
    e.Embarcador = Digitado(j, "edit_embarcador", e.Col("EMBARCADOR"));
    e.Data();
    // The order's observation joins a copy of the memo: the user's memo is never written.
    QString memo = Texto(j, QStringLiteral("Memo1"));
    const QString pedido = e.Col("OBSERVACAO_CERTIFICADO").trimmed();
    if (!pedido.isEmpty())
        memo = QString(memo.trimmed() + QLatin1Char(' ') + pedido).trimmed();

    auto quebraSeCheia = [&] {
        if (!e.Cheia())
            return;
        RodapeGuia(e);
        e.NovaPagina();
    };
    const bool metodoC = MetodoC(j);
    while (!rel.Eof()) {
        quebraSeCheia();
        e.Item(70, 90, 9);
        rel.Next();
        e.UltimaLinha = e.LinhaAtual;
        ++e.LinhaAtual;
        VerificaDiversos(j, metodoC);
    }
    const QStringList linhas = LinhasMemo(memo);
    if (!linhas.isEmpty() || !e.Cheia()) {
        quebraSeCheia();
        if (e.LinhaAtual != PrimeiraLinha) {
            e.Imp(e.LinhaAtual, 6, RepeteCaractere(QLatin1Char('*'), 74), normal);
            ++e.LinhaAtual;
        }
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        quebraSeCheia();
        if (i == 0 || e.LinhaAtual == PrimeiraLinha)
            e.Imp(e.LinhaAtual, 6, QStringLiteral("OBS:"));
        e.Imp(e.LinhaAtual, 12, QLatin1Char(' ') + JustificaTexto(linhas.at(i), 72));
        ++e.LinhaAtual;
    }
    RodapeGuia(e);
}

} // namespace kalder2::printing
