#include "data/CustomConnection.h"

#include "data/DataSet.h"
#include "lang/DataMessages.h"
#include "rtl/Exceptions.h"

namespace data {

TCustomConnection::TCustomConnection(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{ }

TCustomConnection::~TCustomConnection()
{
    // The datasets keep no session of their own; they must not outlive it open.
    for (const QPointer<TDataSet>& d : dataSets_) {
        if (d)
            d->CloseQuietly();
    }
}

void TCustomConnection::SetConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void TCustomConnection::Open()
{
    if (session_) {
        if (session_->Alive())
            return;
        // A lost connection stays lost until its owner closes it and
        // connects again: connecting by itself would let what was pending
        // on the lost one vanish without a word.
        session_->CheckAlive();
        return;
    }
    if (BeforeConnect)
        BeforeConnect(this);
    adopt(CreateSession());
    if (AfterConnect)
        AfterConnect(this);
}

void TCustomConnection::AttachSession(std::unique_ptr<PgSession> session)
{
    adopt(std::move(session));
}

void TCustomConnection::adopt(std::unique_ptr<PgSession> session)
{
    session_ = std::move(session);
    session_->SetLockTimeoutMs(lockTimeoutMs_);
    inTransaction_ = false;
}

void TCustomConnection::SetLockTimeoutMs(int ms)
{
    lockTimeoutMs_ = ms;
    if (session_ && session_->Alive())
        session_->SetLockTimeoutMs(ms);
}

void TCustomConnection::Close()
{
    CloseDataSets();
    if (!session_)
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    // Work the loss took that no call has told of yet is told once, by the
    // new session's first StartTransaction or Commit; a loss already told
    // leaves nothing behind, and the new session starts clean. Alive reads
    // what the server sent, so that a loss no call has met yet is seen.
    const bool lost = !session_->Alive() && (session_->LostPendingWork() || inTransaction_);
    if (lost && !session_->LossReported())
        lostPendingWork_ = true;
    session_.reset();
    inTransaction_ = false;
    if (AfterDisconnect)
        AfterDisconnect(this);
}

void TCustomConnection::CloseDataSets()
{
    const QList<QPointer<TDataSet>> open = dataSets_;
    for (const QPointer<TDataSet>& d : open) {
        if (d)
            d->Close();
    }
    dataSets_.removeIf([](const QPointer<TDataSet>& d) { return !d || !d->Active(); });
}

QList<TDataSet*> TCustomConnection::DataSets() const
{
    QList<TDataSet*> list;
    for (const QPointer<TDataSet>& d : dataSets_) {
        if (d && d->Active())
            list.append(d.data());
    }
    return list;
}

void TCustomConnection::RegisterDataSet(TDataSet* dataSet)
{
    for (const QPointer<TDataSet>& d : dataSets_) {
        if (d == dataSet)
            return;
    }
    dataSets_.append(dataSet);
}

void TCustomConnection::UnregisterDataSet(TDataSet* dataSet)
{
    dataSets_.removeIf([dataSet](const QPointer<TDataSet>& d) { return !d || d == dataSet; });
}

PgSession& TCustomConnection::Session()
{
    if (!session_)
        throw rtl::EDatabaseError(
            lang::DataMessage(lang::TDataMessage::DatabaseNotConnected).arg(DisplayName()),
            QStringLiteral("08003"));
    return *session_;
}

QString TCustomConnection::DisplayName() const
{
    return Name();
}

void TCustomConnection::StartTransaction()
{
    if (inTransaction_)
        throw rtl::EDatabaseError(
            lang::DataMessage(lang::TDataMessage::TransactionActive).arg(DisplayName()));
    if (lostPendingWork_)
        raiseLostWork();
    Session().Begin();
    inTransaction_ = true;
}

void TCustomConnection::Commit()
{
    inTransaction_ = false;
    if (lostPendingWork_)
        raiseLostWork();
    Session().Commit();
}

void TCustomConnection::raiseLostWork()
{
    // What was written since the reconnect belongs to the transaction whose
    // start was lost: none of it is kept. Told once, the session is clean.
    lostPendingWork_ = false;
    if (session_ && session_->Alive()) {
        try {
            session_->Rollback();
        } catch (const rtl::EDatabaseError&) {
            // The loss is the error to report.
        }
    }
    throw rtl::EDatabaseError(
        lang::DataMessage(lang::TDataMessage::PendingWorkLost), QStringLiteral("08006"));
}

void TCustomConnection::Rollback()
{
    inTransaction_ = false;
    lostPendingWork_ = false;
    Session().Rollback();
}

} // namespace data
