/*
 * Sends one HTTP request at a time through libcurl and returns either an answer with status,
 * reason, headers and body, or a failure with a message in Portuguese. Send checks its input,
 * opens a new easy handle, sets the transport, sign-in, header and method options, and runs the
 * transfer in one blocking call or in steps that consult the caller. The callbacks gather the
 * answer in a Transfer on Send's stack. Headers and sign-in stay in the client from one call to
 * the next until they are replaced, removed or reset. Malformed headers throw, while transport
 * trouble comes back as a failure.
 */
#include "net/HttpClient.h"

#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace net {

namespace {

// libcurl's global set-up must come before any handle is made; call_once lets clients created at
// the same time in several threads share a single run.
void ensureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects the answer; the headers start again at each status line, so only
// the final answer's remain after redirects.
struct Transfer
{
    QByteArray body;
    HttpHeaders headers;
    QString reason;
    // 0 means no limit.
    qint64 maxBody = 0;
    // Tells a stop at the limit from other write errors, which carry the same libcurl code.
    bool tooLarge = false;
};

// Past the limit the transfer stops at once: nothing more is read or kept.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    // The whole piece is refused, not cut: with a limit of 100 and 90 bytes held, a piece of 20
    // would make 110 and ends the transfer.
    if (transfer->maxBody > 0 && transfer->body.size() + n > transfer->maxBody) {
        transfer->tooLarge = true;
        // A count other than the one received makes libcurl abort with a write error.
        return 0;
    }
    transfer->body.append(data, static_cast<qsizetype>(n));
    return size * count;
}

// libcurl calls this once for each header line, the blank closing one included; that one has no
// colon and is passed over.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        transfer->headers.clear();
        // The reason is what follows version and code: "HTTP/1.1 404 Not Found" gives "Not Found",
        // and "HTTP/2 200" gives an empty text.
        transfer->reason = QString::fromLatin1(line.split(' ').mid(2).join(' '));
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Only the first colon divides name from value, so a value such as "10:30" stays whole.
        transfer->headers.append({QString::fromLatin1(line.left(colon).trimmed()),
            QString::fromUtf8(line.mid(colon + 1).trimmed())});
    }
    // Skipped lines are reported as taken too, since a smaller count would abort the transfer.
    return size * count;
}

// Frees the handle on every way out of Send. The handle is null when libcurl cannot create one, so
// Send tests it before use.
struct EasyHandle
{
    CURL* curl = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(curl); }
};

// libcurl does not copy the list given to CURLOPT_HTTPHEADER, so this object has to live until the
// transfer has ended. The lines themselves are copied on append, so temporary arrays will do.
struct HeaderList
{
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void append(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

// The characters HTTP allows in a header name; spaces, colons and accented letters are not among
// them.
bool isTokenChar(QChar c)
{
    static const QString extra = QStringLiteral("!#$%&'*+-.^_`|~");
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
        || extra.contains(c);
}

bool hasLineBreak(const QString& text)
{
    // A line break would start another header line, and a NUL would cut the text short in the C
    // strings handed to libcurl.
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// "host:port" of the URL, the only part of it that messages show.
QString endpointOf(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("(endereço inválido)");
    // The scheme's default is shown when the URL names no port: 443 for https, otherwise 80.
    const int port = parsed.port(parsed.scheme() == u"https" ? 443 : 80);
    return parsed.host() % u':' % QString::number(port);
}

// Sorts libcurl's codes into the kinds the caller can act on. The write error that onBody provokes
// is not listed and would come out as Other, so failureOf looks at tooLarge before asking here.
TransportFailure classify(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return TransportFailure::InvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
        return TransportFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return TransportFailure::ConnectionRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return TransportFailure::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return TransportFailure::Tls;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return TransportFailure::ConnectionDropped;
    case CURLE_TOO_MANY_REDIRECTS:
        return TransportFailure::TooManyRedirects;
    case CURLE_ABORTED_BY_CALLBACK:
        // Set by performAsking when the caller no longer wants to wait.
        return TransportFailure::Cancelled;
    // libcurl reports this when the size limit given in applySettings is exceeded.
    case CURLE_FILESIZE_EXCEEDED:
        return TransportFailure::TooLarge;
    default:
        return TransportFailure::Other;
    }
}

// connected only chooses between the two time-out texts, maxBody appears only in the size message,
// and detail only in the TLS and general ones.
QString failureMessage(TransportFailure failure, const QString& endpoint, bool connected,
    const QString& detail, qint64 maxBody = 0)
{
    switch (failure) {
    case TransportFailure::None:
        break;
    case TransportFailure::InvalidUrl:
        return QStringLiteral("Endereço inválido ou protocolo não aceito (somente http e https).");
    case TransportFailure::HostNotFound:
        return QStringLiteral("Servidor %1 não encontrado.").arg(endpoint);
    case TransportFailure::ConnectionRefused:
        return QStringLiteral("Conexão recusada pelo servidor %1.").arg(endpoint);
    case TransportFailure::Timeout:
        return connected
            ? QStringLiteral("Tempo esgotado aguardando a resposta do servidor %1.").arg(endpoint)
            : QStringLiteral("Tempo esgotado ao conectar ao servidor %1.").arg(endpoint);
    case TransportFailure::Tls:
        return QStringLiteral("Falha na conexão segura (TLS) com o servidor %1: %2").arg(endpoint, detail);
    case TransportFailure::ConnectionDropped:
        return QStringLiteral("A conexão com o servidor %1 foi interrompida antes do fim da resposta.")
            .arg(endpoint);
    case TransportFailure::TooManyRedirects:
        return QStringLiteral("O servidor %1 redirecionou a requisição vezes demais.").arg(endpoint);
    case TransportFailure::TooLarge:
        return QStringLiteral("A resposta do servidor %1 passou do tamanho aceito (%2 bytes) e foi recusada.")
            .arg(endpoint)
            .arg(maxBody);
    case TransportFailure::Cancelled:
        return QStringLiteral("Requisição ao servidor %1 cancelada pelo usuário.").arg(endpoint);
    case TransportFailure::Other:
        break;
    }
    // None and Other both end here.
    return QStringLiteral("Falha na comunicação com o servidor %1: %2").arg(endpoint, detail);
}

QByteArray headerLine(const QString& name, const QString& value)
{
    // "Name;" is libcurl's notation for a header sent with an empty value; "Name:" would remove
    // the header instead.
    if (value.isEmpty())
        return QByteArray(name.toLatin1() + ';');
    return QByteArray(name.toLatin1() + ": " + value.toUtf8());
}

// Proxies from the environment stay in use, but never for the loopback.
QByteArray noProxyList()
{
    // The lower-case variable wins; the upper-case one is read only when it is empty or unset.
    QByteArray list = qgetenv("no_proxy");
    if (list.isEmpty())
        list = qgetenv("NO_PROXY");
    if (!list.isEmpty())
        list += ',';
    return list + "127.0.0.1,localhost,::1";
}

// The transfer in steps of at most 100 ms, asking the caller between them
// whether to wait on; a "no" (or an exception of its) cancels it.
CURLcode performAsking(CURL* curl, const std::function<bool()>& keepWaiting)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        // The return value concerns the multi handle only; the result of the transfer itself
        // arrives as a message once nothing is running.
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                    code = message->data.result;
            break;
        }
        // Stays false when the caller's function throws, so the loop ends normally and the multi
        // handle is still released below.
        bool goOn = false;
        try {
            goOn = keepWaiting();
        } catch (...) { }
        if (!goOn) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns earlier when the connection has something to do, so 100 ms is the longest pause
        // between two questions, not a delay on every step.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up; Send still reads
    // details from it and frees it later.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

// Transport, TLS, time-out and redirect options; the byte arrays must outlive the transfer.
void applySettings(CURL* curl, const HttpSettings& settings, bool secure, const QByteArray& caBundle,
    const QByteArray& noProxy)
{
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Another scheme fails with an unsupported protocol, which classify reports as InvalidUrl.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS once the first request used it.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "velmoro");

    // This is the lowest version accepted; newer ones may still be negotiated.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate be issued for the host name in the URL.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // When empty, libcurl's default certificate store is used.
    if (!caBundle.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.constData());

    // In this group, zero or less means the option is not set and libcurl's default holds.
    if (settings.ConnectTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.ConnectTimeoutMs));
    if (settings.TotalTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.TotalTimeoutMs));
    // Refuses a body whose announced length is too large before reading it; onBody counts the
    // bytes for answers that announce no length.
    if (settings.MaxBodyBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.MaxBodyBytes));
    if (settings.ReadTimeoutMs > 0) {
        // libcurl has no time-out for a single read, so this ends a transfer that stays below 1
        // byte per second for the given time.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Whole seconds, rounded up: 1500 ms gives 2499 / 1000 = 2 and 1 ms gives 1. Rounding down
        // would turn 1 ms into 0, which switches the check off.
        curl_easy_setopt(
            curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((settings.ReadTimeoutMs + 999) / 1000));
    }

    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, settings.FollowRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(settings.MaxRedirects));
    // By default libcurl turns a POST into a GET on 301 and 302; these bits keep it a POST with
    // its body. A 303 is not included and still leads to a GET.
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    // The user and password or the token are not passed on to another host that a redirect leads
    // to.
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
}

// The failure with a message that names only host and port. libcurl's own
// text can hold the URL, so it is used only for TLS, where it says what was
// wrong with the certificate, and with any credential masked.
HttpResponse failureOf(CURL* curl, CURLcode code, const char* errorBuffer, const QString& endpoint,
    const QStringList& secrets, const Transfer& transfer)
{
    // The flag comes first because libcurl's code for this case is only a write error.
    const TransportFailure failure = transfer.tooLarge ? TransportFailure::TooLarge : classify(code);
    curl_off_t connectTime = 0;
    // Stays 0 until a connection is made, which tells a time-out while connecting from one while
    // waiting for the answer.
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    QString detail = QString::fromUtf8(curl_easy_strerror(code));
    if (failure == TransportFailure::Tls && errorBuffer[0] != '\0') {
        detail = QString::fromUtf8(errorBuffer).trimmed();
        for (const QString& secret : secrets) {
            // Replacing an empty string would put the mask between all the characters of the
            // message.
            if (!secret.isEmpty())
                detail.replace(secret, QStringLiteral("***"));
        }
    }
    return HttpResponse::Failure(
        failure, failureMessage(failure, endpoint, connectTime > 0, detail, transfer.maxBody));
}

} // namespace

QString HttpMethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return QStringLiteral("GET");
    case HttpMethod::Post:
        return QStringLiteral("POST");
    case HttpMethod::Put:
        return QStringLiteral("PUT");
    case HttpMethod::Patch:
        return QStringLiteral("PATCH");
    case HttpMethod::Delete:
        return QStringLiteral("DELETE");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("GET");
}

HttpClient::HttpClient(HttpSettings settings)
    : settings_(std::move(settings))
{
    ensureCurlInitialised();
}

HttpClient::~HttpClient()
{
    ClearAuth();
}

void HttpClient::SetHeader(const QString& name, const QString& value)
{
    // all_of is true for an empty text, hence the separate test. simplified() keeps line breaks of
    // the refused name out of the message.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar))
        throw EInvalidRequest(
            QStringLiteral("Nome de cabeçalho HTTP inválido: \"%1\".").arg(name.simplified()));
    if (hasLineBreak(value))
        throw EInvalidRequest(QStringLiteral("O cabeçalho HTTP \"%1\" contém quebra de linha.").arg(name));
    // Both checks come before this, so a refused header leaves the earlier one in place. Names
    // match without regard to case: setting "accept" replaces "Accept".
    RemoveHeader(name);
    headers_.append({name, value});
}

void HttpClient::RemoveHeader(const QString& name)
{
    headers_.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void HttpClient::SetBasicAuth(const QString& user, const QString& password)
{
    ClearAuth();
    auth_ = Auth::Basic;
    user_ = user;
    secret_ = password;
}

void HttpClient::SetBearerToken(const QString& token)
{
    // The token goes unencoded into a header line. It is checked before ClearAuth, so a refused
    // token leaves the current sign-in as it was.
    if (hasLineBreak(token))
        throw EInvalidRequest(QStringLiteral("O token de autenticação contém quebra de linha."));
    ClearAuth();
    auth_ = Auth::Bearer;
    secret_ = token;
}

// Also runs before each new sign-in, so a user name from Basic does not remain beside a bearer
// token.
void HttpClient::ClearAuth()
{
    secret_.clear();
    user_.clear();
    auth_ = Auth::None;
}

// The settings given to the constructor stay.
void HttpClient::Reset()
{
    headers_.clear();
    ClearAuth();
}

// Builds everything on a new handle, so no option of one call reaches the next. A URL with a space
// or line break returns a failure, while a line break in the content type throws.
HttpResponse HttpClient::Send(
    HttpMethod method, const QString& url, const QByteArray& body, const QString& contentType) const
{
    const QString endpoint = endpointOf(url);
    if (hasLineBreak(url) || url.contains(u' '))
        return HttpResponse::Failure(
            TransportFailure::InvalidUrl, failureMessage(TransportFailure::InvalidUrl, endpoint, false, {}));
    if (hasLineBreak(contentType))
        throw EInvalidRequest(QStringLiteral("O tipo de conteúdo contém quebra de linha."));

    EasyHandle easy;
    if (!easy.curl)
        return HttpResponse::Failure(TransportFailure::Other,
            failureMessage(TransportFailure::Other, endpoint, false, QStringLiteral("libcurl")));
    CURL* curl = easy.curl;
    Transfer transfer;
    transfer.maxBody = settings_.MaxBodyBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    const QByteArray urlBytes = url.toUtf8();
    // Decides in applySettings whether redirects may go to plain http.
    const bool secure = url.startsWith(u"https:", Qt::CaseInsensitive);
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    const QByteArray caBundle = settings_.CaBundle.toLocal8Bit();
    const QByteArray noProxy = noProxyList();
    applySettings(curl, settings_, secure, caBundle, noProxy);
    // Starts out zeroed, so failureOf can tell by its first character whether libcurl wrote a
    // text.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const QByteArray user = user_.toUtf8();
    const QByteArray secret = secret_.toUtf8();
    if (auth_ == Auth::Basic) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    } else if (auth_ == Auth::Bearer) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BEARER));
        curl_easy_setopt(curl, CURLOPT_XOAUTH2_BEARER, secret.constData());
    }

    HeaderList headerList;
    bool typeSet = !contentType.isEmpty();
    for (const auto& [name, value] : headers_) {
        const bool isType = name.compare(u"Content-Type", Qt::CaseInsensitive) == 0;
        // The content type passed to Send wins over a stored header, which is left out so that the
        // type is not sent twice.
        if (isType && !contentType.isEmpty())
            continue;
        typeSet = typeSet || isType;
        headerList.append(headerLine(name, value));
    }
    // POST, PUT and PATCH count as having a body even when it is empty, so a length of 0 is sent;
    // GET and DELETE do so only when there are bytes.
    const bool sendsBody = method == HttpMethod::Post || method == HttpMethod::Put
        || method == HttpMethod::Patch || !body.isEmpty();
    if (!contentType.isEmpty())
        headerList.append("Content-Type: " + contentType.toUtf8());
    else if (sendsBody && !typeSet)
        headerList.append("Content-Type:"); // no form type made up by libcurl
    headerList.append("Expect:"); // no wait for "100 Continue"
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.list);

    const QByteArray methodName = HttpMethodName(method).toLatin1();
    if (sendsBody) {
        // The size must be set before the copy: libcurl then takes exactly that many bytes, where
        // it would otherwise stop at the first NUL.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
        // The body options make the request a POST, so for the other methods only the name on the
        // request line is changed.
        if (method != HttpMethod::Post)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName.constData());
    } else {
        // Without a body the request runs as a GET, and DELETE again only changes the name.
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        if (method != HttpMethod::Get)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName.constData());
    }

    // Without a write function libcurl would print the body to standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

    // Without KeepWaiting the calling thread blocks until the transfer ends or a time-out strikes.
    const CURLcode code
        = settings_.KeepWaiting ? performAsking(curl, settings_.KeepWaiting) : curl_easy_perform(curl);
    // A status such as 404 or 500 is not an error here: libcurl still returns CURLE_OK, and the
    // caller finds the status in the answer.
    if (code != CURLE_OK)
        return failureOf(curl, code, errorBuffer, endpoint, {secret_}, transfer);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A transfer can end well without any HTTP status; it counts as a failure, so an answer never
    // carries status 0.
    if (status == 0)
        return HttpResponse::Failure(TransportFailure::Other,
            failureMessage(
                TransportFailure::Other, endpoint, true, QStringLiteral("resposta sem status HTTP")));
    return HttpResponse::Answer(static_cast<int>(status), transfer.reason, transfer.headers, transfer.body);
}

} // namespace net
