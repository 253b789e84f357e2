// The sales-parameters windows on the 50-company data: the list opened with
// 1 and with 50 companies, one company's detail window created and shown,
// and a save of 1 and of 20 changed columns; each by time and by the
// statements it sends, against raw libpq sending the same statements.
//
// The statements are read back from libpq's trace of the library's own
// connection (text, bound values, types, the round trip each went in),
// counted by kind, and sent again through libpq on that connection for the
// raw time: one by one, each waited for, and with the window's own waits
// (the statements of a round trip pipelined, those it ran prepared
// prepared once per connection); the timed runs are not traced.
// PARAMETERS_BENCH_STATEMENTS=1 prints the statements (=all: whole).
//
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template). The database
// (bench_parametros) is made again at every run.

#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include "BenchDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kDatabase = "bench_parametros";
constexpr int kRepeticoes = 15;
// The show is short and the machine noisy: more runs, each beside its raw one.
constexpr int kRepeticoesShow = 41;
// A first open in a session happens once a session: taken in this many.
constexpr int kSessoes = 7;
constexpr int kEmpresa = 101;
// The company whose seven scheduled jobs are on.
constexpr int kEmpresaJobs = 102;

// Plain quantities of the row: no check refers one to another row.
const char* const kColunas[] = {"PERCENTUAL_LIMITE_TROCA", "DIAS_DATA_ROMANEIO", "PERCENTUAL_FRETE_PEDIDO",
    "DIAS_CANCELAMENTO_PEDIDO", "DIAS_MAXIMO_ENTREGA", "CASA_DECIMAL_PESO_NFE", "COTA_QUANTIDADE_DIAS",
    "CASA_DECIMAL_QUANTIDADE_NFE", "PESO_MINIMO_EXPEDICAO", "PESO_MAXIMO_EXPEDICAO", "PESO_LIMITE_EXPEDICAO",
    "LIMITE_DIAS_ENTREGA", "DIAS_ALERTA_PEPS", "DIAS_BLOQUEIO_PEPS", "PESO_MEDIO_GANCHO", "PESO_MEDIO_PALLET",
    "PERCENTUAL_TOLERANCIA_TARA", "PERCENTUAL_TOLERANCIA_CARGA", "QUANTIDADE_ITENS_CARRINHO",
    "QUANTIDADE_DIAS_DESBLOQUEADO"};

void prepareDatabase()
{
    QFile f(QStringLiteral(PARAMETERS_BENCH_GENERATOR));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the generator");
    PGconn* c = benchsupport::CloneTemplate(kDatabase);
    // psql's meta-commands are not SQL.
    QString sql = QString::fromUtf8(f.readAll());
    sql.remove(QRegularExpression(QStringLiteral("^\\\\[^\\n]*$"), QRegularExpression::MultilineOption));
    benchsupport::Run(c, sql.toStdString());
    benchsupport::Run(c, "VACUUM ANALYZE");
    PQfinish(c);
}

// --- the statements of a traced stretch

// One statement as the connection sent it.
struct Comando
{
    std::string sql;
    bool simples = false; // a simple Query message: no values
    std::vector<Oid> tipos;
    std::vector<std::optional<std::string>> valores;
    std::vector<int> formatos;
    int formatoResultado = 0;
    int espera = 0; // the round trip it went in: statements of one were sent before any answer
    bool preparado = false; // executed as a statement prepared under a name
};

// Reads libpq's trace (PQTRACE_SUPPRESS_TIMESTAMPS) of one connection: the
// statements prepared under a name are remembered across stretches.
class Rastro
{
public:
    explicit Rastro(PGconn* conn)
        : conn_(conn)
    {
        arquivo_ = open_memstream(&buffer_, &tamanho_);
        PQtrace(conn_, arquivo_);
        PQsetTraceFlags(conn_, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    ~Rastro()
    {
        Desliga();
        std::free(buffer_);
    }
    Rastro(const Rastro&) = delete;
    Rastro& operator=(const Rastro&) = delete;

    // Starts a stretch: what was sent before only names statements.
    void Inicia() { Le(false); }
    // The statements sent since Inicia.
    std::vector<Comando> Termina()
    {
        comandos_.clear();
        Le(true);
        return comandos_;
    }
    void Desliga()
    {
        if (!arquivo_)
            return;
        PQuntrace(conn_);
        std::fclose(arquivo_);
        arquivo_ = nullptr;
    }

private:
    void Le(bool guarda)
    {
        std::fflush(arquivo_);
        const std::string texto(buffer_ + lido_, tamanho_ - lido_);
        lido_ = tamanho_;
        // A message begins a line with its direction and length; a
        // statement's text may hold line breaks of its own.
        static const QRegularExpression inicio(QStringLiteral("(?:^|\\n)[FB]\\t\\d+\\t"));
        const QString t = QString::fromUtf8(texto.data(), int(texto.size()));
        QList<qsizetype> posicoes;
        for (auto it = inicio.globalMatch(t); it.hasNext();)
            posicoes.append(it.next().capturedEnd());
        for (int i = 0; i < posicoes.size(); ++i) {
            const qsizetype fim
                = i + 1 < posicoes.size() ? t.lastIndexOf(QLatin1Char('\n'), posicoes[i + 1] - 1) : t.size();
            const qsizetype comecoLinha = t.lastIndexOf(QLatin1Char('\n'), posicoes[i] - 1) + 1;
            if (t.at(comecoLinha) != QLatin1Char('F'))
                continue;
            Mensagem(t.mid(posicoes[i], fim - posicoes[i]).toUtf8().toStdString(), guarda);
        }
    }

    void Mensagem(const std::string& m, bool guarda)
    {
        if (m.rfind("Query\t", 0) == 0) {
            Comando c;
            c.simples = true;
            c.sql = Texto(m, 6);
            c.espera = espera_++;
            if (guarda)
                comandos_.push_back(c);
        } else if (m.rfind("Sync", 0) == 0) {
            ++espera_;
        } else if (m.rfind("Parse\t", 0) == 0) {
            Parse(m.substr(6));
        } else if (m.rfind("Bind\t", 0) == 0 && guarda) {
            Bind(m.substr(5));
        }
    }

    // ` "text"` at `pos`, as the whole rest of a simple query.
    static std::string Texto(const std::string& m, size_t pos)
    {
        const size_t a = m.find('"', pos);
        const size_t b = m.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : m.substr(a + 1, b - a - 1);
    }

    // ` "name" "text" n t1 .. tn`: the text may hold quotes; the numbers after it do not.
    void Parse(const std::string& m)
    {
        static const QRegularExpression forma(
            QStringLiteral("^ \"([^\"]*)\" \"(.*)\" (\\d+)((?: -?\\d+)*)\\s*$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch r = forma.match(QString::fromUtf8(m.data(), int(m.size())));
        if (!r.hasMatch())
            throw std::runtime_error("unreadable Parse in the trace: " + m.substr(0, 120));
        Preparado p;
        p.sql = r.captured(2).toStdString();
        for (const QString& n : r.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            p.tipos.push_back(Oid(n.toLongLong()));
        preparados_[r.captured(1).toStdString()] = p;
    }

    // ` "portal" "stmt" nf f.. np (len 'bytes' | -1).. nr r..`
    void Bind(const std::string& m)
    {
        size_t pos = 0;
        auto nome = [&] {
            const size_t a = m.find('"', pos);
            const size_t b = m.find('"', a + 1);
            pos = b + 1;
            return m.substr(a + 1, b - a - 1);
        };
        auto inteiro = [&] {
            while (pos < m.size() && m[pos] == ' ')
                ++pos;
            size_t fim = pos;
            while (fim < m.size() && (m[fim] == '-' || std::isdigit(static_cast<unsigned char>(m[fim]))))
                ++fim;
            const int v = std::stoi(m.substr(pos, fim - pos));
            pos = fim;
            return v;
        };
        nome();
        const std::string instrucao = nome();
        const auto p = preparados_.find(instrucao);
        if (p == preparados_.end())
            throw std::runtime_error("a statement prepared before the trace: " + instrucao);
        Comando c;
        c.sql = p->second.sql;
        c.tipos = p->second.tipos;
        c.preparado = !instrucao.empty();
        const int nf = inteiro();
        std::vector<int> formatos;
        for (int i = 0; i < nf; ++i)
            formatos.push_back(inteiro());
        const int np = inteiro();
        for (int i = 0; i < np; ++i) {
            const int n = inteiro();
            if (n < 0) {
                c.valores.push_back(std::nullopt);
                continue;
            }
            pos = m.find('\'', pos) + 1;
            std::string v;
            while (int(v.size()) < n) {
                if (m.compare(pos, 2, "\\x") == 0) {
                    // Bytes above 0x7f come sign-extended: "\xffffffc3".
                    const bool longo = m.compare(pos + 2, 2, "ff") == 0;
                    const std::string hex = longo ? m.substr(pos + 8, 2) : m.substr(pos + 2, 2);
                    v.push_back(char(std::stoi(hex, nullptr, 16)));
                    pos += longo ? 10 : 4;
                } else {
                    v.push_back(m[pos++]);
                }
            }
            ++pos; // the closing quote
            c.valores.push_back(v);
        }
        for (int i = 0; i < np; ++i)
            c.formatos.push_back(nf == 0 ? 0 : nf == 1 ? formatos[0] : formatos[size_t(i)]);
        const int nr = inteiro();
        if (nr > 0)
            c.formatoResultado = inteiro();
        if (c.tipos.size() < c.valores.size())
            c.tipos.resize(c.valores.size(), 0);
        c.espera = espera_;
        comandos_.push_back(c);
    }

    struct Preparado
    {
        std::string sql;
        std::vector<Oid> tipos;
    };

    PGconn* conn_;
    FILE* arquivo_ = nullptr;
    char* buffer_ = nullptr;
    size_t tamanho_ = 0;
    size_t lido_ = 0;
    std::map<std::string, Preparado> preparados_;
    std::vector<Comando> comandos_;
    int espera_ = 0;
};

QString Maiusculo(const std::string& sql)
{
    return QString::fromStdString(sql).simplified().toUpper();
}

PGresult* Envia(PGconn* conn, const Comando& c)
{
    if (c.simples)
        return PQexec(conn, c.sql.c_str());
    std::vector<const char*> valores;
    std::vector<int> tamanhos;
    for (const auto& v : c.valores) {
        valores.push_back(v ? v->data() : nullptr);
        tamanhos.push_back(v ? int(v->size()) : 0);
    }
    return PQexecParams(conn, c.sql.c_str(), int(c.valores.size()), c.tipos.data(), valores.data(),
        tamanhos.data(), c.formatos.data(), c.formatoResultado);
}

// Raw libpq sending `comandos` one after the other, each waited for; ms.
double EnviaCru(PGconn* conn, const std::vector<Comando>& comandos)
{
    const auto start = std::chrono::steady_clock::now();
    for (const Comando& c : comandos) {
        PGresult* r = Envia(conn, c);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
            const std::string erro = PQresultErrorMessage(r);
            PQclear(r);
            PQclear(PQexec(conn, "ROLLBACK"));
            throw std::runtime_error("raw libpq: " + c.sql.substr(0, 80) + ": " + erro);
        }
        // A row's write that finds no row would make the raw side look cheap.
        const bool escreve = Maiusculo(c.sql).startsWith(QLatin1String("UPDATE"));
        const bool nenhuma = escreve && std::string(PQcmdTuples(r)) == "0";
        PQclear(r);
        if (nenhuma)
            throw std::runtime_error("raw libpq wrote no row: " + c.sql.substr(0, 80));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
}

// The statements as a session sends them the first time: a read without
// values goes as a plain query and is kept prepared only when it comes again.
std::vector<Comando> ComoNaPrimeiraVez(std::vector<Comando> comandos)
{
    for (Comando& c : comandos) {
        if (c.preparado && c.valores.empty()) {
            c.preparado = false;
            c.simples = true;
        }
    }
    return comandos;
}

// Raw libpq sending `comandos` with the waits the window's connection had:
// the statements of one round trip pipelined, then their answers, and
// those the window ran prepared prepared once per connection, in the round
// trip of their first run; ms.
double EnviaComoJanela(PGconn* conn, const std::vector<Comando>& comandos)
{
    static std::map<std::pair<PGconn*, std::string>, std::string> preparados;
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < comandos.size();) {
        if (comandos[i].simples) {
            EnviaCru(conn, std::vector<Comando>(comandos.begin() + long(i), comandos.begin() + long(i) + 1));
            ++i;
            continue;
        }
        size_t fim = i + 1;
        while (fim < comandos.size() && comandos[fim].espera == comandos[i].espera && !comandos[fim].simples)
            ++fim;
        if (PQenterPipelineMode(conn) != 1)
            throw std::runtime_error("raw libpq: no pipeline mode");
        std::vector<size_t> deQual; // the statement each answer is of
        for (size_t k = i; k < fim; ++k) {
            const Comando& c = comandos[k];
            std::vector<const char*> valores;
            std::vector<int> tamanhos;
            for (const auto& v : c.valores) {
                valores.push_back(v ? v->data() : nullptr);
                tamanhos.push_back(v ? int(v->size()) : 0);
            }
            int ok = 1;
            if (c.preparado) {
                auto [it, novo] = preparados.try_emplace(
                    {conn, c.sql}, "bench_p" + std::to_string(preparados.size() + 1));
                if (novo) {
                    ok = PQsendPrepare(
                        conn, it->second.c_str(), c.sql.c_str(), int(c.tipos.size()), c.tipos.data());
                    deQual.push_back(k);
                }
                ok = ok
                    && PQsendQueryPrepared(conn, it->second.c_str(), int(c.valores.size()), valores.data(),
                        tamanhos.data(), c.formatos.data(), c.formatoResultado);
            } else {
                ok = PQsendQueryParams(conn, c.sql.c_str(), int(c.valores.size()), c.tipos.data(),
                    valores.data(), tamanhos.data(), c.formatos.data(), c.formatoResultado);
            }
            if (ok != 1)
                throw std::runtime_error("raw libpq: " + std::string(PQerrorMessage(conn)));
            deQual.push_back(k);
        }
        PQpipelineSync(conn);
        std::string erro;
        for (size_t k : deQual) {
            while (PGresult* r = PQgetResult(conn)) {
                const ExecStatusType st = PQresultStatus(r);
                if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && erro.empty())
                    erro = comandos[k].sql.substr(0, 80) + ": " + PQresultErrorMessage(r);
                PQclear(r);
            }
        }
        benchsupport::EndPipeline(conn);
        if (!erro.empty()) {
            PQclear(PQexec(conn, "ROLLBACK"));
            throw std::runtime_error("raw libpq: " + erro);
        }
        i = fim;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
}

int RoundTrips(const std::vector<Comando>& comandos)
{
    std::set<int> esperas;
    for (const Comando& c : comandos)
        esperas.insert(c.espera);
    return int(esperas.size());
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double MedianaCru(PGconn* conn, const std::vector<Comando>& comandos)
{
    std::vector<double> ms;
    for (int i = 0; i < kRepeticoes; ++i)
        ms.push_back(EnviaCru(conn, comandos));
    return Mediana(ms);
}

// What a statement of the save is there for.
std::string Tipo(const Comando& c)
{
    const QString s = Maiusculo(c.sql);
    static const QRegularExpression transacao(
        QStringLiteral("^(BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|START TRANSACTION)\\b"));
    if (transacao.match(s).hasMatch())
        return "transaction";
    if (s.startsWith(QLatin1String("UPDATE VORTA_VEN.PARAMETROS")))
        return "row UPDATE";
    if (s.contains(QLatin1String("DADOS_ADICIONAIS_DANFE")))
        return "DANFE";
    if (s.contains(QLatin1String("JOB")))
        return "job";
    if (s.startsWith(QLatin1String("SELECT")) || s.startsWith(QLatin1String("WITH"))
        || s.startsWith(QLatin1String("DECLARE")) || s.startsWith(QLatin1String("FETCH"))
        || s.startsWith(QLatin1String("CLOSE")))
        return "lookup";
    return "other";
}

std::string PorTipo(const std::vector<Comando>& comandos)
{
    std::map<std::string, int> n;
    for (const Comando& c : comandos)
        ++n[Tipo(c)];
    std::string texto;
    for (const auto& [tipo, quantos] : n)
        texto += (texto.empty() ? "" : ", ") + std::to_string(quantos) + " " + tipo;
    return texto.empty() ? "none" : texto;
}

// Which job a job statement that writes re-creates: "J4" (the inactivity
// blocking, dropped, created under a new number and copied to the other
// companies), "J7" (the largest exposure, dropped and created under its
// number), "other"; "" for a read or a statement of no job.
std::string EscritaDeJob(const std::vector<Comando>& comandos, size_t i)
{
    if (Tipo(comandos[i]) != "job")
        return "";
    const QString s = Maiusculo(comandos[i].sql);
    for (const char* leitura : {"SELECT", "WITH", "DECLARE", "FETCH", "CLOSE"}) {
        if (s.startsWith(QLatin1String(leitura)))
            return "";
    }
    if (s.contains(QLatin1String("MAIOR_EXPOSICAO")))
        return "J7";
    if (s.contains(QLatin1String("BLOQUEIO_INATIVIDADE")))
        return "J4";
    // A drop is J4's when J4's create is the next job statement.
    if (s.contains(QLatin1String("DROP_JOB_NOTIFICACAO"))) {
        size_t proximo = i + 1;
        while (proximo < comandos.size() && Tipo(comandos[proximo]) != "job")
            ++proximo;
        if (proximo < comandos.size() && EscritaDeJob(comandos, proximo) == "J4")
            return "J4";
    }
    return "other";
}

// The columns the row's UPDATEs set, in lower case.
std::set<std::string> ColunasAtualizadas(const std::vector<Comando>& comandos, int& updates)
{
    std::set<std::string> colunas;
    updates = 0;
    static const QRegularExpression item(QStringLiteral("(?:SET|,)\\s*\"?([A-Z_0-9]+)\"?\\s*="));
    for (const Comando& c : comandos) {
        if (Tipo(c) != "row UPDATE")
            continue;
        ++updates;
        QString s = Maiusculo(c.sql);
        s = s.left(s.indexOf(QLatin1String(" WHERE ")));
        for (auto it = item.globalMatch(s); it.hasNext();)
            colunas.insert(it.next().captured(1).toLower().toStdString());
    }
    return colunas;
}

// The server's planning time of the list's statement (the longest it sent), ms.
double Planejamento(PGconn* conn, const std::vector<Comando>& comandos)
{
    const Comando* lista = nullptr;
    for (const Comando& c : comandos)
        if (!lista || c.sql.size() > lista->sql.size())
            lista = &c;
    if (!lista)
        return 0;
    Comando explain = *lista;
    const QString s = QString::fromStdString(explain.sql);
    // A cursor's statement is planned as its query.
    static const QRegularExpression cursor(QStringLiteral("^\\s*DECLARE\\b.*?\\bCURSOR\\b.*?\\bFOR\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = cursor.match(s);
    const std::string consulta = m.hasMatch() ? s.mid(m.capturedEnd()).toStdString() : explain.sql;
    explain.sql = "EXPLAIN (SUMMARY) " + consulta;
    explain.simples = explain.valores.empty() && lista->simples;
    PGresult* r = Envia(conn, explain);
    double ms = 0;
    for (int i = 0; i < PQntuples(r); ++i) {
        const std::string linha = PQgetvalue(r, i, 0);
        if (linha.rfind("Planning Time:", 0) == 0)
            ms = std::stod(linha.substr(14));
    }
    PQclear(r);
    return ms;
}

// The list, its detail window and the library's session on the benchmark database.
class Sessao
{
public:
    Sessao()
        : app(std::make_unique<vcl::TApplication>())
    {
        driver = new vcl::ScriptedUiDriver;
        driver->SetFailureHandler([this](const QString& what) { falha = what.toStdString(); });
        app->SetDriver(std::unique_ptr<vcl::UiDriver>(driver));
        app->OnException
            = [this](vcl::TObject*, const rtl::Exception& e) { falha = e.Message().toStdString(); };
        global = new kalder::TGlobal_Library(app.get());
        NovaSessao();
    }

    // The library's session made again, as a login makes it: a new server session.
    void NovaSessao()
    {
        // The login names its user; the cluster's is the environment's.
        const QString usuario = qEnvironmentVariable("PGUSER", qEnvironmentVariable("USER"));
        global->Conecta(QStringLiteral("SERVER NAME=dbname=%1\nUSER NAME=%2\nPASSWORD=\n")
                            .arg(QString::fromLatin1(kDatabase), usuario));
        global->SetEmpresa(kEmpresa);
        conn = global->DBXConnection->Session().Handle();
    }
    ~Sessao()
    {
        delete lista;
        app.reset();
    }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    // A new list window shown; ms.
    double AbreLista()
    {
        delete lista;
        lista = nullptr;
        const auto start = std::chrono::steady_clock::now();
        lista = new kalder::TF_ParametrosVenda(app.get());
        lista->Show();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
    }

    // The company's detail window: `mostrou` when it is created and shown,
    // then `dentro` inside it; a window still open closes unsaved.
    void Detalhe(const std::function<void()>& mostrou,
        const std::function<void(kalder::TF_ParametrosVendaDetalhe&)>& dentro, int empresa = kEmpresa)
    {
        if (!lista->MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), rtl::Variant(empresa)))
            throw std::runtime_error("the company is not listed");
        driver->ExpectModal(QStringLiteral("TF_ParametrosVendaDetalhe"), [&](vcl::TForm& f) {
            mostrou();
            auto& d = dynamic_cast<kalder::TF_ParametrosVendaDetalhe&>(f);
            try {
                dentro(d);
            } catch (const std::exception& e) {
                // A refusal aborts after its message: name the message too.
                const QList<vcl::MessageRequest> mensagens = driver->Messages();
                falha = e.what();
                if (!mensagens.isEmpty())
                    falha += ": " + mensagens.last().Text.toStdString();
            }
            if (!f.CheckModalResult()) {
                lista->MainTable->Cancel();
                f.SetModalResult(vcl::mrCancel);
            }
        });
        lista->btnAlteraClick(lista->btnAltera);
        if (!falha.empty())
            throw std::runtime_error(falha);
    }

    std::unique_ptr<vcl::TApplication> app;
    vcl::ScriptedUiDriver* driver = nullptr;
    kalder::TGlobal_Library* global = nullptr;
    kalder::TF_ParametrosVenda* lista = nullptr;
    PGconn* conn = nullptr;
    std::string falha;
};

// Writes `n` of the columns with the values of round `rodada` (two sets in turn, so each changes).
void Altera(kalder::TF_ParametrosVendaDetalhe& d, int n, int rodada)
{
    for (int i = 0; i < n; ++i) {
        const std::string coluna = kColunas[i];
        const bool maximo = coluna.find("MAXIMO") != std::string::npos;
        d.MainTable->FieldByName(QString::fromLatin1(kColunas[i]))
            ->SetAsFloat((maximo ? 1000 : 2) + rodada % 2);
    }
}

// The save of `n` changed columns, captured: its statements.
std::vector<Comando> CapturaGravacao(Sessao& s, Rastro& rastro, int n, int rodada, int empresa = kEmpresa)
{
    std::vector<Comando> comandos;
    s.Detalhe([] {},
        [&](kalder::TF_ParametrosVendaDetalhe& d) {
            Altera(d, n, rodada);
            rastro.Inicia();
            d.B_Grava->Click();
            comandos = rastro.Termina();
        },
        empresa);
    return comandos;
}

std::vector<Comando> CapturaShow(Sessao& s, Rastro& rastro)
{
    std::vector<Comando> comandos;
    rastro.Inicia();
    s.Detalhe([&] { comandos = rastro.Termina(); }, [](kalder::TF_ParametrosVendaDetalhe&) {});
    return comandos;
}

std::vector<Comando> CapturaLista(Sessao& s, Rastro& rastro)
{
    rastro.Inicia();
    s.AbreLista();
    return rastro.Termina();
}

void PermiteEmpresas(PGconn* admin, int quantas)
{
    benchsupport::Run(admin, "DELETE FROM vorta.empresas_permitidas");
    benchsupport::Run(admin,
        "INSERT INTO vorta.empresas_permitidas SELECT 100 + g FROM generate_series(1, "
            + std::to_string(quantas) + ") g");
}

const char* Resultado(bool ok)
{
    return ok ? "ok" : "over";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::UseOwnEventLoop();
    QApplication qapp(argc, argv);
    try {
        prepareDatabase();
        PGconn* admin = benchsupport::Connect(kDatabase);
        Sessao s;
        // The host's desktop is up before any window of the library: its
        // fonts are loaded by then.
        {
            QLabel desktop(QStringLiteral("Área de trabalho"));
            desktop.show();
            desktop.grab();
        }
        // The list's first open in the session, untraced, with 50 companies.
        PermiteEmpresas(admin, 50);
        // The very first in the process also meets its own start (the
        // statement's translation, the window's first build); the goal is
        // the median over new sessions.
        const double primeiraDoProcesso = s.AbreLista();
        std::vector<double> primeiras;
        for (int i = 0; i < kSessoes; ++i) {
            s.NovaSessao();
            primeiras.push_back(s.AbreLista());
        }
        const double primeiraLista = Mediana(primeiras);

        // The statements, captured once each.
        std::vector<Comando> lista1, lista50, show1, show50, grava1, grava20, grava1de50, gravaJobs;
        {
            Rastro rastro(s.conn);
            PermiteEmpresas(admin, 1);
            lista1 = CapturaLista(s, rastro);
            show1 = CapturaShow(s, rastro);
            // The first save also schedules the row's jobs, which later saves find in place.
            CapturaGravacao(s, rastro, 1, 0);
            grava1 = CapturaGravacao(s, rastro, 1, 1);
            PermiteEmpresas(admin, 50);
            lista50 = CapturaLista(s, rastro);
            show50 = CapturaShow(s, rastro);
            grava1de50 = CapturaGravacao(s, rastro, 1, 2);
            grava20 = CapturaGravacao(s, rastro, 20, 3);
            // The jobs' company, as the connection's current one; its first save schedules them.
            s.global->SetEmpresa(kEmpresaJobs);
            CapturaGravacao(s, rastro, 1, 0, kEmpresaJobs);
            gravaJobs = CapturaGravacao(s, rastro, 1, 1, kEmpresaJobs);
            s.global->SetEmpresa(kEmpresa);
        }

        // PARAMETERS_BENCH_STATEMENTS=all prints them whole.
        if (const char* mostra = std::getenv("PARAMETERS_BENCH_STATEMENTS")) {
            const bool todos = std::string(mostra) == "all";
            for (const auto& [nome, comandos] :
                {std::pair{"list", &lista50}, std::pair{"show", &show50}, std::pair{"save", &grava1de50}}) {
                std::fprintf(stderr, "--- %s\n", nome);
                for (const Comando& c : *comandos)
                    std::fprintf(stderr, "[%s] %s\n", Tipo(c).c_str(),
                        qPrintable(QString::fromStdString(c.sql).simplified().left(todos ? -1 : 160)));
            }
        }
        // The timed runs, untraced: the list with 1 and with 50 companies.
        std::vector<double> ms1, ms50, cru1, cru50;
        PermiteEmpresas(admin, 1);
        for (int i = 0; i < kRepeticoes; ++i)
            ms1.push_back(s.AbreLista());
        const double listaCru1 = MedianaCru(s.conn, lista1);
        const double plano1 = Planejamento(s.conn, lista1);
        PermiteEmpresas(admin, 50);
        for (int i = 0; i < kRepeticoes; ++i)
            ms50.push_back(s.AbreLista());
        const double listaCru50 = MedianaCru(s.conn, lista50);
        const double plano50 = Planejamento(s.conn, lista50);
        // Raw libpq the same way: with the window's waits, first in a
        // session of its own (made as the library makes one), then again.
        auto sessaoCrua = [] {
            PGconn* c = benchsupport::Connect(kDatabase);
            benchsupport::Run(c, "SET cursor_tuple_fraction = 1");
            benchsupport::Run(c, "SELECT compat.session_init()");
            return c;
        };
        std::vector<double> primeirasCru;
        for (int i = 0; i < kSessoes; ++i) {
            PGconn* nova = sessaoCrua();
            primeirasCru.push_back(EnviaComoJanela(nova, ComoNaPrimeiraVez(lista50)));
            PQfinish(nova);
        }
        const double primeiraCru = Mediana(primeirasCru);
        PGconn* cru = sessaoCrua();
        EnviaComoJanela(cru, ComoNaPrimeiraVez(lista50));
        std::vector<double> reabreCru;
        for (int i = 0; i < kRepeticoes; ++i)
            reabreCru.push_back(EnviaComoJanela(cru, lista50));
        PQfinish(cru);

        // The detail window created and shown, each time beside raw libpq
        // sending its statements, so that both meet the machine alike.
        std::vector<double> mostra, mostraCru, mostraSimples;
        for (int i = 0; i < kRepeticoesShow; ++i) {
            auto start = std::chrono::steady_clock::now();
            s.Detalhe(
                [&] {
                    mostra.push_back(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                        * 1000);
                },
                [](kalder::TF_ParametrosVendaDetalhe&) {});
            // At the same moment, with the window's waits, after a warm-up
            // run that is not counted (the list read itself again as the
            // window closed); then the same statements each waited for.
            EnviaComoJanela(s.conn, show50);
            mostraCru.push_back(EnviaComoJanela(s.conn, show50));
            mostraSimples.push_back(EnviaCru(s.conn, show50));
        }
        const double showCru = Mediana(mostraCru);
        const double showSimples = Mediana(mostraSimples);
        // Back to back the server and the caches stay warm: the raw side's best case.
        const double showCruSeguido = MedianaCru(s.conn, show50);

        // Saves of 1 and of 20 changed columns.
        auto mede = [&](int n) {
            std::vector<double> ms;
            for (int i = 0; i < kRepeticoes; ++i)
                s.Detalhe([] {},
                    [&](kalder::TF_ParametrosVendaDetalhe& d) {
                        Altera(d, n, i);
                        const auto start = std::chrono::steady_clock::now();
                        d.B_Grava->Click();
                        ms.push_back(
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                            * 1000);
                    });
            return Mediana(ms);
        };
        const double grava1ms = mede(1);
        const double grava20ms = mede(20);
        const double gravaCru = MedianaCru(s.conn, grava1de50);
        // The raw operation: that column's UPDATE and the commit.
        std::vector<double> updateCru;
        for (int i = 0; i < kRepeticoes; ++i) {
            const auto start = std::chrono::steady_clock::now();
            benchsupport::Run(admin, "BEGIN");
            benchsupport::Run(admin,
                "UPDATE vorta_ven.parametros SET percentual_limite_troca = " + std::to_string(2 + i % 2)
                    + " WHERE codigo_empresa = " + std::to_string(kEmpresa));
            benchsupport::Run(admin, "COMMIT");
            updateCru.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
        }
        PQfinish(admin);

        const double l1 = Mediana(ms1), l50 = Mediana(ms50), m = Mediana(mostra), u = Mediana(updateCru);
        std::printf(
            "list opened, medians of %d: 1 company %.2f ms (raw libpq %.2f ms, planning %.2f ms, %zu "
            "statements), 50 companies %.2f ms (raw libpq %.2f ms, planning %.2f ms, %zu statements)\n",
            kRepeticoes, l1, listaCru1, plano1, lista1.size(), l50, listaCru50, plano50, lista50.size());
        std::printf("detail window created and shown: %.2f ms, %zu statements (%s); with 1 company %zu\n", m,
            show50.size(), PorTipo(show50).c_str(), show1.size());
        std::printf("one column saved: %.2f ms, %zu statements (%s); raw libpq UPDATE and commit %.2f ms\n",
            grava1ms, grava1de50.size(), PorTipo(grava1de50).c_str(), u);
        std::printf("20 columns saved: %.2f ms, %zu statements (%s)\n", grava20ms, grava20.size(),
            PorTipo(grava20).c_str());
        std::printf(
            "one column saved with 1 company: %zu statements (%s)\n", grava1.size(), PorTipo(grava1).c_str());

        // Against raw libpq the same way (the window's waits, its kept
        // statement kept too); sent each waited for and planned anew beside it.
        const double reabre = Mediana(reabreCru);
        const double rLista = reabre > 0 ? l50 / reabre : 0;
        std::printf("goal list_50_companies_vs_raw: %.2f x (limit 2.00, %.2f ms against raw libpq %.2f ms; "
                    "%.2f ms each waited for and planned anew) %s\n",
            rLista, l50, reabre, listaCru50, Resultado(rLista <= 2.0));
        std::printf("goal list_50_companies_first_open: %.1f ms (limit 150; median of %d new sessions, "
                    "%.0f-%.0f; raw libpq %.1f ms, %.2f x, the same %zu statements in the window's %d round "
                    "trips; the process's very first %.1f ms) %s\n",
            primeiraLista, kSessoes, *std::min_element(primeiras.begin(), primeiras.end()),
            *std::max_element(primeiras.begin(), primeiras.end()), primeiraCru,
            primeiraCru > 0 ? primeiraLista / primeiraCru : 0, lista50.size(), RoundTrips(lista50),
            primeiraDoProcesso, Resultado(primeiraLista <= 150));
        std::printf("goal list_50_companies_reopened: %.1f ms (limit 60; raw libpq %.1f ms, %.2f x) %s\n",
            l50, reabre, reabre > 0 ? l50 / reabre : 0, Resultado(l50 <= 60));
        const double rShow = showCru > 0 ? m / showCru : 0;
        std::printf(
            "goal detail_show_vs_raw: %.2f x (limit 3.00, %.2f ms against raw libpq %.2f ms sending its "
            "%zu statements in the window's %d round trips after each show and a warm-up; %.2f x against "
            "%.2f ms each waited for, %.2f x against %.2f ms back to back) %s\n",
            rShow, m, showCru, show50.size(), RoundTrips(show50), showSimples > 0 ? m / showSimples : 0,
            showSimples, showCruSeguido > 0 ? m / showCruSeguido : 0, showCruSeguido,
            Resultado(rShow <= 3.0));
        const double rGrava = gravaCru > 0 ? grava1ms / gravaCru : 0;
        std::printf(
            "goal save_1_column_vs_raw: %.2f x (limit 3.00, %.2f ms against raw libpq %.2f ms sending its "
            "%zu statements) %s\n",
            rGrava, grava1ms, gravaCru, grava1de50.size(), Resultado(rGrava <= 3.0));
        std::printf("goal show_statements_fixed: %zu with 50 companies (limit = %zu with 1) %s\n",
            show50.size(), show1.size(), Resultado(show50.size() == show1.size()));
        std::printf(
            "goal save_statements_fixed: %zu with 20 columns, %zu with 1 column of 50 companies (limit = "
            "%zu with 1 column of 1 company) %s\n",
            grava20.size(), grava1de50.size(), grava1.size(),
            Resultado(grava20.size() == grava1.size() && grava1de50.size() == grava1.size()));
        std::map<std::string, int> escritas;
        for (size_t i = 0; i < gravaJobs.size(); ++i) {
            const std::string j = EscritaDeJob(gravaJobs, i);
            if (!j.empty())
                ++escritas[j];
        }
        std::printf(
            "one column saved with the seven jobs on: %zu statements (%s); job writes: %d of J4, %d of "
            "J7, %d other\n",
            gravaJobs.size(), PorTipo(gravaJobs).c_str(), escritas["J4"], escritas["J7"], escritas["other"]);
        std::printf("goal save_with_jobs_writes_only_j4_j7: %d other job writes (limit 0; J4 %d, J7 %d) %s\n",
            escritas["other"], escritas["J4"], escritas["J7"],
            Resultado(escritas["other"] == 0 && escritas["J4"] > 0 && escritas["J7"] > 0));
        int updates1 = 0, updates20 = 0;
        const std::set<std::string> um = ColunasAtualizadas(grava1de50, updates1);
        const std::set<std::string> vinte = ColunasAtualizadas(grava20, updates20);
        std::set<std::string> esperado20;
        for (const char* c : kColunas)
            esperado20.insert(QString::fromLatin1(c).toLower().toStdString());
        const bool updateOk = updates1 == 1 && updates20 == 1
            && um == std::set<std::string>{"percentual_limite_troca"} && vinte == esperado20;
        std::printf(
            "goal save_one_update_of_the_changed_columns: %d and %d UPDATEs naming %zu and %zu columns "
            "(limit 1 UPDATE naming the 1 and the 20 changed) %s\n",
            updates1, updates20, um.size(), vinte.size(), Resultado(updateOk));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
