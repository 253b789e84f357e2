/*
 * Runs an httplib server on its own thread and answers requests from scripted routes. serve() is
 * the one callback for the registered methods: it converts the request, lets dispatch() log it and
 * choose an answer under the state lock, then waits and writes the body with that lock released. A
 * second mutex and a condition variable carry only the stopping flag, so stop() can cut short
 * delays and slow bodies. Construction returns once the accept loop runs, and stop() must finish
 * before anything the handlers use is destroyed.
 */
#include "support/fakes/FakeServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QString& s)
{
    return s.toStdString();
}

// path arrives already decoded by httplib, while target is kept as sent; rawQuery is cut from
// target so that the original encoding stays visible.
RecordedRequest record(const httplib::Request& req)
{
    RecordedRequest r;
    r.method = fromStd(req.method);
    r.path = fromStd(req.path);
    r.target = fromStd(req.target);
    if (const qsizetype q = r.target.indexOf(u'?'); q >= 0)
        r.rawQuery = r.target.mid(q + 1);
    // Query pairs in the order sent (httplib keeps them in a sorted multimap).
    for (const QString& pair : r.rawQuery.split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" splits: "a=b=c" gives key a and value "b=c". A pair without one is a
        // key with an empty value.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        // Decoding comes after the split, so %26 or %3D inside a value is not taken for a
        // separator. The flag also turns "+" into a space.
        auto decode = [](const QString& s) { return fromStd(httplib::detail::decode_url(toStd(s), true)); };
        r.params.append({decode(key), decode(value)});
    }
    for (const auto& [name, value] : req.headers)
        r.headers.append({fromStd(name), fromStd(value)});
    r.body = QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size()));
    return r;
}

// A TLS server whose certificate (EC P-256, self-signed, valid a day) names
// only the IP address 127.0.0.1.
std::unique_ptr<httplib::Server> tlsServer(QByteArray& certificatePem)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // X.509 counts versions from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour back keeps the certificate valid for a client whose clock is slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("velmoro fake"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // A client that connects by address checks the IP entry in the alternative names. CA:TRUE lets
    // the self-signed certificate act as its own trust anchor.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
             std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after the last change, because the signature covers the names, dates and
    // extensions set above.
    X509_sign(cert, key, EVP_sha256());

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the bytes are copied before BIO_free.
    certificatePem = QByteArray(data, static_cast<qsizetype>(size));
    BIO_free(bio);

    // The server's TLS context keeps its own references to certificate and key, so the local ones
    // can be released right after.
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid())
        throw std::runtime_error("fake server: TLS set-up failed");
    return server;
}

} // namespace

FakeServer::FakeServer(Scheme scheme)
    : scheme_(scheme)
{
    if (scheme == Scheme::Https)
        server_ = tlsServer(certificatePem_);
    else
        server_ = std::make_unique<httplib::Server>();
    auto serve = [this](const httplib::Request& req, httplib::Response& res) { this->serve(req, res); };
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    server_->Put(".*", serve);
    server_->Patch(".*", serve);
    server_->Delete(".*", serve);
    server_->Options(".*", serve);
    // Binding before the thread starts makes the port known at once; it does not change later, so
    // port() needs no lock.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("fake server: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs; the socket already listens meanwhile.
    while (!server_->is_running())
        std::this_thread::yield();
}

FakeServer::~FakeServer()
{
    stop();
}

// Sets the flag first, so that waiting handlers wake and body providers give up; otherwise the
// join could last as long as the longest delay. A second call, as from a derived and then the base
// destructor, finds no joinable thread and does nothing more.
void FakeServer::stop()
{
    {
        std::lock_guard guard(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (server_)
        server_->stop();
    if (thread_.joinable())
        thread_.join();
}

QString FakeServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme_ == Scheme::Https ? u"https" : u"http").arg(port_);
}

void FakeServer::on(const QString& method, const QString& pathPattern, Handler handler)
{
    auto guard = lock();
    // dispatch() takes the first match, so putting new routes in front lets a test override what a
    // fake's constructor set.
    routes_.prepend({method, pathPattern, std::move(handler)});
}

void FakeServer::on(const QString& method, const QString& pathPattern, const FakeAnswer& answer)
{
    on(method, pathPattern, [answer](const RecordedRequest&, const QStringList&) { return answer; });
}

void FakeServer::redirect(const QString& method, const QString& path, const QString& location, int status)
{
    FakeAnswer answer = FakeAnswer::text(status, {});
    answer.headers.append({QStringLiteral("Location"), location});
    on(method, QRegularExpression::escape(path), answer);
}

void FakeServer::setDelay(int ms)
{
    auto guard = lock();
    delayMs_ = ms;
}

void FakeServer::setDropConnection(bool drop)
{
    auto guard = lock();
    drop_ = drop;
}

void FakeServer::failWith(const FakeAnswer& answer)
{
    auto guard = lock();
    failure_ = answer;
}

void FakeServer::clearFailure()
{
    auto guard = lock();
    failure_.reset();
}

QList<RecordedRequest> FakeServer::requests() const
{
    auto guard = lock();
    // The caller gets its own list, which later requests do not alter.
    return requests_;
}

int FakeServer::requestCount() const
{
    auto guard = lock();
    return static_cast<int>(requests_.size());
}

RecordedRequest FakeServer::lastRequest() const
{
    auto guard = lock();
    // EXPECT records the failure and carries on, so a value must still be returned: an empty
    // request.
    EXPECT_FALSE(requests_.isEmpty()) << "the fake service got no request";
    return requests_.isEmpty() ? RecordedRequest() : requests_.last();
}

QList<RecordedRequest> FakeServer::requestsTo(const QString& path) const
{
    auto guard = lock();
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : requests_) {
        // Compares the decoded path exactly, without the query.
        if (r.path == path)
            found.append(r);
    }
    return found;
}

void FakeServer::clearRequests()
{
    auto guard = lock();
    requests_.clear();
}

FakeAnswer FakeServer::dispatch(const RecordedRequest& request)
{
    auto guard = lock();
    // Logged before an answer is chosen, so requests that end in a 404 or a forced failure count
    // too.
    requests_.append(request);
    FakeAnswer answer;
    if (failure_) {
        answer = *failure_;
    } else {
        answer = FakeAnswer::text(404, {});
        for (const Route& route : routes_) {
            if (!route.method.isEmpty() && route.method.compare(request.method, Qt::CaseInsensitive) != 0)
                continue;
            // Anchoring makes the pattern cover the whole path: "/a" does not match "/a/b".
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(route.pattern));
            const QRegularExpressionMatch match = pattern.match(request.path);
            if (match.hasMatch()) {
                answer = route.handler(request, match.capturedTexts());
                break;
            }
        }
    }
    // The longer delay wins, they are not added: 200 ms from the route and 500 from setDelay give
    // 500.
    answer.delayMs = std::max(answer.delayMs, delayMs_);
    answer.drop = answer.drop || drop_;
    return answer;
}

bool FakeServer::stopping()
{
    std::unique_lock guard(stopMutex_);
    return stopping_;
}

void FakeServer::waitFor(int ms)
{
    std::unique_lock guard(stopMutex_);
    // The predicate ignores spurious wake-ups and returns at once when stopping was set before the
    // wait began.
    stopped_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void FakeServer::serve(const httplib::Request& req, httplib::Response& res)
{
    // The state lock is free again after this call, so a test can read requests or change settings
    // during the delay.
    const FakeAnswer answer = dispatch(record(req));
    if (answer.delayMs > 0)
        waitFor(answer.delayMs);

    res.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        res.set_header(toStd(name), toStd(value));
    const std::string body(answer.body.constData(), static_cast<size_t>(answer.body.size()));
    const std::string type = toStd(answer.contentType);
    // The body modes exclude each other in this order: repeating, then dripping, then dropping.
    if (answer.repeatUpToBytes > 0) {
        res.set_chunked_content_provider(type,
            [this, body, limit = size_t(answer.repeatUpToBytes)](size_t offset, httplib::DataSink& sink) {
                // Returning false breaks off the transfer. An empty body would never move offset
                // towards the limit.
                if (stopping() || body.empty())
                    return false;
                // The body is written whole each time, so the total can pass the limit: 4 bytes
                // with a limit of 10 go out at offsets 0, 4 and 8, and 12 bytes are sent.
                if (offset >= limit) {
                    sink.done();
                    return true;
                }
                return sink.write(body.data(), body.size());
            });
    } else if (answer.dripMs > 0) {
        res.set_content_provider(body.size(), type,
            [this, body, ms = answer.dripMs](size_t offset, size_t, httplib::DataSink& sink) {
                if (stopping())
                    return false;
                waitFor(ms);
                // One byte per wait: 100 bytes at 20 ms take about two seconds.
                return sink.write(body.data() + offset, 1);
            });
    } else if (answer.drop) {
        // Promise more than is sent, so the client sees the connection end early.
        const std::string part = body.substr(0, body.size() / 2);
        // With a 10-byte body, 74 bytes are announced and 5 sent before false ends the transfer.
        res.set_content_provider(
            body.size() + 64, type, [part](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0 && !part.empty())
                    sink.write(part.data(), part.size());
                return false;
            });
    } else if (!body.empty() || answer.status != 204) {
        // Reached by empty bodies as well, unless the status is 204, which must not carry content.
        res.set_content(body, type);
    }
}

} // namespace testsupport
