#pragma once

#include "vcl/Button.h"

namespace vcl {

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// A button with a glyph; a TButton for the is-checks. Kind gives the usual
// caption and modal result.
class TBitBtn : public TButton
{
public:
    explicit TBitBtn(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TBitBtn"); }

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    // A picture file or a Qt resource.
    void LoadGlyph(const QString& fileName);

private:
    TBitBtnKind kind_ = bkCustom;
};

} // namespace vcl
