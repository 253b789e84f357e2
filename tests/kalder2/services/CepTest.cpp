/*
 * Checks the direct lookup of one postal code: Consulta asks the fake service, fills Dados and
 * stores city and code in the database when they are missing. The return value is the contract
 * under test: 0 for found, -1 for a malformed or unknown code, 9 for a failure of the service, the
 * network or the insert. The tests share one known address, 13010-000, and read the tables
 * directly to see what was written.
 */
#include "services/U_CEP.h"
#include "support/LibraryFixture.h"
#include "support/fakes/FakeCepService.h"
#include "vcl/Application.h"

#include <gtest/gtest.h>

using kalder2::TF_CEP;
using testsupport::FakeCepService;

namespace servicestest {
namespace {

class CepTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        cep_ = new TF_CEP(&app());
        cep_->SetServico(service_.baseUrl(), QStringLiteral("hash-1"), QStringLiteral("info"));
        service_.setHash(QStringLiteral("hash-1"));
        service_.addAddress(
            {QStringLiteral("3509502"), QStringLiteral("13010000"), QStringLiteral("RUA BARAO"),
                QStringLiteral("SP"), QStringLiteral("CAMPINAS"), QStringLiteral("CENTRO")});
    }

    FakeCepService service_;
    TF_CEP* cep_ = nullptr;
};

TEST_F(CepTest, FoundCodeFillsDadosAndAddsCityAndCode)
{
    // The caller passes the hyphenated form, the service receives the eight digits alone, and
    // Dados gets the hyphen back.
    ASSERT_EQ(cep_->Consulta(QStringLiteral("13010-000")), 0);
    const auto calls = service_.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].operation, "ConsultaCep");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("cep")), "13010000");
    EXPECT_EQ(calls[0].params.value(QStringLiteral("pHashAut")), "hash-1");
    EXPECT_EQ(cep_->Dados.CEP, "13010-000");
    EXPECT_EQ(cep_->Dados.Municipio, "CAMPINAS");
    EXPECT_EQ(cep_->Dados.Endereco, "RUA BARAO");
    EXPECT_EQ(cep_->Dados.CodigoMunicipio, "3509502");
    EXPECT_GT(cep_->Dados.IDCidade, 0);
    // Joining a boolean to text in PostgreSQL spells it out, hence true at the end and not t. It
    // shows that a new city gets its own id as its codigo.
    EXPECT_EQ(
        scalar(
            "SELECT descricao || uf || codigo_municipio_ibge || (codigo = id_cidade) FROM vorta_fin.cidade"),
        "CAMPINASSP3509502true");
    EXPECT_EQ(scalar("SELECT cep || logradouro || bairro FROM vorta_fin.cep"), "13010-000RUA BARAOCENTRO");
    // The code row refers to the city by id_cidade, so the two queries must give the same number.
    EXPECT_EQ(
        scalar("SELECT codigo_cidade FROM vorta_fin.cep"), scalar("SELECT id_cidade FROM vorta_fin.cidade"));
}

TEST_F(CepTest, KnownCityAndCodeAreNotAddedAgain)
{
    // The city row has no IBGE code, so it has to be recognised by its other columns. A second row
    // or an id other than 77 would mean it was not.
    exec(conn(),
        "INSERT INTO vorta_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (77, 77, 'CAMPINAS', 'SP')");
    // The stored street differs from the service's RUA BARAO, so the last check can tell a kept
    // row from an overwritten one.
    exec(conn(), "INSERT INTO vorta_fin.cep VALUES ('13010-000', 'OUTRA RUA', 1, 'X')");
    ASSERT_EQ(cep_->Consulta(QStringLiteral("13010-000")), 0);
    EXPECT_EQ(cep_->Dados.IDCidade, 77);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_fin.cidade"), "1");
    EXPECT_EQ(scalar("SELECT logradouro FROM vorta_fin.cep"), "OUTRA RUA");
}

TEST_F(CepTest, BadFormNotFoundAndFailures)
{
    // No hyphen, a hyphen one digit early, and a suffix one digit short. Each is refused before a
    // request is made, which the request count of 0 confirms.
    for (const char* code : {"13010000", "1301-0000", "13010-00"})
        EXPECT_EQ(cep_->Consulta(QString::fromLatin1(code)), -1) << code;
    EXPECT_EQ(service_.requestCount(), 0);

    // An unknown code returns the same -1 as a malformed one, but only after asking the service.
    EXPECT_EQ(cep_->Consulta(QStringLiteral("99999-999")), -1);
    EXPECT_EQ(cep_->Dados.CEP, "");

    service_.failWithFault(QStringLiteral("falhou"));
    EXPECT_EQ(cep_->Consulta(QStringLiteral("13010-000")), 9);
    service_.clearFault();

    // A municipality code that is not a number fails the city insert.
    service_.addAddress({QStringLiteral("X1"), QStringLiteral("20000000"), QStringLiteral("R"),
        QStringLiteral("RJ"), QStringLiteral("RIO"), QStringLiteral("B")});
    EXPECT_EQ(cep_->Consulta(QStringLiteral("20000-000")), 9);

    // The last failure is one of connection: the lookup is pointed at an address other than the
    // fake's, and it too must come back as 9.
    cep_->SetServico(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("hash-1"), QString());
    EXPECT_EQ(cep_->Consulta(QStringLiteral("13010-000")), 9);
}

// Another server's answer is never taken for the service's: a redirect is a failure.
TEST_F(CepTest, RedirectIsNotFollowed)
{
    // The second server knows the same hash and code under another street, so a followed redirect
    // would succeed and store RUA FALSA.
    FakeCepService other;
    other.setHash(QStringLiteral("hash-1"));
    other.addAddress({QStringLiteral("3509502"), QStringLiteral("13010000"), QStringLiteral("RUA FALSA"),
        QStringLiteral("SP"), QStringLiteral("CAMPINAS"), QStringLiteral("CENTRO")});
    // Status 307 keeps the method and body, so a client that followed it would repeat the full
    // lookup at the other server.
    service_.redirect(QStringLiteral("POST"), FakeCepService::Path, other.endpoint(), 307);
    net::HttpSettings settings;
    // The settings ask for redirects to be followed; the lookup must refuse them all the same.
    settings.FollowRedirects = true;
    cep_->SetHttpSettings(settings);

    EXPECT_EQ(cep_->Consulta(QStringLiteral("13010-000")), TF_CEP::Falha);
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_fin.cep"), "0");
}

} // namespace
} // namespace servicestest
