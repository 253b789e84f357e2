#pragma once

#include <QString>

#include <exception>

namespace rtl {

// Base of every error the system raises; Message is what a user reads.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    ~Exception() override;

    const QString& Message() const { return message_; }
    void SetMessage(const QString& message);
    const char* what() const noexcept override;
    // The Delphi class name ("Exception", "EAbort", ...), for messages and tests.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent exception: unwinds the current action and is shown by nobody.
class EAbort : public Exception
{
public:
    EAbort();
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

[[noreturn]] void Abort();

class EConvertError : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

class EVariantError : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EVariantError"); }
};

// A database failure: the server's message, and its SQLSTATE when it gave one.
// Statement is the failing statement's text for the developer, with its
// parameters as names: bound values never go into it. Technical is what the
// developer needs beside a message written for the user (the server's or
// the client library's own words), empty when the message says it all.
class EDatabaseError : public Exception
{
public:
    explicit EDatabaseError(QString message, QString sqlState = {});
    const QString& SqlState() const { return sqlState_; }
    const QString& Statement() const { return statement_; }
    void SetStatement(const QString& statement) { statement_ = statement; }
    const QString& Technical() const { return technical_; }
    void SetTechnical(const QString& technical) { technical_ = technical; }
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }

private:
    QString sqlState_;
    QString statement_;
    QString technical_;
};

} // namespace rtl
