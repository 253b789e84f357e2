/*
 * Prints certificates and guides through the host's window and checks the pages, the print queue
 * and the stamps on the rows of lote_entrada. Exportacao gives the host the routine behind the
 * chosen model, and Imprime runs it for the preview or the print button. A preview or an error
 * must leave no stamp behind, while a finished print must commit its own. Dialog handlers have to
 * be registered before Imprime, because the dialogs run inside that call.
 */
#include "EstendidaFixture.h"

#include "host/U_CertificadoInspecao.h"

#include "data/Query.h"
#include "support/FilaFalsa.h"

#include "rdprint/FilaImpressao.h"
#include "rdprint/RDprint.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"

#include <gtest/gtest.h>

using kalder2::printing::TCertificadoInspecao;
using kalder2::printing::TResultadoImpressao;

extern "C" {
void ex_impressao_certificado_sanitario_venzor(TCertificadoInspecao**);
void ex_impressao_guia_transito_venzor(TCertificadoInspecao**);
}

namespace {

// Resolves a model's routine by its exact exported name, as a library lookup would; any other name
// gives null.
void* Exportacao(const char* Nome)
{
    if (qstrcmp(Nome, "ex_impressao_certificado_sanitario_venzor") == 0)
        return reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_venzor);
    if (qstrcmp(Nome, "ex_impressao_guia_transito_venzor") == 0)
        return reinterpret_cast<void*>(&ex_impressao_guia_transito_venzor);
    return nullptr;
}

// The host's window on load list 7 (orders 1 and 2), the Venzor certificate chosen.
class JanelaHostEstendidaTest : public certtest::EstendidaTest
{
protected:
    void SetUp() override
    {
        EstendidaTest::SetUp();
        host_ = new host::TF_CertificadoInspecao(&App(), 1, &Exportacao, fila_);
        host_->Show();
        Escolhe("ex_impressao_certificado_sanitario_venzor");
    }
    void Escolhe(const char* Exportacao)
    {
        // A name that is not among the models gives -1, the VCL index for no selection, so nothing
        // would be chosen.
        host_->ComboModelo->SetItemIndex(int(host_->Modelos().indexOf(QLatin1String(Exportacao))));
    }
    // Reads the stamp over a second connection, opened on first use, which sees committed data
    // only. A stamped lot reads "C/1", type then number; nulls read "-/-".
    std::string Comitado(int Id)
    {
        if (!outra_)
            outra_ = openConnection();
        return scalar(outra_,
            "SELECT coalesce(tipo_documento,'-') || '/' || coalesce(numero_documento::text,'-') "
            "FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = "
                + std::to_string(Id));
    }
    QString Linha(int Pagina, int Numero) const
    {
        // Pagina counts from 0 and must exist, since at() does no recovery for a bad index.
        return host_->RDprint1->Paginas().at(Pagina).TextoLinha(Numero);
    }

    host::TF_CertificadoInspecao* host_ = nullptr;
    testsupport::FilaFalsa fila_;
    PGconn* outra_ = nullptr;
};

TEST_F(JanelaHostEstendidaTest, ThePreviewReadsOneRowPerOrderAndProductAndUndoesTheStamps)
{
    QStringList linhas;
    // The handler runs while the preview is open, the only moment when the stamps can be seen
    // before they are undone. Close() ends the modal loop and lets Imprime return.
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& form) {
        for (int l = 19; l <= 23; ++l)
            linhas << Linha(0, l);
        EXPECT_EQ(Lote(111), "C/1");
        EXPECT_EQ(Lote(211), "C/1") << "the second order's row stamps its own batch";
        EXPECT_EQ(Lote(112), "-/-");
        form.Close();
    });
    EXPECT_FALSE(host_->Imprime(host_->B_Visualiza));
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("CARNE BOVINA CONGELADA")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("50,000")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("COSTELA BOVINA")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("CARNE BOVINA CONGELADA"))) << "order 2's row";
    EXPECT_TRUE(linhas[4].startsWith(QStringLiteral("       xxx")));
    EXPECT_EQ(Lote(111), "-/-") << "a preview keeps nothing";
}

TEST_F(JanelaHostEstendidaTest, AnErrorInTheMiddleOfThePrintStopsItAndTheHostUndoesTheStamps)
{
    // The trigger fails the stamp of lot 121, which belongs to the second printed row, so the
    // first row is already stamped and printed when the error comes.
    exec(conn(), R"SQL(
        CREATE FUNCTION public.lote_bloqueado() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN
            IF NEW.id_lote_entrada = 121 THEN RAISE EXCEPTION 'lote 121 bloqueado'; END IF;
            RETURN NEW;
        END $$;
        CREATE TRIGGER lote_bloqueado BEFORE UPDATE ON vorta_pcp.lote_entrada
            FOR EACH ROW EXECUTE FUNCTION public.lote_bloqueado();
    )SQL");
    EXPECT_FALSE(host_->Imprime(host_->B_Imprime)) << "no print dialog: the job is discarded";
    EXPECT_EQ(host_->Resultado, TResultadoImpressao::Erro);
    EXPECT_TRUE(host_->MensagemErro.contains(QStringLiteral("lote 121 bloqueado")))
        << host_->MensagemErro.toStdString();
    EXPECT_TRUE(Linha(0, 19).contains(QStringLiteral("CARNE BOVINA CONGELADA")));
    EXPECT_TRUE(Linha(0, 20).isEmpty()) << "the row whose stamp failed is not printed";
    EXPECT_TRUE(fila_.Enviados.isEmpty());
    // Both reads are needed: Lote would show a stamp still pending, as it does during a preview,
    // and Comitado one that was committed.
    EXPECT_EQ(Lote(111), "-/-") << "the first row's stamp is undone";
    EXPECT_EQ(Comitado(111), "-/-");
}

TEST_F(JanelaHostEstendidaTest, APrintedGuideCommitsTheStampOfItsFirstRowOnly)
{
    Escolhe("ex_impressao_guia_transito_venzor");
    Ui().ExpectPrintDialog();
    EXPECT_TRUE(host_->Imprime(host_->B_Imprime));
    ASSERT_EQ(fila_.Enviados.size(), 1);
    // This product is the second row, whose lot is 121: it is printed although its lot stays
    // unstamped below.
    EXPECT_TRUE(fila_.Enviados.front().contains("COSTELA BOVINA"));
    EXPECT_EQ(Comitado(111), "C/1");
    EXPECT_EQ(Comitado(121), "-/-");
    EXPECT_EQ(Comitado(211), "-/-");
}

TEST_F(JanelaHostEstendidaTest, ACertificateAndThenAGuideArePreviewedInTurn)
{
    int previas = 0;
    auto fecha = [&](vcl::TForm& form) {
        ++previas;
        EXPECT_TRUE(Linha(0, 19).contains(QStringLiteral("CARNE BOVINA CONGELADA")));
        form.Close();
    };
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), fecha);
    EXPECT_FALSE(host_->Imprime(host_->B_Visualiza));
    Escolhe("ex_impressao_guia_transito_venzor");
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& form) {
        ++previas;
        EXPECT_TRUE(Linha(0, 17).contains(QStringLiteral("CARNE BOVINA CONGELADA")));
        form.Close();
    });
    EXPECT_FALSE(host_->Imprime(host_->B_Visualiza));
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(Lote(111), "-/-");
}

} // namespace
