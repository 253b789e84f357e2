#pragma once

#include "vcl/CustomEdit.h"
#include "vcl/Strings.h"

#include <QPlainTextEdit>

#include <memory>

namespace vcl {

// A multi-line edit on a QPlainTextEdit; base of TMemo and the data memo.
// Tab moves the focus (WantTabs off, as the VCL's default).
class TCustomMemo : public QPlainTextEdit, public TCustomEdit
{
public:
    explicit TCustomMemo(rtl::TComponent* owner);
    ~TCustomMemo() override;

    QWidget* Widget() override { return this; }

    TStrings* Lines() const { return lines_.get(); }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool wrap);
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }

    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    int MaxLength() const override { return maxLength_; }
    void SetMaxLength(int length) override { maxLength_ = length; }
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    QString SelText() const override;
    void SelectAll() override { selectAll(); }
    bool Modified() const override;
    void SetModified(bool modified) override;

    // Runs the text change as from code: OnChange directly, once.
    void ChangeText(const std::function<void()>& change);

protected:
    QString GetControlText() const override { return toPlainText(); }
    void SetControlText(const QString& text) override;

private:
    std::unique_ptr<TStrings> lines_;
    int maxLength_ = 0;
    bool codeChange_ = false;
};

} // namespace vcl
