#pragma once

#include "vcl/Types.h"

#include <QList>
#include <QString>

#include <memory>

namespace data {
class TField;
}

namespace vcl {

class TColumn;
class TDBGrid;

// The title of a grid column.
class TColumnTitle
{
public:
    explicit TColumnTitle(TColumn* column);

    // The field's display label until one is set.
    QString Caption() const;
    void SetCaption(const QString& caption);
    TAlignment Alignment = taLeftJustify;

private:
    TColumn* column_;
    QString caption_;
    bool assigned_ = false;
};

// A column of a TDBGrid: the field it shows, its title, width and visibility.
// A hidden column stays among the columns (Count, Items) and is only not shown.
class TColumn
{
public:
    explicit TColumn(TDBGrid* grid);

    TDBGrid* Grid() const { return grid_; }
    int Index() const;

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field of the open dataset with that name; nullptr when none.
    data::TField* Field() const;
    TColumnTitle* Title() { return &title_; }
    const TColumnTitle* Title() const { return &title_; }
    // The field's display width in characters until one is set.
    int Width() const;
    void SetWidth(int width);
    // A width was set (by the code or by the user dragging the title's edge).
    bool HasWidth() const { return width_ >= 0; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);

    void Changed();

private:
    TDBGrid* grid_;
    QString fieldName_;
    TColumnTitle title_;
    int width_ = -1;
    bool visible_ = true;
    bool readOnly_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentAssigned_ = false;
};

enum TDBGridColumnsState { csDefault, csCustomized };

// The grid's columns. Without columns of its own (csDefault) the grid shows
// one for each visible field of the dataset, made again when it opens; the
// first Add makes them the grid's own (csCustomized).
class TDBGridColumns
{
public:
    explicit TDBGridColumns(TDBGrid* grid);
    ~TDBGridColumns();

    int Count() const { return int(columns_.size()); }
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    TColumn* Add();
    void Delete(int index);
    void Clear();
    TDBGridColumnsState State() const { return state_; }
    void SetState(TDBGridColumnsState state);
    int IndexOf(const TColumn* column) const;
    // The visible columns, in order.
    QList<TColumn*> VisibleColumns() const;

    // The grid's side: default columns from the dataset's fields.
    void RebuildDefault();

private:
    TDBGrid* grid_;
    QList<std::shared_ptr<TColumn>> columns_;
    TDBGridColumnsState state_ = csDefault;
};

} // namespace vcl
