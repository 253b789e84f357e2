/*
 * Checks what the windows accept as typed numbers, by filling the edits, pressing the button and
 * reading the database afterwards. The first half types certificate numbers and looks at the batch
 * stamps; the second adds loose items in the stand-alone window and looks at the temporary item
 * table. Refusals script the expected message before the action and then check that no scripted
 * step is left over. Both halves pair refused texts with accepted ones, so the edges of the ranges
 * are pinned from either side.
 */
#include "CertificadoFixture.h"

#include "host/ValidacaoCertificado.h"

#include "support/CaseName.h"

#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

using certtest::CertificadoTest;

namespace {

struct CasoTexto
{
    const char* name;
    QString texto;
};

// QString takes the count first and the character second; this helper turns the order round.
QString Repete(QChar c, int n)
{
    return QString(n, c);
}

// A certificate number that is not a number is refused before the layout
// runs: the lots keep their stamps and nothing is shown but the message.
class NumeroCertificadoTest : public CertificadoTest, public ::testing::WithParamInterface<CasoTexto>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the statements below need its connection and its
        // window.
        CertificadoTest::SetUp();
        exec(conn(), "DELETE FROM vorta.clausula_in");
        Janela().Show();
        // The layout is picked by its export name rather than by position, so the test survives a
        // reordered list. indexOf gives -1 for a name that is not in it.
        Janela().ComboModelo->SetItemIndex(
            int(Janela().Modelos().indexOf(QStringLiteral("ex_impressao_certificado_sanitario_rustel"))));
    }
};

TEST_P(NumeroCertificadoTest, IsRefusedAndStampsNothing)
{
    Janela().edCertificado->SetText(GetParam().texto);
    Ui().ExpectMessage(host::kMensagemNumeroCertificado);
    // Imprime also returns false after a successful preview, as the last certificate test shows.
    // The refusal is proved by the consumed message and the untouched stamps, not by this result.
    EXPECT_FALSE(Janela().Imprime(Janela().B_Visualiza));
    EXPECT_EQ(Ui().PendingSteps(), 0);
    EXPECT_EQ(Lote(1), "-/-");
    EXPECT_EQ(Lote(2), "-/-");
}

// 2147483648 is one above the largest 32-bit signed integer, and the 5000 digits are far past any
// integer type. The Arabic-Indic digits are sevens to Unicode but not ASCII digits. "+5" is
// refused although many parsers would read it as 5.
INSTANTIATE_TEST_SUITE_P(Textos, NumeroCertificadoTest,
    ::testing::Values(CasoTexto{"LetterAfterDigits", QStringLiteral("77a")},
        CasoTexto{"Letters", QStringLiteral("abc")}, CasoTexto{"DecimalComma", QStringLiteral("7,5")},
        CasoTexto{"DecimalPoint", QStringLiteral("7.5")},
        CasoTexto{"Overflowing", QStringLiteral("2147483648")},
        CasoTexto{"FiveThousandDigits", Repete(QLatin1Char('9'), 5000)},
        CasoTexto{"ArabicIndicDigits", QString::fromUtf8("\u0667\u0667")}, CasoTexto{"Empty", QString()},
        CasoTexto{"Blank", QStringLiteral("   ")}, CasoTexto{"Zero", QStringLiteral("0")},
        CasoTexto{"Negative", QStringLiteral("-5")}, CasoTexto{"Signed", QStringLiteral("+5")}),
    testsupport::CaseName());

// The counterpart of the refused texts: 2147483647 is the largest number accepted, and the blanks
// on both sides are dropped before it is stamped.
TEST_F(CertificadoTest, ACertificateNumberWithSpacesAroundIsStamped)
{
    exec(conn(), "DELETE FROM vorta.clausula_in");
    Janela().Show();
    Janela().ComboModelo->SetItemIndex(
        int(Janela().Modelos().indexOf(QStringLiteral("ex_impressao_certificado_sanitario_rustel"))));
    Janela().edCertificado->SetText(QStringLiteral(" 2147483647 "));
    std::string carimbo;
    // The stamp is read while the preview is still open, which proves that it is written before
    // the user closes the form. If no preview appeared, carimbo would stay empty and the
    // comparison below would fail.
    Ui().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& form) {
        carimbo = Lote(1);
        form.Close();
    });
    EXPECT_FALSE(Janela().Imprime(Janela().B_Visualiza));
    EXPECT_EQ(carimbo, "C/2147483647");
}

// A loose item's weight and volume: a finite number above zero within the
// columns' range, or the window's own message and no row.
struct CasoMedida
{
    const char* name;
    QString texto;
    // May hold %1, which Mensagem replaces with the name of the measure under test.
    const char* mensagem;
};

const char* const kNaoNumero = "Informe o peso e o volume do item.";

// Only the range message has a %1. Calling arg on a text without a marker would make Qt print a
// warning, so the other message goes back as it is.
QString Mensagem(const char* texto, const QString& nome)
{
    const QString m = QString::fromUtf8(texto);
    return m.contains(QLatin1String("%1")) ? m.arg(nome) : m;
}

// The stand-alone window's item entry.
class ItemAvulsoTest : public CertificadoTest
{
protected:
    std::string Itens() { return scalar("SELECT count(*) FROM vorta_ven.temp_certificado_avulsa"); }
    // Goes through the window's own button, so the checks under test are those a user meets.
    // Product 501 is the same in each call; only the two measures vary.
    void Adiciona(const QString& peso, const QString& volume)
    {
        host::TF_CertificadoInspecaoAvulsa& j = Avulsa();
        j.edProduto->SetText(QStringLiteral("501"));
        j.edPeso->SetText(peso);
        j.edVolume->SetText(volume);
        j.B_Adiciona->Click();
    }
};

class MedidaAvulsaTest : public ItemAvulsoTest, public ::testing::WithParamInterface<CasoMedida>
{
};

// The volume is a valid 2, so the message can come only from the weight, and it must name "peso"
// where it names a measure.
TEST_P(MedidaAvulsaTest, AWeightIsRefusedWithTheWindowsMessage)
{
    const CasoMedida& c = GetParam();
    Ui().ExpectMessage(Mensagem(c.mensagem, QStringLiteral("peso")));
    Adiciona(c.texto, QStringLiteral("2"));
    EXPECT_EQ(Ui().PendingSteps(), 0);
    EXPECT_EQ(Itens(), "0");
}

// The same texts in the other edit, with a valid weight of 10, show that both measures obey the
// same rules.
TEST_P(MedidaAvulsaTest, AVolumeIsRefusedWithTheWindowsMessage)
{
    const CasoMedida& c = GetParam();
    Ui().ExpectMessage(Mensagem(c.mensagem, QStringLiteral("volume")));
    Adiciona(QStringLiteral("10"), c.texto);
    EXPECT_EQ(Ui().PendingSteps(), 0);
    EXPECT_EQ(Itens(), "0");
}

const char* const kFaixa = "O %1 do item deve ser maior que zero e menor que 1.000.000.000.000.";

// The range applies to the value rounded to three decimals: 0,0004 becomes 0 and 999999999999,9999
// becomes 1.000.000.000.000, the first value outside. Text that is no number at all, infinities
// included, gets the other message, while 1e300 is a number and fails on its range.
INSTANTIATE_TEST_SUITE_P(Textos, MedidaAvulsaTest,
    ::testing::Values(CasoMedida{"NaN", QStringLiteral("nan"), kNaoNumero},
        CasoMedida{"Infinite", QStringLiteral("inf"), kNaoNumero},
        CasoMedida{"MinusInfinite", QStringLiteral("-inf"), kNaoNumero},
        CasoMedida{"Word", QStringLiteral("abc"), kNaoNumero}, CasoMedida{"Empty", QString(), kNaoNumero},
        CasoMedida{"Negative", QStringLiteral("-12"), kFaixa},
        CasoMedida{"Zero", QStringLiteral("0"), kFaixa},
        CasoMedida{"BelowAThousandth", QStringLiteral("0,0004"), kFaixa},
        CasoMedida{"Huge", QStringLiteral("1e300"), kFaixa},
        CasoMedida{"TwelveNinesRoundedUp", QStringLiteral("999999999999,9999"), kFaixa},
        // The workstation's thousands mark stands only between groups of three.
        CasoMedida{"APointBeforeOneDigit", QStringLiteral("12.5"), kNaoNumero},
        CasoMedida{"APointBeforeFourDigits", QStringLiteral("1.5000"), kNaoNumero},
        CasoMedida{"AThousandsMarkAfterTheComma", QStringLiteral("1,500.5"), kNaoNumero},
        CasoMedida{"ALeadingThousandsMark", QStringLiteral(".500"), kNaoNumero},
        CasoMedida{"FourDigitsBeforeTheMark", QStringLiteral("1500.000"), kNaoNumero}),
    testsupport::CaseName());

// A plain TEST_F on a parameterised fixture runs once and must not call GetParam, which fails
// outside TEST_P.
TEST_F(MedidaAvulsaTest, AWeightWithinTheRangeIsStored)
{
    Adiciona(QStringLiteral("12,5"), QStringLiteral("999.999.999.999,999"));
    EXPECT_EQ(scalar("SELECT peso || '/' || volume FROM vorta_ven.temp_certificado_avulsa"),
        "12.5/999999999999.999");
}

// A number as the workstation writes it, thousands marks included, is
// stored as that number.
struct CasoNumero
{
    const char* name;
    QString texto;
    // The number as the database turns it into text: a decimal point, no thousands marks and no
    // padding zeros.
    const char* guardado;
};

class NumeroAvulsoTest : public ItemAvulsoTest, public ::testing::WithParamInterface<CasoNumero>
{
};

// The same text goes into both edits, so one comparison covers weight and volume.
TEST_P(NumeroAvulsoTest, IsStoredAsTyped)
{
    Adiciona(GetParam().texto, GetParam().texto);
    EXPECT_EQ(Ui().PendingSteps(), 0);
    const std::string g = GetParam().guardado;
    EXPECT_EQ(scalar("SELECT peso || '/' || volume FROM vorta_ven.temp_certificado_avulsa"), g + "/" + g);
}

// "1.500" is fifteen hundred, not one and a half, because the point is the thousands mark and the
// comma the decimal one. The marks are optional, as "1500" shows, and blanks at the ends are
// ignored.
INSTANTIATE_TEST_SUITE_P(Textos, NumeroAvulsoTest,
    ::testing::Values(CasoNumero{"OneThousandFiveHundred", QStringLiteral("1.500"), "1500"},
        CasoNumero{"WithDecimals", QStringLiteral("1.500,25"), "1500.25"},
        CasoNumero{"TwoMarks", QStringLiteral("1.234.567,5"), "1234567.5"},
        CasoNumero{"DecimalComma", QStringLiteral("1,5"), "1.5"},
        CasoNumero{"NoMarks", QStringLiteral("1500"), "1500"},
        CasoNumero{"BlanksAround", QStringLiteral(" 2.000 "), "2000"}),
    testsupport::CaseName());

} // namespace
