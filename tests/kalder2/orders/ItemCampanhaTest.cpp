/*
 * Drives the item entry window of an order against a seeded database and checks when the campaign
 * panel shows, which campaigns the lookup offers, what leaving the campaign field accepts, how
 * Enter moves the focus, and which client product code is filled in. SetUp seeds the shared rows,
 * and a case's own SQL runs before NaJanela opens the window, whose callback receives the two
 * forms and the item dataset. The callback acts on fields or keys, reads the outcome back from
 * controls, dataset and erros_, and leaves through Sai. Dialogs and warnings are announced before
 * the action that raises them, because that action does not return until they are answered.
 */
#include "ItemWindowFixture.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "forms/C_PesquisaGlobal5.h"

#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/ComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <string>

using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalheProduto;
using orderstest::ItemWindow;

namespace {

// Campaign 7 holds for everything the new item of order 5 brings (company 1,
// representative 1 of entity 901, table "100", product 5001, 2024-03-15);
// the others each miss one thing and have no representative or table.
class ItemCampaign : public ItemWindow
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the rows below refer to the company, product,
        // representative and price table it provides.
        ItemWindow::SetUp();
        // The second value in campanha_fifo_item is the product's sequential number, not the code
        // typed on screen: 1 is product 5001. The periods are chosen around the order's date of
        // 2024-03-15: campaign 11 ends one day before it, while 7 and 8 span it. Campaign 8 starts
        // later than 7 and has the higher number, so the lookup has two rows whose order can be
        // checked.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.campanha_fifo (id_campanha_fifo, descricao, codigo_empresa,
                data_vigencia_inicial, data_vigencia_final)
            VALUES (7, 'Campanha Picanha', 1, '2024-03-01', '2024-03-31'),
                   (8, 'Campanha Quinzena', 1, '2024-03-10', '2024-03-20'),
                   (9, 'Campanha Outra Empresa', 2, '2024-03-01', '2024-03-31'),
                   (10, 'Campanha Caixa', 1, '2024-03-01', '2024-03-31'),
                   (11, 'Campanha Fevereiro', 1, '2024-02-01', '2024-03-14');
            INSERT INTO vorta_ven.campanha_fifo_item VALUES (7, 1), (8, 1), (9, 1), (10, 5), (11, 1);
            INSERT INTO vorta_ven.campanha_fifo_representante VALUES (7, 1);
            INSERT INTO vorta_ven.campanha_fifo_tabela_preco VALUES (7, 10);
        )SQL");
        // Owned by the application object, so the fixture does not delete it. The pointer is kept
        // because the tests read the form both while it is open and after it has closed.
        pesquisa_ = new forms::TF_PesquisaGlobal5(&app());
        pesquisa_->SetName(QStringLiteral("F_PesquisaGlobal5"));
    }

    // The product typed and the field left for the quantity, as the user does it.
    static void ProdutoSaindo(TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens, int codigo)
    {
        // The code goes straight into the dataset, without key events. Moving the focus to the
        // quantity is what makes the product field's exit run, and that exit may send the focus
        // elsewhere, so callers check ActiveControl afterwards.
        vcl::Dispatch(&j, [&] {
            itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(codigo);
            j.DBEdit2->SetFocus();
        });
    }

    // The campaign typed and its field left; false when the exit refused it.
    static bool CampanhaSaindo(TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens, int campanha)
    {
        // The result of Dispatch is passed on because a refused exit is an expected outcome here.
        // A campanha of 0 stands for no campaign.
        return vcl::Dispatch(&j, [&] {
            itens.FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->SetAsInteger(campanha);
            j.DBEdit2->SetFocus();
        });
    }

    // Reads a field as text. Where null has to be told from an empty text, the tests ask the
    // field's IsNull instead.
    static QString Texto(data::TQuery& itens, const char* campo)
    {
        return itens.FieldByName(QLatin1String(campo))->AsString();
    }

    forms::TF_PesquisaGlobal5* pesquisa_ = nullptr;
};

// --- the panel after the product

struct CasoPainel
{
    // Shown by PrintTo. The rows keep to plain letters and digits because gtest accepts only those
    // and underscores in the name of a parameterized case.
    const char* name;
    const char* sql; // what changes in campaign 7's world
    // Whether the panel is expected to show once product 5001 has been left.
    bool mostra;
};

// Each row changes the world around campaign 7. Campaign 8 stays valid for the product, day and
// company throughout, yet panels are expected hidden, so a campaign without representative and
// table rows does not count as open to everyone. Price tables match by number: table 12 is also
// numbered '100' and still shows the panel, table 11 is '110' and does not. The period includes
// its last day: an order of 2024-03-15 10:00 fits an end of 2024-03-15, which fails if the hour
// takes part in the comparison.
const CasoPainel kPaineis[] = {
    {"AllConditionsHold", "", true},
    {"ForAnotherRepresentative",
        "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep)"
        " VALUES (902, 902, 'Agente Dois', 1, '74000-000');"
        "INSERT INTO vorta_fin.representante VALUES (2, 'Agente Dois', 902);"
        "UPDATE vorta_ven.campanha_fifo_representante SET codigo_representante = 2",
        false},
    {"ForAnotherPriceTable",
        "INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa,"
        " tipo_preco) VALUES (11, '110', 'Tabela Cento e Dez', 1, 'UN');"
        "UPDATE vorta_ven.campanha_fifo_tabela_preco SET sequencial_tabela_preco = 11",
        false},
    {"ForATableOfTheOrdersNumber",
        "INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa,"
        " tipo_preco) VALUES (12, '100', 'Tabela Cem Nova', 1, 'UN');"
        "UPDATE vorta_ven.campanha_fifo_tabela_preco SET sequencial_tabela_preco = 12",
        true},
    {"WithoutTheProduct",
        "UPDATE vorta_ven.campanha_fifo_item SET sequencial_produto = 5 WHERE id_campanha_fifo = 7", false},
    {"NotYetValid",
        "UPDATE vorta_ven.campanha_fifo SET data_vigencia_inicial = '2024-03-16' WHERE id_campanha_fifo = 7",
        false},
    {"NoLongerValid",
        "UPDATE vorta_ven.campanha_fifo SET data_vigencia_final = '2024-03-14' WHERE id_campanha_fifo = 7",
        false},
    {"OnItsLastDayWhateverTheHour",
        "UPDATE vorta_ven.pedido SET data_emissao = '2024-03-15 10:00' WHERE sequencial_pedido = 5;"
        "UPDATE vorta_ven.campanha_fifo SET data_vigencia_final = '2024-03-15' WHERE id_campanha_fifo = 7",
        true},
    {"OfAnotherCompany", "UPDATE vorta_ven.campanha_fifo SET codigo_empresa = 2 WHERE id_campanha_fifo = 7",
        false},
};

// gtest finds this overload through the namespace of CasoPainel, so it has to stay beside the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const CasoPainel& c, std::ostream* os)
{
    *os << c.name;
}

// A class of its own, since gtest does not let TEST_F and TEST_P share one suite.
// WithParamInterface adds the parameter without bringing in a second Test base.
class CampaignPanel : public ItemCampaign, public ::testing::WithParamInterface<CasoPainel>
{
};

TEST_P(CampaignPanel, ShowsOnlyForACampaignOfTheOrder)
{
    const CasoPainel& c = GetParam();
    // The first row has an empty text and runs against the seeded data as it stands.
    if (*c.sql)
        exec(conn(), c.sql);
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // No product has been entered yet, so there is nothing a campaign could apply to.
            EXPECT_FALSE(j.PnlItemPedidoCampanhaFIFO->Visible());
            // A campaign left over from before: only a panel that shows keeps it.
            itens.FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->SetAsInteger(7);
            ProdutoSaindo(j, itens, 5001);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // The leftover 7 serves both outcomes: a panel that shows must keep it, and a panel
            // that stays hidden must clear it, or the item would carry a campaign the user cannot
            // see.
            EXPECT_EQ(j.PnlItemPedidoCampanhaFIFO->Visible(), c.mostra);
            if (c.mostra) {
                // ProdutoSaindo asked for the quantity field, so finding the focus here proves
                // that the product's exit redirected it to the campaign.
                EXPECT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
                EXPECT_DOUBLE_EQ(Numero(itens, "ID_CAMPANHA_FIFO"), 7.0);
            } else {
                EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
                EXPECT_TRUE(itens.FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->IsNull());
            }
            Sai(j);
        });
}

INSTANTIATE_TEST_SUITE_P(Conditions, CampaignPanel, ::testing::ValuesIn(kPaineis), testsupport::CaseName());

TEST_F(ItemCampaign, EmptyingTheProductHidesThePanel)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ProdutoSaindo(j, itens, 5001);
            ASSERT_TRUE(j.PnlItemPedidoCampanhaFIFO->Visible());
            // The focus already sits in the campaign field, so no focus change would run the
            // product's exit. The handler is therefore called directly after the code is cleared.
            vcl::Dispatch(&j, [&] {
                itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
                j.Codigo_ProdutoExit(j.Codigo_Produto);
            });
            EXPECT_FALSE(j.PnlItemPedidoCampanhaFIFO->Visible());
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            Sai(j);
        });
}

// --- the lookup

TEST_F(ItemCampaign, F3OffersTheProductsCampaignsOfTheDayAndCompanyNewestFirst)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ProdutoSaindo(j, itens, 5001);
            ASSERT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
            // A price of 3 differs from the 7 expected at the end, so the final check can only
            // pass if choosing a campaign fetches the price again.
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(3);
            // The expectation has to stand before F3 is sent, because the lookup is modal and this
            // callback is what runs while it is open and closes it.
            driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm& f) {
                EXPECT_EQ(f.Caption(), QStringLiteral("Pesquisa Campanha FIFO"));
                data::TQuery& q = *pesquisa_->Query;
                EXPECT_EQ(q.ParamByName(QStringLiteral("codigo_produto"))->AsFloat(), 5001.0);
                EXPECT_EQ(q.ParamByName(QStringLiteral("codigo_empresa"))->AsFloat(), 1.0);
                // The lookup is bound to the order's issue date, not to the current day, so the
                // result does not depend on when the test runs.
                EXPECT_EQ(q.ParamByName(QStringLiteral("data_emissao"))->AsDateTime().Value,
                    rtl::EncodeDate(2024, 3, 15).Value);
                EXPECT_EQ(q.FieldNames().join(QLatin1Char('|')).toUpper(),
                    QStringLiteral("CÓDIGO|DESCRIÇÃO|VIGÊNCIA INICIAL|VIGÊNCIA FINAL"));
                // 9 is another company's, 10 another product's, 11 is over.
                ASSERT_EQ(q.RecordCount(), 2);
                q.First();
                EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("8"));
                EXPECT_EQ(pesquisa_->ComboBox1->ItemIndex(), 1);
                EXPECT_EQ(pesquisa_->ComboBox2->ItemIndex(), 2);
                // Moves from campaign 8 to campaign 7, so that OK must take the current row and
                // not simply the first one.
                q.Next();
                vcl::Dispatch(pesquisa_->B_OK, [&] { pesquisa_->B_OK->Click(); });
            });
            vcl::Dispatch(&j, [&] {
                int tecla = vcl::VK_F3;
                j.edtI_CamanhaFIFO->KeyDown(tecla, {});
            });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // The lookup form is shared, so the campaign title it carried while open must be gone
            // once it closes.
            EXPECT_EQ(pesquisa_->Caption(), QStringLiteral("Pesquisa"));
            EXPECT_EQ(Texto(itens, "ID_CAMPANHA_FIFO"), QStringLiteral("7"));
            EXPECT_EQ(Texto(itens, "DESCRICAO_CAMPANHA"), QStringLiteral("Campanha Picanha"));
            EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), 7.0);
            Sai(j);
        });
}

TEST_F(ItemCampaign, ACancelledLookupLeavesTheItemAndTheCaption)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ProdutoSaindo(j, itens, 5001);
            driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
                vcl::Dispatch(pesquisa_->B_Cancela, [&] { pesquisa_->B_Cancela->Click(); });
            });
            // Opens the lookup by its button, where the previous test uses F3. After a cancel,
            // both the campaign and its description must still be null.
            vcl::Dispatch(j.B_Campanha, [&j] { j.B_Campanha->Click(); });
            EXPECT_EQ(pesquisa_->Caption(), QStringLiteral("Pesquisa"));
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->IsNull());
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("DESCRICAO_CAMPANHA"))->IsNull());
            Sai(j);
        });
}

// --- leaving the campaign field

struct CasoSaida
{
    const char* name;
    int campanha;
    // Text of the warning expected on exit; it also decides which branch of the checks applies.
    const char* aviso; // nullptr when the campaign holds
};

// Campaign 99 is in no seeded row and gets a message of its own. Campaigns 9, 10 and 11 exist but
// fail on company, product and period in turn, and all three are answered with the same text
// carrying their number.
const CasoSaida kSaidas[] = {
    {"AValidCampaignNamesItselfAndPricesTheItem", 7, nullptr},
    {"AnUnknownOneIsRefused", 99, "Não foi localizado Campanha. Por favor verifique."},
    {"AnotherCompanysIsRefused", 9,
        "Data de vigência da campanha 9 está fora da data de emissão deste pedido!"},
    {"AnotherProductsIsRefused", 10,
        "Data de vigência da campanha 10 está fora da data de emissão deste pedido!"},
    {"AnExpiredOneIsRefused", 11,
        "Data de vigência da campanha 11 está fora da data de emissão deste pedido!"},
};

void PrintTo(const CasoSaida& c, std::ostream* os)
{
    *os << c.name;
}

class CampaignExit : public ItemCampaign, public ::testing::WithParamInterface<CasoSaida>
{
};

TEST_P(CampaignExit, ChecksTheCampaignAgainstTheOrder)
{
    const CasoSaida& c = GetParam();
    // The 40 is the quota that must come back as DISPONIVEL when campaign 7 is accepted.
    exec(conn(), "INSERT INTO pkg_disponibilidade_produto.cota VALUES (1, 1, 40)");
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ProdutoSaindo(j, itens, 5001);
            ASSERT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
            // A description left by an earlier choice, and a price typed over the proposal.
            itens.FieldByName(QStringLiteral("DESCRICAO_CAMPANHA"))->SetAsString(QStringLiteral("Antiga"));
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(3);
            // Closed on purpose: if the query is active after the exit, the exit itself must have
            // opened it again.
            j.Q_Disponibilidade->Close();
            if (c.aviso)
                Espera(QString::fromUtf8(c.aviso), vcl::mtWarning);
            const bool aceita = CampanhaSaindo(j, itens, c.campanha);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // Accepted exactly when no warning is expected. An announced warning does not count as
            // an error, so erros_ has to be empty on both paths.
            EXPECT_EQ(aceita, c.aviso == nullptr);
            if (c.aviso) {
                // A refusal keeps the focus on the campaign and stops before the follow-up work:
                // the typed price of 3 stays and the quota query stays closed.
                EXPECT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
                EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), 3.0);
                EXPECT_FALSE(j.Q_Disponibilidade->Active());
                // An unknown number has no name to show, so the old description is cleared. The
                // other refused campaigns do exist, and for them the old description is left in
                // place.
                if (c.campanha == 99)
                    EXPECT_TRUE(itens.FieldByName(QStringLiteral("DESCRICAO_CAMPANHA"))->IsNull());
                else
                    EXPECT_EQ(Texto(itens, "DESCRICAO_CAMPANHA"), QStringLiteral("Antiga"));
            } else {
                EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
                EXPECT_EQ(Texto(itens, "DESCRICAO_CAMPANHA"), QStringLiteral("Campanha Picanha"));
                // The price asked again, for the campaign.
                EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), 7.0);
                // Checks the parameter as well as the price, since it shows that the price query
                // was asked for campaign 7 and not just repeated for the product.
                EXPECT_EQ(
                    d.Q_PPL_TABELA_PRECO->ParamByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat(), 7.0);
                // The quota box asked again, for the campaign.
                ASSERT_TRUE(j.Q_Disponibilidade->Active());
                EXPECT_EQ(
                    j.Q_Disponibilidade->ParamByName(QStringLiteral("p_id_campanha_fifo"))->AsFloat(), 7.0);
                EXPECT_DOUBLE_EQ(
                    j.Q_Disponibilidade->FieldByName(QStringLiteral("DISPONIVEL"))->AsFloat(), 40.0);
            }
            // Leaving checks the refused field once more before it asks.
            if (c.aviso)
                Espera(QString::fromUtf8(c.aviso), vcl::mtWarning);
            Sai(j);
        });
}

INSTANTIATE_TEST_SUITE_P(Campaigns, CampaignExit, ::testing::ValuesIn(kSaidas), testsupport::CaseName());

TEST_F(ItemCampaign, LeavingWithoutACampaignEmptiesItsDescription)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ProdutoSaindo(j, itens, 5001);
            itens.FieldByName(QStringLiteral("DESCRICAO_CAMPANHA"))->SetAsString(QStringLiteral("Antiga"));
            // Zero passes as no campaign: the exit raises no warning and lets the focus reach the
            // quantity, and the stale description must go.
            EXPECT_TRUE(CampanhaSaindo(j, itens, 0));
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("DESCRICAO_CAMPANHA"))->IsNull());
            EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
            Sai(j);
        });
}

TEST_F(ItemCampaign, AStoredItemIsNamedAfterItsCampaignAndKeepsIt)
{
    // Campaign 11 is over and would not be offered for a new item any more.
    exec(conn(), "UPDATE vorta_ven.item_pedido SET id_campanha_fifo = 11 WHERE sequencial_item_pedido = 501");
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // Nothing has been typed or left at this point, so the name must have been filled in
            // while the stored item was opened.
            EXPECT_EQ(Texto(itens, "DESCRICAO_CAMPANHA"), QStringLiteral("Campanha Fevereiro"));
            EXPECT_EQ(Texto(itens, "ID_CAMPANHA_FIFO"), QStringLiteral("11"));
            // A campaign fixes the item's price.
            EXPECT_TRUE(j.PnlItemPedidoCampanhaFIFO->Visible());
            // Both the campaign and the price are locked for a stored item with a campaign, so an
            // ended campaign is kept without being checked again.
            EXPECT_FALSE(j.edtI_CamanhaFIFO->Enabled());
            EXPECT_FALSE(j.DBEdit3->Enabled());
            Sai(j);
        });
}

// --- Enter alone through an item of a campaign product

// What the clerk types into the field that has the focus, then Enter.
void Digita(TF_DigitacaoPedidoDetalheProduto& j, const char* texto)
{
    // The keys go to whichever control has the focus, so callers assert ActiveControl before
    // relying on the target. An empty text types nothing and leaves Enter alone.
    testsupport::ScriptedUi::Type(j.ActiveControl()->Widget(), QString::fromUtf8(texto));
    testsupport::ScriptedUi::Key(
        j.ActiveControl()->Widget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

struct CasoEnter
{
    const char* name;
    const char* campanha; // typed into the campaign field
    const char* descricao; // the campaign's name afterwards, "" for none
};

const CasoEnter kEnters[] = {
    {"AnEmptyCampaignGoesOnToTheQuantity", "", ""},
    {"ACampaignTypedNamesItselfAndGoesOnToTheQuantity", "7", "Campanha Picanha"},
};

void PrintTo(const CasoEnter& c, std::ostream* os)
{
    *os << c.name;
}

class CampaignByEnter : public ItemCampaign, public ::testing::WithParamInterface<CasoEnter>
{
};

// The campaign sits right below its product: Enter goes product, campaign,
// quantity, price, and the row says that a campaign is asked for.
TEST_P(CampaignByEnter, ReachesTheQuantityAndThePrice)
{
    const CasoEnter& c = GetParam();
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            ASSERT_EQ(j.ActiveControl(), j.Codigo_Produto);
            Digita(j, "5001");
            ASSERT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
            EXPECT_TRUE(j.PnlItemPedidoCampanhaFIFO->Visible());
            EXPECT_TRUE(j.lbCampanhaEsperada->Visible());
            Digita(j, c.campanha);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            ASSERT_EQ(j.ActiveControl(), j.DBEdit2);
            EXPECT_EQ(Texto(itens, "DESCRICAO_CAMPANHA"), QString::fromUtf8(c.descricao));
            // The label shows only while a campaign is still awaited. With "" the first character
            // is the terminator, so it must stay visible; with "7" it must be hidden.
            EXPECT_EQ(j.lbCampanhaEsperada->Visible(), !*c.campanha);
            Digita(j, "12");
            EXPECT_EQ(j.ActiveControl(), j.DBEdit3);
            EXPECT_DOUBLE_EQ(Numero(itens, "QUANTIDADE"), 12.0);
            // The price is 7 with and without the campaign, so this only shows that a price was
            // proposed. CampaignExit tells a fresh price apart by typing 3 first.
            EXPECT_DOUBLE_EQ(Numero(itens, "VALOR_UNITARIO"), 7.0);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            Sai(j);
        });
}

INSTANTIATE_TEST_SUITE_P(Items, CampaignByEnter, ::testing::ValuesIn(kEnters), testsupport::CaseName());

// The next item starts without the last one's campaign row, so a product
// without a campaign goes from its code straight to the quantity.
TEST_F(ItemCampaign, TheNextItemStartsWithoutTheLastOnesCampaign)
{
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            Digita(j, "5001");
            Digita(j, "7");
            Digita(j, "12");
            ASSERT_EQ(j.ActiveControl(), j.DBEdit3);
            // Enter alone on the price accepts it and completes the item; the window stays open
            // and starts the next one at the product code.
            Digita(j, "");
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // Three items including the one just entered, so the item was stored before the fields
            // were prepared for the next.
            EXPECT_DOUBLE_EQ(d.QuantidadeItensPedido(5), 3);
            ASSERT_EQ(j.ActiveControl(), j.Codigo_Produto);
            EXPECT_FALSE(j.PnlItemPedidoCampanhaFIFO->Visible());
            Digita(j, "5005");
            EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
            EXPECT_FALSE(j.PnlItemPedidoCampanhaFIFO->Visible());
            // The 7 typed for the previous item must not carry over, as with the panel hidden
            // nobody would notice it.
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->IsNull());
            Sai(j);
        });
}

// Back on the product of a campaign row, another product without a
// campaign: Enter heads for the campaign row, which the product's exit
// hides, and the focus goes on to the quantity instead of into nothing.
TEST_F(ItemCampaign, AnotherProductWithoutACampaignGoesOnToTheQuantity)
{
    NaJanela(
        "B_Adiciona", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
            Digita(j, "5001");
            ASSERT_EQ(j.ActiveControl(), j.edtI_CamanhaFIFO);
            vcl::Dispatch(&j, [&j] { j.Codigo_Produto->SetFocus(); });
            // Typing must replace the old code; without the selection the new digits could be
            // added to 5001 instead.
            j.Codigo_Produto->selectAll();
            Digita(j, "5005");
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_FALSE(j.PnlItemPedidoCampanhaFIFO->Visible());
            EXPECT_EQ(j.ActiveControl(), j.DBEdit2);
            Sai(j);
        });
}

// --- the client's own code for the product

// Orders 6 and 7 of the same client and company as order 5, with the items
// 601, 602, 701 and 702 of product 5001.
class EarlierClientCode : public ItemWindow
{
protected:
    void SetUp() override
    {
        // Orders 6 and 7 build on the client, company and product the base provides. No campaigns
        // are added here, as these cases are only about the client's code.
        ItemWindow::SetUp();
        Pedido(6, orderstest::Tipo::Aprovado);
        Pedido(7, orderstest::Tipo::Aprovado);
    }
};

struct CasoCodigo
{
    const char* name;
    // Appended to kCodigos and run in the same batch, so it changes orders whose items already
    // have their codes.
    const char* sql;
    int exige; // vExigeInfPedidoCompraXML
    const char* digitado; // the code typed before the product
    const char* esperado; // nullptr: none
};

// Each code names the item it came from, such as C702 for item 702, so a result shows at once
// which row won. The closing semicolon is needed because a case's SQL is joined directly behind
// it.
const char* const kCodigos
    = "UPDATE vorta_ven.item_pedido SET codigo_produto_cliente = 'C' || sequencial_item_pedido"
      " WHERE sequencial_pedido IN (6, 7);";

// The order ranks before the item: item 900 has the highest number but belongs to order 6, so C702
// from order 7 still wins. When order 7 drops out, through another company or null codes, the
// search falls back to C602. The current order's own code is not a source, so PROPRIO on order 5
// gives nothing. The last two rows leave C702 available and show that a typed code or a setting of
// 0 prevents the filling.
const CasoCodigo kCasosCodigo[] = {
    {"NewestOrderAndNewestItemFirst", kCodigos, 1, nullptr, "C702"},
    {"TheNewestOrderBeatsANewerItemOfAnOlderOne",
        "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
        " codigo_produto, quantidade, valor_unitario, codigo_produto_cliente) VALUES (900, 6, 1, 5001, 1, "
        "20, 'C900');",
        1, nullptr, "C702"},
    {"AnotherCompanysOrderIsPassedOver",
        "UPDATE vorta_ven.pedido SET codigo_empresa = 2 WHERE sequencial_pedido = 7", 1, nullptr, "C602"},
    {"ANullCodeIsPassedOver",
        "UPDATE vorta_ven.item_pedido SET codigo_produto_cliente = NULL WHERE sequencial_pedido = 7", 1,
        nullptr, "C602"},
    {"TheOrderItselfIsPassedOver",
        "UPDATE vorta_ven.item_pedido SET codigo_produto_cliente = NULL WHERE sequencial_pedido IN (6, 7);"
        "UPDATE vorta_ven.item_pedido SET codigo_produto_cliente = 'PROPRIO' WHERE sequencial_pedido = 5",
        1, nullptr, nullptr},
    {"AnotherClientsOrdersArePassedOver",
        "UPDATE vorta_ven.pedido SET codigo_cliente = 1002 WHERE sequencial_pedido IN (6, 7)", 1, nullptr,
        nullptr},
    {"AnotherProductsCodeIsPassedOver",
        "UPDATE vorta_ven.item_pedido SET sequencial_produto = 5 WHERE sequencial_pedido IN (6, 7)", 1,
        nullptr, nullptr},
    {"ATypedCodeIsKept", "", 1, "MEU-CODIGO", "MEU-CODIGO"},
    {"OnlyForAClientThatAsksForIt", "", 0, nullptr, nullptr},
};

void PrintTo(const CasoCodigo& c, std::ostream* os)
{
    *os << c.name;
}

class EarlierClientCodeCases : public EarlierClientCode, public ::testing::WithParamInterface<CasoCodigo>
{
};

TEST_P(EarlierClientCodeCases, FillsTheClientsCodeOfTheProduct)
{
    const CasoCodigo& c = GetParam();
    exec(conn(), std::string(kCodigos) + c.sql);
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe& d, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // Set before the product is entered, because the code is filled in as part of handling
            // the product.
            d.vExigeInfPedidoCompraXML = c.exige;
            // Typed ahead of the product, so that the filling meets a field that already has a
            // value and must leave it alone.
            if (c.digitado)
                itens.FieldByName(QStringLiteral("CODIGO_PRODUTO_CLIENTE"))
                    ->SetAsString(QLatin1String(c.digitado));
            Produto(j, itens, 5001);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            data::TField* codigo = itens.FieldByName(QStringLiteral("CODIGO_PRODUTO_CLIENTE"));
            if (c.esperado)
                EXPECT_EQ(codigo->AsString(), QLatin1String(c.esperado));
            else
                EXPECT_TRUE(codigo->IsNull()) << codigo->AsString().toStdString();
            Sai(j);
            // The detail's own check of the client's order number is not this test's.
            d.vExigeInfPedidoCompraXML = 0;
        });
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EarlierClientCodeCases, ::testing::ValuesIn(kCasosCodigo), testsupport::CaseName());

} // namespace
