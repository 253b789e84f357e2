/*
 * Builds the printed listing straight from a grid and checks its bands, without going through a
 * list window's button. The fixture ties a query, a data source and a form with three grids
 * together, with the same columns and the same one hidden in each. Most checks call CriaRelatorio
 * and read the fields, positions and alignment it leaves in the bands. One test takes the whole
 * path from a title and a view through the preview to page images, and another removes the data
 * set to see that nothing is laid out.
 */
#include "framework/C_EntryGrid5.h"
#include "framework/U_Listagem5.h"
#include "framework/U_Preview.h"

#include "support/ScriptedUi.h"
#include "support/LibraryFixture.h"

#include "report/DBText.h"
#include "report/Label.h"
#include "report/ReportOutput.h"
#include "report/SysData.h"
#include "report/Viewer.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Query.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridDBBandedColumn.h"
#include "vcl/DBGrid.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace kalder2;

namespace {

// Orders over a data grid, a table view and a banded view, each with the
// client column hidden.
class ListagemTest : public testsupport::LibraryTest
{
protected:
    // Builds from the database outwards: table, query, source, then the form whose grids point at
    // the source. TearDown undoes it from the other end.
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(), "create table public.pedido (numero integer, cliente varchar(40), valor numeric(12,2))");
        exec(conn(),
            "insert into public.pedido values (10, 'Ana', 100.5), (11, 'Bia', 20), (12, 'Caio', 3.25)");
        query = std::make_unique<data::TQuery>();
        query->SetDatabase(database());
        query->SQL().SetText(
            QStringLiteral("select numero, cliente, valor from public.pedido order by numero"));
        source = std::make_unique<data::TDataSource>(nullptr);
        source->SetDataSet(query.get());
        form = new vcl::TForm(&app());
        form->Created();
        form->SetCaption(QStringLiteral("Pedidos"));
        dbgrid = new vcl::TDBGrid(form);
        dbgrid->SetParent(form);
        dbgrid->SetDataSource(source.get());
        grid = new vcl::TcxGrid(form);
        grid->SetParent(form);
        view = grid->CreateView<vcl::TcxGridDBTableView>();
        view->DataController()->SetDataSource(source.get());
        banded = grid->CreateView<vcl::TcxGridDBBandedTableView>();
        banded->DataController()->SetDataSource(source.get());
        query->Open();
        // The widths matter to the position checks: with CLIENTE hidden, NUMERO's 60 alone decides
        // where VALOR starts in the banded listing.
        const std::pair<const char*, int> columns[] = {{"NUMERO", 60}, {"CLIENTE", 200}, {"VALOR", 90}};
        for (const auto& [name, width] : columns) {
            vcl::TColumn* c = dbgrid->Columns()->Add();
            c->SetFieldName(QLatin1String(name));
            c->Title()->SetCaption(QString::fromLatin1(name).toLower());
            c->SetWidth(width);
            for (vcl::TcxGridTableView* v :
                {static_cast<vcl::TcxGridTableView*>(view), static_cast<vcl::TcxGridTableView*>(banded)}) {
                vcl::TcxGridColumn* cx = v->CreateColumn();
                cx->SetFieldName(QLatin1String(name));
                cx->SetCaption(QString::fromLatin1(name).toLower());
                cx->SetWidth(width);
            }
        }
        dbgrid->Columns()->Items(1)->SetVisible(false);
        view->Columns(1)->SetVisible(false);
        banded->Columns(1)->SetVisible(false);
    }

    // The form goes first because its grids refer to the source, which in turn refers to the
    // query. The base comes last, as it set up the database that the query uses.
    void TearDown() override
    {
        delete form;
        source.reset();
        query.reset();
        LibraryTest::TearDown();
    }

    // Gives the detail band's field names in print order. The cast is unchecked, so it relies on
    // the band holding nothing but DBText items.
    static QStringList Fields(const TF_Listagem5& l)
    {
        QStringList fields;
        for (report::Item* item : l.DetailBand1->Items())
            fields << static_cast<report::DBText*>(item)->DataField;
        return fields;
    }

    std::unique_ptr<data::TQuery> query;
    std::unique_ptr<data::TDataSource> source;
    // Deleted by hand in TearDown. The grids and views below are plain pointers to objects created
    // under this form.
    vcl::TForm* form = nullptr;
    vcl::TDBGrid* dbgrid = nullptr;
    vcl::TcxGrid* grid = nullptr;
    vcl::TcxGridDBTableView* view = nullptr;
    vcl::TcxGridDBBandedTableView* banded = nullptr;
};

} // namespace

// Each source gets a listing of its own, so items from one grid can't mix with those of another.
TEST_F(ListagemTest, DataGridAndTableViewListEveryColumnBandedViewOnlyTheVisible)
{
    TF_Listagem5 fromGrid(&app());
    fromGrid.CriaRelatorio(dbgrid);
    EXPECT_EQ(Fields(fromGrid), (QStringList{"NUMERO", "CLIENTE", "VALOR"}));
    // The data grid leaves text to the left; the views count it as numeric.
    EXPECT_EQ(
        static_cast<report::DBText*>(fromGrid.DetailBand1->Items()[1])->Alignment, report::TextAlign::Left);

    TF_Listagem5 fromView(&app());
    fromView.CriaRelatorio(view);
    EXPECT_EQ(Fields(fromView), (QStringList{"NUMERO", "CLIENTE", "VALOR"}));
    // Item 1 is CLIENTE, the same text column that was left-aligned when it came from the data
    // grid.
    EXPECT_EQ(
        static_cast<report::DBText*>(fromView.DetailBand1->Items()[1])->Alignment, report::TextAlign::Right);

    TF_Listagem5 fromBanded(&app());
    fromBanded.CriaRelatorio(banded);
    EXPECT_EQ(Fields(fromBanded), (QStringList{"NUMERO", "VALOR"}));
    const QList<report::Item*> titles = fromBanded.ColumnHeaderBand1->Items();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(static_cast<report::Label*>(titles[0])->Caption, QStringLiteral("numero"));
    EXPECT_EQ(titles[0]->Left, 1);
    // The first title starts at 1 and is 60 wide, so it ends at 61; 71 leaves a gap of 10. The
    // hidden CLIENTE, 200 wide, takes no room.
    EXPECT_EQ(titles[1]->Left, 71);
    EXPECT_EQ(titles[1]->Width, 90);
}

// The widths add up to 1500. NUMERO and CLIENTE together need 1100, which is too much even in
// landscape, while NUMERO and VALOR need 900 and fit. A column that doesn't fit is therefore
// passed over without ending the listing, and a narrower one after it still gets in.
TEST_F(ListagemTest, WideGridTurnsLandscapeAndLeavesOutWhatStillDoesNotFit)
{
    dbgrid->Columns()->Items(0)->SetWidth(500);
    dbgrid->Columns()->Items(1)->SetWidth(600);
    dbgrid->Columns()->Items(2)->SetWidth(400);
    TF_Listagem5 l(&app());
    l.CriaRelatorio(dbgrid);
    EXPECT_EQ(l.Relatorio.Orientation, report::PageOrientation::Landscape);
    EXPECT_EQ(Fields(l), (QStringList{"NUMERO", "VALOR"}));
    // Both items move right by the same 328 in landscape, to 948 and 996, so the distance of 48
    // between them is kept.
    EXPECT_EQ(l.QRLabel6->Left, 620 + 328);
    EXPECT_EQ(l.QRSysData2->Left, 668 + 328);
}

TEST_F(ListagemTest, ListWindowPrintTitlesTheListingAndPreviewsIt)
{
    // Only the table view is filled in, so the listing has to find its source through that member.
    TEntradaListagem entrada;
    entrada.TableView = view;
    entrada.Titulo = QStringLiteral("Listagem ") + form->Caption();
    QString texto;
    QStringList pngs;
    // Registered before Imprime, which opens the preview and waits for it. Text and image names
    // are copied out here because the document is read through the open window.
    driver().ExpectModal(QStringLiteral("TF_Preview"), [&](vcl::TForm& f) {
        auto& p = static_cast<TF_Preview&>(f);
        // The listing opens zoomed to fit and can be saved to PDF.
        EXPECT_EQ(p.ppViewer1->CurrentZoomMode(), report::ZoomMode::WholePage);
        EXPECT_TRUE(p.B_Salva->Visible());
        const report::Document& doc = p.ppViewer1->CurrentDocument();
        ASSERT_EQ(doc.PageCount(), 1);
        texto = doc.Pages[0].Lines().join('\n');
        pngs = report::SavePngPages(
            doc, QStringLiteral(VELMORO_REPORT_OUT_DIR), QStringLiteral("listagem"), 96);
        f.Close();
    });
    TF_Listagem5::Imprime(&app(), entrada);
    driver().VerifyDone();
    // One sample for each part of the page: the title, a column heading, a row and the emission
    // label. "Caio" comes from the hidden CLIENTE column, which a table view still lists.
    for (const char* expected : {"Listagem Pedidos", "numero", "Caio", "Emissão:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(expected))) << expected << "\n" << texto.toStdString();
    // One image for the document's single page.
    ASSERT_EQ(pngs.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(pngs[0]));
}

TEST_F(ListagemTest, WithoutDataSetNothingIsListed)
{
    // Cuts the link between source and data set while the query itself stays open, so the missing
    // data set is what stops the listing.
    source->SetDataSet(nullptr);
    TF_Listagem5 l(&app());
    // Both kinds of grid go into the same listing; one item added by either call would fail the
    // check.
    l.CriaRelatorio(dbgrid);
    l.CriaRelatorio(view);
    EXPECT_TRUE(l.DetailBand1->Items().isEmpty());
}
