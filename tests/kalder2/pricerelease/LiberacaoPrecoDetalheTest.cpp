/*
 * Tests the price release editor, opened first from its own list and then from the order detail
 * window. In the first part codes are typed through Digita, whose exit handlers turn them into
 * ids, propose a table and a condition and work out the earlier price; the tests then leave
 * without saving. In the second part PriceReleaseFromOrder opens order 5, and the release button
 * fills the editor from an order item and locks what identifies it. There the editor belongs to
 * the order window's own release list, so its row is reached through the editor's owner.
 */
#include "LiberacaoFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "support/CaseName.h"

#include "forms/C_PesquisaGlobal5.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_LiberacaoPreco;
using kalder2::TF_LiberacaoPrecoDetalhe;
using liberacaotest::LiberacaoTest;
using Saida = void (TF_LiberacaoPrecoDetalhe::*)(vcl::TObject*);

namespace {

// Several field names carry accents, such as "Preço Anterior", so they have to be decoded as UTF-8
// to match.
QString Texto(data::TQuery& m, const char* campo)
{
    return m.FieldByName(QString::fromUtf8(campo))->AsString();
}

using PriceReleaseEditor = LiberacaoTest;

// A code the editor cannot take: its box, and the field where it stops.
struct CasoCodigo
{
    const char* name;
    // SQL run before the editor opens; empty when the fixture's data will do.
    const char* preparo;
    const char* campo;
    const char* valor;
    // Exit handler of the field, which is where the code is checked.
    Saida saida;
    const char* mensagem;
    vcl::TMsgDlgType icone;
};

// Entity 1001 is the client and 901 the representative, so the first two cases type a code that
// exists, but in the other role. The two inactive cases use the right code and switch the entity
// off first. That refusal comes as an error, the others as warnings.
const CasoCodigo kCodigos[] = {
    {"AnEntityThatIsNoRepresentative", "", "CODIGO_ENTIDADE_REPRESENTANTE", "1001",
        &TF_LiberacaoPrecoDetalhe::DBEdit3Exit, "Representante não cadastrado!", vcl::mtWarning},
    {"AnEntityThatIsNoClient", "", "CODIGO_ENTIDADE_CLIENTE", "901", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit,
        "Cliente não cadastrado!", vcl::mtWarning},
    {"AnInactiveRepresentative", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 901",
        "CODIGO_ENTIDADE_REPRESENTANTE", "901", &TF_LiberacaoPrecoDetalhe::DBEdit3Exit,
        "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
        vcl::mtError},
    {"AnInactiveClient", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 1001",
        "CODIGO_ENTIDADE_CLIENTE", "1001", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit,
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
        vcl::mtError},
    {"AnUnknownTable", "", "Número Tabela", "999", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit,
        "Tabela de preço não cadastrada!", vcl::mtWarning},
    {"AnUnknownProduct", "", "CODIGO_PRODUTO", "7777", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit,
        "Produto não cadastrado!", vcl::mtWarning},
};

class PriceReleaseCode : public LiberacaoTest, public testing::WithParamInterface<CasoCodigo>
{
};

TEST_P(PriceReleaseCode, IsRefusedWithItsBox)
{
    const CasoCodigo& c = GetParam();
    if (*c.preparo)
        exec(conn(), c.preparo);
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        // Announced before the typing, since the box is raised inside the exit handler that Digita
        // runs.
        Espera(QString::fromUtf8(c.mensagem), c.icone);
        Digita(d, c.campo, QString::fromUtf8(c.valor), c.saida);
        // The refused field holds the window until it is emptied.
        m.FieldByName(QString::fromUtf8(c.campo))->Clear();
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codes, PriceReleaseCode, testing::ValuesIn(kCodigos), testsupport::CaseName());

TEST_F(PriceReleaseEditor, CodesBecomeIdsAndTheClientsTableAndConditionAreProposed)
{
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes da Liberação de Preço"));
        EXPECT_TRUE(d.Ativo);
        Digita(d, "CODIGO_ENTIDADE_REPRESENTANTE", QStringLiteral("901"),
            &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
        // The user types entity code 901; the release stores the representative's own id, 1.
        EXPECT_EQ(Texto(m, "CODIGO_REPRESENTANTE"), QStringLiteral("1"));
        EXPECT_EQ(Texto(m, "Representante"), QStringLiteral("Agente"));
        Digita(d, "CODIGO_ENTIDADE_CLIENTE", QStringLiteral("1001"), &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
        EXPECT_EQ(Texto(m, "CODIGO_CLIENTE"), QStringLiteral("1001"));
        EXPECT_EQ(Texto(m, "Número Tabela"), QStringLiteral("100")) << "the client's default table";
        // The condition comes along with the proposed table, from leaving the client field alone.
        EXPECT_EQ(Texto(m, "CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
        EXPECT_EQ(Texto(m, "SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
        // A 'UN' table clears and locks the condition; another type unlocks it empty.
        Digita(d, "Número Tabela", QStringLiteral("100"), &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
        // The table number is the same as the proposed one. Typing it and leaving the field is
        // what applies the table's rule, so the condition that came with the client goes now.
        EXPECT_TRUE(m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->IsNull());
        EXPECT_TRUE(d.DBEdit6->ReadOnly());
        EXPECT_FALSE(d.SpeedButton4->Enabled());
        EXPECT_FALSE(d.CondicaoAtiva());
        Digita(d, "Número Tabela", QStringLiteral("200"), &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
        EXPECT_FALSE(d.DBEdit6->ReadOnly());
        EXPECT_TRUE(d.SpeedButton4->Enabled());
        // Unlocking the field does not bring the earlier condition back.
        EXPECT_TRUE(m.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->IsNull());
        EXPECT_EQ(Texto(m, "VARIACAO_UNIDADE_VENDIDA"), QStringLiteral("1"));
        // The product brings its table price; a product the table does not price keeps it.
        Digita(d, "CODIGO_PRODUTO", QStringLiteral("5001"), &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
        EXPECT_EQ(Texto(m, "SEQUENCIAL_PRODUTO"), QStringLiteral("1"));
        EXPECT_EQ(Texto(m, "Produto"), QStringLiteral("Picanha"));
        // Table 20 prices the product at 20.00. Less 10 % that is 18.00, and with no minimum
        // weight given the first band takes off 0.20, which makes 17.80. No condition is set, so
        // the 2 % surcharge stays out.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 17.80);
        Digita(d, "PESO_MINIMO_LIBERACAO", QStringLiteral("300"), &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
        // 300 lies above the first band's limit of 100 and within the second's 500, so the price
        // is 18.00 - 0.50 = 17.50.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 17.50);
        Digita(d, "CODIGO_PRODUTO", QStringLiteral("5002"), &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
        // Table 20 has no price for product 5002, so the figure worked out for the product before
        // it remains.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 17.50);
        // A condition the client's situation does not allow is cleared.
        Espera(QStringLiteral(
                   "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            vcl::mtWarning);
        // Condition 2 exists from here on but has no row for table 20 in tabela_preco_condicao.
        // The refusal is therefore about the table and not about an unknown code.
        exec(conn(), "INSERT INTO vorta_ven.condicao_pagamento VALUES (2, 2, 'Prazo')");
        Digita(d, "CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("2"), &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
        EXPECT_TRUE(m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->IsNull());
        // Condition 1 is offered by table 20, and the field accepts it right after the refusal.
        Digita(d, "CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("1"), &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
        EXPECT_EQ(Texto(m, "Condição Pagamento"), QStringLiteral("À vista"));
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, AClientWithoutTableGetsTheRepresentativesOnlyTable)
{
    // With no table of the client's own, leaving the client field falls back on the
    // representative's tables and proposes one only when there is a single candidate.
    exec(conn(), "DELETE FROM vorta_fin.cliente_tabela_preco");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Digita(d, "CODIGO_ENTIDADE_REPRESENTANTE", QStringLiteral("901"),
            &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
        Digita(d, "CODIGO_ENTIDADE_CLIENTE", QStringLiteral("1001"), &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
        EXPECT_TRUE(m.FieldByName(QStringLiteral("Número Tabela"))->IsNull()) << "two tables: none proposed";
        // This leaves the representative with table 10 alone. The client is typed again because
        // the proposal is made when that field is left.
        exec(conn(), "DELETE FROM vorta_ven.tabela_preco_representante WHERE sequencial_tabela_preco = 20");
        Digita(d, "CODIGO_ENTIDADE_CLIENTE", QStringLiteral("1001"), &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
        EXPECT_EQ(Texto(m, "Número Tabela"), QStringLiteral("100"));
        Descarta(d);
    });
}

TEST_F(PriceReleaseEditor, AStoredReleaseKeepsItsTablePriceAndIdentity)
{
    // The earlier price 7 differs from the 10.00 that table 10 holds, so a recalculation would be
    // noticed below.
    Liberacao(1, 10, 7, 9, "2024-03-01");
    Altera(1, [&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        // These fields say what the release is for and are read-only once it is stored; the
        // released price in DBEdit4 stays open.
        for (vcl::TDBEdit* e : {d.DBEdit3, d.DBEdit1, d.DBEdit5, d.DBEdit6, d.DBEdit2, d.DBEdit9})
            EXPECT_TRUE(e->ReadOnly()) << e->Name().toStdString();
        EXPECT_TRUE(d.AdrockDBDateTimeEdit1->ReadOnly());
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        EXPECT_FALSE(d.DBEdit4->ReadOnly());
        // Leaving the date must not fetch the table price again for a stored release.
        vcl::Dispatch(&d, [&d] { d.AdrockDBDateTimeEdit1Exit(&d); });
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 7.0);
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, WithoutTheTickTheCommissionIsStoredAsZero)
{
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        // The commission starts locked, with the button-face colour as the visible sign of it.
        EXPECT_FALSE(d.DBEdit7->Enabled());
        EXPECT_EQ(d.DBEdit7->Color(), vcl::clBtnFace);
        d.AdrockDBCheckBox1->click();
        d.AdrockDBCheckBox1->CommitPendingEdit();
        EXPECT_TRUE(d.DBEdit7->Enabled());
        EXPECT_EQ(d.DBEdit7->Color(), vcl::clWindow);
        // A value other than zero, so that the 0 read after unticking can only come from the
        // untick.
        m.FieldByName(QStringLiteral("COMISSAO"))->SetAsFloat(3.5);
        d.AdrockDBCheckBox1->click();
        d.AdrockDBCheckBox1->CommitPendingEdit();
        EXPECT_FALSE(d.DBEdit7->Enabled());
        EXPECT_EQ(Texto(m, "COMISSAO"), QStringLiteral("0"));
        // The second tick box unlocks DBEdit8 in the same way.
        d.cxDBCheckBox1->click();
        EXPECT_TRUE(d.DBEdit8->Enabled());
        Descarta(d);
    });
    // The list keeps its editor object after the window has closed, so the flag can still be read.
    EXPECT_FALSE(Lista().F_LiberacaoPrecoDetalhe->Ativo) << "cleared by the close";
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, TheReleasedPriceWarnsWithoutRefusing)
{
    // Gives the user a band of 0 to 5, which is compared with the price cut in percent of the
    // earlier price.
    Faixa(1, 0, 5, "P");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        // From 10.00 to 9.40 is a cut of (10 - 9.4) / 10 = 6 %, above the limit of 5. The later
        // 9.60 is a cut of 4 % and raises no box.
        Espera(QStringLiteral("Usuário não tem permissão de liberação de preço de 6%"), vcl::mtWarning);
        Digita(d, "Preço Liberado", QStringLiteral("9,4"), &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
        // Neither the typed price nor the pending insert is taken back after the warning.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Liberado"))->AsFloat(), 9.4);
        EXPECT_EQ(m.State(), data::dsInsert);
        // Within the band: nothing to say.
        Digita(d, "Preço Liberado", QStringLiteral("9,6"), &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, TheClientsAgreementShowsTheTableValue)
{
    // Two agreements that differ in both columns: 10 % with the flag set for client 1001, and 3 %
    // without it for no client in particular. Each expectation below therefore shows which row was
    // chosen.
    exec(conn(),
        "INSERT INTO vorta_ven.condicao_desconto (codigo_cliente, desconto_instrucao, "
        "desconto_instrucao_acrescido) VALUES (1001, 10, 1), (NULL, 3, 0)");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery&) {
        Preenche(d, QStringLiteral("100"));
        EXPECT_TRUE(d.gbAcordoComercial->Visible());
        EXPECT_TRUE(d.chkDescontoAcrescido->Checked()) << "the client's own row is the most specific";
        EXPECT_FALSE(d.chkDescontoAcrescido->Enabled());
        // 10.00 less the client's 10 %; the general 3 % would have given 9,7000.
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), QStringLiteral("9,0000"));
        EXPECT_EQ(d.dblblDescontoFixo->Caption(), QStringLiteral("10,00"));
        d.MostraValorTabela(1, 12.3456, 10);
        // 12.3456 less 10 % is 11.11104, which is rounded to two decimals and then shown with
        // four.
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), QStringLiteral("11,1100"));
        d.MostraValorTabela(0, 12.3456, 10);
        // With 0 as the first argument the price is shown as it is, neither reduced nor rounded to
        // two decimals.
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), QStringLiteral("12,3456"));
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, TheClientLookupBindsTheRepresentative)
{
    // The modal handler below ignores the form it is given and works on `pesquisa`, so this has to
    // be the instance that the editor opens.
    auto* pesquisa = new forms::TF_PesquisaGlobal5(&app());
    pesquisa->SetName(QStringLiteral("F_PesquisaGlobal5"));
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Digita(d, "CODIGO_ENTIDADE_REPRESENTANTE", QStringLiteral("901"),
            &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
        driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
            const QString sql = pesquisa->Query->SQL().Text();
            EXPECT_TRUE(sql.contains(QStringLiteral("CR.CODIGO_REPRESENTANTE = :REPRESENTANTE")))
                << sql.toStdString();
            // The bound value is the representative's id 1, not the typed entity code 901.
            EXPECT_EQ(pesquisa->Query->ParamByName(QStringLiteral("REPRESENTANTE"))->AsFloat(), 1.0);
            // A failed ASSERT returns from this handler only, before OK is clicked on a lookup
            // without rows.
            ASSERT_FALSE(pesquisa->Query->IsEmpty());
            vcl::Dispatch(pesquisa->B_OK, [&] { pesquisa->B_OK->Click(); });
        });
        vcl::Dispatch(d.SpeedButton8, [&d] { d.SpeedButton8->Click(); });
        EXPECT_EQ(Texto(m, "CODIGO_ENTIDADE_CLIENTE"), QStringLiteral("1001"));
        EXPECT_EQ(Texto(m, "CODIGO_CLIENTE"), QStringLiteral("1001")) << "the field's exit ran";
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseEditor, F3OpensTheLookupOfItsFieldWithTheTableBound)
{
    auto* pesquisa = new forms::TF_PesquisaGlobal5(&app());
    pesquisa->SetName(QStringLiteral("F_PesquisaGlobal5"));
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
            EXPECT_TRUE(pesquisa->Query->SQL().Text().contains(
                QStringLiteral("IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO")));
            // The table is bound by its id 10, not by the number 100 that was typed.
            EXPECT_EQ(
                pesquisa->Query->ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat(), 10.0);
            pesquisa->SetModalResult(vcl::mrCancel);
        });
        // 114 is the Windows virtual key code of F3.
        int f3 = 114;
        vcl::Dispatch(&d, [&] { d.DBEditKeyDown(d.DBEdit2, f3, {}); });
        EXPECT_EQ(Texto(m, "CODIGO_PRODUTO"), QStringLiteral("5001")) << "a cancelled lookup changes nothing";
        // Another key, or a lookup that is disabled, does nothing.
        int outra = 65;
        d.DBEditKeyDown(d.DBEdit2, outra, {});
        // SpeedButton1 is the product lookup behind DBEdit2. F3 acts as a shortcut for it and has
        // to respect its disabled state, so no modal window is announced for this call.
        d.SpeedButton1->SetEnabled(false);
        d.DBEditKeyDown(d.DBEdit2, f3, {});
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// --- the order detail hands an item over

class PriceReleaseFromOrder : public LiberacaoTest
{
protected:
    using Detalhe = std::function<void(TF_DigitacaoPedidoDetalhe&)>;

    // The open order 5 (items 501 at 20.00 and 502 at 30.00 of product 1)
    // in its detail window.
    void NoPedido(const Detalhe& acao)
    {
        // The search covers a single day, the order's issue date, and Locate can find the order
        // only among the rows it returns.
        Pedido(5, orderstest::Tipo::Incompleto);
        Pesquisa("2024-03-15", "2024-03-15");
        // Qualified because LiberacaoTest has a Lista of its own, which hides this one and returns
        // the release list.
        TF_DigitacaoPedido& l = OrdersTest::Lista();
        ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), rtl::Variant(5)));
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"), [&](vcl::TForm& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            // Leaves the order without announcing a save question, so an action that edits the
            // order's row cancels the edit before it returns.
            vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
        });
        vcl::Dispatch(l.B_Altera, [&l] { l.B_Altera->Click(); });
    }

    // Returns once the release editor, if one opened, has closed; the tests can check the result
    // right after it.
    void Libera(TF_DigitacaoPedidoDetalhe& d)
    {
        vcl::Dispatch(d.btnLiberarPrecoVenda, [&d] { d.btnLiberarPrecoVenda->Click(); });
    }

    void EsperaEditor(const Editor& editor)
    {
        // `editor` is copied because the handler runs later, inside Libera, when the function
        // object made from the test's lambda is already gone.
        driver().ExpectModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [editor](vcl::TForm& f) {
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            // The owner is the release list of the order window. The fixture's Lista() would be
            // another object with another row.
            editor(d, *dynamic_cast<TF_LiberacaoPreco*>(d.Owner())->MainTable);
        });
    }

    // Checks the lock of a release that came from an order. Unlike a stored release opened from
    // the list, whose fields are read-only, these controls are disabled and greyed, and the lookup
    // buttons are off too.
    static void Travado(TF_LiberacaoPrecoDetalhe& d)
    {
        for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{
                 d.DBEdit3, d.DBEdit1, d.DBEdit5, d.DBEdit6, d.DBEdit2, d.DBEdit9, d.AdrockDBDateTimeEdit1}) {
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_EQ(c->Color(), vcl::clBtnFace) << c->Name().toStdString();
        }
        for (vcl::TSpeedButton* b :
            {d.SpeedButton2, d.SpeedButton8, d.SpeedButton3, d.SpeedButton4, d.SpeedButton1})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // The released price and the sale tick box have to stay open for the user to complete the
        // release.
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_TRUE(d.Label6->Enabled());
        EXPECT_TRUE(d.DBChk_VendaLiberada->Enabled());
    }
};

TEST_F(PriceReleaseFromOrder, ANewReleaseIsFilledFromTheItemAndLocked)
{
    NoPedido([&](TF_DigitacaoPedidoDetalhe& pedido) {
        EsperaEditor([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
            EXPECT_EQ(m.State(), data::dsInsert);
            // One entry while the editor is open; the list is empty again once Libera has
            // returned.
            ASSERT_EQ(d.vLiberacaoTelaPedido.size(), 1u);
            EXPECT_EQ(Texto(m, "CODIGO_EMPRESA"), QStringLiteral("1"));
            EXPECT_EQ(Texto(m, "CODIGO_REPRESENTANTE"), QStringLiteral("1"));
            EXPECT_EQ(Texto(m, "CODIGO_CLIENTE"), QStringLiteral("1001"));
            EXPECT_EQ(Texto(m, "Número Tabela"), QStringLiteral("100"));
            EXPECT_EQ(Texto(m, "SEQUENCIAL_PRODUTO"), QStringLiteral("1"));
            EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 10.0);
            // The earlier price comes from table 10, while the released price starts at the item's
            // own 20.00.
            EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Liberado"))->AsFloat(), 20.0);
            EXPECT_EQ(Texto(m, "SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("501"));
            EXPECT_EQ(double(m.FieldByName(QStringLiteral("Data"))->AsDateTime()),
                double(rtl::EncodeDate(2024, 3, 15)))
                << "the release expires on the order's issue date";
            EXPECT_FALSE(d.B_Novo->Enabled());
            Travado(d);
            // Changed from 20, so that the stored 19 is seen to be the user's figure and not the
            // item's.
            m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(19);
            Grava(d);
        });
        Libera(pedido);
        EXPECT_TRUE(pedido.F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
        // The order window goes on working with its items after the hand-over, so their query has
        // to be open.
        EXPECT_TRUE(pedido.Q_Item_Pedido->Active());
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(Quantas(), "1");
    EXPECT_EQ(
        visto("SELECT sequencial_item_pedido || '/' || data_vencimento || '/' || preco_liberado || '/' || "
              "codigo_empresa FROM vorta_ven.liberacao_preco"),
        "501/15/03/2024/19/1");
}

// The client's default table is 10; the order's own table is the one released,
// also after the locked fields lose the focus at the save.
TEST_F(PriceReleaseFromOrder, TheOrdersTableAndPlannedQuantityAreReleased)
{
    NoPedido([&](TF_DigitacaoPedidoDetalhe& pedido) {
        // Changes only the open row of the order, and Cancel below drops it again. The release
        // must take its values from that row and not from what is stored.
        pedido.MainTable->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(QStringLiteral("200"));
        pedido.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsFloat(20);
        pedido.MainTable->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))
            ->SetAsString(QStringLiteral("P"));
        pedido.MainTable->FieldByName(QStringLiteral("QUANTIDADE_PREVISTA"))->SetAsFloat(10);
        EsperaEditor([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
            EXPECT_EQ(Texto(m, "Número Tabela"), QStringLiteral("200"));
            EXPECT_EQ(Texto(m, "CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
            EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->AsFloat(), 10.0);
            // 20.00 less 10 % is 18.00. The planned 10 falls in the first band, -0.20, which makes
            // 17.80, and the 2 % surcharge of condition 1 gives 18.156, rounded to 18.16.
            EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 18.16);
            EXPECT_EQ(d.ActiveControl(), d.DBEdit4) << "the price is the field left to the user";
            Travado(d);
            Grava(d);
        });
        Libera(pedido);
        pedido.MainTable->Cancel();
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(visto("SELECT sequencial_tabela_preco || '/' || sequencial_condicao_pagamento || '/' || "
                    "peso_minimo_liberacao FROM vorta_ven.liberacao_preco"),
        "20/1/10");
}

TEST_F(PriceReleaseFromOrder, AStoredReleaseOfTheItemOpensWithTheItemsPrice)
{
    // Stored without an item number, so the item cannot be what finds it. It agrees with the
    // order's item in client, representative, table, product and date.
    Liberacao(7, 10, 10, 12, "2024-03-15");
    NoPedido([&](TF_DigitacaoPedidoDetalhe& pedido) {
        EsperaEditor([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
            // Edit and not insert: the hand-over reuses release 7, which is why the count stays at
            // one.
            EXPECT_EQ(m.State(), data::dsEdit);
            EXPECT_EQ(Texto(m, "ID_LIBERACAO_PRECO"), QStringLiteral("7"));
            // The stored 12 gives way to the item's 20.00 before the user does anything, and Grava
            // then writes it.
            EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("Preço Liberado"))->AsFloat(), 20.0);
            Travado(d);
            Grava(d);
        });
        Libera(pedido);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Quantas(), "1");
    EXPECT_EQ(visto("SELECT preco_liberado FROM vorta_ven.liberacao_preco"), "20.0000");
}

TEST_F(PriceReleaseFromOrder, AFieldThatRefusesStopsTheHandOverButTheEditorOpens)
{
    NoPedido([&](TF_DigitacaoPedidoDetalhe& pedido) {
        // The product was recoded after the order's items were read.
        exec(conn(), "UPDATE vorta_ven.produto SET codigo_produto = 9999 WHERE sequencial_produto = 1");
        // The open order still carries code 5001, which the product no longer has, so the product
        // field refuses it. The table was set earlier and keeps its value; the item number and the
        // lock would come later and are not reached.
        EsperaEditor([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
            EXPECT_EQ(Texto(m, "Número Tabela"), QStringLiteral("100")) << "what was set before the product";
            EXPECT_TRUE(m.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->IsNull());
            EXPECT_TRUE(d.DBEdit3->Enabled()) << "not locked";
            EXPECT_TRUE(d.SpeedButton1->Enabled());
            // A refused code would hold the window open, so it is emptied before leaving.
            m.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
            Descarta(d);
        });
        // The box comes while the editor opens.
        Espera(QStringLiteral("Produto não cadastrado!"), vcl::mtWarning);
        Libera(pedido);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Quantas(), "0");
}

// Refusals of the hand-over: a box, no editor, nothing written.
struct CasoEntrega
{
    const char* name;
    // Used as a flag and not as SQL: any text makes the test store release 7 first.
    const char* liberacao; // a stored release first
    // When this is empty, the order's row gets a remaining quantity of 5 instead.
    const char* preparo; // once the order detail is open
    // True when the release list has to read its companies again to notice what `preparo` did.
    bool recarregaEmpresas;
    const char* mensagem;
};

// The first case leaves no permitted company. In the second, release 7 is still in its table, but
// the list no longer returns it once the client rows point to entity 9999. The third needs no SQL,
// only a quantity that remains to be entered.
const CasoEntrega kEntregas[] = {
    {"TheOrdersCompanyIsNotInTheList", "", "DELETE FROM vorta.empresas_permitidas", true,
        "A empresa do pedido não está disponível para a Liberação de Preço. Verifique!"},
    {"TheStoredReleaseIsNotInTheList", "yes", "UPDATE vorta_fin.cliente SET id_entidade = 9999", false,
        "A Liberação de Preço deste item não foi encontrada na empresa do pedido. Verifique!"},
    {"QuantityRemainsToBeEntered", "", "", false,
        "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"},
};

class PriceReleaseHandOver : public PriceReleaseFromOrder, public testing::WithParamInterface<CasoEntrega>
{
};

TEST_P(PriceReleaseHandOver, IsRefused)
{
    const CasoEntrega& c = GetParam();
    if (*c.liberacao)
        Liberacao(7, 10, 10, 12, "2024-03-15");
    NoPedido([&](TF_DigitacaoPedidoDetalhe& pedido) {
        if (*c.preparo)
            exec(conn(), c.preparo);
        else
            pedido.MainTable->FieldByName(QStringLiteral("RESTANTE_MIX_PRODUTO"))->SetAsFloat(5);
        if (c.recarregaEmpresas) {
            // Closing and opening runs the query again; the rows it already holds would still
            // contain the deleted company.
            pedido.F_LiberacaoPreco->Q_Empresa->Close();
            pedido.F_LiberacaoPreco->Q_Empresa->Open();
        }
        Espera(QString::fromUtf8(c.mensagem), vcl::mtError);
        // No editor is announced, because the refusal has to come before one opens. It must also
        // leave vLiberacaoTelaPedido empty, so that nothing of this item is carried into a later
        // hand-over.
        Libera(pedido);
        EXPECT_TRUE(pedido.F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
        // Drops the quantity that the third case sets, so that NoPedido can leave the order
        // without a question.
        pedido.MainTable->Cancel();
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Quantas(), *c.liberacao ? "1" : "0");
    // The stored price is still 12: the item's 20 must not have reached the release before the
    // refusal.
    if (*c.liberacao)
        EXPECT_EQ(visto("SELECT preco_liberado FROM vorta_ven.liberacao_preco"), "12.0000");
}

INSTANTIATE_TEST_SUITE_P(Checks, PriceReleaseHandOver, testing::ValuesIn(kEntregas), testsupport::CaseName());

} // namespace
