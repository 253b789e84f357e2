#include "data/PgSession.h"

#include "data/OracleTranslator.h"
#include "data/PlannerHints.h"
#include "data/SqlToken.h"
#include "lang/DataMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

#include <poll.h>

#include <algorithm>
#include <atomic>

namespace data {

namespace {

struct ResultDeleter
{
    void operator()(PGresult* r) const { PQclear(r); }
};

PgResultPtr wrap(PGresult* r)
{
    return PgResultPtr(r, ResultDeleter());
}

bool failed(const PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

QString sqlStateOf(const PGresult* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

// Arrays of one statement's parameters as libpq takes them.
struct ParamArrays
{
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit ParamArrays(const std::vector<PgParam>& params)
    {
        const size_t n = params.size();
        types.resize(n);
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const PgParam& p = params[i];
            types[i] = p.Type;
            values[i] = p.IsNull ? nullptr : p.Value.constData();
            lengths[i] = int(p.Value.size());
            formats[i] = p.Binary ? 1 : 0;
        }
    }
};

// COMMIT or ROLLBACK sent as a statement: 1, -1, or 0 for any other text.
int transactionEnd(const QString& text)
{
    if (text.size() > 32)
        return 0;
    QString t = text.simplified().toUpper();
    if (t.endsWith(QLatin1Char(';')))
        t = t.chopped(1).trimmed();
    if (t == QLatin1String("COMMIT") || t == QLatin1String("COMMIT WORK"))
        return 1;
    if (t == QLatin1String("ROLLBACK") || t == QLatin1String("ROLLBACK WORK"))
        return -1;
    return 0;
}

const char* const savepointSql = "SAVEPOINT velmoro_s";
const char* const releaseSql = "RELEASE SAVEPOINT velmoro_s";

// A statement's planner setting inside a pipeline: the value in force is
// kept on the server beside it, so that putting it back needs no answer
// first; both are the transaction's, which a failure rolls back.
const char* const plannerSetSql
    = "SELECT set_config($3, current_setting($1), true), set_config($1, $2, true)";
const char* const plannerBackSql = "SELECT set_config($1, current_setting($2), true)";

QByteArray keeperOf(const QByteArray& setting)
{
    return "velmoro.before_" + setting;
}

// An INSERT ... VALUES ( row ) with nothing after its row, cut so that the
// row can be written many times over; not Valid for any other form.
struct RowsInsert
{
    bool Valid = false;
    QString Head; // up to VALUES, without parameters
    SqlTokens Row; // the parenthesised row
    std::vector<int> Params; // for each token of Row: the index of its name, or -1

    RowsInsert() = default;
    explicit RowsInsert(const TranslatedSql& sql)
    {
        const SqlTokens tokens = TokenizeSql(sql.Text);
        size_t at = 0;
        auto significant = [&](size_t from) {
            while (from < tokens.size() && !tokens[from].IsSignificant())
                ++from;
            return from;
        };
        at = significant(0);
        if (at >= tokens.size() || !tokens[at].IsWord("INSERT"))
            return;
        int depth = 0;
        size_t values = tokens.size();
        for (; at < tokens.size(); ++at) {
            const SqlToken& t = tokens[at];
            if (t.kind == SqlToken::Kind::Param)
                return;
            if (t.IsSymbol("("))
                ++depth;
            else if (t.IsSymbol(")"))
                --depth;
            else if (depth == 0 && t.IsWord("VALUES")) {
                values = at;
                break;
            }
        }
        const size_t open = significant(values + 1);
        if (open >= tokens.size() || !tokens[open].IsSymbol("("))
            return;
        QHash<QString, int> index;
        for (int k = 0; k < sql.ParamNames.size(); ++k)
            index.insert(sql.ParamNames[k].toUpper(), k);
        size_t close = open;
        depth = 0;
        for (; close < tokens.size(); ++close) {
            const SqlToken& t = tokens[close];
            if (t.IsSymbol("("))
                ++depth;
            else if (t.IsSymbol(")") && --depth == 0)
                break;
        }
        if (close >= tokens.size())
            return;
        for (size_t k = close + 1; k < tokens.size(); ++k) {
            if (tokens[k].IsSignificant() && !tokens[k].IsSymbol(";"))
                return;
        }
        for (size_t k = 0; k <= values; ++k)
            Head += tokens[k].text;
        Head += u' ';
        for (size_t k = open; k <= close; ++k) {
            int param = -1;
            if (tokens[k].kind == SqlToken::Kind::Param) {
                param = index.value(tokens[k].text.mid(1).toUpper(), -1);
                if (param < 0)
                    return;
            }
            Row.push_back(tokens[k]);
            Params.push_back(param);
        }
        Valid = true;
    }

    // The statement for `rows` rows, numbered for `perRow` values a row.
    QByteArray Text(int rows, int perRow) const
    {
        QString text = Head;
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                text += QStringLiteral(", ");
            for (size_t k = 0; k < Row.size(); ++k) {
                if (Params[k] >= 0)
                    text += u'$' + QString::number(r * perRow + Params[k] + 1);
                else
                    text += Row[k].text;
            }
        }
        return text.toUtf8();
    }
};

int rowsAffected(const PgResultPtr& r)
{
    const char* tuples = PQcmdTuples(r.get());
    return tuples && *tuples ? QByteArray(tuples).toInt() : 0;
}

} // namespace

PgSession::PgSession(PGconn* conn, bool ownsHandle, TTransactionModel model)
    : conn_(conn)
    , owns_(ownsHandle)
    , model_(model)
{
    // The server's reason for ending the session arrives as a notice when
    // no statement runs; only an own handle's receiver is ours to replace.
    if (conn_ && owns_)
        previousReceiver_ = PQsetNoticeReceiver(conn_, &PgSession::receiveNotice, this);
}

PgSession::~PgSession()
{
    if (PgPendingRead* read = pendingRead_) {
        pendingRead_ = nullptr;
        read->CloseRead();
    }
    if (owns_ && conn_)
        PQfinish(conn_);
}

void PgSession::receiveNotice(void* arg, const PGresult* result)
{
    auto* self = static_cast<PgSession*>(arg);
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    if (severity && primary && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        self->fatalReason_ = QString::fromUtf8(primary);
    if (self->previousReceiver_)
        self->previousReceiver_(nullptr, result);
}

std::unique_ptr<PgSession> PgSession::Connect(
    const QString& conninfo, const QString& user, const QString& password, TTransactionModel model)
{
    // Later entries override earlier ones: the defaults first, then what
    // the caller's connection string says, then the credentials.
    const QByteArray info = conninfo.toUtf8();
    const QByteArray userUtf8 = user.toUtf8();
    const QByteArray passwordUtf8 = password.toUtf8();
    std::vector<const char*> keys = {"connect_timeout", "keepalives", "keepalives_idle",
        "keepalives_interval", "keepalives_count", "tcp_user_timeout", "application_name", "dbname"};
    std::vector<const char*> values = {"10", "1", "10", "5", "3", "30000", "velmoro", info.constData()};
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(userUtf8.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(passwordUtf8.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw rtl::EDatabaseError(
            lang::DataMessage(lang::TDataMessage::CannotConnect) + message, QStringLiteral("08001"));
    }
    return std::make_unique<PgSession>(conn, true, model);
}

bool PgSession::Alive() const
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        return false;
    // Between statements, whatever the server sent (its reason for ending
    // the session, the end itself) is read without waiting.
    if (PQtransactionStatus(conn_) == PQTRANS_ACTIVE)
        return true;
    // Reading parses nothing: the server's message is parsed (a notice
    // while idle), then the next read meets the closed connection.
    PQisBusy(conn_);
    for (int k = 0; k < 3 && PQstatus(conn_) == CONNECTION_OK; ++k) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (p.fd < 0 || poll(&p, 1, 0) <= 0)
            break;
        if (PQconsumeInput(conn_) != 1)
            break;
        PQisBusy(conn_);
    }
    return PQstatus(conn_) == CONNECTION_OK;
}

void PgSession::CheckAlive() const
{
    checkOpen();
    if (!Alive())
        raiseConnection();
}

void PgSession::checkOpen() const
{
    if (!conn_)
        throw rtl::EDatabaseError(
            lang::DataMessage(lang::TDataMessage::NotConnected), QStringLiteral("08003"));
    if (PQstatus(conn_) != CONNECTION_OK)
        raiseConnection();
}

void PgSession::raiseConnection(const QString& what, const char* sqlState) const
{
    // The server's own reason (its FATAL message) first, without libpq's
    // explanation of what a closed connection may mean.
    QString reason = fatalReason_;
    if (reason.isEmpty() && conn_) {
        for (const QString& line : QString::fromUtf8(PQerrorMessage(conn_)).split(QLatin1Char('\n'))) {
            QString l = line.trimmed();
            if (l.startsWith(QLatin1String("FATAL:")) || l.startsWith(QLatin1String("ERROR:")))
                l = l.mid(6).trimmed();
            if (!l.isEmpty()) {
                reason = l;
                break;
            }
        }
    }
    // The user reads what happened and what to do; the server's words are
    // the developer's, in the log and in the error's technical text.
    const bool answerLost = qstrcmp(sqlState, "08007") == 0;
    QString message = lang::DataMessage(lang::TDataMessage::ConnectionLost) + QStringLiteral(". ");
    if (!what.isEmpty())
        message += what + QStringLiteral(". ");
    else if (LostPendingWork())
        message += lang::DataMessage(lang::TDataMessage::NothingCommitted) + QStringLiteral(". ");
    message += lang::DataMessage(
        answerLost ? lang::TDataMessage::CommitAnswerLostAdvice : lang::TDataMessage::ConnectionLostAdvice);
    if (!lossReported_)
        qWarning("data: the connection to the database server was lost: %s",
            qUtf8Printable(reason.isEmpty() ? QStringLiteral("no reason given") : reason));
    lossReported_ = true;
    rtl::EDatabaseError error(message, QString::fromLatin1(sqlState));
    error.SetTechnical(reason);
    throw error;
}

void PgSession::raiseFrom(PGresult* result) const
{
    if (PQstatus(conn_) == CONNECTION_BAD)
        raiseConnection();
    const QString state = sqlStateOf(result);
    if (state == QLatin1String("55P03")) {
        // Waited for a row another session holds (lock_timeout or NOWAIT).
        throw rtl::EDatabaseError(
            QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente."), state);
    }
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    QString message = primary
        ? QString::fromUtf8(primary)
        : QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_)).trimmed();
    if (detail)
        message += QLatin1Char('\n') + QString::fromUtf8(detail);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    throw rtl::EDatabaseError(message, state);
}

void PgSession::runCommand(const char* sql)
{
    PGresult* r = PQexec(conn_, sql);
    noteTransactionState();
    if (!r || failed(r)) {
        std::unique_ptr<PGresult, ResultDeleter> guard(r);
        raiseFrom(r);
    }
    PQclear(r);
}

void PgSession::prepareSession()
{
    if (prepared_)
        return;
    // Package state and the session's settings must survive a rollback:
    // they are made outside any transaction, so a session attached inside
    // one is prepared once it ends.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    prepared_ = true;
    const QByteArray timeout = "SET lock_timeout = " + QByteArray::number(lockTimeoutMs_);
    // Cursors are read to their end: plan them for the whole result.
    const QByteArray start = timeout + "; SET cursor_tuple_fraction = 1; SELECT compat.session_init()";
    PGresult* r = PQexec(conn_, start.constData());
    std::unique_ptr<PGresult, ResultDeleter> guard(r);
    if (r && failed(r)) {
        // A database without the compatibility schema still gets its bound.
        const QString state = sqlStateOf(r);
        if (state != QLatin1String("42883") && state != QLatin1String("3F000"))
            raiseFrom(r);
        runCommand(timeout.constData());
    }
}

bool PgSession::InServerTransaction() const
{
    if (!conn_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    // Active: a cursor's read sent ahead runs in its transaction.
    const bool open = s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    if (s != PQTRANS_UNKNOWN)
        lastInTransaction_ = open;
    return open;
}

void PgSession::noteTransactionState() const
{
    InServerTransaction();
}

bool PgSession::LostPendingWork() const
{
    if (!conn_ || PQstatus(conn_) == CONNECTION_OK)
        return false;
    return lastInTransaction_ || explicitTransaction_ || !units_.empty();
}

void PgSession::CloseCursorLater(const QByteArray& name)
{
    // The host may roll back to a savepoint of its own on the shared handle,
    // which takes the cursor with it: a cursor already gone is closed.
    if (InServerTransaction())
        closes_.push_back({"DO $$DECLARE c refcursor := '" + name
                + "'; BEGIN CLOSE c; EXCEPTION WHEN invalid_cursor_name THEN NULL; END$$",
            units_.empty() ? 0 : units_.back().Serial});
}

PgResultPtr PgSession::runPlain(const QByteArray& sql, const std::vector<PgParam>& params)
{
    const ParamArrays a(params);
    PGresult* r = PQexecParams(conn_, sql.constData(), int(params.size()), a.types.data(), a.values.data(),
        a.lengths.data(), a.formats.data(), 0);
    return finishRun(r);
}

PgResultPtr PgSession::runSimple(const QByteArray& sql)
{
    // The simple protocol plans the statement where it runs: a statement
    // sent for extended execution is first copied whole into a plan cache
    // entry, which for a read of a hundred joins costs more than its plan.
    // Only for a read without values, so a text is never more than the one
    // statement the layer made.
    return finishRun(PQexec(conn_, sql.constData()));
}

PgResultPtr PgSession::finishRun(PGresult* r)
{
    PgResultPtr result = wrap(r);
    noteTransactionState();
    if (!r || failed(r))
        raiseFrom(r);
    return result;
}

QByteArray PgSession::preparedName(const QByteArray& sql, const std::vector<PgParam>& params, bool& known)
{
    QByteArray key = sql;
    key.reserve(sql.size() + int(params.size()) * 5 + 1);
    key += '\0';
    for (const PgParam& p : params)
        key += QByteArray::number(p.Type) + ',';
    auto it = preparedStatements_.constFind(key);
    known = it != preparedStatements_.constEnd();
    if (known)
        return it.value();
    // Statements with parameters repeat; a text with its values spliced in
    // would not, so it is not kept on the server. Nor is a cursor's
    // declaration, which holds the cursor's own name: kept, each would fill
    // the session's place for statements that repeat, and what a read costs
    // would hang on how many cursors came before it.
    if (!keepPrepared_ || (params.empty() && !keepRead_) || sql.startsWith("DECLARE ")
        || preparedStatements_.size() >= MaxPreparedStatements)
        return QByteArray();
    // Numbered for the process, not the session: several sessions may share
    // one handle (the host's), and the server keeps one name space per handle.
    static std::atomic<quint64> count{0};
    const QByteArray name = "velmoro_p" + QByteArray::number(++count);
    pendingPrepared_ = {key, name};
    return name;
}

PgResultPtr PgSession::runPipelined(const QByteArray& sql, const std::vector<PgParam>& params, bool begin,
    bool savepoint, const QByteArray* follow, PgResultPtr* followResult,
    const std::vector<PlannerSetting>& planner)
{
    if (PQenterPipelineMode(conn_) != 1)
        raiseFrom(nullptr);
    const ParamArrays a(params);
    const int n = int(params.size());
    bool known = false;
    const QByteArray name = preparedName(sql, params, known);
    // What each result answers.
    enum Step {
        BeginStep,
        SavepointStep,
        CloseStep,
        PlannerStep,
        PrepareStep,
        StatementStep,
        FollowStep,
        PlannerBackStep,
        ReleaseStep
    };
    // Inside the savepoint, the cursors read to their end are closed on the way.
    std::vector<PendingClose> closes;
    if (savepoint)
        closes.swap(closes_);
    std::vector<Step> steps(closes.size() + 2 * planner.size() + 6);
    int sent = 0;
    bool sendOk = true;
    auto sent1 = [&](int ok, Step step) {
        if (sendOk && ok == 1)
            steps[sent++] = step;
        else
            sendOk = false;
    };
    if (begin)
        sent1(PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0), BeginStep);
    if (savepoint)
        sent1(
            PQsendQueryParams(conn_, savepointSql, 0, nullptr, nullptr, nullptr, nullptr, 0), SavepointStep);
    for (const PendingClose& close : closes)
        sent1(PQsendQueryParams(conn_, close.Sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0),
            CloseStep);
    std::vector<QByteArray> keepers;
    for (const PlannerSetting& s : planner) {
        keepers.push_back(keeperOf(s.first));
        const char* values[3] = {s.first.constData(), s.second.constData(), keepers.back().constData()};
        sent1(PQsendQueryParams(conn_, plannerSetSql, 3, nullptr, values, nullptr, nullptr, 0), PlannerStep);
    }
    if (!name.isEmpty()) {
        // Parsed and planned once per session, as the raw client would not.
        if (!known)
            sent1(PQsendPrepare(conn_, name.constData(), sql.constData(), n, a.types.data()), PrepareStep);
        sent1(PQsendQueryPrepared(
                  conn_, name.constData(), n, a.values.data(), a.lengths.data(), a.formats.data(), 0),
            StatementStep);
    } else {
        sent1(PQsendQueryParams(conn_, sql.constData(), n, a.types.data(), a.values.data(), a.lengths.data(),
                  a.formats.data(), 0),
            StatementStep);
    }
    if (follow)
        sent1(PQsendQueryParams(conn_, follow->constData(), 0, nullptr, nullptr, nullptr, nullptr, 0),
            FollowStep);
    // Put back once the statement is planned and its first rows are read.
    for (size_t i = planner.size(); i-- > 0;) {
        const char* values[2] = {planner[i].first.constData(), keepers[i].constData()};
        sent1(PQsendQueryParams(conn_, plannerBackSql, 2, nullptr, values, nullptr, nullptr, 0),
            PlannerBackStep);
    }
    if (savepoint)
        sent1(PQsendQueryParams(conn_, releaseSql, 0, nullptr, nullptr, nullptr, nullptr, 0), ReleaseStep);
    if (!sendOk || PQpipelineSync(conn_) != 1) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQexitPipelineMode(conn_);
        if (PQstatus(conn_) == CONNECTION_BAD)
            raiseConnection();
        throw rtl::EDatabaseError(message);
    }

    std::vector<PgResultPtr> results(steps.size());
    PgResultPtr firstError;
    bool lost = false;
    for (int k = 0; k < sent && !lost; ++k) {
        while (PGresult* r = PQgetResult(conn_)) {
            PgResultPtr result = wrap(r);
            if (!results[k])
                results[k] = result;
            if (!firstError && PQresultStatus(r) == PGRES_FATAL_ERROR)
                firstError = result;
        }
        lost = PQstatus(conn_) == CONNECTION_BAD;
    }
    if (!lost) {
        // The sync point closes the pipeline.
        while (PGresult* r = PQgetResult(conn_)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(conn_);
    }
    if (lost || PQstatus(conn_) == CONNECTION_BAD)
        raiseConnection();
    noteTransactionState();

    PgResultPtr statement;
    PgResultPtr followed;
    bool savepointTaken = false;
    for (int k = 0; k < sent; ++k) {
        const bool ok = results[k] && !failed(results[k].get());
        if (steps[k] == StatementStep)
            statement = results[k];
        else if (steps[k] == FollowStep)
            followed = results[k];
        else if (steps[k] == SavepointStep)
            savepointTaken = ok;
        else if (steps[k] == PrepareStep && ok)
            preparedStatements_.insert(pendingPrepared_.first, pendingPrepared_.second);
    }
    const bool followFailed = follow && (!followed || failed(followed.get()));
    if (!statement || failed(statement.get()) || followFailed) {
        // Only the statement's own effects go; the transaction stays usable.
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
            if (savepointTaken) {
                PGresult* undo
                    = PQexec(conn_, "ROLLBACK TO SAVEPOINT velmoro_s; RELEASE SAVEPOINT velmoro_s");
                PQclear(undo);
            } else if (begin) {
                // The transaction held nothing but this statement.
                PGresult* undo = PQexec(conn_, "ROLLBACK");
                PQclear(undo);
                transactionEnded(true);
            }
        }
        if (known && sqlStateOf(firstError.get()) == QLatin1String("26000")) {
            // Someone else's DEALLOCATE on a shared handle: parse again.
            preparedStatements_.clear();
            return runPipelined(sql, params, begin && !InServerTransaction(),
                savepoint && InServerTransaction(), follow, followResult, planner);
        }
        raiseFrom(firstError ? firstError.get() : followFailed ? followed.get() : statement.get());
    }
    if (firstError) {
        // The release failed after the statement ran: leave no half-open frame.
        raiseFrom(firstError.get());
    }
    if (followResult)
        *followResult = followed;
    return statement;
}

PgResultPtr PgSession::runSessionCommand(const QByteArray& sql, const std::vector<PgParam>& params)
{
    if (!InServerTransaction())
        return runPlain(sql, params);
    // Inside a transaction it is undone by a rollback: the layer then runs
    // it again, outside.
    PgResultPtr r = units_.empty() ? runPipelined(sql, params, false, true) : runPlain(sql, params);
    sessionCommands_.push_back({sql, params});
    return r;
}

void PgSession::replaySessionCommands()
{
    const bool inside = InServerTransaction();
    for (const SessionCommand& c : sessionCommands_) {
        try {
            if (inside)
                runPipelined(c.Sql, c.Params, false, true);
            else
                runPlain(c.Sql, c.Params);
        } catch (const rtl::Exception& e) {
            qWarning("data: a session setting could not be applied again after a rollback: %s", e.what());
        }
    }
    if (!inside)
        sessionCommands_.clear();
}

void PgSession::transactionEnded(bool rolledBack)
{
    ++generation_;
    closes_.clear();
    writingSubtransactions_ = 0;
    if (rolledBack && PQstatus(conn_) == CONNECTION_OK)
        replaySessionCommands();
    sessionCommands_.clear();
}

PgResultPtr PgSession::Execute(const QByteArray& sql, const std::vector<PgParam>& params, TStatementKind kind)
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    if (kind == TStatementKind::Session)
        return runSessionCommand(sql, params);
    if (InServerTransaction()) {
        // A unit's statements share its savepoint: a failure fails the unit.
        if (!units_.empty()) {
            if (kind == TStatementKind::Write)
                units_.back().Wrote = true;
            return runPlain(sql, params);
        }
        if (kind == TStatementKind::Write && ++writingSubtransactions_ == 65)
            qWarning("data: a transaction passed 64 writing subtransactions; every other session "
                     "slows down until it ends");
        return runPipelined(sql, params, false, true);
    }
    if (kind == TStatementKind::Read && params.empty()) {
        // A read without values that comes again (a list read at once) is
        // kept: parsed and planned once per session, sent with its execution.
        const size_t hash = qHash(sql);
        if (readsSeen_.contains(hash)) {
            keepRead_ = true;
            try {
                PgResultPtr r = runPipelined(sql, params, false, false);
                keepRead_ = false;
                return r;
            } catch (...) {
                keepRead_ = false;
                throw;
            }
        }
        if (readsSeen_.size() >= 4 * MaxPreparedStatements)
            readsSeen_.clear();
        readsSeen_.insert(hash);
        return runSimple(sql);
    }
    if (kind == TStatementKind::Read || model_ == TTransactionModel::AutoCommit)
        return runPlain(sql, params);
    // The first write begins the transaction; with nothing else pending its
    // undo is the rollback, so it needs no savepoint.
    return runPipelined(sql, params, true, false);
}

PgResultPtr PgSession::ExecuteTranslated(const TranslatedSql& sql, const std::vector<rtl::Variant>& values)
{
    FinishPendingRead();
    const TStatementKind kind = sql.SessionCommand ? TStatementKind::Session
        : sql.ReadOnly                             ? TStatementKind::Read
                                                   : TStatementKind::Write;
    try {
        checkOpen();
        if (const int end = sql.IsBlock ? 0 : transactionEnd(sql.Text)) {
            // The session's own commit or rollback, not a statement in a savepoint.
            if (end > 0)
                Commit();
            else
                Rollback();
            return wrap(PQmakeEmptyPGresult(conn_, PGRES_COMMAND_OK));
        }
        if (sql.IsBlock) {
            QStringList literals;
            for (int i = 0; i < sql.ParamNames.size(); ++i)
                literals << PgValue::ToLiteral(
                    i < int(values.size()) ? values[size_t(i)] : rtl::Variant::Null(), conn_);
            PgResultPtr result = Execute(AssembleBlock(sql, literals).toUtf8(), {}, kind);
            if (sql.CommitAfter) {
                const bool reopen = model_ == TTransactionModel::AutoCommit && explicitTransaction_;
                if (InServerTransaction()) {
                    runCommand("COMMIT");
                    transactionEnded(false);
                }
                // FireDAC still counts its transaction as open.
                if (reopen)
                    runCommand("BEGIN");
            }
            return result;
        }
        std::vector<PgParam> params;
        params.reserve(sql.ParamNames.size());
        for (int i = 0; i < sql.ParamNames.size(); ++i)
            params.push_back(i < int(values.size()) ? PgValue::ToParam(values[size_t(i)]) : PgParam());
        const PlannerHintScope planner(conn_, sql.Text);
        try {
            return Execute(sql.NumberedUtf8, params, kind);
        } catch (const rtl::EDatabaseError& e) {
            // A value used only where no type follows (":p IS NULL"), or there and
            // beside a column (":p IS NULL OR col = :p"), is text, as the host takes
            // it; the failed try undid itself (inside a unit it failed the unit, and
            // the first error is the one to report).
            const bool untyped
                = e.SqlState() == QLatin1String("42P18") || e.SqlState() == QLatin1String("42P08");
            if (!untyped || PQtransactionStatus(conn_) == PQTRANS_INERROR)
                throw;
            for (PgParam& p : params) {
                if (p.Type == 0)
                    p.Type = 25;
            }
            return Execute(sql.NumberedUtf8, params, kind);
        }
    } catch (rtl::EDatabaseError& e) {
        if (e.Statement().isEmpty())
            e.SetStatement(sql.Text);
        throw;
    }
}

int PgSession::ExecuteTranslatedArray(
    const TranslatedSql& sql, const std::vector<std::vector<rtl::Variant>>& rows)
{
    if (rows.empty())
        return 0;
    const int perRow = int(sql.ParamNames.size());
    const bool plain = perRow > 0 && !sql.IsBlock && !sql.SessionCommand;
    const RowsInsert insert = plain ? RowsInsert(sql) : RowsInsert();
    int affected = 0;
    if (!insert.Valid) {
        RunUnit([&] {
            for (const std::vector<rtl::Variant>& row : rows)
                affected += rowsAffected(ExecuteTranslated(sql, row));
        });
        return affected;
    }
    // The protocol numbers a statement's parameters in 16 bits.
    const size_t most = size_t(std::max(1, 65535 / perRow));
    auto runRows = [&](size_t from, size_t to) {
        std::vector<PgParam> params;
        params.reserve((to - from) * size_t(perRow));
        for (size_t r = from; r < to; ++r) {
            for (int k = 0; k < perRow; ++k)
                params.push_back(k < int(rows[r].size()) ? PgValue::ToParam(rows[r][size_t(k)]) : PgParam());
        }
        // A text made for this many rows hardly comes again: not kept on the server.
        keepPrepared_ = to - from == 1;
        try {
            affected += rowsAffected(Execute(insert.Text(int(to - from), perRow), params));
        } catch (...) {
            keepPrepared_ = true;
            throw;
        }
        keepPrepared_ = true;
    };
    try {
        FinishPendingRead();
        checkOpen();
        const PlannerHintScope planner(conn_, sql.Text);
        if (rows.size() <= most) {
            runRows(0, rows.size());
        } else {
            RunUnit([&] {
                for (size_t from = 0; from < rows.size(); from += most)
                    runRows(from, std::min(rows.size(), from + most));
            });
        }
    } catch (rtl::EDatabaseError& e) {
        if (e.Statement().isEmpty())
            e.SetStatement(sql.Text);
        throw;
    }
    return affected;
}

void PgSession::Begin()
{
    FinishPendingRead();
    CheckAlive();
    prepareSession();
    if (model_ == TTransactionModel::AutoCommit && !InServerTransaction())
        runCommand("BEGIN");
    else
        // Nothing else goes to the server here, and a kill just made shows
        // on the socket only a moment later: the server is asked.
        runCommand("");
    explicitTransaction_ = true;
}

void PgSession::Commit()
{
    FinishPendingRead();
    if (conn_ && !Alive())
        raiseConnection(lang::DataMessage(lang::TDataMessage::NothingCommitted));
    checkOpen();
    explicitTransaction_ = false;
    units_.clear();
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    if (s == PQTRANS_IDLE)
        return;
    if (s == PQTRANS_INERROR) {
        runCommand("ROLLBACK");
        transactionEnded(true);
        throw rtl::EDatabaseError(
            lang::DataMessage(lang::TDataMessage::TransactionFailed), QStringLiteral("25P02"));
    }
    PGresult* r = PQexec(conn_, "COMMIT");
    std::unique_ptr<PGresult, ResultDeleter> guard(r);
    if (PQstatus(conn_) != CONNECTION_OK) {
        ++generation_;
        raiseConnection(lang::DataMessage(lang::TDataMessage::CommitAnswerLost), "08007");
    }
    if (!r || failed(r)) {
        // A deferred check failed: the server rolled the transaction back.
        transactionEnded(true);
        raiseFrom(r);
    }
    transactionEnded(false);
}

void PgSession::Rollback()
{
    FinishPendingRead();
    checkOpen();
    explicitTransaction_ = false;
    units_.clear();
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE)
        return;
    runCommand("ROLLBACK");
    transactionEnded(true);
}

void PgSession::BeginUnit()
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    Unit unit;
    if (InServerTransaction()) {
        runCommand("SAVEPOINT velmoro_u");
    } else {
        // Nothing pending: the unit's undo is the rollback.
        runCommand("BEGIN");
        unit.OwnTransaction = true;
    }
    unit.Generation = generation_;
    unit.Serial = ++unitSerial_;
    units_.push_back(unit);
}

void PgSession::RunUnit(const std::function<void()>& work)
{
    BeginUnit();
    try {
        work();
    } catch (...) {
        try {
            EndUnit(false);
        } catch (...) {
            // A lost session reports itself on its next statement.
        }
        throw;
    }
    EndUnit(true);
}

void PgSession::EndUnit(bool success)
{
    FinishPendingRead();
    if (units_.empty())
        return;
    const Unit unit = units_.back();
    units_.pop_back();
    // A commit inside a block may have ended the transaction already.
    if (unit.Generation != generation_ || !InServerTransaction() || PQstatus(conn_) != CONNECTION_OK)
        return;
    const bool failedInside = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    const bool keep = success && !failedInside;
    if (unit.OwnTransaction) {
        // The host's transaction stays open with the unit's work pending.
        if (keep && model_ == TTransactionModel::Host)
            return;
        runCommand(keep ? "COMMIT" : "ROLLBACK");
        transactionEnded(!keep);
    } else {
        if (keep) {
            runCommand("RELEASE SAVEPOINT velmoro_u");
            // Only a savepoint that a write ran in took a transaction id
            // (and so did the units around it).
            if (unit.Wrote) {
                ++writingSubtransactions_;
                if (!units_.empty())
                    units_.back().Wrote = true;
            }
        } else {
            runCommand("ROLLBACK TO SAVEPOINT velmoro_u; RELEASE SAVEPOINT velmoro_u");
            // Cursors declared in the unit (or in units inside it) went with it.
            std::erase_if(closes_, [&unit](const PendingClose& c) { return c.Unit >= unit.Serial; });
            replaySessionCommands();
        }
    }
    if (success && failedInside)
        throw rtl::EDatabaseError(lang::DataMessage(lang::TDataMessage::UnitUndone), QStringLiteral("25P02"));
}

void PgSession::SetLockTimeoutMs(int ms)
{
    lockTimeoutMs_ = ms < 0 ? 0 : ms;
    if (prepared_ && conn_ && PQstatus(conn_) == CONNECTION_OK)
        Execute("SET lock_timeout = " + QByteArray::number(lockTimeoutMs_), {}, TStatementKind::Session);
}

TFieldType PgSession::FieldTypeOf(Oid type)
{
    const TFieldType builtin = PgValue::BuiltinFieldType(type);
    if (builtin != ftUnknown)
        return builtin;
    auto it = types_.constFind(type);
    if (it != types_.constEnd())
        return it.value();
    PgParam oid;
    oid.Type = 26;
    oid.Value = QByteArray::number(type);
    oid.IsNull = false;
    TFieldType result = ftString;
    try {
        PgResultPtr r = Execute("SELECT typcategory, typbasetype FROM pg_catalog.pg_type WHERE oid = $1",
            {oid}, TStatementKind::Read);
        if (PQntuples(r.get()) == 1) {
            const char category = PQgetvalue(r.get(), 0, 0)[0];
            const Oid base
                = Oid(PgValue::ParseInteger(PQgetvalue(r.get(), 0, 1), PQgetlength(r.get(), 0, 1)));
            result = PgValue::CategoryFieldType(category, base);
        }
    } catch (const rtl::EDatabaseError&) {
        // Unknown types read as text.
    }
    types_.insert(type, result);
    return result;
}

void PgSession::SetPendingRead(PgPendingRead* read)
{
    if (pendingRead_ != read)
        FinishPendingRead();
    pendingRead_ = read;
}

void PgSession::ClearPendingRead(PgPendingRead* read)
{
    if (pendingRead_ == read)
        pendingRead_ = nullptr;
}

void PgSession::FinishPendingRead()
{
    // Taken off first: the read runs its own statements through the session.
    if (PgPendingRead* read = pendingRead_) {
        pendingRead_ = nullptr;
        read->FinishRead();
    }
}

PgResultPtr PgSession::DeclareCursor(const TranslatedSql& declare, const std::vector<rtl::Variant>& values,
    const QByteArray& fetch, bool& ownTransaction)
{
    FinishPendingRead();
    try {
        checkOpen();
        prepareSession();
        std::vector<PgParam> params;
        params.reserve(declare.ParamNames.size());
        for (int i = 0; i < declare.ParamNames.size(); ++i)
            params.push_back(i < int(values.size()) ? PgValue::ToParam(values[size_t(i)]) : PgParam());
        // Planned when declared: the hint's settings are in force for the
        // declaration and its first fetch, in the same round trip.
        const std::vector<PlannerSetting> planner = PlannerSettingsOf(declare.Text);
        PgResultPtr fetched;
        auto run = [&] {
            // A read with nothing pending runs in a transaction of its own,
            // which a failure rolls back; in the caller's it takes a
            // savepoint, which takes no transaction id.
            ownTransaction = !InServerTransaction();
            runPipelined(
                declare.NumberedUtf8, params, ownTransaction, !ownTransaction, &fetch, &fetched, planner);
        };
        try {
            run();
        } catch (const rtl::EDatabaseError& e) {
            // Values used only where no type follows are text, as ExecuteTranslated takes them.
            const bool untyped
                = e.SqlState() == QLatin1String("42P18") || e.SqlState() == QLatin1String("42P08");
            if (!untyped || PQtransactionStatus(conn_) == PQTRANS_INERROR)
                throw;
            for (PgParam& p : params) {
                if (p.Type == 0)
                    p.Type = 25;
            }
            run();
        }
        return fetched;
    } catch (rtl::EDatabaseError& e) {
        if (e.Statement().isEmpty())
            e.SetStatement(declare.Text);
        throw;
    }
}

PgResultPtr PgSession::ExecuteInOwnTransaction(const QByteArray& sql)
{
    FinishPendingRead();
    checkOpen();
    return runPlain(sql, {});
}

void PgSession::SendInOwnTransaction(const QByteArray& sql)
{
    checkOpen();
    if (!PQsendQuery(conn_, sql.constData()))
        raiseConnection();
}

PgResultPtr PgSession::ReceiveInOwnTransaction()
{
    PgResultPtr result;
    while (PGresult* r = PQgetResult(conn_)) {
        PgResultPtr next = wrap(r);
        if (!result || failed(r))
            result = next;
    }
    if (!result)
        raiseConnection();
    if (failed(result.get()))
        raiseFrom(result.get());
    return result;
}

void PgSession::EndOwnTransaction(bool commit)
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || !InServerTransaction())
        return;
    runCommand(commit && PQtransactionStatus(conn_) == PQTRANS_INTRANS ? "COMMIT" : "ROLLBACK");
}

} // namespace data
