#include "vcl/FieldMaskEdit.h"

#include "vcl/Keys.h"

namespace vcl {

TFieldMaskEdit::TFieldMaskEdit(rtl::TComponent* owner)
    : TCustomMaskEdit(owner)
{
    link_.SetHooks([this] { dataChange(); }, [this] { WriteField(); }, [this] { editingChange(); });
    setReadOnly(true);
}

// The descendant is gone before the link: the link stops calling it when it goes.
TFieldMaskEdit::~TFieldMaskEdit() = default;

void TFieldMaskEdit::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TFieldMaskEdit::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TFieldMaskEdit::SetReadOnly(bool readOnly)
{
    link_.BindReadOnly(readOnly);
}

void TFieldMaskEdit::dataChange()
{
    loading_ = true;
    ShowField();
    loading_ = false;
}

void TFieldMaskEdit::editingChange()
{
    // Without the dataset in edit the text cannot change; typing asks for the edit first.
    setReadOnly(!link_.Editing());
}

void TFieldMaskEdit::Change()
{
    if (!loading_)
        link_.Modified();
    TCustomMaskEdit::Change();
}

void TFieldMaskEdit::KeyDown(int& key, TShiftState shift)
{
    TCustomMaskEdit::KeyDown(key, shift);
    if (key == VK_DELETE || (key == VK_INSERT && (shift & ssShift)))
        link_.Edit();
}

void TFieldMaskEdit::KeyPress(QChar& key)
{
    TCustomMaskEdit::KeyPress(key);
    if (key.isNull())
        return;
    const char16_t c = key.unicode();
    if (c == 8 || c == 0x16 || c == 0x18 || c >= 32) {
        // Backspace, Ctrl+V, Ctrl+X and characters change the text: edit first.
        if (!link_.Edit())
            key = QChar();
    } else if (c == 27) {
        link_.Reset();
        SelectAll();
        key = QChar();
    }
}

void TFieldMaskEdit::CommitPendingEdit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        throw;
    }
    TCustomMaskEdit::CommitPendingEdit();
}

} // namespace vcl
