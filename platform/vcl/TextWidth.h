#pragma once

#include <QString>

class QWidget;

namespace vcl {

// The width of `text` in the widget's font, as QFontMetrics::boundingRect
// gives it, measured once per process: every new window measures the same
// captions and list rows again, and shaping a text is what costs.
int TextWidth(const QWidget& widget, const QString& text);

// A copy of `text` in memory of its own. A text a plug-in wrote as a
// literal lives in the plug-in's pages, which go with it when it unloads:
// whatever outlives a plug-in keeps its own copy.
QString Owned(const QString& text);

} // namespace vcl
