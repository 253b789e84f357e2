#pragma once

#include <QString>

namespace lang {

// The interface language of the workstation, numbered as the dispatcher's
// (1 Portuguese, 2 Spanish, 3 English): Spanish or English when the
// system's locale says so, Portuguese otherwise.
int WorkstationLanguage();

// The data layer's messages that reach the user.
enum class TDataMessage {
    ConnectionLost,
    NothingCommitted,
    CommitAnswerLost,
    NotConnected,
    CannotConnect,
    TransactionFailed,
    UnitUndone,
    DatabaseNotConnected, // %1: the database's name
    TransactionActive, // %1: the database's name
    TextWithNul,
    PendingWorkLost,
    WindowClosedAfterLoss,
    ConnectionLostAdvice, // what to do after a loss: a sentence with its full stop
    CommitAnswerLostAdvice, // the same when the commit's answer was lost
};

// The message in the workstation's language.
QString DataMessage(TDataMessage message);
// The same in a given language; an unknown one gives Portuguese.
QString DataMessageIn(TDataMessage message, int language);

} // namespace lang
