/*
 * Runs the taxpayer registry lookup end to end: a local HTTP fake plays the middleware, and a test
 * database holds the settings and the answer cache. A typical test gives nfe_ an answer for one
 * CNPJ and state, calls consulta(), then checks the returned code, the record left in XMLCadastro,
 * the cached rows and the number of requests. Answers are cached under CNPJ and state, so a test
 * that asks twice must change the key, clear the table or count on the first answer not being
 * kept. Parameterised suites further down feed damaged, foreign, slow and oversized answers
 * through the same path.
 */
#include "services/U_SEFAZ.h"
#include "services/ConsultaCadastro.h"
#include "support/LibraryFixture.h"
#include "support/fakes/FakeNfeMiddleware.h"
#include "vcl/Application.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <functional>

using kalder2::TF_SEFAZ;
using testsupport::FakeAnswer;
using testsupport::FakeNfeMiddleware;

namespace servicestest {
namespace {

// Digits only on purpose: the cache takes the punctuated spelling as a different key, while the
// check of whom an answer is about takes both spellings as equal.
const QString kCnpj = QStringLiteral("12345678000195");

// The component gets the application as its owner and the fixture never deletes it. The fake is a
// plain member, so it already has its port when SetUp writes that port into the settings.
class SefazTest : public testsupport::LibraryTest
{
protected:
    // The base set-up comes first because the statements here use its connection and application.
    // The company row's cgc is the number the requests must later carry as the asking company.
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(),
            "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (1, 'E', "
            "'99888777000166')");
        configure(QStringLiteral("127.0.0.1"));
        exec(conn(), "SELECT pkg_vorta.set_empresa(1)");
        // The fake expects the same user and password that configure() stores; a test that changes
        // one side alone gets its request turned away.
        nfe_.setCredentials(QStringLiteral("edoc"), QStringLiteral("edoc-secret"));
        sefaz_ = new TF_SEFAZ(&app());
        net::HttpSettings settings;
        settings.ConnectTimeoutMs = 2000;
        // Kept below the 1500 ms delay that the time-out test sets on the fake, so that the lookup
        // gives up first.
        settings.ReadTimeoutMs = 1000;
        sefaz_->SetHttpSettings(settings);
    }
    // Deletes before it inserts, so a test can call it again to change the host and still leave a
    // single settings row. The port is the fake's own.
    void configure(const QString& host)
    {
        exec(conn(), "DELETE FROM vorta_nfe.parametros");
        exec(conn(),
            "INSERT INTO vorta_nfe.parametros VALUES (1, '" + host.toStdString() + "', '"
                + std::to_string(nfe_.port()) + "', 'G1', 'edoc', 'edoc-secret')");
    }
    // The defaults match the key under which the tests usually store an answer, so a bare
    // consulta() reaches the answer set for kCnpj in SP.
    int consulta(const QString& cnpj = kCnpj, const QString& uf = QStringLiteral("SP"))
    {
        return sefaz_->ConsultaCNPJ(1, cnpj, uf);
    }
    // Counts on the test's own session, so rows written there but not yet committed are included.
    std::string cacheCount() { return scalar("SELECT count(*) FROM vorta.cache_cadastro"); }

    FakeNfeMiddleware nfe_;
    TF_SEFAZ* sefaz_ = nullptr;
};

// Sets only what decides the outcome; the other fields keep the fake's defaults, and tests rely on
// them, for example on the street RUA DAS FLORES and the CEP 01001-000. A cSit of 1 means enabled
// and 0 not enabled.
FakeNfeMiddleware::Registration Reg(const QString& ie, const QString& cSit)
{
    FakeNfeMiddleware::Registration r;
    r.cnpj = kCnpj;
    r.ie = ie;
    r.cSit = cSit;
    return r;
}

TEST_F(SefazTest, EnabledRegistrationFillsRecordAndCaches)
{
    auto r = Reg(QStringLiteral("110042490114"), QStringLiteral("1"));
    r.xNome = QStringLiteral("DOCES & SALGADOS LTDA"); // written as &amp; in the XML
    r.xFant = QStringLiteral("DOCES");
    // The complement has no field of its own in the record: it is joined to the street, so RUA DAS
    // FLORES and SALA 2 become "RUA DAS FLORES, SALA 2".
    r.xCpl = QStringLiteral("SALA 2");
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), FakeNfeMiddleware::enabledAnswer(r));

    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    const auto& c = sefaz_->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, "DOCES & SALGADOS LTDA");
    EXPECT_EQ(c.Fantasia, "DOCES");
    EXPECT_EQ(c.CNPJ, kCnpj);
    EXPECT_EQ(c.IE, "110042490114");
    EXPECT_EQ(c.Endereco, "RUA DAS FLORES, SALA 2");
    EXPECT_EQ(c.Numero, "100");
    EXPECT_EQ(c.Bairro, "CENTRO");
    EXPECT_EQ(c.Cidade, "SAO PAULO");
    EXPECT_EQ(c.CEP, "01001-000");
    EXPECT_EQ(c.UF, "SP");
    EXPECT_EQ(c.CNAE, "4634601");
    EXPECT_EQ(sefaz_->L_cep->Caption(), "01001-000");

    const auto sent = nfe_.lastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, FakeNfeMiddleware::Path);
    EXPECT_EQ(sent.param(QStringLiteral("grupo")), "G1");
    // Two numbers travel in one request: cnpj is the company that asks, CNPJConsCad the taxpayer
    // asked about. Swapping them would look up the wrong one.
    EXPECT_EQ(sent.param(QStringLiteral("cnpj")), "99888777000166");
    EXPECT_EQ(sent.param(QStringLiteral("CNPJConsCad")), kCnpj);
    EXPECT_EQ(sent.param(QStringLiteral("UF")), "SP");
    // The company and its group go out twice, as parameters and as headers, so both places are
    // checked.
    EXPECT_EQ(sent.header(QStringLiteral("encode")), "true");
    EXPECT_EQ(sent.header(QStringLiteral("cnpj")), "99888777000166");
    EXPECT_EQ(sent.header(QStringLiteral("grupo")), "G1");
    EXPECT_EQ(sent.basicUser(), "edoc");
    EXPECT_EQ(sent.basicPassword(), "edoc-secret");

    // Cached on the host session, not committed.
    EXPECT_EQ(cacheCount(), "1");
    EXPECT_EQ(seen("SELECT count(*) FROM vorta.cache_cadastro"), "0");

    // Within the day: no request. Another spelling of the CNPJ is another key.
    nfe_.clearRequests();
    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    EXPECT_EQ(sefaz_->XMLCadastro.Nome, "DOCES & SALGADOS LTDA");
    EXPECT_EQ(nfe_.requestCount(), 0);
    // Only the request count matters here, so the result is dropped. The count was cleared above
    // and the cached call left it at 0, which makes this request number 1.
    consulta(QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(nfe_.requestCount(), 1);
}

// Covers what the cache must refuse to serve, what a write does to older rows, and the longest
// answer it keeps.
TEST_F(SefazTest, CacheEdges)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::enabledAnswer(Reg(QStringLiteral("1"), QStringLiteral("1"))));
    // A row without cStat and a row older than a day are not used.
    exec(conn(),
        "INSERT INTO vorta.cache_cadastro (cnpj, uf, xml) VALUES ('" + kCnpj.toStdString()
            + "', 'SP', '<x/>')");
    // At 25 hours this row is one hour past the day. Its text does hold a cStat, so age alone
    // rules it out, as the missing cStat alone rules out the first row.
    exec(conn(),
        "INSERT INTO vorta.cache_cadastro (cnpj, uf, xml, data) VALUES ('" + kCnpj.toStdString()
            + "', 'SP', '<cStat>111</cStat>', localtimestamp - interval '25 hours')");
    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    // One request proves that neither row was used; a hit on either would have left the count at
    // 0.
    EXPECT_EQ(nfe_.requestCount(), 1);
    // The write replaced every row of that CNPJ and state.
    EXPECT_EQ(cacheCount(), "1");

    // 4,000 characters are cached, 4,001 are used but not.
    for (int size : {4000, 4001}) {
        // Both rounds ask for the same CNPJ and state. Without this delete, the row kept at 4000
        // would answer the 4001 round and no new answer would be read.
        exec(conn(), "DELETE FROM vorta.cache_cadastro");
        // A verdict names the document asked.
        QByteArray body = "<retConsCad><infCons><cStat>259</cStat><xMotivo>R</xMotivo><CNPJ>1</CNPJ></"
                          "infCons></retConsCad>";
        // Pads with spaces to the exact length. The text is plain ASCII, so bytes and characters
        // agree, and the blanks after the closing tag leave its meaning alone.
        body += QByteArray(size - body.size(), ' ');
        nfe_.setAnswer(QStringLiteral("1"), QStringLiteral("RJ"), body);
        // SemRetorno is still a verdict about the taxpayer, which is why this answer can be
        // cached; SemResposta, by contrast, leaves no row in these tests.
        EXPECT_EQ(consulta(QStringLiteral("1"), QStringLiteral("RJ")), TF_SEFAZ::SemRetorno);
        EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "R");
        EXPECT_EQ(cacheCount(), size == 4000 ? "1" : "0") << size;
    }
}

TEST_F(SefazTest, AnswersOtherThanFoundGiveMinusOneWithAnswerOnly)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::notEnabledAnswer(Reg(QStringLiteral("1"), QStringLiteral("0"))));
    EXPECT_EQ(consulta(), TF_SEFAZ::NaoHabilitado);

    // No answer was set for this pair, so the fake falls back to its own answer with status 259.
    EXPECT_EQ(consulta(QStringLiteral("555"), QStringLiteral("MG")), TF_SEFAZ::SemRetorno);
    const auto& c = sefaz_->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "259");
    EXPECT_FALSE(c.MotivoRetorno.isEmpty());
    EXPECT_FALSE(c.XML.isEmpty());
    // The call before this one read a registration, so the empty fields also show that the record
    // is cleared between lookups.
    EXPECT_EQ(c.Nome, "");
    EXPECT_EQ(c.SituacaoCadastro, "");
}

// Pins the order in which an answer with several registrations is walked: an enabled one ends the
// walk, so does the client's own one even when it is not enabled, and otherwise the last one read
// remains.
TEST_F(SefazTest, SeveralRegistrations)
{
    // The client is stored with punctuation, '12.345.678/0001-95' and '222.222', while the answer
    // carries 222222. The match in the last step works only if both are compared without it.
    exec(conn(),
        "INSERT INTO vorta_fin.cliente (codigo_cliente, cgc, inscricao_estadual) VALUES (1, "
        "'12.345.678/0001-95', '222.222')");
    auto first = Reg(QStringLiteral("111111"), QStringLiteral("0"));
    first.xFant = QStringLiteral("PRIMEIRA");
    first.xCpl = QStringLiteral("FUNDOS");
    auto second = Reg(QStringLiteral("333333"), QStringLiteral("1"));
    second.xNome = QStringLiteral("SEGUNDA");
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::severalAnswer(QStringLiteral("SP"), kCnpj, {first, second}));
    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    EXPECT_EQ(sefaz_->XMLCadastro.IE, "333333");
    EXPECT_EQ(sefaz_->XMLCadastro.Nome, "SEGUNDA");
    // The first registration had PRIMEIRA and FUNDOS. Neither may show up here, so each
    // registration has to start from an empty record rather than write over the one before.
    EXPECT_EQ(sefaz_->XMLCadastro.Fantasia, "");
    EXPECT_EQ(sefaz_->XMLCadastro.Endereco, "RUA DAS FLORES");

    // Neither enabled nor the client's: 1 with the last one read.
    second.cSit = QStringLiteral("0");
    // A new state gives a new cache key; under SP the answer cached above would be served instead
    // of this one.
    nfe_.setAnswer(kCnpj, QStringLiteral("RJ"),
        FakeNfeMiddleware::severalAnswer(QStringLiteral("RJ"), kCnpj, {first, second}));
    EXPECT_EQ(consulta(kCnpj, QStringLiteral("RJ")), TF_SEFAZ::NaoHabilitado);
    EXPECT_EQ(sefaz_->XMLCadastro.IE, "333333");

    // The client's own registration, not enabled, stops the walk.
    auto own = Reg(QStringLiteral("222222"), QStringLiteral("0"));
    nfe_.setAnswer(kCnpj, QStringLiteral("MG"),
        FakeNfeMiddleware::severalAnswer(
            QStringLiteral("MG"), kCnpj, {own, Reg(QStringLiteral("9"), QStringLiteral("1"))}));
    // The enabled registration 9 comes after the client's own. Had the walk gone on, the result
    // would be Habilitado with IE 9.
    EXPECT_EQ(consulta(kCnpj, QStringLiteral("MG")), TF_SEFAZ::NaoHabilitado);
    EXPECT_EQ(sefaz_->XMLCadastro.IE, "222222");
}

// When the answer has only a dash for the city, the name comes from the city table. Both rows
// share the code 3509502, so the state must take part in the search: SP gives CAMPINAS, RJ would
// give OUTRA.
TEST_F(SefazTest, CityFromMunicipalityCode)
{
    exec(conn(),
        "INSERT INTO vorta_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) VALUES "
        "(1, 'CAMPINAS', '3509502', 'SP'), (2, 'OUTRA', '3509502', 'RJ')");
    auto r = Reg(QStringLiteral("1"), QStringLiteral("1"));
    r.xMun = QStringLiteral("-");
    r.cMun = QStringLiteral("3509502");
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), FakeNfeMiddleware::enabledAnswer(r));
    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    EXPECT_EQ(sefaz_->XMLCadastro.Cidade, "CAMPINAS");
}

TEST_F(SefazTest, MiddlewareErrorTextIsCleaned)
{
    // Of this text only the part between the bar and the semicolon may reach MotivoRetorno; the
    // exception words around it are dropped.
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), "EspdManNFeException|Certificado vencido;exception");
    // The middleware's failure says nothing about the taxpayer.
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "Certificado vencido");
    // The text has no cStat, so the status stays empty and nobody can mistake the failure for a
    // registry status.
    EXPECT_EQ(sefaz_->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(cacheCount(), "0");
}

// A rejection keeps its status and reason for the progress text, and counts as not checked.
TEST_F(SefazTest, RejectionOfTheRequestShowsItsReason)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::rejectionAnswer(QStringLiteral("SP"), kCnpj, QStringLiteral("656"),
            QStringLiteral("Rejeição: Consumo Indevido")));
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    EXPECT_EQ(sefaz_->XMLCadastro.SituacaoRetorno, "656");
    EXPECT_EQ(sefaz_->LProgresso->Caption(), "Retorno: 656 - Rejeição: Consumo Indevido");
    // Because the rejection leaves no row, the next lookup with the same key goes out again and
    // meets the new answer below.
    EXPECT_EQ(cacheCount(), "0");

    // Status 111 says a registration was found, but this one has no cSit value. Without it neither
    // enabled nor not enabled can be told, so the lookup reports a failure with its own reason.
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::answerXml(QStringLiteral("111"),
            QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("SP"), kCnpj,
            {Reg(QStringLiteral("1"), QString())}));
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "Resposta sem a situação do cadastro (cSit).");
    EXPECT_EQ(cacheCount(), "0");
}

// Goes through the ways to get no usable answer. They can share one CNPJ and state only because
// failures are not cached; a kept row would hide the steps after it.
TEST_F(SefazTest, NoAnswerIsNeitherEnabledNorNot)
{
    // HTTP error, refused connection, time-out.
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), "Internal error", 500);
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    // The reason text must not carry the password that went with the request.
    EXPECT_FALSE(sefaz_->XMLCadastro.MotivoRetorno.contains(QLatin1String("edoc-secret")));

    // Changes what the fake expects and leaves the stored settings alone, so the request fails on
    // its credentials.
    nfe_.setCredentials(QStringLiteral("edoc"), QStringLiteral("other"));
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);

    nfe_.setCredentials(QStringLiteral("edoc"), QStringLiteral("edoc-secret"));
    // 1500 ms against a read time-out of 1000 ms: the client gives up before the answer comes. The
    // delay is taken back afterwards so that the next step fails for its own reason.
    nfe_.setDelay(1500);
    EXPECT_EQ(consulta(QStringLiteral("7"), QStringLiteral("SP")), TF_SEFAZ::SemResposta);
    nfe_.setDelay(0);

    int port = 0;
    {
        // This fake lives only for the block. Once it is destroyed nothing listens on its port,
        // which gives a port number that refuses connections.
        FakeNfeMiddleware gone;
        port = gone.port();
    }
    exec(conn(), "UPDATE vorta_nfe.parametros SET edoc_porta = '" + std::to_string(port) + "'");
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    EXPECT_EQ(sefaz_->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(cacheCount(), "0");
}

TEST_F(SefazTest, HostWithOrWithoutScheme)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::enabledAnswer(Reg(QStringLiteral("1"), QStringLiteral("1"))));
    // Leading blanks and a written scheme must lead to the same address as the bare host in SetUp.
    configure(QStringLiteral("  http://127.0.0.1"));
    EXPECT_EQ(consulta(), TF_SEFAZ::Habilitado);
    EXPECT_EQ(nfe_.requestCount(), 1);
    // An https address keeps its scheme: the plain fake cannot answer it.
    exec(conn(), "DELETE FROM vorta.cache_cadastro");
    // The cache was emptied just before; otherwise the answer from the http step would come back
    // as Habilitado without any connection.
    configure(QStringLiteral("https://127.0.0.1"));
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
}

TEST_F(SefazTest, NotConfiguredSendsNothing)
{
    exec(conn(), "DELETE FROM vorta_nfe.parametros");
    // Missing settings give SemRetorno, whereas a middleware that cannot be reached gives
    // SemResposta. Callers can tell the two apart.
    EXPECT_EQ(consulta(), TF_SEFAZ::SemRetorno);
    EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(nfe_.requestCount(), 0);
}

// The tag reader matches text and does not parse XML: the first pair wins, an opening tag with an
// attribute is not recognised, and a tag without its end gives an empty value. FindString takes
// the text sought first and minds upper and lower case.
TEST(SefazTags, GetValueTag)
{
    EXPECT_EQ(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("<a>x</a><a>y</a>")), "x");
    EXPECT_EQ(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("<a k=\"1\">x</a>")), "");
    EXPECT_EQ(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("<a>x")), "");
    EXPECT_TRUE(TF_SEFAZ::FindString(QStringLiteral("EXC"), QStringLiteral("AEXCB")));
    EXPECT_FALSE(TF_SEFAZ::FindString(QStringLiteral("exc"), QStringLiteral("AEXCB")));
}

TEST_F(SefazTest, DatabaseErrorBeforeTheRequestSendsNothing)
{
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"),
        FakeNfeMiddleware::enabledAnswer(Reg(QStringLiteral("1"), QStringLiteral("1"))));
    // Renaming the table makes the cache statement fail while the connection itself still works.
    // The good answer set above shows that a request, if sent, would have succeeded.
    exec(conn(), "ALTER TABLE vorta.cache_cadastro RENAME TO cache_cadastro_fora");

    EXPECT_EQ(consulta(), TF_SEFAZ::SemRetorno);
    EXPECT_EQ(nfe_.requestCount(), 0);
    const auto& c = sefaz_->XMLCadastro;
    // Pointers let the loop visit the record's own fields. A null QString compares equal to an
    // empty one, so either passes.
    for (const QString* field : {&c.XML, &c.SituacaoRetorno, &c.MotivoRetorno, &c.SituacaoCadastro, &c.Nome})
        EXPECT_EQ(*field, QString());
    EXPECT_EQ(sefaz_->LProgresso->Caption(), "Conexão com eDoc falhou");
}

// The client asks without any window; its progress and the address read reach whoever listens.
TEST_F(SefazTest, TheClientWorksWithoutAWindow)
{
    auto r = Reg(QStringLiteral("1"), QStringLiteral("1"));
    nfe_.setAnswer(kCnpj, QStringLiteral("SP"), FakeNfeMiddleware::enabledAnswer(r));
    kalder2::TConsultaCadastro cliente(&app());
    QStringList progresso;
    QString endereco;
    // Both callbacks write to locals by reference, so these must outlive the lookup.
    cliente.OnProgresso = [&](const QString& texto) { progresso << texto; };
    cliente.OnEnderecoLido = [&](const kalder2::TXMLCadastro& c) { endereco = c.Endereco + u'|' + c.CEP; };

    EXPECT_EQ(cliente.ConsultaCNPJ(kCnpj, QStringLiteral("SP")), kalder2::TConsultaCadastro::Habilitado);
    EXPECT_EQ(cliente.XMLCadastro.IE, "1");
    EXPECT_EQ(endereco, "RUA DAS FLORES|01001-000");
    // Comparing whole lists fixes the order and the number of the messages, not just their
    // presence.
    EXPECT_EQ(progresso,
        (QStringList{QStringLiteral("Incializando variáveis de ambiente"),
            QStringLiteral("Manager eDoc Consultando Sefaz"), QStringLiteral("Analisando retorno"),
            QStringLiteral("Retorno: 111 - Consulta cadastro com uma ocorrência")}));
}

// Answers that are not the registry's own, and requests that never left.
class SefazRespostas;

// One row of the table below. prepara sets up the fake or the settings through the fixture, and
// the other members are what one lookup must then yield. The forward declaration is enough because
// prepara only takes a reference. nome becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct CasoResposta
{
    const char* nome;
    std::function<void(SefazRespostas&)> prepara;
    int resultado;
    const char* cache; // rows cached afterwards
    int pedidos; // requests the middleware got
};

// The helpers are public because the case lambdas call them from outside the class.
class SefazRespostas : public SefazTest, public ::testing::WithParamInterface<CasoResposta>
{
public:
    void answer(const QByteArray& body, int status = 200)
    {
        nfe_.setAnswer(kCnpj, QStringLiteral("SP"), body, status);
    }
    // Registers the path directly, so that a case can choose the content type. Routes are regular
    // expressions, hence the escaping of a literal path.
    void answerAs(const QByteArray& body, const QString& contentType)
    {
        nfe_.on(QStringLiteral("GET"), QRegularExpression::escape(FakeNfeMiddleware::Path),
            FakeAnswer::text(200, body, contentType));
    }
    // The value goes into the statement as written, so the caller brings its own quotes and can
    // use an E'' literal with escapes.
    void grupo(const std::string& value)
    {
        exec(conn(), "UPDATE vorta_nfe.parametros SET edoc_grupo = " + value);
    }
    // Cases edit this answer with replace(), which changes nothing when the text is not found. The
    // texts they look for must therefore match what the fake writes, or the case would test an
    // ordinary good answer.
    QByteArray enabled(
        const QString& nome = QStringLiteral("EMPRESA TESTE LTDA"), const QString& cSit = QStringLiteral("1"))
    {
        auto r = Reg(QStringLiteral("1"), cSit);
        r.xNome = nome;
        return FakeNfeMiddleware::answerXml(QStringLiteral("111"),
            QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("SP"), kCnpj, {r});
    }
    void redirect()
    {
        // The other server holds a good, enabled answer: following the redirect would give
        // Habilitado and a request counted there, and both would fail the test.
        other_.on(QStringLiteral("GET"), QStringLiteral(".*"), FakeAnswer::xml(200, enabled()));
        nfe_.redirect(QStringLiteral("GET"), FakeNfeMiddleware::Path, other_.url(FakeNfeMiddleware::Path));
    }

    testsupport::FakeServer other_;
};

TEST_P(SefazRespostas, ResultAndCache)
{
    // Must run before the lookup, as it decides what the fake will answer and which settings are
    // read.
    GetParam().prepara(*this);
    EXPECT_EQ(consulta(), GetParam().resultado);
    EXPECT_EQ(cacheCount(), GetParam().cache);
    EXPECT_EQ(nfe_.requestCount(), GetParam().pedidos);
    // Another server's answer is never taken.
    EXPECT_EQ(other_.requestCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, SefazRespostas,
    ::testing::Values(CasoResposta{"HeaderWithLineBreakIsNeverSent",
                          [](SefazRespostas& t) {
                              t.answer(t.enabled());
                              // The E'' literal makes PostgreSQL store a real line break. The
                              // group is sent as a header, so the request has to be dropped before
                              // it leaves, hence 0 requests.
                              t.grupo("E'G1\\r\\nX-Injected: 1'");
                          },
                          TF_SEFAZ::SemResposta, "0", 0},
        CasoResposta{"LoginPageWithoutStatus",
            [](SefazRespostas& t) { t.answer("<html><body><form>Login do proxy</form></body></html>"); },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"EmptyBody", [](SefazRespostas& t) { t.answer(""); }, TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"HttpErrorWithHtmlBody",
            [](SefazRespostas& t) {
                // The body holds a cStat of 111 to show that the HTTP status comes first: with 502
                // the body is not read as an answer.
                t.answer("<html><title>502 Bad Gateway</title><cStat>111</cStat></html>", 502);
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{
            "RedirectIsNotFollowed", [](SefazRespostas& t) { t.redirect(); }, TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"CutInTheMiddleIsNotChecked",
            [](SefazRespostas& t) {
                // Keeps everything before the closing tag, so the start looks like a good answer
                // but the document never ends.
                const QByteArray whole = t.enabled();
                t.answer(whole.left(whole.indexOf("</infCons>")));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"ServiceStoppedIsNotChecked",
            [](SefazRespostas& t) {
                t.answer(FakeNfeMiddleware::rejectionAnswer(QStringLiteral("SP"), kCnpj,
                    QStringLiteral("108"), QStringLiteral("Serviço Paralisado Momentaneamente")));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"HtmlEntityIsNoCut",
            [](SefazRespostas& t) {
                // XML itself does not define &nbsp;, so a strict parser stops there. The answer is
                // nevertheless whole and must count as one.
                t.answer(t.enabled().replace("EMPRESA TESTE LTDA", "EMPRESA&nbsp;TESTE"));
            },
            TF_SEFAZ::Habilitado, "1", 1},
        CasoResposta{"CompanyNamedExceptionStaysBlocked",
            [](SefazRespostas& t) {
                // The word EXCEPTION also marks the middleware's error texts. Inside a company
                // name it must not turn a real "not enabled" into a failure.
                t.answer(t.enabled(QStringLiteral("EXCEPTION COMERCIO LTDA"), QStringLiteral("0")));
            },
            TF_SEFAZ::NaoHabilitado, "1", 1},
        CasoResposta{"StatusOnlyInACommentIsNotChecked",
            [](SefazRespostas& t) {
                t.answer(t.enabled().replace("<cStat>111</cStat>", "<!-- <cStat>111</cStat> -->"));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"SituationOnlyInACommentIsNotChecked",
            [](SefazRespostas& t) {
                t.answer(t.enabled().replace("<cSit>1</cSit>", "<!--<cSit>1</cSit>-->"));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"SituationInACommentBeforeTheRealOne",
            [](SefazRespostas& t) {
                // A plain search for the first cSit would find the 1 in the comment and report
                // enabled. The real value after it is 0.
                t.answer(t.enabled(QStringLiteral("EMPRESA TESTE LTDA"), QStringLiteral("0"))
                             .replace("<infCad>", "<infCad><!--<cSit>1</cSit>-->"));
            },
            TF_SEFAZ::NaoHabilitado, "1", 1},
        CasoResposta{"TwoStatusesAreNotChecked",
            [](SefazRespostas& t) {
                // With 111 and 112 side by side there is no telling which one holds, so neither is
                // taken.
                t.answer(t.enabled().replace("<cStat>111</cStat>", "<cStat>111</cStat><cStat>112</cStat>"));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"TwoSituationsInARegistrationAreNotChecked",
            [](SefazRespostas& t) {
                t.answer(t.enabled().replace("<cSit>1</cSit>", "<cSit>1</cSit><cSit>0</cSit>"));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"AnswerAboutAnotherCnpjIsNotChecked",
            [](SefazRespostas& t) {
                // Here the answer is built from a registration with a foreign number. The next
                // case keeps kCnpj in the answer's head and changes the number of the registration
                // alone, so both places need checking.
                auto r = Reg(QStringLiteral("1"), QStringLiteral("1"));
                r.cnpj = QStringLiteral("11222333000181");
                t.answer(FakeNfeMiddleware::enabledAnswer(r));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"RegistrationOfAnotherCnpjIsNotChecked",
            [](SefazRespostas& t) {
                auto r = Reg(QStringLiteral("1"), QStringLiteral("1"));
                r.cnpj = QStringLiteral("11222333000181");
                t.answer(FakeNfeMiddleware::answerXml(QStringLiteral("111"),
                    QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("SP"), kCnpj,
                    {r}));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"NotATaxpayerAboutAnotherCnpjIsNotChecked",
            [](SefazRespostas& t) {
                t.answer(FakeNfeMiddleware::rejectionAnswer(
                    QStringLiteral("SP"), QStringLiteral("11222333000181")));
            },
            TF_SEFAZ::SemResposta, "0", 1},
        CasoResposta{"ByteOrderMarkBeforeTheDeclarationIsAGoodAnswer",
            [](SefazRespostas& t) { t.answer("\xEF\xBB\xBF" + t.enabled()); }, TF_SEFAZ::Habilitado, "1", 1},
        CasoResposta{"ByteOrderMarkOutweighsTheDeclaredCharset",
            [](SefazRespostas& t) {
                // The header claims ISO-8859-1 while the bytes are UTF-8 with a byte order mark.
                // Read by the header, the mark would become three stray characters before the
                // declaration.
                t.answerAs("\xEF\xBB\xBF" + t.enabled(QStringLiteral("AÇÚCAR LTDA")),
                    QStringLiteral("text/xml; charset=ISO-8859-1"));
            },
            TF_SEFAZ::Habilitado, "1", 1},
        CasoResposta{"MiddlewareExceptionWithoutStatus",
            [](SefazRespostas& t) { t.answer("EXCEPTION|Falha no certificado;"); }, TF_SEFAZ::SemResposta,
            "0", 1}),
    [](const ::testing::TestParamInfo<CasoResposta>& info) { return std::string(info.param.nome); });

// An answer that drips or never ends is cut at the middleware's limits, as
// a failure that says why, and not cached.
struct CasoLimite
{
    const char* nome;
    // Pasted after SET, so it has to be valid SQL; the column names differ from case to case.
    const char* limites; // vorta_nfe.parametros assignments
    // Gets a good answer and returns it in a form that breaks a limit.
    std::function<FakeAnswer(const QByteArray& whole)> resposta;
    const char* motivo; // part of MotivoRetorno
};

class SefazLimites : public SefazTest, public ::testing::WithParamInterface<CasoLimite>
{
};

TEST_P(SefazLimites, AreRefusedInTime)
{
    exec(conn(), std::string("UPDATE vorta_nfe.parametros SET ") + GetParam().limites);
    const QByteArray whole = FakeNfeMiddleware::enabledAnswer(Reg(QStringLiteral("1"), QStringLiteral("1")));
    nfe_.on(QStringLiteral("GET"), QRegularExpression::escape(FakeNfeMiddleware::Path),
        GetParam().resposta(whole));
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(consulta(), TF_SEFAZ::SemResposta);
    // Checks that the limit really ended the wait. The margin is wide enough for a slow machine,
    // yet the endless answer cannot run on unnoticed.
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_TRUE(sefaz_->XMLCadastro.MotivoRetorno.contains(QLatin1String(GetParam().motivo)))
        << sefaz_->XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_EQ(cacheCount(), "0");
}

INSTANTIATE_TEST_SUITE_P(Casos, SefazLimites,
    ::testing::Values(CasoLimite{"DrippedAnswer", "edoc_tempo_limite = 1",
                          [](const QByteArray& whole) {
                              // Dripping keeps data coming, so a time-out on each read need not
                              // fire; the limit on the whole exchange has to end it.
                              FakeAnswer a = FakeAnswer::xml(200, whole);
                              a.dripMs = 10;
                              return a;
                          },
                          "Tempo esgotado"},
        CasoLimite{"EndlessAnswer", "edoc_tamanho_limite = 64",
            [](const QByteArray& whole) {
                FakeAnswer a = FakeAnswer::xml(200, whole.repeated(100));
                // 64 MiB is far beyond the limit of 64, which the message states in bytes: 64 *
                // 1024 = 65536. Reading must stop there and not at the end of the data.
                a.repeatUpToBytes = 64LL * 1024 * 1024;
                return a;
            },
            "65536 bytes"},
        CasoLimite{"LargeAnswerWithItsLength", "edoc_tamanho_limite = 64",
            [](const QByteArray& whole) { return FakeAnswer::xml(200, whole.repeated(200)); },
            "65536 bytes"}),
    [](const ::testing::TestParamInfo<CasoLimite>& info) { return std::string(info.param.nome); });

// Checks the static test for a usable verdict without a database or server. An answer counts only
// for the document it names, with or without punctuation, and an empty document matches nothing.
TEST(SefazVeredito, OnlyAWholeAnswerAboutTheDocumentAskedIsAVerdict)
{
    FakeNfeMiddleware::Registration r = Reg(QStringLiteral("1"), QStringLiteral("1"));
    const QString xml = QString::fromUtf8(FakeNfeMiddleware::enabledAnswer(r));
    EXPECT_TRUE(kalder2::TConsultaCadastro::RespostaSobreContribuinte(xml, kCnpj));
    EXPECT_TRUE(
        kalder2::TConsultaCadastro::RespostaSobreContribuinte(xml, QStringLiteral("12.345.678/0001-95")));
    EXPECT_FALSE(
        kalder2::TConsultaCadastro::RespostaSobreContribuinte(xml, QStringLiteral("11222333000181")));
    EXPECT_FALSE(kalder2::TConsultaCadastro::RespostaSobreContribuinte(xml, QString()));
    // A byte order mark survives decoding as the character U+FEFF, so already decoded text may
    // start with it too.
    EXPECT_TRUE(kalder2::TConsultaCadastro::RespostaSobreContribuinte(QChar(0xFEFF) + xml, kCnpj));
}

} // namespace
} // namespace servicestest
