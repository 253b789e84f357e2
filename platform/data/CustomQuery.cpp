/*
 * Turns SQL text with named parameters into a translated statement and runs it on the resolved
 * connection's session. A text change closes the dataset, drops the cached translation and
 * rebuilds the parameter list; syncSql makes sure of that before parameters or translation are
 * used. ExecSQL and Execute run the statement for its row count, while OpenCursor needs a result
 * set and may read it in blocks through cursor_. From open to CloseCursor, openOn_ holds the
 * connection the rows came from.
 */
#include "data/CustomQuery.h"

#include "data/CustomConnection.h"
#include "data/OracleTranslator.h"
#include "data/PgCursor.h"
#include "rtl/Exceptions.h"

namespace data {

namespace {

// Errors of the statement's analysis and planning: nothing was read yet.
bool refusedAsCursor(const rtl::EDatabaseError& e)
{
    // SQLSTATE classes 42 (syntax or access rule) and 0A (feature not supported) count as
    // refusals: 42P18 gives true, 57014, a cancelled query, gives false.
    const QString state = e.SqlState();
    return state.startsWith(QLatin1String("42")) || state.startsWith(QLatin1String("0A"));
}

} // namespace

TCustomQuery::TCustomQuery(rtl::TComponent* owner)
    : TDataSet(owner)
{
    sql_.OnChange = [this] { sqlChanged(); };
}

TCustomQuery::~TCustomQuery()
{
    // The handler captures this, so it is detached before the query's members go.
    sql_.OnChange = nullptr;
    CloseQuietly();
}

void TCustomQuery::sqlChanged()
{
    Close();
    prepared_ = false;
    translated_.reset();
    parsedText_ = sql_.Text();
    if (paramCheck_)
        params_.SetNames(ParseParamNames(parsedText_));
    else
        params_.Clear();
}

void TCustomQuery::syncSql()
{
    // A line edited through a reference escapes OnChange; the text tells.
    if (sql_.Text() != parsedText_)
        sqlChanged();
}

TParams& TCustomQuery::Params()
{
    syncSql();
    return params_;
}

TParam* TCustomQuery::ParamByName(const QString& name)
{
    return Params().ParamByName(name);
}

const TranslatedSql& TCustomQuery::translated()
{
    syncSql();
    // Translated once per text; the reference handed out must not be used past a text change,
    // which resets it.
    if (!translated_)
        translated_ = OracleTranslator::Cached(parsedText_);
    return *translated_;
}

void TCustomQuery::Prepare()
{
    translated();
    ResolveConnection();
    prepared_ = true;
}

std::vector<rtl::Variant> TCustomQuery::paramValues(const TranslatedSql& t) const
{
    std::vector<rtl::Variant> values;
    values.reserve(size_t(t.ParamNames.size()));
    // One value per translated name, in that order. A name without a parameter is sent as Null, so
    // the positions still match.
    for (const TParam* p : params_.FindEach(t.ParamNames))
        values.push_back(p ? p->Value() : rtl::Variant::Null());
    return values;
}

PgResultPtr TCustomQuery::Run()
{
    const TranslatedSql& t = translated();
    TCustomConnection* connection = ResolveConnection();
    PgResultPtr r = connection->Session().ExecuteTranslated(t, paramValues(t));
    const char* tuples = PQcmdTuples(r.get());
    // The count comes as text and is empty for statements that have none, such as DDL, which gives
    // 0.
    rowsAffected_ = tuples && *tuples ? QByteArray(tuples).toInt() : 0;
    return r;
}

int TCustomQuery::ExecSQL()
{
    Run();
    return rowsAffected_;
}

int TCustomQuery::Execute(int times)
{
    const TranslatedSql& t = translated();
    TCustomConnection* connection = ResolveConnection();
    const std::vector<TParam*> found = params_.FindEach(t.ParamNames);
    std::vector<std::vector<rtl::Variant>> rows(size_t(std::max(0, times)));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].reserve(found.size());
        for (const TParam* p : found) {
            if (!p)
                rows[i].push_back(rtl::Variant::Null());
            else if (!p->Values().isEmpty())
                rows[i].push_back(p->Values().value(qsizetype(i), rtl::Variant::Null()));
            else
                rows[i].push_back(p->Value());
        }
    }
    rowsAffected_ = connection->Session().ExecuteTranslatedArray(t, rows);
    return rowsAffected_;
}

PgResultPtr TCustomQuery::OpenCursor()
{
    const TranslatedSql& t = translated();
    PgResultPtr r;
    if (rowsetSize_ > 0 && PgCursor::CanRead(t)) {
        TCustomConnection* connection = ResolveConnection();
        auto cursor = std::make_unique<PgCursor>(connection->Session());
        try {
            r = cursor->Open(t, paramValues(t), rowsetSize_);
        } catch (const rtl::EDatabaseError& e) {
            // A statement the server refuses as a cursor before reading a
            // row (untyped values a cursor's plan fixes differently, a form
            // a cursor cannot carry) runs as ever; the failed try undid
            // itself. Any other failure (a cancel, a time-out, a lost
            // connection) is the read's own: running it again would hide it.
            if (!refusedAsCursor(e))
                throw;
            cursor.reset();
        }
        if (cursor) {
            // Counts only the rows of this first read, not the whole result. A cursor already at
            // its end is not kept, so CursorFetching answers false.
            rowsAffected_ = PQntuples(r.get());
            if (!cursor->AtEnd())
                cursor_ = std::move(cursor);
        } else {
            r = Run();
        }
    } else {
        r = Run();
    }
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw rtl::EDatabaseError(
            QStringLiteral("%1: The statement returned no result set").arg(DisplayName()));
    // Registering lets the connection's Close close this dataset before it drops the session.
    openOn_ = ResolveConnection();
    openOn_->RegisterDataSet(this);
    return r;
}

void TCustomQuery::CloseCursor()
{
    // The cursor was built on the connection's session, so it goes first, before the connection is
    // let go.
    cursor_.reset();
    if (openOn_)
        openOn_->UnregisterDataSet(this);
    openOn_.clear();
}

bool TCustomQuery::CursorFetching() const
{
    return cursor_ && !cursor_->AtEnd();
}

std::vector<PgResultPtr> TCustomQuery::FetchCursor(int rows)
{
    if (!cursor_)
        return {};
    try {
        return cursor_->Take(rows);
    } catch (...) {
        // After a failed read the cursor is gone: CursorFetching turns false and a further
        // FetchCursor returns an empty list instead of reading on.
        cursor_.reset();
        throw;
    }
}

PgSession* TCustomQuery::TypeSession() const
{
    return openOn_ ? openOn_->SessionOrNull() : ResolveConnection()->SessionOrNull();
}

PgSession* TCustomQuery::UpdateSession() const
{
    // Prefers the session the rows were read from; without one, Session() raises when not
    // connected, where TypeSession may return null.
    if (openOn_ && openOn_->SessionOrNull())
        return openOn_->SessionOrNull();
    return &ResolveConnection()->Session();
}

} // namespace data
