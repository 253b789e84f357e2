/*
 * Presents rows held in memory as a dataset, by building a libpq result without a server.
 * OpenCursor copies campos_ and linhas_ into a fresh result, which is why changed rows show only
 * after reopening. Columns have to be defined before rows are added, since DefineCampos drops the
 * rows.
 */
#include "services/MemoriaTexto.h"

#include "rtl/Exceptions.h"

#include <libpq-fe.h>

#include <vector>

namespace kalder2 {

namespace {

constexpr Oid kVarchar = 1043;

} // namespace

TMemoriaTexto::TMemoriaTexto(rtl::TComponent* owner)
    : data::TDataSet(owner)
{ }

TMemoriaTexto::~TMemoriaTexto() = default;

void TMemoriaTexto::DefineCampos(const QList<Campo>& campos)
{
    Close();
    campos_ = campos;
    linhas_.clear();
}

void TMemoriaTexto::Recria()
{
    Close();
    linhas_.clear();
    Open();
}

void TMemoriaTexto::AdicionaLinha(const QStringList& valores)
{
    // The rows live in a result of their own: reopening shows the new one.
    linhas_.append(valores);
    Close();
    Open();
    Last();
}

data::PgResultPtr TMemoriaTexto::OpenCursor()
{
    PGresult* result = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    if (!result)
        throw rtl::EDatabaseError(QStringLiteral("Out of memory"));
    // Owned from here on, so the throws below free the result.
    data::PgResultPtr owned(result, &PQclear);
    std::vector<QByteArray> nomes;
    for (const Campo& c : campos_)
        nomes.push_back(c.Nome.toUtf8());
    std::vector<PGresAttDesc> colunas(size_t(campos_.size()));
    for (qsizetype i = 0; i < campos_.size(); ++i) {
        PGresAttDesc& d = colunas[size_t(i)];
        // Points into nomes, which must live until PQsetResultAttrs has copied the names.
        d.name = nomes[size_t(i)].data();
        d.tableid = 0;
        d.columnid = 0;
        d.format = 0;
        d.typid = kVarchar;
        d.typlen = -1;
        // A varchar modifier is the length plus 4: 30 gives 34, and -1 means no limit.
        d.atttypmod = campos_[i].Tamanho > 0 ? campos_[i].Tamanho + 4 : -1;
    }
    if (!PQsetResultAttrs(result, int(colunas.size()), colunas.data()))
        throw rtl::EDatabaseError(QStringLiteral("Out of memory"));
    for (qsizetype r = 0; r < linhas_.size(); ++r) {
        for (qsizetype c = 0; c < campos_.size(); ++c) {
            // A short row is padded with empty strings, not nulls; surplus values are ignored.
            QByteArray valor = c < linhas_[r].size() ? linhas_[r][c].toUtf8() : QByteArray();
            if (!PQsetvalue(result, int(r), int(c), valor.data(), int(valor.size())))
                throw rtl::EDatabaseError(QStringLiteral("Out of memory"));
        }
    }
    return owned;
}

} // namespace kalder2
