/*
 * Runs the database-backed form routines against the test library, and the row-change check and
 * text replacement alongside them. The routines receive a query factory rather than a connection,
 * so the fixture can build their queries on its own module and count them. Tests seed or delete
 * rows through conn(), call the routine and compare the result; where a routine shows a message,
 * the driver is told beforehand what to expect. Table-driven suites keep their inputs and expected
 * results in arrays, and each case's name field labels it in the output.
 */
#include "support/CaseName.h"
#include "support/LibraryFixture.h"
#include "support/QtPrinters.h"

#include "forms/Consultas.h"
#include "forms/RotinasBanco.h"

#include "data/ClientDataSet.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/DataModule.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>

using testsupport::Message;

namespace {

// The routines over the library's "Data_Base", each query made as the
// plug-ins make theirs; counts the queries asked for.
class RotinasBanco : public testsupport::LibraryTest
{
protected:
    // The returned function captures this to reach module() and the counter, so it must not
    // outlive the fixture. The lines it receives are joined with newlines into one SQL text.
    forms::TNovaConsulta Nova()
    {
        return [this](std::initializer_list<QString> linhas) -> std::unique_ptr<data::TCustomQuery> {
            ++consultas;
            return forms::Consulta(module(), QStringLiteral("Data_Base"), QStringList(linhas).join('\n'));
        };
    }

    // The test framework builds a new fixture object for each test, so the count starts from zero
    // every time.
    int consultas = 0;
};

TEST_F(RotinasBanco, TheUserIsTheSessionsOwn)
{
    // Both sides are put in upper case before comparing, so only the name matters and not the case
    // in which the database reports it.
    const QString usuario = forms::RetornaUsuario(Nova());
    EXPECT_FALSE(usuario.isEmpty());
    EXPECT_EQ(usuario.toUpper().toStdString(), scalar("select upper(current_user)"));
}

TEST_F(RotinasBanco, AConfigurationValueComesTypedAndNullWithoutTheRow)
{
    EXPECT_EQ(forms::BuscaValorConfiguracao(Nova(), QStringLiteral("CALCULO_FATURAMENTO")),
        rtl::Variant(QStringLiteral("METODO_C")));
    // With the row gone, the same column has to give a null Variant instead of the earlier text or
    // an error.
    exec(conn(), "delete from vorta.config_vorta");
    EXPECT_TRUE(forms::BuscaValorConfiguracao(Nova(), QStringLiteral("CALCULO_FATURAMENTO")).IsNull());
    // The table is still empty here, so a column that does not exist raises even when there is no
    // row to read. A caller can therefore tell a misspelt name from a missing configuration.
    EXPECT_THROW(
        forms::BuscaValorConfiguracao(Nova(), QStringLiteral("COLUNA_QUE_NAO_HA")), rtl::EDatabaseError);
}

TEST_F(RotinasBanco, TheCurrentCompanyIsTheSessionsAsAnInteger)
{
    // The company belongs to the session, so it has to be set on the session the routine will
    // query, and before the call.
    onSession(QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_EMPRESA(7); END;"));
    const rtl::Variant empresa = forms::RetornaEmpresaAtual(Nova());
    EXPECT_EQ(empresa, rtl::Variant(7));
}

TEST_F(RotinasBanco, TheServersClockIsReadNotTheWorkstations)
{
    // Both clocks count in days, so the tolerance of 1.0 / (24 * 60) is 1/1440 of a day, about
    // 0.000694. The workstation is read first, which puts the query's own duration inside the
    // measured difference.
    const double antes = rtl::Now();
    const double servidor = forms::DataHoraServidor(Nova());
    // The same machine in the tests: within a minute.
    EXPECT_LT(std::abs(servidor - antes), 1.0 / (24 * 60));
}

// --- order categories and entities

struct CasoCategoria
{
    const char* name;
    // Pasted straight after "values", so it must carry its own parentheses.
    const char* linha; // the category's row, or nullptr
    // The key asked for, which may differ from the one in linha: asking for 13 when only 12 exists
    // gives the unregistered case.
    double sequencial;
    bool ativa;
    QString mensagem; // empty: none
    // Read only when mensagem is not empty; the other cases carry a filler value.
    vcl::TMsgDlgType icone;
};

void PrintTo(const CasoCategoria& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one RotinasBanco already has.
class Categoria : public RotinasBanco, public testing::WithParamInterface<CasoCategoria>
{
};

TEST_P(Categoria, IsActiveOrSaysWhyNot)
{
    const CasoCategoria& c = GetParam();
    if (c.linha)
        exec(conn(), std::string("insert into vorta_ven.categoria_pedido values ") + c.linha);
    // The message appears during the call below, so the expectation has to be queued first. The
    // check for zero pending steps afterwards proves that it was really shown.
    if (!c.mensagem.isEmpty())
        driver().ExpectMessage(Message(c.mensagem).Caption(QStringLiteral("Atenção")).Icon(c.icone));
    EXPECT_EQ(forms::CategoriaPedidoAtiva(module(), Nova(), c.sequencial), c.ativa);
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// The fractional case stores and asks for 12.5. If the key were cut to 12 on the way to the query,
// no row would match and the answer would be false.
const CasoCategoria kCategorias[] = {
    {"NoCategoryIsAlwaysActive", nullptr, 0, true, {}, vcl::mtWarning},
    {"AnActiveOne", "(12, 1)", 12, true, {}, vcl::mtWarning},
    {"AnInactiveOne", "(12, 0)", 12, false, QStringLiteral("Atenção! Esta categoria está desativada!"),
        vcl::mtError},
    {"OneNotRegistered", "(12, 1)", 13, false, QStringLiteral("Categoria não cadastrada!"), vcl::mtWarning},
    {"AFractionalKeyIsBoundAsItIs", "(12.5, 1)", 12.5, true, {}, vcl::mtWarning},
};

INSTANTIATE_TEST_SUITE_P(RotinasBanco, Categoria, testing::ValuesIn(kCategorias), testsupport::CaseName());

TEST_F(RotinasBanco, NoCategoryNeedsNoQuery)
{
    // Key 0 means no category and is answered before the factory is used, which is why the counter
    // must stay at 0.
    EXPECT_TRUE(forms::CategoriaPedidoAtiva(module(), Nova(), 0));
    EXPECT_EQ(consultas, 0);
}

TEST_F(RotinasBanco, AnEntitysActiveFlagIsZeroWithoutARowOrAValue)
{
    // Entity 1 gives 1; entity 2 holds 0, entity 3 holds null and entity 4 has no row, and these
    // three all give 0. A caller cannot tell them apart by the result.
    exec(conn(), "insert into vorta_ven.entidade values (1, 1), (2, 0), (3, null)");
    EXPECT_EQ(forms::EntidadeAtiva(Nova(), 1), 1);
    EXPECT_EQ(forms::EntidadeAtiva(Nova(), 2), 0);
    EXPECT_EQ(forms::EntidadeAtiva(Nova(), 3), 0);
    EXPECT_EQ(forms::EntidadeAtiva(Nova(), 4), 0);
}

TEST_F(RotinasBanco, AComponentWithoutAnApplicationIsRefused)
{
    // Addresses are compared because the result must be the application object itself, not an
    // equal one.
    EXPECT_EQ(&forms::AplicacaoDe(module()), &app());
    // Created without an owner, so there is no chain of owners leading to an application.
    data::TClientDataSet solto;
    try {
        forms::AplicacaoDe(&solto);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Componente sem aplicação"));
    }
}

// --- whether the current row really changed

struct CasoAlterado
{
    const char* name;
    // Receives the open query on its first row and leaves it in the state to be judged.
    std::function<void(data::TQuery&)> passo;
    bool alterado;
};

void PrintTo(const CasoAlterado& c, std::ostream* os)
{
    *os << c.name;
}

// Leaves the edit pending: nothing is posted, so the old and new values can still be compared.
void Muda(data::TQuery& q, const char* campo, const rtl::Variant& valor)
{
    q.Edit();
    q.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

class Alterado : public RotinasBanco, public testing::WithParamInterface<CasoAlterado>
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, since conn() and module() are used right after it.
        RotinasBanco::SetUp();
        exec(conn(),
            "create table public.item (id numeric primary key, nome varchar(40), qtde integer, foto bytea)");
        // Row 1 has every column filled, for changing and clearing; row 2 has null qtde and foto,
        // for going from null to a value. The "order by id" below makes row 1 the current one
        // after Open.
        exec(conn(), "insert into public.item values (1, 'Arroz', 10, '\\x0102'), (2, 'Feijão', null, null)");
        itens = forms::NovaQuery(module(), QStringLiteral("Itens"), QStringLiteral("Data_Base"),
            QStringLiteral("select id, nome, qtde, foto from public.item order by id"));
        // Each of the three statements is only an SQL comment, so the cases can edit and post
        // without altering public.item.
        forms::NovaAtualizacao(module(), QStringLiteral("UpdItens"), itens, QStringLiteral("-- nada"),
            QStringLiteral("-- nada"), QStringLiteral("-- nada"));
        itens->Open();
    }

    data::TQuery* itens = nullptr;
};

TEST_P(Alterado, TellsARealChangeFromAnEditThatChangedNothing)
{
    GetParam().passo(*itens);
    EXPECT_EQ(forms::RegistroAlterado(itens), GetParam().alterado);
}

const CasoAlterado kAlterados[] = {
    {"BrowsingIsNoChange", [](data::TQuery&) {}, false},
    {"AnEditThatChangedNothing", [](data::TQuery& q) { q.Edit(); }, false},
    {"AFieldChanged", [](data::TQuery& q) { Muda(q, "NOME", rtl::Variant(QStringLiteral("Trigo"))); }, true},
    {"AFieldSetToTheSameValue",
        [](data::TQuery& q) { Muda(q, "NOME", rtl::Variant(QStringLiteral("Arroz"))); }, false},
    {"AFieldChangedAndBack",
        [](data::TQuery& q) {
            // Goes from 10 to 11 and back to 10 within one edit. The answer is false because the
            // current value is compared with the original, not because nothing was assigned.
            Muda(q, "QTDE", rtl::Variant(11));
            q.FieldByName(QStringLiteral("QTDE"))->SetValue(rtl::Variant(10));
        },
        false},
    {"AValueCleared", [](data::TQuery& q) { Muda(q, "QTDE", rtl::Variant::Null()); }, true},
    {"ANullGivenAValue",
        [](data::TQuery& q) {
            // Moves to the row whose qtde is null; the first row would only test a change from 10
            // to 1.
            q.Next();
            Muda(q, "QTDE", rtl::Variant(1));
        },
        true},
    {"ABlobWritten",
        [](data::TQuery& q) {
            q.Edit();
            q.FieldByName(QStringLiteral("FOTO"))->SetAsBytes(QByteArray("\x03", 1));
        },
        true},
    {"ANewRowNothingTyped", [](data::TQuery& q) { q.Append(); }, false},
    {"ANewRowWithAValue",
        [](data::TQuery& q) {
            q.Append();
            q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Milho"));
        },
        true},
    {"APostedChangeIsNoLongerTheRows",
        [](data::TQuery& q) {
            // The new name differs from the one first read, but Post ends the edit, so there is no
            // pending change left to report.
            Muda(q, "NOME", rtl::Variant(QStringLiteral("Trigo")));
            q.Post();
        },
        false},
    {"AClosedList", [](data::TQuery& q) { q.Close(); }, false},
    {"AnEmptyList",
        [](data::TQuery& q) {
            // The list is open from SetUp, so it is closed before its SQL is replaced. No id is
            // below zero, which leaves an open query without a current row.
            q.Close();
            q.SQL().SetText(QStringLiteral("select id, nome, qtde, foto from public.item where id < 0"));
            q.Open();
        },
        false},
};

INSTANTIATE_TEST_SUITE_P(RotinasBanco, Alterado, testing::ValuesIn(kAlterados), testsupport::CaseName());

TEST(RotinasBancoSemBase, NoDataSetIsNoChange)
{
    EXPECT_FALSE(forms::RegistroAlterado(nullptr));
}

// --- text replacement

struct CasoTexto
{
    const char* name;
    QString texto, antigo, novo, resultado;
};

void PrintTo(const CasoTexto& c, std::ostream* os)
{
    *os << c.name;
}

class Substitui : public testing::TestWithParam<CasoTexto>
{
};

TEST_P(Substitui, EveryOccurrenceLeftToRight)
{
    const CasoTexto& c = GetParam();
    EXPECT_EQ(forms::SubstituiTexto(c.texto, c.antigo, c.novo), c.resultado);
}

// For "aaa" with "aa" replaced by "b", the match at position 0 gives "b" and the search goes on at
// position 2, where the lone "a" stays: "ba". Replacing "a" by "aa" gives six letters because
// inserted text is skipped; scanning it again would never end. An empty old text has to be handled
// apart, as it would match at every position.
const CasoTexto kTextos[] = {
    {"EveryOccurrence", "a-b-c", "-", "; ", "a; b; c"},
    {"CaseSensitive", "Arroz arroz ARROZ", "arroz", "trigo", "Arroz trigo ARROZ"},
    {"InsertedTextIsNotScannedAgain", "aaa", "a", "aa", "aaaaaa"},
    {"OverlapsTakenLeftToRight", "aaa", "aa", "b", "ba"},
    {"AnEmptyOldTextChangesNothing", "abc", "", "x", "abc"},
    {"AnEmptyNewTextRemoves", "1.234.567", ".", "", "1234567"},
    {"NothingToReplace", "abc", "z", "x", "abc"},
    {"AnEmptyText", "", "a", "b", ""},
    {"AccentsAreCharactersOfTheirOwn", "Goiânia Goiania", "â", "a", "Goiania Goiania"},
};

INSTANTIATE_TEST_SUITE_P(RotinasBanco, Substitui, testing::ValuesIn(kTextos), testsupport::CaseName());

} // namespace
