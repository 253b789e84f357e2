/*
 * Writes one changed record through its insert, modify or delete statement, with the values taken
 * from the dataset. Apply takes the stored text, or for a guarded modify the one ChangedModifySQL
 * rebuilds from its tokens, then translates it, runs it in the dataset's update session and checks
 * the row count. The rebuilt text adds parameter names and never values, so both kinds are bound
 * in the same way.
 */
#include "data/UpdateSQL.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "data/OracleTranslator.h"
#include "data/SqlToken.h"
#include "rtl/Exceptions.h"

namespace data {

namespace {

bool onlyComments(const QString& sql)
{
    for (const SqlToken& t : TokenizeSql(sql)) {
        if (t.IsSignificant())
            return false;
    }
    return true;
}

// Null, unassigned and the empty text are one value to the database.
bool blank(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty() || (v.Type() == rtl::VarType::String && v.AsString().isEmpty());
}

// Settles blanks before == sees them: null against an empty text is no change, null against 0 is
// one.
bool sameValue(const rtl::Variant& a, const rtl::Variant& b)
{
    if (blank(a) || blank(b))
        return blank(a) && blank(b);
    return a == b;
}

QString columnName(const SqlToken& t)
{
    if (t.kind == SqlToken::Kind::QuotedIdent)
        return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

} // namespace

EUpdateConflict::EUpdateConflict(bool rowDeleted)
    : rtl::EDatabaseError(rowDeleted ? QStringLiteral("The record was deleted by another user")
                                     : QStringLiteral("The record was changed by another user"),
        QStringLiteral("40001"))
    , rowDeleted_(rowDeleted)
{ }

TUpdateSQL::TUpdateSQL(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TUpdateSQL::~TUpdateSQL() = default;

rtl::TStringList& TUpdateSQL::SQL(TUpdateKind kind)
{
    switch (kind) {
    case ukInsert:
        return insert_;
    case ukDelete:
        return delete_;
    default:
        return modify_;
    }
}

QString TUpdateSQL::ChangedModifySQL() const
{
    const SqlTokens tokens = TokenizeSql(modify_.Text());
    if (!dataSet_)
        return JoinTokens(tokens);
    // Top-level positions of SET, WHERE and the commas between them.
    int depth = 0;
    // -1 means not found yet. Only depth 0 counts: in "SET a = f(b, c), d = 1 WHERE k = 2" just
    // the comma before d splits, and a WHERE inside a subquery is passed over.
    int set = -1;
    int where = -1;
    std::vector<int> commas;
    for (int i = 0; i < int(tokens.size()); ++i) {
        const SqlToken& t = tokens[size_t(i)];
        if (t.IsSymbol("("))
            ++depth;
        else if (t.IsSymbol(")"))
            --depth;
        else if (depth == 0 && set < 0 && t.IsWord("SET"))
            set = i;
        else if (depth == 0 && set >= 0 && where < 0 && t.IsWord("WHERE"))
            where = i;
        else if (depth == 0 && set >= 0 && where < 0 && t.IsSymbol(","))
            commas.push_back(i);
    }
    if (set < 0)
        return JoinTokens(tokens);
    const int end = where < 0 ? int(tokens.size()) : where;
    auto slice = [&tokens](int from, int to) {
        QString text;
        for (int i = from; i < to; ++i)
            text += tokens[size_t(i)].text;
        return text.trimmed();
    };
    QStringList kept;
    QStringList guards;
    int from = set + 1;
    // The end closes the last item as a comma would, so two commas give three items.
    commas.push_back(end);
    for (int to : commas) {
        int name = from;
        while (name < to && !tokens[size_t(name)].IsSignificant())
            ++name;
        if (name < to) {
            const SqlToken& column = tokens[size_t(name)];
            TField* field = dataSet_->FindField(columnName(column));
            // The item is written when its column's field or a field its
            // value reads changed; one that names no field at all is kept.
            bool known = field != nullptr;
            bool changed = field && !sameValue(field->Value(), field->OldValue());
            for (int i = name + 1; i < to; ++i) {
                const SqlToken& t = tokens[size_t(i)];
                // An old value cannot show a change, so :OLD_ parameters are skipped and do not
                // make the item known either.
                if (t.kind != SqlToken::Kind::Param
                    || t.text.startsWith(QLatin1String(":OLD_"), Qt::CaseInsensitive))
                    continue;
                if (TField* f = dataSet_->FindField(t.text.mid(1))) {
                    known = true;
                    changed = changed || !sameValue(f->Value(), f->OldValue());
                }
            }
            // An item such as "STAMP = now()", where STAMP is no field, has nothing to compare and
            // stays. It gets no guard, since there is no old value to ask for.
            if (!known || changed) {
                kept << slice(from, to);
                if (field) {
                    // A row that already holds the new value loses nothing
                    // (this window may have written it by another statement).
                    auto holds = [&](const rtl::Variant& v, const QString& param) {
                        // In SQL "= NULL" matches no row, so a blank value has to be tested with
                        // IS NULL.
                        return blank(v) ? QString(column.text + QStringLiteral(" IS NULL"))
                                        : QString(column.text + QStringLiteral(" = :") + param);
                    };
                    // With NAME changed from "A" to null this gives (NAME = :OLD_NAME OR NAME IS
                    // NULL).
                    guards << QStringLiteral("(")
                            + holds(field->OldValue(), QStringLiteral("OLD_") + field->FieldName())
                            + QStringLiteral(" OR ") + holds(field->Value(), field->FieldName())
                            + QStringLiteral(")");
                }
            }
        }
        from = to + 1;
    }
    // Apply takes the empty text for a statement without content and runs nothing.
    if (kept.isEmpty())
        return {};
    QString text = slice(0, set + 1) + QLatin1Char(' ') + kept.join(QStringLiteral(", "));
    // A line comment at the end of the WHERE must not swallow the parenthesis.
    bool first = where < 0;
    // The parentheses keep an OR of the statement's own together: in "a = 1 OR b = 2 AND guard"
    // the guard would bind to b = 2 alone.
    if (where >= 0)
        text += QStringLiteral("\n WHERE (") + slice(where + 1, int(tokens.size())) + QStringLiteral("\n)");
    for (const QString& g : guards) {
        text += (first ? QStringLiteral("\n WHERE ") : QStringLiteral("\n   AND ")) + g;
        first = false;
    }
    return text;
}

void TUpdateSQL::Apply(TUpdateKind kind)
{
    const bool guarded = kind == ukModify && updateMode_ != upWhereKeyOnly;
    const QString text = guarded ? ChangedModifySQL() : SQL(kind).Text();
    // Tested before the dataset is needed, so a kind without a statement passes even when no
    // dataset is set.
    if (onlyComments(text))
        return;
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("%1: No dataset to take the values from").arg(Name()));
    const auto translated = OracleTranslator::Cached(text);
    std::vector<rtl::Variant> values;
    values.reserve(size_t(translated->ParamNames.size()));
    // Values go in the order of ParamNames, one for each entry, since the session receives them by
    // position.
    for (const QString& name : translated->ParamNames)
        values.push_back(dataSet_->UpdateParamValue(name));
    PgSession* session = dataSet_->UpdateSession();
    PgResultPtr r = session->ExecuteTranslated(*translated, values);
    // A block has no row count of its own to check.
    if (translated->IsBlock)
        return;
    const QByteArray status = PQcmdStatus(r.get());
    // The status reads like "UPDATE 1". Other commands may give no count, which toInt turns into
    // 0, so only these three are held to one row.
    const bool dml
        = status.startsWith("INSERT") || status.startsWith("UPDATE") || status.startsWith("DELETE");
    const int rows = QByteArray(PQcmdTuples(r.get())).toInt();
    // Must come before the general test: with guards, no row means a conflict, while two rows
    // still end in "Update failed".
    if (dml && guarded && rows == 0)
        throw EUpdateConflict();
    if (dml && rows != 1)
        throw rtl::EDatabaseError(QStringLiteral("Update failed"));
}

} // namespace data
