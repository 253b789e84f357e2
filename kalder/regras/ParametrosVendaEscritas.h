#pragma once

#include "rtl/Variant.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace data {
class TCustomConnection;
class TDataSet;
} // namespace data
namespace rtl {
class TComponent;
}

namespace kalder {

// Where a collected write sits among the save's blocks; they run in this order.
enum class BlocoEscrita {
    J1,
    J2,
    ClientesSafeTrace,
    J3,
    J4,
    J5,
    J6,
    J7,
};

// Columns of the row and their values.
using TColunasLinha = std::vector<std::pair<QString, rtl::Variant>>;

// The database writes a save's checks ask for, held back until every check
// passed: a refused save then writes nothing. They run in block order (and
// in the order added within a block), just before the row's own apply.
//
// A block whose writes hang on what other workstations do (a job: is there
// one, which number) leaves its decision too. The write phase takes it
// again under the parameters' lock, so it sees every save committed before
// it: the decision replaces the block's writes and gives the row's columns
// (the job numbers), written into the posted row before its apply.
class TEscritasGravacao
{
public:
    using TDecisao = std::function<TColunasLinha(TEscritasGravacao&)>;

    void Adiciona(BlocoEscrita bloco, const QString& nome, std::function<void()> escrita);
    void AdicionaDecisao(BlocoEscrita bloco, data::TDataSet& linha, TDecisao decide);
    void Limpa();
    bool Vazia() const { return escritas_.empty() && decisoes_.empty(); }
    // The names, in the order they will run.
    QStringList Nomes() const;
    // Takes each decision again (in block order) and writes its columns
    // into the posted row, when they differ from what the row holds.
    void Decide();
    // Runs them in order and empties the list.
    void Executa();

private:
    struct TEscrita
    {
        BlocoEscrita Bloco;
        QString Nome;
        std::function<void()> Escrita;
    };
    struct TDecisaoBloco
    {
        BlocoEscrita Bloco;
        TDecisao Decide;
    };
    std::vector<TEscrita> escritas_;
    std::vector<TDecisaoBloco> decisoes_;
    data::TDataSet* linha_ = nullptr;
};

// The write phase of a save and the row's apply in one transaction: the
// parameters' lock (TravaParametros), the decisions taken again, `antes`
// (the post's own statements), the collected writes, then `aplica`. Without
// an open transaction (a post made outside the save) it begins one, commits
// it and rolls it back on any failure; inside the caller's transaction it
// leaves the commit to it. The list is emptied either way, so a later post
// never runs stale writes. A deadlock the server ends reads
// kTextoGravacaoSimultanea: the whole save was undone.
void GravaComEscritas(data::TCustomConnection& conexao, TEscritasGravacao& escritas,
    const std::function<void()>& antes, const std::function<void()>& aplica);
void GravaComEscritas(
    data::TCustomConnection& conexao, TEscritasGravacao& escritas, const std::function<void()>& aplica);

// Every save of a parameters row takes this lock first, and holds it to its
// commit: saves of any companies then write one after the other, so the
// job queue and the shared jobs' copies see each other, and no two saves
// lock the rows they write in crossed order.
extern const char* const kSqlTravaParametros;
void TravaParametros(data::TCustomConnection& conexao);

// What the user reads when the server chose this save as a deadlock's victim.
extern const char* const kTextoGravacaoSimultanea;

// Safe Trace switched off in company `codigoEmpresa`: when no other company
// still integrates, every client leaves the integration. Commits nothing.
extern const char* const kSqlDesativaClientesSafeTrace;
void DesativaClientesSafeTrace(rtl::TComponent* owner, double codigoEmpresa);

// The clients active in the Safe Trace integration.
extern const char* const kSqlClientesSafeTrace;

} // namespace kalder
