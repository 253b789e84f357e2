#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <utility>
#include <vector>

namespace data {

// A planner setting and the value a statement runs with.
using PlannerSetting = std::pair<QByteArray, QByteArray>;

// The planner settings a statement carries as the host database's optimizer
// hints ("SELECT /*+ ORDERED */ ..."), through the table of hints that have
// a PostgreSQL counterpart; other hints, and hints inside strings, count for
// nothing. ORDERED (join in the order written) is join_collapse_limit = 1,
// which PostgreSQL sets per statement rather than per query block.
std::vector<PlannerSetting> PlannerSettingsOf(const QString& sql);

// Runs one statement under the settings its text carries and puts the
// values before it back afterwards, so that they reach no other statement
// (nothing is set for the database or for the session's later work). A
// statement without hints costs nothing more.
class PlannerHintScope
{
public:
    PlannerHintScope(PGconn* conn, const QString& sql);
    ~PlannerHintScope();
    PlannerHintScope(const PlannerHintScope&) = delete;
    PlannerHintScope& operator=(const PlannerHintScope&) = delete;

private:
    PGconn* conn_;
    std::vector<PlannerSetting> previous_;
};

} // namespace data
