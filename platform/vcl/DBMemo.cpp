/*
 * Couples a memo to a dataset field through a link whose three hooks load the field's text, write
 * the memo's text back, and lock or unlock the editor. A key that would alter the text first asks
 * the link to enter edit; Change then marks the record modified, except while dataChange is
 * loading.
 */
#include "vcl/DBMemo.h"

#include "vcl/Keys.h"

#include "data/Field.h"

namespace vcl {

TDBMemo::TDBMemo(rtl::TComponent* owner)
    : TCustomMemo(owner)
{
    link_.SetHooks([this] { dataChange(); },
        [this] {
            if (data::TField* field = link_.Field())
                field->SetAsString(Text());
        },
        [this] { editingChange(); });
    setReadOnly(true);
}

TDBMemo::~TDBMemo() = default;

void TDBMemo::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TDBMemo::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TDBMemo::SetReadOnly(bool readOnly)
{
    link_.BindReadOnly(readOnly);
}

void TDBMemo::dataChange()
{
    // SetText can run Change, which without this flag would mark a record as modified just for
    // being shown.
    loading_ = true;
    data::TField* field = link_.Field();
    SetColumnLength(field && field->DataType() == data::ftString ? field->Size() : 0);
    const QString shown = field ? field->AsString() : QString();
    if (Text() != shown)
        SetText(shown);
    loading_ = false;
}

void TDBMemo::editingChange()
{
    setReadOnly(!link_.Editing());
}

void TDBMemo::Change()
{
    if (!loading_)
        link_.Modified();
    TCustomMemo::Change();
}

void TDBMemo::KeyDown(int& key, TShiftState shift)
{
    TCustomMemo::KeyDown(key, shift);
    if (key == VK_DELETE || (key == VK_INSERT && (shift & ssShift)))
        link_.Edit();
}

void TDBMemo::KeyPress(QChar& key)
{
    TCustomMemo::KeyPress(key);
    if (key.isNull())
        return;
    const char16_t c = key.unicode();
    // Backspace, Enter, Ctrl+V, Ctrl+X and printable characters alter the text, so they need edit
    // mode; if that is refused, the cleared key is dropped. Ctrl+C (code 3) passes untouched.
    if (c == 8 || c == 13 || c == 0x16 || c == 0x18 || c >= 32) {
        if (!link_.Edit())
            key = QChar();
    } else if (c == 27) {
        link_.Reset();
        key = QChar();
    }
}

void TDBMemo::CommitPendingEdit()
{
    link_.UpdateRecord();
    TCustomMemo::CommitPendingEdit();
}

} // namespace vcl
