/*
 * Treats each text block of the document as a line and edits it through a QTextCursor, so the
 * other lines keep their formats. Lines() and AppendLine share InsertLine for adding, and the
 * edits made here run inside ChangeText. LineColor and LineStyle read back the format a line
 * starts with.
 */
#include "vcl/RichEdit.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vcl {

namespace {

// Properties that are not asked for stay unset rather than being set to a default, so the edit's
// own font and colour show through.
QTextCharFormat FormatOf(TColor color, TFontStyles style)
{
    QTextCharFormat format;
    if (color != clDefault && color != clNone)
        format.setForeground(ColorToQColor(color));
    if (style.testFlag(fsBold))
        format.setFontWeight(QFont::Bold);
    if (style.testFlag(fsItalic))
        format.setFontItalic(true);
    if (style.testFlag(fsUnderline))
        format.setFontUnderline(true);
    if (style.testFlag(fsStrikeOut))
        format.setFontStrikeOut(true);
    return format;
}

int LineCount(const QTextDocument* document)
{
    return DocumentLineCount(document);
}

// Puts `text` and a line break in front of line `index` (at the end when
// index is the count), in `format`; the other lines keep theirs.
void InsertLine(QTextDocument* document, int index, const QString& text, const QTextCharFormat& format)
{
    const int count = LineCount(document);
    // A negative index inserts at the front and one past the count appends.
    index = std::clamp(index, 0, count);
    QTextCursor cursor(document);
    if (index == count && !document->isEmpty() && !document->lastBlock().text().isEmpty()) {
        // The last line has no break of its own yet (text set or typed).
        cursor.movePosition(QTextCursor::End);
        // Appending "b" to a lone "a" first makes the blocks "a" and "". The common steps below
        // then give "a", "b" and "", with the caret's empty line last.
        cursor.insertBlock();
    } else {
        cursor.setPosition(document->findBlockByNumber(index).position());
    }
    // The break first: the line that was here moves down with its own formats.
    cursor.insertBlock(cursor.blockFormat(), cursor.block().charFormat());
    // The cursor stands in the line that moved down; the new empty block is the one before it.
    cursor.movePosition(QTextCursor::PreviousBlock);
    // An empty text creates no fragment, so the block must carry the format too: that is where
    // LineColor and LineStyle look on an empty line.
    cursor.setBlockCharFormat(format);
    cursor.insertText(text, format);
}

// The rich edit's lines, changed in place in its document.
class RichLines : public TStrings
{
public:
    explicit RichLines(TRichEdit* edit)
        : edit_(edit)
    { }

    int Count() const override { return LineCount(edit_->document()); }

    QString Get(int index) const override
    {
        if (index < 0 || index >= Count())
            return {};
        return edit_->document()->findBlockByNumber(index).text();
    }

    void Put(int index, const QString& text) override
    {
        if (index < 0 || index >= Count())
            return;
        edit_->ChangeText([&] {
            const QTextBlock block = edit_->document()->findBlockByNumber(index);
            QTextCursor cursor(block);
            // The whole new text takes the format of the line's first fragment, so a line of mixed
            // formats becomes uniform. An empty line has no fragment and supplies its block's
            // format.
            const QTextCharFormat format
                = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
            // A block's length counts its break, which must stay: "abc" at position 0 has length
            // 4, so the selection ends at 3.
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(text, format);
        });
    }

    void Insert(int index, const QString& text) override
    {
        // The empty format keeps the new line from taking on its neighbours' colours and styles.
        edit_->ChangeText([&] { InsertLine(edit_->document(), index, text, QTextCharFormat()); });
    }

    void Delete(int index) override
    {
        if (index < 0 || index >= Count())
            return;
        edit_->ChangeText([&] {
            QTextDocument* document = edit_->document();
            const QTextBlock block = document->findBlockByNumber(index);
            QTextCursor cursor(document);
            if (block.next().isValid()) {
                cursor.setPosition(block.position());
                cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
            } else {
                // The last line without a break: its break is the one before it.
                cursor.setPosition(qMax(0, block.position() - 1));
                // With "a" and "bc", deleting the second line selects from 1 to 4, the break and
                // the text, and leaves "a". For a sole line qMax holds the start at 0.
                cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            }
            cursor.removeSelectedText();
        });
    }

    void Clear() override
    {
        edit_->ChangeText([&] { edit_->clear(); });
    }

private:
    // Not owned: the edit owns this object through lines_.
    TRichEdit* edit_;
};

} // namespace

TRichEdit::TRichEdit(rtl::TComponent* owner)
    : TTextDocumentEdit<QTextEdit>(owner)
    , lines_(std::make_unique<RichLines>(this))
{ }

TRichEdit::~TRichEdit() = default;

void TRichEdit::AppendLine(const QString& text, TColor color, TFontStyles style)
{
    ChangeText([&] { InsertLine(document(), LineCount(document()), text, FormatOf(color, style)); });
}

TColor TRichEdit::LineColor(int index) const
{
    if (index < 0 || index >= Lines()->Count())
        return clDefault;
    const QTextBlock block = document()->findBlockByNumber(index);
    const QTextCharFormat format
        = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
    // An unset foreground would otherwise read as black, so the brush style tells "no colour of
    // its own" from real black.
    if (format.foreground().style() == Qt::NoBrush)
        return clDefault;
    const QColor color = format.foreground().color();
    return RGB(color.red(), color.green(), color.blue());
}

TFontStyles TRichEdit::LineStyle(int index) const
{
    if (index < 0 || index >= Lines()->Count())
        return {};
    const QTextBlock block = document()->findBlockByNumber(index);
    const QTextCharFormat format
        = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
    TFontStyles style;
    // Weights heavier than Bold count as bold too.
    if (format.fontWeight() >= QFont::Bold)
        style |= fsBold;
    if (format.fontItalic())
        style |= fsItalic;
    if (format.fontUnderline())
        style |= fsUnderline;
    if (format.fontStrikeOut())
        style |= fsStrikeOut;
    return style;
}

} // namespace vcl
