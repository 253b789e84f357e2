#pragma once

#include "vcl/Form.h"

#include "rtl/Variant.h"

#include <QList>

namespace data {
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TColumn;
class TDBGrid;
class TEdit;
class TPanel;
class TRadioButton;
class TSpeedButton;
class TToolBar;
} // namespace vcl

namespace kalder2 {

// The oldest lookup window (global F_PesquisaGlobal): the caller writes the
// query's SQL itself, with a parameter :WordSearch when WordSearch is set,
// sets ResultField (1-based) and calls Open. Nothing in this library opens it.
class TF_PesquisaGlobal : public vcl::TForm
{
public:
    explicit TF_PesquisaGlobal(rtl::TComponent* owner);
    ~TF_PesquisaGlobal() override;

    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal"); }

    // Column ResultField of the chosen row, Null when cancelled; all the
    // row's columns stay for GetResults.
    rtl::Variant Open();
    // The column at a 1-based index of the row chosen by the last Open.
    rtl::Variant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;

    vcl::TToolBar* ToolBar1;
    vcl::TSpeedButton* B_OK;
    vcl::TSpeedButton* B_Cancela;
    vcl::TSpeedButton* B_Pesquisa;
    vcl::TPanel* Panel1;
    vcl::TEdit* Word_Search;
    vcl::TRadioButton* RadioConteudo;
    vcl::TRadioButton* RadioIniciado;
    vcl::TRadioButton* RadioFinalizado;
    vcl::TDBGrid* DBGrid1;
    data::TQuery* Query;
    data::TDataSource* DataSource1;

    void FormShow(vcl::TObject* Sender);
    void B_PesquisaClick(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);

    // The statement sorted by `campo`: its first "order by" and all after it
    // give way to the new order, ascending, or descending when it was
    // already ascending by that field.
    static QString TextoOrdenado(const QString& sql, const QString& campo);

private:
    void Reabre();

    QList<rtl::Variant> resultados_;
};

} // namespace kalder2
