/*
 * Tests a vertical grid, in which each field of the current record is a row, over a query of
 * products. The first fixture builds a tree of category and editor rows, opens the query last, and
 * its tests drive the grid by calls and read the outcome from the dataset's fields. An edited
 * value first waits in the grid and reaches its field when a handler posts it, the focus leaves
 * the row or the dataset is posted. The second fixture shows the window and looks up the tree view
 * inside the grid, so its tests click, type and compare painted pixels. The expected values rest
 * on the fixture's records, the first being "Arroz" with a stock of 10.
 */
#include "DbFixture.h"

#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/Keys.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

// A vertical grid over the current product: a category with the name, the
// group (radio), the active flag (switch) and the stock (spin, under the
// switch), and a closed category with the notes (a button edit).
class CxVerticalGridTest : public DbControlsTest
{
protected:
    // The grid must exist before any row, and a parent row before its children, because Row() adds
    // to the grid under the parent it is given.
    void SetUp() override
    {
        DbControlsTest::SetUp();
        produtos = Produtos();
        grid = new TcxDBVerticalGrid(form_);
        grid->SetName(QStringLiteral("VG_Produto"));
        grid->SetParent(form_);
        grid->SetDataSource(Source(produtos));
        geral = grid->Add<TcxCategoryRow>();
        geral->SetName(QStringLiteral("VG_Geral"));
        geral->SetCaption(QStringLiteral("Geral"));
        nome = Row(geral, "NOME", "Nome");
        grupo = Row(geral, "GRUPO", "Grupo");
        // SetEditPropertiesClass hands back the new properties object, so it can be filled in at
        // once. Each item pairs the text shown with the value stored: GRAOS in the field is
        // displayed as "Grãos".
        auto* radio = grupo->SetEditPropertiesClass<TcxRadioGroupProperties>();
        radio->Add(QStringLiteral("Bebidas"), QStringLiteral("BEBIDAS"))
            .Add(QStringLiteral("Doces"), QStringLiteral("DOCES"))
            .Add(QStringLiteral("Grãos"), QStringLiteral("GRAOS"));
        ativo = Row(geral, "ATIVO", "Ativo");
        auto* toggle = ativo->SetEditPropertiesClass<TcxToggleSwitchProperties>();
        toggle->ValueChecked = QStringLiteral("S");
        toggle->ValueUnchecked = QStringLiteral("N");
        toggle->OnText = QStringLiteral("Sim");
        toggle->OffText = QStringLiteral("Não");
        // The parent is the ATIVO row and not the category, which gives the tree a third level and
        // lets a test hide this row by hiding the one above it.
        qtde = Row(ativo, "QTDE", "Estoque");
        qtde->SetEditPropertiesClass<TcxSpinEditProperties>();
        outros = grid->Add<TcxCategoryRow>();
        outros->SetCaption(QStringLiteral("Outros"));
        // Closed before its child is added, so obs starts out as a row that is not shown.
        outros->SetExpanded(false);
        obs = Row(outros, "OBS", "Observação");
        obs->SetEditPropertiesClass<TcxButtonEditProperties>()->ClickKey = VK_F3;
        // Opened after the rows are bound. The tests start on the first record with the dataset in
        // browse state.
        produtos->Open();
    }

    // Adds a bound row named VG_ plus the field name, for example VG_GRUPO. The tests look for
    // that name in FindComponent and in the logs their handlers write. The caption is read as
    // UTF-8 to keep its accents.
    TcxDBEditorRow* Row(TcxCustomRow* parent, const char* field, const char* caption)
    {
        auto* row = grid->AddChild<TcxDBEditorRow>(parent);
        row->SetName(QStringLiteral("VG_") + QLatin1String(field));
        row->SetFieldName(QLatin1String(field));
        row->SetCaption(QString::fromUtf8(caption));
        return row;
    }

    // Reads the dataset directly, past the grid, so a test can tell a value still waiting in the
    // editor from one already written to the field.
    data::TField* Field(const char* name) { return produtos->FieldByName(QLatin1String(name)); }

    // The fixture deletes none of these: the grid is created with the form as its owner, and the
    // rows are created through the grid.
    data::TQuery* produtos = nullptr;
    TcxDBVerticalGrid* grid = nullptr;
    TcxCategoryRow* geral = nullptr;
    TcxCategoryRow* outros = nullptr;
    TcxDBEditorRow* nome = nullptr;
    TcxDBEditorRow* grupo = nullptr;
    TcxDBEditorRow* ativo = nullptr;
    TcxDBEditorRow* qtde = nullptr;
    TcxDBEditorRow* obs = nullptr;
};

TEST_F(CxVerticalGridTest, RowsAreComponentsOfTheWindowInATree)
{
    EXPECT_EQ(grid->ClassName(), "TcxDBVerticalGrid");
    EXPECT_EQ(geral->ClassName(), "TcxCategoryRow");
    EXPECT_EQ(nome->ClassName(), "TcxDBEditorRow");
    EXPECT_EQ(form_->FindComponent(QStringLiteral("VG_GRUPO")), grupo);
    // Two categories and five editor rows make 7, so a row inside a closed category is counted
    // too.
    EXPECT_EQ(grid->RowCount(), 7);
    // Children are counted along with their parents: geral 0, nome 1, grupo 2, ativo 3, qtde 4.
    EXPECT_EQ(grid->Rows(4), qtde);
    EXPECT_EQ(qtde->Parent(), ativo);
    // The field name was set as "OBS", so the search does not depend on case.
    EXPECT_EQ(grid->RowByFieldName(QStringLiteral("obs")), obs);
    // Index is the place among the siblings: grupo is the second child of geral, although two rows
    // stand before it in the whole grid.
    EXPECT_EQ(grupo->Index(), 1);
    // A closed category hides its rows; a hidden row hides the rows under it.
    EXPECT_FALSE(obs->IsShown());
    EXPECT_TRUE(qtde->IsShown());
    ativo->SetVisible(false);
    EXPECT_FALSE(qtde->IsShown());
    outros->SetExpanded(true);
    EXPECT_TRUE(obs->IsShown());
}

TEST_F(CxVerticalGridTest, RowsShowTheRecordThroughTheirEditors)
{
    EXPECT_EQ(nome->DisplayText(), "Arroz");
    // The radio items turn the stored GRAOS into their caption, while Value() still gives the
    // stored key.
    EXPECT_EQ(grupo->DisplayText(), "Grãos");
    EXPECT_EQ(ativo->DisplayText(), "Sim");
    EXPECT_EQ(grupo->Value().AsString(), "GRAOS");
    // Moving the dataset is enough: no call to the grid is needed before its rows give the texts
    // of the second record.
    produtos->Next();
    EXPECT_EQ(ativo->DisplayText(), "Não");
    EXPECT_EQ(qtde->DisplayText(), "5");
}

TEST_F(CxVerticalGridTest, ARowWithoutAFieldShowsWhatItsHandlerGivesAndTakesNoTyping)
{
    // The row goes into a category that is still closed. Its display text and its button work all
    // the same.
    auto* texto = grid->AddChild<TcxDBEditorRow>(outros);
    texto->SetName(QStringLiteral("VG_Lista"));
    auto* botoes = texto->SetEditPropertiesClass<TcxButtonEditProperties>();
    int cliques = 0;
    botoes->OnButtonClick = [&cliques](TObject*, int) { ++cliques; };
    EXPECT_EQ(texto->DisplayText(), QString());
    QString lista = QStringLiteral("A;B");
    // The handler captures lista by reference, and the changed string shows at the next
    // DisplayText call, so the text is asked for again and not kept from the first time.
    texto->OnGetDisplayText = [&lista](TcxDBEditorRow*, QString& t) { t = lista; };
    EXPECT_EQ(texto->DisplayText(), "A;B");
    lista = QStringLiteral("C");
    EXPECT_EQ(texto->DisplayText(), "C");
    EXPECT_FALSE(texto->CanEdit());
    grid->ClickRowButton(texto);
    EXPECT_EQ(cliques, 1) << "its button still works";
    // A bound row's handler sees the field's text first.
    nome->OnGetDisplayText = [](TcxDBEditorRow*, QString& t) { t = t.toUpper(); };
    EXPECT_EQ(nome->DisplayText(), "ARROZ");
}

TEST_F(CxVerticalGridTest, AnEditWaitsInTheEditorUntilTheHandlerPostsIt)
{
    QStringList log;
    // The handler runs inside SetRowEditValue. On entry the field still holds GRAOS;
    // PostEditingData writes the waiting value, so the second entry reads DOCES. The sender is the
    // row, as its name in the log shows.
    grupo->EditProperties()->OnEditValueChanged = [&](TObject* sender) {
        log << QStringLiteral("before ") + Field("GRUPO")->AsString();
        grid->PostEditingData();
        log << sender->Name() + QStringLiteral(" after ") + Field("GRUPO")->AsString();
    };
    grid->SetRowEditValue(grupo, QStringLiteral("DOCES"));
    // The value has been written to the field, but the record itself is not posted, so the dataset
    // stays in edit state.
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(log, (QStringList{"before GRAOS", "VG_GRUPO after DOCES"}));
    EXPECT_FALSE(grid->HasPendingValue());
}

TEST_F(CxVerticalGridTest, ImmediatePostWritesBeforeTheHandlerAndLeavingARowWritesItsValue)
{
    // ImmediatePost turns the order of the previous test round: the field is written first, and
    // the handler reads "N" without calling PostEditingData.
    ativo->EditProperties()->ImmediatePost = true;
    QString seen;
    ativo->EditProperties()->OnEditValueChanged = [&](TObject*) { seen = Field("ATIVO")->AsString(); };
    grid->SetRowEditValue(ativo, QStringLiteral("N"));
    EXPECT_EQ(seen, "N");

    // Stands for typing without leaving the row: the new text can be read through PendingValue
    // while the field keeps "Arroz".
    grid->SetRowEditText(nome, QStringLiteral("Arroz parboilizado"));
    EXPECT_EQ(grid->PendingValue(nome).AsString(), "Arroz parboilizado");
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz");
    // Moving the focus writes the value of the row being left, and only then is qtde the focused
    // row.
    grid->SetFocusedRow(qtde);
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz parboilizado");
    EXPECT_EQ(grid->FocusedRow(), qtde);
}

TEST_F(CxVerticalGridTest, APostOfTheDatasetWritesThePendingValueAndACancelDropsIt)
{
    grid->SetRowEditText(qtde, QStringLiteral("42"));
    // The pending 42 has to get into the record as part of the post; otherwise the typed stock
    // would be missing from what is saved.
    produtos->Post();
    EXPECT_EQ(Field("QTDE")->AsInteger(), 42);

    grid->SetRowEditText(qtde, QStringLiteral("7"));
    // Cancel has to drop the pending 7 as well as the dataset's own changes. If it stayed, leaving
    // the row later would write it over the 42 posted above.
    produtos->Cancel();
    EXPECT_FALSE(grid->HasPendingValue());
    EXPECT_EQ(Field("QTDE")->AsInteger(), 42);
}

TEST_F(CxVerticalGridTest, AValueTheEditorRefusesIsNotWrittenAndKeepsTheRowFocused)
{
    // A value can be refused at two moments. "muitos" is no number, so setting the text throws at
    // once. "-3" is a number, so it is taken as pending and refused by OnValidate when the focus
    // change tries to write it.
    EXPECT_THROW(grid->SetRowEditText(qtde, QStringLiteral("muitos")), rtl::Exception);
    // The handler answers through its reference arguments: for -3 the comparison sets error to
    // true, and errorText carries the message.
    qtde->EditProperties()->OnValidate = [](TObject*, rtl::Variant& value, QString& errorText, bool& error) {
        error = value.AsInteger() < 0;
        errorText = QStringLiteral("Estoque negativo");
    };
    grid->SetRowEditText(qtde, QStringLiteral("-3"));
    // The exception leaves SetFocusedRow before the focus has moved, so the user stays on the row
    // that needs correcting and the field keeps its 10.
    EXPECT_THROW(grid->SetFocusedRow(nome), rtl::Exception);
    EXPECT_EQ(grid->FocusedRow(), qtde);
    EXPECT_EQ(Field("QTDE")->AsInteger(), 10);
}

TEST_F(CxVerticalGridTest, EditingOffOrReadOnlyRowsTakeNoValue)
{
    // Editing is switched off at three levels: the row's own options, the row's editor and the
    // whole grid. The refused calls throw nothing; they leave no pending value and do not put the
    // dataset into edit state.
    nome->Options.Editing = false;
    grid->SetRowEditText(nome, QStringLiteral("x"));
    grupo->EditProperties()->ReadOnly = true;
    grid->SetRowEditValue(grupo, QStringLiteral("DOCES"));
    EXPECT_FALSE(grid->HasPendingValue());
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    grid->OptionsData.Editing = false;
    EXPECT_FALSE(qtde->CanEdit());
}

TEST_F(CxVerticalGridTest, AButtonRowRunsItsHandlerWhenTheButtonIsEnabled)
{
    // The cast is unchecked and holds because SetUp gave obs this class of properties.
    auto* buttons = static_cast<TcxButtonEditProperties*>(obs->EditProperties());
    QStringList clicks;
    buttons->OnButtonClick
        = [&](TObject* sender, int index) { clicks << sender->Name() + QString::number(index); };
    // The click also focuses the row. The log gets the row's name plus the button index,
    // "VG_OBS0", and the second click adds nothing because the button is disabled by then.
    grid->ClickRowButton(obs, 0);
    EXPECT_EQ(grid->FocusedRow(), obs);
    buttons->Buttons[0].Enabled = false;
    grid->ClickRowButton(obs, 0);
    EXPECT_EQ(clicks, (QStringList{"VG_OBS0"}));
}

TEST_F(CxVerticalGridTest, RowStylesAreShownByTheTree)
{
    auto* cinza = new TcxStyle(form_);
    cinza->Color = RGB(200, 200, 200);
    qtde->Styles.Content = cinza;
    // Called after a row's settings are changed directly, so that the grid takes them up before it
    // is shown.
    grid->RowsChanged();
    EXPECT_EQ(qtde->Styles.Content, cinza);
    form_->resize(400, 300);
    ShowForm();
    // grab() renders the widget into a pixmap, so the row with the style goes through the painting
    // code.
    EXPECT_FALSE(grid->Widget()->grab().isNull());
}

// The tree of a hidden grid catches up as it shows, and its model's indexes
// follow rows hidden, shown and opened in between.
TEST_F(CxVerticalGridTest, TheTreeShowsTheRowsAsTheyAreWhenItAppears)
{
    // These changes are all made before the window is shown, so the tree has to pick up the state
    // of the rows when it appears.
    outros->SetExpanded(true);
    geral->SetExpanded(false);
    ativo->SetVisible(false);
    grid->SetFocusedRow(obs);
    ShowForm();
    auto* view = grid->Widget()->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    // The top level of the model holds the two categories, geral at row 0 and outros at row 1.
    // Column 0 carries the captions and column 1 the values.
    const QModelIndex geralIndex = model->index(0, 0);
    const QModelIndex outrosIndex = model->index(1, 0);
    EXPECT_EQ(model->data(geralIndex, Qt::DisplayRole).toString(), "Geral");
    EXPECT_FALSE(view->isExpanded(geralIndex));
    EXPECT_TRUE(view->isExpanded(outrosIndex));
    // "Ativo" hidden: "Nome" and "Grupo" are left under "Geral".
    EXPECT_EQ(model->rowCount(geralIndex), 2);
    // This is the value cell of obs, where the current index is expected. Its parent must be the
    // category's index in column 0, or the view could not match the two.
    const QModelIndex obsIndex = model->index(0, 1, outrosIndex);
    EXPECT_EQ(model->data(obsIndex.siblingAtColumn(0), Qt::DisplayRole).toString(), "Observação");
    EXPECT_EQ(model->parent(obsIndex), outrosIndex);
    EXPECT_EQ(view->currentIndex(), obsIndex);

    ativo->SetVisible(true);
    geral->SetExpanded(true);
    // The index of geral is asked for again instead of reusing geralIndex, since a plain
    // QModelIndex is not meant to be kept once the model has changed.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 3);
    // With "Ativo" shown again it is the third child, row 2, and "Estoque" comes back beneath it.
    const QModelIndex ativoIndex = model->index(2, 0, model->index(0, 0));
    EXPECT_EQ(model->data(ativoIndex, Qt::DisplayRole).toString(), "Ativo");
    EXPECT_EQ(model->data(model->index(0, 0, ativoIndex), Qt::DisplayRole).toString(), "Estoque");
    EXPECT_TRUE(view->isExpanded(model->index(0, 0)));
}

TEST_F(CxVerticalGridTest, ARowsHintIsWhatThePointerShowsOverIt)
{
    qtde->SetHint(QStringLiteral("Unidades em estoque"));
    grid->RowsChanged();
    ShowForm();
    // The grid's widget may be the item view itself or contain it; both are accepted here.
    auto* view = qobject_cast<QAbstractItemView*>(grid->Widget());
    if (!view)
        view = grid->Widget()->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    // Finds a row by its caption at any depth and returns its tooltip. The marker text for a
    // missing row matters: an empty string would make a row that was not found look like a row
    // without a hint, which the second check expects.
    auto dica = [&](const QString& caption) {
        const QModelIndexList achados = model->match(
            model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return achados.isEmpty() ? QStringLiteral("<sem linha>")
                                 : model->data(achados.first(), Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(dica(QStringLiteral("Estoque")), "Unidades em estoque");
    EXPECT_EQ(dica(nome->Caption()), "");
}

// --- what the user sees and clicks in the grid itself

// The grid shown with its closed category open, and the mouse on its tree.
class CxVerticalGridMouseTest : public CxVerticalGridTest
{
protected:
    // The category is opened and the form sized before the window is shown, so that obs has a cell
    // on screen to click.
    void SetUp() override
    {
        CxVerticalGridTest::SetUp();
        outros->SetExpanded(true);
        form_->resize(520, 320);
        ShowForm();
        grid->RowsChanged();
        tree = grid->Widget()->findChild<QTreeView*>();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests and
        // helpers can use tree without checking it.
        ASSERT_NE(tree, nullptr);
    }

    // An item view gets its mouse events on the viewport, and visualRect gives rectangles in the
    // same coordinates. Rectangles from the grid, such as RowButtonRect, must be mapped first.
    QWidget* Viewport() const { return tree->viewport(); }
    // The editor open in the grid (one closed waits for its deletion, hidden).
    template <class T> T* Editor() const
    {
        // The result is null when no editor of this type is visible, and the tests use that both
        // to see that one opened and that one closed.
        for (T* e : Viewport()->findChildren<T*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // The centre of a rectangle of the grid, where the viewport receives it.
    QPoint NoViewport(const QRect& rect) const { return Viewport()->mapFrom(grid->Widget(), rect.center()); }
    void Clica(const QPoint& ponto) { QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, ponto); }
    // Scrolls first, because the rectangle of a row out of view lies outside the viewport and a
    // click at its centre would miss the row.
    void ClicaCelula(TcxDBEditorRow* row)
    {
        const QModelIndex index = IndexOf(row);
        tree->scrollTo(index);
        Clica(tree->visualRect(index).center());
    }
    // Searches captions in column 0, then steps to column 1, where the value is. The search stops
    // at the first match, so captions must be unique. A row that is not in the model, such as a
    // hidden one, gives an invalid index.
    QModelIndex IndexOf(TcxDBEditorRow* row) const
    {
        const QModelIndexList achados = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
            row->Caption(), 1, Qt::MatchExactly | Qt::MatchRecursive);
        return achados.isEmpty() ? QModelIndex() : achados.first().siblingAtColumn(1);
    }
    // What the grid paints over a rectangle of its own.
    QImage Pintado(const QRect& rect) const
    {
        // The rectangle comes in the grid's coordinates and grab() wants the viewport's. Mapping
        // the corner is enough, as the size stays the same.
        const QRect area(Viewport()->mapFrom(grid->Widget(), rect.topLeft()), rect.size());
        return Viewport()->grab(area).toImage();
    }
    // True when each pixel equals the top left one, which means that nothing but a flat background
    // was drawn. An image without pixels counts as plain too, since the loops do not run.
    static bool Liso(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    }
    // The cast is unchecked, so call this only for a row whose properties were set to
    // TcxButtonEditProperties.
    TcxButtonEditProperties* Botoes(TcxDBEditorRow* row) const
    {
        return static_cast<TcxButtonEditProperties*>(row->EditProperties());
    }

    // A child of the grid's widget, found in SetUp and not owned by the fixture.
    QTreeView* tree = nullptr;
};

TEST_F(
    CxVerticalGridMouseTest, AButtonRowDrawsItsButtonsAtTheRightOfItsValueAndAClickRunsTheOneUnderThePointer)
{
    TcxButtonEditProperties* botoes = Botoes(obs);
    // The properties already hold one button, so the one appended below gets index 1.
    botoes->Buttons[0].Kind = bkText;
    botoes->Buttons[0].Caption = QStringLiteral("Incluir notas");
    TcxEditButton reticencias;
    reticencias.Kind = bkEllipsis;
    botoes->Buttons.append(reticencias);
    QStringList cliques;
    botoes->OnButtonClick
        = [&](TObject* sender, int index) { cliques << sender->Name() + QString::number(index); };
    grid->RowsChanged();

    const QRect texto = grid->RowButtonRect(obs, 0);
    const QRect botao = grid->RowButtonRect(obs, 1);
    ASSERT_FALSE(texto.isEmpty());
    ASSERT_FALSE(botao.isEmpty());
    // The cell is mapped to the grid's coordinates, the ones RowButtonRect uses, so that their
    // edges can be compared.
    const QRect celula(Viewport()->mapTo(grid->Widget(), tree->visualRect(IndexOf(obs)).topLeft()),
        tree->visualRect(IndexOf(obs)).size());
    EXPECT_EQ(botao.right(), celula.right()) << "the last button ends the cell";
    // QRect::right() is left + width - 1, so neighbours differ by one: a button whose right() is
    // 99 is followed by one whose left() is 100.
    EXPECT_EQ(texto.right() + 1, botao.left()) << "the buttons stand side by side, in their order";
    EXPECT_GE(texto.width(), tree->fontMetrics().horizontalAdvance(QStringLiteral("Incluir notas")));
    EXPECT_EQ(botao.height(), celula.height());
    EXPECT_FALSE(Liso(Pintado(texto))) << "the caption's button is painted";
    EXPECT_FALSE(Liso(Pintado(botao)));
    EXPECT_TRUE(grid->RowButtonRect(nome).isEmpty()) << "a text row has no button";

    Clica(NoViewport(texto));
    Clica(NoViewport(botao));
    EXPECT_EQ(cliques, (QStringList{"VG_OBS0", "VG_OBS1"}));
    EXPECT_EQ(grid->FocusedRow(), obs);

    // A disabled button looks disabled and does nothing.
    const QImage habilitado = Pintado(texto);
    botoes->Buttons[0].Enabled = false;
    // A changed look needs only this call for the one row. Hiding a button further down alters the
    // layout, and RowsChanged is used there.
    grid->RowDataChanged(obs);
    EXPECT_NE(Pintado(texto), habilitado);
    Clica(NoViewport(texto));
    EXPECT_EQ(cliques.size(), 2);
    // A hidden one leaves its place to the others.
    botoes->Buttons[0].Visible = false;
    grid->RowsChanged();
    EXPECT_TRUE(grid->RowButtonRect(obs, 0).isEmpty());
    // The second button keeps both its index and its place. Hidden buttons still count in the
    // numbering, and since the buttons end at the right edge of the cell, the freed room is to the
    // left.
    EXPECT_EQ(grid->RowButtonRect(obs, 1), botao);
}

TEST_F(CxVerticalGridMouseTest, ATextTypedAndNotWrittenGivesWayToWhatTheButtonWrites)
{
    // The handler writes the field itself, past the editor in which "rascunho" is still waiting.
    Botoes(obs)->OnButtonClick = [&](TObject*, int) {
        produtos->Edit();
        Field("OBS")->SetAsString(QStringLiteral("da pesquisa"));
    };
    ClicaCelula(obs);
    auto* texto = Editor<QLineEdit>();
    ASSERT_NE(texto, nullptr);
    QTest::keyClicks(texto, QStringLiteral("rascunho"));
    Clica(NoViewport(grid->RowButtonRect(obs)));
    // The click on the button has closed the editor.
    EXPECT_EQ(Editor<QLineEdit>(), nullptr);
    // Leaving the row writes a value that is still pending. The field keeps "da pesquisa", so the
    // typed text was dropped and not merely put off.
    grid->SetFocusedRow(nome);
    EXPECT_EQ(Field("OBS")->AsString(), "da pesquisa");
}

TEST_F(CxVerticalGridMouseTest, OverAButtonThePointerShowsTheButtonsHint)
{
    obs->SetHint(QStringLiteral("Notas do produto"));
    Botoes(obs)->Buttons[0].Hint = QStringLiteral("Inclui uma nota");
    grid->RowsChanged();
    const QRect botao = grid->RowButtonRect(obs);
    ASSERT_FALSE(botao.isEmpty());
    // Sends the tooltip event by hand and joins two texts with a bar: the row's hint from the
    // model and the text actually on display. Over the button the two must differ.
    auto dica = [&](const QPoint& ponto) {
        QHelpEvent ajuda(QEvent::ToolTip, ponto, Viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(Viewport(), &ajuda);
        return tree->model()->data(tree->indexAt(ponto), Qt::ToolTipRole).toString() + QLatin1Char('|')
            + QToolTip::text();
    };
    EXPECT_EQ(dica(NoViewport(botao)), "Notas do produto|Inclui uma nota");
    // The tooltip is shared by the whole application, so it is hidden to keep its text out of
    // later tests.
    QToolTip::hideText();
}

TEST_F(CxVerticalGridMouseTest, WithButtonsForTheFocusedRowOnlyOtherRowsDrawNoneAndTheirPlaceIsNoButton)
{
    auto* lista = grid->AddChild<TcxDBEditorRow>(outros);
    lista->SetName(QStringLiteral("VG_Lista"));
    lista->SetCaption(QStringLiteral("Lista"));
    lista->SetEditPropertiesClass<TcxButtonEditProperties>();
    QStringList cliques;
    for (TcxDBEditorRow* row : {obs, lista})
        Botoes(row)->OnButtonClick = [&cliques](TObject* sender, int) { cliques << sender->Name(); };
    grid->RowsChanged();
    // Every row shows its buttons unless the grid says otherwise.
    const QRect botaoObs = grid->RowButtonRect(obs);
    EXPECT_FALSE(grid->RowButtonRect(lista).isEmpty());
    ASSERT_FALSE(botaoObs.isEmpty());
    const QImage comBotao = Pintado(botaoObs);

    grid->OptionsView.ShowEditButtonsForFocusedRowOnly = true;
    grid->SetFocusedRow(lista);
    grid->RowsChanged();
    EXPECT_TRUE(grid->RowButtonRect(obs).isEmpty());
    EXPECT_FALSE(grid->RowButtonRect(lista).isEmpty());
    EXPECT_NE(Pintado(botaoObs), comBotao) << "no button is painted on a row not focused";
    // A click where the button would be focuses the row and clicks nothing;
    // then the button is there.
    Clica(NoViewport(botaoObs));
    EXPECT_TRUE(cliques.isEmpty());
    EXPECT_EQ(grid->FocusedRow(), obs);
    // The focus has moved, so the button of obs is back in its old place and the one of lista is
    // gone. A second click at the same point now hits the button.
    EXPECT_EQ(grid->RowButtonRect(obs), botaoObs);
    EXPECT_TRUE(grid->RowButtonRect(lista).isEmpty());
    Clica(NoViewport(botaoObs));
    EXPECT_EQ(cliques, (QStringList{"VG_OBS"}));
}

TEST_F(CxVerticalGridMouseTest, ASpinRowEditsWithItsSpinButtonsUnlessTheyAreHidden)
{
    ClicaCelula(qtde);
    auto* spin = Editor<QAbstractSpinBox>();
    ASSERT_NE(spin, nullptr) << "a click into the value opens its editor";
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_EQ(spin->text(), "10");
    // Qt tells where the arrows are only through the style, so the option is filled with the
    // rectangle, frame and symbols of the spin box to get the place of the up arrow.
    QStyleOptionSpinBox opcao;
    opcao.initFrom(spin);
    opcao.rect = spin->rect();
    opcao.subControls = QStyle::SC_All;
    opcao.buttonSymbols = spin->buttonSymbols();
    opcao.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    opcao.frame = spin->hasFrame();
    const QRect acima = spin->style()->subControlRect(QStyle::CC_SpinBox, &opcao, QStyle::SC_SpinBoxUp, spin);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, acima.center());
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, acima.center());
    // Two steps up take 10 to 12 in the editor. The field gets the 12 when the focus leaves the
    // row.
    EXPECT_EQ(spin->text(), "12");
    grid->SetFocusedRow(nome);
    EXPECT_EQ(Field("QTDE")->AsInteger(), 12);

    // Changed after the row has been left, so the next click opens an editor with the new setting.
    static_cast<TcxSpinEditProperties*>(qtde->EditProperties())->SpinButtonsVisible = false;
    ClicaCelula(qtde);
    spin = Editor<QAbstractSpinBox>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // Without buttons the arrows leave the row, and nothing is stepped.
    QTest::keyClick(spin, Qt::Key_Down);
    // The next row below "Estoque" is the category "Outros", so a category can take the focus too.
    EXPECT_EQ(grid->FocusedRow(), outros);
    EXPECT_EQ(Field("QTDE")->AsInteger(), 12);
}

TEST_F(CxVerticalGridMouseTest, ALookupRowDropsDownItsListColumnsUnderTheirCaptions)
{
    data::TQuery* grupos = Query(QStringLiteral("SELECT descricao, codigo FROM grupo ORDER BY descricao"));
    grupos->Open();
    // Replaces the radio properties from SetUp; the row stays bound to GRUPO.
    auto* lookup = grupo->SetEditPropertiesClass<TcxLookupComboBoxProperties>();
    lookup->SetListSource(Source(grupos));
    // The key column is matched with the value in GRUPO, and the list columns are what the user
    // sees. GRAOS is found by CODIGO and shown by the first list column as "Grãos".
    lookup->KeyFieldNames = QStringLiteral("CODIGO");
    lookup->ListFieldNames = QStringLiteral("DESCRICAO;CODIGO");
    // The captions go by position with the names in ListFieldNames.
    lookup->ListColumnCaptions = {QStringLiteral("Descrição"), QStringLiteral("Código")};
    grid->RowsChanged();
    EXPECT_EQ(grupo->DisplayText(), "Grãos");

    ClicaCelula(grupo);
    auto* combo = Editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Grãos");
    combo->showPopup();
    // The popup has to be a tree view here, since a plain list view has no header and no second
    // column to show.
    auto* lista = qobject_cast<QTreeView*>(combo->view());
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(lista->isHeaderHidden());
    QAbstractItemModel* m = lista->model();
    ASSERT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Descrição");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Código");
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r)
        linhas << m->index(r, 0).data().toString() + QLatin1Char('=') + m->index(r, 1).data().toString();
    EXPECT_EQ(linhas, (QStringList{"Bebidas=BEBIDAS", "Doces=DOCES", "Grãos=GRAOS"}));
    EXPECT_FALSE(lista->isColumnHidden(1));
    EXPECT_GT(lista->columnWidth(1), 0);
    EXPECT_GE(lista->width(), lista->columnWidth(0) + lista->columnWidth(1)) << "both columns in view";

    // A click on a row of the list chooses its key.
    const QRect doces = lista->visualRect(m->index(1, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, doces.center());
    EXPECT_EQ(combo->currentText(), "Doces");
    // The choice waits like any other edit until the row is left; then the key DOCES is written,
    // not the text "Doces".
    grid->SetFocusedRow(nome);
    EXPECT_EQ(Field("GRUPO")->AsString(), "DOCES");
}

} // namespace
