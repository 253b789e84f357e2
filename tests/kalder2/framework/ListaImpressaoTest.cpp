/*
 * Prints a list window through its own print button and checks the text on the first page of the
 * preview. The window under test shows three orders in a data grid, a table view and a banded
 * view, and a case value decides which of them it names to its base window. The fixture creates
 * the table before a window opens; its helper scripts the preview, clicks the button and returns
 * the page's lines. The tests compare title, column headings and rows, then cover a language
 * change and a window that names no grid.
 */
#include "framework/C_EntryGrid5.h"
#include "support/CaseName.h"
#include "framework/U_Preview.h"

#include "support/ScriptedUi.h"
#include "support/LibraryFixture.h"

#include "report/Document.h"
#include "report/Viewer.h"

#include "data/Database.h"
#include "data/Query.h"
#include "lang/LangDispatcher.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBGrid.h"
#include "vcl/DataModule.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

using namespace kalder2;

namespace {

// Picks which of the base window's grid pointers gets set. Nenhuma sets none of them, although the
// three grids still exist on the form.
enum class Grade { Nenhuma, DBGrid, TableView, BandedView };

// A list window as the system derives them, over orders, with one grid of
// each kind; the case says which one the window names for its listing.
class TF_PedidoLista : public TF_EntryGrid5
{
public:
    TF_PedidoLista(rtl::TComponent* owner, Grade grade)
        : TF_EntryGrid5(owner)
    {
        DBGrid1 = new vcl::TDBGrid(this);
        DBGrid1->SetName(QStringLiteral("DBGrid1"));
        cxGrid1 = new vcl::TcxGrid(this);
        cxGrid1->SetName(QStringLiteral("cxGrid1"));
        // Both views belong to the same cxGrid1; they are told apart by which pointer the window
        // fills in below.
        Tabela = cxGrid1->CreateView<vcl::TcxGridDBTableView>();
        Bandas = cxGrid1->CreateView<vcl::TcxGridDBBandedTableView>();

        SetCaption(QStringLiteral("Pedidos"));
        MainTable->SQL().SetText(
            QStringLiteral("select numero, cliente, valor from public.pedido\n"
                           "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY numero"));
        DBGrid1->SetDataSource(DS_MainTable);
        DBGrid1->SetParent(this);
        cxGrid1->SetParent(this);
        Tabela->DataController()->SetDataSource(DS_MainTable);
        Bandas->DataController()->SetDataSource(DS_MainTable);
        // Field names are upper case and titles lower case, so a heading line such as "numero
        // cliente valor" proves that the titles were printed and not the field names.
        const char* campos[] = {"NUMERO", "CLIENTE", "VALOR"};
        for (const char* campo : campos) {
            vcl::TColumn* c = DBGrid1->Columns()->Add();
            c->SetFieldName(QLatin1String(campo));
            c->Title()->SetCaption(QLatin1String(campo).toString().toLower());
            c->SetWidth(120);
            for (vcl::TcxGridTableView* v :
                {static_cast<vcl::TcxGridTableView*>(Tabela), static_cast<vcl::TcxGridTableView*>(Bandas)}) {
                vcl::TcxGridColumn* cx = v->CreateColumn();
                cx->SetFieldName(QLatin1String(campo));
                cx->SetCaption(QLatin1String(campo).toString().toLower());
                cx->SetWidth(120);
            }
        }
        // Hidden in every grid: only the banded view leaves it out.
        DBGrid1->Columns()->Items(1)->SetVisible(false);
        Tabela->Columns(1)->SetVisible(false);
        Bandas->Columns(1)->SetVisible(false);
        // At most one pointer is set, so the listing has a single source to choose from and a
        // wrong choice shows up in the headings.
        if (grade == Grade::DBGrid)
            Grid = DBGrid1;
        else if (grade == Grade::TableView)
            cxGridTV = Tabela;
        else if (grade == Grade::BandedView)
            cxGridBandTV = Bandas;
        // Called last, when grids, columns, statement and the named grid are in place.
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_PedidoLista"); }

    vcl::TDBGrid* DBGrid1;
    vcl::TcxGrid* cxGrid1;
    vcl::TcxGridDBTableView* Tabela;
    vcl::TcxGridDBBandedTableView* Bandas;
};

// The library's data module with its database on the test's session and
// its language switch, under a scripted user.
class ListaImpressao : public testsupport::LibraryTest
{
protected:
    // The base set-up has to come first, since it provides the connection used here.
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(), "create table public.pedido (numero integer, cliente varchar(40), valor numeric(12,2))");
        exec(conn(),
            "insert into public.pedido values (10, 'Ana', 100.5), (11, 'Bia', 20), (12, 'Caio', 3.25)");
    }

    // Clicks the list's print button as the user does and gives the lines
    // of the preview's first page (empty when no preview showed).
    QStringList Imprime(TF_PedidoLista& lista)
    {
        QStringList linhas;
        // Stays 0 when the preview handler never runs, which makes the page count check below
        // fail.
        int paginas = 0;
        // The answer to the modal window is registered before the click, because the click does
        // not return until the preview is closed. The handler writes to locals by reference, which
        // is sound as it runs while this method is still active.
        driver().ExpectModal(QStringLiteral("TF_Preview"), [&](vcl::TForm& f) {
            const report::Document& doc = static_cast<TF_Preview&>(f).ppViewer1->CurrentDocument();
            paginas = doc.PageCount();
            // An empty document has no first page to read.
            if (paginas > 0)
                linhas = doc.Pages[0].Lines();
            // Ends the modal loop, so that the click and then the dispatch can return.
            f.Close();
        });
        vcl::Dispatch(&lista, [&lista] { lista.B_Print->Click(); });
        driver().VerifyDone();
        EXPECT_EQ(paginas, 1);
        return linhas;
    }
};

struct CasoGrade
{
    const char* name;
    Grade grade;
    const char* cabecalho; // the column titles' line

    // Names the case in test output instead of its bytes.
    friend void PrintTo(const CasoGrade& c, std::ostream* os) { *os << c.name; }
};

class ListaImpressaoPorGrade : public ListaImpressao, public testing::WithParamInterface<CasoGrade>
{
};

TEST_P(ListaImpressaoPorGrade, PrintListsTheNamedGridUnderTheListTitleInThePreview)
{
    const CasoGrade& c = GetParam();
    auto* lista = new TF_PedidoLista(&app(), c.grade);
    lista->Show();
    // A disabled button would make the click pointless, so the test stops here.
    ASSERT_TRUE(lista->B_Print->Enabled());
    const QStringList linhas = Imprime(*lista);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("Listagem Pedidos"))) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.cabecalho))) << linhas.join('\n').toStdString();
    // 12 is the number of the last order inserted, so finding it shows that the rows reached the
    // page and not just the headings.
    EXPECT_TRUE(linhas.join('\n').contains(QStringLiteral("12")));
    delete lista;
}

// CLIENTE is hidden in the three grids, yet the first two cases still expect "cliente" among the
// headings; with the banded view it drops out and "numero valor" is left.
INSTANTIATE_TEST_SUITE_P(Grades, ListaImpressaoPorGrade,
    testing::Values(CasoGrade{"DataGridListsEveryColumn", Grade::DBGrid, "numero cliente valor"},
        CasoGrade{"TableViewListsEveryColumn", Grade::TableView, "numero cliente valor"},
        CasoGrade{"BandedViewListsTheVisibleColumns", Grade::BandedView, "numero valor"}),
    testsupport::CaseName());

TEST_F(ListaImpressao, TitleFollowsTheInterfaceLanguage)
{
    auto* lista = new TF_PedidoLista(&app(), Grade::DBGrid);
    lista->Show();
    // The language changes after the window is shown, so the title must be worked out at print
    // time to come out in the new language.
    languages()->SetActiveLanguage(2);
    EXPECT_TRUE(Imprime(*lista).contains(QStringLiteral("ListadoPedidos")));
    delete lista;
}

TEST_F(ListaImpressao, WithoutAGridNoPreviewShows)
{
    auto* lista = new TF_PedidoLista(&app(), Grade::Nenhuma);
    lista->Show();
    // Imprime can't be used here, as it demands a preview of one page.
    vcl::Dispatch(lista, [lista] { lista->B_Print->Click(); });
    // An empty history means that the click led to no scripted interaction at all, neither a
    // preview nor a message.
    EXPECT_TRUE(driver().History().isEmpty());
    delete lista;
}

} // namespace
