#pragma once

#include "rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace vcl {

class TcxGridColumn;
class TcxFilterCriteriaItemList;

enum TcxFilterOperatorKind {
    foEqual,
    foNotEqual,
    foLess,
    foLessEqual,
    foGreater,
    foGreaterEqual,
    foLike,
    foNotLike,
    foBetween,
    foNotBetween,
    foInList,
    foNotInList,
    foBeginsWith,
    foDoesNotBeginWith,
    foEndsWith,
    foDoesNotEndWith,
    foContains,
    foDoesNotContain
};

enum TcxFilterBoolOperatorKind { fboAnd, fboOr, fboNotAnd, fboNotOr };

// One condition on one column's values. Between takes two values, the list
// operators any number (Values); the others one (Value).
class TcxFilterCriteriaItem
{
public:
    TcxFilterCriteriaItem(
        TcxGridColumn* itemLink, TcxFilterOperatorKind op, QList<rtl::Variant> values, QString displayValue);

    TcxGridColumn* ItemLink() const { return itemLink_.data(); }
    TcxFilterOperatorKind OperatorKind() const { return operator_; }
    rtl::Variant Value() const { return values_.value(0); }
    const QList<rtl::Variant>& Values() const { return values_; }
    QString DisplayValue() const { return displayValue_; }

    bool Matches(const rtl::Variant& value, bool caseInsensitive) const;

private:
    QPointer<TcxGridColumn> itemLink_;
    TcxFilterOperatorKind operator_;
    QList<rtl::Variant> values_;
    QString displayValue_;
};

// A group of conditions joined by And or Or; groups nest.
class TcxFilterCriteriaItemList
{
public:
    explicit TcxFilterCriteriaItemList(TcxFilterBoolOperatorKind boolOperator = fboAnd);
    ~TcxFilterCriteriaItemList();

    TcxFilterBoolOperatorKind BoolOperatorKind = fboAnd;

    TcxFilterCriteriaItem* AddItem(TcxGridColumn* itemLink, TcxFilterOperatorKind op,
        const rtl::Variant& value, const QString& displayValue = {});
    // Between (two values) and the list operators.
    TcxFilterCriteriaItem* AddItem(TcxGridColumn* itemLink, TcxFilterOperatorKind op,
        const QList<rtl::Variant>& values, const QString& displayValue = {});
    TcxFilterCriteriaItemList* AddItemList(TcxFilterBoolOperatorKind boolOperator);
    int Count() const { return int(entries_.size()); }
    bool IsEmpty() const;
    void Clear();
    // Removes the conditions on a column, in this group and the nested ones.
    void RemoveItemByItemLink(const TcxGridColumn* itemLink);
    QList<TcxFilterCriteriaItem*> Items() const;

    // `valueOf` gives a column's value in the record being tested.
    bool Matches(const std::function<rtl::Variant(TcxGridColumn*)>& valueOf, bool caseInsensitive) const;

    // Set by the criteria so that changes reach it.
    std::function<void()> OnChanged;

private:
    struct Entry
    {
        std::unique_ptr<TcxFilterCriteriaItem> Item;
        std::unique_ptr<TcxFilterCriteriaItemList> List;
    };
    void Notify();

    QList<std::shared_ptr<Entry>> entries_;
};

// A view's filter: the conditions of Root while Active. Filtering a column
// from its header replaces that column's conditions.
class TcxDataFilterCriteria
{
public:
    TcxDataFilterCriteria();
    ~TcxDataFilterCriteria();

    TcxFilterCriteriaItemList* Root() { return &root_; }
    const TcxFilterCriteriaItemList* Root() const { return &root_; }
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool CaseInsensitive = false;

    void Clear();
    void BeginUpdate();
    void EndUpdate();
    void RemoveItemByItemLink(const TcxGridColumn* itemLink);
    // Replaces the column's conditions with one; Null as value filters the blanks.
    void SetColumnFilter(TcxGridColumn* column, TcxFilterOperatorKind op, const rtl::Variant& value,
        const QString& displayValue = {});
    // Whether a record passes (always when inactive or empty).
    bool Matches(const std::function<rtl::Variant(TcxGridColumn*)>& valueOf) const;
    bool IsFiltering() const { return active_ && !root_.IsEmpty(); }

    std::function<void()> OnChanged;

private:
    void Changed();

    TcxFilterCriteriaItemList root_;
    bool active_ = false;
    int updating_ = 0;
    bool pending_ = false;
};

} // namespace vcl
