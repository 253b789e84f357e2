#pragma once

#include "vcl/CustomGroupBox.h"
#include "vcl/Strings.h"

#include <QList>

#include <memory>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace vcl {

// A group of radio buttons made from Items; ItemIndex is the checked one (-1 for
// none). Setting ItemIndex from code runs OnClick when it changes, as a user's
// choice does. Focused, the checked item's button takes the focus (the
// first when none is checked). Base of TRadioGroup and the data radio group.
class TCustomRadioGroup : public TCustomGroupBox
{
public:
    explicit TCustomRadioGroup(rtl::TComponent* owner);
    ~TCustomRadioGroup() override;

    TStrings* Items() const { return items_.get(); }
    int ItemIndex() const { return itemIndex_; }
    virtual void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // The button of an item, for the layout and for tests that click it.
    QRadioButton* Buttons(int index) const { return buttons_.value(index); }

    QWidget* FocusWidget() override;
    bool DialogChar(QChar accelerator) override;

    // Used by the items: the buttons follow the list.
    void ItemsChanged(const QStringList& items);

protected:
    // A user's choice of another item.
    virtual void UserSelected(int index);

private:
    void CheckButton(int index);
    void Arrange();

    std::unique_ptr<TStrings> items_;
    QStringList texts_;
    QList<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

} // namespace vcl
