/*
 * Declares a form that takes its order key before it is shown and loads its rows on show.
 */
#pragma once

#include "framework/C_Form5.h"

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data

namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
} // namespace vcl

namespace kalder2 {

// The card-transaction history of one order, read-only, in the order the
// transactions happened.
class TF_HistoricoTransacaoPagamento : public TF_Single_Form5
{
public:
    explicit TF_HistoricoTransacaoPagamento(rtl::TComponent* owner);
    ~TF_HistoricoTransacaoPagamento() override;

    QString ClassName() const override { return QStringLiteral("TF_HistoricoTransacaoPagamento"); }

    // The constructor creates these with the form as owner; the destructor deletes none of them
    // itself.
    data::TQuery* Q_HistoricoTransacaoPagamento;
    data::TDataSource* DS_HistoricoTransacaoPagamento;
    vcl::TcxGrid* cxGridTransacao;
    vcl::TcxGridDBTableView* cxGridTransacaoDBTableView1;
    vcl::TcxGridLevel* cxGridTransacaoLevel1;

    // Held as the double that FormShow binds to the query; 0 until SetSequencialPedido is called.
    double VSequencialPedido = 0;

    void SetSequencialPedido(double ASequencialPedido);
    void FormShow(vcl::TObject* Sender);
    void Q_HistoricoTransacaoPagamentoAfterOpen(data::TDataSet* DataSet);
};

} // namespace kalder2
