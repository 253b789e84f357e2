/*
 * Builds the reception tab of the parameters window and keeps its controls in step with the
 * parameter row. A table of lookup members describes each code with its search, its description
 * column and its exit check; the page builders turn those entries into controls by column name.
 * The constructor creates the pages first, then attaches the click handlers and registers the
 * steps that run when the window shows. Clicks and show steps share the same enabling methods, but
 * only clicks write to the row. The permitted users and the blocking observation live in their own
 * queries, apart from the main table.
 */
#include "vendas/abas/AbaRecepcao.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The search offers active layouts only, and the three layout members share this one statement.
const QString kSqlLayouts = QStringLiteral("SELECT L.ID_LAYOUT_EXP \"Código\", L.DESCRICAO \"Descrição\"\n"
                                           "  FROM VORTA_VEN.LAYOUT_EXP L\n"
                                           " WHERE L.ATIVO = 1");

// Builds one layout member. The three differ in column, caption, control names, description column
// and variants, while the search, the table and the exit check are common, so a change here
// reaches all of them.
TMembroPesquisa MembroLayout(const char* coluna, const char* caption, const char* edit, const char* sufixo,
    const char* descricao, unsigned variantes)
{
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .NomeEdit = edit,
            .SqlPesquisa = kSqlLayouts,
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::LayoutAtivo,
            .Tabela = "VORTA_VEN.LAYOUT_EXP",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "ID_LAYOUT_EXP",
            .Variantes = variantes,
            // Refused, the code stays to be mended; only its description goes.
            .LimpaColuna = false,
        });
}

// An unknown pallet is only reported: the code stays and the exit goes on.
void SaidaPallet(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // A blank edit means no pallet is wanted, so it leaves without a query or a warning.
    if (c.Edit->Text().trimmed().isEmpty())
        return;
    // ID_PALLET is both the column searched and the column fetched, so the result serves purely as
    // an existence test: null means that no pallet has this number.
    const rtl::Variant pallet = BuscaValor(j.Janela, QStringLiteral("VORTA_PCP.PALLET"),
        QStringLiteral("ID_PALLET"), QStringLiteral("ID_PALLET"), Campo(j, m.Coluna)->AsFloat());
    if (!pallet.IsNull())
        return;
    j.Janela->Application()->MessageBox(
        QStringLiteral("Pallet informado \"") + c.Edit->Text() + QStringLiteral("\" não encontrado!"),
        QStringLiteral(".:: Advertência ::."), vcl::MB_OK | vcl::MB_ICONWARNING);
}

// Clears the description and the internal key, puts the user back in the
// code edit and ends the exit with the warning.
[[noreturn]] void RecusaCodigo(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c,
    const char* chave, const QString& mensagem)
{
    // The function is declared as never returning, so it depends on Recusa leaving by an
    // exception; if Recusa came back, control would run off the end, which is undefined behaviour.
    // The callers rely on this too, since they carry on after each refusal without a return of
    // their own.
    forms::Recusa(j.Janela, mensagem, vcl::mtWarning, [&] {
        // Description and key go together, so the row can't keep the key of an earlier code beside
        // a refused one. The code itself is left for the user to correct.
        Campo(j, m.ColunaDescricao)->Clear();
        Campo(j, chave)->Clear();
        FocaSePossivel(c.Edit);
    });
}

// The sector and the blocking reason: read by their code, refused when
// unknown, inactive or (a reason) not a blocking one; the row keeps the key.
void SaidaSetorMotivo(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, bool motivo)
{
    // Outside edit mode the row can't be written, so the exit neither checks nor clears anything.
    if (!EmEdicao(j.Linha))
        return;
    // The same name is used twice: as the row's column that stores the internal key and as the
    // column of the query result it's copied from. Both statements below therefore have to select
    // it under exactly this name.
    const char* chave = motivo ? "ID_MOTIVO_BLOQUEIO" : "ID_SETOR_INDUSTRIA";
    const QString texto = c.Edit->Text().trimmed();
    // Emptying the code is accepted and also removes the description and the key, otherwise the
    // row would still point to the sector or reason chosen before.
    if (texto.isEmpty()) {
        Campo(j, m.ColunaDescricao)->Clear();
        Campo(j, chave)->Clear();
        return;
    }
    // Both statements return DESCRICAO, ATIVO and the key, which lets the checks below serve
    // either case. NVL turns a missing ATIVO into 0, so a record without that flag counts as
    // inactive. The code is bound from the row's field; the edit's text was used only to detect a
    // blank.
    auto q = ConsultaXE(j.Janela,
        motivo ? QStringLiteral("SELECT M.ID_MOTIVO_BLOQUEIO, M.DESCRICAO, M.TIPO, NVL(M.ATIVO,0) ATIVO\n"
                                "  FROM VORTA_PCP.MOTIVO_BLOQUEIO M\n"
                                " WHERE M.CODIGO_MOTIVO_BLOQUEIO = :CODIGO")
               : QStringLiteral(
                   "SELECT S.CODIGO_SETOR, S.DESCRICAO, S.ID_SETOR_INDUSTRIA, NVL(S.ATIVO,0) ATIVO\n"
                   "  FROM VORTA_PCP.SETOR_INDUSTRIA S\n"
                   " WHERE S.CODIGO_SETOR = :CODIGO"),
        {{QStringLiteral("CODIGO"), Campo(j, m.Coluna)->AsFloat()}});
    q->Open();
    const QString nome = motivo ? QStringLiteral("Motivo Bloqueio ") : QStringLiteral("Setor Responsável ");
    // The refusals run from general to specific and each one ends the exit, so the first that
    // applies gives the message. The empty result must be handled first, because the later checks
    // read fields of the found record. A reason that is both inactive and of another type is
    // reported as inactive.
    if (q->IsEmpty())
        RecusaCodigo(j, m, c, chave, nome + QStringLiteral("inválido ou não cadastrado."));
    const QString descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        RecusaCodigo(j, m, c, chave, nome + descricao + QStringLiteral(" inativo no sistema."));
    // The motivo test has to come first: the sector statement selects no TIPO column, so asking
    // for that field on a sector would fail.
    if (motivo && q->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("B"))
        RecusaCodigo(j, m, c, chave, nome + descricao + QStringLiteral(" não é do tipo de Bloqueio."));
    // Reached only after every check has passed, so the description and the key written here
    // belong to the same accepted record.
    Campo(j, m.ColunaDescricao)->SetAsString(descricao);
    Campo(j, chave)->SetValue(q->FieldByName(QLatin1String(chave))->Value());
}

// Describes the two warehouse members, which differ in scope. With padrao true, both the search
// and the exit check are limited to the bound company; with false, neither has a company filter,
// so a warehouse of another company can be chosen for returns. The search and the Filtro must stay
// alike, or a code picked from the list could be refused on exit.
TMembroPesquisa MembroAlmoxarifado(bool padrao)
{
    return {
        .Coluna = padrao ? "ALMOXARIFADO_PADRAO_RECEPCAO" : "ALMOXARIFADO_DEVOLUCAO",
        .Caption = "Almoxarifado",
        .NomeRotulo = padrao ? "lblAlmoxarifadoPadraoRecepcao" : "lblAlmoxarifadoDevolucao",
        .NomeEdit = padrao ? "edtAlmoxarifadoPadraoRecepcao" : "edtAlmoxarifadoDevolucao",
        .NomeBotao = padrao ? "btnAlmoxarifadoPadraoRecepcao" : "btnAlmoxarifadoDevolucao",
        .NomeTexto = padrao ? "txtAlmoxarifadoPadraoRecepcao" : "txtAlmoxarifadoDevolucao",
        // The company is bound, never written into the statement.
        .SqlPesquisa = padrao
            ? QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Almoxarifado\"\n"
                             "  FROM VORTA_MAT.V_ALMOXARIFADO A\n"
                             " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            : QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Almoxarifado\"\n"
                             "  FROM VORTA_MAT.V_ALMOXARIFADO A"),
        .ColunaDescricao = padrao ? "DESCRICAO_ALMOX_DEFAULT" : "NOME_ALMOXARIFADO_DEVOLUCAO",
        .Saida = TSaidaMembro::RecusaAusente,
        .Tabela = "VORTA_MAT.V_ALMOXARIFADO",
        .CampoDescricao = "NOME",
        .CampoChave = "CODIGO_ALMOXARIFADO",
        .Filtro = padrao ? QStringLiteral("CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString(),
        .Mensagem = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
        .Variantes = padrao ? unsigned(vmSemFoco | vmF3SoHabilitado) : unsigned(vmNenhuma),
        .VoltaFoco = false,
    };
}

// Defines the list of users with permission, kept per company. The search leaves out users who
// already have a row for the bound company: one permitted in company 1 is hidden there but still
// offered in company 2. The definition is built on the first call and lives until the program
// ends, so the reference stays valid.
const TDefinicaoListaFilha& DefinicaoControleVida()
{
    static const TDefinicaoListaFilha d = {
        .NomeQuery = "Q_PermissoesControleVida",
        .NomeFonte = "DS_PermissoesControleVida",
        .Tabela = "VORTA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP",
        .Chave = "ID_PERMIS_CONTROLE_VIDA_RECEP",
        .Sequencia = "VORTA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP",
        .Sql = QStringLiteral("SELECT P.ID_PERMIS_CONTROLE_VIDA_RECEP, P.CODIGO_EMPRESA, P.USUARIO\n"
                              "  FROM VORTA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P, VORTA_VEN.PARAMETROS PP\n"
                              " WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA\n"
                              "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                              " ORDER BY P.USUARIO"),
        .SqlPesquisa
        = QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                         "  FROM VORTA_RH.FUNCIONARIO F\n"
                         " WHERE F.USERNAME IS NOT NULL\n"
                         "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P\n"
                         "                    WHERE P.USUARIO = F.USERNAME\n"
                         "                      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                         " ORDER BY F.USERNAME"),
        .CampoEscolhido = "USUARIO",
        // Another workstation may have added the user meanwhile.
        .Repetido = QStringLiteral("Usuário já possui permissão para esta empresa."),
    };
    return d;
}

// Reads the scale and reader settings of one workstation in one company. Both parameters are bound
// by AbreParametroBalancaLeitor just before the query is opened.
const QString kSqlParametroBalancaLeitor = QStringLiteral(
    "SELECT /*PRG #314*/ P.SLEEP, P.BALANCA, P.CARACTER_ESTAB, P.CARACTER_ZERADA, P.PORTA, P.BITS_SEGUNDOS,\n"
    "       P.BITS_DADOS, P.BITS_PARADA, P.PARIDADE, P.CONTROLE_FLUXO, P.TAMANHO_STRING, P.INICIO_STRING,\n"
    "       P.FIM_STRING, P.NUMERO_DECIMAIS, P.POSICOES_ESTAB, P.POSICOES_PESO,\n"
    "       P.QUANTIDADE_VERIFICACAO_PESO, P.UTILIZA_ESTABILIZACAO_BALANCA, P.TIPO_LEITOR, P.PORTA_LEITOR,\n"
    "       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.PARIDADE_LEITOR, P.BITS_PARADA_LEITOR,\n"
    "       P.CONTROLE_FLUXO_LEITOR, P.TAMANHO_STRING_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,\n"
    "       P.PERMITE_ENDERECAR_CAMARA, P.PORTA_IMPRESSORA_1\n"
    "  FROM VORTA_PCP.PARAMETRO_BALANCA P\n"
    " WHERE P.ESTACAO = :P_ESTACAO\n"
    "   AND P.CODIGO_EMPRESA = :P_EMPRESA");

// Each pointer is used without a test, so the controls must exist before this is called; the
// constructor guarantees it by building the pages first.
void Habilita(std::initializer_list<vcl::TControl*> controles, bool habilita)
{
    for (vcl::TControl* c : controles)
        c->SetEnabled(habilita);
}

} // namespace

// The Coluna of each entry is the name that the page builders pass to NovoMembro, so renaming a
// column here means renaming it there as well. The pallet names its own code column as description
// because it has none. The sector and the blocking reason share one exit routine, and their small
// lambdas only supply the flag that tells them apart.
const std::vector<TMembroPesquisa>& MembrosAbaRecepcao()
{
    static const std::vector<TMembroPesquisa> membros = {
        MembroLayout("ID_LAYOUT_TESTEIRA_RECEPCAO", "Layout Testeira", "dbLayoutTesteira", "LayoutTesteira",
            "DESCRICAO_LAYOUT_TST_RECEPCAO", vmF3SoHabilitado),
        MembroLayout("ID_LAYOUT_TENDAL_RECEPCAO", "Layout Tendal", "dbLayoutTendal", "LayoutTendal",
            "DESCRICAO_LAYOUT_TND_RECEPCAO", vmF3SoHabilitado),
        MembroLayout("ID_LAYOUT_ETIQUETA_LOTE_RECEP", "Layout Etiqueta Lote", "dbLayoutEtiquetaLote",
            "LayoutEtiquetaLote", "DESC_LAYOUT_ETQ_LOTE_RECEP", vmNenhuma),
        {
            .Coluna = "ID_PALLET_RECEPCAO_PRODUTO",
            .Caption = "Pallet",
            .NomeRotulo = "lblPalletRecepcao",
            .NomeEdit = "edtPalletRecepcao",
            .NomeBotao = "btnPalletRecepcao",
            .NomeTexto = "txtPalletRecepcao",
            .SqlPesquisa = QStringLiteral(
                "SELECT P.ID_PALLET \"N° Pallet\",\n"
                "       DECODE(P.TIPO, 'M', 'Misto', 'Normal') \"Tipo Pallet\",\n"
                "       DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') "
                "\"Situação\",\n"
                "       TO_CHAR(OV.ID_ORDEM_VENDA, 'FM00000000') || ' - ' || OV.DESCRICAO \"Ordem Venda\",\n"
                "       (SELECT COUNT(*) FROM VORTA_PCP.LOTE_ENTRADA LE\n"
                "         WHERE LE.ID_PALLET = P.ID_PALLET) \"Qtd Caixas Palletizadas\"\n"
                "  FROM VORTA_PCP.PALLET P\n"
                "  LEFT JOIN VORTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = P.ID_ORDEM_VENDA\n"
                " ORDER BY P.SITUACAO"),
            .ColunaDescricao = "ID_PALLET_RECEPCAO_PRODUTO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Variantes = vmF3SoHabilitado,
            .Propria = SaidaPallet,
        },
        MembroAlmoxarifado(true),
        MembroAlmoxarifado(false),
        {
            .Coluna = "CODIGO_SETOR",
            .Caption = "Setor Responsável",
            .NomeRotulo = "lblCodigoSetor",
            .NomeEdit = "Edit_CodigoSetor",
            .NomeBotao = "btnCodigoSetor",
            .NomeTexto = "txtCodigoSetor",
            .SqlPesquisa = QStringLiteral("SELECT S.CODIGO_SETOR \"Código\", S.DESCRICAO \"Descrição\"\n"
                                          "  FROM VORTA_PCP.SETOR_INDUSTRIA S\n"
                                          " WHERE S.ATIVO = 1\n"
                                          " ORDER BY S.CODIGO_SETOR"),
            .Operador = 3,
            .ColunaDescricao = "DESCRICAO_SETOR",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Propria = [](const TJanelaMembro& j, const TMembroPesquisa& m,
                           TControlesMembro& c) { SaidaSetorMotivo(j, m, c, false); },
        },
        {
            .Coluna = "CODIGO_MOTIVO_BLOQUEIO",
            .Caption = "Motivo Bloqueio",
            .NomeRotulo = "lblCodigoMotivoBloqueio",
            .NomeEdit = "Edt_CodigoMotivoBloqueio",
            .NomeBotao = "btnCodigoMotivoBloqueio",
            .NomeTexto = "txtCodigoMotivoBloqueio",
            .SqlPesquisa
            = QStringLiteral("SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\", M.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_PCP.MOTIVO_BLOQUEIO M\n"
                             " WHERE M.ATIVO = 1 AND M.TIPO = 'B'\n"
                             " ORDER BY M.CODIGO_MOTIVO_BLOQUEIO"),
            .Operador = 3,
            .ColunaDescricao = "DESCRICAO_MOTIVO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Propria = [](const TJanelaMembro& j, const TMembroPesquisa& m,
                           TControlesMembro& c) { SaidaSetorMotivo(j, m, c, true); },
        },
    };
    return membros;
}

// Returns a reference to a static text, valid for the rest of the program.
const QString& ObservacaoBloqueioPadrao()
{
    static const QString texto
        = QStringLiteral("Bloqueado automaticamente na Devolução para análise da Qualidade");
    return texto;
}

// Decides the observation that should stand after the blocking option changes, without touching
// any data. Switching on with "" or "   " gives the default text; switching on with "Ver lote"
// keeps "Ver lote"; switching off returns the text unchanged, even when it's the default one.
QString ObservacaoAposBloqueio(bool bloqueia, const QString& observacao)
{
    return bloqueia && observacao.trimmed().isEmpty() ? ObservacaoBloqueioPadrao() : observacao;
}

// Q_PermissoesControleVida is taken from inside PermissoesControleVida. Members are initialised in
// the order of their declaration, not of this list, so PermissoesControleVida has to stay declared
// before it in the class.
TAbaRecepcao::TAbaRecepcao(TJanelaParametros& janela)
    : PermissoesControleVida(&janela, DefinicaoControleVida())
    , Q_PermissoesControleVida(PermissoesControleVida.Query)
    , janela_(janela)
{
    tsRecepcaoProdutos = janela.Aba(QStringLiteral("Recepção de Produtos"));
    // The query is only created here; it gets its parameters and is opened in
    // AbreParametroBalancaLeitor.
    Q_ParametroBalancaLeitor
        = NovaQueryXE(&janela, QStringLiteral("Q_ParametroBalancaLeitor"), kSqlParametroBalancaLeitor);
    // The pages come before the handlers below, because these calls create the very controls whose
    // OnClick is assigned.
    CriaPaginaGeral();
    CriaPaginaDevolucao();
    CriaPaginaPermissoes();

    // The handlers keep a pointer to this object, so it must stay at the same address and outlive
    // the controls that call it.
    chkPalletizaAutomatico->OnClick = [this](vcl::TObject* s) { chkPalletizaAutomaticoClick(s); };
    chkUtilizaAlmoxPadrao->OnClick = [this](vcl::TObject* s) { chkUtilizaAlmoxPadraoClick(s); };
    chkAtivaBloqueioDevolucao->OnClick = [this](vcl::TObject* s) { chkAtivaBloqueioDevolucaoClick(s); };
    chkFormaDevolucaoPallet->OnClick = [this](vcl::TObject* s) { chkFormaDevolucaoPalletClick(s); };
    btnUsuarioPermissaoPedido->OnClick = [this](vcl::TObject* s) { btnUsuarioPermissaoPedidoClick(s); };
    btnExcluiUsuarioRecep->OnClick = [this](vcl::TObject* s) { btnExcluiUsuarioRecepClick(s); };

    // From here on, the steps bring the tab in line with the row each time the window shows. They
    // reload the permitted users and set what is enabled, without changing the parameter row.
    AcrescentaPasso(
        janela.PassosShow, QStringLiteral("Consultas"), [this] { PermissoesControleVida.Reabre(); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Pallet"), [this] { HabilitaPallet(); });
    // False keeps the stored warehouse code: showing a row with the option off disables the edit
    // but clears nothing.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("AlmoxarifadoRecepcao"),
        [this] { HabilitaAlmoxarifadoPadrao(false); });
    // The click handler can be reused as it stands, since it only sets the enabled state and
    // writes no column.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CancelamentoVencimento"),
        [this] { chkFormaDevolucaoPalletClick(chkFormaDevolucaoPallet); });
    // Calls the enabling method rather than the click handler, which could put the main row's
    // observation query in edit mode and fill in the default text. The state comes from the
    // column: 1 enables the fields, 0 disables them.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("BloqueioEtiquetasDevolucao"), [this] {
        HabilitaBloqueioDevolucao(
            janela_.MainTable->FieldByName(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO"))->AsInteger() == 1);
    });
}

// "Geral": the options in two columns, the codes and the requested data.
void TAbaRecepcao::CriaPaginaGeral()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* geral = janela_.Aba(QStringLiteral("Recepção de Produtos/Geral"));
    LayoutVertical(geral);
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlOpcoesRecepcao"), geral, true);
    auto* esquerda = NovoPainel(dono, QStringLiteral("pnlOpcoesRecepcaoEsquerda"), colunas);
    auto* direita = NovoPainel(dono, QStringLiteral("pnlOpcoesRecepcaoDireita"), colunas);
    // This column stores a letter, so the box needs its own pair of values: checked writes P and
    // unchecked writes B. The columns tested by the enabling methods hold 1 or 0 instead.
    chkTaraRecepcao
        = NovaCaixa(dono, fonte, {"chkTaraRecepcao", "TARA_RECEPCAO", "Utiliza Tara na Recepção"}, esquerda);
    chkTaraRecepcao->SetValueChecked(QStringLiteral("P"));
    chkTaraRecepcao->SetValueUnchecked(QStringLiteral("B"));
    NovasCaixas(dono, fonte,
        {{"chkObrigatorioOrdemCompra", "OBRIGATORIO_ORDEM_COMPRA",
             "Obrigatório informar Ordem de Compra nas Entradas"},
            {"chkObrigatorioDocumento", "OBRIGATORIO_DOCUMENTO",
                "Obrigatório existir Documento Fiscal Cadastrado"},
            {"chkScannerRecepcao", "SCANNER_RECEPCAO", "Utiliza Scanner Serial"},
            {"chkSolicitaPlacaRecepcao", "SOLICITA_PLACA_RECEPCAO", "Solicita Placa do Caminhão"},
            {"chkArredondaPesoGancheira", "ARREDONDA_PESO_GANCHEIRA", "Arredonda Peso das Gancheiras"}},
        esquerda);
    // Created on its own, between two bulk calls, because its pointer is needed later for the
    // click handler and for reading its state. The boxes made in bulk need neither and live only
    // through their data binding.
    chkPalletizaAutomatico = NovaCaixa(dono, fonte,
        {"chkPalletizaAutomatico", "PALLETIZA_AUTOMATICO_RECEPCAO",
            "Palletizar automaticamente produtos de Linhas que obrigam Palletização"},
        esquerda);
    NovasCaixas(dono, fonte,
        {{"chkLeituraEtqFornecedor", "UTILIZA_LEITURA_ETQ_FORNECEDOR",
             "Utiliza Leitura de Etiqueta de Fornecedor"},
            {"chkConfirmarPesoTransferencia", "CONFIRMAR_PESO_TRANSFERENCIA",
                "Utilizar Confirmação de Peso na Transferência de Produtos Tendal"}},
        esquerda);
    NovasCaixas(dono, fonte,
        {{"chkSolicitaPecuarista", "SOLICITA_PECUARISTA_RECEPCAO",
             "Solicita Pecuarista na Recepção de Compra de Produtos"},
            {"chkObrigInfTransp", "OBRIG_INF_TRANSP_RECEPCAO", "Obrigatório Informar Transportadora"},
            {"chkValidaDocRecTransf", "VALIDA_DOC_REC_TRANSF_PRODUTO",
                "Validar Documento de acordo com a Consistência Entrada Produto"}},
        direita);
    chkUtilizaAlmoxPadrao = NovaCaixa(dono, fonte,
        {"chkUtilizaAlmoxPadrao", "UTILIZA_ALMOX_PADRAO_RECEPCAO", "Utiliza Almoxarifado Padrão"}, direita);
    NovasCaixas(dono, fonte,
        {{"chkTransfProdRastreado", "UTILIZA_TRANSF_PROD_RASTREADO",
             "Utiliza Transferência de Produtos Rastreados"},
            {"chkDataBoletimAtual", "DATA_BOLETIM_OCORRENCIA_ATUAL",
                "Utlilizar Data Atual no Boletim Ocorrência e não Permiitr Alterar"},
            {"chkLiberarOrSemChave", "PERMIT_LIBERAR_OR_SEM_CHAVE_NF",
                "Permitir criar e liberar Ordem de Recebimento sem chave de acesso informada"},
            {"chkRecProdPesoPadrao", "PERMITE_REC_PROD_PESO_PADRAO",
                "Permitir receber produto com \"Peso Padrão\" por peso livre"}},
        direita);
    Preenche(esquerda);
    Preenche(direita);
    // The layouts beside the fields asked for: together they fit the window's height.
    auto* baixo = NovoPainel(dono, QStringLiteral("pnlLayoutsCampos"), geral, true);
    auto* layouts = NovoPainel(dono, QStringLiteral("pnlLayoutsRecepcao"), baixo);
    LayoutTesteira = NovoMembro(&janela_, fonte, "ID_LAYOUT_TESTEIRA_RECEPCAO", layouts);
    LayoutTendal = NovoMembro(&janela_, fonte, "ID_LAYOUT_TENDAL_RECEPCAO", layouts);
    LayoutEtiquetaLote = NovoMembro(&janela_, fonte, "ID_LAYOUT_ETIQUETA_LOTE_RECEP", layouts);
    Pallet = NovoMembro(&janela_, fonte, "ID_PALLET_RECEPCAO_PRODUTO", layouts);
    // The pallet has no description of its own: the free space takes its place.
    Pallet.Texto->SetVisible(false);
    // The cast gives null when the row isn't laid out by a box layout, and the extra stretch is
    // then simply skipped.
    if (auto* linhaPallet = qobject_cast<QBoxLayout*>(Pallet.Edit->Widget()->parentWidget()->layout()))
        linhaPallet->addStretch(1);
    AlmoxarifadoPadrao = NovoMembro(&janela_, fonte, "ALMOXARIFADO_PADRAO_RECEPCAO", layouts);
    Preenche(layouts);
    CriaCamposSolicitados(baixo);
    // Must follow CriaCamposSolicitados, which creates gbCamposSolicitados; before that call the
    // pointer has no control to give a stretch factor to.
    LayoutVertical(baixo)->setStretchFactor(gbCamposSolicitados->Widget(), 1);
}

// What the reception asks for, each with whether it is required.
void TAbaRecepcao::CriaCamposSolicitados(vcl::TWinControl* geral)
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    gbCamposSolicitados
        = NovoGrupo(dono, QStringLiteral("gbCamposSolicitados"), QStringLiteral("Campos Solicitados"), geral);
    auto* cabecalho
        = NovoPainel(dono, QStringLiteral("pnlCamposSolicitadosTitulo"), gbCamposSolicitados, true);
    Preenche(cabecalho);
    forms::NovoRotulo(dono, QStringLiteral("lblObrigatorio"), QStringLiteral("Obrigatório"))
        ->SetParent(cabecalho);
    // Each entry yields one line of the group: a box bound to Usa and a Sim/Não choice bound to
    // Obriga. A new field needs only a new entry, with both columns present in the main table.
    // Control names come from the columns, so UTILIZA_DATA_ABATE_RECEPCAO gives
    // pnlUTILIZA_DATA_ABATE_RECEPCAO, and no column may appear twice.
    const struct
    {
        const char* Caption;
        const char* Usa;
        const char* Obriga;
    } campos[] = {
        {"Data Abate", "UTILIZA_DATA_ABATE_RECEPCAO", "OBRIGA_DATA_ABATE_RECEPCAO"},
        {"Data Produção", "UTILIZA_DATA_PRODUCAO_RECEPCAO", "OBRIGA_DATA_PRODUCAO_RECEPCAO"},
        {"Data Validade", "UTILIZA_DATA_VALIDADE_RECEPCAO", "OBRIGA_DATA_VALIDADE_RECEPCAO"},
        {"Número Lote", "UTILIZA_NUMERO_LOTE_RECEPCAO", "OBRIGA_NUMERO_LOTE_RECEPCAO"},
        {"SIF", "SOLICITA_SIF_COMPRA_PRODUTOS", "OBRIGA_SIF_COMPRA_PRODUTOS"},
        {"Qtde Peças", "UTILIZA_QTDE_PECAS_RECEPCAO", "OBRIGA_QTDE_PECAS_RECEPCAO"},
    };
    for (const auto& c : campos) {
        auto* linha
            = NovoPainel(dono, QStringLiteral("pnl") + QLatin1String(c.Usa), gbCamposSolicitados, true);
        NovaCaixa(dono, fonte, {NomeMembro("chk", c.Usa), c.Usa, c.Caption}, linha);
        Preenche(linha);
        vcl::TDBRadioGroup* obriga = NovoGrupoOpcoes(dono, QStringLiteral("rg") + QLatin1String(c.Obriga),
            fonte, c.Obriga, QString(), {{"Sim", "1"}, {"Não", "0"}}, linha, 2);
        // Every line is a separate panel with its own layout, so a common minimum width helps the
        // choices line up from one line to the next.
        obriga->Widget()->setMinimumWidth(140);
    }
}

// "Devolução Entrada Física".
void TAbaRecepcao::CriaPaginaDevolucao()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* devolucao = janela_.Aba(QStringLiteral("Recepção de Produtos/Devolução Entrada Física"));
    LayoutVertical(devolucao);
    AlmoxarifadoDevolucao = NovoMembro(&janela_, fonte, "ALMOXARIFADO_DEVOLUCAO", devolucao);
    chkFormaDevolucaoPallet = NovaCaixa(dono, fonte,
        {"chkFormaDevolucaoPallet", "FORMA_DEVOLUCAO_PALLET", "Utiliza Forma Devolução Pallet"}, devolucao);
    rgMontarPalletDevolucao
        = NovoGrupoOpcoes(dono, QStringLiteral("rgMontarPalletDevolucao"), fonte, "MONTAR_PALLET_DEVOLUCAO",
            QString(), {{"Reutiliza Pallet Expedido", "0"}, {"Montar Novo Pallet", "1"}}, devolucao, 2);
    chkAtivaBloqueioDevolucao = NovaCaixa(dono, fonte,
        {"chkAtivaBloqueioDevolucao", "ATIVA_BLOQUEIO_DEVOLUCAO",
            "Ativa Bloqueio Automático de Etiquetas Recepcionadas por Devolução"},
        devolucao);
    // The group has no caption of its own; the box just above it says what it is for and, through
    // HabilitaBloqueioDevolucao, makes its fields editable.
    gbBloqueioDevolucao = NovoGrupo(dono, QStringLiteral("gbBloqueioDevolucao"), QString(), devolucao);
    Setor = NovoMembro(&janela_, fonte, "CODIGO_SETOR", gbBloqueioDevolucao);
    MotivoBloqueio = NovoMembro(&janela_, fonte, "CODIGO_MOTIVO_BLOQUEIO", gbBloqueioDevolucao);
    forms::NovoRotulo(dono, QStringLiteral("lblObservacaoBloqueio"), QStringLiteral("Observação"))
        ->SetParent(gbBloqueioDevolucao);
    // Unlike the other fields of this page, the memo is bound to the observation's own data
    // source, not to the main table. That's why the click handler has to put a second query in
    // edit mode.
    Memo_ObservacaoBloqueioEtiquetas
        = forms::NovoLigado<vcl::TDBMemo>(dono, QStringLiteral("Memo_ObservacaoBloqueioEtiquetas"),
            janela_.F_ParametrosVenda->DS_ObservacaoBloqueioDevolucao, QStringLiteral("OBSERVACAO"));
    // Limits what the user can type to 400 characters; the default text has 64 and so fits easily.
    Memo_ObservacaoBloqueioEtiquetas->SetMaxLength(400);
    Memo_ObservacaoBloqueioEtiquetas->SetParent(gbBloqueioDevolucao);
    Preenche(devolucao);
}

// "Permissões".
void TAbaRecepcao::CriaPaginaPermissoes()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* permissoes = janela_.Aba(QStringLiteral("Recepção de Produtos/Permissões"));
    LayoutVertical(permissoes);
    chkUtilizaControleVida = NovaCaixa(dono, fonte,
        {"chkUtilizaControleVida", "UTILIZA_CONTROLE_VIDA_RECEP", "Utiliza Controle de Vida do Produto"},
        permissoes);
    auto* lista = NovoPainel(dono, QStringLiteral("pnlPermissoesControleVida"), permissoes, true);
    // The grid shows the rows of the child list through its own data source, so what Adiciona and
    // Exclui change is what appears here.
    grdPermissoesControleVida
        = NovaGrade(dono, QStringLiteral("grdPermissoesControleVida"), PermissoesControleVida.Fonte,
            {{"USUARIO", "Usuário com permissão para recepcionar produtos com mais de 1/3 vida decorrido"}},
            lista);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesControleVida"), lista);
    btnUsuarioPermissaoPedido
        = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnUsuarioPermissaoPedido"));
    btnUsuarioPermissaoPedido->SetCaption(QStringLiteral("Adiciona"));
    btnUsuarioPermissaoPedido->SetHint(QStringLiteral("Inclui Matéria-Prima"));
    btnUsuarioPermissaoPedido->SetParent(botoes);
    btnExcluiUsuarioRecep = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnExcluiUsuarioRecep"));
    btnExcluiUsuarioRecep->SetCaption(QStringLiteral("Exclui"));
    btnExcluiUsuarioRecep->SetHint(QStringLiteral("Exclui Matéria-Prima"));
    btnExcluiUsuarioRecep->SetParent(botoes);
    Preenche(botoes);
    // Index 0 is the grid, as it was placed in the panel before the buttons; anything inserted
    // ahead of it would take the stretch instead. The cast isn't checked and relies on the panel
    // having a box layout.
    static_cast<QBoxLayout*>(lista->Widget()->layout())->setStretch(0, 1);
    LayoutVertical(permissoes)->setStretchFactor(lista->Widget(), 1);
}

// Puts the box's state in the row at once, as 1 or 0, so that a method called right afterwards can
// read it from the column. When the row isn't being edited nothing is written, and those methods
// then follow the stored value rather than the box.
void TAbaRecepcao::EscreveCaixa(vcl::TDBCheckBox* caixa, const char* coluna)
{
    data::TFDQuery* linha = janela_.MainTable;
    if (EmEdicao(linha))
        linha->FieldByName(QLatin1String(coluna))->SetAsInteger(caixa->Checked() ? 1 : 0);
}

// Reads the column instead of the box, so the show step and the click can share it. Switching off
// only disables the controls; the pallet number stays in the row. The description text is left out
// because it's hidden.
void TAbaRecepcao::HabilitaPallet()
{
    const bool ligado
        = janela_.MainTable->FieldByName(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO"))->AsInteger() == 1;
    Habilita({Pallet.Rotulo, Pallet.Edit, Pallet.Botao}, ligado);
}

// Enables the default warehouse according to the column. Clearing needs three conditions together:
// the option is off, the caller asked for it and the row is being edited. With the column at 0, a
// click during editing empties the code, while the show step passes false and leaves it.
void TAbaRecepcao::HabilitaAlmoxarifadoPadrao(bool limpa)
{
    data::TFDQuery* linha = janela_.MainTable;
    const bool ligado = linha->FieldByName(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO"))->AsInteger() == 1;
    Habilita({AlmoxarifadoPadrao.Rotulo, AlmoxarifadoPadrao.Edit, AlmoxarifadoPadrao.Botao}, ligado);
    if (ligado || !limpa || !EmEdicao(linha))
        return;
    // The description goes with the code, otherwise the tab would still show the name of a
    // warehouse no longer chosen.
    linha->FieldByName(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO"))->Clear();
    linha->FieldByName(QStringLiteral("DESCRICAO_ALMOX_DEFAULT"))->Clear();
}

void TAbaRecepcao::chkPalletizaAutomaticoClick(vcl::TObject*)
{
    // The order matters: HabilitaPallet reads the column, so the new state has to be written first
    // or the controls would follow the previous one.
    EscreveCaixa(chkPalletizaAutomatico, "PALLETIZA_AUTOMATICO_RECEPCAO");
    HabilitaPallet();
}

void TAbaRecepcao::chkUtilizaAlmoxPadraoClick(vcl::TObject*)
{
    // Written first for the same reason: the next call reads the column to decide whether to
    // disable and clear the warehouse.
    EscreveCaixa(chkUtilizaAlmoxPadrao, "UTILIZA_ALMOX_PADRAO_RECEPCAO");
    HabilitaAlmoxarifadoPadrao(true);
}

// Takes the state as an argument because its callers get it from different places: the show step
// from the column, the click from the box. It changes only the controls and keeps the stored codes
// and text.
void TAbaRecepcao::HabilitaBloqueioDevolucao(bool ativo)
{
    Habilita({Setor.Edit, Setor.Botao, MotivoBloqueio.Edit, MotivoBloqueio.Botao}, ativo);
    // The memo becomes read-only instead of disabled, so its text can still be selected and
    // scrolled while blocking is off.
    Memo_ObservacaoBloqueioEtiquetas->SetReadOnly(!ativo);
    const vcl::TColor cor = ativo ? vcl::clWindow : vcl::clBtnFace;
    // The casts are needed because a braced list in a range-for must have a single element type,
    // and these pointers belong to different classes.
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(Setor.Edit), static_cast<vcl::TControl*>(MotivoBloqueio.Edit),
            static_cast<vcl::TControl*>(Memo_ObservacaoBloqueioEtiquetas)})
        c->SetColor(cor);
}

void TAbaRecepcao::chkAtivaBloqueioDevolucaoClick(vcl::TObject*)
{
    const bool ativo = chkAtivaBloqueioDevolucao->Checked();
    HabilitaBloqueioDevolucao(ativo);
    // Only the user's click touches the observation, not the row's loading.
    data::TFDQuery* obs = janela_.F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao;
    // The fields are already enabled or disabled by now; only the default text is skipped when the
    // observation query is closed or the main row isn't being edited.
    if (!obs->Active() || !EmEdicao(janela_.MainTable))
        return;
    // The observation is a record of its own, so the main row being in edit mode isn't enough to
    // write to it.
    if (obs->State() != data::dsEdit)
        obs->Edit();
    data::TField* observacao = obs->FieldByName(QStringLiteral("OBSERVACAO"));
    const QString depois = ObservacaoAposBloqueio(ativo, observacao->AsString());
    // Assigns only on a real difference: switching on with a blank text writes the default, while
    // a typed text, or switching off, leaves the field alone.
    if (depois != observacao->AsString())
        observacao->SetAsString(depois);
}

// Serves both the click and the show step, so it reads the box rather than its argument. The
// choice already stored in MONTAR_PALLET_DEVOLUCAO is kept while the group is disabled.
void TAbaRecepcao::chkFormaDevolucaoPalletClick(vcl::TObject*)
{
    rgMontarPalletDevolucao->SetEnabled(chkFormaDevolucaoPallet->Checked());
}

void TAbaRecepcao::btnUsuarioPermissaoPedidoClick(vcl::TObject*)
{
    PermissoesControleVida.Adiciona();
}

void TAbaRecepcao::btnExcluiUsuarioRecepClick(vcl::TObject*)
{
    PermissoesControleVida.Exclui();
}

// Loads the settings for this workstation and the company currently selected, so it must be called
// again after the company changes.
void TAbaRecepcao::AbreParametroBalancaLeitor()
{
    // Closed first, so that Open runs the statement again with the new parameters instead of
    // keeping the rows already loaded.
    Q_ParametroBalancaLeitor->Close();
    forms::Vincula(*Q_ParametroBalancaLeitor,
        {{QStringLiteral("P_ESTACAO"), RetornaNomeEstacao()},
            {QStringLiteral("P_EMPRESA"), rtl::VarToStr(janela_.DBLookupComboBox1->KeyValue()).toDouble()}});
    Q_ParametroBalancaLeitor->Open();
}

} // namespace kalder
