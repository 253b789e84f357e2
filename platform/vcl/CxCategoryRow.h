#pragma once

#include "vcl/CxVerticalGridRow.h"

namespace vcl {

// A caption over a group of rows (TcxCategoryRow).
class TcxCategoryRow : public TcxCustomRow
{
    Q_OBJECT

public:
    explicit TcxCategoryRow(rtl::TComponent* owner = nullptr)
        : TcxCustomRow(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxCategoryRow"); }
};

} // namespace vcl
