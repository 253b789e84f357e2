/*
 * Sends JSON requests to an integration API whose address, credentials and limits are read from
 * the database, and logs the outcome there. RequestJson is the main path: it reads the API's row,
 * configures an HTTP client, sends the body, and returns "OK" or an error JSON instead of letting
 * the exception out. Both outcomes then go to GravaLogIntegracao, which swallows its own failures.
 * Configuration, resource lookups and log share FDConnection, which Conectar opens on demand; the
 * other methods find a resource's settings or build pieces of JSON.
 */
#include "services/VelmoroCheckout.API.Conn.h"

#include "forms/Consultas.h"
#include "forms/SenhaPapel.h"
#include "data/Database.h"
#include "data/DatabaseRegistry.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/EsperaOperadora.h"
#include "services/SessaoPropria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace kalder2 {

namespace {

// A failure of the request, carried to the one place that logs it.
class EFalhaRequisicao : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
};

// The error code is the answer's HTTP status, empty when no answer came.
QString RetornaJsonErro(const QString& message, int status = 0)
{
    // All three values are text: status 404 gives "errorCode":"404", and status 0 gives an empty
    // string.
    return net::TJSONValue::Object()
        .AddPair(QStringLiteral("errorCode"), status > 0 ? QString::number(status) : QString())
        .AddPair(QStringLiteral("status"), QStringLiteral("Erro"))
        .AddPair(QStringLiteral("message"), message)
        .ToJSON();
}

// Only the first letter counts, in either case, so "insert" and "I" are the same. Empty text gives
// a null character, which falls into the default branch of the switches below.
QChar Letra(const QString& text)
{
    return text.isEmpty() ? QChar() : text.at(0).toUpper();
}

net::HttpMethod RetornaMetodo(QChar letter)
{
    switch (letter.unicode()) {
    case 'I':
        return net::HttpMethod::Post;
    case 'U':
        return net::HttpMethod::Put;
    case 'G':
        return net::HttpMethod::Get;
    case 'D':
        return net::HttpMethod::Delete;
    default:
        return net::HttpMethod::Patch;
    }
}

// How one HTTP status is recorded: situacao and resolve go into the log row, ultimaMensagem into
// the resource's row.
struct Situacao
{
    QString situacao;
    QString ultimaMensagem;
    int resolve;
};

// Ranges are tested in order and whatever is left is unknown: 201 is concluded, 404 is pending at
// the client, 503 is pending at the server, and 422 or 0 gives "ERRO DESCONHECIDO". Only the 2xx
// range yields resolve 0.
Situacao SituacaoDoStatus(int status)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    // Not an HTTP status but the Windows socket error for a refused connection.
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
            QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

// The letters are those of RetornaMetodo, but the log passes the letter of AMetodoLog, so the
// recorded word can differ from the verb that was sent.
QString Identificador(QChar letter)
{
    switch (letter.unicode()) {
    case 'I':
        return QStringLiteral("INCLUSÃO");
    case 'U':
        return QStringLiteral("ALTERAÇÃO");
    case 'G':
        return QStringLiteral("CONSULTA");
    case 'D':
        return QStringLiteral("EXCLUSÃO");
    default:
        return QStringLiteral("PATCH");
    }
}

// What the log keeps of a long text: its start and a mark that says how
// much there was.
QString Trecho(const QString& texto)
{
    const qsizetype limite = TVelmoroCheckoutConn::kTrechoLogCaracteres;
    if (texto.size() <= limite)
        return texto;
    // The mark is added on top of the limit, so the stored text is somewhat longer than
    // kTrechoLogCaracteres. Sizes are counted in QString characters, not bytes.
    return texto.left(limite)
        + QStringLiteral("\n[... trecho de %1 de %2 caracteres; o restante não foi gravado]")
              .arg(limite)
              .arg(texto.size());
}

} // namespace

TVelmoroCheckoutConn::TVelmoroCheckoutConn(rtl::TComponent* owner)
    : vcl::TDataModule(owner)
{
    SetName(QStringLiteral("VelmoroCheckoutConn"));
    // These are starting values: each request works on a copy, in which the API's own row can
    // override the total time and the body size.
    httpSettings_.ConnectTimeoutMs = 10000;
    httpSettings_.TotalTimeoutMs = kTempoLimitePadraoMs;
    // Another server's answer is never the operator's: a link or a payment it
    // names would go into the order.
    httpSettings_.FollowRedirects = false;
    FDConnection = rtl::Novo<data::TFDConnection>(this, QStringLiteral("FDConnection"));
    FDConnection->SetDriverName(QStringLiteral("Ora"));
    FDConnection->SetLoginPrompt(false);
    // Hooked before anything can open the connection, so the first connect already gets its
    // parameters and session setup.
    FDConnection->BeforeConnect = [this](rtl::TObject*) { FDConnectionBeforeConnect(); };
    FDConnection->AfterConnect = [this](rtl::TObject*) { FDConnectionAfterConnect(); };
    Created();
}

TVelmoroCheckoutConn::~TVelmoroCheckoutConn()
{
    FDConnection->Close();
}

void TVelmoroCheckoutConn::FDConnectionBeforeConnect()
{
    // The lock time-out is handed over each time the connection opens, not when the module is
    // built.
    ParametrosSessaoPropria(*FDConnection, lockTimeoutMs_);
}

void TVelmoroCheckoutConn::FDConnectionAfterConnect()
{
    IniciaSessaoPropria(*FDConnection);
}

// Called ahead of the database work in each method, so none of them has to know whether an earlier
// one already opened the connection.
void TVelmoroCheckoutConn::Conectar()
{
    FDConnection->Open();
}

QString TVelmoroCheckoutConn::RetornaOperacao(const QString& AOperacao)
{
    const QChar letter = Letra(AOperacao);
    if (letter == QLatin1Char('D'))
        return QStringLiteral("delete");
    if (letter == QLatin1Char('I'))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

net::TJSONValue TVelmoroCheckoutConn::RetornaHeadJson(
    const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao)
{
    return net::TJSONValue::Object()
        .AddPair(QStringLiteral("documento"), ADocumento)
        .AddPair(QStringLiteral("operacao"), AOperacao)
        .AddPair(QStringLiteral("id_integracao"),
            net::TJSONValue::Number(QString::number(rtl::StrToFloatDef(Aid_integracao, 0), 'g', 15)));
}

QString TVelmoroCheckoutConn::MomentoAtualIso()
{
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const rtl::TDateTime now = rtl::Now();
    const rtl::TDecodedDate d = rtl::DecodeDate(now);
    const rtl::TDecodedTime t = rtl::DecodeTime(now);
    return QString::asprintf(
        "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.Year, d.Month, d.Day, t.Hour, t.Minute, t.Second, t.MSec);
}

// Builds the answer RequestJson hands out in place of an empty 404 when the validity is over, so
// the caller finds an order whose payment has status EXPIRED. The objects are built from the
// innermost outwards because each is moved into its parent; the "$id" values number them from the
// outside: 1 the answer, 2 the order, 3 the payment.
QString TVelmoroCheckoutConn::RetornaJsonPagamentoExpirado()
{
    // One reading serves all three createdDate fields, which therefore agree.
    const QString now = MomentoAtualIso();
    net::TJSONValue payment = net::TJSONValue::Object();
    payment.AddPair(QStringLiteral("$id"), QStringLiteral("3"))
        .AddPair(QStringLiteral("price"), QStringLiteral("0"))
        .AddPair(QStringLiteral("numberOfPayments"), QStringLiteral("1"))
        .AddPair(QStringLiteral("createdDate"), now)
        .AddPair(QStringLiteral("status"), QStringLiteral("EXPIRED"));
    net::TJSONValue order = net::TJSONValue::Object();
    order.AddPair(QStringLiteral("$id"), QStringLiteral("2"))
        .AddPair(QStringLiteral("orderNumber"), QString())
        .AddPair(QStringLiteral("createdDate"), now)
        .AddPair(QStringLiteral("payment"), std::move(payment));
    net::TJSONValue orders = net::TJSONValue::Array();
    orders.Add(std::move(order));
    net::TJSONValue answer = net::TJSONValue::Object();
    answer.AddPair(QStringLiteral("$id"), QStringLiteral("1"))
        .AddPair(QStringLiteral("productId"), QString())
        .AddPair(QStringLiteral("createdDate"), now)
        .AddPair(QStringLiteral("orders"), std::move(orders));
    return answer.ToJSON();
}

// Opens q on the row of a resource, its name compared without regard to case. An API without a url
// yields no row, so its resources count as absent. colunas is pasted into the SQL text and must
// stay a literal from this code, as both callers pass it; the values are bound.
void TVelmoroCheckoutConn::AbreRecurso(
    data::TFDQuery& q, const QString& colunas, const QString& AIdAPI, const QString& ANomeRecurso)
{
    Conectar();
    q.SetConnection(FDConnection);
    q.SQL().SetText(QStringLiteral("select ") + colunas + QStringLiteral(R"SQL(
  from vorta_mat.integracao_recurso ir, vorta_mat.integracao_api ia
 where upper(ir.nome_recurso) = upper(:NomeRecurso)
   and ir.id_integracao_api = ia.id_integracao_api
   and ia.id_integracao_api = :IDIntegracaoAPI
   and ia.url is not null)SQL"));
    // An id that is not a whole number raises here, and the exception goes on to the caller.
    forms::Vincula(
        q, {{"NomeRecurso", ANomeRecurso}, {"IDIntegracaoAPI", rtl::StrToInt64(AIdAPI.trimmed())}});
    q.Open();
}

bool TVelmoroCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso)
{
    data::TFDQuery q(this);
    // Only the existence of a row matters, so a constant is selected.
    AbreRecurso(q, QStringLiteral("1"), AIdAPI, ANomeRecurso);
    return !q.IsEmpty();
}

QString TVelmoroCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso)
{
    data::TFDQuery q(this);
    AbreRecurso(q, QStringLiteral("ir.stored_procedure Servico"), AIdAPI, ANomeRecurso);
    // Without a usable row the resource's own name serves as the service name.
    if (q.IsEmpty())
        return ANomeRecurso;
    return q.FieldByName(QStringLiteral("Servico"))->AsString();
}

// Returns "OK" or the error JSON of RetornaJsonErro; standard and rtl exceptions do not leave it.
// AJsonRetorno receives the server's text even when the status is an error, so the caller can read
// the details there.
QString TVelmoroCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao,
    const QString& AServico, const QString& ARecurso, const QString& Aid_integracao,
    const net::TJSONValue& AJson, const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
    const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente)
{
    AJsonRetorno.clear();
    QString result = QStringLiteral("OK");
    const net::HttpMethod method = RetornaMetodo(Letra(AOperacao));
    const QChar metodoLog = Letra(AMetodoLog);
    // Serialised once, so the log is given the same text that is sent.
    const QString jsonEnvio = AJson.ToJSON();
    const QByteArray body = jsonEnvio.toUtf8();
    // Kept apart from the caller's AStatusCode: it starts at 0, so the error JSON has an empty
    // errorCode unless a status was set below.
    int statusResposta = 0; // of an answer that came
    try {
        Conectar();
        data::TFDQuery api(this);
        api.SetConnection(FDConnection);
        api.SQL().SetText(QStringLiteral(R"SQL(SELECT api.id_integracao_api,
       api.nome,
       CASE WHEN substr(api.url, length(api.url), 1) = '/' THEN substr(api.url, 1, length(api.url) - 1)
       ELSE api.url END url,
       trim(api.usuario) usuario,
       trim(api.senha) senha,
       trim(api.token) token,
       api.tempo_limite,
       api.tamanho_limite
  FROM vorta_mat.integracao_api api
 WHERE api.id_integracao_api = :id_integracao_api)SQL"));
        api.ParamByName(QStringLiteral("id_integracao_api"))
            ->SetAsLargeInt(rtl::StrToInt64(AIdAPI.trimmed()));
        api.Open();
        const QString baseUrl
            = api.IsEmpty() ? QString() : api.FieldByName(QStringLiteral("url"))->AsString();
        // A missing API row and an empty url end the same way. No server was asked, so status 500
        // is supplied here, and the log files the call as pending at the server.
        if (baseUrl.isEmpty()) {
            AStatusCode = 500;
            statusResposta = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."), statusResposta);
            throw EFalhaRequisicao(QStringLiteral("URL API não informado."));
        }

        // The whole request is bounded by the API's own time limit (seconds),
        // else by the connector's; the clerk sees the wait and may cancel it.
        net::HttpSettings settings = httpSettings_;
        const double limite = api.FieldByName(QStringLiteral("tempo_limite"))->AsFloat();
        // Seconds become milliseconds: 30 gives 30000. Values above 3600 are cut to one hour,
        // which also keeps the product within an int. Zero or less falls back on the connector's
        // setting.
        if (limite > 0)
            settings.TotalTimeoutMs = int(std::min(limite, 3600.0) * 1000);
        else if (settings.TotalTimeoutMs <= 0)
            settings.TotalTimeoutMs = kTempoLimitePadraoMs;
        // A larger answer is refused, not kept whole.
        const double tamanho = api.FieldByName(QStringLiteral("tamanho_limite"))->AsFloat();
        // The column counts units of 1024 bytes: 512 gives 524288. The cap of 1024 * 1024 units
        // limits an answer to 1 GiB.
        if (tamanho > 0)
            settings.MaxBodyBytes = qint64(std::min(tamanho, 1024.0 * 1024.0) * 1024);
        else if (settings.MaxBodyBytes <= 0)
            settings.MaxBodyBytes = kTamanhoLimitePadrao;
        // The KeepWaiting lambda refers to this object, so it has to outlive the Send call below.
        TEsperaOperadora espera(OnEsperaMostrada);
        settings.KeepWaiting = [&espera] { return espera.Continuar(); };
        net::HttpClient client(settings);
        if (AAutenticacao == TAutenticacao::BASIC)
            client.SetBasicAuth(api.FieldByName(QStringLiteral("usuario"))->AsString(),
                api.FieldByName(QStringLiteral("senha"))->AsString());
        else
            client.SetBearerToken(api.FieldByName(QStringLiteral("token"))->AsString());
        // Everything needed from the row has been read by now, so no cursor stays open during the
        // network wait. Reading api's fields has to happen above this line.
        api.Close();

        // The query has removed one trailing slash from the url, so a single slash joins the
        // parts: base "host/v1/", service "orders" and parameter "42" give "host/v1/orders/42".
        const QString recurso = AParametro.isEmpty() ? AServico : AServico + QLatin1Char('/') + AParametro;
        const net::HttpResponse response = client.Send(
            method, baseUrl + QLatin1Char('/') + recurso, body, QStringLiteral("application/json"));
        // No answer: the cause (time-out, refused, TLS) names what failed.
        if (response.IsTransportFailure())
            throw EFalhaRequisicao(QStringLiteral("Erro ao executar ") + response.ErrorMessage());
        // Filled in before the status is judged, so that a refused answer still reaches the
        // caller.
        AJsonRetorno = response.Text();
        AStatusCode = statusResposta = response.Status();
        // Redirects are not followed, so a 3xx arrives here as the final answer and gets its own
        // message instead of the body text.
        if (response.Status() >= 300 && response.Status() <= 399)
            throw EFalhaRequisicao(QStringLiteral("Erro ao executar ") + response.ErrorMessage()
                + QStringLiteral(": redirecionamento recusado."));
        if (response.Status() > 299) {
            // An empty 404 outside the validity period is an expected outcome, not a failure. The
            // result stays "OK" with the substitute JSON, while AStatusCode remains 404, so the
            // log still shows the call as pending at the client.
            if (AVerificaVigencia && response.Body().isEmpty() && response.Status() == 404 && !ADataVigente)
                AJsonRetorno = RetornaJsonPagamentoExpirado();
            else
                throw EFalhaRequisicao(QStringLiteral("Erro ao executar ") + AJsonRetorno);
        }
        // Because the log method lets nothing out, this call cannot land in the handlers below and
        // be logged a second time.
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, jsonEnvio, AJsonRetorno);
    } catch (const rtl::Exception& e) {
        // Takes EFalhaRequisicao as well as database and conversion errors. What is logged is the
        // error JSON, not the server's raw text.
        result = RetornaJsonErro(e.Message(), statusResposta);
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, jsonEnvio, result);
    } catch (const std::exception& e) {
        result = RetornaJsonErro(QString::fromLocal8Bit(e.what()), statusResposta);
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, jsonEnvio, result);
    }
    return result;
}

// Writes the log row, then its long texts, then the mark on the resource. It is also called from
// RequestJson's exception handlers, so an exception of its own must not get out.
void TVelmoroCheckoutConn::GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso,
    QChar AMetodoLog, int AStatusCode, const QString& AChave, const QString& AJsonEnvio,
    const QString& ARetorno)
{
    try {
        const Situacao situacao = SituacaoDoStatus(AStatusCode);
        Conectar();

        data::TFDQuery recurso(this);
        recurso.SetConnection(FDConnection);
        // The first row stands for "rownum <= 1".
        recurso.SQL().SetText(
            QStringLiteral(R"SQL(select r.id_integracao_recurso, r.id_integracao_api, r.nome_recurso,
       r.stored_procedure, r.frequencia, r.id_job,
       r.ponteiro_integracao, r.ultima_mensagem, r.resolve_automatico
  from vorta_mat.integracao_recurso r
 where upper(r.nome_recurso) = upper( :nome_recurso )
   and r.id_integracao_api = :id_integracao_api
 order by r.id_integracao_recurso)SQL"));
        forms::Vincula(
            recurso, {{"nome_recurso", ARecurso}, {"id_integracao_api", rtl::StrToInt64(AIdAPI.trimmed())}});
        recurso.Open();
        // A resource that is not registered for this API leaves no log, and the request's result
        // is unaffected.
        if (recurso.IsEmpty())
            return;
        // The id passes through a double, which holds whole numbers of up to 15 digits exactly.
        const qint64 idRecurso
            = qint64(recurso.FieldByName(QStringLiteral("id_integracao_recurso"))->AsFloat());
        recurso.Close();

        const QString sequence = QStringLiteral("vorta_mat.sq_integracao_log");
        qint64 idLog = 0;
        // The number is fetched ahead of the insert because the update of the texts needs it to
        // find the row again.
        try {
            data::TFDQuery seq(this);
            seq.SetConnection(FDConnection);
            seq.SQL().SetText(QStringLiteral("SELECT ") + sequence.trimmed()
                + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
            seq.Open();
            idLog = qint64(seq.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat());
        } catch (const rtl::Exception&) {
            // Ends the logging before anything has been written.
            throw rtl::Exception(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
        }

        // The log row and the resource's pointer get the same instant, so the two can be matched.
        const rtl::TDateTime now = rtl::Now();
        data::TFDQuery log(this);
        log.SetConnection(FDConnection);
        log.SQL().SetText(QStringLiteral(R"SQL(insert into vorta_mat.integracao_log
  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao, resolve_integracao)
values
  (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao, :resolve_integracao))SQL"));
        forms::Vincula(log,
            {{"id_integracao_log", idLog}, {"id_integracao_recurso", idRecurso}, {"timestamp_log", now},
                {"identificador", Identificador(AMetodoLog)}, {"chave", AChave},
                {"situacao", situacao.situacao}, {"resolve_integracao", situacao.resolve}});
        log.ExecSQL();

        // The long texts go in as memo parameters by a second statement, which relies on the row
        // inserted above and finds it by idLog.
        data::TFDQuery textos(this);
        textos.SetConnection(FDConnection);
        textos.SQL().SetText(QStringLiteral(R"SQL(update vorta_mat.integracao_log
   set json_envio = :json_envio, 
       json_retorno = :json_retorno, 
       mensagem_retorno = :mensagem_retorno 
 where id_integracao_log = :id_integracao_log)SQL"));
        textos.ParamByName(QStringLiteral("json_envio"))->SetAsMemo(Trecho(AJsonEnvio));
        textos.ParamByName(QStringLiteral("json_retorno"))->SetAsMemo(Trecho(ARetorno));
        textos.ParamByName(QStringLiteral("mensagem_retorno"))->SetAsMemo(Trecho(ARetorno));
        textos.ParamByName(QStringLiteral("id_integracao_log"))->SetAsLargeInt(idLog);
        textos.ExecSQL();

        // This runs after failed requests too, so ponteiro_integracao tells when the last logged
        // call took place, not the last success; ultima_mensagem distinguishes the two.
        data::TFDQuery marca(this);
        marca.SetConnection(FDConnection);
        marca.SQL().SetText(QStringLiteral(R"SQL(update vorta_mat.integracao_recurso
   set ponteiro_integracao = :ponteiro_integracao,
       ultima_mensagem = :ultima_mensagem
 where id_integracao_recurso = :id_integracao_recurso)SQL"));
        forms::Vincula(marca,
            {{"ponteiro_integracao", now}, {"ultima_mensagem", situacao.ultimaMensagem},
                {"id_integracao_recurso", idRecurso}});
        marca.ExecSQL();
    } catch (...) {
        // The log never reaches the caller.
    }
}

} // namespace kalder2
