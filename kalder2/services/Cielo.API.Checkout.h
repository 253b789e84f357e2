#pragma once

#include "net/HttpClient.h"
#include "vcl/DataModule.h"

#include <QString>

#include <functional>

class QProgressDialog;

namespace kalder2 {

class TVelmoroCheckoutConn;

// Card payment links of a sales order at the card operator's checkout API,
// sent through the REST connector and recorded on VORTA_VEN.PEDIDO and in
// VORTA_VEN.HISTORICO_TRANSACAO_CARTAO. Every operation works on one order
// (AIdPedido: its SEQUENCIAL_PEDIDO), never raises, returns "OK" or a message
// and hands the answer's body back in AJsonRetorno. An answer that cannot be
// read is a message, never "OK"; a failed request's message is a sentence
// for the user (the technical detail is in the integration log). Before a
// link is created, its request (order, amount, a reference the link carries)
// is committed, and any earlier request the order never recorded is settled
// at the operator first. The connectors it creates log in as the
// "Data_Base" of its owner's chain, so callers give it an owner of the library
// (the calling window).
class TCieloCheckout : public vcl::TDataModule
{
public:
    explicit TCieloCheckout(rtl::TComponent* owner = nullptr);
    ~TCieloCheckout() override;

    QString ClassName() const override { return QStringLiteral("TCieloCheckout"); }

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The text of the first pair named value (trimmed, any case), pairs in
    // the document's order, an object searched before the pairs after it,
    // arrays through their first element; ASCII only.
    static QString getCamposJsonString(const QString& json, const QString& value);
    // 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished,
    // 7 authorised, 8 chargeback, 0 any other word.
    static int RetornaCodigoStatus(const QString& status);

    // What CriarLinkPagamento did with a link asked before for the order and
    // never recorded (found and recorded, or cancelled at the operator), for
    // the user to read; empty when there was none.
    QString AvisoAcerto;

    // Time-outs of the connectors the operations create (tests shorten them).
    void SetHttpSettings(const net::HttpSettings& settings);
    // Called with the wait box of a request as it appears.
    std::function<void(QProgressDialog&)> OnEsperaMostrada;

    enum class Operacao {
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar,
    };

private:
    QString Executar(Operacao op, const QString& AIdPedido, QString& AJsonRetorno);

    bool hasHttpSettings_ = false;
    net::HttpSettings httpSettings_;
};

} // namespace kalder2
