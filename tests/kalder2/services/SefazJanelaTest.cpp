/*
 * Drives the TF_SEFAZ window through modal queries while local fakes stand in for the middleware
 * and the postal-code service. The fixture points the database settings and the window at those
 * fakes. A test prepares the fakes' answers and queues the user's steps on driver(), then calls
 * ConsultaNovoCNPJ, which shows the window and so runs the queued lambda. The steps must be queued
 * before that call. The outcome is read from its return code, from XMLCadastro and from what the
 * lambda captured.
 */
#include "data/Database.h"
#include "rtl/Exceptions.h"
#include "services/U_CEP.h"
#include "services/U_SEFAZ.h"
#include "support/LibraryFixture.h"
#include "support/TestDatabase.h"
#include "support/fakes/FakeCepService.h"
#include "support/fakes/FakeNfeMiddleware.h"
#include "vcl/BitBtn.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using kalder2::TF_SEFAZ;
using testsupport::FakeCepService;
using testsupport::FakeNfeMiddleware;

namespace servicestest {
namespace {

const QString kCnpj = QStringLiteral("12345678000195");
const QString kNovaConsulta = QStringLiteral("Deseja efetuar nova consulta?");

// The registry window in its interactive mode, against the fake middleware
// and the fake postal-code service, under a scripted user.
class SefazJanelaTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(), "INSERT INTO vorta_fis.empresa (codigo_empresa, cgc) VALUES (1, '99888777000166')");
        // The fake's port is known only at run time, so it is written into the parameters of
        // company 1, the same company set_empresa selects below.
        exec(conn(),
            "INSERT INTO vorta_nfe.parametros VALUES (1, '127.0.0.1', '" + std::to_string(nfe_.port())
                + "', 'G1', 'u', 'p')");
        exec(conn(), "SELECT pkg_vorta.set_empresa(1)");
        sefaz_ = new TF_SEFAZ(&app());
        net::HttpSettings settings;
        settings.ConnectTimeoutMs = 2000;
        settings.ReadTimeoutMs = 2000;
        sefaz_->SetHttpSettings(settings);
        // A fatal assertion, because the next lines dereference F_CEP(); on null, SetUp stops and
        // the test body is not run.
        ASSERT_NE(sefaz_->F_CEP(), nullptr);
        sefaz_->F_CEP()->SetServico(cep_.baseUrl(), QStringLiteral("h"), QStringLiteral("i"));
        sefaz_->F_CEP()->SetHttpSettings(settings);
    }
    void TearDown() override { LibraryTest::TearDown(); }
    // Any cSit other than "1" gives the not-enabled answer. The answer is filed under kCnpj and
    // SP, so it has to match the state that prossegue picks. A later call takes the place of an
    // earlier answer, which the retry test relies on.
    void responde(const QString& cSit)
    {
        FakeNfeMiddleware::Registration r;
        r.cnpj = kCnpj;
        r.cSit = cSit;
        nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
            cSit == QLatin1String("1") ? FakeNfeMiddleware::enabledAnswer(r)
                                       : FakeNfeMiddleware::notEnabledAnswer(r));
    }
    // These values differ from the registry's RUA DAS FLORES, 100, so the assertions can tell
    // which address was taken. Without this call the postal code counts as not found.
    void cepConhecido()
    {
        cep_.addAddress({QStringLiteral("3550308"), QStringLiteral("01001000"), QStringLiteral("PRACA DA SE"),
            QStringLiteral("SP"), QStringLiteral("SAO PAULO"), QStringLiteral("SE")});
    }
    // Picks SP and presses "&Prosseguir".
    static void prossegue(TF_SEFAZ& w)
    {
        w.cmbUF->SetItemIndex(w.cmbUF->Items()->IndexOf(QStringLiteral("SP")));
        w.cxButton1->Click();
    }

    // Members of the fixture, so each test starts with new fakes and a request count of zero, and
    // they outlive TearDown.
    FakeNfeMiddleware nfe_;
    FakeCepService cep_;
    TF_SEFAZ* sefaz_ = nullptr;
};

TEST_F(SefazJanelaTest, ShowAsksForTheStateAndIgnoresTypedKeys)
{
    driver().ExpectModal(QStringLiteral("TF_SEFAZ"), [&](vcl::TForm&) {
        EXPECT_EQ(sefaz_->LTipoDocumento->Caption(), "CNPJ");
        EXPECT_EQ(sefaz_->edDocumento->Text(), kCnpj);
        EXPECT_TRUE(sefaz_->edDocumento->ReadOnly());
        EXPECT_FALSE(sefaz_->Panel1->Visible());
        EXPECT_FALSE(sefaz_->b_confirmar->Enabled());
        EXPECT_EQ(sefaz_->cmbUF->Items()->Count(), 27);
        EXPECT_TRUE(sefaz_->LProgresso->Caption().contains(QStringLiteral("Prosseguir")));
        // The handler takes the key by reference and swallows it by setting it to null.
        QChar key = QLatin1Char('S');
        sefaz_->cmbUF->OnKeyPress(sefaz_->cmbUF, key);
        EXPECT_TRUE(key.isNull());
        sefaz_->Close();
    });
    // Closing without proceeding returns -1, and the zero count shows that opening the window
    // sends no request.
    EXPECT_EQ(sefaz_->ConsultaNovoCNPJ(1, kCnpj), -1);
    EXPECT_EQ(nfe_.requestCount(), 0);
}

struct CasoJanela
{
    const char* nome;
    const char* cSit; // nullptr: the middleware is down
    bool cepConhecido;
    bool cepFora;
    bool escolheCep; // the user picks the postal code's address
    // Expected return code: 0 enabled, 1 not enabled, 3 enabled but postal code not found, 9
    // postal service fault, SemResposta when the middleware gives no usable answer.
    int resultado;
    bool painel; // the address panel is offered
    const char* progresso; // contained in the last progress text
};

class SefazJanelaCasos : public SefazJanelaTest, public ::testing::WithParamInterface<CasoJanela>
{
};

TEST_P(SefazJanelaCasos, ProceedOffersAddressesOrAnotherTry)
{
    const CasoJanela& caso = GetParam();
    if (caso.cSit)
        responde(QString::fromLatin1(caso.cSit));
    else
        nfe_.setAnswer(kCnpj, QStringLiteral("SP"), "down", 503);
    if (caso.cepConhecido)
        cepConhecido();
    if (caso.cepFora)
        cep_.failWithFault(QStringLiteral("fora do ar"));
    // Stays empty when the window closes before the panel is looked at; value_or(false) then
    // counts as not offered.
    std::optional<bool> painel;
    QString progresso;
    driver().ExpectModal(QStringLiteral("TF_SEFAZ"), [&](vcl::TForm&) {
        prossegue(*sefaz_);
        // Read before the early return below, so that rows whose window closes still have their
        // text checked.
        progresso = sefaz_->LProgresso->Caption();
        if (!sefaz_->Modal())
            return; // closed after "No"
        painel = sefaz_->Panel1->Visible() && sefaz_->b_confirmar->Enabled();
        if (caso.escolheCep)
            sefaz_->R_endereco2->SetChecked(true);
        sefaz_->b_confirmar->Click();
    });
    // The prompt comes up while the modal step is running. It is queued only for rows without a
    // panel, and PendingSteps() being 0 proves it was really shown.
    if (!caso.painel)
        driver().ExpectMessage(kNovaConsulta, vcl::mrNo);

    EXPECT_EQ(sefaz_->ConsultaNovoCNPJ(1, kCnpj), caso.resultado);
    EXPECT_EQ(painel.value_or(false), caso.painel);
    EXPECT_TRUE(progresso.contains(QString::fromUtf8(caso.progresso))) << progresso.toStdString();
    EXPECT_EQ(driver().PendingSteps(), 0);
    const auto& c = sefaz_->XMLCadastro;
    if (caso.escolheCep) {
        EXPECT_EQ(c.Endereco, "PRACA DA SE");
        // The postal address brings no house number, so the registry's "100" must not survive
        // beside the new street.
        EXPECT_EQ(c.Numero, "");
        EXPECT_EQ(c.Bairro, "SE");
        EXPECT_EQ(c.Cidade, "SAO PAULO");
    } else if (caso.painel) {
        EXPECT_EQ(c.Endereco, "RUA DAS FLORES");
        EXPECT_EQ(c.Numero, "100");
    }
}

// PostalServiceFails, traced: cSit "1" is answered, the postal lookup faults, the prompt gets "No"
// and the window closes, so painel stays empty, compares as false, and the call returns 9.
INSTANTIATE_TEST_SUITE_P(Casos, SefazJanelaCasos,
    ::testing::Values(CasoJanela{"EnabledTakesPostalAddress", "1", true, false, true, 0, true, "Confirmar"},
        CasoJanela{"EnabledKeepsRegistryAddress", "1", true, false, false, 0, true, "Confirmar"},
        CasoJanela{"PostalCodeNotFound", "1", false, false, false, 3, true, "CEP não encontrado!"},
        // A registration that is not enabled stays so whatever the postal code gives.
        CasoJanela{"NotEnabledStaysNotEnabled", "2", true, false, false, 1, true, "Confirmar"},
        CasoJanela{"NotEnabledPostalCodeNotFound", "2", false, false, false, 1, true, "CEP não encontrado!"},
        CasoJanela{"PostalServiceFails", "1", false, true, false, 9, false, "WebService CEP"},
        CasoJanela{"MiddlewareDown", nullptr, false, false, false, TF_SEFAZ::SemResposta, false, ""}),
    [](const ::testing::TestParamInfo<CasoJanela>& info) { return std::string(info.param.nome); });

TEST_F(SefazJanelaTest, AnotherTryKeepsTheWindowOpen)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), "down", 503);
    driver().ExpectModal(QStringLiteral("TF_SEFAZ"), [&](vcl::TForm&) {
        // Answering "Yes" leaves the click by EAbort. It is caught here so that the lambda can go
        // on to the second try in the same modal run.
        EXPECT_THROW(prossegue(*sefaz_), rtl::EAbort);
        EXPECT_TRUE(sefaz_->Modal());
        EXPECT_EQ(sefaz_->ActiveControl(), sefaz_->cmbUF);
        // The middleware is back: the second try offers the address.
        responde(QStringLiteral("1"));
        cepConhecido();
        prossegue(*sefaz_);
        EXPECT_TRUE(sefaz_->Panel1->Visible());
        sefaz_->b_confirmar->Click();
    });
    // Queued once: only the first try may ask, since the second one succeeds.
    driver().ExpectMessage(kNovaConsulta, vcl::mrYes);
    EXPECT_EQ(sefaz_->ConsultaNovoCNPJ(1, kCnpj), 0);
    // One request per press of the button, the failed one and the good one, so nothing is retried
    // behind the user's back.
    EXPECT_EQ(nfe_.requestCount(), 2);
}

} // namespace
} // namespace servicestest
