/*
 * Prepares the database and the application for the order tests and drives the order windows on
 * their behalf. SetUp writes the registers that Pedido's orders refer to; a test then adds orders,
 * searches through the list and opens one in the detail. The list is created at the first call
 * that needs it and shared by the helpers through lista_, so they also share its query and cursor.
 * Modal windows and messages must be scripted on the driver before the click that raises them.
 */
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

namespace orderstest {

void OrdersTest::SetUp()
{
    // The base goes first, because the connection and the application used below come from it.
    LibraryTest::SetUp();
    // The employee row takes its username from the session, so the user the tests run under is the
    // one holding these rights. The clock is fixed because searches and new orders would otherwise
    // depend on the day of the run; 2024-03-15 is also Pedido's default issue date.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste');
        INSERT INTO vorta.empresas_permitidas VALUES (1);
        INSERT INTO vorta_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido,
            frete_padrao, tipo_nome_cliente, dias_maximo_entrega, tipo_dias_maximo_entrega)
        VALUES (1, 'R', 0, 0, 'F', 10, 'C');
        INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_entidade, visualizar_pedidos,
            visualiza_pedidos_usuario, alterar_pedidos, altera_pedido_aprovado, cancelar_pedido,
            visualizar_regioes, permite_liberar_preco_venda, permite_gerar_rom_tela_pedido)
        VALUES (1, compat.session_user_upper(), 900, 1, 0, 1, 1, 1, 1, 1, 1);
        INSERT INTO vorta_fin.regiao_venda VALUES (1, 'Centro', NULL);
        INSERT INTO vorta_fin.regiao_usuario VALUES (1, compat.session_user_upper());
        INSERT INTO vorta_fin.cidade (id_cidade, codigo, descricao, codigo_municipio_ibge, uf)
        VALUES (1, 1, 'Goiânia', 5208707, 'GO');
        INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('74000-000', 1);
        INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep)
        VALUES (901, 901, 'Agente', 1, '74000-000'), (1001, 1001, 'Cliente', 1, '74000-000');
        INSERT INTO vorta_fin.representante VALUES (1, 'Agente Um', 901);
        INSERT INTO vorta_fin.regiao_representante VALUES (1, 901);
        INSERT INTO vorta_fin.situacao_cliente VALUES (1, 'Normal');
        INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa, cep,
            id_entidade, sequencial_regiao_venda, sequencial_situacao_cliente)
        VALUES (1001, 'Cliente Um Ltda', 'Cliente Um', '11222333000181', 'GO', 'J', '74000-000', 1001, 1, 1);
        INSERT INTO vorta_fin.cliente_representante VALUES (1001, 1);
        INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, necessita_aprovacao)
        VALUES (1, 1, 'Venda', 'N');
        INSERT INTO vorta_ven.categoria_pedido_representante VALUES (1, 1);
        INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'Boleto', 'CO');
        INSERT INTO vorta_fin.especie_cobranca_repres VALUES (1, 1, 0);
        INSERT INTO vorta_ven.condicao_pagamento VALUES (1, 1, 'À vista');
        INSERT INTO vorta_ven.parcela_condicao VALUES (1, 0);
        INSERT INTO vorta_fin.condicao_situacao VALUES (1, 1, NULL);
        INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
        VALUES (10, '100', 'Tabela Cem', 1, 'UN');
        INSERT INTO vorta_ven.tabela_preco_representante VALUES (10, 1);
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido)
        VALUES (1, 5001, 'Picanha', 'P', 1);
        SELECT compat.set_server_clock('2024-03-15 10:00:00');
        SELECT pkg_vorta.set_empresa(1);
    )SQL");
    // Exceptions that reach the application are collected instead of failing the test at once. A
    // test that cares about them has to look at erros_ itself.
    app().OnException = [this](vcl::TObject*, const rtl::Exception& e) { erros_ << e.Message(); };
    // The server, for the logins that prove a password on a connection of their own.
    Base().Params().SetValues(
        QStringLiteral("SERVER NAME"), QString::fromStdString(database().connectionString()));
}

void OrdersTest::TearDown()
{
    // The list goes before the base is torn down, since it was made on the base's application. For
    // a test that did not open it the pointer is null, and deleting null does nothing.
    delete lista_;
    lista_ = nullptr;
    LibraryTest::TearDown();
}

kalder2::TF_DigitacaoPedido& OrdersTest::Lista()
{
    // Created late so that a test can still change parameters or add orders before the window
    // exists. Later calls return the same window with its last search.
    if (!lista_) {
        lista_ = new kalder2::TF_DigitacaoPedido(&app());
        lista_->Show();
    }
    return *lista_;
}

void OrdersTest::Pedido(int sequencial, Tipo tipo, const std::string& emissao)
{
    // The starting values describe an approved order: closed, nothing shipped. Each case below
    // changes only what sets its kind apart, which is why Aprovado changes nothing.
    const char* situacao = "A";
    int fechado = 1;
    int expedido = 0;
    std::string qtdExpedido = "NULL";
    switch (tipo) {
    case Tipo::Incompleto:
        fechado = 0;
        break;
    case Tipo::Pendente:
        situacao = "E";
        break;
    case Tipo::Aprovado:
        break;
    case Tipo::EmExpedicao:
        // Half of the first item's quantity of 10, with the shipped flag still 0: partly shipped
        // is told from Expedido, which has 10 and the flag set.
        qtdExpedido = "5";
        break;
    case Tipo::Expedido:
        expedido = 1;
        qtdExpedido = "10";
        break;
    case Tipo::Faturado:
        situacao = "F";
        break;
    case Tipo::Cancelado:
        situacao = "C";
        break;
    case Tipo::Reprovado:
        situacao = "R";
        break;
    }
    // The number serves as key and as visible order number, and the item keys append 01 and 02:
    // order 5 gets items 501 and 502. Two orders therefore cannot collide on items, but repeating
    // a number would repeat its keys. The items are worth 10 x 20 + 5 x 30 = 350.
    const std::string s = std::to_string(sequencial);
    exec(conn(),
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, "
        "data_entrega, "
        "sequencial_categoria_pedido, codigo_cliente, codigo_representante, sequencial_tabela_preco, "
        "sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado, "
        "situacao_sintegra, usuario_digitacao) VALUES ("
            + s + ", " + s + ", 1, '" + emissao + "', '" + emissao + "', 1, 1001, 1, 10, 1, 1, 1, '"
            + situacao + "', " + std::to_string(fechado)
            + ", 'H', compat.session_user_upper());"
              "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
              "sequencial_produto, "
              "codigo_produto, quantidade, valor_unitario, quantidade_expedido, expedido) VALUES ("
            + s + "01, " + s + ", 1, 5001, 10, 20, " + qtdExpedido + ", " + std::to_string(expedido) + "), ("
            + s + "02, " + s + ", 1, 5001, 5, 30, NULL, " + std::to_string(expedido) + ")");
}

void OrdersTest::Pesquisa(const std::string& de, const std::string& ate)
{
    kalder2::TF_DigitacaoPedido& l = Lista();
    // Cuts the date by position: "2024-03-15" gives 2024, 3 and 15. Another layout would give
    // wrong parts or make stoi throw.
    auto data = [](const std::string& d) {
        return rtl::EncodeDate(
            std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2)));
    };
    l.ComboPeriodo->SetItemIndex(6);
    l.Data->SetDateTime(data(de));
    l.DataFinal->SetDateTime(data(ate));
    vcl::Dispatch(l.B_Localiza, [&l] { l.B_Localiza->Click(); });
}

void OrdersTest::NoDetalhe(
    int sequencial, const std::function<void(kalder2::TF_DigitacaoPedidoDetalhe&)>& acao)
{
    // Only orders issued on 2024-03-15 are listed here, so an order written with another date is
    // not found below.
    Pesquisa("2024-03-15", "2024-03-15");
    kalder2::TF_DigitacaoPedido& l = Lista();
    // Puts the list's cursor on the order before B_Altera is clicked. A failed ASSERT returns from
    // this helper only: `acao` does not run, but the calling test goes on, so tests should confirm
    // that their action ran.
    ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), rtl::Variant(sequencial)));
    // Capturing `acao` by reference works because the handler runs within the click below, before
    // this call returns. Nothing here closes the detail; that is left to `acao`, for example
    // through DeixaDetalhe.
    driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"),
        [&](vcl::TForm& f) { acao(dynamic_cast<kalder2::TF_DigitacaoPedidoDetalhe&>(f)); });
    Clica(l.B_Altera);
}

void OrdersTest::DeixaDetalhe(kalder2::TF_DigitacaoPedidoDetalhe& d)
{
    // Cancel is called only when the row is being edited or inserted, and before B_Sair, so that
    // the way out meets no pending change.
    if (d.MainTable->State() != data::dsBrowse)
        d.MainTable->Cancel();
    Clica(d.B_Sair);
}

QStringList OrdersTest::Numeros()
{
    QStringList n;
    data::TQuery* q = Lista().MainTable;
    // Before the first search the query is closed, and the result is an empty list rather than a
    // read on a closed query.
    if (!q->Active())
        return n;
    // The walk moves the list's own cursor and leaves it at the end; a test that needs a certain
    // order afterwards must locate it again.
    for (q->First(); !q->Eof(); q->Next())
        n << q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    return n;
}

void OrdersTest::Espera(const QString& texto, vcl::TMsgDlgType icone)
{
    vcl::ScriptedUiDriver::MessageAnswer m;
    m.Text = texto;
    m.Icon = icone;
    m.Answer = vcl::mrOk;
    driver().ExpectMessage(m);
}

void OrdersTest::NaSessao(const std::string& sql)
{
    onSession(QString::fromStdString(sql));
}

} // namespace orderstest
