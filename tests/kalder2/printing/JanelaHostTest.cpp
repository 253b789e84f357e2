/*
 * Drives the host's certificate window through previews, a real print, a cancelled and a failed
 * one, and checks what becomes of the stamp the layout writes on the lots. Each test queues the
 * answers to the dialogs first and then calls Imprime, which blocks until they are used. Lote sees
 * the stamp while it is still uncommitted; Comitado, over a second connection, sees it only once
 * it is committed. Comparing the two tells a stamp that was kept from one that was undone.
 */
#include "CertificadoFixture.h"
#include "TextosSemProdutos.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintPreview.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using certtest::CertificadoTest;

namespace {

// The host's window on the demo load list 7, the Rustel certificate chosen.
class JanelaHostTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        CertificadoTest::SetUp();
        exec(conn(), "DELETE FROM vorta.clausula_in");
        Janela().Show();
        // Modelos() and the combo box share their order, so the position in one is the index in
        // the other.
        const int modelo
            = int(Janela().Modelos().indexOf(QStringLiteral("ex_impressao_certificado_sanitario_rustel")));
        Janela().ComboModelo->SetItemIndex(modelo);
        Janela().Memo1->SetText(QStringLiteral("observação do usuário"));
    }
    std::string Comitado(int Id)
    {
        return scalar(outra(),
            "SELECT coalesce(tipo_documento,'-') || '/' || coalesce(numero_documento::text,'-') "
            "FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = "
                + std::to_string(Id));
    }
    // Opened on first use, so tests that never look at committed rows make no second connection.
    PGconn* outra()
    {
        if (!outra_)
            outra_ = openConnection();
        return outra_;
    }
    PGconn* outra_ = nullptr;
};

TEST_F(JanelaHostTest, APreviewShowsTheLayoutsPagesAndUndoesTheStamps)
{
    int paginas = 0;
    QString texto;
    // Page count and text are copied to locals while the preview is open, and checked once Imprime
    // has returned.
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& form) {
        auto& preview = dynamic_cast<rdprint::TRDprintPreview&>(form);
        paginas = preview.QtdePaginas();
        texto = Janela().RDprint1->Paginas().front().Texto();
        EXPECT_EQ(Lote(1), "C/1") << "the layout stamped while the preview shows";
        form.Close();
    });
    EXPECT_FALSE(Janela().Imprime(Janela().B_Visualiza));
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("CARNE BOVINA CONGELADA"))) << texto.toStdString();
    // The printed memo loses its accents, "observação" becoming "observacao", while the memo box
    // checked below keeps what the user typed.
    EXPECT_TRUE(texto.contains(QStringLiteral("OBS: observacao do usuario")));
    EXPECT_EQ(Lote(1), "-/-") << "a preview commits nothing and keeps nothing";
    EXPECT_EQ(Janela().Memo1->Text(), QStringLiteral("observação do usuário"));
    EXPECT_EQ(Janela().RDprint1->TamanhoQteColunas(), 155);
    EXPECT_FALSE(Janela().RDprint1->Aberto());
}

TEST_F(JanelaHostTest, ARealPrintSendsTheStreamToTheChosenQueueAndCommitsTheStamps)
{
    vcl::ScriptedUiDriver::PrintAnswer resposta;
    resposta.Edit = [](vcl::PrintRequest& r) {
        r.PrinterName = QStringLiteral("Epson-1");
        r.Copies = 2;
    };
    Ui().ExpectPrintDialog(resposta);
    EXPECT_TRUE(Janela().Imprime(Janela().B_Imprime));
    // Two copies arrive as two jobs on the same queue, so the name is recorded twice.
    EXPECT_EQ(Fila().Filas, (QStringList{QStringLiteral("Epson-1"), QStringLiteral("Epson-1")}));
    EXPECT_TRUE(Fila().Enviados.front().contains("CARNE BOVINA CONGELADA"));
    EXPECT_EQ(Comitado(1), "C/1");
    // Only the printed lot is stamped; lot 2 stays as it was.
    EXPECT_EQ(Comitado(2), "-/-");
}

TEST_F(JanelaHostTest, ACancelledOrFailedPrintUndoesTheStamps)
{
    // The false stands for the user cancelling the dialog, which ends in a plain false and no
    // exception.
    Ui().ExpectPrintDialog(vcl::ScriptedUiDriver::PrintAnswer{false, {}});
    EXPECT_FALSE(Janela().Imprime(Janela().B_Imprime));
    EXPECT_EQ(Lote(1), "-/-");

    // Now the dialog is accepted and the queue itself fails. The exception must reach the caller,
    // but only after the stamp has been undone.
    Fila().Falha = true;
    Ui().ExpectPrintDialog();
    EXPECT_THROW(Janela().Imprime(Janela().B_Imprime), rtl::Exception);
    EXPECT_EQ(Lote(1), "-/-");
    EXPECT_EQ(Comitado(1), "-/-");
}

TEST_F(JanelaHostTest, TheChosenOrdersGoToKeyZero)
{
    exec(conn(),
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, "
        "sequencial_romaneio) "
        "VALUES (2, 1002, 1, 7)");
    // An open dataset does not show a row inserted behind it, so the query is reopened before
    // order 2 can be selected.
    Janela().Q_Pedidos->Close();
    Janela().Q_Pedidos->Open();
    // Rows count from 0, so this is the second order.
    Janela().DBGrid2->SelectRow(1, true);
    // Only order 2, which has no invoice, is chosen: the layout refuses, and no preview shows.
    Ui().ExpectMessage(certtest::kSemProdutosPedidos);
    EXPECT_FALSE(Janela().Imprime(Janela().B_Visualiza));
    EXPECT_EQ(Janela().QuantidadeDocumentos, 1);
    EXPECT_EQ(Lote(1), "-/-");
}

} // namespace
