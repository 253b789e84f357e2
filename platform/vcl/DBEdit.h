#pragma once

#include "vcl/FieldMaskEdit.h"

namespace vcl {

// An edit bound to a field (the VCL's TDBEdit). It shows the field's display
// text, and its edit text while it has the focus. Typing puts the dataset into
// edit first (a dataset that cannot edit drops the key); the text is written
// into the field when the focus leaves (an error keeps the focus here), when
// the window's ActiveControl is set to nil and when the dataset posts. Esc
// puts the field's value back.
class TDBEdit : public TFieldMaskEdit
{
public:
    explicit TDBEdit(rtl::TComponent* owner);
    ~TDBEdit() override;

    QString ClassName() const override { return QStringLiteral("TDBEdit"); }

    void DoEnter() override;
    void DoExit() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void ShowField() override;
    void WriteField() override;

private:
    bool focused_ = false;
};

} // namespace vcl
