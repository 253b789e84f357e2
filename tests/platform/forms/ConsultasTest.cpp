/*
 * Runs a parameterised query through the shared database fixture, and checks how Recusa refuses an
 * action: a message first, then an optional callback, then a silent abort. The scripted driver
 * stands for the user, so each expected message is registered before the call that shows it, and
 * its count of pending steps tells whether the message has been answered.
 */
#include "support/LibraryFixture.h"
#include "support/ScriptedUi.h"

#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/DataModule.h"
#include "vcl/Form.h"

#include <gtest/gtest.h>

namespace {

using ConsultasTest = testsupport::LibraryTest;

TEST_F(ConsultasTest, BindsEachValueByNameWithItsOwnType)
{
    // Each value must keep its type. Bound as a number, 1.5 + 1 gives 2.5, which an integer
    // binding would lose; the null must arrive as a real null for NVL to replace it with 'nulo'.
    auto q = forms::Consulta(module(), QStringLiteral("Data_Base"),
        QStringLiteral("SELECT :NUMERO + 1 SOMA, :TEXTO || '!' TEXTO, NVL(:NADA, 'nulo') NADA FROM DUAL"),
        {{QStringLiteral("NUMERO"), 1.5}, {QStringLiteral("TEXTO"), QStringLiteral("oi")},
            {QStringLiteral("NADA"), rtl::Variant::Null()}});
    q->Open();
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("SOMA"))->AsFloat(), 2.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXTO"))->AsString(), QStringLiteral("oi!"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NADA"))->AsString(), QStringLiteral("nulo"));
}

TEST_F(ConsultasTest, ARefusalShowsItsMessageAndAbortsSilently)
{
    auto* janela = new vcl::TForm(&app());
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Informe o cliente!")).Icon(vcl::mtError).Buttons({vcl::mbOK}));
    EXPECT_THROW(forms::Recusa(janela, QStringLiteral("Informe o cliente!"), vcl::mtError), rtl::EAbort);
    EXPECT_EQ(driver().PendingSteps(), 0);
    delete janela;
}

TEST_F(ConsultasTest, ARefusalRunsWhatItLeavesBehindAfterTheMessageAndBeforeTheAbort)
{
    auto* janela = new vcl::TForm(&app());
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Produto não cadastrado!")));
    // A count can't be negative, so -1 surviving would mean that the callback never ran.
    int passosNaVolta = -1;
    EXPECT_THROW(forms::Recusa(janela, QStringLiteral("Produto não cadastrado!"), vcl::mtWarning,
                     [&] { passosNaVolta = driver().PendingSteps(); }),
        rtl::EAbort);
    // The message was already closed when the focus would move.
    EXPECT_EQ(passosNaVolta, 0);
    delete janela;
}

} // namespace
