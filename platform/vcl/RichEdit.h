#pragma once

#include "vcl/CustomEdit.h"
#include "vcl/Font.h"
#include "vcl/Strings.h"

#include <QTextEdit>

#include <functional>
#include <memory>

namespace vcl {

// A multi-line edit whose text carries colours and styles, on a QTextEdit.
// Lines follow the system's rich edit: each line ends with a line break, so
// adding a line (Lines()->Add or AppendLine) leaves the caret on an empty last
// line and an added empty line counts. Editing a line keeps the colours and
// styles of the others. Tab moves the focus (WantTabs off).
class TRichEdit : public QTextEdit, public TCustomEdit
{
public:
    explicit TRichEdit(rtl::TComponent* owner);
    ~TRichEdit() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TRichEdit"); }

    TStrings* Lines() const { return lines_.get(); }
    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void SetWordWrap(bool wrap);
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }

    // Adds a line at the end in a colour (clDefault: the font's) and style.
    void AppendLine(const QString& text, TColor color = clDefault, TFontStyles style = {});
    // The colour (clDefault when none of its own) and style a line starts with.
    TColor LineColor(int index) const;
    TFontStyles LineStyle(int index) const;
    QString PlainText() const { return toPlainText(); }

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

    // Runs a change of the text made by code: OnChange directly, once.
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
