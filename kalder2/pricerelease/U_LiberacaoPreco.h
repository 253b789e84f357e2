#pragma once

#include "framework/C_EntryGrid5.h"

namespace kalder2 {

// The price-release list window. The order detail keeps one instance,
// hidden, for the price releases it starts; the release list and its detail
// window come with the price-release work.
class TF_LiberacaoPreco : public TF_EntryGrid5
{
public:
    explicit TF_LiberacaoPreco(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPreco"); }
};

} // namespace kalder2
