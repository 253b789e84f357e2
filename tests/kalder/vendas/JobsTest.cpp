// The database jobs a parameters row's save schedules, read back from the
// job queue through DBA_JOBS, with the server's clock set to 23:30.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaJobs.h"
#include "regras/ParametrosVendaVerificacoes.h"
#include "vendas/U_ParametrosVenda.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <utility>
#include <vector>

namespace {

using kalder::TContextoVerificacao;
using kalder::TEscritasGravacao;
using testsupport::Message;
using vendastest::VendasTest;

using Colunas = std::vector<std::pair<const char*, rtl::Variant>>;

// Kept beside an empty DESC_ text in the cases that want a missing hour: the text is cleared and
// the stored hour column is set to null too, so neither can supply a time.
const rtl::Variant kNulo = rtl::Variant::Null();

// These expected job texts are compared whole with the queue's `what`, so every run of blanks in
// them counts, trailing ones included. They are written out here instead of being built by the
// code under test, so a change in how that code composes a block makes the tests fail.
const char* const kTextoJob2
    = " begin      VORTA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ";
const char* const kTextoJob5Empresa12
    = " begin      vorta.pkg_vorta.Set_Empresa(12 ) ;  "
      "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;    COMMIT;        end;   "
      "          ";
const char* const kTextoJob7Empresa12
    = " begin         vorta.set_nls_parameters;     vorta.pkg_vorta.Set_Empresa(12 ) ;      "
      "vorta_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);     COMMIT;  end;      ";

// A test usually calls `Edita` to get a row in edit and `Define` to set its fields. It then calls
// `Verifica`, which only runs the checks and gathers the writes in `escritas_`, or `Salva`, which
// posts the row for real. `Fila`, `Parametro` and the row's own fields show the result. A test
// that calls both checks the planned writes first and their effect afterwards.
class Jobs : public VendasTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the statements below run on its connection. Company
        // 12 is registered, allowed and given a parameters row of its own, so a test can use a
        // company whose number shows in the job text. The clock at 23:30 separates "tomorrow at
        // the hour" from "a day from now": 06:00 tomorrow is only six and a half hours away.
        VendasTest::SetUp();
        exec(conn(), R"SQL(
            INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (12, 'Frigorífico Doze');
            INSERT INTO vorta.empresas_permitidas VALUES (12);
            INSERT INTO vorta_ven.parametros (codigo_empresa) VALUES (12);
            SELECT compat.set_server_clock('2026-03-10 23:30:00');
        )SQL");
    }
    void TearDown() override
    {
        // A refused save or a failed ASSERT can leave the row in edit, so it is cancelled before
        // the base fixture is taken down. The pointer stays null in tests that never call `Edita`,
        // such as the package ones.
        if (linha_ && linha_->State() != data::dsBrowse)
            linha_->Cancel();
        VendasTest::TearDown();
    }

    // Company `empresa`'s row of the list, read again, in edit.
    void Edita(int empresa)
    {
        // The row is read again at each call, so a second `Edita` after a save works on what the
        // database now holds, not on the values typed before.
        linha_ = LinhaEmEdicao(empresa);
        // What every row needs to pass the checks these tests do not test.
        Define({{"CODIGO_BAIXA_CANCELAMENTO_NOTA", 1.0}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 1.0}});
    }
    // Fields are set in the order of the list, and only in the row in edit. Nothing reaches the
    // database until `Salva` or a direct post.
    void Define(const Colunas& colunas)
    {
        for (const auto& [coluna, valor] : colunas)
            linha_->FieldByName(QString::fromUtf8(coluna))->SetValue(valor);
    }
    // The save's checks with their jobs: the step that refused (0: none).
    int Verifica(bool semAlteracao = false)
    {
        // The writes go to the test's own collection, which nothing here executes. That lets a
        // test look at the planned drops and creates, by name and order, while the queue is still
        // untouched.
        TContextoVerificacao c(*linha_, nullptr, escritas_);
        c.SemAlteracao = semAlteracao;
        int recusou = 0;
        try {
            kalder::VerificaParametrosVenda(c, kalder::CatalogoGravacao(), &recusou);
        } catch (const rtl::EAbort&) {
            // An abort that names no step would otherwise leave 0, which means "accepted". It is
            // turned into -1 so that a refusal can never pass for a success.
            if (recusou == 0)
                recusou = -1; // a silent abort of a job slot
        }
        return recusou;
    }
    // The post of the row as a save makes it: the checks with their jobs,
    // then the write phase and the row's apply in one transaction. The step
    // that refused (-1: a job's refusal; 0: saved).
    int Salva()
    {
        // Drops the names gathered by an earlier `Verifica`, so that the next one is compared on
        // its own. The loop of the J7 test alternates the two calls and expects exactly one drop
        // and one create each time.
        escritas_.Limpa();
        try {
            // Only the silent abort is turned into a return value. Any other exception, such as a
            // database error while the row is applied, passes through to the test.
            linha_->Post();
        } catch (const rtl::EAbort&) {
            // A recorded step of 0 beside an abort means that no numbered step refused, so -1 is
            // returned, as `Verifica` does.
            return Lista()->PassoRecusado ? Lista()->PassoRecusado : -1;
        }
        return 0;
    }
    // The writes collected by the job blocks whose names start so.
    QStringList Escritas(const QString& inicio)
    {
        // The match is by prefix and keeps the order of collection, so "J1" gives both "J1 drop"
        // and "J1 create", in the order in which they would run.
        QStringList nomes;
        for (const QString& n : escritas_.Nomes()) {
            if (n.startsWith(inicio))
                nomes << n;
        }
        return nomes;
    }
    // The job queue as DBA_JOBS shows it, one job a line.
    std::string Fila(const std::string& onde = "TRUE")
    {
        // Null columns show as "-" and an empty result as "", so a missing job can be compared
        // with an empty string. A job inserted with just a number and a text reads
        // "200001|-|-|lembrete". Ordering by number keeps the text stable between two reads, which
        // the before-and-after comparisons need. `onde` is pasted in as an SQL condition.
        return Visto(
            "SELECT coalesce(string_agg(job || '|' || coalesce(to_char(next_date, 'YYYY-MM-DD HH24:MI'), "
            "'-') || '|' || coalesce(\"interval\", '-') || '|' || coalesce(what, '-'), E'\\n' ORDER BY "
            "job), '') FROM dba_jobs WHERE "
            + onde);
    }
    // `coluna` is pasted into the SELECT as it stands, so an expression works as well as a column
    // name. The J2 test uses this to read an hour through the database's own conversion function.
    std::string Parametro(int empresa, const std::string& coluna)
    {
        return Visto("SELECT " + coluna
            + " FROM vorta_ven.parametros WHERE codigo_empresa = " + std::to_string(empresa));
    }
    // `Texto` and `Valor` read the row held in memory, while `Parametro` reads the table. Values
    // shown to the user or not yet saved are checked with these two.
    QString Texto(const char* coluna) { return linha_->FieldByName(QString::fromUtf8(coluna))->AsString(); }
    double Valor(const char* coluna) { return linha_->FieldByName(QString::fromUtf8(coluna))->AsFloat(); }

    // Null until the first `Edita`; the row comes from the base fixture and is not freed here.
    data::TFDQuery* linha_ = nullptr;
    // Filled by `Verifica` alone. The writes of a real save are gathered in
    // `Lista()->EscritasGravacao`, which is why the tests of refused saves look there.
    TEscritasGravacao escritas_;
};

// ---- the database stand-in

struct CasoPacote
{
    // `name` becomes the test's suffix. `cria` and `remove` are whole anonymous blocks with named
    // binds, whose names must match the parameters the test passes: job, p_nextDate, p_interval
    // and p_what for one, JOB for the other.
    const char* name;
    const char* cria;
    const char* remove;
};

class PacotesJob : public Jobs, public testing::WithParamInterface<CasoPacote>
{
};

// The three-part names of the host's packages reach the stand-in's functions.
TEST_P(PacotesJob, CreateAndDropReachTheJobQueue)
{
    const CasoPacote& caso = GetParam();
    // The date 46092.25 is a day count with a fraction: day 46092 is 2026-03-11 and a quarter of a
    // day is 06:00, which is what the queue must show. The double blank in the interval has to
    // survive the trip as well.
    auto cria = kalder::ConsultaXE(global(), QString::fromUtf8(caso.cria),
        {{QStringLiteral("job"), 300.0}, {QStringLiteral("p_nextDate"), rtl::TDateTime(46092.25)},
            {QStringLiteral("p_interval"), QStringLiteral("trunc(SYSDATE) + 1 +  0.25")},
            {QStringLiteral("p_what"), QStringLiteral(" begin x; COMMIT; end; ")}});
    cria->ExecSQL();
    // Committed before the queue is read, so the result does not depend on the connection that the
    // reading uses.
    DBXConnection().Commit();
    EXPECT_EQ(Fila("job = 300"), "300|2026-03-11 06:00|trunc(SYSDATE) + 1 +  0.25| begin x; COMMIT; end; ");
    auto remove
        = kalder::ConsultaXE(global(), QString::fromUtf8(caso.remove), {{QStringLiteral("JOB"), 300.0}});
    remove->ExecSQL();
    DBXConnection().Commit();
    EXPECT_EQ(Fila("job = 300"), "");
}

// Both packages take the same four arguments in the same order, so one test body serves them. The
// spelling and the blanks before the commas are part of what is tried.
const CasoPacote kPacotes[] = {
    {"notificacao",
        "BEGIN VORTA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); END;",
        "BEGIN VORTA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); END;"},
    {"maior_exposicao",
        "BEGIN VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, "
        ":p_interval , "
        ":p_what); END;",
        "BEGIN VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(:JOB); END;"},
};
INSTANTIATE_TEST_SUITE_P(Pacotes, PacotesJob, testing::ValuesIn(kPacotes), testsupport::CaseName());

// Two rules keep job numbers apart: creating a job under a number already queued fails, and the
// sequence starts above the fixed number of the reminder. The first one forces a drop before a
// create wherever a block keeps its number.
TEST_F(Jobs, ANumberAlreadyQueuedIsRefusedAndTheSequenceNeverGivesTheReminders)
{
    // Run directly through libpq because the statement is expected to fail, and the test needs the
    // error's status and text.
    PGresult* r
        = PQexec(conn(), "SELECT pkg_notificacao.criar_job_notificacao(101, now()::timestamp, 'x', 'y')");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    EXPECT_NE(std::string(PQresultErrorMessage(r)).find("ORA-20001"), std::string::npos);
    PQclear(r);
    // The refused call must leave the job that already held number 101 as it was.
    EXPECT_EQ(Visto("SELECT what FROM dba_jobs WHERE job = 101"),
        "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA(1);");
    // The reminder always uses 200001. With a minimum of 200002, no number drawn from the sequence
    // can meet it.
    EXPECT_EQ(Visto("SELECT min_value FROM pg_sequences WHERE sequencename = 'seq_numero_job'"), "200002");
    // The default blocking routine must be listed exactly once, since J5 accepts only routines
    // found in this table.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta.rotina_bloqueio_permitida "
                    "WHERE rotina = 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA'"),
        "1");
}

// ---- the shared rules

struct CasoIntervalo
{
    // `hora` is a fraction of a day, so 0.375 is 9/24, or 09:00. `separador` is the decimal
    // separator in force while the text is built.
    const char* name;
    double hora;
    char16_t separador;
    const char* texto;
};

// Needs no database, so it does not derive from `Jobs`.
class Intervalo : public testing::TestWithParam<CasoIntervalo>
{
};

TEST_P(Intervalo, WritesTheHourWithAPointWhateverTheLocale)
{
    // The thousand separator is swapped along with the decimal one so that the two never coincide.
    // The settings hold for the test's scope.
    rtl::TFormatSettings f;
    f.DecimalSeparator = QChar(GetParam().separador);
    f.ThousandSeparator = f.DecimalSeparator == u',' ? u'.' : u',';
    rtl::ScopedFormatSettings ativo(f);
    EXPECT_EQ(kalder::TextoIntervalo(GetParam().hora), QString::fromUtf8(GetParam().texto));
}

// 09:00 is tried under both separators and must give the same text: a comma inside the interval
// would no longer be a number to the database. Midnight is written as a bare 0, without decimals.
const CasoIntervalo kIntervalos[] = {
    {"h0600_comma", 0.25, u',', "trunc(SYSDATE) + 1 +  0.25"},
    {"h0900_comma", 0.375, u',', "trunc(SYSDATE) + 1 +  0.375"},
    {"h0900_point", 0.375, u'.', "trunc(SYSDATE) + 1 +  0.375"},
    {"midnight", 0.0, u',', "trunc(SYSDATE) + 1 +  0"},
};
INSTANTIATE_TEST_SUITE_P(Jobs, Intervalo, testing::ValuesIn(kIntervalos), testsupport::CaseName());

// The rule is the server's day without its time, plus one, plus the hour. At 46091.979 (23:30)
// with 0.25 that gives 46091 + 1 + 0.25 = 46092.25. A server clock exactly at midnight with hour 0
// gives the next midnight, not the present moment.
TEST(PrimeiraExecucao, IsAlwaysTomorrowAtTheHour)
{
    // 2026-03-10 23:30 and 06:00: tomorrow, never the same day.
    const rtl::TDateTime servidor(46091.0 + 23.5 / 24);
    EXPECT_DOUBLE_EQ(kalder::PrimeiraExecucao(servidor, 0.25).Value, 46092.25);
    EXPECT_DOUBLE_EQ(kalder::PrimeiraExecucao(rtl::TDateTime(46091.0), 0.0).Value, 46092.0);
}

// ---- J1, the due-title reminder

TEST_F(Jobs, J1OnWithoutTheJobCreatesItTomorrowAtTheHour)
{
    // The hour typed as "06:00" is stored as 0.25 and appears in three places: the next run, the
    // interval and the row. `Verifica` comes first to show that the create is only planned at that
    // point; the queue changes with `Salva`.
    Edita(1);
    Define({{"NOTIFICAR_TITULO_VENCENDO", 1.0}, {"ID_AUTO_TEXTO", 5.0},
        {"DESC_HORA_NOTIF_LEMBRETE_TIT", "06:00"}});
    ASSERT_EQ(Verifica(), 0);
    EXPECT_EQ(Escritas("J1"), QStringList{QStringLiteral("J1 create")});
    EXPECT_EQ(Fila("job = 200001"), "") << "nothing is written before the save";
    ASSERT_EQ(Salva(), 0);
    EXPECT_EQ(Fila("job = 200001"),
        std::string("200001|2026-03-11 06:00|trunc(SYSDATE) + 1 +  0.25|") + kalder::kTextoJob1);
    EXPECT_EQ(Parametro(1, "hora_notificacao_lembrete_tit"), "0.25");
}

// The first save creates the job and the second finds the same hour already queued. No drop, no
// create and no copy to the other companies may be planned, and the whole queue must read the
// same, next run included.
TEST_F(Jobs, J1SavedAgainUnchangedMakesNoCall)
{
    Edita(1);
    Define({{"NOTIFICAR_TITULO_VENCENDO", 1.0}, {"ID_AUTO_TEXTO", 5.0},
        {"DESC_HORA_NOTIF_LEMBRETE_TIT", "06:00"}});
    ASSERT_EQ(Salva(), 0);
    const std::string antes = Fila();
    Edita(1);
    ASSERT_EQ(Verifica(), 0);
    EXPECT_TRUE(Escritas("J1").isEmpty());
    EXPECT_TRUE(Escritas("Q_AtualizaParametrosNotificacao").isEmpty());
    ASSERT_EQ(Salva(), 0);
    EXPECT_EQ(Fila(), antes);
}

TEST_F(Jobs, J1ANewHourDropsCreatesAndCopiesIt)
{
    // Both companies start at 06:00, so the copy to company 2 can be told from a value it already
    // had.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET notificar_titulo_vencendo = 1, id_auto_texto = 5, "
        "hora_notificacao_lembrete_tit = 0.25 WHERE codigo_empresa IN (1, 2)");
    // The queued job carries a different text, so the final check also proves that the job was
    // replaced and not merely moved to another time.
    exec(conn(),
        "INSERT INTO vorta.job_queue (job, what, next_date) VALUES (200001, 'antigo', '2026-03-11 06:00')");
    Edita(1);
    EXPECT_EQ(Texto("DESC_HORA_NOTIF_LEMBRETE_TIT"), QStringLiteral("06:00"));
    Define({{"DESC_HORA_NOTIF_LEMBRETE_TIT", "07:30"}});
    ASSERT_EQ(Verifica(), 0);
    // The order matters: the reminder keeps number 200001, and the queue refuses a number still in
    // it, so the drop must run before the create. The copy to the other companies comes last.
    EXPECT_EQ(Escritas("J1") + Escritas("Q_AtualizaParametrosNotificacao"),
        (QStringList{QStringLiteral("J1 drop"), QStringLiteral("J1 create"),
            QStringLiteral("Q_AtualizaParametrosNotificacao")}));
    ASSERT_EQ(Salva(), 0);
    // 07:30 is 7.5/24 = 0.3125 of a day.
    EXPECT_EQ(Fila("job = 200001"),
        std::string("200001|2026-03-11 07:30|trunc(SYSDATE) + 1 +  0.3125|") + kalder::kTextoJob1);
    EXPECT_EQ(Parametro(2, "hora_notificacao_lembrete_tit"), "0.3125");
}

struct CasoDesliga
{
    const char* name;
    // Written as it is into company 2's flag: 1 means that another company still wants the
    // reminder, 0 that company 1 is the last one to turn it off.
    int outraLigada;
    const char* fila;
};

class J1Desligado : public Jobs, public testing::WithParamInterface<CasoDesliga>
{
};

// The reminder is one job for all companies, so turning it off in company 1 may drop it only if no
// other company has it on.
TEST_P(J1Desligado, DropsTheJobOnlyInTheLastCompany)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET notificar_titulo_vencendo = 1, id_auto_texto = 5, "
        "hora_notificacao_lembrete_tit = 0.25 WHERE codigo_empresa = 1");
    exec(conn(),
        "UPDATE vorta_ven.parametros SET notificar_titulo_vencendo = "
            + std::to_string(GetParam().outraLigada) + " WHERE codigo_empresa = 2");
    // Inserted without a next run or an interval, which is why the kept job is expected with "-"
    // in both places.
    exec(conn(), "INSERT INTO vorta.job_queue (job, what) VALUES (200001, 'lembrete')");
    Edita(1);
    Define({{"NOTIFICAR_TITULO_VENCENDO", 0.0}});
    ASSERT_EQ(Salva(), 0);
    EXPECT_EQ(Fila("job = 200001"), GetParam().fila);
}

const CasoDesliga kDesliga[] = {
    {"another_company_keeps_it", 1, "200001|-|-|lembrete"},
    {"the_last_one_drops_it", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Jobs, J1Desligado, testing::ValuesIn(kDesliga), testsupport::CaseName());

// ---- the messages of the blocks

struct CasoMensagem
{
    // `colunas` are set after the ones `Edita` fills, so a case lists just what leads to its
    // message. `mensagem` is compared with its accents and punctuation.
    const char* name;
    int empresa;
    Colunas colunas;
    const char* mensagem;
};

class MensagensJob : public Jobs, public testing::WithParamInterface<CasoMensagem>
{
};

// A refusal must have three effects together: the warning appears, the collected writes are
// emptied and the queue stays as it was. The return is only compared with 0 because a job block
// may refuse with a step number or with -1.
TEST_P(MensagensJob, RefuseTheSaveAndWriteNothing)
{
    const CasoMensagem& caso = GetParam();
    Edita(caso.empresa);
    Define(caso.colunas);
    const std::string antes = Fila();
    // Messages are announced before the save because they appear while `Salva` is still running.
    driver().ExpectMessage(Message(QString::fromUtf8(caso.mensagem)).Icon(vcl::mtWarning));
    EXPECT_NE(Salva(), 0);
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
    EXPECT_EQ(Fila(), antes);
}

// J2 treats "00:00" as no hour at all, while J4 further down accepts midnight. The J5 routine ends
// up inside the job's text, so a name goes through only if the table of allowed routines holds it:
// one with a digit, with a second statement or with a look-alike letter is refused. The Kelvin
// sign is such a letter, since Unicode lower-cases it to an ordinary k.
const CasoMensagem kMensagens[] = {
    {"j1_auto_text_0", 1,
        {{"NOTIFICAR_TITULO_VENCENDO", 1.0}, {"ID_AUTO_TEXTO", 0.0},
            {"DESC_HORA_NOTIF_LEMBRETE_TIT", "06:00"}},
        "É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."},
    {"j1_no_hour", 1,
        {{"NOTIFICAR_TITULO_VENCENDO", 1.0}, {"ID_AUTO_TEXTO", 5.0}, {"DESC_HORA_NOTIF_LEMBRETE_TIT", ""}},
        "É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento."},
    {"j2_midnight", 1, {{"CANCELAR_AUT_PEDIDOS", 1.0}, {"DESC_HR_EXECUCAO_CANCEL_PED", "00:00"}},
        "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido."},
    {"j3_no_hour", 1,
        {{"ATIVA_POLITICA_PONTUALIDADE", 1.0}, {"DESC_HR_EXECUCAO_PONTUALIDADE", ""},
            {"HR_EXECUCAO_JOB_PONTUALIDADE", kNulo}},
        "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / Desbloqueio."},
    {"j5_no_hour", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", ""},
            {"HORA_BLOQUEIO_INADIMPLENCIA", kNulo}},
        "É necessário informar o horário para o JOB de Inadimplência! Verifique a Bloqueio / Desbloqueio."},
    {"j5_routine_outside_the_table", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.PKG_CLIENTE.APAGA_TUDO"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.PKG_CLIENTE.APAGA_TUDO"},
    {"j5_routine_with_a_digit", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.PKG_CLIENTE2.BLOQUEIO"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.PKG_CLIENTE2.BLOQUEIO"},
    {"j5_routine_with_a_statement", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA; DELETE FROM X"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA; DELETE FROM X"},
    // Upper-cased by the database's rules the dotless i would name the allowed routine.
    {"j5_routine_with_a_dotless_i", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.PKG_CLıENTE.BLOQUEIO_INADIMPLENCIA"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.PKG_CLıENTE.BLOQUEIO_INADIMPLENCIA"},
    {"j5_routine_with_a_kelvin_sign", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.P\u212aG_CLIENTE.BLOQUEIO_INADIMPLENCIA"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.P\u212aG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
    {"j5_routine_with_a_no_break_space", 12,
        {{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"},
            {"ROTINA_BLOQUEIO_INADIMPLENCIA", "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA\u00a0"}},
        "Rotina de bloqueio não permitida: VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
    {"j7_no_hour", 12,
        {{"PROCESSA_MAIOR_EXPOSICAO", 1.0}, {"DESC_HR_EXECUCAO_MEC", ""},
            {"HR_EXECUCAO_MAIOR_EXPOSICAO", kNulo}},
        "É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba \"Maior "
        "Acúmulo "
        "(CISP) / Maior Exposição Cliente\"."},
};
INSTANTIATE_TEST_SUITE_P(Jobs, MensagensJob, testing::ValuesIn(kMensagens), testsupport::CaseName());

// ---- J2, order cancellation: a shared job

class J2 : public Jobs
{
protected:
    // Companies 1 and 2 both point to job 500 at 06:00, which makes it shared. The row is opened
    // after that update so that it carries the shared number, and the hour is then changed to
    // 07:00. Each test therefore starts with this change pending, and saving it raises the
    // question.
    void SetUp() override
    {
        Jobs::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.25,
                   numero_job_cancel_pedido = 500
             WHERE codigo_empresa IN (1, 2);
            INSERT INTO vorta.job_queue (job, what, next_date) VALUES (500, 'cancelar', '2026-03-11 06:00');
        )SQL");
        Edita(1);
        Define({{"DESC_HR_EXECUCAO_CANCEL_PED", "07:00"}});
    }
    // The question names 06:00, the hour at which the other company runs the job, not the new one
    // typed in the row. Only the answer differs between tests.
    Message Pergunta(vcl::TModalResult resposta)
    {
        return Message(
            QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: 06:00  , desejá "
                           "realmente alterar o horário do JOB?"),
            resposta)
            .Icon(vcl::mtConfirmation)
            .Buttons({vcl::mbYes, vcl::mbNo});
    }
};

// After a Yes, job 500 is replaced by one with a number from the sequence, and both rows must end
// with that number and the new hour. If company 2 kept 500, its row would point to a job that is
// gone.
TEST_F(J2, YesReschedulesTheSharedJobUnderANewNumberThatBothRowsKeep)
{
    driver().ExpectMessage(Pergunta(vcl::mrYes));
    ASSERT_EQ(Salva(), 0);
    const std::string novo = Parametro(1, "numero_job_cancel_pedido");
    EXPECT_NE(novo, "500");
    EXPECT_GE(std::stod(novo), 200002);
    // Jobs 101 and 102 are already in the queue and are left out. The single line that remains
    // proves both that the new job exists and that 500 was dropped. 07:00 is 7/24, written with
    // fifteen digits.
    EXPECT_EQ(Fila("job <> 101 AND job <> 102"),
        novo + "|2026-03-11 07:00|trunc(SYSDATE) + 1 +  0.291666666666667|" + kTextoJob2);
    EXPECT_EQ(Parametro(2, "numero_job_cancel_pedido"), novo) << "the other company takes the final number";
    EXPECT_EQ(Parametro(2, "vorta.converte_numero_em_horas(hr_execucao_job_cancel_pedido)"), "07:00");
}

TEST_F(J2, NoSavesNothingSaysSoAndLeavesTheQueue)
{
    const std::string antes = Fila();
    // Announced in the order in which they appear: the question first, then the warning that
    // explains why nothing was saved.
    driver().ExpectMessage(Pergunta(vcl::mrNo));
    driver().ExpectMessage(
        Message(QStringLiteral("Os parâmetros não foram gravados: o JOB é o mesmo para todas as empresas e "
                               "outra empresa o executa às 06:00. Para gravar, informe esse horário ou "
                               "confirme a alteração do horário do JOB."))
            .Icon(vcl::mtWarning));
    EXPECT_NE(Salva(), 0);
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
    EXPECT_EQ(Fila(), antes);
    EXPECT_EQ(Parametro(1, "numero_job_cancel_pedido"), "500");
    EXPECT_EQ(Parametro(2, "numero_job_cancel_pedido"), "500");
}

// The question about the job is answered Yes before step 102 refuses the row for its integration.
// This shows that a planned job waits for all the checks: the later refusal must discard it,
// leaving the queue and company 2 unchanged.
TEST_F(J2, ARowRefusedAtStep102LeavesTheQueueAndTheOtherCompany)
{
    Define({{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0},
        {"ID_INTEGRACAO_API_MULTI_CTE", 8.0}});
    const std::string antes = Fila();
    driver().ExpectMessage(Pergunta(vcl::mrYes));
    driver().ExpectMessage(
        Message(QStringLiteral("API Integração Multi CTe não localizada. Por favor verifique."))
            .Icon(vcl::mtWarning));
    EXPECT_EQ(Salva(), 102);
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
    EXPECT_EQ(Fila(), antes);
    EXPECT_EQ(Parametro(2, "numero_job_cancel_pedido"), "500");
    EXPECT_EQ(Parametro(2, "hr_execucao_job_cancel_pedido"), "0.25");
}

TEST_F(J2, AnApplyThatFailsRollsTheJobsBack)
{
    // Passes the checks and fails only when the row is applied, after the jobs' writes have been
    // started in the same transaction.
    Define({{"PORTA_NFE", "1234567"}}); // longer than its column
    const std::string antes = Fila();
    driver().ExpectMessage(Pergunta(vcl::mrYes));
    // Posted directly, since the error is not a silent abort and `Salva` would give no step for
    // it.
    EXPECT_ANY_THROW(linha_->Post());
    // Discards the pending change, so that the row that cannot be applied is not left for the
    // teardown.
    linha_->CancelUpdates();
    // The failed save must have closed its transaction. The checks below then show that the job
    // changes and the copy to company 2 were undone with it.
    EXPECT_FALSE(DBXConnection().InTransaction());
    EXPECT_EQ(Fila(), antes);
    EXPECT_EQ(Parametro(2, "numero_job_cancel_pedido"), "500");
    EXPECT_TRUE(Lista()->EscritasGravacao.Vazia());
}

// With `SemAlteracao` set the checks still run and the question is still asked, but no write may
// be gathered.
TEST_F(J2, UnderNoUpdateNoJobIsWritten)
{
    driver().ExpectMessage(Pergunta(vcl::mrYes));
    ASSERT_EQ(Verifica(true), 0);
    EXPECT_TRUE(escritas_.Vazia());
}

TEST_F(J2, TheSameHourKeepsTheJobWithoutACall)
{
    // Gives up the 07:00 typed in `SetUp`, so the row read again still has the shared hour. No
    // message is announced because none should appear.
    linha_->Cancel();
    Edita(1);
    ASSERT_EQ(Verifica(), 0);
    EXPECT_TRUE(Escritas("J2").isEmpty());
    EXPECT_TRUE(Escritas("Q_AtualizaParametrosCancelamento").isEmpty());
    EXPECT_EQ(Valor("NUMERO_JOB_CANCEL_PEDIDO"), 500);
}

// ---- J4, inactivity blocking: re-created at every save of an edited row

class J4 : public Jobs
{
protected:
    // The hour is left empty in both the text and the stored column. For this block that is a
    // valid state, unlike J2, J3, J5 and J7.
    void SetUp() override
    {
        Jobs::SetUp();
        Edita(1);
        Define({{"PROCESSA_BLOQUEIO_INATIVIDADE", 1.0}, {"QUANTIDADE_DIAS_DESBLOQUEADO", 30.0},
            {"ULTIMA_COMPRA_REALIZADA", 60.0}, {"DESC_HR_EXECUCAO_INATIVIDADE", ""},
            {"HORA_BLOQUEIO_INATIVIDADE", kNulo}});
    }
};

// No hour counts as 0, so the first run falls on 2026-03-11 at 00:00, half an hour after the
// server's clock, and the interval ends in a bare 0.
TEST_F(J4, AnEmptyHourRunsAtMidnight)
{
    ASSERT_EQ(Salva(), 0);
    const std::string numero = Parametro(1, "numero_job_inatividade");
    EXPECT_EQ(Fila("job = " + numero),
        numero
            + "|2026-03-11 00:00|trunc(SYSDATE) + 1 +  0| begin      vorta.pkg_vorta.Set_Empresa(1 ) ;      "
              "vorta_fin.pkg_cliente.bloqueio_inatividade;     COMMIT;        end;             ");
}

TEST_F(J4, EverySaveReCreatesItUnderANewNumberThatTheOthersTake)
{
    ASSERT_EQ(Salva(), 0);
    const std::string primeiro = Parametro(1, "numero_job_inatividade");
    // Company 2 is made to share the job just created, so that the second save has someone to pass
    // the new number to.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET processa_bloqueio_inatividade = 1, hora_bloqueio_inatividade = 0, "
        "numero_job_inatividade = "
            + primeiro + " WHERE codigo_empresa = 2");
    Edita(1);
    // No hour or flag of the block has changed since the first save, yet a drop, a create and a
    // copy are planned. This is where J4 differs from J1 and J2, which leave an unchanged job
    // alone.
    ASSERT_EQ(Verifica(), 0);
    EXPECT_EQ(Escritas("J4") + Escritas("Q_AtualizaParametroInatividade"),
        (QStringList{QStringLiteral("J4 drop"), QStringLiteral("J4 create"),
            QStringLiteral("Q_AtualizaParametroInatividade")}));
    ASSERT_EQ(Salva(), 0);
    const std::string segundo = Parametro(1, "numero_job_inatividade");
    EXPECT_NE(segundo, primeiro);
    // The old number must be gone from the queue, the new one present, and company 2 must follow
    // it.
    EXPECT_EQ(Fila("job = " + primeiro), "");
    EXPECT_NE(Fila("job = " + segundo), "");
    EXPECT_EQ(Parametro(2, "numero_job_inatividade"), segundo);
}

// ---- J5, default blocking: one job per company

TEST_F(Jobs, J5ForCompany12GivesItsTextAndChangesNoOtherCompany)
{
    // Company 1 has the same blocking on at another hour, the situation in which a shared job
    // would ask or copy. J5 belongs to one company, so neither may happen.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET processa_bloqueio_automatico = 1, hora_bloqueio_inadimplencia = "
        "0.25 WHERE codigo_empresa = 1");
    // The whole row is read as one text, so a change in any column shows.
    const std::string outra
        = Visto("SELECT row(p.*)::text FROM vorta_ven.parametros p WHERE codigo_empresa = 1");
    Edita(12);
    Define({{"PROCESSA_BLOQUEIO_AUTOMATICO", 1.0}, {"DESC_HR_EXECUCAO_INADIMPLE", "05:00"}});
    ASSERT_EQ(Salva(), 0);
    // The test never sets the routine, yet the saved row must name the allowed one.
    EXPECT_EQ(Parametro(12, "rotina_bloqueio_inadimplencia"), "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA");
    const std::string numero = Parametro(12, "numero_job_inadimplencia");
    EXPECT_EQ(Fila("job = " + numero),
        numero + "|2026-03-11 05:00|trunc(SYSDATE) + 1 +  0.208333333333333|" + kTextoJob5Empresa12);
    EXPECT_EQ(Visto("SELECT row(p.*)::text FROM vorta_ven.parametros p WHERE codigo_empresa = 1"), outra);
}

// Builds the block without a database. The 12 inside Set_Empresa is the only number in the
// expected text, and the routine goes in exactly as passed.
TEST(RotinaBloqueio, HoldsNoDigitBesidesTheCompany)
{
    const kalder::TBlocoJob& j5 = kalder::BlocoJob(QStringLiteral("J5"));
    EXPECT_EQ(kalder::TextoJob(
                  j5, QStringLiteral("12"), QStringLiteral("VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")),
        QString::fromUtf8(kTextoJob5Empresa12));
}

// ---- J7, largest exposure: re-created under its own number

TEST_F(Jobs, J7ForCompany12KeepsItsNumberAtEverySaveAndShowsTheNextRun)
{
    // The job is first created with a new number. 04:00 is 4/24, written 0.166666666666667.
    Edita(12);
    Define({{"PROCESSA_MAIOR_EXPOSICAO", 1.0}, {"DESC_HR_EXECUCAO_MEC", "04:00"}});
    ASSERT_EQ(Salva(), 0);
    const std::string numero = Parametro(12, "numero_job_maior_exposicao");
    EXPECT_EQ(Fila("job = " + numero),
        numero + "|2026-03-11 04:00|trunc(SYSDATE) + 1 +  0.166666666666667|" + kTextoJob7Empresa12);
    // Read from the row in memory right after the save, without opening it again, so the save
    // itself must refresh this text.
    EXPECT_EQ(Texto("DESC_PROXIMA_EXEC_MEC"), QStringLiteral("11/03/2026 04:00:00"));
    for (int vez = 0; vez < 2; ++vez) {
        Edita(12);
        ASSERT_EQ(Verifica(), 0);
        // The number is kept, so the drop must come before the create: the queue refuses a number
        // that is still in it.
        EXPECT_EQ(Escritas("J7"), (QStringList{QStringLiteral("J7 drop"), QStringLiteral("J7 create")}));
        ASSERT_EQ(Salva(), 0);
        EXPECT_EQ(Parametro(12, "numero_job_maior_exposicao"), numero);
        EXPECT_NE(Fila("job = " + numero), "");
    }
}

struct CasoJ7Desligado
{
    // Also read by the test body, which removes job 102 only for "not_in_the_queue". Renaming that
    // case would change what it tries.
    const char* name;
    const char* fila; // the queue's numbers after the save
    const char* numero; // the row's number after the save
};

class J7Desligado : public Jobs, public testing::WithParamInterface<CasoJ7Desligado>
{
};

// Company 1 names job 102 for its largest exposure.
TEST_P(J7Desligado, DropsTheQueuedJobAndKeepsAnUnknownNumber)
{
    // Leaves company 1's row naming a job that the queue no longer has.
    if (std::string(GetParam().name) == "not_in_the_queue")
        exec(conn(), "DELETE FROM vorta.job_queue WHERE job = 102");
    Edita(1);
    Define({{"PROCESSA_MAIOR_EXPOSICAO", 0.0}});
    ASSERT_EQ(Salva(), 0);
    EXPECT_EQ(
        Visto("SELECT coalesce(string_agg(job::text, ',' ORDER BY job), '') FROM dba_jobs WHERE job = 102"),
        GetParam().fila);
    // A cleared number reads back as an empty string.
    EXPECT_EQ(Parametro(1, "numero_job_maior_exposicao"), GetParam().numero);
}

// Both cases end without job 102, so the row's number is what tells them apart: it is cleared when
// the save really dropped the job, and stays 102 when there was nothing to drop.
const CasoJ7Desligado kJ7Desligado[] = {
    {"queued_job_dropped", "", ""},
    {"not_in_the_queue", "", "102"},
};
INSTANTIATE_TEST_SUITE_P(Jobs, J7Desligado, testing::ValuesIn(kJ7Desligado), testsupport::CaseName());

} // namespace
