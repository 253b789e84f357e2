#pragma once

#include "rtl/Component.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace vcl {

class TcxGrid;
class TcxGridTableView;

// A level of a grid: it shows one view, and the levels under it show the
// details of each of its records. Levels are components of the window (found
// by name); the grid's root level holds the top ones.
class TcxGridLevel : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TcxGridLevel(rtl::TComponent* owner = nullptr);
    ~TcxGridLevel() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxGridLevel"); }

    TcxGridTableView* GridView() const { return view_.data(); }
    void SetGridView(TcxGridTableView* view);
    QString Caption;
    bool Visible = true;

    TcxGrid* Control() const;
    TcxGridLevel* Parent() const { return parent_.data(); }
    // The levels under this one.
    int Count() const { return int(children_.size()); }
    TcxGridLevel* Items(int index) const;
    TcxGridLevel* operator[](int index) const { return Items(index); }
    // A level under this one, owned by this level's owner.
    TcxGridLevel* Add();
    bool IsRoot() const;

    // The grid's side.
    void SetControlOfRoot(TcxGrid* grid);

Q_SIGNALS:
    void Changed();

private:
    void childGone(TcxGridLevel* child);

    QPointer<TcxGridTableView> view_;
    QPointer<TcxGridLevel> parent_;
    QList<QPointer<TcxGridLevel>> children_;
    QPointer<TcxGrid> grid_;
};

} // namespace vcl
