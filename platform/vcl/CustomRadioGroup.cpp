/*
 * Builds a grid of radio buttons from a string list and keeps the selected index as the state the
 * buttons follow. The item list reports its changes to the group, which copies the strings, cuts
 * the index back if needed and rebuilds the buttons. A user's click arrives as a button id equal
 * to the item index, while code goes through SetItemIndex; both store the index before running
 * Click.
 */
#include "vcl/CustomRadioGroup.h"

#include <QButtonGroup>

#include <algorithm>
#include <QGridLayout>
#include <QRadioButton>

namespace vcl {

namespace {

class RadioItems : public TStrings
{
public:
    explicit RadioItems(TCustomRadioGroup* group)
        : group_(group)
    { }

    int Count() const override { return int(items_.size()); }
    QString Get(int index) const override { return items_.value(index); }
    void Put(int index, const QString& text) override
    {
        if (index >= 0 && index < items_.size()) {
            items_[index] = text;
            group_->ItemsChanged(items_);
        }
    }
    void Insert(int index, const QString& text) override
    {
        items_.insert(std::clamp<qsizetype>(index, 0, items_.size()), text);
        group_->ItemsChanged(items_);
    }
    void Delete(int index) override
    {
        if (index >= 0 && index < items_.size()) {
            items_.removeAt(index);
            group_->ItemsChanged(items_);
        }
    }
    void Clear() override
    {
        items_.clear();
        group_->ItemsChanged(items_);
    }

private:
    TCustomRadioGroup* group_;
    QStringList items_;
};

} // namespace

TCustomRadioGroup::TCustomRadioGroup(rtl::TComponent* owner)
    : TCustomGroupBox(owner)
    , items_(std::make_unique<RadioItems>(this))
    , group_(new QButtonGroup(this))
    , grid_(new QGridLayout(this))
{
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // Qt also reports a click on the button that is already checked; the comparison keeps that
        // from running UserSelected. Checking buttons from code does not emit idClicked, so
        // CheckButton cannot loop back here.
        if (id != itemIndex_)
            Dispatch([this, id] { UserSelected(id); });
    });
}

TCustomRadioGroup::~TCustomRadioGroup() = default;

// No Click runs here, even when the index moves. With index 3, cutting the list to two items gives
// 1, and emptying it gives -1.
void TCustomRadioGroup::ItemsChanged(const QStringList& items)
{
    texts_ = items;
    // As the VCL: the index stays, cut back to the last item.
    if (itemIndex_ >= items.size())
        itemIndex_ = int(items.size()) - 1;
    Arrange();
}

// Every button is deleted and made anew, so a pointer obtained from Buttons() is invalid after a
// change of the items or columns.
void TCustomRadioGroup::Arrange()
{
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        delete button;
    }
    buttons_.clear();
    const int count = int(texts_.size());
    const int columns = qMax(1, columns_);
    // Rounds up so that the items fit: 7 items in 3 columns give 3 per column, and item 4 lands in
    // row 1, column 1.
    const int perColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(texts_.at(i), this);
        group_->addButton(button, i);
        grid_->addWidget(button, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
        WatchWidget(button);
        buttons_.append(button);
    }
    // The new buttons start unchecked, so the selection has to be put back.
    CheckButton(itemIndex_);
}

void TCustomRadioGroup::CheckButton(int index)
{
    // An exclusive group does not let its checked button be unchecked, so index -1 could not clear
    // the selection without lifting this for a moment.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
    group_->setExclusive(true);
}

void TCustomRadioGroup::SetItemIndex(int index)
{
    // An index out of range selects nothing; it is not clamped to the nearest item.
    if (index < -1 || index >= texts_.size())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    CheckButton(index);
    Click();
}

void TCustomRadioGroup::UserSelected(int index)
{
    itemIndex_ = index;
    Click();
}

void TCustomRadioGroup::SetColumns(int columns)
{
    columns_ = qMax(1, columns);
    Arrange();
}

QWidget* TCustomRadioGroup::FocusWidget()
{
    // Index -1 yields a null pointer from value(), which leads to the first button.
    if (QRadioButton* checked = buttons_.value(itemIndex_))
        return checked;
    return buttons_.isEmpty() ? Widget() : buttons_.first();
}

bool TCustomRadioGroup::DialogChar(QChar accelerator)
{
    for (int i = 0; i < buttons_.size(); ++i) {
        // Items are tried before the group's caption, so an item wins a shared accelerator.
        // Choosing the item already selected moves the focus but runs no Click.
        if (IsAccel(accelerator, texts_.at(i)) && CanFocus()) {
            SetFocus();
            SetItemIndex(i);
            return true;
        }
    }
    return TCustomGroupBox::DialogChar(accelerator);
}

} // namespace vcl
