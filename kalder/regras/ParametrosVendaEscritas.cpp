/*
 * Saves the sales parameters together with the writes that depend on them, as one unit. Before the
 * save, callers queue writes by block and decisions to be taken later; GravaComEscritas then locks
 * the table, lets the decisions replace the foreseen writes, runs the queue and applies the row.
 * The lock comes before the decisions so that they rest on what other workstations have already
 * committed. A failure empties the queue, so a new attempt has to fill it again.
 */
#include "regras/ParametrosVendaEscritas.h"

#include "common/ConsultasXE.h"

#include "data/CustomConnection.h"
#include "data/DataSet.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "rtl/Exceptions.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace kalder {

// Acts only when no other company still integrates. If company 3 is passed and company 5 has
// INTEGRA_SAFE_TRACE = 1, no customer changes; if none has, every active customer goes to 0. The
// passed company is left out of the test, so it does not matter whether its own row is already
// written.
const char* const kSqlDesativaClientesSafeTrace
    = "BEGIN\n"
      "  UPDATE VORTA_FIN.CLIENTE C\n"
      "     SET ATIVO_SAFE_TRACE = 0\n"
      "   WHERE C.ATIVO_SAFE_TRACE = 1\n"
      "     AND NOT EXISTS (SELECT 1\n"
      "                       FROM VORTA_VEN.PARAMETROS P\n"
      "                      WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA\n"
      "                        AND P.INTEGRA_SAFE_TRACE = 1);\n"
      "END;";

// Uses the same customer condition as the update above, but does not look at the other companies.
const char* const kSqlClientesSafeTrace = "SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL\n"
                                          "  FROM VORTA_FIN.CLIENTE C\n"
                                          " WHERE C.ATIVO_SAFE_TRACE = 1\n"
                                          " ORDER BY C.RAZAO_SOCIAL";

// One table lock, the same for every save: it waits for the save of another
// workstation to commit (and lets readers and row locks of others through).
const char* const kSqlTravaParametros = "LOCK TABLE VORTA_VEN.PARAMETROS IN SHARE ROW EXCLUSIVE MODE";

const char* const kTextoGravacaoSimultanea
    = "Outra estação gravava os parâmetros ao mesmo tempo; nada foi gravado. Grave novamente.";

namespace {

// PostgreSQL's SQLSTATE for a detected deadlock.
const QString kImpasse = QStringLiteral("40P01");

// A column's value and a decided one, whatever type the field reads it as.
bool Iguais(const rtl::Variant& a, const rtl::Variant& b)
{
    // Null and empty count as the same thing and equal only each other, so null differs from 0.
    // Two numbers compare as doubles, making an integer 1 equal to 1.0; any other pair compares as
    // text.
    const bool nuloA = a.IsNull() || a.IsEmpty();
    const bool nuloB = b.IsNull() || b.IsEmpty();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    if (a.IsNumeric() && b.IsNumeric())
        return a.AsDouble() == b.AsDouble();
    return a.AsString() == b.AsString();
}

// The row is posted: its columns take the decided values through an edit of
// their own, which runs no check and no write phase again.
void EscreveNaLinhaPostada(data::TDataSet& linha, const TColunasLinha& colunas)
{
    // When the row already holds every decided value, it is not put into edit mode at all.
    bool difere = false;
    for (const auto& [coluna, valor] : colunas)
        difere = difere || !Iguais(linha.FieldByName(coluna)->Value(), valor);
    if (!difere)
        return;
    // Post would fire these handlers again, so they are set aside and put back on both the normal
    // and the failing path.
    const data::TDataSetNotifyEvent antes = linha.BeforePost;
    const data::TDataSetNotifyEvent depois = linha.AfterPost;
    linha.BeforePost = {};
    linha.AfterPost = {};
    try {
        linha.Edit();
        for (const auto& [coluna, valor] : colunas)
            linha.FieldByName(coluna)->SetValue(valor);
        linha.Post();
    } catch (...) {
        linha.BeforePost = antes;
        linha.AfterPost = depois;
        throw;
    }
    linha.BeforePost = antes;
    linha.AfterPost = depois;
}

} // namespace

// Needs an open transaction, since PostgreSQL holds a table lock only until the transaction ends.
// Any connection that is not a TFDConnection is refused before SQL is run.
void TravaParametros(data::TCustomConnection& conexao)
{
    auto* fd = dynamic_cast<data::TFDConnection*>(&conexao);
    if (!fd)
        throw rtl::EDatabaseError(QStringLiteral("TravaParametros: no FireDAC connection"));
    auto q = ConsultaXE(*fd, QString::fromUtf8(kSqlTravaParametros));
    q->ExecSQL();
}

// Only the address of the row is kept, and the latest call wins: the dataset must live until
// Decide or Limpa, and decisions queued together should concern the same row.
void TEscritasGravacao::AdicionaDecisao(BlocoEscrita bloco, data::TDataSet& linha, TDecisao decide)
{
    linha_ = &linha;
    decisoes_.push_back(TDecisaoBloco{bloco, std::move(decide)});
}

void TEscritasGravacao::Limpa()
{
    escritas_.clear();
    decisoes_.clear();
    linha_ = nullptr;
}

// Each decision first loses the writes foreseen for its block, then may queue new ones through the
// reference it receives. The columns it returns are gathered and written to the row in one edit;
// if two decisions name the same column, the later value stands.
void TEscritasGravacao::Decide()
{
    std::vector<TDecisaoBloco> decisoes;
    decisoes.swap(decisoes_);
    TColunasLinha colunas;
    for (const TDecisaoBloco& d : decisoes) {
        // What the checks foresaw for the block gives way to what is true now.
        escritas_.erase(std::remove_if(escritas_.begin(), escritas_.end(),
                            [&](const TEscrita& e) { return e.Bloco == d.Bloco; }),
            escritas_.end());
        for (auto& c : d.Decide(*this))
            colunas.push_back(std::move(c));
    }
    if (linha_ && !colunas.empty())
        EscreveNaLinhaPostada(*linha_, colunas);
    linha_ = nullptr;
}

void TEscritasGravacao::Adiciona(BlocoEscrita bloco, const QString& nome, std::function<void()> escrita)
{
    // Stable: within a block the writes keep the order they were asked for.
    auto depois = std::upper_bound(escritas_.begin(), escritas_.end(), bloco,
        [](BlocoEscrita b, const TEscrita& e) { return int(b) < int(e.Bloco); });
    // The queue stays sorted by block number. With blocks 1, 1, 3 queued, a further write for
    // block 1 goes in at index 2, after its equals and before 3.
    escritas_.insert(depois, TEscrita{bloco, nome, std::move(escrita)});
}

QStringList TEscritasGravacao::Nomes() const
{
    QStringList nomes;
    for (const TEscrita& e : escritas_)
        nomes << e.Nome;
    return nomes;
}

// The queue is emptied before the first write runs. If one throws, those after it do not run and
// none is left over for a later save.
void TEscritasGravacao::Executa()
{
    std::vector<TEscrita> escritas;
    escritas.swap(escritas_);
    for (const TEscrita& e : escritas)
        e.Escrita();
}

void GravaComEscritas(data::TCustomConnection& conexao, TEscritasGravacao& escritas,
    const std::function<void()>& antes, const std::function<void()>& aplica)
{
    // The order matters: decisions need the lock, Executa needs the queue they leave behind, and
    // the row's own changes are applied last.
    auto fase = [&] {
        TravaParametros(conexao);
        escritas.Decide();
        if (antes)
            antes();
        escritas.Executa();
        if (aplica)
            aplica();
    };
    try {
        if (conexao.InTransaction()) {
            // The caller's transaction: its rollback also takes these writes.
            fase();
            return;
        }
        // Without a transaction from the caller this one covers all the steps; an exception leaves
        // before Commit is reached.
        data::TUnitOfWork unidade(conexao);
        fase();
        unidade.Commit();
    } catch (const rtl::EDatabaseError& e) {
        escritas.Limpa();
        // Only a deadlock gets the friendlier text, and it keeps its SQLSTATE so callers can still
        // recognise it. Other database errors pass on unchanged.
        if (e.SqlState() == kImpasse)
            throw rtl::EDatabaseError(QString::fromUtf8(kTextoGravacaoSimultanea), e.SqlState());
        throw;
    } catch (...) {
        escritas.Limpa();
        throw;
    }
}

// Passes an empty function for the step between decisions and writes, which the full version tests
// for and skips.
void GravaComEscritas(
    data::TCustomConnection& conexao, TEscritasGravacao& escritas, const std::function<void()>& aplica)
{
    GravaComEscritas(conexao, escritas, {}, aplica);
}

void DesativaClientesSafeTrace(rtl::TComponent* owner, double codigoEmpresa)
{
    auto q = ConsultaXE(owner, QString::fromUtf8(kSqlDesativaClientesSafeTrace),
        {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    q->ExecSQL();
}

} // namespace kalder
