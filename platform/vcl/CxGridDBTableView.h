/*
 * Makes a table view work with TcxGridDBColumn: NewColumn supplies the column type, and
 * CreateColumn returns the base class's result as that type.
 */
#pragma once

#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridTableView.h"

namespace vcl {

// The data-aware table view; its columns are TcxGridDBColumn.
class TcxGridDBTableView : public TcxGridTableView
{
    Q_OBJECT

public:
    explicit TcxGridDBTableView(rtl::TComponent* owner = nullptr)
        : TcxGridTableView(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxGridDBTableView"); }
    TcxGridDBColumn* CreateColumn() override
    {
        // The cast is unchecked and relies on the base building the column through NewColumn.
        return static_cast<TcxGridDBColumn*>(TcxGridTableView::CreateColumn());
    }

protected:
    TcxGridColumn* NewColumn(rtl::TComponent* owner) override { return new TcxGridDBColumn(owner); }
};

} // namespace vcl
