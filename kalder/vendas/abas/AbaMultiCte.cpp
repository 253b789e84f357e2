/*
 * Runs the Multi CT-e page: builds its controls, looks up the codes typed or picked there, and
 * keeps a description column beside each code. A static table holds one row per lookup member; the
 * constructor turns those rows into controls, and the handlers read the same rows for columns,
 * tables and messages. Typed codes are checked by the exit handlers, while the account and cost
 * object buttons write the chosen code and then call the same exit methods. All of it works on the
 * window's `MainTable` row, and the exit checks do nothing unless that row is being edited. The
 * accounting account comes before the cost object, because the account can restrict which cost
 * objects are accepted.
 */
#include "vendas/abas/AbaMultiCte.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "regras/VerificacoesConta.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/GroupBox.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

namespace kalder {

namespace {

// Values for `Operador`: `M` gives every member `kIniciado`, and only the API member is switched
// to `kContendo` afterwards.
const int kIniciado = 1, kContendo = 3;

// Needs a `j` whose `Aba` is set, as for the members created with `this` in the constructor. The
// reference cast throws `std::bad_cast` for a tab of another type.
TAbaMultiCte& Aba(const TJanelaMembro& j)
{
    return dynamic_cast<TAbaMultiCte&>(*j.Aba);
}

// The endpoint warns about an unknown code and lets the user go on.
void SaidaApi(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    // Leaving the field while the row is only being browsed must not write to it.
    if (!EmEdicao(j.Linha))
        return;
    data::TField* codigo = Campo(j, m.Coluna);
    // A blank or zero code means no endpoint: the description goes to null without a query or a
    // warning.
    if (codigo->AsString().trimmed().isEmpty() || codigo->AsFloat() == 0) {
        EscreveDescricao(j, m, rtl::Variant::Null());
        return;
    }
    const rtl::Variant nome = BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
        QLatin1String(m.CampoChave), codigo->AsFloat());
    // The message does not stop the method. The null result is then written as the description, so
    // an unknown code stays in the row with no name beside it.
    if (nome.IsNull())
        j.Janela->Application()->MessageDlg(m.Mensagem, vcl::mtError, {vcl::mbOK});
    EscreveDescricao(j, m, nome);
}

// A category: any entry-note category, active or not, by its key.
void SaidaCategoria(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    if (!EmEdicao(j.Linha))
        return;
    const QString texto = c.Edit->Text().trimmed();
    rtl::Variant descricao;
    // The edit's text decides whether there is a code at all, but the key searched is the column's
    // numeric value. The table's `SqlPesquisa` is not used here, so a category hidden from the
    // user's list is still accepted when typed.
    if (!texto.isEmpty())
        descricao = BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
            QLatin1String(m.CampoChave), Campo(j, m.Coluna)->AsFloat());
    if (!descricao.IsNull()) {
        EscreveDescricao(j, m, descricao);
        return;
    }
    // Reached for both an empty and an unknown code. The old description is blanked first, so it
    // never stays beside a code it does not belong to; the code itself is left alone.
    EscreveDescricao(j, m, rtl::Variant(QString()));
    if (texto.isEmpty())
        return;
    // The lambda holds `c` by reference, so the member's controls must still exist when the focus
    // is moved.
    forms::Recusa(j.Janela, m.Mensagem, vcl::mtWarning, [&c] { FocaSePossivel(c.Edit); });
}

// Forwards to the tab because the check also needs the current company; the account button ends in
// the same method.
void SaidaConta(const TJanelaMembro& j, const TMembroPesquisa&, TControlesMembro&)
{
    Aba(j).SaidaContaContabil();
}

// Forwards to the tab, whose check reads the row's account and the window's validation flag.
void SaidaObjeto(const TJanelaMembro& j, const TMembroPesquisa&, TControlesMembro&)
{
    Aba(j).SaidaObjetoCusto();
}

// Lists active categories that are either open to everyone or granted to the connected database
// user. With UTILIZA_PERMISSAO_USUARIO = 1 a category shows only if CATEGORIA_ENTRADA_USUARIO has
// a row for USER; with a null there it matches neither branch and is left out.
const QString kSqlCategoria = QStringLiteral(
    "SELECT C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\"\n"
    "  FROM VORTA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
    " WHERE C.ATIVA = 1\n"
    "   AND (C.UTILIZA_PERMISSAO_USUARIO = 0\n"
    "        OR (C.UTILIZA_PERMISSAO_USUARIO = 1\n"
    "            AND EXISTS (SELECT 1 FROM VORTA_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
    "                         WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "                           AND U.USUARIO = USER)))");

// Fills what the rows share. `Resultado` is 2 because the category and cost object queries, like
// the account query built at click time, select the description first and the code second; a row
// whose query has another order must change it afterwards.
TMembroPesquisa M(const char* coluna, const char* caption, const char* sufixo, const QString& sql,
    const char* descricao, const char* tabela, const char* campo, const char* chave, const char* mensagem,
    void (*saida)(const TJanelaMembro&, const TMembroPesquisa&, TControlesMembro&))
{
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .SqlPesquisa = sql,
            .Resultado = 2,
            .Operador = kIniciado,
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = tabela,
            .CampoDescricao = campo,
            .CampoChave = chave,
            .Mensagem = QString::fromUtf8(mensagem),
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmSemFoco | vmEstadoEdicao,
            .Propria = saida,
        });
}

// Indexes into `MembrosAbaMultiCte()`, so the order here must match the order of the rows there:
// `mConta` is 3 and the account is the fourth row. A row inserted in only one of the two places
// would shift every later member.
enum TMembroMultiCte { mApi, mCategoria, mComplementar, mConta, mObjeto };

// Must end inside its WHERE clause, since the cost object button appends "AND" and the account's
// restriction to it.
const QString kSqlObjetoCusto
    = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                     "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                     " WHERE O.ATIVO = 1");

} // namespace

// The table is built on the first call and lives until the program ends, so the references the
// handlers take to its rows stay valid.
const std::vector<TMembroPesquisa>& MembrosAbaMultiCte()
{
    static const std::vector<TMembroPesquisa> membros = [] {
        // The account row has an empty query on purpose: its SQL depends on the current company's
        // filter and is put together in `btnContaContabilClick`.
        std::vector<TMembroPesquisa> m = {
            M("ID_INTEGRACAO_API_MULTI_CTE", "API", "ApiMultiCte",
                QStringLiteral("SELECT IA.ID_INTEGRACAO_API \"Código\", IA.NOME \"Descrição\"\n"
                               "  FROM VORTA_MAT.INTEGRACAO_API IA"),
                "DESC_INTEGRACAO_API_MULTI_CTE", "VORTA_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API",
                "ATENÇÃO! API Integração não localizad. Por favor verifique.", SaidaApi),
            M("MULTICTE_CATEGORIA", "Categoria CTe", "MultiCteCategoria", kSqlCategoria,
                "DESCR_CATEGORIA_CTE", "VORTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                "SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria CTe não encontrada, por favor, verifique",
                SaidaCategoria),
            M("MULTICTE_COMP_CATEGORIA", "Categoria CTe Complementar", "MultiCteCategoriaComplementar",
                kSqlCategoria, "DESCR_CATEGORIA_CTE_COMPL", "VORTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                "SEQUENCIAL_CATEGORIA_ENTRADA",
                "Categoria CTe Complementar não encontrada, por favor, verifique", SaidaCategoria),
            M("MULTICTE_CONTA_CONTABIL", "Conta Contábil", "ContaContabilMultiCte", {},
                "DESCR_CONTA_CONTABIL_MC", "VORTA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA",
                "Conta Contábil não encontrada, por favor, verifique", SaidaConta),
            M("MULTICTE_OBJETO_CUSTO", "Objeto Custo", "ObjetoCustoMultiCte", kSqlObjetoCusto,
                "DESCR_OBJETO_CUSTO_MC", "VORTA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO",
                "Objeto Custo não encontrado, por favor, verifique!", SaidaObjeto),
        };
        // The endpoint's lookup starts at its code and focuses its edit.
        m[mApi].Resultado = 1;
        // The API query selects the code in column 1 and the name in column 2, the reverse of the
        // others, hence the `Resultado` of 1 set above.
        m[mApi].Operador = kContendo;
        m[mApi].TipoMensagem = vcl::mtError;
        m[mApi].Variantes = vmEstadoEdicao;
        return m;
    }();
    return membros;
}

// Creates the controls in the order they are to appear, then wires the events, and last registers
// a step for the window's show.
TAbaMultiCte::TAbaMultiCte(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    const std::vector<TMembroPesquisa>& membros = MembrosAbaMultiCte();
    tbsMultiCte = janela.Aba(QStringLiteral("Integração/Multi CTe"));
    vcl::TTabSheet* aba = tbsMultiCte;
    LayoutVertical(aba);
    chkAtivarIntegracaoMultiCte = NovaCaixa(dono, fonte,
        {"chkAtivarIntegracaoMultiCte", "ATIVAR_INTEGRACAO_MULTI_CTE", "Ativar Integração Multi CTe"}, aba);
    // Passing `this` with the members is what lets `Aba(j)` find this tab again from the plain
    // function handlers.
    Api = NovoMembro(&janela, fonte, membros[mApi], aba, true, this);
    edtCodigoFilialMultiCte = NovoCampoAba(janela, QStringLiteral("edtCodigoFilialMultiCte"),
        "CODIGO_FILIAL_INTEG_MULTI_CTE", "Código Filial", aba, 68);
    Categoria = NovoMembro(&janela, fonte, membros[mCategoria], aba, true, this);
    CategoriaComplementar = NovoMembro(&janela, fonte, membros[mComplementar], aba, true, this);
    auto* distribuicao = NovoGrupo(dono, QStringLiteral("gbDistribuicaoFinanceiraMultiCte"),
        QStringLiteral("Distribuição Financeira "), aba);
    ContaContabil = NovoMembro(&janela, fonte, membros[mConta], distribuicao, false, this);
    ObjetoCusto = NovoMembro(&janela, fonte, membros[mObjeto], distribuicao, false, this);
    Preenche(aba);

    chkAtivarIntegracaoMultiCte->OnClick = [this](vcl::TObject* s) { chkAtivarIntegracaoMultiCteClick(s); };
    // Leaving the box applies the same rule as clicking it, so an unchecked box clears the columns
    // again if the row is in edit.
    chkAtivarIntegracaoMultiCte->OnExit = [this](vcl::TObject* s) { chkAtivarIntegracaoMultiCteClick(s); };
    // The two-field `TJanelaMembro` carries no tab; `SaidaApi` reads only the window and the row,
    // so it can work with that.
    Api.Botao->OnClick = [this](vcl::TObject*) {
        if (Api.Botao->Enabled())
            CliqueMembro({&janela_, janela_.MainTable}, MembrosAbaMultiCte()[mApi], Api);
    };
    // The account and cost object lookups need handlers of their own because their SQL and
    // parameters are only known at the click.
    ContaContabil.Botao->OnClick = [this](vcl::TObject* s) { btnContaContabilClick(s); };
    ObjetoCusto.Botao->OnClick = [this](vcl::TObject* s) { btnObjetoCustoClick(s); };

    // Shown, the row's state only switches the controls: opening a row never changes it.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("MultiCte"),
        [this] { HabilitaMultiCte(chkAtivarIntegracaoMultiCte->Checked(), false); });
}

// Switches the dependent controls and, when turned off with `limpa` set and the row in edit,
// empties their columns. The check box is not in the list, so the user can still turn the
// integration back on.
void TAbaMultiCte::HabilitaMultiCte(bool ligado, bool limpa)
{
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from edits and buttons.
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(Api.Edit), static_cast<vcl::TControl*>(Api.Botao),
            static_cast<vcl::TControl*>(edtCodigoFilialMultiCte), static_cast<vcl::TControl*>(Categoria.Edit),
            static_cast<vcl::TControl*>(Categoria.Botao),
            static_cast<vcl::TControl*>(CategoriaComplementar.Edit),
            static_cast<vcl::TControl*>(CategoriaComplementar.Botao),
            static_cast<vcl::TControl*>(ContaContabil.Edit), static_cast<vcl::TControl*>(ContaContabil.Botao),
            static_cast<vcl::TControl*>(ObjetoCusto.Edit), static_cast<vcl::TControl*>(ObjetoCusto.Botao)})
        c->SetEnabled(ligado);
    data::TFDQuery* linha = janela_.MainTable;
    if (ligado || !limpa || !EmEdicao(linha))
        return;
    // Codes and descriptions are cleared together, so no description outlives its code.
    for (const char* coluna : {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE",
             "DESC_INTEGRACAO_API_MULTI_CTE", "DESCR_CATEGORIA_CTE_COMPL", "DESCR_CATEGORIA_CTE",
             "MULTICTE_CATEGORIA", "MULTICTE_COMP_CATEGORIA", "MULTICTE_CONTA_CONTABIL",
             "MULTICTE_OBJETO_CUSTO", "DESCR_CONTA_CONTABIL_MC", "DESCR_OBJETO_CUSTO_MC"}) {
        data::TField* f = linha->FieldByName(QLatin1String(coluna));
        // Columns that are already null are not touched, so running the rule twice writes nothing
        // the second time.
        if (!f->IsNull())
            f->Clear();
    }
}

void TAbaMultiCte::chkAtivarIntegracaoMultiCteClick(vcl::TObject* Sender)
{
    // Clicks that arrive while the window is hidden are dropped, so they cannot clear columns; the
    // step registered for the show sets the controls instead.
    if (!janela_.Visible())
        return;
    // The box's own state; from anything else the rule applies as checked.
    const bool ligado = Sender != chkAtivarIntegracaoMultiCte || chkAtivarIntegracaoMultiCte->Checked();
    HabilitaMultiCte(ligado);
}

// Searches the accounts with the current company's filter, writes the chosen one and then checks
// it as if it had been typed.
void TAbaMultiCte::btnContaContabilClick(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    Edita(*linha);
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const TMembroPesquisa& m = MembrosAbaMultiCte()[mConta];
    const rtl::Variant conta
        = pesquisa.Open(QStringLiteral("SELECT DESCRICAO \"Descrição\", CONTA \"Conta\"\n"
                                       "  FROM VORTA_FIS.CONTA_CONTABIL\n"
                                       " WHERE ")
                + FiltroContaEmpresaAtual(),
            m.Resultado, m.ColunaPadrao, m.Operador, forms::pgWordSearch, {},
            {{QStringLiteral("EMPRESA"), RetornaEmpresaAtual(&janela_)}});
    // No choice leaves the account as it was, though the row has already been put into edit.
    if (conta.IsNull())
        return;
    // Edit is requested again after the search, so the write does not depend on the row having
    // stayed in edit meanwhile.
    Edita(*linha);
    linha->FieldByName(QLatin1String(m.Coluna))->SetValue(conta);
    // Setting the field does not leave the edit, so the exit check is called here to fill the
    // description.
    SaidaContaContabil();
}

// Fills the account's description or refuses the code. It uses the same company filter and EMPRESA
// value as the button's search, and the two must stay alike or a picked account could be refused.
void TAbaMultiCte::SaidaContaContabil()
{
    data::TFDQuery* linha = janela_.MainTable;
    if (!EmEdicao(linha))
        return;
    const TMembroPesquisa& m = MembrosAbaMultiCte()[mConta];
    const TJanelaMembro j{&janela_, linha};
    const QString texto = ContaContabil.Edit->Text().trimmed();
    rtl::Variant descricao;
    // A blank edit skips the query, leaving `descricao` null, and so falls through to the blanking
    // below.
    if (!texto.isEmpty())
        descricao = BuscaValor(&janela_, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
            QLatin1String(m.CampoChave), Campo(j, m.Coluna)->AsFloat(), FiltroContaEmpresaAtual(),
            {{QStringLiteral("EMPRESA"), RetornaEmpresaAtual(&janela_)}});
    if (!descricao.IsNull()) {
        EscreveDescricao(j, m, descricao);
        return;
    }
    // A refused account keeps its code for the user to mend.
    EscreveDescricao(j, m, rtl::Variant(QString()));
    // An empty account is allowed: its description is blanked and no message is shown.
    if (texto.isEmpty())
        return;
    forms::Recusa(&janela_, m.Mensagem, vcl::mtWarning, [this] { FocaSePossivel(ContaContabil.Edit); });
}

// Returns the SQL condition the row's account puts on cost objects and hands the account to bind
// through `contaContabil`. A negative account, such as -1, means no restriction and gives an empty
// string; zero or more gives the condition. Callers must bind CODIGO_CONTA_CONTABIL only when the
// string is not empty, because only then is the condition in their SQL.
QString TAbaMultiCte::RestricaoObjetoCusto(double& contaContabil) const
{
    contaContabil = ContaRestritivaObjetoCusto(&janela_, janela_.plano_contas_unificado,
        janela_.MainTable->FieldByName(QStringLiteral("MULTICTE_CONTA_CONTABIL"))->AsFloat());
    return contaContabil < 0 ? QString() : RestricaoObjetoCustoDaConta();
}

// Offers the active cost objects, narrowed by the row's account when it restricts them. The
// refusal for a missing account has no return after it, so the method counts on `Recusa` not
// coming back.
void TAbaMultiCte::btnObjetoCustoClick(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    // No account, no lookup: before the row goes into edit.
    if (linha->FieldByName(QStringLiteral("MULTICTE_CONTA_CONTABIL"))->AsString().trimmed().isEmpty())
        forms::Recusa(&janela_, QStringLiteral("Informe o campo \"Conta Contábil\"."), vcl::mtWarning);
    Edita(*linha);
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const TMembroPesquisa& m = MembrosAbaMultiCte()[mObjeto];
    double conta = 0;
    const QString restricao = RestricaoObjetoCusto(conta);
    forms::TParametrosPesquisa valores;
    if (!restricao.isEmpty())
        valores.append({QStringLiteral("CODIGO_CONTA_CONTABIL"), conta});
    // The condition goes on a new line after the query's own WHERE, and `valores` holds its
    // parameter exactly when it was added.
    const rtl::Variant objeto = pesquisa.Open(
        restricao.isEmpty() ? m.SqlPesquisa : m.SqlPesquisa + QStringLiteral("\n   AND ") + restricao,
        m.Resultado, m.ColunaPadrao, m.Operador, forms::pgWordSearch, {}, valores);
    if (objeto.IsNull())
        return;
    Edita(*linha);
    linha->FieldByName(QLatin1String(m.Coluna))->SetValue(objeto);
    // Chosen from the restricted list: not tested against the account again.
    janela_.vValidaObjetoCustoDaContaContabil = false;
    // The flag belongs to the window, so it must be set back on both ways out. If an exception
    // left it false, later exits would accept cost objects that the account does not allow.
    try {
        SaidaObjetoCusto();
    } catch (...) {
        janela_.vValidaObjetoCustoDaContaContabil = true;
        throw;
    }
    janela_.vValidaObjetoCustoDaContaContabil = true;
}

// Checks the cost object against the active ones and, while the window's flag is on, against the
// account's restriction. On success it writes the description.
void TAbaMultiCte::SaidaObjetoCusto()
{
    data::TFDQuery* linha = janela_.MainTable;
    if (!EmEdicao(linha))
        return;
    const TMembroPesquisa& m = MembrosAbaMultiCte()[mObjeto];
    const TJanelaMembro j{&janela_, linha};
    data::TField* codigo = Campo(j, m.Coluna);
    const QString texto = ObjetoCusto.Edit->Text().trimmed();
    // An empty cost object is accepted: only the description is blanked, and neither the account
    // nor the database is consulted.
    if (texto.isEmpty()) {
        EscreveDescricao(j, m, rtl::Variant(QString()));
        return;
    }
    double conta = 0;
    // With the flag off, as after a choice from the button, the restriction is empty and the query
    // tests only the code and ATIVO.
    const QString restricao
        = janela_.vValidaObjetoCustoDaContaContabil ? RestricaoObjetoCusto(conta) : QString();
    const QString sql = QStringLiteral("SELECT O.DESCRICAO\n"
                                       "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                                       " WHERE O.ATIVO = 1\n"
                                       "   AND O.CODIGO_OBJETO_CUSTO = :CODIGO");
    auto q = restricao.isEmpty() ? ConsultaXE(&janela_, sql, {{QStringLiteral("CODIGO"), codigo->AsFloat()}})
                                 : ConsultaXE(&janela_, sql + QStringLiteral("\n   AND ") + restricao,
                                     {{QStringLiteral("CODIGO"), codigo->AsFloat()},
                                         {QStringLiteral("CODIGO_CONTA_CONTABIL"), conta}});
    q->Open();
    // No row can mean an unknown code, an inactive one or one the account bars, and all three get
    // the same message. Unlike a refused account, the code is cleared too.
    if (q->IsEmpty()) {
        EscreveDescricao(j, m, rtl::Variant(QString()));
        codigo->Clear();
        forms::Recusa(&janela_,
            QStringLiteral(
                "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."),
            vcl::mtWarning);
    }
    // The cost object exists but has no description: the code stays in the row, and the focus is
    // moved before the refusal because this call passes no focus action.
    if (q->FieldByName(QStringLiteral("DESCRICAO"))->IsNull()) {
        EscreveDescricao(j, m, rtl::Variant(QString()));
        FocaSePossivel(ObjetoCusto.Edit);
        forms::Recusa(&janela_, m.Mensagem, vcl::mtWarning);
    }
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

} // namespace kalder
