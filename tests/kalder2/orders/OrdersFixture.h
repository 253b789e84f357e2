#pragma once

#include "support/Clica.h"
#include "support/LibraryFixture.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace kalder2 {
class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
} // namespace kalder2

namespace orderstest {

using testsupport::Clica;

// The kinds of order the fixture writes, one per status of the list.
enum class Tipo { Incompleto, Pendente, Aprovado, EmExpedicao, Expedido, Faturado, Cancelado, Reprovado };

// The library's data module on the test's database under a scripted user,
// a company (1) with its sales parameters, a user with every right over
// orders, and one consistent set of registers: region 1, representative 1
// (entity 901), client 1001 (entity 1001, postal code and city), category 1,
// species 1, condition 1 (code 1) with an installment, price table 10
// ("100"), product 1. The order list is created, shown and searched on
// demand, with the server's clock at 2024-03-15 10:00 (a Friday).
class OrdersTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own database (the library's is Base()).
    testsupport::TestDatabase& database() { return DatabaseTest::database(); }

    // The list, created and shown (modeless) the first time.
    kalder2::TF_DigitacaoPedido& Lista();
    // An order of the company on that issue date ('YYYY-MM-DD') with two items.
    void Pedido(int sequencial, Tipo tipo, const std::string& emissao = "2024-03-15");
    // Searches with the period "Periodo Personalizado" over these dates.
    void Pesquisa(const std::string& de, const std::string& ate);
    // "Altera" on order `sequencial`, listed by a search of 2024-03-15, with
    // the detail window it opens run by `acao`.
    void NoDetalhe(int sequencial, const std::function<void(kalder2::TF_DigitacaoPedidoDetalhe&)>& acao);
    // Leaves the detail, dropping what its order row has not saved.
    static void DeixaDetalhe(kalder2::TF_DigitacaoPedidoDetalhe& d);
    // The list's order numbers, in its order.
    QStringList Numeros();
    // A message the script expects: its text and icon, one OK button.
    void Espera(const QString& texto, vcl::TMsgDlgType icone);
    void NaSessao(const std::string& sql);
    // What another session sees: committed data only.
    std::string visto(const std::string& sql) { return seen(sql); }
    static std::string usuario() { return "compat.session_user_upper()"; }
    // The library's database (the window's session).
    data::TDatabase& Base() { return *LibraryTest::database(); }

    QStringList erros_;

private:
    kalder2::TF_DigitacaoPedido* lista_ = nullptr;
};

} // namespace orderstest
