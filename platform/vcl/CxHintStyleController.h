#pragma once

#include "rtl/Component.h"

#include <QObject>
#include <QPoint>
#include <QString>

namespace vcl {

// Shows a hint where a handler says, not where the mouse rests
// (TcxHintStyleController.ShowHint / HideHint).
class TcxHintStyleController : public QObject, public rtl::TComponent
{
public:
    explicit TcxHintStyleController(rtl::TComponent* owner);

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxHintStyleController"); }

    // At a point of the screen; the caption goes in front of the hint when given.
    void ShowHint(int x, int y, const QString& caption, const QString& hint);
    void HideHint();

    bool HintShown() const { return shown_; }
    QString HintText() const { return text_; }
    QPoint HintPos() const { return pos_; }

private:
    bool shown_ = false;
    QString text_;
    QPoint pos_;
};

} // namespace vcl
