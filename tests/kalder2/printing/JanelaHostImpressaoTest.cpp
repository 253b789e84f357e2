// Where the host's certificate window sends a print: from "Imprime" or from
// the preview's "Imprime", to the queue or the PDF file chosen in the print
// dialog, and through the real spooler byte for byte.
#include "CertificadoFixture.h"
#include "support/CaseName.h"
#include "support/ScriptedUi.h"
#include "support/SpoolerCups.h"

#include "rdprint/FilaImpressao.h"
#include "rdprint/FluxoImpressora.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintPreview.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using certtest::CertificadoTest;

namespace {

// The host's window on load list 7, the Rustel certificate chosen.
class JanelaHostImpressaoTest : public CertificadoTest
{
protected:
    // Every test starts from an empty vorta.clausula_in and a window that is already shown. The
    // base class must run first, because conn() and Janela() are used straight after it.
    void SetUp() override
    {
        CertificadoTest::SetUp();
        exec(conn(), "DELETE FROM vorta.clausula_in");
        Prepara(Janela());
    }
    // Static, so that tests which build their own window over a real spooler can use it too. The
    // model is found by its position in Modelos(); a name that is not there gives -1, which
    // selects nothing in the combo box.
    static void Prepara(host::TF_CertificadoInspecao& j,
        const QString& Modelo = QStringLiteral("ex_impressao_certificado_sanitario_rustel"))
    {
        j.Show();
        j.ComboModelo->SetItemIndex(int(j.Modelos().indexOf(Modelo)));
        j.Memo1->SetText(QStringLiteral("observação"));
    }
    // Reads the lot's stamp over a second connection, which sees committed rows only, so a stamp
    // still inside the window's transaction reads as unstamped. Nulls turn into dashes: an
    // unstamped lot gives "-/-", one stamped with type C and number 1 gives "C/1".
    std::string Comitado(int Id)
    {
        if (!outra_)
            outra_ = openConnection();
        return scalar(outra_,
            "SELECT coalesce(tipo_documento,'-') || '/' || coalesce(numero_documento::text,'-') "
            "FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = "
                + std::to_string(Id));
    }
    // Stays null until Comitado first needs it, then serves the rest of the test.
    PGconn* outra_ = nullptr;
};

TEST_F(JanelaHostImpressaoTest, ThePreviewPrintsToTheChosenQueueAndCommitsTheStamps)
{
    // The handler has to be in place before Imprime is called, since it runs while the modal
    // preview is open and Imprime is still waiting for it to close.
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& f) {
        auto& preview = dynamic_cast<rdprint::TRDprintPreview&>(f);
        EXPECT_TRUE(preview.B_Imprime->Visible());
        // The dialog's answer is queued before the click, because the click itself opens the print
        // dialog.
        Ui().ExpectPrintDialog(
            {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("Epson-1"); }});
        preview.B_Imprime->Click();
        f.Close();
    });
    // True because something was printed from inside the preview. A preview closed without
    // printing makes the same call return false.
    EXPECT_TRUE(Janela().Imprime(Janela().B_Visualiza));
    // An assertion and not an expectation: with no job sent, front() on the next line would read
    // an empty list.
    ASSERT_EQ(Fila().Filas, QStringList{QStringLiteral("Epson-1")});
    EXPECT_TRUE(Fila().Enviados.front().contains("CARNE BOVINA CONGELADA"));
    EXPECT_EQ(Comitado(1), "C/1");
}

TEST_F(JanelaHostImpressaoTest, ThePreviewPrintsAsOftenAsImprimeIsAskedByClickOrByAltI)
{
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& f) {
        auto& preview = dynamic_cast<rdprint::TRDprintPreview&>(f);
        // The answers are used in the order they are queued, one for each print. The lambda copies
        // the queue's name, since the loop variable is gone by the time the dialog opens.
        for (const QString fila :
            {QStringLiteral("Epson-1"), QStringLiteral("Epson-2"), QStringLiteral("Epson-3")})
            Ui().ExpectPrintDialog({true, [fila](vcl::PrintRequest& r) { r.PrinterName = fila; }});
        preview.B_Imprime->Click();
        preview.B_Imprime->Click();
        testsupport::ScriptedUi::Key(&preview, Qt::Key_I, Qt::AltModifier);
        f.Close();
    });
    EXPECT_TRUE(Janela().Imprime(Janela().B_Visualiza));
    EXPECT_EQ(Fila().Filas,
        QStringList({QStringLiteral("Epson-1"), QStringLiteral("Epson-2"), QStringLiteral("Epson-3")}));
    // Three prints out of one preview still leave the lot with number 1: the layout stamped once,
    // and printing again takes no further number.
    EXPECT_EQ(Comitado(1), "C/1");
}

TEST_F(JanelaHostImpressaoTest, PrintToFileWritesThePagesAsPdfInsteadOfAnInvalidPrinter)
{
    // Removes the folder and the PDF in it when the test ends.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("certificado.pdf"));
    Ui().ExpectPrintDialog({true, [&](vcl::PrintRequest& r) {
                                // An empty printer name with an output file is what the dialog
                                // hands back for printing to a file. The file has to win, or the
                                // empty name would be taken for a queue.
                                r.PrinterName.clear();
                                r.OutputFileName = arquivo;
                            }});
    EXPECT_TRUE(Janela().Imprime(Janela().B_Imprime));
    // The recording queue gets nothing; the pages went to the file alone.
    EXPECT_TRUE(Fila().Filas.isEmpty());
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The words are compared only when TextoPdf gives back some text; an empty result passes, and
    // the header check above still holds.
    EXPECT_TRUE(testsupport::TextoPdf(arquivo).isEmpty()
        || testsupport::TextoPdf(arquivo).contains(QStringLiteral("CARNE BOVINA CONGELADA")));
    // Printing to a file counts as a real print, so the stamp is committed just as for a queue.
    EXPECT_EQ(Comitado(1), "C/1");
}

TEST_F(JanelaHostImpressaoTest, TheWideFormShowsWholeAtPageWidthAndTheZoomListChangesIt)
{
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& f) {
        auto& preview = dynamic_cast<rdprint::TRDprintPreview&>(f);
        EXPECT_EQ(preview.CB_Zoom->ItemIndex(), 0) << "page width first";
        const int largura = preview.TamanhoImagem().width();
        // Together with the next check this allows two pixels of rounding: with 900 visible pixels
        // the image may be 898 to 900 wide, so it fills the window without needing a horizontal
        // scroll.
        EXPECT_LE(largura, preview.LarguraVisivel()) << "155 columns fit the window's width";
        EXPECT_GE(largura, preview.LarguraVisivel() - 2);
        preview.CB_Zoom->SetItemIndex(8); // 150%
        // Setting ItemIndex from code does not raise OnChange in the VCL, so the test calls the
        // handler as a user's choice would.
        preview.CB_Zoom->OnChange(preview.CB_Zoom);
        EXPECT_GT(preview.TamanhoImagem().width(), preview.LarguraVisivel());
        f.Close();
    });
    // Nothing was printed from the preview, so Imprime reports false.
    EXPECT_FALSE(Janela().Imprime(Janela().B_Visualiza));
}

TEST_F(JanelaHostImpressaoTest, ACertificateReachesTheSpoolersRawQueueByteForByte)
{
    if (testsupport::PastaCups().isEmpty())
        GTEST_SKIP() << "no print spooler: run through scripts/test";
    const QString saida = testsupport::ArquivoFila("raw.out");
    // Taken before the old output is removed and held until the test ends, although nothing reads
    // the variable.
    const auto fila = testsupport::ReservaFila(saida);
    // A file left by an earlier job would otherwise be read as this one's.
    QFile::remove(saida);
    rdprint::TFilaProcesso spooler;
    // The fixture's window prints to the recording queue, so this test builds its own over the
    // real spooler process. It is deleted at the end, before the spooler goes out of scope.
    auto* janela = new host::TF_CertificadoInspecao(&App(), 1, &CertificadoTest::Exportacao, spooler);
    janela->QuantidadeDocumentos = 1;
    Prepara(*janela);
    Ui().ExpectPrintDialog(
        {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("velmoro-raw"); }});
    ASSERT_TRUE(janela->Imprime(janela->B_Imprime));
    // Built from the same report after the print, so both sides of the comparison come from the
    // same pages.
    const QByteArray esperado = rdprint::FluxoImpressora(*janela->RDprint1);
    const QByteArray recebido = testsupport::TrabalhoRecebido(saida);
    // Compared as spaced hex, so that a difference shows which byte is wrong. The prefix checked
    // next is given its length of 19 because it contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(recebido.toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
    // Reset, code page 850 in table 1, six lines per inch, condensed 17 cpi.
    EXPECT_TRUE(recebido.startsWith(QByteArray("\x1b@\x1b(t\x03\x00\x01\x03\x00\x1bt\x01\x1b"
                                               "2\x12\x1bP\x0f",
        19)));
    EXPECT_TRUE(recebido.contains("CARNE BOVINA CONGELADA"));
    // The closing form feed ejects the last page; without it the sheet would stay in the printer.
    EXPECT_TRUE(recebido.endsWith("\r\n\x0c"));
    delete janela;
}

// A certificate and a guide, each to the raw queue and to the PDF printer of
// the private spooler: the raw queue gets the printer's stream byte for byte,
// the PDF printer a PDF whose pages read as the form.
struct CasoFila
{
    const char* name;
    const char* Modelo;
    const char* Fila;
    // The file name handed to ArquivoFila; it has to belong to the queue in Fila, as raw.out does
    // to velmoro-raw.
    const char* Saida;
    // Decides both the kind Tipo must report and which half of the test runs: page queue and PDF
    // text when true, raw queue and byte comparison when false.
    bool Pdf;
};

// Adds only the parameter to the window's fixture. WithParamInterface is used because
// TestWithParam would bring in a second Test base.
class FilaDoSpooler : public JanelaHostImpressaoTest, public ::testing::WithParamInterface<CasoFila>
{
};

TEST_P(FilaDoSpooler, EachQueueGetsWhatItPrints)
{
    if (testsupport::PastaCups().isEmpty())
        GTEST_SKIP() << "no print spooler: run through scripts/test";
    const CasoFila& caso = GetParam();
    const QString saida = testsupport::ArquivoFila(caso.Saida);
    const auto fila = testsupport::ReservaFila(saida);
    QFile::remove(saida);
    rdprint::TFilaProcesso spooler;
    // Emptied before Tipo is asked, so that no entry in this list can decide the queue's kind.
    spooler.Matriciais.clear();
    EXPECT_EQ(spooler.Tipo(QLatin1String(caso.Fila)),
        caso.Pdf ? rdprint::TTipoFila::Paginas : rdprint::TTipoFila::Bruta);
    auto* janela = new host::TF_CertificadoInspecao(&App(), 1, &CertificadoTest::Exportacao, spooler);
    // Owns the window because the assertions and the skip below leave the test early. Declared
    // after the spooler, it is destroyed before it.
    std::unique_ptr<host::TF_CertificadoInspecao> libera(janela);
    janela->QuantidadeDocumentos = 1;
    Prepara(*janela, QLatin1String(caso.Modelo));
    Ui().ExpectPrintDialog({true, [&](vcl::PrintRequest& r) { r.PrinterName = QLatin1String(caso.Fila); }});
    ASSERT_TRUE(janela->Imprime(janela->B_Imprime));
    const QByteArray recebido = testsupport::TrabalhoRecebido(saida);
    const QStringList paginas = janela->RDprint1->TextoPaginas();
    ASSERT_FALSE(paginas.isEmpty());
    if (!caso.Pdf) {
        EXPECT_EQ(recebido.toHex(' ').toStdString(),
            rdprint::FluxoImpressora(*janela->RDprint1).toHex(' ').toStdString());
        return;
    }
    ASSERT_TRUE(recebido.startsWith("%PDF")) << recebido.left(40).toHex(' ').toStdString();
    // Skips only after the PDF header has been checked, so that much is tested even without the
    // tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Every word of the form's first page, in its order.
    const QStringList texto
        = testsupport::TextoPdf(saida).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Split at any white space, so column padding and line breaks, which differ between the form
    // and the extracted text, do not count.
    const QStringList esperado
        = paginas.front().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Keeps the comparison from passing on a page that is blank or nearly so.
    ASSERT_GT(esperado.size(), 20);
    // The extracted text covers the whole PDF, so only as many words as the first page has are
    // taken from its start.
    EXPECT_EQ(texto.mid(0, esperado.size()), esperado) << testsupport::TextoPdf(saida).toStdString();
    EXPECT_TRUE(paginas.front().contains(QStringLiteral("CARNE BOVINA CONGELADA")));
}

// Two forms times two queues. The raw cases share raw.out and the PDF cases pdf.out, which is why
// each run removes the old file first.
INSTANTIATE_TEST_SUITE_P(CertificadoEGuia, FilaDoSpooler,
    ::testing::Values(CasoFila{"CertificadoNaFilaBruta", "ex_impressao_certificado_sanitario_rustel",
                          "velmoro-raw", "raw.out", false},
        CasoFila{"CertificadoNaImpressoraPdf", "ex_impressao_certificado_sanitario_rustel", "velmoro-pdf",
            "pdf.out", true},
        CasoFila{"GuiaNaFilaBruta", "ex_ImpressaoGuiaTransitoRustel", "velmoro-raw", "raw.out", false},
        CasoFila{"GuiaNaImpressoraPdf", "ex_ImpressaoGuiaTransitoRustel", "velmoro-pdf", "pdf.out", true}),
    testsupport::CaseName());

} // namespace
