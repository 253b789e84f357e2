#include "data/UpdateSQL.h"

#include "data/DataSet.h"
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

} // namespace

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

void TUpdateSQL::Apply(TUpdateKind kind)
{
    const QString text = SQL(kind).Text();
    if (onlyComments(text))
        return;
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("%1: No dataset to take the values from").arg(Name()));
    const auto translated = OracleTranslator::Cached(text);
    std::vector<rtl::Variant> values;
    values.reserve(size_t(translated->ParamNames.size()));
    for (const QString& name : translated->ParamNames)
        values.push_back(dataSet_->UpdateParamValue(name));
    PgSession* session = dataSet_->UpdateSession();
    PgResultPtr r = session->ExecuteTranslated(*translated, values);
    if (translated->IsBlock)
        return;
    const QByteArray status = PQcmdStatus(r.get());
    const bool dml
        = status.startsWith("INSERT") || status.startsWith("UPDATE") || status.startsWith("DELETE");
    if (dml && QByteArray(PQcmdTuples(r.get())).toInt() != 1)
        throw rtl::EDatabaseError(QStringLiteral("Update failed"));
}

} // namespace data
