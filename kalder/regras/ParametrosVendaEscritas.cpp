#include "regras/ParametrosVendaEscritas.h"

#include "common/ConsultasXE.h"

#include "data/CustomConnection.h"
#include "data/FDQuery.h"
#include "data/UnitOfWork.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace kalder {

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

const char* const kSqlClientesSafeTrace = "SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL\n"
                                          "  FROM VORTA_FIN.CLIENTE C\n"
                                          " WHERE C.ATIVO_SAFE_TRACE = 1\n"
                                          " ORDER BY C.RAZAO_SOCIAL";

void TEscritasGravacao::Adiciona(BlocoEscrita bloco, const QString& nome, std::function<void()> escrita)
{
    // Stable: within a block the writes keep the order they were asked for.
    auto depois = std::upper_bound(escritas_.begin(), escritas_.end(), bloco,
        [](BlocoEscrita b, const TEscrita& e) { return int(b) < int(e.Bloco); });
    escritas_.insert(depois, TEscrita{bloco, nome, std::move(escrita)});
}

QStringList TEscritasGravacao::Nomes() const
{
    QStringList nomes;
    for (const TEscrita& e : escritas_)
        nomes << e.Nome;
    return nomes;
}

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
    auto fase = [&] {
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
        data::TUnitOfWork unidade(conexao);
        fase();
        unidade.Commit();
    } catch (...) {
        escritas.Limpa();
        throw;
    }
}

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
