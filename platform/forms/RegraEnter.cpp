#include "forms/RegraEnter.h"

#include "vcl/CustomMemo.h"
#include "vcl/DBGrid.h"
#include "vcl/Form.h"
#include "vcl/RichEdit.h"

namespace forms {

void RegraEnter(vcl::TForm& form, QChar& key, TEnterNoMemo memo)
{
    if (key != QChar(13))
        return;
    vcl::TWinControl* ativo = form.ActiveControl();
    if (auto* grade = dynamic_cast<vcl::TDBGrid*>(ativo)) {
        const int colunas = grade->Columns()->Count();
        if (colunas > 0)
            grade->SetSelectedIndex(grade->SelectedIndex() + 1 < colunas ? grade->SelectedIndex() + 1 : 0);
        return;
    }
    // A rich edit takes Enter as a memo does, though it is built apart from the memos.
    if (memo == TEnterNoMemo::FicaNoMemo
        && (dynamic_cast<vcl::TCustomMemo*>(ativo) || dynamic_cast<vcl::TRichEdit*>(ativo)))
        return;
    key = QChar();
    form.SelectNext(ativo, true, true);
    // A move by key: the window draws the focus mark, as after Tab, so a
    // check box or a button that receives the focus shows that it has it.
    form.setAttribute(Qt::WA_KeyboardFocusChange);
    if (vcl::TWinControl* novo = form.ActiveControl())
        novo->FocusWidget()->update();
}

} // namespace forms
