#pragma once

#include "data/DataSet.h"
#include "data/Param.h"
#include "data/SqlStrings.h"

#include <QPointer>

#include <memory>

namespace data {

class TCustomConnection;
struct TranslatedSql;

// What TQuery and TFDQuery share: SQL lines in the host's dialect,
// translated (cached by text) before they run, parameters by name, Open and
// ExecSQL. Changing the SQL closes the query and parses the parameters
// again, dropping their values.
class TCustomQuery : public TDataSet
{
    Q_OBJECT

public:
    explicit TCustomQuery(rtl::TComponent* owner = nullptr);
    ~TCustomQuery() override;

    TSqlStrings& SQL() { return sql_; }
    const TSqlStrings& SQL() const { return sql_; }
    TParams& Params();
    TParam* ParamByName(const QString& name);
    int ParamCount() { return Params().Count(); }
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool check) { paramCheck_ = check; }

    // Translates the statement and resolves the connection; errors of
    // either are raised here.
    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    // Runs a statement that returns no rows; gives the rows it affected.
    int ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    PgSession* UpdateSession() const override;

protected:
    // The connection the statement runs on; raises EDatabaseError naming it
    // when there is none. Connects it when the kind of connection does.
    virtual TCustomConnection* ResolveConnection() const = 0;
    PgResultPtr OpenCursor() override;
    void CloseCursor() override;
    PgSession* TypeSession() const override;
    // Runs the query's statement with its parameters.
    PgResultPtr Run();

private:
    void syncSql();
    void sqlChanged();
    const TranslatedSql& translated();

    TSqlStrings sql_;
    TParams params_;
    QString parsedText_;
    std::shared_ptr<const TranslatedSql> translated_;
    bool paramCheck_ = true;
    bool prepared_ = false;
    int rowsAffected_ = -1;
    QPointer<TCustomConnection> openOn_;
};

} // namespace data
