/*
 * Decides whether a record passes a tree of column conditions, and reports changes to that tree.
 * TcxDataFilterCriteria holds the root list; a list holds conditions and nested lists and joins
 * their results by its operator, and each condition tests one column's value, fetched through the
 * valueOf callback. Changes travel upwards: a nested list notifies its parent, the root calls
 * Changed(), and that calls OnChanged unless a BeginUpdate() is still open.
 */
#include "vcl/CxDataFilterCriteria.h"

#include "vcl/CxGridColumn.h"
#include "vcl/DbValues.h"

namespace vcl {

namespace {

bool IsBlank(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty();
}

QString TextOf(const rtl::Variant& v)
{
    return IsBlank(v) ? QString() : rtl::VarToStr(v);
}

} // namespace

// --- item

TcxFilterCriteriaItem::TcxFilterCriteriaItem(
    TcxGridColumn* itemLink, TcxFilterOperatorKind op, QList<rtl::Variant> values, QString displayValue)
    : itemLink_(itemLink)
    , operator_(op)
    , values_(std::move(values))
    , displayValue_(std::move(displayValue))
{ }

bool TcxFilterCriteriaItem::Matches(const rtl::Variant& value, bool caseInsensitive) const
{
    // With no values at all this is an unassigned variant, which the tests below treat as a blank.
    const rtl::Variant first = values_.value(0);
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // A condition on Null is a test for blanks; other comparisons never hold for a blank.
    if (operator_ == foEqual && IsBlank(first))
        return IsBlank(value);
    if (operator_ == foNotEqual && IsBlank(first))
        return !IsBlank(value);
    // A blank value fails the positive tests and passes the negated ones: not equal to 5 keeps a
    // record with Null. The list operators differ, since a blank in the list matches a blank
    // value.
    switch (operator_) {
    case foEqual:
        return !IsBlank(value) && SameVariant(value, first, caseInsensitive);
    case foNotEqual:
        return IsBlank(value) || !SameVariant(value, first, caseInsensitive);
    case foLess:
        return !IsBlank(value) && CompareVariants(value, first, caseInsensitive) < 0;
    case foLessEqual:
        return !IsBlank(value) && CompareVariants(value, first, caseInsensitive) <= 0;
    case foGreater:
        return !IsBlank(value) && CompareVariants(value, first, caseInsensitive) > 0;
    case foGreaterEqual:
        return !IsBlank(value) && CompareVariants(value, first, caseInsensitive) >= 0;
    case foLike:
        return !IsBlank(value) && MatchesLike(TextOf(value), TextOf(first), caseInsensitive);
    case foNotLike:
        return IsBlank(value) || !MatchesLike(TextOf(value), TextOf(first), caseInsensitive);
    case foBetween:
    case foNotBetween: {
        // Both ends belong to the range: 10 to 20 holds for 10 and for 20. With fewer than two
        // values nothing is inside, so foNotBetween then holds for every record.
        const bool inside = !IsBlank(value) && values_.size() >= 2
            && CompareVariants(value, values_.at(0), caseInsensitive) >= 0
            && CompareVariants(value, values_.at(1), caseInsensitive) <= 0;
        return operator_ == foBetween ? inside : !inside;
    }
    case foInList:
    case foNotInList: {
        bool found = false;
        for (const rtl::Variant& v : values_) {
            // With the list 1, Null a blank value is found and 2 is not; with the list 1, 2 a
            // blank is not found, so foNotInList keeps it.
            if (IsBlank(v) ? IsBlank(value) : (!IsBlank(value) && SameVariant(value, v, caseInsensitive))) {
                found = true;
                break;
            }
        }
        return operator_ == foInList ? found : !found;
    }
    case foBeginsWith:
        return !IsBlank(value) && TextOf(value).startsWith(TextOf(first), cs);
    case foDoesNotBeginWith:
        return IsBlank(value) || !TextOf(value).startsWith(TextOf(first), cs);
    case foEndsWith:
        return !IsBlank(value) && TextOf(value).endsWith(TextOf(first), cs);
    case foDoesNotEndWith:
        return IsBlank(value) || !TextOf(value).endsWith(TextOf(first), cs);
    case foContains:
        return !IsBlank(value) && TextOf(value).contains(TextOf(first), cs);
    case foDoesNotContain:
        return IsBlank(value) || !TextOf(value).contains(TextOf(first), cs);
    }
    return false;
}

// --- item list

TcxFilterCriteriaItemList::TcxFilterCriteriaItemList(TcxFilterBoolOperatorKind boolOperator)
    : BoolOperatorKind(boolOperator)
{ }

TcxFilterCriteriaItemList::~TcxFilterCriteriaItemList() = default;

void TcxFilterCriteriaItemList::Notify()
{
    if (OnChanged)
        OnChanged();
}

TcxFilterCriteriaItem* TcxFilterCriteriaItemList::AddItem(
    TcxGridColumn* itemLink, TcxFilterOperatorKind op, const rtl::Variant& value, const QString& displayValue)
{
    return AddItem(itemLink, op, QList<rtl::Variant>{value}, displayValue);
}

TcxFilterCriteriaItem* TcxFilterCriteriaItemList::AddItem(TcxGridColumn* itemLink, TcxFilterOperatorKind op,
    const QList<rtl::Variant>& values, const QString& displayValue)
{
    // An entry holds either an item or a list, told apart by Item being set. It is shared because
    // QList copies its elements and the unique_ptr members cannot be copied.
    auto entry = std::make_shared<Entry>();
    entry->Item = std::make_unique<TcxFilterCriteriaItem>(itemLink, op, values, displayValue);
    TcxFilterCriteriaItem* item = entry->Item.get();
    entries_.append(entry);
    Notify();
    return item;
}

TcxFilterCriteriaItemList* TcxFilterCriteriaItemList::AddItemList(TcxFilterBoolOperatorKind boolOperator)
{
    auto entry = std::make_shared<Entry>();
    entry->List = std::make_unique<TcxFilterCriteriaItemList>(boolOperator);
    // Passes changes up level by level to the root. The callback keeps this parent's address, so a
    // parent must stay where it is while it has nested lists.
    entry->List->OnChanged = [this] { Notify(); };
    TcxFilterCriteriaItemList* list = entry->List.get();
    entries_.append(entry);
    Notify();
    return list;
}

bool TcxFilterCriteriaItemList::IsEmpty() const
{
    for (const auto& entry : entries_) {
        // Nested lists without any condition count as empty, however deep.
        if (entry->Item || !entry->List->IsEmpty())
            return false;
    }
    return true;
}

void TcxFilterCriteriaItemList::Clear()
{
    if (entries_.isEmpty())
        return;
    entries_.clear();
    Notify();
}

void TcxFilterCriteriaItemList::RemoveItemByItemLink(const TcxGridColumn* itemLink)
{
    bool removed = false;
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const auto& entry = entries_.at(i);
        if (entry->Item && entry->Item->ItemLink() == itemLink) {
            entries_.removeAt(i);
            removed = true;
        } else if (entry->List) {
            entry->List->RemoveItemByItemLink(itemLink);
        }
    }
    // A nested list has already notified for its own removals, and stays in place even when it
    // becomes empty.
    if (removed)
        Notify();
}

QList<TcxFilterCriteriaItem*> TcxFilterCriteriaItemList::Items() const
{
    QList<TcxFilterCriteriaItem*> out;
    for (const auto& entry : entries_) {
        if (entry->Item)
            out.append(entry->Item.get());
        else
            out.append(entry->List->Items());
    }
    return out;
}

bool TcxFilterCriteriaItemList::Matches(
    const std::function<rtl::Variant(TcxGridColumn*)>& valueOf, bool caseInsensitive) const
{
    const bool isAnd = BoolOperatorKind == fboAnd || BoolOperatorKind == fboNotAnd;
    const bool negate = BoolOperatorKind == fboNotAnd || BoolOperatorKind == fboNotOr;
    bool any = false;
    // And starts true and stops at the first miss; or starts false and stops at the first hit. The
    // negated kinds flip the result at the end: for fboNotAnd, hits of true and false give false,
    // returned as true.
    bool result = isAnd;
    for (const auto& entry : entries_) {
        bool hit = false;
        if (entry->Item) {
            TcxGridColumn* column = entry->Item->ItemLink();
            // A condition whose column is gone no longer filters.
            if (!column)
                continue;
            hit = entry->Item->Matches(valueOf(column), caseInsensitive);
        } else {
            if (entry->List->IsEmpty())
                continue;
            hit = entry->List->Matches(valueOf, caseInsensitive);
        }
        any = true;
        if (isAnd && !hit) {
            result = false;
            break;
        }
        if (!isAnd && hit) {
            result = true;
            break;
        }
    }
    // With no condition left to ask, the record passes, for the negated kinds as well.
    if (!any)
        return true;
    return negate ? !result : result;
}

// --- criteria

TcxDataFilterCriteria::TcxDataFilterCriteria()
{
    root_.OnChanged = [this] { Changed(); };
}

TcxDataFilterCriteria::~TcxDataFilterCriteria() = default;

void TcxDataFilterCriteria::SetActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    Changed();
}

void TcxDataFilterCriteria::Clear()
{
    // Holds OnChanged back until the operator is reset too, so the handler sees the finished
    // state.
    BeginUpdate();
    root_.Clear();
    root_.BoolOperatorKind = fboAnd;
    EndUpdate();
}

void TcxDataFilterCriteria::BeginUpdate()
{
    ++updating_;
}

void TcxDataFilterCriteria::EndUpdate()
{
    // Calls may be nested and only the outermost end reports; an end without a begin is ignored.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        Changed();
    }
}

void TcxDataFilterCriteria::RemoveItemByItemLink(const TcxGridColumn* itemLink)
{
    root_.RemoveItemByItemLink(itemLink);
}

void TcxDataFilterCriteria::SetColumnFilter(
    TcxGridColumn* column, TcxFilterOperatorKind op, const rtl::Variant& value, const QString& displayValue)
{
    // Removing and adding would report separately; bracketed like this, the counter goes from 0 to
    // 1 and back, and OnChanged runs once. The column's earlier conditions go from nested lists
    // too.
    BeginUpdate();
    root_.RemoveItemByItemLink(column);
    root_.AddItem(column, op, value, displayValue);
    active_ = true;
    pending_ = true;
    EndUpdate();
}

bool TcxDataFilterCriteria::Matches(const std::function<rtl::Variant(TcxGridColumn*)>& valueOf) const
{
    // An inactive filter keeps its conditions but lets each record through.
    if (!active_)
        return true;
    return root_.Matches(valueOf, CaseInsensitive);
}

void TcxDataFilterCriteria::Changed()
{
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (OnChanged)
        OnChanged();
}

} // namespace vcl
