#include "data/PgCursor.h"

#include "data/OracleTranslator.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

namespace data {

PgCursor::PgCursor(PgSession& session)
    : session_(&session)
    , name_("velmoro_c" + QByteArray::number(quintptr(this), 16))
{ }

PgCursor::~PgCursor()
{
    try {
        close(true);
    } catch (const rtl::Exception&) {
        // A cursor that cannot be closed goes with its transaction.
    }
}

bool PgCursor::CanRead(const TranslatedSql& sql)
{
    return sql.CursorRead;
}

PgResultPtr PgCursor::Open(const TranslatedSql& sql, const std::vector<rtl::Variant>& values, int batch)
{
    batch_ = std::max(1, batch);
    next_ = batch_;
    TranslatedSql declare = sql;
    declare.NumberedUtf8 = "DECLARE " + name_ + " NO SCROLL CURSOR FOR " + sql.NumberedUtf8;
    // The declaration and the first batch in one round trip; a failure has
    // undone both.
    PgResultPtr first = session_->DeclareCursor(declare, values, fetchOf(batch_), ownTransaction_);
    open_ = true;
    generation_ = session_->Generation();
    try {
        if (PQntuples(first.get()) < batch_) {
            close(true);
        } else {
            sendAhead();
            session_->SetPendingRead(this);
        }
        return first;
    } catch (...) {
        try {
            close(false);
        } catch (const rtl::Exception&) {
            // The first error is the one to report.
        }
        throw;
    }
}

PgResultPtr PgCursor::fetchStatement(const QByteArray& sql)
{
    // In the cursor's own transaction a failed fetch ends it all, so it
    // needs no savepoint; in the caller's it must not undo the caller's work.
    return ownTransaction_ ? session_->ExecuteInOwnTransaction(sql)
                           : session_->Execute(sql, {}, TStatementKind::Read);
}

QByteArray PgCursor::fetchOf(int rows) const
{
    return "FETCH FORWARD " + (rows < 0 ? QByteArray("ALL") : QByteArray::number(rows)) + " FROM " + name_;
}

void PgCursor::grow()
{
    // Batches of a few hundred kilobytes: larger ones no longer arrive while
    // the caller works on the last one, and the caller waits for each.
    next_ = std::min(next_ * 2, batch_ * 4);
}

void PgCursor::sendAhead()
{
    // The server reads the next batch while the caller works on this one.
    // Only in the cursor's own transaction: in the caller's, each fetch
    // keeps its savepoint.
    if (!ownTransaction_ || !open_)
        return;
    aheadRows_ = next_;
    grow();
    session_->SendInOwnTransaction(fetchOf(aheadRows_));
    ahead_ = true;
}

void PgCursor::fetch(int rows)
{
    // Off the session while it runs the fetch, which would otherwise finish it.
    session_->ClearPendingRead(this);
    int asked = 0;
    PgResultPtr r;
    try {
        if (ahead_) {
            ahead_ = false;
            asked = aheadRows_;
            r = session_->ReceiveInOwnTransaction();
        } else {
            asked = rows < 0 ? -1 : std::max(rows, next_);
            grow();
            r = fetchStatement(fetchOf(asked));
        }
    } catch (const rtl::EDatabaseError& e) {
        error_ = e.Message();
        errorState_ = e.SqlState();
        try {
            close(false);
        } catch (const rtl::Exception&) {
            // The fetch's error is the one to report.
        }
        return;
    }
    const int read = PQntuples(r.get());
    if (read > 0)
        waiting_.push_back(r);
    if (asked < 0 || read < asked) {
        close(true);
        return;
    }
    // Reading everything that is left needs no read ahead.
    if (rows >= 0) {
        try {
            sendAhead();
        } catch (const rtl::EDatabaseError& e) {
            error_ = e.Message();
            errorState_ = e.SqlState();
            close(false);
            return;
        }
    }
    session_->SetPendingRead(this);
}

std::vector<PgResultPtr> PgCursor::Take(int rows)
{
    std::vector<PgResultPtr> out;
    int taken = 0;
    while (rows < 0 || taken < rows) {
        if (waiting_.empty()) {
            if (!open_)
                break;
            fetch(rows < 0 ? -1 : rows - taken);
            continue;
        }
        taken += PQntuples(waiting_.front().get());
        out.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
    }
    if (out.empty() && waiting_.empty() && !error_.isEmpty()) {
        const QString message = error_;
        const QString state = errorState_;
        error_.clear();
        errorState_.clear();
        throw rtl::EDatabaseError(message, state);
    }
    return out;
}

void PgCursor::FinishRead()
{
    while (open_)
        fetch(-1);
}

void PgCursor::CloseRead()
{
    close(true);
}

void PgCursor::close(bool commit)
{
    if (!open_)
        return;
    open_ = false;
    session_->ClearPendingRead(this);
    if (ahead_) {
        ahead_ = false;
        try {
            session_->ReceiveInOwnTransaction();
        } catch (const rtl::EDatabaseError&) {
            // Rows nobody asked for: their failure only ends the read.
            commit = false;
        }
    }
    if (ownTransaction_)
        session_->EndOwnTransaction(commit);
    else if (session_->Generation() != generation_ || !session_->InServerTransaction())
        return; // its transaction ended, and took the cursor along
    else if (commit)
        // The caller's transaction goes on; the next statement closes it.
        session_->CloseCursorLater(name_);
    else
        // After a failed read, in a savepoint of its own: it must not fail the caller's work.
        session_->Execute("CLOSE " + name_, {}, TStatementKind::Read);
}

} // namespace data
