/*
 * Drives the cancel and move dialogs of the order list against a test database and a fake card
 * API, then checks the outcome by reading the rows back with SQL. The cancel tests open their
 * dialog directly on order 500, while the move tests search for order 103 in the list and press
 * its button; an extra fixture adds the rows that turn the same path into an undo. The dialogs are
 * modal, so the steps for a dialog are queued with the driver before the call that opens it, and a
 * message before the click that raises it. What was seen inside a dialog is kept in fixture
 * members or test locals, so that it can be checked once the dialog has closed.
 */
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoMover.h"

#include "data/Query.h"
#include "support/fakes/FakeCardApi.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoCancelamento;
using kalder2::TF_DigitacaoPedidoMover;
using orderstest::OrdersTest;
using orderstest::Tipo;
using testsupport::FakeCardApi;

namespace {

using orderstest::Clica;

// Order 500 of company 1 on the card operator's API: species 2 is a card with
// the checkout integration, species 3 a card without it.
class CancelaPedidoTest : public OrdersTest
{
protected:
    // The token stored in the database is the one the fake accepts and has an hour left, so a
    // request that carries it needs no new login. Changing 'tk' or the credentials in one place
    // means changing them in the other.
    void SetUp() override
    {
        OrdersTest::SetUp();
        api_.setClientCredentials(QStringLiteral("id"), QStringLiteral("segredo"));
        api_.acceptToken(QStringLiteral("tk"));
        // The address of the fake is known only at run time, hence the joined string. The slash is
        // added because the resource paths below start without one.
        exec(conn(),
            "INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, "
            "validade_token) VALUES (1, 'API', '"
                + api_.baseUrl().toStdString()
                + "/', 'id', 'segredo', 'tk', localtimestamp + interval '1 hour')");
        // The resources get ids 1 to 3 in list order. Only the void goes to the orders path; the
        // payment query and the link's deletion share the products path and differ by what follows
        // it.
        int id = 1;
        for (const char* recurso : {"ExcluirLinkPagamento", "ConsultarPagamentoIDLink", "CancelarTransacao"})
            exec(conn(),
                "INSERT INTO vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                "nome_recurso, stored_procedure) VALUES ("
                    + std::to_string(id++) + ", 1, '" + recurso + "', '"
                    + (std::string(recurso) == "CancelarTransacao" ? "api/v1/orders" : "api/v1/products")
                    + "')");
        // Species 2 and 3 share the same type and API and differ in tipo_integracao_api, so a test
        // that swaps one for the other exercises that flag.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api,
                id_integracao_api) VALUES (2, 'Cartão', 'CT', 1, 1), (3, 'Cartão manual', 'CT', 0, 1);
            INSERT INTO vorta_ven.motivo_cancelamento VALUES (2, 'DESISTÊNCIA'), (3, 'DUPLICIDADE');
        )SQL");
        Pedido(500, Tipo::Aprovado);
    }

    // The text is pasted into the SET clause, so one call can carry several assignments parted by
    // commas, and string values bring their own quotes. Call it before Cancela, so that the dialog
    // works on the changed row.
    void Ajusta(const std::string& atribuicoes)
    {
        exec(conn(), "UPDATE vorta_ven.pedido SET " + atribuicoes + " WHERE sequencial_pedido = 500");
    }
    // The argument may be any SQL expression over the row. Joining columns with || gives NULL as
    // soon as one is NULL, so a column that may be unset needs coalesce.
    std::string Pedido500(const std::string& coluna)
    {
        return visto("SELECT " + coluna + " FROM vorta_ven.pedido WHERE sequencial_pedido = 500");
    }
    // Counts by prefix and whatever the method, so ids or parameters after the prefix still match.
    // The prefix ".../lnk-1/payments" leaves out the deletion of the link itself, whose path is
    // shorter.
    int Pedidos(const QString& prefixo)
    {
        int n = 0;
        for (const auto& r : api_.requests())
            if (r.path.startsWith(prefixo))
                ++n;
        return n;
    }

    // The dialog for order 500: the reason chosen, then "&Confirmar"; the
    // dialog is left with its close box when the confirmation kept it open.
    void Cancela(int motivo, const std::function<void()>& espera = {})
    {
        // The dialog is built here, without the list's button, so the order must be assigned
        // before ShowModal.
        TF_DigitacaoPedidoCancelamento dialogo(&Lista());
        dialogo.pedido = 500;
        // This step runs while ShowModal below is still blocking, which is why it may capture the
        // local dialog by reference.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoCancelamento"), [&](vcl::TForm& form) {
            motivos_.clear();
            for (dialogo.Q_Motivo->First(); !dialogo.Q_Motivo->Eof(); dialogo.Q_Motivo->Next())
                motivos_ << dialogo.Q_Motivo->Fields(0)->AsInteger();
            // Read before the reason is set on the next line, since afterwards the dialog's own
            // initial choice is gone.
            motivoInicial_ = dialogo.cmbMotivo->KeyValue().AsInteger();
            dialogo.cmbMotivo->SetKeyValue(rtl::Variant(motivo));
            // The expected message is queued after the reason is chosen and before the click,
            // because it pops up during the click.
            if (espera)
                espera();
            Clica(dialogo.btnConfirmar);
            // A result of mrNone means the confirmation did not close the dialog. It must then be
            // closed here, or ShowModal would not return.
            ficouAberto_ = form.ModalResult() == vcl::mrNone;
            if (ficouAberto_)
                form.Close();
        });
        dialogo.ShowModal();
        // A step left over means that the dialog, or a message the test expected, never appeared.
        EXPECT_EQ(driver().PendingSteps(), 0);
    }

    // The test framework builds a new fixture object for each test, so the request log starts
    // empty and the counts need no reset.
    FakeCardApi api_;
    QList<int> motivos_;
    // Starts at -1 because 0 is a real answer: the key of the blank reason.
    int motivoInicial_ = -1;
    bool ficouAberto_ = false;
};

// Key 0 is the blank entry, offered and selected at first. Confirming with it must only warn.
// Reason 1, which a move writes on the order it cancels, must be absent from the list.
TEST_F(CancelaPedidoTest, AReasonIsRequiredAndTheSystemsOwnIsNeverOffered)
{
    Cancela(0, [this] {
        Espera(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), vcl::mtWarning);
    });
    EXPECT_EQ(motivos_, (QList<int>{0, 2, 3}));
    EXPECT_EQ(motivoInicial_, 0);
    EXPECT_TRUE(ficouAberto_);
    EXPECT_EQ(Pedido500("situacao"), "A");
}

// Reason 3 is picked so that neither the blank default nor the first real entry would pass. The
// time is compared to the minute only, and no card data is set, so any request to the operator
// would be an error.
TEST_F(CancelaPedidoTest, TheBlockCancelsWithTheReasonAtTheServersClockAndCommits)
{
    Cancela(3);
    EXPECT_FALSE(ficouAberto_);
    EXPECT_EQ(Pedido500("situacao || '/' || sequencial_motivo_cancelamento"), "C/3");
    EXPECT_EQ(Pedido500("to_char(data_cancelamento, 'YYYY-MM-DD HH24:MI')"), "2024-03-15 10:00");
    EXPECT_TRUE(api_.requests().isEmpty());
}

TEST_F(CancelaPedidoTest, ARefusalOfThePackageReachesTheUserAndLeavesTheOrder)
{
    // A row in this table makes the database refuse order 500 with the given text. The check uses
    // contains, which leaves room for whatever the database puts around it.
    exec(conn(), "INSERT INTO pkg_pedido.cancelamento_recusado VALUES (500, 'Pedido com carga montada')");
    Cancela(2);
    EXPECT_TRUE(ficouAberto_);
    ASSERT_EQ(erros_.size(), 1);
    EXPECT_TRUE(erros_[0].contains(QLatin1String("Pedido com carga montada"))) << erros_[0].toStdString();
    EXPECT_EQ(Pedido500("situacao"), "A");
}

struct CasoCartao
{
    const char* nome;
    const char* pedido; // assignments on order 500
    // Tells whether the fake knows lnk-1. It is independent of the id_link stored on the order,
    // which lets a case hold a link that the operator lacks.
    bool linkNaApi;
    // The payment ties lnk-1 to ord-9, the number the void needs when the order does not hold one
    // yet.
    bool pago;
    // Requests expected: payments of the link, the void, the link's deletion.
    int consultas, estornos, exclusoes;
    const char* erro; // the start of the error, empty when the order is cancelled
    bool falhaConsulta = false; // the operator fails the link's payment query
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// the type. Failures then show the case name instead of raw bytes.
void PrintTo(const CasoCartao& c, std::ostream* os)
{
    *os << c.nome;
}

// WithParamInterface is used because the fixture already derives from Test; TestWithParam would
// bring in a second Test base.
class CartaoCasos : public CancelaPedidoTest, public ::testing::WithParamInterface<CasoCartao>
{
};

TEST_P(CartaoCasos, TheCardStepDecidesWhetherTheOrderIsCancelled)
{
    const CasoCartao& c = GetParam();
    Ajusta(c.pedido);
    if (c.linkNaApi)
        api_.addLink(QStringLiteral("lnk-1"));
    // The transaction exists at the operator in every case, so the number of voids depends on what
    // the dialog decides and not on what the fake holds.
    FakeCardApi::Order transacao;
    transacao.orderNumber = QStringLiteral("ord-9");
    api_.addOrder(transacao);
    if (c.pago) {
        FakeCardApi::Payment pagamento;
        pagamento.orderNumber = QStringLiteral("ord-9");
        api_.setPayment(QStringLiteral("lnk-1"), pagamento);
    }
    // Only the payment query is made to fail. Deleting the link would still work, so a count of
    // zero deletions shows that the card step stopped at the query.
    if (c.falhaConsulta)
        api_.on(QStringLiteral("GET"), QStringLiteral(".*/lnk-1/payments"),
            testsupport::FakeAnswer::json(
                503, FakeCardApi::errorBody(QStringLiteral("Serviço indisponível"))));
    Cancela(2);
    const auto& p = api_.paths();
    EXPECT_EQ(Pedidos(p.products + QStringLiteral("/lnk-1/payments")), c.consultas);
    EXPECT_EQ(Pedidos(p.orders), c.estornos);
    int exclusoes = 0;
    // Counts every DELETE whatever its path; the comparison adds 1 when true and 0 when false.
    for (const auto& r : api_.requests())
        exclusoes += r.method == "DELETE";
    EXPECT_EQ(exclusoes, c.exclusoes);
    // An empty error text starts with the terminating zero, so this condition separates the
    // refused cases from the cancelled ones.
    if (*c.erro) {
        EXPECT_TRUE(ficouAberto_);
        ASSERT_EQ(erros_.size(), 1);
        EXPECT_TRUE(erros_[0].startsWith(QString::fromUtf8(c.erro))) << erros_[0].toStdString();
        EXPECT_EQ(Pedido500("situacao"), "A");
    } else {
        EXPECT_FALSE(ficouAberto_);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(Pedido500("situacao"), "C");
    }
}

// A paid link costs one query, which yields ord-9, one void and one deletion. A stored number
// saves the query, and cartao_situacao 'C' saves the void as well, leaving only the deletion. A
// failed query stops before both. In the last case lnk-2 is unknown to the fake: the void has gone
// out by then, the deletion is tried and fails, and the order stays approved. The lambda turns the
// names into test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cartao, CartaoCasos,
    ::testing::Values(CasoCartao{"SemLink", "id_especie_cobranca = 2", false, false, 0, 0, 0, ""},
        CasoCartao{"LinkNuncaPago", "id_especie_cobranca = 2, id_link = 'lnk-1'", true, false, 1, 0, 1, ""},
        CasoCartao{"LinkPago", "id_especie_cobranca = 2, id_link = 'lnk-1'", true, true, 1, 1, 1, ""},
        CasoCartao{"NumeroGuardado",
            "id_especie_cobranca = 2, id_link = 'lnk-1', order_number_link = 'ord-9', "
            "data_entrega = localtimestamp + interval '1 day'",
            true, false, 0, 1, 1, ""},
        CasoCartao{"JaEstornado",
            "id_especie_cobranca = 2, id_link = 'lnk-1', order_number_link = 'ord-9', cartao_situacao = 'C'",
            true, false, 0, 0, 1, ""},
        CasoCartao{"ConsultaFalha", "id_especie_cobranca = 2, id_link = 'lnk-1'", true, false, 1, 0, 0,
            "Erro cancelamento Cielo (ConsultarPagamentoIDLink) \r", true},
        CasoCartao{"ExclusaoFalha", "id_especie_cobranca = 2, id_link = 'lnk-2', order_number_link = 'ord-9'",
            false, false, 0, 1, 1, "Erro cancelamento Cielo(ExcluirLinkPagamento) \r"}),
    [](const ::testing::TestParamInfo<CasoCartao>& info) { return std::string(info.param.nome); });

TEST_F(CancelaPedidoTest, ACardWithoutTheCheckoutIntegrationIsNotCancelledSilently)
{
    // The order carries a link on purpose: there would be something to delete, so the empty
    // request log proves that the species is checked before the operator is called.
    Ajusta("id_especie_cobranca = 3, id_link = 'lnk-1'");
    Cancela(2, [this] {
        Espera(QStringLiteral(
                   "Espécie de Cobrança não configurada para Checkout Cielo, Verifique. O pedido não foi "
                   "cancelado."),
            vcl::mtWarning);
    });
    EXPECT_TRUE(api_.requests().isEmpty());
    EXPECT_EQ(Pedido500("situacao"), "A");
}

// Company 2 and 3 are the user's too; 4 is not.
class MovePedidoTest : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Company 4 exists but is not permitted, so the list in the dialog must be filtered by
        // permission and not merely by existence.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial Sul'), (3, 'Filial Norte'),
                (4, 'Alheia');
            INSERT INTO vorta.empresas_permitidas VALUES (2), (3);
        )SQL");
        Pedido(103, Tipo::Aprovado);
    }

    // The list on order `numero`, then its "&Mover" button and the dialog.
    void Move(int numero, const std::function<void(TF_DigitacaoPedidoMover&)>& noDialogo)
    {
        TF_DigitacaoPedido& l = Lista();
        l.ComboCampo->SetItemIndex(0);
        l.Word_Search->SetText(QString::number(numero));
        Pesquisa("2024-03-01", "2024-03-31");
        // The button works on the list's current order, so the search must leave exactly one. A
        // failed ASSERT returns from this helper only; the test goes on after it.
        ASSERT_EQ(Numeros().size(), 1);
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoMover"), [&](vcl::TForm& form) {
            // The cast to a reference throws if another form opened, so a wrong dialog cannot go
            // unnoticed.
            noDialogo(dynamic_cast<TF_DigitacaoPedidoMover&>(form));
            if (form.ModalResult() == vcl::mrNone)
                form.Close();
        });
        Clica(l.B_MoverPedido);
        EXPECT_EQ(driver().PendingSteps(), 0);
    }
};

TEST_F(MovePedidoTest, MovesToAnotherPermittedCompanyAndCancelsTheSource)
{
    QStringList empresas;
    Move(103, [&](TF_DigitacaoPedidoMover& d) {
        EXPECT_FALSE(d.vDesfazer);
        EXPECT_EQ(d.txtPedido->Caption(), "103");
        EXPECT_EQ(d.txtCliente->Caption().left(7), "1001 - ");
        EXPECT_EQ(d.txtTotalPedido->Caption(), "350,00");
        for (d.Q_Empresa->First(); !d.Q_Empresa->Eof(); d.Q_Empresa->Next())
            empresas << d.Q_Empresa->Fields(1)->AsString();
        EXPECT_TRUE(d.ComboEmpresa->Enabled());
        // The first permitted company is preselected. The test then picks 3, so that the result
        // cannot come from the default.
        EXPECT_EQ(d.ComboEmpresa->KeyValue().AsInteger(), 2);
        d.ComboEmpresa->SetKeyValue(rtl::Variant(3));
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("O Pedido 103 será cancelado na Empresa 1 e "
                                                "será movido para a Empresa 3. Confirma a "
                                                "operação?"),
                vcl::mrYes));
        Clica(d.B_Confirmar);
        EXPECT_NE(d.ModalResult(), vcl::mrNone);
    });
    // The order's own company is never offered; the code is written as the host writes it.
    EXPECT_EQ(
        empresas, (QStringList{QStringLiteral("( 02) Filial Sul"), QStringLiteral("( 03) Filial Norte")}));
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(visto("SELECT situacao || '/' || sequencial_motivo_cancelamento FROM vorta_ven.pedido "
                    "WHERE sequencial_pedido = 103"),
        "C/1");
    // The copy has a new key, so it is looked up by number and company. "1/A/2" reads as moved
    // from company 1, where it was approved, with both items copied.
    EXPECT_EQ(
        visto(
            "SELECT codigo_empresa_movido || '/' || situacao_movido || '/' || "
            "(SELECT count(*) FROM vorta_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido) "
            "FROM vorta_ven.pedido p WHERE numero_pedido = 103 AND codigo_empresa = 3"),
        "1/A/2");
}

TEST_F(MovePedidoTest, NoLeavesTheOrderWhereItIs)
{
    // The company is left at its preselected 2. Answering no must keep the dialog open, and Move
    // then closes it.
    Move(103, [&](TF_DigitacaoPedidoMover& d) {
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("O Pedido 103 será cancelado na Empresa 1 e "
                                                "será movido para a Empresa 2. Confirma a "
                                                "operação?"),
                vcl::mrNo));
        Clica(d.B_Confirmar);
        EXPECT_EQ(d.ModalResult(), vcl::mrNone);
    });
    // The window count is the number of rows with this number: "A1" means still approved and no
    // copy made, while a copy would give a count of 2.
    EXPECT_EQ(
        visto("SELECT situacao || count(*) OVER () FROM vorta_ven.pedido WHERE numero_pedido = 103"), "A1");
}

// Order 103 of company 1 is the copy of order 9103 moved here from company 2.
class DesfazMoveTest : public MovePedidoTest
{
protected:
    void SetUp() override
    {
        MovePedidoTest::SetUp();
        // codigo_empresa_movido is what turns the dialog into an undo. The saved situation 'E'
        // differs from the approved one of the copy, so the test can tell that the source gets
        // back the saved value. The integration row is there to be deleted with the copy.
        exec(conn(), R"SQL(
            UPDATE vorta_ven.pedido SET codigo_empresa_movido = 2, situacao_movido = 'E' WHERE sequencial_pedido = 103;
            INSERT INTO vorta_ven.pedido_integracao VALUES (103, 'P');
            INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, data_cancelamento,
                sequencial_motivo_cancelamento) VALUES (9103, 103, 2, 'C', '2024-03-10', 1);
        )SQL");
    }

    // `semOrigem`: the error of a missing source is expected after the question.
    void Desfaz(bool semOrigem = false)
    {
        Move(103, [&](TF_DigitacaoPedidoMover& d) {
            EXPECT_TRUE(d.vDesfazer);
            EXPECT_FALSE(d.ComboEmpresa->Enabled());
            EXPECT_EQ(d.ComboEmpresa->KeyValue().AsInteger(), 2);
            driver().ExpectMessage(
                testsupport::Message(QStringLiteral("O Pedido 103 será excluído na Empresa 1 e "
                                                    "será reativado para a Empresa 2. Confirma "
                                                    "a operação?"),
                    vcl::mrYes));
            // Queued second because the error follows the answer to the question.
            if (semOrigem)
                Espera(QStringLiteral(
                           "O Pedido 103 não foi localizado na Empresa 2. A movimentação não foi desfeita."),
                    vcl::mtError);
            Clica(d.B_Confirmar);
            // Must be read inside the step, since Move closes a dialog that is still open as soon
            // as the step returns.
            ficouAberto_ = d.ModalResult() == vcl::mrNone;
        });
    }

    bool ficouAberto_ = false;
};

TEST_F(DesfazMoveTest, DeletesTheCopyAndReactivatesTheSource)
{
    Desfaz();
    EXPECT_FALSE(ficouAberto_);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido WHERE sequencial_pedido = 103"), "0");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 103"), "0");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido_integracao WHERE sequencial_pedido = 103"), "0");
    // The date and the reason must be cleared as well as the situation restored; coalesce shows
    // each NULL as a dash.
    EXPECT_EQ(visto("SELECT situacao || '/' || coalesce(data_cancelamento::text, '-') || '/' || "
                    "coalesce(sequencial_motivo_cancelamento::text, '-') FROM vorta_ven.pedido "
                    "WHERE sequencial_pedido = 9103"),
        "E/-/-");
}

TEST_F(DesfazMoveTest, WithoutItsSourceTheCopyIsKept)
{
    // Without order 9103 there is nothing to reactivate in company 2. The two items and the
    // integration row must survive, or the order would be lost in both companies.
    exec(conn(), "DELETE FROM vorta_ven.pedido WHERE sequencial_pedido = 9103");
    Desfaz(true);
    EXPECT_TRUE(ficouAberto_);
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 103"), "2");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido_integracao WHERE sequencial_pedido = 103"), "1");
}

} // namespace

namespace {

// A paid card order whose cancel the database refuses: the refusal comes
// before anything reaches the card operator, so nothing is voided.
TEST_F(CancelaPedidoTest, ARefusalOfTheDatabaseComesBeforeTheVoid)
{
    // With the order number already stored, no payment query is needed and the void would be the
    // first request. An empty log therefore proves that the refusal came before it.
    Ajusta("id_especie_cobranca = 2, id_link = 'lnk-1', order_number_link = 'ord-9'");
    api_.addLink(QStringLiteral("lnk-1"));
    FakeCardApi::Order transacao;
    transacao.orderNumber = QStringLiteral("ord-9");
    api_.addOrder(transacao);
    exec(conn(), "INSERT INTO pkg_pedido.cancelamento_recusado VALUES (500, 'Pedido com carga montada')");
    Cancela(2);
    EXPECT_TRUE(ficouAberto_);
    ASSERT_EQ(erros_.size(), 1);
    EXPECT_TRUE(erros_[0].contains(QLatin1String("Pedido com carga montada"))) << erros_[0].toStdString();
    EXPECT_TRUE(api_.requests().isEmpty()) << api_.requests().size() << " requests";
    // The dash stands for NULL: the card was not marked as voided either.
    EXPECT_EQ(Pedido500("situacao || '/' || coalesce(cartao_situacao, '-')"), "A/-");
}

} // namespace
