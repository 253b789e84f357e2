#pragma once

#include "rtl/Exceptions.h"

#include <QByteArray>
#include <QString>

namespace net {

// How a request failed before any HTTP answer could be read.
enum class TransportFailure {
    None,
    InvalidUrl,
    HostNotFound,
    ConnectionRefused,
    Timeout,
    Tls,
    ConnectionDropped,
    TooManyRedirects,
    // The answer's body passed HttpSettings::MaxBodyBytes.
    TooLarge,
    // The caller's KeepWaiting said no.
    Cancelled,
    Other,
};

// Base of the errors of this layer.
class ENetError : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ENetError"); }
};

// A request that the client refuses to build (CR/LF in a header, a bad path value).
class EInvalidRequest : public ENetError
{
public:
    using ENetError::ENetError;
    QString ClassName() const override { return QStringLiteral("EInvalidRequest"); }
};

// No answer came: refused, timed out, TLS failure, dropped connection.
class ETransportError : public ENetError
{
public:
    ETransportError(TransportFailure failure, QString message);
    TransportFailure Failure() const { return failure_; }
    QString ClassName() const override { return QStringLiteral("ETransportError"); }

private:
    TransportFailure failure_;
};

// The server answered with a status outside 200..299; the body is the service's error text.
class EHttpStatusError : public ENetError
{
public:
    EHttpStatusError(int status, QByteArray body, QString message);
    int Status() const { return status_; }
    const QByteArray& Body() const { return body_; }
    QString ClassName() const override { return QStringLiteral("EHttpStatusError"); }

private:
    int status_;
    QByteArray body_;
};

// An answer that could not be read (not XML, no SOAP body, missing element).
class EInvalidResponse : public ENetError
{
public:
    using ENetError::ENetError;
    QString ClassName() const override { return QStringLiteral("EInvalidResponse"); }
};

// A SOAP Fault; the message is the fault's text.
class ESoapFault : public ENetError
{
public:
    ESoapFault(QString faultCode, QString faultString);
    const QString& FaultCode() const { return faultCode_; }
    const QString& FaultString() const { return faultString_; }
    QString ClassName() const override { return QStringLiteral("ESoapFault"); }

private:
    QString faultCode_;
    QString faultString_;
};

} // namespace net
