/*
 * Checks the database helpers of U_VORTA against a PostgreSQL session: company, user and clock
 * lookups, generic key lookups, sequences, text replacement in a query, key lists and session
 * parameters. A test usually prepares rows through the raw connection, calls the helper with the
 * form, and compares its result or reads the table back with scalar on the same session. The
 * second session, reached through other and seen, shows what stays separate from the first.
 * Helpers that show a message need the expected text queued on the driver beforehand.
 */
#include "BridgeFixture.h"

#include "common/U_VORTA.h"

#include "support/Wire.h"

#include "data/Database.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <QBuffer>
#include <QImage>

namespace {

using namespace kalder2;
using bridgetest::BridgeTest;

class Lookups : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        exec(conn(),
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values "
            "(1, 'Frigorífico Aurora Ltda'), (2, 'Comércio de Carnes São João')");
    }

    // Sends the picture as a binary parameter with an explicit length, because PNG data contains
    // zero bytes that would end a text parameter early. The company code goes as text and is cast
    // on the server, so libpq ignores its length entry.
    void setLogo(int empresa, const QByteArray& bytes)
    {
        const std::string code = std::to_string(empresa);
        const char* values[] = {bytes.constData(), code.c_str()};
        const int lengths[] = {int(bytes.size()), int(code.size())};
        const int formats[] = {1, 0};
        PGresult* r = PQexecParams(conn(),
            "update vorta_fis.empresa set logotipo = $1 where codigo_empresa = $2::numeric", 2, nullptr,
            values, lengths, formats, 0);
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(conn());
        PQclear(r);
    }
};

TEST_F(Lookups, RetornaNomeEmpresaUpperCasesTheNameAndKnowsAllAndNone)
{
    // Zero and negative codes both mean all companies, while a code without a row gives an empty
    // string. The stored names hold accented letters, so the upper-casing has to turn í into Í and
    // not only handle ASCII.
    const struct
    {
        double codigo;
        QString expected;
    } cases[] = {
        {1, QStringLiteral("FRIGORÍFICO AURORA LTDA")},
        {2, QStringLiteral("COMÉRCIO DE CARNES SÃO JOÃO")},
        {0, QStringLiteral("<Todas>")},
        {-3, QStringLiteral("<Todas>")},
        {99, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetornaNomeEmpresa(form(), c.codigo), c.expected) << c.codigo;
}

TEST_F(Lookups, RetornaLogotipoEmpresaGivesThePictureOfTheSessionCompanyOrNothing)
{
    // No current company, then a company without logo, then one with junk.
    EXPECT_TRUE(RetornaLogotipoEmpresa(form()).isNull());
    exec(conn(), "select pkg_vorta.set_empresa(1)");
    EXPECT_TRUE(RetornaLogotipoEmpresa(form()).isNull());
    // Bytes that do not decode as an image give a null picture, just like a missing logo, and
    // raise no error.
    setLogo(1, QByteArray("not a picture"));
    EXPECT_TRUE(RetornaLogotipoEmpresa(form()).isNull());

    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    setLogo(1, png);
    const QImage logo = RetornaLogotipoEmpresa(form());
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(12, 7));
    EXPECT_EQ(logo.pixelColor(3, 3), QColor(Qt::red));

    // Another company current: its (missing) logo, not the first one's.
    exec(conn(), "select pkg_vorta.set_empresa(2)");
    EXPECT_TRUE(RetornaLogotipoEmpresa(form()).isNull());
}

TEST_F(Lookups, UserCompanyAndClockOfTheSession)
{
    EXPECT_EQ(RetornaUsuario(form()).toStdString(), scalar("select upper(session_user::text)"));
    EXPECT_EQ(std::to_string(RetornaCodigoUsuario(form())),
        scalar("select oid::text from pg_roles where rolname = session_user"));

    exec(conn(), "select pkg_vorta.set_empresa(7)");
    const rtl::Variant empresa = RetornaEmpresaAtual(form());
    EXPECT_EQ(empresa.Type(), rtl::VarType::Integer);
    EXPECT_EQ(empresa.AsInteger(), 7);

    exec(conn(), "select compat.set_server_clock('2031-07-14 08:30:15')");
    const rtl::TDateTime server = DataHoraServidor(form());
    const rtl::TDateTime expected = rtl::EncodeDate(2031, 7, 14) + rtl::EncodeTime(8, 30, 15, 0);
    // A TDateTime counts days, so 1.0 / 86400.0 allows a difference of one second.
    EXPECT_NEAR(double(server), double(expected), 1.0 / 86400.0);
}

TEST_F(Lookups, BuscaValorFindsOneValueByKeyAndCondition)
{
    EXPECT_EQ(BuscaValor(form(), "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2).AsString(),
        QStringLiteral("Comércio de Carnes São João"));
    // The key travels as text; the server compares it with the number.
    EXPECT_EQ(BuscaValor(form(), "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", "1").AsString(),
        QStringLiteral("Frigorífico Aurora Ltda"));
    EXPECT_TRUE(BuscaValor(form(), "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 42).IsNull());
    EXPECT_TRUE(
        BuscaValor(form(), "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", rtl::Variant::Null())
            .IsNull());
    // The extra condition applies together with the key: company 1 meets both and returns its
    // code, while company 2 exists but fails the name pattern and gives Null.
    EXPECT_EQ(BuscaValor(form(), "VORTA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA",
                  "RAZAO_SOCIAL LIKE 'Fri%'", 1)
                  .AsInteger(),
        1);
    EXPECT_TRUE(BuscaValor(
        form(), "VORTA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL LIKE 'Fri%'", 2)
                    .IsNull());
    EXPECT_THROW(
        BuscaValor(form(), "VORTA_FIS.EMPRESA", "NAO_EXISTE", "CODIGO_EMPRESA", "", 1), rtl::EDatabaseError);
}

TEST_F(Lookups, BuscaValoresGivesTypedParametersHoldingTexts)
{
    exec(conn(), "insert into vorta_ven.entidade (id_entidade, ativa) values (5, null), (6, 1)");
    // The caller owns the returned list, which has one parameter per requested column in the order
    // of the request. The pointer is null when no row matches, so it must be tested before use.
    std::unique_ptr<data::TParams> values = BuscaValores(
        form(), "VORTA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO", "CODIGO_EMPRESA", "", 1);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->Count(), 3);
    EXPECT_EQ(values->Items(0)->Name(), QStringLiteral("CODIGO_EMPRESA"));
    // The declared type follows the column, but the value itself is text: the numeric code arrives
    // as the string 1 under ftFloat. Code that needs a number has to convert it.
    EXPECT_EQ(values->Items(0)->DataType(), data::ftFloat);
    EXPECT_EQ(values->Items(0)->ParamType(), data::ptInputOutput);
    EXPECT_EQ(values->Items(0)->Value().Type(), rtl::VarType::String);
    EXPECT_EQ(values->Items(0)->AsString(), QStringLiteral("1"));
    EXPECT_EQ(values->ParamByName("razao_social")->AsString(), QStringLiteral("Frigorífico Aurora Ltda"));
    EXPECT_EQ(values->Items(1)->DataType(), data::ftString);
    EXPECT_EQ(values->Items(2)->DataType(), data::ftBlob);
    EXPECT_EQ(values->Items(2)->AsString(), QString()); // Null becomes empty text

    // The key is bound with its own type.
    std::unique_ptr<data::TParams> entity
        = BuscaValores(form(), "VORTA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", "", rtl::Variant(5.0));
    // Entity 5 exists with a null ativa, so the list is there and holds an empty text. Entity 6
    // has ativa 1, fails the condition ativa = 0 and gives a null pointer instead.
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->Items(0)->AsString(), QString());
    EXPECT_FALSE(BuscaValores(form(), "VORTA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", "ATIVA = 0", 6));
    EXPECT_FALSE(BuscaValores(form(), "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 77));
}

TEST_F(Lookups, BuscaValorConfiguracaoReadsTheRowEveryTime)
{
    EXPECT_EQ(BuscaValorConfiguracao(form(), "calculo_faturamento").AsString(), QStringLiteral("METODO_C"));
    exec(conn(), "update vorta.config_vorta set calculo_faturamento = 'METODO_M'");
    EXPECT_EQ(BuscaValorConfiguracao(form(), "CALCULO_FATURAMENTO").AsString(), QStringLiteral("METODO_M"));
    // An unknown column throws, whereas a table without its row gives Null.
    EXPECT_THROW(BuscaValorConfiguracao(form(), "coluna_que_falta"), rtl::EDatabaseError);
    exec(conn(), "delete from vorta.config_vorta");
    EXPECT_TRUE(BuscaValorConfiguracao(form(), "calculo_faturamento").IsNull());
}

TEST_F(Lookups, CategoriaPedidoAtivaSaysWhyACategoryCannotBeUsed)
{
    exec(conn(),
        "insert into vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa) values (1, 1), (2, 0)");
    // Category 0 is accepted although no such row exists, and without a message.
    EXPECT_TRUE(CategoriaPedidoAtiva(form(), 0));
    EXPECT_TRUE(CategoriaPedidoAtiva(form(), 1));
    EXPECT_TRUE(driver().History().isEmpty());

    // Both refusals return false and differ only in the message: category 3 has no row and gets a
    // warning, category 2 has ativa 0 and gets an error.
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Categoria não cadastrada!"))
                               .Caption(QStringLiteral("Atenção"))
                               .Icon(vcl::mtWarning));
    EXPECT_FALSE(CategoriaPedidoAtiva(form(), 3));
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Atenção! Esta categoria está desativada!"))
                               .Caption(QStringLiteral("Atenção"))
                               .Icon(vcl::mtError));
    EXPECT_FALSE(CategoriaPedidoAtiva(form(), 2));
}

TEST_F(Lookups, EntidadeAtivaIsZeroWithoutRowOrValue)
{
    exec(conn(), "insert into vorta_ven.entidade (id_entidade, ativa) values (1, 1), (2, 0), (3, null)");
    // A disabled entity, a null flag and a missing row give the same 0, so the result cannot tell
    // these three apart.
    const struct
    {
        double id;
        int expected;
    } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EntidadeAtiva(form(), c.id), c.expected) << c.id;
}

TEST_F(Lookups, ProximoSequencialCountsAndNamesAMissingSequence)
{
    exec(conn(), "create sequence vorta.sq_teste start with 41");
    EXPECT_EQ(ProximoSequencial(form(), "  VORTA.SQ_TESTE "), 41.0);
    EXPECT_EQ(ProximoSequencial(form(), "VORTA.SQ_TESTE"), 42.0);
    try {
        // The message carries the trimmed name. After an error PostgreSQL refuses further
        // statements in an open transaction until a rollback, so the call after the catch also
        // proves that the session is usable again.
        ProximoSequencial(form(), " VORTA.SQ_NAO_HA ");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sequence VORTA.SQ_NAO_HA não existe!"));
    }
    // The failed statement undid only itself.
    EXPECT_EQ(ProximoSequencial(form(), "VORTA.SQ_TESTE"), 43.0);
}

TEST_F(Lookups, SubstituiSQLReplacesTheMarkerLineByLineAndClosesTheQuery)
{
    data::TQuery query(form());
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("select codigo_empresa from vorta_fis.empresa where 1 = 1"));
    query.SQL().Add(QStringLiteral("/*FILTRO*/"));
    // Only a whole marker inside a single line is replaced. The one split over these two lines
    // remains, and since SQL reads it as an ordinary comment the query still runs after the
    // change.
    query.SQL().Add(QStringLiteral("and 2 = 2 /*FIL"));
    query.SQL().Add(QStringLiteral("TRO*/ order by 1"));
    query.Open();
    ASSERT_EQ(query.RecordCount(), 2);

    // Both rows came back above because the server sees the marker as a comment. The replacement
    // closes the query, so it has to be opened again before the filter leaves only company 2.
    SubstituiSQL(&query, QStringLiteral("/*FILTRO*/"), QStringLiteral("and codigo_empresa = 2"));
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.SQL()[1], QStringLiteral("and codigo_empresa = 2"));
    EXPECT_EQ(query.SQL()[2], QStringLiteral("and 2 = 2 /*FIL")); // never across lines
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 2);
}

class KeyLists : public BridgeTest
{
};

// The column member holds an SQL expression rather than a plain name, so the date can be read back
// through to_char and compared as text.
struct KeyValueCase
{
    const char* name;
    rtl::Variant valor;
    const char* column;
    const char* expected;
};

TEST_F(KeyLists, InsereClausulaInPutsEachKindInItsColumn)
{
    // 3000000000 is above 2147483647 and so needs a 64-bit value. The string 00123 must land in
    // caracter, because a numeric column would drop its leading zeros.
    const KeyValueCase cases[] = {
        {"integer", rtl::Variant(15), "numero", "15"},
        {"big integer", rtl::Variant(qint64(3000000000)), "numero", "3000000000"},
        {"double", rtl::Variant(12.75), "numero", "12.75"},
        {"currency", rtl::Variant(rtl::Currency::FromDouble(3.1416)), "numero", "3.1416"},
        {"date", rtl::Variant(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 20, 0, 0)),
            "to_char(data, 'YYYY-MM-DD HH24:MI')", "2024-03-05 10:20"},
        {"string", rtl::Variant("00123"), "caracter", "00123"},
    };
    for (const KeyValueCase& c : cases) {
        LimpaClausulaIn(form(), 2);
        InsereClausulaIn(form(), 2, c.valor);
        EXPECT_EQ(
            scalar(std::string("select ") + c.column + " from vorta.clausula_in where chave = 2"), c.expected)
            << c.name;
        EXPECT_EQ(scalar("select count(*) from vorta.clausula_in where chave = 2"), "1") << c.name;
    }
}

TEST_F(KeyLists, InsereClausulaInRefusesOtherKindsBeforeWriting)
{
    // Boolean, null, default-constructed and binary values are refused with the same message. The
    // final count of 0 shows that the check comes before the insert.
    const rtl::Variant refused[]
        = {rtl::Variant(true), rtl::Variant::Null(), rtl::Variant(), rtl::Variant::FromBlob(QByteArray("x"))};
    for (const rtl::Variant& valor : refused) {
        try {
            InsereClausulaIn(form(), 0, valor);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    EXPECT_EQ(scalar("select count(*) from vorta.clausula_in"), "0");
}

TEST_F(KeyLists, AWholeListGoesInOneStatementPerColumn)
{
    QList<rtl::Variant> valores;
    for (int i = 0; i < 700; ++i)
        valores << rtl::Variant(i);
    // The integers and 2.5 share the numeric column, so these 703 values fill three columns:
    // number, text and date.
    valores << rtl::Variant("A") << rtl::Variant(rtl::EncodeDate(2024, 3, 5)) << rtl::Variant(2.5);
    // This earlier row under key 7 shows that a list is added to the key and does not replace what
    // it holds.
    InsereClausulaIn(form(), 7, QList<rtl::Variant>{rtl::Variant(1)});
    const testsupport::Wire wire = testsupport::WireOf(conn(), [&] { InsereClausulaIn(form(), 7, valores); });
    // Three columns, each one statement for all its values in one round
    // trip, each row carrying the id of the one that wrote it (a fourth for
    // the key before).
    EXPECT_LE(wire.RoundTrips, 3);
    EXPECT_LE(
        std::stoll(scalar("select count(distinct xmin::text) from vorta.clausula_in_rows where chave = 7")),
        4);
    // The integers 0 to 699 sum to 244650; with 2.5 and the earlier 1 that makes 244653.5. The
    // count is 700 + 3 + 1 = 704.
    EXPECT_EQ(scalar("select count(*) || '/' || sum(numero) || '/' || max(caracter) || '/' || "
                     "to_char(max(data), 'YYYY-MM-DD') from vorta.clausula_in where chave = 7"),
        "704/244653.5/A/2024-03-05");
    try {
        // The valid 1 stands before the refused value, so inserting item by item would leave a row
        // behind under key 8.
        InsereClausulaIn(form(), 8, QList<rtl::Variant>{rtl::Variant(1), rtl::Variant(true)});
        ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_EQ(scalar("select count(*) from vorta.clausula_in where chave = 8"), "0")
        << "checked before writing";
}

TEST_F(KeyLists, LimpaClausulaInClearsOneKeyOfThisSessionOnly)
{
    // Both sessions use key 2. After the clear ours keeps only key 19 and the other still finds
    // its 900, so neither the deletion nor the reading crosses sessions.
    exec(other(), "insert into vorta.clausula_in (chave, numero) values (2, 900)");
    InsereClausulaIn(form(), 2, 10);
    InsereClausulaIn(form(), 2, 11);
    InsereClausulaIn(form(), 19, 12);
    LimpaClausulaIn(form(), 2);
    EXPECT_EQ(
        scalar("select string_agg(chave::text || ':' || numero::text, ',') from vorta.clausula_in"), "19:12");
    EXPECT_EQ(
        seen("select string_agg(chave::text || ':' || numero::text, ',') from vorta.clausula_in"), "2:900");
}

class SessionRows : public BridgeTest
{
};

TEST_F(SessionRows, RetornaParametrosSessaoReadsInOrderAndDeletesWithoutCommitting)
{
    // The rows go in out of order and come back by n_value: 1, 2, 3. OUTRA COISA has the lowest
    // number but lacks the BDE prefix, so it is neither returned nor deleted.
    exec(conn(),
        "insert into vorta.vorta_session (name, n_value, c_value) values "
        "('*BDE*USER NAME', 2, 'ana'), ('*BDE*SERVER NAME', 1, 'host=db'), "
        "('*BDE*LANGUAGE', 3, '3'), ('OUTRA COISA', 0, 'fica')");
    const rtl::TStringList lines = RetornaParametrosSessao(form());
    ASSERT_EQ(lines.Count(), 3);
    // The prefix is cut from the name, and the value host=db keeps its own equals sign after the
    // one that joins name and value.
    EXPECT_EQ(lines[0], QStringLiteral("SERVER NAME=host=db"));
    EXPECT_EQ(lines[1], QStringLiteral("USER NAME=ana"));
    EXPECT_EQ(lines[2], QStringLiteral("LANGUAGE=3"));
    EXPECT_EQ(lines.Values(QStringLiteral("USER NAME")), QStringLiteral("ana"));
    EXPECT_EQ(scalar("select string_agg(name, ',') from vorta.vorta_session"), "OUTRA COISA");

    // The deletion belongs to the open transaction.
    database()->Rollback();
    EXPECT_EQ(scalar("select count(*) from vorta.vorta_session where name like '*BDE*%'"), "3");
}

TEST_F(SessionRows, NoRowsGiveNoLines)
{
    EXPECT_EQ(RetornaParametrosSessao(form()).Count(), 0);
}

} // namespace

namespace {

TEST_F(SessionRows, TheSessionSettingsProcedureRunsAsABlock)
{
    data::TQuery block(form());
    block.SetDatabaseName(QStringLiteral("Data_Base"));
    // The setting made inside the block has to outlive it, since the next statement of the same
    // session relies on it. With day 5 and month 3 the two orders give different texts.
    block.SQL().Add(QStringLiteral("BEGIN VORTA.SET_NLS_PARAMETERS; END;"));
    block.ExecSQL();
    // A date turned into text without a format reads day first, as the host's sessions do.
    EXPECT_EQ(scalar("select to_char(oracle.date '2024-03-05 00:00:00')"), "05/03/2024");
}

} // namespace
