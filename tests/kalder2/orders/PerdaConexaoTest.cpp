// Leaving the order detail after the connection to the server is lost: the
// checks on the way out cannot read, and must not keep the user in.

#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "data/DataSet.h"
#include "data/Query.h"
#include "lang/DataMessages.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <string>

using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::Tipo;

namespace {

using orderstest::Clica;

class PerdaConexao : public orderstest::OrdersTest
{
};

TEST_F(PerdaConexao, SairDepoisDaQuedaFechaOPedidoEDizEmPortuguesQueONaoGravadoSePerdeu)
{
    Pedido(5, Tipo::Pendente);
    bool fechou = false;
    NoDetalhe(5, [&](TF_DigitacaoPedidoDetalhe& d) {
        if (d.MainTable->State() != data::dsBrowse)
            d.MainTable->Cancel();
        visto("select pg_terminate_backend(" + std::to_string(PQbackendPID(conn())) + ")");
        visto("select pg_sleep(0.2)");
        Espera(lang::DataMessage(lang::TDataMessage::WindowClosedAfterLoss), vcl::mtWarning);
        Clica(d.B_Sair);
        fechou = d.CheckModalResult();
    });
    EXPECT_TRUE(fechou);
    // What the list could not read afterwards is told in Portuguese too.
    for (const QString& erro : erros_)
        EXPECT_TRUE(erro.contains(QStringLiteral("conexão"))) << erro.toStdString();
}

} // namespace
