// The tabs "Parâmetros Gerais", "Estoque" and "Pedido" of the parameters
// detail window: their lookup members, enabling rules and the child lists
// they write at once, through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaEstoque.h"
#include "vendas/abas/AbaParametrosGerais.h"
#include "vendas/abas/AbaPermissoesGerais.h"
#include "vendas/abas/AbaPedido.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "regras/VerificacoesConta.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;

const QString kPesquisa = QStringLiteral("TF_PesquisaGlobalXE");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");

class Abas : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        VendasTest::SetUp();
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (501, 1), (502, 0), (601, 1), (602, 1);
            INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade, razao_social) VALUES
                (10, 501, 'Transportes Ligeiro'), (11, 502, 'Transportes Parado');
            INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) VALUES
                (70, 70, 1, 'Central'), (80, 80, 2, 'Filial Sul');
            INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
            VALUES (1, '10', 'Varejo Filial', 2), (2, '10', 'Varejo Matriz', 1), (3, '30', 'Atacado Filial', 2);
            INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES (901, 'Gateway SMS');
            INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES
                (1, 'Lembrete', 1), (2, 'Liberação de Preço', 7);
            INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, operacao,
                                                    utiliza_cota_estoque)
            VALUES (1, 1, 'Venda Normal', 'V', 1), (2, 1, 'Bonificação', 'V', 0), (3, 1, 'Exportação', 'V', NULL),
                   (5, 1, 'Transferência', 'R', 0), (6, 0, 'Transferência Antiga', 'R', 0);
            INSERT INTO vorta_rh.funcionario (codigo_funcionario, username) VALUES
                (1, 'ANA'), (2, 'BRUNO'), (3, 'CARLA'), (4, NULL);
            INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia, id_entidade) VALUES
                (1, 'Carlos', 601), (2, 'Juliana', 602), (3, 'Sem Entidade', 999);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
    }
};

// --- the lookup members, leaving their code edits

struct CasoMembroAba
{
    const char* name;
    const char* aba;
    const char* coluna;
    const char* edit;
    const char* inicial; // SQL SET clause for company 1 before the window opens; empty for none
    const char* codigo; // what the user leaves in the column; empty clears it
    const char* mensagem; // empty: none
    vcl::TMsgDlgType tipo;
    const char* descricao; // the display column afterwards
    const char* colunaDescricao;
    const char* colunaFica; // the parameter column afterwards ("" for null)
    const char* outra; // another column and its value afterwards ("COLUNA=valor"); empty for none
};

class MembroDaAba : public Abas, public ::testing::WithParamInterface<CasoMembroAba>
{
};

TEST_P(MembroDaAba, LeavingTheCodeEditDoesWhatTheMemberSays)
{
    const CasoMembroAba& c = GetParam();
    if (*c.inicial)
        exec(conn(),
            std::string("UPDATE vorta_ven.parametros SET ") + c.inicial + " WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Ativa(d, QString::fromUtf8(c.aba));
        auto* edit = Controle<vcl::TDBEdit>(d, c.edit);
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        if (*c.codigo)
            Campo(c.coluna)->SetAsString(QString::fromUtf8(c.codigo));
        else
            Campo(c.coluna)->Clear();
        if (*c.mensagem) {
            driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(c.tipo).Buttons({vcl::mbOK}));
            EXPECT_THROW(edit->OnExit(edit), rtl::EAbort);
            EXPECT_EQ(d.ActiveControl(), edit) << "the user stays in the edit";
        } else {
            edit->OnExit(edit);
        }
        EXPECT_EQ(Campo(c.colunaDescricao)->AsString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromUtf8(c.colunaFica));
        if (*c.outra) {
            const QStringList outra = QString::fromUtf8(c.outra).split(QLatin1Char('='));
            EXPECT_EQ(Campo(outra[0].toLatin1().constData())->AsString(), outra[1]);
        }
    });
    SemErros();
}

const CasoMembroAba kMembros[] = {
    {"AnotherCompanysWarehouseIsAccepted", "Parâmetros Gerais", "ALMOXARIFADO_PADRAO",
        "edtAlmoxarifadoPadrao", "", "80", "", vcl::mtError, "Filial Sul", "DESCRICAO_ALMOXARIFADO", "80",
        ""},
    {"AnEmptyWarehouseClearsTheName", "Parâmetros Gerais", "ALMOXARIFADO_PADRAO", "edtAlmoxarifadoPadrao",
        "almoxarifado_padrao = 70", "", "", vcl::mtError, "", "DESCRICAO_ALMOXARIFADO", "", ""},
    {"AnUnknownWarehouseIsRefusedAndCleared", "Parâmetros Gerais", "ALMOXARIFADO_PADRAO",
        "edtAlmoxarifadoPadrao", "almoxarifado_padrao = 70", "99",
        "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", vcl::mtError, "",
        "DESCRICAO_ALMOXARIFADO", "", ""},
    {"APriceTableNumberSharedByCompaniesTakesTheRowsOwn", "Parâmetros Gerais", "NUMERO_TABELA",
        "edtTabelaPrecoEstoque", "", "10", "", vcl::mtError, "Varejo Matriz", "DESC_TABELA_PRECO", "10",
        "TABELA_PRECO_ESTOQUE=2"},
    {"APriceTableOfAnotherCompanyOnlyIsTaken", "Parâmetros Gerais", "NUMERO_TABELA", "edtTabelaPrecoEstoque",
        "", "30", "", vcl::mtError, "Atacado Filial", "DESC_TABELA_PRECO", "30", "TABELA_PRECO_ESTOQUE=3"},
    {"ClearingThePriceTableLeavesBothColumns", "Parâmetros Gerais", "NUMERO_TABELA", "edtTabelaPrecoEstoque",
        "tabela_preco_estoque = 2", "", "", vcl::mtError, "Varejo Matriz", "DESC_TABELA_PRECO", "",
        "TABELA_PRECO_ESTOQUE=2"},
    {"TheInactiveTransferCarrierIsRefusedAndKept", "Parâmetros Gerais/Transferência",
        "TRANSPORTADORA_TRANSFERENCIA", "edtTransportadoraTransferencia", "", "11",
        "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se inativada no "
        "Sistema. "
        "Verificar o Cadastro de Entidades! ",
        vcl::mtError, "Transportes Parado", "DESC_TRANSPORTADORA_TRANSF", "11", ""},
    {"AnActiveTransferCarrierIsDescribed", "Parâmetros Gerais/Transferência", "TRANSPORTADORA_TRANSFERENCIA",
        "edtTransportadoraTransferencia", "", "10", "", vcl::mtError, "Transportes Ligeiro",
        "DESC_TRANSPORTADORA_TRANSF", "10", ""},
    {"AnInactiveTransferCategoryHasNoDescription", "Parâmetros Gerais/Transferência",
        "CATEGORIA_TRANSFERENCIA", "edtCategoriaTransferencia", "", "6", "", vcl::mtError, "",
        "DESC_CATEGORIA_TRANSF", "6", ""},
    {"ClearingTheTransferCategoryKeepsItsDescription", "Parâmetros Gerais/Transferência",
        "CATEGORIA_TRANSFERENCIA", "edtCategoriaTransferencia", "categoria_transferencia = 5", "", "",
        vcl::mtError, "Transferência", "DESC_CATEGORIA_TRANSF", "", ""},
    {"AnUnknownSmsApiIsRefusedKeepingTheCode", "Pedido/Campanha Venda", "ID_API_INTEGRACAO_SMS", "edtApiSms",
        "id_api_integracao_sms = 901", "99", "API SMS não localizada. Por favor verifique.", vcl::mtWarning,
        "", "NOME_API_INTEGRACAO_SMS", "99", ""},
    {"AKnownSmsApiIsDescribed", "Pedido/Campanha Venda", "ID_API_INTEGRACAO_SMS", "edtApiSms", "", "901", "",
        vcl::mtWarning, "Gateway SMS", "NOME_API_INTEGRACAO_SMS", "901", ""},
    {"AnAutoTextOfAnotherProcessIsRefused", "Pedido/Campanha Venda", "ID_AUTO_TEXTO_SMS", "edtAutoTextoSms",
        "", "1", "Auto Texto não localizado. Por favor verifique.", vcl::mtWarning, "", "NOME_AUTO_TEXTO_SMS",
        "1", ""},
};
INSTANTIATE_TEST_SUITE_P(Abas, MembroDaAba, ::testing::ValuesIn(kMembros), testsupport::CaseName());

TEST_F(Abas, ThePriceTableLookupOffersTheCompanysTablesAndFillsBothColumns)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList oferecidas;
        Escolhe(&oferecidas, QStringLiteral("10"));
        d.AbaParametrosGerais->TabelaPreco.Botao->Click();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("10")});
        EXPECT_EQ(Campo("DESC_TABELA_PRECO")->AsString(), QStringLiteral("Varejo Matriz"));
        EXPECT_EQ(Campo("TABELA_PRECO_ESTOQUE")->AsInteger(), 2);
    });
    SemErros();
}

TEST_F(Abas, F3OfACampaignMemberOpensTheLookupOnlyWhileItsButtonIsEnabled)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TControlesMembro& m = d.AbaPedido->ApiSms;
        m.Botao->SetEnabled(false);
        int f3 = 114;
        m.Edit->OnKeyDown(m.Edit, f3, {}); // no lookup
        m.Botao->SetEnabled(true);
        Escolhe(nullptr, QStringLiteral("901"));
        m.Edit->OnKeyDown(m.Edit, f3, {});
        EXPECT_EQ(Campo("NOME_API_INTEGRACAO_SMS")->AsString(), QStringLiteral("Gateway SMS"));
    });
    SemErros();
}

// --- the load-list date limit

TEST_F(Abas, TheDaysEditIsEnabledExactlyWhileTheLimitIsTickedAndUntickingKeepsTheDays)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET limita_data_romaneio = 1, dias_data_romaneio = 4 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaParametrosGerais& g = *d.AbaParametrosGerais;
        EXPECT_TRUE(g.DBEDT_DiasLimiteRomaneio->Enabled());
        EXPECT_EQ(g.DBEDT_DiasLimiteRomaneio->Color(), vcl::clWindow);
        g.DBCHK_LimitarDias->click();
        EXPECT_FALSE(g.DBEDT_DiasLimiteRomaneio->Enabled());
        EXPECT_EQ(g.DBEDT_DiasLimiteRomaneio->Color(), vcl::clBtnFace);
        EXPECT_EQ(Campo("DIAS_DATA_ROMANEIO")->AsInteger(), 4);
    });
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.AbaParametrosGerais->DBEDT_DiasLimiteRomaneio->Enabled()) << "starts disabled";
        EXPECT_EQ(d.PGC_Bottom->ActivePage()->Caption(), QStringLiteral("Transferência"));
    });
    SemErros();
}

// --- the two permission lists

struct CasoPermissao
{
    const char* name;
    const char* tabela;
    const char* chave;
    const char* adiciona;
    const char* exclui;
    bool remocao; // which list of the tab
};

class Permissao : public Abas, public ::testing::WithParamInterface<CasoPermissao>
{
protected:
    kalder::TListaFilhaParametros& ListaDe(TF_ParametrosVendaDetalhe& d)
    {
        return GetParam().remocao ? d.AbaParametrosGerais->RemocaoPedido
                                  : d.AbaParametrosGerais->CancelamentoRomaneio;
    }
    std::string Usuarios(int empresa)
    {
        return Visto(std::string("SELECT coalesce(string_agg(usuario, ',' ORDER BY usuario), '') FROM ")
            + GetParam().tabela + " WHERE codigo_empresa = " + std::to_string(empresa));
    }
    void Semeia()
    {
        const CasoPermissao& c = GetParam();
        exec(conn(),
            std::string("INSERT INTO ") + c.tabela + " (" + c.chave
                + ", codigo_empresa, usuario) VALUES (901, 1, 'ANA'), (902, 2, 'BRUNO')");
    }
};

TEST_P(Permissao, AddingOffersOnlyUsersNotInTheListAndWritesAtOnce)
{
    Semeia();
    const CasoPermissao& c = GetParam();
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TListaFilhaParametros& l = ListaDe(d);
        EXPECT_EQ(ColunaOrdenada(l.Query, "USUARIO"), QStringList{QStringLiteral("ANA")});
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("CARLA"));
        Clica(Controle<vcl::TSpeedButton>(d, c.adiciona));
        oferecidos.sort();
        // Another company's user is still offered; a user without a name never.
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("BRUNO,CARLA"));
        EXPECT_EQ(Usuarios(1), "ANA,CARLA") << "committed at once";
        EXPECT_EQ(ColunaOrdenada(l.Query, "USUARIO"),
            (QStringList{QStringLiteral("ANA"), QStringLiteral("CARLA")}));
        EXPECT_FALSE(DBXConnection().InTransaction());
        // Now only BRUNO is left to offer.
        oferecidos.clear();
        Escolhe(&oferecidos, QString());
        Clica(Controle<vcl::TSpeedButton>(d, c.adiciona));
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("BRUNO")});
    });
    SemErros();
    EXPECT_EQ(Usuarios(1), "ANA,CARLA") << "abandoning the row keeps the list";
}

TEST_P(Permissao, RemovingAsksAndNoKeepsTheUser)
{
    Semeia();
    const CasoPermissao& c = GetParam();
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        driver().ExpectMessage(
            Message(kExcluir, vcl::mrNo).Icon(vcl::mtWarning).Buttons({vcl::mbYes, vcl::mbNo}));
        Clica(Controle<vcl::TSpeedButton>(d, c.exclui));
        EXPECT_EQ(Usuarios(1), "ANA");
        driver().ExpectMessage(Message(kExcluir, vcl::mrYes).Icon(vcl::mtWarning));
        Clica(Controle<vcl::TSpeedButton>(d, c.exclui));
        EXPECT_EQ(Usuarios(1), "");
        EXPECT_TRUE(ListaDe(d).Vazia());
        // An empty list: nothing, no question.
        Clica(Controle<vcl::TSpeedButton>(d, c.exclui));
    });
    SemErros();
    EXPECT_EQ(Usuarios(2), "BRUNO");
}

TEST_P(Permissao, ANewCompanysUserIsWrittenAndShownOnceItsRowIsSaved)
{
    const CasoPermissao& c = GetParam();
    global()->SetEmpresa(3);
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        TF_ParametrosVendaDetalhe& d = *D();
        d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
        Escolhe(nullptr, QStringLiteral("ANA"));
        Clica(Controle<vcl::TSpeedButton>(d, c.adiciona));
        EXPECT_EQ(Usuarios(3), "ANA");
        EXPECT_TRUE(ListaDe(d).Vazia()) << "the list joins the saved row";
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        Clica(d.B_Grava);
        EXPECT_TRUE(f.CheckModalResult());
    });
    Clica(ListaEm(1)->btnNovo);
    SemErros();
    Altera(3, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(ColunaOrdenada(ListaDe(d).Query, "USUARIO"), QStringList{QStringLiteral("ANA")});
    });
    SemErros();
}

TEST_P(Permissao, ProhibitionsRefuseBeforeAnythingIsAsked)
{
    Semeia();
    const CasoPermissao& c = GetParam();
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        d.NO_Insert = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(Controle<vcl::TSpeedButton>(d, c.adiciona));
        d.NO_Delete = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
        Clica(Controle<vcl::TSpeedButton>(d, c.exclui));
        EXPECT_EQ(Usuarios(1), "ANA");
    });
    SemErros();
}

const CasoPermissao kPermissoes[] = {
    {"RemovingOrdersFromALoadList", "vorta_ven.permissao_remover_pedido_rom", "id_permissao_remov_pedido_rom",
        "B_AddUserRemovePedido", "B_ExcluiUserRemovePedido", true},
    {"CancellingALoadList", "vorta_ven.permissao_cancelar_romaneio", "id_permissao_cancelar_romaneio",
        "B_AddUserCancelRomaneio", "B_ExcluiUserCancelRomaneio", false},
};
INSTANTIATE_TEST_SUITE_P(Abas, Permissao, ::testing::ValuesIn(kPermissoes), testsupport::CaseName());

TEST_F(Abas, TheTwoPermissionListsAreIndependent)
{
    exec(conn(), "INSERT INTO vorta_ven.permissao_cancelar_romaneio VALUES (1, 1, 'ANA')");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("ANA"));
        Clica(d.AbaPermissoesGerais->B_AddUserRemovePedido);
        EXPECT_TRUE(oferecidos.contains(QStringLiteral("ANA")));
        EXPECT_EQ(
            Visto("SELECT count(*) FROM vorta_ven.permissao_remover_pedido_rom WHERE usuario = 'ANA'"), "1");
    });
    SemErros();
}

// --- "Estoque"

TEST_F(Abas, UntickingReservedStockUnticksAndStoresTheNegativeBalanceBox)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET utiliza_estoque_reservado = 1, saldo_estoque_pedido = 1, "
        "tabela_preco_descentralizada = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        kalder::TAbaEstoque& e = *d.AbaEstoque;
        EXPECT_TRUE(e.DBCheckBoxEstoqueNegativo->Enabled());
        EXPECT_TRUE(e.DBCheckBoxEstoqueNegativo->Checked());
        e.ckbUtilizaEstoqueReservado->click();
        EXPECT_FALSE(e.DBCheckBoxEstoqueNegativo->Enabled());
        EXPECT_FALSE(e.DBCheckBoxEstoqueNegativo->Checked());
        EXPECT_EQ(Campo("SALDO_ESTOQUE_PEDIDO")->AsInteger(), 0) << "what is shown is what is saved";
        // Ticking again enables the box without ticking it.
        e.ckbUtilizaEstoqueReservado->click();
        EXPECT_TRUE(e.DBCheckBoxEstoqueNegativo->Enabled());
        EXPECT_FALSE(e.DBCheckBoxEstoqueNegativo->Checked());
        Clica(d.B_Grava);
        EXPECT_TRUE(f.CheckModalResult());
    });
    SemErros();
    EXPECT_EQ(
        Visto("SELECT utiliza_estoque_reservado || '/' || saldo_estoque_pedido FROM vorta_ven.parametros "
              "WHERE codigo_empresa = 1"),
        "1/0");
}

TEST_F(Abas, ShowingARowWithoutReservedStockDisablesTheBoxButChangesNoValue)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET utiliza_estoque_reservado = 0, saldo_estoque_pedido = 1 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.AbaEstoque->DBCheckBoxEstoqueNegativo->Enabled());
        EXPECT_FALSE(d.AbaEstoque->DBCheckBoxEstoqueNegativo->Checked());
        EXPECT_EQ(Campo("SALDO_ESTOQUE_PEDIDO")->AsInteger(), 1);
    });
    SemErros();
}

TEST_F(Abas, AnEnabledCategoryIsListedForEveryCompanyAndTheLookupOffersOnlyDisabledOnes)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaEstoque& e = *d.AbaEstoque;
        EXPECT_EQ(ColunaOrdenada(e.QryCategoriasHabilitadas, "CATEGORIA"), QStringList{QStringLiteral("1")});
        QStringList oferecidas;
        Escolhe(&oferecidas, QStringLiteral("2"));
        Clica(e.btnAddCH);
        oferecidas.sort();
        // Null is neither listed nor offered.
        EXPECT_EQ(oferecidas.join(QLatin1Char(',')), QStringLiteral("2,5,6"));
        EXPECT_EQ(ColunaOrdenada(e.QryCategoriasHabilitadas, "CATEGORIA"),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT utiliza_cota_estoque FROM vorta_ven.categoria_pedido WHERE "
                    "sequencial_categoria_pedido = 2"),
        "1");
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(ColunaOrdenada(d.AbaEstoque->QryCategoriasHabilitadas, "CATEGORIA"),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    });
    SemErros();
}

TEST_F(Abas, AnsweringNoKeepsTheCategoryButRefreshesTheList)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaEstoque& e = *d.AbaEstoque;
        exec(conn(),
            "UPDATE vorta_ven.categoria_pedido SET utiliza_cota_estoque = 1 "
            "WHERE sequencial_categoria_pedido = 5");
        driver().ExpectMessage(
            Message(kExcluir, vcl::mrNo).Icon(vcl::mtWarning).Buttons({vcl::mbYes, vcl::mbNo}));
        Clica(e.btnDeleteCH);
        EXPECT_EQ(ColunaOrdenada(e.QryCategoriasHabilitadas, "CATEGORIA"),
            (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
        e.QryCategoriasHabilitadas->First();
        driver().ExpectMessage(Message(kExcluir, vcl::mrYes));
        Clica(e.btnDeleteCH);
        EXPECT_EQ(ColunaOrdenada(e.QryCategoriasHabilitadas, "CATEGORIA"), QStringList{QStringLiteral("5")});
        // Cancelling the lookup refreshes too.
        Escolhe(nullptr, QString());
        Clica(e.btnAddCH);
        d.NO_Update = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
        Clica(e.btnAddCH);
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
        Clica(e.btnDeleteCH);
    });
    SemErros();
    EXPECT_EQ(
        Visto("SELECT string_agg(sequencial_categoria_pedido::text, ',') FROM vorta_ven.categoria_pedido "
              "WHERE utiliza_cota_estoque = 1"),
        "5");
}

TEST_F(Abas, AFailedCategoryUpdateIsReportedAndLeavesTheListAsItWas)
{
    exec(conn(),
        "ALTER TABLE vorta_ven.categoria_pedido ADD CONSTRAINT sem_cota_5 "
        "CHECK (sequencial_categoria_pedido <> 5 OR utiliza_cota_estoque = 0)");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaEstoque& e = *d.AbaEstoque;
        exec(conn(),
            "UPDATE vorta_ven.categoria_pedido SET utiliza_cota_estoque = 1 "
            "WHERE sequencial_categoria_pedido = 2");
        Escolhe(nullptr, QStringLiteral("5"));
        Clica(e.btnAddCH);
        ASSERT_EQ(erros_.size(), 1);
        erros_.clear();
        EXPECT_EQ(ColunaOrdenada(e.QryCategoriasHabilitadas, "CATEGORIA"), QStringList{QStringLiteral("1")})
            << "not read again after the failure";
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    SemErros();
}

// --- "Pedido": the cancellation hour

struct CasoHora
{
    const char* name;
    const char* texto;
    bool recusada;
    double fracao; // stored afterwards
};

class HoraCancelamento : public Abas, public ::testing::WithParamInterface<CasoHora>
{
};

TEST_P(HoraCancelamento, IsRefusedOrStoredAsAFractionOfTheDay)
{
    const CasoHora& c = GetParam();
    exec(conn(),
        "UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.5 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Ativa(d, QStringLiteral("Pedido/Cancelamento Pedido"));
        vcl::TDBEdit* hora = d.AbaPedido->edtHorarioCancelamentoPedido;
        EXPECT_EQ(hora->EditMask(), QStringLiteral("!90:00;1;_"));
        hora->SetFocus();
        hora->SetText(QString::fromUtf8(c.texto));
        if (c.recusada) {
            driver().ExpectMessage(
                Message(QStringLiteral("Atenção! Hora Inválida. Por favor verifique.")).Icon(vcl::mtError));
            EXPECT_THROW(d.AbaPedido->edtHorarioCancelamentoPedidoExit(hora), rtl::EAbort);
            EXPECT_EQ(d.ActiveControl(), hora);
        } else {
            d.AbaPedido->edtHorarioCancelamentoPedidoExit(hora);
        }
        EXPECT_NEAR(Campo("HR_EXECUCAO_JOB_CANCEL_PEDIDO")->AsFloat(), c.fracao, 1e-9);
    });
    SemErros();
}

const CasoHora kHoras[] = {
    {"TwentyFiveHoursRefused", "25:00", true, 0.5},
    {"SeventyFiveMinutesRefused", "10:75", true, 0.5},
    {"LastMinuteOfTheDayStored", "23:59", false, 23.0 / 24 + 59.0 / 1440},
    {"BlanksCountAsZero", "0_:3_", false, 30.0 / 1440},
};
INSTANTIATE_TEST_SUITE_P(Abas, HoraCancelamento, ::testing::ValuesIn(kHoras), testsupport::CaseName());

TEST_F(Abas, UntickingCancellationDisablesButKeepsTheDaysTheHourAndTheExceptions)
{
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1, dias_cancelamento_pedido = 10,
               hr_execucao_job_cancel_pedido = 0.75 WHERE codigo_empresa = 1;
        INSERT INTO vorta_ven.parametros_excecao_agente_can (codigo_empresa, codigo_representante, dias_cancelamento)
        VALUES (1, 2, 5);
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPedido& p = *d.AbaPedido;
        EXPECT_TRUE(p.edtHorarioCancelamentoPedido->Enabled());
        EXPECT_TRUE(p.gbExcecaoAgenteVenda->Enabled());
        EXPECT_EQ(ColunaOrdenada(p.Q_ExcecaoPorAgenteVendas, "NOME_FANTASIA"),
            QStringList{QStringLiteral("Juliana")});
        p.chkCancelarAutPedidos->click();
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(p.edtHorarioCancelamentoPedido),
                 static_cast<vcl::TControl*>(p.edtDiasCancelamentoPedido),
                 static_cast<vcl::TControl*>(p.gbExcecaoAgenteVenda),
                 static_cast<vcl::TControl*>(p.btnAdicionarExcecaoAgente),
                 static_cast<vcl::TControl*>(p.btnExcluirExcecaoAgente)})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(p.edtDiasCancelamentoPedido->Color(), vcl::clBtnFace);
        EXPECT_EQ(Campo("DIAS_CANCELAMENTO_PEDIDO")->AsInteger(), 10);
        EXPECT_DOUBLE_EQ(Campo("HR_EXECUCAO_JOB_CANCEL_PEDIDO")->AsFloat(), 0.75);
        EXPECT_FALSE(p.ExcecaoAgente.Vazia());
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_excecao_agente_can"), "1");
}

// --- "Pedido": the agent exceptions

TEST_F(Abas, TheAgentLookupNeverOffersAnExceptedAgentAndEachPostIsWrittenAtOnce)
{
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1 WHERE codigo_empresa IN (1, 2);
        INSERT INTO vorta_ven.parametros_excecao_agente_can (codigo_empresa, codigo_representante, dias_cancelamento)
        VALUES (1, 2, 5), (2, 1, 3);
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPedido& p = *d.AbaPedido;
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("1"));
        Clica(p.btnAdicionarExcecaoAgente);
        // Juliana is excepted already; an agent without an entity is never offered.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("1")});
        EXPECT_EQ(Visto("SELECT dias_cancelamento FROM vorta_ven.parametros_excecao_agente_can "
                        "WHERE codigo_empresa = 1 AND codigo_representante = 1"),
            "0");
        EXPECT_EQ(ColunaOrdenada(p.Q_ExcecaoPorAgenteVendas, "NOME_FANTASIA"),
            (QStringList{QStringLiteral("Carlos"), QStringLiteral("Juliana")}));
        // "Dias Cancelamento" edited in the grid goes to the database on the post.
        data::TFDQuery* q = p.Q_ExcecaoPorAgenteVendas;
        q->First();
        q->Edit();
        q->FieldByName(QStringLiteral("DIAS_CANCELAMENTO"))->SetAsFloat(7);
        q->Post();
        EXPECT_EQ(Visto("SELECT dias_cancelamento FROM vorta_ven.parametros_excecao_agente_can "
                        "WHERE codigo_empresa = 1 AND codigo_representante = 1"),
            "7");
        EXPECT_FALSE(DBXConnection().InTransaction());
        driver().ExpectMessage(Message(kExcluir, vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(p.btnExcluirExcecaoAgente);
        EXPECT_EQ(ColunaOrdenada(p.Q_ExcecaoPorAgenteVendas, "NOME_FANTASIA"),
            QStringList{QStringLiteral("Juliana")});
        // Under the prohibitions: no insert, no update, no delete.
        d.NO_Insert = d.NO_Update = d.NO_Delete = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(p.btnAdicionarExcecaoAgente);
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
        EXPECT_THROW(q->Edit(), rtl::EAbort);
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
        Clica(p.btnExcluirExcecaoAgente);
    });
    SemErros();
    EXPECT_EQ(
        Visto("SELECT string_agg(codigo_empresa || ':' || codigo_representante, ',' ORDER BY codigo_empresa) "
              "FROM vorta_ven.parametros_excecao_agente_can"),
        "1:2,2:1");
}

// --- "Pedido": the expedition-form users

TEST_F(Abas, AFailedExpeditionUserIsReportedAfterTheRollback)
{
    exec(conn(), R"SQL(
        INSERT INTO vorta_rh.funcionario (codigo_funcionario, username) VALUES (5, '  ');
        UPDATE vorta_ven.parametros SET bloqueia_forma_expedicao = 1 WHERE codigo_empresa = 1;
        ALTER TABLE vorta_ven.usuario_forma_expedicao ADD CONSTRAINT sem_bruno CHECK (usuario <> 'BRUNO');
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPedido& p = *d.AbaPedido;
        EXPECT_TRUE(p.btn_adicionarUsuarioExpedicao->Enabled());
        EXPECT_FALSE(p.btn_ExcluirUsuarioExpedicao->Enabled()) << "an empty list has nothing to delete";
        Clica(p.btn_ExcluirUsuarioExpedicao); // nothing, not even a question
        Escolhe(nullptr, QStringLiteral("BRUNO"));
        Clica(p.btn_adicionarUsuarioExpedicao);
        ASSERT_EQ(erros_.size(), 1);
        erros_.clear();
        EXPECT_FALSE(DBXConnection().InTransaction());
        EXPECT_TRUE(p.UsuarioFormaExpedicao.Vazia());
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("ANA"));
        Clica(p.btn_adicionarUsuarioExpedicao);
        oferecidos.sort();
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("ANA,BRUNO,CARLA"))
            << "blank names are not offered";
        EXPECT_TRUE(p.btn_ExcluirUsuarioExpedicao->Enabled());
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir o registro?"), vcl::mrNo).Icon(vcl::mtConfirmation));
        Clica(p.btn_ExcluirUsuarioExpedicao);
        d.NO_Insert = d.NO_Delete = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(p.btn_adicionarUsuarioExpedicao);
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
        Clica(p.btn_ExcluirUsuarioExpedicao);
        p.dbchk_bloqueia_formaexpedicao->click();
        EXPECT_FALSE(p.grdUsuarioFormaExpedicao->Enabled());
        EXPECT_FALSE(p.btn_adicionarUsuarioExpedicao->Enabled());
        EXPECT_FALSE(p.btn_ExcluirUsuarioExpedicao->Enabled());
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT string_agg(usuario, ',') FROM vorta_ven.usuario_forma_expedicao"), "ANA");
}

// --- "Pedido": enabling rules

TEST_F(Abas, TheDuplicateNumberCheckRunsOnTheUsersClickNotOnLoading)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET tabela_preco_descentralizada = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TDBCheckBox* caixa = d.AbaPedido->chkTabelaPrecoDescentralizada;
        EXPECT_TRUE(caixa->Checked()) << "loaded without a message";
        Ativa(d, QStringLiteral("Pedido/Tabela de Preço/Geral"));
        caixa->SetFocus();
        driver().ExpectMessage(
            Message(kalder::TextoTabelasIdenticas(
                        {QStringLiteral("10 - Varejo Filial"), QStringLiteral("10 - Varejo Matriz")}, false))
                .Caption(QStringLiteral(".:: Advertência ::.")));
        // The user's click unticks it: tables are no longer filtered by company.
        vcl::Dispatch(caixa, [caixa] { caixa->click(); });
    });
    SemErros();
}

TEST_F(Abas, UntickingThePriceReleaseNotificationClearsItsAutoText)
{
    exec(
        conn(), "UPDATE vorta_ven.parametros SET id_auto_texto_liberacao_preco = 2 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPedido& p = *d.AbaPedido;
        EXPECT_TRUE(p.ckbUtilizaNotificacaoLiberacaoPreco->Checked());
        EXPECT_TRUE(p.AutoTextoLiberacaoPreco.Botao->Enabled());
        EXPECT_EQ(Campo("DESC_AUTO_TEXTO_LIB_PRECO")->AsString(), QStringLiteral("Liberação de Preço"));
        p.ckbUtilizaNotificacaoLiberacaoPreco->click();
        EXPECT_TRUE(Campo("ID_AUTO_TEXTO_LIBERACAO_PRECO")->IsNull());
        EXPECT_TRUE(Campo("DESC_AUTO_TEXTO_LIB_PRECO")->IsNull());
        EXPECT_FALSE(p.AutoTextoLiberacaoPreco.Botao->Enabled());
        EXPECT_TRUE(p.AutoTextoLiberacaoPreco.Edit->ReadOnly());
        // The charging kind and the flexible account follow their boxes.
        EXPECT_FALSE(p.EspecieCobranca.Edit->Enabled());
        p.chkEspecieCobranca->click();
        EXPECT_TRUE(p.EspecieCobranca.Edit->Enabled());
        EXPECT_TRUE(p.EspecieCobranca.Rotulo->Enabled());
        p.ckbContaCorrenteFlexUtiliza->click();
        EXPECT_TRUE(p.edtContaCorrenteFlexInicio->Enabled());
    });
    SemErros();
}

TEST_F(Abas, TheOrderTabShowsItsFilterGroupsInRegularType)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaPedido& p = *d.AbaPedido;
        EXPECT_EQ(p.TabSheet7->Name(), QStringLiteral("TabSheet7"));
        EXPECT_EQ(p.pgPedidos->ActivePage()->Caption(), QStringLiteral("Pedido WEB"));
        p.rgFiltroDigitacaoPedido->Font()->SetStyle(vcl::fsBold);
        d.PageControl1->SetActivePage(p.TabSheet7);
        EXPECT_FALSE(p.rgFiltroDigitacaoPedido->Font()->Style().testFlag(vcl::fsBold));
        EXPECT_FALSE(p.rgFiltroCategoriaPedido->Font()->Style().testFlag(vcl::fsBold));
    });
    SemErros();
}

} // namespace
