/*
 * Drives the order list's dialogs through a scripted UI against a real test database. A test
 * queues its steps on driver(), namely what to do inside a window and which message boxes to
 * answer, and only then calls ShowModal() or the check that opens them; the step's lambda runs
 * while the window is up. Assertions made after the call look at what the dialog left behind, and
 * in several tests PendingSteps() at zero proves that the expected windows and boxes really
 * appeared. One fixture adds PostgreSQL login roles for the confirming login, the other seeds load
 * lists for the picker.
 */
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "services/U_Login_Confirmacao.h"
#include "orders/U_MotivoSintegra.h"

#include "common/NumEdit.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/BitBtn.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoSelecionaRomaneio;
using kalder2::TF_HistoricoTransacaoPagamento;
using kalder2::TF_Login_Confirmacao;
using kalder2::TF_MotivoSintegra;

namespace orderstest {
namespace {

// Mixed case on purpose: the password keeps the case it is typed in.
const QString kSenha = QStringLiteral("Conf!rma 1");
const QString kNaoCombinam = QStringLiteral("Senha e usuário não combinam !");

// Two login roles of the test's own: a supervisor who may include
// defaulting clients in a load list and a clerk who may not.
class DialogosPedidoTest : public OrdersTest
{
protected:
    // The base SetUp goes first because database() and conn() are used right after it. Roles
    // belong to the whole PostgreSQL server and not to one database, so their names start with the
    // test database's name to keep them from clashing with those of another test database.
    void SetUp() override
    {
        OrdersTest::SetUp();
        supervisor_ = database().name() + "_sup";
        balconista_ = database().name() + "_bal";
        admin_ = openConnection();
        for (const std::string& role : {supervisor_, balconista_})
            exec(admin_, "CREATE ROLE " + role + " LOGIN PASSWORD '" + kSenha.toStdString() + "'");
        // The user names are stored in upper case, matching what supervisor() and balconista()
        // return. The last column is the right under test: 1 for the supervisor, 0 for the clerk.
        exec(conn(),
            "INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, permite_cliente_dev_romaneio) "
            "VALUES "
            "(2, upper('"
                + supervisor_ + "'), 1), (3, upper('" + balconista_ + "'), 0)");
    }
    // Removing the test database would not remove the roles, so they are dropped here, before the
    // base class tears down. IF EXISTS covers a SetUp that stopped before creating both.
    void TearDown() override
    {
        for (const std::string& role : {supervisor_, balconista_})
            exec(admin_, "DROP ROLE IF EXISTS " + role);
        OrdersTest::TearDown();
    }

    // Upper case is the form the login window and the employee row use. The role itself is lower
    // case on the server, since CREATE ROLE gets the name unquoted and PostgreSQL folds it.
    QString supervisor() const { return QString::fromStdString(supervisor_).toUpper(); }
    QString balconista() const { return QString::fromStdString(balconista_).toUpper(); }

    // One attempt in the login window: a user (typed in lower case) and a password, then OK.
    static void Digita(TF_Login_Confirmacao& login, const QString& usuario, const QString& senha)
    {
        login.Usuario->SetText(usuario.toLower());
        // Called directly so that the field's exit handling runs between the user name and the
        // password, as it would for someone tabbing through the window.
        login.UsuarioExit(login.Usuario);
        login.Senha->SetText(senha);
        login.B_OK->Click();
    }

    // The order list's client check with client 1001 owing a title since 2024-03-01.
    void ClienteInadimplente()
    {
        // The flag and the title are set together: the parameter is the one for validating
        // defaulting clients, and the title gives the check a debt to find. Its due date comes
        // back as 01/03/2024 in the question the parameterized test expects.
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET valida_cliente_dev_romaneio = 1;
            INSERT INTO vorta_fin.titulo_receber (id_titulo_receber, valor, codigo_empresa_local, codigo_cliente,
                numero_titulo, data_vencimento, id_especie_cobranca) VALUES (1, 100, 1, 1001, 'T1', '2024-03-01', 1);
        )SQL");
    }

    PGconn* admin_ = nullptr;
    std::string supervisor_;
    std::string balconista_;
};

TEST_F(DialogosPedidoTest, LoginProposesTheSessionUserAndProvesAnotherOnItsOwnConnection)
{
    TF_Login_Confirmacao login(&Lista());
    // Both locals start with values the final checks reject, so a modal step that never ran cannot
    // pass as a wiped password and a closed connection.
    QString senhaGuardada = QStringLiteral("?");
    bool conexaoAberta = true;
    driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [&](vcl::TForm& form) {
        // PGUSER is the variable libpq takes its default user from, so the window should propose
        // the same name the session connected with, in upper case.
        const char* pguser = std::getenv("PGUSER");
        EXPECT_EQ(login.Usuario->Text(), QString::fromLatin1(pguser ? pguser : "postgres").toUpper());
        EXPECT_EQ(login.Senha->PasswordChar(), QLatin1Char('*'));
        Digita(login, supervisor(), QStringLiteral("errada"));
        EXPECT_FALSE(login.conectou);
        // The password is typed in its own case: lowered, it no longer matches.
        Digita(login, supervisor(), kSenha.toLower());
        EXPECT_FALSE(login.conectou);
        Digita(login, supervisor(), kSenha);
        // The two texts are joined so that one comparison with the empty string covers both places
        // the password could linger, the edit box and the connection's parameters. They are read
        // while the window is still open, right after the successful attempt.
        senhaGuardada
            = login.Senha->Text() + login.Database_Login->Params().Values(QStringLiteral("PASSWORD"));
        conexaoAberta = login.Database_Login->Connected();
        form.CheckModalResult();
    });
    // One box for each failed attempt, the wrong password and the lowered one. They are queued
    // after the modal step because they pop up while it runs; the third attempt must raise none.
    driver().ExpectMessage(kNaoCombinam);
    driver().ExpectMessage(kNaoCombinam);
    EXPECT_EQ(login.ShowModal(), vcl::mrOk);
    EXPECT_TRUE(login.conectou);
    EXPECT_EQ(login.current_user, supervisor());
    EXPECT_EQ(login.Usuario->Text(), supervisor());
    EXPECT_EQ(senhaGuardada, QString());
    EXPECT_FALSE(conexaoAberta);
    EXPECT_TRUE(login.permiteClienteDevRomaneio());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(DialogosPedidoTest, TheRightIsTheConfirmingUsersOwn)
{
    // Unlike the fixture's two roles, this one gets no row in funcionario. It can log in, yet the
    // right has to come out false for want of a row.
    exec(admin_, "CREATE ROLE " + database().name() + "_sem LOGIN PASSWORD '" + kSenha.toStdString() + "'");
    struct Caso
    {
        QString usuario;
        bool permite;
    };
    // The session's user has no row at all; the clerk's row says no.
    for (const Caso& caso : {Caso{supervisor(), true}, Caso{balconista(), false},
             Caso{QString::fromStdString(database().name() + "_sem").toUpper(), false}}) {
        // A new window for each case, so that neither conectou nor the user confirmed by the
        // previous case can carry over.
        TF_Login_Confirmacao login(&Lista());
        driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [&](vcl::TForm& form) {
            Digita(login, caso.usuario, kSenha);
            form.CheckModalResult();
        });
        login.ShowModal();
        EXPECT_TRUE(login.conectou) << caso.usuario.toStdString();
        EXPECT_EQ(login.permiteClienteDevRomaneio(), caso.permite) << caso.usuario.toStdString();
    }
    // TearDown knows only the fixture's two roles, so this one is dropped here. The checks above
    // are EXPECT and not ASSERT, so a mismatch in a case still reaches this line.
    exec(admin_, "DROP ROLE " + database().name() + "_sem");
}

TEST_F(DialogosPedidoTest, CancelAndEscapeConfirmNobody)
{
    TF_Login_Confirmacao login(&Lista());
    driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [&](vcl::TForm&) {
        // A password is filled in first so that the test also shows Escape emptying the box, not
        // just leaving an empty one alone.
        login.Senha->SetText(kSenha);
        testsupport::ScriptedUi::Key(login.Senha, Qt::Key_Escape);
    });
    EXPECT_EQ(login.ShowModal(), vcl::mrCancel);
    EXPECT_FALSE(login.conectou);
    EXPECT_EQ(login.Senha->Text(), QString());
    EXPECT_FALSE(login.permiteClienteDevRomaneio());
}

// The order list's check of a defaulting client: the question, then the
// confirming login and that user's right.
struct CasoInadimplente
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* nome;
    vcl::TModalResult resposta; // to the question
    char quem; // S supervisor, B clerk, 0 cancels the login
    // Expected result of the check. It also decides the expected stamp: the supervisor's name when
    // true, an empty string when false, which holds because the supervisor is the only one
    // accepted in the table.
    bool aceita;
    bool semPermissao; // the refusal box shows
};

// WithParamInterface is mixed in rather than TestWithParam, because the fixture already derives
// from testing::Test and a second copy of that base would not work.
class InadimplenteCasos : public DialogosPedidoTest, public ::testing::WithParamInterface<CasoInadimplente>
{
};

TEST_P(InadimplenteCasos, OnlyAConfirmingUserWithTheRightLetsTheOrderIn)
{
    const CasoInadimplente& caso = GetParam();
    ClienteInadimplente();
    TF_DigitacaoPedido& l = Lista();
    // The steps are queued in the order the windows appear: question, login, refusal. Which of
    // them are queued depends on the case, so answering No must lead to no login at all.
    driver().ExpectMessage(testsupport::Message(
        QStringLiteral("O cliente \"1001 - Cliente Um Ltda\" possui título vencido desde "
                       "01/03/2024. Confirma a inclusão deste pedido no Romaneio?"),
        caso.resposta)
                               .Caption(QStringLiteral(".:Aviso:.")));
    if (caso.resposta == vcl::mrYes)
        driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [&](vcl::TForm& form) {
            // The check creates the login window itself, so the step has only the form it is
            // handed. The cast relies on the class name given to ExpectModal.
            auto& login = static_cast<TF_Login_Confirmacao&>(form);
            // The cancelling case holds the null character, not the digit '0', so it tests as
            // false here.
            if (caso.quem)
                Digita(login, caso.quem == 'S' ? supervisor() : balconista(), kSenha);
            else
                login.B_Cancela->Click();
            form.CheckModalResult();
        });
    if (caso.semPermissao)
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("O usuário informado não possue permissão para "
                                                "incluir Cliente Inadimplente na Montagem de "
                                                "Romaneio!"))
                .Caption(QStringLiteral(".:Aviso:.")));
    kalder2::TF_AdicionaPedidoRomaneio romaneio(&l, l.FiltroRomaneio());
    // Emptied first, so that a name found afterwards was put there by the check, and a refused
    // client must leave it empty.
    romaneio.usuarioInclusaoRomaneio.clear();
    EXPECT_EQ(romaneio.validaClienteInadimplenteRomaneio(1001, 1), caso.aceita);
    EXPECT_EQ(romaneio.usuarioInclusaoRomaneio, caso.aceita ? supervisor() : QString());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// The clerk's row, for example, answers Yes and logs in with a valid password, but
// permite_cliente_dev_romaneio is 0, so the refusal box shows, the check returns false and no user
// is stamped.
INSTANTIATE_TEST_SUITE_P(Respostas, InadimplenteCasos,
    ::testing::Values(CasoInadimplente{"No", vcl::mrNo, 0, false, false},
        CasoInadimplente{"SupervisorWithTheRight", vcl::mrYes, 'S', true, false},
        CasoInadimplente{"ClerkWithoutIt", vcl::mrYes, 'B', false, true},
        CasoInadimplente{"LoginCancelled", vcl::mrYes, 0, false, false}),
    [](const ::testing::TestParamInfo<CasoInadimplente>& info) { return std::string(info.param.nome); });

// ClienteInadimplente() is not called and no step is queued: the order goes in without a question
// or a login, and so the session's own user is the one recorded.
TEST_F(DialogosPedidoTest, AClientWithoutDebtsIsStampedWithTheSessionUser)
{
    TF_DigitacaoPedido& l = Lista();
    kalder2::TF_AdicionaPedidoRomaneio romaneio(&l, l.FiltroRomaneio());
    EXPECT_TRUE(romaneio.validaClienteInadimplenteRomaneio(1001, 1));
    const char* pguser = std::getenv("PGUSER");
    EXPECT_EQ(romaneio.usuarioInclusaoRomaneio, QString::fromLatin1(pguser ? pguser : "postgres").toUpper());
}

TEST_F(DialogosPedidoTest, TheReasonIsRequiredButBlanksAreOne)
{
    TF_MotivoSintegra motivo(&Lista());
    driver().ExpectModal(QStringLiteral("TF_MotivoSintegra"), [&](vcl::TForm& form) {
        EXPECT_FALSE(motivo.ok);
        motivo.B_Sair->Click();
        // With the memo empty, the click must leave the window open, which lets the same step go
        // on and try three blanks.
        form.CheckModalResult();
        EXPECT_FALSE(motivo.ok);
        EXPECT_TRUE(motivo.Visible());
        motivo.Memo1->SetText(QStringLiteral("   "));
        motivo.B_Sair->Click();
    });
    // Only one warning is queued for the two clicks on B_Sair, since the blanks are accepted, and
    // kept untrimmed.
    driver().ExpectMessage(testsupport::Message(QStringLiteral("Informe um Motivo!")).Icon(vcl::mtWarning));
    motivo.ShowModal();
    EXPECT_TRUE(motivo.ok);
    EXPECT_EQ(motivo.Memo1->Text(), QStringLiteral("   "));

    // The same window is shown again while ok is still true from the first round. Cancelling must
    // turn it false even though a reason was typed.
    driver().ExpectModal(QStringLiteral("TF_MotivoSintegra"), [&](vcl::TForm&) {
        motivo.Memo1->SetText(QStringLiteral("Cliente liberado pela diretoria"));
        motivo.B_Cancelar->Click();
    });
    motivo.ShowModal();
    EXPECT_FALSE(motivo.ok);
}

TEST_F(DialogosPedidoTest, TheCardHistoryShowsItsCodesAsWordsInTheOrderTheyHappened)
{
    // The ids run against the dates on purpose: by date the order is 2, 3, 1, so sorting by id
    // would fail. Row 3 has no event date and must still come second; row 4 belongs to order 8 and
    // must not show.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.motivo_autorizacao_pagamento VALUES ('05', 'Não autorizada');
        INSERT INTO vorta_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao,
            data, data_evento, valor, status, motivo) VALUES
            (1, 7, 'C', '2024-03-12 09:00', '2024-03-12 09:05', 1234.5, 5, NULL),
            (2, 7, 'A', '2024-03-10 08:00', '2024-03-10 08:01', 1234.5, 3, '05'),
            (3, 7, 'V', '2024-03-11 08:00', NULL, 10, 9, NULL),
            (4, 8, 'A', '2024-03-10 08:00', NULL, 1, 1, NULL);
    )SQL");
    auto historico = std::make_unique<TF_HistoricoTransacaoPagamento>(&Lista());
    historico->SetSequencialPedido(7);
    QStringList linhas;
    driver().ExpectModal(QStringLiteral("TF_HistoricoTransacaoPagamento"), [&](vcl::TForm& form) {
        data::TQuery* q = historico->Q_HistoricoTransacaoPagamento;
        // Each row is flattened to operation, status, value and reason. Row 2, with 'A', 3 and
        // '05', gives "Pré-Autorização Crédito|Negado|1.234,50|Não autorizada"; a row with a NULL
        // reason ends in a bare bar.
        for (q->First(); !q->Eof(); q->Next())
            linhas << q->FieldByName(QStringLiteral("DESCRICAO_OPERACAO"))->AsString() + QLatin1Char('|')
                    + q->FieldByName(QStringLiteral("DESCRICAO_STATUS"))->AsString() + QLatin1Char('|')
                    + q->FieldByName(QStringLiteral("VALOR"))->DisplayText() + QLatin1Char('|')
                    + q->FieldByName(QStringLiteral("SIGNIFICADO"))->AsString();
        historico->B_Sair->Click();
        form.CheckModalResult();
    });
    historico->ShowModal();
    EXPECT_EQ(linhas,
        QStringList({QStringLiteral("Pré-Autorização Crédito|Negado|1.234,50|Não autorizada"),
            QStringLiteral("Captura de Valor|Chargeback|10,00|"),
            QStringLiteral("Cancelamento|Cancelado|1.234,50|")}));
}

// The load-list picker: lists without a seal of the last 90 days whose
// creator works in the list's region.
class SelecionaRomaneioTest : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // List 501 qualifies and each of the others differs from it in one respect: 502 has a
        // seal, 503 and 504 have older dates, 505 has another creator. The old dates sit on either
        // side of the limit counted from 2024-03-15: 15 days left in December, 31, 29 and 15 make
        // 90 for 504, and 503 is one day older.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.romaneio (sequencial_romaneio, data, sequencial_regiao_venda, usuario_visto,
                numero_lacre) VALUES
                (501, '2024-03-14', 1, compat.session_user_upper(), NULL),
                (502, '2024-03-14', 1, compat.session_user_upper(), 'L-9'),
                (503, '2023-12-15', 1, compat.session_user_upper(), NULL),
                (504, '2023-12-16', 1, compat.session_user_upper(), NULL),
                (505, '2024-03-14', 1, 'OUTRO', NULL);
        )SQL");
    }

    // Types the number and confirms; the list chosen, or "" when none was.
    QString Escolhe(double numero, bool achou)
    {
        auto selecao = std::make_unique<TF_DigitacaoPedidoSelecionaRomaneio>(&Lista());
        QString escolhido;
        // The choice is reported through this callback, not by ShowModal(), so escolhido stays
        // empty when the callback is never called.
        selecao->Escolhido = [&](const QString& r) { escolhido = r; };
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio"), [&](vcl::TForm& form) {
            selecao->NumEdit1->SetValue(numero);
            vcl::Dispatch(selecao->B_Sair, [&] { selecao->B_Sair->Click(); });
            // A number that is not found leaves the window open after the message, so the step has
            // to cancel it. That is also why cancela is expected to be the opposite of achou.
            if (!achou)
                selecao->B_Cancel->Click();
            form.CheckModalResult();
        });
        if (!achou)
            driver().ExpectMessage(testsupport::Message(QStringLiteral("Atenção! Romaneio não encontrado."))
                                       .Icon(vcl::mtInformation));
        selecao->ShowModal();
        EXPECT_EQ(selecao->cancela, !achou);
        return escolhido;
    }
};

TEST_F(SelecionaRomaneioTest, OnlyOpenRecentListsOfTheCreatorsRegionCanBeChosen)
{
    EXPECT_EQ(Escolhe(501, true), QStringLiteral("501"));
    // 90 days before the server's day is still in; 91 is not.
    EXPECT_EQ(Escolhe(504, true), QStringLiteral("504"));
    EXPECT_EQ(Escolhe(503, false), QString());
    // Sealed, or made by a user outside the region.
    EXPECT_EQ(Escolhe(502, false), QString());
    EXPECT_EQ(Escolhe(505, false), QString());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(SelecionaRomaneioTest, TheCloseBoxCountsAsCancel)
{
    auto selecao = std::make_unique<TF_DigitacaoPedidoSelecionaRomaneio>(&Lista());
    bool escolhido = false;
    selecao->Escolhido = [&](const QString&) { escolhido = true; };
    driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio"), [&](vcl::TForm& form) {
        // 501 is a list that can be chosen, so only the way the window is closed can make this a
        // cancel.
        selecao->NumEdit1->SetValue(501);
        form.Close();
        form.CheckModalResult();
    });
    selecao->ShowModal();
    EXPECT_TRUE(selecao->cancela);
    EXPECT_FALSE(escolhido);
}

TEST_F(SelecionaRomaneioTest, BySalesTeamTheListsOfTheCreatorsTeamsCount)
{
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (1, 10, 'Norte');
        INSERT INTO vorta_ven.equipe_venda_usuario VALUES (1, compat.session_user_upper());
    )SQL");
    // The orders must exist before the UPDATE can tie them to a list and a team. Both get team 1,
    // so lists 501 and 505 differ only in their creator.
    Pedido(31, Tipo::Aprovado);
    Pedido(32, Tipo::Aprovado);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 501, id_equipe_venda = 1 WHERE sequencial_pedido "
        "= 31;"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 505, id_equipe_venda = 1 WHERE sequencial_pedido "
        "= 32");
    // Runs the picker's own SQL without opening the window, with "E" selecting the rule by sales
    // team, and returns how many lists match the number.
    auto conta = [this](double numero) {
        std::unique_ptr<data::TQuery> q(new data::TQuery(&Lista()));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(QStringLiteral("E"), true));
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(numero);
        q->Open();
        return q->RecordCount();
    };
    // List 501 has an order of team 1 and its creator belongs to that team. List 505 has such an
    // order too, but its creator OUTRO is in no team. List 504 has the right creator but no order
    // tying it to a team.
    EXPECT_EQ(conta(501), 1);
    EXPECT_EQ(conta(505), 0);
    EXPECT_EQ(conta(504), 0);
}

} // namespace
} // namespace orderstest
