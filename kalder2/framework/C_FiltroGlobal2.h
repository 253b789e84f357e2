#pragma once

#include "vcl/Form.h"

#include "rtl/Variant.h"

#include <QList>

namespace data {
class TCustomQuery;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace data
namespace vcl {
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TLabel;
class TPanel;
class TSpeedButton;
class TToolBar;
} // namespace vcl

namespace kalder2 {

// The criteria filter of the list windows: the user composes criteria
// (connector, column, operator, values) for a list's dataset; on OK the
// dataset's statement is rewritten between its markers "/* Clausula WHERE */"
// and "/* Clausula ORDER BY */", tried on a test query and, when that
// passes, reopened. The criteria values are bound under the filter's own
// parameter names; the list's own parameters keep their values by name.
//
// The control grid of the criteria is a grid of the criteria rows over one
// row of data controls bound to the current criterion (DBCtrlGrid1).
class TF_FiltroGlobal2 : public vcl::TForm
{
public:
    explicit TF_FiltroGlobal2(rtl::TComponent* owner);
    ~TF_FiltroGlobal2() override;
    void BeforeDestruction() override;

    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal2"); }

    // Runs the dialog modally; on OK rewrites and reopens MTable. OK tells
    // whether it did.
    void Filtro(data::TCustomQuery* MTable);

    bool OK = false;
    QString CampoDefault;
    // The values of the list's parameters while the dialog runs, by position.
    QList<rtl::Variant> ParametersValues;

    vcl::TToolBar* ToolBar1;
    vcl::TSpeedButton* B_OK;
    vcl::TSpeedButton* B_Cancela;
    vcl::TPanel* Panel2;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TDBNavigator* DBNavigator1;
    vcl::TPanel* DBCtrlGrid1;
    vcl::TDBGrid* GridCriterios;
    vcl::TDBComboBox* DBComboBox3;
    vcl::TDBComboBox* DBComboBox1;
    vcl::TDBComboBox* DBComboBox2;
    vcl::TDBEdit* DBEdit1;
    vcl::TDBEdit* DBEdit2;
    data::TQuery* Q_Criterio;
    data::TUpdateSQL* Upd_Criterio;
    data::TDataSource* DS_Criterio;
    data::TQuery* QryTeste;

    void Q_CriterioAfterInsert(data::TDataSet* DataSet);
    void DBComboBox2Change(vcl::TObject* Sender);
    void DBEdit1Click(vcl::TObject* Sender);
    void DBEdit2Click(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);

private:
    QString OperadorAtual() const;
};

} // namespace kalder2
