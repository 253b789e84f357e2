/*
 * Builds a product list-and-edit window in code and runs it in two tests, one under the fixture's
 * application and one under an application of its own with the desktop driver. The constructor
 * creates the components, ties them to two queries, lays them out and sets the handlers, but the
 * queries are opened only when showing the window runs FormShow. The product grid, the edits and
 * the navigator share DS_Produto, so they follow one current record: a click in the grid changes
 * what the edits show.
 */
#include "DbFixture.h"

#include "vcl/Bevel.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/CxStyle.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBNavigator.h"
#include "vcl/DesktopUiDriver.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/ToolBar.h"

#include "data/Database.h"
#include "data/Field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

// A list and edit window built as the system builds them: components, layout,
// handlers. The products are listed in a banded grid with footer sums and a
// selection column, edited with data edits on the second tab, and the groups
// shown in a data grid on the third.
class TF_AmostraProduto : public TForm
{
public:
    // The components are created with this as owner, so the window frees them and the raw pointers
    // kept as members need no delete. Visual parents are separate from owners and are set later,
    // in the layout part.
    explicit TF_AmostraProduto(rtl::TComponent* owner)
        : TForm(owner)
    {
        SetName(QStringLiteral("F_AmostraProduto"));
        SetCaption(QStringLiteral("Cadastro de Produtos"));
        resize(760, 460);

        Q_Produto = new data::TQuery(this);
        Q_Produto->SetName(QStringLiteral("Q_Produto"));
        // The query finds its connection by this name, so a database called Data_Base must exist
        // before the window is shown; the desktop test creates one itself.
        Q_Produto->SetDatabaseName(QStringLiteral("Data_Base"));
        Q_Produto->SQL().SetText(QStringLiteral("select codigo, nome, grupo, preco, ativo, validade, qtde, "
                                                "seleciona from public.produto order by codigo"));
        // With cached updates a posted edit stays in the query until it is applied, so the tick
        // made in the desktop test can be read back from the query without reaching the table.
        Q_Produto->SetCachedUpdates(true);
        DS_Produto = new data::TDataSource(this);
        DS_Produto->SetDataSet(Q_Produto);
        Q_Grupo = new data::TQuery(this);
        Q_Grupo->SetDatabaseName(QStringLiteral("Data_Base"));
        Q_Grupo->SQL().SetText(QStringLiteral("select codigo, descricao from public.grupo order by codigo"));
        DS_Grupo = new data::TDataSource(this);
        DS_Grupo->SetDataSet(Q_Grupo);

        Panel_ToolBar = new TPanel(this);
        Panel_ToolBar->SetColor(clWhite);
        Panel_ToolBar->SetBevelOuter(bvNone);
        ToolBar1 = new TToolBar(this);
        ToolBar1->SetButtonSize(70, 26);
        B_Novo = MakeButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
        B_Grava = MakeButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
        B_Sair = MakeButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
        Bevel_Panel = new TBevel(this);
        Bevel_Panel->SetShape(bsBottomLine);
        PageControl1 = new TPageControl(this);
        Tab_Lista = new TTabSheet(this);
        Tab_Lista->SetCaption(QStringLiteral("&Lista"));
        Tab_Produto = new TTabSheet(this);
        Tab_Produto->SetCaption(QStringLiteral("&Produto"));
        Tab_Grupos = new TTabSheet(this);
        Tab_Grupos->SetCaption(QStringLiteral("&Grupos"));

        grd_Produto = new TcxGrid(this);
        grd_Produto->SetName(QStringLiteral("grd_Produto"));
        view_Produto = grd_Produto->CreateView<TcxGridDBBandedTableView>();
        view_Produto->SetName(QStringLiteral("view_Produto"));
        view_Produto->DataController()->SetDataSource(DS_Produto);
        view_Produto->DataController()->KeyFieldNames = QStringLiteral("CODIGO");
        view_Produto->OptionsView.Footer = true;
        view_Produto->OptionsView.GroupByBox = false;
        lvl_Produto = grd_Produto->Levels()->Add();
        lvl_Produto->SetGridView(view_Produto);
        const char* bands[] = {"Produto", "Valores", "Imprime"};
        // The order of this list gives the band indexes used in the column table: 0 for Produto, 1
        // for Valores, 2 for Imprime. Items(2) below is therefore the Imprime band.
        for (const char* caption : bands)
            view_Produto->Bands()->Add()->SetCaption(QLatin1String(caption));
        view_Produto->Bands()->Items(2)->SetFixedKind(fkRight);
        struct
        {
            const char* Field;
            const char* Caption;
            int Band;
            int Width;
        } columns[] = {{"CODIGO", "Código", 0, 60}, {"NOME", "Nome", 0, 180}, {"GRUPO", "Grupo", 0, 90},
            {"PRECO", "Preço", 1, 90}, {"QTDE", "Estoque", 1, 70}, {"SELECIONA", "Sel.", 2, 40}};
        // The table's order becomes the column order, from CODIGO at 0 to SELECIONA at 5. The
        // first test depends on it when it uses column 1 as NOME.
        for (const auto& c : columns) {
            TcxGridDBBandedColumn* column = view_Produto->CreateColumn();
            column->SetName(QStringLiteral("view_Produto") + QLatin1String(c.Field));
            column->SetFieldName(QLatin1String(c.Field));
            // Captions hold accents, and in UTF-8 the ó of Código takes two bytes, which a Latin-1
            // reading would show as two characters. Field names are plain ASCII, so QLatin1String
            // is enough for them.
            column->SetCaption(QString::fromUtf8(c.Caption));
            column->SetWidth(c.Width);
            column->SetPosition(c.Band);
            // Editing is closed for every column here and reopened for SELECIONA alone after the
            // loop.
            column->Options.Editing = false;
        }
        view_ProdutoPRECO()->SetPropertiesClass<TcxCurrencyEditProperties>();
        auto* check = view_ProdutoSELECIONA()->SetPropertiesClass<TcxCheckBoxProperties>();
        // These are the values stored in the field, not display texts: a tick writes 1, which the
        // desktop test reads back as an integer.
        check->ValueChecked = 1;
        check->ValueUnchecked = 0;
        view_ProdutoSELECIONA()->Options.Editing = true;
        view_ProdutoSELECIONA()->HeaderAlignmentHorz = taCenter;
        TcxDataSummary& summary = view_Produto->DataController()->Summary();
        summary.AddFooterItem(Column("CODIGO"), skNone, QStringLiteral("Quantidade->"));
        TcxGridDBTableSummaryItem* count
            = summary.AddFooterItem(Column("NOME"), skCount, QStringLiteral(",0"));
        // The text arrives already formatted and is changed in place: a count of 5 turns "5" into
        // "5 Produtos", while a count of 0 leaves the footer cell empty.
        count->OnGetText = [](TcxGridDBTableSummaryItem*, const rtl::Variant& value, bool, QString& text) {
            text = value.AsInteger() == 0 ? QString() : text + QStringLiteral(" Produtos");
        };
        summary.AddFooterItem(Column("PRECO"), skSum, QStringLiteral(",0.00"));
        cxStyle4 = new TcxStyle(this);
        cxStyle4->Color = RGB(244, 244, 244);
        view_Produto->Styles.ContentOdd = cxStyle4;

        E_Nome = new TDBEdit(this);
        E_Nome->SetName(QStringLiteral("E_Nome"));
        E_Nome->SetDataSource(DS_Produto);
        E_Nome->SetDataField(QStringLiteral("NOME"));
        ComboGrupo = new TDBLookupComboBox(this);
        ComboGrupo->SetName(QStringLiteral("ComboGrupo"));
        // The list side reads DS_Grupo and the data side DS_Produto: the product's GRUPO is looked
        // up among the groups' CODIGO values, and the DESCRICAO of the match is shown. That is why
        // the test reads "Doces" here and not the group's code.
        ComboGrupo->SetListSource(DS_Grupo);
        ComboGrupo->SetKeyField(QStringLiteral("CODIGO"));
        ComboGrupo->SetListField(QStringLiteral("DESCRICAO"));
        ComboGrupo->SetDataSource(DS_Produto);
        ComboGrupo->SetDataField(QStringLiteral("GRUPO"));
        Ck_Ativo = new TDBCheckBox(this);
        Ck_Ativo->SetCaption(QStringLiteral("Ativo"));
        Ck_Ativo->SetValueChecked(QStringLiteral("S"));
        Ck_Ativo->SetValueUnchecked(QStringLiteral("N"));
        Ck_Ativo->SetDataSource(DS_Produto);
        Ck_Ativo->SetDataField(QStringLiteral("ATIVO"));
        E_Validade = new TDBDateEdit(this);
        E_Validade->SetDataSource(DS_Produto);
        E_Validade->SetDataField(QStringLiteral("VALIDADE"));
        Navegador = new TDBNavigator(this);
        Navegador->SetDataSource(DS_Produto);
        Grid_Grupo = new TDBGrid(this);
        Grid_Grupo->SetName(QStringLiteral("Grid_Grupo"));
        Grid_Grupo->SetDataSource(DS_Grupo);
        Grid_Grupo->SetReadOnly(true);

        // Layout.
        auto* main = new QVBoxLayout(this);
        main->setContentsMargins(0, 0, 0, 0);
        auto* top = new QVBoxLayout(Panel_ToolBar);
        top->setContentsMargins(0, 5, 0, 0);
        Panel_ToolBar->SetParent(this);
        ToolBar1->SetParent(Panel_ToolBar);
        for (TSpeedButton* button : {B_Novo, B_Grava, B_Sair})
            button->SetParent(ToolBar1);
        Bevel_Panel->SetParent(Panel_ToolBar);
        PageControl1->SetParent(this);
        Tab_Lista->SetPageControl(PageControl1);
        Tab_Produto->SetPageControl(PageControl1);
        Tab_Grupos->SetPageControl(PageControl1);
        // A Qt layout built with a widget as its parent installs itself on that widget and belongs
        // to it, so the pointer need not be kept.
        new QVBoxLayout(Tab_Lista);
        grd_Produto->SetParent(Tab_Lista);
        auto* fields = new QFormLayout(Tab_Produto);
        fields->addRow(QStringLiteral("Nome"), E_Nome);
        fields->addRow(QStringLiteral("Grupo"), ComboGrupo);
        fields->addRow(QStringLiteral("Validade"), E_Validade);
        fields->addRow(Ck_Ativo);
        fields->addRow(Navegador);
        new QVBoxLayout(Tab_Grupos);
        Grid_Grupo->SetParent(Tab_Grupos);
        // Index 1 is the page control, parented after the tool bar panel, so it takes the spare
        // height when the window grows.
        main->setStretch(1, 1);

        // Handlers.
        OnShow = [this](TObject* sender) { FormShow(sender); };
        B_Sair->OnClick = [this](TObject* sender) { B_SairClick(sender); };
        view_Produto->OnCustomDrawCell
            = [this](TcxGridTableView* sender, TcxCanvas& canvas, const TcxGridCellViewInfo& info,
                  bool& done) { view_ProdutoCustomDrawCell(sender, canvas, info, done); };
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_AmostraProduto"); }

    // Finds the column by field name on each call. Callers use the result unchecked, so the name
    // must be one from the constructor's column table, and the columns must already exist.
    TcxGridColumn* Column(const char* field)
    {
        return view_Produto->GetColumnByFieldName(QLatin1String(field));
    }
    TcxGridColumn* view_ProdutoPRECO() { return Column("PRECO"); }
    TcxGridColumn* view_ProdutoSELECIONA() { return Column("SELECIONA"); }

    data::TQuery* Q_Produto;
    data::TDataSource* DS_Produto;
    data::TQuery* Q_Grupo;
    data::TDataSource* DS_Grupo;
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TBevel* Bevel_Panel;
    TPageControl* PageControl1;
    TTabSheet* Tab_Lista;
    TTabSheet* Tab_Produto;
    TTabSheet* Tab_Grupos;
    TcxGrid* grd_Produto;
    TcxGridDBBandedTableView* view_Produto;
    TcxGridLevel* lvl_Produto;
    TcxStyle* cxStyle4;
    TDBEdit* E_Nome;
    TDBLookupComboBox* ComboGrupo;
    TDBCheckBox* Ck_Ativo;
    TDBDateEdit* E_Validade;
    TDBNavigator* Navegador;
    TDBGrid* Grid_Grupo;

private:
    TSpeedButton* MakeButton(const QString& name, const QString& caption)
    {
        auto* button = new TSpeedButton(this);
        button->SetName(name);
        button->SetCaption(caption);
        return button;
    }

    void FormShow(TObject*)
    {
        // The groups open first, so the combo's list is already loaded when the first product
        // becomes current.
        Q_Grupo->Open();
        Q_Produto->Open();
    }

    void B_SairClick(TObject*) { Close(); }

    // Only adjusts the canvas and leaves the last argument untouched, so the grid still draws the
    // cell itself. The group is read from the record and not from the cell being drawn, which
    // colours the whole row of a BEBIDAS product. The selection test comes second so that its
    // white font replaces the red one on a selected cell.
    void view_ProdutoCustomDrawCell(
        TcxGridTableView*, TcxCanvas& canvas, const TcxGridCellViewInfo& info, bool&)
    {
        if (info.GridRecord.Values(Column("GRUPO")->Index()).AsString() == QStringLiteral("BEBIDAS"))
            canvas.Font.Color = clRed;
        if (info.Selected) {
            canvas.Font.Color = clWhite;
            canvas.Brush.Color = 6956042;
        }
    }
};

// Returns the path written, or an empty string when saving fails, which the tests assert on. The
// suffix of the name selects the image format, and the output folder must already exist because
// save() does not create it.
QString Saved(const QImage& picture, const char* name)
{
    const QString file = QDir(QStringLiteral(VCL_DB_TEST_OUTPUT_DIR)).filePath(QLatin1String(name));
    return picture.save(file) ? file : QString();
}

// Sends press and release synchronously, so their effects can be checked as soon as this returns.
// The point is in the target's own coordinates. The buttons argument is the state after each
// event: left held after the press, none after the release.
void LeftClick(QWidget* target, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

class SampleWindowTest : public DbControlsTest
{
};

TEST_F(SampleWindowTest, TheWindowRendersItsGridAndEditsOffscreenAndTheGridAnswersTheMouse)
{
    auto* form = new TF_AmostraProduto(&ui_->App());
    form->Show();
    // Forces the layout to be computed now, without waiting for the event loop, so that the
    // picture and the cell rectangle below use final sizes.
    form->layout()->activate();
    cxgrid::CxGridSite* site = form->grd_Produto->Site();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->Model()->rowCount(), 5);
    EXPECT_EQ(site->Model()->columnCount(), 6);
    EXPECT_EQ(form->view_Produto->FooterText(form->Column("PRECO")), "42,75");

    const QImage grid = form->grab().toImage();
    ASSERT_FALSE(grid.isNull());
    const QString gridFile = Saved(grid, "sample_window_grid.png");
    ASSERT_FALSE(gridFile.isEmpty());
    EXPECT_GT(QFileInfo(gridFile).size(), 2000);

    // A click on the fourth row focuses it, and the data edits show that product.
    cxgrid::CxGridTree* tree = site->Tree();
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the tree. An invalid rectangle would mean that the cell is not laid out or not visible.
    const QRect cell = tree->visualRect(site->Model()->index(3, 1));
    ASSERT_TRUE(cell.isValid());
    LeftClick(tree->viewport(), cell.center());
    EXPECT_EQ(form->view_Produto->Controller()->FocusedRowIndex(), 3);
    EXPECT_EQ(form->E_Nome->Text(), "Açúcar");
    EXPECT_EQ(form->ComboGrupo->Text(), "Doces");
    // A click on a header sorts by that column.
    Q_EMIT tree->header()->sectionClicked(1);
    // This product was in row 3 before the header click, so finding it in row 0 shows that the
    // rows were reordered.
    EXPECT_EQ(form->view_Produto->ViewData()->Rows(0).DisplayTexts(form->Column("NOME")->Index()), "Açúcar");

    form->PageControl1->SetActivePage(form->Tab_Produto);
    const QString editsFile = Saved(form->grab().toImage(), "sample_window_edits.png");
    ASSERT_FALSE(editsFile.isEmpty());
    EXPECT_EQ(form->E_Validade->Text(), "01/06/2024");
    EXPECT_TRUE(form->Ck_Ativo->Checked());

    form->PageControl1->SetActivePage(form->Tab_Grupos);
    EXPECT_EQ(form->Grid_Grupo->model()->rowCount(), 3);
    ASSERT_FALSE(Saved(form->grab().toImage(), "sample_window_groups.png").isEmpty());
    // The button runs B_SairClick, which calls Close(). The window is only hidden at this point,
    // so its state can still be read.
    form->B_Sair->Click();
    EXPECT_FALSE(form->Visible());
}

TEST_F(SampleWindowTest, TheSameWindowRunsWithTheDesktopDriver)
{
    vcl::TApplication app;
    ASSERT_NE(dynamic_cast<DesktopUiDriver*>(&app.Driver()), nullptr);
    auto* database = new data::TDatabase(&app);
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    // Lends the fixture's session to this database, so the window reads the same test data as
    // under the fixture's application.
    database->SetHandle(conn());
    auto* form = new TF_AmostraProduto(&app);
    form->Show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->view_Produto->DataController()->RowCount(), 5);
    // The click both makes the third row current and toggles its check box, so the field read next
    // belongs to that row and holds ValueChecked.
    form->view_Produto->ClickCell(2, form->view_ProdutoSELECIONA());
    EXPECT_EQ(form->Q_Produto->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 1);
    form->B_Sair->click();
    EXPECT_FALSE(form->Visible());
    // Deleted by hand so that the window and its queries go before the database and the
    // application, which are still alive here.
    delete form;
}

} // namespace
