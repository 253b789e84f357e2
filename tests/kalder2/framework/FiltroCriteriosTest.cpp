/*
 * Checks how MontaFiltro rewrites a list's SQL from user criteria, keeping the values apart from
 * the text as named parameters. Tests compare the produced lines and then, through Executa, mostly
 * run the statement against the three sample clients, so both wording and effect are covered. The
 * open list query plays two parts: its SQL is the starting text, and its fields decide which
 * columns a criterion may name. The WHERE part and the ORDER BY part come back separately and have
 * to be joined in that order before running.
 */
#include "FrameworkFixture.h"
#include "support/QtPrinters.h"

#include "framework/FiltroCriterios.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

using kalder2::TCriterio;

namespace {

// These markers are SQL comments, so a statement still runs with them in it. They must match the
// marker lines in the list query of the fixture character for character, as the expected lines are
// compared whole.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

class FiltroCriterios : public frameworktest::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        lista_ = ListaClientes(&app());
        lista_->Open();
    }

    // The codes of the clients the rewritten statement finds.
    QStringList Executa(const kalder2::TFiltroMontado& f)
    {
        auto q = std::make_unique<data::TQuery>(&app());
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        // Works on a copy, since the filter result is const and the ORDER BY lines have to be
        // added after the conditions to give a valid statement.
        rtl::TStringList linhas = f.Linhas;
        for (int i = 0; i < f.OrderBy.Count(); ++i)
            linhas.Add(f.OrderBy[i]);
        q->SQL() = linhas;
        // The parameters are looked up by name, so the SQL has to be assigned first. A condition
        // without values, such as IS NULL, simply skips this loop.
        for (const kalder2::TValorFiltro& v : f.Valores)
            q->ParamByName(v.Parametro)->SetValue(v.Valor);
        q->Open();
        QStringList codigos;
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return codigos;
    }

    data::TQuery* lista_ = nullptr;
};

struct CasoOperador
{
    // Becomes the last part of the test name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* Nome;
    TCriterio Criterio;
    // The whole condition line, leading and trailing spaces included.
    QString Linha;
    QStringList Valores; // as text
    QStringList Codigos;
};

// Lets the test library print the case by its name instead of dumping the bytes of the struct.
void PrintTo(const CasoOperador& c, std::ostream* os)
{
    *os << c.Nome;
}

class OperadoresFiltro : public FiltroCriterios, public ::testing::WithParamInterface<CasoOperador>
{
};

TEST_P(OperadoresFiltro, BuildTheConditionLineAndBindEveryValue)
{
    const CasoOperador& c = GetParam();
    const kalder2::TFiltroMontado f
        = kalder2::MontaFiltro(lista_->SQL(), {c.Criterio}, *lista_, QStringLiteral("FILTRO"));
    // WHERE stands on a line of its own and the condition follows it. The ORDER BY marker is not
    // among these lines, because it moves to OrderBy together with its clause.
    EXPECT_EQ(f.Linhas.Lines(),
        QStringList({"SELECT CODIGO, NOME, CIDADE, NASCIMENTO FROM CLIENTE", W, "WHERE ", c.Linha}));
    EXPECT_EQ(f.OrderBy.Lines(), QStringList({O, "ORDER BY CODIGO"}));
    QStringList valores;
    // Values are turned into text so that strings, numbers and dates can be compared in one list;
    // a date reads as 01/01/1985.
    for (const kalder2::TValorFiltro& v : f.Valores)
        valores << rtl::VarToStr(v.Valor);
    EXPECT_EQ(valores, c.Valores);
    EXPECT_EQ(Executa(f), c.Codigos);
}

// A parameter name is the prefix, the number of the criterion and the number of the value, so
// ENTRE gives FILTRO_1_1 and FILTRO_1_2. Outer spaces are dropped: " na " is bound as "%na%" and
// finds just Ana. DENTRO splits at the comma and strips the quotes, so "1, '3'" binds 1 and 3. The
// wildcards are part of the bound value, not of the line. In the last case the quotes stay inside
// the value, which no client has as a name, so no row is found.
INSTANTIATE_TEST_SUITE_P(FiltroCriterios, OperadoresFiltro,
    ::testing::Values(CasoOperador{"Contendo", {"E", "NOME", "CONTENDO", " na ", ""},
                          "  \"NOME\" LIKE :FILTRO_1_1", {"%na%"}, {"1"}},
        CasoOperador{"ContendoOnANumberColumn", {"E", "CODIGO", "CONTENDO", "3", ""},
            "  \"CODIGO\" LIKE :FILTRO_1_1", {"%3%"}, {"3"}},
        CasoOperador{"IniciadoOnANumberColumn", {"E", "CODIGO", "INICIADO", "1", ""},
            "  \"CODIGO\" LIKE :FILTRO_1_1", {"1%"}, {"1"}},
        CasoOperador{
            "Iniciado", {"E", "NOME", "INICIADO", "Br", ""}, "  \"NOME\" LIKE :FILTRO_1_1", {"Br%"}, {"2"}},
        CasoOperador{"Finalizado", {"E", "NOME", "FINALIZADO", "la", ""}, "  \"NOME\" LIKE :FILTRO_1_1",
            {"%la"}, {"3"}},
        CasoOperador{"Igual", {"E", "CODIGO", "IGUAL", "2", ""}, "  \"CODIGO\" = :FILTRO_1_1", {"2"}, {"2"}},
        CasoOperador{"Diferente", {"E", "CODIGO", "DIFERENTE", "2", ""}, "  \"CODIGO\" <> :FILTRO_1_1", {"2"},
            {"1", "3"}},
        CasoOperador{
            "Maior", {"E", "CODIGO", "MAIOR", "1", ""}, "  \"CODIGO\" > :FILTRO_1_1", {"1"}, {"2", "3"}},
        CasoOperador{"MaiorIgual", {"E", "CODIGO", "MAIOR IGUAL", "2", ""}, "  \"CODIGO\" >= :FILTRO_1_1",
            {"2"}, {"2", "3"}},
        CasoOperador{"Menor", {"E", "CODIGO", "MENOR", "2", ""}, "  \"CODIGO\" < :FILTRO_1_1", {"2"}, {"1"}},
        CasoOperador{"MenorIgual", {"E", "CODIGO", "MENOR IGUAL", "2", ""}, "  \"CODIGO\" <= :FILTRO_1_1",
            {"2"}, {"1", "2"}},
        CasoOperador{"Entre", {"E", "CODIGO", "ENTRE", "1", " 2 "},
            "  \"CODIGO\" BETWEEN :FILTRO_1_1 AND :FILTRO_1_2", {"1", "2"}, {"1", "2"}},
        CasoOperador{"Dentro", {"E", "CODIGO", "DENTRO", "1, '3'", ""},
            "  \"CODIGO\" IN (:FILTRO_1_1, :FILTRO_1_2)", {"1", "3"}, {"1", "3"}},
        CasoOperador{"Nulo", {"E", "NASCIMENTO", "NULO", "", ""}, "  \"NASCIMENTO\" IS NULL ", {}, {"2"}},
        CasoOperador{"EntreDatas", {"E", "NASCIMENTO", "ENTRE", "01/01/1985", "31/12/1989"},
            "  \"NASCIMENTO\" BETWEEN :FILTRO_1_1 AND :FILTRO_1_2", {"01/01/1985", "31/12/1989"}, {"3"}},
        CasoOperador{"ValueWithQuotesStaysAValue", {"E", "NOME", "IGUAL", "x' OR '1'='1", ""},
            "  \"NOME\" = :FILTRO_1_1", {"x' OR '1'='1"}, {}}),
    [](const ::testing::TestParamInfo<CasoOperador>& info) { return std::string(info.param.Nome); });

TEST_F(FiltroCriterios, ConnectorsJoinTheCriteriaAndTheFirstOneIsIgnored)
{
    // The first criterion says OU, yet its line carries no connector. AND binds tighter than OR,
    // so the statement reads (CIDADE and CODIGO) or NOME: Carla is in Goiânia with a code above 1,
    // Bruno starts with B, and Ana fails both sides because her code is 1.
    const kalder2::TFiltroMontado f = kalder2::MontaFiltro(lista_->SQL(),
        {{"OU", "CIDADE", "IGUAL", "Goiânia", ""}, {"E", "CODIGO", "MAIOR", "1", ""},
            {"OU", "NOME", "INICIADO", "B", ""}},
        *lista_, QStringLiteral("FILTRO"));
    EXPECT_EQ(f.Linhas.Lines().mid(2),
        QStringList({"WHERE ", "  \"CIDADE\" = :FILTRO_1_1", "AND  \"CODIGO\" > :FILTRO_2_1",
            "OR  \"NOME\" LIKE :FILTRO_3_1"}));
    EXPECT_EQ(f.Criterios, 3);
    EXPECT_EQ(Executa(f), QStringList({"2", "3"}));
}

TEST_F(FiltroCriterios, ASecondFilterReplacesTheFirst)
{
    const kalder2::TFiltroMontado primeiro = kalder2::MontaFiltro(
        lista_->SQL(), {{"E", "CODIGO", "IGUAL", "1", ""}}, *lista_, QStringLiteral("FILTRO"));
    // The first result is put back together as a full statement and used as the new starting text,
    // as when a user filters twice. If the old CODIGO = 1 had stayed, the second run would find
    // nobody, since Ana's name has no "r"; Bruno and Carla come back instead.
    rtl::TStringList reescrito = primeiro.Linhas;
    for (int i = 0; i < primeiro.OrderBy.Count(); ++i)
        reescrito.Add(primeiro.OrderBy[i]);
    const kalder2::TFiltroMontado segundo = kalder2::MontaFiltro(
        reescrito, {{"E", "NOME", "CONTENDO", "r", ""}}, *lista_, QStringLiteral("FILTRO"));
    EXPECT_EQ(segundo.Linhas.Lines(),
        QStringList({"SELECT CODIGO, NOME, CIDADE, NASCIMENTO FROM CLIENTE", W, "WHERE ",
            "  \"NOME\" LIKE :FILTRO_1_1"}));
    EXPECT_EQ(Executa(segundo), QStringList({"2", "3"}));
}

TEST_F(FiltroCriterios, NoCriterionDropsThePreviousFilter)
{
    rtl::TStringList filtrado = lista_->SQL();
    // Index 2 is the place right after the WHERE marker, so the text looks like one that was
    // filtered before. With no criteria the inserted lines and the marker itself go, and only the
    // SELECT line remains.
    filtrado.Insert(2, QStringLiteral("WHERE "));
    filtrado.Insert(3, QStringLiteral("  \"CODIGO\" = :FILTRO_1_1"));
    const kalder2::TFiltroMontado f = kalder2::MontaFiltro(filtrado, {}, *lista_, QStringLiteral("FILTRO"));
    EXPECT_EQ(f.Linhas.Lines(), QStringList({"SELECT CODIGO, NOME, CIDADE, NASCIMENTO FROM CLIENTE"}));
    EXPECT_EQ(f.Criterios, 0);
}

TEST_F(FiltroCriterios, AnUnreadableDateIsRefused)
{
    // A day that does not exist, a year-first date and a plain word. The lower bound is a valid
    // date each time, so the refusal has to come from the second value.
    for (const char* texto : {"31/02/2024", "2024-02-01", "amanhã"}) {
        try {
            kalder2::MontaFiltro(lista_->SQL(), {{"E", "NASCIMENTO", "ENTRE", "01/02/2024", texto}}, *lista_,
                QStringLiteral("FILTRO"));
            // Records the failure and goes on, so one accepted text does not hide the result of
            // the others.
            ADD_FAILURE() << texto << " was taken as a date";
        } catch (const kalder2::EDataInvalida& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
        }
    }
}

TEST_F(FiltroCriterios, AColumnTheDatasetLacksFailsWithItsFieldError)
{
    // The column name ends up in the statement as text and cannot be bound, so it has to be a
    // field of the dataset; this one is not, and the field lookup throws.
    EXPECT_THROW(kalder2::MontaFiltro(lista_->SQL(), {{"E", "CODIGO\" OR 1=1 --", "IGUAL", "1", ""}}, *lista_,
                     QStringLiteral("FILTRO")),
        rtl::EDatabaseError);
    // Here the column exists but the operator is unknown, which is reported with an exception type
    // of its own.
    EXPECT_THROW(kalder2::MontaFiltro(lista_->SQL(), {{"E", "CODIGO", "PARECIDO", "1", ""}}, *lista_,
                     QStringLiteral("FILTRO")),
        kalder2::ECriterioInvalido);
}

TEST(PrefixoFiltro, ThePrefixIsOneNoParameterOfTheListStartsWith)
{
    EXPECT_EQ(kalder2::PrefixoParametrosFiltro({QStringLiteral("EMPRESA")}), QStringLiteral("FILTRO"));
    // The comparison ignores case: filtro_1_1 rules out FILTRO, FILTRO2_X rules out FILTRO2, and
    // FILTRO3 is the first prefix left. Without this, a filter value could land in a parameter the
    // list already uses.
    EXPECT_EQ(kalder2::PrefixoParametrosFiltro({QStringLiteral("filtro_1_1"), QStringLiteral("FILTRO2_X")}),
        QStringLiteral("FILTRO3"));
}

} // namespace
