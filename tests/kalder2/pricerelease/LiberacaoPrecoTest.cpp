#include "LiberacaoFixture.h"

#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_LiberacaoPreco;
using kalder2::TF_LiberacaoPrecoDetalhe;
using liberacaotest::LiberacaoTest;

namespace {

const char* const kSemPermissao = "Usuário não tem permissão para liberação de preço.";

class PriceReleaseList : public LiberacaoTest
{
protected:
    std::string Usuario() { return scalar("SELECT " + usuario()); }
    std::string UltimaId() { return scalar("SELECT max(id_liberacao_preco) FROM vorta_ven.liberacao_preco"); }
};

// The band rule at the save: the user's bands and right decide whether a
// reduction of 10.00 to the released price is stored, and how.
struct CasoGravacao
{
    const char* name;
    const char* preparo;
    const char* preco;
    const char* recusa; // empty: stored
    const char* foraAlcada;
};

const CasoGravacao kGravacoes[] = {
    {"NoBandNoRight", "", "9,40", kSemPermissao, ""},
    {"NoBandWithTheRight", "UPDATE vorta_rh.funcionario SET permite_prec_fora_fx_liberacao = 1", "9,40", "",
        "1"},
    {"AValueBandCovers",
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 5, 'P'), (2, 0.5, 1, 'V');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user SELECT g, compat.session_user_upper() FROM "
        "generate_series(1, 2) g",
        "9,40", "", "0"},
    {"OutsideAPercentageBandNoRight",
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 5, 'P');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, compat.session_user_upper())",
        "9,40", "Usuário não tem permissão de liberação de preço de 6%", ""},
    {"OutsideAValueBandNoRightNamesTheReduction",
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0.1, 0.5, 'V');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, compat.session_user_upper())",
        "9,40", "Usuário não tem permissão de liberação de preço de R$ 0,6000", ""},
    {"OutsideTheBandsWithTheRight",
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 5, 'P');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, compat.session_user_upper());"
        "UPDATE vorta_rh.funcionario SET permite_prec_fora_fx_liberacao = 1",
        "9,40", "", "1"},
    {"AnotherUsersBandDoesNotCount",
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 10, 'P');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, 'OUTRO')",
        "9,40", kSemPermissao, ""},
    {"NoReductionNeedsNoBand", "", "10,00", "", "0"},
};

class PriceReleaseSave : public PriceReleaseList, public testing::WithParamInterface<CasoGravacao>
{
};

TEST_P(PriceReleaseSave, FollowsTheUsersBandsAndRight)
{
    const CasoGravacao& c = GetParam();
    if (*c.preparo)
        exec(conn(), c.preparo);
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsString(QString::fromUtf8(c.preco));
        if (*c.recusa) {
            Espera(QString::fromUtf8(c.recusa), vcl::mtWarning);
            Grava(d);
            EXPECT_EQ(m.State(), data::dsInsert) << "the record stays in the editor";
            Descarta(d);
        } else
            Grava(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    if (*c.recusa) {
        EXPECT_EQ(Quantas(), "0");
        return;
    }
    ASSERT_EQ(Quantas(), "1");
    const int id = std::stoi(UltimaId());
    EXPECT_EQ(visto("SELECT liberado_preco_fora_alcada FROM vorta_ven.liberacao_preco"), c.foraAlcada);
    EXPECT_EQ(Coluna(id, "usuario"), Usuario()) << "the release records who granted it";
    EXPECT_EQ(Coluna(id, "preco_anterior"), "10.0000");
    EXPECT_EQ(Coluna(id, "codigo_cliente"), "1001");
    EXPECT_EQ(Coluna(id, "codigo_representante"), "1");
    EXPECT_EQ(Coluna(id, "sequencial_condicao_pagamento"), "") << "a 'UN' table takes no condition";
    EXPECT_EQ(Coluna(id, "data_vencimento"), "2024-03-15 00:00:00");
}

INSTANTIATE_TEST_SUITE_P(Bands, PriceReleaseSave, testing::ValuesIn(kGravacoes), testsupport::CaseName());

// The rules before the band rule refuse a release whose parties are
// inactive or that lacks its product or price.
struct CasoRecusa
{
    const char* name;
    const char* preparo;
    const char* campoVazio;
    const char* mensagem;
    const char* aoSair; // what leaving the field the refusal focused says
};

const CasoRecusa kRecusas[] = {
    {"AnInactiveClient", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 1001", "",
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ""},
    {"AnInactiveRepresentative", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 901", "",
        "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ""},
    {"NoProduct", "", "SEQUENCIAL_PRODUTO", "Não foi informado o produto. Por favor, verifique!", ""},
    // An empty price is below the table price: leaving the field warns.
    {"NoReleasedPrice", "", "Preço Liberado", "Não foi informado o Preço Liberado. Por favor, verifique!",
        kSemPermissao},
};

class PriceReleaseRefusal : public PriceReleaseList, public testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(PriceReleaseRefusal, KeepsTheEditorOpenAndWritesNothing)
{
    const CasoRecusa& c = GetParam();
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(12);
        if (*c.preparo)
            exec(conn(), c.preparo);
        if (*c.campoVazio)
            m.FieldByName(QString::fromUtf8(c.campoVazio))->Clear();
        Espera(QString::fromUtf8(c.mensagem), vcl::mtError);
        Grava(d);
        EXPECT_TRUE(d.Visible());
        if (*c.aoSair)
            Espera(QString::fromUtf8(c.aoSair), vcl::mtWarning);
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Quantas(), "0");
}

INSTANTIATE_TEST_SUITE_P(Rules, PriceReleaseRefusal, testing::ValuesIn(kRecusas), testsupport::CaseName());

TEST_F(PriceReleaseList, TheBandTestUsesTheTablePriceNotAStaleOne)
{
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(9.4);
        EXPECT_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 10.0);
        // A price shown before the table was repriced.
        m.FieldByName(QStringLiteral("Preço Anterior"))->SetAsFloat(5);
        Espera(QString::fromUtf8(kSemPermissao), vcl::mtWarning);
        Grava(d);
        EXPECT_EQ(m.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat(), 10.0);
        Descarta(d);
    });
    EXPECT_EQ(Quantas(), "0");
}

TEST_F(PriceReleaseList, AQuantityPricedTableNeedsAPlannedQuantity)
{
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("200"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(30);
        EXPECT_TRUE(d.VariacaoUnidade());
        EXPECT_EQ(
            m.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString(), QStringLiteral("1"));
        Espera(QStringLiteral(
                   "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor "
                   "verifique."),
            vcl::mtError);
        Grava(d);
        EXPECT_TRUE(d.Visible());
        m.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->SetAsFloat(0.001);
        Grava(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(Quantas(), "1");
    EXPECT_EQ(
        visto("SELECT peso_minimo_liberacao || '/' || sequencial_condicao_pagamento || '/' || preco_anterior "
              "FROM vorta_ven.liberacao_preco"),
        "0.001/1/18.16");
}

// A band that covers the reduction decides only who grants it: the table's
// rules (no condition on a 'UN' table, a planned quantity on a quantity-priced
// one) still run.
TEST_F(PriceReleaseList, ACoveringBandStillLeavesTheTableRulesToRun)
{
    exec(conn(),
        "INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 50, 'P');"
        "INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, compat.session_user_upper())");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("200"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(15);
        Espera(QStringLiteral(
                   "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor "
                   "verifique."),
            vcl::mtError);
        Grava(d);
        EXPECT_TRUE(d.Visible()) << "the covering band did not skip the planned quantity";
        Descarta(d);
    });
    EXPECT_EQ(Quantas(), "0");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(9.4);
        m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsFloat(1);
        Grava(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(Quantas(), "1");
    EXPECT_EQ(visto("SELECT coalesce(sequencial_condicao_pagamento::text, 'null') || '/' || "
                    "liberado_preco_fora_alcada FROM vorta_ven.liberacao_preco"),
        "null/0")
        << "a release on a 'UN' table stores no condition, also inside a band";
}

TEST_F(PriceReleaseList, AConditionTheTableDoesNotOfferIsRefused)
{
    exec(conn(), "DELETE FROM vorta_ven.tabela_preco_condicao");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("200"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(30);
        m.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->SetAsFloat(10);
        m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsFloat(1);
        Espera(QStringLiteral(
                   "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            vcl::mtWarning);
        Grava(d);
        Descarta(d);
    });
    EXPECT_EQ(Quantas(), "0");
}

TEST_F(PriceReleaseList, WithCompanyTablesATableOfAnotherCompanyIsRefused)
{
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET tabela_preco_descentralizada = 1;
        INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa,
            tipo_preco, cancelado)
        VALUES (30, '300', 'Tabela de Outra Empresa', 2, 'UN', 0);
        INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (30, 1, 11);
    )SQL");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        Preenche(d, QStringLiteral("100"));
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(12);
        // The table as another window left it, past its own field's check.
        m.FieldByName(QStringLiteral("Número Tabela"))->SetAsString(QStringLiteral("300"));
        m.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsFloat(30);
        Espera(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "),
            vcl::mtError);
        Grava(d);
        Descarta(d);
    });
    EXPECT_EQ(Quantas(), "0");
}

// A new release starts as the company's latest one under METODO_C.
struct CasoCopia
{
    const char* name;
    const char* metodo;
    const char* cliente;
    const char* tabela;
};

const CasoCopia kCopias[] = {
    {"MethodCCopiesTheLatestOfATableInUse", "METODO_C", "1001", "100"},
    {"AnotherMethodStartsEmpty", "METODO_M", "", ""},
};

class PriceReleaseDefaults : public PriceReleaseList, public testing::WithParamInterface<CasoCopia>
{
};

TEST_P(PriceReleaseDefaults, OfANewRelease)
{
    const CasoCopia& c = GetParam();
    exec(conn(), std::string("UPDATE vorta.config_vorta SET calculo_faturamento = '") + c.metodo + "'");
    Liberacao(1, 10, 10, 9, "2024-03-10");
    Liberacao(2, 10, 10, 9.5, "2024-03-12");
    // The latest release, but of a cancelled table.
    Liberacao(3, 20, 20, 19, "2024-03-14");
    exec(conn(), "UPDATE vorta_ven.tabela_preco SET cancelado = 1 WHERE sequencial_tabela_preco = 20");
    Nova([&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        auto texto = [&m](const char* campo) { return m.FieldByName(QString::fromUtf8(campo))->AsString(); };
        EXPECT_EQ(texto("CODIGO_EMPRESA"), QStringLiteral("1"));
        EXPECT_EQ(double(m.FieldByName(QStringLiteral("Data"))->AsDateTime()),
            double(rtl::EncodeDate(2024, 3, 15)));
        EXPECT_EQ(texto("Usuário Liberação"), QString::fromStdString(Usuario()));
        EXPECT_EQ(texto("REDE"), QStringLiteral("0"));
        EXPECT_EQ(texto("VENDA_LIBERADA"), QStringLiteral("0"));
        EXPECT_EQ(texto("ID_LIBERACAO_PRECO"),
            QString::fromStdString(scalar("SELECT last_value FROM vorta_ven.sq_liberacao_preco")));
        EXPECT_EQ(texto("CODIGO_CLIENTE"), QString::fromUtf8(c.cliente));
        EXPECT_EQ(texto("Número Tabela"), QString::fromUtf8(c.tabela));
        EXPECT_TRUE(m.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) << "the product is not copied";
        EXPECT_TRUE(m.FieldByName(QStringLiteral("Preço Liberado"))->IsNull());
        Descarta(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Methods, PriceReleaseDefaults, testing::ValuesIn(kCopias), testsupport::CaseName());

TEST_F(PriceReleaseList, AChangeWritesOnlyWhatMayChangeOfAStoredRelease)
{
    Liberacao(1, 10, 10, 9, "2024-03-01");
    Altera(1, [&](TF_LiberacaoPrecoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.State(), data::dsEdit);
        EXPECT_TRUE(d.DBEdit2->ReadOnly());
        m.FieldByName(QStringLiteral("Preço Liberado"))->SetAsFloat(10.5);
        m.FieldByName(QStringLiteral("Preço Anterior"))->SetAsFloat(1);
        m.FieldByName(QStringLiteral("Data"))->SetAsDateTime(rtl::EncodeDate(2024, 4, 1));
        m.FieldByName(QStringLiteral("REDE"))->SetAsInteger(1);
        Grava(d);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(visto("SELECT preco_liberado || '/' || preco_anterior || '/' || data_vencimento || '/' || rede "
                    "FROM vorta_ven.liberacao_preco"),
        "10.5/10/01/03/2024/1");
    EXPECT_EQ(Coluna(1, "usuario"), Usuario()) << "the user who granted the change";
}

TEST_F(PriceReleaseList, TheListShowsTheCompanysReleasesLatestFirst)
{
    Liberacao(1, 10, 10, 9, "2024-03-10");
    Liberacao(2, 10, 10, 9.5, "2024-03-12");
    exec(conn(), "UPDATE vorta_ven.liberacao_preco SET codigo_empresa = 2 WHERE id_liberacao_preco = 1");
    Liberacao(3, 10, 10, 8, "2024-03-12");
    TF_LiberacaoPreco& l = Lista();
    QStringList ids;
    for (l.MainTable->First(); !l.MainTable->Eof(); l.MainTable->Next())
        ids << l.MainTable->FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->AsString();
    EXPECT_EQ(ids, QStringList({"3", "2"}));
    l.MainTable->First();
    EXPECT_EQ(
        l.MainTable->FieldByName(QStringLiteral("Preço Liberado"))->DisplayText(), QStringLiteral("8,0000"));
    EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("Condição Pagamento"))->AsString(), QString())
        << "a release without condition is listed";
}

TEST_F(PriceReleaseList, TheNoInsertFlagRefusesANewRelease)
{
    exec(conn(), "SELECT pkg_vorta.set_permissoes(1, 0, 0)");
    TF_LiberacaoPreco& l = Lista();
    Espera(QStringLiteral("Usuário sem permissão para incluir Liberação de Preço!"), vcl::mtWarning);
    vcl::Dispatch(&l, [&l] { l.B_NovoClick(l.B_Novo); });
    EXPECT_EQ(l.MainTable->State(), data::dsBrowse);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(PriceReleaseList, TheParametersFollowTheSelectedCompany)
{
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Filial');
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Frigorífico Oculto');
        INSERT INTO vorta.empresas_permitidas VALUES (2);
        INSERT INTO vorta_ven.parametros (codigo_empresa, tabela_preco_descentralizada) VALUES (2, 1);
    )SQL");
    TF_LiberacaoPreco& l = Lista();
    EXPECT_EQ(l.EmpresaSelecionada(), 1.0) << "the first of the list's order";
    EXPECT_EQ(l.DBLookupComboBox1->ListRowCount(), 2) << "only the companies the user may see";
    EXPECT_EQ(l.DBLookupComboBox1->ListRowText(0), QStringLiteral("( 01) Frigorífico Teste"));
    EXPECT_FALSE(l.TabelaDescentralizada());
    l.DBLookupComboBox1->SetKeyValue(rtl::Variant(2));
    l.B_LocalizaClick(l.B_Localiza);
    EXPECT_EQ(l.EmpresaSelecionada(), 2.0);
    EXPECT_TRUE(l.TabelaDescentralizada());
    // A company the user may not see leaves the list where it was.
    l.DBLookupComboBox1->SetKeyValue(rtl::Variant(3));
    EXPECT_EQ(l.EmpresaSelecionada(), 2.0);
}

} // namespace
