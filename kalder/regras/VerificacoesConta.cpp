/*
 * Decides, from a ledger account, whether a parameter's cost object is filled in, left to the user
 * or cleared, and holds the price-table and cost-account checks that go with it. Both account
 * statements return the same columns, so one reading of either query yields the case, and that
 * case drives the row's columns as well as the state of the controls. The caller opens the account
 * query beforehand, while the other checks build and open their own. Duplicate price-table numbers
 * end in an abort, so control then leaves by exception.
 */
#include "regras/VerificacoesConta.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/Control.h"
#include "vcl/Graphics.h"
#include "vcl/WinControl.h"

namespace kalder {

namespace {

// The account's cost objects: how many, and the one when there is exactly one.
const QString kObjetosDaConta = QStringLiteral(
    "       LEFT JOIN (SELECT CO.CODIGO_CONTA_CONTABIL, COUNT(*) QTDE_OBJETOS,\n"
    "                         DECODE(COUNT(*), 1, MAX(CO.CODIGO_OBJETO_CUSTO), NULL) OBJETO\n"
    "                    FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
    "                   GROUP BY CO.CODIGO_CONTA_CONTABIL) X\n"
    "              ON X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
    "       LEFT JOIN VORTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = X.OBJETO\n");

// Shared by both statements so that they answer to the same field names. The list counts on the
// alias CC from each statement's FROM, and on X and OC from kObjetosDaConta. An account with no
// linked cost object has no X row, so NVL turns its count into 0.
const QString kColunasConta = QStringLiteral("       CC.POSSUI_CENTRO_CUSTO,\n"
                                             "       NVL(X.QTDE_OBJETOS, 0) POSSUI_OBJETO_CUSTO,\n"
                                             "       X.OBJETO CODIGO_OBJETO_CUSTO,\n"
                                             "       CC.CODIGO_CONTA_CONTABIL,\n"
                                             "       CC.CONTA,\n"
                                             "       OC.DESCRICAO\n");

} // namespace

const QString& SqlContaContabil()
{
    static const QString sql = QStringLiteral("SELECT /*PRG# 4512*/ E.CODIGO_EMPENHO,\n") + kColunasConta
        + QStringLiteral(
            "  FROM VORTA_GER.EMPENHO E\n"
            "       JOIN VORTA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL\n")
        + kObjetosDaConta + QStringLiteral(" WHERE E.CODIGO_EMPENHO = :codigo_empenho");
    return sql;
}

// Finds the account by its number instead of going through EMPENHO. The brackets keep the OR
// inside the company test; without them a branch match would ignore the account number.
const QString& SqlContaContabilAnt()
{
    static const QString sql = QStringLiteral("SELECT /*PRG# 5998*/\n") + kColunasConta
        + QStringLiteral("  FROM VORTA_FIS.CONTA_CONTABIL CC\n") + kObjetosDaConta
        + QStringLiteral(
            " WHERE CC.CONTA = :conta\n"
            "   AND (CC.CODIGO_EMPRESA = :codigo_empresa\n"
            "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL F\n"
            "                                  WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))");
    return sql;
}

// The centre flag decides first: (1, 1) fills, (1, 0) and (1, 3) leave the choice open, and (0, 1)
// clears even though one object is linked.
TObjetoCusto ObjetoCustoDaConta(int possuiCentroCusto, int possuiObjetoCusto)
{
    if (possuiCentroCusto == 1 && possuiObjetoCusto == 1)
        return TObjetoCusto::Preenche;
    if (possuiCentroCusto != 0)
        return TObjetoCusto::Abre;
    return TObjetoCusto::Limpa;
}

namespace {
TObjetoCusto CasoDaConta(const data::TFDQuery& conta)
{
    auto& q = const_cast<data::TFDQuery&>(conta);
    // A closed or empty query counts as no account. This has to be tested before the fields are
    // read.
    if (!q.Active() || q.IsEmpty())
        return TObjetoCusto::Limpa;
    return ObjetoCustoDaConta(q.FieldByName(QStringLiteral("possui_centro_custo"))->AsInteger(),
        q.FieldByName(QStringLiteral("possui_objeto_custo"))->AsInteger());
}
} // namespace

// The row must already accept field writes, since nothing here puts it in edit.
void AplicaObjetoCusto(data::TDataSet& linha, const data::TFDQuery& conta, const QString& colunaObjeto,
    const QString& colunaDescricao, vcl::TControl* botao, vcl::TWinControl* edit)
{
    auto& q = const_cast<data::TFDQuery&>(conta);
    const TObjetoCusto caso = CasoDaConta(conta);
    // Neither branch runs for Abre, so an object and description already chosen in the row stay as
    // they are.
    if (caso == TObjetoCusto::Preenche) {
        linha.FieldByName(colunaObjeto)
            ->SetValue(q.FieldByName(QStringLiteral("codigo_objeto_custo"))->Value());
        linha.FieldByName(colunaDescricao)->SetValue(q.FieldByName(QStringLiteral("descricao"))->Value());
    } else if (caso == TObjetoCusto::Limpa) {
        linha.FieldByName(colunaObjeto)->Clear();
        linha.FieldByName(colunaDescricao)->Clear();
    }
    // Runs in all three cases, working out the case again from the same query, so the controls
    // agree with the columns just written.
    TravaObjetoCusto(botao, edit, conta);
}

void TravaObjetoCusto(vcl::TControl* botao, vcl::TWinControl* edit, const data::TFDQuery& conta)
{
    // A filled object and a cleared one are locked alike; the edit's colour follows the same flag.
    const bool aberto = CasoDaConta(conta) == TObjetoCusto::Abre;
    if (botao)
        botao->SetEnabled(aberto);
    if (edit) {
        edit->SetEnabled(aberto);
        edit->SetColor(aberto ? vcl::clWindow : vcl::clMenu);
    }
}

QString TextoTabelasIdenticas(const QStringList& tabelas, bool descentralizada)
{
    QString texto = QStringLiteral("As Tabelas à seguir estão com número idênticos:");
    // Each table gets a line of its own: "10 - Tabela" is added as an arrow followed by that text.
    for (const QString& t : tabelas)
        texto += QStringLiteral("\r-> ") + t;
    texto += QStringLiteral("\r\r");
    texto += descentralizada
        ? QStringLiteral(
            "Você não pode ter \"Tabelas de Preço\" com mesmo número na mesma Empresa marcando a "
            "opção \"Filtrar Tabela de Preço por Empresa\".")
        : QStringLiteral(
            "Você não pode ter \"Tabelas de Preço\" com mesmo número desmarcando a opção \"Filtrar "
            "Tabela de Preço por Empresa\".");
    return texto;
}

// Either returns false or leaves by the abort after the message; no path returns true.
bool VerificaNumeroTabela(
    vcl::TControl* janela, const data::TDataSet& linha, bool descentralizada, double codigo_empresa)
{
    if (linha.State() != data::dsEdit && linha.State() != data::dsInsert)
        return false;
    // The decode sets the scope: with 1 only the given company's tables are counted, with 0 the
    // column is compared with itself and the company no longer restricts. The count per number is
    // taken inside that scope, and the outer query keeps each table of a repeated number, so two
    // tables numbered 10 give two lines in the message.
    auto q = ConsultaXE(janela,
        QStringLiteral(
            "SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               "
            "(tb.numero_tabela||' - '||tb.descricao) tabela,               COUNT(tb.numero_tabela) "
            "over(PARTITION BY tb.numero_tabela) qtd_tabelas          FROM vorta_ven.tabela_preco tb  "
            "       WHERE tb.codigo_empresa = "
            "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1"),
        {{QStringLiteral("descentralizada"), descentralizada ? 1 : 0},
            {QStringLiteral("codigo_empresa"), codigo_empresa}});
    q->Open();
    if (q->IsEmpty())
        return false;
    QStringList tabelas;
    for (q->First(); !q->Eof(); q->Next())
        tabelas << q->FieldByName(QStringLiteral("tabela"))->AsString();
    janela->Application()->MessageBox(TextoTabelasIdenticas(tabelas, descentralizada),
        QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING | vcl::MB_OK);
    rtl::Abort();
}

bool CalculoFaturamentoMetodoM(rtl::TComponent* owner)
{
    auto q = ConsultaXE(owner,
        QStringLiteral("select calculo_faturamento               \n"
                       "  from vorta.config_vorta t              \n"
                       "  where calculo_faturamento = 'METODO_M' "));
    q->Open();
    // The row's presence is the answer: a null or different setting returns no row, hence false.
    return !q->IsEmpty();
}

QString FiltroContaEmpresaAtual(const QString& alias)
{
    // The dot is part of the prefix, so "CC" gives CC.ATIVA and an empty alias gives plain ATIVA.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The company test is bracketed because callers append further AND conditions, as
    // ContaRestritivaObjetoCusto does with the account number.
    return a + QStringLiteral("ATIVA = 1\n   AND ") + a + QStringLiteral("VISIVEL_FINANCEIRO = 1\n   AND (")
        + a + QStringLiteral("CODIGO_EMPRESA = :EMPRESA\n        OR ") + a
        + QStringLiteral("CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL F\n"
                         "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                         "   AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(")
        + a + QStringLiteral("CODIGO_CONTA_CONTABIL) = 0");
}

// The argument is the account's number but the result is its key, and the two must not be swapped.
// If number 3100 has key 57, the answer is 57 when it has a cost centre and at least one link,
// else -1.
double ContaRestritivaObjetoCusto(rtl::TComponent* janela, int planoContasUnificado, double conta)
{
    if (planoContasUnificado != 1)
        return -1;
    auto q = ConsultaXE(janela,
        QStringLiteral("SELECT CC.POSSUI_CENTRO_CUSTO, CC.CODIGO_CONTA_CONTABIL\n"
                       "  FROM VORTA_FIS.CONTA_CONTABIL CC\n WHERE ")
            + FiltroContaEmpresaAtual(QStringLiteral("CC")) + QStringLiteral("\n   AND CC.CONTA = :CONTA"),
        {{QStringLiteral("EMPRESA"), RetornaEmpresaAtual(janela)}, {QStringLiteral("CONTA"), conta}});
    q->Open();
    // Fields are read by position, so the SELECT must keep the flag first and the key second.
    if (q->IsEmpty() || q->Fields(0)->AsInteger() != 1)
        return -1;
    const double codigo = q->Fields(1)->AsFloat();
    auto ligados = ConsultaXE(janela,
        QStringLiteral("SELECT 1 FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       " WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"),
        {{QStringLiteral("CODIGO_CONTA_CONTABIL"), codigo}});
    ligados->Open();
    return ligados->IsEmpty() ? -1 : codigo;
}

// Fits only a query that names its cost-object table O. The value to bind is the key from
// ContaRestritivaObjetoCusto; its -1 is a signal, not a key.
const QString& RestricaoObjetoCustoDaConta()
{
    static const QString restricao
        = QStringLiteral("EXISTS (SELECT 1 FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                         "         WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n"
                         "           AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    return restricao;
}

} // namespace kalder
