/*
 * Builds the ICMS tab: the lookups used to pay the ICMS guide and those of the title for
 * anticipated ICMS-ST. MembrosAbaIcms describes each lookup by its column, and the constructor
 * makes the controls from those descriptions. With the unified chart of accounts, the chosen
 * commitment or account is checked on leaving its edit and again before its cost object is
 * searched, which may narrow the search. Two boxes form a chain: including the tax allows a
 * separate title, and a separate title allows its days to maturity. Steps added to the window's
 * show bring captions, visibility and enabled states in line with the row and the settings.
 */
#include "vendas/abas/AbaIcms.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

namespace {

// The Windows virtual key code of F3, as received by the OnKeyDown handlers below.
const int kF3 = 114;

// The engine hands over a general window, while the exits below need the members of this one. The
// cast to a reference throws if the window is of another class, so these exits can serve only
// members shown in a TJanelaParametros.
TJanelaParametros& Detalhe(const TJanelaMembro& j)
{
    return dynamic_cast<TJanelaParametros&>(*j.Janela);
}

// The member's plain description, as the engine writes it.
void DescreveComo(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // Works on a copy because the member comes from a list shared by the whole program. Changing
    // the exit kind there makes SaidaMembro write the plain description instead of treating the
    // member as one with its own routine.
    TMembroPesquisa d = m;
    d.Saida = TSaidaMembro::Descreve;
    SaidaMembro(j, d, c);
}

// The ICMS commitment: its description, then, with the unified chart, its
// account decides the cost object.
void SaidaEmpenhoIcms(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // An empty commitment gets no description, but the account check below still runs. AsFloat
    // gives 0 for a null field, so the check also sees that the commitment was cleared.
    if (!Campo(j, m.Coluna)->IsNull())
        DescreveComo(j, m, c);
    TJanelaParametros& d = Detalhe(j);
    if (d.plano_contas_unificado == 1)
        d.verifica_conta_contabil(Campo(j, m.Coluna)->AsFloat());
}

// The anticipated tax's account: described, then refused while inactive
// (or unknown) or hidden from finance; cleared, it takes its cost object
// and both descriptions with it.
void SaidaContaAntecipado(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* conta = Campo(j, m.Coluna);
    // The text of the edit decides, not the field. The account's dependants are then cleared
    // together, so that no cost object or name of the former account stays in the row.
    if (c.Edit->Text().trimmed().isEmpty()) {
        // The row must be in edit before its fields can be cleared.
        Edita(*j.Linha);
        Campo(j, "OBJETO_CUSTO_ICMSST_ANT")->Clear();
        Campo(j, "NOME_OBJETO_CST_ANT")->Clear();
        Campo(j, "NOME_CONTA_ICMS_ANT")->Clear();
        return;
    }
    TJanelaParametros& d = Detalhe(j);
    // With the unified chart the account's cost objects are examined before the description is
    // written and before the account itself is accepted or refused.
    if (d.plano_contas_unificado == 1)
        d.verifica_conta_contabil_st_antecipado(conta->AsFloat());
    // The name is looked up by the account number typed, with no condition on its state, so an
    // inactive account still shows its name when the message appears.
    EscreveDescricao(j, m,
        BuscaValor(j.Janela, QStringLiteral("VORTA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CONTA"), conta->AsFloat()));
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT /*PRG# 5998*/ CC.ATIVA, CC.VISIVEL_FINANCEIRO\n"
                       "  FROM VORTA_FIS.CONTA_CONTABIL CC\n"
                       " WHERE CC.CONTA = :CONTA"),
        {{QStringLiteral("CONTA"), conta->AsFloat()}});
    q->Open();
    // The test for an empty result comes first, so no field is read from a missing row and an
    // unknown account counts as inactive.
    const bool ativa = !q->IsEmpty() && q->FieldByName(QStringLiteral("ATIVA"))->AsInteger() != 0;
    // The second field is read only when the account is active, which also means that a row
    // exists. An account with ATIVA 1 and VISIVEL_FINANCEIRO 0 gets the message about finance;
    // with ATIVA 0 it gets the one about being deactivated, whatever the other column holds.
    if (!ativa || q->FieldByName(QStringLiteral("VISIVEL_FINANCEIRO"))->AsInteger() == 0) {
        // The focus is moved before the refusal, because a refusal that throws would leave no
        // later chance to do it.
        FocaSePossivel(c.Edit);
        forms::Recusa(j.Janela,
            ativa ? QStringLiteral("Conta não permitida para Financeiro!!")
                  : QStringLiteral("Conta Desativada!!"),
            vcl::mtWarning);
    }
}

// Shared by the species of the ICMS guide and that of the anticipated tax, so a change here
// affects both lookups.
const QString kSqlEspecie
    = QStringLiteral("SELECT /*PRG#4512*/ E.CODIGO_ESPECIE \"Espécie Titulo\", E.DESCRICAO \"Descrição\"\n"
                     "  FROM VORTA_FIN.ESPECIE_TITULO E");

// The cost objects of the ICMS commitment's account, and of the anticipated
// tax's account, when the account has more than one.
const QString kSqlObjetosDoEmpenho = QStringLiteral(
    "SELECT /*PRG#4512*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Objeto de Custo\"\n"
    "  FROM VORTA_GER.OBJETO_CUSTO O\n"
    " WHERE O.ATIVO = 1\n"
    "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO\n"
    "                                   FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, VORTA_GER.EMPENHO E\n"
    "                                  WHERE E.CODIGO_EMPENHO = :EMPENHO_ICMS\n"
    "                                    AND CO.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL)");
// The description comes first and the code second, the same order as in the search of
// OBJETO_CUSTO_ICMSST_ANT, whose Resultado is 2. The query for the commitment has the code first,
// as its own member does. A query put in place of a member's search must keep that member's column
// order, or the wrong column would be taken as the code.
const QString kSqlObjetosDaContaAnt = QStringLiteral(
    "SELECT /*PRG# 5998*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
    "  FROM VORTA_GER.OBJETO_CUSTO O\n"
    " WHERE O.ATIVO = 1\n"
    "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO\n"
    "                                   FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
    "                                  WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA_CONTABIL_ICMSST_ANT)\n"
    " ORDER BY \"Código\"");

// True only for a count above 1: with 2 the search is narrowed, with 0 or 1 it is not. A closed or
// empty query also gives false, and is tested first so that no field is read from it. The
// const_cast is there to call the query's non-const methods; nothing in the query is changed.
bool VariosObjetos(const data::TFDQuery* conta)
{
    auto* q = const_cast<data::TFDQuery*>(conta);
    return q->Active() && !q->IsEmpty()
        && q->FieldByName(QStringLiteral("possui_objeto_custo"))->AsInteger() > 1;
}

} // namespace

// Coluna is the key by which the constructor and the click handlers find a member, so renaming one
// here means renaming it there too. The search for CONTA offers active accounts visible to
// finance, without child accounts, from the company or from a company that has it as a branch. A
// number typed by hand skips that search, which is why SaidaContaAntecipado tests the first two
// conditions again.
const std::vector<TMembroPesquisa>& MembrosAbaIcms()
{
    // Built at the first call and kept until the program ends, so references to it stay valid.
    // Callers that need a variation, such as another search, take a copy of the member.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "FORNECEDOR_ICMS",
            .Caption = "Fornecedor",
            .NomeRotulo = "lblFornecedorIcms",
            .NomeEdit = "DBEdit12",
            .NomeBotao = "SpeedButton3",
            .NomeTexto = "txtFornecedorIcms",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG#4512*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\"\n"
                "  FROM VORTA_MAT.FORNECEDOR F, VORTA_VEN.V_ENTIDADE E\n"
                " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                "   AND F.SITUACAO = 'A'"),
            .ColunaDescricao = "RAZAO_SOCIAL_FORNECEDOR_ICMS",
            .Saida = TSaidaMembro::EntidadeAtiva,
            .Tabela = "VORTA_MAT.FORNECEDOR",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "CODIGO_FORNECEDOR",
            .Filtro = QStringLiteral("SITUACAO = 'A' "),
            .Mensagem
            = QStringLiteral("Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. "
                             "Verificar o Cadastro de Entidades! "),
            .SoComValor = true,
            .MensagemAusente = QStringLiteral("Fornecedor inexistente ou inativo!"),
        },
        {
            .Coluna = "EMPENHO_ICMS",
            .Caption = "Empenho",
            .NomeRotulo = "lblEmpenhoIcms",
            .NomeEdit = "DBEdit14",
            .NomeBotao = "SpeedButton4",
            .NomeTexto = "txtEmpenhoIcms",
            .SqlPesquisa
            = QStringLiteral("SELECT /*PRG#4512*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_GER.EMPENHO E\n"
                             " WHERE E.ATIVO = 1\n"
                             "   AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_EMPENHO_ICMS",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = "VORTA_GER.EMPENHO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_EMPENHO",
            .Propria = SaidaEmpenhoIcms,
        },
        {
            .Coluna = "OBJETO_CUSTO_ICMS",
            .Caption = "Objeto de Custo",
            .NomeRotulo = "lblObjetoCustoIcms",
            .NomeEdit = "DBEdit15",
            .NomeBotao = "SpeedButton6",
            .NomeTexto = "txtObjetoCustoIcms",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG#4512*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Objeto de Custo\"\n"
                "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                " WHERE O.ATIVO = 1"),
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_OBJETO_ICMS",
            .Tabela = "VORTA_GER.OBJETO_CUSTO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_OBJETO_CUSTO",
            .Variantes = vmF3SoHabilitado,
            .SoComValor = true,
        },
        {
            .Coluna = "CODIGO_ESPECIE",
            .Caption = "Espécie Titulo",
            .NomeRotulo = "lblEspecieIcms",
            .NomeEdit = "DBEdit17",
            .NomeBotao = "SpeedButton7",
            .NomeTexto = "txtEspecieIcms",
            .SqlPesquisa = kSqlEspecie,
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_ESPECIE_ICMS",
            .Tabela = "VORTA_FIN.ESPECIE_TITULO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_ESPECIE",
            .SoComValor = true,
            .ChaveTexto = true,
        },
        {
            .Coluna = "EMPRESA_LOCAL_ICMSST_ANT",
            .Caption = "Empresa Local",
            .NomeRotulo = "lblEmpresaLocalAnt",
            .NomeEdit = "DBEdit88",
            .NomeBotao = "b_empresaLocal",
            .NomeTexto = "txtEmpresaLocalAnt",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG #4434*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                "  FROM VORTA_FIS.EMPRESA E\n"
                " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VORTA.EMPRESAS_PERMITIDAS P)"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "EMPRESA_ICMS_ANT",
            .Tabela = "VORTA_FIS.EMPRESA",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "CODIGO_EMPRESA",
        },
        {
            .Coluna = "CONTA",
            .Caption = "Conta Contábil",
            .NomeRotulo = "lblContaAnt",
            .NomeEdit = "DBEdit85",
            .NomeBotao = "b_empenho_ant",
            .NomeTexto = "txtContaAnt",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG# 5998*/ CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\"\n"
                "  FROM VORTA_FIS.CONTA_CONTABIL CC\n"
                " WHERE CC.ATIVA = 1\n"
                "   AND CC.VISIVEL_FINANCEIRO = 1\n"
                "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL F\n"
                "                                  WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
                "   AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
            .Resultado = 2,
            .ColunaDescricao = "NOME_CONTA_ICMS_ANT",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Variantes = vmSemFoco,
            .Propria = SaidaContaAntecipado,
        },
        {
            .Coluna = "OBJETO_CUSTO_ICMSST_ANT",
            .Caption = "Objeto de Custo",
            .NomeRotulo = "lblObjetoCustoAnt",
            .NomeEdit = "DBEdit86",
            .NomeBotao = "b_objeto_custo",
            .NomeTexto = "txtObjetoCustoAnt",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG# 5998*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                " WHERE O.ATIVO = 1"),
            .Resultado = 2,
            .ColunaDescricao = "NOME_OBJETO_CST_ANT",
            .Tabela = "VORTA_GER.OBJETO_CUSTO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_OBJETO_CUSTO",
            .Variantes = vmF3SoHabilitado,
            .SoComValor = true,
        },
        {
            .Coluna = "CODIGO_ESPECIE_ANT",
            .Caption = "Espécie Título",
            .NomeRotulo = "lblEspecieAnt",
            .NomeEdit = "DBEdit87",
            .NomeBotao = "b_especie_ant",
            .NomeTexto = "txtEspecieAnt",
            .SqlPesquisa = kSqlEspecie,
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_ESPECIE_ANT",
            .Tabela = "VORTA_FIN.ESPECIE_TITULO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_ESPECIE",
            .SoComValor = true,
            .ChaveTexto = true,
        },
    };
    return membros;
}

TAbaIcms::TAbaIcms(TJanelaParametros& janela)
    : janela_(janela)
{
    // Components are created with the window as their owner, which frees them. The tab object only
    // keeps pointers to them.
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tsICMS = janela.Aba(QStringLiteral("ICMS"));
    LayoutVertical(tsICMS);

    gbGuiaIcms = NovoGrupo(dono, QStringLiteral("gbGuiaIcms"),
        QStringLiteral("Parâmetros para Pagamento da Guia de ICMS"), tsICMS);
    // The column names given to NovoMembro here and below must each have an entry in
    // MembrosAbaIcms, since the name is all that is passed to tell which lookup to build.
    FornecedorIcms = NovoMembro(&janela, fonte, "FORNECEDOR_ICMS", gbGuiaIcms);
    EmpenhoIcms = NovoMembro(&janela, fonte, "EMPENHO_ICMS", gbGuiaIcms);
    ObjetoCustoIcms = NovoMembro(&janela, fonte, "OBJETO_CUSTO_ICMS", gbGuiaIcms);
    EspecieIcms = NovoMembro(&janela, fonte, "CODIGO_ESPECIE", gbGuiaIcms);

    gbIcmsStAntecipado = NovoGrupo(dono, QStringLiteral("gbIcmsStAntecipado"),
        QStringLiteral("Parâmetros para ICMS-ST Antecipado"), tsICMS);
    chkExibirIcmsAntecipadoDanfe = NovaCaixa(dono, fonte,
        {"chkExibirIcmsAntecipadoDanfe", "EXIBIR_ICMS_ANTECIPADO_DANFE",
            "Exibir Base Cálculo e Valor ICMS Antecipado nos Dados Adicionais do Danfe"},
        gbIcmsStAntecipado);
    gbTituloPagar = NovoGrupo(
        dono, QStringLiteral("gbTituloPagar"), QStringLiteral("Dados do Título a Pagar"), gbIcmsStAntecipado);
    EmpresaLocal = NovoMembro(&janela, fonte, "EMPRESA_LOCAL_ICMSST_ANT", gbTituloPagar);
    // The supplier of this title has no edit of its own: it is configured by state in a dialog, so
    // the row holds just a label and the button that opens it.
    auto* uf = NovoPainel(dono, QStringLiteral("pnlFornecedorUF"), gbTituloPagar, true);
    lblFornecedorUF
        = forms::NovoRotulo(dono, QStringLiteral("lblFornecedorUF"), QStringLiteral("Fornecedor"));
    lblFornecedorUF->SetAlignment(vcl::taRightJustify);
    lblFornecedorUF->Widget()->setFixedWidth(175);
    lblFornecedorUF->SetParent(uf);
    b_configurarUF = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("b_configurarUF"));
    b_configurarUF->SetCaption(QStringLiteral("&Configurar por UF..."));
    b_configurarUF->SetHint(QStringLiteral("Abre tela de Configuração de fornecedor por UF"));
    b_configurarUF->SetParent(uf);
    Preenche(uf);
    ContaAntecipado = NovoMembro(&janela, fonte, "CONTA", gbTituloPagar);
    ObjetoCustoAntecipado = NovoMembro(&janela, fonte, "OBJETO_CUSTO_ICMSST_ANT", gbTituloPagar);
    EspecieAntecipado = NovoMembro(&janela, fonte, "CODIGO_ESPECIE_ANT", gbTituloPagar);
    gbTituloReceber = NovoGrupo(dono, QStringLiteral("gbTituloReceber"),
        QStringLiteral("Dados do Título a Receber"), gbIcmsStAntecipado);
    DBcheckIncluiICMSAntecipado = NovaCaixa(dono, fonte,
        {"DBcheckIncluiICMSAntecipado", "INCLUI_ICMS_ANTECIPADO_RECEBER",
            "Incluir Valor ICMS Antecipado para Título a Receber"},
        gbTituloReceber);
    DBCheckBox68 = NovaCaixa(dono, fonte,
        {"DBCheckBox68", "GERAR_TITULO_RECEBER_SEPARADO",
            "Gerar TÍtulo Receber Separado (Não Vinculado à Primeira Parcela)"},
        gbTituloReceber);
    auto* dias = NovoPainel(dono, QStringLiteral("pnlDiasVencimento"), gbTituloReceber, true);
    lblDiasVencimento = forms::NovoRotulo(
        dono, QStringLiteral("lblDiasVencimento"), QStringLiteral("Dias para o Vencimento"));
    lblDiasVencimento->SetParent(dias);
    edtDiasVencimento = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtDiasVencimento"), fonte, QStringLiteral("DIA_VENCIMENTO_TITULO"));
    edtDiasVencimento->Widget()->setFixedWidth(50);
    edtDiasVencimento->SetParent(dias);
    lblDiasVencimento->SetFocusControl(edtDiasVencimento);
    Preenche(dias);
    Preenche(tsICMS);

    // The cost-object lookups first ask the account which objects it allows.
    ObjetoCustoIcms.Botao->OnClick = [this](vcl::TObject* s) { SpeedButton6Click(s); };
    // F3 in the edit does the same as the button. The enabled test is repeated here because a key
    // press reaches the edit even when the button is disabled, and a locked cost object must not
    // be searched that way.
    ObjetoCustoIcms.Edit->OnKeyDown = [this](vcl::TObject* s, int& tecla, vcl::TShiftState) {
        if (tecla == kF3 && ObjetoCustoIcms.Botao->Enabled())
            SpeedButton6Click(s);
    };
    ObjetoCustoAntecipado.Botao->OnClick = [this](vcl::TObject* s) { b_objeto_custoClick(s); };
    // The same pairing of key and button for the cost object of the anticipated tax, which is
    // locked separately from the other one.
    ObjetoCustoAntecipado.Edit->OnKeyDown = [this](vcl::TObject* s, int& tecla, vcl::TShiftState) {
        if (tecla == kF3 && ObjetoCustoAntecipado.Botao->Enabled())
            b_objeto_custoClick(s);
    };
    b_configurarUF->OnClick = [this](vcl::TObject* s) { b_configurarUFClick(s); };
    DBCheckBox68->OnClick = [this](vcl::TObject* s) { DBCheckBox68Click(s); };
    DBcheckIncluiICMSAntecipado->OnClick = [this](vcl::TObject* s) { DBcheckIncluiICMSAntecipadoClick(s); };

    // The edit holds the same column either way; only its caption changes with the chart of
    // accounts in use.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PlanoContas"), [this] {
        EmpenhoIcms.Rotulo->SetCaption(janela_.plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil")
                                                                           : QStringLiteral("Empenho"));
        // The account checks of the show may have run before this tab was made.
        janela_.TravaObjetosCustoIcms();
    });
    // A setting that is null, empty or not a number converts to 0, so the group stays hidden
    // unless the setting is exactly 1.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("IcmsStAntecipado"), [this] {
        gbIcmsStAntecipado->SetVisible(
            rtl::VarToStr(BuscaValorConfiguracao(&janela_, QStringLiteral("utiliza_icms_st_antecipado")))
                .toInt()
            == 1);
    });
    // Repeats what the two click handlers do to the look of the controls, but without their
    // writes, so that showing the window never puts the row in edit or clears a value.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CancelamentoVencimento"), [this] {
        const bool separado = DBCheckBox68->Checked();
        lblDiasVencimento->SetVisible(separado);
        edtDiasVencimento->SetVisible(separado);
        // A separate title makes sense only when the tax is included. The enabled state of the
        // first box counts as well, so when that box is locked, this one is locked too.
        DBCheckBox68->SetEnabled(
            DBcheckIncluiICMSAntecipado->Enabled() && DBcheckIncluiICMSAntecipado->Checked());
    });
}

// Tells the click handlers whether a box may change other fields of the row. When it is false they
// still adjust what is visible and enabled, but write nothing.
bool TAbaIcms::NaTela() const
{
    // A box that only follows the row moving (a cancel, another company)
    // changes nothing in it.
    data::TFDQuery* linha = janela_.MainTable;
    // The window's flag must be set and the row must be in edit or insert. The pointer is tested
    // before its state is read, so a window without a row gives false.
    return janela_.vValidaObjetoCustoDaContaContabil && linha
        && (linha->State() == data::dsEdit || linha->State() == data::dsInsert);
}

void TAbaIcms::SpeedButton6Click(vcl::TObject*)
{
    // A copy, so the narrower search chosen below lasts for this click alone and the next click
    // starts again from the member's full list of active cost objects.
    TMembroPesquisa m = janela_.Membros.Membro(QStringLiteral("OBJETO_CUSTO_ICMS"));
    if (janela_.plano_contas_unificado == 1) {
        // This call must come before VariosObjetos, which reads the account query for the
        // commitment now in the row. It is repeated at each click because the commitment may have
        // changed since the last check.
        janela_.verifica_conta_contabil(
            janela_.MainTable->FieldByName(QStringLiteral("EMPENHO_ICMS"))->AsFloat());
        // With a count of 3 the user sees just the objects tied to the commitment's account; with
        // 1 or none the general search stays. The parameter of the narrower query is not filled
        // here: CliqueMembro receives only the row and the member.
        if (VariosObjetos(janela_.Q_ContaContabil))
            m.SqlPesquisa = kSqlObjetosDoEmpenho;
    }
    CliqueMembro({&janela_, janela_.MainTable}, m, ObjetoCustoIcms);
}

void TAbaIcms::b_objeto_custoClick(vcl::TObject*)
{
    // Works as SpeedButton6Click does, but starts from the account typed in CONTA instead of a
    // commitment, and uses the query kept for the anticipated tax. The two checks keep separate
    // queries, so one lookup does not disturb the result of the other.
    TMembroPesquisa m = janela_.Membros.Membro(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"));
    if (janela_.plano_contas_unificado == 1) {
        janela_.verifica_conta_contabil_st_antecipado(
            janela_.MainTable->FieldByName(QStringLiteral("CONTA"))->AsFloat());
        // If the account query is closed or empty, the general search is kept, so the user still
        // gets a list to choose from.
        if (VariosObjetos(janela_.Q_ContaContabilAnt))
            m.SqlPesquisa = kSqlObjetosDaContaAnt;
    }
    CliqueMembro({&janela_, janela_.MainTable}, m, ObjetoCustoAntecipado);
}

void TAbaIcms::b_configurarUFClick(vcl::TObject*)
{
    // The dialog is modal, so the tab cannot be used until it is closed.
    janela_.Dialogo(F_ParametrosVendaDetalheFornecedorUF).ShowModal();
}

void TAbaIcms::DBCheckBox68Click(vcl::TObject*)
{
    // Visibility follows the box in any case, even when the row is merely moving, because the days
    // must match the row being shown.
    const bool separado = DBCheckBox68->Checked();
    lblDiasVencimento->SetVisible(separado);
    edtDiasVencimento->SetVisible(separado);
    // Ticking the box clears nothing. Past this line the user has unticked it on a row being
    // edited, and the days, now hidden, must not stay in the row unseen.
    if (separado || !NaTela())
        return;
    Edita(*janela_.MainTable);
    janela_.MainTable->FieldByName(QStringLiteral("DIA_VENCIMENTO_TITULO"))->Clear();
}

void TAbaIcms::DBcheckIncluiICMSAntecipadoClick(vcl::TObject*)
{
    const bool inclui = DBcheckIncluiICMSAntecipado->Checked();
    // The dependent box is updated before the early return, so it follows the row even when no
    // value may be written.
    DBCheckBox68->SetEnabled(DBcheckIncluiICMSAntecipado->Enabled() && inclui);
    if (inclui || !NaTela())
        return;
    // Unticking takes back the separate title as well, since its box is now disabled and the user
    // could no longer untick it. That box follows its field, so its own click handler then hides
    // and clears the days to maturity.
    Edita(*janela_.MainTable);
    janela_.MainTable->FieldByName(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO"))
        ->SetAsString(QStringLiteral("0"));
}

} // namespace kalder
