/*
 * Runs an edit window derived from TF_DetailGrid5 against database tables and checks what it
 * saves, deletes, asks and locks. The fixture opens a list of three customers and builds the
 * window over the same dataset, so edits, grid and base class share one current row and one cache
 * of changes. NovoRegistro, AlteraRegistro and ConsultaRegistro return once the window has closed,
 * so a test first scripts the modal steps and the answers to messages and then makes the call.
 * After it the dataset, the transaction and the stored rows must agree.
 */
#include "FrameworkFixture.h"
#include "support/QtPrinters.h"
#include "support/Clica.h"

#include "framework/C_DetailGrid5.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/Query.h"
#include "lang/LangDispatcher.h"
#include "lang/LangTable.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <optional>

using kalder2::TF_DetailGrid5;
using testsupport::ScriptedUi;
using vcl::TForm;

namespace {

// An edit window the way the system derives them: data edits on the list's
// data source, a memo, a grid, a button of its own, and its own OnShow that
// calls the base first.
class TF_ClienteDetalhe : public TF_DetailGrid5
{
public:
    // Created comes last so that it meets the finished window. The base constructor has already
    // made ToolBar1, which B_Extra needs as its parent.
    TF_ClienteDetalhe(rtl::TComponent* owner, data::TDataSource* lista)
        : TF_DetailGrid5(owner)
    {
        E_Codigo = new vcl::TDBEdit(this);
        E_Codigo->SetName(QStringLiteral("E_Codigo"));
        E_Nome = new vcl::TDBEdit(this);
        E_Nome->SetName(QStringLiteral("E_Nome"));
        M_Obs = new vcl::TMemo(this);
        M_Obs->SetName(QStringLiteral("M_Obs"));
        Grade = new vcl::TDBGrid(this);
        Grade->SetName(QStringLiteral("Grade"));
        B_Extra = new vcl::TSpeedButton(this);
        B_Extra->SetName(QStringLiteral("B_Extra"));

        for (vcl::TDBEdit* e : {E_Codigo, E_Nome}) {
            e->SetDataSource(lista);
            e->SetParent(this);
        }
        E_Codigo->SetDataField(QStringLiteral("CODIGO"));
        E_Nome->SetDataField(QStringLiteral("NOME"));
        M_Obs->SetParent(this);
        // No columns are added here: the tests index those the grid gets from the dataset's
        // fields, so 0 is CODIGO and 1 is NOME.
        Grade->SetDataSource(lista);
        Grade->SetParent(this);
        B_Extra->SetParent(ToolBar1);
        SetActiveControl(E_Codigo);
        // An assigned OnShow is the single handler, so FormShow must be called from it. Mostrado
        // then counts the runs, including the one that B_Novo starts itself.
        OnShow = [this](vcl::TObject* s) {
            FormShow(s);
            ++Mostrado;
        };
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_ClienteDetalhe"); }

    vcl::TDBEdit* E_Codigo;
    vcl::TDBEdit* E_Nome;
    vcl::TMemo* M_Obs;
    vcl::TDBGrid* Grade;
    vcl::TSpeedButton* B_Extra;
    int Mostrado = 0;
};

using testsupport::Clica;

class DetailGrid5 : public frameworktest::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        lista_ = ListaClientes(&app());
        fonte_ = new data::TDataSource(&app());
        fonte_->SetDataSet(lista_);
        lista_->Open();
        janela_ = new TF_ClienteDetalhe(&app(), fonte_);
        // Errors from event handlers end here instead of in a dialog, so a test can tell one
        // failure from none or from a silent abort.
        app().OnException = [this](vcl::TObject*, const rtl::Exception& e) { erros_ << e.Message(); };
    }

    // Types into a data edit and leaves it, as a user does.
    void Digita(vcl::TDBEdit* edit, const QString& texto, vcl::TWinControl* proximo)
    {
        edit->SetFocus();
        // Selecting everything lets the typed text replace the old value; without it "Bruna" would
        // be added to "Bruno".
        edit->SelectAll();
        ScriptedUi::Type(edit, texto);
        // A data edit hands its text to the field when it loses the focus, so proximo must be
        // another control.
        proximo->SetFocus();
    }

    // Counts through seen, which looks from outside the window's transaction: rows written but not
    // yet committed are missing from it.
    std::string Contagem() { return seen("select count(*) from cliente"); }

    data::TQuery* lista_ = nullptr;
    data::TDataSource* fonte_ = nullptr;
    TF_ClienteDetalhe* janela_ = nullptr;
    QStringList erros_;
};

TEST_F(DetailGrid5, NovoRegistroSavesTheNewRowInATransactionThatOthersSee)
{
    // OnCommit gets true for a delete and false for a save; collecting the values also shows how
    // many times it ran.
    QList<bool> commits;
    janela_->OnCommit = [&](bool excluindo) {
        commits << excluindo;
        // Inside the transaction: written on the session, not yet committed.
        EXPECT_EQ(Contagem(), "3");
    };
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        EXPECT_EQ(lista_->State(), data::dsInsert);
        EXPECT_EQ(janela_->ActiveControl(), janela_->E_Codigo);
        Digita(janela_->E_Codigo, QStringLiteral("4"), janela_->E_Nome);
        Digita(janela_->E_Nome, QStringLiteral("Dani"), janela_->E_Codigo);
        Clica(janela_->B_Grava);
    });
    janela_->NovoRegistro(lista_);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(commits, QList<bool>({false}));
    EXPECT_EQ(seen("select nome from cliente where codigo = 4"), "Dani");
    EXPECT_EQ(lista_->State(), data::dsBrowse);
    EXPECT_FALSE(lista_->UpdatesPending());
    EXPECT_FALSE(database()->InTransaction());
}

TEST_F(DetailGrid5, B_NovoSavesAndStartsTheNextRowRunningOnShowAgain)
{
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        EXPECT_EQ(janela_->Mostrado, 1);
        lista_->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(4);
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Dani"));
        // One click does three things: it saves the row, starts another insert and runs OnShow
        // again, without closing the window.
        Clica(janela_->B_Novo);
        EXPECT_EQ(janela_->Mostrado, 2);
        EXPECT_EQ(lista_->State(), data::dsInsert);
        EXPECT_EQ(seen("select nome from cliente where codigo = 4"), "Dani");
        Clica(janela_->B_Sair);
    });
    // The second new row was left empty but its insert counts as a change.
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo)
            .Icon(vcl::mtConfirmation)
            .Buttons({vcl::mbYes, vcl::mbNo, vcl::mbCancel}));
    // Fills CIDADE in each new row, including the second one that nobody touches. In the test of
    // the update rights, where this handler is not set, an untouched new row closes without a
    // question.
    lista_->OnNewRecord = [](data::TDataSet* d) {
        d->FieldByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiás"));
    };
    janela_->NovoRegistro(lista_);
    EXPECT_EQ(Contagem(), "4");
    EXPECT_EQ(lista_->RecordCount(), 4);
    EXPECT_EQ(lista_->State(), data::dsBrowse);
}

// The three answers to the close question.
struct CasoFechar
{
    const char* Nome;
    vcl::TModalResult Resposta;
    bool FicaAberta;
    std::string NomeGravado; // "" when nothing was saved
};

void PrintTo(const CasoFechar& c, std::ostream* os)
{
    *os << c.Nome;
}

class FecharComAlteracao : public DetailGrid5, public ::testing::WithParamInterface<CasoFechar>
{
};

TEST_P(FecharComAlteracao, TheAnswerSavesDiscardsOrKeepsTheWindowOpen)
{
    const CasoFechar& c = GetParam();
    lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(2));
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        Digita(janela_->E_Nome, QStringLiteral("Bruna"), janela_->E_Codigo);
        ScriptedUi::Key(janela_, Qt::Key_Escape); // Sair1 clicks B_Sair
        // CheckModalResult runs the close and tells whether the window may go; Cancel turns it
        // down and leaves the row in edit with the typed name.
        EXPECT_EQ(form.CheckModalResult(), !c.FicaAberta);
        if (c.FicaAberta) {
            EXPECT_EQ(lista_->State(), data::dsEdit);
            EXPECT_EQ(janela_->E_Nome->Text(), "Bruna");
            // A window left open would keep the modal call from returning, so the script closes it
            // itself, which brings up the question a second time.
            form.SetModalResult(vcl::mrCancel);
        }
    });
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.Resposta)
            .Icon(vcl::mtConfirmation)
            .Buttons({vcl::mbYes, vcl::mbNo, vcl::mbCancel}));
    // Queued after the first question, since the answers are used in the order they were given.
    if (c.FicaAberta) // closing at the end of the script asks again
        driver().ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(
        seen("select nome from cliente where codigo = 2"), c.NomeGravado.empty() ? "Bruno" : c.NomeGravado);
    EXPECT_EQ(lista_->FieldByName(QStringLiteral("NOME"))->AsString(),
        c.NomeGravado.empty() ? QStringLiteral("Bruno") : QString::fromStdString(c.NomeGravado));
    EXPECT_EQ(lista_->State(), data::dsBrowse);
    EXPECT_FALSE(lista_->UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(DetailGrid5, FecharComAlteracao,
    ::testing::Values(CasoFechar{"Yes", vcl::mrYes, false, "Bruna"}, CasoFechar{"No", vcl::mrNo, false, ""},
        CasoFechar{"Cancel", vcl::mrCancel, true, ""}),
    [](const ::testing::TestParamInfo<CasoFechar>& info) { return std::string(info.param.Nome); });

// Yes on the close question saves; a save that fails keeps the window open on the row.
TEST_F(DetailGrid5, YesOnTheCloseQuestionWhenTheSaveFailsKeepsTheWindowOpen)
{
    lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(2));
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        Digita(janela_->E_Codigo, QStringLiteral("1"), janela_->E_Nome); // taken
        ScriptedUi::Key(janela_, Qt::Key_Escape);
        EXPECT_FALSE(form.CheckModalResult()); // the close runs: question, save, failure
        // The key clash is reported once; after it the row is back in edit and the transaction is
        // over, so the code could still be corrected.
        EXPECT_EQ(erros_.size(), 1);
        EXPECT_EQ(lista_->State(), data::dsEdit);
        EXPECT_FALSE(database()->InTransaction());
        form.SetModalResult(vcl::mrCancel);
    });
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    // Same text, two answers: Yes starts the save that fails, No lets the forced close throw the
    // change away.
    driver().ExpectMessage(pergunta, vcl::mrYes);
    driver().ExpectMessage(pergunta, vcl::mrNo); // closing at the end of the script asks again
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(seen("select string_agg(codigo::text, ',' order by codigo) from cliente"), "1,2,3");
    EXPECT_EQ(lista_->State(), data::dsBrowse);
}

TEST_F(DetailGrid5, ARowEditedBackToItsFirstValuesClosesWithoutAQuestion)
{
    // Row 1 is current after the open and is called Ana. The comparison is by value: the field has
    // been written twice yet holds its first value, so no message is scripted and none may come.
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        Digita(janela_->E_Nome, QStringLiteral("Outra"), janela_->E_Codigo);
        Digita(janela_->E_Nome, QStringLiteral("Ana"), janela_->E_Codigo);
        Clica(janela_->B_Sair);
    });
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(lista_->State(), data::dsBrowse);
    EXPECT_EQ(seen("select nome from cliente where codigo = 1"), "Ana");
}

TEST_F(DetailGrid5, ABeforePostRuleThatAbortsLeavesTheRowToBeCorrectedAndSavedAgain)
{
    // Abort raises the silent exception: the post stops, but no message reaches OnException, which
    // is why erros_ is expected to stay empty.
    lista_->BeforePost = [](data::TDataSet* d) {
        if (d->FieldByName(QStringLiteral("CIDADE"))->IsNull())
            rtl::Abort();
    };
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        lista_->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(4);
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Dani"));
        Clica(janela_->B_Grava);
        EXPECT_FALSE(form.CheckModalResult()); // still open, nothing shown
        // The stop comes before the row is posted, so it is still an insert; the failed write in
        // the next test leaves it as dsEdit.
        EXPECT_EQ(lista_->State(), data::dsInsert);
        EXPECT_FALSE(database()->InTransaction());
        EXPECT_EQ(Contagem(), "3");
        lista_->FieldByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Rio Verde"));
        Clica(janela_->B_Grava);
    });
    janela_->NovoRegistro(lista_);
    EXPECT_TRUE(erros_.isEmpty());
    EXPECT_EQ(seen("select cidade from cliente where codigo = 4"), "Rio Verde");
}

TEST_F(DetailGrid5, AFailedWriteRollsBackAndReturnsToEditing)
{
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        // CODIGO 1 belongs to Ana, so the post into the cache goes through and it is the database
        // that refuses the row.
        lista_->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(1); // taken
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Dani"));
        Clica(janela_->B_Grava);
        EXPECT_EQ(erros_.size(), 1);
        EXPECT_FALSE(form.CheckModalResult());
        // The row is already posted into the cache, so editing goes on as dsEdit and no longer as
        // dsInsert. The later save must still insert it, which the keys 1,2,3,5 show.
        EXPECT_EQ(lista_->State(), data::dsEdit);
        EXPECT_FALSE(database()->InTransaction());
        lista_->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(5);
        Clica(janela_->B_Grava);
    });
    janela_->NovoRegistro(lista_);
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_EQ(seen("select string_agg(codigo::text, ',' order by codigo) from cliente"), "1,2,3,5");
}

TEST_F(DetailGrid5, AnErrorInOnCommitUndoesTheWrite)
{
    // Thrown after the write and before the commit, so the rollback has a real change to undo.
    janela_->OnCommit = [](bool) { throw rtl::Exception(QStringLiteral("observação não gravada")); };
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Ana Maria"));
        Clica(janela_->B_Grava);
        EXPECT_FALSE(form.CheckModalResult());
        // With the window still open and the name still changed, the forced close asks, and No
        // restores Ana.
        form.SetModalResult(vcl::mrCancel);
    });
    driver().ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(erros_, QStringList({"observação não gravada"}));
    EXPECT_EQ(scalar("select nome from cliente where codigo = 1"), "Ana");
    EXPECT_EQ(lista_->FieldByName(QStringLiteral("NOME"))->AsString(), "Ana");
}

TEST_F(DetailGrid5, ATransactionTheCallerStartedIsCommittedByTheSave)
{
    // The save takes over a transaction that is already open and commits it, so whatever the
    // caller did in it before becomes permanent as well.
    database()->StartTransaction();
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Ana Paula"));
        Clica(janela_->B_Grava);
    });
    janela_->AlteraRegistro(lista_);
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(seen("select nome from cliente where codigo = 1"), "Ana Paula");
}

TEST_F(DetailGrid5, AnExitCheckThatFailsStopsTheSaveAndGivesTheFocusBack)
{
    // A speed button takes no focus, so clicking B_Grava would not leave the edit by itself; the
    // save has to run this check first, or X would be stored unchecked.
    janela_->E_Nome->OnExit = [](vcl::TObject*) { throw rtl::Exception(QStringLiteral("Nome inválido")); };
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        lista_->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(4);
        janela_->E_Nome->SetFocus();
        ScriptedUi::Type(janela_->E_Nome, QStringLiteral("X"));
        Clica(janela_->B_Grava);
        EXPECT_EQ(erros_, QStringList({"Nome inválido"}));
        EXPECT_FALSE(form.CheckModalResult());
        EXPECT_EQ(lista_->State(), data::dsInsert);
        // The edit wrote its text, the handler is back, the focus too.
        EXPECT_EQ(lista_->FieldByName(QStringLiteral("NOME"))->AsString(), "X");
        EXPECT_EQ(janela_->ActiveControl(), janela_->E_Nome);
        EXPECT_TRUE(bool(janela_->E_Nome->OnExit));
        janela_->E_Nome->OnExit = nullptr;
        Clica(janela_->B_Grava);
    });
    janela_->NovoRegistro(lista_);
    EXPECT_EQ(seen("select nome from cliente where codigo = 4"), "X");
}

TEST_F(DetailGrid5, ExecutaOnExitRunsTheExitHandlerOnceWithTheEditAsSender)
{
    QList<rtl::TComponent*> chamadas;
    janela_->E_Nome->OnExit = [&](vcl::TObject* s) { chamadas << s; };
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        janela_->E_Nome->SetFocus();
        // The exit is played out without the focus going elsewhere for good: the handler runs once
        // with the edit as sender, and the edit is active again afterwards.
        janela_->ExecutaOnExit();
        EXPECT_EQ(chamadas, QList<rtl::TComponent*>({janela_->E_Nome}));
        EXPECT_EQ(janela_->ActiveControl(), janela_->E_Nome);
        janela_->M_Obs->SetFocus(); // leaving for real runs it again
        EXPECT_EQ(chamadas.size(), 2);
        // The memo has no exit handler, so the count stays at 2 and the focus comes back to it.
        janela_->ExecutaOnExit(); // another control: only the focus moves
        EXPECT_EQ(chamadas.size(), 2);
        EXPECT_EQ(janela_->ActiveControl(), janela_->M_Obs);
        Clica(janela_->B_Sair);
    });
    janela_->AlteraRegistro(lista_);
}

// --- delete

struct CasoExclui
{
    const char* Nome;
    // Whether to ask at all; Retorno matters just when this is false.
    bool Pergunta;
    // Counts as the answer when nobody is asked: 6 deletes and 0 does not, and later tests pass
    // vcl::mrYes here. AskedNo gives 6 together with a No to show that it is then ignored.
    int Retorno;
    std::optional<vcl::TModalResult> Resposta; // the question's answer, when asked
    bool Exclui;
};

void PrintTo(const CasoExclui& c, std::ostream* os)
{
    *os << c.Nome;
}

class Exclusao : public DetailGrid5, public ::testing::WithParamInterface<CasoExclui>
{
};

TEST_P(Exclusao, DeletesOnlyWhenTheAnswerIsYes)
{
    const CasoExclui& c = GetParam();
    lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(2));
    if (c.Resposta)
        driver().ExpectMessage(testsupport::Message(QStringLiteral("Deseja excluir registro?"), *c.Resposta)
                                   .Icon(vcl::mtConfirmation)
                                   .Buttons({vcl::mbYes, vcl::mbNo}));
    QList<bool> commits;
    janela_->OnCommit = [&](bool excluindo) {
        commits << excluindo;
        EXPECT_TRUE(database()->InTransaction());
    };
    janela_->ExcluiRegistro(lista_, c.Pergunta, c.Retorno);
    EXPECT_EQ(seen("select count(*) from cliente where codigo = 2"), c.Exclui ? "0" : "1");
    EXPECT_EQ(lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(2)), !c.Exclui);
    EXPECT_EQ(commits, c.Exclui ? QList<bool>({true}) : QList<bool>());
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_FALSE(lista_->UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(DetailGrid5, Exclusao,
    ::testing::Values(CasoExclui{"AskedYes", true, 0, vcl::mrYes, true},
        CasoExclui{"AskedNo", true, 6, vcl::mrNo, false},
        CasoExclui{"NotAskedZero", false, 0, std::nullopt, false},
        CasoExclui{"NotAskedSix", false, 6, std::nullopt, true}),
    [](const ::testing::TestParamInfo<CasoExclui>& info) { return std::string(info.param.Nome); });

TEST_F(DetailGrid5, AFailedDeleteRollsBackAndLeavesTheCacheAsBefore)
{
    // The reference from pedido makes the database refuse to delete row 3, while rows 1 and 2 stay
    // free to go.
    exec(conn(),
        "create table public.pedido (numero numeric primary key, codigo_cliente numeric references cliente)");
    exec(conn(), "insert into public.pedido values (10, 3)");
    lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(3));
    // Called directly and not from an event handler, so the error reaches the caller instead of
    // OnException.
    EXPECT_THROW(janela_->ExcluiRegistro(lista_, false, vcl::mrYes), rtl::EDatabaseError);
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(seen("select count(*) from cliente where codigo = 3"), "1");
    // When the database refuses the delete, the row has to be back in the list and nothing may
    // stay pending, or a later save would try the delete again.
    EXPECT_TRUE(lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(3)));
    EXPECT_EQ(lista_->RecordCount(), 3);
    EXPECT_FALSE(lista_->UpdatesPending());
    // The session goes on: the next delete works.
    lista_->Locate(QStringLiteral("CODIGO"), rtl::Variant(1));
    janela_->ExcluiRegistro(lista_, false, vcl::mrYes);
    EXPECT_EQ(seen("select count(*) from cliente"), "2");
}

// --- the read-only lock

TEST_F(DetailGrid5, WithoutUpdateRightsTheWindowOnlyShowsTheRowAndALaterNovoRegistroRestoresIt)
{
    janela_->B_Extra->SetEnabled(false); // stays disabled after the restore
    janela_->Grade->SetReadOnly(false);
    // The middle argument takes away the right to change rows; NO_Update below shows that the
    // window noticed.
    Permissoes(0, 1, 0);
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
        EXPECT_TRUE(janela_->NO_Update);
        for (vcl::TSpeedButton* b : {janela_->B_Novo, janela_->B_Grava, janela_->B_Extra})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // Leaving must stay possible, so B_Sair and Sair1 escape the lock.
        EXPECT_TRUE(janela_->B_Sair->Enabled());
        for (vcl::TMenuItem* m :
            {janela_->Novo1, janela_->Grava1, janela_->Adiciona1, janela_->Modifica1, janela_->Exclui1})
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        EXPECT_TRUE(janela_->Sair1->Enabled());
        EXPECT_TRUE(janela_->Grade->ReadOnly());
        EXPECT_TRUE(janela_->E_Nome->Enabled()); // other controls are left as they are
        // Mostrado is 1 although OnShow is empty here: it ran before the lock put it away with the
        // saved states.
        EXPECT_FALSE(bool(janela_->OnShow));
        // Ten entries in all, each with the state from before the lock; B_Extra is among them
        // though it was disabled already.
        EXPECT_EQ(janela_->SavedObjectsCount(), 1 + 3 + 5 + 1); // OnShow, buttons, menu items, grid
        // A change is not asked about, and is undone when the window closes.
        lista_->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Alterado"));
        ScriptedUi::Key(&form, Qt::Key_Escape);
    });
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(janela_->Mostrado, 1);
    EXPECT_EQ(lista_->FieldByName(QStringLiteral("NOME"))->AsString(), "Ana");
    EXPECT_EQ(lista_->State(), data::dsBrowse);

    // With the right back, the next call restores the saved states and empties the store before
    // the window is used.
    Permissoes(0, 0, 0);
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        EXPECT_TRUE(janela_->B_Novo->Enabled());
        EXPECT_TRUE(janela_->B_Grava->Enabled());
        EXPECT_FALSE(janela_->B_Extra->Enabled());
        EXPECT_TRUE(janela_->Novo1->Enabled());
        EXPECT_TRUE(janela_->Exclui1->Enabled());
        EXPECT_FALSE(janela_->Grade->ReadOnly());
        EXPECT_EQ(janela_->SavedObjectsCount(), 0);
        Clica(janela_->B_Sair); // an empty new row: nothing to ask
    });
    janela_->NovoRegistro(lista_);
    EXPECT_EQ(janela_->Mostrado, 2); // OnShow is back
}

TEST_F(DetailGrid5, TwoLocksInARowRestoreTheStatesOfBeforeTheFirst)
{
    janela_->Grade->SetReadOnly(true);
    Permissoes(0, 1, 0);
    // The second lock meets controls the first one has disabled. If it saved those states as the
    // originals, B_Grava would stay disabled after the rights return.
    for (int vez = 0; vez < 2; ++vez) {
        driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm& form) {
            EXPECT_FALSE(janela_->B_Grava->Enabled());
            ScriptedUi::Key(&form, Qt::Key_Escape);
        });
        janela_->AlteraRegistro(lista_);
    }
    Permissoes(0, 0, 0);
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        EXPECT_TRUE(janela_->B_Grava->Enabled());
        EXPECT_TRUE(janela_->Grava1->Enabled());
        EXPECT_TRUE(janela_->Grade->ReadOnly()); // read-only before the locks
        Clica(janela_->B_Sair);
    });
    janela_->AlteraRegistro(lista_);
    EXPECT_EQ(janela_->Mostrado, 3); // each AlteraRegistro gives OnShow back
}

TEST_F(DetailGrid5, ConsultaRegistroSwitchesSavingOffAndGivesEachItsOwnStateBack)
{
    // Disabled before the call, so the end must give back each control's own state rather than
    // enable all of them.
    janela_->Novo1->SetEnabled(false);
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        EXPECT_FALSE(janela_->B_Grava->Enabled());
        EXPECT_FALSE(janela_->B_Novo->Enabled());
        EXPECT_FALSE(janela_->Grava1->Enabled());
        EXPECT_FALSE(janela_->Novo1->Enabled());
        EXPECT_EQ(lista_->State(), data::dsBrowse);
        Clica(janela_->B_Sair);
    });
    janela_->ConsultaRegistro(lista_);
    EXPECT_TRUE(janela_->B_Grava->Enabled());
    EXPECT_TRUE(janela_->B_Novo->Enabled());
    EXPECT_TRUE(janela_->Grava1->Enabled());
    EXPECT_FALSE(janela_->Novo1->Enabled());
}

// --- keys, texts, sort

TEST_F(DetailGrid5, EnterMovesOnFromEditsStaysInAMemoAndWalksTheGridsColumns)
{
    driver().ExpectModal(QStringLiteral("TF_ClienteDetalhe"), [&](TForm&) {
        janela_->E_Codigo->SetFocus();
        // Enter acts as a step to the next edit; in the memo below it has to stay a line break.
        ScriptedUi::Key(janela_->E_Codigo, Qt::Key_Return);
        EXPECT_EQ(janela_->ActiveControl(), janela_->E_Nome);
        janela_->M_Obs->SetFocus();
        ScriptedUi::Key(janela_->M_Obs, Qt::Key_Return);
        EXPECT_EQ(janela_->ActiveControl(), janela_->M_Obs);
        EXPECT_EQ(janela_->M_Obs->Text(), "\n");
        janela_->Grade->SetFocus();
        const int ultima = janela_->Grade->Columns()->Count() - 1;
        // Starting one column before the last takes two keys to show both cases: a plain step to
        // the right, then the wrap to column 0 with the grid still active.
        janela_->Grade->SetSelectedIndex(ultima - 1);
        ScriptedUi::Key(janela_->Grade, Qt::Key_Return);
        EXPECT_EQ(janela_->Grade->SelectedIndex(), ultima);
        ScriptedUi::Key(janela_->Grade, Qt::Key_Return);
        EXPECT_EQ(janela_->Grade->SelectedIndex(), 0);
        EXPECT_EQ(janela_->ActiveControl(), janela_->Grade);
        Clica(janela_->B_Sair);
    });
    janela_->ConsultaRegistro(lista_);
}

TEST_F(DetailGrid5, TheQuestionsFollowTheLibrarysLanguage)
{
    const struct
    {
        int Idioma;
        QString Texto;
    } casos[] = {{1, QStringLiteral("Deseja excluir registro?")},
        {2, QStringLiteral("Desea borrar el registro?")}, {3, QStringLiteral("Do you delete record?")}};
    for (const auto& c : casos) {
        languages()->SetActiveLanguage(c.Idioma);
        // The message is matched by its text, so a wrong language fails here. Answering No keeps
        // the row for the next pass.
        driver().ExpectMessage(c.Texto, vcl::mrNo);
        janela_->ExcluiRegistro(lista_, true, 0);
    }
    languages()->SetActiveLanguage(3);
    EXPECT_EQ(janela_->siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), "Do you save record?");
    languages()->SetActiveLanguage(2);
    EXPECT_EQ(janela_->siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), "Desea gravar el registro?");
}

TEST_F(DetailGrid5, ATitleClickSortsTheGridsQueryAndKeepsItsParameters)
{
    // Closed while the statement changes; the parameter gets its value after the text, because it
    // is the text that defines it.
    lista_->Close();
    lista_->SQL().SetText(QStringLiteral("SELECT CODIGO, NOME, CIDADE FROM CLIENTE\nWHERE CIDADE = :CIDADE\n"
                                         "/* Clausula WHERE */"));
    lista_->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiânia"));
    lista_->Open();
    janela_->CliqueTitulo(janela_->Grade->Columns()->Items(1));
    // A WHERE marker without an ORDER BY marker does not count as an earlier sort, so the first
    // click adds a whole block of three lines behind the statement's own three.
    EXPECT_EQ(lista_->SQL().Lines(),
        QStringList({"SELECT CODIGO, NOME, CIDADE FROM CLIENTE", "WHERE CIDADE = :CIDADE",
            "/* Clausula WHERE */", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    janela_->CliqueTitulo(janela_->Grade->Columns()->Items(0));
    // The second click finds that block and changes its last line alone; mid(3) skips the three
    // lines of the statement.
    EXPECT_EQ(lista_->SQL().Lines().mid(3),
        QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_TRUE(lista_->Active());
    // Two customers live in Goiânia; a lost parameter value would change the count on reopening.
    EXPECT_EQ(lista_->RecordCount(), 2);
    EXPECT_EQ(lista_->ParamByName(QStringLiteral("CIDADE"))->AsString(), "Goiânia");
}

} // namespace
