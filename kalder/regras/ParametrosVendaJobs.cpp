/*
 * Turns a parameters row's scheduling options into changes of the Oracle job queue. For each job
 * kind a check copies the typed hour into the row, refuses the save with a message when something
 * is missing, and otherwise ends in Decide, which compares the row with the queue and collects
 * drops, creates and updates of the other companies' rows. That decision runs twice, so it works
 * on values copied from the row beforehand and shares one sequence number and one clock reading
 * through TFaseJob. J2 to J6 follow one routine driven by a table, while J1 and J7 have their own.
 * CatalogoGravacao plugs these checks into the list of verification steps.
 */
#include "regras/ParametrosVendaJobs.h"

#include "common/ConsultasXE.h"
#include "common/RotinasXE.h"
#include "common/U_Global_Library.h"

#include "data/DataSet.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/Control.h"
#include "vcl/Form.h"

#include <cmath>
#include <memory>

namespace kalder {

namespace {

using Resultado = std::optional<TRecusaVerificacao>;
using Ctx = TContextoVerificacao;

// Column names and accented messages alike are decoded as UTF-8 here, so the literals in this file
// must stay UTF-8.
QString T(const char* texto)
{
    return QString::fromUtf8(texto);
}

// This job has one fixed number, written into its statements, so a single job serves every company
// and the row needs no number column for it.
const char* const kSqlExisteJob1 = "  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001";
const char* const kSqlDropJob1 = "BEGIN                                         \n"
                                 "  VORTA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); \n"
                                 "END;     ";
const char* const kSqlCriaJob1
    = "  BEGIN                                          \n"
      "     VORTA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, :p_interval , :p_what); \n"
      "  END;    ";
// The two parameterized drops differ in the bind's name: callers give NUMERO_JOB to this one and
// JOB to the next.
const char* const kSqlDropNovaHora = "BEGIN                                         \n"
                                     "  VORTA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:numero_job); \n"
                                     "END;     ";
const char* const kSqlDropDesligado = "BEGIN                                         \n"
                                      "  VORTA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); \n"
                                      "END;     ";
const char* const kSqlCriaJob
    = "  BEGIN                                          \n"
      "     VORTA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); \n"
      "  END;    ";
// Ends at "P." because the caller appends the name of the block's number column. There is no
// company filter: a live job that any company's row points to is found, which is how companies
// share one job.
const char* const kSqlBuscaJob
    = "  SELECT JOB JOB                        FROM DBA_JOBS ,                       "
      "   VORTA_VEN.PARAMETROS P        WHERE JOB =   P.";
// Filtered by company, unlike the search above, so J5 finds only the job that this company's own
// row points to.
const char* const kSqlBuscaJob5
    = "  SELECT JOB                            FROM DBA_JOBS J,                      "
      "   VORTA_VEN.PARAMETROS P        WHERE J.JOB            =  "
      "P.NUMERO_JOB_INADIMPLENCIA      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
const char* const kSqlBuscaJob7
    = "  SELECT JOB JOB                        FROM DBA_JOBS ,                       "
      "   VORTA_VEN.PARAMETROS P        WHERE JOB =   "
      "P.NUMERO_JOB_MAIOR_EXPOSICAO      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ";
// The job number is appended as text, so it must go through Inteiro first.
const char* const kSqlExisteJob7 = "  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = ";
const char* const kSqlCriaJob7 = "  BEGIN                                          \n"
                                 "     VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , "
                                 ":p_nextDate, :p_interval , :p_what); \n"
                                 "  END;    ";

// New job numbers: a sequence, so two workstations never collide, and one
// that never yields J1's 200001.
const char* const kSequenciaJob = "VORTA.SEQ_NUMERO_JOB";

const char* const kMensagemRotina = "Rotina de bloqueio não permitida: ";

// Hours are fractions of a day, and two of them count as equal when they agree to four decimals,
// about nine seconds. 08:30 is 0.354166..., which rounds to 0.3542 and so matches a column that
// stored 0.3542.
double R(double x)
{
    return rtl::RoundTo(x, -4);
}

// The result is a fraction of a day, the unit of the hour columns: 06:00 is 0.25.
double HoraDoTexto(Ctx& c, const char* coluna)
{
    return HoraParaFracaoDia(c.Texto(T(coluna)));
}

// Old values are compared only in this state; an inserted row has no earlier hour to compare with.
bool Editando(Ctx& c)
{
    return c.Linha.State() == data::dsEdit;
}
bool Inserindo(Ctx& c)
{
    return c.Linha.State() == data::dsInsert;
}

// The value read from the database, a null read as 0.
double Lido(Ctx& c, const char* coluna)
{
    const rtl::Variant v = c.Linha.FieldByName(T(coluna))->OldValue();
    return v.IsNull() || v.IsEmpty() ? 0 : ValorNumerico(v);
}

// A job number as the statements that splice it write it.
QString Inteiro(double numero)
{
    return QString::number(qint64(std::trunc(numero)));
}

// The checks return this to refuse the save with a warning; they return std::nullopt to let it go
// on.
Resultado Aviso(const QString& mensagem)
{
    TRecusaVerificacao r;
    r.Mensagem = mensagem;
    r.Tipo = TipoMensagem::Aviso;
    return r;
}
// What "Não" to the job-hour question leaves: nothing saved, and why.
Resultado NadaGravado(const QString& horaDaOutra)
{
    return Aviso(T("Os parâmetros não foram gravados: o JOB é o mesmo para todas as empresas e outra "
                   "empresa o executa às ")
        + horaDaOutra.trimmed()
        + T(". Para gravar, informe esse horário ou confirme a alteração do horário do JOB."));
}

// The job calls and searches run on the row's connection: inside the save's
// transaction, under its lock.
data::TFDConnection& Conexao(Ctx& c)
{
    // Only a TFDQuery that has a connection can supply the row's own; any other dataset falls back
    // to the connection obtained through the owner.
    if (auto* q = dynamic_cast<data::TFDQuery*>(&c.Linha); q && q->Connection())
        return *q->Connection();
    return ConexaoAberta(c.Owner);
}

// Each statement runs on a query of its own, freed afterwards.
void Executa(data::TFDConnection* conexao, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = ConsultaXE(*conexao, sql, valores);
    q->ExecSQL();
}

// The first JOB a search returns; 0 when none.
double PrimeiroJob(
    data::TFDConnection* conexao, const QString& sql, std::initializer_list<forms::TValor> valores = {})
{
    auto q = ConsultaXE(*conexao, sql, valores);
    q->Open();
    return q->IsEmpty() ? 0 : ValorNumerico(q->FieldByName(QStringLiteral("JOB"))->Value());
}

// Only the presence of a row counts, so the searches used here can select a constant.
bool Existe(
    data::TFDConnection* conexao, const QString& sql, std::initializer_list<forms::TValor> valores = {})
{
    auto q = ConsultaXE(*conexao, sql, valores);
    q->Open();
    return !q->IsEmpty();
}

// The job number the company's stored row holds now; `seNenhum` when the
// row is not stored (another workstation deleted it) or holds none.
double NumeroArmazenado(data::TFDConnection* conexao, const QString& coluna, double empresa, double seNenhum)
{
    // A column name cannot be a bind variable, so it is spliced in; callers pass names fixed in
    // this file, never typed text.
    auto q = ConsultaXE(*conexao,
        QStringLiteral("SELECT P.%1 JOB FROM VORTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .arg(coluna),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    q->Open();
    const double numero = q->IsEmpty() ? 0 : ValorNumerico(q->FieldByName(QStringLiteral("JOB"))->Value());
    // The stored number wins over the one in memory. If this row was loaded with job 41 and
    // another save has since committed 57, the result is 57, and the drop then hits the job that
    // is really queued.
    return numero != 0 ? numero : seNenhum;
}

// The job's schedule as the create binds it.
struct TAgenda
{
    rtl::TDateTime Primeira;
    // A date expression kept as text, which the queue evaluates to find the following run.
    QString Intervalo;
};

// `job` is empty for J1 alone, whose statement already contains its number and has no :job to
// bind. The job's PL/SQL goes in as the bound p_what, so quotes inside it need no escaping.
void Cria(data::TFDConnection* conexao, const QString& sql, std::optional<double> job, const TAgenda& agenda,
    const QString& texto)
{
    auto q = ConsultaXE(*conexao, sql,
        {{QStringLiteral("p_nextDate"), rtl::Variant(agenda.Primeira)},
            {QStringLiteral("p_interval"), agenda.Intervalo}, {QStringLiteral("p_what"), texto}});
    if (job)
        forms::Vincula(*q, {{QStringLiteral("job"), *job}});
    q->ExecSQL();
}

// The first row of Q_ValidaJob: another company keeps the job kind on.
struct TOutraEmpresa
{
    bool Existe = false;
    // A fraction of a day, except for kind 'N', where the query returns a constant 1 because only
    // Existe is used.
    double Horario = 0;
    QString Descricao;
};
// `letra` selects the one branch of the query that can return rows. With no other company on, the
// result keeps its defaults and Existe is false.
TOutraEmpresa ValidaJob(data::TFDConnection* conexao, const char* letra, double empresa)
{
    auto q = ConsultaXE(*conexao, SqlValidaJob(),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("TIPO"), T(letra)}});
    q->Open();
    TOutraEmpresa o;
    if (q->IsEmpty())
        return o;
    o.Existe = true;
    o.Horario = ValorNumerico(q->FieldByName(QStringLiteral("HORARIO_JOB"))->Value());
    o.Descricao = q->FieldByName(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED"))->AsString();
    return o;
}
// For the checks, which still have the row at hand; the decisions call the other overload with a
// company code copied earlier.
TOutraEmpresa ValidaJob(Ctx& c, const char* letra)
{
    return ValidaJob(&Conexao(c), letra, c.Valor(QStringLiteral("CODIGO_EMPRESA")));
}

// Where a block's decision reads and writes. It is taken twice: in the
// checks, which foresee the writes and set the row's columns, and in the
// write phase under the parameters' lock, whose writes are the ones run.
struct TFaseJob
{
    // The collected writes keep this raw pointer until they run, so the connection must outlive
    // the save's write phase.
    data::TFDConnection* Conexao;
    TEscritasGravacao* Escritas; // none under NO_UPDATE
    BlocoEscrita Bloco;
    // What both takings share, read once: a new job's number (a
    // sequence's, so no other workstation ever takes it) and the server's
    // clock.
    struct TLido
    {
        // Zero means that no number has been drawn yet.
        double Novo = 0;
        std::optional<rtl::TDateTime> Servidor;
    };
    // Shared ownership, because the decision left for the write phase outlives the function that
    // created this.
    std::shared_ptr<TLido> Lido;

    // Without a list the statement is dropped silently, yet the decision still runs to its end and
    // returns its columns.
    void Escreve(const QString& nome, std::function<void()> escrita)
    {
        if (Escritas)
            Escritas->Adiciona(Bloco, nome, std::move(escrita));
    }
    double ProximoJob()
    {
        // NEXTVAL advances on each call, so it is asked once. If the first taking draws 950, the
        // second one creates job 950 too, and the number already placed in the row stays right; a
        // second draw would give another number.
        if (Lido->Novo == 0) {
            auto q = ConsultaXE(*Conexao,
                QStringLiteral("SELECT ") + T(kSequenciaJob)
                    + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
            q->Open();
            Lido->Novo = q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
        }
        return Lido->Novo;
    }
    TAgenda Agenda(double hora)
    {
        // One clock reading serves both takings. Were the clock read again, a save that crosses
        // midnight would foresee one first run and create the job with a run a day later.
        if (!Lido->Servidor) {
            // The quotes keep the alias in mixed case; Oracle would otherwise fold it to upper
            // case.
            auto q = ConsultaXE(*Conexao, QStringLiteral(R"(SELECT SYSDATE "Data" FROM DUAL)"));
            q->Open();
            Lido->Servidor = q->FieldByName(QStringLiteral("Data"))->AsDateTime();
        }
        return {PrimeiraExecucao(*Lido->Servidor, hora), TextoIntervalo(hora)};
    }
};
using TDecisaoJob = std::function<TColunasLinha(TFaseJob&)>;

// Takes the block's decision now and leaves it for the write phase.
void Decide(Ctx& c, BlocoEscrita bloco, const TDecisaoJob& decide)
{
    data::TFDConnection* conexao = &Conexao(c);
    auto lido = std::make_shared<TFaseJob::TLido>();
    // In a run without changes the list is null, so this taking only computes the columns.
    TFaseJob previa{conexao, c.SemAlteracao ? nullptr : &c.Escritas, bloco, lido};
    for (const auto& [coluna, valor] : decide(previa))
        c.Define(coluna, valor);
    // The row has its columns by now; only the write phase is left out.
    if (c.SemAlteracao)
        return;
    // Everything is captured by value, since the locals are gone when this runs. The context is
    // not captured either: a decision must carry the row's values it needs inside itself.
    c.Escritas.AdicionaDecisao(bloco, c.Linha, [conexao, bloco, lido, decide](TEscritasGravacao& escritas) {
        TFaseJob fase{conexao, &escritas, bloco, lido};
        return decide(fase);
    });
}

// The question whether to move a job to the hour another job already has:
// true on Yes.
bool ConfirmaOutroHorario(Ctx& c, const QString& texto)
{
    // With no application there is nobody to ask, which counts as No, and the caller then refuses
    // the save.
    vcl::TApplication* app = vcl::TApplication::Of(c.Owner);
    if (!app)
        return false;
    return app->MessageDlg(texto, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes;
}

// A job runs in a session of its own, so its text first sets the company and ends with its own
// commit. The company code is spliced in because a stored job text has no binds. `corpo` must end
// with its own semicolon: company 3 gives a block that opens with Set_Empresa(3 ) and then runs
// `corpo`.
QString MolduraEmpresa(const QString& empresa, const QString& corpo)
{
    return T(" begin      vorta.pkg_vorta.Set_Empresa(") + empresa + T(" ) ;  ") + corpo
        + T("    COMMIT;       ") + T(" end;             ");
}

// What p_what of J5 would carry: the routine's edit, else its column.
QString RotinaInformada(Ctx& c)
{
    // When the window has the edit, its text wins over the column even if it is blank; the column
    // serves only when there is no window or no such control.
    if (c.Janela) {
        if (auto* e
            = dynamic_cast<vcl::TControl*>(c.Janela->FindComponent(QStringLiteral("edtRotinaInadimplencia"))))
            return e->Text();
    }
    return c.Texto(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"));
}

QString Empresa(Ctx& c)
{
    return c.Texto(QStringLiteral("CODIGO_EMPRESA"));
}

} // namespace

// It sets no company, in line with the single job that serves all of them.
const char* const kTextoJob1
    = " begin      VORTA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;        end;             ";

// One statement answers for six job kinds: :TIPO makes one branch's condition possible and the
// others false, and each branch looks for a different company with that option on. Kind 'D' asks
// more, because its jobs belong to companies: the other row's number must point to a queued job
// whose WHAT, reduced by SO_NUMERO, equals this company's code. A company with a job of its own
// therefore neither raises the hour question nor keeps this company's job alive.
QString SqlValidaJob()
{
    return QStringLiteral(
        "SELECT P.CODIGO_EMPRESA, 1 HORARIO_JOB, '' DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'N' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.NOTIFICAR_TITULO_VENCENDO = 1\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_EMPRESA, P.HR_EXECUCAO_JOB_CANCEL_PEDIDO HORARIO_JOB,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_JOB_CANCEL_PEDIDO), 1, 10) "
        "DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'P' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.CANCELAR_AUT_PEDIDOS = 1\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_EMPRESA, P.HR_EXECUCAO_JOB_PONTUALIDADE HORARIO_JOB,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_JOB_PONTUALIDADE), 1, 10) "
        "DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'T' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.ATIVA_POLITICA_PONTUALIDADE = 1\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_EMPRESA, P.HORA_BLOQUEIO_INATIVIDADE HORARIO_JOB,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HORA_BLOQUEIO_INATIVIDADE), 1, 10) "
        "DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'I' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.PROCESSA_BLOQUEIO_INATIVIDADE = 1\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_EMPRESA, P.HORA_BLOQUEIO_INADIMPLENCIA HORARIO_JOB,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HORA_BLOQUEIO_INADIMPLENCIA), 1, 10) "
        "DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'D' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.PROCESSA_BLOQUEIO_AUTOMATICO = 1\n"
        "   AND EXISTS (SELECT 1 FROM DBA_JOBS J\n"
        "                WHERE J.JOB = P.NUMERO_JOB_INADIMPLENCIA\n"
        "                  AND VORTA.SO_NUMERO(J.WHAT) = TO_CHAR(:CODIGO_EMPRESA))\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_EMPRESA, P.HR_EXECUCAO_MAIOR_ACUMULO HORARIO_JOB,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(P.HR_EXECUCAO_MAIOR_ACUMULO), 1, 10) "
        "DESC_HR_EXECUCAO_CANCEL_PED\n"
        "  FROM VORTA_VEN.PARAMETROS P\n"
        " WHERE :TIPO = 'M' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.PROCESSA_MAIOR_ACUMULO = 1");
}

// Gives the other companies that have the option on the same hour and, when `job` is named, the
// same job number. The saving company is left out because its own row is written by its apply.
// Column names double as bind names: for HORA_BLOQUEIO_INATIVIDADE the text holds
// "HORA_BLOQUEIO_INATIVIDADE = :HORA_BLOQUEIO_INATIVIDADE", so the caller binds the value under
// the column's name. The names are spliced, so they must come from constants.
QString SqlAtualizaJob(const QString& opcao, const QString& hora, const QString& job)
{
    QString sql = QStringLiteral("BEGIN\n"
                                 "  FOR R IN (SELECT CODIGO_EMPRESA FROM VORTA_VEN.PARAMETROS\n"
                                 "             WHERE CODIGO_EMPRESA <> :codigo_empresa AND %1 = 1) LOOP\n"
                                 "    UPDATE VORTA_VEN.PARAMETROS SET %2 = :%2")
                      .arg(opcao, hora);
    // J1 passes no number column, and only the hour is then updated.
    if (!job.isEmpty())
        sql += QStringLiteral(", %1 = :%1").arg(job);
    sql += QStringLiteral("\n"
                          "     WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;\n"
                          "  END LOOP;\n"
                          "END;");
    return sql;
}

// The table is static because the steps and the decisions keep references to its entries long
// after the call that made them. The two flags stand for DaEmpresa, a job of one company (J5), and
// RecriaSempre, a job rebuilt on each edit (J4). An empty update name switches off copying to
// other companies.
const std::vector<TBlocoJob>& BlocosJob()
{
    static const std::vector<TBlocoJob> blocos = {
        {"J2", BlocoEscrita::J2, "P", "CANCELAR_AUT_PEDIDOS", "DESC_HR_EXECUCAO_CANCEL_PED",
            "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "NUMERO_JOB_CANCEL_PEDIDO", HoraExigida::NaoZero,
            "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido.",
            "  , desejá realmente alterar o horário do JOB?", "Q_AtualizaParametrosCancelamento", false,
            false, ""},
        {"J3", BlocoEscrita::J3, "T", "ATIVA_POLITICA_PONTUALIDADE", "DESC_HR_EXECUCAO_PONTUALIDADE",
            "HR_EXECUCAO_JOB_PONTUALIDADE", "NUMERO_JOB_PONTUALIDADE", HoraExigida::NaoNula,
            "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / Desbloqueio.",
            "  , deseja realmente alterar o horário do JOB?", "Q_AtualizaParametroPontualidade", false, false,
            "    vorta_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "},
        {"J4", BlocoEscrita::J4, "I", "PROCESSA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_INATIVIDADE",
            "HORA_BLOQUEIO_INATIVIDADE", "NUMERO_JOB_INATIVIDADE", HoraExigida::Nenhuma, "",
            "  , deseja realmente alterar o horário do JOB?", "Q_AtualizaParametroInatividade", false, true,
            "    vorta_fin.pkg_cliente.bloqueio_inatividade; "},
        // Per company: it copies nothing to the others, whose own jobs would
        // otherwise be found and replaced by this company's.
        {"J5", BlocoEscrita::J5, "D", "PROCESSA_BLOQUEIO_AUTOMATICO", "DESC_HR_EXECUCAO_INADIMPLE",
            "HORA_BLOQUEIO_INADIMPLENCIA", "NUMERO_JOB_INADIMPLENCIA", HoraExigida::NaoNula,
            "É necessário informar o horário para o JOB de Inadimplência! Verifique a Bloqueio / "
            "Desbloqueio.",
            "  , deseja realmente alterar o horário do JOB?", "", true, false, ""},
        {"J6", BlocoEscrita::J6, "M", "PROCESSA_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC",
            "HR_EXECUCAO_MAIOR_ACUMULO", "NUMERO_JOB_MAIOR_ACUMULO", HoraExigida::Nenhuma, "",
            "  , deseja realmente alterar o horário do JOB?", "Q_AtualizaParametroMaiorAcumulo", false, false,
            "    VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "},
    };
    return blocos;
}

// Only J2 to J6 are in the table, so asking for J1 or J7 raises the exception just as an unknown
// slot does.
const TBlocoJob& BlocoJob(const QString& slot)
{
    for (const TBlocoJob& b : BlocosJob()) {
        if (T(b.Slot) == slot)
            return b;
    }
    throw rtl::Exception(QStringLiteral("Job desconhecido: %1").arg(slot));
}

// The first run is the day after the server's date, even when the hour is still to come today. A
// server time of 45000.9 with hour 0.25 drops to 45000, then gives 45001.25: 06:00 tomorrow.
rtl::TDateTime PrimeiraExecucao(rtl::TDateTime servidor, double hora)
{
    return rtl::TDateTime(std::floor(servidor.Value) + 1 + hora);
}

// Builds the expression that repeats the job daily at the same hour: 0.25 gives "trunc(SYSDATE) +
// 1 +  0.25". Starting from trunc keeps a late run from shifting the following ones.
QString TextoIntervalo(double hora)
{
    // The hour as the runtime writes a number, with a point for the database.
    rtl::TFormatSettings ponto = rtl::ActiveFormatSettings();
    // Set on a local copy, so the application's own number format is untouched. A decimal comma
    // would break the expression.
    ponto.DecimalSeparator = u'.';
    return QStringLiteral("trunc(SYSDATE) + 1 +  ")
        + rtl::FloatToStr(hora, ponto).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The PL/SQL that the queue will run. J2 works without a company and ignores both arguments; J5
// runs the routine it is given, which needs its semicolon added here; the others take their body
// from the table.
QString TextoJob(const TBlocoJob& bloco, const QString& empresa, const QString& rotina)
{
    if (QLatin1String(bloco.Slot) == QLatin1String("J2"))
        return T(" begin      VORTA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;       "
                 "      ");
    if (QLatin1String(bloco.Slot) == QLatin1String("J5"))
        return MolduraEmpresa(empresa, rotina + QLatin1Char(';'));
    return MolduraEmpresa(empresa, T(bloco.Corpo));
}

// SYSDATE-1 stays inside the text, so it is evaluated at each run and means the day before that
// run, not the day before the job was created.
QString TextoJob7(const QString& empresa)
{
    return T(" begin         vorta.set_nls_parameters;     vorta.pkg_vorta.Set_Empresa(") + empresa
        + T(" ) ;  ") + T("    vorta_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1); ")
        + T("    COMMIT; ") + T(" end;      ");
}

namespace {

// The routine's name as the comparison sees it: ASCII letters upper-cased in
// ASCII, '_' and '.'; "" when the text holds anything else (a digit, a blank
// inside, a NUL, a letter outside ASCII that some locale would upper-case
// into another name).
QString FormaCanonicaRotina(const QString& texto)
{
    // Only blanks and tabs at the ends are forgiven: " pkg_cliente.Bloqueio " becomes
    // "PKG_CLIENTE.BLOQUEIO", while a semicolon, a parenthesis or a line break gives an empty
    // result.
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && (texto[inicio] == u' ' || texto[inicio] == u'\t'))
        ++inicio;
    while (fim > inicio && (texto[fim - 1] == u' ' || texto[fim - 1] == u'\t'))
        --fim;
    QString forma;
    forma.reserve(fim - inicio);
    for (qsizetype i = inicio; i < fim; ++i) {
        const char16_t ch = texto[i].unicode();
        if (ch >= u'a' && ch <= u'z')
            forma += QChar(char16_t(ch - u'a' + u'A'));
        else if ((ch >= u'A' && ch <= u'Z') || ch == u'_' || ch == u'.')
            forma += QChar(ch);
        else
            return {};
    }
    return forma;
}

} // namespace

// Returns the permitted list's spelling of the routine, or an empty text when it is not listed. A
// name with no canonical form is turned down without a query.
QString RotinaBloqueioPermitida(rtl::TComponent* owner, const QString& rotina)
{
    const QString nome = FormaCanonicaRotina(rotina);
    if (nome.isEmpty())
        return {};
    // Compared here, not by the database's UPPER, whose rules follow its locale.
    auto q = ConsultaXE(owner, QStringLiteral("SELECT ROTINA FROM VORTA.ROTINA_BLOQUEIO_PERMITIDA"), {});
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString permitida = q->Fields(0)->AsString();
        // A listed entry with no canonical form can never match, because `nome` is not empty here.
        if (FormaCanonicaRotina(permitida) == nome)
            return permitida;
    }
    return {};
}

// Checks the due-title notification and plans its fixed job. Refusals come before any statement is
// planned, and the typed hour is moved into its column first, so that the hour check judges what
// the user just entered.
std::optional<TRecusaVerificacao> Job1(TContextoVerificacao& c)
{
    const QString hora = QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT");
    const bool ligado = c.Valor(QStringLiteral("NOTIFICAR_TITULO_VENCENDO")) == 1;
    if (ligado) {
        const double t = HoraDoTexto(c, "DESC_HORA_NOTIF_LEMBRETE_TIT");
        if (t != c.Valor(hora))
            c.Define(hora, t);
    }
    if (ligado && c.Valor(QStringLiteral("ID_AUTO_TEXTO")) == 0)
        return Aviso(T("É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."));
    // Zero counts as no hour, so midnight is refused here.
    if (ligado && c.Valor(hora) == 0)
        return Aviso(
            T("É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento."));

    // 4 to 8 on the queue as it is when they run.
    struct
    {
        // Copied now because the decision is taken again after the row was posted, when its state
        // and old values may no longer be these. HoraMudou can be true only for an edited row.
        bool Ligado, Inserindo, HoraMudou;
        double Valor, Empresa;
    } e{ligado, Inserindo(c), Editando(c) && c.Valor(hora) != Lido(c, "HORA_NOTIFICACAO_LEMBRETE_TIT"),
        c.Valor(hora), c.Valor(QStringLiteral("CODIGO_EMPRESA"))};
    Decide(c, BlocoEscrita::J1, [e](TFaseJob& f) {
        data::TFDConnection* conexao = f.Conexao;
        bool existe = Existe(conexao, T(kSqlExisteJob1));
        // An edit from 0.25 to 0.5 with the job queued plans three writes in this order: the other
        // companies' hour, the drop, the create.
        if (existe && e.Ligado && (e.Inserindo || e.HoraMudou)) {
            f.Escreve(QStringLiteral("Q_AtualizaParametrosNotificacao"), [conexao, e] {
                Executa(conexao,
                    SqlAtualizaJob(QStringLiteral("notificar_titulo_vencendo"),
                        QStringLiteral("hora_notificacao_lembrete_tit"), QString()),
                    {{QStringLiteral("CODIGO_EMPRESA"), e.Empresa},
                        {QStringLiteral("hora_notificacao_lembrete_tit"), e.Valor}});
            });
        }
        if (e.HoraMudou && existe && e.Ligado) {
            f.Escreve(QStringLiteral("J1 drop"), [conexao] { Executa(conexao, T(kSqlDropJob1), {}); });
            // Counting the job as gone sends the flow into the create below; the drop has to be
            // planned first, since both use the same number.
            existe = false;
        }
        if (!existe && e.Ligado) {
            const TAgenda agenda = f.Agenda(e.Valor);
            f.Escreve(QStringLiteral("J1 create"),
                [conexao, agenda] { Cria(conexao, T(kSqlCriaJob1), std::nullopt, agenda, T(kTextoJob1)); });
        } else if (existe && !e.Ligado && !ValidaJob(conexao, "N", e.Empresa).Existe) {
            // The job is shared, so it goes only when no other company still has the notification
            // on.
            f.Escreve(QStringLiteral("J1 drop"), [conexao] { Executa(conexao, T(kSqlDropJob1), {}); });
        }
        // With a fixed job number there is no column to fill in the row.
        return TColunasLinha{};
    });
    return std::nullopt;
}

// The common path of J2 to J6, with the differences read from `b`. Whatever may refuse the save or
// ask the user happens before Decide: the decision runs a second time under the lock, where it
// must not wait for an answer.
std::optional<TRecusaVerificacao> JobModelo(const TBlocoJob& b, TContextoVerificacao& c)
{
    const QString hora = T(b.Hora);
    const QString numero = T(b.NumeroJob);
    const QString nome = T(b.Slot);
    const bool ligado = c.Valor(T(b.Opcao)) == 1;
    // 1. The edited hour text into the hour column.
    if (ligado) {
        const double t = HoraDoTexto(c, b.HoraTexto);
        // Compared after rounding, so a stored hour that differs only past the fourth decimal is
        // left as it is.
        if (R(t) != R(c.Valor(hora)))
            c.Define(hora, t);
    }
    // 2. The hour the block needs.
    if (ligado
        && ((b.Exige == HoraExigida::NaoZero && c.Valor(hora) == 0)
            || (b.Exige == HoraExigida::NaoNula && c.Nulo(hora))))
        return Aviso(T(b.MensagemHora));
    // The default-blocking routine: only a permitted one reaches the job's text.
    // The job carries the list's own spelling, never the typed text.
    QString rotina;
    if (ligado && b.DaEmpresa) {
        const QString informada = RotinaInformada(c);
        // An empty result means the routine is not permitted; the message then shows the typed
        // text, trimmed.
        rotina = RotinaBloqueioPermitida(c.Owner, informada);
        if (rotina.isEmpty())
            return Aviso(T(kMensagemRotina) + informada.trimmed());
    }
    // 3. The old hour.
    double antiga = Editando(c) && !c.Linha.FieldByName(hora)->OldValue().IsNull() ? Lido(c, b.Hora) : 0;
    // 4. Another company's job at another hour.
    const TOutraEmpresa outra = ValidaJob(c, b.Letra);
    if (outra.Existe && outra.Horario != c.Valor(hora) && ligado) {
        if (!ConfirmaOutroHorario(c,
                T("Atenção! Já existe um outro JOB cadastrado no horário: ") + outra.Descricao
                    + T(b.FimPergunta)))
            return NadaGravado(outra.Descricao);
        // Forgetting the old hour makes the decision see a change even if this company's hour was
        // not edited. With 0.25 in this row and 0.5 in the other company's, Yes compares 0 with
        // 0.25, so an edited row rebuilds the shared job at 0.25 and the other companies receive
        // 0.25.
        antiga = 0;
    }
    // 5 to 11 on the queue as it is when they run.
    struct
    {
        bool Ligado, Editando, Inserindo;
        double Valor, Antiga, Empresa, Numero;
        QString Texto;
    } e{ligado, Editando(c), Inserindo(c), c.Valor(hora), antiga, c.Valor(QStringLiteral("CODIGO_EMPRESA")),
        c.Valor(numero), ligado ? TextoJob(b, Empresa(c), rotina) : QString()};
    // `b` is held by reference, which works because the table's entries last as long as the
    // program; the rest is copied.
    Decide(c, b.Bloco, [&b, e, hora, numero, nome](TFaseJob& f) {
        data::TFDConnection* conexao = f.Conexao;
        if (!e.Ligado) {
            // 10 and 11. Switched off: the job goes when no other company keeps it.
            if (e.Numero != 0 && !ValidaJob(conexao, b.Letra, e.Empresa).Existe) {
                // The number the stored row holds: another save may have moved it.
                const double atual
                    = e.Editando ? NumeroArmazenado(conexao, numero, e.Empresa, e.Numero) : e.Numero;
                f.Escreve(nome + QStringLiteral(" drop"), [conexao, atual] {
                    Executa(conexao, T(kSqlDropDesligado), {{QStringLiteral("JOB"), atual}});
                });
            }
            // The column is cleared even when the job stays queued for another company.
            return TColunasLinha{{numero, rtl::Variant::Null()}};
        }
        // 5. The job in the queue.
        const double j = b.DaEmpresa
            ? PrimeiroJob(conexao, T(kSqlBuscaJob5), {{QStringLiteral("CODIGO_EMPRESA"), e.Empresa}})
            : PrimeiroJob(conexao, T(kSqlBuscaJob) + numero + QLatin1Char(' '));
        // Two flags are needed: `achado` remembers that the search found a job, while `encontrado`
        // turns false once that job is to be dropped. The copy to the other companies depends on
        // the first, the creation on the second.
        const bool achado = j != 0;
        bool encontrado = achado;
        const bool horaMudou = R(e.Antiga) != R(e.Valor);
        // 7. A new hour (J4: every save of an edited row) drops the job for re-creation.
        bool recriado = false;
        // Only an edited row drops the job; a new company that finds a shared job keeps it and
        // takes over its number.
        if (e.Editando && (b.RecriaSempre || horaMudou) && j != 0) {
            f.Escreve(nome + QStringLiteral(" drop"), [conexao, j] {
                Executa(conexao, T(kSqlDropNovaHora), {{QStringLiteral("NUMERO_JOB"), j}});
            });
            encontrado = false;
            recriado = true;
        }
        // 8 and 9. The job kept, or created under a new number.
        const double n = encontrado ? j : f.ProximoJob();
        if (!encontrado) {
            const TAgenda agenda = f.Agenda(e.Valor);
            f.Escreve(nome + QStringLiteral(" create"),
                [conexao, n, agenda, e] { Cria(conexao, T(kSqlCriaJob), n, agenda, e.Texto); });
        }
        // 6. The other companies take this hour and the job's final number.
        if (*b.Atualizacao && achado && (e.Inserindo || horaMudou || recriado)) {
            const QString sql = SqlAtualizaJob(T(b.Opcao), hora, numero);
            f.Escreve(T(b.Atualizacao), [conexao, sql, e, hora, numero, n] {
                // The hour and the number are bound under their column names, as SqlAtualizaJob
                // writes them.
                Executa(conexao, sql,
                    {{QStringLiteral("CODIGO_EMPRESA"), e.Empresa}, {hora, e.Valor}, {numero, n}});
            });
        }
        // Returned for a kept job too, so a company joining a shared job stores its number.
        return TColunasLinha{{numero, n}};
    });
    return std::nullopt;
}

// Each company has its own job here, created and dropped through a different package, so no other
// company is consulted. While the option is on, every save re-creates the job, whether or not the
// hour changed.
std::optional<TRecusaVerificacao> Job7(TContextoVerificacao& c)
{
    const QString hora = QStringLiteral("HR_EXECUCAO_MAIOR_EXPOSICAO");
    const QString numero = QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO");
    const QString proxima = QStringLiteral("DESC_PROXIMA_EXEC_MEC");
    const bool ligado = c.Valor(QStringLiteral("PROCESSA_MAIOR_EXPOSICAO")) == 1;
    if (ligado) {
        const double t = HoraDoTexto(c, "DESC_HR_EXECUCAO_MEC");
        if (R(t) != R(c.Valor(hora)))
            c.Define(hora, t);
        // Only a missing hour is refused; a stored 0, midnight, is accepted.
        if (c.Nulo(hora))
            return Aviso(
                T("É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba "
                  "\"Maior Acúmulo (CISP) / Maior Exposição Cliente\"."));
    }
    struct
    {
        bool Ligado, Editando;
        double Empresa;
        // Kept as variants so that a null goes back as null when the columns are returned
        // unchanged; a double would turn it into 0.
        rtl::Variant Numero, Hora;
        double Valor;
        QString Texto;
    } e{ligado, Editando(c), c.Valor(QStringLiteral("CODIGO_EMPRESA")), c.Linha.FieldByName(numero)->Value(),
        c.Linha.FieldByName(hora)->Value(), c.Valor(hora), ligado ? TextoJob7(Empresa(c)) : QString()};
    Decide(c, BlocoEscrita::J7, [e, hora, numero, proxima](TFaseJob& f) {
        data::TFDConnection* conexao = f.Conexao;
        const double lido = ValorNumerico(e.Numero);
        if (!e.Ligado) {
            // A number that is not in the queue stays as it is.
            const TColunasLinha comoEsta{{numero, e.Numero}, {hora, e.Hora}};
            if (std::trunc(lido) <= 0)
                return comoEsta;
            // Searches through the stored row, not the number in memory, so the job dropped is the
            // one the database holds for this company.
            const double j
                = PrimeiroJob(conexao, T(kSqlBuscaJob7), {{QStringLiteral("CODIGO_EMPRESA"), e.Empresa}});
            if (j == 0)
                return comoEsta;
            f.Escreve(QStringLiteral("J7 drop"), [conexao, j] {
                Executa(conexao, T(kSqlDropDesligado), {{QStringLiteral("JOB"), j}});
            });
            // Number and hour are cleared together, and only when a queued job was really found to
            // drop.
            return TColunasLinha{{numero, rtl::Variant::Null()}, {hora, rtl::Variant::Null()}};
        }
        // CriaJobMaiorExposicao: the job re-created under its own number (the
        // stored row's, should another workstation have given it one). A
        // number of 0 is no job: it takes a new one.
        const double atual = e.Editando ? NumeroArmazenado(conexao, numero, e.Empresa, lido) : lido;
        const bool temNumero = std::trunc(atual) > 0;
        const double n = temNumero ? atual : f.ProximoJob();
        // A number may have outlived its job. If the row holds 640 and the queue has no 640, the
        // drop is skipped and the job is created again as 640.
        if (temNumero && Existe(conexao, T(kSqlExisteJob7) + Inteiro(n))) {
            // The number is part of the text, so nothing is bound; Inteiro writes 640.0 as "640",
            // without decimals.
            const QString drop = T("BEGIN                                         \n"
                                   "  VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(")
                + Inteiro(n) + T("); \nEND;     ");
            f.Escreve(QStringLiteral("J7 drop"), [conexao, drop] { Executa(conexao, drop, {}); });
        }
        const TAgenda agenda = f.Agenda(e.Valor);
        f.Escreve(QStringLiteral("J7 create"),
            [conexao, n, agenda, e] { Cria(conexao, T(kSqlCriaJob7), n, agenda, e.Texto); });
        // The next run is shown from the same schedule the create binds, so the row and the queue
        // agree. In this format the mm after hh means minutes.
        return TColunasLinha{{numero, n},
            {proxima, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:mm:ss"), agenda.Primeira)}};
    });
    return std::nullopt;
}

// Each check goes into the slot of its name in a list that already exists. The lambdas keep
// references to entries of the static table, not to the loop's variable.
void PreencheJobs(std::vector<TPassoVerificacao>& passos)
{
    PreencheSlot(passos, QStringLiteral("J1"), [](Ctx& c) { return Job1(c); });
    for (const TBlocoJob& b : BlocosJob())
        PreencheSlot(passos, T(b.Slot), [&b](Ctx& c) { return JobModelo(b, c); });
    PreencheSlot(passos, QStringLiteral("J7"), [](Ctx& c) { return Job7(c); });
}

// Builds a new list on each call, so a caller may change its copy without affecting other saves.
std::vector<TPassoVerificacao> CatalogoGravacao()
{
    std::vector<TPassoVerificacao> passos = CatalogoVerificacoes();
    PreencheJobs(passos);
    return passos;
}

} // namespace kalder
