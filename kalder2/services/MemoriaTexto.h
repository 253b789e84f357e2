#pragma once

#include "data/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kalder2 {

// A client-side dataset of text columns that code fills row by row (the
// search window's result list). The user cannot edit it.
class TMemoriaTexto : public data::TDataSet
{
    Q_OBJECT

public:
    struct Campo
    {
        QString Nome;
        int Tamanho = 0;
    };

    explicit TMemoriaTexto(rtl::TComponent* owner = nullptr);
    ~TMemoriaTexto() override;

    QString ClassName() const override { return QStringLiteral("TMemoriaTexto"); }

    void DefineCampos(const QList<Campo>& campos);
    // Closes, forgets the rows and opens empty.
    void Recria();
    // Adds a row (values in the order of the fields) and keeps it current.
    void AdicionaLinha(const QStringList& valores);

    bool CanModify() const override { return false; }
    data::PgSession* UpdateSession() const override { return nullptr; }

protected:
    data::PgResultPtr OpenCursor() override;
    void ApplyRow(data::TUpdateKind) override { }

private:
    QList<Campo> campos_;
    QList<QStringList> linhas_;
};

} // namespace kalder2
