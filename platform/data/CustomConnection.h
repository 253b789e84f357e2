#pragma once

#include "data/PgSession.h"
#include "rtl/Component.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace data {

class TDataSet;

// What TDatabase (BDE) and TFDConnection (FireDAC) share: a session that is
// attached or connected, the datasets open on it, connect events and the
// transaction calls. The subclasses decide how to connect and how
// transactions behave.
class TCustomConnection : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TCustomConnection(rtl::TComponent* owner = nullptr);
    ~TCustomConnection() override;

    QObject* AsQObject() override { return this; }

    // False once the connection is lost (the server ended it, the network
    // went), not only after Close.
    bool Connected() const { return session_ && session_->Alive(); }
    // The session is lost and a call has raised its loss already: the user
    // was told, and a caller need not tell it again.
    bool LossTold() const { return session_ && !session_->Alive() && session_->LossReported(); }
    void SetConnected(bool connected);
    // A real connect with the connection's own parameters; AfterConnect runs.
    // A lost connection (own or attached) raises its loss, here and on every
    // call, until the owner closes it and connects again.
    void Open();
    // Closes every dataset open on it, then the session (an attached handle
    // is only forgotten, never closed).
    void Close();
    void CloseDataSets();

    QList<TDataSet*> DataSets() const;
    int DataSetCount() const { return int(DataSets().size()); }

    // The framework's transaction flag on top of the session. StartTransaction
    // raises at once on a connection lost a moment ago. A loss is told once:
    // when a call on the lost session raised it, the session opened after
    // Close and Open starts clean. When none did (the owner closed the lost
    // connection without a word of it), the new session's first
    // StartTransaction or Commit raises that the pending work was lost (and
    // rolls back what was written since the reconnect): a transaction whose
    // start was lost never commits. Rollback lets it go.
    virtual void StartTransaction();
    virtual void Commit();
    virtual void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // How long a statement waits for a row another session holds before it
    // fails with "the record is in use"; 0 waits for ever.
    int LockTimeoutMs() const { return lockTimeoutMs_; }
    void SetLockTimeoutMs(int ms);

    // The open session; raises EDatabaseError when not connected.
    PgSession& Session();
    // The open session, or nullptr.
    PgSession* SessionOrNull() const { return session_.get(); }

    rtl::TNotifyEvent BeforeConnect;
    rtl::TNotifyEvent AfterConnect;
    rtl::TNotifyEvent BeforeDisconnect;
    rtl::TNotifyEvent AfterDisconnect;

    // Open datasets announce themselves, so that Close can close them.
    void RegisterDataSet(TDataSet* dataSet);
    void UnregisterDataSet(TDataSet* dataSet);

protected:
    virtual std::unique_ptr<PgSession> CreateSession() = 0;
    // Takes over an attached session: no connect events run.
    void AttachSession(std::unique_ptr<PgSession> session);
    // The name used in messages.
    virtual QString DisplayName() const;

    bool inTransaction_ = false;

private:
    bool lostPendingWork_ = false;
    void adopt(std::unique_ptr<PgSession> session);
    [[noreturn]] void raiseLostWork();

    std::unique_ptr<PgSession> session_;
    QList<QPointer<TDataSet>> dataSets_;
    int lockTimeoutMs_ = PgSession::DefaultLockTimeoutMs;
};

} // namespace data
