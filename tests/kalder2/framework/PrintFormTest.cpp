/*
 * Checks that the print-parameter window ignores a click on Print while a print or a view is
 * already running. The window under test counts its runs and clicks Print again from inside its
 * own handlers, so a missing guard shows in the counters. The guard must be released after success
 * and after an exception, or the buttons would stay dead. The last test checks captions and button
 * visibility.
 */
#include "framework/C_Print_Form5.h"

#include "support/ScriptedUi.h"

#include "rtl/Exceptions.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kalder2;

namespace {

// A print-parameter window whose print clicks itself again while it runs,
// as a second quick click does.
class TF_ImprimeTeste : public TF_Print_Form5
{
public:
    explicit TF_ImprimeTeste(rtl::TComponent* owner, bool falha = false)
        : TF_Print_Form5(owner)
        , falha_(falha)
    {
        B_Imprime->OnClick = [this](vcl::TObject*) {
            ++impressoes;
            // Would call itself without end if the guard let it through.
            B_Imprime->Click();
            if (falha_)
                throw rtl::Exception(QStringLiteral("impressora"));
        };
        // Clicks the other button, to show that View holds the guard too.
        B_Visualiza->OnClick = [this](vcl::TObject*) {
            ++visualizacoes;
            B_Imprime->Click();
        };
        Created();
    }

    int impressoes = 0;
    int visualizacoes = 0;

private:
    bool falha_;
};

} // namespace

TEST(PrintFormGuard, SecondClickWhileTheFirstRunsIsIgnored)
{
    testsupport::ScriptedUi ui;
    TF_ImprimeTeste form(&ui.App());
    form.B_Imprime->Click();
    EXPECT_EQ(form.impressoes, 1);
    EXPECT_FALSE(form.BotaoClicado);
    form.B_Imprime->Click();
    EXPECT_EQ(form.impressoes, 2);
    // View running blocks Print as well: one guard for both.
    form.B_Visualiza->Click();
    EXPECT_EQ(form.visualizacoes, 1);
    EXPECT_EQ(form.impressoes, 2);
    ui.Driver().VerifyDone();
}

TEST(PrintFormGuard, ClearedAgainWhenThePrintFails)
{
    testsupport::ScriptedUi ui;
    TF_ImprimeTeste form(&ui.App(), true);
    // The exception must still reach the caller; the guard is released without swallowing it.
    EXPECT_THROW(form.B_Imprime->OnClick(form.B_Imprime), rtl::Exception);
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_EQ(form.impressoes, 1);
}

TEST(PrintFormButtons, CaptionsAndHiddenButtons)
{
    testsupport::ScriptedUi ui;
    TF_ImprimeTeste form(&ui.App());
    EXPECT_EQ(form.Caption(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.B_Visualiza->Caption(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(form.B_Imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_FALSE(form.B_Exportar->Visible());
    EXPECT_FALSE(form.B_Envia->Visible());
    EXPECT_TRUE(form.B_Sair->Visible());
}
