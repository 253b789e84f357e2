#pragma once

#include "support/fakes/FakeAnswer.h"
#include "support/fakes/RecordedRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace testsupport {

// An HTTP server on 127.0.0.1 and a free port, serving from its own thread
// from construction to destruction. It records every request and answers
// from routes that tests or the service fakes set; on top of the routes it can
// answer slowly, drop the connection, or answer every request with an error.
class FakeServer
{
public:
    // Captures of the route's pattern; [0] is the whole path.
    using Handler = std::function<FakeAnswer(const RecordedRequest&, const QStringList& captures)>;

    // Https serves TLS with a self-signed certificate made for 127.0.0.1.
    enum class Scheme { Http, Https };

    explicit FakeServer(Scheme scheme = Scheme::Http);
    virtual ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for a TLS fake)
    QString baseUrl() const;
    // The TLS fake's certificate (PEM), for a client that is to trust it; empty for http.
    const QByteArray& certificatePem() const { return certificatePem_; }
    QString url(const QString& pathAndQuery) const { return baseUrl() + pathAndQuery; }

    // A route for a method ("" for any) and a path pattern (a regular
    // expression over the decoded path, matched whole). Routes set later win.
    void on(const QString& method, const QString& pathPattern, Handler handler);
    void on(const QString& method, const QString& pathPattern, const FakeAnswer& answer);
    // Answers with a redirect to location (another fake's URL, for instance).
    void redirect(const QString& method, const QString& path, const QString& location, int status = 302);

    // Behaviour of every following answer, whatever the route.
    void setDelay(int ms);
    void setDropConnection(bool drop);
    // Every following request gets this answer instead of the route's.
    void failWith(const FakeAnswer& answer);
    void clearFailure();

    QList<RecordedRequest> requests() const;
    int requestCount() const;
    // The newest request; fails the test when there is none.
    RecordedRequest lastRequest() const;
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests();

protected:
    // Derived fakes call it first in their destructors, so that no request
    // reaches their handlers while their members go.
    void stop();
    // Guards the fake's state; handlers run while it is held.
    std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex_); }

private:
    struct Route
    {
        QString method;
        QString pattern;
        Handler handler;
    };

    void serve(const httplib::Request& req, httplib::Response& res);
    FakeAnswer dispatch(const RecordedRequest& request);
    void waitFor(int ms);
    bool stopping();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    Scheme scheme_;
    QByteArray certificatePem_;

    mutable std::recursive_mutex mutex_;
    QList<Route> routes_;
    QList<RecordedRequest> requests_;
    int delayMs_ = 0;
    bool drop_ = false;
    std::optional<FakeAnswer> failure_;

    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

} // namespace testsupport
