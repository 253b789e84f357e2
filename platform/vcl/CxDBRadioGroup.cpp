/*
 * Builds one radio button per item and keeps the checks in step with the edit value, which alone
 * decides the checked item. A click passes through SetItemIndex(), which stores the item's value
 * and shows the result again; button ids equal item indexes. captions_ remembers what the buttons
 * were built from, so ShowValue() can tell when they must be rebuilt.
 */
#include "vcl/CxDBRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace vcl {

TcxDBRadioGroup::TcxDBRadioGroup(rtl::TComponent* owner)
    : QGroupBox(nullptr)
    , TcxCustomEdit(owner, std::make_unique<TcxRadioGroupProperties>())
    , group_(new QButtonGroup(this))
    , grid_(new QGridLayout(this))
{
    InitControl();
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        Dispatch([this, id] {
            SetItemIndex(id);
            Click();
        });
    });
    InitEdit();
}

void TcxDBRadioGroup::SetItemIndex(int index)
{
    const TcxRadioGroupProperties* p = Properties();
    if (index < 0 || index >= p->Items.size()) {
        ShowValue();
        return;
    }
    if (index == ItemIndex())
        return;
    UserChanged(p->Items.at(index).Value, true);
    ShowValue();
}

QWidget* TcxDBRadioGroup::FocusWidget()
{
    if (QRadioButton* checked = buttons_.value(ItemIndex()))
        return checked;
    return buttons_.isEmpty() ? Widget() : buttons_.first();
}

void TcxDBRadioGroup::ItemsChanged()
{
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        delete button;
    }
    buttons_.clear();
    captions_.clear();
    const TcxRadioGroupProperties* p = Properties();
    const int columns = std::max(1, p->Columns);
    // Rounds up and fills column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so
    // item 3 lands in row 0 of column 1.
    const int rows = (int(p->Items.size()) + columns - 1) / columns;
    for (int i = 0; i < p->Items.size(); ++i) {
        auto* button = new QRadioButton(p->Items.at(i).Caption, this);
        group_->addButton(button, i);
        grid_->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        buttons_.append(button);
        captions_.append(p->Items.at(i).Caption);
        WatchWidget(button);
    }
    ShowValue();
}

void TcxDBRadioGroup::ShowValue()
{
    const TcxRadioGroupProperties* p = Properties();
    QStringList captions;
    for (const TcxRadioGroupItem& item : p->Items)
        captions << item.Caption;
    if (captions != captions_) {
        // Ends after one round, as ItemsChanged() refills captions_ before it calls back here.
        ItemsChanged();
        return;
    }
    const int index = ItemIndex();
    // An exclusive group refuses to uncheck its checked button, which index -1 needs.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setChecked(i == index);
    group_->setExclusive(true);
}

} // namespace vcl
