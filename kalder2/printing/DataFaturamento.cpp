/*
 * Runs one query on the host window's behalf and hands back the date it yields, with an empty
 * result and a caught exception both ending in the same fallback.
 */
#include "printing/DataFaturamento.h"

#include "common/Consultas.h"

#include "data/Param.h"
#include "data/Query.h"

#include <exception>
#include <memory>

namespace kalder2::printing {

rtl::TDateTime DataFaturamento(TJanelaImpressao& Janela, double CodigoEmpresa)
{
    // Opening and reading sit inside the try too, so a std::exception from either ends in the
    // fallback.
    try {
        auto q = kalder2::Consulta(&Janela.Janela(),
            QStringLiteral(
                R"SQL(SELECT Vorta_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual )SQL"),
            {{"CODIGO_EMPRESA", CodigoEmpresa}});
        q->Open();
        if (!q->IsEmpty())
            return q->FieldByName(QStringLiteral("Data_Faturamento"))->AsDateTime();
    } catch (const std::exception&) {
        // The issue date falls back to today; the print goes on.
    }
    return rtl::Date();
}

} // namespace kalder2::printing
