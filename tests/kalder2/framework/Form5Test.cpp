/*
 * Tests the behaviour that windows and dialogs inherit from their base forms, using two small
 * descendants built here. Keys are sent to a control and clicks to a button, and the tests then
 * look at focus, text, visibility or the selected grid column. Each descendant creates its
 * controls first and calls Created last. Modal behaviour is scripted: the callback is queued
 * before ShowModal and acts while the dialog is open.
 */
#include "FrameworkFixture.h"
#include "support/QtPrinters.h"

#include "framework/C_Filter.h"
#include "framework/C_Form5.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "vcl/BitBtn.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/RichEdit.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <gtest/gtest.h>

using testsupport::ScriptedUi;
using vcl::TForm;

namespace {

// A plain window with two edits, a memo and a grid over the clients.
class TF_Simples : public kalder2::TF_Single_Form5
{
public:
    TF_Simples(rtl::TComponent* owner, data::TDataSource* fonte)
        : TF_Single_Form5(owner)
    {
        E_Um = new vcl::TEdit(this);
        E_Um->SetName(QStringLiteral("E_Um"));
        E_Dois = new vcl::TEdit(this);
        E_Dois->SetName(QStringLiteral("E_Dois"));
        M_Texto = new vcl::TMemo(this);
        M_Texto->SetName(QStringLiteral("M_Texto"));
        Grade = new vcl::TDBGrid(this);
        Grade->SetName(QStringLiteral("Grade"));
        R_Texto = new vcl::TRichEdit(this);
        R_Texto->SetName(QStringLiteral("R_Texto"));
        // The controls get their parent in the order of this list, which puts E_Dois right after
        // E_Um; the Enter test relies on that step.
        for (vcl::TWinControl* c :
            std::initializer_list<vcl::TWinControl*>{E_Um, E_Dois, M_Texto, Grade, R_Texto})
            c->SetParent(this);
        Grade->SetDataSource(fonte);
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_Simples"); }

    vcl::TEdit* E_Um;
    vcl::TEdit* E_Dois;
    vcl::TMemo* M_Texto;
    vcl::TDBGrid* Grade;
    vcl::TRichEdit* R_Texto;
};

// A confirmation dialog that sets its own result before the base closes it.
class TF_Confirma : public kalder2::TFilter
{
public:
    explicit TF_Confirma(rtl::TComponent* owner)
        : TFilter(owner)
    {
        E_Senha = new vcl::TEdit(this);
        E_Senha->SetName(QStringLiteral("E_Senha"));
        E_Usuario = new vcl::TEdit(this);
        E_Usuario->SetName(QStringLiteral("E_Usuario"));
        E_Senha->SetParent(this);
        E_Usuario->SetParent(this);
        // This assignment takes the place of the button's handler, so it has to call B_OKClick
        // itself; otherwise the flag would be set but the dialog would stay open.
        B_OK->OnClick = [this](vcl::TObject* s) {
            Confirmado = true;
            B_OKClick(s);
        };
        Created();
    }

    // The modal expectations find the dialog by this name, so the two texts must stay equal.
    QString ClassName() const override { return QStringLiteral("TF_Confirma"); }

    vcl::TEdit* E_Senha;
    vcl::TEdit* E_Usuario;
    bool Confirmado = false;
};

class Form5 : public frameworktest::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The query, the data source and the window all belong to the application object, so the
        // fixture keeps plain pointers and deletes nothing. The query is open before the window is
        // built, so the grid is bound to a dataset that already has its fields.
        clientes_ = ListaClientes(&app());
        auto* fonte = new data::TDataSource(&app());
        fonte->SetDataSet(clientes_);
        clientes_->Open();
        janela_ = new TF_Simples(&app(), fonte);
    }

    data::TQuery* clientes_ = nullptr;
    TF_Simples* janela_ = nullptr;
};

TEST_F(Form5, ThePlainWindowHasItsCloseButtonAndFrame)
{
    EXPECT_EQ(janela_->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(janela_->B_Sair->Hint(), "Fechar a tela");
    // Esc belongs to the menu item Sair1 and not to the B_Sair button, which is why Esc can still
    // close the window while the button is disabled.
    EXPECT_EQ(janela_->Sair1->ShortCut(), vcl::ShortCut(vcl::VK_ESCAPE));
    EXPECT_TRUE(janela_->KeyPreview);
    EXPECT_EQ(janela_->BorderStyle(), vcl::bsSizeable);
    EXPECT_EQ(janela_->Caption(), "<Inserir um Título>");
    EXPECT_EQ(janela_->ToolBar1->ButtonWidth(), 70);
    EXPECT_EQ(janela_->ToolBar1->ButtonHeight(), 26);
    for (const char* nome :
        {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Panel_Separator_1", "Bevel_Panel", "PopupMenu3"})
        EXPECT_NE(janela_->FindComponent(QLatin1String(nome)), nullptr) << nome;
}

TEST_F(Form5, B_SairAndEscCloseTheWindowEvenWithTheButtonDisabled)
{
    janela_->Show();
    vcl::Dispatch(janela_->B_Sair, [this] { janela_->B_Sair->Click(); });
    EXPECT_FALSE(janela_->Visible());
    // The same window object is shown again: closing it only hid it.
    janela_->Show();
    janela_->B_Sair->SetEnabled(false);
    janela_->E_Um->SetFocus();
    ScriptedUi::Key(janela_->E_Um, Qt::Key_Escape);
    EXPECT_FALSE(janela_->Visible());
}

TEST_F(Form5, EnterMovesOnFromAnEditLeavesAMemoAloneAndWrapsTheGridsColumns)
{
    janela_->Show();
    janela_->E_Um->SetFocus();
    ScriptedUi::Key(janela_->E_Um, Qt::Key_Return);
    EXPECT_EQ(janela_->ActiveControl(), janela_->E_Dois);
    janela_->M_Texto->SetFocus();
    ScriptedUi::Key(janela_->M_Texto, Qt::Key_Return);
    EXPECT_EQ(janela_->ActiveControl(), janela_->M_Texto);
    // Enter reached the memo as an ordinary key and made a line break, so the base form did not
    // swallow it.
    EXPECT_EQ(janela_->M_Texto->Text(), "\n");
    janela_->R_Texto->SetFocus();
    ScriptedUi::Key(janela_->R_Texto, Qt::Key_Return);
    EXPECT_EQ(janela_->ActiveControl(), janela_->R_Texto);
    janela_->Grade->SetFocus();
    const int colunas = janela_->Grade->Columns()->Count();
    // Four columns come from the four selected fields. The loop below depends on that number, so
    // the test stops here if it differs.
    ASSERT_EQ(colunas, 4);
    // Starting at column 0, Enter steps to 1, 2 and 3, and the fourth press wraps back to 0
    // instead of leaving the grid.
    for (int esperado : {1, 2, 3, 0}) {
        ScriptedUi::Key(janela_->Grade, Qt::Key_Return);
        EXPECT_EQ(janela_->Grade->SelectedIndex(), esperado);
    }
    EXPECT_EQ(janela_->ActiveControl(), janela_->Grade);
    // Other keys are left to the control.
    janela_->E_Um->SetFocus();
    ScriptedUi::Type(janela_->E_Um, QStringLiteral("ok"));
    EXPECT_EQ(janela_->E_Um->Text(), "ok");
}

TEST_F(Form5, TheDialogBaseClosesWithTheDescendantsOwnResult)
{
    auto* dialogo = new TF_Confirma(&app());
    EXPECT_EQ(dialogo->Caption(), "Filter");
    EXPECT_EQ(dialogo->B_OK->Caption(), "&OK");
    EXPECT_EQ(dialogo->B_Cancela->Caption(), "&Cancela");
    driver().ExpectModal(QStringLiteral("TF_Confirma"), [&](TForm&) {
        // Enter in the first edit must move the focus to the second one and not press OK, or the
        // dialog would close before the button is clicked.
        dialogo->E_Senha->SetFocus();
        ScriptedUi::Key(dialogo->E_Senha, Qt::Key_Return);
        EXPECT_EQ(dialogo->ActiveControl(), dialogo->E_Usuario);
        vcl::Dispatch(dialogo->B_OK, [&] { dialogo->B_OK->Click(); });
    });
    dialogo->ShowModal();
    EXPECT_TRUE(dialogo->Confirmado);
    EXPECT_FALSE(dialogo->Visible());

    // The dialog object survives its first closing and is used again, so the flag from the OK run
    // has to be cleared for the cancel run to prove anything.
    dialogo->Confirmado = false;
    driver().ExpectModal(QStringLiteral("TF_Confirma"),
        [&](TForm&) { vcl::Dispatch(dialogo->B_Cancela, [&] { dialogo->B_Cancela->Click(); }); });
    dialogo->ShowModal();
    EXPECT_FALSE(dialogo->Confirmado);
}

} // namespace
