#include "data/PlannerHints.h"

#include "rtl/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>

namespace data {

namespace {

struct Hint
{
    const char* name;
    PlannerSetting setting;
};
const Hint kHints[] = {
    {"ORDERED", {"join_collapse_limit", "1"}},
};

void raiseFrom(PGconn* conn, PGresult* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    PQclear(r);
    throw rtl::EDatabaseError(message, state ? QString::fromLatin1(state) : QString());
}

// The texts of the hint comments ("/*+ ... */"), outside strings, quoted
// names and line comments. Run on every statement, so it allocates nothing
// for a statement without any.
QStringList hintComments(const QString& sql)
{
    QStringList out;
    if (!sql.contains(QLatin1String("/*+")))
        return out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside is two quotes in a row: the loop closes
            // and reopens the text, which comes to the same.
            for (++i; i < n && sql[i] != c; ++i) { }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            for (; i < n && sql[i] != u'\n'; ++i) { }
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end;
            if (i + 2 < n && sql[i + 2] == u'+')
                out << sql.mid(i + 3, stop - i - 3);
            i = end < 0 ? n : end + 1;
        }
    }
    return out;
}

} // namespace

std::vector<PlannerSetting> PlannerSettingsOf(const QString& sql)
{
    std::vector<PlannerSetting> settings;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]+"));
    for (const QString& comment : hintComments(sql)) {
        for (auto m = word.globalMatch(comment); m.hasNext();) {
            const QString name = m.next().captured().toUpper();
            for (const Hint& h : kHints) {
                if (name != QLatin1String(h.name))
                    continue;
                bool known = false;
                for (const PlannerSetting& s : settings)
                    known = known || s.first == h.setting.first;
                if (!known)
                    settings.push_back(h.setting);
            }
        }
    }
    return settings;
}

PlannerHintScope::PlannerHintScope(PGconn* conn, const QString& sql)
    : conn_(conn)
{
    // In one round trip per setting: the value in force, then the
    // statement's. Set for the session, not the transaction: a read with
    // nothing pending runs in no transaction at all.
    for (const PlannerSetting& s : PlannerSettingsOf(sql)) {
        const char* values[2] = {s.first.constData(), s.second.constData()};
        PGresult* r = PQexecParams(conn_, "SELECT current_setting($1), set_config($1, $2, false)", 2, nullptr,
            values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            raiseFrom(conn_, r);
        previous_.emplace_back(s.first, QByteArray(PQgetvalue(r, 0, 0)));
        PQclear(r);
    }
}

PlannerHintScope::~PlannerHintScope()
{
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
        // Only a transaction open before the statement can be left failed
        // (the session undoes a failed statement of its own); rolling it
        // back undoes the setting as well.
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
            return;
        const char* values[2] = {it->first.constData(), it->second.constData()};
        PQclear(
            PQexecParams(conn_, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0));
    }
}

} // namespace data
