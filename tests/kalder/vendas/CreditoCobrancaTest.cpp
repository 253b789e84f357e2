// The tab "Crédito e Cobrança" of the parameters detail window: the job
// hours, the blocking groups' enabling, the reprocessing dialogs, the
// companies taking part, the credit analysis with its levels and the
// collection users, through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaCreditoCobranca.h"
#include "vendas/abas/AlcadasLimiteCredito.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheReprocessar.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridBandedTableView.h"
#include "vcl/CxGridTableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using kalder::TAbaCreditoCobranca;
using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;

const QString kPesquisa = QStringLiteral("TF_PesquisaGlobalXE");
// Both level deletions and level-user deletions ask this same question, so the tests reuse it with
// the answer each one needs.
const QString kExcluir = QStringLiteral("Deseja excluir registro?");
// Expected from two separate lists, the credit users and the follow-up users, when the picked user
// is already in the list.
const QString kRepetido = QStringLiteral("Usuário Já Selecionado, Selecione Outro!");

// Shared ground for the tests of this tab. SetUp pins both clocks and stores employees,
// situations, auto texts and one client, and a test then opens the window through Altera, acts on
// the real controls and compares fields, messages and stored rows.
class Credito : public vendastest::VendasTest
{
protected:
    // The rows are chosen for their contrasts. SEM_CONTA is an employee without a database role,
    // so lookups must leave it out. Auto text 2 belongs to another notification process than auto
    // text 1, so the reminder must refuse it. Each situation has a code different from its
    // sequential key, 7 against 71, so a lookup by the wrong column would show.
    void SetUp() override
    {
        // The base set-up comes first because everything below already works on conn().
        VendasTest::SetUp();
        // The workstation's and the server's clocks, both on Tuesday 10 March 2026.
        rtl::SetTestClock(rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(9, 0, 0, 0));
        // The server's clock is set apart from the workstation's, so a test can move one of them
        // and show which of the two a dialog reads.
        exec(conn(), "SELECT compat.set_server_clock('2026-03-10 09:00:00')");
        // Database users are the cluster's roles: made once, shared by the tests.
        exec(conn(), R"SQL(
            DO $$
            DECLARE r text;
            BEGIN
                FOREACH r IN ARRAY ARRAY['ana_cc', 'bruno_cc', 'carla_cc'] LOOP
                    BEGIN
                        EXECUTE format('CREATE ROLE %I LOGIN', r);
                    EXCEPTION WHEN OTHERS THEN NULL;
                    END;
                END LOOP;
            END $$;
            INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, nome) VALUES
                (1, 'ANA_CC', 'Ana'), (2, 'BRUNO_CC', 'Bruno'), (3, 'CARLA_CC', 'Carla'), (4, 'SEM_CONTA', 'Sem Conta');
            INSERT INTO vorta_fin.situacao_cliente (sequencial_situacao_cliente, codigo_situacao, descricao) VALUES
                (71, 7, 'Bloqueado'), (72, 8, 'Inativo');
            INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES
                (1, 'Lembrete', 1), (2, 'Liberação de Preço', 7);
            INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia) VALUES
                (500, 'Mercado Bom Preço Ltda', 'Bom Preço');
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
    }
    void TearDown() override
    {
        // The test clock lives in the rtl library and not in the fixture, so leaving it set would
        // carry 10 March 2026 into whatever test runs next in the process.
        rtl::ClearTestClock();
        VendasTest::TearDown();
    }

    // Runs `corpo` inside the detail window of company `empresa`, then
    // abandons the row's edits and closes it.
    void Altera(
        int empresa, const std::function<void(TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca&)>& corpo)
    {
        // The qualified name is needed because this Altera hides the base class's one. The base
        // callback also receives the form; it is dropped here and the tab object is handed over in
        // its place, so AbaCreditoCobranca must exist once the window is open.
        VendasTest::Altera(
            empresa, [&](TF_ParametrosVendaDetalhe& d, TForm&) { corpo(d, *d.AbaCreditoCobranca); });
    }

    // Shows "Crédito e Cobrança" and its sub-tab of that caption, as the
    // user's choice of the tabs, which runs their page rules.
    static void EscolheSubAba(TF_ParametrosVendaDetalhe& d, const QString& sub)
    {
        // The outer tab is chosen first and then the inner one by its path, for example "Crédito e
        // Cobrança/Análise Crédito". A missing tab fails the assertion, but that returns from this
        // helper alone: the calling test goes on with whatever page is showing.
        const QString credito = QStringLiteral("Crédito e Cobrança");
        for (const QString& caminho : QStringList{credito, credito + QLatin1Char('/') + sub}) {
            vcl::TTabSheet* aba = d.Aba(caminho);
            ASSERT_NE(aba, nullptr) << caminho.toStdString();
            aba->PageControl()->setCurrentWidget(aba->Widget());
        }
    }
};

// --- the job-hour edits

struct CasoHoraJob
{
    // The test body does not read it; it is there to name the case, so it must be unique in its
    // table and hold letters, digits or underscores, as gtest demands of parameter names.
    const char* name;
    const char* edit;
    const char* opcao; // the option that enables the edit
    // Serves twice: as the column of the preparing UPDATE and as the field read back in the
    // window.
    const char* hora; // the stored column
    // A fraction of the day, so 0.5 is noon. It passes through std::to_string, which keeps six
    // decimals: 0.3125 survives exactly, while a value such as 30/1440 would be rounded and miss
    // the 1e-9 tolerance when a case expects it unchanged.
    double antes;
    // What the edit holds when it is left, with the mask's blanks still in it as underscores.
    const char* texto;
    bool recusada;
    // The expected fraction. For a refused text it equals the earlier value, since the field must
    // not move.
    double depois;
    const char* mostrado; // the edit's text afterwards (empty: not checked)
};

class HoraJob : public Credito, public ::testing::WithParamInterface<CasoHoraJob>
{
};

// Covers the path of an hour from text to field: the text is put into the edit, the edit's exit
// handler checks and converts it, and the field ends up with a fraction of the day. One body
// serves six edits, so the same rule is shown to hold for each of them.
TEST_P(HoraJob, IsStoredAsAFractionOfTheDayOnlyWhenItChangesAndRefusedWhenNoHour)
{
    const CasoHoraJob& c = GetParam();
    // The option is switched on together with the old hour because the edit would otherwise open
    // disabled, and the first checks in the window expect it enabled.
    exec(conn(),
        std::string("UPDATE vorta_ven.parametros SET ") + c.opcao + " = 1, " + c.hora + " = "
            + std::to_string(c.antes) + " WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca&) {
        auto* edit = Controle<vcl::TDBEdit>(d, c.edit);
        ASSERT_NE(edit, nullptr);
        // In this mask the 1 keeps the colon as part of the text and the underscore stands for a
        // place not yet typed. That is why the cases write texts such as "0_:3_".
        EXPECT_EQ(edit->EditMask(), QStringLiteral("!90:00;1;_"));
        EXPECT_TRUE(edit->Enabled());
        data::TFDQuery* linha = Lista()->MainTable;
        edit->SetText(QString::fromUtf8(c.texto));
        // Both states are taken after the text is set and before the exit handler runs, so the
        // comparison further down measures what leaving the edit does and not what typing does.
        const bool modificada = linha->Modified();
        const data::TDataSetState estado = linha->State();
        if (c.recusada) {
            // The message has to be announced before the handler runs, because the handler shows
            // it and then aborts within the same call.
            driver().ExpectMessage(
                Message(QStringLiteral("Atenção! Hora Inválida. Por favor verifique.")).Icon(vcl::mtError));
            EXPECT_THROW(edit->OnExit(edit), rtl::EAbort);
        } else {
            edit->OnExit(edit);
        }
        EXPECT_NEAR(Campo(c.hora)->AsFloat(), c.depois, 1e-9);
        if (*c.mostrado) {
            EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.mostrado));
        }
        // Comparing doubles with == is sound here since both members come from the same literal.
        // The accumulation case is the one that gets in: 07:30 is 450 of 1440 minutes, 0.3125,
        // which is already stored, so the handler must leave the row's state alone.
        if (!c.recusada && c.antes == c.depois) {
            EXPECT_EQ(linha->State(), estado) << "nothing written";
            EXPECT_EQ(linha->Modified(), modificada);
        }
    });
    SemErros();
}

// The expected values are minutes over 1440. 07:30 gives 450/1440 = 0.3125. "0_:3_" reads as 00:30
// and gives 30/1440, and the edit then shows the zeros. 23:59 is the last accepted minute. 25:00
// fails on the hour and 10:75 on the minutes, and in both the stored 0.5 stays.
const CasoHoraJob kHorasJob[] = {
    {"PunctualityHalfPastSeven", "edtHrExecPontualidade", "ativa_politica_pontualidade",
        "hr_execucao_job_pontualidade", 0.5, "07:30", false, 0.3125, "07:30"},
    {"ReminderBlanksAreZeros", "edtHoraNotificacaoLembrete", "notificar_titulo_vencendo",
        "hora_notificacao_lembrete_tit", 0.5, "0_:3_", false, 30.0 / 1440, "00:30"},
    {"AccumulationUnchangedWritesNothing", "edtHrExec", "processa_maior_acumulo", "hr_execucao_maior_acumulo",
        0.3125, "07:30", false, 0.3125, ""},
    {"ExposureTwentyFiveHoursRefused", "edtHrExecExposicao", "processa_maior_exposicao",
        "hr_execucao_maior_exposicao", 0.5, "25:00", true, 0.5, ""},
    {"DefaultSeventyFiveMinutesRefused", "edtHrExecInadimplencia", "processa_bloqueio_automatico",
        "hora_bloqueio_inadimplencia", 0.5, "10:75", true, 0.5, ""},
    {"InactivityLastMinute", "edtHrExecInatividade", "processa_bloqueio_inatividade",
        "hora_bloqueio_inatividade", 0.5, "23:59", false, 23.0 / 24 + 59.0 / 1440, ""},
};
INSTANTIATE_TEST_SUITE_P(Credito, HoraJob, ::testing::ValuesIn(kHorasJob), testsupport::CaseName());

// Checks the rule on its own, without a window: hours 00 to 23, minutes 00 to 59, an underscore
// counted as zero. The limits are tried from both sides, 23:59 against 24:00 and 12:60.
TEST(HoraJobValida, ReadsHoursAndMinutesWithTheMasksBlanksAsZero)
{
    EXPECT_TRUE(kalder::HoraJobValida(QStringLiteral("00:00")));
    // An untouched mask is midnight and not an error.
    EXPECT_TRUE(kalder::HoraJobValida(QStringLiteral("__:__")));
    EXPECT_TRUE(kalder::HoraJobValida(QStringLiteral("23:59")));
    EXPECT_FALSE(kalder::HoraJobValida(QStringLiteral("24:00")));
    EXPECT_FALSE(kalder::HoraJobValida(QStringLiteral("12:60")));
    EXPECT_FALSE(kalder::HoraJobValida(QStringLiteral("ab:cd")));
    // The hour must fill both of its places, as the mask's text does, so a four-character text is
    // refused although a person would read it as half past seven.
    EXPECT_FALSE(kalder::HoraJobValida(QStringLiteral("7:30")));
}

// --- "Bloqueio / Desbloqueio Cliente"

TEST_F(Credito, ASituationStaysDisabledUntilItsAlterarParaIsTicked)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        // No tab is chosen in this test, since this sub-tab is expected to be the active one as
        // soon as the window opens.
        EXPECT_EQ(
            a.pgCreditoCobranca->ActivePage()->Caption(), QStringLiteral("Bloqueio / Desbloqueio Cliente"));
        // One row for each blocking group: the box that turns the group on, the box that allows
        // the situation to change, the situation's edit and button, and one further control that
        // follows the first box alone. A new group is covered by adding a row.
        const struct
        {
            vcl::TDBCheckBox* ativa;
            vcl::TDBCheckBox* alterar;
            kalder::TControlesMembro* situacao;
            vcl::TControl* outro;
        } grupos[] = {
            {a.chkProcessaBloqueioAutomatico, a.chkAlterarSituacaoBloqueio, &a.SituacaoBloqueio,
                a.edtRotinaInadimplencia},
            {a.chkProcessaBloqueioInatividade, a.chkAlterarSituacaoInatividade, &a.SituacaoInatividade,
                a.edtUltimaCompra},
            {a.chkProcessaAutoDesbloqueio, a.chkAlterarSituacaoDesbloqueio, &a.SituacaoDesbloqueio,
                a.edtMotivoDesbloqueio},
        };
        for (const auto& g : grupos) {
            // The three groups share the same assertions, so a failure would not tell which one
            // broke without the box's name in the trace.
            SCOPED_TRACE(g.ativa->Name().toStdString());
            EXPECT_FALSE(g.alterar->Enabled());
            EXPECT_FALSE(g.situacao->Edit->Enabled());
            g.ativa->SetChecked(true);
            EXPECT_TRUE(g.alterar->Enabled());
            EXPECT_TRUE(g.outro->Enabled());
            // The situation needs both boxes. With the group on and its own box off it must stay
            // disabled, while the other control is already enabled.
            EXPECT_FALSE(g.situacao->Edit->Enabled()) << "waits for its own box";
            EXPECT_FALSE(g.situacao->Botao->Enabled());
            g.alterar->SetChecked(true);
            EXPECT_TRUE(g.situacao->Edit->Enabled());
            EXPECT_TRUE(g.situacao->Botao->Enabled());
            // The second box is not touched here. This is the third combination, group off after
            // both were on, and it shows that the situation does not follow its own box alone.
            g.ativa->SetChecked(false);
            EXPECT_FALSE(g.situacao->Edit->Enabled()) << "with the rest of the group";
            EXPECT_FALSE(g.situacao->Botao->Enabled());
            EXPECT_FALSE(g.outro->Enabled());
        }
        // The pre-registration situation belongs to none of the three groups, so switching them
        // all off must not reach it.
        EXPECT_TRUE(a.SituacaoPreCadastro.Edit->Enabled()) << "always enabled";
    });
    SemErros();
}

// Two rules of the blocking group. The default routine is proposed into an empty field and never
// over a typed one, and a situation code that matches nothing empties the description while the
// code itself is kept.
TEST_F(Credito, TheDefaultRoutineFillsAnEmptyRoutineOnlyAndAnUnknownSituationIsAccepted)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Bloqueio / Desbloqueio Cliente"));
        // The box does not have the focus yet, so this tick counts as showing data and must not
        // propose a routine. The same call further down, made after SetFocus, counts as the user's
        // click and does.
        a.chkProcessaBloqueioAutomatico->SetChecked(true);
        EXPECT_TRUE(Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->IsNull()) << "showing writes nothing";
        // Entering the empty edit is one of the two ways to the default; the other is the user's
        // tick on the box.
        a.edtRotinaInadimplencia->OnEnter(a.edtRotinaInadimplencia);
        EXPECT_EQ(Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->AsString(),
            QLatin1String(kalder::kRotinaInadimplenciaPadrao));
        Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->SetAsString(QStringLiteral("VORTA_FIN.PKG_CLIENTE.OUTRA"));
        a.edtRotinaInadimplencia->OnEnter(a.edtRotinaInadimplencia);
        // From here the box holds the focus, which is what turns the following SetChecked calls
        // into clicks of the user.
        a.chkProcessaBloqueioAutomatico->SetFocus();
        a.chkProcessaBloqueioAutomatico->SetChecked(false);
        EXPECT_EQ(
            Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->AsString(), QStringLiteral("VORTA_FIN.PKG_CLIENTE.OUTRA"))
            << "a typed routine is kept";
        // The field is emptied again because a proposal into a filled field would be ignored, and
        // the tick below could then prove nothing.
        Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->Clear();
        a.chkProcessaBloqueioAutomatico->SetChecked(true);
        EXPECT_EQ(Campo("ROTINA_BLOQUEIO_INADIMPLENCIA")->AsString(),
            QLatin1String(kalder::kRotinaInadimplenciaPadrao))
            << "the user's click proposes it";
        EXPECT_EQ(a.edtRotinaInadimplencia->CharCase(), vcl::ecUpperCase);

        Campo("CODIGO_SITUACAO")->SetAsFloat(7);
        // The exit handler looks the code up and fills the description. 7 is the code of the
        // stored situation "Bloqueado", whose sequential key is 71.
        a.SituacaoBloqueio.Edit->OnExit(a.SituacaoBloqueio.Edit);
        EXPECT_EQ(Campo("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("Bloqueado"));
        // 99 is stored nowhere. The handler must clear the old "Bloqueado", which would otherwise
        // describe the wrong code, and raise nothing. The reminder's auto text behaves
        // differently: an unknown one is refused there.
        Campo("CODIGO_SITUACAO")->SetAsFloat(99);
        a.SituacaoBloqueio.Edit->OnExit(a.SituacaoBloqueio.Edit);
        EXPECT_TRUE(Campo("DESCRICAO_SITUACAO")->AsString().isEmpty());
        EXPECT_EQ(Campo("CODIGO_SITUACAO")->AsInteger(), 99);
    });
    SemErros();
}

TEST_F(Credito, ValidarTitulosVencidosShowsExactlyWhileStoreNetworkUnblockingIsTicked)
{
    // The unblocking group is switched on along with the network option, so the sub-tab opens with
    // both already stored and the visible state comes from the data and not from a click.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET desbloqueio_rede = 1, processa_auto_desbloqueio = 1 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Bloqueio / Desbloqueio Cliente"));
        EXPECT_TRUE(a.chkValidarTitulosVencidos->Visible());
        a.chkDesbloqueioRede->SetChecked(false);
        EXPECT_FALSE(a.chkValidarTitulosVencidos->Visible());
        // The blocking box has its own network option. Ticking it must not bring the control back,
        // since the unblocking box alone decides.
        a.chkBloqueioRede->SetChecked(true);
        EXPECT_FALSE(a.chkValidarTitulosVencidos->Visible()) << "the blocking box runs the same rule";
        a.chkDesbloqueioRede->SetChecked(true);
        EXPECT_TRUE(a.chkValidarTitulosVencidos->Visible());
    });
    SemErros();
}

// Follows the default routine all the way to the queue: the tick proposes it, saving creates the
// job, and the job's text must contain it. The stored rows are read after the window has closed,
// so they are what was really saved.
TEST_F(Credito, TheDefaultBlockingJobRunsTheRoutineOfTheEdit)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Bloqueio / Desbloqueio Cliente"));
        // The focus comes first because the routine is proposed when the option changes while its
        // box is focused. Without it the edit would stay empty and the check of its text would
        // fail.
        a.chkProcessaBloqueioAutomatico->SetFocus();
        // Nothing has changed the row yet, and a dataset refuses a field assignment while it is
        // still browsing.
        Lista()->MainTable->Edit();
        Campo("PROCESSA_BLOQUEIO_AUTOMATICO")->SetAsFloat(1);
        a.edtHrExecInadimplencia->SetText(QStringLiteral("05:00"));
        // The handler is called directly because setting the text from code does not leave the
        // edit, and without the exit the hour would not reach the field.
        a.HoraJobExit(a.edtHrExecInadimplencia);
        EXPECT_EQ(a.edtRotinaInadimplencia->Text(), QLatin1String(kalder::kRotinaInadimplenciaPadrao));
        Clica(d.B_Grava);
        // A set modal result means the save went through. When it is not set, PassoRecusado tells
        // at which step the save stopped.
        EXPECT_TRUE(d.CheckModalResult()) << "saved and closed; refused at step " << Lista()->PassoRecusado;
    });
    SemErros();
    const std::string job
        = Visto("SELECT numero_job_inadimplencia FROM vorta_ven.parametros WHERE codigo_empresa = 1");
    ASSERT_FALSE(job.empty()) << Visto(
        "SELECT row(processa_bloqueio_automatico, hora_bloqueio_inadimplencia, "
        "rotina_bloqueio_inadimplencia)::text FROM vorta_ven.parametros WHERE codigo_empresa = 1");
    EXPECT_NE(
        Visto("SELECT what FROM vorta.job_queue WHERE job = " + job).find(kalder::kRotinaInadimplenciaPadrao),
        std::string::npos);
}

// The routine typed into "Rotina" under hostile texts: the job runs only a
// routine of the allowed list, in the list's own spelling, or nothing is saved.
struct CasoRotina
{
    const char* name;
    // A view with its own length and not a plain pointer, because one case carries a null
    // character in the middle and a terminated string would end there.
    std::u16string_view texto;
    const char* noJob; // the routine the job calls; nullptr: refused
};

// Adds a second permitted routine, stored in lower case. The edit turns its text into upper case,
// so this row makes it visible whether the job takes the typed spelling or the list's.
class RotinaDoJob : public Credito, public ::testing::WithParamInterface<CasoRotina>
{
protected:
    void SetUp() override
    {
        Credito::SetUp();
        exec(conn(),
            "INSERT INTO vorta.rotina_bloqueio_permitida (rotina) VALUES "
            "('vorta_fin.pkg_cliente.bloqueio_rede_lojas')");
    }
};

// For each text there are two outcomes. An accepted one closes the window and the job calls the
// routine as the list spells it. A refused one shows a warning, keeps the window open and leaves
// the parameters' job number and the whole queue as they were.
TEST_P(RotinaDoJob, TheJobCallsTheListsOwnRoutineOrNothingIsSaved)
{
    const CasoRotina& c = GetParam();
    // The size is passed explicitly; without it the conversion would stop at the null character
    // and that case would turn into the plain permitted name.
    const QString texto = QString::fromUtf16(c.texto.data(), qsizetype(c.texto.size()));
    // The whole queue is flattened into one text, number and command of each job in order, so that
    // one comparison after a refusal catches an added, removed or rewritten job.
    const std::string fila
        = Visto("SELECT string_agg(job || ':' || what, '|' ORDER BY job) FROM vorta.job_queue");
    const std::string numero
        = Visto("SELECT numero_job_inadimplencia FROM vorta_ven.parametros WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Bloqueio / Desbloqueio Cliente"));
        a.chkProcessaBloqueioAutomatico->SetFocus();
        Lista()->MainTable->Edit();
        Campo("PROCESSA_BLOQUEIO_AUTOMATICO")->SetAsFloat(1);
        a.edtHrExecInadimplencia->SetText(QStringLiteral("05:00"));
        a.HoraJobExit(a.edtHrExecInadimplencia);
        // The routine is typed after the option and the hour, so it replaces the default that the
        // option had proposed.
        a.edtRotinaInadimplencia->SetText(texto);
        // trimmed() takes off more than plain spaces: the no-break space and the line separator go
        // as well. In those two cases the expected message therefore ends with the bare routine
        // name although that text was refused.
        if (!c.noJob)
            driver().ExpectMessage(
                Message(QStringLiteral("Rotina de bloqueio não permitida: ") + texto.trimmed())
                    .Icon(vcl::mtWarning));
        Clica(d.B_Grava);
        EXPECT_EQ(d.CheckModalResult(), c.noJob != nullptr) << "refused at step " << Lista()->PassoRecusado;
    });
    SemErros();
    const std::string job
        = Visto("SELECT numero_job_inadimplencia FROM vorta_ven.parametros WHERE codigo_empresa = 1");
    // A refusal must leave no trace, so both snapshots taken before the window opened are compared
    // with what is stored now.
    if (!c.noJob) {
        EXPECT_EQ(job, numero);
        EXPECT_EQ(
            Visto("SELECT string_agg(job || ':' || what, '|' ORDER BY job) FROM vorta.job_queue"), fila);
        return;
    }
    ASSERT_NE(job, "");
    // The command is compared in full, including its runs of blanks. The 1 is the company being
    // edited, and the text between the two fixed parts is the routine in the list's spelling, so a
    // change of the template must be repeated here.
    EXPECT_EQ(Visto("SELECT what FROM vorta.job_queue WHERE job = " + job),
        std::string(" begin      vorta.pkg_vorta.Set_Empresa(1 ) ;  ") + c.noJob
            + ";    COMMIT;        end;             ");
}

using namespace std::string_view_literals;

// Plain blanks at the ends are dropped and letter case is ignored; any other difference from a
// listed name is refused, including quotes around its parts or a blank after a dot. The sv suffix
// matters for the case with the null character, since it keeps the characters that follow it.
const CasoRotina kRotinas[] = {
    {"BrancosNasPontas", u"  VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA  "sv,
        "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
    {"GrafiaDaLista", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_REDE_LOJAS"sv,
        "vorta_fin.pkg_cliente.bloqueio_rede_lojas"},
    // The edit's upper case makes the dotless i a plain I.
    {"ISemPonto", u"VORTA_FIN.PKG_CL\u0131ENTE.BLOQUEIO_INADIMPLENCIA"sv,
        "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
    {"EspacoInquebravel", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA\u00A0"sv, nullptr},
    {"SeparadorDeLinha", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA\u2028"sv, nullptr},
    {"CaractereNulo", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA\0; DELETE FROM VORTA_VEN.PARAMETROS"sv,
        nullptr},
    {"PontoEVirgula", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;"sv, nullptr},
    {"Comentario", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA--"sv, nullptr},
    {"SegundoComando", u"VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA; DELETE FROM VORTA_VEN.PARAMETROS"sv,
        nullptr},
    {"NomesEntreAspas", u"\"VORTA_FIN\".\"PKG_CLIENTE\".\"BLOQUEIO_INADIMPLENCIA\""sv, nullptr},
    {"BrancoNoMeio", u"VORTA_FIN.PKG_CLIENTE. BLOQUEIO_INADIMPLENCIA"sv, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Credito, RotinaDoJob, ::testing::ValuesIn(kRotinas), testsupport::CaseName());

// --- "Maior Acúmulo (CISP) / Maior Exposição Cliente"

TEST_F(Credito, EachGroupsButtonsAndHourFollowOnlyItsOwnBox)
{
    // The two groups are switched in an overlapping order, accumulation on, exposure on,
    // accumulation off, so that each is seen on while the other is off. A rule wired to the wrong
    // box would pass if both were always switched together.
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        EXPECT_FALSE(a.btnEmpresasAcumulo->Enabled());
        EXPECT_FALSE(a.btnReprocessarExposicao->Enabled());
        a.chkAtivarAcumulo->SetChecked(true);
        EXPECT_TRUE(a.btnEmpresasAcumulo->Enabled());
        EXPECT_TRUE(a.btnReprocessarAcumulo->Enabled());
        EXPECT_TRUE(a.edtHrExec->Enabled());
        EXPECT_FALSE(a.btnEmpresasExposicao->Enabled());
        EXPECT_FALSE(a.edtHrExecExposicao->Enabled());
        a.chkAtivarExposicao->SetChecked(true);
        a.chkAtivarAcumulo->SetChecked(false);
        EXPECT_FALSE(a.edtHrExec->Enabled());
        EXPECT_TRUE(a.btnEmpresasExposicao->Enabled());
        EXPECT_TRUE(a.btnReprocessarExposicao->Enabled());
        EXPECT_TRUE(a.edtHrExecExposicao->Enabled());
    });
    SemErros();
}

// The change is written by the dialog itself and not by the window's save. That is why the stored
// value is read while the dialog is still open, and why closing it with a cancel takes nothing
// back.
TEST_F(Credito, IncluirStoresTheOppositeOfTheStoredStateAtOnce)
{
    // Gives the three situations the dialog must tell apart: company 2 already takes part, company
    // 1 has nothing stored, and company 4 is a branch and must be missing from the list.
    exec(conn(),
        "UPDATE vorta_fis.empresa SET participa_credito_cobranca = 1 WHERE codigo_empresa = 2;"
        "INSERT INTO vorta_fis.filial VALUES (1, 4);");
    exec(conn(), "UPDATE vorta_ven.parametros SET processa_maior_acumulo = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        // The dialog blocks inside the click, so its script has to be registered beforehand and
        // runs while the dialog is open. The reference captures are sound because the click
        // returns before they go out of scope.
        driver().ExpectModal(
            QStringLiteral("TF_ParametrosVendaDetalheParticipaCreditoCobranca"), [&](TForm& f) {
                auto* p = kalder::F_ParametrosVendaDetalheParticipaCreditoCobranca;
                ASSERT_NE(p, nullptr);
                data::TFDQuery* q = p->Q_Empresas;
                QStringList empresas;
                for (q->First(); !q->Eof(); q->Next())
                    empresas << q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString();
                EXPECT_EQ(empresas.join(QLatin1Char(',')), QStringLiteral("1,2,3"))
                    << "a branch is not listed";
                // The listing loop left the query at its end, so the row to change has to be
                // located first.
                ASSERT_TRUE(q->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
                // An empty value counts as not taking part, so the first change stores 1. For
                // company 2, which holds 1, the same call stores 0.
                p->IncluirAlterado();
                EXPECT_EQ(
                    Visto(
                        "SELECT participa_credito_cobranca FROM vorta_fis.empresa WHERE codigo_empresa = 1"),
                    "1")
                    << "empty stores 1";
                ASSERT_TRUE(q->Locate(QStringLiteral("CODIGO_EMPRESA"), 2));
                p->IncluirAlterado();
                EXPECT_EQ(
                    Visto(
                        "SELECT participa_credito_cobranca FROM vorta_fis.empresa WHERE codigo_empresa = 2"),
                    "0");
                // Each change has to end its own transaction; one left open would still hold the
                // row when the dialog closes.
                EXPECT_FALSE(DBXConnection().InTransaction());
                // Setting the result is what ends the modal loop. Without it the click that opened
                // the dialog would not return.
                f.SetModalResult(vcl::mrCancel);
            });
        Clica(a.btnEmpresasAcumulo);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheParticipaCreditoCobranca, nullptr) << "released";
    });
    SemErros();
}

TEST_F(Credito, IncluirIsRefusedWithoutTheRightToChange)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET processa_maior_acumulo = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        driver().ExpectModal(
            QStringLiteral("TF_ParametrosVendaDetalheParticipaCreditoCobranca"), [&](TForm& f) {
                // The right is taken away after the dialog has opened, so the refusal tested is
                // that of the change itself and not of the button that leads to it.
                d.NO_Update = true;
                auto* p = kalder::F_ParametrosVendaDetalheParticipaCreditoCobranca;
                driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
                EXPECT_THROW(p->IncluirAlterado(), rtl::EAbort);
                // The refused change may leave the row in edit, so it is dropped before the dialog
                // closes, and the right is given back before the detail window closes.
                p->Q_Empresas->Cancel();
                d.NO_Update = false;
                f.SetModalResult(vcl::mrCancel);
            });
        Clica(a.btnEmpresasAcumulo);
    });
    // Counts every company and not just the current one, so a refused change that landed on
    // another row would be noticed too.
    EXPECT_EQ(
        Visto("SELECT count(*) FROM vorta_fis.empresa WHERE participa_credito_cobranca IS NOT NULL"), "0");
}

// One weekday of March 2026 and the day on which the proposed period must start.
struct CasoInicio
{
    const char* name;
    int dia; // of March 2026 (the 8th is a Sunday)
    // Also a day of the month. A number greater than `dia` is taken to be in February, so a case
    // for Sunday the 1st would be written with 26.
    int inicio;
};

class InicioAcumulo : public ::testing::TestWithParam<CasoInicio>
{
};

// The time of day, 15:00, is part of the input and must be gone from the result, which is compared
// with a whole date.
TEST_P(InicioAcumulo, GoesBackByTheWeekday)
{
    const CasoInicio& c = GetParam();
    EXPECT_EQ(
        kalder::InicioReprocessamentoAcumulo(rtl::EncodeDate(2026, 3, c.dia) + rtl::EncodeTime(15, 0, 0, 0)),
        rtl::EncodeDate(2026, c.inicio > c.dia ? 2 : 3, c.inicio));
}

// The distance depends on the weekday: Sunday goes back three days, Monday and Tuesday four,
// Wednesday and Saturday two. On Tuesday the 10th that gives Friday the 6th, and on Wednesday the
// 11th Monday the 9th.
const CasoInicio kInicios[] = {
    {"SundayTheThursday", 8, 5},
    {"MondayThePreviousThursday", 9, 5},
    {"TuesdayThePreviousFriday", 10, 6},
    {"WednesdayTheMonday", 11, 9},
    {"SaturdayTheThursday", 14, 12},
};
INSTANTIATE_TEST_SUITE_P(Credito, InicioAcumulo, ::testing::ValuesIn(kInicios), testsupport::CaseName());

// Opens either reprocessing dialog through its own button and reads back the calls that the
// database procedures recorded. A test can thus check both what the dialog says and what it really
// ran.
class Reprocessa : public Credito
{
protected:
    // The accumulation (or exposure) dialog opened from the tab on company 1.
    void NoDialogo(bool acumulo, const std::function<void(kalder::TDialogoReprocessar&)>& corpo)
    {
        // Both options are switched on because each reprocessing button is enabled by its own
        // group's box.
        exec(conn(),
            "UPDATE vorta_ven.parametros SET processa_maior_acumulo = 1, processa_maior_exposicao = 1 "
            "WHERE codigo_empresa = 1");
        Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
            const QString classe = acumulo
                ? QStringLiteral("TF_ParametrosVendaDetalheReprocessarMaiorAcumulo")
                : QStringLiteral("TF_ParametrosVendaDetalheReprocessarMaiorExposicao");
            driver().ExpectModal(classe, [&](TForm& f) {
                // The cast to a reference throws when another form opens, so a wrong dialog stops
                // the test at once and `corpo` never works on it.
                corpo(dynamic_cast<kalder::TDialogoReprocessar&>(f));
                f.SetModalResult(vcl::mrCancel);
            });
            Clica(acumulo ? a.btnReprocessarAcumulo : a.btnReprocessarExposicao);
        });
    }
    // Gives each recorded call as "procedure client start end", such as "CALCULA_ACUMULO_CLIENTE 0
    // 2026-03-05 2026-03-08". A missing end date becomes "-", since a null would make the whole
    // text null in SQL, and no calls at all give an empty text. The calls are joined in no set
    // order, which suffices as the tests expect one at the most.
    std::string Chamadas()
    {
        return Visto(
            "SELECT coalesce(string_agg(procedimento || ' ' || cliente || ' ' || "
            "to_char(data_inicio, 'YYYY-MM-DD') || ' ' || coalesce(to_char(data_fim, 'YYYY-MM-DD'), '-'), "
            "';'), '') FROM pkg_cliente_acumulo_debito.chamada");
    }
    static const QString& Sucesso()
    {
        static const QString t = QStringLiteral("Reprocessamento concluído com sucesso!");
        return t;
    }
};

// Shows the accumulation's limit: the period must end before today. With today on Monday the 9th,
// an end on the 9th is refused without a call and an end on the 8th runs.
TEST_F(Reprocessa, AMondayProposesThePreviousThursdayAndTheEndTodayIsRefusedYesterdayRuns)
{
    exec(conn(), "SELECT compat.set_server_clock('2026-03-09 08:00:00')");
    rtl::SetTestClock(rtl::EncodeDate(2026, 3, 9) + rtl::EncodeTime(8, 0, 0, 0));
    NoDialogo(true, [&](kalder::TDialogoReprocessar& r) {
        auto& d = dynamic_cast<kalder::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo&>(r);
        // Monday goes back four days, to Thursday the 5th, and the proposed end is that same day,
        // so the proposal covers a single day.
        EXPECT_EQ(d.dtpInicio->Date(), rtl::EncodeDate(2026, 3, 5));
        EXPECT_EQ(d.dtpFim->Date(), rtl::EncodeDate(2026, 3, 5));
        // With no client typed the label says all of them, and the procedure receives 0 as the
        // client, as the recorded call further down shows.
        EXPECT_EQ(d.lblNomeCliente->Caption(), QStringLiteral("<Todos>"));
        d.dtpFim->SetDate(rtl::EncodeDate(2026, 3, 9));
        driver().ExpectMessage(
            Message(QStringLiteral("Não é permitido reprocessar datas igual ou superior a data de "
                                   "hoje. Por favor, informe outro período e repita a operação!"))
                .Icon(vcl::mtInformation));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "");
        // The same dialog goes on after the refusal: changing the end date is enough, and the
        // start keeps its proposed value.
        d.dtpFim->SetDate(rtl::EncodeDate(2026, 3, 8));
        driver().ExpectMessage(Message(Sucesso()).Icon(vcl::mtInformation));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "CALCULA_ACUMULO_CLIENTE 0 2026-03-05 2026-03-08") << "committed";
        EXPECT_FALSE(d.pnlReprocessando->Visible());
    });
    SemErros();
}

TEST_F(Reprocessa, AStartAfterTheEndIsRefusedAndAClientIsPassedAsTyped)
{
    // Just the server's clock is moved to Wednesday. The workstation stays on Tuesday the 10th,
    // for which the proposal would be the 6th, so the 9th found below shows that the dialog goes
    // by the server's date.
    exec(conn(), "SELECT compat.set_server_clock('2026-03-11 08:00:00')");
    NoDialogo(true, [&](kalder::TDialogoReprocessar& r) {
        auto& d = dynamic_cast<kalder::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo&>(r);
        EXPECT_EQ(d.dtpInicio->Date(), rtl::EncodeDate(2026, 3, 9)) << "a Wednesday proposes the Monday";
        d.dtpInicio->SetDate(rtl::EncodeDate(2026, 3, 9));
        // One day before the start. Both dates lie before today, so the order of the two is the
        // one rule this period breaks.
        d.dtpFim->SetDate(rtl::EncodeDate(2026, 3, 8));
        driver().ExpectMessage(
            Message(QStringLiteral("A data inicial não pode ser maior que a data final. Por favor, "
                                   "informe outro período e repita a operação!"))
                .Icon(vcl::mtInformation));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "");
        // The label takes the trade name, "Bom Preço", and not the longer company name stored
        // beside it.
        d.edtCliente->SetText(QStringLiteral("500"));
        d.edtClienteExit(d.edtCliente);
        EXPECT_EQ(d.lblNomeCliente->Caption(), QStringLiteral("Bom Preço"));
        // No such client is stored. The label is emptied so that it does not keep the previous
        // name, but nothing is refused, and the number goes to the procedure as typed.
        d.edtCliente->SetText(QStringLiteral("777"));
        d.edtClienteExit(d.edtCliente);
        EXPECT_EQ(d.lblNomeCliente->Caption(), QString()) << "an unknown client shows nothing";
        d.dtpFim->SetDate(rtl::EncodeDate(2026, 3, 9));
        driver().ExpectMessage(Message(Sucesso()));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "CALCULA_ACUMULO_CLIENTE 777 2026-03-09 2026-03-09");
    });
    SemErros();
}

// The procedure fails on purpose, and three things must hold afterwards: the progress panel is
// hidden, no transaction is left open, and no recorded call remains.
TEST_F(Reprocessa, AFailedRecomputationIsRolledBackWithItsPanelHidden)
{
    exec(conn(), "INSERT INTO pkg_cliente_acumulo_debito.falha VALUES ('servidor indisponível')");
    NoDialogo(false, [&](kalder::TDialogoReprocessar& d) {
        // No message is announced because the exception leaves the click handler and is collected
        // in erros_, where it is examined once the window has closed.
        Clica(d.B_Reprocessar);
        EXPECT_FALSE(d.pnlReprocessando->Visible());
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    // An assertion and not an expectation, as the next line reads the first element and would go
    // out of range on an empty list.
    ASSERT_EQ(erros_.size(), 1);
    EXPECT_TRUE(erros_.at(0).contains(QStringLiteral("servidor indisponível"))) << erros_.at(0).toStdString();
    EXPECT_EQ(Chamadas(), "") << "nothing of the failed call stays";
}

// The exposure's limit is a day later than the accumulation's: today itself may be run, and the
// refusal starts with tomorrow. It takes a single base date, so its recorded call has "-" in place
// of the end.
TEST_F(Reprocessa, TheExposureRunsForTodayAndRefusesTomorrow)
{
    exec(conn(), "SELECT compat.set_server_clock('2026-03-10 08:00:00')");
    NoDialogo(false, [&](kalder::TDialogoReprocessar& r) {
        auto& d = dynamic_cast<kalder::TF_ParametrosVendaDetalheReprocessarMaiorExposicao&>(r);
        EXPECT_EQ(d.dtpDataBase->Date(), rtl::EncodeDate(2026, 3, 10));
        d.dtpDataBase->SetDate(rtl::EncodeDate(2026, 3, 11));
        driver().ExpectMessage(Message(QStringLiteral(
            "Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema.")));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "");
        d.dtpDataBase->SetDate(rtl::EncodeDate(2026, 3, 10));
        driver().ExpectMessage(Message(Sucesso()));
        Clica(d.B_Reprocessar);
        EXPECT_EQ(Chamadas(), "CALCULA_MAIOR_EXPOSICAO 0 2026-03-10 -");
    });
    SemErros();
}

// --- "Análise Crédito": the levels and their users

class Alcadas : public Credito
{
protected:
    // Leaves level 901 from 1000 to 2000 without users and level 902 from 5000 to 6000 with
    // ANA_CC. The gap between them gives room for new levels, and the difference in users decides
    // which of the two may be deleted. The analysis and the approval by levels are switched on, as
    // the level lists are not open otherwise.
    void SetUp() override
    {
        Credito::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET ativar_controle_anali_credito = 1, alcada_aprovar_avfinanceira = 1;
            INSERT INTO vorta_ven.alcada_limite_credito VALUES (901, 1000, 2000), (902, 5000, 6000);
            INSERT INTO vorta_ven.alcada_limite_credito_usuario VALUES (911, 902, 'ANA_CC', 'A');
        )SQL");
    }
    // Goes to the sub-tab and makes sure the levels' query is open before `corpo` uses it. If it
    // is not, the assertion leaves the inner function, so `corpo` does not run but the window is
    // still closed in the usual way.
    void NaAnalise(
        const std::function<void(TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito&)>& corpo)
    {
        Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
            EscolheSubAba(d, QStringLiteral("Análise Crédito"));
            ASSERT_TRUE(a.Alcadas->Qr_Alcada_Limite_Credito->Active());
            corpo(d, *a.Alcadas);
        });
    }
    // Reads the stored levels and not the window's list, in the form "1000-2000,5000-6000" ordered
    // by their start, so it tells a posted level from one still being typed.
    std::string Faixas()
    {
        return Visto("SELECT coalesce(string_agg(valor_inicial || '-' || valor_final, ',' ORDER BY "
                     "valor_inicial), '') "
                     "FROM vorta_ven.alcada_limite_credito");
    }
    // Leaves the new level unposted on purpose: the caller calls Post, since whether that passes
    // or is refused is what the test is about.
    void NovaFaixa(kalder::TAlcadasLimiteCredito& l, double inicial, double final)
    {
        l.AdicionaAlcada();
        l.Qr_Alcada_Limite_Credito->FieldByName(QStringLiteral("VALOR_INICIAL"))->SetAsFloat(inicial);
        l.Qr_Alcada_Limite_Credito->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(final);
    }
};

// Both bounds belong to a level. A new one from 2000 to 3000 shares just the value 2000 with the
// level from 1000 to 2000 and is refused, whereas a level of one single value, 3000 to 3000, is
// accepted.
TEST_F(Alcadas, ALevelTouchingAnotherIsRefusedAndEqualBoundsPass)
{
    NaAnalise([&](TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito& l) {
        data::TFDQuery* q = l.Qr_Alcada_Limite_Credito;
        NovaFaixa(l, 2000, 3000);
        driver().ExpectMessage(Message(
            QStringLiteral("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!"))
                                   .Icon(vcl::mtWarning));
        EXPECT_THROW(q->Post(), rtl::EAbort);
        // The refusal keeps the row in insert state with its values, so the next lines correct the
        // same row and need no new one.
        EXPECT_EQ(q->State(), data::dsInsert) << "left to be mended";
        q->FieldByName(QStringLiteral("VALOR_INICIAL"))->SetAsFloat(3000);
        q->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(2500);
        driver().ExpectMessage(Message(
            QStringLiteral("Atenção! O Valor Final [ 2500 ] não pode ser Menor que Valor Inicial [ 3000 ]."))
                                   .Icon(vcl::mtWarning));
        EXPECT_THROW(q->Post(), rtl::EAbort);
        q->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(3000);
        q->Post();
        EXPECT_EQ(Faixas(), "1000-2000,3000-3000,5000-6000") << "equal bounds pass";
        // A level edited within its own range passes.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), 901));
        // The level is changed from 1000-2000 to 1000-1500, which lies inside its own stored
        // range. The overlap check has to leave the level itself out, or no level could ever be
        // narrowed.
        l.ModificaAlcada();
        q->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(1500);
        q->Post();
        EXPECT_EQ(Faixas(), "1000-1500,3000-3000,5000-6000");
        // 100 to 200 meets no other level, so after the start is cleared the missing value is the
        // one reason left for a refusal.
        NovaFaixa(l, 100, 200);
        q->FieldByName(QStringLiteral("VALOR_INICIAL"))->Clear();
        driver().ExpectMessage(
            Message(QStringLiteral("Atenção! É obrigatório informar o Valor Inicial da Alçada.")));
        EXPECT_THROW(q->Post(), rtl::EAbort);
        q->Cancel();
        // After three refusals and a cancel no transaction may remain from any of the attempts.
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    SemErros();
}

// Deletion goes from the inside out: the level is refused while it has a user, then the user is
// deleted, then the level goes.
TEST_F(Alcadas, ALevelWithUsersIsNotDeletedAndWithoutThemStaysDeleted)
{
    NaAnalise([&](TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito& l) {
        data::TFDQuery* q = l.Qr_Alcada_Limite_Credito;
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), 902));
        EXPECT_EQ(l.Qr_Alcada_Limite_Credito_Usuario->RecordCount(), 1) << "the users follow the level";
        driver().ExpectMessage(
            Message(QStringLiteral("Existe Usuários Autorizados Cadastrado para essa faixa."))
                .Icon(vcl::mtWarning));
        // The refusal comes before the question of whether to delete, so its own message is the
        // one that has to be announced here.
        EXPECT_THROW(l.ExcluiAlcada(), rtl::EAbort);
        driver().ExpectMessage(
            Message(kExcluir, vcl::mrYes).Icon(vcl::mtWarning).Buttons({vcl::mbYes, vcl::mbNo}));
        l.ExcluiUsuario();
        EXPECT_TRUE(l.Qr_Alcada_Limite_Credito_Usuario->IsEmpty());
        // The level is located again, so the deletion does not depend on where the cursor stands
        // after the user was removed.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), 902));
        driver().ExpectMessage(Message(kExcluir, vcl::mrYes).Icon(vcl::mtWarning));
        l.ExcluiAlcada();
    });
    SemErros();
    // Read after Altera has abandoned the edits of the parameters row: the deletion was stored by
    // itself and does not wait for the window's save.
    EXPECT_EQ(Faixas(), "1000-2000");
}

// Two ways to a refusal: posting a user who is already at the level, and checking a cell with a
// user who does not exist. The flag vErroUsuarioAlcada keeps the second message from being shown
// again for an unchanged text.
TEST_F(Alcadas, AUserAlreadyAtTheLevelOrUnknownIsRefusedAndTheFlagStopsARepeat)
{
    NaAnalise([&](TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito& l) {
        data::TFDQuery* u = l.Qr_Alcada_Limite_Credito_Usuario;
        ASSERT_TRUE(l.Qr_Alcada_Limite_Credito->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), 902));
        u->Append();
        // Appending fills in the operation "A" by itself, and the row for BRUNO_CC is later stored
        // with it although the test never sets it.
        EXPECT_EQ(u->FieldByName(QStringLiteral("OPERACAO"))->AsString(), QStringLiteral("A"));
        // Typed in lower case while ANA_CC is stored in upper case, so the comparison ignores
        // case. The message repeats the name as it was typed.
        u->FieldByName(QStringLiteral("USUARIO"))->SetAsString(QStringLiteral("ana_cc"));
        driver().ExpectMessage(
            Message(QStringLiteral("Usuário ana_cc já cadastrado para a faixa 5000 a 6000!"))
                .Icon(vcl::mtWarning));
        EXPECT_THROW(u->Post(), rtl::EAbort);
        // The refusal raises this flag, which is global to the module. UsuarioAlterado, called
        // further down, is what makes the check run again.
        EXPECT_EQ(kalder::vErroUsuarioAlcada, QStringLiteral("S"));
        u->Cancel();
        u->Append();
        l.UsuarioAlterado();
        driver().ExpectMessage(Message(QStringLiteral("Usuário não cadastrado!")));
        // sem_conta is an employee but has no database role, so being registered as staff is not
        // enough.
        EXPECT_THROW(l.ValidaCelulaUsuario(QStringLiteral("sem_conta")), rtl::EAbort);
        // The same text again: nothing until it changes.
        l.ValidaCelulaUsuario(QStringLiteral("sem_conta"));
        // Stands for the user changing the text. Without it the flag of the last refusal would
        // still be up and bruno_cc would not be examined at all.
        l.UsuarioAlterado();
        l.ValidaCelulaUsuario(QStringLiteral("bruno_cc"));
        // Accepting the cell also posts the row: the query is back to browsing without a Post in
        // the test, and the name is stored in upper case although it was typed in lower case.
        EXPECT_EQ(u->State(), data::dsBrowse);
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT string_agg(usuario || ' ' || operacao, ',' ORDER BY usuario) "
                    "FROM vorta_ven.alcada_limite_credito_usuario"),
        "ANA_CC A,BRUNO_CC A");
}

// Two stations on the levels: another station (a second connection)
// changes or deletes a row after this window read it, then this window
// writes the same row. The later write never replaces the earlier: it is
// refused with what the other station did, and the list is read again.
enum class AcaoAlcada {
    EditaFaixa901, // Valor Final 1500
    ExcluiFaixa901,
    ExcluiUsuario911
};

// One race between two stations: what the other one does, what this window then tries, and what
// must be told and stored afterwards.
struct CasoAlcadaConcorrente
{
    const char* name;
    const char* outraEstacao;
    AcaoAlcada acao;
    // The text of the exception this window's write must raise, compared in full.
    const char* recusa; // empty: written
    // Written as Faixas() writes it, so one text serves both for the stored levels and for the
    // list after a refusal.
    const char* faixas; // stored afterwards, and listed after a refusal
    int usuarios; // listed at level 902 afterwards
};

// The conflict is judged by column and not by row. When the other station changed the same end
// value to 1800, this window's 1500 is refused. When it changed the start to 900, both changes
// stand and the level becomes 900-1500. A row that has gone is refused for an edit as well as for
// a deletion.
const CasoAlcadaConcorrente kCasosAlcadaConcorrente[] = {
    {"ALevelChangedMeanwhileIsRefused",
        "UPDATE vorta_ven.alcada_limite_credito SET valor_final = 1800 WHERE id_alcada_limite_credito = 901",
        AcaoAlcada::EditaFaixa901, "Registro alterado por outro usuário. Os dados foram recarregados.",
        "1000-1800,5000-6000", 1},
    {"AnotherColumnOfTheLevelChangedMeanwhileIsKept",
        "UPDATE vorta_ven.alcada_limite_credito SET valor_inicial = 900 WHERE id_alcada_limite_credito = 901",
        AcaoAlcada::EditaFaixa901, "", "900-1500,5000-6000", 1},
    {"ALevelDeletedMeanwhileIsNotWritten",
        "DELETE FROM vorta_ven.alcada_limite_credito WHERE id_alcada_limite_credito = 901",
        AcaoAlcada::EditaFaixa901, "Registro excluído por outro usuário. Os dados foram recarregados.",
        "5000-6000", 1},
    {"ALevelDeletedMeanwhileIsNotDeletedAgain",
        "DELETE FROM vorta_ven.alcada_limite_credito WHERE id_alcada_limite_credito = 901",
        AcaoAlcada::ExcluiFaixa901, "Registro excluído por outro usuário. Os dados foram recarregados.",
        "5000-6000", 1},
    {"AUserDeletedMeanwhileIsNotDeletedAgain",
        "DELETE FROM vorta_ven.alcada_limite_credito_usuario WHERE id_alcada_limite_credito_usuar = 911",
        AcaoAlcada::ExcluiUsuario911, "Registro excluído por outro usuário. Os dados foram recarregados.",
        "1000-2000,5000-6000", 0},
};

class AlcadaConcorrente : public Alcadas, public ::testing::WithParamInterface<CasoAlcadaConcorrente>
{
};

// The order is what makes the race: the window reads and locates its row, the other connection
// changes it, and then the window writes from what it read before.
TEST_P(AlcadaConcorrente, TheLaterWriteIsRefusedWithWhatTheOtherStationDid)
{
    const CasoAlcadaConcorrente& caso = GetParam();
    PGconn* outra = openConnection();
    NaAnalise([&](TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito& l) {
        data::TFDQuery* q = l.Qr_Alcada_Limite_Credito;
        // The user case stands on level 902 because the user list shows the users of the current
        // level, and user 911 belongs to that one.
        const int faixa = caso.acao == AcaoAlcada::ExcluiUsuario911 ? 902 : 901;
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), faixa));
        // Runs on a connection of its own, outside any transaction of the window, so the change is
        // already committed when the window writes.
        exec(outra, caso.outraEstacao);
        QString recusa;
        // The exception is caught and not expected outright because one case must succeed.
        // `recusa` then stays empty, which is also what that case's row says.
        try {
            switch (caso.acao) {
            case AcaoAlcada::EditaFaixa901:
                l.ModificaAlcada();
                q->FieldByName(QStringLiteral("VALOR_FINAL"))->SetAsFloat(1500);
                q->Post();
                break;
            case AcaoAlcada::ExcluiFaixa901:
                // The question is still asked, since the window learns that the row has gone when
                // it tries to delete it and not before.
                driver().ExpectMessage(Message(kExcluir, vcl::mrYes));
                l.ExcluiAlcada();
                break;
            case AcaoAlcada::ExcluiUsuario911:
                driver().ExpectMessage(Message(kExcluir, vcl::mrYes));
                l.ExcluiUsuario();
                break;
            }
        } catch (const rtl::Exception& e) {
            recusa = e.Message();
        }
        EXPECT_EQ(recusa, QString::fromUtf8(caso.recusa));
        EXPECT_FALSE(DBXConnection().InTransaction());
        QStringList listadas;
        for (q->First(); !q->Eof(); q->Next())
            listadas << q->FieldByName(QStringLiteral("VALOR_INICIAL"))->AsString() + QLatin1Char('-')
                    + q->FieldByName(QStringLiteral("VALOR_FINAL"))->AsString();
        // A refusal reads the list again; a write keeps what this window holds.
        if (!recusa.isEmpty()) {
            EXPECT_EQ(listadas.join(QLatin1Char(',')), QString::fromUtf8(caso.faixas));
        }
        // The list was left at its end, and the users shown are those of the current level, so
        // level 902 has to be current before they are counted.
        if (q->Locate(QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), 902)) {
            EXPECT_EQ(l.Qr_Alcada_Limite_Credito_Usuario->RecordCount(), caso.usuarios);
        }
    });
    SemErros();
    EXPECT_EQ(Faixas(), caso.faixas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AlcadaConcorrente, ::testing::ValuesIn(kCasosAlcadaConcorrente), testsupport::CaseName());

// Another station deleted a follow-up user after this window read the list.
TEST_F(Credito, AFollowUpUserDeletedMeanwhileIsNotDeletedAgainAndTheListIsReadAgain)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET bo_permite_outros_excluir = 1 WHERE codigo_empresa = 1;"
        "INSERT INTO vorta_ven.parametros_usuario_cobranca (codigo_empresa, usuario) VALUES (1, 'ANA_CC'), "
        "(1, 'BRUNO_CC')");
    PGconn* outra = openConnection();
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        // The window stands on ANA_CC before the other station removes her, so the button acts on
        // a row that is still listed but no longer stored.
        ASSERT_TRUE(a.QParametroUsuarioCobranca->Locate(QStringLiteral("USUARIO"), QStringLiteral("ANA_CC")));
        exec(outra, "DELETE FROM vorta_ven.parametros_usuario_cobranca WHERE usuario = 'ANA_CC'");
        driver().ExpectMessage(
            Message(QStringLiteral("Você tem certeza que deseja excluir o registro?"), vcl::mrYes));
        Clica(a.btn_Del_Usuario);
        // The button's handler raises the refusal and it is collected in erros_, unlike the level
        // tests above, which call the methods directly and catch it themselves.
        EXPECT_EQ(erros_,
            QStringList{QStringLiteral("Registro excluído por outro usuário. Os dados foram recarregados.")});
        // The expected error is taken out once it has been compared, as the test ends by requiring
        // that no errors are left.
        erros_.clear();
        EXPECT_EQ(Coluna(a.QParametroUsuarioCobranca, "USUARIO"), QStringList{QStringLiteral("BRUNO_CC")});
    });
    SemErros();
}

TEST_F(Alcadas, AddingAUserWithoutLevelsIsRefused)
{
    // The users go first because each of their rows names the level it belongs to.
    exec(conn(),
        "DELETE FROM vorta_ven.alcada_limite_credito_usuario; DELETE FROM vorta_ven.alcada_limite_credito");
    NaAnalise([&](TF_ParametrosVendaDetalhe&, kalder::TAlcadasLimiteCredito& l) {
        driver().ExpectMessage(Message(QStringLiteral("Atenção! Não existe faixa de Alçada Cadastrado.")));
        EXPECT_THROW(l.AdicionaUsuario(), rtl::EAbort);
    });
    SemErros();
}

TEST_F(Alcadas, NaoUtilizaHidesTheLevelsAndShowsAprovar)
{
    NaAnalise([&](TF_ParametrosVendaDetalhe& d, kalder::TAlcadasLimiteCredito& l) {
        TAbaCreditoCobranca& a = *d.AbaCreditoCobranca;
        EXPECT_TRUE(l.pnlAlcadas->Visible());
        // The second choice stops the use of levels: the panel is hidden and the query is closed
        // too. Going back to the first choice must open it again, or the panel would return empty.
        a.rgAlcadaAprovar->SetItemIndex(1);
        EXPECT_FALSE(l.pnlAlcadas->Visible());
        EXPECT_FALSE(l.Qr_Alcada_Limite_Credito->Active());
        a.rgAlcadaAprovar->SetItemIndex(0);
        EXPECT_TRUE(l.pnlAlcadas->Visible());
        EXPECT_TRUE(l.Qr_Alcada_Limite_Credito->Active());
    });
    SemErros();
}

// Each column's band caption, "" for a column outside a captioned band.
QStringList BandasDasColunas(vcl::TcxGrid* grade)
{
    // A plain grid view has no bands, so the cast gives null. The helper then returns a marker
    // text, and the comparison in the test fails with a readable difference where a null pointer
    // would have ended the run.
    auto* visao = dynamic_cast<vcl::TcxGridBandedTableView*>(kalder::VisaoDaGrade(grade));
    if (!visao)
        return {QStringLiteral("(no bands)")};
    QStringList bandas;
    for (int i = 0; i < visao->ColumnCount(); ++i) {
        auto* coluna = static_cast<vcl::TcxGridBandedColumn*>(visao->Columns(i));
        // BandIndex is a position in the view's own band list, so it is resolved through the same
        // view that the column came from.
        bandas << visao->Bands()->Items(coluna->BandIndex())->Caption();
    }
    return bandas;
}

TEST_F(Alcadas, TheCreditGridsGroupTheirColumnsUnderTheirBands)
{
    NaAnalise([&](TF_ParametrosVendaDetalhe& d, kalder::TAlcadasLimiteCredito& l) {
        TAbaCreditoCobranca& a = *d.AbaCreditoCobranca;
        const QString limite = QStringLiteral("Limite Crédito");
        const QString alcada = QStringLiteral("Alçada");
        const QString usuarios = QStringLiteral("Usuários Autorizados");
        // The first column lies outside the captioned bands. A null QString compares equal to an
        // empty caption, so QString() is a sound expectation for it.
        EXPECT_EQ(BandasDasColunas(a.grdLimitesCredito), (QStringList{QString(), limite, limite}));
        EXPECT_EQ(BandasDasColunas(l.grdAlcadas), (QStringList{alcada, alcada, alcada}));
        EXPECT_EQ(BandasDasColunas(l.grdUsuariosAlcada), (QStringList{usuarios, usuarios}));
    });
    SemErros();
}

// The option is off in the stored row, so the controls must be disabled on the first showing. The
// second part shows that the rule runs again on each showing and not just on the first.
TEST_F(Credito, WithTheAnalysisOffItsControlsAreDisabledEachTimeTheSubTabShows)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Análise Crédito"));
        EXPECT_FALSE(a.btnAdicionaAnaliseCredito->Enabled());
        EXPECT_FALSE(a.grdLimitesCredito->Enabled());
        EXPECT_FALSE(a.rgDesbloqueioInativos->Enabled());
        EXPECT_FALSE(a.btnCopiarRegras->Enabled());
        a.chkAtivarControleAnaliseCredito->SetChecked(true);
        EXPECT_TRUE(a.btnCopiarRegras->Enabled());
        // Written straight to the field, bypassing the box, so the page has to pick up the new
        // value when it is next shown.
        Campo("ATIVAR_CONTROLE_ANALI_CREDITO")->SetAsFloat(0);
        // Another sub-tab has to come in between: choosing the page that is already current is no
        // change, and its rules would not run.
        EscolheSubAba(d, QStringLiteral("Lembrete Vencimento"));
        EscolheSubAba(d, QStringLiteral("Análise Crédito"));
        EXPECT_FALSE(a.btnCopiarRegras->Enabled());
    });
    SemErros();
}

// Three passes over the same button: nothing to copy, a copy that works and a copy that fails. The
// recorded calls are counted after each, 0, then 1, then still 1.
TEST_F(Credito, CopyingNothingCallsNoPackageAndACopyIsCommittedOnItsOwn)
{
    // The stored settings differ from one another, 0, 2 and 1, so the recorded call "1 0 2 1",
    // company first, would show two arguments passed in the wrong order.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET ativar_controle_anali_credito = 1, alcada_aprovar_avfinanceira = 0, "
        "aprovar_desbloqueio_inativos = 2, aprovar_desbloq_inadimplente = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Análise Crédito"));
        driver().ExpectMessage(Message(QStringLiteral("Não existe parametrização para ser copiada.")));
        Clica(a.btnCopiarRegras);
        EXPECT_EQ(Visto("SELECT count(*) FROM pkg_alcada_limite_credito.chamada"), "0");
        exec(conn(),
            "INSERT INTO vorta_ven.permissao_analise_credito (usuario, codigo_empresa, solicitar_credito, "
            "aprovar_credito) VALUES ('ANA_CC', 1, 1, 0)");
        // The new permission was inserted through the test's own connection, so the open list does
        // not know it yet and would again report that there is nothing to copy.
        a.AnaliseCredito.Reabre();
        driver().ExpectMessage(Message(
            QStringLiteral("Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"),
            vcl::mrYes)
                                   .Icon(vcl::mtConfirmation));
        driver().ExpectMessage(
            Message(QStringLiteral("Copia realizada com sucesso")).Icon(vcl::mtInformation));
        Clica(a.btnCopiarRegras);
        EXPECT_EQ(Visto("SELECT string_agg(codigo_empresa || ' ' || alcada_aprovar_avfinanceira || ' ' || "
                        "aprovar_desbloqueio_inativos || ' ' || aprovar_desbloq_inadimplente, ',') "
                        "FROM pkg_alcada_limite_credito.chamada"),
            "1 0 2 1");
        // This row makes the next copy fail with its text. The window must then show the
        // database's message after its own first line, separated by a carriage return.
        exec(conn(), "INSERT INTO pkg_alcada_limite_credito.falha VALUES ('filial sem parâmetros')");
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja copiar essas regras para todas as filiais relacionadas a "
                                   "essa empresa?"),
                vcl::mrYes));
        driver().ExpectMessage(
            Message(QStringLiteral("Erro ao realizar a copia.\rORA-20031: filial sem parâmetros"))
                .Icon(vcl::mtError));
        Clica(a.btnCopiarRegras);
        // The one call left is that of the successful copy, so that copy had been committed by
        // itself and the rollback of the failed one does not reach it.
        EXPECT_EQ(Visto("SELECT count(*) FROM pkg_alcada_limite_credito.chamada"), "1")
            << "nothing of it stays";
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    SemErros();
}

TEST_F(Credito, ACreditUserAlreadyListedInAnotherCaseIsRefused)
{
    // Stored in lower case while the lookup offers ANA_CC, so the check for a user already listed
    // has to ignore case.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET ativar_controle_anali_credito = 1;"
        "INSERT INTO vorta_ven.permissao_analise_credito (usuario, codigo_empresa) VALUES ('ana_cc', 1)");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Análise Crédito"));
        QStringList oferecidos;
        // The answer to the lookup is prepared before the click that opens it. The offered names
        // are collected on the way and examined once the click has returned.
        Escolhe(&oferecidos, QStringLiteral("ANA_CC"));
        driver().ExpectMessage(Message(kRepetido));
        Clica(a.btnAdicionaAnaliseCredito);
        EXPECT_TRUE(oferecidos.contains(QStringLiteral("BRUNO_CC")));
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("SEM_CONTA"))) << "no database user";
        Escolhe(nullptr, QStringLiteral("BRUNO_CC"));
        Clica(a.btnAdicionaAnaliseCredito);
    });
    SemErros();
    // The expected order puts upper case before lower case, so it relies on the database sorting
    // by character code.
    EXPECT_EQ(
        Visto("SELECT string_agg(usuario, ',' ORDER BY usuario) FROM vorta_ven.permissao_analise_credito "
              "WHERE codigo_empresa = 1"),
        "BRUNO_CC,ana_cc");
    // A newly added user starts with neither the right to request nor the right to approve.
    EXPECT_EQ(
        Visto("SELECT solicitar_credito || ' ' || aprovar_credito FROM vorta_ven.permissao_analise_credito "
              "WHERE usuario = 'BRUNO_CC'"),
        "0 0");
}

// --- "Acompanhamento de Cobrança" and "Lembrete Vencimento"

// After the pick (or its cancel) the user goes on in the list.
TEST_F(Credito, AfterALookupTheFocusIsBackInTheList)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TAbaCreditoCobranca& a) {
        EscolheSubAba(d, QStringLiteral("Acompanhamento de Cobrança"));
        // The focus starts outside the tab's list, so finding it in the list later can come from
        // the lookup alone.
        ASSERT_EQ(d.ActiveControl(), d.edtLimiteTroca);
        Escolhe(nullptr, QStringLiteral("CARLA_CC"));
        Clica(a.btn_Add_Usuario);
        EXPECT_EQ(a.QParametroUsuarioCobranca->RecordCount(), 1);
        EXPECT_EQ(d.ActiveControl(), a.grdUsuarioCobranca);
        // The focus is moved off the list again, as otherwise the cancelled lookup would pass
        // without having done anything.
        a.chkPermiteUsuarioExcluir->SetFocus();
        // An empty choice stands for the user closing the lookup without picking.
        Escolhe(nullptr, QString());
        Clica(a.btn_Add_Usuario);
        EXPECT_EQ(d.ActiveControl(), a.grdUsuarioCobranca) << "cancelled";
    });
    SemErros();
}

TEST_F(Credito, AFollowUpUserAlreadyListedIsRefusedBeforeTheInsert)
{
    // The option is stored as 1 because the add and delete buttons are enabled by it; the end of
    // the test unticks it and expects both to be disabled.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET bo_permite_outros_excluir = 1 WHERE codigo_empresa = 1;"
        "INSERT INTO vorta_ven.parametros_usuario_cobranca (codigo_empresa, usuario) VALUES (1, 'ANA_CC')");
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        EXPECT_TRUE(a.btn_Add_Usuario->Enabled());
        Escolhe(nullptr, QStringLiteral("ANA_CC"));
        driver().ExpectMessage(Message(kRepetido));
        Clica(a.btn_Add_Usuario);
        EXPECT_EQ(a.QParametroUsuarioCobranca->RecordCount(), 1) << "the list is unchanged";
        Escolhe(nullptr, QStringLiteral("CARLA_CC"));
        Clica(a.btn_Add_Usuario);
        EXPECT_EQ(a.QParametroUsuarioCobranca->RecordCount(), 2);
        // Answering no must leave both users in place, which the stored list at the end confirms.
        driver().ExpectMessage(
            Message(QStringLiteral("Você tem certeza que deseja excluir o registro?"), vcl::mrNo)
                .Icon(vcl::mtConfirmation));
        Clica(a.btn_Del_Usuario);
        a.chkPermiteOutrosExcluir->SetChecked(false);
        EXPECT_FALSE(a.btn_Add_Usuario->Enabled());
        EXPECT_FALSE(a.btn_Del_Usuario->Enabled());
    });
    SemErros();
    EXPECT_EQ(
        Visto("SELECT string_agg(usuario, ',' ORDER BY usuario) FROM vorta_ven.parametros_usuario_cobranca"),
        "ANA_CC,CARLA_CC");
}

// Unticking the reminder disables its controls but clears nothing, so a later tick finds the old
// values. The test then goes through the auto text's own check with an unsuitable code and with
// none.
TEST_F(Credito, TheReminderEnablesItsHourAndAutoTextAndUntickingKeepsTheirValues)
{
    // 0.375 of a day is 09:00. The value differs from zero so that clearing it on untick would be
    // noticed.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET notificar_titulo_vencendo = 1, id_auto_texto = 1, "
        "hora_notificacao_lembrete_tit = 0.375 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe&, TAbaCreditoCobranca& a) {
        EXPECT_TRUE(a.edtHoraNotificacaoLembrete->Enabled());
        EXPECT_TRUE(a.AutoTextoLembrete.Botao->Enabled());
        a.chkNotificarTituloVencendo->SetChecked(false);
        EXPECT_FALSE(a.edtHoraNotificacaoLembrete->Enabled());
        EXPECT_FALSE(a.AutoTextoLembrete.Edit->Enabled());
        EXPECT_FALSE(a.AutoTextoLembrete.Botao->Enabled());
        EXPECT_EQ(Campo("ID_AUTO_TEXTO")->AsInteger(), 1);
        EXPECT_NEAR(Campo("HORA_NOTIFICACAO_LEMBRETE_TIT")->AsFloat(), 0.375, 1e-9);
        a.chkNotificarTituloVencendo->SetChecked(true);
        // Auto text 2 exists, but under notification process 7, while auto text 1 is under process
        // 1. The refusal thus shows that the lookup looks at the process as well as at the code.
        Campo("ID_AUTO_TEXTO")->SetAsFloat(2);
        driver().ExpectMessage(
            Message(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."))
                .Icon(vcl::mtWarning));
        EXPECT_THROW(a.AutoTextoLembrete.Edit->OnExit(a.AutoTextoLembrete.Edit), rtl::EAbort);
        EXPECT_EQ(Campo("ID_AUTO_TEXTO")->AsInteger(), 2) << "the code stays to be mended";
        // An empty code is allowed: leaving the edit clears the description and shows no message,
        // since none is announced here.
        Campo("ID_AUTO_TEXTO")->Clear();
        a.AutoTextoLembrete.Edit->OnExit(a.AutoTextoLembrete.Edit);
        EXPECT_TRUE(Campo("DESC_AUTO_TEXTO_TITULO")->AsString().isEmpty());
    });
    SemErros();
}

} // namespace
