#pragma once

#include "forms/PesquisaGlobalBase.h"

namespace data {
class TFDConnection;
class TFDQuery;
} // namespace data

namespace forms {

// The parameters plug-in's second lookup window: the same window, Open,
// operators and rules as TF_PesquisaGlobalXE, over the same kind of FireDAC
// connection. The plug-in creates and frees it with its globals.
class TF_PesquisaGlobal7 : public TPesquisaGlobalBase
{
public:
    explicit TF_PesquisaGlobal7(rtl::TComponent* owner, data::TFDConnection* connection = nullptr);
    ~TF_PesquisaGlobal7() override;

    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal7"); }

    data::TFDQuery* query;

    void SetConnection(data::TFDConnection* connection);
};

} // namespace forms
