/*
 * Checks how a query window sorts its list when a column title is clicked, and how its buttons are
 * labelled. A small descendant supplies the grid and passes title clicks to the base class, which
 * rewrites the query's text behind marker lines and opens it again. The fixture provides a table,
 * a query and a data source, and each case compares both the statement's lines and the order of
 * the rows.
 */
#include "framework/C_Consult_Form5.h"
#include "support/CaseName.h"

#include "support/ScriptedUi.h"
#include "support/LibraryFixture.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

using namespace kalder2;

namespace {

// Both markers are SQL comments, so the server ignores them while the sort can find its own lines
// again on the next click.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
const QString kBase = QStringLiteral("select numero, cliente from public.pedido");

// A query window as the system derives them: a data grid whose title click
// sorts its query.
class TF_PedidoConsulta : public TF_Consult_Form5
{
public:
    TF_PedidoConsulta(rtl::TComponent* owner, data::TDataSource* fonte)
        : TF_Consult_Form5(owner)
    {
        Grade = new vcl::TDBGrid(this);
        Grade->SetName(QStringLiteral("Grade"));
        Grade->SetDataSource(fonte);
        Grade->SetParent(this);
        // The order matters: the cases click columns by index, 0 for NUMERO and 1 for CLIENTE.
        for (const char* campo : {"NUMERO", "CLIENTE"})
            Grade->Columns()->Add()->SetFieldName(QLatin1String(campo));
        Grade->OnTitleClick = [this](vcl::TColumn* c) { CliqueTitulo(c); };
        // Comes last, when the grid has its source, parent, columns and handler.
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_PedidoConsulta"); }

    vcl::TDBGrid* Grade;
};

struct CasoOrdem
{
    const char* name;
    QStringList sql;
    QList<int> cliques; // columns clicked, in order
    QStringList esperado;
    QStringList numeros; // the rows' order afterwards

    // Names the case in test output instead of its bytes.
    friend void PrintTo(const CasoOrdem& c, std::ostream* os) { *os << c.name; }
};

class ConsultaOrdem : public testsupport::LibraryTest, public testing::WithParamInterface<CasoOrdem>
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // The rows go in by number but not by name, so sorting by CLIENTE gives 11, 12, 10 and
        // cannot be mistaken for the order of insertion.
        exec(conn(), "create table public.pedido (numero integer, cliente varchar(40))");
        exec(conn(), "insert into public.pedido values (10, 'Caio'), (11, 'Ana'), (12, 'Bia')");
        query = std::make_unique<data::TQuery>();
        query->SetDatabase(database());
        fonte = std::make_unique<data::TDataSource>(nullptr);
        fonte->SetDataSet(query.get());
    }

    // Users go before what they use: the window shows the data source, the source points to the
    // query, and the query needs the connection that the base class looks after.
    void TearDown() override
    {
        janela.reset();
        fonte.reset();
        query.reset();
        LibraryTest::TearDown();
    }

    QStringList Numeros()
    {
        QStringList numeros;
        for (query->First(); !query->Eof(); query->Next())
            numeros << query->FieldByName(QStringLiteral("NUMERO"))->AsString();
        return numeros;
    }

    std::unique_ptr<data::TQuery> query;
    std::unique_ptr<data::TDataSource> fonte;
    std::unique_ptr<TF_PedidoConsulta> janela;
};

TEST_P(ConsultaOrdem, TitleClickRewritesTheSortAndReopens)
{
    const CasoOrdem& c = GetParam();
    query->SQL().SetText(c.sql.join(u'\n'));
    query->Open();
    janela = std::make_unique<TF_PedidoConsulta>(&app(), fonte.get());
    for (int coluna : c.cliques)
        janela->Grade->TitleClick(janela->Grade->Columns()->Items(coluna));
    EXPECT_EQ(query->SQL().Lines(), c.esperado);
    // Stops the test here if the click left the query closed, since the rows could not be read
    // below.
    ASSERT_TRUE(query->Active());
    EXPECT_EQ(Numeros(), c.numeros);
}

// The first click on a plain statement adds three lines: both markers and the ORDER BY. A later
// click finds the ORDER BY marker and replaces what follows it, so clicking 1 and then 0 leaves a
// single sort, by NUMERO. A sort the statement already had behind the marker is replaced in the
// same way.
INSTANTIATE_TEST_SUITE_P(Casos, ConsultaOrdem,
    testing::Values(CasoOrdem{"WithoutMarkersBothAreAppended", {kBase}, {1},
                        {kBase, W, O, QStringLiteral("ORDER BY \"CLIENTE\"")}, {"11", "12", "10"}},
        // Only an earlier sort's marker spares the WHERE marker, not a WHERE marker of its own.
        CasoOrdem{"AWhereMarkerWithoutSortGetsAnother", {kBase, W}, {1},
            {kBase, W, W, O, QStringLiteral("ORDER BY \"CLIENTE\"")}, {"11", "12", "10"}},
        CasoOrdem{"ALaterSortReplacesOnlyTheOrderPart", {kBase}, {1, 0},
            {kBase, W, O, QStringLiteral("ORDER BY \"NUMERO\"")}, {"10", "11", "12"}},
        CasoOrdem{"TheDescendantsOwnSortGivesWay", {kBase, W, O, QStringLiteral("ORDER BY numero")}, {1},
            {kBase, W, O, QStringLiteral("ORDER BY \"CLIENTE\"")}, {"11", "12", "10"}},
        // A marker on the first line is the statement's own text.
        CasoOrdem{"AMarkerOnTheFirstLineCountsAsNone", {O + u' ' + kBase}, {1},
            {O + u' ' + kBase, W, O, QStringLiteral("ORDER BY \"CLIENTE\"")}, {"11", "12", "10"}}),
    testsupport::CaseName());

TEST(ConsultaBotoes, CaptionsHintsAndTheHiddenChart)
{
    testsupport::ScriptedUi ui;
    // Declared after ui, so it is destroyed before the application that owns it. It gets no data
    // source, which the title click at the end relies on.
    TF_PedidoConsulta janela(&ui.App(), nullptr);
    struct Botao
    {
        vcl::TSpeedButton* botao;
        const char* caption;
        const char* hint;
        bool visivel;
    };
    const Botao botoes[] = {
        {janela.B_Localiza, "&Localizar", "Localiza um registro", true},
        {janela.b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado", true},
        {janela.b_imprime, "&Imprime", "Imprimir os dados da consulta", true},
        {janela.b_grafico, "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    for (const Botao& b : botoes) {
        EXPECT_EQ(b.botao->Caption(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.botao->Hint(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.botao->Visible(), b.visivel) << b.caption;
    }
    // A title click on a grid without data does nothing.
    janela.Grade->TitleClick(janela.Grade->Columns()->Items(0));
}

} // namespace
