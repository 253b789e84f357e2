#include "data/FDQuery.h"

#include "data/FDConnection.h"
#include "rtl/Exceptions.h"

namespace data {

TFDQuery::TFDQuery(rtl::TComponent* owner)
    : TCustomQuery(owner)
{
    RegisterWithOwner();
}

TFDQuery::~TFDQuery() = default;

void TFDQuery::SetConnection(TFDConnection* connection)
{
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
        if (const PgSession* session = connection_->SessionOrNull())
            session->CheckAlive();
        throw rtl::EDatabaseError(
            QStringLiteral("%1: Connection '%2' is not connected").arg(DisplayName(), connection_->Name()),
            QStringLiteral("08003"));
    }
    return connection_.data();
}

int TFDQuery::ApplyUpdates(int)
{
    TDataSet::ApplyUpdates();
    return 0;
}

bool TFDQuery::written(const TField* field, unsigned int tableOid) const
{
    if (field->Calculated() || !field->ProviderFlags().testFlag(pfInUpdate))
        return false;
    return updateOptions_.UpdateNonBaseFields || tableOid == 0 || field->OriginTable() == tableOid;
}

QList<TField*> TFDQuery::keyFields() const
{
    QList<TField*> keys;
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
        PgResultPtr r = session->Execute(
            "SELECT to_regclass($1)::oid", {PgValue::ToParam(rtl::Variant(table))}, TStatementKind::Read);
        if (PQntuples(r.get()) == 1 && !PQgetisnull(r.get(), 0, 0))
            tableOid = unsigned(QByteArray(PQgetvalue(r.get(), 0, 0)).toUInt());
    }
    std::vector<PgParam> params;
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
        if (columns.isEmpty())
            return;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        if (kind == ukModify) {
            for (int i = 0; i < FieldCount(); ++i) {
                TField* f = Fields(i);
                if (!written(f, tableOid))
                    continue;
                const rtl::Variant now = f->Value();
                const rtl::Variant old = f->OldValue();
                const bool same = now.IsNull() ? old.IsNull() : (!old.IsNull() && now == old);
                if (updateOptions_.UpdateChangedFields && same)
                    continue;
                sets << column(f) + QStringLiteral(" = ") + bind(now);
            }
            if (sets.isEmpty())
                return;
        }
        const QList<TField*> keys = keyFields();
        if (keys.isEmpty())
            throw rtl::EDatabaseError(
                QStringLiteral("%1: No key fields to locate the record").arg(DisplayName()));
        QStringList where;
        for (TField* k : keys)
            where << column(k) + QStringLiteral(" IS NOT DISTINCT FROM ") + bind(k->OldValue());
        sql = kind == ukModify
            ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")))
            : QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
    }
    PgResultPtr r = session->Execute(sql.toUtf8(), params);
    const int rows = QByteArray(PQcmdTuples(r.get())).toInt();
    if (rows != 1)
        throw rtl::EDatabaseError(
            QStringLiteral("Update command updated [%1] instead of [1] record").arg(rows));
}

} // namespace data
