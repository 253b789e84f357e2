/*
 * Prepares the database for the load list tests and drives the window under test. SetUp adds its
 * rows to those of OrdersTest, Janela opens the window that janela_ holds, and TearDown deletes
 * it. Seleciona and EscolheNoSeletor prepare a click and must come before it; Posicoes and
 * RomaneioDe read the stored result afterwards.
 */
#include "RomaneioFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orders/U_DigitacaoPedido.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "common/NumEdit.h"
#include "vcl/SpeedButton.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/Guard.h"

namespace loadliststest {

void RomaneioTest::SetUp()
{
    OrdersTest::SetUp();
    // Builds on rows the base SetUp has stored, so it must run after it. The update of
    // representante has no WHERE and has to precede the insert of representative 2, or the
    // Marchant would get commission type 1 as well. The optional checks in parametros start
    // switched off, and a test turns on the one it needs.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.tipo_comissao VALUES (1, 'Padrão', 'S'), (2, 'Repasse', 'R');
        UPDATE vorta_fin.representante SET id_tipo_comissao = 1, razao_social = 'Agente Um';
        INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa, cep)
        VALUES (1002, 1002, 'Marchant Ltda', 'Marchant', 1, '74000-000');
        UPDATE vorta_ven.entidade SET fantasia = 'Cliente Fantasia', bairro = 'Centro' WHERE id_entidade = 1001;
        INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia, id_entidade, razao_social,
            id_tipo_comissao) VALUES (2, 'Marchant', 1002, 'Marchant Ltda', 2);
        INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa, cep,
            id_entidade, sequencial_regiao_venda, sequencial_situacao_cliente)
        VALUES (1002, 'Marchant Ltda', 'Marchant', '11222333000262', 'GO', 'J', '74000-000', 1002, 1, 1);
        INSERT INTO vorta_fin.especie_cobranca_repres VALUES (1, 2, 0);
        UPDATE vorta_ven.produto SET peso_bruto = 2;
        UPDATE vorta_ven.parametros SET utiliza_ordem_entrega = 0, valida_cliente_dev_romaneio = 0,
            validar_tipo_frete_romaneio = 0, utiliza_ordem_carregamento = 0;
        UPDATE vorta_rh.funcionario SET alterar_pedidos = 0;
        UPDATE vorta_ven.categoria_pedido SET consulta_sit_cliente_sefaz = 0;
    )SQL");
}

void RomaneioTest::TearDown()
{
    // Deleted before the base tears down what the window was built on. With no window opened the
    // pointer is null and delete does nothing.
    delete janela_;
    janela_ = nullptr;
    OrdersTest::TearDown();
}

kalder2::TF_AdicionaPedidoRomaneio& RomaneioTest::Janela(bool carregamento)
{
    // The search comes first because the window takes its filter from the order list when it is
    // constructed.
    Pesquisa("2024-03-01", "2024-03-31");
    if (carregamento)
        janela_ = new kalder2::TF_AdicionaPedidoRomaneioCarregamento(&app(), Lista().FiltroRomaneio());
    else
        janela_ = new kalder2::TF_AdicionaPedidoRomaneio(&app(), Lista().FiltroRomaneio());
    janela_->vFiltro_digitacao_pedido = QStringLiteral("R");
    janela_->Show();
    return *janela_;
}

void RomaneioTest::PedidoMarchant(int sequencial)
{
    Pedido(sequencial, orderstest::Tipo::Aprovado);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET codigo_cliente = 1002, codigo_representante = 2 WHERE sequencial_pedido "
        "= " + std::to_string(sequencial));
}

void RomaneioTest::PodeAlterarPedidos()
{
    exec(conn(), "UPDATE vorta_rh.funcionario SET alterar_pedidos = 1");
    // The order list may hold the old permission in this open query; closing it makes the changed
    // flag count at the next use.
    Lista().Q_VerificaPermissao->Close();
}

void RomaneioTest::EscolheNoSeletor(double romaneio)
{
    PodeAlterarPedidos();
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Deseja gerar um novo romaneio? "), vcl::mrNo));
    // Queued after the question because the picker opens on its No. The number is captured by
    // value, since the lambda runs during a later click, when this method has returned.
    driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio"), [romaneio](vcl::TForm& form) {
        auto& s = static_cast<kalder2::TF_DigitacaoPedidoSelecionaRomaneio&>(form);
        s.NumEdit1->SetValue(romaneio);
        s.B_Sair->Click();
        form.CheckModalResult();
    });
}

// Looks up each wanted order by its key among the rows. An order that is not in the grid is
// skipped without an error, so a wrong number shows up later as a missing result.
void RomaneioTest::Seleciona(vcl::TDBGrid* grid, std::initializer_list<int> pedidos)
{
    data::TDataSet* d = grid->DataSet();
    data::TField* chave = d->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    grid->ClearSelection();
    bool primeiro = true;
    for (int pedido : pedidos) {
        for (int i = 0; i < d->RowCount(); ++i) {
            if (d->ValueAt(i, chave).AsInteger() != pedido)
                continue;
            grid->SelectRow(i, true);
            // Rows count from 0 but record numbers from 1: an order in row 2 becomes record 3. The
            // first order found is made current because some buttons depend on the current row.
            if (primeiro)
                d->SetRecNo(i + 1);
            primeiro = false;
        }
    }
}

// Sorted by order key, not by position, so a move shows as changed numbers: "11:2,12:1". A missing
// position reads "-", and a list without orders gives "". The key must not be empty, or the SQL
// ends after the equals sign.
std::string RomaneioTest::Posicoes(const std::string& romaneio)
{
    return scalar(
        "SELECT coalesce(string_agg(sequencial_pedido || ':' || coalesce(ordem_carregamento::text, '-'), "
        "',' ORDER BY sequencial_pedido), '') FROM vorta_ven.pedido WHERE sequencial_romaneio = "
        + romaneio);
}

std::string RomaneioTest::RomaneioDe(int pedido)
{
    return scalar(
        "SELECT coalesce(sequencial_romaneio::text, '') FROM vorta_ven.pedido WHERE sequencial_pedido = "
        + std::to_string(pedido));
}

} // namespace loadliststest
