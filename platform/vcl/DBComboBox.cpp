/*
 * Keeps a combo box and a field's text in step through the link's three hooks: load the field,
 * write the box, follow the edit state. Two flags keep the directions apart: loading_ stops a load
 * from being marked as a user's change, and userChange_ stops a load from replacing a choice that
 * is waiting for edit mode.
 */
#include "vcl/DBComboBox.h"

#include "data/Field.h"

#include <QLineEdit>

namespace vcl {

TDBComboBox::TDBComboBox(rtl::TComponent* owner)
    : TCustomComboBox(owner)
{
    link_.SetHooks([this] { dataChange(); },
        [this] {
            if (data::TField* field = link_.Field())
                field->SetText(comboText());
        },
        [this] { editingChange(); });
    editingChange();
}

TDBComboBox::~TDBComboBox() = default;

void TDBComboBox::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TDBComboBox::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TDBComboBox::SetReadOnly(bool readOnly)
{
    link_.BindReadOnly(readOnly);
}

QString TDBComboBox::comboText() const
{
    // A list-only box takes its text from the chosen item; with no choice (index -1) the field is
    // given an empty text.
    if (Style() == csDropDownList)
        return ItemIndex() >= 0 ? Items()->Get(ItemIndex()) : QString();
    return currentText();
}

void TDBComboBox::dataChange()
{
    if (userChange_)
        return;
    loading_ = true;
    data::TField* field = link_.Field();
    const QString text = field ? field->Text() : QString();
    if (Style() == csDropDownList)
        SetItemIndex(Items()->IndexOf(text));
    else
        SetText(text);
    loading_ = false;
}

void TDBComboBox::editingChange()
{
    // The line edit is locked until the link is editing. KeyPress calls Edit before the character
    // is inserted, and the editing hook unlocks the box. A box without a line edit has nothing to
    // lock.
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(!link_.Editing());
}

void TDBComboBox::Change()
{
    if (!loading_)
        link_.Modified();
    TCustomComboBox::Change();
}

void TDBComboBox::KeyPress(QChar& key)
{
    TCustomComboBox::KeyPress(key);
    if (key.isNull())
        return;
    const char16_t c = key.unicode();
    // Backspace (8), Ctrl+V (0x16), Ctrl+X (0x18) and printable characters change the text, so
    // they need edit mode; if it is refused, the key is cleared. Other control keys, such as
    // Ctrl+C (3), pass untouched.
    if (c == 8 || c == 0x16 || c == 0x18 || c >= 32) {
        if (!link_.Edit())
            key = QChar();
    } else if (c == 27) {
        link_.Reset();
        key = QChar();
    }
}

void TDBComboBox::UserSelected()
{
    // The choice is made before the dataset goes into edit: keep it on screen meanwhile.
    userChange_ = true;
    bool editing = false;
    try {
        editing = link_.Edit();
    } catch (...) {
        // The flag must drop before dataChange, which returns at once while it is set; the field's
        // value then replaces the choice that failed.
        userChange_ = false;
        dataChange();
        throw;
    }
    userChange_ = false;
    if (!editing) {
        dataChange();
        return;
    }
    link_.Modified();
    TCustomComboBox::UserSelected();
}

void TDBComboBox::showPopup()
{
    Dispatch([this] { link_.Edit(); });
    TCustomComboBox::showPopup();
}

void TDBComboBox::CommitPendingEdit()
{
    link_.UpdateRecord();
    TCustomComboBox::CommitPendingEdit();
}

} // namespace vcl
