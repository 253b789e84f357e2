#pragma once

#include "data/DataSet.h"
#include "data/Param.h"
#include "data/SqlStrings.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace data {

class PgCursor;
class TCustomConnection;
struct TranslatedSql;

// What TQuery and TFDQuery share: SQL lines in the host's dialect,
// translated (cached by text) before they run, parameters by name, Open and
// ExecSQL. Changing the SQL closes the query and parses the parameters
// again, dropping their values. A SELECT that locks nothing is read in
// batches of RowsetSize rows through a server cursor: Open reads the first,
// the rest comes as the dataset needs it (see TDataSet), and any other
// statement on the connection reads it first.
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
    // Rows per batch; 0 reads every row at Open. Taken when the query opens.
    int RowsetSize() const { return rowsetSize_; }
    void SetRowsetSize(int rows) { rowsetSize_ = std::max(0, rows); }

    // Translates the statement and resolves the connection; errors of
    // either are raised here.
    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    // Runs a statement that returns no rows; gives the rows it affected.
    int ExecSQL();
    // Runs the statement `times` times at once (an array execution, see
    // PgSession::ExecuteTranslatedArray): a parameter with Values binds its
    // i-th in the i-th run (NULL past their end), any other its Value in
    // every run. All runs or none; gives the rows affected by all.
    int Execute(int times);
    int RowsAffected() const { return rowsAffected_; }

    PgSession* UpdateSession() const override;

protected:
    // The connection the statement runs on; raises EDatabaseError naming it
    // when there is none. Connects it when the kind of connection does.
    virtual TCustomConnection* ResolveConnection() const = 0;
    PgResultPtr OpenCursor() override;
    void CloseCursor() override;
    bool CursorFetching() const override;
    std::vector<PgResultPtr> FetchCursor(int rows) override;
    PgSession* TypeSession() const override;
    // Runs the query's statement with its parameters.
    PgResultPtr Run();

private:
    void syncSql();
    void sqlChanged();
    const TranslatedSql& translated();
    std::vector<rtl::Variant> paramValues(const TranslatedSql& t) const;

    TSqlStrings sql_;
    TParams params_;
    QString parsedText_;
    std::shared_ptr<const TranslatedSql> translated_;
    bool paramCheck_ = true;
    bool prepared_ = false;
    int rowsAffected_ = -1;
    int rowsetSize_ = 500;
    QPointer<TCustomConnection> openOn_;
    std::unique_ptr<PgCursor> cursor_;
};

} // namespace data
