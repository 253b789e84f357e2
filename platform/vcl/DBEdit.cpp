#include "vcl/DBEdit.h"

#include "vcl/Keys.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl {

namespace {

bool IsNumeric(const data::TField* field)
{
    switch (field->DataType()) {
    case data::ftSmallint:
    case data::ftInteger:
    case data::ftWord:
    case data::ftFloat:
    case data::ftCurrency:
    case data::ftBCD:
    case data::ftLargeint:
    case data::ftFMTBcd:
    case data::ftShortint:
        return true;
    default:
        return false;
    }
}

} // namespace

TDBEdit::TDBEdit(rtl::TComponent* owner)
    : TCustomMaskEdit(owner)
{
    link_.OnDataChange = [this] { dataChange(); };
    link_.OnEditingChange = [this] { editingChange(); };
    link_.OnUpdateData = [this] { updateData(); };
    link_.OnActiveChange = [this] { editingChange(); };
    setReadOnly(true);
}

TDBEdit::~TDBEdit()
{
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.OnActiveChange = nullptr;
}

void TDBEdit::SetDataSource(data::TDataSource* source)
{
    link_.SetDataSource(source);
    editingChange();
    dataChange();
}

void TDBEdit::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    editingChange();
    dataChange();
}

void TDBEdit::SetReadOnly(bool readOnly)
{
    link_.SetReadOnly(readOnly);
    editingChange();
}

void TDBEdit::dataChange()
{
    loading_ = true;
    data::TField* field = link_.Field();
    if (field) {
        SetAlignment(IsNumeric(field) ? taRightJustify : taLeftJustify);
        if (field->DataType() == data::ftString && field->Size() > 0)
            SetMaxLength(field->Size());
        if (EditMask() != field->EditMask())
            SetEditMask(field->EditMask());
        const QString shown = focused_ && link_.CanModify() ? field->Text() : field->DisplayText();
        if (Text() != shown)
            SetText(shown);
    } else {
        SetAlignment(taLeftJustify);
        if (!Text().isEmpty())
            SetText(QString());
    }
    loading_ = false;
}

void TDBEdit::editingChange()
{
    // Without the dataset in edit the text cannot change; typing asks for the edit first.
    setReadOnly(!link_.Editing());
}

void TDBEdit::updateData()
{
    if (data::TField* field = link_.Field())
        field->SetText(Text());
}

void TDBEdit::Change()
{
    if (!loading_)
        link_.Modified();
    TCustomMaskEdit::Change();
}

void TDBEdit::KeyDown(int& key, TShiftState shift)
{
    TCustomMaskEdit::KeyDown(key, shift);
    if (key == VK_DELETE || (key == VK_INSERT && (shift & ssShift)))
        link_.Edit();
}

void TDBEdit::KeyPress(QChar& key)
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

void TDBEdit::CommitPendingEdit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        throw;
    }
    TCustomMaskEdit::CommitPendingEdit();
}

void TDBEdit::DoEnter()
{
    focused_ = true;
    if (link_.CanModify())
        link_.Reset();
    TCustomMaskEdit::DoEnter();
}

void TDBEdit::DoExit()
{
    focused_ = false;
    // The field's display text again (its edit text while focused).
    if (!link_.IsModified())
        dataChange();
    TCustomMaskEdit::DoExit();
}

} // namespace vcl
