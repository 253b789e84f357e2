/*
 * Checks and completes one sales-parameters row before it is saved. CatalogoVerificacoes builds an
 * ordered list of steps; a step may refuse with a message, or fill and clear columns that later
 * steps read. The job slots J1 to J7 start without a rule, and PreencheSlot gives them theirs.
 * VerificaParametrosVenda walks the list over one TContextoVerificacao, which carries the row, the
 * optional window, the hooks and queries, and the writes held for later. The first refusal that is
 * more than a warning aborts the walk and empties those writes, while columns already written into
 * the row stay as the steps left them.
 */
#include "regras/ParametrosVendaVerificacoes.h"

#include "regras/ParametrosVendaEscritas.h"

#include "common/ConsultasXE.h"
#include "common/RotinasXE.h"
#include "common/U_VORTA7.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "vcl/Application.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/Form.h"
#include "vcl/WinControl.h"

#include <QLocale>

#include <cmath>
#include <initializer_list>

namespace kalder {

// Shown by step 12. The two tags quoted here must keep the spelling that
// ValidaTrechoConsumidorFinal searches for, or the user would be told to place tags the check does
// not know.
const char* const kMensagemTrechoConsumidorFinal
    = "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor final.\r\n"
      "A variável <inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável "
      "<final_trecho_consumidor_final> ";

namespace {

using Resultado = std::optional<TRecusaVerificacao>;
using Ctx = TContextoVerificacao;
using RegraPasso = std::function<Resultado(Ctx&)>;

QString T(const char* texto)
{
    // The literals hold accented Portuguese text, so they are decoded as UTF-8 explicitly,
    // whatever the workstation's code page.
    return QString::fromUtf8(texto);
}

// An engaged optional means refused and std::nullopt means passed; the step rules all answer in
// this form. Tab, grid and step number are not set here: NaAba, NaGrade and ComoPasso add them to
// the result afterwards.
Resultado Recusa(TipoMensagem tipo, const QString& mensagem, const QString& foco = {})
{
    TRecusaVerificacao r;
    r.Mensagem = mensagem;
    r.Tipo = tipo;
    r.Foco = foco;
    return r;
}
Resultado Erro(const QString& mensagem, const QString& foco = {})
{
    return Recusa(TipoMensagem::Erro, mensagem, foco);
}
Resultado Aviso(const QString& mensagem, const QString& foco = {})
{
    return Recusa(TipoMensagem::Aviso, mensagem, foco);
}
// An abort without a box: the control's own check has spoken.
Resultado Silenciosa(const QString& foco = {})
{
    // Type Nenhuma makes Mostra return without a box, but the result is still a refusal, so the
    // save stops and the focus is still handed to contexto.Foca.
    return Recusa(TipoMensagem::Nenhuma, {}, foco);
}

// Needs an engaged result, since it dereferences without testing; callers wrap Erro or Aviso
// directly. The tab set here travels with the refusal and may be spelled differently from the
// step's own Aba.
Resultado NaAba(Resultado r, const char* aba)
{
    r->Aba = T(aba);
    return r;
}
// A rule that covers the next steps too names the one that refused.
Resultado ComoPasso(int numero, Resultado r)
{
    // The runner prefers this number to the step's own. Step 89, for instance, also covers rule
    // 90: a text of the wrong process is reported as 90, a text that does not exist as 89.
    r->Passo = numero;
    return r;
}
Resultado NaGrade(Resultado r, const char* grade, const char* linha)
{
    // `linha` identifies the row in the way its caller chose: step 53 passes a row caption, steps
    // 75 and 76 pass a column name. Whoever focuses the row has to cope with both.
    r->Grade = T(grade);
    r->LinhaGrade = T(linha);
    return r;
}

// The slot name stays empty for a numbered step; Slot builds the opposite, a name with no number
// and no rule.
TPassoVerificacao Passo(int numero, const char* aba, RegraPasso regra)
{
    return TPassoVerificacao{numero, {}, T(aba), std::move(regra)};
}
// A check: when `falha` holds, the box of `tipo` with `mensagem`.
TPassoVerificacao Checa(int numero, const char* aba, std::function<bool(Ctx&)> falha, TipoMensagem tipo,
    const char* mensagem, const char* foco = "")
{
    // The message and the focus become QString when the catalogue is built. The column names that
    // the rules capture remain raw pointers, so they must be string literals or other text that
    // outlives the list.
    return Passo(
        numero, aba, [falha = std::move(falha), tipo, m = T(mensagem), f = T(foco)](Ctx& c) -> Resultado {
            if (falha(c))
                return Recusa(tipo, m, f);
            return std::nullopt;
        });
}
// A derivation: writes into the row, never refuses.
TPassoVerificacao Deriva(int numero, const char* aba, std::function<void(Ctx&)> deriva)
{
    // Returning nullopt whatever happened means that a derivation can stop the save only by
    // throwing.
    return Passo(numero, aba, [deriva = std::move(deriva)](Ctx& c) -> Resultado {
        deriva(c);
        return std::nullopt;
    });
}
// An option switched on (1) that needs a column filled.
TPassoVerificacao OpcaoExige(int numero, const char* aba, const char* opcao, const char* coluna,
    TipoMensagem tipo, const char* mensagem, const char* foco = "")
{
    // The option must be exactly 1. A null option reads as 0 through Valor and so counts as off,
    // while the needed column is tested with Nulo, so a stored 0 counts as filled.
    return Checa(
        numero, aba, [opcao, coluna](Ctx& c) { return c.Valor(T(opcao)) == 1 && c.Nulo(T(coluna)); }, tipo,
        mensagem, foco);
}
TPassoVerificacao Slot(const char* nome)
{
    // With no Regra the runner passes over the entry, so an unfilled slot checks nothing and
    // raises no error.
    return TPassoVerificacao{0, T(nome), {}, {}};
}

constexpr TipoMensagem E = TipoMensagem::Erro;
constexpr TipoMensagem W = TipoMensagem::Aviso;

// A lookup of one statement, freed after the check; values bound.
std::unique_ptr<data::TFDQuery> Abre(Ctx& c, const char* sql, std::initializer_list<forms::TValor> valores)
{
    // The caller owns the query through the unique_ptr and gets it already open, on its first row
    // if there is one. The `valores` names must match the parameters in the statement.
    auto q = ConsultaXE(c.Owner, T(sql), valores);
    q->Open();
    return q;
}
bool Existe(Ctx& c, const char* sql, std::initializer_list<forms::TValor> valores)
{
    // The temporary query lives until the end of the full expression, so IsEmpty is read before
    // the query is freed.
    return !Abre(c, sql, valores)->IsEmpty();
}

// A key a lookup found, as the number the row stores; Null when none.
rtl::Variant NumeroOuNulo(const rtl::Variant& valor)
{
    // Blank text counts as no key, just like null. A key of 0 is kept as 0, because only a missing
    // value may clear the destination.
    if (valor.IsNull() || valor.IsEmpty() || valor.AsString().trimmed().isEmpty())
        return rtl::Variant::Null();
    return ValorNumerico(valor);
}

rtl::Variant Chave(Ctx& c, const QString& coluna)
{
    // Hands over the column's own value, not the double Valor would give, so null stays apart from
    // 0 and a text code stays text for the lookup.
    return c.Nulo(coluna) ? rtl::Variant::Null() : c.Linha.FieldByName(coluna)->Value();
}

// A key column resolved into another: `destino` := `campo` of `tabela` by
// `campoChave` = the row's `origem`; null when the origin is null or not found.
void Resolve(Ctx& c, const char* destino, const char* tabela, const char* campo, const char* campoChave,
    const rtl::Variant& chave)
{
    // A null key ends here without a query. The destination is cleared so that a key resolved for
    // an earlier code does not survive once the code is erased.
    if (chave.IsNull()) {
        c.Limpa(T(destino));
        return;
    }
    // A code with no match also writes Null. The derivation itself says nothing about it; where
    // the key is needed, a later step has to test the column, as 49 does for 48.
    c.Define(T(destino), NumeroOuNulo(BuscaValor(c.Owner, T(tabela), T(campo), T(campoChave), chave)));
}

// The species of a title, by its code text.
void ResolveEspecie(Ctx& c, const char* destino, const char* origem)
{
    // Texto gives an empty string for a null code and for an empty one, and both are turned into a
    // Null key, so both clear the destination.
    const QString codigo = c.Texto(T(origem));
    Resolve(c, destino, "VORTA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
        codigo.isEmpty() ? rtl::Variant::Null() : rtl::Variant(codigo));
}

// Has the same columns and filters as the statement after it; only the marker comment differs. A
// change to the rule has to be made in both, or step 31 and step 35 would accept different cost
// objects.
const char* const kSqlObjetoCusto4511Sustenido
    = "SELECT /*PRG# 4511*/ OC.CODIGO_OBJETO_CUSTO \"Objeto Custo\", OC.DESCRICAO \"Descrição\"\n"
      "  FROM VORTA_GER.OBJETO_CUSTO OC\n"
      " WHERE OC.ATIVO = 1\n"
      "   AND OC.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo\n"
      "   AND EXISTS (SELECT 1 FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
      "                WHERE CO.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil\n"
      "                  AND CO.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO)";
const char* const kSqlObjetoCusto4511
    = "SELECT /*PRG #4511*/ OC.CODIGO_OBJETO_CUSTO \"Objeto Custo\", OC.DESCRICAO \"Descrição\"\n"
      "  FROM VORTA_GER.OBJETO_CUSTO OC\n"
      " WHERE OC.ATIVO = 1\n"
      "   AND OC.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo\n"
      "   AND EXISTS (SELECT 1 FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
      "                WHERE CO.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil\n"
      "                  AND CO.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO)";

// True when the object is active and linked to the account on which `conta` stands. `conta` must
// be open and on a row, which the callers test with Aberta first. An empty object arrives as 0 and
// is looked up as 0.
bool ObjetoCustoPermitido(Ctx& c, const char* sql, data::TDataSet& conta, double objeto)
{
    return Existe(c, sql,
        {{QStringLiteral("codigo_objeto_custo"), objeto},
            {QStringLiteral("codigo_conta_contabil"),
                conta.FieldByName(QStringLiteral("codigo_conta_contabil"))->AsFloat()}});
}

double Coluna(data::TDataSet* q, const char* coluna)
{
    // FindField lets a query lack the column: a missing column and a null one both read 0, so a
    // flag the query does not bring counts as off.
    data::TField* f = q->FindField(T(coluna));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
bool Aberta(data::TDataSet* q)
{
    // Tolerates a null pointer, so a context built without the window's queries skips the checks
    // that depend on them.
    return q && q->Active() && !q->IsEmpty();
}

// A commitment visible to the financial module.
bool EmpenhoValido(Ctx& c, const char* coluna)
{
    // Three conditions at once: the commitment exists, is active and is of the financial type. The
    // messages cannot tell which one failed, hence their wording "inválida ou não visível".
    return Existe(c,
        "SELECT /*PRG #4511*/ CODIGO_EMPENHO FROM VORTA_GER.EMPENHO\n"
        " WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1 AND CODIGO_EMPENHO = :CODIGO_EMPENHO",
        {{QStringLiteral("CODIGO_EMPENHO"), c.Valor(T(coluna))}});
}

bool CategoriaEntradaAtiva(Ctx& c, const char* coluna)
{
    auto q = Abre(c,
        "SELECT /*PRG #4511*/ ATIVA FROM VORTA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
        {{QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), c.Valor(T(coluna))}});
    // A category that is not found counts as inactive, and so does one with ATIVA at 0. IsEmpty is
    // tested first so that no field is read without a row.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ATIVA"))->AsFloat() != 0;
}

// A code the unified chart of accounts asks to be valid: refused when filled
// and not valid.
TPassoVerificacao ChecaNoPlanoUnificado(
    int numero, const char* aba, const char* coluna, bool (*valido)(Ctx&, const char*), const char* mensagem)
{
    // The order of the tests matters: `valido` runs a query, so it comes last and is reached only
    // with the unified plan on and the column filled. Under the other plan the code is not checked
    // here.
    return Checa(
        numero, aba,
        [coluna, valido](
            Ctx& c) { return c.PlanoContasUnificado == 1 && !c.Nulo(T(coluna)) && !valido(c, coluna); },
        E, mensagem);
}
TPassoVerificacao ChecaEmpenho(int numero, const char* aba, const char* coluna, const char* mensagem)
{
    return ChecaNoPlanoUnificado(numero, aba, coluna, EmpenhoValido, mensagem);
}
TPassoVerificacao ChecaCategoriaEntrada(int numero, const char* aba, const char* coluna, const char* mensagem)
{
    return ChecaNoPlanoUnificado(numero, aba, coluna, CategoriaEntradaAtiva, mensagem);
}

// The rural-producer series run from 920 to 969.
TPassoVerificacao ChecaSerieProdutorRural(int numero, const char* coluna, const char* mensagem)
{
    return Checa(
        numero, "Faturamento / Espécie / Série Notas Fiscais",
        [coluna](Ctx& c) {
            // An empty series passes, since the column is optional. Without this test it would
            // read 0 and be refused as below 920.
            if (c.Texto(T(coluna)).isEmpty())
                return false;
            const double serie = c.Valor(T(coluna));
            // Both limits are accepted: 920 and 969 pass, 919 and 970 are refused.
            return serie < 920 || serie > 969;
        },
        E, mensagem);
}

// Situation code to the situation's key.
TPassoVerificacao DerivaSituacao(int numero, const char* destino, const char* origem)
{
    return Deriva(numero, "Crédito e Cobrança / Bloqueio / Desbloqueio Cliente", [destino, origem](Ctx& c) {
        // The user works with the situation's code, while the row also stores its key. Resolving
        // at each save keeps the two in step, and an erased or unknown code leaves the key null.
        Resolve(c, destino, "vorta_fin.situacao_cliente", "sequencial_situacao_cliente", "codigo_situacao",
            Chave(c, T(origem)));
    });
}

// A changed category must be active; CategoriaPedidoAtiva says why not.
TPassoVerificacao ChecaCategoriaPedido(int numero, const char* aba, const char* coluna, const char* foco)
{
    return Passo(numero, aba, [coluna, foco](Ctx& c) -> Resultado {
        // Only a changed column is checked, so a row whose stored category was deactivated later
        // can still be saved for other reasons. On an insert Alterado is true, and the category is
        // checked even when it was left untouched.
        if (c.Alterado(T(coluna)) && !CategoriaPedidoAtiva(c.Owner, c.Valor(T(coluna))))
            return Silenciosa(T(foco));
        return std::nullopt;
    });
}

bool TemFoco(Ctx& c, const char* nome)
{
    if (!c.Janela)
        return false;
    // The cast gives null for a missing component and for one that cannot take the focus; both
    // count as not focused.
    auto* controle = dynamic_cast<vcl::TWinControl*>(c.Janela->FindComponent(T(nome)));
    return controle && controle->Focused();
}
QString TextoControle(Ctx& c, const char* nome, const QString& padrao)
{
    // The control may hold text that has not reached the row yet, so what the user sees is
    // preferred. Without a window, or without that control, the row's value in `padrao` serves.
    if (c.Janela) {
        if (auto* controle = dynamic_cast<vcl::TControl*>(c.Janela->FindComponent(T(nome))))
            return controle->Text();
    }
    return padrao;
}

// An inactive layout, unless its edit has the focus (its exit check speaks).
TPassoVerificacao ChecaLayout(int numero, const char* coluna, const char* edicao, const char* rotulo)
{
    return Passo(numero, "Recepção de Produtos / Geral", [=](Ctx& c) -> Resultado {
        // An empty column or an active layout passes. Nulo comes first, so no lookup is made for
        // an empty column.
        if (c.Nulo(T(coluna)) || LayoutAtivo(c.Owner, c.Valor(T(coluna))) != 0)
            return std::nullopt;
        // Still a refusal, only without a second box: the user is in that edit and its own exit
        // check gives the message.
        if (TemFoco(c, edicao))
            return Silenciosa();
        // The code typed is appended with + and not passed through arg, so a percent sign in it
        // cannot be taken for a place marker.
        return Aviso(T("O \"%1\" (").arg(T(rotulo)) + TextoControle(c, edicao, c.Texto(T(coluna)))
                + T(") da aba \"Recepção de Produtos\" encontra-se inativo! Por favor, verifique! "),
            T(edicao));
    });
}

// The issuer: an entity whose carrier issues transport documents.
rtl::Variant EntidadeEmitente(Ctx& c)
{
    // Starts from the row's CODIGO_EMITENTE. The join drops entities that are not carriers and
    // carriers that do not issue transport documents, so Null means "not usable as issuer" and not
    // merely "unknown code".
    auto q = Abre(c,
        "SELECT E.ID_ENTIDADE\n"
        "  FROM VORTA_VEN.ENTIDADE E, VORTA_VEN.TRANSPORTADORA TR\n"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
        "   AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)",
        {{QStringLiteral("CODIGO_ENTIDADE"), c.Valor(QStringLiteral("CODIGO_EMITENTE"))}});
    if (q->IsEmpty())
        return rtl::Variant::Null();
    return q->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
}

// The answer of one lookup by expense code. Existe and Credito are kept apart so that the caller
// can choose between "not registered" and "not a credit type"; with Existe false the other fields
// hold their defaults.
struct TTipoDespesa
{
    bool Existe = false;
    QString Descricao;
    double Sequencial = 0;
    bool Credito = false;
};
TTipoDespesa TipoDespesa(Ctx& c, const QString& coluna)
{
    auto q = Abre(c,
        "SELECT SEQUENCIAL_TIPO_DESPESA, DESCRICAO, TIPO_DESPESA FROM VORTA_FRO.TIPO_DESPESA\n"
        " WHERE CODIGO_DESPESA = :CODIGO_DESPESA",
        {{QStringLiteral("CODIGO_DESPESA"), c.Valor(coluna)}});
    TTipoDespesa t;
    if (q->IsEmpty())
        return t;
    t.Existe = true;
    t.Descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    t.Sequencial = q->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"))->AsFloat();
    // Only the letter C marks a credit type; any other value, null included, leaves Credito false
    // and the expense is refused.
    t.Credito = q->FieldByName(QStringLiteral("TIPO_DESPESA"))->AsString() == QStringLiteral("C");
    return t;
}
const char* const kDespesaNaoCadastrada = "Tipo Despesa inválido ou não cadastrado.";
const char* const kDespesaCredito
    = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";

// Resolves the typed unloading expense into its key. Only an existing credit type is accepted;
// otherwise description and key are both cleared before the warning, so the row does not show one
// expense and store another.
Resultado DespesaDescarga(Ctx& c)
{
    if (c.Nulo(QStringLiteral("CODIGO_DESPESA_DESCARGA")))
        return std::nullopt;
    const TTipoDespesa t = TipoDespesa(c, QStringLiteral("CODIGO_DESPESA_DESCARGA"));
    if (t.Existe && t.Credito) {
        c.Define(QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"), t.Sequencial);
        return std::nullopt;
    }
    c.Limpa(QStringLiteral("DESCRICAO_DESPESA_DESCARGA"));
    c.Limpa(QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"));
    return Aviso(T(t.Existe ? kDespesaCredito : kDespesaNaoCadastrada), QStringLiteral("edtDespesaDescarga"));
}

Resultado DespesaTaxaEntrega(Ctx& c)
{
    // Option off: the key is dropped and the code is not looked at, so a code left behind cannot
    // block the save.
    if (c.Valor(QStringLiteral("TAXA_ENTREGA_SETOR")) != 1) {
        c.Limpa(QStringLiteral("DESPESA_TAXA_ENTREGA"));
        return std::nullopt;
    }
    const QString foco = QStringLiteral("edtDespesaTaxaEntrega");
    // Unlike the unloading expense, an empty code is refused here: once the sector delivery fee is
    // on, the expense is mandatory.
    if (c.Nulo(QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA")))
        return Erro(T("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."), foco);
    const TTipoDespesa t = TipoDespesa(c, QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA"));
    if (t.Existe && t.Credito) {
        c.Define(QStringLiteral("DESPESA_TAXA_ENTREGA"), t.Sequencial);
        return std::nullopt;
    }
    c.Limpa(QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA"));
    c.Limpa(QStringLiteral("DESPESA_TAXA_ENTREGA"));
    return Aviso(
        T(t.Existe ? kDespesaCredito : "Tipo Despesa Taxa Entrega inválido ou não cadastrado."), foco);
}

// The toll expense belongs to the routing layout 3 only.
Resultado DespesaPedagio(Ctx& c)
{
    // With another layout all three toll columns are emptied, the typed code included, so no toll
    // expense stays behind when the layout changes. Within layout 3 the expense is still optional.
    if (c.Valor(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")) != 3) {
        c.Limpa(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"));
        c.Limpa(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"));
        c.Limpa(QStringLiteral("CODIGO_DESPESA_PEDAGIO"));
        return std::nullopt;
    }
    if (c.Nulo(QStringLiteral("CODIGO_DESPESA_PEDAGIO")))
        return std::nullopt;
    const TTipoDespesa t = TipoDespesa(c, QStringLiteral("CODIGO_DESPESA_PEDAGIO"));
    if (t.Existe && t.Credito) {
        c.Define(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"), t.Descricao);
        c.Define(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"), t.Sequencial);
        return std::nullopt;
    }
    c.Limpa(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"));
    c.Limpa(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"));
    return Aviso(T(t.Existe ? kDespesaCredito : kDespesaNaoCadastrada));
}

// A label's caption, as the window shows it.
QString Rotulo(Ctx& c, const char* nome, const char* padrao)
{
    // Quoting the caption from the screen keeps the message equal to the label the user sees, even
    // if the window changes it. `padrao` serves a save without a window.
    if (c.Janela) {
        if (auto* rotulo = dynamic_cast<vcl::TControl*>(c.Janela->FindComponent(T(nome))))
            return rotulo->Caption();
    }
    return T(padrao);
}

// Entity checks: the entity of the column's key must be active.
struct TEntidade
{
    int Numero;
    const char* Coluna;
    const char* Aba;
    // Null means there is no direct table: the entity then comes from EntidadeEmitente and the
    // next two fields are not used. The issuer, step 69, is the one entry built that way.
    const char* Tabela;
    const char* CampoEntidade;
    const char* CampoChave;
    const char* Mensagem;
};
TPassoVerificacao ChecaEntidade(const TEntidade& e)
{
    return Checa(
        e.Numero, e.Aba,
        [e](Ctx& c) {
            // Null and 0 both mean that nobody was chosen, and the check passes without a query.
            if (c.Nulo(T(e.Coluna)) || c.Valor(T(e.Coluna)) == 0)
                return false;
            // Two hops: the column's key gives the entity's id, and the id gives the active flag.
            // For a carrier, Sequencial_Transportadora finds id_entidade, which EntidadeAtiva then
            // judges.
            const rtl::Variant id = e.Tabela
                ? BuscaValor(c.Owner, T(e.Tabela), T(e.CampoEntidade), T(e.CampoChave), Chave(c, T(e.Coluna)))
                : EntidadeEmitente(c);
            // An id that was not found becomes 0 in ValorNumerico and is passed on like any other,
            // so the outcome rests on what EntidadeAtiva answers for 0.
            return EntidadeAtiva(c.Owner, ValorNumerico(id)) == 0;
        },
        E, e.Mensagem);
}

bool ClientesSafeTraceAtivos(Ctx& c)
{
    // Without the window's query the same question is put straight to the database.
    if (!c.Q_ClientesSafeTrace)
        return Existe(c, kSqlClientesSafeTrace, {});
    // Closing and opening runs the statement again, so clients added or removed since the query
    // was first opened are counted.
    c.Q_ClientesSafeTrace->Close();
    c.Q_ClientesSafeTrace->Open();
    return !c.Q_ClientesSafeTrace->IsEmpty();
}

// Safe Trace on needs its texts, its auto text and a client in the
// integration; off, the row forgets them and the clients leave it when no
// other company still integrates (a write held for the end of the save).
Resultado SafeTrace(Ctx& c)
{
    // One list serves both branches: the texts demanded when the integration is on are the ones
    // erased when it is off. A new text added here gets both treatments.
    static const char* const textos[] = {"HOST_SAFE_TRACE", "URL_SAFE_TRACE", "USUARIO_SAFE_TRACE",
        "SENHA_SAFE_TRACE", "DESTINATARIO_SAFE_TRACE"};
    if (c.Valor(QStringLiteral("INTEGRA_SAFE_TRACE")) != 0) {
        bool completo = c.Valor(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE")) > 0;
        for (const char* t : textos)
            completo = completo && !c.Texto(T(t)).isEmpty();
        // The clients are queried only once the texts are complete. One warning covers every gap,
        // so it does not say which field is missing.
        if (completo && ClientesSafeTraceAtivos(c))
            return std::nullopt;
        return Aviso(
            T("Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário "
              "preencher todos os campos referênte a Integração e adicionar os clientes que ativos na "
              "integração. "));
    }
    for (const char* t : textos)
        c.Limpa(T(t));
    c.Limpa(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"));
    // With SemAlteracao set nothing is queued, although the columns above are still cleared.
    if (!c.SemAlteracao) {
        const double empresa = c.Valor(QStringLiteral("CODIGO_EMPRESA"));
        rtl::TComponent* owner = c.Owner;
        // The lambda runs later, outside this function, so it captures the company and the owner
        // by value and not the context. If a later step refuses, the runner empties Escritas and
        // the clients stay untouched.
        c.Escritas.Adiciona(BlocoEscrita::ClientesSafeTrace, QStringLiteral("ClientesSafeTrace"),
            [owner, empresa] { DesativaClientesSafeTrace(owner, empresa); });
    }
    return std::nullopt;
}

// The registration type of pre-registered clients, by its code in the edit.
Resultado TipoCadastro(Ctx& c)
{
    const QString foco = QStringLiteral("DBEdittipocadastro");
    // Works from the code in the edit, since what is compared further down is the typed code
    // against the type the row already has.
    const QString codigo
        = TextoControle(c, "DBEdittipocadastro", c.Texto(QStringLiteral("CODIGO_TIPO_CADASTRO")));
    if (codigo.trimmed().isEmpty()) {
        c.Limpa(QStringLiteral("ID_TIPO_CADASTRO"));
        return std::nullopt;
    }
    const rtl::Variant id = NumeroOuNulo(BuscaValor(c.Owner, QStringLiteral("VORTA_FIN.TIPO_CADASTRO"),
        QStringLiteral("ID_TIPO_CADASTRO"), QStringLiteral("Codigo"), codigo));
    if (id.IsNull())
        return Recusa(TipoMensagem::Simples, T("Tipo Cadastro não encontrado!"), foco);
    // An unchanged type leaves before the permission query, so a user without permission for it
    // can still save other fields. The Nulo test is needed because Valor reads null as 0, which
    // would otherwise equal a found id of 0.
    if (id.AsDouble() == c.Valor(QStringLiteral("ID_TIPO_CADASTRO"))
        && !c.Nulo(QStringLiteral("ID_TIPO_CADASTRO")))
        return std::nullopt;
    // The join answers a row only when the type is granted to the current user, so an empty result
    // means no permission, not an unknown code; that case was dealt with above.
    auto q = Abre(c,
        "SELECT T.CODIGO\n"
        "  FROM VORTA_FIN.TIPO_CADASTRO T, VORTA_FIN.TIPO_CADASTRO_USUARIO U\n"
        " WHERE T.ID_TIPO_CADASTRO = U.ID_TIPO_CADASTRO\n"
        "   AND T.CODIGO = :Codigo\n"
        "   AND U.USUARIO = :USUARIO",
        {{QStringLiteral("Codigo"), ValorNumerico(codigo)},
            {QStringLiteral("USUARIO"), RetornaUsuario(c.Owner)}});
    const QString permitido = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CODIGO"))->AsString();
    if (permitido != codigo.trimmed()) {
        // SoAvisa makes this a warning and not a stop: the runner shows it and goes on. Define is
        // not reached, so ID_TIPO_CADASTRO keeps the value it had.
        Resultado r = Aviso(T("Você não possui Permissão para Alterar o Tipo Cadastro!"));
        r->SoAvisa = true;
        return r;
    }
    c.Define(QStringLiteral("ID_TIPO_CADASTRO"), id);
    return std::nullopt;
}

// Hours of day, whatever date part the column carries, to the second.
qint64 HoraDoDia(Ctx& c, const char* coluna)
{
    // Rounding to whole seconds hides the noise of fractions of a day, so equal times compare
    // equal: 0.25 gives 21600, which is 06:00. The modulo brings a time that rounds up to 86400
    // back to 0, midnight.
    return std::llround(rtl::Frac(c.Valor(T(coluna))) * 86400.0) % 86400;
}
bool AlgumNulo(Ctx& c, std::initializer_list<const char*> colunas)
{
    // Only null counts as missing here: a column holding 0 is taken as filled.
    for (const char* coluna : colunas) {
        if (c.Nulo(T(coluna)))
            return true;
    }
    return false;
}
bool HorarioPedidos(Ctx& c)
{
    return c.Valor(QStringLiteral("ATIVA_HORARIO_PEDIDOS")) == 1;
}

// Processo stays 0 both for a text not found and for one without a process, so callers test Existe
// first to tell the two apart.
struct TAutoTexto
{
    bool Existe = false;
    double Processo = 0;
};
TAutoTexto AutoTexto(Ctx& c, const char* coluna)
{
    auto q = Abre(c,
        "SELECT NOME, ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO FROM VORTA.AUTO_TEXTO\n"
        " WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO",
        {{QStringLiteral("ID_AUTO_TEXTO"), c.Valor(T(coluna))}});
    TAutoTexto a;
    a.Existe = !q->IsEmpty();
    if (a.Existe)
        a.Processo = Coluna(q.get(), "ID_PROCESSO_NOTIFICACAO");
    return a;
}

bool BloqueioDevolucao(Ctx& c)
{
    return c.Valor(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO")) == 1;
}
const char* const kAbaDevolucao = "Recepção de Produtos/Devolução Entrada Física";

// Shared by Setor and Motivo. Tipo is filled by Motivo alone; for a sector it stays empty and must
// not be tested.
struct TRegistroAtivo
{
    bool Existe = false;
    QString Descricao;
    double Ativo = 0;
    QString Tipo;
};
TRegistroAtivo Setor(Ctx& c)
{
    // Searches by the typed code. NVL makes a null ATIVO read as 0, so a sector whose flag was
    // never set counts as inactive.
    auto q = Abre(c,
        "SELECT CODIGO_SETOR, DESCRICAO, ID_SETOR_INDUSTRIA, NVL(ATIVO, 0) ATIVO FROM "
        "VORTA_PCP.SETOR_INDUSTRIA\n"
        " WHERE CODIGO_SETOR = :CODIGO_SETOR",
        {{QStringLiteral("CODIGO_SETOR"), c.Valor(QStringLiteral("CODIGO_SETOR"))}});
    TRegistroAtivo r;
    // The assignment inside the condition is intended: it stores whether a row came back and
    // guards the field reads in one go.
    if ((r.Existe = !q->IsEmpty())) {
        r.Descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        r.Ativo = Coluna(q.get(), "ATIVO");
    }
    return r;
}
TRegistroAtivo Motivo(Ctx& c)
{
    // Brings TIPO as well, because step 96 demands a reason of type B besides an active one.
    auto q = Abre(c,
        "SELECT ID_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, NVL(ATIVO, 0) ATIVO FROM VORTA_PCP.MOTIVO_BLOQUEIO\n"
        " WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO",
        {{QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"), c.Valor(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"))}});
    TRegistroAtivo r;
    if ((r.Existe = !q->IsEmpty())) {
        r.Descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        r.Ativo = Coluna(q.get(), "ATIVO");
        r.Tipo = q->FieldByName(QStringLiteral("TIPO"))->AsString();
    }
    return r;
}

Resultado SetorMotivo(Ctx&, Resultado r, const char* foco)
{
    // Sets tab and focus together for the steps of the physical-return page, so whoever handles
    // the refusal can open the page and reach the control. As with NaAba, the result must be
    // engaged.
    r->Foco = T(foco);
    return NaAba(r, kAbaDevolucao);
}

bool MultiCte(Ctx& c)
{
    return c.Valor(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1;
}

} // namespace

// The order of the list is the order of execution, and several steps rely on it: 48 fills what 49
// tests, and 101 stops an empty id before 102 looks it up. Numbers 90, 95, 97 and 98 have no entry
// of their own; steps 89, 94 and 96 report them through ComoPasso. A number is therefore not a
// position.
std::vector<TPassoVerificacao> CatalogoVerificacoes()
{
    const char* const abaIcmsSt = "ICMS / Parâmetros para ICMS-ST Antecipado";
    const char* const abaBloqueio = "Crédito e Cobrança / Bloqueio / Desbloqueio Cliente";
    const char* const abaCancelamentoNota = "Faturamento / Cancelamento Nota";
    const char* const abaFechamentoFrete = "Frete / Fechamento Frete de Venda";
    const char* const msgIcmsSt = "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
                                  "Antecipado estiver preenchido, os demais também deverão conter valores! ";
    const char* const msgReceberFrete
        = "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no "
          "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ";
    // Steps 64 to 71 share one rule and differ only in this data. Columns and tables are reached
    // by these names at run time, so a misspelling shows up only when the step runs.
    static const TEntidade entidades[] = {
        {64, "Sequencial_Transportadora", "Parâmetros Gerais", "VORTA_VEN.transportadora", "id_entidade",
            "Sequencial_Transportadora",
            "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
            "Verificar o "
            "Cadastro de Entidades! "},
        {65, "Transportadora_Transferencia", "Parâmetros Gerais / Transferência", "VORTA_VEN.transportadora",
            "id_entidade", "Sequencial_Transportadora",
            "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se inativada no "
            "Sistema. "
            "Verificar o Cadastro de Entidades! "},
        {66, "FORNECEDOR_TITULO_FRETE", "Frete / Entradas - CTRC / Notas de Entrada", "VORTA_mat.FORNECEDOR",
            "ID_ENTIDADE", "CODIGO_FORNECEDOR",
            "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "},
        {67, "FORNECEDOR_IMPORT_FRETE", "Frete / Entradas - CTRC / Notas de Entrada", "VORTA_mat.FORNECEDOR",
            "ID_ENTIDADE", "CODIGO_FORNECEDOR",
            "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. Verificar o Cadastro "
            "de "
            "Entidades! "},
        {68, "CODIGO_AGENTE_RECEBER_FRETE", "Frete / Saídas - CTRC / Título a Receber",
            "VORTA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE",
            "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "},
        {69, "CODIGO_EMITENTE", "Frete / CT-e", nullptr, nullptr, nullptr,
            "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "},
        {70, "FORNECEDOR_ICMS", "ICMS", "VORTA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
            "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "},
        {71, "FORNECEDOR_FRETE", "Frete / Entradas - CTRC / Notas de Entrada", "VORTA_MAT.FORNECEDOR",
            "ID_ENTIDADE", "CODIGO_FORNECEDOR",
            "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "},
    };

    std::vector<TPassoVerificacao> p;
    p.push_back(Checa(
        1, "Parâmetros Gerais",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("LIMITA_DATA_ROMANEIO")) == 1
                && (c.Nulo(QStringLiteral("DIAS_DATA_ROMANEIO"))
                    || c.Valor(QStringLiteral("DIAS_DATA_ROMANEIO")) <= 0);
        },
        E, "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"));
    // Turns a missing hour into 0, midnight. It runs ahead of the job slots J1 to J7, so by then
    // the column is no longer null.
    p.push_back(Deriva(2, "Crédito e Cobrança / Maior Acúmulo", [](Ctx& c) {
        if (c.Nulo(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO")))
            c.Define(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO"), 0.0);
    }));
    p.push_back(Deriva(3, abaBloqueio, [](Ctx& c) {
        if (c.Nulo(QStringLiteral("HORA_BLOQUEIO_INATIVIDADE")))
            c.Define(QStringLiteral("HORA_BLOQUEIO_INATIVIDADE"), 0.0);
    }));
    // Fills in the routine only when automatic blocking is on and none was given; a routine
    // already chosen is left alone.
    p.push_back(Deriva(4, abaBloqueio, [](Ctx& c) {
        if (c.Valor(QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO")) == 1
            && c.Nulo(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")))
            c.Define(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"),
                QStringLiteral("VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"));
    }));
    p.push_back(ChecaSerieProdutorRural(5, "SERIE_NFE_ENT_PRODUTOR_RURAL",
        "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, "
        "verifique!"));
    p.push_back(ChecaSerieProdutorRural(6, "SERIE_NFE_SAI_PRODUTOR_RURAL",
        "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!"));
    // Two steps for one option: the days unblocked here and the last purchase in step 8. The walk
    // stops at the first refusal, so the user meets one message at a time.
    p.push_back(OpcaoExige(7, abaBloqueio, "PROCESSA_BLOQUEIO_INATIVIDADE", "QUANTIDADE_DIAS_DESBLOQUEADO", E,
        "Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / Desbloqueio Cliente"));
    p.push_back(OpcaoExige(8, abaBloqueio, "PROCESSA_BLOQUEIO_INATIVIDADE", "ULTIMA_COMPRA_REALIZADA", E,
        "Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba Bloqueio / Desbloqueio "
        "Cliente"));
    // No option guards this step or the next: the settlement type and the instruction for
    // cancelling a note are required in every row.
    p.push_back(Checa(
        9, abaCancelamentoNota,
        [](Ctx& c) { return c.Nulo(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA")); }, E,
        "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
    p.push_back(Checa(
        10, abaCancelamentoNota,
        [](Ctx& c) { return c.Nulo(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO")); }, E,
        "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!"));
    p.push_back(Deriva(11, "Pedido / Pedido WEB", [](Ctx& c) {
        if (c.Nulo(QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB")))
            c.Define(QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB"), 0.0);
    }));
    // Reads the memo itself when the window is there, so text still being edited is judged rather
    // than the value last stored in the row.
    p.push_back(Passo(12, "Faturamento / Dados Adicionais Danfe", [](Ctx& c) -> Resultado {
        const QString texto = TextoControle(c, "mmDados", c.Texto(QStringLiteral("DADOS_ADICIONAIS_DANFE")));
        if (ValidaTrechoConsumidorFinal(texto))
            return std::nullopt;
        return Aviso(T(kMensagemTrechoConsumidorFinal));
    }));
    // A lot number cannot be compulsory where it is not used, so the second flag follows the first
    // down to 0. A null first flag reads as 0 and has the same effect. Step 14 does this for the
    // expiry date.
    p.push_back(Deriva(13, "Recepção de Produtos / Geral", [](Ctx& c) {
        if (c.Valor(QStringLiteral("UTILIZA_NUMERO_LOTE_RECEPCAO")) == 0)
            c.Define(QStringLiteral("OBRIGA_NUMERO_LOTE_RECEPCAO"), 0.0);
    }));
    p.push_back(Deriva(14, "Recepção de Produtos / Geral", [](Ctx& c) {
        if (c.Valor(QStringLiteral("UTILIZA_DATA_VALIDADE_RECEPCAO")) == 0)
            c.Define(QStringLiteral("OBRIGA_DATA_VALIDADE_RECEPCAO"), 0.0);
    }));
    p.push_back(ChecaCategoriaPedido(
        15, "Frete / Frete CTRC / Saídas - CTRC / Notas de Saída", "CATEGORIA_FRETE_SAIDA", "DBEdit58"));
    p.push_back(
        ChecaCategoriaPedido(16, "Parâmetros Gerais / Transferência", "CATEGORIA_TRANSFERENCIA", "DBEdit57"));
    // Copies the company's name from the open company query. Without that query, or with no row in
    // it, the column keeps what it had.
    p.push_back(Deriva(17, "(company)", [](Ctx& c) {
        if (Aberta(c.Q_Empresa))
            c.Define(
                QStringLiteral("RAZAO_SOCIAL"), c.Q_Empresa->FieldByName(QStringLiteral("nome"))->Value());
    }));
    p.push_back(DerivaSituacao(18, "SITUACAO_CLIENTE_AUTO_BLOQUEIO", "CODIGO_SITUACAO"));
    p.push_back(DerivaSituacao(19, "SITUACAO_CLIENTE_DESBLOQUEADO", "CODIGO_SITUACAO_DESBLOQUEIO"));
    p.push_back(DerivaSituacao(20, "SITUACAO_CLIENTE_INATIVO", "CODIGO_SITUACAO_INATIVO"));
    p.push_back(DerivaSituacao(21, "SITUACAO_CLIENTE_PRECADASTRADO", "COD_SIT_CLI_PRECAD"));
    // The flag is recomputed from the permission table at each save, so a value set elsewhere does
    // not survive. The company's code is what that table calls ID_PARAMETRO.
    p.push_back(Deriva(22, "(agent-type permissions)", [](Ctx& c) {
        const bool permite = Existe(c,
            "SELECT ID_PARAMETRO FROM VORTA_VEN.PERMISSAO_TIPO_AGENTE WHERE ID_PARAMETRO = :id_parametro",
            {{QStringLiteral("id_parametro"), c.Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        c.Define(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), permite ? 1.0 : 0.0);
    }));
    p.push_back(
        Deriva(23, "ICMS", [](Ctx& c) { ResolveEspecie(c, "ESPECIE_TITULO_ICMS", "CODIGO_ESPECIE"); }));
    p.push_back(Deriva(
        24, abaIcmsSt, [](Ctx& c) { ResolveEspecie(c, "ESPECIE_TITULO_ICMSST_ANT", "CODIGO_ESPECIE_ANT"); }));
    p.push_back(Deriva(25, abaIcmsSt, [](Ctx& c) {
        Resolve(c, "CONTA_CONTABIL_ICMSST_ANT", "vorta_fis.conta_contabil", "CODIGO_CONTA_CONTABIL", "CONTA",
            Chave(c, QStringLiteral("CONTA")));
    }));
    p.push_back(Deriva(26, "Faturamento",
        [](Ctx& c) { ResolveEspecie(c, "ESPECIE_TITULO_MEIA_NOTA", "CODIGO_ESPECIE_MEIA_NOTA"); }));
    p.push_back(OpcaoExige(27, "Devolução Nota de Saída", "ABATIMENTO_TITULO_DEVOLUCAO",
        "CODIGO_BAIXA_DEVOLUCAO", E,
        "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!", "DBEdit23"));
    // All or nothing over company, account and species. With company 1, no account and no species,
    // `vazios` fails because of the company and `cheios` because of the account, so the row is
    // refused. Emptiness accepts 0 as well as null in the two numbers.
    p.push_back(Checa(
        28, abaIcmsSt,
        [](Ctx& c) {
            const QString empresa = QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT");
            const QString conta = QStringLiteral("CONTA");
            const bool semEspecie = c.Texto(QStringLiteral("CODIGO_ESPECIE_ANT")).isEmpty();
            const bool vazios = c.Valor(empresa) <= 0 && c.Valor(conta) <= 0 && semEspecie;
            const bool cheios = !c.Nulo(empresa) && !c.Nulo(conta) && !semEspecie;
            return !vazios && !cheios;
        },
        E, msgIcmsSt));
    // Without the unified plan, a filled account is enough to demand a cost object. Step 30 is the
    // counterpart for the unified plan, where the account's own flag decides.
    p.push_back(Checa(
        29, abaIcmsSt,
        [](Ctx& c) {
            return c.PlanoContasUnificado == 0 && !c.Nulo(QStringLiteral("CONTA"))
                && c.Nulo(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"));
        },
        E, msgIcmsSt));
    p.push_back(Checa(
        30, abaIcmsSt,
        [](Ctx& c) {
            return Aberta(c.Q_ContaContabilAnt) && c.PlanoContasUnificado == 1
                && Coluna(c.Q_ContaContabilAnt, "possui_centro_custo") == 1
                && !c.Nulo(QStringLiteral("CONTA")) && c.Nulo(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"));
        },
        E,
        "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
        "Antecipado! "));
    // Applies only when the account is open, filled and marked as having cost objects. The query
    // is the last test, so it is skipped in the other cases.
    p.push_back(Checa(
        31, abaIcmsSt,
        [](Ctx& c) {
            return Aberta(c.Q_ContaContabilAnt) && c.PlanoContasUnificado == 1
                && Coluna(c.Q_ContaContabilAnt, "possui_objeto_custo") >= 1
                && !c.Nulo(QStringLiteral("CONTA"))
                && !ObjetoCustoPermitido(c, kSqlObjetoCusto4511Sustenido, *c.Q_ContaContabilAnt,
                    c.Valor(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT")));
        },
        E,
        "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado não permitido "
        "para "
        "esta Conta Contábil! Verificar Tabela de Rateio! "));
    // An empty code is turned into a Null key, so it clears the category's id in the same way as a
    // null one.
    p.push_back(Deriva(32, "Frete / Fechamento Frete de Venda", [](Ctx& c) {
        const QString codigo = c.Texto(QStringLiteral("CODIGO_CATEGORIA_VIAGEM"));
        Resolve(c, "ID_CATEGORIA_VIAGEM", "VORTA_FRO.CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM", "CODIGO",
            codigo.isEmpty() ? rtl::Variant::Null() : Chave(c, QStringLiteral("CODIGO_CATEGORIA_VIAGEM")));
    }));
    // Existing is not enough: the category must have operation R. It is tested on each save,
    // changed or not, whereas step 16 looks at changes only.
    p.push_back(Checa(
        33, "Parâmetros Gerais / Transferência",
        [](Ctx& c) {
            return !c.Nulo(QStringLiteral("CATEGORIA_TRANSFERENCIA"))
                && !Existe(c,
                    "SELECT /*PRG #4511*/ SEQUENCIAL_CATEGORIA_PEDIDO FROM VORTA_VEN.CATEGORIA_PEDIDO\n"
                    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO AND OPERACAO = 'R'",
                    {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                        c.Valor(QStringLiteral("CATEGORIA_TRANSFERENCIA"))}});
        },
        E, "Categoria de Saída de Transferência inválida! "));
    // The hook belongs to the caller and may be absent. The step adds no write of its own and is
    // placed before step 35, which reads Q_ContaContabil.
    p.push_back(Deriva(34, "ICMS", [](Ctx& c) {
        if (c.PlanoContasUnificado == 1 && c.VerificaContaContabil)
            c.VerificaContaContabil(c.Valor(QStringLiteral("EMPENHO_ICMS")));
    }));
    // Unlike step 31 it does not ask for a filled account column: an open Q_ContaContabil whose
    // account has cost objects is enough.
    p.push_back(Checa(
        35, "ICMS",
        [](Ctx& c) {
            return c.PlanoContasUnificado == 1 && Aberta(c.Q_ContaContabil)
                && Coluna(c.Q_ContaContabil, "possui_objeto_custo") >= 1
                && !ObjetoCustoPermitido(
                    c, kSqlObjetoCusto4511, *c.Q_ContaContabil, c.Valor(QStringLiteral("OBJETO_CUSTO_ICMS")));
        },
        E, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    p.push_back(ChecaEmpenho(36, "ICMS", "EMPENHO_ICMS",
        "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
        "cadastro de "
        "Plano de Contas! "));
    p.push_back(ChecaCategoriaEntrada(37, "Frete / Frete CTRC / Entradas - CTRC / Notas de Entrada",
        "CATEGORIA_FRETE_VENDA", "Categoria de Entrada de venda não está ativa! "));
    p.push_back(ChecaCategoriaEntrada(38, "Frete / Frete CTRC / Entradas - CTRC / Notas de Entrada",
        "CATEGORIA_FRETE_TRANSFERENCIA", "Categoria de Entrada de transferência não está ativa! "));
    p.push_back(ChecaCategoriaEntrada(39, "Parâmetros Gerais / Transferência", "CATEGORIA_ENTRADA",
        "Categoria de Entrada não está ativa! "));
    p.push_back(ChecaEmpenho(40, "Frete / Frete CTRC / Entradas - CTRC / Títulos a Pagar", "EMPENHO_FRETE",
        "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
        "cadastro de "
        "Plano de Contas! "));
    p.push_back(ChecaEmpenho(41, "Frete / Frete CTRC / Saídas - CTRC / Título a Receber",
        "EMPENHO_RECEBER_DE_FRETE", msgReceberFrete));
    p.push_back(ChecaEmpenho(42, "Frete / Frete CTRC / Saídas - CTRC / Título a Receber",
        "EMPENHO_RECEBER_FE_FRETE", msgReceberFrete));
    // A true answer from the hook refuses in silence. The hook may also show its own box and
    // abort; the runner catches that to note the step number.
    p.push_back(Passo(43, "Pedido / Tabela de Preço / Geral", [](Ctx& c) -> Resultado {
        if (c.ExisteInconsistenciaNumeroTabela
            && c.ExisteInconsistenciaNumeroTabela(
                c.Valor(QStringLiteral("Tabela_Preco_Descentralizada")) == 1,
                c.Valor(QStringLiteral("CODIGO_EMPRESA"))))
            return Silenciosa();
        return std::nullopt;
    }));
    p.push_back(OpcaoExige(44, "Expedição", "UTILIZA_REMESSA_ARMAZENAGEM", "TIPO_MOV_ARMAZENAGEM", E,
        "A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. Estoque corretamente "
        "! "));
    p.push_back(OpcaoExige(45, "Faturamento / Importação Nota Saída (Genérica)",
        "GERA_ESTOQUE_IMPORTACAO_NOTA", "ALMOXARIFADO_ESTOQUE_NOTA", E,
        "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! "));
    p.push_back(OpcaoExige(46, "Faturamento / Importação Nota Saída (Genérica)",
        "GERA_ESTOQUE_IMPORTACAO_NOTA", "TIPO_MOVIMENTACAO_IMPORTACAO", E,
        "É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação Nota Saída\" ! "));
    // Goes by text, so an empty text is replaced by 0 as a null is.
    p.push_back(Deriva(47, "Devolução Nota de Saída / Quebra Peso", [](Ctx& c) {
        if (c.Texto(QStringLiteral("LIMITE_QUEBRA_PESO")).isEmpty())
            c.Define(QStringLiteral("LIMITE_QUEBRA_PESO"), 0.0);
    }));
    // A credit species without a commission species clears the column as an
    // empty one does; step 49 then names what is missing.
    p.push_back(
        Deriva(48, "Devolução Nota de Saída / Cancelamento Abatimento Concedido (Titulo Pagar)", [](Ctx& c) {
            Resolve(c, "ESPECIE_COMISSAO_CANCELAMENTO", "vorta_fin.especie_comissao",
                "SEQUENCIAL_ESPECIE_COMISSAO", "codigo_especie",
                Chave(c, QStringLiteral("CODIGO_ESPECIE_CREDITO")));
        }));
    p.push_back(Checa(
        49, "Devolução Nota de Saída / Cancelamento Abatimento Concedido (Titulo Pagar)",
        [](Ctx& c) {
            return !c.Nulo(QStringLiteral("OCORRENCIA_PAGAR_CANCELAMENTO"))
                && c.Nulo(QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"));
        },
        E,
        "Não foi configurado a espécie de estorno do conta corrente agente para os casos de devolução com "
        "titulo a "
        "pagar! "));
    // Writes the entity's id beside the issuer's code. An issuer not found is refused here, so
    // step 69 later judges only whether a known issuer is active.
    p.push_back(Passo(50, "Frete / Frete CTRC / CT-e", [](Ctx& c) -> Resultado {
        if (c.Nulo(QStringLiteral("CODIGO_EMITENTE")))
            return std::nullopt;
        const rtl::Variant entidade = EntidadeEmitente(c);
        if (!entidade.IsNull()) {
            c.Define(QStringLiteral("EMITENTE_ID_ENTIDADE"), entidade);
            return std::nullopt;
        }
        if (TemFoco(c, "edtEmitente"))
            return Silenciosa();
        return Aviso(
            T("ATENÇÃO! Emitente não localizado, por favor verifique!"), QStringLiteral("edtEmitente"));
    }));
    p.push_back(ChecaLayout(51, "ID_LAYOUT_TESTEIRA_RECEPCAO", "dbLayoutTesteira", "Layout Testeira"));
    p.push_back(ChecaLayout(52, "ID_LAYOUT_TENDAL_RECEPCAO", "dbLayoutTendal", "Layout Tendal"));
    p.push_back(Passo(53, "Expedição", [](Ctx& c) -> Resultado {
        const QString coluna = QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
        if (c.Nulo(coluna) || LayoutAtivo(c.Owner, c.Valor(coluna)) != 0)
            return std::nullopt;
        auto* grade = c.Janela ? dynamic_cast<vcl::TcxDBVerticalGrid*>(
                          c.Janela->FindComponent(QStringLiteral("cxDBVerticalGrid1")))
                               : nullptr;
        // The setting is a grid row and not an edit, so two signs tell that the user is at it: the
        // grid has the focus, or its current row is the layout's. Either one suppresses the box
        // but not the refusal.
        if (grade
            && (grade->Focused()
                || (grade->FocusedRow()
                    && grade->FocusedRow()->Caption() == QStringLiteral("Layout Etiqueta"))))
            return Silenciosa();
        return NaGrade(Aviso(T("O \"Layout Etiqueta\" (") + c.Texto(coluna)
                           + T(") da aba \"Expedição\" encontra-se inativo! Por favor, verifique! ")),
            "cxDBVerticalGrid1", "Layout Etiqueta");
    }));
    p.push_back(Checa(
        54, "Expedição",
        [](Ctx& c) {
            return c.Linha.FieldByName(QStringLiteral("ATIVAR_PESO_PALLET_EXPEDICAO"))->AsInteger() == 1
                && c.Nulo(QStringLiteral("ID_ETIQUETA_PESAGEM_PALLET"));
        },
        W,
        "Ao marcar o parâmetro \"Ativar pesagem de Pallet's antes da Expedição\" é obrigatório informar o "
        "campo "
        "\"Layout Etiqueta Pesagem Pallet\"."));
    // The movement must be an entry (operation E), and its species must neither affect nor
    // overwrite the cost value. Failing any of these gives no row, so one message serves all of
    // them.
    p.push_back(Checa(
        55, abaCancelamentoNota,
        [](Ctx& c) {
            return !c.Nulo(QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO"))
                && !Existe(c,
                    "SELECT T.CODIGO_TIPO_MOVIMENTACAO\n"
                    "  FROM VORTA_MAT.TIPO_MOVIMENTACAO T, VORTA_MAT.ESPECIE E\n"
                    " WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE\n"
                    "   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO\n"
                    "   AND T.OPERACAO = 'E'\n"
                    "   AND E.INCIDE_VALOR_CUSTO = 0\n"
                    "   AND E.SOBREPOR_VALOR_CUSTO = 0",
                    {{QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"),
                        c.Valor(QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO"))}});
        },
        E,
        "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que "
        "não "
        "incida no Custo Médio. "));
    // Null days read as 0 and pass; only a negative number is refused, for example -1.
    p.push_back(Checa(
        56, "Faturamento",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT")) == 1
                && c.Valor(QStringLiteral("CANHOTO_PENDENTE_DIAS")) < 0;
        },
        E, "ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por favor verifique."));
    p.push_back(Passo(57, abaFechamentoFrete, DespesaDescarga));
    p.push_back(Passo(58, abaFechamentoFrete, DespesaTaxaEntrega));
    // The label is quoted as the window shows it, and the tab is replaced by a spelling without
    // blanks around the slash.
    p.push_back(Passo(59, abaFechamentoFrete, [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO")) != 1
            || !c.Branco(QStringLiteral("CATEGORIA_ENTRADA_FRETE")))
            return std::nullopt;
        return NaAba(
            Erro(T("ATENÇÃO! É obrigatório informar a ")
                    + Rotulo(c, "Lbl_CategoriaEntrada", "Categoria de Entrada") + T(". Por favor verifique."),
                QStringLiteral("Edt_CategoriaEntradaFrete")),
            "Frete/Fechamento Frete de Venda");
    }));
    p.push_back(Passo(60, abaFechamentoFrete, [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO")) != 1
            || !c.Branco(QStringLiteral("TIPO_DESPESA_COMPLEMENTO")))
            return std::nullopt;
        return NaAba(Erro(T("ATENÇÃO! É obrigatório informar o ")
                             + Rotulo(c, "Lbl_TipoDespesaComplemento", "Tipo Despesa Complemento")
                             + T(". Por favor verifique."),
                         QStringLiteral("Edit_TipoDespesaComplemento")),
            "Frete/Fechamento Frete de Venda");
    }));
    p.push_back(Checa(
        61, "Recepção de Produtos / Geral",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")) == 1
                && c.Valor(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")) == 0;
        },
        W,
        "É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a aba Recepção Produtos!"));
    p.push_back(Checa(
        62, "Recepção de Produtos / Geral",
        [](Ctx& c) {
            // The case left out here, option on without a warehouse, belongs to step 61. This one
            // asks only whether the chosen warehouse exists within the row's company, so another
            // company's warehouse is refused too.
            if (c.Valor(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")) != 1
                || c.Valor(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")) == 0)
                return false;
            // The company is bound, never written into the condition.
            return BuscaValor(c.Owner, QStringLiteral("vorta_mat.v_almoxarifado"), QStringLiteral("nome"),
                QStringLiteral("codigo_almoxarifado"),
                c.Valor(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")),
                QStringLiteral("CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                {{QStringLiteral("CODIGO_EMPRESA"), c.Valor(QStringLiteral("CODIGO_EMPRESA"))}})
                .IsNull();
        },
        W, "Almoxarifado Informado na Recepção não Pertence a esta Empresa!"));
    // Discount by customer needs one record per customer. The grouping returns the customers with
    // more than one in this company, and a single such customer refuses the change.
    p.push_back(Checa(
        63, "Parâmetros Gerais",
        [](Ctx& c) {
            return c.Texto(QStringLiteral("CONDICAO_DESCONTO")) == QStringLiteral("C")
                && Existe(c,
                    "SELECT /*PRG #4511*/ CODIGO_CLIENTE FROM VORTA_VEN.CONDICAO_DESCONTO\n"
                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                    " GROUP BY CODIGO_CLIENTE\n"
                    "HAVING COUNT(*) > 1",
                    {{QStringLiteral("CODIGO_EMPRESA"), c.Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        },
        E,
        "Não é possível definir a Condição de Desconto por Cliente pois no cadastro de Desconto por Condição "
        "existem "
        "clientes cadastrados mais de uma vez! Verifique!"));
    // ChecaEntidade captures a copy of the entry, so the steps do not depend on the table once
    // they are built.
    for (const TEntidade& e : entidades)
        p.push_back(ChecaEntidade(e));

    // The slots mark where the job blocks run among the checks. Step 72 stands between J2 and J3,
    // so the slots are not one unbroken run.
    p.push_back(Slot("J1"));
    p.push_back(Slot("J2"));
    p.push_back(Passo(72, "Integração / Safe Trace - Garantia Procedência", SafeTrace));
    for (const char* slot : {"J3", "J4", "J5", "J6", "J7"})
        p.push_back(Slot(slot));

    // With the option off, the default species is erased so that a stale choice does not remain;
    // with it on, the species is mandatory.
    p.push_back(Passo(73, "Pedido", [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
            c.Limpa(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"));
            return std::nullopt;
        }
        if (!c.Texto(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")).isEmpty())
            return std::nullopt;
        return Aviso(
            T("Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está marcado, "
              "portando é necessário preencher o campo Espécie Cobrança Padrão. "));
    }));
    p.push_back(Passo(74, "Integração / Sistema de Roteirização", DespesaPedagio));
    // Passes with the option off, or with a day count that is filled and above 0; blank, 0 and
    // negative counts are refused. The grid row travels with the refusal so that the cell can be
    // reached.
    p.push_back(Passo(75, "Faturamento", [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("COTA_FATURAMENTO_ATE")) != 1
            || (!c.Branco(QStringLiteral("COTA_QUANTIDADE_DIAS"))
                && c.Valor(QStringLiteral("COTA_QUANTIDADE_DIAS")) > 0))
            return std::nullopt;
        return NaAba(
            NaGrade(Aviso(T("ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior "
                            "que zero. Por favor verifique.")),
                "DBVerticalGrid_Faturamento", "COTA_QUANTIDADE_DIAS"),
            "Faturamento");
    }));
    // Without the hook the billing method cannot be confirmed as M, so the option is refused just
    // as for another method.
    p.push_back(Passo(76, "Faturamento", [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("HORA_SAIDA_FATURAMENTO")) != 1
            || (c.CalculoFaturamentoMetodoM && c.CalculoFaturamentoMetodoM()))
            return std::nullopt;
        return NaAba(
            NaGrade(Aviso(T("Informar manualmente o horário de saída é permitido somente quando o método "
                            "de faturamente for \"M\"")),
                "DBVerticalGrid_Faturamento", "HORA_SAIDA_FATURAMENTO"),
            "Faturamento");
    }));
    // Seven columns become compulsory together. The message names the page and not the column, so
    // the user has to look for the empty one.
    p.push_back(Checa(
        77, "Parâmetros Gerais / Pré-Cadastro de Cliente",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("OBRIG_INF_ADIC_PRE_CADASTRO")) == 1
                && AlgumNulo(c,
                    {"CODIGO_TIPO_CLIENTE", "ID_CLIENTE_TAMANHO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_NIVEIS",
                        "ID_CLIENTE_FUNCIONARIOS", "ID_PUBLICO_VENDAS", "ID_TIPO_ATENDIMENTO"});
        },
        E,
        "Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver marcado, todos os campos "
        "da aba "
        "integração pré cadastro devem ser preenchidos!! "));
    p.push_back(Checa(
        78, "Faturamento / Fundeinfra",
        [](Ctx& c) {
            return c.Linha.FieldByName(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA"))->AsInteger() == 1
                && AlgumNulo(c,
                    {"EMPRESA_LOCAL_FUNDEINFRA", "ESPECIE_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA",
                        "CONTA_CONTABIL_FUNDEINFRA"});
        },
        W,
        "Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para geração do Título a "
        "Pagar "
        "devem ser preenchidos!! "));
    p.push_back(Passo(79, "Integração / Integração Pré Cadastro Cliente", TipoCadastro));
    // Steps 80 and 81 make sure both hours are filled before 82 and 83 compare them; otherwise a
    // missing hour would read as 0 and be taken for midnight.
    p.push_back(OpcaoExige(80, "Pedido / Horário Digitação", "ATIVA_HORARIO_PEDIDOS", "HORA_INICIAL", E,
        "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi configurado, "
        "por favor "
        "verifique!"));
    p.push_back(OpcaoExige(81, "Pedido / Horário Digitação", "ATIVA_HORARIO_PEDIDOS", "HORA_FINAL", E,
        "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi configurado, "
        "por favor "
        "verifique!"));
    // Times of day: a date part the column carries plays no role.
    p.push_back(Checa(
        82, "Pedido / Horário Digitação",
        [](Ctx& c) { return HorarioPedidos(c) && HoraDoDia(c, "HORA_INICIAL") > HoraDoDia(c, "HORA_FINAL"); },
        E, "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."));
    // Together with step 82 this demands a start strictly before the end on the same day. From
    // 22:00 to 06:00 is 79200 against 21600 and is refused, so a period across midnight cannot be
    // entered.
    p.push_back(Checa(
        83, "Pedido / Horário Digitação",
        [](Ctx& c) {
            return HorarioPedidos(c) && HoraDoDia(c, "HORA_INICIAL") == HoraDoDia(c, "HORA_FINAL");
        },
        E, "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"));
    // Off clears both the text's id and its description; on demands an id. Whether that id is a
    // suitable text is left to step 85.
    p.push_back(Passo(84, "Pedido / Fechamento Pedido", [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO")) != 1) {
            c.Limpa(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"));
            c.Limpa(QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO"));
            return std::nullopt;
        }
        if (!c.Texto(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO")).isEmpty())
            return std::nullopt;
        return Erro(
            T("Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na Liberação de "
              "Preço Pedido, por favor verifique!"));
    }));
    // Demands a text of notification process 7, so a text that exists but belongs to another
    // process is also reported as not found.
    p.push_back(Checa(
        85, "Pedido / Fechamento Pedido",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO")) == 1
                && !Existe(c,
                    "SELECT ID_AUTO_TEXTO FROM VORTA.AUTO_TEXTO\n"
                    " WHERE ID_PROCESSO_NOTIFICACAO = 7 AND ID_AUTO_TEXTO = :ID_AUTO_TEXTO",
                    {{QStringLiteral("ID_AUTO_TEXTO"),
                        c.Valor(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"))}});
        },
        W, "Auto Texto Liberação Preço Pedido não localizado. Por favor verifique."));
    p.push_back(OpcaoExige(86, abaCancelamentoNota, "REALIZA_RECEPCAO_AUTO", "CODIGO_DESTINO", W,
        "O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - Cancelamento Nota, está "
        "marcado. "
        "Informe o destino recepção!"));
    // Runs before step 88 so that the later comparison with today finds a date in the column.
    p.push_back(Checa(
        87, "Faturamento",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")) == 1
                && c.Texto(QStringLiteral("DATA_INICIO_CONTROLE_FAT")).isEmpty();
        },
        E,
        "Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar Controle Data Faturamento, "
        "Verifique!"));
    // Refuses a start date in the future. Today passes when the column carries no time part, since
    // rtl::Date gives midnight; the day is the workstation's, not the server's.
    p.push_back(Checa(
        88, "Faturamento",
        [](Ctx& c) {
            return c.Valor(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")) == 1
                && c.Linha.FieldByName(QStringLiteral("DATA_INICIO_CONTROLE_FAT"))->AsDateTime().Value
                > rtl::Date().Value;
        },
        E,
        "A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que a data "
        "atual!"));
    // The text is optional: blank passes. Existence and process are judged from a single lookup,
    // which is why two numbered rules share one step.
    p.push_back(Passo(89, abaFechamentoFrete, [](Ctx& c) -> Resultado {
        if (c.Branco(QStringLiteral("ID_AUTO_TEXTO_LOGISTICA")))
            return std::nullopt;
        const TAutoTexto a = AutoTexto(c, "ID_AUTO_TEXTO_LOGISTICA");
        const QString foco = QStringLiteral("edtAutoTextoEmail");
        if (!a.Existe)
            return NaAba(
                Aviso(T("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                        "cadastrado."),
                    foco),
                "Frete/Fechamento Frete de Venda");
        // The text exists but is not of process 5, the one the message calls Logística. A text
        // without a process reads 0 and ends here as well.
        if (a.Processo != 5)
            return ComoPasso(90,
                NaAba(
                    Aviso(
                        T("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é "
                          "do Tipo Logística."),
                        foco),
                    "Frete/Fechamento Frete de Venda"));
        return std::nullopt;
    }));
    // Steps 91 to 93 ask whether sector, reason and note are filled; 94 and 96 then look the first
    // two up by their codes. With the blocking option off, all five pass at once.
    p.push_back(Passo(91, kAbaDevolucao, [](Ctx& c) -> Resultado {
        if (!BloqueioDevolucao(c) || !c.Branco(QStringLiteral("ID_SETOR_INDUSTRIA")))
            return std::nullopt;
        return SetorMotivo(c,
            Erro(T(
                "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > Devolução "
                "Entrada Física.")),
            "Edit_CodigoSetor");
    }));
    p.push_back(Passo(92, kAbaDevolucao, [](Ctx& c) -> Resultado {
        if (!BloqueioDevolucao(c) || !c.Branco(QStringLiteral("ID_MOTIVO_BLOQUEIO")))
            return std::nullopt;
        return SetorMotivo(c,
            Erro(
                T("Atenção! Não foi informado o Motivo Bloqueio para a aba Recepção de Produtos- > Devolução "
                  "Entrada Física.")),
            "Edt_CodigoMotivoBloqueio");
    }));
    p.push_back(Passo(93, kAbaDevolucao, [](Ctx& c) -> Resultado {
        if (!BloqueioDevolucao(c))
            return std::nullopt;
        data::TDataSet* obs = c.Q_ObservacaoBloqueioDevolucao;
        // A missing or closed dataset counts the same as a blank note, so the blocking option
        // cannot be saved without the note's dataset. Blanks alone are not accepted as a note.
        if (Aberta(obs) && !obs->FieldByName(QStringLiteral("OBSERVACAO"))->AsString().trimmed().isEmpty())
            return std::nullopt;
        return SetorMotivo(c,
            Erro(T("Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                   "Recepcionadas por "
                   "Devolução para a aba Recepção de Produtos- > Devolução Entrada Física.")),
            "Memo_ObservacaoBloqueioEtiquetas");
    }));
    // One lookup answers two rules: a sector not found is reported as step 94, an inactive one as
    // 95.
    p.push_back(Passo(94, kAbaDevolucao, [](Ctx& c) -> Resultado {
        if (!BloqueioDevolucao(c))
            return std::nullopt;
        const TRegistroAtivo s = Setor(c);
        if (!s.Existe)
            return SetorMotivo(
                c, Aviso(T("Setor Responsável inválido ou não cadastrado.")), "Edit_CodigoSetor");
        if (s.Ativo == 0)
            return ComoPasso(95,
                SetorMotivo(c, Aviso(T("Setor Responsável ") + s.Descricao + T(" inativo no sistema.")),
                    "Edit_CodigoSetor"));
        return std::nullopt;
    }));
    // Three rules on one lookup, from general to particular: not found is 96, inactive is 97, and
    // a type other than B is 98. An inactive reason of the wrong type is therefore reported as 97.
    p.push_back(Passo(96, kAbaDevolucao, [](Ctx& c) -> Resultado {
        if (!BloqueioDevolucao(c))
            return std::nullopt;
        const TRegistroAtivo m = Motivo(c);
        const char* foco = "Edt_CodigoMotivoBloqueio";
        if (!m.Existe)
            return SetorMotivo(c, Aviso(T("Motivo Bloqueio inválido ou não cadastrado.")), foco);
        if (m.Ativo == 0)
            return ComoPasso(97,
                SetorMotivo(c, Aviso(T("Motivo Bloqueio ") + m.Descricao + T(" inativo no sistema.")), foco));
        if (m.Tipo != QStringLiteral("B"))
            return ComoPasso(98,
                SetorMotivo(
                    c, Aviso(T("Motivo Bloqueio ") + m.Descricao + T(" não é do tipo de Bloqueio.")), foco));
        return std::nullopt;
    }));
    // Off erases the start date; on needs a date above 0, because 0 is how an unfilled date can
    // appear in a column that is not null.
    p.push_back(Passo(99, "Pedido / Fechamento Pedido", [](Ctx& c) -> Resultado {
        if (c.Valor(QStringLiteral("CONTA_CORRENTE_FLEX_UTILIZA")) != 1) {
            c.Limpa(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO"));
            return std::nullopt;
        }
        if (!c.Nulo(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO"))
            && c.Linha.FieldByName(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO"))->AsDateTime().Value > 0)
            return std::nullopt;
        return Aviso(
            T("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor verifique"));
    }));
    // Switching the integration off empties the branch code, the API and the API's description
    // together. With it on, a branch code of 0 or less counts as missing.
    p.push_back(Passo(100, "Integração / Multi CTe", [](Ctx& c) -> Resultado {
        if (!MultiCte(c)) {
            c.Limpa(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"));
            c.Limpa(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"));
            c.Limpa(QStringLiteral("DESC_INTEGRACAO_API_MULTI_CTE"));
            return std::nullopt;
        }
        if (c.Valor(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE")) > 0)
            return std::nullopt;
        return Aviso(
            T("Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique"));
    }));
    p.push_back(Checa(
        101, "Integração / Multi CTe",
        [](Ctx& c) { return MultiCte(c) && c.Valor(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE")) <= 0; }, W,
        "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique"));
    // Step 101 has already refused an empty id, so this message is left for an id that is filled
    // but has no row.
    p.push_back(Checa(
        102, "Integração / Multi CTe",
        [](Ctx& c) {
            return MultiCte(c)
                && !Existe(c,
                    "SELECT ID_INTEGRACAO_API FROM VORTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID",
                    {{QStringLiteral("ID"), c.Valor(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))}});
        },
        W, "API Integração Multi CTe não localizada. Por favor verifique."));
    return p;
}

// Finds the entry by slot name and gives it the rule. The place in the list does not change, and a
// rule already there is replaced.
void PreencheSlot(std::vector<TPassoVerificacao>& passos, const QString& slot,
    std::function<std::optional<TRecusaVerificacao>(TContextoVerificacao&)> regra)
{
    for (TPassoVerificacao& p : passos) {
        if (p.Slot == slot) {
            p.Regra = std::move(regra);
            return;
        }
    }
    // An unknown name is an error in the caller. Failing loudly matters, because a job check
    // silently left out would let the save go on without it.
    throw rtl::Exception(QStringLiteral("Etapa de gravação desconhecida: %1").arg(slot));
}

namespace {

void Mostra(rtl::TComponent* owner, const TRecusaVerificacao& r)
{
    // Comes before the search for the application, so a silent refusal does not turn into an
    // exception where there is no user interface.
    if (r.Tipo == TipoMensagem::Nenhuma)
        return;
    vcl::TApplication* app = vcl::TApplication::Of(owner);
    // Without an application there is nowhere to show a box, so the text travels in the exception.
    // This holds for a mere warning too: with no application it stops the walk.
    if (!app)
        throw rtl::Exception(r.Mensagem);
    switch (r.Tipo) {
    case TipoMensagem::Erro:
        app->MessageDlg(r.Mensagem, vcl::mtError, {vcl::mbOK});
        break;
    case TipoMensagem::Aviso:
        app->MessageDlg(r.Mensagem, vcl::mtWarning, {vcl::mbOK});
        break;
    case TipoMensagem::Simples:
        app->ShowMessage(r.Mensagem);
        break;
    case TipoMensagem::Nenhuma:
        break;
    }
}

} // namespace

// Returns normally when no step stopped the save; contexto.Escritas then holds the writes the
// steps queued. On a refusal it throws the abort, with the step's number in `recusou` if the
// caller passed one. When nothing refuses, `recusou` is not touched, so the caller should set its
// starting value.
void VerificaParametrosVenda(
    TContextoVerificacao& contexto, const std::vector<TPassoVerificacao>& passos, int* recusou)
{
    // Each post collects its own writes; a refused or failed one keeps none.
    contexto.Escritas.Limpa();
    try {
        for (const TPassoVerificacao& p : passos) {
            if (!p.Regra)
                continue;
            Resultado r;
            try {
                // Derivations write straight into the row as the walk goes on, and nothing here
                // takes them back when a later step refuses.
                r = p.Regra(contexto);
            } catch (const rtl::EAbort&) {
                // A shared check that shows its own box and aborts (step 43).
                if (recusou)
                    *recusou = p.Numero;
                // Only the number is noted here; the abort goes on to the outer handler. Other
                // exceptions, such as a failed query, are not refusals and leave `recusou` as it
                // was.
                throw;
            }
            if (!r)
                continue;
            // The box comes before the focus, so the user lands on the control once the message is
            // closed.
            Mostra(contexto.Owner, *r);
            if (contexto.Foca)
                contexto.Foca(*r);
            // A warning-only result has had its box and its focus by now; the walk continues with
            // the next step.
            if (r->SoAvisa)
                continue;
            if (recusou)
                *recusou = r->Passo ? r->Passo : p.Numero;
            // The message has already been shown, so a silent abort is raised and not an exception
            // with text, which would bring up a second box.
            rtl::Abort();
        }
    } catch (...) {
        // Covers refusals, hooks that abort and plain failures alike: writes queued before the
        // stop must not be carried out by a save that did not pass.
        contexto.Escritas.Limpa();
        throw;
    }
}

// Owner is what the queries and lookups are created under. The window is preferred; without one
// the row's dataset takes its place. The casts are needed because the two branches of the
// conditional have different types.
TContextoVerificacao::TContextoVerificacao(
    data::TDataSet& linha, vcl::TForm* janela, TEscritasGravacao& escritas)
    : Linha(linha)
    , Janela(janela)
    , Escritas(escritas)
    , Owner(janela ? static_cast<rtl::TComponent*>(janela) : static_cast<rtl::TComponent*>(&linha))
{ }

// Null reads as 0, which lets the rules treat an empty option as off. Where null and 0 must
// differ, a rule has to ask Nulo as well.
double TContextoVerificacao::Valor(const QString& coluna) const
{
    data::TField* f = Linha.FieldByName(coluna);
    if (f->IsNull())
        return 0;
    try {
        return f->AsFloat();
    } catch (const rtl::Exception&) {
        // A text column may hold a number that AsFloat does not accept in the workstation's
        // format; its text is then read by the tolerant route.
        return ValorNumerico(f->AsString());
    }
}

bool TContextoVerificacao::Nulo(const QString& coluna) const
{
    return Linha.FieldByName(coluna)->IsNull();
}

QString TContextoVerificacao::Texto(const QString& coluna) const
{
    data::TField* f = Linha.FieldByName(coluna);
    // A null gives an empty string, so callers can test isEmpty for both cases.
    return f->IsNull() ? QString() : f->AsString();
}

bool TContextoVerificacao::Alterado(const QString& coluna) const
{
    // A new row has no earlier value to compare with, so its columns all count as changed.
    if (Linha.State() == data::dsInsert)
        return true;
    data::TField* f = Linha.FieldByName(coluna);
    const rtl::Variant antigo = f->OldValue();
    const rtl::Variant atual = f->Value();
    // With a null on either side, only a passage between null and filled is a change; two nulls
    // are equal. This must come before the text comparison, which could take a null and an empty
    // text for the same.
    if (antigo.IsNull() || atual.IsNull())
        return antigo.IsNull() != atual.IsNull();
    // Compared as text, so differing variant types do not matter as long as the values are written
    // alike.
    return antigo.AsString() != atual.AsString();
}

void TContextoVerificacao::Define(const QString& coluna, const rtl::Variant& valor)
{
    Linha.FieldByName(coluna)->SetValue(valor);
}

// Only a start tag makes a demand: an end tag must then come after it. A text with neither tag, or
// with the end tag alone, passes.
bool ValidaTrechoConsumidorFinal(const QString& texto)
{
    // Adding 1 turns "not found", which is -1, into 0 and makes found positions count from 1.
    const qsizetype a = texto.indexOf(QStringLiteral("<inicio_trecho_consumidor_final>")) + 1;
    const qsizetype b = texto.indexOf(QStringLiteral("<final_trecho_consumidor_final>")) + 1;
    // With the start tag at index 10 and the end tag at index 5, a is 11 and b is 6, so the text
    // is refused. With no end tag b is 0, which is also below a, and the same line refuses it.
    return !(a > 0 && b < a);
}

// Null and empty give 0. A value that is already a number is returned directly, without a trip
// through text that could bring the separator into play.
double ValorNumerico(const rtl::Variant& valor)
{
    if (valor.IsNull() || valor.IsEmpty())
        return 0;
    if (valor.IsNumeric())
        return valor.AsDouble();
    const QString texto = valor.AsString().trimmed();
    // The database writes its numbers with a point, whatever the workstation's separator.
    bool ok = false;
    // The C locale reads "12.5" as 12.5 even where the workstation writes a comma, so a number
    // that comes from the database is not misread.
    const double lido = QLocale::c().toDouble(texto, &ok);
    // Text that the C locale rejects gets a second reading by TextoParaNumero; `ok` decides and
    // not the value, since 0 is a valid number.
    return ok ? lido : TextoParaNumero(texto, 0);
}

} // namespace kalder
