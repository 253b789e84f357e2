#pragma once

#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/DBEdit.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace orderstest {

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalheProduto;

// The item window over order 5 (two items of 5001, 350.00), opened by the
// detail's item buttons. Table 10 fixes its prices, so the window proposes
// one; products: 5001 (line 1, kilos), 5002 (line 2, not the agent's),
// 5003 (line 1, not in the table), 5005 (sold by the unit, 2.5 kg each),
// 5006 (1,500 kg each).
class ItemWindow : public OrdersTest
{
protected:
    using Acao
        = std::function<void(TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto&, data::TQuery&)>;

    void SetUp() override
    {
        OrdersTest::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.produto SET sequencial_linha = 1, unidade = 'KG' WHERE sequencial_produto = 1;
            INSERT INTO vorta_ven.linha_representante VALUES (1, 1, 0), (2, 2, 0);
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido,
                sequencial_linha, unidade, tipo_unidade_expedicao)
            VALUES (2, 5002, 'Costela', 'P', 1, 2, 'KG', 'P'), (3, 5003, 'Acém', 'P', 1, 1, 'KG', 'P'),
                   (5, 5005, 'Caixa', 'U', 2.5, 1, 'KG', 'U'), (6, 5006, 'Carcaça', 'U', 1500, 1, 'KG', 'U');
            INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto)
            VALUES (10, 1), (10, 2), (10, 5), (10, 6);
            INSERT INTO vorta_ven.tipo_tabela VALUES (1, 0);
            UPDATE vorta_ven.tabela_preco SET id_tipo_tabela = 1 WHERE sequencial_tabela_preco = 10;
            INSERT INTO pkg_tabela_preco.preco (sequencial_tabela_preco, sequencial_produto, preco_tabela)
            VALUES (10, 1, 7), (10, 5, 4), (10, 6, 4);
        )SQL");
        Pedido(5, Tipo::Incompleto);
    }

    // Runs `acao` in the item window that `botao` of the order's detail opens.
    void NaJanela(const char* botao, const Acao& acao)
    {
        NoDetalhe(5, [&](TF_DigitacaoPedidoDetalhe& d) {
            vcl::TSpeedButton* b
                = QLatin1String(botao) == QLatin1String("B_Adiciona") ? d.B_Adiciona : d.B_Altera;
            driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [&](vcl::TForm& j) {
                acao(d, dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(j), *d.Q_Item_Pedido);
            });
            Clica(b);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(d.F_DigitacaoPedidoDetalheProduto.data(), nullptr);
            // The item button stored the order; what the item changed since is dropped.
            DeixaDetalhe(d);
        });
    }

    // The product typed and left, as the user does it.
    static void Produto(TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens, int codigo)
    {
        vcl::Dispatch(&j, [&] {
            j.Codigo_ProdutoEnter(j.Codigo_Produto);
            itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(codigo);
            j.Codigo_ProdutoExit(j.Codigo_Produto);
        });
    }

    static void Quantidade(
        TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens, const char* unidade, double q)
    {
        vcl::Dispatch(&j, [&] {
            itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QLatin1String(unidade));
            j.DBEdit2Enter(j.DBEdit2);
            itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(q);
            j.DBEdit2Exit(j.DBEdit2);
        });
    }

    // Leaving drops the unsaved row: a typed item asks first and is answered No.
    void Sai(TF_DigitacaoPedidoDetalheProduto& j)
    {
        const data::TDataSetState estado = j.MainTable->State();
        const bool inserindo = estado == data::dsInsert;
        if ((inserindo || estado == data::dsEdit) && !j.NO_Update
            && (inserindo ? !j.Codigo_Produto->Text().trimmed().isEmpty() : j.AlteracoesPendentes())) {
            vcl::ScriptedUiDriver::MessageAnswer pergunta;
            pergunta.Text = QStringLiteral("Dados alterados. Deseja gravar o registro?");
            pergunta.Answer = vcl::mrNo;
            driver().ExpectMessage(pergunta);
        }
        vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
    }

    static double Numero(data::TQuery& itens, const char* campo)
    {
        return itens.FieldByName(QLatin1String(campo))->AsFloat();
    }
};

} // namespace orderstest
