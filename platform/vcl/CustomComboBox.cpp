/*
 * Puts the VCL's item list, styles and events over QComboBox. A user's pick goes from activated
 * through Dispatch to UserSelected, which runs Click and then OnSelect or, without one, Change.
 * Typing in the edit goes to Change alone. Setting the index or text from code blocks the box's
 * signals.
 */
#include "vcl/CustomComboBox.h"

#include <QLineEdit>

namespace vcl {

namespace {

// Keeps no strings itself: the combo box is the storage, and it owns this adapter.
class ComboItems : public TStrings
{
public:
    explicit ComboItems(QComboBox* combo)
        : combo_(combo)
    { }

    int Count() const override { return combo_->count(); }
    QString Get(int index) const override { return combo_->itemText(index); }
    void Put(int index, const QString& text) override { combo_->setItemText(index, text); }
    void Insert(int index, const QString& text) override
    {
        const QSignalBlocker blocker(combo_);
        const int current = combo_->currentIndex();
        combo_->insertItem(index, text);
        // Qt selects the first item put into an empty list; the VCL does not.
        if (current < 0)
            combo_->setCurrentIndex(-1);
    }
    void Delete(int index) override
    {
        if (index < 0 || index >= combo_->count())
            return;
        const QSignalBlocker blocker(combo_);
        // Qt would select a neighbour of a removed current item. With A, B, C and B selected,
        // Delete(1) leaves nothing selected, while Delete(0) keeps B, now at index 0.
        const bool wasSelected = combo_->currentIndex() == index;
        combo_->removeItem(index);
        if (wasSelected)
            combo_->setCurrentIndex(-1);
    }
    void Clear() override
    {
        const QSignalBlocker blocker(combo_);
        combo_->clear();
    }

private:
    QComboBox* combo_;
};

} // namespace

TCustomComboBox::TCustomComboBox(rtl::TComponent* owner)
    : QComboBox(nullptr)
    , TWinControl(owner)
    , items_(std::make_unique<ComboItems>(this))
{
    InitControl();
    // Comes after InitControl because it makes the line edit, and WatchWidget needs the filter.
    SetStyle(csDropDown);
    QObject::connect(this, &QComboBox::activated, this, [this] { Dispatch([this] { UserSelected(); }); });
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    const bool editable = style == csDropDown || style == csSimple;
    // Between csDropDown and csSimple the line edit stays, and connecting it again would run
    // Change twice per edit. Turning editable off deletes it, so a later switch back wires a new
    // one.
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (QLineEdit* edit = lineEdit()) {
        WatchWidget(edit);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { Dispatch([this] { Change(); }); });
    }
}

void TCustomComboBox::SetItemIndex(int index)
{
    const QSignalBlocker blocker(this);
    // With three items 2 is kept, while 3 or -5 clears the selection.
    setCurrentIndex(index >= -1 && index < count() ? index : -1);
}

void TCustomComboBox::SetControlText(const QString& text)
{
    if (style_ == csDropDownList) {
        // A list-only box shows an item or nothing.
        SetItemIndex(findText(text, Qt::MatchFixedString));
        return;
    }
    const QSignalBlocker blocker(this);
    const int index = findText(text, Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setEditText(text);
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::UserSelected()
{
    Click();
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::showPopup()
{
    // Marks an open list, so a hidePopup without one does not run OnCloseUp. OnDropDown comes
    // before the list shows and can still fill it.
    droppedDown_ = true;
    if (OnDropDown)
        Dispatch([this] { OnDropDown(this); });
    QComboBox::showPopup();
}

void TCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (droppedDown_) {
        droppedDown_ = false;
        if (OnCloseUp)
            Dispatch([this] { OnCloseUp(this); });
    }
}

} // namespace vcl
