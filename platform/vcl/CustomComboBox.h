#pragma once

#include "vcl/Strings.h"
#include "vcl/WinControl.h"

#include <QComboBox>

#include <memory>

namespace vcl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A combo box; base of TComboBox and the data combo box. ItemIndex set from code
// runs no event; a user's choice runs OnClick and then OnSelect (or OnChange when
// there is no OnSelect); typing into an editable one runs OnChange. Deleting the
// selected item leaves none selected; deleting one before it keeps it selected.
class TCustomComboBox : public QComboBox, public TWinControl
{
public:
    explicit TCustomComboBox(rtl::TComponent* owner);
    ~TCustomComboBox() override;

    QWidget* Widget() override { return this; }

    TStrings* Items() const { return items_.get(); }
    int ItemIndex() const { return currentIndex(); }
    virtual void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
    bool DroppedDown() const { return droppedDown_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    virtual void Change();

    void showPopup() override;
    void hidePopup() override;

protected:
    QString GetControlText() const override { return currentText(); }
    void SetControlText(const QString& text) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }
    // A user's choice from the list.
    virtual void UserSelected();

private:
    std::unique_ptr<TStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    bool droppedDown_ = false;
};

} // namespace vcl
