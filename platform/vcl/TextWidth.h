#pragma once

#include <QHash>
#include <QString>

class QFont;
class QWidget;

namespace vcl {

// The width of `text` in the widget's font, as QFontMetrics::boundingRect
// gives it, measured once per process: every new window measures the same
// captions and list rows again, and shaping a text is what costs.
int TextWidth(const QWidget& widget, const QString& text);

// The advance of `text` in the widget's font, as
// QFontMetrics::horizontalAdvance gives it, measured once per process.
int TextAdvance(const QWidget& widget, const QString& text);

// QFont::key() for `font`, kept per font: making the key is what a kept size
// would otherwise spend most on.
QString FontKey(const QFont& font);

// A copy of `text` in memory of its own. A text a plug-in wrote as a
// literal lives in the plug-in's pages, which go with it when it unloads:
// whatever outlives a plug-in keeps its own copy.
QString Owned(const QString& text);

// `key` with a copy of its own of its Text: a kept key outlives the plug-in
// that may have written the caption.
template <class Key> Key WithOwnedText(Key key)
{
    key.Text = Owned(key.Text);
    return key;
}

// The value kept for `key` in a memo for the process, or `compute()` kept
// under `stored(key)`: the key with copies of its own of the texts it holds.
// A memo grown past its bound starts again.
template <class Key, class Value, class Compute, class Store>
Value Kept(QHash<Key, Value>& kept, const Key& key, Compute compute, Store stored)
{
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    if (kept.size() >= 20000)
        kept.clear();
    const Value value = compute();
    kept.insert(stored(key), value);
    return value;
}

} // namespace vcl
