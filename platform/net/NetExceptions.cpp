/*
 * Passes each error's message to the ENetError base and keeps the details that handlers read.
 */
#include "net/NetExceptions.h"

#include <utility>

namespace net {

ETransportError::ETransportError(TransportFailure failure, QString message)
    : ENetError(std::move(message))
    , failure_(failure)
{ }

EHttpStatusError::EHttpStatusError(int status, QByteArray body, QString message)
    : ENetError(std::move(message))
    , status_(status)
    , body_(std::move(body))
{ }

// The base is initialised first, so it copies faultString; moving it there would leave
// faultString_ empty.
ESoapFault::ESoapFault(QString faultCode, QString faultString)
    : ENetError(faultString)
    , faultCode_(std::move(faultCode))
    , faultString_(std::move(faultString))
{ }

} // namespace net
