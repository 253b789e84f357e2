/*
 * Lets a Qt text editor act as an edit control with length limits and one change notice per edit.
 * A user's edit arrives first as contentsChange, which records where the new text ends, then as
 * textChanged, which cuts the excess and runs Change. A change by code goes through ChangeText,
 * which raises codeChange_ to silence that path and compares the text itself. Selection setters
 * work on a copy of the editor's cursor, which takes effect once it is set back.
 */
#include "vcl/TextDocumentEdit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace vcl {

int DocumentLineCount(const QTextDocument* document)
{
    if (document->isEmpty())
        return 0;
    // The text "a", break, "b", break makes three blocks, the last one empty, and so counts as two
    // lines.
    int count = document->blockCount();
    if (document->lastBlock().text().isEmpty())
        --count;
    return count;
}

template <class Editor>
TTextDocumentEdit<Editor>::TTextDocumentEdit(rtl::TComponent* owner)
    : Editor(nullptr)
    , TCustomEdit(owner)
{
    InitControl();
    this->setTabChangesFocus(true);
    WatchWidget(this->viewport());
    QObject::connect(this->document(), &QTextDocument::contentsChange, this,
        [this](int position, int, int added) { changeEnd_ = position + added; });
    QObject::connect(this, &Editor::textChanged, this, [this] {
        if (codeChange_)
            return;
        cutToLimit();
        Dispatch([this] { Change(); });
    });
}

template <class Editor> void TTextDocumentEdit<Editor>::cutToLimit()
{
    int limit = maxLength_;
    // The smaller positive limit wins: MaxLength 0 with a column of 30 gives 30, and so does 50
    // with 30.
    if (columnLength_ > 0 && (limit <= 0 || columnLength_ < limit))
        limit = columnLength_;
    const int excess = limit > 0 ? int(this->toPlainText().size()) - limit : 0;
    if (excess <= 0)
        return;
    // From the end of what was just put in, else from the end of the text.
    const int last = this->document()->characterCount() - 1;
    // With a limit of 10, pasting 5 characters at position 3 into a text of 8 gives an excess of 3
    // and changeEnd_ 8, so positions 5 to 8 go and the old text after them stays.
    const int end = changeEnd_ >= excess && changeEnd_ <= last ? changeEnd_ : last;
    QTextCursor cursor(this->document());
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Removing text emits textChanged again; the flag keeps that from re-entering the cut and
    // running Change twice.
    codeChange_ = true;
    cursor.removeSelectedText();
    codeChange_ = false;
    QTextCursor shown = this->textCursor();
    shown.setPosition(end - excess);
    this->setTextCursor(shown);
}

template <class Editor> int TTextDocumentEdit<Editor>::SelStart() const
{
    return this->textCursor().selectionStart();
}

template <class Editor> void TTextDocumentEdit<Editor>::SetSelStart(int start)
{
    QTextCursor cursor = this->textCursor();
    // characterCount includes the closing paragraph separator, so the last caret position is one
    // less.
    cursor.setPosition(std::clamp(start, 0, this->document()->characterCount() - 1));
    this->setTextCursor(cursor);
}

template <class Editor> int TTextDocumentEdit<Editor>::SelLength() const
{
    const QTextCursor cursor = this->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

template <class Editor> void TTextDocumentEdit<Editor>::SetSelLength(int length)
{
    QTextCursor cursor = this->textCursor();
    const int start = cursor.selectionStart();
    const int end = std::clamp(start + qMax(0, length), 0, this->document()->characterCount() - 1);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    this->setTextCursor(cursor);
}

template <class Editor> QString TTextDocumentEdit<Editor>::SelText() const
{
    return this->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

template <class Editor> bool TTextDocumentEdit<Editor>::Modified() const
{
    return this->document()->isModified();
}

template <class Editor> void TTextDocumentEdit<Editor>::SetModified(bool modified)
{
    this->document()->setModified(modified);
}

template <class Editor> void TTextDocumentEdit<Editor>::ChangeText(const std::function<void()>& change)
{
    const QString before = this->toPlainText();
    codeChange_ = true;
    try {
        change();
    } catch (...) {
        codeChange_ = false;
        throw;
    }
    codeChange_ = false;
    if (this->toPlainText() != before)
        Change();
}

template <class Editor> void TTextDocumentEdit<Editor>::SetControlText(const QString& text)
{
    ChangeText([&] { this->setPlainText(text); });
}

// The member bodies are visible only here, so an editor type needs its instantiation in this file.
template class TTextDocumentEdit<QPlainTextEdit>;
template class TTextDocumentEdit<QTextEdit>;

} // namespace vcl
