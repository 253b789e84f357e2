/*
 * Sorts an open list by a clicked grid title and checks the outcome against a real table.
 * OrdenaPorTitulo works straight on the query, from a field name and a direction suffix;
 * OrdenaPelaColuna starts from a grid column and reaches the query through the grid's data source.
 * Every test begins with the fixture's query open on Goiânia, so the rows in play are 1, 3 and 4.
 * The checks then read back the SQL lines, the bound city, the order of the codes, the screen
 * cursor and whether the list is still open.
 */
#include "support/CaseName.h"
#include "support/LibraryFixture.h"
#include "support/QtPrinters.h"

#include "forms/Consultas.h"
#include "forms/OrdenacaoTitulo.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/DataModule.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/Form.h"
#include "vcl/Screen.h"

#include <gtest/gtest.h>

#include <ostream>

using forms::TMarcaWhere;

namespace {

// A list of the clients of one city (a bound parameter) over public.cliente:
//   1 'Carla' 'Goiânia'
//   2 'Ana'   'Anápolis'
//   3 'Bruno' 'Goiânia'
//   4 'Ana'   'Goiânia'
// with a json column, which the server cannot sort by.
class OrdenacaoTitulo : public testsupport::LibraryTest
{
protected:
    // The table must exist before the query opens, and CIDADE must be bound before Open, as the
    // statement filters on it. Row 2, of Anápolis, is there to be left out: if a sort lost the
    // bound city, the list of codes would change.
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(),
            "create table public.cliente (codigo numeric primary key, nome varchar(40), "
            "cidade varchar(40), extra json)");
        exec(conn(),
            "insert into public.cliente values (1, 'Carla', 'Goiânia', '{}'), (2, 'Ana', 'Anápolis', "
            "'{}'), (3, 'Bruno', 'Goiânia', '{}'), (4, 'Ana', 'Goiânia', '{}')");
        lista = forms::NovaQuery(module(), QStringLiteral("Lista"), QStringLiteral("Data_Base"),
            QStringLiteral("select codigo, nome, cidade, extra from public.cliente where cidade = :CIDADE"));
        lista->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiânia"));
        lista->Open();
    }

    // Reads the codes in the order the rows come, which is how the tests see the sort. It leaves
    // the query on its end, not on the row it was on before.
    QStringList Codigos()
    {
        QStringList c;
        for (lista->First(); !lista->Eof(); lista->Next())
            c << lista->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return c;
    }
    // Needs at least one SQL line, since an empty statement would give the index -1.
    QString UltimaLinha() const { return lista->SQL()[lista->SQL().Count() - 1]; }
    // Counts the lines that begin with ORDER BY in capitals; a clause in the middle of a line
    // would not be counted.
    int Ordens() const
    {
        int n = 0;
        for (const QString& l : lista->SQL().Lines())
            n += l.startsWith(QStringLiteral("ORDER BY")) ? 1 : 0;
        return n;
    }

    data::TQuery* lista = nullptr;
};

// One title click: the column and the direction the grid asks for.
struct CasoTitulo
{
    const char* name;
    QString campo;
    // Brings its own leading blank, as it follows the quoted name directly; empty gives no
    // direction word at all.
    QString sufixo;
    QString ordem;
    QStringList codigos;
};

void PrintTo(const CasoTitulo& c, std::ostream* os)
{
    *os << c.name;
}

class CliqueTitulo : public OrdenacaoTitulo, public testing::WithParamInterface<CasoTitulo>
{
};

TEST_P(CliqueTitulo, SortsByTheColumnKeepingTheCallersValues)
{
    const CasoTitulo& c = GetParam();
    forms::OrdenaPorTitulo(&app(), *lista, c.campo, c.sufixo, TMarcaWhere::QuandoAusente);
    EXPECT_TRUE(lista->Active());
    EXPECT_EQ(UltimaLinha(), c.ordem);
    // Reopening with a new ORDER BY must not clear what the caller bound before.
    EXPECT_EQ(lista->ParamByName(QStringLiteral("CIDADE"))->AsString(), QStringLiteral("Goiânia"));
    EXPECT_EQ(Codigos(), c.codigos);
}

// By name the three rows run Ana 4, Bruno 3, Carla 1, hence 4,3,1 ascending and 1,3,4 descending.
// The last case passes the name in small letters and still expects "NOME", the spelling of the
// dataset's field, in the quoted clause.
const CasoTitulo kTitulos[] = {
    {"Ascending", "CODIGO", "", "ORDER BY \"CODIGO\"", {"1", "3", "4"}},
    {"Descending", "CODIGO", " DESC", "ORDER BY \"CODIGO\" DESC", {"4", "3", "1"}},
    {"ExplicitlyAscending", "NOME", " ASC", "ORDER BY \"NOME\" ASC", {"4", "3", "1"}},
    {"TheFieldAsTheDataSetSpellsIt", "nome", " DESC", "ORDER BY \"NOME\" DESC", {"1", "3", "4"}},
};

INSTANTIATE_TEST_SUITE_P(OrdenacaoTitulo, CliqueTitulo, testing::ValuesIn(kTitulos), testsupport::CaseName());

TEST_F(OrdenacaoTitulo, ClickingTheSameTitleAgainTogglesTheDirectionAndEachSortReplacesTheLast)
{
    // The grid's caller asks for the opposite of the column's current order.
    QString sufixo = QStringLiteral(" DESC");
    QStringList ordens;
    // The suffix flips after each round, so the four sorts run DESC, ASC, DESC, ASC and the codes
    // alternate between 4,3,1 and 1,3,4. A clause added without removing the last one would make
    // Ordens() 2 on the second round.
    for (int clique = 0; clique < 4; ++clique) {
        forms::OrdenaPorTitulo(&app(), *lista, QStringLiteral("CODIGO"), sufixo, TMarcaWhere::QuandoAusente);
        ordens << Codigos().join(QLatin1Char(','));
        EXPECT_EQ(Ordens(), 1);
        sufixo = sufixo == QStringLiteral(" DESC") ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    }
    EXPECT_EQ(ordens, QStringList({"4,3,1", "1,3,4", "4,3,1", "1,3,4"}));
    forms::OrdenaPorTitulo(&app(), *lista, QStringLiteral("NOME"), {}, TMarcaWhere::QuandoAusente);
    EXPECT_EQ(Ordens(), 1);
    EXPECT_EQ(Codigos(), QStringList({"4", "3", "1"}));
}

TEST_F(OrdenacaoTitulo, TheHourglassShowsWhileTheListReopensAndGoesAfter)
{
    QList<vcl::TCursor> durante;
    // BeforeOpen fires inside the sort, the one moment the hourglass can be seen from here. The
    // recorded list must hold exactly one cursor, so a second reopening would fail the test too.
    lista->BeforeOpen = [&](data::TDataSet*) { durante << app().Screen()->Cursor(); };
    forms::OrdenaPorTitulo(&app(), *lista, QStringLiteral("NOME"), {}, TMarcaWhere::QuandoAusente);
    EXPECT_EQ(durante, QList<vcl::TCursor>({vcl::crHourGlass}));
    EXPECT_EQ(app().Screen()->Cursor(), vcl::crDefault);
}

TEST_F(OrdenacaoTitulo, AColumnTheOpenListDoesNotHaveChangesNothing)
{
    // The unknown name must be refused before the statement is touched; otherwise the lines would
    // differ or the list would be closed.
    const QStringList antes = lista->SQL().Lines();
    EXPECT_THROW(
        forms::OrdenaPorTitulo(&app(), *lista, QStringLiteral("NAO_HA"), {}, TMarcaWhere::QuandoAusente),
        rtl::EDatabaseError);
    EXPECT_EQ(lista->SQL().Lines(), antes);
    EXPECT_TRUE(lista->Active());
    EXPECT_EQ(app().Screen()->Cursor(), vcl::crDefault);
}

TEST_F(OrdenacaoTitulo, ASortTheServerRefusesLeavesTheListClosedAndTheNextClickReopensIt)
{
    auto* janela = new vcl::TForm(&app());
    auto* fonte = new data::TDataSource(janela);
    fonte->SetDataSet(lista);
    auto* grade = new vcl::TDBGrid(janela);
    grade->SetDataSource(fonte);
    vcl::TColumn* nome = grade->Columns()->Add();
    nome->SetFieldName(QStringLiteral("NOME"));
    vcl::TColumn* extra = grade->Columns()->Add();
    extra->SetFieldName(QStringLiteral("EXTRA"));

    // EXTRA is a real field of the list, so unlike an unknown name it gets as far as the server.
    // The refusal comes on reopening, which is why the list ends closed while the cursor is back
    // to normal.
    EXPECT_THROW(forms::OrdenaPelaColuna(&app(), extra, TMarcaWhere::QuandoAusente), rtl::EDatabaseError);
    EXPECT_FALSE(lista->Active());
    EXPECT_EQ(app().Screen()->Cursor(), vcl::crDefault);
    // The grid names no dataset now; its column's name is used as it is.
    forms::OrdenaPelaColuna(&app(), nome, TMarcaWhere::QuandoAusente);
    EXPECT_TRUE(lista->Active());
    EXPECT_EQ(UltimaLinha(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(Ordens(), 1);
    EXPECT_EQ(Codigos(), QStringList({"4", "3", "1"}));
    delete janela;
}

TEST_F(OrdenacaoTitulo, AColumnWithoutAQueryBehindItIsLeftAlone)
{
    // Three ways to have no query: a grid without a data source, no column at all, and a grid over
    // an in-memory dataset. Each must be a quiet no-op, and the fixture's own query must keep its
    // statement without an ORDER BY.
    auto* janela = new vcl::TForm(&app());
    auto* semFonte = new vcl::TDBGrid(janela);
    vcl::TColumn* solta = semFonte->Columns()->Add();
    solta->SetFieldName(QStringLiteral("NOME"));
    EXPECT_NO_THROW(forms::OrdenaPelaColuna(&app(), solta, TMarcaWhere::QuandoAusente));
    EXPECT_NO_THROW(forms::OrdenaPelaColuna(&app(), nullptr, TMarcaWhere::QuandoAusente));

    auto* memoria = new data::TClientDataSet(janela);
    memoria->AddFieldDef(QStringLiteral("NOME"), data::ftString, 40);
    memoria->CreateDataSet();
    auto* fonte = new data::TDataSource(janela);
    fonte->SetDataSet(memoria);
    auto* grade = new vcl::TDBGrid(janela);
    grade->SetDataSource(fonte);
    vcl::TColumn* coluna = grade->Columns()->Add();
    coluna->SetFieldName(QStringLiteral("NOME"));
    EXPECT_NO_THROW(forms::OrdenaPelaColuna(&app(), coluna, TMarcaWhere::QuandoAusente));
    EXPECT_TRUE(memoria->Active());
    EXPECT_EQ(Ordens(), 0);
    delete janela;
}

} // namespace
