/*
 * Drives the postal-code search window through its own controls against a scripted address
 * service. SetUp loads two groups of addresses, localiza fills the edits and presses the search
 * button, and ceps reads back the rows the window now holds. The plain tests check the request
 * sent, the replacement of rows and the shortcuts. The parameterised ones open the window modally,
 * close it in several ways and compare the result code, Dados.CEP and the rows of the cep table.
 */
#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "data/Field.h"
#include "services/U_CEP.h"
#include "support/LibraryFixture.h"
#include "support/TestDatabase.h"
#include "support/fakes/FakeCepService.h"
#include "vcl/BitBtn.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/SpinEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kalder2::TF_CEP;
using testsupport::FakeCepService;

namespace servicestest {
namespace {

// The postal-code search window under a scripted user, against the fake service.
class CepPesquisaTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        cep_ = new TF_CEP(&app());
        // The hash given to the window and the one given to the fake on the next line have to
        // agree, as both stand for the same service login.
        cep_->SetServico(service_.baseUrl(), QStringLiteral("hash-1"), QStringLiteral("info"));
        service_.setHash(QStringLiteral("hash-1"));
        // 35 addresses of one street, two of another.
        for (int i = 0; i < 35; ++i)
            service_.addAddress({QStringLiteral("3509502"),
                QStringLiteral("130%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("000"),
                QStringLiteral("RUA BARAO %1").arg(i), QStringLiteral("SP"), QStringLiteral("CAMPINAS"),
                QStringLiteral("CENTRO")});
        // Both codes share the start of the street name, so one search for PRACA DA SE returns two
        // rows and a test can pick the second.
        service_.addAddress(
            {QStringLiteral("3550308"), QStringLiteral("01001000"), QStringLiteral("PRACA DA SE"),
                QStringLiteral("SP"), QStringLiteral("SAO PAULO"), QStringLiteral("SE")});
        service_.addAddress(
            {QStringLiteral("3550308"), QStringLiteral("01002000"), QStringLiteral("PRACA DA SE LADO"),
                QStringLiteral("SP"), QStringLiteral("SAO PAULO"), QStringLiteral("SE")});
    }
    void TearDown() override { LibraryTest::TearDown(); }
    // Fills the search edits as typed and presses "&Localizar".
    void localiza(const QString& endereco, const QString& municipio, int limite = 30)
    {
        // This types into the edit instead of setting its text, so a test that searches twice
        // clears edtEnd first.
        testsupport::ScriptedUi::Type(cep_->edtEnd, endereco);
        cep_->edtMunic->SetText(municipio);
        // The state goes in as lower case on purpose: the request is expected to carry SP.
        cep_->edtUf->SetText(QStringLiteral("sp"));
        cep_->spnLimite->SetValue(limite);
        cep_->B_Localiza->Click();
    }
    // Walks the data set from the first row to the end and so leaves the cursor at Eof. A test
    // that then reads a single row calls First again.
    QStringList ceps()
    {
        QStringList out;
        for (cep_->CDS->First(); !cep_->CDS->Eof(); cep_->CDS->Next())
            out << cep_->CDS->FieldByName(QStringLiteral("Cep"))->AsString();
        return out;
    }

    FakeCepService service_;
    TF_CEP* cep_ = nullptr;
};

TEST_F(CepPesquisaTest, SearchSendsTheEditsAndReplacesTheRows)
{
    EXPECT_EQ(cep_->spnLimite->Value(), 30);
    localiza(QStringLiteral("rua barao"), QStringLiteral("campinas"));
    const auto calls = service_.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].operation, "ConsultaEndereco");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("endereco")), "RUA BARAO");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("nome_munic")), "CAMPINAS");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("uf")), "SP");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("limit")), "30");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("pHashAut")), "hash-1");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("pInfo")), "info");
    const QStringList primeira = ceps();
    // 35 addresses match RUA BARAO and the limit of 30 cuts them. The first has i = 0, so its code
    // is built as 130 + 00 + 000 = 13000000 and is shown as 13000-000.
    ASSERT_EQ(primeira.size(), 30);
    EXPECT_EQ(primeira.first(), "13000-000");
    EXPECT_EQ(cep_->cxGrid1DBTableView1->DataController()->RecordCount(), 30);
    EXPECT_EQ(cep_->ActiveControl(), static_cast<vcl::TWinControl*>(cep_->cxGrid1));

    cep_->edtEnd->Clear();
    localiza(QStringLiteral("PRACA DA SE"), QStringLiteral("SAO PAULO"));
    // The 30 rows of the first search must be gone; appended rows would give 32.
    EXPECT_EQ(ceps(), QStringList({"01001-000", "01002-000"}));
    cep_->CDS->First();
    EXPECT_EQ(cep_->CDS->FieldByName(QStringLiteral("Endereco"))->AsString(), "PRACA DA SE");
    EXPECT_EQ(cep_->CDS->FieldByName(QStringLiteral("Municipio"))->AsString(), "SAO PAULO");
    EXPECT_EQ(cep_->CDS->FieldByName(QStringLiteral("Uf"))->AsString(), "SP");
    EXPECT_FALSE(cep_->CDS->CanModify());

    // Nothing found empties the list.
    cep_->edtEnd->Clear();
    localiza(QStringLiteral("NENHUMA"), QString());
    EXPECT_TRUE(cep_->CDS->IsEmpty());
}

// A fault during the search leaves the window as an exception, unlike Consulta, which turns the
// same kind of fault into a return code.
TEST_F(CepPesquisaTest, SearchFailureIsNotCaught)
{
    service_.failWithFault(QStringLiteral("fora do ar"));
    EXPECT_ANY_THROW(localiza(QStringLiteral("RUA"), QString()));
}

// One way of closing the window: the action that closes it, the value Pesquisa then returns (0 for
// a chosen row, -2 for a cancel) and the code left in Dados.
struct CasoPesquisa
{
    const char* nome;
    std::function<void(TF_CEP&)> fecha;
    int resultado;
    const char* cep; // Dados.CEP afterwards
};

class CepPesquisaCasos : public CepPesquisaTest, public ::testing::WithParamInterface<CasoPesquisa>
{
};

TEST_P(CepPesquisaCasos, PickingARowLooksItsCodeUp)
{
    // Pesquisa blocks while the window is open, so the steps are registered before the call and
    // run from inside it. Record 2 of the search is 01002-000, which tells a real pick from the
    // default first row.
    driver().ExpectModal(QStringLiteral("TF_CEP"), [&](vcl::TForm&) {
        localiza(QStringLiteral("PRACA DA SE"), QString());
        cep_->CDS->SetRecNo(2);
        GetParam().fecha(*cep_);
    });
    EXPECT_EQ(cep_->Pesquisa(), GetParam().resultado);
    EXPECT_EQ(cep_->Dados.CEP, QString::fromLatin1(GetParam().cep));
    // Zero pending steps proves that the window did open and the script ran.
    EXPECT_EQ(driver().PendingSteps(), 0);
    // Only a chosen code is synchronised.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_fin.cep"), GetParam().resultado == 0 ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Fechamentos, CepPesquisaCasos,
    ::testing::Values(CasoPesquisa{"OK", [](TF_CEP& w) { w.B_OK->Click(); }, 0, "01002-000"},
        CasoPesquisa{"GridDoubleClick",
            [](TF_CEP& w) { w.cxGrid1DBTableView1->OnDblClick(w.cxGrid1DBTableView1); }, 0, "01002-000"},
        CasoPesquisa{"MenuOK", [](TF_CEP& w) { w.OK1->Click(); }, 0, "01002-000"},
        CasoPesquisa{"Cancela", [](TF_CEP& w) { w.B_Cancela->Click(); }, -2, ""},
        CasoPesquisa{"MenuCancela", [](TF_CEP& w) { w.Cancela1->Click(); }, -2, ""}),
    [](const ::testing::TestParamInfo<CasoPesquisa>& info) { return std::string(info.param.nome); });

// The menu item must run the same search as the button: PRACA alone matches both PRACA DA SE
// addresses.
TEST_F(CepPesquisaTest, MenuSearchAndShortcuts)
{
    EXPECT_EQ(cep_->Localizar1->ShortCut(), vcl::ShortCut(vcl::VK_F3));
    EXPECT_EQ(cep_->OK1->ShortCut(), vcl::ShortCut(vcl::VK_RETURN));
    EXPECT_EQ(cep_->Cancela1->ShortCut(), vcl::ShortCut(vcl::VK_ESCAPE));
    cep_->edtEnd->SetText(QStringLiteral("PRACA"));
    cep_->Localizar1->Click();
    EXPECT_EQ(ceps().size(), 2);
}

} // namespace
} // namespace servicestest
