/*
 * Prepares the database for the price release tests and drives the release list and its editor as
 * a user would. The list is created on first use, and the editor opened by Nova or Altera works on
 * its MainTable, which is also where Digita writes. A test passes its steps as a callback that
 * runs while the modal editor is open and ends by saving or leaving it. The other helpers write
 * bands, rights and stored releases straight into the tables.
 */
#include "LiberacaoFixture.h"

#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

namespace liberacaotest {

using kalder2::TF_LiberacaoPreco;
using kalder2::TF_LiberacaoPrecoDetalhe;

void LiberacaoTest::SetUp()
{
    OrdersTest::SetUp();
    exec(conn(), R"SQL(
        UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_M';
        UPDATE vorta_ven.entidade SET fantasia = nome;
        UPDATE vorta_ven.tabela_preco SET cancelado = 0;
        INSERT INTO vorta_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao) VALUES (1001, 10, 1);
        INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_custo, venda_liberada)
        VALUES (10, 1, 10, 6, 1);
        INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco,
            variacao_unidade_vendida, cancelado)
        VALUES (20, '200', 'Tabela Duzentos', 1, 'CA', 1, 0);
        INSERT INTO vorta_ven.tabela_preco_representante VALUES (20, 1);
        INSERT INTO vorta_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, acrescimo,
            precisao, limite_desconto)
        VALUES (20, 1, 2, 2, 0);
        INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_custo, permite_desconto,
            desconto, faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2, venda_liberada)
        VALUES (20, 1, 20, 12, 1, 10, 100, 500, -0.20, -0.50, 0);
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido)
        VALUES (2, 5002, 'Alcatra', 'P', 1);
    )SQL");
}

void LiberacaoTest::TearDown()
{
    // The list was created with app() as its owner, so it is destroyed before the base class tears
    // down its part.
    delete lista_;
    lista_ = nullptr;
    OrdersTest::TearDown();
}

TF_LiberacaoPreco& LiberacaoTest::Lista()
{
    // Loaded only on creation: rows written before the first call are seen, later ones need
    // another B_LocalizaClick, as in Altera.
    if (!lista_) {
        lista_ = new TF_LiberacaoPreco(&app());
        lista_->B_LocalizaClick(lista_->B_Localiza);
    }
    return *lista_;
}

void LiberacaoTest::Nova(const Editor& editor)
{
    TF_LiberacaoPreco& l = Lista();
    driver().ExpectModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"),
        [&](vcl::TForm& f) { editor(dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f), *l.MainTable); });
    vcl::Dispatch(&l, [&l] { l.B_NovoClick(l.B_Novo); });
}

void LiberacaoTest::Altera(double id, const Editor& editor)
{
    TF_LiberacaoPreco& l = Lista();
    // The list may have been loaded before the release was inserted, so it is read again. If
    // Locate still fails, the ASSERT leaves only this function: no editor opens and the test goes
    // on.
    l.B_LocalizaClick(l.B_Localiza);
    ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("ID_LIBERACAO_PRECO"), rtl::Variant(id)));
    driver().ExpectModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"),
        [&](vcl::TForm& f) { editor(dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f), *l.MainTable); });
    // One handler serves both buttons; the sender B_Altera makes it open the stored row instead of
    // a new one.
    vcl::Dispatch(&l, [&l] { l.B_NovoClick(l.B_Altera); });
}

void LiberacaoTest::Digita(TF_LiberacaoPrecoDetalhe& d, const char* campo, const QString& valor,
    void (TF_LiberacaoPrecoDetalhe::*saida)(vcl::TObject*))
{
    // Writes to the row of this fixture's list, not to a control, so it does not fit an editor
    // that the order window opened on a list of its own.
    data::TQuery* m = Lista().MainTable;
    m->FieldByName(QString::fromUtf8(campo))->SetAsString(valor);
    if (saida)
        vcl::Dispatch(&d, [&d, saida] { (d.*saida)(&d); });
}

void LiberacaoTest::Preenche(TF_LiberacaoPrecoDetalhe& d, const QString& tabela)
{
    // Typed in turn: no field is left again when the release is saved.
    d.SetActiveControl(nullptr);
    // The order counts: leaving the client proposes a table, which the typed one then replaces,
    // and the product needs the table to find its price.
    Digita(d, "CODIGO_ENTIDADE_REPRESENTANTE", QStringLiteral("901"), &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    Digita(d, "CODIGO_ENTIDADE_CLIENTE", QStringLiteral("1001"), &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    Digita(d, "Número Tabela", tabela, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    Digita(d, "CODIGO_PRODUTO", QStringLiteral("5001"), &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

void LiberacaoTest::Grava(TF_LiberacaoPrecoDetalhe& d)
{
    vcl::Dispatch(d.B_Grava, [&d] { d.B_Grava->Click(); });
}

void LiberacaoTest::Descarta(TF_LiberacaoPrecoDetalhe& d)
{
    // With no active control, no field is left by the click on B_Sair, so its exit check does not
    // run again.
    d.SetActiveControl(nullptr);
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo));
    vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
}

void LiberacaoTest::Faixa(int id, double minimo, double maximo, const char* tipo)
{
    // The second INSERT ties the band to the current user.
    exec(conn(),
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (" + std::to_string(id) + ", "
            + std::to_string(minimo) + ", " + std::to_string(maximo) + ", '" + tipo
            + "'); INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (" + std::to_string(id) + ", "
            + usuario() + ")");
}

void LiberacaoTest::PermiteForaDaFaixa(bool permite)
{
    // There is no WHERE, so the right changes for every employee row.
    exec(conn(),
        "UPDATE vorta_rh.funcionario SET permite_prec_fora_fx_liberacao = "
            + std::string(permite ? "1" : "0"));
}

void LiberacaoTest::Liberacao(int id, int tabela, double anterior, double liberado,
    const std::string& vencimento, const std::string& item)
{
    // `vencimento` is quoted here, while `item` goes in as it is: the default becomes an SQL NULL,
    // a number becomes an item id.
    exec(conn(),
        "INSERT INTO vorta_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
        "codigo_representante, sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, "
        "data_vencimento, comissao, altera_comissao, preco_custo_anterior, preco_custo_liberado, "
        "altera_preco_custo, venda_liberada, liberado_preco_fora_alcada, rede, sequencial_item_pedido, "
        "usuario) "
        "VALUES ("
            + std::to_string(id) + ", 1, 1001, 1, " + std::to_string(tabela) + ", 1, "
            + std::to_string(anterior) + ", " + std::to_string(liberado) + ", '" + vencimento
            + "', 0, 0, 6, 0, 0, 1, 0, 0, " + item + ", 'OUTRO')");
}

} // namespace liberacaotest
