// Two workstations on the sales parameters at the same time, each in a
// thread on its own session. Saves: each save's job checks run first (both
// before either writes, the race's window), then the two write phases run
// at once. Delivery weeks: two ticks of "Validar Data Entrega" at once.

#include "VendasFixture.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaJobs.h"
#include "regras/ParametrosVendaVerificacoes.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/abas/AbaDataEntrega.h"

#include "common/U_Global_Library.h"
#include "forms/ProtocoloRegistro.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using vendastest::VendasTest;

// The columns the job blocks read, the hours as the list shows them.
const char* const kSqlLinha
    = "SELECT P.*,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HORA_NOTIFICACAO_LEMBRETE_TIT), 1, 5) "
      "DESC_HORA_NOTIF_LEMBRETE_TIT,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_JOB_CANCEL_PEDIDO), 1, 5) "
      "DESC_HR_EXECUCAO_CANCEL_PED,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_JOB_PONTUALIDADE), 1, 5) "
      "DESC_HR_EXECUCAO_PONTUALIDADE,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HORA_BLOQUEIO_INATIVIDADE), 1, 5) "
      "DESC_HR_EXECUCAO_INATIVIDADE,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HORA_BLOQUEIO_INADIMPLENCIA), 1, 5) "
      "DESC_HR_EXECUCAO_INADIMPLE,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_MAIOR_ACUMULO), 1, 5) "
      "DESC_HR_EXECUCAO_MAC,\n"
      "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_MAIOR_EXPOSICAO), 1, 5) "
      "DESC_HR_EXECUCAO_MEC,\n"
      "       CAST(NULL AS VARCHAR2(20)) DESC_PROXIMA_EXEC_MEC\n"
      "  FROM VORTA_VEN.PARAMETROS P\n"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// One workstation: its session, the company's row it edits, its save's writes.
struct Estacao
{
    std::unique_ptr<data::TFDConnection> Conexao;
    std::unique_ptr<data::TFDQuery> Linha;
    kalder::TEscritasGravacao Escritas;
    std::string Erro; // what its save raised
    bool Conflito = false; // its row was changed meanwhile (a guarded update refused it)
};

// One kind of job: its option, hour text, number column (none for J1), and
// how its job text names it; per company or shared.
struct Tipo
{
    const char* Opcao;
    const char* HoraTexto;
    const char* Numero; // "" for the reminder's fixed job
    const char* Texto; // LIKE pattern of the job's text
    bool PorEmpresa;
};

struct CasoCorrida
{
    const char* name;
    Tipo tipo;
    int empresaA, empresaB;
    bool desliga; // both rows start on, sharing the job, and both stations switch it off
};

const Tipo kJ1{
    "NOTIFICAR_TITULO_VENCENDO", "DESC_HORA_NOTIF_LEMBRETE_TIT", "", "%NOTIFICA_TITULOS_VENCENDO%", false};
const Tipo kJ2{"CANCELAR_AUT_PEDIDOS", "DESC_HR_EXECUCAO_CANCEL_PED", "NUMERO_JOB_CANCEL_PEDIDO",
    "%CANCELAR_PEDIDOS_PENDENTES%", false};
const Tipo kJ3{"ATIVA_POLITICA_PONTUALIDADE", "DESC_HR_EXECUCAO_PONTUALIDADE", "NUMERO_JOB_PONTUALIDADE",
    "%gerar_pontualidade_cliente%", false};
const Tipo kJ4{"PROCESSA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_INATIVIDADE", "NUMERO_JOB_INATIVIDADE",
    "%bloqueio_inatividade%", false};
const Tipo kJ5{"PROCESSA_BLOQUEIO_AUTOMATICO", "DESC_HR_EXECUCAO_INADIMPLE", "NUMERO_JOB_INADIMPLENCIA",
    "%Set_Empresa(%BLOQUEIO_INADIMPLENCIA%", true};
const Tipo kJ6{"PROCESSA_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC", "NUMERO_JOB_MAIOR_ACUMULO",
    "%CALCULA_ACUMULO_CLIENTE%", false};
const Tipo kJ7{"PROCESSA_MAIOR_EXPOSICAO", "DESC_HR_EXECUCAO_MEC", "NUMERO_JOB_MAIOR_EXPOSICAO",
    "%set_nls_parameters%calcula_maior_exposicao%", true};

std::string Minusculo(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs both in two threads, started together.
void Juntas(const std::function<void()>& a, const std::function<void()>& b)
{
    std::mutex m;
    std::condition_variable cv;
    int prontas = 0;
    auto corre = [&](const std::function<void()>& f) {
        {
            std::unique_lock<std::mutex> l(m);
            ++prontas;
            cv.notify_all();
            cv.wait(l, [&] { return prontas == 2; });
        }
        f();
    };
    std::thread ta(corre, std::cref(a));
    std::thread tb(corre, std::cref(b));
    ta.join();
    tb.join();
}

class JobsConcorrentes : public VendasTest
{
protected:
    // A workstation's own session on the test's database.
    std::unique_ptr<data::TFDConnection> Sessao()
    {
        auto c = std::make_unique<data::TFDConnection>();
        c->Params().SetValues(
            QStringLiteral("Database"), QString::fromStdString(database().connectionString()));
        c->Open();
        return c;
    }

    void SetUp() override
    {
        VendasTest::SetUp();
        // Jobs of the seed rows out of the way: every job here is a save's.
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET numero_job_inadimplencia = NULL, numero_job_maior_exposicao = NULL,
                   id_auto_texto = 5, rotina_bloqueio_inadimplencia = 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA';
            DELETE FROM vorta.job_queue;
        )SQL");
    }

    std::unique_ptr<Estacao> Abre(int empresa)
    {
        auto e = std::make_unique<Estacao>();
        e->Conexao = Sessao();
        e->Linha = std::make_unique<data::TFDQuery>();
        e->Linha->SetConnection(e->Conexao.get());
        e->Linha->SQL().SetText(QString::fromUtf8(kSqlLinha));
        e->Linha->SetCachedUpdates(true);
        e->Linha->UpdateOptions().UpdateTableName = QStringLiteral("vorta_ven.parametros");
        e->Linha->UpdateOptions().KeyFields = QStringLiteral("CODIGO_EMPRESA");
        e->Linha->UpdateOptions().CheckRequired = false;
        e->Linha->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        e->Linha->Open();
        e->Linha->Edit();
        return e;
    }

    // The job checks of a save on the station's row (the question never
    // comes: no other company keeps another hour).
    void Verifica(Estacao& e)
    {
        kalder::TContextoVerificacao c(*e.Linha, nullptr, e.Escritas);
        c.Owner = global();
        std::vector<kalder::TPassoVerificacao> jobs;
        for (const kalder::TPassoVerificacao& p : kalder::CatalogoGravacao()) {
            if (!p.Slot.isEmpty())
                jobs.push_back(p);
        }
        kalder::VerificaParametrosVenda(c, jobs);
        e.Linha->Post();
    }

    // The write phase as a save runs it: its own statement on its row (the
    // memo's), the job writes, the row's apply; committed.
    static void Grava(Estacao& e)
    {
        try {
            kalder::GravaComEscritas(
                *e.Conexao, e.Escritas,
                [&] {
                    auto q = std::make_unique<data::TFDQuery>();
                    q->SetConnection(e.Conexao.get());
                    q->SQL().SetText(
                        QStringLiteral("UPDATE VORTA_VEN.PARAMETROS SET DADOS_ADICIONAIS_DANFE = "
                                       "DADOS_ADICIONAIS_DANFE WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
                    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                        ->SetAsFloat(e.Linha->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
                    q->ExecSQL();
                },
                [&] { e.Linha->ApplyUpdates(); });
            e.Linha->CommitUpdates();
        } catch (const data::EUpdateConflict&) {
            e.Conflito = true;
        } catch (const std::exception& x) {
            e.Erro = x.what();
        }
    }

    // Both write phases at once, started together.
    static void GravaJuntas(Estacao& a, Estacao& b)
    {
        Juntas([&] { Grava(a); }, [&] { Grava(b); });
    }

    void Liga(Estacao& e, const Tipo& t, bool liga)
    {
        e.Linha->FieldByName(QString::fromUtf8(t.Opcao))->SetAsFloat(liga ? 1 : 0);
        e.Linha->FieldByName(QString::fromUtf8(t.HoraTexto))->SetAsString(QStringLiteral("06:00"));
    }

    // The queue's jobs of the kind, and the numbers the rows with it on name.
    std::string Jobs(const Tipo& t)
    {
        return Visto(
            "SELECT coalesce(string_agg(job::text, ',' ORDER BY job), '') FROM dba_jobs WHERE what LIKE '"
            + std::string(t.Texto) + "'");
    }
    std::string Nomeados(const Tipo& t)
    {
        const std::string numero = *t.Numero ? Minusculo(t.Numero) : std::string("200001");
        return Visto("SELECT coalesce(string_agg(DISTINCT " + numero
            + "::text, ','), '') FROM vorta_ven.parametros WHERE " + Minusculo(t.Opcao) + " = 1");
    }
    std::string Ligadas(const Tipo& t)
    {
        return Visto("SELECT count(*) FROM vorta_ven.parametros WHERE " + Minusculo(t.Opcao) + " = 1");
    }
};

class CorridaJobs : public JobsConcorrentes, public testing::WithParamInterface<CasoCorrida>
{
};

// After both saves each kind has the jobs the rules give (one shared job;
// one per company for the per-company kinds; none once every row is off),
// every job is named by the rows with the option on and none by nobody.
TEST_P(CorridaJobs, EachKindEndsWithTheJobsItsRowsName)
{
    const CasoCorrida& caso = GetParam();
    const Tipo& t = caso.tipo;
    for (int volta = 0; volta < 4; ++volta) {
        SCOPED_TRACE("round " + std::to_string(volta));
        exec(conn(), "DELETE FROM vorta.job_queue");
        exec(conn(),
            "UPDATE vorta_ven.parametros SET " + Minusculo(t.Opcao) + " = 0"
                + (*t.Numero ? ", " + Minusculo(t.Numero) + " = NULL" : std::string()));
        if (caso.desliga) {
            // Both companies keep the shared job 700 at 06:00.
            exec(conn(),
                "INSERT INTO vorta.job_queue (job, what) VALUES (" + std::string(*t.Numero ? "700" : "200001")
                    + ", 'x" + std::string(t.Texto + 1) + "')");
            exec(conn(),
                "UPDATE vorta_ven.parametros SET " + Minusculo(t.Opcao) + " = 1"
                    + (*t.Numero ? ", " + Minusculo(t.Numero) + " = 700" : std::string())
                    + " WHERE codigo_empresa IN (1, 2)");
        }
        auto a = Abre(caso.empresaA);
        auto b = Abre(caso.empresaB);
        Liga(*a, t, !caso.desliga);
        Liga(*b, t, !caso.desliga);
        Verifica(*a);
        Verifica(*b);
        GravaJuntas(*a, *b);
        EXPECT_EQ(a->Erro, "");
        EXPECT_EQ(b->Erro, "");
        // One company edited by both: a row guard may refuse the later save.
        if (caso.empresaA != caso.empresaB) {
            EXPECT_FALSE(a->Conflito);
            EXPECT_FALSE(b->Conflito);
        }
        const std::string jobs = Jobs(t);
        EXPECT_EQ(jobs, Nomeados(t)) << "every job is named by its rows, and no job by nobody";
        const int ligadas = std::stoi(Ligadas(t));
        const int esperados = ligadas == 0 ? 0 : t.PorEmpresa ? ligadas : 1;
        EXPECT_EQ(jobs.empty() ? 0 : int(std::count(jobs.begin(), jobs.end(), ',')) + 1, esperados) << jobs;
    }
}

const CasoCorrida kCorridas[] = {
    {"j1_two_companies", kJ1, 1, 2, false},
    {"j2_two_companies", kJ2, 1, 2, false},
    {"j3_two_companies", kJ3, 1, 2, false},
    {"j4_two_companies", kJ4, 1, 2, false},
    {"j5_two_companies", kJ5, 1, 2, false},
    {"j6_two_companies", kJ6, 1, 2, false},
    {"j7_two_companies", kJ7, 1, 2, false},
    {"j5_one_company_two_stations", kJ5, 1, 1, false},
    {"j7_one_company_two_stations", kJ7, 1, 1, false},
    {"j1_both_switched_off", kJ1, 1, 2, true},
    {"j2_both_switched_off", kJ2, 1, 2, true},
    {"j4_both_switched_off", kJ4, 1, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Jobs, CorridaJobs, testing::ValuesIn(kCorridas), testsupport::CaseName());

// Companies 1 and 2 share the inactivity job, re-created at every save and
// copied to the other row: each save writes its own row, then the other's.
TEST_F(JobsConcorrentes, TwoCompaniesSharingAJobNeverDeadlock)
{
    const auto inicio = std::chrono::steady_clock::now();
    for (int volta = 0; volta < 6 && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(20);
         ++volta) {
        SCOPED_TRACE("round " + std::to_string(volta));
        exec(conn(), "DELETE FROM vorta.job_queue");
        exec(conn(),
            "INSERT INTO vorta.job_queue (job, what) VALUES (700, 'x "
            "vorta_fin.pkg_cliente.bloqueio_inatividade')");
        exec(conn(),
            "UPDATE vorta_ven.parametros SET processa_bloqueio_inatividade = 1, hora_bloqueio_inatividade = "
            "0.25, "
            "numero_job_inatividade = 700 WHERE codigo_empresa IN (1, 2)");
        auto a = Abre(1);
        auto b = Abre(2);
        Verifica(*a);
        Verifica(*b);
        GravaJuntas(*a, *b);
        ASSERT_EQ(a->Erro, "");
        ASSERT_EQ(b->Erro, "");
        EXPECT_EQ(Jobs(kJ4), Nomeados(kJ4));
        EXPECT_EQ(Visto("SELECT count(*) FROM dba_jobs"), "1");
    }
}

// ---- delivery weeks

struct CasoSemana
{
    const char* name;
    double regiao, linha, janela; // 0 everywhere: the general week
};

class SemanasConcorrentes : public JobsConcorrentes, public testing::WithParamInterface<CasoSemana>
{
};

// Two stations add the same week at once: 7 rows, one per weekday.
TEST_P(SemanasConcorrentes, TwoTicksAtOnceStoreOneWeek)
{
    const CasoSemana& caso = GetParam();
    const bool geral = caso.regiao == 0 && caso.linha == 0 && caso.janela == 0;
    auto a = Sessao();
    auto b = Sessao();
    const std::string escopo = geral
        ? "sequencial_regiao_venda IS NULL AND sequencial_linha IS NULL AND "
          "id_janela_entrega IS NULL"
        : "coalesce(sequencial_regiao_venda, 0) = " + std::to_string(int(caso.regiao))
            + " AND coalesce(sequencial_linha, 0) = " + std::to_string(int(caso.linha))
            + " AND coalesce(id_janela_entrega, 0) = " + std::to_string(int(caso.janela));
    for (int volta = 0; volta < 25; ++volta) {
        SCOPED_TRACE("round " + std::to_string(volta));
        exec(conn(),
            "DELETE FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = 1"
                + std::string(geral ? ""
                                    : " AND NOT ("
                            + std::string("sequencial_regiao_venda IS NULL AND "
                                          "sequencial_linha IS NULL AND "
                                          "id_janela_entrega IS NULL)")));
        if (!geral
            && Visto("SELECT count(*) FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = 1")
                == "0")
            kalder::InsereSemanaGeral(*a, 1);
        std::string erroA, erroB;
        auto insere = [&](data::TFDConnection& c, std::string& erro) {
            try {
                if (geral)
                    kalder::InsereSemanaGeral(c, 1);
                else
                    kalder::InsereSemanaExcecao(c, 1, caso.regiao, caso.linha, caso.janela);
            } catch (const std::exception& e) {
                erro = e.what();
            }
        };
        Juntas([&] { insere(*a, erroA); }, [&] { insere(*b, erroB); });
        EXPECT_EQ(erroA, "");
        EXPECT_EQ(erroB, "");
        ASSERT_EQ(Visto("SELECT count(*) || ':' || count(DISTINCT dia_semana) FROM "
                        "vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = 1 AND "
                      + escopo),
            "7:7");
    }
}

const CasoSemana kSemanas[] = {
    {"general", 0, 0, 0},
    {"region", 2, 0, 0},
    {"line", 0, 5, 0},
    {"delivery_window", 0, 0, 3},
};
INSTANTIATE_TEST_SUITE_P(Entrega, SemanasConcorrentes, testing::ValuesIn(kSemanas), testsupport::CaseName());

// Through the list's own post: company 1 keeps the order cancellation at
// 06:00 but its job is gone, so the checks foresee a new one; meanwhile
// another station, holding the parameters, schedules the shared job 800
// and names it in company 2's row. The save waits, then keeps the other's
// job: its row names it, and no second job is made.
TEST_F(VendasTest, ASaveThatWaitedTakesTheJobAnotherStationMadeMeanwhile)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.25 "
        "WHERE codigo_empresa = 1");
    data::TFDQuery* linha = ListaEm(1)->MainTable;
    linha->Edit();
    linha->FieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))->SetAsFloat(7);
    PGconn* peer = openConnection();
    exec(peer,
        "BEGIN; LOCK TABLE vorta_ven.parametros IN SHARE ROW EXCLUSIVE MODE;"
        "INSERT INTO vorta.job_queue (job, what) VALUES (800, 'x CANCELAR_PEDIDOS_PENDENTES');"
        "UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.25, "
        "numero_job_cancel_pedido = 800 WHERE codigo_empresa = 2");
    std::thread outra([peer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        PQclear(PQexec(peer, "COMMIT"));
    });
    EXPECT_NO_THROW(linha->Post());
    outra.join();
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(
        Visto("SELECT numero_job_cancel_pedido FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "800");
    EXPECT_EQ(linha->FieldByName(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"))->AsInteger(), 800);
    EXPECT_EQ(linha->FieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))->AsFloat(), 7);
    EXPECT_EQ(
        Visto("SELECT string_agg(job::text, ',') FROM dba_jobs WHERE what LIKE '%CANCELAR_PEDIDOS%'"), "800");
}

// A save the server still ends as a deadlock's victim: its transaction
// holds a job (as a statement before the write phase would) that a peer
// waits for while the peer holds company 1's row. The user reads that
// nothing was saved, and the row is as the user left it.
TEST_F(VendasTest, ADeadlockVictimReadsThatNothingWasSavedAndKeepsTheRow)
{
    const std::string antes
        = Visto("SELECT percentual_limite_troca FROM vorta_ven.parametros WHERE codigo_empresa = 1");
    data::TFDQuery* linha = ListaEm(1)->MainTable;
    linha->Edit();
    linha->FieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))->SetAsFloat(7);
    PGconn* peer = openConnection();
    exec(peer, "BEGIN; UPDATE vorta_ven.parametros SET observacao = 'B' WHERE codigo_empresa = 1");
    data::TFDConnection& conexao = DBXConnection();
    conexao.StartTransaction();
    conexao.ExecSQL(QStringLiteral("UPDATE VORTA.JOB_QUEUE SET WHAT = WHAT WHERE JOB = 101"));
    // The peer waits for job 101 once this save waits for company 1.
    std::thread outra([peer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        PQclear(PQexec(peer, "UPDATE vorta.job_queue SET what = what WHERE job = 101"));
    });
    QString mensagem;
    QString estado;
    try {
        forms::GravaRegistro(*linha, {});
    } catch (const rtl::EDatabaseError& e) {
        mensagem = e.Message();
        estado = e.SqlState();
    }
    if (conexao.InTransaction())
        conexao.Rollback();
    outra.join();
    exec(peer, "ROLLBACK");
    EXPECT_EQ(estado, QStringLiteral("40P01"));
    EXPECT_EQ(mensagem,
        QStringLiteral(
            "Outra estação gravava os parâmetros ao mesmo tempo; nada foi gravado. Grave novamente."));
    EXPECT_EQ(linha->State(), data::dsEdit);
    EXPECT_EQ(linha->FieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))->AsFloat(), 7);
    EXPECT_EQ(
        Visto("SELECT percentual_limite_troca FROM vorta_ven.parametros WHERE codigo_empresa = 1"), antes);
    linha->Cancel();
    linha->CancelUpdates();
}

} // namespace
