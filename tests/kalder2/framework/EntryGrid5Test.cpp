/*
 * Tests a customer list window and the filter dialog it opens, by clicking its controls and then
 * comparing the SQL text, the listed codes and the enabled states. SetUp builds the window without
 * showing it, so a test can change permissions, parameters or the statement before Show. Filtering
 * runs through a scripted dialog: the expectation is registered first, then the click on B_Filtro
 * opens the dialog and the script fills in the criteria. Exceptions that reach the application are
 * collected as text, while error boxes are expected through the driver, so the two kinds of
 * failure are checked apart.
 */
#include "FrameworkFixture.h"
#include "support/QtPrinters.h"
#include "support/Clica.h"

#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/FiltroCriterios.h"

#include "data/DataSource.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "lang/LangDispatcher.h"
#include "rtl/Exceptions.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBNavigator.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QPointer>

using kalder2::TF_EntryGrid5;
using kalder2::TF_FiltroGlobal2;
using testsupport::ScriptedUi;
using vcl::TForm;

namespace {

// The marker lines as the tests expect to find them in the statement. The constructor below spells
// out the same text in its own literal, so a change must be made in both places.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
// The city condition sits inside a derived table, so a WHERE added after it applies to the outer
// SELECT and an OR among the criteria cannot widen the list beyond its own city. The text has no
// line break, so it counts as a single entry when the tests compare SQL lines.
const QString kBase = QStringLiteral("SELECT * FROM (SELECT CODIGO, NOME, CIDADE, NASCIMENTO FROM CLIENTE "
                                     "WHERE CIDADE LIKE :CIDADE)");

// A list window the way the system derives them: its statement with the
// markers, its update object, a grid and its own New button.
class TF_ClienteLista : public TF_EntryGrid5
{
public:
    explicit TF_ClienteLista(rtl::TComponent* owner)
        : TF_EntryGrid5(owner)
    {
        Grade = new vcl::TDBGrid(this);
        Grade->SetName(QStringLiteral("Grade"));
        M_Nota = new vcl::TMemo(this);
        M_Nota->SetName(QStringLiteral("M_Nota"));

        // The print test builds on this caption: it expects the title "Listagem Clientes".
        SetCaption(QStringLiteral("Clientes"));
        // Gives four lines: the base select, the two markers and the initial order. A filter is
        // expected to write between the markers and a sort to replace what follows the second one.
        MainTable->SQL().SetText(
            kBase + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO"));
        // With LIKE, "%" accepts any city that is not null, so the list starts out showing
        // customers 1, 2 and 3. Tests narrow it by setting another value before Show.
        MainTable->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("%"));
        UPD_MainTable->InsertSQL().SetText(
            QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME, CIDADE) VALUES (:CODIGO, :NOME, :CIDADE)"));
        // The OLD_ prefix is the update object's convention for the value a field had before
        // editing, so the row is found by its original key.
        UPD_MainTable->DeleteSQL().SetText(QStringLiteral("DELETE CLIENTE WHERE CODIGO = :OLD_CODIGO"));
        Grade->SetDataSource(DS_MainTable);
        Grade->SetParent(this);
        M_Nota->SetParent(this);
        // Grid is what the Print button hands to the listing. The print test later sets it to
        // nullptr and expects no listing at all.
        Grid = Grade;
        // Stands in for an entry form: it posts a complete row in one click, so the dataset goes
        // from empty to one record without any dialog. CIDADE is left unset.
        B_Novo->OnClick = [this](vcl::TObject*) {
            MainTable->Append();
            MainTable->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(9);
            MainTable->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Nova"));
            MainTable->Post();
        };
        // Called last, when the grid, statement, parameter and New button handler are already in
        // place.
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_ClienteLista"); }

    vcl::TDBGrid* Grade;
    vcl::TMemo* M_Nota;
};

using testsupport::Clica;

// Shared fixture: holds the window under test and the helpers that read its rows and drive its
// filter dialog.
class EntryGrid5 : public frameworktest::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Keeps the message of an exception that reaches the application, so a test can count the
        // failures or show their text when it expected none.
        app().OnException = [this](vcl::TObject*, const rtl::Exception& e) { erros_ << e.Message(); };
        // The application is passed as owner and the fixture has no delete of its own. The window
        // is not shown here, because many tests must prepare it first.
        lista_ = new TF_ClienteLista(&app());
    }

    // Walks the dataset from the first row to the end and returns the codes in that order, so the
    // result checks the sort as well as the filter. It moves the cursor and leaves it at the end.
    QStringList Codigos()
    {
        QStringList c;
        data::TQuery* q = lista_->MainTable;
        for (q->First(); !q->Eof(); q->Next())
            c << q->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return c;
    }

    // The filter dialog as a user fills it: one row per criterion.
    static void Criterios(TF_FiltroGlobal2& f, const QList<kalder2::TCriterio>& criterios)
    {
        // The dialog can open with the criteria of an earlier filter, so these are deleted first.
        // Otherwise Filtra({}) would not mean "no criterion", and new rows would be added to the
        // old ones.
        data::TQuery* q = f.Q_Criterio;
        while (!q->IsEmpty())
            f.DBNavigator1->BtnClick(vcl::nbDelete);
        for (const kalder2::TCriterio& c : criterios) {
            q->Append();
            q->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(c.Conector);
            q->FieldByName(QStringLiteral("CAMPO"))->SetAsString(c.Campo);
            q->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(c.Operador);
            q->FieldByName(QStringLiteral("VALOR1"))->SetAsString(c.Valor1);
            q->FieldByName(QStringLiteral("VALOR2"))->SetAsString(c.Valor2);
            q->Post();
        }
    }

    // B_Filtro with these criteria, confirmed with OK, and the error message
    // it is to show (none when empty).
    void Filtra(const QList<kalder2::TCriterio>& criterios, const QString& mensagem = QString())
    {
        // Must be registered before the click below, since the dialog runs while that click is
        // being handled. The criteria are captured by value, and the cast to a reference throws if
        // another kind of form turns up.
        driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [criterios](TForm& form) {
            auto& f = dynamic_cast<TF_FiltroGlobal2&>(form);
            Criterios(f, criterios);
            Clica(f.B_OK);
        });
        // The error box appears during the same click, after OK in the dialog, so it is also
        // announced beforehand.
        if (!mensagem.isEmpty())
            driver().ExpectMessage(testsupport::Message(mensagem).Icon(vcl::mtError).Buttons({vcl::mbOK}));
        Clica(lista_->B_Filtro);
    }

    TF_ClienteLista* lista_ = nullptr;
    // Messages of exceptions that got as far as the application. Errors the window reports in a
    // message box of its own do not land here.
    QStringList erros_;
};

// --- enabling

struct CasoBotoes
{
    // Also becomes the suffix of the test name, so it must be unique and made of characters
    // googletest accepts there, such as letters and digits.
    const char* Nome;
    // A value of 1 denies the operation and 0 allows it.
    int NoInsert, NoUpdate, NoDelete;
    QString Cidade; // of the rows listed
    // Expected enabled state of each button, and equally of the menu item paired with it.
    bool Novo, Altera, Exclui, Print;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoBotoes. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoBotoes& c, std::ostream* os)
{
    *os << c.Nome;
}

// Adds the case parameter to the list fixture, so that the plain TEST_F tests are not run once per
// case.
class Habilitacao : public EntryGrid5, public ::testing::WithParamInterface<CasoBotoes>
{
};

TEST_P(Habilitacao, ButtonsAndMenuItemsFollowTheFlagsAndTheRows)
{
    const CasoBotoes& c = GetParam();
    // Permissions and city are set before Show, because the states checked below are those the
    // window has right after it is shown.
    Permissoes(c.NoInsert, c.NoUpdate, c.NoDelete);
    lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->SetAsString(c.Cidade);
    lista_->Show();
    EXPECT_EQ(lista_->NO_Insert, c.NoInsert == 1);
    EXPECT_EQ(lista_->NO_Update, c.NoUpdate == 1);
    EXPECT_EQ(lista_->NO_Delete, c.NoDelete == 1);
    EXPECT_EQ(lista_->B_Novo->Enabled(), c.Novo);
    EXPECT_EQ(lista_->B_Altera->Enabled(), c.Altera);
    EXPECT_EQ(lista_->B_Exclui->Enabled(), c.Exclui);
    EXPECT_EQ(lista_->B_Print->Enabled(), c.Print);
    EXPECT_EQ(lista_->Novo1->Enabled(), c.Novo);
    EXPECT_EQ(lista_->Altera1->Enabled(), c.Altera);
    EXPECT_EQ(lista_->Exclui1->Enabled(), c.Exclui);
    EXPECT_EQ(lista_->Imprime1->Enabled(), c.Print);
}

// Novo depends only on the insert flag, Altera and Print only on there being rows, and Exclui on
// both its flag and rows. So with NoUpdate at 1 and rows listed, NO_Update is true yet Altera
// stays on. "Nenhuma" matches no city and gives the empty list.
INSTANTIATE_TEST_SUITE_P(EntryGrid5, Habilitacao,
    ::testing::Values(CasoBotoes{"AllowedWithRows", 0, 0, 0, "%", true, true, true, true},
        CasoBotoes{"NoInsertNoDeleteWithRows", 1, 0, 1, "%", false, true, false, true},
        CasoBotoes{"NoUpdateKeepsAlteraOn", 0, 1, 0, "%", true, true, true, true},
        CasoBotoes{"EmptyList", 0, 0, 0, "Nenhuma", true, false, false, false},
        CasoBotoes{"EmptyListWithoutInsert", 1, 0, 0, "Nenhuma", false, false, false, false}),
    [](const ::testing::TestParamInfo<CasoBotoes>& info) { return std::string(info.param.Nome); });

TEST_F(EntryGrid5, AfterAPostTheButtonsOfAnEmptyListComeOnAndAnInvisibleButtonKeepsItsState)
{
    lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Nenhuma"));
    // Hidden before Show, while still enabled. On an empty list a visible Exclui would be turned
    // off, so finding it enabled shows that it was skipped.
    lista_->B_Exclui->SetVisible(false);
    lista_->Show();
    EXPECT_FALSE(lista_->B_Altera->Enabled());
    EXPECT_TRUE(lista_->B_Exclui->Enabled()); // invisible: untouched
    // Runs the Append and Post of the New handler. The dataset then holds one row, which is enough
    // to turn on the buttons that need rows.
    Clica(lista_->B_Novo);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(lista_->B_Altera->Enabled());
    EXPECT_TRUE(lista_->B_Print->Enabled());
    EXPECT_TRUE(lista_->Altera1->Enabled());
    lista_->MainTable->Delete();
    EXPECT_FALSE(lista_->B_Altera->Enabled()); // after the delete
    EXPECT_FALSE(lista_->Imprime1->Enabled());
}

TEST_F(EntryGrid5, AFailingPermissionQueryLeavesTheButtonsAsTheyWere)
{
    // The statement made to fail is the list's own. The exception ends up in the application's
    // handler, which is why one message is expected and Show itself does not throw.
    lista_->MainTable->SQL().SetText(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    lista_->B_Altera->SetEnabled(true);
    lista_->Show();
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_TRUE(lista_->B_Altera->Enabled());
}

// --- sort

TEST_F(EntryGrid5, TwoTitleClicksLeaveOneMarkerOfEachAndOneOrderLine)
{
    lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiânia"));
    lista_->Show();
    // The columns follow the SELECT, counted from 0: 1 is NOME and 3 is NASCIMENTO. The second
    // click must replace the order line of the first, just as the first replaced ORDER BY CODIGO.
    lista_->CliqueTitulo(lista_->Grade->Columns()->Items(1));
    lista_->CliqueTitulo(lista_->Grade->Columns()->Items(3));
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), QStringList({kBase, W, O, "ORDER BY \"NASCIMENTO\""}));
    EXPECT_EQ(Codigos(), QStringList({"3", "1"}));
    // Rewriting the statement must not lose the parameter values, or the reopened list would no
    // longer be limited to this city.
    EXPECT_EQ(lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->AsString(), "Goiânia");
}

TEST_F(EntryGrid5, TheFirstSortOfAStatementWithoutMarkersAppendsThem)
{
    // Replaces the whole text, so both the markers and the CIDADE parameter are gone from the
    // statement.
    lista_->MainTable->SQL().SetText(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE"));
    lista_->Show();
    lista_->CliqueTitulo(lista_->Grade->Columns()->Items(1));
    EXPECT_EQ(lista_->MainTable->SQL().Lines(),
        QStringList({"SELECT CODIGO, NOME FROM CLIENTE", W, O, "ORDER BY \"NOME\""}));
}

TEST_F(EntryGrid5, AColumnTheServerDoesNotKnowFailsAtTheReopenAndTheNextSortReplacesIt)
{
    lista_->MainTable->SQL().SetText(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE"));
    // A calculated field exists only in the dataset. The grid can show it and offer its title for
    // a click, but the server rejects it in ORDER BY.
    lista_->MainTable->CreatePersistentField(
        QStringLiteral("ROTULO"), data::ftString, data::fkCalculated, 20);
    // The window's own columns stay while the dataset is closed.
    QList<vcl::TColumn*> colunas;
    for (const char* campo : {"CODIGO", "NOME", "ROTULO"}) {
        vcl::TColumn* c = lista_->Grade->Columns()->Add();
        c->SetFieldName(QLatin1String(campo));
        colunas << c;
    }
    lista_->Show();
    // The handler is called directly rather than through a click, so the exception comes back to
    // the test instead of going to the application's handler.
    EXPECT_THROW(lista_->CliqueTitulo(colunas[2]), rtl::EDatabaseError);
    // The rejected order line stays in the statement and the dataset stays closed. The next sort
    // has to cope with both: it replaces that line and opens the dataset again.
    EXPECT_EQ(lista_->MainTable->SQL().Lines().last(), "ORDER BY \"ROTULO\"");
    EXPECT_FALSE(lista_->MainTable->Active());
    lista_->CliqueTitulo(colunas[0]);
    EXPECT_EQ(lista_->MainTable->SQL().Lines(),
        QStringList({"SELECT CODIGO, NOME FROM CLIENTE", W, O, "ORDER BY \"CODIGO\""}));
    EXPECT_TRUE(lista_->MainTable->Active());
}

TEST_F(EntryGrid5, ASortByATableViewGoesTheOtherWayFromTheView)
{
    auto* grade = new vcl::TcxGrid(lista_);
    grade->SetName(QStringLiteral("cxGrid1"));
    grade->SetParent(lista_);
    auto* view = grade->CreateView<vcl::TcxGridDBTableView>();
    view->SetName(QStringLiteral("cxGridTV"));
    view->DataController()->SetDataSource(lista_->DS_MainTable);
    grade->Levels()->Add()->SetGridView(view);
    for (const char* campo : {"CODIGO", "NOME"})
        view->CreateColumn()->SetFieldName(QLatin1String(campo));
    // The view changes its own sort order before this handler runs, and the handler then writes
    // the opposite direction. The first click leaves the view ascending and the statement DESC;
    // the second gives ASC.
    view->OnColumnHeaderClick
        = [this](vcl::TcxGridTableView* s, vcl::TcxGridColumn* c) { lista_->CliqueTituloCxGrid(s, c); };
    lista_->Show();
    vcl::TcxGridColumn* nome = view->Columns(1);
    view->SetFocusedColumn(nome);
    view->ClickHeader(nome); // the view sorts ascending
    EXPECT_EQ(nome->SortOrder(), vcl::soAscending);
    EXPECT_EQ(lista_->MainTable->SQL().Lines().last(), "ORDER BY \"NOME\" DESC");
    EXPECT_EQ(Codigos(), QStringList({"3", "2", "1"}));
    view->ClickHeader(nome);
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), QStringList({kBase, W, O, "ORDER BY \"NOME\" ASC"}));
}

// --- print

TEST_F(EntryGrid5, PrintHandsTheFirstGridSetAndTheTitleToTheListing)
{
    QList<kalder2::TEntradaListagem> entradas;
    // Collects the requests instead of printing. The list is captured by reference, so the handler
    // may only run while this test's local variable exists.
    lista_->ImprimeListagem = [&](const kalder2::TEntradaListagem& e) { entradas << e; };
    lista_->Show();
    Clica(lista_->B_Print);
    // An ASSERT, because the lines below index the list and must not run if it is empty.
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas[0].Grid, lista_->Grade);
    EXPECT_EQ(entradas[0].TableView, nullptr);
    EXPECT_EQ(entradas[0].Titulo, "Listagem Clientes");
    // The prefix of the title depends on the active language, while the caption after it stays the
    // same.
    languages()->SetActiveLanguage(3);
    ScriptedUi::Key(lista_->Grade, Qt::Key_P, Qt::ControlModifier); // Imprime1
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas[1].Titulo, "ReportClientes");
    lista_->Grid = nullptr;
    Clica(lista_->B_Print);
    EXPECT_EQ(entradas.size(), 2);
}

// --- keys

TEST_F(EntryGrid5, WithKeyPreviewEnterMovesOnAlsoFromAMemo)
{
    lista_->Show();
    lista_->M_Nota->SetFocus();
    ScriptedUi::Key(lista_->M_Nota, Qt::Key_Return); // key preview off: the memo takes it
    EXPECT_EQ(lista_->M_Nota->Text(), "\n");
    // With the preview on, the form handles Enter before the memo does: the text keeps its single
    // line break and the focus moves to another control.
    lista_->KeyPreview = true;
    ScriptedUi::Key(lista_->M_Nota, Qt::Key_Return);
    EXPECT_EQ(lista_->M_Nota->Text(), "\n");
    EXPECT_NE(lista_->ActiveControl(), lista_->M_Nota);
}

// --- the criteria filter through the list

TEST_F(EntryGrid5, OneCriterionRewritesTheStatementBetweenItsMarkers)
{
    lista_->Show();
    Filtra({{"E", "NOME", "CONTENDO", "ar", ""}});
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // The connector of the first criterion is not written, which leaves only the two blanks before
    // the column name. CONTENDO puts the wildcards into the parameter value, "ar" becoming "%ar%",
    // and not into the SQL. The existing order line is kept.
    EXPECT_EQ(lista_->MainTable->SQL().Lines(),
        QStringList({kBase, W, "WHERE ", "  \"NOME\" LIKE :FILTRO_1_1", O, "ORDER BY CODIGO"}));
    EXPECT_EQ(lista_->MainTable->ParamByName(QStringLiteral("FILTRO_1_1"))->AsString(), "%ar%");
    EXPECT_EQ(Codigos(), QStringList({"3"}));
    EXPECT_EQ(lista_->F_FiltroGlobal2, nullptr); // released
}

TEST_F(EntryGrid5, TheListKeepsItsParametersAndAnEarlierFiltersValueNeverReachesANewCriterion)
{
    lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiânia"));
    lista_->Show();
    Filtra({{"E", "CODIGO", "IGUAL", "1", ""}});
    EXPECT_EQ(Codigos(), QStringList({"1"}));
    // Both filters use the name FILTRO_1_1: first for the code 1, now for the pattern "%a%". A
    // value left over from the first would make the second search for the wrong text. OU is
    // written as OR before the second criterion.
    Filtra({{"E", "NOME", "CONTENDO", "a", ""}, {"OU", "CODIGO", "IGUAL", "2", ""}});
    EXPECT_EQ(lista_->MainTable->SQL().Lines(),
        QStringList({kBase, W, "WHERE ", "  \"NOME\" LIKE :FILTRO_1_1", "OR  \"CODIGO\" = :FILTRO_2_1", O,
            "ORDER BY CODIGO"}));
    EXPECT_EQ(lista_->MainTable->ParamByName(QStringLiteral("FILTRO_1_1"))->AsString(), "%a%");
    EXPECT_EQ(lista_->MainTable->ParamByName(QStringLiteral("CIDADE"))->AsString(), "Goiânia");
    // Bruno (2) lives elsewhere: the list's own condition still holds.
    EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
}

TEST_F(EntryGrid5, TheCriteriaStayWithTheWindowUntilItCloses)
{
    lista_->Show();
    Filtra({{"E", "CIDADE", "IGUAL", "Anápolis", ""}});
    // Opens the dialog again to look at what it was given, then cancels, so the filter on Anápolis
    // must still be in force afterwards.
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(f.Q_Criterio->RecordCount(), 1);
        EXPECT_EQ(f.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString(), "Anápolis");
        EXPECT_EQ(f.CampoDefault, "CODIGO");
        EXPECT_EQ(f.ParametersValues.size(), 2); // CIDADE and the filter's value
        Clica(f.B_Cancela);
    });
    Clica(lista_->B_Filtro);
    EXPECT_EQ(Codigos(), QStringList({"2"}));
    // Closing the window drops the criteria but not the object, which is shown again and must then
    // open an empty dialog.
    lista_->Close();
    lista_->Show();
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        EXPECT_TRUE(dynamic_cast<TF_FiltroGlobal2&>(form).Q_Criterio->IsEmpty());
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista_->B_Filtro);
}

TEST_F(EntryGrid5, NoCriterionRemovesThePreviousFilter)
{
    lista_->Show();
    Filtra({{"E", "CODIGO", "IGUAL", "1", ""}});
    Filtra({});
    // The WHERE marker is expected to go together with the clause, leaving three lines.
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), QStringList({kBase, O, "ORDER BY CODIGO"}));
    EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"}));
}

TEST_F(EntryGrid5, AFailedTestRunLeavesTheListAsItWasAndTheSessionUsable)
{
    lista_->Show();
    Filtra({{"E", "CODIGO", "IGUAL", "2", ""}});
    const QStringList antes = lista_->MainTable->SQL().Lines();
    // CODIGO is numeric, so "dois" cannot be compared with it. The failure is shown in a message
    // box, and the previous statement must come back line for line.
    Filtra({{"E", "CODIGO", "IGUAL", "dois", ""}}, QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), antes);
    EXPECT_EQ(Codigos(), QStringList({"2"}));
    // The criteria of the failed filter are not kept.
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(f.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString(), "2");
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista_->B_Filtro);
    // Closing, reopening and sorting show that the restored statement and its parameter still work
    // after the failure, with the filter on customer 2 intact.
    lista_->MainTable->Close();
    lista_->MainTable->Open();
    lista_->CliqueTitulo(lista_->Grade->Columns()->Items(1));
    EXPECT_EQ(Codigos(), QStringList({"2"}));
    Filtra({{"E", "CODIGO", "MAIOR", "1", ""}});
    // The sort by NOME from above is still in force; customer 2 comes before 3 in that order as
    // well.
    EXPECT_EQ(Codigos(), QStringList({"2", "3"}));
    EXPECT_EQ(erros_, QStringList());
}

TEST_F(EntryGrid5, AnUnreadableDateShowsTheFormatAndChangesNothing)
{
    lista_->Show();
    const QStringList antes = lista_->MainTable->SQL().Lines();
    // The first date is valid and only the second does not exist, so this also shows that both
    // ends of ENTRE are checked.
    Filtra({{"E", "NASCIMENTO", "ENTRE", "01/02/2024", "31/02/2024"}},
        QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), antes);
    EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"}));
}

TEST_F(EntryGrid5, AColumnTheListLacksStopsWithTheFieldError)
{
    lista_->Show();
    const QStringList antes = lista_->MainTable->SQL().Lines();
    Filtra({{"E", "SALDO", "IGUAL", "1", ""}});
    // Unlike a bad value, an unknown column has no message box of its own: the exception travels
    // up to the application, and the statement is left unchanged.
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_EQ(lista_->MainTable->SQL().Lines(), antes);
}

TEST_F(EntryGrid5, CancelLeavesTheListUntouched)
{
    lista_->Show();
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(form);
        // The criterion is really entered before cancelling, so the empty dialog further down
        // proves that it was discarded and not merely never typed.
        Criterios(f, {{"E", "CODIGO", "IGUAL", "1", ""}});
        Clica(f.B_Cancela);
    });
    Clica(lista_->B_Filtro);
    EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"}));
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        EXPECT_TRUE(dynamic_cast<TF_FiltroGlobal2&>(form).Q_Criterio->IsEmpty());
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista_->B_Filtro);
}

TEST_F(EntryGrid5, TheDialogsRowDefaultsAndValueRules)
{
    lista_->Show();
    driver().ExpectModal(QStringLiteral("TF_FiltroGlobal2"), [](TForm& form) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(form);
        // The field choices follow the column order of the list's SELECT.
        EXPECT_EQ(
            f.DBComboBox1->Items()->ToStringList(), QStringList({"CODIGO", "NOME", "CIDADE", "NASCIMENTO"}));
        EXPECT_EQ(f.DBComboBox2->Items()->ToStringList(),
            QStringList({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO",
                "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
        data::TQuery* q = f.Q_Criterio;
        // Inserting through the navigator, without setting any field, shows the defaults of a new
        // row: E, IGUAL and the first column.
        f.DBNavigator1->BtnClick(vcl::nbInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("CONECTOR"))->AsString(), "E");
        EXPECT_EQ(q->FieldByName(QStringLiteral("OPERADOR"))->AsString(), "IGUAL");
        EXPECT_EQ(q->FieldByName(QStringLiteral("CAMPO"))->AsString(), "CODIGO");
        q->FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("1"));
        q->FieldByName(QStringLiteral("VALOR2"))->SetAsString(QStringLiteral("2"));
        // ENTRE keeps both values and opens the second edit.
        f.DBComboBox2->SetItemIndex(f.DBComboBox2->Items()->IndexOf(QStringLiteral("ENTRE")));
        // The test calls the change and click handlers itself after choosing the operator, in the
        // order a user would trigger them.
        f.DBComboBox2Change(f.DBComboBox2);
        f.DBEdit2Click(f.DBEdit2);
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR2"))->AsString(), "2");
        // Anything else drops the second value and locks its edit.
        f.DBComboBox2->SetItemIndex(f.DBComboBox2->Items()->IndexOf(QStringLiteral("MAIOR")));
        f.DBComboBox2Change(f.DBComboBox2);
        f.DBEdit2Click(f.DBEdit2);
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        EXPECT_EQ(f.DBEdit2->Cursor(), vcl::crNo);
        EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR2"))->IsNull());
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR1"))->AsString(), "1");
        // NULO drops both and locks the first edit.
        f.DBComboBox2->SetItemIndex(f.DBComboBox2->Items()->IndexOf(QStringLiteral("NULO")));
        f.DBComboBox2Change(f.DBComboBox2);
        f.DBEdit1Click(f.DBEdit1);
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR1"))->IsNull());
        f.DBComboBox2->SetItemIndex(f.DBComboBox2->Items()->IndexOf(QStringLiteral("IGUAL")));
        // No change handler is called this time: the click on the edit has to notice that IGUAL
        // takes a value and unlock it.
        f.DBEdit1Click(f.DBEdit1);
        EXPECT_FALSE(f.DBEdit1->ReadOnly());
        EXPECT_EQ(f.DBEdit1->Cursor(), vcl::crIBeam);
        // Delete asks nothing.
        f.DBNavigator1->BtnClick(vcl::nbDelete);
        EXPECT_TRUE(q->IsEmpty());
        Clica(f.B_Cancela);
    });
    Clica(lista_->B_Filtro);
}

} // namespace
