#include "vcl/DBEdit.h"

#include "vcl/MaskCursor.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl {

TDBEdit::TDBEdit(rtl::TComponent* owner)
    : TFieldMaskEdit(owner)
{ }

TDBEdit::~TDBEdit() = default;

void TDBEdit::ShowField()
{
    data::TField* field = link_.Field();
    if (field) {
        SetAlignment(data::IsNumericType(field->DataType()) ? taRightJustify : taLeftJustify);
        if (field->DataType() == data::ftString && field->Size() > 0)
            SetMaxLength(field->Size());
        if (EditMask() != field->EditMask())
            SetEditMask(field->EditMask());
        const QString shown = focused_ && link_.CanModify() ? field->Text() : field->DisplayText();
        if (Text() != shown) {
            // A mask's blanks read back as another text: showing the value again
            // (the edit the first key asks for) keeps where the user types.
            const int cursor = cursorPosition();
            const int start = selectionStart();
            const int length = int(selectedText().size());
            SetText(shown);
            if (focused_ && IsMasked()) {
                if (start >= 0 && length > 0)
                    setSelection(start + length, -length);
                else
                    setCursorPosition(cursor);
            }
        }
    } else {
        SetAlignment(taLeftJustify);
        if (!Text().isEmpty())
            SetText(QString());
    }
}

void TDBEdit::WriteField()
{
    if (data::TField* field = link_.Field())
        field->SetText(Text());
}

void TDBEdit::DoEnter()
{
    focused_ = true;
    if (link_.CanModify())
        link_.Reset();
    TFieldMaskEdit::DoEnter();
    // A masked edit (an hour) takes what is typed from its first position.
    MaskCursorOnEnter(*this);
}

void TDBEdit::mousePressEvent(QMouseEvent* event)
{
    TFieldMaskEdit::mousePressEvent(event);
    MaskCursorAfterClick(*this);
}

void TDBEdit::DoExit()
{
    focused_ = false;
    // The field's display text again (its edit text while focused).
    if (!link_.IsModified())
        dataChange();
    TFieldMaskEdit::DoExit();
}

} // namespace vcl
