#pragma once

#include "vcl/CxGridBandedColumn.h"

namespace vcl {

// The column of a data-aware banded view.
class TcxGridDBBandedColumn : public TcxGridBandedColumn
{
    Q_OBJECT

public:
    explicit TcxGridDBBandedColumn(rtl::TComponent* owner = nullptr)
        : TcxGridBandedColumn(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxGridDBBandedColumn"); }
};

} // namespace vcl
