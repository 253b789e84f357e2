/*
 * Opens an export's list window in modal and modeless form, and guards the host from errors raised
 * in an export body. AbreLista receives the server clock and the clock comparison as callbacks, so
 * a test can count the readings, make the clocks disagree or make the reading fail. The windows
 * count their own live instances, and that count together with the global pointer shows who owns
 * what after each path. Protegido and Libera are checked for the order in which they report errors
 * and clear pointers.
 */
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/Exportacao.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <stdexcept>

using testsupport::Message;

namespace {

// A list window of an export; counts the ones alive.
class TF_Lista : public vcl::TForm
{
public:
    explicit TF_Lista(rtl::TComponent* owner)
        : vcl::TForm(owner)
    {
        Created();
        ++vivas;
    }
    ~TF_Lista() override { --vivas; }
    // Returns the same text that the modal expectations use to pick out this window.
    QString ClassName() const override { return QStringLiteral("TF_Lista"); }

    // Shared by all tests of the process, so SetUp sets it back to zero.
    static inline int vivas = 0;
};

class Exportacao : public testing::Test
{
protected:
    void SetUp() override { TF_Lista::vivas = 0; }
    void TearDown() override
    {
        // Frees a modeless list left open by the test and does nothing if the global is already
        // null. The count then reveals any window that nobody freed.
        forms::Libera(global);
        EXPECT_EQ(TF_Lista::vivas, 0);
    }

    // Opens the list as the export does, with the server's clock at
    // kServidor and the clocks' agreement given by `concordam`.
    void Abre(bool modal, bool concordam = true)
    {
        // Both callbacks leave a trace: `leituras` counts clock readings, and `servidorVisto`
        // keeps the value handed to the comparison.
        forms::AbreLista<TF_Lista>(
            ui.App(), global, modal,
            [this] {
                ++leituras;
                return kServidor;
            },
            [this, concordam](double servidor) {
                servidorVisto = servidor;
                return concordam;
            });
    }

    static constexpr double kServidor = 45123.5;
    testsupport::ScriptedUi ui;
    // A QPointer becomes null by itself when its object is destroyed, so tests can look at it
    // after a window has gone.
    QPointer<TF_Lista> global;
    int leituras = 0;
    double servidorVisto = 0;
};

TEST_F(Exportacao, AModelessListOpensOnceAndASecondCallBringsThatOneForward)
{
    Abre(false);
    ASSERT_TRUE(global);
    TF_Lista* primeira = global.data();
    EXPECT_TRUE(primeira->Visible());
    EXPECT_EQ(leituras, 1);
    // Hidden on purpose, so that being visible again can only come from the second call.
    primeira->Hide();
    Abre(false);
    EXPECT_EQ(global.data(), primeira);
    EXPECT_TRUE(primeira->Visible());
    EXPECT_EQ(TF_Lista::vivas, 1);
    EXPECT_EQ(leituras, 1) << "the open list does not read the clock again";
}

TEST_F(Exportacao, AModalListShowsWhenTheClocksAgreeAndIsFreedAfter)
{
    QPointer<TF_Lista> mostrada;
    // Registered before the list is opened, because Abre does not return until the modal window
    // closes. Setting the modal result is what ends it.
    ui.Driver().ExpectModal(QStringLiteral("TF_Lista"), [&](vcl::TForm& f) {
        mostrada = dynamic_cast<TF_Lista*>(&f);
        EXPECT_EQ(global.data(), mostrada.data()) << "the global names the window while it shows";
        f.SetModalResult(vcl::mrOk);
    });
    Abre(true);
    EXPECT_EQ(servidorVisto, kServidor);
    // Null because the window was destroyed, not because the test cleared it.
    EXPECT_FALSE(mostrada);
    EXPECT_FALSE(global);
    EXPECT_EQ(TF_Lista::vivas, 0);
}

TEST_F(Exportacao, AModalListOverAnOpenModelessOneLeavesTheGlobalOnTheModelessOne)
{
    Abre(false);
    TF_Lista* aberta = global.data();
    ui.Driver().ExpectModal(QStringLiteral("TF_Lista"), [&](vcl::TForm& f) {
        EXPECT_NE(&f, aberta);
        f.SetModalResult(vcl::mrCancel);
    });
    // The modal list is a second window beside the open one. The global must not be left null or
    // on the freed window, and only the modeless list stays alive.
    Abre(true);
    EXPECT_EQ(global.data(), aberta);
    EXPECT_EQ(TF_Lista::vivas, 1);
}

TEST_F(Exportacao, AModalListWithTheClocksApartWarnsAndNeverShows)
{
    ui.Driver().ExpectMessage(
        Message(QStringLiteral("Data/hora do servidor é muito diferente do computador local."))
            .Icon(vcl::mtWarning)
            .Buttons({vcl::mbOK}));
    Abre(true, false);
    // The comparison did receive the server's time, so the refusal comes from its answer and not
    // from a reading that was skipped.
    EXPECT_EQ(servidorVisto, kServidor);
    EXPECT_FALSE(global);
    EXPECT_EQ(TF_Lista::vivas, 0);
    EXPECT_EQ(ui.Driver().PendingSteps(), 0);
}

TEST_F(Exportacao, AClockThatCannotBeReadFreesTheNewWindowAndTheErrorGoesOn)
{
    // Both ways of opening must clean up alike. The global is null on entry to each pass and has
    // to be null again after the failure, with no window left alive.
    for (const bool modal : {false, true}) {
        QPointer<TF_Lista> antes = global;
        EXPECT_THROW(forms::AbreLista<TF_Lista>(
                         ui.App(), global, modal,
                         []() -> double { throw rtl::EDatabaseError(QStringLiteral("sem conexão")); },
                         [](double) { return true; }),
            rtl::EDatabaseError);
        EXPECT_EQ(global.data(), antes.data());
        EXPECT_EQ(TF_Lista::vivas, 0);
    }
}

TEST_F(Exportacao, ABodysErrorGoesToTheApplicationAndNeverToTheHost)
{
    QStringList erros;
    ui.App().OnException = [&](vcl::TObject*, const rtl::Exception& e) { erros << e.Message(); };
    bool correu = false;
    forms::Protegido(ui.App(), "velmoro_test", [&] { correu = true; });
    EXPECT_TRUE(correu);
    EXPECT_TRUE(erros.isEmpty());
    // The error must stop here and reach OnException as a single message instead of travelling on
    // to the caller.
    EXPECT_NO_THROW(forms::Protegido(
        ui.App(), "velmoro_test", [] { throw rtl::Exception(QStringLiteral("Pedido não encontrado!")); }));
    EXPECT_EQ(erros, QStringList({"Pedido não encontrado!"}));
}

TEST_F(Exportacao, AHandlerThatFailsStillGivesTheHostControlBackAndTheUserSeesBoth)
{
    ui.App().OnException
        = [](vcl::TObject*, const rtl::Exception&) { throw std::runtime_error("o tratador falhou"); };
    // The original error is shown first, then the handler's own. The second text gains a final
    // full stop that the thrown message lacks, while the first already ends in an exclamation mark
    // and is shown unchanged.
    ui.Driver().ExpectMessage(Message(QStringLiteral("Pedido não encontrado!")).Icon(vcl::mtError));
    ui.Driver().ExpectMessage(Message(QStringLiteral("o tratador falhou.")).Icon(vcl::mtError));
    EXPECT_NO_THROW(forms::Protegido(
        ui.App(), "velmoro_test", [] { throw rtl::Exception(QStringLiteral("Pedido não encontrado!")); }));
    EXPECT_EQ(ui.Driver().PendingSteps(), 0);
}

// A global that its window's destructor reads, as a window going looks at
// the export's global.
class TF_Vigia : public vcl::TForm
{
public:
    // Only binds references to the global and the flag, so it can be given a pointer that is not
    // yet assigned.
    TF_Vigia(rtl::TComponent* owner, QPointer<TF_Vigia>& global, bool& nuloAoLiberar)
        : vcl::TForm(owner)
        , global_(global)
        , nulo_(nuloAoLiberar)
    { }
    // Records what the global holds at the moment of destruction, which can't be seen from outside
    // afterwards.
    ~TF_Vigia() override { nulo_ = global_.isNull(); }

private:
    QPointer<TF_Vigia>& global_;
    bool& nulo_;
};

TEST_F(Exportacao, AGlobalIsNilBeforeItsObjectGoes)
{
    QPointer<TF_Vigia> vigia;
    bool nulo = false;
    vigia = new TF_Vigia(&ui.App(), vigia, nulo);
    forms::Libera(vigia);
    // A QPointer is cleared only in the base class destructors, after the body of ~TF_Vigia has
    // run. A plain delete would therefore leave this false; Libera has to clear the global first.
    EXPECT_TRUE(nulo);
    EXPECT_FALSE(vigia);
    forms::Libera(vigia); // nothing left to free
}

} // namespace
