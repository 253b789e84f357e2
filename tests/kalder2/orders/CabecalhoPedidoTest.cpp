/*
 * Runs the order list and its detail window through their own buttons and then checks with SQL
 * what was stored. Most tests share one path: SQL sets the parameters, Novo clicks the list's new
 * button, and a lambda plays the user inside the modal detail window, filling the header, saving
 * and leaving. The modal blocks the click that opens it, so windows, questions and their answers
 * have to be queued on the driver before the click that raises them. Parameterised fixtures repeat
 * that path over tables of cases. Checks made inside the lambda see the unsaved row, while those
 * after Novo see what remains in the database.
 */
#include "OrdersFixture.h"
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <functional>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::OrdersTest;

namespace {

using orderstest::Clica;

// Asked on leaving while the new row is still unsaved. The tests here answer No, which drops the
// row. Once a save has succeeded, leaving raises the SemItens question instead.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Leaving a new order stored without items.
QString SemItens(const QString& numero)
{
    return QStringLiteral("O pedido %1 não tem itens e ficaria como Incompleto. Deseja excluí-lo?")
        .arg(numero);
}

// Base of the parameterised fixtures below, which inherit both helpers and add only their case
// type.
class OrderHeader : public OrdersTest
{
protected:
    // "Novo" with the detail window run by `acao` on the inserted row.
    void Novo(const std::function<void(TF_DigitacaoPedidoDetalhe&, data::TQuery&)>& acao)
    {
        // MainTable is dereferenced only when the modal runs, so the lambda receives the table
        // with the freshly inserted row current.
        TF_DigitacaoPedido& l = Lista();
        // The handler captures `acao` and the list by reference. That holds because the click
        // below runs the modal to its end before Novo returns. The cast is to a reference, so a
        // form of another class throws std::bad_cast rather than passing a null on.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"),
            [&](vcl::TForm& f) { acao(dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f), *l.MainTable); });
        Clica(l.B_Novo);
    }

    // The header as the detail fills it for the fixture's registers.
    static void Preenche(data::TQuery& m, const QString& entrega = QStringLiteral("2024-03-18"))
    {
        // Writes to the current record by field name, so the table must already be in insert
        // state, as it is inside Novo's lambda. These values make a header that passes the save
        // rules on the fixture's registers; a refusal case then spoils one thing and leaves the
        // rest valid.
        auto set
            = [&m](const char* c, const rtl::Variant& v) { m.FieldByName(QLatin1String(c))->SetValue(v); };
        set("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
        set("CODIGO_CLIENTE", 1001);
        set("CODIGO_REPRESENTANTE", 1);
        set("CODIGO_ENTIDADE_CLIENTE", 1001);
        set("CODIGO_ENTIDADE_REPRESENTANTE", 901);
        set("NUMERO_TABELA", QStringLiteral("100"));
        set("SEQUENCIAL_TABELA_PRECO", 10);
        set("CODIGO_CONDICAO_PAGAMENTO", 1);
        set("ID_ESPECIE_COBRANCA", 1);
        set("TIPO_ESPECIE_COBRANCA", QStringLiteral("CO"));
        set("SEQUENCIAL_REGIAO_VENDA", 1);
        // The date must be year-month-day with both dashes, since the three parts are read by
        // position: "2024-03-18" gives 2024, 3 and 18.
        const QStringList d = entrega.split(QLatin1Char('-'));
        set("DATA_ENTREGA", rtl::Variant(rtl::EncodeDate(d[0].toInt(), d[1].toInt(), d[2].toInt())));
    }
};

// Follows a new order through its defaults, the save and the return to the list. The company's own
// sequence starts at 5000, so both the key and the printed number must be 5000 before anything is
// saved.
TEST_F(OrderHeader, ANewOrderGetsItsNumberAndDefaultsAndIsSavedWithItsNumberingRow)
{
    // Has to run before Novo, because the number is already on the row when the detail window
    // opens.
    exec(conn(),
        "UPDATE vorta.config_vorta SET controla_numeracao_pedido = 1;"
        "CREATE SEQUENCE vorta_ven.sq_pedido_empresa1 START 5000;"
        "UPDATE vorta_ven.parametros SET sq_pedido = 'vorta_ven.sq_pedido_empresa1'");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.State(), data::dsInsert);
        EXPECT_EQ(m.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 5000);
        // The number is text while the key is an integer, hence the two different reads of the
        // same 5000.
        EXPECT_EQ(m.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString(), QStringLiteral("5000"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("A"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("FECHADO"))->AsInteger(), 0);
        EXPECT_EQ(m.FieldByName(QStringLiteral("SITUACAO_PED"))->AsString(), QStringLiteral("Incompleto"));
        // The tests' issue date is Friday 2024-03-15, so the default delivery date in Preenche
        // falls three days later, on the Monday.
        EXPECT_EQ(m.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(), rtl::EncodeDate(2024, 3, 15));
        EXPECT_EQ(m.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString(), QStringLiteral("C"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("USUARIO_DIGITACAO"))->AsString().isEmpty(), false);
        // Nothing is written before the save.
        EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.ocorrencia_pedido"), "0");
        Preenche(m);
        // A new order is on no load list: saving asks whether to close it.
        driver().ExpectMessage(QStringLiteral("Fechar o pedido?"), vcl::mrNo);
        // Answering No to the closing question still saves the order, but leaves it open: FECHADO
        // is read back as 0 below.
        Clica(d.B_Grava);
        // The row is stored by now, so leaving asks about the missing items and not about unsaved
        // data. No keeps the order.
        driver().ExpectMessage(SemItens(QStringLiteral("5000")), vcl::mrNo);
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Joining with || gives NULL as soon as one column is NULL, so this one comparison also proves
    // that all four are filled. Preenche never sets pedido_cliente; its "S/N" comes from the save.
    EXPECT_EQ(visto("SELECT numero_pedido || ' ' || situacao || ' ' || fechado || ' ' || pedido_cliente "
                    "FROM vorta_ven.pedido WHERE sequencial_pedido = 5000"),
        "5000 A 0 S/N");
    // The count was 0 before the save, so this single row was written together with the order.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.ocorrencia_pedido WHERE sequencial_pedido = 5000"), "1");
    // The list searched again and stands on the new order.
    EXPECT_EQ(Lista().MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 5000);
    EXPECT_EQ(Lista().MainTable->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString(),
        QStringLiteral("Incompleto"));
}

// Numbering control is on, as in the test above, yet giving up before the save must leave neither
// an order nor an occurrence row.
TEST_F(OrderHeader, ANewOrderGivenUpLeavesNothingBehind)
{
    exec(conn(), "UPDATE vorta.config_vorta SET controla_numeracao_pedido = 1");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        driver().ExpectMessage(kDadosAlterados, vcl::mrNo);
        Clica(d.B_Sair);
    });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.ocorrencia_pedido"), "0");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido"), "0");
}

// A new order stored before its first item and left without one: the user
// says whether it goes; it goes whole, and never once it has an item.
struct CasoSemItens
{
    const char* name;
    // Used only when the question is expected. The row with an item from elsewhere never reads it,
    // so its mrOk has no effect.
    vcl::TModalResult Resposta;
    // The item is inserted by SQL behind the open window, so the window's own data does not hold
    // it and only the database can show that the order is no longer empty.
    bool ItemDeOutraEstacao;
    // Text in the form "orders/occurrences", counted over the whole tables: "0/0" when the order
    // went, "1/1" when it stayed.
    const char* Restam; // orders and occurrences left
};

class NovoSemItens : public OrderHeader, public ::testing::WithParamInterface<CasoSemItens>
{
};

// Saves order 5000 without items, then leaves. Yes must delete the order along with its occurrence
// row, No must keep both, and an order that gained an item in the meantime must be kept without a
// question.
TEST_P(NovoSemItens, LeavingANewOrderWithoutItemsAsksWhetherItGoes)
{
    const CasoSemItens& c = GetParam();
    exec(conn(),
        "UPDATE vorta.config_vorta SET controla_numeracao_pedido = 1;"
        "CREATE SEQUENCE vorta_ven.sq_pedido_empresa1 START 5000;"
        "UPDATE vorta_ven.parametros SET sq_pedido = 'vorta_ven.sq_pedido_empresa1'");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        Preenche(m);
        driver().ExpectMessage(QStringLiteral("Fechar o pedido?"), vcl::mrNo);
        Clica(d.B_Grava);
        // A failed ASSERT returns from this lambda only, so the checks after Novo still run.
        ASSERT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido WHERE sequencial_pedido = 5000"), "1");
        if (c.ItemDeOutraEstacao)
            exec(conn(),
                "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                "sequencial_produto, codigo_produto, quantidade, valor_unitario) "
                "VALUES (500001, 5000, 1, 5001, 1, 20)");
        else
            driver().ExpectMessage(
                testsupport::Message(SemItens(QStringLiteral("5000")), c.Resposta).Icon(vcl::mtConfirmation));
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // A queued answer whose question never came would still be pending here, so this proves that
    // the Yes and No cases really asked.
    EXPECT_EQ(driver().PendingSteps(), 0);
    EXPECT_EQ(visto("SELECT (SELECT count(*) FROM vorta_ven.pedido) || '/' || "
                    "(SELECT count(*) FROM vorta_ven.ocorrencia_pedido)"),
        c.Restam);
    // The list must show 5000 exactly when the order survived. Restam is turned into a std::string
    // so that the text is compared and not the pointers.
    EXPECT_EQ(Numeros().contains(QStringLiteral("5000")), std::string(c.Restam) != "0/0");
}

INSTANTIATE_TEST_SUITE_P(Respostas, NovoSemItens,
    ::testing::Values(CasoSemItens{"SimExcluiOPedido", vcl::mrYes, false, "0/0"},
        CasoSemItens{"NaoGuardaOPedidoIncompleto", vcl::mrNo, false, "1/1"},
        CasoSemItens{"ComItemDeOutraEstacaoNaoPergunta", vcl::mrOk, true, "1/1"}),
    testsupport::CaseName());

// The parameters name no sequence here, so numbering falls back to the sales one. After setval to
// 41 the next value drawn is 42.
TEST_F(OrderHeader, ACompanyWithoutItsOwnSequenceNumbersFromTheSalesSequence)
{
    exec(conn(), "SELECT setval('vorta_ven.sq_pedido', 41)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 42);
        driver().ExpectMessage(kDadosAlterados, vcl::mrNo);
        Clica(d.B_Sair);
    });
}

// The configured name carries more SQL after the sequence name. The click is made directly and not
// through Novo, because no detail window is expected to open.
TEST_F(OrderHeader, ASequenceNameThatIsNoIdentifierIsRefusedBeforeItReachesAStatement)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET sq_pedido = 'vorta_ven.sq_pedido.nextval from dual; --'");
    TF_DigitacaoPedido& l = Lista();
    Clica(l.B_Novo);
    // Stops the test when nothing was reported, since first() must not be called on an empty list.
    ASSERT_FALSE(erros_.isEmpty());
    EXPECT_TRUE(erros_.first().startsWith(QStringLiteral("Sequence "))) << erros_.first().toStdString();
}

// --- header rules: each refusal shows its message and nothing is saved

struct CasoRegra
{
    const char* nome;
    // SQL that breaks one condition, run before the list and the detail open. It may hold several
    // statements separated by semicolons.
    const char* preparo;
    // Read as UTF-8 because of the accents. \r separates the lines of the message.
    const char* mensagem;
    vcl::TMsgDlgType icone;
    // Clears the delivery date that Preenche has just filled in.
    bool semEntrega = false;
    // The order goes without a region, so the save takes the client's:
    // the representative's own check passes on region 1 first.
    bool semRegiao = false;
};

class HeaderRule : public OrderHeader, public ::testing::WithParamInterface<CasoRegra>
{
};

// The closing question is queued ahead of the refusal, as the save raises them in that order.
// After the refusal the window stays open on the unsaved row, so leaving it asks about changed
// data.
TEST_P(HeaderRule, RefusesTheSaveAndRollsItBack)
{
    const CasoRegra& c = GetParam();
    exec(conn(), c.preparo);
    exec(conn(), "UPDATE vorta.config_vorta SET controla_numeracao_pedido = 1");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        Preenche(m);
        if (c.semEntrega)
            m.FieldByName(QStringLiteral("DATA_ENTREGA"))->Clear();
        if (c.semRegiao)
            m.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Clear();
        // A new order is on no load list: saving asks whether to close it.
        driver().ExpectMessage(QStringLiteral("Fechar o pedido?"), vcl::mrNo);
        Espera(QString::fromUtf8(c.mensagem), c.icone);
        Clica(d.B_Grava);
        // The refused save must leave the row in insert state, with the typed values still there
        // to be corrected.
        EXPECT_EQ(m.State(), data::dsInsert);
        driver().ExpectMessage(kDadosAlterados, vcl::mrNo);
        Clica(d.B_Sair);
    });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido"), "0");
    // Numbering control is on, so a save would have written an occurrence row; it must be gone
    // together with the order.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.ocorrencia_pedido"), "0");
}

// Each row spoils one condition of a header that is otherwise valid. The two region cases mirror
// each other: both move the client to region 2, but RegiaoNaoPermitida gives that region to
// representative 901 and not to the user, while AgenteForaDaRegiao gives it to the user and not to
// the representative. Trailing and double spaces in the messages belong to the expected text.
const CasoRegra kRegras[] = {
    {"ClienteSemCep", "UPDATE vorta_ven.entidade SET cep = NULL WHERE id_entidade = 1001",
        "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", vcl::mtWarning},
    {"CidadeSemIbge", "UPDATE vorta_fin.cidade SET codigo_municipio_ibge = NULL",
        "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - Goiânia",
        vcl::mtWarning},
    {"RegiaoNaoPermitida",
        "UPDATE vorta_rh.funcionario SET visualizar_pedidos = 0; "
        "INSERT INTO vorta_fin.regiao_venda VALUES (2, 'Norte', NULL); "
        "INSERT INTO vorta_fin.regiao_representante VALUES (2, 901); "
        "UPDATE vorta_fin.cliente SET sequencial_regiao_venda = 2",
        "Região de Venda não permitida para o usuário! ", vcl::mtError, false, true},
    {"ClienteBloqueado",
        "INSERT INTO vorta_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, "
        "codigo_cliente) "
        "VALUES (1, '2024-03-01', 'B', 1001)",
        "Não é possível realizar esta operação com um Cliente Bloqueado!", vcl::mtError},
    {"ClienteDeOutroRepresentante", "DELETE FROM vorta_fin.cliente_representante",
        "Esse Cliente não é deste Representante!", vcl::mtError},
    {"TabelaBloqueada",
        "INSERT INTO vorta_ven.ocorrencia_tabela_preco VALUES (10, '2024-01-01', 'L'), (10, '2024-02-01', "
        "'B')",
        "Não é possível realizar esta operação com uma Tabela Bloqueada!", vcl::mtError},
    {"CondicaoNaoAutorizada", "DELETE FROM vorta_fin.condicao_situacao",
        "Esta Condição de Pagamento não é autorizada para este Cliente!", vcl::mtError},
    {"EspecieNaoPermitidaParaACondicao", "INSERT INTO pkg_especie_cobranca.recusa VALUES (1, 1)",
        "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
        vcl::mtError},
    {"AgenteForaDaRegiao",
        "INSERT INTO vorta_fin.regiao_venda VALUES (2, 'Norte', NULL); "
        "INSERT INTO vorta_fin.regiao_usuario VALUES (2, compat.session_user_upper()); "
        "UPDATE vorta_fin.cliente SET sequencial_regiao_venda = 2",
        "Este agente não é permitido para a região do cliente!", vcl::mtInformation, false, true},
    {"CategoriaDeOutroAgente", "DELETE FROM vorta_ven.categoria_pedido_representante",
        "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
        vcl::mtInformation},
    {"ClienteInativo", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 1001",
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
        vcl::mtError},
    {"DataEntregaExigidaPeloLayout", "UPDATE vorta_ven.parametros SET layout_exportacao_dados = 3",
        "É necessário informar a data de entrega!", vcl::mtInformation, true},
};
// The case name becomes part of the test name, so it must be unique and made of plain ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Catalogo, HeaderRule, ::testing::ValuesIn(kRegras),
    [](const ::testing::TestParamInfo<CasoRegra>& i) { return std::string(i.param.nome); });

// --- the delivery-date limit after the post

struct CasoEntrega
{
    const char* nome;
    // "C" counts calendar days, "U" working days.
    const char* tipo;
    // Days allowed after the issue date. With "U" and 2 from Friday the 15th, the weekend is
    // skipped, Monday the 18th is day one, the holiday on the 19th is skipped and Wednesday the
    // 20th is day two, so the 21st is refused. With "C" and 3 the limit is the 18th.
    int dias;
    const char* entrega;
    const char* mensagem; // empty: saved
};

class DeliveryLimit : public OrderHeader, public ::testing::WithParamInterface<CasoEntrega>
{
};

// The limit is checked after the post, so a refusal has to take back a row already written; the
// final count of 0 proves it.
TEST_P(DeliveryLimit, LimitsTheDeliveryDateByCalendarOrWorkingDays)
{
    const CasoEntrega& c = GetParam();
    exec(conn(),
        std::string("UPDATE vorta_ven.parametros SET tipo_dias_maximo_entrega = '") + c.tipo
            + "', dias_maximo_entrega = " + std::to_string(c.dias)
            + "; INSERT INTO pkg_financeiro.feriado VALUES (NULL, '2024-03-19')");
    // An empty message begins with the terminating zero, which marks the case as one that saves.
    const bool recusa = *c.mensagem != 0;
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        Preenche(m, QString::fromLatin1(c.entrega));
        d.CheckBox1->SetChecked(true);
        // A new order is on no load list: saving asks whether to close it.
        driver().ExpectMessage(QStringLiteral("Fechar o pedido?"), vcl::mrNo);
        if (recusa)
            Espera(QString::fromUtf8(c.mensagem), vcl::mtError);
        Clica(d.B_Grava);
        // The question on leaving depends on the outcome: unsaved data after a refusal, missing
        // items after a save. The number is read from the row because this test does not fix where
        // the sequence starts.
        if (recusa)
            driver().ExpectMessage(kDadosAlterados, vcl::mrNo);
        else
            driver().ExpectMessage(
                SemItens(m.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()), vcl::mrNo);
        Clica(d.B_Sair);
    });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido"), recusa ? "0" : "1");
}

// Issue date Friday 2024-03-15; Tuesday 2024-03-19 is a holiday.
const CasoEntrega kEntregas[] = {
    {"CorridosNoLimite", "C", 3, "2024-03-18", ""},
    {"CorridosAlemDoLimite", "C", 3, "2024-03-19",
        "Data de Entrega ultrapassou o limite permitido de 3 dias! Verificar o Parametro \"Dias Máximo "
        "Entrega\" nos "
        "cadastro de Parametro Comercial!"},
    {"UteisSaltandoFimDeSemanaEFeriado", "U", 2, "2024-03-20", ""},
    {"UteisAlemDoLimite", "U", 2, "2024-03-21",
        "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o Parametro \"Dias Máximo "
        "Entrega\" nos cadastro de Parametro Comercial!"},
    {"UteisZeroEAPropriaEmissao", "U", 0, "2024-03-15", ""},
    {"EntregaAntesDaEmissao", "C", 3, "2024-03-14",
        "Data de Entrega ultrapassou o limite permitido de 3 dias! Verificar o Parametro \"Dias Máximo "
        "Entrega\" nos "
        "cadastro de Parametro Comercial!"},
};
// Two rows cover the edges of the range: a limit of 0 still allows delivery on the issue date
// itself, and a date before the issue is refused with the same message as one past the limit.
INSTANTIATE_TEST_SUITE_P(Prazos, DeliveryLimit, ::testing::ValuesIn(kEntregas),
    [](const ::testing::TestParamInfo<CasoEntrega>& i) { return std::string(i.param.nome); });

// Ticking orders in the list also posts the table, but must not run the header rules. The deleted
// link is the one that makes ClienteDeOutroRepresentante refuse a save, so a rule running here
// would show up as an error.
TEST_F(OrderHeader, ASelectionPostRunsNoRule)
{
    // The order has to exist before the search, which fills the list that the select-all button
    // works on.
    Pedido(200, orderstest::Tipo::Aprovado);
    exec(conn(), "DELETE FROM vorta_fin.cliente_representante");
    TF_DigitacaoPedido& l = Lista();
    Pesquisa("2024-03-01", "2024-03-31");
    Clica(l.b_SelecionarTodos);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 1);
}

struct CasoModalidade
{
    const char* name;
    // Pasted into the UPDATE as it stands, so text values bring their own quotes and NULL can be
    // given bare.
    const char* frete; // SQL value of FRETE_PADRAO
    const char* modalidade; // the new order's CODIGO_MODALIDADE_FRETE, "" for NULL
};

class ModalidadeDoNovoPedido : public OrderHeader, public ::testing::WithParamInterface<CasoModalidade>
{
};

// The default may hold a digit or a letter. A digit goes into the new order, while a letter must
// leave the modality empty without raising an error, which the check on erros_ confirms.
TEST_P(ModalidadeDoNovoPedido, ANewOrderTakesANumericDefaultModalityAndLeavesALetterOut)
{
    exec(conn(), std::string("UPDATE vorta_ven.parametros SET frete_padrao = ") + GetParam().frete);
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsString(),
            QLatin1String(GetParam().modalidade));
        driver().ExpectMessage(kDadosAlterados, vcl::mrNo);
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// Zero has its own row because "0" is a real modality and must not be taken for an unset one.
INSTANTIATE_TEST_SUITE_P(Modalidades, ModalidadeDoNovoPedido,
    ::testing::Values(CasoModalidade{"Numeric", "'1'", "1"}, CasoModalidade{"Zero", "'0'", "0"},
        CasoModalidade{"Letter", "'C'", ""}, CasoModalidade{"None", "NULL", ""}),
    testsupport::CaseName());

} // namespace
