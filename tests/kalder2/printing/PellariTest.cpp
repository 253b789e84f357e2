// The Pellari guide: the second page, the filled transfer edits, the
// billing date and a copy of the memo.
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoPellari.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;
using certtest::Linha;

namespace {

// The tests share a printer of 50 lines, an open company query and a billing date. They fill the
// window's edits before calling Roda and read the cells of RDprint2 afterwards.
class PellariTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        CertificadoTest::SetUp();
        Janela().RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        Janela().RDprint2->Abrir();
        // The parameter is given before Open, since the query runs with the value it has at that
        // moment.
        Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Empresa->Open();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
        // The day 18 differs from the day typed in the date edit by the first test, so the printed
        // date shows which source was used.
        exec(conn(),
            "INSERT INTO pkg_nota_saida.data_faturamento_empresa (codigo_empresa, data) "
            "VALUES (1, timestamp '2026-03-18 00:00:00')");
    }
    // The local variable gives the routine the pointer to a pointer that it takes.
    void Roda()
    {
        TCertificadoInspecao* variavel = &Janela();
        impressao_guia_transito_pellari(&variavel);
    }
    const rdprint::TRDprint& R2() { return *Janela().RDprint2; }
    QString Celula2(int p, int l, int c, int n) { return R2().Paginas().at(p).TextoLinha(l).mid(c - 1, n); }
};

TEST_F(PellariTest, ElevenRowsGoOnTwoPagesWithTheMemoKept)
{
    std::vector<Linha> linhas = Linhas(11);
    for (Linha& l : linhas)
        l.Observacao = QStringLiteral("CARGA PALETIZADA");
    Relatorio(linhas);
    const QString memo = QStringLiteral("  manter refrigerado  ");
    Janela().Memo1->SetText(memo);
    // The typed consignee and date are decoys: neither may reach the guide, which prints the
    // report's consignee and the billing date.
    Janela().edit_consignatario->SetText(QStringLiteral("digitado"));
    Janela().edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 2));
    Roda();
    ASSERT_EQ(R2().Paginas().size(), 2u);
    EXPECT_EQ(Celula2(0, 24, 70, 15), QStringLiteral("     55.027,500")) << "page 1: products 1 to 10";
    EXPECT_EQ(Celula2(1, 14, 6, 10), QStringLiteral("PRODUTO 11"));
    EXPECT_EQ(Celula2(1, 15, 6, 74), QString(74, QLatin1Char('*')));
    // The memo is trimmed and the observation follows after one blank, 18 + 1 + 16 = 35
    // characters. The edit itself keeps its outer blanks, as checked below.
    EXPECT_EQ(Celula2(1, 16, 13, 35), QStringLiteral("manter refrigerado CARGA PALETIZADA"));
    EXPECT_EQ(Celula2(1, 28, 90, 15), QStringLiteral("<CONSIGNATARIO>")) << "no typed consignee";
    EXPECT_EQ(Celula2(1, 35, 88, 2), QStringLiteral("18")) << "the billing date, not the date edit";
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    EXPECT_EQ(R2().FonteTamanhoPadrao(), rdprint::S17cpp);
    for (int p = 0; p < 2; ++p)
        Dourada(QStringLiteral("pellari-11-p%1").arg(p + 1), R2().Paginas().at(p).Texto(50));
}

// With the box ticked, each transfer edit is judged by itself. The sender is filled and replaces
// the report's value, while the brand and shipper are left alone and keep theirs.
TEST_F(PellariTest, OnlyAFilledTransferEditReplacesTheReportValue)
{
    Relatorio(Linhas(1));
    Janela().CheckBox2->SetChecked(true);
    Janela().edtRemetente->SetText(QStringLiteral("Remetente da transferência"));
    Roda();
    EXPECT_EQ(Celula2(0, 27, 90, 26), QStringLiteral("Remetente da transferência"));
    EXPECT_EQ(Celula2(0, 28, 25, 22), QStringLiteral("PELLARI - S.I.F.: 2468")) << "an empty brand edit";
    EXPECT_EQ(Celula2(0, 29, 90, 12), QStringLiteral("<EMBARCADOR>"));
}

// Eighty cells are read but only 72 characters are expected, so the check also fails if the other
// eight are printed further along the line.
TEST_F(PellariTest, AMemoLineIsCutAt72)
{
    Relatorio(Linhas(1));
    Janela().Memo1->SetText(QString(80, QLatin1Char('x')));
    Roda();
    EXPECT_EQ(Celula2(0, 16, 13, 80), QString(72, QLatin1Char('x')));
}

} // namespace
