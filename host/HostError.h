#pragma once

#include <QString>

#include <stdexcept>

namespace host {

// A failure of the host itself (settings, session, loading a plug-in), with a
// text the main window can show as it is.
class HostError : public std::runtime_error
{
public:
    explicit HostError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

} // namespace host
