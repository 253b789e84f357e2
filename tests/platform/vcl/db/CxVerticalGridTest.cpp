#include "DbFixture.h"

#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/Keys.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"

#include <QAbstractItemView>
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
        qtde = Row(ativo, "QTDE", "Estoque");
        qtde->SetEditPropertiesClass<TcxSpinEditProperties>();
        outros = grid->Add<TcxCategoryRow>();
        outros->SetCaption(QStringLiteral("Outros"));
        outros->SetExpanded(false);
        obs = Row(outros, "OBS", "Observação");
        obs->SetEditPropertiesClass<TcxButtonEditProperties>()->ClickKey = VK_F3;
        produtos->Open();
    }

    TcxDBEditorRow* Row(TcxCustomRow* parent, const char* field, const char* caption)
    {
        auto* row = grid->AddChild<TcxDBEditorRow>(parent);
        row->SetName(QStringLiteral("VG_") + QLatin1String(field));
        row->SetFieldName(QLatin1String(field));
        row->SetCaption(QString::fromUtf8(caption));
        return row;
    }

    data::TField* Field(const char* name) { return produtos->FieldByName(QLatin1String(name)); }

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
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->Rows(4), qtde);
    EXPECT_EQ(qtde->Parent(), ativo);
    EXPECT_EQ(grid->RowByFieldName(QStringLiteral("obs")), obs);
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
    EXPECT_EQ(grupo->DisplayText(), "Grãos");
    EXPECT_EQ(ativo->DisplayText(), "Sim");
    EXPECT_EQ(grupo->Value().AsString(), "GRAOS");
    produtos->Next();
    EXPECT_EQ(ativo->DisplayText(), "Não");
    EXPECT_EQ(qtde->DisplayText(), "5");
}

TEST_F(CxVerticalGridTest, ARowWithoutAFieldShowsWhatItsHandlerGivesAndTakesNoTyping)
{
    auto* texto = grid->AddChild<TcxDBEditorRow>(outros);
    texto->SetName(QStringLiteral("VG_Lista"));
    auto* botoes = texto->SetEditPropertiesClass<TcxButtonEditProperties>();
    int cliques = 0;
    botoes->OnButtonClick = [&cliques](TObject*, int) { ++cliques; };
    EXPECT_EQ(texto->DisplayText(), QString());
    QString lista = QStringLiteral("A;B");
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
    grupo->EditProperties()->OnEditValueChanged = [&](TObject* sender) {
        log << QStringLiteral("before ") + Field("GRUPO")->AsString();
        grid->PostEditingData();
        log << sender->Name() + QStringLiteral(" after ") + Field("GRUPO")->AsString();
    };
    grid->SetRowEditValue(grupo, QStringLiteral("DOCES"));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(log, (QStringList{"before GRAOS", "VG_GRUPO after DOCES"}));
    EXPECT_FALSE(grid->HasPendingValue());
}

TEST_F(CxVerticalGridTest, ImmediatePostWritesBeforeTheHandlerAndLeavingARowWritesItsValue)
{
    ativo->EditProperties()->ImmediatePost = true;
    QString seen;
    ativo->EditProperties()->OnEditValueChanged = [&](TObject*) { seen = Field("ATIVO")->AsString(); };
    grid->SetRowEditValue(ativo, QStringLiteral("N"));
    EXPECT_EQ(seen, "N");

    grid->SetRowEditText(nome, QStringLiteral("Arroz parboilizado"));
    EXPECT_EQ(grid->PendingValue(nome).AsString(), "Arroz parboilizado");
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz");
    grid->SetFocusedRow(qtde);
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz parboilizado");
    EXPECT_EQ(grid->FocusedRow(), qtde);
}

TEST_F(CxVerticalGridTest, APostOfTheDatasetWritesThePendingValueAndACancelDropsIt)
{
    grid->SetRowEditText(qtde, QStringLiteral("42"));
    produtos->Post();
    EXPECT_EQ(Field("QTDE")->AsInteger(), 42);

    grid->SetRowEditText(qtde, QStringLiteral("7"));
    produtos->Cancel();
    EXPECT_FALSE(grid->HasPendingValue());
    EXPECT_EQ(Field("QTDE")->AsInteger(), 42);
}

TEST_F(CxVerticalGridTest, AValueTheEditorRefusesIsNotWrittenAndKeepsTheRowFocused)
{
    EXPECT_THROW(grid->SetRowEditText(qtde, QStringLiteral("muitos")), rtl::Exception);
    qtde->EditProperties()->OnValidate = [](TObject*, rtl::Variant& value, QString& errorText, bool& error) {
        error = value.AsInteger() < 0;
        errorText = QStringLiteral("Estoque negativo");
    };
    grid->SetRowEditText(qtde, QStringLiteral("-3"));
    EXPECT_THROW(grid->SetFocusedRow(nome), rtl::Exception);
    EXPECT_EQ(grid->FocusedRow(), qtde);
    EXPECT_EQ(Field("QTDE")->AsInteger(), 10);
}

TEST_F(CxVerticalGridTest, EditingOffOrReadOnlyRowsTakeNoValue)
{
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
    auto* buttons = static_cast<TcxButtonEditProperties*>(obs->EditProperties());
    QStringList clicks;
    buttons->OnButtonClick
        = [&](TObject* sender, int index) { clicks << sender->Name() + QString::number(index); };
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
    grid->RowsChanged();
    EXPECT_EQ(qtde->Styles.Content, cinza);
    form_->resize(400, 300);
    ShowForm();
    EXPECT_FALSE(grid->Widget()->grab().isNull());
}

// The tree of a hidden grid catches up as it shows, and its model's indexes
// follow rows hidden, shown and opened in between.
TEST_F(CxVerticalGridTest, TheTreeShowsTheRowsAsTheyAreWhenItAppears)
{
    outros->SetExpanded(true);
    geral->SetExpanded(false);
    ativo->SetVisible(false);
    grid->SetFocusedRow(obs);
    ShowForm();
    auto* view = grid->Widget()->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    const QModelIndex geralIndex = model->index(0, 0);
    const QModelIndex outrosIndex = model->index(1, 0);
    EXPECT_EQ(model->data(geralIndex, Qt::DisplayRole).toString(), "Geral");
    EXPECT_FALSE(view->isExpanded(geralIndex));
    EXPECT_TRUE(view->isExpanded(outrosIndex));
    // "Ativo" hidden: "Nome" and "Grupo" are left under "Geral".
    EXPECT_EQ(model->rowCount(geralIndex), 2);
    const QModelIndex obsIndex = model->index(0, 1, outrosIndex);
    EXPECT_EQ(model->data(obsIndex.siblingAtColumn(0), Qt::DisplayRole).toString(), "Observação");
    EXPECT_EQ(model->parent(obsIndex), outrosIndex);
    EXPECT_EQ(view->currentIndex(), obsIndex);

    ativo->SetVisible(true);
    geral->SetExpanded(true);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 3);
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
    auto* view = qobject_cast<QAbstractItemView*>(grid->Widget());
    if (!view)
        view = grid->Widget()->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    auto dica = [&](const QString& caption) {
        const QModelIndexList achados = model->match(
            model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return achados.isEmpty() ? QStringLiteral("<sem linha>")
                                 : model->data(achados.first(), Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(dica(QStringLiteral("Estoque")), "Unidades em estoque");
    EXPECT_EQ(dica(nome->Caption()), "");
}

} // namespace
