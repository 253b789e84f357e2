/*
 * Keeps each message both as QString and as UTF-8 bytes, because what() returns a pointer into
 * storage that must outlive the call; whatever changes the message has to refresh both.
 */
#include "rtl/Exceptions.h"

#include <utility>

namespace rtl {

Exception::Exception(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{ }

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message)
{
    message_ = message;
    utf8_ = message_.toUtf8();
}

const char* Exception::what() const noexcept
{
    return utf8_.constData();
}

EAbort::EAbort()
    : Exception(QStringLiteral("Operation aborted"))
{ }

void Abort()
{
    throw EAbort();
}

EDatabaseError::EDatabaseError(QString message, QString sqlState)
    : Exception(std::move(message))
    , sqlState_(std::move(sqlState))
{ }

} // namespace rtl
