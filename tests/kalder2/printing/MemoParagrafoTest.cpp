// The guides that print the memo's lines wrap a memo typed as one paragraph
// within their columns: every word is printed, in order, and no line runs
// past the page.
#include "CertificadoFixture.h"
#include "support/CaseName.h"

#include "printing/U_ImpressaoCasmiro.h"
#include "printing/U_ImpressaoCompactaRodapes.h"
#include "printing/U_ImpressaoOltiva.h"
#include "printing/U_ImpressaoPellari.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

struct MembroMemo
{
    const char* name;
    // Takes the address of a window pointer, the signature the layouts share, so one test body can
    // run them all.
    void (*Rotina)(TCertificadoInspecao**);
    bool Estreito; // on RDprint2
};

// The first four print on RDprint1, the last four on RDprint2. A wrong flag would make the test
// look at the report the routine did not write to.
const MembroMemo Membros[] = {
    {"ilvetta_cravelia_guia", impressao_guia_transito_ilvetta_cravelia, false},
    {"muravi_guia", impressao_guia_transito_muravi, false},
    {"ilvetta_guia", ImpressaoGuiaTransitoIlvetta, false},
    {"brenzal_guia", impressao_guia_transito_brenzal, false},
    {"oltiva_guia", impressao_guia_transito_oltiva, true},
    {"pellari_guia", impressao_guia_transito_pellari, true},
    {"casmiro_guia", impressao_guia_transito_casmiro, true},
    {"casmiro_para_guia", impressao_guia_transito_casmiro_para, true},
};

class MemoParagrafoTest : public CertificadoTest, public testing::WithParamInterface<MembroMemo>
{
protected:
    // Prepares what the guides read: RDprint2 with its geometry set before it is opened, the
    // queries for company 1 and load list 7, and an invoicing date for that company. Each
    // parameter is set before its query opens, as the rows are fetched with the value it has then.
    void SetUp() override
    {
        CertificadoTest::SetUp();
        Janela().RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        Janela().RDprint2->Abrir();
        Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Empresa->Open();
        Janela().Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Verifica_Imprime_Dados->Open();
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        exec(conn(),
            "INSERT INTO pkg_nota_saida.data_faturamento_empresa (codigo_empresa, data) "
            "VALUES (1, timestamp '2026-03-18 00:00:00')");
    }
};

// 21 numbered words and a full stop: 210 characters without a line break.
QString Paragrafo()
{
    QStringList palavras;
    // Padding to two digits makes each word nine characters long, "produto01" to "produto21": 21 x
    // 9 letters and digits, 20 spaces and the full stop make 210.
    for (int i = 1; i <= 21; ++i)
        palavras << QStringLiteral("produto%1").arg(i, 2, 10, QLatin1Char('0'));
    return palavras.join(QLatin1Char(' ')) + QLatin1Char('.');
}

TEST_P(MemoParagrafoTest, AOneParagraphMemoIsWrappedWithinTheColumnsAndNothingIsLost)
{
    const QString memo = Paragrafo();
    // Guards the sample itself; a shorter text might fit without much wrapping and prove little.
    ASSERT_EQ(memo.size(), 210);
    Relatorio(Linhas(1));
    Janela().Memo1->SetText(memo);
    Imprime(GetParam().Rotina);

    const rdprint::TRDprint& r = GetParam().Estreito ? *Janela().RDprint2 : *Janela().RDprint1;
    // One page is required before front() is read, and it also means that the whole memo has to be
    // found on that page.
    ASSERT_EQ(r.Paginas().size(), 1u);
    const rdprint::TPagina& pagina = r.Paginas().front();
    int linhasMemo = 0;
    // Lines count from 1 and the last one is included.
    for (int l = 1; l <= pagina.UltimaLinha(); ++l) {
        const QString linha = pagina.TextoLinha(l);
        EXPECT_LE(linha.size(), r.TamanhoQteColunas()) << "line " << l << ": " << linha.toStdString();
        // The match is case-sensitive, so a heading such as "PRODUTO" is not counted as a memo
        // line.
        if (linha.contains(QStringLiteral("produto")))
            ++linhasMemo;
    }
    EXPECT_GE(linhasMemo, 3) << "the paragraph is wrapped";
    // simplified() turns line breaks and padding into single spaces, so the wrapped lines join up
    // to the typed paragraph again. A word that was lost, split or moved would break the match.
    EXPECT_TRUE(pagina.Texto().simplified().contains(memo)) << pagina.Texto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Membros, MemoParagrafoTest, testing::ValuesIn(Membros), testsupport::CaseName());

} // namespace
