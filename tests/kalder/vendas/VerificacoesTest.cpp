// The checks of a parameters row's save, run on company 1's row of the list.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/ParametrosVendaEscritas.h"
#include "vendas/ParametrosVendaVerificacoes.h"
#include "vendas/U_ParametrosVenda.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using kalder::TContextoVerificacao;
using kalder::TEscritasGravacao;
using testsupport::Message;
using vendastest::VendasTest;

using Colunas = std::vector<std::pair<const char*, rtl::Variant>>;

const rtl::Variant kNulo = rtl::Variant::Null();

class Verificacoes : public VendasTest
{
protected:
    void SetUp() override
    {
        VendasTest::SetUp();
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa) VALUES (50, 0), (51, 1);
            INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
            VALUES (1, 10, 'Descarga', 'C'), (2, 20, 'Multa', 'D');
            INSERT INTO vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, codigo_motivo_bloqueio, descricao, tipo, ativo)
            VALUES (1, 5, 'Avaria', 'L', 1);
            INSERT INTO vorta_pcp.setor_industria (id_setor_industria, codigo_setor, descricao, ativo)
            VALUES (1, 3, 'Expedição', 1);
            INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES (7, 'Multi CTe');
            INSERT INTO vorta_fin.cliente (codigo_cliente, ativo_safe_trace) VALUES (1, 1), (2, 1), (3, 0);
        )SQL");
        linha_ = ListaEm(1)->MainTable;
        linha_->Edit();
        // What every row of the tables needs to pass the steps it does not test.
        Define({{"CODIGO_BAIXA_CANCELAMENTO_NOTA", 1.0}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 1.0}});
    }
    // The list read again, standing on company 1's row in edit.
    void SetUp2()
    {
        linha_ = ListaEm(1)->MainTable;
        linha_->Edit();
        Define({{"CODIGO_BAIXA_CANCELAMENTO_NOTA", 1.0}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 1.0}});
    }
    void TearDown() override
    {
        if (linha_ && linha_->State() != data::dsBrowse)
            linha_->Cancel();
        VendasTest::TearDown();
    }

    void Define(const Colunas& colunas)
    {
        for (const auto& [coluna, valor] : colunas)
            linha_->FieldByName(QString::fromUtf8(coluna))->SetValue(valor);
    }
    // The step that refused (0: the save goes on).
    int Verifica(TContextoVerificacao& contexto)
    {
        int recusou = 0;
        try {
            kalder::VerificaParametrosVenda(contexto, kalder::CatalogoVerificacoes(), &recusou);
        } catch (const rtl::EAbort&) {
            EXPECT_NE(recusou, 0);
        }
        return recusou;
    }
    TContextoVerificacao Contexto(vcl::TForm* janela = nullptr)
    {
        TContextoVerificacao c(*linha_, janela, escritas_);
        // The billing method is the shared check's; the test stands in for it.
        c.CalculoFaturamentoMetodoM = [this] { return metodoM_; };
        // The list's observation of the automatic blocking, as it stands.
        observacao_ = kalder::ConsultaXE(global(), QStringLiteral("SELECT 'Bloquear' OBSERVACAO FROM dual"));
        observacao_->Open();
        c.Q_ObservacaoBloqueioDevolucao = observacao_.get();
        return c;
    }
    QString Texto(const char* coluna) { return linha_->FieldByName(QString::fromUtf8(coluna))->AsString(); }
    bool Nulo(const char* coluna) { return linha_->FieldByName(QString::fromUtf8(coluna))->IsNull(); }

    data::TFDQuery* linha_ = nullptr;
    TEscritasGravacao escritas_;
    bool metodoM_ = false;
    std::unique_ptr<data::TFDQuery> observacao_;
};

// One row of the table: the columns set, the database's state, and the step
// that refuses with its message and box (step 0: the row passes).
struct Caso
{
    const char* name;
    Colunas colunas;
    int passo;
    const char* mensagem;
    vcl::TMsgDlgType icone = vcl::mtError;
    int plano = 0;
    const char* sql = "";
};

class Passos : public Verificacoes, public testing::WithParamInterface<Caso>
{
};

TEST_P(Passos, RefusesWithTheStepsMessageOrPasses)
{
    const Caso& caso = GetParam();
    if (*caso.sql)
        exec(conn(), caso.sql);
    Define(caso.colunas);
    if (caso.passo)
        driver().ExpectMessage(Message(QString::fromUtf8(caso.mensagem)).Icon(caso.icone));
    TContextoVerificacao c = Contexto();
    c.PlanoContasUnificado = caso.plano;
    EXPECT_EQ(Verifica(c), caso.passo);
}

const char* const kRomaneio
    = "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0";
const char* const kSerieEntrada
    = "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!";
const char* const kSerieSaida
    = "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!";
const char* const kIcmsSt
    = "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado "
      "estiver preenchido, os demais também deverão conter valores! ";
const char* const kEmpenhoIcms
    = "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário "
      "configurá-la no cadastro de Plano de Contas! ";
const char* const kCredito = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";
const char* const kMultiApi = "API Integração Multi CTe não localizada. Por favor verifique.";

const Caso kCasos[] = {
    {"s01_days_0", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 0.0}}, 1, kRomaneio},
    {"s01_days_null", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", kNulo}}, 1, kRomaneio},
    {"s01_days_negative", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", -1.0}}, 1, kRomaneio},
    {"s01_days_1_passes", {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 1.0}}, 0, ""},
    {"s01_first_failing_is_reported",
        {{"LIMITA_DATA_ROMANEIO", 1.0}, {"DIAS_DATA_ROMANEIO", 0.0}, {"SERIE_NFE_ENT_PRODUTOR_RURAL", "919"},
            {"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}},
        1, kRomaneio},
    {"s05_series_919", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "919"}}, 5, kSerieEntrada},
    {"s05_series_970", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "970"}}, 5, kSerieEntrada},
    {"s05_series_920_passes", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "920"}}, 0, ""},
    {"s05_series_969_passes", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", "969"}}, 0, ""},
    {"s05_series_empty_passes", {{"SERIE_NFE_ENT_PRODUTOR_RURAL", kNulo}}, 0, ""},
    {"s06_series_919", {{"SERIE_NFE_SAI_PRODUTOR_RURAL", "919"}}, 6, kSerieSaida},
    {"s06_series_970", {{"SERIE_NFE_SAI_PRODUTOR_RURAL", "970"}}, 6, kSerieSaida},
    {"s12_start_tag_only", {{"DADOS_ADICIONAIS_DANFE", "a <inicio_trecho_consumidor_final> b"}}, 12,
        kalder::kMensagemTrechoConsumidorFinal, vcl::mtWarning},
    {"s12_end_before_start",
        {{"DADOS_ADICIONAIS_DANFE", "<final_trecho_consumidor_final> x <inicio_trecho_consumidor_final>"}},
        12, kalder::kMensagemTrechoConsumidorFinal, vcl::mtWarning},
    {"s12_end_tag_only_passes", {{"DADOS_ADICIONAIS_DANFE", "a <final_trecho_consumidor_final>"}}, 0, ""},
    {"s28_species_missing",
        {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 10.0}, {"CODIGO_ESPECIE_ANT", kNulo}}, 28, kIcmsSt},
    {"s28_all_empty_passes",
        {{"EMPRESA_LOCAL_ICMSST_ANT", kNulo}, {"CONTA", kNulo}, {"CODIGO_ESPECIE_ANT", kNulo}}, 0, ""},
    {"s29_separate_chart_needs_cost_object",
        {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 10.0}, {"CODIGO_ESPECIE_ANT", "DP"},
            {"OBJETO_CUSTO_ICMSST_ANT", kNulo}},
        29, kIcmsSt},
    {"s29_unified_chart_skips",
        {{"EMPRESA_LOCAL_ICMSST_ANT", 1.0}, {"CONTA", 10.0}, {"CODIGO_ESPECIE_ANT", "DP"},
            {"OBJETO_CUSTO_ICMSST_ANT", kNulo}},
        0, "", vcl::mtError, 1},
    {"s36_unified_chart_unknown_commitment", {{"EMPENHO_ICMS", 99.0}}, 36, kEmpenhoIcms, vcl::mtError, 1},
    {"s36_separate_chart_skips", {{"EMPENHO_ICMS", 99.0}}, 0, ""},
    {"s36_visible_commitment_passes", {{"EMPENHO_ICMS", 98.0}}, 0, "", vcl::mtError, 1,
        "INSERT INTO vorta_ger.empenho (codigo_empenho, ativo, tipo_empenho_financeiro) VALUES (98, 1, 1)"},
    {"s37_inactive_entry_category", {{"CATEGORIA_FRETE_VENDA", 60.0}}, 37,
        "Categoria de Entrada de venda não está ativa! ", vcl::mtError, 1,
        "INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, ativa) VALUES (60, "
        "0)"},
    {"s40_unified_chart_unknown_freight_commitment", {{"EMPENHO_FRETE", 97.0}}, 40,
        "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
        "cadastro de "
        "Plano de Contas! ",
        vcl::mtError, 1},
    {"s42_receivable_fe", {{"EMPENHO_RECEBER_FE_FRETE", 97.0}}, 42,
        "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo Financeiro! É "
        "necessário "
        "configurá-la no cadastro de Plano de Contas! ",
        vcl::mtError, 1},
    {"s57_unknown_unloading_expense", {{"CODIGO_DESPESA_DESCARGA", 99.0}}, 57,
        "Tipo Despesa inválido ou não cadastrado.", vcl::mtWarning},
    {"s57_debit_unloading_expense", {{"CODIGO_DESPESA_DESCARGA", 20.0}}, 57, kCredito, vcl::mtWarning},
    {"s58_fee_code_missing", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", kNulo}}, 58,
        "ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."},
    {"s58_unknown_fee", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 99.0}}, 58,
        "Tipo Despesa Taxa Entrega inválido ou não cadastrado.", vcl::mtWarning},
    {"s58_debit_fee", {{"TAXA_ENTREGA_SETOR", 1.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 20.0}}, 58, kCredito,
        vcl::mtWarning},
    {"s64_unknown_carrier", {{"SEQUENCIAL_TRANSPORTADORA", 777.0}}, 64,
        "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o "
        "Cadastro "
        "de Entidades! "},
    {"s64_active_carrier_passes", {{"SEQUENCIAL_TRANSPORTADORA", 5.0}}, 0, "", vcl::mtError, 0,
        "INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (500, 1);"
        "INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade) VALUES (5, 500)"},
    {"s72_on_without_active_client",
        {{"INTEGRA_SAFE_TRACE", 1.0}, {"HOST_SAFE_TRACE", "h"}, {"URL_SAFE_TRACE", "u"},
            {"USUARIO_SAFE_TRACE", "x"}, {"SENHA_SAFE_TRACE", "s"}, {"DESTINATARIO_SAFE_TRACE", "d"},
            {"ID_AUTO_TEXTO_SAFE_TRACE", 1.0}},
        72,
        "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário preencher "
        "todos os "
        "campos referênte a Integração e adicionar os clientes que ativos na integração. ",
        vcl::mtWarning, 0, "UPDATE vorta_fin.cliente SET ativo_safe_trace = 0"},
    {"s72_on_complete_passes",
        {{"INTEGRA_SAFE_TRACE", 1.0}, {"HOST_SAFE_TRACE", "h"}, {"URL_SAFE_TRACE", "u"},
            {"USUARIO_SAFE_TRACE", "x"}, {"SENHA_SAFE_TRACE", "s"}, {"DESTINATARIO_SAFE_TRACE", "d"},
            {"ID_AUTO_TEXTO_SAFE_TRACE", 1.0}},
        0, ""},
    {"s74_layout_3_checks_the_toll", {{"LAYOUT_EXPORTACAO_DADOS", 3.0}, {"CODIGO_DESPESA_PEDAGIO", 20.0}}, 74,
        kCredito, vcl::mtWarning},
    {"s82_start_after_end",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", rtl::TDateTime(45000.375)},
            {"HORA_FINAL", rtl::TDateTime(45001.0 + 1.0 / 3)}},
        82, "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."},
    {"s83_equal_times_on_other_dates",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", rtl::TDateTime(45000.0 + 1.0 / 3)},
            {"HORA_FINAL", rtl::TDateTime(44990.0 + 1.0 / 3)}},
        83, "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
    {"s83_start_before_end_passes",
        {{"ATIVA_HORARIO_PEDIDOS", 1.0}, {"HORA_INICIAL", rtl::TDateTime(45001.0 + 1.0 / 3)},
            {"HORA_FINAL", rtl::TDateTime(45000.375)}},
        0, ""},
    {"s98_reason_not_blocking",
        {{"ATIVA_BLOQUEIO_DEVOLUCAO", 1.0}, {"ID_SETOR_INDUSTRIA", 1.0}, {"CODIGO_SETOR", 3.0},
            {"ID_MOTIVO_BLOQUEIO", 1.0}, {"CODIGO_MOTIVO_BLOQUEIO", 5.0}},
        98, "Motivo Bloqueio Avaria não é do tipo de Bloqueio.", vcl::mtWarning},
    {"s100_branch_missing", {{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 0.0}},
        100, "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique",
        vcl::mtWarning},
    {"s101_api_missing",
        {{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0},
            {"ID_INTEGRACAO_API_MULTI_CTE", kNulo}},
        101, "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique",
        vcl::mtWarning},
    {"s102_api_unknown",
        {{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0},
            {"ID_INTEGRACAO_API_MULTI_CTE", 8.0}},
        102, kMultiApi, vcl::mtWarning},
    {"s102_api_known_passes",
        {{"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0},
            {"ID_INTEGRACAO_API_MULTI_CTE", 7.0}},
        0, ""},
};

INSTANTIATE_TEST_SUITE_P(Tabela, Passos, testing::ValuesIn(kCasos), testsupport::CaseName());

// A window with the controls the checks focus: focus and tab follow the refusal.
TEST_F(Verificacoes, TheRefusingStepFocusesItsControlInTheWindow)
{
    auto* janela = new vcl::TForm(&app());
    auto* descarga = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("edtDespesaDescarga"));
    descarga->SetParent(janela);
    auto* outro = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("edtOutro"));
    outro->SetParent(janela);
    janela->Show();
    outro->SetFocus();
    Define({{"CODIGO_DESPESA_DESCARGA", 20.0}, {"DESCRICAO_DESPESA_DESCARGA", "Multa"}});
    driver().ExpectMessage(Message(QString::fromUtf8(kCredito)).Icon(vcl::mtWarning));
    TContextoVerificacao c = Contexto(janela);
    EXPECT_EQ(Verifica(c), 57);
    EXPECT_TRUE(descarga->Focused());
    EXPECT_TRUE(Nulo("DESCRICAO_DESPESA_DESCARGA"));
    EXPECT_TRUE(Nulo("SEQUENCIAL_TIPO_DESPESA_DESCAR"));
    delete janela;
}

// A sub-tab whose caption repeats elsewhere is found inside its own tab.
TEST_F(Verificacoes, Step91_BringsItsTabAndSubTabToFrontAndFocusesTheSector)
{
    auto* janela = new vcl::TForm(&app());
    auto* paginas = rtl::Novo<vcl::TPageControl>(janela, QStringLiteral("PageControl1"));
    paginas->SetParent(janela);
    auto aba = [janela](vcl::TPageControl* pc, const char* nome, const char* caption) {
        auto* t = rtl::Novo<vcl::TTabSheet>(janela, QString::fromUtf8(nome));
        t->SetPageControl(pc);
        t->SetCaption(QString::fromUtf8(caption));
        return t;
    };
    vcl::TTabSheet* gerais = aba(paginas, "TabSheet1", "Parâmetros Gerais");
    auto* outras = rtl::Novo<vcl::TPageControl>(janela, QStringLiteral("PageControl2"));
    outras->SetParent(gerais);
    aba(outras, "TabSheet2", "Devolução Entrada Física");
    vcl::TTabSheet* recepcao = aba(paginas, "TabSheet3", "Recepção de Produtos");
    auto* subPaginas = rtl::Novo<vcl::TPageControl>(janela, QStringLiteral("PageControl3"));
    subPaginas->SetParent(recepcao);
    aba(subPaginas, "TabSheet4", "Geral");
    vcl::TTabSheet* devolucao = aba(subPaginas, "TabSheet5", "Devolução Entrada Física");
    auto* setor = rtl::Novo<vcl::TEdit>(janela, QStringLiteral("Edit_CodigoSetor"));
    setor->SetParent(devolucao);
    janela->Show();

    Define({{"ATIVA_BLOQUEIO_DEVOLUCAO", 1.0}, {"ID_SETOR_INDUSTRIA", kNulo}});
    driver().ExpectMessage(
        Message(QString::fromUtf8("Atenção! Não foi informado o Setor Responsável para a aba "
                                  "Recepção de Produtos- > Devolução Entrada Física."))
            .Icon(vcl::mtError));
    TContextoVerificacao c = Contexto(janela);
    EXPECT_EQ(Verifica(c), 91);
    EXPECT_EQ(paginas->ActivePage(), recepcao);
    EXPECT_EQ(subPaginas->ActivePage(), devolucao);
    EXPECT_EQ(outras->ActivePageIndex(), 0);
    EXPECT_TRUE(setor->Focused());
    delete janela;
}

TEST_F(Verificacoes, Step58_TheDeliveryFeeOffClearsTheFeeExpense)
{
    Define(
        {{"TAXA_ENTREGA_SETOR", 0.0}, {"CODIGO_DESPESA_TAXA_ENTREGA", 10.0}, {"DESPESA_TAXA_ENTREGA", 1.0}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_TRUE(Nulo("DESPESA_TAXA_ENTREGA"));
}

TEST_F(Verificacoes, Step74_LayoutTwoClearsTheTollAndThreeResolvesIt)
{
    Define({{"LAYOUT_EXPORTACAO_DADOS", 2.0}, {"CODIGO_DESPESA_PEDAGIO", 10.0},
        {"ID_TIPO_DESPESA_PEDAGIO", 1.0}, {"DESCRICAO_DESPESA_PEDAGIO", "Descarga"}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_TRUE(Nulo("CODIGO_DESPESA_PEDAGIO"));
    EXPECT_TRUE(Nulo("ID_TIPO_DESPESA_PEDAGIO"));
    EXPECT_TRUE(Nulo("DESCRICAO_DESPESA_PEDAGIO"));

    Define({{"LAYOUT_EXPORTACAO_DADOS", 3.0}, {"CODIGO_DESPESA_PEDAGIO", 10.0}});
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_EQ(Texto("ID_TIPO_DESPESA_PEDAGIO"), QStringLiteral("1"));
    EXPECT_EQ(Texto("DESCRICAO_DESPESA_PEDAGIO"), QStringLiteral("Descarga"));
}

TEST_F(Verificacoes, Step15_AnUnchangedCategoryIsNotTestedAgainButANewRowsIs)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET categoria_frete_saida = 50 WHERE codigo_empresa = 1");
    // The list read again over the stored category, deactivated meanwhile.
    linha_->Cancel();
    linha_->Close();
    linha_->Open();
    SetUp2();
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);

    linha_->Cancel();
    linha_->Append();
    Define({{"CODIGO_EMPRESA", 3.0}, {"CODIGO_BAIXA_CANCELAMENTO_NOTA", 1.0},
        {"CODIGO_INSTRUCAO_CANCELAMENTO", 1.0}, {"CATEGORIA_FRETE_SAIDA", 50.0}});
    driver().ExpectMessage(Message(QStringLiteral("Atenção! Esta categoria está desativada!")));
    EXPECT_EQ(Verifica(c), 15);
}

TEST_F(Verificacoes, Step79_ATypeTheUserMayNotChooseWarnsAndKeepsThePreviousOne)
{
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (11, 1, 'Varejo'), (12, 2, 'Atacado');
    )SQL");
    Define({{"ID_TIPO_CADASTRO", 11.0}, {"CODIGO_TIPO_CADASTRO", 2.0}});
    driver().ExpectMessage(Message(QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"))
                               .Icon(vcl::mtWarning));
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_EQ(Texto("ID_TIPO_CADASTRO"), QStringLiteral("11"));

    exec(conn(),
        "INSERT INTO vorta_fin.tipo_cadastro_usuario (id_tipo_cadastro, usuario) VALUES (12, current_user)");
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_EQ(Texto("ID_TIPO_CADASTRO"), QStringLiteral("12"));

    Define({{"CODIGO_TIPO_CADASTRO", 9.0}});
    driver().ExpectMessage(Message(QStringLiteral("Tipo Cadastro não encontrado!")).Icon(vcl::mtCustom));
    EXPECT_EQ(Verifica(c), 79);
}

TEST_F(Verificacoes, Step88_TodayPassesAndTomorrowIsRefused)
{
    Define({{"ATIVAR_CONTROLE_DT_FATURAMENTO", 1.0}, {"DATA_INICIO_CONTROLE_FAT", rtl::Date()}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    Define({{"DATA_INICIO_CONTROLE_FAT", rtl::TDateTime(rtl::Date().Value + 1)}});
    driver().ExpectMessage(Message(QStringLiteral("A Data informada para o Controle de Data de Faturamento é "
                                                  "inválida, porque é maior que a data atual!"))
                               .Icon(vcl::mtError));
    EXPECT_EQ(Verifica(c), 88);
}

// The write phase: what step 72 collects runs only when every check passed,
// in one transaction with the row's apply.
class SafeTrace : public Verificacoes
{
protected:
    std::string Ativos()
    {
        return Visto("SELECT count(*) FROM vorta_fin.cliente WHERE ativo_safe_trace = 1");
    }
    void Grava()
    {
        kalder::GravaComEscritas(DBXConnection(), escritas_, [this] {
            linha_->Post();
            linha_->ApplyUpdates(0);
        });
    }
};

TEST_F(SafeTrace, OffInTheOnlyCompanyTakesEveryClientOutAtTheSave)
{
    Define({{"INTEGRA_SAFE_TRACE", 0.0}, {"SENHA_SAFE_TRACE", "segredo"}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_TRUE(Nulo("SENHA_SAFE_TRACE"));
    EXPECT_EQ(escritas_.Nomes(), QStringList{QStringLiteral("ClientesSafeTrace")});
    EXPECT_EQ(Ativos(), "2") << "nothing is written before the save";
    Grava();
    EXPECT_EQ(Ativos(), "0");
    EXPECT_TRUE(escritas_.Vazia());
}

TEST_F(SafeTrace, OffWhileAnotherCompanyIntegratesKeepsTheClients)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET integra_safe_trace = 1 WHERE codigo_empresa = 2");
    Define({{"INTEGRA_SAFE_TRACE", 0.0}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    Grava();
    EXPECT_EQ(Ativos(), "2");
}

TEST_F(SafeTrace, ASaveRefusedAtStep102LeavesTheClientsUnchanged)
{
    Define({{"INTEGRA_SAFE_TRACE", 0.0}, {"ATIVAR_INTEGRACAO_MULTI_CTE", 1.0},
        {"CODIGO_FILIAL_INTEG_MULTI_CTE", 1.0}, {"ID_INTEGRACAO_API_MULTI_CTE", 8.0}});
    driver().ExpectMessage(Message(QString::fromUtf8(kMultiApi)).Icon(vcl::mtWarning));
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 102);
    EXPECT_TRUE(escritas_.Vazia());
    EXPECT_EQ(Ativos(), "2");
}

TEST_F(SafeTrace, UnderNoUpdateNothingIsCollected)
{
    Define({{"INTEGRA_SAFE_TRACE", 0.0}});
    TContextoVerificacao c = Contexto();
    c.SemAlteracao = true;
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_TRUE(escritas_.Vazia());
}

TEST_F(SafeTrace, AnApplyThatFailsRollsTheClientsBack)
{
    Define({{"INTEGRA_SAFE_TRACE", 0.0}});
    TContextoVerificacao c = Contexto();
    EXPECT_EQ(Verifica(c), 0);
    EXPECT_THROW(kalder::GravaComEscritas(DBXConnection(), escritas_,
                     [] { throw rtl::Exception(QStringLiteral("falha ao gravar")); }),
        rtl::Exception);
    EXPECT_FALSE(DBXConnection().InTransaction());
    EXPECT_EQ(Ativos(), "2");
    EXPECT_TRUE(escritas_.Vazia());
}

TEST(EscritasGravacao, RunInBlockOrderAndInTheOrderAskedWithinABlock)
{
    TEscritasGravacao e;
    QStringList feitas;
    auto anota = [&feitas](const char* n) { return [&feitas, n] { feitas << QString::fromUtf8(n); }; };
    e.Adiciona(kalder::BlocoEscrita::J3, QStringLiteral("j3"), anota("j3"));
    e.Adiciona(kalder::BlocoEscrita::ClientesSafeTrace, QStringLiteral("st"), anota("st"));
    e.Adiciona(kalder::BlocoEscrita::J1, QStringLiteral("j1a"), anota("j1a"));
    e.Adiciona(kalder::BlocoEscrita::J1, QStringLiteral("j1b"), anota("j1b"));
    e.Executa();
    EXPECT_EQ(feitas, (QStringList{"j1a", "j1b", "st", "j3"}));
    EXPECT_TRUE(e.Vazia());
}

TEST(ValorNumerico, ReadsTheDatabasesNumbersWhateverTheSeparator)
{
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("123")), 123);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(kalder::ValorNumerico(rtl::Variant::Null()), 0);
    EXPECT_EQ(kalder::ValorNumerico(QStringLiteral("")), 0);
}

} // namespace
