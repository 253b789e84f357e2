/*
 * Presents a plain text editor's content as a string list that holds no lines of its own. Reads go
 * to the document, while edits rebuild the whole text and write it back through the memo's
 * ChangeText.
 */
#include "vcl/CustomMemo.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace vcl {

namespace {

// The memo's lines, read and written in its document.
class MemoLines : public TStrings
{
public:
    explicit MemoLines(TCustomMemo* memo)
        : memo_(memo)
    { }

    int Count() const override { return DocumentLineCount(memo_->document()); }

    QString Get(int index) const override
    {
        if (index < 0 || index >= Count())
            return {};
        // A line is a text block, so a paragraph wrapped on screen still counts as one.
        return memo_->document()->findBlockByNumber(index).text();
    }

    void Put(int index, const QString& text) override
    {
        QStringList lines = ToStringList();
        if (index < 0 || index >= lines.size())
            return;
        lines[index] = text;
        Replace(lines);
    }

    void Insert(int index, const QString& text) override
    {
        QStringList lines = ToStringList();
        // An index out of range is clamped, so -1 inserts at the front, whereas Put and Delete
        // ignore one.
        lines.insert(std::clamp<qsizetype>(index, 0, lines.size()), text);
        Replace(lines);
    }

    void Delete(int index) override
    {
        QStringList lines = ToStringList();
        if (index < 0 || index >= lines.size())
            return;
        lines.removeAt(index);
        Replace(lines);
    }

    void Clear() override { Replace({}); }

private:
    void Replace(const QStringList& lines)
    {
        // Joining with line breaks means a text that contains one becomes several lines. Setting
        // the plain text also resets the cursor and the undo history.
        memo_->ChangeText([&] { memo_->setPlainText(lines.join(u'\n')); });
    }

    TCustomMemo* memo_;
};

} // namespace

TCustomMemo::TCustomMemo(rtl::TComponent* owner)
    : TTextDocumentEdit<QPlainTextEdit>(owner)
    , lines_(std::make_unique<MemoLines>(this))
{ }

TCustomMemo::~TCustomMemo() = default;

} // namespace vcl
