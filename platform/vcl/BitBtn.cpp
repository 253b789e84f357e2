/*
 * Fills in a button's caption and modal result from a fixed table when its kind is set; the
 * inherited Click later hands that result to the window.
 */
#include "vcl/BitBtn.h"

#include <QIcon>

namespace vcl {

TBitBtn::TBitBtn(rtl::TComponent* owner)
    : TButton(owner)
{ }

void TBitBtn::SetKind(TBitBtnKind kind)
{
    struct KindInfo
    {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
    };
    static const KindInfo kinds[] = {
        {bkOK, "OK", mrOk},
        {bkCancel, "Cancelar", mrCancel},
        {bkHelp, "&Ajuda", mrNone},
        {bkYes, "&Sim", mrYes},
        {bkNo, "&Não", mrNo},
        {bkClose, "&Fechar", mrNone},
        {bkAbort, "Abortar", mrAbort},
        {bkRetry, "&Repetir", mrRetry},
        {bkIgnore, "&Ignorar", mrIgnore},
        {bkAll, "&Todos", mrAll},
    };
    kind_ = kind;
    // bkCustom has no row, so choosing it leaves the caption and result as they were.
    for (const KindInfo& info : kinds) {
        if (info.Kind == kind) {
            SetCaption(QString::fromUtf8(info.Caption));
            ModalResult = info.Result;
        }
    }
}

void TBitBtn::LoadGlyph(const QString& fileName)
{
    setIcon(QIcon(fileName));
}

} // namespace vcl
