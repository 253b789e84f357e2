/*
 * Reads the finished items of a page back, as text or by origin, without changing the page. Lines
 * rebuilds the reading order from positions, while the other lookups keep the order in which items
 * were emitted. Returned PageItem pointers refer into Items, so they last only until that list is
 * changed or destroyed.
 */
#include "report/Document.h"

#include <algorithm>

namespace report {

QStringList Page::Lines() const
{
    QList<const PageItem*> texts;
    for (const PageItem& item : Items) {
        if (item.Kind == PageItemKind::Text && !item.Text.isEmpty())
            texts.append(&item);
    }
    std::stable_sort(texts.begin(), texts.end(),
        [](const PageItem* a, const PageItem* b) { return a->Rect.top() < b->Rect.top(); });
    QStringList lines;
    for (qsizetype first = 0; first < texts.size();) {
        qsizetype end = first + 1;
        // Tops are compared with the line's first run, not with the neighbour, so a line cannot
        // drift: of tops 10.0, 10.4 and 10.8, the first two form one line and the third starts the
        // next.
        while (end < texts.size() && texts[end]->Rect.top() - texts[first]->Rect.top() <= 0.5)
            ++end;
        std::stable_sort(texts.begin() + first, texts.begin() + end,
            [](const PageItem* a, const PageItem* b) { return a->Rect.left() < b->Rect.left(); });
        QStringList runs;
        for (qsizetype i = first; i < end; ++i)
            runs.append(texts[i]->Text);
        lines.append(runs.join(u' '));
        first = end;
    }
    return lines;
}

QStringList Page::Texts() const
{
    QStringList texts;
    for (const PageItem& item : Items) {
        // Empty texts are kept here, though Lines skips them.
        if (item.Kind == PageItemKind::Text)
            texts.append(item.Text);
    }
    return texts;
}

const PageItem* Page::FindText(const QString& text) const
{
    for (const PageItem& item : Items) {
        if (item.Kind == PageItemKind::Text && item.Text == text)
            return &item;
    }
    return nullptr;
}

QList<const PageItem*> Page::ItemsFrom(const QString& source) const
{
    QList<const PageItem*> found;
    for (const PageItem& item : Items) {
        if (item.Source == source)
            found.append(&item);
    }
    return found;
}

} // namespace report
