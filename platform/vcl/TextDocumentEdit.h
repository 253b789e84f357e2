#pragma once

#include "vcl/CustomEdit.h"

#include <functional>

class QTextDocument;

namespace vcl {

// Lines of a text document as the system counts them: an empty document has
// none, and a final line break adds none.
int DocumentLineCount(const QTextDocument* document);

// What the memo and the rich edit share over their Qt editor (QPlainTextEdit,
// QTextEdit): selection, read-only, modified flag, word wrap, tabs, and the
// text change. A change typed by the user runs OnChange from Qt; a change made
// by code (SetText, the lines, ChangeText) runs it directly, once, and only
// when the text differs. Tab moves the focus (WantTabs off, as the VCL's default).
template <class Editor> class TTextDocumentEdit : public Editor, public TCustomEdit
{
public:
    explicit TTextDocumentEdit(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }

    bool WordWrap() const { return this->lineWrapMode() != Editor::NoWrap; }
    void SetWordWrap(bool wrap) { this->setLineWrapMode(wrap ? Editor::WidgetWidth : Editor::NoWrap); }
    bool WantTabs() const { return !this->tabChangesFocus(); }
    void SetWantTabs(bool want) { this->setTabChangesFocus(!want); }

    bool ReadOnly() const override { return this->isReadOnly(); }
    void SetReadOnly(bool readOnly) override { this->setReadOnly(readOnly); }
    int MaxLength() const override { return maxLength_; }
    void SetMaxLength(int length) override { maxLength_ = length; }
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    QString SelText() const override;
    void SelectAll() override { this->selectAll(); }
    bool Modified() const override;
    void SetModified(bool modified) override;

    // Runs a change of the text made by code. An error inside leaves the
    // edit listening to the user again and runs no OnChange.
    void ChangeText(const std::function<void()>& change);

protected:
    QString GetControlText() const override { return this->toPlainText(); }
    void SetControlText(const QString& text) override;
    // The most the bound column holds (0: no limit): typing stops there as
    // at MaxLength, whichever is less.
    void SetColumnLength(int length) { columnLength_ = length; }

private:
    // What the user typed or pasted beyond the limit is taken back.
    void cutToLimit();

    int maxLength_ = 0;
    int columnLength_ = 0;
    int changeEnd_ = -1;
    bool codeChange_ = false;
};

} // namespace vcl
