/*
 * Locks a window to reading and gives it back, and runs the focused edit's exit check on demand.
 * The lock tests flatten the controls into one line of text with Estados and compare it before
 * Aplica, while locked and after Restaura; the show handler is checked separately because the lock
 * takes it away. The second fixture extends the first with a one-field dataset and a bound edit
 * whose exit handler logs the field's value and refuses one particular text. Its log, together
 * with the active control, shows how often the check ran and where the focus ended.
 */
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/BloqueioLeitura.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "rtl/Exceptions.h"
#include "vcl/BitBtn.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using testsupport::ScriptedUi;

namespace {

// An edit window in small: its exits, a button and a menu item enabled and
// one of each disabled, a grid editable and one read-only, and controls of
// other classes.
class BloqueioLeitura : public testing::Test
{
protected:
    void SetUp() override
    {
        janela = new vcl::TForm(&ui.App());
        janela->Created();
        // Given the form as its parent, the layout installs itself on the form and is destroyed
        // with it.
        new QVBoxLayout(janela);
        B_Sair = Botao("B_Sair", true);
        B_Grava = Botao("B_Grava", true);
        B_Apagado = Botao("B_Apagado", false);
        Sair1 = Item("Sair1", true);
        Grava1 = Item("Grava1", true);
        Apagado1 = Item("Apagado1", false);
        Grade = rtl::Novo<vcl::TDBGrid>(janela, QStringLiteral("Grade"));
        Grade->SetParent(janela);
        GradeSoLeitura = rtl::Novo<vcl::TDBGrid>(janela, QStringLiteral("GradeSoLeitura"));
        // Read-only before any lock, so a restore that simply made each grid editable would be
        // noticed.
        GradeSoLeitura->SetReadOnly(true);
        GradeSoLeitura->SetParent(janela);
        Edit = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("Edit"));
        Edit->SetParent(janela);
        Bitbtn = rtl::Novo<vcl::TBitBtn>(janela, QStringLiteral("BitBtn"));
        Bitbtn->SetParent(janela);
        // Counting the calls lets a test prove that the handler restored is this one and not
        // merely some handler.
        janela->OnShow = [this](vcl::TObject*) { ++mostrou; };
    }
    void TearDown() override { delete janela; }

    vcl::TSpeedButton* Botao(const char* nome, bool ativo)
    {
        auto* b = rtl::Novo<vcl::TSpeedButton>(janela, QString::fromLatin1(nome));
        b->SetParent(janela);
        b->SetEnabled(ativo);
        return b;
    }
    // Unlike a button, the item gets no parent here; the form it is created with is its only tie
    // to the window.
    vcl::TMenuItem* Item(const char* nome, bool ativo)
    {
        auto* m = rtl::Novo<vcl::TMenuItem>(janela, QString::fromLatin1(nome));
        m->SetEnabled(ativo);
        return m;
    }

    // The state of every control of interest, in one line to compare.
    QString Estados() const
    {
        // An enabled component reads as its name and "+", a disabled one as its name and "-";
        // grids end in "=ro" or "=rw". The pointers are all dereferenced, so this can't be called
        // once a test has deleted one of the controls.
        QStringList e;
        for (const vcl::TSpeedButton* b : {B_Sair, B_Grava, B_Apagado})
            e << b->Name() + (b->Enabled() ? "+" : "-");
        for (const vcl::TMenuItem* m : {Sair1, Grava1, Apagado1})
            e << m->Name() + (m->Enabled() ? "+" : "-");
        for (const vcl::TDBGrid* g : {Grade, GradeSoLeitura})
            e << g->Name() + (g->ReadOnly() ? "=ro" : "=rw");
        e << QStringLiteral("Edit") + (Edit->Enabled() ? "+" : "-");
        e << QStringLiteral("BitBtn") + (Bitbtn->Enabled() ? "+" : "-");
        return e.join(QLatin1Char(' '));
    }

    // The two texts differ in three places: B_Grava and Grava1 go from "+" to "-", and Grade goes
    // from "=rw" to "=ro". What was already disabled or read-only reads the same in both.
    const QString kOriginal = QStringLiteral(
        "B_Sair+ B_Grava+ B_Apagado- Sair1+ Grava1+ Apagado1- Grade=rw GradeSoLeitura=ro Edit+ BitBtn+");
    const QString kBloqueado = QStringLiteral(
        "B_Sair+ B_Grava- B_Apagado- Sair1+ Grava1- Apagado1- Grade=ro GradeSoLeitura=ro Edit+ BitBtn+");

    ScriptedUi ui;
    vcl::TForm* janela = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TSpeedButton* B_Grava = nullptr;
    vcl::TSpeedButton* B_Apagado = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;
    vcl::TMenuItem* Grava1 = nullptr;
    vcl::TMenuItem* Apagado1 = nullptr;
    vcl::TDBGrid* Grade = nullptr;
    vcl::TDBGrid* GradeSoLeitura = nullptr;
    vcl::TEdit* Edit = nullptr;
    vcl::TBitBtn* Bitbtn = nullptr;
    int mostrou = 0;
    forms::TBloqueioLeitura bloqueio;
};

TEST_F(BloqueioLeitura, TheLockLeavesOnlyTheExitsAndOtherControlsAndRestoreGivesEveryStateBack)
{
    // Stops the test if the fixture does not start as described, since the comparisons after it
    // would then mean nothing.
    ASSERT_EQ(Estados(), kOriginal);
    bloqueio.Aplica(*janela, B_Sair, Sair1);
    EXPECT_EQ(Estados(), kBloqueado);
    EXPECT_FALSE(janela->OnShow) << "the show handler is kept aside";
    // The window, the two buttons and menu items besides the exits, the two grids.
    EXPECT_EQ(bloqueio.Count(), 7);
    // The window's own entry comes first, ahead of those of its controls.
    EXPECT_EQ(bloqueio.Entradas().front().Component, janela);

    bloqueio.Restaura(*janela);
    EXPECT_EQ(Estados(), kOriginal);
    ASSERT_TRUE(janela->OnShow);
    // The window is never shown in this test, so the handler is called by hand; a count of one
    // shows that it is the original.
    janela->OnShow(janela);
    EXPECT_EQ(mostrou, 1);
    EXPECT_EQ(bloqueio.Count(), 0);
}

TEST_F(BloqueioLeitura, RestoringWithoutALockKeepsTheWindowAsItIs)
{
    // Disabled with no lock in place, so a restore that enabled buttons without having recorded
    // them would show up here.
    B_Grava->SetEnabled(false);
    bloqueio.Restaura(*janela);
    EXPECT_TRUE(janela->OnShow);
    EXPECT_FALSE(B_Grava->Enabled());
    bloqueio.Aplica(*janela, B_Sair, Sair1);
    bloqueio.Restaura(*janela);
    // The first restore has emptied the entries, so this one has nothing to apply and must leave
    // the handler and the button alone.
    bloqueio.Restaura(*janela);
    EXPECT_TRUE(janela->OnShow);
    EXPECT_FALSE(B_Grava->Enabled());
}

TEST_F(BloqueioLeitura, AComponentFreedWhileLockedIsSkippedOnRestore)
{
    bloqueio.Aplica(*janela, B_Sair, Sair1);
    // The lock still has entries for this button and for the grid deleted next. Restaura must skip
    // both and go on to the remaining ones, which Grava1 and the show handler confirm.
    delete B_Grava;
    B_Grava = nullptr;
    delete Grade;
    Grade = nullptr;
    bloqueio.Restaura(*janela);
    EXPECT_TRUE(Grava1->Enabled());
    EXPECT_TRUE(GradeSoLeitura->ReadOnly());
    EXPECT_TRUE(janela->OnShow);
}

TEST_F(BloqueioLeitura, WithoutExitsEveryButtonAndItemIsLocked)
{
    // A null exit exempts nothing, so B_Sair and Sair1 are disabled along with the others and come
    // back on restore.
    bloqueio.Aplica(*janela, nullptr, nullptr);
    EXPECT_FALSE(B_Sair->Enabled());
    EXPECT_FALSE(Sair1->Enabled());
    bloqueio.Restaura(*janela);
    EXPECT_EQ(Estados(), kOriginal);
}

// A second lock before a restore: the window locked again when controls were
// made after it locked (a tab built on demand). The first lock's states are
// the ones restored, and the new controls are locked and restored as well.
TEST_F(BloqueioLeitura, ASecondLockBeforeARestoreStillRestoresTheOriginalStates)
{
    bloqueio.Aplica(*janela, B_Sair, Sair1);
    vcl::TSpeedButton* tardio = Botao("B_Tardio", true);
    // Already disabled when the second lock records it, so it must still be disabled after the
    // restore.
    vcl::TSpeedButton* tardioApagado = Botao("B_TardioApagado", false);
    vcl::TMenuItem* item = Item("Tardio1", true);
    bloqueio.Aplica(*janela, B_Sair, Sair1);
    EXPECT_EQ(Estados(), kBloqueado);
    EXPECT_FALSE(tardio->Enabled());
    EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(janela->OnShow);
    // Seven entries from the first lock plus the three late components. Recording a component
    // twice would raise the count and would also save its locked state as if it were the original.
    EXPECT_EQ(bloqueio.Count(), 10);
    bloqueio.Restaura(*janela);
    EXPECT_EQ(Estados(), kOriginal);
    EXPECT_TRUE(tardio->Enabled());
    EXPECT_FALSE(tardioApagado->Enabled());
    EXPECT_TRUE(item->Enabled());
    // By the second lock the show handler was already empty. Saving it again would have lost the
    // original, which is why its presence and its call are both checked.
    ASSERT_TRUE(janela->OnShow);
    janela->OnShow(janela);
    EXPECT_EQ(mostrou, 1);
}

// --- the exit check before a save

class ExecutaOnExit : public BloqueioLeitura
{
protected:
    void SetUp() override
    {
        // Comes first because the dataset, the source and the edit below are all created on the
        // form that it makes.
        BloqueioLeitura::SetUp();
        dados = new data::TClientDataSet(janela);
        dados->AddFieldDef(QStringLiteral("NOME"), data::ftString, 40);
        dados->CreateDataSet();
        auto* fonte = new data::TDataSource(janela);
        fonte->SetDataSet(dados);
        Nome = rtl::Novo<vcl::TDBEdit>(janela, QStringLiteral("Nome"));
        Nome->SetDataSource(fonte);
        Nome->SetDataField(QStringLiteral("NOME"));
        Nome->SetParent(janela);
        // Logs the field and not the edit's text, so the log also proves that what was typed had
        // reached the dataset before the check ran.
        Nome->OnExit = [this](vcl::TObject*) {
            saidas << dados->FieldByName(QStringLiteral("NOME"))->AsString();
            if (dados->FieldByName(QStringLiteral("NOME"))->AsString() == QStringLiteral("X"))
                throw rtl::Exception(QStringLiteral("Nome inválido!"));
        };
        // The order matters: the window is shown before it is asked to focus the edit, and the
        // record is appended so that typing has a row to go into.
        janela->Show();
        dados->Append();
        Nome->SetFocus();
    }

    data::TClientDataSet* dados = nullptr;
    vcl::TDBEdit* Nome = nullptr;
    QStringList saidas;
};

TEST_F(ExecutaOnExit, TheTypedTextReachesTheFieldTheCheckRunsOnceAndTheFocusComesBack)
{
    ScriptedUi::Type(Nome, QStringLiteral("Bruno"));
    // The qualifier is required: inside this test the bare name means the fixture class, not the
    // function.
    forms::ExecutaOnExit(*janela);
    EXPECT_EQ(saidas, QStringList({"Bruno"}));
    EXPECT_EQ(dados->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Bruno"));
    EXPECT_EQ(janela->ActiveControl(), Nome);
    // The handler is the edit's again: leaving it runs the check as before.
    Edit->SetFocus();
    // The first entry came from the explicit call and the second from really leaving the edit.
    EXPECT_EQ(saidas, QStringList({"Bruno", "Bruno"}));
}

TEST_F(ExecutaOnExit, AFailedCheckGoesOnAndLeavesTheEditFocusedWithItsHandler)
{
    ScriptedUi::Type(Nome, QStringLiteral("X"));
    // The check's exception reaches the caller, which can then give up the save. The handler and
    // the focus must be in place even on this path.
    EXPECT_THROW(forms::ExecutaOnExit(*janela), rtl::Exception);
    EXPECT_EQ(saidas, QStringList({"X"}));
    EXPECT_EQ(janela->ActiveControl(), Nome);
    EXPECT_TRUE(Nome->OnExit);
}

TEST_F(ExecutaOnExit, FromInsideTheEditsOwnExitNothingRunsAgain)
{
    // Enter on the last field saves from the exit handler itself.
    Nome->OnExit = [this](vcl::TObject*) {
        saidas << QStringLiteral("saida");
        forms::ExecutaOnExit(*janela);
    };
    Edit->SetFocus();
    EXPECT_EQ(saidas, QStringList({"saida"}));
    // The move to the other edit completes; the nested call must not pull the focus back to Nome.
    EXPECT_EQ(janela->ActiveControl(), Edit);
}

TEST_F(ExecutaOnExit, WithoutAFocusedControlNothingHappens)
{
    janela->SetActiveControl(nullptr);
    // Dropping the active control may itself run the exit handler, so the log is cleared to count
    // only what the next call does.
    saidas.clear();
    forms::ExecutaOnExit(*janela);
    EXPECT_TRUE(saidas.isEmpty());
    EXPECT_EQ(janela->ActiveControl(), nullptr);
}

} // namespace
