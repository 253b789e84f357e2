#pragma once

#include "vcl/CxGridColumn.h"

namespace vcl {

// The column of a data-aware table view.
class TcxGridDBColumn : public TcxGridColumn
{
    Q_OBJECT

public:
    explicit TcxGridDBColumn(rtl::TComponent* owner = nullptr)
        : TcxGridColumn(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxGridDBColumn"); }
};

} // namespace vcl
