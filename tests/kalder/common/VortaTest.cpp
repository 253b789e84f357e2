/*
 * Tests the shared Kalder routines: number and time parsing, single-value lookups, active checks,
 * sequences and workstation names. Routines that return one value run as rows of a table through a
 * single parameterised test, while those that show messages or depend on earlier calls have tests
 * of their own. The fixture inserts rows through conn(), and the routines read them through the
 * library's connection, which they reach from app(). Messages are announced to the scripted driver
 * before the call that shows them.
 */
#include "support/CaseName.h"
#include "support/KalderFixture.h"
#include "support/QtPrinters.h"

#include "common/RotinasXE.h"
#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"

#include "data/FDConnection.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "vcl/ScriptedUiDriver.h"

#include <QSysInfo>

#include <cmath>
#include <functional>

namespace {

using testsupport::KalderTest;

// Entities: 1 active, 2 with ATIVA NULL.
class Vorta7 : public KalderTest
{
protected:
    // The base SetUp runs first because the inserts need its connection. Category 2 is present but
    // disabled, and entity 9, category 3 and layout 9 are left out on purpose, as the tests use
    // them as missing rows.
    void SetUp() override
    {
        KalderTest::SetUp();
        exec(conn(), "insert into vorta_ven.entidade (id_entidade, ativa) values (1, 1), (2, null)");
        exec(conn(), "insert into vorta_ven.categoria_pedido values (1, 1), (2, 0)");
        exec(conn(), "insert into vorta_ven.layout_exp values (5, 1)");
    }
};

// Point for decimals and comma for thousands, the reverse of what the Brazilian cases in the table
// expect.
rtl::TFormatSettings EnUs()
{
    rtl::TFormatSettings f;
    f.DecimalSeparator = u'.';
    f.ThousandSeparator = u',';
    return f;
}

// The environment variable for one call, as it was afterwards.
QString ComClientName(const char* valor, const std::function<QString()>& chamada)
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing. The
    // separate flag lets the code below remove a variable that was not there before, where writing
    // back the empty value would leave it set.
    const QByteArray antes = qgetenv("ClientName");
    const bool havia = qEnvironmentVariableIsSet("ClientName");
    qputenv("ClientName", valor);
    const QString resultado = chamada();
    if (havia)
        qputenv("ClientName", antes);
    else
        qunsetenv("ClientName");
    return resultado;
}

// One row of the table: the test's name, the call to make and the value it must give. The call
// receives the fixture and the application, so a case can use the database or ignore it.
struct CasoRotina
{
    const char* name;
    std::function<rtl::Variant(Vorta7& t, vcl::TApplication& app)> chamada;
    rtl::Variant esperado;
};

class Rotinas7 : public Vorta7, public testing::WithParamInterface<CasoRotina>
{
public:
    vcl::TApplication& App() { return app(); }
};

TEST_P(Rotinas7, GiveTheirValue)
{
    const CasoRotina& c = GetParam();
    const rtl::Variant valor = c.chamada(*this, App());
    // The type of the expected value picks the comparison. Day fractions such as 6/24 + 30/1440
    // are not exact in binary, so doubles get a small tolerance; text, integers, booleans and Null
    // must be equal.
    if (c.esperado.Type() == rtl::VarType::Double)
        EXPECT_NEAR(valor.AsDouble(), c.esperado.AsDouble(), 1e-12);
    else
        EXPECT_EQ(valor, c.esperado);
}

// Worked values: "06:30" is 0.25 plus 0.0208333, about 0.2708333 of a day, and "24:00" is accepted
// as a full day, 1.0. In "xx:15" the unreadable hour makes the whole result zero, so the 15
// minutes do not count. The second argument of TextoParaNumero is what comes back when the text is
// no number, 7 for "abc".
const CasoRotina kRotinas[] = {
    {"HoraMeiaHora",
        [](Vorta7&, vcl::TApplication&) { return rtl::Variant(kalder::HoraParaFracaoDia("06:30")); },
        rtl::Variant(6.0 / 24 + 30.0 / 1440)},
    {"HoraVinteEQuatro",
        [](Vorta7&, vcl::TApplication&) { return rtl::Variant(kalder::HoraParaFracaoDia("24:00")); },
        rtl::Variant(1.0)},
    {"HoraSemNumero",
        [](Vorta7&, vcl::TApplication&) { return rtl::Variant(kalder::HoraParaFracaoDia("xx:15")); },
        rtl::Variant(0.0)},
    {"NumeroComMilharBrasileiro",
        [](Vorta7&, vcl::TApplication&) { return rtl::Variant(kalder::TextoParaNumero("1.234,5", 0)); },
        rtl::Variant(1234.5)},
    {"TextoQueNaoENumero",
        [](Vorta7&, vcl::TApplication&) { return rtl::Variant(kalder::TextoParaNumero("abc", 7)); },
        rtl::Variant(7.0)},
    {"NumeroComMilharAmericano",
        [](Vorta7&, vcl::TApplication&) {
            // The return value is worked out while escopo is still alive, so "1,234.5" is read
            // with the American separators.
            const rtl::TFormatSettings enUs = EnUs();
            rtl::ScopedFormatSettings escopo(enUs);
            return rtl::Variant(kalder::TextoParaNumero("1,234.5", 0));
        },
        rtl::Variant(1234.5)},
    {"BuscaValorColunaNula",
        [](Vorta7&, vcl::TApplication& app) {
            // Entity 2 exists but its ATIVA is NULL, which comes back as an empty string. The next
            // case has no row at all and gives Null, so callers can tell the two apart.
            return kalder::BuscaValor(&app, "VORTA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", rtl::Variant(2.0));
        },
        rtl::Variant(QString())},
    {"BuscaValorSemLinha",
        [](Vorta7&, vcl::TApplication& app) {
            return kalder::BuscaValor(&app, "VORTA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", rtl::Variant(9.0));
        },
        rtl::Variant::Null()},
    {"BuscaValorCondicaoAtendida",
        [](Vorta7&, vcl::TApplication& app) {
            // The extra condition is added to the key search and its parameter is bound by name.
            // Entity 1 has ATIVA 1, so binding 1 finds the row and binding 0, in the case after
            // this, gives Null. The numeric id arrives as the text "1".
            return kalder::BuscaValor(&app, "VORTA_VEN.ENTIDADE", "ID_ENTIDADE", "ID_ENTIDADE",
                rtl::Variant(1.0), "ATIVA = :ATIVA", {{"ATIVA", rtl::Variant(1)}});
        },
        rtl::Variant(QStringLiteral("1"))},
    {"BuscaValorCondicaoRecusada",
        [](Vorta7&, vcl::TApplication& app) {
            return kalder::BuscaValor(&app, "VORTA_VEN.ENTIDADE", "ID_ENTIDADE", "ID_ENTIDADE",
                rtl::Variant(1.0), "ATIVA = :ATIVA", {{"ATIVA", rtl::Variant(0)}});
        },
        rtl::Variant::Null()},
    {"CategoriaZeroSemConsulta",
        [](Vorta7&, vcl::TApplication& app) {
            // No query runs: even a closed connection gives True.
            kalder::Global_Library(&app).DBXConnection->Close();
            return rtl::Variant(kalder::CategoriaPedidoAtiva(&app, 0));
        },
        rtl::Variant(true)},
    {"EstacaoCurtaEONomeDoComputador",
        [](Vorta7&, vcl::TApplication&) {
            // The client name "abc" is passed over, and the computer's own name is used, cut to 15
            // characters and in capitals.
            return rtl::Variant(ComClientName("abc", [] { return kalder::RetornaNomeEstacao(); }));
        },
        rtl::Variant(QSysInfo::machineHostName().left(15).toUpper())},
    {"EstacaoDoClienteRemoto",
        [](Vorta7&, vcl::TApplication&) {
            return rtl::Variant(ComClientName("tsclient01", [] { return kalder::RetornaNomeEstacao(); }));
        },
        rtl::Variant(QStringLiteral("TSCLIENT01"))},
    {"SequenciaQueNaoExiste",
        [](Vorta7&, vcl::TApplication& app) {
            // The blanks around the name must be gone from the message. The database's own error
            // has to travel as a nested exception, and it names the sequence in lower case because
            // PostgreSQL folds unquoted names.
            try {
                kalder::ProximoSequencial(&app, "  VORTA.SQ_NAO_EXISTE ");
            } catch (const rtl::Exception& e) {
                QString causa;
                try {
                    // This does nothing when no exception is nested; causa then stays empty and
                    // the missing suffix makes the case fail.
                    std::rethrow_if_nested(e);
                } catch (const std::exception& c) {
                    causa = QString::fromUtf8(c.what());
                }
                return rtl::Variant(e.Message() + (causa.contains("sq_nao_existe") ? " (causa)" : ""));
            }
            // Reached only when no exception came, and Null does not match the expected message.
            return rtl::Variant::Null();
        },
        rtl::Variant(QStringLiteral("Sequence VORTA.SQ_NAO_EXISTE não existe! (causa)"))},
    {"EntidadeSemLinha",
        [](Vorta7&, vcl::TApplication& app) { return rtl::Variant(kalder::EntidadeAtiva(&app, 9)); },
        rtl::Variant(0)},
    {"LayoutSemLinha",
        [](Vorta7&, vcl::TApplication& app) { return rtl::Variant(kalder::LayoutAtivo(&app, 9)); },
        rtl::Variant(0.0)},
    {"LayoutAtivo",
        [](Vorta7&, vcl::TApplication& app) { return rtl::Variant(kalder::LayoutAtivo(&app, 5)); },
        rtl::Variant(1.0)},
};

// CaseName supplies the readable part of the test names, which GoogleTest requires to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Vorta7, Rotinas7, testing::ValuesIn(kRotinas), testsupport::CaseName());

TEST_F(Vorta7, CategoriaPedidoAtivaSaysWhyACategoryCannotBeUsed)
{
    // Category 1 is active, so no message is announced for it. A disabled category and an unknown
    // one both give false, but the first is reported as an error and the second as a warning.
    EXPECT_TRUE(kalder::CategoriaPedidoAtiva(&app(), 1));
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Atenção! Esta categoria está desativada!"))
                               .Caption(QStringLiteral("Atenção"))
                               .Icon(vcl::mtError)
                               .Buttons({vcl::mbOK}));
    EXPECT_FALSE(kalder::CategoriaPedidoAtiva(&app(), 2));
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Categoria não cadastrada!"))
                               .Caption(QStringLiteral("Atenção"))
                               .Icon(vcl::mtWarning)
                               .Buttons({vcl::mbOK}));
    EXPECT_FALSE(kalder::CategoriaPedidoAtiva(&app(), 3));
}

TEST_F(Vorta7, NamesInAStatementAreTheProgramsOwnNeverATextThatCarriesSql)
{
    // Table and column names cannot be bound as parameters and become part of the statement's
    // text, so the routines must refuse what is not a plain name. The samples cover a semicolon,
    // blanks with a comment mark, an empty name and a leading digit, tried as table, as column and
    // as configuration name.
    const char* nomes[] = {"ENTIDADE; DROP TABLE X", "ATIVA FROM DUAL --", "", "1ATIVA"};
    for (const char* nome : nomes) {
        EXPECT_THROW(
            kalder::BuscaValor(&app(), nome, "ATIVA", "ID_ENTIDADE", rtl::Variant(1.0)), rtl::Exception)
            << nome;
        EXPECT_THROW(kalder::BuscaValor(&app(), "VORTA_VEN.ENTIDADE", nome, "ID_ENTIDADE", rtl::Variant(1.0)),
            rtl::Exception)
            << nome;
        EXPECT_THROW(kalder::BuscaValorConfiguracao(&app(), nome), rtl::Exception) << nome;
    }
    EXPECT_EQ(scalar("select count(*) from vorta_ven.entidade"), "2");
}

TEST_F(Vorta7, SessionValuesComeFromTheLibrarysConnection)
{
    // SetEmpresa and RetornaEmpresaAtual have to use the same connection, because the company
    // belongs to the database session.
    kalder::Global_Library(&app()).SetEmpresa(4);
    EXPECT_EQ(kalder::RetornaEmpresaAtual(&app()), rtl::Variant(4));
    EXPECT_EQ(kalder::BuscaValorConfiguracao(&app(), "CALCULO_FATURAMENTO"),
        rtl::Variant(QStringLiteral("METODO_C")));
    EXPECT_FALSE(kalder::RetornaUsuario(&app()).isEmpty());
    // A new sequence gives its start value on the first call, so 41 also shows that the number was
    // drawn only once.
    exec(conn(), "create sequence vorta.sq_teste start with 41");
    EXPECT_EQ(kalder::ProximoSequencial(&app(), " VORTA.SQ_TESTE "), 41.0);
    // Replaced text is not searched again, otherwise putting "aa" for "a" would not end. An empty
    // search text leaves the input as it was.
    EXPECT_EQ(kalder::SubstituiTexto("a-b-a", "a", "aa"), "aa-b-aa");
    EXPECT_EQ(kalder::SubstituiTexto("abc", "", "x"), "abc");
    EXPECT_FALSE(kalder::RegistroAlterado(nullptr));
}

TEST(NomeEstacao, UsesTheComputersNameForConsoleAndBrokenNames)
{
    // The computer's name has 18 characters and is cut after the fifteenth, which drops "-01".
    EXPECT_EQ(kalder::NomeEstacao("Console", "pc-da-expedicao-01"), "PC-DA-EXPEDICAO");
    EXPECT_EQ(kalder::NomeEstacao("MS Sans Serif", "caixa"), "CAIXA");
    EXPECT_EQ(kalder::NomeEstacao("  ", "caixa"), "CAIXA");
    EXPECT_EQ(kalder::NomeEstacao("term?nal", "caixa"), "CAIXA");
    EXPECT_EQ(kalder::NomeEstacao(QStringLiteral("termÿnal"), "caixa"), "CAIXA");
    // An accepted client name is only put in capitals: its outer blanks stay, although a name made
    // of blanks alone is rejected.
    EXPECT_EQ(kalder::NomeEstacao(" sala2 ", "caixa"), " SALA2 ");
}

} // namespace
