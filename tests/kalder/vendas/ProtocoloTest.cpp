// The record protocol of the edit windows, through the parameters list and
// its detail window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/DBGrid.h"
#include "vcl/DBMemo.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using testsupport::ScriptedUi;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;
using vendastest::VendasTest;

// The text column most tests here edit. Company 1 starts with "Matriz", so that value afterwards
// means nothing was written.
const QString kDanfe = QStringLiteral("DADOS_ADICIONAIS_DANFE");

class Protocolo : public VendasTest
{
protected:
    // Queries the table instead of the form's dataset, so a test can tell a stored value from one
    // that is merely being edited.
    std::string Danfe(int empresa)
    {
        return Visto("SELECT dados_adicionais_danfe FROM vorta_ven.parametros WHERE codigo_empresa = "
            + std::to_string(empresa));
    }
};

TEST_F(Protocolo, UnderNoUpdateTheRowOpensLockedClosesWithoutAskingAndStaysAsStored)
{
    // The second flag forbids updating. The change button still opens the window, but in its
    // locked form.
    Permissoes(0, 1, 0);
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        TF_ParametrosVendaDetalhe* d = D();
        // Counts the controls expected to be locked, for comparison with the window's own record
        // of them further down.
        int travados = 0;
        for (rtl::TComponent* c : d->Components()) {
            if (auto* b = dynamic_cast<vcl::TSpeedButton*>(c)) {
                // Comparing the two booleans checks both directions: the exit button must be
                // enabled and every other speed button disabled. The line below adds 1 for each
                // button other than exit, and the menu items follow the same pattern.
                EXPECT_EQ(b->Enabled(), b == d->B_Sair) << b->Name().toStdString();
                travados += b != d->B_Sair;
            } else if (auto* m = dynamic_cast<vcl::TMenuItem*>(c)) {
                EXPECT_EQ(m->Enabled(), m == d->Sair1) << m->Name().toStdString();
                travados += m != d->Sair1;
            } else if (auto* g = dynamic_cast<vcl::TDBGrid*>(c)) {
                // A data grid is locked read-only.
                EXPECT_TRUE(g->ReadOnly()) << g->Name().toStdString();
                ++travados;
            }
        }
        // The window keeps one entry for each locked control plus entry 0 for its OnShow handler.
        // With 5 locked controls the count would be 6.
        EXPECT_EQ(d->SavedObjectsCount(), 1 + travados);
        EXPECT_FALSE(d->OnShow); // kept aside in entry 0
        // The memo stays editable, but no path writes the edited row.
        Campo(kDanfe)->SetAsString(QStringLiteral("Alterado"));
        // Grava is called directly because its button is disabled. The warning is queued first,
        // since the refusal shows it and then raises EAbort, the exception that by convention ends
        // an operation without a further error message.
        driver().ExpectMessage(
            Message(QStringLiteral("Usuário sem permissão para alterar registros.")).Icon(vcl::mtWarning));
        EXPECT_THROW(d->Grava(), rtl::EAbort);
        // The memo now differs from the stored text, yet no question is scripted, so closing must
        // discard the change without asking.
        Clica(d->B_Sair);
    });
    Clica(lista->btnAltera);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Danfe(1), "Matriz");
    // The edit was made in the list's dataset, so the row is read again there to show that the
    // discarded text is gone from memory as well as from the table.
    ASSERT_TRUE(lista->MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), rtl::Variant(1)));
    EXPECT_EQ(Campo(kDanfe)->AsString(), QStringLiteral("Matriz"));
    EXPECT_EQ(D(), nullptr);
}

TEST_F(Protocolo, AValueChangedAndChangedBackClosesWithoutAQuestion)
{
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm& form) {
        // Both assignments touch the field, but the final value equals the stored one. A close
        // check based on a "was modified" flag would ask here; one that compares values does not.
        Campo(kDanfe)->SetAsString(QStringLiteral("Outro texto"));
        Campo(kDanfe)->SetAsString(QStringLiteral("Matriz"));
        Clica(D()->B_Sair);
        // The exit click was accepted and the window is on its way out.
        EXPECT_TRUE(form.CheckModalResult());
    });
    Clica(lista->btnAltera);
    EXPECT_TRUE(erros_.isEmpty());
    EXPECT_EQ(Danfe(1), "Matriz");
}

TEST_F(Protocolo, CancelToTheCloseQuestionKeepsTheWindowOpenWithTheChange)
{
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm& form) {
        Campo(kDanfe)->SetAsString(QStringLiteral("Outro texto"));
        driver().ExpectMessage(Message(kPergunta, vcl::mrCancel)
                                   .Icon(vcl::mtConfirmation)
                                   .Buttons({vcl::mbYes, vcl::mbNo, vcl::mbCancel}));
        Clica(D()->B_Sair);
        // Cancel has to withdraw the pending modal result, otherwise the modal loop would end and
        // the edit would be lost.
        EXPECT_FALSE(form.CheckModalResult());
        EXPECT_EQ(lista->MainTable->State(), data::dsEdit);
        EXPECT_EQ(Campo(kDanfe)->AsString(), QStringLiteral("Outro texto"));
        // The change is still there, so the second attempt to close asks again. Answering No lets
        // the window go and the test finish, and the stored text checked after it stays "Matriz".
        driver().ExpectMessage(kPergunta, vcl::mrNo);
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista->btnAltera);
    EXPECT_EQ(Danfe(1), "Matriz");
}

TEST_F(Protocolo, NoToTheDeleteQuestionOpensNoTransactionAndKeepsTheList)
{
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    // This question has just Yes and No, unlike the close question, which also offers Cancel.
    driver().ExpectMessage(Message(QStringLiteral("Deseja excluir registro?"), vcl::mrNo)
                               .Icon(vcl::mtConfirmation)
                               .Buttons({vcl::mbYes, vcl::mbNo}));
    Clica(lista->btnExclui);
    EXPECT_TRUE(erros_.isEmpty());
    EXPECT_FALSE(DBXConnection().InTransaction());
    // The list counts the 2 permitted rows, while the table count below is 3 because it includes
    // company 4. Both must be unchanged, and the cursor must still be on company 1.
    EXPECT_EQ(lista->MainTable->RecordCount(), 2);
    EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros"), "3");
    EXPECT_EQ(Visto("SELECT string_agg(job::text, ',' ORDER BY job) FROM vorta.job_queue"), "101,102");
    EXPECT_EQ(D(), nullptr);
}

TEST_F(Protocolo, AFailedSaveRollsBackTheRowAndItsInvoiceTextAndStaysInEdit)
{
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm& form) {
        // This value is valid by itself. It is paired with a port of 7 characters where 6 fit, so
        // that one save holds a good part and a failing part and the good one must be undone too.
        Campo(kDanfe)->SetAsString(QStringLiteral("Texto que não fica"));
        Campo(QStringLiteral("PORTA_NFE"))->SetAsString(QStringLiteral("1234567")); // longer than 6
        Clica(D()->B_Grava);
        // The failure is reported once, and the window stays open in edit state so the user can
        // correct the value.
        EXPECT_EQ(erros_.size(), 1);
        EXPECT_FALSE(form.CheckModalResult());
        EXPECT_EQ(lista->MainTable->State(), data::dsEdit);
        EXPECT_FALSE(DBXConnection().InTransaction());
        // Not even this session keeps the text: the block ran in the save's transaction.
        EXPECT_EQ(onSession(QStringLiteral(
                      "SELECT dados_adicionais_danfe FROM vorta_ven.parametros WHERE codigo_empresa = 1")),
            QStringLiteral("Matriz"));
        // The rejected values are still in the edited row, so closing raises the save question.
        driver().ExpectMessage(kPergunta, vcl::mrNo);
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista->btnAltera);
    EXPECT_EQ(Danfe(1), "Matriz");
    // The port was null before the test. Coalesce turns that into "-", which tells an untouched
    // null from a shortened or partly saved value.
    EXPECT_EQ(
        Visto("SELECT coalesce(porta_nfe, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "-");
}

TEST_F(Protocolo, EnterInTheMemoOfAnEditWindowBreaksTheLine)
{
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        TF_ParametrosVendaDetalhe* d = D();
        // The memo sits on a tab, and a control has to be visible before it can take the focus, so
        // the tab is brought forward first.
        d->MostraAba(QStringLiteral("Faturamento/Dados Adicionais Danfe"));
        d->mmDados->SetFocus();
        ScriptedUi::Key(d->mmDados, Qt::Key_Return);
        // Enter must act inside the memo and not move on to another control. The single line
        // "Matriz" then becomes two lines.
        EXPECT_EQ(d->ActiveControl(), d->mmDados);
        EXPECT_EQ(d->mmDados->Lines()->Count(), 2);
        // Restoring the text makes the row equal to the stored one again, so the exit below closes
        // without a question that the test has not scripted.
        d->mmDados->Lines()->SetText(QStringLiteral("Matriz"));
        Clica(d->B_Sair);
    });
    Clica(lista->btnAltera);
    EXPECT_TRUE(erros_.isEmpty());
}

TEST_F(Protocolo, AFreshNewWindowRunsItsShowAndSavesTheNewRowWithItsDefaults)
{
    kalder::TF_ParametrosVenda* lista = Lista();
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        TF_ParametrosVendaDetalhe* d = D();
        // The handler is still attached here, in contrast to the locked window, which sets it
        // aside. The active company query shows that it really ran.
        EXPECT_TRUE(d->OnShow);
        EXPECT_TRUE(d->Q_Empresa->Active()); // its own show ran
        EXPECT_EQ(lista->MainTable->State(), data::dsInsert);
        // Set by nothing in this test, so the value comes from the defaults of a new row.
        EXPECT_EQ(Campo(QStringLiteral("ESPECIE_NOTA_FRETE"))->AsString(), QStringLiteral("CTRC"));
        // Company 3 has no row yet, so the new key does not collide with 1, 2 or 4.
        Campo(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(3);
        Campo(kDanfe)->SetAsString(QStringLiteral("Empresa nova"));
        // What the save's checks require beyond the defaults.
        vendastest::ProntaParaGravar(*lista->MainTable);
        Clica(d->B_Grava);
    });
    Clica(lista->btnNovo);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // One comparison covers a default and a typed value, proving that both reached the table.
    EXPECT_EQ(Visto("SELECT especie_nota_frete || ' ' || dados_adicionais_danfe FROM vorta_ven.parametros "
                    "WHERE codigo_empresa = 3"),
        "CTRC Empresa nova");
    // The 2 rows listed before plus the new one; company 4 remains hidden.
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
    EXPECT_EQ(D(), nullptr);
}

// The prohibitions hold in the protocol, not only on the list's buttons.
struct CasoProibicao
{
    const char* name;
    int noInsert;
    int noDelete;
    const char* texto;
    // A plain function pointer, so the lambdas in the table must not capture anything. Whatever
    // they need has to come through the two arguments.
    void (*acao)(TF_ParametrosVendaDetalhe&, data::TFDQuery*);
};

class Proibicao : public Protocolo, public ::testing::WithParamInterface<CasoProibicao>
{
};

TEST_P(Proibicao, RefusesBeforeAnyWindowOrQuestion)
{
    const CasoProibicao& c = GetParam();
    Permissoes(c.noInsert, 0, c.noDelete);
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    // The detail window is built directly on the list's row and is not shown, so the call reaches
    // the protocol without passing the list's buttons. No modal script is registered, and the one
    // expected message is the refusal.
    TF_ParametrosVendaDetalhe detalhe(&app(), lista->Linha);
    driver().ExpectMessage(Message(QString::fromUtf8(c.texto)).Icon(vcl::mtWarning));
    EXPECT_THROW(c.acao(detalhe, lista->MainTable), rtl::EAbort);
    // Still browsing with nothing pending: the refusal came before a row was inserted or marked as
    // deleted.
    EXPECT_EQ(lista->MainTable->State(), data::dsBrowse);
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros"), "3");
}

// Each entry sets just the prohibition it tests, so the refusal cannot come from the other one.
// The delete case passes mrYes, and the refusal must win over it.
const CasoProibicao kProibicoes[] = {
    {"NovoRegistroUnderNoInsert", 1, 0, "Usuário sem permissão para incluir registros.",
        [](TF_ParametrosVendaDetalhe& d, data::TFDQuery* t) { d.NovoRegistro(t); }},
    {"ExcluiRegistroUnderNoDelete", 0, 1, "Usuário sem permissão para excluir registros.",
        [](TF_ParametrosVendaDetalhe& d, data::TFDQuery* t) { d.ExcluiRegistro(t, false, vcl::mrYes); }},
};
INSTANTIATE_TEST_SUITE_P(Protocolo, Proibicao, ::testing::ValuesIn(kProibicoes), testsupport::CaseName());

TEST_F(Protocolo, TheWindowsOwnNewUnderNoInsertNeitherSavesNorStartsARow)
{
    // Inserting is forbidden but updating is allowed, so the window opens for a normal edit and
    // its New button can be reached.
    Permissoes(1, 0, 0);
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm& form) {
        Campo(kDanfe)->SetAsString(QStringLiteral("Outro texto"));
        driver().ExpectMessage(QStringLiteral("Usuário sem permissão para incluir registros."));
        Clica(D()->B_Novo);
        // The permission has to be checked before New deals with the pending edit. If it saved
        // first, the table would already hold "Outro texto" and the row would have left edit
        // state.
        EXPECT_EQ(lista->MainTable->State(), data::dsEdit);
        EXPECT_EQ(Danfe(1), "Matriz");
        driver().ExpectMessage(kPergunta, vcl::mrNo);
        form.SetModalResult(vcl::mrCancel);
    });
    Clica(lista->btnAltera);
    // The refusal showed its message and aborted, which does not count as an error.
    EXPECT_TRUE(erros_.isEmpty());
}

TEST_F(Protocolo, AWriteOutsideTheSaveIsRefusedUnderNoUpdate)
{
    Permissoes(0, 1, 0);
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        driver().ExpectMessage(QStringLiteral("Usuário sem permissão para alterar registros."));
        // Calls the write check by itself, without Grava, to show that the prohibition does not
        // depend on the save path. Nothing was edited, so the exit that follows needs no answer.
        EXPECT_THROW(D()->VerificaGravacaoPermitida(), rtl::EAbort);
        Clica(D()->B_Sair);
    });
    Clica(lista->btnAltera);
}

} // namespace
