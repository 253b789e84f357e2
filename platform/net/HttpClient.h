#pragma once

#include "net/HttpResponse.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace net {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

// "GET", "POST", ...
QString HttpMethodName(HttpMethod method);

// Time-outs in milliseconds; 0 leaves that limit off.
struct HttpSettings
{
    int ConnectTimeoutMs = 10000;
    // Whole request, connection and answer included.
    int TotalTimeoutMs = 0;
    // Longest wait with no byte received; libcurl counts whole seconds, so it is rounded up.
    int ReadTimeoutMs = 0;
    // Largest answer body kept, in bytes; 0 takes any. A larger one (declared
    // or received) ends the transfer as TransportFailure::TooLarge.
    qint64 MaxBodyBytes = 0;
    bool FollowRedirects = true;
    int MaxRedirects = 5;
    // File of trusted certificates; empty takes the system's store.
    QString CaBundle;
    // Called while the request waits, about every 100 ms; false cancels it,
    // and it fails with TransportFailure::Cancelled.
    std::function<bool()> KeepWaiting;
};

// A blocking HTTP(S) client on libcurl. TLS 1.2 at least with the peer and its
// host name verified; on a redirect POST stays POST (301, 302) and credentials
// are sent only to the host, port and scheme first asked. Each Send uses a new
// connection, so nothing of one request leaks into the next.
class HttpClient
{
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpSettings& Settings() const { return settings_; }
    void SetSettings(const HttpSettings& settings) { settings_ = settings; }

    // Sets a request header, replacing one of the same name (case-insensitive).
    // Throws EInvalidRequest for a name that is not an HTTP token or a CR, LF or
    // NUL in the name or value.
    void SetHeader(const QString& name, const QString& value);
    void RemoveHeader(const QString& name);
    const HttpHeaders& RequestHeaders() const { return headers_; }

    // Basic authentication, sent with the first request without waiting for a challenge.
    void SetBasicAuth(const QString& user, const QString& password);
    // OAuth2 bearer token (libcurl's own option). Throws EInvalidRequest on CR/LF.
    void SetBearerToken(const QString& token);
    void ClearAuth();
    // Headers and authentication back to none.
    void Reset();

    // Sends one request. Never throws for a failed request: a transport failure
    // or an error status is in the response (HttpResponse::Check raises them).
    // POST, PUT and PATCH always send the body; GET and DELETE only a non-empty one.
    HttpResponse Send(HttpMethod method, const QString& url, const QByteArray& body = {},
        const QString& contentType = {}) const;

    HttpResponse Get(const QString& url) const { return Send(HttpMethod::Get, url); }
    HttpResponse Post(const QString& url, const QByteArray& body, const QString& contentType) const
    {
        return Send(HttpMethod::Post, url, body, contentType);
    }
    HttpResponse Put(const QString& url, const QByteArray& body, const QString& contentType) const
    {
        return Send(HttpMethod::Put, url, body, contentType);
    }
    HttpResponse Patch(const QString& url, const QByteArray& body, const QString& contentType) const
    {
        return Send(HttpMethod::Patch, url, body, contentType);
    }
    HttpResponse Delete(
        const QString& url, const QByteArray& body = {}, const QString& contentType = {}) const
    {
        return Send(HttpMethod::Delete, url, body, contentType);
    }

private:
    enum class Auth { None, Basic, Bearer };

    HttpSettings settings_;
    HttpHeaders headers_;
    Auth auth_ = Auth::None;
    QString user_;
    QString secret_; // password or token; never logged nor put in a message
};

} // namespace net
