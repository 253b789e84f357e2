/*
 * Writes changed rows back to one table with INSERT, UPDATE or DELETE statements built from the
 * fields, and reads a single row again on request. ApplyRow takes its columns from written() and
 * its row from keyFields(); when a guarded statement hits nothing, keyStored() tells a changed row
 * from a deleted one. Old values locate and guard the row, new values are what gets stored.
 */
#include "data/FDQuery.h"

#include "data/FDConnection.h"
#include "data/Field.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include <memory>

namespace data {

TFDQuery::TFDQuery(rtl::TComponent* owner)
    : TCustomQuery(owner)
{
    RegisterWithOwner();
}

TFDQuery::~TFDQuery() = default;

void TFDQuery::SetConnection(TFDConnection* connection)
{
    // Closed before the swap, so an open result does not stay behind from the previous connection.
    Close();
    connection_ = connection;
}

TCustomConnection* TFDQuery::ResolveConnection() const
{
    if (!connection_)
        throw rtl::EDatabaseError(QStringLiteral("%1: Connection is not defined").arg(DisplayName()));
    // No automatic connect: the code opens its connection itself. A lost
    // one raises its loss, in the user's words, not that it is closed.
    if (!connection_->Connected()) {
        // A session object can outlast its server connection. CheckAlive gets the first word, and
        // the general error below follows only if it returns.
        if (const PgSession* session = connection_->SessionOrNull())
            session->CheckAlive();
        throw rtl::EDatabaseError(
            QStringLiteral("%1: Connection '%2' is not connected").arg(DisplayName(), connection_->Name()),
            QStringLiteral("08003"));
    }
    return connection_.data();
}

// The limit has no effect: a failure leaves as an exception, so a normal return means no errors.
int TFDQuery::ApplyUpdates(int)
{
    TDataSet::ApplyUpdates();
    return 0;
}

bool TFDQuery::RefreshRecord()
{
    CheckActive();
    const QList<TField*> keys = keyFields();
    if (keys.isEmpty())
        throw rtl::EDatabaseError(
            QStringLiteral("%1: No key fields to locate the record").arg(DisplayName()));
    QStringList names;
    QList<rtl::Variant> values;
    for (TField* k : keys) {
        names << k->FieldName();
        values << k->Value();
    }
    auto fetch = std::make_unique<TFDQuery>();
    fetch->SetConnection(connection_.data());
    fetch->SetRowsetSize(0);
    fetch->SQL().SetText(SQL().Text());
    // Runs after the text is set, because the loop goes over the new query's own parameters.
    // Values are matched by name, and a parameter without a counterpart here is left as it is.
    for (int i = 0; i < fetch->Params().Count(); ++i) {
        TParam* p = fetch->Params().Items(i);
        if (TParam* own = Params().FindParam(p->Name()))
            p->SetValue(own->Value());
    }
    fetch->Open();
    // Names and values were collected in one loop, so "A;B" lines up with the values of A and B. A
    // miss returns before the current row is touched.
    if (!fetch->Locate(names.join(QLatin1Char(';')), values))
        return false;
    QList<QPair<QString, rtl::Variant>> stored;
    for (int i = 0; i < fetch->FieldCount(); ++i)
        stored.append({fetch->Fields(i)->FieldName(), fetch->Fields(i)->Value()});
    RefreshCurrentRow(stored);
    return true;
}

// A tableOid of 0 switches the origin test off. Otherwise a joined column, or a computed one with
// origin 0, is left out.
bool TFDQuery::written(const TField* field, unsigned int tableOid) const
{
    if (field->Calculated() || !field->ProviderFlags().testFlag(pfInUpdate))
        return false;
    return updateOptions_.UpdateNonBaseFields || tableOid == 0 || field->OriginTable() == tableOid;
}

QList<TField*> TFDQuery::keyFields() const
{
    QList<TField*> keys;
    // An explicit list takes precedence over the pfInKey flags, and "A; B" works because names are
    // trimmed. The result can be empty; ApplyRow and RefreshRecord raise an error then.
    if (!updateOptions_.KeyFields.isEmpty()) {
        for (const QString& name : updateOptions_.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys << FieldByName(name.trimmed());
        return keys;
    }
    for (int i = 0; i < FieldCount(); ++i) {
        if (Fields(i)->ProviderFlags().testFlag(pfInKey))
            keys << Fields(i);
    }
    return keys;
}

void TFDQuery::ApplyRow(TUpdateKind kind)
{
    const QString table = updateOptions_.UpdateTableName;
    if (table.isEmpty())
        throw rtl::EDatabaseError(
            QStringLiteral("%1: No update table to write the changes to").arg(DisplayName()));
    PgSession* session = UpdateSession();
    // The table's own columns, told apart from joined ones by their origin.
    unsigned int tableOid = 0;
    if (!updateOptions_.UpdateNonBaseFields) {
        // to_regclass gives NULL for an unknown name instead of failing; tableOid then stays 0 and
        // written() goes by the flags alone.
        PgResultPtr r = session->Execute(
            "SELECT to_regclass($1)::oid", {PgValue::ToParam(rtl::Variant(table))}, TStatementKind::Read);
        if (PQntuples(r.get()) == 1 && !PQgetisnull(r.get(), 0, 0))
            tableOid = unsigned(QByteArray(PQgetvalue(r.get(), 0, 0)).toUInt());
    }
    const bool guarded = updateOptions_.UpdateMode != upWhereKeyOnly;
    std::vector<PgParam> params;
    // Appends the value and returns its placeholder, so numbering follows the order of the calls:
    // the third value bound becomes $3.
    auto bind = [&](const rtl::Variant& value) -> QString {
        params.push_back(PgValue::ToParam(value));
        return QLatin1Char('$') + QString::number(params.size());
    };
    auto column = [](const TField* f) { return f->FieldName().toLower(); };
    QString sql;
    if (kind == ukInsert) {
        QStringList columns;
        QStringList values;
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (!written(f, tableOid))
                continue;
            columns << column(f);
            values << bind(f->Value());
        }
        // With no column to write, no statement is sent and the row counts as applied.
        if (columns.isEmpty())
            return;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        QStringList guards;
        if (kind == ukModify) {
            for (int i = 0; i < FieldCount(); ++i) {
                TField* f = Fields(i);
                if (!written(f, tableOid))
                    continue;
                const rtl::Variant now = f->Value();
                const rtl::Variant old = f->OldValue();
                // NULL is settled before the comparison: NULL to NULL is unchanged, NULL to 5 is
                // changed, 5 to 5 is unchanged.
                const bool same = now.IsNull() ? old.IsNull() : (!old.IsNull() && now == old);
                // Must come before the skip below, or unchanged columns would lose their guard
                // under upWhereAll. Changed ones get theirs further down.
                if (same && updateOptions_.UpdateMode == upWhereAll && f->ProviderFlags().testFlag(pfInWhere))
                    guards << column(f) + QStringLiteral(" IS NOT DISTINCT FROM ") + bind(old);
                if (updateOptions_.UpdateChangedFields && same)
                    continue;
                // Bound once and used in both SET and guard. With nothing bound before, changing
                // COLOR from red to blue gives color = $1 and a guard that accepts $2 (red) or $1
                // (blue).
                const QString value = bind(now);
                sets << column(f) + QStringLiteral(" = ") + value;
                if (guarded && !same) {
                    // A row that already holds the new value loses nothing
                    // (this window may have written it by another statement).
                    QString guard
                        = QStringLiteral("(%1 IS NOT DISTINCT FROM %2 OR %1 IS NOT DISTINCT FROM %3")
                              .arg(column(f), bind(old), value);
                    // A value the query computes (NVL(c, 0) c) reads a stored
                    // NULL as its default: that NULL is what was read.
                    if (f->OriginTable() == 0 && !old.IsNull())
                        guard += QStringLiteral(" OR %1 IS NULL").arg(column(f));
                    // The parentheses keep the ORs together once the guards are joined with AND.
                    guards << guard + QLatin1Char(')');
                }
            }
            if (sets.isEmpty())
                return;
        } else if (updateOptions_.UpdateMode == upWhereAll) {
            // Only upWhereAll adds guards to a delete; under upWhereChanged there is no new value
            // to compare, so the key alone locates the row.
            for (int i = 0; i < FieldCount(); ++i) {
                TField* f = Fields(i);
                if (written(f, tableOid) && f->ProviderFlags().testFlag(pfInWhere))
                    guards << column(f) + QStringLiteral(" IS NOT DISTINCT FROM ") + bind(f->OldValue());
            }
        }
        const QList<TField*> keys = keyFields();
        if (keys.isEmpty())
            throw rtl::EDatabaseError(
                QStringLiteral("%1: No key fields to locate the record").arg(DisplayName()));
        // Keys use their old values, since the edit may have changed them: going from 7 to 8 must
        // still look for 7. IS NOT DISTINCT FROM also matches NULL with NULL, which = would not.
        QStringList where;
        for (TField* k : keys)
            where << column(k) + QStringLiteral(" IS NOT DISTINCT FROM ") + bind(k->OldValue());
        where << guards;
        sql = kind == ukModify
            ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")))
            : QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
    }
    PgResultPtr r = session->Execute(sql.toUtf8(), params);
    const int rows = QByteArray(PQcmdTuples(r.get())).toInt();
    // Tested before the general count check, so a guarded miss is reported as a conflict, with the
    // flag set when the key is gone too.
    if (rows == 0 && guarded && kind != ukInsert)
        throw EUpdateConflict(!keyStored(table));
    // Also catches a key that is not unique: two matching rows raise an error naming [2].
    if (rows != 1)
        throw rtl::EDatabaseError(
            QStringLiteral("Update command updated [%1] instead of [1] record").arg(rows));
}

// Asks by key alone, without guards. ApplyRow has already refused an empty key list, so the WHERE
// has a condition, and using the update session lets the query see that session's own pending
// writes.
bool TFDQuery::keyStored(const QString& table) const
{
    std::vector<PgParam> params;
    QStringList where;
    for (TField* k : keyFields()) {
        params.push_back(PgValue::ToParam(k->OldValue()));
        where << k->FieldName().toLower() + QStringLiteral(" IS NOT DISTINCT FROM $")
                + QString::number(params.size());
    }
    const QString sql
        = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
    PgResultPtr r = UpdateSession()->Execute(sql.toUtf8(), params, TStatementKind::Read);
    return PQntuples(r.get()) > 0;
}

} // namespace data
