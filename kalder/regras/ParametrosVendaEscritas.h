#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace data {
class TCustomConnection;
}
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

// The database writes a save's checks ask for, held back until every check
// passed: a refused save then writes nothing. They run in block order (and
// in the order added within a block), just before the row's own apply.
class TEscritasGravacao
{
public:
    void Adiciona(BlocoEscrita bloco, const QString& nome, std::function<void()> escrita);
    void Limpa() { escritas_.clear(); }
    bool Vazia() const { return escritas_.empty(); }
    // The names, in the order they will run.
    QStringList Nomes() const;
    // Runs them in order and empties the list.
    void Executa();

private:
    struct TEscrita
    {
        BlocoEscrita Bloco;
        QString Nome;
        std::function<void()> Escrita;
    };
    std::vector<TEscrita> escritas_;
};

// The write phase of a save and the row's apply in one transaction: `antes`
// (the post's own statements), the collected writes, then `aplica`. Without
// an open transaction (a post made outside the save) it begins one, commits
// it and rolls it back on any failure; inside the caller's transaction it
// leaves the commit to it. The list is emptied either way, so a later post
// never runs stale writes.
void GravaComEscritas(data::TCustomConnection& conexao, TEscritasGravacao& escritas,
    const std::function<void()>& antes, const std::function<void()>& aplica);
void GravaComEscritas(
    data::TCustomConnection& conexao, TEscritasGravacao& escritas, const std::function<void()>& aplica);

// Safe Trace switched off in company `codigoEmpresa`: when no other company
// still integrates, every client leaves the integration. Commits nothing.
extern const char* const kSqlDesativaClientesSafeTrace;
void DesativaClientesSafeTrace(rtl::TComponent* owner, double codigoEmpresa);

// The clients active in the Safe Trace integration.
extern const char* const kSqlClientesSafeTrace;

} // namespace kalder
