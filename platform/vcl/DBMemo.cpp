#include "vcl/DBMemo.h"

#include "vcl/Keys.h"

#include "data/Field.h"

namespace vcl {

TDBMemo::TDBMemo(rtl::TComponent* owner)
    : TCustomMemo(owner)
{
    link_.OnDataChange = [this] { dataChange(); };
    link_.OnEditingChange = [this] { editingChange(); };
    link_.OnActiveChange = [this] { editingChange(); };
    link_.OnUpdateData = [this] {
        if (data::TField* field = link_.Field())
            field->SetAsString(Text());
    };
    setReadOnly(true);
}

TDBMemo::~TDBMemo()
{
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
}

void TDBMemo::SetDataSource(data::TDataSource* source)
{
    link_.SetDataSource(source);
    editingChange();
    dataChange();
}

void TDBMemo::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    editingChange();
    dataChange();
}

void TDBMemo::SetReadOnly(bool readOnly)
{
    link_.SetReadOnly(readOnly);
    editingChange();
}

void TDBMemo::dataChange()
{
    loading_ = true;
    data::TField* field = link_.Field();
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
