// A user whose session may not insert, change or delete: the tabs the
// detail window builds after it locked are locked as the window is, and
// every write made from the window refuses, also when its control is
// reached directly.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaDataEntrega.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheReprocessar.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/DateTimePicker.h"
#include "vcl/DBGrid.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::VendasTest;

// The speed buttons and menu items of the window that are enabled, but the exits.
QStringList Ativos(TF_ParametrosVendaDetalhe& d)
{
    // Names are gathered rather than counted, so a failed comparison with the empty list prints
    // which controls were left open. Components of other kinds are passed over.
    QStringList ativos;
    for (rtl::TComponent* c : d.Components()) {
        // B_Sair and Sair1 are left out because they must stay usable under the lock; the test
        // checks them separately. A grid is judged by ReadOnly, the other two kinds by Enabled.
        if (auto* b = dynamic_cast<vcl::TSpeedButton*>(c); b && b != d.B_Sair && b->Enabled())
            ativos << b->Name();
        else if (auto* m = dynamic_cast<vcl::TMenuItem*>(c); m && m != d.Sair1 && m->Enabled())
            ativos << m->Name();
        else if (auto* g = dynamic_cast<vcl::TDBGrid*>(c); g && !g->ReadOnly())
            ativos << g->Name();
    }
    return ativos;
}

// The test takes this number before and after a page is shown. A rise proves that the page has
// just built controls, so the lock is checked on components that did not exist when the window was
// first locked.
int Botoes(TF_ParametrosVendaDetalhe& d)
{
    int n = 0;
    // The comparison yields a bool, which adds 1 for a speed button and 0 for anything else.
    for (rtl::TComponent* c : d.Components())
        n += dynamic_cast<vcl::TSpeedButton*>(c) != nullptr;
    return n;
}

struct CasoAba
{
    const char* name;
    // A path for Ativa, in UTF-8. The name beside it goes into the test's name, where accents and
    // spaces are not allowed.
    const char* pagina;
};

class AbaTardia : public VendasTest, public ::testing::WithParamInterface<CasoAba>
{
};

TEST_P(AbaTardia, IsLockedAsTheWindowIsAndGivesItsStatesBackAfterwards)
{
    // The flags stand for insert, update and delete, and 1 forbids: here changes are refused while
    // inserting and deleting stay allowed. They are set before Altera opens the window.
    Permissoes(0, 1, 0);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        const int antes = Botoes(d);
        ASSERT_GT(d.SavedObjectsCount(), 1) << "the window locked when it activated";
        Ativa(d, QString::fromUtf8(GetParam().pagina));
        // If the page had been built beforehand, the empty list below would only repeat what the
        // first lock did, so the body stops here.
        ASSERT_GT(Botoes(d), antes) << "the page makes its tab when it first shows";
        EXPECT_EQ(Ativos(d), QStringList());
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_TRUE(d.Sair1->Enabled());
        EXPECT_FALSE(d.OnShow) << "still kept aside";
    });
    // Called once Altera has returned, so errors raised while the window closes count as well.
    SemErros();
}

const CasoAba kAbas[] = {
    {"Order", "Pedido"},
    {"CreditAndCollection", "Crédito e Cobrança"},
    {"Billing", "Faturamento"},
    {"Expedition", "Expedição"},
    {"Integration", "Integração"},
    {"Freight", "Frete"},
};
INSTANTIATE_TEST_SUITE_P(Restricao, AbaTardia, ::testing::ValuesIn(kAbas), testsupport::CaseName());

// --- the writes themselves, reached without their (locked) controls

struct CasoEscrita
{
    const char* name;
    int noInsert;
    int noUpdate;
    int noDelete;
    const char* texto;
    const char* semente; // SQL run before the window opens, or nullptr
    const char* contagem; // what must stay as it was
    // A plain function pointer: the lambdas of the table capture nothing and reach what they need
    // through the window.
    void (*acao)(TF_ParametrosVendaDetalhe&);
};

class Escrita : public VendasTest, public ::testing::WithParamInterface<CasoEscrita>
{
};

// A control's click from code, as a missed lock would leave it to the user.
void Clique(TF_ParametrosVendaDetalhe& d, const char* nome)
{
    // Click is called directly, not through vcl::Dispatch as VendasTest::Clica does, so the EAbort
    // can reach the EXPECT_THROW around the action. If the control is not found, ASSERT_NE returns
    // from this helper alone; nothing is thrown then, and the EXPECT_THROW fails too.
    auto* b = dynamic_cast<vcl::TSpeedButton*>(d.Controle(QString::fromUtf8(nome)));
    ASSERT_NE(b, nullptr) << nome;
    b->Click();
}

data::TFDQuery* Isentos(TF_ParametrosVendaDetalhe& d)
{
    return d.AbaDataEntrega->UsuarioExcecao.Query;
}

TEST_P(Escrita, IsRefusedWithItsMessageAndWritesNothing)
{
    const CasoEscrita& c = GetParam();
    if (c.semente)
        exec(conn(), c.semente);
    // Read after the seed, so the seeded row belongs to the baseline and a deletion that went
    // through would leave the count one lower.
    const std::string antes = Visto(c.contagem);
    Permissoes(c.noInsert, c.noUpdate, c.noDelete);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The message is announced before the action that shows it. A refusal has two halves, the
        // warning and the EAbort that stops the caller, and both are required.
        driver().ExpectMessage(Message(QString::fromUtf8(c.texto)).Icon(vcl::mtWarning));
        EXPECT_THROW(c.acao(d), rtl::EAbort);
    });
    SemErros();
    EXPECT_EQ(Visto(c.contagem), antes);
}

const char* const kIncluir = "Usuário sem permissão para incluir registros.";
const char* const kAlterar = "Usuário sem permissão para alterar registros.";
const char* const kExcluir = "Usuário sem permissão para excluir registros.";
const char* const kUmIsento = "INSERT INTO vorta_ven.usuario_excecao_dt_entrega (codigo_empresa, usuario) "
                              "VALUES (1, 'ANA')";
const char* const kIsentos = "SELECT count(*) FROM vorta_ven.usuario_excecao_dt_entrega";

// The permission asked for depends on the route: the buttons that add or delete an exempt user are
// refused under no update, while appending and deleting in the grid's query answer to no insert
// and no delete.
const CasoEscrita kEscritas[] = {
    {"ExemptUserAddedUnderNoUpdate", 0, 1, 0, kAlterar, nullptr, kIsentos,
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "SpeedButton45"); }},
    {"ExemptUserDeletedUnderNoUpdate", 0, 1, 0, kAlterar, kUmIsento, kIsentos,
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "SpeedButton46"); }},
    {"ExemptUserAppendedInTheGridUnderNoInsert", 1, 0, 0, kIncluir, nullptr, kIsentos,
        [](TF_ParametrosVendaDetalhe& d) {
            data::TFDQuery* q = Isentos(d);
            q->Append();
            q->FieldByName(QStringLiteral("USUARIO"))->SetAsString(QStringLiteral("ANA"));
            q->Post();
        }},
    {"ExemptUserDeletedInTheGridUnderNoDelete", 0, 0, 1, kExcluir, kUmIsento, kIsentos,
        [](TF_ParametrosVendaDetalhe& d) {
            // Delete and ApplyUpdates form one action, so the abort may come from either call.
            Isentos(d)->Delete();
            Isentos(d)->ApplyUpdates();
        }},
    {"DeliveryWeekSwitchedOnUnderNoUpdate", 0, 1, 0, kAlterar, nullptr,
        "SELECT count(*) FROM vorta_ven.parametros_dt_entrega_ped",
        [](TF_ParametrosVendaDetalhe& d) {
            // The value goes into the row first and the handler then runs with no sender.
            // FechaSemGravar cancels the pending row afterwards.
            d.MainTable->FieldByName(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"))->SetAsFloat(1);
            d.AbaDataEntrega->ckbValidarDataEntregaPedidoPropertiesEditValueChanged(nullptr);
        }},
    {"HourExceptionAddedUnderNoUpdate", 0, 1, 0, kAlterar, nullptr,
        "SELECT count(*) FROM vorta_ven.usuario_excecao_horario",
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "btnAdicionarHorarioPedido"); }},
    {"CertificateObservationAddedUnderNoUpdate", 0, 1, 0, kAlterar, nullptr,
        "SELECT count(*) FROM vorta_ven.parametros_obs_certificado",
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "b_AdicionaObs"); }},
    {"FreightModalityAddedUnderNoUpdate", 0, 1, 0, kAlterar, nullptr,
        "SELECT count(*) FROM vorta_fis.modalidade_frete_nfe",
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "btnNovaModalidadeFrete"); }},
    {"LargestAccumulationReprocessedUnderNoUpdate", 0, 1, 0, kAlterar, nullptr,
        "SELECT count(*) FROM vorta_ven.parametros",
        [](TF_ParametrosVendaDetalhe& d) { Clique(d, "btnReprocessarAcumulo"); }},
};
INSTANTIATE_TEST_SUITE_P(Restricao, Escrita, ::testing::ValuesIn(kEscritas), testsupport::CaseName());

// The recomputation dialog reads the session itself: opened from anywhere,
// it runs nothing the session may not change.
class Restricao : public VendasTest
{
};

TEST_F(Restricao, TheReprocessingDialogRefusesUnderNoUpdateBeforeItRuns)
{
    Permissoes(0, 1, 0);
    // Built without the detail window and not shown: the handler is called directly, so the
    // refusal has to come from the dialog itself.
    kalder::TF_ParametrosVendaDetalheReprocessarMaiorExposicao dialogo(&app());
    dialogo.dtpDataBase->SetDate(rtl::Date() - 1);
    driver().ExpectMessage(Message(QString::fromUtf8(kAlterar)).Icon(vcl::mtWarning));
    EXPECT_THROW(dialogo.B_ReprocessarClick(nullptr), rtl::EAbort);
    SemErros();
}

} // namespace
