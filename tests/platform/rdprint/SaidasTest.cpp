/*
 * Checks what a finished print job becomes on its way out: a printer command stream, a PNG or PDF,
 * the input of a spooler program, or pages in a preview. The shared fixture prints a small
 * two-page job, and tests hand it to one output and compare bytes, files or captions. Streams are
 * built from the job's pages together with the printer model, the accent handling and the
 * geometry. The queue tests run a small shell script in place of the real spooler, while the
 * copy-count tests use an in-memory queue that records each send.
 */
#include "rdprint/EnvioImpressao.h"
#include "rdprint/FilaImpressao.h"
#include "rdprint/FluxoImpressora.h"
#include "rdprint/ImagemPagina.h"
#include "rdprint/RDprintPreview.h"

#include "support/CaseName.h"
#include "support/FilaFalsa.h"
#include "support/ScriptedUi.h"

#include "rtl/Exceptions.h"
#include "vcl/Button.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace rdprint;

namespace {

// The job is chosen so that each output has something to show: two fonts on one line, a second
// page, and an accented letter away from the margin.
class SaidasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Texts keep their accents; each stream decides how to print them.
        impressora.Acentuacao = Transliterate;
        impressora.Abrir();
        impressora.ImpF(1, 1, QStringLiteral("AB"), comp17);
        // Column 4 leaves column 3 blank after "AB", and the change from condensed to normal bold
        // forces a font switch in the middle of the line.
        impressora.ImpF(1, 4, QStringLiteral("C"), normal | negrito);
        impressora.Novapagina();
        // Row 2, column 3 on the new page means one line end and two spaces come before the
        // letter. The Epson test looks for exactly that, followed by the codes for condensed
        // print.
        impressora.ImpF(2, 3, QStringLiteral("ç"), comp17);
    }

    QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }
    // A file that cannot be opened reads as empty, so a missing output shows up as a failed
    // comparison with the expected content.
    static QByteArray Le(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Each test gets its own folder, which Qt deletes together with the fixture, so files of one
    // test cannot satisfy another.
    QTemporaryDir pasta;
    TRDprint impressora{nullptr};
};

TEST_F(SaidasTest, TheEpsonStreamSwitchesFontsByEscapeCodesAndEndsEachPageWithAFormFeed)
{
    const QByteArray fluxo = FluxoImpressora(impressora);
    // The length 15 is given because the sequence holds zero bytes, where a plain C string would
    // end. The literal is split before "2" because a hex escape takes in every hex digit that
    // follows, so \x1b2 would be read as one number. The same split recurs before E, F, 5 and 0.
    EXPECT_TRUE(fluxo.startsWith(QByteArray("\x1b@\x1b(t\x03\x00\x01\x03\x00\x1bt\x01\x1b"
                                            "2",
        15)))
        << "reset, code page 850, six lines per inch";
    // Every font names each style, so nothing of the previous font stays on.
    EXPECT_TRUE(fluxo.contains("\x12\x1bP\x0f\x1bW0\x1b"
                               "F\x1b"
                               "5\x1b-0AB"))
        << "condensed 17 cpi, plain";
    EXPECT_TRUE(fluxo.contains("\x1bP\x1bW0\x1b"
                               "E"))
        << "10 cpi, bold";
    EXPECT_TRUE(fluxo.contains("\r\n  \x12\x1bP\x0f")) << "back to condensed on the next page";
    EXPECT_TRUE(fluxo.contains('\x87')) << "ç in code page 850";
    // Two pages give two form feeds, so the last page is ejected as well and not only the break
    // between pages.
    EXPECT_EQ(fluxo.count('\x0c'), 2);
}

TEST_F(SaidasTest, TheHpStreamUsesPclAndDropsAccentsWithoutTransliteration)
{
    impressora.Modelo = HP;
    impressora.SetTamanhoQteLPP(Oito);
    impressora.Acentuacao = SemAcento;
    // This overload takes the pages, geometry, model and accent handling one by one instead of
    // reading them all from the printer object.
    const QByteArray fluxo = FluxoImpressora(impressora.Paginas(), impressora.Geometria(), HP, SemAcento);
    EXPECT_TRUE(fluxo.startsWith("\x1b"
                                 "E\x1b(12U\x1b&l8D"));
    EXPECT_TRUE(fluxo.contains("\x1b(s17H"));
    EXPECT_TRUE(fluxo.contains("\x1b(s3B"));
    EXPECT_TRUE(fluxo.contains("c\r\n")) << "ç without its accent";
    // 0x87 is ç in code page 850. Its absence shows that the plain c took its place and was not
    // sent in addition to it.
    EXPECT_FALSE(fluxo.contains('\x87'));
}

// The first bytes of a stream per command set: the reset, the code-page-850
// table, the line spacing, the page length (HP) and the default pitch; then
// the first line, its accented letters as the accent handling says.
struct CasoInicio
{
    const char* name;
    TModeloImpressora Modelo;
    TAcentuacao Acentuacao;
    TLpp Lpp;
    // Only as many bytes as this holds are compared, so a case may stop early: the Epson case
    // without accents ends after the line spacing and says nothing about the pitch.
    QByteArray Inicio;
    QByteArray Linha;
};

class InicioFluxoTest : public ::testing::TestWithParam<CasoInicio>
{
};

TEST_P(InicioFluxoTest, TheStreamStartsWithTheResetAndTheCharacterTable)
{
    const CasoInicio& c = GetParam();
    TRDprint impressora{nullptr};
    impressora.Modelo = c.Modelo;
    impressora.Acentuacao = c.Acentuacao;
    impressora.SetGeometria({44, 136, c.Lpp, S17cpp});
    impressora.Abrir();
    // The text mixes upper and lower case accents, so both halves of the conversion are exercised
    // by one line.
    impressora.ImpF(1, 1, QStringLiteral("COXÃO Contrafilé DESCRIÇÃO"), 0);
    const QByteArray fluxo = FluxoImpressora(impressora);
    // Both sides are shown in hex because the control bytes would be unreadable in a failure
    // message.
    EXPECT_EQ(fluxo.left(c.Inicio.size()).toHex(' ').toStdString(), c.Inicio.toHex(' ').toStdString());
    // The form feed follows the line end directly: a page with one line is not padded with blank
    // lines up to its length.
    EXPECT_TRUE(fluxo.contains(QByteArray(c.Linha + "\r\n\x0c"))) << fluxo.toHex(' ').toStdString();
}

// As above, the explicit size, here 13, carries the zero bytes into the array.
const QByteArray kEpson850("\x1b@\x1b(t\x03\x00\x01\x03\x00\x1bt\x01", 13);
const QByteArray kHp850("\x1b"
                        "E\x1b(12U");
// In code page 850 Ã is C7, é is 82 and Ç is 80, so "DESCRIÇÃO" ends in 80 C7 4F.
const QByteArray kComAcentos("COX\xc7O Contrafil\x82 DESCRI\x80\xc7O");
const QByteArray kSemAcentos("COXAO Contrafile DESCRICAO");

INSTANTIATE_TEST_SUITE_P(ComandosImpressora, InicioFluxoTest,
    testing::Values(CasoInicio{"epson_transliterado", Epson, Transliterate, Seis,
                        kEpson850
                            + "\x1b"
                              "2\x12\x1bP\x0f",
                        kComAcentos},
        CasoInicio{"epson_sem_acento", Epson, SemAcento, Oito,
            kEpson850
                + "\x1b"
                  "0",
            kSemAcentos},
        CasoInicio{
            "hp_transliterado", HP, Transliterate, Seis, kHp850 + "\x1b&l6D\x1b&l0L\x1b(s17H", kComAcentos},
        CasoInicio{"hp_sem_acento", HP, SemAcento, Oito, kHp850 + "\x1b&l8D\x1b&l0L", kSemAcentos}),
    testsupport::CaseName());

// Page numbers passed to SalvaPng count from 0: 1 is the second page, and 2 is past the end of a
// two-page job and raises. The width check asks for more than 5 pixels for each of 136 columns,
// that is over 680.
TEST_F(SaidasTest, PngAndPdfHoldEveryPage)
{
    SalvaPng(impressora, 1, Arquivo(QStringLiteral("p2.png")));
    QImage imagem(Arquivo(QStringLiteral("p2.png")));
    ASSERT_FALSE(imagem.isNull());
    EXPECT_GT(imagem.width(), 136 * 5);
    SalvaPdf(impressora, Arquivo(QStringLiteral("job.pdf")));
    const QByteArray pdf = Le(Arquivo(QStringLiteral("job.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of each pattern because a PDF also has a "/Type /Pages"
    // node for its page tree, which would otherwise be counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    EXPECT_THROW(SalvaPng(impressora, 2, Arquivo(QStringLiteral("p3.png"))), rtl::Exception);
}

// A stand-in of the spooler: it writes its arguments and what it read to files.
class FilaTest : public SaidasTest
{
protected:
    void SetUp() override
    {
        SaidasTest::SetUp();
        QFile script(Arquivo(QStringLiteral("lp")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its arguments one per line, so a name split in two would show as two
        // lines. The queue name is the second argument, after -d, and the name "falha" makes the
        // script complain on its error output and exit with 3.
        script.write("#!/bin/sh\n"
                     "dir=$(dirname \"$0\")\n"
                     "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                     "cat > \"$dir/dados\"\n"
                     "[ \"$2\" = falha ] && { echo 'sem papel' >&2; exit 3; }\n"
                     "exit 0\n");
        // Closing flushes the buffered text. The script has to be complete on disk, and not open
        // for writing, before it is started.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(FilaTest, TheQueueGetsTheStreamOnItsInputAndTheNameAsOneArgument)
{
    TFilaProcesso fila(Arquivo(QStringLiteral("lp")));
    const QString nome = QStringLiteral("Epson; rm -rf $HOME");
    fila.Envia(nome, FluxoImpressora(impressora), QStringLiteral("Certificado"));
    // The semicolon, the spaces and $HOME arrive unchanged on a single line, which shows that no
    // shell interpreted the name.
    EXPECT_EQ(QString::fromUtf8(Le(Arquivo(QStringLiteral("args")))),
        QStringLiteral("-d\nEpson; rm -rf $HOME\n-o\nraw\n-t\nCertificado\n"));
    // The stream is built a second time here, so the check also relies on building it leaving the
    // job unchanged.
    EXPECT_EQ(Le(Arquivo(QStringLiteral("dados"))), FluxoImpressora(impressora));
}

TEST_F(FilaTest, AFailingQueueOrAnOptionForANameIsAnErrorWithItsCause)
{
    TFilaProcesso fila(Arquivo(QStringLiteral("lp")));
    // A name with a leading dash could be taken for an option by the spooler, so it is refused
    // before the program runs. The check for the args file has to come before the next send, which
    // creates that file.
    EXPECT_THROW(fila.Envia(QStringLiteral("-oexec"), "x", QString()), rtl::Exception);
    EXPECT_FALSE(QFile::exists(Arquivo(QStringLiteral("args")))) << "a refused name starts nothing";
    try {
        fila.Envia(QStringLiteral("falha"), "x", QString());
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        // The exception carries the text the program wrote to its error output, so the user learns
        // the cause.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("sem papel"))) << e.Message().toStdString();
    }
    TFilaProcesso ausente(Arquivo(QStringLiteral("nao-existe")));
    EXPECT_THROW(ausente.Envia(QStringLiteral("Epson"), "x", QString()), rtl::Exception);
}

TEST_F(FilaTest, APdfGoesToTheQueueAsAPdfDocumentForItsDriver)
{
    TFilaProcesso fila(Arquivo(QStringLiteral("lp")));
    const QByteArray pdf = DocumentoPdf(impressora);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    fila.EnviaPdf(QStringLiteral("Laser 2"), pdf, QStringLiteral("Guia"));
    // A PDF is sent with its document format and fit-to-page instead of the raw option, which
    // leaves the rendering to the queue's driver.
    EXPECT_EQ(QString::fromUtf8(Le(Arquivo(QStringLiteral("args")))),
        QStringLiteral("-d\nLaser 2\n-o\ndocument-format=application/pdf\n-o\nfit-to-page\n-t\nGuia\n"));
    EXPECT_EQ(Le(Arquivo(QStringLiteral("dados"))), pdf);
    EXPECT_THROW(fila.EnviaPdf(QStringLiteral("-oexec"), pdf, QString()), rtl::Exception);
}

TEST_F(FilaTest, APrinterTheSettingsNameAsDotMatrixIsRawAndAnUnknownOneGetsPages)
{
    const QByteArray antes = qgetenv("VELMORO_SETTINGS");
    QFile ini(Arquivo(QStringLiteral("velmoro.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The spaces around a name are trimmed and the empty entries after the last commas are
    // dropped, so this list yields two names.
    ini.write("[printing]\ndot_matrix= LX-300 ,Epson Balcao,,\n");
    ini.close();
    qputenv("VELMORO_SETTINGS", ini.fileName().toLocal8Bit());
    EXPECT_EQ(FilasMatriciais(), QStringList({QStringLiteral("LX-300"), QStringLiteral("Epson Balcao")}));
    // The queue object is built while the variable still points at this file, and Tipo is asked
    // only after the old value is back. The answers therefore rest on names read by then.
    TFilaProcesso fila(Arquivo(QStringLiteral("lp")));
    qputenv("VELMORO_SETTINGS", antes);
    EXPECT_EQ(fila.Tipo(QStringLiteral("LX-300")), TTipoFila::Bruta);
    EXPECT_EQ(fila.Tipo(QStringLiteral("epson balcao")), TTipoFila::Bruta) << "queue names ignore case";
    EXPECT_EQ(fila.Tipo(QStringLiteral("velmoro-nenhuma-fila")), TTipoFila::Paginas);
}

// Where a job goes: the raw stream to a raw queue, the pages as one PDF to
// any other, once per copy and at least once.
struct CasoEnvio
{
    const char* name;
    bool DePaginas;
    int Copias;
    // Number of sends expected. It equals Copias except for 0 copies, which still sends the job
    // once.
    int Envios;
};

// SaidasTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EnvioTest : public SaidasTest, public ::testing::WithParamInterface<CasoEnvio>
{
};

TEST_P(EnvioTest, TheQueueGetsWhatItPrints)
{
    const CasoEnvio& caso = GetParam();
    testsupport::FilaFalsa fila;
    // The fake queue treats the names listed here as page queues and others as raw.
    if (caso.DePaginas)
        fila.DePaginas << QStringLiteral("fila");
    impressora.Titulo = QStringLiteral("Certificado");
    EnviaTrabalho(impressora, {QStringLiteral("fila"), QString(), caso.Copias}, fila);
    // This has to stop the test on a mismatch, because the loop indexes the recorded sends up to
    // the expected number.
    ASSERT_EQ(fila.Enviados.size(), caso.Envios);
    for (int i = 0; i < caso.Envios; ++i) {
        EXPECT_EQ(fila.Tipos[i], caso.DePaginas ? TTipoFila::Paginas : TTipoFila::Bruta);
        if (caso.DePaginas)
            EXPECT_TRUE(fila.Enviados[i].startsWith("%PDF")) << fila.Enviados[i].left(20).toStdString();
        else
            EXPECT_EQ(fila.Enviados[i], FluxoImpressora(impressora));
    }
}

INSTANTIATE_TEST_SUITE_P(Filas, EnvioTest,
    ::testing::Values(CasoEnvio{"FilaBruta", false, 1, 1}, CasoEnvio{"FilaBrutaDuasCopias", false, 2, 2},
        CasoEnvio{"FilaDePaginas", true, 1, 1}, CasoEnvio{"FilaDePaginasTresCopias", true, 3, 3},
        CasoEnvio{"ZeroCopiasEnviaUma", true, 0, 1}),
    testsupport::CaseName());

// Pagina counts from 0 while the caption counts from 1, so page index 1 is the last of two. The
// button that would leave the range is disabled at either end.
TEST_F(SaidasTest, ThePreviewWalksThePages)
{
    testsupport::ScriptedUi ui;
    TRDprintPreview preview(&ui.App(), impressora);
    EXPECT_EQ(preview.QtdePaginas(), 2);
    EXPECT_EQ(preview.L_Pagina->Caption(), QStringLiteral("Página 1 de 2"));
    EXPECT_FALSE(preview.B_Anterior->Enabled());
    preview.B_Proxima->Click();
    EXPECT_EQ(preview.Pagina(), 1);
    EXPECT_FALSE(preview.B_Proxima->Enabled());
    preview.B_Primeira->Click();
    EXPECT_EQ(preview.L_Pagina->Caption(), QStringLiteral("Página 1 de 2"));
}

} // namespace
