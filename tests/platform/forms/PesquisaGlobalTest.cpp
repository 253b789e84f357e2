/*
 * Opens the lookup windows modally over a real table and plays the user: typing, clicking,
 * pressing keys and choosing a row. A window wraps the caller's statement in an outer SELECT with
 * a marker line for the WHERE and one for the ORDER BY, and searches and title clicks write their
 * line after the matching marker. Each test first tells the driver what to do while the window is
 * up, then calls Open, which returns the chosen column of the chosen row, or Null. The tests for
 * the FireDAC windows reuse the same fixture and table through a connection of their own.
 */
#include "support/LibraryFixture.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/Clica.h"

#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal7.h"
#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>

using forms::pgSingle;
using forms::pgWordSearch;
using forms::TF_PesquisaGlobal5;
using testsupport::ScriptedUi;
using vcl::TForm;

namespace {

// Must match the marker lines in the window's SQL letter for letter, as the tests compare whole
// lines. The search condition goes right after this one and the sort clause right after the next.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
// ROWID comes first, so the column numbers given to Open count it: CODIGO is 2, NOME 3 and CIDADE
// 4.
const QString kClientes = QStringLiteral("SELECT ROWID, CODIGO, NOME, CIDADE FROM CLIENTE");

using testsupport::Clica;

// The lookups over a table public.cliente:
//   1 'Ana'   'Goiânia'  1990-05-01
//   2 'Bruno' 'Anápolis' NULL
//   3 'Carla' 'Goiânia'  1985-12-31
class PesquisaGlobal5 : public testsupport::LibraryTest
{
protected:
    // The window is made once per test and reused for every Open in it. The handler gathers the
    // messages of errors that reach the application, so a test can tell a failed search from one
    // that found nothing.
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(),
            "create table public.cliente (codigo numeric primary key, nome varchar(40) not null, "
            "cidade varchar(40), nascimento timestamp)");
        exec(conn(),
            "insert into public.cliente values (1, 'Ana', 'Goiânia', '1990-05-01'), "
            "(2, 'Bruno', 'Anápolis', null), (3, 'Carla', 'Goiânia', '1985-12-31')");
        janela_ = new forms::TF_PesquisaGlobal5(&app());
        app().OnException = [this](vcl::TObject*, const rtl::Exception& e) { erros_ << e.Message(); };
    }

    // A search typed by the user: column, operator, case button, value.
    void Pesquisa(
        const QString& coluna, const QString& operador, vcl::TRadioButton* caixa, const QString& valor)
    {
        // Relies on Open having filled the column list, so it only makes sense while the window is
        // up. The lists are searched by text because positions differ between lookups: one without
        // ROWID in its list shifts every column by one.
        janela_->ComboBox1->SetItemIndex(janela_->ComboBox1->Items()->IndexOf(coluna));
        janela_->ComboBox2->SetItemIndex(janela_->ComboBox2->Items()->IndexOf(operador));
        caixa->SetChecked(true);
        janela_->Word_Search->SetText(valor);
        Clica(janela_->B_Localiza);
    }

    // Leaves the query on its last row's end. Tests that choose a row after calling it go back
    // with First or click a cell.
    QStringList Codigos()
    {
        QStringList c;
        data::TQuery* q = janela_->Query;
        for (q->First(); !q->Eof(); q->Next())
            c << q->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return c;
    }

    forms::TF_PesquisaGlobal5* janela_ = nullptr;
    // Filled only through OnException; errors thrown out of Open itself are caught by the test and
    // do not land here.
    QStringList erros_;
};

TEST_F(PesquisaGlobal5, OpenWrapsTheStatementHidesRowidAndPresetsTheSearchBar)
{
    // Registered before Open, because Open does not return until the modal run has ended and all
    // checks on the visible window have to happen inside it.
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(janela_->Query->SQL().Lines(),
            QStringList({"SELECT * FROM (", kClientes, ")", W, O, "ORDER BY \"NOME\""}));
        EXPECT_EQ(janela_->ComboBox1->Items()->ToStringList(), QStringList({"CODIGO", "NOME", "CIDADE"}));
        EXPECT_EQ(janela_->ComboBox1->Text(), "NOME"); // the third column counting ROWID
        EXPECT_EQ(janela_->ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(janela_->RadioMaiuscula->Checked());
        EXPECT_TRUE(janela_->Panel1->Visible());
        EXPECT_TRUE(janela_->B_Localiza->Visible());
        EXPECT_FALSE(janela_->B_Localiza->Enabled());
        EXPECT_TRUE(janela_->Pesquisar1->Enabled());
        // Tag is 1 with the search bar and 0 for a plain list, as the test of the plain list
        // shows.
        EXPECT_EQ(janela_->Tag, 1);
        EXPECT_EQ(janela_->ActiveControl(), janela_->Word_Search);
        // ROWID stays among the grid's columns but invisible, so loops and positions over
        // Columns() still count it.
        for (int i = 0; i < janela_->DBGrid1->Columns()->Count(); ++i) {
            vcl::TColumn* c = janela_->DBGrid1->Columns()->Items(i);
            EXPECT_EQ(c->Visible(), c->FieldName() != "ROWID") << c->FieldName().toStdString();
        }
        EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"}));
        // Rows count from 0 here: by name the order is Ana, Bruno, Carla, so row 1 is Bruno. The
        // click is needed to move there, since Codigos() has just run to the end, and the double
        // click chooses the row as OK would.
        janela_->DBGrid1->ClickCell(1, janela_->DBGrid1->Columns()->Items(1));
        janela_->DBGrid1->DblClickCell(1, janela_->DBGrid1->Columns()->Items(1));
    });
    // The first number is the column to return, the second the column preset for the search and
    // the third the operator's place in its list, all counted from one. The sort name is trimmed,
    // so " NOME " gives ORDER BY "NOME".
    const rtl::Variant r = janela_->Open(kClientes, 3, 3, 3, forms::pgWordSearch, QStringLiteral(" NOME "));
    EXPECT_EQ(r, rtl::Variant(QStringLiteral("Bruno")));
    EXPECT_FALSE(janela_->Query->Active());
}

TEST_F(PesquisaGlobal5, TheTypedValueIsBoundAndEachSearchReplacesTheLast)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm& form) {
        // The typed text is trimmed and put in capitals to match Upper() on the column: " goi " is
        // bound as GOI% and finds GOIÂNIA twice. With the small-letter button both sides go
        // through lower case instead, so NO becomes %no and only bruno ends that way.
        Pesquisa(QStringLiteral("CIDADE"), QStringLiteral("Iniciado"), janela_->RadioMaiuscula,
            QStringLiteral(" goi "));
        EXPECT_EQ(janela_->Query->SQL().Lines(),
            QStringList({"SELECT * FROM (", kClientes, ")", W, "WHERE Upper(\"CIDADE\") LIKE :PESQUISA", O}));
        EXPECT_EQ(janela_->Query->ParamByName(QStringLiteral("PESQUISA"))->AsString(), "GOI%");
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        EXPECT_FALSE(form.CheckModalResult()); // two rows: the user chooses
        Pesquisa(QStringLiteral("NOME"), QStringLiteral("Finalizado"), janela_->RadioMinuscula,
            QStringLiteral("NO"));
        EXPECT_EQ(janela_->Query->SQL().Lines(),
            QStringList({"SELECT * FROM (", kClientes, ")", W, "WHERE Lower(\"NOME\") LIKE :PESQUISA", O}));
        EXPECT_EQ(janela_->Query->ParamByName(QStringLiteral("PESQUISA"))->AsString(), "%no");
        // One row: chosen at once, as OK.
        EXPECT_EQ(janela_->ModalResult(), vcl::mrOk);
    });
    // The key column is numeric in the table, yet its whole number comes back as a 64-bit integer,
    // so the expected value has to be built as qint64.
    EXPECT_EQ(janela_->Open(kClientes, 2, 2, 1, forms::pgWordSearch), rtl::Variant(qint64(2)));
    EXPECT_TRUE(erros_.isEmpty());
}

// One search as the user would make it, the SQL line and bound value it must produce, and the
// codes it must find.
struct CasoOperador
{
    const char* Nome;
    QString Operador;
    // A pointer to member, because the cases are built before any window exists. The test applies
    // it to the window of its own run with janela_->*c.Caixa.
    vcl::TRadioButton* forms::TPesquisaGlobalBase::*Caixa;
    QString Coluna;
    QString Valor;
    QString Linha;
    QString Vinculado;
    QStringList Codigos;
};

void PrintTo(const CasoOperador& c, std::ostream* os)
{
    *os << c.Nome;
}

class OperadoresPesquisa : public PesquisaGlobal5, public ::testing::WithParamInterface<CasoOperador>
{
};

TEST_P(OperadoresPesquisa, BuildTheConditionAndBindTheValue)
{
    const CasoOperador& c = GetParam();
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        Pesquisa(c.Coluna, c.Operador, janela_->*c.Caixa, c.Valor);
        // Index 4 is the line after the WHERE marker: the wrapper's first line, the statement, the
        // closing parenthesis and the marker take 0 to 3.
        EXPECT_EQ(janela_->Query->SQL()[4], c.Linha);
        EXPECT_EQ(janela_->Query->ParamByName(QStringLiteral("PESQUISA"))->AsString(), c.Vinculado);
        EXPECT_EQ(Codigos(), c.Codigos);
        // Ends the run in both situations: with several rows or none the window would stay open,
        // and with one row it replaces the OK that the search has already set.
        janela_->SetModalResult(vcl::mrCancel);
    });
    janela_->Open(kClientes, 2, 2, 1, forms::pgWordSearch);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

using B = forms::TPesquisaGlobalBase;
// The letter r finds Bruno and Carla with or without capitals, as BRUNO and CARLA hold R and the
// names as stored hold r. The text with quotes is bound whole and equals no name, so it finds
// nothing instead of every row. Three cases use LIKE on the numeric CODIGO, which must work like
// text. An empty value becomes %%, which matches any city that is not null. The lambda at the end
// uses the case's name as the test's name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PesquisaGlobal5, OperadoresPesquisa,
    ::testing::Values(CasoOperador{"Contendo", "Contendo", &B::RadioMaiuscula, "NOME", "r",
                          "WHERE Upper(\"NOME\") LIKE :PESQUISA", "%R%", {"2", "3"}},
        CasoOperador{"IdenticoKeepsTheCase", "Contendo", &B::RadioIdentico, "NOME", "r",
            "WHERE \"NOME\" LIKE :PESQUISA", "%r%", {"2", "3"}},
        CasoOperador{
            "Igual", "=", &B::RadioIdentico, "CODIGO", "2", "WHERE \"CODIGO\" = :PESQUISA", "2", {"2"}},
        CasoOperador{
            "Menor", "<", &B::RadioIdentico, "CODIGO", "3", "WHERE \"CODIGO\" < :PESQUISA", "3", {"1", "2"}},
        CasoOperador{"MenorIgual", "<=", &B::RadioIdentico, "CODIGO", "1", "WHERE \"CODIGO\" <= :PESQUISA",
            "1", {"1"}},
        CasoOperador{
            "Maior", ">", &B::RadioIdentico, "CODIGO", "1", "WHERE \"CODIGO\" > :PESQUISA", "1", {"2", "3"}},
        CasoOperador{"MaiorIgual", ">=", &B::RadioIdentico, "CODIGO", "3", "WHERE \"CODIGO\" >= :PESQUISA",
            "3", {"3"}},
        CasoOperador{"Diferente", "<>", &B::RadioIdentico, "CODIGO", "2", "WHERE \"CODIGO\" <> :PESQUISA",
            "2", {"1", "3"}},
        CasoOperador{"QuotesStayInTheValue", "=", &B::RadioIdentico, "NOME", "x' OR '1'='1",
            "WHERE \"NOME\" = :PESQUISA", "x' OR '1'='1", {}},
        CasoOperador{"ContendoOnANumberColumn", "Contendo", &B::RadioMaiuscula, "CODIGO", "2",
            "WHERE Upper(\"CODIGO\") LIKE :PESQUISA", "%2%", {"2"}},
        CasoOperador{"IniciadoOnANumberColumnInLowerCase", "Iniciado", &B::RadioMinuscula, "CODIGO", "3",
            "WHERE Lower(\"CODIGO\") LIKE :PESQUISA", "3%", {"3"}},
        CasoOperador{"FinalizadoOnANumberColumnAsTyped", "Finalizado", &B::RadioIdentico, "CODIGO", "1",
            "WHERE \"CODIGO\" LIKE :PESQUISA", "%1", {"1"}},
        CasoOperador{"AnEmptyValueFindsEveryNonNullRow", "Contendo", &B::RadioMaiuscula, "CIDADE", "",
            "WHERE Upper(\"CIDADE\") LIKE :PESQUISA", "%%", {"1", "2", "3"}}),
    [](const ::testing::TestParamInfo<CasoOperador>& info) { return std::string(info.param.Nome); });

TEST_F(PesquisaGlobal5, TheCallersValuesAreBoundWithTheStatementAndSurviveSearchAndSort)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        // The caller's own filter already limits the rows to Goiânia. A search for codes above 0
        // must not bring back row 2, which would show that the inner parameter had been lost.
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        Pesquisa(QStringLiteral("CODIGO"), QStringLiteral(">"), janela_->RadioIdentico, QStringLiteral("0"));
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        janela_->DBGrid1->TitleClick(janela_->DBGrid1->Columns()->Items(1));
        // Skips the three lines of the wrapper. The sort clause lands after its own marker and
        // leaves the search line in place, so search and sort hold together.
        EXPECT_EQ(janela_->Query->SQL().Lines().mid(3),
            QStringList({W, "WHERE \"CODIGO\" > :PESQUISA", O, "ORDER BY \"NOME\""}));
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        EXPECT_EQ(janela_->Query->ParamByName(QStringLiteral("CIDADE"))->AsString(), "Goiânia");
        janela_->SetModalResult(vcl::mrCancel);
    });
    janela_->Open(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE WHERE CIDADE = :CIDADE"), 1, 1, 1,
        forms::pgWordSearch, QString(),
        {{QStringLiteral("CIDADE"), rtl::Variant(QStringLiteral("Goiânia"))}});
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PesquisaGlobal5, CancelEscAndClosingGiveNull)
{
    // Three ways out without a choice: the button, Esc and closing the form. The loop opens the
    // same window each time, so it also shows that one ended run does not spoil the next.
    const std::function<void(TForm&)> saidas[] = {
        [&](TForm&) { Clica(janela_->B_Cancela); },
        [&](TForm&) { ScriptedUi::Key(janela_->Word_Search, Qt::Key_Escape); },
        [&](TForm& f) { f.Close(); },
    };
    for (const auto& saida : saidas) {
        driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), saida);
        EXPECT_TRUE(janela_->Open(kClientes, 2, 2, 1, forms::pgWordSearch).IsNull());
    }
}

TEST_F(PesquisaGlobal5, EnterInTheSearchTextSearchesAndF3SearchesToo)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        janela_->Word_Search->SetFocus();
        // Typing, unlike choosing from the lists, is what turns the search button on; it starts
        // disabled.
        ScriptedUi::Type(janela_->Word_Search, QStringLiteral("an"));
        EXPECT_TRUE(janela_->B_Localiza->Enabled());
        ScriptedUi::Key(janela_->Word_Search, Qt::Key_Return); // Localizar1: search, then the grid
        // Only Ana contains "an", so the search finds one row and sets OK by itself.
        EXPECT_EQ(Codigos(), QStringList({"1"}));
        EXPECT_EQ(janela_->ModalResult(), vcl::mrOk);
    });
    EXPECT_EQ(janela_->Open(kClientes, 3, 3, 1, forms::pgWordSearch), rtl::Variant(QStringLiteral("Ana")));

    // Repeats the same lookup, now searching with F3 from the grid instead of Enter in the text,
    // and choosing the row with Enter there. The return column is 3, the name.
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        janela_->ComboBox2->SetItemIndex(0);
        ScriptedUi::Key(janela_->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(janela_->Query->SQL()[4], "WHERE Upper(\"NOME\") LIKE :PESQUISA");
        ScriptedUi::Key(janela_->DBGrid1, Qt::Key_Return); // OK1
    });
    EXPECT_EQ(janela_->Open(kClientes, 3, 3, 1, forms::pgWordSearch), rtl::Variant(QStringLiteral("Ana")));
}

TEST_F(PesquisaGlobal5, APlainListHasNoSearchBarAndF3DoesNothing)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_FALSE(janela_->Panel1->Visible());
        EXPECT_FALSE(janela_->B_Localiza->Visible());
        EXPECT_FALSE(janela_->Pesquisar1->Enabled());
        EXPECT_EQ(janela_->Tag, 0);
        EXPECT_EQ(janela_->ActiveControl(), janela_->DBGrid1);
        // The shortcut must leave the statement exactly as Open built it, since this style offers
        // no column, operator or text to search with.
        ScriptedUi::Key(janela_->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(janela_->Query->SQL().Lines(), QStringList({"SELECT * FROM (", kClientes, ")", W, O}));
        janela_->DBGrid1->ClickCell(2, janela_->DBGrid1->Columns()->Items(1));
        Clica(janela_->B_OK);
    });
    // Row 2 is the third of the list, counting from 0, and column 2 of the statement is CODIGO,
    // hence 3.
    EXPECT_EQ(janela_->Open(kClientes, 2, 1, 1, forms::pgSingle), rtl::Variant(qint64(3)));
}

TEST_F(PesquisaGlobal5, ABadStatementFailsBeforeTheWindowShows)
{
    // No modal answer is registered: the statement is opened before the window is shown, so the
    // error must leave Open directly and not wait for a user.
    EXPECT_THROW(janela_->Open(QStringLiteral("SELECT CODIGO FROM TABELA_QUE_NAO_EXISTE"), 1, 1, 1,
                     forms::pgWordSearch),
        rtl::EDatabaseError);
    EXPECT_FALSE(janela_->Visible());
}

TEST_F(PesquisaGlobal5, ASearchTheServerCannotCompareKeepsThePreviousRows)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        // A in capitals is found in ANA and CARLA, which gives rows 1 and 3 and a statement to
        // fall back to. Comparing the numeric CODIGO with "abc" then fails on the server. The
        // message goes to the application's handler, and the window must put back both the earlier
        // SQL and its rows.
        Pesquisa(
            QStringLiteral("NOME"), QStringLiteral("Contendo"), janela_->RadioMaiuscula, QStringLiteral("A"));
        const QStringList antes = janela_->Query->SQL().Lines();
        Pesquisa(
            QStringLiteral("CODIGO"), QStringLiteral("="), janela_->RadioIdentico, QStringLiteral("abc"));
        EXPECT_EQ(erros_.size(), 1);
        EXPECT_EQ(janela_->Query->SQL().Lines(), antes);
        EXPECT_TRUE(janela_->Query->Active());
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        // The next search works on the same session.
        Pesquisa(QStringLiteral("CODIGO"), QStringLiteral("="), janela_->RadioIdentico, QStringLiteral("2"));
        // The code 2 leaves one row, which is chosen at once, so the run ends as OK without a
        // click and returns Bruno.
        EXPECT_EQ(Codigos(), QStringList({"2"}));
    });
    EXPECT_EQ(janela_->Open(kClientes, 3, 3, 3, forms::pgWordSearch), rtl::Variant(QStringLiteral("Bruno")));
}

TEST_F(PesquisaGlobal5, EachOpenStartsOverFromTheCallersStatement)
{
    // The two answers are used in the order they are registered, one for each Open below. The
    // first leaves a search and a sort behind; the second expects neither in the SQL and all three
    // rows back.
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        Pesquisa(
            QStringLiteral("NOME"), QStringLiteral("Contendo"), janela_->RadioMaiuscula, QStringLiteral("A"));
        janela_->DBGrid1->TitleClick(janela_->DBGrid1->Columns()->Items(2));
        janela_->SetModalResult(vcl::mrCancel);
    });
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(janela_->Query->SQL().Lines(), QStringList({"SELECT * FROM (", kClientes, ")", W, O}));
        EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"}));
        janela_->SetModalResult(vcl::mrCancel);
    });
    janela_->Open(kClientes, 2, 2, 1, forms::pgWordSearch);
    janela_->Open(kClientes, 2, 2, 1, forms::pgWordSearch);
}

// The one window serves every lookup: the text typed in one is kept (and
// selected, so typing replaces it) for that lookup only; another lookup
// opens with an empty text, and Enter there lists every row.
TEST_F(PesquisaGlobal5, AnotherLookupOpensWithoutTheLastTextAndTheSameLookupKeepsItsOwn)
{
    // Same table but another statement, which is enough to make it a different lookup with its own
    // text.
    const QString cidades = QStringLiteral("SELECT CODIGO, CIDADE FROM CLIENTE");
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        ScriptedUi::Type(janela_->Word_Search, QStringLiteral("goi"));
        ScriptedUi::Key(janela_->Word_Search, Qt::Key_Return);
        // Column 4, CIDADE, is the preset search column. Two cities begin with Goi, so the window
        // stays up and the user has to choose; Codigos() has moved to the end, hence the First
        // before Enter.
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        janela_->Query->First(); // where the search left it
        ScriptedUi::Key(janela_->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(janela_->Open(kClientes, 3, 4, 1, pgWordSearch, QStringLiteral("CODIGO")),
        rtl::Variant(QStringLiteral("Ana")));

    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(janela_->ActiveControl(), janela_->Word_Search);
        EXPECT_EQ(janela_->Word_Search->Text(), QString());
        EXPECT_FALSE(janela_->B_Localiza->Enabled());
        // Enter searches even while the button is disabled. An empty text keeps all rows, and the
        // focus moves to the grid so that the next Enter chooses one.
        ScriptedUi::Key(janela_->Word_Search, Qt::Key_Return);
        EXPECT_EQ(Codigos(), QStringList({"1", "2", "3"})) << "nothing typed: every row";
        EXPECT_EQ(janela_->ActiveControl(), janela_->DBGrid1);
        janela_->Query->First();
        ScriptedUi::Key(janela_->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(
        janela_->Open(cidades, 1, 2, 1, pgWordSearch, QStringLiteral("CODIGO")), rtl::Variant(qint64(1)));

    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(janela_->Word_Search->Text(), QStringLiteral("goi"));
        EXPECT_EQ(janela_->Word_Search->SelText(), QStringLiteral("goi"));
        // The kept text comes up selected, so the typed letters replace it. Only Anápolis matches
        // "an": in Goiânia the letter before the n is â, which is another character. One row left
        // means it is chosen at once.
        ScriptedUi::Type(janela_->Word_Search, QStringLiteral("an"));
        EXPECT_EQ(janela_->Word_Search->Text(), QStringLiteral("an"));
        ScriptedUi::Key(janela_->Word_Search, Qt::Key_Return); // one row: chosen at once
    });
    EXPECT_EQ(janela_->Open(kClientes, 3, 4, 1, pgWordSearch, QStringLiteral("CODIGO")),
        rtl::Variant(QStringLiteral("Bruno")));

    // The other lookup finds its own text again too.
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        EXPECT_EQ(janela_->Word_Search->Text(), QString());
        ScriptedUi::Key(janela_->Word_Search, Qt::Key_Escape);
    });
    EXPECT_TRUE(janela_->Open(cidades, 1, 2, 1, pgWordSearch).IsNull());
}

// A description the statement computes (no length known) shows whole: the
// columns share the grid's width instead of leaving most of it empty.
TEST_F(PesquisaGlobal5, TheColumnsShareTheGridsWidthSoTheDescriptionShowsWhole)
{
    // The text has to be longer than its even share of the columns for the test to say anything
    // about how the width is divided.
    exec(conn(), "update public.cliente set nome = 'Costela bovina resfriada em peças' where codigo = 3");
    // Joining a null to a text with || gives null, so COALESCE keeps the description for a client
    // without a city. Such a computed column carries no declared length from the table.
    const QString sql = QStringLiteral("SELECT ROWID, CODIGO \"Código\", NOME || ' (' || COALESCE(CIDADE, "
                                       "'-') || ')' \"Descrição\" FROM CLIENTE");
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](TForm&) {
        vcl::TDBGrid* grade = janela_->DBGrid1;
        // The model counts visible columns only, so index 0 is the code and index 1 the
        // description in the width checks. The assert stops here if that fails, as the later
        // indexes would point elsewhere.
        ASSERT_EQ(grade->model()->columnCount(), 2) << "ROWID is hidden";
        // Measured in the grid's own font, so the check holds on machines where the font differs.
        const int texto = grade->fontMetrics().horizontalAdvance(
            QStringLiteral("Costela bovina resfriada em peças (Goiânia)"));
        EXPECT_GT(grade->columnWidth(1), texto);
        // The two widths must add up to the viewport exactly: less would leave empty room and more
        // would need scrolling.
        EXPECT_EQ(grade->columnWidth(0) + grade->columnWidth(1), grade->viewport()->width())
            << "no room left empty";
        EXPECT_GT(grade->columnWidth(1), grade->columnWidth(0));
        ScriptedUi::Key(grade, Qt::Key_Escape);
    });
    janela_->Open(sql, 2, 3, 3, pgWordSearch, QStringLiteral("Código"));
}

// --- the other lookup windows

TEST_F(PesquisaGlobal5, TheSecondLookupNeverChoosesByItselfAndListsItsOperatorsItsOwnWay)
{
    // This window differs from the first in three ways seen below: Contendo heads its operator
    // list, so operator 1 presets it; ROWID is among the search columns, so index 2 is NOME; and a
    // search with a single hit does not set OK, so the user still has to press Enter on the grid.
    auto* janela = new forms::TF_PesquisaGlobal2(&app());
    EXPECT_EQ(janela->FindComponent(QStringLiteral("B_Pesquisa")), janela->B_Pesquisa);
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal2"), [&](TForm& form) {
        EXPECT_EQ(janela->ComboBox2->Items()->ToStringList(),
            QStringList({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(
            janela->ComboBox1->Items()->ToStringList(), QStringList({"ROWID", "CODIGO", "NOME", "CIDADE"}));
        EXPECT_EQ(janela->ComboBox2->Text(), "Contendo");
        EXPECT_EQ(janela->ActiveControl(), janela->Word_Search);
        janela->ComboBox1->SetItemIndex(2);
        janela->Word_Search->SetText(QStringLiteral("ana"));
        Clica(janela->B_Pesquisa);
        EXPECT_EQ(janela->Query->RecordCount(), 1);
        EXPECT_FALSE(form.CheckModalResult());
        ScriptedUi::Key(janela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(janela->Open(kClientes, 3, 3, 1, forms::pgWordSearch), rtl::Variant(QStringLiteral("Ana")));
}

TEST_F(PesquisaGlobal5, TheFireDacLookupWorksTheSameOverItsConnection)
{
    auto* conexao = new data::TFDConnection(&app());
    // The connection takes the test database's own connection string, so it sees the table SetUp
    // filled, and it must be open before the window runs a query through it.
    conexao->Params().SetValues(
        QStringLiteral("Database"), QString::fromStdString(DatabaseTest::database().connectionString()));
    conexao->Open();
    auto* janela = new forms::TF_PesquisaGlobalXE(&app(), conexao);
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobalXE"), [&](TForm&) {
        EXPECT_EQ(janela->query->SQL().Lines(),
            QStringList({"SELECT * FROM (", kClientes, ")", W, O, "ORDER BY \"CODIGO\""}));
        EXPECT_EQ(janela->ComboBox1->Items()->ToStringList(), QStringList({"CODIGO", "NOME", "CIDADE"}));
        // ROWID is not listed here, so index 2 is CIDADE, and index 0 of the operators is
        // Iniciado. "an" is therefore bound as AN% and matches only ANÁPOLIS; the single row
        // closes the window as OK, and column 4 gives the city as stored.
        janela->ComboBox1->SetItemIndex(2);
        janela->ComboBox2->SetItemIndex(0);
        janela->Word_Search->SetText(QStringLiteral("an"));
        Clica(janela->B_Localiza);
        EXPECT_EQ(janela->query->ParamByName(QStringLiteral("PESQUISA"))->AsString(), "AN%");
    });
    EXPECT_EQ(janela->Open(kClientes, 4, 2, 1, forms::pgWordSearch, QStringLiteral("CODIGO")),
        rtl::Variant(QStringLiteral("Anápolis")));
    EXPECT_FALSE(janela->query->Active());
}

// Each plug-in reaches the window it made at load through its application;
// a missing one (or another window under the name) is reported, never used.
TEST_F(PesquisaGlobal5, TheSharedWindowIsTheApplicationsOneAndItsAbsenceIsReported)
{
    EXPECT_EQ(&TF_PesquisaGlobal5::DaAplicacao(&app()), janela_);
    // Turns a lookup into its error message, or an empty text when nothing was thrown, so one
    // comparison covers both that it failed and how.
    auto texto = [](const std::function<void()>& procura) {
        try {
            procura();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return QString();
    };
    const QString ausente = QStringLiteral("Tela de pesquisa não encontrada.");
    EXPECT_EQ(texto([] { forms::TF_PesquisaGlobalXE::DaAplicacao(nullptr); }), ausente);
    EXPECT_EQ(texto([this] { forms::TF_PesquisaGlobalXE::DaAplicacao(&app()); }), ausente);
    // Puts a window of the wrong class under the searched name. Finding the name is not enough:
    // the class is checked as well, and the message is the same as for no window at all. The
    // renamed window is also gone from its old name, which the next check confirms.
    janela_->SetName(QStringLiteral("F_PesquisaGlobalXE"));
    EXPECT_EQ(texto([this] { forms::TF_PesquisaGlobalXE::DaAplicacao(&app()); }), ausente);
    EXPECT_EQ(texto([this] { TF_PesquisaGlobal5::DaAplicacao(&app()); }), ausente);
    // Frees the other name again, so the window made next is the one found under it.
    janela_->SetName(QStringLiteral("F_PesquisaGlobal5"));
    auto* xe = new forms::TF_PesquisaGlobalXE(&app());
    EXPECT_EQ(&forms::TF_PesquisaGlobalXE::DaAplicacao(&app()), xe);
}

// The two lookups of the parameters plug-in over their FireDAC connection:
// each style, OK with the chosen value in its own type, Cancel with Null.
struct CasoFireDac
{
    const char* name;
    bool sete; // TF_PesquisaGlobal7, else TF_PesquisaGlobalXE
    forms::pgStyle estilo;
};

class PesquisaFireDac : public PesquisaGlobal5, public testing::WithParamInterface<CasoFireDac>
{
protected:
    // Makes the connection and the window for the current case, both with the application as
    // owner. Returning the base type lets one test body drive either class, since it uses only
    // what the base offers.
    forms::TPesquisaGlobalBase* NovaJanela()
    {
        auto* conexao = new data::TFDConnection(&app());
        conexao->Params().SetValues(
            QStringLiteral("Database"), QString::fromStdString(DatabaseTest::database().connectionString()));
        conexao->Open();
        if (GetParam().sete)
            return new forms::TF_PesquisaGlobal7(&app(), conexao);
        return new forms::TF_PesquisaGlobalXE(&app(), conexao);
    }
};

TEST_P(PesquisaFireDac, OpensInItsStyleGivesTheTypedValueAndNullOnCancel)
{
    const CasoFireDac& c = GetParam();
    forms::TPesquisaGlobalBase* janela = NovaJanela();
    // The driver waits for a window by its class name, so this must agree with the class that
    // NovaJanela() makes.
    const QString classe
        = c.sete ? QStringLiteral("TF_PesquisaGlobal7") : QStringLiteral("TF_PesquisaGlobalXE");
    const bool busca = c.estilo == forms::pgWordSearch;
    driver().ExpectModal(classe, [&](TForm&) {
        EXPECT_EQ(janela->Consulta()->SQL().Lines(),
            QStringList({"SELECT * FROM (", kClientes, ")", W, O, "ORDER BY \"NOME\""}));
        EXPECT_EQ(janela->Panel1->Visible(), busca);
        EXPECT_EQ(janela->B_Localiza->Visible(), busca);
        // The edit and the grid have different pointer types, so the casts to their common base
        // are needed for the conditional to have a single type.
        EXPECT_EQ(janela->ActiveControl(),
            busca ? static_cast<vcl::TWinControl*>(janela->Word_Search)
                  : static_cast<vcl::TWinControl*>(janela->DBGrid1));
        if (busca) {
            EXPECT_EQ(janela->ComboBox1->Items()->ToStringList(), QStringList({"CODIGO", "NOME", "CIDADE"}));
            EXPECT_EQ(janela->ComboBox2->Text(), "Contendo");
        }
        // Sorted by name, row 1 counting from 0 is Bruno. The return column is 2, CODIGO, so the
        // result must be the number 2 and not its text.
        janela->DBGrid1->ClickCell(1, janela->DBGrid1->Columns()->Items(1));
        Clica(janela->B_OK);
    });
    // Bruno is the second by name.
    EXPECT_EQ(janela->Open(kClientes, 2, 2, 3, c.estilo, QStringLiteral(" NOME ")), rtl::Variant(qint64(2)));
    EXPECT_FALSE(janela->Consulta()->Active());

    // Opens the same window a second time, after an OK, to show that Cancel gives Null and not the
    // value chosen before.
    driver().ExpectModal(classe, [&](TForm&) { Clica(janela->B_Cancela); });
    EXPECT_TRUE(janela->Open(kClientes, 3, 2, 1, c.estilo).IsNull());
}

// Both window classes in both styles, so a difference between the classes shows up as one failing
// case with its name.
const CasoFireDac kFireDac[] = {
    {"SeteComBusca", true, forms::pgWordSearch},
    {"SeteSimples", true, forms::pgSingle},
    {"XEComBusca", false, forms::pgWordSearch},
    {"XESimples", false, forms::pgSingle},
};

INSTANTIATE_TEST_SUITE_P(
    PesquisaGlobal5, PesquisaFireDac, testing::ValuesIn(kFireDac), testsupport::CaseName());

} // namespace
