#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/Recusa.h"

#include "rtl/Exceptions.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QVBoxLayout>

using testsupport::Message;

namespace {

// ConsultasTest covers the message and the order of what a refusal leaves
// behind; here its kinds, its defaults and how a handler's refusal ends.
class Recusa : public testing::Test
{
protected:
    void SetUp() override
    {
        janela = new vcl::TForm(&ui.App());
        janela->Created();
        new QVBoxLayout(janela);
        campo = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("Campo"));
        campo->SetParent(janela);
    }
    void TearDown() override { delete janela; }

    testsupport::ScriptedUi ui;
    vcl::TForm* janela = nullptr;
    vcl::TEdit* campo = nullptr;
};

TEST_F(Recusa, ByDefaultItIsAWarningWithOnlyOK)
{
    ui.Driver().ExpectMessage(
        Message(QStringLiteral("Informe a quantidade!")).Icon(vcl::mtWarning).Buttons({vcl::mbOK}));
    EXPECT_THROW(forms::Recusa(janela, QStringLiteral("Informe a quantidade!")), rtl::EAbort);
}

TEST_F(Recusa, AControlInsideTheWindowRefusesThroughTheWindowsApplication)
{
    ui.Driver().ExpectMessage(Message(QStringLiteral("Quantidade inválida!")));
    EXPECT_THROW(forms::Recusa(campo, QStringLiteral("Quantidade inválida!")), rtl::EAbort);
    EXPECT_EQ(ui.Driver().PendingSteps(), 0);
}

struct CasoRecusa
{
    const char* name;
    vcl::TMsgDlgType tipo;
};

void PrintTo(const CasoRecusa& c, std::ostream* os)
{
    *os << c.name;
}

class TiposRecusa : public Recusa, public testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(TiposRecusa, ShowItsKindWithOKThenRunWhatItLeavesOnceAndAbort)
{
    const CasoRecusa& c = GetParam();
    ui.Driver().ExpectMessage(
        Message(QStringLiteral("Produto não cadastrado!")).Icon(c.tipo).Buttons({vcl::mbOK}));
    int depois = 0;
    EXPECT_THROW(forms::Recusa(janela, QStringLiteral("Produto não cadastrado!"), c.tipo, [&] { ++depois; }),
        rtl::EAbort);
    EXPECT_EQ(depois, 1);
}

const CasoRecusa kTipos[] = {
    {"Warning", vcl::mtWarning},
    {"Error", vcl::mtError},
    {"Information", vcl::mtInformation},
};

INSTANTIATE_TEST_SUITE_P(Recusa, TiposRecusa, testing::ValuesIn(kTipos), testsupport::CaseName());

TEST_F(Recusa, AHandlersRefusalEndsSilentlyAfterItsMessage)
{
    QStringList erros;
    ui.App().OnException = [&](vcl::TObject*, const rtl::Exception& e) { erros << e.Message(); };
    ui.Driver().ExpectMessage(Message(QStringLiteral("Informe o cliente!")));
    janela->Show();
    bool depoisDaRecusa = false;
    vcl::Dispatch(janela, [&] {
        forms::Recusa(
            janela, QStringLiteral("Informe o cliente!"), vcl::mtWarning, [&] { campo->SetFocus(); });
        depoisDaRecusa = true;
    });
    EXPECT_FALSE(depoisDaRecusa);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(ui.Driver().PendingSteps(), 0);
}

} // namespace
