/*
 * Creates named components through small factory helpers and runs dialogs through ComDialogo. The
 * factory tests look each component up by name on the form, then compare the properties set from
 * the arguments. The dialog tests pass ownership in with a unique_ptr and use a small class that
 * raises a flag when destroyed. From the flag and the global pointer they check that the dialog
 * can be reached only while its callback runs, also when the callback throws or opens another
 * dialog.
 */
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/Componentes.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "rtl/Exceptions.h"
#include "vcl/DBEdit.h"
#include "vcl/Form.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

class Componentes : public testing::Test
{
protected:
    void SetUp() override
    {
        janela = new vcl::TForm(&ui.App());
        janela->Created();
        new QVBoxLayout(janela);
    }
    // The tests leave the components they create to the form, which is their owner, and delete
    // none themselves.
    void TearDown() override { delete janela; }

    testsupport::ScriptedUi ui;
    vcl::TForm* janela = nullptr;
};

TEST_F(Componentes, AButtonIsFoundByItsNameAndSitsOnItsBar)
{
    auto* barra = rtl::Novo<vcl::TPanel>(janela, QStringLiteral("Barra"));
    barra->SetParent(janela);
    new QVBoxLayout(barra);
    // With no bar given, the button has an owner but no parent. It is still found by name, because
    // FindComponent looks among owned components and not among visual children.
    vcl::TSpeedButton* solto = forms::NovoBotao(
        janela, QStringLiteral("B_Solto"), QStringLiteral("&Solto"), QStringLiteral("Um botão solto"));
    vcl::TSpeedButton* naBarra = forms::NovoBotao(janela, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
        QStringLiteral("Grava o registro"), barra);
    // The hint can be left out while the bar is still given; the button then sits on the bar with
    // an empty hint.
    vcl::TSpeedButton* semDica
        = forms::NovoBotao(janela, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), barra);

    EXPECT_EQ(janela->FindComponent(QStringLiteral("B_Solto")), solto);
    EXPECT_EQ(janela->FindComponent(QStringLiteral("B_Grava")), naBarra);
    EXPECT_EQ(solto->Parent(), nullptr);
    EXPECT_EQ(naBarra->Parent(), barra);
    EXPECT_EQ(semDica->Parent(), barra);
    EXPECT_EQ(naBarra->Caption(), QStringLiteral("&Grava"));
    EXPECT_EQ(naBarra->Hint(), QStringLiteral("Grava o registro"));
    EXPECT_TRUE(semDica->Hint().isEmpty());
}

TEST_F(Componentes, AMenuItemTakesItsShortcutFromItsText)
{
    vcl::TMenuItem* grava = forms::NovoItemMenu(
        janela, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"));
    vcl::TMenuItem* localiza = forms::NovoItemMenu(
        janela, QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QStringLiteral("F3"));
    vcl::TMenuItem* semAtalho
        = forms::NovoItemMenu(janela, QStringLiteral("Outro1"), QStringLiteral("Outro"), QString());
    EXPECT_EQ(janela->FindComponent(QStringLiteral("Grava1")), grava);
    EXPECT_EQ(grava->Caption(), QStringLiteral("&Grava"));
    // The text "Ctrl+S" becomes the modifier bit plus the key code of the letter. The sum is an
    // int, so it is cast to compare like with like.
    EXPECT_EQ(grava->ShortCut(), vcl::TShortCut(vcl::scCtrl + 'S'));
    EXPECT_EQ(localiza->ShortCut(), vcl::TShortCut(vcl::VK_F3));
    // An empty text gives zero, which stands for no shortcut.
    EXPECT_EQ(semAtalho->ShortCut(), vcl::TShortCut(0));
}

TEST_F(Componentes, ALabelIsNamedAndCaptioned)
{
    // The caption is taken as given, colon included, and is independent of the component's name.
    vcl::TLabel* rotulo
        = forms::NovoRotulo(janela, QStringLiteral("Label_Cliente"), QStringLiteral("Cliente:"));
    EXPECT_EQ(janela->FindComponent(QStringLiteral("Label_Cliente")), rotulo);
    EXPECT_EQ(rotulo->Caption(), QStringLiteral("Cliente:"));
}

TEST_F(Componentes, ABoundControlShowsAndWritesItsField)
{
    auto* dados = new data::TClientDataSet(janela);
    dados->AddFieldDef(QStringLiteral("NOME"), data::ftString, 40);
    dados->CreateDataSet();
    // The record is filled and posted before the edit exists, so the text read at the end must
    // come from binding to a row already there and not from a later change.
    dados->Append();
    dados->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Ana"));
    dados->Post();
    auto* fonte = new data::TDataSource(janela);
    fonte->SetDataSet(dados);
    auto* edit = forms::NovoLigado<vcl::TDBEdit>(
        janela, QStringLiteral("DBEdit_Nome"), fonte, QStringLiteral("NOME"));
    edit->SetParent(janela);
    EXPECT_EQ(janela->FindComponent(QStringLiteral("DBEdit_Nome")), edit);
    EXPECT_EQ(edit->DataSource(), fonte);
    EXPECT_EQ(edit->DataField(), QStringLiteral("NOME"));
    EXPECT_EQ(edit->Text(), QStringLiteral("Ana"));
}

// A dialog reached through a global while it works; it says when it goes.
class TDialogo
{
public:
    // Keeps a reference to the caller's flag, which must therefore outlive the dialog.
    explicit TDialogo(bool& liberado)
        : liberado_(liberado)
    { }
    // The flag lives outside the object, so a test can read it after the dialog is gone.
    ~TDialogo() { liberado_ = true; }

private:
    bool& liberado_;
};

TEST_F(Componentes, ADialogIsReachableWhileItWorksAndGoneAfter)
{
    TDialogo* global = nullptr;
    bool liberado = false;
    TDialogo* visto = nullptr;
    // ComDialogo takes ownership, so the test holds no pointer of its own to free. `global` is
    // null before the call and must name the dialog as soon as the callback starts.
    forms::ComDialogo(global, std::make_unique<TDialogo>(liberado), [&](TDialogo& d) {
        visto = global;
        EXPECT_EQ(&d, global);
        EXPECT_FALSE(liberado);
    });
    // The address is only compared here, never dereferenced, because the dialog has already been
    // destroyed.
    EXPECT_NE(visto, nullptr);
    EXPECT_EQ(global, nullptr);
    EXPECT_TRUE(liberado);
}

TEST_F(Componentes, ADialogWhoseWorkFailsIsFreedAndItsPointerCleared)
{
    TDialogo* global = nullptr;
    bool liberado = false;
    // The error must reach the caller, yet the dialog has to be freed and the pointer cleared on
    // the way out, just as after a normal return.
    EXPECT_THROW(forms::ComDialogo(global, std::make_unique<TDialogo>(liberado),
                     [&](TDialogo&) { throw rtl::Exception(QStringLiteral("falhou")); }),
        rtl::Exception);
    EXPECT_EQ(global, nullptr);
    EXPECT_TRUE(liberado);
}

TEST_F(Componentes, ANestedDialogClearsOnlyItsOwnPointer)
{
    TDialogo* externo = nullptr;
    TDialogo* interno = nullptr;
    bool liberadoExterno = false;
    bool liberadoInterno = false;
    // Two separate globals are in use at once. The inner call must clear `interno` and free its
    // own dialog, while `externo` keeps naming the outer one until the outer callback returns.
    forms::ComDialogo(externo, std::make_unique<TDialogo>(liberadoExterno), [&](TDialogo& d) {
        forms::ComDialogo(
            interno, std::make_unique<TDialogo>(liberadoInterno), [&](TDialogo&) { EXPECT_EQ(externo, &d); });
        EXPECT_EQ(interno, nullptr);
        EXPECT_TRUE(liberadoInterno);
        EXPECT_EQ(externo, &d);
        EXPECT_FALSE(liberadoExterno);
    });
    EXPECT_EQ(externo, nullptr);
    EXPECT_TRUE(liberadoExterno);
}

} // namespace
