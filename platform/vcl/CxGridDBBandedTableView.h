/*
 * Narrows the banded view to data-aware columns by overriding both the factory and the typed
 * creation method.
 */
#pragma once

#include "vcl/CxGridBandedTableView.h"
#include "vcl/CxGridDBBandedColumn.h"

namespace vcl {

// The data-aware banded view; its columns are TcxGridDBBandedColumn.
class TcxGridDBBandedTableView : public TcxGridBandedTableView
{
    Q_OBJECT

public:
    explicit TcxGridDBBandedTableView(rtl::TComponent* owner = nullptr)
        : TcxGridBandedTableView(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxGridDBBandedTableView"); }
    TcxGridDBBandedColumn* CreateColumn() override
    {
        // The cast holds because the base creates its columns through NewColumn, overridden below.
        // A subclass that overrides NewColumn must return a descendant of TcxGridDBBandedColumn.
        return static_cast<TcxGridDBBandedColumn*>(TcxGridTableView::CreateColumn());
    }

protected:
    TcxGridColumn* NewColumn(rtl::TComponent* owner) override { return new TcxGridDBBandedColumn(owner); }
};

} // namespace vcl
