#pragma once

#include "data/PgSession.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <vector>

namespace rtl {
class Variant;
}

namespace data {

struct TranslatedSql;

// A query read in batches through a server cursor. Open declares it and
// reads the first batch; Take hands over the rows read since, reading more
// as asked. While rows are still to come the cursor is its session's
// pending read: any other statement on the session first reads the rest,
// which waits here until taken. Outside a transaction the cursor runs in one
// of its own, ended once the last row is read, so that the session is left
// as by a statement that fetched everything at once.
class PgCursor final : public PgPendingRead
{
public:
    explicit PgCursor(PgSession& session);
    ~PgCursor() override;
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    // Whether a statement is read through a cursor: a plain SELECT that
    // locks nothing (a cursor would lock its rows only as they are read)
    // and may yield more than one row (a SELECT over DUAL alone is read at
    // once: a cursor would only add its declaration and its close).
    static bool CanRead(const TranslatedSql& sql);

    // Declares the cursor and reads the first `batch` rows; their result
    // also describes the columns. Raises EDatabaseError as running the
    // statement would, leaving nothing open.
    PgResultPtr Open(const TranslatedSql& sql, const std::vector<rtl::Variant>& values, int batch);
    // No row is still to come or waiting to be taken.
    bool AtEnd() const { return !open_ && waiting_.empty() && error_.isEmpty(); }
    // The results of at least `rows` more rows (all of them when rows < 0),
    // fewer at the end. Reads one after another grow from the first batch
    // to four batches; in the read's own transaction the next one is asked
    // for before this one is taken. A read that failed on the way is raised
    // once its rows before the failure have been taken; the cursor is then
    // at its end.
    std::vector<PgResultPtr> Take(int rows);

    void FinishRead() override;
    void CloseRead() override;

private:
    // Reads `rows` more (every one when rows < 0) into waiting_.
    void fetch(int rows);
    PgResultPtr fetchStatement(const QByteArray& sql);
    QByteArray fetchOf(int rows) const;
    void sendAhead();
    void grow();
    void close(bool commit);

    PgSession* session_;
    QByteArray name_;
    int batch_ = 0;
    int next_ = 0; // the least the next read asks for
    bool open_ = false;
    bool ownTransaction_ = false;
    int generation_ = 0; // the caller's transaction the cursor was declared in
    bool ahead_ = false; // a fetch of aheadRows_ rows is on its way
    int aheadRows_ = 0;
    std::deque<PgResultPtr> waiting_;
    QString error_;
    QString errorState_;
};

} // namespace data
