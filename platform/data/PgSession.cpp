#include "data/PgSession.h"

#include "data/OracleTranslator.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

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

const char* const savepointSql = "SAVEPOINT velmoro_s";
const char* const releaseSql = "RELEASE SAVEPOINT velmoro_s";

} // namespace

PgSession::PgSession(PGconn* conn, bool ownsHandle, TTransactionModel model)
    : conn_(conn)
    , owns_(ownsHandle)
    , model_(model)
{ }

PgSession::~PgSession()
{
    if (PgPendingRead* read = pendingRead_) {
        pendingRead_ = nullptr;
        read->CloseRead();
    }
    if (owns_ && conn_)
        PQfinish(conn_);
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
            QStringLiteral("Cannot connect to the database: ") + message, QStringLiteral("08001"));
    }
    return std::make_unique<PgSession>(conn, true, model);
}

void PgSession::checkOpen() const
{
    if (!conn_)
        throw rtl::EDatabaseError(QStringLiteral("The database is not connected"), QStringLiteral("08003"));
    if (PQstatus(conn_) != CONNECTION_OK)
        raiseConnection();
}

void PgSession::raiseConnection() const
{
    QString detail = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
    throw rtl::EDatabaseError(QStringLiteral("The connection to the database server was lost")
            + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
        QStringLiteral("08006"));
}

void PgSession::raiseFrom(PGresult* result) const
{
    if (PQstatus(conn_) == CONNECTION_BAD)
        raiseConnection();
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    QString message = primary
        ? QString::fromUtf8(primary)
        : QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_)).trimmed();
    if (detail)
        message += QLatin1Char('\n') + QString::fromUtf8(detail);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    throw rtl::EDatabaseError(message, sqlStateOf(result));
}

void PgSession::runCommand(const char* sql)
{
    PGresult* r = PQexec(conn_, sql);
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
    prepared_ = true;
    // Package state must survive a rollback: its sequences are created once,
    // outside any transaction.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    PGresult* r = PQexec(conn_, "SELECT compat.session_init()");
    std::unique_ptr<PGresult, ResultDeleter> guard(r);
    if (r && failed(r)) {
        const QString state = sqlStateOf(r);
        if (state != QLatin1String("42883") && state != QLatin1String("3F000"))
            raiseFrom(r);
    }
}

bool PgSession::InServerTransaction() const
{
    if (!conn_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

PgResultPtr PgSession::runPlain(const QByteArray& sql, const std::vector<PgParam>& params)
{
    const ParamArrays a(params);
    PGresult* r = PQexecParams(conn_, sql.constData(), int(params.size()), a.types.data(), a.values.data(),
        a.lengths.data(), a.formats.data(), 0);
    PgResultPtr result = wrap(r);
    if (!r || failed(r))
        raiseFrom(r);
    return result;
}

PgResultPtr PgSession::runFramed(const QByteArray& sql, const std::vector<PgParam>& params, bool begin)
{
    if (PQenterPipelineMode(conn_) != 1)
        raiseFrom(nullptr);
    const ParamArrays a(params);
    int sent = 0;
    int statementIndex = -1;
    bool sendOk = true;
    auto send = [&](const char* text, int n, const Oid* types, const char* const* values, const int* lengths,
                    const int* formats) {
        if (sendOk && PQsendQueryParams(conn_, text, n, types, values, lengths, formats, 0) == 1)
            ++sent;
        else
            sendOk = false;
    };
    if (begin)
        send("BEGIN", 0, nullptr, nullptr, nullptr, nullptr);
    send(savepointSql, 0, nullptr, nullptr, nullptr, nullptr);
    statementIndex = sent;
    send(sql.constData(), int(params.size()), a.types.data(), a.values.data(), a.lengths.data(),
        a.formats.data());
    send(releaseSql, 0, nullptr, nullptr, nullptr, nullptr);
    if (!sendOk || PQpipelineSync(conn_) != 1) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQexitPipelineMode(conn_);
        if (PQstatus(conn_) == CONNECTION_BAD)
            raiseConnection();
        throw rtl::EDatabaseError(message);
    }

    PgResultPtr statement;
    PgResultPtr firstError;
    bool lost = false;
    for (int k = 0; k < sent && !lost; ++k) {
        while (PGresult* r = PQgetResult(conn_)) {
            PgResultPtr result = wrap(r);
            if (k == statementIndex && !statement)
                statement = result;
            else if (!firstError && PQresultStatus(r) == PGRES_FATAL_ERROR)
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

    const bool statementFailed
        = !statement || PQresultStatus(statement.get()) == PGRES_PIPELINE_ABORTED || failed(statement.get());
    if (statementFailed) {
        // Only the statement's own effects go; the transaction stays usable.
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR && statement
            && PQresultStatus(statement.get()) != PGRES_PIPELINE_ABORTED) {
            PGresult* undo = PQexec(conn_, "ROLLBACK TO SAVEPOINT velmoro_s; RELEASE SAVEPOINT velmoro_s");
            PQclear(undo);
        }
        if (statement && PQresultStatus(statement.get()) == PGRES_FATAL_ERROR)
            raiseFrom(statement.get());
        raiseFrom(firstError.get());
    }
    if (firstError) {
        // The release failed after the statement ran: leave no half-open frame.
        raiseFrom(firstError.get());
    }
    return statement;
}

PgResultPtr PgSession::Execute(const QByteArray& sql, const std::vector<PgParam>& params)
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    if (InServerTransaction())
        return runFramed(sql, params, false);
    if (model_ == TTransactionModel::Host)
        return runFramed(sql, params, true);
    return runPlain(sql, params);
}

PgResultPtr PgSession::ExecuteTranslated(const TranslatedSql& sql, const std::vector<rtl::Variant>& values)
{
    FinishPendingRead();
    checkOpen();
    if (sql.IsBlock) {
        QString text = sql.BlockPieces.value(0);
        for (int i = 0; i < sql.BlockParams.size(); ++i) {
            const int index = sql.BlockParams[i];
            text += PgValue::ToLiteral(
                        index < int(values.size()) ? values[size_t(index)] : rtl::Variant::Null(), conn_)
                + sql.BlockPieces.value(i + 1);
        }
        PgResultPtr result = Execute(text.toUtf8());
        if (sql.CommitAfter) {
            const bool reopen = model_ == TTransactionModel::AutoCommit && explicitTransaction_;
            if (InServerTransaction()) {
                runCommand("COMMIT");
                ++generation_;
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
    if (sql.SessionCommand && !InServerTransaction()) {
        prepareSession();
        return runPlain(sql.NumberedUtf8, params);
    }
    try {
        return Execute(sql.NumberedUtf8, params);
    } catch (const rtl::EDatabaseError& e) {
        // A value used only where no type follows (":p IS NULL") is text, as
        // the host takes it; the failed try undid itself.
        if (e.SqlState() != QLatin1String("42P18"))
            throw;
        for (PgParam& p : params) {
            if (p.Type == 0)
                p.Type = 25;
        }
        return Execute(sql.NumberedUtf8, params);
    }
}

void PgSession::Begin()
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    if (model_ == TTransactionModel::AutoCommit && !InServerTransaction())
        runCommand("BEGIN");
    explicitTransaction_ = true;
}

void PgSession::Commit()
{
    FinishPendingRead();
    checkOpen();
    explicitTransaction_ = false;
    units_.clear();
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    if (s == PQTRANS_IDLE)
        return;
    ++generation_;
    if (s == PQTRANS_INERROR) {
        runCommand("ROLLBACK");
        throw rtl::EDatabaseError(
            QStringLiteral("The transaction had failed and was rolled back"), QStringLiteral("25P02"));
    }
    runCommand("COMMIT");
}

void PgSession::Rollback()
{
    FinishPendingRead();
    checkOpen();
    explicitTransaction_ = false;
    units_.clear();
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE)
        return;
    ++generation_;
    runCommand("ROLLBACK");
}

void PgSession::BeginUnit()
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    Unit unit;
    if (InServerTransaction()) {
        runCommand("SAVEPOINT velmoro_u");
    } else if (model_ == TTransactionModel::Host) {
        runCommand("BEGIN; SAVEPOINT velmoro_u");
    } else {
        runCommand("BEGIN");
        unit.OwnTransaction = true;
    }
    unit.Generation = generation_;
    units_.push_back(unit);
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
    if (unit.OwnTransaction) {
        ++generation_;
        runCommand(success ? "COMMIT" : "ROLLBACK");
    } else {
        runCommand(success ? "RELEASE SAVEPOINT velmoro_u"
                           : "ROLLBACK TO SAVEPOINT velmoro_u; RELEASE SAVEPOINT velmoro_u");
    }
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
        PgResultPtr r
            = Execute("SELECT typcategory, typbasetype FROM pg_catalog.pg_type WHERE oid = $1", {oid});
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

bool PgSession::BeginOwnTransaction()
{
    FinishPendingRead();
    checkOpen();
    prepareSession();
    if (InServerTransaction())
        return false;
    runCommand("BEGIN");
    return true;
}

void PgSession::EndOwnTransaction(bool commit)
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || !InServerTransaction())
        return;
    runCommand(commit && PQtransactionStatus(conn_) == PQTRANS_INTRANS ? "COMMIT" : "ROLLBACK");
}

} // namespace data
