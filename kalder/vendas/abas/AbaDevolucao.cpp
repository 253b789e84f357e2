/*
 * Builds the tab for goods-return parameters and checks the codes typed on it. A list of member
 * descriptions gives each code its column, control names, lookup SQL and the rule applied on
 * leaving the edit, and the constructor creates the controls and binds them to one data source.
 * Three members have an exit function here, which looks the code up, then either writes its
 * description or clears the columns and ends through Recusa. The constructor also adds two steps
 * to the window's show sequence, one for the write-off type's visibility and one that locks the
 * stored cancellation codes.
 */
#include "vendas/abas/AbaDevolucao.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

namespace kalder {

namespace {

// Clears the columns a refused code leaves, puts the user back in the edit
// and ends the exit with the warning.
[[noreturn]] void Recusa(const TJanelaMembro& j, TControlesMembro& c,
    std::initializer_list<const char*> colunas, const QString& mensagem)
{
    // The row goes into edit before any column is cleared, since the loop below changes its
    // fields.
    Edita(*j.Linha);
    for (const char* coluna : colunas)
        Campo(j, coluna)->Clear();
    // Focus has to move before the warning, because the call below does not return and nothing
    // placed after it would run.
    FocaSePossivel(c.Edit);
    forms::Recusa(j.Janela, mensagem, vcl::mtWarning);
}

// These are the same two conditions as in the member's lookup SQL, so a code picked from the list
// and a code typed by hand meet the same rule.
const QString kFiltroAbatimento = QStringLiteral("campo_modificacao = 'A' and  tipo_modificacao  = 'S'");

// The cancellation instruction must be an abatement that does not reverse
// the agent's commission.
void SaidaInstrucaoCancelamento(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // An empty edit ends the exit here, with no query, no warning and no write to the row.
    if (c.Edit->Text().trimmed().isEmpty())
        return;
    // Both queries below look for the same instruction under the same filter and differ only in
    // the column they read. The key comes from the row's field and not from the edit's text, so
    // the typed value must already have reached the field when this exit runs.
    auto busca = [&](const char* campo) {
        return BuscaValor(j.Janela, QStringLiteral("VORTA_FIN.INSTRUCAO_COBRANCA"), QLatin1String(campo),
            QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), Campo(j, m.Coluna)->AsFloat(), kFiltroAbatimento);
    };
    // Existence is tested first, so a code that is unknown or is not an abatement gets its own
    // message, and the commission flag is read only for a valid instruction.
    const rtl::Variant descricao = busca("DESCRICAO");
    if (descricao.IsNull())
        Recusa(j, c, {m.Coluna, m.ColunaDescricao},
            QStringLiteral("Instrução de cobrança inválida ou não cadastrada como abatimento!"));
    // The description is written before the commission test. If that test refuses the code, Recusa
    // clears the description column together with the code, so no text of a refused instruction
    // stays in the row.
    EscreveDescricao(j, m, descricao);
    // The flag is compared as a number: "1" refuses the instruction, while "0", a null or a text
    // that is not a number converts to 0 and lets it through.
    if (rtl::VarToStr(busca("GERA_ESTORNO_COMISSAO")).toDouble() != 0)
        Recusa(j, c, {m.Coluna, m.ColunaDescricao},
            QStringLiteral("Essa instrução esta configurada para gerar estorno na comissão do agente. Favor "
                           "Verifique!"));
}

// A commission species that is not a credit one: the typed code stays, the
// stored species and the description go.
void SaidaEspecieCredito(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // The code is compared as trimmed text, and the filter accepts only species whose operation is
    // 'C', the same condition as in the member's lookup list.
    const rtl::Variant nome = BuscaValor(j.Janela, QStringLiteral("VORTA_FIN.ESPECIE_COMISSAO"),
        QStringLiteral("NOME"), QStringLiteral("CODIGO_ESPECIE"), Campo(j, m.Coluna)->AsString().trimmed(),
        QStringLiteral("operacao = 'C' "));
    if (nome.IsNull())
        Recusa(j, c, {"ESPECIE_COMISSAO_CANCELAMENTO", m.ColunaDescricao},
            QStringLiteral("Espédie inválida ou não cadastrada como crédito!"));
    EscreveDescricao(j, m, nome);
}

// The compensation account: the number typed names the company's current
// account, whose key is what the row stores.
void SaidaContaBancaria(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // The account's key, its typed number and its description describe one account and are cleared
    // together, both for an emptied edit and for a refusal. Clearing only some of them would leave
    // the row pointing at an account it no longer shows.
    const std::initializer_list<const char*> colunas = {"CONTA_COMPENSACAO_DEV", m.Coluna, m.ColunaDescricao};
    // Emptying the edit is a valid way to remove the account: the three columns are cleared
    // without a warning and the focus is left alone.
    if (c.Edit->Text().trimmed().isEmpty()) {
        Edita(*j.Linha);
        for (const char* coluna : colunas)
            Campo(j, coluna)->Clear();
        return;
    }
    // From here on the row is changed whatever the outcome: the key is written first, then the
    // description or the clearing done by Recusa.
    Edita(*j.Linha);
    // The number is searched within the row's own company, so the same number in another company
    // does not match. Surrounding spaces are dropped first: " 4521 " is searched as "4521".
    const double conta = retornaContaCorrente(
        j.Janela, Campo(j, "CODIGO_EMPRESA")->AsFloat(), Campo(j, m.Coluna)->AsString().trimmed());
    // The key is stored before it is confirmed. With no matching account it is 0, and when the
    // name lookup on that key then finds nothing, the refusal clears the 0 again along with the
    // number and the description.
    Campo(j, "CONTA_COMPENSACAO_DEV")->SetAsFloat(conta);
    // The name is read by the key just found and not by the typed number, so the description
    // belongs to the very account whose key the row stores.
    const rtl::Variant nome = BuscaValor(j.Janela, QStringLiteral("VORTA_FIN.CONTA_CORRENTE"),
        QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta);
    if (nome.IsNull())
        Recusa(j, c, colunas, QStringLiteral("Conta Corrente não localizada ou não cadastrada!"));
    EscreveDescricao(j, m, nome);
}

// Describes the receivable and the payable write-off type of the compensation with one builder,
// since they differ only in column, control names, texts and the flag column tested. A change to
// the shared rule, TIPO = 'CD', has to be made in both the lookup SQL and the filter.
TMembroPesquisa TipoBaixaCompensacao(bool receber)
{
    // The flag column's name completes the SQL: true ends it with "AND TB.RECEBER = 1", false with
    // "AND TB.PAGAR = 1". The filter repeats the same conditions for typed codes. The list cuts
    // the description to 60 characters, while the exit names the whole DESCRICAO column.
    return {
        .Coluna = receber ? "TIPO_BAIXA_COMPEN_DEV_RECEBER" : "TIPO_BAIXA_COMPEN_DEV_PAGAR",
        .Caption = receber ? "Tipo Baixa Receber" : "Tipo Baixa Pagar",
        .NomeRotulo = receber ? "lblBaixaReceber" : "lblBaixaPagar",
        .NomeEdit = receber ? "DBEDT_BaixaReceber" : "DBEDT_BaixaPagar",
        .NomeBotao = receber ? "B_BaixaReceber" : "B_BaixaPagar",
        .NomeTexto = receber ? "txtBaixaReceber" : "txtBaixaPagar",
        .SqlPesquisa
        = QStringLiteral("SELECT TB.CODIGO_TIPO_BAIXA \"Código\", SUBSTR(TB.DESCRICAO, 1, 60) \"Descrição\"\n"
                         "  FROM VORTA_FIN.TIPO_BAIXA TB\n"
                         " WHERE TB.TIPO = 'CD'\n"
                         "   AND TB.")
            + QLatin1String(receber ? "RECEBER" : "PAGAR") + QStringLiteral(" = 1"),
        .ColunaPadrao = 1,
        .Operador = 2,
        .ColunaDescricao = receber ? "DESCRICAO_RECEBER" : "DESCRICAO_PAGAR",
        .Saida = TSaidaMembro::RecusaAusente,
        .Tabela = "VORTA_FIN.TIPO_BAIXA",
        .CampoDescricao = "DESCRICAO",
        .CampoChave = "CODIGO_TIPO_BAIXA",
        .Filtro = receber ? QStringLiteral("TIPO = 'CD' AND RECEBER = 1")
                          : QStringLiteral("TIPO = 'CD' AND PAGAR = 1"),
        .Mensagem = receber
            ? QStringLiteral("Tipo de Baixa Receber não localizado ou não permitido para a Operação!")
            : QStringLiteral("Tipo de Baixa Pagar não localizado ou não permitido para operação!"),
        .TipoMensagem = vcl::mtWarning,
        .Variantes = vmSemFoco,
    };
}

} // namespace

// Finds the key by account number and company, both passed as bound parameters, so quotes in the
// typed number cannot alter the SQL. There is no test on ATIVA here, although the lookup list
// offers only active accounts, so an inactive account can still be entered by typing its number.
double retornaContaCorrente(rtl::TComponent* owner, double P_Empresa, const QString& P_NumeroConta)
{
    auto q = ConsultaXE(owner,
        QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE\n"
                       "  FROM VORTA_FIN.CONTA_CORRENTE\n"
                       " WHERE NUMERO_CONTA = :CONTA\n"
                       "   AND CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("CONTA"), P_NumeroConta}, {QStringLiteral("EMPRESA"), P_Empresa}});
    q->Open();
    // Only the first row is read. A result of 0 means no account was found, so callers must treat
    // 0 as absence and not as a key.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Returns the descriptions of the tab's seven code members. The constructor passes the same column
// names to NovoMembro, so a column renamed here must be renamed there too.
const std::vector<TMembroPesquisa>& MembrosAbaDevolucao()
{
    // The list is built on the first call and kept until the program ends, so references to its
    // entries stay valid. Entries marked ConsultaPropria carry their exit function in Propria,
    // while those marked RecusaAusente give the table, key, filter and message instead.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "CODIGO_BAIXA_DEVOLUCAO",
            .Caption = "Tipo Baixa",
            .NomeRotulo = "lblBaixaDevolucao",
            .NomeEdit = "DBEdit23",
            .NomeBotao = "b_BaixaDev",
            .NomeTexto = "txtBaixaDevolucao",
            .SqlPesquisa = QStringLiteral("SELECT T.CODIGO_TIPO_BAIXA \"Código\", T.DESCRICAO \"Descrição\"\n"
                                          "  FROM VORTA_FIN.TIPO_BAIXA T\n"
                                          " WHERE T.TIPO = 'N'\n"
                                          " ORDER BY T.DESCRICAO"),
            .ColunaDescricao = "DESCRICAO_BAIXA_DEVOLUCAO",
            .Tabela = "VORTA_FIN.TIPO_BAIXA",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_TIPO_BAIXA",
        },
        {
            .Coluna = "INSTRUCAO_COB_CANCELAMENTO",
            .Caption = "Instrução Cancelamento",
            .NomeRotulo = "lblInstrucaoCancelamento",
            // The cancellation-code lock finds the three code edits by these names.
            .NomeEdit = "INSTRUCAO_COB_CANCELAMENTO",
            .NomeBotao = "SpeedButton44",
            .NomeTexto = "txtInstrucaoCancelamento",
            .SqlPesquisa
            = QStringLiteral("SELECT I.CODIGO_INSTRUCAO_COBRANCA \"Código\", I.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_FIN.INSTRUCAO_COBRANCA I\n"
                             " WHERE I.CAMPO_MODIFICACAO = 'A'\n"
                             "   AND I.TIPO_MODIFICACAO = 'S'\n"
                             " ORDER BY 1"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESC_CANC_COBRANCA_TITULO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Variantes = vmSemFoco,
            .Propria = SaidaInstrucaoCancelamento,
        },
        {
            .Coluna = "OCORRENCIA_PAGAR_CANCELAMENTO",
            .Caption = "Ocorrência Titulo Pagar",
            .NomeRotulo = "lblOcorrenciaPagar",
            .NomeEdit = "OCORRENCIA_PAGAR_CANCELAMENTO",
            .NomeBotao = "b_OcorrenciaPagar",
            .NomeTexto = "txtOcorrenciaPagar",
            .SqlPesquisa
            = QStringLiteral("SELECT O.ID_OCORRENCIA_PAGAR \"Código\", O.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_FIN.OCORRENCIA_PAGAR O\n"
                             " WHERE O.CAMPO_MODIFICACAO = 'A'\n"
                             " ORDER BY 1"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESC_OCORRENCIA_CANCELAMENTO",
            .Saida = TSaidaMembro::RecusaAusente,
            .Tabela = "VORTA_FIN.OCORRENCIA_PAGAR",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "ID_OCORRENCIA_PAGAR",
            .Filtro = QStringLiteral("campo_modificacao = 'A' "),
            .Mensagem = QStringLiteral("Ocorrência titulo pagar inválida ou não cadastrada como abatimento!"),
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmSemFoco,
            .SoComValor = true,
        },
        {
            .Coluna = "CODIGO_ESPECIE_CREDITO",
            .Caption = "Espécie Crédito Comissão",
            .NomeRotulo = "lblEspecieCredito",
            .NomeEdit = "codigo_especie_credito",
            .NomeBotao = "b_EspeciedebitoComissao",
            .NomeTexto = "txtEspecieCredito",
            .SqlPesquisa = QStringLiteral("SELECT E.CODIGO_ESPECIE \"Código\", E.NOME \"Descrição\"\n"
                                          "  FROM VORTA_FIN.ESPECIE_COMISSAO E\n"
                                          " WHERE E.OPERACAO = 'C'\n"
                                          " ORDER BY 1"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESC_ESPECIE_CANCEL",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Variantes = vmSemFoco,
            .Propria = SaidaEspecieCredito,
            .SoComValor = true,
        },
        {
            .Coluna = "CONTA_BANCARIA",
            .Caption = "Conta Bancária",
            .NomeRotulo = "lblContaBancaria",
            .NomeEdit = "DBEDT_Conta",
            .NomeBotao = "B_ContaBancaria",
            .NomeTexto = "txtContaBancaria",
            .SqlPesquisa = QStringLiteral("SELECT CR.NUMERO_CONTA \"Número Conta\", CR.NOME \"Nome\"\n"
                                          "  FROM VORTA_FIN.CONTA_CORRENTE CR\n"
                                          " WHERE CR.ATIVA = 'S'\n"
                                          "   AND CR.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                          " ORDER BY CR.NUMERO_CONTA"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_CONTA",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Variantes = vmSemFoco,
            .Propria = SaidaContaBancaria,
        },
        TipoBaixaCompensacao(true),
        TipoBaixaCompensacao(false),
    };
    return membros;
}

// Creates the controls from the top of the tab to the bottom, then connects the handlers and show
// steps that use them. The handlers capture this object's address, so it must stay in place for as
// long as the window can call them.
TAbaDevolucao::TAbaDevolucao(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    // One data source serves all the bound controls of the tab, so they edit the same parameter
    // row that the exit functions read and write.
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tsDevolucaoNotaSaida = janela.Aba(QStringLiteral("Devolução Nota de Saída"));
    LayoutVertical(tsDevolucaoNotaSaida);
    vcl::TTabSheet* aba = tsDevolucaoNotaSaida;

    DBCheckBox16 = NovaCaixa(
        dono, fonte, {"DBCheckBox16", "ABATIMENTO_TITULO_DEVOLUCAO", "Utiliza Abatimento de Título"}, aba);
    BaixaDevolucao = NovoMembro(&janela, fonte, "CODIGO_BAIXA_DEVOLUCAO", aba);
    chkIncluirNotaDevRegEntrada = NovaCaixa(dono, fonte,
        {"chkIncluirNotaDevRegEntrada", "INCLUIR_NOTA_DEV_REG_ENTRADA",
            "Incluir Número Nota Venda Na Observação do Registro de Entrada"},
        aba);
    // The returned pointer is dropped because nothing else in this class uses the box; its column
    // binding is enough. The same goes for the boxes created below without a field.
    NovaCaixa(dono, fonte, {"chkIncluirFretes", "INCLUIR_FRETES", "Incluir Fretes"}, aba);
    gbCancelamentoReceber = NovoGrupo(dono, QStringLiteral("gbCancelamentoReceber"),
        QStringLiteral("Cancelamento Abatimento Concedido (Titulo Receber)"), aba);
    InstrucaoCancelamento = NovoMembro(&janela, fonte, "INSTRUCAO_COB_CANCELAMENTO", gbCancelamentoReceber);
    gbCancelamentoPagar = NovoGrupo(dono, QStringLiteral("gbCancelamentoPagar"),
        QStringLiteral("Cancelamento Abatimento Concedido (Titulo Pagar)"), aba);
    OcorrenciaPagar = NovoMembro(&janela, fonte, "OCORRENCIA_PAGAR_CANCELAMENTO", gbCancelamentoPagar);
    EspecieCredito = NovoMembro(&janela, fonte, "CODIGO_ESPECIE_CREDITO", gbCancelamentoPagar);
    NovasCaixas(dono, fonte,
        {{"chkRastreabilidadeRefaturamento", "RASTREABILIDADE_REFATURAMENTO",
             "Manter a Rastreabilidade das Caixas Expedidas ao Refaturar"},
            {"chkPermiteNfeNaoAutorizadaDev", "PERMITE_NFE_NAO_AUTORIZADA_DEV",
                "Permitir NFe's não autorizadas"},
            {"chkGeraDescTitAcordoComercial", "GERA_DESC_TIT_ACORDO_COMERCIAL",
                "Realizar Automaticamente a Devolução de Desconto do Acordo Comercial (Nota de Entrada)"},
            {"chkExpedirComUmaDevPendente", "EXPEDIR_COM_UMA_DEV_PENDENTE",
                "Permite Expedir Etiquetas com um processo de Dovolução em Aberto"}},
        aba);
    gbCompensacao = NovoGrupo(dono, QStringLiteral("gbCompensacao"),
        QStringLiteral("Compensação Financeira (Encontro de Contas)"), aba);
    ContaBancaria = NovoMembro(&janela, fonte, "CONTA_BANCARIA", gbCompensacao);
    BaixaReceber = NovoMembro(&janela, fonte, "TIPO_BAIXA_COMPEN_DEV_RECEBER", gbCompensacao);
    BaixaPagar = NovoMembro(&janela, fonte, "TIPO_BAIXA_COMPEN_DEV_PAGAR", gbCompensacao);
    gbQuebraPeso = NovoGrupo(dono, QStringLiteral("gbQuebraPeso"), QStringLiteral("Quebra Peso"), aba);
    // The label, the edit and the unit "KG" share this panel, so the limit reads as one line
    // inside its group.
    auto* peso = NovoPainel(dono, QStringLiteral("pnlLimiteQuebraPeso"), gbQuebraPeso, true);
    forms::NovoRotulo(dono, QStringLiteral("lblLimiteQuebraPeso"),
        QStringLiteral("Peso limite para Ajuste Estoque Automático"))
        ->SetParent(peso);
    edtLimiteQuebraPeso = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtLimiteQuebraPeso"), fonte, QStringLiteral("LIMITE_QUEBRA_PESO"));
    edtLimiteQuebraPeso->Widget()->setFixedWidth(68);
    edtLimiteQuebraPeso->SetParent(peso);
    forms::NovoRotulo(dono, QStringLiteral("lblLimiteQuebraPesoKg"), QStringLiteral("KG"))->SetParent(peso);
    Preenche(peso);
    NovaCaixa(dono, fonte,
        {"chkAddBoInformAdicionaisNfe", "ADD_BO_INFORM_ADICIONAIS_NFE",
            "Incluir Número do Boletim de Ocorrência nos Dados Adicionais do DANFE"},
        aba);
    Preenche(aba);

    // Both boxes run the same handler, which ignores its sender and reads only DBCheckBox16. A
    // click on the second box therefore just reapplies the visibility that the first one dictates.
    DBCheckBox16->OnClick = [this](vcl::TObject* s) { DBCheckBox16Click(s); };
    chkIncluirNotaDevRegEntrada->OnClick = [this](vcl::TObject* s) { DBCheckBox16Click(s); };
    // Sets the visibility once during construction, without waiting for a click. The call needs
    // the BaixaDevolucao controls, so it must stay after their creation.
    DBCheckBox16Click(DBCheckBox16);
    // The visibility is applied again at each run of the show steps, when the box may hold another
    // value than during construction.
    AcrescentaPasso(
        janela.PassosShow, QStringLiteral("Abatimento"), [this] { DBCheckBox16Click(DBCheckBox16); });
    // The lock is left to the show steps and not applied here, because it depends on the codes the
    // edits display at that moment.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("TravaCodigosCancelamento"),
        [this] { TravaCodigosCancelamento(); });
}

// Shows or hides the label, edit, button and description of the write-off type as one unit,
// following the state of DBCheckBox16. Only visibility changes and no field is written, so ticking
// the box again brings back the same code.
void TAbaDevolucao::DBCheckBox16Click(vcl::TObject*)
{
    // Hidden, the write-off type keeps its code.
    const bool abate = DBCheckBox16->Checked();
    // The casts give the four pointers, which have different control types, the common base type
    // that the loop's list requires.
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(BaixaDevolucao.Rotulo), static_cast<vcl::TControl*>(BaixaDevolucao.Edit),
            static_cast<vcl::TControl*>(BaixaDevolucao.Botao),
            static_cast<vcl::TControl*>(BaixaDevolucao.Texto)})
        c->SetVisible(abate);
}

// Decides from the text shown at the moment of the call. A code typed into an open edit does not
// lock it at once; that happens the next time this method runs.
void TAbaDevolucao::TravaCodigosCancelamento()
{
    // The loop goes over pointers, so it acts on this object's own members and not on copies. Each
    // code is judged alone: with "12" in the first edit and the other two empty, only the first is
    // locked.
    for (TControlesMembro* c : {&InstrucaoCancelamento, &OcorrenciaPagar, &EspecieCredito}) {
        const bool aberto = c->Edit->Text().isEmpty();
        // Edit, colour and button change together in both directions, so a code locked for one row
        // opens again when the method runs on a row where it is empty. Leaving the button enabled
        // would still let the lookup replace a locked code.
        c->Edit->SetEnabled(aberto);
        c->Edit->SetColor(aberto ? vcl::clWindow : vcl::clBtnFace);
        c->Botao->SetEnabled(aberto);
    }
}

} // namespace kalder
