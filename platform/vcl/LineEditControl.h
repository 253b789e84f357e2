#pragma once

#include "vcl/CustomEdit.h"

#include <QLineEdit>

namespace vcl {

// The single-line edit on a QLineEdit that TEdit, the mask edits and the
// system's own edits (a numeric edit) build on. Not a VCL class: is-checks use
// TCustomEdit, TEdit or TCustomMaskEdit.
class TLineEditControl : public QLineEdit, public TCustomEdit
{
public:
    explicit TLineEditControl(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }

    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    int MaxLength() const override;
    void SetMaxLength(int length) override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    QString SelText() const override { return selectedText(); }
    void SelectAll() override { selectAll(); }
    bool Modified() const override { return isModified(); }
    void SetModified(bool modified) override { setModified(modified); }

    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // OnKeyPress, then the character case.
    void KeyPress(QChar& key) override;

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override;
    QString ApplyCharCase(const QString& text) const;

private:
    TEditCharCase charCase_ = ecNormal;
    QChar passwordChar_;
    TAlignment alignment_ = taLeftJustify;
};

} // namespace vcl
