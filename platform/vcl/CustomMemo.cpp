#include "vcl/CustomMemo.h"

#include <QTextBlock>
#include <QTextCursor>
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

    int Count() const override
    {
        const QTextDocument* document = memo_->document();
        // An empty memo has no lines; a final line break adds no line.
        if (document->isEmpty())
            return 0;
        int count = document->blockCount();
        if (document->lastBlock().text().isEmpty())
            --count;
        return count;
    }

    QString Get(int index) const override
    {
        if (index < 0 || index >= Count())
            return {};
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
        memo_->ChangeText([&] { memo_->setPlainText(lines.join(u'\n')); });
    }

    TCustomMemo* memo_;
};

} // namespace

TCustomMemo::TCustomMemo(rtl::TComponent* owner)
    : QPlainTextEdit(nullptr)
    , TCustomEdit(owner)
    , lines_(std::make_unique<MemoLines>(this))
{
    InitControl();
    setTabChangesFocus(true);
    WatchWidget(viewport());
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!codeChange_)
            Dispatch([this] { Change(); });
    });
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

int TCustomMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TCustomMemo::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    setTextCursor(cursor);
}

int TCustomMemo::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TCustomMemo::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(start + qMax(0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString TCustomMemo::SelText() const
{
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

bool TCustomMemo::Modified() const
{
    return document()->isModified();
}

void TCustomMemo::SetModified(bool modified)
{
    document()->setModified(modified);
}

void TCustomMemo::ChangeText(const std::function<void()>& change)
{
    const QString before = toPlainText();
    codeChange_ = true;
    change();
    codeChange_ = false;
    if (toPlainText() != before)
        Change();
}

void TCustomMemo::SetControlText(const QString& text)
{
    ChangeText([&] { setPlainText(text); });
}

} // namespace vcl
