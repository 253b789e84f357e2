/*
 * Tests the check of a load list's clients against the tax registry, from the stored order down to
 * the line shown to the user. The fixture fills a test database, points the service settings at a
 * fake server and creates the window. A test then places orders, may set the server's answers, and
 * runs the check through a scripted modal window. The outcome is read back from the order columns,
 * the occurrence, block history and cache tables, the window's own members and the server's
 * request count. Answers must be set before the run, and the window object is kept between runs of
 * one test.
 */
#include "data/Database.h"
#include "services/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "services/U_SEFAZ.h"
#include "support/CaseName.h"
#include "support/LibraryFixture.h"
#include "support/TestDatabase.h"
#include "support/fakes/FakeNfeMiddleware.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kalder2::TF_ExpedicaoNovoConsultaClienteSefaz;
using testsupport::FakeNfeMiddleware;

namespace servicestest {
namespace {

class ConsultaClienteSefazTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(), "INSERT INTO vorta_fis.empresa (codigo_empresa, cgc) VALUES (1, '99888777000166')");
        // The port of the running fake goes into the settings, which is how the code under test
        // comes to call `nfe_` instead of a real service.
        exec(conn(),
            "INSERT INTO vorta_nfe.parametros VALUES (1, '127.0.0.1', '" + std::to_string(nfe_.port())
                + "', 'G1', 'u', 'p')");
        exec(conn(), "SELECT pkg_vorta.set_empresa(1)");
        // Category 1 leaves the check flag NULL and its orders are still checked, so NULL does not
        // switch the check off. Category 2 has 0 in both columns and serves the test that expects
        // no check at all.
        exec(conn(),
            "INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, "
            "consulta_sit_cliente_sefaz, "
            "gerar_nota_remessa) VALUES (1, NULL, 1), (2, 0, 0)");
        // The letter is the place of the load list. Lists 10 and 30 are at 'L'. List 20 is at 'M',
        // where an order's own place decides whether it is taken.
        exec(conn(), "INSERT INTO vorta_ven.romaneio VALUES (10, 'L'), (20, 'M'), (30, 'L')");
        // Each `cgc` repeats the client's digit, so client 2 is '22' both here and in the answers
        // set on the fake. Client 1 is the only one of type 'F'; the others are companies, and
        // only companies lead to a request.
        exec(conn(),
            "INSERT INTO vorta_fin.cliente (codigo_cliente, cgc, uf, nome_fantazia, tipo_pessoa) VALUES "
            "(1, '11', 'SP', 'PESSOA', 'F'), (2, '22', 'SP', 'HABILITADA', 'J'), "
            "(3, '33', 'SP', 'INATIVA', 'J'), (4, '44', 'SP', 'SEM RESPOSTA', 'J'), "
            "(5, '55', 'SP', 'JA BLOQUEADA', 'J'), (6, '66', 'SP', 'ISENTA', 'J')");
        // Client 5 starts out blocked. No other client has block history here, so the counts for
        // clients 3 and 4 in the tests begin at zero.
        exec(conn(),
            "INSERT INTO vorta_fin.historico_bloqueio_cliente VALUES (1000, localtimestamp, 'x', 'B', 5, "
            "'U', 1)");
        // One registration is reused and only its `cnpj` changes; the helper called decides
        // whether the answer says enabled or not. No answer is set for '66', so client 6 gets the
        // fake's default, which the first test expects to come out as exempt.
        FakeNfeMiddleware::Registration r;
        r.cnpj = QStringLiteral("22");
        nfe_.setAnswer(QStringLiteral("22"), QStringLiteral("SP"), FakeNfeMiddleware::enabledAnswer(r));
        r.cnpj = QStringLiteral("33");
        nfe_.setAnswer(QStringLiteral("33"), QStringLiteral("SP"), FakeNfeMiddleware::notEnabledAnswer(r));
        nfe_.setAnswer(QStringLiteral("44"), QStringLiteral("SP"), "down", 503);
        // The window is given the application as owner and is not deleted by the fixture. Tests
        // keep reading its members after it has closed.
        window_ = new TF_ExpedicaoNovoConsultaClienteSefaz(&app());
    }
    void TearDown() override { LibraryTest::TearDown(); }
    // The check as the load-list window runs it: the window shows, the
    // user reads the table (`lendo`) and leaves with "&Sair".
    void consulta(
        double romaneio, const std::function<void(TF_ExpedicaoNovoConsultaClienteSefaz&)>& lendo = {})
    {
        // The step has to be registered before the check starts, because the call below returns
        // only after the modal window is closed. `PendingSteps()` at 0 afterwards proves that the
        // window did show.
        driver().ExpectModal(QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"), [&](vcl::TForm&) {
            if (lendo)
                lendo(*window_);
            window_->B_Sair->Click();
        });
        window_->gerenciaConsultaClienteSefaz(romaneio);
        EXPECT_EQ(driver().PendingSteps(), 0);
    }
    std::string ocorrencias() { return scalar("SELECT count(*) FROM vorta_fin.ocorrencia_cliente"); }
    // `remessa` is pasted into the SQL unquoted, so the default gives a real NULL and "3" gives
    // client 3. `local` is put between quotes.
    void order(int id, int romaneio, int client, int category = 1, const char* local = "L",
        const char* remessa = "NULL")
    {
        exec(conn(),
            "INSERT INTO vorta_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, "
            "sequencial_categoria_pedido, local_expedicao, codigo_cliente, codigo_cliente_remessa) VALUES ("
                + std::to_string(id) + ", 1, " + std::to_string(romaneio) + ", " + std::to_string(category)
                + ", '" + local + "', " + std::to_string(client) + ", " + remessa + ")");
    }
    // `column` is pasted in as an identifier, which lets the same query read the remittance
    // situation. An order the check left alone reads as an empty string.
    std::string situacao(int id, const char* column = "situacao_sefaz_expedicao")
    {
        return scalar(std::string("SELECT ") + column
            + " FROM vorta_ven.pedido WHERE sequencial_pedido = " + std::to_string(id));
    }

    FakeNfeMiddleware nfe_;
    TF_ExpedicaoNovoConsultaClienteSefaz* window_ = nullptr;
};

// Six orders on one list, one for each kind of client: a person, an enabled company, a company not
// enabled, a failing server, a client already blocked and an exempt company.
TEST_F(ConsultaClienteSefazTest, EachClientKindEndsAsItShould)
{
    order(101, 10, 1);
    order(102, 10, 2);
    order(103, 10, 3);
    order(104, 10, 4);
    order(105, 10, 5);
    order(106, 10, 6);
    // The text is copied while the window is still open, then compared at the end with the lines
    // kept in `Resultado()`.
    QString mostrado;
    consulta(10, [&](TF_ExpedicaoNovoConsultaClienteSefaz& w) {
        mostrado = w.redtResultado->Lines()->Text();
        EXPECT_EQ(w.lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 10");
        // The bar counts orders, not requests: it reaches 6 although clients 1 and 5 are never
        // asked about.
        EXPECT_EQ(w.barraProgressoConsulta->Position(), 6);
        EXPECT_EQ(w.barraProgressoConsulta->Max(), 6);
    });

    // 'H' stands for a person, an enabled company and an exempt one, 'B' for a company not enabled
    // and 'N' for no usable answer. The order of the client already blocked is not written at all.
    EXPECT_EQ(situacao(101), "H");
    EXPECT_EQ(situacao(102), "H");
    EXPECT_EQ(situacao(103), "B");
    EXPECT_EQ(situacao(104), "N");
    EXPECT_EQ(situacao(105), "");
    // A rejection without a registration counts as exempt.
    EXPECT_EQ(situacao(106), "H");
    // Clients 3 and 5 set the flag: one blocked by this run, one blocked before it. `sMsg` lists
    // both codes, separated by a carriage return, while only order 104 counts as not checked.
    EXPECT_TRUE(window_->bloqueado);
    EXPECT_EQ(window_->qtdeNaoConsultado, 1);
    EXPECT_EQ(window_->sMsg, QStringLiteral("3\r5"));

    // An occurrence is written for each client that was asked about, even when the server failed.
    // Clients 1 and 5 were not asked about and have none.
    EXPECT_EQ(scalar("SELECT string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente) FROM "
                     "vorta_fin.ocorrencia_cliente"),
        "2,3,4,6");
    EXPECT_EQ(scalar("SELECT historico FROM vorta_fin.ocorrencia_cliente WHERE codigo_cliente = 4"),
        "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na "
        "Internet.");
    // In LIKE each underscore matches exactly one character, so the file name must be the `cnpj`
    // followed by a part of fixed length.
    EXPECT_EQ(scalar("SELECT nome_arquivo LIKE '22________.xml' FROM vorta_fin.ocorrencia_cliente WHERE "
                     "codigo_cliente = 2"),
        "t");
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_fin.historico_bloqueio_cliente WHERE codigo_cliente = 3 AND "
                     "tipo = 'B' "
                     "AND tipo_motivo = 7"),
        "1");
    // Only companies not yet blocked were asked.
    EXPECT_EQ(nfe_.requestCount(), 4);

    const auto& lines = window_->Resultado();
    // Three heading lines, one line per order and one closing line: 3 + 6 + 1 = 10. The first
    // order is therefore at index 3. ASSERT stops the test here, since the indexes below would
    // otherwise run past the end.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[3].texto, "|     101|       1-PESSOA                | HABILITADO      |     NÃO    |");
    EXPECT_EQ(lines[3].cor, QColor(Qt::darkGreen));
    EXPECT_EQ(lines[5].texto, "|     103|       3-INATIVA               | BLOQUEADO       |     SIM    |");
    EXPECT_EQ(lines[5].cor, QColor(Qt::red));
    // Orders 104 and 105 both read as not checked; the last column tells them apart, with SIM for
    // the client that was already blocked.
    EXPECT_TRUE(lines[6].texto.endsWith(QStringLiteral(" NAO CONSULTADO  |     NÃO    |")));
    EXPECT_TRUE(lines[7].texto.endsWith(QStringLiteral(" NAO CONSULTADO  |     SIM    |")));
    // The window shows the same table.
    QString esperado;
    for (const auto& l : lines)
        esperado += l.texto + QStringLiteral("\n");
    EXPECT_EQ(mostrado.trimmed(), esperado.trimmed());
}

TEST_F(ConsultaClienteSefazTest, RunsOncePerShowNotAtEveryActivation)
{
    order(401, 30, 2);
    consulta(30, [](TF_ExpedicaoNovoConsultaClienteSefaz& w) {
        // A message or window closing over it activates it again.
        w.Deactivated();
        w.Activated();
    });
    EXPECT_EQ(ocorrencias(), "1");
    // The next show checks again (the answer now comes from the cache).
    consulta(30);
    // The cache saves the request, not the record: the second run writes another occurrence while
    // the request count stays at 1.
    EXPECT_EQ(ocorrencias(), "2");
    EXPECT_EQ(nfe_.requestCount(), 1);
    // Each run starts its table afresh, so after two runs there are still 3 + 1 + 1 lines.
    EXPECT_EQ(window_->Resultado().size(), 5);
}

TEST_F(ConsultaClienteSefazTest, RemittanceClientAndExpeditionPlace)
{
    // Kind 2 touches only the remittance situation; a load list at 'M' takes only orders at 'L'.
    order(201, 20, 1, 1, "L", "3");
    order(202, 20, 3, 1, "F");
    consulta(20);
    EXPECT_EQ(situacao(201), "H");
    EXPECT_EQ(situacao(201, "situacao_sefaz_remessa"), "B");
    EXPECT_EQ(situacao(202), "");
    // Only the remittance client is blocked, and that alone is enough to put its code in the
    // message.
    EXPECT_EQ(window_->sMsg, "3");
}

// Calls the check directly, because `consulta()` would wait for a window that must not appear. The
// order belongs to client 3, whose answer would block it, so a clear flag shows that nothing was
// asked.
TEST_F(ConsultaClienteSefazTest, NoCheckAskedShowsNothing)
{
    order(301, 30, 3, 2);
    // No window: the scripted user fails on any.
    window_->gerenciaConsultaClienteSefaz(30);
    EXPECT_FALSE(window_->bloqueado);
    EXPECT_EQ(window_->qtdeNaoConsultado, 0);
    EXPECT_TRUE(window_->Resultado().isEmpty());
    EXPECT_EQ(nfe_.requestCount(), 0);
}

TEST_F(ConsultaClienteSefazTest, EmptyLoadListSaysSoAndAsksNothing)
{
    // The load list asks for the check, but at 'M' its only order is expedited elsewhere.
    order(501, 20, 2, 1, "F");
    consulta(20);
    const auto& lines = window_->Resultado();
    // The message stands alone, without the heading and closing lines of the table. Unlike a list
    // whose category asks for no check, this one does show the window.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].texto.toStdString(), "NÃO EXISTEM PEDIDOS PARA CONSULTAR");
    EXPECT_FALSE(window_->bloqueado);
    EXPECT_EQ(window_->qtdeNaoConsultado, 0);
    EXPECT_EQ(nfe_.requestCount(), 0);
    EXPECT_EQ(situacao(501), "");
}

TEST_F(ConsultaClienteSefazTest, DatabaseFailureOnOneRowIsShownAndTheCheckGoesOn)
{
    // The occurrence of client 3 cannot be written.
    exec(conn(),
        "CREATE FUNCTION vorta_fin.recusa_ocorrencia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.codigo_cliente = 3 THEN RAISE EXCEPTION 'ocorrencia recusada'; END IF; RETURN NEW; END $$");
    exec(conn(),
        "CREATE TRIGGER recusa BEFORE INSERT ON vorta_fin.ocorrencia_cliente FOR EACH ROW EXECUTE FUNCTION "
        "vorta_fin.recusa_ocorrencia()");
    // The failing order comes first, so a result on order 602 proves that the loop went on after
    // the error.
    order(601, 30, 3);
    order(602, 30, 2);
    consulta(30);

    const auto& lines = window_->Resultado();
    ASSERT_EQ(lines.size(), 6);
    // The error line takes the place of the order's own line, which keeps the count at 3 + 2 + 1 =
    // 6.
    EXPECT_EQ(lines[3].texto, "***ERRO NA CONSULTA A SEFAZ***");
    EXPECT_EQ(lines[3].cor, QColor(Qt::red));
    EXPECT_TRUE(lines[4].texto.endsWith(QStringLiteral(" HABILITADO      |     NÃO    |")));
    // The failed row is left as it was; the next one is checked.
    EXPECT_EQ(situacao(601), "");
    EXPECT_EQ(situacao(602), "H");
    // Client 3 was asked about as well: the failure comes when its occurrence is written, after
    // the answer has arrived.
    EXPECT_EQ(nfe_.requestCount(), 2);
}

// A body without a status (a proxy's login page) or a request that was never
// sent is no answer: the order is recorded as not checked.
TEST_F(ConsultaClienteSefazTest, NoAnswerOfTheRegistryIsNotChecked)
{
    nfe_.setAnswer(QStringLiteral("66"), QStringLiteral("SP"), "<html><body>Proxy login</body></html>");
    order(701, 30, 6);
    consulta(30);
    EXPECT_EQ(situacao(701), "N");
    EXPECT_EQ(window_->qtdeNaoConsultado, 1);
    EXPECT_FALSE(window_->bloqueado);

    // The escape puts a line break inside the group value, and with it the request is not sent.
    // The cache is emptied next, so that a count of zero cannot come from a cached answer.
    exec(conn(), "UPDATE vorta_nfe.parametros SET edoc_grupo = E'G1\\nX: 1'");
    exec(conn(), "DELETE FROM vorta.cache_cadastro");
    nfe_.clearRequests();
    consulta(30);
    EXPECT_EQ(situacao(701), "N");
    EXPECT_EQ(nfe_.requestCount(), 0);
}

// What each kind of registry answer does to a company client of a load list:
// the line shown, the order's situation, the cache and the block history.
// Only a verdict about the taxpayer decides; anything else leaves the client
// not checked, so the load list takes the release path.
struct CasoAnswer
{
    const char* name;
    // A function rather than a ready body, so the answer is built when the case runs and not while
    // the suite is being registered.
    std::function<QByteArray()> corpo;
    const char* linha; // the situation column of the table
    const char* situacao; // SITUACAO_SEFAZ_EXPEDICAO afterwards
    const char* cache; // rows of VORTA.CACHE_CADASTRO afterwards
    const char* bloqueios; // block history rows of the client afterwards
    // Last and with a default, so that only a case with another HTTP status has to give it.
    int status = 200;
};

// The `cnpj` is that of client 4, the client whose order the parameterised test places.
FakeNfeMiddleware::Registration Cadastro(const QString& cSit)
{
    FakeNfeMiddleware::Registration r;
    r.cnpj = QStringLiteral("44");
    r.ie = QStringLiteral("440044");
    r.cSit = cSit;
    return r;
}

QByteArray Um(const QString& cSit)
{
    return FakeNfeMiddleware::answerXml(QStringLiteral("111"),
        QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("SP"), QStringLiteral("44"),
        {Cadastro(cSit)});
}

// The list may be empty, which gives an answer for several registrations that holds none.
QByteArray Varios(const QList<FakeNfeMiddleware::Registration>& cadastros)
{
    return FakeNfeMiddleware::severalAnswer(QStringLiteral("SP"), QStringLiteral("44"), cadastros);
}

QByteArray Rejeicao(const char* cStat, const char* motivo)
{
    return FakeNfeMiddleware::rejectionAnswer(
        QStringLiteral("SP"), QStringLiteral("44"), QString::fromLatin1(cStat), QString::fromUtf8(motivo));
}

class ConsultaClienteSefazRespostas : public ConsultaClienteSefazTest,
                                      public ::testing::WithParamInterface<CasoAnswer>
{
};

TEST_P(ConsultaClienteSefazRespostas, SituationCacheAndBlockHistory)
{
    const CasoAnswer& caso = GetParam();
    nfe_.setAnswer(QStringLiteral("44"), QStringLiteral("SP"), caso.corpo(), caso.status);
    order(801, 30, 4);
    consulta(30);

    const auto& lines = window_->Resultado();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3].texto,
        QStringLiteral("|     801|       4-SEM RESPOSTA          |") + QString::fromUtf8(caso.linha));
    EXPECT_EQ(situacao(801), caso.situacao);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.cache_cadastro"), caso.cache);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_fin.historico_bloqueio_cliente WHERE codigo_cliente = 4"),
        caso.bloqueios);
    const bool naoConsultado = std::string(caso.situacao) == "N";
    // The counter and the flag follow from the expected situation: 'N' gives a count of 1, 'B'
    // sets the flag and 'H' gives neither.
    EXPECT_EQ(window_->qtdeNaoConsultado, naoConsultado ? 1 : 0);
    EXPECT_EQ(window_->bloqueado, std::string(caso.situacao) == "B");
    if (naoConsultado) {
        EXPECT_EQ(scalar("SELECT historico FROM vorta_fin.ocorrencia_cliente WHERE codigo_cliente = 4"),
            "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão "
            "na Internet.");
    }

    // A second check the same day asks again unless a verdict was cached.
    nfe_.clearRequests();
    consulta(30);
    // The first run decides this count: a verdict left one cache row, so nothing is sent, and any
    // other answer left none, so one request goes out. A client already blocked is not asked about
    // either, so in the blocked cases the zero does not rest on the cache alone.
    EXPECT_EQ(nfe_.requestCount(), std::string(caso.cache) == "1" ? 0 : 1);
}

// These are the ends of a table line, joined to the fixed part with order and client. The padding
// is part of the comparison, so a change of column width in the table must be made here too.
const char* const kHabilitado = " HABILITADO      |     NÃO    |";
const char* const kBloqueado = " BLOQUEADO       |     SIM    |";
const char* const kIsento = " ISENTO          |     NÃO    |";
const char* const kNaoConsultado = " NAO CONSULTADO  |     NÃO    |";

INSTANTIATE_TEST_SUITE_P(Respostas, ConsultaClienteSefazRespostas,
    ::testing::Values(
        CasoAnswer{"OneEnabled", [] { return Um(QStringLiteral("1")); }, kHabilitado, "H", "1", "0"},
        CasoAnswer{"OneNotEnabled", [] { return Um(QStringLiteral("0")); }, kBloqueado, "B", "1", "1"},
        CasoAnswer{"SeveralOneEnabled",
            [] {
                // One enabled registration is enough, even when it comes after one that is not.
                return Varios({Cadastro(QStringLiteral("0")), Cadastro(QStringLiteral("1"))});
            },
            kHabilitado, "H", "1", "0"},
        CasoAnswer{"SeveralNoneEnabled",
            [] {
                return Varios({Cadastro(QStringLiteral("0")), Cadastro(QStringLiteral("0"))});
            },
            kBloqueado, "B", "1", "1"},
        CasoAnswer{"NotATaxpayerInTheState",
            [] {
                // A rejection in form but a verdict in substance: the client is exempt, and the
                // answer is cached like any other verdict.
                return Rejeicao("259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
            },
            kIsento, "H", "1", "0"},
        CasoAnswer{"MiddlewareException",
            [] { return FakeNfeMiddleware::exceptionAnswer(QStringLiteral("Certificado vencido")); },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"ServiceStopped", [] { return Rejeicao("108", "Serviço Paralisado Momentaneamente"); },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"ServiceStoppedNoForecast",
            [] { return Rejeicao("109", "Serviço Paralisado sem Previsão"); }, kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"UndueUse", [] { return Rejeicao("656", "Rejeição: Consumo Indevido"); }, kNaoConsultado,
            "N", "0", "0"},
        CasoAnswer{"SeveralWithoutRegistration", [] { return Varios({}); }, kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"OneWithoutRegistration",
            [] {
                return FakeNfeMiddleware::answerXml(QStringLiteral("111"), QStringLiteral("Consulta"),
                    QStringLiteral("SP"), QStringLiteral("44"), {});
            },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"OneWithEmptySituation", [] { return Um(QString()); }, kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"OneWithoutSituationTag",
            [] { return Um(QStringLiteral("0")).replace("<cSit>0</cSit>", ""); }, kNaoConsultado, "N", "0",
            "0"},
        CasoAnswer{"SituationTagNotClosed", [] { return Um(QStringLiteral("0")).replace("</cSit>", ""); },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"CutBeforeTheRegistrationEnds",
            [] {
                // The cut falls after the situation 0 but before the registration closes. Reading
                // that value alone would block the client on half an answer.
                const QByteArray whole = Um(QStringLiteral("0"));
                return whole.left(whole.indexOf("</infCad>"));
            },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"CutAfterTheRegistration",
            [] {
                // Here the registration is complete and says 0, yet the document around it is not,
                // so it still does not count as a verdict.
                const QByteArray whole = Um(QStringLiteral("0"));
                return whole.left(whole.indexOf("</infCons>"));
            },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"SeveralOneWithoutSituation",
            [] {
                // The registration without a situation could be an enabled one, so the 0 beside it
                // does not prove that none is enabled, and the client is not blocked.
                return Varios({Cadastro(QStringLiteral("0")), Cadastro(QString())});
            },
            kNaoConsultado, "N", "0", "0"},
        CasoAnswer{"HttpError", [] { return QByteArray("down"); }, kNaoConsultado, "N", "0", "0", 503}),
    testsupport::CaseName());

// A row cached before answers were checked so is no verdict: it is asked again.
TEST_F(ConsultaClienteSefazTest, ACachedRejectionIsAskedAgain)
{
    // Plants a rejection as the cached answer for client 4. If the cache were believed, no request
    // would go out and the order could not end as 'H'.
    exec(conn(),
        "INSERT INTO vorta.cache_cadastro (cnpj, uf, xml) VALUES ('44', 'SP', '"
            + Rejeicao("656", "Consumo Indevido").toStdString() + "')");
    nfe_.setAnswer(QStringLiteral("44"), QStringLiteral("SP"), Um(QStringLiteral("1")));
    order(802, 30, 4);
    consulta(30);
    EXPECT_EQ(situacao(802), "H");
    EXPECT_EQ(nfe_.requestCount(), 1);
    // The new answer has taken the place of the old row. The query needs no filter because client
    // 4's row is the only one in the table.
    EXPECT_EQ(scalar("SELECT xml LIKE '%<cStat>111</cStat>%' FROM vorta.cache_cadastro"), "t");
}

} // namespace
} // namespace servicestest
