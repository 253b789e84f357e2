#pragma once

#include "vcl/CxEditProperties.h"

#include "rtl/Component.h"
#include "rtl/Variant.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace data {
class TField;
}

namespace vcl {

class TcxDBVerticalGrid;
class TcxStyle;

struct TcxVerticalGridRowOptions
{
    bool Editing = true;
    bool Focusing = true;
    bool ShowExpandButton = true;
};

struct TcxVerticalGridRowStyles
{
    QPointer<TcxStyle> Content;
    QPointer<TcxStyle> Header;
};

// A row of a vertical grid (TcxCustomRow): a component of the window (found
// by name) placed in the grid's tree of rows. A hidden row hides the rows
// under it; a collapsed one shows them not.
class TcxCustomRow : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TcxCustomRow(rtl::TComponent* owner = nullptr);
    ~TcxCustomRow() override;

    QObject* AsQObject() override { return this; }

    TcxDBVerticalGrid* VerticalGrid() const;
    TcxCustomRow* Parent() const { return parent_.data(); }
    int Count() const { return int(children_.size()); }
    TcxCustomRow* Rows(int index) const;
    // Place among its parent's rows.
    int Index() const;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Shown when the pointer rests on the row.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    // Visible, and so are all its parents, and they are expanded.
    bool IsShown() const;

    TcxVerticalGridRowOptions Options;
    TcxVerticalGridRowStyles Styles;

    // The grid's side.
    void Attach(TcxDBVerticalGrid* grid, TcxCustomRow* parent);
    void DetachChild(TcxCustomRow* child);
    // The grid goes first: the row no longer reports to it.
    void DetachGrid();

protected:
    void Changed();

private:
    QPointer<TcxDBVerticalGrid> grid_;
    QPointer<TcxCustomRow> parent_;
    QList<QPointer<TcxCustomRow>> children_;
    QString caption_;
    QString hint_;
    bool visible_ = true;
    bool expanded_ = true;
};

} // namespace vcl
