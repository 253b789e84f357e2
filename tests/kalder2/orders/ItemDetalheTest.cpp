#include "ItemWindowFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "vcl/DBEdit.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalheProduto;
using orderstest::ItemWindow;
using orderstest::Tipo;

namespace {

// Which price the window proposes, and what its caption says.
struct CasoPreco
{
    const char* name;
    double liberado, acordo, promocao, minimo, tabela;
    double proposto;
    const char* legenda;
};

const CasoPreco kPrecos[] = {
    {"ReleasedBeatsAgreement", 10, 9.5, 0, 8, 7, 10, "(*Preço Liberado*) - Valor Tabela: 8,0000"},
    {"AgreementBeatsPromotion", 0, 9.5, 9, 8, 7, 9.5,
        "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 8,0000"},
    {"Promotion", 0, 0, 9, 8, 7, 9, "(*Preço Promocional*) - Valor Tabela: 8,0000"},
    {"MinimumBeforeTable", 0, 0, 0, 8, 7, 8, ""},
    {"Table", 0, 0, 0, 0, 7, 7, ""},
    {"RoundedHalfToEvenAtFourPlaces", 0, 0, 0, 0, 1.03125, 1.0312, ""},
    {"RoundedUpToEven", 0, 0, 1.09375, 0, 7, 1.0938, "(*Preço Promocional*) - Valor Tabela: 7,0000"},
};

void PrintTo(const CasoPreco& c, std::ostream* os)
{
    *os << c.name;
}

class ItemPriceProposal : public ItemWindow, public ::testing::WithParamInterface<CasoPreco>
{
};

TEST_P(ItemPriceProposal, FollowsThePriority)
{
    const CasoPreco& c = GetParam();
    exec(conn(),
        "UPDATE pkg_tabela_preco.preco SET preco_liberado = " + std::to_string(c.liberado)
            + ", preco_acordo = " + std::to_string(c.acordo) + ", preco_promocao = "
            + std::to_string(c.promocao) + ", preco_minimo = " + std::to_string(c.minimo)
            + ", preco_tabela = " + std::to_string(c.tabela) + " WHERE sequencial_produto = 1");
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            EXPECT_EQ(itens.State(), data::dsInsert);
            Produto(j, itens, 5001);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), c.proposto);
            EXPECT_EQ(j.lb_descricao_preco->Caption(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(itens.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Picanha"));
            Sai(j);
        });
}

INSTANTIATE_TEST_SUITE_P(Prices, ItemPriceProposal, ::testing::ValuesIn(kPrecos), testsupport::CaseName());

TEST_F(ItemWindow, ATableThatLetsThePriceChangeProposesNoneForANewItem)
{
    exec(conn(), "UPDATE vorta_ven.tipo_tabela SET permitir_alterar_preco = 1");
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->IsNull());
            Sai(j);
        });
}

TEST_F(ItemWindow, AProductOutsideTheTableIsRefusedAndEmptied)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Espera(
                QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "), vcl::mtWarning);
            Produto(j, itens, 5003);
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull());
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("NOME"))->IsNull());
            Sai(j);
        });
}

TEST_F(ItemWindow, AProductOfALineTheAgentMayNotSellIsClearedWithoutAPrice)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Espera(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                                  "Verifique as preferências do cadastro do agente."),
                vcl::mtWarning);
            Produto(j, itens, 5002);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull());
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->IsNull());
            Sai(j);
        });
}

// An item of a product weighed in kilos, sold by the unit or by the kilo.
struct CasoTotal
{
    const char* name;
    const char* unidade;
    double quantidade;
    double total;
    const char* media;
};

const CasoTotal kTotais[] = {
    {"ByTheUnitTimesTheAverageWeight", "U", 10, 100, "2,500"},
    {"ByTheKilo", "P", 25, 100, "10"},
};

void PrintTo(const CasoTotal& c, std::ostream* os)
{
    *os << c.name;
}

class ItemTotal : public ItemWindow, public ::testing::WithParamInterface<CasoTotal>
{
};

TEST_P(ItemTotal, IsTheSameAmount)
{
    const CasoTotal& c = GetParam();
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5005);
            Quantidade(j, itens, c.unidade, c.quantidade);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), 4.0);
            EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_TOTAL"), c.total);
            EXPECT_EQ(j.lbMedia->Caption(), QString::fromUtf8(c.media));
            // The post stores the whole weight of the item.
            EXPECT_DOUBLE_EQ(j.MediaPeso, 25.0);
            (void)d;
            Sai(j);
        });
}

INSTANTIATE_TEST_SUITE_P(Units, ItemTotal, ::testing::ValuesIn(kTotais), testsupport::CaseName());

TEST_F(ItemWindow, TheWeightAskedForThePriceComesFromTheAverageNotFromItsLabel)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5006);
            Quantidade(j, itens, "U", 2);
            vcl::Dispatch(&j, [&] { j.RetornaPrecoProduto(5006); });
            // "1.500,000" would not read back as a number, and the factor would be 1.
            EXPECT_EQ(j.lbMedia->Caption(), QStringLiteral("1.500,000"));
            EXPECT_DOUBLE_EQ(d.Q_PPL_TABELA_PRECO->ParamByName(QStringLiteral("PESO"))->AsFloat(), 3000.0);
            Sai(j);
        });
}

TEST_F(ItemWindow, SavingStoresTheItemAndAddsItToTheOrder)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            Quantidade(j, itens, "P", 2);
            vcl::Dispatch(j.B_Grava, [&j] { j.B_Grava->Click(); });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(j.Gravou);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 364.0);
        });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "3");
}

TEST_F(ItemWindow, AShortfallOfStockIsAnnouncedAndTheItemIsStoredWhole)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET corte_automatico_pedido = 1;"
        "UPDATE vorta_ven.produto SET codigo_material = 77, forma_expedicao_padrao = 'L' WHERE "
        "sequencial_produto = 1;"
        "INSERT INTO pkg_saldo_estoque.saldo VALUES (0, 77, 0, 100)");
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            EXPECT_TRUE(j.gbEstoqueVirtual->Visible());
            Quantidade(j, itens, "P", 120);
            Espera(QStringLiteral(
                       "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de "
                       "pedidos!"),
                vcl::mtInformation);
            vcl::Dispatch(j.B_Grava, [&j] { j.B_Grava->Click(); });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        });
    EXPECT_EQ(visto("SELECT quantidade::text FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5 "
                    "AND sequencial_item_pedido NOT IN (501, 502)"),
        "120.000");
}

TEST_F(ItemWindow, ARefusedSaveAndNextKeepsTheRowForAnotherTry)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            Quantidade(j, itens, "P", 0);
            Espera(QStringLiteral("Valor inválido para o campo quantidade.\nValor informado: 0"),
                vcl::mtWarning);
            vcl::Dispatch(j.B_Novo, [&j] { j.B_Novo->Click(); });
            EXPECT_FALSE(j.Gravou);
            EXPECT_EQ(itens.State(), data::dsInsert);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            Sai(j);
        });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
}

TEST_F(ItemWindow, AChangedItemOpensOnItsQuantityWithTheProductLocked)
{
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            EXPECT_EQ(itens.State(), data::dsEdit);
            EXPECT_FALSE(j.Codigo_Produto->Enabled());
            EXPECT_FALSE(j.B_Produto->Enabled());
            EXPECT_DOUBLE_EQ(j.Quantidade, 10.0);
            EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
            vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
        });
}

// Enter on the last field of a new item stores it once and starts the next
// one: the save runs inside the price field's exit, so it must not run that
// exit a second time, and the empty next row is validated by nobody.
TEST_F(ItemWindow, EnterOnThePriceStoresTheItemOnceAndStartsTheNextWithoutAWord)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            Quantidade(j, itens, "P", 2);
            vcl::Dispatch(&j, [&j] { j.DBEdit3->SetFocus(); });
            ASSERT_EQ(j.ActiveControl(), j.DBEdit3);
            testsupport::ScriptedUi::Key(j.DBEdit3, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(itens.State(), data::dsInsert) << "the next item is started";
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull());
            EXPECT_EQ(j.ActiveControl(), j.Codigo_Produto);
            // Stored once, in the order's own transaction.
            EXPECT_DOUBLE_EQ(d.QuantidadeItensPedido(5), 3);
            Sai(j);
        });
}

// Leaving with an item typed and not stored asks the record protocol's
// question: Yes stores it, No drops it, Cancel keeps the window open.
struct CasoSaida
{
    const char* name;
    vcl::TModalResult resposta;
    double itens; // items of the order afterwards
};

const CasoSaida kSaidas[] = {
    {"YesStoresTheItem", vcl::mrYes, 3},
    {"NoDropsIt", vcl::mrNo, 2},
    {"CancelStaysAndALaterNoDropsIt", vcl::mrCancel, 2},
};

class ItemLeave : public ItemWindow, public testing::WithParamInterface<CasoSaida>
{
};

TEST_P(ItemLeave, WithATypedItemAsksFirst)
{
    const CasoSaida& c = GetParam();
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Produto(j, itens, 5001);
            Quantidade(j, itens, "P", 2);
            vcl::ScriptedUiDriver::MessageAnswer pergunta;
            pergunta.Text = QStringLiteral("Dados alterados. Deseja gravar o registro?");
            pergunta.Icon = vcl::mtConfirmation;
            pergunta.Answer = c.resposta;
            driver().ExpectMessage(pergunta);
            vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
            if (c.resposta == vcl::mrCancel) {
                EXPECT_EQ(itens.State(), data::dsInsert) << "the typed item stays";
                EXPECT_EQ(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsInteger(), 5001);
                pergunta.Answer = vcl::mrNo;
                driver().ExpectMessage(pergunta);
                vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
            }
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_DOUBLE_EQ(d.QuantidadeItensPedido(5), c.itens);
        });
}

INSTANTIATE_TEST_SUITE_P(Answers, ItemLeave, testing::ValuesIn(kSaidas), testsupport::CaseName());

// A unit price below the table's minimum is refused when its field is left
// (the exit saves a changed item, or stores a new one and starts the next).
// Leaving the window then checks the field again but saves nothing: the
// refusal is not shown a second time, and the close question decides.
struct CasoPrecoRecusado
{
    const char* name;
    const char* botao;
};

const CasoPrecoRecusado kPrecosRecusados[] = {
    {"ANewItem", "B_Adiciona"},
    {"AChangedItem", "B_Altera"},
};

class ItemRefusedPrice : public ItemWindow, public testing::WithParamInterface<CasoPrecoRecusado>
{
};

TEST_P(ItemRefusedPrice, LeavingShowsTheRefusalOnceAndAsksToSave)
{
    exec(conn(),
        "UPDATE vorta.config_vorta SET utiliza_tabela_preco = 1;"
        "UPDATE pkg_tabela_preco.preco SET preco_minimo = 10 WHERE sequencial_produto = 1");
    NaJanela(GetParam().botao,
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            if (itens.State() == data::dsInsert) {
                Produto(j, itens, 5001);
                Quantidade(j, itens, "P", 2);
            }
            vcl::Dispatch(&j, [&j] { j.DBEdit3->SetFocus(); });
            ASSERT_EQ(j.ActiveControl(), j.DBEdit3);
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(5);
            Espera(QStringLiteral("Valor unitário não pode ser menor que 10,0000 !"), vcl::mtWarning);
            testsupport::ScriptedUi::Key(j.DBEdit3, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            EXPECT_EQ(driver().PendingSteps(), 0);
            EXPECT_EQ(j.ActiveControl(), j.DBEdit3) << "the refusal puts the user back on the price";
            vcl::ScriptedUiDriver::MessageAnswer pergunta;
            pergunta.Text = QStringLiteral("Dados alterados. Deseja gravar o registro?");
            pergunta.Icon = vcl::mtConfirmation;
            pergunta.Answer = vcl::mrNo;
            driver().ExpectMessage(pergunta);
            vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
            EXPECT_EQ(driver().PendingSteps(), 0);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_DOUBLE_EQ(d.QuantidadeItensPedido(5), 2);
        });
    EXPECT_EQ(visto("SELECT string_agg(valor_unitario::text, ',' ORDER BY sequencial_item_pedido) FROM "
                    "vorta_ven.item_pedido WHERE sequencial_pedido = 5"),
        "20.0000,30.0000");
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemRefusedPrice, testing::ValuesIn(kPrecosRecusados), testsupport::CaseName());

TEST_F(ItemWindow, EnterOnAnEmptyProductLeavesWithoutAQuestion)
{
    NaJanela(
        "B_Adiciona", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
            ASSERT_EQ(j.ActiveControl(), j.Codigo_Produto);
            testsupport::ScriptedUi::Key(
                j.Codigo_Produto, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        });
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
}

} // namespace
