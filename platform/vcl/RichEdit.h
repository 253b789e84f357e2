#pragma once

#include "vcl/Font.h"
#include "vcl/Strings.h"
#include "vcl/TextDocumentEdit.h"

#include <QTextEdit>

#include <memory>

namespace vcl {

// A multi-line edit whose text carries colours and styles, on a QTextEdit.
// Lines follow the system's rich edit: each line ends with a line break, so
// adding a line (Lines()->Add or AppendLine) leaves the caret on an empty last
// line and an added empty line counts. Editing a line keeps the colours and
// styles of the others. Tab moves the focus (WantTabs off).
class TRichEdit : public TTextDocumentEdit<QTextEdit>
{
public:
    explicit TRichEdit(rtl::TComponent* owner);
    ~TRichEdit() override;

    QString ClassName() const override { return QStringLiteral("TRichEdit"); }

    TStrings* Lines() const { return lines_.get(); }

    // Adds a line at the end in a colour (clDefault: the font's) and style.
    void AppendLine(const QString& text, TColor color = clDefault, TFontStyles style = {});
    // The colour (clDefault when none of its own) and style a line starts with.
    TColor LineColor(int index) const;
    TFontStyles LineStyle(int index) const;
    QString PlainText() const { return toPlainText(); }

private:
    std::unique_ptr<TStrings> lines_;
};

} // namespace vcl
