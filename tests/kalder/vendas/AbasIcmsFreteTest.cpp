// The tabs "ICMS" (with its suppliers per state), "Devolução Nota de Saída"
// and "Frete" of the parameters detail window: the departures of their
// lookup members, their enabling rules and the dialog that writes at once,
// through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaDevolucao.h"
#include "vendas/abas/AbaFrete.h"
#include "vendas/abas/AbaIcms.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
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

// Class name under which NoDialogo announces the supplier dialog to the driver before the click
// that opens it.
const QString kDialogo = QStringLiteral("TF_ParametrosVendaDetalheFornecedorUF");
const QString kPesquisa = QStringLiteral("TF_PesquisaGlobalXE");

// Common ground of the tests below. It seeds a small set of master data in which each refusal has
// a row that provokes it, so the literals in the tests (supplier 2, issuer 7005, account 9999 and
// so on) can be traced back to SetUp. Changing a seeded row can alter what a lookup offers and so
// break tests that do not name that row.
class Abas3 : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: the statements below use its connection, and they only update
        // vorta_ven.parametros, so the companies' parameter rows must already be there.
        VendasTest::SetUp();
        // Rows come in accepted and refused variants. Entities 702 and 705 are inactive, and
        // supplier 2, carrier 22 and agent 2 hang on them. Supplier 3 is suspended, supplier 4 and
        // agent 3 have no entity. Carrier 21 issues no transport documents. Account 1 has one cost
        // object (11) and account 4 has two (12 and 13), which decides whether the cost object is
        // filled in or chosen. Keys and visible codes differ on purpose in many tables, for
        // example expense key 81 with code 801, so a test can tell which one was stored.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.entidade (id_entidade, ativa, codigo_entidade, nome) VALUES
                (701, 1, 7001, 'Atacado Sul'), (702, 0, 7002, 'Atacado Parado'),
                (703, 1, 7003, 'Rodovia Cargas'), (704, 1, 7004, 'Armazém Geral'), (705, 0, 7005, 'Cargas Paradas');
            INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade, uf, situacao) VALUES
                (1, 'Fornecedor SP', 701, 'SP', 'A'), (2, 'Fornecedor Inativo', 702, 'MT', 'A'),
                (3, 'Fornecedor Suspenso', 701, 'PR', 'S'), (4, 'Fornecedor Sem Entidade', NULL, 'GO', 'A'),
                (5, 'Outro SP', 701, 'SP', 'A'), (6, 'Fornecedor MT', 701, 'MT', 'A');
            INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade, razao_social,
                                                  gerar_conhecimento_transporte) VALUES
                (20, 703, 'Rodovia Cargas', 1), (21, 704, 'Armazém Geral', 0), (22, 705, 'Cargas Paradas', 1);
            INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, ativa,
                                                  visivel_financeiro, possui_centro_custo) VALUES
                (1, 1001, 'ICMS a Recolher', 1, 1, 1, 1), (2, 1002, 'Conta Encerrada', 1, 0, 1, 0),
                (3, 1003, 'Conta Contábil Interna', 1, 1, 0, 0), (4, 1004, 'ICMS ST', 1, 1, 1, 1);
            INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
                (11, 'Fiscal', 1), (12, 'Comercial', 1), (13, 'Logística', 1);
            INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (1, 11), (4, 12), (4, 13);
            INSERT INTO vorta_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro,
                                           id_conta_contabil) VALUES (50, 'ICMS Mensal', 1, 1, 1);
            INSERT INTO vorta_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_estorno_comissao,
                                                      campo_modificacao, tipo_modificacao, tipo_complemento,
                                                      atualiza_titulo) VALUES
                (31, 'Abatimento', 0, 'A', 'S', 'D', 0), (32, 'Abatimento com Estorno', 1, 'A', 'S', 'D', 0),
                (33, 'Prorrogação', 0, 'D', 'S', 'D', 1);
            INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_empresa,
                                                  ativa) VALUES
                (41, '1234', 'Banco Matriz', 1, 'S'), (42, '5678', 'Banco Filial', 2, 'S'),
                (43, '9999', 'Banco Antigo', 1, 'N');
            INSERT INTO vorta_fin.especie_comissao (id_especie_comissao, descricao, nome, codigo_especie, operacao)
            VALUES (61, 'Crédito', 'Crédito Comissão', 'CR', 'C'), (62, 'Débito', 'Débito Comissão', 'DB', 'D');
            INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
            VALUES (81, 801, 'Descarga', 'C'), (82, 802, 'Pedágio', 'D');
            INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES
                (5, 'Fechamento Frete', 5), (6, 'Cobrança', 3);
            INSERT INTO vorta_fin.representante (codigo_representante, razao_social, nome_fantasia, id_entidade)
            VALUES (1, 'Agente Ativo', 'Ativo', 701), (2, 'Agente Parado', 'Parado', 702),
                   (3, 'Agente Sem Entidade', 'Sem', NULL);
            INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
                (91, 'DP', 'Duplicata');
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
    }

    // Gives a company's suppliers per state as one text ordered by state, such as "MT:6,SP:1".
    // string_agg yields null when there are no rows, and coalesce turns that into an empty text,
    // so an emptied list compares equal to "". A state stored twice would show up twice.
    std::string Estados(int empresa)
    {
        return Visto("SELECT coalesce(string_agg(uf || ':' || codigo_fornecedor, ',' ORDER BY uf), '') "
                     "FROM vorta_ven.parametros_fornecedor_uf WHERE codigo_empresa = "
            + std::to_string(empresa));
    }
};

// --- leaving a member's code edit

struct CasoSaida
{
    // Identifies the row in the test output, so it has to be unique within kSaidas and made of
    // letters and digits only, as gtest demands of parameter names.
    const char* name;
    // Path of the page to activate; nested pages are separated by a slash, as in "Frete/CT-e".
    const char* aba;
    // Field that receives the code and is read again after the exit, to be compared with
    // colunaFica.
    const char* coluna;
    // Component name by which the edit is found on the window. It need not resemble the column:
    // CONTA is edited in DBEdit85.
    const char* edit;
    const char* inicial; // SET clause for company 1 before the window opens; empty for none
    const char* codigo; // what the user leaves in the column; empty clears it
    // A text here has two effects: the message is expected during the exit, and the edit must be
    // the active control afterwards.
    const char* mensagem; // empty: none
    // Read only when there is a message. Rows without one still have to fill the position, and the
    // value given there has no effect.
    vcl::TMsgDlgType tipo;
    // True expects OnExit to raise EAbort, false expects it to return normally, even after a
    // warning.
    bool aborta; // the exit ends and keeps the user in the edit
    const char* colunaDescricao;
    const char* descricao; // the display column afterwards
    const char* colunaFica; // the parameter column afterwards ("" for null)
    // Split at the equals sign, so the expected value cannot contain one. "CONTA_COMPENSACAO_DEV="
    // with nothing after the sign expects an empty column. It is mostly used for the internal key
    // that goes with a typed code.
    const char* outra; // "COLUNA=valor" afterwards; empty for none
};

// Adds the table row to the fixture, so each case runs on the data seeded by Abas3.
class SaidaDoMembro : public Abas3, public ::testing::WithParamInterface<CasoSaida>
{
};

// Plays one table row: prepare the company's parameters, open the window, put the code in the
// column, run the exit handler and compare the columns. For
// "AnInactiveAccountOfTheCompanyIsAcceptedWhenTyped", the number 9999 goes into CONTA_BANCARIA,
// the exit returns without a message, DESCRICAO_CONTA becomes "Banco Antigo" and
// CONTA_COMPENSACAO_DEV receives key 43.
TEST_P(SaidaDoMembro, LeavingTheCodeEditDoesWhatTheMemberSays)
{
    const CasoSaida& c = GetParam();
    // Set for each case, whatever its tab, and before the window opens. The CONTA rows deal with
    // the anticipated ICMS values, whose group is hidden without the second option.
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1, utiliza_icms_st_antecipado = 1");
    // The clause goes into the statement as it stands, so it must be valid SQL on columns of
    // vorta_ven.parametros. An empty one skips the update, since SET with nothing after it would
    // be a syntax error.
    if (*c.inicial)
        exec(conn(),
            std::string("UPDATE vorta_ven.parametros SET ") + c.inicial + " WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Ativa(d, QString::fromUtf8(c.aba));
        auto* edit = Controle<vcl::TDBEdit>(d, c.edit);
        // Inside the lambda a failed ASSERT leaves only the lambda. That is enough to keep the
        // null edit from being used, and the code after Altera still runs.
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        // The value goes straight into the field instead of through key strokes, and the exit
        // handler is called by hand further down. An empty code is entered as null by Clear, not
        // as an empty text.
        if (*c.codigo)
            Campo(c.coluna)->SetAsString(QString::fromUtf8(c.codigo));
        else
            Campo(c.coluna)->Clear();
        // Has to be announced before the exit, because the message appears while OnExit is still
        // running.
        if (*c.mensagem)
            driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(c.tipo).Buttons({vcl::mbOK}));
        if (c.aborta) {
            // EAbort is the silent exception of the VCL: it stops the exit without a further error
            // box, after the member's own message has told the user why.
            EXPECT_THROW(edit->OnExit(edit), rtl::EAbort);
        } else {
            edit->OnExit(edit);
        }
        // Applies to warnings that do not abort as well. For the unknown ICMS supplier 99 the exit
        // returns normally, yet the edit must still be the active control.
        if (c.aborta || *c.mensagem) {
            EXPECT_EQ(d.ActiveControl(), edit) << "the user is back in the edit";
        }
        // Compared as text, where a null column reads as empty, so a cleared description and one
        // that was never found are both written as "" in the table.
        EXPECT_EQ(Campo(c.colunaDescricao)->AsString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromUtf8(c.colunaFica));
        if (*c.outra) {
            // split keeps empty parts, so "ESPECIE_COMISSAO_CANCELAMENTO=" still gives two
            // elements and outra[1] is an empty string, not an index out of range.
            const QStringList outra = QString::fromUtf8(c.outra).split(QLatin1Char('='));
            EXPECT_EQ(Campo(outra[0].toLatin1().constData())->AsString(), outra[1]);
        }
    });
    SemErros();
}

// Shared by three cases with different causes: code 99 does not exist, supplier 3 is suspended and
// supplier 4 has no entity. The user sees the same text for each.
const char* const kFornecedorAusente = "Fornecedor inexistente ou inativo!";
// Expected when expense 802, seeded with type 'D', is typed as unloading or delivery fee expense.
// The monitoring expense accepts the same 802.
const char* const kCredito = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";

// The members differ in what a refusal leaves behind, and the rows pin that down. Inactive
// supplier 2 keeps both code and description; instruction 32 loses both; debit expense 802 keeps
// the typed code but empties the key, so a stored 81 does not survive behind a code it no longer
// matches. Some members warn without holding the user, and an unknown agent passes without any
// message. Bringing two members to a common behaviour therefore shows up here as a failing row.
const CasoSaida kSaidas[] = {
    // "ICMS"
    {"AnActiveIcmsSupplierIsDescribed", "ICMS", "FORNECEDOR_ICMS", "DBEdit12", "", "1", "", vcl::mtError,
        false, "RAZAO_SOCIAL_FORNECEDOR_ICMS", "Fornecedor SP", "1", ""},
    {"AnUnknownIcmsSupplierIsClearedAndTheUserMayGoOn", "ICMS", "FORNECEDOR_ICMS", "DBEdit12", "", "99",
        kFornecedorAusente, vcl::mtError, false, "RAZAO_SOCIAL_FORNECEDOR_ICMS", "", "", ""},
    {"ASuspendedIcmsSupplierIsClearedAndTheUserMayGoOn", "ICMS", "FORNECEDOR_ICMS", "DBEdit12", "", "3",
        kFornecedorAusente, vcl::mtError, false, "RAZAO_SOCIAL_FORNECEDOR_ICMS", "", "", ""},
    {"AnIcmsSupplierWithoutEntityCountsAsUnknown", "ICMS", "FORNECEDOR_ICMS", "DBEdit12", "", "4",
        kFornecedorAusente, vcl::mtError, false, "RAZAO_SOCIAL_FORNECEDOR_ICMS", "", "", ""},
    {"AnIcmsSupplierWithAnInactiveEntityIsRefusedAndKept", "ICMS", "FORNECEDOR_ICMS", "DBEdit12", "", "2",
        "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ",
        vcl::mtError, true, "RAZAO_SOCIAL_FORNECEDOR_ICMS", "Fornecedor Inativo", "2", ""},
    {"AnUnknownAnticipatedAccountIsRefusedAsDeactivated", "ICMS", "CONTA", "DBEdit85", "", "7777",
        "Conta Desativada!!", vcl::mtWarning, true, "NOME_CONTA_ICMS_ANT", "", "7777", ""},
    {"AnInactiveAnticipatedAccountIsRefused", "ICMS", "CONTA", "DBEdit85", "", "1002", "Conta Desativada!!",
        vcl::mtWarning, true, "NOME_CONTA_ICMS_ANT", "Conta Encerrada", "1002", ""},
    {"AnAccountHiddenFromFinanceIsRefused", "ICMS", "CONTA", "DBEdit85", "", "1003",
        "Conta não permitida para Financeiro!!", vcl::mtWarning, true, "NOME_CONTA_ICMS_ANT",
        "Conta Contábil Interna", "1003", ""},
    {"ClearingTheAnticipatedAccountClearsItsCostObjectAndBothDescriptions", "ICMS", "CONTA", "DBEdit85",
        "conta_contabil_icmsst_ant = 1, objeto_custo_icmsst_ant = 11", "", "", vcl::mtError, false,
        "NOME_CONTA_ICMS_ANT", "", "", "NOME_OBJETO_CST_ANT="},
    {"ASpeciesIsLookedUpByItsTextCode", "ICMS", "CODIGO_ESPECIE", "DBEdit17", "", "DP", "", vcl::mtError,
        false, "DESCRICAO_ESPECIE_ICMS", "Duplicata", "DP", ""},
    // "Devolução Nota de Saída"
    {"AnAbatementInstructionIsDescribed", "Devolução Nota de Saída", "INSTRUCAO_COB_CANCELAMENTO",
        "INSTRUCAO_COB_CANCELAMENTO", "", "31", "", vcl::mtWarning, false, "DESC_CANC_COBRANCA_TITULO",
        "Abatimento", "31", ""},
    {"AnInstructionReversingTheCommissionIsRefused", "Devolução Nota de Saída", "INSTRUCAO_COB_CANCELAMENTO",
        "INSTRUCAO_COB_CANCELAMENTO", "", "32",
        "Essa instrução esta configurada para gerar estorno na comissão do agente. Favor Verifique!",
        vcl::mtWarning, true, "DESC_CANC_COBRANCA_TITULO", "", "", ""},
    {"AnInstructionThatIsNoAbatementIsRefused", "Devolução Nota de Saída", "INSTRUCAO_COB_CANCELAMENTO",
        "INSTRUCAO_COB_CANCELAMENTO", "", "33",
        "Instrução de cobrança inválida ou não cadastrada como abatimento!", vcl::mtWarning, true,
        "DESC_CANC_COBRANCA_TITULO", "", "", ""},
    {"AnUnknownCompensationAccountIsCleared", "Devolução Nota de Saída", "CONTA_BANCARIA", "DBEDT_Conta", "",
        "0000", "Conta Corrente não localizada ou não cadastrada!", vcl::mtWarning, true, "DESCRICAO_CONTA",
        "", "", "CONTA_COMPENSACAO_DEV="},
    {"AnotherCompanysAccountIsRefused", "Devolução Nota de Saída", "CONTA_BANCARIA", "DBEDT_Conta", "",
        "5678", "Conta Corrente não localizada ou não cadastrada!", vcl::mtWarning, true, "DESCRICAO_CONTA",
        "", "", "CONTA_COMPENSACAO_DEV="},
    {"AnInactiveAccountOfTheCompanyIsAcceptedWhenTyped", "Devolução Nota de Saída", "CONTA_BANCARIA",
        "DBEDT_Conta", "", "9999", "", vcl::mtWarning, false, "DESCRICAO_CONTA", "Banco Antigo", "9999",
        "CONTA_COMPENSACAO_DEV=43"},
    // Typed on a row without one: a stored species locks its edit at show.
    {"ANonCreditCommissionSpeciesKeepsItsTypedCode", "Devolução Nota de Saída", "CODIGO_ESPECIE_CREDITO",
        "codigo_especie_credito", "", "DB", "Espédie inválida ou não cadastrada como crédito!",
        vcl::mtWarning, true, "DESC_ESPECIE_CANCEL", "", "DB", "ESPECIE_COMISSAO_CANCELAMENTO="},
    {"ACreditCommissionSpeciesIsDescribed", "Devolução Nota de Saída", "CODIGO_ESPECIE_CREDITO",
        "codigo_especie_credito", "", "CR", "", vcl::mtWarning, false, "DESC_ESPECIE_CANCEL",
        "Crédito Comissão", "CR", ""},
    // "Frete"
    {"ADebitUnloadingExpenseGivesTheCreditOnlyMessage", "Frete/Fechamento Frete de Venda",
        "CODIGO_DESPESA_DESCARGA", "edtDespesaDescarga", "sequencial_tipo_despesa_descar = 81", "802",
        kCredito, vcl::mtWarning, true, "DESCRICAO_DESPESA_DESCARGA", "", "802",
        "SEQUENCIAL_TIPO_DESPESA_DESCAR="},
    {"ACreditUnloadingExpenseKeepsItsKey", "Frete/Fechamento Frete de Venda", "CODIGO_DESPESA_DESCARGA",
        "edtDespesaDescarga", "", "801", "", vcl::mtWarning, false, "DESCRICAO_DESPESA_DESCARGA", "Descarga",
        "801", "SEQUENCIAL_TIPO_DESPESA_DESCAR=81"},
    {"ADebitDeliveryFeeExpenseGivesTheCreditOnlyMessage", "Frete/Fechamento Frete de Venda",
        "CODIGO_DESPESA_TAXA_ENTREGA", "edtDespesaTaxaEntrega", "taxa_entrega_setor = 1", "802", kCredito,
        vcl::mtWarning, true, "DESCRICAO_DESPESA_TAXA_ENTREGA", "", "802", "DESPESA_TAXA_ENTREGA="},
    {"AnAutoTextOfAnotherProcessIsRefused", "Frete/Fechamento Frete de Venda", "ID_AUTO_TEXTO_LOGISTICA",
        "edtAutoTextoEmail", "", "6",
        "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo "
        "Logística.",
        vcl::mtWarning, true, "DESC_AUTO_TEXTO_EMAIL", "", "6", ""},
    {"ALogisticsAutoTextIsDescribed", "Frete/Fechamento Frete de Venda", "ID_AUTO_TEXTO_LOGISTICA",
        "edtAutoTextoEmail", "", "5", "", vcl::mtWarning, false, "DESC_AUTO_TEXTO_EMAIL", "Fechamento Frete",
        "5", ""},
    {"AnUnknownComplementExpenseNamesItsLabel", "Frete/Fechamento Frete de Venda", "CODIGO_DESPESA_FRETE",
        "Edit_TipoDespesaComplemento", "validar_frete_prev_realizado = 1", "999",
        "Tipo Tipo Despesa Complemento inválido ou não cadastrado.", vcl::mtWarning, true,
        "DESCRICAO_DESPESA_FRETE", "", "999", "TIPO_DESPESA_COMPLEMENTO="},
    {"AnIssuerThatIssuesNoTransportDocumentsWarnsAndLetsTheUserLeave", "Frete/CT-e", "CODIGO_EMITENTE",
        "edtEmitente", "", "7004", "ATENÇÃO! Emitente não localizado, por favor verifique!", vcl::mtWarning,
        false, "RAZAO_EMITENTE", "", "7004", ""},
    {"AnInactiveIssuerIsRefused", "Frete/CT-e", "CODIGO_EMITENTE", "edtEmitente", "", "7005",
        "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ",
        vcl::mtError, true, "RAZAO_EMITENTE", "Cargas Paradas", "7005", ""},
    {"AnIssuerIsDescribed", "Frete/CT-e", "CODIGO_EMITENTE", "edtEmitente", "", "7003", "", vcl::mtWarning,
        false, "RAZAO_EMITENTE", "Rodovia Cargas", "7003", ""},
    {"AnInstructionOutsideTheFilterWarnsAndKeepsTheCode", "Frete/CT-e", "CODIGO_INSTRUCAO_COBRANCA",
        "edtInstrucaoCobranca", "", "31", "Instrução de Cobrança inválida ou não cadastrada.", vcl::mtWarning,
        false, "DESC_INSTRUCAO_COBRANCA", "", "31", ""},
    {"ClearingThePayableLocalCompanyShowsTheTitlesCompany", "Frete/Entradas - CTRC/Títulos a Pagar",
        "CODIGO_EMPRESA_LOCAL", "edtEmpresaLocal", "codigo_empresa_local = 2", "", "", vcl::mtWarning, false,
        "EMPRESA_LOCAL", "A Empresa Local será a mesma do título", "", ""},
    {"ClearingTheReceivableLocalCompanyShowsTheTitlesCompany", "Frete/Saídas - CTRC/Título a Receber",
        "CODIGO_EMPRESA_LOCAL_RECEBER", "edtEmpresaLocalReceber", "codigo_empresa_local_receber = 2", "", "",
        vcl::mtWarning, false, "EMPRESA_LOCAL_RECEBER", "A Empresa Local será a mesma do título", "", ""},
    {"AReceivableLocalCompanyIsDescribed", "Frete/Saídas - CTRC/Título a Receber",
        "CODIGO_EMPRESA_LOCAL_RECEBER", "edtEmpresaLocalReceber", "", "2", "", vcl::mtWarning, false,
        "EMPRESA_LOCAL_RECEBER", "Frigorífico Filial", "2", ""},
    {"AnAgentWithoutEntityIsAcceptedWithoutName", "Frete/Saídas - CTRC/Título a Receber",
        "CODIGO_AGENTE_RECEBER_FRETE", "edtAgenteReceberFrete", "", "3", "", vcl::mtError, false,
        "NOME_AGENTE_RECEBER_FRETE", "", "3", ""},
    {"AnUnknownAgentIsAcceptedWithoutName", "Frete/Saídas - CTRC/Título a Receber",
        "CODIGO_AGENTE_RECEBER_FRETE", "edtAgenteReceberFrete", "", "99", "", vcl::mtError, false,
        "NOME_AGENTE_RECEBER_FRETE", "", "99", ""},
    {"AnInactiveAgentIsRefusedAndKept", "Frete/Saídas - CTRC/Título a Receber", "CODIGO_AGENTE_RECEBER_FRETE",
        "edtAgenteReceberFrete", "", "2",
        "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ",
        vcl::mtError, true, "NOME_AGENTE_RECEBER_FRETE", "Agente Parado", "2", ""},
    {"AMonitoringExpenseKeepsItsKey", "Frete/Fechamento Frete de Venda", "CODIGO_DESPESA",
        "edtDespesaMonitoramento", "", "802", "", vcl::mtWarning, false, "DESCRICAO_DESPESA", "Pedágio",
        "802", "SEQUENCIAL_TIPO_DESPESA=82"},
};
// Turns each row into a test of its own, with SetUp run anew. A new case needs nothing more than a
// new row in kSaidas.
INSTANTIATE_TEST_SUITE_P(Abas3, SaidaDoMembro, ::testing::ValuesIn(kSaidas), testsupport::CaseName());

// --- "ICMS"

TEST_F(Abas3, ACommitmentWhoseAccountHasOneCostObjectFillsAndLocksIt)
{
    // Set before opening, since the caption checked first depends on it. The chain under test then
    // runs from commitment 50 to its account 1, and from there to the only cost object linked to
    // that account, 11.
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaIcms& icms = *d.AbaIcms;
        EXPECT_EQ(icms.EmpenhoIcms.Rotulo->Caption(), QStringLiteral("Conta Contábil"));
        Ativa(d, QStringLiteral("ICMS"));
        icms.EmpenhoIcms.Edit->SetFocus();
        Campo("EMPENHO_ICMS")->SetAsFloat(50);
        // This exit alone has to fill the commitment's description, the cost object and the cost
        // object's description; the test writes nothing but the code 50.
        icms.EmpenhoIcms.Edit->OnExit(icms.EmpenhoIcms.Edit);
        EXPECT_EQ(Campo("DESCRICAO_EMPENHO_ICMS")->AsString(), QStringLiteral("ICMS Mensal"));
        EXPECT_EQ(Campo("OBJETO_CUSTO_ICMS")->AsInteger(), 11);
        EXPECT_EQ(Campo("DESCRICAO_OBJETO_ICMS")->AsString(), QStringLiteral("Fiscal"));
        // With a single cost object there is nothing to choose, so both ways of changing it,
        // typing and searching, are closed. Account 4 in the next test has two objects and leaves
        // the button enabled.
        EXPECT_FALSE(icms.ObjetoCustoIcms.Edit->Enabled());
        EXPECT_FALSE(icms.ObjetoCustoIcms.Botao->Enabled());
    });
    SemErros();
}

// Account 4 is linked to objects 12 and 13. Object 11, also active but linked only to account 1,
// must not be offered.
TEST_F(Abas3, TheAnticipatedCostObjectLookupOffersOnlyTheAccountsObjects)
{
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 1, utiliza_icms_st_antecipado = 1");
    // The account comes from the stored row instead of being typed, so the state of the lookup
    // button must already be right when the window shows the row.
    exec(conn(), "UPDATE vorta_ven.parametros SET conta_contabil_icmsst_ant = 4 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaIcms& icms = *d.AbaIcms;
        EXPECT_TRUE(icms.gbIcmsStAntecipado->Visible());
        Ativa(d, QStringLiteral("ICMS"));
        ASSERT_TRUE(icms.ObjetoCustoAntecipado.Botao->Enabled()) << "two cost objects: the user chooses";
        QStringList oferecidos;
        // Comes before the click, because the search opens and is answered within Clica. The list
        // receives what the search offered, the second argument says what to pick.
        Escolhe(&oferecidos, QStringLiteral("Logística"));
        Clica(icms.ObjetoCustoAntecipado.Botao);
        // Not sorted first, so the order of the offer is checked along with its content.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Comercial"), QStringLiteral("Logística")}));
        EXPECT_EQ(Campo("OBJETO_CUSTO_ICMSST_ANT")->AsInteger(), 13);
        EXPECT_EQ(Campo("NOME_OBJETO_CST_ANT")->AsString(), QStringLiteral("Logística"));
    });
    SemErros();
}

// The first opening runs on the configuration as seeded, the second after the chart option has
// changed. The anticipated group depends on one option, the captions on the other.
TEST_F(Abas3, TheAnticipatedGroupIsHiddenWithoutTheOptionAndCaptionsFollowTheChart)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_FALSE(d.AbaIcms->gbIcmsStAntecipado->Visible());
        EXPECT_EQ(d.AbaIcms->EmpenhoIcms.Rotulo->Caption(), QStringLiteral("Empenho"));
        EXPECT_EQ(d.AbaFrete->EmpenhoFrete.Rotulo->Caption(), QStringLiteral("Empenho"));
        EXPECT_EQ(d.AbaFrete->EmpenhoReceberFora.Rotulo->Caption(), QStringLiteral("Empenho Fora do Estado"));
    });
    // Changed between two openings, so the new captions are checked on a window opened afterwards.
    // Value 2 leads to the account wording just as value 1 does in the commitment test above.
    exec(conn(), "UPDATE vorta.config_vorta SET plano_contas_unificado = 2");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(d.AbaFrete->EmpenhoFrete.Rotulo->Caption(), QStringLiteral("Conta Contábil"));
        EXPECT_EQ(d.AbaFrete->EmpenhoReceberDentro.Rotulo->Caption(),
            QStringLiteral("Conta Contábil Dentro do Estado"));
    });
    SemErros();
}

// The three controls form a chain: the anticipated value allows the separate title, and the
// separate title shows the due day. Unticking the first must run through to the end of the chain,
// in the data as well as on screen.
TEST_F(Abas3, UntickingTheAnticipatedValueClearsTheSeparateTitleAndHidesItsDays)
{
    exec(conn(), "UPDATE vorta.config_vorta SET utiliza_icms_st_antecipado = 1");
    exec(conn(),
        "UPDATE vorta_ven.parametros SET inclui_icms_antecipado_receber = 1, gerar_titulo_receber_separado = "
        "1, "
        "dia_vencimento_titulo = 15 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaIcms& icms = *d.AbaIcms;
        Ativa(d, QStringLiteral("ICMS"));
        EXPECT_TRUE(icms.DBCheckBox68->Enabled());
        EXPECT_TRUE(icms.edtDiasVencimento->Visible());
        // The row starts with the value on, so one click turns it off and sets off the chain as a
        // user's click would.
        icms.DBcheckIncluiICMSAntecipado->click();
        // Read as text to tell a stored 0 from null, which a comparison as integer might not do.
        // The due day, in contrast, is expected to become null and not 0.
        EXPECT_EQ(Campo("GERAR_TITULO_RECEBER_SEPARADO")->AsString(), QStringLiteral("0"));
        EXPECT_FALSE(icms.DBCheckBox68->Enabled());
        EXPECT_FALSE(icms.DBCheckBox68->Checked());
        EXPECT_FALSE(icms.edtDiasVencimento->Visible());
        EXPECT_FALSE(icms.lblDiasVencimento->Visible());
        EXPECT_TRUE(Campo("DIA_VENCIMENTO_TITULO")->IsNull());
    });
    SemErros();
}

// Counterpart of the test above, with a row whose values disagree: the anticipated value is off,
// yet a separate title and day 15 are stored. The clearing belongs to the user's click; merely
// showing such a row must leave 1 and 15 as they are, or opening the window would alter data
// nobody touched.
TEST_F(Abas3, ShowingARowChangesNoneOfTheAnticipatedTitleValues)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET inclui_icms_antecipado_receber = 0, gerar_titulo_receber_separado = "
        "1, "
        "dia_vencimento_titulo = 15 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The box is disabled because the anticipated value is off, while the day stays visible
        // because the separate title is still stored as 1. Each control follows its own condition.
        EXPECT_FALSE(d.AbaIcms->DBCheckBox68->Enabled());
        EXPECT_TRUE(d.AbaIcms->edtDiasVencimento->Visible());
        EXPECT_EQ(Campo("GERAR_TITULO_RECEBER_SEPARADO")->AsInteger(), 1);
        EXPECT_EQ(Campo("DIA_VENCIMENTO_TITULO")->AsInteger(), 15);
    });
    SemErros();
}

// --- the suppliers per state

class FornecedorUF : public Abas3
{
protected:
    // Gives company 1 the state SP with supplier 1, and company 2 the state MT with supplier 6.
    // The second row is there to catch any query or deletion that forgets to restrict itself to
    // the company.
    void SetUp() override
    {
        // The parent seeds the suppliers 1 and 6 that the rows below refer to, so it has to come
        // first.
        Abas3::SetUp();
        exec(conn(),
            "INSERT INTO vorta_ven.parametros_fornecedor_uf VALUES "
            "(nextval('vorta_ven.seq_parametros_fornecedor_uf'), "
            "1, 'SP', 1), (nextval('vorta_ven.seq_parametros_fornecedor_uf'), 2, 'MT', 6)");
    }
    // Runs `corpo` in the dialog opened from the tab.
    void NoDialogo(
        const std::function<void(TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF&)>&
            corpo)
    {
        // Works in two layers. The outer body opens the parameters window for company 1 and
        // registers the inner one, which runs once the click has opened the dialog. Both windows
        // are alive while corpo runs, so a test may change the parameters window and watch the
        // dialog react.
        Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            driver().ExpectModal(kDialogo, [&](TForm& f) {
                // Casting to a reference raises bad_cast if another form turns up, so corpo never
                // receives a dialog of the wrong type.
                auto& dialogo = dynamic_cast<kalder::TF_ParametrosVendaDetalheFornecedorUF&>(f);
                corpo(d, dialogo);
                // Ends the modal state. An ASSERT failing in corpo returns only from corpo, so
                // this line is still reached and the dialog does not stay open. Cancelling takes
                // nothing back that the dialog has already written, as the tests confirm by
                // reading the table afterwards.
                f.SetModalResult(vcl::mrCancel);
            });
            // Must follow ExpectModal, because the dialog opens within this click.
            Clica(d.AbaIcms->b_configurarUF);
        });
    }
};

// Only the SP row of company 1 may appear; a count of 2 would mean that company 2's MT had slipped
// in. The supplier's name in the row comes from the supplier table, as the seeded row holds only
// its code.
TEST_F(FornecedorUF, TheDialogShowsTheCompanysStatesAndOnlyItsExit)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Fornecedores por UF"));
        EXPECT_FALSE(f.B_Visualiza->Visible());
        EXPECT_FALSE(f.B_Imprime->Visible());
        EXPECT_FALSE(f.B_Envia->Visible());
        EXPECT_TRUE(f.B_Sair->Visible());
        ASSERT_EQ(f.Q_parametros_uf->RecordCount(), 1);
        EXPECT_EQ(f.Q_parametros_uf->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
            QStringLiteral("Fornecedor SP"));
    });
    SemErros();
}

// Follows the offer as it shrinks. With SP taken, suppliers 2, 3 and 6 are offered. Choosing 6
// takes MT, which also removes 2, so the second search offers only 3 from PR.
TEST_F(FornecedorUF, AStateAlreadyConfiguredIsNotOfferedAndAChoiceIsWrittenAtOnce)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("6"));
        Clica(f.btnAdiciona);
        // Sorted as text, because this check is about which suppliers are offered and not about
        // their order. Suspended supplier 3 and supplier 2 with its inactive entity are part of
        // the offer.
        oferecidos.sort();
        // SP is taken; a supplier without an entity is never offered; another
        // company's MT does not count.
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("2,3,6"));
        // Read from the table while the dialog is still open, and followed by a check that no
        // transaction is pending: the row does not wait for the parameters window to be saved.
        EXPECT_EQ(Estados(1), "MT:6,SP:1") << "committed at once";
        EXPECT_FALSE(DBXConnection().InTransaction());
        EXPECT_EQ(f.Q_parametros_uf->RecordCount(), 2);
        // Emptied before reuse, so the next comparison can only see what the second search
        // offered.
        oferecidos.clear();
        Escolhe(&oferecidos, QStringLiteral("3"));
        Clica(f.btnAdiciona);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("3")});
    });
    SemErros();
    EXPECT_EQ(Estados(1), "MT:6,PR:3,SP:1") << "abandoning the row keeps the list";
}

// The offer is computed when the search opens, so it can be out of date by the time the user
// picks. The state has to be checked again when the row is saved, and the row that came first
// wins.
TEST_F(FornecedorUF, AStateTakenMeanwhileByAnotherWorkstationCannotBeSavedTwice)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        // The callback plays the other workstation: it stores MT with supplier 2 after MT has been
        // offered and before the choice of supplier 6 is saved. The offer itself is of no interest
        // here, hence the null list.
        Escolhe(nullptr, QStringLiteral("6"), [this] {
            exec(conn(), "INSERT INTO vorta_ven.parametros_fornecedor_uf VALUES (900, 1, 'MT', 2)");
        });
        driver().ExpectMessage(Message(
            QStringLiteral("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"))
                                   .Icon(vcl::mtError));
        Clica(f.btnAdiciona);
        // The two rows are SP and the other workstation's MT, not the rejected one. Together with
        // the browse state this shows that the failed insertion was dropped and the list brought
        // up to date.
        EXPECT_EQ(f.Q_parametros_uf->RecordCount(), 2) << "the list read again";
        EXPECT_EQ(f.Q_parametros_uf->State(), data::dsBrowse);
    });
    SemErros();
    EXPECT_EQ(Estados(1), "MT:2,SP:1");
}

// Goes to the dataset directly, bypassing the search, to reach the rule that guards the row
// itself: supplier 6 belongs to MT, the row says GO, and the message has to name both states.
TEST_F(FornecedorUF, ASupplierOfAnotherStateIsRefused)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        data::TFDQuery* q = f.Q_parametros_uf;
        q->Append();
        q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(6);
        q->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("GO"));
        driver().ExpectMessage(Message(
            QStringLiteral("UF escolhida GO é diferente da UF MT do Fornecedor! Por Favor Verifique!"))
                                   .Icon(vcl::mtError));
        // The refusal comes from Post, so it applies to whatever fills the row, not only to the
        // button.
        EXPECT_THROW(q->Post(), rtl::EAbort);
        // A refused Post leaves the new row unsaved in the dataset; it is discarded here, before
        // the dialog closes.
        q->Cancel();
    });
    SemErros();
    EXPECT_EQ(Estados(1), "SP:1");
}

// Supplier 2 is from MT, which company 1 has not configured, so the search offers it. Its inactive
// entity is noticed only once it has been chosen, and SP must remain the only stored state.
TEST_F(FornecedorUF, AnInactiveSupplierIsRefusedAndNothingIsWritten)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe&, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        Escolhe(nullptr, QStringLiteral("2"));
        driver().ExpectMessage(
            Message(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                   "Verificar o Cadastro de Entidades! "))
                .Icon(vcl::mtError));
        Clica(f.btnAdiciona);
    });
    SemErros();
    EXPECT_EQ(Estados(1), "SP:1");
}

// Takes the delete button through a "no", a prohibition and a "yes", reading the table after each
// step. The prohibitions are flags on the parameters window that the dialog obeys at the moment of
// the click, which is why they can be switched while it is open.
TEST_F(FornecedorUF, DeletingAsksAndProhibitionsRefuseFirst)
{
    NoDialogo([&](TF_ParametrosVendaDetalhe& d, kalder::TF_ParametrosVendaDetalheFornecedorUF& f) {
        const QString pergunta = QStringLiteral("Deseja Realmente excluir este fornecedor?");
        // The second argument is the answer the driver gives. Answering no must leave SP in place.
        driver().ExpectMessage(Message(pergunta, vcl::mrNo).Buttons({vcl::mbYes, vcl::mbNo}));
        Clica(f.btnExcluir);
        EXPECT_EQ(Estados(1), "SP:1");
        d.NO_Insert = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(f.btnAdiciona);
        // Only the prohibition is announced for the next click, not the question: the user must
        // not be asked to confirm something that would then be refused.
        d.NO_Delete = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
        Clica(f.btnExcluir);
        EXPECT_EQ(Estados(1), "SP:1");
        // Only the deletion is allowed again. NO_Insert stays on, which shows that the two
        // prohibitions do not affect each other.
        d.NO_Delete = false;
        driver().ExpectMessage(Message(pergunta, vcl::mrYes));
        Clica(f.btnExcluir);
        EXPECT_EQ(Estados(1), "");
    });
    SemErros();
    // Deleting the last state of company 1 must not touch company 2.
    EXPECT_EQ(Estados(2), "MT:6");
}

// --- "Devolução Nota de Saída"

TEST_F(Abas3, TheWriteOffTypeIsShownOnlyWithTheAbatementAndKeepsItsCode)
{
    // Both the option and a code are stored, so the edit starts visible and there is a value that
    // could be lost when it is hidden.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET abatimento_titulo_devolucao = 1, codigo_baixa_devolucao = 1 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaDevolucao& dev = *d.AbaDevolucao;
        EXPECT_TRUE(dev.BaixaDevolucao.Edit->Visible());
        dev.DBCheckBox16->click();
        EXPECT_FALSE(dev.BaixaDevolucao.Edit->Visible());
        EXPECT_FALSE(dev.BaixaDevolucao.Rotulo->Visible());
        // Hiding does not clear here, unlike the anticipated title and the delivery fee, where
        // turning the option off empties the values.
        EXPECT_EQ(Campo("CODIGO_BAIXA_DEVOLUCAO")->AsInteger(), 1);
    });
    SemErros();
}

// Checks the lookup on its own, without the window. It returns the account's key, or 0 when
// nothing matches. Number 9999 gives 43 although that account is inactive; 1234 belongs to company
// 1 and gives 0 for company 2; a number containing quotes is compared as plain text and matches no
// account.
TEST_F(Abas3, TheCompensationAccountIsLookedUpByTheCompanyAndTheNumberAsTyped)
{
    EXPECT_EQ(kalder::retornaContaCorrente(&app(), 1, QStringLiteral("9999")), 43);
    EXPECT_EQ(kalder::retornaContaCorrente(&app(), 2, QStringLiteral("1234")), 0);
    EXPECT_EQ(kalder::retornaContaCorrente(&app(), 1, QStringLiteral("1234' OR '1'='1")), 0);
}

// --- "Frete"

TEST_F(Abas3, TheCteGroupFollowsItsBoxAndKeepsItsValues)
{
    // A model is stored along with the option, so the test can see whether switching the group off
    // loses it.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET utiliza_cte = 1, modelo_cte = '57' WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFrete& frete = *d.AbaFrete;
        EXPECT_TRUE(frete.GroupBox25->Enabled());
        // On opening, the page control must stand on the incoming documents.
        EXPECT_EQ(frete.pcFreteCtrc->ActivePage(), d.Aba(QStringLiteral("Frete/Entradas - CTRC")));
        // The first click disables the group and leaves the model 57 in the row; the second
        // enables it again, so a user who unticks the box by mistake has nothing to enter anew.
        frete.chkUtilizaCte->click();
        EXPECT_FALSE(frete.GroupBox25->Enabled());
        EXPECT_EQ(Campo("MODELO_CTE")->AsString(), QStringLiteral("57"));
        frete.chkUtilizaCte->click();
        EXPECT_TRUE(frete.GroupBox25->Enabled());
    });
    SemErros();
}

// The check governs edits, buttons, a description and a further box together. Turning it off greys
// them out but keeps category 7 and the complement expense, in contrast to the delivery fee below.
TEST_F(Abas3, ThePlannedFreightCheckEnablesItsFieldsAndClearsNothing)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET validar_frete_prev_realizado = 1, categoria_entrada_frete = 7, "
        "tipo_despesa_complemento = 81 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFrete& frete = *d.AbaFrete;
        EXPECT_TRUE(frete.CategoriaEntradaFrete.Edit->Enabled());
        EXPECT_EQ(frete.CategoriaEntradaFrete.Edit->Color(), vcl::clWindow);
        EXPECT_TRUE(frete.DespesaComplemento.Botao->Enabled());
        EXPECT_TRUE(frete.chkAprovarFreteDivergente->Enabled());
        frete.chkValidarFretePrevRealizado->click();
        // The casts bring the different control classes to one pointer type, which the braced list
        // needs for its element type to be deduced. The control's name in the message tells which
        // of them failed.
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(frete.CategoriaEntradaFrete.Edit),
                 static_cast<vcl::TControl*>(frete.CategoriaEntradaFrete.Botao),
                 static_cast<vcl::TControl*>(frete.DespesaComplemento.Edit),
                 static_cast<vcl::TControl*>(frete.DespesaComplemento.Texto),
                 static_cast<vcl::TControl*>(frete.chkAprovarFreteDivergente)})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(frete.DespesaComplemento.Edit->Color(), vcl::clBtnFace);
        EXPECT_EQ(Campo("CATEGORIA_ENTRADA_FRETE")->AsInteger(), 7);
        // The parameter column stores key 81, whereas this field shows the expense's code, 801.
        EXPECT_EQ(Campo("CODIGO_DESPESA_FRETE")->AsInteger(), 801);
    });
    // Opens the window a second time. The click above was never stored, so the row still has the
    // check on and the fields must start enabled again.
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Shown again from the row, still on.
        EXPECT_TRUE(d.AbaFrete->DespesaComplemento.Edit->Enabled());
    });
    SemErros();
}

// Here the option clears for good: code, description and key all become null on the click, and
// ticking the box again gives back only the right to type.
TEST_F(Abas3, TurningTheDeliveryFeeOffWhileEditingEmptiesItsValuesForGood)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET taxa_entrega_setor = 1, despesa_taxa_entrega = 81 "
        "WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFrete& frete = *d.AbaFrete;
        // This member is locked by making the edit read-only, not by disabling it, so the test
        // looks at ReadOnly for the edit and at Enabled only for the button.
        EXPECT_FALSE(frete.DespesaTaxaEntrega.Edit->ReadOnly());
        EXPECT_EQ(Campo("DESCRICAO_DESPESA_TAXA_ENTREGA")->AsString(), QStringLiteral("Descarga"));
        frete.chkTaxaEntregaSetor->click();
        EXPECT_TRUE(frete.DespesaTaxaEntrega.Edit->ReadOnly());
        EXPECT_EQ(frete.DespesaTaxaEntrega.Edit->Color(), vcl::clBtnFace);
        EXPECT_FALSE(frete.DespesaTaxaEntrega.Botao->Enabled());
        // The key is checked along with the two fields the user sees; were it left at 81, the row
        // would still point to an expense that the window shows as empty.
        for (const char* coluna :
            {"CODIGO_DESPESA_TAXA_ENTREGA", "DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA"})
            EXPECT_TRUE(Campo(coluna)->IsNull()) << coluna;
        frete.chkTaxaEntregaSetor->click();
        EXPECT_FALSE(frete.DespesaTaxaEntrega.Edit->ReadOnly());
        EXPECT_TRUE(Campo("CODIGO_DESPESA_TAXA_ENTREGA")->IsNull()) << "the values do not come back";
    });
    SemErros();
}

TEST_F(Abas3, ChoosingAnIssuerPutsTheFocusInItsEditAndDescribesIt)
{
    // Switches the option on because the CT-e group is disabled without it, as the group's own
    // test above shows.
    exec(conn(), "UPDATE vorta_ven.parametros SET utiliza_cte = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFrete& frete = *d.AbaFrete;
        Ativa(d, QStringLiteral("Frete/CT-e"));
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("7003"));
        Clica(frete.Emitente.Botao);
        oferecidos.sort();
        // Issuer 7004 is missing because its carrier issues no transport documents. Issuer 7005 is
        // offered despite its inactive entity; the refusal for it comes when the edit is left, as
        // a row of kSaidas shows.
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("7003,7005"));
        EXPECT_EQ(Campo("RAZAO_EMITENTE")->AsString(), QStringLiteral("Rodovia Cargas"));
        // The click went to the button, but the focus must end up in the edit, with the issuer's
        // name already filled in from the chosen code.
        EXPECT_EQ(d.ActiveControl(), frete.Emitente.Edit);
    });
    SemErros();
}

} // namespace
