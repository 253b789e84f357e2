#pragma once

#include "framework/C_EntryGrid5.h"

#include <QPointer>

namespace kalder2 {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// The credit-limit change requests of a client and a period. The order
// detail never shows it: it holds the request data set for the request
// detail window, which it creates and frees with itself.
class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5
{
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(rtl::TComponent* owner);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    QString ClassName() const override { return QStringLiteral("TF_Solicita_Alteracao_Limite_Credito"); }

    QPointer<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

    static const QString& SqlSolicitacoes();

    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void MainTableAfterInsert(data::TDataSet* DataSet);
};

} // namespace kalder2
